#include "support/clickandtakefirstmenuentry.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

QStringList ClickAndTakeFirstMenuEntry(QWidget* widget)
{
    QStringList offered;
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        answer.stop();
        for (QAction* action : menu->actions())
            offered << action->toolTip();
        if (!menu->actions().isEmpty())
            menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    answer.start();
    QTest::mouseClick(widget, Qt::LeftButton);
    answer.stop();
    return offered;
}
