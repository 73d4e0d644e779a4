#pragma once

#include <QList>
#include <QString>

// Finds this user's processes by an environment entry, so a test can prove that a program it started
// (and everything that program started) is gone.
namespace ProcessProbe {
QList<qint64> ProcessesWithEnv(const QString& name, const QString& value);
bool IsAlive(qint64 pid);
}
