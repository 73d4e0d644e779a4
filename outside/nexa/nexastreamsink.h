#pragma once

#include <cstdint>
#include <memory>

#include <QImage>

namespace Nexa {

// The pictures of a recorded stream, made when somebody shows them: a sink that plays recorded data by its
// own clock asks only for the pictures it shows. Thread-safe.
class IRecordPictureSource
{
public:
    virtual ~IRecordPictureSource() = default;
    // The picture recorded at timeMs (milliseconds since 1970).
    virtual QImage Picture(int64_t timeMs) = 0;
};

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

    // --- recorded streams played by the sink's own clock ------------------------------------------------
    // Offered once, before any data of the session: true when the sink takes the session's data as recorded
    // stretches (OnStreamRecordData) and draws pictures from source itself; OnStreamFrame is then never called
    // for the session. A sink that answers false gets pictures paced by the session.
    virtual bool OnStreamRecordSource(long /*session*/, const std::shared_ptr<IRecordPictureSource>& /*source*/)
    {
        return false;
    }
    // Pictures recorded every RECORD_FRAME_MS from firstMs to lastMs (both included), in play order: going
    // down when lastMs < firstMs.
    virtual void OnStreamRecordData(long /*session*/, int64_t /*firstMs*/, int64_t /*lastMs*/) {}
    // The session starts over at another place or in the other direction: data sent before is void.
    virtual void OnStreamRecordRestart(long /*session*/) {}
};

// Recorded pictures lie this far apart in recorded time (25 per second).
const int64_t RECORD_FRAME_MS = 40;

} // namespace Nexa
