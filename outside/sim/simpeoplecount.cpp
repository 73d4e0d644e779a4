/*
 * Works out people-counting sums from a schedule that is computed instead of stored. A seed from
 * serial number and channel, mixed with the number of an hour since 1970, yields the persons who
 * arrive in that hour and how long each stays. PeopleCountSums first cuts the period into buckets,
 * then walks the hours that can matter and books each person's arrival and departure into the
 * bucket that holds it. No state is kept between calls.
 */
#include "sim/simpeoplecount.h"

#include <algorithm>

#include <QDateTime>

#include "sim/simclockmark.h"

namespace Sim {

namespace {

// Scrambles a value so that neighbouring inputs, such as consecutive hours, give unrelated
// results. The arithmetic is unsigned, so overflow wraps and the outcome is the same everywhere.
uint64_t Mix(uint64_t value)
{
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

// Folds in the serial byte by byte, as unsigned char so that bytes above 127 are not
// sign-extended. The channel counts from 1 here, so channel 0 changes the hash too.
uint64_t ChannelSeed(const std::string& serialNumber, int channel)
{
    uint64_t hash = 1469598103934665603ULL;
    for (const unsigned char c : serialNumber)
        hash = (hash ^ c) * 1099511628211ULL;
    return Mix(hash ^ uint64_t(channel + 1) * 0x100000001b3ULL);
}

// Persons coming in per hour at each hour of the local day before the channel's own spread: a quiet
// night, a morning rise, a lunch peak and an evening one.
const int kHourlyProfile[24] = {1, 0, 0, 0, 0, 1, 3, 8, 16, 22, 26, 30, 34, 30, 26, 24, 26, 30, 28, 20, 12, 7, 4, 2};

struct Person
{
    int64_t arrival = 0;
    int stay = 0;
};

// Stays spread over the thresholds a report asks about (5, 30, 60 seconds): some pass by, most look
// around for a while, a quarter stay up to half an hour.
int StayOf(uint64_t draw)
{
    // Kind and length come from different parts of the draw, which keeps them largely independent.
    const int kind = int(draw % 100);
    const int spread = int((draw >> 8) % 1000003);
    if (kind < 15)
        return 1 + spread % 4;
    if (kind < 45)
        return 5 + spread % 25;
    if (kind < 70)
        return 30 + spread % 30;
    // Gives 60 to 1799 seconds: the remainder is at most 1739. No stay may exceed
    // kMaxPeopleStaySecs, because PeopleCountSums looks back no further than that for persons
    // still to leave.
    return 60 + spread % (kMaxPeopleStaySecs - 59);
}

// The persons who came in during the hour slot (seconds slot*3600 onward).
void PersonsOfSlot(uint64_t seed, int64_t slot, int localOffsetSecs, std::vector<Person>* persons)
{
    persons->clear();
    // With an offset of 7200, slot 10 becomes local hour 12. Before 1970 the remainder can be
    // negative, which the added 24 puts right where the table is read.
    const int64_t localHour = ((slot * 3600 + localOffsetSecs) / 3600) % 24;
    const uint64_t slotSeed = Mix(seed ^ uint64_t(slot) * 0xd6e8feb86659fd93ULL);
    // Scales the hour's profile by 60 to 140 percent, cut to whole persons: the 34 of noon becomes
    // 20 to 47.
    const int count = kHourlyProfile[(localHour + 24) % 24] * int(60 + slotSeed % 81) / 100;
    for (int k = 0; k < count; ++k) {
        const uint64_t draw = Mix(slotSeed + uint64_t(k) * 0x9e3779b97f4a7c15ULL);
        // Arrivals fall anywhere in the hour and are not sorted. The draw is mixed again for the
        // stay, so it does not follow from the arrival second.
        persons->push_back({slot * 3600 + int64_t(draw % 3600), StayOf(Mix(draw))});
    }
}

// Index of the bucket holding the time, -1 outside [starts.front(), end).
int BucketOf(const std::vector<int64_t>& starts, int64_t end, int64_t time)
{
    if (starts.empty() || time < starts.front() || time >= end)
        return -1;
    // Finds the first start after the time and steps back one, which needs ascending starts. With
    // starts 0, 3600 and 7200, time 3600 belongs to bucket 1: a boundary opens the new bucket.
    return int(std::upper_bound(starts.begin(), starts.end(), time) - starts.begin()) - 1;
}

} // namespace

std::vector<int64_t> PeopleCountBucketStarts(int64_t startSecs, int64_t endSecs, int granularity)
{
    std::vector<int64_t> starts;
    if (endSecs <= startSecs)
        return starts;
    if (granularity == PeopleCountHour) {
        // Rounds a partial last hour up: 5400 seconds count as two buckets.
        if ((endSecs - startSecs + 3599) / 3600 > kMaxPeopleCountBuckets)
            return starts;
        for (int64_t s = startSecs; s < endSecs; s += 3600)
            starts.push_back(s);
        return starts;
    }
    if (granularity != PeopleCountDay && granularity != PeopleCountMonth)
        return starts;
    starts.push_back(startSecs);
    const QDate first = QDateTime::fromSecsSinceEpoch(startSecs).date();
    for (int step = 1;; ++step) {
        // Each step counts from the first date, not from the previous bucket. A monthly period
        // from 15 March 10:00 has buckets starting then, on 1 April, on 1 May and so on.
        const QDate next = granularity == PeopleCountDay ? first.addDays(step)
                                                         : QDate(first.year(), first.month(), 1).addMonths(step);
        // Converting local midnight keeps days of 23 or 25 hours right when the clocks change.
        const int64_t s = QDateTime(next, QTime(0, 0)).toSecsSinceEpoch();
        if (s >= endSecs)
            break;
        if (int(starts.size()) >= kMaxPeopleCountBuckets)
            return {};
        starts.push_back(s);
    }
    return starts;
}

std::vector<PeopleCountBucket> PeopleCountSums(const std::string& serialNumber, int channel, int64_t nowSecs,
                                               int64_t startSecs, int64_t endSecs, int granularity, int stayTime)
{
    NoteClockScheduleRead();
    const std::vector<int64_t> starts = PeopleCountBucketStarts(startSecs, endSecs, granularity);
    std::vector<PeopleCountBucket> buckets(starts.size());
    for (size_t i = 0; i < starts.size(); ++i) {
        buckets[i].startSecs = starts[i];
        buckets[i].endSecs = i + 1 < starts.size() ? starts[i + 1] : endSecs;
    }
    if (starts.empty())
        return buckets;

    const int64_t keptFrom = nowSecs - kPeopleCountKeptSecs;
    // Starts one longest stay early to catch persons who came before the period and leave during
    // it. For a start of 36000, someone arriving at 35000 for 1500 seconds counts as an exit at
    // 36500 but not as an entry.
    const int64_t from = std::max(startSecs - kMaxPeopleStaySecs, keptFrom);
    const int64_t to = std::min(endSecs, nowSecs);
    if (from >= to)
        return buckets;
    const int localOffset = QDateTime::fromSecsSinceEpoch(nowSecs).offsetFromUtc();
    const uint64_t seed = ChannelSeed(serialNumber, channel);
    std::vector<Person> persons;
    // The first slot may begin before from; its early persons are gone before the period starts,
    // so they fall in no bucket.
    for (int64_t slot = from / 3600; slot * 3600 < to; ++slot) {
        PersonsOfSlot(seed, slot, localOffset, &persons);
        for (const Person& person : persons) {
            if (person.arrival < keptFrom || person.arrival >= nowSecs)
                continue;
            const int in = BucketOf(starts, endSecs, person.arrival);
            if (in >= 0) {
                ++buckets[size_t(in)].enter;
                if (person.stay >= stayTime)
                    ++buckets[size_t(in)].stayOver;
            }
            // Entry and exit are booked separately and may land in different buckets. Someone
            // leaving exactly at nowSecs is still inside.
            const int64_t leaves = person.arrival + person.stay;
            const int out = leaves < nowSecs ? BucketOf(starts, endSecs, leaves) : -1;
            if (out >= 0)
                ++buckets[size_t(out)].exit;
        }
    }
    return buckets;
}

} // namespace Sim
