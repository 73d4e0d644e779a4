#pragma once

#include "netsdk/ivsrecordbase.h"

// A rule's alarm-linkage (event-handler) block, 0x52500 bytes: what the device does when the rule fires.
// The rule dialog's alarm page edits it; new rules get record and alarm-output latches of 10 s, a dejitter
// of 5 s and the first split mode of the split capability record as the tour's mode. Channel masks are
// 16 words for channels 0-511.

constexpr int kIvsMaskWords = 16;
constexpr int kIvsMaxPtzLinks = 256;
constexpr int kIvsMaxTourChannels = 256;

// One PTZ link (16 bytes): 0 none, 1 preset, 2 tour, 3 pattern; its number 0-255; the channel it moves.
struct PtzLink
{
    int32_t nLinkType = 0;
    int32_t nValue = 0;
    int32_t nChannel = 0;
    int32_t reserved = 0;
};
static_assert(sizeof(PtzLink) == 16, "PTZ link layout");

struct IvsEventHandler
{
    // Validity flags, 1 where the device's capabilities offer the group.
    uint8_t recordValid[3] = {};                 // 0x0
    uint8_t alarmOutValid[3] = {};               // 0x3
    uint8_t ptzValid[2] = {};                    // 0x6
    uint8_t tourValid[4] = {};                   // 0x8
    uint8_t snapshotValid[2] = {};               // 0xc
    uint8_t tipValid = 0;                        // 0xe
    uint8_t mailValid = 0;                       // 0xf
    uint8_t messageValid = 0;                    // 0x10
    uint8_t beepValid = 0;                       // 0x11
    uint8_t dejitterValid = 0;                   // 0x12
    uint8_t mmsValid = 0;                        // 0x13
    uint8_t voiceValid[2] = {};                  // 0x14
    uint8_t reserved0[2] = {};
    int32_t nVideoChannelCount = 0;              // 0x18
    int32_t nAlarmOutCount = 0;                  // 0x1c
    char reserved1[0x74 - 0x20] = {};
    int32_t bRecordEnable = 0;                   // 0x74
    int32_t nRecordLatch = 0;                    // 0x78: seconds, 1-300
    uint32_t recordMask[kIvsMaskWords] = {};     // 0x7c
    int32_t bAlarmOutEnable = 0;                 // 0xbc
    int32_t nAlarmOutLatch = 0;                  // 0xc0: seconds, 1-300
    uint32_t alarmOutMask[kIvsMaskWords] = {};   // 0xc4
    int32_t bTourEnable = 0;                     // 0x104
    int32_t nTourSplitMode = 0;                  // 0x108
    uint32_t tourMask[kIvsMaskWords] = {};       // 0x10c
    int32_t bSnapshotEnable = 0;                 // 0x14c
    uint32_t snapshotMask[kIvsMaskWords] = {};   // 0x150
    int32_t bTipEnable = 0;                      // 0x190
    int32_t bMailEnable = 0;                     // 0x194
    int32_t bMessageEnable = 0;                  // 0x198
    int32_t bBeepEnable = 0;                     // 0x19c
    int32_t bMmsEnable = 0;                      // 0x1a0
    int32_t bVoiceEnable = 0;                    // 0x1a4
    char szVoiceFile[260] = {};                  // 0x1a8: local 8-bit; empty: the device's default voice
    char reserved2[0x9f4 - 0x2ac] = {};
    int32_t nDejitter = 0;                       // 0x9f4: seconds, 5-600
    char reserved3[0xa04 - 0x9f8] = {};
    // The tour as a channel list.
    int32_t bTourListValid = 0;                  // 0xa04
    int32_t bTourListEnable = 0;                 // 0xa08
    int32_t nTourListSplitMode = 0;              // 0xa0c
    int32_t nTourChannelCount = 0;               // 0xa10
    int32_t tourChannels[kIvsMaxTourChannels] = {}; // 0xa14
    int32_t bPtzEnable = 0;                      // 0xe14
    int32_t nPtzLinkCount = 0;                   // 0xe18
    PtzLink ptzLinks[kIvsMaxPtzLinks];           // 0xe1c
    char reserved4[kIvsEventHandlerSize - 0x1e1c] = {};
};
static_assert(sizeof(IvsEventHandler) == kIvsEventHandlerSize, "event-handler layout");
static_assert(offsetof(IvsEventHandler, nRecordLatch) == 0x78, "event-handler layout");
static_assert(offsetof(IvsEventHandler, nAlarmOutLatch) == 0xc0, "event-handler layout");
static_assert(offsetof(IvsEventHandler, nDejitter) == 0x9f4, "event-handler layout");
static_assert(offsetof(IvsEventHandler, nTourListSplitMode) == 0xa0c, "event-handler layout");
static_assert(offsetof(IvsEventHandler, ptzLinks) == 0xe1c, "event-handler layout");
