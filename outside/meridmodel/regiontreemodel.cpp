#include "meridmodel/regiontreemodel.h"

#include <QCoreApplication>

namespace MeridModel {

RegionTreeModel::RegionTreeModel(MeridLogic::IDeviceManager* deviceManager, int mode, QObject* parent)
    : DeviceTreeModelBase(deviceManager, mode, parent)
{
    Refresh();
}

void RegionTreeModel::Build()
{
    QStandardItem* region =
        MakeItem(QCoreApplication::translate("QObject", "DefaultRegion"), 1, 0);
    appendRow(region);
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    m_deviceManager->GetDeviceMap(devices);
    for (const MeridLogic::LogicDeviceInfo& device : devices) {
        const bool online = m_deviceManager->IsDeviceOnline(device.m_id);
        AppendChannelItems(region, device, 2, online);
    }
}

} // namespace MeridModel
