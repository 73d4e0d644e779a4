#include "nexa/fluviarealstream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <thread>

#include <QDateTime>
#include <QPainter>
#include <QString>
#include <QStringList>

#include "nexa/fluviarealstreamticker.h"
#include "nexa/nexaentitycomponent.h"
#include "nexa/nexalisteners.h"
#include "nexa/nexasitechannel.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simframe.h"
#include "sim/simframedrawer.h"
#include "sim/simivs.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"
#include "sim/simsourcecpu.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
const std::chrono::milliseconds kFrameInterval(40);   // 25 pictures per second
const std::chrono::milliseconds kRetryInterval(100);  // how often a lost connection is tried again
const size_t kMaxChannelIdLength = 29;
// Pictures of full size a stream keeps: the one a pane shows and the one drawn next.
const int kLiveBuffers = 2;
const std::chrono::milliseconds kBufferPoll(2);
// Pictures between two looks at whether the channel still answers: a lost connection is noticed within 120 ms.
const int kStateCheckEvery = 3;
const int kRunStateLost = 1;
const int kCrowdGridEvery = 10;   // pictures between two crowd grids of a crowd-counting camera
// Live pictures stay in memory while a pane shows them, two of each stream at a change of picture: for large
// pictures 24 bits a pixel hold the same colours as 32 in three quarters of the space. Smaller ones keep 32
// bits, which the painter draws and scales without converting every pixel, in half the time or less.
QImage::Format LiveFormat(const QSize& size)
{
    return qint64(size.width()) * size.height() > 1280 * 720 ? QImage::Format_RGB888 : QImage::Format_RGB32;
}

// The site's cameras take their pictures on one 40 ms clock: the first picture time at or after t.
Clock::time_point FrameTick(Clock::time_point t)
{
    const auto ticks = (t.time_since_epoch() + kFrameInterval - Clock::duration(1)) / kFrameInterval;
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(ticks * kFrameInterval));
}

// The local time of the pictures of one stream. The offset from UTC is looked up once a second, not at
// every picture: every lookup of the local time takes the C library's time-zone lock, and the streams of a
// wall of panes all take their pictures at the same tick.
class PictureClock
{
public:
    QDateTime Now()
    {
        const qint64 ms = QDateTime::currentMSecsSinceEpoch();
        const qint64 second = ms >= 0 ? ms / 1000 : (ms - 999) / 1000;
        if (second != m_second) {
            m_second = second;
            m_offset = QDateTime::fromMSecsSinceEpoch(second * 1000).offsetFromUtc();
        }
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, m_offset);
    }

private:
    qint64 m_second = std::numeric_limits<qint64>::min();
    int m_offset = 0;
};

// Threads that take the live pictures: a wall of panes spreads its pictures' work over up to a quarter of the
// cores, each thread waking once a tick for its streams. More threads take no less time in all: 64 panes cost
// about a tenth more on eight threads than on four (more wake-ups, and the pictures' memory passed between
// more cores), while four still scale a wall's tick of pictures in a few milliseconds.
int TickThreads()
{
    const int cores = int(std::thread::hardware_concurrency());
    return std::max(2, std::min(4, cores / 4));
}

// Channels of a multi-channel picture by its preview split code.
int MultiPlayCount(int splitCode)
{
    static const int counts[] = {1, 4, 8, 9, 16, 6, 12, 25, 36};
    return splitCode >= 0 && splitCode < 9 ? counts[splitCode] : 1;
}
} // namespace

class CRealStreamComponentImp : public CEntityComponent<IRealStreamComponent>
{
public:
    ~CRealStreamComponentImp() override { UnInit(); }

    int UnInit() override
    {
        std::vector<long> sessions;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_entity = nullptr;
            for (const auto& entry : m_sessions)
                sessions.push_back(entry.first);
        }
        for (long session : sessions)
            CloseStream(session);
        return 0;
    }

    int AddListener(IRealStreamListener* listener, void* user) override { return m_listeners.Add(listener, user); }
    int RemoveListener(IRealStreamListener* listener, void* user) override { return m_listeners.Remove(listener, user); }

    long GetStream(const char* channelId, int streamType, IStreamDataSink* sink, void*, void* state, int arg1,
                   int arg2) override
    {
        if (!channelId || strnlen(channelId, kMaxChannelIdLength + 1) > kMaxChannelIdLength)
            return -1;
        if (streamType < 0 || streamType > 3)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_entity)
            return -1;
        auto session = std::make_shared<Session>();
        session->id = m_nextSession++;
        session->channelId = channelId;
        session->streamType = streamType;
        session->arg1 = arg1;
        session->arg2 = arg2;
        session->sink = sink;
        session->state = state;
        session->entity = m_entity;
        m_sessions[session->id] = session;
        session->thread = std::thread([this, session]() { Run(*session); });
        return session->id;
    }

    int CloseStream(long sessionId) override
    {
        std::shared_ptr<Session> session;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            auto it = m_sessions.find(sessionId);
            if (it == m_sessions.end()) {
                // A number the session had before it reconnected.
                const auto alias = m_aliases.find(sessionId);
                if (alias == m_aliases.end())
                    return -1;
                it = m_sessions.find(alias->second);
                if (it == m_sessions.end())
                    return -1;
            }
            session = it->second;
            m_sessions.erase(it);
            for (auto alias = m_aliases.begin(); alias != m_aliases.end();) {
                if (alias->second == session->id)
                    alias = m_aliases.erase(alias);
                else
                    ++alias;
            }
            {
                std::lock_guard<std::mutex> sessionLock(session->mutex);
                session->stop = true;
            }
        }
        session->wake.notify_all();
        if (session->thread.get_id() == std::this_thread::get_id() || CStreamTicker::Serving(session->streaming)) {
            // Closed from one of its own reports: the thread ends after the report returns.
            session->thread.detach();
        } else if (session->thread.joinable()) {
            session->thread.join();
        }
        const long id = session->id;
        if (session->sink)
            session->sink->OnStreamClosed(id);
        Notify([&](IRealStreamListener* listener) { listener->OnCloseStreamResult(0, id, session->state); });
        return 0;
    }

    int GetSessionCount() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_sessions.size());
    }

private:
    struct Session
    {
        std::atomic<long> id{0};
        std::string channelId;
        int streamType = 1;
        int arg1 = -1;
        int arg2 = -1;
        IStreamDataSink* sink = nullptr;
        void* state = nullptr;
        OrbSdk::IORBSDKEntity* entity = nullptr;
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake;
        // Set under mutex, so that a wait cannot miss it; read without it between the waits.
        std::atomic<bool> stop{false};
        // The ticker's client of the session while it streams.
        std::atomic<const CStreamTicker::Client*> streaming{nullptr};
    };

    // What the identifier names on the site.
    struct Target
    {
        Sim::DeviceRecord device;
        std::string user;
        int channel = -1;       // 0-based; the first channel of a multi-channel picture
        bool multiPlay = false;
        int splitCode = 0;      // multi-channel picture
    };

    void Notify(const std::function<void(IRealStreamListener*)>& report) { m_listeners.Notify(report); }

    // The device and channel the identifier names: false when the SDK or the site does not hold them.
    static bool Resolve(const Session& session, Target* target)
    {
        SiteChannel found;
        if (!FindSiteChannel(session.entity, session.channelId.c_str(), &found))
            return false;
        target->device = found.record;
        target->user = found.login.strUser;
        if (session.streamType == 0) {
            target->multiPlay = true;
            target->channel = std::max(0, session.arg2);
            target->splitCode = session.arg1;
            return found.number == REALSTREAM_MULTIPLAY_CHANNEL && target->device.VideoChannelCount() > 0;
        }
        target->channel = found.index;
        return found.index >= 0 && found.index < target->device.VideoChannelCount();
    }

    // Waits until the time or a close; false at a close.
    bool WaitUntil(Session& session, Clock::time_point until)
    {
        std::unique_lock<std::mutex> lock(session.mutex);
        return !session.wake.wait_until(lock, until, [&session]() { return Stopped(session); });
    }

    static bool Stopped(const Session& session) { return session.stop.load(std::memory_order_acquire); }

    // Takes a new session number after a reconnection; the old one still closes the session.
    long Renumber(Session& session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const long oldId = session.id;
        const auto it = m_sessions.find(oldId);
        if (it == m_sessions.end())
            return oldId;   // being closed
        const long newId = m_nextSession++;
        m_sessions[newId] = it->second;
        m_sessions.erase(it);
        for (auto& alias : m_aliases) {
            if (alias.second == oldId)
                alias.second = newId;
        }
        m_aliases[oldId] = newId;
        session.id = newId;
        return newId;
    }

    // The device's answer to the request: 0 streams, else a result code or an open-failure code (17..22).
    static int Answer(const Target& target, bool resolved)
    {
        if (!resolved)
            return REALSTREAM_RESULT_UNKNOWN_CHANNEL;
        const std::string& serial = target.device.serialNumber;
        if (!Sim::Site::Instance()->IsOnline(serial))
            return REALSTREAM_RESULT_DEVICE_OFFLINE;
        if (Sim::MediaRules::Instance()->IsDenied(serial, target.channel, target.user))
            return REALSTREAM_FAIL_UNAUTHORIZED;
        return Sim::MediaRules::Instance()->StreamRefusal(serial, target.channel);
    }

    bool Answers(const Target& target)
    {
        return Sim::Site::Instance()->IsOnline(target.device.serialNumber) &&
               !Sim::MediaRules::Instance()->IsSilent(target.device.serialNumber, target.channel);
    }

    void Run(Session& session)
    {
        Target target;
        const bool resolved = Resolve(session, &target);
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        // A channel that does not answer keeps the request waiting; each time-out is told.
        while (resolved && Sim::Site::Instance()->IsOnline(target.device.serialNumber) &&
               rules->IsSilent(target.device.serialNumber, target.channel)) {
            const auto deadline = Clock::now() + std::chrono::milliseconds(rules->RequestTimeoutMs());
            while (Clock::now() < deadline && rules->IsSilent(target.device.serialNumber, target.channel)) {
                if (!WaitUntil(session, std::min(deadline, Clock::now() + kRetryInterval)))
                    return;
            }
            if (rules->IsSilent(target.device.serialNumber, target.channel))
                Notify([&](IRealStreamListener* l) { l->OnStreamTimeOut(session.id, session.state); });
        }
        const int answer = Answer(target, resolved);
        if (answer >= REALSTREAM_FAIL_UNAUTHORIZED) {
            Notify([&](IRealStreamListener* l) { l->OnOpenFailedNotify(answer, session.id); });
            return;
        }
        Notify([&](IRealStreamListener* l) { l->OnGetStreamResult(answer, session.id, session.state); });
        if (answer != 0)
            return;
        Stream(session, target);
    }

    // A stream's pictures, taken by the ticker at their times while the connection holds. Its session's thread
    // waits meanwhile without waking and takes over when the connection drops or the session closes.
    struct Streaming : CStreamTicker::Client
    {
        CRealStreamComponentImp* component = nullptr;
        Session* session = nullptr;
        const Target* target = nullptr;
        Sim::MediaRules* rules = nullptr;
        std::unique_ptr<Sim::FrameDrawer> drawer;
        std::vector<std::unique_ptr<Sim::FrameDrawer>> cells;
        QImage composite;
        QSize size;
        uint64_t breaks = 0;
        bool first = true;
        int sinceGrid = kCrowdGridEvery;
        int sinceCheck = 0;
        Clock::time_point next;
        // Waiting for a late pane to give back a buffer, until that time.
        bool waitingForBuffer = false;
        Clock::time_point bufferDeadline;
        PictureClock clock;
        bool lost = false;   // the connection dropped: set before the ticker lets go
        bool left = false;   // the ticker let go of the stream

        Clock::time_point Step() override
        {
            const auto leave = Clock::time_point::max();
            if (Stopped(*session))
                return leave;
            const std::string& serial = target->device.serialNumber;
            QImage frame;
            QDateTime time;
            Clock::time_point due;
            if (!TakePicture(&frame, &time, &due))
                return due;
            if (Stopped(*session))
                return leave;
            const qint64 timeMs = time.toMSecsSinceEpoch();
            const long id = session->id;
            if (session->sink)
                session->sink->OnStreamFrame(id, frame, timeMs);
            if (session->sink && !target->multiPlay && ++sinceGrid >= kCrowdGridEvery &&
                rules->IsCrowdCounting(serial)) {
                sinceGrid = 0;
                const std::vector<uint8_t> crowd = Sim::CrowdGridAt(target->channel, timeMs);
                const std::vector<char> grid =
                    Sim::EncodeCrowdGrid(Sim::kCrowdGridWidth, Sim::kCrowdGridHeight, crowd.data());
                session->sink->OnStreamIvsData(id, grid.data(), int(grid.size()));
            }
            if (first) {
                first = false;
                void* state = session->state;
                component->Notify([&](IRealStreamListener* l) { l->OnFirstStreamOccur(0, id, state); });
            }
            // The cadence follows the clock: drawing time does not stretch it, a stall does not bunch up.
            next += kFrameInterval;
            const auto now = Clock::now();
            if (next < now - 5 * kFrameInterval)
                next = FrameTick(now);
            return Stopped(*session) ? leave : next;
        }

        // The simulated camera's side of a picture: whether the channel still answers, a buffer to draw into, the
        // picture itself. False with the time to be served again (or leave) while there is no picture to hand on.
        // Counted as the cameras' time: a real camera does this work on its own processor.
        bool TakePicture(QImage* frame, QDateTime* time, Clock::time_point* due)
        {
            const Sim::SourceCpu::Scope camera;
            if (!waitingForBuffer) {
                // Each stream reads the site's state at its own phase: read by every stream at every picture,
                // its locks would have the streams of a wall of panes queue behind each other at each tick.
                if (++sinceCheck >= kStateCheckEvery) {
                    sinceCheck = 0;
                    if (!component->Answers(*target) ||
                        rules->BreakCount(target->device.serialNumber, target->channel) != breaks) {
                        lost = true;
                        *due = Clock::time_point::max();
                        return false;
                    }
                }
                // A pane whose paint is late still holds the picture before the last: a short wait for it to
                // take the last one spares a third picture of full size.
                if (drawer && !drawer->HasFreeBuffer(kLiveBuffers)) {
                    waitingForBuffer = true;
                    bufferDeadline = next + kFrameInterval / 2;
                }
            }
            if (waitingForBuffer) {
                const auto now = Clock::now();
                if (!drawer->HasFreeBuffer(kLiveBuffers) && now < bufferDeadline) {
                    *due = std::min(bufferDeadline, now + kBufferPoll);
                    return false;
                }
                waitingForBuffer = false;
            }
            *time = clock.Now();
            *frame = drawer ? drawer->Frame(*time) : Compose(cells, size, *time, &composite);
            return true;
        }

        void Left() override
        {
            {
                std::lock_guard<std::mutex> lock(session->mutex);
                left = true;
            }
            session->wake.notify_all();
        }

        // From a new connection on: its first picture now.
        void Restart()
        {
            breaks = rules->BreakCount(target->device.serialNumber, target->channel);
            first = true;
            waitingForBuffer = false;
            next = FrameTick(Clock::now());
        }
    };

    void Stream(Session& session, const Target& target)
    {
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        const QString name = QString::fromStdString(target.device.name);
        const QString serialText = QString::fromStdString(target.device.serialNumber);
        const int type = session.streamType == 0 ? 1 : session.streamType;
        Streaming streaming;
        streaming.component = this;
        streaming.session = &session;
        streaming.target = &target;
        streaming.rules = rules;
        streaming.size = rules->StreamSize(type);
        if (target.multiPlay)
            streaming.cells = MultiPlayCells(target, streaming.size);
        else
            streaming.drawer.reset(new Sim::FrameDrawer(name, serialText, target.channel, streaming.size,
                                                        target.device.fisheye, LiveFormat(streaming.size)));
        // A multi-sensor master's picture shows its sensors, so an operator sees where one scene ends.
        if (streaming.drawer && target.device.masterSlaveType == 5)
            streaming.drawer->SetSensorPanels(target.device.masterScenes);
        if (session.sink)
            session.sink->OnStreamInfo(session.id, rules->StreamKbps(type), target.device.fisheye);
        streaming.sinceCheck = int(session.id % kStateCheckEvery);
        streaming.Restart();
        session.streaming = &streaming;
        // Cleared once the ticker let go of the stream for good.
        struct Forget
        {
            Session& session;
            ~Forget() { session.streaming = nullptr; }
        } forget{session};
        for (;;) {
            m_ticker.Add(&streaming, Clock::now());
            {
                std::unique_lock<std::mutex> lock(session.mutex);
                session.wake.wait(lock, [&]() { return Stopped(session) || streaming.left; });
            }
            // A picture under way is finished before the stream goes on here, or ends.
            m_ticker.Remove(&streaming);
            if (Stopped(session) || !streaming.lost)
                return;
            streaming.left = false;
            streaming.lost = false;
            if (!Reconnect(session, target))
                return;
            streaming.Restart();
        }
    }

    // The connection dropped: tell it, wait until the channel answers again and go on under a new number.
    bool Reconnect(Session& session, const Target& target)
    {
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        const std::string& serial = target.device.serialNumber;
        const bool online = Sim::Site::Instance()->IsOnline(serial);
        if (online && rules->IsSilent(serial, target.channel)) {
            // Stopped answering: a time-out once the request time has passed without pictures.
            const auto deadline = Clock::now() + std::chrono::milliseconds(rules->RequestTimeoutMs());
            while (Clock::now() < deadline && !Answers(target)) {
                if (!WaitUntil(session, std::min(deadline, Clock::now() + kRetryInterval)))
                    return false;
            }
            if (!Answers(target))
                Notify([&](IRealStreamListener* l) { l->OnStreamTimeOut(session.id, session.state); });
        } else {
            Notify([&](IRealStreamListener* l) { l->OnStreamRunState(kRunStateLost, session.id, session.state); });
        }
        while (!Answers(target)) {
            if (!WaitUntil(session, Clock::now() + kRetryInterval))
                return false;
        }
        const long oldId = session.id;
        const long newId = Renumber(session);
        if (newId == oldId)
            return false;
        if (session.sink) {
            session.sink->OnStreamRenumbered(oldId, newId);
            session.sink->OnStreamInfo(newId, rules->StreamKbps(session.streamType == 0 ? 1 : session.streamType),
                                       target.device.fisheye);
        }
        Notify([&](IRealStreamListener* l) { l->OnReGetStreamResult(0, oldId, newId, session.state); });
        return true;
    }

    // Grid of a multi-channel picture: columns and rows for the count of channels.
    static QSize MultiPlayGrid(int count)
    {
        const int columns = int(std::ceil(std::sqrt(double(count))));
        return QSize(columns, (count + columns - 1) / columns);
    }

    // One drawer per cell; a cell beyond the device's channels stays black.
    static std::vector<std::unique_ptr<Sim::FrameDrawer>> MultiPlayCells(const Target& target, const QSize& size)
    {
        const int count = MultiPlayCount(target.splitCode);
        const QSize grid = MultiPlayGrid(count);
        const QSize cell(size.width() / grid.width(), size.height() / grid.height());
        std::vector<std::unique_ptr<Sim::FrameDrawer>> cells;
        for (int i = 0; i < count; ++i) {
            const int channel = target.channel + i;
            if (channel < target.device.VideoChannelCount()) {
                cells.emplace_back(new Sim::FrameDrawer(QString::fromStdString(target.device.name),
                                                        QString::fromStdString(target.device.serialNumber),
                                                        channel, cell));
            } else {
                cells.emplace_back();
            }
        }
        return cells;
    }

    static QImage Compose(const std::vector<std::unique_ptr<Sim::FrameDrawer>>& cells, const QSize& size,
                          const QDateTime& time, QImage* composite)
    {
        if (composite->isNull() || !composite->isDetached()) {
            *composite = QImage(size, QImage::Format_RGB32);
            composite->fill(Qt::black);
        }
        const QSize grid = MultiPlayGrid(int(cells.size()));
        const QSize cell(size.width() / grid.width(), size.height() / grid.height());
        QPainter painter(composite);
        for (size_t i = 0; i < cells.size(); ++i) {
            if (cells[i]) {
                const QPoint at(int(i) % grid.width() * cell.width(), int(i) / grid.width() * cell.height());
                painter.drawImage(at, cells[i]->Frame(time));
            }
        }
        return *composite;
    }

    // Destroyed last: the sessions' threads have let go of it by then.
    CStreamTicker m_ticker{TickThreads()};
    std::map<long, std::shared_ptr<Session>> m_sessions;
    std::map<long, long> m_aliases;   // number before a reconnection -> number now
    long m_nextSession = 0;

    CListenerList<IRealStreamListener> m_listeners;   // its call mutex is held while reports and data are delivered
};

CRealStreamInstance::CRealStreamInstance() = default;
CRealStreamInstance::~CRealStreamInstance() = default;

IRealStreamComponent* CRealStreamInstance::CreateRealStreamInstance()
{
    if (!m_component)
        m_component.reset(new CRealStreamComponentImp);
    return m_component.get();
}

} // namespace Nexa
