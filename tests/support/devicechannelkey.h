#pragma once

#include <QtGlobal>

namespace MeridLogic {
class IDeviceManager;
}

// The device manager's key of the device's channel of that kind and number (from 0); -1 when the device has
// none, or there is no device manager.
qint64 DeviceChannelKey(MeridLogic::IDeviceManager* devices, qint64 device, int kind, int number);
