#pragma once

struct sqlite3;
struct sqlite3_stmt;

// A forward-only cursor over the rows of one statement, made by ACSSQLite3DB::QueryText already on its
// first row (or at the end). Moving a cursor hands its statement over; the source is left without one.
// Texts and blobs it returns stay valid until the next Next or Release.
class ACSSQLite3Query
{
public:
    ACSSQLite3Query() = default;
    ACSSQLite3Query(sqlite3* db, sqlite3_stmt* statement, bool atEnd, bool ownsStatement);
    ACSSQLite3Query(ACSSQLite3Query&& other) noexcept;
    ACSSQLite3Query& operator=(ACSSQLite3Query&& other) noexcept;
    ACSSQLite3Query(const ACSSQLite3Query&) = delete;
    ACSSQLite3Query& operator=(const ACSSQLite3Query&) = delete;
    virtual ~ACSSQLite3Query();

    bool AtEnd() const { return m_atEnd; }
    // A failing step ends the cursor: a reading loop stops after the rows already read.
    void Next();

    int ColumnCount() const { return m_columnCount; }
    // Exact, case-sensitive name; -1 when no column has it.
    int ColumnIndex(const char* name) const;
    const char* ColumnName(int index) const;
    const char* ColumnDeclaredType(int index) const;
    int ColumnValueType(int index) const;

    // "" for an index outside the columns, null for a NULL value (and once the rows have ended).
    const char* ColumnText(int index) const;
    const char* ColumnText(const char* name) const;

    // The null value is given back for a NULL value and for a column that does not exist.
    int IntAt(int index, int nullValue = 0) const;
    int IntAt(const char* name, int nullValue = 0) const;
    long long Int64At(int index, long long nullValue = 0) const;
    long long Int64At(const char* name, long long nullValue = 0) const;
    double DoubleAt(int index, double nullValue = 0.0) const;
    double DoubleAt(const char* name, double nullValue = 0.0) const;
    const char* TextAt(int index, const char* nullValue = "") const;
    const char* TextAt(const char* name, const char* nullValue = "") const;
    // Null (length untouched) for a column that does not exist.
    const unsigned char* BlobAt(int index, int& length) const;
    const unsigned char* BlobAt(const char* name, int& length) const;
    bool IsNullAt(int index) const;
    bool IsNullAt(const char* name) const;
    // The value as the library converts it to an integer, without asking for NULL first: for a long
    // reading loop that has the value's type already (every call takes the connection's lock).
    long long Int64Value(int index) const;

    void Release();

private:
    bool HasColumn(int index) const;
    // Values exist only while the cursor stands on a row.
    bool HasValue(int index) const;
    void Finalize();

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_atEnd = true;
    int m_columnCount = 0;
    bool m_ownsStatement = false;
};
