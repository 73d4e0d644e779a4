#pragma once

#include "netsdk/ivsrecordbase.h"

// "VideoAnalyseCalibrate": a 12-byte descriptor of a registry buffer of plate calibrations, one per scene of
// the multi-scene traffic editor (capacity 10).

constexpr int kIvsMaxPlateCalibrations = 10;

// One scene's plate calibration (8268 bytes).
struct IvsPlateCalibration
{
    int32_t nSceneIndex = 0;                       // 0x0
    int32_t nPreset = 0;                           // 0x4
    int32_t nValid = 0;                            // 0x8: written 1
    int32_t nShapeValid = 0;                       // 0xc: written 1
    char reserved0[0xb8 - 0x10] = {};
    int32_t nPointCount = 0;                       // 0xb8: 4 when drawn
    IvsPoint points[kIvsMaxShapePoints];           // 0xbc
    char reserved1[0x2040 - 0x15c] = {};
    int32_t domePosition[3] = {};                  // 0x2040
};
static_assert(sizeof(IvsPlateCalibration) == 8268, "plate calibration layout");
static_assert(offsetof(IvsPlateCalibration, nPointCount) == 0xb8, "plate calibration layout");
static_assert(offsetof(IvsPlateCalibration, domePosition) == 0x2040, "plate calibration layout");
static_assert(offsetof(IvsPlateCalibration, nValid) == 0x8, "plate calibration layout");
static_assert(offsetof(IvsPlateCalibration, nShapeValid) == 0xc, "plate calibration layout");
static_assert(offsetof(IvsPlateCalibration, points) == 0xbc, "plate calibration layout");

using IvsAnalyseCalibrate = IvsListRef;
