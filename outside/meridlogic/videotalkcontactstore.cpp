#include "meridlogic/videotalkcontactstore.h"

#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "koina/cglobaldatacenter.h"
#include "koina/sqlitestorecheck.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {

namespace {

const char kCreate[] = "CREATE TABLE IF NOT EXISTS contact_remark (number TEXT PRIMARY KEY NOT NULL, "
                       "name TEXT NOT NULL, phone TEXT NOT NULL)";

// One connection for the length of a call.
class Connection
{
public:
    Connection(const std::string& path, bool create)
    {
        const QString file = QString::fromUtf8(path.c_str());
        if (!create && !QFile::exists(file))
            return;
        if (create)
            QDir().mkpath(QFileInfo(file).absolutePath());
        Koina::CheckSqliteStore(file);
        const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
        if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK ||
            sqlite3_exec(m_db, kCreate, nullptr, nullptr, nullptr) != SQLITE_OK) {
            WKL_ERROR("Intercom contact store %s cannot be opened", path.c_str());
            sqlite3_close(m_db);
            m_db = nullptr;
        }
    }
    ~Connection() { sqlite3_close(m_db); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    sqlite3* Db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

} // namespace

VideoTalkContactStore::VideoTalkContactStore(std::string folder)
    : m_folder(std::move(folder))
{
}

std::string VideoTalkContactStore::Path() const
{
    const std::string folder =
        m_folder.empty() ? Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath() : m_folder;
    return folder + "/VideoTalk.db";
}

bool VideoTalkContactStore::Find(const std::string& number, std::string* name, std::string* phone) const
{
    Connection connection(Path(), false);
    sqlite3_stmt* statement = nullptr;
    if (!connection.Db() ||
        sqlite3_prepare_v2(connection.Db(), "SELECT name, phone FROM contact_remark WHERE number = ?1", -1,
                           &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    Bind(statement, 1, number);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        *name = Column(statement, 0);
        *phone = Column(statement, 1);
    }
    sqlite3_finalize(statement);
    return found;
}

bool VideoTalkContactStore::Save(const std::string& number, const std::string& name, const std::string& phone)
{
    Connection connection(Path(), true);
    sqlite3_stmt* statement = nullptr;
    if (!connection.Db() ||
        sqlite3_prepare_v2(connection.Db(),
                           "INSERT INTO contact_remark (number, name, phone) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(number) DO UPDATE SET name = excluded.name, phone = excluded.phone",
                           -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    Bind(statement, 1, number);
    Bind(statement, 2, name);
    Bind(statement, 3, phone);
    const bool saved = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return saved;
}

} // namespace MeridLogic
