#pragma once

#include <QString>
#include <QtGlobal>

// The work of storing the run's alarms without the client around it: the rows the run added to the
// platform's alarm log, read back and written again into a store of their own (same schema, same
// statement, same number of transactions), each batch timed.
struct StoreBaseline
{
    qint64 rows = 0;
    qint64 batches = 0;
    double totalMs = 0;
    double batchP99Ms = 0;
    double batchMaxMs = 0;
};

// What the log file had written before the run: its commit counter and its last row.
struct LogMark
{
    qint64 commits = -1;
    qint64 lastId = 0;
};

// The log's mark now; commits is -1 when the file cannot be read.
LogMark MarkAlarmLog(const QString& logPath);

// Writes the rows the log gained since the mark into a fresh store in scratchDir, in as many transactions
// as the log took for them, split as evenly as they go. False when either store cannot be used.
bool MeasureStoreBaseline(const QString& logPath, const LogMark& before, const QString& scratchDir,
                          StoreBaseline& result);

