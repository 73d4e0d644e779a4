#pragma once

#include <cstdint>

#include <QImage>

namespace Nexa {

// Where a stream session hands its decoded pictures: the render component's data sink, or a recorder's.
// Called on the session's thread.
class IStreamDataSink
{
public:
    virtual ~IStreamDataSink() = default;
    virtual void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) = 0;
    // The session ended; no frame of it follows.
    virtual void OnStreamClosed(long session) = 0;
    // The session reconnected and goes on under a new number; no frame of the old number follows.
    virtual void OnStreamRenumbered(long oldSession, long /*newSession*/) { OnStreamClosed(oldSession); }
    // The session's bit rate in kilobits per second and whether it comes from a fisheye lens, told before
    // its first frame.
    virtual void OnStreamInfo(long /*session*/, int /*kbps*/, bool /*fisheye*/) {}
    // Audio of a talk session (16-bit samples as bytes).
    virtual void OnStreamAudio(long /*session*/, const char* /*data*/, int /*length*/) {}
    // A recorded session reached the end of its data; it stays open until closed.
    virtual void OnStreamEnd(long /*session*/) {}
    // Analysis data the stream carries beside its pictures (the crowd grids of a crowd-counting camera, in
    // the form Sim::EncodeCrowdGrid gives), valid during the call.
    virtual void OnStreamIvsData(long /*session*/, const char* /*data*/, int /*length*/) {}
};

} // namespace Nexa
