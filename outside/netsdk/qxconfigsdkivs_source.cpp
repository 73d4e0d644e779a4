// Texts of "RemoteDevice" (the analyser's remote devices) and "VideoAnalyseSource" (a channel's source).
#include "netsdk/ivsanalysesource.h"
#include "netsdk/qxconfigsdkivsrecords.h"
#include "netsdk/qxconfigsdkivstext.h"

namespace CfgSdkIvs {

namespace {

bool VideoInputJson(const IvsVideoInput& v, QJsonObject* out)
{
    out->insert(QStringLiteral("Enable"), v.bEnable);
    out->insert(QStringLiteral("Name"), FieldText(v.szName));
    out->insert(QStringLiteral("DeviceId"), FieldText(v.szDeviceId));
    out->insert(QStringLiteral("MainStreamUrl"), FieldText(v.szMainStreamUrl));
    out->insert(QStringLiteral("ExtraStreamUrl"), FieldText(v.szExtraStreamUrl));
    return true;
}

bool ReadVideoInput(const QJsonObject& in, IvsVideoInput* v)
{
    return ReadInt(in, "Enable", &v->bEnable) && PutText(in, "Name", v->szName)
        && PutText(in, "DeviceId", v->szDeviceId) && PutText(in, "MainStreamUrl", v->szMainStreamUrl)
        && PutText(in, "ExtraStreamUrl", v->szExtraStreamUrl);
}

bool DeviceJson(const IvsRemoteDevice& d, QJsonObject* out)
{
    // The video inputs the record returns: the entries-filled count, within its capacity.
    QJsonArray inputs;
    if (d.videoInputs.nFilled > d.videoInputs.nCapacity
        || !WriteList<IvsVideoInput>(d.videoInputs, d.videoInputs.nFilled, d.videoInputs.nCapacity, VideoInputJson,
                                     &inputs))
        return false;
    out->insert(QStringLiteral("Enable"), d.bEnable);
    out->insert(QStringLiteral("DeviceId"), FieldText(d.szDeviceId));
    out->insert(QStringLiteral("Name"), FieldText(d.szName));
    out->insert(QStringLiteral("Ip"), FieldText(d.szIp));
    out->insert(QStringLiteral("Port"), d.nPort);
    out->insert(QStringLiteral("User"), FieldText(d.szUser));
    out->insert(QStringLiteral("Password"), FieldText(d.szPassword));
    out->insert(QStringLiteral("Vendor"), FieldText(d.szVendor));
    out->insert(QStringLiteral("VideoChannels"), d.nVideoChannelCount);
    out->insert(QStringLiteral("VideoInputs"), inputs);
    out->insert(QStringLiteral("Protocol"), FieldText(d.szProtocol));
    out->insert(QStringLiteral("DeviceClass"), FieldText(d.szDeviceClass));
    out->insert(QStringLiteral("Address"), FieldText(d.szAddress));
    out->insert(QStringLiteral("Definition"), d.nDefinition);
    out->insert(QStringLiteral("GB28181"), d.bGB28181);
    out->insert(QStringLiteral("LocalPort"), d.nLocalPort);
    out->insert(QStringLiteral("DeviceNumber"), FieldText(d.szDeviceNumber));
    return true;
}

bool ReadDevice(const QJsonObject& in, IvsRemoteDevice* d)
{
    return ReadInt(in, "Enable", &d->bEnable) && PutText(in, "DeviceId", d->szDeviceId) && PutText(in, "Name", d->szName)
        && PutText(in, "Ip", d->szIp) && ReadInt(in, "Port", &d->nPort) && PutText(in, "User", d->szUser)
        && PutText(in, "Password", d->szPassword) && PutText(in, "Vendor", d->szVendor)
        && ReadInt(in, "VideoChannels", &d->nVideoChannelCount)
        && ReadList<IvsVideoInput>(in, "VideoInputs", &d->videoInputs, ReadVideoInput)
        && PutText(in, "Protocol", d->szProtocol) && PutText(in, "DeviceClass", d->szDeviceClass)
        && PutText(in, "Address", d->szAddress) && ReadInt(in, "Definition", &d->nDefinition)
        && ReadInt(in, "GB28181", &d->bGB28181) && ReadInt(in, "LocalPort", &d->nLocalPort)
        && PutText(in, "DeviceNumber", d->szDeviceNumber);
}

} // namespace

bool ReadRemoteDevices(const QJsonObject& in, void* record, int count)
{
    auto* devices = static_cast<IvsRemoteDevice*>(record);
    const QJsonValue value = in.value(QStringLiteral("Devices"));
    if (value.isUndefined())
        return true;
    const QJsonArray list = value.toArray();
    if (!value.isArray() || list.size() > count)
        return false;
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isObject() || !ReadDevice(list.at(i).toObject(), &devices[i]))
            return false;
    return true;
}

bool WriteRemoteDevices(const void* record, int count, QJsonObject* out)
{
    const auto* devices = static_cast<const IvsRemoteDevice*>(record);
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        QJsonObject device;
        if (!DeviceJson(devices[i], &device))
            return false;
        list.append(device);
    }
    out->insert(QStringLiteral("Devices"), list);
    return true;
}

bool ReadAnalyseSource(const QJsonObject& in, void* record)
{
    auto* s = static_cast<IvsAnalyseSource*>(record);
    const QJsonValue device = in.value(QStringLiteral("Device"));
    return ReadInt(in, "Enable", &s->bEnable) && ReadInt(in, "SourceKind", &s->nSourceKind)
        && ReadInt(in, "SourceChannel", &s->nSourceChannel) && ReadInt(in, "StreamType", &s->nStreamType)
        && PutText(in, "RemoteDevice", s->szRemoteDevice) && ReadInt(in, "DeviceInfo", &s->bDeviceInfo)
        && (device.isUndefined() || (device.isObject() && ReadDevice(device.toObject(), &s->device)))
        && PutText(in, "FilePath", s->szFilePath) && ReadInt(in, "FileType", &s->nFileType);
}

bool WriteAnalyseSource(const void* record, QJsonObject* out)
{
    const auto* s = static_cast<const IvsAnalyseSource*>(record);
    QJsonObject device;
    if (!DeviceJson(s->device, &device))
        return false;
    out->insert(QStringLiteral("Enable"), s->bEnable);
    out->insert(QStringLiteral("SourceKind"), s->nSourceKind);
    out->insert(QStringLiteral("SourceChannel"), s->nSourceChannel);
    out->insert(QStringLiteral("StreamType"), s->nStreamType);
    out->insert(QStringLiteral("RemoteDevice"), FieldText(s->szRemoteDevice));
    out->insert(QStringLiteral("DeviceInfo"), s->bDeviceInfo);
    out->insert(QStringLiteral("Device"), device);
    out->insert(QStringLiteral("FilePath"), FieldText(s->szFilePath));
    out->insert(QStringLiteral("FileType"), s->nFileType);
    return true;
}

} // namespace CfgSdkIvs
