#pragma once

#include <functional>

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/ialarmeventlistener.h"
#include "AlarmCtrl/queuedbatch.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"

class QTimer;
class QWidget;
class AlarmEventManager;
class IAlarmSchemeManager;

// One alarm recording of a channel.
struct LocalRecordTask_t
{
    // The alarm that created the task, then every alarm that extended it.
    QList<AlarmEvent_t> listAlarms;
    QString strChannelID;
    int nRecordSession = -1;
    // 0 while no record was started.
    int nRecordID = 0;
    // Only values above 0 are called.
    int nPreset = -1;
    int nStreamType = -1;
    QDateTime dtLastAlarm;
    int nDuration = 0;
};

// The snapshot side of an active task: a hidden window that shows the channel until one picture was taken.
struct RecordRenderPort_t
{
    int nRenderSession = -1;
    int nRecordSession = -1;   // the task's record session
    int nRenderPort = -1;
    QWidget* pWnd = nullptr;   // owned by this entry
    int nStreamType = -1;
};

// Records the channels an alarm's scheme links with the record option on the workstation, each until its
// linked time has passed since the last alarm that asked for it; a repeat alarm extends the running recording.
// A recording starts with one picture of the channel, the linked preset and a "Start Record" log entry, and
// ends with "Stop Record". At most MaxActiveTasks recordings run; the others wait, oldest first.
class AlarmLinkLocalRecord : public QObject,
                             public IAlarmEventListener,
                             public IACSAlarmEventListener,
                             public Nexa::IRealStreamListener,
                             public Nexa::IRecordAccessListen
{
    Q_OBJECT
public:
    static const int MaxActiveTasks = 64;

    explicit AlarmLinkLocalRecord(QObject* parent = nullptr);
    ~AlarmLinkLocalRecord() override;

    // -1 when a pointer is null or the real-stream or record-access component is missing.
    int Init(const QSharedPointer<AlarmEventManager>& hub, const QSharedPointer<IAlarmSchemeManager>& schemes);

    int OnEventOccur(const AlarmEvent_t& event) override;
    int OnEventDisappear(const AlarmEvent_t& event) override;
    int OnACSEventOccur(const AlarmEvent_t& event) override;
    int OnACSEventDisappear(const AlarmEvent_t& event) override;

    // The stream and record components' reports, on their threads: they only emit.
    int OnGetStreamResult(int result, long session, void* state) override;
    int OnCloseStreamResult(int result, long session, void* state) override;
    int OnStreamRunState(int runState, long session, void* state) override;
    int OnReGetStreamResult(int result, long oldSession, long newSession, void* state) override;
    int OnFirstStreamOccur(int result, long session, void* state) override;
    int OnStreamNotify(long session, void* state) override;
    int OnStreamTimeOut(long session, void* state) override;
    int OnOpenFailedNotify(int code, long session) override;
    int OnRecordNotify(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;
    int OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t* info) override;

    // Opens the task's record stream and snapshot port; the task becomes active once its record stream was
    // granted. 0; -1 when it was dropped or got no snapshot stream.
    int OpenRecordTask(LocalRecordTask_t task);
    // Ends the task's snapshot port, record and stream. 0; -1 without the record-access or stream component.
    int StopRecordTask(LocalRecordTask_t& task);
    void CloseRenderPort(RecordRenderPort_t& port);
    void CloseRecordBySession(int session);
    void CloseRecordByRecordId(int recordId);

    const QList<LocalRecordTask_t>& GetActiveTasks() const { return m_activeTasks; }
    const QList<LocalRecordTask_t>& GetPendingTasks() const { return m_pendingTasks; }
    const QList<RecordRenderPort_t>& GetRenderPorts() const { return m_renderPorts; }
    // Tests: the clock alarm times and durations are measured by.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

signals:
    void SignalEventOccur(AlarmEvent_t event);
    void SignalFirstStreamOccur(int session);
    void SignalReGetStream(int oldSession, int newSession);
    void SignalCloseRecord(int session);
    void SignalRecordFailed(int recordId);

public slots:
    void OnDealWithEventOccur(AlarmEvent_t event);
    void OnDealWithOpenRecordTimer();
    void OnDealWithCloseRecordTimer();
    void OnDealWithFirstStream(int session);
    void OnReGetStream(int oldSession, int newSession);
    void OnCloseRecord(int session);
    void OnDealWithRecordFailed(int recordId);
    void OnCaptureResult(int renderPort, bool success, QString filePath);

private:
    QDateTime Now() const { return m_now ? m_now() : QDateTime::currentDateTime(); }
    // Extends or queues the recordings the alarm's scheme links; now is the time the alarm counts from.
    void TakeAlarm(const AlarmEvent_t& event, const QDateTime& now);
    // Starts the record of an active task whose record stream shows its first picture; false when the task
    // ended instead (its streams closed).
    bool StartTaskRecord(LocalRecordTask_t& task, int session);
    void CloseRenderPortOfSession(int recordSession);

    QSharedPointer<AlarmEventManager> m_hub;
    QSharedPointer<IAlarmSchemeManager> m_schemes;
    QList<LocalRecordTask_t> m_activeTasks;
    QList<LocalRecordTask_t> m_pendingTasks;
    QList<RecordRenderPort_t> m_renderPorts;
    QTimer* m_openTimer = nullptr;
    QTimer* m_closeTimer = nullptr;
    // The components this object is registered with, so that it leaves the same ones.
    Nexa::IRealStreamComponent* m_streamListened = nullptr;
    Nexa::IRecordAccessComponent* m_recordListened = nullptr;
    QObject* m_captureSource = nullptr;
    std::function<QDateTime()> m_now;
    QueuedBatch<AlarmEvent_t> m_incoming;
};
