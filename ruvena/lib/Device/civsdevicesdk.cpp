#include "civsdevicesdk.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "netsdk/qxnetsdk.h"

namespace {

// The text in a zero-filled buffer up to its first zero (the whole buffer when there is none).
QByteArray BufferText(const std::vector<char>& buffer)
{
    return QByteArray(buffer.data(), int(strnlen(buffer.data(), buffer.size())));
}

// The configuration SDK's answer for a text that came back: 1 parsed, -1 not.
int Parsed(const char* name, const char* text, void* record, int recordSize)
{
    if (!record || recordSize <= 0)
        return -1;
    int parsedSize = 0;
    return CfgSdk_ParseData(name, text, record, uint32_t(recordSize), &parsedSize) ? 1 : -1;
}

} // namespace

int CIvsDeviceSdk::GetConfig(long login, const char* name, int channel, void* record, int recordSize, int* error,
                             int waitMs)
{
    std::vector<char> buffer(kConfigBufferSize, 0);
    const bool ok =
        NetSdk_GetNewDevConfig(login, name, channel, buffer.data(), kConfigBufferSize, error, waitMs) != 0;
    NetSdk_GetLastError();
    const QByteArray text = BufferText(buffer);
    m_lastReplyText = QString::fromUtf8(text);
    if (!ok)
        return 0;
    return Parsed(name, buffer.data(), record, recordSize);
}

int CIvsDeviceSdk::QuerySystemInfo(long login, const char* name, int channel, void* record, int recordSize,
                                   int* error, int waitMs)
{
    std::vector<char> buffer(kQueryBufferSize, 0);
    const bool ok =
        NetSdk_QueryNewSystemInfo(login, name, channel, buffer.data(), kQueryBufferSize, error, waitMs) != 0;
    NetSdk_GetLastError();
    m_lastReplyText = QString::fromLocal8Bit(BufferText(buffer));
    if (!ok)
        return 0;
    return Parsed(name, buffer.data(), record, recordSize);
}

int CIvsDeviceSdk::SetConfig(long login, const char* name, int channel, const void* record, int recordSize,
                             int* error, int waitMs)
{
    std::vector<char> buffer(kConfigBufferSize, 0);
    if (!record || recordSize <= 0
        || !CfgSdk_PacketData(name, record, uint32_t(recordSize), buffer.data(), kConfigBufferSize))
        return -1;
    int restart = 0;
    const bool ok = NetSdk_SetNewDevConfig(login, name, channel, buffer.data(), kConfigBufferSize, error, &restart,
                                           waitMs) != 0;
    NetSdk_GetLastError();
    return ok ? 1 : 0;
}

bool CIvsDeviceSdk::ParseConfigText(const char* name, const QString& text, void* record, int recordSize)
{
    const QByteArray utf8 = text.toUtf8();
    return Parsed(name, utf8.constData(), record, recordSize) == 1;
}

int CIvsDeviceSdk::MostExcludeRegions(const QString& moduleText)
{
    // The configuration texts are JSON-RPC replies: {"params":{"table":{"Modules":[{"ExcludeRegions":[...]}]}}}.
    const QJsonDocument document = QJsonDocument::fromJson(moduleText.toUtf8());
    if (!document.isObject())
        return -1;
    const QJsonValue modules = document.object()
                                   .value(QStringLiteral("params"))
                                   .toObject()
                                   .value(QStringLiteral("table"))
                                   .toObject()
                                   .value(QStringLiteral("Modules"));
    if (!modules.isArray())
        return -1;
    int most = 0;
    for (const QJsonValue& module : modules.toArray())
        most = std::max(most, int(module.toObject().value(QStringLiteral("ExcludeRegions")).toArray().size()));
    return most;
}

int CIvsDeviceSdk::GetAnalyseChannels(long login, void* record, int recordSize, int* error, int waitMs)
{
    const int result = QuerySystemInfo(login, "devVideoAnalyse.factory.getCollect", 0, record, recordSize, error,
                                       waitMs);
    if (result >= 1)
        return result;
    return QuerySystemInfo(login, "intelli.getVideoAnalyseDeviceChannels", 0, record, recordSize, error, waitMs);
}
