#include "netsdk/qxnetsdk.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include <QJsonDocument>
#include <QJsonObject>

#include "netsdk/qxnetsdkivssession.h"
#include "netsdk/qxnetsdksession.h"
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
// Raised under g_mutex by every login and logout: a session a thread found before is still the handle's
// while this is unchanged.
std::atomic<uint64_t> g_sessionsChanged{1};

thread_local uint32_t t_lastError = 0;

bool SessionOf(int64_t loginHandle, Session* session)
{
    // A device stream makes a million calls on one handle: it keeps the session it found last instead of
    // taking the lock that every stream's calls would share.
    thread_local int64_t lastHandle = 0;
    thread_local uint64_t lastChange = 0;
    thread_local Session last;
    const uint64_t change = g_sessionsChanged.load(std::memory_order_acquire);
    if (lastHandle == loginHandle && lastChange == change && loginHandle != 0) {
        *session = last;
        return true;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    const auto it = g_sessions.find(loginHandle);
    if (it == g_sessions.end())
        return false;
    *session = it->second;
    last = it->second;
    lastHandle = loginHandle;
    lastChange = g_sessionsChanged.load(std::memory_order_relaxed);
    return true;
}

// The controller's access capabilities as its class gives them: its doors, and holiday groups on a
// face-photo controller.
QByteArray AccessControlCaps(const Sim::DeviceRecord& device)
{
    QJsonObject caps;
    caps.insert(QStringLiteral("AccessControlChannels"), static_cast<int>(device.doors.size()));
    caps.insert(QStringLiteral("HolidayGroup"), device.accessClass == "facePhoto");
    QJsonObject params;
    params.insert(QStringLiteral("caps"), caps);
    QJsonObject reply;
    reply.insert(QStringLiteral("result"), true);
    reply.insert(QStringLiteral("params"), params);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

} // namespace

namespace NetSdkSession {

void SetLastError(uint32_t error)
{
    t_lastError = error;
}

bool Fail(uint32_t error)
{
    t_lastError = error;
    return false;
}

bool OnController(int64_t loginHandle, const std::function<bool(Sim::DeviceRecord&)>& fn)
{
    Session session;
    bool done = false;
    if (!SessionOf(loginHandle, &session)
        || !Sim::Site::Instance()->WithController(session.address, session.port,
                                                  [&](Sim::DeviceRecord& device) { done = fn(device); }))
        return Fail(kNetSdkErrorInvalidHandle);
    return done;
}

bool OnDevice(int64_t loginHandle, const std::function<bool(Sim::DeviceRecord&)>& fn)
{
    Session session;
    bool done = false;
    if (!SessionOf(loginHandle, &session)
        || !Sim::Site::Instance()->WithDevice(session.address, session.port,
                                              [&](Sim::DeviceRecord& device) { done = fn(device); }))
        return Fail(kNetSdkErrorInvalidHandle);
    return done;
}

} // namespace NetSdkSession

uint32_t NetSdk_GetLastError()
{
    return t_lastError;
}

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
    ++g_sessionsChanged;
    return handle;
}

bool NetSdk_Logout(int64_t loginHandle)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    ++g_sessionsChanged;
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
    if (!SessionOf(loginHandle, &session))
        return 0;
    if (std::strcmp(method, kAccessControlCaps) == 0) {
        QByteArray reply;
        const bool answered = NetSdkSession::OnController(loginHandle, [&reply](Sim::DeviceRecord& device) {
            reply = AccessControlCaps(device);
            return true;
        });
        if (!answered) {
            if (error)
                *error = Sim::LoginTimeout;
            return 0;
        }
        if (reply.size() >= bufferSize)
            return 0;
        std::memcpy(buffer, reply.constData(), static_cast<size_t>(reply.size()) + 1);
        return 1;
    }
    if (NetSdkIvs::IsQueryName(method))
        return NetSdkIvs::Query(loginHandle, method, channel, buffer, bufferSize, error);
    return 0;
}

namespace NetSdkSession {

int ParseAccessControlCaps(const char* reply, void* record, uint32_t recordSize, int* parsedSize)
{
    if (recordSize < sizeof(AcsCaps_t))
        return 0;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reply));
    const QJsonObject caps = document.object().value(QStringLiteral("params")).toObject().value(QStringLiteral("caps")).toObject();
    if (!caps.contains(QStringLiteral("AccessControlChannels")))
        return 0;
    AcsCaps_t parsed;
    parsed.nDoorCount = caps.value(QStringLiteral("AccessControlChannels")).toInt();
    parsed.nHolidayGroup = caps.value(QStringLiteral("HolidayGroup")).toBool() ? 1 : 0;
    std::memcpy(record, &parsed, sizeof parsed);
    if (parsedSize)
        *parsedSize = static_cast<int>(sizeof parsed);
    return 1;
}

} // namespace NetSdkSession
