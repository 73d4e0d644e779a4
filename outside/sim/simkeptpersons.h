#pragma once

#include <string>

namespace Sim {

struct DeviceRecord;

// What an access controller keeps of the persons downloaded to it, in its own flash: its cards (with their
// doors, schedules and the rest of the record), its door passwords, its faces, and the number it gives the
// next record, so that record numbers stay unique across restarts. The text is the children of a device
// state section (simdevicestate.h).
std::string KeptPersonsXml(const DeviceRecord& device);
// Replaces the device's cards, passwords, faces and next record number with the kept ones; false, the
// device unchanged, for a text that is no such list.
bool ReadKeptPersons(const std::string& xml, DeviceRecord* device);

// The device state section that holds them.
const char* KeptPersonsSection();

} // namespace Sim
