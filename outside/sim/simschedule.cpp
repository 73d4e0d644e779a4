/*
 * Reads a site's scheduled events from its XML and raises them at fixed times through the
 * dispatcher. Read validates the entries, Start stores them and posts the first task of each, and
 * from then on Run keeps an entry going by posting its next beginning and, after a successful
 * raise, its end. Locks are taken in the order g_registryMutex, m_runMutex, m_mutex: the registry
 * lock guards the list of schedules, m_runMutex keeps starting and stopping apart from an event
 * being raised, and m_mutex guards the entries and tasks and is free during the raise.
 */
#include "sim/simschedule.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>

#include <pugixml.hpp>

#include "sim/simdispatcher.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"

namespace Sim {

namespace {

// Below this a schedule would keep the site's thread busy; beyond the upper bound times overflow nothing.
constexpr double kShortestPeriodSeconds = 0.1;
constexpr double kLongestSeconds = 366.0 * 86400.0;
constexpr double kDefaultDurationSeconds = 5.0;

// Guards g_schedules, through which SetEnabled reaches the schedules that exist.
std::mutex g_registryMutex;
std::vector<SiteSchedule*> g_schedules;
// One switch for the whole process. A schedule runs only if this and the enabled state given to
// Start are both true.
std::atomic<bool> g_enabled{true};

// The steady clock keeps the intervals even when the wall clock is set forward or back.
int64_t SteadyMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t ToMs(double seconds)
{
    return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

// Names must match exactly, including case. On an unknown name the kind is left as it was.
bool ParseKind(const std::string& text, ScheduledEvent::Kind* kind)
{
    static const std::pair<const char*, ScheduledEvent::Kind> kinds[] = {
        {"motion", ScheduledEvent::Motion},
        {"alarm", ScheduledEvent::Alarm},
        {"input", ScheduledEvent::Input},
        {"door", ScheduledEvent::Door},
        {"ring", ScheduledEvent::Ring},
        {"call", ScheduledEvent::Call},
        {"intercomalarm", ScheduledEvent::IntercomAlarm},
        {"swipe", ScheduledEvent::Swipe},
        {"ivs", ScheduledEvent::Ivs},
        {"trait", ScheduledEvent::Trait},
    };
    for (const auto& entry : kinds) {
        if (text == entry.first) {
            *kind = entry.second;
            return true;
        }
    }
    return false;
}

// The entry's times, or the reason they make no period.
QString ReadTimes(const pugi::xml_node& node, ScheduledEvent* event)
{
    const double period = node.attribute("period").as_double(0.0);
    // A missing period reads as 0 and is refused here. Writing the test as a negated range also
    // refuses a NaN, for which every comparison is false.
    if (!(period >= kShortestPeriodSeconds && period <= kLongestSeconds))
        return QStringLiteral("period must be from %1 to %2 seconds")
            .arg(kShortestPeriodSeconds)
            .arg(kLongestSeconds, 0, 'f', 0);
    // Without the attribute the first event comes one whole period after the start; a value of 0
    // raises it at once.
    const double first = node.attribute("first").as_double(period);
    if (!(first >= 0.0 && first <= kLongestSeconds))
        return QStringLiteral("first must be from 0 to %1 seconds").arg(kLongestSeconds, 0, 'f', 0);
    // The default is 5 seconds or half the period, whichever is shorter: a period of 60 gives 5, a
    // period of 4 gives 2. An event is thus due to end before it is due to begin again, and one
    // end task per entry is enough.
    const double duration = node.attribute("duration").as_double(std::min(kDefaultDurationSeconds, period / 2));
    if (!(duration >= 0.0 && duration < period))
        return QStringLiteral("duration must be at least 0 and shorter than the period");
    // The event is filled in only after all three times have passed.
    event->periodMs = ToMs(period);
    event->firstMs = ToMs(first);
    event->durationMs = ToMs(duration);
    return QString();
}

bool HasRoom(const DeviceRecord& station, int room)
{
    return std::any_of(station.monitors.begin(), station.monitors.end(),
                       [room](const SimIndoorMonitor& monitor) { return monitor.room == room; });
}

std::vector<std::string> SplitList(const std::string& text)
{
    std::vector<std::string> items;
    for (const QString& item : QString::fromStdString(text).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        // SkipEmptyParts drops nothing between two commas, and this check drops items of spaces
        // alone, so "a, ,b" gives "a" and "b".
        const QString trimmed = item.trimmed();
        if (!trimmed.isEmpty())
            items.push_back(trimmed.toStdString());
    }
    return items;
}

// The intercom entries' source: a door station, and for a call or an alarm of a room one of its monitors.
QString ReadIntercomSource(const pugi::xml_node& node, const DeviceRecord& device, ScheduledEvent* event)
{
    if (!IsIntercomDoorStation(device))
        return QStringLiteral("the device is no door station");
    // A ring comes from the station itself, so it needs neither a room nor a type.
    if (event->kind == ScheduledEvent::Ring)
        return QString();
    event->room = node.attribute("room").as_int(0);
    if (event->kind == ScheduledEvent::Call && event->room == 0)
        return QStringLiteral("a call needs the room of an indoor monitor");
    // Only an alarm can get here with room 0, since a call was refused above, and it then needs no
    // monitor.
    if (event->room != 0 && !HasRoom(device, event->room))
        return QStringLiteral("room %1 has no indoor monitor under the station").arg(event->room);
    if (event->kind == ScheduledEvent::IntercomAlarm) {
        // The default of -1 lies outside the type codes, so an entry without a type is not taken
        // for type 0.
        event->alarmType = node.attribute("type").as_int(-1);
        if (IntercomAlarmRecordType(event->alarmType, event->room) < 0)
            return QStringLiteral("an intercom alarm needs its type code, 0 to 7");
    }
    return QString();
}

// The entry's source on its device, or the reason the device does not have it.
QString ReadSource(const pugi::xml_node& node, const DeviceRecord& device, ScheduledEvent* event)
{
    if (event->kind == ScheduledEvent::Ring || event->kind == ScheduledEvent::Call
        || event->kind == ScheduledEvent::IntercomAlarm)
        return ReadIntercomSource(node, device, event);
    // Motion, alarm and the other kinds not named below take their index from a video channel.
    const char* attribute = "channel";
    int count = device.VideoChannelCount();
    if (event->kind == ScheduledEvent::Input) {
        attribute = "input";
        count = device.AlarmInputCount();
    } else if (event->kind == ScheduledEvent::Door || event->kind == ScheduledEvent::Swipe) {
        attribute = "door";
        count = static_cast<int>(device.doors.size());
    }
    event->index = node.attribute(attribute).as_int(0);
    // Index 0 is the default for a missing attribute, and it too is refused when the device has no
    // such source, as the count is then 0.
    if (event->index < 0 || event->index >= count)
        return QStringLiteral("%1 %2 is not one of the device's %3").arg(QLatin1String(attribute)).arg(event->index).arg(count);
    if (event->kind == ScheduledEvent::Swipe) {
        event->reader = node.attribute("reader").as_int(0);
        // The door index was checked just above, so it lies within the vector here. The order of
        // the two checks matters.
        const int readers = static_cast<int>(device.doors[size_t(event->index)].readers.size());
        if (event->reader < 0 || event->reader >= readers)
            return QStringLiteral("reader %1 is not one of the door's %2").arg(event->reader).arg(readers);
        event->cards = SplitList(node.attribute("cards").as_string());
    }
    if (event->kind == ScheduledEvent::Trait) {
        event->humanObject = node.attribute("object").as_int(1);
        if (event->humanObject < 1 || event->humanObject > 3)
            return QStringLiteral("object must be 1 (a person with a face), 2 (a person) or 3 (a face)");
    }
    if (event->kind == ScheduledEvent::Alarm) {
        // An alarm without a type reads as 0 and is refused, since here the codes start at 1.
        event->alarmType = node.attribute("type").as_int(0);
        if (event->alarmType <= 0)
            return QStringLiteral("an alarm needs its type code");
    }
    // For kinds other than motion and alarm a picture attribute is ignored without an error.
    const bool video = event->kind == ScheduledEvent::Motion || event->kind == ScheduledEvent::Alarm;
    event->picture = video && node.attribute("picture").as_bool(false);
    return QString();
}

} // namespace

// The card check keeps the site pointer, so the site must stay alive as long as the schedule may
// draw cards. Registering lets SetEnabled reach this schedule.
SiteSchedule::SiteSchedule(Site* site, Dispatcher* dispatcher)
    : m_site(site)
    , m_dispatcher(dispatcher)
    , m_unknownCards([site](const std::string& cardNo) { return site->HoldsCard(cardNo); })
{
    std::lock_guard<std::mutex> lock(g_registryMutex);
    g_schedules.push_back(this);
}

// Leaves the registry before stopping. In the other order, a SetEnabled(true) coming in between
// could start the schedule again after its tasks were cancelled.
SiteSchedule::~SiteSchedule()
{
    {
        std::lock_guard<std::mutex> lock(g_registryMutex);
        g_schedules.erase(std::remove(g_schedules.begin(), g_schedules.end(), this), g_schedules.end());
    }
    // Takes m_runMutex, and so waits for an event that is being raised to finish.
    Stop();
}

// A file without a Schedule element is valid and gives no events, disabled. The first bad entry
// ends the reading with false, and events then holds just the entries before it.
bool SiteSchedule::Read(const pugi::xml_node& root, const std::vector<DeviceRecord>& devices,
                        std::vector<ScheduledEvent>* events, bool* enabled, QString* error)
{
    events->clear();
    *enabled = false;
    const pugi::xml_node schedule = root.child("Schedule");
    if (!schedule)
        return true;
    *enabled = schedule.attribute("enabled").as_bool(true);
    int number = 0;
    for (const pugi::xml_node node : schedule.children("Event")) {
        // Counted from 1, so the message names the entry by its place in the file.
        ++number;
        ScheduledEvent event;
        event.serialNumber = node.attribute("device").as_string();
        const auto device = std::find_if(devices.begin(), devices.end(), [&](const DeviceRecord& candidate) {
            return candidate.serialNumber == event.serialNumber;
        });
        QString reason;
        if (device == devices.end())
            reason = QStringLiteral("no device has the serial number \"%1\"").arg(QString::fromStdString(event.serialNumber));
        else if (!ParseKind(node.attribute("kind").as_string(), &event.kind))
            reason = QStringLiteral("unknown kind \"%1\"").arg(QString::fromUtf8(node.attribute("kind").as_string()));
        // Each step runs only while no reason has been found. ReadSource depends on this, because
        // it dereferences the device, which is the end iterator when the serial number is unknown.
        if (reason.isEmpty())
            reason = ReadTimes(node, &event);
        if (reason.isEmpty())
            reason = ReadSource(node, *device, &event);
        if (!reason.isEmpty()) {
            *error = QStringLiteral("scheduled event %1: %2").arg(number).arg(reason);
            return false;
        }
        events->push_back(event);
    }
    return true;
}

// May be called again to replace the entries. The old tasks are cancelled first, as they refer to
// entries by their index in m_events.
void SiteSchedule::Start(const std::vector<ScheduledEvent>& events, bool enabled)
{
    std::lock_guard<std::mutex> run(m_runMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    CancelLocked();
    m_events = events;
    m_fileEnabled = enabled;
    m_unknownCards.Restart();
    // When either switch is off the entries are still stored, so that SetEnabled can start them
    // later.
    if (m_fileEnabled && IsEnabled())
        RestartLocked();
}

void SiteSchedule::Stop()
{
    std::lock_guard<std::mutex> run(m_runMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    CancelLocked();
}

void SiteSchedule::SetEnabled(bool enabled)
{
    // Held for the whole walk, so no schedule can leave the list and be destroyed meanwhile.
    std::lock_guard<std::mutex> registry(g_registryMutex);
    // exchange returns the previous value. Setting the same state again therefore changes nothing,
    // and running schedules keep their timing.
    if (g_enabled.exchange(enabled) == enabled)
        return;
    for (SiteSchedule* schedule : g_schedules) {
        std::lock_guard<std::mutex> run(schedule->m_runMutex);
        std::lock_guard<std::mutex> lock(schedule->m_mutex);
        schedule->CancelLocked();
        // Starts from the first occurrence with a new start time; events missed while switched off
        // are not made up.
        if (enabled && schedule->m_fileEnabled)
            schedule->RestartLocked();
    }
}

bool SiteSchedule::IsEnabled()
{
    return g_enabled.load();
}

void SiteSchedule::CancelLocked()
{
    // Cancel may come too late for a task that has already begun. Such a task finds another
    // generation in Run and returns without raising anything.
    ++m_generation;
    for (const uint64_t task : m_posted) {
        // 0 marks a slot with no task waiting.
        if (task != 0)
            m_dispatcher->Cancel(task);
    }
    m_posted.clear();
    m_ivsRaised.clear();
    m_ivsLookedMs.clear();
}

void SiteSchedule::RestartLocked()
{
    m_startMs = SteadyMs();
    // Two slots per entry: entry 3 keeps the task of its beginning in slot 6 and that of its end
    // in slot 7.
    m_posted.assign(m_events.size() * 2, 0);
    for (size_t entry = 0; entry < m_events.size(); ++entry)
        PostLocked(m_generation, entry, 0, true, m_startMs + m_events[entry].firstMs);
}

// Every occurrence is due at a fixed offset from the start, so a late task does not push the later ones.
void SiteSchedule::PostLocked(uint64_t generation, size_t entry, int64_t occurrence, bool begin, int64_t dueMs)
{
    const int delay = static_cast<int>(std::min<int64_t>(std::max<int64_t>(0, dueMs - SteadyMs()), INT32_MAX));
    // The task's id is kept so that CancelLocked can find it. The task carries the generation it
    // was posted under, which Run compares with the current one.
    m_posted[entry * 2 + (begin ? 0 : 1)] = m_dispatcher->Post(
        delay, [this, generation, entry, occurrence, begin] { Run(generation, entry, occurrence, begin); });
}

void SiteSchedule::Run(uint64_t generation, size_t entry, int64_t occurrence, bool begin)
{
    // Held until the event has been raised, so Start and Stop wait for it. Raise must not call
    // them or SetEnabled, as they would lock the same mutex again on this thread.
    std::lock_guard<std::mutex> run(m_runMutex);
    ScheduledEvent event;
    int64_t dueMs = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (generation != m_generation)
            return;
        // A copy, since m_mutex is released before the event is raised.
        event = m_events[entry];
        // Counted from the start and not from now: with a first time of 2 s and a period of 10 s,
        // occurrence 3 is due at 32 s however late the earlier ones ran.
        dueMs = m_startMs + event.firstMs + occurrence * event.periodMs;
        // The slot is emptied before the next beginning is posted, which puts its own id there. In
        // the other order that id would be wiped and the task could not be cancelled.
        m_posted[entry * 2 + (begin ? 0 : 1)] = 0;
        // The next beginning is posted before this one is raised, so a device that does not answer
        // misses one event and not all that follow.
        if (begin)
            PostLocked(generation, entry, occurrence + 1, true, dueMs + event.periodMs);
    }
    // A device that does not answer raises nothing; an event that was not raised is not ended either.
    const bool raised = Raise(entry, event, occurrence, begin);
    if (!begin || !raised)
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    // The end is counted from the planned beginning, not from when the raise returned: due at 32 s
    // with a duration of 5 s, it ends at 37 s.
    if (generation == m_generation)
        PostLocked(generation, entry, occurrence, false, dueMs + event.durationMs);
}

} // namespace Sim
