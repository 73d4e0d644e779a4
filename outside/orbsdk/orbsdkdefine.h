#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "wkl/dstr.h"

// Types of the platform SDK shared by its modules and their callers.
namespace OrbSdk {

// Module types of IORBSDKEntity::GetModule.
enum OrbSdkModuleType : int {
    ORBSDK_MODULE_GENERAL = 1,
    ORBSDK_MODULE_PTZ = 3,
    ORBSDK_MODULE_INTELLIGENT = 6,
    ORBSDK_MODULE_ALARM = 7,
    ORBSDK_MODULE_RECORD = 8,
    ORBSDK_MODULE_USERMANAGER = 30,
    ORBSDK_MODULE_NVRSERVICE = 32,
    ORBSDK_MODULE_DEVCONFIG = 33,
    ORBSDK_MODULE_DEVMANAGER = 100,
    ORBSDK_MODULE_DATAQUERY = 101,
    ORBSDK_MODULE_THERMAL = ORBSDK_MODULE_DATAQUERY,
};

// Message kinds handed to registered callbacks.
enum OrbSdkMessageType : int {
    ORBSDK_MSG_ALARM = 452,
    ORBSDK_MSG_ALARM_QUERY = 461,
    ORBSDK_MSG_INTELLIGENT_DATA = 502,
    ORBSDK_MSG_DEVCONFIG = 763,
    // Answers of the device-configuration module's access-control requests (ORBSDKDevConfigMsg).
    ORBSDK_MSG_DEVCONFIG_GET = 768,          // QueryConfig: the record read
    ORBSDK_MSG_DEVCONFIG_SET = 769,          // SetConfig: the record written
    ORBSDK_MSG_DEVCONFIG_ACS_TIMEZONE = 770, // DownloadTimeZone: the object sent
    ORBSDK_MSG_DEVCONFIG_ACS_HOLIDAY = 771,  // DownloadHoliday: the object sent
    ORBSDK_MSG_DEVMANAGER_NOTIFY = 10009,
    ORBSDK_MSG_POINT_TEMPERATURE = 11062,
    ORBSDK_MSG_LASER_DISTANCE = 11066,
};

// Temperature units of ORBSDK_MSG_POINT_TEMPERATURE.
enum OrbSdkTemperatureUnit : int {
    ORBSDK_TEMPERATURE_CELSIUS = 1,
    ORBSDK_TEMPERATURE_FAHRENHEIT = 2,
};

// Sub kinds of ORBSDK_MSG_DEVMANAGER_NOTIFY.
enum OrbSdkDevManagerNotify : int {
    ORBSDK_NOTIFY_CONNECT_STATUS = 2,
};

// Base of every callback message. Receivers tell the kinds apart by nMsgType and reach the derived
// record with dynamic_cast.
class ORBSDKCBMessage
{
public:
    virtual ~ORBSDKCBMessage() = default;

    int32_t nMsgType = 0;
    int32_t nSubType = 0;
    int32_t nSequence = 0;
    int32_t nResult = 0;        // 0 success
    // 24: a record that comes with the message; the face-data answer carries its device identifier there.
    union {
        void* pData = nullptr;
        int64_t nOwnerDeviceID;
    };
};

// One alarm of a device (ORBSDK_MSG_ALARM). The channel text is "<device id>$<kind>$0$<number>" with the
// device identifier the device manager module knows the device by and the number the device itself uses
// (the alarm input number for external alarms, the video channel for video alarms).
class ORBSDKAlarmMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    char szChannel[64] = {};
    int64_t nEventCode = 0;
    int32_t nAlarmType = 0;     // 2 external alarm (alarm input), ...
    int32_t nStatus = 0;        // 1 occurred, 2 disappeared
    int64_t nAlarmTime = 0;     // seconds since 1970
    char szTag[64] = {};
    const void* pExtra = nullptr;  // extra record (IVS rule, access-control event), owned by the SDK
    uint32_t nExtraLen = 0;
    const void* pPicData = nullptr;
    uint32_t nPicLen = 0;
    int32_t nPicMarker = 0;
    int32_t nRuleChannel = 0;
    char szExtraText[256] = {};
};

// Analysis data of a subscribed stream session (ORBSDK_MSG_INTELLIGENT_DATA): pData points to nDataLen bytes
// of a Sim::EncodeScene record, valid during the callback.
class ORBSDKIntelligentMsg : public ORBSDKCBMessage
{
public:
    int32_t nSessionId = 0;
    int32_t nDataLen = 0;
    std::vector<char> data;   // what pData points to
};

// Answer of the thermal module (ORBSDK_MSG_POINT_TEMPERATURE): the temperature at a point of a channel's
// picture, the point on the 0..8192 scale it was asked for. nResult 0 success; otherwise (device offline,
// not a thermal camera) fTemperature is -273.
class ORBSDKTemperatureMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    int32_t nChannel = 0;
    int32_t nX = 0;
    int32_t nY = 0;
    float fTemperature = -273.0f;
    int32_t nUnit = 0;
};

// Answer of the thermal module (ORBSDK_MSG_LASER_DISTANCE): what the laser range finder of the channel
// measures. nResult 0 success; otherwise (device offline, no laser, the measurement failed) fDistance is 0.
class ORBSDKLaserDistanceMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    int32_t nChannel = 0;
    float fDistance = 0.0f;   // metres
};

// Connection notice of the device manager module (ORBSDK_MSG_DEVMANAGER_NOTIFY, sub kind 2).
class DevManagerNotifyConnectStatusMsg : public ORBSDKCBMessage
{
public:
    std::string strAddress;
    int32_t nConnectKind = 0;
    int32_t nPort = 0;
    uint8_t bConnected = 0;
};

// Message callback of a module: (reserved, message, user pointer) -> 0 handled, -1 refused. Runs on the
// module's callback thread.
typedef int (*ORBSDKCallback)(int reserved, ORBSDKCBMessage* message, void* user);
// Filter through which the alarm module asks whether to go on with an alarm.
typedef bool (*ORBSDKAlarmFilter)(ORBSDKCBMessage* message, bool flag);

// The user manager's fixed-size user record (584 bytes); texts are NUL-terminated UTF-8. The menu-right
// word, the channel rights and the check value are kept beside it (GetUserRights, GetUserChannelRight,
// GetUserData).
struct UserInfo
{
    int32_t type = 0;
    int32_t roleId = 0;
    int32_t id = 0;
    char name[60] = {};
    char pwd[256] = {};
    char desc[256] = {};
};
static_assert(sizeof(UserInfo) == 584, "user record layout");

// The user manager's fixed-size role record (324 bytes).
struct RoleInfo
{
    int32_t id = 0;
    char name[64] = {};
    char desc[256] = {};
};
static_assert(sizeof(RoleInfo) == 324, "role record layout");

// The login of a device as every extended configuration record carries it, laid out byte for byte.
struct DevLogin_Info
{
    int64_t nDeviceID = 0;
    wkl::DStr strAddress;
    int32_t nPort = 0;
    wkl::DStr strUser;
    wkl::DStr strPassword;
    bool bConnectKind19 = false; // the device is reached through its cloud serial (connection kind 19)
};

static_assert(sizeof(DevLogin_Info) == 72 && offsetof(DevLogin_Info, strAddress) == 8
                  && offsetof(DevLogin_Info, nPort) == 24 && offsetof(DevLogin_Info, strUser) == 32
                  && offsetof(DevLogin_Info, strPassword) == 48 && offsetof(DevLogin_Info, bConnectKind19) == 64,
              "login record");

// A device as the device manager module keeps it: its login, and what the module needs to reach it on the
// site and to map the logic library's channel numbers.
struct SdkDevice_Info : DevLogin_Info
{
    std::string strSerialNumber;
    // The logic library's channel numbers of the device's video channels; entry i is the device's own
    // channel i (0-based).
    std::vector<int64_t> vecVideoChannelIDs;
};

// Record types of record queries: the file types a device keeps, plus two kinds of query of their own.
enum orbsdk_record_type_e : int {
    ORBSDK_RECORD_TYPE_ALL = -1,
    ORBSDK_RECORD_TYPE_GENERAL = 0,
    ORBSDK_RECORD_TYPE_ALARM = 1,
    ORBSDK_RECORD_TYPE_MOTION = 2,
    ORBSDK_RECORD_TYPE_CARD = 3,
    ORBSDK_RECORD_TYPE_INTELLIGENT = 5,
    ORBSDK_RECORD_TYPE_BY_CARDNO = 25,  // card records of the card number the query carries
    ORBSDK_RECORD_TYPE_PICTURE = 26,    // the snapshots the device took
};

// A calendar time as the POS search names it: year, month (1 to 12), day, hour, minute, second.
struct PosQueryTime
{
    int32_t nYear = 0;
    int32_t nMonth = 0;
    int32_t nDay = 0;
    int32_t nHour = 0;
    int32_t nMinute = 0;
    int32_t nSecond = 0;
};

// One POS search request of the record module (IORBSDKRecord::QueryPosRecord): the channel of a logged-in
// device, the time range and the keyword (UTF-8). The fields lie in this order without gaps.
struct PosQueryParam
{
    int64_t lLoginHandle = 0;
    int32_t nChannelNo = 0;
    int32_t nMappedValue = 0;
    PosQueryTime stuStartTime;
    PosQueryTime stuEndTime;
    std::string strKeyWord;
};
static_assert(sizeof(PosQueryTime) == 24, "POS time layout");
static_assert(std::is_standard_layout<PosQueryParam>::value && offsetof(PosQueryParam, stuStartTime) == 16
                  && offsetof(PosQueryParam, stuEndTime) == 40 && offsetof(PosQueryParam, strKeyWord) == 64,
              "POS request layout");

} // namespace OrbSdk
