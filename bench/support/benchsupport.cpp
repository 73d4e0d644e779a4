/*
 * Gives the benchmarks their environment, error reports, waits, memory figures and sample
 * statistics. The functions share no state of their own; PeakRssMb builds on ProcStatusMb, and the
 * statistics sort their own copy of the samples, so the caller's order is kept.
 */
#include "support/benchsupport.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include "os/ostimezone.h"

namespace Bench {

void QuietHeadless()
{
    // As the client does at its start.
    Os::PinLocalTimeZone();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KORVANE_QUIET_LOG", "1");
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES"))
        qputenv("QT_LOGGING_RULES", "default.debug=false");
}

int Fail(const char* what)
{
    // The path is empty until the application object exists, and "bench" then stands in for the
    // name.
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toLocal8Bit();
    std::fprintf(stderr, "%s: %s\n", program.isEmpty() ? "bench" : program.constData(), what);
    return 1;
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs, int idleUs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is looked at before the time, so one that already holds succeeds even with a
    // timeout of 0.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(static_cast<unsigned long>(idleUs));
    }
    return true;
}

double ProcStatusMb(const char* key, qint64 pid)
{
    QFile status(pid == 0 ? QStringLiteral("/proc/self/status") : QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const int keyLength = int(qstrlen(key));
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The key needs its colon: "VmHWM: 20480 kB" leaves "20480 kB", whose first word gives 20
        // MB.
        if (line.startsWith(key))
            return line.mid(keyLength).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

double PeakRssMb()
{
    const double peak = ProcStatusMb("VmHWM:");
    if (peak > 0)
        return peak;
    // Reached when the status file gave no figure; Linux reports ru_maxrss in kilobytes.
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

double Percentile(std::vector<double> samples, double share)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    // Four samples at 0.5 give rank 2, the second smallest, where Median would average the second
    // and third. A share of 0 is lifted to rank 1.
    const size_t rank = size_t(std::ceil(share * double(samples.size())));
    return samples[std::min(samples.size(), std::max<size_t>(rank, 1)) - 1];
}

double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

} // namespace Bench
