#pragma once

#include <QList>
#include <QtGlobal>

// The audio mixers of this platform: mixer devices whose lines (by the caller's line kind, the component
// types of QMixer's table) each have a volume control (0..the device's maximum) and a mute switch. The
// values are kept in "mixer.ini" in the configuration folder, so they outlive the program; no sound
// hardware is touched. There is one device with kVolumeMaximum unless a test gave others (SetDevices).
namespace Os {

class Mixer
{
public:
    static constexpr quint32 kVolumeMaximum = 65535;
    // Line kinds with a meaning of their own: the microphone is no line of its own but a source of the
    // wave-in destination, beside the line input.
    static constexpr int kLineSource = 3;
    static constexpr int kMicrophoneSource = 4;
    static constexpr int kWaveInDestination = 21;

    static int DeviceCount();
    // The maximum of the device's volume controls; 0 for no such device.
    static quint32 VolumeMaximum(int device);
    // Tests: the devices there are from now on, one per maximum (an empty list: none). False when the
    // setting cannot be written.
    static bool SetDevices(const QList<quint32>& maxima);

    // Whether the device has the line of that kind (the microphone: never by itself).
    static bool HasLine(int device, int lineKind);
    // The source lines of a destination line, in order; empty for a line without sources.
    static QList<int> Sources(int device, int destinationKind);

    // Each is false for a device that does not exist or a line it does not have (as a line or a source).
    static bool GetVolume(int device, int lineKind, quint32* value);
    // The value is clamped to the device's maximum.
    static bool SetVolume(int device, int lineKind, quint32 value);
    static bool GetMute(int device, int lineKind, bool* muted);
    static bool SetMute(int device, int lineKind, bool muted);
};

} // namespace Os
