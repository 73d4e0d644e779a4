#pragma once

#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QString>

#include <sys/ipc.h>
#include <sys/sem.h>

// A share of memory of the test's own (tests/runner/memoryshare.cpp) instead of the machine's, removed when
// the test ends: what the test's programs take and give back is never mixed with the runs beside.
struct OwnMemoryShare
{
    static constexpr int kSlots = 10;
    const key_t key = key_t(0x4b000000 + QRandomGenerator::global()->bounded(0xffffff));

    OwnMemoryShare() = default;
    OwnMemoryShare(const OwnMemoryShare&) = delete;
    OwnMemoryShare& operator=(const OwnMemoryShare&) = delete;
    ~OwnMemoryShare()
    {
        const int id = semget(key, 2, 0);
        if (id >= 0)
            semctl(id, 0, IPC_RMID);
    }
    // The slots not taken now; -1 before any program made the share.
    int Free() const
    {
        const int id = semget(key, 2, 0);
        return id < 0 ? -1 : semctl(id, 0, GETVAL);
    }
    // The environment a program started by the test runs with, pointed at this share.
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KORVANE_MEMORY_SHARE_KEY"), QString::number(key));
        env.insert(QStringLiteral("KORVANE_MEMORY_SHARE_SLOTS"), QString::number(kSlots));
        return env;
    }
    static QString Program()
    {
        return qEnvironmentVariable("KORVANE_BUILD_DIR") + QStringLiteral("/tests/bin/korvane-memory-share");
    }
};
