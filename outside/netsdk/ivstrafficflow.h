#pragma once

#include "netsdk/ivsrecordbase.h"

// "TrafficFlowStat" (5428824 bytes): traffic-flow statistics rules. Positions 0..7 are inline, further
// positions go to the overflow list (a registry buffer of IvsTrafficFlowEntry; a read accepts 16).

constexpr int kIvsInlineFlowEntries = 8;
constexpr int kIvsOverflowFlowEntries = 16;

// One flow rule (678600 bytes); entries with bInUse 0 are not in use.
struct IvsTrafficFlowEntry
{
    uint8_t bInUse = 0;                            // 0x0
    uint8_t bEnable = 0;                           // 0x1
    char reserved0[0x52ce4 - 0x2] = {};
    IvsWeekSections timeSections;                  // 0x52ce4
    uint8_t eventHandler[kIvsEventHandlerSize] = {}; // 0x5348c
    int32_t nFlowParam = 0;                        // 0xa598c
    uint8_t flowParams[160] = {};                  // 0xa5990
    char szName[128] = {};                         // 0xa5a30
    int32_t nPreset = 0;                           // 0xa5ab0
    char reserved1[678600 - 0xa5ab4] = {};
};
static_assert(sizeof(IvsTrafficFlowEntry) == 678600, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, timeSections) == 0x52ce4, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, eventHandler) == 0x5348c, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, nFlowParam) == 0xa598c, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, szName) == 0xa5a30, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, nPreset) == 0xa5ab0, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, bEnable) == 0x1, "traffic-flow entry layout");
static_assert(offsetof(IvsTrafficFlowEntry, flowParams) == 0xa5990, "traffic-flow entry layout");

struct IvsTrafficFlowStat
{
    char reserved[8] = {};
    int32_t nInlineCount = 0;                              // 0x8: 0..8
    IvsTrafficFlowEntry entries[kIvsInlineFlowEntries];    // 0xc
    IvsListRef overflow;                                   // 0x52d64c
};
static_assert(sizeof(IvsTrafficFlowStat) == 5428824, "traffic-flow configuration layout");
static_assert(offsetof(IvsTrafficFlowStat, overflow) == 0x52d64c, "traffic-flow configuration layout");
static_assert(offsetof(IvsTrafficFlowStat, nInlineCount) == 0x8, "traffic-flow configuration layout");
static_assert(offsetof(IvsTrafficFlowStat, entries) == 0xc, "traffic-flow configuration layout");
static_assert(offsetof(IvsTrafficFlowStat, overflow) + offsetof(IvsListRef, buffer) == 0x52d654,
              "traffic-flow configuration layout");
