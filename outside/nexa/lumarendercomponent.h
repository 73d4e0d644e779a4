#pragma once

#include <atomic>
#include <cstdint>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <shared_mutex>
#include <unordered_map>
#include <vector>

#include <QImage>
#include <QPointer>
#include <QTimer>

#include "nexa/lumafishlink.h"
#include "nexa/lumafishview.h"
#include "nexa/lumarecordqueue.h"
#include "nexa/lumarender.h"
#include "nexa/lumarenderfile.h"
#include "nexa/lumarenderexport.h"
#include "nexa/lumarecordcapture.h"
#include "nexa/lumarendersurface.h"
#include "nexa/nexastreamsink.h"
#include "sim/simdispatcher.h"

namespace Nexa {

constexpr int kPaintIntervalMs = 40;
// A picture is painted this long after it arrived: the pictures of cameras that deliver at about the same
// moment are painted in one pass.
constexpr int kWakeDelayMs = 5;
constexpr int kTalkBlockMs = 40;
constexpr int kFishScale = 8192;
constexpr int kOutlinePoints = 160;
// A synchronous group waits this long at most for a member that has nothing to show yet.
constexpr int64_t kSyncHoldNs = 1000LL * 1000 * 1000;
// A port's clock has not seen its session's data yet.
constexpr uint64_t kNoPass = ~uint64_t(0);
// GetPlayedTime's answer while a port has shown no picture.
constexpr int kNoPlayedTime = 8;

inline int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The render component behind CRenderInstance. Its calls are spread by topic over lumarender_<topic>.cpp:
// ports and notices here in lumarender.cpp, live pictures and the paint (live), talk, recorded playback
// (playback), synchronous groups (syncgroups), recorded files (files), picture facts, snapshots and splits
// (picture), and fisheye dewarping and linkage (fisheye).
class CRenderComponentImp : public IRenderComponent, public IStreamDataSink
{
public:
    CRenderComponentImp() : m_playbackSink(this), m_worker("luma-render") {}
    ~CRenderComponentImp() override;
    int Init() override;
    int UnInit() override;
    bool IsInitialised() const override { return m_timer != nullptr; }

    int SetAudioEnhanceLevel(int level) override;
    int GetAudioEnhanceLevel() const override { return m_audioEnhanceLevel; }
    int SetVideoDecodeType(int type) override;
    int GetVideoDecodeType() const override { return m_videoDecodeType; }

    IStreamDataSink* GetDataSink() override { return this; }
    IStreamDataSink* GetPlaybackSink() override { return &m_playbackSink; }

    int SetPlayParam(int, QWidget* window, int* port) override;
    int SetPlaySession(int port, long session) override;
    void* GetPortHandle(int port) override;
    int RegisterDrawFun(int port, IvsDrawFunction function, void* user) override;
    int SetIvsDrawer(int port, IvsDrawHandler handler, void* ivsComponent) override;
    int StartRender(int port) override;
    int SetDecodeCallback(int port, RenderDecodeCallback callback, void* user) override;
    int RegisterNotify(RenderNotifyCallback callback, void* user) override;
    int UnregisterNotify(RenderNotifyCallback callback, void* user) override;
    int ExportFile(const char* source, const char* target, int64_t size, int format) override;
    int CancelExport(int sequence) override { return m_exporter->CancelExport(sequence); }

    int ResetPlaySession(long oldSession, long newSession) override;
    int ClosePort(int port) override;
    int OpenSound(int port, int channel) override;
    int CloseSound(int port, int channel) override;
    bool IsSoundOpen(int port, int channel) const override;
    int SetPortOption(int option, int port) override;

    // --- talk ----------------------------------------------------------------------------------------------
    int GetOpenTalkPort(int* port) override;
    int GetFreePort(int mode, int* port) override;
    TalkDataSink GetTalkSink() override { return &CRenderComponentImp::TalkReceived; }

    int SetTalkAudioCallback(int port, TalkAudioCallback callback, void* user) override;
    int OpenTalkAudio(int port, int, int bitsPerSample, int samplesPerSecond) override;
    int CloseTalkAudio(int port) override { return StopTalk(port) ? 0 : -1; }

    int64_t GetTalkAudioPlayed(int port) const override;

    // --- replay --------------------------------------------------------------------------------------------
    int Pause(int port) override { return RequestPause(port, true); }
    int Resume(int port) override { return RequestPause(port, false); }

    int GetPlayedTime(int port, int* year, int* month, int* day, int* hour, int* minute, int* second) override;

    // --- recorded playback ------------------------------------------------------------------------------------
    int Fast(int port) override { return ChangeStep(port, +1); }
    int Slow(int port) override { return ChangeStep(port, -1); }

    int NormalSpeed(int port) override;
    int Stop(int port) override;
    int StepOneFrame(int port) override;
    int EnableReverseRender(int port, int on) override;
    int ResetBuffer(int port) override;
    int SetStreamOpenCallback(int port, RenderStreamOpenCallback callback, void* user) override;
    int SetFileIndexCallback(int port) override;
    int SetIvsDrawerEx(int port, void* portDrawer, void* ivsComponent) override;
    int SetVolume(int port, int volume) override;
    int GetVolume(int port) const override;
    int GetFisheyeType(int port) override;

    // --- recorded files ------------------------------------------------------------------------------------
    int OpenPort(int openMode, QWidget* window, int* port) override;
    int PlayFile(int port, const char* path) override;
    int CloseFile(int port) override;
    int ReleasePort(int port) override { return ClosePort(port); }

    int StepForward(int port) override { return StepFile(port, true); }
    int StepBackward(int port) override { return StepFile(port, false); }

    int SetPlayDirection(int port, int backward) override;
    int SetPlayPos(int port, float position) override;
    float GetPlayPos(int port) override;
    int BuildFileIndex(int port) override;
    int SetFileTimeCallback(int port, RenderFileTimeCallback callback, void* user) override;
    uint64_t CreateSyncGroup(int port) override;
    int AddSyncPort(uint64_t group, int port) override;
    int RemoveSyncPort(uint64_t group, int port) override;
    int SetPlaybackSpeed(uint64_t group, float factor, int) override;
    int PausePlayback(uint64_t group, int pause, int) override;
    int StepPlayback(uint64_t group, int) override;
    int DestroySyncGroup(uint64_t group, int) override;

    // --- picture and stream facts ---------------------------------------------------------------------------
    int GetStreamStatistics(int port, int* width, int* height) override;
    int GetPictureSize(int port, int* width, int* height) override;
    int GetBitrateInfo(int port, double* kbps) override;
    int SetDisplayScale(int port, int mode) override;
    int SetDisplayRegion(int port, int left, int top, int right, int bottom) override;
    int GetDisplayInfo(int port, int* values) override;
    int SetZoomRect(int port, const int32_t* rect, QWidget*, int) override;
    int SetColor(int port, int brightness, int contrast, int saturation, int hue) override;
    int GetColor(int port, int* brightness, int* contrast, int* saturation, int* hue) override;

    // --- fisheye -------------------------------------------------------------------------------------------
    int GetStreamKind(int port) override;
    int StartFisheye(int port) override;
    int StopFisheye(int port) override;
    int SetFisheyeMode(int port, int installType, int displayMode, int, int, void* modeInfo) override;
    int SetFisheyeWindowParam(int port, int operation, int displayMode, int region, int value, int, int) override;
    int GetFisheyePointInfo(int port, int, int displayMode, int region, int kind, int* p, int* q, int* r, int* s,
                            int16_t* points, int width, int height, int* x, int* y, int* hAngle, int* vAngle,
                            int* offset) override;

    int GetFisheyeRegion(int port, int, int, int nx, int ny, int* out) override;
    int GetFisheyeLinePoints(int port) override;
    int GetOriginalScale(int port) override;
    int SetFisheyeLinkParam(int port, const FisheyeLinkParam* param) override;
    int StopFisheyeLink(int port) override;
    int SetFisheyeLinkRegion(int port, int mode, const FisheyeLinkPointSet* points, FisheyeLinkRegion* out) override;
    int FisheyeLinkLocate(int port, FisheyeLinkScale* scale) override;
    int GetFisheyeLinkPoint(int port, int index, const FisheyeLinkLocateInfo* locate, int32_t* x, int32_t* y,
                            int32_t* z) override;

    int GetFisheyeCircle(int port, int* radius, int* centreX, int* centreY, int* width, int* height) override;
    int FisheyeTranslatePoint(int port, int region, int nx, int ny, int* x, int* y) override;

    // --- picture split ---------------------------------------------------------------------------------------
    int SetSnapMode(int port, bool on) override;
    int SnapPicture(int, const char* frame, int size, int width, int height, int frameType, int quality,
                    const char* path, int format) override;

    int GetVideoSize(int port, int* width, int* height) override { return GetStreamStatistics(port, width, height); }

    int CaptureFrameForRecord(int port, char* buffer, int size, int* written, int format) override;
    int SetPicSplitMode(int port, int type) override;
    int SetPicSplitRegions(int port, const std::vector<QRectF>& regions) override;
    QImage GetShownFrame(int port) const override;
    int64_t GetShownTimeMs(int port) const override;
    int GetPortCount() const override;

    // --- sinks, on session threads -------------------------------------------------------------------------
    void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override;
    void OnStreamClosed(long session) override;
    void OnStreamRenumbered(long oldSession, long newSession) override;
    void OnStreamInfo(long session, int kbps, bool fisheye) override;
    void OnStreamAudio(long session, const char*, int length) override;
    void OnStreamEnd(long session) override;
    void OnStreamIvsData(long session, const char* data, int length) override;

private:
    // Playback sessions: the same pictures, plus the end of the data and signed pictures.
    class PlaybackSink : public IStreamDataSink
    {
    public:
        explicit PlaybackSink(CRenderComponentImp* render) : m_render(render) {}
        void OnStreamFrame(long session, const QImage& frame, int64_t timeMs) override
        {
            m_render->OnStreamFrame(session, frame, timeMs);
            std::lock_guard<std::shared_mutex> lock(m_render->m_frameMutex);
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
            std::lock_guard<std::shared_mutex> lock(m_render->m_frameMutex);
            Latest& latest = m_render->m_latest[session];
            latest.pictures = source;
            latest.recorded = true;
            return true;
        }
        void OnStreamRecordData(long session, int64_t firstMs, int64_t lastMs) override
        {
            std::lock_guard<std::shared_mutex> lock(m_render->m_frameMutex);
            Latest& latest = m_render->m_latest[session];
            const bool wasEmpty = latest.queue.Empty();
            latest.queue.Push(firstMs, lastMs);
            // A port waiting for data shows it now rather than at the next tick.
            if (wasEmpty)
                m_render->WakePainter();
        }
        void OnStreamRecordRestart(long session) override
        {
            std::lock_guard<std::shared_mutex> lock(m_render->m_frameMutex);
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
        std::vector<LumaFishView::DragStart> fishDrags;   // by region index: the drag under way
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
    // On cache lines of its own: a session's thread writes its entry at every picture, while lookups read the
    // links and keys of the other sessions' entries beside it.
    struct alignas(64) Latest
    {
        QImage frame;
        // The frame laid out ahead of the paint, on the session's thread, for the window that shows it
        // (plainSize and plainZoom, as that window's surface last asked; no size: not laid out), when that
        // window has it laid out ahead (CRenderSurface::PlainAhead), and the buffers it is laid out into.
        QImage composed;
        QSize plainSize;
        QRect plainZoom;
        QRect composedZoom;
        std::vector<QImage> composedBuffers;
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
        // Taken inside the shared frame lock by a delivery, so that pictures handed to one session from two
        // threads at once still come one after the other.
        std::mutex delivery;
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

    Port* Find(int port);
    bool Alive(long session) const;
    void ApplyView(Port& port);
    static bool IsFishView(const Port& port, int region);
    void LayOutFisheye(Port& port);
    void LayOutSplit(Port& port);
    void UpdateTimer();
    void DeliverSnapshot(int portNumber, Port& port);
    void Post(const RenderNotifyEvent& event);
    void IssueCallbackToken(Port& port);
    void WithdrawCallbackToken(Port& port);
    void PostPortCallback(const Port& port, std::function<void()> call);
    void Notify(int kind, int portNumber, int value1 = 0, int value2 = 0);
    int RequestPause(int port, bool pause);
    bool StopTalk(int port);
    void SweepParked();
    void CaptureNext(int port, uint64_t generation, int blockBytes);
    static void TalkReceived(const char*, int length, void* user);
    // What a port takes of its session's latest picture in a paint pass, under the frame lock.
    struct LatestTake
    {
        int port = 0;
        bool playing = false;   // a started port bound to a session (not a file)
        bool found = false;     // the session delivers
        bool record = false;    // a recorded session, painted by its own clock
        QSize plainSize;        // the window's plain layout, asked for outside the lock
        QRect plainZoom;
        QImage frame;           // null: nothing new since the port's last picture
        QImage composed;
        QRect composedZoom;
        int64_t timeMs = 0;
        bool fisheye = false;
        bool recorded = false;
        bool ended = false;
        quint64 sequence = 0;
        std::shared_ptr<const std::vector<char>> ivsData;
    };
    void WakePainter();
    void PaintLatest();
    void TakeLatest(Port& port, LatestTake& take);
    void PaintPort(int portNumber, Port& port, LatestTake& take, int64_t nowNs);
    // Session threads, under the frame lock: a buffer of that size for the next laid-out picture, held by
    // nobody else.
    static QImage TakeComposeBuffer(Latest& latest, const QSize& size);

    // --- recorded playback, GUI thread ---------------------------------------------------------------------
    int ChangeStep(int port, int by);
    void WakeNow();
    bool IsRecordSession(long session) const;
    void Join(uint64_t handle, int portNumber, Port& port);
    void Leave(int portNumber, Port& port);
    void TickGroups(int64_t nowNs);
    bool GroupStarved(const SyncGroup& group) const;
    void PaintRecordPort(int portNumber, Port& port, int64_t nowNs);
    void ShowRecorded(int portNumber, Port& port, const QImage& frame, int64_t timeMs, bool fisheye);
    void AnnounceFrame(int portNumber, Port& port, const QImage& frame, bool signedSource);
    void ReportFisheyeDecoded(int portNumber, Port& port);

    // --- recorded files, GUI thread ----------------------------------------------------------------------
    void PaintFilePort(int portNumber, Port& port, int64_t nowNs);
    int StepFile(int port, bool forward);
    void ReportFileTimes(int portNumber, const Port& port);
    void PostPause(int portNumber, bool pause);

    std::map<uint64_t, SyncGroup> m_groups;
    uint64_t m_nextGroup = 1;

    std::unique_ptr<QTimer> m_timer;
    std::unique_ptr<QTimer> m_wakeTimer;   // single shot, started when a picture arrives
    std::map<int, Port> m_ports;
    int m_nextPort = 1;
    int m_audioEnhanceLevel = 0;
    int m_videoDecodeType = 0;

    // Held shared by a session's thread while it delivers a picture into its own entry (the entry's other
    // fields and the map itself change under the lock held alone).
    mutable std::shared_mutex m_frameMutex;
    // Looked up at every picture, by every session's thread and by the paint: hashed, a lookup reads a few
    // cache lines where a tree's walks through a wall's entries, gone from the cache by the next picture.
    // Nothing walks it in order; its entries stay where they are as it grows.
    std::unordered_map<long, Latest> m_latest;
    std::map<long, long> m_renamed;   // session number before a reconnection -> the number now
    QTimer* m_wake = nullptr;         // m_wakeTimer while initialised
    std::atomic<bool> m_wakePending{false};   // a wake is on its way to the GUI thread
    std::vector<LatestTake> m_takes;  // GUI thread: one per port in a paint pass, kept for its capacity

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

} // namespace Nexa
