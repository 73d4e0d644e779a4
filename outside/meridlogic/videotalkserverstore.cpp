#include "meridlogic/videotalkserverstore.h"

#include <sqlite3.h>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/videotalkdbstatement.h"
#include "meridlogic/videotalkdbconnection.h"

namespace MeridLogic {

namespace {

const char kCreate[] = "CREATE TABLE IF NOT EXISTS server_setting (name TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS supervisor_order (position INTEGER PRIMARY KEY NOT NULL, "
                       "number TEXT NOT NULL);"
                       "CREATE TABLE IF NOT EXISTS supervisor_away (number TEXT PRIMARY KEY NOT NULL)";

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
    VideoTalkDbStatement select(connection.Db(), "SELECT value FROM server_setting WHERE name = ?1");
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
    VideoTalkDbStatement upsert(connection.Db(), "INSERT INTO server_setting (name, value) VALUES (?1, ?2) "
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
    VideoTalkDbStatement select(connection.Db(), "SELECT number FROM supervisor_order ORDER BY position");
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
        VideoTalkDbStatement insert(connection.Db(), "INSERT INTO supervisor_order (position, number) VALUES (?1, ?2)");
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
    VideoTalkDbStatement select(connection.Db(), "SELECT 1 FROM supervisor_away WHERE number = ?1");
    if (!select.Ok())
        return false;
    select.Bind(1, number);
    return select.Step() == SQLITE_ROW;
}

bool VideoTalkServerStore::SetAway(const std::string& number, bool away)
{
    VideoTalkDbConnection connection(Path(), true, kCreate, "server");
    VideoTalkDbStatement change(connection.Db(), away ? "INSERT OR IGNORE INTO supervisor_away (number) VALUES (?1)"
                                      : "DELETE FROM supervisor_away WHERE number = ?1");
    if (!change.Ok())
        return false;
    change.Bind(1, number);
    return change.Step() == SQLITE_DONE;
}

} // namespace MeridLogic
