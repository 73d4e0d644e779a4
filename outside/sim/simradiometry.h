#pragma once

#include <cstdint>
#include <vector>

#include "sim/simtypes.h"

namespace Sim {

// One reading of a radiometry rule: the camera measures each rule once a minute, on the minute.
struct RadiometryReading
{
    int64_t timeMs = 0;   // milliseconds since the epoch (UTC), a whole minute
    int channel = 0;
    int key1 = 0;
    int key2 = 0;
    int meterType = 1;
    float celsius = 0.0f; // tenths of a degree, as the camera reports
};

// What the rule read at the whole minute at or before timeMs. The readings follow the day (warmest in
// the afternoon) with a small wobble of their own, the same every time they are asked for.
float RadiometryCelsius(const SimRadiometryRule& rule, int64_t timeMs);

// The readings of the channel's rules of one meter type whose minutes lie in [startMs, endMs] and not
// after nowMs, in time order and, within a minute, in the device's rule order.
std::vector<RadiometryReading> RadiometryHistory(const DeviceRecord& device, int channel, int meterType,
                                                 int64_t startMs, int64_t endMs, int64_t nowMs);

// The readings of every rule of the device for the minute at or before timeMs, in rule order.
std::vector<RadiometryReading> RadiometryMinute(const DeviceRecord& device, int64_t timeMs);

} // namespace Sim
