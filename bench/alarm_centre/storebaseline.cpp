/*
 * Measures what writing a run's alarm rows costs by replaying them from one SQLite log into a
 * separate store. MarkAlarmLog has to run before the alarms arrive, because MeasureStoreBaseline
 * later takes the difference between that mark and the log's present state. The ID in the mark
 * selects the rows to replay, and the growth of the commit counter sets how many batches they are
 * cut into. The log itself is opened read-only throughout.
 */
#include "storebaseline.h"

#include <sqlite3.h>

#include <algorithm>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include "orbsdk/orbsdkalarmlog.h"
#include "support/benchsupport.h"

namespace {

// The column order is fixed by the indexes ReadRows uses, 0 to 10; ordering by ID keeps the replay
// in the log's sequence.
const char kSelectRun[] =
    "SELECT DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, ALARM_SOURCE, DEVICE_NAME, PIC_PATH, "
    "RULE_PATH, DEV_TYPE, EXTRA_TEXT FROM adm_log_alarm WHERE ID > ?1 ORDER BY ID";

std::string Text(sqlite3_stmt* statement, int column)
{
    // The text is fetched before its byte count, since fetching may convert the value and change
    // its length. NULL becomes an empty string.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

// The file change counter of the database header: one more for every write transaction that committed.
qint64 CommitCounter(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray header = file.read(28);
    if (header.size() < 28)
        return -1;
    const auto* bytes = reinterpret_cast<const uchar*>(header.constData());
    // The counter is stored big-endian at offset 24: bytes 0, 0, 1, 2 give 258.
    return (qint64(bytes[24]) << 24) | (qint64(bytes[25]) << 16) | (qint64(bytes[26]) << 8) | qint64(bytes[27]);
}

bool ReadRows(const QString& path, qint64 afterId, std::vector<OrbSdk::AlarmLogRow>& rows)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_busy_timeout(db, 2000);
        ok = sqlite3_prepare_v2(db, kSelectRun, -1, &statement, nullptr) == SQLITE_OK;
    }
    if (ok) {
        sqlite3_bind_int64(statement, 1, afterId);
        int rc;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
            OrbSdk::AlarmLogRow row;
            row.deviceCode = sqlite3_column_int64(statement, 0);
            row.channelSeq = sqlite3_column_int(statement, 1);
            row.alarmType = sqlite3_column_int(statement, 2);
            row.alarmStat = sqlite3_column_int(statement, 3);
            row.alarmDate = Text(statement, 4);
            row.channelText = Text(statement, 5);
            row.deviceName = Text(statement, 6);
            row.picPath = Text(statement, 7);
            row.rulePath = Text(statement, 8);
            row.devType = sqlite3_column_int(statement, 9);
            row.extraText = Text(statement, 10);
            rows.push_back(std::move(row));
        }
        // Any end other than SQLITE_DONE, such as a lock outlasting the 2 second timeout, is a
        // failure, though rows may already hold part of the result.
        ok = rc == SQLITE_DONE;
    }
    // Runs on every path: both calls accept null, and a failed open can still leave a handle to
    // close.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}

} // namespace

LogMark MarkAlarmLog(const QString& logPath)
{
    LogMark mark;
    mark.commits = CommitCounter(logPath);
    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;
    // On an empty table max(ID) still returns one row, holding NULL, which reads as 0.
    if (sqlite3_open_v2(logPath.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK
        && sqlite3_prepare_v2(db, "SELECT max(ID) FROM adm_log_alarm", -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        mark.lastId = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return mark;
}

bool MeasureStoreBaseline(const QString& logPath, const LogMark& before, const QString& scratchDir,
                          StoreBaseline& result)
{
    result = StoreBaseline();
    const qint64 commits = CommitCounter(logPath);
    std::vector<OrbSdk::AlarmLogRow> rows;
    // A counter below the mark gives no usable difference, so it is refused.
    if (before.commits < 0 || commits < before.commits || !ReadRows(logPath, before.lastId, rows))
        return false;
    result.rows = qint64(rows.size());
    if (rows.empty())
        return true;
    // The bounds keep every batch non-empty: 10 rows with 3 commits make 3 batches, with 50
    // commits 10, with none 1.
    result.batches = qBound<qint64>(1, commits - before.commits, result.rows);

    if (!QDir().mkpath(scratchDir))
        return false;
    OrbSdk::CAlarmLog store(scratchDir.toStdString());
    std::vector<double> times;
    times.reserve(size_t(result.batches));
    for (qint64 i = 0; i < result.batches; ++i) {
        // Integer division leaves no gap or overlap: 10 rows in 3 batches split at 0, 3, 6 and 10.
        const auto from = rows.begin() + result.rows * i / result.batches;
        const auto to = rows.begin() + result.rows * (i + 1) / result.batches;
        // Copied before the clock starts, so only Write is timed.
        const std::vector<OrbSdk::AlarmLogRow> batch(from, to);
        QElapsedTimer clock;
        clock.start();
        if (!store.Write(batch))
            return false;
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
        result.totalMs += times.back();
    }
    result.batchMaxMs = *std::max_element(times.begin(), times.end());
    result.batchP99Ms = Bench::Percentile(times, 0.99);
    return true;
}
