#include "RealPlayCtrl/qrealmonitordlg.h"

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QKeyEvent>
#include <QMimeData>
#include <QStandardItem>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/cvideocoloradjustctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "System/qsystem.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "nexa/lumarender.h"
#include "nexa/tiltorptz.h"
#include "qtalclientapp.h"

namespace {

// Item data of the device trees: the node's 64-bit id and its kind.
constexpr int kNodeIdRole = 1057;
constexpr int kNodeKindRole = 1058;

// What a node dropped from the group tree (1) or the region tree (2) opens.
enum class DropKind { None, Group, Device, Channel, Map, Region };

DropKind DropKindOf(int tree, int nodeKind)
{
    if (tree == 1) {
        switch (nodeKind) {
        case 1: return DropKind::Group;
        case 2: return DropKind::Device;
        case 3: return DropKind::Channel;
        case 4: return DropKind::Map;
        default: return DropKind::None;
        }
    }
    if (tree == 2) {
        switch (nodeKind) {
        case 1: return DropKind::Region;
        case 2: return DropKind::Channel;
        case 3: return DropKind::Map;
        default: return DropKind::None;
        }
    }
    return DropKind::None;
}

std::string LiveChannelId(qint64 deviceId, int channelNumber)
{
    return QByteArray::number(deviceId).append("$1$0$").append(QByteArray::number(channelNumber)).toStdString();
}

// A camera of its own: online, of type 1 and with at most one video channel, opened as its channel 0.
bool IsSingleChannelCamera(MeridLogic::IDeviceManager* devices, qint64 deviceId)
{
    return devices->IsDeviceOnline(deviceId) && devices->GetDeviceType(deviceId) == 1 &&
           devices->GetChannelCount(deviceId, 1) <= 1;
}

// The overlay arrows around a window's centre, buttons 20 to 27, as PTZ directions.
constexpr int kArrowDirections[8] = {4, 0, 5, 2, 3, 6, 1, 7};

} // namespace

int QRealMonitorDlg::OnClick(int wnd, int x, int y, void* /*ctx*/)
{
    WndPlayInfo_t record;
    m_playCtrl->GetWndPlayInfo(wnd, &record);
    if (record.bTrackPoint)
        m_playCtrl->TrackPoint(wnd, x, y);
    if (record.bTrackObject)
        m_playCtrl->TrackObjectAt(wnd, x, y);

    if (!m_embedded && m_rightBar != nullptr) {
        if (!record.strCameraId.empty() && m_ptzComponent != nullptr &&
            m_ptzComponent->GetPtzCaps(record.strCameraId.c_str()) != 0 && record.nState == 1) {
            if (record.bMousePtz)
                StopPtz();
            if (record.bFisheyeOn != 0)
                FishClick(wnd);
        }
        m_rightBar->SelectChannelNode(record.strCameraId);
    }
    if ((!m_embedded || wnd != 0) && m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
    if (record.nState == 1)
        QueryClickTemperature(wnd, x, y);
    m_lastClickedWnd = wnd;
    return 0;
}

int QRealMonitorDlg::OnDBClick(int wnd, int /*x*/, int /*y*/, void* /*ctx*/)
{
    // The master-slave windows embed a page of their own kind that keeps its streams as they are.
    if (std::strcmp(metaObject()->className(), "QRealMonitorDlg") != 0)
        return 0;
    QSystem* system = QSystem::GetInstance();
    if (system->m_SettingsInfo.AutoStreamType == 0 || system->m_SettingsInfo.AutoSwitch == 0 ||
        system->m_SystemConfig.DefaultStreamType != 0)
        return 0;

    const int wndCount = m_playCtrl->GetWndCount();
    if (wndCount <= 1)
        return -1;
    WndPlayInfo_t record;
    if (m_playCtrl->GetSelectedWndPlayInfo(&record) != 0 || record.nState == 0 || record.bOpenFlag ||
        record.nStreamType == 0)
        return -1;
    // A new stream would cut the file being written or the replay being watched.
    if (record.bRecording || record.bInstantReplay)
        return 0;

    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction()) {
        for (int i = 0; i < MaxWindows; ++i) {
            WndPlayInfo_t other;
            if (m_playCtrl->GetWndPlayInfo(i, &other) == 0 && (other.bFisheyeOn || other.nSplitKind != 0))
                engine->EnableIvsDraw(i, false);
        }
    }
    m_menuFlag = false;

    // The area has already maximised or restored the window: a window alone gets the main stream, a small
    // cell of a large grid the assist stream (the large first cell of the 6 and 8 layouts stays on main).
    int stream = 1;
    if (m_playCtrl->GetVideoPlayDlg()->IsSplitView()) {
        const bool largeCell = wnd == 0 && (wndCount == 6 || wndCount == 8);
        if (wndCount >= system->m_SystemConfig.ExchangeExtraStreamNum && !largeCell)
            stream = 2;
    }
    m_playCtrl->SwitchStreamType(wnd, stream, false);
    return 0;
}

int QRealMonitorDlg::OnRClick(int wnd, int /*x*/, int /*y*/, void* /*ctx*/)
{
    if ((!m_embedded || wnd != 0) && m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
    m_menuFlag = true;
    ShowWndContextMenu();
    return 0;
}

int QRealMonitorDlg::OnPlayCtrlCommand(int wnd, int btnType, void* /*ctx*/)
{
    switch (btnType) {
    case 0:
        ToggleLocalRecord(wnd);
        break;
    case 1:
        if (m_command != nullptr)
            m_command->CapturePicture();
        break;
    case 3:
        if (m_command != nullptr)
            m_command->SwitchAudio();
        break;
    case 4:
        SwitchDigitalZoom(wnd);
        break;
    case 5:
        if (m_command != nullptr)
            m_command->SwitchInstantReplay();
        break;
    case 6:
        StopLocalRecord(wnd);
        StopPtzMouseModes();
        m_playCtrl->CloseVideo(wnd, true);
        if (m_rightBar != nullptr) {
            m_rightBar->RemoveOpenVideoInfo(wnd);
            m_rightBar->UpdatePTZArea();
        }
        break;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
        if (m_rightBar == nullptr)
            return -1;
        m_rightBar->PtzCommand(kArrowDirections[btnType - 20], true);
        break;
    case 29:
        if (m_command != nullptr)
            m_command->SwitchTalk();
        break;
    case 42:
        m_playCtrl->EmapReturn(wnd);
        break;
    default:
        break;
    }
    return 0;
}

void QRealMonitorDlg::OpenDroppedChannel(const std::string& channelId, int& wnd)
{
    const int streamType = m_rightBar->GetPropertyStreamType();
    m_rightBar->AddOpenVideoInfo(wnd, channelId, streamType);
    const int used = wnd++;
    m_rightBar->OpenVideoInWnd(channelId.c_str(), streamType, used, false, -1, -1);
}

void QRealMonitorDlg::OpenDroppedMap(qint64 mapId, int& wnd)
{
    m_rightBar->AddOpenVideoInfo(wnd, QByteArray::number(mapId).toStdString(), -2);
    const int used = wnd++;
    m_rightBar->OpenEmapInWnd(mapId, used);
}

int QRealMonitorDlg::OnTreeItemDropped(void* data, void* kind)
{
    if (data == nullptr)
        return -1;
    int wnd = -1;
    quint64 handle = 0;
    if (m_playCtrl->GetSelectedWnd(&wnd, &handle) != 0 || wnd < 0)
        return -1;
    if (m_rightBar == nullptr)
        return 0;

    // Both trees drag the same payload; the group tree's parser reads either.
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return 0;
    const int tree = int(quintptr(kind));
    const DropKind dropKind = DropKindOf(tree, node.kind);
    if (dropKind == DropKind::None)
        return 0;

    QTalClientApp& app = TalClientApp();
    MeridLogic::IDeviceManager* devices = app.m_pDeviceManager;
    if (devices == nullptr)
        return -1;

    switch (dropKind) {
    case DropKind::Channel: {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(node.id, channel) != 0 || !devices->IsDeviceOnline(channel.m_deviceId) ||
            devices->GetChannelState(channel.m_deviceId, channel.m_number) != 2)
            return -1;
        // The channel takes the window it was dropped on and no other.
        int target = wnd;
        OpenDroppedChannel(LiveChannelId(channel.m_deviceId, channel.m_number), target);
        return 0;
    }
    case DropKind::Map:
        OpenDroppedMap(node.id, wnd);
        return 0;
    case DropKind::Device:
        if (IsSingleChannelCamera(devices, node.id)) {
            OpenDroppedChannel(LiveChannelId(node.id, 0), wnd);
            return 0;
        }
        break;
    default:
        break;
    }

    // A group, a region or a device of several channels: everything visible below its node, in tree order,
    // into consecutive windows.
    const bool groupTree = tree == 1;
    QStandardItem* item = nullptr;
    if (groupTree && app.m_pGroupTreeModel != nullptr)
        item = app.m_pGroupTreeModel->GetItem(dropKind == DropKind::Group ? 1 : 2, node.id);
    else if (!groupTree && app.m_pRegionTreeModel != nullptr)
        item = app.m_pRegionTreeModel->GetItem(1, node.id);
    if (item == nullptr)
        return 0;
    std::vector<QStandardItem*> items;
    m_rightBar->GetVisibleTreeItems(item, groupTree, items);
    for (QStandardItem* child : items) {
        const qint64 id = child->data(kNodeIdRole).toLongLong();
        const int childKind = child->data(kNodeKindRole).toInt();
        if (groupTree && childKind == 2) {
            if (IsSingleChannelCamera(devices, id))
                OpenDroppedChannel(LiveChannelId(id, 0), wnd);
        } else if (groupTree && childKind == 3) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(id, channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId))
                OpenDroppedChannel(LiveChannelId(channel.m_deviceId, m_rightBar->GetChannelIDByUniqueID(id)), wnd);
        } else if (!groupTree && childKind == 2) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelVideo &&
                devices->IsDeviceOnline(channel.m_deviceId))
                OpenDroppedChannel(LiveChannelId(channel.m_deviceId, channel.m_number), wnd);
        } else if ((groupTree && childKind == 4) || (!groupTree && childKind == 3)) {
            OpenDroppedMap(id, wnd);
        }
    }
    return 0;
}

int QRealMonitorDlg::OnChangeWndOrder(int srcWnd, int dstWnd)
{
    if (srcWnd < 0 || srcWnd >= MaxWindows || dstWnd < 0 || dstWnd >= MaxWindows)
        return -1;
    {
        std::lock_guard<wkl::DMutex> lock(m_recordLock);
        std::swap(m_localRecords[srcWnd], m_localRecords[dstWnd]);
    }
    // The PTZ modes kept for the moved window go with it to the target window.
    if (m_rightBar != nullptr)
        m_rightBar->MovePtzWndModes(dstWnd, srcWnd);
    OnClick(dstWnd, 0, 0, this);
    return 0;
}

void QRealMonitorDlg::FollowSelectedWndSound(bool active)
{
    WndPlayInfo_t record;
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    if (m_playCtrl->GetSelectedWndPlayInfo(&record) != 0 || record.nState != 1 || !record.bSoundOpen ||
        (engine != nullptr && engine->IsTalking())) {
        s_soundFollow = false;
        return;
    }
    Nexa::IRenderComponent* render = TalClientApp().m_pRenderComponent;
    if (active && isVisible()) {
        s_soundFollow = true;
        int soundPort = 0;
        if (render == nullptr || render->GetOpenTalkPort(&soundPort) != 0)
            return;
        if (soundPort > 0)
            render->CloseSound(soundPort, 0);
        render->OpenSound(record.nPlayPort, 0);
        return;
    }
    if (m_fullScreen)
        return;
    // The page is left twice (tab change, then hide): the first clears the follow flag, the second silences.
    if (s_soundFollow) {
        s_soundFollow = false;
        return;
    }
    if (render != nullptr)
        render->CloseSound(record.nPlayPort, 0);
}

void QRealMonitorDlg::OnKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape && m_fullScreen)
        OnFullScreen();
}

void QRealMonitorDlg::OnFullScreen()
{
    if (m_fullScreen) {
        m_fullScreen = false;
        m_playCtrl->setWindowFlags(Qt::SubWindow);
        m_playCtrl->move(m_normalPlayCtrlGeometry.topLeft());
        m_playCtrl->resize(m_normalPlayCtrlGeometry.size());
        m_playCtrl->showNormal();
        m_playCtrl->RemoveShortcut();
    } else {
        m_fullScreen = true;
        m_normalPlayCtrlGeometry = m_playCtrl->rect().translated(m_playCtrl->pos());
        m_playCtrl->setWindowFlags(Qt::Window);
        m_playCtrl->showFullScreen();
        m_playCtrl->InstallShortcut();
    }
    QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction();
    if (engine == nullptr)
        return;
    if (m_embedded) {
        engine->ClearFishPointLine(0);
        engine->SetIvsDrawEnable(0, false);
    } else {
        for (int wnd = 0; wnd < MaxWindows; ++wnd)
            engine->ClearFishPointLine(wnd);
    }
}

void QRealMonitorDlg::OnUpdateLocalRecState(int wnd, int state)
{
    m_playCtrl->UpdateBtnState(wnd, state);
}

void QRealMonitorDlg::OnCloseAllWndRequest()
{
    for (int wnd = 0; wnd < MaxWindows; ++wnd)
        StopLocalRecord(wnd);
    m_playCtrl->CloseAllVideo();
}

void QRealMonitorDlg::OnPicAccessCtrlKeyPressed(QKeyEvent* event)
{
    // The snapshot control sits in the full-screen video area while it shows; Escape there leaves full screen.
    if (event != nullptr && event->key() == Qt::Key_Escape && m_playCtrl->isFullScreen() &&
        m_picAccessCtrl != nullptr && sender() == m_picAccessCtrl && m_picAccessCtrl->parent() == m_playCtrl)
        OnFullScreen();
}

void QRealMonitorDlg::OnVideoColorAdjustCtrlKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape && m_playCtrl->isFullScreen() &&
        sender() == m_colorAdjustCtrl && m_colorAdjustCtrl->parent() == m_playCtrl)
        OnFullScreen();
}
