// Heat maps of the site's cameras: a device sums, per query, where persons stood in its scene.
#include <algorithm>

#include <QDateTime>

#include "sim/simsite.h"

namespace Sim {

namespace {
bool Names(const std::vector<int>& channels, int channel)
{
    return std::find(channels.begin(), channels.end(), channel) != channels.end();
}
} // namespace

int Site::QueryHeatMap(const std::string& serialNumber, int channel, int64_t startSecs, int64_t endSecs,
                       std::vector<unsigned char>* grid) const
{
    grid->clear();
    int64_t nowSecs = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](const DeviceRecord& d) { return d.serialNumber == serialNumber; });
        if (it == m_devices.end() || !IsAnswering(*it) || channel < 0 || channel >= it->VideoChannelCount()
            || !Names(it->heatMapChannels, channel))
            return -1;
        if (Names(it->heatMapRefusedChannels, channel))
            return 2;
        nowSecs = (QDateTime::currentMSecsSinceEpoch() + it->clockOffsetMs) / 1000;
    }
    // Summed outside the lock: a week of hours over the grid takes a few milliseconds.
    *grid = HeatMapGrid(serialNumber, channel, nowSecs, startSecs, endSecs);
    return 0;
}

} // namespace Sim
