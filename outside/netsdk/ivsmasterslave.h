#pragma once

#include "netsdk/ivsrecordbase.h"

// Master-slave tracking: the capability record ("capsManager.get&MasterSlaveTracker"), the configuration
// "MasterSlaveTrackerGlobal", and the records of the "masterSlaveTracker." methods (binary, through the
// network SDK's InvokeMethodEx; not texts).

constexpr int kIvsMaxTrackerEntries = 64;

// A camera or dome entry: type name and a second text (128 bytes).
struct IvsTrackerEntry
{
    char szType[64] = {};
    char szSecond[64] = {};
};
static_assert(sizeof(IvsTrackerEntry) == 128, "tracker entry layout");

struct IvsMasterSlaveCaps
{
    int32_t nSize = 16404;                             // 0x0
    uint8_t trackModes[6] = {};                        // 0x4: byte i = 1 offers mode i
    char reserved[2] = {};
    int32_t nCameraCount = 0;                          // 0xc
    IvsTrackerEntry cameras[kIvsMaxTrackerEntries];    // 0x10
    int32_t nDomeCount = 0;                            // 0x2010
    IvsTrackerEntry domes[kIvsMaxTrackerEntries];      // 0x2014
};
static_assert(sizeof(IvsMasterSlaveCaps) == 16404, "master-slave capability layout");
static_assert(offsetof(IvsMasterSlaveCaps, nDomeCount) == 0x2010, "master-slave capability layout");
static_assert(offsetof(IvsMasterSlaveCaps, trackModes) == 0x4, "master-slave capability layout");
static_assert(offsetof(IvsMasterSlaveCaps, nCameraCount) == 0xc, "master-slave capability layout");
static_assert(offsetof(IvsMasterSlaveCaps, cameras) == 0x10, "master-slave capability layout");
static_assert(offsetof(IvsMasterSlaveCaps, domes) == 0x2014, "master-slave capability layout");

struct IvsMasterSlaveGlobal
{
    int32_t nSize = 16460;                             // 0x0
    char reserved0[0x10 - 0x4] = {};
    float fPollTrackTime = 0.0f;                       // 0x10: 8..3600 s
    float fSelectPointTrackTime = 0.0f;                // 0x14: 5..3600 s
    char reserved1[0x34 - 0x18] = {};
    int32_t nZoomType = 0;                             // 0x34
    int32_t nTrackMode = 0;                            // 0x38
    int32_t nCameraCount = 0;                          // 0x3c
    IvsTrackerEntry cameras[kIvsMaxTrackerEntries];    // 0x40
    int32_t nDomeCount = 0;                            // 0x2040
    IvsTrackerEntry domes[kIvsMaxTrackerEntries];      // 0x2044
    int32_t nTrackZoomLevel = 0;                       // 0x4044: -5..5
    int32_t reserved2 = 0;
};
static_assert(sizeof(IvsMasterSlaveGlobal) == 16460, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, nZoomType) == 0x34, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, cameras) == 0x40, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, nDomeCount) == 0x2040, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, nTrackZoomLevel) == 0x4044, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, fPollTrackTime) == 0x10, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, fSelectPointTrackTime) == 0x14, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, nTrackMode) == 0x38, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, nCameraCount) == 0x3c, "master-slave configuration layout");
static_assert(offsetof(IvsMasterSlaveGlobal, domes) == 0x2044, "master-slave configuration layout");

constexpr int kIvsMaxCalibratePoints = 256;

// A calibration point: master picture point, dome azimuth and elevation (12 bytes).
struct IvsCalibratePoint
{
    int32_t nSize = 12;
    IvsShortPoint master;
    int16_t nAzimuth = 0;
    int16_t nElevation = 0;
};
static_assert(sizeof(IvsCalibratePoint) == 12, "calibration point layout");

// "masterSlaveTracker.getCalibratePoints" reply (3080 bytes).
struct IvsCalibratePointList
{
    int32_t nSize = 3080;
    int32_t nCount = 0;
    IvsCalibratePoint points[kIvsMaxCalibratePoints];
};
static_assert(sizeof(IvsCalibratePointList) == 3080, "calibration point list layout");
static_assert(offsetof(IvsCalibratePointList, points) == 0x8, "calibration point list layout");
static_assert(offsetof(IvsCalibratePoint, nAzimuth) == 0x8, "calibration point layout");

// "masterSlaveTracker.addCalibratePoint" request (20 bytes) and reply (8 bytes).
struct IvsAddCalibratePointIn
{
    int32_t nSize = 20;
    int32_t nFlag = 0;
    IvsCalibratePoint point;           // azimuth and elevation -1 for a new point
};
static_assert(sizeof(IvsAddCalibratePointIn) == 20, "add calibration point layout");
struct IvsAddCalibratePointOut
{
    int32_t nSize = 8;
    int16_t nAzimuth = 0;
    int16_t nElevation = 0;
};
static_assert(sizeof(IvsAddCalibratePointOut) == 8, "add calibration point layout");

// "masterSlaveTracker.removeCalibratePoint" and "masterSlaveTracker.selectPointTrack" request (8 bytes).
struct IvsTrackerPointIn
{
    int32_t nSize = 8;
    IvsShortPoint point;
};
static_assert(sizeof(IvsTrackerPointIn) == 8, "tracker point layout");
