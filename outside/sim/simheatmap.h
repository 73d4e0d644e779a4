#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

// Size of the heat-map grid a camera keeps of its scene, in cells.
const int kHeatMapWidth = 64;
const int kHeatMapHeight = 36;
// Persons walk through the scene from 06:00 to 22:00 local time; the camera sees nobody at night.
const int kHeatMapFirstHour = 6;
const int kHeatMapLastHour = 22;

// What a heat-map camera saw over [startSecs, endSecs): one byte per cell, kHeatMapWidth x kHeatMapHeight,
// rows packed from the top row of the scene, the busiest cell 255. Hot spots move along the scene's paths
// hour by hour on a schedule of the channel's own (the same channel and period always give the same grid).
// Nothing is seen from nowSecs on. Empty when no part of the period lies before nowSecs (no record); all
// zero when the part before nowSecs holds only night hours.
std::vector<unsigned char> HeatMapGrid(const std::string& serialNumber, int channel, int64_t nowSecs,
                                       int64_t startSecs, int64_t endSecs);

} // namespace Sim
