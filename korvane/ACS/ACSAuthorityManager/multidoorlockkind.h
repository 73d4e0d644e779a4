#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"

// The five fixed interlocks of a controller without sub-controllers, over its door numbers 1 to 4.
namespace MultiDoorLockKind {

enum Kind {
    Lock12,       // doors 1, 2
    Lock34,       // doors 3, 4
    Lock12And34,  // doors 1, 2 and, apart, doors 3, 4
    Lock123,      // doors 1, 2, 3
    Lock1234,     // doors 1, 2, 3, 4
};

// The door numbers in order, each as two digits ("0102"); a longer number keeps its first two characters.
QString QueueCode(const Nexa::AcsMultiDoorQueue_t& queue);
// The kind a stored rule's queues show as. False for three queues or more: they match no kind.
bool KindOfQueues(const std::vector<Nexa::AcsMultiDoorQueue_t>& queues, Kind& kind);
// The queues of a kind, each owned by the rule of that key.
std::vector<Nexa::AcsMultiDoorQueue_t> QueuesOf(Kind kind, uint32_t ruleKey);

} // namespace MultiDoorLockKind
