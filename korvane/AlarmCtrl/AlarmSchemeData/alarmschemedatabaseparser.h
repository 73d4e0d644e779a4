#pragma once

#include <initializer_list>

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

#include "AlarmCtrl/AlarmEventData/alarmeventkey.h"
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

struct sqlite3;
namespace Koina {
struct SqliteStoreRule;
}

// The one connection to AlarmScheme.db. Not thread-safe: the scheme store calls it only under its lock.
// Every value reaches SQL as a bound parameter.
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

    // What makes a database the scheme store: its key table (another program's database in its place is set
    // aside).
    static Koina::SqliteStoreRule StoreRule();

    bool IsOpen() const { return m_db != nullptr; }
    // Opens the file again when it did not open before (held by another program then). Whether it is open.
    bool EnsureOpen();
    QString Path() const { return m_path; }

    // Replaces the map's content by every scheme of the file. 0, or -1 without connection or map, or when the
    // file cannot be read now (held by another program): the map is then empty.
    int LoadAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>* schemes);

    // Each writes one part of the key's scheme, adding the key row when missing; a whole scheme is written
    // by calling them in this order. 0, or -1 without connection or key row (SaveDefenceTimes: or days).
    int SaveOpenState(const AlarmEventKey_t& key, bool open);
    int SaveBaseInfo(const AlarmEventKey_t& key, const AlarmSchemeBase_t& base);
    int SaveLinkVideoInfo(const AlarmEventKey_t& key, const LinkVideoInfo_t& video);
    int SaveLinkDoors(const AlarmEventKey_t& key, const QList<LinkDoor_t>& doors);
    int SaveLinkAlarmOuts(const AlarmEventKey_t& key, const QList<LinkAlarmOut_t>& outputs);
    // days: the seven day lists, Sunday first.
    int SaveDefenceTimes(const AlarmEventKey_t& key, const AlarmDefenceTime_t* days);

    // Deletes the schemes of those keys (their rows in the other tables go by cascade). 0, also when none
    // was stored; -1 without connection, for an empty list or when the keys cannot be read.
    int DeleteAlarmSchemes(const QList<AlarmEventKey_t>& keys);
    // Deletes every scheme whose key is not in the list; an empty list deletes them all.
    int DeleteOtherAlarmSchemes(const QList<AlarmEventKey_t>& keys);

    // A nested transaction: only the outermost pair begins and commits.
    // writing false: a routine that only reads, and does not wait for another program's write lock.
    void BeginRoutine(bool writing = true);
    void CommitRoutine();
    void RollBackRoutine();
    // Whether a statement, or the commit, of the outermost routine begun last has failed. A caller that
    // writes many schemes in one routine rolls it back instead of committing half of them.
    bool RoutineFailed() const { return m_failed; }
    // Executes a statement without parameters; the SQLite result code (-1 without connection).
    int ExecOnce(const char* sql);

private:
    void Open(const QString& path);
    void CreateTables();
    void UpdateModifyTime();
    // Fills a new record with every part the file holds for the scheme row.
    void LoadScheme(qint64 id, AlarmScheme_t* scheme);
    // Schemes whose key is (wanted true) or is not (false) in the list; -1 when the key rows cannot be read.
    int DeleteSchemes(const QList<AlarmEventKey_t>& keys, bool wanted);

    // Runs one statement with its values bound in order (an invalid value binds NULL, text binds as text,
    // everything else as an integer); the SQLite result code. A failure is logged and marks the routine.
    int Exec(const char* sql, std::initializer_list<QVariant> values = {});
    // The first column of the first row as an integer; found false (and -1) when there is no row.
    qint64 QueryInt(const char* sql, std::initializer_list<QVariant> values, bool* found);
    void Fail(const char* what);

    // The key rows and the two shared dictionaries of linked identifiers.
    int AddUniqueID(const AlarmEventKey_t& key);
    qint64 GetUniqueID(const AlarmEventKey_t& key, bool* found);
    int AddLinkVideoID(const QString& linkDevId);
    qint64 GetLinkVideoID(const QString& linkDevId, bool* found);
    int AddLinkAlarmOutID(const QString& linkAlarmId);
    qint64 GetLinkAlarmOutID(const QString& linkAlarmId, bool* found);
    // The key a new row of a table is given: none (NULL: the table counts on) until its keys reach the top
    // of their range, where the table would refuse every new row; then one left free below. The rows
    // already there keep their keys, and so every link between them.
    QVariant NewKey(const char* table, const char* column);
    void AddBaseRow(qint64 id);
    // The key row of a part writer, added when missing; found false when it still cannot be had.
    qint64 SchemeRow(const AlarmEventKey_t& key, bool* found);

    int SaveLinkVideo(const AlarmEventKey_t& key, int window, const LinkVideoChannel_t& channel);
    int SaveSplitInfo(const AlarmEventKey_t& key, const SplitInfo_t& split);

    QString m_path;
    sqlite3* m_db = nullptr;
    int m_depth = 0;
    bool m_failed = false;
};
