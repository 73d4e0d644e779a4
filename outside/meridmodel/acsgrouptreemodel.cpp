#include "meridmodel/acsgrouptreemodel.h"

#include <algorithm>

#include "meridmodel/acstreemodelexpand.h"

namespace MeridModel {

namespace {
const int kSubControlKind = 5;
}

ACSGroupTreeModel::ACSGroupTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : GroupTreeModel(deviceManager, mode, parent)
{
    // The base built the tree before this class's channel kinds applied.
    Refresh();
}

void ACSGroupTreeModel::SetExpandInterface(ACSTreeModelExpand* expand)
{
    RefreshAlongWith(m_expand, expand);
    m_expand = expand;
    // The sub-controllers come from the expand interface.
    Refresh();
}

bool ACSGroupTreeModel::GetSubControlStatus(int64_t deviceId, int subControlNo) const
{
    return m_expand != nullptr && m_expand->GetSubControlStatus(deviceId, subControlNo);
}

bool ACSGroupTreeModel::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelVideo || channelKind == MeridLogic::ChannelAlarmInput ||
           channelKind == MeridLogic::ChannelDoor;
}

void ACSGroupTreeModel::AppendDeviceChildren(QStandardItem* deviceItem, const MeridLogic::LogicDeviceInfo& device,
                                             bool online)
{
    if (m_expand == nullptr || !m_expand->DeviceIsInExpandList(device.m_id)) {
        GroupTreeModel::AppendDeviceChildren(deviceItem, device, online);
        return;
    }
    const std::vector<MeridLogic::SubControlInfo> subControls = m_expand->GetSubControls(device.m_id);
    std::vector<QStandardItem*> subItems;
    for (const MeridLogic::SubControlInfo& sub : subControls) {
        QStandardItem* item = MakeItem(QString::fromLocal8Bit(sub.strName.c_str()), kSubControlKind, device.m_id);
        item->setData(deviceItem->data(TreeRoleDeviceType), TreeRoleDeviceType);
        item->setData(sub.nNumber, TreeRoleSubControlNo);
        subItems.push_back(item);
    }
    // Doors go below their sub-controller, every other channel stays below the device, in channel order.
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_deviceManager->GetChannel(channelId, channel) != 0 || !ShowsChannelKind(channel.m_kind) ||
            !m_deviceManager->IsChannelShown(channelId))
            continue;
        if (channel.m_kind != MeridLogic::ChannelDoor) {
            deviceItem->appendRow(MakeChannelItem(channel, 3, online));
            continue;
        }
        const int number = m_expand->GetSubControlNo(device.m_id, channel.m_number);
        const auto sub = std::find_if(subControls.begin(), subControls.end(),
                                      [number](const MeridLogic::SubControlInfo& s) { return s.nNumber == number; });
        if (sub == subControls.end())
            continue;
        subItems[static_cast<size_t>(sub - subControls.begin())]->appendRow(
            MakeChannelItem(channel, 3, online && sub->bOnline));
    }
    for (QStandardItem* item : subItems)
        deviceItem->appendRow(item);
}

} // namespace MeridModel
