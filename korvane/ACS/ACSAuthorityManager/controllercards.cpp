#include "ACS/ACSAuthorityManager/controllercards.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>

#include <QByteArray>

#include <sqlite3.h>

#include "meridlogic/idevicemanager.h"
#include "netsdk/qxnetsdk.h"
#include "wkl/dscramble.h"

namespace ControllerCards {

namespace {

const char kStoreDateFormat[] = "yyyy-MM-dd hh:mm:ss";

const char kMembersSql[] =
    "SELECT o.OWNER_CODE, o.OWNER_ID, o.OWNER_Name, o.CARD_NUMBER, o.CARD_STATE, o.CARD_TYPE, o.USE_NUMBER, "
    "o.START_DATE, o.END_DATE, o.PASSSWORD, o.OPENDOORPWD, o.IDENTITY_CARD, d.DoorID, g.TimeZoneID, d.DeviceID "
    "FROM ACS_DOOR_GROUP_USER u "
    "JOIN ACS_DOOR_GROUP g ON g.DoorGroupID = u.DoorGroupID "
    "JOIN ACS_DOOR_GROUP_DOOR d ON d.DoorGroupID = u.DoorGroupID "
    "JOIN ACM_owner o ON o.OWNER_CODE = u.UserID "
    "WHERE IFNULL(d.OperatorType, 0) <> 3 AND IFNULL(u.OperatorType, 0) <> 3 AND IFNULL(g.OperatorType, 0) <> 3 ";

QString ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

// The rows of a prepared membership query, one entry per person and controller.
std::vector<DevicePerson> ReadMembers(sqlite3_stmt* statement)
{
    std::vector<DevicePerson> persons;
    std::map<std::pair<qint64, qint64>, size_t> byKey;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const qint64 code = sqlite3_column_int64(statement, 0);
        const qint64 deviceId = sqlite3_column_int64(statement, 14);
        auto found = byKey.find({code, deviceId});
        if (found == byKey.end()) {
            DevicePerson person;
            person.code = code;
            person.deviceId = deviceId;
            person.personId = ColumnText(statement, 1);
            person.name = ColumnText(statement, 2);
            person.cardNo = ColumnText(statement, 3);
            person.cardState = sqlite3_column_int(statement, 4);
            person.cardType = sqlite3_column_int(statement, 5);
            person.useNumber = sqlite3_column_int(statement, 6);
            person.validFrom = QDateTime::fromString(ColumnText(statement, 7), QLatin1String(kStoreDateFormat));
            person.validTo = QDateTime::fromString(ColumnText(statement, 8), QLatin1String(kStoreDateFormat));
            person.cardPassword = wkl::ReadScrambledColumn(ColumnText(statement, 9));
            person.doorPassword = wkl::ReadScrambledColumn(ColumnText(statement, 10));
            person.identityCard = ColumnText(statement, 11);
            found = byKey.emplace(std::make_pair(code, deviceId), persons.size()).first;
            persons.push_back(person);
        }
        DevicePerson& person = persons[found->second];
        const int door = sqlite3_column_int(statement, 12);
        if (std::find(person.doors.begin(), person.doors.end(), door) == person.doors.end()
            && person.doors.size() < 32) {
            person.doors.push_back(door);
            person.timeZones.push_back(sqlite3_column_int(statement, 13));
        }
    }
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

} // namespace

std::vector<DevicePerson> LoadDoorGroupMembers(sqlite3* db, qlonglong deviceId)
{
    if (!db)
        return {};
    const QByteArray sql = QByteArray(kMembersSql) + "AND d.DeviceID = ? ORDER BY o.OWNER_CODE, d.DoorID";
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) != SQLITE_OK)
        return {};
    sqlite3_bind_int64(statement, 1, deviceId);
    std::vector<DevicePerson> persons = ReadMembers(statement);
    sqlite3_finalize(statement);
    return persons;
}

ControllerSession::ControllerSession(const MeridLogic::LogicDeviceInfo& device)
{
    m_handle = NetSdk_Login(device.m_address.c_str(), device.m_port, device.m_userName.c_str(),
                            device.m_password.c_str(), nullptr);
}

ControllerSession::~ControllerSession()
{
    if (m_handle)
        NetSdk_Logout(m_handle);
}

bool ControllerSession::Clear(int recordType)
{
    NetSdkRecordDescriptor descriptor;
    descriptor.nRecordType = recordType;
    return NetSdk_ControlDevice(m_handle, kNetSdkCtrlRecordClear, &descriptor, 3000) != 0;
}

bool ControllerSession::Insert(int recordType, void* record, int32_t size)
{
    NetSdkRecordInsert insert;
    insert.stuIn.nRecordType = recordType;
    insert.stuIn.pRecord = record;
    insert.stuIn.nRecordSize = size;
    return NetSdk_ControlDevice(m_handle, kNetSdkCtrlRecordInsert, &insert, 3000) != 0;
}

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

} // namespace ControllerCards
