#include "sim/simclockmark.h"

#include <cerrno>
#include <mutex>

#include <QDir>
#include <QFile>

namespace Sim {

void NoteClockScheduleRead()
{
    static std::once_flag noted;
    std::call_once(noted, [] {
        const QString folder = qEnvironmentVariable("KORVANE_SITE_CLOCK_MARKS");
        if (folder.isEmpty())
            return;
        // The C library has the program's name before any application object does.
        const QString program = QString::fromLocal8Bit(program_invocation_short_name);
        if (program.isEmpty() || !QDir().mkpath(folder))
            return;
        QFile mark(folder + QLatin1Char('/') + program);
        mark.open(QIODevice::WriteOnly);
    });
}

} // namespace Sim
