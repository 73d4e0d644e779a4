#pragma once

#include "netsdk/ivsrecordbase.h"

// The split (tour) capability record (1828 bytes), read by the network SDK's analyse-caps query, not as a
// text. The caller zeroes it and presets nSize. The first listed split mode (modes[0], when nModeCount is
// above 0) goes into every new rule's event-handler block.
struct IvsSplitCaps
{
    uint32_t nSize = 1828;             // 0x0
    int32_t nModeCount = 0;            // 0x4: at most 64
    int32_t modes[64] = {};            // 0x8
    int32_t values[3] = {};            // 0x108
    uint32_t nFlags = 0;               // 0x114
    int32_t nGroupCount = 0;           // 0x118: at most 64
    int32_t groups[64] = {};           // 0x11c
    int32_t nChannelCount = 0;         // 0x21c: at most 256
    int32_t channels[256] = {};        // 0x220
    int32_t nWindowCount = 0;          // 0x620: at most 64
    int32_t windows[64] = {};          // 0x624
};
static_assert(sizeof(IvsSplitCaps) == 1828, "split capability layout");
static_assert(offsetof(IvsSplitCaps, modes) == 0x8, "split capability layout");
static_assert(offsetof(IvsSplitCaps, nWindowCount) == 0x620, "split capability layout");
