/*
 * Runs the state of the client's own intercom server and sends announcements to indoor monitors.
 * m_serverMutex guards the running flag together with the address the server started with, while
 * the configured address lives in m_server and may differ from it. Changes are collected under the
 * lock and told to observers after it is released. An announcement is prepared at once, but
 * delivered and answered later through m_hub.
 */
#include "meridlogic/cvideotalkmanager.h"

#include <algorithm>
#include <cstdlib>

#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr char kUnsetAddress[] = "127.0.0.1";
constexpr int kAnnouncementAnswerMs = 40;   // the station hands the texts to its monitors

// The room an indoor monitor channel stands for: the device manager names them by their room.
int RoomOfChannel(const std::string& name)
{
    char* end = nullptr;
    const long room = std::strtol(name.c_str(), &end, 10);
    // The whole name has to be a number: "101" gives 101, while "101a", "0" and an empty name give
    // 0, which SendAnnouncement takes as no room.
    return end && *end == '\0' && room > 0 && room <= 1000000 ? int(room) : 0;
}
} // namespace

// Accepts exactly four decimal parts from 0 to 255. "1.2.3." fails on its empty last part and
// "1.2.3" on the count of three; leading zeros as in "001" pass.
bool CVideoTalkManager::IsIpv4(const std::string& address)
{
    int parts = 0;
    size_t start = 0;
    while (true) {
        const size_t dot = address.find('.', start);
        const std::string part = address.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty())
            return false;
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + (c - '0');
            // Checked after each digit, so a long run of digits is refused before value could
            // overflow.
            if (value > 255)
                return false;
        }
        ++parts;
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return parts == 4;
}

// Turning the failure on also stops a running server; turning it off merely lets StartServer
// succeed again and does not restart anything.
void CVideoTalkManager::SetServerStartFailing(bool failing)
{
    m_failServerStart = failing;
    if (!failing)
        return;
    bool stopped = false;
    {
        std::lock_guard<std::mutex> lock(m_serverMutex);
        // exchange yields the former state, so observers are told only if a server was really
        // stopped.
        stopped = m_serverRunning.exchange(false);
        m_runningAddress.clear();
    }
    if (stopped)
        PostSupervisorsChanged();
}

// Returns true for a server that already runs as well; observers hear of it only when this call
// started it.
bool CVideoTalkManager::StartServer()
{
    if (m_failServerStart)
        return false;
    bool started = false;
    {
        std::lock_guard<std::mutex> lock(m_serverMutex);
        // A running server stays on the address it started with, even when the address changes since.
        if (!m_serverRunning.load()) {
            m_runningAddress = GetServerAddress();
            m_serverRunning = true;
            started = true;
        }
    }
    if (started)
        PostSupervisorsChanged();   // the client's own centre registers
    return true;
}

std::string CVideoTalkManager::RunningAddress() const
{
    std::lock_guard<std::mutex> lock(m_serverMutex);
    return m_runningAddress;
}

// Takes no lock, because StartServer and SetServerAddress call it while they hold m_serverMutex,
// and locking that mutex twice on one thread is not allowed.
std::string CVideoTalkManager::GetServerAddress() const
{
    std::string address;
    if (!m_server.LoadAddress(&address) || address.empty())
        return kUnsetAddress;
    return address;
}

// Setting the address already in force succeeds without a save or a notification. A running server
// keeps m_runningAddress until it is stopped and started again.
int CVideoTalkManager::SetServerAddress(const std::string& address)
{
    if (!IsIpv4(address))
        return -1;
    bool changed = false;
    {
        std::lock_guard<std::mutex> lock(m_serverMutex);
        changed = GetServerAddress() != address;
        if (changed && !m_server.SaveAddress(address))
            return -1;
    }
    if (changed)
        PostSupervisorsChanged();   // the client's own centre has another address
    return 0;
}

void CVideoTalkManager::PostSupervisorsChanged()
{
    // No payload; the record is that of the other notifications about numbers, with none named.
    auto event = ObserverHub::Make<VideoTalkCallEvent>();
    m_hub.Post(0, event, LogicEventNotify, EventSupervisorsChanged, 0);
}

int CVideoTalkManager::SendAnnouncement(int64_t deviceId, const std::string& title, const std::string& content,
                                        const std::vector<int>& channels)
{
    const int handle = NextRequest();
    IDeviceManager* devices = GetDeviceManager();
    LogicDeviceInfo info;
    const bool reachable = devices && !title.empty() && devices->GetDeviceInfo(deviceId, info) == 0 &&
                           !info.m_serialNumber.empty() && devices->IsDeviceOnline(deviceId);
    // The monitors are named by their channel numbers under the station; the station knows them by room.
    std::vector<int> rooms;
    if (reachable) {
        std::vector<int64_t> channelIds;
        devices->GetDeviceChannels(deviceId, channelIds);
        for (const int64_t channelId : channelIds) {
            ChannelRecord channel;
            // The wanted numbers are matched against indoor monitors alone; a number that belongs
            // to another kind of channel or to none is skipped.
            if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != ChannelIndoorMonitor ||
                std::find(channels.begin(), channels.end(), channel.m_number) == channels.end())
                continue;
            if (const int room = RoomOfChannel(channel.m_name))
                rooms.push_back(room);
        }
    }
    const std::string serial = info.m_serialNumber;
    // Counts the requested channels and not the rooms found: with channels 1, 2 and 9, of which
    // only 1 and 2 are monitors, the target is 3 and at most two rooms are handed over.
    const int targets = int(channels.size());
    // Everything is captured by value, since the caller's texts and channel list may be gone when
    // the task runs.
    m_hub.Run(kAnnouncementAnswerMs, [this, handle, deviceId, serial, rooms, title, content, targets] {
        // Without a room the station is not asked at all; -1 then becomes a success count of 0 and
        // RequestFailed.
        const int received =
            rooms.empty() ? -1 : Sim::Site::Instance()->ReceiveAnnouncement(serial, rooms, title, content);
        auto event = ObserverHub::Make<VideoTalkAnnouncementEvent>();
        event->m_requestId = handle;
        event->m_deviceId = deviceId;
        event->m_title = title;
        event->m_content = content;
        event->m_successCount = std::max(0, received);
        event->m_targetCount = targets;
        m_hub.Post(0, event, LogicEventResponse, EventAnnouncementSent, received > 0 ? RequestOk : RequestFailed);
    });
    return handle;
}

} // namespace MeridLogic
