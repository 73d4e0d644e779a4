#pragma once

#include <QProcess>
#include <QTemporaryDir>

// The local NVR program of another configuration folder (another installation on the same machine), run
// from the built programs for as long as the object lives, with the test's environment otherwise: what the
// client must neither count as its own NVR nor stop. Construct it after the test's environment is set.
class ForeignLocalNvr
{
public:
    ForeignLocalNvr();
    ~ForeignLocalNvr();

    // Starts the program and waits until it holds its lock; false when it did not come up.
    bool Start();
    bool IsRunning() const;
    qint64 Pid() const;
    QString ConfigDir() const;

private:
    QTemporaryDir m_configDir;
    QProcess m_process;
};
