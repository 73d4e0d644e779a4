#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include <QString>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"

class RightManagerAnalyse;

// Door-group records as the door-group pages hand them to the store.
namespace DoorGroupRows {
DoorGroup_t Group(uint32_t id, const QString& name, uint32_t timeZone = 0);
// Members of those person codes, nothing else filled in.
std::vector<DoorGroupUser_t> Users(std::initializer_list<uint32_t> codes);
// Doors 0 .. count - 1 of the controller, each with the channel the authority manager gives it and marked
// added; empty when one of them has no channel.
std::vector<DoorGroupDoor_t> Doors(RightManagerAnalyse* rights, int64_t device, int count);
} // namespace DoorGroupRows
