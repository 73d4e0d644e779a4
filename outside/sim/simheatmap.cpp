#include "sim/simheatmap.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QDateTime>

#include "sim/simclockmark.h"

namespace Sim {

namespace {
// Hot spots a camera's scene holds at once: people walking a path across the scene.
const int kSpots = 4;
const double kSpotRadius = 3.5;  // cells
const double kFloor = 0.12;      // share of the busiest cell below which a cell counts nothing
const int64_t kHourSecs = 3600;

uint32_t Mix(uint32_t value)
{
    value ^= value >> 16;
    value *= 0x7feb352dU;
    value ^= value >> 15;
    value *= 0x846ca68bU;
    value ^= value >> 16;
    return value;
}

// How busy the scene is in the local hour (0 at night, most at noon and early evening).
double Activity(int hour)
{
    if (hour < kHeatMapFirstHour || hour >= kHeatMapLastHour)
        return 0.0;
    return 0.4 + 0.6 * std::fabs(std::sin((hour - kHeatMapFirstHour) * 3.14159265358979 / 8.0));
}

// Where spot s stands in the hour, in cells: each spot walks its own path, a little further every hour.
void SpotPosition(uint32_t seed, int spot, int64_t hourIndex, double* x, double* y)
{
    const uint32_t own = Mix(seed + uint32_t(spot) * 0x9e3779b9U);
    const double phase = double(own % 1000) / 1000.0 * 6.2831853;
    const double speed = 0.15 + double((own >> 10) % 100) / 400.0;
    const double t = double(hourIndex % 100000) * speed + phase;
    // Persons keep to the walkways: across the scene along a band of their own, drifting a little.
    const double cx = kHeatMapWidth * (0.35 + 0.3 * double((own >> 4) % 100) / 100.0);
    const double cy = kHeatMapHeight * (0.3 + 0.4 * double((own >> 12) % 100) / 100.0);
    *x = cx + std::sin(t) * kHeatMapWidth * 0.3;
    *y = cy + std::sin(t * 0.37) * kHeatMapHeight * 0.08;
}
} // namespace

std::vector<unsigned char> HeatMapGrid(const std::string& serialNumber, int channel, int64_t nowSecs,
                                       int64_t startSecs, int64_t endSecs)
{
    NoteClockScheduleRead();
    const int64_t end = std::min(endSecs, nowSecs);
    if (end <= startSecs)
        return {};
    const uint32_t seed = Mix(uint32_t(std::hash<std::string>()(serialNumber)) ^ Mix(uint32_t(channel) + 1U));
    std::vector<double> heat(size_t(kHeatMapWidth) * kHeatMapHeight, 0.0);
    // Hour by hour over the period; a part of an hour counts by its share.
    for (int64_t hourStart = startSecs - ((startSecs % kHourSecs) + kHourSecs) % kHourSecs; hourStart < end;
         hourStart += kHourSecs) {
        const int64_t from = std::max(hourStart, startSecs);
        const int64_t to = std::min(hourStart + kHourSecs, end);
        const double share = double(to - from) / double(kHourSecs);
        const int localHour = QDateTime::fromSecsSinceEpoch(hourStart).time().hour();
        const double weight = share * Activity(localHour);
        if (weight <= 0.0)
            continue;
        for (int spot = 0; spot < kSpots; ++spot) {
            double sx = 0.0;
            double sy = 0.0;
            SpotPosition(seed, spot, hourStart / kHourSecs, &sx, &sy);
            const int left = std::max(0, int(sx - 3 * kSpotRadius));
            const int right = std::min(kHeatMapWidth - 1, int(sx + 3 * kSpotRadius));
            const int top = std::max(0, int(sy - 3 * kSpotRadius));
            const int bottom = std::min(kHeatMapHeight - 1, int(sy + 3 * kSpotRadius));
            for (int y = top; y <= bottom; ++y) {
                for (int x = left; x <= right; ++x) {
                    const double d2 = (x - sx) * (x - sx) + (y - sy) * (y - sy);
                    heat[size_t(y) * kHeatMapWidth + size_t(x)] +=
                        weight * std::exp(-d2 / (2 * kSpotRadius * kSpotRadius));
                }
            }
        }
    }
    const double peak = *std::max_element(heat.begin(), heat.end());
    std::vector<unsigned char> grid(heat.size(), 0);
    if (peak <= 0.0)
        return grid;
    // Where hardly anybody stood the device counts nothing.
    for (size_t i = 0; i < heat.size(); ++i) {
        const double share = heat[i] / peak;
        grid[i] = share < kFloor ? 0 : static_cast<unsigned char>(std::lround(share * 255.0));
    }
    return grid;
}

} // namespace Sim
