#include "ACS/ACSAuthorityManager/eventwait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

void WaitWithEvents(int ms, const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    // Wakes the wait at the deadline when nothing else arrives.
    QTimer wake;
    wake.setSingleShot(true);
    while (!(done && done())) {
        const qint64 left = ms - clock.elapsed();
        if (left <= 0)
            return;
        wake.start(int(left));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}
