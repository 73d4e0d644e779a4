#include "AlarmCtrl/AlarmSchemeData/qalarmvideoeditor.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QSpacerItem>
#include <QStandardItem>
#include <QVBoxLayout>
#include <vector>

#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "AlarmCtrl/AlarmSchemeData/qsplitcontrol.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qwndmanager.h"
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
constexpr int kSingleCamera = 1;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

QString SourceId(qint64 id, int number)
{
    return QStringLiteral("%1$1$0$%2").arg(id).arg(number);
}

LinkVideoChannel_t NewBinding(const QString& id, int streamType)
{
    LinkVideoChannel_t binding;
    binding.strLinkDevID = id;
    binding.StreamType = streamType;
    return binding;
}

qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}
} // namespace

QAlarmVideoEditor::QAlarmVideoEditor(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<SplitInfo_t>("SplitInfo_t");
    SetupUi();
    m_model = new QAlarmVideoModel(this);
    m_table->setModel(m_model);
    m_table->setColumnWidth(QAlarmVideoModel::ColWindow, 75);
    m_table->setColumnWidth(QAlarmVideoModel::ColName, 200);
    m_table->setColumnWidth(QAlarmVideoModel::ColStream, 120);
    BuildDeviceTree();
    m_preview->SetDblClickMaximize(false);

    ConnectPreviewFocus(true);
    connect(m_preview, &QVideoWindow::sgnChangeWndOrder, this, &QAlarmVideoEditor::OnWndChangeOrder);
    connect(m_preview, &QVideoWindow::sgnAcceptDropEvent, this, &QAlarmVideoEditor::OnAcceptDropSplitWnd);
    connect(m_preview, &QVideoWindow::sgnRClick, this, &QAlarmVideoEditor::OnSplitWndRClick);
    connect(m_table, &QAlarmVideoView::SignalDelBtnClicked, this, &QAlarmVideoEditor::OnDeleteChannel);
    ConnectTableSelection(true);
    connect(m_splitControl, &QSplitControl::SignalChangeSplit, this, &QAlarmVideoEditor::OnUpdateSplit);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this, &QAlarmVideoEditor::OnGroupTreeDBClick);
    connect(m_tree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this, &QAlarmVideoEditor::OnGroupTreeClick);
}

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
    for (const int type : {7, 10, 12, 16})
        m_tree->AddDeviceBlackList(type);
    DealWithAlarmhostTree();
    auto* box = new QHBoxLayout(m_wndDev);
    box->setContentsMargins(1, 1, 1, 1);
    box->setSpacing(0);
    box->addWidget(m_tree);
}

void QAlarmVideoEditor::DealWithAlarmhostTree()
{
    m_tree->HideNodeDevice(ShowChannelModeMap::CollectAlarmControllers(Devices()));
}

void QAlarmVideoEditor::ConnectTableSelection(bool on)
{
    QItemSelectionModel* selection = m_table->selectionModel();
    if (selection == nullptr)
        return;
    if (on)
        connect(selection, &QItemSelectionModel::currentRowChanged, this, &QAlarmVideoEditor::OnTableViewRowChanged,
                Qt::UniqueConnection);
    else
        disconnect(selection, &QItemSelectionModel::currentRowChanged, this, &QAlarmVideoEditor::OnTableViewRowChanged);
}

void QAlarmVideoEditor::ConnectPreviewFocus(bool on)
{
    if (on)
        connect(m_preview, &QVideoWindow::sgnScreenFoucsChanged, this, &QAlarmVideoEditor::OnFocusChanged,
                Qt::UniqueConnection);
    else
        disconnect(m_preview, &QVideoWindow::sgnScreenFoucsChanged, this, &QAlarmVideoEditor::OnFocusChanged);
}

// --- the record ---------------------------------------------------------------------------------------------

void QAlarmVideoEditor::SetLinkVideoInfo(const LinkVideoInfo_t& info)
{
    m_model->ClearLinkVideoMap();
    m_info = info;
    // Windows kept aside belong to the record shown before; they must not turn up in this one.
    m_hiddenLinkVideo.clear();
    m_model->SetLinkVideoMap(&m_info.mapLinkVideo);
    if (m_info.stSplitInfo.count <= 0)
        m_info.stSplitInfo = QWndManager::GetNormalSplit(4);
    m_preview->SetCustomSplit(&m_info.stSplitInfo);
    UpdateAllWndText();
    OnFocusChanged(-1, m_preview->GetSelectedWnd());
}

int QAlarmVideoEditor::GetLinkVideoInfo(LinkVideoInfo_t* info) const
{
    if (info == nullptr)
        return -1;
    info->stSplitInfo = m_info.stSplitInfo;
    info->mapLinkVideo = m_info.mapLinkVideo;
    return 0;
}

// --- binding ------------------------------------------------------------------------------------------------

bool QAlarmVideoEditor::SetWndLinkVideo(int window, const LinkVideoChannel_t& binding)
{
    if (m_model == nullptr || window < 0 || window >= m_preview->GetWndCount())
        return false;
    ConnectTableSelection(false);
    m_model->SetWindowChannel(window, binding);
    ConnectTableSelection(true);
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
    return true;
}

bool QAlarmVideoEditor::BindChannel(qint64 channelId, int window)
{
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    // A dropped alarm input or output names no picture.
    if (devices == nullptr || devices->GetChannel(channelId, channel) != 0 ||
        channel.m_kind != MeridLogic::ChannelVideo)
        return false;
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    if (!SetWndLinkVideo(target, NewBinding(SourceId(channel.m_deviceId, channel.m_number), 2)))
        return false;
    UpdateWndText(target);
    return true;
}

bool QAlarmVideoEditor::BindIPC(qint64 deviceId, int window)
{
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    if (!SetWndLinkVideo(target, NewBinding(SourceId(deviceId, 0), 2)))
        return false;
    UpdateWndText(target);
    return true;
}

bool QAlarmVideoEditor::BindEmap(qint64 mapId, int window)
{
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    if (!SetWndLinkVideo(target, NewBinding(SourceId(mapId, 0), -2)))
        return false;
    UpdateWndText(target);
    return true;
}

int QAlarmVideoEditor::DeviceTypeOf(qint64 deviceId) const
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices != nullptr ? devices->GetDeviceType(deviceId) : -1;
}

void QAlarmVideoEditor::BindNode(qint64 id, int kind)
{
    switch (kind) {
    case kKindGroup: BindGroupChannels(id); break;
    case kKindDevice: BindDeviceChannels(id); break;
    case kKindChannel: BindChannel(id, -1); break;
    case kKindEmap: BindEmap(id, -1); break;
    default: break;
    }
}

void QAlarmVideoEditor::BindDeviceChannels(qint64 deviceId)
{
    if (DeviceTypeOf(deviceId) == kSingleCamera) {
        BindIPC(deviceId, -1);
        return;
    }
    BindItemsFrom(kKindDevice, deviceId);
}

void QAlarmVideoEditor::BindGroupChannels(qint64 groupId)
{
    BindItemsFrom(kKindGroup, groupId);
}

void QAlarmVideoEditor::BindItemsFrom(int kind, qint64 id)
{
    MeridModel::GroupTreeModel* treeModel = TalClientApp().m_pGroupTreeModel;
    QStandardItem* top = treeModel != nullptr ? treeModel->GetItem(kind, id) : nullptr;
    int window = m_preview->GetSelectedWnd();
    if (top == nullptr || window < 0)
        return;
    std::vector<QStandardItem*> items;
    m_tree->GetVisibleItem(top, items);
    for (const QStandardItem* item : items) {
        const qint64 nodeId = NodeId(item);
        switch (NodeKind(item)) {
        case kKindDevice:
            if (DeviceTypeOf(nodeId) != kSingleCamera)
                continue;
            BindIPC(nodeId, window);
            break;
        case kKindChannel:
            BindChannel(nodeId, window);
            break;
        case kKindEmap:
            BindEmap(nodeId, window);
            break;
        default:
            continue;
        }
        // Bindings past the last window are refused; the surplus is dropped.
        ++window;
    }
}

// --- the device tree ----------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnGroupTreeDBClick(const QModelIndex& index)
{
    const QStandardItem* item = index.isValid() ? m_tree->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    if (kind == 0 || kind == kKindGroup)
        return;
    if (kind == kKindDevice) {
        switch (DeviceTypeOf(id)) {
        case 0: case 2: case 3: case 4: case 5: case 13: case 14:
            // Several channels at once only through the menu or a drag.
            return;
        default:
            break;
        }
    }
    BindNode(id, kind);
}

void QAlarmVideoEditor::OnGroupTreeClick(const QModelIndex& index, int button)
{
    const QStandardItem* item = index.isValid() ? m_tree->GetItem(index) : nullptr;
    if (button != Qt::RightButton || item == nullptr)
        return;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    MeridLogic::IDeviceManager* devices = Devices();
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (kind == kKindChannel)
        menu->addAction(tr("Bind Channel"), this, &QAlarmVideoEditor::OnBindChannel);
    const int type = kind == kKindDevice ? DeviceTypeOf(id) : -1;
    if (kind == kKindDevice && type == kSingleCamera)
        menu->addAction(tr("Bind IPC"), this, &QAlarmVideoEditor::OnBindIPC);
    if (kind == kKindEmap)
        menu->addAction(tr("Bind Emap"), this, &QAlarmVideoEditor::OnBindEmap);
    if (kind == kKindDevice && devices != nullptr &&
        (type == 2 || type == 3 || type == 13 || type == 4 || type == 5 || type == 14)) {
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(id, info) == 0 && !info.m_channelIds.empty())
            menu->addAction(tr("Bind All Channels"), this, &QAlarmVideoEditor::OnBindDevChannels);
    }
    if (kind == kKindGroup)
        menu->addAction(tr("Bind All Channels"), this, &QAlarmVideoEditor::OnBindGroupChannels);
    if (kind == kKindDevice && devices != nullptr && (type == 3 || type == 2)) {
        if (MeridLogic::IDevice* device = devices->GetDevice(id)) {
            if (device->IsSupportMultiPlay())
                menu->addAction(tr("Bind Multiplay Stream"), this, &QAlarmVideoEditor::OnBindMultiPlay);
            device->Release();
        }
    }
    if (menu->actions().isEmpty()) {
        menu->deleteLater();
        return;
    }
    menu->exec(QCursor::pos());
}

void QAlarmVideoEditor::OnBindMultiPlay()
{
    const QStandardItem* item = m_tree->GetSelectedItem();
    const int window = m_preview->GetSelectedWnd();
    if (window < 0 || item == nullptr)
        return;
    if (SetWndLinkVideo(window, NewBinding(SourceId(NodeId(item), 0), 0)))
        UpdateWndText(window);
}

void QAlarmVideoEditor::OnBindIPC()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        BindIPC(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindChannel()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        BindChannel(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindEmap()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        BindEmap(NodeId(item), -1);
}

void QAlarmVideoEditor::OnBindDevChannels()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        BindDeviceChannels(NodeId(item));
}

void QAlarmVideoEditor::OnBindGroupChannels()
{
    if (const QStandardItem* item = m_tree->GetSelectedItem())
        BindNode(NodeId(item), NodeKind(item));
}

// --- the preview --------------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnAcceptDropSplitWnd(void* data, void* kind)
{
    if (data == nullptr || m_preview->GetSelectedWnd() < 0)
        return;
    // Nodes of a region tree are not bound here.
    if (quintptr(kind) != 1)
        return;
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return;
    BindNode(node.id, node.kind);
}

void QAlarmVideoEditor::UpdateWndText(int window)
{
    const auto found = m_info.mapLinkVideo.constFind(window);
    const QString text =
        found != m_info.mapLinkVideo.constEnd() ? QAlarmVideoModel::GetChannelName(found.value()) : QString();
    m_preview->SetWndText(window, text, Qt::white);
}

void QAlarmVideoEditor::UpdateAllWndText()
{
    for (int window = 0; window < SplitInfo_t::MaxWindows; ++window)
        UpdateWndText(window);
}

void QAlarmVideoEditor::SelectTableRowOfWindow(int window)
{
    ConnectTableSelection(false);
    const int row = m_model->GetRowOfWindow(window);
    QItemSelectionModel* selection = m_table->selectionModel();
    if (row >= 0) {
        m_table->setCurrentIndex(m_model->index(row, QAlarmVideoModel::ColWindow));
    } else if (selection != nullptr) {
        selection->clear();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    ConnectTableSelection(true);
}

void QAlarmVideoEditor::OnFocusChanged(int /*previous*/, int current)
{
    SelectTableRowOfWindow(current);
}

void QAlarmVideoEditor::OnTableViewRowChanged()
{
    ConnectPreviewFocus(false);
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid()) {
        const int window =
            m_model->index(current.row(), QAlarmVideoModel::ColWindow).data().toString().toInt() - 1;
        if (window >= 0 && m_preview->GetSelectedWnd() != window)
            m_preview->SetSelectedWnd(window, true);
    }
    ConnectPreviewFocus(true);
}

void QAlarmVideoEditor::OnWndChangeOrder(int a, int b)
{
    if (a == b)
        return;
    m_model->SwapWindows(a, b);
    UpdateWndText(a);
    UpdateWndText(b);
    m_preview->SetSelectedWnd(b, true);
    SelectTableRowOfWindow(b);
}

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
    const int window = m_preview->GetSelectedWnd();
    if (window < 0)
        return;
    m_model->RemoveWindow(window);
    UpdateWndText(window);
    SelectTableRowOfWindow(window);
}

void QAlarmVideoEditor::OnRemoveAllBinds()
{
    if (m_model->rowCount() > 0)
        m_model->removeRows(0, m_model->rowCount());
    UpdateAllWndText();
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
    m_hiddenLinkVideo.clear();
}

void QAlarmVideoEditor::OnDeleteChannel(int row)
{
    const int window = m_model->index(row, QAlarmVideoModel::ColWindow).data().toString().toInt() - 1;
    if (!m_model->removeRows(row, 1))
        return;
    UpdateWndText(window);
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
}

// --- the layout ---------------------------------------------------------------------------------------------

void QAlarmVideoEditor::OnUpdateSplit(SplitInfo_t info)
{
    if (info.count < 0)
        return;
    // A layout the preview cannot show (an empty template) would cut every binding off while the preview
    // keeps its windows.
    if (!QWndManager::IsUsableSplit(info))
        return;
    ChangeSplit(info);
}

void QAlarmVideoEditor::ChangeSplit(const SplitInfo_t& info)
{
    int selected = m_preview->GetSelectedWnd();
    const int old = m_preview->GetWndCount();
    m_preview->SetCustomSplit(&info);
    const int count = info.count;
    if (m_info.stSplitInfo.count < count) {
        for (int window = m_info.stSplitInfo.count; window < count; ++window) {
            const auto hidden = m_hiddenLinkVideo.find(window);
            if (hidden != m_hiddenLinkVideo.end()) {
                m_model->SetWindowChannel(window, hidden.value());
                m_hiddenLinkVideo.erase(hidden);
            }
            UpdateWndText(window);
        }
    } else {
        int cut = 0;
        for (int window = count; window < old; ++window) {
            const auto bound = m_info.mapLinkVideo.constFind(window);
            if (bound != m_info.mapLinkVideo.constEnd()) {
                m_hiddenLinkVideo.insert(window, bound.value());
                ++cut;
            } else {
                m_hiddenLinkVideo.remove(window);
            }
        }
        // Rows are in window order: the cut-off windows are the last rows.
        if (cut > 0)
            m_model->removeRows(m_model->rowCount() - cut, cut);
        SelectTableRowOfWindow(selected);
        if (selected >= count)
            selected = count - 1;
    }
    m_preview->SetSelectedWnd(selected, true);
    m_info.stSplitInfo = info;
}
