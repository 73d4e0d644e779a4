#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "meridlogic/fishlinkcfg.h"
#include "meridlogic/masterslaveinfo.h"
#include "meridlogic/videowallrecords.h"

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
    EventLocationReported = 1045,     // module 2: answer to GetLocation (LocationEvent)
    EventFishLinkConfigLoaded = 1047, // module 2: answer to LoadFisheyeLinkConfig (FishLinkConfigEvent)
    EventFishLinkConfigSaved = 1048,  // module 2: answer to SaveFisheyeLinkConfig (FishLinkConfigEvent, no record)
    EventMasterSlaveConfig = 1049,    // module 2: answer to a master-slave request (MasterSlaveConfigEvent)
    EventGroupChanged = 1050,     // a group was added, renamed, moved or deleted (GroupRegionEvent)
    EventRegionChanged = 1051,    // the same for a region, or a channel moved between regions
    EventSnapshotTaken = 1051,    // module 2: the picture of a snapshot request (SnapshotEvent)
    EventAlarmInputAlarm = 1054,  // module 3: alarms of hosts and door stations, centres' idle (AlarmInputAlarmEvent)

    // Module 4, video walls. Answers unless marked as notifications.
    EventVideoWallsLoaded = 1057,             // VideoWallEvent (no payload)
    EventVideoWallReloaded = 1059,            // VideoWallEvent
    EventVideoWallStatusReported = 1060,      // VideoWallStatusEvent
    EventVideoWallAdded = 1061,               // VideoWallAddedEvent
    EventVideoWallDeleted = 1062,             // VideoWallLayoutEvent
    EventVideoWallModified = 1063,            // VideoWallModifiedEvent
    EventVideoWallEnabled = 1064,             // VideoWallLayoutEvent with m_enable
    EventVideoWallWindowsCleared = 1069,      // VideoWallLayoutEvent
    EventVideoWallScenesReported = 1070,      // VideoWallScenesEvent
    EventVideoWallSplitCapsReported = 1071,   // VideoWallSplitCapsEvent
    EventVideoWallSplitModeSet = 1072,        // VideoWallSplitModeEvent
    EventVideoWallWindowsOpened = 1073,       // VideoWallWindowsOpenedEvent
    EventVideoWallWindowClosed = 1074,        // VideoWallWindowEvent
    EventVideoWallWindowMoved = 1075,         // VideoWallWindowMovedEvent
    EventVideoWallWindowRaised = 1076,        // VideoWallZOrderEvent
    EventVideoWallWindowLowered = 1077,       // VideoWallZOrderEvent
    EventVideoWallWindowSourceBound = 1078,   // VideoWallSourceEvent
    EventVideoWallWindowSourcesCleared = 1079,  // VideoWallWindowEvent
    EventVideoWallWindowSourcesReported = 1080, // VideoWallSourceListEvent
    EventVideoWallWindowTourListSet = 1081,   // VideoWallSourceListEvent
    EventVideoWallWindowTourEnabled = 1082,   // VideoWallWindowFlagEvent
    EventVideoWallWindowCycleChanged = 1083,  // VideoWallWindowFlagEvent (the tour runs)
    EventVideoWallPlanNamesLoaded = 1086,     // VideoWallPlanListEvent
    EventVideoWallPlanCycleChanged = 1087,    // VideoWallPlanCycleEvent
    EventVideoWallPlanLoaded = 1088,          // VideoWallLayoutEvent
    EventVideoWallPlanSaved = 1089,           // VideoWallPlanNameEvent
    EventVideoWallPlanRenamed = 1090,         // VideoWallPlanNameEvent with m_newName
    EventVideoWallPlanDeleted = 1091,         // VideoWallPlanNameEvent
    EventVideoWallPlanTourReported = 1092,    // VideoWallPlanListEvent with m_interval
    EventVideoWallPlanTourSet = 1093,         // VideoWallPlanListEvent with m_interval
    EventVideoWallPlanTourEnabled = 1094,     // VideoWallLayoutEvent with m_enable
    EventVideoWallWindowModeReported = 1095,  // VideoWallWindowModeEvent
    EventVideoWallWindowModeSet = 1096,       // VideoWallWindowModeEvent
    EventVideoWallReplayInstance = 1097,      // VideoWallReplayInstanceEvent
    EventVideoWallReplayOpened = 1098,        // VideoWallReplayEvent, and 1101 to 1112 below
    EventVideoWallReplayListReported = 1100,  // VideoWallReplayListEvent
    EventVideoWallReplayStarted = 1101,
    EventVideoWallReplayStopped = 1102,
    EventVideoWallReplaySuspended = 1103,
    EventVideoWallReplayResumed = 1104,
    EventVideoWallReplaySeeked = 1105,
    EventVideoWallReplayStepped = 1106,
    EventVideoWallReplayTimeReported = 1107,  // m_time
    EventVideoWallReplayStatusReported = 1108, // m_value
    EventVideoWallReplaySpeedReported = 1109, // m_speed
    EventVideoWallReplaySpeedSet = 1110,
    EventVideoWallReplayVolumeReported = 1111, // m_value
    EventVideoWallReplayVolumeSet = 1112,
    EventVideoWallWindowAudioReported = 1115, // VideoWallAudioListEvent
    EventVideoWallWindowAudioSet = 1116,      // VideoWallWindowFlagEvent (audio on)
    EventVideoWallWindowTourSourceChanged = 1117,  // notification, VideoWallSourceEvent
    EventVideoWallPlanChanged = 1118,         // notification, VideoWallPlanNameEvent (the plan a tour shows)
    EventDoorOpened = 1151,       // module 6: answer to OpenDoor (DoorCommandEvent)
    EventDoorClosed = 1152,       // module 6: answer to CloseDoor (DoorCommandEvent)
    EventDoorAlwaysStateSet = 1153,  // module 6: answer to SetDoorAlwaysState (DoorStateEvent)
    EventDoorStateReported = 1154,   // module 6: answer to GetDoorStatus (DoorStateEvent)
    EventDoorOpenStatusReported = 1155,  // module 6: answer to GetDoorStatus (DoorOpenStatusEvent)
    EventRuleEnableSet = 1157,       // module 6: answer to SetRuleEnable (AccessRuleEvent: the door index)
    EventOpenDoorRouteSet = 1159,    // module 6: answer to SetOpenDoorRoute (AccessRuleEvent: the route index)
    EventFingerprintCaptureStarted = 1161,  // module 6: answer to CaptureFingerprint (AccessDeviceEvent; m_result 0 started)
    EventCardDrawStarted = 1162,     // module 6: answer to StartDrawCardInfo (AccessDeviceEvent)
    EventMonitorStarted = 1163,      // module 6: answer to StartRealTimeMonitor (AccessDeviceEvent)
    EventMonitorStopped = 1160,      // module 6: answer to StopRealTimeMonitor (AccessDeviceEvent)
    // module 6: answers to the record drawing's starts and stops (AccessDeviceEvent, accessdrawrecords.h)
    EventCardRecordDrawStarted = 1164,
    EventCardRecordDrawStopped = 1165,
    EventDeviceLogDrawStarted = 1166,
    EventDeviceLogDrawStopped = 1167,
    EventAlarmRecordDrawStarted = 1168,
    EventAlarmRecordDrawStopped = 1169,
    EventCardInfoDrawn = 1170,       // module 6: notification, a batch of card records (CardInfoBatchEvent)
    EventCardRecordsDrawn = 1171,    // module 6: notification, a batch of card records (AccessCardRecBatchEvent)
    EventDeviceLogDrawn = 1172,      // module 6: notification, a batch of log lines (AccessLogBatchEvent)
    EventAlarmRecordsDrawn = 1174,   // module 6: notification, a batch of alarm records (AccessAlarmRecBatchEvent)
    EventSubControlRenamed = 1179,   // module 6: answer to SetSubControlName (SubControlNameEvent)
    EventCentralAntiPassBackSet = 1182,  // module 6: answer to SetCentralAntiPassBack (AccessRuleEvent: the rule index)
    EventAbLockSet = 1184,           // module 6: answer to SetAbLock (AccessRuleEvent: the lock index)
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

// 1051 from module 2: the answer to RequestSnapshot, result 0 with the picture file, 1 without one.
struct SnapshotEvent : LogicEvent
{
    int64_t m_deviceId = -1;    // 32
    int32_t m_channel = 0;      // 40: channel number on the device
    std::string m_picturePath;  // 48: UTF-8; empty when no picture was taken
};

// 1045 from module 2: where a speed dome looks, in answer to the request numbered m_requestId; result 1 (and
// no position) for an unknown or offline device or a channel without a PTZ head.
struct LocationEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_channel = 0;    // 40: as asked (-1 a camera addressed as a whole)
    int32_t m_x = 0;          // 44: pan, tenths of a degree, 0 to 3599
    int32_t m_y = 0;          // 48: tilt, tenths of a degree, 0 (level) to 900 (straight down)
    int32_t m_z = 0;          // 52: zoom, whole times, from 1
};

// 1047 and 1048 from module 2: a fisheye's own linkage configuration was read (the record, result 0 only)
// or written (result 0) for the request numbered m_requestId; result 1 when the device is unknown, offline,
// keeps no such configuration or refused it.
struct FishLinkConfigEvent : LogicEvent
{
    FishLinkConfigEvent() = default;
    FishLinkConfigEvent(const FishLinkConfigEvent&) = delete;   // m_config points into the record
    FishLinkConfigEvent& operator=(const FishLinkConfigEvent&) = delete;

    int64_t m_deviceId = -1;                       // 32
    int32_t m_channel = 0;                         // 40
    FishLinkCFG_t* m_config = &m_configData;       // 48
    FishLinkCFG_t m_configData;
};

// 1049 from module 2: the master's answer to a master-slave request of the kind m_kind (0, 1 and 13 are
// answered), for the device and the channel of the record's master channel id; result 1 when the device is
// unknown, offline or refused. The record is the master's: for kind 13 its scene count (scenenum, byte 104
// of the event, with wideView 1 from two scenes on) and its scene table (buffer, byte 120: 16 rectangles of
// four int32, left, top, right, bottom in the 8192 space, unused ones zero); always its tracking state
// (autoTrack, byte 100); for kind 0 the calibration it keeps. Its id is the master channel id asked for.
struct MasterSlaveConfigEvent : LogicEvent
{
    static constexpr int kMaxScenes = 16;

    int64_t m_deviceId = -1;      // 32
    int32_t m_channel = 0;        // 40
    int32_t m_kind = 0;           // 44
    MasterSlaveInfo_t m_info;     // 48
};

// 1028: a channel was renamed (a video channel's name given by the operator, or a door's name written to
// its controller); delivered as an answer, with the new name.
struct ChannelModifiedEvent : LogicEvent
{
    int64_t m_deviceId = -1;   // 32
    int64_t m_channelId = -1;  // 40
    std::string m_name;        // 48: UTF-8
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

// Kinds of an AlarmInputAlarmEvent payload (m_payloadKind). Observers pick theirs and leave the others:
// the alarm centre takes kAlarmPayloadAlarm only, the intercom pages kAlarmPayloadIntercom and
// kAlarmPayloadCentreIdle.
constexpr int32_t kAlarmPayloadIntercom = 0;    // an alarm of a door station or of one of its indoor monitors
constexpr int32_t kAlarmPayloadCentreIdle = 1;  // a management centre went into a call or came out of one
constexpr int32_t kAlarmPayloadAlarm = 2;       // an alarm of an alarm host

// 1054 (module 3). One layout for every kind; what each kind fills:
// - kAlarmPayloadAlarm: an alarm of an alarm host: one of its alarm inputs, or a change of its arming
//   (m_deviceId, m_alarmType, m_alarmTimeMs, m_inputNumber, m_status, m_extraText).
// - kAlarmPayloadIntercom: an alarm a door station raised (a door station of type 10 in the device
//   manager): m_deviceId the station, m_alarmTimeMs, m_alarmType the intercom alarm type (0 door contact,
//   1 tamper, 2 infrared, 3 gas, 4 smoke, 5 emergency button, 6 theft, 7 perimeter; devices may send
//   others), m_room 0 for the station's own alarm, else the room whose indoor monitor raised it;
//   m_status 1. Only alarms being raised are reported, not their end.
// - kAlarmPayloadCentreIdle: m_extraText the number of a management centre (UTF-8) whose idle state
//   (IVideoTalkManager::IsUserIdle) may have changed: a call with it began or ended. m_deviceId is the
//   centre's device (-1 when not listed); the other fields keep their defaults.
struct AlarmInputAlarmEvent : LogicEvent
{
    int64_t m_deviceId = -1;     // 32
    int32_t m_payloadKind = kAlarmPayloadAlarm;  // 40
    int32_t m_alarmType = 0;     // 44
    int64_t m_alarmTimeMs = 0;   // 48: milliseconds since the epoch, 0 unknown
    int32_t m_inputNumber = 0;   // 56: the number the device uses for the input
    int32_t m_status = 1;        // 60: 1 occurred, 2 disappeared
    char m_extraText[256] = {};  // 64
    int32_t m_room = 0;          // 320: kAlarmPayloadIntercom only
};

// 1151 and 1152 (module 6): answer to a door command; result 0 when the door is in the asked state, 1 when the
// device is offline or has no such door.
struct DoorCommandEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_channel = 0;    // 40: the door's channel number, from 0
};

// ---- Module 4, video walls. Records that carry a list or a record hold it themselves; the pointer field
// points at that member (not copyable for that reason). Lists are read only when the result is 0.

// 1057, 1059.
struct VideoWallEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
};

// 1060.
struct VideoWallStatusEvent : LogicEvent
{
    VideoWallStatusEvent() = default;
    VideoWallStatusEvent(const VideoWallStatusEvent&) = delete;
    VideoWallStatusEvent& operator=(const VideoWallStatusEvent&) = delete;

    int64_t m_deviceId = -1;                             // 32
    std::vector<VideoWallLayoutStatus_t>* m_status = &m_statusData;  // 40
    std::vector<VideoWallLayoutStatus_t> m_statusData;
};

// 1062, 1064, 1069, 1088, 1094: one wall (layout) of a device.
struct VideoWallLayoutEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_layoutId = 0;   // 40
    bool m_enable = false;    // 44: 1064 the wall, 1094 the plan tour is enabled
};

// 1061: a new wall; the record is the stored one (result 0 only).
struct VideoWallAddedEvent : LogicEvent
{
    VideoWallAddedEvent() = default;
    VideoWallAddedEvent(const VideoWallAddedEvent&) = delete;
    VideoWallAddedEvent& operator=(const VideoWallAddedEvent&) = delete;

    int64_t m_deviceId = -1;                        // 32
    int32_t m_layoutId = -1;                        // 40
    VideoWallSingleWall_t* m_wall = &m_wallData;    // 48
    VideoWallSingleWall_t m_wallData;
};

// 1063: a changed wall, with whether its plans were to be deleted and were.
struct VideoWallModifiedEvent : LogicEvent
{
    VideoWallModifiedEvent() = default;
    VideoWallModifiedEvent(const VideoWallModifiedEvent&) = delete;
    VideoWallModifiedEvent& operator=(const VideoWallModifiedEvent&) = delete;

    int64_t m_deviceId = -1;                        // 32
    VideoWallSingleWall_t* m_wall = &m_wallData;    // 40
    bool m_deleteSchemes = false;                   // 48
    bool m_deleteSuccess = false;                   // 49
    VideoWallSingleWall_t m_wallData;
};

// 1070.
struct VideoWallScenesEvent : LogicEvent
{
    VideoWallScenesEvent() = default;
    VideoWallScenesEvent(const VideoWallScenesEvent&) = delete;
    VideoWallScenesEvent& operator=(const VideoWallScenesEvent&) = delete;

    int64_t m_deviceId = -1;                             // 32
    int32_t m_layoutId = 0;                              // 40
    int32_t m_reserved = 0;                              // 44
    std::vector<VideoWallScene_t>* m_scenes = &m_scenesData;  // 48
    std::vector<VideoWallScene_t> m_scenesData;
};

// Events on one screen (composite screen) of a wall device.
struct VideoWallScreenEvent : LogicEvent
{
    int64_t m_deviceId = -1;      // 32
    std::string m_compositeId;    // 40
};

// 1071: the window counts the screen takes.
struct VideoWallSplitCapsEvent : VideoWallScreenEvent
{
    VideoWallSplitCapsEvent() = default;
    VideoWallSplitCapsEvent(const VideoWallSplitCapsEvent&) = delete;
    VideoWallSplitCapsEvent& operator=(const VideoWallSplitCapsEvent&) = delete;

    std::vector<int>* m_caps = &m_capsData;  // 72
    std::vector<int> m_capsData;
};

// 1072.
struct VideoWallSplitModeEvent : VideoWallScreenEvent
{
    int32_t m_splitMode = 0;  // 72: kVideoWallFreeSplitMode or a window count
};

// 1073: the windows opened, and the ids of the windows they replaced.
struct VideoWallWindowsOpenedEvent : VideoWallScreenEvent
{
    VideoWallWindowsOpenedEvent() = default;
    VideoWallWindowsOpenedEvent(const VideoWallWindowsOpenedEvent&) = delete;
    VideoWallWindowsOpenedEvent& operator=(const VideoWallWindowsOpenedEvent&) = delete;

    std::vector<int>* m_replaced = &m_replacedData;                 // 72
    void* m_reserved = nullptr;                                     // 80
    std::vector<VideoWallWindow_t>* m_windows = &m_windowsData;     // 88
    std::vector<int> m_replacedData;
    std::vector<VideoWallWindow_t> m_windowsData;
};

// 1074, 1079: one window.
struct VideoWallWindowEvent : VideoWallScreenEvent
{
    int32_t m_windowId = 0;   // 72
};

// 1082 (tour enabled), 1083 (tour runs), 1116 (audio on).
struct VideoWallWindowFlagEvent : VideoWallWindowEvent
{
    bool m_flag = false;      // 76
};

// 1095, 1096.
struct VideoWallWindowModeEvent : VideoWallWindowEvent
{
    int32_t m_workMode = 1;   // 76: 1 live, 2 playback
};

// 1075: the window's rectangle now (also on failure).
struct VideoWallWindowMovedEvent : VideoWallWindowEvent
{
    VideoWallWindowMovedEvent() = default;
    VideoWallWindowMovedEvent(const VideoWallWindowMovedEvent&) = delete;
    VideoWallWindowMovedEvent& operator=(const VideoWallWindowMovedEvent&) = delete;

    int32_t m_reserved = 0;                     // 76
    void* m_reserved2 = nullptr;                // 80
    VideoWallRect_t* m_rect = &m_rectData;      // 88
    VideoWallRect_t m_rectData;
};

// 1076, 1077: the stacking of the screen's windows after the change.
struct VideoWallZOrderEvent : VideoWallWindowEvent
{
    VideoWallZOrderEvent() = default;
    VideoWallZOrderEvent(const VideoWallZOrderEvent&) = delete;
    VideoWallZOrderEvent& operator=(const VideoWallZOrderEvent&) = delete;

    int32_t m_reserved = 0;                                      // 76
    std::vector<VideoWallZOrder_t>* m_order = &m_orderData;      // 80
    std::vector<VideoWallZOrder_t> m_orderData;
};

// 1078 (the source bound), 1117 (the source a tour moved on to).
struct VideoWallSourceEvent : VideoWallWindowEvent
{
    VideoWallSourceEvent() = default;
    VideoWallSourceEvent(const VideoWallSourceEvent&) = delete;
    VideoWallSourceEvent& operator=(const VideoWallSourceEvent&) = delete;

    int32_t m_reserved = 0;                            // 76
    VideoWallSource_t* m_source = &m_sourceData;       // 80
    VideoWallSource_t m_sourceData;
};

// 1080, 1081: the window's sources in tour order.
struct VideoWallSourceListEvent : VideoWallWindowEvent
{
    VideoWallSourceListEvent() = default;
    VideoWallSourceListEvent(const VideoWallSourceListEvent&) = delete;
    VideoWallSourceListEvent& operator=(const VideoWallSourceListEvent&) = delete;

    int32_t m_reserved = 0;                                      // 76
    std::vector<VideoWallSource_t>* m_sources = &m_sourcesData;  // 80
    std::vector<VideoWallSource_t> m_sourcesData;
};

// 1115: the audio state of every window of the screen.
struct VideoWallAudioListEvent : VideoWallScreenEvent
{
    VideoWallAudioListEvent() = default;
    VideoWallAudioListEvent(const VideoWallAudioListEvent&) = delete;
    VideoWallAudioListEvent& operator=(const VideoWallAudioListEvent&) = delete;

    std::vector<VideoWallWindowAudio_t>* m_audio = &m_audioData;  // 72
    std::vector<VideoWallWindowAudio_t> m_audioData;
};

// 1086 (the plan names of a wall), 1092 and 1093 (its plan tour).
struct VideoWallPlanListEvent : LogicEvent
{
    VideoWallPlanListEvent() = default;
    VideoWallPlanListEvent(const VideoWallPlanListEvent&) = delete;
    VideoWallPlanListEvent& operator=(const VideoWallPlanListEvent&) = delete;

    int64_t m_deviceId = -1;                          // 32
    int32_t m_layoutId = 0;                           // 40
    int32_t m_interval = 0;                           // 44: seconds each plan of the tour stays
    std::vector<std::string>* m_names = &m_namesData; // 48
    std::vector<std::string> m_namesData;
};

// 1089, 1091, 1118, and 1090 with the new name.
struct VideoWallPlanNameEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_layoutId = 0;   // 40
    int32_t m_reserved = 0;   // 44
    std::string m_planName;   // 48
    std::string m_newName;    // 80
};

// 1087: whether the wall's plan tour runs and the plan it shows.
struct VideoWallPlanCycleEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int32_t m_layoutId = 0;   // 40
    int32_t m_reserved = 0;   // 44
    std::string m_planName;   // 48
    bool m_enable = false;    // 80
};

// 1097: the playback a wall window opened.
struct VideoWallReplayInstanceEvent : VideoWallWindowEvent
{
    int32_t m_reserved = 0;   // 76
    int64_t m_handle = 0;     // 80
};

// 1098, 1101 to 1112: one wall playback.
struct VideoWallReplayEvent : LogicEvent
{
    int64_t m_deviceId = -1;  // 32
    int64_t m_replayId = 0;   // 40
    union {                   // 48
        int64_t m_time;       // 1107: milliseconds since the epoch
        int32_t m_value;      // 1108 status, 1111 volume
        float m_speed;        // 1109
    };
    VideoWallReplayEvent() : m_time(0) {}
};

// 1100.
struct VideoWallReplayListEvent : LogicEvent
{
    VideoWallReplayListEvent() = default;
    VideoWallReplayListEvent(const VideoWallReplayListEvent&) = delete;
    VideoWallReplayListEvent& operator=(const VideoWallReplayListEvent&) = delete;

    int64_t m_deviceId = -1;                                   // 32
    int64_t m_replayId = 0;                                    // 40
    std::vector<VideoWallReplayList_t>* m_list = &m_listData;  // 48
    std::vector<VideoWallReplayList_t> m_listData;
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
