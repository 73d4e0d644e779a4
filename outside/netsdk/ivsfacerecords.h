#pragma once

#include <cstddef>
#include <cstdint>

#include "netsdk/ivsanalyseglobal.h"
#include "netsdk/ivsanalysemodule.h"
#include "netsdk/ivspeoplecountfields.h"

// Fields of the face scene that lie in bytes the module and global records otherwise reserve. Their
// meanings are the device's; the face page writes the switches as 1 on every write.

// In a module entry. The face page writes the first kIvsFaceModuleSwitches of the module switches as 1 (the
// ATM page all of them); its own field lies behind the ATM and people-counting fields.
constexpr int kIvsFaceModuleSwitches = 10;
static_assert(kIvsFaceModuleSwitches <= kIvsModuleSwitches, "face switches are module switches");
struct IvsFaceModuleFields
{
    uint8_t bContourAssistTrack = 0;   // contour-assisted tracking
};
constexpr std::size_t kIvsFaceModuleFieldsOffset = 0x1c60;
static_assert(kIvsFaceModuleFieldsOffset >= offsetof(IvsAnalyseModuleEntry, byModuleSwitches) + kIvsModuleSwitches
                  && kIvsFaceModuleFieldsOffset >= kIvsSizeFiltersOffset + sizeof(IvsSizeFilterList)
                  && kIvsFaceModuleFieldsOffset + sizeof(IvsFaceModuleFields) <= offsetof(IvsAnalyseModuleEntry, bPlateModeValid),
              "face module fields lie in the reserved block, clear of the other editors' fields");

inline IvsFaceModuleFields& FaceModuleFields(IvsAnalyseModuleEntry& module)
{
    return *reinterpret_cast<IvsFaceModuleFields*>(reinterpret_cast<uint8_t*>(&module) + kIvsFaceModuleFieldsOffset);
}
inline const IvsFaceModuleFields& FaceModuleFields(const IvsAnalyseModuleEntry& module)
{
    return *reinterpret_cast<const IvsFaceModuleFields*>(reinterpret_cast<const uint8_t*>(&module)
                                                         + kIvsFaceModuleFieldsOffset);
}

// In the global record, the two values of the face scene, inside its reserved block after the plate hint.
struct IvsFaceGlobalFields
{
    int32_t nFaceValue1 = 0;   // written 1
    int32_t nFaceValue2 = 0;   // written 2
};
constexpr std::size_t kIvsFaceGlobalFieldsOffset = 0x4700;
static_assert(kIvsFaceGlobalFieldsOffset >= offsetof(IvsAnalyseGlobal, reserved1)
                  && kIvsFaceGlobalFieldsOffset + sizeof(IvsFaceGlobalFields) <= offsetof(IvsAnalyseGlobal, nCalibrateAreaCount),
              "face global fields lie in the reserved block");

inline IvsFaceGlobalFields& FaceGlobalFields(IvsAnalyseGlobal& global)
{
    return *reinterpret_cast<IvsFaceGlobalFields*>(reinterpret_cast<uint8_t*>(&global) + kIvsFaceGlobalFieldsOffset);
}
inline const IvsFaceGlobalFields& FaceGlobalFields(const IvsAnalyseGlobal& global)
{
    return *reinterpret_cast<const IvsFaceGlobalFields*>(reinterpret_cast<const uint8_t*>(&global)
                                                         + kIvsFaceGlobalFieldsOffset);
}
