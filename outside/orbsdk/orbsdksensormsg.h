#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

namespace OrbSdk {

// Message kinds of the data-query module's sensor queries.
enum OrbSdkSensorMessageType : int {
    ORBSDK_MSG_SENSOR_LIST = 11067,         // the sensors of a device
    ORBSDK_MSG_SENSOR_DATA_BEGIN = 11068,   // a data query was taken (or refused)
    ORBSDK_MSG_SENSOR_DATA_END = 11069,     // the last batch of a data query was sent
    ORBSDK_MSG_SENSOR_DATA = 11070,         // a batch of readings
};

// Result codes of sensor answers besides 0: the device refused the login's right, or failed to answer.
const int32_t kSensorNoRight = 2;
const int32_t kSensorFailed = -1;

// One sensor of a device (48 bytes). The name is local 8-bit text and may be empty.
struct OrbSensorInfo_t
{
    int32_t nAccessPoint = 0;     // 0
    int32_t nKey = 0;             // 4
    int32_t nSensorType = 0;      // 8: 11 temperature, 12 humidity
    int32_t nPreviewChannel = 0;  // 12: the device's video channel from 1, 0 none
    std::string strName;          // 16
};
static_assert(std::is_standard_layout<OrbSensorInfo_t>::value && sizeof(OrbSensorInfo_t) == 48
                  && offsetof(OrbSensorInfo_t, strName) == 16,
              "sensor record layout");

// One reading (72 bytes). The position name is local 8-bit text.
struct OrbSensorData_t
{
    int32_t nAccessPoint = 0;     // 0
    int32_t nKey = 0;             // 4
    int32_t nSensorType = 0;      // 8
    int32_t nPreviewChannel = 0;  // 12
    std::string strPositionName;  // 16
    int32_t nStatus = 0;          // 48: 0 normal, 1 high and 2 low temperature, 3 high and 4 low humidity
    int64_t nTime = 0;            // 56: seconds since 1970 (UTC)
    int32_t nValue = 0;           // 64: whole units of the sensor's type
};
static_assert(std::is_standard_layout<OrbSensorData_t>::value && sizeof(OrbSensorData_t) == 72
                  && offsetof(OrbSensorData_t, nStatus) == 48 && offsetof(OrbSensorData_t, nTime) == 56
                  && offsetof(OrbSensorData_t, nValue) == 64,
              "reading record layout");

// Answer to QuerySensorList (ORBSDK_MSG_SENSOR_LIST): the sensors at byte 32 of the object, empty unless
// nResult is 0.
class ORBSDKSensorListMsg : public ORBSDKCBMessage
{
public:
    std::vector<OrbSensorInfo_t> vecSensor;
    int64_t nDeviceID = -1;
};

// The answers to QuerySensorData: ORBSDK_MSG_SENSOR_DATA_BEGIN first (nResult 0 taken, kSensorNoRight or
// kSensorFailed refused, and nothing follows then), any number of ORBSDK_MSG_SENSOR_DATA batches with the
// readings at byte 48 of the object, in time order, then ORBSDK_MSG_SENSOR_DATA_END.
class ORBSDKSensorDataMsg : public ORBSDKCBMessage
{
public:
    int64_t nDeviceID = -1;       // 32
    int32_t nAccessPoint = -1;    // 40: as asked, -1 all
    int32_t nBatch = 0;           // 44: the batch's number from 0 (ORBSDK_MSG_SENSOR_DATA)
    std::vector<OrbSensorData_t> vecData;   // 48
};

} // namespace OrbSdk
