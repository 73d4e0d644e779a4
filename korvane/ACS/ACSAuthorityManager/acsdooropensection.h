#pragma once

#include <cstddef>
#include <cstdint>

// One open-method time section of a door as the door configuration record stores it. A section is in use
// when any of its start or end hours or minutes is non-zero; the seconds and the method code do not count.
struct AcsDoorOpenSection
{
    int32_t nBeginHour = 0;
    int32_t nBeginMinute = 0;
    int32_t nBeginSecond = 0;
    int32_t nEndHour = 0;
    int32_t nEndMinute = 0;
    int32_t nEndSecond = 0;
    int32_t nOpenMethod = 0;

    bool IsInUse() const { return nBeginHour != 0 || nBeginMinute != 0 || nEndHour != 0 || nEndMinute != 0; }
};

static_assert(sizeof(AcsDoorOpenSection) == 28 && offsetof(AcsDoorOpenSection, nOpenMethod) == 24,
              "open section as the record stores it");
