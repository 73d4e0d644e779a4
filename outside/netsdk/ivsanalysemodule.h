#pragma once

#include "netsdk/ivsatmregions.h"
#include "netsdk/ivsrecordbase.h"

// "VideoAnalyseModule" (270856 bytes): detection modules, one per scene in scene order (the single-scene
// editors use module 0).

constexpr int kIvsMaxModules = 16;
constexpr int kIvsMaxExcludeRegions = 10;
constexpr int kIvsMaxReferSizes = 10;

// A reference-size rectangle: centre and ratio to the first one's width (12 bytes).
struct IvsReferSize
{
    int32_t nCenterX = 0;
    int32_t nCenterY = 0;
    float fRatio = 0.0f;
};
static_assert(sizeof(IvsReferSize) == 12, "reference size layout");

// A module (16928 bytes). The object-size filter of the module is the bytes at 0x82 and 0x83, the block
// 0x1cc..0x1e3, the reference sizes, filterGap and filterExtra; the detect balance is not part of it.
struct IvsAnalyseModuleEntry
{
    char szObjectType[128] = {};                         // 0x0
    uint8_t reserved0 = 0;
    uint8_t bySensitivity = 0;                           // 0x81: 1..10
    uint8_t byFilterType = 0;                            // 0x82: written 1
    uint8_t byFilterMode = 0;                            // 0x83: written 2
    IvsPolygon detectRegion;                             // 0x84
    char reserved1[0x1cc - 0x128] = {};
    uint16_t wFilterFlag = 0;                            // 0x1cc: written 1
    uint16_t reserved2 = 0;
    uint8_t byFilterSwitches[4] = {};                    // 0x1d0: written 1, 1, 1, 1
    uint32_t baseSizeCopy[2] = {};                       // 0x1d4: bits of the two floats below
    float fBaseWidth = 0.0f;                             // 0x1dc
    float fBaseHeight = 0.0f;                            // 0x1e0
    int32_t nExcludeRegionCount = 0;                     // 0x1e4
    IvsPolygon excludeRegions[kIvsMaxExcludeRegions];    // 0x1e8
    int32_t nReferSizeCount = 0;                         // 0x850: 0..3
    IvsReferSize referSizes[kIvsMaxReferSizes];          // 0x854
    uint8_t filterGap[0x8d4 - 0x8cc] = {};               // 0x8cc: further object-size filter fields
    int32_t nDetectBalance = 0;                          // 0x8d4
    uint8_t filterExtra[0xa18 - 0x8d8] = {};             // 0x8d8: further object-size filter fields
    uint8_t bAntiDisturbance = 0;                        // 0xa18
    uint8_t bDetectBalanceValid = 0;                     // 0xa19
    uint8_t reserved4[2] = {};
    int32_t nPreset = 0;                                 // 0xa1c: dome preset of the module's scene
    // Face detection: accuracy, and the face size filter (sizes in device units, multiplied by the scale).
    uint8_t bAccuracyValid = 0;                          // 0xa20
    uint8_t byAccuracy = 0;                              // 0xa21: 1..10
    uint8_t reserved7[2] = {};
    int32_t bFaceSizeFilter = 0;                         // 0xa24
    IvsPoint faceSizeCenter;                             // 0xa28
    float fMinFaceWidth = 0.0f;                          // 0xa30
    float fMinFaceHeight = 0.0f;                         // 0xa34
    float fMaxFaceWidth = 0.0f;                          // 0xa38
    float fMaxFaceHeight = 0.0f;                         // 0xa3c
    float fFaceSizeScale = 0.0f;                         // 0xa40
    char reserved5[0xb10 - 0xa44] = {};
    int32_t nSpecialRegionCount = 0;                     // 0xb10
    IvsSpecialRegion specialRegions[kIvsMaxSpecialRegions]; // 0xb14
    uint8_t byModuleSwitches[kIvsModuleSwitches] = {};   // 0x11cc: the ATM page writes 1
    char reserved8[0x3f6c - 0x11db] = {};
    int32_t bPlateModeValid = 0;                         // 0x3f6c
    int32_t nPlateMode = 0;                              // 0x3f70: 0 car head, 1 car tail
    char reserved6[16928 - 0x3f74] = {};
};
static_assert(sizeof(IvsAnalyseModuleEntry) == 16928, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, bySensitivity) == 0x81, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, detectRegion) == 0x84, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, wFilterFlag) == 0x1cc, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, byFilterSwitches) == 0x1d0, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, fBaseWidth) == 0x1dc, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, nExcludeRegionCount) == 0x1e4, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, nReferSizeCount) == 0x850, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, nDetectBalance) == 0x8d4, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, bAntiDisturbance) == 0xa18, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, nPreset) == 0xa1c, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, fFaceSizeScale) == 0xa40, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, specialRegions) == 0xb14, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, byModuleSwitches) == 0x11cc, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, bPlateModeValid) == 0x3f6c, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, nPlateMode) == 0x3f70, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, byFilterType) == 0x82, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, baseSizeCopy) == 0x1d4, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, excludeRegions) == 0x1e8, "module layout");
static_assert(offsetof(IvsAnalyseModuleEntry, referSizes) == 0x854, "module layout");

struct IvsAnalyseModule
{
    int32_t nModuleCount = 0;                            // 0x0
    int32_t reserved = 0;
    IvsAnalyseModuleEntry modules[kIvsMaxModules];       // 0x8
};
static_assert(sizeof(IvsAnalyseModule) == 270856, "module configuration layout");
static_assert(offsetof(IvsAnalyseModule, modules) == 0x8, "module configuration layout");
