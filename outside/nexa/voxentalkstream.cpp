/*
 * Runs one talk at a time against a simulated device whose state comes from Sim::Site and
 * Sim::MediaRules. StartTalk checks the request, stores a Talk and posts the first Tick; a Tick
 * moves the talk between its phases, reports to the listeners, hands a block of audio to the sink
 * and posts its successor until the talk is over, stopped or replaced. Captured audio goes the
 * other way, through AudioCaptured. Where both locks are needed the listeners' call mutex is taken
 * before m_mutex, and m_mutex is released before a listener or the sink is called.
 */
#include "nexa/voxentalkstream.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "nexa/nexaentitycomponent.h"
#include "nexa/nexalisteners.h"
#include "nexa/nexasitechannel.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/iorbsdkentity.h"
#include "sim/simdispatcher.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"

namespace Nexa {

namespace {
using Clock = std::chrono::steady_clock;
const int kAnswerDelayMs = 20;   // how long a device takes to answer a talk request
const int kBlockMs = 40;         // talk audio moves in blocks of this length
const size_t kMaxChannelIdLength = 29;
const int kTimeOutCode = 1;

// Steady clock, so changing the system time neither triggers nor delays a time-out; only
// differences between two values mean anything.
int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}
} // namespace

class CTalkStreamComponentImp : public CEntityComponent<ITalkStreamComponent>
{
public:
    CTalkStreamComponentImp() : m_worker("voxen-talk") {}
    ~CTalkStreamComponentImp() override
    {
        // Queued ticks capture this. Dropping the talk first makes them return early, and Stop
        // comes before the members they use are destroyed.
        UnInit();
        m_worker.Stop();
    }

    int UnInit() override
    {
        // Waits for a Tick that is delivering on the worker thread. The mutex is recursive, so a
        // listener may also call this from inside a report.
        std::lock_guard<std::recursive_mutex> callLock(m_listeners.CallMutex());
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entity = nullptr;
        m_talk.reset();
        ++m_generation;
        return 0;
    }

    int SetAudioFormat(int format1, int format2, int bitsPerSample, int samplesPerSecond) override
    {
        if (bitsPerSample < 1 || samplesPerSecond < 1)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_format1 = format1;
        m_format2 = format2;
        m_bits = bitsPerSample;
        m_rate = samplesPerSecond;
        return 0;
    }
    void GetAudioFormat(int* format1, int* format2, int* bitsPerSample, int* samplesPerSecond) const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (format1)
            *format1 = m_format1;
        if (format2)
            *format2 = m_format2;
        if (bitsPerSample)
            *bitsPerSample = m_bits;
        if (samplesPerSecond)
            *samplesPerSecond = m_rate;
    }
    int SetTimeout(int milliseconds) override
    {
        if (milliseconds < 1)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        // A talk already under way is measured against the new value from its next Tick.
        m_timeout = milliseconds;
        return 0;
    }
    int GetTimeout() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_timeout;
    }

    int AddListener(ITalkStreamListener* listener, void* state) override { return m_listeners.Add(listener, state); }
    int RemoveListener(ITalkStreamListener* listener, void* state) override { return m_listeners.Remove(listener, state); }

    long StartTalk(const char* cameraId, int talkType, IStreamDataSink* sink, void*, void* state) override
    {
        // The bound of 30 stops the scan early on overlong text: 29 characters pass, 30 are
        // refused.
        if (!cameraId || strnlen(cameraId, kMaxChannelIdLength + 1) > kMaxChannelIdLength)
            return -1;
        if (talkType != 1 && talkType != 2)
            return -1;
        std::lock_guard<std::mutex> lock(m_mutex);
        // A talk that is Over does not block a new one, even if StopTalk was never called for it.
        if (!m_entity || (m_talk && m_talk->phase != Talk::Over))
            return -1;
        auto talk = std::make_shared<Talk>();
        talk->cameraId = cameraId;
        talk->type = talkType;
        talk->sink = sink;
        talk->state = state;
        // A failed lookup does not fail the call. It is kept in resolved, and the first Tick
        // reports it as an unknown channel.
        talk->resolved = Resolve(m_entity, talk->cameraId, &talk->serial, &talk->channel, &talk->user);
        // Checked before anything is stored, so a busy device uses up no session number and leaves
        // the previous talk in place.
        if (talk->resolved && Sim::MediaRules::Instance()->IsTalkBusy(talk->serial))
            return TALK_DEVICE_BUSY;
        talk->session = TALK_SESSION_BASE + m_nextSession++;
        talk->askedMs = NowMs();
        m_talk = talk;
        // Each Tick carries the generation it was posted for. After a stop and a quick restart, a
        // tick left over from the old talk sees a different number and returns, so the new talk
        // never has two chains of ticks.
        const uint64_t generation = ++m_generation;
        m_worker.Post(kAnswerDelayMs, [this, generation]() { Tick(generation); });
        return talk->session;
    }

    int StopTalk(const char* cameraId, int) override
    {
        if (!cameraId)
            return -1;
        // Called from another thread, this waits until the Tick in progress has finished with the
        // listeners and the sink.
        std::lock_guard<std::recursive_mutex> callLock(m_listeners.CallMutex());
        std::shared_ptr<Talk> talk;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_talk || m_talk->cameraId != cameraId)
                return -1;
            // The talk leaves m_talk at once, so a new StartTalk is possible before the stop
            // report is delivered. The posted call shares ownership, which keeps the identifier
            // alive until then.
            talk.swap(m_talk);
            ++m_generation;
        }
        m_worker.Post(kAnswerDelayMs, [this, talk]() {
            Notify([&talk](ITalkStreamListener* l) { l->OnStopTalkResult(0, talk->cameraId.c_str(), talk->state); });
        });
        return 0;
    }

    int IsTalking() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_talk && m_talk->phase != Talk::Over ? m_talk->type : 0;
    }

    TalkAudioCallback GetAudioSink() override { return &CTalkStreamComponentImp::AudioCaptured; }
    void* GetTalkContext() override { return static_cast<ITalkStreamComponent*>(this); }

    int GetSessionCount() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_talk ? 1 : 0;
    }

    int64_t GetSentAudioBytes() const override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_sent;
    }

private:
    // Phases go from Asked to Running to Over, or straight from Asked to Over. The phase and times
    // change under m_mutex; the other fields are fixed before the talk is stored in m_talk, so
    // Tick can read them after unlocking.
    struct Talk
    {
        enum Phase { Asked, Running, Over };
        std::string cameraId;
        int type = 1;
        long session = 0;
        IStreamDataSink* sink = nullptr;
        void* state = nullptr;
        bool resolved = false;
        std::string serial;
        int channel = -1;
        std::string user;
        Phase phase = Asked;
        int64_t askedMs = 0;
        int64_t answeredMs = 0;
    };

    // The device and channel the identifier names, from the SDK's device manager and the site.
    static bool Resolve(OrbSdk::IORBSDKEntity* entity, const std::string& cameraId, std::string* serial,
                        int* channel, std::string* user)
    {
        SiteChannel found;
        // On failure the outputs stay untouched, so the talk keeps channel -1.
        if (!FindSiteChannel(entity, cameraId.c_str(), &found) || found.index < 0)
            return false;
        *serial = found.login.strSerialNumber;
        *channel = found.index;
        *user = found.login.strUser;
        return true;
    }

    // Call without m_mutex held: that mutex is not recursive, and a listener may call back into
    // methods that lock it.
    void Notify(const std::function<void(ITalkStreamListener*)>& report) { m_listeners.Notify(report); }

    // The component's thread: the device answers the request, then moves talk audio every block.
    void Tick(uint64_t generation)
    {
        std::lock_guard<std::recursive_mutex> callLock(m_listeners.CallMutex());
        std::shared_ptr<Talk> talk;
        // Stays -1 while there is no start result to report in this tick.
        int result = -1;
        bool timedOut = false;
        int format = 0;
        int bits = 0;
        int rate = 0;
        bool sendAudio = false;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_talk || m_generation != generation || m_talk->phase == Talk::Over)
                return;
            talk = m_talk;
            // Format, bits and rate are copied on each tick, so SetAudioFormat also affects the
            // next block of a running talk.
            format = talk->type == 2 ? m_format2 : m_format1;
            bits = m_bits;
            rate = m_rate;
            Sim::MediaRules* rules = Sim::MediaRules::Instance();
            const bool online = talk->resolved && Sim::Site::Instance()->IsOnline(talk->serial);
            const bool answers = online && !rules->IsTalkSilent(talk->serial);
            const int64_t now = NowMs();
            // An offline device fails the request at once, while an online but silent one is asked
            // again every block. With the default 5000 ms and ticks at about 20, 60, 100 ms, the
            // time-out comes at about 5020 ms.
            if (talk->phase == Talk::Asked) {
                if (!talk->resolved)
                    result = TALK_RESULT_UNKNOWN_CHANNEL;
                else if (!online)
                    result = TALK_RESULT_DEVICE_OFFLINE;
                else if (rules->IsDenied(talk->serial, talk->channel, talk->user))
                    result = TALK_RESULT_UNAUTHORIZED;
                else if (answers)
                    result = TALK_RESULT_OK;
                else
                    timedOut = now - talk->askedMs >= m_timeout;
                if (result > 0 || timedOut)
                    talk->phase = Talk::Over;
                if (result == TALK_RESULT_OK) {
                    talk->phase = Talk::Running;
                    talk->answeredMs = now;
                }
            } else if (answers) {
                // Restarts the silence period, so a running talk times out only after m_timeout
                // without an answer. Going offline counts as silence here and gives no offline
                // result.
                talk->answeredMs = now;
            } else if (now - talk->answeredMs >= m_timeout) {
                timedOut = true;
                talk->phase = Talk::Over;
            }
            sendAudio = talk->phase == Talk::Running && answers && talk->sink;
            if (talk->phase != Talk::Over)
                m_worker.Post(kBlockMs, [this, generation]() { Tick(generation); });
        }
        // The local shared pointer keeps this text valid even if a listener calls StopTalk during
        // the report.
        const char* cameraId = talk->cameraId.c_str();
        if (timedOut) {
            Notify([&](ITalkStreamListener* l) { l->OnTalkStreamTimeOut(kTimeOutCode, cameraId, talk->state); });
            return;
        }
        // Failures are reported here too. On success the listeners hear the result before the sink
        // gets its first block.
        if (result >= 0) {
            Notify([&](ITalkStreamListener* l) {
                l->OnStartTalkResult(result, cameraId, talk->session, format, bits, rate, talk->type, talk->state);
            });
        }
        // The device's microphone: a block of silence while the device answers.
        if (sendAudio) {
            // With 16 bits at 8000 samples per second this is 8000 * 2 * 40 / 1000 = 640 bytes.
            // The inner max counts formats below 8 bits as one byte per sample, and the outer one
            // keeps the block from being empty.
            const std::vector<char> block(size_t(std::max(1, rate * std::max(1, bits / 8) * kBlockMs / 1000)), 0);
            talk->sink->OnStreamAudio(talk->session, block.data(), int(block.size()));
        }
    }

    // A render talk port's captured block: sent to the device of the running talk.
    static void AudioCaptured(const char* data, int length, void* user)
    {
        if (!data || length <= 0 || !user)
            return;
        // The void pointer must first return to ITalkStreamComponent, the type GetTalkContext made
        // it from; casting directly to the derived class could give a wrong address.
        auto* self = static_cast<CTalkStreamComponentImp*>(static_cast<ITalkStreamComponent*>(user));
        std::lock_guard<std::mutex> lock(self->m_mutex);
        // Blocks captured before the device accepts or after the talk is over are not counted.
        if (self->m_talk && self->m_talk->phase == Talk::Running)
            self->m_sent += length;
    }

    int m_format1 = 0;
    int m_format2 = 0;
    int m_bits = 16;
    int m_rate = 8000;
    int m_timeout = 5000;
    std::shared_ptr<Talk> m_talk;
    uint64_t m_generation = 0;
    long m_nextSession = 1;
    int64_t m_sent = 0;

    CListenerList<ITalkStreamListener> m_listeners;   // its call mutex is held while reports and data are delivered
    // Declared last, so it is destroyed before the listeners and the talk its calls use.
    Sim::Dispatcher m_worker;           // the component's thread
};

// Defined here because the unique_ptr needs the complete component type, which the header only
// declares.
CTalkStreamInstance::CTalkStreamInstance() = default;
CTalkStreamInstance::~CTalkStreamInstance() = default;

ITalkStreamComponent* CTalkStreamInstance::CreateTalkStreamInstance()
{
    // Later calls return the same component, so its settings and listeners carry over.
    if (!m_component)
        m_component.reset(new CTalkStreamComponentImp);
    return m_component.get();
}

} // namespace Nexa
