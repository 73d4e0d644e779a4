/*
 * Builds and runs the right-click menus of the group tree and the region tree. A click slot lets
 * RightClickedNode read the node's id and kind, then picks the menu for that kind. Each menu
 * queries the device manager for what the node can do, adds entries that carry their command value
 * as action data, and blocks in RunMenu until a value or -1 comes back. Stream, map, tree-edit and
 * rule-editor choices are partly handled here; other device and channel commands go to
 * DealDeviceCommand or DealChannelCommand, after SetMenuDeviceId. Alarm outputs use values above
 * REALBAR_ALARMOUT_BASE and are handled apart from the commands.
 */
#include "RealPlayCtrl/qrealrightbar.h"

#include <QAction>
#include <QCursor>
#include <QStandardItem>

#include "RealPlayCtrl/ivslaunchparam.h"
#include "RealPlayCtrl/realbarcommands.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "View/Common/userright.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/devicetreemodelbase.h"
#include "qtalclientapp.h"

// The menus read the device logic before they are shown and again after the choice: a device may go
// offline or be deleted while a menu is open, so nothing read before the choice is trusted after it
// where the logic can be asked again.

namespace {

// Right asked of CheckUserRight for switching alarm outputs; without it the entry is still shown,
// but disabled.
constexpr quint32 kRightAlarmOut = 1024;
// Equals Qt::RightButton; the click slots receive the button as a plain int.
constexpr int kRightButton = 2;
// Values a command may carry; anything else a menu hands back is not a command.
constexpr long long kLastCommandValue = 36257;

// Node kinds of the group tree and of the region tree.
enum GroupNode { kGroupNode = 1, kGroupDevice = 2, kGroupChannel = 3, kGroupEmap = 4 };
// The same number means different nodes in the two trees: 3 is a channel in the group tree but a
// map in the region tree. A kind must be read with the enum of the tree it came from.
enum RegionNode { kRegionNode = 1, kRegionChannel = 2, kRegionEmap = 3 };

// May be null, so a caller tests the result or hands it to DeviceRef, which accepts null.
MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Joins device id and channel number into the id string the stream and command calls take: device
// 1000012 with channel 3 gives "1000012$1$0$3". The number is the channel's place within its
// device, starting at 0, not the id of its tree node.
std::string ChannelIdOf(int64_t deviceId, int channel)
{
    // The cast makes the argument match %lld where int64_t is a plain long.
    return QString::asprintf("%lld$1$0$%d", static_cast<long long>(deviceId), channel).toStdString();
}

// The number of a channel node within its device (what GetChannelIDByUniqueID answers); -1 when unknown.
int ChannelNumberOf(MeridLogic::IDeviceManager* devices, int64_t channelNodeId)
{
    MeridLogic::ChannelRecord record;
    return devices->GetChannel(channelNodeId, record) == 0 ? record.m_number : -1;
}

// The device object of an id for one menu, given back on every path.
class DeviceRef
{
public:
    // A null manager gives an empty reference, which lets ShowDeviceMenu construct one before it
    // has checked anything else.
    DeviceRef(MeridLogic::IDeviceManager* devices, int64_t deviceId)
        : m_device(devices != nullptr ? devices->GetDevice(deviceId) : nullptr)
    {
    }
    // Gives back the one reference taken by the constructor, so an early return in a menu needs no
    // clean-up of its own.
    ~DeviceRef()
    {
        if (m_device != nullptr)
            m_device->Release();
    }
    // A copy would release the same device a second time, so copying is ruled out.
    DeviceRef(const DeviceRef&) = delete;
    DeviceRef& operator=(const DeviceRef&) = delete;
    // Does not check for null; test the reference with operator bool first.
    MeridLogic::IDevice* operator->() const { return m_device; }
    // Lends the pointer without passing on the reference: it must not be released by the receiver
    // or kept beyond this object.
    MeridLogic::IDevice* Get() const { return m_device; }
    explicit operator bool() const { return m_device != nullptr; }

private:
    MeridLogic::IDevice* m_device;
};

// The value travels in the action's data and is what RunMenu returns when the entry is chosen. The
// menu owns the returned action; callers use it to make the entry checkable.
QAction* AddEntry(QMenu* menu, const QString& text, long long value, bool enabled = true)
{
    QAction* action = menu->addAction(text);
    action->setData(value);
    action->setEnabled(enabled);
    return action;
}

// A submenu that hangs on an entry of its parent menu and goes with it.
LXGUI::LXMenu* AddSubMenu(QMenu* parent, const QString& text, QAction** entry = nullptr)
{
    // Parenting matters here, because QAction::setMenu does not take ownership: the submenu is
    // destroyed with the parent menu.
    auto* sub = new LXGUI::LXMenu(parent);
    QAction* action = parent->addAction(text);
    // With -1 the entry itself reads like "nothing chosen"; only the entries inside the submenu
    // carry commands.
    action->setData(-1);
    action->setMenu(sub);
    if (entry != nullptr)
        *entry = action;
    return sub;
}

// Runs the menu at the cursor; the chosen entry's value, or -1 when none was chosen.
long long RunMenu(QMenu& menu, QAction** chosen = nullptr)
{
    // exec blocks in its own event loop until the menu closes, so device state can change during
    // this call. It returns null when the menu is dismissed.
    QAction* action = menu.exec(QCursor::pos());
    // The action belongs to the menu, so the pointer handed out is good only as long as the
    // caller's menu exists.
    if (chosen != nullptr)
        *chosen = action;
    return action != nullptr ? action->data().toLongLong() : -1;
}

// The range entries of one device-side preview split of n windows over c channels.
void AddMultiPlayRanges(QMenu* menu, int n, int c)
{
    // n must not be 0. With c = 10 and n = 4 this gives two full ranges, "1-4" and "5-8"; the two
    // channels left over are dealt with after the loop.
    const int ranges = c / n;
    for (int j = 0; j < ranges; ++j) {
        // Labels count channels from 1, while the values below count them from 0.
        const QString text = n == 1 ? QString::number(j + 1)
                                    : QStringLiteral("%1-%2").arg(j * n + 1).arg(j * n + n);
        // One number carries both the split and the first channel: for n = 4, "5-8" becomes
        // REALBAR_MULTIPLAY_BASE * 4 + 4.
        AddEntry(menu, text, REALBAR_MULTIPLAY_BASE * n + j * n);
    }
    // Nothing is left over, which also covers c = 0 (no entries at all) and n = 1.
    if (c % n == 0)
        return;
    // Leftover channels get one more entry. With fewer channels than windows, 3 over a split of 4,
    // it is "1-3". Otherwise the last n channels are offered, overlapping the range before: 10
    // channels over a split of 4 end with "7-10", starting at offset 6.
    if (c < n)
        AddEntry(menu, QStringLiteral("1-%1").arg(c), REALBAR_MULTIPLAY_BASE * n);
    else
        AddEntry(menu, QStringLiteral("%1-%2").arg(c - n + 1).arg(c), REALBAR_MULTIPLAY_BASE * n + c - n);
}

// What the IVS rule editor needs to log in to a channel's device. A device reached by its cloud serial is
// reached through the local port its device object knows: the one given, else the device asked again (false
// when it is gone by then). False when the device's login data cannot be read.
bool IvsLaunchParamOf(MeridLogic::IDeviceManager* devices, MeridLogic::IDevice* device, int64_t deviceId, int channel,
                      int type, int analysisKind, IvsLaunchParam& param)
{
    // Read afresh on each call; callers get here after the menu has closed, so the login data is
    // current and a device whose record can no longer be read ends the launch.
    MeridLogic::LogicDeviceInfo info;
    if (devices->GetDeviceInfo(deviceId, info) != 0)
        return false;
    const bool cloud = info.m_connectKind == MeridLogic::ConnectByCloudSerial;
    param.deviceId = deviceId;
    param.address = cloud ? std::string("127.0.0.1") : info.m_address;
    param.port = info.m_port;
    // A caller that still holds the device object passes it in and saves a second lookup; the
    // recorded port is replaced by the object's.
    if (cloud && device != nullptr) {
        param.port = device->GetPort();
    } else if (cloud) {
        // Released again at the end of this block, once the port has been copied. When this fails,
        // param already holds the id, the address and the recorded port, so a caller must not use
        // it after false.
        DeviceRef asked(devices, deviceId);
        if (!asked)
            return false;
        param.port = asked->GetPort();
    }
    param.userName = info.m_userName;
    param.password = info.m_password;
    param.channel = channel;
    param.deviceType = type;
    param.analysisKind = analysisKind;
    return true;
}

// What a channel offers by its device: analysis kind and flag, master-slave kind, IVS capability.
struct ChannelCaps
{
    // The defaults describe a device that offers nothing extra, and they stay in place when the
    // device is not asked. The 8 is none of the master-slave kinds 2, 3 and 4 that the menus test
    // for.
    int analysisKind = 0;
    bool analysis = false;
    int masterSlaveKind = 8;
    bool ivsCapable = false;
};

} // namespace

// Answers true only for a right click on a node, and only then are nodeId and kind written. A
// right click on empty space is finished here with the blank-area menu, so on false the slots have
// nothing left to do.
bool QRealRightBar::RightClickedNode(MeridComponent::DeviceTreeCtrl* tree, const QModelIndex& index, int button,
                                     bool groupTree, int64_t& nodeId, int& kind)
{
    // Looked up before the button is tested, hence the separate null check on the tree.
    QStandardItem* item = tree != nullptr ? tree->GetItem(index) : nullptr;
    if (button != kRightButton || tree == nullptr)
        return false;
    if (item == nullptr) {
        ShowTreeBlankMenu(groupTree);
        return false;
    }
    nodeId = item->data(MeridModel::TreeRoleNodeId).toLongLong();
    kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
    return true;
}

void QRealRightBar::OnGroupTreeClick(QModelIndex iIndex, int iMouseButton)
{
    int64_t nodeId = 0;
    int kind = 0;
    if (!RightClickedNode(m_groupTree, iIndex, iMouseButton, true, nodeId, kind))
        return;
    // The ids mean different things per kind: a group, a device, a channel node or a map.
    switch (kind) {
    case kGroupNode:
        ShowContainerMenu(iIndex, nodeId, true);
        break;
    case kGroupDevice:
        ShowDeviceMenu(iIndex, nodeId);
        break;
    case kGroupChannel:
        ShowGroupChannelMenu(iIndex, nodeId);
        break;
    case kGroupEmap:
        ShowEmapMenu(iIndex, nodeId, true);
        break;
    // Unknown kinds open no menu.
    default:
        break;
    }
}

void QRealRightBar::OnRegionTreeClick(QModelIndex iIndex, int iMouseButton)
{
    int64_t nodeId = 0;
    int kind = 0;
    if (!RightClickedNode(m_regionTree, iIndex, iMouseButton, false, nodeId, kind))
        return;
    switch (kind) {
    case kRegionNode:
        ShowContainerMenu(iIndex, nodeId, false);
        break;
    case kRegionChannel:
        ShowRegionChannelMenu(iIndex, nodeId);
        break;
    case kRegionEmap:
        ShowEmapMenu(iIndex, nodeId, false);
        break;
    default:
        break;
    }
}

void QRealRightBar::ShowContainerMenu(const QModelIndex& index, int64_t nodeId, bool groupTree)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    // Decides whether the stream entries are enabled and whether the node may be deleted. If the
    // list cannot be read, no menu is shown at all.
    std::vector<int64_t> streamChannels;
    const int listed = groupTree ? devices->GetGroupStreamChannels(nodeId, streamChannels)
                                 : devices->GetRegionStreamChannels(nodeId, streamChannels);
    if (listed != 0)
        return;
    const bool hasChannels = !streamChannels.empty();
    std::vector<QStandardItem*> visible;
    MeridComponent::DeviceTreeCtrl* tree = groupTree ? static_cast<MeridComponent::DeviceTreeCtrl*>(m_groupTree)
                                                     : static_cast<MeridComponent::DeviceTreeCtrl*>(m_regionTree);
    tree->GetVisibleItem(index, visible);
    // A list of one item does not count as having sub-items; it takes at least two to block the
    // deletion.
    const bool hasSubItems = visible.size() > 1;
    // The region tree takes its target window before the menu runs, the group tree after it.
    const int regionWnd = groupTree ? -1 : GetSelectedWndIndex();

    LXGUI::LXMenu menu;
    // The stream entries stay visible but disabled when the node has no stream channels.
    AddEntry(&menu, tr("Main Stream"), REALBAR_COMMAND_MAINSTREAM, hasChannels);
    AddEntry(&menu, tr("Assist Stream"), REALBAR_COMMAND_ASSISTSTREAM, hasChannels);
    if (groupTree) {
        AddEntry(&menu, tr("New Group"), REALBAR_COMMAND_NEWGROUP);
        AddEntry(&menu, tr("Rename"), REALBAR_COMMAND_RENAMEGROUP);
        // Deletion is offered only for a node with neither stream channels nor sub-items, and not
        // for the group with id 1. The region entry follows the same rule.
        AddEntry(&menu, tr("Delete"), REALBAR_COMMAND_DELETEGROUP, nodeId != 1 && !hasChannels && !hasSubItems);
    } else {
        AddEntry(&menu, tr("New Region"), REALBAR_COMMAND_NEWREGION);
        AddEntry(&menu, tr("Rename"), REALBAR_COMMAND_RENAMEREGION);
        AddEntry(&menu, tr("Delete"), REALBAR_COMMAND_DELETEREGION, nodeId != 1 && !hasChannels && !hasSubItems);
    }
    AddEntry(&menu, tr("New Map"), REALBAR_COMMAND_NEWMAP);

    // A dismissed menu yields -1 and ends in the default branch.
    switch (RunMenu(menu)) {
    case REALBAR_COMMAND_MAINSTREAM:
        // The third argument is the stream type, 1 for main and 2 for assist. The region tree uses
        // the window noted before the menu opened, so a selection that changes meanwhile does not
        // move its streams.
        OpenContainerStreams(index, groupTree ? GetSelectedWndIndex() : regionWnd, 1, groupTree);
        break;
    case REALBAR_COMMAND_ASSISTSTREAM:
        OpenContainerStreams(index, groupTree ? GetSelectedWndIndex() : regionWnd, 2, groupTree);
        break;
    case REALBAR_COMMAND_NEWGROUP:
        ShowNewGroupDialog(nodeId);
        break;
    case REALBAR_COMMAND_RENAMEGROUP:
        RenameGroup(index);
        break;
    case REALBAR_COMMAND_DELETEGROUP:
        DeleteGroup(nodeId);
        break;
    case REALBAR_COMMAND_NEWREGION:
        ShowNewRegionDialog(nodeId);
        break;
    case REALBAR_COMMAND_RENAMEREGION:
        RenameRegion(index);
        break;
    case REALBAR_COMMAND_DELETEREGION:
        DeleteRegion(nodeId);
        break;
    case REALBAR_COMMAND_NEWMAP:
        NewMap(nodeId, groupTree);
        break;
    default:
        break;
    }
}

// Collects the channels below a node and plays them. The list is built from the tree and the
// device manager at the time of the call, after the choice, so a device that went offline while
// the menu was open is left out.
void QRealRightBar::OpenContainerStreams(const QModelIndex& index, int wnd, int streamType, bool groupTree)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr)
        return;
    std::vector<QStandardItem*> visible;
    std::vector<std::string> channels;
    if (groupTree) {
        m_groupTree->GetVisibleItem(index, visible);
        for (QStandardItem* item : visible) {
            const int64_t id = item->data(MeridModel::TreeRoleNodeId).toLongLong();
            const int kind = item->data(MeridModel::TreeRoleNodeKind).toInt();
            // A device node stands for a stream of its own only when the device is online, its
            // record can be read and its type is 1; it then plays as channel 0. Devices of other
            // types contribute through their channel nodes.
            if (kind == kGroupDevice) {
                MeridLogic::LogicDeviceInfo info;
                if (devices->IsDeviceOnline(id) && devices->GetDeviceInfo(id, info) == 0
                    && devices->GetDeviceType(id) == 1)
                    channels.push_back(ChannelIdOf(id, 0));
            } else if (kind == kGroupChannel) {
                MeridLogic::ChannelRecord record;
                if (devices->GetChannel(id, record) == 0 && devices->IsDeviceOnline(record.m_deviceId))
                    channels.push_back(ChannelIdOf(record.m_deviceId, record.m_number));
            }
        }
        OpenStreams(channels, wnd, streamType);
        return;
    }
    m_regionTree->GetVisibleItem(index, visible);
    for (QStandardItem* item : visible) {
        // The visible items can include nested regions and maps, which have nothing to play.
        if (item->data(MeridModel::TreeRoleNodeKind).toInt() != kRegionChannel)
            continue;
        MeridLogic::ChannelRecord record;
        // An unreadable record, a channel that is not video or an offline device drops just this
        // channel; the rest still open.
        if (devices->GetChannel(item->data(MeridModel::TreeRoleNodeId).toLongLong(), record) == 0
            && record.m_kind == MeridLogic::ChannelVideo && devices->IsDeviceOnline(record.m_deviceId))
            channels.push_back(ChannelIdOf(record.m_deviceId, record.m_number));
    }
    // The channels take consecutive windows from the selected one: with wnd at 4, three channels
    // go to 4, 5 and 6. Channels that were dropped leave no gap.
    for (const std::string& channel : channels) {
        AddOpenVideoInfo(wnd, channel, streamType);
        OpenVideoInWnd(channel.c_str(), streamType, wnd, false, -1, -1);
        ++wnd;
    }
}

void QRealRightBar::ShowDeviceMenu(const QModelIndex& index, int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    // Held until the function returns, so the device object outlives the open menu and can still
    // be asked after the choice. Also empty when there is no device manager.
    DeviceRef device(devices, deviceId);
    if (!device)
        return;
    const int type = device->GetDeviceType();
    int analysisKind = 0;
    int masterSlaveKind = 8;
    bool fishLink = false;
    bool masterSlave = false;
    bool ivsCapable = false;
    // Only type 1 is asked for these; other types keep the defaults and so get none of the entries
    // that depend on them.
    if (type == 1) {
        analysisKind = device->GetAnalyseType();
        masterSlaveKind = device->GetMasterSlaveType();
        fishLink = device->IsSupportFishLink();
        masterSlave = device->IsSupportMasterSlave();
        ivsCapable = device->IsSupportIvsConfig();
    }
    const int videoChannels = devices->GetChannelCount(deviceId, MeridLogic::ChannelVideo);

    // The channels a command of this device concerns.
    std::vector<std::string> channels;
    // A type 1 device with at most one video channel is addressed as channel 0 without looking at
    // the tree. In other cases the video channels among the visible nodes are taken, so what the
    // tree currently hides is not part of the command.
    if (type == 1 && videoChannels < 2) {
        channels.push_back(ChannelIdOf(deviceId, 0));
    } else {
        std::vector<QStandardItem*> visible;
        m_groupTree->GetVisibleItem(index, visible);
        for (QStandardItem* item : visible) {
            if (item->data(MeridModel::TreeRoleNodeKind).toInt() != kGroupChannel)
                continue;
            const int64_t channelNode = item->data(MeridModel::TreeRoleNodeId).toLongLong();
            MeridLogic::ChannelRecord record;
            if (devices->GetChannel(channelNode, record) == 0 && record.m_kind == MeridLogic::ChannelVideo)
                channels.push_back(ChannelIdOf(record.m_deviceId, record.m_number));
        }
    }

    LXGUI::LXMenu menu;
    // An offline device gets Login as its only entry; the capability-dependent entries below are
    // never built for it.
    if (!device->IsOnline()) {
        AddEntry(&menu, tr("Login"), REALBAR_COMMAND_LOGIN);
        if (RunMenu(menu) == REALBAR_COMMAND_LOGIN) {
            SetMenuDeviceId(deviceId);
            DealDeviceCommand(deviceId, REALBAR_COMMAND_LOGIN, channels);
        }
        return;
    }

    const bool deviceRight = CheckUserRight(kRightDeviceConfig);
    if (type == 6 || type == 7) {
        AddEntry(&menu, tr("Preview Stream"), REALBAR_COMMAND_MAINSTREAM);
    } else {
        AddEntry(&menu, tr("Main Stream"), REALBAR_COMMAND_MAINSTREAM);
        // The numbered pair replaces the single assist entry only for a type 1 device with two or
        // more assist streams. The first of them keeps the plain assist command.
        if (type == 1 && device->GetAssistStreamCount() >= 2) {
            AddEntry(&menu, tr("Assist Stream1"), REALBAR_COMMAND_ASSISTSTREAM);
            AddEntry(&menu, tr("Assist Stream2"), REALBAR_COMMAND_ASSISTSTREAM2);
        } else {
            AddEntry(&menu, tr("Assist Stream"), REALBAR_COMMAND_ASSISTSTREAM);
        }
    }
    if (type != 5 && type != 8 && type != 9 && type != 10 && type != 14)
        AddEntry(&menu, tr("Device Config"), REALBAR_COMMAND_DEVICECONFIG, deviceRight);
    // Offered on the device node only when there is at most one video channel, since the editor
    // works on a single channel.
    if (type == 1 && videoChannels <= 1 && ivsCapable)
        AddEntry(&menu, tr("IVS Channel Cfg"), REALBAR_COMMAND_IVSCONFIG, deviceRight);
    if ((type == 2 || type == 3) && device->IsSupportMultiPreview()) {
        LXGUI::LXMenu* multiPlay = AddSubMenu(&menu, tr("Multi Play"));
        // The ranges are counted over the device's own video channels, not over those visible in
        // the tree.
        const int deviceChannels = device->GetChannelCount(MeridLogic::ChannelVideo);
        for (int i = 0; i < device->GetMultiPreviewSplitNum(); ++i) {
            const int n = device->GetMultiPreviewSplit(i);
            if (n == 0)
                return;
            AddMultiPlayRanges(AddSubMenu(multiPlay, tr("Split%1").arg(n)), n, deviceChannels);
        }
    }
    // The entry gets its submenu of outputs from BuildAlarmOutMenu.
    QAction* alarmOut = menu.addAction(tr("AlarmOut"));
    alarmOut->setData(REALBAR_COMMAND_ALARMOUT);
    QList<QAction*> outputs;
    BuildAlarmOutMenu(alarmOut, &menu, deviceId, outputs);
    // BuildAlarmOutMenu fills outputs; with none found the entry is hidden rather than shown with
    // an empty submenu.
    alarmOut->setVisible(!outputs.isEmpty());
    alarmOut->setEnabled(CheckUserRight(kRightAlarmOut));
    if (type == 2 || type == 3 || type == 4 || type == 14) {
        LXGUI::LXMenu* shown = AddSubMenu(&menu, tr("Show Channel"));
        // Both ticks come from this one flag, so exactly one of the two entries is checked when
        // the menu opens.
        const bool binding = ShowChannelModeMap::Instance().GetShowChannelMode(deviceId)
                             == ShowChannelModeMap::kShowBindingChannel;
        QAction* bound = AddEntry(shown, tr("Show Binding Channel"), REALBAR_COMMAND_SHOWBINDINGCHANNEL);
        bound->setCheckable(true);
        bound->setChecked(binding);
        QAction* all = AddEntry(shown, tr("Show All Channel"), REALBAR_COMMAND_SHOWALLCHANNEL);
        all->setCheckable(true);
        all->setChecked(!binding);
    }
    if (type == 1) {
        const std::string firstChannel = ChannelIdOf(deviceId, 0);
        // Fisheye linking takes precedence: a device that supports both gets only the fisheye
        // entries. Starting the track is offered only once channel 0 has a link, while configuring
        // it is always possible here.
        if (fishLink) {
            AddEntry(&menu, tr("Smart Track Config"), REALBAR_COMMAND_FISHEYELINKCONFIG);
            if (IsChannelFishLinked(firstChannel))
                AddEntry(&menu, tr("Smart Track"), REALBAR_COMMAND_FISHEYELINK);
        } else if (masterSlave && masterSlaveKind != 2 && masterSlaveKind != 3 && masterSlaveKind != 4) {
            // Kinds 2, 3 and 4 get neither entry on the device node. For the others, starting the
            // track needs a stored configuration for channel 0.
            AddEntry(&menu, tr("Smart Track Config"), REALBAR_COMMAND_MASTERSLAVETRACKCONFIG);
            if (HasMasterSlaveConfig(firstChannel))
                AddEntry(&menu, tr("Smart Track"), REALBAR_COMMAND_MASTERSLAVETRACK);
        }
    }
    AddEntry(&menu, tr("Update Channels"), REALBAR_COMMAND_UPDATECHANNELS);
    AddEntry(&menu, tr("Logout"), REALBAR_COMMAND_LOGOUT);

    QAction* chosen = nullptr;
    const long long value = RunMenu(menu, &chosen);
    // Tested before the command range, because these values are no commands. Subtracting the base
    // leaves the id of the output's channel node: base + 57 switches node 57. A checkable action
    // is toggled by the click itself, so isChecked is already the wanted new state.
    if (value > REALBAR_ALARMOUT_BASE) {
        ToggleAlarmOut(value - REALBAR_ALARMOUT_BASE, chosen->isChecked());
        return;
    }
    // Catches the -1 of a dismissed menu. Multi Play values pass through this check as well and go
    // on to DealDeviceCommand.
    if (value < 0 || value > kLastCommandValue)
        return;
    if (value == REALBAR_COMMAND_IVSCONFIG) {
        // Read again after the choice; if the record is gone the editor is not started. The
        // address and port then come from the device object, except that a device reached by cloud
        // serial is addressed on the local machine.
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(deviceId, info) != 0)
            return;
        IvsLaunchParam param;
        param.deviceId = deviceId;
        param.address = info.m_connectKind == MeridLogic::ConnectByCloudSerial ? std::string("127.0.0.1")
                                                                                : device->GetIP();
        param.port = device->GetPort();
        param.userName = device->GetUserName();
        // The device object does not hand out its password; the record holds the same one.
        param.password = info.m_password;
        param.deviceType = device->GetDeviceType();
        param.analysisKind = type == 1 ? analysisKind : 0;
        OpenIvsChannelConfig(param);
        return;
    }
    // The device id is set before the command is dealt with, as in the other menus.
    SetMenuDeviceId(deviceId);
    DealDeviceCommand(deviceId, static_cast<int>(value), channels);
}

// Returns true when the channel has been dealt with, even if no menu appeared, and the caller must
// then stop. False means the caller goes on: the channel is video, or its record could not be
// read.
bool QRealRightBar::ShowNonVideoChannelMenu(int64_t channelNodeId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord record;
    if (devices == nullptr || devices->GetChannel(channelNodeId, record) != 0
        || record.m_kind == MeridLogic::ChannelVideo)
        return false;
    // The stream entries would build a camera id from the output's or input's number and play that camera.
    if (record.m_kind != MeridLogic::ChannelAlarmOutput || !devices->IsDeviceOnline(record.m_deviceId))
        return true;
    LXGUI::LXMenu menu;
    QAction* entry = AddAlarmOutEntry(&menu, channelNodeId);
    if (entry == nullptr)
        return true;
    entry->setEnabled(CheckUserRight(kRightAlarmOut));
    QAction* chosen = nullptr;
    // The base only tells a choice from a dismissal here; the menu holds a single output, so its
    // node id is already known.
    if (RunMenu(menu, &chosen) > REALBAR_ALARMOUT_BASE && chosen != nullptr)
        ToggleAlarmOut(channelNodeId, chosen->isChecked());
    return true;
}

void QRealRightBar::ShowGroupChannelMenu(const QModelIndex& index, int64_t channelNodeId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    if (devices == nullptr || ShowNonVideoChannelMenu(channelNodeId))
        return;
    // In the group tree a channel hangs below its device, so the parent node supplies the device
    // id. The region menu has to take it from the channel record.
    const int64_t deviceId = index.parent().data(MeridModel::TreeRoleNodeId).toLongLong();
    const int channel = ChannelNumberOf(devices, channelNodeId);
    // No menu for an offline device or for a channel whose state is not 2.
    if (!devices->IsDeviceOnline(deviceId) || devices->GetChannelState(deviceId, channel) != 2)
        return;
    DeviceRef device(devices, deviceId);
    if (!device)
        return;
    const int type = devices->GetDeviceType(deviceId);
    ChannelCaps caps;
    // Types 2, 3 and 13 report analysis per channel, where any kind but 0 counts. A type 1 device
    // reports one kind for the whole device, and only 1 and 3 are accepted; any other leaves
    // analysisKind at 0, although ivsCapable can still bring up the editor entry.
    if (type == 2 || type == 3 || type == 13) {
        caps.analysisKind = device->GetChannelAnalyseType(channel);
        caps.analysis = caps.analysisKind != 0;
    } else if (type == 1) {
        const int kind = device->GetAnalyseType();
        if (kind == 1 || kind == 3) {
            caps.analysisKind = kind;
            caps.analysis = true;
        }
        caps.masterSlaveKind = device->GetMasterSlaveType();
        caps.ivsCapable = device->IsSupportIvsConfig();
    }
    const std::string channelId = ChannelIdOf(deviceId, channel);
    const bool deviceRight = CheckUserRight(kRightDeviceConfig);

    LXGUI::LXMenu menu;
    if (type == 6 || type == 7) {
        AddEntry(&menu, tr("Preview Stream"), REALBAR_COMMAND_MAINSTREAM);
    } else {
        AddEntry(&menu, tr("Main Stream"), REALBAR_COMMAND_MAINSTREAM);
        AddEntry(&menu, tr("Assist Stream"), REALBAR_COMMAND_ASSISTSTREAM);
    }
    if (caps.masterSlaveKind == 2 || caps.masterSlaveKind == 3 || caps.masterSlaveKind == 4)
        AddEntry(&menu, tr("Smart Track"), REALBAR_COMMAND_MASTERSLAVETRACK);
    AddEntry(&menu, tr("Modify Channel Name"), REALBAR_COMMAND_MODIFYCHANNELNAME, deviceRight);
    // An analyser (types 2 and 3) tells per channel which editor its analysis needs; a channel without
    // an analysis kind has no rules to edit.
    const bool analyser = type == 2 || type == 3;
    // For types 2 and 3 the channel's analysis alone decides. Elsewhere analysis or IVS capability
    // is enough unless the master-slave kind is 3: a type 1 device with analysis kind 1 gets the
    // entry with master-slave kind 8, but not with 3.
    if (analyser ? caps.analysis : (caps.analysis || caps.ivsCapable) && caps.masterSlaveKind != 3)
        AddEntry(&menu, tr("IVS Channel Cfg"), REALBAR_COMMAND_IVSCONFIG, deviceRight);
    if (type == 2 || type == 3) {
        AddEntry(&menu, tr("Fisheye Link Cfg"), REALBAR_COMMAND_FISHEYELINKCONFIG);
        if (IsChannelFishLinked(channelId))
            AddEntry(&menu, tr("Fisheye Link"), REALBAR_COMMAND_FISHEYELINK);
    }

    const long long value = RunMenu(menu);
    if (value < 0 || value > kLastCommandValue)
        return;
    // Renaming is an edit in the tree itself and does not go through DealChannelCommand.
    if (value == REALBAR_COMMAND_MODIFYCHANNELNAME) {
        m_groupTree->EditItem(index);
        return;
    }
    if (value == REALBAR_COMMAND_IVSCONFIG) {
        IvsLaunchParam param;
        // The reference taken before the menu is still held, so the port of a cloud device comes
        // from it, while the login data is read anew.
        if (IvsLaunchParamOf(devices, device.Get(), deviceId, channel, type, caps.analysisKind, param))
            OpenIvsChannelConfig(param);
        return;
    }
    SetMenuDeviceId(deviceId);
    DealChannelCommand(channelId.c_str(), static_cast<int>(value));
}

void QRealRightBar::ShowRegionChannelMenu(const QModelIndex& index, int64_t channelNodeId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord record;
    // The order counts: the output menu is tried only after the record has been read, and true
    // from it means the click is finished.
    if (devices == nullptr || devices->GetChannel(channelNodeId, record) != 0 || ShowNonVideoChannelMenu(channelNodeId))
        return;
    const int64_t deviceId = record.m_deviceId;
    const int channel = record.m_number;
    const int type = devices->GetDeviceType(deviceId);
    const std::string channelId = ChannelIdOf(deviceId, channel);
    const std::string firstChannel = ChannelIdOf(deviceId, 0);
    const bool deviceRight = CheckUserRight(kRightDeviceConfig);

    LXGUI::LXMenu menu;
    AddEntry(&menu, tr("Main Stream"), REALBAR_COMMAND_MAINSTREAM);
    ChannelCaps caps;
    if (type == 1) {
        bool twoAssists = false;
        {
            // This reference lives only in the inner block, so it is given back before the device
            // is fetched again below.
            DeviceRef device(devices, deviceId);
            twoAssists = device && device->GetAssistStreamCount() >= 2;
        }
        // If the device could not be fetched, twoAssists stays false and the single assist entry
        // is used.
        if (twoAssists) {
            AddEntry(&menu, tr("Assist Stream1"), REALBAR_COMMAND_ASSISTSTREAM);
            AddEntry(&menu, tr("Assist Stream2"), REALBAR_COMMAND_ASSISTSTREAM2);
        } else {
            AddEntry(&menu, tr("Assist Stream"), REALBAR_COMMAND_ASSISTSTREAM);
        }
        DeviceRef device(devices, deviceId);
        // Without a device object the menu still opens, with just the stream entries.
        if (device) {
            caps.analysisKind = device->GetAnalyseType();
            caps.masterSlaveKind = device->GetMasterSlaveType();
            caps.ivsCapable = device->IsSupportIvsConfig();
            const bool fishLink = device->IsSupportFishLink();
            const bool masterSlave = device->IsSupportMasterSlave();
            AddEntry(&menu, tr("Channel Config"), REALBAR_COMMAND_DEVICECONFIG, deviceRight);
            if (fishLink) {
                AddEntry(&menu, tr("Fisheye Link Cfg"), REALBAR_COMMAND_FISHEYELINKCONFIG);
                if (IsChannelFishLinked(firstChannel))
                    AddEntry(&menu, tr("Fisheye Link"), REALBAR_COMMAND_FISHEYELINK);
            }
            if (masterSlave) {
                // Kinds 2, 3 and 4 can start the track at once. Others get the configuration entry
                // first, and the track entry only when channel 0 already has a configuration.
                if (caps.masterSlaveKind == 2 || caps.masterSlaveKind == 3 || caps.masterSlaveKind == 4) {
                    AddEntry(&menu, tr("Master Slave Track"), REALBAR_COMMAND_MASTERSLAVETRACK);
                } else {
                    AddEntry(&menu, tr("Master Slave Cfg"), REALBAR_COMMAND_MASTERSLAVETRACKCONFIG);
                    if (HasMasterSlaveConfig(firstChannel))
                        AddEntry(&menu, tr("Master Slave Track"), REALBAR_COMMAND_MASTERSLAVETRACK);
                }
            }
            // Unlike the group tree's menu, this one looks at the IVS capability alone; the
            // analysis kind is merely passed on to the editor.
            if (caps.ivsCapable)
                AddEntry(&menu, tr("IVS Channel Cfg"), REALBAR_COMMAND_IVSCONFIG, deviceRight);
        }
    } else {
        AddEntry(&menu, tr("Assist Stream"), REALBAR_COMMAND_ASSISTSTREAM);
        AddEntry(&menu, tr("Fisheye Link Cfg"), REALBAR_COMMAND_FISHEYELINKCONFIG);
        if (IsChannelFishLinked(channelId))
            AddEntry(&menu, tr("Fisheye Link"), REALBAR_COMMAND_FISHEYELINK);
        AddEntry(&menu, tr("Modify Channel Name"), REALBAR_COMMAND_MODIFYCHANNELNAME, deviceRight);
        if (type == 2 || type == 3) {
            DeviceRef device(devices, deviceId);
            // A device that cannot be fetched counts as kind 0, which leaves out the editor entry.
            caps.analysisKind = device ? device->GetChannelAnalyseType(channel) : 0;
            if (caps.analysisKind != 0)
                AddEntry(&menu, tr("IVS Channel Cfg"), REALBAR_COMMAND_IVSCONFIG, deviceRight);
        }
    }

    const long long value = RunMenu(menu);
    if (value < 0 || value > kLastCommandValue)
        return;
    switch (value) {
    case REALBAR_COMMAND_MODIFYCHANNELNAME:
        m_regionTree->EditItem(index);
        return;
    case REALBAR_COMMAND_DEVICECONFIG:
        // The configuration opened is that of the whole device, although the entry sits on a
        // channel.
        OpenDeviceConfigModule(deviceId);
        return;
    case REALBAR_COMMAND_IVSCONFIG: {
        IvsLaunchParam param;
        // No device object is held at this point, so null is passed: for a cloud device the port
        // is asked for again, and if the device has gone meanwhile nothing is opened.
        if (IvsLaunchParamOf(devices, nullptr, deviceId, channel, type, caps.analysisKind, param))
            OpenIvsChannelConfig(param);
        return;
    }
    default:
        SetMenuDeviceId(deviceId);
        DealChannelCommand(channelId.c_str(), static_cast<int>(value));
        return;
    }
}

// The entries depend on neither device state nor user rights. Editing and deleting work by map id,
// while renaming needs the node's index and the tree it belongs to.
void QRealRightBar::ShowEmapMenu(const QModelIndex& index, int64_t mapId, bool groupTree)
{
    LXGUI::LXMenu menu;
    AddEntry(&menu, tr("Edit"), REALBAR_COMMAND_EDITMAP);
    AddEntry(&menu, tr("Rename"), REALBAR_COMMAND_RENAMEMAP);
    AddEntry(&menu, tr("Delete"), REALBAR_COMMAND_DELETEMAP);
    switch (RunMenu(menu)) {
    case REALBAR_COMMAND_EDITMAP:
        EditMap(mapId);
        break;
    case REALBAR_COMMAND_RENAMEMAP:
        RenameMap(index, groupTree);
        break;
    case REALBAR_COMMAND_DELETEMAP:
        // Refused before the question is asked.
        if (MayDeleteMap(mapId) && LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to delete the map?"),
                                                 LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel)
            == LXGUI::LXMessageBox::Ok)
            DeleteMap(mapId);
        break;
    default:
        break;
    }
}
