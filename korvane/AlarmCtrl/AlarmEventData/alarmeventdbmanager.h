#pragma once

#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QSharedPointer>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/queuedbatch.h"

struct sqlite3;
class AlarmEventManager;
class AlarmEventDBThread;
class IAlarmSchemeManager;

// Keeps the alarm log (adm_log_alarm.db in the configuration folder) up to date with what the client
// learns after an alarm was logged: the picture and rule paths of the alarm's picture, the operator's
// confirmation, and the row of a device that came back online. The log's rows for alarms are written by
// the platform; this only finds and updates them, waiting for rows that come late.
class AlarmEventDBManager : public QObject, public IAlarmEventListener
{
    Q_OBJECT
public:
    explicit AlarmEventDBManager(QObject* parent = nullptr);
    ~AlarmEventDBManager() override;

    // -1 when either is null; else registers with the hub as an alarm listener.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;
    // A picture record (status 3): held back 5.5 s, then paired with the oldest waiting occurrence.
    int OnIVSEventOccur(const AlarmEvent_t& event);

    // Queues the confirmation for the next batched write and announces it; -1 when the database is not
    // open (nothing queued, nothing announced).
    int ConfirmAlarmEvent(const AlarmEventHandleInfo_t& info);
    // 0 when the alarm's row holds both paths.
    int GetPicAndRulePath(const AlarmEvent_t& event, QString& picPath, QString& rulePath);
    // 0 when written; -1 otherwise, also when the work went to the writer thread.
    int WritePicPathToDB(const AlarmEvent_t& event);
    int InsertDeviceConnectAlarm(const AlarmEvent_t& event);
    int ExecSql(const char* sql);

    bool IsOpen() const { return m_db != nullptr; }
    // How long a picture record is held back; tests shorten it.
    void SetHoldBackMs(int ms) { m_holdBackMs = ms; }
    // Tests only: the picture-path writer.
    AlarmEventDBThread* GetWriterThread() const { return m_thread; }

signals:
    void SignalConfirmedEvent(AlarmEventHandleInfo_t info);
    void SignalEventOccur(AlarmEvent_t event);
    void SignalIVSEventOccur(const AlarmEvent_t& event);
    void SignalPicPathUpdated(AlarmEvent_t event);
    void SignalWriteDeviceConnectAlarmLog(AlarmEvent_t event);

protected slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnDealWithIVSEventOccur(const AlarmEvent_t& event);
    void OnConfirAlarmEventTimer();
    void OnWriteDeviceConnectAlarmLog(AlarmEvent_t event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // The occurrences of one source and type that wait for their picture, oldest first. earliestMs is a
    // lower bound of their alarm times, so a new occurrence only walks the list when one may be stale.
    struct Waiting
    {
        QList<AlarmEvent_t> events;
        qint64 earliestMs = 0;
        bool hasEarliest = false;
    };

    // Files one occurrence as waiting: alarmMs is its alarm time since the epoch (when valid), now the
    // local time of the batch it came with.
    void AddOccurrence(const AlarmEvent_t& event, qint64 alarmMs, const QDateTime& now, qint64 nowMs);

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QHash<AlarmEventKey_t, Waiting> m_occurrences;
    QMap<int, AlarmEvent_t> m_heldBack;
    sqlite3* m_db = nullptr;
    QList<AlarmEventHandleInfo_t> m_confirmQueue;
    QMutex m_mutex;
    AlarmEventDBThread* m_thread = nullptr;
    int m_holdBackMs = 5500;
    QueuedBatch<AlarmEvent_t> m_incoming;
};
