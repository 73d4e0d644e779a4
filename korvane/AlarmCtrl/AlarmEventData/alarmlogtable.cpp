/*
 * Finds, updates and inserts rows of the alarm log through prepared SQLite statements. KeyOf turns
 * an alarm into a row key, which goes with the caller's connection to FindRow, WritePaths or
 * WriteHandling; InsertReconnection takes its values straight from the event. Each of these calls
 * builds its own Statement, binds it, runs it and finalizes it on return, so nothing is kept
 * between calls. Lock conflicts are retried inside Statement, at prepare as well as at step.
 */
#include "AlarmCtrl/AlarmEventData/alarmlogtable.h"

#include <sqlite3.h>

#include <QStringList>

#include "AlarmCtrl/AlarmEventData/alarmevent.h"

namespace {

// Positions ?1 to ?5 are the same key columns here and in the two updates, because BindKey fills
// them by number; the updates' own values start at ?6.
const char kFindRow[] = "SELECT * FROM adm_log_alarm WHERE DEVICE_CODE = ?1 AND CHANNEL_SEQ = ?2 AND ALARM_TYPE = ?3 "
                        "AND ALARM_STAT = ?4 AND ALARM_DATE = ?5";
const char kWritePaths[] = "UPDATE adm_log_alarm SET PIC_PATH = ?6, RULE_PATH = ?7 WHERE DEVICE_CODE = ?1 AND "
                           "CHANNEL_SEQ = ?2 AND ALARM_TYPE = ?3 AND ALARM_STAT = ?4 AND ALARM_DATE = ?5";
const char kWriteHandling[] = "UPDATE adm_log_alarm SET HANDLE_USER = ?6, HANDLE_DATE = ?7, HANDLE_MESSAGE = ?8, "
                              "HANDLE_STAT = ?9 WHERE DEVICE_CODE = ?1 AND CHANNEL_SEQ = ?2 AND ALARM_TYPE = ?3 AND "
                              "ALARM_STAT = ?4 AND ALARM_DATE = ?5";
// Numbered in its own order, so BindKey does not fit: ?1 is the alarm type here, but the device in
// the key.
const char kInsertReconnection[] =
    "INSERT INTO adm_log_alarm (ALARM_TYPE, ALARM_STAT, DEVICE_CODE, CHANNEL_SEQ, ALARM_DATE, ALARM_GRADE, "
    "HANDLE_MESSAGE, CHANNEL_NAME, HANDLE_STAT, ALARM_CODE, DEV_TYPE, RULE_PATH, PIC_PATH) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)";

// Zero-based positions in the SELECT * result, so they depend on the table's column order: a
// column added before them would shift both.
constexpr int kPicPathColumn = 16;
constexpr int kRulePathColumn = 17;
// Each attempt has already waited the connection's busy timeout; the platform's writer gives its own
// batches about as long before it gives up.
constexpr int kBusyAttempts = 5;

bool IsBusy(int code)
{
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// Outside a transaction nothing of ours holds a lock another connection could be waiting for, so a busy
// statement may wait again. Inside one, SQLite answers busy at once where waiting would deadlock: the
// caller's own retry (the next step) is the way out.
bool MayRetry(sqlite3* db, int code, int attempt)
{
    // Attempts count from 0: attempts 0 to 3 may go again, attempt 4 fails 4 + 1 < 5, so there are
    // five tries at most.
    return IsBusy(code) && attempt + 1 < kBusyAttempts && sqlite3_get_autocommit(db) != 0;
}

// A prepared statement that is finalized on every path out.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (!db)
            return;
        // Preparing reads the schema, which a writer's lock can hold up as well.
        for (int attempt = 0;; ++attempt) {
            const int code = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
            if (code == SQLITE_OK)
                return;
            sqlite3_finalize(m_stmt);
            m_stmt = nullptr;
            if (!MayRetry(db, code, attempt))
                return;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalize the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool IsPrepared() const { return m_stmt != nullptr; }
    sqlite3_stmt* Get() const { return m_stmt; }

    // One step; a step that met another connection's lock is run again from the start.
    int Step(sqlite3* db)
    {
        for (int attempt = 0;; ++attempt) {
            const int code = sqlite3_step(m_stmt);
            if (!MayRetry(db, code, attempt))
                return code;
            // A reset keeps the bound values, so the next run needs no new binding.
            sqlite3_reset(m_stmt);
        }
    }

    void BindText(int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because utf8 is gone
        // when this returns. The length is in bytes, not characters.
        sqlite3_bind_text(m_stmt, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }
    void BindKey(const AlarmLogTable::RowKey& key)
    {
        sqlite3_bind_int64(m_stmt, 1, key.deviceCode);
        sqlite3_bind_int(m_stmt, 2, key.channelSeq);
        sqlite3_bind_int(m_stmt, 3, key.alarmType);
        sqlite3_bind_int(m_stmt, 4, key.alarmStat);
        BindText(5, key.alarmDate);
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

QString ColumnText(sqlite3_stmt* stmt, int column)
{
    // The text is fetched before its length: this call may convert the value to UTF-8, and the
    // byte count must belong to that form.
    const unsigned char* text = sqlite3_column_text(stmt, column);
    return QString::fromUtf8(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, column));
}

AlarmLogTable::Result Run(sqlite3* db, Statement& statement, QString* error)
{
    // SQLITE_DONE says that the statement ran, not that it touched a row: an update whose key
    // matches nothing is Done as well.
    if (statement.Step(db) == SQLITE_DONE)
        return AlarmLogTable::Result::Done;
    if (error) {
        const char* message = sqlite3_errmsg(db);
        *error = message ? QString::fromUtf8(message) : QString();
    }
    return AlarmLogTable::Result::StepFailed;
}

} // namespace

QString AlarmLogTable::DateText(const AlarmEvent_t& event)
{
    // Milliseconds are dropped, so two alarms that agree in the other key parts and fall within
    // one second share a key, and an update reaches the rows of both.
    return event.dtAlarmTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool AlarmLogTable::KeyOf(const AlarmEvent_t& event, int status, bool bareDeviceAllowed, RowKey* key)
{
    QStringList parts = event.strChannelText.split(QLatin1Char('$'));
    // A bare "12" becomes "12$1$0$0", which is device 12, channel 0. A full "12$1$0$3" gives
    // device 12, channel 3; the two middle parts do not enter the key.
    if (bareDeviceAllowed && parts.size() == 1)
        parts = QStringLiteral("%1$1$0$0").arg(parts.first().toLongLong()).split(QLatin1Char('$'));
    // On false *key is left as it was. A part that is not a number is not refused here but read as
    // 0.
    if (parts.size() != 4)
        return false;
    key->deviceCode = parts.at(0).toLongLong();
    key->channelSeq = parts.at(3).toInt();
    key->alarmType = event.key.AlarmType;
    key->alarmStat = status;
    key->alarmDate = DateText(event);
    return true;
}

AlarmLogTable::Result AlarmLogTable::FindRow(sqlite3* db, const RowKey& key, QString* picPath, QString* rulePath,
                                             bool* pathsValid)
{
    Statement statement(db, kFindRow);
    if (!statement.IsPrepared())
        return Result::PrepareFailed;
    statement.BindKey(key);
    const int step = statement.Step(db);
    if (step != SQLITE_ROW)
        return step == SQLITE_DONE ? Result::NoRow : Result::StepFailed;
    sqlite3_stmt* row = statement.Get();
    if (pathsValid) {
        // The paths are read only when pathsValid is given too. If either column is NULL, or the
        // result has fewer than 18 columns, neither output is written.
        const int columns = sqlite3_column_count(row);
        *pathsValid = columns > kRulePathColumn && sqlite3_column_type(row, kPicPathColumn) != SQLITE_NULL
                      && sqlite3_column_type(row, kRulePathColumn) != SQLITE_NULL;
        if (*pathsValid) {
            if (picPath)
                *picPath = ColumnText(row, kPicPathColumn);
            if (rulePath)
                *rulePath = ColumnText(row, kRulePathColumn);
        }
    }
    return Result::Done;
}

AlarmLogTable::Result AlarmLogTable::WritePaths(sqlite3* db, const RowKey& key, const QString& picPath,
                                                const QString& rulePath, QString* error)
{
    Statement statement(db, kWritePaths);
    if (!statement.IsPrepared()) {
        // The message belongs to the connection's latest call, so it is read before anything else
        // runs there; without a connection the text is empty.
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        return Result::StepFailed;
    }
    statement.BindKey(key);
    statement.BindText(6, picPath);
    statement.BindText(7, rulePath);
    return Run(db, statement, error);
}

AlarmLogTable::Result AlarmLogTable::WriteHandling(sqlite3* db, const RowKey& key, const QString& user,
                                                   const QString& date, const QString& message, int state,
                                                   QString* error)
{
    Statement statement(db, kWriteHandling);
    if (!statement.IsPrepared()) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        return Result::StepFailed;
    }
    statement.BindKey(key);
    statement.BindText(6, user);
    statement.BindText(7, date);
    statement.BindText(8, message);
    sqlite3_bind_int(statement.Get(), 9, state);
    return Run(db, statement, error);
}

AlarmLogTable::Result AlarmLogTable::InsertReconnection(sqlite3* db, const AlarmEvent_t& event, QString* error)
{
    Statement statement(db, kInsertReconnection);
    if (!statement.IsPrepared()) {
        if (error)
            *error = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString();
        return Result::StepFailed;
    }
    // Takes what stands before the first "$", so a bare id and a full four-part text both give the
    // device.
    const qint64 device = event.strChannelText.section(QLatin1Char('$'), 0, 0).toLongLong();
    sqlite3_bind_int(statement.Get(), 1, event.key.AlarmType);
    sqlite3_bind_int(statement.Get(), 2, event.nStatus);
    statement.BindText(3, QString::number(device));
    // Channel 0 is also what KeyOf gives for a bare device id, so such a key can find this row.
    sqlite3_bind_int(statement.Get(), 4, 0);
    statement.BindText(5, DateText(event));
    sqlite3_bind_int(statement.Get(), 6, 7);
    statement.BindText(7, QString());
    statement.BindText(8, QStringLiteral(" "));
    // The same number as kStateUnhandled in the alarm model.
    sqlite3_bind_int(statement.Get(), 9, 16);
    statement.BindText(10, QStringLiteral("110"));
    sqlite3_bind_int(statement.Get(), 11, 0);
    statement.BindText(12, QString());
    statement.BindText(13, QString());
    return Run(db, statement, error);
}
