#pragma once

#include <QList>
#include <QString>

// Finds this user's processes by an environment entry, so a test can prove that a program it started
// (and everything that program started) is gone.
namespace ProcessProbe {
QList<qint64> ProcessesWithEnv(const QString& name, const QString& value);
bool IsAlive(qint64 pid);
// Processes whose program file lies inside folder (or below it).
QList<qint64> ProcessesRunningFrom(const QString& folder);
// The program file a process runs, empty when it cannot be read.
QString ProgramOf(qint64 pid);
// The process that started pid, -1 when it cannot be read.
qint64 ParentOf(qint64 pid);
// Those of processes whose parent is not itself one of them: what was started, not a fork of it that has not
// yet run a program file of its own.
QList<qint64> WithoutForks(const QList<qint64>& processes);
}
