#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <QImage>
#include <QSize>
#include <QString>

namespace Media {
class VrxReader;
}

namespace Nexa {

struct RenderNotifyEvent;

// One ".vrx" file played through a render port by the port's own play clock: the picture shown is the last
// one recorded at or before the recorded time the clock stands at. The clock moves at 2^step times real time,
// forwards or backwards, holds while paused or after a single-frame step, and stops at either end of the
// file with the end picture held. Pictures are decoded on the GUI thread when the port is painted; the few
// decoded last are kept, so backward play decodes a stretch at a time rather than once per picture. The file
// index (the time of every picture) is read on a thread of its own and reported as class 2 kind 5.
class LumaFilePort
{
public:
    using Notify = std::function<void(const RenderNotifyEvent&)>;
    static const int kMinStep = -4;
    static const int kMaxStep = 4;

    LumaFilePort(int port, Notify notify);
    // Waits for the index reading.
    ~LumaFilePort();
    LumaFilePort(const LumaFilePort&) = delete;
    LumaFilePort& operator=(const LumaFilePort&) = delete;

    // False when the file cannot be read or holds no picture.
    bool Open(const QString& path);
    QString Path() const { return m_path; }
    // Recorded times of the first and the last picture, milliseconds since 1970.
    int64_t FirstMs() const { return m_firstMs; }
    int64_t LastMs() const { return m_lastMs; }
    // Where the recorded span ends: the last picture stands for one picture interval.
    int64_t EndMs() const;
    int BitRateKbps() const { return m_kbps; }
    QSize FrameSize() const { return m_size; }
    // The file holds pictures of a fisheye lens.
    bool IsFisheye() const { return m_fisheye; }

    // --- the clock (GUI thread) ---
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    // One speed step up or down; false beyond kMinStep..kMaxStep.
    bool ChangeStep(int by);
    int Step() const { return m_step; }
    // Continuous play at 1x.
    void NormalSpeed();
    // Holds the clock on the next (or previous) picture; at an end of the file the picture stays.
    void StepFrame(bool forward);
    bool IsStepping() const { return m_stepping; }
    void SetBackward(bool backward);
    bool IsBackward() const { return m_backward; }
    // Forgets the time the clock owes since its last move.
    void ResetBuffer();
    // Puts the clock at a share of the recorded span (0 its start, 1 its end: the last picture); outside 0..1
    // is clamped.
    void SetPosition(double position);
    // Where the picture shown lies in the recorded span, 0..1 (0 before the first picture is shown).
    float Position() const;
    // Moves the clock by the time since the last call and gives the picture to show when it changed.
    bool Tick(int64_t nowNs, QImage* frame, int64_t* timeMs);
    int64_t ShownMs() const { return m_shownMs; }

    // --- the file index ---
    // Starts reading the index once; its end is reported (result 0 when the file has pictures).
    void BuildIndex();
    bool IndexReady() const { return m_indexState.load() == 2; }

private:
    struct Decoded
    {
        int64_t ms = 0;
        QImage image;
    };

    // The last picture recorded at or before t (the first one for a t before it); false when none decodes.
    bool PictureAt(int64_t t, Decoded* out);
    // The first picture recorded after t; false at the end of the file.
    bool PictureAfter(int64_t t, Decoded* out);
    void Reposition(int64_t t);
    void ReadNext();
    void Keep(const Decoded& picture);
    void ClampClock();
    void ReportIndex(bool ok);

    const int m_port;
    Notify m_notify;
    QString m_path;
    std::unique_ptr<Media::VrxReader> m_reader;
    int64_t m_firstMs = 0;
    int64_t m_lastMs = 0;
    int m_kbps = 0;
    bool m_fisheye = false;
    QSize m_size;

    // Pictures decoded last, consecutive and in time order, and the one read after them.
    std::deque<Decoded> m_recent;
    size_t m_keep = 32;
    bool m_hasNext = false;
    Decoded m_next;

    double m_clockMs = 0;
    int64_t m_tickNs = 0;
    int m_step = 0;
    bool m_paused = false;
    bool m_stepping = false;
    bool m_backward = false;
    bool m_showPending = true;   // the picture at the clock is shown at the next tick, changed or not
    int64_t m_shownMs = -1;

    std::atomic<int> m_indexState{0};  // 0 not asked, 1 reading, 2 done
    std::mutex m_indexMutex;
    int64_t m_indexLastMs = 0;         // under m_indexMutex; 0 until read
    std::thread m_indexThread;
};

} // namespace Nexa
