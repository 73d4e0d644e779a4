/*
 * Keeps picture descriptions as rows of one SQLite table and reads them back by capture time and
 * channel. The constructor hands the file name and the table schema to the base class, and the
 * methods here run their statements on its m_db handle. Add writes a row under a new id; All and
 * Find both read through Select, which turns rows back into PictureFileInfo_t. RemoveDevice
 * deletes a device's rows and returns the paths they named, leaving the picture files themselves
 * on disk.
 */
#include "nexa/imagiopicturestore.h"

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace Nexa {

namespace {

using ImagioSql::CopyText;
using ImagioSql::Field;
using ImagioSql::Statement;

// IF NOT EXISTS leaves a table already in the file as it is, so a column added here does not reach
// existing files by itself.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS local_picture ("
    "id INTEGER PRIMARY KEY, format INTEGER, size INTEGER, capture_time INTEGER, flag INTEGER, "
    "folder TEXT, file_name TEXT, text0 TEXT, device_id TEXT, channel_id TEXT, reason TEXT, remark TEXT, "
    "device_name TEXT, channel_name TEXT)";

// The order here fixes the column numbers 0 to 13 that Select reads, so the two have to change
// together.
const char* const kColumns =
    "id, format, size, capture_time, flag, folder, file_name, text0, device_id, channel_id, reason, remark, "
    "device_name, channel_name";

} // namespace

const char* const CLocalPictureStore::FileName = "LocalPicture.db";

CLocalPictureStore::CLocalPictureStore()
    : CImagioSqliteStore(FileName, kSchema, "local picture store")
{
}

int CLocalPictureStore::Add(const PictureFileInfo_t& record)
{
    // The subquery gives the highest id plus one: ids 0, 1 and 5 lead to 6. On an empty table MAX
    // is NULL, NULL + 1 stays NULL, and COALESCE makes the first id 0. Deleting the highest row
    // frees its id for the next record.
    Statement insert(m_db,
                     "INSERT INTO local_picture (id, format, size, capture_time, flag, folder, file_name, text0, "
                     "device_id, channel_id, reason, remark, device_name, channel_name) "
                     "VALUES ((SELECT COALESCE(MAX(id) + 1, 0) FROM local_picture), "
                     "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    if (!insert)
        return -1;
    sqlite3_stmt* s = insert.get();
    sqlite3_bind_int(s, 1, record.nFormat);
    sqlite3_bind_int(s, 2, record.nSize);
    sqlite3_bind_int64(s, 3, record.nCaptureTime);
    sqlite3_bind_int(s, 4, record.nFlag);
    const std::string texts[] = {
        Field(record.szFolder, sizeof(record.szFolder)),         Field(record.szFileName, sizeof(record.szFileName)),
        Field(record.szText0, sizeof(record.szText0)),           Field(record.szDeviceId, sizeof(record.szDeviceId)),
        Field(record.szChannelId, sizeof(record.szChannelId)),   Field(record.szReason, sizeof(record.szReason)),
        Field(record.szRemark, sizeof(record.szRemark)),         Field(record.szDeviceName, sizeof(record.szDeviceName)),
        Field(record.szChannelName, sizeof(record.szChannelName))};
    // The id has no placeholder, so the four numbers are parameters 1 to 4 and the nine texts
    // follow as 5 to 13, in the column order of the INSERT.
    for (int i = 0; i < 9; ++i)
        sqlite3_bind_text(s, 5 + i, texts[i].c_str(), int(texts[i].size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE)
        return -1;
    return InsertedId("local_picture");
}

std::vector<PictureFileInfo_t> CLocalPictureStore::Select(const char* where, int64_t begin, int64_t end) const
{
    std::vector<PictureFileInfo_t> records;
    // The where text goes into the SQL as it stands, so callers pass fixed clauses and hand values
    // over as parameters.
    const std::string sql = std::string("SELECT ") + kColumns + " FROM local_picture " + where + " ORDER BY id";
    Statement select(m_db, sql.c_str());
    if (!select)
        return records;
    sqlite3_stmt* s = select.get();
    // The empty clause from All has no placeholders, so its zeros are not bound; the clause from
    // Find has two.
    if (sqlite3_bind_parameter_count(s) == 2) {
        sqlite3_bind_int64(s, 1, begin);
        sqlite3_bind_int64(s, 2, end);
    }
    while (sqlite3_step(s) == SQLITE_ROW) {
        PictureFileInfo_t record;
        record.nPictureId = sqlite3_column_int(s, 0);
        record.nFormat = sqlite3_column_int(s, 1);
        record.nSize = sqlite3_column_int(s, 2);
        record.nCaptureTime = sqlite3_column_int64(s, 3);
        record.nFlag = sqlite3_column_int(s, 4);
        CopyText(record.szFolder, sizeof(record.szFolder), sqlite3_column_text(s, 5));
        CopyText(record.szFileName, sizeof(record.szFileName), sqlite3_column_text(s, 6));
        CopyText(record.szText0, sizeof(record.szText0), sqlite3_column_text(s, 7));
        CopyText(record.szDeviceId, sizeof(record.szDeviceId), sqlite3_column_text(s, 8));
        CopyText(record.szChannelId, sizeof(record.szChannelId), sqlite3_column_text(s, 9));
        CopyText(record.szReason, sizeof(record.szReason), sqlite3_column_text(s, 10));
        CopyText(record.szRemark, sizeof(record.szRemark), sqlite3_column_text(s, 11));
        CopyText(record.szDeviceName, sizeof(record.szDeviceName), sqlite3_column_text(s, 12));
        CopyText(record.szChannelName, sizeof(record.szChannelName), sqlite3_column_text(s, 13));
        records.push_back(record);
    }
    return records;
}

std::vector<PictureFileInfo_t> CLocalPictureStore::All() const
{
    return Select("", 0, 0);
}

std::vector<PictureFileInfo_t> CLocalPictureStore::Find(int64_t begin, int64_t end,
                                                        const std::vector<std::string>& channels) const
{
    // The range leaves out begin and includes end: 100 and 200 match 101 to 200, so adjoining
    // ranges share no picture. Channels are compared afterwards in memory by exact text; an empty
    // channel list therefore gives no records.
    std::vector<PictureFileInfo_t> found = Select("WHERE capture_time > ?1 AND capture_time <= ?2", begin, end);
    found.erase(std::remove_if(found.begin(), found.end(),
                               [&channels](const PictureFileInfo_t& record) {
                                   return std::find(channels.begin(), channels.end(),
                                                    Field(record.szChannelId, sizeof(record.szChannelId))) ==
                                          channels.end();
                               }),
                found.end());
    return found;
}

bool CLocalPictureStore::RemoveDevice(int64_t deviceId, std::vector<std::string>* files)
{
    const std::string id = std::to_string(deviceId);
    // The "$" closes the number: for device 7 the prefix "7$" matches "7$1$0$2" but not
    // "77$1$0$2".
    const std::string channelPrefix = id + "$";
    // A channel of the device starts with "<id>$"; compared as a prefix, not a LIKE pattern.
    const char* const where = "WHERE device_id = ?1 OR substr(channel_id, 1, length(?2)) = ?2";
    std::vector<std::string> found;
    {
        // The paths are read first because the DELETE removes the rows that hold them; the block
        // ends this query before the DELETE runs.
        Statement select(m_db, (std::string("SELECT folder, file_name FROM local_picture ") + where).c_str());
        if (!select)
            return false;
        sqlite3_stmt* s = select.get();
        sqlite3_bind_text(s, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, channelPrefix.c_str(), int(channelPrefix.size()), SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW)
            found.push_back(ImagioSql::JoinPath(sqlite3_column_text(s, 0), sqlite3_column_text(s, 1)));
    }
    Statement remove(m_db, (std::string("DELETE FROM local_picture ") + where).c_str());
    if (!remove)
        return false;
    sqlite3_stmt* s = remove.get();
    sqlite3_bind_text(s, 1, id.c_str(), int(id.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(s, 2, channelPrefix.c_str(), int(channelPrefix.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(s) != SQLITE_DONE) {
        WKL_ERROR("local picture store: the pictures of a device cannot be removed: %s", sqlite3_errmsg(m_db));
        return false;
    }
    // The paths are appended to what the caller's list already holds, and only once the delete has
    // succeeded. A null list is allowed.
    if (files)
        files->insert(files->end(), found.begin(), found.end());
    return true;
}

} // namespace Nexa
