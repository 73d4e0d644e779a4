#include "meridlogic/accessstorekeys.h"

#include <limits>
#include <string>

#include <sqlite3.h>

#include "meridlogic/accessstoredb.h"
#include "wkl/dprintlog.h"

namespace MeridLogic {
namespace AccessStoreKeys {

namespace {
using AccessStoreDb::BindText;
using AccessStoreDb::Statement;

constexpr int64_t kLargestKey = std::numeric_limits<int64_t>::max();

bool ReadNumber(sqlite3* db, const std::string& sql, const char* text, int64_t* value)
{
    Statement select(db, sql.c_str());
    if (!select.ok)
        return false;
    if (text)
        BindText(select.stmt, 1, text);
    const int step = sqlite3_step(select.stmt);
    if (step == SQLITE_ROW)
        *value = sqlite3_column_type(select.stmt, 0) == SQLITE_NULL ? 0 : sqlite3_column_int64(select.stmt, 0);
    return step == SQLITE_ROW || step == SQLITE_DONE;
}

bool Run(sqlite3* db, const std::string& sql, int64_t number)
{
    Statement statement(db, sql.c_str());
    if (!statement.ok)
        return false;
    sqlite3_bind_int64(statement.stmt, 1, number);
    return sqlite3_step(statement.stmt) == SQLITE_DONE;
}

// Gives the rows the keys 1 to n in their present order: first below every present key (so that no step
// meets a key in use, whatever order the rows are updated in), then up to their places. The table's key
// counter, where it keeps one, then starts again after the last row.
bool Renumber(sqlite3* db, const std::string& table, int64_t smallest, bool counted)
{
    const int64_t below = smallest < 0 ? smallest : 0;
    const std::string steps[] = {
        "DROP TABLE IF EXISTS temp.access_keys",
        "CREATE TEMP TABLE access_keys (old INTEGER PRIMARY KEY, rank INTEGER)",
        "INSERT INTO temp.access_keys SELECT ID, ROW_NUMBER() OVER (ORDER BY ID) FROM " + table,
        "UPDATE " + table + " SET ID = ?1 - (SELECT rank FROM temp.access_keys WHERE old = " + table + ".ID)",
        "UPDATE " + table + " SET ID = ?1 - ID",
        "DROP TABLE temp.access_keys",
        counted ? "UPDATE sqlite_sequence SET seq = (SELECT IFNULL(MAX(ID), 0) FROM " + table + ") WHERE name = '" +
                      table + "'"
                : std::string(),
    };
    for (const std::string& step : steps) {
        if (!step.empty() && !Run(db, step, below))
            return false;
    }
    return true;
}
} // namespace

bool MakeRoom(sqlite3* db, const char* table, int64_t count)
{
    if (!db || !table || count < 0)
        return false;
    const std::string name(table);
    int64_t largest = 0;
    int64_t smallest = 0;
    int64_t rows = 0;
    int64_t given = 0;
    // What cannot be read is left to the insert itself to report.
    if (!ReadNumber(db, "SELECT MAX(ID) FROM " + name, nullptr, &largest))
        return true;
    // A store whose tables were made without a key counter has no table of counters.
    int64_t counters = 0;
    const bool counted =
        ReadNumber(db, "SELECT COUNT(*) FROM sqlite_master WHERE name = 'sqlite_sequence'", nullptr, &counters) &&
        counters > 0;
    if (counted && !ReadNumber(db, "SELECT seq FROM sqlite_sequence WHERE name = ?", table, &given))
        return true;
    if (largest <= kLargestKey - count && given <= kLargestKey - count)
        return true;
    if (!ReadNumber(db, "SELECT COUNT(*) FROM " + name, nullptr, &rows) ||
        !ReadNumber(db, "SELECT MIN(ID) FROM " + name, nullptr, &smallest) || rows > kLargestKey - count)
        return false;
    // One step for the caller's own transaction, or a transaction of its own.
    if (sqlite3_exec(db, "SAVEPOINT access_keys", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    if (!Renumber(db, name, smallest, counted)) {
        WKL_ERROR("Access-control store: the rows of %s could not be numbered afresh: %s", table, sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK TO access_keys", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "RELEASE access_keys", nullptr, nullptr, nullptr);
        return false;
    }
    if (sqlite3_exec(db, "RELEASE access_keys", nullptr, nullptr, nullptr) != SQLITE_OK)
        return false;
    WKL_INFO("Access-control store: the keys of %s reached their largest value; its %lld rows were numbered "
             "afresh from 1",
             table, static_cast<long long>(rows));
    return true;
}

} // namespace AccessStoreKeys
} // namespace MeridLogic
