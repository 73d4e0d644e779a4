#pragma once

#include "netsdk/ivsanalysemodule.h"

// The object size filter (480 bytes): which detected objects are too small or too large to count, by size,
// by area and by width-to-height ratio. Rules that filter objects embed it; a detection module of
// "VideoAnalyseModule" keeps the same fields in four places of its own (ModuleFilterToObjectFilter).
// Measure modes: 0 pixel, 1 metric (real size), 2 calibrated pixel. Rectangle entries are a centre in device
// coordinates and a scale (the rectangle's outer width over the first one's; 1.0 for the first).

constexpr int kIvsMaxFilterRects = 10;

struct IvsObjectFilter
{
    // Size rectangles (the module's reference sizes).
    int32_t nSizeRectCount = 0;                          // 0x0: 0 in metric mode
    IvsReferSize sizeRects[kIvsMaxFilterRects];          // 0x4
    uint8_t byMeasureValid = 0;                          // 0x7c: written 1
    uint8_t byMeasureMode = 0;                           // 0x7d
    uint8_t reserved0[2] = {};
    // Area limits and the first area rectangle.
    float fMinArea = 0.0f;                               // 0x80
    float fMaxArea = 0.0f;                               // 0x84
    float fAreaInnerWidth = 0.0f;                        // 0x88
    float fAreaInnerHeight = 0.0f;                       // 0x8c
    float fAreaOuterWidth = 0.0f;                        // 0x90
    float fAreaOuterHeight = 0.0f;                       // 0x94
    // Size part.
    uint8_t bySizeValid = 0;                             // 0x98: written 1
    uint8_t bySizeEnable = 0;                            // 0x99
    uint8_t reserved1[2] = {};
    uint8_t bySizeTypeValid = 0;                         // 0x9c: written 1
    uint8_t bySizeType = 0;                              // 0x9d: 0 by length, 1 by area, 2 by width and height
    uint8_t bySizeFlags[2] = {};                         // 0x9e: written 1, 1
    float fMinWidth = 0.0f;                              // 0xa0
    float fMinHeight = 0.0f;                             // 0xa4
    float fMaxWidth = 0.0f;                              // 0xa8
    float fMaxHeight = 0.0f;                             // 0xac
    uint8_t filterGap[8] = {};                           // 0xb0
    // Area part.
    uint8_t byAreaValid = 0;                             // 0xb8: written 1
    uint8_t byAreaEnable = 0;                            // 0xb9
    uint8_t byAreaFlags[4] = {};                         // 0xba: written 1
    uint8_t reserved2[2] = {};
    int32_t nAreaRectCount = 0;                          // 0xc0
    IvsReferSize areaRects[kIvsMaxFilterRects];          // 0xc4
    // Ratio part.
    float fFirstRatio = 0.0f;                            // 0x13c: width over height
    float fSecondRatio = 0.0f;                           // 0x140
    float fRatioFirstWidth = 0.0f;                       // 0x144
    float fRatioFirstHeight = 0.0f;                      // 0x148
    float fRatioSecondWidth = 0.0f;                      // 0x14c
    float fRatioSecondHeight = 0.0f;                     // 0x150
    int32_t nRatioCount = 0;                             // 0x154: 0 or 1
    IvsReferSize ratioRects[kIvsMaxFilterRects];         // 0x158
    uint8_t reserved3[8] = {};
    uint8_t byRatioValid = 0;                            // 0x1d8: written 1
    uint8_t byRatioEnable = 0;                           // 0x1d9
    uint8_t byRatioFlags[4] = {};                        // 0x1da: written 1
    uint8_t reserved4[2] = {};
};
static_assert(sizeof(IvsObjectFilter) == 480, "object filter layout");
static_assert(offsetof(IvsObjectFilter, byMeasureMode) == 125, "object filter layout");
static_assert(offsetof(IvsObjectFilter, bySizeEnable) == 153, "object filter layout");
static_assert(offsetof(IvsObjectFilter, byAreaEnable) == 185, "object filter layout");
static_assert(offsetof(IvsObjectFilter, byRatioEnable) == 473, "object filter layout");
static_assert(offsetof(IvsObjectFilter, fMinWidth) == 0xa0, "object filter layout");
static_assert(offsetof(IvsObjectFilter, nAreaRectCount) == 0xc0, "object filter layout");
static_assert(offsetof(IvsObjectFilter, nRatioCount) == 0x154, "object filter layout");
