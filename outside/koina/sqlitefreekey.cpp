#include "koina/sqlitefreekey.h"

#include <string>

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace Koina {

int64_t LowestFreeKey(sqlite3* db, const char* keysSql, int64_t last)
{
    if (!db || last < 1)
        return 0;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, keysSql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return 0;
    }
    if (sqlite3_bind_parameter_count(statement) >= 1)
        sqlite3_bind_int64(statement, 1, last);
    int64_t candidate = 1;
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const int64_t key = sqlite3_column_int64(statement, 0);
        if (key < candidate)
            continue;
        if (key > candidate)
            break;
        if (candidate == last) {
            candidate = 0;  // the last key too is taken
            break;
        }
        ++candidate;
    }
    const bool read = step == SQLITE_ROW || step == SQLITE_DONE;
    sqlite3_finalize(statement);
    return read ? candidate : 0;
}

namespace {
// One number a query selects; -1 when it cannot be read.
int64_t SelectNumber(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    int64_t number = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return number;
}
} // namespace

int64_t KeyForNewRow(sqlite3* db, const char* table, const char* keyColumn)
{
    if (!db)
        return -1;
    const std::string name(table);
    const std::string key(keyColumn);
    const int64_t highest = SelectNumber(db, "SELECT COALESCE(MAX(" + key + "), 0) FROM " + name);
    // The counter the table keeps may be past its highest row (rows at the top that were deleted).
    const int64_t counted =
        SelectNumber(db, "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = '" + name + "'), 0)");
    if (highest < 0)
        return -1;
    if (highest < INT64_MAX && counted < INT64_MAX)
        return 0;
    const std::string keys = "SELECT " + key + " FROM " + name + " WHERE " + key + " BETWEEN 1 AND ?1 ORDER BY " + key;
    const int64_t free = LowestFreeKey(db, keys.c_str(), INT64_MAX);
    if (free == 0) {
        WKL_ERROR("Store table %s: no key is left for a new row", table);
        return -1;
    }
    return free;
}

} // namespace Koina
