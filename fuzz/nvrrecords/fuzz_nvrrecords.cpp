// The local NVR program's record files (".vrx") as playback reads them: the pictures of the NVR's records for
// moments across the file, as the record playback asks for them, and the file played by the local player's
// clock (forwards, backwards, stepped, placed), with its index read on the side.
#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include <QImage>

#include "fuzzenv.h"
#include "media/vrxreader.h"
#include "nexa/lumarender.h"
#include "nexa/lumarenderfile.h"
#include "nexa/replionvrpictures.h"

namespace {
// The moments asked for are the file's own times moved a little, which must not wrap in the target itself.
int64_t Moved(int64_t time, int64_t by)
{
    int64_t moved = 0;
    if (__builtin_add_overflow(time, by, &moved))
        return by < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
    return moved;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = FuzzEnv::WriteInput(QStringLiteral("ch01_20260107080000_20260107081000_R.vrx"), data, size);

    std::vector<int64_t> times;
    {
        Media::VrxReader reader;
        if (reader.Open(path)) {
            reader.FrameSize();
            reader.DurationMs();
            reader.BitRateKbps();
            reader.FrameRate();
            reader.IsFisheye();
            reader.ReadPictureTimes(&times);
        }
    }
    const int64_t first = times.empty() ? 0 : times.front();
    const int64_t last = times.empty() ? 0 : times.back();

    // The record playback of the local NVR: the file as the NVR listed it, read for moments before, in and
    // after it, forwards and then back again.
    {
        Nexa::LocalNvrRecords::File file;
        file.path = path;
        file.beginMs = first;
        file.endMs = last;
        file.sizeBytes = int64_t(size);
        Nexa::LocalNvrPictures pictures;
        pictures.SetFiles({file});
        const int64_t middle = first / 2 + last / 2;
        for (const int64_t moment : {Moved(first, -1000), first, Moved(first, 40), middle, last, Moved(last, 5000),
                                     Moved(middle, -40), first})
            pictures.Picture(moment);
    }

    // The local player.
    {
        Nexa::LumaFilePort port(0, [](const Nexa::RenderNotifyEvent&) {});
        if (port.Open(path)) {
            port.BuildIndex();
            int64_t nowNs = 1000000000;
            QImage frame;
            int64_t shownMs = 0;
            const auto tick = [&](int64_t stepMs) {
                nowNs += stepMs * 1000000;
                port.Tick(nowNs, &frame, &shownMs);
                port.Position();
            };
            tick(0);
            tick(40);
            port.ChangeStep(3);
            tick(500);
            port.SetPosition(0.5);
            tick(40);
            port.StepFrame(true);
            tick(0);
            port.StepFrame(false);
            tick(0);
            port.NormalSpeed();
            port.SetBackward(true);
            tick(200);
            port.SetPosition(1.0);
            tick(40);
            port.StepFrame(false);
            tick(0);
            port.SetPosition(0.0);
            port.StepFrame(false);
            tick(40);
            port.EndMs();
        }
    }
    FuzzEnv::ClearConfig();
    return 0;
}
