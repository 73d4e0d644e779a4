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
    // What the controller named of the person: a drawn row is known by it after its card changed hands.
    {"REPORTED_ID", "TEXT"},
    // The person's number as it was when the record was stored (NULL in rows stored before it was kept): the
    // person's code may be given to another person later.
    {"PERSON_NUMBER", "TEXT"},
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
    return sqlite3_exec(db,
                        "CREATE INDEX IF NOT EXISTS access_record_time ON access_record (EVENT_TIME);"
                        "CREATE INDEX IF NOT EXISTS access_record_person ON access_record (PERSON_ID);"
                        "CREATE INDEX IF NOT EXISTS access_record_number ON access_record (PERSON_NUMBER)",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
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

namespace {
// What the event tells of itself: its verification method and direction where both the row and the event tell
// one (a listed event of a code without them keeps 0, a log line -1).
const char kSameEvent[] =
    "EVENT_TIME = ?1 AND DOOR_NO = ?2 AND EVENT_TYPE = ?3 AND "
    "(IFNULL(OPEN_METHOD, 0) <= 0 OR ?6 <= 0 OR OPEN_METHOD = ?6) AND "
    "(IFNULL(DIRECTION, 0) <= 0 OR ?7 <= 0 OR DIRECTION = ?7)";

// Who the event names, for each way of matching: the card and person are the holder's when the row was stored,
// so they only stand for a row that kept nothing of what the controller named.
const char* WhoOf(Match match)
{
    switch (match) {
    case Match::Reported:
        return " AND REPORTED_ID = ?10";
    case Match::SameHolder:
        return " AND REPORTED_ID IS NULL AND IFNULL(CARD_NO, '') = ?4 AND IFNULL(PERSON_ID, 0) = ?5";
    case Match::CardOrPerson:
        break;
    }
    return " AND REPORTED_ID IS NULL AND (IFNULL(CARD_NO, '') = ?4 OR (IFNULL(PERSON_ID, 0) <> 0 AND PERSON_ID = ?5))";
}

void BindEvent(sqlite3_stmt* statement, const EventKey& event)
{
    BindText(statement, 1, event.eventTime);
    sqlite3_bind_int(statement, 2, event.doorNo);
    sqlite3_bind_int(statement, 3, event.eventType);
    BindText(statement, 4, event.cardNo);
    sqlite3_bind_int64(statement, 5, event.personId);
    sqlite3_bind_int(statement, 6, event.openMethod);
    sqlite3_bind_int(statement, 7, event.direction);
    sqlite3_bind_int64(statement, 8, event.deviceId);
    // Not every statement compares the channel or what the controller named.
    if (sqlite3_bind_parameter_count(statement) >= 9)
        sqlite3_bind_int64(statement, 9, event.channelId);
    if (sqlite3_bind_parameter_count(statement) >= 10)
        BindText(statement, 10, event.reported);
}

int64_t FirstFree(Statement& select, const TakenRow& taken)
{
    while (sqlite3_step(select.stmt) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(select.stmt, 0);
        if (!taken || !taken(id))
            return id;
    }
    return 0;
}
} // namespace

int64_t StoredRow(sqlite3* db, const EventKey& event, const TakenRow& taken, Match match)
{
    const std::string sql = std::string("SELECT ID FROM access_record WHERE ") + kSameEvent + WhoOf(match) +
                            " AND DEVICE_ID = ?8 ORDER BY ID";
    Statement select(db, sql.c_str());
    if (!select.ok)
        return 0;
    BindEvent(select.stmt, event);
    return FirstFree(select, taken);
}

namespace {
// The nearest row before r that the earlier version drew with its controller: a record that names its door (a
// row it kept without its controller, completed since, names none). %1: the column wanted.
const char kNamedBefore[] =
    "(SELECT p.%1 FROM access_record p WHERE p.ID < r.ID AND p.SOURCE_ID IS NULL AND IFNULL(p.DEVICE_ID, 0) <> 0 "
    "AND IFNULL(p.CHANNEL_ID, 0) <> 0 ORDER BY p.ID DESC LIMIT 1)";
// A row alike kept without its channel between that row and r: a controller reports an event of its own once
// in a second, so r is of a later draw, of a controller whose draw found no card record and left no row
// naming it. %1: the row's ID.
const char kAlikeBetween[] =
    "EXISTS (SELECT 1 FROM access_record s WHERE s.ID < r.ID AND s.ID > %1 AND s.SOURCE_ID IS NULL AND "
    "IFNULL(s.CHANNEL_ID, 0) = 0 AND s.EVENT_TIME = r.EVENT_TIME AND s.DOOR_NO = r.DOOR_NO AND "
    "s.EVENT_TYPE = r.EVENT_TYPE)";
} // namespace

int64_t EarlierDrawnRow(sqlite3* db, const EventKey& event, const TakenRow& taken)
{
    // A drawn row names no source (a listed event always does). Its verification method and direction are
    // the drawing's own, so they are the event's. A row kept without its controller is that of the row drawn
    // before it, or, once of a later draw, any other controller's.
    const QString namedBefore = QString::fromLatin1(kNamedBefore);
    const QString controller = namedBefore.arg(QLatin1String("DEVICE_ID"));
    const QString laterDraw = controller + QLatin1String(" IS NOT NULL AND ") +
                              QString::fromLatin1(kAlikeBetween).arg(namedBefore.arg(QLatin1String("ID")));
    const QString sql = QString::fromLatin1(
        "SELECT r.ID FROM access_record r WHERE r.EVENT_TIME = ?1 AND r.DOOR_NO = ?2 AND r.EVENT_TYPE = ?3 AND "
            "r.SOURCE_ID IS NULL AND r.CHANNEL_ID = ?9 AND r.OPEN_METHOD IS ?6 AND r.DIRECTION IS ?7 AND "
            "r.REPORTED_ID IS NULL AND (IFNULL(r.CARD_NO, '') = ?4 OR "
            " (IFNULL(r.PERSON_ID, 0) <> 0 AND r.PERSON_ID = ?5) OR "
            " (?4 <> '' AND IFNULL(r.CARD_NO, '') = '' AND IFNULL(r.PERSON_ID, 0) = 0)) AND "
            "(r.DEVICE_ID = ?8 OR (r.DEVICE_ID = 0 AND r.CHANNEL_ID = 0 AND "
            " CASE WHEN %2 THEN %1 <> ?8 ELSE %1 = ?8 END)) ORDER BY r.ID").arg(controller, laterDraw);
    Statement select(db, sql.toUtf8().constData());
    if (!select.ok)
        return 0;
    BindEvent(select.stmt, event);
    return FirstFree(select, taken);
}

bool KeepReported(sqlite3* db, int64_t row, const std::string& reported)
{
    Statement update(db, "UPDATE access_record SET REPORTED_ID = ? WHERE ID = ? AND REPORTED_ID IS NULL");
    if (!update.ok)
        return false;
    BindText(update.stmt, 1, reported);
    sqlite3_bind_int64(update.stmt, 2, row);
    return sqlite3_step(update.stmt) == SQLITE_DONE;
}

CodeHistory HistoryOfCode(sqlite3* db, int64_t personCode)
{
    CodeHistory history;
    Statement select(db, "SELECT COUNT(DISTINCT IFNULL(PERSON_NAME, '')), COUNT(DISTINCT PERSON_NUMBER), "
                         "MIN(PERSON_NUMBER) FROM access_record WHERE PERSON_ID = ?");
    if (!select.ok)
        return history;
    sqlite3_bind_int64(select.stmt, 1, personCode);
    if (sqlite3_step(select.stmt) != SQLITE_ROW)
        return history;
    history.read = true;
    history.onePerson = sqlite3_column_int(select.stmt, 0) <= 1 && sqlite3_column_int(select.stmt, 1) <= 1;
    history.number = ColumnText(select.stmt, 2);
    return history;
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
