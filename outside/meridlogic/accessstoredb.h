#pragma once

#include <cstdint>
#include <functional>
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

// One event of a controller as the store compares it with its rows: the controller, the door channel (0
// none, also for a record of the controller itself), the door or channel number, the event code, its time
// ("yyyy-MM-dd hh:mm:ss"), the card, the person (0 none), the verification method and the direction.
struct EventKey
{
    int64_t channelId = 0;
    int64_t deviceId = 0;
    int doorNo = 0;
    int eventType = 0;
    std::string eventTime;
    std::string cardNo;
    int64_t personId = 0;
    int openMethod = 0;
    int direction = 0;
    // What the controller named of the person, as it named it (the card it read, the person number): unlike
    // the card and person above, which the client takes from the card's holder of the day.
    std::string reported;
};

// How a stored row is taken for an event, in the order a batch tries them: by what the controller named; a
// row stored before rows kept that, by the holder it was stored with; such a row once its card or its person
// changed hands (a row keeps the person it was stored with, whoever holds the card now).
enum class Match { Reported, SameHolder, CardOrPerson };

// Whether a row already stands for an event of the caller's (a draw's): such a row is no other event's.
using TakenRow = std::function<bool(int64_t row)>;

// The row, other than those taken, that holds the controller's event as it is: listed live, or drawn before,
// taken as match says. 0 when there is none.
int64_t StoredRow(sqlite3* db, const EventKey& event, const TakenRow& taken, Match match);
// Keeps on a row what the controller named (a row stored before rows kept it), so that later draws know it
// whoever holds its card by then. False when the store cannot be written.
bool KeepReported(sqlite3* db, int64_t row, const std::string& reported);
// The row, other than those taken, in which the client's earlier version stored this drawn event: it kept no
// controller for a record of no channel (DEVICE_ID 0 and CHANNEL_ID 0), and no card (with no person) for a card
// it did not take as one (a short number); everything else is the event's. That version drew one controller
// at a time, its card records (which name their door, so their controller) before its other records: a row
// it kept without its controller is that of the nearest drawn row before it that names its door, and only an
// event of that controller takes it; once an alike row kept without controller lies between them, it is of a
// later draw that found no card record, and an event of any other controller takes it. 0 when there is none.
int64_t EarlierDrawnRow(sqlite3* db, const EventKey& event, const TakenRow& taken);
// What the rows of one person code tell of the persons it named: whether they all name one person (one name,
// at most one person number kept), and the number kept by those stored with one (empty when none was).
struct CodeHistory
{
    bool read = false;
    bool onePerson = false;
    std::string number;
};
CodeHistory HistoryOfCode(sqlite3* db, int64_t personCode);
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
