// The mass-send-card dialog's reader picker: the online access-control controllers with their doors and
// readers (through sub-controllers on a centralised controller), and the choice of one reader.
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "facetta/vocombobox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kTypeController = 12;

QTreeWidgetItem* NewReaderTreeItem(const QString& text, qint64 deviceId, int doorNo, int readerNo)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, ACSMassSendCardDlg::kDeviceRole, deviceId);
    item->setData(0, ACSMassSendCardDlg::kDoorRole, doorNo);
    item->setData(0, ACSMassSendCardDlg::kReaderRole, readerNo);
    return item;
}
} // namespace

void ACSMassSendCardDlg::BuildControllerTree()
{
    m_lSelectedController = 0;
    m_pUi->treeWidgetController->clear();
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices)
        return;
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
        if (m_services.treeExpand && m_services.treeExpand->DeviceIsInExpandList(deviceId))
            AddCentralisedController(deviceId, name, position);
        else
            AddPlainController(deviceId, name, position);
        ++position;
    }
}

void ACSMassSendCardDlg::AddPlainController(qint64 deviceId, const QString& name, int position)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    QTreeWidgetItem* controller = NewReaderTreeItem(name, deviceId, 0, 0);
    m_pUi->treeWidgetController->insertTopLevelItem(position, controller);
    const bool twoReaders = m_services.treeExpand && m_services.treeExpand->IsBidirectionDevice(deviceId);
    std::vector<int64_t> channelIds;
    devices->GetDeviceChannels(deviceId, channelIds);
    for (int64_t channelId : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        const int doorNo = channel.m_number;
        QTreeWidgetItem* door = NewReaderTreeItem(QString::fromStdString(channel.m_name), deviceId, doorNo, 0);
        controller->addChild(door);
        MeridModel::_AcsReaderInfo readers;
        if (m_services.rightManager)
            m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channelId), readers);
        if (!readers.strFirstReader.isEmpty()) {
            const int readerNo = twoReaders ? 2 * doorNo + 1 : doorNo + 1;
            door->addChild(NewReaderTreeItem(readers.strFirstReader, deviceId, doorNo, readerNo));
        }
        // A one-reader door has no second reader, whatever name is stored for it.
        if (twoReaders && !readers.strSecondReader.isEmpty())
            door->addChild(NewReaderTreeItem(readers.strSecondReader, deviceId, doorNo, 2 * doorNo + 2));
    }
}

void ACSMassSendCardDlg::AddCentralisedController(qint64 deviceId, const QString& name, int position)
{
    QTreeWidgetItem* controller = NewReaderTreeItem(name, deviceId, 0, 0);
    m_pUi->treeWidgetController->insertTopLevelItem(position, controller);
    std::vector<MeridModel::ACSSubControlInfo_t> subControls;
    m_services.treeExpand->GetSubControlInfo(deviceId, subControls);
    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        if (!sub.online)
            continue;
        QTreeWidgetItem* subItem = NewReaderTreeItem(sub.name, deviceId, -1, 0);
        controller->addChild(subItem);
        for (const MeridModel::ACSSubControlDoor_t& entry : sub.doors) {
            MeridLogic::ChannelRecord channel;
            if (!AccessControlUI::FindDoorChannel(m_services.deviceManager, deviceId, entry.doorNo, channel))
                continue;
            QTreeWidgetItem* door =
                NewReaderTreeItem(QString::fromStdString(channel.m_name), deviceId, channel.m_number, 0);
            subItem->addChild(door);
            MeridModel::_AcsReaderInfo readers;
            if (m_services.rightManager)
                m_services.rightManager->GetDoorReaderInfo(static_cast<uint64_t>(channel.m_id), readers);
            // The sub-controller numbers its readers itself; a door without the number gets no reader.
            bool numeric = false;
            const int first = entry.readers.value(0).toInt(&numeric, 10);
            if (!readers.strFirstReader.isEmpty() && numeric)
                door->addChild(NewReaderTreeItem(readers.strFirstReader, deviceId, channel.m_number, first));
            const int second = entry.readers.value(1).toInt(&numeric, 10);
            if (sub.bidirectional && !readers.strSecondReader.isEmpty() && numeric)
                door->addChild(NewReaderTreeItem(readers.strSecondReader, deviceId, channel.m_number, second));
        }
    }
}

void ACSMassSendCardDlg::OnSelectCmbController()
{
    const QRect combo = m_pUi->cboSendToType->geometry();
    QTreeWidget* tree = m_pUi->treeWidgetController;
    tree->setGeometry(combo.left(), combo.top() + combo.height() + 20, combo.width() + 20, height() / 3);
    tree->show();
    tree->raise();
}

void ACSMassSendCardDlg::OnClickControllerTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex)
{
    Q_UNUSED(iIndex);
    if (!pCurrentItem || !pCurrentItem->parent())
        return;
    m_pUi->cboSendToType->clear();
    const int readerNo = pCurrentItem->data(0, kReaderRole).toInt();
    // Controllers, sub-controllers and doors only open the way to their readers.
    if (readerNo <= 0)
        return;
    m_lSelectedController = pCurrentItem->data(0, kDeviceRole).toLongLong();
    m_pUi->cboSendToType->setEditText(pCurrentItem->text(0));
    m_iSelectedReader = readerNo;
    m_pUi->treeWidgetController->hide();
}
