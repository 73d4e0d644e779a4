// Configurations and system queries of an analysing device: the texts it answers and keeps.
#include "netsdk/qxnetsdkivssession.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include "netsdk/qxnetsdk_ivs.h"
#include "netsdk/qxnetsdksession.h"
#include "sim/simsite.h"

using NetSdkSession::Fail;

namespace {

constexpr const char* kRemoteDevice = "RemoteDevice";
constexpr const char* kAnalyseSource = "VideoAnalyseSource";
constexpr const char* kAnalyseGlobal = "VideoAnalyseGlobal";
constexpr const char* kAnalyseModule = "VideoAnalyseModule";

constexpr const char* kVideoAnalyseCaps = "devVideoAnalyse.getCaps";
constexpr const char* kEventHandlerCaps = "capsManager.get&EventManagerEventHandler";
constexpr const char* kOldEventHandlerCaps = "eventManager.getCaps";
constexpr const char* kMasterSlaveCaps = "capsManager.get&MasterSlaveTracker";
constexpr const char* kAnalyseMode = "intelli.getCaps.AnalyseMode";
constexpr const char* kChannels = "devVideoAnalyse.factory.getCollect";
constexpr const char* kOldChannels = "intelli.getVideoAnalyseDeviceChannels";

bool Among(const char* name, std::initializer_list<const char*> names)
{
    return name && std::any_of(names.begin(), names.end(), [name](const char* n) { return std::strcmp(n, name) == 0; });
}

// A reply as the device sends it: "params" before "id" (QJsonDocument would put "id" first).
QByteArray Reply(const char* key, const QJsonObject& value)
{
    QJsonObject params;
    params.insert(QLatin1String(key), value);
    return QByteArrayLiteral("{\"result\":true,\"params\":") + QJsonDocument(params).toJson(QJsonDocument::Compact)
           + QByteArrayLiteral(",\"id\":1}");
}

QString Text(const std::string& text)
{
    return QString::fromStdString(text);
}

QJsonObject RemoteDeviceEntry(const Sim::SimRemoteDevice& remote)
{
    QJsonArray inputs;
    if (!remote.webChannel.empty()) {
        inputs.append(QJsonObject{{"Enable", 1}, {"Name", Text(remote.name)}, {"DeviceId", Text(remote.deviceId)},
                                  {"MainStreamUrl", Text(remote.webChannel)}, {"ExtraStreamUrl", QString()}});
    }
    return QJsonObject{{"Enable", remote.enable ? 1 : 0}, {"DeviceId", Text(remote.deviceId)},
                       {"Name", Text(remote.name)}, {"Ip", Text(remote.address)}, {"Port", remote.port},
                       {"User", Text(remote.userName)}, {"Password", Text(remote.password)},
                       {"Vendor", Text(remote.vendor)}, {"VideoChannels", remote.channels},
                       {"VideoInputs", inputs}};
}

QJsonObject SourceTable(const Sim::SimAnalyser& analyser, int channel)
{
    Sim::SimAnalyseSource source;
    source.sourceKind = analyser.analyseMode == 0 ? 0 : 1;
    source.fileType = source.sourceKind == 1 ? 1 : 0;
    for (const Sim::SimAnalyseSource& s : analyser.sources) {
        if (s.channel == channel) {
            source = s;
            break;
        }
    }
    QJsonObject table{{"Enable", source.enable ? 1 : 0}, {"SourceKind", source.sourceKind},
                      {"SourceChannel", source.remoteChannel}, {"StreamType", source.streamType},
                      {"RemoteDevice", Text(source.device)}, {"DeviceInfo", 0},
                      {"FilePath", Text(source.filePath)}, {"FileType", source.fileType}};
    // A platform source carries its device: the remote device of that name with a platform stream.
    for (const Sim::SimRemoteDevice& remote : analyser.remoteDevices) {
        if (!source.device.empty() && remote.name == source.device && !remote.webChannel.empty()) {
            table.insert(QStringLiteral("DeviceInfo"), 1);
            table.insert(QStringLiteral("Device"), RemoteDeviceEntry(remote));
            break;
        }
    }
    return table;
}

// What the device answers for a configuration never written.
QByteArray DefaultConfig(const Sim::DeviceRecord& device, const std::string& name, int channel)
{
    const Sim::SimAnalyser& analyser = device.analyser;
    if (name == kRemoteDevice) {
        QJsonArray devices;
        for (const Sim::SimRemoteDevice& remote : analyser.remoteDevices)
            devices.append(RemoteDeviceEntry(remote));
        return Reply("table", QJsonObject{{"Devices", devices}});
    }
    if (name == kAnalyseSource)
        return Reply("table", SourceTable(analyser, channel));
    if (name == kAnalyseGlobal)
        return Reply("table", QJsonObject{{"SceneType", Text(analyser.sceneType)}});
    if (name == kAnalyseModule)
        return Reply("table", QJsonObject{{"Modules", QJsonArray()}});
    if (name == "VideoAnalyseRule")
        return Reply("table", QJsonObject{{"Rules", QJsonArray()}});
    if (name == "VideoAnalyseCalibrate")
        return Reply("table", QJsonObject{{"Calibrations", QJsonArray()}});
    if (name == "TrafficFlowStat")
        return Reply("table", QJsonObject{{"Inline", QJsonArray()}, {"Overflow", QJsonArray()}});
    if (name == "IntelliTrackScene")
        return Reply("table", NetSdkIvs::DefaultIntelliTrackTable(device));
    // "MasterSlaveTrackerGlobal"
    return Reply("table", NetSdkIvs::DefaultTrackerTable(device));
}

bool ChannelFits(const Sim::DeviceRecord& device, const char* name, int channel)
{
    if (std::strcmp(name, kRemoteDevice) == 0)
        return device.analyser.present && channel == -1;
    if (std::strcmp(name, kAnalyseSource) == 0)
        return device.analyser.present && NetSdkIvs::AnalysisChannelFits(device, channel);
    return NetSdkIvs::AnalysisChannelFits(device, channel);
}

// A text the device takes: a reply-like object whose "params" hold a "table".
bool Acceptable(const char* text, int textSize)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(text, int(strnlen(text, size_t(textSize)))));
    return document.object().value(QStringLiteral("params")).toObject().value(QStringLiteral("table")).isObject();
}

bool Put(const QByteArray& text, char* buffer, int bufferSize)
{
    if (text.size() >= bufferSize)
        return Fail(kNetSdkErrorReplyTooLong);
    std::memcpy(buffer, text.constData(), size_t(text.size()) + 1);
    return true;
}

void SetError(int* error)
{
    if (error)
        *error = static_cast<int>(NetSdk_GetLastError());
}

// A call refused before it reaches the device: 0, with the error in *error.
int Refuse(uint32_t code, int* error)
{
    Fail(code);
    SetError(error);
    return 0;
}

// A call's answer once the device was asked: 1 when done, else 0 with the last error in *error.
int Answer(bool done, int* error)
{
    if (!done)
        SetError(error);
    return done ? 1 : 0;
}

// Makes changed the device's configurations; a set the device cannot keep is refused and changes nothing.
bool KeepConfigs(Sim::DeviceRecord& device, Sim::SimAnalyser& changed)
{
    if (!Sim::KeepAnalyserConfigs(device.serialNumber, changed))
        return Fail(kNetSdkErrorBadBlock);
    device.analyser.configs.swap(changed.configs);
    return true;
}

// The alarm linkage the device offers: everything but tours and voice unless the analyser says so.
QJsonObject EventHandlerCaps(const Sim::DeviceRecord& device, int words)
{
    QJsonArray flags;
    for (int word = 0; word < words; ++word) {
        bool on = true;
        if (word == 9)
            on = !device.analyser.present || device.analyser.tours;
        else if (word == 16)
            on = !device.analyser.present || device.analyser.voice;
        flags.append(on ? 1 : 0);
    }
    return QJsonObject{{"Flags", flags}};
}

} // namespace

namespace NetSdkIvs {

bool IsAnalysing(const Sim::DeviceRecord& device)
{
    return device.analyser.present || device.analyseType != 0;
}

bool AnalysisChannelFits(const Sim::DeviceRecord& device, int channel)
{
    if (!IsAnalysing(device))
        return false;
    const int channels = device.analyser.present ? device.analyser.channels : std::max(1, device.VideoChannelCount());
    return channel >= 0 && channel < channels;
}

bool IsConfigName(const char* name)
{
    return Among(name, {kAnalyseGlobal, kAnalyseModule, "VideoAnalyseRule", kAnalyseSource, "IntelliTrackScene",
                        "MasterSlaveTrackerGlobal", "TrafficFlowStat", "VideoAnalyseCalibrate", kRemoteDevice});
}

bool IsQueryName(const char* name)
{
    return Among(name, {kVideoAnalyseCaps, kEventHandlerCaps, kOldEventHandlerCaps, kMasterSlaveCaps, kAnalyseMode,
                        kChannels, kOldChannels});
}

int GetConfig(int64_t loginHandle, const char* name, int channel, char* buffer, int bufferSize, int* error)
{
    if (error)
        *error = 0;
    if (!buffer || bufferSize <= 0)
        return Refuse(kNetSdkErrorBadBlock, error);
    const bool done = NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!ChannelFits(device, name, channel))
            return Fail(kNetSdkErrorBadBlock);
        const auto& kept = device.analyser.configs[name];
        const auto it = kept.find(channel);
        return Put(it == kept.end() ? DefaultConfig(device, name, channel) : QByteArray::fromStdString(it->second),
                   buffer, bufferSize);
    });
    return Answer(done, error);
}

int SetConfig(int64_t loginHandle, const char* name, int channel, const char* text, int textSize, int* error)
{
    if (error)
        *error = 0;
    if (!text || textSize <= 0 || !Acceptable(text, textSize))
        return Refuse(text && textSize > 0 ? kNetSdkErrorBadConfig : kNetSdkErrorBadBlock, error);
    const std::string written(text, strnlen(text, size_t(textSize)));
    const bool done = NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!ChannelFits(device, name, channel))
            return Fail(kNetSdkErrorBadBlock);
        Sim::SimAnalyser changed = device.analyser;
        changed.configs[name][channel] = written;
        return KeepConfigs(device, changed);
    });
    return Answer(done, error);
}

int RestoreDefault(int64_t loginHandle, const void* parameter)
{
    int32_t words[2] = {};
    std::memcpy(words, parameter, sizeof words);
    if (words[0] != kNetSdkRestoreAnalyseSources)
        return Fail(kNetSdkErrorBadBlock), 0;
    return NetSdkSession::OnDevice(loginHandle, [](Sim::DeviceRecord& device) {
        if (!device.analyser.present)
            return Fail(kNetSdkErrorBadBlock);
        Sim::SimAnalyser changed = device.analyser;
        changed.configs.erase(kRemoteDevice);
        changed.configs.erase(kAnalyseSource);
        return KeepConfigs(device, changed);
    }) ? 1 : 0;
}

int Query(int64_t loginHandle, const char* method, int channel, char* buffer, int bufferSize, int* error)
{
    if (error)
        *error = 0;
    if (!buffer || bufferSize <= 0)
        return Refuse(kNetSdkErrorBadBlock, error);
    const bool done = NetSdkSession::OnDevice(loginHandle, [&](Sim::DeviceRecord& device) {
        if (!IsAnalysing(device))
            return Fail(kNetSdkErrorBadBlock);
        const Sim::SimAnalyser& analyser = device.analyser;
        if (std::strcmp(method, kAnalyseMode) == 0)
            return Put(Reply("caps", QJsonObject{{"AnalyseMode", analyser.analyseMode}}), buffer, bufferSize);
        if (std::strcmp(method, kChannels) == 0 || std::strcmp(method, kOldChannels) == 0) {
            if (!analyser.present || (!analyser.newChannelQuery && std::strcmp(method, kChannels) == 0))
                return Fail(kNetSdkErrorBadBlock);
            return Put(Reply("caps", QJsonObject{{"Channels", analyser.channels}}), buffer, bufferSize);
        }
        if (!AnalysisChannelFits(device, channel))
            return Fail(kNetSdkErrorBadBlock);
        if (std::strcmp(method, kVideoAnalyseCaps) == 0)
            return Put(Reply("caps", AnalyseCaps(device, channel)), buffer, bufferSize);
        // An older device knows only the full form: the short query fails and callers fall back.
        if (std::strcmp(method, kEventHandlerCaps) == 0)
            return device.shortEventCaps ? Put(Reply("caps", EventHandlerCaps(device, 10)), buffer, bufferSize)
                                         : Fail(kNetSdkErrorBadBlock);
        if (std::strcmp(method, kOldEventHandlerCaps) == 0) {
            if (!device.fullEventCaps)
                return Fail(kNetSdkErrorBadBlock);
            return device.garbledEventCaps ? Put(QByteArrayLiteral("{\"result\":true,\"params\":{\"caps\":"), buffer, bufferSize)
                                           : Put(Reply("caps", EventHandlerCaps(device, 29)), buffer, bufferSize);
        }
        // "capsManager.get&MasterSlaveTracker"
        return Put(Reply("caps", MasterSlaveCaps(device)), buffer, bufferSize);
    });
    return Answer(done, error);
}

} // namespace NetSdkIvs
