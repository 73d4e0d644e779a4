#pragma once

#include "netsdk/ivsrecordbase.h"

// The analyser's video analysis capabilities ("devVideoAnalyse.getCaps", 54874632 bytes): the scene types
// it supports, the limits of rules and shapes, and one capability entry per scene type with the rules that
// scene offers. Held by value inside an editor, so editors live on the heap. (The 35101192-byte record of
// the same query that the client's launch reads is described in qxnetsdk.h.)

constexpr int kIvsMaxSceneTypes = 48;
constexpr int kIvsMaxSceneCaps = 32;
constexpr int kIvsMaxRuleCaps = 128;
constexpr int kIvsMaxCapsNames = 16;
constexpr int kIvsMaxSubSceneTypes = 32;

// What one rule type of a scene supports (13320 bytes).
struct IvsRuleCaps
{
    int32_t nRuleType = 0;                               // 0x0
    int32_t nObjectTypeCount = 0;                        // 0x4
    char szObjectTypes[kIvsMaxCapsNames][128] = {};      // 0x8: a new rule takes the first
    int32_t nActionCount = 0;                            // 0x808
    char szActions[kIvsMaxCapsNames][128] = {};          // 0x80c: "Appear", "Disappear", "Inside", "Cross"
    int32_t nDetectKindCount = 0;                        // 0x100c
    char szDetectKinds[kIvsMaxCapsNames][128] = {};      // 0x1010
    int32_t nFaceTypeCount = 0;                          // 0x1810
    char szFaceTypes[kIvsMaxCapsNames][128] = {};        // 0x1814: the rule page lists at most 8
    int32_t nTriggerPosition = 0;                        // 0x2014: non-zero when the rule has an alarm position
    char reserved[13320 - 0x2018] = {};
};
static_assert(sizeof(IvsRuleCaps) == 13320, "rule capability layout");
static_assert(offsetof(IvsRuleCaps, nActionCount) == 0x808, "rule capability layout");
static_assert(offsetof(IvsRuleCaps, nDetectKindCount) == 0x100c, "rule capability layout");
static_assert(offsetof(IvsRuleCaps, szDetectKinds) == 0x1010, "rule capability layout");
static_assert(offsetof(IvsRuleCaps, szFaceTypes) == 0x1814, "rule capability layout");
static_assert(offsetof(IvsRuleCaps, nTriggerPosition) == 0x2014, "rule capability layout");

// The capabilities of one scene type (1712912 bytes); an editor copies the entry of its scene whole.
struct IvsSceneCaps
{
    char szSceneType[128] = {};                          // 0x0: matched whole and case-sensitively
    int32_t nObjectTypeCount = 0;                        // 0x80
    char szObjectTypes[kIvsMaxCapsNames][128] = {};      // 0x84
    char reserved0[0x908 - 0x884] = {};
    int32_t nRuleCount = 0;                              // 0x908
    IvsRuleCaps rules[kIvsMaxRuleCaps];                  // 0x90c: the order of the rule-type combo
    char reserved1[0x1a0d15 - 0x1a0d0c] = {};
    uint8_t bAntiDisturbance = 0;                        // 0x1a0d15
    uint8_t bDetectBalance = 0;                          // 0x1a0d16
    uint8_t bPixelMeasure = 0;                           // 0x1a0d17: object filter measure modes
    uint8_t bMetricMeasure = 0;                          // 0x1a0d18
    uint8_t bCalibratedPixelMeasure = 0;                 // 0x1a0d19
    char reserved2[0x1a0d1e - 0x1a0d1a] = {};
    uint8_t bJitter = 0;                                 // 0x1a0d1e
    uint8_t bDejitter = 0;                               // 0x1a0d1f
    int32_t nMaxCalibrateAreas = 0;                      // 0x1a0d20
    char reserved3[0x1a0d4b - 0x1a0d24] = {};
    char szSubSceneTypes[kIvsMaxSubSceneTypes][64] = {}; // 0x1a0d4b: "Gate", "Junction", ...
    char reserved4 = 0;
    int32_t nSubSceneTypeCount = 0;                      // 0x1a154c
    char reserved5[1712912 - 0x1a1550] = {};
};
static_assert(sizeof(IvsSceneCaps) == 1712912, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, szObjectTypes) == 0x84, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, nRuleCount) == 0x908, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, bAntiDisturbance) == 0x1a0d15, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, bCalibratedPixelMeasure) == 0x1a0d19, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, rules) == 0x90c, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, bDetectBalance) == 0x1a0d16, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, bJitter) == 0x1a0d1e, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, nMaxCalibrateAreas) == 0x1a0d20, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, szSubSceneTypes) == 0x1a0d4b, "scene capability layout");
static_assert(offsetof(IvsSceneCaps, nSubSceneTypeCount) == 0x1a154c, "scene capability layout");

struct IvsAnalyseCaps
{
    int32_t nSceneTypeCount = 0;                         // 0x0
    char szSceneTypes[kIvsMaxSceneTypes][128] = {};      // 0x4: "Traffic", "Normal", ...
    char reserved0[0x180c - 0x1804] = {};
    int32_t nMaxRulesPerScene = 0;                       // 0x180c: also the highest n of "Rule%1"
    char reserved1[0x1a18 - 0x1810] = {};
    int32_t nMaxLinePoints = 0;                          // 0x1a18
    int32_t nMaxRegionPoints = 0;                        // 0x1a1c
    int32_t reserved2 = 0;
    uint8_t byFilterCaps = 0;                            // 0x1a24: handed to the object filter widget
    char reserved3[3] = {};
    int32_t nMaxExcludeRegions = 0;                      // 0x1a28
    char reserved4[0x1a38 - 0x1a2c] = {};
    int32_t nTimeSectionsPerDay = 0;                     // 0x1a38
    char reserved5[0x1a58 - 0x1a3c] = {};
    int32_t nSceneCapsCount = 0;                         // 0x1a58
    IvsSceneCaps sceneCaps[kIvsMaxSceneCaps];            // 0x1a5c
    char reserved6[54874632 - (0x1a5c + kIvsMaxSceneCaps * 1712912)] = {};
};
static_assert(sizeof(IvsAnalyseCaps) == 54874632, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, nMaxRulesPerScene) == 0x180c, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, nMaxLinePoints) == 0x1a18, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, byFilterCaps) == 0x1a24, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, nMaxExcludeRegions) == 0x1a28, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, nTimeSectionsPerDay) == 0x1a38, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, nSceneCapsCount) == 0x1a58, "analysis capability layout");
static_assert(offsetof(IvsAnalyseCaps, sceneCaps) == 0x1a5c, "analysis capability layout");

// "intelli.getCaps.AnalyseMode" (4 bytes): 0 real-time streams, 1 and 2 stored files.
struct IvsAnalyseMode
{
    int32_t nAnalyseMode = 0;
};
static_assert(sizeof(IvsAnalyseMode) == 4, "analyse mode layout");

// "devVideoAnalyse.factory.getCollect" and the older "intelli.getVideoAnalyseDeviceChannels" (4 bytes).
struct IvsAnalyseChannels
{
    int32_t nChannelCount = 0;
};
static_assert(sizeof(IvsAnalyseChannels) == 4, "analysis channel count layout");
