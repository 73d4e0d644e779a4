#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <QString>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"

// Door-group records as the door-group pages hand them to the store.
namespace DoorGroupRows {
DoorGroup_t Group(uint32_t id, const QString& name, uint32_t timeZone = 0);
// Members of those person codes, nothing else filled in.
std::vector<DoorGroupUser_t> Users(std::initializer_list<uint32_t> codes);
} // namespace DoorGroupRows
