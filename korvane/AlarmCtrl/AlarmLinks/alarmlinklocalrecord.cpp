/*
 * Turns linked alarms into local recordings by moving tasks through two lists. TakeAlarm puts a
 * task in m_pendingTasks, one timer opens its streams and moves it to m_activeTasks, the first
 * picture of the record stream starts the record, and a second timer stops it when its time is up.
 * A task and its snapshot port are separate entries tied by the record session number, so both
 * must follow when a stream gets a new number. The stream and record components' reports are
 * passed on as queued signals, and the slots behind them change the lists.
 */
#include "AlarmCtrl/AlarmLinks/alarmlinklocalrecord.h"

#include <string>

#include <QStringList>
#include <QTimer>
#include <QWidget>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "AlarmCtrl/localtimeepoch.h"
#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "System/qsystem.h"
#include "View/Common/userright.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "nexa/lumarender.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {
// Both timers use this period, so a waiting task is opened about 20 ms after a place becomes free,
// and a recording overruns its time by about as much.
const int kTimerPeriodMs = 20;
const int kRightLocalRecord = 1;
const int kLogStartRecord = 5;
const int kLogStopRecord = 6;
const int kPtzSpeedForPreset = 4;

// Device types whose channels are recorded only from a real stream, never from the multi-play picture.
bool RecordsRealStreamsOnly(int deviceType)
{
    switch (deviceType) {
    case 2:
    case 3:
    case 4:
    case 5:
    case 13:
    case 14:
    case 18:
        return true;
    default:
        return false;
    }
}
} // namespace

// The timers run from here on, before Init was called; while the task lists are empty each tick
// returns at once.
AlarmLinkLocalRecord::AlarmLinkLocalRecord(QObject* parent)
    : QObject(parent)
    , m_openTimer(new QTimer(this))
    , m_closeTimer(new QTimer(this))
    , m_incoming(this, [this](const std::vector<AlarmEvent_t>& batch) {
        // The alarms of one batch arrived together; reading the clock once for them spares a zone check each.
        const QDateTime now = Now();
        // Tasks made or extended by one batch all count their duration from the same moment.
        for (const AlarmEvent_t& event : batch)
            TakeAlarm(event, now);
    })
{
    connect(m_openTimer, &QTimer::timeout, this, &AlarmLinkLocalRecord::OnDealWithOpenRecordTimer);
    connect(m_closeTimer, &QTimer::timeout, this, &AlarmLinkLocalRecord::OnDealWithCloseRecordTimer);
    m_openTimer->start(kTimerPeriodMs);
    m_closeTimer->start(kTimerPeriodMs);
    // The connections are queued because the signals are emitted on the components' threads: the
    // slots then run in this object's thread, and the task lists need no lock. It also means that
    // a report sent while a loop runs over a list cannot change that list under it.
    connect(this, &AlarmLinkLocalRecord::SignalEventOccur, this, &AlarmLinkLocalRecord::OnDealWithEventOccur,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkLocalRecord::SignalFirstStreamOccur, this, &AlarmLinkLocalRecord::OnDealWithFirstStream,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkLocalRecord::SignalReGetStream, this, &AlarmLinkLocalRecord::OnReGetStream,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkLocalRecord::SignalCloseRecord, this, &AlarmLinkLocalRecord::OnCloseRecord,
            Qt::QueuedConnection);
    connect(this, &AlarmLinkLocalRecord::SignalRecordFailed, this, &AlarmLinkLocalRecord::OnDealWithRecordFailed,
            Qt::QueuedConnection);
}

AlarmLinkLocalRecord::~AlarmLinkLocalRecord()
{
    for (LocalRecordTask_t& task : m_activeTasks)
        StopRecordTask(task);
    m_activeTasks.clear();
    // A pending task holds no stream, port or record yet, so there is nothing to stop.
    m_pendingTasks.clear();
    if (m_hub) {
        m_hub->RemoveListener(this);
        m_hub->RemoveACSListener(this);
    }
    m_hub.reset();
    m_schemes.reset();
    // These pointers stay null when Init failed or was not called, so only registrations that were
    // made are taken back.
    if (m_streamListened)
        m_streamListened->RemoveListener(this, nullptr);
    if (m_recordListened)
        m_recordListened->RemoveListener(this);
    if (m_captureSource)
        disconnect(m_captureSource, nullptr, this, nullptr);
    // StopRecordTask has already removed the ports of the tasks it stopped. When it returned early
    // for want of a component, their ports are still here and their windows are deleted now.
    for (RecordRenderPort_t& port : m_renderPorts)
        CloseRenderPort(port);
    m_renderPorts.clear();
}

// All required parts are checked before the first registration, so a return of -1 leaves this
// object registered nowhere. Picture access is optional: without it recordings still run, and a
// snapshot port stays open until its task ends.
int AlarmLinkLocalRecord::Init(const QSharedPointer<AlarmEventManager>& hub,
                               const QSharedPointer<IAlarmSchemeManager>& schemes)
{
    QTalClientApp& app = TalClientApp();
    if (!hub || !schemes || !app.m_pRealStreamComponent || !app.m_pRecordAccessComponent)
        return -1;
    m_hub = hub;
    m_schemes = schemes;
    hub->AddListener(this);
    hub->AddACSListener(this);
    m_streamListened = app.m_pRealStreamComponent;
    m_streamListened->AddListener(this, nullptr);
    m_recordListened = app.m_pRecordAccessComponent;
    m_recordListened->AddListener(this, this);
    if (app.m_pPicAccessCtrl && app.m_pPicAccessCtrl->GetPicAccessForRecord()) {
        m_captureSource = app.m_pPicAccessCtrl->GetPicAccessForRecord();
        connect(app.m_pPicAccessCtrl->GetPicAccessForRecord(), &PicAccessForRecord::SignalCaptureResult, this,
                &AlarmLinkLocalRecord::OnCaptureResult);
    }
    return 0;
}

// Events from both hub interfaces go into the same batch and reach TakeAlarm through the handler
// set in the constructor.
int AlarmLinkLocalRecord::OnEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(event);
    return 0;
}

// A recording ends by its linked time and not with its alarm, so a disappearance changes nothing
// here.
int AlarmLinkLocalRecord::OnEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

int AlarmLinkLocalRecord::OnACSEventOccur(const AlarmEvent_t& event)
{
    m_incoming.Append(event);
    return 0;
}

int AlarmLinkLocalRecord::OnACSEventDisappear(const AlarmEvent_t&)
{
    return 0;
}

int AlarmLinkLocalRecord::OnGetStreamResult(int, long, void*)
{
    return 0;
}

int AlarmLinkLocalRecord::OnCloseStreamResult(int, long, void*)
{
    return 0;
}

// The run state itself is not looked at. The session is compared with the record sessions of the
// active tasks, so a report for a session none of them uses has no effect.
int AlarmLinkLocalRecord::OnStreamRunState(int, long session, void*)
{
    emit SignalCloseRecord(int(session));
    return 0;
}

int AlarmLinkLocalRecord::OnReGetStreamResult(int, long oldSession, long newSession, void*)
{
    emit SignalReGetStream(int(oldSession), int(newSession));
    return 0;
}

// OpenRecordTask passes this object as the state of its streams, and the comparison leaves out
// streams opened with another one. The snapshot stream passes this test too; OnDealWithFirstStream
// sorts it out by looking for a record session.
int AlarmLinkLocalRecord::OnFirstStreamOccur(int result, long session, void* state)
{
    if (result == 0 && state == this)
        emit SignalFirstStreamOccur(int(session));
    return 0;
}

int AlarmLinkLocalRecord::OnStreamNotify(long, void*)
{
    return 0;
}

int AlarmLinkLocalRecord::OnStreamTimeOut(long, void*)
{
    return 0;
}

int AlarmLinkLocalRecord::OnOpenFailedNotify(int, long)
{
    return 0;
}

int AlarmLinkLocalRecord::OnRecordNotify(int, const Nexa::RecordNotifyInfo_t*)
{
    return 0;
}

// Because the signal is queued, a failure reported while StartAlarmRecord is still running is
// handled after the returned handle was stored in the task, and so can be matched.
int AlarmLinkLocalRecord::OnRecordFailed(int recordHandle, const Nexa::RecordNotifyInfo_t*)
{
    emit SignalRecordFailed(recordHandle);
    return 0;
}

void AlarmLinkLocalRecord::OnDealWithEventOccur(AlarmEvent_t event)
{
    TakeAlarm(event, Now());
}

// For each usable link the alarm either extends the active task with the same channel and stream
// type or queues a new task. One alarm can do both for different channels.
void AlarmLinkLocalRecord::TakeAlarm(const AlarmEvent_t& event, const QDateTime& now)
{
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    if (!m_hub || !m_schemes || !devices)
        return;
    LinkVideoInfo_t info;
    if (m_schemes->GetLinkVideoInfo(event.key, &info) != 0)
        return;
    for (auto it = info.mapLinkVideo.constBegin(); it != info.mapLinkVideo.constEnd(); ++it) {
        const LinkVideoChannel_t& link = it.value();
        // A time of 0 would end the recording at the first tick of the close timer, so such a link
        // is not taken at all.
        if (!link.bRecord || link.Time <= 0)
            continue;
        // An ID such as 12$1$0$3 splits into four fields. The first, 12, is the device number and
        // the last, 3, the channel number; later steps rely on these positions.
        const QStringList fields = link.strLinkDevID.split(QLatin1Char('$'));
        if (fields.size() != 4)
            continue;
        const int deviceType = devices->GetDeviceType(fields[0].toLongLong());
        // Device type 1 is accepted with any stream type. Type 13 is accepted with stream type 1
        // but not with 0, and a type in neither group, such as 6, is skipped whatever its stream.
        if (deviceType != 1 && !(RecordsRealStreamsOnly(deviceType) && link.StreamType != 0))
            continue;
        bool extended = false;
        for (LocalRecordTask_t& task : m_activeTasks) {
            if (task.strChannelID == link.strLinkDevID && task.nStreamType == link.StreamType) {
                // The duration starts anew: with 30 seconds linked, alarms at second 0 and second
                // 20 keep the recording going until second 50. The task keeps the duration and
                // preset it was created with, and the alarm is stored so that StopRecordTask can
                // add it to the record.
                task.dtLastAlarm = now;
                task.listAlarms.append(event);
                extended = true;
                break;
            }
        }
        if (extended)
            continue;
        LocalRecordTask_t task;
        task.listAlarms.append(event);
        task.strChannelID = link.strLinkDevID;
        task.nPreset = link.Preposition;
        task.nStreamType = link.StreamType;
        task.nDuration = link.Time;
        // The time counts from the intake by the local clock and not from the event's dtAlarmTime,
        // so a stamp that differs from this clock neither shortens nor lengthens the recording.
        task.dtLastAlarm = now;
        m_pendingTasks.append(task);
    }
}

void AlarmLinkLocalRecord::OnDealWithOpenRecordTimer()
{
    if (m_pendingTasks.isEmpty() || m_activeTasks.size() >= MaxActiveTasks)
        return;
    // The count is fixed before the loop because OpenRecordTask changes the list sizes. With 62
    // active and 5 pending tasks it is qMin(5, 2) = 2, and three go on waiting. A place left by a
    // dropped task is filled at the next tick.
    const int count = qMin(m_pendingTasks.size(), MaxActiveTasks - m_activeTasks.size());
    // The task leaves the pending list before it is opened, so one that cannot be opened is not
    // tried again.
    for (int i = 0; i < count; ++i)
        OpenRecordTask(m_pendingTasks.takeFirst());
}

// Asks for two streams of the channel, one feeding the record component and one feeding the
// snapshot port. Only the first is essential: without the second the task stays active and records
// with no picture.
int AlarmLinkLocalRecord::OpenRecordTask(LocalRecordTask_t task)
{
    QTalClientApp& app = TalClientApp();
    Nexa::IRealStreamComponent* streams = app.m_pRealStreamComponent;
    Nexa::IRecordAccessComponent* records = app.m_pRecordAccessComponent;
    Nexa::IRenderComponent* render = app.m_pRenderComponent;
    if (!streams || !records || !app.m_pDevConfigManager || !render)
        return -1;
    const QByteArray channel = task.strChannelID.toUtf8();
    // Rights are checked when the task's turn comes, not when the alarm arrives. Both are needed:
    // local recording for the user and live view for this channel.
    if (!CheckUserRight(kRightLocalRecord) || !CheckChannelRight(channel.constData(), kRightLiveView))
        return -1;
    const long recordSession =
        streams->GetStream(channel.constData(), task.nStreamType, records->GetDataSink(), records, this, -1, -1);
    if (recordSession < 0)
        return -1;
    task.nRecordSession = int(recordSession);
    // The task is listed before the snapshot stream is requested. Whatever fails below, the close
    // timer then finds the task and gives its record stream back.
    m_activeTasks.append(task);

    RecordRenderPort_t port;
    port.nRecordSession = task.nRecordSession;
    const long renderSession =
        streams->GetStream(channel.constData(), task.nStreamType, render->GetDataSink(), render, this, -1, -1);
    if (renderSession < 0)
        return -1;
    port.nRenderSession = int(renderSession);
    // The snapshot is taken from a window that is never shown.
    port.pWnd = new QWidget;
    port.pWnd->resize(100, 100);
    // A port that cannot be prepared is not listed, so its stream and window are given back here.
    // The result is still 0, since the recording itself goes on.
    if (render->PreparePort(1, port.pWnd, renderSession, &port.nRenderPort) != 0) {
        CloseRenderPort(port);
        return 0;
    }
    m_renderPorts.append(port);
    return 0;
}

void AlarmLinkLocalRecord::OnDealWithFirstStream(int session)
{
    QTalClientApp& app = TalClientApp();
    if (!app.m_pDeviceManager || !app.m_pDevConfigManager || !app.m_pRecordAccessComponent)
        return;
    for (int i = 0; i < m_activeTasks.size();) {
        LocalRecordTask_t& task = m_activeTasks[i];
        // A reconnected stream shows a first picture again: its record goes on and is not started twice.
        if (task.nRecordSession == session && task.nRecordID == 0 && !StartTaskRecord(task, session)) {
            // StartTaskRecord has already closed the streams when it returns false, so the entry
            // is just removed and not passed to StopRecordTask. The index stays, as the next task
            // has moved into this place.
            m_activeTasks.removeAt(i);
            continue;
        }
        ++i;
    }
}

// A return of true does not prove that a record runs. When the device or channel is not found, the
// task stays active with nRecordID 0: another first picture on its session tries again, and
// otherwise the close timer ends it.
bool AlarmLinkLocalRecord::StartTaskRecord(LocalRecordTask_t& task, int session)
{
    QTalClientApp& app = TalClientApp();
    Nexa::IRecordAccessComponent* records = app.m_pRecordAccessComponent;
    const QStringList fields = task.strChannelID.split(QLatin1Char('$'));
    if (fields.size() <= 3 || task.listAlarms.isEmpty())
        return true;
    const qint64 deviceId = fields[0].toLongLong();
    const int channelNumber = fields[3].toInt();
    MeridLogic::IDevice* device = app.m_pDeviceManager->GetDevice(deviceId);
    if (!device)
        return true;
    MeridLogic::IChannel* channel = device->GetChannel(1, channelNumber);
    if (!channel) {
        device->Release();
        return true;
    }
    // The names are copied into strings before the references are released, since they are used
    // for the folder and the record further down. Each way out after GetDevice has to release what
    // was obtained.
    const std::string deviceName = device->GetName();
    const std::string channelName = channel->GetName();
    channel->Release();
    device->Release();

    // The folder of the channel's local records of the day, shared with the live view's recordings.
    const QString folder = QRealMonitorDlg::LocalRecordFolder(QSystem::GetInstance()->m_SystemConfig.RecordPath,
                                                              deviceName, channelName, Now().date(), deviceId);
    MeridLogic::ChannelAbility_t ability;
    app.m_pDevConfigManager->GetChannelAbility(deviceId, channelNumber, task.nStreamType, &ability);
    // The alarm that created the task gives the record its type, time and text. Later alarms are
    // added by StopRecordTask, whose loop therefore starts at index 1.
    const AlarmEvent_t& first = task.listAlarms.first();
    const QByteArray channelId = task.strChannelID.toUtf8();
    task.nRecordID = records->StartAlarmRecord(
        session, channelId.constData(), task.nStreamType, first.key.AlarmType, first.dtAlarmTime.toSecsSinceEpoch(),
        first.strChannelText.toUtf8().constData(), folder.toUtf8().constData(), deviceName.c_str(),
        channelName.c_str(), this, 1);
    // Two failures end here: 0 means no record was made, while a record that could not be enabled
    // exists and must still be stopped.
    if (task.nRecordID == 0 || records->EnableRecord(task.nRecordID, true) != 0) {
        CloseRenderPortOfSession(task.nRecordSession);
        if (app.m_pRealStreamComponent)
            app.m_pRealStreamComponent->CloseStream(task.nRecordSession);
        if (task.nRecordID != 0)
            records->StopRecord(task.nRecordID);
        return false;
    }

    if (app.m_pPicAccessCtrl) {
        // The port is found by the record session; there is none when the snapshot stream was
        // refused. The result returns with the port number to OnCaptureResult, which closes the
        // port.
        for (RecordRenderPort_t& port : m_renderPorts) {
            if (port.nRecordSession == task.nRecordSession) {
                app.m_pPicAccessCtrl->CapturePicForRecord(port.nRenderPort, task.strChannelID, task.nStreamType, 1,
                                                          QString(), false);
                port.nStreamType = task.nStreamType;
                break;
            }
        }
    }
    // PtzControl goes first, and a negative result from it leaves out the preset call. The
    // recording runs on either way.
    if (task.nPreset > 0 && app.m_pPtzComponent &&
        app.m_pPtzComponent->PtzControl(channelId.constData(), kPtzSpeedForPreset) >= 0)
        app.m_pPtzComponent->GotoPrePoint(channelId.constData(), task.nPreset, "");
    // The entry is written only after the record was enabled, so a failed start leaves none.
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStartRecord, deviceId, channelNumber, std::string());
    return true;
}

void AlarmLinkLocalRecord::OnDealWithCloseRecordTimer()
{
    // The local clock is read under a lock the alarm intake's threads share; with nothing recording, this
    // timer has no need of it.
    if (m_activeTasks.isEmpty())
        return;
    const QDateTime now = Now();
    for (int i = 0; i < m_activeTasks.size();) {
        const LocalRecordTask_t& task = m_activeTasks.at(i);
        // A linked time of 30 seconds gives 30000 ms. After the clock is set back by 10 seconds
        // elapsed may be -10000 and the recording goes on; at -30001 it ends. The cast comes
        // before the multiplication because an int product would overflow above 2147483 seconds.
        const qint64 elapsed = task.dtLastAlarm.msecsTo(now);
        const qint64 duration = qint64(task.nDuration) * 1000;
        // A clock set back by more than the duration ends the recording too.
        if (elapsed >= duration || elapsed < -duration) {
            // The entry is copied out first, since the reference task is not valid once it has
            // left the list.
            LocalRecordTask_t ended = m_activeTasks.takeAt(i);
            StopRecordTask(ended);
            continue;
        }
        ++i;
    }
}

// The caller removes the task from m_activeTasks; this method only ends what the task holds. The
// stream is closed last, after StopRecord was called for the record it feeds.
int AlarmLinkLocalRecord::StopRecordTask(LocalRecordTask_t& task)
{
    QTalClientApp& app = TalClientApp();
    Nexa::IRecordAccessComponent* records = app.m_pRecordAccessComponent;
    Nexa::IRealStreamComponent* streams = app.m_pRealStreamComponent;
    if (!records || !streams)
        return -1;
    CloseRenderPortOfSession(task.nRecordSession);
    // A task that never started a record wrote no start entry in the log, so it gets no stop entry
    // either.
    if (task.nRecordID != 0) {
        LocalTimeEpoch alarmTimes;
        // Repeat alarms are added while the record is still open. Their times are divided by 1000
        // because the record takes seconds, as it did for the first alarm.
        for (int i = 1; i < task.listAlarms.size(); ++i) {
            const AlarmEvent_t& alarm = task.listAlarms.at(i);
            records->SetRecordInfo(task.nRecordID, alarm.key.AlarmType, alarm.strChannelText.toUtf8().constData(),
                                   alarmTimes.MSecs(alarm.dtAlarmTime) / 1000);
        }
        records->StopRecord(task.nRecordID);
        const QStringList fields = task.strChannelID.split(QLatin1Char('$'));
        if (app.m_pDeviceManager && fields.size() > 3)
            ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStopRecord, fields[0].toLongLong(), fields[3].toInt(),
                                                          std::string());
    }
    if (task.nRecordSession >= 0)
        streams->CloseStream(task.nRecordSession);
    return 0;
}

// At most one port is listed for a record session. Finding none is normal, as the port is gone
// once the picture was taken.
void AlarmLinkLocalRecord::CloseRenderPortOfSession(int recordSession)
{
    for (int i = 0; i < m_renderPorts.size(); ++i) {
        if (m_renderPorts.at(i).nRecordSession == recordSession) {
            RecordRenderPort_t port = m_renderPorts.takeAt(i);
            CloseRenderPort(port);
            return;
        }
    }
}

// Also works on a partly filled port: -1 marks a port or stream that was not obtained, and
// deleting a null window does nothing. The window goes last, after the port that draws into it was
// closed.
void AlarmLinkLocalRecord::CloseRenderPort(RecordRenderPort_t& port)
{
    QTalClientApp& app = TalClientApp();
    if (app.m_pRenderComponent && port.nRenderPort >= 0)
        app.m_pRenderComponent->ClosePort(port.nRenderPort);
    if (app.m_pRealStreamComponent && port.nRenderSession >= 0)
        app.m_pRealStreamComponent->CloseStream(port.nRenderSession);
    delete port.pWnd;
    port.pWnd = nullptr;
}

// The old number can be a task's record session or a port's snapshot session, so both lists are
// searched.
void AlarmLinkLocalRecord::OnReGetStream(int oldSession, int newSession)
{
    for (LocalRecordTask_t& task : m_activeTasks) {
        if (task.nRecordSession == oldSession) {
            task.nRecordSession = newSession;
            break;
        }
    }
    for (RecordRenderPort_t& port : m_renderPorts) {
        if (port.nRenderSession == oldSession) {
            port.nRenderSession = newSession;
            break;
        }
    }
    // Keeps the tie between port and task. If record session 5 becomes 9 and the port still held
    // 5, CloseRenderPortOfSession(9) would not find it when the task ends.
    for (RecordRenderPort_t& port : m_renderPorts) {
        if (port.nRecordSession == oldSession) {
            port.nRecordSession = newSession;
            break;
        }
    }
}

void AlarmLinkLocalRecord::OnCloseRecord(int session)
{
    CloseRecordBySession(session);
}

// The stream is given back through StopRecordTask even when a report about that same stream led
// here.
void AlarmLinkLocalRecord::CloseRecordBySession(int session)
{
    for (int i = 0; i < m_activeTasks.size();) {
        if (m_activeTasks.at(i).nRecordSession == session) {
            LocalRecordTask_t ended = m_activeTasks.takeAt(i);
            StopRecordTask(ended);
            continue;
        }
        ++i;
    }
}

void AlarmLinkLocalRecord::OnDealWithRecordFailed(int recordId)
{
    CloseRecordByRecordId(recordId);
}

void AlarmLinkLocalRecord::CloseRecordByRecordId(int recordId)
{
    // 0 marks the tasks that have no record yet.
    if (recordId == 0)
        return;
    for (int i = 0; i < m_activeTasks.size();) {
        if (m_activeTasks.at(i).nRecordID == recordId) {
            LocalRecordTask_t ended = m_activeTasks.takeAt(i);
            StopRecordTask(ended);
            continue;
        }
        ++i;
    }
}

// Success or failure makes no difference: one attempt is made, and the port is closed after it. A
// result that arrives after the task has ended finds no entry and is ignored.
void AlarmLinkLocalRecord::OnCaptureResult(int renderPort, bool, QString)
{
    for (int i = 0; i < m_renderPorts.size(); ++i) {
        if (m_renderPorts.at(i).nRenderPort == renderPort) {
            RecordRenderPort_t port = m_renderPorts.takeAt(i);
            CloseRenderPort(port);
            return;
        }
    }
}
