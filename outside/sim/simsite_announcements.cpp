/*
 * Delivers a station's announcement to its indoor monitors and lets it be read back by room. Each
 * monitor keeps its own list in order of arrival, and the site's lock covers both delivery and
 * reading.
 */
#include "sim/simsite.h"

#include <algorithm>
#include <chrono>

namespace Sim {

namespace {

// A management station (type 11) has no indoor monitors to announce to.
bool IsAnnouncingStation(const DeviceRecord& device)
{
    // Type 10 passes whatever its kind.
    return device.typeCode == 10 || (device.kind == DeviceKind::DoorStation && device.typeCode != 11);
}

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

int Site::ReceiveAnnouncement(const std::string& serialNumber, const std::vector<int>& rooms, const std::string& title,
                              const std::string& content)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    // -1 means the station took nothing; 0 means it answered but no registered monitor matched.
    if (!device || !device->online || !IsAnnouncingStation(*device))
        return -1;
    const int64_t now = NowMs();
    int received = 0;
    for (SimIndoorMonitor& monitor : device->monitors) {
        // A room listed twice still gets the announcement once, while two monitors sharing a room
        // both get it and count.
        if (!monitor.registered || std::find(rooms.begin(), rooms.end(), monitor.room) == rooms.end())
            continue;
        monitor.announcements.push_back(SimAnnouncement{title, content, now});
        ++received;
    }
    return received;
}

std::vector<SimAnnouncement> Site::IndoorMonitorAnnouncements(const std::string& serialNumber, int room) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber != serialNumber)
            continue;
        for (const SimIndoorMonitor& monitor : device.monitors) {
            // The first monitor of the room answers, registered or not.
            if (monitor.room == room)
                return monitor.announcements;
        }
    }
    return {};
}

} // namespace Sim
