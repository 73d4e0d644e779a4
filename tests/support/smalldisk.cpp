/*
 * Gives the process a mount namespace of its own, then mounts tmpfs disks of a chosen size in it
 * and fills them down to a chosen remainder. One reason text links the two halves: it starts
 * non-empty, EnterOwnMountNamespace clears it on success, and a Mounted refuses to mount while it
 * holds anything. Free space is read from the kernel each time, never tracked here.
 */
#include "support/smalldisk.h"

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace SmallDisk {
namespace {
QString& LastWhy()
{
    // Non-empty from the start, so a disk built before the namespace was entered is refused with
    // this reason. Empty means entered.
    static QString why = QStringLiteral("the mount namespace was not entered");
    return why;
}

QString ErrorText(const char* what)
{
    // Reads errno, so it has to be called straight after the failing call, before another one
    // overwrites it.
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool CopyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(path);
        // A socket or a pipe is a running program's own, made anew by it; it cannot be copied.
        if (!it.fileInfo().isDir() && !it.fileInfo().isFile())
            continue;
        // mkpath accepts a folder that is already there, but QFile::copy refuses an existing
        // target, so a file already present at the target makes the whole copy fail.
        if (it.fileInfo().isDir() ? !QDir().mkpath(target) : !QFile::copy(path, target))
            return false;
    }
    return true;
}
} // namespace

bool EnterOwnMountNamespace()
{
    if (::unshare(CLONE_NEWNS) != 0) {
        LastWhy() = ErrorText("unshare");
        return false;
    }
    // Nothing mounted here reaches the machine's namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        LastWhy() = ErrorText("mount --make-rprivate /");
        return false;
    }
    LastWhy().clear();
    return true;
}

QString Why()
{
    return LastWhy();
}

Mounted::Mounted(const QString& folder, qint64 bytes, Carry carry)
    : m_folder(folder)
{
    // Without a namespace of its own the process would be mounting over the machine's folders, so
    // nothing is touched, not even the folder made.
    if (!LastWhy().isEmpty()) {
        m_why = LastWhy();
        return;
    }
    if (!QDir().mkpath(folder)) {
        m_why = QStringLiteral("the folder %1 could not be made").arg(folder);
        return;
    }
    // Filled before the mount, because the mount hides what the folder holds. The copy is deleted
    // when the constructor returns.
    QTemporaryDir held;
    if (carry == Carry::WhatTheFolderHeld && (!held.isValid() || !CopyTree(folder, held.path()))) {
        m_why = QStringLiteral("what %1 holds could not be copied aside").arg(folder);
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("korvane-test-disk", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_why = ErrorText("mount tmpfs");
        return;
    }
    // Set before the copying back, so the destructor unmounts even when that copy fails.
    // IsMounted() is then true while Why() gives a reason.
    m_mounted = true;
    if (carry == Carry::WhatTheFolderHeld && !CopyTree(held.path(), folder))
        m_why = QStringLiteral("what %1 held could not be copied onto the small disk").arg(folder);
}

Mounted::~Mounted()
{
    // Detached at once, also while a file of it is still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

QString Mounted::FillerPath() const
{
    return m_folder + QStringLiteral("/another-programs-file.bin");
}

bool Mounted::LeaveFree(qint64 bytes)
{
    return FillWithFile(FillerPath(), bytes);
}

void Mounted::Free()
{
    QFile::remove(FillerPath());
}

qint64 Mounted::FreeBytes() const
{
    return FreeBytesAt(m_folder);
}

qint64 FreeBytesAt(const QString& path)
{
    struct statvfs disk {};
    if (::statvfs(QFile::encodeName(path).constData(), &disk) != 0)
        return -1;
    // Counts the blocks open to unprivileged users, in units of the fragment size. Both factors
    // are widened first so that the product is made in 64 bits.
    return qint64(disk.f_bavail) * qint64(disk.f_frsize);
}

bool FillWithFile(const QString& path, qint64 leave)
{
    // Opened for appending and not truncated: a second call on the same path lets the file grow
    // further and never gives space back.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Big steps first, then ever smaller ones, so that no more is left than asked (not a page with 0).
    const QByteArray chunk(1 << 20, 'f');
    // A step size is repeated until one more would leave less than asked or the write comes up
    // short, then it is halved, down to 512 bytes. With 1.5 MiB free and leave 0, one step of 1
    // MiB and one of 512 KiB fill the disk.
    for (qint64 size = chunk.size(); size >= 512; size /= 2) {
        for (;;) {
            const qint64 free = FreeBytesAt(path);
            if (free >= 0 && free - size < leave)
                break;
            if (::write(fd, chunk.constData(), size_t(size)) != size)
                break;
        }
    }
    ::close(fd);
    return true;
}

} // namespace SmallDisk
