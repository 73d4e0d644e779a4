/*
 * Encodes pictures in jobs handed to a poster and reports how each run ended. Capture checks its
 * arguments and queues the job; Run encodes, copies into the caller's buffer and notifies. A list
 * shared by all instances can keep one port's jobs back until ReleaseHeldForTest posts them.
 */
#include "nexa/lumarecordcapture.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QByteArray>

namespace Nexa {

namespace {
// Guards both the held port and the list.
std::mutex g_heldMutex;
int g_heldPort = -1;
std::vector<std::pair<std::weak_ptr<CRecordFrameCapture>, std::function<void()>>> g_held;

QByteArray Encode(const QImage& picture, int format)
{
    QByteArray bytes;
    if (picture.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Three bytes a pixel at most, as the buffer sizes callers reserve expect.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    const char* kind = format == 1 ? "JPG" : format == 2 ? "TIFF" : "BMP";
    // A failed save may leave some output behind; emptied bytes make Run report the failure.
    if (!rgb.save(&buffer, kind))
        bytes.clear();
    return bytes;
}
} // namespace

CRecordFrameCapture::CRecordFrameCapture(Poster post, Notifier notify)
    : m_post(std::move(post)), m_notify(std::move(notify))
{
}

int CRecordFrameCapture::Capture(int port, const QImage& picture, char* buffer, int size, int* written, int format)
{
    if (!buffer || size <= 0 || !written)
        return -1;
    // The job does not keep this object alive: once it is gone, the job neither writes nor
    // reports. The object must be owned by a shared_ptr, and buffer and written must stay valid
    // until the job has run.
    std::weak_ptr<CRecordFrameCapture> self = shared_from_this();
    auto job = [self, port, picture, buffer, size, written, format] {
        if (auto capture = self.lock())
            capture->Run(port, picture, buffer, size, written, format);
    };
    {
        // The lock ends before m_post, so a poster that runs jobs at once does not run them under
        // it.
        std::lock_guard<std::mutex> lock(g_heldMutex);
        if (port == g_heldPort) {
            g_held.emplace_back(self, std::move(job));
            return 0;
        }
    }
    m_post(std::move(job));
    return 0;
}

void CRecordFrameCapture::Run(int port, const QImage& picture, char* buffer, int size, int* written, int format)
{
    const QByteArray bytes = Encode(picture, format);
    RenderNotifyEvent event;
    event.nClass = 1;
    event.nKind = RENDER_NOTIFY_RECORD_CAPTURE;
    event.nPort = port;
    // Set before the size check: 5000 bytes for a buffer of 4000 report 5000 with result -1, and
    // written stays untouched.
    event.nValue1 = bytes.size();
    if (bytes.isEmpty() || bytes.size() > size) {
        // Nothing is written into a buffer the picture does not fit.
        event.nResult = -1;
    } else {
        std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
        *written = bytes.size();
        event.nResult = 0;
    }
    m_notify(event);
}

void CRecordFrameCapture::HoldPortForTest(int port)
{
    std::lock_guard<std::mutex> lock(g_heldMutex);
    g_heldPort = port;
}

void CRecordFrameCapture::ReleaseHeldForTest()
{
    // Swapped out under the lock and posted after it. Captures made meanwhile are no longer held,
    // as the port is already -1.
    std::vector<std::pair<std::weak_ptr<CRecordFrameCapture>, std::function<void()>>> held;
    {
        std::lock_guard<std::mutex> lock(g_heldMutex);
        g_heldPort = -1;
        held.swap(g_held);
    }
    for (auto& entry : held) {
        if (auto capture = entry.first.lock())
            capture->m_post(std::move(entry.second));
    }
}

} // namespace Nexa
