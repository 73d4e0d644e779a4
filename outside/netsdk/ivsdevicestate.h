#pragma once

#include "netsdk/ivsrecordbase.h"

// Device-state and device-configuration records the analysis library reads through the network SDK's
// GetDevConfig (binary, not texts).

// State type 15: the device's type and model (256 bytes). The entry widget picks its editor by the model
// text, compared whole and case-sensitively.
constexpr int kIvsDevStateDeviceType = 15;
struct IvsDeviceTypeInfo
{
    int32_t nSize = 256;               // 0x0
    int32_t nDeviceType = 0;           // 0x4: the site's device type number
    char szModel[64] = {};             // 0x8: model text
    char szSerialNo[64] = {};          // 0x48
    char szVersion[64] = {};           // 0x88
    char reserved[256 - 0xc8] = {};
};
static_assert(sizeof(IvsDeviceTypeInfo) == 256, "device type layout");
static_assert(offsetof(IvsDeviceTypeInfo, szModel) == 0x8, "device type layout");

// Command 54: the dome's position (836 bytes); the caller sets the channel.
constexpr int kIvsDevConfigDomePosition = 54;
struct IvsDomePosition
{
    int32_t nChannel = 0;              // 0x0
    int32_t position[3] = {};          // 0x4: pan, tilt, zoom
    char reserved[836 - 16] = {};
};
static_assert(sizeof(IvsDomePosition) == 836, "dome position layout");
static_assert(offsetof(IvsDomePosition, position) == 0x4, "dome position layout");
