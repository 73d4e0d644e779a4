#pragma once

#include <QString>

namespace MeridModel {

// The person store's reader record of a door.
struct _AcsReaderInfo
{
    // Set when the first reader is the entry reader and the second the exit reader; clear the reverse.
    bool bDirection = true;
    // Whether the door is in use: the door dialog's show/hide switch.
    bool bEnable = true;
    QString strFirstReader;
    QString strSecondReader; // empty for a door with a single reader
    // Face-photo controllers: the door follows the holidays (the door dialog's holiday switch).
    bool bHoliday = false;

    bool IsDefault() const { return bDirection && bEnable; }
};

} // namespace MeridModel
