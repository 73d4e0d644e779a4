/*
 * Stores recordings in two SQLite tables, one for plain local recordings and one for recordings
 * tied to an alarm. The two insert paths share a helper that binds the file columns, and the two
 * lookups share its counterpart that reads them back, so SQL column order and helper offsets must
 * change together. Open, inherited from the base class, has to succeed first; until then the
 * statements cannot be prepared and calls report failure or return nothing. Removing a device
 * collects its file paths from both tables, then deletes the rows in one transaction.
 */
#include "nexa/imagiorecordstore.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace Nexa {

namespace {

using ImagioSql::CopyText;
using ImagioSql::Field;
using ImagioSql::Statement;

// The base class runs these statements at each opening, hence IF NOT EXISTS. A table already in
// the file is left as it is, so a column added here does not reach existing databases. The index
// covers the three columns FindAlarm compares.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS local_record ("
    "id INTEGER PRIMARY KEY, size INTEGER, start_time INTEGER, end_time INTEGER, stream_type INTEGER, "
    "folder TEXT, file_name TEXT, channel_id TEXT, device_name TEXT, channel_name TEXT);"
    "CREATE TABLE IF NOT EXISTS alarm_record ("
    "id INTEGER PRIMARY KEY, alarm_time INTEGER, alarm_type INTEGER, alarm_channel TEXT, size INTEGER, "
    "start_time INTEGER, end_time INTEGER, stream_type INTEGER, record_alarm_type INTEGER, folder TEXT, "
    "file_name TEXT, channel_id TEXT, device_name TEXT, channel_name TEXT);"
    "CREATE INDEX IF NOT EXISTS alarm_record_key ON alarm_record (alarm_time, alarm_type, alarm_channel)";

// Both tables keep a file's size, times and stream type as numbers and its folder, file name, channel id,
// device name and channel name as texts, each group in that order; local and alarm records name them alike.
template <class Record>
void BindFile(sqlite3_stmt* s, int numbersAt, int textsAt, const Record& record)
{
    // numbersAt and textsAt are SQL parameter numbers, which count from 1. Four consecutive
    // numbers start at numbersAt and five consecutive texts at textsAt; they are separate because
    // alarm_record has a column between the groups.
    sqlite3_bind_int64(s, numbersAt, record.nFileSize);
    sqlite3_bind_int64(s, numbersAt + 1, record.nStartTime);
    sqlite3_bind_int64(s, numbersAt + 2, record.nEndTime);
    sqlite3_bind_int(s, numbersAt + 3, record.nStreamType);
    const std::string texts[] = {
        Field(record.szDirectory, sizeof(record.szDirectory)), Field(record.szFileName, sizeof(record.szFileName)),
        Field(record.szChannelId, sizeof(record.szChannelId)), Field(record.szTitle1, sizeof(record.szTitle1)),
        Field(record.szTitle2, sizeof(record.szTitle2))};
    // SQLITE_TRANSIENT makes SQLite take its own copy: texts is destroyed on return, before the
    // caller steps the statement.
    for (int i = 0; i < 5; ++i)
        sqlite3_bind_text(s, textsAt + i, texts[i].c_str(), int(texts[i].size()), SQLITE_TRANSIENT);
}

// Reads a row selected as id, the numbers, then (from textsAt) the texts.
template <class Record>
void ReadFile(sqlite3_stmt* s, int textsAt, Record* record)
{
    // Result columns count from 0, unlike the parameters in BindFile. The id and the four numbers
    // have fixed places, so a SELECT may put extra columns only between them and textsAt, or after
    // the texts.
    record->nRecordId = sqlite3_column_int64(s, 0);
    record->nFileSize = sqlite3_column_int64(s, 1);
    record->nStartTime = sqlite3_column_int64(s, 2);
    record->nEndTime = sqlite3_column_int64(s, 3);
    record->nStreamType = sqlite3_column_int(s, 4);
    CopyText(record->szDirectory, sizeof(record->szDirectory), sqlite3_column_text(s, textsAt));
    CopyText(record->szFileName, sizeof(record->szFileName), sqlite3_column_text(s, textsAt + 1));
    CopyText(record->szChannelId, sizeof(record->szChannelId), sqlite3_column_text(s, textsAt + 2));
    CopyText(record->szTitle1, sizeof(record->szTitle1), sqlite3_column_text(s, textsAt + 3));
    CopyText(record->szTitle2, sizeof(record->szTitle2), sqlite3_column_text(s, textsAt + 4));
}

} // namespace

const char* const CLocalRecordStore::FileName = "LocalRecord.db";

// The base class keeps only the pointers it is given, so these strings must live as long as the
// store; literals do. Nothing is opened here.
CLocalRecordStore::CLocalRecordStore()
    : CImagioSqliteStore(FileName, kSchema, "local record store")
{
}

int CLocalRecordStore::Add(const LocalRecordInfo_t& record)
{
    // The id is chosen inside the INSERT and the record's own nRecordId is ignored. In an empty
    // table MAX is NULL and COALESCE gives 0; with ids 0 to 4 the next is 5. If rows 3 and 4 are
    // removed, 3 is given out again, so an id is unique only among the rows present.
    Statement insert(m_db,
                     "INSERT INTO local_record (id, size, start_time, end_time, stream_type, folder, file_name, "
                     "channel_id, device_name, channel_name) "
                     "VALUES ((SELECT COALESCE(MAX(id) + 1, 0) FROM local_record), ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert)
        return -1;
    sqlite3_stmt* s = insert.get();
    // Parameters 1 to 4 are size, start, end and stream type; 5 to 9 are the texts.
    BindFile(s, 1, 5, record);
    if (sqlite3_step(s) != SQLITE_DONE) {
        WKL_ERROR("local record store: a record cannot be written: %s", sqlite3_errmsg(m_db));
        return -1;
    }
    return InsertedId("local_record");
}

std::vector<LocalRecordInfo_t> CLocalRecordStore::Find(int64_t begin, int64_t end,
                                                       const std::vector<std::string>& channels) const
{
    std::vector<LocalRecordInfo_t> records;
    // With begin 100 and end 200, a recording starting at 100 is left out and one starting at 200
    // is included, so adjoining ranges never return the same row twice.
    Statement select(m_db,
                     "SELECT id, size, start_time, end_time, stream_type, folder, file_name, channel_id, "
                     "device_name, channel_name FROM local_record WHERE start_time > ?1 AND start_time <= ?2 "
                     "ORDER BY id");
    if (!select)
        return records;
    sqlite3_stmt* s = select.get();
    sqlite3_bind_int64(s, 1, begin);
    sqlite3_bind_int64(s, 2, end);
    while (sqlite3_step(s) == SQLITE_ROW) {
        const unsigned char* channel = sqlite3_column_text(s, 7);
        const std::string channelId = channel ? reinterpret_cast<const char*>(channel) : "";
        // Channels are matched here by exact text rather than in the SQL, since the list can have
        // any length. An empty list therefore yields no records.
        if (std::find(channels.begin(), channels.end(), channelId) == channels.end())
            continue;
        LocalRecordInfo_t record;
        ReadFile(s, 5, &record);
        records.push_back(record);
    }
    return records;
}

int CLocalRecordStore::AddAlarm(const AlarmRecordInfo& record, int64_t alarmTime, int alarmType,
                                const std::string& channelText)
{
    Statement insert(m_db,
                     "INSERT INTO alarm_record (id, alarm_time, alarm_type, alarm_channel, size, start_time, "
                     "end_time, stream_type, record_alarm_type, folder, file_name, channel_id, device_name, "
                     "channel_name) VALUES ((SELECT COALESCE(MAX(id) + 1, 0) FROM alarm_record), "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert)
        return -1;
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_int64(s, 1, alarmTime);
    sqlite3_bind_int(s, 2, alarmType);
    sqlite3_bind_text(s, 3, channelText.c_str(), int(channelText.size()), SQLITE_TRANSIENT);
    // Parameters 1 to 3 describe the alarm, 4 to 7 are the file's numbers and 9 to 13 its texts.
    // Number 8, between the groups, is the record's own alarm type, stored separately from the
    // alarmType argument.
    BindFile(s, 4, 9, record);
    sqlite3_bind_int(s, 8, record.nAlarmType);
    if (sqlite3_step(s) != SQLITE_DONE) {
        WKL_ERROR("local record store: an alarm recording cannot be written: %s", sqlite3_errmsg(m_db));
        return -1;
    }
    return InsertedId("alarm_record");
}

std::vector<AlarmRecordInfo> CLocalRecordStore::FindAlarm(int64_t alarmTime, int alarmType,
                                                          const std::string& channelText) const
{
    std::vector<AlarmRecordInfo> records;
    Statement select(m_db,
                     "SELECT id, size, start_time, end_time, stream_type, record_alarm_type, folder, file_name, "
                     "channel_id, device_name, channel_name FROM alarm_record "
                     "WHERE alarm_time = ?1 AND alarm_type = ?2 AND alarm_channel = ?3 ORDER BY id");
    if (!select)
        return records;
    sqlite3_stmt* s = select.get();
    sqlite3_bind_int64(s, 1, alarmTime);
    sqlite3_bind_int(s, 2, alarmType);
    sqlite3_bind_text(s, 3, channelText.c_str(), int(channelText.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW) {
        AlarmRecordInfo record;
        // The texts start at column 6 here, not 5 as in Find, because record_alarm_type takes
        // column 5.
        ReadFile(s, 6, &record);
        record.nAlarmType = sqlite3_column_int(s, 5);
        records.push_back(record);
    }
    return records;
}

bool CLocalRecordStore::RemoveDevice(int64_t deviceId, std::vector<std::string>* files)
{
    // A channel of the device starts with "<id>$"; compared as a prefix, not a LIKE pattern.
    const std::string prefix = std::to_string(deviceId) + "$";
    // Paths are gathered before the deletion, as they cannot be read once the rows are gone.
    const char* const tables[] = {"local_record", "alarm_record"};
    std::vector<std::string> found;
    for (const char* table : tables) {
        const std::string sql = std::string("SELECT folder, file_name FROM ") + table +
                                " WHERE substr(channel_id, 1, length(?1)) = ?1";
        Statement select(m_db, sql.c_str());
        if (!select)
            return false;
        sqlite3_bind_text(select.get(), 1, prefix.c_str(), int(prefix.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            // Joining first lets folders "/a" and "/a/" with the name "b" both become "/a/b",
            // which is then listed once.
            std::string path = ImagioSql::JoinPath(sqlite3_column_text(select.get(), 0),
                                                   sqlite3_column_text(select.get(), 1));
            // An alarm recording is often the same file as a local one.
            if (std::find(found.begin(), found.end(), path) == found.end())
                found.push_back(std::move(path));
        }
    }
    // IMMEDIATE takes the write lock at the start, so a busy database is noticed before any row is
    // deleted.
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool ok = true;
    for (const char* table : tables) {
        const std::string sql =
            std::string("DELETE FROM ") + table + " WHERE substr(channel_id, 1, length(?1)) = ?1";
        // Scoped to the loop body, so each statement is finalised before the COMMIT or ROLLBACK
        // below.
        Statement remove(m_db, sql.c_str());
        ok = ok && remove;
        if (!ok)
            break;
        sqlite3_bind_text(remove.get(), 1, prefix.c_str(), int(prefix.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(remove.get()) == SQLITE_DONE;
    }
    if (!ok || sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Logged before the ROLLBACK, which would replace the error message. The rollback also
        // ends a transaction whose COMMIT failed; otherwise the next BEGIN would be refused.
        WKL_ERROR("local record store: the recordings of a device cannot be removed: %s", sqlite3_errmsg(m_db));
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    // Reached only after the commit, so on failure the caller's list is unchanged. Paths are
    // appended to what it already holds, and a null pointer is accepted.
    if (files)
        files->insert(files->end(), found.begin(), found.end());
    return true;
}

} // namespace Nexa
