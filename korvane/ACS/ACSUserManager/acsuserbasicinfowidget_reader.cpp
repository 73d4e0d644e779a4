// The basic information page's controller readers: the tree of online controllers, their sub-controllers,
// doors and readers to choose a card source from, and the card swipes the alarm hub brings from the chosen
// reader.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSUserManager/controllerreaderitems.h"
#include "ACS/ACSUserManager/acsuserbasicinfoform.h"
#include "AlarmCtrl/AlarmEventData/alarmevent.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kTypeController = 12;

using ControllerReaderItems::MakeItem;

} // namespace

void ACSUserBasicInfoWidget::LoadControllerTree()
{
    m_controllerTree->clear();
    if (!m_deviceManager)
        return;
    std::vector<int64_t> deviceIds;
    m_deviceManager->GetAllDevices(deviceIds);
    int row = 0;
    for (int64_t deviceId : deviceIds) {
        if (!m_deviceManager->IsDeviceOnline(deviceId) || m_deviceManager->GetDeviceType(deviceId) != kTypeController)
            continue;
        MeridLogic::IDevice* device = m_deviceManager->GetDevice(deviceId);
        if (!device)
            continue;
        if (m_treeExpand && m_treeExpand->DeviceIsInExpandList(deviceId))
            AddControllerWithSubControls(deviceId, device, row);
        else
            AddControllerDoors(deviceId, device, row);
        // The device manager handed out a reference.
        device->Release();
        ++row;
    }
}

void ACSUserBasicInfoWidget::AddControllerWithSubControls(qint64 deviceId, MeridLogic::IDevice* device, int row)
{
    QTreeWidgetItem* controller = MakeItem(QString::fromStdString(device->GetName()), deviceId, 0, 0);
    m_controllerTree->insertTopLevelItem(row, controller);
    std::vector<MeridModel::ACSSubControlInfo_t> subControls;
    m_treeExpand->GetSubControlInfo(deviceId, subControls);
    for (const MeridModel::ACSSubControlInfo_t& sub : subControls) {
        if (!sub.online)
            continue;
        QTreeWidgetItem* subRow = MakeItem(sub.name, deviceId, -1, 0);
        controller->addChild(subRow);
        ControllerReaderItems::AddSubControllerDoors(subRow, deviceId, sub, m_deviceManager, m_rightManager);
    }
}

void ACSUserBasicInfoWidget::AddControllerDoors(qint64 deviceId, MeridLogic::IDevice* device, int row)
{
    QTreeWidgetItem* controller = MakeItem(QString::fromStdString(device->GetName()), deviceId, 0, 0);
    m_controllerTree->insertTopLevelItem(row, controller);
    ControllerReaderItems::AddControllerDoors(controller, deviceId, m_deviceManager, m_treeExpand, m_rightManager);
}

int ACSUserBasicInfoWidget::RegisterACSListener(const QSharedPointer<AlarmEventManager>& alarmHub,
                                                const QSharedPointer<AlarmSchemeManager>& alarmSchemes)
{
    if (!alarmHub || !alarmSchemes)
        return -1;
    m_alarmHub = alarmHub;
    m_alarmSchemes = alarmSchemes;
    m_alarmHub->AddACSListener(this);
    return 0;
}

void ACSUserBasicInfoWidget::UnregisterACSListener()
{
    if (m_alarmHub)
        m_alarmHub->RemoveACSListener(this);
    m_alarmHub.reset();
    m_alarmSchemes.reset();
}

int ACSUserBasicInfoWidget::OnACSEventOccur(const AlarmEvent_t& event)
{
    AcsCardSwipe swipe;
    if (!ReadCardSwipe(event, swipe) || swipe.deviceId != m_controllerDeviceId || swipe.readerNo != m_controllerReaderNo)
        return 0;
    const QString& cardNo = swipe.cardNo;
    if (cardNo.isEmpty() || !ui->EditPersonCardNO->text().isEmpty())
        return 0;
    ui->EditPersonCardNO->setText(m_store ? m_store->GetShowCardNumber(cardNo) : cardNo);
    return 0;
}

int ACSUserBasicInfoWidget::OnACSEventDisappear(const AlarmEvent_t& event)
{
    Q_UNUSED(event)
    return 0;
}
