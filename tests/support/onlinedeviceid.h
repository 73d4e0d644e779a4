#pragma once

#include <QtGlobal>

namespace MeridLogic {
class IDeviceManager;
}

// The id of an online device of that name in the device manager; -1 when there is none, or no device
// manager.
qint64 OnlineDeviceId(MeridLogic::IDeviceManager* devices, const char* name);
