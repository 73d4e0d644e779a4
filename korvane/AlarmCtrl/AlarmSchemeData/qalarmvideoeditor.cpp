/*
 * Lets the user bind sources from the device tree to the windows of a preview layout. The widgets
 * here only collect gestures: double clicks, menu choices, drops, window swaps and layout changes
 * are handed to the LinkVideoBinder, which works on the preview, the table and its model together.
 * Menu actions carry no node, so their slots read the tree's selected item again when they run.
 * The record goes in through SetLinkVideoInfo and is fetched with GetLinkVideoInfo.
 */
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QSpacerItem>
#include <QStandardItem>
#include <QVBoxLayout>

#include "AlarmCtrl/AlarmSchemeData/linkvideobinder.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "qtalclientapp.h"

namespace {
constexpr int kKindGroup = 1;
constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
constexpr int kKindEmap = 4;
// A device type, not a node kind like the constants above; it is compared with what DeviceTypeOf
// returns.
constexpr int kSingleCamera = 1;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// The item is used unchecked here and in NodeKind, so callers must rule out null first.
qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}
} // namespace

// The order matters: the binder takes the preview, table and model, so these exist first. The tree
// is built after it and handed over with SetTree, before the tree's signals can reach a slot that
// uses the binder.
QAlarmVideoEditor::QAlarmVideoEditor(QWidget* parent) : QWidget(parent)
{
    // Registered so that the type, which a signal passes by value, can also travel through queued
    // connections.
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    SetupUi();
    m_model = new QAlarmVideoModel(this);
    m_table->setModel(m_model);
    // Widths can be set only once the model is attached, because the header has no columns before
    // that. The model reports its columns even while it has no map.
    m_table->setColumnWidth(QAlarmVideoModel::ColWindow, 75);
    m_table->setColumnWidth(QAlarmVideoModel::ColName, 200);
    m_table->setColumnWidth(QAlarmVideoModel::ColStream, 120);
    QTalClientApp& app = TalClientApp();
    m_binder = new LinkVideoBinder(m_preview, m_table, m_model, app.m_pDeviceManager, app.m_pGroupTreeModel, this);
    BuildDeviceTree();
    m_binder->SetTree(m_tree);
    m_preview->SetDblClickMaximize(false);

    connect(m_preview, &QVideoWindow::sgnChangeWndOrder, this, &QAlarmVideoEditor::OnWndChangeOrder);
    connect(m_preview, &QVideoWindow::sgnAcceptDropEvent, this, &QAlarmVideoEditor::OnAcceptDropSplitWnd);
    connect(m_preview, &QVideoWindow::sgnRClick, this, &QAlarmVideoEditor::OnSplitWndRClick);
    connect(m_table, &QAlarmVideoView::SignalDelBtnClicked, this, &QAlarmVideoEditor::OnDeleteChannel);
    connect(m_splitControl, &QSplitControl::SignalChangeSplit, this, &QAlarmVideoEditor::OnUpdateSplit);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this, &QAlarmVideoEditor::OnGroupTreeDBClick);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QAlarmVideoEditor::OnGroupTreeClick);
}

// m_model is a child object and is deleted by the QObject destructor, after this body has run, so
// it can still be used here.
QAlarmVideoEditor::~QAlarmVideoEditor()
{
    // The model points into the record this object holds; let it go first.
    m_model->ClearLinkVideoMap();
}

void QAlarmVideoEditor::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("QAlarmVideoEditor"));
    setWindowTitle(QStringLiteral("Form"));
    resize(940, 710);

    m_horizontalLayout = new QHBoxLayout(this);
    m_horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    m_horizontalLayout->setSpacing(10);
    m_horizontalLayout->setContentsMargins(10, 10, 10, 10);

    m_wndDev = new QWidget(this);
    m_wndDev->setObjectName(QStringLiteral("wndDev"));
    m_wndDev->setFixedWidth(200);
    m_horizontalLayout->addWidget(m_wndDev);

    // Created without a parent; addLayout at the end of this method hands it to the horizontal
    // layout.
    m_verticalLayout = new QVBoxLayout;
    m_verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    m_verticalLayout->setSpacing(10);

    m_preview = new QVideoWindow(this, 4);
    m_preview->setObjectName(QStringLiteral("wndSplitWindow"));
    m_preview->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    m_verticalLayout->addWidget(m_preview);

    m_wndSplitBtn = new QWidget(this);
    m_wndSplitBtn->setObjectName(QStringLiteral("wndSplitBtn"));
    m_wndSplitBtn->setFixedHeight(30);
    auto* buttons = new QHBoxLayout(m_wndSplitBtn);
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 0, 0, 0);
    // The expanding spacer takes up the free width and keeps the split control at the right edge.
    buttons->addItem(new QSpacerItem(732, 14, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_splitControl = new QSplitControl(m_wndSplitBtn);
    m_splitControl->setObjectName(QStringLiteral("wndSplitToolBar"));
    m_splitControl->setFixedSize(125, 30);
    buttons->addWidget(m_splitControl);
    m_verticalLayout->addWidget(m_wndSplitBtn);

    m_table = new QAlarmVideoView(this);
    m_table->setObjectName(QStringLiteral("tableView"));
    m_table->setFixedHeight(210);
    m_verticalLayout->addWidget(m_table);

    m_horizontalLayout->addLayout(m_verticalLayout);
    QMetaObject::connectSlotsByName(this);
}

// Needs m_wndDev from SetupUi, both as the tree's parent and for the layout.
void QAlarmVideoEditor::BuildDeviceTree()
{
    QTalClientApp& app = TalClientApp();
    m_tree = new MeridComponent::GroupTreeCtrl(m_wndDev);
    m_tree->SetDeviceManager(app.m_pDeviceManager);
    if (app.m_pGroupTreeModel != nullptr)
        m_tree->SetModel(app.m_pGroupTreeModel);
    m_tree->SetDragDropMode(1);
    m_tree->HideNodeEmap(false);
    // Only video can be popped up: alarm inputs and outputs are no sources here.
    m_tree->AddChannelWhiteList(MeridLogic::ChannelVideo);
    // Type 14 is left visible, as OnGroupTreeClick offers to bind all its channels.
    for (const int type : {7, 10, 12, 16})
        m_tree->AddDeviceBlackList(type);
    DealWithAlarmhostTree();
    auto* box = new QHBoxLayout(m_wndDev);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

// Works the set out anew from the device manager at each call, so it can be run again after the
// devices have changed. The tree must exist.
void QAlarmVideoEditor::DealWithAlarmhostTree()
{
    m_tree->HideNodeDevice(ShowChannelModeMap::CollectAlarmControllers(Devices()));
}

// --- the record ---------------------------------------------------------------------------------------------

void QAlarmVideoEditor::SetLinkVideoInfo(const LinkVideoInfo_t& info)
{
    m_binder->SetInfo(info);
}

// Returns 0 after filling the record, or -1 for a null pointer.
int QAlarmVideoEditor::GetLinkVideoInfo(LinkVideoInfo_t* info) const
{
    if (info == nullptr)
        return -1;
    m_binder->GetInfo(*info);
    return 0;
}

// --- the device tree ----------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnGroupTreeDBClick(const QModelIndex& index)
{
    m_binder->BindDoubleClicked(index);
}

// Builds a menu from the kind of the clicked node and, for devices, their type. Other buttons than
// the right one are ignored. A device of type 2 that has channels and supports multi-play gets two
// entries, one for all channels and one for the multi-play picture; a channel gets just "Bind
// Channel".
void QAlarmVideoEditor::OnGroupTreeClick(const QModelIndex& index, int button)
{
    const QStandardItem* item = index.isValid() ? m_tree->GetItem(index) : nullptr;
    if (button != Qt::RightButton || item == nullptr)
        return;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    MeridLogic::IDeviceManager* devices = Devices();
    // Nodes that are not devices get -1, which matches none of the types tested below.
    const int type = kind == kKindDevice ? m_binder->DeviceTypeOf(id) : -1;
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (kind == kKindChannel)
        menu->addAction(tr("Bind Channel"), this, &QAlarmVideoEditor::OnBindChannel);
    if (kind == kKindDevice && type == kSingleCamera)
        menu->addAction(tr("Bind IPC"), this, &QAlarmVideoEditor::OnBindIPC);
    if (kind == kKindEmap)
        menu->addAction(tr("Bind Emap"), this, &QAlarmVideoEditor::OnBindEmap);
    // Offered only if the device lists at least one channel, since there would be nothing to bind
    // otherwise.
    if (kind == kKindDevice && devices != nullptr &&
        (type == 2 || type == 3 || type == 13 || type == 4 || type == 5 || type == 14)) {
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(id, info) == 0 && !info.m_channelIds.empty())
            menu->addAction(tr("Bind All Channels"), this, &QAlarmVideoEditor::OnBindDevChannels);
    }
    if (kind == kKindGroup)
        menu->addAction(tr("Bind All Channels"), this, &QAlarmVideoEditor::OnBindGroupChannels);
    if (kind == kKindDevice && devices != nullptr && (type == 3 || type == 2)) {
        // GetDevice hands out an object that must be released, whether or not the entry is added.
        if (MeridLogic::IDevice* device = devices->GetDevice(id)) {
            if (device->IsSupportMultiPlay())
                menu->addAction(tr("Bind Multiplay Stream"), this, &QAlarmVideoEditor::OnBindMultiPlay);
            device->Release();
        }
    }
    // A menu that is never shown is never closed either, so WA_DeleteOnClose would not remove it
    // and it is deleted by hand.
    if (menu->actions().isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->exec(QCursor::pos());
}

// Sets the binding directly on the selected window, so unlike the other bind slots it does nothing
// when no window is selected.
void QAlarmVideoEditor::OnBindMultiPlay()
{
    const QStandardItem* item = m_tree->GetSelectedItem();
    const int window = m_preview->GetSelectedWnd();
    if (window < 0 || item == nullptr)
        return;
    m_binder->SetWndLinkVideo(window, LinkVideoBinder::NewBinding(LinkVideoBinder::VideoSource(NodeId(item), 0), 0));
}

void QAlarmVideoEditor::OnBindIPC()
{
    // The -1 names no window, as windows count from 0, and leaves the choice to the binder.
    // OnBindChannel and OnBindEmap do the same.
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        m_binder->BindIPC(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindChannel()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        m_binder->BindChannel(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindEmap()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        m_binder->BindEmap(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindDevChannels()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        m_binder->BindDeviceChannels(NodeId(item));
}

void QAlarmVideoEditor::OnBindGroupChannels()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        m_binder->BindGroupChannels(NodeId(item));
}

// --- the preview --------------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnAcceptDropSplitWnd(void* data, void* kind)
{
    m_binder->BindDropped(data, kind);
}

void QAlarmVideoEditor::OnFocusChanged(int previous, int current)
{
    m_binder->OnFocusChanged(previous, current);
}

void QAlarmVideoEditor::OnTableViewRowChanged()
{
    m_binder->OnTableViewRowChanged();
}

void QAlarmVideoEditor::OnWndChangeOrder(int a, int b)
{
    m_binder->SwapWindows(a, b);
}

// The window and position are not used: "Remove Bind" acts on the selection the binder finds. The
// menu always has entries, so it is shown and then deletes itself on closing.
void QAlarmVideoEditor::OnSplitWndRClick(int /*window*/, int /*x*/, int /*y*/)
{
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Remove Bind"), this, &QAlarmVideoEditor::OnRemoveBinds);
    menu->addAction(tr("Remove All Binds"), this, &QAlarmVideoEditor::OnRemoveAllBinds);
    menu->exec(QCursor::pos());
}

void QAlarmVideoEditor::OnRemoveBinds()
{
    m_binder->RemoveSelectedBind();
}

void QAlarmVideoEditor::OnRemoveAllBinds()
{
    m_binder->RemoveAllBinds();
}

// Takes a table row, not a window number; the two differ as soon as a window before it is unbound.
void QAlarmVideoEditor::OnDeleteChannel(int row)
{
    m_binder->DeleteRow(row);
}

// --- the layout ---------------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnUpdateSplit(SplitInfo_t info)
{
    m_binder->ChangeSplit(info);
}
