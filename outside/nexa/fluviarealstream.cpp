#include "nexa/fluviarealstream.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <thread>

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "nexa/nexaentitycomponent.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simframe.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
const int kFrameIntervalMs = 40;   // 25 pictures per second
const size_t kMaxChannelIdLength = 29;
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

    int AddListener(IRealStreamListener* listener, void* user) override
    {
        if (!listener)
            return -1;
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto pair = std::make_pair(listener, user);
        if (std::find(m_listeners.begin(), m_listeners.end(), pair) == m_listeners.end())
            m_listeners.push_back(pair);
        return 0;
    }

    int RemoveListener(IRealStreamListener* listener, void* user) override
    {
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        const auto it = std::find(m_listeners.begin(), m_listeners.end(), std::make_pair(listener, user));
        if (it == m_listeners.end())
            return -1;
        m_listeners.erase(it);
        return 0;
    }

    long GetStream(const char* channelId, int streamType, IStreamDataSink* sink, void*, void* state, int,
                   int) override
    {
        if (!channelId || strnlen(channelId, kMaxChannelIdLength + 1) > kMaxChannelIdLength)
            return -1;
        if (streamType < 1 || streamType > 3)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_entity)
            return -1;
        auto session = std::make_shared<Session>();
        session->id = m_nextSession++;
        session->channelId = channelId;
        session->streamType = streamType;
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
            const auto it = m_sessions.find(sessionId);
            if (it == m_sessions.end())
                return -1;
            session = it->second;
            m_sessions.erase(it);
        }
        {
            std::lock_guard<std::mutex> lock(session->mutex);
            session->stop = true;
        }
        session->wake.notify_all();
        if (session->thread.get_id() == std::this_thread::get_id()) {
            // Closed from one of its own reports: the thread ends after the report returns.
            session->thread.detach();
        } else if (session->thread.joinable()) {
            session->thread.join();
        }
        if (session->sink)
            session->sink->OnStreamClosed(sessionId);
        Notify([&](IRealStreamListener* listener) {
            listener->OnCloseStreamResult(0, sessionId, session->state);
        });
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
        std::string channelId;
        int streamType = 1;
        IStreamDataSink* sink = nullptr;
        void* state = nullptr;
        OrbSdk::IORBSDKEntity* entity = nullptr;
        std::thread thread;
        std::mutex mutex;
        std::condition_variable wake;
        bool stop = false;
    };

    void Notify(const std::function<void(IRealStreamListener*)>& report)
    {
        std::lock_guard<std::recursive_mutex> callLock(m_callMutex);
        std::vector<std::pair<IRealStreamListener*, void*>> listeners;
        {
            std::lock_guard<std::mutex> lock(m_listenerMutex);
            listeners = m_listeners;
        }
        for (const auto& entry : listeners)
            report(entry.first);
    }

    // Which simulated device and channel the identifier names: false when the SDK does not hold them.
    static bool Resolve(const Session& session, std::string* serial, int* channelIndex)
    {
        const QStringList parts = QString::fromUtf8(session.channelId.c_str()).split(QLatin1Char('$'));
        if (parts.size() != 4)
            return false;
        bool okDevice = false;
        bool okChannel = false;
        const qint64 deviceId = parts.at(0).toLongLong(&okDevice);
        const qint64 channelNo = parts.at(3).toLongLong(&okChannel);
        if (!okDevice || !okChannel)
            return false;
        auto* devManager = dynamic_cast<OrbSdk::IORBSDKDevManager*>(
            session.entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
        OrbSdk::DevLogin_Info device;
        if (!devManager || devManager->GetDevice(deviceId, &device) != 0)
            return false;
        const auto& channels = device.vecVideoChannelIDs;
        const auto it = std::find(channels.begin(), channels.end(), channelNo);
        if (it == channels.end())
            return false;
        *serial = device.strSerialNumber;
        *channelIndex = int(it - channels.begin());
        return true;
    }

    bool WaitFrame(Session& session)
    {
        std::unique_lock<std::mutex> lock(session.mutex);
        return !session.wake.wait_for(lock, std::chrono::milliseconds(kFrameIntervalMs),
                                      [&session]() { return session.stop; });
    }

    void Run(Session& session)
    {
        std::string serial;
        int channel = -1;
        Sim::DeviceRecord device;
        const bool found = Resolve(session, &serial, &channel) &&
                           Sim::Site::Instance()->FindBySerial(serial, &device) && device.online &&
                           channel < device.VideoChannelCount();
        if (!found) {
            Notify([&](IRealStreamListener* l) { l->OnGetStreamResult(-1, session.id, session.state); });
            Notify([&](IRealStreamListener* l) { l->OnOpenFailedNotify(REALSTREAM_FAIL_NO_DATA, session.id); });
            return;
        }
        Notify([&](IRealStreamListener* l) { l->OnGetStreamResult(0, session.id, session.state); });

        const QString name = QString::fromStdString(device.name);
        const QString serialText = QString::fromStdString(serial);
        const QSize size = session.streamType == 1 ? QSize(640, 360) : QSize(352, 198);
        QImage buffer;
        bool first = true;
        bool online = true;
        do {
            if (!Sim::Site::Instance()->IsOnline(serial)) {
                if (online)
                    Notify([&](IRealStreamListener* l) { l->OnStreamTimeOut(session.id, session.state); });
                online = false;
                continue;
            }
            online = true;
            const QDateTime time = QDateTime::currentDateTime();
            // A sink that still holds the last picture (the render component keeps the latest) shares the
            // buffer: painting over it would first copy the whole picture, so a fresh one is drawn instead.
            if (!buffer.isDetached())
                buffer = QImage();
            buffer = Sim::RenderFrame(name, serialText, channel, time, size, &buffer);
            {
                std::lock_guard<std::mutex> lock(session.mutex);
                if (session.stop)
                    break;
            }
            if (session.sink)
                session.sink->OnStreamFrame(session.id, buffer, time.toMSecsSinceEpoch());
            if (first) {
                first = false;
                Notify([&](IRealStreamListener* l) { l->OnFirstStreamOccur(0, session.id, session.state); });
            }
        } while (WaitFrame(session));
    }

    std::map<long, std::shared_ptr<Session>> m_sessions;
    long m_nextSession = 0;

    std::mutex m_listenerMutex;
    std::recursive_mutex m_callMutex;   // held while listeners run
    std::vector<std::pair<IRealStreamListener*, void*>> m_listeners;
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
