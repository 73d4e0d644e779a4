#pragma once

#include <cstdint>

// The PTZ panel's state for one wall window: what its function selector shows and which of its runs it
// started. The video-wall manager keeps one per window and copies it whole.
struct PTZStateInfo
{
    int32_t iSelectIndex = 0;    // function selector entry, 0 to 4
    bool bAutoRotate = false;
    bool bScan = false;
    bool bPattern = false;
    int32_t iPatternIndex = 0;   // pattern shown while a pattern runs
};
