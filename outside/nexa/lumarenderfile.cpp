// Render ports that play recorded ".vrx" files by their own clock.
#include "nexa/lumarenderfile.h"

#include <algorithm>
#include <cmath>

#include "media/vrxreader.h"
#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"

namespace Nexa {

namespace {
// A jump back further than the pictures kept decodes from this long before the wanted picture, so that
// backward play finds the following pictures among those kept.
const int64_t kBackSpanMs = 1000;
// A jump forward up to this far is read through; a longer one seeks.
const int64_t kReadAheadMs = 3000;
// What the decoded pictures kept may take.
const int64_t kKeepBytes = 32LL * 1024 * 1024;
} // namespace

LumaFilePort::LumaFilePort(int port, Notify notify) : m_port(port), m_notify(std::move(notify)) {}

LumaFilePort::~LumaFilePort()
{
    // The index thread uses this object's members and calls m_notify, so it must end before they
    // are destroyed; destroying a std::thread that is still joinable would also terminate the
    // program.
    if (m_indexThread.joinable())
        m_indexThread.join();
}

bool LumaFilePort::Open(const QString& path)
{
    m_path = path;
    m_reader.reset(new Media::VrxReader);
    if (!m_reader->Open(path))
        return false;
    m_size = m_reader->FrameSize();
    m_kbps = m_reader->BitRateKbps();
    m_fisheye = m_reader->IsFisheye();
    const int64_t frameBytes = std::max<int64_t>(1, int64_t(m_size.width()) * m_size.height() * 4);
    // The bounds win over the byte budget: 640x360 takes 921600 bytes a picture and keeps 36,
    // while 1920x1080 would fit only 4 and still keeps 8.
    m_keep = size_t(std::clamp<int64_t>(kKeepBytes / frameBytes, 8, 64));
    ReadNext();
    if (!m_hasNext)
        return false;
    m_firstMs = m_next.ms;
    // The stream's length until the index tells the time of the last picture.
    const int64_t length = m_reader->DurationMs();
    // The maximum keeps the last time from falling before the first when the reported length is
    // short or zero; ClampClock needs that order.
    m_lastMs = std::max(m_firstMs, m_firstMs + length - RECORD_FRAME_MS);
    m_clockMs = double(m_firstMs);
    m_showPending = true;
    return true;
}

int64_t LumaFilePort::EndMs() const
{
    return m_lastMs + RECORD_FRAME_MS;
}

void LumaFilePort::SetPaused(bool paused)
{
    m_paused = paused;
    if (!paused)
        m_stepping = false;
    // With no earlier tick the next Tick counts no elapsed time, so the clock does not leap over
    // the time spent paused.
    m_tickNs = 0;
}

bool LumaFilePort::ChangeStep(int by)
{
    if (m_step + by < kMinStep || m_step + by > kMaxStep)
        return false;
    m_step += by;
    return true;
}

void LumaFilePort::NormalSpeed()
{
    m_step = 0;
    m_paused = false;
    m_stepping = false;
    m_tickNs = 0;
}

void LumaFilePort::StepFrame(bool forward)
{
    m_stepping = true;
    m_tickNs = 0;
    Decoded target;
    bool found = false;
    // Steps taken before a paint count from the picture the last one went to.
    const int64_t from = m_showPending ? int64_t(m_clockMs) : m_shownMs;
    // With nothing shown yet, the step goes to the picture at the clock instead of past it.
    if (m_shownMs < 0)
        found = PictureAt(int64_t(m_clockMs), &target);
    else if (forward)
        found = PictureAfter(from, &target);
    else
        found = from > m_firstMs && PictureAt(from - 1, &target);
    if (found) {
        m_clockMs = double(target.ms);
        m_showPending = true;
    }
}

void LumaFilePort::SetBackward(bool backward)
{
    m_backward = backward;
    m_tickNs = 0;
}

void LumaFilePort::ResetBuffer()
{
    m_tickNs = 0;
}

void LumaFilePort::SetPosition(double position)
{
    // Written as a negation so that NaN, which fails every comparison, also becomes 0.
    if (!(position >= 0.0))
        position = 0.0;
    position = std::min(position, 1.0);
    // With a span from 1000 to 11000, a position of 0.25 gives 3500. Position 1 lands past the
    // last picture's time, and the next Tick clamps it back.
    m_clockMs = std::round(double(m_firstMs) + position * double(EndMs() - m_firstMs));
    m_showPending = true;
    m_tickNs = 0;
}

float LumaFilePort::Position() const
{
    if (m_shownMs < 0)
        return 0.0f;
    const double share = double(m_shownMs - m_firstMs) / double(EndMs() - m_firstMs);
    return float(std::clamp(share, 0.0, 1.0));
}

bool LumaFilePort::Tick(int64_t nowNs, QImage* frame, int64_t* timeMs)
{
    const double elapsedMs = m_tickNs > 0 ? double(nowNs - m_tickNs) / 1e6 : 0.0;
    m_tickNs = nowNs;
    // Only this thread changes m_lastMs; the index thread leaves its result in m_indexLastMs. A
    // failed reading leaves 0 there, so the estimate made by Open stays.
    if (IndexReady()) {
        std::lock_guard<std::mutex> lock(m_indexMutex);
        if (m_indexLastMs >= m_firstMs && m_indexLastMs != m_lastMs)
            m_lastMs = m_indexLastMs;
    }
    // At step 1, 40 ms of real time move the clock 80 ms; at step -1, 20 ms.
    if (!m_paused && !m_stepping)
        m_clockMs += (m_backward ? -1.0 : 1.0) * elapsedMs * std::pow(2.0, m_step);
    ClampClock();
    Decoded picture;
    if (!PictureAt(int64_t(std::floor(m_clockMs)), &picture))
        return false;
    if (!m_showPending && picture.ms == m_shownMs)
        return false;
    // Cleared only once a picture was found, so a failed decode is tried again at the next tick.
    m_showPending = false;
    m_shownMs = picture.ms;
    if (frame)
        *frame = picture.image;
    if (timeMs)
        *timeMs = picture.ms;
    return true;
}

void LumaFilePort::BuildIndex()
{
    int state = m_indexState.load();
    if (state == 1)
        return;  // its report is on the way
    // A repeated request is answered at once on the calling thread from the stored result. No
    // second thread is started, as assigning over a joinable one would terminate the program.
    if (state == 2) {
        bool ok = false;
        {
            std::lock_guard<std::mutex> lock(m_indexMutex);
            ok = m_indexLastMs > 0;
        }
        ReportIndex(ok);
        return;
    }
    m_indexState = 1;
    const QString path = m_path;
    // A reader of its own leaves m_reader to playback. m_notify is called on this thread, so it
    // must bear that.
    m_indexThread = std::thread([this, path]() {
        Media::VrxReader reader;
        std::vector<int64_t> times;
        const bool ok = reader.Open(path) && reader.ReadPictureTimes(&times);
        {
            std::lock_guard<std::mutex> lock(m_indexMutex);
            m_indexLastMs = ok ? times.back() : 0;
        }
        // Set after the time is stored and before the report, so whoever handles the report finds
        // the index ready.
        m_indexState = 2;
        ReportIndex(ok);
    });
}

void LumaFilePort::ReportIndex(bool ok)
{
    RenderNotifyEvent event;
    event.nClass = RENDER_CLASS_STATE;
    event.nKind = RENDER_NOTIFY_FILE_INDEX;
    event.nPort = m_port;
    event.nResult = ok ? 0 : -1;
    m_notify(event);
}

bool LumaFilePort::PictureAt(int64_t t, Decoded* out)
{
    // With 1000, 1040 and 1080 kept and 1120 next, 1119 is served from those kept, 1120 to 4120
    // are read on to, and 960 or 4121 seeks.
    const bool inKept = !m_recent.empty() && m_recent.front().ms <= t && (!m_hasNext || t < m_next.ms);
    if (!inKept) {
        const bool readOn = m_hasNext && (m_recent.empty() ? t - m_next.ms <= kReadAheadMs
                                                           : t >= m_next.ms && t - m_next.ms <= kReadAheadMs);
        if (readOn) {
            // At least one picture is kept, even when t lies before the first one.
            do {
                Keep(m_next);
                ReadNext();
            } while (m_hasNext && m_next.ms <= t);
        } else {
            Reposition(t);
        }
    }
    if (m_recent.empty())
        return false;
    const auto earlier = [](int64_t v, const Decoded& p) { return v < p.ms; };
    auto it = std::upper_bound(m_recent.begin(), m_recent.end(), t, earlier);
    *out = it == m_recent.begin() ? *it : *(it - 1);
    return true;
}

bool LumaFilePort::PictureAfter(int64_t t, Decoded* out)
{
    // This brings the kept pictures around t, so the following one is either among them or is
    // m_next.
    Decoded at;
    if (!PictureAt(t, &at))
        return false;
    const auto earlier = [](int64_t v, const Decoded& p) { return v < p.ms; };
    const auto it = std::upper_bound(m_recent.begin(), m_recent.end(), t, earlier);
    if (it != m_recent.end()) {
        *out = *it;
        return true;
    }
    if (!m_hasNext)
        return false;
    Keep(m_next);
    ReadNext();
    *out = m_recent.back();
    return true;
}

void LumaFilePort::Reposition(int64_t t)
{
    // Pictures from before the seek would break the unbroken run that PictureAt relies on. After a
    // failed seek nothing is kept and PictureAt returns false.
    m_recent.clear();
    m_hasNext = false;
    if (!m_reader->SeekTo(std::max(m_firstMs, t - kBackSpanMs)))
        return;
    ReadNext();
    while (m_hasNext && (m_recent.empty() || m_next.ms <= t)) {
        Keep(m_next);
        ReadNext();
    }
}

void LumaFilePort::ReadNext()
{
    m_hasNext = m_reader && m_reader->ReadFrame(&m_next.image, &m_next.ms);
    if (!m_hasNext)
        m_next = Decoded();
}

void LumaFilePort::Keep(const Decoded& picture)
{
    m_recent.push_back(picture);
    // The oldest goes first, so after a seek back only the last m_keep pictures up to t remain.
    while (m_recent.size() > m_keep)
        m_recent.pop_front();
}

void LumaFilePort::ClampClock()
{
    m_clockMs = std::clamp(m_clockMs, double(m_firstMs), double(m_lastMs));
}

} // namespace Nexa
