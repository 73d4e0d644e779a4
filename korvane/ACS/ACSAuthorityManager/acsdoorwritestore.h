#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ACS/ACSAuthorityManager/acsdoorwrite.h"

struct sqlite3;

// The door writes whose answer has not come, kept in the authority database beside the slot uses they hold,
// so that a later run still knows which uses wait for which door's answer: one row a door.
namespace AcsDoorWriteStore {

// Keeps the write in place of the door's earlier one. False when the store refused it.
bool Save(sqlite3* db, const AcsDoorWrite& write);
// Forgets the door's write. False when the store refused it.
bool Remove(sqlite3* db, int64_t deviceId, int doorIndex);
// Every write kept, by device and door; a row that no longer reads is left out.
std::vector<AcsDoorWrite> Load(sqlite3* db);
// The same; unreadable gets the device and door index of each row left out (the row stays in the store).
std::vector<AcsDoorWrite> Load(sqlite3* db, std::vector<std::pair<int64_t, int>>* unreadable);

} // namespace AcsDoorWriteStore
