// mixer.ini as the intercom call dialog reads and sets the speaker volume and mute through the mixer (scale
// 100): the devices' maxima and each line's stored volume and mute. Whatever the file holds, a volume reads
// in 0..100, a mute set reads back, and where every device's maximum is one the scale reaches whole (at
// least 100, and no more than the 32-bit arithmetic of the scaling holds), a volume set reads back as set.
#include <cstdlib>

#include <QStringList>

#include "facetta/cinifile.h"
#include "fuzzenv.h"
#include "os/osmixer.h"
#include "VideoTalk/qmixer.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

namespace {

// Whether the scaling of every device's maximum is exact for the scale 100.
bool WholeScale()
{
    const int devices = Os::Mixer::DeviceCount();
    for (int device = 0; device < devices; ++device) {
        const quint32 maximum = Os::Mixer::VolumeMaximum(device);
        if (maximum < 100 || maximum > quint32(INT32_MAX) / 100)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::WriteConfig(QStringLiteral("mixer.ini"), data, size);
    // The speakers as the call dialog uses them, the microphone, and a kind of no line of its own.
    const int kinds[] = {18, 4, 99};
    QMixer mixer(100);
    for (const int kind : kinds) {
        const int volume = mixer.GetVolume(kind);
        if (volume < 0 || volume > 100)
            abort();
        mixer.GetMute(kind);
    }
    const bool whole = WholeScale();
    const bool devices = Os::Mixer::DeviceCount() > 0;
    for (const int kind : kinds) {
        for (const int value : {80, 1, 100}) {
            if (mixer.SetVolume(kind, value) != devices)
                abort();
            const int volume = mixer.GetVolume(kind);
            if (volume < 0 || volume > 100 || (devices && whole && volume != value))
                abort();
        }
        for (const bool mute : {true, false}) {
            if (mixer.SetMute(kind, mute) != devices || mixer.GetMute(kind) != (devices && mute))
                abort();
        }
    }
    FuzzEnv::ClearConfig();
    return 0;
}
