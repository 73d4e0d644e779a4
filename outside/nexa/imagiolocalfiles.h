#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Nexa {

// One local record file as the record-access component lists it: 1200 bytes, texts UTF-8 and NUL-terminated.
struct LocalRecordInfo_t
{
    int64_t nRecordId = 0;        // the component's own number of the file
    int64_t nFileSize = 0;        // bytes
    int64_t nStartTime = 0;       // seconds since 1970 (UTC)
    int64_t nEndTime = 0;         // seconds since 1970 (UTC)
    int32_t nStreamType = 0;
    int32_t nReserved = 0;
    char szDirectory[512] = {};   // folder of the file
    char szFileName[288] = {};    // name and extension
    char szChannelId[64] = {};    // "<device id>$1$0$<channel>"
    char szTitle1[128] = {};      // device name
    char szTitle2[168] = {};      // channel name
};
static_assert(sizeof(LocalRecordInfo_t) == 1200, "a local record is 1200 bytes");
static_assert(offsetof(LocalRecordInfo_t, szDirectory) == 40 && offsetof(LocalRecordInfo_t, szFileName) == 552 &&
                  offsetof(LocalRecordInfo_t, szTitle1) == 904 && offsetof(LocalRecordInfo_t, szTitle2) == 1032,
              "local record fields at their offsets");

// One local recording made for an alarm, as IRecordAccessComponent::QueryAlarmRecord lists it: 1200 bytes,
// texts UTF-8 and NUL-terminated. The file path is the folder text followed directly by the file name.
struct AlarmRecordInfo
{
    int64_t nRecordId = 0;        // the component's own number of the recording
    int64_t nFileSize = 0;        // bytes
    int64_t nStartTime = 0;       // seconds since 1970 (UTC)
    int64_t nEndTime = 0;         // seconds since 1970 (UTC)
    int32_t nStreamType = 0;
    int32_t nAlarmType = 0;       // type of the alarm the recording was made for
    char szDirectory[512] = {};   // folder of the file
    char szFileName[288] = {};    // name and extension
    char szReserved[32] = {};
    char szChannelId[32] = {};    // "<device id>$1$0$<channel>" of the recorded channel
    char szTitle1[128] = {};      // device name
    char szTitle2[168] = {};      // channel name
};
static_assert(sizeof(AlarmRecordInfo) == 1200, "an alarm recording is 1200 bytes");
static_assert(offsetof(AlarmRecordInfo, szDirectory) == 40 && offsetof(AlarmRecordInfo, szFileName) == 552 &&
                  offsetof(AlarmRecordInfo, szChannelId) == 872 && offsetof(AlarmRecordInfo, szTitle1) == 904 &&
                  offsetof(AlarmRecordInfo, szTitle2) == 1032,
              "alarm recording fields at their offsets");

// One local picture as the picture-access component lists it: 1920 bytes, texts UTF-8 and NUL-terminated.
struct LocalPictureInfo_t
{
    int32_t nFormat = 1;          // 0 BMP, 1 JPEG, 2 TIFF
    int32_t nPictureId = 0;
    int32_t nFileSize = 0;        // bytes
    int32_t nReserved0 = 0;
    int64_t nTime = 0;            // seconds since 1970 (UTC)
    int32_t nFlag = 0;
    char szDirectory[256] = {};   // folder of the file
    char szFileName[1120] = {};   // name and extension
    char szTitle1[256] = {};      // device name
    char szTitle2[260] = {};      // channel name
};
static_assert(sizeof(LocalPictureInfo_t) == 1920, "a local picture is 1920 bytes");
static_assert(offsetof(LocalPictureInfo_t, nTime) == 16 && offsetof(LocalPictureInfo_t, szDirectory) == 28 &&
                  offsetof(LocalPictureInfo_t, szFileName) == 284 && offsetof(LocalPictureInfo_t, szTitle1) == 1404 &&
                  offsetof(LocalPictureInfo_t, szTitle2) == 1660,
              "local picture fields at their offsets");

// What IRecordAccessComponent::QueryRecord looks for: files of the listed channels that start after begin
// and no later than end.
struct LocalRecordQuery_t
{
    int64_t nBeginTime = 0;       // seconds since 1970 (UTC)
    int64_t nEndTime = 0;
    std::vector<std::string> vecChannelIds;
    int32_t nParam1 = 0;
    int32_t nParam2 = 0;
    char reserved[32] = {};
};
static_assert(sizeof(LocalRecordQuery_t) == 80, "a record query condition is 80 bytes");

// What IPicAccessComponent::QueryPicture looks for: pictures of the listed channels taken after begin and
// no later than end.
struct LocalPictureQuery_t
{
    int64_t nBeginTime = 0;
    int64_t nEndTime = 0;
    char szText1[256] = {};
    char szText2[256] = {};
    std::vector<std::string> vecChannelIds;
};
static_assert(sizeof(LocalPictureQuery_t) == 552, "a picture query condition is 552 bytes");

} // namespace Nexa
