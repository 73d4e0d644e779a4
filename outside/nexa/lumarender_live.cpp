#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>
#include <shared_mutex>

#include <QDateTime>
#include <QImage>

namespace Nexa {

namespace {
// Laid-out pictures a session keeps for reuse. The window lets go of its buffer once painted, so that a
// session whose paints keep up lays every picture out into one; a second serves while a paint is late (a
// third, later still, is made and let go).
const size_t kComposeBuffers = 2;
} // namespace

void CRenderComponentImp::OnStreamFrame(long session, const QImage& frame, int64_t timeMs)
{
    RenderCount::Delivered();
    // A session's thread works on its session's entry alone, which the map does not move: the threads of a
    // wall of windows, which all deliver at the same tick, hold the lock side by side; only the GUI thread's
    // paint pass and a session opening or closing hold it alone.
    std::shared_lock<std::shared_mutex> shared(m_frameMutex);
    auto it = m_latest.find(session);
    if (it == m_latest.end()) {
        shared.unlock();
        {
            std::lock_guard<std::shared_mutex> lock(m_frameMutex);
            m_latest[session];
        }
        shared.lock();
        it = m_latest.find(session);
        if (it == m_latest.end())
            return;
    }
    // An enlarged or a 24-bit picture is laid out for its window here, on the session's own thread, so that
    // the paint only copies it (CRenderSurface::PlainAhead): drawn by the paint, either would be too much for
    // the GUI thread with a wall of windows. A smaller 32-bit one the paint draws straight into the window's
    // buffer (a wall of 64 windows takes the GUI thread a few milliseconds a tick): laid out here first,
    // each of its pixels would be written, read and copied once more.
    QImage composed;
    QRect zoom;
    {
        Latest& latest = it->second;
        std::lock_guard<std::mutex> delivery(latest.delivery);
        if (latest.plainSize.isValid() && !frame.isNull() && frame.cacheKey() != latest.frame.cacheKey() &&
            CRenderSurface::PlainAhead(frame, latest.plainZoom, latest.plainSize)) {
            composed = TakeComposeBuffer(latest, latest.plainSize);
            zoom = latest.plainZoom;
        }
    }
    if (!composed.isNull()) {
        shared.unlock();
        CRenderSurface::ComposePlain(frame, zoom, &composed);
        shared.lock();
        // Entries go only when their session closes or renumbers, both after its last picture.
        it = m_latest.find(session);
        if (it == m_latest.end())
            return;
    }
    Latest& latest = it->second;
    std::lock_guard<std::mutex> delivery(latest.delivery);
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
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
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
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    m_latest.erase(oldSession);
    for (auto& entry : m_renamed) {
        if (entry.second == oldSession)
            entry.second = newSession;
    }
    m_renamed[oldSession] = newSession;
}

void CRenderComponentImp::OnStreamInfo(long session, int kbps, bool fisheye)
{
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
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
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    m_latest[session].ended = true;
}

void CRenderComponentImp::OnStreamIvsData(long session, const char* data, int length)
{
    if (!data || length <= 0)
        return;
    auto copy = std::make_shared<const std::vector<char>>(data, data + length);
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    Latest& latest = m_latest[session];
    latest.ivsData = std::move(copy);
    ++latest.ivsSequence;
}

// Sink threads, under the frame lock (held shared or alone): a picture arrived; the GUI thread paints it
// soon, not at the next tick of the paint timer, whose phase drifts against the cameras' and would let
// pictures be replaced before they were shown.
void CRenderComponentImp::WakePainter()
{
    // Read before it is set: the pictures of a tick all find it set but the first, and a read leaves the
    // flag's cache line shared among the sinks' threads where a write would pass it from one to the next.
    if (!m_wake || m_wakePending.load() || m_wakePending.exchange(true))
        return;
    QTimer* wake = m_wake;
    QMetaObject::invokeMethod(
        wake, [wake]() {
            if (!wake->isActive())
                wake->start();
        },
        Qt::QueuedConnection);
}

// GUI thread: each started port takes the latest picture of its session. The pictures of every port are
// taken in one hold of the sinks' lock: taken port by port, a wall of windows would have the GUI thread
// queue behind the sessions' threads, which all deliver at the same tick, once for each window.
void CRenderComponentImp::PaintLatest()
{
    SweepParked();
    const int64_t nowNs = SteadyNs();
    TickGroups(nowNs);
    // The list is kept for its room; a paint pass started from inside an owner's call makes its own.
    std::vector<LatestTake> takes;
    takes.swap(m_takes);
    takes.resize(m_ports.size());
    size_t at = 0;
    for (auto& entry : m_ports) {
        const Port& port = entry.second;
        LatestTake& take = takes[at++];
        take.port = entry.first;
        take.playing = !port.file && port.started && !port.parked && port.session >= 0;
        if (take.playing && (!port.surface || !port.surface->PlainLayout(&take.plainSize, &take.plainZoom)))
            take.plainSize = QSize();
    }
    {
        std::lock_guard<std::shared_mutex> lock(m_frameMutex);
        m_wakePending.store(false);
        at = 0;
        for (auto& entry : m_ports) {
            LatestTake& take = takes[at++];
            if (take.playing)
                TakeLatest(entry.second, take);
        }
    }
    // A port opened or closed by an owner's call from a paint is found, or not, by its number.
    for (LatestTake& take : takes) {
        const auto port = m_ports.find(take.port);
        if (port != m_ports.end())
            PaintPort(port->first, port->second, take, nowNs);
    }
    // The pictures go back to their sessions: a camera draws only into a buffer nobody else holds.
    for (LatestTake& take : takes)
        take = LatestTake();
    if (m_takes.empty())
        m_takes.swap(takes);
}

// Under the frame lock.
void CRenderComponentImp::TakeLatest(Port& port, LatestTake& take)
{
    const auto it = m_latest.find(port.session);
    if (it == m_latest.end())
        return;
    Latest& latest = it->second;
    take.found = true;
    take.record = latest.pictures != nullptr;
    if (take.record || !port.surface || port.paused)
        return;
    // The session lays its next pictures out for this window (the last one painted, when several show it).
    latest.plainSize = take.plainSize;
    latest.plainZoom = take.plainZoom;
    if (port.ivsHandler && latest.ivsSequence != port.ivsShown) {
        port.ivsShown = latest.ivsSequence;
        take.ivsData = latest.ivsData;
    }
    take.ended = latest.ended;
    take.fisheye = latest.fisheye;
    take.recorded = latest.recorded;
    take.sequence = latest.sequence;
    if (take.sequence != port.shownSequence) {
        take.frame = latest.frame;
        // Handed over rather than shared: once the window's paint has copied it, the buffer is held by the
        // session's list alone and takes the session's next picture.
        take.composed = std::move(latest.composed);
        latest.composed = QImage();
        take.composedZoom = latest.composedZoom;
        take.timeMs = latest.timeMs;
        latest.taken = true;
    }
}

void CRenderComponentImp::PaintPort(int portNumber, Port& port, LatestTake& take, int64_t nowNs)
{
    if (port.file && port.started && !port.parked)
        return PaintFilePort(portNumber, port, nowNs);
    if (!take.playing || !take.found)
        return;
    if (take.record)
        return PaintRecordPort(portNumber, port, nowNs);
    if (!port.surface || port.paused)
        return;
    if (!take.frame.isNull()) {
        port.shownTimeMs = take.timeMs;
        port.shownSequence = take.sequence;
        port.surface->SetFrame(take.frame, take.composed, take.composedZoom);
        AnnounceFrame(portNumber, port, take.frame, take.recorded);
        if (take.fisheye)
            ReportFisheyeDecoded(portNumber, port);
    } else if (take.ended && port.endedSession != port.session) {
        port.endedSession = port.session;
        Notify(RENDER_NOTIFY_DATA_OVER, portNumber);
    }
    if (take.ivsData)
        port.ivsHandler(portNumber, take.ivsData->data(), int(take.ivsData->size()), port.ivsComponent);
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
