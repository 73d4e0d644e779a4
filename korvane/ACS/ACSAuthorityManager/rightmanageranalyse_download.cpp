#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <cstring>
#include <map>
#include <vector>

#include <QDateTime>

#include <sqlite3.h>

#include "meridlogic/idevicemanager.h"
#include "netsdk/qxnetsdk.h"
#include "wkl/dprintlog.h"

namespace {

const char kStoreDateFormat[] = "yyyy-MM-dd hh:mm:ss";

// A person the controller is to hold, with the doors of the controller its door groups give it.
struct DevicePerson
{
    qint64 code = 0;
    QString personId;
    QString name;
    QString cardNo;
    int cardState = 0;
    int cardType = 0;
    int useNumber = 0;
    QDateTime validFrom;
    QDateTime validTo;
    QString cardPassword;
    QString doorPassword;
    QString identityCard;
    std::vector<int> doors;
    std::vector<int> timeZones;  // one per door: the door group's time zone
};

QString ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

// Every current membership of a door group with a door of the controller that is not deleted, one person
// per entry with the doors in door order.
std::vector<DevicePerson> LoadDoorGroupMembers(sqlite3* db, qlonglong deviceId)
{
    std::vector<DevicePerson> persons;
    if (!db)
        return persons;
    static const char kSql[] =
        "SELECT o.OWNER_CODE, o.OWNER_ID, o.OWNER_Name, o.CARD_NUMBER, o.CARD_STATE, o.CARD_TYPE, o.USE_NUMBER, "
        "o.START_DATE, o.END_DATE, o.PASSSWORD, o.OPENDOORPWD, o.IDENTITY_CARD, d.DoorID, g.TimeZoneID "
        "FROM ACS_DOOR_GROUP_USER u "
        "JOIN ACS_DOOR_GROUP g ON g.DoorGroupID = u.DoorGroupID "
        "JOIN ACS_DOOR_GROUP_DOOR d ON d.DoorGroupID = u.DoorGroupID "
        "JOIN ACM_owner o ON o.OWNER_CODE = u.UserID "
        "WHERE d.DeviceID = ? AND IFNULL(d.OperatorType, 0) <> 3 AND IFNULL(u.OperatorType, 0) <> 3 "
        "AND IFNULL(g.OperatorType, 0) <> 3 "
        "ORDER BY o.OWNER_CODE, d.DoorID";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, kSql, -1, &statement, nullptr) != SQLITE_OK)
        return persons;
    sqlite3_bind_int64(statement, 1, deviceId);
    std::map<qint64, size_t> byCode;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const qint64 code = sqlite3_column_int64(statement, 0);
        auto found = byCode.find(code);
        if (found == byCode.end()) {
            DevicePerson person;
            person.code = code;
            person.personId = ColumnText(statement, 1);
            person.name = ColumnText(statement, 2);
            person.cardNo = ColumnText(statement, 3);
            person.cardState = sqlite3_column_int(statement, 4);
            person.cardType = sqlite3_column_int(statement, 5);
            person.useNumber = sqlite3_column_int(statement, 6);
            person.validFrom = QDateTime::fromString(ColumnText(statement, 7), QLatin1String(kStoreDateFormat));
            person.validTo = QDateTime::fromString(ColumnText(statement, 8), QLatin1String(kStoreDateFormat));
            person.cardPassword = ColumnText(statement, 9);
            person.doorPassword = ColumnText(statement, 10);
            person.identityCard = ColumnText(statement, 11);
            found = byCode.emplace(code, persons.size()).first;
            persons.push_back(person);
        }
        DevicePerson& person = persons[found->second];
        const int door = sqlite3_column_int(statement, 12);
        bool listed = false;
        for (int known : person.doors)
            listed = listed || known == door;
        if (!listed && person.doors.size() < 32) {
            person.doors.push_back(door);
            person.timeZones.push_back(sqlite3_column_int(statement, 13));
        }
    }
    sqlite3_finalize(statement);
    return persons;
}

// A text into a fixed field, cut so that it fits with its terminating zero.
template <size_t N>
void PutText(char (&field)[N], const QByteArray& text)
{
    const size_t size = std::min(N - 1, static_cast<size_t>(text.size()));
    std::memcpy(field, text.constData(), size);
    field[size] = '\0';
}

void PutTime(int32_t (&field)[6], const QDateTime& time)
{
    const QDate date = time.date();
    const QTime clock = time.time();
    const int32_t parts[6] = {date.year(), date.month(), date.day(), clock.hour(), clock.minute(), clock.second()};
    std::memcpy(field, parts, sizeof parts);
}

// The device-side schedule of a door: the all-day zone for 0 and 255.
int32_t DeviceSchedule(int timeZone)
{
    return timeZone == 0 ? 255 : timeZone;
}

// One login session with the controller for a download step; logs out when it goes.
class ControllerSession
{
public:
    explicit ControllerSession(const MeridLogic::LogicDeviceInfo& device)
    {
        m_handle = NetSdk_Login(device.m_address.c_str(), device.m_port, device.m_userName.c_str(),
                                device.m_password.c_str(), nullptr);
    }
    ~ControllerSession()
    {
        if (m_handle)
            NetSdk_Logout(m_handle);
    }
    ControllerSession(const ControllerSession&) = delete;
    ControllerSession& operator=(const ControllerSession&) = delete;

    bool IsOpen() const { return m_handle != 0; }

    bool Clear(int recordType)
    {
        NetSdkRecordDescriptor descriptor;
        descriptor.nRecordType = recordType;
        return NetSdk_ControlDevice(m_handle, kNetSdkCtrlRecordClear, &descriptor, 3000) != 0;
    }

    bool Insert(int recordType, void* record, int32_t size)
    {
        NetSdkRecordInsert insert;
        insert.stuIn.nRecordType = recordType;
        insert.stuIn.pRecord = record;
        insert.stuIn.nRecordSize = size;
        return NetSdk_ControlDevice(m_handle, kNetSdkCtrlRecordInsert, &insert, 3000) != 0;
    }

private:
    int64_t m_handle = 0;
};

bool WriteCard(ControllerSession& session, const DevicePerson& person)
{
    auto record = std::make_unique<NetSdkCardRecord>();
    PutTime(record->createTime, QDateTime::currentDateTime());
    PutText(record->szCardNo, person.cardNo.toLatin1());
    PutText(record->szUserID, person.personId.toLatin1());
    record->nStatus = person.cardState == 1 ? 1 : 0;
    record->nCardType = person.cardType;
    record->nBlacklisted = person.cardType == 4 ? 1 : 0;
    PutText(record->szPassword, person.cardPassword.toLatin1());
    record->nDoorCount = static_cast<int32_t>(person.doors.size());
    record->nTimeSectionCount = record->nDoorCount;
    for (size_t i = 0; i < person.doors.size(); ++i) {
        record->doors[i] = person.doors[i];
        record->timeSections[i] = DeviceSchedule(person.timeZones[i]);
    }
    record->nUseCount = person.useNumber;
    PutTime(record->validFrom, person.validFrom);
    PutTime(record->validTo, person.validTo);
    PutText(record->szCardName, person.name.toLocal8Bit());
    if (!person.identityCard.isEmpty())
        PutText(record->szIdentityCard, person.identityCard.toLatin1());
    record->nListCount = 1;
    record->list[0] = 255;
    return session.Insert(kNetSdkRecordCard, record.get(), static_cast<int32_t>(sizeof(NetSdkCardRecord)));
}

bool WriteDoorPassword(ControllerSession& session, const DevicePerson& person)
{
    auto record = std::make_unique<NetSdkPasswordRecord>();
    PutTime(record->createTime, QDateTime::currentDateTime());
    PutText(record->szUserID, QByteArray::number(person.personId.toInt()));
    PutText(record->szPassword, person.doorPassword.toLatin1());
    PutTime(record->validFrom, person.validFrom);
    PutTime(record->validTo, person.validTo);
    record->nDoorCount = static_cast<int32_t>(person.doors.size());
    for (size_t i = 0; i < person.doors.size(); ++i)
        record->doors[i] = person.doors[i];
    return session.Insert(kNetSdkRecordPassword, record.get(), static_cast<int32_t>(sizeof(NetSdkPasswordRecord)));
}

} // namespace

bool RightManagerAnalyse::RightDataDownDevice(QWidget* /*parent*/, qlonglong deviceId, QString& errorText)
{
    errorText.clear();
    m_bDownloadAbort = false;
    MeridLogic::LogicDeviceInfo device;
    if (!m_deviceManager || m_deviceManager->GetDeviceInfo(deviceId, device) != 0) {
        errorText += tr("Device Off") + QStringLiteral("\r\n");
    } else {
        if (!DownloadDevicePersons(deviceId))
            errorText += tr("Sync user right failure!") + QStringLiteral("\r\n");
        if (m_bDownloadAbort)
            return false;
    }

    if (errorText.isEmpty())
        return true;
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::RightDataDownDevice", "", 6,
                                    "RightDataDownDevice failed, error = %s", errorText.toUtf8().constData());
    errorText.chop(2);
    return false;
}

// The person step with the clear-first flag: the controller's cards and door passwords are wiped, then
// every member of a door group with a door of the controller is written with those doors.
bool RightManagerAnalyse::DownloadDevicePersons(qlonglong deviceId)
{
    MeridLogic::LogicDeviceInfo device;
    if (!m_deviceManager || m_deviceManager->GetDeviceInfo(deviceId, device) != 0
        || !m_deviceManager->IsDeviceOnline(deviceId))
        return false;
    ControllerSession session(device);
    if (!session.IsOpen() || !session.Clear(kNetSdkRecordCard) || !session.Clear(kNetSdkRecordPassword))
        return false;
    bool ok = true;
    for (const DevicePerson& person : LoadDoorGroupMembers(m_personStore, deviceId)) {
        if (!person.cardNo.isEmpty())
            ok = WriteCard(session, person) && ok;
        if (!person.doorPassword.isEmpty())
            ok = WriteDoorPassword(session, person) && ok;
    }
    return ok;
}
