#pragma once

#include <QString>

struct sqlite3;
struct AlarmEvent_t;

// The statements the client runs on the platform's alarm log (table adm_log_alarm). A row belongs to an
// alarm by five key columns: device id and channel number (both from the alarm's channel text), alarm
// type, alarm status and the alarm time as text to the second. Every value is bound, never formatted in.
// The platform writes the same file from its own connection: outside a transaction, a statement that
// meets its lock is tried again a few times (each try waits the connection's busy timeout) before it fails.
class AlarmLogTable
{
public:
    struct RowKey
    {
        qint64 deviceCode = 0;
        int channelSeq = 0;
        int alarmType = -1;
        int alarmStat = 0;
        QString alarmDate;
    };

    enum class Result
    {
        Done,            // the statement ran (a row was found, or the update ran)
        NoRow,           // find-row found nothing
        PrepareFailed,   // the statement could not be prepared (no table, closed database, ...)
        StepFailed,      // the statement was prepared but failed; the error text says why when there is one
    };

    // The alarm time as the log stores it.
    static QString DateText(const AlarmEvent_t& event);

    // The key of the event's row with the given status. False when the channel text does not split into
    // exactly four "$" parts; with bareDeviceAllowed a single part names that device's channel 0.
    static bool KeyOf(const AlarmEvent_t& event, int status, bool bareDeviceAllowed, RowKey* key);

    // Finds the first row of the key. With a row, the picture path (17th column) and rule path (18th)
    // are read when the pointers are given; *pathsValid tells whether both columns were non-NULL.
    static Result FindRow(sqlite3* db, const RowKey& key, QString* picPath = nullptr, QString* rulePath = nullptr,
                          bool* pathsValid = nullptr);

    // Sets PIC_PATH and RULE_PATH on the key's rows.
    static Result WritePaths(sqlite3* db, const RowKey& key, const QString& picPath, const QString& rulePath,
                             QString* error);

    // Sets the handling columns on the key's rows.
    static Result WriteHandling(sqlite3* db, const RowKey& key, const QString& user, const QString& date,
                                const QString& message, int state, QString* error);

    // Inserts the row of a device that came back online (type 24 as the event gives it).
    static Result InsertReconnection(sqlite3* db, const AlarmEvent_t& event, QString* error);
};
