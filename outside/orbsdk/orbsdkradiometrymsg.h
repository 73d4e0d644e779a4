#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

// Records of the data-query module's radiometry requests and answers. Their layouts are the closed SDK's:
// callers read them at fixed offsets (the sizes are checked below; the message offsets are noted).
namespace OrbSdk {

enum OrbSdkRadiometryMessage : int {
    ORBSDK_MSG_RADIOMETRY_REPORT = 11063,   // the camera's readings of a minute, pushed
    ORBSDK_MSG_RADIOMETRY_RULES = 11064,    // answer of QueryRadiometryRules
    ORBSDK_MSG_RADIOMETRY_DATA = 11065,     // answer of QueryRadiometryData
};

// Results of the radiometry answers besides 0 (success).
enum OrbSdkRadiometryResult : int {
    ORBSDK_RADIOMETRY_FAILED = 1,    // offline, not a thermal channel, or the device refused
    ORBSDK_RADIOMETRY_NO_RIGHT = 2,  // the login the SDK holds may not read the camera's temperatures
};

// The request of QueryRadiometryData, 40 bytes.
struct RadiometryQuery_t
{
    int64_t nDeviceID = -1;
    int32_t nChannel = 0;
    int32_t nMeterType = 0;     // 1 point, 2 line, 3 region
    int64_t nStartTime = 0;     // milliseconds since the epoch
    int64_t nEndTime = 0;
    int32_t nInterval = 5;      // minutes
    int32_t nReserved = 0;
};
static_assert(sizeof(RadiometryQuery_t) == 40, "the SDK's query record is 40 bytes");
static_assert(std::is_standard_layout<RadiometryQuery_t>::value, "read at fixed offsets");

// One rule of a channel (message 11064), 48 bytes; the name in the local 8-bit code page.
struct RadiometryRule_t
{
    int32_t nRuleKey1 = 0;
    int32_t nRuleKey2 = 0;
    int32_t nMeterType = 0;
    int32_t nReserved = 0;
    std::string strName;
};
static_assert(sizeof(RadiometryRule_t) == 48, "the SDK's rule record is 48 bytes");

// One reading (messages 11063 and 11065), 48 bytes. Answers to a query carry local time, pushed reports
// UTC. The device identifier is the low 32 bits of the SDK's.
struct RadiometryData_t
{
    uint16_t nYear = 0;
    uint16_t nMonth = 0;
    uint16_t nDay = 0;
    uint16_t nHour = 0;
    uint16_t nMinute = 0;
    uint16_t nSecond = 0;
    int32_t nChannel = 0;
    int32_t nRuleKey1 = 0;
    int32_t nRuleKey2 = 0;
    int32_t nMeterType = 0;
    int32_t nReserved1 = 0;
    int32_t nDeviceID = 0;
    int32_t nReserved2 = 0;
    float fTemperature = 0.0f;  // Celsius
    int32_t nReserved3 = 0;
};
static_assert(sizeof(RadiometryData_t) == 48, "the SDK's reading record is 48 bytes");
static_assert(std::is_standard_layout<RadiometryData_t>::value, "read at fixed offsets");

// Message 11064: type at 8, result at 20, the rules from 40.
class ORBSDKRadiometryRulesMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    std::vector<RadiometryRule_t> vecRules;
    int32_t nChannel = 0;
};

// Message 11063: type at 8, result at 20, the readings from 40.
class ORBSDKRadiometryReportMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    std::vector<RadiometryData_t> vecData;
};

// Message 11065: type at 8, result at 20, the request's fields from 32, the readings from 64.
class ORBSDKRadiometryDataMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;
    int32_t nChannel = 0;
    int32_t nMeterType = 0;
    int64_t nStartTime = 0;
    int64_t nEndTime = 0;
    std::vector<RadiometryData_t> vecData;
};

} // namespace OrbSdk
