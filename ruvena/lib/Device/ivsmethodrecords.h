#pragma once

#include <cstdint>

// The records of the device calls that take a binary block and that no shared record header holds: PTZ
// exact positioning, restoring defaults and scene presets (little-endian). The named methods' records are
// the SDK's (netsdk/ivsdevicemethod.h, netsdk/ivsmasterslave.h).

// The extension record of PTZ command 69 (exact position): the position and three speed factors.
struct IvsPtzExactGoto
{
    int32_t nPosition[3] = {};
    float fSpeed[3] = {1.0f, 1.0f, 1.0f};
};
static_assert(sizeof(IvsPtzExactGoto) == 24, "exact position record layout");

// Restore-default parameter of device control 110.
struct IvsRestoreDefault
{
    int32_t nMask = 0;
    int32_t nReserved = 0;
};
static_assert(sizeof(IvsRestoreDefault) == 8, "restore default record layout");

// A scene preset operation: the preset travels in its own block, named by its buffer id.
struct IvsScenePresetBlock
{
    int32_t nSize = 8;
    int32_t nPreset = 0;
};
static_assert(sizeof(IvsScenePresetBlock) == 8, "scene preset block layout");

struct IvsScenePresetRequest
{
    int32_t nSize = 24;
    int32_t nChannel = 0;
    int32_t nOperation = 0;   // 1 go to, 0 store the present position
    uint32_t nPresetBlock = 0; // buffer id of the IvsScenePresetBlock
    int32_t nPresetBlockSize = 8;
    int32_t nWaitMs = 0;
};
static_assert(sizeof(IvsScenePresetRequest) == 24, "scene preset request layout");
