#pragma once

#include <cstdint>

#include <QString>

namespace MeridLogic {
class IDeviceManager;
}

// The name the master-slave windows show for a channel of a device: the device's name for a camera,
// "device-channel" for a recorder's channel (device types 2 and 3), empty for an unknown device or channel
// and for any other device type.
QString MasterSlaveChannelName(MeridLogic::IDeviceManager* devices, int64_t deviceId, const QString& channelId);
