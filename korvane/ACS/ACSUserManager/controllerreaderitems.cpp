#include "ACS/ACSUserManager/controllerreaderitems.h"

#include <vector>

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace ControllerReaderItems {

namespace {
constexpr int kTypeController = 12;
} // namespace

QTreeWidgetItem* MakeItem(const QString& text, qint64 deviceId, int doorNo, int readerNo)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, kRoleDevice, deviceId);
    item->setData(0, kRoleDoor, doorNo);
    item->setData(0, kRoleReader, readerNo);
    return item;
}

void AddControllerDoors(QTreeWidgetItem* controller, qint64 deviceId, MeridLogic::IDeviceManager* devices,
                        const MeridModel::ACSTreeModelExpand* treeExpand, const RightManagerAnalyse* rights)
{
    const bool twoReaders = treeExpand && treeExpand->IsBidirectionDevice(deviceId);
    std::vector<int64_t> channelIds;
    devices->GetDeviceChannels(deviceId, channelIds);
    for (int64_t channelId : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        const int n = channel.m_number;
        QTreeWidgetItem* door = MakeItem(QString::fromStdString(channel.m_name), deviceId, n, 0);
        controller->addChild(door);
        MeridModel::_AcsReaderInfo names;
        if (rights)
            rights->GetDoorReaderInfo(uint64_t(channelId), names);
        if (!names.strFirstReader.isEmpty())
            door->addChild(MakeItem(names.strFirstReader, deviceId, n, twoReaders ? 2 * n + 1 : n + 1));
        if (!names.strSecondReader.isEmpty() && twoReaders)
            door->addChild(MakeItem(names.strSecondReader, deviceId, n, 2 * n + 2));
    }
}

void AddSubControllerDoors(QTreeWidgetItem* subControl, qint64 deviceId, const MeridModel::ACSSubControlInfo_t& sub,
                           MeridLogic::IDeviceManager* devices, const RightManagerAnalyse* rights)
{
    for (const MeridModel::ACSSubControlDoor_t& entry : sub.doors) {
        MeridLogic::ChannelRecord channel;
        if (!AccessControlUI::FindDoorChannel(devices, deviceId, entry.doorNo, channel))
            continue;
        QTreeWidgetItem* door = MakeItem(QString::fromStdString(channel.m_name), deviceId, channel.m_number, 0);
        subControl->addChild(door);
        MeridModel::_AcsReaderInfo names;
        if (rights)
            rights->GetDoorReaderInfo(uint64_t(channel.m_id), names);
        bool numeric = false;
        const int first = entry.readers.value(0).toInt(&numeric, 10);
        if (!names.strFirstReader.isEmpty() && numeric)
            door->addChild(MakeItem(names.strFirstReader, deviceId, channel.m_number, first));
        const int second = entry.readers.value(1).toInt(&numeric, 10);
        if (sub.bidirectional && !names.strSecondReader.isEmpty() && numeric)
            door->addChild(MakeItem(names.strSecondReader, deviceId, channel.m_number, second));
    }
}

void InsertController(QTreeWidget* tree, int position, qint64 deviceId, const QString& name,
                      MeridLogic::IDeviceManager* devices, const MeridModel::ACSTreeModelExpand* treeExpand,
                      const RightManagerAnalyse* rights, int onlySubControl)
{
    QTreeWidgetItem* controller = MakeItem(name, deviceId, 0, 0);
    tree->insertTopLevelItem(position, controller);
    if (!treeExpand || !treeExpand->DeviceIsInExpandList(deviceId)) {
        AddControllerDoors(controller, deviceId, devices, treeExpand, rights);
        return;
    }
    AddControllerWithSubControls(controller, deviceId, devices, *treeExpand, rights, onlySubControl);
}

void AddControllerWithSubControls(QTreeWidgetItem* controller, qint64 deviceId, MeridLogic::IDeviceManager* devices,
                                  const MeridModel::ACSTreeModelExpand& treeExpand, const RightManagerAnalyse* rights,
                                  int onlySubControl)
{
    std::vector<MeridModel::ACSSubControlInfo_t> subControls;
    treeExpand.GetSubControlInfo(deviceId, subControls);
    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        if (!sub.online || (onlySubControl >= 0 && sub.number != onlySubControl))
            continue;
        QTreeWidgetItem* subItem = MakeItem(sub.name, deviceId, -1, 0);
        controller->addChild(subItem);
        AddSubControllerDoors(subItem, deviceId, sub, devices, rights);
    }
}

void AddOnlineControllers(QTreeWidget* tree, MeridLogic::IDeviceManager* devices,
                          const MeridModel::ACSTreeModelExpand* treeExpand, const RightManagerAnalyse* rights)
{
    std::vector<int64_t> deviceIds;
    devices->GetAllDevices(deviceIds);
    int position = 0;
    for (int64_t deviceId : deviceIds) {
        if (!devices->IsDeviceOnline(deviceId) || devices->GetDeviceType(deviceId) != kTypeController)
            continue;
        MeridLogic::IDevice* device = devices->GetDevice(deviceId);
        if (!device)
            continue;
        const QString name = QString::fromStdString(device->GetName());
        // The device manager handed out a reference.
        device->Release();
        InsertController(tree, position++, deviceId, name, devices, treeExpand, rights);
    }
}

} // namespace ControllerReaderItems
