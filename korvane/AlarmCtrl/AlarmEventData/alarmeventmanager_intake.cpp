// The alarm intake: the half of the hub that runs on the SDK's and the logic library's callback threads.
// It decides which messages become records, builds their source identifiers, checks arming, the user's
// right and the order of event codes, stores pictures, and queues the records under the hub's locks.
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"

#include <cstdio>
#include <cstring>

#include <QDateTime>
#include <QRandomGenerator>

#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmsourceid.h"
#include "AlarmCtrl/localtimeofsecs.h"
#include "View/Common/userright.h"
#include "View/Common/vudevefunc.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "qtalclientapp.h"

namespace {

constexpr int kDeviceAlarmHost = 15;
constexpr int kDeviceAccessControl = 12;
constexpr int kBlacklistType = 1001;
constexpr int kACSBlacklistType = 120;
constexpr int kReconnectType = 24;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The channels of a device in the order its record lists them.
QList<MeridLogic::ChannelRecord> DeviceChannels(qint64 deviceId, bool* found)
{
    QList<MeridLogic::ChannelRecord> channels;
    *found = false;
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::TabDevice_t device;
    if (!devices || devices->GetDeviceInfo(deviceId, device) != 0)
        return channels;
    *found = true;
    for (int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) == 0)
            channels.append(channel);
    }
    return channels;
}

int DeviceType(qint64 deviceId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices ? devices->GetDeviceType(deviceId) : -1;
}

QString ChannelText(const OrbSdk::ORBSDKAlarmMsg& message)
{
    return QString::fromLatin1(message.szChannel, int(strnlen(message.szChannel, sizeof message.szChannel)));
}

// A NUL-terminated text in an SDK buffer, never read past its length.
QByteArray BoundedText(const void* data, quint32 length)
{
    if (!data || length == 0)
        return QByteArray();
    const char* text = static_cast<const char*>(data);
    return QByteArray(text, int(strnlen(text, length)));
}

template <class T>
bool ExtraField(const QByteArray& extra, int offset, T* value)
{
    if (offset < 0 || offset + int(sizeof(T)) > extra.size())
        return false;
    std::memcpy(value, extra.constData() + offset, sizeof(T));
    return true;
}

QByteArray ExtraText(const QByteArray& extra, int offset, int room)
{
    if (offset < 0 || offset >= extra.size())
        return QByteArray();
    const int limit = qMin(extra.size() - offset, room);
    const char* start = extra.constData() + offset;
    return QByteArray(start, int(strnlen(start, size_t(limit))));
}

bool IsCardOpenType(int type)
{
    return type == 108 || type == 109 || type == 110 || (type >= 114 && type <= 118) || (type >= 147 && type <= 160);
}

} // namespace

QString AlarmEventManager::BuildSourceID(const OrbSdk::ORBSDKAlarmMsg& message) const
{
    const QStringList parts = ChannelText(message).split(QLatin1Char('$'));
    if (parts.isEmpty())
        return QString();
    const qint64 deviceId = parts.at(0).toLongLong();
    const int number = parts.size() == 4 ? parts.at(3).toInt() : -1;
    const int kind = DeviceType(deviceId);
    const QString id = QString::number(deviceId);
    bool found = false;
    if (IsExternalAlarmType(message.nAlarmType)) {
        for (const MeridLogic::ChannelRecord& channel : DeviceChannels(deviceId, &found)) {
            if (channel.m_kind == MeridLogic::ChannelAlarmInput && channel.m_deviceNumber == number)
                return QStringLiteral("%1$3$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
        }
        return QString();
    }
    if (number < 0)
        return QStringLiteral("%1$1$0$0").arg(id);
    const QList<MeridLogic::ChannelRecord> channels = DeviceChannels(deviceId, &found);
    if (!found)
        return QString();
    switch (kind) {
    case 1:
        if (AlarmSourceId::IsSingleChannelCamera(Devices(), deviceId))
            return QStringLiteral("%1$1$0$0").arg(id);
        Q_FALLTHROUGH();
    case 2:
    case 3:
    case 4:
    case 5:
    case 13:
    case 18:
        for (const MeridLogic::ChannelRecord& channel : channels) {
            if (channel.m_kind == MeridLogic::ChannelVideo && channel.m_deviceNumber == number)
                return QStringLiteral("%1$1$0$%2").arg(channel.m_deviceId).arg(channel.m_id);
        }
        return kind == 1 || kind == 18 ? QStringLiteral("%1$1$0$0").arg(id) : QString();
    case kDeviceAlarmHost:
        return QStringLiteral("%1$3$0$0").arg(id);
    default:
        return QString();
    }
}

QString AlarmEventManager::BuildACSSourceID(const OrbSdk::ORBSDKAlarmMsg& message) const
{
    long long deviceId = 0;
    int number = 0;
    if (std::sscanf(message.szChannel, "%lld$%*d$%*d$%d", &deviceId, &number) != 2)
        return QString();
    if (DeviceType(deviceId) != kDeviceAccessControl)
        return QString();
    const bool input = message.nAlarmType == 2;
    const int wantedKind = input ? MeridLogic::ChannelAlarmInput : MeridLogic::ChannelDoor;
    bool found = false;
    for (const MeridLogic::ChannelRecord& channel : DeviceChannels(deviceId, &found)) {
        if (channel.m_kind == wantedKind && channel.m_deviceNumber == number)
            return QStringLiteral("%1$%2$%3$%4")
                .arg(channel.m_deviceId)
                .arg(input ? 3 : 1)
                .arg(input ? 1 : 0)
                .arg(channel.m_id);
    }
    return QString();
}

qint64 AlarmEventManager::FindAlarmInputIndex(qint64 deviceId, int inputNumber) const
{
    bool found = false;
    const QList<MeridLogic::ChannelRecord> channels = DeviceChannels(deviceId, &found);
    for (const MeridLogic::ChannelRecord& channel : channels) {
        if (channel.m_kind == MeridLogic::ChannelAlarmInput && channel.m_deviceNumber == inputNumber)
            return channel.m_id;
    }
    return -1;
}

bool AlarmEventManager::IsArmedForUser(const AlarmEventKey_t& key) const
{
    return m_schemes && m_schemes->IsAlarmArmed(key) && CheckUserRight(kRightEvent);
}

bool AlarmEventManager::CheckEventCodeOrder(qint64 deviceId, qint64 type, qint64 eventCode)
{
    static const QMap<qint64, QList<qint64>> order{
        {3, {0x2102, 0x218f}},
        {10, {0x2183, 0x3167}},
        {319, {0x218e, 0x31ed}},
    };
    const auto codes = order.constFind(type);
    if (codes == order.cend())
        return true;
    QMap<qint64, qint64>& types = m_eventCodes[deviceId];
    const auto stored = types.find(type);
    if (stored == types.end()) {
        types.insert(type, eventCode);
        return true;
    }
    if (stored.value() == eventCode)
        return true;
    // A change of code is refused once and then passes; a fall back to an earlier code never does.
    if (codes->indexOf(eventCode) < codes->indexOf(stored.value()))
        return false;
    stored.value() = eventCode;
    return false;
}

AlarmEvent_t AlarmEventManager::MakeRecord(const OrbSdk::ORBSDKAlarmMsg& message, const QString& source, int type) const
{
    AlarmEvent_t event;
    event.key = AlarmEventKey_t(source, type);
    event.strChannelText = ChannelText(message);
    event.nStatus = message.nStatus;
    // Each callback thread keeps its own last conversion.
    thread_local LocalTimeOfSecs alarmTimes;
    event.dtAlarmTime = alarmTimes.At(message.nAlarmTime);
    return event;
}

bool AlarmEventManager::IsAlarmAllowedLocked(const OrbSdk::ORBSDKAlarmMsg& message, int type)
{
    if (!m_sdkAlarm || !m_schemes)
        return false;
    if (type == 326 && message.nPicLen != 0) {
        quint8 valid = 0;
        const QByteArray record(static_cast<const char*>(message.pExtra), message.pExtra ? int(message.nExtraLen) : 0);
        // A face record too short to say counts as one without a face worth keeping.
        if (!ExtraField(record, int(OrbSdk::kFaceValidOffset), &valid) || valid == 0)
            return false;
    }
    const QString source = BuildSourceID(message);
    if (source.isEmpty())
        return false;
    return IsArmedForUser(AlarmEventKey_t(source, type));
}

bool AlarmEventManager::IsAlarmAllowed(const OrbSdk::ORBSDKAlarmMsg& message)
{
    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    return IsAlarmAllowedLocked(message, message.nAlarmType);
}

bool AlarmEventManager::CheckAlarmPicture(const OrbSdk::ORBSDKAlarmMsg& message)
{
    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    if (!m_sdkAlarm || !m_schemes)
        return false;
    const QString source = BuildSourceID(message);
    if (source.isEmpty())
        return false;
    const QByteArray picturePath = BoundedText(message.pPicData, message.nPicLen);
    const QByteArray rulePath = BoundedText(message.pExtra, message.nExtraLen);
    const bool inOrder = CheckEventCodeOrder(message.nDeviceID, message.nAlarmType, message.nEventCode);
    const AlarmEventKey_t key(source, message.nAlarmType);
    if (picturePath.isEmpty())
        return IsArmedForUser(key) && inOrder;
    AlarmEvent_t picture = MakeRecord(message, source, message.nAlarmType);
    picture.nStatus = 3;
    picture.strPicPath = QString::fromLocal8Bit(picturePath);
    picture.nPicFlag = message.nPicMarker;
    picture.strRulePath = QString::fromLocal8Bit(rulePath);
    m_pictureQueue.append(picture);
    return false;
}

bool AlarmEventManager::SaveIvsPicture(const OrbSdk::ORBSDKAlarmMsg& message)
{
    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    if (!m_sdkAlarm || !m_schemes)
        return false;
    const QString source = BuildSourceID(message);
    if (source.isEmpty())
        return false;
    const bool inOrder = CheckEventCodeOrder(message.nDeviceID, message.nAlarmType, message.nEventCode);
    const AlarmEventKey_t key(source, message.nAlarmType);
    if (!inOrder || !m_schemes->IsAlarmArmed(key) || !CheckUserRight(kRightEvent))
        return false;
    if (message.nPicLen != 0 && message.pPicData) {
        const int random = QRandomGenerator::global()->bounded(1000);
        const QString folder = QStringLiteral("%1/@%2").arg(QStringLiteral("IvsPic")).arg(message.nDeviceID);
        AlarmEvent_t picture = MakeRecord(message, source, message.nAlarmType);
        picture.nStatus = 3;
        picture.nPicFlag = message.nPicMarker;
        picture.strPicPath =
            SavePictureFile(folder, QStringLiteral("%1_%2.jpg").arg(QDateTime::currentSecsSinceEpoch()).arg(random),
                            static_cast<const char*>(message.pPicData), message.nPicLen);
        picture.strRulePath =
            WriteIvsRuleFile(folder, QStringLiteral("%1_%2.xml").arg(QDateTime::currentSecsSinceEpoch()).arg(random),
                             message.nRuleChannel, message.nAlarmType, static_cast<const char*>(message.pExtra),
                             message.pExtra ? message.nExtraLen : 0);
        m_pictureQueue.append(picture);
    }
    return true;
}

void AlarmEventManager::QueueBlacklistEvent(const OrbSdk::ORBSDKAlarmMsg& message)
{
    if (!IsAlarmEventType(kBlacklistType))
        return;
    const QString source = BuildSourceID(message);
    if (source.isEmpty() || source.section(QLatin1Char('$'), 0, 0) == QLatin1String("0"))
        return;
    const AlarmEvent_t event = MakeRecord(message, source, kBlacklistType);
    QReadLocker listeners(&m_listenerLock);
    if (!m_sdkAlarm || !m_schemes)
        return;
    QWriteLocker queues(&m_queueLock);
    m_alarmQueue.append(event);
}

int AlarmEventManager::HandleAlarmMessage(const OrbSdk::ORBSDKAlarmMsg& message)
{
    const int kind = DeviceType(message.nDeviceID);
    if (kind == kDeviceAlarmHost || kind == kDeviceAccessControl)
        return -1;
    const int type = message.nAlarmType;
    if (!IsAlarmEventType(type))
        return 0;
    const QString source = BuildSourceID(message);
    if (source.isEmpty() || source.section(QLatin1Char('$'), 0, 0) == QLatin1String("0"))
        return -1;
    if (type == 2 && !CheckAlarmPicture(message))
        return 0;
    if (type == 579 && std::strncmp(message.szTag, "blacklist", 9) == 0) {
        bool armed = false;
        {
            QReadLocker listeners(&m_listenerLock);
            QWriteLocker queues(&m_queueLock);
            armed = IsAlarmAllowedLocked(message, kBlacklistType);
        }
        if (armed)
            QueueBlacklistEvent(message);
    }
    if ((type == 326 || type == 579 || type == 1002) && !IsAlarmAllowed(message))
        return 0;
    if ((type == 833 || type == 1003 || type == 1004 || type == 903) && !SaveIvsPicture(message))
        return 0;
    if ((type == 41 || type == 43 || type == 44) && !CheckAlarmPicture(message))
        return 0;

    AlarmEvent_t event = MakeRecord(message, source, type);
    std::memcpy(event.szExtraText, message.szExtraText, sizeof event.szExtraText - 1);
    event.szExtraText[sizeof event.szExtraText - 1] = 0;
    QReadLocker listeners(&m_listenerLock);
    if (!m_sdkAlarm || !m_schemes)
        return -1;
    QWriteLocker queues(&m_queueLock);
    if (type != kBlacklistType)
        m_alarmQueue.append(event);
    return 0;
}

int AlarmEventManager::HandleConnectNotice(OrbSdk::ORBSDKCBMessage* message)
{
    auto* notice = dynamic_cast<OrbSdk::DevManagerNotifyConnectStatusMsg*>(message);
    if (!notice)
        return 0;
    qint64 deviceId = -1;
    if (MeridLogic::IDeviceManager* devices = Devices()) {
        std::vector<MeridLogic::LogicDeviceInfo> map;
        devices->GetDeviceMap(map);
        for (const MeridLogic::LogicDeviceInfo& device : map) {
            const bool byPort = device.m_port == notice->nPort;
            if ((device.m_address == notice->strAddress && byPort) || (notice->nConnectKind == 19 && byPort)) {
                deviceId = device.m_id;
                break;
            }
        }
    }
    const int state = notice->bConnected != 0 ? 1 : 0;
    int previous = 0;
    {
        QWriteLocker locker(&m_connectLock);
        const auto it = m_connectStates.find(deviceId);
        if (it == m_connectStates.end()) {
            m_connectStates.insert(deviceId, state);
            return 0;
        }
        previous = it.value();
        it.value() = state;
    }
    if (state == 0 || previous == 1)
        return 0;
    AlarmEvent_t event;
    if (deviceId != -1) {
        event.key = AlarmEventKey_t(QStringLiteral("%1$1$0$%2").arg(deviceId).arg(0), kReconnectType);
        event.strChannelText = event.key.strEventSource;
        event.nStatus = 2;
        event.dtAlarmTime = QDateTime::currentDateTime();
    }
    {
        QReadLocker listeners(&m_listenerLock);
        QWriteLocker queues(&m_queueLock);
        if (!m_sdkAlarm || !m_schemes || !IsArmedForUser(event.key))
            return 0;
    }
    if (!IsAlarmEventType(event.key.AlarmType))
        return 0;
    if (event.strChannelText.isEmpty())
        return -1;
    QReadLocker listeners(&m_listenerLock);
    if (!m_sdkAlarm || !m_schemes)
        return -1;
    QWriteLocker queues(&m_queueLock);
    m_alarmQueue.append(event);
    return 0;
}

int AlarmEventManager::AdjustACSType(int type, const QByteArray& extra) const
{
    if (type == 123)
        return 121;
    quint8 byCard = 0;
    qint32 error = -1;
    if (!IsCardOpenType(type) || !ExtraField(extra, 20, &byCard) || byCard == 0 || !ExtraField(extra, 224, &error) ||
        error != 0)
        return type;
    MeridModel::ACSUserDataManager* persons = TalClientApp().m_pACSUserDataManager;
    if (!persons)
        return type;
    QString cardNo;
    const QByteArray rawCard = ExtraText(extra, 32, 128);
    if (!rawCard.isEmpty())
        AnsiToQString(rawCard.constData(), cardNo);
    const QString personCode = QString::fromLatin1(ExtraText(extra, 160, 64));
    qint64 personNo = 0;
    QString name;
    persons->GetPersonByID(cardNo, personNo, name);
    if (personNo == 0 && !personCode.isEmpty())
        personNo = persons->GetPersonCode(personCode);
    MeridModel::ACSPersonInfo_t person;
    if (personNo != 0 && persons->GetPersonByID(personNo, person) && person.cardType == 4 &&
        type != kACSBlacklistType)
        return kACSBlacklistType;
    return type;
}

int AlarmEventManager::HandleAccessEvent(const OrbSdk::ORBSDKAlarmMsg& message)
{
    if (!IsACSEventType(message.nAlarmType))
        return 0;
    const QByteArray extra(static_cast<const char*>(message.pExtra), message.pExtra ? int(message.nExtraLen) : 0);
    AlarmEvent_t event;
    event.strChannelText = ChannelText(message);
    event.nStatus = message.nStatus;
    event.key = AlarmEventKey_t(BuildACSSourceID(message), AdjustACSType(message.nAlarmType, extra));
    event.dtAlarmTime = QDateTime::currentDateTime();
    event.nRawTime = message.nAlarmTime;
    event.baExtraData = extra;
    event.bArmed = AlarmSchemeManager::GetInstance()->IsAlarmArmed(event.key);

    QReadLocker listeners(&m_listenerLock);
    QWriteLocker queues(&m_queueLock);
    if (!m_sdkAlarm || !m_schemes)
        return -1;
    if (message.nPicLen != 0 && message.pPicData) {
        QString name = event.strChannelText;
        const QByteArray person = ExtraText(extra, 160, 64);
        if (message.nEventCode == OrbSdk::kAccessEventByName && !person.isEmpty())
            name = QString::fromLatin1(person);
        const QString fileName = QStringLiteral("%1_%2_%3.jpg")
                                     .arg(name)
                                     .arg(event.key.AlarmType)
                                     .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd hhmmss")));
        event.strPicPath = SaveACSEventPicture(fileName, static_cast<const char*>(message.pPicData), message.nPicLen);
    }
    m_acsQueue.append(event);
    return 0;
}

int AlarmEventManager::NotifyEvent(const MeridLogic::LogicEvent* logicEvent)
{
    if (!logicEvent || logicEvent->m_eventId != MeridLogic::EventAlarmInputAlarm)
        return 0;
    const auto* alarm = static_cast<const MeridLogic::AlarmInputAlarmEvent*>(logicEvent);
    if (alarm->m_payloadKind != MeridLogic::kAlarmPayloadAlarm)
        return 0;
    const qint64 deviceId = alarm->m_deviceId;
    const int type = alarm->m_alarmType;
    QReadLocker listeners(&m_listenerLock);
    if (!IsAlarmEventType(type))
        return 0;
    QString source;
    QString channelText;
    switch (type) {
    case 2:
    case 48:
    case 50:
    case 51:
    case 52:
    case 53:
        source = QStringLiteral("%1$3$0$%2").arg(deviceId).arg(FindAlarmInputIndex(deviceId, alarm->m_inputNumber));
        channelText = QStringLiteral("%1$3$0$%2").arg(deviceId).arg(alarm->m_inputNumber);
        break;
    default:
        source = QStringLiteral("%1$3$0$%2").arg(deviceId).arg(0);
        channelText = source;
        break;
    }
    if (!m_schemes)
        return 0;
    const AlarmEventKey_t key(source, type);
    if (!m_schemes->IsAlarmArmed(key))
        return 0;
    AlarmEvent_t event;
    event.key = key;
    event.strChannelText = channelText;
    event.nStatus = alarm->m_status;
    event.dtAlarmTime = alarm->m_alarmTimeMs > 0 ? QDateTime::fromMSecsSinceEpoch(alarm->m_alarmTimeMs)
                                                 : QDateTime::currentDateTime();
    std::memcpy(event.szExtraText, alarm->m_extraText, sizeof event.szExtraText);
    if (!m_sdkAlarm)
        return -1;
    QWriteLocker queues(&m_queueLock);
    m_alarmQueue.append(event);
    return 0;
}

int AlarmEventManager::OnSdkMessage(int, OrbSdk::ORBSDKCBMessage* message, void*)
{
    if (!message)
        return -1;
    const QSharedPointer<AlarmEventManager> hub = GetInstance();
    if (!hub)
        return -1;
    if (message->nMsgType == OrbSdk::ORBSDK_MSG_DEVMANAGER_NOTIFY) {
        if (message->nSubType != OrbSdk::ORBSDK_NOTIFY_CONNECT_STATUS)
            return 0;
        return hub->HandleConnectNotice(message);
    }
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_ALARM)
        return 0;
    const auto* alarm = dynamic_cast<const OrbSdk::ORBSDKAlarmMsg*>(message);
    return alarm ? hub->HandleAlarmMessage(*alarm) : -1;
}

int AlarmEventManager::OnSdkPicture(int, OrbSdk::ORBSDKCBMessage* message, void*)
{
    if (!message)
        return -1;
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_ALARM)
        return 0;
    const auto* alarm = dynamic_cast<const OrbSdk::ORBSDKAlarmMsg*>(message);
    const QSharedPointer<AlarmEventManager> hub = GetInstance();
    if (!alarm || !hub)
        return alarm ? -1 : 0;
    return hub->HandleAccessEvent(*alarm);
}

bool AlarmEventManager::OnSdkAlarmFilter(OrbSdk::ORBSDKCBMessage* message, bool flag)
{
    const auto* alarm = dynamic_cast<const OrbSdk::ORBSDKAlarmMsg*>(message);
    const QSharedPointer<AlarmEventManager> hub = GetInstance();
    if (!alarm || !hub)
        return false;
    return flag ? hub->IsAlarmAllowed(*alarm) : hub->CheckAlarmPicture(*alarm);
}
