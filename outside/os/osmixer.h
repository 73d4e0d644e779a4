#pragma once

#include <QtGlobal>

// The audio mixer of this platform: one mixer device whose lines (by the caller's line kind) each have a
// volume control (0..kVolumeMaximum) and a mute switch. The values are kept in "mixer.ini" in the
// configuration folder, so they outlive the program; no sound hardware is touched.
namespace Os {

class Mixer
{
public:
    static constexpr quint32 kVolumeMaximum = 65535;

    static int DeviceCount() { return 1; }
    // false for a device index other than 0.
    static bool GetVolume(int device, int lineKind, quint32* value);
    // The value is clamped to the maximum.
    static bool SetVolume(int device, int lineKind, quint32 value);
    static bool GetMute(int device, int lineKind, bool* muted);
    static bool SetMute(int device, int lineKind, bool muted);
};

} // namespace Os
