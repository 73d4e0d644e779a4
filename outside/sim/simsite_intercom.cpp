#include "sim/simsite.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Sim {

namespace {

constexpr int kToneRate = 8000;        // samples a second of the units' talk audio
constexpr int kStationToneHz = 440;

int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool IsIntercomStation(const DeviceRecord& device)
{
    return device.kind == DeviceKind::DoorStation || device.typeCode == 10 || device.typeCode == 11;
}

SimIndoorMonitor* MonitorOf(DeviceRecord& device, int room)
{
    const auto it = std::find_if(device.monitors.begin(), device.monitors.end(),
                                 [room](const SimIndoorMonitor& monitor) { return monitor.room == room; });
    return it == device.monitors.end() ? nullptr : &*it;
}

// Each monitor talks with a pitch of its own, so that a test hears which unit answered.
int MonitorToneHz(int room)
{
    return 500 + (room % 100) * 50;
}

} // namespace

bool Site::ChangeIntercomLocked(const std::string& serialNumber, int room, bool station,
                                const std::function<void(DeviceRecord&, SimIndoorMonitor*)>& change,
                                SiteEvent* event)
{
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !IsIntercomStation(*device))
        return false;
    SimIndoorMonitor* monitor = nullptr;
    if (room != 0 || !station) {
        monitor = MonitorOf(*device, room);
        if (!monitor)
            return false;
    }
    change(*device, monitor);
    event->serialNumber = device->serialNumber;
    event->address = device->address;
    event->port = device->port;
    event->index = room;
    event->timeMs = NowMs();
    return true;
}

void Site::SetIntercomTimes(int ringSecs, int talkSecs)
{
    m_intercomRingSecs = std::max(1, ringSecs);
    m_intercomTalkSecs = std::max(0, talkSecs);
}

bool Site::CallFromIndoorMonitor(const std::string& serialNumber, int room, bool putThrough)
{
    SiteEvent event;
    event.kind = SiteEvent::IndoorMonitorCall;
    event.active = putThrough;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        bool online = false;
        if (!ChangeIntercomLocked(serialNumber, room, false,
                                  [&](DeviceRecord& device, SimIndoorMonitor*) { online = device.online; }, &event) ||
            !online)
            return false;
    }
    Notify(event);
    return true;
}

bool Site::SetIntercomRegistered(const std::string& serialNumber, int room, bool registered)
{
    SiteEvent event;
    event.kind = SiteEvent::IntercomRegistered;
    event.active = registered;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!ChangeIntercomLocked(serialNumber, room, true,
                                  [&](DeviceRecord& device, SimIndoorMonitor* monitor) {
                                      (monitor ? monitor->registered : device.intercomRegistered) = registered;
                                  },
                                  &event))
            return false;
    }
    Notify(event);
    return true;
}

bool Site::SetIntercomAnswer(const std::string& serialNumber, int room, const IntercomAnswer& answer)
{
    SiteEvent unused;
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return ChangeIntercomLocked(serialNumber, room, true,
                                [&](DeviceRecord& device, SimIndoorMonitor*) { device.intercomAnswers[room] = answer; },
                                &unused);
}

IntercomAnswer Site::IntercomAnswerOf(const std::string& serialNumber, int room) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto device = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](const DeviceRecord& d) { return d.serialNumber == serialNumber; });
    if (device == m_devices.end())
        return IntercomAnswer();
    const auto it = device->intercomAnswers.find(room);
    return it == device->intercomAnswers.end() ? IntercomAnswer() : it->second;
}

bool Site::HangUpIntercom(const std::string& serialNumber, int room, bool unanswered)
{
    SiteEvent event;
    event.kind = SiteEvent::IntercomHangUp;
    event.active = !unanswered;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!ChangeIntercomLocked(serialNumber, room, true, [](DeviceRecord&, SimIndoorMonitor*) {}, &event))
            return false;
    }
    Notify(event);
    return true;
}

bool Site::AddIndoorMonitor(const std::string& serialNumber, const SimIndoorMonitor& monitor)
{
    if (monitor.room <= 0)
        return false;
    SiteEvent event;
    event.kind = SiteEvent::ContactsChanged;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!ChangeIntercomLocked(serialNumber, 0, true,
                                  [&](DeviceRecord& device, SimIndoorMonitor*) {
                                      if (SimIndoorMonitor* kept = MonitorOf(device, monitor.room))
                                          *kept = monitor;
                                      else
                                          device.monitors.push_back(monitor);
                                  },
                                  &event))
            return false;
    }
    event.index = monitor.room;
    Notify(event);
    return true;
}

bool Site::RemoveIndoorMonitor(const std::string& serialNumber, int room)
{
    SiteEvent event;
    event.kind = SiteEvent::ContactsChanged;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        if (!ChangeIntercomLocked(serialNumber, room, false,
                                  [room](DeviceRecord& device, SimIndoorMonitor*) {
                                      device.monitors.erase(std::remove_if(device.monitors.begin(), device.monitors.end(),
                                                                           [room](const SimIndoorMonitor& m) {
                                                                               return m.room == room;
                                                                           }),
                                                            device.monitors.end());
                                  },
                                  &event))
            return false;
    }
    Notify(event);
    return true;
}

int Site::TalkToneHzLocked(const std::string& address) const
{
    if (address.empty())
        return 0;
    for (const DeviceRecord& device : m_devices) {
        if (!device.online)
            continue;
        if (device.address == address)
            return kStationToneHz;
        for (const SimIndoorMonitor& monitor : device.monitors) {
            if (monitor.address == address)
                return MonitorToneHz(monitor.room);
        }
    }
    return 0;
}

int Site::TalkToneHz(const std::string& address) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    return TalkToneHzLocked(address);
}

bool Site::TalkAudio(const std::string& address, const char* data, int length, std::vector<char>* answer)
{
    if (!data || length <= 0)
        return false;
    int hz = 0;
    int64_t first = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        hz = TalkToneHzLocked(address);
        if (hz == 0)
            return false;
        TalkPeer& peer = m_talkPeers[address];
        peer.received += length;
        first = peer.sampled;
        peer.sampled += length / 2;
    }
    if (answer)
        *answer = TalkTone(hz, first, length);
    return true;
}

int64_t Site::TalkAudioReceived(const std::string& address) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = m_talkPeers.find(address);
    return it == m_talkPeers.end() ? 0 : it->second.received;
}

std::vector<char> Site::TalkTone(int hz, int64_t firstSample, int bytes)
{
    const double pi = 3.14159265358979323846;
    std::vector<char> out(size_t(std::max(0, bytes)), 0);
    for (size_t i = 0; i + 1 < out.size(); i += 2) {
        const double t = double(firstSample + int64_t(i / 2)) / kToneRate;
        const auto sample = static_cast<int16_t>(std::lround(std::sin(2 * pi * hz * t) * 8000.0));
        out[i] = static_cast<char>(sample & 0xff);
        out[i + 1] = static_cast<char>((sample >> 8) & 0xff);
    }
    return out;
}

} // namespace Sim
