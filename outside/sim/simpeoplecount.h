#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Sim {

// What a people-counting channel saw in one bucket of a period.
struct PeopleCountBucket
{
    int64_t startSecs = 0;   // start of the bucket, seconds since 1970 (UTC)
    int64_t endSecs = 0;     // its end (the next bucket's start, the period's end for the last)
    int32_t enter = 0;       // persons who came in during the bucket
    int32_t exit = 0;        // persons who went out during the bucket
    int32_t stayOver = 0;    // persons who came in during the bucket and stayed at least the stay time
};

// Bucket sizes a counting device sums by.
enum PeopleCountGranularity : int {
    PeopleCountHour = 1,
    PeopleCountDay = 2,
    PeopleCountMonth = 4,
};

// How many buckets a device sums at most in one query; a longer period is refused.
const int kMaxPeopleCountBuckets = 20000;
// Longest stay of a person: whoever came in has gone out this many seconds later at the latest.
const int kMaxPeopleStaySecs = 1799;
// How far back a counting device keeps what it saw.
const int64_t kPeopleCountKeptSecs = 366LL * 86400;

// Start times of the buckets of [startSecs, endSecs): hours from the start; days and months from the
// start and then from each local midnight or first of the month. Empty for an empty period or an unknown
// granularity; more than kMaxPeopleCountBuckets entries are not made (the result is then empty).
std::vector<int64_t> PeopleCountBucketStarts(int64_t startSecs, int64_t endSecs, int granularity);

// The sums of a channel over the buckets of the period. Persons come and go on a deterministic schedule
// of the channel's own (the same channel and times always give the same persons), in the year before
// nowSecs: nothing is counted before that year or from nowSecs on, and a person still inside at nowSecs
// has not gone out yet. Computed afresh on each call.
std::vector<PeopleCountBucket> PeopleCountSums(const std::string& serialNumber, int channel, int64_t nowSecs,
                                               int64_t startSecs, int64_t endSecs, int granularity, int stayTime);

} // namespace Sim
