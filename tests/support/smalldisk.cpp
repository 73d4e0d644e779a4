#include "support/smalldisk.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>
#include <sys/mount.h>
#include <sys/statvfs.h>

namespace {
QString FillerPath(const QString& folder)
{
    return folder + QStringLiteral("/another-programs-file.bin");
}

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}
} // namespace

SmallDisk::SmallDisk(const QString& folder, qint64 bytes) : m_folder(folder)
{
    QTemporaryDir held;
    if (!held.isValid() || !CopyTree(folder, held.path())) {
        m_why = QStringLiteral("what %1 holds could not be copied aside").arg(folder);
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) != 0) {
        m_why = QStringLiteral("no small disk could be mounted on %1: %2").arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    m_mounted = true;
    if (!CopyTree(held.path(), folder))
        m_why = QStringLiteral("what %1 held could not be copied onto the small disk").arg(folder);
}

SmallDisk::~SmallDisk()
{
    if (!m_mounted)
        return;
    // Detached at once, also while a file of it is still open; the folder shows what it held before.
    if (::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH) != 0)
        qWarning("the small disk on %s could not be unmounted: %s", qPrintable(m_folder), std::strerror(errno));
}

qint64 SmallDisk::FreeBytes() const
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(m_folder).constData(), &disk) != 0)
        return -1;
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

bool SmallDisk::LeaveFree(qint64 bytes)
{
    QFile filler(FillerPath(m_folder));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const qint64 free = FreeBytes();
    if (free < bytes)
        return free >= 0;
    const QByteArray block(int(free - bytes), 'x');
    return filler.write(block) == block.size() && filler.flush();
}

void SmallDisk::Free()
{
    QFile::remove(FillerPath(m_folder));
}
