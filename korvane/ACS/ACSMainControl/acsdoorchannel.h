#pragma once

#include <cstdint>

namespace MeridLogic {
class IDeviceManager;
struct ChannelRecord;
}

namespace AccessControlUI {

// The door channel a controller numbers doorNo (the number the controller's events and sub-controllers
// use). False when the device has no such door or its channels cannot be read.
bool FindDoorChannel(MeridLogic::IDeviceManager* devices, int64_t deviceId, int doorNo,
                     MeridLogic::ChannelRecord& door);

} // namespace AccessControlUI
