// The reader pop-up list of the fingerprint page: online controllers with their doors and readers (a
// centralised controller through its sub-controller 0 only), attendance terminals with their one reader,
// and the pick of a reader.
#include "ACS/ACSUserManager/acsuserfingerprintinfowidget.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxpushbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {

constexpr int kTypeController = 12;
constexpr int kTypeAttendance = 16;

using ControllerReaderItems::MakeItem;

} // namespace

void ACSUserFingerPrintInfoWidget::FillControllerTree()
{
    m_pTreeWidgetController->clear();
    if (!m_deviceManager)
        return;
    std::vector<int64_t> deviceIds;
    m_deviceManager->GetAllDevices(deviceIds);
    int position = 0;
    for (int64_t deviceId : deviceIds) {
        if (!m_deviceManager->IsDeviceOnline(deviceId))
            continue;
        const int type = m_deviceManager->GetDeviceType(deviceId);
        if (type == kTypeController) {
            MeridLogic::IDevice* device = m_deviceManager->GetDevice(deviceId);
            if (!device)
                continue;
            const QString name = QString::fromStdString(device->GetName());
            // The device manager handed out a reference.
            device->Release();
            // Fingerprints are taken only on the readers of a centralised controller's first sub-controller.
            ControllerReaderItems::InsertController(m_pTreeWidgetController, position++, deviceId, name,
                                                    m_deviceManager, m_treeExpand, m_rightManager, 0);
        } else if (type == kTypeAttendance) {
            MeridLogic::LogicDeviceInfo info;
            if (m_deviceManager->GetDeviceInfo(deviceId, info) != 0)
                continue;
            AddAttendanceTerminal(deviceId, QString::fromStdString(info.m_name), position);
            ++position;
        }
    }
}

void ACSUserFingerPrintInfoWidget::AddAttendanceTerminal(qint64 deviceId, const QString& name, int position)
{
    QTreeWidgetItem* terminal = MakeItem(name, deviceId, 0, 0);
    m_pTreeWidgetController->insertTopLevelItem(position, terminal);
    terminal->addChild(MakeItem(tr("Reader") + QLatin1Char('1'), deviceId, 0, 1));
}

void ACSUserFingerPrintInfoWidget::HideDevicesOfType(int deviceType)
{
    for (int i = 0; i < m_pTreeWidgetController->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_pTreeWidgetController->topLevelItem(i);
        const qint64 deviceId = item->data(0, kRoleDevice).toLongLong();
        if (m_deviceManager && m_deviceManager->GetDeviceType(deviceId) == deviceType)
            item->setHidden(true);
    }
}

void ACSUserFingerPrintInfoWidget::OnSelectCmbController()
{
    for (int i = 0; i < m_pTreeWidgetController->topLevelItemCount(); ++i)
        m_pTreeWidgetController->topLevelItem(i)->setHidden(false);
    const int kind = m_pCboFingerReader->currentIndex();
    if (kind == KindControllerReader)
        HideDevicesOfType(kTypeAttendance);
    else if (kind == KindAttendance)
        HideDevicesOfType(kTypeController);
    const QRect g = m_pCboReader->geometry();
    m_pTreeWidgetController->setGeometry(g.left() + 20, g.top() + g.height() + 14, g.width(), height() / 3);
    m_pTreeWidgetController->show();
    m_pTreeWidgetController->raise();
}

void ACSUserFingerPrintInfoWidget::OnClickControllerTreeItem(QTreeWidgetItem* pCurrentItem, int iIndex)
{
    Q_UNUSED(iIndex);
    if (!pCurrentItem || !pCurrentItem->parent())
        return;
    m_pCboReader->clear();
    const qint64 deviceId = pCurrentItem->data(0, kRoleDevice).toLongLong();
    const int doorNo = pCurrentItem->data(0, kRoleDoor).toInt();
    const int readerNo = pCurrentItem->data(0, kRoleReader).toInt();
    if (readerNo <= 0)
        return;
    m_iDoorNo = doorNo;
    m_i64DeviceId = deviceId;
    m_pCboReader->setEditText(pCurrentItem->text(0));
    m_strReaderText = pCurrentItem->text(0);
    m_iReaderNo = readerNo;
    m_pBtnAdd->setEnabled(true);
    m_iReaderKind = m_pCboFingerReader->currentIndex();
    m_pTreeWidgetController->hide();
}
