#pragma once

#include <cstddef>
#include <cstring>

#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"

// Fields the people-counting analyser keeps in bytes that the other analysers leave unused: the camera angle
// of the scene in "VideoAnalyseGlobal", and per detection module of "VideoAnalyseModule" a list of object
// size filters, one per object type ("HumanHead": the smallest and the largest head counted). The records
// are read and written whole; these helpers copy the fields in and out of them.
//
// Text (qxconfigsdk.h): "CameraAngle":60.0 in the global table; in a module
//   "SizeFilters":[{"ObjectType":"HumanHead","SizeFilter":1,"Center":[4096,4096],"Scale":1,
//                   "MinSize":[300,300],"MaxSize":[900,900],"Switches":[1,1],"SwitchBytes":[1,1,1,1]}]

// Degrees, a 64-bit float right after the camera height.
constexpr size_t kIvsCameraAngleOffset = 0x88;
static_assert(offsetof(IvsAnalyseGlobal, reserved0) == kIvsCameraAngleOffset, "camera angle place");
static_assert(kIvsCameraAngleOffset + sizeof(double) <= offsetof(IvsAnalyseGlobal, nNearDistance),
              "camera angle place");

inline double IvsCameraAngle(const IvsAnalyseGlobal& global)
{
    double angle = 0.0;
    std::memcpy(&angle, reinterpret_cast<const char*>(&global) + kIvsCameraAngleOffset, sizeof angle);
    return angle;
}

inline void IvsSetCameraAngle(IvsAnalyseGlobal* global, double angle)
{
    std::memcpy(reinterpret_cast<char*>(global) + kIvsCameraAngleOffset, &angle, sizeof angle);
}

constexpr int kIvsMaxSizeFilters = 16;

// One object type's size filter (168 bytes). Sizes are in device units and multiplied by the scale.
struct IvsSizeFilter
{
    char szObjectType[128] = {};   // 0x0
    int32_t bSizeFilter = 0;       // 0x80
    IvsPoint center;               // 0x84: device coordinates
    float fScale = 0.0f;           // 0x8c
    float fMinWidth = 0.0f;        // 0x90
    float fMinHeight = 0.0f;       // 0x94
    float fMaxWidth = 0.0f;        // 0x98
    float fMaxHeight = 0.0f;       // 0x9c
    uint16_t wSwitches[2] = {};    // 0xa0: the device's; the editors write 1
    uint8_t bySwitches[4] = {};    // 0xa4: two pairs, likewise
};
static_assert(sizeof(IvsSizeFilter) == 168, "size filter layout");
static_assert(offsetof(IvsSizeFilter, center) == 0x84, "size filter layout");
static_assert(offsetof(IvsSizeFilter, wSwitches) == 0xa0, "size filter layout");

struct IvsSizeFilterList
{
    int32_t nCount = 0;
    IvsSizeFilter entries[kIvsMaxSizeFilters];
};
static_assert(sizeof(IvsSizeFilterList) == 4 + kIvsMaxSizeFilters * 168, "size filter list layout");

// In the module's reserved block behind the cash-machine switches, clear of them and of the plate fields.
constexpr size_t kIvsSizeFiltersOffset = 0x11dc;
static_assert(kIvsSizeFiltersOffset >= offsetof(IvsAnalyseModuleEntry, byModuleSwitches) + kIvsModuleSwitches
                  && kIvsSizeFiltersOffset + sizeof(IvsSizeFilterList) <= offsetof(IvsAnalyseModuleEntry, bPlateModeValid),
              "size filters lie in the reserved block, clear of the other editors' fields");

inline IvsSizeFilterList IvsSizeFilters(const IvsAnalyseModuleEntry& module)
{
    IvsSizeFilterList list;
    std::memcpy(static_cast<void*>(&list), reinterpret_cast<const char*>(&module) + kIvsSizeFiltersOffset, sizeof list);
    return list;
}

inline void IvsSetSizeFilters(IvsAnalyseModuleEntry* module, const IvsSizeFilterList& list)
{
    std::memcpy(reinterpret_cast<char*>(module) + kIvsSizeFiltersOffset, static_cast<const void*>(&list), sizeof list);
}
