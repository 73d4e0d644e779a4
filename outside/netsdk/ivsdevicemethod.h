#pragma once

#include "netsdk/ivsrecordbase.h"

// Records of the analyser's named methods that go through the network SDK's InvokeMethod (binary, each
// beginning with its own size).

// Empty request or reply: the size only ("devVideoAnalyse.resetInternalOptions", the tracker's calibrate,
// markSceneMaxZoom and every tracker reply).
struct IvsMethodEmpty
{
    int32_t nSize = 4;
};
static_assert(sizeof(IvsMethodEmpty) == 4, "empty method record layout");

// "devVideoAnalyse.setModuleState" request (12 bytes); redraw background sends 1 and -1.
struct IvsModuleStateIn
{
    int32_t nSize = 12;
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};
static_assert(sizeof(IvsModuleStateIn) == 12, "module state layout");

// "devVideoAnalyse.testCalibrateWithScreenPoints" request (16 bytes) and reply (16 bytes).
struct IvsTestCalibrateIn
{
    int32_t nSize = 16;
    IvsShortPoint start;
    IvsShortPoint end;
    int32_t nKind = 0;                 // 0 horizontal, 1 vertical
};
static_assert(sizeof(IvsTestCalibrateIn) == 16, "calibration test layout");
static_assert(offsetof(IvsTestCalibrateIn, start) == 0x4, "calibration test layout");
static_assert(offsetof(IvsTestCalibrateIn, end) == 0x8, "calibration test layout");
static_assert(offsetof(IvsTestCalibrateIn, nKind) == 0xc, "calibration test layout");
struct IvsTestCalibrateOut
{
    int32_t nSize = 16;
    int32_t reserved = 0;
    double dLength = 0.0;              // 0.0: the calibration cannot measure
};
static_assert(sizeof(IvsTestCalibrateOut) == 16, "calibration test layout");
static_assert(offsetof(IvsTestCalibrateOut, dLength) == 8, "calibration test layout");
