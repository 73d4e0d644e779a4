#pragma once

#include <cstddef>
#include <string>

namespace pugi {
class xml_node;
}

namespace Sim {

struct DeviceRecord;

// What an access controller keeps of the persons downloaded to it, in its own flash: its cards (with their
// doors, schedules and the rest of the record), its door passwords, its faces, and the number it gives the
// next record, so that record numbers stay unique across restarts. The text is the children of a device
// state section (simdevicestate.h).
//
// A controller has room for so many of each, and refuses a record past them when it is written; a kept
// list that holds more is no list a controller wrote.
constexpr size_t kControllerMostCards = 100000;
constexpr size_t kControllerMostDoorPasswords = 100000;
constexpr size_t kControllerMostFaces = 100000;
// A face as a face write gives it: at most these feature blocks and photos.
constexpr size_t kKeptFaceMostFeatures = 20;
constexpr size_t kKeptFaceMostPhotos = 5;

std::string KeptPersonsXml(const DeviceRecord& device);

// What a read of a kept list found.
struct KeptPersonsRead
{
    enum Result {
        Read,      // the device holds the kept list now
        None,      // no such list: the device is unchanged
        TooMany,   // more than a controller has room for, or a face with more than a face write gives:
                   // damage; the device is unchanged
    };
    Result result = None;
    // Passwords an earlier version kept in clear: the list is to be written again, scrambled.
    size_t clearPasswords = 0;
    // Scrambled passwords that do not decode: their cards and door passwords are kept without one.
    size_t lostPasswords = 0;
};

// Replaces the device's cards, passwords, faces and next record number with the kept ones, from the
// section's node (its <Kept> child) or from the text of its children.
KeptPersonsRead ReadKeptPersons(const pugi::xml_node& section, DeviceRecord* device);
// False, the device unchanged, for a text that is no such list.
bool ReadKeptPersons(const std::string& xml, DeviceRecord* device);

// The device state section that holds them.
const char* KeptPersonsSection();

} // namespace Sim
