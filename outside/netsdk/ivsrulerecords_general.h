#pragma once

#include "netsdk/ivsrulerecords.h"

// Type records of the rules that only the general, face, people-counting and ATM editors create (included
// by ivsrulerecords.h, which holds IvsShapeRuleBase). Where a record begins with IvsShapeRuleBase,
// base.shape is the rule's first shape and base.nParam the field the comment names. Durations and
// intervals are seconds unless said otherwise.

// Two corners of a rectangle, as a bounding box in device coordinates (16 bytes).
struct IvsRuleBox
{
    int32_t nLeft = 0;
    int32_t nTop = 0;
    int32_t nRight = 0;
    int32_t nBottom = 0;
};
static_assert(sizeof(IvsRuleBox) == 16, "rule box layout");

constexpr int kIvsMaxFaceTypes = 8;
constexpr int kIvsMaxTriggerModes = 64;

// 4 "PasteDetection": base.shape the region (on the ATM page the detection region), base.nParam the minimum
// duration (341472 bytes).
struct IvsPasteDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[341472 - 0x535d8] = {};
};
static_assert(sizeof(IvsPasteDetectionRule) == 341472, "rule record layout");
static_assert(IvsRuleTypeFits(4, sizeof(IvsPasteDetectionRule), offsetof(IvsPasteDetectionRule, base.eventHandler)),
              "rule type table");

// 11 "RioterDetection": base.shape the crowd region, base.nParam the minimum duration; the sensitivity is
// the head's 8-bit one; the smallest crowd as a box (341488 bytes).
struct IvsRioterDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t nReportInterval = 0;                   // 0x535d8
    IvsRuleBox minRegion;                          // 0x535dc
    char reserved0[341488 - 0x535ec] = {};
};
static_assert(sizeof(IvsRioterDetectionRule) == 341488, "rule record layout");
static_assert(offsetof(IvsRioterDetectionRule, nReportInterval) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsRioterDetectionRule, minRegion) == 0x535dc, "rule record layout");
static_assert(IvsRuleTypeFits(11, sizeof(IvsRioterDetectionRule), offsetof(IvsRioterDetectionRule, base.eventHandler)),
              "rule type table");

// 14 "FightDetection": base.shape the region (used while detecting by video), base.nParam the detect mode
// (1 video, 2 audio, 3 both); nParam2 is the device's and new rules write 2 (341476 bytes).
struct IvsFightDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t nSensitivity = 0;                      // 0x535d8
    int32_t nParam2 = 0;                           // 0x535dc
    char reserved0[341476 - 0x535e0] = {};
};
static_assert(sizeof(IvsFightDetectionRule) == 341476, "rule record layout");
static_assert(offsetof(IvsFightDetectionRule, nSensitivity) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsFightDetectionRule, nParam2) == 0x535dc, "rule record layout");
static_assert(IvsRuleTypeFits(14, sizeof(IvsFightDetectionRule), offsetof(IvsFightDetectionRule, base.eventHandler)),
              "rule type table");

// 16 "NumberStat" (people counting): base.shape the counting region, base.nParam carried; the region kind
// (0 the region only, 1 the region and the direction), the direction as two points and the record interval
// (341488 bytes).
struct IvsNumberStatRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t nRegionKind = 0;                       // 0x535d8
    IvsPoint direction[2];                         // 0x535dc
    int32_t nRecordInterval = 0;                   // 0x535ec
};
static_assert(sizeof(IvsNumberStatRule) == 341488, "rule record layout");
static_assert(offsetof(IvsNumberStatRule, nRegionKind) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsNumberStatRule, direction) == 0x535dc, "rule record layout");
static_assert(offsetof(IvsNumberStatRule, nRecordInterval) == 0x535ec, "rule record layout");
static_assert(IvsRuleTypeFits(16, sizeof(IvsNumberStatRule), offsetof(IvsNumberStatRule, base.eventHandler)),
              "rule type table");

// 26 "FaceDetection": base.shape the detection region, base.nParam the minimum duration; the face types
// (342492 bytes).
struct IvsFaceDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t nFaceTypeCount = 0;                    // 0x535d8
    char szFaceTypes[kIvsMaxFaceTypes][128] = {};  // 0x535dc
};
static_assert(sizeof(IvsFaceDetectionRule) == 342492, "rule record layout");
static_assert(offsetof(IvsFaceDetectionRule, nFaceTypeCount) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsFaceDetectionRule, szFaceTypes) == 0x535dc, "rule record layout");
static_assert(IvsRuleTypeFits(26, sizeof(IvsFaceDetectionRule), offsetof(IvsFaceDetectionRule, base.eventHandler)),
              "rule type table");

// 279 "FaceRecognition": no shape; the similarity (50..100) and the two bytes after it, which new rules
// write as 5 and 1, then the most candidates (341304 bytes).
struct IvsFaceRecognitionRule
{
    IvsRuleHead head;                              // 0x0
    uint8_t bySimilarity = 0;                      // 0x888
    uint8_t byParam2 = 0;                          // 0x889
    uint8_t byParam3 = 0;                          // 0x88a
    uint8_t reserved0 = 0;
    int32_t nMaxCandidate = 0;                     // 0x88c: 1..3
    IvsEventHandler eventHandler;                  // 0x890
    IvsWeekSections timeSections;                  // 0x52d90
};
static_assert(sizeof(IvsFaceRecognitionRule) == 341304, "rule record layout");
static_assert(offsetof(IvsFaceRecognitionRule, bySimilarity) == 0x888, "rule record layout");
static_assert(offsetof(IvsFaceRecognitionRule, byParam3) == 0x88a, "rule record layout");
static_assert(offsetof(IvsFaceRecognitionRule, nMaxCandidate) == 0x88c, "rule record layout");
static_assert(offsetof(IvsFaceRecognitionRule, eventHandler) == 0x890, "rule record layout");
static_assert(offsetof(IvsFaceRecognitionRule, timeSections) == 0x52d90, "rule record layout");
static_assert(IvsRuleTypeFits(279, sizeof(IvsFaceRecognitionRule), offsetof(IvsFaceRecognitionRule, eventHandler)),
              "rule type table");

// 286 "PrisonerRiseDetection": base.shape the bed region (4 points), base.nParam the bed side (1 left,
// 2 right); the alarm line and the sleep direction as point pairs (342000 bytes).
struct IvsPrisonerRiseDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    IvsPoint alarmLine[2];                         // 0x535d8
    IvsPoint sleepDirection[2];                    // 0x535e8
    int32_t bCustomFilter = 0;                     // 0x535f8
    char reserved0[0x53600 - 0x535fc] = {};
    uint8_t objectFilter[480] = {};                // 0x53600
    char reserved1[342000 - 0x537e0] = {};
};
static_assert(sizeof(IvsPrisonerRiseDetectionRule) == 342000, "rule record layout");
static_assert(offsetof(IvsPrisonerRiseDetectionRule, alarmLine) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsPrisonerRiseDetectionRule, sleepDirection) == 0x535e8, "rule record layout");
static_assert(offsetof(IvsPrisonerRiseDetectionRule, bCustomFilter) == 0x535f8, "rule record layout");
static_assert(offsetof(IvsPrisonerRiseDetectionRule, objectFilter) == 0x53600, "rule record layout");
static_assert(IvsRuleTypeFits(286, sizeof(IvsPrisonerRiseDetectionRule),
                              offsetof(IvsPrisonerRiseDetectionRule, base.eventHandler)),
              "rule type table");

// 294 "AudioAbnormalDetection": no shape; the decibel threshold, the minimum duration in milliseconds and a
// field of the device's that new rules write as 1000 (341312 bytes).
struct IvsAudioAbnormalDetectionRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nDecibel = 0;                          // 0x888
    int32_t nMinDurationMs = 0;                    // 0x88c
    int32_t nParam = 0;                            // 0x890
    IvsEventHandler eventHandler;                  // 0x894
    IvsWeekSections timeSections;                  // 0x52d94
    char reserved0[341312 - 0x5353c] = {};
};
static_assert(sizeof(IvsAudioAbnormalDetectionRule) == 341312, "rule record layout");
static_assert(offsetof(IvsAudioAbnormalDetectionRule, nDecibel) == 0x888, "rule record layout");
static_assert(offsetof(IvsAudioAbnormalDetectionRule, nMinDurationMs) == 0x88c, "rule record layout");
static_assert(offsetof(IvsAudioAbnormalDetectionRule, nParam) == 0x890, "rule record layout");
static_assert(offsetof(IvsAudioAbnormalDetectionRule, eventHandler) == 0x894, "rule record layout");
static_assert(offsetof(IvsAudioAbnormalDetectionRule, timeSections) == 0x52d94, "rule record layout");
static_assert(IvsRuleTypeFits(294, sizeof(IvsAudioAbnormalDetectionRule),
                              offsetof(IvsAudioAbnormalDetectionRule, eventHandler)),
              "rule type table");

// 296 "ClimbDetection": base.shape the climb line, base.nParam carried (341952 bytes).
struct IvsClimbDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t bCustomFilter = 0;                     // 0x535d8
    char reserved0[0x535e0 - 0x535dc] = {};
    uint8_t objectFilter[480] = {};                // 0x535e0
};
static_assert(sizeof(IvsClimbDetectionRule) == 341952, "rule record layout");
static_assert(offsetof(IvsClimbDetectionRule, bCustomFilter) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsClimbDetectionRule, objectFilter) == 0x535e0, "rule record layout");
static_assert(IvsRuleTypeFits(296, sizeof(IvsClimbDetectionRule), offsetof(IvsClimbDetectionRule, base.eventHandler)),
              "rule type table");

// 297 "LeaveDetection": base.shape the region, base.nParam the minimum duration; the report interval and the
// trigger modes, one 32-bit word each (342224 bytes).
struct IvsLeaveDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    int32_t nReportInterval = 0;                   // 0x535d8
    int32_t nTriggerModeCount = 0;                 // 0x535dc
    int32_t triggerModes[kIvsMaxTriggerModes] = {}; // 0x535e0
    int32_t bCustomFilter = 0;                     // 0x536e0
    char reserved0[0x536e8 - 0x536e4] = {};
    uint8_t objectFilter[480] = {};                // 0x536e8
    char reserved1[342224 - 0x538c8] = {};
};
static_assert(sizeof(IvsLeaveDetectionRule) == 342224, "rule record layout");
static_assert(offsetof(IvsLeaveDetectionRule, nReportInterval) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsLeaveDetectionRule, nTriggerModeCount) == 0x535dc, "rule record layout");
static_assert(offsetof(IvsLeaveDetectionRule, triggerModes) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsLeaveDetectionRule, bCustomFilter) == 0x536e0, "rule record layout");
static_assert(offsetof(IvsLeaveDetectionRule, objectFilter) == 0x536e8, "rule record layout");
static_assert(IvsRuleTypeFits(297, sizeof(IvsLeaveDetectionRule), offsetof(IvsLeaveDetectionRule, base.eventHandler)),
              "rule type table");
