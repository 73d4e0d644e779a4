#pragma once

#include <QtGlobal>

class QWidget;
namespace MeridLogic {
class IDeviceManager;
}

// The menu of a device node in the report and query pages' device trees, at the cursor: an online device
// offers "Logout" and "Update Channels", an offline one "Login"; the choice goes to the device manager.
// Closing it without a choice does nothing.
void RunDeviceNodeMenu(QWidget* parent, MeridLogic::IDeviceManager* devices, qint64 deviceId);
