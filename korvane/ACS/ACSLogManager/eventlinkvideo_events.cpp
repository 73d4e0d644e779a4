// The pop-up's intake: each access-control event the hub hands over becomes a record in one of the queues
// (remote requests, other events, combination groups), and the 20 ms tick brings the pop-up up.
#include "ACS/ACSLogManager/eventlinkvideo.h"

#include <cstdio>

#include <QTimer>

#include "ACS/ACSLogManager/eventlinkvideoform.h"
#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSMainControl/acseventtime.h"
#include "ACS/ACSMainControl/acsrecordcard.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "View/Common/popuppolicy.h"
#include "facetta/lximppushbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kAccessController = 12;
// Once 200 events wait, a further one still gets its record, but it is not queued for the tick and
// its record carries no video layout.
constexpr int kEventQueueLimit = 200;
constexpr int kExternalAlarm = kAcsExternalAlarmEvent;
constexpr int kDoorOpen = 105;
constexpr int kCardOpen = 109;
constexpr int kCombiSequenceError = 141;
constexpr int kCombiNeedVerify = 142;
constexpr int kRemoteVerification = 143;

struct DoorOfEvent
{
    long long device = 0;
    int door = 0;
};

DoorOfEvent ReadDoor(const QString& channelText)
{
    DoorOfEvent read;
    const QByteArray text = channelText.toLatin1();
    // The starred fields are skipped and do not count in the result, so a full match returns 2.
    // "1001$7$0$2" gives device 1001 and door 2. After a partial match both values go back to 0,
    // so a device is not left paired with a door that was never read.
    if (std::sscanf(text.constData(), "%lld$%*d$%*d$%d", &read.device, &read.door) != 2)
        read = DoorOfEvent();
    return read;
}

// The card text and the user identifier a controller's record carries for an event type. A record too
// short for a field counts as without it.
void ReadRecordTexts(int type, const QByteArray& raw, QString& card, QString& userId)
{
    // Types 103, 104 and 168 carry a single text, which serves as both card and user identifier.
    // Types outside the ranges, such as 105, leave both arguments as they came in.
    const AcsAccessRecord record(raw);
    if (type == 103) {
        card = userId = QString::fromUtf8(record.UserID());
    } else if (type == 104) {
        card = userId = record.DuressCardNo();
    } else if ((type >= 107 && type <= 143) || (type >= 147 && type <= 167)) {
        card = record.CardNo();
        userId = QString::fromUtf8(record.UserID());
    } else if (type == 168) {
        card = userId = record.OverCountCardNo();
    }
}

QString PhotoFileOf(const QString& picture)
{
    // "a?b.jpg" gives "b.jpg". A text without the mark, or with nothing after it, is returned
    // whole.
    const int mark = picture.indexOf(QLatin1Char('?'));
    if (mark >= 0 && mark + 1 < picture.size())
        return picture.mid(mark + 1);
    return picture;
}
} // namespace

// Sorts one event into the pop-up's records. Filters drop what the operator may not see, what
// comes from other device types or stopped controllers, and what links to no video. An event that
// is not armed, or has status 2, takes the short branch and never enters m_eventQueue. An armed
// one becomes a record in the remote queue, the normal queue or a combination group, and the
// refresh signals then bring it to the form.
void EventLinkVideo::OnDealWithEventOccur(AlarmEvent_t event)
{
    // An operator who may not open access control is not shown its doors' events either.
    if (m_services.operatorMaySee && !m_services.operatorMaySee())
        return;
    // Folded before the scheme lookup, so type 123 uses the scheme and the text of type 121.
    if (event.key.AlarmType == 123)
        event.key.AlarmType = 121;
    const int type = event.key.AlarmType;
    if (!m_schemes)
        return;
    LinkVideoInfo_t layout;
    // The result is tested only on the armed path further down, because a remote request on the
    // short branch is handled without a layout.
    const int layoutResult = m_schemes->GetLinkVideoInfo(event.key, &layout);
    const DoorOfEvent door = ReadDoor(event.strChannelText);
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceType(door.device) != kAccessController)
        return;
    // A controller whose real-time monitoring the operator stopped leaves no record and no list entry:
    // nothing of it pops up either.
    if (m_services.accessControl && m_services.accessControl->IsMonitorStopped(door.device))
        return;

    m_bRemotePending = false;
    // With the counter at 0, channel text "1001$7$0$2" gives the key "1001$7$0$2$0". A door
    // opening within a pending group raises the counter, so the next event of that door gets a key
    // ending in 1 and no longer matches the finished group.
    const QString groupKey = event.strChannelText + QStringLiteral("$%1").arg(m_groupCounter);
    bool inGroup = false;
    bool combination = false;
    if (m_pendingCombiKeys.contains(groupKey)) {
        inGroup = true;
        if (type == kDoorOpen)
            ++m_groupCounter;
        if (type == kCardOpen || type == kRemoteVerification)
            combination = true;
    } else if (type != kRemoteVerification && !CheckSchemeLinkVideo(event)) {
        // Remote requests and members of a pending group do not depend on this scheme check.
        return;
    }
    m_currentEvent = event;

    if (!event.bArmed || event.nStatus == 2) {
        if (type == kRemoteVerification) {
            m_bRemotePending = true;
            m_bRemoteSeen = true;
            // An armed request with status 2 only sets the two flags above; it adds no record.
            if (event.bArmed)
                return;
            m_bHandled = false;
            if (!event.baExtraData.isEmpty()) {
                Entry entry = BuildRecord(event, false, true, combination);
                // No layout is attached on this branch, so the record is also barred from opening
                // linked video.
                entry.openVideo = false;
                entry.record.strSource.clear();
                if (m_pendingCombiKeys.contains(groupKey)) {
                    {
                        // The inner block releases the mutex before FinishCombiVerify is called,
                        // since a QMutex cannot be locked twice by the same thread.
                        QMutexLocker groups(&m_groupMutex);
                        const auto group = m_combiGroups.find(groupKey);
                        if (group != m_combiGroups.end())
                            group->append(entry.record);
                    }
                    FinishCombiVerify(true, false, event.strChannelText);
                } else {
                    QMutexLocker queues(&m_queueMutex);
                    m_remoteQueue.append(entry);
                }
            }
            if (!m_bRemoteBtnsShown || !isVisible()) {
                emit SignalRefreshEventPersonInfo();
                OnRemoteNoScheme(m_bRemoteBtnsShown);
            }
            // Set last, because the test above and OnRemoteNoScheme both need the value from
            // before this event.
            m_bRemoteBtnsShown = true;
        } else if (type == kCombiSequenceError && inGroup) {
            m_pendingCombiKeys.removeAll(groupKey);
            FinishCombiVerify(false, false, event.strChannelText);
            m_bRemotePending = false;
        } else {
            m_bRemotePending = false;
        }
        return;
    }

    // From here on a layout is required, and an event without one is dropped before it touches the
    // record on show.
    if (layoutResult != 0)
        return;
    // The videos of a remote request are left running when another event arrives.
    if (!m_current.record.bRemote)
        emit SignalCloseVideo();
    m_bHandled = false;
    m_bRemotePending = false;
    // Read once, so that all decisions below agree even if a slot shows or hides the pop-up
    // meanwhile.
    const bool wasVisible = isVisible();
    switch (type) {
    case kRemoteVerification:
        m_bRemotePending = true;
        break;
    case kCombiNeedVerify:
        // This type opens a group: later card openings and remote requests with the same key are
        // gathered as its members.
        if (!m_pendingCombiKeys.contains(groupKey))
            m_pendingCombiKeys.append(groupKey);
        combination = true;
        break;
    case kCombiSequenceError:
        if (inGroup) {
            m_pendingCombiKeys.removeAll(groupKey);
            FinishCombiVerify(false, true, event.strChannelText);
            // The error ends the group, so the event itself goes on as an ordinary record and gets
            // its own refresh below.
            inGroup = false;
        }
        break;
    case 121:
    case 135:
    case 136:
    case 137:
    case 138:
        // Clearing the flag lets these events refresh the form even while their door has a pending
        // group.
        inGroup = false;
        break;
    default:
        break;
    }
    // While a remote request is on show, new events are only stored. They neither replace its
    // record nor start their videos.
    const bool remoteVisible = wasVisible && m_current.record.bRemote;

    bool keepLayout = false;
    // The queue's timer brings the pop-up forward with the event; one shown in the visible pop-up at once
    // brings it forward here.
    bool queued = false;
    {
        QWriteLocker locker(&m_eventQueueLock);
        if (m_eventQueue.size() < kEventQueueLimit) {
            // A hidden pop-up queues every event, and a visible one only a remote request that
            // arrives while no other remote request is shown. An ordinary event that meets a
            // visible pop-up is therefore shown without the tick.
            queued = (m_bRemotePending && !remoteVisible) || !wasVisible;
            if (queued)
                m_eventQueue.append(event);
            keepLayout = true;
        }
    }
    Entry entry = BuildRecord(event, true, m_bRemotePending, combination);
    if (keepLayout) {
        entry.hasLayout = true;
        entry.layout = layout;
    }

    if (entry.record.bRemote && !combination) {
        QMutexLocker queues(&m_queueMutex);
        m_remoteQueue.append(entry);
    } else if (combination) {
        int size = 1;
        {
            QMutexLocker groups(&m_groupMutex);
            const auto group = m_combiGroups.find(groupKey);
            if (group != m_combiGroups.end()) {
                inGroup = true;
                // The same person presenting a card again adds no second entry, so the group's
                // size counts persons.
                if (IsNewCombiPerson(group.value(), entry.record.strJobNum))
                    group->append(entry.record);
                size = group->size();
            } else {
                m_combiGroups.insert(groupKey, {entry.record});
            }
        }
        // The index is that of the group's last member: a new group gives 0, and a third person
        // gives 2.
        if (!m_bRemotePending && !m_current.record.bRemote)
            emit SignalRefreshCombiPersonInfo(size - 1, groupKey);
        // Only the record that starts a group enters the normal queue; later members are reached
        // through m_combiGroups.
        if (!inGroup) {
            QMutexLocker queues(&m_queueMutex);
            if (remoteVisible)
                m_normalQueue.prepend(entry);
            else
                m_normalQueue.append(entry);
        }
        // A remote request inside a pending group completes the combination.
        if (entry.record.bRemote)
            FinishCombiVerify(true, true, event.strChannelText);
    } else {
        QMutexLocker queues(&m_queueMutex);
        m_normalQueue.append(entry);
    }

    if (!inGroup && (!wasVisible || !remoteVisible))
        emit SignalRefreshEventPersonInfo();
    if (m_bRemotePending) {
        emit SignalShowRemoteBtn(remoteVisible);
        // A request that belongs to a group has inGroup set and was passed over by the refresh
        // above, so it is asked for here.
        if (entry.record.bCombiMember && !remoteVisible)
            emit SignalRefreshEventPersonInfo();
    }
    if (type == kRemoteVerification)
        OnSetRemoteState();
    if (wasVisible && !queued && !PopupPolicy::ScreenLocked())
        m_popup->Present();
    // The delay lets the queued refreshes posted above be delivered first. With this as the
    // context object, the call is dropped if the dialog is deleted in the meantime.
    if (!remoteVisible)
        QTimer::singleShot(100, this, &EventLinkVideo::OnBnClickedOpenLinkVideo);
}

EventLinkVideo::Entry EventLinkVideo::BuildRecord(const AlarmEvent_t& event, bool armedPath, bool remote,
                                                  bool combination) const
{
    Entry entry;
    EventPersonData_t& record = entry.record;
    const int type = event.key.AlarmType;
    const DoorOfEvent door = ReadDoor(event.strChannelText);
    record.strSource = event.strChannelText;
    record.strCombiKey = event.strChannelText + QStringLiteral("$%1").arg(m_groupCounter);
    record.iDeviceID = door.device;
    record.iEventType = type;
    record.iDoorNo = door.door;
    record.strDoorName = DoorNameOf(door.device, door.door, type == kExternalAlarm);
    // The same time the console's event list shows for this event.
    record.strTime = AcsEventTimeText(type, event.nRawTime, &EventLinkVideo::GetLocalUtcOffset);
    record.dtArrival = Now();
    // Gives each record its own number, starting at 1, by which m_ranOut later recognises a
    // request. The counter is mutable because this method is const.
    record.serial = ++m_lastSerial;
    QString card;
    QString userId;
    ReadRecordTexts(type, event.baExtraData, card, userId);
    // On the armed path an event without card and user texts, such as a door closing, skips the
    // lookup, and its person fields stay empty.
    if (!armedPath || !card.isEmpty() || !userId.isEmpty())
        FillPerson(card, userId, record);
    record.strDescription = GetEventTypeText(type);
    record.bRemote = remote;
    record.bCombiMember = combination;
    return entry;
}

void EventLinkVideo::FillPerson(const QString& cardText, const QString& userId, EventPersonData_t& record) const
{
    MeridModel::ACSUserDataManager* persons = m_services.personStore;
    // The card the event's record in the store carries.
    const AcsRecordCard recordCard = AcsRecordCardOf(persons, cardText, userId);
    // Set before the person is looked up, so a card that belongs to nobody in the store still
    // shows its number.
    record.strCardNo = recordCard.cardNo;
    MeridModel::_PERSON person;
    if (!persons || recordCard.personCode == 0 || !persons->GetPersonByID(recordCard.personCode, person))
        return;
    record.strJobNum = person.personId;
    record.strName = person.name;
    record.strTelephone = person.phone;
    record.strIDNum = person.certificateNo;
    record.strGender = person.sex == 0 ? tr("man") : tr("woman");
    record.strDepartment = persons->ChangeDepStuToString(persons->GetDepartmentByDepID(person.departmentId));
    record.strPhoto = PhotoFileOf(person.photoFile);
}

QString EventLinkVideo::DoorNameOf(int64_t deviceId, int door, bool alarmInput) const
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    MeridLogic::TabDevice_t device;
    if (!devices || devices->GetDeviceInfo(deviceId, device) != 0)
        return QStringLiteral("/");
    // The number is matched within one kind of channel, so alarm input 1 is not mistaken for door
    // 1.
    const int kind = alarmInput ? MeridLogic::ChannelAlarmInput : MeridLogic::ChannelDoor;
    QString channelName;
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0 && channel.m_kind == kind && channel.m_deviceNumber == door) {
            channelName = QString::fromStdString(channel.m_name);
            break;
        }
    }
    // Device "Gate" with channel "North" gives "Gate/North". If no channel matches, the result is
    // "Gate/", and an unknown device has already returned "/".
    return QString::fromStdString(device.m_name) + QLatin1Char('/') + channelName;
}

void EventLinkVideo::OnAlarmEventInTimer()
{
    // Behind the screen lock the pop-up's buttons must not be used (Open Door): the events wait in the queue
    // until the operator unlocks.
    if (PopupPolicy::ScreenLocked())
        return;
    {
        // The block ends before the pop-up is presented. A modal show runs its own event loop, in
        // which new events need this lock.
        QWriteLocker locker(&m_eventQueueLock);
        if (m_eventQueue.isEmpty())
            return;
        m_currentEvent = m_eventQueue.takeFirst();
    }
    // After UnInit the event has already left the queue and is discarded here.
    if (!m_hub)
        return;
    if (m_bRemoteBtnsShown)
        StartIgnoreCountdown();
    m_bOpenedByButton = false;
    // The linked video is started before the window is brought to the front.
    OpenSchemeLinkVideo();
    m_popup->Present();
}
