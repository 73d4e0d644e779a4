/*
 * Drives the contrast controls of a report page: switching contrast on and off, opening the
 * channel or time picker, and checking a picked period against the main query. The functions keep
 * no state of their own; they work on the widgets passed in, and a property on the filter box
 * carries the earlier "All" choice from ShowContrastOn to ShowContrastOff. Several return a bool
 * that tells the caller whether to go on or what is left to do.
 */
#include "FormView/FlowStatistics/reportcontrast.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>
#include <QWidget>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxswitchbutton.h"

namespace {
// Five contrast queries plus the main one make the six lines of kMaxLines, the number the prompt
// names; change the two together.
const int kMaxContrastQueries = 5;
const int kMaxLines = 6;
// Indexes of the contrast type box, which OpenContrastPicker receives as its type.
const int kChannelContrast = 0;
const int kTimeContrast = 1;
const char kZeroProperty[] = "bZero";
} // namespace

QString PageText(const QWidget* page, const char* source)
{
    // The page's class name is the translation context, so each page class needs its own entries
    // for these texts; without one the source text is shown.
    return QCoreApplication::translate(page->metaObject()->className(), source);
}

void ShowPagePrompt(QWidget* page, const QString& text, int button)
{
    LXGUI::LXMessageBox::ShowInformation(page, PageText(page, "Prompt"), text, button);
}

bool ContrastLineFits(QWidget* page, int contrastQueries, bool histogram)
{
    // Counts the queries already there: with 4 a fifth may be added, with 5 the prompt appears.
    if (contrastQueries < kMaxContrastQueries)
        return true;
    const char* text = histogram ? "The max count of Histogram is %1!" : "The max count of line is %1!";
    ShowPagePrompt(page, PageText(page, text).arg(kMaxLines), LXGUI::LXMessageBox::Yes);
    return false;
}

namespace {
// Contrast on: "All" leaves the filter (noting whether it was shown, and then giving the notice), which
// redraws the lines of the filter now current.
void TakeAwayAllFilter(QComboBox* screen, const QString& all, const QString& notice)
{
    // If "All" is already gone, the noted choice must not be overwritten by a second call.
    if (screen->itemText(0) != all)
        return;
    const bool allShown = screen->currentIndex() == 0;
    // Has to be noted before the removal, which changes the current index.
    screen->setProperty(kZeroProperty, allShown);
    if (allShown)
        NotifyReport(notice);
    screen->removeItem(0);
}

// Contrast off: "All" goes back first in the filter without redrawing anything yet.
void PutBackAllFilter(QComboBox* screen, const QString& all)
{
    if (screen->itemText(0) == all)
        return;
    // Inserting before the current item moves its index; the redraw waits until the contrast queries are gone.
    const QSignalBlocker quiet(screen);
    screen->insertItem(0, all);
}

// Selects "All" again when it was shown before the contrast, which redraws; false when the caller redraws.
bool ReturnToAllFilter(QComboBox* screen)
{
    // Selecting an index that is already current sends no change signal, so in that case too the
    // redraw is left to the caller. A property never set reads as false.
    if (!screen->property(kZeroProperty).toBool() || screen->currentIndex() == 0)
        return false;
    screen->setCurrentIndex(0);
    return true;
}
} // namespace

void ShowContrastOn(QWidget* page, const ContrastControls& controls, const QString& notice)
{
    controls.caption->setText(PageText(page, "Channel Selection:"));
    controls.button->setToolTip(PageText(page, "Turn Off"));
    const QString all = PageText(page, "All");
    TakeAwayAllFilter(controls.screen, all, notice);
    controls.panel->show();
    for (QWidget* covered : controls.covered)
        covered->hide();
    controls.channelTime->lineEdit()->setText(
        PageText(page, controls.channelTime->currentIndex() < 1 ? "Please select" : "Time"));
    controls.contrastType->setCurrentIndex(kChannelContrast);
}

// Undoes ShowContrastOn. True means that reselecting "All" has set off the redraw; on false the
// caller has to redraw.
bool ShowContrastOff(QWidget* page, const ContrastControls& controls)
{
    controls.button->setToolTip(PageText(page, "Turn On"));
    PutBackAllFilter(controls.screen, PageText(page, "All"));
    controls.panel->hide();
    for (QWidget* covered : controls.covered)
        covered->show();
    controls.picker->hide();
    controls.calendar->hide();
    // Back to the channel type before the redraw: a type change drops every line but the first.
    controls.contrastType->setCurrentIndex(kChannelContrast);
    return ReturnToAllFilter(controls.screen);
}

bool OpenContrastPicker(QWidget* page, int type, const ContrastControls& controls)
{
    // With the switch off, a change of type opens nothing.
    if (!controls.button->isToggled())
        return false;
    QComboBox* channelTime = controls.channelTime;
    // geometry() is relative to the parent, so the parent does the mapping to screen coordinates.
    const QPoint anchor = channelTime->parentWidget()->mapToGlobal(channelTime->geometry().bottomLeft());
    if (type == kChannelContrast) {
        channelTime->lineEdit()->setText(PageText(page, "Please select"));
        controls.picker->move(anchor.x(), anchor.y() + 50);
        controls.picker->show();
        controls.caption->setText(PageText(page, "Channel Selection:"));
        // Only the time type answers true; false here does not mean that the picker failed to
        // open.
        return false;
    }
    if (type != kTimeContrast)
        return false;
    channelTime->lineEdit()->setText(PageText(page, "Time"));
    controls.calendar->move(anchor.x(), anchor.y() + 45);
    controls.calendar->show();
    controls.caption->setText(PageText(page, "Time Selection:"));
    return true;
}

// Writes start and end before the checks, so they are usable only when the result is true. A
// refusal has already been explained to the operator by a prompt.
bool TakeContrastPeriod(QWidget* page, const LXGUI::LXCalendarEx* calendar, QComboBox* channelTime, QComboBox* from,
                        QComboBox* to, const FlowStatisticsQuery* main, int contrastQueries, bool histogram,
                        int probeType, QDateTime* start, QDateTime* end)
{
    QDateTime first;
    QDateTime last;
    calendar->DateTimeRange(first, last);
    const QString dateFormat = QStringLiteral("yyyy.MM.dd");
    channelTime->lineEdit()->setText(
        QStringLiteral("%1-%2").arg(first.date().toString(dateFormat), last.date().toString(dateFormat)));
    *start = QDateTime(first.date(), from->currentData(Qt::UserRole).toTime());
    *end = QDateTime(last.date(), to->currentData(Qt::UserRole).toTime());

    // Must stay ahead of the checks below, which use main without testing it for null.
    if (!main || main->GetSucceedCount() <= 0) {
        ShowPagePrompt(page, PageText(page, "Please query first!"), LXGUI::LXMessageBox::Yes);
        return false;
    }
    if (!ContrastLineFits(page, contrastQueries, histogram))
        return false;
    // Equal times are refused as well.
    if (*start >= *end) {
        ShowPagePrompt(page, PageText(page, "Start time must be less than the end time"), LXGUI::LXMessageBox::Ok);
        return false;
    }
    // The contrast is bucketed as the main query is, so bucket k of both share the main query's title k.
    const int granularity = GetGranularity(main->GetStartTime(), main->GetEndTime());
    // The probe is never started; it serves only to count the buckets the period would have.
    // Against a main query of 24 buckets, 24 or fewer pass and 25 are refused, as the extra one
    // would have no title on the axis.
    const FlowStatisticsQuery probe(*start, *end, granularity, main->GetSucceedChannels(), probeType, 0);
    if (probe.GetTimeList().size() > main->GetTimeList().size()) {
        ShowPagePrompt(page, PageText(page, "Contrast time cannot be more than query time!"), LXGUI::LXMessageBox::Ok);
        return false;
    }
    return true;
}

// Keeps order and duplicates; the ids are read as UTF-8.
QStringList ChannelIdList(const std::list<std::string>& channels)
{
    QStringList ids;
    for (const std::string& channel : channels)
        ids.append(QString::fromStdString(channel));
    return ids;
}
