/*
 * Works out a recorder's files from the clock alone, with no list stored anywhere. KindOfHour
 * picks the pattern of an hour on a channel, SpansOfHour turns it into files, and RecordsBetween
 * gathers the hours a range touches. The queries for finished recordings, snapshots and days with
 * records all filter or trim what RecordsBetween returns. The one piece of shared state is the
 * hour shift, so answers agree with each other only while it stays the same.
 */
#include "sim/simrecords.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

#include "sim/simclockmark.h"

namespace Sim {

namespace {
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// A constant-rate stream: every recorded second takes the same bytes on the recorder and in a download.
// Recorders record their main stream, so a record downloads as the picture it plays back with.
constexpr int kRecordKbps = 2048;
constexpr int kRecordWidth = 640;
constexpr int kRecordHeight = 360;
// 2048 kilobits per second make 256000 bytes per second.
constexpr int64_t kRecordRate = kRecordKbps * 1000 / 8;
constexpr int64_t kPictureBytes = 96 * 1024;
constexpr int64_t kKeptSecs = 365 * kDay;

char TypeLetter(int type)
{
    switch (type) {
    case 1: return 'A';
    case 2: return 'M';
    case 3: return 'C';
    case 5: return 'I';
    default: return 'R';
    }
}

// The folder is that of the UTC day, and the channel becomes 1-based: channel 0 at second 0 gives
// "/mnt/dvr/1970-01-01/001/".
std::string DayFolder(int channel, int64_t secs)
{
    const time_t day = static_cast<time_t>(secs);
    struct tm parts;
    gmtime_r(&day, &parts);
    char folder[96];
    std::snprintf(folder, sizeof folder, "/mnt/dvr/%04d-%02d-%02d/%03d/", parts.tm_year + 1900, parts.tm_mon + 1,
                  parts.tm_mday, channel + 1);
    return folder;
}

// Rounds down for negative values as well, so second -1 belongs to hour -1 and not to hour 0. The
// divisor must be positive.
int64_t FloorDiv(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t Mod(int64_t a, int64_t b)
{
    const int64_t m = a % b;
    return m < 0 ? m + b : m;
}

// Only the time of day is written, so a file that runs to midnight ends in "00.00.00" while its
// folder is that of the day it started.
std::string TimeText(int64_t secs)
{
    const int64_t inDay = Mod(secs, kDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60));
    return text;
}

// Size and name both follow from the times, so a span whose times change has to be made anew.
// Twenty minutes come to 1200 * 256000 = 307200000 bytes. The card number is left empty for the
// caller to fill in.
RecordSpan MakeSpan(int channel, int64_t start, int64_t end, int type)
{
    RecordSpan span;
    span.startSecs = start;
    span.endSecs = end;
    span.type = type;
    span.sizeBytes = (end - start) * kRecordRate;
    span.fileName = DayFolder(channel, start) + TimeText(start) + "-" + TimeText(end) + "[" + TypeLetter(type) + "].dav";
    return span;
}

// Read once for each hour listed, so a change during a listing can affect its later hours.
std::atomic<int64_t> g_hourShift{0};

// What the schedule records in that hour on the channel, with no times: -1 nothing, 0 one regular file, else
// the type of the record in the middle of the hour.
int KindOfHour(int channel, int64_t pattern)
{
    // The conditions overlap and the first match wins, so their order is part of the schedule.
    // Hour 5 on channel 0 also meets the alarm condition (35 % 5 == 0), yet records nothing.
    if (Mod(pattern + channel, 6) == 5)
        return -1;
    if (Mod(pattern * 7 + channel, 5) == 0)
        return 1;
    if (Mod(pattern + 2 * channel, 4) == 1)
        return 2;
    if (Mod(pattern * 3 + channel, 7) == 3)
        return 3;
    if (Mod(pattern * 3 + channel, 7) == 6)
        return 5;
    return 0;
}

void SpansOfHour(int channel, int64_t clockHour, std::vector<RecordSpan>* out)
{
    const int64_t base = clockHour * kHour;
    // The shifted hour chooses the pattern, while base, taken from the real clock hour, gives the
    // times and file names.
    const int64_t hour = clockHour + g_hourShift.load();
    switch (KindOfHour(channel, hour)) {
    case -1:
        return;
    case 1:
        out->push_back(MakeSpan(channel, base, base + 20 * 60, 0));
        out->push_back(MakeSpan(channel, base + 20 * 60, base + 30 * 60, 1));
        out->push_back(MakeSpan(channel, base + 30 * 60, base + kHour, 0));
        return;
    case 2:
        out->push_back(MakeSpan(channel, base, base + 45 * 60, 0));
        out->push_back(MakeSpan(channel, base + 45 * 60, base + kHour, 2));
        return;
    case 3:
        out->push_back(MakeSpan(channel, base, base + 40 * 60, 0));
        out->push_back(MakeSpan(channel, base + 40 * 60, base + 50 * 60, 3));
        // This has to come before the next push_back, while back() is still the card record. Hour
        // 8 gives 1 + 8 % 3 = 3, so card 10000003.
        out->back().cardNo = "1000000" + std::to_string(1 + Mod(hour, 3));
        out->push_back(MakeSpan(channel, base + 50 * 60, base + kHour, 0));
        return;
    case 5:
        out->push_back(MakeSpan(channel, base, base + 15 * 60, 0));
        out->push_back(MakeSpan(channel, base + 15 * 60, base + 25 * 60, 5));
        out->push_back(MakeSpan(channel, base + 25 * 60, base + kHour, 0));
        return;
    default:
        out->push_back(MakeSpan(channel, base, base + kHour, 0));
        return;
    }
}
} // namespace

std::vector<RecordSpan> RecordsBetween(int channel, int64_t fromSecs, int64_t toSecs)
{
    NoteClockScheduleRead();
    std::vector<RecordSpan> spans;
    if (channel < 0 || toSecs <= fromSecs)
        return spans;
    const int64_t firstHour = FloorDiv(fromSecs, kHour);
    // The end is exclusive: a range from 0 to 3600 touches hour 0 only, which is why one second is
    // taken off.
    const int64_t lastHour = FloorDiv(toSecs - 1, kHour);
    std::vector<RecordSpan> hourSpans;
    for (int64_t hour = firstHour; hour <= lastHour; ++hour) {
        hourSpans.clear();
        SpansOfHour(channel, hour, &hourSpans);
        for (const RecordSpan& span : hourSpans) {
            // An hour at the edge of the range can hold files wholly outside it. Those that
            // overlap are kept uncut.
            if (span.endSecs > fromSecs && span.startSecs < toSecs)
                spans.push_back(span);
        }
    }
    return spans;
}

std::vector<RecordSpan> RecordedBetween(int channel, int64_t fromSecs, int64_t toSecs, int64_t nowSecs)
{
    // Cutting the range at the present leaves out files that have not started; a range that begins
    // at or after nowSecs comes back empty.
    std::vector<RecordSpan> spans = RecordsBetween(channel, fromSecs, std::min(toSecs, nowSecs));
    for (RecordSpan& span : spans) {
        if (span.endSecs <= nowSecs)
            continue;
        const std::string cardNo = span.cardNo;
        // Making the span again brings size and name into line with the new end, but loses the
        // card number, hence the copy. For channel 0 with no shift, at second 600 the file of
        // 00:00 to 00:20 becomes "00.00.00-00.10.00[R].dav" with 153600000 bytes.
        span = MakeSpan(channel, span.startSecs, nowSecs, span.type);
        span.cardNo = cardNo;
    }
    return spans;
}

int64_t DeviceNowSecs(int64_t clockOffsetMs)
{
    const int64_t wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // Rounds down, so an offset that takes the clock before the epoch still gives the second that
    // has begun.
    return FloorDiv(wallMs + clockOffsetMs, 1000);
}

std::vector<PictureSpan> PicturesBetween(int channel, int64_t fromSecs, int64_t toSecs)
{
    NoteClockScheduleRead();
    std::vector<PictureSpan> pictures;
    for (const RecordSpan& span : RecordsBetween(channel, fromSecs, toSecs)) {
        // RecordsBetween also returns records that began before the range. Checking the start
        // gives each snapshot to exactly one of two adjoining ranges.
        if ((span.type != 1 && span.type != 2) || span.startSecs < fromSecs || span.startSecs >= toSecs)
            continue;
        PictureSpan picture;
        picture.timeSecs = span.startSecs;
        picture.type = span.type;
        picture.sizeBytes = kPictureBytes;
        picture.fileName = DayFolder(channel, span.startSecs) + TimeText(span.startSecs) + "[" + TypeLetter(span.type) + "].jpg";
        pictures.push_back(picture);
    }
    return pictures;
}

int RecordKbps()
{
    return kRecordKbps;
}

int64_t RecordBytesPerSecond()
{
    return kRecordRate;
}

int RecordPictureWidth()
{
    return kRecordWidth;
}

int RecordPictureHeight()
{
    return kRecordHeight;
}

// Takes effect for every later listing in the process, so a test that sets it has to put it back
// to 0 for the tests after it.
void SetRecordHourShift(int64_t hours)
{
    g_hourShift.store(hours);
}

int64_t RecordHourShift()
{
    return g_hourShift.load();
}

// Tries the patterns themselves and ignores the shift in force, so the result is a value for
// SetRecordHourShift, not an amount to add. For channel 0 and hour 5 it is 1, since hour 6
// records. Channels 0 to 5 together give -1, because one of them is idle in every hour.
int64_t RecordingHourShift(const std::vector<int>& channels, int64_t fromSecs, int64_t toSecs)
{
    const int64_t firstHour = FloorDiv(fromSecs, kHour);
    // With an empty or reversed range, the hour of fromSecs is still checked.
    const int64_t lastHour = FloorDiv(std::max(fromSecs, toSecs - 1), kHour);
    // The patterns repeat every 420 hours (a common multiple of 6, 5, 4 and 7).
    for (int64_t shift = 0; shift < 420; ++shift) {
        bool records = true;
        for (int64_t hour = firstHour; records && hour <= lastHour; ++hour) {
            for (const int channel : channels)
                records = records && KindOfHour(channel, hour + shift) != -1;
        }
        if (records)
            return shift;
    }
    return -1;
}

int64_t OldestKeptSecs(int64_t nowSecs)
{
    return nowSecs - kKeptSecs;
}

bool HasRecordsOnDay(int channel, int64_t daySecs)
{
    NoteClockScheduleRead();
    // Any second of the day will do, as it is first taken back to midnight UTC.
    const int64_t start = FloorDiv(daySecs, kDay) * kDay;
    return !RecordsBetween(channel, start, start + kDay).empty();
}

} // namespace Sim
