#include "orbsdk/orbsdkalarmlog.h"

#include <sqlite3.h>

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
    "DEVICE_NAME, PIC_PATH, RULE_PATH) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";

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
    sqlite3* db = nullptr;
    if (sqlite3_open(m_path.c_str(), &db) != SQLITE_OK || sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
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
        ok = sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (ok && sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

} // namespace OrbSdk
