#pragma once

class QStandardItem;
class QWidget;
namespace MeridLogic {
class IDeviceManager;
}

// The device menu of a device tree: on a device node, "Logout" and "Update Channels" while the device is
// online, "Login" while it is not, at the cursor; the chosen entry goes to the device logic. Any other node,
// a null item or no device logic shows nothing.
void ExecDeviceNodeMenu(MeridLogic::IDeviceManager* devices, const QStandardItem* item, QWidget* parent);
