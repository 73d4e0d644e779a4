#pragma once

#include "netsdk/ivsrecordbase.h"

// The device's alarm-linkage (event-handler) capabilities: one 32-bit word per feature, non-zero when the
// device supports it. "capsManager.get&EventManagerEventHandler" gives the short form (words 0-9, 40
// bytes); the older "eventManager.getCaps" the full form (29 words).

constexpr int kIvsEventHandlerShortWords = 10;
constexpr int kIvsEventHandlerFullWords = 29;

// Word numbers the library reads.
enum IvsEventHandlerWord : int {
    kIvsCapsTimeSection = 0,   // also set to 1 by an editor when the device did not answer
    kIvsCapsRecord = 1,
    kIvsCapsAlarmOut = 2,
    kIvsCapsPtz = 3,
    kIvsCapsSnapshot = 4,
    kIvsCapsMail = 5,
    kIvsCapsBeep = 6,
    kIvsCapsDejitter = 7,
    kIvsCapsTip = 8,
    kIvsCapsTour = 9,          // non-zero: the split capability record is to be read
    kIvsCapsMms = 10,
    kIvsCapsMessage = 13,
    kIvsCapsVoice = 16,
};

// "capsManager.get&EventManagerEventHandler" (40 bytes).
struct IvsEventHandlerCaps
{
    int32_t words[kIvsEventHandlerShortWords] = {};
};
static_assert(sizeof(IvsEventHandlerCaps) == 40, "event-handler capability layout");
static_assert(kIvsCapsTour * 4 == 0x24, "event-handler capability layout");

// "eventManager.getCaps" (116 bytes), and the form the rule dialog keeps.
struct AlarmMessageCaps
{
    int32_t words[kIvsEventHandlerFullWords] = {};
};
static_assert(sizeof(AlarmMessageCaps) == 116, "alarm message capability layout");
