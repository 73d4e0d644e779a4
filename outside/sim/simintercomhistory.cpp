#include "sim/simintercomhistory.h"

#include <algorithm>
#include <cstdio>

#include <sstream>

#include <QDateTime>
#include <pugixml.hpp>

#include "sim/simdevicestate.h"
#include "sim/simsite.h"

namespace Sim {

namespace {

constexpr int kHistoryDays = 30;
constexpr int64_t kCallStepSecs = 4 * 3600;
constexpr int64_t kAlarmStepSecs = 6 * 3600;
constexpr int64_t kAlarmOffsetSecs = 3600;
constexpr int64_t kUnlockStepSecs = 2 * 3600;
constexpr int64_t kUnlockOffsetSecs = 1800;
const char kRecordSection[] = "IntercomRecords";
constexpr size_t kMostKept = 5000;   // of each kind; the oldest go first

template <typename Record>
void Bound(std::vector<Record>* records)
{
    if (records->size() > kMostKept)
        records->erase(records->begin(), records->begin() + std::ptrdiff_t(records->size() - kMostKept));
}

std::vector<int> RoomsOf(const DeviceRecord& station)
{
    std::vector<int> rooms;
    for (const SimIndoorMonitor& monitor : station.monitors)
        rooms.push_back(monitor.room);
    return rooms;
}

// The slots k of a step with offset whose times lie in the last days before nowMs and in [fromMs, toMs].
template <typename Fn>
void ForSlots(int64_t stepSecs, int64_t offsetSecs, int64_t nowMs, int64_t fromMs, int64_t toMs, Fn fn)
{
    const int64_t stepMs = stepSecs * 1000;
    const int64_t offsetMs = offsetSecs * 1000;
    const int64_t first = std::max(fromMs, nowMs - int64_t(kHistoryDays) * 86400 * 1000);
    const int64_t last = std::min(toMs, nowMs);
    if (first > last)
        return;
    int64_t k = (first - offsetMs) / stepMs;
    if (k * stepMs + offsetMs < first)
        ++k;
    for (; k * stepMs + offsetMs <= last; ++k)
        fn(k, k * stepMs + offsetMs);
}

template <typename Record>
void AddRun(const std::vector<Record>& run, int64_t fromMs, int64_t toMs, std::vector<Record>* out,
            int64_t Record::*time)
{
    for (const Record& record : run) {
        if (record.*time >= fromMs && record.*time <= toMs)
            out->push_back(record);
    }
    std::stable_sort(out->begin(), out->end(), [time](const Record& a, const Record& b) { return a.*time < b.*time; });
}

int64_t Now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

} // namespace

int IntercomHistoryDays()
{
    return kHistoryDays;
}

int64_t IntercomCallStepSecs()
{
    return kCallStepSecs;
}

int64_t IntercomAlarmStepSecs()
{
    return kAlarmStepSecs;
}

int64_t IntercomUnlockStepSecs()
{
    return kUnlockStepSecs;
}

int IntercomAlarmRecordType(int raisedType, int room)
{
    if (raisedType < 0 || raisedType > 7)
        return -1;
    if (raisedType == 0)
        return room == 0 ? 0 : 3;
    return raisedType == 1 ? 1 : raisedType + 2;
}

bool IsIntercomDoorStation(const DeviceRecord& device)
{
    return device.typeCode == 10 || (device.kind == DeviceKind::DoorStation && device.typeCode != 11);
}

IntercomHistory* IntercomHistory::Instance()
{
    // Lives to the end of the process, as the site it listens to.
    static IntercomHistory* history = new IntercomHistory();
    return history;
}

IntercomHistory::IntercomHistory()
{
    Site::Instance()->AddObserver([this](const SiteEvent& event) { OnSiteEvent(event); });
}

std::vector<IntercomCallRecord> IntercomHistory::Calls(const std::string& serialNumber, int64_t nowMs,
                                                       int64_t fromMs, int64_t toMs) const
{
    std::vector<IntercomCallRecord> out;
    DeviceRecord station;
    if (!Site::Instance()->FindBySerial(serialNumber, &station) || !IsIntercomDoorStation(station))
        return out;
    const std::vector<int> rooms = RoomsOf(station);
    ForSlots(kCallStepSecs, 0, nowMs, fromMs, toMs, [&](int64_t k, int64_t timeMs) {
        IntercomCallRecord call;
        call.startMs = timeMs;
        call.room = rooms.empty() ? 0 : rooms[size_t(k % int64_t(rooms.size()))];
        call.callIn = k % 3 != 0;
        call.received = k % 4 != 0;
        call.durationSecs = call.received ? int(15 + (k * 37) % 240) : 0;
        out.push_back(call);
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    AddRun(KeptLocked(serialNumber).calls, fromMs, toMs, &out, &IntercomCallRecord::startMs);
    return out;
}

std::vector<IntercomAlarmRecord> IntercomHistory::Alarms(const std::string& serialNumber, int64_t nowMs,
                                                         int64_t fromMs, int64_t toMs) const
{
    std::vector<IntercomAlarmRecord> out;
    DeviceRecord station;
    if (!Site::Instance()->FindBySerial(serialNumber, &station) || !IsIntercomDoorStation(station))
        return out;
    const std::vector<int> rooms = RoomsOf(station);
    ForSlots(kAlarmStepSecs, kAlarmOffsetSecs, nowMs, fromMs, toMs, [&](int64_t k, int64_t timeMs) {
        IntercomAlarmRecord alarm;
        alarm.timeMs = timeMs;
        if (k % 3 == 0 || rooms.empty()) {
            alarm.alarmType = int((k / 3) % 2);
        } else {
            alarm.room = rooms[size_t(k % int64_t(rooms.size()))];
            alarm.alarmType = int(3 + k % 7);
        }
        out.push_back(alarm);
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    AddRun(KeptLocked(serialNumber).alarms, fromMs, toMs, &out, &IntercomAlarmRecord::timeMs);
    return out;
}

std::vector<IntercomUnlockRecord> IntercomHistory::Unlocks(const std::string& serialNumber, int64_t nowMs,
                                                           int64_t fromMs, int64_t toMs) const
{
    std::vector<IntercomUnlockRecord> out;
    DeviceRecord station;
    if (!Site::Instance()->FindBySerial(serialNumber, &station) || !IsIntercomDoorStation(station))
        return out;
    const std::vector<int> rooms = RoomsOf(station);
    ForSlots(kUnlockStepSecs, kUnlockOffsetSecs, nowMs, fromMs, toMs, [&](int64_t k, int64_t timeMs) {
        IntercomUnlockRecord unlock;
        unlock.timeMs = timeMs;
        unlock.unlockType = int(1 + k % 4);
        unlock.success = k % 5 != 0;
        if (unlock.unlockType == 3) {
            // Drawn from the cards of the station's past, never from those it holds now: a record keeps the card
            // and the room it was made with when cards are issued later.
            const std::vector<SimCard>& past = station.historyCards;
            if (past.empty()) {
                char number[16];
                std::snprintf(number, sizeof number, "E0%06llX", static_cast<unsigned long long>(k & 0xFFFFFF));
                unlock.cardNo = number;
            } else {
                const SimCard& card = past[size_t((k / 4) % int64_t(past.size()))];
                unlock.cardNo = card.cardNo;
                unlock.room = card.room;
            }
        } else if (unlock.unlockType == 2 && !rooms.empty()) {
            unlock.room = std::to_string(rooms[size_t(k % int64_t(rooms.size()))]);
        }
        out.push_back(unlock);
    });
    std::lock_guard<std::mutex> lock(m_mutex);
    AddRun(KeptLocked(serialNumber).unlocks, fromMs, toMs, &out, &IntercomUnlockRecord::timeMs);
    return out;
}

void IntercomHistory::CallStarted(const std::string& serialNumber, int room, bool callIn, int64_t timeMs)
{
    IntercomCallRecord call;
    call.startMs = timeMs;
    call.callIn = callIn;
    call.room = room;
    std::lock_guard<std::mutex> lock(m_mutex);
    KeptLocked(serialNumber).open[room] = std::make_pair(call, int64_t(0));
}

void IntercomHistory::CallTaken(const std::string& serialNumber, int room, int64_t timeMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto& open = KeptLocked(serialNumber).open;
    const auto it = open.find(room);
    if (it != open.end() && it->second.second == 0)
        it->second.second = std::max<int64_t>(1, timeMs);
}

void IntercomHistory::CallEnded(const std::string& serialNumber, int room, int64_t timeMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    Kept& kept = KeptLocked(serialNumber);
    const auto it = kept.open.find(room);
    if (it == kept.open.end())
        return;
    IntercomCallRecord call = it->second.first;
    call.received = it->second.second != 0;
    // Rounded to whole seconds, so that start plus length gives the hang-up.
    call.durationSecs = call.received ? int(std::max<int64_t>(0, timeMs - call.startMs + 500) / 1000) : 0;
    kept.open.erase(it);
    kept.calls.push_back(call);
    KeepLocked(serialNumber, kept);
}

void IntercomHistory::RemoteUnlock(const std::string& serialNumber, bool opened, int64_t timeMs)
{
    IntercomUnlockRecord unlock;
    unlock.timeMs = timeMs;
    unlock.unlockType = 1;
    unlock.success = opened;
    std::lock_guard<std::mutex> lock(m_mutex);
    Kept& kept = KeptLocked(serialNumber);
    kept.unlocks.push_back(unlock);
    KeepLocked(serialNumber, kept);
}

bool IntercomHistory::OpenDoor(const std::string& serialNumber, int room, int doorOpenMs)
{
    DeviceRecord station;
    if (!Site::Instance()->FindBySerial(serialNumber, &station) || !station.online ||
        !IsIntercomDoorStation(station) || station.doors.empty())
        return false;
    if (room != 0 && std::none_of(station.monitors.begin(), station.monitors.end(),
                                  [room](const SimIndoorMonitor& monitor) { return monitor.room == room; }))
        return false;
    return doorOpenMs >= 0;
}

bool IntercomHistory::PressExitButton(const std::string& serialNumber, int doorOpenMs)
{
    if (!OpenDoor(serialNumber, 0, doorOpenMs))
        return false;
    IntercomUnlockRecord unlock;
    unlock.timeMs = Now();
    unlock.unlockType = 4;
    unlock.success = true;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Kept& kept = KeptLocked(serialNumber);
        kept.unlocks.push_back(unlock);
        KeepLocked(serialNumber, kept);
    }
    Site* site = Site::Instance();
    site->SetDoorOpen(serialNumber, 0, true);
    site->Worker().Post(doorOpenMs, [site, serialNumber] { site->SetDoorOpen(serialNumber, 0, false); });
    return true;
}

bool IntercomHistory::EnterRoomPassword(const std::string& serialNumber, int room, bool right, int doorOpenMs)
{
    if (room == 0 || !OpenDoor(serialNumber, room, doorOpenMs))
        return false;
    IntercomUnlockRecord unlock;
    unlock.timeMs = Now();
    unlock.unlockType = 2;
    unlock.room = std::to_string(room);
    unlock.success = right;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Kept& kept = KeptLocked(serialNumber);
        kept.unlocks.push_back(unlock);
        KeepLocked(serialNumber, kept);
    }
    if (right) {
        Site* site = Site::Instance();
        site->SetDoorOpen(serialNumber, 0, true);
        site->Worker().Post(doorOpenMs, [site, serialNumber] { site->SetDoorOpen(serialNumber, 0, false); });
    }
    return true;
}

IntercomHistory::Kept& IntercomHistory::KeptLocked(const std::string& serialNumber) const
{
    const auto found = m_kept.find(serialNumber);
    if (found != m_kept.end())
        return found->second;
    Kept& kept = m_kept[serialNumber];
    std::string xml;
    pugi::xml_document document;
    if (!DeviceStateStore::Instance()->Read(serialNumber, kRecordSection, &xml) ||
        !document.load_string(("<s>" + xml + "</s>").c_str()))
        return kept;
    const pugi::xml_node root = document.child("s");
    for (const pugi::xml_node node : root.children("Call")) {
        IntercomCallRecord call;
        call.startMs = node.attribute("start").as_llong(0);
        call.durationSecs = node.attribute("seconds").as_int(0);
        call.callIn = node.attribute("in").as_bool(false);
        call.received = node.attribute("received").as_bool(false);
        call.room = node.attribute("room").as_int(0);
        kept.calls.push_back(call);
    }
    for (const pugi::xml_node node : root.children("Alarm")) {
        IntercomAlarmRecord alarm;
        alarm.timeMs = node.attribute("time").as_llong(0);
        alarm.alarmType = node.attribute("type").as_int(0);
        alarm.room = node.attribute("room").as_int(0);
        kept.alarms.push_back(alarm);
    }
    for (const pugi::xml_node node : root.children("Unlock")) {
        IntercomUnlockRecord unlock;
        unlock.timeMs = node.attribute("time").as_llong(0);
        unlock.unlockType = node.attribute("type").as_int(0);
        unlock.cardNo = node.attribute("card").as_string();
        unlock.room = node.attribute("room").as_string();
        unlock.success = node.attribute("success").as_bool(false);
        kept.unlocks.push_back(unlock);
    }
    return kept;
}

void IntercomHistory::KeepLocked(const std::string& serialNumber, Kept& kept)
{
    Bound(&kept.calls);
    Bound(&kept.alarms);
    Bound(&kept.unlocks);
    pugi::xml_document document;
    for (const IntercomCallRecord& call : kept.calls) {
        pugi::xml_node node = document.append_child("Call");
        node.append_attribute("start") = static_cast<long long>(call.startMs);
        node.append_attribute("seconds") = call.durationSecs;
        node.append_attribute("in") = call.callIn;
        node.append_attribute("received") = call.received;
        node.append_attribute("room") = call.room;
    }
    for (const IntercomAlarmRecord& alarm : kept.alarms) {
        pugi::xml_node node = document.append_child("Alarm");
        node.append_attribute("time") = static_cast<long long>(alarm.timeMs);
        node.append_attribute("type") = alarm.alarmType;
        node.append_attribute("room") = alarm.room;
    }
    for (const IntercomUnlockRecord& unlock : kept.unlocks) {
        pugi::xml_node node = document.append_child("Unlock");
        node.append_attribute("time") = static_cast<long long>(unlock.timeMs);
        node.append_attribute("type") = unlock.unlockType;
        node.append_attribute("card") = unlock.cardNo.c_str();
        node.append_attribute("room") = unlock.room.c_str();
        node.append_attribute("success") = unlock.success;
    }
    std::ostringstream text;
    for (const pugi::xml_node node : document.children())
        node.print(text, "", pugi::format_raw);
    // A station that could not write keeps its records in memory for this run.
    DeviceStateStore::Instance()->Write(serialNumber, kRecordSection, text.str());
}

void IntercomHistory::OnSiteEvent(const SiteEvent& event)
{
    if (event.kind == SiteEvent::SiteReloaded) {
        // Calls still open end with the run; what the stations recorded is read again from their files.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_kept.clear();
        return;
    }
    if (event.kind != SiteEvent::CardSwiped && !(event.kind == SiteEvent::DeviceAlarm && event.active))
        return;
    DeviceRecord station;
    if (!Site::Instance()->FindBySerial(event.serialNumber, &station) || !IsIntercomDoorStation(station))
        return;
    const int64_t timeMs = event.timeMs > 0 ? event.timeMs : Now();
    if (event.kind == SiteEvent::CardSwiped) {
        IntercomUnlockRecord unlock;
        unlock.timeMs = timeMs;
        unlock.unlockType = 3;
        unlock.cardNo = event.cardNo;
        unlock.success = event.granted;
        for (const SimCard& card : station.cards) {
            if (card.cardNo == event.cardNo)
                unlock.room = card.room;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        Kept& kept = KeptLocked(event.serialNumber);
        kept.unlocks.push_back(unlock);
        KeepLocked(event.serialNumber, kept);
        return;
    }
    IntercomAlarmRecord alarm;
    alarm.timeMs = timeMs;
    alarm.room = std::max(0, event.alarm.channel);
    alarm.alarmType = IntercomAlarmRecordType(event.alarm.type, alarm.room);
    if (alarm.room != 0 && std::none_of(station.monitors.begin(), station.monitors.end(), [&alarm](const SimIndoorMonitor& monitor) {
            return monitor.room == alarm.room;
        }))
        return;
    std::lock_guard<std::mutex> lock(m_mutex);
    Kept& kept = KeptLocked(event.serialNumber);
    kept.alarms.push_back(alarm);
    KeepLocked(event.serialNumber, kept);
}

} // namespace Sim
