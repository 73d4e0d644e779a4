#include "VideoTalk/qmixer.h"

#include <cstdint>

#include "os/osmixer.h"

namespace {

// The component type of a device kind, as the mixer names its lines; the aliases of the first and last
// entries of each group fold into one line.
int ComponentOf(int kind)
{
    if (kind == 0 || kind == 1)
        return 0;
    if (kind >= 2 && kind <= 10)
        return kind;
    if (kind == 11 || kind == 12)
        return 11;
    if (kind == 13 || kind == 14)
        return 13;
    if (kind >= 15 && kind <= 21)
        return kind;
    if (kind == 22 || kind == 23)
        return 22;
    return 18;  // the speakers
}

// The line of the kind on the device: the microphone only as a source of the wave-in destination.
bool FindLine(int device, int kind, int* line)
{
    const int component = ComponentOf(kind);
    if (component != Os::Mixer::kMicrophoneSource) {
        if (!Os::Mixer::HasLine(device, component))
            return false;
        *line = component;
        return true;
    }
    if (!Os::Mixer::HasLine(device, Os::Mixer::kWaveInDestination))
        return false;
    for (int source : Os::Mixer::Sources(device, Os::Mixer::kWaveInDestination)) {
        if (source == Os::Mixer::kMicrophoneSource) {
            *line = source;
            return true;
        }
    }
    return false;
}

} // namespace

QMixer::QMixer() = default;

QMixer::QMixer(int scale)
    : m_scale(scale)
{
}

QMixer::~QMixer() = default;

bool QMixer::SetVolume(int kind, int value)
{
    bool result = false;
    const int devices = Os::Mixer::DeviceCount();
    for (int device = 0; device < devices; ++device) {
        int line = 0;
        const quint32 maximum = Os::Mixer::VolumeMaximum(device);
        if (maximum == 0 || !FindLine(device, kind, &line) || m_scale == 0)
            continue;
        // Signed 32-bit arithmetic from the caller's value for each device, as the line's control expects.
        const int32_t written = int32_t(int64_t(value) * int32_t(maximum) / m_scale);
        if (Os::Mixer::SetVolume(device, line, quint32(written)))
            result = true;
    }
    return result;
}

int QMixer::GetVolume(int kind)
{
    int result = 0;
    const int devices = Os::Mixer::DeviceCount();
    for (int device = 0; device < devices; ++device) {
        int line = 0;
        const uint32_t maximum = Os::Mixer::VolumeMaximum(device);
        if (maximum == 0 || !FindLine(device, kind, &line))
            continue;
        quint32 value = 0;
        if (!Os::Mixer::GetVolume(device, line, &value))
            value = 0xFFFFFFFFu;  // a failed read
        const uint32_t scaled = uint32_t(value) * uint32_t(m_scale);
        result = int(scaled / maximum + (scaled % maximum != 0 ? 1 : 0));
    }
    return result;
}

bool QMixer::SetMute(int kind, bool mute)
{
    int line = 0;
    if (Os::Mixer::DeviceCount() < 1 || !FindLine(0, kind, &line))
        return false;
    return Os::Mixer::SetMute(0, line, mute);
}

bool QMixer::GetMute(int kind)
{
    int line = 0;
    bool muted = false;
    if (Os::Mixer::DeviceCount() < 1 || !FindLine(0, kind, &line) || !Os::Mixer::GetMute(0, line, &muted))
        return false;
    return muted;
}
