// Module 2's master-slave requests: the master's device receives each one during the call; the kinds that
// are answered come back as 1049 on the library's thread, as the site's device answers them.

#include <algorithm>
#include <cstring>

#include <QString>
#include <QStringList>

#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kLoadKind = 0;
constexpr int kCalibrateKind = 1;
constexpr int kScenesKind = 13;
constexpr int kMasterSlaveDelayMs = 40;
// A master takes a calibration slowly: it works out its model from the points first.
constexpr int kCalibrateDelayMs = 200;

void PutScenes(const std::vector<Sim::MasterScene>& scenes, MasterSlaveInfo_t* info)
{
    int32_t table[MasterSlaveConfigEvent::kMaxScenes][4] = {};
    static_assert(sizeof(table) == sizeof(info->buffer), "the scene table fills the record's buffer");
    const size_t count = std::min(scenes.size(), size_t(MasterSlaveConfigEvent::kMaxScenes));
    for (size_t i = 0; i < count; ++i)
        std::copy(scenes[i].begin(), scenes[i].end(), table[i]);
    std::memcpy(info->buffer, table, sizeof(table));
    info->scenenum = uint32_t(count);
    info->wideView = count >= 2 ? 1 : 0;
}
} // namespace

// The channel of a channel id: its fourth "$" field, a negative value 0, 0 with fewer than four fields.
int32_t CDevConfigManager::ChannelOf(const std::string& channelId)
{
    const QStringList parts = QString::fromUtf8(channelId.c_str(), int(channelId.size())).split(QLatin1Char('$'));
    return parts.size() < 4 ? 0 : std::max(0, parts.at(3).toInt());
}

int CDevConfigManager::RequestDevConfig(int64_t deviceId, int reserved, int kind, MasterSlaveInfo_t* info)
{
    (void)reserved;
    if (info == nullptr)
        return -1;
    std::string serial;
    bool online = false;
    const bool known = SiteDevice(deviceId, &serial, &online);
    // The record lives for the call only: the device takes its copy now.
    const bool received = known && online && Sim::Site::Instance()->ReceiveMasterSlaveRequest(serial, kind, *info);
    if (received)
        TakeTrackingRequest(deviceId, serial, kind, *info);
    if (kind != kLoadKind && kind != kCalibrateKind && kind != kScenesKind)
        return m_nextRequest++;
    const int32_t channel = ChannelOf(info->id);
    const MasterSlaveInfo_t given = kind == kCalibrateKind ? *info : MasterSlaveInfo_t();
    const std::string masterId = info->id;
    return Answer(serial, "RequestDevConfig", kind == kCalibrateKind ? kCalibrateDelayMs : kMasterSlaveDelayMs,
                  EventMasterSlaveConfig, [deviceId, channel, kind, received, serial, given, masterId](bool* ok) {
        auto event = ObserverHub::Make<MasterSlaveConfigEvent>();
        event->m_deviceId = deviceId;
        event->m_channel = channel;
        event->m_kind = kind;
        Sim::Site* site = Sim::Site::Instance();
        const std::vector<Sim::MasterScene> scenes = site->MasterScenes(serial);
        *ok = *ok && received && !scenes.empty();
        if (*ok && kind == kCalibrateKind)
            *ok = site->AcceptMasterSlaveCalibration(serial, given);
        else if (*ok && kind == kLoadKind)
            site->MasterSlaveCalibration(serial, &event->m_info);
        else if (*ok)
            PutScenes(scenes, &event->m_info);
        event->m_info.id = masterId;
        event->m_info.autoTrack = site->IsMasterSlaveTracking(serial) ? 1 : 0;
        return event;
    });
}

std::vector<int> CDevConfigManager::GetMasterSlaveCodes(int64_t deviceId) const
{
    std::string serial;
    bool online = false;
    std::vector<int> kinds;
    if (!SiteDevice(deviceId, &serial, &online))
        return kinds;
    for (const Sim::MasterSlaveRequest& request : Sim::Site::Instance()->MasterSlaveRequests(serial))
        kinds.push_back(request.kind);
    return kinds;
}

bool CDevConfigManager::IsTracking(int64_t deviceId) const
{
    std::string serial;
    bool online = false;
    return SiteDevice(deviceId, &serial, &online) && Sim::Site::Instance()->IsMasterSlaveTracking(serial);
}

} // namespace MeridLogic
