#include "meridlogic/accessstoredb.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include "koina/sqlitestorecheck.h"
#include "os/osownerfile.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {
namespace AccessStoreDb {

const char kStoreFile[] = "AccessControl.db";

namespace {
const char kCreate[] =
    "CREATE TABLE IF NOT EXISTS access_record (ID INTEGER PRIMARY KEY AUTOINCREMENT, CHANNEL_ID INTEGER, "
    "DEVICE_ID INTEGER, DOOR_NO INTEGER, PERSON_ID INTEGER, CARD_NO TEXT, SOURCE_ID TEXT, HAS_RECORD INTEGER, "
    "EVENT_TYPE INTEGER, EVENT_TIME TEXT, RECEIVE_TIME TEXT, PERSON_NAME TEXT, OPEN_METHOD INTEGER, "
    "DIRECTION INTEGER, CARD_TYPE INTEGER, CONSOLE_ENTRY INTEGER);"
    "CREATE TABLE IF NOT EXISTS person_link (ID INTEGER PRIMARY KEY AUTOINCREMENT, DEPARTMENT INTEGER, "
    "PERSON_CODE INTEGER, LINK_ID INTEGER, START_TIME TEXT, END_TIME TEXT);";

// Columns the record search added to stores written before it: the picture file of a drawn record and the
// controller's and door's names as they were when the record was stored.
const char* const kLaterColumns[][2] = {
    {"PICTURE_KEY", "TEXT"},
    {"DEVICE_NAME", "TEXT"},
    {"DOOR_NAME", "TEXT"},
};

bool HasColumn(sqlite3* db, const char* column)
{
    Statement info(db, "SELECT 1 FROM pragma_table_info('access_record') WHERE name = ?");
    if (!info.ok)
        return false;
    BindText(info.stmt, 1, column);
    return sqlite3_step(info.stmt) == SQLITE_ROW;
}

bool CompleteSchema(sqlite3* db)
{
    for (const auto& column : kLaterColumns) {
        if (HasColumn(db, column[0]))
            continue;
        const std::string alter = std::string("ALTER TABLE access_record ADD COLUMN ") + column[0] + " " + column[1];
        if (sqlite3_exec(db, alter.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    }
    return sqlite3_exec(db, "CREATE INDEX IF NOT EXISTS access_record_time ON access_record (EVENT_TIME)", nullptr,
                        nullptr, nullptr) == SQLITE_OK;
}
} // namespace

Koina::SqliteStoreRule StoreRule()
{
    Koina::SqliteStoreRule rule;
    rule.ownTables = QStringList{QStringLiteral("access_record"), QStringLiteral("person_link")};
    return rule;
}

sqlite3* Open(const std::string& path)
{
    if (path.empty())
        return nullptr;
    // Another program's database here would be given the tables and taken for the store, its own rows
    // mixed into nothing the client reads.
    Koina::CheckSqliteStore(QString::fromUtf8(path.c_str()), StoreRule());
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK ||
        (sqlite3_busy_timeout(db, Koina::SqliteBusyWaitMs()), sqlite3_exec(db, kCreate, nullptr, nullptr, nullptr)) != SQLITE_OK ||
        !CompleteSchema(db)) {
        WKL_ERROR("Access-control store %s cannot be opened", path.c_str());
        sqlite3_close(db);
        return nullptr;
    }
    // Access records name who passed which door and when: owner-only from the moment the file exists.
    Os::KeepToOwner(QString::fromUtf8(path.c_str()));
    return db;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text)
{
    sqlite3_bind_text(statement, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

Handle::~Handle()
{
    sqlite3_close(db);
}

bool HoldsEvent(sqlite3* db, int64_t upTo, const EventKey& event)
{
    Statement select(db, "SELECT 1 FROM access_record WHERE EVENT_TIME = ? AND ID <= ? AND DEVICE_ID = ? AND "
                         "DOOR_NO = ? AND EVENT_TYPE = ? AND IFNULL(CARD_NO, '') = ? LIMIT 1");
    if (!select.ok)
        return false;
    BindText(select.stmt, 1, event.eventTime);
    sqlite3_bind_int64(select.stmt, 2, upTo);
    sqlite3_bind_int64(select.stmt, 3, event.deviceId);
    sqlite3_bind_int(select.stmt, 4, event.doorNo);
    sqlite3_bind_int(select.stmt, 5, event.eventType);
    BindText(select.stmt, 6, event.cardNo);
    return sqlite3_step(select.stmt) == SQLITE_ROW;
}

int64_t EarlierDrawnRow(sqlite3* db, int64_t upTo, const EventKey& event, const std::set<int64_t>& taken)
{
    // A drawn row names no source (a listed event always does), and only what the earlier version left out
    // may differ: the controller of a record of no channel, the card. Everything else is the same event.
    Statement select(db, "SELECT ID FROM access_record WHERE EVENT_TIME = ? AND ID <= ? AND SOURCE_ID IS NULL AND "
                         "CHANNEL_ID = ? AND DOOR_NO = ? AND EVENT_TYPE = ? AND "
                         "(DEVICE_ID = ? OR (DEVICE_ID = 0 AND CHANNEL_ID = 0)) AND "
                         "(IFNULL(CARD_NO, '') = ? OR IFNULL(CARD_NO, '') = '') ORDER BY ID");
    if (!select.ok)
        return 0;
    BindText(select.stmt, 1, event.eventTime);
    sqlite3_bind_int64(select.stmt, 2, upTo);
    sqlite3_bind_int64(select.stmt, 3, event.channelId);
    sqlite3_bind_int(select.stmt, 4, event.doorNo);
    sqlite3_bind_int(select.stmt, 5, event.eventType);
    sqlite3_bind_int64(select.stmt, 6, event.deviceId);
    BindText(select.stmt, 7, event.cardNo);
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(select.stmt, 0);
        if (!taken.count(id))
            return id;
    }
    return 0;
}

int64_t LastRecord(sqlite3* db)
{
    Statement select(db, "SELECT IFNULL(MAX(ID), 0) FROM access_record");
    return select.ok && sqlite3_step(select.stmt) == SQLITE_ROW ? sqlite3_column_int64(select.stmt, 0) : 0;
}

Statement::Statement(sqlite3* db, const char* sql)
{
    ok = db && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK;
}

Statement::~Statement()
{
    sqlite3_finalize(stmt);
}

} // namespace AccessStoreDb
} // namespace MeridLogic
