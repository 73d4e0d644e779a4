#pragma once

#include <QString>

// A door mask: 128 characters, one per door index of one device (index 0 first), "1" marking the door.
namespace DoorMask {

constexpr int kDoors = 128;

// The stored text brought to 128 characters: prefixed with "0"s, its rightmost 128 kept.
QString FromStored(const QString& stored);
// Marks or clears one door; an index outside 0..127 changes nothing.
void SetDoor(QString& mask, int doorIndex, bool on);
// Whether the mask marks the door; false for an index outside the mask.
bool HasDoor(const QString& mask, int doorIndex);

} // namespace DoorMask
