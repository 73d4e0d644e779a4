#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

// One recorded file on a device, on a fixed schedule so every query gives the same answer.
struct RecordSpan
{
    int64_t startSecs = 0;  // seconds since the epoch (UTC), inclusive
    int64_t endSecs = 0;    // exclusive
    int type = 0;           // 0 regular, 1 alarm, 2 motion detection
    int64_t sizeBytes = 0;
    std::string fileName;   // "/mnt/dvr/<date>/<ch>/<hh.mm.ss>-<hh.mm.ss>[R|A|M].dav"
};

// The schedule, per clock hour (UTC) h = startSecs / 3600 and 0-based channel c:
//   (h + c) % 6 == 5      -> nothing recorded in that hour;
//   (h * 7 + c) % 5 == 0  -> regular from :00:00 to :20:00, alarm from :20:00 to :30:00, regular from :30:00 to
//                            the end of the hour;
//   (h + 2 * c) % 4 == 1  -> regular from :00:00 to :45:00 then motion detection to the end of the hour;
//   otherwise             -> one regular file for the whole hour.
// Sizes are 512 KiB per recorded second of a regular file, 640 KiB for alarm and motion files.
// Spans that overlap [fromSecs, toSecs) are returned whole, in time order. Only video channels record.
std::vector<RecordSpan> RecordsBetween(int channel, int64_t fromSecs, int64_t toSecs);

// Whether anything was recorded on that channel during the UTC calendar day that contains daySecs.
bool HasRecordsOnDay(int channel, int64_t daySecs);

} // namespace Sim
