#include "Sources/qivschannelswebrealwidget.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include <cstring>

#include "Sources/ivschannelsource.h"
#include "Vudeve/ivswidgethelpers.h"

namespace {

constexpr int kPlatformSessionType = 1;
const QByteArray kTopGroup = QByteArrayLiteral("001");

template <size_t N>
QByteArray FieldBytes(const char (&field)[N])
{
    return QByteArray(field, int(strnlen(field, N)));
}

template <size_t N>
void PutBytes(char (&field)[N], const QByteArray& bytes)
{
    std::memset(field, 0, N);
    std::memcpy(field, bytes.constData(), size_t(qMin(bytes.size(), int(N) - 1)));
}

} // namespace

void QIvsChannelsWebRealWidget::SetWebLoginInfo(const tagLoginInfo* info)
{
    if (!info) {
        std::memset(&m_loginInfo, 0, sizeof m_loginInfo);
        m_platformMode = false;
        return;
    }
    if (m_deviceSdk.GetPlatformHandle() == 0)
        m_deviceSdk.CreatePlatformSession(kPlatformSessionType);
    m_deviceSdk.PlatformLogin(*info);
    std::memcpy(&m_loginInfo, info, sizeof m_loginInfo);
    m_platformMode = true;
}

const QIvsChannelsWebRealWidget::PlatformNode* QIvsChannelsWebRealWidget::NodeOf(const QTreeWidgetItem* item)
{
    if (!item)
        return nullptr;
    return reinterpret_cast<const PlatformNode*>(quintptr(item->data(0, Qt::UserRole).toULongLong()));
}

void QIvsChannelsWebRealWidget::on_m_trWebRemoteDevices_itemDoubleClicked(QTreeWidgetItem* item, int column)
{
    Q_UNUSED(column);
    const PlatformNode* node = NodeOf(item);
    if (item && item->childCount() == 0 && node && node->kind != 2)
        ExpandPlatformNode(item, node);
}

void QIvsChannelsWebRealWidget::ExpandPlatformNode(QTreeWidgetItem* item, const PlatformNode* node)
{
    if (!m_trWebRemoteDevices)
        return;
    if (!node) {
        m_trWebRemoteDevices->addTopLevelItems(LoadPlatformNodes(kTopGroup, 0, 0));
        return;
    }
    const int channels = node->kind == 1 && node->device ? node->device->nChannelCount : 0;
    const QList<QTreeWidgetItem*> children = LoadPlatformNodes(node->code, node->kind, channels);
    if (item)
        item->addChildren(children);
}

QList<QTreeWidgetItem*> QIvsChannelsWebRealWidget::LoadPlatformNodes(const QByteArray& code, int kind,
                                                                    int channelCount)
{
    QList<QTreeWidgetItem*> items;
    const auto addItem = [&](PlatformNode* node, const char* name, const QIcon& icon) {
        m_platformNodes.append(node);
        auto* item = new QTreeWidgetItem;
        item->setText(0, QString::fromUtf8(name));
        item->setIcon(0, icon);
        item->setData(0, Qt::UserRole, QVariant::fromValue<quint64>(reinterpret_cast<quintptr>(node)));
        items.append(item);
    };
    if (kind == 0) {
        auto* group = new ORBSDK_DGroupInfo;
        std::memset(group, 0, sizeof *group);
        if (m_deviceSdk.LoadPlatformGroup(code.constData(), group) != 0) {
            delete group;
            return items;
        }
        m_platformGroups.append(group);
        for (uint32_t i = 0; i < group->nRetGroupCount; ++i) {
            auto* node = new PlatformNode;
            node->kind = 0;
            node->code = FieldBytes(group->pGroups[i].szCode);
            node->group = &group->pGroups[i];
            addItem(node, group->pGroups[i].szName, m_groupIcon);
        }
        for (uint32_t i = 0; i < group->nRetDeviceCount; ++i) {
            auto* node = new PlatformNode;
            node->kind = 1;
            node->code = FieldBytes(group->pDevices[i].szCode);
            node->device = &group->pDevices[i];
            addItem(node, group->pDevices[i].szName, m_deviceIcon);
        }
    } else if (kind == 1) {
        auto* list = new ORBSDK_ChannelList;
        std::memset(list, 0, sizeof *list);
        if (channelCount < 0 || m_deviceSdk.GetPlatformChannels(code.constData(), unsigned(channelCount), list) != 0) {
            delete list;
            return items;
        }
        m_platformChannelLists.append(list);
        for (uint32_t i = 0; i < list->nRetCount; ++i) {
            auto* node = new PlatformNode;
            node->kind = 2;
            node->code = FieldBytes(list->pChannels[i].szId);
            node->index = int(i);
            node->channel = &list->pChannels[i];
            addItem(node, list->pChannels[i].szName, m_channelIcon);
        }
    }
    return items;
}

void QIvsChannelsWebRealWidget::FreePlatformData()
{
    for (IvsRemoteDevice* device : m_platformDevices)
        FreeRemoteDevice(device);
    m_platformDevices.clear();
    if (m_trWebRemoteDevices)
        m_trWebRemoteDevices->clear();
    for (ORBSDK_DGroupInfo* group : m_platformGroups) {
        CIvsDeviceSdk::ReleasePlatformGroup(group);
        delete group;
    }
    m_platformGroups.clear();
    for (ORBSDK_ChannelList* list : m_platformChannelLists) {
        CIvsDeviceSdk::ReleasePlatformChannels(list);
        delete list;
    }
    m_platformChannelLists.clear();
    qDeleteAll(m_platformNodes);
    m_platformNodes.clear();
}

QList<QTreeWidgetItem*> QIvsChannelsWebRealWidget::SelectedPlatformSources() const
{
    QList<QTreeWidgetItem*> out;
    for (QTreeWidgetItem* selected : m_trWebRemoteDevices->selectedItems()) {
        const PlatformNode* node = NodeOf(selected);
        if (!node)
            continue;
        if (node->kind == 2) {
            if (!out.contains(selected))
                out.append(selected);
        } else if (node->kind == 1) {
            for (int i = 0; i < selected->childCount(); ++i)
                if (!out.contains(selected->child(i)))
                    out.append(selected->child(i));
        } else {
            GetGroupChannels(selected, out);
        }
    }
    return out;
}

void QIvsChannelsWebRealWidget::GetGroupChannels(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& out) const
{
    for (int i = 0; i < item->childCount(); ++i) {
        QTreeWidgetItem* child = item->child(i);
        const PlatformNode* node = NodeOf(child);
        if (!node)
            continue;
        if (node->kind == 0) {
            GetGroupChannels(child, out);
        } else if (node->kind == 1) {
            for (int j = 0; j < child->childCount(); ++j)
                if (!out.contains(child->child(j)))
                    out.append(child->child(j));
        }
    }
}

bool QIvsChannelsWebRealWidget::HoldsPlatform(const IvsChannelSource& channel, QTreeWidgetItem* source) const
{
    if (!IsPlatform(channel.link))
        return false;
    const PlatformNode* node = NodeOf(source);
    const PlatformNode* parent = NodeOf(source->parent());
    if (!node || !parent || !parent->device)
        return false;
    const auto* device = static_cast<const IvsRemoteDevice*>(channel.link);
    return FieldBytes(parent->device->szName) == FieldBytes(device->szName)
        && node->index == channel.source.nSourceChannel;
}

IvsRemoteDevice* QIvsChannelsWebRealWidget::MakeRemoteDevice(const ORBSDK_DeviceInfo& platformDevice) const
{
    IvsRemoteDevice* device = NewRemoteDevice(true);
    device->bEnable = 1;
    PutBytes(device->szDeviceId, FieldBytes(platformDevice.szCode));
    PutBytes(device->szIp, FieldBytes(platformDevice.szIp));
    CopyTextToField(QString::fromUtf8(FieldBytes(platformDevice.szName)), device->szName, int(sizeof device->szName));
    device->nPort = platformDevice.nPort;
    device->nVideoChannelCount = platformDevice.nChannelCount;
    PutBytes(device->szUser, FieldBytes(platformDevice.szUserName));
    PutBytes(device->szPassword, FieldBytes(platformDevice.szPassword));
    if (platformDevice.nMaker == 1)
        PutBytes(device->szVendor, QByteArrayLiteral("Halvern"));
    else if (platformDevice.nMaker == 2)
        PutBytes(device->szVendor, QByteArrayLiteral("HIKVISION"));
    if (IvsVideoInput* input = VideoInputOf(*device)) {
        input->bEnable = 1;
        device->videoInputs.nFilled = 1;
    }
    return device;
}

void QIvsChannelsWebRealWidget::MakeVideoInput(const IvsRemoteDevice& device, const char* channelId, int streamType,
                                               IvsVideoInput* out) const
{
    std::memset(static_cast<void*>(out), 0, sizeof *out);
    out->nSize = int32_t(sizeof *out);
    out->bEnable = device.bEnable;
    std::memcpy(out->szName, device.szName, sizeof out->szName);
    std::memcpy(out->szDeviceId, device.szDeviceId, sizeof out->szDeviceId);
    const QByteArray address = MakeRtspUrl(channelId, streamType).toLocal8Bit();
    if (streamType == 1)
        PutBytes(out->szMainStreamUrl, address);
    else
        PutBytes(out->szExtraStreamUrl, address);
}

void QIvsChannelsWebRealWidget::AssignWebSource(QTreeWidgetItem* source, IvsChannelSource& channel,
                                                QTreeWidgetItem* item)
{
    const PlatformNode* node = NodeOf(source);
    const PlatformNode* parent = NodeOf(source->parent());
    if (!node || !parent || !parent->device)
        return;
    IvsRemoteDevice* made = MakeRemoteDevice(*parent->device);
    IvsRemoteDevice* device = FindRemoteDevice(made->szName, m_platformDevices);
    if (device) {
        IvsBufferRegistry::Free(device->videoInputs.buffer);
        *device = *made;
        delete made;
    } else {
        device = made;
        m_platformDevices.append(device);
    }
    channel.link = device;
    channel.source.nSourceChannel = node->index;
    channel.source.bEnable = 1;
    channel.source.bDeviceInfo = 1;
    if (channel.source.nStreamType != 1 && channel.source.nStreamType != 2)
        channel.source.nStreamType = 1;
    if (IvsVideoInput* input = VideoInputOf(channel.source.device)) {
        MakeVideoInput(*device, node->channel ? node->channel->szId : nullptr, channel.source.nStreamType, input);
        channel.source.device.videoInputs.nFilled = 1;
    }
    RefreshItem(channel, item);
}

bool QIvsChannelsWebRealWidget::IsDeviceUnshared(const IvsRemoteDevice* device) const
{
    int users = 0;
    for (const IvsChannelSource* channel : m_channels)
        if (channel->link == device)
            ++users;
    return users < 2;
}

void QIvsChannelsWebRealWidget::ReleaseWebSource(IvsChannelSource& channel, QTreeWidgetItem* item)
{
    auto* device = static_cast<IvsRemoteDevice*>(channel.link);
    if (IsDeviceUnshared(device) && m_platformDevices.removeOne(device))
        FreeRemoteDevice(device);
    channel.link = nullptr;
    channel.source.bEnable = 0;
    if (IvsVideoInput* input = VideoInputOf(channel.source.device)) {
        std::memset(input->szMainStreamUrl, 0, sizeof input->szMainStreamUrl);
        std::memset(input->szExtraStreamUrl, 0, sizeof input->szExtraStreamUrl);
    }
    channel.source.device.videoInputs.nFilled = 0;
    RefreshItem(channel, item);
}

QString QIvsChannelsWebRealWidget::MakeRtspUrl(const char* channelId, int streamType) const
{
    if (!channelId || streamType < 1 || streamType > 3)
        return QString();
    QString id = QString::fromLocal8Bit(channelId);
    const int first = id.indexOf(QLatin1Char('$'));
    if (first >= 0)
        id = id.left(first) + QStringLiteral("%24") + id.mid(id.lastIndexOf(QLatin1Char('$')) + 1);
    const QString server = QString::fromLocal8Bit(m_loginInfo.szServerIp,
                                                  int(strnlen(m_loginInfo.szServerIp, sizeof m_loginInfo.szServerIp)));
    return QStringLiteral("rtsp://%1:%2/trel/monitor/param?cameraid=%3&substream=%4&trackID=701")
        .arg(server, QStringLiteral("9090"), id)
        .arg(streamType);
}

bool QIvsChannelsWebRealWidget::ReplaceSubstream(QString& address, int streamType)
{
    const QString key = QStringLiteral("substream=");
    const int p = address.indexOf(key);
    if (address.isEmpty() || streamType < 1 || streamType > 3 || p < 0)
        return false;
    address = address.left(p + key.size()) + QString::number(streamType) + QStringLiteral("&trackID=701");
    return true;
}

void QIvsChannelsWebRealWidget::AdaptPlatformStream(IvsChannelSource& channel)
{
    IvsRemoteDevice& carried = channel.source.device;
    IvsVideoInput* input = VideoInputOf(carried);
    if (!input || carried.videoInputs.nFilled <= 0)
        return;
    const int type = channel.source.nStreamType;
    QString address = QString::fromLocal8Bit(FieldBytes(input->szMainStreamUrl));
    bool rewritten = ReplaceSubstream(address, type);
    if (!rewritten) {
        address = QString::fromLocal8Bit(FieldBytes(input->szExtraStreamUrl));
        rewritten = ReplaceSubstream(address, type);
    }
    std::memset(input->szMainStreamUrl, 0, sizeof input->szMainStreamUrl);
    std::memset(input->szExtraStreamUrl, 0, sizeof input->szExtraStreamUrl);
    if (!rewritten)
        return;
    if (type == 1)
        PutBytes(input->szMainStreamUrl, address.toLocal8Bit());
    else
        PutBytes(input->szExtraStreamUrl, address.toLocal8Bit());
}
