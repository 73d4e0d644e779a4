// The site's alarm drivers: single alarms, runs of alarms at a rate, and the arming of alarm hosts.
#include "sim/simsite.h"

#include <chrono>

namespace Sim {

namespace {
// The tick only sets how finely a run is spread, not its rate: at 1000 alarms a second each tick
// raises about five.
constexpr int kRunTickMs = 5;

// Steady time, so a change of the wall clock can't make a run jump or stall.
int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

// Shared by m_alarmRuns and the posted tick, so a run erased while a tick is pending stays alive
// until that tick is done. The mutex guards raised and stopped; the other fields are set before
// the run is shared and then stay as they are.
struct Site::AlarmRun
{
    int64_t handle = 0;
    std::vector<MixedAlarm> mix;
    double perSecond = 0;
    // Zero or less: the run goes on until it is stopped.
    int64_t count = 0;
    int64_t startMs = 0;
    std::mutex mutex;
    int64_t raised = 0;
    bool stopped = false;
};

bool Site::RaiseAlarm(const std::string& serialNumber, const SiteAlarm& alarm)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        if (!device || !device->online)
            return false;
        event.kind = SiteEvent::DeviceAlarm;
        event.serialNumber = device->serialNumber;
        event.address = device->address;
        event.port = device->port;
        event.index = alarm.channel;
        event.active = alarm.active;
        event.alarm = alarm;
        if (device->kind == DeviceKind::DoorController)
            event.clockOffsetMs = device->clockOffsetMs;
    }
    // Told after the site's lock is released, as observers may ask the site again.
    Notify(event);
    return true;
}

bool Site::SetArmState(const std::string& serialNumber, int armState)
{
    SiteEvent event;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        DeviceRecord* device = FindLocked(serialNumber);
        // Unlike an alarm, an arm state is also taken while the device is offline.
        if (!device)
            return false;
        device->armState = armState;
        event.kind = SiteEvent::ArmStateChanged;
        event.serialNumber = device->serialNumber;
        event.address = device->address;
        event.port = device->port;
        event.armState = armState;
        event.active = true;
    }
    Notify(event);
    return true;
}

int64_t Site::StartAlarmRun(const std::vector<MixedAlarm>& mix, double perSecond, int64_t count)
{
    // No run has started when 0 comes back; the check also keeps RunAlarms from taking a remainder
    // by an empty mix.
    if (mix.empty() || perSecond <= 0)
        return 0;
    auto run = std::make_shared<AlarmRun>();
    run->mix = mix;
    run->perSecond = perSecond;
    run->count = count;
    run->startMs = SteadyMs();
    {
        std::lock_guard<std::mutex> lock(m_runMutex);
        run->handle = m_nextRun++;
        m_alarmRuns.push_back(run);
    }
    m_dispatcher.Post(0, [this, run] { RunAlarms(run); });
    return run->handle;
}

// One tick of a run: raises what is due by now, then comes back.
void Site::RunAlarms(const std::shared_ptr<AlarmRun>& run)
{
    // Held for the whole tick: StopAlarmRun waits for it, so its count is final.
    std::lock_guard<std::mutex> lock(run->mutex);
    if (run->stopped)
        return;
    // Reckoned from the start, so late ticks catch up. At 200 a second, 12 ms in: 2.4 is cut to 2,
    // plus 1 makes 3 due; the 1 makes the first alarm due at once.
    int64_t due = static_cast<int64_t>((SteadyMs() - run->startMs) * run->perSecond / 1000.0) + 1;
    if (run->count > 0 && due > run->count)
        due = run->count;
    // Takes the mix in turn, and counts an alarm even when its device is unknown or offline.
    for (; run->raised < due; ++run->raised) {
        const MixedAlarm& next = run->mix[static_cast<size_t>(run->raised) % run->mix.size()];
        RaiseAlarm(next.serialNumber, next.alarm);
    }
    // A finished run posts no more ticks but stays listed, so StopAlarmRun can still tell its
    // count.
    if (run->count > 0 && run->raised >= run->count)
        return;
    m_dispatcher.Post(kRunTickMs, [this, run] { RunAlarms(run); });
}

int64_t Site::StopAlarmRun(int64_t handle)
{
    std::shared_ptr<AlarmRun> run;
    {
        std::lock_guard<std::mutex> lock(m_runMutex);
        for (auto it = m_alarmRuns.begin(); it != m_alarmRuns.end(); ++it) {
            if ((*it)->handle == handle) {
                run = *it;
                m_alarmRuns.erase(it);
                break;
            }
        }
    }
    if (!run)
        return 0;
    std::lock_guard<std::mutex> lock(run->mutex);
    run->stopped = true;
    return run->raised;
}

} // namespace Sim
