#pragma once

#include <cstdint>
#include <string>

#include <QMetaType>

// One search condition of the record query, as the condition form hands it out and the query panel, the
// device record query and the playback pages pass it on (always by value).
struct QueryCondtion_t
{
    // Record-type mask bits; all five together mean "all records".
    enum : int32_t {
        General = 1,
        Alarm = 2,
        MotionDetect = 4,
        Intelligent = 8,
        Card = 128,
        AllRecords = General | Alarm | MotionDetect | Intelligent | Card
    };

    int32_t iQueryType = 0;   // 0 record query, 1 picture query
    int32_t iRecordType = 0;  // mask of the bits above
    int32_t iStreamType = 1;  // 1 main stream, 2 assist stream
    uint64_t uBeginTime = 0;  // seconds since 1970-01-01 00:00 UTC
    uint64_t uEndTime = 0;    // same unit
    std::string strCardNo;    // UTF-8; empty unless iRecordType is exactly Card
};

Q_DECLARE_METATYPE(QueryCondtion_t)
