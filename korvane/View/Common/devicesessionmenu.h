#pragma once

#include <cstdint>

class QWidget;
namespace MeridLogic {
class IDeviceManager;
}

// The context menu of a device node: "Logout" and "Update Channels" for an online device, "Login" for an
// offline one, run at the cursor; the chosen entry goes to the device manager.
void RunDeviceSessionMenu(QWidget* parent, MeridLogic::IDeviceManager* devices, int64_t deviceId);
