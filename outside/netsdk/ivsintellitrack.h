#pragma once

#include "netsdk/ivsrecordbase.h"

// "IntelliTrackScene" (2256 bytes): the scenes and the tour of a speed dome in intelligent-tracking mode.
// Every list refers to a scene by its dome preset number.

constexpr int kIvsMaxTrackScenes = 10;
constexpr int kIvsMaxTourPoints = 10;

struct IvsTourPoint
{
    int32_t nSize = 12;
    int32_t nPreset = 0;
    int32_t nStayTime = 0;              // 1..1440 seconds
};
static_assert(sizeof(IvsTourPoint) == 12, "tour point layout");

struct IvsTrackScene
{
    int32_t nSize = 192;
    int32_t nPreset = 0;                // 1..10
    char szName[184] = {};
};
static_assert(sizeof(IvsTrackScene) == 192, "track scene layout");

struct IvsIntelliTrackScene
{
    int32_t nSize = 2256;                          // 0x0
    int32_t bEnable = 0;                           // 0x4
    char reserved0[0x18 - 0x8] = {};
    char szCategory[128] = {};                     // 0x18: "SingleScene", "MultiScene", "FullScene"
    int32_t nSingleSize = 0;                       // 0x98: 12
    int32_t nSingleReserved = 0;                   // 0x9c
    int32_t nSinglePreset = 0;                     // 0xa0
    int32_t nTourSize = 136;                       // 0xa4
    int32_t nTourReserved = 0;                     // 0xa8
    int32_t nTourPointCount = 0;                   // 0xac
    IvsTourPoint tourPoints[kIvsMaxTourPoints];    // 0xb0
    int32_t nTourTail = 0;                         // 0x128: end of the 136-byte tour part
    int32_t nPartSize = 0;                         // 0x12c: 16
    char partReserved[12] = {};
    int32_t nSceneCount = 0;                       // 0x13c
    IvsTrackScene scenes[kIvsMaxTrackScenes];      // 0x140
    char reserved1[2256 - 0x8c0] = {};
};
static_assert(sizeof(IvsIntelliTrackScene) == 2256, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, szCategory) == 0x18, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nSingleSize) == 0x98, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nTourSize) == 0xa4, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nTourPointCount) == 0xac, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, tourPoints) == 0xb0, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nPartSize) == 0x12c, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nSceneCount) == 0x13c, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, scenes) == 0x140, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, bEnable) == 0x4, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nSinglePreset) == 0xa0, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nTourReserved) == 0xa8, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, nTourTail) + 4 == 0xa4 + 136, "intelli-track scene layout");
static_assert(offsetof(IvsIntelliTrackScene, scenes) + kIvsMaxTrackScenes * 192 == 0x8c0, "intelli-track scene layout");
static_assert(offsetof(IvsTourPoint, nStayTime) == 0x8, "tour point layout");
static_assert(offsetof(IvsTrackScene, szName) == 0x8, "track scene layout");
