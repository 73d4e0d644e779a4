#pragma once

#include <QDateTime>
#include <QFile>
#include <QSize>
#include <QString>

#include "media/vrxwriter.h"
#include "sim/simframedrawer.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace VrxFixture {

const int kFrameMs = 40;

// A recording of the synthetic camera: frames pictures, one every kFrameMs. False when it cannot be written.
inline bool WriteRecording(const QString& path, int frames, const QSize& size = QSize(320, 240))
{
    Sim::FrameDrawer drawer(QStringLiteral("Yard recorder"), QStringLiteral("KVR1X0001"), 1, size);
    Media::VrxWriter writer;
    if (!writer.Open(path, size, 512))
        return false;
    const int64_t start = QDateTime(QDate(2026, 3, 2), QTime(8, 0, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < frames; ++i) {
        const int64_t t = start + int64_t(i) * kFrameMs;
        if (!writer.WriteFrame(drawer.Frame(QDateTime::fromMSecsSinceEpoch(t)), t))
            return false;
    }
    return writer.Close();
}

// Bytes that are no recording at all.
inline bool WriteGarbage(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    return file.write(QByteArray(200000, 'x')) == 200000;
}

// What libavformat makes of a file: whether it opens, has a video stream, its length in milliseconds, the
// video's picture size and bit rate (the stream's own, else the whole file's over its length).
struct Probe
{
    bool opened = false;
    bool hasVideo = false;
    int64_t durationMs = -1;
    QString container;
    QSize pictureSize;
    int64_t kbps = 0;
};

inline Probe ProbeFile(const QString& path)
{
    Probe probe;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, QFile::encodeName(path).constData(), nullptr, nullptr) < 0)
        return probe;
    probe.opened = true;
    probe.container = QString::fromLatin1(format->iformat->name);
    if (avformat_find_stream_info(format, nullptr) >= 0) {
        const int index = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        probe.hasVideo = index >= 0;
        if (index >= 0) {
            const AVCodecParameters* video = format->streams[index]->codecpar;
            probe.pictureSize = QSize(video->width, video->height);
            probe.kbps = (video->bit_rate > 0 ? video->bit_rate : format->bit_rate) / 1000;
        }
        if (index >= 0 && format->streams[index]->duration > 0)
            probe.durationMs = av_rescale_q(format->streams[index]->duration, format->streams[index]->time_base,
                                            AVRational{1, 1000});
        else if (format->duration > 0)
            probe.durationMs = format->duration / 1000;
    }
    avformat_close_input(&format);
    return probe;
}

} // namespace VrxFixture
