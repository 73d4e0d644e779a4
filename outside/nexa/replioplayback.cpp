// The playback component: sessions that play the simulated recorders' records.
#include "nexa/repliocomponents.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <string>
#include <thread>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "nexa/nexasitechannel.h"
#include "nexa/nexastreamsink.h"
#include "nexa/replionvrpictures.h"
#include "nexa/replionvrrecords.h"
#include "sim/simframedrawer.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
// The device answers a request this long after it (well inside what a seek may take).
const int kAnswerDelayMs = 8;
// A sink that paces recorded data itself gets a stretch of this much recorded time every kStretchEveryMs.
const int64_t kStretchMs = 1000;
// With 1000 ms of recorded time every 10 ms, such a sink is fed about a hundred times faster than
// real time, whatever the session's speed.
const std::chrono::milliseconds kStretchEvery(10);
// The wall-clock gap between single frames is the same at every speed; a faster session takes
// larger steps through recorded time instead.
const std::chrono::milliseconds kFrameInterval(RECORD_FRAME_MS);

// The pictures of one recorded channel, drawn on request.
class RecordPictures : public IRecordPictureSource
{
public:
    RecordPictures(const Sim::DeviceRecord& device, int channel, const QSize& size)
        : m_drawer(QString::fromStdString(device.name), QString::fromStdString(device.serialNumber), channel, size,
                   device.fisheye)
    {
    }
    QImage Picture(int64_t timeMs) override
    {
        // The sink receives this source through OnStreamRecordSource and may ask from a thread
        // other than the session's, so the lock lets one drawing at a time use the drawer.
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_drawer.Frame(QDateTime::fromMSecsSinceEpoch(timeMs));
    }

private:
    std::mutex m_mutex;
    Sim::FrameDrawer m_drawer;
};

// Reads the fields as local time and gives seconds since the epoch, or -1 when they form no valid
// date or time, such as month 13.
int64_t LocalSecs(const TalRecordTime& time)
{
    const QDateTime local(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second));
    return local.isValid() ? local.toSecsSinceEpoch() : -1;
}
} // namespace

// Each session has a thread of its own that runs Run: it waits out the answer delay, checks the
// channel in Answered, then plays passes with Play until it is stopped. Public calls don't touch
// the stream themselves; they change the session's fields under its mutex and wake the thread,
// which acts on them in WaitTurn or just before it hands over data. Results reach the listeners
// through Notify and data goes to the session's sink.
class CPlaybackComponentImp : public IPlaybackComponent
{
public:
    // Joins the remaining session threads before the members they use are destroyed.
    ~CPlaybackComponentImp() override { UnInit(); }

    int Init(OrbSdk::IORBSDKEntity* entity, CQueryComponent* query) override
    {
        if (!entity || !query)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = entity;
        m_query = query;
        return 0;
    }

    int UnInit() override
    {
        std::vector<long> sessions;
        {
            // Clearing m_entity first makes StartPlayback refuse new sessions while the old ones
            // are stopped. The ids are copied because StopPlayback locks m_mutex itself and erases
            // from the map.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_entity = nullptr;
            m_query = nullptr;
            for (const auto& entry : m_sessions)
                sessions.push_back(entry.first);
        }
        for (long session : sessions)
            StopPlayback(session);
        return 0;
    }

    bool IsInitialised() const override { return GetQueryComponent() != nullptr; }
    CQueryComponent* GetQueryComponent() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_query;
    }

    long StartPlayback(const char* key, int64_t begin, int64_t end, IStreamDataSink* sink, void*,
                       IPlaybackListener* target, int streamType, const char*, int reverse, int speedStep) override
    {
        // A step is a power of two, so -4 to 4 means speeds from 1/16 to 16; step 3 plays at 8 and
        // step -2 at 0.25.
        if (!key || begin >= end || (streamType != 1 && streamType != 2) || speedStep < -4 || speedStep > 4)
            return -1;
        // The key must have exactly three parts separated by '#', and the first, the camera id,
        // may not be empty.
        const QStringList parts = QString::fromUtf8(key).split(QLatin1Char('#'));
        if (parts.size() != 3 || parts.at(0).isEmpty())
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_entity)
            return -1;
        // The search runs from the highest id down, so the newest session with the same key and
        // sink is turned. It keeps its id and its thread.
        if (reverse != 0) {
            // The port already plays this record file: the stream turns round instead of a second one opening.
            for (auto it = m_sessions.rbegin(); it != m_sessions.rend(); ++it) {
                Session& session = *it->second;
                if (session.key != key || session.sink != sink)
                    continue;
                {
                    std::lock_guard<std::mutex> sessionLock(session.mutex);
                    // A stream that has sent all its data is not turned: the request opens a new one.
                    if (session.ended)
                        continue;
                    // The new span, direction and restart flag are set under one lock, so Run
                    // copies either all of the old request or all of the new one.
                    session.begin = begin;
                    session.end = end;
                    session.reverse = true;
                    session.speed = std::pow(2.0, speedStep);
                    session.paused = false;   // a new request to the device
                    session.restart = true;
                }
                session.wake.notify_all();
                return session.id;
            }
        }
        auto session = std::make_shared<Session>();
        session->id = PLAYBACK_SESSION_BASE + m_nextSession++;
        session->key = key;
        session->cameraId = parts.at(0);
        session->begin = begin;
        session->end = end;
        session->sink = sink;
        session->target = target;
        session->streamType = streamType;
        session->reverse = reverse != 0;
        session->speed = std::pow(2.0, speedStep);
        session->entity = m_entity;
        m_sessions[session->id] = session;
        // The thread starts while m_mutex is held, so StopPlayback can't find the session before
        // its thread member is assigned. The lambda's shared_ptr keeps the session alive after it
        // has left the map.
        session->thread = std::thread([this, session]() { Run(*session); });
        return session->id;
    }

    long StartPlaybackByFile(const char* key, const TalRecordFile* file, IStreamDataSink* sink, void* sinkOwner,
                             IPlaybackListener* target, int streamKind, int64_t, int speedStep) override
    {
        if (!file)
            return -1;
        // Record files hold whole local seconds; an invalid time or an empty span is refused here,
        // and a file plays forwards from its start.
        const int64_t begin = LocalSecs(file->stStartTime);
        const int64_t end = LocalSecs(file->stEndTime);
        if (begin < 0 || end <= begin)
            return -1;
        return StartPlayback(key, begin, end, sink, sinkOwner, target, streamKind, nullptr, 0, speedStep);
    }

    int StopPlayback(long sessionId) override
    {
        std::shared_ptr<Session> session;
        {
            // Taking the session out of the map first means that a second stop of the same id gets
            // -1 and just one caller joins the thread. Setting the flag under the session's mutex
            // also waits for data that is being handed over.
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_sessions.find(sessionId);
            if (it == m_sessions.end())
                return -1;
            session = it->second;
            m_sessions.erase(it);
            std::lock_guard<std::mutex> sessionLock(session->mutex);
            session->stop = true;
        }
        session->wake.notify_all();
        // A thread can't join itself, so in that case it is left to run out: it sees the stop flag
        // once the report returns. The join happens without m_mutex, because a listener running on
        // that thread may call methods that need it.
        if (session->thread.get_id() == std::this_thread::get_id())
            session->thread.detach();   // stopped from one of its own reports
        else if (session->thread.joinable())
            session->thread.join();
        if (session->sink)
            session->sink->OnStreamClosed(sessionId);
        return 0;
    }

    int PausePlayback(long sessionId) override
    {
        return Change(sessionId, [](Session& session) { session.paused = true; });
    }

    int SetPlaybackSpeed(long sessionId, float speed) override
    {
        // Written as a negated comparison so that NaN is refused along with zero and negative
        // speeds. The upper limit equals the highest speed step.
        if (!(speed > 0.0f) || speed > 16.0f)
            return -1;
        return Change(sessionId, [speed](Session& session) {
            // Setting a speed also resumes a paused session, while SetPlaybackSpeedStep leaves the
            // pause as it is.
            session.paused = false;
            session.speed = speed;
        });
    }

    int SetPlaybackSpeedStep(long sessionId, int step) override
    {
        if (step < -4 || step > 4)
            return -1;
        return Change(sessionId, [step](Session& session) { session.speed = std::pow(2.0, step); });
    }

    int AddListener(IPlaybackListener* listener, int flag) override
    {
        if (!listener)
            return -1;
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        // A listener is kept once: adding it again replaces its flag, so it doesn't get the same
        // report twice.
        for (auto& entry : m_listeners) {
            if (entry.first == listener) {
                entry.second = flag;
                return 0;
            }
        }
        m_listeners.emplace_back(listener, flag);
        return 0;
    }

    int RemoveListener(IPlaybackListener* listener) override
    {
        // Waits for a report running on another thread to finish before removing. The mutex is
        // recursive, so a listener can also remove itself from within a report. Notify takes the
        // two mutexes in this same order.
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                     [listener](const auto& entry) { return entry.first == listener; });
        if (it == m_listeners.end())
            return -1;
        m_listeners.erase(it);
        return 0;
    }

    // A session whose thread has ended after a failure still counts, since it stays in the map
    // until StopPlayback.
    int GetSessionCount() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_sessions.size());
    }

private:
    // Shared by the map and the session's thread. The id, key, camera id, sink, target, stream
    // type and entity are set before the thread starts and don't change, so they are read without
    // the lock. The entity and a sink that is given must stay alive as long as the thread uses
    // them.
    struct Session
    {
        long id = 0;
        std::string key;
        QString cameraId;
        IStreamDataSink* sink = nullptr;
        // Not called through this pointer: it is passed along in the reports, which go to the
        // registered listeners.
        IPlaybackListener* target = nullptr;
        int streamType = 1;
        OrbSdk::IORBSDKEntity* entity = nullptr;
        std::thread thread;
        std::mutex mutex;   // guards the fields below
        std::condition_variable wake;
        bool stop = false;
        bool paused = false;
        bool restart = false;   // turned round: span and direction changed
        bool ended = false;     // sent the last data of its span
        double speed = 1.0;
        int64_t begin = 0;
        int64_t end = 0;
        bool reverse = false;
    };
    // What one pass of a session plays.
    struct Pass
    {
        int64_t beginMs = 0;
        int64_t endMs = 0;
        bool reverse = false;
        std::vector<Sim::RecordSpan> spans;
    };
    enum class Turn { Go, Stop, Restart };

    template <class Edit>
    int Change(long sessionId, Edit edit)
    {
        // The shared_ptr keeps the session alive if another thread stops it between the two locks.
        // m_mutex is released before the edit, so other sessions aren't held up while this one's
        // sink is busy.
        std::shared_ptr<Session> session;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_sessions.find(sessionId);
            if (it == m_sessions.end())
                return -1;
            session = it->second;
        }
        {
            std::lock_guard<std::mutex> lock(session->mutex);
            edit(*session);
        }
        session->wake.notify_all();
        return 0;
    }

    void Notify(const std::function<void(IPlaybackListener*)>& report)
    {
        // One report runs at a time across the sessions. The listeners are called from a copy,
        // without m_listenerMutex, so a listener may add or remove listeners from within a report.
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::vector<std::pair<IPlaybackListener*, int>> listeners;
        {
            std::lock_guard<std::mutex> lock(m_listenerMutex);
            listeners = m_listeners;
        }
        for (const auto& entry : listeners)
            report(entry.first);
    }

    void Failed(Session& session, int code)
    {
        const int64_t id = session.id;
        void* target = session.target;
        Notify([&](IPlaybackListener* l) { l->OnPlaybackFailed(code, PLAYBACK_COMMAND_ANSWER, 0, id, target); });
    }

    void RunState(Session& session, int result, int command)
    {
        const int id = int(session.id);
        void* target = session.target;
        Notify([&](IPlaybackListener* l) { l->OnStreamRunState(result, command, id, id, target); });
    }

    // The seconds the local NVR's files cover, in time order, touching spans joined.
    static std::vector<Sim::RecordSpan> FileSpans(const std::vector<LocalNvrRecords::File>& files)
    {
        std::vector<Sim::RecordSpan> spans;
        for (const LocalNvrRecords::File& file : files) {
            Sim::RecordSpan span;
            span.startSecs = file.beginMs / 1000;
            // endMs is the last recorded moment, so its second is included: a file from 10200 to
            // 19800 ms becomes [10, 20), and one that begins at 20100 ms touches it and is joined.
            span.endSecs = file.endMs / 1000 + 1;
            span.type = file.type;
            spans.push_back(span);
        }
        std::sort(spans.begin(), spans.end(),
                  [](const Sim::RecordSpan& a, const Sim::RecordSpan& b) { return a.startSecs < b.startSecs; });
        std::vector<Sim::RecordSpan> joined;
        for (const Sim::RecordSpan& span : spans) {
            // Comparing with the last joined span is enough because the spans are sorted by start.
            // The max keeps the longer end when a file lies inside an earlier one, and a joined
            // span keeps the type of its first file.
            if (!joined.empty() && span.startSecs <= joined.back().endSecs)
                joined.back().endSecs = std::max(joined.back().endSecs, span.endSecs);
            else
                joined.push_back(span);
        }
        return joined;
    }

    // The recorded time to show next at or after (before, in reverse) t, or -1 when the pass has no more.
    static int64_t NextRecorded(const Pass& pass, int64_t t)
    {
        // Both directions end here: forwards t reaches endMs, backwards it falls below beginMs.
        if (t < pass.beginMs || t >= pass.endMs)
            return -1;
        if (!pass.reverse) {
            for (const Sim::RecordSpan& span : pass.spans) {
                if (t < span.endSecs * 1000) {
                    // A time in a gap jumps to the next span: with spans [100, 110) and [200, 210)
                    // in seconds, t = 150000 gives 200000. This relies on the spans being in time
                    // order.
                    const int64_t at = std::max(t, span.startSecs * 1000);
                    return at < pass.endMs ? at : -1;
                }
            }
            return -1;
        }
        for (auto it = pass.spans.rbegin(); it != pass.spans.rend(); ++it) {
            if (t >= it->startSecs * 1000) {
                // Backwards from the same gap, t = 150000 gives one frame before 110000, the last
                // picture of the earlier span.
                const int64_t at = std::min(t, it->endSecs * 1000 - RECORD_FRAME_MS);
                return at >= pass.beginMs ? at : -1;
            }
        }
        return -1;
    }

    // The last picture of the stretch that starts at t (a recorded time): at most kStretchMs of recorded
    // time, within t's record file and the pass.
    static int64_t StretchEnd(const Pass& pass, int64_t t)
    {
        for (const Sim::RecordSpan& span : pass.spans) {
            if (t < span.startSecs * 1000 || t >= span.endSecs * 1000)
                continue;
            // The end is inclusive, hence one frame less: from t = 100000 the stretch ends one
            // frame before 101000, and Play goes on at 101000 exactly. With a span ending at
            // second 110, a stretch from 109500 stops one frame before 110000.
            if (!pass.reverse)
                return std::min({t + kStretchMs - RECORD_FRAME_MS, span.endSecs * 1000 - RECORD_FRAME_MS,
                                 pass.endMs - RECORD_FRAME_MS});
            return std::max({t - kStretchMs + RECORD_FRAME_MS, span.startSecs * 1000, pass.beginMs});
        }
        return t;
    }

    // Waits until the time, while paused, or until a stop or a turn.
    Turn WaitTurn(Session& session, Clock::time_point until, double* speed)
    {
        std::unique_lock<std::mutex> lock(session.mutex);
        // This first wait ignores pauses and speed changes, so being notified of them doesn't
        // bring data forward. The second wait then holds a paused session until it is resumed,
        // stopped or turned.
        session.wake.wait_until(lock, until, [&session]() { return session.stop || session.restart; });
        session.wake.wait(lock, [&session]() { return session.stop || session.restart || !session.paused; });
        *speed = session.speed;
        // A stop wins over a turn when both are set.
        return session.stop ? Turn::Stop : session.restart ? Turn::Restart : Turn::Go;
    }

    // Whether the channel lets the session play; reports the refusal when it does not.
    bool Answered(Session& session, Sim::DeviceRecord* device, int* index, OrbSdk::DevLogin_Info* login)
    {
        SiteChannel channel;
        // The index is checked against the device's channel count before anything is asked about
        // the channel. The output parameters are written only when the method returns true.
        if (!FindSiteChannel(session.entity, session.cameraId.toUtf8().constData(), &channel) || channel.index < 0 ||
            channel.index >= channel.record.VideoChannelCount()) {
            Failed(session, PLAYBACK_FAIL_UNKNOWN_CHANNEL);
            return false;
        }
        const std::string& serial = channel.record.serialNumber;
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        if (!Sim::Site::Instance()->IsOnline(serial)) {
            Failed(session, PLAYBACK_FAIL_DEVICE_OFFLINE);
            return false;
        }
        if (rules->IsSilent(serial, channel.index)) {
            // The device took the request and never answers it: the session waits for its stop.
            std::unique_lock<std::mutex> lock(session.mutex);
            // Just a stop ends this wait; a turn wakes the thread but leaves the session
            // unanswered.
            session.wake.wait(lock, [&session]() { return session.stop; });
            return false;
        }
        if (rules->IsDenied(serial, channel.index, channel.login.strUser.str())) {
            Failed(session, PLAYBACK_FAIL_UNAUTHORIZED);
            return false;
        }
        const int refusal = rules->StreamRefusal(serial, channel.index);
        // Refusals reach the listeners in two ways: these codes as a failed playback, other
        // nonzero codes as a run state with that result.
        if (refusal >= PLAYBACK_FAIL_UNAUTHORIZED || refusal == PLAYBACK_RESULT_UNAUTHORIZED) {
            Failed(session, refusal);
            return false;
        }
        if (refusal != 0) {
            RunState(session, refusal, PLAYBACK_COMMAND_ANSWER);
            return false;
        }
        *device = channel.record;
        *index = channel.index;
        *login = channel.login;
        return true;
    }

    // The session's thread.
    void Run(Session& session)
    {
        {
            // The device answers paused sessions too; only their data waits.
            std::unique_lock<std::mutex> lock(session.mutex);
            // True means that the stop came within the delay, and the thread then ends without a
            // report or a call to the sink.
            if (session.wake.wait_for(lock, std::chrono::milliseconds(kAnswerDelayMs),
                                      [&session]() { return session.stop; }))
                return;
        }
        Sim::DeviceRecord device;
        int channel = -1;
        OrbSdk::DevLogin_Info login;
        if (!Answered(session, &device, &channel, &login))
            return;
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        // The local NVR plays what its program recorded; every other device its record schedule.
        std::shared_ptr<LocalNvrPictures> nvrPictures;
        std::shared_ptr<IRecordPictureSource> pictures;
        if (LocalNvrRecords::Holds(device)) {
            // The source is created without files and given to the sink below; SetFiles fills it
            // at the start of each pass.
            nvrPictures = std::make_shared<LocalNvrPictures>();
            pictures = nvrPictures;
        } else {
            pictures = std::make_shared<RecordPictures>(device, channel, rules->StreamSize(session.streamType));
        }
        if (session.sink)
            session.sink->OnStreamInfo(session.id, rules->StreamKbps(session.streamType), device.fisheye);
        // The sink chooses the mode by its answer: true gets ranges of recorded time and takes
        // pictures from the source itself, false gets finished frames. Without a sink the pass
        // still advances and sends its reports.
        const bool stretches = session.sink && session.sink->OnStreamRecordSource(session.id, pictures);

        for (bool firstPass = true;; firstPass = false) {
            Pass pass;
            {
                std::lock_guard<std::mutex> lock(session.mutex);
                // Cleared under the same lock that reads the span, so a turn that arrives later
                // sets the flag again and starts another pass.
                session.restart = false;
                session.ended = false;
                // Backwards, the end second is the first one shown: a seek backwards to a time shows it.
                const int64_t end = session.reverse ? session.end + 1 : session.end;
                pass.beginMs = session.begin * 1000;
                pass.endMs = end * 1000;
                pass.reverse = session.reverse;
                // What the recorder holds by its clock: a pass never plays past the present.
                if (!nvrPictures)
                    pass.spans = Sim::RecordedBetween(channel, session.begin, end,
                                                      Sim::DeviceNowSecs(device.clockOffsetMs));
            }
            if (nvrPictures) {
                // Asked outside the session's lock: the program answers over its socket.
                std::vector<LocalNvrRecords::File> files;
                // If the program doesn't answer, files stays empty, the pass has no spans and Play
                // goes straight to the end of the stream.
                LocalNvrRecords::Files(login.strUser.str(), login.strPassword.str(), channel, OrbSdk::ORBSDK_RECORD_TYPE_ALL,
                                       pass.beginMs / 1000, pass.endMs / 1000, &files);
                // Done before Play, so the pictures and the spans of a pass come from the same
                // list of files.
                nvrPictures->SetFiles(files);
                pass.spans = FileSpans(files);
            }
            // Tells the sink about the turn before data of the new pass reaches it.
            if (!firstPass && stretches)
                session.sink->OnStreamRecordRestart(session.id);
            RunState(session, 0, PLAYBACK_COMMAND_ANSWER);
            const Turn turn = Play(session, pass, device.serialNumber, *pictures, stretches);
            if (turn != Turn::Restart)
                return;
        }
    }

    // One pass: data in play order until its end (then waits for a stop or a turn), a stop or a turn.
    Turn Play(Session& session, const Pass& pass, const std::string& serial, IRecordPictureSource& pictures,
              bool stretches)
    {
        // Backwards it starts at the last frame of the pass: for a session end of 200 s, endMs is
        // 201000 and the first time lies one frame before it, within second 200.
        int64_t t = pass.reverse ? pass.endMs - RECORD_FRAME_MS : pass.beginMs;
        bool first = true;
        auto next = Clock::now();
        double speed = 1.0;
        for (;;) {
            const Turn turn = WaitTurn(session, next, &speed);
            if (turn != Turn::Go)
                return turn;
            if (!Sim::Site::Instance()->IsOnline(serial)) {
                Failed(session, PLAYBACK_FAIL_DEVICE_OFFLINE);
                return Turn::Stop;
            }
            t = NextRecorded(pass, t);
            if (t < 0) {
                if (session.sink)
                    session.sink->OnStreamEnd(session.id);
                const int64_t id = session.id;
                void* target = session.target;
                std::unique_lock<std::mutex> lock(session.mutex);
                // Set before the listeners hear of the end, so a reverse request made from
                // OnFilePlayOver opens a new session. A turn that came in just before keeps the
                // stream open, and the wait below returns at once.
                session.ended = !session.restart;
                lock.unlock();
                // Reported with the session's mutex released, because a listener may stop or
                // change this session from the report.
                Notify([&](IPlaybackListener* l) { l->OnFilePlayOver(id, 0, target); });
                lock.lock();
                session.wake.wait(lock, [&session]() { return session.stop || session.restart; });
                return session.stop ? Turn::Stop : Turn::Restart;
            }
            {
                // A stop or a turn waits for data being handed over, so none of the old pass follows it.
                std::lock_guard<std::mutex> lock(session.mutex);
                // Checked again because the mutex was free since WaitTurn. The sink is called with
                // it held, so it must not call back into this component from these calls: the
                // mutex isn't recursive, and StopPlayback may hold m_mutex while waiting for it.
                if (session.stop)
                    return Turn::Stop;
                if (session.restart)
                    return Turn::Restart;
                if (stretches) {
                    const int64_t last = StretchEnd(pass, t);
                    session.sink->OnStreamRecordData(session.id, t, last);
                    // The stretch's last picture has been covered, so the next one starts a frame
                    // beyond it.
                    t = last + (pass.reverse ? -RECORD_FRAME_MS : RECORD_FRAME_MS);
                } else {
                    if (session.sink)
                        session.sink->OnStreamFrame(session.id, pictures.Picture(t), t);
                    // At speed 4 each frame moves four frame times on. The minimum of 1 ms keeps t
                    // moving however small the rounded step is.
                    const int64_t step = std::max<int64_t>(1, int64_t(std::llround(RECORD_FRAME_MS * speed)));
                    t += pass.reverse ? -step : step;
                }
            }
            if (first) {
                // Kept per call of Play, so the first data is reported again after a turn.
                first = false;
                RunState(session, 0, PLAYBACK_COMMAND_FIRST_DATA);
            }
            const auto interval = stretches ? std::chrono::duration_cast<Clock::duration>(kStretchEvery)
                                            : std::chrono::duration_cast<Clock::duration>(kFrameInterval);
            next += interval;
            // A session more than five intervals late, say after a pause, starts timing afresh
            // instead of sending a burst to catch up. For stretches that is more than 50 ms;
            // smaller delays are made up by shorter waits.
            if (next < Clock::now() - 5 * interval)
                next = Clock::now();
        }
    }

    // Guards the entity, the query, the session map and the id counter. Where both are held it is
    // taken before a session's mutex; the reverse order could deadlock.
    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    CQueryComponent* m_query = nullptr;
    std::map<long, std::shared_ptr<Session>> m_sessions;
    // Grows with each new session, so the id of a stopped session isn't given out again.
    long m_nextSession = 0;

    std::mutex m_listenerMutex;
    std::recursive_mutex m_callMutex;   // held while listeners run
    std::vector<std::pair<IPlaybackListener*, int>> m_listeners;
};

CPlaybackInstance::CPlaybackInstance() = default;
CPlaybackInstance::~CPlaybackInstance() = default;

IPlaybackComponent* CPlaybackInstance::CreatePlaybackInstance()
{
    // Created on the first call; later calls return the same component. This instance owns it, so
    // callers must not delete it.
    if (!m_component)
        m_component.reset(new CPlaybackComponentImp);
    return m_component.get();
}

} // namespace Nexa
