#include "os/osdisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/statvfs.h>

namespace Os {

bool GetDiskFreeSpaceEx(const QString& path, quint64* freeBytesAvailableToCaller, quint64* totalBytes,
                        quint64* totalFreeBytes)
{
    QString probe = path;
    probe.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (probe.isEmpty())
        return false;
    probe = QFileInfo(probe).absoluteFilePath();
    // A path that does not exist yet (a record folder to be made) counts on the file system above it.
    while (!QFileInfo::exists(probe)) {
        const QString up = QFileInfo(probe).absolutePath();
        if (up == probe)
            return false;
        probe = up;
    }
    struct statvfs st {};
    if (::statvfs(QFile::encodeName(probe).constData(), &st) != 0)
        return false;
    const quint64 unit = st.f_frsize ? st.f_frsize : st.f_bsize;
    if (freeBytesAvailableToCaller)
        *freeBytesAvailableToCaller = quint64(st.f_bavail) * unit;
    if (totalBytes)
        *totalBytes = quint64(st.f_blocks) * unit;
    if (totalFreeBytes)
        *totalFreeBytes = quint64(st.f_bfree) * unit;
    return true;
}

} // namespace Os
