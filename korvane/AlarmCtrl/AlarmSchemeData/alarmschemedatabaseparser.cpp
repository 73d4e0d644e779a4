/*
 * Keeps alarm schemes in an SQLite file: a key row in AlarmUniqueID for an event source and alarm
 * type, and the parts of the scheme in tables that refer to it. Saving a part looks up the key
 * row, then replaces or updates the part's rows; LoadAlarmSchemes walks the key rows and lets
 * LoadScheme read the parts. The methods share one connection, and BeginRoutine and CommitRoutine
 * count their depth so that only the outermost pair opens and ends a transaction. Deleting a key
 * row removes its parts through the foreign-key cascades.
 */
#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"

#include <QDateTime>
#include <QDebug>
#include <QSet>

#include <sqlite3.h>

#include "View/Common/vudevefunc.h"
#include "koina/sqlitefreekey.h"
#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"

namespace {

// A prepared statement that finalises itself.
class Statement
{
public:
    // A null connection or SQL that does not compile leaves the statement null, which the bool
    // conversion reports.
    Statement(sqlite3* db, const char* sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr) != SQLITE_OK) {
            WKL_ERROR("AlarmSchemeDatabaseParser prepare failed, error = %s", sqlite3_errmsg(db));
            m_stmt = nullptr;
        }
    }
    // Finalising a null statement does nothing, so no check is needed.
    ~Statement() { sqlite3_finalize(m_stmt); }
    // A copy would finalise the same statement twice.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_stmt != nullptr; }
    sqlite3_stmt* get() const { return m_stmt; }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// Run in this order each time the file is opened, so each entry must bear repeating: tables are
// made only if absent, the BaseInfo row goes only into an empty table, and the version update
// writes the same text again. The null entry has to stay behind AlarmBaseInfo, the table it
// extends.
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
    // SQLITE_STATIC makes SQLite keep the bare pointer, so both texts must outlive the statement,
    // which ends with this call.
    sqlite3_bind_text(stmt.get(), 1, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(stmt.get(), 2, column, -1, SQLITE_STATIC);
    return sqlite3_step(stmt.get()) == SQLITE_ROW;
}

} // namespace

// Opening may fail without a word to the caller: m_db then stays null, and loading or saving
// returns -1 until EnsureOpen gets a connection.
AlarmSchemeDatabaseParser::AlarmSchemeDatabaseParser(const QString& path)
{
    Open(path.isEmpty() ? GetConfigFilePath(QStringLiteral("AlarmScheme.db")) : path);
}

// sqlite3_close refuses while a statement is not finalised. Each Statement here is local to one
// call, so none is left by now.
AlarmSchemeDatabaseParser::~AlarmSchemeDatabaseParser()
{
    if (m_db)
        sqlite3_close(m_db);
}

Koina::SqliteStoreRule AlarmSchemeDatabaseParser::StoreRule()
{
    Koina::SqliteStoreRule rule;
    rule.ownTable = QStringLiteral("AlarmUniqueID");
    return rule;
}

// Tries again with the path Open remembered; a connection that is already there is kept. False
// means there is still none.
bool AlarmSchemeDatabaseParser::EnsureOpen()
{
    if (!m_db && !m_path.isEmpty())
        Open(m_path);
    return m_db != nullptr;
}

void AlarmSchemeDatabaseParser::Open(const QString& path)
{
    if (m_db)
        return;
    // Kept also when the file does not open now (another program holds it whole): EnsureOpen tries again.
    m_path = path;
    Koina::CheckSqliteStore(path, StoreRule());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed too.
        sqlite3_close(db);
        return;
    }
    // Another program that writes the file now and then holds it only briefly: a statement waits for it.
    sqlite3_busy_timeout(db, Koina::SqliteBusyWaitMs());
    // The scheme tables rely on the cascades.
    sqlite3_exec(db, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr);
    if (sqlite3_exec(db, "PRAGMA cache_size=20000;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return;
    }
    m_db = db;
    BeginRoutine();
    CreateTables();
    CommitRoutine();
}

// Relies on the caller for the transaction. A failure other than a lock does not stop the list:
// the remaining statements are still tried.
void AlarmSchemeDatabaseParser::CreateTables()
{
    for (const char* sql : kCreateTables) {
        if (sql) {
            // Held by another program: the next statements would each wait as long again.
            const int rc = ExecOnce(sql) & 0xff;
            // The low byte is the primary result code, so extended codes count too:
            // SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xff is 5, SQLITE_BUSY.
            if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                return;
            continue;
        }
        // Files of earlier versions lack this column; asking first keeps the log free of a failure that
        // every start would otherwise repeat.
        if (!HasColumn(m_db, "AlarmBaseInfo", "bSendEmail"))
            ExecOnce("alter table AlarmBaseInfo add bSendEmail bit");
    }
}

// Only the outermost call starts a transaction and clears m_failed; a nested one just raises the
// depth, so several saves can be wrapped in one transaction. The writing flag of a nested call has
// no effect: the kind of transaction is settled by the outermost.
void AlarmSchemeDatabaseParser::BeginRoutine(bool writing)
{
    if (m_depth == 0) {
        m_failed = false;
        // A routine that writes takes the write lock first, waiting for another program that holds it: one
        // that read first could not wait for it (the two would hold each other up) and would fail at once.
        ExecOnce(writing ? "BEGIN IMMEDIATE" : "Begin");
    }
    // Raised even when the begin statement failed, so each call needs its CommitRoutine in either
    // case.
    ++m_depth;
}

// Commits at depth 1 only; a nested call merely steps down, and a call at depth 0 does nothing.
void AlarmSchemeDatabaseParser::CommitRoutine()
{
    // COMMIT also fails when no transaction is open, for instance after a failed begin. SQLite is
    // then in autocommit mode and there is nothing to give up, hence the last condition.
    if (m_depth == 1 && ExecOnce("COMMIT") != SQLITE_OK && m_db && !sqlite3_get_autocommit(m_db)) {
        // A commit that did not take leaves the transaction open: every later write would sit in it
        // and be lost with the connection. Give it up so the file stays as it was.
        sqlite3_exec(m_db, "rollback", nullptr, nullptr, nullptr);
    }
    if (m_depth > 0)
        --m_depth;
}

// Undoes everything since the outermost BeginRoutine, however deep the nesting. The depth goes
// straight to 0, so CommitRoutine calls of outer levels that still follow do nothing. A depth
// other than 1 is only warned about; the rollback is tried all the same.
void AlarmSchemeDatabaseParser::RollBackRoutine()
{
    if (m_depth != 1)
        qDebug() << "AlarmSchemeDatabaseParser::RollBackRoutine Warning! Routine is not used correctly.";
    m_depth = 0;
    ExecOnce("rollback");
}

// For SQL without values. Returns SQLite's result code, or -1 without a connection. A failure
// raises m_failed and a later success does not lower it, so the flag outlasts the statement that
// caused it.
int AlarmSchemeDatabaseParser::ExecOnce(const char* sql)
{
    if (!m_db)
        return -1;
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (error) {
        qDebug() << "AlarmSchemeDatabaseParser ExecOnce failed, error =." << error;
        WKL_ERROR("AlarmSchemeDatabaseParser ExecOnce failed, error = %s", error);
        // The message was allocated by SQLite and has to go back through sqlite3_free.
        sqlite3_free(error);
    }
    if (rc != SQLITE_OK)
        m_failed = true;
    return rc;
}

// Call it directly after the failing call: sqlite3_errmsg describes the latest one on the
// connection, and another call in between could replace the text.
void AlarmSchemeDatabaseParser::Fail(const char* what)
{
    m_failed = true;
    WKL_ERROR("AlarmSchemeDatabaseParser %s failed, error = %s", what, sqlite3_errmsg(m_db));
}

namespace {
// Binds by position, the first value to parameter 1. Statements that write ?1, ?2 and ?3 can thus
// use a value twice or out of order while the list holds it once.
void BindValues(sqlite3_stmt* stmt, std::initializer_list<QVariant> values)
{
    int index = 1;
    for (const QVariant& value : values) {
        if (value.type() == QVariant::String) {
            // An empty identifier is still a text: never NULL, which no lookup would find again.
            const QByteArray text = value.toString().toUtf8();
            // SQLITE_TRANSIENT makes SQLite copy the bytes, as text is gone before the statement
            // is stepped.
            sqlite3_bind_text(stmt, index, text.constData(), text.size(), SQLITE_TRANSIENT);
        } else if (!value.isValid()) {
            // An invalid variant is how NewKey says it has no number; NULL in an integer primary
            // key lets SQLite choose one.
            sqlite3_bind_null(stmt, index);
        } else {
            // Whatever is neither text nor invalid goes in as a 64-bit integer, so row ids keep
            // their full range.
            sqlite3_bind_int64(stmt, index, value.toLongLong());
        }
        ++index;
    }
}
} // namespace

// One step completes an insert, update or delete. SQLITE_OK means the statement ran, not that a
// row changed: an insert guarded by "where not exists" that adds nothing succeeds too. Without a
// connection the result is -1.
int AlarmSchemeDatabaseParser::Exec(const char* sql, std::initializer_list<QVariant> values)
{
    if (!m_db)
        return -1;
    Statement stmt(m_db, sql);
    if (!stmt) {
        m_failed = true;
        return sqlite3_errcode(m_db);
    }
    BindValues(stmt.get(), values);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Fail("Exec");
        return rc;
    }
    return SQLITE_OK;
}

// Returns the first column of the first row. As -1 could also be a stored value, only *found tells
// whether there was a row; it is written unchecked and must not be null. A step that ends in an
// error is logged and raises m_failed, while an empty result does not.
qint64 AlarmSchemeDatabaseParser::QueryInt(const char* sql, std::initializer_list<QVariant> values, bool* found)
{
    *found = false;
    if (!m_db)
        return -1;
    Statement stmt(m_db, sql);
    if (!stmt)
        return -1;
    BindValues(stmt.get(), values);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        *found = true;
        return sqlite3_column_int64(stmt.get(), 0);
    }
    if (rc != SQLITE_DONE)
        Fail("Query");
    return -1;
}

// Reads inside one transaction, so the key rows and their parts come from the same state of the
// file even if another program writes meanwhile. Without a connection or a map it returns -1 and
// touches nothing; later failures that return -1 leave the map empty.
int AlarmSchemeDatabaseParser::LoadAlarmSchemes(QMap<AlarmEventKey_t, AlarmScheme_t>* schemes)
{
    if (!m_db || !schemes)
        return -1;
    BeginRoutine(false);
    schemes->clear();
    Statement keys(m_db, "select AlarmUniqueID, strEventSource, AlarmType from AlarmUniqueID");
    if (!keys) {
        // The early way out has to step the depth down as well, or later routines would count as
        // nested and never commit.
        CommitRoutine();
        return -1;
    }
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(keys.get())) == SQLITE_ROW) {
        // A row without an event source forms no key and is passed over.
        if (sqlite3_column_type(keys.get(), 1) == SQLITE_NULL)
            continue;
        const AlarmEventKey_t key(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(keys.get(), 1))),
            sqlite3_column_int(keys.get(), 2));
        // When a key is stored twice, the row read first counts.
        if (schemes->contains(key))
            continue;
        AlarmScheme_t& scheme = (*schemes)[key];
        LoadScheme(sqlite3_column_int64(keys.get(), 0), &scheme);
    }
    CommitRoutine();
    if (step != SQLITE_DONE) {
        // Held by another program, or damaged where the key rows lie: not all of the schemes were read.
        WKL_ERROR("AlarmSchemeDatabaseParser LoadAlarmSchemes failed, error = %s", sqlite3_errmsg(m_db));
        schemes->clear();
        return -1;
    }
    return 0;
}

// Expects a freshly constructed scheme. Each block reads one table and finalises its statement at
// the end. The base row must come first, because the video and window blocks check their indexes
// against the layout read there. A part without rows keeps its defaults, apart from the layout and
// the periods, which are reset here.
void AlarmSchemeDatabaseParser::LoadScheme(qint64 id, AlarmScheme_t* scheme)
{
    // The pointer from SQLite holds only until the next step, so the text is copied into a QString
    // at once.
    auto text = [](sqlite3_stmt* stmt, int column) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)));
    };
    SplitInfo_t& split = scheme->stLinkVideoInfo.stSplitInfo;
    split.Zero();
    {
        Statement base(m_db, "select bOpen, bOpenSound, bEmapTwinkle, bSendEmail, SplitRow, SplitCloum, SplitCount "
                             "from AlarmBaseInfo where AlarmUniqueID = ? order by id limit 1");
        sqlite3_bind_int64(base.get(), 1, id);
        if (base && sqlite3_step(base.get()) == SQLITE_ROW) {
            scheme->bOpen = sqlite3_column_int(base.get(), 0) != 0;
            scheme->stBaseInfo.bOpenSound = sqlite3_column_int(base.get(), 1) != 0;
            scheme->stBaseInfo.bEmapTwinkle = sqlite3_column_int(base.get(), 2) != 0;
            scheme->stBaseInfo.bSendEmail = sqlite3_column_int(base.get(), 3) != 0;
            split.row = sqlite3_column_int(base.get(), 4);
            split.col = sqlite3_column_int(base.get(), 5);
            split.count = sqlite3_column_int(base.get(), 6);
        }
    }
    // The constructor armed each day around the clock. Without clearing, those periods would
    // remain beside the stored ones; a scheme with no stored period therefore ends up never armed.
    for (AlarmDefenceTime_t& day : scheme->lstDefenceTime)
        day.clear();
    {
        Statement periods(m_db, "select Day, Begin, End from AlarmDefenceTimeInfo where AlarmUniqueID = ?");
        sqlite3_bind_int64(periods.get(), 1, id);
        while (periods && sqlite3_step(periods.get()) == SQLITE_ROW) {
            const int day = sqlite3_column_int(periods.get(), 0);
            DefenceTime_t period;
            period.Begin = sqlite3_column_int(periods.get(), 1);
            period.End = sqlite3_column_int(periods.get(), 2);
            // The file counts days from 1 for Sunday to 7 for Saturday, the array from 0: day 7
            // goes to index 6, while 0 or 8 would fall outside the array and is dropped. So is a
            // period that starts below 0 or ends before it begins.
            if (day >= 1 && day <= AlarmScheme_t::DayCount && period.Begin >= 0 && period.End >= period.Begin)
                scheme->lstDefenceTime[day - 1].append(period);
        }
    }
    {
        // An inner join, so an output row whose number has no entry in the dictionary table is
        // left out.
        Statement outputs(m_db, "select i.bAutoOpen, i.Time, d.strLinkAlarmID from AlarmLinkAlarmOutInfo i "
                                "join AlarmLinkAlarmOutID d on d.AlarmLinkAlarmOutID = i.AlarmLinkAlarmOutID "
                                "where i.AlarmUniqueID = ? order by i.id");
        sqlite3_bind_int64(outputs.get(), 1, id);
        while (outputs && sqlite3_step(outputs.get()) == SQLITE_ROW) {
            LinkAlarmOut_t output;
            output.bAutoOpen = sqlite3_column_int(outputs.get(), 0) != 0;
            output.Time = sqlite3_column_int(outputs.get(), 1);
            output.strLinkAlarmID = text(outputs.get(), 2);
            scheme->lstLinkAlarmOut.append(output);
        }
    }
    {
        Statement doors(m_db, "select AlarmLinkDoorID, bAlwaysOpen from AlarmLinkDoorInfo where AlarmUniqueID = ? "
                              "order by id");
        sqlite3_bind_int64(doors.get(), 1, id);
        while (doors && sqlite3_step(doors.get()) == SQLITE_ROW) {
            LinkDoor_t door;
            // The number in the file is read back as decimal text; NULL leaves the identifier
            // empty.
            if (sqlite3_column_type(doors.get(), 0) != SQLITE_NULL)
                door.strDoorID = text(doors.get(), 0);
            door.bAlwaysOpen = sqlite3_column_int(doors.get(), 1) != 0;
            scheme->lstLinkDoor.append(door);
        }
    }
    {
        Statement videos(m_db, "select i.WindowID, i.bOpen, i.bRecord, i.Preposition, i.StreamType, i.Time, "
                               "d.strLinkDevID from AlarmLinkVideoInfo i join AlarmLinkVideoID d "
                               "on d.AlarmLinkVideoID = i.AlarmLinkVideoID where i.AlarmUniqueID = ? order by i.id");
        sqlite3_bind_int64(videos.get(), 1, id);
        while (videos && sqlite3_step(videos.get()) == SQLITE_ROW) {
            const int window = sqlite3_column_int(videos.get(), 0);
            // With a count of 4, windows 0 to 3 are taken and a row for window 4 is passed over.
            if (window < 0 || window >= split.count)
                continue;
            LinkVideoChannel_t channel;
            channel.bOpen = sqlite3_column_int(videos.get(), 1) != 0;
            channel.bRecord = sqlite3_column_int(videos.get(), 2) != 0;
            channel.Preposition = sqlite3_column_int(videos.get(), 3);
            channel.StreamType = sqlite3_column_int(videos.get(), 4);
            channel.Time = sqlite3_column_int(videos.get(), 5);
            channel.strLinkDevID = text(videos.get(), 6);
            // If a window has several rows, the one with the highest id stays, since insert
            // replaces the earlier entry.
            scheme->stLinkVideoInfo.mapLinkVideo.insert(window, channel);
        }
    }
    {
        Statement windows(m_db, "select windowID, bEnable, iCombine, X1, X2, Y1, Y2 from AlarmSplitInfo "
                                "where AlarmUniqueID = ?");
        sqlite3_bind_int64(windows.get(), 1, id);
        while (windows && sqlite3_step(windows.get()) == SQLITE_ROW) {
            const int window = sqlite3_column_int(windows.get(), 0);
            // The product is taken in 64 bits: 100000 rows by 100000 columns would overflow an
            // int. MaxWindows then keeps the index inside the wnds array, whatever grid the file
            // claims.
            if (window < 0 || window >= qint64(split.row) * split.col || window >= SplitInfo_t::MaxWindows)
                continue;
            SplitWndInfo_t& entry = split.wnds[window];
            entry.enable = sqlite3_column_int(windows.get(), 1) != 0;
            entry.combine = sqlite3_column_int(windows.get(), 2);
            entry.x1 = sqlite3_column_int(windows.get(), 3);
            entry.x2 = sqlite3_column_int(windows.get(), 4);
            entry.y1 = sqlite3_column_int(windows.get(), 5);
            entry.y2 = sqlite3_column_int(windows.get(), 6);
        }
    }
}

// --- key rows and dictionaries ----------------------------------------------------------------------------

int AlarmSchemeDatabaseParser::AddUniqueID(const AlarmEventKey_t& key)
{
    // The insert takes its values from a select that yields a row only while the key is absent, so
    // it can be repeated without doubling the key. The numbers tie values to places: ?1 the
    // source, ?2 the type, ?3 the new row's number, though ?3 is written first.
    return Exec("insert into AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) select ?3, ?1, ?2 where not "
                "exists (select 1 from AlarmUniqueID where strEventSource = ?1 and AlarmType = ?2)",
                {key.strEventSource, key.AlarmType, NewKey("AlarmUniqueID", "AlarmUniqueID")});
}

qint64 AlarmSchemeDatabaseParser::GetUniqueID(const AlarmEventKey_t& key, bool* found)
{
    // The lowest number wins if a key is stored twice, so repeated saves reach the same row.
    return QueryInt("select AlarmUniqueID from AlarmUniqueID where strEventSource = ? and AlarmType = ? "
                    "order by AlarmUniqueID limit 1",
                    {key.strEventSource, key.AlarmType}, found);
}

int AlarmSchemeDatabaseParser::AddLinkVideoID(const QString& linkDevId)
{
    // A channel identifier is stored once, and the video rows of the schemes refer to it by
    // number.
    return Exec("insert into AlarmLinkVideoID (AlarmLinkVideoID, strLinkDevID) select ?2, ?1 where not exists "
                "(select 1 from AlarmLinkVideoID where strLinkDevID = ?1)",
                {linkDevId, NewKey("AlarmLinkVideoID", "AlarmLinkVideoID")});
}

qint64 AlarmSchemeDatabaseParser::GetLinkVideoID(const QString& linkDevId, bool* found)
{
    return QueryInt("select AlarmLinkVideoID from AlarmLinkVideoID where strLinkDevID = ? "
                    "order by AlarmLinkVideoID limit 1",
                    {linkDevId}, found);
}

int AlarmSchemeDatabaseParser::AddLinkAlarmOutID(const QString& linkAlarmId)
{
    // Alarm outputs have their own numbering, so a number from here means nothing in
    // AlarmLinkVideoID.
    return Exec("insert into AlarmLinkAlarmOutID (AlarmLinkAlarmOutID, strLinkAlarmID) select ?2, ?1 where not "
                "exists (select 1 from AlarmLinkAlarmOutID where strLinkAlarmID = ?1)",
                {linkAlarmId, NewKey("AlarmLinkAlarmOutID", "AlarmLinkAlarmOutID")});
}

qint64 AlarmSchemeDatabaseParser::GetLinkAlarmOutID(const QString& linkAlarmId, bool* found)
{
    return QueryInt("select AlarmLinkAlarmOutID from AlarmLinkAlarmOutID where strLinkAlarmID = ? "
                    "order by AlarmLinkAlarmOutID limit 1",
                    {linkAlarmId}, found);
}

// A result of 0 or less becomes an invalid variant, which BindValues turns into NULL, leaving the
// number to SQLite. The insert therefore works with or without a key from here.
QVariant AlarmSchemeDatabaseParser::NewKey(const char* table, const char* column)
{
    const qint64 key = Koina::KeyForNewRow(m_db, table, column);
    return key > 0 ? QVariant(key) : QVariant();
}

// Adds the key row if needed, then looks it up, so new and existing schemes take the same path.
// The insert's result is not used: if it failed and no row exists, the lookup leaves *found false.
// The saves call this before their own BeginRoutine, so without an outer routine the key row is
// committed by itself.
qint64 AlarmSchemeDatabaseParser::SchemeRow(const AlarmEventKey_t& key, bool* found)
{
    *found = false;
    if (!m_db)
        return -1;
    AddUniqueID(key);
    return GetUniqueID(key, found);
}

void AlarmSchemeDatabaseParser::UpdateModifyTime()
{
    // The row with id 1 is put there by CreateTables. Local time, month and day without a leading
    // zero, hours, minutes and seconds with one.
    Exec("update BaseInfo set ModifyTime = ? where id = 1",
         {QDateTime::currentDateTime().toString(QStringLiteral("yyyy/M/d hh:mm:ss"))});
}

// --- part writers ------------------------------------------------------------------------------------------

void AlarmSchemeDatabaseParser::AddBaseRow(qint64 id)
{
    // Makes sure there is a row for the updates that follow, as an update without a matching row
    // changes nothing. The columns not named stay NULL, which LoadScheme reads as 0 and so as
    // switched off.
    Exec("insert into AlarmBaseInfo (id, AlarmUniqueID) select ?2, ?1 where not exists "
         "(select 1 from AlarmBaseInfo where AlarmUniqueID = ?1)",
         {id, NewKey("AlarmBaseInfo", "id")});
}

// Changes the switch alone and leaves the rest of the base row as it is. The result 0 says that
// the key row was found; a statement that fails after that shows in m_failed and the log, not in
// the return value.
int AlarmSchemeDatabaseParser::SaveOpenState(const AlarmEventKey_t& key, bool open)
{
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    BeginRoutine();
    AddBaseRow(id);
    Exec("update AlarmBaseInfo set bOpen = ? where AlarmUniqueID = ?", {int(open), id});
    UpdateModifyTime();
    CommitRoutine();
    return 0;
}

int AlarmSchemeDatabaseParser::SaveBaseInfo(const AlarmEventKey_t& key, const AlarmSchemeBase_t& base)
{
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    AddBaseRow(id);
    // bOpen and the layout live in the same row and keep their values.
    Exec("update AlarmBaseInfo set bOpenSound = ?, bEmapTwinkle = ?, bSendEmail = ? where AlarmUniqueID = ?",
         {int(base.bOpenSound), int(base.bEmapTwinkle), int(base.bSendEmail), id});
    UpdateModifyTime();
    return 0;
}

// Replaces the links and the layout in one transaction. SaveLinkVideo and SaveSplitInfo only look
// the key row up, which works because SchemeRow has made sure of it here.
int AlarmSchemeDatabaseParser::SaveLinkVideoInfo(const AlarmEventKey_t& key, const LinkVideoInfo_t& video)
{
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    BeginRoutine();
    // Windows that are no longer in the map would otherwise keep their old links.
    Exec("delete from AlarmLinkVideoInfo where AlarmUniqueID = ?", {id});
    for (auto it = video.mapLinkVideo.cbegin(); it != video.mapLinkVideo.cend(); ++it)
        SaveLinkVideo(key, it.key(), it.value());
    SaveSplitInfo(key, video.stSplitInfo);
    UpdateModifyTime();
    CommitRoutine();
    return 0;
}

// Stores one window's link without adding a missing key row, stamping the time or opening a
// transaction; those are the caller's part.
int AlarmSchemeDatabaseParser::SaveLinkVideo(const AlarmEventKey_t& key, int window, const LinkVideoChannel_t& channel)
{
    bool found = false;
    const qint64 id = GetUniqueID(key, &found);
    if (!found)
        return -1;
    // The dictionary entry has to exist first, because the video row refers to its number.
    AddLinkVideoID(channel.strLinkDevID);
    const qint64 linkId = GetLinkVideoID(channel.strLinkDevID, &found);
    if (!found)
        return -1;
    // The insert only provides a row for this scheme and window, and the update fills it, so a
    // window already stored is changed in place.
    Exec("insert into AlarmLinkVideoInfo (id, AlarmUniqueID, WindowID) select ?3, ?1, ?2 where not exists "
         "(select 1 from AlarmLinkVideoInfo where AlarmUniqueID = ?1 and WindowID = ?2)",
         {id, window, NewKey("AlarmLinkVideoInfo", "id")});
    Exec("update AlarmLinkVideoInfo set AlarmLinkVideoID = ?, bOpen = ?, bRecord = ?, Preposition = ?, "
         "StreamType = ?, Time = ? where AlarmUniqueID = ? and WindowID = ?",
         {linkId, int(channel.bOpen), int(channel.bRecord), channel.Preposition, channel.StreamType, channel.Time, id,
          window});
    return 0;
}

// Updates the layout in place instead of deleting it first. As in SaveLinkVideo, a missing key row
// gives -1.
int AlarmSchemeDatabaseParser::SaveSplitInfo(const AlarmEventKey_t& key, const SplitInfo_t& split)
{
    bool found = false;
    const qint64 id = GetUniqueID(key, &found);
    if (!found)
        return -1;
    AddBaseRow(id);
    Exec("update AlarmBaseInfo set SplitRow = ?, SplitCloum = ?, SplitCount = ? where AlarmUniqueID = ?",
         {split.row, split.col, split.count, id});
    // A layout has at most 64 windows; rows of windows beyond it stay and are ignored when reading.
    const qint64 windows = qBound<qint64>(0, qint64(split.row) * split.col, SplitInfo_t::MaxWindows);
    // The cells of the grid are counted, not split.count: 2 rows by 3 columns write windows 0 to
    // 5. A negative product is raised to 0 and writes none.
    for (int w = 0; w < windows; ++w) {
        const SplitWndInfo_t& wnd = split.wnds[w];
        Exec("insert into AlarmSplitInfo (id, AlarmUniqueID, windowID) select ?3, ?1, ?2 where not exists "
             "(select 1 from AlarmSplitInfo where AlarmUniqueID = ?1 and windowID = ?2)",
             {id, w, NewKey("AlarmSplitInfo", "id")});
        Exec("update AlarmSplitInfo set bEnable = ?, iCombine = ?, X1 = ?, X2 = ?, Y1 = ?, Y2 = ? "
             "where AlarmUniqueID = ? and windowID = ?",
             {int(wnd.enable), wnd.combine, wnd.x1, wnd.x2, wnd.y1, wnd.y2, id, w});
    }
    return 0;
}

// Replaces the scheme's doors as a whole; an empty list leaves it with none. Doors have no
// dictionary table, so the id itself goes into the row.
int AlarmSchemeDatabaseParser::SaveLinkDoors(const AlarmEventKey_t& key, const QList<LinkDoor_t>& doors)
{
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    BeginRoutine();
    Exec("delete from AlarmLinkDoorInfo where AlarmUniqueID = ?", {id});
    for (const LinkDoor_t& door : doors) {
        // A door is named by its 64-bit channel id, kept whole; files of 32-bit rows read the same. A text
        // that is no number is stored as 0.
        const qint64 doorId = door.strDoorID.toLongLong();
        // A door listed twice, or two texts that both become 0, share one row, and the update lets
        // the later bAlwaysOpen win.
        Exec("insert into AlarmLinkDoorInfo (id, AlarmUniqueID, AlarmLinkDoorID) select ?3, ?1, ?2 where not exists "
             "(select 1 from AlarmLinkDoorInfo where AlarmUniqueID = ?1 and AlarmLinkDoorID = ?2)",
             {id, doorId, NewKey("AlarmLinkDoorInfo", "id")});
        Exec("update AlarmLinkDoorInfo set bAlwaysOpen = ? where AlarmUniqueID = ? and AlarmLinkDoorID = ?",
             {int(door.bAlwaysOpen), id, doorId});
    }
    UpdateModifyTime();
    CommitRoutine();
    return 0;
}

// Replaces the scheme's alarm outputs as a whole; their entries in the dictionary table stay when
// the rows are deleted.
int AlarmSchemeDatabaseParser::SaveLinkAlarmOuts(const AlarmEventKey_t& key, const QList<LinkAlarmOut_t>& outputs)
{
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    BeginRoutine();
    Exec("delete from AlarmLinkAlarmOutInfo where AlarmUniqueID = ?", {id});
    for (const LinkAlarmOut_t& output : outputs) {
        AddLinkAlarmOutID(output.strLinkAlarmID);
        bool known = false;
        const qint64 outputId = GetLinkAlarmOutID(output.strLinkAlarmID, &known);
        // Without a number the row could not refer to its output, so this one is left out and the
        // others are still saved.
        if (!known)
            continue;
        // An output listed twice ends up as one row with the settings of the later entry.
        Exec("insert into AlarmLinkAlarmOutInfo (id, AlarmUniqueID, AlarmLinkAlarmOutID) select ?3, ?1, ?2 where "
             "not exists (select 1 from AlarmLinkAlarmOutInfo where AlarmUniqueID = ?1 and AlarmLinkAlarmOutID = ?2)",
             {id, outputId, NewKey("AlarmLinkAlarmOutInfo", "id")});
        Exec("update AlarmLinkAlarmOutInfo set bAutoOpen = ?, Time = ? where AlarmUniqueID = ? and "
             "AlarmLinkAlarmOutID = ?",
             {int(output.bAutoOpen), output.Time, id, outputId});
    }
    UpdateModifyTime();
    CommitRoutine();
    return 0;
}

// days must point to DayCount lists, Sunday first, as indexes 0 to 6 are read without a check.
int AlarmSchemeDatabaseParser::SaveDefenceTimes(const AlarmEventKey_t& key, const AlarmDefenceTime_t* days)
{
    if (!days)
        return -1;
    bool found = false;
    const qint64 id = SchemeRow(key, &found);
    if (!found)
        return -1;
    BeginRoutine();
    // Periods have nothing that identifies them one by one, so they are deleted and written anew
    // instead of updated.
    Exec("delete from AlarmDefenceTimeInfo where AlarmUniqueID = ?", {id});
    for (int day = 0; day < AlarmScheme_t::DayCount; ++day) {
        // Index 0, Sunday, is stored as day 1, which LoadScheme turns back. A day with an empty
        // list writes no row and is read back as not armed.
        for (const DefenceTime_t& period : days[day])
            Exec("insert into AlarmDefenceTimeInfo (id, AlarmUniqueID, Day, Begin, End) values (?, ?, ?, ?, ?)",
                 {NewKey("AlarmDefenceTimeInfo", "id"), id, day + 1, period.Begin, period.End});
    }
    UpdateModifyTime();
    CommitRoutine();
    return 0;
}

// --- deleting ----------------------------------------------------------------------------------------------

int AlarmSchemeDatabaseParser::DeleteAlarmSchemes(const QList<AlarmEventKey_t>& keys)
{
    // An empty list names nothing to delete and is refused with -1.
    if (!m_db || keys.isEmpty())
        return -1;
    return DeleteSchemes(keys, true);
}

int AlarmSchemeDatabaseParser::DeleteOtherAlarmSchemes(const QList<AlarmEventKey_t>& keys)
{
    // An empty list is accepted here: no key is to be kept, so each scheme with an event source is
    // deleted.
    if (!m_db)
        return -1;
    return DeleteSchemes(keys, false);
}

// Deletes the schemes whose keys are in the list when wanted is true, and those whose keys are not
// when it is false. Keys are matched in memory, then the key rows go in one statement and the
// cascades take the parts. Dictionary entries for channels and outputs stay, as they do not refer
// to a key row.
int AlarmSchemeDatabaseParser::DeleteSchemes(const QList<AlarmEventKey_t>& keys, bool wanted)
{
    const QSet<AlarmEventKey_t> listed(keys.cbegin(), keys.cend());
    // Row numbers as decimal text, joined into one JSON array for the delete: 3 and 7 become
    // "[3,7]".
    QStringList ids;
    {
        // The block finalises this select before the delete changes the table it walks.
        Statement rows(m_db, "select AlarmUniqueID, strEventSource, AlarmType from AlarmUniqueID");
        if (!rows)
            return -1;
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(rows.get())) == SQLITE_ROW) {
            // Such a row forms no key; without this check it would count as unlisted and be
            // deleted when wanted is false.
            if (sqlite3_column_type(rows.get(), 1) == SQLITE_NULL)
                continue;
            const AlarmEventKey_t key(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(rows.get(), 1))),
                sqlite3_column_int(rows.get(), 2));
            if (listed.contains(key) == wanted)
                ids.append(QString::number(sqlite3_column_int64(rows.get(), 0)));
        }
        // The walk ended early, so ids may lack rows; nothing is deleted rather than a part.
        if (rc != SQLITE_DONE) {
            Fail("DeleteSchemes");
            return -1;
        }
    }
    // Nothing matched: that is a success, and the modify time stays as it was.
    if (ids.isEmpty())
        return 0;
    // One statement for all of them, the numbers handed over as one bound list.
    Exec("delete from AlarmUniqueID where AlarmUniqueID in (select value from json_each(?))",
         {QStringLiteral("[%1]").arg(ids.join(QLatin1Char(',')))});
    UpdateModifyTime();
    return 0;
}
