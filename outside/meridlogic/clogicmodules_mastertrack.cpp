// Module 2's side of master-slave tracking: the master's tracking state on request, and the tracking engine
// of each master that takes the tracking requests.

#include <QByteArray>

#include "meridlogic/clogicmodules.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kTrackStateDelayMs = 40;

// The device of a channel id: its first "$" field, -1 when that is not a number.
int64_t DeviceOf(const std::string& channelId)
{
    bool ok = false;
    const qlonglong id = QByteArray::fromStdString(channelId.substr(0, channelId.find('$'))).toLongLong(&ok);
    return ok ? id : -1;
}

bool IsTrackingCode(int kind)
{
    switch (kind) {
    case 2: case 7: case 8: case 9: case 11: case 12:
        return true;
    default:
        return false;
    }
}
} // namespace

int CDevConfigManager::SetTrackMode(int64_t deviceId, int reserved)
{
    (void)reserved;
    std::string serial;
    bool online = false;
    const bool known = SiteDevice(deviceId, &serial, &online);
    return Answer(serial, "SetTrackMode", kTrackStateDelayMs, EventMasterSlaveConfig,
                  [deviceId, known, online, serial](bool* ok) {
        auto event = ObserverHub::Make<MasterSlaveConfigEvent>();
        event->m_deviceId = deviceId;
        event->m_channel = 0;
        event->m_kind = 0;
        *ok = *ok && known && online && Sim::Site::Instance()->IsOnline(serial);
        event->m_info.autoTrack = *ok && Sim::Site::Instance()->IsMasterSlaveTracking(serial) ? 1 : 0;
        return event;
    });
}

void CDevConfigManager::TakeTrackingRequest(int64_t deviceId, const std::string& serial, int kind,
                                            const MasterSlaveInfo_t& info)
{
    if (!IsTrackingCode(kind))
        return;
    std::vector<MasterSlaveTracker::Dome> domes;
    for (const SlaveInfo_t& slave : info.slaveList) {
        MasterSlaveTracker::Dome dome;
        bool online = false;
        if (SiteDevice(DeviceOf(slave.id), &dome.serial, &online))
            dome.channel = ChannelOf(slave.id);
        domes.push_back(dome);
    }
    std::shared_ptr<MasterSlaveTracker> tracker;
    {
        std::lock_guard<std::mutex> lock(m_trackersMutex);
        std::shared_ptr<MasterSlaveTracker>& slot = m_trackers[deviceId];
        if (!slot)
            slot = std::make_shared<MasterSlaveTracker>(serial, ChannelOf(info.id), m_hub.GetDispatcher());
        tracker = slot;
    }
    // Outside the list's lock: a stop waits for a report under way, and that report may ask this module.
    tracker->Take(kind, info, domes);
}

int CDevConfigManager::GetFollowedObject(int64_t deviceId, int slaveIndex) const
{
    std::shared_ptr<MasterSlaveTracker> tracker;
    {
        std::lock_guard<std::mutex> lock(m_trackersMutex);
        const auto it = m_trackers.find(deviceId);
        if (it == m_trackers.end())
            return 0;
        tracker = it->second;
    }
    return tracker->FollowedObject(slaveIndex);
}

} // namespace MeridLogic
