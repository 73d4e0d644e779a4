#pragma once

#include <cstdint>

struct sqlite3;

namespace Koina {

// The lowest key from 1 to last that a table does not hold, for an allocator whose "one above the highest"
// has reached the top of the key's type. keysSql selects the keys in use in ascending order (duplicates and
// keys outside 1..last are passed over); it may bind ?1, which is given last. 0 when every key is taken or
// the keys cannot be read. The walk reads each key once: meant for the rare case, not for every new row.
int64_t LowestFreeKey(sqlite3* db, const char* keysSql, int64_t last);

// The key a new row of table (an integer primary key, keyColumn, counted by the table itself) must be given
// explicitly: 0 while the table's own counter can still go up; once a row or the counter holds the last
// 64-bit key (where SQLite refuses to count on and every insert fails), the lowest key left free; -1 when
// every key is taken or the table cannot be read. table and keyColumn are the caller's own names.
int64_t KeyForNewRow(sqlite3* db, const char* table, const char* keyColumn);

} // namespace Koina
