#include "ACS/ACSLogManager/accessrecordconverter.h"

#include <limits>

#include <QDateTime>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSLogManager/acslogmanagerwidget.h"
#include "ACS/ACSMainControl/acsrecordcard.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsperson.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "os/ostimezone.h"
#include "wkl/dprintlog.h"

namespace {
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";
constexpr int kBlacklistCard = 4;
constexpr int kBlacklistAlarm = 120;
constexpr int kNoAlarmEvent = 100;
constexpr int kAlarmInputKind = 2;
constexpr int kPasswordMethod = 2;

QString Utf8(const std::string& text)
{
    return QString::fromUtf8(text.c_str(), int(text.size()));
}

std::string Std(const QString& text)
{
    return text.toUtf8().toStdString();
}

// The value after the part's first ":"; what precedes it in *key. False for a part without ":".
bool ValueOf(const QString& part, QString* key, QString* value)
{
    const int colon = part.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    *key = part.left(colon).trimmed();
    *value = part.mid(colon + 1);
    return true;
}
} // namespace

AccessRecordConverter::AccessRecordConverter(const ACSServices& services) : m_services(services) {}

int AccessRecordConverter::GetLocalUtcOffset(qint64 atSecsSinceEpoch)
{
    return Os::LocalUtcOffsetAt(atSecsSinceEpoch);
}

AccessCardRec_t AccessRecordConverter::CardRecOf(qint64 deviceId, const MeridLogic::AccessCardRecEntry& entry,
                                                 qint64* localMs)
{
    AccessCardRec_t record;
    record.iDeviceID = deviceId;
    record.strCardNo = Utf8(entry.strCardNo);
    record.strUserID = Utf8(entry.strUserID);
    record.iCardType = entry.nCardType;
    record.iDoorNo = entry.nDoorNo;
    const qint64 secs = entry.nTimeMs / 1000;
    const int offset = GetLocalUtcOffset(secs);
    record.strTime = QDateTime::fromSecsSinceEpoch(secs + offset, Qt::UTC).toString(QLatin1String(kTimeFormat));
    // A controller's clock gone wrong may report a moment so near the end of time that the offset runs
    // past it: the local time stops at the last moment a time holds.
    if (localMs && __builtin_add_overflow(entry.nTimeMs, qint64(offset) * 1000, localMs))
        *localMs = offset > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    record.bVerified = entry.bVerified;
    record.iErrorCode = entry.nErrorCode;
    record.iOpenMethod = entry.nOpenMethod;
    record.iReaderNo = entry.nReaderNo;
    const QString path = Utf8(entry.strPicPath);
    record.strPicFile = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    return record;
}

AccessLogRec_t AccessRecordConverter::LogRecOf(qint64 deviceId, const MeridLogic::AccessLogEntry& entry)
{
    AccessLogRec_t record;
    record.iDeviceID = deviceId;
    const qint64 secs = entry.nTimeMs / 1000;
    record.strTime = QDateTime::fromSecsSinceEpoch(secs + GetLocalUtcOffset(secs), Qt::UTC)
                         .toString(QLatin1String(kTimeFormat));
    record.strText = Utf8(entry.strText);
    return record;
}

bool AccessRecordConverter::AlarmRecOf(qint64 deviceId, const MeridLogic::AccessAlarmRecEntry& entry,
                                       AccessLogRec_t* record)
{
    const QString word = AlarmWordOfType(entry.nAlarmType);
    if (word.isEmpty())
        return false;
    record->iDeviceID = deviceId;
    record->strTime =
        QDateTime::fromSecsSinceEpoch(entry.nTimeMs / 1000, Qt::LocalTime).toString(QLatin1String(kTimeFormat));
    record->strText = QStringLiteral("AlarmType:%1,Channel:%2,USERID:%3")
                          .arg(word)
                          .arg(entry.nChannel)
                          .arg(Utf8(entry.strUserID));
    return true;
}

QString AccessRecordConverter::AlarmWordOfType(int alarmType)
{
    static const char* const kWords[] = {"DoorNotClose", "BreakIn", "Repeatenter",
                                         "Duress",       "AlarmLocal", "ChassisIntruded"};
    if (alarmType < 1 || alarmType > int(sizeof(kWords) / sizeof(kWords[0])))
        return QString();
    return QLatin1String(kWords[alarmType - 1]);
}

int AccessRecordConverter::ErrorCodeToEvent(int errorCode)
{
    static const struct
    {
        int error;
        int event;
    } kCodes[] = {{16, 121}, {18, 121}, {17, 122}, {19, 124},  {20, 125},  {21, 126},  {22, 127},  {23, 128},
                  {24, 129}, {25, 130}, {26, 131}, {32, 132},  {33, 133},  {48, 134},  {64, 135},  {65, 136},
                  {66, 137}, {67, 138}, {68, 139}, {69, 140},  {80, 141},  {81, 142},  {96, 143},  {97, 161},
                  {98, 162}, {161, 166}, {162, 163}, {163, 167}, {164, 164}, {165, 165}};
    for (const auto& code : kCodes) {
        if (code.error == errorCode)
            return code.event;
    }
    return 0;
}

int AccessRecordConverter::CardRecToEvent(const AccessCardRec_t& record)
{
    if (!record.bVerified || record.iErrorCode != 0)
        return ErrorCodeToEvent(record.iErrorCode);
    if (record.iCardType == kBlacklistCard)
        return kBlacklistAlarm;
    if (record.iOpenMethod >= 1 && record.iOpenMethod <= 13)
        return record.iOpenMethod + 106;
    if (record.iOpenMethod >= 14 && record.iOpenMethod <= 27)
        return record.iOpenMethod + 133;
    return 105;
}

int AccessRecordConverter::GetNameByUniqueID(int number, qint64 controller, qint64& channel, QString& name,
                                             int kind) const
{
    const int wanted = kind == kAlarmInputKind ? MeridLogic::ChannelAlarmInput : MeridLogic::ChannelDoor;
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    MeridLogic::LogicDeviceInfo device;
    if (!devices || devices->GetDeviceInfo(controller, device) != 0) {
        WKL_INFO("ACSLogManagerWidget::GetNameByUniqueID ERROE iUniqueID = %lld iNo = %d",
                 static_cast<long long>(controller), number);
        return 0;
    }
    const QString deviceName = Utf8(device.m_name);
    name = deviceName;
    if (number == -1) {
        channel = 0;
    } else {
        for (const int64_t id : device.m_channelIds) {
            MeridLogic::ChannelRecord record;
            if (devices->GetChannel(id, record) == 0 && record.m_number == number && record.m_kind == wanted) {
                channel = record.m_id;
                name = deviceName + QLatin1Char('/') + Utf8(record.m_name);
                break;
            }
        }
    }
    WKL_INFO("ACSLogManagerWidget::GetNameByUniqueID SUCCESS iUniqueID = %lld iNo = %d strName = %s",
             static_cast<long long>(controller), number, device.m_name.c_str());
    return 0;
}

int AccessRecordConverter::InOutOf(const AccessCardRec_t& record, qint64 doorChannel) const
{
    MeridLogic::LogicDeviceInfo device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(record.iDeviceID, device) != 0)
        return 2;
    MeridModel::_AcsReaderInfo reader;
    if (m_services.rightManager)
        m_services.rightManager->GetDoorReaderInfo(uint64_t(doorChannel), reader);
    const MeridModel::ACSTreeModelExpand* tree = m_services.treeExpand;
    bool twoWay = false;
    if (tree) {
        twoWay = tree->DeviceIsInExpandList(record.iDeviceID) ? tree->SubControlIsBidirection(record.iDeviceID, record.iDoorNo)
                                                              : tree->IsBidirectionDevice(record.iDeviceID);
    }
    const bool odd = record.iReaderNo % 2 != 0;
    const bool in = twoWay ? (odd == reader.bDirection) : reader.bDirection;
    return in ? 1 : 2;
}

void AccessRecordConverter::FillPerson(qint64 personCode, MeridLogic::AccessSaveRec_t* saved,
                                       bool* blacklistPerson) const
{
    MeridModel::_PERSON person;
    if (!m_services.personStore->GetPersonByID(personCode, person))
        return;
    saved->nCardType = person.cardType;
    *blacklistPerson = person.cardType == kBlacklistCard;
    saved->strPersonName = Std(person.name);
    saved->strPersonNumber = Std(person.personId);
    saved->nPersonID = int32_t(personCode);
}

MeridLogic::AccessSaveRec_t AccessRecordConverter::SaveRecOfCard(const AccessCardRec_t& record) const
{
    MeridLogic::AccessSaveRec_t saved;
    qint64 channel = 0;
    QString name;
    GetNameByUniqueID(record.iDoorNo, record.iDeviceID, channel, name, 0);
    saved.nChannelID = channel;
    saved.nDeviceID = record.iDeviceID;
    saved.nDoorNo = record.iDoorNo;
    saved.strTime = saved.strTime2 = Std(record.strTime);

    saved.nOpenMethod = record.iOpenMethod == 0 ? 3 : record.iOpenMethod;
    QString userId = record.strUserID;
    // A password opening names its person in the card field: that text is no card.
    QString readCard = record.strCardNo;
    if (record.iOpenMethod == kPasswordMethod && userId.isEmpty()) {
        bool ok = false;
        const qulonglong number = record.strCardNo.toULongLong(&ok, 16);
        if (ok && number > 0) {
            userId = QString::number(number);
            readCard.clear();
        }
    }
    saved.nInOut = InOutOf(record, channel);
    saved.nEventType = CardRecToEvent(record);

    saved.strPicFile = Std(record.strPicFile);

    saved.strReported = Std(AcsReportedOf(readCard, userId));
    // The same card and person as the console gave this passage when it took it live.
    const AcsRecordCard recordCard = AcsRecordCardOf(m_services.personStore, readCard, userId);
    saved.strCardNo = Std(recordCard.cardNo);
    const qint64 personCode = recordCard.personCode;
    if (personCode == 0)
        return saved;
    bool blacklistPerson = false;
    FillPerson(personCode, &saved, &blacklistPerson);
    if (record.bVerified && record.iErrorCode == 0 && record.iCardType != kBlacklistCard && blacklistPerson)
        saved.nEventType = kBlacklistAlarm;
    return saved;
}

bool AccessRecordConverter::SaveRecOfLog(const AccessLogRec_t& record, MeridLogic::AccessSaveRec_t* saved) const
{
    const QStringList parts = record.strText.split(QLatin1Char(','));
    if (parts.size() != 3)
        return false;
    const QStringList type = parts[0].split(QLatin1Char(':'));
    if (type.size() != 2)
        return false;
    const QString word = QString(type[1]).replace(QLatin1Char('"'), QLatin1Char(' ')).trimmed();
    // A part without its ":" says nothing of the channel or the person: the line is left out alone.
    QString channelKey;
    QString channelText;
    QString userKey;
    QString userText;
    if (!ValueOf(parts[1], &channelKey, &channelText) || !ValueOf(parts[2], &userKey, &userText))
        return false;
    const int number = channelText.trimmed().toInt();
    const QString user = userKey == QLatin1String("USERID") ? userText.trimmed() : QString();

    const int code = ACSLogManagerWidget::AlarmTypeToEvent(word);
    // An alarm word without an event leaves out that line only, never the lines around it.
    if (code == kNoAlarmEvent)
        return false;
    *saved = MeridLogic::AccessSaveRec_t();
    qint64 channel = 0;
    QString name;
    GetNameByUniqueID(number, record.iDeviceID, channel, name, code);
    saved->nChannelID = channel;
    saved->nDeviceID = record.iDeviceID;
    saved->nDoorNo = number;
    saved->strTime = saved->strTime2 = Std(record.strTime);
    saved->nOpenMethod = -1;
    saved->nInOut = -1;
    saved->nEventType = code;
    saved->strReported = Std(AcsReportedOf(QString(), user));
    if (!user.isEmpty() && m_services.personStore) {
        const AcsRecordCard recordCard = AcsRecordCardOf(m_services.personStore, QString(), user);
        MeridModel::_PERSON person;
        if (recordCard.personCode != 0 && m_services.personStore->GetPersonByID(recordCard.personCode, person)) {
            saved->nPersonID = int32_t(recordCard.personCode);
            saved->nCardType = person.cardType;
            saved->strPersonName = Std(person.name);
            saved->strPersonNumber = Std(person.personId);
            saved->strCardNo = Std(recordCard.cardNo);
        }
    }
    return true;
}
