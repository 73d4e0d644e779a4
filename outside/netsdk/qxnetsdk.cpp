#include "netsdk/qxnetsdk.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <QJsonDocument>
#include <QJsonObject>

#include "sim/simsite.h"

namespace {

struct Session
{
    std::string address;
    int port = 0;
};

std::mutex g_mutex;
std::map<int64_t, Session> g_sessions;
int64_t g_nextHandle = 0x5100;

constexpr const char* kVideoAnalyseCaps = "devVideoAnalyse.getCaps";

// The device's answer to the capability method for one channel: how many analyses the channel may start
// now and how many channels already analyse. A channel analysing already may always go on.
QByteArray VideoAnalyseCaps(const Sim::DeviceRecord& device, int channel)
{
    bool running = false;
    for (const int busy : device.ivsRunning)
        running = running || busy == channel;
    const int runningCount = static_cast<int>(device.ivsRunning.size());
    const bool free = running || device.ivsMaxChannels == 0 || runningCount < device.ivsMaxChannels;
    QJsonObject caps;
    caps.insert(QStringLiteral("FreeAnalyses"), free ? 1 : 0);
    caps.insert(QStringLiteral("RunningChannels"), runningCount);
    caps.insert(QStringLiteral("AnalyseType"), device.analyseType);
    QJsonObject params;
    params.insert(QStringLiteral("caps"), caps);
    QJsonObject reply;
    reply.insert(QStringLiteral("result"), true);
    reply.insert(QStringLiteral("params"), params);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

int64_t NetSdk_Login(const char* address, int port, const char* userName, const char* password, int* error)
{
    if (!address || !userName || !password)
        return 0;
    const int result = Sim::Site::Instance()->CheckLogin(address, port, userName, password);
    if (error)
        *error = result;
    if (result != Sim::LoginOk)
        return 0;
    std::lock_guard<std::mutex> lock(g_mutex);
    const int64_t handle = ++g_nextHandle;
    g_sessions[handle] = Session{address, port};
    return handle;
}

bool NetSdk_Logout(int64_t loginHandle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_sessions.erase(loginHandle) > 0;
}

int NetSdk_QueryNewSystemInfo(int64_t loginHandle, const char* method, int channel, char* buffer, int bufferSize,
                              int* error, int)
{
    if (error)
        *error = 0;
    if (!method || !buffer || bufferSize <= 0)
        return 0;
    Session session;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_sessions.find(loginHandle);
        if (it == g_sessions.end())
            return 0;
        session = it->second;
    }
    Sim::DeviceRecord device;
    if (!Sim::Site::Instance()->FindByAddress(session.address, session.port, &device) || !device.online) {
        if (error)
            *error = Sim::LoginTimeout;
        return 0;
    }
    if (std::strcmp(method, kVideoAnalyseCaps) != 0 || device.analyseType == 0 || channel < 0 ||
        channel >= std::max(1, device.VideoChannelCount()))
        return 0;
    const QByteArray reply = VideoAnalyseCaps(device, channel);
    if (reply.size() >= bufferSize)
        return 0;
    std::memcpy(buffer, reply.constData(), static_cast<size_t>(reply.size()) + 1);
    return 1;
}

int CfgSdk_ParseData(const char* method, const char* reply, void* record, uint32_t recordSize, int)
{
    if (!method || !reply || !record || std::strcmp(method, kVideoAnalyseCaps) != 0 ||
        recordSize < kCfgSdkVideoAnalyseCapsSize)
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reply));
    const QJsonObject caps = document.object().value(QStringLiteral("params")).toObject().value(QStringLiteral("caps")).toObject();
    if (caps.isEmpty())
        return 0;
    const int32_t free = caps.value(QStringLiteral("FreeAnalyses")).toInt();
    const int32_t running = caps.value(QStringLiteral("RunningChannels")).toInt();
    auto* bytes = static_cast<unsigned char*>(record);
    std::memcpy(bytes + kCfgSdkCapsFreeOffset, &free, sizeof free);
    std::memcpy(bytes + kCfgSdkCapsRunningOffset, &running, sizeof running);
    return 1;
}
