#pragma once

#include <QImage>

namespace Facetta {

// The USB camera of the workstation, simulated: while present it gives synthetic frames that show its
// name, a frame number and the time, so that a taken photo tells which frame it was. Tests unplug it.
class SimUsbCamera
{
public:
    static void SetPresent(bool present);
    static bool IsPresent();
    // The frame the camera shows now (640 x 480); null while the camera is absent.
    static QImage GrabFrame();
};

} // namespace Facetta
