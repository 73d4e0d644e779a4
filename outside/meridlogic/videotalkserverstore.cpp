#include "meridlogic/videotalkserverstore.h"

#include <sqlite3.h>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/videotalkdbconnection.h"

namespace MeridLogic {

namespace {

const char kCreate[] = "CREATE TABLE IF NOT EXISTS server_setting (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS supervisor_order (position INTEGER PRIMARY KEY NOT NULL, "
                       "number TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS supervisor_away (number TEXT PRIMARY KEY NOT NULL)";


// A prepared statement that finalizes itself.
class Statement
{
public:
    Statement(const VideoTalkDbConnection& connection, const char* sql)
    {
        if (connection.Db() && sqlite3_prepare_v2(connection.Db(), sql, -1, &m_statement, nullptr) != SQLITE_OK) {
            sqlite3_finalize(m_statement);
            m_statement = nullptr;
        }
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool Ok() const { return m_statement != nullptr; }
    void Bind(int index, const std::string& text)
    {
        sqlite3_bind_text(m_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
    }
    void Bind(int index, int value) { sqlite3_bind_int(m_statement, index, value); }
    int Step() { return sqlite3_step(m_statement); }
    void Reset()
    {
        sqlite3_reset(m_statement);
        sqlite3_clear_bindings(m_statement);
    }
    std::string Text(int column) const
    {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? std::string(text, size_t(sqlite3_column_bytes(m_statement, column))) : std::string();
    }

private:
    sqlite3_stmt* m_statement = nullptr;
};

const char kAddressName[] = "address";

} // namespace

VideoTalkServerStore::VideoTalkServerStore(std::string folder)
    : m_folder(std::move(folder))
{
}

std::string VideoTalkServerStore::Path() const
{
    const std::string folder =
        m_folder.empty() ? Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath() : m_folder;
    return folder + "/VideoTalk.db";
}

bool VideoTalkServerStore::LoadAddress(std::string* address) const
{
    VideoTalkDbConnection connection(Path(), false, kCreate, "server");
    Statement select(connection, "SELECT value FROM server_setting WHERE name = ?1");
    if (!select.Ok())
        return false;
    select.Bind(1, std::string(kAddressName));
    if (select.Step() != SQLITE_ROW)
        return false;
    *address = select.Text(0);
    return true;
}

bool VideoTalkServerStore::SaveAddress(const std::string& address)
{
    VideoTalkDbConnection connection(Path(), true, kCreate, "server");
    Statement upsert(connection, "INSERT INTO server_setting (name, value) VALUES (?1, ?2) "
                                 "ON CONFLICT(name) DO UPDATE SET value = excluded.value");
    if (!upsert.Ok())
        return false;
    upsert.Bind(1, std::string(kAddressName));
    upsert.Bind(2, address);
    return upsert.Step() == SQLITE_DONE;
}

std::vector<std::string> VideoTalkServerStore::LoadOrder() const
{
    std::vector<std::string> numbers;
    VideoTalkDbConnection connection(Path(), false, kCreate, "server");
    Statement select(connection, "SELECT number FROM supervisor_order ORDER BY position");
    if (!select.Ok())
        return numbers;
    while (select.Step() == SQLITE_ROW)
        numbers.push_back(select.Text(0));
    return numbers;
}

bool VideoTalkServerStore::SaveOrder(const std::vector<std::string>& numbers)
{
    VideoTalkDbConnection connection(Path(), true, kCreate, "server");
    if (!connection.Db() || sqlite3_exec(connection.Db(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    bool saved = sqlite3_exec(connection.Db(), "DELETE FROM supervisor_order", nullptr, nullptr, nullptr) == SQLITE_OK;
    {
        Statement insert(connection, "INSERT INTO supervisor_order (position, number) VALUES (?1, ?2)");
        saved = saved && insert.Ok();
        for (size_t i = 0; saved && i < numbers.size(); ++i) {
            insert.Bind(1, int(i));
            insert.Bind(2, numbers[i]);
            saved = insert.Step() == SQLITE_DONE;
            insert.Reset();
        }
    }
    if (saved && sqlite3_exec(connection.Db(), "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    sqlite3_exec(connection.Db(), "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool VideoTalkServerStore::IsAway(const std::string& number) const
{
    VideoTalkDbConnection connection(Path(), false, kCreate, "server");
    Statement select(connection, "SELECT 1 FROM supervisor_away WHERE number = ?1");
    if (!select.Ok())
        return false;
    select.Bind(1, number);
    return select.Step() == SQLITE_ROW;
}

bool VideoTalkServerStore::SetAway(const std::string& number, bool away)
{
    VideoTalkDbConnection connection(Path(), true, kCreate, "server");
    Statement change(connection, away ? "INSERT OR IGNORE INTO supervisor_away (number) VALUES (?1)"
                                      : "DELETE FROM supervisor_away WHERE number = ?1");
    if (!change.Ok())
        return false;
    change.Bind(1, number);
    return change.Step() == SQLITE_DONE;
}

} // namespace MeridLogic
