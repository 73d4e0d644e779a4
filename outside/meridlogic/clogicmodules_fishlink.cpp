// Module 2's requests of the fisheye linkage: where a speed dome looks, and the linkage configuration a
// fisheye keeps of its own. Each is answered on the library's thread, as the site's device answers it.

#include <chrono>
#include <cmath>
#include <condition_variable>

#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "sim/simptz.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kLocationDelayMs = 30;
// A fisheye reads and writes its configuration store slowly.
constexpr int kFishLinkDelayMs = 300;

// A device that answers before its request has returned: the request waits until the answer is being
// delivered and, for a little while, until it was.
struct AnswerProgress
{
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool delivered = false;
};

std::shared_ptr<FishLinkConfigEvent> FishLinkEvent(int64_t deviceId, int channel)
{
    auto event = ObserverHub::Make<FishLinkConfigEvent>();
    event->m_deviceId = deviceId;
    event->m_channel = channel;
    return event;
}
} // namespace

bool CDevConfigManager::SiteDevice(int64_t deviceId, std::string* serial, bool* online) const
{
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    if (devices == nullptr || devices->GetDeviceInfo(deviceId, info) != 0 || info.m_serialNumber.empty())
        return false;
    *serial = info.m_serialNumber;
    *online = devices->IsDeviceOnline(deviceId) && Sim::Site::Instance()->IsOnline(info.m_serialNumber);
    return true;
}

int CDevConfigManager::Answer(const std::string& serial, const char* request, int usualDelayMs, int32_t eventId,
                              std::function<std::shared_ptr<LogicEvent>(bool* ok)> work)
{
    const int requestId = m_nextRequest++;
    const Sim::RequestAnswer how = Sim::Site::Instance()->RequestAnswerOf(serial, request);
    if (how.mode == Sim::RequestAnswer::Silent)
        return requestId;
    auto progress = std::make_shared<AnswerProgress>();
    m_hub.Run(how.delayMs >= 0 ? how.delayMs : usualDelayMs, [this, requestId, how, eventId, work, progress] {
        // A device that refuses does nothing of what was asked.
        bool ok = how.mode != Sim::RequestAnswer::Fail;
        const std::shared_ptr<LogicEvent> event = work(&ok);
        event->m_requestId = requestId;
        {
            std::lock_guard<std::mutex> lock(progress->mutex);
            progress->started = true;
        }
        progress->changed.notify_all();
        m_hub.Deliver(event.get(), LogicEventResponse, eventId, ok ? RequestOk : RequestFailed, event->m_recordSize);
        {
            std::lock_guard<std::mutex> lock(progress->mutex);
            progress->delivered = true;
        }
        progress->changed.notify_all();
    });
    if (how.beforeReturn) {
        // Bounded: an observer that waits for this request to return holds the delivery up, which is
        // exactly what the caller has to cope with.
        std::unique_lock<std::mutex> lock(progress->mutex);
        progress->changed.wait_for(lock, std::chrono::seconds(2), [&] { return progress->started; });
        progress->changed.wait_for(lock, std::chrono::milliseconds(100), [&] { return progress->delivered; });
    }
    return requestId;
}

int CDevConfigManager::GetLocation(int64_t deviceId, int channel)
{
    std::string serial;
    bool online = false;
    const bool known = SiteDevice(deviceId, &serial, &online);
    // A camera addressed as a whole turns its one head.
    const int head = channel < 0 ? 0 : channel;
    return Answer(serial, "GetLocation", kLocationDelayMs, EventLocationReported,
                  [this, deviceId, channel, head, known](bool* ok) {
        auto event = ObserverHub::Make<LocationEvent>();
        event->m_deviceId = deviceId;
        event->m_channel = channel;
        std::string serial;
        bool online = false;
        Sim::DeviceRecord record;
        *ok = *ok && known && SiteDevice(deviceId, &serial, &online) && online &&
              Sim::Site::Instance()->FindBySerial(serial, &record) && record.ChannelHasPtz(head);
        if (*ok) {
            // A dome no command has reached yet reports its rest position.
            Sim::PtzPosition position;
            Sim::PtzDomes::Instance()->Position(serial, head, &position);
            event->m_x = static_cast<int32_t>(std::lround(position.pan * 10.0)) % 3600;
            event->m_y = static_cast<int32_t>(std::lround(position.tilt * 10.0));
            event->m_z = std::max<int32_t>(1, static_cast<int32_t>(std::lround(position.zoom)));
        }
        return event;
    });
}

// The fisheye answers now and has that video channel; its serial number.
bool CDevConfigManager::FisheyeAnswers(int64_t deviceId, int channel, std::string* serial) const
{
    bool online = false;
    Sim::DeviceRecord record;
    return SiteDevice(deviceId, serial, &online) && online && Sim::Site::Instance()->FindBySerial(*serial, &record) &&
           channel >= 0 && channel < record.VideoChannelCount();
}

int CDevConfigManager::LoadFisheyeLinkConfig(int64_t deviceId, int channel)
{
    std::string serial;
    bool online = false;
    SiteDevice(deviceId, &serial, &online);
    return Answer(serial, "LoadFisheyeLinkConfig", kFishLinkDelayMs, EventFishLinkConfigLoaded,
                  [this, deviceId, channel](bool* ok) {
        auto event = FishLinkEvent(deviceId, channel);
        std::string serial;
        std::string xml;
        *ok = *ok && FisheyeAnswers(deviceId, channel, &serial) && Sim::Site::Instance()->FishLinkXml(serial, &xml);
        if (*ok) {
            event->m_configData = FishLinkCfgFromXml(xml);
            // Nothing saved yet: the device names itself all the same.
            if (event->m_configData.key.empty())
                event->m_configData.key = serial;
        }
        return event;
    });
}

int CDevConfigManager::SaveFisheyeLinkConfig(int64_t deviceId, int channel, const FishLinkCFG_t& config)
{
    std::string serial;
    bool online = false;
    SiteDevice(deviceId, &serial, &online);
    return Answer(serial, "SaveFisheyeLinkConfig", kFishLinkDelayMs, EventFishLinkConfigSaved,
                  [this, deviceId, channel, config](bool* ok) {
        auto event = FishLinkEvent(deviceId, channel);
        std::string serial;
        *ok = *ok && config.balls.size() <= FishLinkCFG_t::kMaxBalls && FisheyeAnswers(deviceId, channel, &serial) &&
              Sim::Site::Instance()->SetFishLinkXml(serial, FishLinkCfgToXml(config));
        return event;
    });
}

} // namespace MeridLogic
