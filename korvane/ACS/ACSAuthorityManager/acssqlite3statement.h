#pragma once

#include <string>

#include "acssqlite3query.h"

struct sqlite3;
struct sqlite3_stmt;

// A compiled statement with bound values, made by ACSSQLite3DB::Prepare; bound, run and reset any number
// of times. It owns its statement; moving hands it over and leaves the source without one. A statement
// that did not compile binds nothing (SQLITE_MISUSE) and changes nothing.
class ACSSQLite3Statement
{
public:
    ACSSQLite3Statement() = default;
    ACSSQLite3Statement(sqlite3* db, sqlite3_stmt* statement);
    ACSSQLite3Statement(ACSSQLite3Statement&& other) noexcept;
    ACSSQLite3Statement& operator=(ACSSQLite3Statement&& other) noexcept;
    ACSSQLite3Statement(const ACSSQLite3Statement&) = delete;
    ACSSQLite3Statement& operator=(const ACSSQLite3Statement&) = delete;
    virtual ~ACSSQLite3Statement();

    bool IsValid() const { return m_statement != nullptr; }

    // Parameter indexes start at 1; each returns SQLite's result code. SQLite keeps its own copy.
    int BindText(int index, const char* text);
    int BindInt(int index, int value);
    int BindInt64(int index, long long value);
    int BindDouble(int index, double value);
    int BindBlob(int index, const void* data, int length);
    int BindNull(int index);
    // A list of integer ids of any length as one value, a JSON array: the statement reads it with
    // "IN (SELECT value FROM json_each(?))", so no list is cut or glued into the text.
    template <typename Ids>
    int BindIdArray(int index, const Ids& ids)
    {
        return BindText(index, IdArrayText(ids).c_str());
    }
    // The JSON array text BindIdArray binds, for statements whose values are bound later.
    template <typename Ids>
    static std::string IdArrayText(const Ids& ids)
    {
        std::string text("[");
        for (const auto id : ids) {
            if (text.size() > 1)
                text += ',';
            text += std::to_string(static_cast<long long>(id));
        }
        text += ']';
        return text;
    }
    // Runs the bound statement as a select: a cursor on its first row (or at its end, also when it fails)
    // that takes the statement over, so this object is left without one.
    ACSSQLite3Query Query();

    // Runs the statement once: the number of rows changed when it ran to the end, else 0. Afterwards it
    // is ready to be bound and run again.
    int Execute();
    // Whether the last Execute ended in an error (a statement that did not compile counts as one); tells a
    // failed statement from one that changed no row.
    bool LastFailed() const { return m_lastFailed; }
    void Reset();
    void Release();

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    bool m_lastFailed = false;
};
