#include "nexa/lograclientlogstore.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QString>

#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"
#include "nexa/logralogsearch.h"

namespace Nexa {

const char* const CClientLogStore::FileName = "ClientLog.db";

namespace {
const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS client_log (ID INTEGER PRIMARY KEY AUTOINCREMENT, USER_NAME TEXT, "
    "LOG_TIME INTEGER, LOG_CLASS INTEGER, CLASS_TEXT TEXT, LOG_TYPE INTEGER, TYPE_TEXT TEXT, "
    "DEVICE_NAME TEXT, CHANNEL_NAME TEXT, DETAIL TEXT);"
    "CREATE INDEX IF NOT EXISTS client_log_time ON client_log (LOG_TIME, ID);";
const char kInsert[] =
    "INSERT INTO client_log (USER_NAME, LOG_TIME, LOG_CLASS, CLASS_TEXT, LOG_TYPE, TYPE_TEXT, DEVICE_NAME, "
    "CHANNEL_NAME, DETAIL) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kColumns[] =
    "USER_NAME, LOG_TIME, LOG_CLASS, CLASS_TEXT, LOG_TYPE, TYPE_TEXT, DEVICE_NAME, CHANNEL_NAME, DETAIL";

// What OpenLocked gives for a store that has no record number left for a new record.
const int kIdsUsedUp = -1;

// A record at the highest number (written by another program: the client's own records count up from
// 1), or a sequence left there, makes every later insert fail for good.
bool IdsUsedUp(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db,
                           "SELECT max(coalesce((SELECT max(ID) FROM client_log), 0), "
                           "coalesce((SELECT seq FROM sqlite_sequence WHERE name = 'client_log'), 0))",
                           -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    const bool usedUp = sqlite3_step(statement) == SQLITE_ROW
                        && sqlite3_column_int64(statement, 0) == std::numeric_limits<sqlite3_int64>::max();
    sqlite3_finalize(statement);
    return usedUp;
}

// A record's text field, which a careless caller may have filled to the last byte without a terminator.
template <size_t N>
void BindField(sqlite3_stmt* statement, int index, const char (&field)[N])
{
    sqlite3_bind_text(statement, index, field, static_cast<int>(strnlen(field, N)), SQLITE_TRANSIENT);
}

// Copies a stored text into a record's field: at most N - 1 bytes, never ending inside a UTF-8 character.
template <size_t N>
void ReadField(sqlite3_stmt* statement, int column, char (&field)[N])
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    size_t length = text ? static_cast<size_t>(sqlite3_column_bytes(statement, column)) : 0;
    if (length > N - 1) {
        length = N - 1;
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
            --length;
    }
    if (length)
        std::memcpy(field, text, length);
    field[length] = '\0';
}

// A row of kColumns as a record.
void ReadRecord(sqlite3_stmt* statement, ClientLogInfo& info)
{
    ReadField(statement, 0, info.szUserName);
    info.nTime = sqlite3_column_int64(statement, 1);
    info.nLogClass = sqlite3_column_int(statement, 2);
    ReadField(statement, 3, info.szLogClass);
    info.nLogType = sqlite3_column_int(statement, 4);
    ReadField(statement, 5, info.szLogType);
    ReadField(statement, 6, info.szDeviceName);
    ReadField(statement, 7, info.szChannelName);
    ReadField(statement, 8, info.szDetail);
}

// The keyword as a LIKE pattern that matches it as a plain substring: "%", "_" and the escape character
// itself lose their meaning.
std::string LikePattern(const char* keyword)
{
    std::string pattern = "%";
    for (const char* c = keyword; *c; ++c) {
        if (*c == '%' || *c == '_' || *c == '\\')
            pattern += '\\';
        pattern += *c;
    }
    pattern += '%';
    return pattern;
}

// The WHERE clause of a query and the values it binds, every parameter numbered: ?1 and ?2 the time
// bounds, then one per type code, then the keyword pattern once for all the columns it is matched in (a
// keyword the text index cannot serve).
struct Condition
{
    std::string sql;
    int64_t start = 0;
    int64_t end = 0;
    std::vector<int32_t> types;
    std::string pattern;
    bool anyType = true;
    int next = 3; // the first parameter number after those of the condition

    Condition(int64_t from, int64_t to, const char* keyword, const std::map<int32_t, int32_t>* typeList)
        : start(from), end(to)
    {
        sql = " WHERE LOG_TIME >= ?1 AND LOG_TIME <= ?2";
        if (typeList) {
            anyType = false;
            for (const auto& entry : *typeList)
                types.push_back(entry.second);
            if (!types.empty()) {
                sql += " AND LOG_TYPE IN (";
                for (size_t i = 0; i < types.size(); ++i)
                    sql += (i ? ", ?" : "?") + std::to_string(next++);
                sql += ')';
            }
        }
        if (keyword && *keyword) {
            pattern = LikePattern(keyword);
            const std::string p = "?" + std::to_string(next++);
            sql += " AND (";
            const char* const columns[] = {"USER_NAME", "TYPE_TEXT", "DEVICE_NAME", "CHANNEL_NAME", "DETAIL"};
            for (size_t i = 0; i < 5; ++i)
                sql += std::string(i ? " OR " : "") + columns[i] + " LIKE " + p + " ESCAPE '\\'";
            sql += ')';
        }
    }
    // An empty type list names no record at all.
    bool MatchesNothing() const { return !anyType && types.empty(); }
    void Bind(sqlite3_stmt* statement) const
    {
        int index = 1;
        sqlite3_bind_int64(statement, index++, start);
        sqlite3_bind_int64(statement, index++, end);
        for (int32_t type : types)
            sqlite3_bind_int(statement, index++, type);
        if (!pattern.empty())
            sqlite3_bind_text(statement, index, pattern.c_str(), static_cast<int>(pattern.size()), SQLITE_TRANSIENT);
    }
};
} // namespace

CClientLogStore::CClientLogStore() : m_matches(new KeywordMatches) {}

CClientLogStore::~CClientLogStore()
{
    Close();
}

bool CClientLogStore::Open(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    if (m_db) {
        sqlite3_close(m_db);
        m_db = nullptr;
    }
    const QString dir = QString::fromStdString(folder).replace('\\', '/');
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return false;
    const QString path = QDir(dir).filePath(QString::fromLatin1(FileName));
    // A damaged file is set aside (the operator is told) and a new store started in its place.
    Koina::CheckSqliteStore(path);
    m_path = path.toStdString();
    const int rc = OpenLocked(m_path);
    if (rc != SQLITE_OK) {
        // A database the log's tables cannot be made in (another program's), or one another program has
        // left without a record number to take, is kept the same way.
        const bool notOurs = rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT || rc == SQLITE_ERROR || rc == kIdsUsedUp;
        if (!notOurs || !QFile::exists(path) || !Koina::SetAsideForeignStore(path)
            || OpenLocked(m_path) != SQLITE_OK)
            return false;
    }
    // A failed clean-up leaves old records behind; the store itself is usable.
    PurgeLocked();
    return true;
}

int CClientLogStore::OpenLocked(const std::string& path)
{
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(db);
        return rc;
    }
    sqlite3_busy_timeout(db, 5000);
    // The tables are made, or found, in one transaction before anything else touches the file: another
    // program's database is then left exactly as it was, to be set aside whole.
    rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        // A table of that name made by another program lacks the log's columns: no record could be kept.
        const std::string probe = std::string("SELECT ") + kColumns + " FROM client_log LIMIT 0";
        rc = sqlite3_exec(db, probe.c_str(), nullptr, nullptr, nullptr);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && IdsUsedUp(db))
        rc = kIdsUsedUp;
    if (rc != SQLITE_OK) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc;
    }
    // One record per operator action: a write-ahead log keeps each insert cheap, and a crash loses at most
    // the last records, never the file.
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    // A keyword search reads scattered pages of a large file: read through a mapping of the file, they
    // come straight from the system's cache instead of a read and a copy each.
    sqlite3_exec(db, "PRAGMA mmap_size=1073741824;", nullptr, nullptr, nullptr);
    // Without the index (an SQLite built without it) keywords are matched record by record.
    m_textIndex = CreateTextIndex(db);
    m_db = db;
    return SQLITE_OK;
}

void CClientLogStore::Close()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_generation;
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

bool CClientLogStore::IsOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_db != nullptr;
}

bool CClientLogStore::SetKeepFrom(int64_t oldestSecs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_keepFrom = oldestSecs;
    return !m_db || PurgeLocked();
}

bool CClientLogStore::PurgeLocked()
{
    if (m_keepFrom <= 0)
        return true;
    ++m_generation;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    // Records leaving the store leave the index first: it needs their texts to find its entries.
    bool ok = !m_textIndex || UnindexOldLocked(m_keepFrom);
    sqlite3_stmt* statement = nullptr;
    ok = ok && sqlite3_prepare_v2(m_db, "DELETE FROM client_log WHERE LOG_TIME < ?1", -1, &statement, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_bind_int64(statement, 1, m_keepFrom);
        ok = sqlite3_step(statement) == SQLITE_DONE;
    }
    sqlite3_finalize(statement);
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool CClientLogStore::Write(const ClientLogInfo& info)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return false;
    ++m_generation;
    if (InsertLocked(info))
        return true;
    // Another program wrote a record at the highest number while the client ran: the store is kept aside
    // as any store the client cannot use, the operator is told, and the log goes on in a new one.
    if (IdsUsedUp(m_db)) {
        sqlite3_close(m_db);
        m_db = nullptr;
        const QString path = QString::fromStdString(m_path);
        if (Koina::SetAsideForeignStore(path) && OpenLocked(m_path) == SQLITE_OK && InsertLocked(info))
            return true;
    }
    WKL_ERROR("A record of the client's log cannot be written to %s", m_path.c_str());
    return false;
}

bool CClientLogStore::InsertLocked(const ClientLogInfo& info)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, kInsert, -1, &statement, nullptr) != SQLITE_OK)
        return false;
    BindField(statement, 1, info.szUserName);
    sqlite3_bind_int64(statement, 2, info.nTime);
    sqlite3_bind_int(statement, 3, info.nLogClass);
    BindField(statement, 4, info.szLogClass);
    sqlite3_bind_int(statement, 5, info.nLogType);
    BindField(statement, 6, info.szLogType);
    BindField(statement, 7, info.szDeviceName);
    BindField(statement, 8, info.szChannelName);
    BindField(statement, 9, info.szDetail);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

bool CClientLogStore::Query(int64_t start, int64_t end, const char* keyword,
                            const std::map<int32_t, int32_t>* types, int32_t offset, int32_t count,
                            std::map<int32_t, ClientLogInfo*>& result)
{
    if (offset < 0 || count < 0)
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return false;
    if (const std::vector<int64_t>* ids = KeywordMatchesLocked(start, end, keyword, types)) {
        sqlite3_stmt* statement = nullptr;
        const std::string sql = std::string("SELECT ") + kColumns + " FROM client_log WHERE ID = ?1";
        if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return false;
        // The matches are in time order; pages count from the newest.
        const size_t first = std::min(ids->size(), size_t(offset));
        const size_t last = count == 0 ? ids->size() : std::min(ids->size(), first + size_t(count));
        int32_t key = 0;
        bool ok = true;
        for (size_t i = first; i < last && ok; ++i) {
            sqlite3_reset(statement);
            sqlite3_bind_int64(statement, 1, (*ids)[ids->size() - 1 - i]);
            const int rc = sqlite3_step(statement);
            if (rc == SQLITE_ROW) {
                auto* info = new ClientLogInfo;
                ReadRecord(statement, *info);
                delete result[key];
                result[key++] = info;
            } else {
                ok = rc == SQLITE_DONE;
            }
        }
        sqlite3_finalize(statement);
        return ok;
    }
    const Condition condition(start, end, keyword, types);
    if (condition.MatchesNothing())
        return true;
    const std::string sql = std::string("SELECT ") + kColumns + " FROM client_log" + condition.sql
                            + " ORDER BY LOG_TIME DESC, ID DESC LIMIT ?" + std::to_string(condition.next) + " OFFSET ?"
                            + std::to_string(condition.next + 1);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    condition.Bind(statement);
    sqlite3_bind_int64(statement, condition.next, count == 0 ? -1 : count);
    sqlite3_bind_int64(statement, condition.next + 1, offset);
    int rc;
    int32_t key = 0;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto* info = new ClientLogInfo;
        ReadRecord(statement, *info);
        delete result[key];
        result[key++] = info;
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_DONE;
}

bool CClientLogStore::Count(int64_t start, int64_t end, const char* keyword,
                            const std::map<int32_t, int32_t>* types, int32_t& count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_db)
        return false;
    count = 0;
    if (const std::vector<int64_t>* ids = KeywordMatchesLocked(start, end, keyword, types)) {
        count = static_cast<int32_t>(ids->size());
        return true;
    }
    const Condition condition(start, end, keyword, types);
    if (condition.MatchesNothing())
        return true;
    const std::string sql = "SELECT COUNT(*) FROM client_log" + condition.sql;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    condition.Bind(statement);
    const bool ok = sqlite3_step(statement) == SQLITE_ROW;
    if (ok)
        count = static_cast<int32_t>(sqlite3_column_int64(statement, 0));
    sqlite3_finalize(statement);
    return ok;
}

} // namespace Nexa
