#include "koina/sqlitefreekey.h"

#include <sqlite3.h>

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

} // namespace Koina
