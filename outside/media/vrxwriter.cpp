/*
 * Encodes pictures to MPEG-4 and muxes them into a constant-rate transport stream whose metadata
 * carries the time of the first picture. Open prepares encoder and file, but the header waits for
 * the first WriteFrame, because only then is that time known. Each picture is converted, stamped
 * with its milliseconds since the first and drained to the muxer; Close drains the rest and writes
 * the trailer. A failure sets a flag that makes later writes return false until the next Open,
 * which resets it.
 */
#include "media/vrxwriter.h"

#include <mutex>

#include <QFile>
#include <QImage>

#include "media/vrxencoderparts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Media {

namespace {
const char kServicePrefix[] = "vrx@";
// Share of the file's bit rate the pictures may take; the rest is transport-stream overhead, and the
// muxer fills what the pictures leave with null packets so the file's rate stays constant.
const double kVideoShare = 0.8;
} // namespace

// The time is written in plain decimal after the prefix, so 1500 gives "vrx@1500", which
// ParseVrxServiceName turns back into 1500.
QString VrxServiceName(int64_t timeMs)
{
    return QString::fromLatin1(kServicePrefix) + QString::number(timeMs);
}

bool ParseVrxServiceName(const QString& name, int64_t* timeMs)
{
    if (!name.startsWith(QLatin1String(kServicePrefix)))
        return false;
    bool ok = false;
    // sizeof counts the terminating zero, so 5 - 1 skips the four characters of the prefix. A bare
    // prefix, other characters after the number or a negative number make the name invalid, and
    // timeMs is then left untouched.
    const qint64 value = name.mid(int(sizeof(kServicePrefix)) - 1).toLongLong(&ok);
    if (!ok || value < 0)
        return false;
    if (timeMs)
        *timeMs = value;
    return true;
}

// Returns a string literal, which the caller must not free.
const char* VrxServiceProvider(bool fisheye)
{
    return fisheye ? "Korvane fisheye" : "Korvane";
}

void QuietMediaLibraries()
{
    // The log level is one setting for the whole process; call_once lets writers and transcoders
    // on several threads ask for it without a race. Fatal messages still appear.
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

struct VrxWriter::Private : VrxEncoderParts
{
    QString path;
    QSize size;
    int kbps = 0;
    bool fisheye = false;
    bool headerWritten = false;
    // Sticky: Fail sets it and Open clears it, while Close leaves it, so the outcome can still be
    // asked for afterwards.
    bool failed = false;
    int frames = 0;
    // First and last recorded time, -1 until a picture is written. The first is the zero point of
    // the presentation times, the last the bound the next picture must exceed.
    int64_t firstMs = -1;
    int64_t lastMs = -1;
    qint64 convertedKey = 0;   // of the picture the frame holds
    QString error;

    // Keeps the text, blocks further writing and returns false, so callers can return its result
    // directly.
    bool Fail(const QString& text)
    {
        error = text;
        failed = true;
        return false;
    }

    // The service name and provider go out with the header, so they must be in the metadata before
    // avformat_write_header. The muxrate is in bits per second: 1000 kbps gives 1000000.
    bool Start(int64_t firstTimeMs)
    {
        av_dict_set(&format->metadata, "service_provider", VrxServiceProvider(fisheye), 0);
        av_dict_set(&format->metadata, "service_name", VrxServiceName(firstTimeMs).toLatin1().constData(), 0);
        AVDictionary* options = nullptr;
        av_dict_set_int(&options, "muxrate", int64_t(kbps) * 1000, 0);
        const int result = avformat_write_header(format, &options);
        // libav leaves the options it did not use in the dictionary, so it is freed before the
        // result is looked at, on success and failure alike.
        av_dict_free(&options);
        if (result < 0)
            return Fail(QStringLiteral("cannot write the stream header: %1").arg(AvError(result)));
        headerWritten = true;
        return true;
    }

    // Hands what the encoder finished to the muxer.
    bool Drain()
    {
        // Runs until the encoder asks for another picture or, once Close has sent the null frame,
        // reports its end.
        for (;;) {
            int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return true;
            if (result < 0)
                return Fail(QStringLiteral("cannot encode a picture: %1").arg(AvError(result)));
            // From milliseconds to the clock of the transport stream, 1/90000 of a second: 40 ms
            // become 3600.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet);
            if (result < 0)
                return Fail(QStringLiteral("cannot write the file: %1").arg(AvError(result)));
        }
    }

    // The picture into the frame handed to the encoder, scaled to the file's size.
    bool Convert(const QImage& picture)
    {
        // A picture already in one of the two formats is shared, not copied. Both have the same
        // byte layout, and the alpha values are dropped, as YUV420P has no place for them.
        const QImage source = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
                                  ? picture
                                  : picture.convertToFormat(QImage::Format_RGB32);
        scaler = sws_getCachedContext(scaler, source.width(), source.height(), AV_PIX_FMT_BGRA, codec->width,
                                      codec->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scaler)
            return Fail(QStringLiteral("cannot convert a picture"));
        // The encoder may still hold the last picture; a fresh buffer spares copying what is overwritten next.
        if (!av_frame_is_writable(frame)) {
            // Unref also clears format and size, so they are set again before a buffer can be
            // allocated.
            av_frame_unref(frame);
            frame->format = codec->pix_fmt;
            frame->width = codec->width;
            frame->height = codec->height;
            if (av_frame_get_buffer(frame, 0) < 0)
                return Fail(QStringLiteral("out of memory"));
        }
        const uint8_t* planes[1] = {source.constBits()};
        const int strides[1] = {int(source.bytesPerLine())};
        sws_scale(scaler, planes, strides, 0, source.height(), frame->data, frame->linesize);
        return true;
    }

    // Hides the base version so that headerWritten is reset together with the parts; otherwise the
    // next file would go without a header.
    void Release()
    {
        VrxEncoderParts::Release();
        headerWritten = false;
    }
};

VrxWriter::VrxWriter() : d(new Private) {}

// The result of this Close is lost; a caller who must know whether the file was ended properly
// calls Close first.
VrxWriter::~VrxWriter()
{
    Close();
}

bool VrxWriter::Open(const QString& path, const QSize& size, int kbps)
{
    // Ends a file that is still open before any state is reset, since Close needs that state.
    Close();
    QuietMediaLibraries();
    d->path = path;
    d->size = QSize(size.width() & ~1, size.height() & ~1);
    d->kbps = kbps;
    d->failed = false;
    d->error.clear();
    d->frames = 0;
    d->firstMs = d->lastMs = -1;
    if (d->size.width() < 16 || d->size.height() < 16 || kbps < 64) {
        d->Fail(QStringLiteral("unusable picture size or bit rate"));
        return false;
    }
    const QByteArray file = QFile::encodeName(path);
    if (avformat_alloc_output_context2(&d->format, nullptr, "mpegts", file.constData()) < 0 || !d->format) {
        d->Fail(QStringLiteral("no MPEG-TS muxer"));
        return false;
    }
    // The presentation times are the recorded times after the first picture, unshifted.
    d->format->max_delay = 0;
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    d->codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    d->stream = avformat_new_stream(d->format, nullptr);
    d->frame = av_frame_alloc();
    d->packet = av_packet_alloc();
    if (!d->codec || !d->stream || !d->frame || !d->packet) {
        d->Release();
        d->Fail(QStringLiteral("no MPEG-4 encoder"));
        return false;
    }
    // At 1000 kbps the pictures get 800000 bits per second; the remaining 200000 are left for
    // packet headers and padding.
    const int64_t videoRate = int64_t(kbps * 1000 * kVideoShare);
    AVCodecContext* c = d->codec;
    c->width = d->size.width();
    c->height = d->size.height();
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // With a clock of one millisecond, recorded times serve as pts directly and pictures may come
    // at uneven intervals. The 25 per second below is just the declared rate.
    c->time_base = AVRational{1, 1000};
    c->framerate = AVRational{25, 1};
    // Counts pictures, not time: a camera giving 5 per second gets a key picture every 5 seconds.
    c->gop_size = 25;
    c->max_b_frames = 0;
    c->bit_rate = videoRate;
    // Equal lower and upper limits with a buffer of one second's bits hold the encoder close to a
    // constant rate, so the pictures fit into the fixed muxrate.
    c->rc_min_rate = videoRate;
    c->rc_max_rate = videoRate;
    c->rc_buffer_size = int(videoRate);
    c->thread_count = 1;
    int result = avcodec_open2(c, encoder, nullptr);
    if (result >= 0)
        result = avcodec_parameters_from_context(d->stream->codecpar, c);
    if (result >= 0) {
        d->stream->time_base = c->time_base;
        result = avio_open(&d->format->pb, file.constData(), AVIO_FLAG_WRITE);
    }
    if (result < 0) {
        d->Release();
        d->Fail(QStringLiteral("cannot open %1: %2").arg(path, AvError(result)));
        return false;
    }
    d->frame->format = c->pix_fmt;
    d->frame->width = c->width;
    d->frame->height = c->height;
    if (av_frame_get_buffer(d->frame, 0) < 0) {
        d->Release();
        d->Fail(QStringLiteral("out of memory"));
        return false;
    }
    return true;
}

bool VrxWriter::WriteFrame(const QImage& frame, int64_t timeMs)
{
    if (!d->format || d->failed)
        return false;
    if (frame.isNull())
        return true;
    // Encoder and muxer need rising times, so an equal or earlier one is left out. That is no
    // error: the result stays true and the frame count does not change.
    if (d->lastMs >= 0 && timeMs <= d->lastMs)
        return true;
    if (!d->headerWritten && !d->Start(timeMs))
        return false;
    if (d->firstMs < 0)
        d->firstMs = timeMs;

    // A camera's picture often stays the same from one frame to the next (only its time line moves, once a
    // second): the same contents, as QImage tells by its key, are not converted again.
    if (frame.cacheKey() != d->convertedKey || d->frames == 0) {
        if (!d->Convert(frame))
            return false;
        d->convertedKey = frame.cacheKey();
    }
    // With a first picture at 5000, one recorded at 5040 gets pts 40. An unchanged picture is
    // still encoded, from the same buffer with a new pts.
    d->frame->pts = timeMs - d->firstMs;
    const int result = avcodec_send_frame(d->codec, d->frame);
    if (result < 0)
        return d->Fail(QStringLiteral("cannot encode a picture: %1").arg(AvError(result)));
    if (!d->Drain())
        return false;
    // Count and last time move on after the muxer took the packets, so they do not include a
    // picture that failed.
    ++d->frames;
    d->lastMs = timeMs;
    return true;
}

bool VrxWriter::Flush()
{
    // Before the header there is nothing to hand on, which counts as success unless an earlier
    // step failed.
    if (!d->format || d->failed || !d->headerWritten)
        return !d->failed;
    // The muxer first hands on the pictures it holds back, then the file's buffer goes to the file.
    if (av_interleaved_write_frame(d->format, nullptr) < 0 || av_write_frame(d->format, nullptr) < 0)
        return d->Fail(QStringLiteral("cannot write the file"));
    avio_flush(d->format->pb);
    // avio_flush returns nothing; a failed write shows in the error field of the context.
    return d->format->pb->error >= 0 || d->Fail(QStringLiteral("cannot write the file"));
}

bool VrxWriter::Close()
{
    if (!d->format)
        return !d->failed;
    bool ok = !d->failed;
    // A file without pictures still gets a header, with time 0, because av_write_trailer must not
    // be called without one.
    if (ok && !d->headerWritten)
        ok = d->Start(0);
    if (ok && avcodec_send_frame(d->codec, nullptr) >= 0)
        ok = d->Drain();
    if (ok) {
        const int result = av_write_trailer(d->format);
        if (result < 0)
            ok = d->Fail(QStringLiteral("cannot end the file: %1").arg(AvError(result)));
    }
    // The file is closed even after a failure. It is done here and not left to Release so that an
    // error from the last buffered bytes reaches the caller.
    if (d->format->pb && avio_closep(&d->format->pb) < 0)
        ok = d->Fail(QStringLiteral("cannot close the file"));
    // Path, size, frame count, times and error text are kept, so they can be read until the next
    // Open.
    d->Release();
    return ok;
}

// The mark is read when Start writes the header, so a call between Open and the first picture
// still counts for that file, and a later one counts for the next.
void VrxWriter::SetFisheye(bool fisheye)
{
    d->fisheye = fisheye;
}

bool VrxWriter::IsOpen() const
{
    return d->format != nullptr;
}

// Needs an open file: after Close this is false even if writing failed, while ErrorString still
// holds the reason.
bool VrxWriter::Failed() const
{
    return d->format != nullptr && d->failed;
}

QString VrxWriter::Path() const
{
    return d->path;
}

QSize VrxWriter::FrameSize() const
{
    return d->size;
}

int VrxWriter::FramesWritten() const
{
    return d->frames;
}

int64_t VrxWriter::BytesWritten() const
{
    // avio_tell gives the logical position, which includes bytes still in the buffer.
    return d->format && d->format->pb ? avio_tell(d->format->pb) : 0;
}

int64_t VrxWriter::FirstTimeMs() const
{
    return d->firstMs;
}

int64_t VrxWriter::LastTimeMs() const
{
    return d->lastMs;
}

QString VrxWriter::ErrorString() const
{
    return d->error;
}

} // namespace Media
