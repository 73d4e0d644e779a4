#include "meridmodel/acstreemodelexpand.h"

namespace MeridModel {

namespace {
const int kAccessControlType = 12;
}

ACSTreeModelExpand::ACSTreeModelExpand(MeridLogic::IDeviceManager* deviceManager,
                                       MeridLogic::IAccessControl* accessControl,
                                       MeridLogic::IAlarmManager* alarmManager, QObject* parent)
    : DeviceTreeModelBase(deviceManager, 0, parent), m_accessControl(accessControl), m_alarmManager(alarmManager)
{
    Refresh();
}

bool ACSTreeModelExpand::ShowsChannelKind(int channelKind) const
{
    return channelKind == MeridLogic::ChannelDoor;
}

void ACSTreeModelExpand::Build()
{
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        if (m_deviceManager->GetDeviceType(device.m_id) != kAccessControlType)
            continue;
        const bool online = m_deviceManager->IsDeviceOnline(device.m_id);
        QStandardItem* deviceItem = MakeItem(QString::fromStdString(device.m_name), 2, device.m_id);
        deviceItem->setData(online, TreeRoleOnline);
        deviceItem->setData(kAccessControlType, TreeRoleDeviceType);
        AppendChannelItems(deviceItem, device, 3, online);
        appendRow(deviceItem);
    }
}

} // namespace MeridModel
