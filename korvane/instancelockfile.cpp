#include "instancelockfile.h"

#include <cerrno>
#include <cstring>

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InstanceLockFile {
namespace {

QString ErrorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The file opened for its lock, and that lock taken when nobody holds it; the descriptor is closed at the end.
struct Probe
{
    int fd = -1;
    Holder holder = Holder::Unknown;
    QString why;

    explicit Probe(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        // Never through a link, never waiting on a pipe someone put there.
        fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            why = ErrorText(errno);
            return;
        }
        struct stat info;
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            why = QStringLiteral("it is not a file");
            return;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            holder = Holder::None;
            return;
        }
        if (errno == EWOULDBLOCK) {
            holder = Holder::Running;
            return;
        }
        why = ErrorText(errno);
    }
    ~Probe()
    {
        if (fd >= 0)
            ::close(fd);
    }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;
};

} // namespace

Holder HolderOf(const QString& path, QString* why)
{
    Probe probe(path);
    if (why)
        *why = probe.why;
    return probe.holder;
}

bool RemoveWhenNotHeld(const QString& path, QString* why)
{
    Probe probe(path);
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (probe.holder != Holder::None)
        return fail(probe.holder == Holder::Running ? QStringLiteral("a running process holds it") : probe.why);
    // Held by this probe from here on: a client that starts beside this one cannot take this file, and once it
    // was removed the path may name the new lock of such a client, which stays.
    const QByteArray name = QFile::encodeName(path);
    struct stat opened;
    struct stat named;
    if (::fstat(probe.fd, &opened) != 0 || ::lstat(name.constData(), &named) != 0)
        return fail(ErrorText(errno));
    if (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)
        return fail(QStringLiteral("another client made it anew"));
    if (::unlink(name.constData()) != 0)
        return fail(ErrorText(errno));
    return true;
}

} // namespace InstanceLockFile
