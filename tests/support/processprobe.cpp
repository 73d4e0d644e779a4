/*
 * Reads Linux's /proc to find processes by environment entry or program file, and to tell whether
 * they still run and who their parent is. A process can end between two reads, so both searches
 * check IsAlive before reporting one.
 */
#include "support/processprobe.h"

#include <QDir>
#include <QFile>

#include <csignal>
#include <cerrno>

namespace ProcessProbe {

QList<qint64> ProcessesWithEnv(const QString& name, const QString& value)
{
    // Whole entries are compared, so a wanted value of 12 does not match 123.
    const QByteArray wanted = (name + QLatin1Char('=') + value).toLocal8Bit();
    QList<qint64> found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (!ok)
            continue;
        QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
        if (!environ.open(QIODevice::ReadOnly))
            continue;
        const QList<QByteArray> vars = environ.readAll().split('\0');
        if (vars.contains(wanted) && IsAlive(pid))
            found.append(pid);
    }
    return found;
}

bool IsAlive(qint64 pid)
{
    // Signal 0 delivers nothing and only tests for the process; EPERM means it exists but may not
    // be signalled by this user.
    if (::kill(static_cast<pid_t>(pid), 0) != 0)
        return errno == EPERM;
    // A zombie is not alive for our purpose.
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // In "12 (my app) Z 1" the state is the character two places after the last parenthesis, here
    // Z.
    const int close = text.lastIndexOf(')');
    return close < 0 || text.mid(close + 2, 1) != "Z";
}

QString ProgramOf(qint64 pid)
{
    return QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(pid));
}

qint64 ParentOf(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    // The name in parentheses may hold spaces and parentheses itself: the fields that follow start after the
    // last one. They are the state, then the parent.
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return -1;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    bool ok = false;
    // After the cut the fields read "S 1 ...", so the parent is at index 1.
    const qint64 parent = fields.size() > 1 ? fields.at(1).toLongLong(&ok) : -1;
    return ok ? parent : -1;
}

QList<qint64> WithoutForks(const QList<qint64>& processes)
{
    QList<qint64> started;
    for (qint64 pid : processes) {
        // Given just 10 and its child 11, only 10 is kept. An unreadable parent is -1, which
        // matches no process, so that process is kept too.
        if (!processes.contains(ParentOf(pid)))
            started.append(pid);
    }
    return started;
}

QList<qint64> ProcessesRunningFrom(const QString& folder)
{
    const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
    QList<qint64> found;
    // A folder that does not exist has an empty canonical path, leaving just a slash, which would
    // match every program.
    if (prefix.size() <= 1)
        return found;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool ok = false;
        const qint64 pid = entry.toLongLong(&ok);
        if (ok && ProgramOf(pid).startsWith(prefix) && IsAlive(pid))
            found.append(pid);
    }
    return found;
}

} // namespace ProcessProbe
