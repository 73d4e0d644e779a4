#include "netsdk/qxnetsdk.h"

#include <algorithm>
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

bool SessionDevice(int64_t loginHandle, Sim::DeviceRecord* device)
{
    Session session;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        const auto it = g_sessions.find(loginHandle);
        if (it == g_sessions.end())
            return false;
        session = it->second;
    }
    return Sim::Site::Instance()->FindByAddress(session.address, session.port, device) && device->online;
}

// A fixed-size text field of a record, up to its terminating zero.
template <size_t N>
std::string FieldText(const char (&field)[N])
{
    return std::string(field, strnlen(field, N));
}

int InsertRecord(const Sim::DeviceRecord& device, const NetSdkRecordInsert& insert)
{
    const NetSdkRecordDescriptor& in = insert.stuIn;
    if (!in.pRecord)
        return 0;
    if (in.nRecordType == kNetSdkRecordCard && in.nRecordSize == static_cast<int32_t>(sizeof(NetSdkCardRecord))) {
        const auto* record = static_cast<const NetSdkCardRecord*>(in.pRecord);
        Sim::SimCard card;
        card.cardNo = FieldText(record->szCardNo);
        card.personId = FieldText(record->szUserID);
        card.personName = FieldText(record->szCardName);
        card.password = FieldText(record->szPassword);
        card.cardType = record->nCardType;
        card.valid = record->nStatus == 0;
        card.fingerprints = record->nHasFingerprint ? std::clamp(record->nFingerprintPackets, 0, 3) : 0;
        card.fingerprintSize = record->nFingerprintPacketLen == 810 ? 810 : 256;
        return Sim::Site::Instance()->InsertCard(device.serialNumber, card);
    }
    if (in.nRecordType == kNetSdkRecordPassword
        && in.nRecordSize == static_cast<int32_t>(sizeof(NetSdkPasswordRecord))) {
        const auto* record = static_cast<const NetSdkPasswordRecord*>(in.pRecord);
        return Sim::Site::Instance()->InsertDoorPassword(
            device.serialNumber, Sim::SimDoorPassword{FieldText(record->szUserID), FieldText(record->szPassword)});
    }
    return 0;
}

} // namespace

int NetSdk_ControlDevice(int64_t loginHandle, int controlType, void* block, int)
{
    Sim::DeviceRecord device;
    if (!block || !SessionDevice(loginHandle, &device) || device.kind != Sim::DeviceKind::DoorController)
        return 0;
    if (controlType == kNetSdkCtrlRecordInsert) {
        auto* insert = static_cast<NetSdkRecordInsert*>(block);
        if (insert->nSize != static_cast<int32_t>(sizeof(NetSdkRecordInsert)))
            return 0;
        const int number = InsertRecord(device, *insert);
        if (number <= 0)
            return 0;
        insert->nRecordNo = number;
        return 1;
    }
    if (controlType == kNetSdkCtrlRecordRemove) {
        const auto* descriptor = static_cast<const NetSdkRecordDescriptor*>(block);
        if (descriptor->nSize != static_cast<int32_t>(sizeof(NetSdkRecordDescriptor))
            || descriptor->nRecordType != kNetSdkRecordCard || !descriptor->pRecord
            || descriptor->nRecordSize != static_cast<int32_t>(sizeof(NetSdkCardRecord)))
            return 0;
        const auto* record = static_cast<const NetSdkCardRecord*>(descriptor->pRecord);
        return Sim::Site::Instance()->RemoveCards(device.serialNumber, FieldText(record->szCardNo),
                                                  FieldText(record->szUserID)) >= 0 ? 1 : 0;
    }
    if (controlType == kNetSdkCtrlRecordClear) {
        const auto* descriptor = static_cast<const NetSdkRecordDescriptor*>(block);
        if (descriptor->nSize != static_cast<int32_t>(sizeof(NetSdkRecordDescriptor)))
            return 0;
        if (descriptor->nRecordType == kNetSdkRecordCard)
            return Sim::Site::Instance()->ClearCards(device.serialNumber) ? 1 : 0;
        if (descriptor->nRecordType == kNetSdkRecordPassword)
            return Sim::Site::Instance()->ClearDoorPasswords(device.serialNumber) ? 1 : 0;
    }
    return 0;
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
