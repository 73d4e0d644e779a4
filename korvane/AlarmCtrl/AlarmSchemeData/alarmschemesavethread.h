#pragma once

#include <atomic>
#include <functional>

#include <QString>
#include <QThread>

class AlarmSchemeManager;

// Writes the whole scheme store to AlarmScheme.db in one transaction, off the GUI thread. A run that is
// asked to stop, or in which the file refuses a write, leaves the file as it was.
class AlarmSchemeSaveThread : public QThread
{
    Q_OBJECT
public:
    explicit AlarmSchemeSaveThread(AlarmSchemeManager* manager);
    // Stops a run still going and waits for it.
    ~AlarmSchemeSaveThread() override;

    // Asks a running save to stop and waits for it, without a time limit; nothing when none runs.
    void StopAndWait();
    bool IsStopRequested() const { return m_stop; }

    // Called on the save thread before each record a run writes; lets tests hold a run at a known point.
    static void SetRecordHook(std::function<void(AlarmSchemeSaveThread*)> hook);

signals:
    // What the operator is told once a run has ended without a stop request.
    void SignalAddNotification(const QString& text);

protected:
    void run() override;

private:
    AlarmSchemeManager* m_manager;
    std::atomic<bool> m_stop{false};
};
