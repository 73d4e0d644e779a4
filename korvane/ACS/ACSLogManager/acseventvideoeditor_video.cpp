// The Video half of the event linkage page: nodes of the shared device tree bound to the windows of the
// preview, the table of bound windows, and layouts that park and bring back bindings.

#include <QCursor>
#include <QMimeData>
#include <QStandardItem>
#include <QVBoxLayout>
#include <vector>

#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "AlarmCtrl/AlarmSchemeData/qalarmvideoview.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "View/Common/qstyletableview.h"
#include "lxgui/lxmenu.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"

namespace {
constexpr int kKindGroup = 1;
constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
constexpr int kKindEmap = 4;
constexpr int kSingleCamera = 1;
constexpr int kAssistStream1 = 2;
constexpr int kEmapStream = -2;
// A drop carries a node of the device tree.
constexpr quintptr kGroupTreeDrop = 1;

LinkVideoChannel_t NewBinding(const QString& id, int streamType)
{
    LinkVideoChannel_t binding;
    binding.strLinkDevID = id;
    binding.StreamType = streamType;
    return binding;
}

QString VideoSource(qint64 id, int number)
{
    return QString::asprintf("%lld$1$0$%d", static_cast<long long>(id), number);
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

void ACSEventVideoEditor::CreateDeviceTree()
{
    m_deviceTree = new MeridComponent::GroupTreeCtrl(m_ui->wndDev);
    m_deviceTree->setObjectName(QStringLiteral("deviceTree"));
    m_deviceTree->SetDeviceManager(m_services.deviceManager);
    if (m_services.groupTreeModel != nullptr)
        m_deviceTree->SetModel(m_services.groupTreeModel);
    m_deviceTree->SetDragDropMode(1);
    m_deviceTree->HideNodeEmap(false);
    m_deviceTree->EnableCheckBox(false);
    for (const int type : {1, 2, 3})
        m_deviceTree->AddDeviceWhiteList(type);
    // The shared tree also carries alarm inputs and outputs, which show no picture.
    m_deviceTree->AddChannelWhiteList(MeridLogic::ChannelVideo);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalDblClicked, this,
            &ACSEventVideoEditor::OnGroupTreeDBClick);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalClicked, this,
            &ACSEventVideoEditor::OnGroupTreeClick);
    connect(m_deviceTree, &MeridComponent::DeviceTreeCtrl::SignalSearchChanged, this,
            &ACSEventVideoEditor::OnSearchChanged);
    m_ui->verticalLayout_2->addWidget(m_deviceTree);
}

void ACSEventVideoEditor::ShowVideoHalf()
{
    if (m_deviceTree == nullptr)
        CreateDeviceTree();
    m_currentTree = m_deviceTree;
    m_ui->btnVideo->setChecked(true);
    m_ui->btnDoor->setChecked(false);
    m_doorTable->stackUnder(m_ui->tableView);
}

// --- loading ------------------------------------------------------------------------------------------------

void ACSEventVideoEditor::SetLinkVideoInfo(const LinkVideoInfo_t& info)
{
    m_videoModel->ClearLinkVideoMap();
    m_linkVideo = info;
    // Bindings parked by the scheme shown before must not turn up in this one.
    m_parkedBindings.clear();
    m_videoModel->SetLinkVideoMap(&m_linkVideo.mapLinkVideo);
    if (m_linkVideo.stSplitInfo.count <= 0)
        m_linkVideo.stSplitInfo = QWndManager::GetNormalSplit(4);
    m_ui->wndSplitWindow->SetCustomSplit(&m_linkVideo.stSplitInfo);
    UpdateAllWndText();
    SelectTableRowOfWindow(m_ui->wndSplitWindow->GetSelectedWnd());
}

// --- binding ------------------------------------------------------------------------------------------------

bool ACSEventVideoEditor::SetWndLinkVideo(int window, const LinkVideoChannel_t& binding)
{
    if (window < 0 || window >= m_ui->wndSplitWindow->GetWndCount())
        return false;
    ConnectTableSelection(false);
    m_videoModel->SetWindowChannel(window, binding);
    ConnectTableSelection(true);
    UpdateWndText(window);
    SelectTableRowOfWindow(m_ui->wndSplitWindow->GetSelectedWnd());
    return true;
}

bool ACSEventVideoEditor::BindChannel(qint64 channelId, int window)
{
    MeridLogic::ChannelRecord channel;
    // Only a video channel names a picture; an alarm input dropped from another tree binds nothing.
    if (m_services.deviceManager == nullptr || m_services.deviceManager->GetChannel(channelId, channel) != 0 ||
        channel.m_kind != MeridLogic::ChannelVideo)
        return false;
    const int target = window < 0 ? m_ui->wndSplitWindow->GetSelectedWnd() : window;
    return SetWndLinkVideo(target, NewBinding(VideoSource(channel.m_deviceId, channel.m_number), kAssistStream1));
}

bool ACSEventVideoEditor::BindIPC(qint64 deviceId, int window)
{
    const int target = window < 0 ? m_ui->wndSplitWindow->GetSelectedWnd() : window;
    return SetWndLinkVideo(target, NewBinding(VideoSource(deviceId, 0), kAssistStream1));
}

bool ACSEventVideoEditor::BindEmap(qint64 mapId, int window)
{
    const int target = window < 0 ? m_ui->wndSplitWindow->GetSelectedWnd() : window;
    return SetWndLinkVideo(target, NewBinding(VideoSource(mapId, 0), kEmapStream));
}

int ACSEventVideoEditor::DeviceTypeOf(qint64 deviceId) const
{
    return m_services.deviceManager != nullptr ? m_services.deviceManager->GetDeviceType(deviceId) : -1;
}

void ACSEventVideoEditor::BindDevice(qint64 deviceId)
{
    if (DeviceTypeOf(deviceId) == kSingleCamera) {
        BindIPC(deviceId, -1);
        return;
    }
    BindVisibleItems(kKindDevice, deviceId);
}

void ACSEventVideoEditor::BindGroup(qint64 groupId)
{
    BindVisibleItems(kKindGroup, groupId);
}

void ACSEventVideoEditor::BindVisibleItems(int kind, qint64 id)
{
    MeridModel::GroupTreeModel* treeModel = m_services.groupTreeModel;
    QStandardItem* top = treeModel != nullptr ? treeModel->GetItem(kind, id) : nullptr;
    int window = m_ui->wndSplitWindow->GetSelectedWnd();
    if (top == nullptr || m_deviceTree == nullptr || window < 0)
        return;
    std::vector<QStandardItem*> items;
    m_deviceTree->GetVisibleItem(top, items);
    const int count = m_ui->wndSplitWindow->GetWndCount();
    for (const QStandardItem* item : items) {
        if (window >= count)
            break;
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
        ++window;
    }
}

void ACSEventVideoEditor::BindNode(qint64 id, int kind)
{
    switch (kind) {
    case kKindGroup: BindGroup(id); break;
    case kKindDevice: BindDevice(id); break;
    case kKindChannel: BindChannel(id, -1); break;
    case kKindEmap: BindEmap(id, -1); break;
    default: break;
    }
}

// --- the device tree ----------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnGroupTreeDBClick(const QModelIndex& index)
{
    const QStandardItem* item = index.isValid() && m_deviceTree != nullptr ? m_deviceTree->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    if (kind == 0 || kind == kKindGroup)
        return;
    if (kind == kKindDevice) {
        switch (DeviceTypeOf(id)) {
        case 0: case 2: case 3: case 4: case 5: case 13: case 14:
            // Devices of many channels are bound by a drag.
            return;
        default:
            break;
        }
    }
    BindNode(id, kind);
}

// --- the preview --------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnAcceptDropSplitWnd(void* data, void* kind)
{
    if (data == nullptr || m_ui->wndSplitWindow->GetSelectedWnd() < 0)
        return;
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return;
    if (reinterpret_cast<quintptr>(kind) == kGroupTreeDrop)
        BindNode(node.id, node.kind);
}

void ACSEventVideoEditor::UpdateWndText(int window)
{
    const auto found = m_linkVideo.mapLinkVideo.constFind(window);
    const QString text =
        found != m_linkVideo.mapLinkVideo.constEnd() ? QAlarmVideoModel::GetChannelName(found.value()) : QString();
    m_ui->wndSplitWindow->SetWndText(window, text, Qt::white);
}

void ACSEventVideoEditor::UpdateAllWndText()
{
    for (int window = 0; window < SplitInfo_t::MaxWindows; ++window)
        UpdateWndText(window);
}

void ACSEventVideoEditor::SelectTableRowOfWindow(int window)
{
    ConnectTableSelection(false);
    const int row = m_videoModel->GetRowOfWindow(window);
    QItemSelectionModel* selection = m_ui->tableView->selectionModel();
    if (row >= 0) {
        m_ui->tableView->setCurrentIndex(m_videoModel->index(row, QAlarmVideoModel::ColWindow));
    } else if (selection != nullptr) {
        selection->clear();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    ConnectTableSelection(true);
}

void ACSEventVideoEditor::OnFocusChanged(int /*previous*/, int current)
{
    SelectTableRowOfWindow(current);
}

void ACSEventVideoEditor::OnTableViewRowChanged()
{
    ConnectPreviewFocus(false);
    const QModelIndex current = m_ui->tableView->currentIndex();
    if (current.isValid()) {
        const int number = m_videoModel->index(current.row(), QAlarmVideoModel::ColWindow).data().toInt();
        if (number != m_ui->wndSplitWindow->GetSelectedWnd() + 1)
            m_ui->wndSplitWindow->SetSelectedWnd(number - 1, true);
    }
    ConnectPreviewFocus(true);
}

void ACSEventVideoEditor::OnWndChangeOrder(int a, int b)
{
    if (a == b)
        return;
    m_videoModel->SwapWindows(a, b);
    UpdateWndText(a);
    UpdateWndText(b);
    m_ui->wndSplitWindow->SetSelectedWnd(b, true);
    SelectTableRowOfWindow(b);
}

void ACSEventVideoEditor::OnSplitWndRClick(int /*window*/, int /*x*/, int /*y*/)
{
    auto* menu = new LXGUI::LXMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(tr("Remove Bind"), this, &ACSEventVideoEditor::OnRemoveBinds);
    menu->addAction(tr("Remove All Binds"), this, &ACSEventVideoEditor::OnRemoveAllBinds);
    menu->exec(QCursor::pos());
}

void ACSEventVideoEditor::OnRemoveBinds()
{
    const int window = m_ui->wndSplitWindow->GetSelectedWnd();
    if (window < 0)
        return;
    m_videoModel->RemoveWindow(window);
    UpdateWndText(window);
    SelectTableRowOfWindow(window);
}

void ACSEventVideoEditor::OnRemoveAllBinds()
{
    if (m_videoModel->rowCount() > 0)
        m_videoModel->removeRows(0, m_videoModel->rowCount());
    UpdateAllWndText();
    SelectTableRowOfWindow(m_ui->wndSplitWindow->GetSelectedWnd());
    m_parkedBindings.clear();
}

void ACSEventVideoEditor::OnDeleteChannel(int row)
{
    const int number = m_videoModel->index(row, QAlarmVideoModel::ColWindow).data().toInt();
    if (!m_videoModel->removeRows(row, 1))
        return;
    UpdateWndText(number - 1);
    SelectTableRowOfWindow(m_ui->wndSplitWindow->GetSelectedWnd());
}

// --- the layout ---------------------------------------------------------------------------------------------

void ACSEventVideoEditor::OnUpdateSplit(SplitInfo_t info)
{
    // A layout the preview cannot lay out (an empty template) would park every binding while the preview
    // keeps its windows.
    if (info.count < 0 || !QWndManager::IsUsableSplit(info))
        return;
    int selected = m_ui->wndSplitWindow->GetSelectedWnd();
    const int shown = m_ui->wndSplitWindow->GetWndCount();
    m_ui->wndSplitWindow->SetCustomSplit(&info);
    const int count = info.count;
    if (count > m_linkVideo.stSplitInfo.count) {
        for (int window = m_linkVideo.stSplitInfo.count; window < count; ++window) {
            const auto parked = m_parkedBindings.find(window);
            if (parked != m_parkedBindings.end()) {
                m_videoModel->SetWindowChannel(window, parked.value());
                m_parkedBindings.erase(parked);
            }
            UpdateWndText(window);
        }
    } else {
        int moved = 0;
        for (int window = count; window < shown; ++window) {
            const auto bound = m_linkVideo.mapLinkVideo.constFind(window);
            if (bound != m_linkVideo.mapLinkVideo.constEnd()) {
                m_parkedBindings.insert(window, bound.value());
                ++moved;
            } else {
                m_parkedBindings.remove(window);
            }
        }
        // Rows go in window order: the moved windows are the last rows.
        if (moved > 0)
            m_videoModel->removeRows(m_videoModel->rowCount() - moved, moved);
        SelectTableRowOfWindow(selected);
        if (selected >= count)
            selected = count - 1;
    }
    m_ui->wndSplitWindow->SetSelectedWnd(selected, true);
    m_linkVideo.stSplitInfo = info;
}
