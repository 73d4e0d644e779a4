// Access controllers as the device SDK's authority calls reach them: each controller answers one call at a
// time, after the site's latency, with the faults a test gave the controller, while the other controllers
// answer theirs.
#include "sim/simsite.h"

#include <chrono>
#include <thread>

#include "sim/simdevicestate.h"
#include "sim/simkeptpersons.h"
#include "wkl/dprintlog.h"

namespace Sim {

std::mutex& Site::ControllerLine(const std::string& address)
{
    std::lock_guard<std::mutex> lock(m_linesMutex);
    std::unique_ptr<std::mutex>& line = m_controllerLines[address];
    if (!line)
        line.reset(new std::mutex);
    return *line;
}

bool Site::WithController(const std::string& address, int port, const std::function<void(DeviceRecord&)>& fn)
{
    std::string goesOffline;
    bool answered = false;
    {
        // Calls to one controller wait for each other, never for the other controllers' latencies.
        std::lock_guard<std::mutex> answering(ControllerLine(address));
        const auto start = std::chrono::steady_clock::now();
        const int latency = m_sdkLatencyUs.load();
        if (latency > 0)
            std::this_thread::sleep_for(std::chrono::microseconds(latency));
        const auto slept = std::chrono::steady_clock::now();
        {
            // Shared: the other controllers answer meanwhile; their records are not this one's.
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            const auto working = std::chrono::steady_clock::now();
            for (DeviceRecord& device : m_devices) {
                if (device.address != address || (port != 0 && device.port != port))
                    continue;
                if (!device.online || device.kind != DeviceKind::DoorController)
                    break;
                int& left = device.authority.faults.offlineAfterCalls;
                if (left == 0) {
                    left = -1;
                    goesOffline = device.serialNumber;
                    break;
                }
                if (left > 0)
                    --left;
                fn(device);
                answered = true;
                NotePersonsChangedLocked(device);
                const auto end = std::chrono::steady_clock::now();
                std::lock_guard<std::mutex> counting(m_busyMutex);
                ControllerBusy& busy = m_controllerBusy[device.serialNumber];
                // The controller's own time: its latency and its work, not the wait for the site's lock.
                busy.busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>((slept - start) + (end - working))
                                   .count();
                ++busy.calls;
                busy.lastEndNs = std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count();
                break;
            }
        }
    }
    // Outside the locks: going offline tells the observers, who may ask the site again.
    if (!goesOffline.empty())
        SetOnline(goesOffline, false);
    return answered;
}

namespace {
// Long enough to take a burst of calls together, short enough that Flush sees it written.
constexpr int kKeepPersonsDelayMs = 100;
} // namespace

void Site::NotePersonsChangedLocked(const DeviceRecord& device)
{
    if (device.kind != DeviceKind::DoorController)
        return;
    std::lock_guard<std::mutex> lock(m_changedMutex);
    m_personsChanged.insert(device.serialNumber);
    if (m_keepPosted)
        return;
    m_keepPosted = true;
    m_dispatcher.Post(kKeepPersonsDelayMs, [this] { KeepChangedPersons(); });
}

void Site::KeepChangedPersons()
{
    std::lock_guard<std::mutex> keep(m_keepMutex);
    std::set<std::string> changed;
    {
        std::lock_guard<std::mutex> lock(m_changedMutex);
        changed.swap(m_personsChanged);
        m_keepPosted = false;
    }
    // A call that only read leaves the file as it was.
    std::vector<std::pair<std::string, std::string>> texts;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const std::string& serial : changed) {
            if (const DeviceRecord* device = FindLocked(serial))
                texts.emplace_back(serial, KeptPersonsXml(*device));
        }
    }
    for (const auto& text : texts) {
        std::string before;
        if (DeviceStateStore::Instance()->Read(text.first, KeptPersonsSection(), &before) && before == text.second)
            continue;
        if (!DeviceStateStore::Instance()->Write(text.first, KeptPersonsSection(), text.second))
            WKL_ERROR("Simulated controller %s could not keep its persons", text.first.c_str());
    }
}

void Site::SetSdkLatencyMs(int ms)
{
    m_sdkLatencyUs = std::max(0, ms) * 1000;
}

int Site::SdkLatencyMs() const
{
    return m_sdkLatencyUs.load() / 1000;
}

void Site::SetSdkLatencyUs(int us)
{
    m_sdkLatencyUs = std::max(0, us);
}

Site::ControllerBusy Site::ControllerBusyOf(const std::string& serialNumber) const
{
    std::lock_guard<std::mutex> lock(m_busyMutex);
    const auto it = m_controllerBusy.find(serialNumber);
    return it == m_controllerBusy.end() ? ControllerBusy() : it->second;
}

void Site::ResetControllerBusy()
{
    std::lock_guard<std::mutex> lock(m_busyMutex);
    m_controllerBusy.clear();
}

void Site::SetKeepsFacePhotoBytes(bool keep)
{
    m_keepsFacePhotoBytes = keep;
}

bool Site::WriteAccessRule(const std::string& serialNumber, const std::function<bool(SimAuthority&)>& fn)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online || device->kind != DeviceKind::DoorController)
        return false;
    return fn(device->authority);
}

SimConfigAnswer Site::TakeAccessRule(const std::string& serialNumber, const std::function<bool(DeviceRecord&)>& fn)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !device->online || device->kind != DeviceKind::DoorController)
        return SimConfigAnswer::Refuse;
    SimAuthorityFaults& faults = device->authority.faults;
    if (faults.ruleAnswer != SimConfigAnswer::Answer) {
        if (faults.ruleWritesBeforeFault <= 0)
            return faults.ruleAnswer;
        --faults.ruleWritesBeforeFault;
    }
    return fn(*device) ? SimConfigAnswer::Answer : SimConfigAnswer::Refuse;
}

bool Site::SetAuthorityFaults(const std::string& serialNumber, const SimAuthorityFaults& faults)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->authority.faults = faults;
    return true;
}

} // namespace Sim
