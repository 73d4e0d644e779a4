#include "orbsdk/orbsdkalarmlog.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <sqlite3.h>

#include <QDateTime>

#include "koina/sqlitestorecheck.h"
#include "orbsdk/orbsdkalarmquery.h"

namespace OrbSdk {

namespace {
const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS adm_log_alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, DEVICE_CODE INTEGER, "
    "CHANNEL_SEQ INTEGER, ALARM_TYPE INTEGER, ALARM_STAT INTEGER, ALARM_DATE TEXT, ALARM_GRADE INTEGER DEFAULT 7, "
    "CHANNEL_NAME TEXT DEFAULT ' ', ALARM_CODE TEXT DEFAULT '', DEV_TYPE INTEGER DEFAULT 0, DEVICE_NAME TEXT, "
    "HANDLE_STAT INTEGER DEFAULT 16, HANDLE_USER TEXT, HANDLE_DATE TEXT, HANDLE_MESSAGE TEXT, ALARM_SOURCE TEXT, "
    "PIC_PATH TEXT, RULE_PATH TEXT);"
    "CREATE INDEX IF NOT EXISTS adm_log_alarm_key ON adm_log_alarm "
    "(DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE);";
const char kInsert[] =
    "INSERT INTO adm_log_alarm (DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, ALARM_SOURCE, "
    "DEVICE_NAME, PIC_PATH, RULE_PATH, DEV_TYPE, EXTRA_TEXT) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
const char kSelect[] =
    "SELECT ALARM_TYPE, ALARM_STAT, DEVICE_CODE, CHANNEL_SEQ, ALARM_DATE, HANDLE_MESSAGE, DEV_TYPE, HANDLE_STAT, "
    "RULE_PATH, PIC_PATH, EXTRA_TEXT FROM adm_log_alarm WHERE DEVICE_CODE = ?1 AND ALARM_DATE >= ?2 AND "
    "ALARM_DATE <= ?3";

std::string LocalTimeText(int64_t secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString();
}

// Copies a stored text into a record's field, cut to the field less its terminator.
template <size_t N>
void ReadText(sqlite3_stmt* statement, int column, char (&field)[N])
{
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const size_t length = text ? std::min(static_cast<size_t>(sqlite3_column_bytes(statement, column)), N - 1) : 0;
    if (length)
        std::memcpy(field, text, length);
    field[length] = '\0';
}

// The keyword as a LIKE pattern that matches it as a plain substring.
std::string LikePattern(const std::string& keyword)
{
    std::string pattern = "%";
    for (char c : keyword) {
        if (c == '%' || c == '_' || c == '\\')
            pattern += '\\';
        pattern += c;
    }
    return pattern + '%';
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
} // namespace

CAlarmLog::CAlarmLog(const std::string& configDir)
    : m_path(configDir.empty() ? std::string() : configDir + "/adm_log_alarm.db")
{
    // The table is there from the start, so the client and the log search find it before the first alarm.
    std::lock_guard<std::mutex> lock(m_mutex);
    Open();
}

CAlarmLog::~CAlarmLog()
{
    if (m_db)
        sqlite3_close(m_db);
}

bool CAlarmLog::Open()
{
    if (m_db)
        return true;
    if (m_path.empty())
        return false;
    Koina::CheckSqliteStore(QString::fromStdString(m_path));
    sqlite3* db = nullptr;
    if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    // Files of earlier versions lack the extra text; the column is added, nothing else changes.
    sqlite3_stmt* probe = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT EXTRA_TEXT FROM adm_log_alarm LIMIT 0", -1, &probe, nullptr) != SQLITE_OK
        && sqlite3_exec(db, "ALTER TABLE adm_log_alarm ADD COLUMN EXTRA_TEXT TEXT", nullptr, nullptr, nullptr)
               != SQLITE_OK) {
        sqlite3_finalize(probe);
        sqlite3_close(db);
        return false;
    }
    sqlite3_finalize(probe);
    // The client writes into the same file from its own connection.
    sqlite3_busy_timeout(db, 5000);
    m_db = db;
    return true;
}

bool CAlarmLog::Write(const std::vector<AlarmLogRow>& rows)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Open())
        return false;
    if (rows.empty())
        return true;
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    sqlite3_stmt* insert = nullptr;
    bool ok = sqlite3_prepare_v2(m_db, kInsert, -1, &insert, nullptr) == SQLITE_OK;
    for (size_t i = 0; ok && i < rows.size(); ++i) {
        const AlarmLogRow& row = rows[i];
        sqlite3_bind_int64(insert, 1, row.deviceCode);
        sqlite3_bind_int(insert, 2, row.channelSeq);
        sqlite3_bind_int(insert, 3, row.alarmType);
        sqlite3_bind_int(insert, 4, row.alarmStat);
        BindText(insert, 5, row.alarmDate);
        BindText(insert, 6, row.channelText);
        BindText(insert, 7, row.deviceName);
        BindText(insert, 8, row.picPath);
        BindText(insert, 9, row.rulePath);
        sqlite3_bind_int(insert, 10, row.devType);
        BindText(insert, 11, row.extraText);
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool CAlarmLog::DeleteDevice(int64_t deviceCode)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Open())
        return false;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM adm_log_alarm WHERE DEVICE_CODE = ?1", -1, &statement, nullptr)
        != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, deviceCode);
    const bool ok = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return ok;
}

bool CAlarmLog::ParseTypeList(const char* text, std::vector<int32_t>& types)
{
    types.clear();
    if (!text)
        return false;
    const size_t length = strnlen(text, 1024);
    if (length < 2 || text[0] != '(' || text[length - 1] != ')')
        return false;
    const std::string inner(text + 1, length - 2);
    if (inner.empty())
        return true;
    size_t at = 0;
    while (at <= inner.size()) {
        const size_t comma = std::min(inner.find(',', at), inner.size());
        const std::string item = inner.substr(at, comma - at);
        if (item.empty() || item.find_first_not_of("-0123456789") != std::string::npos)
            return false;
        errno = 0;
        char* end = nullptr;
        const long value = std::strtol(item.c_str(), &end, 10);
        if (errno != 0 || *end != '\0' || value < INT32_MIN || value > INT32_MAX)
            return false;
        types.push_back(static_cast<int32_t>(value));
        at = comma + 1;
    }
    return true;
}

bool CAlarmLog::Query(const AlarmLogFilter& filter, std::vector<AlarmLogRecord>& records)
{
    records.clear();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!Open())
        return false;
    if (filter.types.empty() || filter.count <= 0)
        return true;
    std::string sql = kSelect;
    int next = 4;
    sql += " AND ALARM_TYPE IN (";
    for (size_t i = 0; i < filter.types.size(); ++i)
        sql += (i ? ", ?" : "?") + std::to_string(next++);
    sql += ')';
    const std::string pattern = filter.keyword.empty() ? std::string() : LikePattern(filter.keyword);
    if (!pattern.empty()) {
        const std::string p = "?" + std::to_string(next++);
        sql += " AND (HANDLE_MESSAGE LIKE " + p + " ESCAPE '\\' OR EXTRA_TEXT LIKE " + p + " ESCAPE '\\' OR "
               "DEVICE_NAME LIKE " + p + " ESCAPE '\\' OR CHANNEL_NAME LIKE " + p + " ESCAPE '\\')";
    }
    sql += " ORDER BY ALARM_DATE, ID LIMIT ?" + std::to_string(next) + " OFFSET ?" + std::to_string(next + 1);

    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_int64(statement, 1, filter.deviceCode);
    BindText(statement, 2, LocalTimeText(filter.start));
    BindText(statement, 3, LocalTimeText(filter.end));
    int index = 4;
    for (int32_t type : filter.types)
        sqlite3_bind_int(statement, index++, type);
    if (!pattern.empty())
        BindText(statement, index, pattern);
    sqlite3_bind_int(statement, next, filter.count);
    sqlite3_bind_int(statement, next + 1, filter.offset);

    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        records.emplace_back();
        AlarmLogRecord& record = records.back();
        record.nAlarmType = sqlite3_column_int(statement, 0);
        record.nStatus = sqlite3_column_int(statement, 1);
        std::snprintf(record.szDeviceId, sizeof record.szDeviceId, "%lld",
                      static_cast<long long>(sqlite3_column_int64(statement, 2)));
        record.nChannel = sqlite3_column_int(statement, 3);
        const char* date = reinterpret_cast<const char*>(sqlite3_column_text(statement, 4));
        const QDateTime at = QDateTime::fromString(QString::fromLatin1(date ? date : ""),
                                                   QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        record.nAlarmTime = at.isValid() ? at.toSecsSinceEpoch() : 0;
        ReadText(statement, 5, record.szDealText);
        record.nDeviceType = sqlite3_column_int(statement, 6);
        record.nDealState = sqlite3_column_int(statement, 7);
        ReadText(statement, 8, record.szRulePath);
        ReadText(statement, 9, record.szPicPath);
        ReadText(statement, 10, record.szExtraText);
    }
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        records.clear();
    return rc == SQLITE_DONE;
}

} // namespace OrbSdk
