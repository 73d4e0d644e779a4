// The context menus of the console's trees and what their items start: monitoring, card and face drawing,
// the controller's re-synchronisation, restart, details, door commands and e-maps. Everything here runs
// on the GUI thread.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <mutex>
#include <utility>


#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/devicedetailedinfo.h"
#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSMainControl/drawuserfacedatainfo.h"
#include "ACS/ACSMainControl/acsmenu.h"
#include "Emap/createemap.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {

constexpr int kAccessControllerType = 12;
constexpr int kConfirmButton = 0x400;
constexpr int kCancelButton = 0x2000;

enum MenuAction {
    ActionMonitor = 8,
    ActionDetail = 9,
    ActionDrawCard = 10,
    ActionSyncDevice = 11,
    ActionShowAllDoor = 12,
    ActionReboot = 13,
    ActionRenameDoor = 16,
    ActionDoorConfig = 17,
    ActionDrawFace = 18,
    ActionOpenDoor = 19,
    ActionCloseDoor = 20,
    ActionEditEmap = 22,
    ActionDeleteEmap = 23,
    ActionRenameEmap = 24,
};

} // namespace

void ACSMainControl::InitMenuConnections()
{
    qRegisterMetaType<QList<QString>>("QList<QString>");
    connect(this, &ACSMainControl::SignalDrawCardInfomation, this, &ACSMainControl::OnDrawCardInfomation,
            Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalDrawCardBatchDevice, this, &ACSMainControl::OnDrawCardBatchDevice,
            Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalDrawCardEnd, this, &ACSMainControl::OnDrawCardEnd, Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalGetFaceDataFinish, this, &ACSMainControl::OnGetFaceDataFinish,
            Qt::QueuedConnection);
    LoadStoppedMonitors();

    delete m_pDrawCardInfo;
    m_pDrawCardInfo = new DrawCardInfo(m_services.personStore, m_services.accessControl, this);
    m_pDrawCardInfo->hide();
    connect(m_pDrawCardInfo, &DrawCardInfo::SignalStopDrawInfo, this, &ACSMainControl::OnStopDrawInfo);
    delete m_pFaceDataInfo;
    m_pFaceDataInfo = new DrawUserFaceDataInfo(m_services.personStore, m_services.accessControl, this);
    m_pFaceDataInfo->hide();
    connect(m_pFaceDataInfo, &DrawUserFaceDataInfo::SignalStopDrawInfo, this, &ACSMainControl::OnStopDrawInfo);

    if (m_services.sdkEntity)
        m_pDataQuery =
            dynamic_cast<OrbSdk::IORBSDKDataQuery*>(m_services.sdkEntity->GetModule(OrbSdk::ORBSDK_MODULE_DATAQUERY));
    if (m_pDataQuery) {
        m_pDataQuery->UnregisterCallback(&ACSMainControl::FaceDataCallback, this);
        m_pDataQuery->RegisterCallback(&ACSMainControl::FaceDataCallback, this);
    }
}

void ACSMainControl::ReleaseMenuConnections()
{
    // The callback goes before what it reaches; Unregister waits for a call under way.
    if (m_pDataQuery)
        m_pDataQuery->UnregisterCallback(&ACSMainControl::FaceDataCallback, this);
    m_pDataQuery = nullptr;
    delete m_pDeviceDetail;
    m_pDeviceDetail = nullptr;
    delete m_pDrawCardInfo;
    m_pDrawCardInfo = nullptr;
    delete m_pFaceDataInfo;
    m_pFaceDataInfo = nullptr;
}

void ACSMainControl::LoadStoppedMonitors()
{
    std::vector<int64_t> stopped;
    if (m_services.accessControl) {
        int rows = 0;
        int columns = 0;
        const std::vector<std::vector<std::string>> table =
            m_services.accessControl->GetStopMonitorTable(rows, columns);
        std::vector<std::string> texts;
        for (int row = 1; row <= rows && row < int(table.size()); ++row)
            texts.insert(texts.end(), table[size_t(row)].begin(), table[size_t(row)].end());
        // A table that does not hold what it claims is no table.
        if (!texts.empty() && int(texts.size()) == rows * columns && columns >= 2) {
            for (int row = 0; row < rows; ++row) {
                bool ok = false;
                const qulonglong id = QString::fromStdString(texts[size_t(row * columns + 1)]).toULongLong(&ok);
                if (ok)
                    stopped.push_back(static_cast<int64_t>(id));
            }
        }
    }
    SetStopMonitorDevices(stopped);
}

bool ACSMainControl::SupportsFaceData(int64_t deviceId) const
{
    return m_services.treeExpand && m_services.treeExpand->IsSupportFaceData(deviceId);
}

bool ACSMainControl::Confirm(const QString& text)
{
    return LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), text, kConfirmButton | kCancelButton)
        == kConfirmButton;
}

void ACSMainControl::ShowControllerMenu(int64_t deviceId, int deviceType)
{
    if (deviceType != kAccessControllerType)
        return;
    std::vector<AcsMenuItem> items;
    items.push_back({IsStopMonitor(deviceId) ? QObject::tr("Start Real Time Monitor")
                                                : QObject::tr("Stop Real Time Monitor"),
                     ActionMonitor});
    items.push_back({tr("Draw Card Infomation"), ActionDrawCard});
    if (SupportsFaceData(deviceId))
        items.push_back({tr("Draw user face data infomation"), ActionDrawFace});
    items.push_back({tr("Issued Authorize"), ActionSyncDevice});
    items.push_back({tr("Show All Door"), ActionShowAllDoor});
    items.push_back({tr("Reboot device"), ActionReboot});
    items.push_back({tr("Detailed Info"), ActionDetail});

    switch (RunAcsMenu(this, items)) {
    case ActionMonitor:
        ToggleRealTimeMonitor(deviceId);
        break;
    case ActionDrawCard:
        if (m_services.accessControl) {
            {
                std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
                m_bDrawCard = true;
            }
            m_services.accessControl->StartDrawCardInfo(deviceId);
        }
        break;
    case ActionDrawFace:
        StartDrawFaceData(deviceId);
        break;
    case ActionSyncDevice:
        SyncDeviceData(deviceId);
        break;
    case ActionShowAllDoor:
        ShowAllDoors(deviceId);
        break;
    case ActionReboot:
        ConfirmRebootDevice(deviceId);
        break;
    case ActionDetail:
        ShowDeviceDetail(deviceId);
        break;
    default:
        break;
    }
}

bool ACSMainControl::IsDoorOpen(int64_t deviceId, int channelNumber) const
{
    if (!m_services.deviceManager)
        return false;
    for (const int64_t channelId : m_vecOpenDoors) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(channelId, channel) == 0 && channel.m_deviceId == deviceId
            && channel.m_kind == MeridLogic::ChannelDoor && channel.m_number == channelNumber)
            return true;
    }
    return false;
}

void ACSMainControl::ToggleRealTimeMonitor(int64_t deviceId)
{
    if (!m_services.accessControl || !m_services.deviceManager)
        return;
    bool monitoring = false;
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        const auto stopped = std::find(m_vecStopMonitor.begin(), m_vecStopMonitor.end(), deviceId);
        monitoring = stopped != m_vecStopMonitor.end();
        if (monitoring)
            m_vecStopMonitor.erase(stopped);
        else
            m_vecStopMonitor.push_back(deviceId);
    }
    if (monitoring)
        m_services.accessControl->StartRealTimeMonitor(deviceId);
    else
        m_services.accessControl->StopRealTimeMonitor(deviceId);
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager->GetDeviceInfo(deviceId, device) != 0)
        return;
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(channelId, channel) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        const bool open = IsDoorOpen(deviceId, channel.m_number);
        const DoorType_e code = monitoring ? (open ? DoorType_e(2) : DoorType_e(4))
                                           : (open ? DoorType_e(1) : DoorType_e(5));
        emit SignalSetDoorStateResult(channel.m_number, deviceId, true, code);
    }
}

void ACSMainControl::StartDrawFaceData(int64_t deviceId)
{
    if (!m_services.personStore || !m_pDataQuery || !m_pFaceDataInfo)
        return;
    QString first;
    {
        std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
        m_vecFaceQueue.clear();
        for (const QString& personId : m_services.personStore->GetAllPersonID())
            m_vecFaceQueue.push_back(personId);
        if (m_vecFaceQueue.empty())
            return;
        m_bFaceData = true;
        first = m_vecFaceQueue.front();
    }
    m_pDataQuery->QueryFaceData(deviceId, first.toStdString());
    MeridLogic::LogicDeviceInfo device;
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, device) != 0)
        return;
    m_pFaceDataInfo->SetDeviceId(deviceId);
    m_pFaceDataInfo->SetDeviceTitle(QString::fromStdString(device.m_name));
    emit sgnNotification(QObject::tr("Prompt"), tr("Start draw user face data infomation."), 1);
    if (!m_pFaceDataInfo->isVisible()) {
        m_pFaceDataInfo->SetWaiting(true);
        m_pFaceDataInfo->exec();
    }
}

void ACSMainControl::SyncDeviceData(int64_t deviceId)
{
    if (!Confirm(tr("Are you sure to delete all device information(excluding card record and alarm record),sync all "
                    "data with device?")))
        return;
    QString errorText;
    const bool ok = m_services.rightManager && m_services.rightManager->RightDataDownDevice(this, deviceId, errorText);
    emit sgnNotification(QObject::tr("Prompt"), ok ? tr("Sync data ok!") : tr("Sync data failure!"), 1);
}

void ACSMainControl::ShowAllDoors(int64_t deviceId)
{
    MeridLogic::LogicDeviceInfo device;
    if (m_services.deviceManager && m_services.rightManager
        && m_services.deviceManager->GetDeviceInfo(deviceId, device) == 0) {
        for (const int64_t channelId : device.m_channelIds) {
            MeridModel::_AcsReaderInfo reader;
            if (m_services.rightManager->GetDoorReaderInfo(uint64_t(channelId), reader) != 1)
                continue;
            if (!reader.bEnable) {
                reader.bEnable = true;
                m_services.rightManager->AddDoorReader(channelId, reader);
            }
            MeridLogic::ChannelRecord channel;
            if (m_services.deviceManager->GetChannel(channelId, channel) == 0)
                emit SignalSetDoorStateResult(channel.m_number, deviceId, true,
                                              IsStopMonitor(deviceId) ? DoorType_e(5) : DoorType_e(4));
        }
    }
    // Brings the controller's doors back into the trees.
    HideDisabledDoors();
}

void ACSMainControl::ConfirmRebootDevice(int64_t deviceId)
{
    if (Confirm(tr("Are you sure to reboot this device?")) && m_services.deviceManager)
        m_services.deviceManager->RebootDevice(deviceId);
}

void ACSMainControl::ShowDeviceDetail(int64_t deviceId)
{
    DeviceDetailedInfo_t info;
    if (!DeviceDetailedInfo::ReadDeviceInfo(m_services.deviceManager, deviceId, info))
        return;
    delete m_pDeviceDetail;
    m_pDeviceDetail = new DeviceDetailedInfo(this);
    m_pDeviceDetail->SetDeviceInfo(info);
    m_pDeviceDetail->exec();
    delete m_pDeviceDetail;
    m_pDeviceDetail = nullptr;
}

void ACSMainControl::ShowDoorMenu(int64_t channelId, int deviceType, const QModelIndex& index)
{
    if (deviceType != kAccessControllerType)
        return;
    const int code = RunAcsMenu(this, {{tr("Remote Open Door"), ActionOpenDoor},
                                       {tr("Remote Close Door"), ActionCloseDoor},
                                       {tr("Change Channel Name"), ActionRenameDoor},
                                       {tr("Door Configuration"), ActionDoorConfig}});
    MeridLogic::ChannelRecord channel;
    if (code == 0 || CheckDoorChannel(channelId, channel, false) != 0 || channel.m_kind != MeridLogic::ChannelDoor)
        return;
    switch (code) {
    case ActionOpenDoor:
    case ActionCloseDoor:
        SetDoorCommandOrigin(1);
        RunDoorCommand(code == ActionOpenDoor ? DoorCommand::Open : DoorCommand::Close, {channel},
                       QStringLiteral("door menu"));
        break;
    case ActionRenameDoor:
        EditVisibleTreeItem(index);
        break;
    case ActionDoorConfig:
        if (m_services.rightManager)
            m_services.rightManager->ShowDoorParameterDialog(this, channelId);
        break;
    default:
        break;
    }
}

void ACSMainControl::EditVisibleTreeItem(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    if (m_bRegionView && m_pRegionTree)
        m_pRegionTree->EditItem(index);
    else if (!m_bRegionView && m_pGroupTree)
        m_pGroupTree->EditItem(index);
}

void ACSMainControl::ShowEmapMenu(int64_t mapId, const QModelIndex& index)
{
    switch (RunAcsMenu(this, {{QObject::tr("Edit"), ActionEditEmap},
                              {QObject::tr("Delete"), ActionDeleteEmap},
                              {QObject::tr("Rename"), ActionRenameEmap}})) {
    case ActionEditEmap:
        OnInsertEmap(mapId, -1);
        break;
    case ActionDeleteEmap:
        if (Confirm(tr("Are you sure to delete the map?")))
            ::DeleteEmapTree(mapId);
        break;
    case ActionRenameEmap:
        EditVisibleTreeItem(index);
        break;
    default:
        break;
    }
}
