#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

struct sqlite3;
struct sqlite3_stmt;

// The one connection to AlarmScheme.db. Not thread-safe: the scheme store calls it only under its lock.
class AlarmSchemeDatabaseParser
{
public:
    // Opens the file at path (the configuration folder's AlarmScheme.db when empty) and creates the missing
    // tables. A file that does not open leaves the parser without connection: every operation then
    // returns -1.
    explicit AlarmSchemeDatabaseParser(const QString& path = QString());
    virtual ~AlarmSchemeDatabaseParser();
    AlarmSchemeDatabaseParser(const AlarmSchemeDatabaseParser&) = delete;
    AlarmSchemeDatabaseParser& operator=(const AlarmSchemeDatabaseParser&) = delete;

    bool IsOpen() const { return m_db != nullptr; }
    QString Path() const { return m_path; }

    // Replaces the map's content by every scheme of the file. 0, or -1 without connection or map.
    int LoadAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>* schemes);
    // Deletes the schemes of those keys (their rows in the other tables go by cascade). 0, also when none
    // was stored; -1 without connection, for an empty list or when the keys cannot be read.
    int DeleteAlarmSchemes(const QList<AlarmEventKey_t>& keys);

    // A nested transaction: only the outermost pair begins and commits.
    void BeginRoutine();
    void CommitRoutine();
    void RollBackRoutine();
    // Executes a statement without parameters; the SQLite result code (-1 without connection).
    int ExecOnce(const char* sql);

private:
    void Open(const QString& path);
    void CreateTables();
    void UpdateModifyTime();
    // Fills a new record with every part the file holds for the scheme row.
    void LoadScheme(qint64 id, AlarmScheme_t* scheme);

    QString m_path;
    sqlite3* m_db = nullptr;
    int m_depth = 0;
};
