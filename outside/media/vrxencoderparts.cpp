/*
 * Frees the libav objects of an encoding run and turns libav error codes into text.
 */
#include "media/vrxencoderparts.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Media {

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return QString::fromUtf8(text);
}

VrxEncoderParts::~VrxEncoderParts()
{
    Release();
}

void VrxEncoderParts::Release()
{
    if (format) {
        // Closed first, because avformat_free_context does not close pb.
        if (format->pb)
            avio_closep(&format->pb);
        avformat_free_context(format);
        format = nullptr;
    }
    avcodec_free_context(&codec);
    av_frame_free(&frame);
    av_packet_free(&packet);
    sws_freeContext(scaler);
    scaler = nullptr;
    // The stream belonged to format and went with it; only the pointer is cleared.
    stream = nullptr;
}

} // namespace Media
