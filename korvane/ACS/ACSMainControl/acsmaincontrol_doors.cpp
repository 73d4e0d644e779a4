// The console's door commands: one door opened or closed, every door of the shown tree kept open, kept
// closed or back to normal, the doors' states asked for, the list of open doors, a click on a door and
// the refresh of a door whose enable state changed. Every command runs as a DoorCommand and returns at once;
// the controllers answer later through the logic module's events.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <mutex>

#include <QDateTime>
#include <QPointer>
#include <QStandardItem>
#include <QTimer>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "View/Common/doorcommand.h"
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

DoorCommand::Services ACSMainControl::DoorCommandServices() const
{
    DoorCommand::Services services;
    services.accessControl = m_services.accessControl;
    return services;
}

void ACSMainControl::RunDoorCommand(int action, const std::vector<MeridLogic::ChannelRecord>& doors,
                                    const QString& origin)
{
    DoorCommand::Target target;
    target.origin = origin;
    for (const MeridLogic::ChannelRecord& door : doors) {
        if (door.m_kind == kDoorChannel)
            target.doors.push_back({door.m_deviceId, door.m_number});
    }
    DoorCommand(DoorCommand::Action(action), target, DoorCommandServices()).Run();
}

void ACSMainControl::OnOpenDoor(int iNo, int64_t iUniqueID)
{
    SetDoorCommandOrigin(1);
    DoorCommand(DoorCommand::Open, {{{iUniqueID, iNo}}, QStringLiteral("console door")}, DoorCommandServices()).Run();
}

void ACSMainControl::OnCloseDoor(int iNo, int64_t iUniqueID)
{
    SetDoorCommandOrigin(1);
    DoorCommand(DoorCommand::Close, {{{iUniqueID, iNo}}, QStringLiteral("console door")}, DoorCommandServices()).Run();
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

void ACSMainControl::AskAlwaysState(int action, const QString& question, std::function<void()> then)
{
    std::vector<MeridLogic::ChannelRecord> asked;
    CollectAllDoors(asked);
    DoorCommand::Target target;
    target.origin = QStringLiteral("console, all doors");
    for (const MeridLogic::ChannelRecord& door : asked) {
        if (door.m_kind == kDoorChannel)
            target.doors.push_back({door.m_deviceId, door.m_number});
    }
    DoorCommand command(DoorCommand::Action(action), target, DoorCommandServices());
    // Keeping every door open (or shut: people locked in or out) only on a click.
    command.Ask(this, tr("Prompt"), question);
    const bool keptOpen = m_bAlwaysOpen;
    const bool keptClosed = m_bAlwaysClose;
    command.CheckAfterAnswer([this, asked, keptOpen, keptClosed](QString* why) {
        // The tree shows other doors by the answer (a controller added, gone or its doors hidden), or the
        // doors were set meanwhile: the question was about something else.
        std::vector<MeridLogic::ChannelRecord> now;
        CollectAllDoors(now);
        const auto same = [](const MeridLogic::ChannelRecord& a, const MeridLogic::ChannelRecord& b) {
            return a.m_deviceId == b.m_deviceId && a.m_number == b.m_number && a.m_kind == b.m_kind;
        };
        if (keptOpen != m_bAlwaysOpen || keptClosed != m_bAlwaysClose || now.size() != asked.size() ||
            !std::equal(now.begin(), now.end(), asked.begin(), same)) {
            *why = tr("The doors shown have changed: no door was changed.");
            return false;
        }
        return true;
    });
    QPointer<ACSMainControl> self(this);
    command.Run([self, then](DoorCommand::Outcome outcome) {
        if (self != nullptr && outcome == DoorCommand::Sent)
            then();
    });
}

void ACSMainControl::OnAlwaysOpen()
{
    const QString question = m_bAlwaysOpen ? tr("Are you sure to change all doors back to normal?")
                                           : tr("Are you sure to keep all doors always open?");
    AskAlwaysState(m_bAlwaysOpen ? DoorCommand::BackToNormal : DoorCommand::AlwaysOpen, question,
                   [this] { AlwaysOpenSet(); });
}

void ACSMainControl::AlwaysOpenSet()
{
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
}

void ACSMainControl::OnAlwaysClose()
{
    const QString question = m_bAlwaysClose ? tr("Are you sure to change all doors back to normal?")
                                            : tr("Are you sure to keep all doors always close?");
    AskAlwaysState(m_bAlwaysClose ? DoorCommand::BackToNormal : DoorCommand::AlwaysClose, question,
                   [this] { AlwaysCloseSet(); });
}

void ACSMainControl::AlwaysCloseSet()
{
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
}

void ACSMainControl::OnLinkAlwaysOpenOrClose(int64_t iUniqueID, int iNo, int iStatus)
{
    const DoorCommand::Action action = iStatus == MeridLogic::DoorAlwaysOpen     ? DoorCommand::AlwaysOpen
                                       : iStatus == MeridLogic::DoorAlwaysClosed ? DoorCommand::AlwaysClose
                                                                                  : DoorCommand::BackToNormal;
    DoorCommand(action, {{{iUniqueID, iNo}}, QStringLiteral("alarm linkage")}, DoorCommandServices()).Run();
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
