#pragma once

#include <atomic>

#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

#include "meridlogic/imeridlogic.h"

class QTimer;

// What the closer learns of the local software NVR. The two fields the device manager's answer writes
// (on the library's thread) are atomic; the GUI side reads them from its poll timer.
struct LocalNvrInfo
{
    int version = -1;
    std::atomic<qint64> deviceId{-1};
    int port = -1;
    bool online = false;
    QString address;
    QString userName;
    QString password;
    int loginResult = -1;
    std::atomic<int> addRequestId{-1};
    std::atomic<bool> addFailed{false};

    void Reset();
};

// Stops the local software NVR before the client restarts for a settings import. The thread checks the
// NVR's processes and decides; finding, adding or logging in the NVR as a device and asking its version
// run on the GUI thread (the object lives there), which hands the decision back through a semaphore.
// A current NVR (version 0x30000 or above) is asked to power off; otherwise its processes are terminated.
class QCloseVAULTOR : public QThread, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    explicit QCloseVAULTOR(QObject* parent = nullptr);
    ~QCloseVAULTOR() override;

    // Ends a running thread (waiting for it) and forgets what was learnt.
    void Stop();

    int ResponseEvent(const MeridLogic::LogicEvent* event) override;
    int NotifyEvent(const MeridLogic::LogicEvent* event) override;

    const QStringList& LocalAddresses() const { return m_localAddresses; }

signals:
    void SignalGetInfo();
    // level 0 error (written to the print log), 1 information.
    void SignalLogStr(QString text, int level);

public slots:
    void OnGetInfo();
    void OnTimer();
    void OnLog(QString text, int level);

protected:
    void run() override;

private:
    bool IsRunning();
    void CloseNvr();
    // Terminates every process of the NVR program or its service; true when at least one could be opened.
    bool KillProcesses();
    int GetVersion();

    std::atomic<bool> m_stopRequested{false};
    QSemaphore m_semaphore{0};
    QMutex m_killMutex;
    QTimer* m_pollTimer = nullptr;
    QStringList m_localAddresses;
    LocalNvrInfo m_info;
};
