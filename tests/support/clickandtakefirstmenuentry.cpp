#include "support/clickandtakefirstmenuentry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include "support/testdeadline.h"

namespace {

// The submenus from the menu down to the one holding the action, the menu first; empty when the action is
// in none of them.
QList<QMenu*> PathTo(QMenu* menu, QAction* action)
{
    if (menu->actions().contains(action))
        return {menu};
    for (QAction* entry : menu->actions()) {
        if (entry->menu() == nullptr)
            continue;
        QList<QMenu*> below = PathTo(entry->menu(), action);
        if (!below.isEmpty()) {
            below.prepend(menu);
            return below;
        }
    }
    return {};
}

// Takes the action: opens each submenu on its way from its entry with the Right key, then Return on the
// action. False, with the menu dismissed, when a step is greyed or the action is not in the menu.
bool Take(QMenu* menu, QAction* action)
{
    const QList<QMenu*> path = PathTo(menu, action);
    bool usable = !path.isEmpty() && action->isEnabled();
    for (int i = 1; i < path.size(); ++i)
        usable = usable && path[i]->menuAction()->isEnabled() && path[i]->isEnabled();
    if (!usable) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return false;
    }
    for (int i = 1; i < path.size(); ++i) {
        path[i - 1]->setActiveAction(path[i]->menuAction());
        QTest::keyClick(path[i - 1], Qt::Key_Right);
        if (!QTest::qWaitFor([&] { return path[i]->isVisible(); }, KorvaneTest::WaitMs(5000))) {
            QTest::keyClick(menu, Qt::Key_Escape);
            return false;
        }
    }
    path.last()->setActiveAction(action);
    QTest::keyClick(path.last(), Qt::Key_Return);
    return true;
}

} // namespace

MenuAnswer AnswerMenuOpenedBy(const std::function<void()>& open, const std::function<QAction*(QMenu*)>& choose)
{
    MenuAnswer seen;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        seen.opened = true;
        seen.pos = menu->pos();
        for (QAction* action : menu->actions()) {
            seen.texts << action->text();
            seen.toolTips << action->toolTip();
        }
        QAction* chosen = choose(menu);
        if (chosen)
            seen.taken = Take(menu, chosen);
        else
            QTest::keyClick(menu, Qt::Key_Escape);
    });
    answer.start();
    open();
    answer.stop();
    return seen;
}

QAction* FindMenuEntry(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text() == text)
            return action;
        if (action->menu() != nullptr) {
            if (QAction* inner = FindMenuEntry(action->menu(), text))
                return inner;
        }
    }
    return nullptr;
}

QStringList ClickAndTakeFirstMenuEntry(QWidget* widget)
{
    return AnswerMenuOpenedBy([widget] { QTest::mouseClick(widget, Qt::LeftButton); },
                              [](QMenu* menu) { return menu->actions().value(0); })
        .toolTips;
}
