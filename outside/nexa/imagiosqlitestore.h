#pragma once

#include <cstddef>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace Nexa {

// The SQLite file that the local record and picture stores keep in a folder: opened (and its tables made)
// on first use, kept open while the folder stays the same. Not thread-safe: its owner serialises the calls.
class CImagioSqliteStore
{
public:
    // fileName is the database's name inside the folder, schema the statements that make its tables, what
    // names the store in the print log.
    CImagioSqliteStore(const char* fileName, const char* schema, const char* what);
    ~CImagioSqliteStore();
    CImagioSqliteStore(const CImagioSqliteStore&) = delete;
    CImagioSqliteStore& operator=(const CImagioSqliteStore&) = delete;

    // Opens (creating when missing) the store in the folder (UTF-8, "/" or "\\"); the same folder again
    // keeps the open store. false when it cannot be opened.
    bool Open(const std::string& folder);
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

protected:
    // The id column of the row the last insert into table wrote; -1 when it cannot be read.
    int InsertedId(const char* table) const;

    sqlite3* m_db = nullptr;

private:
    const char* m_fileName;
    const char* m_schema;
    const char* m_what;
    std::string m_folder;
};

namespace ImagioSql {

// A prepared statement finalised when it goes out of scope; false when it could not be prepared.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return m_statement; }
    explicit operator bool() const { return m_statement != nullptr; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// Copies a column's text into a fixed field, cut to leave its terminator.
void CopyText(char* field, size_t size, const unsigned char* text);
// A text field of a record, never read past its size.
std::string Field(const char* field, size_t size);
// A stored file's path: its folder column and name column joined by one separator (none added when the
// folder already ends with one).
std::string JoinPath(const unsigned char* folder, const unsigned char* name);

} // namespace ImagioSql
} // namespace Nexa
