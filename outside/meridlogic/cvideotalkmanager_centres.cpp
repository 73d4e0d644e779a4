/*
 * Keeps the list of management centres that calls can go to, along with their order and their away
 * state. The list is not stored: GetSupervisors builds it anew from the local centre, the device
 * list and the site, then applies the order saved in m_server. DeviceWatch listens to the device
 * manager and has CheckCentres compare the result with the last known one, so that a change is
 * announced once.
 */
#include "meridlogic/cvideotalkmanager.h"

#include <algorithm>

#include "meridlogic/idevicemanager.h"
#include "sim/simsite.h"

namespace MeridLogic {

namespace {
constexpr int kManagementStationType = 11;
} // namespace

// A device change counts the same whether it arrives as the answer to a request or as a
// notification.
int CVideoTalkManager::DeviceWatch::ResponseEvent(const LogicEvent* event)
{
    return NotifyEvent(event);
}

int CVideoTalkManager::DeviceWatch::NotifyEvent(const LogicEvent* event)
{
    // A failed request leaves the device list as it was. A change that touches no centre may pass,
    // since CheckCentres posts nothing when the keys are equal.
    if (event->m_module == 1 && event->m_result == RequestOk &&
        (event->m_eventId == EventDeviceAdded || event->m_eventId == EventDeviceDeleted ||
         event->m_eventId == EventDeviceModified))
        m_owner->CheckCentres();
    return 0;
}

void CVideoTalkManager::SetDeviceManager(IDeviceManager* deviceManager)
{
    IDeviceManager* previous = GetDeviceManager();
    // Going on would take a new baseline and so swallow a change not yet reported.
    if (previous == deviceManager)
        return;
    if (previous)
        previous->RemoveObserver(&m_deviceWatch);
    CLogicModule::SetDeviceManager(deviceManager);
    {
        // Taken after the new manager is set, so that it describes the new device list, and before
        // the watch is added, so that the first device event has something to compare with. The
        // switch itself posts no change.
        std::lock_guard<std::mutex> lock(m_centreMutex);
        m_lastCentres = CentreKeys();
    }
    if (deviceManager)
        deviceManager->AddObserver(&m_deviceWatch);
}

// A centre counts as changed by its number or device id; a new address alone goes unreported.
std::vector<std::pair<std::string, int64_t>> CVideoTalkManager::CentreKeys() const
{
    std::vector<VideoTalkSupervisor_t> centres;
    GetSupervisors(centres);
    std::vector<std::pair<std::string, int64_t>> keys;
    for (const VideoTalkSupervisor_t& centre : centres)
        keys.emplace_back(centre.m_number, centre.m_deviceId);
    std::sort(keys.begin(), keys.end());   // a new order alone changes no centre
    return keys;
}

void CVideoTalkManager::CheckCentres()
{
    // Held from reading to storing, so two device events at once cannot both see the old list and
    // announce the same change twice.
    std::lock_guard<std::mutex> lock(m_centreMutex);
    auto now = CentreKeys();
    if (now == m_lastCentres)
        return;
    m_lastCentres = std::move(now);
    PostSupervisorsChanged();
}

int CVideoTalkManager::GetSupervisors(std::vector<VideoTalkSupervisor_t>& supervisors) const
{
    supervisors.clear();
    std::vector<VideoTalkSupervisor_t> centres;
    // The local centre goes in first, so the list is never empty, even without a device manager.
    VideoTalkSupervisor_t local;
    local.m_number = kLocalSupervisorNumber;
    local.m_ip = GetServerAddress();
    local.m_deviceId = kLocalSupervisorDeviceId;
    local.m_local = true;
    centres.push_back(local);
    if (IDeviceManager* devices = GetDeviceManager()) {
        std::vector<LogicDeviceInfo> map;
        devices->GetDeviceMap(map);
        for (const LogicDeviceInfo& info : map) {
            Sim::DeviceRecord site;
            if (info.m_serialNumber.empty() || !Sim::Site::Instance()->FindBySerial(info.m_serialNumber, &site) ||
                site.typeCode != kManagementStationType || site.intercomCode.empty())
                continue;
            // Compares with the local centre too, so a station using that number is left out.
            // Among stations sharing a number, the first listed stays.
            const bool taken = std::any_of(centres.begin(), centres.end(), [&](const VideoTalkSupervisor_t& centre) {
                return centre.m_number == site.intercomCode;
            });
            if (taken)
                continue;   // a station listed twice is one centre
            VideoTalkSupervisor_t centre;
            centre.m_number = site.intercomCode;
            centre.m_ip = info.m_address;
            centre.m_deviceId = info.m_id;
            centres.push_back(centre);
        }
    }
    // The stored order first; centres it does not name keep their default places after it.
    for (const std::string& number : m_server.LoadOrder()) {
        // Numbers that no longer exist are skipped, and a placed centre is erased so that it
        // cannot appear twice. With centres L, A, B and a stored order B, X, L, the result is B,
        // L, A.
        const auto it = std::find_if(centres.begin(), centres.end(),
                                     [&](const VideoTalkSupervisor_t& centre) { return centre.m_number == number; });
        if (it == centres.end())
            continue;
        supervisors.push_back(*it);
        centres.erase(it);
    }
    supervisors.insert(supervisors.end(), centres.begin(), centres.end());
    return 0;
}

int CVideoTalkManager::SetSupervisorOrder(const std::vector<std::string>& numbers)
{
    if (m_refuseOrder)
        return -1;
    // Covers the check and the saving, so that two callers cannot mix their orders.
    std::lock_guard<std::mutex> lock(m_serverMutex);
    std::vector<VideoTalkSupervisor_t> current;
    GetSupervisors(current);
    std::vector<std::string> known;
    for (const VideoTalkSupervisor_t& centre : current)
        known.push_back(centre.m_number);
    // Sorted copies are compared, so any rearrangement of the full list passes: with centres 1, 2,
    // 3 the order 3, 1, 2 is saved as given, while 2, 2, 3 or 1, 2 is refused.
    std::vector<std::string> given = numbers;
    std::sort(known.begin(), known.end());
    std::sort(given.begin(), given.end());
    if (given != known)
        return -1;   // a centre missing, named twice or unknown
    return m_server.SaveOrder(numbers) ? 0 : -1;
}

bool CVideoTalkManager::IsSupervisorRegistered(const std::string& number) const
{
    // The local centre is not looked up as a unit; it counts as registered while the server runs.
    if (number == kLocalSupervisorNumber)
        return m_serverRunning.load();
    Unit unit;
    return FindUnit(number, &unit) && unit.info.m_userType == VideoTalkUserDevice && unit.registered;
}

bool CVideoTalkManager::IsUserIdle(const std::string& number) const
{
    Unit unit;
    // An unknown number counts as not idle. The local centre skips the lookup, and for both kinds
    // a call that is still ringing already makes the number busy.
    if (number != kLocalSupervisorNumber && !FindUnit(number, &unit))
        return false;
    std::lock_guard<std::mutex> lock(m_sessionMutex);
    return m_sessions.count(number) == 0;
}

bool CVideoTalkManager::IsSupervisorLeave(const std::string& number) const
{
    return !number.empty() && m_server.IsAway(number);
}

void CVideoTalkManager::SetSupervisorStatus(const std::string& number, bool away)
{
    std::vector<VideoTalkSupervisor_t> centres;
    GetSupervisors(centres);
    const bool known = std::any_of(centres.begin(), centres.end(),
                                   [&](const VideoTalkSupervisor_t& centre) { return centre.m_number == number; });
    // Numbers outside the current list are ignored without notice, so no away state is stored for
    // them.
    if (known)
        m_server.SetAway(number, away);
}

} // namespace MeridLogic
