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
    int type = 0;           // 0 regular, 1 alarm, 2 motion detection, 3 card, 5 intelligent
    int64_t sizeBytes = 0;
    std::string fileName;   // "/mnt/dvr/<date>/<ch>/<hh.mm.ss>-<hh.mm.ss>[R|A|M|C|I].dav"
    std::string cardNo;     // card records: the card swiped when the recording started
};

// A snapshot a device took: one at the start of every alarm and motion detection record.
struct PictureSpan
{
    int64_t timeSecs = 0;   // seconds since the epoch (UTC)
    int type = 0;           // the type of the record it starts
    int64_t sizeBytes = 0;
    std::string fileName;   // "/mnt/dvr/<date>/<ch>/<hh.mm.ss>[A|M].jpg"
};

// The schedule, per clock hour (UTC) h = startSecs / 3600 and 0-based channel c:
//   (h + c) % 6 == 5      -> nothing recorded in that hour;
//   (h * 7 + c) % 5 == 0  -> regular from :00:00 to :20:00, alarm from :20:00 to :30:00, regular from :30:00 to
//                            the end of the hour;
//   (h + 2 * c) % 4 == 1  -> regular from :00:00 to :45:00 then motion detection to the end of the hour;
//   (h * 3 + c) % 7 == 3  -> regular from :00:00 to :40:00, card from :40:00 to :50:00 (cards 10000001 to
//                            10000003 in turn by hour), regular from :50:00 to the end of the hour;
//   (h * 3 + c) % 7 == 6  -> regular from :00:00 to :15:00, intelligent from :15:00 to :25:00, regular from
//                            :25:00 to the end of the hour;
//   otherwise             -> one regular file for the whole hour.
// Sizes are RecordBytesPerSecond() per recorded second, whatever the kind: a record downloaded from a recorder
// is a ".vrx" file of RecordKbps() kilobits per second, pictures of RecordPictureSize().
// Spans that overlap [fromSecs, toSecs) are returned whole, in time order. Only video channels record.
std::vector<RecordSpan> RecordsBetween(int channel, int64_t fromSecs, int64_t toSecs);

// What a recorder has recorded by nowSecs, of the spans RecordsBetween gives: those that started before it,
// the one still being recorded ending at nowSecs (its size and file name with it). A recorder lists, plays and
// downloads only this.
std::vector<RecordSpan> RecordedBetween(int channel, int64_t fromSecs, int64_t toSecs, int64_t nowSecs);
// A device's clock (seconds since the epoch): the workstation's wall clock and the offset the device's clock
// was given (DeviceRecord::clockOffsetMs).
int64_t DeviceNowSecs(int64_t clockOffsetMs);

// The recorder's recording profile: that of the main stream (MediaRules' default for stream type 1).
int RecordKbps();
int64_t RecordBytesPerSecond();
int RecordPictureWidth();
int RecordPictureHeight();

// Snapshots taken during [fromSecs, toSecs), in time order: 96 KiB each.
std::vector<PictureSpan> PicturesBetween(int channel, int64_t fromSecs, int64_t toSecs);

// A test chooses the hours it needs: with a shift, clock hour h records what the schedule above gives hour
// h + shift, on every channel of every recorder (times and file names stay those of hour h). 0 unless a test
// sets it; it holds for the whole process.
void SetRecordHourShift(int64_t hours);
int64_t RecordHourShift();
// The first shift from 0 on under which each of the channels records without a gap through every clock hour
// that [fromSecs, toSecs) touches; -1 when the schedule has none (channels whose hours without records follow
// each other over a long span).
int64_t RecordingHourShift(const std::vector<int>& channels, int64_t fromSecs, int64_t toSecs);

// A recorder keeps one year (365 days) of records: what started before this is gone.
int64_t OldestKeptSecs(int64_t nowSecs);

// Whether anything was recorded on that channel during the UTC calendar day that contains daySecs.
bool HasRecordsOnDay(int channel, int64_t daySecs);

} // namespace Sim
