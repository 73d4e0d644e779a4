// What each kind of scheduled event does on its device: the same drivers the tests call, so the client
// receives it through the callbacks of a real device's event.
#include "sim/simschedule.h"

#include <QDateTime>

#include "sim/simivscrossing.h"
#include "sim/simsite.h"

namespace Sim {

namespace {
constexpr int kCrossLineAlarm = 302;
constexpr int kCrossRegionAlarm = 303;
constexpr int kHumanTraitAlarm = 833;

// A card of the entry's list in turn.
std::string CardOf(const ScheduledEvent& event, int64_t occurrence)
{
    return event.cards[size_t(occurrence % int64_t(event.cards.size()))];
}

// What the device makes out of the person, different from one alarm to the next: upper colour, upper type,
// lower colour, lower type, hat, bag.
std::array<int32_t, 6> TraitCodesOf(int64_t occurrence)
{
    const int32_t k = int32_t(occurrence % 1000);
    return {1 + k % 8, 1 + k % 2, 1 + (k + 3) % 8, 1 + (k / 2) % 2, k % 2, (k / 3) % 2};
}
} // namespace

bool SiteSchedule::Raise(size_t entry, const ScheduledEvent& event, int64_t occurrence, bool begin)
{
    const bool answers = m_site->IsOnline(event.serialNumber);
    switch (event.kind) {
    case ScheduledEvent::Motion:
    case ScheduledEvent::Alarm:
    case ScheduledEvent::IntercomAlarm: {
        SiteAlarm alarm;
        alarm.type = event.alarmType;
        alarm.channel = event.kind == ScheduledEvent::IntercomAlarm ? event.room : event.index;
        alarm.active = begin;
        alarm.picture = begin && event.picture;
        return m_site->RaiseAlarm(event.serialNumber, alarm);
    }
    case ScheduledEvent::Trait: {
        SiteAlarm alarm;
        alarm.type = kHumanTraitAlarm;
        alarm.channel = event.index;
        alarm.active = begin;
        alarm.picture = begin;
        alarm.humanObject = event.humanObject;
        alarm.humanCodes = TraitCodesOf(occurrence);
        return m_site->RaiseAlarm(event.serialNumber, alarm);
    }
    case ScheduledEvent::Input:
        return (!begin || answers) && m_site->SetAlarmInput(event.serialNumber, event.index, begin);
    case ScheduledEvent::Door:
        return (!begin || answers) && m_site->SetDoorOpen(event.serialNumber, event.index, begin);
    case ScheduledEvent::Ring:
        // The visitor waits the entry's duration for an answer; a call the operator took goes on.
        if (!begin)
            return m_site->HangUpIntercom(event.serialNumber, 0, true);
        return m_site->RingDoorStation(event.serialNumber);
    case ScheduledEvent::Call:
        if (!begin)
            return m_site->HangUpIntercom(event.serialNumber, event.room, true);
        return m_site->CallFromIndoorMonitor(event.serialNumber, event.room);
    case ScheduledEvent::Swipe:
        // The door a granted card opens closes again after the entry's duration: no end of the schedule's.
        if (begin && answers)
            // Without a list: a number no controller of the site holds, new for every read, also after
            // a restart, so that a card read at the reader can be issued to a person.
            m_site->SwipeCard(event.serialNumber, event.index, event.reader,
                              event.cards.empty() ? m_unknownCards.Next() : CardOf(event, occurrence),
                              int(event.durationMs));
        return false;
    case ScheduledEvent::Ivs:
        return RaiseIvs(entry, event, begin);
    }
    return false;
}

bool SiteSchedule::RaiseIvs(size_t entry, const ScheduledEvent& event, bool begin)
{
    SiteAlarm alarm;
    alarm.channel = event.index;
    if (!begin) {
        for (const auto& raised : m_ivsRaised[entry]) {
            alarm.type = raised.first;
            alarm.extraText = raised.second;
            alarm.active = false;
            m_site->RaiseAlarm(event.serialNumber, alarm);
        }
        m_ivsRaised.erase(entry);
        return true;
    }
    // From the last look (or one period back) to now, on the wall clock the scenes of the live view follow.
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    const auto looked = m_ivsLookedMs.find(entry);
    const int64_t from = looked == m_ivsLookedMs.end() || looked->second > now ? now - event.periodMs : looked->second;
    m_ivsLookedMs[entry] = now;
    // The rules may have been saved by the rule-settings host, a program of its own, a moment ago.
    m_site->RefreshKeptConfigs(event.serialNumber);
    DeviceRecord device;
    if (!m_site->FindBySerial(event.serialNumber, &device) || !device.online)
        return false;
    std::vector<std::pair<int, std::string>> raised;
    for (const CrossedRule& crossed : RulesCrossed(device, event.index, from, now)) {
        alarm.type = crossed.line ? kCrossLineAlarm : kCrossRegionAlarm;
        alarm.extraText = crossed.rule.name;
        alarm.active = true;
        alarm.picture = true;
        if (m_site->RaiseAlarm(event.serialNumber, alarm))
            raised.emplace_back(alarm.type, crossed.rule.name);
    }
    m_ivsRaised[entry] = raised;
    return !raised.empty();
}

} // namespace Sim
