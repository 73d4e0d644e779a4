#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "meridlogic/masterslaveinfo.h"

namespace Sim {

// A master-slave request of the logic library as a master camera received it: the request kind and the
// record as it was handed over (slave logins included: the camera needs them to steer its domes).
struct MasterSlaveRequest
{
    int kind = 0;
    MeridLogic::MasterSlaveInfo_t info;
};

// One scene of a master, in the 8192 x 8192 space of its picture: left, top, right, bottom.
using MasterScene = std::array<int32_t, 4>;

// What a master camera holds of master-slave tracking while the site is loaded (Site::ReceiveMasterSlaveRequest).
struct MasterSlaveMemory
{
    static constexpr size_t kMaxRequests = 256;   // the oldest go beyond it
    std::vector<MasterSlaveRequest> requests;
    bool tracking = false;
    bool refuseNextWrite = false;
    bool calibrated = false;
    MeridLogic::MasterSlaveInfo_t calibration;   // the last one accepted, when calibrated
};

} // namespace Sim
