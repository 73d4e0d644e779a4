/*
 * Keeps one SQLite connection and turns SQL text into result codes, cursors or prepared
 * statements. Compile is the way to a statement for the query, run-once and prepare paths, while
 * ExecuteText hands its text straight to sqlite3_exec; both refuse to work without a connection.
 * QueryText takes the first step itself before a cursor gets the statement, and QueryInt and
 * QueryString read one value through such a cursor. Open and Attach first drop the connection held
 * before, and the busy wait is remembered here so that it reaches the next connection too.
 */
#include "acssqlite3db.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>

#include <QString>

#include "acssqlite3exception.h"
#include "koina/sqlitestorecopy.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace {
// A changed schema makes a compiled statement stale; SQLite asks for it to be compiled again.
constexpr int kMaxSchemaAttempts = 10;

bool IsEmpty(const char* sql)
{
    return !sql || !*sql;
}

// The atoi rule without its undefined cases: NULL is 0 and a value beyond int is clamped.
int LeadingNumber(const char* text)
{
    if (!text)
        return 0;
    // "12abc" gives 12 and "abc" gives 0. The wider type leaves room to see an overflow:
    // "99999999999" arrives whole and is clamped to INT_MAX below.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}
} // namespace

ACSSQLite3DB::~ACSSQLite3DB()
{
    Close();
}

bool ACSSQLite3DB::Open(const char* path)
{
    Close();
    if (sqlite3_open_v2(path ? path : "", &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        WKL_ERROR("authority database %s cannot be opened: %s", path ? path : "", m_db ? sqlite3_errmsg(m_db) : "");
        // SQLite can hand out a handle even when opening fails; it carries the error text logged
        // above and still has to be closed.
        sqlite3_close(m_db);
        m_db = nullptr;
        return false;
    }
    m_ownsConnection = true;
    // Who may pass which door: the owner's alone from the moment the file exists.
    if (path && *path)
        Os::KeepToOwner(QString::fromUtf8(path));
    SetBusyWait(m_busyWaitMs);
    return true;
}

void ACSSQLite3DB::Attach(sqlite3* connection)
{
    Close();
    m_db = connection;
    // Close will then only forget the pointer, without closing it or taking a copy. The busy wait
    // set next does change the lender's connection.
    m_ownsConnection = false;
    SetBusyWait(m_busyWaitMs);
}

void ACSSQLite3DB::Close()
{
    // The copy is taken first because it works through the connection, which must still be open.
    if (m_db && m_ownsConnection) {
        if (!m_copyPath.isEmpty())
            Koina::KeepSqliteStoreCopy(m_db, m_copyPath);
        // The v2 close waits for statements not yet finalized, so a cursor that outlives this call
        // can still finalize its own.
        sqlite3_close_v2(m_db);
    }
    m_db = nullptr;
    m_ownsConnection = false;
}

void ACSSQLite3DB::SetBusyWait(int milliseconds)
{
    m_busyWaitMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

bool ACSSQLite3DB::CheckOpen() const
{
    if (m_db)
        return true;
    const ACSSQLite3Exception error(ACSSQLite3Exception::kWrapperError, "Database not open");
    WKL_ERROR("authority database: %s", error.ErrorMessage());
    return false;
}

sqlite3_stmt* ACSSQLite3DB::Compile(const char* sql)
{
    if (!CheckOpen())
        return nullptr;
    sqlite3_stmt* statement = nullptr;
    // Only the first statement of the text is compiled; anything after its ';' is ignored. Text
    // holding nothing but blanks or a comment compiles to no statement, which callers also treat
    // as a failure.
    if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        WKL_ERROR("authority database: a statement did not compile: %s", sqlite3_errmsg(m_db));
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool ACSSQLite3DB::HasTable(const char* table)
{
    // The comparison is case-sensitive, although SQL itself accepts table names in any case: a
    // table created as "Users" is not found as "users".
    sqlite3_stmt* statement = Compile("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?");
    if (!statement)
        return false;
    sqlite3_bind_text(statement, 1, table ? table : "", -1, SQLITE_TRANSIENT);
    const bool found = sqlite3_step(statement) == SQLITE_ROW && sqlite3_column_int(statement, 0) > 0;
    sqlite3_finalize(statement);
    return found;
}

int ACSSQLite3DB::ExecuteText(const char* sql)
{
    if (IsEmpty(sql) || !CheckOpen())
        return -1;
    char* error = nullptr;
    // Statements run in order up to the first failure. Those before it stay applied unless a
    // transaction or savepoint around the call is rolled back. Rows are dropped, as no callback is
    // given.
    const int result = sqlite3_exec(m_db, sql, nullptr, nullptr, &error);
    if (result != SQLITE_OK) {
        WKL_ERROR("authority database: a statement failed: %s", error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        return -1;
    }
    return 0;
}

ACSSQLite3Query ACSSQLite3DB::QueryText(const char* sql)
{
    if (IsEmpty(sql))
        return ACSSQLite3Query();
    for (int attempt = 1; attempt <= kMaxSchemaAttempts; ++attempt) {
        sqlite3_stmt* statement = Compile(sql);
        if (!statement)
            return ACSSQLite3Query();
        const int result = sqlite3_step(statement);
        // SQLITE_DONE on the first step is a successful query without rows: the cursor is at its
        // end but still knows its columns. From here on the cursor owns the statement.
        if (result == SQLITE_DONE || result == SQLITE_ROW)
            return ACSSQLite3Query(m_db, statement, result == SQLITE_DONE, true);
        WKL_ERROR("authority database: a query failed: %s", sqlite3_errmsg(m_db));
        // Finalizing returns the error of the failed step, so this call both frees the statement
        // and tells whether compiling again can help.
        if (sqlite3_finalize(statement) != SQLITE_SCHEMA)
            break;
    }
    return ACSSQLite3Query();
}

int ACSSQLite3DB::QueryInt(const char* sql)
{
    ACSSQLite3Query query = QueryText(sql);
    // A failed query and one without rows look alike here, and a stored -1 looks the same as both.
    if (query.AtEnd() || query.ColumnCount() < 1)
        return -1;
    const int value = LeadingNumber(query.ColumnText(0));
    query.Release();
    return value;
}

std::string ACSSQLite3DB::QueryString(const char* sql)
{
    ACSSQLite3Query query = QueryText(sql);
    if (query.AtEnd() || query.ColumnCount() < 1)
        return std::string();
    const char* text = query.ColumnText(0);
    // Copied before Release, which frees the statement that owns the text.
    std::string value = text ? text : "";
    query.Release();
    return value;
}

int ACSSQLite3DB::RunOnce(const char* sql)
{
    if (IsEmpty(sql))
        return -1;
    for (int attempt = 1; attempt <= kMaxSchemaAttempts; ++attempt) {
        sqlite3_stmt* statement = Compile(sql);
        if (!statement)
            return -1;
        // A single step is enough for statements that return no rows; a select would be given up
        // after its first row and still report 0.
        const int step = sqlite3_step(statement);
        const int result = sqlite3_finalize(statement);
        // Only the general SQLITE_ERROR becomes -1. Other failures, such as SQLITE_BUSY or
        // SQLITE_CONSTRAINT, are returned below as their own codes and are not logged.
        if (step == SQLITE_ERROR) {
            WKL_ERROR("authority database: a statement failed: %s", sqlite3_errmsg(m_db));
            return -1;
        }
        if (result != SQLITE_SCHEMA)
            return result;
    }
    return SQLITE_SCHEMA;
}

ACSSQLite3Statement ACSSQLite3DB::Prepare(const char* sql)
{
    return ACSSQLite3Statement(m_db, IsEmpty(sql) ? nullptr : Compile(sql));
}

long long ACSSQLite3DB::LastInsertId() const
{
    // The value belongs to the connection, not to a statement: read it before another insert runs
    // on the same connection.
    return m_db ? sqlite3_last_insert_rowid(m_db) : 0;
}
