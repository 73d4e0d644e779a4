#include "support/xserver/stackingsettled.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/xserver/xscreen.h"

namespace {
constexpr qint64 kStillMs = 300;
constexpr qint64 kDeadlineMs = 5000;
} // namespace

void WaitStackingSettled()
{
    XScreen& screen = XScreen::Instance();
    QElapsedTimer deadline;
    deadline.start();
    QElapsedTimer still;
    still.start();
    std::vector<unsigned long> last = screen.Stacking();
    while (still.elapsed() < kStillMs && deadline.elapsed() < kDeadlineMs) {
        QTest::qWait(20);
        const std::vector<unsigned long> now = screen.Stacking();
        if (now != last) {
            last = now;
            still.restart();
        }
    }
}
