#pragma once

#include "netsdk/ivsrecordbase.h"

// The cash-machine parts of a detection module: the special regions (the machine's screen, key pad and card
// slot) and the module switches the ATM page sets.

constexpr int kIvsMaxSpecialRegions = 10;
constexpr int kIvsModuleSwitches = 15;

// Type codes of a special region.
enum IvsSpecialRegionCode : int32_t {
    kIvsSpecialKeyboard = 1,
    kIvsSpecialCard = 2,
    kIvsSpecialScreen = 3,
};

// One special region (172 bytes): the polygon, then the count of its type codes (1) and the code.
struct IvsSpecialRegion
{
    IvsPolygon region;                 // 0x0
    int32_t nTypeCount = 0;            // 0xa4
    int32_t nType = 0;                 // 0xa8
};
static_assert(sizeof(IvsSpecialRegion) == 172, "special region layout");
