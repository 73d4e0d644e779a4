#include "os/osprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

namespace Os {

namespace {
bool ReadEntry(qint64 pid, PROCESSENTRY32* entry)
{
    const QString base = QStringLiteral("/proc/%1/").arg(pid);
    QFile stat(base + QStringLiteral("stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    // "pid (comm) state ppid ...": the name may itself hold spaces and parentheses.
    const int close = text.lastIndexOf(')');
    if (close < 0)
        return false;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 2 || fields.at(0) == "Z")
        return false; // gone already, only its exit status is left
    entry->th32ProcessID = pid;
    entry->th32ParentProcessID = fields.at(1).toLongLong();
    // The executable's own name; the short kernel name when the link cannot be read.
    const QString exe = QFile::symLinkTarget(base + QStringLiteral("exe"));
    if (!exe.isEmpty()) {
        QString name = QFileInfo(exe).fileName();
        if (name.endsWith(QLatin1String(" (deleted)")))
            name.chop(10);
        entry->szExeFile = name;
    } else {
        const int open = text.indexOf('(');
        entry->szExeFile = QString::fromLocal8Bit(text.mid(open + 1, close - open - 1));
    }
    return true;
}
} // namespace

ProcessSnapshot CreateToolhelp32Snapshot()
{
    ProcessSnapshot snapshot;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        PROCESSENTRY32 entry;
        if (ok && pid > 0 && ReadEntry(pid, &entry))
            snapshot.entries.append(entry);
    }
    return snapshot;
}

bool Process32First(ProcessSnapshot& snapshot, PROCESSENTRY32* entry)
{
    snapshot.next = 0;
    return Process32Next(snapshot, entry);
}

bool Process32Next(ProcessSnapshot& snapshot, PROCESSENTRY32* entry)
{
    if (!entry || snapshot.next >= snapshot.entries.size())
        return false;
    *entry = snapshot.entries.at(snapshot.next++);
    return true;
}

bool IsProcessAlive(qint64 pid)
{
    if (pid <= 0)
        return false;
    PROCESSENTRY32 entry;
    return ReadEntry(pid, &entry);
}

ProcessHandle OpenProcess(qint64 pid)
{
    ProcessHandle handle;
    if (IsProcessAlive(pid))
        handle.pid = pid;
    return handle;
}

bool TerminateProcess(ProcessHandle process, int)
{
    // Never 0 or negative: those would signal whole process groups.
    if (process.pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(process.pid), SIGKILL) == 0;
}

void CloseHandle(ProcessHandle& process)
{
    process.pid = 0;
}

} // namespace Os
