#pragma once

#include <cstdint>

// One point of a cruise as the cruise list dialog works with it. For points the command object hands over,
// number is the cruise's number and reserved and name come from the preset record; for points read back
// from the dialog's table, number is the position in the cruise (from 1) and reserved and name are zero.
struct CruisePointInfo
{
    int32_t number = 0;
    uint8_t reserved[3] = {0, 0, 0};
    char name[32] = {0};
    int32_t preset = 0;
    int32_t stayTime = 0; // seconds

    // The point the dialog offers for a cruise without points, and for each point added.
    static constexpr int32_t DefaultPreset = 1;
    static constexpr int32_t DefaultStayTime = 10;
};
