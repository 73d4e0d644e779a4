#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <QMetaType>

namespace MeridLogic {

// The fisheye linkage configuration a fisheye device keeps of its own (IDevConfigManager's
// LoadFisheyeLinkConfig and SaveFisheyeLinkConfig). Devices are named by their serial numbers.

// One calibration point: the spot of the fisheye picture and the speed dome's pan, tilt and zoom there.
struct FishLinkCFGPoint_t
{
    int32_t fx = 0;
    int32_t fy = 0;
    int32_t bx = 0;
    int32_t by = 0;
    int32_t bz = 0;
};

// One speed dome linked to the fisheye, with its expected rate (tilt y and zoom z; the pan is not kept).
struct FishLinkCFGBall_t
{
    std::string key;
    std::vector<FishLinkCFGPoint_t> points;
    int32_t z = 0;
    int32_t y = 0;
    bool rateEnabled = false;
};

struct FishLinkCFG_t
{
    static constexpr size_t kMaxBalls = 256;   // what a device holds; a longer list is refused whole
    std::string key;                           // the fisheye's own serial number
    std::vector<FishLinkCFGBall_t> balls;
};

// The configuration as the device keeps it (XML elements without a root) and back. Reading takes what it
// can: a malformed text or a missing attribute reads as empty or 0.
std::string FishLinkCfgToXml(const FishLinkCFG_t& config);
FishLinkCFG_t FishLinkCfgFromXml(const std::string& xml);

} // namespace MeridLogic

Q_DECLARE_METATYPE(MeridLogic::FishLinkCFG_t)
