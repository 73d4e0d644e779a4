#pragma once

#include "netsdk/ivsrecordbase.h"

// State type 26: how many video channels, alarm inputs and alarm outputs the device has (16 bytes). The
// caller sets nSize. A host reads it before it opens the rule settings, whose alarm linkage lists the
// device's outputs.
constexpr int kIvsDevStateCounts = 26;
struct IvsDeviceCounts
{
    int32_t nSize = 16;                // 0x0
    int32_t nVideoChannels = 0;        // 0x4
    int32_t nAlarmInputs = 0;          // 0x8
    int32_t nAlarmOutputs = 0;         // 0xc
};
static_assert(sizeof(IvsDeviceCounts) == 16, "device counts layout");
static_assert(offsetof(IvsDeviceCounts, nAlarmOutputs) == 0xc, "device counts layout");
