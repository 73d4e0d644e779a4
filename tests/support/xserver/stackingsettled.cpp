#include "support/xserver/stackingsettled.h"

#include <QElapsedTimer>
#include <QtTest>

#include "support/xserver/xscreen.h"

namespace {
constexpr qint64 kStillMs = 300;
// Round trips with the order unchanged: a placing queued by the event loop asks after the first of them.
constexpr int kStillRoundTrips = 3;
} // namespace

bool WaitStackingSettled()
{
    XScreen& screen = XScreen::Instance();
    QElapsedTimer deadline;
    deadline.start();
    QElapsedTimer still;
    still.start();
    int stillRoundTrips = 0;
    std::vector<unsigned long> last = screen.Stacking();
    while (deadline.elapsed() < XScreen::kWaitMs) {
        QTest::qWait(20);
        const bool answered = screen.Sync(static_cast<int>(qMax<qint64>(1, XScreen::kWaitMs - deadline.elapsed())));
        const std::vector<unsigned long> now = screen.Stacking();
        if (now != last || !answered) {
            last = now;
            still.restart();
            stillRoundTrips = 0;
            continue;
        }
        if (++stillRoundTrips >= kStillRoundTrips && still.elapsed() >= kStillMs)
            return true;
    }
    return false;
}
