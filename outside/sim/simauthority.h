#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What an access controller keeps of the client's authority download besides its cards and door
// passwords (simtypes.h), and the faults tests make it show. Everything here is written only through the
// SDK stand-in; tests read it back from a device snapshot (Site::FindBySerial).
namespace Sim {

// A holiday record (record type 7): the doors it closes, its first and last moment, enabled or not.
struct SimHoliday
{
    int recordNo = 0;
    std::vector<int> doors;
    std::array<int32_t, 6> start{};   // year, month, day, hour, minute, second
    std::array<int32_t, 6> end{};
    bool enable = false;
    std::string number;               // the holiday number text the client gave it
    std::string name;                 // local 8-bit, as written
};

// One person's face as the controller keeps it: feature blocks and photos, as sent.
struct SimFace
{
    std::string name;
    std::vector<std::vector<char>> features;
    std::vector<std::vector<char>> photos;
};

// A centralised anti-passback rule as written: its reader groups (decimal texts), time-zone slot index
// (-1 all day), enable and name (local 8-bit).
struct SimCentralAntiPassBack
{
    std::vector<std::vector<std::string>> readerGroups;
    int32_t timeZoneIndex = -1;
    bool enable = false;
    std::string name;
};

// An interlock of a centralised controller as written: its door groups, time-zone slot index, enable, name.
struct SimAbLock
{
    std::vector<std::vector<int32_t>> doorGroups;
    int32_t timeZoneIndex = -1;
    bool enable = false;
    std::string name;
};

// A door's configuration record as the controller keeps it (the device-configuration module's door record):
// the fields the client reads and writes, and the record's other bytes as last written (empty until
// then: the controller's own pattern).
struct SimDoorConfig
{
    // What the controller's class lets the door have.
    bool supportsAlwaysOpen = true;
    bool supportsAlwaysClose = true;
    bool supportsHoliday = true;
    int32_t state = 0;              // 0 normal, 1 kept closed, 2 kept open
    int32_t openMethod = 0;
    int32_t alwaysOpenZone = 255;   // time-zone slot indexes, 255 none
    int32_t alwaysCloseZone = 255;
    int32_t holidayZone = 255;
    int32_t unlockHoldMs = 3000;
    int32_t closeTimeoutS = 30;
    bool breakInAlarm = false;
    bool timeOutAlarm = false;
    bool duressAlarm = false;
    std::vector<uint8_t> sections;  // 7 days x 4 open-method sections of 28 bytes, as written; empty none
    bool sensorEnabled = true;
    bool lockTongueEnabled = false;
    int32_t interlockIndex = -1;
    std::vector<uint8_t> otherBytes;
};

// A holiday or a time zone a gate-lane controller was sent directly (dates "yyyy-MM-dd hh:mm:ss").
struct SimAsgHoliday
{
    int32_t index = 0;
    std::string name;
    std::string start;
    std::string end;
};

struct SimAsgTimeZone
{
    int32_t id = 0;
    std::string name;
    int32_t holidayIndex = -1;
    std::vector<std::array<int32_t, 6>> sections;  // enabled sections: start h, m, s, end h, m, s
    std::vector<int32_t> doors;
};

// How the controller answers the device-configuration module's access-control requests.
enum class SimConfigAnswer {
    Answer,   // as asked
    Refuse,   // a non-zero result
    Silent,   // no answer at all
    SilentToDoorWrites, // door records are read as asked; a door record written is neither taken nor answered
};

// Faults a test gives a controller for the authority download.
struct SimAuthorityFaults
{
    SimConfigAnswer configAnswer = SimConfigAnswer::Answer;
    // How much longer than usual the controller takes over a door record read or written, before it keeps
    // a written one and answers: a slow link.
    int configAnswerDelayMs = 0;
    // The controller answers this many more authority calls, then stops answering (DeviceOffline);
    // -1 never.
    int offlineAfterCalls = -1;
    // The controller refuses a card whose number another record holds (by default the record written
    // takes that record's place).
    bool refuseHeldCardNumbers = false;
    // Card numbers whose next writes (insert or update) the controller refuses, with how many more.
    std::map<std::string, int> refusedCards;
    // Card numbers whose next removals the controller refuses, with how many more.
    std::map<std::string, int> refusedRemovals;
    // Person IDs whose next face adds or updates fail, each with the error of that attempt in order.
    std::map<std::string, std::vector<uint32_t>> faceErrors;
    // How the controller answers the access-control logic's rule writes (anti-passback switches, routes,
    // centralised rules, interlocks), once it has answered ruleWritesBeforeFault more of them as asked.
    SimConfigAnswer ruleAnswer = SimConfigAnswer::Answer;
    int ruleWritesBeforeFault = 0;
};

// What the controller keeps beyond cards and passwords.
struct SimAuthority
{
    // Given to the next card, password or holiday (TakeRecordNo); kNoRecordNoLeft once the last one is given.
    int64_t nextRecordNo = 1;
    std::vector<SimHoliday> holidays;
    std::map<std::string, SimFace> faces;                    // by person ID
    // Configuration texts as written, by name and channel ("AccessControl" per door, "OpenDoorGroup" per
    // door, "AccessTimeSchedule" per schedule index, "AccessControlGeneral" on -1).
    std::map<std::string, std::map<int, std::string>> configs;
    std::map<int, std::vector<char>> holidayGroups;          // by channel, the records as written
    std::map<int, std::vector<char>> specialDays;            // by channel, the records as written
    // Anti-passback and interlocks as the access-control logic writes them: the switch per door index, the
    // two reader sets per route index, centralised rules by rule index, interlocks by lock index.
    std::map<int, bool> ruleEnable;
    std::map<int, std::vector<std::vector<std::string>>> openDoorRoutes;
    std::map<uint32_t, SimCentralAntiPassBack> centralAntiPassBacks;
    std::map<int32_t, SimAbLock> abLocks;
    // The device-configuration module's records: door records by door index (a door not yet written
    // reports its class's defaults), and a gate-lane controller's holidays by slot and time zones by id.
    std::map<int, SimDoorConfig> doorConfigs;
    std::map<int32_t, SimAsgHoliday> asgHolidays;
    std::map<int32_t, SimAsgTimeZone> asgTimeZones;
    SimAuthorityFaults faults;
    uint32_t lastError = 0;                                  // of the last call refused
};

// Past the last record number: every positive 32-bit number has been given.
constexpr int64_t kNoRecordNoLeft = int64_t(INT32_MAX) + 1;

// The number for a new record of the controller, 0 when none is left. A number is given once in the
// controller's life, so a client that still holds a record by its number never reaches another record; a
// controller that has given them all refuses new records.
inline int TakeRecordNo(SimAuthority& authority)
{
    if (authority.nextRecordNo < 1 || authority.nextRecordNo > INT32_MAX)
        return 0;
    return int(authority.nextRecordNo++);
}

} // namespace Sim
