#include "os/osprocess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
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

QList<QByteArray> EnvironmentEntries(qint64 pid, bool* readable)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    *readable = environ.open(QIODevice::ReadOnly);
    return *readable ? environ.readAll().split('\0') : QList<QByteArray>();
}

// Several test runs share one machine: with KORVANE_PROCESS_SCOPE set, a snapshot holds only the processes
// that carry the same value in their environment (what the scoped run started), so one run never sees, or
// ends, another run's programs.
bool InScope(qint64 pid, const QByteArray& scope)
{
    if (scope.isEmpty())
        return true;
    bool readable = false;
    const QByteArray wanted = QByteArrayLiteral("KORVANE_PROCESS_SCOPE=") + scope;
    return EnvironmentEntries(pid, &readable).contains(wanted);
}
} // namespace

ProcessSnapshot CreateToolhelp32Snapshot()
{
    const QByteArray scope = qgetenv("KORVANE_PROCESS_SCOPE");
    ProcessSnapshot snapshot;
    const QStringList names = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        bool ok = false;
        const qint64 pid = name.toLongLong(&ok);
        PROCESSENTRY32 entry;
        if (ok && pid > 0 && InScope(pid, scope) && ReadEntry(pid, &entry))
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

bool ReadProcessEnvironment(qint64 pid, QProcessEnvironment* environment)
{
    bool readable = false;
    const QList<QByteArray> entries = pid > 0 ? EnvironmentEntries(pid, &readable) : QList<QByteArray>();
    if (!readable || !environment)
        return false;
    environment->clear();
    for (const QByteArray& entry : entries) {
        const int equals = entry.indexOf('=');
        if (equals > 0)
            environment->insert(QString::fromLocal8Bit(entry.left(equals)), QString::fromLocal8Bit(entry.mid(equals + 1)));
    }
    return true;
}

QString ProcessCurrentDir(qint64 pid)
{
    return pid > 0 ? QFile::symLinkTarget(QStringLiteral("/proc/%1/cwd").arg(pid)) : QString();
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

bool RequestProcessEnd(ProcessHandle process)
{
    if (process.pid <= 0)
        return false;
    return ::kill(static_cast<pid_t>(process.pid), SIGTERM) == 0;
}

void CloseHandle(ProcessHandle& process)
{
    process.pid = 0;
}

namespace {
// write() of a whole block, going on after interruptions.
bool WriteAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}
} // namespace

bool StartDetachedWithInput(const QString& program, const QStringList& args, const QByteArray& input)
{
    const QFileInfo info(program);
    if (!info.isFile() || !info.isExecutable())
        return false;
    if (input.size() > 65536)
        return false;
    // Everything the new process needs is made before fork: between fork and exec only calls that are safe
    // in a copy of a threaded process may run.
    std::vector<QByteArray> texts;
    texts.push_back(QFile::encodeName(info.absoluteFilePath()));
    for (const QString& arg : args)
        texts.push_back(arg.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    const long openMax = std::min(::sysconf(_SC_OPEN_MAX) > 0 ? ::sysconf(_SC_OPEN_MAX) : 1024L, 65536L);

    int inputPipe[2] = {-1, -1};
    int statusPipe[2] = {-1, -1};
    if (::pipe2(inputPipe, O_CLOEXEC) != 0)
        return false;
    if (::pipe2(statusPipe, O_CLOEXEC) != 0) {
        CloseFd(inputPipe[0]);
        CloseFd(inputPipe[1]);
        return false;
    }
    // The input fits the pipe, so it is all there before the process starts and the end of the stream
    // follows it; nobody has to feed the process later.
    const bool written = WriteAll(inputPipe[1], input.constData(), size_t(input.size()));
    CloseFd(inputPipe[1]);
    if (!written) {
        CloseFd(inputPipe[0]);
        CloseFd(statusPipe[0]);
        CloseFd(statusPipe[1]);
        return false;
    }

    const pid_t child = ::fork();
    if (child == 0) {
        // A session of its own, and a grandchild that init adopts: nobody here waits for the program.
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            const int error = errno;
            WriteAll(statusPipe[1], reinterpret_cast<const char*>(&error), sizeof error);
            ::_exit(1);
        }
        if (grandchild > 0)
            ::_exit(0);
        ::dup2(inputPipe[0], STDIN_FILENO); // dup2 clears close-on-exec on the copy
        for (long fd = 3; fd < openMax; ++fd) {
            if (fd != statusPipe[1])
                ::close(int(fd));
        }
        ::execv(argv[0], argv.data());
        const int error = errno;
        WriteAll(statusPipe[1], reinterpret_cast<const char*>(&error), sizeof error);
        ::_exit(127);
    }
    CloseFd(inputPipe[0]);
    CloseFd(statusPipe[1]);
    bool started = child > 0;
    if (started) {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        // The status pipe closes without a word when exec succeeded; an error number means it did not.
        int error = 0;
        ssize_t n = 0;
        do {
            n = ::read(statusPipe[0], &error, sizeof error);
        } while (n < 0 && errno == EINTR);
        started = n == 0;
    }
    CloseFd(statusPipe[0]);
    return started;
}

} // namespace Os
