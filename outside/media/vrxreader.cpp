/*
 * Reads the video of an MPEG-TS file through libav and hands out its pictures as QImages, each
 * with a time in milliseconds. Open sets up the demuxer and the decoder and leaves reading at the
 * first packet; ReadFrame then takes each picture through Decode, Convert and TimeOf. SeekTo reads
 * ahead with ReadFrame and parks the picture it stops at for the next call. These methods share
 * one read position and one decoder, so whatever moves the position must also flush the decoder
 * and reset the end flags.
 */
#include "media/vrxreader.h"

#include <algorithm>

#include <QFile>
#include <QImage>

#include "media/vrxwriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Media {

namespace {
// The product is taken in 64 bits, so that two large sides cannot overflow an int.
bool TooLarge(int width, int height)
{
    return width > VrxReader::kMostSide || height > VrxReader::kMostSide
           || int64_t(width) * height > VrxReader::kMostPixels;
}
} // namespace

struct VrxReader::Private
{
    QString path;
    // Null when no file is open; the methods that touch the stream test it first, as Stream,
    // TimeOf and PtsOf do not.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    int streamIndex = -1;
    int64_t startMs = 0;
    bool fisheye = false;
    bool inputEnded = false;  // no packet follows; the decoder is being drained
    bool decoderEnded = false;
    // After a seek, pictures up to the next key picture lack what they refer to.
    bool needKey = false;
    // A picture read ahead by SeekTo, handed out by the next ReadFrame.
    bool hasPending = false;
    QImage pendingImage;
    int64_t pendingMs = 0;
    QString error;

    // Works on a half-finished Open as well, since the libav calls accept null. The error text is
    // left alone, so it can still be read after a failed Open.
    void Release()
    {
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_frame_free(&frame);
        av_packet_free(&packet);
        sws_freeContext(scaler);
        scaler = nullptr;
        streamIndex = -1;
        hasPending = false;
        pendingImage = QImage();
    }

    AVStream* Stream() const { return format->streams[streamIndex]; }

    // Stream ticks become milliseconds counted from startMs: with a time base of 1/90000, pts
    // 180000 gives startMs + 2000. A picture without a time gets startMs.
    int64_t TimeOf(int64_t pts) const
    {
        if (pts == AV_NOPTS_VALUE)
            return startMs;
        return startMs + av_rescale_q(pts, Stream()->time_base, AVRational{1, 1000});
    }

    // The reverse of TimeOf, up to rounding: startMs + 2000 gives 180000 ticks of 1/90000 second.
    int64_t PtsOf(int64_t timeMs) const
    {
        return av_rescale_q(timeMs - startMs, AVRational{1, 1000}, Stream()->time_base);
    }

    // The next decoded picture in frame; false at the end of what can be decoded.
    bool Decode()
    {
        while (!decoderEnded) {
            // The decoder is asked before anything is read, because a packet may yield no picture
            // or several. A new packet is read only when it answers EAGAIN, that is, when it wants
            // more input.
            const int received = avcodec_receive_frame(codec, frame);
            if (received >= 0)
                return true;
            if (received == AVERROR_EOF) {
                decoderEnded = true;
                break;
            }
            if (received != AVERROR(EAGAIN)) {
                // A broken picture: the decoder goes on with the next one.
                continue;
            }
            if (inputEnded) {
                decoderEnded = true;
                break;
            }
            const int read = av_read_frame(format, packet);
            if (read < 0) {
                // The end, or a rest that cannot be read: what the decoder holds still comes out.
                inputEnded = true;
                // A null packet starts the draining: the decoder then gives out the pictures it
                // held back for reordering, and AVERROR_EOF after the last.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == streamIndex)
                avcodec_send_packet(codec, packet);  // a damaged packet is skipped
            // Each successful read hands over a reference to the data, so packets of other streams
            // have to be released too.
            av_packet_unref(packet);
        }
        return false;
    }

    // Makes a new image from frame at the same size. A null image tells ReadFrame to pass over
    // this picture and go on.
    QImage Convert()
    {
        // Tested for each picture, as the size can change in mid-stream and need not match what
        // Open saw.
        if (frame->width <= 0 || frame->height <= 0 || TooLarge(frame->width, frame->height))
            return QImage();
        // The context is reused while size and pixel format stay the same and rebuilt when either
        // changes.
        scaler = sws_getCachedContext(scaler, frame->width, frame->height, AVPixelFormat(frame->format),
                                      frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr,
                                      nullptr, nullptr);
        if (!scaler)
            return QImage();
        // On a little-endian machine the BGRA byte order written by the scaler is the memory
        // layout of Format_RGB32.
        QImage image(frame->width, frame->height, QImage::Format_RGB32);
        if (image.isNull())
            return QImage();
        uint8_t* planes[1] = {image.bits()};
        const int strides[1] = {int(image.bytesPerLine())};
        sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
        return image;
    }
};

VrxReader::VrxReader() : d(new Private) {}

VrxReader::~VrxReader()
{
    Close();
}

// After a failure the error text is set and everything made so far is released, so IsOpen answers
// false.
bool VrxReader::Open(const QString& path)
{
    Close();
    QuietMediaLibraries();
    d->path = path;
    d->error.clear();
    const QByteArray file = QFile::encodeName(path);
    int result = avformat_open_input(&d->format, file.constData(), av_find_input_format("mpegts"), nullptr);
    if (result < 0) {
        d->error = QStringLiteral("cannot open %1").arg(path);
        d->format = nullptr;
        return false;
    }
    if (avformat_find_stream_info(d->format, nullptr) < 0 ||
        (d->streamIndex = av_find_best_stream(d->format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) < 0) {
        d->error = QStringLiteral("%1 holds no video").arg(path);
        d->Release();
        return false;
    }
    const AVCodecParameters* parameters = d->Stream()->codecpar;
    // A damaged or foreign header can claim pictures of hundreds of megabytes each, which the player would
    // decode and keep several of.
    if (TooLarge(parameters->width, parameters->height)) {
        d->error = QStringLiteral("%1 holds pictures of %2 x %3, larger than any record")
                       .arg(path)
                       .arg(parameters->width)
                       .arg(parameters->height);
        d->Release();
        return false;
    }
    const AVCodec* decoder = avcodec_find_decoder(parameters->codec_id);
    d->codec = decoder ? avcodec_alloc_context3(decoder) : nullptr;
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    // A missing decoder takes the same way out as a failing libav call.
    result = d->codec ? avcodec_parameters_to_context(d->codec, parameters) : -1;
    if (result >= 0) {
        d->codec->thread_count = 1;
        // Also a picture further on that says it is larger is not decoded.
        d->codec->max_pixels = kMostPixels;
        result = avcodec_open2(d->codec, decoder, nullptr);
    }
    if (result < 0 || !d->frame || !d->packet) {
        d->error = QStringLiteral("%1: no decoder for its video").arg(path);
        d->Release();
        return false;
    }
    d->startMs = 0;
    d->fisheye = false;
    // The first service name that parses gives the start time and ends the search, so the provider
    // is looked at only up to that program. If none parses, times count from 0.
    for (unsigned i = 0; i < d->format->nb_programs; ++i) {
        const AVDictionaryEntry* provider =
            av_dict_get(d->format->programs[i]->metadata, "service_provider", nullptr, 0);
        if (provider && QString::fromUtf8(provider->value) == QLatin1String(VrxServiceProvider(true)))
            d->fisheye = true;
        const AVDictionaryEntry* name = av_dict_get(d->format->programs[i]->metadata, "service_name", nullptr, 0);
        int64_t start = 0;
        if (name && ParseVrxServiceName(QString::fromUtf8(name->value), &start)) {
            d->startMs = start;
            break;
        }
    }
    // Reading starts at the first packet again, whatever probing read.
    av_seek_frame(d->format, d->streamIndex, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    d->inputEnded = d->decoderEnded = false;
    return true;
}

void VrxReader::Close()
{
    d->Release();
}

bool VrxReader::IsOpen() const
{
    return d->format != nullptr;
}

// The size stated for the stream; an image from ReadFrame has the size of its own decoded picture.
QSize VrxReader::FrameSize() const
{
    if (!d->format)
        return QSize();
    return QSize(d->Stream()->codecpar->width, d->Stream()->codecpar->height);
}

bool VrxReader::IsFisheye() const
{
    return d->fisheye;
}

int64_t VrxReader::StartTimeMs() const
{
    return d->startMs;
}

// Answers 0 when neither the stream nor the container knows its length.
int64_t VrxReader::DurationMs() const
{
    if (!d->format)
        return 0;
    const AVStream* stream = d->Stream();
    if (stream->duration != AV_NOPTS_VALUE && stream->duration > 0)
        return av_rescale_q(stream->duration, stream->time_base, AVRational{1, 1000});
    // The container counts in microseconds: 12500000 gives 12500 ms.
    if (d->format->duration != AV_NOPTS_VALUE && d->format->duration > 0)
        return d->format->duration / 1000;
    return 0;
}

int VrxReader::BitRateKbps() const
{
    if (!d->format || d->format->bit_rate <= 0)
        return 0;
    // Adding 500 rounds to the nearest kilobit: 2048600 bits per second give 2049.
    return int((d->format->bit_rate + 500) / 1000);
}

double VrxReader::FrameRate() const
{
    if (!d->format)
        return 25.0;
    const AVStream* stream = d->Stream();
    // The average rate is preferred, then the stream's base rate, then the decoder's. 30000/1001
    // gives about 29.97; a value such as 90000/1 lies outside 1 to 120 and is passed over.
    for (const AVRational rate : {stream->avg_frame_rate, stream->r_frame_rate, d->codec->framerate}) {
        if (rate.num > 0 && rate.den > 0) {
            const double value = av_q2d(rate);
            if (value >= 1.0 && value <= 120.0)
                return value;
        }
    }
    return 25.0;
}

// Either pointer may be null; the picture counts as read all the same. False means that no file is
// open or no further picture can be had.
bool VrxReader::ReadFrame(QImage* frame, int64_t* timeMs)
{
    if (!d->format)
        return false;
    if (d->hasPending) {
        d->hasPending = false;
        if (frame)
            *frame = d->pendingImage;
        if (timeMs)
            *timeMs = d->pendingMs;
        d->pendingImage = QImage();
        return true;
    }
    while (d->Decode()) {
        const QImage image = d->Convert();
        // Time and key flag have to be taken before av_frame_unref, which resets the frame's
        // fields.
        const int64_t time = d->TimeOf(d->frame->best_effort_timestamp);
        const bool key = d->frame->key_frame != 0;
        av_frame_unref(d->frame);
        // A key picture that could not be converted does not clear needKey, so the wait goes on to
        // the next usable one.
        if (image.isNull() || (d->needKey && !key))
            continue;
        d->needKey = false;
        if (frame)
            *frame = image;
        if (timeMs)
            *timeMs = time;
        return true;
    }
    return false;
}

// Stops at the first picture at or after timeMs. With startMs 0, pictures every 40 ms and timeMs
// 5010, the seek aims at 3010, the pictures up to 5000 are decoded and dropped, and the one at
// 5040 is kept. False when no picture is that late; the file has then been read to its end.
bool VrxReader::SeekTo(int64_t timeMs)
{
    if (!d->format)
        return false;
    d->hasPending = false;
    d->pendingImage = QImage();
    // Key pictures come once a second: starting two seconds early always passes one before the target.
    const int64_t target = d->PtsOf(std::max<int64_t>(d->startMs, timeMs - 2000));
    // For a time within the first two seconds the target is 0, and reading simply restarts at the
    // first byte, as it does when the seek by time fails.
    if (target <= 0 || av_seek_frame(d->format, d->streamIndex, target, AVSEEK_FLAG_BACKWARD) < 0)
        av_seek_frame(d->format, d->streamIndex, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    // Drops pictures held from the old position and lets a decoder that was drained to its end
    // take packets again.
    avcodec_flush_buffers(d->codec);
    d->inputEnded = d->decoderEnded = false;
    d->needKey = true;
    QImage image;
    int64_t time = 0;
    while (ReadFrame(&image, &time)) {
        if (time >= timeMs) {
            d->hasPending = true;
            d->pendingImage = image;
            d->pendingMs = time;
            return true;
        }
    }
    return false;
}

// Reads packets without decoding them and takes one time from each video packet. The read position
// is not kept: the next ReadFrame gives the first picture, wherever reading stood before.
bool VrxReader::ReadPictureTimes(std::vector<int64_t>* times)
{
    if (!d->format || !times)
        return false;
    times->clear();
    av_seek_frame(d->format, d->streamIndex, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    while (av_read_frame(d->format, d->packet) >= 0) {
        if (d->packet->stream_index == d->streamIndex)
            times->push_back(d->TimeOf(d->packet->pts));
        av_packet_unref(d->packet);
    }
    // Packets are stored in decoding order, which differs from showing order when pictures refer
    // to later ones.
    std::sort(times->begin(), times->end());
    // Back to the first picture, as after Open.
    av_seek_frame(d->format, d->streamIndex, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(d->codec);
    d->inputEnded = d->decoderEnded = false;
    d->needKey = false;
    d->hasPending = false;
    d->pendingImage = QImage();
    return !times->empty();
}

QString VrxReader::ErrorString() const
{
    return d->error;
}

} // namespace Media
