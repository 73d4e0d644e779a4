/*
 * Turns controller events from the alarm hub and offline notices from the device manager into
 * entries for the console's event list. Both paths fill an EventListInfo_t and end in Take, which
 * drops entries of controllers whose monitoring is stopped, stores the rest and then announces
 * them by signal. Door state signals leave earlier, while a hub event is still being read. The
 * mutex guards the door command origin, the selected tree name and the set of controllers already
 * reported offline. Start registers with both sources, and Stop must run before either of them
 * goes away.
 */
#include "ACS/ACSMainControl/acseventintake.h"

#include <cstdio>
#include <mutex>

#include <QCoreApplication>
#include <QDateTime>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "ACS/ACSMainControl/acseventtexts.h"
#include "ACS/ACSMainControl/acseventtime.h"
#include "ACS/ACSMainControl/acsreaderdirection.h"
#include "ACS/ACSMainControl/acsrecordcard.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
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
constexpr int kRemoteOpen = 107;
constexpr int kBlacklistCard = 4;
constexpr int kDeviceOffline = 10000;
constexpr int kFirstConsoleDoorsEvent = 20000;

using Lock = std::lock_guard<wkl::DMutex>;

// Codes whose record names card, reader and person.
bool IsPersonCode(int code)
{
    // Leaves out 103, 104 and 168, whose card OnACSEventOccur reads from other fields of the
    // record.
    return (code >= 107 && code <= 143) || (code >= 147 && code <= 167);
}

// Codes whose reader tells the direction of passage.
bool HasDirection(int code)
{
    // Each code here is also one of IsPersonCode's, which it has to be: the direction is asked for
    // only inside that branch.
    return code == 108 || code == 109 || code == 110 || code == 114 || code == 117 || code == 120 ||
           (code >= 147 && code <= 162) || code == 166 || code == 167;
}

// The console's words, which the entries have always been translated under.
QString ConsoleText(const char* text)
{
    return QCoreApplication::translate("ACSMainControl", text);
}

} // namespace

ACSEventIntake::ACSEventIntake(const ACSServices& services, QObject* parent) : QObject(parent), m_services(services)
{
    // The signals carry these types, and a queued connection to another thread can only deliver
    // types registered by name.
    qRegisterMetaType<EventListInfo_t>("EventListInfo_t");
    qRegisterMetaType<DoorType_e>("DoorType_e");
    qRegisterMetaType<int64_t>("int64_t");
}

ACSEventIntake::~ACSEventIntake()
{
    // Sent while the object is still whole and registered, so a receiver can finish with it. Stop
    // follows because both sources hold a pointer to this object.
    emit SignalClosing();
    Stop();
}

// Each registration is remembered only when it returned 0, so calling Start again retries one that
// failed and does not repeat one that succeeded.
void ACSEventIntake::Start()
{
    if (m_services.alarmHub && !m_bAlarmListener)
        m_bAlarmListener = m_services.alarmHub->AddACSListener(this) == 0;
    if (m_services.deviceManager && !m_bDeviceObserver)
        m_bDeviceObserver = m_services.deviceManager->AddObserver(this) == 0;
}

void ACSEventIntake::Stop()
{
    // After RemoveObserver returns no notification of the device manager's thread is running here.
    if (m_bDeviceObserver)
        m_services.deviceManager->RemoveObserver(this);
    m_bDeviceObserver = false;
    if (m_bAlarmListener)
        m_services.alarmHub->RemoveACSListener(this);
    m_bAlarmListener = false;
}

// ---- state the console's door commands leave ------------------------------------------------------------

int ACSEventIntake::GetDoorCommandOrigin() const
{
    Lock lock(m_mutex);
    return m_iDoorCommandOrigin;
}

void ACSEventIntake::SetDoorCommandOrigin(int origin)
{
    Lock lock(m_mutex);
    m_iDoorCommandOrigin = origin;
}

QString ACSEventIntake::GetLastTreeName() const
{
    // Hands out a copy made under the lock. OnACSEventOccur uses it as the source name when one
    // command opened all doors below a tree node.
    Lock lock(m_mutex);
    return m_strSelectedNodeText;
}

void ACSEventIntake::SetLastTreeName(const QString& name)
{
    Lock lock(m_mutex);
    m_strSelectedNodeText = name;
}

// ---- lookups -----------------------------------------------------------------------------------------------

int ACSEventIntake::GetTimeZoneOffset(qint64 atSecsSinceEpoch)
{
    // Passed as a callback to AcsEventTimeText. It takes the moment in question because the local
    // offset can change over the year with daylight saving.
    return Os::LocalUtcOffsetAt(atSecsSinceEpoch);
}

// The text and personEvent go in as well as out. A code without a text leaves both as the caller
// set them, and a known one can only turn personEvent off, never on. The class is written in
// either case. The wording may depend on where the last door command came from, hence the origin
// passed to the lookup.
int ACSEventIntake::GetEventInfoByType(int eventType, QString& text, int& eventClass, bool& personEvent) const
{
    const AcsEventTexts::EventInfo info = AcsEventTexts::Lookup(eventType, GetDoorCommandOrigin());
    eventClass = info.eventClass;
    if (!info.text.isEmpty()) {
        text = info.text;
        personEvent = personEvent && info.personEvent;
    }
    return 0;
}

bool ACSEventIntake::IsAccessController(int64_t deviceId) const
{
    // Without a device manager nothing counts as a controller, so events are ignored rather than
    // listed without a name.
    return m_services.deviceManager && m_services.deviceManager->GetDeviceType(deviceId) == kAccessControllerType;
}

bool ACSEventIntake::IsMonitorStopped(int64_t deviceId) const
{
    // Without the access-control service each controller counts as monitored.
    return m_services.accessControl && m_services.accessControl->IsMonitorStopped(deviceId);
}

// Builds the "device/channel" name: channel 3 called Lobby on a device called Gate gives
// "Gate/Lobby". Number -1 asks for the device alone. If no channel matches, the name is the
// device's and channelId keeps the caller's value; if the device is unknown, both stay as they
// were. The result is 0 in all these cases, so callers preset channelId and judge by the outputs.
int ACSEventIntake::GetNameByUniqueID(int iNo, int64_t iUniqueID, int64_t& channelId, QString& name,
                                      bool alarmInput) const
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
            // The kind must match too, since a door and an alarm input of one device may bear the
            // same number.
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

int64_t ACSEventIntake::FindDoorChannel(int64_t deviceId, int doorNo) const
{
    MeridLogic::ChannelRecord channel;
    // 0 stands for no such door, which callers test before using the id.
    return AccessControlUI::FindDoorChannel(m_services.deviceManager, deviceId, doorNo, channel) ? channel.m_id : 0;
}

DoorType_e ACSEventIntake::OpenCode(int64_t deviceId) const
{
    return IsMonitorStopped(deviceId) ? DOOR_OPEN_UNMONITORED : DOOR_OPEN_MONITORED;
}

DoorType_e ACSEventIntake::ClosedCode(int64_t deviceId) const
{
    return IsMonitorStopped(deviceId) ? DOOR_CLOSED_UNMONITORED : DOOR_CLOSED_MONITORED;
}

// On true, channel tells the caller which controller and door number to address.
bool ACSEventIntake::IsLinkableDoor(int64_t channelId, MeridLogic::ChannelRecord& channel) const
{
    if (!m_services.deviceManager || m_services.deviceManager->GetChannel(channelId, channel) != 0 ||
        channel.m_kind != MeridLogic::ChannelDoor)
        return false;
    // A controller with sub-controllers lists the doors it has; a door it does not list is none.
    const MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand;
    return expand == nullptr || !expand->DeviceIsInExpandList(channel.m_deviceId) ||
           expand->IsExitsDoor(channel.m_deviceId, channel.m_number);
}

// Collects what AcsReaderDirection needs to turn the reader's code into 1 for in or 2 for out: the
// door and input counts, whether the door is two-way, and the door's own reader setting.
int ACSEventIntake::ReaderDirection(int64_t deviceId, int doorNo, int64_t doorChannelId, int directionCode) const
{
    MeridLogic::LogicDeviceInfo info;
    // A device that cannot be read gives 2, the code for out.
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return 2;
    // A door without a stored reader record counts its first reader as the entry.
    MeridModel::_AcsReaderInfo reader;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(doorChannelId), reader);
    const bool readerFlag = reader.bDirection;
    int doorCount = 0;
    int inputCount = 0;
    // If the device object is missing, both counts stay 0. The object is released as soon as they
    // are read.
    if (MeridLogic::IDevice* device = m_services.deviceManager->GetDevice(deviceId)) {
        doorCount = device->GetChannelCount(MeridLogic::ChannelDoor);
        inputCount = device->GetChannelCount(MeridLogic::ChannelAlarmInput);
        device->Release();
    }
    bool twoWay = false;
    if (const MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand) {
        // With sub-controllers the two-way setting belongs to the single door; otherwise it holds
        // for the whole controller.
        twoWay = expand->DeviceIsInExpandList(deviceId) ? expand->SubControlIsBidirection(deviceId, doorNo)
                                                        : expand->IsBidirectionDevice(deviceId);
    }
    return AcsReaderDirection(doorCount, inputCount, twoWay, readerFlag, directionCode);
}

// ---- access-control events of the alarm hub ----------------------------------------------------------------

int ACSEventIntake::OnACSEventDisappear(const AlarmEvent_t& event)
{
    // An ending takes the same path, because OnACSEventOccur tells the two apart by the event's
    // status.
    OnACSEventOccur(event);
    return 0;
}

// Puts the person or card in front of the event text and returns the person's code, or 0 for
// nobody. The texts of info must already be set, since this adds to them. A person numbered 17
// with card type T gives "Name(17 T) text"; if number or type is missing, the shown card number
// stands in the brackets. An unresolved card gives "card text".
qint64 ACSEventIntake::FillPerson(const QString& eventCardNo, const QByteArray& userId, int direction,
                                  EventListInfo_t& info) const
{
    if (eventCardNo.isEmpty() && userId.isEmpty())
        return 0;
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    // The same card as the controller's own record of this passage gives when it is drawn later.
    const AcsRecordCard recordCard = AcsRecordCardOf(persons, eventCardNo, QString::fromUtf8(userId));
    const QString cardNo = recordCard.cardNo;
    // Kept even when no person is found, so that the stored record still names the card.
    info.strCardNo = cardNo;
    QString personName;
    QString personId;
    QString cardTypeText;
    MeridModel::ACSPersonInfo_t person;
    if (persons && recordCard.personCode != 0 && persons->GetPersonByID(recordCard.personCode, person)) {
        personId = person.personId;
        personName = person.name;
        cardTypeText = AcsEventTexts::CardTypeText(person.cardType);
        // This card type makes the entry an alarm, whatever class its code has.
        if (person.cardType == kBlacklistCard)
            info.iClass = 0;
    }
    const QString shown = persons ? persons->GetShowCardNumber(cardNo) : cardNo;
    // A person stored without a name is treated as nobody in the entry, though the card type found
    // still appears beside the card number.
    if (personName.isEmpty()) {
        if (!cardNo.isEmpty()) {
            QString text = shown + QLatin1Char(' ');
            if (!cardTypeText.isEmpty())
                text += cardTypeText + QLatin1Char(' ');
            info.strEventText = text + info.strEventText;
        }
        return 0;
    }
    // The direction is added to the source name only when the person is known.
    info.strSourceName += QLatin1Char(' ') + AcsEventTexts::DirectionText(direction);
    const QString inner = (personId.isEmpty() || cardTypeText.isEmpty()) ? shown
                                                                          : personId + QLatin1Char(' ') + cardTypeText;
    info.strEventText = personName + ConsoleText("(") + inner + ConsoleText(") ") + info.strEventText;
    info.iPersonCode = recordCard.personCode;
    info.strPersonNumber = personId;
    info.strPersonName = personName;
    return recordCard.personCode;
}

// Reads one hub event in a fixed order: source and status, door state signals, text and class,
// then card and person. The person comes late because FillPerson extends the finished texts.
int ACSEventIntake::OnACSEventOccur(const AlarmEvent_t& event)
{
    const QByteArray source = event.strChannelText.toLatin1();
    long long deviceId = 0;
    int doorNo = 0;
    // The source has the form device$x$y$door: "12$7$0$3" gives controller 12 and door 3. The two
    // middle numbers are skipped and not counted, so a result below 1 means that even the device
    // is missing; without a door part the door stays 0.
    if (std::sscanf(source.constData(), "%lld$%*d$%*d$%d", &deviceId, &doorNo) < 1 || !IsAccessController(deviceId))
        return 0;
    // 123 is handled as 121 from here on, while the alarm scheme lookups below still use the
    // event's own key.
    const int code = event.key.AlarmType == 123 ? 121 : event.key.AlarmType;
    const int status = event.nStatus;
    const AcsAccessRecord record(event.baExtraData);
    WKL_INFO("ACSMainControl::OnAlarmAccessNotify  szCameraId = %s", source.constData());

    // The end of a tamper or cut-line alarm matters only for the door's display. It is let through
    // even with an empty record; other endings and empty records stop at the next check.
    const bool alarmEnds = status == kDisappeared && (code == kTamper || code == kCutLine);
    if ((record.IsEmpty() || status == kDisappeared) && !alarmEnds)
        return 0;

    EventListInfo_t info;
    info.iUniqueID = deviceId;
    info.iNo = doorNo;
    info.iEventType = code;
    info.strEventTime = AcsEventTimeText(code, event.nRawTime, &ACSEventIntake::GetTimeZoneOffset);
    info.strRecvTime = event.dtAlarmTime.toString(QLatin1String(kEventTimeFormat));

    int64_t channelId = 0;
    QString name;
    // For these two codes the number in the source counts alarm inputs, not doors, so name and
    // channel id are looked up among the inputs.
    GetNameByUniqueID(doorNo, deviceId, channelId, name, code == kExternalAlarm || code == kCutLine);

    if (code == kDoorOpen || code == kDoorClose) {
        const bool open = code == kDoorOpen;
        // Sent before Take asks about monitoring, so the door view follows the door even when
        // monitoring is stopped, with the unmonitored code.
        emit SignalSetDoorStateResult(doorNo, deviceId, true, open ? OpenCode(deviceId) : ClosedCode(deviceId));
        if (const int64_t door = FindDoorChannel(deviceId, doorNo))
            emit SignalOpenStatusChanged(door, open);
    } else if (code == kExternalAlarm) {
        QList<LinkDoor_t> doors;
        if (AlarmSchemeManager::GetInstance()->GetLinkDoorList(event.key, doors) == 0) {
            // Each door linked to the alarm is addressed through its own controller, which may
            // differ from the one that raised the event: 1 holds it open, 2 holds it closed.
            for (const LinkDoor_t& door : doors) {
                MeridLogic::ChannelRecord channel;
                if (IsLinkableDoor(door.strDoorID.toLongLong(), channel))
                    emit SignalLinkAlwaysOpenOrClose(channel.m_deviceId, channel.m_number, door.bAlwaysOpen ? 1 : 2);
            }
        }
    }

    QString text;
    // Starts as true because GetEventInfoByType can only clear it.
    bool personEvent = true;
    int eventClass = 1;
    GetEventInfoByType(code, text, eventClass, personEvent);
    if (eventClass == 0)
        emit SignalSetDoorStateResult(doorNo, deviceId, true, DOOR_ALARM);
    if (alarmEnds) {
        // Must come after the alarm code above, so that the closed state is the last one sent for
        // this door. No entry is made for the ending.
        emit SignalSetDoorStateResult(doorNo, deviceId, true, ClosedCode(deviceId));
        return 0;
    }

    info.iDoorChannelID = channelId;
    // A command to all doors names the selected tree node instead of a single door.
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
        // The entry promises a recording only when a linked window records and the alarm is armed;
        // the second question is not asked if no window does.
        info.bHasRecord = records && schemes->IsAlarmArmed(event.key);
    }

    QString cardNo;
    QByteArray userId;
    int direction = 0;
    // Where the card lies depends on the code: a repeated entry keeps it in the person code field,
    // duress and over-count have short fields of their own, and the person codes use the main card
    // field. For other codes card and person code stay empty, and FillPerson changes nothing.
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
        // A reader text that is no number is passed on as 0.
        if (HasDirection(code))
            direction = ReaderDirection(deviceId, doorNo, channelId, record.ReaderText().toInt());
    }
    info.iDirection = direction;
    const qint64 personCode = FillPerson(cardNo, userId, direction, info);

    // A code without a text gives an entry only if FillPerson put a card or person in front;
    // otherwise nothing is listed or stored.
    if (!info.strEventText.isEmpty())
        Take(info, personCode);
    return 0;
}

// ---- controllers that go offline (the device manager's thread) ---------------------------------------------

int ACSEventIntake::ResponseEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

int ACSEventIntake::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    // The event id must be checked first, as it is what makes the cast in OnDeviceOnlineChanged
    // valid.
    if (event && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged)
        OnDeviceOnlineChanged(event);
    return 0;
}

void ACSEventIntake::OnDeviceOnlineChanged(const MeridLogic::LogicEvent* event)
{
    const auto* changed = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
    const int64_t deviceId = changed->m_deviceId;
    if (changed->m_online) {
        Lock lock(m_mutex);
        // Coming back online clears the mark, so the next loss of this controller is reported
        // again.
        m_offlineReported.erase(deviceId);
        return;
    }
    if (!IsAccessController(deviceId))
        return;
    {
        Lock lock(m_mutex);
        // Repeated offline notices give one entry until the controller returns. The lock ends with
        // this block, so no lookup, storing or signal runs while it is held.
        if (!m_offlineReported.insert(deviceId).second)
            return;
    }
    EventListInfo_t info;
    info.iUniqueID = deviceId;
    info.iEventType = kDeviceOffline;
    info.strEventTime = QDateTime::currentDateTime().toString(QLatin1String(kEventTimeFormat));
    int64_t channelId = 0;
    // Number -1 asks for the device name alone, as no door is concerned.
    GetNameByUniqueID(-1, deviceId, channelId, info.strSourceName, false);
    info.strEventText = AcsEventTexts::DeviceOffline();
    info.bPersonEvent = false;
    info.iClass = 1;
    WKL_INFO("NotifyEvent Access Control Offline  strName = %s", info.strSourceName.toUtf8().constData());
    Take(info);
}

// ---- the store -----------------------------------------------------------------------------------------------

void ACSEventIntake::Take(const EventListInfo_t& info, qint64 personCode)
{
    // A controller whose real-time monitoring the operator stopped leaves neither an entry nor a record.
    if (IsMonitorStopped(info.iUniqueID))
        return;
    // Stored before it is announced. The result is not looked at, so the console lists the entry
    // whether or not it was saved.
    StoreEntry(info, personCode);
    emit SignalEventTaken(info);
}

// Copies the entry into a stored record and adds the person's details as they are now. It returns
// -1 without the access-control service, otherwise what SaveAccessRecord returns.
int ACSEventIntake::StoreEntry(const EventListInfo_t& info, qint64 personCode) const
{
    if (!m_services.accessControl)
        return -1;
    MeridLogic::AccessEventRecord_t record;
    // An offline entry concerns no door, so the controller's own id takes the place of the
    // channel.
    record.nChannelID = info.iEventType == kDeviceOffline ? info.iUniqueID : info.iDoorChannelID;
    record.nDeviceID = info.iUniqueID;
    record.nDoorNo = info.iNo;
    record.strCardNo = info.strCardNo.toStdString();
    record.strSourceID = info.szSourceID.toStdString();
    record.bHasRecord = info.bHasRecord;
    record.nEventType = info.iEventType;
    record.strEventTime = info.strEventTime.toStdString();
    record.strReceiveTime = info.strRecvTime.toStdString();
    record.nOpenMethod = info.iOpenMethod;
    record.nDirection = info.iEventType == kRemoteOpen ? 0 : info.iDirection;
    // Remains -1 unless the person's record can be read below.
    record.nCardType = -1;
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    // A person the controller named by its person number holds no card of the client's, maybe: the record
    // still carries that person, as the controller's own record of the passage does once it is drawn.
    QString name;
    // This overload searches by card number and gives back code and name. It is tried when the
    // caller brought no person, and its name stands if the full record cannot be read by code
    // afterwards.
    if (persons && personCode == 0 && !info.strCardNo.isEmpty())
        persons->GetPersonByID(info.strCardNo, personCode, name);
    if (persons && personCode != 0) {
        MeridModel::ACSPersonInfo_t person;
        if (persons->GetPersonByID(personCode, person)) {
            name = person.name;
            record.nCardType = person.cardType;
            record.strPersonNumber = person.personId.toStdString();
        }
        record.nPersonID = uint32_t(personCode);
        record.strPersonName = name.toStdString();
    }
    // The second argument tells whether the code is 20000 or above, the range of the console's own
    // door events.
    return m_services.accessControl->SaveAccessRecord(record, info.iEventType >= kFirstConsoleDoorsEvent);
}
