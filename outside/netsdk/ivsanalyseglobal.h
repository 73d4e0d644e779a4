#pragma once

#include "netsdk/ivsrecordbase.h"

// "VideoAnalyseGlobal" (6257712 bytes): the channel's scenes with their lanes, calibration and day and night
// times. Scene 1 is inline; scenes 2..33 are further scenes, whose fields lie at other offsets than scene
// 1's (lane count at 0x52c, not 0x128). The day-night and calibration lists of scenes 2..10 are registry
// buffers (entry n-2 for scene n).

constexpr int kIvsMaxLanes = 8;
constexpr int kIvsMaxLaneDirections = 8;
constexpr int kIvsMaxCalibrateAreas = 10;
constexpr int kIvsMaxStaffs = 20;
constexpr int kIvsMaxFurtherScenes = 32;
constexpr int kIvsMaxListedScenes = 9;

// A lane (2080 bytes). Up- and down-going names fill 16 bytes without a terminating zero when 16 long.
struct IvsLane
{
    int32_t nLaneNo = 0;                                // 0x0: 0-based
    int32_t reserved0 = 0;
    IvsPoint leftLine[kIvsMaxShapePoints];              // 0x8
    int32_t nLeftLineCount = 0;                         // 0xa8
    IvsPoint rightLine[kIvsMaxShapePoints];             // 0xac
    int32_t nRightLineCount = 0;                        // 0x14c
    int32_t nLeftLineType = 0;                          // 0x150: 1 white solid, 2 white dotted, 3 yellow
    int32_t nRightLineType = 0;                         // 0x154
    int32_t bHasDirection = 0;                          // 0x158
    int32_t nDirectionCount = 0;                        // 0x15c
    char szDirections[kIvsMaxLaneDirections][128] = {}; // 0x160: "Straight", "TurnLeft", "TurnRight", "U-Turn"
    char reserved1[0x609 - 0x560] = {};
    uint8_t bPlateLane = 0;                             // 0x609: written 1 by the plate editor
    char reserved2[0x6b0 - 0x60a] = {};
    int32_t nPreLineCount = 0;                          // 0x6b0: at most 2
    IvsPoint preLine[kIvsMaxShapePoints];               // 0x6b4
    char reserved3[0x7f8 - 0x754] = {};
    int32_t nDriveDirection = 0;                        // 0x7f8: 0 approach, 1 leave
    char szUpGoing[16] = {};                            // 0x7fc
    char szDownGoing[16] = {};                          // 0x80c
    int32_t reserved4 = 0;
};
static_assert(sizeof(IvsLane) == 2080, "lane layout");
static_assert(offsetof(IvsLane, nLeftLineCount) == 0xa8, "lane layout");
static_assert(offsetof(IvsLane, nRightLineCount) == 0x14c, "lane layout");
static_assert(offsetof(IvsLane, szDirections) == 0x160, "lane layout");
static_assert(offsetof(IvsLane, bPlateLane) == 0x609, "lane layout");
static_assert(offsetof(IvsLane, nPreLineCount) == 0x6b0, "lane layout");
static_assert(offsetof(IvsLane, nDriveDirection) == 0x7f8, "lane layout");
static_assert(offsetof(IvsLane, szDownGoing) == 0x80c, "lane layout");
static_assert(offsetof(IvsLane, leftLine) == 0x8, "lane layout");
static_assert(offsetof(IvsLane, rightLine) == 0xac, "lane layout");
static_assert(offsetof(IvsLane, nLeftLineType) == 0x150, "lane layout");
static_assert(offsetof(IvsLane, bHasDirection) == 0x158, "lane layout");
static_assert(offsetof(IvsLane, preLine) == 0x6b4, "lane layout");
static_assert(offsetof(IvsLane, szUpGoing) == 0x7fc, "lane layout");

// A calibration staff (24 bytes): end points, real length in metres, kind 1 horizontal, 2 vertical.
struct IvsStaff
{
    int32_t nX1 = 0;
    int32_t nY1 = 0;
    int32_t nX2 = 0;
    int32_t nY2 = 0;
    float fLength = 0.0f;
    int32_t nKind = 0;
};
static_assert(sizeof(IvsStaff) == 24, "staff layout");

// A calibration area (824 bytes).
struct IvsCalibrateArea
{
    char reserved0[0xa8] = {};
    int32_t nPointCount = 0;                            // 0xa8: 4 when drawn as a rectangle
    IvsPoint points[kIvsMaxShapePoints];                // 0xac
    int32_t nStaffCount = 0;                            // 0x14c
    IvsStaff staffs[kIvsMaxStaffs];                     // 0x150
    int32_t nSaved = 0;                                 // 0x330: written 1
    int32_t reserved1 = 0;
};
static_assert(sizeof(IvsCalibrateArea) == 824, "calibration area layout");
static_assert(offsetof(IvsCalibrateArea, nStaffCount) == 0x14c, "calibration area layout");
static_assert(offsetof(IvsCalibrateArea, nSaved) == 0x330, "calibration area layout");
static_assert(offsetof(IvsCalibrateArea, points) == 0xac, "calibration area layout");
static_assert(offsetof(IvsCalibrateArea, staffs) == 0x150, "calibration area layout");

// Day-night list entry of a further scene (60 bytes).
struct IvsDayNightEntry
{
    IvsTimePeriod day;
    IvsTimePeriod night;
    char reserved[12] = {};
};
static_assert(sizeof(IvsDayNightEntry) == 60, "day-night entry layout");

// Calibration list entry of a further scene (8244 bytes).
struct IvsSceneCalibration
{
    int32_t nAreaCount = 0;                             // 0 or 1
    IvsCalibrateArea areas[kIvsMaxCalibrateAreas];
};
static_assert(sizeof(IvsSceneCalibration) == 8244, "scene calibration layout");

// Scenes 2..33 (189792 bytes).
struct IvsFurtherScene
{
    char szSceneType[128] = {};                         // 0x0: "Traffic"
    char reserved0[0x128 - 0x80] = {};
    int32_t nPlateHintFlag = 0;                         // 0x128
    char szPlateHint[1024] = {};                        // 0x12c
    int32_t nLaneCount = 0;                             // 0x52c
    IvsLane lanes[kIvsMaxLanes];                        // 0x530
    char reserved1[189792 - 0x4630] = {};
};
static_assert(sizeof(IvsFurtherScene) == 189792, "further scene layout");
static_assert(offsetof(IvsFurtherScene, nPlateHintFlag) == 0x128, "further scene layout");
static_assert(offsetof(IvsFurtherScene, nLaneCount) == 0x52c, "further scene layout");
static_assert(offsetof(IvsFurtherScene, lanes) == 0x530, "further scene layout");
static_assert(offsetof(IvsFurtherScene, szPlateHint) == 0x12c, "further scene layout");

struct IvsAnalyseGlobal
{
    char szSceneType[128] = {};                         // 0x0: selects the scene capability entry
    double dCameraHeight = 0.0;                         // 0x80
    char reserved0[0xa0 - 0x88] = {};
    int32_t nNearDistance = 0;                          // 0xa0: hundredths
    int32_t nFarDistance = 0;                           // 0xa4
    char szSubSceneType[128] = {};                      // 0xa8
    int32_t nLaneCount = 0;                             // 0x128
    IvsLane lanes[kIvsMaxLanes];                        // 0x12c
    int32_t nPlateHintFlag = 0;                         // 0x422c
    char szPlateHint[1024] = {};                        // 0x4230
    char reserved1[0x29124 - 0x4630] = {};
    int32_t nCalibrateAreaCount = 0;                    // 0x29124
    IvsCalibrateArea calibrateAreas[kIvsMaxCalibrateAreas]; // 0x29128
    char reserved2[0x2b220 - 0x2b158] = {};
    uint8_t bJitterValid = 0;                           // 0x2b220
    uint8_t bDejitterValid = 0;                         // 0x2b221
    uint8_t reserved5[2] = {};
    int32_t nJitter = 0;                                // 0x2b224: 0..100
    int32_t nDejitter = 0;                              // 0x2b228: 0 or 1
    char reserved3[0x2b718 - 0x2b22c] = {};
    IvsTimePeriod dayPeriod;                            // 0x2b718
    IvsTimePeriod nightPeriod;                          // 0x2b730
    IvsListRef dayNightList;                            // 0x2b748: IvsDayNightEntry, capacity 9
    IvsListRef calibrationList;                         // 0x2b754: IvsSceneCalibration, capacity 9
    int32_t nSwitchMode = 0;                            // 0x2b760: 1 "ByColor", 2 "ByBrightness"
    int32_t nFurtherSceneCount = 0;                     // 0x2b764
    IvsFurtherScene furtherScenes[kIvsMaxFurtherScenes]; // 0x2b768
    char reserved4[6257712 - (0x2b768 + kIvsMaxFurtherScenes * 189792)] = {};
};
static_assert(sizeof(IvsAnalyseGlobal) == 6257712, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, dCameraHeight) == 0x80, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nNearDistance) == 0xa0, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, szSubSceneType) == 0xa8, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nLaneCount) == 0x128, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nPlateHintFlag) == 0x422c, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nCalibrateAreaCount) == 0x29124, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, calibrateAreas) == 0x29128, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, bJitterValid) == 0x2b220, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nJitter) == 0x2b224, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, dayPeriod) == 0x2b718, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nightPeriod) == 0x2b730, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, dayNightList) == 0x2b748, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, calibrationList) == 0x2b754, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nSwitchMode) == 0x2b760, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nFurtherSceneCount) == 0x2b764, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, furtherScenes) == 0x2b768, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, szPlateHint) == 0x4230, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, nDejitter) == 0x2b228, "global configuration layout");
static_assert(offsetof(IvsAnalyseGlobal, lanes) == 0x12c, "global configuration layout");
static_assert(offsetof(IvsDayNightEntry, night) == 24, "day-night entry layout");
