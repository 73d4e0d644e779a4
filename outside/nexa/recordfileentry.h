#pragma once

#include <cstddef>
#include <cstdint>

namespace Nexa {

// A device time as the download tasks keep it.
struct DownloadRecordTime
{
    uint32_t dwYear = 0;
    uint32_t dwMonth = 0;
    uint32_t dwDay = 0;
    uint32_t dwHour = 0;
    uint32_t dwMinute = 0;
    uint32_t dwSecond = 0;
};
static_assert(sizeof(DownloadRecordTime) == 24, "device time layout");

// One recording as the device record query delivers it (196 bytes, little-endian), read by the download
// tasks and the record thumbnails. The same bytes cross to the download component whole, so the layout
// is fixed.
struct RecordFileEntry_t
{
    uint32_t nChannelWord = 0;      // upper and lower 16 bits go into the file key
    char szName[128] = {};          // name of the recording on the device, zero-terminated
    uint32_t nSizeKb = 0;
    DownloadRecordTime stStartTime;
    DownloadRecordTime stEndTime;
    uint32_t nValue1 = 0;           // carried unchanged
    uint32_t nValue2 = 0;           // carried unchanged
    uint8_t byFlags[4] = {};        // the first is the recording's type code
};
static_assert(sizeof(RecordFileEntry_t) == 196, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, szName) == 4, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, nSizeKb) == 132, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, stStartTime) == 136, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, stEndTime) == 160, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, nValue1) == 184, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, nValue2) == 188, "record entry layout");
static_assert(offsetof(RecordFileEntry_t, byFlags) == 192, "record entry layout");

} // namespace Nexa
