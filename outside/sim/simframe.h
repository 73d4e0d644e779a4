#pragma once

#include <cstdint>
#include <QDateTime>
#include <QImage>
#include <QSize>
#include <QString>

class QPainter;

namespace Sim {

// What a synthetic frame shows and carries in its tag strip.
struct FrameTag
{
    uint16_t deviceHash = 0;  // DeviceHash of the device's serial number
    int channel = -1;         // 0-based channel
    uint32_t secondOfDay = 0; // local time of the frame, seconds since midnight
};

// 16-bit hash of a serial number as the tag strip carries it.
uint16_t DeviceHash(const QString& serialNumber);

// Renders the synthetic frame of (device, channel, time) at the given size: a moving colour pattern, the
// device name, "CH <channel + 1>" and the time drawn large, and a tag strip of black and white blocks along
// the top-left edge (see DecodeFrameTag) so a test can tell from the pixels which channel a window shows.
// reuse, when given, is painted over when its size and format fit, so a stream can keep one buffer.
QImage RenderFrame(const QString& deviceName, const QString& serialNumber, int channel,
                   const QDateTime& time, const QSize& size, QImage* reuse = nullptr);

// Paints the tag strip of tag over a frame of that size, and the rectangle it covers.
void DrawFrameTag(QPainter* painter, const QSize& size, const FrameTag& tag);
QRect FrameTagRect(const QSize& size);

// Reads the tag strip of a frame made by RenderFrame, also after the whole frame was scaled (down to 128 x 72
// pixels). The strip is the top 1/24 of the frame: 48 blocks of 1/64 of its width each. False when no valid
// strip is found.
bool DecodeFrameTag(const QImage& image, FrameTag* tag);

} // namespace Sim
