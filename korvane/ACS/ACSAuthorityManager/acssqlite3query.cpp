/*
 * Walks the rows of a statement that has already been stepped once, and reads their columns by
 * index or by name. Getters by name look up the index and pass it on, with -1 for an unknown name,
 * and the index getters answer that like a missing value. HasColumn and HasValue guard the calls
 * into SQLite: names need only a statement, values also a current row. The statement is finalized
 * once, by whichever cursor owns it last.
 */
#include "acssqlite3query.h"

#include <sqlite3.h>

#include <cstring>

#include "wkl/dprintlog.h"

// Without a statement the cursor is at its end and has no columns, whatever atEnd says.
ACSSQLite3Query::ACSSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd, bool ownsStatement)
    : m_db(db), m_statement(statement), m_atEnd(atEnd || !statement),
      m_columnCount(statement ? sqlite3_column_count(statement) : 0), m_ownsStatement(ownsStatement)
{
}

ACSSQLite3Query::ACSSQLite3Query(ACSSQLite3Query&& other) noexcept
    : m_db(other.m_db), m_statement(other.m_statement), m_atEnd(other.m_atEnd),
      m_columnCount(other.m_columnCount), m_ownsStatement(other.m_ownsStatement)
{
    // The source must give up the statement, or both destructors would finalize it.
    other.m_statement = nullptr;
    other.m_ownsStatement = false;
    other.m_atEnd = true;
}

ACSSQLite3Query& ACSSQLite3Query::operator=(ACSSQLite3Query&& other) noexcept
{
    if (this != &other) {
        // The statement held so far is finalized first; overwriting the pointer would leak it.
        Finalize();
        // The statement belongs to its connection: the error text of a later failure is fetched there.
        m_db = other.m_db;
        m_statement = other.m_statement;
        m_atEnd = other.m_atEnd;
        m_columnCount = other.m_columnCount;
        m_ownsStatement = other.m_ownsStatement;
        other.m_statement = nullptr;
        other.m_ownsStatement = false;
        other.m_atEnd = true;
    }
    return *this;
}

ACSSQLite3Query::~ACSSQLite3Query()
{
    Finalize();
}

void ACSSQLite3Query::Finalize()
{
    // A statement that is not owned is only let go; its owner finalizes it.
    if (m_statement && m_ownsStatement)
        sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_ownsStatement = false;
    m_atEnd = true;
}

void ACSSQLite3Query::Next()
{
    // Stepping a finished statement would start it over.
    if (m_atEnd || !m_statement)
        return;
    const int result = sqlite3_step(m_statement);
    if (result == SQLITE_ROW)
        return;
    if (result == SQLITE_DONE) {
        // The statement is kept, so column names and declared types can still be read after the
        // last row.
        m_atEnd = true;
        return;
    }
    // After a failure even the column names are gone. Finalizing reports the step's error on the
    // connection again, so its text can still be fetched below.
    Finalize();
    WKL_ERROR("authority database: reading rows failed: %s", m_db ? sqlite3_errmsg(m_db) : "");
}

bool ACSSQLite3Query::HasColumn(int index) const
{
    return m_statement && index >= 0 && index < m_columnCount;
}

bool ACSSQLite3Query::HasValue(int index) const
{
    return !m_atEnd && HasColumn(index);
}

int ACSSQLite3Query::ColumnIndex(const char* name) const
{
    if (!name || !m_statement)
        return -1;
    // With duplicate names, as in a join, the first column wins. Each getter by name repeats this
    // search, so a long loop does better to look the index up once.
    for (int index = 0; index < m_columnCount; ++index) {
        const char* columnName = sqlite3_column_name(m_statement, index);
        if (columnName && std::strcmp(columnName, name) == 0)
            return index;
    }
    return -1;
}

const char* ACSSQLite3Query::ColumnName(int index) const
{
    return HasColumn(index) ? sqlite3_column_name(m_statement, index) : nullptr;
}

const char* ACSSQLite3Query::ColumnDeclaredType(int index) const
{
    // Null also for a column that is an expression, such as COUNT(*), since it has no declared
    // type.
    return HasColumn(index) ? sqlite3_column_decltype(m_statement, index) : nullptr;
}

int ACSSQLite3Query::ColumnValueType(int index) const
{
    // Ask for the type before reading the value in another form: a conversion can leave it
    // undefined.
    return HasValue(index) ? sqlite3_column_type(m_statement, index) : SQLITE_NULL;
}

const char* ACSSQLite3Query::ColumnText(int index) const
{
    if (!HasColumn(index))
        return "";
    if (!HasValue(index))
        return nullptr;
    return reinterpret_cast<const char*>(sqlite3_column_text(m_statement, index));
}

const char* ACSSQLite3Query::ColumnText(const char* name) const
{
    const int index = ColumnIndex(name);
    // An unknown name gives null here, whereas an index outside the columns gives "".
    return index < 0 ? nullptr : ColumnText(index);
}

bool ACSSQLite3Query::IsNullAt(int index) const
{
    return ColumnValueType(index) == SQLITE_NULL;
}

bool ACSSQLite3Query::IsNullAt(const char* name) const
{
    // An unknown name becomes index -1 and so counts as NULL, as does any column once the rows
    // have ended.
    return IsNullAt(ColumnIndex(name));
}

int ACSSQLite3Query::IntAt(int index, int nullValue) const
{
    // Values beyond 32 bits lose their upper half: 4294967297 is read as 1. Int64At keeps them
    // whole.
    return IsNullAt(index) ? nullValue : sqlite3_column_int(m_statement, index);
}

int ACSSQLite3Query::IntAt(const char* name, int nullValue) const
{
    return IntAt(ColumnIndex(name), nullValue);
}

long long ACSSQLite3Query::Int64At(int index, long long nullValue) const
{
    return IsNullAt(index) ? nullValue : sqlite3_column_int64(m_statement, index);
}

long long ACSSQLite3Query::Int64Value(int index) const
{
    return HasValue(index) ? sqlite3_column_int64(m_statement, index) : 0;
}

long long ACSSQLite3Query::Int64At(const char* name, long long nullValue) const
{
    return Int64At(ColumnIndex(name), nullValue);
}

double ACSSQLite3Query::DoubleAt(int index, double nullValue) const
{
    return IsNullAt(index) ? nullValue : sqlite3_column_double(m_statement, index);
}

double ACSSQLite3Query::DoubleAt(const char* name, double nullValue) const
{
    return DoubleAt(ColumnIndex(name), nullValue);
}

const char* ACSSQLite3Query::TextAt(int index, const char* nullValue) const
{
    // The fallback pointer is returned as it is, so it must live as long as the caller uses the
    // result.
    return IsNullAt(index) ? nullValue : ColumnText(index);
}

const char* ACSSQLite3Query::TextAt(const char* name, const char* nullValue) const
{
    return TextAt(ColumnIndex(name), nullValue);
}

const unsigned char* ACSSQLite3Query::BlobAt(int index, int& length) const
{
    if (!HasValue(index))
        return nullptr;
    // The blob first, then its size: asking for the size first could convert the value twice.
    const auto* blob = static_cast<const unsigned char*>(sqlite3_column_blob(m_statement, index));
    // A NULL value and an empty blob both come back as a null pointer with length 0.
    length = sqlite3_column_bytes(m_statement, index);
    return blob;
}

const unsigned char* ACSSQLite3Query::BlobAt(const char* name, int& length) const
{
    return BlobAt(ColumnIndex(name), length);
}

void ACSSQLite3Query::Release()
{
    if (!m_statement || !m_ownsStatement)
        return;
    // The result is that of the last step, so leaving a query early after good rows is no error.
    // Unlike Finalize, a failure is logged here.
    const int result = sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_ownsStatement = false;
    m_atEnd = true;
    if (result != SQLITE_OK)
        WKL_ERROR("authority database: finishing a query failed: %s", m_db ? sqlite3_errmsg(m_db) : "");
}
