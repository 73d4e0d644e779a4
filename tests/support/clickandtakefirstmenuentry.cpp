#include "support/clickandtakefirstmenuentry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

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
            menu->setActiveAction(chosen);
        QTest::keyClick(menu, chosen ? Qt::Key_Return : Qt::Key_Escape);
    });
    answer.start();
    open();
    answer.stop();
    return seen;
}

QStringList ClickAndTakeFirstMenuEntry(QWidget* widget)
{
    return AnswerMenuOpenedBy([widget] { QTest::mouseClick(widget, Qt::LeftButton); },
                              [](QMenu* menu) { return menu->actions().value(0); })
        .toolTips;
}
