/*
 * Binds nodes of the device tree to the windows of a preview and keeps that preview and a table of
 * the bindings in step. The bindings live in the map inside m_info, which the model edits in
 * place; after an edit the window text is rewritten from that map and the table row is selected
 * again. Double clicks and drops go through BindNode, and bindings made from tree nodes end in
 * SetWndLinkVideo. Bindings of windows cut off by a smaller layout wait in mapHiddenLinkVideo.
 * Each of the two selection handlers silences the signal that would call the other back.
 */
#include "AlarmCtrl/AlarmSchemeData/linkvideobinder.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QStandardItem>
#include <vector>

#include "AlarmCtrl/AlarmSchemeData/qalarmvideomodel.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"

namespace {
constexpr int kKindGroup = 1;
constexpr int kKindDevice = 2;
constexpr int kKindChannel = 3;
constexpr int kKindEmap = 4;
// A device type, not a node kind: a device of this type is bound whole, to one window.
constexpr int kSingleCamera = 1;
constexpr int kAssistStream1 = 2;
constexpr int kEmapStream = -2;
// A drop carries a node of the device tree.
constexpr quintptr kGroupTreeDrop = 1;

qint64 NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}
} // namespace

// The preview and the table are used at once and must not be null; the device manager and the tree
// model may be, as they are tested before use. While m_tree is null, double clicks, groups and
// devices of many channels bind nothing.
LinkVideoBinder::LinkVideoBinder(QVideoWindow* preview, QAbstractItemView* table, QAlarmVideoModel* model,
                                 MeridLogic::IDeviceManager* devices, MeridModel::GroupTreeModel* treeModel,
                                 QObject* parent)
    : QObject(parent), m_preview(preview), m_table(table), m_model(model), m_devices(devices), m_treeModel(treeModel)
{
    ConnectPreviewFocus(true);
    ConnectTableSelection(true);
}

// Number 3 of device 57 gives "57$1$0$3"; BindIPC and BindEmap pass 0 as the number, since a whole
// camera or map has no channel to name.
QString LinkVideoBinder::VideoSource(qint64 id, int number)
{
    return QStringLiteral("%1$1$0$%2").arg(id).arg(number);
}

LinkVideoChannel_t LinkVideoBinder::NewBinding(const QString& id, int streamType)
{
    LinkVideoChannel_t binding;
    binding.strLinkDevID = id;
    binding.StreamType = streamType;
    return binding;
}

// --- the record ---------------------------------------------------------------------------------------------

void LinkVideoBinder::SetInfo(const LinkVideoInfo_t& info)
{
    m_model->ClearLinkVideoMap();
    m_info = info;
    // Bindings parked by the record shown before must not turn up in this one.
    mapHiddenLinkVideo.clear();
    // The model gets the address of the map in m_info, not a copy. That is why UpdateWndText and
    // GetInfo can read m_info right after a change made through the model.
    m_model->SetLinkVideoMap(&m_info.mapLinkVideo);
    if (m_info.stSplitInfo.count <= 0)
        m_info.stSplitInfo = QWndManager::GetNormalSplit(4);
    m_preview->SetCustomSplit(&m_info.stSplitInfo);
    UpdateAllWndText();
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
}

// Fills in the layout and the bindings only; other fields of the caller's record keep their
// values. Parked bindings are not handed out, so those of windows outside the current layout are
// missing from the result.
void LinkVideoBinder::GetInfo(LinkVideoInfo_t& info) const
{
    info.stSplitInfo = m_info.stSplitInfo;
    info.mapLinkVideo = m_info.mapLinkVideo;
}

// --- binding ------------------------------------------------------------------------------------------------

bool LinkVideoBinder::SetWndLinkVideo(int window, const LinkVideoChannel_t& binding)
{
    // Callers pass on the selected window unchecked, so a negative number for "none selected" is
    // turned away here.
    if (window < 0 || window >= m_preview->GetWndCount())
        return false;
    // Changing the model can move the table's current row, and OnTableViewRowChanged would then
    // move the preview's selection with it.
    ConnectTableSelection(false);
    m_model->SetWindowChannel(window, binding);
    ConnectTableSelection(true);
    UpdateWndText(window);
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
    return true;
}

bool LinkVideoBinder::BindChannel(qint64 channelId, int window)
{
    MeridLogic::ChannelRecord channel;
    // Only a video channel names a picture; an alarm input or output dropped from another tree binds nothing.
    if (m_devices == nullptr || m_devices->GetChannel(channelId, channel) != 0 ||
        channel.m_kind != MeridLogic::ChannelVideo)
        return false;
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    // The binding names the channel by its device and its number there, not by the channel id the
    // tree node carries.
    return SetWndLinkVideo(target, NewBinding(VideoSource(channel.m_deviceId, channel.m_number), kAssistStream1));
}

bool LinkVideoBinder::BindIPC(qint64 deviceId, int window)
{
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    return SetWndLinkVideo(target, NewBinding(VideoSource(deviceId, 0), kAssistStream1));
}

bool LinkVideoBinder::BindEmap(qint64 mapId, int window)
{
    const int target = window < 0 ? m_preview->GetSelectedWnd() : window;
    return SetWndLinkVideo(target, NewBinding(VideoSource(mapId, 0), kEmapStream));
}

int LinkVideoBinder::DeviceTypeOf(qint64 deviceId) const
{
    return m_devices != nullptr ? m_devices->GetDeviceType(deviceId) : -1;
}

void LinkVideoBinder::BindDeviceChannels(qint64 deviceId)
{
    if (DeviceTypeOf(deviceId) == kSingleCamera) {
        BindIPC(deviceId, -1);
        return;
    }
    // The device's channels are taken as the tree shows them, starting at the selected window.
    BindVisibleItems(kKindDevice, deviceId);
}

void LinkVideoBinder::BindGroupChannels(qint64 groupId)
{
    BindVisibleItems(kKindGroup, groupId);
}

// Fills consecutive windows from the selected one, replacing what they held. With four windows and
// window 2 selected, three channels put the first two into windows 2 and 3, and the third is left
// out.
void LinkVideoBinder::BindVisibleItems(int kind, qint64 id)
{
    QStandardItem* top = m_treeModel != nullptr ? m_treeModel->GetItem(kind, id) : nullptr;
    int window = m_preview->GetSelectedWnd();
    if (top == nullptr || m_tree == nullptr || window < 0)
        return;
    std::vector<QStandardItem*> items;
    m_tree->GetVisibleItem(top, items);
    // Nodes past the last window are dropped.
    const int count = m_preview->GetWndCount();
    for (const QStandardItem* item : items) {
        if (window >= count)
            break;
        const qint64 nodeId = NodeId(item);
        bool bound = false;
        switch (NodeKind(item)) {
        case kKindDevice:
            // A device of another type takes no window itself; its channels count as nodes of
            // their own when they are in the list.
            bound = DeviceTypeOf(nodeId) == kSingleCamera && BindIPC(nodeId, window);
            break;
        case kKindChannel:
            bound = BindChannel(nodeId, window);
            break;
        case kKindEmap:
            bound = BindEmap(nodeId, window);
            break;
        default:
            break;
        }
        // A node that bound nothing (a channel the device manager no longer reports) leaves its window free.
        if (bound)
            ++window;
    }
}

void LinkVideoBinder::BindNode(qint64 id, int kind)
{
    switch (kind) {
    case kKindGroup: BindGroupChannels(id); break;
    case kKindDevice: BindDeviceChannels(id); break;
    // A window of -1 stands for the selected one.
    case kKindChannel: BindChannel(id, -1); break;
    case kKindEmap: BindEmap(id, -1); break;
    default: break;
    }
}

// --- the operator's actions ---------------------------------------------------------------------------------

void LinkVideoBinder::BindDoubleClicked(const QModelIndex& index)
{
    const QStandardItem* item = index.isValid() && m_tree != nullptr ? m_tree->GetItem(index) : nullptr;
    if (item == nullptr)
        return;
    const int kind = NodeKind(item);
    const qint64 id = NodeId(item);
    // An item without a kind reads as 0. Groups are left out too, so a double click cannot fill a
    // row of windows at once.
    if (kind == 0 || kind == kKindGroup)
        return;
    if (kind == kKindDevice) {
        switch (DeviceTypeOf(id)) {
        case 0: case 2: case 3: case 4: case 5: case 13: case 14:
            // Devices of many channels are bound through the menu or by a drag.
            return;
        default:
            break;
        }
    }
    BindNode(id, kind);
}

void LinkVideoBinder::BindDropped(void* data, void* kind)
{
    // The node goes to the selected window, so the window dropped on must be selected before this
    // call.
    if (data == nullptr || m_preview->GetSelectedWnd() < 0)
        return;
    // Nodes of a region tree are not bound here.
    if (reinterpret_cast<quintptr>(kind) != kGroupTreeDrop)
        return;
    // The bytes are wrapped in mime data again so that the tree model's own parser can read them.
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return;
    BindNode(node.id, node.kind);
}

void LinkVideoBinder::SwapWindows(int a, int b)
{
    if (a == b)
        return;
    m_model->SwapWindows(a, b);
    UpdateWndText(a);
    UpdateWndText(b);
    // The selection goes to b, the window that now shows what a held.
    m_preview->SetSelectedWnd(b, true);
    SelectTableRowOfWindow(b);
}

void LinkVideoBinder::RemoveSelectedBind()
{
    const int window = m_preview->GetSelectedWnd();
    if (window < 0)
        return;
    m_model->RemoveWindow(window);
    UpdateWndText(window);
    SelectTableRowOfWindow(window);
}

void LinkVideoBinder::RemoveAllBinds()
{
    if (m_model->rowCount() > 0)
        m_model->removeRows(0, m_model->rowCount());
    UpdateAllWndText();
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
    // Without this, a larger layout chosen later would bring back bindings the operator has
    // removed.
    mapHiddenLinkVideo.clear();
}

void LinkVideoBinder::DeleteRow(int row)
{
    // The number must be read before the row is gone. The column counts windows from 1, so a shown
    // 3 is window 2.
    const int window = m_model->index(row, QAlarmVideoModel::ColWindow).data().toInt() - 1;
    if (!m_model->removeRows(row, 1))
        return;
    UpdateWndText(window);
    SelectTableRowOfWindow(m_preview->GetSelectedWnd());
}

void LinkVideoBinder::ChangeSplit(const SplitInfo_t& info)
{
    // A layout the preview cannot lay out (an empty template) would park every binding while the preview
    // keeps its windows.
    if (info.count < 0 || !QWndManager::IsUsableSplit(info))
        return;
    int selected = m_preview->GetSelectedWnd();
    // Read before the new layout is set, as the preview's window count changes with it; the loop
    // below needs the old one to find the windows cut off.
    const int shown = m_preview->GetWndCount();
    m_preview->SetCustomSplit(&info);
    const int count = info.count;
    // Growing brings parked bindings back, shrinking parks them. Going from nine windows to four
    // with 2, 5 and 7 bound parks 5 and 7 and removes the last two rows; going back to nine binds
    // both again.
    if (count > m_info.stSplitInfo.count) {
        for (int window = m_info.stSplitInfo.count; window < count; ++window) {
            const auto parked = mapHiddenLinkVideo.find(window);
            if (parked != mapHiddenLinkVideo.end()) {
                m_model->SetWindowChannel(window, parked.value());
                mapHiddenLinkVideo.erase(parked);
            }
            UpdateWndText(window);
        }
    } else {
        int moved = 0;
        for (int window = count; window < shown; ++window) {
            const auto bound = m_info.mapLinkVideo.constFind(window);
            if (bound != m_info.mapLinkVideo.constEnd()) {
                mapHiddenLinkVideo.insert(window, bound.value());
                ++moved;
            } else {
                // A window that is empty now must not get an older parked binding back when the
                // layout grows.
                mapHiddenLinkVideo.remove(window);
            }
        }
        // Rows go in window order: the windows cut off are the last rows.
        if (moved > 0)
            m_model->removeRows(m_model->rowCount() - moved, moved);
        SelectTableRowOfWindow(selected);
        // With window 8 selected and four windows left, the selection falls back to window 3.
        if (selected >= count)
            selected = count - 1;
    }
    m_preview->SetSelectedWnd(selected, true);
    // Stored last, because the comparison and the loop above still need the old count.
    m_info.stSplitInfo = info;
}

// --- preview and table in step ------------------------------------------------------------------------------

void LinkVideoBinder::UpdateWndText(int window)
{
    const auto found = m_info.mapLinkVideo.constFind(window);
    const QString text =
        found != m_info.mapLinkVideo.constEnd() ? QAlarmVideoModel::GetChannelName(found.value()) : QString();
    // An unbound window gets an empty text, which wipes the name of a binding just removed.
    m_preview->SetWndText(window, text, Qt::white);
}

void LinkVideoBinder::UpdateAllWndText()
{
    // Runs to the largest possible count rather than the current one, so windows outside the
    // layout keep no old text either.
    for (int window = 0; window < SplitInfo_t::MaxWindows; ++window)
        UpdateWndText(window);
}

void LinkVideoBinder::SelectTableRowOfWindow(int window)
{
    ConnectTableSelection(false);
    const int row = m_model->GetRowOfWindow(window);
    QItemSelectionModel* selection = m_table->selectionModel();
    if (row >= 0) {
        m_table->setCurrentIndex(m_model->index(row, QAlarmVideoModel::ColWindow));
    } else if (selection != nullptr) {
        // With no row for the window, the table must not go on marking another window's binding.
        selection->clear();
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    // Connecting is not counted: this switches the signal on even if the caller had switched it
    // off, so callers finish their own silent part first.
    ConnectTableSelection(true);
}

void LinkVideoBinder::OnFocusChanged(int /*previous*/, int current)
{
    SelectTableRowOfWindow(current);
}

void LinkVideoBinder::OnTableViewRowChanged()
{
    // Selecting a window below would otherwise come back through OnFocusChanged and set the
    // table's row again while it is still changing.
    ConnectPreviewFocus(false);
    const QModelIndex current = m_table->currentIndex();
    if (current.isValid()) {
        const int window = m_model->index(current.row(), QAlarmVideoModel::ColWindow).data().toInt() - 1;
        if (window >= 0 && m_preview->GetSelectedWnd() != window)
            m_preview->SetSelectedWnd(window, true);
    }
    ConnectPreviewFocus(true);
}

void LinkVideoBinder::ConnectTableSelection(bool on)
{
    QItemSelectionModel* selection = m_table->selectionModel();
    // A view has no selection model until it is given a model. Nothing is connected then, but each
    // later SelectTableRowOfWindow tries again.
    if (selection == nullptr)
        return;
    if (on)
        connect(selection, &QItemSelectionModel::currentRowChanged, this, &LinkVideoBinder::OnTableViewRowChanged,
                Qt::UniqueConnection);
    else
        disconnect(selection, &QItemSelectionModel::currentRowChanged, this, &LinkVideoBinder::OnTableViewRowChanged);
}

void LinkVideoBinder::ConnectPreviewFocus(bool on)
{
    // The unique connection keeps repeated switching on from making the handler run twice for one
    // change.
    if (on)
        connect(m_preview, &QVideoWindow::sgnScreenFoucsChanged, this, &LinkVideoBinder::OnFocusChanged,
                Qt::UniqueConnection);
    else
        disconnect(m_preview, &QVideoWindow::sgnScreenFoucsChanged, this, &LinkVideoBinder::OnFocusChanged);
}
