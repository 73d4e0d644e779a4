/*
 * Downloads recorded video of a simulated site into .vrx files, with one thread per download,
 * behind IDownloadComponent. The three start calls reduce their arguments to a channel identifier
 * and spans in seconds; Start then makes a Download and launches Run on its thread. Run checks the
 * channel, draws pictures from a FrameFeed (the schedule or the local NVR's files), paces them to
 * the transfer rate, writes them and reports through Notify. Callers steer a running download
 * through the fields its mutex guards and then wake its thread. Init must come before a start;
 * UnInit or destruction stops what is left.
 */
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QImage>
#include <QSize>
#include <QString>
#include <QTime>

#include "media/vrxreader.h"
#include "media/vrxwriter.h"
#include "nexa/nexalisteners.h"
#include "nexa/nexasitechannel.h"
#include "nexa/repliocomponents.h"
#include "nexa/replionvrrecords.h"
#include "sim/simframedrawer.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "wkl/dmutex.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
const int64_t kFrameMs = 40;                                // 25 pictures per second: a recorder's default
const std::chrono::milliseconds kReportInterval(200);       // progress reports while data flows
const int64_t kDefaultTransferRate = 32 * 1024 * 1024;      // bytes per second, a recorder on the LAN
// The by-file request is the 196-byte record entry followed by 32 bytes of channel identifier.
const int kRequestSize = 228;
const int kEntrySize = 196;

// The channel identifier of a file key "<channel id>#<n>#<n>"; empty for a malformed key.
std::string ChannelOfKey(const char* key)
{
    if (!key)
        return std::string();
    const std::string text(key);
    // For "dev$1$0$3#5#7" the first '#' is at position 9, so the result is "dev$1$0$3". The
    // numbers after it are not checked.
    const size_t hash = text.find('#');
    if (hash == std::string::npos || hash == 0)
        return std::string();
    return text.substr(0, hash);
}

// Reads a device time as local time and gives seconds since 1970, or -1 for an impossible date or
// time, such as month 0 in an all-zero entry.
int64_t LocalSecs(const TalRecordTime& time)
{
    const QDateTime at(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second));
    return at.isValid() ? at.toSecsSinceEpoch() : -1;
}

// The pictures a download writes, in time order, and the stretch of recorded time each belongs to.
class FrameFeed
{
public:
    virtual ~FrameFeed() = default;
    // False after the last picture.
    virtual bool Next(QImage* frame, int64_t* timeMs, int64_t* stretchEndMs) = 0;
    // The stretches in time order, milliseconds [from, to).
    const std::vector<std::pair<int64_t, int64_t>>& Stretches() const { return m_stretches; }
    QSize Size() const { return m_size; }
    int Kbps() const { return m_kbps; }
    // Recorded time between two pictures.
    int64_t FrameMs() const { return m_frameMs; }

protected:
    // The constructors of the feeds fill these in, because Run works out the expected size and
    // opens the writer from them before the first Next.
    std::vector<std::pair<int64_t, int64_t>> m_stretches;
    int64_t m_frameMs = kFrameMs;
    QSize m_size{Sim::RecordPictureWidth(), Sim::RecordPictureHeight()};
    int m_kbps = Sim::RecordKbps();
};

// A simulated recorder's records: its schedule, its pictures drawn at the recorded times.
class ScheduleFeed : public FrameFeed
{
public:
    // m_drawer can be built from m_size here because the base class and its members are
    // initialised first.
    ScheduleFeed(const Sim::DeviceRecord& device, int channel,
                 const std::vector<std::pair<int64_t, int64_t>>& segments)
        : m_drawer(QString::fromStdString(device.name), QString::fromStdString(device.serialNumber), channel, m_size,
                   device.fisheye)
    {
        // Integer milliseconds: 25 pictures per second give 40, 30 give 33. The floor of 1 keeps a
        // rate of 0 from dividing by zero and gives one picture a second.
        m_frameMs = 1000 / std::max(1, device.downloadFps);
        // A clip holds only what the recorder has recorded by its clock.
        const int64_t now = Sim::DeviceNowSecs(device.clockOffsetMs);
        for (const auto& segment : segments) {
            for (const Sim::RecordSpan& span : Sim::RecordedBetween(channel, segment.first, segment.second, now)) {
                // A recorded span may reach over either edge of the segment, so it is cut to it:
                // span 100..200 in segment 150..300 becomes 150000..200000 ms.
                const int64_t from = std::max(span.startSecs, segment.first) * 1000;
                const int64_t to = std::min(span.endSecs, segment.second) * 1000;
                if (from < to)
                    m_stretches.emplace_back(from, to);
            }
        }
        std::sort(m_stretches.begin(), m_stretches.end());
        if (!m_stretches.empty())
            m_t = m_stretches.front().first;
    }
    bool Next(QImage* frame, int64_t* timeMs, int64_t* stretchEndMs) override
    {
        // Moves on once the time has reached the stretch's end, which is exclusive. With a 40 ms
        // step, a stretch of 0..100 ms gives pictures at 0, 40 and 80; the next time, 120, is past
        // the end, so the following picture is at the start of the next stretch.
        while (m_index < m_stretches.size() && m_t >= m_stretches[m_index].second) {
            if (++m_index < m_stretches.size())
                m_t = m_stretches[m_index].first;
        }
        if (m_index >= m_stretches.size())
            return false;
        *frame = m_drawer.Frame(QDateTime::fromMSecsSinceEpoch(m_t));
        *timeMs = m_t;
        *stretchEndMs = m_stretches[m_index].second;
        m_t += m_frameMs;
        return true;
    }

private:
    Sim::FrameDrawer m_drawer;
    size_t m_index = 0;
    int64_t m_t = 0;
};

// The local NVR's records: the pictures of its program's files, read from them with their recorded times.
class NvrFileFeed : public FrameFeed
{
public:
    NvrFileFeed(const SiteChannel& channel, const std::vector<std::pair<int64_t, int64_t>>& segments)
    {
        for (const auto& segment : segments) {
            std::vector<LocalNvrRecords::File> files;
            LocalNvrRecords::Files(channel.login.strUser.str(), channel.login.strPassword.str(), channel.index,
                                   OrbSdk::ORBSDK_RECORD_TYPE_ALL, segment.first, segment.second, &files);
            for (const LocalNvrRecords::File& file : files) {
                // Files and segments are both cut to their common part. endMs counts as the file's
                // last millisecond, so 1 is added to make the end exclusive like the segment's:
                // endMs 59999 and a segment end of 60 s both give 60000.
                const int64_t from = std::max(file.beginMs, segment.first * 1000);
                const int64_t to = std::min(file.endMs + 1, segment.second * 1000);
                if (from < to)
                    m_pieces.push_back(Piece{file.path, from, to});
            }
        }
        // Next walks the pieces by index, so they have to be in time order before the stretches
        // are copied from them; both lists then run in step.
        std::sort(m_pieces.begin(), m_pieces.end(),
                  [](const Piece& a, const Piece& b) { return a.fromMs < b.fromMs; });
        for (const Piece& piece : m_pieces)
            m_stretches.emplace_back(piece.fromMs, piece.toMs);
        // The copy keeps the pictures as the program wrote them.
        for (const Piece& piece : m_pieces) {
            Media::VrxReader reader;
            // The first file that opens with a valid picture size decides size and bit rate for
            // the whole download, as one writer takes all pieces. When none does, the defaults of
            // FrameFeed stay.
            if (reader.Open(piece.path) && reader.FrameSize().isValid()) {
                m_size = reader.FrameSize();
                if (reader.BitRateKbps() > 0)
                    m_kbps = reader.BitRateKbps();
                break;
            }
        }
    }
    bool Next(QImage* frame, int64_t* timeMs, int64_t* stretchEndMs) override
    {
        while (m_index < m_pieces.size()) {
            const Piece& piece = m_pieces[m_index];
            // An open reader belongs to the piece at m_index: each step to another piece closes it
            // first. A closed reader therefore means the piece has not been started, and it is
            // opened and moved to the piece's first millisecond.
            if (!m_reader.IsOpen() && !(m_reader.Open(piece.path) && m_reader.SeekTo(piece.fromMs))) {
                // A file gone or unreadable since the listing: the download goes on with the others.
                m_reader.Close();
                ++m_index;
                continue;
            }
            // The file may go on beyond the piece, so a picture at or after toMs ends the piece
            // just as the end of the file does. frame and timeMs may have been overwritten by
            // then; they count only when Next returns true.
            if (m_reader.ReadFrame(frame, timeMs) && *timeMs < piece.toMs) {
                *stretchEndMs = piece.toMs;
                return true;
            }
            m_reader.Close();
            ++m_index;
        }
        return false;
    }

private:
    struct Piece
    {
        QString path;
        int64_t fromMs = 0;
        int64_t toMs = 0;
    };
    std::vector<Piece> m_pieces;
    size_t m_index = 0;
    Media::VrxReader m_reader;
};
} // namespace

class CDownloadComponentImp : public IDownloadComponent
{
public:
    // Stopping here joins the downloads' threads while the members they use still exist.
    ~CDownloadComponentImp() override { UnInit(); }

    // The playback component is borrowed, not owned. Nothing starts here, and a later call, also
    // after UnInit, replaces the pointer.
    int Init(IPlaybackComponent* playback) override
    {
        if (!playback)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_playback = playback;
        return 0;
    }

    int UnInit() override
    {
        std::vector<int> ids;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared under the same lock that Start checks it with, so no download can be added
            // after the identifiers are collected.
            m_playback = nullptr;
            for (const auto& entry : m_downloads)
                ids.push_back(entry.first);
        }
        // Runs without m_mutex, because StopDownload takes it itself and then waits for the
        // thread.
        for (int id : ids)
            StopDownload(id);
        return 0;
    }

    bool IsInitialised() const override { return GetPlaybackComponent() != nullptr; }
    IPlaybackComponent* GetPlaybackComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_playback;
    }

    int StartDownloadByFile(const char* fileKey, const char*, int, const char* path, int64_t, const char* request,
                            IDownloadListener* listener, int, const char*) override
    {
        if (!request)
            return -1;
        TalRecordFile entry;
        static_assert(sizeof entry == kEntrySize, "record entry");
        // Copied rather than cast, since a char buffer need not be aligned for the entry's
        // integers.
        std::memcpy(&entry, request, kEntrySize);
        std::string channel = ChannelOfKey(fileKey);
        if (channel.empty()) {
            // The channel in the request counts only when the key yields none. strnlen stops at 32
            // bytes, so an identifier that fills the field needs no terminating zero.
            const char* id = request + kEntrySize;
            channel.assign(id, strnlen(id, kRequestSize - kEntrySize));
        }
        const int64_t begin = LocalSecs(entry.stStartTime);
        const int64_t end = LocalSecs(entry.stEndTime);
        // An invalid start is refused as negative; an invalid end is -1 and so fails the second
        // test.
        if (begin < 0 || end <= begin)
            return -1;
        return Start(channel, {{begin, end}}, path, listener);
    }

    int StartDownloadByTimeSpan(const std::vector<std::string>& fileKeys, int count, const std::vector<int>&,
                                const std::vector<int64_t>& begins, const std::vector<int64_t>& ends,
                                const char* path, int64_t, IDownloadListener* listener, int, const char*) override
    {
        // The arrays may be longer than count, and the surplus is ignored; shorter ones are
        // refused before anything is indexed.
        if (count < 1 || fileKeys.empty() || int(begins.size()) < count || int(ends.size()) < count)
            return -1;
        std::vector<std::pair<int64_t, int64_t>> segments;
        for (int i = 0; i < count; ++i) {
            // One empty or reversed segment refuses the whole request, before any file or thread
            // exists.
            if (ends[size_t(i)] <= begins[size_t(i)])
                return -1;
            segments.emplace_back(begins[size_t(i)], ends[size_t(i)]);
        }
        return Start(ChannelOfKey(fileKeys.front().c_str()), segments, path, listener);
    }

    int StartDownload(const char* fileKey, int, int64_t begin, int64_t end, const char* path, int64_t,
                      IDownloadListener* listener, int, const char*) override
    {
        if (end <= begin)
            return -1;
        return Start(ChannelOfKey(fileKey), {{begin, end}}, path, listener);
    }

    int StopDownload(int downloadId) override
    {
        std::shared_ptr<Download> download;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_downloads.find(downloadId);
            if (it == m_downloads.end())
                return -1;
            download = it->second;
            // Taken out of the map first, so a second stop of the same identifier gets -1 and just
            // one caller deals with the thread. The shared pointer keeps the Download alive
            // meanwhile.
            m_downloads.erase(it);
        }
        {
            std::lock_guard<std::mutex> lock(download->mutex);
            // Set under the download's mutex, so a thread about to sleep in WaitTurn or Idle
            // either sees the flag or gets the wake that follows.
            download->stop = true;
        }
        download->wake.notify_all();
        // A thread cannot join itself, so it is detached when a listener stops the download from
        // inside a report. The thread's own shared pointer keeps the Download until Run returns.
        if (download->thread.get_id() == std::this_thread::get_id())
            download->thread.detach();   // stopped from one of its own reports
        else if (download->thread.joinable())
            download->thread.join();
        return 0;
    }

    int PauseDownload(int downloadId) override
    {
        return SetPaused(downloadId, true);
    }

    int ResumeDownload(int downloadId) override
    {
        return SetPaused(downloadId, false);
    }

    // An ended download is neither paused nor resumed.
    int SetPaused(int downloadId, bool paused)
    {
        return Change(downloadId, [paused](Download& download) {
            if (download.ended)
                return -1;
            download.paused = paused;
            return 0;
        });
    }


    int AddListener(IDownloadListener* listener, int flag) override
    {
        if (!listener)
            return -1;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listenerFlags[listener] = flag;
        }
        return m_listeners.Add(listener, nullptr);
    }

    // A listener that leaves hears nothing more, also of the downloads it started, which go on: its caller may
    // be gone right after.
    int RemoveListener(IDownloadListener* listener) override
    {
        // Locks are taken in the order call mutex, m_mutex, Download::mutex; keep to it, or two
        // threads can block each other. Holding the call mutex first waits for a direct report to
        // the starter, and as it is recursive a listener may remove itself from within its own
        // report.
        std::lock_guard<std::recursive_mutex> callLock(m_listeners.CallMutex());
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_listenerFlags.erase(listener);
            for (const auto& entry : m_downloads) {
                std::lock_guard<std::mutex> downloadLock(entry.second->mutex);
                if (entry.second->target == listener)
                    entry.second->targetLeft = true;
            }
        }
        return m_listeners.Remove(listener, nullptr);
    }

    // The downloads under way take the new rate at once.
    void SetTransferRate(int64_t bytesPerSecond) override
    {
        std::vector<std::shared_ptr<Download>> running;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The floor also keeps WaitTurn from dividing by zero.
            m_rate = std::max<int64_t>(1024, bytesPerSecond);
            for (const auto& entry : m_downloads) {
                std::lock_guard<std::mutex> downloadLock(entry.second->mutex);
                entry.second->rate = m_rate;
                entry.second->rateChanged = true;
                running.push_back(entry.second);
            }
        }
        for (const auto& download : running)
            download->wake.notify_all();
    }

    // Start copies the fault into the new download, so downloads under way keep the one they began
    // with.
    void SetFault(DownloadFault fault) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_fault = fault;
    }

    int GetActiveDownloadCount() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int count = 0;
        for (const auto& entry : m_downloads) {
            std::lock_guard<std::mutex> downloadLock(entry.second->mutex);
            // A download that ended on its own stays in the map until the next start or its stop,
            // so the map's size would count too many.
            count += entry.second->ended ? 0 : 1;
        }
        return count;
    }

private:
    struct Download
    {
        // The fields from here to fault are set before the thread starts and do not change
        // afterwards, so the thread reads them without the lock.
        int id = 0;
        IDownloadListener* target = nullptr;
        OrbSdk::IORBSDKEntity* entity = nullptr;
        std::string channelId;
        std::vector<std::pair<int64_t, int64_t>> segments;   // seconds since 1970
        QString path;
        DownloadFault fault = DOWNLOAD_FAULT_NONE;
        std::thread thread;
        std::mutex mutex;   // guards the fields below
        std::condition_variable wake;
        bool stop = false;
        bool paused = false;
        bool ended = false;
        bool targetLeft = false;   // the starter removed itself as listener
        int64_t rate = kDefaultTransferRate;
        bool rateChanged = false;  // set anew while the download ran
    };

    // The common end of the three start calls. Refusals give -1 at once; what the device or the
    // file refuses comes later, as a report from Run.
    int Start(const std::string& channelId, const std::vector<std::pair<int64_t, int64_t>>& segments,
              const char* path, IDownloadListener* listener)
    {
        if (channelId.empty() || !path || !*path)
            return -1;
        // Must come before the lock below, as Reap takes m_mutex itself and it is not recursive.
        Reap();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_playback || !m_playback->GetQueryComponent() || m_fault == DOWNLOAD_FAULT_REFUSE_START)
            return -1;
        auto download = std::make_shared<Download>();
        download->id = m_nextId++;
        download->target = listener;
        download->entity = m_playback->GetQueryComponent()->GetPSdkPlayBack();
        download->channelId = channelId;
        download->segments = segments;
        download->path = QString::fromLocal8Bit(path);
        download->fault = m_fault;
        download->rate = m_rate;
        m_downloads[download->id] = download;
        // The thread may report before this assignment is done. A listener that then calls
        // StopDownload waits for m_mutex, which is held until Start returns, and so finds the
        // thread set.
        download->thread = std::thread([this, download]() { Run(*download); });
        return download->id;
    }

    // Lets go of the threads of downloads that have ended on their own.
    void Reap()
    {
        std::vector<std::shared_ptr<Download>> ended;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_downloads.begin(); it != m_downloads.end();) {
                std::lock_guard<std::mutex> downloadLock(it->second->mutex);
                if (it->second->ended) {
                    // Collected under the lock but joined after it: ended is set before the last
                    // reports go out, and a listener in one of them may call back into the
                    // component and need m_mutex.
                    ended.push_back(it->second);
                    it = m_downloads.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (const auto& download : ended) {
            // True when a listener starts the next download from the final report of this one.
            if (download->thread.get_id() == std::this_thread::get_id())
                download->thread.detach();
            else if (download->thread.joinable())
                download->thread.join();
        }
    }

    int Change(int downloadId, const std::function<int(Download&)>& edit)
    {
        // The copy keeps the Download valid for the edit even if another thread stops and erases
        // it in between.
        std::shared_ptr<Download> download;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_downloads.find(downloadId);
            if (it == m_downloads.end())
                return -1;
            download = it->second;
        }
        int result = 0;
        {
            std::lock_guard<std::mutex> lock(download->mutex);
            result = edit(*download);
        }
        download->wake.notify_all();
        return result;
    }

    // Every registered listener, and the starting one when it is not registered, hears the report; a starter
    // that removed itself is told nothing.
    void Notify(Download& download, const std::function<void(IDownloadListener*)>& report)
    {
        // Notes whether the starter was among the registered listeners, so that it does not hear
        // the same report twice.
        bool targetHeard = false;
        m_listeners.Notify([&](IDownloadListener* listener) {
            targetHeard = targetHeard || listener == download.target;
            report(listener);
        });
        if (download.target && !targetHeard) {
            // targetLeft is read after the call mutex is taken. RemoveListener holds that mutex
            // while setting it, so it has either finished, and the starter is skipped, or it waits
            // until this report is over.
            std::lock_guard<std::recursive_mutex> callLock(m_listeners.CallMutex());
            bool left = false;
            {
                // Released before the report, because the listener may pause or stop this
                // download, which locks the same mutex.
                std::lock_guard<std::mutex> lock(download.mutex);
                left = download.targetLeft;
            }
            if (!left)
                report(download.target);
        }
    }

    void Result(Download& download, int result, int command)
    {
        {
            std::lock_guard<std::mutex> lock(download.mutex);
            if (download.stop)
                return;
            // Set before the report, so a listener told of the failure already finds the download
            // inactive, and pausing or resuming it gives -1.
            if (result != 0)
                download.ended = true;
        }
        const int id = download.id;
        IDownloadListener* target = download.target;
        Notify(download, [&](IDownloadListener* l) { l->OnDownloadResult(result, command, id, target); });
    }

    void Progress(Download& download, int percent, int64_t bytes)
    {
        {
            // Tests stop but not ended, so the closing reports still go out after End.
            std::lock_guard<std::mutex> lock(download.mutex);
            if (download.stop)
                return;
        }
        const int id = download.id;
        IDownloadListener* target = download.target;
        Notify(download, [&](IDownloadListener* l) { l->OnDownloadProgress(percent, bytes / 1024, id, target); });
    }

    // Waits while paused and until the transfer may go on; false at a stop. The throttle counts from the last
    // resume, so a pause does not let the transfer catch up afterwards.
    static bool WaitTurn(Download& download, int64_t bytes, Clock::time_point* since, int64_t* bytesSince)
    {
        std::unique_lock<std::mutex> lock(download.mutex);
        for (;;) {
            if (download.stop)
                return false;
            if (download.paused) {
                download.wake.wait(lock, [&download]() { return download.stop || !download.paused; });
                *since = Clock::now();
                *bytesSince = bytes;
                continue;
            }
            if (download.rateChanged) {
                // A new rate counts from when it was set.
                download.rateChanged = false;
                *since = Clock::now();
                *bytesSince = bytes;
            }
            // The time at which the bytes since the last restart are due at the current rate. At
            // 32 MiB per second, 1048576 bytes are due 31250 microseconds after since. With no
            // bytes yet the time is already reached, so the first picture goes out at once.
            const auto due = *since + std::chrono::microseconds((bytes - *bytesSince) * 1000000 / download.rate);
            if (Clock::now() >= due)
                return true;
            // Waking early does not grant the turn: the loop looks at stop, pause and rate again
            // and works out a new due time.
            download.wake.wait_until(lock, due, [&download]() {
                return download.stop || download.paused || download.rateChanged;
            });
        }
    }

    // Sleeps without data (device offline, stalled); false at a stop.
    bool Idle(Download& download, std::chrono::milliseconds time)
    {
        std::unique_lock<std::mutex> lock(download.mutex);
        // Only a stop cuts the sleep short; a pause, a resume or a new rate wakes the thread but
        // leaves it waiting.
        download.wake.wait_for(lock, time, [&download]() { return download.stop; });
        return !download.stop;
    }

    void End(Download& download)
    {
        std::lock_guard<std::mutex> lock(download.mutex);
        download.ended = true;
    }

    // The download's thread: the recorded stretches of its segments, picture by picture, into the file.
    void Run(Download& download)
    {
        SiteChannel found;
        // index is 0-based, so the last valid one is VideoChannelCount() - 1.
        if (!FindSiteChannel(download.entity, download.channelId.c_str(), &found) || found.index < 0 ||
            found.index >= found.record.VideoChannelCount())
            return Result(download, DOWNLOAD_FAIL_UNKNOWN_CHANNEL, DOWNLOAD_COMMAND_ACCEPTED);
        const std::string serial = found.record.serialNumber;
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        if (rules->IsDenied(serial, found.index, found.login.strUser.str()))
            return Result(download, DOWNLOAD_FAIL_UNAUTHORIZED, DOWNLOAD_COMMAND_ACCEPTED);

        // What was recorded in the segments: the local NVR's files, or the schedule of any other device.
        std::unique_ptr<FrameFeed> feed;
        if (LocalNvrRecords::Holds(found.record))
            feed.reset(new NvrFileFeed(found, download.segments));
        else
            feed.reset(new ScheduleFeed(found.record, found.index, download.segments));
        const auto& stretches = feed->Stretches();
        // The stream runs at a constant rate from its first picture to its last, over the gaps too, so the
        // file's size follows from that time.
        const int64_t firstMs = stretches.empty() ? 0 : stretches.front().first;
        // The stretches are ordered by their start, so the latest end need not be in the last one.
        int64_t lastMs = firstMs;
        for (const auto& stretch : stretches)
            lastMs = std::max(lastMs, stretch.second);
        const int64_t expectedMs = lastMs - firstMs;
        const int64_t perSecond = int64_t(feed->Kbps()) * 1000 / 8;
        // At 2048 kbit/s a second is 256000 bytes. Stretches of 0..10 s and 50..60 s span 60 s,
        // gap included, which makes 15360000 bytes. The floor of 1 keeps the percentage from
        // dividing by zero when nothing was recorded.
        const int64_t expected = std::max<int64_t>(1, expectedMs * perSecond / 1000);

        // Nothing flows until the device is there; a device gone longer than the request time-out fails it.
        const auto offlineLimit = std::chrono::milliseconds(rules->RequestTimeoutMs());
        auto offlineSince = Clock::now();
        // Looks every 50 ms and measures one unbroken absence. The writer is not open yet, so a
        // download that fails here has not touched its target file.
        while (!Sim::Site::Instance()->IsOnline(serial)) {
            if (Clock::now() - offlineSince > offlineLimit)
                return Result(download, DOWNLOAD_FAIL_DEVICE_OFFLINE, DOWNLOAD_COMMAND_TRANSFER);
            if (!Idle(download, std::chrono::milliseconds(50)))
                return;
        }

        Media::VrxWriter writer;
        if (!writer.Open(download.path, feed->Size(), feed->Kbps()))
            return Result(download, DOWNLOAD_FAIL_FILE, DOWNLOAD_COMMAND_ACCEPTED);
        Result(download, 0, DOWNLOAD_COMMAND_ACCEPTED);

        int64_t bytes = 0;
        auto since = Clock::now();
        int64_t bytesSince = 0;
        auto nextReport = Clock::now() + kReportInterval;
        bool first = true;
        QImage frame;
        int64_t t = 0;
        int64_t stretchEnd = 0;
        while (feed->Next(&frame, &t, &stretchEnd)) {
            // Asks with the bytes of the pictures already written, so the wait pays for those and
            // not for the one in hand.
            if (!WaitTurn(download, bytes, &since, &bytesSince))
                return;   // stopped: the file keeps what was written
            offlineSince = Clock::now();
            while (!Sim::Site::Instance()->IsOnline(serial)) {
                if (Clock::now() - offlineSince > offlineLimit) {
                    writer.Close();
                    return Result(download, DOWNLOAD_FAIL_DEVICE_OFFLINE, DOWNLOAD_COMMAND_TRANSFER);
                }
                if (!Idle(download, std::chrono::milliseconds(50)))
                    return;
                // The time offline must not count as transfer time, or the throttle would let the
                // download rush to catch up.
                since = Clock::now();
                bytesSince = bytes;
            }
            // first is cleared once the first picture is written and reported, so both faults
            // strike at the second picture. A stalled download stays active until it is stopped.
            if (!first && download.fault == DOWNLOAD_FAULT_STALL) {
                while (Idle(download, std::chrono::milliseconds(200))) {
                }
                return;
            }
            if (!first && download.fault == DOWNLOAD_FAULT_REPORT_FAILURE) {
                // Closed before the report, so the listener finds the file no longer in use.
                writer.Close();
                return Result(download, DOWNLOAD_FAIL_DEVICE, DOWNLOAD_COMMAND_TRANSFER);
            }
            if (!writer.WriteFrame(frame, t))
                return Result(download, DOWNLOAD_FAIL_FILE, DOWNLOAD_COMMAND_TRANSFER);
            // Counted from recorded time, not from the writer's output: up to the end of this
            // picture, but not past its stretch. In the example above, the picture at 0 gives 40
            // ms or 10240 bytes, and the first one after the gap, at 50 s, gives 12810240, so the
            // gap is paced like data. The maximum keeps the count from falling.
            bytes = std::max(bytes, (std::min(t + feed->FrameMs(), stretchEnd) - firstMs) * perSecond / 1000);
            if (first || Clock::now() >= nextReport) {
                first = false;
                nextReport = Clock::now() + kReportInterval;
                // 12810240 of 15360000 bytes is reported as 83 percent. The cap holds the figure
                // at 100 if the count passes the expected size.
                Progress(download, int(std::min<int64_t>(100, bytes * 100 / expected)), bytes);
            }
        }
        if (!writer.Close())
            return Result(download, DOWNLOAD_FAIL_FILE, DOWNLOAD_COMMAND_TRANSFER);
        // Comes before the last two reports, so a listener that reacts to them by starting another
        // download no longer counts this one as active.
        End(download);
        Progress(download, 100, bytes);
        // The negative percent tells listeners that the file is complete, so it goes out after the
        // writer has closed successfully. A stop during the report of 100 suppresses it.
        Progress(download, -1, bytes);
    }

    // Guards the members below except m_listeners. It is not held while a thread is joined or a
    // listener is called, since a listener may call back into the component.
    mutable std::mutex m_mutex;
    IPlaybackComponent* m_playback = nullptr;
    std::map<int, std::shared_ptr<Download>> m_downloads;
    // Counts up and is not reset by UnInit, so an old identifier does not come to name a newer
    // download.
    int m_nextId = 1;
    int64_t m_rate = kDefaultTransferRate;
    DownloadFault m_fault = DOWNLOAD_FAULT_NONE;


    CListenerList<IDownloadListener> m_listeners;
    std::map<IDownloadListener*, int> m_listenerFlags;
};

// Both are defined here because the unique_ptr needs the complete CDownloadComponentImp to delete
// it, and the header only declares that class.
CDownloadInstance::CDownloadInstance() = default;
CDownloadInstance::~CDownloadInstance() = default;

IDownloadComponent* CDownloadInstance::CreateDownloadInstance()
{
    // Made at the first call; later calls return the same component. The caller must not delete
    // it, as it goes with this instance, which stops its downloads.
    if (!m_component)
        m_component.reset(new CDownloadComponentImp);
    return m_component.get();
}

} // namespace Nexa
