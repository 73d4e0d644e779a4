#include "misc/rivulet.h"

#include <arpa/inet.h>

#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "sim/simdispatcher.h"
#include "sim/simsite.h"

namespace {
const int kHeaderBytes = 12;
const uint8_t kPayloadType = 97;
const int kNetworkDelayMs = 5;

struct Session
{
    Session() : network("rivulet") {}
    std::string sdp;
    RTP_DataReceiveCallback callback = nullptr;
    void* user = nullptr;
    bool started = false;
    std::string peer;
    uint16_t sequence = 0;
    uint32_t timestamp = 0;
    int64_t sent = 0;
    int64_t received = 0;
    Sim::Dispatcher network;   // carries packets to the peer and its answers back
};

std::mutex g_rtpMutex;
int g_rtpInitCount = 0;
std::shared_ptr<Session> g_session;

std::vector<char> Packet(uint16_t sequence, uint32_t timestamp, uint32_t source, const char* data, int length)
{
    std::vector<char> packet(size_t(kHeaderBytes + length));
    auto* header = reinterpret_cast<uint8_t*>(packet.data());
    header[0] = 0x80;   // version 2
    header[1] = kPayloadType;
    header[2] = uint8_t(sequence >> 8);
    header[3] = uint8_t(sequence);
    for (int i = 0; i < 4; ++i) {
        header[4 + i] = uint8_t(timestamp >> (24 - 8 * i));
        header[8 + i] = uint8_t(source >> (24 - 8 * i));
    }
    std::memcpy(packet.data() + kHeaderBytes, data, size_t(length));
    return packet;
}

// The session that is running, destroyed outside the lock: stopping its thread waits for a delivery.
void Drop(std::shared_ptr<Session> session)
{
    if (session)
        session->network.Stop();
}

// The library's thread: a packet reaches the peer, the intercom unit talking at that address, which keeps
// what it heard and answers with a packet of its own tone of the same size; the answer's payload goes to
// the callback. A unit that does not answer (offline, or none there) sends nothing back.
void Arrive(const std::weak_ptr<Session>& weak, const std::vector<char>& packet)
{
    std::shared_ptr<Session> session = weak.lock();
    if (!session || packet.size() <= size_t(kHeaderBytes) || uint8_t(packet[0]) != 0x80 ||
        uint8_t(packet[1]) != kPayloadType)
        return;
    std::string peer;
    {
        std::lock_guard<std::mutex> lock(g_rtpMutex);
        if (g_session != session || !session->started)
            return;
        peer = session->peer;
    }
    std::vector<char> tone;
    if (!Sim::Site::Instance()->TalkAudio(peer, packet.data() + kHeaderBytes, int(packet.size()) - kHeaderBytes, &tone))
        return;
    RTP_DataReceiveCallback callback = nullptr;
    void* user = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_rtpMutex);
        if (g_session != session || !session->started)
            return;
        ++session->received;
        callback = session->callback;
        user = session->user;
    }
    const std::vector<char> answer = Packet(uint16_t(uint8_t(packet[2]) << 8 | uint8_t(packet[3])), 0, 0x50454552u,
                                            tone.data(), int(tone.size()));
    if (callback)
        callback(answer.data() + kHeaderBytes, int(answer.size()) - kHeaderBytes, user);
}
} // namespace

int RTP_Init()
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    ++g_rtpInitCount;
    return 0;
}

int RTP_UnInit()
{
    std::shared_ptr<Session> ended;
    {
        std::lock_guard<std::mutex> lock(g_rtpMutex);
        if (g_rtpInitCount == 0)
            return -1;
        if (--g_rtpInitCount == 0)
            ended.swap(g_session);
    }
    Drop(ended);
    return 0;
}

bool RTP_IsInitialised()
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    return g_rtpInitCount > 0;
}

int RTP_Create()
{
    std::shared_ptr<Session> ended;
    {
        std::lock_guard<std::mutex> lock(g_rtpMutex);
        if (g_rtpInitCount == 0)
            return -1;
        ended.swap(g_session);
        g_session = std::make_shared<Session>();
    }
    Drop(ended);
    return 0;
}

int RTP_SetSDPInfo(const char* sdp)
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (!g_session)
        return -1;
    g_session->sdp = sdp ? sdp : "";
    return 0;
}

int RTP_SetDataReceiveCallback(RTP_DataReceiveCallback callback, void* user)
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (!g_session)
        return -1;
    g_session->callback = callback;
    g_session->user = user;
    return 0;
}

int RTP_Start(int localPort, const char* peerIp, int peerPort)
{
    in_addr address;
    if (localPort < 1 || localPort > 65535 || peerPort < 1 || peerPort > 65535 || !peerIp ||
        inet_pton(AF_INET, peerIp, &address) != 1)
        return -1;
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (!g_session || g_session->started)
        return -1;
    g_session->started = true;
    g_session->peer = peerIp;
    return 0;
}

int RTP_Send(const char* data, int length)
{
    if (!data || length <= 0)
        return -1;
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (!g_session || !g_session->started)
        return -1;
    Session& session = *g_session;
    const std::vector<char> packet = Packet(session.sequence++, session.timestamp, 0x4B525654u, data, length);
    session.timestamp += uint32_t(length / 2);
    ++session.sent;
    const std::weak_ptr<Session> weak = g_session;
    session.network.Post(kNetworkDelayMs, [weak, packet]() { Arrive(weak, packet); });
    return 0;
}

int RTP_Destroy()
{
    std::shared_ptr<Session> ended;
    {
        std::lock_guard<std::mutex> lock(g_rtpMutex);
        ended.swap(g_session);
    }
    Drop(ended);
    return 0;
}

void RTP_GetStatistics(int64_t* sent, int64_t* received)
{
    std::lock_guard<std::mutex> lock(g_rtpMutex);
    if (sent)
        *sent = g_session ? g_session->sent : 0;
    if (received)
        *received = g_session ? g_session->received : 0;
}
