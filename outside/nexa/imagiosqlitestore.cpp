#include "nexa/imagiosqlitestore.h"

#include <cstring>

#include <QDir>
#include <QString>

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace Nexa {

CImagioSqliteStore::CImagioSqliteStore(const char* fileName, const char* schema, const char* what)
    : m_fileName(fileName)
    , m_schema(schema)
    , m_what(what)
{
}

CImagioSqliteStore::~CImagioSqliteStore()
{
    Close();
}

void CImagioSqliteStore::Close()
{
    sqlite3_close(m_db);
    m_db = nullptr;
    m_folder.clear();
}

bool CImagioSqliteStore::Open(const std::string& folder)
{
    QString path = QString::fromUtf8(folder.c_str());
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const std::string wanted = path.toStdString();
    if (m_db && wanted == m_folder)
        return true;
    Close();
    if (path.isEmpty() || !QDir().mkpath(path))
        return false;
    const QByteArray file = (path + QLatin1Char('/') + QLatin1String(m_fileName)).toUtf8();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        WKL_ERROR("%s %s cannot be opened: %s", m_what, file.constData(), db ? sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return false;
    }
    sqlite3_busy_timeout(db, 5000);
    char* error = nullptr;
    if (sqlite3_exec(db, m_schema, nullptr, nullptr, &error) != SQLITE_OK) {
        WKL_ERROR("%s %s cannot be made: %s", m_what, file.constData(), error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
        return false;
    }
    m_db = db;
    m_folder = wanted;
    return true;
}

int CImagioSqliteStore::InsertedId(const char* table) const
{
    const std::string sql = std::string("SELECT id FROM ") + table + " WHERE rowid = last_insert_rowid()";
    ImagioSql::Statement id(m_db, sql.c_str());
    if (!id || sqlite3_step(id.get()) != SQLITE_ROW)
        return -1;
    return sqlite3_column_int(id.get(), 0);
}

namespace ImagioSql {

Statement::Statement(sqlite3* db, const char* sql)
{
    if (db && sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr) != SQLITE_OK)
        m_statement = nullptr;
}

Statement::~Statement()
{
    sqlite3_finalize(m_statement);
}

void CopyText(char* field, size_t size, const unsigned char* text)
{
    std::memset(field, 0, size);
    if (text)
        std::strncpy(field, reinterpret_cast<const char*>(text), size - 1);
}

std::string Field(const char* field, size_t size)
{
    return std::string(field, strnlen(field, size));
}

} // namespace ImagioSql
} // namespace Nexa
