/*
 * Keeps the table of render ports and the services around it: painting timers, event delivery on a
 * worker thread and process-wide picture counters. A port is made for a window, bound to a session
 * and then painted by the timer, which needs Init to have run first. Closing a port either erases
 * it or parks it without a surface, so that a reconnected session can take it up again under a new
 * number. The port table is used without a lock here, while frames, talk entries, notify callbacks
 * and port callbacks each have a mutex of their own. Work for callbacks is posted to the worker
 * and checks under a lock, when it runs, who is still to be called.
 */
#include "nexa/lumarendercomponent.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <cmath>

#include <QDateTime>
#include <QImage>

namespace Nexa {

namespace {
// Each on a cache line of its own: the sinks' threads count every picture they deliver while the GUI thread
// counts the ones it paints, and counters side by side would pass one line between them at each count. The
// sinks' counts are kept by thread, in slots of their own: the threads of a wall's sessions all deliver at
// every tick, and one shared count would pass its line from each to the next at every picture.
struct alignas(64) DeliverySlot
{
    std::atomic<uint64_t> delivered{0};
    std::atomic<uint64_t> changed{0};
};
constexpr unsigned kDeliverySlots = 32;
DeliverySlot g_deliveries[kDeliverySlots];
// Slots are handed out in turn: the 33rd thread draws 32, and 32 % 32 gives it slot 0 again,
// beside the first thread. Sharing costs speed but no counts, because the additions are atomic.
std::atomic<unsigned> g_nextDeliverySlot{0};
alignas(64) std::atomic<uint64_t> g_painted{0};
alignas(64) std::atomic<uint64_t> g_dropped{0};
alignas(64) std::atomic<int64_t> g_paintedAtNs{0};

// A thread keeps the slot it was given first; more threads than slots share them, still counted whole.
DeliverySlot& ThreadSlot()
{
    // The initialiser runs once per thread, so a thread draws one number however many pictures it
    // delivers.
    thread_local DeliverySlot& slot = g_deliveries[g_nextDeliverySlot.fetch_add(1) % kDeliverySlots];
    return slot;
}

// Sums one of the two counters over the slots, chosen by member pointer. The slots are read one
// after another while threads go on counting, so the total is no snapshot of a single moment.
uint64_t DeliveryTotal(std::atomic<uint64_t> DeliverySlot::*count)
{
    uint64_t total = 0;
    for (const DeliverySlot& slot : g_deliveries)
        total += (slot.*count).load(std::memory_order_relaxed);
    return total;
}
} // namespace

namespace RenderCount {
void Delivered()
{
    ThreadSlot().delivered.fetch_add(1, std::memory_order_relaxed);
}
void Changed()
{
    ThreadSlot().changed.fetch_add(1, std::memory_order_relaxed);
}
void Painted()
{
    g_painted.fetch_add(1, std::memory_order_relaxed);
    // Steady-clock time is for measuring intervals; it can't be compared with wall-clock or
    // recorded times.
    g_paintedAtNs.store(std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count(),
                        std::memory_order_relaxed);
}
void Dropped()
{
    g_dropped.fetch_add(1, std::memory_order_relaxed);
}
} // namespace RenderCount

// The values are loaded separately with relaxed order, so a picture counted during the call may
// show in one field and not yet in another.
RenderFrameStatistics GetRenderFrameStatistics()
{
    RenderFrameStatistics statistics;
    statistics.delivered = DeliveryTotal(&DeliverySlot::delivered);
    statistics.changed = DeliveryTotal(&DeliverySlot::changed);
    statistics.painted = g_painted.load(std::memory_order_relaxed);
    statistics.dropped = g_dropped.load(std::memory_order_relaxed);
    statistics.paintedAtNs = g_paintedAtNs.load(std::memory_order_relaxed);
    return statistics;
}

CRenderComponentImp::~CRenderComponentImp()
{
    // The worker's jobs capture this component, so it is stopped here, before the members they use
    // are destroyed.
    UnInit();
    m_worker.Stop();
}

// A repeated call changes nothing while the timers exist. The paint timer is only set up here;
// UpdateTimer starts it once a port renders. The single-shot wake timer is a second way into
// PaintLatest, with a delay of its own.
int CRenderComponentImp::Init()
{
    if (!m_timer) {
        m_timer.reset(new QTimer);
        m_timer->setInterval(kPaintIntervalMs);
        QObject::connect(m_timer.get(), &QTimer::timeout, [this]() { PaintLatest(); });
        m_wakeTimer.reset(new QTimer);
        m_wakeTimer->setSingleShot(true);
        m_wakeTimer->setTimerType(Qt::PreciseTimer);
        m_wakeTimer->setInterval(kWakeDelayMs);
        QObject::connect(m_wakeTimer.get(), &QTimer::timeout, [this]() { PaintLatest(); });
        // The wake timer is published under the frame lock, after it is fully set up, so code
        // holding that lock sees either null or a timer ready for use.
        std::lock_guard<std::shared_mutex> lock(m_frameMutex);
        m_wake = m_wakeTimer.get();
    }
    return 0;
}

int CRenderComponentImp::UnInit()
{
    // A surface that is already gone gives null here, which delete accepts.
    for (auto& entry : m_ports)
        delete entry.second.surface.data();
    m_ports.clear();
    m_groups.clear();
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        m_talk.clear();
    }
    {
        // The shared pointer is cleared under the lock before the timer is destroyed; in the other
        // order a thread holding the lock could still reach a deleted timer.
        std::lock_guard<std::shared_mutex> lock(m_frameMutex);
        m_wake = nullptr;
        m_wakePending = false;
    }
    m_wakeTimer.reset();
    m_timer.reset();
    return 0;
}

int CRenderComponentImp::SetAudioEnhanceLevel(int level)
{
    m_audioEnhanceLevel = level;
    return 0;
}

int CRenderComponentImp::SetVideoDecodeType(int type)
{
    m_videoDecodeType = type;
    return 0;
}

// Port numbers count upwards and a closed port's number is not handed out again, so an old number
// can't come to mean another window's port.
int CRenderComponentImp::SetPlayParam(int, QWidget* window, int* port)
{
    if (!m_timer || !window || !port)
        return -1;
    SweepParked();
    Port entry;
    entry.window = window;
    *port = m_nextPort++;
    entry.view.port = *port;
    m_ports[*port] = entry;
    return 0;
}

int CRenderComponentImp::SetPlaySession(int port, long session)
{
    Port* entry = Find(port);
    if (!entry || session < 0)
        return -1;
    entry->session = session;
    // What was shown belongs to the previous session, so the progress marks start afresh with the
    // new one.
    entry->shownSequence = 0;
    entry->ivsShown = 0;
    entry->restarts = kNoPass;
    {
        // The talk table holds its own copy of the session number under its own mutex, and it has
        // to follow the port's.
        std::lock_guard<std::mutex> lock(m_talkMutex);
        const auto it = m_talk.find(port);
        if (it != m_talk.end())
            it->second.session = session;
    }
    // The port plays the session from here on, with or without an overlay started over it.
    if (entry->window)
        StartRender(port);
    return 0;
}

void* CRenderComponentImp::GetPortHandle(int port)
{
    Port* entry = Find(port);
    return entry ? static_cast<void*>(entry->window.data()) : nullptr;
}

int CRenderComponentImp::RegisterDrawFun(int port, IvsDrawFunction function, void* user)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->view.draw = function;
    entry->view.drawUser = user;
    ApplyView(*entry);
    return 0;
}

int CRenderComponentImp::SetIvsDrawer(int port, IvsDrawHandler handler, void* ivsComponent)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->ivsHandler = handler;
    entry->ivsComponent = ivsComponent;
    return 0;
}

// Can be called again at no cost: an existing surface is kept. A port without a window is marked
// started but gets no surface.
int CRenderComponentImp::StartRender(int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    if (!entry->surface && entry->window) {
        entry->surface = new CRenderSurface(entry->window);
        // ApplyView does nothing while there is no surface, so view settings made earlier reach
        // the window here.
        entry->surface->SetView(entry->view);
    }
    entry->started = true;
    UpdateTimer();
    return 0;
}

int CRenderComponentImp::SetDecodeCallback(int port, RenderDecodeCallback callback, void* user)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->decodeCallback = callback;
    entry->decodeUser = user;
    // Marks the current stream as not yet reported, so a callback set late can still be told of
    // it.
    entry->decodeReported = -1;
    IssueCallbackToken(*entry);
    return 0;
}

int CRenderComponentImp::RegisterNotify(RenderNotifyCallback callback, void* user)
{
    if (!callback)
        return -1;
    // The mutex is recursive because callbacks run with it held and may themselves register or
    // unregister.
    std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
    const auto pair = std::make_pair(callback, user);
    // The same function with the same user value is kept once, so a second registration succeeds
    // without doubling the events.
    if (std::find(m_notify.begin(), m_notify.end(), pair) == m_notify.end())
        m_notify.push_back(pair);
    return 0;
}

int CRenderComponentImp::UnregisterNotify(RenderNotifyCallback callback, void* user)
{
    // Taking the lock waits for a delivery in progress.
    std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
    const auto it = std::find(m_notify.begin(), m_notify.end(), std::make_pair(callback, user));
    if (it == m_notify.end())
        return -1;
    m_notify.erase(it);
    return 0;
}

int CRenderComponentImp::ExportFile(const char* source, const char* target, int64_t size, int format)
{
    return m_exporter->ExportFile(source, target, size, format);
}

// Moves every port of the old session, not just the first found, since several windows may show
// one session. Parked ports are included, which is why the table is walked directly instead of
// through Find.
int CRenderComponentImp::ResetPlaySession(long oldSession, long newSession)
{
    if (newSession < 0)
        return -1;
    SweepParked();
    bool found = false;
    for (auto& entry : m_ports) {
        Port& port = entry.second;
        if (port.session != oldSession)
            continue;
        found = true;
        port.session = newSession;
        port.shownSequence = 0;
        port.ivsShown = 0;
        port.decodeReported = -1;
        if (port.parked) {
            // Closed when the stream broke: the window shows the reconnected stream again.
            port.parked = false;
            port.started = true;
            // ClosePort withdrew the old token, so the port needs a new one before its callbacks
            // can run again.
            IssueCallbackToken(port);
            if (port.window && !port.surface) {
                port.surface = new CRenderSurface(port.window);
                port.surface->SetView(port.view);
            }
        }
    }
    {
        std::lock_guard<std::shared_mutex> lock(m_frameMutex);
        // The ports carry the new number now, so the old one no longer needs this entry to count
        // as alive.
        m_renamed.erase(oldSession);
    }
    UpdateTimer();
    return found ? 0 : -1;
}

int CRenderComponentImp::ClosePort(int port)
{
    const auto it = m_ports.find(port);
    if (it == m_ports.end() || it->second.parked)
        return -1;
    Port& entry = it->second;
    // Done first: it waits for a port callback in progress and turns those still queued into
    // no-ops, so none starts for this port during the rest of the closing.
    WithdrawCallbackToken(entry);
    if (entry.syncGroup != 0)
        Leave(port, entry);
    delete entry.surface.data();
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        m_talk.erase(port);
    }
    // Parking needs a window to return to and a session that still counts as alive; otherwise the
    // port is erased. A parked port is hidden from Find, so closing it a second time gives -1.
    if (entry.window && entry.session >= 0 && Alive(entry.session)) {
        // The stream may come back under a new number (ResetPlaySession): what the port was is kept,
        // without a surface, until the session ends.
        entry.parked = true;
        entry.started = false;
        entry.sound[0] = entry.sound[1] = false;
    } else {
        // This ends the life of entry, which must not be used below.
        m_ports.erase(it);
    }
    SweepParked();
    UpdateTimer();
    return 0;
}

int CRenderComponentImp::OpenSound(int port, int channel)
{
    Port* entry = Find(port);
    if (!entry || channel < 0 || channel > 1)
        return -1;
    entry->sound[channel] = true;
    return 0;
}

int CRenderComponentImp::CloseSound(int port, int channel)
{
    Port* entry = Find(port);
    if (!entry || channel < 0 || channel > 1)
        return -1;
    entry->sound[channel] = false;
    return 0;
}

bool CRenderComponentImp::IsSoundOpen(int port, int channel) const
{
    // Looks the port up itself because Find is not const; the rule that parked ports count as
    // unknown is the same.
    const auto it = m_ports.find(port);
    return it != m_ports.end() && !it->second.parked && channel >= 0 && channel <= 1 &&
           it->second.sound[channel];
}

int CRenderComponentImp::SetPortOption(int option, int port)
{
    Port* entry = Find(port);
    if (!entry)
        return -1;
    entry->options.insert(option);
    return 0;
}

int CRenderComponentImp::GetPortCount() const
{
    return int(std::count_if(m_ports.begin(), m_ports.end(),
                             [](const auto& entry) { return !entry.second.parked; }));
}

// The gate for calls that name a port: null for an unknown number and for a parked port alike.
CRenderComponentImp::Port* CRenderComponentImp::Find(int port)
{
    const auto it = m_ports.find(port);
    return it == m_ports.end() || it->second.parked ? nullptr : &it->second;
}

// Whether the session (or what it became after reconnecting) still delivers.
bool CRenderComponentImp::Alive(long session) const
{
    std::lock_guard<std::shared_mutex> lock(m_frameMutex);
    return m_latest.count(session) != 0 || m_renamed.count(session) != 0;
}

void CRenderComponentImp::ApplyView(Port& port)
{
    if (port.surface)
        port.surface->SetView(port.view);
}

// The paint timer runs only while a port renders: an idle client is not woken 25 times a second.
void CRenderComponentImp::UpdateTimer()
{
    // No timer exists before Init or after UnInit.
    if (!m_timer)
        return;
    const bool rendering = std::any_of(m_ports.begin(), m_ports.end(),
                                       [](const auto& entry) { return entry.second.started; });
    // Starting a running QTimer begins its interval again, so without the check frequent calls
    // would keep putting off the next paint.
    if (rendering && !m_timer->isActive())
        m_timer->start();
    else if (!rendering)
        m_timer->stop();
}

void CRenderComponentImp::Post(const RenderNotifyEvent& event)
{
    // The event is captured by value because the caller's copy is usually gone when the job runs;
    // callbacks get a pointer to the job's copy, valid during the call.
    m_worker.Post(0, [this, event]() {
        std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
        // Iterates over a copy, since a callback may change the list and so invalidate iterators
        // into it.
        const auto callbacks = m_notify;
        for (const auto& entry : callbacks)
            entry.first(0, &event, entry.second);
    });
}

void CRenderComponentImp::IssueCallbackToken(Port& port)
{
    std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
    // Token 0 means none. A live token is kept, so setting another callback does not cancel calls
    // already queued for the port.
    if (port.callbackToken != 0)
        return;
    port.callbackToken = ++m_nextToken;
    m_liveTokens.insert(port.callbackToken);
}

void CRenderComponentImp::WithdrawCallbackToken(Port& port)
{
    // Waits for a callback running on the worker; a callback that closes its own port gets through
    // because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
    m_liveTokens.erase(port.callbackToken);
    port.callbackToken = 0;
}

// Runs the owner's callback on the render thread unless the port was closed first.
void CRenderComponentImp::PostPortCallback(const Port& port, std::function<void()> call)
{
    // The number is copied rather than the port, which may be erased before the job runs. Say a
    // job is queued with token 5 and the port is closed and later revived with token 6: 5 is no
    // longer live, so the job does nothing.
    const uint64_t token = port.callbackToken;
    m_worker.Post(0, [this, token, call]() {
        // Held during the call as well, which is what makes WithdrawCallbackToken wait for it.
        std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
        if (m_liveTokens.count(token) != 0)
            call();
    });
}

void CRenderComponentImp::Notify(int kind, int portNumber, int value1, int value2)
{
    // Fields not set here keep their defaults, so the event goes out as class 2 with result 0.
    RenderNotifyEvent event;
    event.nKind = kind;
    event.nPort = portNumber;
    event.nValue1 = value1;
    event.nValue2 = value2;
    Post(event);
}

// Ports closed after a break whose stream ended without coming back are forgotten.
void CRenderComponentImp::SweepParked()
{
    for (auto it = m_ports.begin(); it != m_ports.end();) {
        // Erasing returns the next iterator, so the loop advances by itself only when the port
        // stays.
        if (it->second.parked && !Alive(it->second.session))
            it = m_ports.erase(it);
        else
            ++it;
    }
}

CRenderInstance::CRenderInstance() = default;
// Defined here, where the component's type is complete: the header only declares it, and the
// unique_ptr needs the full type to delete it.
CRenderInstance::~CRenderInstance() = default;

// Creates the component at the first call and returns the same one afterwards; the pointer is
// valid as long as this instance lives.
IRenderComponent* CRenderInstance::CreateRenderInstance()
{
    if (!m_component)
        m_component.reset(new CRenderComponentImp);
    return m_component.get();
}

} // namespace Nexa
