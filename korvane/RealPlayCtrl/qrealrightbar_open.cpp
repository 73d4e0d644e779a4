/*
 * Opens cameras and e-maps in the windows of the live page, from tree double clicks, saved views
 * and page changes, and selects the tree node of a given channel. Windows are numbered on the
 * shown page, while the registry behind m_videoOpenManager counts on through the pages, so the
 * wrappers add the offset of m_currentPage. What gets opened is also recorded there, and
 * ChangeCurrentWndPage rebuilds a page from those records. In a record, stream type -1 means that
 * no stream was chosen and -2 marks an e-map, whose id then stands where a camera id would.
 */
#include <QDebug>
#include <QStandardItem>

#include "lxgui/lxmessagebox.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/mainstreamchoice.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

// Node kinds of the two trees.
constexpr int kGroupNode = 1;
constexpr int kGroupDevice = 2;
constexpr int kGroupChannel = 3;
constexpr int kGroupEmap = 4;
// The numbers overlap: 2 is a device in the group tree but a channel in the region tree, so a kind
// means something only together with the tree it came from.
constexpr int kRegionNode = 1;
constexpr int kRegionChannel = 2;
constexpr int kRegionEmap = 3;

constexpr int kVideoChannelKind = 1;
constexpr int kChannelOnline = 2;
// Playback takes views of at most this many windows.
constexpr int kMaxPlaybackWindows = 36;

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Device 12 and channel 3 give "12$1$0$3". The two middle fields are fixed here, so these ids
// differ by device and channel number alone.
std::string ChannelIdString(int64_t deviceId, int channel)
{
    return QByteArray::number(qlonglong(deviceId)).append("$1$0$").append(QByteArray::number(channel)).toStdString();
}

std::string MapIdString(int64_t mapId)
{
    return QByteArray::number(qlonglong(mapId)).toStdString();
}

int64_t NodeId(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeId).toLongLong();
}

// A node without this role yields 0, which is below all the kinds above and so matches none of
// them.
int NodeKind(const QStandardItem* item)
{
    return item->data(MeridModel::TreeRoleNodeKind).toInt();
}

// A camera of its own (one video channel) is opened through its device node.
bool IsSingleChannelCamera(MeridLogic::IDeviceManager* devices, int64_t deviceId)
{
    // A count of 0 passes as well, so a camera that lists no channel yet is still opened through
    // its device node, as channel 0.
    return devices->GetDeviceType(deviceId) == 1 && devices->GetChannelCount(deviceId, kVideoChannelKind) <= 1;
}

// A video channel node whose device and channel are online. The group tree also lists alarm inputs and
// outputs, whose numbers would name the device's video channels of the same number.
bool IsOnlineVideoChannel(MeridLogic::IDeviceManager* devices, int64_t channelNodeId, MeridLogic::ChannelRecord& channel)
{
    // GetChannel has to come first, because the other tests read the record it fills. When the
    // result is true, the caller can go on using that record.
    return devices->GetChannel(channelNodeId, channel) == 0 && channel.m_kind == kVideoChannelKind &&
           devices->IsDeviceOnline(channel.m_deviceId) &&
           devices->GetChannelState(channel.m_deviceId, channel.m_number) == kChannelOnline;
}

} // namespace

// --- Registry wrappers: window of the shown page -> registry index ---

int QRealRightBar::RegistryIndex(int wnd)
{
    // No window (-1) must not land on the last window of the page before.
    if (wnd < 0)
        return -1;
    // With 4 windows per page and page 2 shown, window 1 becomes index 1 + 2 * 4 = 9. Without a
    // play control the count is -1; it is taken as 0 then, so that the offset cannot turn
    // negative.
    const int perPage = GetWndCountPerPage();
    return wnd + m_currentPage * (perPage > 0 ? perPage : 0);
}

int QRealRightBar::GetSelectedWndIndex()
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    int wnd = -1;
    quint64 handle = 0;
    if (ctrl == nullptr || ctrl->GetSelectedWnd(&wnd, &handle) != 0)
        return -1;
    return wnd;
}

int QRealRightBar::GetWndCountPerPage()
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    return ctrl != nullptr ? ctrl->GetWndCount() : -1;
}

int QRealRightBar::GetOpenVideoInfo(int wnd, std::string& cameraId)
{
    // cameraId is written on success alone; after a failed lookup the caller still holds its old
    // value and must go by the result.
    OpenVideoInfo_t info;
    const int result = m_videoOpenManager->GetOpenVideoInfo(RegistryIndex(wnd), info);
    if (result == 0)
        cameraId = info.strCameraID.toStdString();
    return result;
}

int QRealRightBar::AddOpenVideoInfo(int wnd, std::string cameraId, int streamType)
{
    const int result =
        m_videoOpenManager->AddOpenVideoInfo(RegistryIndex(wnd), QByteArray::fromStdString(cameraId), streamType);
    // Sent whatever the result was, so a listener cannot take the signal as proof that an entry
    // was added.
    emit sgnRefreshSliceBtn();
    return result;
}

int QRealRightBar::RemoveOpenVideoInfo(int wnd)
{
    const int result = m_videoOpenManager->RemoveOpenVideoInfo(RegistryIndex(wnd));
    emit sgnRefreshSliceBtn();
    return result;
}

int QRealRightBar::ClearOpenVideoInfo()
{
    // The page goes back to 0 together with the entries, so that window 0 means registry index 0
    // again for whatever is added next.
    m_currentPage = 0;
    const int result = m_videoOpenManager->ClearOpenVideoInfo();
    emit sgnRefreshSliceBtn();
    return result;
}

int QRealRightBar::SwapOpenVideoInfo(int wndA, int wndB)
{
    // One offset serves both windows, as both lie on the shown page: with 4 per page on page 1,
    // swapping 0 and 3 swaps the entries 4 and 7. Both arguments must be real windows, since -1 is
    // not filtered out here.
    const int offset = RegistryIndex(0);
    return m_videoOpenManager->SwapOpenVideoInfo(wndA + offset, wndB + offset);
}

bool QRealRightBar::IsAllWndOpenedVideo(int wnd)
{
    return m_videoOpenManager->IsAllWndOpenedVideo(RegistryIndex(wnd));
}

int QRealRightBar::GetNextFreeWndIndex()
{
    // The result is a registry index with no page offset taken off, so it must not be used
    // directly as a window of the shown page.
    return m_videoOpenManager->GetNextFreeWndIndex();
}

// --- Stream choice ---

int QRealRightBar::GetPropertyStreamType()
{
    // Just 1 and 2 count as a configured stream. Any other setting, such as 0, becomes -1, which
    // leaves the choice to UseMainStream when the window is opened.
    const int type = QSystem::GetInstance()->m_SystemConfig.DefaultStreamType;
    return type == 1 || type == 2 ? type : -1;
}

bool QRealRightBar::UseMainStream(int wnd)
{
    if (Page() == nullptr)
        return true;
    QRealPlayCtrl* ctrl = PlayCtrl();
    return WindowWantsMainStream(wnd, GetWndCountPerPage(), m_currentPage, GetSelectedWndIndex(),
                                 ctrl == nullptr || ctrl->GetVideoPlayDlg()->IsSplitView());
}

// --- Opening one window ---

int QRealRightBar::ResolveStreamType(int streamType, int wnd)
{
    // The first answer wins: the type asked for, then the configured one, then the choice by
    // window. With -1 passed and 2 configured the result is 2; with nothing configured,
    // UseMainStream decides between 1 and 2.
    if (streamType != -1)
        return streamType;
    streamType = GetPropertyStreamType();
    return streamType != -1 ? streamType : (UseMainStream(wnd) ? 1 : 2);
}

bool QRealRightBar::BelongsToLaterPage(int wnd)
{
    // True for an item that is recorded but has no window on the first page's worth of windows.
    // With 4 per page, a next free index of 6 and window 5, both tests hold and the item waits in
    // the registry; window 2 is opened at once, since 2 < 4.
    const int perPage = GetWndCountPerPage();
    return GetNextFreeWndIndex() > perPage && wnd >= perPage;
}

void QRealRightBar::StopWndLocalRecord(int wnd)
{
    // Callers check PlayCtrl() before they come here, as it is used without a test. A window that
    // has no record, or is not recording, is left alone.
    WndPlayInfo_t record;
    if (PlayCtrl()->GetWndPlayInfo(wnd, &record) == 0 && record.bRecording != 0)
        Page()->StopLocalRecord(wnd);
}

int QRealRightBar::OpenVideoInWnd(const char* cameraId, int streamType, int wnd, bool multiPreview, int previewSplit,
                                  int previewIndex)
{
    qDebug("szCameraID = %s", cameraId != nullptr ? cameraId : "");
    QRealPlayCtrl* ctrl = PlayCtrl();
    if (ctrl == nullptr || cameraId == nullptr)
        return -1;
    // Here -1 stands for the selected window. It is replaced before the stream is chosen, because
    // UseMainStream needs the real number.
    if (wnd == -1)
        wnd = GetSelectedWndIndex();
    if (streamType == -1)
        streamType = UseMainStream(wnd) ? 1 : 2;
    // Returns 0 although nothing was opened: the registry entry is enough, and
    // ChangeCurrentWndPage opens it when its page is shown.
    if (BelongsToLaterPage(wnd))
        return 0;
    // The order matters: the recording ends while the old video is still in the window, then the
    // window is emptied, and only then is the new camera opened in it.
    StopWndLocalRecord(wnd);
    ctrl->CloseVideo(wnd, true);
    return ctrl->OpenVideo(1, cameraId, streamType, wnd, true, multiPreview, true, previewSplit, previewIndex);
}

int QRealRightBar::OpenEmapInWnd(int64_t mapId, int wnd)
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    if (ctrl == nullptr)
        return -1;
    if (wnd == -1)
        wnd = GetSelectedWndIndex();
    if (BelongsToLaterPage(wnd))
        return 0;
    StopWndLocalRecord(wnd);
    ctrl->CloseVideo(wnd, true);
    return ctrl->OpenEmap(mapId, wnd, true);
}

int QRealRightBar::GetChannelIDByUniqueID(int64_t channelNodeId)
{
    // Turns the id of a tree node into the channel's number within its device, the part that goes
    // last in a camera id. A failed lookup gives -1.
    MeridLogic::IDeviceManager* devices = Devices();
    MeridLogic::ChannelRecord channel;
    if (devices == nullptr || devices->GetChannel(channelNodeId, channel) == -1) {
        qDebug("QRealRightBar::GetChannelIDByUniqueID GetChannel Failed");
        return -1;
    }
    return channel.m_number;
}

// --- Double clicks on the trees ---

void QRealRightBar::OpenChannelAt(int& wnd, const std::string& cameraId)
{
    // The entry is in the registry before OpenVideoInWnd asks for the next free index. The
    // configured type is stored even when it is -1, so a later page change chooses the stream
    // afresh for the window.
    AddOpenVideoInfo(wnd, cameraId, GetPropertyStreamType());
    OpenVideoInWnd(cameraId.c_str(), GetPropertyStreamType(), wnd, false, -1, -1);
    ++wnd;
}

void QRealRightBar::OpenEmapAt(int& wnd, int64_t mapId)
{
    OpenEmapInWnd(mapId, wnd);
    // The type -2 is what tells a map from a camera later: ChangeCurrentWndPage and
    // OpenViewWindows test for it before they choose between OpenEmapWithView and OpenVideo.
    AddOpenVideoInfo(wnd, MapIdString(mapId), -2);
    ++wnd;
}

void QRealRightBar::OnGroupTreeDblClick(QModelIndex iIndex)
{
    MeridLogic::IDeviceManager* devices = Devices();
    QStandardItem* item = m_groupTree != nullptr ? m_groupTree->GetItem(iIndex) : nullptr;
    if (item == nullptr || devices == nullptr)
        return;
    const int64_t id = NodeId(item);
    const int kind = NodeKind(item);
    if (kind < 1)
        return;
    // A group fills windows one after another from the selected one: with window 2 selected, three
    // online cameras take 2, 3 and 4. Offline nodes are skipped without using up a window.
    int wnd = GetSelectedWndIndex();

    // An offline device opens nothing. An online one with several channels falls through to the
    // loop below, which opens its channels from their own nodes.
    if (kind == kGroupDevice) {
        if (!devices->IsDeviceOnline(id))
            return;
        if (IsSingleChannelCamera(devices, id)) {
            OpenChannelAt(wnd, ChannelIdString(id, 0));
            return;
        }
    }
    if (kind == kGroupNode || kind == kGroupDevice) {
        std::vector<QStandardItem*> items;
        m_groupTree->GetVisibleItem(item, items);
        for (const QStandardItem* node : items) {
            const int64_t nodeId = NodeId(node);
            switch (NodeKind(node)) {
            case kGroupDevice:
                // Device nodes of recorders are passed over here, as their channels follow as
                // nodes of their own; opening both would show a picture twice.
                if (devices->GetChannelCount(nodeId, kVideoChannelKind) <= 1 && devices->IsDeviceOnline(nodeId) &&
                    devices->GetDeviceType(nodeId) == 1)
                    OpenChannelAt(wnd, ChannelIdString(nodeId, 0));
                break;
            case kGroupChannel: {
                // A camera of its own was opened through its device node, which comes first.
                MeridLogic::ChannelRecord channel;
                if (IsOnlineVideoChannel(devices, nodeId, channel) &&
                    !IsSingleChannelCamera(devices, channel.m_deviceId))
                    OpenChannelAt(wnd, ChannelIdString(channel.m_deviceId, GetChannelIDByUniqueID(nodeId)));
                break;
            }
            case kGroupEmap:
                OpenEmapAt(wnd, nodeId);
                break;
            default:
                break;
            }
        }
        return;
    }
    if (kind == kGroupChannel) {
        MeridLogic::ChannelRecord channel;
        if (!IsOnlineVideoChannel(devices, id, channel))
            return;
        const std::string cameraId = ChannelIdString(channel.m_deviceId, GetChannelIDByUniqueID(id));
        // The registry needs the real window number, while OpenVideoInWnd gets -1 and looks up the
        // selection itself. Both mean the same window.
        AddOpenVideoInfo(wnd, cameraId, GetPropertyStreamType());
        OpenVideoInWnd(cameraId.c_str(), GetPropertyStreamType(), -1, false, -1, -1);
        return;
    }
    if (kind == kGroupEmap) {
        const int64_t mapId = iIndex.data(MeridModel::TreeRoleNodeId).toLongLong();
        AddOpenVideoInfo(wnd, MapIdString(mapId), -2);
        OpenEmapInWnd(mapId, -1);
    }
}

void QRealRightBar::OnRegionTreeDblClick(QModelIndex iIndex)
{
    MeridLogic::IDeviceManager* devices = Devices();
    QStandardItem* item = m_regionTree != nullptr ? m_regionTree->GetItem(iIndex) : nullptr;
    if (devices == nullptr)
        return;
    // These defaults stand when the index has no item: kind 0 matches none of the branches below,
    // so the double click does nothing.
    int64_t id = -1;
    int kind = 0;
    if (item != nullptr) {
        id = NodeId(item);
        kind = NodeKind(item);
    }
    int wnd = GetSelectedWndIndex();

    if (kind == kRegionNode) {
        std::vector<QStandardItem*> items;
        m_regionTree->GetVisibleItem(item, items);
        for (const QStandardItem* node : items) {
            const int64_t nodeId = NodeId(node);
            const int nodeKind = NodeKind(node);
            if (nodeKind == kRegionChannel) {
                MeridLogic::ChannelRecord channel;
                // The region tree has no device kind, so a camera of its own is opened through its
                // channel node as well. The device must be online; the state of the channel itself
                // is not asked.
                if (devices->GetChannel(nodeId, channel) == 0 && channel.m_kind == kVideoChannelKind &&
                    devices->IsDeviceOnline(channel.m_deviceId))
                    OpenChannelAt(wnd, ChannelIdString(channel.m_deviceId, channel.m_number));
            } else if (nodeKind == kRegionEmap) {
                OpenEmapAt(wnd, nodeId);
            }
        }
    } else if (kind == kRegionChannel) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0 || !devices->IsDeviceOnline(channel.m_deviceId))
            return;
        const std::string cameraId = ChannelIdString(channel.m_deviceId, GetChannelIDByUniqueID(id));
        AddOpenVideoInfo(wnd, cameraId, GetPropertyStreamType());
        OpenVideoInWnd(cameraId.c_str(), GetPropertyStreamType(), -1, false, -1, -1);
    } else if (kind == kRegionEmap) {
        AddOpenVideoInfo(wnd, MapIdString(id), -2);
        OpenEmapInWnd(id, -1);
    }
}

// --- Saved views ---

void QRealRightBar::OnViewItemDBClick(QTreeWidgetItem* /*item*/, int /*column*/)
{
    ViewItemData view;
    // The clicked item is ignored: the view comes from the list's current entry, and without one
    // nothing is closed or opened.
    if (m_viewList == nullptr || !m_viewList->GetCurrentView(view))
        return;
    QList<ViewWindow> windows;
    for (const ViewChnlInfo_t& channel : view.lstChnls)
        windows.append({channel.nWndIndex, channel.nScaleType, channel.nStreamType, channel.strSource.toLatin1()});
    OpenViewWindows(view.stSplitInfo, windows);
}

void QRealRightBar::OpenViewWindows(const SplitInfo_t& split, const QList<ViewWindow>& windows)
{
    QRealMonitorDlg* page = Page();
    QRealPlayCtrl* ctrl = PlayCtrl();
    if (page == nullptr || ctrl == nullptr)
        return;
    // The split comes before the entries, since RegistryIndex asks the control for its window
    // count. On page 1 of a 9-window split, window 0 is recorded at index 9.
    ctrl->SetCustomSplit(split);
    page->OnCloseAllWndRequest();
    // The view's windows are written at the registry indexes of the page shown; earlier pages keep theirs.
    for (int wnd = 0; wnd < VideoOpenManager::MaxWindows; ++wnd)
        RemoveOpenVideoInfo(wnd);
    for (const ViewWindow& window : windows) {
        ctrl->SetWndScaleType(window.wnd, window.scaleType, 0, 0);
        // The type is recorded as the view stores it, while OpenVideo below gets the resolved one.
        // A -1 therefore stays open in the registry and is decided again on a page change.
        AddOpenVideoInfo(window.wnd, window.source.toStdString(), window.streamType);
        if (window.streamType == -2)
            ctrl->OpenEmapWithView(QString::fromLatin1(window.source), window.wnd, true);
        else
            ctrl->OpenVideo(1, window.source.constData(), ResolveStreamType(window.streamType, window.wnd), window.wnd,
                            true, false, true, -1, -1);
    }
}

void QRealRightBar::OnPlayBackByView(int iGroupId, int iItemId)
{
    ViewItemData view;
    if (m_viewList == nullptr || !m_viewList->GetViewById(iItemId, view))
        return;
    PlayBackView(iGroupId, iItemId, view.lstChnls.size());
}

void QRealRightBar::PlayBackView(int iGroupId, int iItemId, int windowCount)
{
    // The count is that of the channels saved in the view, not of the windows in its split. 36 are
    // still played back; 37 bring up the message instead.
    if (windowCount <= kMaxPlaybackWindows) {
        if (QRealMonitorDlg* page = Page())
            page->PlayBackByView(iGroupId, iItemId);
        return;
    }
    LXGUI::LXMessageBox::ShowInformation(this, tr("Prompt"),
                                         tr("This view have more than %1 windows!").arg(kMaxPlaybackWindows));
}

// --- Pages ---

void QRealRightBar::ChangeCurrentWndPage(int page)
{
    QRealPlayCtrl* ctrl = PlayCtrl();
    if (ctrl == nullptr)
        return;
    // Set before anything is opened, because ResolveStreamType reaches UseMainStream, which reads
    // the current page.
    m_currentPage = page;
    const int perPage = GetWndCountPerPage();
    const int crowdMapWnd = ctrl->GetCrowdMapWnd();
    if (crowdMapWnd >= 0)
        ctrl->SetCrowdMapWnd(crowdMapWnd);
    // Every window is closed, also those a smaller split no longer shows: their local recordings end first,
    // as on every other close, or they would run on unseen and a later start would lose them.
    for (int wnd = 0; wnd < QRealMonitorDlg::MaxWindows; ++wnd)
        StopWndLocalRecord(wnd);
    ctrl->CloseAllVideo();
    for (int wnd = 0; wnd < perPage; ++wnd) {
        OpenVideoInfo_t info;
        // The index is built from the page directly: page 2 with 4 windows covers the entries 8 to
        // 11. An entry without a camera id leaves its window closed.
        m_videoOpenManager->GetOpenVideoInfo(page * perPage + wnd, info);
        if (info.strCameraID.isEmpty()) {
            ctrl->CloseVideo(wnd, true);
            continue;
        }
        if (info.nStreamType == -2) {
            ctrl->OpenEmapWithView(QString::fromLatin1(info.strCameraID), wnd, true);
            continue;
        }
        ctrl->OpenVideo(1, info.strCameraID.constData(), ResolveStreamType(info.nStreamType, wnd), wnd, true, false,
                        true, -1, -1);
    }
}

// --- Selecting the node of a window's channel ---

void QRealRightBar::SelectChannelNode(const std::string& channelId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    QTalClientApp& app = TalClientApp();
    qint64 deviceId = -1;
    int channelNo = -1;
    if (m_groupTree == nullptr || m_regionTree == nullptr || devices == nullptr ||
        ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo) != 0)
        return;
    MeridLogic::LogicDeviceInfo device;
    const bool known = devices->GetDeviceInfo(deviceId, device) == 0;
    // Such a camera is found by its device id in the group tree, but by its first channel in the
    // region tree. The channel list must not be empty before front() is called.
    if (IsSingleChannelCamera(devices, deviceId)) {
        if (m_groupTree->isVisible() && app.m_pGroupTreeModel != nullptr)
            m_groupTree->SelectItem(app.m_pGroupTreeModel->GetItem(kGroupDevice, deviceId));
        if (m_regionTree->isVisible() && app.m_pRegionTreeModel != nullptr && known && !device.m_channelIds.empty())
            m_regionTree->SelectItem(app.m_pRegionTreeModel->GetItem(kRegionChannel, device.m_channelIds.front()));
        return;
    }
    if (!known)
        return;
    // The kind is compared as well as the number, since an alarm input can carry the same number
    // as a video channel. The search ends at the first match, and just the trees that are visible
    // get a new selection.
    for (int64_t channelNodeId : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(channelNodeId, channel) != 0 || channel.m_kind != kVideoChannelKind ||
            channel.m_number != channelNo)
            continue;
        if (m_groupTree->isVisible() && app.m_pGroupTreeModel != nullptr)
            m_groupTree->SelectItem(app.m_pGroupTreeModel->GetItem(kGroupChannel, channelNodeId));
        if (m_regionTree->isVisible() && app.m_pRegionTreeModel != nullptr)
            m_regionTree->SelectItem(app.m_pRegionTreeModel->GetItem(kRegionChannel, channelNodeId));
        return;
    }
}
