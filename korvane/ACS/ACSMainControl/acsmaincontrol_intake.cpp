// The console's side of the event intake: what the intake takes (the hub's access-control events, the
// controllers gone offline) is listed and reaches the door view; the answers and notifications of the
// logic modules (their own threads) become door states, notifications and the console's own entries.
// Everything that reaches a widget leaves through a signal; the observer reads console state only under
// its lock.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <mutex>

#include <QDateTime>

#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/acseventtexts.h"
#include "View/Common/kindnotification.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kDoorCommandOriginAllDoors = 0;
constexpr int kDoorCommandOriginNone = 2;

// Console codes of its own entries.
constexpr int kCloseDoorFailed = 10001;
constexpr int kOpenDoorFailed = 10003;
constexpr int kManageCloseAll = 10004;
constexpr int kRemoteClose = 10005;

QString NowText()
{
    return QDateTime::currentDateTime().toString(QLatin1String(kEventTimeFormat));
}

template <class T>
const T* As(const MeridLogic::LogicEvent* event)
{
    return static_cast<const T*>(event);
}

} // namespace

ACSEventIntake* ACSMainControl::Intake() const
{
    return m_intake;
}

void ACSMainControl::InitIntakeConnections()
{
    // The application's intake has stored every event since the login; a console made without one (on its
    // own) starts its own here, which takes the hub's events while the console lives.
    if (m_ownIntake)
        m_ownIntake->Start();
    connect(m_intake, &ACSEventIntake::SignalClosing, this, &ACSMainControl::OnIntakeClosing, Qt::DirectConnection);
    connect(m_intake, &ACSEventIntake::SignalEventTaken, this, &ACSMainControl::OnIntakeEventInfo,
            Qt::QueuedConnection);
    // What the events do to the doors reaches the door view as the console's own door reports.
    connect(m_intake, &ACSEventIntake::SignalSetDoorStateResult, this, &ACSMainControl::SignalSetDoorStateResult);
    connect(m_intake, &ACSEventIntake::SignalOpenStatusChanged, this, &ACSMainControl::SignalOpenStatusChanged);
    connect(m_intake, &ACSEventIntake::SignalLinkAlwaysOpenOrClose, this,
            &ACSMainControl::SignalLinkAlwaysOpenOrClose);
}

void ACSMainControl::LeaveLogicModules()
{
    // After RemoveObserver returns no notification of the module's thread is running in the console.
    if (m_bAccessObserver)
        m_services.accessControl->RemoveObserver(this);
    m_bAccessObserver = false;
    if (m_bDeviceObserver)
        m_services.deviceManager->RemoveObserver(this);
    m_bDeviceObserver = false;
}

void ACSMainControl::OnIntakeClosing()
{
    LeaveLogicModules();
    if (m_intake)
        disconnect(m_intake, nullptr, this, nullptr);
    m_intake = nullptr;
}

void ACSMainControl::OnNotification(QString strTitle, QString strContext, int eType)
{
    if (m_services.notify)
        m_services.notify(strTitle, strContext, eType);
    else
        ShowKindNotification(strTitle, strContext, eType);
}

// ---- console state shared with the observer's threads ------------------------------------------------

int ACSMainControl::GetDoorCommandOrigin() const
{
    if (!m_intake)
        return kDoorCommandOriginNone;
    return m_intake->GetDoorCommandOrigin();
}

void ACSMainControl::SetDoorCommandOrigin(int origin)
{
    if (m_intake)
        m_intake->SetDoorCommandOrigin(origin);
}

QString ACSMainControl::GetLastTreeName() const
{
    if (!m_intake)
        return QString();
    return m_intake->GetLastTreeName();
}

void ACSMainControl::SetLastTreeName(const QString& name)
{
    if (m_intake)
        m_intake->SetLastTreeName(name);
}

void ACSMainControl::SetStopMonitorDevices(const std::vector<int64_t>& deviceIds)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_vecStopMonitor = deviceIds;
}

bool ACSMainControl::IsDrawCard() const
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    return m_bDrawCard;
}

void ACSMainControl::SetDrawCard(bool drawing)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_bDrawCard = drawing;
}

bool ACSMainControl::IsFaceData() const
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    return m_bFaceData;
}

void ACSMainControl::SetFaceData(bool drawing)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_bFaceData = drawing;
}

void ACSMainControl::PushFaceQueue(const QString& personId)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_vecFaceQueue.push_back(personId);
}

std::vector<QString> ACSMainControl::TakeFaceQueue()
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    std::vector<QString> queue;
    queue.swap(m_vecFaceQueue);
    return queue;
}

// ---- lookups (the intake's) ---------------------------------------------------------------------------

int ACSMainControl::GetTimeZoneOffset(qint64 atSecsSinceEpoch)
{
    return ACSEventIntake::GetTimeZoneOffset(atSecsSinceEpoch);
}

int ACSMainControl::GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const
{
    if (!m_intake)
        return -1;
    return m_intake->GetEventInfoByType(eventType, text, eventClass, personEvent);
}

bool ACSMainControl::IsAccessController(int64_t deviceId) const
{
    return m_intake && m_intake->IsAccessController(deviceId);
}

int ACSMainControl::GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name,
                                      bool alarmInput) const
{
    if (!m_intake)
        return -1;
    return m_intake->GetNameByUniqueID(iNo, iUniqueID, channelId, name, alarmInput);
}

int64_t ACSMainControl::FindDoorChannel(int64_t deviceId, int doorNo) const
{
    if (!m_intake)
        return 0;
    return m_intake->FindDoorChannel(deviceId, doorNo);
}

DoorType_e ACSMainControl::OpenCode(int64_t deviceId) const
{
    return IsStopMonitor(deviceId) ? DOOR_OPEN_UNMONITORED : DOOR_OPEN_MONITORED;
}

DoorType_e ACSMainControl::ClosedCode(int64_t deviceId) const
{
    return IsStopMonitor(deviceId) ? DOOR_CLOSED_UNMONITORED : DOOR_CLOSED_MONITORED;
}

// ---- answers and notifications of the logic modules (their threads) --------------------------------

void ACSMainControl::LoadDoorEvent(int64_t deviceId, int doorNo, int eventType, const QString& text, int eventClass)
{
    EventListInfo_t info;
    info.iUniqueID = deviceId;
    info.iNo = doorNo;
    int64_t channelId = 0;
    QString name;
    GetNameByUniqueID(doorNo, deviceId, channelId, name, false);
    info.iDoorChannelID = channelId;
    info.strSourceName = eventType == kManageCloseAll ? GetLastTreeName() : name;
    info.strEventTime = NowText();
    info.strEventText = text;
    info.iEventType = eventType;
    info.iClass = eventClass;
    info.bPersonEvent = false;
    emit SignalLoadDoorEventInfo(info);
}

void ACSMainControl::OnDoorAnswer(const MeridLogic::LogicEvent* event)
{
    const auto* door = As<MeridLogic::DoorCommandEvent>(event);
    const int64_t deviceId = door->m_deviceId;
    const int doorNo = door->m_channel;
    const bool ok = event->m_result == 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDoorOpened:
        if (!ok)
            LoadDoorEvent(deviceId, doorNo, kOpenDoorFailed, AcsEventTexts::OpenDoorFailed(), 1);
        break;
    case MeridLogic::EventDoorClosed:
        if (!ok)
            LoadDoorEvent(deviceId, doorNo, kCloseDoorFailed, AcsEventTexts::CloseDoorFailed(), 1);
        else if (GetDoorCommandOrigin() == kDoorCommandOriginAllDoors)
            LoadDoorEvent(deviceId, doorNo, kManageCloseAll, AcsEventTexts::ManageCloseAllDoors(), 2);
        else
            LoadDoorEvent(deviceId, doorNo, kRemoteClose, AcsEventTexts::RemoteClose(), 2);
        break;
    case MeridLogic::EventDoorStateReported: {
        if (!ok)
            break;
        const int state = As<MeridLogic::DoorStateEvent>(event)->m_state;
        DoorType_e code = DOOR_CLOSED_MONITORED;
        if (state == MeridLogic::DoorStateOpen)
            code = OpenCode(deviceId);
        else if (state == MeridLogic::DoorStateClosed || state == MeridLogic::DoorStateAlwaysClosed)
            code = ClosedCode(deviceId);
        emit SignalSetDoorStateResult(doorNo, deviceId, true, code);
        break;
    }
    case MeridLogic::EventDoorOpenStatusReported: {
        if (!ok)
            break;
        const bool open = As<MeridLogic::DoorOpenStatusEvent>(event)->m_open;
        emit SignalSetDoorStateResult(doorNo, deviceId, true, open ? OpenCode(deviceId) : ClosedCode(deviceId));
        if (const int64_t channel = FindDoorChannel(deviceId, doorNo))
            emit SignalOpenStatusChanged(channel, open);
        break;
    }
    default:
        break;
    }
}

int ACSMainControl::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // Device deletion and e-map changes go to the trees.
    if (!event || EmitTreeEvent(event))
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDoorOpened:
    case MeridLogic::EventDoorClosed:
    case MeridLogic::EventDoorStateReported:
    case MeridLogic::EventDoorOpenStatusReported:
        OnDoorAnswer(event);
        break;
    case MeridLogic::EventCardDrawStarted:
        emit sgnNotification(QObject::tr("Prompt"), tr("Start draw card infomation."), 1);
        break;
    case MeridLogic::EventSubControlRenamed:
        emit sgnNotification(QObject::tr("Prompt"),
                             event->m_result == 0 ? tr("Successfully to modify sub control name!")
                                                  : tr("Failed to modify sub control name!"),
                             1);
        break;
    default:
        break;
    }
    return 0;
}

void ACSMainControl::OnDeviceInfoChanged(int64_t deviceId)
{
    if (!IsAccessController(deviceId) || !m_services.accessControl)
        return;
    std::vector<int64_t> channels;
    if (m_services.deviceManager->GetDeviceChannels(deviceId, channels) != 0)
        return;
    for (int64_t id : channels) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor)
            m_services.accessControl->GetDoorStatus(deviceId, channel.m_number);
    }
}

int ACSMainControl::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (!event)
        return 0;
    // The trees follow the online state (and the door view the added controllers); the offline entry is the
    // intake's.
    EmitTreeEvent(event);
    if (event->m_eventId == MeridLogic::EventDeviceInfoChanged)
        OnDeviceInfoChanged(As<MeridLogic::DeviceInfoChangedEvent>(event)->m_deviceId);
    else if (event->m_eventId == MeridLogic::EventCardInfoDrawn)
        return NotifyDrawCardBatch(event);
    return 0;
}
