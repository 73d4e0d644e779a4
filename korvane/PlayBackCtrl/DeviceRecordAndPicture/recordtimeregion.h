#pragma once

#include <cstdint>

// One record segment of a time bar: first and last second (seconds since 1970, the end inclusive) and its
// colour type 0 to 5 (0 general, 1 alarm, 2 motion detection, 3 card, 4 intelligent, 5 smart-search hit).
struct RecordTimeRegion
{
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t type = 0;
};

// The cut range of a time bar and the recorded seconds inside it.
struct TimeCutRange
{
    uint32_t begin = 0;
    uint32_t end = 0;
    uint32_t recorded = 0;
};
