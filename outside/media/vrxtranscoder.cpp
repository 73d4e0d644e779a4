/*
 * Turns a recording into another container in one of two ways, chosen by the requested kind. MP4
 * gets the encoded packets copied with their times moved to start at zero; the other kinds have
 * each picture read, scaled to YUV 4:2:0, encoded again and muxed. Both ways keep their libav
 * objects in a local struct whose destructor frees them and deletes the target unless the run was
 * marked complete, so an error path can simply return. Header, packets, trailer and closing of the
 * file must follow in that order, and the complete mark comes last.
 */
#include "media/vrxtranscoder.h"

#include <algorithm>
#include <cmath>

#include <QFile>
#include <QImage>

#include "media/vrxencoderparts.h"
#include "media/vrxreader.h"
#include "media/vrxwriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Media {

namespace {
// Everything one run holds; freed (and a half-written target removed) whatever way the run ends.
struct Run : VrxEncoderParts
{
    QString target;
    // Set after the trailer is written and the file is closed without error; until then the
    // destructor treats the target as half-written.
    bool complete = false;

    ~Run()
    {
        // The parts are let go before the target is removed, because Windows refuses to delete a
        // file that is still open.
        Release();
        if (!complete)
            QFile::remove(target);
    }

    // Hands what the encoder finished to the muxer; a negative libav code on failure.
    int Drain()
    {
        // One picture sent may give no packet or several, so this loops until the encoder wants
        // more input (EAGAIN) or, after the null frame that ends the stream, has nothing left
        // (EOF). Both count as success. The one packet can be reused because
        // av_interleaved_write_frame takes over its reference and leaves it blank.
        for (;;) {
            int result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
                return 0;
            if (result < 0)
                return result;
            // Each picture stands for one frame interval, so the last one counts in the length too.
            if (packet->duration <= 0)
                packet->duration = 1;
            // The encoder counts in frame intervals, the muxer in its own clock: at 25 pictures
            // per second and a stream clock of 1/1000, pts 3 becomes 120. The duration is
            // converted too, so the 1 set above has to be in place before this call.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            result = av_interleaved_write_frame(format, packet);
            if (result < 0)
                return result;
        }
    }
};

// Returns false in every case, so a caller can store the reason and leave in one statement; a null
// error just drops the text.
bool Fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Everything one copy holds; freed (and a half-written target removed) whatever way the copy ends.
struct Copy
{
    QString target;
    AVFormatContext* input = nullptr;
    AVFormatContext* output = nullptr;
    AVPacket* packet = nullptr;
    bool complete = false;

    ~Copy()
    {
        // The libav free functions used here accept null pointers, so this works from whichever
        // step the copy stopped at. avformat_free_context does not close the file behind pb, so
        // that is closed by hand first, and the removal comes after it.
        av_packet_free(&packet);
        avformat_close_input(&input);
        if (output) {
            if (output->pb)
                avio_closep(&output->pb);
            avformat_free_context(output);
        }
        if (!complete)
            QFile::remove(target);
    }
};

// An MP4 takes the recorded MPEG-4 stream as it is: re-encoding would cost quality and, for a long
// recording, minutes of a core, where copying the pictures costs about what reading the file does.
bool CopyIntoMp4(const QString& source, const QString& target, const VrxTranscoder::Progress& progress,
                 QString* error)
{
    QuietMediaLibraries();
    Copy run;
    run.target = target;
    const QByteArray in = QFile::encodeName(source);
    // The demuxer is fixed to MPEG-TS, so the file's name and contents do not decide the format.
    // On failure libav has already freed the context.
    if (avformat_open_input(&run.input, in.constData(), av_find_input_format("mpegts"), nullptr) < 0) {
        run.input = nullptr;
        return Fail(error, QStringLiteral("cannot open %1").arg(source));
    }
    int streamIndex = -1;
    if (avformat_find_stream_info(run.input, nullptr) < 0 ||
        (streamIndex = av_find_best_stream(run.input, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)) < 0)
        return Fail(error, QStringLiteral("%1 holds no video").arg(source));
    // The packets are passed on undecoded, so the stream must already be MPEG-4 part 2. The 16
    // pixel minimum is the one VrxWriter::Open applies.
    const AVStream* from = run.input->streams[streamIndex];
    if (from->codecpar->codec_id != AV_CODEC_ID_MPEG4 || from->codecpar->width < 16 ||
        from->codecpar->height < 16)
        return Fail(error, QStringLiteral("%1: unusable picture size").arg(source));

    const QByteArray out = QFile::encodeName(target);
    if (avformat_alloc_output_context2(&run.output, nullptr, "mp4", out.constData()) < 0 || !run.output)
        return Fail(error, QStringLiteral("no mp4 muxer"));
    AVStream* to = avformat_new_stream(run.output, nullptr);
    run.packet = av_packet_alloc();
    if (!to || !run.packet)
        return Fail(error, QStringLiteral("out of memory"));
    int result = avcodec_parameters_copy(to->codecpar, from->codecpar);
    if (result >= 0) {
        // A codec tag belongs to its container; zero lets the MP4 muxer pick its own instead of
        // refusing one taken over from MPEG-TS.
        to->codecpar->codec_tag = 0;
        // This is just a wish: avformat_write_header may set another time base, which is why the
        // packets below are converted to to->time_base as it stands after the header.
        to->time_base = from->time_base;
        to->avg_frame_rate = from->avg_frame_rate.num > 0 ? from->avg_frame_rate : from->r_frame_rate;
        result = avio_open(&run.output->pb, out.constData(), AVIO_FLAG_WRITE);
    }
    if (result >= 0)
        result = avformat_write_header(run.output, nullptr);
    if (result < 0)
        return Fail(error, QStringLiteral("cannot write %1: %2").arg(target, AvError(result)));

    // Probing read ahead; the copy starts at the first packet again.
    av_seek_frame(run.input, streamIndex, 0, AVSEEK_FLAG_BYTE | AVSEEK_FLAG_BACKWARD);
    const AVRational inBase = from->time_base;
    // Zero stands for an unknown length; the percentage then stays 0 and the division below is not
    // reached.
    const int64_t durationMs = from->duration != AV_NOPTS_VALUE && from->duration > 0
                                   ? av_rescale_q(from->duration, inBase, AVRational{1, 1000})
                                   : 0;
    int64_t first = AV_NOPTS_VALUE;
    int64_t lastDts = AV_NOPTS_VALUE;
    int64_t frameTicks = 0;
    // Length of one frame in input ticks, used for packets without a duration: 25 pictures per
    // second and a 1/90000 clock give 3600. It stays 0 when the rate is unknown.
    if (to->avg_frame_rate.num > 0 && to->avg_frame_rate.den > 0)
        frameTicks = av_rescale_q(1, av_inv_q(to->avg_frame_rate), inBase);
    int lastPercent = -1;
    bool keySeen = false;
    int pictures = 0;
    while (av_read_frame(run.input, run.packet) >= 0) {
        AVPacket* p = run.packet;
        // Packets of other streams and those without any time cannot be placed. Each path that
        // skips a packet must unref it, since the same packet is filled again by the next read.
        if (p->stream_index != streamIndex || (p->pts == AV_NOPTS_VALUE && p->dts == AV_NOPTS_VALUE)) {
            av_packet_unref(p);
            continue;
        }
        // Pictures before the first key picture lack what they refer to.
        keySeen = keySeen || (p->flags & AV_PKT_FLAG_KEY);
        if (!keySeen) {
            av_packet_unref(p);
            continue;
        }
        // With one of the two times missing, the other stands in for it, so that the arithmetic
        // below does not work on the AV_NOPTS_VALUE marker.
        if (p->pts == AV_NOPTS_VALUE)
            p->pts = p->dts;
        if (p->dts == AV_NOPTS_VALUE)
            p->dts = p->pts;
        // The first packet kept sets the zero point for both times, which preserves the distance
        // between pts and dts. Decoding times 9000, 12600, 12600 become 0, 3600 and a dropped
        // repeat.
        if (first == AV_NOPTS_VALUE)
            first = p->dts;
        p->pts -= first;
        p->dts -= first;
        if (lastDts != AV_NOPTS_VALUE && p->dts <= lastDts) {
            // The muxer takes only rising times; a repeated one is dropped as the re-encoding drops it.
            av_packet_unref(p);
            continue;
        }
        lastDts = p->dts;
        const int64_t atMs = av_rescale_q(p->dts, inBase, AVRational{1, 1000});
        if (p->duration <= 0)
            p->duration = frameTicks;
        p->stream_index = to->index;
        // The byte position refers to the source file and means nothing in the target, so it is
        // marked unknown.
        p->pos = -1;
        av_packet_rescale_ts(p, inBase, to->time_base);
        // The muxer takes over the packet's reference, so the unref after it finds a blank packet
        // and does no harm.
        result = av_interleaved_write_frame(run.output, p);
        av_packet_unref(p);
        if (result < 0)
            return Fail(error, QStringLiteral("cannot write %1: %2").arg(target, AvError(result)));
        ++pictures;
        if (progress) {
            // At 2500 ms of 10000 this gives 25. It is capped at 99, since the trailer is still to
            // be written, and the callback runs when the number changes, not for each picture.
            const int percent =
                durationMs > 0 ? int(std::min<int64_t>(99, std::max<int64_t>(0, atMs * 100 / durationMs))) : 0;
            if (percent != lastPercent) {
                lastPercent = percent;
                if (!progress(percent))
                    return Fail(error, QStringLiteral("stopped"));
            }
        }
    }
    // The header is already in the target here; returning without the complete mark lets the
    // destructor remove that empty file.
    if (pictures == 0)
        return Fail(error, QStringLiteral("%1 holds no picture").arg(source));
    // The MP4 index is written with the trailer, so the file cannot be played without it. Closing
    // can fail as well, when buffered bytes do not reach the disk, and so is checked before the
    // copy counts as complete.
    result = av_write_trailer(run.output);
    if (result >= 0)
        result = avio_closep(&run.output->pb);
    if (result < 0)
        return Fail(error, QStringLiteral("cannot end %1: %2").arg(target, AvError(result)));
    run.complete = true;
    return true;
}
} // namespace

bool VrxTranscoder::Transcode(const QString& source, const QString& target, VrxTarget kind,
                              const Progress& progress, QString* error)
{
    if (kind == VrxTarget::Mp4)
        return CopyIntoMp4(source, target, progress, error);
    QuietMediaLibraries();
    VrxReader reader;
    if (!reader.Open(source))
        return Fail(error, reader.ErrorString());
    // YUV 4:2:0 halves both sides for its colour planes, so clearing the lowest bit makes them
    // even: 641 becomes 640.
    const QSize size(reader.FrameSize().width() & ~1, reader.FrameSize().height() & ~1);
    if (size.width() < 16 || size.height() < 16)
        return Fail(error, QStringLiteral("%1: unusable picture size").arg(source));

    Run run;
    run.target = target;
    const char* container = kind == VrxTarget::Avi ? "avi" : kind == VrxTarget::Asf ? "asf" : "mp4";
    const AVCodecID codecId = kind == VrxTarget::Asf ? AV_CODEC_ID_MSMPEG4V3 : AV_CODEC_ID_MPEG4;
    const QByteArray file = QFile::encodeName(target);
    if (avformat_alloc_output_context2(&run.format, nullptr, container, file.constData()) < 0 || !run.format)
        return Fail(error, QStringLiteral("no %1 muxer").arg(QLatin1String(container)));
    const AVCodec* encoder = avcodec_find_encoder(codecId);
    run.codec = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    run.stream = avformat_new_stream(run.format, nullptr);
    run.frame = av_frame_alloc();
    run.packet = av_packet_alloc();
    if (!run.codec || !run.stream || !run.frame || !run.packet)
        return Fail(error, QStringLiteral("no video encoder"));

    // Times are counted in frame intervals: AVI has no other clock, and the others take it as well.
    const double fps = reader.FrameRate();
    const AVRational rate = av_d2q(fps, 1000);
    const int sourceKbps = reader.BitRateKbps();
    AVCodecContext* c = run.codec;
    c->width = size.width();
    c->height = size.height();
    c->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame interval, so a pts is simply the number of the interval a picture
    // falls into.
    c->time_base = av_inv_q(rate);
    c->framerate = rate;
    // About one key picture per second; the lower bound of 1 covers rates that round to 0.
    c->gop_size = std::max(1, int(std::lround(fps)));
    // Without B-pictures the packets leave the encoder in display order, so no reordering delay
    // arises.
    c->max_b_frames = 0;
    // Kilobits times 800 is 80 percent of the source's rate in bits, the share VrxWriter gives its
    // pictures: 1000 kbps gives 800000. An unknown rate falls back to 1000000.
    c->bit_rate = sourceKbps > 0 ? int64_t(sourceKbps) * 800 : 1000000;
    c->thread_count = 1;
    // Such containers keep the codec's header once, beside the stream. The flag must be set before
    // avcodec_open2, which then produces that header for avcodec_parameters_from_context to copy.
    if (run.format->oformat->flags & AVFMT_GLOBALHEADER)
        c->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int result = avcodec_open2(c, encoder, nullptr);
    if (result >= 0)
        result = avcodec_parameters_from_context(run.stream->codecpar, c);
    if (result >= 0) {
        run.stream->time_base = c->time_base;
        run.stream->avg_frame_rate = rate;
        result = avio_open(&run.format->pb, file.constData(), AVIO_FLAG_WRITE);
    }
    if (result >= 0)
        result = avformat_write_header(run.format, nullptr);
    if (result < 0)
        return Fail(error, QStringLiteral("cannot write %1: %2").arg(target, AvError(result)));
    run.frame->format = c->pix_fmt;
    run.frame->width = c->width;
    run.frame->height = c->height;
    if (av_frame_get_buffer(run.frame, 0) < 0)
        return Fail(error, QStringLiteral("out of memory"));

    const int64_t durationMs = reader.DurationMs();
    // Minus one means no picture yet in both; with lastPts at -1 the first picture's pts of 0
    // passes the check below.
    int64_t firstMs = -1;
    int64_t lastPts = -1;
    int lastPercent = -1;
    QImage picture;
    int64_t timeMs = 0;
    while (reader.ReadFrame(&picture, &timeMs)) {
        if (firstMs < 0)
            firstMs = timeMs;
        // Rounds the recorded time to the nearest frame interval. At 25 per second, 0, 15 and 40
        // ms give 0, 0 and 1, so the second is skipped; after a gap of one second the pts jumps by
        // 25, which keeps the result as long as the recording.
        const int64_t pts = std::llround(double(timeMs - firstMs) * fps / 1000.0);
        if (pts <= lastPts)
            continue;  // two pictures within one frame interval: the first one stands
        if (picture.format() != QImage::Format_RGB32)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        // The scaler is reused while the picture size stays the same and replaced when it changes,
        // so the returned pointer must be stored. Format_RGB32 lies in memory as B, G, R, A on
        // little-endian machines.
        run.scaler = sws_getCachedContext(run.scaler, picture.width(), picture.height(), AV_PIX_FMT_BGRA, c->width,
                                          c->height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        // The encoder may still refer to the buffer of the previous picture; this gives the frame
        // its own buffer before sws_scale overwrites it.
        if (!run.scaler || av_frame_make_writable(run.frame) < 0)
            return Fail(error, QStringLiteral("cannot convert a picture"));
        const uint8_t* planes[1] = {picture.constBits()};
        const int strides[1] = {int(picture.bytesPerLine())};
        sws_scale(run.scaler, planes, strides, 0, picture.height(), run.frame->data, run.frame->linesize);
        run.frame->pts = pts;
        lastPts = pts;
        // Draining after each picture keeps room in the encoder, so sending the next one does not
        // meet EAGAIN.
        result = avcodec_send_frame(c, run.frame);
        if (result >= 0)
            result = run.Drain();
        if (result < 0)
            return Fail(error, QStringLiteral("cannot write %1: %2").arg(target, AvError(result)));
        if (progress) {
            const int percent =
                durationMs > 0 ? int(std::min<int64_t>(99, std::max<int64_t>(0, (timeMs - firstMs) * 100 / durationMs)))
                               : 0;
            if (percent != lastPercent) {
                lastPercent = percent;
                if (!progress(percent))
                    return Fail(error, QStringLiteral("stopped"));
            }
        }
    }
    if (lastPts < 0)
        return Fail(error, QStringLiteral("%1 holds no picture").arg(source));
    // The null frame tells the encoder that no more pictures come, so Drain then collects what it
    // held back. That has to happen before the trailer, after which the muxer takes no packets.
    result = avcodec_send_frame(c, nullptr);
    if (result >= 0)
        result = run.Drain();
    if (result >= 0)
        result = av_write_trailer(run.format);
    if (result >= 0)
        result = avio_closep(&run.format->pb);
    if (result < 0)
        return Fail(error, QStringLiteral("cannot end %1: %2").arg(target, AvError(result)));
    run.complete = true;
    return true;
}

} // namespace Media
