#include "meridmodel/regiontreemodel.h"

namespace MeridModel {

RegionTreeModel::RegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : DeviceTreeModelBase(deviceManager, mode, parent)
{
    Refresh();
}

QString RegionTreeModel::MimeType()
{
    return QStringLiteral("RegionTree-DragDrop");
}

void RegionTreeModel::Build()
{
    std::vector<MeridLogic::RegionInfo_t> regions;
    m_deviceManager->GetRegionTree(regions);
    QHash<qint64, QStandardItem*> regionItems;
    for (const MeridLogic::RegionInfo_t& region : regions)
        regionItems.insert(region.m_id, MakeItem(QString::fromStdString(region.m_name), 1, region.m_id));
    for (const MeridLogic::RegionInfo_t& region : regions) {
        QStandardItem* item = regionItems.value(region.m_id);
        QStandardItem* parentItem = region.m_parentId != region.m_id ? regionItems.value(region.m_parentId, nullptr)
                                                                     : nullptr;
        if (parentItem)
            parentItem->appendRow(item);
        else
            appendRow(item);
        for (const int64_t channelId : region.m_channelIds) {
            MeridLogic::ChannelRecord channel;
            if (m_deviceManager->GetChannel(channelId, channel) == 0 && ShowsChannelKind(channel.m_kind))
                item->appendRow(MakeChannelItem(channel, 2, m_deviceManager->IsDeviceOnline(channel.m_deviceId)));
        }
    }
    std::vector<MeridLogic::EmapInfo_t> maps;
    m_deviceManager->GetEmapList(maps);
    for (auto it = regionItems.cbegin(); it != regionItems.cend(); ++it)
        AppendEmapItems(it.value(), maps, it.key(), false, 3);
}

QStringList RegionTreeModel::mimeTypes() const
{
    return QStringList(MimeType());
}

QMimeData* RegionTreeModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    const QModelIndex index = indexes.first();
    const qint64 id = index.data(TreeRoleNodeId).toLongLong();
    const qint32 kind = index.data(TreeRoleNodeKind).toInt();
    qint32 type = 0;
    MeridLogic::ChannelRecord channel;
    if (kind == 2 && m_deviceManager->GetChannel(id, channel) == 0)
        type = qMax(0, m_deviceManager->GetDeviceType(channel.m_deviceId));
    return EncodeDragNode(MimeType(), id, kind, type);
}

bool RegionTreeModel::ParserMimeData(const QMimeData* data, tagMimeData& node)
{
    return DecodeDragNode(data, MimeType(), &node.id, &node.kind, &node.type);
}

} // namespace MeridModel
