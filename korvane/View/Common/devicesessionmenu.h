#pragma once

#include <QtGlobal>

class QWidget;
namespace MeridLogic {
class IDeviceManager;
}

// The right-click menu of a device node in a device tree: "Logout" and "Update Channels" for a device
// that is online, "Login" for one that is not. Runs at the cursor and does what the operator chose; closed
// without a choice it does nothing. A null device manager shows no menu.
void RunDeviceSessionMenu(MeridLogic::IDeviceManager* devices, qint64 deviceId, QWidget* parent);
