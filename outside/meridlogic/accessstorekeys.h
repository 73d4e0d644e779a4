#pragma once

#include <cstdint>

struct sqlite3;

// Record numbers of the access-control store's tables. Their keys only ever grow, so a store whose largest
// key reached the top of the 64-bit range (a store carried over from elsewhere, or one a tool wrote into)
// refuses every new row. Numbering its rows afresh from 1, in the order they were stored, gives the keys back.
namespace MeridLogic {
namespace AccessStoreKeys {

// Makes sure count more rows can be added to table (key column "ID"), numbering its rows afresh when the
// largest key, or the one the table's key counter last gave, leaves no room. False only when the keys left
// no room and none could be given back (the table holds too many rows, or the renumbering failed; nothing
// is changed then); a store that cannot even be read is left to the insert to report.
bool MakeRoom(sqlite3* db, const char* table, int64_t count);

} // namespace AccessStoreKeys
} // namespace MeridLogic
