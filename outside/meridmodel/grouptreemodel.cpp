#include "meridmodel/grouptreemodel.h"

#include <algorithm>

namespace MeridModel {

GroupTreeModel::GroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : DeviceTreeModelBase(deviceManager, mode, parent)
{
    Refresh();
}

QString GroupTreeModel::MimeType()
{
    return QStringLiteral("GroupTree-DragDrop");
}

void GroupTreeModel::Build()
{
    std::vector<MeridLogic::OrganizationNode> groups;
    m_deviceManager->GetOrganizationTree(groups);
    QHash<qint64, QStandardItem*> groupItems;
    // Parents may follow their children in the list: place groups until nothing moves.
    std::vector<MeridLogic::OrganizationNode> pending = groups;
    bool placed = true;
    while (!pending.empty() && placed) {
        placed = false;
        for (auto it = pending.begin(); it != pending.end();) {
            QStandardItem* parentItem = groupItems.value(it->m_parentId, nullptr);
            const bool isRoot = !groupItems.contains(it->m_parentId) &&
                                std::none_of(groups.begin(), groups.end(), [&](const MeridLogic::OrganizationNode& g) {
                                    return g.m_id == it->m_parentId;
                                });
            if (!parentItem && !isRoot) {
                ++it;
                continue;
            }
            QStandardItem* item = MakeItem(QString::fromStdString(it->m_name), 1, it->m_id);
            if (parentItem)
                parentItem->appendRow(item);
            else
                appendRow(item);
            groupItems.insert(it->m_id, item);
            it = pending.erase(it);
            placed = true;
        }
    }

    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        QStandardItem* groupItem = groupItems.value(device.m_groupId, nullptr);
        if (!groupItem && rowCount() > 0)
            groupItem = item(0);   // a device of an unknown group shows under the first group
        const bool online = m_deviceManager->IsDeviceOnline(device.m_id);
        QStandardItem* deviceItem = MakeItem(QString::fromStdString(device.m_name), 2, device.m_id);
        deviceItem->setData(online, TreeRoleOnline);
        const int type = m_deviceManager->GetDeviceType(device.m_id);
        deviceItem->setData(qMax(0, type), TreeRoleDeviceType);
        // In mode 2 a single-channel device's node stands for its channel.
        if (m_mode != 2 || type != 1)
            AppendDeviceChildren(deviceItem, device, online);
        if (groupItem)
            groupItem->appendRow(deviceItem);
        else
            appendRow(deviceItem);
    }

    std::vector<MeridLogic::EmapInfo_t> maps;
    m_deviceManager->GetEmapList(maps);
    for (auto it = groupItems.cbegin(); it != groupItems.cend(); ++it)
        AppendEmapItems(it.value(), maps, it.key(), true, 4);
}

void GroupTreeModel::AppendDeviceChildren(QStandardItem* deviceItem, const MeridLogic::LogicDeviceInfo& device,
                                          bool online)
{
    AppendChannelItems(deviceItem, device, 3, online, true);
}

bool GroupTreeModel::ShowsChannelKind(int channelKind) const
{
    // Modes 0 and 1 list every channel a scheme or a right can name; the tree controls narrow them down.
    // Mode 1, the client's shared tree, also carries the decoders' video outputs, which the trees that
    // bind walls white-list; every other tree control leaves them out.
    if (m_mode == 1 && channelKind == MeridLogic::ChannelVideoOutput)
        return true;
    // It also carries the door stations' indoor monitors, which only the trees that reach residents
    // (announcements) white-list.
    if (m_mode == 1 && channelKind == MeridLogic::ChannelIndoorMonitor)
        return true;
    if (m_mode == 0 || m_mode == 1)
        return channelKind == MeridLogic::ChannelVideo || channelKind == MeridLogic::ChannelAlarmInput ||
               channelKind == MeridLogic::ChannelAlarmOutput;
    return DeviceTreeModelBase::ShowsChannelKind(channelKind);
}

QStringList GroupTreeModel::mimeTypes() const
{
    return QStringList(MimeType());
}

QMimeData* GroupTreeModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    const QModelIndex index = indexes.first();
    tagMimeData node;
    node.id = index.data(TreeRoleNodeId).toLongLong();
    node.kind = index.data(TreeRoleNodeKind).toInt();
    const qint64 deviceId = node.kind == 2 ? node.id : node.kind == 3 ? index.parent().data(TreeRoleNodeId).toLongLong() : -1;
    node.type = deviceId >= 0 ? qMax(0, m_deviceManager->GetDeviceType(deviceId)) : 0;
    return EncodeDragNode(MimeType(), node.id, node.kind, node.type);
}

bool GroupTreeModel::ParserMimeData(const QMimeData* data, tagMimeData& node)
{
    return DecodeDragNode(data, MimeType(), &node.id, &node.kind, &node.type);
}

} // namespace MeridModel
