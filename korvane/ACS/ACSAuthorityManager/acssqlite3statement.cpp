/*
 * Binds values to one compiled statement and runs it in one of two ways. Execute keeps the
 * statement and resets it for the next round of values, while Query gives it away to a cursor and
 * leaves this object invalid. Binding must come before the run, and the bound values stay until
 * they are replaced.
 */
#include "acssqlite3statement.h"

#include <sqlite3.h>

#include "wkl/dprintlog.h"

ACSSQLite3Statement::ACSSQLite3Statement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement)
{
}

ACSSQLite3Statement::ACSSQLite3Statement(ACSSQLite3Statement&& other) noexcept
    : m_db(other.m_db), m_statement(other.m_statement)
{
    other.m_statement = nullptr;
}

ACSSQLite3Statement& ACSSQLite3Statement::operator=(ACSSQLite3Statement&& other) noexcept
{
    if (this != &other) {
        // Finalizing a null statement does nothing, so no check is needed here or in the
        // destructor.
        sqlite3_finalize(m_statement);
        m_db = other.m_db;
        m_statement = other.m_statement;
        other.m_statement = nullptr;
    }
    return *this;
}

ACSSQLite3Statement::~ACSSQLite3Statement()
{
    sqlite3_finalize(m_statement);
}

int ACSSQLite3Statement::BindText(int index, const char* text)
{
    if (!m_statement)
        return SQLITE_MISUSE;
    // The text is read up to its terminator, and null binds NULL. SQLITE_TRANSIENT makes SQLite
    // copy it at once, which BindIdArray relies on for its temporary string.
    return sqlite3_bind_text(m_statement, index, text, -1, SQLITE_TRANSIENT);
}

int ACSSQLite3Statement::BindInt(int index, int value)
{
    return m_statement ? sqlite3_bind_int(m_statement, index, value) : SQLITE_MISUSE;
}

int ACSSQLite3Statement::BindInt64(int index, long long value)
{
    return m_statement ? sqlite3_bind_int64(m_statement, index, value) : SQLITE_MISUSE;
}

int ACSSQLite3Statement::BindDouble(int index, double value)
{
    return m_statement ? sqlite3_bind_double(m_statement, index, value) : SQLITE_MISUSE;
}

int ACSSQLite3Statement::BindBlob(int index, const void* data, int length)
{
    // Null data binds NULL whatever the length.
    return m_statement ? sqlite3_bind_blob(m_statement, index, data, length, SQLITE_TRANSIENT) : SQLITE_MISUSE;
}

int ACSSQLite3Statement::BindNull(int index)
{
    return m_statement ? sqlite3_bind_null(m_statement, index) : SQLITE_MISUSE;
}

ACSSQLite3Query ACSSQLite3Statement::Query()
{
    if (!m_statement)
        return ACSSQLite3Query();
    sqlite3_stmt* statement = m_statement;
    // Given up before the step, so a failed query also leaves this object without a statement and
    // it must be prepared again.
    m_statement = nullptr;
    const int result = sqlite3_step(statement);
    if (result == SQLITE_ROW || result == SQLITE_DONE)
        return ACSSQLite3Query(m_db, statement, result == SQLITE_DONE, true);
    WKL_ERROR("authority database: a query failed: %s", sqlite3_errmsg(sqlite3_db_handle(statement)));
    sqlite3_finalize(statement);
    return ACSSQLite3Query();
}

int ACSSQLite3Statement::Execute()
{
    // Set in advance so that a missing statement counts as failed, although the return value is 0
    // as for one that changed no row.
    m_lastFailed = true;
    if (!m_statement)
        return 0;
    const int result = sqlite3_step(m_statement);
    int changes = 0;
    // Stopping on a row is no failure, but the count of changes then stays 0.
    m_lastFailed = result != SQLITE_DONE && result != SQLITE_ROW;
    // The count is that of the latest insert, update or delete on the connection, so it is
    // meaningful only after such a statement.
    if (result == SQLITE_DONE)
        changes = sqlite3_changes(m_db);
    else if (m_lastFailed)
        WKL_ERROR("authority database: a statement failed: %s", sqlite3_errmsg(sqlite3_db_handle(m_statement)));
    // Comes after the count and the error text have been read. Until the reset, binding new values
    // would be refused; the old values survive it.
    sqlite3_reset(m_statement);
    return changes;
}

void ACSSQLite3Statement::Reset()
{
    if (m_statement)
        sqlite3_reset(m_statement);
}

void ACSSQLite3Statement::Release()
{
    // Later binds then return SQLITE_MISUSE, and an Execute counts as failed.
    if (m_statement) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}
