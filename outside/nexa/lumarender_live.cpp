#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>
#include <QSaveFile>

namespace Nexa {

namespace {
// Laid-out pictures a session keeps for reuse: the one a window shows and the one being drawn (a third, while
// the paint is late, is made and let go).
const size_t kComposeBuffers = 2;
} // namespace

void CRenderComponentImp::OnStreamFrame(long session, const QImage& frame, int64_t timeMs)
{
    RenderCount::Delivered();
    // The picture is scaled to its window here, on the session's own thread, so that the paints of many
    // windows only copy: scaling them all on the GUI thread would hold it up and drop pictures.
    QImage composed;
    QRect zoom;
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        Latest& latest = m_latest[session];
        if (latest.plainSize.isValid() && !frame.isNull() && frame.cacheKey() != latest.frame.cacheKey()) {
            composed = TakeComposeBuffer(latest, latest.plainSize);
            zoom = latest.plainZoom;
        }
    }
    if (!composed.isNull())
        CRenderSurface::ComposePlain(frame, zoom, &composed);
    std::lock_guard<std::mutex> lock(m_frameMutex);
    Latest& latest = m_latest[session];
    // A picture replaced by its own buffer before a port took it is shown all the same.
    const bool changed = frame.cacheKey() != latest.frame.cacheKey();
    if (latest.sequence > 0 && !latest.taken && changed)
        RenderCount::Dropped();
    if (changed)
        RenderCount::Changed();
    if (changed || !composed.isNull()) {
        latest.composed = composed;
        latest.composedZoom = zoom;
        if (!composed.isNull() && latest.composedBuffers.size() < kComposeBuffers)
            latest.composedBuffers.push_back(composed);
    }
    latest.frame = frame;
    latest.timeMs = timeMs;
    latest.taken = false;
    ++latest.sequence;
    WakePainter();
}

QImage CRenderComponentImp::TakeComposeBuffer(Latest& latest, const QSize& size)
{
    // One held by the list alone: no window shows it and it is not the latest. Taken out of the list, it is
    // held by the caller alone, who paints into it in place.
    std::vector<QImage>& buffers = latest.composedBuffers;
    const auto free = [](const QImage& buffer) { return buffer.isDetached(); };
    const auto fits = std::find_if(buffers.begin(), buffers.end(),
                                   [&](const QImage& buffer) { return free(buffer) && buffer.size() == size; });
    if (fits != buffers.end()) {
        QImage buffer = std::move(*fits);
        buffers.erase(fits);
        return buffer;
    }
    // One of a size no window wants any more makes room.
    const auto stale = std::find_if(buffers.begin(), buffers.end(), free);
    if (stale != buffers.end())
        buffers.erase(stale);
    return QImage(size, QImage::Format_RGB32);
}

void CRenderComponentImp::OnStreamClosed(long session)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_latest.erase(session);
    for (auto it = m_renamed.begin(); it != m_renamed.end();) {
        if (it->second == session)
            it = m_renamed.erase(it);
        else
            ++it;
    }
}

void CRenderComponentImp::OnStreamRenumbered(long oldSession, long newSession)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_latest.erase(oldSession);
    for (auto& entry : m_renamed) {
        if (entry.second == oldSession)
            entry.second = newSession;
    }
    m_renamed[oldSession] = newSession;
}

void CRenderComponentImp::OnStreamInfo(long session, int kbps, bool fisheye)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    Latest& latest = m_latest[session];
    latest.kbps = kbps;
    latest.fisheye = fisheye;
}

void CRenderComponentImp::OnStreamAudio(long session, const char*, int length)
{
    std::lock_guard<std::mutex> lock(m_talkMutex);
    for (auto& entry : m_talk) {
        if (entry.second.session == session && entry.second.audioOpen)
            entry.second.played += length;
    }
}

void CRenderComponentImp::OnStreamEnd(long session)
{
    std::lock_guard<std::mutex> lock(m_frameMutex);
    m_latest[session].ended = true;
}

void CRenderComponentImp::OnStreamIvsData(long session, const char* data, int length)
{
    if (!data || length <= 0)
        return;
    auto copy = std::make_shared<const std::vector<char>>(data, data + length);
    std::lock_guard<std::mutex> lock(m_frameMutex);
    Latest& latest = m_latest[session];
    latest.ivsData = std::move(copy);
    ++latest.ivsSequence;
}

// Sink threads, under the frame lock: a picture arrived; the GUI thread paints it soon, not at the next
// tick of the paint timer, whose phase drifts against the cameras' and would let pictures be replaced
// before they were shown.
void CRenderComponentImp::WakePainter()
{
    if (!m_wake || m_wakePending)
        return;
    m_wakePending = true;
    QTimer* wake = m_wake;
    QMetaObject::invokeMethod(
        wake, [wake]() {
            if (!wake->isActive())
                wake->start();
        },
        Qt::QueuedConnection);
}

// GUI thread: each started port takes the latest picture of its session, under the sinks' lock.
void CRenderComponentImp::PaintLatest()
{
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_wakePending = false;
    }
    SweepParked();
    const int64_t nowNs = SteadyNs();
    TickGroups(nowNs);
    for (auto& entry : m_ports)
        PaintPort(entry.first, entry.second, nowNs);
}

void CRenderComponentImp::PaintPort(int portNumber, Port& port, int64_t nowNs)
{
    if (port.file && port.started && !port.parked)
        return PaintFilePort(portNumber, port, nowNs);
    if (!port.started || port.parked || port.session < 0)
        return;
    if (IsRecordSession(port.session))
        return PaintRecordPort(portNumber, port, nowNs);
    if (!port.surface || port.paused)
        return;
    QImage frame;
    QImage composed;
    QRect composedZoom;
    bool fisheye = false;
    bool recorded = false;
    bool ended = false;
    quint64 sequence = 0;
    std::shared_ptr<const std::vector<char>> ivsData;
    QSize plainSize;
    QRect plainZoom;
    if (!port.surface->PlainLayout(&plainSize, &plainZoom))
        plainSize = QSize();
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        const auto it = m_latest.find(port.session);
        if (it == m_latest.end())
            return;
        // The session lays its next pictures out for this window (the last one painted, when several show it).
        it->second.plainSize = plainSize;
        it->second.plainZoom = plainZoom;
        if (port.ivsHandler && it->second.ivsSequence != port.ivsShown) {
            port.ivsShown = it->second.ivsSequence;
            ivsData = it->second.ivsData;
        }
        ended = it->second.ended;
        fisheye = it->second.fisheye;
        recorded = it->second.recorded;
        sequence = it->second.sequence;
        if (sequence != port.shownSequence) {
            frame = it->second.frame;
            composed = it->second.composed;
            composedZoom = it->second.composedZoom;
            it->second.taken = true;
            port.shownTimeMs = it->second.timeMs;
        }
    }
    if (!frame.isNull()) {
        port.shownSequence = sequence;
        port.surface->SetFrame(frame, composed, composedZoom);
        AnnounceFrame(portNumber, port, frame, recorded);
        if (fisheye)
            ReportFisheyeDecoded(portNumber, port);
    } else if (ended && port.endedSession != port.session) {
        port.endedSession = port.session;
        Notify(RENDER_NOTIFY_DATA_OVER, portNumber);
    }
    if (ivsData)
        port.ivsHandler(portNumber, ivsData->data(), int(ivsData->size()), port.ivsComponent);
}

// A new picture stands on the port (shownSequence already counts it): a snapshot asked for takes it, and
// the owner hears of a new picture size and, once per session, of a signed source.
void CRenderComponentImp::AnnounceFrame(int portNumber, Port& port, const QImage& frame, bool signedSource)
{
    if (port.snapPending)
        DeliverSnapshot(portNumber, port);
    if (frame.size() != port.pictureSize) {
        port.pictureSize = frame.size();
        Notify(RENDER_NOTIFY_SIZE, portNumber, frame.width(), frame.height());
    }
    if (signedSource && port.signedSession != port.session) {
        port.signedSession = port.session;
        Notify(RENDER_NOTIFY_SIGNATURE, portNumber, 1, int32_t(port.shownSequence));
    }
}

} // namespace Nexa
