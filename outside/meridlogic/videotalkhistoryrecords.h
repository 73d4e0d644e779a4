#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meridlogic/meridlogicevents.h"

// What the door stations recorded, as the intercom logic module (module 5) hands it out: calls, alarms and
// unlocks, by value in lists, in this field order. Texts are UTF-8 standard strings; times are milliseconds
// since 1970-01-01 UTC. A room is its number in decimal ("101"); empty for the station itself.
namespace MeridLogic {

// Alarm types of the records: a station's own (0 and 1) and its indoor monitors' (3 to 9); -1 a kind
// without a code here. A raised alarm (event 1054 of the alarm module) counts otherwise: 0 door, 1 taken
// off the wall, 2 infrared, 3 gas, 4 smoke, 5 emergency button, 6 steal, 7 perimeter; its record has 0 or
// 3 for the door (the station's or a room's), 1 for 1, and the code + 2 for 2 to 7.
enum VideoTalkAlarmType : int32_t {
    VideoTalkAlarmStationDoor = 0,     // the station's door magnetism
    VideoTalkAlarmPreventRemove = 1,   // the station was taken off the wall
    VideoTalkAlarmRoomDoor = 3,        // a room's door magnetism
    VideoTalkAlarmInfrared = 4,
    VideoTalkAlarmGas = 5,
    VideoTalkAlarmSmoking = 6,
    VideoTalkAlarmEmergency = 7,       // the emergency button
    VideoTalkAlarmSteal = 8,
    VideoTalkAlarmPerimeter = 9,
};

// One alarm: the room it came from (empty for the station's own), when and its type (VideoTalkAlarmType).
struct VideoTalkAlarmInfo_t
{
    std::string strRoom;
    int64_t i64AlarmTime = 0;
    int32_t iAlarmType = 0;
};

// One call between the station (or one of its rooms) and the client: in (the unit called) or out (the
// client called it), answered or missed; the length in seconds (0 for a missed call).
struct VideoTalkLogInfo_t
{
    std::string strRoom;
    int64_t i64StartTime = 0;
    int32_t iDuration = 0;
    bool bCallIn = false;
    bool bReceived = false;
};

// How a door was opened.
enum VideoTalkUnlockType : int32_t {
    VideoTalkUnlockRemote = 1,     // the client's Unlock
    VideoTalkUnlockPassword = 2,   // a room's password at the station's keypad
    VideoTalkUnlockCard = 3,       // a card at the station's reader
    VideoTalkUnlockButton = 4,     // the exit button inside
};

// One unlock: the card (empty unless a card was held), the room (a card's or a password's room; empty
// otherwise), when, how (VideoTalkUnlockType) and whether the door opened.
struct VideoTalkUnlockInfo_t
{
    std::string strCardNo;
    std::string strRoom;
    int64_t i64UnlockTime = 0;
    int32_t iUnlockType = 0;
    bool bSuccess = false;
};

// A room of a station as GetRoomInfo fills it: four 32-bit integers (the fourth the room number), then
// the room's intercom number and the resident's name the monitor was set up with.
struct VideoTalkRoomInfo_t
{
    int32_t m_userType = 3;   // VideoTalkUserRoom
    int32_t m_building = 0;
    int32_t m_unit = 0;
    int32_t m_room = 0;
    std::string m_number;     // "1#1#101"
    std::string m_name;
};

enum VideoTalkRecordEventId : int32_t {
    EventCallRecordsQueried = 1127,     // answer to StartQueryCallRecords (VideoTalkRecordsEvent, no list)
    EventAlarmRecordsQueried = 1129,    // answer to StartQueryAlarmRecords
    EventUnlockRecordsQueried = 1131,   // answer to StartQueryUnlockRecords
    EventCallRecordsNotified = 1146,    // notification: a batch of call records; an empty one ends the query
    EventAlarmRecordsNotified = 1147,   // the same for alarm records
    EventUnlockRecordsNotified = 1148,  // the same for unlock records
};

// The answer to a query start (the device it was started for; result 0 started, 1 refused) and each
// batch of it (the device and a pointer to the batch's list, valid during the call only).
template <typename Record>
struct VideoTalkRecordsEvent : LogicEvent
{
    int64_t m_deviceId = -1;                          // 32
    const std::vector<Record>* m_records = nullptr;   // 40: the batch; null in the answers
    std::vector<Record> m_batch;                      // what m_records points at
};

using VideoTalkCallRecordsEvent = VideoTalkRecordsEvent<VideoTalkLogInfo_t>;
using VideoTalkAlarmRecordsEvent = VideoTalkRecordsEvent<VideoTalkAlarmInfo_t>;
using VideoTalkUnlockRecordsEvent = VideoTalkRecordsEvent<VideoTalkUnlockInfo_t>;

} // namespace MeridLogic
