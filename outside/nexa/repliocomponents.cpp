#include "nexa/repliocomponents.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "nexa/nexasitechannel.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simdispatcher.h"
#include "sim/simframedrawer.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
const int kQueryDelayMs = 30;                           // how long devices take to answer a query
const int kMaxQueryChannels = 64;
const int64_t kFrameMs = 40;                            // 25 pictures per second of recorded time
const std::chrono::milliseconds kFrameInterval(40);
const int kNoRecord = -7303;
const int kUnknownChannel = 3;
const int kDeviceOffline = 4;
const int kUnauthorized = 2;
const int kNoAnswer = 7;

// What a channel identifier names on the site.
struct Channel
{
    Sim::DeviceRecord device;
    std::string user;
    int index = -1;   // 0-based channel of the device
};

bool ResolveChannel(OrbSdk::IORBSDKEntity* entity, const QString& cameraId, Channel* out)
{
    SiteChannel found;
    if (!FindSiteChannel(entity, cameraId.toUtf8().constData(), &found))
        return false;
    out->device = found.record;
    out->index = found.index;
    out->user = found.login.strUser;
    return found.index >= 0 && found.index < found.record.VideoChannelCount();
}

TalRecordTime LocalTime(int64_t secs)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secs);
    TalRecordTime out;
    out.year = time.date().year();
    out.month = time.date().month();
    out.day = time.date().day();
    out.hour = time.time().hour();
    out.minute = time.time().minute();
    out.second = time.time().second();
    return out;
}
} // namespace

// --- record query ----------------------------------------------------------------------------------------

CQueryComponent::CQueryComponent() : m_worker(new Sim::Dispatcher("replio-query")) {}

CQueryComponent::~CQueryComponent()
{
    m_worker->Stop();
}

int CQueryComponent::SetPSdkPlayBack(OrbSdk::IORBSDKEntity* entity)
{
    if (!entity)
        return -1;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = entity;
    return 0;
}

OrbSdk::IORBSDKEntity* CQueryComponent::GetPSdkPlayBack() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entity;
}

int CQueryComponent::DetachComponent()
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entity = nullptr;
    return 0;
}

bool CQueryComponent::IsAttached() const
{
    return GetPSdkPlayBack() != nullptr;
}

bool CQueryComponent::IsQueryBusy() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_busy;
}

int CQueryComponent::QueryRecordTal(const QueryRecMsg* messages, int count, int)
{
    if (!messages || count < 1 || count > kMaxQueryChannels || !messages[0].pSubscriber)
        return -1;
    std::vector<QueryRecMsg> copy(messages, messages + count);
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy || !m_entity)
        return -1;
    // A device that never answers holds the whole query until the request times out.
    bool silent = false;
    for (const QueryRecMsg& message : copy) {
        Channel channel;
        const QString cameraId = QString::fromUtf8(message.szCameraId, int(strnlen(message.szCameraId, 32)));
        if (ResolveChannel(m_entity, cameraId, &channel) &&
            Sim::MediaRules::Instance()->IsSilent(channel.device.serialNumber, channel.index))
            silent = true;
    }
    m_busy = true;
    const uint64_t number = ++m_queryNumber;
    m_lastQuery = copy;
    const int delay = silent ? Sim::MediaRules::Instance()->RequestTimeoutMs() : kQueryDelayMs;
    m_answerTask = m_worker->Post(delay, [this, number, copy, silent]() { Answer(number, copy, silent); });
    return 0;
}

int CQueryComponent::CanncelQueryRequest(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_busy)
        m_worker->Cancel(m_answerTask);
    m_busy = false;
    ++m_queryNumber;   // an answer already on its way is dropped
    return 0;
}

int CQueryComponent::StopDownloadPictures(int)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_stopDownloads;
    return 0;
}

std::vector<QueryRecMsg> CQueryComponent::LastQuery() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lastQuery;
}

int CQueryComponent::StopDownloadCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_stopDownloads;
}

namespace {
// The channel's answer for one message: code and files, from the schedule within what the recorder keeps.
void FillChannel(OrbSdk::IORBSDKEntity* entity, const QueryRecMsg& message, bool timedOut, int64_t now, RecFiles* files)
{
    std::memcpy(files->szCameraId, message.szCameraId, sizeof files->szCameraId - 1);
    files->nValue = message.nStreamType;
    Channel channel;
    const QString cameraId = QString::fromUtf8(message.szCameraId, int(strnlen(message.szCameraId, 32)));
    if (!ResolveChannel(entity, cameraId, &channel)) {
        files->nResult = kUnknownChannel;
        return;
    }
    const std::string& serial = channel.device.serialNumber;
    if (!Sim::Site::Instance()->IsOnline(serial)) {
        files->nResult = kDeviceOffline;
        return;
    }
    if (timedOut && Sim::MediaRules::Instance()->IsSilent(serial, channel.index)) {
        files->nResult = kNoAnswer;
        return;
    }
    if (Sim::MediaRules::Instance()->IsDenied(serial, channel.index, channel.user)) {
        files->nResult = kUnauthorized;
        return;
    }
    // Nothing older than the recorder keeps, nothing that has not started yet.
    const int64_t from = std::max<int64_t>(int64_t(std::min<uint64_t>(message.tBegin, uint64_t(INT64_MAX - 1))),
                                           Sim::OldestKeptSecs(now));
    const int64_t to = std::min<int64_t>(int64_t(std::min<uint64_t>(message.tEnd, uint64_t(INT64_MAX - 2))) + 1, now + 1);
    std::vector<TalRecordFile> out;
    if (message.nRecordType == OrbSdk::ORBSDK_RECORD_TYPE_PICTURE) {
        for (const Sim::PictureSpan& picture : Sim::PicturesBetween(channel.index, from, to)) {
            TalRecordFile file;
            file.nChannel = channel.index;
            std::strncpy(file.szFileName, picture.fileName.c_str(), sizeof file.szFileName - 1);
            file.nFileSizeKb = uint32_t(picture.sizeBytes / 1024);
            file.stStartTime = LocalTime(picture.timeSecs);
            file.stEndTime = file.stStartTime;
            file.nRecordType = uint8_t(picture.type);
            out.push_back(file);
        }
    } else {
        const std::string cardNo(message.szCardNo, strnlen(message.szCardNo, sizeof message.szCardNo));
        for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel.index, from, to)) {
            if (span.startSecs < Sim::OldestKeptSecs(now))
                continue;
            const int type = message.nRecordType;
            if (type == OrbSdk::ORBSDK_RECORD_TYPE_BY_CARDNO) {
                if (span.type != OrbSdk::ORBSDK_RECORD_TYPE_CARD || (!cardNo.empty() && span.cardNo != cardNo))
                    continue;
            } else if (type != OrbSdk::ORBSDK_RECORD_TYPE_ALL && span.type != type) {
                continue;
            }
            TalRecordFile file;
            file.nChannel = channel.index;
            std::strncpy(file.szFileName, span.fileName.c_str(), sizeof file.szFileName - 1);
            file.nFileSizeKb = uint32_t(span.sizeBytes / 1024);
            file.stStartTime = LocalTime(span.startSecs);
            file.stEndTime = LocalTime(span.endSecs);
            file.nRecordType = uint8_t(span.type);
            out.push_back(file);
        }
    }
    files->nResult = out.empty() ? kNoRecord : 0;
    if (!out.empty()) {
        files->nRecordCount = int32_t(out.size());
        files->pFiles = new TalRecordFile[out.size()];
        std::copy(out.begin(), out.end(), files->pFiles);
    }
}
} // namespace

// The component's thread: each channel's records from the site's schedule, one answer for the query.
void CQueryComponent::Answer(uint64_t queryNumber, std::vector<QueryRecMsg> messages, bool timedOut)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = GetPSdkPlayBack();
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    QueryRecFileSet set;
    set.nChannelCount = int32_t(messages.size());
    set.tBegin = int64_t(messages.front().tBegin);
    set.tEnd = int64_t(messages.front().tEnd);
    set.pRecFiles = new RecFiles[messages.size()];
    int code = 0;
    for (size_t i = 0; i < messages.size(); ++i) {
        FillChannel(entity, messages[i], timedOut, now, &set.pRecFiles[i]);
        if (code == 0 && set.pRecFiles[i].nResult != 0)
            code = set.pRecFiles[i].nResult;
    }
    IQuerySubsscriber* subscriber = messages.front().pSubscriber;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (queryNumber != m_queryNumber || !m_entity)
            return;   // cancelled or detached meanwhile: nobody waits for the answer
        m_busy = false;
    }
    subscriber->OnQueryRecordResult(&set, code, timedOut ? 1 : 0);
}

int CQueryComponent::QueryRecordDate(const char* cameraId, int, uint64_t begin, uint64_t, IQuerySubsscriber* subscriber,
                                     int, const char*, int)
{
    if (!cameraId || !subscriber)
        return -1;
    std::string id(cameraId, strnlen(cameraId, 31));
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_entity)
        return -1;
    Channel channel;
    const int delay = kQueryDelayMs;
    if (ResolveChannel(m_entity, QString::fromStdString(id), &channel) &&
        Sim::MediaRules::Instance()->IsSilent(channel.device.serialNumber, channel.index))
        return 0;   // sent; the device never answers
    const int64_t at = int64_t(std::min<uint64_t>(begin, uint64_t(INT64_MAX / 2)));
    m_worker->Post(delay, [this, id, at, subscriber]() { AnswerDays(id, at, subscriber); });
    return 0;
}

void CQueryComponent::AnswerDays(std::string cameraId, int64_t at, IQuerySubsscriber* subscriber)
{
    std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
    OrbSdk::IORBSDKEntity* entity = GetPSdkPlayBack();
    if (!entity)
        return;
    const QDate month = QDateTime::fromSecsSinceEpoch(at).date();
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    QStringList days;
    Channel channel;
    if (ResolveChannel(entity, QString::fromStdString(cameraId), &channel) &&
        Sim::Site::Instance()->IsOnline(channel.device.serialNumber) &&
        !Sim::MediaRules::Instance()->IsDenied(channel.device.serialNumber, channel.index, channel.user)) {
        const int64_t kept = Sim::OldestKeptSecs(now);
        for (int day = 1; day <= month.daysInMonth(); ++day) {
            const QDate date(month.year(), month.month(), day);
            const int64_t from = std::max<int64_t>(QDateTime(date, QTime(0, 0)).toSecsSinceEpoch(), kept);
            const int64_t to = std::min<int64_t>(QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch(), now + 1);
            bool recorded = false;
            if (from < to) {
                for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel.index, from, to))
                    recorded = recorded || span.startSecs >= kept;
            }
            if (recorded)
                days << QString::number(day);
        }
    }
    const QByteArray text = days.join(QLatin1Char(',')).toUtf8();
    subscriber->OnQueryRecordDate(cameraId.c_str(), text.constData(), month.year(), month.month());
}

// --- playback --------------------------------------------------------------------------------------------

class CPlaybackComponentImp : public IPlaybackComponent
{
public:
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
        if (!key || begin >= end || (streamType != 1 && streamType != 2) || speedStep < -4 || speedStep > 4)
            return -1;
        const QStringList parts = QString::fromUtf8(key).split(QLatin1Char('#'));
        if (parts.size() != 3 || parts.at(0).isEmpty())
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_entity)
            return -1;
        auto session = std::make_shared<Session>();
        session->id = PLAYBACK_SESSION_BASE + m_nextSession++;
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
        session->thread = std::thread([this, session]() { Run(*session); });
        return session->id;
    }

    int StopPlayback(long sessionId) override
    {
        std::shared_ptr<Session> session;
        {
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
        if (!(speed > 0.0f) || speed > 16.0f)
            return -1;
        return Change(sessionId, [speed](Session& session) {
            session.paused = false;
            session.speed = speed;
        });
    }

    int AddListener(IPlaybackListener* listener, int flag) override
    {
        if (!listener)
            return -1;
        std::lock_guard<std::mutex> lock(m_listenerMutex);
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
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto it = std::find_if(m_listeners.begin(), m_listeners.end(),
                                     [listener](const auto& entry) { return entry.first == listener; });
        if (it == m_listeners.end())
            return -1;
        m_listeners.erase(it);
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
        long id = 0;
        QString cameraId;
        int64_t begin = 0;
        int64_t end = 0;
        IStreamDataSink* sink = nullptr;
        IPlaybackListener* target = nullptr;
        int streamType = 1;
        bool reverse = false;
        OrbSdk::IORBSDKEntity* entity = nullptr;
        std::thread thread;
        std::mutex mutex;   // guards the fields below
        std::condition_variable wake;
        bool stop = false;
        bool paused = false;
        double speed = 1.0;
    };

    template <class Edit>
    int Change(long sessionId, Edit edit)
    {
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

    // The recorded time to show next at or after (before, in reverse) t, or -1 when the span has no more.
    static int64_t NextRecorded(const std::vector<Sim::RecordSpan>& spans, int64_t t, bool reverse, int64_t beginMs,
                                int64_t endMs)
    {
        if (t < beginMs || t >= endMs)
            return -1;
        if (!reverse) {
            for (const Sim::RecordSpan& span : spans) {
                if (t < span.endSecs * 1000)
                    return std::max(t, span.startSecs * 1000) < endMs ? std::max(t, span.startSecs * 1000) : -1;
            }
            return -1;
        }
        for (auto it = spans.rbegin(); it != spans.rend(); ++it) {
            if (t >= it->startSecs * 1000) {
                const int64_t at = std::min(t, it->endSecs * 1000 - kFrameMs);
                return at >= beginMs ? at : -1;
            }
        }
        return -1;
    }

    // Waits until the time, while paused, or until a stop; false at a stop. Gives the speed to use.
    bool WaitTurn(Session& session, Clock::time_point until, double* speed)
    {
        std::unique_lock<std::mutex> lock(session.mutex);
        session.wake.wait_until(lock, until, [&session]() { return session.stop; });
        session.wake.wait(lock, [&session]() { return session.stop || !session.paused; });
        *speed = session.speed;
        return !session.stop;
    }

    // The session's thread.
    void Run(Session& session)
    {
        Channel channel;
        if (!ResolveChannel(session.entity, session.cameraId, &channel))
            return Failed(session, PLAYBACK_FAIL_UNKNOWN_CHANNEL);
        const std::string& serial = channel.device.serialNumber;
        if (!Sim::Site::Instance()->IsOnline(serial))
            return Failed(session, PLAYBACK_FAIL_DEVICE_OFFLINE);
        Sim::MediaRules* rules = Sim::MediaRules::Instance();
        if (rules->IsDenied(serial, channel.index, channel.user))
            return Failed(session, PLAYBACK_FAIL_UNAUTHORIZED);

        const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(channel.index, session.begin, session.end);
        const int64_t beginMs = session.begin * 1000;
        const int64_t endMs = session.end * 1000;
        Sim::FrameDrawer drawer(QString::fromStdString(channel.device.name), QString::fromStdString(serial),
                                channel.index, rules->StreamSize(session.streamType), channel.device.fisheye);
        if (session.sink)
            session.sink->OnStreamInfo(session.id, rules->StreamKbps(session.streamType), channel.device.fisheye);
        int64_t t = session.reverse ? endMs - kFrameMs : beginMs;
        bool first = true;
        auto next = Clock::now();
        double speed = 1.0;
        while (WaitTurn(session, next, &speed)) {
            if (!Sim::Site::Instance()->IsOnline(serial))
                return Failed(session, PLAYBACK_FAIL_DEVICE_OFFLINE);
            t = NextRecorded(spans, t, session.reverse, beginMs, endMs);
            if (t < 0) {
                if (session.sink)
                    session.sink->OnStreamEnd(session.id);
                const int64_t id = session.id;
                void* target = session.target;
                Notify([&](IPlaybackListener* l) { l->OnFilePlayOver(id, 0, target); });
                return;
            }
            {
                // A stop waits for a picture being handed over, so none follows it.
                std::lock_guard<std::mutex> lock(session.mutex);
                if (session.stop)
                    return;
                if (session.sink)
                    session.sink->OnStreamFrame(session.id, drawer.Frame(QDateTime::fromMSecsSinceEpoch(t)), t);
            }
            if (first) {
                first = false;
                const int id = int(session.id);
                void* target = session.target;
                Notify([&](IPlaybackListener* l) { l->OnStreamRunState(0, PLAYBACK_COMMAND_FIRST_DATA, id, id, target); });
            }
            const int64_t step = std::max<int64_t>(1, int64_t(std::llround(kFrameMs * speed)));
            t += session.reverse ? -step : step;
            next += kFrameInterval;
            if (next < Clock::now() - 5 * kFrameInterval)
                next = Clock::now();
        }
    }

    mutable std::mutex m_mutex;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    CQueryComponent* m_query = nullptr;
    std::map<long, std::shared_ptr<Session>> m_sessions;
    long m_nextSession = 0;

    std::mutex m_listenerMutex;
    std::recursive_mutex m_callMutex;   // held while listeners run
    std::vector<std::pair<IPlaybackListener*, int>> m_listeners;
};

CPlaybackInstance::CPlaybackInstance() = default;
CPlaybackInstance::~CPlaybackInstance() = default;

IPlaybackComponent* CPlaybackInstance::CreatePlaybackInstance()
{
    if (!m_component)
        m_component.reset(new CPlaybackComponentImp);
    return m_component.get();
}

} // namespace Nexa
