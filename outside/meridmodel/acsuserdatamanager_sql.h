#pragma once

// Statement helpers shared by the person store's source files (not part of its interface).

#include <sqlite3.h>

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace MeridModel {
namespace PersonSql {

constexpr const char* kDateTimeFormat = "yyyy-MM-dd hh:mm:ss";
constexpr const char* kDateFormat = "yyyy-MM-dd";

inline QString ColumnText(sqlite3_stmt* statement, int column)
{
    const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return value ? QString::fromUtf8(value, sqlite3_column_bytes(statement, column)) : QString();
}

inline void BindText(sqlite3_stmt* statement, int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
}

inline QString DateTimeText(const QDateTime& time)
{
    return time.isValid() ? time.toString(QLatin1String(kDateTimeFormat)) : QString();
}

inline QDateTime DateTimeOfText(const QString& text)
{
    return text.isEmpty() ? QDateTime() : QDateTime::fromString(text, QLatin1String(kDateTimeFormat));
}

// A prepared statement that finalizes itself.
class Statement
{
public:
    Statement(sqlite3* db, const char* sql)
    {
        if (db && sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    Statement(sqlite3* db, const QString& sql) : Statement(db, sql.toUtf8().constData()) {}
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    explicit operator bool() const { return m_statement != nullptr; }
    sqlite3_stmt* get() const { return m_statement; }
    bool Row() { return m_statement && sqlite3_step(m_statement) == SQLITE_ROW; }
    bool Done() { return m_statement && sqlite3_step(m_statement) == SQLITE_DONE; }
    // The step's own result: SQLITE_ROW, SQLITE_DONE, or why it could not run (SQLITE_ERROR unprepared).
    int Step() { return m_statement ? sqlite3_step(m_statement) : SQLITE_ERROR; }

private:
    sqlite3_stmt* m_statement = nullptr;
};

// The department at the end of the path of names from the top level down (the lowest identifier where a
// level holds a name twice); 0 when a level is missing. One look-up per level, whatever the store holds.
inline qint64 DepartmentOfPath(sqlite3* db, const QStringList& path)
{
    if (!db || path.isEmpty())
        return 0;
    Statement child(db, "SELECT DEPT_ID FROM Department_table WHERE PARENT_ID = ? AND DEPT_FULL_NAME = ? "
                        "ORDER BY DEPT_ID LIMIT 1");
    if (!child)
        return 0;
    qint64 department = 0;
    for (const QString& name : path) {
        sqlite3_reset(child.get());
        sqlite3_bind_int64(child.get(), 1, department);
        BindText(child.get(), 2, name);
        if (!child.Row())
            return 0;
        department = sqlite3_column_int64(child.get(), 0);
        if (department == 0)
            return 0;
    }
    return department;
}

} // namespace PersonSql
} // namespace MeridModel
