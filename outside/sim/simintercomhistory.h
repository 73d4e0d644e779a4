#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "sim/simtypes.h"

// What every door station of the site keeps of its past: calls with the client, alarms of the station
// and of its rooms, and door unlocks. Two parts: a fixed history of the last IntercomHistoryDays() days
// (slots on multiples of a step, UTC, so two queries of the same span bring the same records) and what
// happened with the client, which the station keeps in its own memory across restarts of the client and
// reloads of the site (its device state file, simdevicestate.h; the newest few thousand of each kind).
// Times are milliseconds since 1970 (UTC); room 0 is the station itself.
namespace Sim {

struct IntercomCallRecord
{
    int64_t startMs = 0;
    int durationSecs = 0;     // from the start to the hang-up; 0 for a call nobody took
    bool callIn = false;      // the unit called the client (true) or the client called it
    bool received = false;    // taken
    int room = 0;
};

// Alarm types as the records give them: 0 the station's door, 1 taken off the wall; a room's: 3 door,
// 4 infrared, 5 gas, 6 smoke, 7 emergency button, 8 steal, 9 perimeter; -1 a kind the records have no
// code for. (The alarms themselves, as a station raises them and the alarm module passes them on, count
// 0 door, 1 taken off the wall, 2 infrared, 3 gas, 4 smoke, 5 emergency button, 6 steal, 7 perimeter:
// IntercomAlarmRecordType turns one into the other.)
struct IntercomAlarmRecord
{
    int64_t timeMs = 0;
    int alarmType = 0;
    int room = 0;
};

// Unlock types: 1 remote (the client), 2 a room's password, 3 a card, 4 the exit button.
struct IntercomUnlockRecord
{
    int64_t timeMs = 0;
    int unlockType = 0;
    std::string cardNo;       // a card unlock only
    std::string room;         // a password's room, or the room code of the station's card; empty otherwise
    bool success = false;
};

int IntercomHistoryDays();
// The fixed history: slot k of a step (time = k * step + offset) of a station whose rooms (its indoor
// monitors, in order) are rooms:
// - calls every 4 hours on the hour: room rooms[k % n] (0 without rooms), in unless k % 3 == 0, taken
//   unless k % 4 == 0, then lasting 15 + (k * 37) % 240 seconds;
// - alarms every 6 hours, an hour past: k % 3 == 0 (or no rooms) the station's own, type (k / 3) % 2;
//   else room rooms[k % n], type 3 + k % 7;
// - unlocks every 2 hours, half an hour past: type 1 + k % 4, failed when k % 5 == 0; a card unlock
//   holds the card (k / 4) % count of the station's site-file cards (DeviceRecord::historyCards, not the
//   ones the client gives it later) with its room, or "E0" and six hexadecimal digits of k when the site
//   file gives it none; a password unlock is of room rooms[k % n].
int64_t IntercomCallStepSecs();
int64_t IntercomAlarmStepSecs();
int64_t IntercomUnlockStepSecs();

class IntercomHistory
{
public:
    // The one history of the site; it follows the site's news from its first use.
    static IntercomHistory* Instance();

    // What the station kept of the last IntercomHistoryDays() before nowMs and of this run that lies in
    // [fromMs, toMs], oldest first. Empty for a device that is no door station.
    std::vector<IntercomCallRecord> Calls(const std::string& serialNumber, int64_t nowMs, int64_t fromMs,
                                          int64_t toMs) const;
    std::vector<IntercomAlarmRecord> Alarms(const std::string& serialNumber, int64_t nowMs, int64_t fromMs,
                                            int64_t toMs) const;
    std::vector<IntercomUnlockRecord> Unlocks(const std::string& serialNumber, int64_t nowMs, int64_t fromMs,
                                              int64_t toMs) const;

    // The intercom server tells the station of its calls with the client: one starts (a unit of the
    // station calls, or the client calls one), is taken, ends (recorded then). A call of a room that
    // does not start is not kept; a start replaces a call of that room still open.
    void CallStarted(const std::string& serialNumber, int room, bool callIn, int64_t timeMs);
    void CallTaken(const std::string& serialNumber, int room, int64_t timeMs);
    void CallEnded(const std::string& serialNumber, int room, int64_t timeMs);
    // The client's unlock reached the station: opened, or not.
    void RemoteUnlock(const std::string& serialNumber, bool opened, int64_t timeMs);

    // Drivers of the station's own unlocks, each recorded: the exit button opens the door; a password of
    // a room opens it when right. False (nothing recorded) for an unknown or offline device, one that is
    // no door station or has no door, or a room it does not have.
    bool PressExitButton(const std::string& serialNumber, int doorOpenMs = 3000);
    bool EnterRoomPassword(const std::string& serialNumber, int room, bool right, int doorOpenMs = 3000);

    // Cards swiped at a station and alarms a station raises are taken from the site's news: a raised alarm
    // (Site::RaiseAlarm, active) with SiteAlarm::type the raised alarm's code and SiteAlarm::channel the
    // room (0 or less: the station itself); an alarm of a room without an indoor monitor is not kept.

    IntercomHistory(const IntercomHistory&) = delete;
    IntercomHistory& operator=(const IntercomHistory&) = delete;

private:
    IntercomHistory();
    void OnSiteEvent(const SiteEvent& event);
    bool OpenDoor(const std::string& serialNumber, int room, int doorOpenMs);

    struct Kept
    {
        std::vector<IntercomCallRecord> calls;
        std::vector<IntercomAlarmRecord> alarms;
        std::vector<IntercomUnlockRecord> unlocks;
        std::map<int, std::pair<IntercomCallRecord, int64_t>> open;   // by room: the call, when taken (0 not)
    };
    // The station's records, read from its state file on first use (m_mutex held).
    Kept& KeptLocked(const std::string& serialNumber) const;
    // Writes the station's records to its state file, whole (m_mutex held).
    void KeepLocked(const std::string& serialNumber, Kept& kept);
    mutable std::mutex m_mutex;
    mutable std::map<std::string, Kept> m_kept;   // by serial number
};

// The record type of an alarm a station raised with that code, for the station itself (room 0) or a room.
int IntercomAlarmRecordType(int raisedType, int room);

// A door station (kind or type code 10).
bool IsIntercomDoorStation(const DeviceRecord& device);

} // namespace Sim
