// The console's group and region trees: what a click shows in the door view, what a double click opens in
// the video windows, renaming a sub-controller, and keeping door view, windows and maps in step with the
// device manager's news.

#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <mutex>

#include <QEvent>
#include <QSet>
#include <QLabel>
#include <QStandardItem>

#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "Emap/qemapview.h"
#include "Emap/qtemapeditdlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/acsregiontreemodel.h"
#include "meridmodel/acstreemodelexpand.h"

namespace {

// Must stay equal to kAccessControllerType in the menu code: both are compared with the same
// device types and passed to SetTopDevice.
const int kAccessController = 12;
const int kCamera = 1;
// The window state in which the e-map slots go on to look at a window's pEmapView.
const int kWindowStateEmap = 4;

// Group tree kinds.
const int kGroup = 1;
const int kDevice = 2;
const int kChannel = 3;
const int kEmap = 4;
const int kSubControl = 5;
// Region tree kinds.
const int kRegion = 1;
// The same numbers mean other things in the group tree, where 2 is a device. Compare an item's
// kind only with the constants of the tree it came from.
const int kRegionChannel = 2;
const int kRegionEmap = 3;

// The trees are the console's own children (the video part finds them there), laid over the tree area of
// the form, which the layout places.
class TreeAreaFollower : public QObject
{
public:
    // The follower is a child of the area it watches, so it is destroyed with it and nobody has to
    // keep a pointer to it.
    TreeAreaFollower(QWidget* area, std::initializer_list<QWidget*> trees) : QObject(area), m_trees(trees)
    {
        area->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A widget already has its new geometry when its resize or move event arrives, so
        // geometry() below is the new place. Show is included to line the trees up when the area
        // appears.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show) {
            auto* area = static_cast<QWidget*>(watched);
            // The inset leaves a pixel free at the left, top and bottom and two at the right. An
            // area at 10, 20 of 200 by 300 puts the trees at 11, 21 with 197 by 298.
            const QRect place = area->geometry().adjusted(1, 1, -2, -1);
            for (QWidget* tree : m_trees)
                tree->setGeometry(place);
        }
        // Returning false lets the area handle the event as usual; true would swallow its resize
        // and show events.
        return false;
    }

private:
    // Not owned: the trees are children of the console.
    std::vector<QWidget*> m_trees;
};

int KindOf(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}

qint64 IdOf(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

// Builds the text id under which a channel is opened in a video window: device 1007 and channel 3
// give 1007$1$0$3. The double click code spells the same pattern with a final 0 for a camera
// opened as a whole.
QString VideoChannelId(int64_t deviceId, int channelNo)
{
    return QStringLiteral("%1$1$0$%2").arg(deviceId).arg(channelNo);
}

} // namespace

// Has to run before InitTreeConnections, which connects both trees and reads the group tree's
// items. Both trees are built at once and stay alive; changing the view only shows one and hides
// the other.
void ACSMainControl::InitTrees()
{
    m_lblTree->setText(tr("Group Tree"));

    m_pGroupTree = new MeridComponent::GroupTreeCtrl(this);
    m_pGroupTree->setObjectName(QStringLiteral("GroupTreeCtrl"));
    m_pGroupTree->SetDeviceManager(m_services.deviceManager);
    m_pGroupTreeModel = new MeridModel::ACSGroupTreeModel(m_services.deviceManager, 1, this);
    m_pGroupTreeModel->SetExpandInterface(m_services.treeExpand);
    m_pGroupTree->SetModel(m_pGroupTreeModel);
    m_pGroupTree->SetDragDropMode(3);
    // The region tree's list below lacks 14, so the two lists are not interchangeable. The types
    // include kCamera and kAccessController.
    for (int type : {1, 12, 2, 3, 14})
        m_pGroupTree->AddDeviceWhiteList(type);
    m_pGroupTree->SetSortType(1);
    m_pGroupTree->SetTopDevice(kAccessController);

    m_pRegionTree = new MeridComponent::RegionTreeCtrl(this);
    m_pRegionTree->setObjectName(QStringLiteral("RegionTreeCtrl"));
    m_pRegionTree->SetDeviceManager(m_services.deviceManager);
    m_pRegionTreeModel = new MeridModel::ACSRegionTreeModel(m_services.deviceManager, 1, this);
    m_pRegionTreeModel->SetExpandInterface(m_services.treeExpand);
    m_pRegionTree->SetModel(m_pRegionTreeModel);
    m_pRegionTree->SetDragDropMode(3);
    for (int type : {1, 12, 2, 3})
        m_pRegionTree->AddDeviceWhiteList(type);
    m_pRegionTree->SetSortType(1);
    m_pRegionTree->SetTopDevice(kAccessController);
    // A hidden region tree under the Group Tree label is the state that belongs to m_bRegionView
    // being false. OnChangeTreeModel flips the flag and derives label and visibility from it, so
    // the three have to agree at the start.
    m_pRegionTree->hide();

    new TreeAreaFollower(m_wgtDevTreeCtrl, {m_pGroupTree, m_pRegionTree});
    // The follower acts only on the area's next event, so the first geometry is set by hand.
    m_pGroupTree->setGeometry(m_wgtDevTreeCtrl->geometry().adjusted(1, 1, -2, -1));
    m_pRegionTree->setGeometry(m_pGroupTree->geometry());
    // As siblings of the form's other widgets, the trees have to be raised or the area they cover
    // could be drawn over them.
    m_pGroupTree->raise();
    m_pRegionTree->raise();
}

void ACSMainControl::InitTreeConnections()
{
    connect(m_pGroupTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &ACSMainControl::OnGroupTreeClick);
    connect(m_pGroupTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &ACSMainControl::OnGroupTreeDblClick);
    // Connected for the group tree alone, because OnEditFinished deals only with sub-controllers
    // and the region tree has no such kind.
    connect(m_pGroupTree, &MeridComponent::DeviceTreeCtrl::SignalOtherNodeEditFinished, this,
            &ACSMainControl::OnEditFinished);
    connect(m_pRegionTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &ACSMainControl::OnRegionTreeClick);
    connect(m_pRegionTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &ACSMainControl::OnRegionTreeDblClick);
    connect(m_btnTreeChange, &QAbstractButton::clicked, this, &ACSMainControl::OnChangeTreeModel);

    // Emitted on the logic library's thread: automatic connections queue them to the GUI thread.
    connect(this, &ACSMainControl::SignalAddDevResponse, this, &ACSMainControl::OnDealWithAddDevResponse);
    connect(this, &ACSMainControl::SignalDelDevResponse, this, &ACSMainControl::OnDealWithDelDevResponse);
    connect(this, &ACSMainControl::SignalDeviceStatusChanged, this, &ACSMainControl::OnDeviceStatusChanged);
    // Queued explicitly, so the slot waits for the event loop even when the signal is emitted on
    // the GUI thread. That normally lets NewEmap store its request number before OnInsertEmap
    // compares it.
    connect(this, &ACSMainControl::SignalInsertEmap, this, &ACSMainControl::OnInsertEmap, Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalDelEmap, this, &ACSMainControl::OnDelEmap, Qt::QueuedConnection);
    connect(this, &ACSMainControl::SignalModifyEmap, this, &ACSMainControl::OnModifyEmap, Qt::QueuedConnection);

    // The door view starts with the controllers of the group tree.
    std::vector<QStandardItem*> items;
    m_pGroupTree->GetAllVisibleItem(items);
    QList<int64_t> controllers;
    for (const QStandardItem* item : items) {
        // The contains test keeps a controller that appears in several groups from being listed
        // twice in the door view.
        if (KindOf(item) == kDevice && m_services.deviceManager &&
            m_services.deviceManager->GetDeviceType(IdOf(item)) == kAccessController && !controllers.contains(IdOf(item)))
            controllers.append(IdOf(item));
    }
    ShowDoorViewDevices(controllers, true);
    HideDisabledDoors();
}

// Turns a logic event into signals and returns whether it was one the trees care about. It touches
// no widget, since it may run off the GUI thread. The signals carry copied values, never the event
// pointer, so the slots don't depend on how long the event lives.
bool ACSMainControl::EmitTreeEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return false;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceDeleted: {
        // The event id is what vouches for the concrete type behind the base pointer. Each case
        // must cast to the structure that belongs to its id.
        const auto* deleted = static_cast<const MeridLogic::DeviceDeletedEvent*>(event);
        emit SignalDelDevResponse(event->m_result, deleted->m_deviceId);
        return true;
    }
    case MeridLogic::EventDeviceOnlineStateChanged: {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceStatusChanged(state->m_deviceId, state->m_online);
        // A controller coming online causes two signals, the status change first and then the add
        // response that puts it into the door view. Other devices, and controllers going offline,
        // cause only the first.
        if (state->m_online && m_services.deviceManager &&
            m_services.deviceManager->GetDeviceType(state->m_deviceId) == kAccessController)
            emit SignalAddDevResponse(event->m_result, state->m_deviceId);
        return true;
    }
    case MeridLogic::EventEmapAdded:
        // The request id travels along so that OnInsertEmap can tell this console's own new map
        // from one requested elsewhere.
        emit SignalInsertEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId, event->m_requestId);
        return true;
    case MeridLogic::EventEmapDeleted:
        emit SignalDelEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
        return true;
    case MeridLogic::EventEmapChanged:
        emit SignalModifyEmap(static_cast<const MeridLogic::EmapEvent*>(event)->m_mapId);
        return true;
    default:
        return false;
    }
}

void ACSMainControl::ShowDoorViewDevices(const QList<int64_t>& ids, bool bDevice)
{
    // The list is remembered because the add and delete slots change it and show it again. They
    // pass m_doorViewDevices itself as ids, and the assignment to itself leaves the list
    // unchanged. bDevice tells the door view whether the ids are devices or channels.
    m_doorViewDevices = ids;
    m_doorView->ShowDevices(QVector<int64_t>(ids.begin(), ids.end()), bDevice);
}

void ACSMainControl::OnChangeTreeModel()
{
    // Flipped first, because the label and both visibilities below are worked out from the new
    // value. The door view keeps what it was showing.
    m_bRegionView = !m_bRegionView;
    m_lblTree->setText(m_bRegionView ? tr("Region Tree") : tr("Group Tree"));
    m_pGroupTree->setVisible(!m_bRegionView);
    m_pRegionTree->setVisible(m_bRegionView);
}

// Works from the items the tree shows under the index, not from the device manager's group list as
// CollectGroupDevices does, so a click follows what the operator sees. The caller must have
// checked the device manager.
QVector<int64_t> ACSMainControl::CollectVisibleControllers(const QModelIndex& index) const
{
    QVector<int64_t> ids;
    std::vector<QStandardItem*> items;
    m_pGroupTree->GetVisibleItem(index, items);
    for (const QStandardItem* item : items) {
        if (KindOf(item) == kDevice && m_services.deviceManager->GetDeviceType(IdOf(item)) == kAccessController)
            ids.append(IdOf(item));
    }
    return ids;
}

QVector<int64_t> ACSMainControl::CollectVisibleDoors(const QModelIndex& index) const
{
    QVector<int64_t> ids;
    std::vector<QStandardItem*> items;
    m_pGroupTree->GetVisibleItem(index, items);
    for (const QStandardItem* item : items) {
        MeridLogic::ChannelRecord channel;
        // A channel node holds only its channel id, so the record is read first to find the owning
        // device, whose type then decides. A channel that can't be read is left out.
        if (KindOf(item) == kChannel && m_services.deviceManager->GetChannel(IdOf(item), channel) == 0 &&
            m_services.deviceManager->GetDeviceType(channel.m_deviceId) == kAccessController)
            ids.append(IdOf(item));
    }
    return ids;
}

// Appends channel ids depth first without clearing the list. Only a failure on the region asked
// about is reported; nested regions that can't be read add nothing and the result stays 0.
int ACSMainControl::CollectRegionMembers(int64_t regionId, QVector<int64_t>& members) const
{
    MeridLogic::NodeChildren_t children;
    if (!m_services.deviceManager || m_services.deviceManager->GetRegionChildCount(regionId, children) != 0)
        return -1;
    for (const int64_t member : children.m_memberIds)
        members.append(member);
    for (const int64_t child : children.m_childIds) {
        // A region that loops back onto one above it in a damaged file adds nothing twice.
        if (child != regionId)
            CollectRegionMembers(child, members);
    }
    return 0;
}

void ACSMainControl::OnGroupTreeClick(QModelIndex iIndex, int iMouseButton)
{
    // 2 and 1 are the values of Qt::RightButton and Qt::LeftButton. The right click is handled
    // before the device manager is checked, because the menu for an empty place works without one.
    if (iMouseButton == 2) {
        ShowGroupTreeMenu(iIndex);
        return;
    }
    if (iMouseButton != 1 || !m_services.deviceManager)
        return;
    QStandardItem* item = m_pGroupTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    const qint64 id = IdOf(item);
    const int deviceType = item->data(MeridModel::TreeRoleDeviceType).toInt();
    switch (KindOf(item)) {
    case kGroup: {
        const QVector<int64_t> ids = CollectVisibleControllers(iIndex);
        ShowDoorViewDevices(QList<int64_t>(ids.begin(), ids.end()), true);
        break;
    }
    case kDevice:
        // Clicking a device that is not an access controller empties the door view, so doors of an
        // earlier selection don't stay on show under it.
        if (deviceType == kAccessController)
            ShowDoorViewDevices({id}, true);
        else
            ShowDoorViewDevices({}, true);
        break;
    case kChannel: {
        MeridLogic::ChannelRecord channel;
        // A door click goes out through the same signal that carries door states, naming the door
        // by number and controller with code 11. The kind is tested because other channels have
        // numbers too, which could be taken for a door's.
        if (deviceType == kAccessController && m_services.deviceManager->GetChannel(id, channel) == 0 &&
            channel.m_kind == MeridLogic::ChannelDoor)
            emit SignalSetDoorStateResult(channel.m_number, channel.m_deviceId, true, DoorType_e(11));
        break;
    }
    case kSubControl:
        if (item->data(MeridModel::TreeRoleSubControlNo).toInt() >= 0) {
            // Calls the door view directly instead of ShowDoorViewDevices, because the two lists
            // differ here: the view gets channel ids, while m_doorViewDevices keeps the
            // controller's id. That is the id a later delete response looks for.
            m_doorView->ShowDevices(CollectVisibleDoors(iIndex), false);
            m_doorViewDevices = {id};
        }
        break;
    default:
        break;
    }
}

void ACSMainControl::OnRegionTreeClick(QModelIndex iIndex, int iMouseButton)
{
    if (iMouseButton == 2) {
        ShowRegionTreeMenu(iIndex);
        return;
    }
    if (iMouseButton != 1 || !m_services.deviceManager)
        return;
    QStandardItem* item = m_pRegionTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    const qint64 id = IdOf(item);
    if (KindOf(item) == kRegion) {
        QVector<int64_t> members;
        // A region's members are channels, hence the false. If the region can't be read, the door
        // view keeps its content, whereas a readable but empty region clears it.
        if (CollectRegionMembers(id, members) == 0)
            ShowDoorViewDevices(QList<int64_t>(members.begin(), members.end()), false);
    } else if (KindOf(item) == kRegionChannel) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelDoor)
            emit SignalSetDoorStateResult(channel.m_number, channel.m_deviceId, true, DoorType_e(11));
    }
}

void ACSMainControl::ApplyDefaultVideoScale(int wnd)
{
    const int scale = QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale;
    // Only 0 and 1 are passed on. With any other configured value the window keeps the scale it
    // has.
    if (scale == 0 || scale == 1)
        m_realPlayCtrl->SetWndScaleType(wnd, scale, 0, 0);
}

// Opens the shown nodes in consecutive windows, counting on only when a node qualifies, so skipped
// nodes leave no gap. Starting at window 2 with a camera, an offline camera and a map, the camera
// goes to 2 and the map to 3. devices is not checked here; both double click slots do that first.
void ACSMainControl::OpenVisibleNodes(const QModelIndex& index, bool groupTree, int wnd)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    std::vector<QStandardItem*> items;
    if (groupTree)
        m_pGroupTree->GetVisibleItem(index, items);
    else
        m_pRegionTree->GetVisibleItem(index, items);
    const int channelKind = groupTree ? kChannel : kRegionChannel;
    const int emapKind = groupTree ? kEmap : kRegionEmap;
    for (const QStandardItem* item : items) {
        const int kind = KindOf(item);
        const qint64 id = IdOf(item);
        // The groupTree test is essential: kind 2 is a channel in the region tree, and without it
        // a channel id would be looked up as a device id.
        if (groupTree && kind == kDevice) {
            if (devices->IsDeviceOnline(id) && devices->GetDeviceType(id) == kCamera)
                OpenChannelInWindow(QStringLiteral("%1$1$0$0").arg(id), wnd++);
        } else if (kind == channelKind) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(id, channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId) &&
                channel.m_kind == MeridLogic::ChannelVideo)
                OpenChannelInWindow(VideoChannelId(channel.m_deviceId, channel.m_number), wnd++);
        } else if (kind == emapKind) {
            // The counter may run past the last window when many nodes are open. OpenEmapInWindow
            // refuses such a number itself.
            OpenEmapInWindow(id, wnd++);
        }
    }
}

void ACSMainControl::OnGroupTreeDblClick(QModelIndex iIndex)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    int wnd = -1;
    m_realPlayCtrl->GetSelectedWnd(&wnd, nullptr);
    // Without a selected window nothing opens from the group tree, unlike from the region tree,
    // which goes on with -1.
    if (wnd < 0 || devices == nullptr)
        return;
    ApplyDefaultVideoScale(wnd);
    QStandardItem* item = m_pGroupTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    const qint64 id = IdOf(item);
    switch (KindOf(item)) {
    case kDevice:
        if (!devices->IsDeviceOnline(id) || devices->GetDeviceType(id) == kAccessController)
            return;
        // A camera with fewer than two video channels opens straight in the selected window. One
        // with two or more, or a device of another type, is spread over several windows by its
        // shown nodes.
        if (devices->GetDeviceType(id) == kCamera && devices->GetChannelCount(id, MeridLogic::ChannelVideo) < 2) {
            OpenChannelInWindow(QStringLiteral("%1$1$0$0").arg(id), wnd);
            return;
        }
        OpenVisibleNodes(iIndex, true, wnd);
        break;
    case kGroup:
        OpenVisibleNodes(iIndex, true, wnd);
        break;
    case kChannel: {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId) &&
            channel.m_kind == MeridLogic::ChannelVideo)
            OpenChannelInWindow(VideoChannelId(channel.m_deviceId, channel.m_number), wnd);
        break;
    }
    case kEmap:
        OpenEmapInWindow(id, wnd);
        break;
    default:
        break;
    }
}

void ACSMainControl::OnRegionTreeDblClick(QModelIndex iIndex)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    int wnd = -1;
    // With no selected window the first target is -1, the selected window, as the video part reads it.
    m_realPlayCtrl->GetSelectedWnd(&wnd, nullptr);
    if (devices == nullptr)
        return;
    // -1 is no window to scale, so the default scale is applied only when a window is really
    // selected.
    if (wnd >= 0)
        ApplyDefaultVideoScale(wnd);
    QStandardItem* item = m_pRegionTree->GetItem(iIndex);
    if (item == nullptr)
        return;
    const qint64 id = IdOf(item);
    switch (KindOf(item)) {
    case kRegion:
        OpenVisibleNodes(iIndex, false, wnd);
        break;
    case kRegionChannel: {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId) &&
            channel.m_kind == MeridLogic::ChannelVideo)
            OpenChannelInWindow(VideoChannelId(channel.m_deviceId, channel.m_number), wnd);
        break;
    }
    case kRegionEmap:
        OpenEmapInWindow(id, wnd);
        break;
    default:
        break;
    }
}

// Returns 0 when the channel may be used and -1 when not, and fills the record for the caller.
// Take door 3 of expanded controller 40, assigned to sub-controller 2, which is down: the result
// is -1 with subControlTest and 0 without it.
int ACSMainControl::CheckDoorChannel(int64_t channelId, MeridLogic::ChannelRecord& record, bool subControlTest) const
{
    if (!m_services.deviceManager || m_services.deviceManager->GetChannel(channelId, record) != 0)
        return -1;
    // Channels of other kinds pass with 0, since the sub-controller rules below concern doors
    // only. IsNodeOperable tests the kind itself for that reason.
    if (record.m_kind != MeridLogic::ChannelDoor)
        return 0;
    const MeridModel::ACSTreeModelExpand* expand = m_services.treeExpand;
    // A controller outside the expand list has no sub-controllers to ask about, so its doors pass
    // at this point.
    if (expand == nullptr || !expand->DeviceIsInExpandList(record.m_deviceId))
        return 0;
    if (!expand->IsExitsDoor(record.m_deviceId, record.m_number))
        return -1;
    if (!subControlTest)
        return 0;
    const int number = expand->GetSubControlNo(record.m_deviceId, record.m_number);
    // A negative number means that no sub-controller was found for the door. 0 is a valid number
    // here and its status is asked like any other.
    if (number < 0 || !expand->GetSubControlStatus(record.m_deviceId, number))
        return -1;
    return 0;
}

void ACSMainControl::OpenEmapInWindow(int64_t mapId, int wnd)
{
    // -1 is resolved to the selected window before the range check. If nothing is selected it
    // stays negative and the map is not opened.
    if (wnd == -1)
        m_realPlayCtrl->GetSelectedWnd(&wnd, nullptr);
    if (wnd < 0 || wnd >= kWindowCount)
        return;
    // The video in the window is closed before the map takes its place, and the source is
    // registered last so that the record describes the map.
    CloseWindowVideo(wnd);
    m_realPlayCtrl->OpenEmap(mapId, wnd, true);
    RegisterWindowSource(wnd, QByteArray::number(static_cast<qlonglong>(mapId)), -2);
}

void ACSMainControl::OnEditFinished(QModelIndex iIndex, QString strNewText, QString strOldText)
{
    if (!m_services.deviceManager)
        return;
    const QString trimmed = strNewText.trimmed();
    if (trimmed.isEmpty() || trimmed == strOldText)
        return;
    QStandardItem* item = m_pGroupTree->GetItem(iIndex);
    // Other nodes may report a finished edit through the same signal, so the kind is checked
    // before the id is used as a controller id.
    if (item == nullptr || KindOf(item) != kSubControl || !m_services.accessControl)
        return;
    // The name is sent in the system's local 8-bit encoding, whereas NewTreeNode passes its names
    // as UTF-8.
    m_services.accessControl->SetSubControlName(IdOf(item), item->data(MeridModel::TreeRoleSubControlNo).toInt(),
                                                strNewText.toLocal8Bit().toStdString());
}

// Stops only the local recordings of windows showing the device and closes no video. Callers
// follow it with CloseVideoByDevID, and the order counts: a window is matched by the camera id in
// its play record, so it has to be found while it still plays.
void ACSMainControl::CloseDeviceWindows(int64_t deviceId)
{
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0 && !record.strCameraId.empty() &&
            IsChannelIdOfDevice(record.strCameraId, deviceId))
            StopLocalRecord(wnd);
    }
}

void ACSMainControl::OnDealWithDelDevResponse(int iResult, int64_t iDevID)
{
    // removeOne is reached only for a successful delete and returns true only when the device was
    // listed, so the door view isn't rebuilt for devices it wasn't showing.
    if (iResult == 0 && m_doorViewDevices.removeOne(iDevID))
        ShowDoorViewDevices(m_doorViewDevices, !m_bRegionView);
    if (m_realPlayCtrl == nullptr)
        return;
    CloseDeviceWindows(iDevID);
    m_realPlayCtrl->CloseVideoByDevID(QByteArray::number(static_cast<qlonglong>(iDevID)).constData(), 0);
}

void ACSMainControl::OnDealWithAddDevResponse(int iResult, int64_t iDevID)
{
    // A controller already listed is not added again, so a reconnect neither duplicates it nor
    // rebuilds the door view. Its doors get their new state from OnDeviceStatusChanged instead.
    if (iResult != 0 || m_doorViewDevices.contains(iDevID))
        return;
    m_doorViewDevices.append(iDevID);
    ShowDoorViewDevices(m_doorViewDevices, !m_bRegionView);
}

bool ACSMainControl::IsStopMonitor(int64_t deviceId) const
{
    // The logic modules' observer asks too, on their threads.
    std::lock_guard<wkl::DMutex> lock(m_consoleStateMutex);
    // The lock is held until the comparison has been evaluated, so the list can't change during
    // the search for anyone who honours the same mutex. An empty list gives false.
    return std::find(m_vecStopMonitor.begin(), m_vecStopMonitor.end(), deviceId) != m_vecStopMonitor.end();
}

// Sends one state signal per readable channel, all with the same code. It relies on
// OnDeviceStatusChanged having checked the device manager, and a device that can't be read sends
// nothing.
void ACSMainControl::SetControllerDoorsState(int64_t deviceId, DoorType_e code)
{
    MeridLogic::TabDevice_t info;
    if (m_services.deviceManager->GetDeviceInfo(deviceId, info) != 0)
        return;
    for (const int64_t channelId : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (m_services.deviceManager->GetChannel(channelId, channel) == 0)
            emit SignalSetDoorStateResult(channel.m_number, deviceId, true, code);
    }
}

void ACSMainControl::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    if (!m_services.deviceManager || m_realPlayCtrl == nullptr)
        return;
    const int type = m_services.deviceManager->GetDeviceType(iUniqueID);
    // A type of 0 or less means there is no usable device behind the id, so neither windows nor
    // doors are touched.
    if (type <= 0)
        return;
    const QByteArray deviceText = QByteArray::number(static_cast<qlonglong>(iUniqueID));
    DoorType_e code;
    if (bOnline) {
        // The code depends on the online state and the stop-monitor list together: online gives 4,
        // or 5 when listed; offline gives 7, or 6 when listed. It is used only for access
        // controllers, at the end; other devices have their video reopened or closed instead.
        code = DoorType_e(IsStopMonitor(iUniqueID) ? 5 : 4);
        if (type != kAccessController)
            m_realPlayCtrl->ReopenVideoByDevID(deviceText.constData());
    } else {
        code = DoorType_e(IsStopMonitor(iUniqueID) ? 6 : 7);
        if (type != kAccessController) {
            // Recordings are stopped first, while the windows still carry the device's camera id.
            CloseDeviceWindows(iUniqueID);
            m_realPlayCtrl->CloseVideoByDevID(deviceText.constData(), 2);
        }
    }
    if (type == kAccessController)
        SetControllerDoorsState(iUniqueID, code);
}

void ACSMainControl::OnInsertEmap(qlonglong iMapId, qlonglong mission)
{
    // An event with -1 is accepted at any time, and any other number must match the request
    // NewEmap stored. With 17 stored, 17 opens the editor and 18 is ignored.
    if (mission != -1 && mission != m_iEmapRequest)
        return;
    // Using up the stored number keeps a repeated event for the same request from opening a second
    // editor.
    if (mission != -1)
        m_iEmapRequest = -1;
    auto* editor = new QtEmapEditDLG(iMapId, this);
    // A window of its own beside the console, gone when the operator closes it.
    editor->setWindowFlags(editor->windowFlags() | Qt::Window);
    // No pointer to the editor is kept, so it has to delete itself on closing; otherwise each
    // closed editor would live on until the console is destroyed.
    editor->setAttribute(Qt::WA_DeleteOnClose);
    editor->show();
}

void ACSMainControl::OnModifyEmap(qlonglong iMapId)
{
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        // The state and the null pointer are tested before the view is used, since a window may be
        // showing video or nothing. The view is handed back its own current position, so the
        // operator's place on the map is kept.
        if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.nState == kWindowStateEmap &&
            record.pEmapView != nullptr && record.pEmapView->GetMapId() == iMapId)
            record.pEmapView->SetViewPosition(record.pEmapView->GetViewPosition());
    }
}

void ACSMainControl::OnDelEmap(qlonglong iMapId)
{
    // Goes on after a match, because the same map can be open in several windows and each of them
    // has to be closed.
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.nState == kWindowStateEmap &&
            record.pEmapView != nullptr && record.pEmapView->GetMapId() == iMapId)
            m_realPlayCtrl->CloseVideo(wnd, false);
    }
}

void ACSMainControl::HideDisabledDoors()
{
    if (!m_services.deviceManager)
        return;
    std::vector<MeridLogic::ChannelRecord> channels;
    m_services.deviceManager->GetChannelMap(channels);
    QSet<qint64> disabled;
    for (const MeridLogic::ChannelRecord& channel : channels) {
        // Only doors can enter the set, so channels of other kinds are not hidden by this.
        if (channel.m_kind == MeridLogic::ChannelDoor && !m_doorView->IsDoorEnabled(channel.m_id))
            disabled.insert(channel.m_id);
    }
    // Both trees get the set, including the one not on show, so changing the view needs no new
    // pass. An empty set is passed on as well.
    m_pGroupTree->HideNodeChannel(disabled);
    m_pRegionTree->HideNodeChannel(disabled);
}
