#include "sim/simrecords.h"

#include <cstdio>
#include <ctime>

namespace Sim {

namespace {
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
constexpr int64_t kRegularRate = 512 * 1024;
constexpr int64_t kEventRate = 640 * 1024;

int64_t FloorDiv(int64_t a, int64_t b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

int64_t Mod(int64_t a, int64_t b)
{
    const int64_t m = a % b;
    return m < 0 ? m + b : m;
}

std::string TimeText(int64_t secs)
{
    const int64_t inDay = Mod(secs, kDay);
    char text[16];
    std::snprintf(text, sizeof text, "%02d.%02d.%02d", int(inDay / 3600), int(inDay / 60 % 60), int(inDay % 60));
    return text;
}

RecordSpan MakeSpan(int channel, int64_t start, int64_t end, int type)
{
    RecordSpan span;
    span.startSecs = start;
    span.endSecs = end;
    span.type = type;
    span.sizeBytes = (end - start) * (type == 0 ? kRegularRate : kEventRate);
    const time_t day = static_cast<time_t>(start);
    struct tm parts;
    gmtime_r(&day, &parts);
    char name[96];
    std::snprintf(name, sizeof name, "/mnt/dvr/%04d-%02d-%02d/%03d/%s-%s[%c].dav", parts.tm_year + 1900,
                  parts.tm_mon + 1, parts.tm_mday, channel + 1, TimeText(start).c_str(), TimeText(end).c_str(),
                  type == 0 ? 'R' : (type == 1 ? 'A' : 'M'));
    span.fileName = name;
    return span;
}

void SpansOfHour(int channel, int64_t hour, std::vector<RecordSpan>* out)
{
    const int64_t base = hour * kHour;
    if (Mod(hour + channel, 6) == 5)
        return;
    if (Mod(hour * 7 + channel, 5) == 0) {
        out->push_back(MakeSpan(channel, base, base + 20 * 60, 0));
        out->push_back(MakeSpan(channel, base + 20 * 60, base + 30 * 60, 1));
        out->push_back(MakeSpan(channel, base + 30 * 60, base + kHour, 0));
    } else if (Mod(hour + 2 * channel, 4) == 1) {
        out->push_back(MakeSpan(channel, base, base + 45 * 60, 0));
        out->push_back(MakeSpan(channel, base + 45 * 60, base + kHour, 2));
    } else {
        out->push_back(MakeSpan(channel, base, base + kHour, 0));
    }
}
} // namespace

std::vector<RecordSpan> RecordsBetween(int channel, int64_t fromSecs, int64_t toSecs)
{
    std::vector<RecordSpan> spans;
    if (channel < 0 || toSecs <= fromSecs)
        return spans;
    const int64_t firstHour = FloorDiv(fromSecs, kHour);
    const int64_t lastHour = FloorDiv(toSecs - 1, kHour);
    std::vector<RecordSpan> hourSpans;
    for (int64_t hour = firstHour; hour <= lastHour; ++hour) {
        hourSpans.clear();
        SpansOfHour(channel, hour, &hourSpans);
        for (const RecordSpan& span : hourSpans) {
            if (span.endSecs > fromSecs && span.startSecs < toSecs)
                spans.push_back(span);
        }
    }
    return spans;
}

bool HasRecordsOnDay(int channel, int64_t daySecs)
{
    const int64_t start = FloorDiv(daySecs, kDay) * kDay;
    return !RecordsBetween(channel, start, start + kDay).empty();
}

} // namespace Sim
