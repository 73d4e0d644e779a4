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
};

} // namespace Nexa
