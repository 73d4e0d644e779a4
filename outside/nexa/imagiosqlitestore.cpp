#include "nexa/imagiosqlitestore.h"

#include <cstring>

#include <QDir>
#include <QString>

#include <sqlite3.h>

#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"

namespace Nexa {

namespace {
// The open store with its tables made; null when not. refused: the file opened but its tables could not be
// made in it.
sqlite3* OpenWithSchema(const QByteArray& file, const char* schema, const char* what, bool* refused)
{
    *refused = false;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        WKL_ERROR("%s %s cannot be opened: %s", what, file.constData(), db ? sqlite3_errmsg(db) : "");
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_busy_timeout(db, 5000);
    // In one transaction: a database of another program that lacks the tables is left as it was.
    char* error = nullptr;
    int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, schema, nullptr, nullptr, &error);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, "COMMIT", nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        WKL_ERROR("%s %s cannot be made: %s", what, file.constData(), error ? error : "");
        sqlite3_free(error);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        *refused = rc == SQLITE_ERROR || rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
        return nullptr;
    }
    return db;
}

} // namespace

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
    const QString filePath = path + QLatin1Char('/') + QLatin1String(m_fileName);
    const QByteArray file = filePath.toUtf8();
    // A damaged file is set aside (the operator is told) and a new store started in its place.
    Koina::CheckSqliteStore(filePath);
    bool refused = false;
    sqlite3* db = OpenWithSchema(file, m_schema, m_what, &refused);
    // A database the store's tables cannot be made in (another program's) is kept aside the same way.
    if (db == nullptr && refused && Koina::SetAsideForeignStore(filePath))
        db = OpenWithSchema(file, m_schema, m_what, &refused);
    if (db == nullptr)
        return false;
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

std::string JoinPath(const unsigned char* folder, const unsigned char* name)
{
    std::string path = folder ? reinterpret_cast<const char*>(folder) : "";
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
    if (name)
        path += reinterpret_cast<const char*>(name);
    return path;
}

} // namespace ImagioSql
} // namespace Nexa
