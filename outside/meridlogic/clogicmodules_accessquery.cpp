// The access-record search over the module's store, the storing of the records drawn from controllers, and
// the camera linked to a door.
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <QString>

#include <sqlite3.h>

#include "meridlogic/accessstoredb.h"
#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
using AccessStoreDb::BindText;
using AccessStoreDb::ColumnText;
using AccessStoreDb::Handle;
using AccessStoreDb::Statement;

// Event codes of each event class of a search condition (1 alarm, 2 normal, 3 abnormal).
const std::vector<int32_t> kAlarmEvents = {22, 102, 104, 101, 120, 2, 20000, 20001, 20002};
const std::vector<int32_t> kNormalEvents = {109, 110, 117, 114, 108, 111, 130, 142, 113, 143, 107, 106, 23,
                                            147, 148, 10005, 149, 150, 151, 152, 153, 154, 155, 156, 157, 158,
                                            159, 160, 105, 10004};
const std::vector<int32_t> kAbnormalEvents = {121, 122, 124, 125, 132, 133, 134, 135, 136, 137, 138, 141, 129,
                                              126, 127, 103, 10002, 10000, 128, 161, 162, 163, 164, 165, 166,
                                              167, 168, 10001, 10003};

const char kColumns[] =
    "SELECT DEVICE_ID, DOOR_NO, HAS_RECORD, PICTURE_KEY, SOURCE_ID, EVENT_TIME, RECEIVE_TIME, PERSON_ID, "
    "PERSON_NAME, CARD_NO, DEVICE_NAME, DOOR_NAME, OPEN_METHOD, DIRECTION, EVENT_TYPE, PERSON_NUMBER "
    "FROM access_record";

// A WHERE clause with a placeholder for every value and the binding of each.
struct Filter
{
    std::string where;
    std::vector<std::function<void(sqlite3_stmt*, int)>> binds;

    void Add(const std::string& clause) { where += (where.empty() ? " WHERE " : " AND ") + clause; }
    void Text(const std::string& value)
    {
        binds.push_back([value](sqlite3_stmt* statement, int index) { BindText(statement, index, value); });
    }
    void Number(int64_t value)
    {
        binds.push_back([value](sqlite3_stmt* statement, int index) { sqlite3_bind_int64(statement, index, value); });
    }
    // Placeholders for the values, each bound as a number: "?, ?, ?".
    template <typename Value>
    std::string Numbers(const std::vector<Value>& values)
    {
        std::string list;
        for (const Value value : values) {
            list += list.empty() ? "?" : ", ?";
            Number(value);
        }
        return list;
    }
    // Binds from the first placeholder; returns the next free index.
    int Bind(sqlite3_stmt* statement) const
    {
        int index = 1;
        for (const auto& bind : binds)
            bind(statement, index++);
        return index;
    }
};

Filter FilterOf(const AccessRecord_t& condition)
{
    Filter filter;
    filter.Add("EVENT_TIME >= ?");
    filter.Text(condition.strTime);
    filter.Add("EVENT_TIME <= ?");
    filter.Text(condition.strEndTime);
    if (condition.nLastRecord >= 0) {
        filter.Add("ID <= ?");
        filter.Number(condition.nLastRecord);
    }
    // The page gives the typed text both as a person and as a card: a text that names a person finds that
    // person's records only, never a stranger's card that happens to read the same once padded.
    if (!condition.strPersonNumber.empty()) {
        // A person code may have been given to another person since: the number stored with a row tells whose
        // it is, and a row stored before numbers were kept is the person's only through the codes the caller
        // found to be that person's.
        std::string clause = "(PERSON_NUMBER = ?";
        filter.Text(condition.strPersonNumber);
        if (!condition.vecEarlierCodes.empty())
            clause +=
                " OR (PERSON_NUMBER IS NULL AND PERSON_ID IN (" + filter.Numbers(condition.vecEarlierCodes) + "))";
        filter.Add(clause + ")");
    } else if (condition.nPersonID != 0) {
        filter.Add("PERSON_ID = ?");
        filter.Number(condition.nPersonID);
    } else if (!condition.strCardNo.empty()) {
        filter.Add("CARD_NO = ? COLLATE NOCASE");
        filter.Text(condition.strCardNo);
    }
    if (!condition.strPersonName.empty()) {
        filter.Add("instr(PERSON_NAME, ?) > 0");
        filter.Text(condition.strPersonName);
    }
    if (!condition.strDeviceName.empty()) {
        filter.Add("DEVICE_NAME = ?");
        filter.Text(condition.strDeviceName);
    }
    if (!condition.strDoorName.empty()) {
        filter.Add("DOOR_NAME = ?");
        filter.Text(condition.strDoorName);
    }
    if (condition.nOpenMethod != 0) {
        filter.Add("OPEN_METHOD = ?");
        filter.Number(condition.nOpenMethod);
    }
    if (condition.nInOut != 0) {
        filter.Add("DIRECTION = ?");
        filter.Number(condition.nInOut);
    }
    if (condition.nEventType != 0) {
        filter.Add("EVENT_TYPE = ?");
        filter.Number(condition.nEventType);
    } else if (condition.nEventClass >= 1 && condition.nEventClass <= 3) {
        const std::vector<int32_t>& codes = condition.nEventClass == 1   ? kAlarmEvents
                                            : condition.nEventClass == 2 ? kNormalEvents
                                                                         : kAbnormalEvents;
        filter.Add("EVENT_TYPE IN (" + filter.Numbers(codes) + ")");
    }
    if (condition.nCardType >= 0) {
        filter.Add("CARD_TYPE = ?");
        filter.Number(condition.nCardType);
    }
    return filter;
}

AccessRecord_t ReadRecord(sqlite3_stmt* statement)
{
    AccessRecord_t record;
    record.nDeviceID = sqlite3_column_int64(statement, 0);
    record.nDoorNo = sqlite3_column_int(statement, 1);
    record.bHasRecord = sqlite3_column_int(statement, 2) != 0;
    // A drawn record names its picture file; a listed event its source, which the event picture is named by.
    record.strPicKey = ColumnText(statement, 3);
    if (record.strPicKey.empty())
        record.strPicKey = ColumnText(statement, 4);
    record.strTime = ColumnText(statement, 5);
    record.strPicTime = ColumnText(statement, 6);
    record.nPersonID = static_cast<uint32_t>(sqlite3_column_int64(statement, 7));
    record.strPersonName = ColumnText(statement, 8);
    record.strCardNo = ColumnText(statement, 9);
    record.strDeviceName = ColumnText(statement, 10);
    record.strDoorName = ColumnText(statement, 11);
    record.nOpenMethod = static_cast<uint32_t>(sqlite3_column_int(statement, 12));
    record.nInOut = static_cast<uint32_t>(sqlite3_column_int(statement, 13));
    record.nEventType = sqlite3_column_int(statement, 14);
    record.bPersonNumberKept = sqlite3_column_type(statement, 15) != SQLITE_NULL;
    record.strPersonNumber = ColumnText(statement, 15);
    return record;
}

// A row stored before person numbers were kept learns what the rows of its person code tell of it, once a
// code for all the rows found.
void AddCodeHistories(sqlite3* db, std::vector<AccessRecord_t>* records, size_t first)
{
    std::map<uint32_t, AccessStoreDb::CodeHistory> histories;
    for (size_t i = first; i < records->size(); ++i) {
        AccessRecord_t& record = (*records)[i];
        if (record.bPersonNumberKept || record.nPersonID == 0)
            continue;
        auto known = histories.find(record.nPersonID);
        if (known == histories.end())
            known = histories.emplace(record.nPersonID, AccessStoreDb::HistoryOfCode(db, record.nPersonID)).first;
        record.bCodeOnePerson = known->second.read && known->second.onePerson;
        record.strPersonNumber = known->second.number;
    }
}

// The rows of the filter, newest first, from offset on, at most limit of them (-1 all).
int SelectRecords(sqlite3* db, const Filter& filter, int64_t limit, int64_t offset,
                  std::vector<AccessRecord_t>* records)
{
    const std::string sql = std::string(kColumns) + filter.where + " ORDER BY EVENT_TIME DESC, ID DESC LIMIT ? OFFSET ?";
    Statement select(db, sql.c_str());
    if (!select.ok)
        return -1;
    const int next = filter.Bind(select.stmt);
    sqlite3_bind_int64(select.stmt, next, limit);
    sqlite3_bind_int64(select.stmt, next + 1, offset);
    const size_t first = records->size();
    while (sqlite3_step(select.stmt) == SQLITE_ROW)
        records->push_back(ReadRecord(select.stmt));
    AddCodeHistories(db, records, first);
    return 0;
}
} // namespace

void CAccessControl::NamesOfRecord(int64_t* deviceId, int64_t channelId, std::string* deviceName,
                                   std::string* doorName) const
{
    IDeviceManager* devices = GetDeviceManager();
    if (!devices)
        return;
    ChannelRecord channel;
    if (channelId > 0 && devices->GetChannel(channelId, channel) == 0 &&
        (*deviceId <= 0 || channel.m_deviceId == *deviceId)) {
        *deviceId = channel.m_deviceId;
        *doorName = channel.m_name;
    }
    LogicDeviceInfo info;
    if (*deviceId > 0 && devices->GetDeviceInfo(*deviceId, info) == 0)
        *deviceName = info.m_name;
}

int CAccessControl::QueryAccessRecord(AccessRecord_t condition, int* count, int scope,
                                      std::vector<AccessRecord_t>* records)
{
    if (count)
        *count = 0;
    if (records)
        records->clear();
    const Filter filter = FilterOf(condition);
    std::lock_guard<std::mutex> lock(m_mutex);
    Handle store(AccessStoreDb::Open(StorePathLocked(AccessStoreDb::kStoreFile)));
    const std::string sql = "SELECT COUNT(*) FROM access_record" + filter.where;
    Statement counter(store.db, sql.c_str());
    if (!counter.ok)
        return -1;
    filter.Bind(counter.stmt);
    if (sqlite3_step(counter.stmt) == SQLITE_ROW && count)
        *count = sqlite3_column_int(counter.stmt, 0);
    if (!records)
        return 0;
    return SelectRecords(store.db, filter, scope == -1 ? -1 : kFirstQueryRecords, 0, records);
}

int CAccessControl::EarlierRecordsOfNumber(const std::string& number, uint32_t todayCode, bool* kept,
                                           std::vector<AccessRecord_t>* records)
{
    if (kept)
        *kept = false;
    if (records)
        records->clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    Handle store(AccessStoreDb::Open(StorePathLocked(AccessStoreDb::kStoreFile)));
    if (!store.db)
        return -1;
    Statement any(store.db, "SELECT EXISTS (SELECT 1 FROM access_record WHERE PERSON_NUMBER = ?)");
    if (!any.ok)
        return -1;
    BindText(any.stmt, 1, number);
    if (sqlite3_step(any.stmt) != SQLITE_ROW)
        return -1;
    if (kept)
        *kept = sqlite3_column_int(any.stmt, 0) != 0;
    if (!records)
        return 0;
    // Every row of a code tells the same of its person: one row of each code stands for all.
    const std::string sql = std::string(kColumns) +
                            " WHERE ID IN (SELECT MIN(ID) FROM access_record WHERE PERSON_NUMBER IS NULL AND "
                            "PERSON_ID <> 0 AND PERSON_ID IN (SELECT PERSON_ID FROM access_record WHERE "
                            "PERSON_NUMBER = ? UNION SELECT ?) GROUP BY PERSON_ID) ORDER BY ID";
    Statement select(store.db, sql.c_str());
    if (!select.ok)
        return -1;
    BindText(select.stmt, 1, number);
    sqlite3_bind_int64(select.stmt, 2, todayCode);
    while (sqlite3_step(select.stmt) == SQLITE_ROW)
        records->push_back(ReadRecord(select.stmt));
    AddCodeHistories(store.db, records, 0);
    return 0;
}

int64_t CAccessControl::LastAccessRecord() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Handle store(AccessStoreDb::Open(StorePathLocked(AccessStoreDb::kStoreFile)));
    return store.db ? AccessStoreDb::LastRecord(store.db) : 0;
}

int CAccessControl::QueryAccessRecordPage(int pageSize, int page, AccessRecord_t condition,
                                          std::vector<AccessRecord_t>* records)
{
    if (records)
        records->clear();
    if (!records || pageSize < 1 || page < 1)
        return -1;
    const Filter filter = FilterOf(condition);
    std::lock_guard<std::mutex> lock(m_mutex);
    Handle store(AccessStoreDb::Open(StorePathLocked(AccessStoreDb::kStoreFile)));
    if (!store.db)
        return -1;
    return SelectRecords(store.db, filter, pageSize, int64_t(page - 1) * pageSize, records);
}

int CAccessControl::SaveAccessRecords(std::vector<AccessSaveRec_t>* records)
{
    if (!records)
        return -1;
    struct Named
    {
        int64_t deviceId = 0;
        std::string deviceName;
        std::string doorName;
    };
    std::vector<Named> names(records->size());
    for (size_t i = 0; i < records->size(); ++i) {
        // A record of the controller itself (its chassis) has no channel, only its controller.
        names[i].deviceId = (*records)[i].nDeviceID;
        NamesOfRecord(&names[i].deviceId, (*records)[i].nChannelID, &names[i].deviceName, &names[i].doorName);
    }

    std::lock_guard<std::mutex> lock(m_mutex);
    Handle store(AccessStoreDb::Open(StorePathLocked(AccessStoreDb::kStoreFile)));
    if (!store.db || sqlite3_exec(store.db, "BEGIN", nullptr, nullptr, nullptr) != SQLITE_OK)
        return -1;
    if (!RoomForRowsLocked(store.db, "access_record", static_cast<int64_t>(records->size()))) {
        sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
        return -1;
    }
    Statement insert(store.db,
                     "INSERT INTO access_record (CHANNEL_ID, DEVICE_ID, DOOR_NO, PERSON_ID, CARD_NO, PICTURE_KEY, "
                     "HAS_RECORD, EVENT_TYPE, EVENT_TIME, RECEIVE_TIME, PERSON_NAME, OPEN_METHOD, DIRECTION, "
                     "CARD_TYPE, CONSOLE_ENTRY, DEVICE_NAME, DOOR_NAME, REPORTED_ID, PERSON_NUMBER) "
                     "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, NULLIF(?, ''), "
                     "CASE WHEN ?4 <> 0 THEN NULLIF(?, '') END)");
    // An earlier version's row of the event gets the controller, its name and the card it lacks, the person
    // found by that card, and what the controller named (so that later draws know it by that).
    Statement complete(store.db,
                       "UPDATE access_record SET DEVICE_ID = ?, DEVICE_NAME = IFNULL(NULLIF(DEVICE_NAME, ''), ?), "
                       "DOOR_NAME = IFNULL(NULLIF(DOOR_NAME, ''), ?), "
                       "CARD_NO = IFNULL(NULLIF(CARD_NO, ''), ?), REPORTED_ID = NULLIF(?, ''), "
                       "PERSON_NAME = CASE WHEN IFNULL(PERSON_ID, 0) = 0 THEN ? ELSE PERSON_NAME END, "
                       "CARD_TYPE = CASE WHEN IFNULL(PERSON_ID, 0) = 0 THEN ? ELSE CARD_TYPE END, "
                       "PERSON_NUMBER = CASE WHEN IFNULL(PERSON_ID, 0) = 0 AND ?8 <> 0 THEN NULLIF(?10, '') "
                       "ELSE PERSON_NUMBER END, "
                       "PERSON_ID = CASE WHEN IFNULL(PERSON_ID, 0) = 0 THEN ?8 ELSE PERSON_ID END WHERE ID = ?9");
    bool ok = insert.ok && complete.ok;
    // A row stands for one event of a draw: the event listed live, drawn before or stored now. Two alike are
    // two events, in one batch or in two batches of the controller's draw; what this batch takes counts for
    // the draw once it is kept.
    std::map<int64_t, std::set<int64_t>> takenNow;
    const auto takenFor = [this, &takenNow](int64_t deviceId) -> AccessStoreDb::TakenRow {
        const std::set<int64_t>& now = takenNow[deviceId];
        const auto draw = m_drawnRows.find(deviceId);
        const std::set<int64_t>* drawn = draw != m_drawnRows.end() ? &draw->second : nullptr;
        return [&now, drawn](int64_t row) { return now.count(row) != 0 || (drawn && drawn->count(row) != 0); };
    };
    std::vector<AccessStoreDb::EventKey> events(records->size());
    for (size_t i = 0; i < records->size(); ++i) {
        const AccessSaveRec_t& record = (*records)[i];
        AccessStoreDb::EventKey& event = events[i];
        event.channelId = record.nChannelID;
        event.deviceId = names[i].deviceId;
        event.doorNo = record.nDoorNo;
        event.eventType = record.nEventType;
        event.eventTime = record.strTime;
        event.cardNo = record.strCardNo;
        event.personId = static_cast<uint32_t>(record.nPersonID);
        event.openMethod = record.nOpenMethod;
        event.direction = record.nInOut;
        event.reported = record.strReported;
    }
    // The rows that hold an event as it is go first: an earlier version's row without card could otherwise
    // be taken by a carded event when it is the row of a passage without card of the same batch.
    // A row that kept what the controller named goes before one stored without it, and such a row with its
    // holder of then before one whose card or person changed hands since: an event takes the row that is its
    // own before another event's row that merely looks like it.
    std::vector<bool> held(records->size(), false);
    for (const AccessStoreDb::Match match :
         {AccessStoreDb::Match::Reported, AccessStoreDb::Match::SameHolder, AccessStoreDb::Match::CardOrPerson}) {
        for (size_t i = 0; ok && i < records->size(); ++i) {
            if (held[i])
                continue;
            const int64_t row = AccessStoreDb::StoredRow(store.db, events[i], takenFor(events[i].deviceId), match);
            if (row == 0)
                continue;
            takenNow[events[i].deviceId].insert(row);
            held[i] = true;
            if (match != AccessStoreDb::Match::Reported && !events[i].reported.empty())
                ok = AccessStoreDb::KeepReported(store.db, row, events[i].reported);
        }
    }
    for (size_t i = 0; ok && i < records->size(); ++i) {
        if (held[i])
            continue;
        const AccessSaveRec_t& record = (*records)[i];
        const int64_t deviceId = events[i].deviceId;
        if (const int64_t row = AccessStoreDb::EarlierDrawnRow(store.db, events[i], takenFor(deviceId))) {
            sqlite3_reset(complete.stmt);
            sqlite3_bind_int64(complete.stmt, 1, deviceId);
            BindText(complete.stmt, 2, names[i].deviceName);
            BindText(complete.stmt, 3, names[i].doorName);
            BindText(complete.stmt, 4, record.strCardNo);
            BindText(complete.stmt, 5, record.strReported);
            BindText(complete.stmt, 6, record.strPersonName);
            sqlite3_bind_int(complete.stmt, 7, record.nCardType);
            sqlite3_bind_int64(complete.stmt, 8, static_cast<uint32_t>(record.nPersonID));
            sqlite3_bind_int64(complete.stmt, 9, row);
            BindText(complete.stmt, 10, record.strPersonNumber);
            ok = sqlite3_step(complete.stmt) == SQLITE_DONE;
            takenNow[deviceId].insert(row);
            continue;
        }
        sqlite3_reset(insert.stmt);
        sqlite3_bind_int64(insert.stmt, 1, record.nChannelID);
        sqlite3_bind_int64(insert.stmt, 2, deviceId);
        sqlite3_bind_int(insert.stmt, 3, record.nDoorNo);
        sqlite3_bind_int64(insert.stmt, 4, static_cast<uint32_t>(record.nPersonID));
        BindText(insert.stmt, 5, record.strCardNo);
        BindText(insert.stmt, 6, record.strPicFile);
        sqlite3_bind_int(insert.stmt, 7, record.nEventType);
        BindText(insert.stmt, 8, record.strTime);
        BindText(insert.stmt, 9, record.strTime2);
        BindText(insert.stmt, 10, record.strPersonName);
        sqlite3_bind_int(insert.stmt, 11, record.nOpenMethod);
        sqlite3_bind_int(insert.stmt, 12, record.nInOut);
        sqlite3_bind_int(insert.stmt, 13, record.nCardType);
        BindText(insert.stmt, 14, names[i].deviceName);
        BindText(insert.stmt, 15, names[i].doorName);
        BindText(insert.stmt, 16, record.strReported);
        BindText(insert.stmt, 17, record.strPersonNumber);
        ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        takenNow[deviceId].insert(sqlite3_last_insert_rowid(store.db));
    }
    if (ok && sqlite3_exec(store.db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        for (const auto& rows : takenNow) {
            const auto draw = m_drawnRows.find(rows.first);
            if (draw != m_drawnRows.end())
                draw->second.insert(rows.second.begin(), rows.second.end());
        }
        return 0;
    }
    sqlite3_exec(store.db, "ROLLBACK", nullptr, nullptr, nullptr);
    return -1;
}

int CAccessControl::GetEventLinkChannel(int64_t deviceId, int doorNo, const std::string& recordTime, int eventCode,
                                        std::string& channelId)
{
    // Every event of the door links the same camera, whenever it happened.
    (void)recordTime;
    (void)eventCode;
    channelId.clear();
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    Sim::DeviceRecord controller;
    if (!devices || devices->GetDeviceInfo(deviceId, info) != 0 ||
        !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &controller) || doorNo < 0 ||
        doorNo >= static_cast<int>(controller.doors.size()))
        return -1;
    const Sim::SimDoor& door = controller.doors[size_t(doorNo)];
    if (door.cameraSerial.empty())
        return -1;
    std::vector<int64_t> ids;
    devices->GetAllDevices(ids);
    for (const int64_t id : ids) {
        LogicDeviceInfo camera;
        if (devices->GetDeviceInfo(id, camera) == 0 && camera.m_serialNumber == door.cameraSerial) {
            channelId = QString::asprintf("%lld$1$0$%d", static_cast<long long>(id), door.cameraChannel).toStdString();
            return 0;
        }
    }
    return -1;
}

} // namespace MeridLogic
