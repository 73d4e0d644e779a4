/*
 * Polls a widget's place on the X server's screen until two rounds in a row agree, then has
 * XScreen click it there.
 */
#include "support/xserver/clickwhereshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QtTest>

#include "support/testdeadline.h"
#include "support/xserver/xscreen.h"

namespace {
constexpr int kSettleWaitMs = KorvaneTest::WaitMs(10000);
} // namespace

bool ClickWhereShown(const std::function<QWidget*()>& find)
{
    XScreen& screen = XScreen::Instance();
    QPointer<QWidget> widget;
    QPoint last(-1, -1);
    auto settled = [&] {
        // Delivers pending layout requests first, so the place read below is not one about to
        // change.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QWidget* now = find();
        const QPoint at = now != nullptr ? screen.ScreenCenter(now) : QPoint(-1, -1);
        // The first round cannot pass, having nothing to compare with: places (40,20), (40,60),
        // (40,60) settle in the third.
        const bool same = now == widget && at == last;
        widget = now;
        last = at;
        return now != nullptr && now->isVisible() && same && screen.InFront(now);
    };
    return QTest::qWaitFor(settled, kSettleWaitMs) && widget != nullptr && screen.Click(widget);
}

bool ClickWhereShown(QWidget* shown)
{
    // Turns null if the widget is destroyed, so the wait runs out instead of using a dead pointer.
    QPointer<QWidget> widget(shown);
    return ClickWhereShown([widget]() -> QWidget* { return widget; });
}
