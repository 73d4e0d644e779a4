#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "orbsdk/orbsdkdefine.h"

// The alarm log query of the alarm module (IORBSDKAlarm::QueryAlarmLog): the condition the caller hands in,
// the records of an answer, and the answer message (ORBSDK_MSG_ALARM_QUERY).
namespace OrbSdk {

// One query condition, 1,120 bytes, little-endian, passed by address and copied into the answer.
struct AlarmLogQuery
{
    char szDeviceId[64] = {};     // the device identifier as decimal text
    int64_t nStartTime = 0;       // seconds since 1970, inclusive
    int64_t nEndTime = 0;         // seconds since 1970, inclusive
    int64_t nReserved = 0;
    int32_t nFlag = 0;            // the caller passes 1
    int32_t nDeviceType = 0;
    char szAlarmTypes[1024] = {}; // "(1,2,3)": decimal codes, commas without blanks, in parentheses
};
static_assert(sizeof(AlarmLogQuery) == 1120 && offsetof(AlarmLogQuery, nStartTime) == 64
                  && offsetof(AlarmLogQuery, nFlag) == 88 && offsetof(AlarmLogQuery, szAlarmTypes) == 96,
              "alarm query condition layout");

// One alarm record of an answer, 5,288 bytes. Texts are NUL-terminated.
struct AlarmLogRecord
{
    int32_t nAlarmType = 0;
    int32_t nStatus = 0;          // 1 occurred, 2 disappeared
    char szDeviceId[64] = {};     // decimal text
    int32_t nChannel = 0;         // the device's channel, or alarm input for external alarms
    int32_t nReserved1 = 0;
    int64_t nAlarmTime = 0;       // seconds since 1970
    int64_t nReserved2 = 0;
    char szDealText[4352] = {};   // the processing note
    int32_t nDeviceType = 0;      // 15 an alarm host
    int32_t nDealState = 0;       // one bit: 1 pending, 2 resolved, 4 suggested, 8 ignored, 16 unprocessed
    char szReserved[64] = {};
    char szRulePath[256] = {};
    char szPicPath[256] = {};
    char szExtraText[256] = {};
};
static_assert(sizeof(AlarmLogRecord) == 5288 && offsetof(AlarmLogRecord, nChannel) == 72
                  && offsetof(AlarmLogRecord, nAlarmTime) == 80 && offsetof(AlarmLogRecord, szDealText) == 96
                  && offsetof(AlarmLogRecord, nDeviceType) == 4448 && offsetof(AlarmLogRecord, nDealState) == 4452
                  && offsetof(AlarmLogRecord, szRulePath) == 4520 && offsetof(AlarmLogRecord, szPicPath) == 4776
                  && offsetof(AlarmLogRecord, szExtraText) == 5032,
              "alarm record layout");

// The answer to one QueryAlarmLog (nMsgType ORBSDK_MSG_ALARM_QUERY, nSequence the number the query
// returned): a copy of the condition, the offset and count asked, the text passed, and the records found.
// The records stay valid during the callback only; a receiver that keeps them copies them.
class MutiQueryAlarmMsg : public ORBSDKCBMessage
{
public:
    AlarmLogQuery stuQuery;
    int32_t nOffset = 0;
    int32_t nCount = 0;
    char szText[512] = {};
    int32_t nRecordNum = 0;
    AlarmLogRecord* pRecords = nullptr;
};

} // namespace OrbSdk
