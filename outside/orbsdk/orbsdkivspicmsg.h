#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

namespace OrbSdk {

// Message kinds of the alarm module that carry stored intelligent-video alarm pictures.
enum OrbSdkIvsPicMessageType : int {
    ORBSDK_MSG_IVS_ALARM_PIC = 464,  // alarm pictures with their rule files
    ORBSDK_MSG_IVS_FACE_PIC = 465,   // face pictures with their rule files
};

// One stored alarm picture (1104 bytes): texts are zero-terminated in the local 8-bit code page.
struct ORBSDKIvsPicRecord
{
    uint8_t reserved[68] = {};
    char szSource1[256] = {};   // 68: device text
    char szSource2[256] = {};   // 324: channel text
    int32_t nAlarmType = 0;     // 580
    int64_t nAlarmTime = 0;     // 584: seconds since 1970
    char szRulePath[256] = {};  // 592
    char szPicPath[256] = {};   // 848
};
static_assert(offsetof(ORBSDKIvsPicRecord, szSource1) == 68, "picture record layout");
static_assert(offsetof(ORBSDKIvsPicRecord, szSource2) == 324, "picture record layout");
static_assert(offsetof(ORBSDKIvsPicRecord, nAlarmType) == 580, "picture record layout");
static_assert(offsetof(ORBSDKIvsPicRecord, nAlarmTime) == 584, "picture record layout");
static_assert(offsetof(ORBSDKIvsPicRecord, szRulePath) == 592, "picture record layout");
static_assert(offsetof(ORBSDKIvsPicRecord, szPicPath) == 848, "picture record layout");
static_assert(sizeof(ORBSDKIvsPicRecord) == 1104, "picture record layout");

// A list of stored alarm pictures (ORBSDK_MSG_IVS_ALARM_PIC or ORBSDK_MSG_IVS_FACE_PIC).
class ORBSDKIvsPicMsg : public ORBSDKCBMessage
{
public:
    std::vector<ORBSDKIvsPicRecord> records;
};

} // namespace OrbSdk
