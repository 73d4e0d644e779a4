// The mass-send-card dialog's reader picker: the online access-control controllers with their doors and
// readers (through sub-controllers on a centralised controller), and the choice of one reader.
#include "ACS/ACSUserManager/acsmasssendcarddlg.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/acsmasssendcarddlgform.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "facetta/vocombobox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsreaderinfo.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kTypeController = 12;

using ControllerReaderItems::MakeItem;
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
    QTreeWidgetItem* controller = MakeItem(name, deviceId, 0, 0);
    m_pUi->treeWidgetController->insertTopLevelItem(position, controller);
    ControllerReaderItems::AddControllerDoors(controller, deviceId, m_services.deviceManager, m_services.treeExpand,
                                              m_services.rightManager);
}

void ACSMassSendCardDlg::AddCentralisedController(qint64 deviceId, const QString& name, int position)
{
    QTreeWidgetItem* controller = MakeItem(name, deviceId, 0, 0);
    m_pUi->treeWidgetController->insertTopLevelItem(position, controller);
    std::vector<MeridModel::ACSSubControlInfo_t> subControls;
    m_services.treeExpand->GetSubControlInfo(deviceId, subControls);
    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        if (!sub.online)
            continue;
        QTreeWidgetItem* subItem = MakeItem(sub.name, deviceId, -1, 0);
        controller->addChild(subItem);
        ControllerReaderItems::AddSubControllerDoors(subItem, deviceId, sub, m_services.deviceManager,
                                                     m_services.rightManager);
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
