// How device-tree nodes, saved views and drops become entries of the task's windows.
#include <QCursor>
#include <QHBoxLayout>
#include <QMimeData>
#include <QSet>
#include <QStandardItem>

#include "RealPlayCtrl/TaskEdit/qchnlmodel.h"
#include "RealPlayCtrl/TaskEdit/qtaskwindow.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

constexpr int kModuleTour = 18;
constexpr int kRightButton = 2;
constexpr int kDefaultTimeSpan = 10;
// Stream type for channels and IPCs. Multiplay entries carry 0 and emap entries -2 instead, so
// those two must not pass through BindChannelId.
constexpr int kBoundStreamType = 2;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

qint64 NodeId(const QStandardItem* item)
{
    return item ? item->data(MeridModel::TreeRoleNodeId).toLongLong() : -1;
}

// Gives 0 for a null item and also for one without the role, since an invalid QVariant converts to
// 0. No menu test or switch here has a case for 0, so such a node binds nothing.
int NodeKind(const QStandardItem* item)
{
    return item ? item->data(MeridModel::TreeRoleNodeKind).toInt() : 0;
}

// Without a device manager the type is -1, which matches none of the types tested in this code. A
// caller that has matched a type therefore knows that Devices() was not null.
int DeviceType(qint64 id)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices ? devices->GetDeviceType(id) : -1;
}

bool IsMultiChannelType(int type)
{
    return type == 2 || type == 3 || type == 4 || type == 5 || type == 13 || type == 14;
}

ChnlInfo_t Entry(const QString& id, int streamType)
{
    ChnlInfo_t chnl;
    chnl.strChnlId = id.toStdString();
    chnl.nStreamType = streamType;
    chnl.nTimeSpan = kDefaultTimeSpan;
    chnl.nPrePosition = -1;
    return chnl;
}

} // namespace

void QTaskWindow::InitTrees()
{
    QTalClientApp& app = TalClientApp();
    m_groupTree = new MeridComponent::GroupTreeCtrl(m_wndDev);
    m_groupTree->setObjectName(QStringLiteral("groupTree"));
    m_groupTree->SetDeviceManager(app.m_pDeviceManager);
    m_groupTree->SetModel(app.m_pGroupTreeModel);
    m_groupTree->SetDragDropMode(1);
    m_groupTree->HideNodeEmap(false);
    for (const int type : {7, 10, 12, 16})
        m_groupTree->AddDeviceBlackList(type);
    HideAlarmControllers();
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this, &QTaskWindow::OnGroupTreeDBClick);
    connect(m_groupTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QTaskWindow::OnGroupTreeClick);

    m_regionTree = new MeridComponent::RegionTreeCtrl(m_wndDev);
    m_regionTree->setObjectName(QStringLiteral("regionTree"));
    m_regionTree->SetDeviceManager(app.m_pDeviceManager);
    m_regionTree->SetModel(app.m_pRegionTreeModel);
    m_regionTree->SetDragDropMode(1);
    for (const int type : {7, 10, 12, 16})
        m_regionTree->AddDeviceBlackList(type);
    connect(m_regionTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this, &QTaskWindow::OnRegionTreeDBClick);
    connect(m_regionTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QTaskWindow::OnRegionTreeClick);

    auto* trees = new QHBoxLayout(m_wndDev);
    trees->setContentsMargins(0, 0, 0, 0);
    trees->setSpacing(0);
    trees->addWidget(m_groupTree);
    trees->addWidget(m_regionTree);
    // Both trees sit in one layout and m_treeMode decides which one shows. SelectedNode reads the
    // same flag, so flag and visibility have to change together, or a menu action would act on the
    // hidden tree's selection.
    m_groupTree->setVisible(m_treeMode);
    m_regionTree->setVisible(!m_treeMode);
    m_btnDev->setText(m_treeMode ? tr("Group Tree") : tr("Region Tree"));

    m_viewTree = ViewDataManager::GetInstance()->CreateViewListCtrl(m_wndView, kModuleTour);
    auto* views = new QHBoxLayout(m_wndView);
    views->setContentsMargins(10, 10, 10, 10);
    if (m_viewTree) {
        views->addWidget(m_viewTree);
        connect(m_viewTree, &QTreeWidget::itemDoubleClicked, this, &QTaskWindow::OnViewItemDBClick);
    }
}

void QTaskWindow::HideAlarmControllers()
{
    if (Devices())
        m_groupTree->HideNodeDevice(ShowChannelModeMap::CollectAlarmControllers(Devices()));
}

// Decides whether a group-tree node may be bound now. A kind 2 node must be an online device; a
// kind 3 node is a channel, so its record is fetched first to get the device and channel number
// that the online test takes. Groups, emaps and unknown kinds pass.
bool QTaskWindow::CanBind(qint64 id, int kind) const
{
    if (kind == 2)
        return IsDeviceOnline(id);
    if (kind == 3) {
        MeridLogic::ChannelRecord record;
        if (Devices())
            Devices()->GetChannel(id, record);
        return IsChannelOnline(record.m_deviceId, unsigned(record.m_number));
    }
    return true;
}

// Builds the menu from the node's kind and device type. The actions carry no node: their slots ask
// SelectedNode again when triggered, so they act on the tree's selection at that moment, not on
// the index given here.
void QTaskWindow::OnGroupTreeClick(const QModelIndex& index, int button)
{
    if (button != kRightButton)
        return;
    QStandardItem* item = m_groupTree->GetItem(index);
    if (!item)
        return;
    const qint64 id = NodeId(item);
    const int kind = NodeKind(item);
    if (!CanBind(id, kind))
        return;
    const int type = DeviceType(id);
    auto* menu = new LXGUI::LXMenu(this);
    // Closing the menu deletes it. An empty menu is never opened and so never closes, which is why
    // it needs the deleteLater at the end.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (kind == 3)
        menu->addAction(tr("Bind Channel"), this, &QTaskWindow::OnBindChannel);
    if (kind == 2 && type == 1)
        menu->addAction(tr("Bind IPC"), this, &QTaskWindow::OnBindIPC);
    if (kind == 4)
        menu->addAction(tr("Bind Emap"), this, &QTaskWindow::OnBindEmap);
    // A multi-channel type also proves that the device manager exists, since DeviceType gives -1
    // without one; hence Devices() is used unchecked here and below. The action appears only if
    // the device record can be read (0 is success) and lists at least one channel.
    if (kind == 2 && IsMultiChannelType(type)) {
        MeridLogic::TabDevice_t device;
        if (Devices()->GetDeviceInfo(id, device) == 0 && !device.m_channelIds.empty())
            menu->addAction(tr("Bind All Channels"), this, &QTaskWindow::OnBindDevChannels);
    }
    if (kind == 1)
        menu->addAction(tr("Bind All Channels"), this, &QTaskWindow::OnBindGroupChannels);
    if (kind == 2 && (type == 2 || type == 3)) {
        if (MeridLogic::IDevice* device = Devices()->GetDevice(id)) {
            if (device->GetDeviceStreamCount() > 0)
                menu->addAction(tr("Bind Multiplay Stream"), this, &QTaskWindow::OnBindMultiPlay);
            // The device must be given back once its stream count is read, whether or not the
            // action was added.
            device->Release();
        }
    }
    if (menu->actions().isEmpty())
        menu->deleteLater();
    else
        menu->popup(QCursor::pos());
}

void QTaskWindow::OnRegionTreeClick(const QModelIndex& index, int button)
{
    if (button != kRightButton)
        return;
    QStandardItem* item = m_regionTree->GetItem(index);
    if (!item)
        return;
    const qint64 id = NodeId(item);
    const int kind = NodeKind(item);
    const int type = DeviceType(id);
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (kind == 2) {
        if (type == 1)
            menu->addAction(tr("Bind IPC"), this, &QTaskWindow::OnBindIPC);
        else
            menu->addAction(tr("Bind Channel"), this, &QTaskWindow::OnBindChannel);
    }
    if (kind == 3)
        menu->addAction(tr("Bind Emap"), this, &QTaskWindow::OnBindEmap);
    if (kind == 1)
        menu->addAction(tr("Bind All Channels"), this, &QTaskWindow::OnBindRegionChannels);
    if (menu->actions().isEmpty())
        menu->deleteLater();
    else
        menu->popup(QCursor::pos());
}

// Reads the node from whichever tree m_treeMode shows. On false, id and kind keep the caller's
// values.
bool QTaskWindow::SelectedNode(qint64& id, int& kind) const
{
    QStandardItem* item = m_treeMode ? m_groupTree->GetSelectedItem() : m_regionTree->GetSelectedItem();
    if (!item)
        return false;
    id = NodeId(item);
    kind = NodeKind(item);
    return true;
}

void QTaskWindow::OnBindChannel()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindChannel(id, -1);
}

void QTaskWindow::OnBindIPC()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindIpc(id, -1);
}

void QTaskWindow::OnBindEmap()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindEmap(id, -1);
}

void QTaskWindow::OnBindDevChannels()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindAllDeviceChannels(id);
}

void QTaskWindow::OnBindGroupChannels()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindGroupTreeNode(id, kind);
}

void QTaskWindow::OnBindRegionChannels()
{
    qint64 id = -1;
    int kind = 0;
    if (SelectedNode(id, kind))
        BindRegionTreeNode(id, kind);
}

// Looks up the window itself, since this path bypasses BindChannelId and its fallback to the
// selected window. With device 1001 the entry's id becomes 1001$1$0$0, the same as BindIpc builds,
// so only stream type 0 tells the two apart.
void QTaskWindow::OnBindMultiPlay()
{
    qint64 id = -1;
    int kind = 0;
    const int wnd = m_wndSplitWindow->GetSelectedWnd();
    if (wnd < 0 || !SelectedNode(id, kind))
        return;
    AddChannelToWnd(wnd, Entry(QStringLiteral("%1$1$0$0").arg(id), 0));
    UpdateWndText(wnd);
}

void QTaskWindow::OnGroupTreeDBClick(const QModelIndex& index)
{
    QStandardItem* item = index.isValid() ? m_groupTree->GetItem(index) : nullptr;
    const int kind = NodeKind(item);
    if (!item || kind == 0 || kind == 1)
        return;
    const qint64 id = NodeId(item);
    if (kind == 2) {
        const int type = DeviceType(id);
        if (type == 0 || IsMultiChannelType(type))
            return;
    }
    BindGroupTreeNode(id, kind);
}

void QTaskWindow::OnRegionTreeDBClick(const QModelIndex& index)
{
    QStandardItem* item = index.isValid() ? m_regionTree->GetItem(index) : nullptr;
    const int kind = NodeKind(item);
    if (!item || kind == 0 || kind == 1)
        return;
    BindRegionTreeNode(NodeId(item), kind);
}

// Here data points to a QByteArray with the dragged node, and kind is a small integer stored in
// the pointer itself: 1 for the group tree, 2 for the region tree. Any other number binds nothing.
void QTaskWindow::OnAcceptDropSplitWnd(void* data, void* kind)
{
    if (!data || m_wndSplitWindow->GetSelectedWnd() < 0)
        return;
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return;
    const int tree = int(quintptr(kind));
    if (tree == 1)
        BindGroupTreeNode(node.id, node.kind);
    else if (tree == 2)
        BindRegionTreeNode(node.id, node.kind);
}

// Double clicks, drops and the group's menu action meet here, so the online test is made again:
// the state may have changed since the menu opened, and a drop has not been tested before.
void QTaskWindow::BindGroupTreeNode(qint64 id, int kind)
{
    if (!CanBind(id, kind))
        return;
    switch (kind) {
    case 1:
        BindAllGroupChannels(id);
        break;
    case 2:
        BindAllDeviceChannels(id);
        break;
    case 3:
        BindChannel(id, -1);
        break;
    case 4:
        BindEmap(id, -1);
        break;
    default:
        break;
    }
}

// The kind numbers differ from the group tree's: 2 is a channel here and a device there, 3 is an
// emap here and a channel there. A kind therefore has a meaning only together with its tree.
void QTaskWindow::BindRegionTreeNode(qint64 id, int kind)
{
    switch (kind) {
    case 1:
        BindAllRegionChannels(id);
        break;
    case 2:
        BindChannel(id, -1);
        break;
    case 3:
        BindEmap(id, -1);
        break;
    default:
        break;
    }
}

// Spreads nodes over consecutive windows from the selected one on. Only a node that passes one of
// the kind tests uses up a window: in the group tree, starting at window 4, a device of type 2,
// two channels and an emap give nothing, 4, 5 and 6.
void QTaskWindow::BindVisibleNodes(const std::vector<QStandardItem*>& nodes, bool regionTree)
{
    int wnd = m_wndSplitWindow->GetSelectedWnd();
    for (QStandardItem* node : nodes) {
        const qint64 id = NodeId(node);
        const int kind = NodeKind(node);
        if (regionTree) {
            if (kind == 2) {
                MeridLogic::ChannelRecord record;
                if (Devices()->GetChannel(id, record) == 0 && record.m_kind == 1)
                    BindChannel(id, wnd++);
            } else if (kind == 3) {
                BindEmap(id, wnd++);
            }
            continue;
        }
        if (kind == 2 && DeviceType(id) == 1)
            BindIpc(id, wnd++);
        else if (kind == 3)
            BindChannel(id, wnd++);
        else if (kind == 4)
            BindEmap(id, wnd++);
    }
}

void QTaskWindow::BindAllGroupChannels(qint64 groupId)
{
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    QStandardItem* node = model ? model->GetItem(1, groupId) : nullptr;
    if (!node)
        return;
    std::vector<QStandardItem*> nodes;
    m_groupTree->GetVisibleItem(node, nodes);
    BindVisibleNodes(nodes, false);
}

void QTaskWindow::BindAllDeviceChannels(qint64 deviceId)
{
    // A type 1 device is a single entry, so it goes to the selected window without a walk through
    // the tree; this works even when the model has no node for it.
    if (DeviceType(deviceId) == 1) {
        BindIpc(deviceId, -1);
        return;
    }
    MeridModel::GroupTreeModel* model = TalClientApp().m_pGroupTreeModel;
    QStandardItem* node = model ? model->GetItem(2, deviceId) : nullptr;
    if (!node)
        return;
    std::vector<QStandardItem*> nodes;
    m_groupTree->GetVisibleItem(node, nodes);
    BindVisibleNodes(nodes, false);
}

void QTaskWindow::BindAllRegionChannels(qint64 regionId)
{
    MeridModel::RegionTreeModel* model = TalClientApp().m_pRegionTreeModel;
    QStandardItem* node = model ? model->GetItem(1, regionId) : nullptr;
    if (!node)
        return;
    std::vector<QStandardItem*> nodes;
    m_regionTree->GetVisibleItem(node, nodes);
    BindVisibleNodes(nodes, true);
}

void QTaskWindow::BindChannel(qint64 channelId, int wnd)
{
    // A channel the device manager cannot resolve is not bound: it would stand for device 0, channel 0.
    MeridLogic::ChannelRecord record;
    if (!Devices() || Devices()->GetChannel(channelId, record) != 0)
        return;
    // Channel 3 of device 1001 gives 1001$1$0$3.
    BindChannelId(wnd, QStringLiteral("%1$1$0$%2").arg(qint64(record.m_deviceId)).arg(record.m_number));
}

void QTaskWindow::BindIpc(qint64 deviceId, int wnd)
{
    // The whole 64-bit device id: a narrowed one names another device, or none.
    BindChannelId(wnd, QStringLiteral("%1$1$0$0").arg(deviceId));
}

// A negative wnd means the selected window; if none is selected that is negative too, hence the
// second test. UpdateWndText comes last so that it runs with the new entry in place.
void QTaskWindow::BindChannelId(int wnd, const QString& channelId)
{
    if (wnd < 0)
        wnd = m_wndSplitWindow->GetSelectedWnd();
    if (wnd < 0)
        return;
    AddChannelToWnd(wnd, Entry(channelId, kBoundStreamType));
    UpdateWndText(wnd);
}

// Works as BindChannelId does, but marks the entry with stream type -2. Map 7 gives the id
// 7$1$0$0, the same form as a device's, so only this type shows that the entry is a map.
void QTaskWindow::BindEmap(qint64 mapId, int wnd)
{
    if (wnd < 0)
        wnd = m_wndSplitWindow->GetSelectedWnd();
    if (wnd < 0)
        return;
    AddChannelToWnd(wnd, Entry(QStringLiteral("%1$1$0$0").arg(mapId), -2));
    UpdateWndText(wnd);
}

// Replaces the current task's content with the saved view, dropping all entries made before.
// Without a current view it returns first and the task stays as it was.
void QTaskWindow::OnViewItemDBClick(QTreeWidgetItem*, int)
{
    ViewItemData view;
    if (!m_viewTree || !m_viewTree->GetCurrentView(view))
        return;
    m_model->ClearChnlList();
    m_task.mapWndChnls.clear();
    m_task.stSplitInfo = view.stSplitInfo;
    m_task.nWindows = view.stSplitInfo.count;
    m_task.strName = view.strName;
    for (const ViewChnlInfo_t& wnd : view.lstChnls) {
        QList<ChnlInfo_t> list;
        list << Entry(QString::fromUtf8(wnd.strSource.toUtf8()), wnd.nStreamType);
        // Each window gets a list of exactly one entry. Should two saved channels name the same
        // window index, the later one replaces the earlier.
        m_task.mapWndChnls[wnd.nWndIndex] = list;
    }
    // Comes last, when split, name and entries all belong to the new view; an earlier refresh
    // would work on a mix of both.
    RefreshTaskView();
}
