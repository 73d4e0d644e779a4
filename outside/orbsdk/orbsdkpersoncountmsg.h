#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "orbsdk/orbsdkdefine.h"

namespace OrbSdk {

// Message kinds of the intelligent module's person-count queries.
enum OrbSdkPersonCountMessageType : int {
    ORBSDK_MSG_PERSONCOUNT_COUNT = 503,  // a query was opened: its number of records and handle
    ORBSDK_MSG_PERSONCOUNT_PAGE = 504,   // a page of records
    ORBSDK_MSG_PERSONCOUNT_STOP = 505,   // the handle was closed
};

// Result code of a reply when the login holds no right on the channel.
const int32_t kPersonCountNoRight = 2;

// One bucket of a channel's person count (144 bytes). Texts are zero-terminated local 8-bit text.
struct PersonCountRecord
{
    char szChannel[64] = {};      // 0: the channel identifier asked for
    int32_t nIndex = 0;           // 64: position of the bucket in the period
    char szText[32] = {};         // 68: a device's remark on the bucket, empty when it has none
    int32_t nReserved1 = 0;       // 100
    int64_t nBucketTime = 0;      // 104: start of the bucket, seconds since 1970 (UTC)
    int64_t nBucketEnd = 0;       // 112: end of the bucket, seconds since 1970 (UTC)
    int32_t nEnter = 0;           // 120: persons who came in
    int32_t nExit = 0;            // 124: persons who went out
    int32_t nReserved2[2] = {};   // 128
    int32_t nStayOver = 0;        // 136: persons who stayed at least the stay time (stay time 0: all)
    int32_t nStayUnder = 0;       // 140: left 0 by the device
};
static_assert(offsetof(PersonCountRecord, szText) == 68, "person count record layout");
static_assert(offsetof(PersonCountRecord, nBucketTime) == 104, "person count record layout");
static_assert(offsetof(PersonCountRecord, nEnter) == 120, "person count record layout");
static_assert(offsetof(PersonCountRecord, nExit) == 124, "person count record layout");
static_assert(offsetof(PersonCountRecord, nStayOver) == 136, "person count record layout");
static_assert(offsetof(PersonCountRecord, nStayUnder) == 140, "person count record layout");
static_assert(sizeof(PersonCountRecord) == 144, "person count record layout");

// Reply to QueryPersonCount (ORBSDK_MSG_PERSONCOUNT_COUNT): nResult 0 with the number of records and the
// handle of the query opened on the device (0 and 0 when the channel holds nothing), 2 no right, -1 the
// device did not answer. The total sits at byte 132 and the handle at 136 of the object.
class QueryPersonCountMsg : public ORBSDKCBMessage
{
public:
    char szChannel[64] = {};
    int64_t nStart = 0;
    int64_t nEnd = 0;
    int32_t nGranularity = 0;
    int32_t nQueryType = 0;
    int32_t nStayTime = 0;
    int32_t nReserved[2] = {};
    uint32_t nTotal = 0;
    int64_t nHandle = 0;
};

// Reply to QueryPersonCountByPage (ORBSDK_MSG_PERSONCOUNT_PAGE): nCount records from the offset asked
// for at pRecords (bytes 132 requested, 136 records, 144 count of the object). The message owns its
// records: a copy holds records of its own, so a receiver may keep a copy after the callback and set the
// SDK's pointer and count to null and 0.
class QueryPersonCountByPageMsg : public ORBSDKCBMessage
{
public:
    QueryPersonCountByPageMsg() = default;
    QueryPersonCountByPageMsg(const QueryPersonCountByPageMsg& other);
    QueryPersonCountByPageMsg(QueryPersonCountByPageMsg&& other) noexcept;
    QueryPersonCountByPageMsg& operator=(QueryPersonCountByPageMsg other) noexcept;
    ~QueryPersonCountByPageMsg() override = default;

    // Takes the records as this message's own.
    void SetRecords(std::vector<PersonCountRecord> records);
    void swap(QueryPersonCountByPageMsg& other) noexcept;

    char szChannel[64] = {};
    int64_t nHandle = 0;
    int32_t nOffset = 0;
    int32_t nReserved[6] = {};
    int32_t nRequested = 0;
    PersonCountRecord* pRecords = nullptr;
    int32_t nCount = 0;

private:
    std::vector<PersonCountRecord> m_records;   // what pRecords points to while it is set
};

} // namespace OrbSdk
