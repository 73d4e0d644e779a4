#include "meridmodel/devicetreemodelbase.h"

#include <QMetaObject>

namespace MeridModel {

DeviceTreeModelBase::DeviceTreeModelBase(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : QStandardItemModel(parent), m_deviceManager(deviceManager), m_mode(mode)
{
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
    m_refreshPending = false;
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
    m_items.insert(qMakePair(kind, id), item);
    return item;
}

QStandardItem* DeviceTreeModelBase::MakeChannelItem(const MeridLogic::ChannelRecord& channel, int kind, bool online)
{
    QStandardItem* item = MakeItem(QString::fromStdString(channel.m_name), kind, channel.m_id);
    item->setData(channel.m_kind, TreeRoleChannelType);
    item->setData(online, TreeRoleOnline);
    return item;
}

void DeviceTreeModelBase::AppendChannelItems(QStandardItem* parent, const MeridLogic::LogicDeviceInfo& device,
                                             int kind, bool online)
{
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_deviceManager->GetChannel(channelId, channel) == 0 && ShowsChannelKind(channel.m_kind))
            parent->appendRow(MakeChannelItem(channel, kind, online));
    }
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
