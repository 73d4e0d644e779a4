/*
 * Turns device manager events into rebuilds of an item tree. ResponseEvent and NotifyEvent hand
 * each event to ScheduleRefresh, which queues Refresh for the relevant ones; Refresh empties the
 * model, calls the derived class's Build and emits sgnRefreshed. Build creates its nodes through
 * MakeItem and the helpers above it, which also register them for GetItem. Item pointers live only
 * until the next Refresh, so look them up again rather than keep them.
 */
#include "meridmodel/devicetreemodelbase.h"

#include <algorithm>

#include <QDataStream>
#include <QMetaObject>
#include <QMimeData>

namespace MeridModel {

DeviceTreeModelBase::DeviceTreeModelBase(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : QStandardItemModel(parent), m_deviceManager(deviceManager), m_mode(mode)
{
    // No first build here: Build is pure virtual and the derived part does not exist yet, so the
    // derived constructor has to call Refresh.
    if (m_deviceManager)
        m_deviceManager->AddObserver(this);
}

DeviceTreeModelBase::~DeviceTreeModelBase()
{
    // Returns after a delivery in progress, so no event reaches a half-destroyed model.
    if (m_deviceManager)
        m_deviceManager->RemoveObserver(this);
}

QStandardItem* DeviceTreeModelBase::GetItem(int kind, qint64 id) const
{
    return m_items.value(qMakePair(kind, id), nullptr);
}

int DeviceTreeModelBase::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    ScheduleRefresh(event);
    return 0;
}

int DeviceTreeModelBase::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    ScheduleRefresh(event);
    return 0;
}

void DeviceTreeModelBase::ScheduleRefresh(const MeridLogic::LogicEvent* event)
{
    if (!event || event->m_result != 0)
        return;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceAdded:
    case MeridLogic::EventDeviceDeleted:
    case MeridLogic::EventDeviceModified:
    case MeridLogic::EventDeviceOnlineStateChanged:
    case MeridLogic::EventDeviceInfoChanged:
    case MeridLogic::EventEmapAdded:
    case MeridLogic::EventEmapDeleted:
    case MeridLogic::EventEmapChanged:
    case MeridLogic::EventGroupChanged:
    case MeridLogic::EventRegionChanged:
        break;
    default:
        return;
    }
    // Several changes in a row give one rebuild.
    if (!m_refreshPending.exchange(true))
        QMetaObject::invokeMethod(this, "Refresh", Qt::QueuedConnection);
}

void DeviceTreeModelBase::Refresh()
{
    // Reset before Build reads the device manager, so a change arriving during the build queues
    // another one instead of being lost.
    m_refreshPending = false;
    // Goes before clear(), which deletes the items: a slot reacting to the model reset then gets
    // null from GetItem, not a dead pointer.
    m_items.clear();
    clear();
    if (m_deviceManager)
        Build();
    emit sgnRefreshed();
}

QStandardItem* DeviceTreeModelBase::MakeItem(const QString& text, int kind, qint64 id)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(id, TreeRoleNodeId);
    item->setData(kind, TreeRoleNodeKind);
    item->setData(0, TreeRoleDeviceType);
    item->setData(0, TreeRoleChannelType);
    // A second item of the same kind and identifier replaces the first here, though both can stand
    // in the tree.
    m_items.insert(qMakePair(kind, id), item);
    return item;
}

QStandardItem* DeviceTreeModelBase::MakeChannelItem(const MeridLogic::ChannelRecord& channel, int kind, bool online)
{
    QStandardItem* item = MakeItem(QString::fromStdString(channel.m_name), kind, channel.m_id);
    item->setData(channel.m_kind, TreeRoleChannelType);
    // A negative type code is stored as 0. The device manager is used unchecked, which holds
    // because Refresh skips Build without one.
    item->setData(qMax(0, m_deviceManager->GetDeviceType(channel.m_deviceId)), TreeRoleDeviceType);
    item->setData(online, TreeRoleOnline);
    return item;
}

void DeviceTreeModelBase::AppendChannelItems(QStandardItem* parent, const MeridLogic::LogicDeviceInfo& device,
                                             int kind, bool online, bool shownOnly)
{
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_deviceManager->GetChannel(channelId, channel) == 0 && ShowsChannelKind(channel.m_kind)
            && (!shownOnly || m_deviceManager->IsChannelShown(channelId)))
            parent->appendRow(MakeChannelItem(channel, kind, online));
    }
}

void DeviceTreeModelBase::AppendEmapItems(QStandardItem* parent, const std::vector<MeridLogic::EmapInfo_t>& maps,
                                          qint64 nodeId, bool byGroup, int kind)
{
    // Top-level maps of the node (and maps whose parent is gone), then each map's own maps below it.
    std::vector<std::pair<QStandardItem*, qint64>> pending;
    for (const MeridLogic::EmapInfo_t& map : maps) {
        const bool parentKnown = std::any_of(maps.begin(), maps.end(),
                                             [&](const MeridLogic::EmapInfo_t& m) { return m.m_id == map.m_parentId; });
        if ((byGroup ? map.m_groupId : map.m_regionId) == nodeId && !parentKnown)
            pending.emplace_back(parent, map.m_id);
    }
    // Walked by index because the loop appends to the list, which would invalidate iterators. Map
    // 1 with children 2 and 3, and 4 below 2, is handled in the order 1, 2, 3, 4.
    for (size_t i = 0; i < pending.size(); ++i) {
        const auto map = std::find_if(maps.begin(), maps.end(),
                                      [&](const MeridLogic::EmapInfo_t& m) { return m.m_id == pending[i].second; });
        // Skipping a map that already has an item keeps it from appearing twice and ends the loop
        // when child lists form a circle.
        if (map == maps.end() || GetItem(kind, map->m_id))
            continue;
        QStandardItem* item = MakeItem(QString::fromStdString(map->m_name), kind, map->m_id);
        pending[i].first->appendRow(item);
        for (const int64_t child : map->m_children)
            pending.emplace_back(item, child);
    }
}

QMimeData* DeviceTreeModelBase::EncodeDragNode(const QString& mimeType, qint64 id, qint32 kind, qint32 type)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    // 16 bytes in this order and these widths (8, 4, 4); DecodeDragNode must read them the same
    // way.
    stream << id << kind << type;
    auto* data = new QMimeData;
    data->setData(mimeType, bytes);
    return data;
}

bool DeviceTreeModelBase::DecodeDragNode(const QMimeData* data, const QString& mimeType, qint64* id, int* kind,
                                         int* type)
{
    if (!data || !data->hasFormat(mimeType))
        return false;
    QByteArray bytes = data->data(mimeType);
    QDataStream stream(&bytes, QIODevice::ReadOnly);
    // Read into locals first, so that a payload cut short, which leaves the stream's status other
    // than Ok, does not touch the caller's values.
    qint64 nodeId = -1;
    qint32 nodeKind = 0;
    qint32 nodeType = 0;
    stream >> nodeId >> nodeKind >> nodeType;
    if (stream.status() != QDataStream::Ok)
        return false;
    *id = nodeId;
    *kind = nodeKind;
    *type = nodeType;
    return true;
}

bool DeviceTreeModelBase::removeRows(int /*row*/, int /*count*/, const QModelIndex& /*parent*/)
{
    // Refresh still works, as clear() does not go through removeRows.
    return false;
}

void DeviceTreeModelBase::RefreshAlongWith(DeviceTreeModelBase* previous, DeviceTreeModelBase* source)
{
    // Cuts every connection from previous to this model, not just the refresh one. Done before
    // connecting, so passing the same model twice leaves a single connection.
    if (previous != nullptr)
        disconnect(previous, nullptr, this, nullptr);
    if (source != nullptr)
        connect(source, &DeviceTreeModelBase::sgnRefreshed, this, &DeviceTreeModelBase::Refresh);
}

bool DeviceTreeModelBase::ShowsChannelKind(int channelKind) const
{
    if (channelKind == MeridLogic::ChannelVideo)
        return true;
    // Mode 1 lists the alarm inputs and outputs as well.
    return m_mode == 1 &&
           (channelKind == MeridLogic::ChannelAlarmInput || channelKind == MeridLogic::ChannelAlarmOutput);
}

} // namespace MeridModel
