#pragma once

#include <cstdint>
#include <functional>
#include <vector>

struct sqlite3;

namespace Koina {

// The lowest key from 1 to last that a table does not hold, for an allocator whose "one above the highest"
// has reached the top of the key's type. keysSql selects the keys in use in ascending order (duplicates and
// keys outside 1..last are passed over); it may bind ?1, which is given last. 0 when every key is taken or
// the keys cannot be read. The walk reads each key once: meant for the rare case, not for every new row.
int64_t LowestFreeKey(sqlite3* db, const char* keysSql, int64_t last);

// A column whose rows name keys of another table of the same store.
struct KeyReference
{
    const char* table;
    const char* column;
};

// The key a new row of table (an integer primary key, keyColumn, counted by the table itself) must be given
// explicitly: 0 while the table's own counter can still go up; once a row or the counter holds the last
// 64-bit key (where SQLite refuses to count on and every insert fails), the lowest key that no row of the
// table holds and no row of the store still names, so that a new row takes over nothing a deleted one left
// behind (rows left naming a key by a deletion made with foreign keys off); -1 when every key is taken or
// the store cannot be read. The rows that name a key are those of every column the store's schema declares a
// foreign key to table's key, and those of namedBy, the columns that name it without a declaration. table,
// keyColumn and namedBy are the caller's own names.
int64_t KeyForNewRow(sqlite3* db, const char* table, const char* keyColumn,
                     const std::vector<KeyReference>& namedBy = {});

// Whether a key is still named by a row of another store (a store apart from the one asked).
using NamedElsewhere = std::function<bool(int64_t key)>;

// For a store that counts its keys itself, up to last: the lowest key from 1 to last that no row of table holds
// and no row of the store still names (declared foreign keys and namedBy, as above; a namedBy table the store
// does not hold names nothing) nor namedElsewhere names, so that a new row takes over nothing a deleted one
// left behind; 0 when every key is taken or the store cannot be read. Meant for the rare case.
int64_t LowestUnnamedKey(sqlite3* db, const char* table, const char* keyColumn,
                         const std::vector<KeyReference>& namedBy, int64_t last,
                         const NamedElsewhere& namedElsewhere = {});

} // namespace Koina
