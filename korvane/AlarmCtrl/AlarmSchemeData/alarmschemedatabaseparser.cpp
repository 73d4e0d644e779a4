#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

#include <sqlite3.h>

#include "View/Common/vudevefunc.h"
#include "wkl/dprintlog.h"

namespace {

// A prepared statement that finalises itself.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            WKL_ERROR("AlarmSchemeDatabaseParser prepare failed, error = %s", sqlite3_errmsg(db));
            m_stmt = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

const char* const kCreateTables[] = {
    "create table if not exists AlarmUniqueID (AlarmUniqueID integer primary key autoincrement NOT NULL, "
    "strEventSource VARCHAR[(1000)], AlarmType integer)",
    "create table if not exists AlarmBaseInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, bOpen bit, bOpenSound bit, bEmapTwinkle bit, SplitRow integer, SplitCloum integer, "
    "SplitCount integer, foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) "
    "on delete cascade on update cascade)",
    nullptr, // the bSendEmail column, added below
    "create table if not exists AlarmSplitInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, windowID integer, bEnable bit, iCombine integer, X1 integer, X2 integer, Y1 integer, "
    "Y2 integer, foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) "
    "on delete cascade on update cascade)",
    "create table if not exists AlarmLinkVideoID (AlarmLinkVideoID integer primary key autoincrement NOT NULL, "
    "strLinkDevID VARCHAR[(1000)])",
    "create table if not exists AlarmLinkVideoInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, AlarmLinkVideoID integer, WindowID integer, bOpen bit, bRecord bit, "
    "Preposition integer, StreamType integer, Time integer, "
    "foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) on delete cascade on update cascade, "
    "foreign key(AlarmLinkVideoID) references AlarmLinkVideoID(AlarmLinkVideoID) "
    "on delete cascade on update cascade)",
    "create table if not exists AlarmLinkAlarmOutID (AlarmLinkAlarmOutID integer primary key autoincrement "
    "NOT NULL, strLinkAlarmID VARCHAR[(1000)])",
    "create table if not exists AlarmLinkDoorInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, AlarmLinkDoorID integer, bAlwaysOpen bit, "
    "foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) on delete cascade on update cascade)",
    "create table if not exists AlarmLinkAlarmOutInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, AlarmLinkAlarmOutID integer, bAutoOpen bit, Time integer, "
    "foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) on delete cascade on update cascade, "
    "foreign key(AlarmLinkAlarmOutID) references AlarmLinkAlarmOutID(AlarmLinkAlarmOutID) "
    "on delete cascade on update cascade)",
    "create table if not exists BaseInfo (id integer primary key autoincrement NOT NULL, "
    "Version VARCHAR[(256)], ModifyTime VARCHAR[(256)])",
    "insert into BaseInfo (id) select 1 where not exists (select 1 from BaseInfo)",
    "update BaseInfo set Version = 'V2.01.0' where id = 1",
    "create table if not exists AlarmDefenceTimeInfo (id integer primary key autoincrement NOT NULL, "
    "AlarmUniqueID integer, Day integer, Begin integer, End intger, "
    "foreign key(AlarmUniqueID) references AlarmUniqueID(AlarmUniqueID) on delete cascade on update cascade)",
};

bool HasColumn(sqlite3* db, const char* table, const char* column)
{
    Statement stmt(db, "select 1 from pragma_table_info(?) where name = ?");
    if (!stmt)
        return false;
    sqlite3_bind_text(stmt.get(), 1, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt.get(), 2, column, -1, SQLITE_STATIC);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

} // namespace

AlarmSchemeDatabaseParser::AlarmSchemeDatabaseParser(const QString& path)
{
    Open(path.isEmpty() ? GetConfigFilePath(QStringLiteral("AlarmScheme.db")) : path);
}

AlarmSchemeDatabaseParser::~AlarmSchemeDatabaseParser()
{
    if (m_db)
        sqlite3_close(m_db);
}

void AlarmSchemeDatabaseParser::Open(const QString& path)
{
    if (m_db)
        return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    // The scheme tables rely on the cascades.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "PRAGMA cache_size=20000;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    m_db = db;
    m_path = path;
    BeginRoutine();
    CreateTables();
    CommitRoutine();
}

void AlarmSchemeDatabaseParser::CreateTables()
{
    for (const char* sql : kCreateTables) {
        if (sql) {
            ExecOnce(sql);
            continue;
        }
        // Files of earlier versions lack this column; asking first keeps the log free of a failure that
        // every start would otherwise repeat.
        if (!HasColumn(m_db, "AlarmBaseInfo", "bSendEmail"))
            ExecOnce("alter table AlarmBaseInfo add bSendEmail bit");
    }
}

void AlarmSchemeDatabaseParser::BeginRoutine()
{
    if (m_depth == 0)
        ExecOnce("Begin");
    ++m_depth;
}

void AlarmSchemeDatabaseParser::CommitRoutine()
{
    if (m_depth == 1)
        ExecOnce("COMMIT");
    if (m_depth > 0)
        --m_depth;
}

void AlarmSchemeDatabaseParser::RollBackRoutine()
{
    if (m_depth != 1)
        qDebug() << "AlarmSchemeDatabaseParser::RollBackRoutine Warning! Routine is not used correctly.";
    m_depth = 0;
    ExecOnce("rollback");
}

int AlarmSchemeDatabaseParser::ExecOnce(const char* sql)
{
    if (!m_db)
        return -1;
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (error) {
        qDebug() << "AlarmSchemeDatabaseParser ExecOnce failed, error =." << error;
        WKL_ERROR("AlarmSchemeDatabaseParser ExecOnce failed, error = %s", error);
        sqlite3_free(error);
    }
    return rc;
}

int AlarmSchemeDatabaseParser::LoadAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>* schemes)
{
    if (!m_db || !schemes)
        return -1;
    BeginRoutine();
    schemes->clear();
    Statement keys(m_db,
                   "select u.strEventSource, u.AlarmType, b.bOpen, b.bOpenSound, b.bEmapTwinkle, b.bSendEmail "
                   "from AlarmUniqueID u left join AlarmBaseInfo b on b.AlarmUniqueID = u.AlarmUniqueID "
                   "order by u.AlarmUniqueID, b.id");
    if (!keys) {
        CommitRoutine();
        return -1;
    }
    while (sqlite3_step(keys.get()) == SQLITE_ROW) {
        if (sqlite3_column_type(keys.get(), 0) == SQLITE_NULL)
            continue;
        const AlarmEventKey_t key(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 0))),
            sqlite3_column_int(keys.get(), 1));
        if (schemes->contains(key))
            continue;
        AlarmScheme_t scheme;
        scheme.bOpen = sqlite3_column_int(keys.get(), 2) != 0;
        scheme.stBaseInfo.bOpenSound = sqlite3_column_int(keys.get(), 3) != 0;
        scheme.stBaseInfo.bEmapTwinkle = sqlite3_column_int(keys.get(), 4) != 0;
        scheme.stBaseInfo.bSendEmail = sqlite3_column_int(keys.get(), 5) != 0;
        schemes->insert(key, scheme);
    }
    CommitRoutine();
    return 0;
}

int AlarmSchemeDatabaseParser::DeleteAlarmSchemes(const QList<AlarmEventKey_t>& keys)
{
    if (!m_db || keys.isEmpty())
        return -1;
    QSet<AlarmEventKey_t> wanted;
    for (const AlarmEventKey_t& key : keys)
        wanted.insert(key);

    QList<qint64> ids;
    {
        Statement rows(m_db, "select AlarmUniqueID, strEventSource, AlarmType from AlarmUniqueID");
        if (!rows)
            return -1;
        while (sqlite3_step(rows.get()) == SQLITE_ROW) {
            if (sqlite3_column_type(rows.get(), 1) == SQLITE_NULL)
                continue;
            const AlarmEventKey_t key(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1))),
                sqlite3_column_int(rows.get(), 2));
            if (wanted.contains(key))
                ids.append(sqlite3_column_int64(rows.get(), 0));
        }
    }
    if (ids.isEmpty())
        return 0;

    Statement remove(m_db, "delete from AlarmUniqueID where AlarmUniqueID = ?");
    if (remove) {
        for (qint64 id : ids) {
            sqlite3_bind_int64(remove.get(), 1, id);
            if (sqlite3_step(remove.get()) != SQLITE_DONE)
                WKL_ERROR("AlarmSchemeDatabaseParser delete failed, error = %s", sqlite3_errmsg(m_db));
            sqlite3_reset(remove.get());
        }
    }
    UpdateModifyTime();
    return 0;
}

void AlarmSchemeDatabaseParser::UpdateModifyTime()
{
    Statement update(m_db, "update BaseInfo set ModifyTime = ? where id = 1");
    if (!update)
        return;
    const QByteArray now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d hh:mm:ss")).toUtf8();
    sqlite3_bind_text(update.get(), 1, now.constData(), now.size(), SQLITE_TRANSIENT);
    sqlite3_step(update.get());
}
