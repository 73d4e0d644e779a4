// Which context menu a right click in either tree opens, and the menus of an empty place, a group or
// region, a sub-controller and an e-map. Everything here runs on the GUI thread.
#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <QStandardItem>

#include "ACS/ACSMainControl/acsmenu.h"
#include "Emap/addnewmapdlg.h"
#include "Emap/createemap.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/devicetreemodelbase.h"

namespace {

// The two trees number their kinds separately, so values overlap: 2 is a device in the group tree
// but a channel in the region tree, and 3 is a channel in one and an e-map in the other. A kind
// means something only together with the tree its item came from, which is why each menu function
// switches over its own tree's names alone.
enum TreeNodeKind {
    GroupNode = 1,
    DeviceNode = 2,
    ChannelNode = 3,
    EmapNode = 4,
    SubControlNode = 5,
    RegionNode = 1,
    RegionChannelNode = 2,
    RegionEmapNode = 3,
};

// One numbering serves all the menus, because ShowGroupMenu handles both trees in a single switch
// and tells a group command from a region command by the value alone. New values must stay
// distinct, and an answer that matches no entry falls through to the default branch and does
// nothing.
enum TreeMenuAction {
    ActionChangeTree = 1,
    ActionNewGroup = 2,
    ActionNewRegion = 3,
    ActionNewGroupMap = 4,
    ActionNewRegionMap = 5,
    ActionSortByType = 6,
    ActionSortByName = 7,
    ActionRenameSubControl = 21,
    ActionEditEmap = 22,
    ActionDeleteEmap = 23,
    ActionRenameEmap = 24,
    ActionGroupAllOpen = 25,
    ActionGroupAllClose = 26,
    ActionRenameGroup = 27,
    ActionDeleteGroup = 28,
    ActionRenameRegion = 29,
    ActionDeleteRegion = 30,
    ActionRegionAllOpen = 31,
    ActionRegionAllClose = 32,
};

constexpr int kAccessControllerType = 12;
constexpr int kInformationButton = 0x4000;

// Which id this is depends on the node's kind: a group, region, device, channel or map id. A
// sub-controller node carries the id of its controller, and its own number sits in
// TreeRoleSubControlNo.
qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

// An item without this role converts to 0, which is no enumerator, so the menu switches ignore it.
int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}

} // namespace

void ACSMainControl::ShowGroupTreeMenu(const QModelIndex& index)
{
    // An invalid index is turned into a null item here, so empty space and an index without an
    // item both end in the blank menu.
    QStandardItem* item = index.isValid() ? m_pGroupTree->GetItem(index) : nullptr;
    if (!item) {
        ShowTreeBlankMenu(false);
        return;
    }
    // This check stands in for the functions below it: ShowGroupMenu and ConfirmDeleteNode use the
    // device manager without testing it. The blank menu comes before it because changing the tree
    // and sorting need no device manager.
    if (!m_services.deviceManager)
        return;
    const qint64 id = NodeId(item);
    const int deviceType = item->data(MeridModel::TreeRoleDeviceType).toInt();
    switch (NodeKind(item)) {
    case GroupNode: {
        QVector<int64_t> devices;
        // Only a failure to read the clicked group itself ends here without a menu. A nested group
        // that can't be read just adds no devices.
        if (CollectGroupDevices(id, devices) != 0)
            return;
        MeridLogic::NodeChildren_t children;
        // This second read only fetches the group's name. If it fails, the last name stays as it
        // was and the menu still opens.
        if (m_services.deviceManager->GetGroupChildCount(id, children) == 0)
            SetLastTreeName(QString::fromStdString(children.m_name));
        ShowGroupMenu(id, devices, index, true);
        break;
    }
    case DeviceNode:
        if (m_services.deviceManager->IsDeviceOnline(id))
            ShowControllerMenu(id, deviceType);
        break;
    case ChannelNode:
        if (IsNodeOperable(id))
            ShowDoorMenu(id, deviceType, index);
        break;
    case EmapNode:
        ShowEmapMenu(id, index);
        break;
    case SubControlNode: {
        const int number = item->data(MeridModel::TreeRoleSubControlNo).toInt();
        // The number must be above 0 here, although OnGroupTreeClick also accepts 0. A node
        // without a number reads as 0 and so gets no menu either. The status is looked up by
        // controller id and sub-controller number together.
        if (number > 0 && m_pGroupTreeModel && m_pGroupTreeModel->GetSubControlStatus(id, number))
            ShowSubControlMenu(id, deviceType, index);
        break;
    }
    default:
        break;
    }
}

void ACSMainControl::ShowRegionTreeMenu(const QModelIndex& index)
{
    QStandardItem* item = index.isValid() ? m_pRegionTree->GetItem(index) : nullptr;
    if (!item) {
        ShowTreeBlankMenu(true);
        return;
    }
    if (!m_services.deviceManager)
        return;
    const qint64 id = NodeId(item);
    switch (NodeKind(item)) {
    case RegionNode: {
        // These are channel ids, where the group tree's counterpart collects device ids.
        // ShowGroupMenu passes them to RegionDoorsOf on the strength of its false flag, so list
        // and flag have to change together.
        QVector<int64_t> members;
        if (CollectRegionMembers(id, members) != 0)
            return;
        MeridLogic::NodeChildren_t children;
        if (m_services.deviceManager->GetRegionChildCount(id, children) == 0)
            SetLastTreeName(QString::fromStdString(children.m_name));
        ShowGroupMenu(id, members, index, false);
        break;
    }
    case RegionChannelNode:
        if (IsNodeOperable(id))
            ShowDoorMenu(id, item->data(MeridModel::TreeRoleDeviceType).toInt(), index);
        break;
    case RegionEmapNode:
        ShowEmapMenu(id, index);
        break;
    default:
        break;
    }
}

void ACSMainControl::ShowSubControlMenu(int64_t controllerId, int deviceType, const QModelIndex& index)
{
    Q_UNUSED(controllerId);
    if (deviceType != kAccessControllerType)
        return;
    // Choosing the entry only starts editing in the tree. The new name comes back through
    // SignalOtherNodeEditFinished to OnEditFinished, which sends it to the controller.
    if (RunAcsMenu(this, {{tr("Change sub control name"), ActionRenameSubControl}}) == ActionRenameSubControl)
        m_pGroupTree->EditItem(index);
}

bool ACSMainControl::IsNodeOperable(int64_t channelId) const
{
    // The door commands address a door by its number: any other channel's number names another door.
    MeridLogic::ChannelRecord channel;
    // The order of the tests matters. CheckDoorChannel fills the record and fails when there is no
    // device manager, so the later tests can read both. It also returns 0 for channels that are
    // not doors, hence the separate test of the kind.
    return CheckDoorChannel(channelId, channel, true) == 0 && channel.m_kind == MeridLogic::ChannelDoor
        && m_services.deviceManager->IsDeviceOnline(channel.m_deviceId);
}

// Walks the group depth first and appends to the caller's list without clearing it. If group 5
// holds device 10 and child group 6 holds device 11, the result is 10, 11. The return value speaks
// for the group asked about, since results of the recursive calls are dropped.
int ACSMainControl::CollectGroupDevices(int64_t groupId, QVector<int64_t>& devices) const
{
    MeridLogic::NodeChildren_t children;
    if (!m_services.deviceManager || m_services.deviceManager->GetGroupChildCount(groupId, children) != 0)
        return -1;
    for (const int64_t device : children.m_memberIds)
        devices.append(device);
    for (const int64_t child : children.m_childIds) {
        if (child != groupId)
            CollectGroupDevices(child, devices);
    }
    return 0;
}

void ACSMainControl::ShowTreeBlankMenu(bool regionTree)
{
    std::vector<AcsMenuItem> items;
    // The label names the tree the operator would switch to, not the one on show.
    items.push_back({m_bRegionView ? tr("Device Tree(By Device)") : tr("Region Tree(By Channel)"), ActionChangeTree});
    if (regionTree)
        items.push_back({QObject::tr("New Region"), ActionNewRegion});
    else
        items.push_back({QObject::tr("New Group"), ActionNewGroup});
    items.push_back({QObject::tr("Sort By Type"), ActionSortByType});
    items.push_back({QObject::tr("Sort By Name"), ActionSortByName});
    // The casts are needed because the two tree classes are different pointer types and the
    // conditional operator needs a common one. Sorting reaches only the tree on show; the other
    // keeps its order.
    MeridComponent::DeviceTreeCtrl* visible = m_bRegionView ? static_cast<MeridComponent::DeviceTreeCtrl*>(m_pRegionTree)
                                                            : static_cast<MeridComponent::DeviceTreeCtrl*>(m_pGroupTree);
    switch (RunAcsMenu(this, items)) {
    case ActionChangeTree:
        OnChangeTreeModel();
        break;
    case ActionNewGroup:
        // No node was hit, so -1 goes along as the parent id, through the dialog and on to
        // AddGroup.
        NewGroup(-1);
        break;
    case ActionNewRegion:
        NewRegion(-1);
        break;
    case ActionSortByType:
        // Sort type 1 is paired with the access controller as top device, the same pair InitTrees
        // sets, so this entry brings back the order the tree started with.
        visible->SetSortType(1);
        visible->SetTopDevice(kAccessControllerType);
        break;
    case ActionSortByName:
        visible->SetSortType(0);
        break;
    default:
        break;
    }
}

// Serves both trees. When groupTree is true, ids are devices and index belongs to the group tree;
// when false, ids are channels and index belongs to the region tree. A mismatch would look the ids
// up as the wrong kind of object.
void ACSMainControl::ShowGroupMenu(int64_t nodeId, const QVector<int64_t>& ids, const QModelIndex& index,
                                   bool groupTree)
{
    std::vector<int64_t> channels;
    const int listed = groupTree ? m_services.deviceManager->GetGroupStreamChannels(nodeId, channels)
                                 : m_services.deviceManager->GetRegionStreamChannels(nodeId, channels);
    std::vector<QStandardItem*> visible;
    if (groupTree)
        m_pGroupTree->GetVisibleItem(index, visible);
    else
        m_pRegionTree->GetVisibleItem(index, visible);
    // Delete is offered only when the node is not number 1, the channel query succeeded with an
    // empty list, and the tree shows at most one item for it. A failed query therefore disables
    // Delete too. This only decides the menu entry: ConfirmDeleteNode reads the children afresh
    // before anything is deleted.
    const bool deletable = nodeId != 1 && listed == 0 && channels.empty() && visible.size() <= 1;

    std::vector<AcsMenuItem> items;
    if (groupTree) {
        items = {{QObject::tr("New Group"), ActionNewGroup},
                 {QObject::tr("New Map"), ActionNewGroupMap},
                 {QObject::tr("Rename"), ActionRenameGroup},
                 {QObject::tr("Delete"), ActionDeleteGroup, deletable},
                 {tr("All Open"), ActionGroupAllOpen},
                 {tr("All Close"), ActionGroupAllClose}};
    } else {
        items = {{QObject::tr("New Region"), ActionNewRegion},
                 {QObject::tr("New Map"), ActionNewRegionMap},
                 {QObject::tr("Rename"), ActionRenameRegion},
                 {QObject::tr("Delete"), ActionDeleteRegion, deletable},
                 {tr("All Open"), ActionRegionAllOpen},
                 {tr("All Close"), ActionRegionAllClose}};
    }
    // All Open and All Close act on the doors the node holds at the click, not on what it holds once the
    // menu has answered.
    const std::vector<MeridLogic::ChannelRecord> doors = groupTree ? GroupDoorsOf(ids) : RegionDoorsOf(ids);
    const int action = RunAcsMenu(this, items);
    switch (action) {
    case ActionNewGroup:
        NewGroup(nodeId);
        break;
    case ActionNewRegion:
        NewRegion(nodeId);
        break;
    case ActionNewGroupMap:
        NewEmap(nodeId, true);
        break;
    case ActionNewRegionMap:
        NewEmap(nodeId, false);
        break;
    case ActionRenameGroup:
        m_pGroupTree->EditItem(index);
        break;
    case ActionRenameRegion:
        m_pRegionTree->EditItem(index);
        break;
    case ActionDeleteGroup:
        ConfirmDeleteGroup(nodeId);
        break;
    case ActionDeleteRegion:
        ConfirmDeleteRegion(nodeId);
        break;
    case ActionGroupAllOpen:
    case ActionGroupAllClose:
    case ActionRegionAllOpen:
    case ActionRegionAllClose: {
        // The group and region variants meet here, so anything that isn't one of the two open
        // actions is a close. The tree matters after this only for the text passed with the
        // command.
        const bool open = action == ActionGroupAllOpen || action == ActionRegionAllOpen;
        SetDoorCommandOrigin(0);
        RunDoorCommand(open ? DoorCommand::Open : DoorCommand::Close, doors,
                       groupTree ? QStringLiteral("group tree") : QStringLiteral("region tree"));
        break;
    }
    default:
        break;
    }
}

void ACSMainControl::NewGroup(int64_t parentId)
{
    NewTreeNode(parentId, false);
}

void ACSMainControl::NewRegion(int64_t parentId)
{
    NewTreeNode(parentId, true);
}

void ACSMainControl::NewTreeNode(int64_t parentId, bool region)
{
    // Has to be emptied before the dialog runs. A name left from an earlier dialog would otherwise
    // create a node after the operator cancelled this one.
    m_strNewName.clear();
    AddGroup dialog(this, region ? 1 : 0);
    dialog.SetParentGroupID(parentId);
    // The dialog reports in two ways. SignalNewName only stores a name, and the node is created
    // below once exec returns; SignalSaveAndNew creates its node at once, while the dialog is
    // still open. The connections end with the dialog, which lives on the stack.
    connect(&dialog, &Facetta::VoAddGroup::SignalNewName, this, &ACSMainControl::OnNewGroup);
    if (region)
        connect(&dialog, &Facetta::VoAddGroup::SignalSaveAndNew, this, &ACSMainControl::OnSaveAndNewRegion);
    else
        connect(&dialog, &Facetta::VoAddGroup::SignalSaveAndNew, this, &ACSMainControl::OnSaveAndNewGroup);
    dialog.exec();
    // The name is still empty when the dialog ended without SignalNewName, so a cancel creates
    // nothing here. Nodes already created through SignalSaveAndNew stay.
    if (m_strNewName.isEmpty() || !m_services.deviceManager)
        return;
    if (region)
        m_services.deviceManager->AddRegion(parentId, m_strNewName.toStdString());
    else
        m_services.deviceManager->AddGroup(parentId, m_strNewName.toStdString());
}

void ACSMainControl::OnNewGroup(QString strName)
{
    m_strNewName = strName;
}

// The parent id comes with the signal, because this runs inside the dialog's event loop, before
// NewTreeNode gets control back. m_strNewName is left alone, so the same name isn't added a second
// time after the dialog closes.
void ACSMainControl::OnSaveAndNewGroup(qlonglong iUniqueID, QString strName)
{
    if (!strName.isEmpty() && m_services.deviceManager)
        m_services.deviceManager->AddGroup(iUniqueID, strName.toStdString());
}

void ACSMainControl::OnSaveAndNewRegion(qlonglong iUniqueID, QString strName)
{
    if (!strName.isEmpty() && m_services.deviceManager)
        m_services.deviceManager->AddRegion(iUniqueID, strName.toStdString());
}

void ACSMainControl::NewEmap(int64_t nodeId, bool group)
{
    AddNewMapDLG dialog(this);
    // 1 is the value of QDialog::Accepted; any other result creates no map.
    if (dialog.exec() != 1)
        return;
    // A map takes both a group and a region, and the side that wasn't clicked gets 1. Node 7 gives
    // 7, 1 from the group tree and 1, 7 from the region tree. The request number is kept so that
    // OnInsertEmap can recognise the answer to it.
    m_iEmapRequest = CreateEmap(dialog.GetName(), dialog.GetPicture(), -1, group ? nodeId : 1, group ? 1 : nodeId);
}

void ACSMainControl::ConfirmDeleteGroup(int64_t groupId)
{
    ConfirmDeleteNode(groupId, true);
}

void ACSMainControl::ConfirmDeleteRegion(int64_t regionId)
{
    ConfirmDeleteNode(regionId, false);
}

void ACSMainControl::ConfirmDeleteNode(int64_t nodeId, bool group)
{
    MeridLogic::NodeChildren_t children;
    // Read again instead of relying on the menu's state, since the node may have gained content
    // while the menu was open. If the node can't be read any more, nothing is asked and nothing
    // deleted.
    const int found = group ? m_services.deviceManager->GetGroupChildCount(nodeId, children)
                            : m_services.deviceManager->GetRegionChildCount(nodeId, children);
    if (found != 0)
        return;
    // Child nodes, members and maps each block the deletion. A group without devices that still
    // holds one map gets the prompt, not the question.
    if (!children.m_childIds.empty() || !children.m_memberIds.empty() || !children.m_emapIds.empty()) {
        LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                             group ? tr("Can't delete this group, please empty it first!")
                                                   : tr("Can't delete this region, please empty it first!"),
                                             kInformationButton);
        return;
    }
    if (!Confirm(group ? tr("Are you sure to delete the group?") : tr("Are you sure to delete the region?")))
        return;
    if (group)
        m_services.deviceManager->DeleteGroup(nodeId);
    else
        m_services.deviceManager->DeleteRegion(nodeId);
}

// An unreadable device gives an empty list, not an error. The true passed to CheckDoorChannel also
// drops doors whose sub-controller is reported down.
std::vector<MeridLogic::ChannelRecord> ACSMainControl::CollectDeviceDoors(int64_t deviceId) const
{
    std::vector<MeridLogic::ChannelRecord> doors;
    MeridLogic::LogicDeviceInfo device;
    // An offline controller's doors are asked all the same: its answer that it failed tells the operator
    // they stayed as they were, where leaving them out told nothing.
    if (!m_services.deviceManager || m_services.deviceManager->GetDeviceInfo(deviceId, device) != 0)
        return doors;
    for (const int64_t channelId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (CheckDoorChannel(channelId, channel, true) == 0)
            doors.push_back(channel);
    }
    return doors;
}

void ACSMainControl::OpenGroupDoors(const QVector<int64_t>& devices)
{
    CommandGroupDoors(devices, true);
}

void ACSMainControl::CloseGroupDoors(const QVector<int64_t>& devices)
{
    CommandGroupDoors(devices, false);
}

std::vector<MeridLogic::ChannelRecord> ACSMainControl::GroupDoorsOf(const QVector<int64_t>& devices) const
{
    std::vector<MeridLogic::ChannelRecord> doors;
    for (const int64_t deviceId : devices) {
        // The record is copied on purpose, because its device id is set to the listed device
        // before it is stored.
        for (MeridLogic::ChannelRecord channel : CollectDeviceDoors(deviceId)) {
            channel.m_deviceId = deviceId;
            doors.push_back(channel);
        }
    }
    return doors;
}

// Gathers the doors at the moment of the call, whereas ShowGroupMenu gathers them before its menu
// opens and calls RunDoorCommand itself.
void ACSMainControl::CommandGroupDoors(const QVector<int64_t>& devices, bool open)
{
    SetDoorCommandOrigin(0);
    RunDoorCommand(open ? DoorCommand::Open : DoorCommand::Close, GroupDoorsOf(devices), QStringLiteral("group tree"));
}

void ACSMainControl::OpenRegionDoors(const QVector<int64_t>& channels)
{
    CommandRegionDoors(channels, true);
}

void ACSMainControl::CloseRegionDoors(const QVector<int64_t>& channels)
{
    CommandRegionDoors(channels, false);
}

// Takes channel ids directly, so each record keeps the device id that GetChannel filled in, and
// one region's list can span several controllers.
std::vector<MeridLogic::ChannelRecord> ACSMainControl::RegionDoorsOf(const QVector<int64_t>& channels) const
{
    std::vector<MeridLogic::ChannelRecord> doors;
    for (const int64_t channelId : channels) {
        MeridLogic::ChannelRecord channel;
        if (CheckDoorChannel(channelId, channel, true) == 0)
            doors.push_back(channel);
    }
    return doors;
}

void ACSMainControl::CommandRegionDoors(const QVector<int64_t>& channels, bool open)
{
    SetDoorCommandOrigin(0);
    RunDoorCommand(open ? DoorCommand::Open : DoorCommand::Close, RegionDoorsOf(channels), QStringLiteral("region tree"));
}
