#pragma once

#include "netsdk/ivsanalyserule.h"
#include "netsdk/ivseventhandler.h"

// The type records of the rules in a "VideoAnalyseRule" buffer, one layout per rule type (some types share
// one). Each but the traffic-flow state rule begins with the rule head; the event-handler block is followed
// directly by the week of time sections. Fields named Param or Entry are initialised by the editors and
// otherwise carried; the object filter is the 480-byte record of the object filter widget.

// The block the line and region rules begin with: the rule head; an int32 that is the crossing direction of
// the crossing rules (parameter "nDirection") and a parameter of the others; the line or region drawn; the
// event-handler block and the week of time sections.
struct IvsShapeRuleBase
{
    IvsRuleHead head;                              // 0x0
    int32_t nParam = 0;                            // 0x888
    IvsPolygon shape;                              // 0x88c
    IvsEventHandler eventHandler;                  // 0x930
    IvsWeekSections timeSections;                  // 0x52e30
};
static_assert(sizeof(IvsShapeRuleBase) == 0x535d8, "rule record layout");
static_assert(offsetof(IvsShapeRuleBase, nParam) == 0x888, "rule record layout");
static_assert(offsetof(IvsShapeRuleBase, shape) == 0x88c, "rule record layout");
static_assert(offsetof(IvsShapeRuleBase, eventHandler) == 0x930, "rule record layout");
static_assert(offsetof(IvsShapeRuleBase, timeSections) == 0x52e30, "rule record layout");

// 2 "CrossLineDetection" (681616 bytes).
struct IvsCrossLineDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535e0 - 0x535d8] = {};
    int32_t bCustomFilter = 0;                     // 0x535e0
    char reserved1[0x535e8 - 0x535e4] = {};
    uint8_t objectFilter[480] = {};                // 0x535e8
    int32_t nEntryValue = 0;                       // 0x537c8
    uint8_t byEntryCode = 0;                       // 0x537cc
    char reserved2[681616 - 0x537cd] = {};
};
static_assert(sizeof(IvsCrossLineDetectionRule) == 681616, "rule record layout");
static_assert(offsetof(IvsCrossLineDetectionRule, bCustomFilter) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsCrossLineDetectionRule, objectFilter) == 0x535e8, "rule record layout");
static_assert(offsetof(IvsCrossLineDetectionRule, nEntryValue) == 0x537c8, "rule record layout");
static_assert(offsetof(IvsCrossLineDetectionRule, byEntryCode) == 0x537cc, "rule record layout");
static_assert(IvsRuleTypeFits(2, sizeof(IvsCrossLineDetectionRule),
                              offsetof(IvsCrossLineDetectionRule, base.eventHandler)),
              "rule type table");

// 3 "CrossRegionDetection": the traffic editors use the preset, the general ones the direction
// and the actions (681624 bytes).
struct IvsCrossRegionDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535dc - 0x535d8] = {};
    int32_t nPreset = 0;                           // 0x535dc
    int32_t bCustomFilter = 0;                     // 0x535e0
    char reserved1[0x535e8 - 0x535e4] = {};
    uint8_t objectFilter[480] = {};                // 0x535e8
    int32_t nActionCount = 0;                      // 0x537c8
    uint8_t actions[4] = {};                       // 0x537cc
    int32_t nParam1 = 0;                           // 0x537d0
    int32_t nParam2 = 0;                           // 0x537d4
    int32_t nParam3 = 0;                           // 0x537d8
    int32_t nParam4 = 0;                           // 0x537dc
    char reserved2[681624 - 0x537e0] = {};
};
static_assert(sizeof(IvsCrossRegionDetectionRule) == 681624, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nPreset) == 0x535dc, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, bCustomFilter) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, objectFilter) == 0x535e8, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nActionCount) == 0x537c8, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, actions) == 0x537cc, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nParam1) == 0x537d0, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nParam2) == 0x537d4, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nParam3) == 0x537d8, "rule record layout");
static_assert(offsetof(IvsCrossRegionDetectionRule, nParam4) == 0x537dc, "rule record layout");
static_assert(IvsRuleTypeFits(3, sizeof(IvsCrossRegionDetectionRule),
                              offsetof(IvsCrossRegionDetectionRule, base.eventHandler)),
              "rule type table");

// 5 "LeftDetection", 277 "TakenAwayDetection", 278 "ParkingDetection" (341976 bytes).
struct IvsLeftDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535dc - 0x535d8] = {};
    int32_t nEntryValue = 0;                       // 0x535dc
    uint8_t byEntryCode = 0;                       // 0x535e0
    char reserved1[0x535e8 - 0x535e1] = {};
    int32_t bCustomFilter = 0;                     // 0x535e8
    char reserved2[0x535f0 - 0x535ec] = {};
    uint8_t objectFilter[480] = {};                // 0x535f0
    char reserved3[341976 - 0x537d0] = {};
};
static_assert(sizeof(IvsLeftDetectionRule) == 341976, "rule record layout");
static_assert(offsetof(IvsLeftDetectionRule, nEntryValue) == 0x535dc, "rule record layout");
static_assert(offsetof(IvsLeftDetectionRule, byEntryCode) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsLeftDetectionRule, bCustomFilter) == 0x535e8, "rule record layout");
static_assert(offsetof(IvsLeftDetectionRule, objectFilter) == 0x535f0, "rule record layout");
static_assert(IvsRuleTypeFits(5, sizeof(IvsLeftDetectionRule), offsetof(IvsLeftDetectionRule, base.eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(277, sizeof(IvsLeftDetectionRule), offsetof(IvsLeftDetectionRule, base.eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(278, sizeof(IvsLeftDetectionRule), offsetof(IvsLeftDetectionRule, base.eventHandler)),
              "rule type table");

// 7 "WanderDetection" (341984 bytes).
struct IvsWanderDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535dc - 0x535d8] = {};
    int32_t nEntryValue = 0;                       // 0x535dc
    uint8_t byEntryCode = 0;                       // 0x535e0
    char reserved1[0x535ec - 0x535e1] = {};
    int32_t nParam2 = 0;                           // 0x535ec
    int32_t bCustomFilter = 0;                     // 0x535f0
    char reserved2[0x535f8 - 0x535f4] = {};
    uint8_t objectFilter[480] = {};                // 0x535f8
    char reserved3[341984 - 0x537d8] = {};
};
static_assert(sizeof(IvsWanderDetectionRule) == 341984, "rule record layout");
static_assert(offsetof(IvsWanderDetectionRule, nEntryValue) == 0x535dc, "rule record layout");
static_assert(offsetof(IvsWanderDetectionRule, byEntryCode) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsWanderDetectionRule, nParam2) == 0x535ec, "rule record layout");
static_assert(offsetof(IvsWanderDetectionRule, bCustomFilter) == 0x535f0, "rule record layout");
static_assert(offsetof(IvsWanderDetectionRule, objectFilter) == 0x535f8, "rule record layout");
static_assert(IvsRuleTypeFits(7, sizeof(IvsWanderDetectionRule), offsetof(IvsWanderDetectionRule, base.eventHandler)),
              "rule type table");

// 8 "Preservation" (341468 bytes).
struct IvsPreservationRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[341468 - 0x535d8] = {};
};
static_assert(sizeof(IvsPreservationRule) == 341468, "rule record layout");
static_assert(IvsRuleTypeFits(8, sizeof(IvsPreservationRule), offsetof(IvsPreservationRule, base.eventHandler)),
              "rule type table");

// 9 "MoveDetection" (341984 bytes).
struct IvsMoveDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535e0 - 0x535d8] = {};
    int32_t nEntryValue = 0;                       // 0x535e0
    uint8_t byEntryCode = 0;                       // 0x535e4
    char reserved1[0x535ec - 0x535e5] = {};
    int32_t bCustomFilter = 0;                     // 0x535ec
    uint8_t objectFilter[480] = {};                // 0x535f0
    int32_t nDetectKindCount = 0;                  // 0x537d0
    uint8_t detectKinds[12] = {};                  // 0x537d4
};
static_assert(sizeof(IvsMoveDetectionRule) == 341984, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, nEntryValue) == 0x535e0, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, byEntryCode) == 0x535e4, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, bCustomFilter) == 0x535ec, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, objectFilter) == 0x535f0, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, nDetectKindCount) == 0x537d0, "rule record layout");
static_assert(offsetof(IvsMoveDetectionRule, detectKinds) == 0x537d4, "rule record layout");
static_assert(IvsRuleTypeFits(9, sizeof(IvsMoveDetectionRule), offsetof(IvsMoveDetectionRule, base.eventHandler)),
              "rule type table");

// 12 "FireDetection", 13 "SmokeDetection" (341472 bytes).
struct IvsFireDetectionRule
{
    IvsShapeRuleBase base;                         // 0x0
    char reserved0[0x535dc - 0x535d8] = {};
    int32_t nParam2 = 0;                           // 0x535dc
};
static_assert(sizeof(IvsFireDetectionRule) == 341472, "rule record layout");
static_assert(offsetof(IvsFireDetectionRule, nParam2) == 0x535dc, "rule record layout");
static_assert(IvsRuleTypeFits(12, sizeof(IvsFireDetectionRule), offsetof(IvsFireDetectionRule, base.eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(13, sizeof(IvsFireDetectionRule), offsetof(IvsFireDetectionRule, base.eventHandler)),
              "rule type table");

// 19 "VideoAbnormalDetection" (341636 bytes).
struct IvsVideoAbnormalDetectionRule
{
    IvsRuleHead head;                              // 0x0
    char reserved0[0x88c - 0x888] = {};
    int32_t nKindCount = 0;                        // 0x88c
    uint8_t kinds[32] = {};                        // 0x890
    int32_t nParam = 0;                            // 0x8b0
    IvsEventHandler eventHandler;                  // 0x8b4
    IvsWeekSections timeSections;                  // 0x52db4
    IvsPolygon abnormalRegion;                     // 0x5355c: drawn in a "Prison" scene only
    char reserved1[341636 - 0x53600] = {};
};
static_assert(sizeof(IvsVideoAbnormalDetectionRule) == 341636, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, nKindCount) == 0x88c, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, kinds) == 0x890, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, nParam) == 0x8b0, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, eventHandler) == 0x8b4, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, timeSections) == 0x52db4, "rule record layout");
static_assert(offsetof(IvsVideoAbnormalDetectionRule, abnormalRegion) == 0x5355c, "rule record layout");
static_assert(IvsRuleTypeFits(19, sizeof(IvsVideoAbnormalDetectionRule),
                              offsetof(IvsVideoAbnormalDetectionRule, eventHandler)),
              "rule type table");

// 23 "TrafficUturn" (345916 bytes).
struct IvsTrafficUturnRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nLane = 0;                             // 0x888
    char reserved0[0x890 - 0x88c] = {};
    IvsPolygon preLine;                            // 0x890
    IvsPolygon middleLine;                         // 0x934
    IvsPolygon confirmLine;                        // 0x9d8
    char reserved1[0xa8c - 0xa7c] = {};
    char szText[4096] = {};                        // 0xa8c
    IvsEventHandler eventHandler;                  // 0x1a8c
    IvsWeekSections timeSections;                  // 0x53f8c
    int32_t nPreset = 0;                           // 0x54734
    char reserved2[345916 - 0x54738] = {};
};
static_assert(sizeof(IvsTrafficUturnRule) == 345916, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, nLane) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, preLine) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, middleLine) == 0x934, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, confirmLine) == 0x9d8, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, szText) == 0xa8c, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, eventHandler) == 0x1a8c, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, timeSections) == 0x53f8c, "rule record layout");
static_assert(offsetof(IvsTrafficUturnRule, nPreset) == 0x54734, "rule record layout");
static_assert(IvsRuleTypeFits(23, sizeof(IvsTrafficUturnRule), offsetof(IvsTrafficUturnRule, eventHandler)),
              "rule type table");

// 27 "TrafficJam" (341480 bytes).
struct IvsTrafficJamRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    int32_t nParam1 = 0;                           // 0x890
    int32_t nParam2 = 0;                           // 0x894
    char reserved0[0x89c - 0x898] = {};
    IvsEventHandler eventHandler;                  // 0x89c
    IvsWeekSections timeSections;                  // 0x52d9c
    char reserved1[341480 - 0x53544] = {};
};
static_assert(sizeof(IvsTrafficJamRule) == 341480, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, nParam1) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, nParam2) == 0x894, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, eventHandler) == 0x89c, "rule record layout");
static_assert(offsetof(IvsTrafficJamRule, timeSections) == 0x52d9c, "rule record layout");
static_assert(IvsRuleTypeFits(27, sizeof(IvsTrafficJamRule), offsetof(IvsTrafficJamRule, eventHandler)),
              "rule type table");

// 258 "TrafficRetrograde" (341640 bytes).
struct IvsTrafficRetrogradeRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    char reserved0[0x894 - 0x890] = {};
    IvsEventHandler eventHandler;                  // 0x894
    IvsWeekSections timeSections;                  // 0x52d94
    IvsPolygon detectRegion;                       // 0x5353c
    char reserved1[0x53684 - 0x535e0] = {};
    int32_t nParam = 0;                            // 0x53684
};
static_assert(sizeof(IvsTrafficRetrogradeRule) == 341640, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, eventHandler) == 0x894, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, timeSections) == 0x52d94, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, detectRegion) == 0x5353c, "rule record layout");
static_assert(offsetof(IvsTrafficRetrogradeRule, nParam) == 0x53684, "rule record layout");
static_assert(IvsRuleTypeFits(258, sizeof(IvsTrafficRetrogradeRule), offsetof(IvsTrafficRetrogradeRule, eventHandler)),
              "rule type table");

// 262 "TrafficOverSpeed" (341316 bytes).
struct IvsTrafficOverSpeedRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    int32_t nParam1 = 0;                           // 0x890
    char reserved0[0x898 - 0x894] = {};
    int32_t nParam2 = 0;                           // 0x898
    IvsEventHandler eventHandler;                  // 0x89c
    IvsWeekSections timeSections;                  // 0x52d9c
};
static_assert(sizeof(IvsTrafficOverSpeedRule) == 341316, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, nParam1) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, nParam2) == 0x898, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, eventHandler) == 0x89c, "rule record layout");
static_assert(offsetof(IvsTrafficOverSpeedRule, timeSections) == 0x52d9c, "rule record layout");
static_assert(IvsRuleTypeFits(262, sizeof(IvsTrafficOverSpeedRule), offsetof(IvsTrafficOverSpeedRule, eventHandler)),
              "rule type table");

// 263 "TrafficUnderSpeed" (341316 bytes).
struct IvsTrafficUnderSpeedRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    char reserved0[0x894 - 0x890] = {};
    int32_t nParam1 = 0;                           // 0x894
    int32_t nParam2 = 0;                           // 0x898
    IvsEventHandler eventHandler;                  // 0x89c
    IvsWeekSections timeSections;                  // 0x52d9c
};
static_assert(sizeof(IvsTrafficUnderSpeedRule) == 341316, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, nParam1) == 0x894, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, nParam2) == 0x898, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, eventHandler) == 0x89c, "rule record layout");
static_assert(offsetof(IvsTrafficUnderSpeedRule, timeSections) == 0x52d9c, "rule record layout");
static_assert(IvsRuleTypeFits(263, sizeof(IvsTrafficUnderSpeedRule), offsetof(IvsTrafficUnderSpeedRule, eventHandler)),
              "rule type table");

// 264 "TrafficParking" (341480 bytes).
struct IvsTrafficParkingRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    char reserved0[0x890 - 0x88c] = {};
    int32_t nParam1 = 0;                           // 0x890
    int32_t nParam2 = 0;                           // 0x894
    int32_t nParam3 = 0;                           // 0x898
    IvsEventHandler eventHandler;                  // 0x89c
    IvsWeekSections timeSections;                  // 0x52d9c
    IvsPolygon detectRegion;                       // 0x53544
};
static_assert(sizeof(IvsTrafficParkingRule) == 341480, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, nParam1) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, nParam2) == 0x894, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, nParam3) == 0x898, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, eventHandler) == 0x89c, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, timeSections) == 0x52d9c, "rule record layout");
static_assert(offsetof(IvsTrafficParkingRule, detectRegion) == 0x53544, "rule record layout");
static_assert(IvsRuleTypeFits(264, sizeof(IvsTrafficParkingRule), offsetof(IvsTrafficParkingRule, eventHandler)),
              "rule type table");

// 266 "TrafficCrossLane", 270 "TrafficYellowPlateInLane", 283 "TrafficVehicleInRoute" (341632 bytes).
struct IvsTrafficCrossLaneRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    IvsEventHandler eventHandler;                  // 0x890
    IvsWeekSections timeSections;                  // 0x52d90
    char reserved0[341632 - 0x53538] = {};
};
static_assert(sizeof(IvsTrafficCrossLaneRule) == 341632, "rule record layout");
static_assert(offsetof(IvsTrafficCrossLaneRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficCrossLaneRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficCrossLaneRule, eventHandler) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficCrossLaneRule, timeSections) == 0x52d90, "rule record layout");
static_assert(IvsRuleTypeFits(266, sizeof(IvsTrafficCrossLaneRule), offsetof(IvsTrafficCrossLaneRule, eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(270, sizeof(IvsTrafficCrossLaneRule), offsetof(IvsTrafficCrossLaneRule, eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(283, sizeof(IvsTrafficCrossLaneRule), offsetof(IvsTrafficCrossLaneRule, eventHandler)),
              "rule type table");

// 267 "TrafficOverYellowLine" (341468 bytes).
struct IvsTrafficOverYellowLineRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    int32_t nLane = 0;                             // 0x88c
    IvsEventHandler eventHandler;                  // 0x890
    IvsWeekSections timeSections;                  // 0x52d90
    IvsPolygon detectRegion;                       // 0x53538
};
static_assert(sizeof(IvsTrafficOverYellowLineRule) == 341468, "rule record layout");
static_assert(offsetof(IvsTrafficOverYellowLineRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficOverYellowLineRule, nLane) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficOverYellowLineRule, eventHandler) == 0x890, "rule record layout");
static_assert(offsetof(IvsTrafficOverYellowLineRule, timeSections) == 0x52d90, "rule record layout");
static_assert(offsetof(IvsTrafficOverYellowLineRule, detectRegion) == 0x53538, "rule record layout");
static_assert(IvsRuleTypeFits(267, sizeof(IvsTrafficOverYellowLineRule),
                              offsetof(IvsTrafficOverYellowLineRule, eventHandler)),
              "rule type table");

// 301 "TrafficPedestrain", 302 "TrafficThrow" (nParam is 302's) (341472 bytes).
struct IvsTrafficPedestrainRule
{
    IvsRuleHead head;                              // 0x0
    int32_t nPreset = 0;                           // 0x888
    IvsEventHandler eventHandler;                  // 0x88c
    IvsWeekSections timeSections;                  // 0x52d8c
    char reserved0[0x53538 - 0x53534] = {};
    IvsPolygon detectRegion;                       // 0x53538
    int32_t nParam = 0;                            // 0x535dc
};
static_assert(sizeof(IvsTrafficPedestrainRule) == 341472, "rule record layout");
static_assert(offsetof(IvsTrafficPedestrainRule, nPreset) == 0x888, "rule record layout");
static_assert(offsetof(IvsTrafficPedestrainRule, eventHandler) == 0x88c, "rule record layout");
static_assert(offsetof(IvsTrafficPedestrainRule, timeSections) == 0x52d8c, "rule record layout");
static_assert(offsetof(IvsTrafficPedestrainRule, detectRegion) == 0x53538, "rule record layout");
static_assert(offsetof(IvsTrafficPedestrainRule, nParam) == 0x535dc, "rule record layout");
static_assert(IvsRuleTypeFits(301, sizeof(IvsTrafficPedestrainRule), offsetof(IvsTrafficPedestrainRule, eventHandler)),
              "rule type table");
static_assert(IvsRuleTypeFits(302, sizeof(IvsTrafficPedestrainRule), offsetof(IvsTrafficPedestrainRule, eventHandler)),
              "rule type table");

// 275 "RetrogradeDetection" (342128 bytes).
struct IvsRetrogradeDetectionRule
{
    IvsRuleHead head;                              // 0x0
    char reserved0[0x88c - 0x888] = {};
    IvsPolygon region;                             // 0x88c
    IvsPolygon directionLine;                      // 0x930
    int32_t bCustomFilter = 0;                     // 0x9d4
    uint8_t objectFilter[480] = {};                // 0x9d8
    int32_t nEntryValue = 0;                       // 0xbb8
    uint8_t byEntryCode = 0;                       // 0xbbc
    char reserved1[0xbc4 - 0xbbd] = {};
    IvsEventHandler eventHandler;                  // 0xbc4
    IvsWeekSections timeSections;                  // 0x530c4
    char reserved2[342128 - 0x5386c] = {};
};
static_assert(sizeof(IvsRetrogradeDetectionRule) == 342128, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, region) == 0x88c, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, directionLine) == 0x930, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, bCustomFilter) == 0x9d4, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, objectFilter) == 0x9d8, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, nEntryValue) == 0xbb8, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, byEntryCode) == 0xbbc, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, eventHandler) == 0xbc4, "rule record layout");
static_assert(offsetof(IvsRetrogradeDetectionRule, timeSections) == 0x530c4, "rule record layout");
static_assert(IvsRuleTypeFits(275, sizeof(IvsRetrogradeDetectionRule),
                              offsetof(IvsRetrogradeDetectionRule, eventHandler)),
              "rule type table");

// 287 "CrossFenceDetection" (342136 bytes).
struct IvsCrossFenceDetectionRule
{
    IvsRuleHead head;                              // 0x0
    char reserved0[0x88c - 0x888] = {};
    int32_t nDirection = 0;                        // 0x88c
    IvsPolygon firstLine;                          // 0x890
    IvsPolygon secondLine;                         // 0x934
    int32_t bCustomFilter = 0;                     // 0x9d8
    char reserved1[0x9e0 - 0x9dc] = {};
    uint8_t objectFilter[480] = {};                // 0x9e0
    int32_t nEntryValue = 0;                       // 0xbc0
    uint8_t byEntryCode = 0;                       // 0xbc4
    char reserved2[0xbcc - 0xbc5] = {};
    IvsEventHandler eventHandler;                  // 0xbcc
    IvsWeekSections timeSections;                  // 0x530cc
    char reserved3[342136 - 0x53874] = {};
};
static_assert(sizeof(IvsCrossFenceDetectionRule) == 342136, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, nDirection) == 0x88c, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, firstLine) == 0x890, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, secondLine) == 0x934, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, bCustomFilter) == 0x9d8, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, objectFilter) == 0x9e0, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, nEntryValue) == 0xbc0, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, byEntryCode) == 0xbc4, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, eventHandler) == 0xbcc, "rule record layout");
static_assert(offsetof(IvsCrossFenceDetectionRule, timeSections) == 0x530cc, "rule record layout");
static_assert(IvsRuleTypeFits(287, sizeof(IvsCrossFenceDetectionRule),
                              offsetof(IvsCrossFenceDetectionRule, eventHandler)),
              "rule type table");

// 281 "TrafficFlowState" (in memory only; stored in "TrafficFlowStat") (339416 bytes).
struct IvsTrafficFlowStateRule
{
    char szName[128] = {};                         // 0x0
    uint8_t bEnable = 0;                           // 0x80
    char reserved0[0x84 - 0x81] = {};
    int32_t nPreset = 0;                           // 0x84
    int32_t nLane = 0;                             // 0x88
    int32_t nFlowParam = 0;                        // 0x8c
    uint8_t flowParams[160] = {};                  // 0x90
    IvsEventHandler eventHandler;                  // 0x130
    IvsWeekSections timeSections;                  // 0x52630
};
static_assert(sizeof(IvsTrafficFlowStateRule) == 339416, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, szName) == 0x0, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, bEnable) == 0x80, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, nPreset) == 0x84, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, nLane) == 0x88, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, nFlowParam) == 0x8c, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, flowParams) == 0x90, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, eventHandler) == 0x130, "rule record layout");
static_assert(offsetof(IvsTrafficFlowStateRule, timeSections) == 0x52630, "rule record layout");
static_assert(IvsRuleTypeFits(281, sizeof(IvsTrafficFlowStateRule), offsetof(IvsTrafficFlowStateRule, eventHandler)),
              "rule type table");

using IvsTakenAwayDetectionRule = IvsLeftDetectionRule;
using IvsParkingDetectionRule = IvsLeftDetectionRule;
using IvsSmokeDetectionRule = IvsFireDetectionRule;
using IvsTrafficYellowPlateInLaneRule = IvsTrafficCrossLaneRule;
using IvsTrafficVehicleInRouteRule = IvsTrafficCrossLaneRule;
using IvsTrafficThrowRule = IvsTrafficPedestrainRule;

#include "netsdk/ivsrulerecords_general.h"
