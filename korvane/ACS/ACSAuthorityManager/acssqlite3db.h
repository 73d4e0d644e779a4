#pragma once

#include <string>

#include <QString>

#include "acssqlite3query.h"
#include "acssqlite3statement.h"

struct sqlite3;

// One SQLite connection of the authority database. A connection it opened is closed with it; one it was
// lent (Attach) stays its lender's to close. SQL errors are results (-1, an empty cursor), and so is
// working without a connection: callers meet "Database not open" as a failed statement, never as an
// exception thrown through the GUI's event loop.
class ACSSQLite3DB
{
public:
    // The authority database is read and written on the GUI thread: a lock another program holds makes a
    // statement fail after about a second, never freeze the window for longer.
    static constexpr int kDefaultBusyWaitMs = 1000;

    ACSSQLite3DB() = default;
    ACSSQLite3DB(const ACSSQLite3DB&) = delete;
    ACSSQLite3DB& operator=(const ACSSQLite3DB&) = delete;
    virtual ~ACSSQLite3DB();

    // Path in UTF-8; an existing file is opened, a missing one created. False (no connection; statements
    // then fail) when it cannot be opened.
    bool Open(const char* path);
    // At every close of a connection it opened, the store's last good copy is taken
    // (Koina::KeepSqliteStoreCopy), as nothing is written then. Empty: none.
    void KeepCopyAtClose(const QString& path) { m_copyPath = path; }
    void Attach(sqlite3* connection);
    void Close();
    bool IsOpen() const { return m_db != nullptr; }
    sqlite3* Handle() const { return m_db; }

    void SetBusyWait(int milliseconds);
    int BusyWait() const { return m_busyWaitMs; }

    bool HasTable(const char* table);
    // 0 when every statement (several may be separated by ';') ran, -1 otherwise.
    int ExecuteText(const char* sql);
    ACSSQLite3Query QueryText(const char* sql);
    // The first column of the first row as a number (leading digits, 0 when none or NULL); -1 without a row.
    int QueryInt(const char* sql);
    std::string QueryString(const char* sql);
    // 0 on success, SQLite's error code otherwise, -1 when the statement did not compile or failed.
    int RunOnce(const char* sql);
    ACSSQLite3Statement Prepare(const char* sql);
    long long LastInsertId() const;

private:
    // False, with "Database not open" logged, when there is no connection.
    bool CheckOpen() const;
    sqlite3_stmt* Compile(const char* sql);

    sqlite3* m_db = nullptr;
    int m_busyWaitMs = kDefaultBusyWaitMs;
    bool m_ownsConnection = false;
    QString m_copyPath;
};
