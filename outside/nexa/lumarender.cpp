#include "nexa/lumarender.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QSaveFile>
#include <QTimer>

#include "nexa/lumafishlink.h"
#include "nexa/lumarecordqueue.h"
#include "nexa/lumarenderfile.h"
#include "nexa/lumarenderexport.h"
#include "nexa/lumarecordcapture.h"
#include "nexa/lumarendersurface.h"
#include "nexa/nexastreamsink.h"
#include "sim/simdispatcher.h"

namespace Nexa {

namespace {
const int kPaintIntervalMs = 40;
// A picture is painted this long after it arrived: the pictures of cameras that deliver at about the same
// moment are painted in one pass.
const int kWakeDelayMs = 5;
const int kTalkBlockMs = 40;
const int kFishScale = 8192;
const int kOutlinePoints = 160;
// A synchronous group waits this long at most for a member that has nothing to show yet.
const int64_t kSyncHoldNs = 1000LL * 1000 * 1000;
// A port's clock has not seen its session's data yet.
const uint64_t kNoPass = ~uint64_t(0);
// GetPlayedTime's answer while a port has shown no picture.
const int kNoPlayedTime = 8;

int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<uint64_t> g_delivered{0};
std::atomic<uint64_t> g_changed{0};
std::atomic<uint64_t> g_painted{0};
std::atomic<uint64_t> g_dropped{0};
std::atomic<int64_t> g_paintedAtNs{0};

// The split ratio every display mode (0..14) lays its regions out by.
float FisheyeRatio(int mode)
{
    static const float ratios[15] = {1.0f,       1.0f,       0.7222222f, 0.5f,       0.5f,
                                     0.5f,       0.3666667f, 0.3666667f, 0.3666667f, 0.3611111f,
                                     0.3333333f, 0.3333333f, 0.5f,       0.5f,       0.5f};
    return mode >= 0 && mode < 15 ? ratios[mode] : 0.0f;
}

// The region index that shows the whole picture in a display mode; -1 for a mode of views only.
int FisheyeSource(int mode)
{
    static const int sources[15] = {0, 0, 1, -1, 0, 0, 0, 0, 0, 6, 4, 4, -1, -1, -1};
    return mode >= 0 && mode < 15 ? sources[mode] : -1;
}

// Where each region of a display mode lies in the window (0..1), region index 0 first.
std::vector<QRectF> FisheyeCells(int mode)
{
    const double r = FisheyeRatio(mode);
    const double m = (1 - r) / 2;
    switch (mode) {
    case 0:
    case 1: return {QRectF(0, 0, 1, 1)};
    case 2:
    case 3: return {QRectF(0, 0, 1, r), QRectF(0, r, 1, 1 - r)};
    case 4:
    case 5:
    case 13:
    case 14: return {QRectF(0, 0, r, r), QRectF(r, 0, 1 - r, r), QRectF(0, r, r, 1 - r), QRectF(r, r, 1 - r, 1 - r)};
    case 6: return {QRectF(0, 0, r, 1), QRectF(r, 0, m, 1), QRectF(r + m, 0, m, 1)};
    case 7:
    case 8:
        return {QRectF(0, 0, r, 1), QRectF(r, 0, m, 0.5), QRectF(r + m, 0, m, 0.5), QRectF(r, 0.5, m, 0.5),
                QRectF(r + m, 0.5, m, 0.5)};
    case 9: {
        std::vector<QRectF> cells;
        for (int k = 0; k < 6; ++k)
            cells.push_back(QRectF(k % 3 / 3.0, k / 3 * r, 1 / 3.0, r));
        cells.push_back(QRectF(0, 2 * r, 1, 1 - 2 * r));
        return cells;
    }
    case 10:
    case 11: {
        std::vector<QRectF> cells;
        for (int k = 0; k < 9; ++k)
            cells.push_back(QRectF(k % 3 * r, k / 3 * r, k % 3 == 2 ? 1 - 2 * r : r, k / 3 == 2 ? 1 - 2 * r : r));
        return cells;
    }
    case 12: return {QRectF(0, 0, r, 1), QRectF(r, 0, 1 - r, 1)};
    default: return {};
    }
}
} // namespace

namespace RenderCount {
void Delivered()
{
    g_delivered.fetch_add(1, std::memory_order_relaxed);
}
void Changed()
{
    g_changed.fetch_add(1, std::memory_order_relaxed);
}
void Painted()
{
    g_painted.fetch_add(1, std::memory_order_relaxed);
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

RenderFrameStatistics GetRenderFrameStatistics()
{
    RenderFrameStatistics statistics;
    statistics.delivered = g_delivered.load(std::memory_order_relaxed);
    statistics.changed = g_changed.load(std::memory_order_relaxed);
    statistics.painted = g_painted.load(std::memory_order_relaxed);
    statistics.dropped = g_dropped.load(std::memory_order_relaxed);
    statistics.paintedAtNs = g_paintedAtNs.load(std::memory_order_relaxed);
    return statistics;
}

class CRenderComponentImp : public IRenderComponent, public IStreamDataSink
{
public:
    CRenderComponentImp() : m_playbackSink(this), m_worker("luma-render") {}
    ~CRenderComponentImp() override
    {
        UnInit();
        m_worker.Stop();
    }

    int Init() override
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
            std::lock_guard<std::mutex> lock(m_frameMutex);
            m_wake = m_wakeTimer.get();
        }
        return 0;
    }

    int UnInit() override
    {
        for (auto& entry : m_ports)
            delete entry.second.surface.data();
        m_ports.clear();
        m_groups.clear();
        {
            std::lock_guard<std::mutex> lock(m_talkMutex);
            m_talk.clear();
        }
        {
            std::lock_guard<std::mutex> lock(m_frameMutex);
            m_wake = nullptr;
            m_wakePending = false;
        }
        m_wakeTimer.reset();
        m_timer.reset();
        return 0;
    }

    bool IsInitialised() const override { return m_timer != nullptr; }

    int SetAudioEnhanceLevel(int level) override
    {
        m_audioEnhanceLevel = level;
        return 0;
    }
    int GetAudioEnhanceLevel() const override { return m_audioEnhanceLevel; }
    int SetVideoDecodeType(int type) override
    {
        m_videoDecodeType = type;
        return 0;
    }
    int GetVideoDecodeType() const override { return m_videoDecodeType; }

    IStreamDataSink* GetDataSink() override { return this; }
    IStreamDataSink* GetPlaybackSink() override { return &m_playbackSink; }

    int SetPlayParam(int, QWidget* window, int* port) override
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

    int SetPlaySession(int port, long session) override
    {
        Port* entry = Find(port);
        if (!entry || session < 0)
            return -1;
        entry->session = session;
        entry->shownSequence = 0;
        entry->ivsShown = 0;
        entry->restarts = kNoPass;
        {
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

    void* GetPortHandle(int port) override
    {
        Port* entry = Find(port);
        return entry ? static_cast<void*>(entry->window.data()) : nullptr;
    }

    int RegisterDrawFun(int port, IvsDrawFunction function, void* user) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->view.draw = function;
        entry->view.drawUser = user;
        ApplyView(*entry);
        return 0;
    }

    int SetIvsDrawer(int port, IvsDrawHandler handler, void* ivsComponent) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->ivsHandler = handler;
        entry->ivsComponent = ivsComponent;
        return 0;
    }

    int StartRender(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        if (!entry->surface && entry->window) {
            entry->surface = new CRenderSurface(entry->window);
            entry->surface->SetView(entry->view);
        }
        entry->started = true;
        UpdateTimer();
        return 0;
    }

    int SetDecodeCallback(int port, RenderDecodeCallback callback, void* user) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->decodeCallback = callback;
        entry->decodeUser = user;
        entry->decodeReported = -1;
        IssueCallbackToken(*entry);
        return 0;
    }

    int RegisterNotify(RenderNotifyCallback callback, void* user) override
    {
        if (!callback)
            return -1;
        std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
        const auto pair = std::make_pair(callback, user);
        if (std::find(m_notify.begin(), m_notify.end(), pair) == m_notify.end())
            m_notify.push_back(pair);
        return 0;
    }

    int UnregisterNotify(RenderNotifyCallback callback, void* user) override
    {
        // Taking the lock waits for a delivery in progress.
        std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
        const auto it = std::find(m_notify.begin(), m_notify.end(), std::make_pair(callback, user));
        if (it == m_notify.end())
            return -1;
        m_notify.erase(it);
        return 0;
    }

    int ExportFile(const char* source, const char* target, int64_t size, int format) override
    {
        return m_exporter->ExportFile(source, target, size, format);
    }
    int CancelExport(int sequence) override { return m_exporter->CancelExport(sequence); }

    int ResetPlaySession(long oldSession, long newSession) override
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
                IssueCallbackToken(port);
                if (port.window && !port.surface) {
                    port.surface = new CRenderSurface(port.window);
                    port.surface->SetView(port.view);
                }
            }
        }
        {
            std::lock_guard<std::mutex> lock(m_frameMutex);
            m_renamed.erase(oldSession);
        }
        UpdateTimer();
        return found ? 0 : -1;
    }

    int ClosePort(int port) override
    {
        const auto it = m_ports.find(port);
        if (it == m_ports.end() || it->second.parked)
            return -1;
        Port& entry = it->second;
        WithdrawCallbackToken(entry);
        if (entry.syncGroup != 0)
            Leave(port, entry);
        delete entry.surface.data();
        {
            std::lock_guard<std::mutex> lock(m_talkMutex);
            m_talk.erase(port);
        }
        if (entry.window && entry.session >= 0 && Alive(entry.session)) {
            // The stream may come back under a new number (ResetPlaySession): what the port was is kept,
            // without a surface, until the session ends.
            entry.parked = true;
            entry.started = false;
            entry.sound[0] = entry.sound[1] = false;
        } else {
            m_ports.erase(it);
        }
        SweepParked();
        UpdateTimer();
        return 0;
    }

    int OpenSound(int port, int channel) override
    {
        Port* entry = Find(port);
        if (!entry || channel < 0 || channel > 1)
            return -1;
        entry->sound[channel] = true;
        return 0;
    }

    int CloseSound(int port, int channel) override
    {
        Port* entry = Find(port);
        if (!entry || channel < 0 || channel > 1)
            return -1;
        entry->sound[channel] = false;
        return 0;
    }

    bool IsSoundOpen(int port, int channel) const override
    {
        const auto it = m_ports.find(port);
        return it != m_ports.end() && !it->second.parked && channel >= 0 && channel <= 1 &&
               it->second.sound[channel];
    }

    int SetPortOption(int option, int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->options.insert(option);
        return 0;
    }

    // --- talk ----------------------------------------------------------------------------------------------
    int GetOpenTalkPort(int* port) override
    {
        if (!port)
            return -1;
        *port = 0;
        std::lock_guard<std::mutex> lock(m_talkMutex);
        for (const auto& entry : m_talk) {
            if (entry.second.audioOpen) {
                *port = entry.first;
                break;
            }
        }
        return 0;
    }

    int GetFreePort(int mode, int* port) override
    {
        if (!m_timer || !port)
            return -1;
        Port entry;
        entry.mode = mode;
        *port = m_nextPort++;
        entry.view.port = *port;
        m_ports[*port] = entry;
        if (mode == 1) {
            std::lock_guard<std::mutex> lock(m_talkMutex);
            m_talk[*port] = Talk();
        }
        return 0;
    }

    TalkDataSink GetTalkSink() override { return &CRenderComponentImp::TalkReceived; }

    int SetTalkAudioCallback(int port, TalkAudioCallback callback, void* user) override
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        const auto it = m_talk.find(port);
        if (it == m_talk.end())
            return -1;
        it->second.callback = callback;
        it->second.user = user;
        return 0;
    }

    int OpenTalkAudio(int port, int, int bitsPerSample, int samplesPerSecond) override
    {
        uint64_t generation = 0;
        int blockBytes = 0;
        {
            std::lock_guard<std::mutex> lock(m_talkMutex);
            const auto it = m_talk.find(port);
            if (it == m_talk.end() || bitsPerSample < 8 || samplesPerSecond < 1000)
                return -1;
            it->second.audioOpen = true;
            generation = ++it->second.generation;
            blockBytes = samplesPerSecond * (bitsPerSample / 8) * kTalkBlockMs / 1000;
        }
        CaptureNext(port, generation, blockBytes);
        return 0;
    }

    int CloseTalkAudio(int port) override { return StopTalk(port) ? 0 : -1; }

    int64_t GetTalkAudioPlayed(int port) const override
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        const auto it = m_talk.find(port);
        return it == m_talk.end() ? 0 : it->second.played;
    }

    // --- replay --------------------------------------------------------------------------------------------
    int Pause(int port) override { return RequestPause(port, true); }
    int Resume(int port) override { return RequestPause(port, false); }

    int GetPlayedTime(int port, int* year, int* month, int* day, int* hour, int* minute, int* second) override
    {
        Port* entry = Find(port);
        if (!entry || entry->shownTimeMs <= 0 || !year || !month || !day || !hour || !minute || !second)
            return kNoPlayedTime;
        const QDateTime time = QDateTime::fromMSecsSinceEpoch(entry->shownTimeMs);
        *year = time.date().year();
        *month = time.date().month();
        *day = time.date().day();
        *hour = time.time().hour();
        *minute = time.time().minute();
        *second = time.time().second();
        return int(entry->shownTimeMs / 1000);
    }

    // --- recorded playback ------------------------------------------------------------------------------------
    int Fast(int port) override { return ChangeStep(port, +1); }
    int Slow(int port) override { return ChangeStep(port, -1); }

    int NormalSpeed(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        if (entry->file)
            entry->file->NormalSpeed();
        entry->speedStep = 0;
        entry->paused = false;
        entry->stepping = false;
        entry->pendingSteps = 0;
        entry->dueFrames = 0;
        return 0;
    }

    int Stop(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->started = false;
        UpdateTimer();
        return 0;
    }

    int StepOneFrame(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->stepping = true;
        ++entry->pendingSteps;
        WakeNow();
        return 0;
    }

    int EnableReverseRender(int port, int on) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->reverseRender = on != 0;
        return 0;
    }

    int ResetBuffer(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        if (entry->file)
            entry->file->ResetBuffer();
        entry->dueFrames = 0;
        entry->pendingSteps = 0;
        entry->tickNs = 0;
        return 0;
    }

    int SetStreamOpenCallback(int port, RenderStreamOpenCallback callback, void* user) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->openCallback = callback;
        entry->openUser = user;
        entry->openReported = -1;
        IssueCallbackToken(*entry);
        return 0;
    }

    int SetFileIndexCallback(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->fileIndex = true;
        return 0;
    }

    int SetIvsDrawerEx(int port, void* portDrawer, void* ivsComponent) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->portDrawer = portDrawer;
        entry->portDrawerIvs = ivsComponent;
        return 0;
    }

    int SetVolume(int port, int volume) override
    {
        Port* entry = Find(port);
        if (!entry || volume < 0 || volume > 65535)
            return -1;
        entry->volume = volume;
        return 0;
    }

    int GetVolume(int port) const override
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() || it->second.parked ? 0 : it->second.volume;
    }

    // The live fisheye camera is mounted on a wall; a recorded file does not tell how its lens was mounted,
    // so every install type is offered for it.
    int GetFisheyeType(int port) override
    {
        if (GetStreamKind(port) != 1)
            return 0;
        Port* entry = Find(port);
        return entry && entry->file ? 1 : 3;
    }

    // --- recorded files ------------------------------------------------------------------------------------
    int OpenPort(int openMode, QWidget* window, int* port) override
    {
        if (SetPlayParam(0, window, port) != 0)
            return -1;
        m_ports[*port].openMode = openMode;
        return 0;
    }

    int PlayFile(int port, const char* path) override
    {
        Port* entry = Find(port);
        if (!entry || !path || !*path)
            return -1;
        auto file = std::make_shared<LumaFilePort>(port, [this](const RenderNotifyEvent& event) { Post(event); });
        if (!file->Open(QString::fromLocal8Bit(path)))
            return -1;
        entry->file = file;
        entry->fileFisheyeReported = false;
        entry->shownTimeMs = 0;
        entry->shownSequence = 0;
        entry->pictureSize = QSize();
        entry->paused = false;
        entry->started = false;
        StartRender(port);
        ReportFileTimes(port, *entry);
        if (entry->indexWanted)
            file->BuildIndex();
        WakeNow();
        return 0;
    }

    int CloseFile(int port) override
    {
        Port* entry = Find(port);
        if (!entry || !entry->file)
            return -1;
        entry->file.reset();
        entry->started = false;
        entry->indexWanted = false;
        UpdateTimer();
        return 0;
    }

    int ReleasePort(int port) override { return ClosePort(port); }

    int StepForward(int port) override { return StepFile(port, true); }
    int StepBackward(int port) override { return StepFile(port, false); }

    int SetPlayDirection(int port, int backward) override
    {
        Port* entry = Find(port);
        if (!entry || !entry->file)
            return -1;
        entry->file->SetBackward(backward != 0);
        entry->reverseRender = backward != 0;
        return 0;
    }

    int SetPlayPos(int port, float position) override
    {
        Port* entry = Find(port);
        if (!entry || !entry->file)
            return -1;
        entry->file->SetPosition(double(position));
        WakeNow();
        return 0;
    }

    float GetPlayPos(int port) override
    {
        Port* entry = Find(port);
        return entry && entry->file ? entry->file->Position() : -1.0f;
    }

    int BuildFileIndex(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->indexWanted = true;
        if (entry->file)
            entry->file->BuildIndex();
        return 0;
    }

    int SetFileTimeCallback(int port, RenderFileTimeCallback callback, void* user) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->fileTimeCallback = callback;
        entry->fileTimeUser = user;
        IssueCallbackToken(*entry);
        if (entry->file)
            ReportFileTimes(port, *entry);
        return 0;
    }

    uint64_t CreateSyncGroup(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return 0;
        const uint64_t handle = m_nextGroup++;
        SyncGroup& group = m_groups[handle];
        group.reverse = entry->reverseRender;
        group.factor = std::pow(2.0, entry->speedStep);
        group.paused = entry->paused || entry->stepping;
        if (entry->shownInPass && entry->shownTimeMs > 0) {
            group.timeMs = entry->shownTimeMs;
            group.hasTime = true;
        }
        Join(handle, port, *entry);
        return handle;
    }

    int AddSyncPort(uint64_t group, int port) override
    {
        Port* entry = Find(port);
        if (!entry || m_groups.count(group) == 0)
            return -1;
        Join(group, port, *entry);
        return 0;
    }

    int RemoveSyncPort(uint64_t group, int port) override
    {
        Port* entry = Find(port);
        if (!entry || m_groups.count(group) == 0 || entry->syncGroup != group)
            return -1;
        Leave(port, *entry);
        return 0;
    }

    int SetPlaybackSpeed(uint64_t group, float factor, int) override
    {
        const auto it = m_groups.find(group);
        if (it == m_groups.end() || !(factor > 0.0f) || factor > 16.0f)
            return -1;
        it->second.factor = factor;
        const int step = qBound(-4, int(std::lround(std::log2(double(factor)))), 4);
        for (int member : it->second.ports) {
            if (Port* entry = Find(member))
                entry->speedStep = step;
        }
        return 0;
    }

    int PausePlayback(uint64_t group, int pause, int) override
    {
        const auto it = m_groups.find(group);
        if (it == m_groups.end())
            return 0;
        it->second.paused = pause != 0;
        if (!pause)
            it->second.pendingSteps = 0;
        it->second.tickNs = 0;
        return 1;
    }

    int StepPlayback(uint64_t group, int) override
    {
        const auto it = m_groups.find(group);
        if (it == m_groups.end())
            return -1;
        it->second.paused = true;
        ++it->second.pendingSteps;
        WakeNow();
        return 0;
    }

    int DestroySyncGroup(uint64_t group, int) override
    {
        const auto it = m_groups.find(group);
        if (it == m_groups.end())
            return -1;
        const std::vector<int> members = it->second.ports;
        for (int member : members) {
            if (Port* entry = Find(member))
                Leave(member, *entry);
        }
        m_groups.erase(group);
        return 0;
    }

    // --- picture and stream facts ---------------------------------------------------------------------------
    int GetStreamStatistics(int port, int* width, int* height) override
    {
        Port* entry = Find(port);
        if (!entry || !width || !height || entry->pictureSize.isEmpty())
            return -1;
        *width = entry->pictureSize.width();
        *height = entry->pictureSize.height();
        return 0;
    }

    int GetPictureSize(int port, int* width, int* height) override
    {
        return GetStreamStatistics(port, width, height);
    }

    int GetBitrateInfo(int port, double* kbps) override
    {
        Port* entry = Find(port);
        if (!entry || !kbps)
            return -1;
        if (entry->file) {
            *kbps = double(entry->file->BitRateKbps());
            return 0;
        }
        std::lock_guard<std::mutex> lock(m_frameMutex);
        const auto it = m_latest.find(entry->session);
        *kbps = it == m_latest.end() ? 0.0 : double(it->second.kbps);
        return 0;
    }

    int SetDisplayScale(int port, int mode) override
    {
        Port* entry = Find(port);
        if (!entry || mode < 0 || mode > 1)
            return -1;
        entry->playMode = mode;
        return 0;
    }

    int SetDisplayRegion(int port, int left, int top, int right, int bottom) override
    {
        const int32_t rect[4] = {left, top, right, bottom};
        return SetZoomRect(port, rect, nullptr, 1);
    }

    int GetDisplayInfo(int port, int* values) override
    {
        Port* entry = Find(port);
        if (!entry || !values)
            return -1;
        values[0] = entry->surface && !entry->surface->Frame().isNull() ? 1 : 0;
        values[1] = entry->pictureSize.width();
        values[2] = entry->pictureSize.height();
        values[3] = entry->window ? entry->window->width() : 0;
        values[4] = entry->window ? entry->window->height() : 0;
        values[5] = entry->playMode;
        return 0;
    }

    int SetZoomRect(int port, const int32_t* rect, QWidget*, int) override
    {
        Port* entry = Find(port);
        if (!entry || !rect)
            return -1;
        if (rect[0] == 0 && rect[1] == 0 && rect[2] == 0 && rect[3] == 0)
            entry->view.zoom = QRect();
        else if (rect[2] <= rect[0] || rect[3] <= rect[1])
            return -1;
        else
            entry->view.zoom = QRect(QPoint(rect[0], rect[1]), QPoint(rect[2] - 1, rect[3] - 1));
        ApplyView(*entry);
        return 0;
    }

    int SetColor(int port, int brightness, int contrast, int saturation, int hue) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        const int values[4] = {brightness, contrast, saturation, hue};
        for (int i = 0; i < 4; ++i) {
            if (values[i] < 0 || values[i] > 128)
                return -1;
        }
        std::copy(values, values + 4, entry->view.colour);
        ApplyView(*entry);
        return 0;
    }

    int GetColor(int port, int* brightness, int* contrast, int* saturation, int* hue) override
    {
        Port* entry = Find(port);
        if (!entry || !brightness || !contrast || !saturation || !hue)
            return -1;
        *brightness = entry->view.colour[0];
        *contrast = entry->view.colour[1];
        *saturation = entry->view.colour[2];
        *hue = entry->view.colour[3];
        return 0;
    }

    // --- fisheye -------------------------------------------------------------------------------------------
    int GetStreamKind(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        if (entry->file)
            return entry->file->IsFisheye() ? 1 : 0;
        std::lock_guard<std::mutex> lock(m_frameMutex);
        const auto it = m_latest.find(entry->session);
        return it != m_latest.end() && it->second.fisheye ? 1 : 0;
    }

    int StartFisheye(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->fisheyeOn = true;
        return 0;
    }

    int StopFisheye(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->fisheyeOn = false;
        entry->fishMode = 15;
        entry->fishRegions.clear();
        entry->view.cells.clear();
        ApplyView(*entry);
        return 0;
    }

    int SetFisheyeMode(int port, int installType, int displayMode, int, int, void* modeInfo) override
    {
        Port* entry = Find(port);
        if (!entry || displayMode < 0 || displayMode > 15)
            return -1;
        if (displayMode == 15)
            return StopFisheye(port);
        entry->fisheyeOn = true;
        entry->fishInstall = installType;
        entry->fishMode = displayMode;
        // The stored block: nine entries of eight 32-bit integers (x, y, hAngle, vAngle, available, ...).
        const auto* stored = static_cast<const int32_t*>(modeInfo);
        const std::vector<QRectF> cells = FisheyeCells(displayMode);
        const int views = int(cells.size());
        entry->fishRegions.clear();
        for (int i = 0; i < views; ++i) {
            if (i == FisheyeSource(displayMode) || displayMode < 2) {
                entry->fishRegions.push_back(QRect(0, 0, kFishScale, kFishScale));
                continue;
            }
            // Without stored parameters each view starts on its own part of the lens circle.
            const double angle = 2 * M_PI * i / views;
            QPoint centre(int(kFishScale / 2 + std::cos(angle) * kFishScale / 4),
                          int(kFishScale / 2 + std::sin(angle) * kFishScale / 4));
            QSize size(kFishScale / 3, kFishScale / 3);
            if (stored && i < 9 && stored[8 * i + 4] == 1) {
                centre = QPoint(stored[8 * i], stored[8 * i + 1]);
                if (stored[8 * i + 2] > 0 && stored[8 * i + 3] > 0)
                    size = QSize(stored[8 * i + 2], stored[8 * i + 3]);
            }
            entry->fishRegions.push_back(QRect(QPoint(centre.x() - size.width() / 2, centre.y() - size.height() / 2),
                                               size));
        }
        LayOutFisheye(*entry);
        return 0;
    }

    int SetFisheyeWindowParam(int port, int operation, int displayMode, int region, int value, int, int) override
    {
        Port* entry = Find(port);
        if (!entry || displayMode != entry->fishMode || !IsFishView(*entry, region))
            return -1;
        if (operation == 8)
            return 0;
        QRect& part = entry->fishRegions[region];
        const int step = std::max(1, value) * kFishScale / 64;
        switch (operation) {
        case 4: part = part.marginsRemoved(QMargins(step / 2, step / 2, step / 2, step / 2)); break;
        case 5: part = part.marginsAdded(QMargins(step / 2, step / 2, step / 2, step / 2)); break;
        case 15: case 19: part.translate(0, -step); break;
        case 16: case 20: part.translate(0, step); break;
        case 17: case 21: part.translate(-step, 0); break;
        case 18: case 22: part.translate(step, 0); break;
        // A drag inside a view turns it: the part it shows moves the other way.
        case 0: part.translate(0, step); break;
        case 1: part.translate(0, -step); break;
        case 2: part.translate(step, 0); break;
        case 3: part.translate(-step, 0); break;
        default: return -1;
        }
        if (part.width() < kFishScale / 32 || part.height() < kFishScale / 32)
            part = QRect(part.center() - QPoint(kFishScale / 64, kFishScale / 64), QSize(kFishScale / 32, kFishScale / 32));
        part = part.intersected(QRect(0, 0, kFishScale, kFishScale));
        LayOutFisheye(*entry);
        return 0;
    }

    int GetFisheyePointInfo(int port, int, int displayMode, int region, int kind, int* p, int* q, int* r, int* s,
                            int16_t* points, int width, int height, int* x, int* y, int* hAngle, int* vAngle,
                            int* offset) override
    {
        Port* entry = Find(port);
        if (!entry || displayMode != entry->fishMode || region < 0 || region >= int(entry->fishRegions.size()))
            return 0;
        const float ratio = FisheyeRatio(displayMode);
        if (p && q && r && s) {
            *p = width;
            *q = height;
            *r = int(width * ratio);
            *s = int(height * ratio);
        }
        // Kind 2 asks for the outline of the source picture over itself: there is none.
        if (kind == 2) {
            if (points)
                std::fill(points, points + 2 * kOutlinePoints, int16_t(0));
            return 0;
        }
        const QRect part = entry->fishRegions[region];
        const bool view = IsFishView(*entry, region);
        if (points) {
            // The frame of the view's part, walked round in 160 points.
            const QPoint corners[5] = {part.topLeft(), part.topRight(), part.bottomRight(), part.bottomLeft(),
                                       part.topLeft()};
            for (int i = 0; i < kOutlinePoints; ++i) {
                const int side = i * 4 / kOutlinePoints;
                const double t = (i - side * kOutlinePoints / 4) / double(kOutlinePoints / 4);
                const QPoint a = corners[side];
                const QPoint b = corners[side + 1];
                points[2 * i] = view ? int16_t(qBound(1, int(a.x() + (b.x() - a.x()) * t), kFishScale - 2)) : 0;
                points[2 * i + 1] = view ? int16_t(qBound(1, int(a.y() + (b.y() - a.y()) * t), kFishScale - 2)) : 0;
            }
        }
        if (x && y && hAngle && vAngle && offset) {
            // The centre as SetFisheyeMode places a stored view around it.
            *x = part.x() + part.width() / 2;
            *y = part.y() + part.height() / 2;
            *hAngle = part.width();
            *vAngle = part.height();
            *offset = 0;
        }
        return 1;
    }

    int GetFisheyeRegion(int port, int, int, int nx, int ny, int* out) override
    {
        Port* entry = Find(port);
        if (!entry || !out)
            return 0;
        for (size_t i = 0; i < entry->fishRegions.size(); ++i) {
            if (IsFishView(*entry, int(i)) && entry->fishRegions[i].contains(nx, ny)) {
                *out = int(i);
                return 1;
            }
        }
        return 0;
    }

    int GetFisheyeLinePoints(int port) override
    {
        Port* entry = Find(port);
        return entry && entry->fisheyeOn && entry->fishMode >= 2 && entry->fishMode <= 14 ? 1 : 0;
    }

    // The linkage itself is LumaFishLink's; the port gives it the picture.
    int GetOriginalScale(int port) override
    {
        Port* entry = Find(port);
        return entry && !entry->pictureSize.isEmpty() ? 1 : 0;
    }

    int SetFisheyeLinkParam(int port, const FisheyeLinkParam* param) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        return entry->fishLink.SetParam(param, entry->pictureSize.width(), entry->pictureSize.height());
    }

    int StopFisheyeLink(int port) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->fishLink.Stop();
        return 0;
    }

    int SetFisheyeLinkRegion(int port, int mode, const FisheyeLinkPointSet* points, FisheyeLinkRegion* out) override
    {
        Port* entry = Find(port);
        return entry ? entry->fishLink.MakeRegion(mode, points, out) : -1;
    }

    int FisheyeLinkLocate(int port, FisheyeLinkScale* scale) override
    {
        Port* entry = Find(port);
        return entry ? entry->fishLink.Locate(scale) : -1;
    }

    int GetFisheyeLinkPoint(int port, int index, const FisheyeLinkLocateInfo* locate, int32_t* x, int32_t* y,
                            int32_t* z) override
    {
        Port* entry = Find(port);
        return entry ? entry->fishLink.LinkPoint(index, locate, x, y, z) : -1;
    }

    int GetFisheyeCircle(int port, int* radius, int* centreX, int* centreY, int* width, int* height) override
    {
        Port* entry = Find(port);
        if (!entry || !radius || !centreX || !centreY || !width || !height || entry->pictureSize.isEmpty())
            return -1;
        // The synthetic lens fills the picture's height, centred.
        *radius = kFishScale / 2;
        *centreX = kFishScale / 2;
        *centreY = kFishScale / 2;
        *width = entry->pictureSize.width();
        *height = entry->pictureSize.height();
        return 0;
    }

    int FisheyeTranslatePoint(int port, int region, int nx, int ny, int* x, int* y) override
    {
        Port* entry = Find(port);
        if (!entry || !x || !y || region < 0 || region >= int(entry->fishRegions.size()) ||
            entry->pictureSize.isEmpty())
            return 0;
        const QRect part = entry->fishRegions[region];
        const qint64 px = part.x() + qint64(nx) * part.width() / kFishScale;
        const qint64 py = part.y() + qint64(ny) * part.height() / kFishScale;
        *x = int(px * entry->pictureSize.width() / kFishScale);
        *y = int(py * entry->pictureSize.height() / kFishScale);
        return 1;
    }

    // --- picture split ---------------------------------------------------------------------------------------
    int SetSnapMode(int port, bool on) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        entry->snapPending = on;
        if (on && entry->shownSequence != 0)
            DeliverSnapshot(port, *entry);
        return 0;
    }

    int SnapPicture(int, const char* frame, int size, int width, int height, int frameType, int quality,
                    const char* path, int format) override
    {
        if (!frame || !path || !*path || width <= 0 || height <= 0 || frameType != SnapFrameType ||
            qint64(size) != qint64(width) * height * 4)
            return -1;
        const QImage picture(reinterpret_cast<const uchar*>(frame), width, height, width * 4, QImage::Format_RGB32);
        QSaveFile file(QString::fromUtf8(path));
        if (!file.open(QIODevice::WriteOnly) ||
            !picture.save(&file, format == 1 ? "JPG" : "BMP", format == 1 ? qBound(0, quality, 100) : -1))
            return -1;
        return file.commit() ? 0 : -1;
    }

    int GetVideoSize(int port, int* width, int* height) override { return GetStreamStatistics(port, width, height); }

    int CaptureFrameForRecord(int port, char* buffer, int size, int* written, int format) override
    {
        if (!Find(port))
            return -1;
        if (!m_recordCapture)
            m_recordCapture = std::make_shared<CRecordFrameCapture>(
                [this](std::function<void()> job) { m_worker.Post(0, std::move(job)); },
                [this](const RenderNotifyEvent& event) { Post(event); });
        return m_recordCapture->Capture(port, GetShownFrame(port), buffer, size, written, format);
    }

    int SetPicSplitMode(int port, int type) override
    {
        Port* entry = Find(port);
        if (!entry || type < 0 || type > 2)
            return 0;
        entry->splitType = type;
        LayOutSplit(*entry);
        return 1;
    }

    int SetPicSplitRegions(int port, const std::vector<QRectF>& regions) override
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        for (const QRectF& region : regions) {
            if (!QRectF(0, 0, 1, 1).contains(region) || region.isEmpty())
                return -1;
        }
        entry->splitRegions = regions;
        LayOutSplit(*entry);
        return 0;
    }

    QImage GetShownFrame(int port) const override
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() || !it->second.surface ? QImage() : it->second.surface->Frame();
    }

    int64_t GetShownTimeMs(int port) const override
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() ? 0 : it->second.shownTimeMs;
    }

    int GetPortCount() const override
    {
        return int(std::count_if(m_ports.begin(), m_ports.end(),
                                 [](const auto& entry) { return !entry.second.parked; }));
    }

    // --- sinks, on session threads -------------------------------------------------------------------------
    void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
    {
        RenderCount::Delivered();
        std::lock_guard<std::mutex> lock(m_frameMutex);
        Latest& latest = m_latest[session];
        // A picture replaced by its own buffer before a port took it is shown all the same.
        const bool changed = frame.cacheKey() != latest.frame.cacheKey();
        if (latest.sequence > 0 && !latest.taken && changed)
            RenderCount::Dropped();
        if (changed)
            RenderCount::Changed();
        latest.frame = frame;
        latest.timeMs = timeMs;
        latest.taken = false;
        ++latest.sequence;
        WakePainter();
    }

    void OnStreamClosed(long session) override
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

    void OnStreamRenumbered(long oldSession, long newSession) override
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_latest.erase(oldSession);
        for (auto& entry : m_renamed) {
            if (entry.second == oldSession)
                entry.second = newSession;
        }
        m_renamed[oldSession] = newSession;
    }

    void OnStreamInfo(long session, int kbps, bool fisheye) override
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        Latest& latest = m_latest[session];
        latest.kbps = kbps;
        latest.fisheye = fisheye;
    }

    void OnStreamAudio(long session, const char*, int length) override
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        for (auto& entry : m_talk) {
            if (entry.second.session == session && entry.second.audioOpen)
                entry.second.played += length;
        }
    }

    void OnStreamEnd(long session) override
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        m_latest[session].ended = true;
    }

    void OnStreamIvsData(long session, const char* data, int length) override
    {
        if (!data || length <= 0)
            return;
        auto copy = std::make_shared<const std::vector<char>>(data, data + length);
        std::lock_guard<std::mutex> lock(m_frameMutex);
        Latest& latest = m_latest[session];
        latest.ivsData = std::move(copy);
        ++latest.ivsSequence;
    }

private:
    // Playback sessions: the same pictures, plus the end of the data and signed pictures.
    class PlaybackSink : public IStreamDataSink
    {
    public:
        explicit PlaybackSink(CRenderComponentImp* render) : m_render(render) {}
        void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
        {
            m_render->OnStreamFrame(session, frame, timeMs);
            std::lock_guard<std::mutex> lock(m_render->m_frameMutex);
            m_render->m_latest[session].recorded = true;
        }
        void OnStreamClosed(long session) override { m_render->OnStreamClosed(session); }
        void OnStreamInfo(long session, int kbps, bool fisheye) override
        {
            m_render->OnStreamInfo(session, kbps, fisheye);
        }
        void OnStreamEnd(long session) override { m_render->OnStreamEnd(session); }
        bool OnStreamRecordSource(long session, const std::shared_ptr<IRecordPictureSource>& source) override
        {
            if (!source)
                return false;
            std::lock_guard<std::mutex> lock(m_render->m_frameMutex);
            Latest& latest = m_render->m_latest[session];
            latest.pictures = source;
            latest.recorded = true;
            return true;
        }
        void OnStreamRecordData(long session, int64_t firstMs, int64_t lastMs) override
        {
            std::lock_guard<std::mutex> lock(m_render->m_frameMutex);
            Latest& latest = m_render->m_latest[session];
            const bool wasEmpty = latest.queue.Empty();
            latest.queue.Push(firstMs, lastMs);
            // A port waiting for data shows it now rather than at the next tick.
            if (wasEmpty)
                m_render->WakePainter();
        }
        void OnStreamRecordRestart(long session) override
        {
            std::lock_guard<std::mutex> lock(m_render->m_frameMutex);
            Latest& latest = m_render->m_latest[session];
            latest.queue.Clear();
            latest.ended = false;
            ++latest.restarts;
        }

    private:
        CRenderComponentImp* m_render;
    };

    struct Port
    {
        QPointer<QWidget> window;
        QPointer<CRenderSurface> surface;
        RenderView view;
        long session = -1;
        int mode = 0;
        bool started = false;
        bool parked = false;       // closed after a break, waiting for ResetPlaySession
        bool paused = false;
        bool sound[2] = {false, false};
        quint64 shownSequence = 0;
        int64_t shownTimeMs = 0;
        QSize pictureSize;
        long signedSession = -1;   // recorded session whose signature was reported
        long endedSession = -1;    // session whose end of data was reported
        RenderDecodeCallback decodeCallback = nullptr;
        void* decodeUser = nullptr;
        long decodeReported = -1;  // session the decode callback was told of
        IvsDrawHandler ivsHandler = nullptr;
        void* ivsComponent = nullptr;
        quint64 ivsShown = 0;      // sequence of the analysis data last handed to the drawer
        std::set<int> options;
        int playMode = 0;
        bool fisheyeOn = false;
        int fishInstall = -1;
        int fishMode = 15;
        std::vector<QRect> fishRegions;   // by region index of the mode, parts of the picture in 0..8191
        LumaFishLink fishLink;
        int splitType = 0;
        std::vector<QRectF> splitRegions;
        bool snapPending = false;  // SetSnapMode asked for the next picture
        // Recorded playback: the port's clock over its session's data.
        int speedStep = 0;         // -4..4: 2^step times real time
        bool stepping = false;     // held by StepOneFrame
        int64_t pendingSteps = 0;
        double dueFrames = 0;      // pictures the clock owes
        int64_t tickNs = 0;        // steady time of the clock's last move, 0 none
        bool reverseRender = false;
        bool flowPaused = false;   // asked the owner to pause the session
        uint64_t restarts = kNoPass; // of the session, as last seen
        bool shownInPass = false;  // showed a picture since the session's last start or turn
        bool dataOver = false;     // end of data told for this pass
        long openReported = -1;    // session the stream-open callback was told of
        uint64_t callbackToken = 0; // the owner's callbacks run while this stands, 0 none
        RenderStreamOpenCallback openCallback = nullptr;
        void* openUser = nullptr;
        bool fileIndex = false;
        void* portDrawer = nullptr;
        void* portDrawerIvs = nullptr;
        int volume = 0;
        uint64_t syncGroup = 0;
        // A recorded file the port plays (OpenPort, PlayFile).
        std::shared_ptr<LumaFilePort> file;
        int openMode = 0;
        bool indexWanted = false;
        bool fileFisheyeReported = false;  // the decode callback was told of the file's fisheye pictures
        RenderFileTimeCallback fileTimeCallback = nullptr;
        void* fileTimeUser = nullptr;
    };
    struct SyncGroup
    {
        std::vector<int> ports;
        int64_t timeMs = 0;        // recorded time the group's clock stands at
        bool hasTime = false;
        bool reverse = false;
        bool paused = false;
        int64_t pendingSteps = 0;
        double factor = 1.0;
        double dueMs = 0;          // recorded time owed, below a millisecond
        int64_t tickNs = 0;
        int64_t starvedSinceNs = 0;
    };
    struct Latest
    {
        QImage frame;
        quint64 sequence = 0;
        bool taken = false;   // a port picked the frame up
        int64_t timeMs = 0;
        int kbps = 0;
        bool fisheye = false;
        bool recorded = false;
        bool ended = false;
        std::shared_ptr<const std::vector<char>> ivsData;
        quint64 ivsSequence = 0;
        // Recorded sessions that take data as stretches: pictures drawn on demand, data not shown yet, and
        // how often the session started over.
        std::shared_ptr<IRecordPictureSource> pictures;
        RecordQueue queue;
        uint64_t restarts = 0;
    };
    struct Talk
    {
        long session = -1;
        TalkAudioCallback callback = nullptr;
        void* user = nullptr;
        bool audioOpen = false;
        uint64_t generation = 0;
        int64_t played = 0;
    };

    Port* Find(int port)
    {
        const auto it = m_ports.find(port);
        return it == m_ports.end() || it->second.parked ? nullptr : &it->second;
    }

    // Whether the session (or what it became after reconnecting) still delivers.
    bool Alive(long session) const
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        return m_latest.count(session) != 0 || m_renamed.count(session) != 0;
    }

    void ApplyView(Port& port)
    {
        if (port.surface)
            port.surface->SetView(port.view);
    }

    // Source region on the left two thirds, the dewarped views in a column on the right.
    static bool IsFishView(const Port& port, int region)
    {
        return port.fishMode >= 2 && port.fishMode <= 14 && region >= 0 &&
               region < int(port.fishRegions.size()) && region != FisheyeSource(port.fishMode);
    }

    // The regions of the display mode where the window shows them: the source region the whole picture,
    // each view its part. Modes 0 and 1 keep the plain picture.
    void LayOutFisheye(Port& port)
    {
        port.view.cells.clear();
        if (port.fisheyeOn && port.fishMode >= 2 && port.fishMode <= 14) {
            const std::vector<QRectF> cells = FisheyeCells(port.fishMode);
            for (size_t i = 0; i < cells.size() && i < port.fishRegions.size(); ++i) {
                const QRect& part = port.fishRegions[i];
                port.view.cells.push_back({cells[i], QRectF(part.x() / double(kFishScale), part.y() / double(kFishScale),
                                                            part.width() / double(kFishScale),
                                                            part.height() / double(kFishScale))});
            }
        }
        ApplyView(port);
    }

    // "1+3": the overview in the top-left quarter, regions in the other three. "1+5": a 3 x 3 grid, the
    // overview over its top-left 2 x 2 block, the regions down the right column and along the bottom row.
    void LayOutSplit(Port& port)
    {
        port.view.cells.clear();
        const int count = port.splitType == 1 ? 3 : port.splitType == 2 ? 5 : 0;
        if (count > 0) {
            const double t = 1.0 / 3;
            const std::vector<QRectF> cells =
                port.splitType == 1
                    ? std::vector<QRectF>{QRectF(0, 0, 0.5, 0.5), QRectF(0.5, 0, 0.5, 0.5), QRectF(0, 0.5, 0.5, 0.5),
                                          QRectF(0.5, 0.5, 0.5, 0.5)}
                    : std::vector<QRectF>{QRectF(0, 0, 2 * t, 2 * t), QRectF(2 * t, 0, t, t), QRectF(2 * t, t, t, t),
                                          QRectF(0, 2 * t, t, t),     QRectF(t, 2 * t, t, t), QRectF(2 * t, 2 * t, t, t)};
            port.view.cells.push_back({cells[0], QRectF(0, 0, 1, 1)});
            for (int i = 0; i < count; ++i) {
                const QRectF source = i < int(port.splitRegions.size()) ? port.splitRegions[i] : QRectF(0, 0, 1, 1);
                port.view.cells.push_back({cells[i + 1], source});
            }
        }
        ApplyView(port);
    }

    // The paint timer runs only while a port renders: an idle client is not woken 25 times a second.
    void UpdateTimer()
    {
        if (!m_timer)
            return;
        const bool rendering = std::any_of(m_ports.begin(), m_ports.end(),
                                           [](const auto& entry) { return entry.second.started; });
        if (rendering && !m_timer->isActive())
            m_timer->start();
        else if (!rendering)
            m_timer->stop();
    }

    // The picture as the window shows it, handed to the notify callbacks; the buffer goes with the event.
    void DeliverSnapshot(int portNumber, Port& port)
    {
        port.snapPending = false;
        QImage picture;
        if (port.surface && port.surface->isVisible())
            picture = port.surface->grab().toImage();
        if (picture.isNull() && port.surface)
            picture = port.surface->Frame();
        picture = picture.convertToFormat(QImage::Format_RGB32);
        if (picture.isNull())
            return;
        const int rowBytes = picture.width() * 4;
        RenderNotifyEvent event;
        event.nKind = RENDER_NOTIFY_SNAPSHOT;
        event.nPort = portNumber;
        event.nFrameSize = rowBytes * picture.height();
        event.nFrameWidth = picture.width();
        event.nFrameHeight = picture.height();
        event.nFrameType = SnapFrameType;
        event.pFrame = new char[size_t(event.nFrameSize)];
        for (int y = 0; y < picture.height(); ++y)
            memcpy(event.pFrame + size_t(y) * size_t(rowBytes), picture.constScanLine(y), size_t(rowBytes));
        m_worker.Post(0, [this, event]() {
            std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
            const auto callbacks = m_notify;
            for (const auto& entry : callbacks)
                entry.first(0, &event, entry.second);
            // Nobody to take the frame over.
            if (callbacks.empty())
                delete[] event.pFrame;
        });
    }

    void Post(const RenderNotifyEvent& event)
    {
        m_worker.Post(0, [this, event]() {
            std::lock_guard<std::recursive_mutex> lock(m_notifyMutex);
            const auto callbacks = m_notify;
            for (const auto& entry : callbacks)
                entry.first(0, &event, entry.second);
        });
    }

    void IssueCallbackToken(Port& port)
    {
        std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
        if (port.callbackToken != 0)
            return;
        port.callbackToken = ++m_nextToken;
        m_liveTokens.insert(port.callbackToken);
    }

    void WithdrawCallbackToken(Port& port)
    {
        std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
        m_liveTokens.erase(port.callbackToken);
        port.callbackToken = 0;
    }

    // Runs the owner's callback on the render thread unless the port was closed first.
    void PostPortCallback(const Port& port, std::function<void()> call)
    {
        const uint64_t token = port.callbackToken;
        m_worker.Post(0, [this, token, call]() {
            std::lock_guard<std::recursive_mutex> lock(m_portCallbackMutex);
            if (m_liveTokens.count(token) != 0)
                call();
        });
    }

    void Notify(int kind, int portNumber, int value1 = 0, int value2 = 0)
    {
        RenderNotifyEvent event;
        event.nKind = kind;
        event.nPort = portNumber;
        event.nValue1 = value1;
        event.nValue2 = value2;
        Post(event);
    }

    int RequestPause(int port, bool pause)
    {
        Port* entry = Find(port);
        if (!entry)
            return -1;
        if (entry->file) {
            // A file has no session to hold back: its clock alone stops.
            entry->file->SetPaused(pause);
            entry->paused = pause;
            return 0;
        }
        entry->paused = pause;
        entry->flowPaused = pause;
        if (!pause) {
            entry->stepping = false;
            entry->pendingSteps = 0;
        }
        entry->tickNs = 0;
        PostPause(port, pause);
        return 0;
    }

    bool StopTalk(int port)
    {
        std::lock_guard<std::mutex> lock(m_talkMutex);
        const auto it = m_talk.find(port);
        if (it == m_talk.end())
            return false;
        it->second.audioOpen = false;
        ++it->second.generation;
        return true;
    }

    // Ports closed after a break whose stream ended without coming back are forgotten.
    void SweepParked()
    {
        for (auto it = m_ports.begin(); it != m_ports.end();) {
            if (it->second.parked && !Alive(it->second.session))
                it = m_ports.erase(it);
            else
                ++it;
        }
    }

    // Captures one block of talk audio on the render thread and hands it to the port's callback.
    void CaptureNext(int port, uint64_t generation, int blockBytes)
    {
        m_worker.Post(kTalkBlockMs, [this, port, generation, blockBytes]() {
            TalkAudioCallback callback = nullptr;
            void* user = nullptr;
            {
                std::lock_guard<std::mutex> lock(m_talkMutex);
                const auto it = m_talk.find(port);
                if (it == m_talk.end() || !it->second.audioOpen || it->second.generation != generation)
                    return;
                callback = it->second.callback;
                user = it->second.user;
            }
            // The microphone of this stand-in hears silence.
            const std::vector<char> block(size_t(blockBytes), 0);
            if (callback)
                callback(block.data(), blockBytes, user);
            CaptureNext(port, generation, blockBytes);
        });
    }

    static void TalkReceived(const char*, int length, void* user)
    {
        auto* render = static_cast<CRenderComponentImp*>(user);
        if (!render || length <= 0)
            return;
        std::lock_guard<std::mutex> lock(render->m_talkMutex);
        for (auto& entry : render->m_talk) {
            if (entry.second.audioOpen)
                entry.second.played += length;
        }
    }

    // Sink threads, under the frame lock: a picture arrived; the GUI thread paints it soon, not at the next
    // tick of the paint timer, whose phase drifts against the cameras' and would let pictures be replaced
    // before they were shown.
    void WakePainter()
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
    void PaintLatest()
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

    void PaintPort(int portNumber, Port& port, int64_t nowNs)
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
        bool fisheye = false;
        bool recorded = false;
        bool ended = false;
        quint64 sequence = 0;
        std::shared_ptr<const std::vector<char>> ivsData;
        {
            std::lock_guard<std::mutex> lock(m_frameMutex);
            const auto it = m_latest.find(port.session);
            if (it == m_latest.end())
                return;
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
                it->second.taken = true;
                port.shownTimeMs = it->second.timeMs;
            }
        }
        if (!frame.isNull()) {
            port.shownSequence = sequence;
            port.surface->SetFrame(frame);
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

    // --- recorded playback, GUI thread ---------------------------------------------------------------------
    int ChangeStep(int port, int by)
    {
        Port* entry = Find(port);
        if (entry && entry->file)
            return entry->file->ChangeStep(by) ? 0 : -1;
        if (!entry || entry->speedStep + by < -4 || entry->speedStep + by > 4)
            return -1;
        entry->speedStep += by;
        return 0;
    }

    // Paints soon: a frame step shows at once, not at the next tick.
    void WakeNow()
    {
        if (m_wakeTimer && !m_wakeTimer->isActive())
            m_wakeTimer->start();
    }

    bool IsRecordSession(long session) const
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        const auto it = m_latest.find(session);
        return it != m_latest.end() && it->second.pictures != nullptr;
    }

    void Join(uint64_t handle, int portNumber, Port& port)
    {
        if (port.syncGroup == handle)
            return;
        if (port.syncGroup != 0)
            Leave(portNumber, port);
        port.syncGroup = handle;
        m_groups[handle].ports.push_back(portNumber);
    }

    // The port goes on by its own clock from where the group left it.
    void Leave(int portNumber, Port& port)
    {
        const auto it = m_groups.find(port.syncGroup);
        port.syncGroup = 0;
        port.dueFrames = 0;
        port.tickNs = 0;
        if (it == m_groups.end())
            return;
        std::vector<int>& ports = it->second.ports;
        ports.erase(std::remove(ports.begin(), ports.end(), portNumber), ports.end());
        port.speedStep = qBound(-4, int(std::lround(std::log2(it->second.factor))), 4);
        port.paused = it->second.paused;
    }

    // Moves each group's clock: by the elapsed time at the group's speed, or by its frame steps while held;
    // not at all while a member whose stream goes on has nothing to show (for a second at most).
    void TickGroups(int64_t nowNs)
    {
        for (auto& entry : m_groups) {
            SyncGroup& group = entry.second;
            const double elapsedMs = group.tickNs > 0 ? (nowNs - group.tickNs) / 1e6 : 0.0;
            group.tickNs = nowNs;
            if (!group.hasTime) {
                for (int member : group.ports) {
                    const Port* port = Find(member);
                    if (port && port->shownInPass && port->shownTimeMs > 0) {
                        group.timeMs = port->shownTimeMs;
                        group.hasTime = true;
                        break;
                    }
                }
                continue;
            }
            double advanceMs = 0;
            if (group.pendingSteps > 0) {
                advanceMs = double(group.pendingSteps * RECORD_FRAME_MS);
                group.pendingSteps = 0;
            } else if (!group.paused) {
                if (GroupStarved(group)) {
                    if (group.starvedSinceNs == 0)
                        group.starvedSinceNs = nowNs;
                    if (nowNs - group.starvedSinceNs < kSyncHoldNs)
                        continue;
                } else {
                    group.starvedSinceNs = 0;
                }
                advanceMs = elapsedMs * group.factor;
            }
            group.dueMs += advanceMs;
            const int64_t whole = int64_t(group.dueMs);
            group.dueMs -= double(whole);
            group.timeMs += group.reverse ? -whole : whole;
        }
    }

    bool GroupStarved(const SyncGroup& group) const
    {
        std::lock_guard<std::mutex> lock(m_frameMutex);
        for (int member : group.ports) {
            const auto port = m_ports.find(member);
            if (port == m_ports.end() || !port->second.started)
                continue;
            const auto it = m_latest.find(port->second.session);
            if (it != m_latest.end() && it->second.pictures && !it->second.ended && it->second.queue.Empty())
                return true;
        }
        return false;
    }

    // A port bound to a recorded session moves its clock (or follows its group's) and shows the picture the
    // clock stands at: drawn once, when it changes.
    void PaintRecordPort(int portNumber, Port& port, int64_t nowNs)
    {
        const auto groupIt = m_groups.find(port.syncGroup);
        const SyncGroup* group = groupIt == m_groups.end() ? nullptr : &groupIt->second;
        std::shared_ptr<IRecordPictureSource> pictures;
        int64_t shownMs = 0;
        int64_t taken = 0;
        int64_t held = 0;
        bool ended = false;
        bool fisheye = false;
        {
            std::lock_guard<std::mutex> lock(m_frameMutex);
            const auto it = m_latest.find(port.session);
            if (it == m_latest.end())
                return;
            Latest& latest = it->second;
            if (latest.restarts != port.restarts) {
                // The session started over: what the port owed or was asked belongs to the old data.
                port.restarts = latest.restarts;
                port.shownInPass = false;
                port.dataOver = false;
                port.dueFrames = 0;
                port.pendingSteps = 0;
            }
            const double elapsedMs = port.tickNs > 0 ? (nowNs - port.tickNs) / 1e6 : 0.0;
            port.tickNs = nowNs;
            if (group && group->hasTime) {
                taken = latest.queue.TakeUntil(group->timeMs, group->reverse, &shownMs);
            } else if (!port.shownInPass) {
                taken = latest.queue.Take(1, &shownMs);
                if (taken > 0 && port.pendingSteps > 0)
                    --port.pendingSteps;
            } else if (port.pendingSteps > 0) {
                taken = latest.queue.Take(port.pendingSteps, &shownMs);
                port.pendingSteps -= taken;
            } else if (!port.paused && !port.stepping && !group) {
                port.dueFrames += elapsedMs * std::pow(2.0, port.speedStep) / double(RECORD_FRAME_MS);
                taken = latest.queue.Take(int64_t(port.dueFrames), &shownMs);
                port.dueFrames -= double(taken);
                // Time spent waiting for data is not made up for afterwards.
                if (latest.queue.Empty())
                    port.dueFrames = std::min(port.dueFrames, 1.0);
            }
            held = latest.queue.Count();
            ended = latest.ended;
            fisheye = latest.fisheye;
            pictures = latest.pictures;
        }
        if (taken > 0 && pictures)
            ShowRecorded(portNumber, port, pictures->Picture(shownMs), shownMs, fisheye);

        const int64_t heldMs = held * RECORD_FRAME_MS;
        if (!port.flowPaused && heldMs >= PLAYBACK_BUFFER_HIGH_MS) {
            port.flowPaused = true;
            PostPause(portNumber, true);
        } else if (port.flowPaused && (!port.paused || port.pendingSteps > 0) && !ended &&
                   heldMs <= PLAYBACK_BUFFER_LOW_MS) {
            // Frame steps of a paused port need data as much as play does.
            port.flowPaused = false;
            PostPause(portNumber, false);
        }
        if (ended && held == 0 && !port.dataOver) {
            port.dataOver = true;
            Notify(RENDER_NOTIFY_DATA_OVER, portNumber, 1);   // 1: everything rendered
        }
    }

    void ShowRecorded(int portNumber, Port& port, const QImage& frame, int64_t timeMs, bool fisheye)
    {
        port.shownInPass = true;
        port.shownTimeMs = timeMs;
        ++port.shownSequence;
        if (port.surface)
            port.surface->SetFrame(frame);
        AnnounceFrame(portNumber, port, frame, true);
        if (port.openCallback && port.openReported != port.session) {
            port.openReported = port.session;
            const RenderStreamOpenCallback callback = port.openCallback;
            void* user = port.openUser;
            PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
        }
        if (fisheye)
            ReportFisheyeDecoded(portNumber, port);
    }

    // A new picture stands on the port (shownSequence already counts it): a snapshot asked for takes it, and
    // the owner hears of a new picture size and, once per session, of a signed source.
    void AnnounceFrame(int portNumber, Port& port, const QImage& frame, bool signedSource)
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

    // Once per session of a fisheye stream: the owner may lay its fisheye views out.
    void ReportFisheyeDecoded(int portNumber, Port& port)
    {
        if (!port.decodeCallback || port.decodeReported == port.session)
            return;
        port.decodeReported = port.session;
        const RenderDecodeCallback callback = port.decodeCallback;
        void* user = port.decodeUser;
        PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
    }

    // --- recorded files, GUI thread ----------------------------------------------------------------------
    void PaintFilePort(int portNumber, Port& port, int64_t nowNs)
    {
        QImage frame;
        int64_t timeMs = 0;
        // Held so that a paint that closes the port does not take the file away under its feet.
        const std::shared_ptr<LumaFilePort> file = port.file;
        if (file->Tick(nowNs, &frame, &timeMs)) {
            ShowRecorded(portNumber, port, frame, timeMs, false);
            // Once per file, as for a stream: the owner may lay its fisheye views out again.
            if (file->IsFisheye() && port.decodeCallback && !port.fileFisheyeReported) {
                port.fileFisheyeReported = true;
                const RenderDecodeCallback callback = port.decodeCallback;
                void* user = port.decodeUser;
                PostPortCallback(port, [callback, portNumber, user]() { callback(portNumber, user); });
            }
        }
    }

    int StepFile(int port, bool forward)
    {
        Port* entry = Find(port);
        if (!entry || !entry->file)
            return -1;
        entry->file->StepFrame(forward);
        WakeNow();
        return 0;
    }

    void ReportFileTimes(int portNumber, const Port& port)
    {
        if (!port.fileTimeCallback || !port.file)
            return;
        const RenderFileTimeCallback callback = port.fileTimeCallback;
        void* user = port.fileTimeUser;
        const uint32_t start = uint32_t(port.file->FirstMs() / 1000);
        const uint32_t end = uint32_t((port.file->EndMs() + 999) / 1000);
        PostPortCallback(port, [callback, portNumber, start, end, user]() { callback(portNumber, start, end, user); });
    }

    void PostPause(int portNumber, bool pause)
    {
        Notify(RENDER_NOTIFY_PAUSE, portNumber, pause ? 1 : 0);
    }

    std::map<uint64_t, SyncGroup> m_groups;
    uint64_t m_nextGroup = 1;

    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QTimer> m_wakeTimer;   // single shot, started when a picture arrives
    std::map<int, Port> m_ports;
    int m_nextPort = 1;
    int m_audioEnhanceLevel = 0;
    int m_videoDecodeType = 0;

    mutable std::mutex m_frameMutex;
    std::map<long, Latest> m_latest;
    std::map<long, long> m_renamed;   // session number before a reconnection -> the number now
    QTimer* m_wake = nullptr;         // m_wakeTimer while initialised
    bool m_wakePending = false;       // a wake is on its way to the GUI thread

    mutable std::mutex m_talkMutex;
    std::map<int, Talk> m_talk;

    std::recursive_mutex m_notifyMutex;   // held while notify callbacks run
    // A port's own callbacks (stream open, decode, file times) run on the render thread after they were
    // posted; one whose port was closed in between must not reach an owner that may be gone. Closing takes
    // the lock, so it also waits for a callback in progress.
    std::recursive_mutex m_portCallbackMutex;
    std::set<uint64_t> m_liveTokens;
    uint64_t m_nextToken = 0;
    std::vector<std::pair<RenderNotifyCallback, void*>> m_notify;

    PlaybackSink m_playbackSink;
    Sim::Dispatcher m_worker;   // the render thread: events, decode callbacks, talk capture
    std::shared_ptr<CRecordFrameCapture> m_recordCapture;   // pictures for local recordings
    // Last, so it stops its exports first; their reports go out through the render thread.
    std::unique_ptr<LumaExporter> m_exporter{new LumaExporter([this](const RenderNotifyEvent& event) { Post(event); })};
};

CRenderInstance::CRenderInstance() = default;
CRenderInstance::~CRenderInstance() = default;

IRenderComponent* CRenderInstance::CreateRenderInstance()
{
    if (!m_component)
        m_component.reset(new CRenderComponentImp);
    return m_component.get();
}

} // namespace Nexa
