#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace OrbSdk {

// One row of the platform's alarm log.
struct AlarmLogRow
{
    int64_t deviceCode = 0;
    int32_t channelSeq = 0;
    int32_t alarmType = 0;
    int32_t alarmStat = 0;
    std::string alarmDate;     // local time, "yyyy-MM-dd hh:mm:ss"
    std::string channelText;
    std::string deviceName;
    std::string picPath;
    std::string rulePath;
    int32_t devType = 0;
    std::string extraText;     // IVS object kind, crowd or people-number kind, or a state text
};

struct AlarmLogRecord;

// What one alarm log query asks for; every value is bound, never spliced into the statement.
struct AlarmLogFilter
{
    int64_t deviceCode = 0;
    int64_t start = 0;         // seconds since 1970, inclusive
    int64_t end = 0;
    std::vector<int32_t> types;
    std::string keyword;       // a plain substring of the note, extra text, device or channel name; empty: any
    int32_t offset = 0;
    int32_t count = 0;
};

// The platform's alarm log: table adm_log_alarm in adm_log_alarm.db of the configuration folder, one row
// per alarm the alarm module delivers, written before the alarm goes out. Columns, in this order: ID,
// DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, ALARM_GRADE, CHANNEL_NAME, ALARM_CODE,
// DEV_TYPE, DEVICE_NAME, HANDLE_STAT, HANDLE_USER, HANDLE_DATE, HANDLE_MESSAGE, ALARM_SOURCE, PIC_PATH
// (17th), RULE_PATH (18th), EXTRA_TEXT (added to older files). The client looks rows up by DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT
// and ALARM_DATE, and updates the paths and the handling columns.
class CAlarmLog
{
public:
    explicit CAlarmLog(const std::string& configDir);
    ~CAlarmLog();
    CAlarmLog(const CAlarmLog&) = delete;
    CAlarmLog& operator=(const CAlarmLog&) = delete;

    // Writes the rows in one transaction. False when the log cannot be opened or the transaction failed
    // (nothing of it stays).
    bool Write(const std::vector<AlarmLogRow>& rows);
    // The rows of the filter, oldest first (by alarm time, then by arrival), as answer records. False when
    // the log cannot be read.
    bool Query(const AlarmLogFilter& filter, std::vector<AlarmLogRecord>& records);
    // Removes every row of the device. False when the log cannot be opened or the rows cannot be removed.
    bool DeleteDevice(int64_t deviceCode);
    // Parses "(1,2,3)" into the codes; false for any other form. "()" gives no codes.
    static bool ParseTypeList(const char* text, std::vector<int32_t>& types);
    std::string Path() const { return m_path; }

private:
    bool Open();

    std::mutex m_mutex;
    std::string m_path;
    sqlite3* m_db = nullptr;
};

} // namespace OrbSdk
