#include "koina/sqlitefreekey.h"

#include <algorithm>
#include <string>

#include <sqlite3.h>

#include "wkl/dprintlog.h"

namespace Koina {

namespace {
int64_t LowestFreeKeyOf(sqlite3* db, const char* keysSql, int64_t last, const NamedElsewhere& namedElsewhere)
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
        while (key > candidate && namedElsewhere && namedElsewhere(candidate))
            ++candidate;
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
    if (!read)
        return 0;
    // Past the last key the table holds, the keys others name are still passed over.
    while (candidate != 0 && step == SQLITE_DONE && namedElsewhere && namedElsewhere(candidate))
        candidate = candidate == last ? 0 : candidate + 1;
    return candidate;
}
} // namespace

int64_t LowestFreeKey(sqlite3* db, const char* keysSql, int64_t last)
{
    return LowestFreeKeyOf(db, keysSql, last, {});
}

namespace {
// One number a query selects; -1 when it cannot be read.
// The number the query gives, -1 when it cannot be read; a text, where given, is bound as ?1.
int64_t SelectNumber(sqlite3* db, const std::string& sql, const std::string* text = nullptr)
{
    sqlite3_stmt* statement = nullptr;
    int64_t number = -1;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK
        && (text == nullptr || sqlite3_bind_text(statement, 1, text->c_str(), -1, SQLITE_TRANSIENT) == SQLITE_OK)
        && sqlite3_step(statement) == SQLITE_ROW)
        number = sqlite3_column_int64(statement, 0);
    sqlite3_finalize(statement);
    return number;
}

std::string Quoted(const std::string& name)
{
    std::string quoted = "\"";
    for (const char c : name)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

struct Column
{
    std::string table;
    std::string column;
};

// The columns of the store's tables that declare a foreign key to table(keyColumn) (a reference that names
// no parent column names the parent's primary key); false when the schema cannot be read.
bool DeclaredReferences(sqlite3* db, const std::string& table, const std::string& keyColumn, std::vector<Column>* found)
{
    sqlite3_stmt* statement = nullptr;
    const char sql[] = "SELECT m.name, f.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) f "
                       "WHERE m.type = 'table' AND f.\"table\" = ?1 COLLATE NOCASE AND "
                       "(f.\"to\" IS NULL OR f.\"to\" = ?2 COLLATE NOCASE)";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        return false;
    }
    sqlite3_bind_text(statement, 1, table.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(statement, 2, keyColumn.c_str(), -1, SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* child = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const auto* from = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
        if (child && from)
            found->push_back({child, from});
    }
    sqlite3_finalize(statement);
    return step == SQLITE_DONE;
}
} // namespace

int64_t KeyForNewRow(sqlite3* db, const char* table, const char* keyColumn, const std::vector<KeyReference>& namedBy)
{
    if (!db)
        return -1;
    const std::string name(table);
    const std::string key(keyColumn);
    const int64_t highest = SelectNumber(db, "SELECT COALESCE(MAX(" + Quoted(key) + "), 0) FROM " + Quoted(name));
    // The counter the table keeps may be past its highest row (rows at the top that were deleted).
    const int64_t counted =
        SelectNumber(db, "SELECT COALESCE((SELECT seq FROM sqlite_sequence WHERE name = ?1), 0)", &name);
    if (highest < 0)
        return -1;
    if (highest < INT64_MAX && counted < INT64_MAX)
        return 0;
    const int64_t free = LowestUnnamedKey(db, table, keyColumn, namedBy, INT64_MAX);
    return free == 0 ? -1 : free;
}

namespace {
// The columns that hold or name the keys of table: its own, those declared to reference it and those of
// namedBy the store holds (a table some module of the store makes only once it is used); false when the
// schema cannot be read.
bool NamingColumns(sqlite3* db, const char* table, const char* keyColumn, const std::vector<KeyReference>& namedBy,
                   std::vector<Column>* naming)
{
    const std::string name(table);
    const std::string key(keyColumn);
    naming->push_back({name, key});
    if (!DeclaredReferences(db, name, key, naming)) {
        WKL_ERROR("Store table %s: the tables that name its keys cannot be read", table);
        return false;
    }
    for (const KeyReference& reference : namedBy) {
        const std::string referring(reference.table);
        const int64_t held =
            SelectNumber(db, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?1 COLLATE NOCASE",
                         &referring);
        if (held < 0)
            return false;
        if (held > 0)
            naming->push_back({reference.table, reference.column});
    }
    return true;
}
} // namespace

int64_t LowestUnnamedKey(sqlite3* db, const char* table, const char* keyColumn,
                         const std::vector<KeyReference>& namedBy, int64_t last, const NamedElsewhere& namedElsewhere)
{
    if (!db || last < 1)
        return 0;
    std::vector<Column> naming;
    if (!NamingColumns(db, table, keyColumn, namedBy, &naming))
        return 0;
    std::string keys;
    for (const Column& column : naming) {
        keys += keys.empty() ? "SELECT " : " UNION SELECT ";
        keys += "CAST(" + Quoted(column.column) + " AS INTEGER) FROM " + Quoted(column.table) + " WHERE " +
                Quoted(column.column) + " BETWEEN 1 AND ?1";
    }
    keys += " ORDER BY 1";
    const int64_t free = LowestFreeKeyOf(db, keys.c_str(), last, namedElsewhere);
    if (free == 0)
        WKL_ERROR("Store table %s: no key is left for a new row", table);
    return free;
}

} // namespace Koina
