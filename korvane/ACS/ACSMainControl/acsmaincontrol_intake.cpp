// The console's event intake: access-control events of the alarm hub (GUI thread) and the answers and
// notifications of the logic modules (their own threads) become door states, notifications and entries
// of the event list. Everything that reaches a widget leaves through a signal; the observer reads console
// state only under the console-state lock.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include <QDateTime>
#include <QRegularExpression>

#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "ACS/ACSMainControl/acseventtexts.h"
#include "ACS/ACSMainControl/acseventtime.h"
#include "ACS/ACSMainControl/acsreaderdirection.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "View/Common/kindnotification.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "os/ostimezone.h"
#include "wkl/dprintlog.h"

namespace {

constexpr int kAccessControllerType = 12;
constexpr int kDisappeared = 2;
constexpr int kExternalAlarm = kAcsExternalAlarmEvent;
constexpr int kTamper = 22;
constexpr int kCutLine = 144;
constexpr int kDoorOpen = 105;
constexpr int kDoorClose = 106;
constexpr int kDuress = 104;
constexpr int kRepeatEnter = 103;
constexpr int kOverCount = 168;
constexpr int kBlacklistCard = 4;
constexpr int kDoorCommandOriginAllDoors = 0;

// Console codes of its own entries.
constexpr int kDeviceOffline = 10000;
constexpr int kCloseDoorFailed = 10001;
constexpr int kOpenDoorFailed = 10003;
constexpr int kManageCloseAll = 10004;
constexpr int kRemoteClose = 10005;

// Codes whose record names card, reader and person.
bool IsPersonCode(int code)
{
    return (code >= 107 && code <= 143) || (code >= 147 && code <= 167);
}

// Codes whose reader tells the direction of passage.
bool HasDirection(int code)
{
    return code == 108 || code == 109 || code == 110 || code == 114 || code == 117 || code == 120 ||
           (code >= 147 && code <= 162) || code == 166 || code == 167;
}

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

void ACSMainControl::InitIntakeConnections()
{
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
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    return m_iDoorCommandOrigin;
}

void ACSMainControl::SetDoorCommandOrigin(int origin)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_iDoorCommandOrigin = origin;
}

QString ACSMainControl::GetLastTreeName() const
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    return m_strSelectedNodeText;
}

void ACSMainControl::SetLastTreeName(const QString& name)
{
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    m_strSelectedNodeText = name;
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

// ---- lookups -------------------------------------------------------------------------------------------

int ACSMainControl::GetTimeZoneOffset(qint64 atSecsSinceEpoch)
{
    return Os::LocalUtcOffsetAt(atSecsSinceEpoch);
}

int ACSMainControl::GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const
{
    const AcsEventTexts::EventInfo info = AcsEventTexts::Lookup(eventType, GetDoorCommandOrigin());
    eventClass = info.eventClass;
    if (!info.text.isEmpty()) {
        text = info.text;
        personEvent = personEvent && info.personEvent;
    }
    return 0;
}

bool ACSMainControl::IsAccessController(int64_t deviceId) const
{
    return m_services.deviceManager && m_services.deviceManager->GetDeviceType(deviceId) == kAccessControllerType;
}

int ACSMainControl::GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name, bool alarmInput)
{
    const int kind = alarmInput ? MeridLogic::ChannelAlarmInput : MeridLogic::ChannelDoor;
    MeridLogic::LogicDeviceInfo device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(iUniqueID, device) != 0) {
        WKL_INFO("ACSMainControl::GetNameByUniqueID ERROE iUniqueID = %lld iNo = %d", static_cast<long long>(iUniqueID),
                 iNo);
        return 0;
    }
    const QString deviceName = QString::fromStdString(device.m_name);
    name = deviceName;
    if (iNo == -1) {
        channelId = 0;
    } else {
        for (int64_t id : device.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (m_services.deviceManager->GetChannel(id, channel) == 0 && channel.m_number == iNo &&
                channel.m_kind == kind) {
                channelId = channel.m_id;
                name = deviceName + QLatin1Char('/') + QString::fromStdString(channel.m_name);
                break;
            }
        }
    }
    WKL_INFO("ACSMainControl::GetNameByUniqueID SUCCESS iUniqueID = %lld iNo = %d strName = %s",
             static_cast<long long>(iUniqueID), iNo, device.m_name.c_str());
    return 0;
}

int64_t ACSMainControl::FindDoorChannel(int64_t deviceId, int doorNo) const
{
    MeridLogic::ChannelRecord channel;
    return AccessControlUI::FindDoorChannel(m_services.deviceManager, deviceId, doorNo, channel) ? channel.m_id : 0;
}

DoorType_e ACSMainControl::OpenCode(int64_t deviceId) const
{
    return IsStopMonitor(deviceId) ? DOOR_OPEN_UNMONITORED : DOOR_OPEN_MONITORED;
}

DoorType_e ACSMainControl::ClosedCode(int64_t deviceId) const
{
    return IsStopMonitor(deviceId) ? DOOR_CLOSED_UNMONITORED : DOOR_CLOSED_MONITORED;
}

int ACSMainControl::ReaderDirection(int64_t deviceId, int doorNo, int64_t doorChannelId, int directionCode) const
{
    MeridLogic::LogicDeviceInfo info;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return 2;
    // A door without a stored reader record counts its first reader as the entry.
    MeridModel::_AcsReaderInfo reader;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(doorChannelId), reader);
    const bool readerFlag = reader.bDirection;
    int doorCount = 0;
    int inputCount = 0;
    if (MeridLogic::IDevice* device = m_services.deviceManager->GetDevice(deviceId)) {
        doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
        inputCount = device->GetChannelCount(MeridLogic::ChannelAlarmInput);
        device->Release();
    }
    bool twoWay = false;
    if (const MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand) {
        twoWay = expand->DeviceIsInExpandList(deviceId) ? expand->SubControlIsBidirection(deviceId, doorNo)
                                                        : expand->IsBidirectionDevice(deviceId);
    }
    return AcsReaderDirection(doorCount, inputCount, twoWay, readerFlag, directionCode);
}

// ---- access-control events of the alarm hub ---------------------------------------------------------

int ACSMainControl::OnACSEventDisappear(const AlarmEvent_t& event)
{
    OnACSEventOccur(event);
    return 0;
}

void ACSMainControl::FillPerson(const QString& eventCardNo, const QByteArray& userId, int direction,
                                EventListInfo_t& info) const
{
    if (eventCardNo.isEmpty() && userId.isEmpty())
        return;
    QString cardNo = eventCardNo;
    info.strCardNo = cardNo;
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    qint64 personCode = 0;
    QString personName;
    QString personId;
    QString cardTypeText;
    if (persons) {
        if (!cardNo.isEmpty())
            persons->GetPersonByID(cardNo, personCode, personName);
        if (personCode == 0 && !userId.isEmpty())
            personCode = persons->GetPersonCode(QString::fromUtf8(userId));
        MeridModel::ACSPersonInfo_t person;
        if (personCode != 0 && persons->GetPersonByID(personCode, person)) {
            if (!person.cardNo.isEmpty() && person.cardNo != cardNo) {
                cardNo = person.cardNo;
                info.strCardNo = cardNo;
            }
            personId = person.personId;
            personName = person.name;
            cardTypeText = AcsEventTexts::CardTypeText(person.cardType);
            if (person.cardType == kBlacklistCard)
                info.iClass = 0;
        }
    }
    const QString shown = persons ? persons->GetShowCardNumber(cardNo) : cardNo;
    if (personName.isEmpty()) {
        static const QRegularExpression plain(QStringLiteral("^[a-zA-Z0-9]*$"));
        if (plain.match(cardNo).hasMatch() && cardNo != QLatin1String("00000000") && cardNo.size() > 7) {
            QString text = shown + QLatin1Char(' ');
            if (!cardTypeText.isEmpty())
                text += cardTypeText + QLatin1Char(' ');
            info.strEventText = text + info.strEventText;
        } else {
            info.strCardNo.clear();
        }
        return;
    }
    info.strSourceName += QLatin1Char(' ') + AcsEventTexts::DirectionText(direction);
    const QString inner = (personId.isEmpty() || cardTypeText.isEmpty()) ? shown
                                                                          : personId + QLatin1Char(' ') + cardTypeText;
    info.strEventText = personName + tr("(") + inner + tr(") ") + info.strEventText;
}

int ACSMainControl::OnACSEventOccur(const AlarmEvent_t& event)
{
    const QByteArray source = event.strChannelText.toLatin1();
    long long deviceId = 0;
    int doorNo = 0;
    if (std::sscanf(source.constData(), "%lld$%*d$%*d$%d", &deviceId, &doorNo) < 1 || !IsAccessController(deviceId))
        return 0;
    const int code = event.key.AlarmType == 123 ? 121 : event.key.AlarmType;
    const int status = event.nStatus;
    const AcsAccessRecord record(event.baExtraData);
    WKL_INFO("ACSMainControl::OnAlarmAccessNotify  szCameraId = %s", source.constData());

    const bool alarmEnds = status == kDisappeared && (code == kTamper || code == kCutLine);
    if ((record.IsEmpty() || status == kDisappeared) && !alarmEnds)
        return 0;

    EventListInfo_t info;
    info.iUniqueID = deviceId;
    info.iNo = doorNo;
    info.iEventType = code;
    info.strEventTime = AcsEventTimeText(code, event.nRawTime, &ACSMainControl::GetTimeZoneOffset);
    info.strRecvTime = event.dtAlarmTime.toString(QLatin1String(kEventTimeFormat));

    int64_t channelId = 0;
    QString name;
    GetNameByUniqueID(doorNo, deviceId, channelId, name, code == kExternalAlarm || code == kCutLine);

    if (code == kDoorOpen || code == kDoorClose) {
        const bool open = code == kDoorOpen;
        emit SignalSetDoorStateResult(doorNo, deviceId, true, open ? OpenCode(deviceId) : ClosedCode(deviceId));
        if (const int64_t door = FindDoorChannel(deviceId, doorNo))
            emit SignalOpenStatusChanged(door, open);
    } else if (code == kExternalAlarm) {
        QList<LinkDoor_t> doors;
        if (AlarmSchemeManager::GetInstance()->GetLinkDoorList(event.key, doors) == 0) {
            for (const LinkDoor_t& door : doors) {
                MeridLogic::ChannelRecord channel;
                if (CheckDoorChannel(door.strDoorID.toLongLong(), channel, false) == 0 &&
                    channel.m_kind == MeridLogic::ChannelDoor)
                    emit SignalLinkAlwaysOpenOrClose(channel.m_deviceId, channel.m_number, door.bAlwaysOpen ? 1 : 2);
            }
        }
    }

    QString text;
    bool personEvent = true;
    int eventClass = 1;
    GetEventInfoByType(code, text, eventClass, personEvent);
    if (eventClass == 0)
        emit SignalSetDoorStateResult(doorNo, deviceId, true, DOOR_ALARM);
    if (alarmEnds) {
        emit SignalSetDoorStateResult(doorNo, deviceId, true, ClosedCode(deviceId));
        return 0;
    }

    info.iDoorChannelID = channelId;
    info.strSourceName = text == AcsEventTexts::ManageOpenAllDoors() ? GetLastTreeName() : name;
    info.strEventText = text;
    info.bPersonEvent = personEvent;
    info.iClass = eventClass;
    info.szPicPath = event.strPicPath.toUtf8();
    info.bHasPicture = !info.szPicPath.isEmpty();
    info.szSourceID = source;
    {
        QSharedPointer<AlarmSchemeManager> schemes = AlarmSchemeManager::GetInstance();
        LinkVideoInfo_t linked;
        bool records = false;
        if (schemes->GetLinkVideoInfo(event.key, &linked) == 0) {
            for (const LinkVideoChannel_t& window : linked.mapLinkVideo)
                records = records || window.bRecord;
        }
        info.bHasRecord = records && schemes->IsAlarmArmed(event.key);
    }

    QString cardNo;
    QByteArray userId;
    int direction = 0;
    if (code == kRepeatEnter) {
        cardNo = QString::fromUtf8(record.UserID());
    } else if (code == kDuress) {
        cardNo = record.DuressCardNo();
    } else if (code == kOverCount) {
        cardNo = record.OverCountCardNo();
    } else if (IsPersonCode(code)) {
        cardNo = record.CardNo();
        userId = record.UserID();
        info.iOpenMethod = record.OpenMethod();
        if (HasDirection(code))
            direction = ReaderDirection(deviceId, doorNo, channelId, record.ReaderText().toInt());
    }
    info.iDirection = direction;
    FillPerson(cardNo, userId, direction, info);

    if (!info.strEventText.isEmpty())
        emit SignalLoadDoorEventInfo(info);
    return 0;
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

void ACSMainControl::OnDeviceOnlineChanged(const MeridLogic::LogicEvent* event)
{
    const auto* changed = As<MeridLogic::DeviceOnlineStateChangedEvent>(event);
    const int64_t deviceId = changed->m_deviceId;
    if (changed->m_online) {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        m_offlineReported.erase(deviceId);
        return;
    }
    if (!IsAccessController(deviceId))
        return;
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        if (!m_offlineReported.insert(deviceId).second)
            return;
    }
    EventListInfo_t info;
    info.iUniqueID = deviceId;
    info.iEventType = kDeviceOffline;
    info.strEventTime = NowText();
    int64_t channelId = 0;
    GetNameByUniqueID(-1, deviceId, channelId, info.strSourceName, false);
    info.strEventText = AcsEventTexts::DeviceOffline();
    info.bPersonEvent = false;
    info.iClass = 1;
    WKL_INFO("NotifyEvent Access Control Offline  strName = %s", info.strSourceName.toUtf8().constData());
    emit SignalLoadDoorEventInfo(info);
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
    // The trees follow the online state (and the door view the added controllers); the offline entry is ours.
    EmitTreeEvent(event);
    if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged)
        OnDeviceOnlineChanged(event);
    else if (event->m_eventId == MeridLogic::EventDeviceInfoChanged)
        OnDeviceInfoChanged(As<MeridLogic::DeviceInfoChangedEvent>(event)->m_deviceId);
    else if (event->m_eventId == MeridLogic::EventCardInfoDrawn)
        return NotifyDrawCardBatch(event);
    return 0;
}
