#pragma once

#include <cstdint>
#include <string>

// Event records of the client logic library. Every record starts with the common header (event id at byte
// 12, result at byte 20, payload from byte 32); the payload layouts below are fixed, observers may read
// them by offset. Texts are 8-bit standard strings in UTF-8. A record is valid during the observer call
// only: copy what is needed.
namespace MeridLogic {

class IDevice;

enum LogicEventId : int32_t {
    EventDevicesExported = 1003,  // answer to ExportDevices (m_requestId is the number it returned)
    EventGroupAdded = 1004,       // with EventGroupChanged (GroupRegionEvent)
    EventGroupDeleted = 1005,
    EventGroupModified = 1006,
    EventGroupMoved = 1007,
    EventRegionAdded = 1008,      // with EventRegionChanged (GroupRegionEvent)
    EventRegionDeleted = 1009,
    EventRegionModified = 1010,   // renamed, or a channel moved into it
    EventRegionMoved = 1011,
    EventDeviceSearchStarted = 1012,
    EventDeviceIPModified = 1015,
    EventDeviceAdded = 1016,
    EventDeviceDeleted = 1017,
    EventDeviceModified = 1018,
    EventNimboDevicesQueried = 1027,
    EventChannelModified = 1028,  // a channel was renamed (ChannelModifiedEvent)
    EventEmapAdded = 1031,
    EventEmapDeleted = 1032,
    EventEmapChanged = 1033,
    EventDeviceFound = 1035,
    EventDeviceOnlineStateChanged = 1036,
    EventDeviceInfoChanged = 1037,
    EventChannelStateChanged = 1038,  // the channels of a device went online or offline with it
    EventDeviceLimitExceeded = 1039,
    EventGroupChanged = 1050,     // a group was added, renamed, moved or deleted (GroupRegionEvent)
    EventRegionChanged = 1051,    // the same for a region, or a channel moved between regions
    EventAlarmInputAlarm = 1054,  // module 3: an alarm of an alarm host (AlarmInputAlarmEvent)
    EventDoorOpened = 1151,       // module 6: answer to OpenDoor (DoorCommandEvent)
    EventDoorClosed = 1152,       // module 6: answer to CloseDoor (DoorCommandEvent)
};

enum LogicEventKind : int32_t {
    LogicEventResponse = 1,  // the answer to a request (ResponseEvent)
    LogicEventNotify = 2,    // a notification (NotifyEvent)
};

// Error codes of the online-state event.
enum DeviceLoginError : int32_t {
    LoginErrorNone = 0,
    LoginErrorPassword = 1,
    LoginErrorUserNotExist = 2,
    LoginErrorTimeout = 3,
    LoginErrorRelogin = 4,
    LoginErrorLocked = 5,
    LoginErrorBlacklist = 6,
    LoginErrorBusy = 7,
    LoginErrorHostNotFound = 8,
    LoginErrorHostNotFound2 = 9,
    LoginErrorMaxConnections = 10,
    LoginErrorNotSupported = 11,
};

// Results of add, modify and delete answers: 0 success.
enum DeviceRequestResult : int32_t {
    RequestOk = 0,
    RequestFailed = 1,
    RequestAlreadyExists = 2,  // add: a device with this address and port (or serial number) is listed
};

struct LogicEvent
{
    int32_t m_recordSize = 0;   // 0: size of the whole record
    int32_t m_module = 0;       // 4: logic module number that sent it
    int32_t m_kind = 0;         // 8: LogicEventKind
    int32_t m_eventId = 0;      // 12
    int32_t m_requestId = 0;    // 16: 0, or the number the request returned
    int32_t m_result = 0;       // 20
    int64_t m_timeMs = 0;       // 24: when it was sent, milliseconds since the epoch
};

// Network settings of one device.
struct DeviceNetConfig
{
    int32_t m_kind = 0;
    std::string m_ip;
    std::string m_subnetMask;
    std::string m_gateway;
    std::string m_mac;
};

// 1012: a search runs.
struct DeviceSearchStartedEvent : LogicEvent
{
    int64_t m_searchHandle = -1;  // 32
};

// 1015: answer to ModifyDeviceIP; result 0 changed, else the login error code or 20 (address in use),
// 21 (invalid address).
struct DeviceIPModifiedEvent : LogicEvent
{
    DeviceIPModifiedEvent() = default;
    DeviceIPModifiedEvent(const DeviceIPModifiedEvent&) = delete;  // m_newConfig points into the record
    DeviceIPModifiedEvent& operator=(const DeviceIPModifiedEvent&) = delete;

    std::string m_requestIp;                  // 32: IP of the request
    std::string m_mac;                        // 64
    std::string m_userName;                   // 96
    uint32_t m_port = 0;                      // 128
    DeviceNetConfig* m_newConfig = nullptr;   // 136: the new settings (points at m_newConfigData)
    DeviceNetConfig m_newConfigData;          // 144
};

// 1016 (add answer) and 1018 (modify answer).
struct DeviceChangedEvent : LogicEvent
{
    int64_t m_deviceId = -1;       // 32
    std::string m_name;            // 40
    int64_t m_organizationId = 0;  // 72
    std::string m_address;         // 80
    int32_t m_port = 0;            // 112
    int32_t m_connectKind = 0;     // 116: 0 by address, 19 by cloud serial number, 51 by DDNS name
};
using DeviceAddedEvent = DeviceChangedEvent;
using DeviceModifiedEvent = DeviceChangedEvent;

// 1017: answer to DeleteDevice; result 1 when it failed.
struct DeviceDeletedEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
};

// 1031 (answer to AddEmapItem: m_requestId is the number the call returned, the map id the new map's),
// 1032 (a map was removed) and 1033 (a map was changed).
struct EmapEvent : LogicEvent
{
    int64_t m_mapId = -1;  // 32
};

// 1004-1011, 1050, 1051: the group or region that changed; the node is gone when GetGroupInfo/GetRegionInfo no
// longer finds it.
struct GroupRegionEvent : LogicEvent
{
    int64_t m_nodeId = -1;  // 32
};

// 1028: a channel record changed.
struct ChannelModifiedEvent : LogicEvent
{
    int64_t m_deviceId = -1;   // 32
    int64_t m_channelId = -1;  // 40
};

// 1038: the state of a device's channels changed (GetChannelState tells each one's).
struct ChannelStateChangedEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
};

// 1027: answer to QueryNimboDevices; result 0 success (GetNimboDevices then lists them).
struct NimboDevicesQueriedEvent : LogicEvent
{
    int32_t m_deviceCount = 0;  // 32
};

// 1035: one device answered a search.
struct DeviceFoundEvent : LogicEvent
{
    std::string m_serialNumber;  // 32
    std::string m_deviceType;    // 64: device type text
    std::string m_name;          // 96
    int32_t m_typeCode = 0;      // 128
    int32_t m_reserved = 0;      // 132
    std::string m_ip;            // 136
    int32_t m_port = 0;          // 168: 0 stands for 37777
    int32_t m_reserved2 = 0;     // 172
    std::string m_subnetMask;    // 176
    std::string m_gateway;       // 208
    std::string m_mac;           // 240
};

// 1036: a device went online or offline.
struct DeviceOnlineStateChangedEvent : LogicEvent
{
    int64_t m_deviceId = -1;            // 32
    bool m_online = false;              // 40
    int32_t m_errorCode = 0;            // 44: DeviceLoginError, 0 for a logout or success
    int32_t m_loginAttemptsLeft = 0;    // 48: wrong passwords the device still accepts
};

// 1037: what the library knows about a device changed (after a login); the device object is valid during
// the call and belongs to the event (do not release it).
struct DeviceInfoChangedEvent : LogicEvent
{
    int64_t m_deviceId = -1;     // 32
    IDevice* m_device = nullptr; // 40
};

// 1039: a device could not stay logged in because the library's device or channel limit was reached.
struct DeviceLimitExceededEvent : LogicEvent
{
    int64_t m_deviceId = -1;      // 32
    bool m_deviceLimit = false;   // 40: true device count, false channel count
    std::string m_deviceName;     // 48
    int32_t m_limit = 0;          // 80
};

// Kind of an AlarmInputAlarmEvent payload that carries an alarm.
constexpr int32_t kAlarmPayloadAlarm = 2;

// 1054 (module 3): an alarm of an alarm host: one of its alarm inputs, or a change of its arming.
struct AlarmInputAlarmEvent : LogicEvent
{
    int64_t m_deviceId = -1;     // 32
    int32_t m_payloadKind = kAlarmPayloadAlarm;  // 40
    int32_t m_alarmType = 0;     // 44
    int64_t m_alarmTimeMs = 0;   // 48: milliseconds since the epoch, 0 unknown
    int32_t m_inputNumber = 0;   // 56: the number the device uses for the input
    int32_t m_status = 1;        // 60: 1 occurred, 2 disappeared
    char m_extraText[256] = {};  // 64
};

// 1151 and 1152 (module 6): answer to a door command; result 0 when the door is in the asked state, 1 when the
// device is offline or has no such door.
struct DoorCommandEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_channel = 0;    // 40: the door's channel number, from 0
};

} // namespace MeridLogic

// --- Device and channel news for the favourites (begin) ---------------------------------------------------
namespace MeridLogic {

// 1020: answer to UpdateDeviceChannels once the device's channels were read again (result 0).
constexpr int32_t EventDeviceChannelsUpdated = 1020;

struct DeviceChannelsUpdatedEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
};

// Channel statuses that 1038 carries for one channel of the device.
enum ChannelStatusValue : int32_t {
    ChannelStatusOffline = 0,
    ChannelStatusOnline = 1,
    ChannelStatusWatched = 2,  // online, and a stream of it is being pulled
};

// 1038 is sent once per video channel of the device, each record naming the channel it concerns.
struct ChannelStatusEvent : ChannelStateChangedEvent
{
    int32_t m_no = 0;         // 40: channel number, from 0
    int32_t m_type = 0;       // 44: ChannelKind
    int32_t m_oldStatus = 0;  // 48: ChannelStatusValue
    int32_t m_newStatus = 0;  // 52: ChannelStatusValue
};

} // namespace MeridLogic
// --- Device and channel news for the favourites (end) -----------------------------------------------------
