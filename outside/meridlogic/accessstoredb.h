#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "koina/sqlitestorecheck.h"

struct sqlite3;
struct sqlite3_stmt;

// The SQLite store "AccessControl.db" of the access-control module: its schema and the small helpers every
// statement of the module goes through (values always bound, never written into the text).
namespace MeridLogic {
namespace AccessStoreDb {

extern const char kStoreFile[];

// What makes a database this store: its two tables (another program's database in its place is set aside).
Koina::SqliteStoreRule StoreRule();

// Opens the store at path, creating or completing its tables; null when it cannot.
sqlite3* Open(const std::string& path);

// One door event of a controller as the repeat check compares it: the controller, the door, the event code,
// its time ("yyyy-MM-dd hh:mm:ss") and its card; the channel tells the door or alarm input (0 none).
struct EventKey
{
    int64_t channelId = 0;
    int64_t deviceId = 0;
    int doorNo = 0;
    int eventType = 0;
    std::string eventTime;
    std::string cardNo;
};

// Whether the store's rows up to the record number upTo hold the controller's event already. A controller's
// event reaches the store twice when it was listed live and is later drawn from the controller's records, or
// is drawn twice.
bool HoldsEvent(sqlite3* db, int64_t upTo, const EventKey& event);
// The row, up to the record number upTo and other than those taken, in which the client's earlier version
// stored this drawn event: it kept no controller for a record of no channel (DEVICE_ID 0) and no card for a
// card it did not take as one (a short number). 0 when there is none.
int64_t EarlierDrawnRow(sqlite3* db, int64_t upTo, const EventKey& event, const std::set<int64_t>& taken);
// The number of the newest row of the access records; 0 when there is none.
int64_t LastRecord(sqlite3* db);

void BindText(sqlite3_stmt* statement, int index, const std::string& text);
std::string ColumnText(sqlite3_stmt* statement, int column);

struct Handle
{
    explicit Handle(sqlite3* opened) : db(opened) {}
    ~Handle();
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    sqlite3* db;
};

struct Statement
{
    Statement(sqlite3* db, const char* sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* stmt = nullptr;
    bool ok = false;
};

} // namespace AccessStoreDb
} // namespace MeridLogic
