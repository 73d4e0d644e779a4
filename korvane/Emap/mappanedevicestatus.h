#pragma once

#include <cstdint>

class QRealPlayCtrl;

namespace MeridLogic {
struct LogicEvent;
}

// What every video pane of a live map does with the device manager's reports on devices: the windows of a
// device that went offline show the offline text and open again by themselves when it is back; the windows
// of a deleted device are closed.
namespace MapPaneDeviceStatus {

// The device of a successful deletion (1017); false for any other record.
bool ReadDeviceRemoved(const MeridLogic::LogicEvent* event, int64_t* deviceId);
// The device and its new state of an online change (1036); false for any other record.
bool ReadStatusChanged(const MeridLogic::LogicEvent* event, int64_t* deviceId, bool* online);

void OnStatusChanged(QRealPlayCtrl* ctrl, int64_t deviceId, bool online);
void OnRemoved(QRealPlayCtrl* ctrl, int64_t deviceId);

} // namespace MapPaneDeviceStatus
