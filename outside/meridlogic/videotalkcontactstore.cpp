/*
 * Looks up and stores a name and phone by number in one SQLite table. Each call opens its own
 * connection, prepares one statement, binds its values, steps it once and finalizes it before the
 * connection closes. Find does not create a missing file, while Save does.
 */
#include "meridlogic/videotalkcontactstore.h"

#include <sqlite3.h>

#include "koina/cglobaldatacenter.h"
#include "meridlogic/videotalkdbconnection.h"

namespace MeridLogic {

namespace {

// Passed to the connection at each opening, so it must do no harm to an existing table. The
// primary key is what the ON CONFLICT clause in Save relies on.
const char kCreate[] = "CREATE TABLE IF NOT EXISTS contact_remark (number TEXT PRIMARY KEY NOT NULL, "
                       "name TEXT NOT NULL, phone TEXT NOT NULL)";


// Copies the text, because SQLite's pointer lasts only until the next step or finalize. A NULL
// column becomes an empty string. Columns count from 0, but the parameters in Bind from 1.
std::string Column(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

void Bind(sqlite3_stmt* statement, int index, const std::string& text)
{
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string need not outlive the call.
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
    VideoTalkDbConnection connection(Path(), false, kCreate, "contact");
    sqlite3_stmt* statement = nullptr;
    if (!connection.Db() ||
        sqlite3_prepare_v2(connection.Db(), "SELECT name, phone FROM contact_remark WHERE number = ?1", -1,
                           &statement, nullptr) != SQLITE_OK) {
        // Also reached with no database and a null statement, which sqlite3_finalize accepts. The
        // caller's name and phone stay untouched.
        sqlite3_finalize(statement);
        return false;
    }
    Bind(statement, 1, number);
    const bool found = sqlite3_step(statement) == SQLITE_ROW;
    if (found) {
        *name = Column(statement, 0);
        *phone = Column(statement, 1);
    }
    // Must come before the connection's destructor, as sqlite3_close refuses to close while a
    // statement is open.
    sqlite3_finalize(statement);
    return found;
}

bool VideoTalkContactStore::Save(const std::string& number, const std::string& name, const std::string& phone)
{
    VideoTalkDbConnection connection(Path(), true, kCreate, "contact");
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
    // An insert returns no rows, so success is SQLITE_DONE here, not SQLITE_ROW as in Find.
    const bool saved = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_finalize(statement);
    return saved;
}

} // namespace MeridLogic
