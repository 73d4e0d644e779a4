#include "sonara/csonaplayer.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <QDateTime>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include "sim/simframedrawer.h"
#include "sim/simstreampacket.h"
#include "sonara/sonadisplaysurface.h"

using Clock = std::chrono::steady_clock;

namespace {

const auto kDecodedWindow = std::chrono::milliseconds(500);

struct Region
{
    std::shared_ptr<Sonara::SurfaceState> state;
    bool shown = false;
    bool hasSource = false;
    QRect source;
    SonaDrawFunEx draw = nullptr;
    void* user = nullptr;
    bool refresh = false;
};

} // namespace

struct CSonaPlayer::Impl
{
    long port = 0;

    mutable std::mutex mutex;
    std::condition_variable wake;
    // Held while a draw function runs, so that whoever replaces one knows the old one has returned.
    std::recursive_mutex drawMutex;

    bool open = false;
    unsigned long capacity = 0;
    bool playing = false;
    bool paused = false;
    bool quit = false;
    QByteArray pending;                    // bytes of a packet not yet whole
    std::deque<Sim::StreamFrame> queue;    // undecoded frames
    std::deque<Clock::time_point> decodedTimes;
    unsigned long decoded = 0;
    QImage lastFrame;
    std::array<Region, kMaxRegions + 1> regions;

    // GUI thread only.
    std::array<QPointer<Sonara::CSonaDisplaySurface>, kMaxRegions + 1> surfaces;
    std::thread thread;

    // Render thread only.
    std::unique_ptr<Sim::FrameDrawer> drawer;
    QString drawerKey;

    unsigned long QueuedBytesLocked() const
    {
        return static_cast<unsigned long>(queue.size()) * Sim::kStreamPacketSize +
               static_cast<unsigned long>(pending.size());
    }
    void PruneDecodedLocked()
    {
        const auto since = Clock::now() - kDecodedWindow;
        while (!decodedTimes.empty() && decodedTimes.front() < since)
            decodedTimes.pop_front();
    }
    bool AnyRefreshLocked() const
    {
        for (const Region& region : regions) {
            if (region.refresh)
                return true;
        }
        return false;
    }

    bool SetSurface(long region, QWidget* window);
    void Run();
    QImage Decode(const Sim::StreamFrame& frame);
    void Compose(long region, const QImage& frame);
};

bool CSonaPlayer::Impl::SetSurface(long region, QWidget* window)
{
    QPointer<Sonara::CSonaDisplaySurface>& surface = surfaces[size_t(region)];
    if (surface && surface->parentWidget() == window)
        return true;
    delete surface.data();
    auto state = std::make_shared<Sonara::SurfaceState>();
    surface = new Sonara::CSonaDisplaySurface(window, state);
    std::lock_guard<std::mutex> lock(mutex);
    regions[size_t(region)].state = state;
    return true;
}

QImage CSonaPlayer::Impl::Decode(const Sim::StreamFrame& frame)
{
    const QString serial = QString::fromStdString(frame.serial);
    const QString key = QStringLiteral("%1/%2/%3x%4").arg(serial).arg(frame.channel).arg(frame.width).arg(frame.height);
    if (!drawer || key != drawerKey) {
        drawer = std::make_unique<Sim::FrameDrawer>(QString::fromStdString(frame.deviceName), serial, frame.channel,
                                                    QSize(frame.width, frame.height));
        drawerKey = key;
    }
    return drawer->Frame(QDateTime::fromMSecsSinceEpoch(frame.msSinceEpoch));
}

void CSonaPlayer::Impl::Compose(long region, const QImage& frame)
{
    std::shared_ptr<Sonara::SurfaceState> state;
    QRect source = frame.rect();
    {
        std::lock_guard<std::mutex> lock(mutex);
        const Region& r = regions[size_t(region)];
        state = r.state;
        if (r.hasSource)
            source = r.source.intersected(frame.rect());
    }
    if (!state || source.isEmpty())
        return;
    QSize size;
    {
        std::lock_guard<std::mutex> lock(state->mutex);
        if (!state->visible)
            return;
        size = state->size;
    }
    if (size.isEmpty())
        return;
    QImage picture(size, QImage::Format_RGB32);
    QPainter painter(&picture);
    painter.drawImage(picture.rect(), frame, source);
    {
        std::lock_guard<std::recursive_mutex> drawing(drawMutex);
        SonaDrawFunEx draw = nullptr;
        void* user = nullptr;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Hidden while the picture was composed: it is not drawn, nor shown.
            if (!regions[size_t(region)].shown)
                return;
            draw = regions[size_t(region)].draw;
            user = regions[size_t(region)].user;
        }
        if (draw)
            draw(port, region, &painter, user);
    }
    painter.end();
    std::lock_guard<std::mutex> lock(state->mutex);
    state->picture = picture;
    ++state->generation;
}

void CSonaPlayer::Impl::Run()
{
    for (;;) {
        Sim::StreamFrame frame;
        bool haveFrame = false;
        std::array<bool, kMaxRegions + 1> compose{};
        QImage picture;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [this] { return quit || (playing && ((!paused && !queue.empty()) || AnyRefreshLocked())); });
            if (quit)
                return;
            if (!paused && !queue.empty()) {
                frame = queue.front();
                queue.pop_front();
                haveFrame = true;
            }
            for (size_t i = 0; i < regions.size(); ++i) {
                compose[i] = regions[i].refresh || (haveFrame && regions[i].shown);
                regions[i].refresh = false;
            }
            picture = lastFrame;
        }
        if (haveFrame) {
            picture = Decode(frame);
            std::lock_guard<std::mutex> lock(mutex);
            // A stream closed while the frame was decoded keeps nothing of it.
            if (!open)
                continue;
            lastFrame = picture;
            ++decoded;
            decodedTimes.push_back(Clock::now());
            PruneDecodedLocked();
        }
        if (picture.isNull())
            continue;
        for (size_t i = 0; i < compose.size(); ++i) {
            if (compose[i])
                Compose(long(i), picture);
        }
    }
}

CSonaPlayer::CSonaPlayer(long port, long) : m(std::make_unique<Impl>())
{
    m->port = port;
}

CSonaPlayer::~CSonaPlayer()
{
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        m->quit = true;
    }
    m->wake.notify_all();
    if (m->thread.joinable())
        m->thread.join();
    for (auto& surface : m->surfaces)
        delete surface.data();
}

long CSonaPlayer::port() const
{
    return m->port;
}

bool CSonaPlayer::setStreamOpenMode(long mode)
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return mode == 0 && !m->open;
}

bool CSonaPlayer::openStream(const unsigned char*, unsigned long, unsigned long bufferSize)
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (m->open || bufferSize < unsigned(Sim::kStreamPacketSize))
        return false;
    m->open = true;
    m->capacity = bufferSize;
    m->decoded = 0;
    return true;
}

bool CSonaPlayer::closeStream()
{
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (!m->open)
            return false;
        m->open = false;
        m->playing = false;
        m->paused = false;
        m->queue.clear();
        m->pending.clear();
        m->decodedTimes.clear();
        m->lastFrame = QImage();
        for (Region& region : m->regions)
            region.refresh = false;
    }
    // A composition under way ends before the stream is gone.
    std::lock_guard<std::recursive_mutex> drawing(m->drawMutex);
    return true;
}

bool CSonaPlayer::play(HWND window)
{
    QWidget* widget = window ? QWidget::find(WId(window)) : nullptr;
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (!m->open || !widget)
            return false;
    }
    m->SetSurface(0, widget);
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        m->regions[0].shown = true;
        m->playing = true;
        m->paused = false;
    }
    m->surfaces[0]->show();
    if (!m->thread.joinable())
        m->thread = std::thread([this] { m->Run(); });
    m->wake.notify_all();
    return true;
}

bool CSonaPlayer::stop()
{
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (!m->playing)
            return false;
        m->playing = false;
    }
    std::lock_guard<std::recursive_mutex> drawing(m->drawMutex);
    return true;
}

bool CSonaPlayer::pause(bool paused)
{
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (!m->open)
            return false;
        m->paused = paused;
    }
    m->wake.notify_all();
    return true;
}

bool CSonaPlayer::inputData(const unsigned char* data, unsigned long size)
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (!m->open || !data)
        return false;
    m->pending.append(reinterpret_cast<const char*>(data), int(size));
    bool added = false;
    for (;;) {
        const int start = Sim::FindStreamPacket(m->pending.constData(), m->pending.size());
        m->pending.remove(0, start);
        if (m->pending.size() < Sim::kStreamPacketSize)
            break;
        Sim::StreamFrame frame;
        if (!Sim::ReadStreamPacket(m->pending.constData(), m->pending.size(), &frame)) {
            m->pending.remove(0, 1);   // a magic that begins no packet
            continue;
        }
        m->pending.remove(0, Sim::kStreamPacketSize);
        // A full buffer drops its oldest frames: a real-time stream shows what is newest.
        while (!m->queue.empty() && (m->queue.size() + 1) * Sim::kStreamPacketSize > m->capacity)
            m->queue.pop_front();
        m->queue.push_back(frame);
        added = true;
    }
    if (added)
        m->wake.notify_all();
    return true;
}

bool CSonaPlayer::setDisplayRegion(long region, const SONA_RECT* source, HWND window, bool show)
{
    if (region < 1 || region > kMaxRegions)
        return false;
    QWidget* widget = window ? QWidget::find(WId(window)) : nullptr;
    if (window && !widget)
        return false;
    if (!widget) {
        if (show)
            return false;
        if (m->surfaces[size_t(region)])
            m->surfaces[size_t(region)]->hide();
        // Once hidden, no draw of a picture composed before is under way or to come for it.
        std::lock_guard<std::recursive_mutex> drawing(m->drawMutex);
        std::lock_guard<std::mutex> lock(m->mutex);
        m->regions[size_t(region)].shown = false;
        return true;
    }
    m->SetSurface(region, widget);
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        Region& r = m->regions[size_t(region)];
        r.hasSource = source != nullptr;
        if (source)
            r.source = QRect(QPoint(int(source->left), int(source->top)), QPoint(int(source->right), int(source->bottom)));
        r.shown = show;
        // A region shown again gets the last picture at once, also while paused.
        r.refresh = show && !m->lastFrame.isNull();
    }
    m->surfaces[size_t(region)]->setVisible(show);
    m->wake.notify_all();
    return true;
}

bool CSonaPlayer::RegisterDrawFunEx(long region, SonaDrawFunEx drawFun, void* user)
{
    if (region < 0 || region > kMaxRegions)
        return false;
    std::lock_guard<std::recursive_mutex> drawing(m->drawMutex);
    std::lock_guard<std::mutex> lock(m->mutex);
    m->regions[size_t(region)].draw = drawFun;
    m->regions[size_t(region)].user = user;
    return true;
}

bool CSonaPlayer::RefreshPlayEx(long region)
{
    if (region < 0 || region > kMaxRegions)
        return false;
    {
        std::lock_guard<std::mutex> lock(m->mutex);
        if (!m->open || m->lastFrame.isNull())
            return false;
        m->regions[size_t(region)].refresh = true;
    }
    m->wake.notify_all();
    return true;
}

bool CSonaPlayer::ResetSourceBuffer()
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (!m->open)
        return false;
    m->queue.clear();
    m->pending.clear();
    return true;
}

bool CSonaPlayer::ResetBuffer(long type)
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (!m->open || type != kDecodedBuffer)
        return false;
    m->decodedTimes.clear();
    return true;
}

unsigned long CSonaPlayer::GetSourceBufferRemain() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->QueuedBytesLocked();
}

unsigned long CSonaPlayer::GetBufferValue(long type) const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (type != kDecodedBuffer)
        return 0;
    m->PruneDecodedLocked();
    return static_cast<unsigned long>(m->decodedTimes.size());
}

bool CSonaPlayer::GetPictureSize(long* width, long* height) const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    if (m->lastFrame.isNull() || !width || !height)
        return false;
    *width = m->lastFrame.width();
    *height = m->lastFrame.height();
    return true;
}

unsigned long CSonaPlayer::GetDecodedFrames() const
{
    std::lock_guard<std::mutex> lock(m->mutex);
    return m->decoded;
}
