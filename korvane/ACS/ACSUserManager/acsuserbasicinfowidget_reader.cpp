// The basic information page's controller readers: the tree of online controllers, their sub-controllers,
// doors and readers to choose a card source from, and the card swipes the alarm hub brings from the chosen
// reader.
#include "ACS/ACSUserManager/acsuserbasicinfowidget.h"

#include <QTreeWidget>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsdoorchannel.h"
#include "ACS/ACSMainControl/acsaccessrecord.h"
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

QTreeWidgetItem* MakeRow(const QString& text, qint64 deviceId, int doorNo, int readerNo)
{
    auto* item = new QTreeWidgetItem(QStringList(text));
    item->setData(0, ACSUserBasicInfoWidget::kRoleControllerDevice, deviceId);
    item->setData(0, ACSUserBasicInfoWidget::kRoleControllerDoor, doorNo);
    item->setData(0, ACSUserBasicInfoWidget::kRoleControllerReader, readerNo);
    return item;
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
    QTreeWidgetItem* controller = MakeRow(QString::fromStdString(device->GetName()), deviceId, 0, 0);
    m_controllerTree->insertTopLevelItem(row, controller);
    for (const MeridLogic::SubControlInfo& sub : m_treeExpand->GetSubControls(deviceId)) {
        if (!sub.bOnline)
            continue;
        QTreeWidgetItem* subRow = MakeRow(QString::fromLocal8Bit(sub.strName.c_str()), deviceId, -1, 0);
        controller->addChild(subRow);
        for (int32_t doorNo : sub.doors) {
            MeridLogic::ChannelRecord channel;
            if (!FindDoorChannel(deviceId, doorNo, channel))
                continue;
            QTreeWidgetItem* door = MakeRow(QString::fromStdString(channel.m_name), deviceId, doorNo, 0);
            subRow->addChild(door);
            MeridModel::_AcsReaderInfo names;
            if (m_rightManager)
                m_rightManager->GetDoorReaderInfo(uint64_t(channel.m_id), names);
            // A door that lists fewer reader numbers than it has names gets rows only for the numbers.
            const std::vector<int> readers = m_treeExpand->GetReadersOfSubControl(deviceId, doorNo);
            if (!names.strFirstReader.isEmpty() && !readers.empty())
                door->addChild(MakeRow(names.strFirstReader, deviceId, doorNo, readers[0]));
            if (!names.strSecondReader.isEmpty() && sub.bBidirectional && readers.size() > 1)
                door->addChild(MakeRow(names.strSecondReader, deviceId, doorNo, readers[1]));
        }
    }
}

void ACSUserBasicInfoWidget::AddControllerDoors(qint64 deviceId, MeridLogic::IDevice* device, int row)
{
    QTreeWidgetItem* controller = MakeRow(QString::fromStdString(device->GetName()), deviceId, 0, 0);
    m_controllerTree->insertTopLevelItem(row, controller);
    const bool twoWay = m_treeExpand && m_treeExpand->IsBidirectionDevice(deviceId);
    std::vector<int64_t> channelIds;
    m_deviceManager->GetDeviceChannels(deviceId, channelIds);
    for (int64_t channelId : channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_deviceManager->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        const int n = channel.m_number;
        QTreeWidgetItem* door = MakeRow(QString::fromStdString(channel.m_name), deviceId, n, 0);
        controller->addChild(door);
        MeridModel::_AcsReaderInfo names;
        if (m_rightManager)
            m_rightManager->GetDoorReaderInfo(uint64_t(channelId), names);
        if (!names.strFirstReader.isEmpty())
            door->addChild(MakeRow(names.strFirstReader, deviceId, n, twoWay ? 2 * n + 1 : n + 1));
        if (!names.strSecondReader.isEmpty() && twoWay)
            door->addChild(MakeRow(names.strSecondReader, deviceId, n, 2 * n + 2));
    }
}

bool ACSUserBasicInfoWidget::FindDoorChannel(qint64 deviceId, int doorNo, MeridLogic::ChannelRecord& channel)
{
    return AccessControlUI::FindDoorChannel(m_deviceManager, deviceId, doorNo, channel);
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
