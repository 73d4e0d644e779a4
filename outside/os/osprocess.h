#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QtGlobal>

// This user's processes, through /proc and signals, with calls shaped like the system's process
// snapshot and termination.
namespace Os {

struct PROCESSENTRY32
{
    qint64 th32ProcessID = 0;
    qint64 th32ParentProcessID = 0;
    QString szExeFile; // the program's file name, without its folder
};

// A list of the processes running when it was taken.
struct ProcessSnapshot
{
    QList<PROCESSENTRY32> entries;
    int next = 0;
};

// With the environment variable KORVANE_PROCESS_SCOPE set (tests), only the processes whose environment
// holds the same KORVANE_PROCESS_SCOPE value are listed.
ProcessSnapshot CreateToolhelp32Snapshot();
bool Process32First(ProcessSnapshot& snapshot, PROCESSENTRY32* entry);
bool Process32Next(ProcessSnapshot& snapshot, PROCESSENTRY32* entry);

// A process that may be ended; null (pid 0) when it does not exist.
struct ProcessHandle
{
    qint64 pid = 0;
    explicit operator bool() const { return pid > 0; }
};

ProcessHandle OpenProcess(qint64 pid);
// Ends the process at once (it gets no chance to clean up; the exit code cannot be chosen here).
// false for a null handle or a process we may not end.
bool TerminateProcess(ProcessHandle process, int exitCode = 0);
// Asks the process to end (SIGTERM): it may close its files first. false for a null handle or a process
// we may not signal.
bool RequestProcessEnd(ProcessHandle process);
void CloseHandle(ProcessHandle& process);
bool IsProcessAlive(qint64 pid);
// The environment a process was started with; false when it cannot be read (a process of another user,
// or one that has ended).
bool ReadProcessEnvironment(qint64 pid, QProcessEnvironment* environment);
// The current folder of a process; empty when it cannot be read.
QString ProcessCurrentDir(qint64 pid);

// Starts program with args as a process of its own (it outlives this one and is never waited for), its
// standard input reading input and then the end of the stream: a secret handed over this way never shows
// in the process list, as an argument would. input must fit a pipe (64 KiB). false when the program is not
// an executable file or the process could not be made; whether the program then runs well is its own affair.
bool StartDetachedWithInput(const QString& program, const QStringList& args, const QByteArray& input);

} // namespace Os
