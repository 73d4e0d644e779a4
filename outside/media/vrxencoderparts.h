#pragma once

#include <QString>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
struct SwsContext;

namespace Media {

// A libav error code as text.
QString AvError(int code);

// The libav objects an encoding run writes its file with. Release frees them all, closing the file, and may
// be called again; the destructor releases what is left.
struct VrxEncoderParts
{
    VrxEncoderParts() = default;
    ~VrxEncoderParts();
    VrxEncoderParts(const VrxEncoderParts&) = delete;
    VrxEncoderParts& operator=(const VrxEncoderParts&) = delete;

    void Release();

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
};

} // namespace Media
