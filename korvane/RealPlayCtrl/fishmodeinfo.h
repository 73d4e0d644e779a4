#pragma once

#include <QtGlobal>
#include <map>
#include <string>

// The stored parameters of one dewarped view of a fisheye camera, handed to the render component as one
// block of 304 bytes (little-endian, signed 32-bit integers). An all-zero record means "no parameters":
// the render component then chooses its own views.

// One region of a display mode, 32 bytes.
struct FishRegionParam
{
    qint32 x = 0;         // centre of the region's view on the source picture, 0..8192
    qint32 y = 0;
    qint32 hAngle = 0;    // view angles as the render component reports them
    qint32 vAngle = 0;
    qint32 available = 0; // 1 when the entry holds parameters
    qint32 reserved[3] = {0, 0, 0};
};

struct FishModeInfo
{
    static constexpr int kRegionCount = 9;

    FishRegionParam regions[kRegionCount]; // entry i for region index i
    qint32 circularOffset = 0;             // display modes 4, 6, 7 and 10
    qint32 panoramaOffset = 0;             // every other display mode
    qint32 useRegionParam = 0;             // 1 when the entries are to be used
    qint32 reserved = 0;
};

static_assert(sizeof(FishRegionParam) == 32, "the render component reads 32-byte region entries");
static_assert(sizeof(FishModeInfo) == 304, "the render component reads a 304-byte block");

// Install types: 0 wall, 1 ceiling, 2 floor. Display modes 0 to 14.
constexpr int kFishInstallTypeCount = 3;
constexpr int kFishDisplayModeCount = 15;

// One store per install type: channel identifier (ordered byte-wise) -> display mode -> parameters.
using FishModeStore = std::map<std::string, std::map<int, FishModeInfo>>;
