#pragma once

#include <functional>

#include <QString>

namespace Media {

// Containers a ".vrx" recording can be turned into. AVI and MP4 carry MPEG-4 part 2 video, ASF carries
// MS-MPEG-4 v3 video: encoders built into libavcodec, so every result opens in common players.
enum class VrxTarget
{
    Avi,
    Asf,
    Mp4,
};

// Turns a ".vrx" file into another container, keeping the pictures' recorded times relative to the first
// one, so the result lasts as long as the recording. AVI and ASF re-encode the pictures (read with
// VrxReader); MP4 takes the recorded MPEG-4 stream as it is.
class VrxTranscoder
{
public:
    // Gets the share of the recording done so far (0..99, rising); returning false stops the work.
    using Progress = std::function<bool(int percent)>;

    // True when the whole recording was written to target. On failure or when stopped the target is
    // removed; error says why ("stopped" when progress asked to stop).
    static bool Transcode(const QString& source, const QString& target, VrxTarget kind, const Progress& progress,
                          QString* error);
};

} // namespace Media
