#include "support/smalldisk.h"

#include <cerrno>
#include <cstring>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace SmallDisk {
namespace {
QString& LastWhy()
{
    static QString why = QStringLiteral("the mount namespace was not entered");
    return why;
}

QString ErrorText(const char* what)
{
    return QStringLiteral("%1: %2").arg(QLatin1String(what), QString::fromLocal8Bit(std::strerror(errno)));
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

Mounted::Mounted(const QString& folder, qint64 bytes)
    : m_folder(folder)
{
    if (!LastWhy().isEmpty()) {
        m_why = LastWhy();
        return;
    }
    if (!QDir().mkpath(folder)) {
        m_why = QStringLiteral("the folder %1 could not be made").arg(folder);
        return;
    }
    const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
    if (::mount("korvane-test-disk", QFile::encodeName(folder).constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                options.constData())
        != 0) {
        m_why = ErrorText("mount tmpfs");
        return;
    }
    m_mounted = true;
}

Mounted::~Mounted()
{
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool FillWithFile(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // Big steps first, then ever smaller ones, so that not a page is left.
    QByteArray chunk(1 << 20, 'f');
    for (int size = chunk.size(); size >= 512; size /= 2) {
        while (::write(fd, chunk.constData(), size_t(size)) == size) {
        }
    }
    ::close(fd);
    return true;
}

} // namespace SmallDisk
