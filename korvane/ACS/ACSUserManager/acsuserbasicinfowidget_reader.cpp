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
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "lxgui/lxlineedit.h"
#include "meridmodel/acsuserdatamanager.h"

namespace {
constexpr int kTypeController = 12;

using ControllerReaderItems::MakeItem;

// The events a controller sends for a card held to a reader (opened, refused, unknown card, ...).
bool IsCardSwipeType(int type)
{
    return (type >= 107 && type <= 143) || type == 147 || type == 148 || (type >= 163 && type <= 165);
}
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
    for (const MeridLogic::SubControlInfo& sub : m_treeExpand->GetSubControls(deviceId)) {
        if (!sub.bOnline)
            continue;
        QTreeWidgetItem* subRow = MakeItem(QString::fromLocal8Bit(sub.strName.c_str()), deviceId, -1, 0);
        controller->addChild(subRow);
        for (int32_t doorNo : sub.doors) {
            MeridLogic::ChannelRecord channel;
            if (!ControllerReaderItems::FindDoorChannel(m_deviceManager, deviceId, doorNo, channel))
                continue;
            QTreeWidgetItem* door = MakeItem(QString::fromStdString(channel.m_name), deviceId, doorNo, 0);
            subRow->addChild(door);
            MeridModel::_AcsReaderInfo names;
            if (m_rightManager)
                m_rightManager->GetDoorReaderInfo(uint64_t(channel.m_id), names);
            // A door that lists fewer reader numbers than it has names gets rows only for the numbers.
            const std::vector<int> readers = m_treeExpand->GetReadersOfSubControl(deviceId, doorNo);
            if (!names.strFirstReader.isEmpty() && !readers.empty())
                door->addChild(MakeItem(names.strFirstReader, deviceId, doorNo, readers[0]));
            if (!names.strSecondReader.isEmpty() && sub.bBidirectional && readers.size() > 1)
                door->addChild(MakeItem(names.strSecondReader, deviceId, doorNo, readers[1]));
        }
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
    if (!IsCardSwipeType(event.key.AlarmType) || event.baExtraData.isEmpty())
        return 0;
    qint64 deviceId = -1;
    int channelNo = -1;
    const QByteArray source = event.key.strEventSource.toLatin1();
    if (ParseChannelIdString(source.constData(), &deviceId, &channelNo) != 0 || deviceId != m_controllerDeviceId)
        return 0;
    // A record too short to hold the reader text (or the card) reads as empty: an ignored swipe.
    const AcsAccessRecord record(event.baExtraData);
    bool numeric = false;
    const int readerNo = record.ReaderText().toInt(&numeric);
    if (!numeric || readerNo != m_controllerReaderNo)
        return 0;
    const QString cardNo = record.CardNo();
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
