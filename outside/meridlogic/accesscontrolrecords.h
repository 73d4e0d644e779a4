#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "meridlogic/meridlogicevents.h"

// Records of logic module 6 (access control). Event records start with the common header of
// meridlogicevents.h; observers read them by offset, so the offsets below are fixed. Texts are 8-bit standard
// strings (32 bytes each in these layouts): UTF-8 unless a field says otherwise.
namespace MeridLogic {

// Kept state of a door (SetDoorAlwaysState).
enum DoorAlwaysState : int32_t {
    DoorAlwaysNormal = 0,
    DoorAlwaysOpen = 1,
    DoorAlwaysClosed = 2,
};

// State a controller reports for a door (event 1154).
enum DoorReportedState : int32_t {
    DoorStateClosed = 0,       // closed, no kept state
    DoorStateOpen = 1,         // open (also while kept always open)
    DoorStateAlwaysClosed = 2, // closed and kept closed
    DoorStateDisabled = 7,     // the controller does not use the door
};

// 1153 (answer to SetDoorAlwaysState) and 1154 (answer to GetDoorStatus by a controller that reports states).
// Result 0 success, 1 when the device is offline or has no such door.
struct DoorStateEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_channel = 0;    // 40: the door's channel number, from 0
    int32_t m_state = 0;      // 44: 1153 the kept state (DoorAlwaysState), 1154 DoorReportedState
};

// 1155: answer to GetDoorStatus by a controller that reports only whether its doors are open.
struct DoorOpenStatusEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_channel = 0;    // 40
    bool m_open = false;      // 44
};

// 1162 (answer to StartDrawCardInfo), 1163 (answer to StartRealTimeMonitor), 1160 (answer to
// StopRealTimeMonitor), 1164 to 1169 (the record drawing's starts and stops): the controller the request
// was about. Result 0 success, 1 offline or unknown.
struct AccessDeviceEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
};

// One card record a controller holds, as drawn from it (208016 bytes).
struct CardInfoRecord
{
    std::string strCardNo;          // 0
    std::string strUserID;          // 32: the person ID
    std::string strUserName;        // 64: local 8-bit code page
    std::string strPassword;        // 96: the card's password
    int32_t nCardType = 0;          // 128: 0 normal ... 5 intimidate, 255 mother, -1 unknown
    int32_t nFingerprintCount = 0;  // 132
    int32_t nFingerprintSize = 0;   // 136: bytes used in each slot (256, or 810 for the longer form)
    char fingerprints[3][1024] = {};  // 140
    char photo[204800] = {};        // 3212: JPEG
    int32_t nPhotoSize = 0;         // 208012: 0 no photo
};
static_assert(sizeof(CardInfoRecord) == 208016, "card record layout");
static_assert(offsetof(CardInfoRecord, nCardType) == 128, "card record layout");
static_assert(offsetof(CardInfoRecord, fingerprints) == 140, "card record layout");
static_assert(offsetof(CardInfoRecord, photo) == 3212, "card record layout");
static_assert(offsetof(CardInfoRecord, nPhotoSize) == 208012, "card record layout");

// 1170 (notification): a batch of the card records a drawing brings; an empty batch ends the drawing.
// m_records points at m_recordsData (the record is not copyable for that reason).
struct CardInfoBatchEvent : LogicEvent
{
    CardInfoBatchEvent() = default;
    CardInfoBatchEvent(const CardInfoBatchEvent&) = delete;
    CardInfoBatchEvent& operator=(const CardInfoBatchEvent&) = delete;

    int64_t m_deviceId = -1;                              // 32
    const std::vector<CardInfoRecord>* m_records = nullptr;  // 40
    std::vector<CardInfoRecord> m_recordsData;            // 48
};

// 1179: answer to SetSubControlName. Result 0 renamed, 1 offline, unknown controller or sub-controller.
struct SubControlNameEvent : LogicEvent
{
    int64_t m_deviceId = -1;     // 32
    int32_t m_subControlNo = 0;  // 40
    int32_t m_reserved = 0;      // 44
    std::string m_name;          // 48: local 8-bit code page
};

// 1157, 1159, 1182 and 1184: answers to SetRuleEnable, SetOpenDoorRoute, SetCentralAntiPassBack and SetAbLock,
// with the door, route, rule or lock index asked. Result 0 written, 1 offline or refused.
struct AccessRuleEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_index = 0;      // 40
    int32_t m_reserved = 0;   // 44
};

// One reader group of a centralised anti-passback rule: the number of its readers and the reader numbers
// as decimal texts.
struct AcsCentralReaderGroup_t
{
    int32_t nReaderCount = 0;
    std::vector<std::string> vecReaders;
};

// A centralised anti-passback rule (SetCentralAntiPassBack).
struct AcsCentralAntiPassBack_t
{
    uint32_t nRuleIndex = 0;
    std::vector<AcsCentralReaderGroup_t> vecReaderGroups;
    int32_t nTimeZoneIndex = -1;  // the controller's time-zone slot minus 1; -1 all day
    bool bEnable = false;
    std::string strName;          // local 8-bit code page
};

// One door group of an interlock: the number of its doors and the door numbers.
struct AbLockDoorGroup
{
    int32_t nDoorCount = 0;
    std::vector<int32_t> vecDoors;
};

// An interlock of a centralised controller (SetAbLock).
struct AbLockConfig
{
    int32_t nLockIndex = 0;
    std::vector<AbLockDoorGroup> vecDoorGroups;
    int32_t nTimeZoneIndex = -1;  // the controller's time-zone slot minus 1; -1 all day
    bool bEnable = false;
    std::string strName;          // local 8-bit code page
};

// A sub-controller of a controller (GetSubControls).
struct SubControlInfo
{
    int32_t nNumber = 0;            // from 1
    std::string strName;            // local 8-bit code page
    bool bOnline = true;
    bool bBidirectional = false;    // its doors have an entry and an exit reader
    std::vector<int32_t> doors;     // channel numbers of its doors on the controller
};

// What a controller can do beyond its doors (GetControllerAbility).
struct ControllerAbility_t
{
    bool bFaceData = false;         // it keeps face data of its persons, which the client can draw
    bool bBidirectional = false;    // its own doors have an entry and an exit reader
    bool bFacePhoto = false;        // it takes face photos of its persons with their cards
    bool bFirstChipBsc = false;     // a first-chip controller (door passwords keyed by card number)
    bool bAsg = false;              // a gate-lane controller
    bool bPek = false;              // a controller of the reduced door form (few open methods)
    bool bOldRuf = false;           // a controller of the older open-method list
};

// An access record of a listed console event (SaveAccessRecord).
struct AccessEventRecord_t
{
    int64_t nChannelID = 0;      // 0: the event's channel; the controller for a device event
    int64_t nDeviceID = 0;       // 8
    int32_t nDoorNo = 0;         // 16
    uint32_t nPersonID = 0;      // 20: 0 when no person
    std::string strCardNo;       // 24
    std::string strSourceID;     // 56
    bool bHasRecord = false;     // 88
    int32_t nEventType = 0;      // 92
    std::string strEventTime;    // 96: "yyyy-MM-dd hh:mm:ss"
    std::string strReceiveTime;  // 128
    std::string strPersonName;   // 160
    int32_t nOpenMethod = 0;     // 192
    int32_t nDirection = 0;      // 196
    int32_t nCardType = -1;      // 200
    std::string strPersonNumber; // the person's number, kept with the record as the name is
};
static_assert(offsetof(AccessEventRecord_t, strCardNo) == 24, "access record layout");
static_assert(offsetof(AccessEventRecord_t, bHasRecord) == 88, "access record layout");
static_assert(offsetof(AccessEventRecord_t, nEventType) == 92, "access record layout");
static_assert(offsetof(AccessEventRecord_t, strPersonName) == 160, "access record layout");
static_assert(offsetof(AccessEventRecord_t, nCardType) == 200, "access record layout");

// A person's (or a department's) link to an authority group, valid from strStart to strEnd
// ("yyyy-MM-dd hh:mm:ss").
struct PersonLink_t
{
    int64_t nPersonCode = 0;     // the person store's code; the department's for a department link
    int64_t nLinkID = 0;         // the authority group
    std::string strStart;
    std::string strEnd;
};

} // namespace MeridLogic
