// Real play: a channel's synthetic frames, one stream packet per frame, delivered on a thread of the stream.
#include "netsdk/qxnetsdk_ivs.h"

#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QDateTime>

#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"
#include "sim/simstreampacket.h"

using NetSdkSession::Fail;

namespace {

// Feeds each open stream from a thread of its own, which wakes every 40 ms (25 frames a second)
// and hands a packet to the stream's callback. NetSdk_RealPlay opens a stream, but packets flow
// only once NetSdk_SetRealDataCallBack has given it a callback, and NetSdk_StopRealPlay ends it.
// The registry's mutex guards the handle map and counter, while each stream's mutex guards its
// callback and stop flag. The two are never held together.
constexpr int kFrameMs = 40;

struct Stream
{
    // The handle, names and channel are set before the thread starts and stay as they are, so Run
    // reads them without the lock.
    int64_t handle = 0;
    std::string serial;
    std::string deviceName;
    int channel = 0;

    // Guards stop, callback and user.
    std::mutex mutex;
    std::condition_variable wake;
    bool stop = false;
    NetSdkRealDataCallBack callback = nullptr;
    void* user = nullptr;
    std::thread thread;
};

// The thread holds the stream too, so a stream stopped from its own callback lives until the thread ends.
void Run(std::shared_ptr<Stream> stream)
{
    Sim::StreamFrame frame;
    frame.serial = stream->serial;
    frame.deviceName = stream->deviceName;
    frame.channel = stream->channel;
    // Each deadline is counted from the one before, not from the present time, so the work does
    // not add up to a drift: a callback of 15 ms leaves a wait of about 25 ms.
    auto next = std::chrono::steady_clock::now();
    for (;;) {
        NetSdkRealDataCallBack callback = nullptr;
        void* user = nullptr;
        {
            std::unique_lock<std::mutex> lock(stream->mutex);
            next += std::chrono::milliseconds(kFrameMs);
            // The wait ends at the deadline or as soon as stop is set; the predicate sends a
            // spurious wake-up back to waiting.
            stream->wake.wait_until(lock, next, [&stream] { return stream->stop; });
            if (stream->stop)
                return;
            // Copied under the lock and called without it, so a callback can replace itself or
            // stop its own stream without a deadlock.
            callback = stream->callback;
            user = stream->user;
        }
        // An offline device sends nothing; the stream goes on when it is back.
        if (!callback || !Sim::Site::Instance()->IsOnline(stream->serial))
            continue;
        frame.msSinceEpoch = QDateTime::currentMSecsSinceEpoch();
        const QByteArray packet = Sim::MakeStreamPacket(frame);
        // Only delivered frames are counted, so a time offline or without a callback leaves no gap
        // in the sequence, though the time stamps show it.
        ++frame.sequence;
        // The packet lives for this call only; a receiver that needs the bytes later has to copy
        // them.
        callback(stream->handle, 0, reinterpret_cast<const uint8_t*>(packet.constData()),
                 static_cast<uint32_t>(packet.size()), user);
    }
}

class Streams
{
public:
    static Streams& Instance()
    {
        static Streams streams;
        return streams;
    }

    int64_t Open(const std::string& serial, const std::string& name, int channel)
    {
        auto stream = std::make_shared<Stream>();
        stream->serial = serial;
        stream->deviceName = name;
        stream->channel = channel;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Handles stay within a signed 32-bit cell.
            m_next = m_next >= 0x7fff0000 ? 0x7100 : m_next + 1;
            stream->handle = m_next;
            m_streams[stream->handle] = stream;
        }
        // Started last, because Run passes the handle on to the callback.
        stream->thread = std::thread(Run, stream);
        return stream->handle;
    }

    // The shared pointer keeps the stream alive for the caller even if it is closed meanwhile.
    std::shared_ptr<Stream> Find(int64_t handle) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_streams.find(handle);
        return it == m_streams.end() ? nullptr : it->second;
    }

    bool Close(int64_t handle)
    {
        std::shared_ptr<Stream> stream;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_streams.find(handle);
            if (it == m_streams.end())
                return false;
            stream = it->second;
            m_streams.erase(it);
        }
        // Called after the registry's lock is released: End waits for a running callback, which
        // may itself need that lock to look up or close a stream.
        End(stream);
        return true;
    }

    ~Streams()
    {
        std::map<int64_t, std::shared_ptr<Stream>> streams;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            streams.swap(m_streams);
        }
        for (auto& entry : streams)
            End(entry.second);
    }

private:
    Streams() = default;

    static void End(const std::shared_ptr<Stream>& stream)
    {
        {
            std::lock_guard<std::mutex> lock(stream->mutex);
            // Set under the lock, or the thread could test the flag just before the change and
            // miss the notification.
            stream->stop = true;
        }
        stream->wake.notify_all();
        if (stream->thread.get_id() == std::this_thread::get_id()) {
            // Stopped from its own callback: the thread ends when the callback returns.
            stream->thread.detach();
            return;
        }
        // After the join no callback of this stream is running or will start.
        if (stream->thread.joinable())
            stream->thread.join();
    }

    mutable std::mutex m_mutex;
    std::map<int64_t, std::shared_ptr<Stream>> m_streams;
    // The last handle given. It is raised before use, so the first stream gets 0x7101, and 0 stays
    // free to mean failure in NetSdk_RealPlay.
    int64_t m_next = 0x7100;
};

} // namespace

int64_t NetSdk_RealPlay(int64_t loginHandle, int channel, uintptr_t, int)
{
    std::string serial;
    std::string name;
    const bool ok = NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (channel < 0 || channel >= device.VideoChannelCount())
            return Fail(kNetSdkErrorBadBlock);
        serial = device.serialNumber;
        name = device.name;
        return true;
    });
    return ok ? Streams::Instance().Open(serial, name, channel) : 0;
}

int NetSdk_SetRealDataCallBack(int64_t realHandle, NetSdkRealDataCallBack callback, void* user)
{
    const std::shared_ptr<Stream> stream = Streams::Instance().Find(realHandle);
    if (!stream)
        return Fail(kNetSdkErrorInvalidHandle), 0;
    // Callback and user change together, so the thread never pairs one with the other's
    // predecessor. A null callback pauses delivery while the stream stays open.
    std::lock_guard<std::mutex> lock(stream->mutex);
    stream->callback = callback;
    stream->user = user;
    return 1;
}

int NetSdk_StopRealPlay(int64_t realHandle)
{
    return Streams::Instance().Close(realHandle) ? 1 : (Fail(kNetSdkErrorInvalidHandle), 0);
}
