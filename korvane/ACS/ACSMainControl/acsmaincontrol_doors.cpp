// The console's door commands: one door opened or closed, every door of the shown tree kept open, kept
// closed or back to normal, the doors' states asked for, the list of open doors, a click on a door and
// the refresh of a door whose enable state changed. Every command returns at once; the controllers
// answer later through the logic module's events.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <mutex>

#include <QDateTime>
#include <QStandardItem>
#include <QTimer>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {
constexpr int kRoleNodeId = 1057;
constexpr int kRoleNodeKind = 1058;
constexpr int kKindDevice = 2;         // group tree
constexpr int kKindRegionChannel = 2;  // region tree
constexpr int kAccessControllerType = 12;
constexpr int kDoorChannel = MeridLogic::ChannelDoor;
} // namespace

void ACSMainControl::InitDoorConnections()
{
    connect(m_doorView, &EntranceGuardWidget::SignalOpen, this, &ACSMainControl::OnOpenDoor);
    connect(m_doorView, &EntranceGuardWidget::SignalClose, this, &ACSMainControl::OnCloseDoor);
    connect(m_doorView, &EntranceGuardWidget::SignalACSClicked, this, &ACSMainControl::OnACSClicked);
    connect(m_btnAlwaysOpen, &QPushButton::clicked, this, &ACSMainControl::OnAlwaysOpen);
    connect(m_btnAlwaysClose, &QPushButton::clicked, this, &ACSMainControl::OnAlwaysClose);
    connect(this, &ACSMainControl::SignalLinkAlwaysOpenOrClose, this, &ACSMainControl::OnLinkAlwaysOpenOrClose);
    connect(this, &ACSMainControl::SignalOpenStatusChanged, this, &ACSMainControl::OnOpenStatusChanged);
    if (m_services.rightManager)
        connect(m_services.rightManager, &RightManagerAnalyse::SignalRefreshMainControl, this,
                &ACSMainControl::OnRefreshDoorEnable);
    QTimer::singleShot(100, this, &ACSMainControl::OnGetDoorStatus);
}

void ACSMainControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(100, this, &ACSMainControl::OnGetDoorStatus);
}

void ACSMainControl::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    SetDoorCommandOrigin(1);
    if (m_services.accessControl)
        m_services.accessControl->OpenDoor(iUniqueID, iNo);
}

void ACSMainControl::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    SetDoorCommandOrigin(1);
    if (m_services.accessControl)
        m_services.accessControl->CloseDoor(iUniqueID, iNo);
}

void ACSMainControl::CollectControllers(std::vector<int64_t>& controllers)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    auto add = [&controllers](int64_t id) {
        if (std::find(controllers.begin(), controllers.end(), id) == controllers.end())
            controllers.push_back(id);
    };
    std::vector<QStandardItem*> items;
    if (m_pGroupTree && m_pGroupTree->isVisible()) {
        m_pGroupTree->GetAllVisibleItem(items);
        for (QStandardItem* item : items) {
            const int64_t id = item->data(kRoleNodeId).toLongLong();
            if (item->data(kRoleNodeKind).toInt() == kKindDevice && devices->GetDeviceType(id) == kAccessControllerType)
                add(id);
        }
        return;
    }
    if (!m_pRegionTree)
        return;
    m_pRegionTree->GetAllVisibleItem(items);
    for (QStandardItem* item : items) {
        MeridLogic::ChannelRecord channel;
        if (item->data(kRoleNodeKind).toInt() == kKindRegionChannel
            && devices->GetChannel(item->data(kRoleNodeId).toLongLong(), channel) == 0
            && devices->GetDeviceType(channel.m_deviceId) == kAccessControllerType)
            add(channel.m_deviceId);
    }
}

void ACSMainControl::CollectAllDoors(std::vector<MeridLogic::ChannelRecord>& doors)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices)
        return;
    std::vector<int64_t> controllers;
    CollectControllers(controllers);
    MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand;
    for (int64_t deviceId : controllers) {
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceType(deviceId) != kAccessControllerType || devices->GetDeviceInfo(deviceId, info) != 0)
            continue;
        std::vector<int64_t> channelIds;
        devices->GetDeviceChannels(deviceId, channelIds);
        const bool listed = expand && expand->DeviceIsInExpandList(deviceId);
        for (int64_t channelId : channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelId, channel) != 0)
                continue;
            if (listed && !expand->IsExitsDoor(deviceId, channel.m_number))
                continue;
            doors.push_back(channel);
        }
    }
}

void ACSMainControl::ListAllDoorsEntry(int eventType, const QString& sourceName, const QString& text)
{
    EventListInfo_t entry;
    entry.iEventType = eventType;
    entry.strEventTime = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    entry.strSourceName = sourceName;
    entry.strEventText = text;
    emit SignalLoadDoorEventInfo(entry);
}

void ACSMainControl::SendAlwaysState(const std::vector<MeridLogic::ChannelRecord>& doors, int state)
{
    if (!m_services.accessControl)
        return;
    for (const MeridLogic::ChannelRecord& door : doors) {
        if (door.m_kind == kDoorChannel)
            m_services.accessControl->SetDoorAlwaysState(door.m_deviceId, door.m_number, state);
    }
}

void ACSMainControl::OnAlwaysOpen()
{
    const QString question = m_bAlwaysOpen ? tr("Are you sure to change all doors back to normal?")
                                           : tr("Are you sure to keep all doors always open?");
    std::vector<MeridLogic::ChannelRecord> doors;
    CollectAllDoors(doors);
    // Keeping every door open only on a click: no stray Return typed as the question comes up answers it.
    if (LXGUI::LXMessageBox::ShowClickOnly(this, tr("Prompt"), question, 1024 | 8192) != 1024)
        return;
    m_bAlwaysOpen = !m_bAlwaysOpen;
    if (m_bAlwaysOpen) {
        m_bAlwaysClose = false;
        SetAlwaysButtonText(m_btnAlwaysClose, QObject::tr("Click Always Close"));
        SetAlwaysButtonText(m_btnAlwaysOpen, tr("Get Right"));
        ListAllDoorsEntry(20001, tr("All Access Control"), tr("Manage NO of All Doors"));
    } else {
        SetAlwaysButtonText(m_btnAlwaysOpen, QObject::tr("Click Always Open"));
        ListAllDoorsEntry(20002, tr("All Access Control"), tr("Manage Get Right of All Doors"));
    }
    const int state = m_bAlwaysOpen ? MeridLogic::DoorAlwaysOpen : MeridLogic::DoorAlwaysNormal;
    SendAlwaysState(doors, state);
}

void ACSMainControl::OnAlwaysClose()
{
    const QString question = m_bAlwaysClose ? tr("Are you sure to change all doors back to normal?")
                                            : tr("Are you sure to keep all doors always close?");
    std::vector<MeridLogic::ChannelRecord> doors;
    CollectAllDoors(doors);
    // Keeping every door shut locks people in (or out): as for always open, only a click answers it.
    if (LXGUI::LXMessageBox::ShowClickOnly(this, tr("Prompt"), question, 1024 | 8192) != 1024)
        return;
    m_bAlwaysClose = !m_bAlwaysClose;
    if (m_bAlwaysClose) {
        m_bAlwaysOpen = false;
        SetAlwaysButtonText(m_btnAlwaysOpen, QObject::tr("Click Always Open"));
        SetAlwaysButtonText(m_btnAlwaysClose, tr("Get Right"));
        ListAllDoorsEntry(20000, tr("All ACS Control"), tr("Manage NC of All Doors"));
    } else {
        SetAlwaysButtonText(m_btnAlwaysClose, QObject::tr("Click Always Close"));
        ListAllDoorsEntry(20002, tr("All ACS Control"), tr("Manage Get Right of All Doors"));
    }
    const int state = m_bAlwaysClose ? MeridLogic::DoorAlwaysClosed : MeridLogic::DoorAlwaysNormal;
    SendAlwaysState(doors, state);
}

void ACSMainControl::OnLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus)
{
    if (m_services.accessControl)
        m_services.accessControl->SetDoorAlwaysState(iUniqueID, iNo, iStatus);
}

void ACSMainControl::OnGetDoorStatus()
{
    if (!m_services.accessControl)
        return;
    std::vector<MeridLogic::ChannelRecord> doors;
    CollectAllDoors(doors);
    for (const MeridLogic::ChannelRecord& door : doors) {
        if (door.m_kind == kDoorChannel)
            m_services.accessControl->GetDoorStatus(door.m_deviceId, door.m_number);
    }
}

void ACSMainControl::OnOpenStatusChanged(int64_t iUniqueID, bool bOpen)
{
    std::lock_guard<wkl::DMutex> lock(m_openDoorMutex);
    const auto found = std::find(m_vecOpenDoors.begin(), m_vecOpenDoors.end(), iUniqueID);
    if (bOpen && found == m_vecOpenDoors.end())
        m_vecOpenDoors.push_back(iUniqueID);
    else if (!bOpen && found != m_vecOpenDoors.end())
        m_vecOpenDoors.erase(found);
}

bool ACSMainControl::IsDoorOpen(int64_t channelId)
{
    std::lock_guard<wkl::DMutex> lock(m_openDoorMutex);
    return std::find(m_vecOpenDoors.begin(), m_vecOpenDoors.end(), channelId) != m_vecOpenDoors.end();
}

void ACSMainControl::OnACSClicked(int iNo, int64_t iUniqueID)
{
    SelectChannelInTrees(QStringLiteral("%1$1$0$%2").arg(iUniqueID).arg(iNo));
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    // Only an answering controller has a door state to show.
    if (!devices || !devices->IsDeviceOnline(iUniqueID))
        return;
    int64_t doorChannel = -1;
    if (devices->GetDeviceType(iUniqueID) == kAccessControllerType) {
        std::vector<int64_t> channelIds;
        devices->GetDeviceChannels(iUniqueID, channelIds);
        for (int64_t channelId : channelIds) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(channelId, channel) == 0 && channel.m_kind == kDoorChannel
                && channel.m_number == iNo)
                doorChannel = channelId;
        }
    }
    const bool open = IsDoorOpen(doorChannel);
    const bool stopped = IsStopMonitor(iUniqueID);
    DoorType_e code = DOOR_CLOSED_MONITORED;
    if (stopped)
        code = open ? DOOR_OPEN_UNMONITORED : DOOR_CLOSED_UNMONITORED;
    else
        code = open ? DOOR_OPEN_MONITORED : DOOR_CLOSED_MONITORED;
    emit SignalSetDoorStateResult(iNo, iUniqueID, false, code);
    emit SignalSetDoorStateResult(iNo, iUniqueID, false, DOOR_LOCATE);
}

void ACSMainControl::OnRefreshDoorEnable(int64_t iUniqueID)
{
    MeridLogic::ChannelRecord channel;
    if (!m_services.deviceManager || m_services.deviceManager->GetChannel(iUniqueID, channel) != 0)
        return;
    emit SignalSetDoorStateResult(channel.m_number, channel.m_deviceId, true, DOOR_ENABLE_CHANGED);
    HideDisabledDoors();
}
