/*
 * Edits and reads the access_record table of a store file through SQLite directly. Each function
 * opens its own connection through Db and closes it on return, so no state passes between calls.
 * Failures come back as -1, or as an empty list from Rows.
 */
#include "support/earlierdrawnrows.h"

#include <sqlite3.h>

namespace EarlierDrawnRows {

namespace {
// A drawn row is one that names no source: the console's own rows always do.
const char kRewrite[] =
    "UPDATE access_record SET REPORTED_ID = NULL;"
    "UPDATE access_record SET DEVICE_ID = 0, DEVICE_NAME = '' WHERE SOURCE_ID IS NULL AND CHANNEL_ID = 0;"
    "UPDATE access_record SET CARD_NO = '', PERSON_ID = 0, PERSON_NAME = '', CARD_TYPE = 0 "
    "WHERE SOURCE_ID IS NULL AND OPEN_METHOD >= 0 AND CARD_NO <> '' AND "
    "(length(CARD_NO) < 8 OR CARD_NO = '00000000' OR CARD_NO GLOB '*[^a-zA-Z0-9]*');";

struct Db
{
    // Without the create flag a missing file fails to open instead of becoming an empty store. A
    // failed open can still leave a handle, so the destructor closes it whatever ok says.
    explicit Db(const QString& path) { ok = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK; }
    ~Db() { sqlite3_close(db); }
    sqlite3* db = nullptr;
    bool ok = false;
};
} // namespace

int Rewrite(const QString& storePath)
{
    Db store(storePath);
    if (!store.ok || sqlite3_exec(store.db, kRewrite, nullptr, nullptr, nullptr) != SQLITE_OK)
        return -1;
    // Adds up the changes of all three updates, so a row touched by two of them counts twice: 5
    // rows, one of which also loses its card, give 6.
    return sqlite3_total_changes(store.db);
}

int ForgetReported(const QString& storePath)
{
    Db store(storePath);
    if (!store.ok || sqlite3_exec(store.db, "UPDATE access_record SET REPORTED_ID = NULL", nullptr, nullptr, nullptr) !=
                         SQLITE_OK)
        return -1;
    return sqlite3_changes(store.db);
}

int Count(const QString& storePath)
{
    Db store(storePath);
    sqlite3_stmt* statement = nullptr;
    int count = -1;
    if (store.ok && sqlite3_prepare_v2(store.db, "SELECT COUNT(*) FROM access_record", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    // Finalizing comes before store goes out of scope, since sqlite3_close refuses a connection
    // with open statements; a null statement is a no-op.
    sqlite3_finalize(statement);
    return count;
}

QStringList Rows(const QString& storePath)
{
    Db store(storePath);
    sqlite3_stmt* statement = nullptr;
    QStringList rows;
    // IFNULL matters because joining a NULL with || would make the whole line NULL.
    if (store.ok && sqlite3_prepare_v2(store.db,
                                       "SELECT ID || '|' || IFNULL(DEVICE_ID, 0) || '|' || IFNULL(CARD_NO, '') || '|' || "
                                       "IFNULL(PERSON_ID, 0) || '|' || IFNULL(EVENT_TIME, '') FROM access_record ORDER BY ID",
                                       -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    }
    sqlite3_finalize(statement);
    return rows;
}

} // namespace EarlierDrawnRows
