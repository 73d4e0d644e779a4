// Access controllers as the device SDK's authority calls reach them: each controller answers one call at a
// time, after the site's latency, with the faults a test gave the controller, while the other controllers
// answer theirs.
#include "sim/simsite.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include <sys/prctl.h>

#include <QFile>

#include "sim/simdevicestate.h"
#include "sim/simintercomhistory.h"
#include "sim/simkeptpersons.h"
#include "wkl/dprintlog.h"

namespace Sim {

Site::ControllerLine_t& Site::ControllerLine(const std::string& address)
{
    // A device stream calls one controller after another: the line it used last is the likely one, and a
    // line, once made, lives as long as the site.
    thread_local const Site* lastSite = nullptr;
    thread_local std::string lastAddress;
    thread_local ControllerLine_t* lastLine = nullptr;
    if (lastSite == this && lastLine && lastAddress == address)
        return *lastLine;
    ControllerLine_t* line = nullptr;
    {
        std::shared_lock<std::shared_mutex> lock(m_linesMutex);
        const auto found = m_controllerLines.find(address);
        if (found != m_controllerLines.end())
            line = found->second.get();
    }
    if (!line) {
        std::lock_guard<std::shared_mutex> lock(m_linesMutex);
        std::unique_ptr<ControllerLine_t>& made = m_controllerLines[address];
        if (!made)
            made.reset(new ControllerLine_t);
        line = made.get();
    }
    lastSite = this;
    lastAddress = address;
    lastLine = line;
    return *line;
}

DeviceRecord* Site::LineDeviceLocked(ControllerLine_t& line, const std::string& address, int port)
{
    if (line.devicesLayout == m_devicesLayout && line.devicePort == port && line.deviceIndex < m_devices.size())
        return &m_devices[line.deviceIndex];
    for (size_t i = 0; i < m_devices.size(); ++i) {
        const DeviceRecord& device = m_devices[i];
        if (device.address != address || (port != 0 && device.port != port))
            continue;
        line.deviceIndex = i;
        line.devicePort = port;
        line.devicesLayout = m_devicesLayout;
        return &m_devices[i];
    }
    return nullptr;
}

namespace {
// How far a caller may run ahead of its controller's booked time before it sleeps.
constexpr std::chrono::microseconds kLatencyCredit{1000};

// A controller's latency is a fraction of a millisecond: the kernel's default slack of 50 us on every
// sleep of a calling thread would add a quarter to it.
void PreciseSleeps()
{
    thread_local bool precise = false;
    if (!precise) {
        precise = true;
        prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    }
}
} // namespace

bool Site::WithController(const std::string& address, int port, const std::function<void(DeviceRecord&)>& fn)
{
    using Clock = std::chrono::steady_clock;
    std::string goesOffline;
    bool answered = false;
    {
        // Calls to one controller wait for each other, never for the other controllers' latencies. The
        // controller keeps its own time, as a real one does: a call that came while it was busy is taken
        // the moment the one before is done, and the wait for the caller's thread to be woken is not the
        // controller's.
        ControllerLine_t& line = ControllerLine(address);
        PreciseSleeps();
        const auto latency = std::chrono::microseconds(m_sdkLatencyUs.load());
        Clock::time_point start;
        {
            // The call takes the controller's next free moment; its caller sleeps out the latency without
            // holding the line, so the next caller's turn is reckoned at once instead of after a wake-up.
            std::lock_guard<std::mutex> booking(line.mutex);
            start = std::max(Clock::now(), line.freeAt);
            line.freeAt = start + latency;
        }
        // The line's booking is the controller's time. A caller of a sub-millisecond latency may run ahead
        // of it by up to kLatencyCredit and pays what it owes in one sleep once it owes more, instead of a
        // sleep (two switches of its thread) for every call; a latency of a millisecond or more is slept
        // call by call.
        const Clock::time_point due = start + latency;
        if (latency.count() > 0 && (latency >= kLatencyCredit || due - Clock::now() > kLatencyCredit))
            std::this_thread::sleep_until(due);
        std::lock_guard<std::mutex> answering(line.workMutex);
        std::string answeredBy;
        Clock::duration work{};
        {
            // Shared: the other controllers answer meanwhile; their records are not this one's.
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            const Clock::time_point working = Clock::now();
            DeviceRecord* found = LineDeviceLocked(line, address, port);
            if (found && found->online && found->kind == DeviceKind::DoorController) {
                DeviceRecord& device = *found;
                int& left = device.authority.faults.offlineAfterCalls;
                if (left == 0) {
                    left = -1;
                    goesOffline = device.serialNumber;
                } else {
                    if (left > 0)
                        --left;
                    fn(device);
                    answered = true;
                    if (!line.keepPending) {
                        line.keepPending = true;
                        NotePersonsChangedLocked(device);
                    }
                    answeredBy = device.serialNumber;
                }
            }
            work = Clock::now() - working;
        }
        std::lock_guard<std::mutex> booking(line.mutex);
        // The work moves the controller's next free moment on by what it took.
        line.freeAt += work;
        if (answered) {
            // The controller's own time: its latency and its work.
            ControllerBusy& busy = line.busy[answeredBy];
            busy.busyNs += std::chrono::duration_cast<std::chrono::nanoseconds>(latency + work).count();
            ++busy.calls;
            const Clock::time_point end = start + latency + work;
            busy.lastEndNs = std::max<int64_t>(
                busy.lastEndNs, std::chrono::duration_cast<std::chrono::nanoseconds>(end.time_since_epoch()).count());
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
// A controller of a large site keeps tens of thousands of persons: while a download writes them, its file
// is written again only after ten times as long as the last writing took, so that keeping them costs the
// site a small part of its time, yet at most this long after a change.
constexpr int kKeepPersonsLongestDelayMs = 3000;
constexpr int kKeepPersonsDelayFactor = 10;
} // namespace

void Site::NotePersonsChangedLocked(const DeviceRecord& device)
{
    if (device.kind != DeviceKind::DoorController && !IsIntercomDoorStation(device))
        return;
    std::lock_guard<std::mutex> lock(m_changedMutex);
    m_personsChanged.insert(device.serialNumber);
    if (m_keepPosted)
        return;
    m_keepPosted = true;
    m_dispatcher.Post(m_keepDelayMs.load(), [this] { KeepChangedPersons(); });
}

void Site::KeepChangedPersons()
{
    std::lock_guard<std::mutex> keep(m_keepMutex);
    const auto started = std::chrono::steady_clock::now();
    std::set<std::string> changed;
    {
        std::lock_guard<std::mutex> lock(m_changedMutex);
        changed.swap(m_personsChanged);
        m_keepPosted = false;
    }
    for (const std::string& serial : changed) {
        std::string address;
        {
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            const DeviceRecord* device = FindLocked(serial);
            if (!device)
                continue;
            address = device->address;
        }
        std::string text;
        {
            // The controller's own line holds its calls while its persons are written out as text; the other
            // controllers go on answering, and it goes on once the text is made, not written. The text is
            // all that is made of them: no copy of a full controller's cards besides.
            ControllerLine_t& line = ControllerLine(address);
            std::lock_guard<std::mutex> answering(line.workMutex);
            // A call from now on asks again for its controller to be kept.
            line.keepPending = false;
            std::shared_lock<std::shared_mutex> lock(m_mutex);
            const DeviceRecord* device = FindLocked(serial);
            if (!device)
                continue;
            text = KeptPersonsXml(*device);
        }
        // A call that only read leaves the file as it was.
        const size_t hash = std::hash<std::string>()(text);
        const auto kept = m_keptPersonsHashes.find(serial);
        if (kept != m_keptPersonsHashes.end() && kept->second == hash && QFile::exists(DeviceStateStore::FileOf(serial)))
            continue;
        if (kept == m_keptPersonsHashes.end() && DeviceStateStore::Instance()->Holds(serial, KeptPersonsSection(), text)) {
            m_keptPersonsHashes[serial] = hash;
            continue;
        }
        if (DeviceStateStore::Instance()->Write(serial, KeptPersonsSection(), text))
            m_keptPersonsHashes[serial] = hash;
        else
            WKL_ERROR("Simulated controller %s could not keep its persons", serial.c_str());
    }
    const auto tookMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    m_keepDelayMs = int(std::max<int64_t>(kKeepPersonsDelayMs,
                                          std::min<int64_t>(kKeepPersonsLongestDelayMs, tookMs * kKeepPersonsDelayFactor)));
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
    std::shared_lock<std::shared_mutex> lines(m_linesMutex);
    for (const auto& line : m_controllerLines) {
        std::lock_guard<std::mutex> lock(line.second->mutex);
        const auto it = line.second->busy.find(serialNumber);
        if (it != line.second->busy.end())
            return it->second;
    }
    return ControllerBusy();
}

void Site::ResetControllerBusy()
{
    std::shared_lock<std::shared_mutex> lines(m_linesMutex);
    for (const auto& line : m_controllerLines) {
        std::lock_guard<std::mutex> lock(line.second->mutex);
        line.second->busy.clear();
    }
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
