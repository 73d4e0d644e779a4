#pragma once

#include <QtGlobal>

namespace MeridLogic {
class IDeviceManager;
}

// The id of an online device of that name in the device manager; -1 when there is none, or no device
// manager.
qint64 OnlineDeviceId(MeridLogic::IDeviceManager* devices, const char* name);

// Adds the site's device at that address to the device manager (the site's admin login) and waits until it
// is online: its id, -1 when it did not come online.
qint64 AddOnlineLogicDevice(MeridLogic::IDeviceManager* devices, const char* name, const char* address);
