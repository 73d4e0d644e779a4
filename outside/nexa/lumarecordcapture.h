#pragma once

#include <functional>
#include <memory>

#include <QImage>

#include "nexa/lumarender.h"

namespace Nexa {

// Encodes a port's picture into a caller's buffer for the picture that goes with a local recording
// (IRenderComponent::CaptureFrameForRecord). The work runs on the render thread; the end is reported as
// event class 1, kind 2: the port, the byte count in value1 and the result (0 success). The caller's
// buffer and written-size field are written only there, before the report.
class CRecordFrameCapture : public std::enable_shared_from_this<CRecordFrameCapture>
{
public:
    typedef std::function<void(std::function<void()>)> Poster;      // runs a job on the render thread
    typedef std::function<void(const RenderNotifyEvent&)> Notifier; // reports to the notify callbacks

    CRecordFrameCapture(Poster post, Notifier notify);

    // GUI thread. picture is what the port shows now (null: the capture is reported failed). 0 when the
    // capture was taken (it is always reported); -1 without a buffer, a size or a written-size field.
    int Capture(int port, const QImage& picture, char* buffer, int size, int* written, int format);

    // Tests: captures of the port are kept, neither written nor reported, until ReleaseHeldForTest, which
    // lets them run as a late render would (port -1 keeps none).
    static void HoldPortForTest(int port);
    static void ReleaseHeldForTest();

private:
    void Run(int port, const QImage& picture, char* buffer, int size, int* written, int format);

    Poster m_post;
    Notifier m_notify;
};

} // namespace Nexa
