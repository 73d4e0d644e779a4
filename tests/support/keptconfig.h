#pragma once

#include "sim/simtypes.h"

// The configuration a simulated controller keeps under that name and channel ("AccessControl" and
// "OpenDoorGroup" per door, ...), parsed into its record; false when it keeps none.
bool ParseKeptConfig(const Sim::DeviceRecord& controller, const char* name, int channel, void* record, int size);

template <typename Record>
bool KeptConfig(const Sim::DeviceRecord& controller, const char* name, int channel, Record& record)
{
    record = Record();
    return ParseKeptConfig(controller, name, channel, &record, int(sizeof(Record)));
}
