/*
 * Makes a field of a tabbed editor visible and builds the text that tells where it is. One walk up
 * the parent chain both switches the tabs and collects their titles. FieldWarning adds the focus
 * change and the message to that walk, and DayNightWarning picks the widget to focus before
 * handing over to it.
 */
#include "Traffic/daynightwarning.h"

#include <QGroupBox>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>

QString BringFieldForward(QWidget* field)
{
    if (field == nullptr)
        return QString();
    QStringList tabs;
    QString group;
    for (QWidget* up = field; up != nullptr; up = up->parentWidget()) {
        auto* box = qobject_cast<QGroupBox*>(up);
        // The innermost box with a title wins: an untitled one leaves group empty, so the search
        // goes on outwards.
        if (group.isEmpty() && box != nullptr && up != field)
            group = box->title();
        // A tab widget's pages live in its private stacked widget.
        QWidget* stack = up->parentWidget();
        auto* tabWidget = stack != nullptr && qobject_cast<QStackedWidget*>(stack) != nullptr
                              ? qobject_cast<QTabWidget*>(stack->parentWidget())
                              : nullptr;
        if (tabWidget == nullptr)
            continue;
        const int tab = tabWidget->indexOf(up);
        if (tab < 0)
            continue;
        tabWidget->setCurrentIndex(tab);
        // The walk goes from inside out, so prepending puts the outermost tab first; the shortcut
        // mark is dropped, so "&Plate" reads "Plate".
        tabs.prepend(tabWidget->tabText(tab).remove(QLatin1Char('&')));
    }
    if (!group.isEmpty())
        tabs.append(group);
    return tabs.join(QStringLiteral(" / "));
}

QString FieldWarning(QWidget* field, const QString& text, QWidget* focus)
{
    const QString place = BringFieldForward(field);
    if (focus == nullptr)
        focus = field;
    if (focus != nullptr)
        focus->setFocus();
    return place.isEmpty() ? text : place + QStringLiteral(": ") + text;
}

QString DayNightWarning(DayNightCheck result, QWidget* dayStart, QWidget* nightStart, bool daySame)
{
    // The place in the message comes from the day start field even when the night start field
    // takes the focus.
    QWidget* focus = result == DayNightCheck::SameStartEnd && !daySame ? nightStart : dayStart;
    return FieldWarning(dayStart, DayNightCheckMessage(result), focus);
}
