#pragma once

#include <cstddef>
#include <cstdint>

// One section of a day: enable, start hour, minute, second, end hour, minute, second (28 bytes). Door plans and
// the weeks of the analysis rules keep the same record.
struct AcsTimeSection_t
{
    int32_t nEnable = 0;
    int32_t nStartHour = 0;
    int32_t nStartMinute = 0;
    int32_t nStartSecond = 0;
    int32_t nEndHour = 0;
    int32_t nEndMinute = 0;
    int32_t nEndSecond = 0;
};
static_assert(sizeof(AcsTimeSection_t) == 28, "time section layout");
static_assert(offsetof(AcsTimeSection_t, nEndSecond) == 24, "time section layout");
