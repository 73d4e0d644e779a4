// The console's video windows: what opens where and with which stream, the pages of windows kept in the
// window registry, drops from the trees, window clicks and buttons, digital zoom, full screen and splits.
// Everything here runs on the GUI thread; the video area calls the listener operations there.

#include "ACS/ACSMainControl/acsmaincontrol.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <QKeyEvent>
#include <QMimeData>
#include <QStackedWidget>
#include <QStandardItem>

#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/mainstreamchoice.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/splitindexofcount.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Split/customsplit.h"
#include "View/wndsplitconfig.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/acsregiontreemodel.h"
#include "meridmodel/grouptreemodel.h"

namespace {

constexpr int kRoleNodeId = 1057;
constexpr int kRoleNodeKind = 1058;
constexpr int kDeviceTypeCamera = 1;
constexpr int kDeviceTypeAccess = 12;
constexpr int kStateFree = 0;
constexpr int kStatePlaying = 1;
constexpr int kFirstCustomSplit = 100;
constexpr int kLastCustomSplit = 111;

QByteArray ChannelText(qint64 deviceId, int channelNo)
{
    return QByteArray::number(deviceId) + "$1$0$" + QByteArray::number(channelNo);
}

// The large first window of the 6 and 8 splits keeps the main stream whatever the count.
bool IsLargeFirstWindow(int wnd, int count)
{
    return wnd == 0 && (count == 6 || count == 8);
}

} // namespace

void ACSMainControl::InitVideoConnections()
{
    m_realPlayCtrl->SetAccessControlBtnMode(true);
    connect(m_realPlayCtrl, &QRealPlayCtrl::sgnKeyPressed, this, &ACSMainControl::OnKeyPressed);
    if (QVideoPlayDlg* area = m_realPlayCtrl->GetVideoPlayDlg())
        connect(area, &QVideoPlayDlg::sgnKeyPressed, this, &ACSMainControl::OnKeyPressed);
    connect(m_wgtSplitBar, &MeridComponent::SplitToolBar::SignalSplit, this, &ACSMainControl::OnNormalSplit);
    connect(m_wgtSplitBar, &MeridComponent::SplitToolBar::SignalCustom, this, &ACSMainControl::OnCustom);
    connect(m_pSplitPopup, &CustomSplit::SignalLikeSplit, this, &ACSMainControl::OnLikeSplit);
    connect(m_pSplitPopup, &CustomSplit::SignalEditSplit, this, &ACSMainControl::OnEditSplit);
    connect(m_pSplitPopup, &CustomSplit::SignalNormalSplit, this, &ACSMainControl::OnNormalSplit);
    connect(m_pSplitPopup, &CustomSplit::SignalCustomSplit, this, &ACSMainControl::OnCustomSplit);
    connect(this, &ACSMainControl::SignalRefreshSliceBtn, this, &ACSMainControl::OnRefreshSliceBtn);
    connect(m_pSliceBar, &QSliceBar::sgnSliceCurrentWndPage, this, &ACSMainControl::OnChangeCurrentWndPage);
    // The recording threads report through these; automatic connections queue them across threads.
    connect(this, &ACSMainControl::SignalStartRecord, this, &ACSMainControl::OnStartRecord);
    connect(this, &ACSMainControl::SignalStopRecord, this, &ACSMainControl::OnStopRecord);
    connect(this, &ACSMainControl::sgnNotification, this, &ACSMainControl::OnNotification);
}

// --- IPlayCtrlListener ---

int ACSMainControl::OnClick(int wnd, int, int, void*)
{
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0)
        SelectChannelInTrees(QString::fromStdString(record.strCameraId));
    return 0;
}

int ACSMainControl::OnDBClick(int, int, int, void*)
{
    return 0;
}

int ACSMainControl::OnRClick(int, int, int, void*)
{
    ShowWindowMenu();
    return 0;
}

int ACSMainControl::OnRangeSelect(int wnd, int x0, int y0, int x1, int y1, void* context)
{
    if (context == nullptr || m_realPlayCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) != 0 || record.hPlayWnd == 0 || record.bEZoom == 0)
        return 0;
    if (x0 == x1 || y0 == y1)
        return -1;
    if (QRealPlayFunction* engine = m_realPlayCtrl->GetRealPlayFunction())
        engine->EZoomByRect(wnd, x0, y0, x1, y1, 1, true);
    return 0;
}

int ACSMainControl::OnPlayCtrlCommand(int wnd, int button, void*)
{
    switch (button) {
    case 0: ToggleLocalRecord(wnd); break;
    case 1: CaptureWindow(wnd); break;
    case 3: {
        m_realPlayCtrl->SetSelectedWnd(wnd);
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0 && record.nState == kStatePlaying)
            m_realPlayCtrl->SwitchAudio(wnd, record.bSoundOpen == 0, 0, false);
        break;
    }
    case 4: OnBtnEZoom(wnd); break;
    case 5: {
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) == 0)
            m_realPlayCtrl->SwitchInstantReplay(record.nWndIndex, record.bInstantReplay == 0);
        break;
    }
    case 6: CloseWindowVideo(wnd); break;
    case 29: {
        WndPlayInfo_t record;
        if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) == 0)
            m_realPlayCtrl->SwitchTalk(record.nWndIndex, record.bTalkOpen == 0, true, false);
        break;
    }
    case 42: m_realPlayCtrl->EmapReturn(wnd); break;
    default: break;
    }
    return 0;
}

int ACSMainControl::OnVideoStateChanged(const char*, int)
{
    return 0;
}

int ACSMainControl::OnChangeWndOrder(int wndA, int wndB)
{
    if (wndA < 0 || wndA >= kWindowCount || wndB < 0 || wndB >= kWindowCount)
        return -1;
    {
        // The recording goes with the picture it records.
        std::lock_guard<wkl::DMutex> lock(m_wndRecordMutex);
        std::swap(m_wndRecords[wndA], m_wndRecords[wndB]);
    }
    OnClick(wndA, 0, 0, nullptr);
    return 0;
}

int ACSMainControl::OnMouseMove(int wnd, int x0, int y0, int x1, int y1, void*)
{
    if (m_realPlayCtrl == nullptr)
        return -1;
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) == 0 && record.bEZoom != 0) {
        if (QRealPlayFunction* engine = m_realPlayCtrl->GetRealPlayFunction())
            engine->EZoomMove(wnd, x0, y0, x1, y1);
    }
    return 0;
}

int ACSMainControl::OnMousePress(int, int, int, void*)
{
    return 0;
}

int ACSMainControl::OnMouseRelease(int, void*)
{
    return 0;
}

int ACSMainControl::OnJustMoveMouse(int, int, int, int, int, void*)
{
    return 0;
}

// --- Opening, the registry and pages ---

void ACSMainControl::OpenChannelInWindow(const QString& channelId, int wnd)
{
    if (wnd == -1 && m_realPlayCtrl->GetSelectedWnd(&wnd, nullptr) != 0)
        return;
    const QByteArray id = channelId.toUtf8();
    RegisterWindowSource(wnd, id, -1);
    const int count = m_realPlayCtrl->GetWndCount();
    if (count < 0 || wnd >= count)
        return;
    const bool assist = count >= QSystem::GetInstance()->m_SystemConfig.ExchangeExtraStreamNum &&
                        !IsLargeFirstWindow(wnd, count);
    OpenInWindow(id, assist ? 2 : 1, wnd);
}

void ACSMainControl::OpenInWindow(const QByteArray& channelId, int streamType, int wnd)
{
    m_realPlayCtrl->OpenVideo(1, channelId.constData(), streamType, wnd, true, false, true, -1, -1);
}

void ACSMainControl::RegisterWindowSource(int wnd, const QByteArray& source, int streamType)
{
    const int count = m_realPlayCtrl->GetWndCount();
    m_pVideoOpenManager->AddOpenVideoInfo(m_iCurrentWndPage * qMax(count, 0) + wnd, source, streamType);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::UnregisterWindowSource(int wnd)
{
    const int count = m_realPlayCtrl->GetWndCount();
    m_pVideoOpenManager->RemoveOpenVideoInfo(m_iCurrentWndPage * qMax(count, 0) + wnd);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::ClearWindowSources()
{
    m_pVideoOpenManager->ClearOpenVideoInfo();
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::CloseWindowVideo(int wnd)
{
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetWndPlayInfo(wnd, &record) == 0)
        StopLocalRecord(wnd);
    m_realPlayCtrl->CloseVideo(wnd, true);
    UnregisterWindowSource(wnd);
}

bool ACSMainControl::UseMainStream(int wnd) const
{
    int selected = -1;
    m_realPlayCtrl->GetSelectedWnd(&selected, nullptr);
    return WindowWantsMainStream(wnd, m_realPlayCtrl->GetWndCount(), m_iCurrentWndPage, selected,
                                 m_realPlayCtrl->GetVideoPlayDlg()->IsSplitView());
}

void ACSMainControl::OnChangeCurrentWndPage(int iPageIndex)
{
    m_iCurrentWndPage = iPageIndex;
    const int count = m_realPlayCtrl->GetWndCount();
    // Windows closed by paging keep no recording: it belongs to the picture that goes.
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        if (GetWndRecord(wnd).IsRecording())
            StopLocalRecord(wnd);
    }
    m_realPlayCtrl->CloseAllVideo();
    if (count <= 0)
        return;
    for (int position = iPageIndex * count; position < (iPageIndex + 1) * count; ++position) {
        const int wnd = position - iPageIndex * count;
        OpenVideoInfo_t entry;
        if (m_pVideoOpenManager->GetOpenVideoInfo(position, entry) != 0 || entry.strCameraID.isEmpty()) {
            m_realPlayCtrl->CloseVideo(wnd, true);
        } else if (entry.nStreamType == -2) {
            m_realPlayCtrl->OpenEmapWithView(QString::fromUtf8(entry.strCameraID), wnd, true);
        } else {
            const int type = entry.nStreamType == -1 ? (UseMainStream(wnd) ? 1 : 2) : entry.nStreamType;
            OpenInWindow(entry.strCameraID, type, wnd);
        }
    }
}

void ACSMainControl::OnRefreshSliceBtn()
{
    if (m_pSliceBar == nullptr)
        return;
    SplitInfo_t split;
    m_realPlayCtrl->GetSplitInfo(&split);
    const int used = m_pVideoOpenManager->GetNextFreeWndIndex();
    m_pSliceBar->UpdatePages(split.count, used);
    // The bar is a window of its own: it shows only over a shown video page that has more than one page.
    m_realPlayCtrl->ShowSliceBar(m_realPlayCtrl->isVisible() && split.count > 0 && used > split.count);
}

// --- Drops from the trees ---

int ACSMainControl::OnTreeItemDropped(void* data, void* kind)
{
    int target = -1;
    if (m_realPlayCtrl->GetSelectedWnd(&target, nullptr) != 0 || target < 0)
        return -1;
    ApplyDefaultVideoScale(target);
    if (data == nullptr)
        return 0;
    // Both trees drag the same payload; the group tree's parser reads either.
    QMimeData mime;
    mime.setData(MeridModel::GroupTreeModel::MimeType(), *static_cast<const QByteArray*>(data));
    MeridModel::GroupTreeModel::tagMimeData node;
    if (!MeridModel::GroupTreeModel::ParserMimeData(&mime, node))
        return 0;
    OpenDroppedNode(int(quintptr(kind)), node.id, node.kind, node.type, target);
    return 0;
}

int ACSMainControl::OpenDroppedNode(int treeKind, qint64 id, int kind, int deviceType, int& target)
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (devices == nullptr)
        return -1;
    const bool groupTree = treeKind == 1;
    const int channelKind = groupTree ? 3 : 2;
    const int emapKind = groupTree ? 4 : 3;
    if (kind == channelKind) {
        if (deviceType != kDeviceTypeAccess)
            OpenDroppedChannel(id, target);
        return 0;
    }
    if (kind == emapKind) {
        OpenDroppedEmap(id, target);
        return 0;
    }
    const bool walkDevice = groupTree && kind == 2;
    if (kind != 1 && !walkDevice)
        return 0;

    // Everything shown below the node, in the order shown, into consecutive windows.
    MeridComponent::DeviceTreeCtrl* tree = nullptr;
    MeridModel::DeviceTreeModelBase* model = nullptr;
    if (groupTree) {
        tree = m_pGroupTree;
        model = m_pGroupTreeModel;
    } else {
        tree = m_pRegionTree;
        model = m_pRegionTreeModel;
    }
    QStandardItem* item = tree && model ? model->GetItem(kind, id) : nullptr;
    if (item == nullptr)
        return 0;
    std::vector<QStandardItem*> items;
    tree->GetVisibleItem(item, items);
    for (QStandardItem* child : items) {
        const qint64 childId = child->data(kRoleNodeId).toLongLong();
        const int childKind = child->data(kRoleNodeKind).toInt();
        if (groupTree && childKind == 2) {
            if (!devices->IsDeviceOnline(childId) || devices->GetDeviceType(childId) != kDeviceTypeCamera)
                continue;
            // A device dropped by itself opens its own first channel; one met below a group opens only when
            // it is a single-channel camera.
            if (walkDevice)
                OpenChannelInWindow(QString::fromLatin1(ChannelText(id, 0)), target++);
            else if (devices->GetChannelCount(childId, 1) < 2)
                OpenChannelInWindow(QString::fromLatin1(ChannelText(childId, 0)), target++);
        } else if (childKind == channelKind) {
            MeridLogic::ChannelRecord channel;
            if (devices->GetChannel(childId, channel) == 0 && devices->IsDeviceOnline(channel.m_deviceId) &&
                channel.m_kind == MeridLogic::ChannelVideo)
                OpenChannelInWindow(QString::fromLatin1(ChannelText(channel.m_deviceId, channel.m_number)),
                                    target++);
        } else if (childKind == emapKind && !walkDevice) {
            OpenDroppedEmap(childId, target);
        }
    }
    return 0;
}

void ACSMainControl::OpenDroppedChannel(qint64 channelId, int& target)
{
    MeridLogic::ChannelRecord channel;
    if (m_services.deviceManager->GetChannel(channelId, channel) != 0)
        return;
    OpenChannelInWindow(QString::fromLatin1(ChannelText(channel.m_deviceId, channel.m_number)), target++);
}

void ACSMainControl::OpenDroppedEmap(qint64 mapId, int& target)
{
    OpenEmapInWindow(mapId, target++);
}

// --- Window click ---

void ACSMainControl::SelectChannelInTrees(const QString& channelId)
{
    MeridComponent::GroupTreeCtrl* groupTree = m_pGroupTree;
    MeridComponent::RegionTreeCtrl* regionTree = m_pRegionTree;
    MeridModel::DeviceTreeModelBase* groupModel = m_pGroupTreeModel;
    MeridModel::DeviceTreeModelBase* regionModel = m_pRegionTreeModel;
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (groupTree == nullptr || regionTree == nullptr || groupModel == nullptr || regionModel == nullptr ||
        devices == nullptr)
        return;
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channelId.toUtf8().constData(), &deviceId, &channelNo) != 0)
        return;
    if (devices->GetDeviceType(deviceId) == kDeviceTypeCamera && groupTree->isVisible()) {
        groupTree->SelectItem(groupModel->GetItem(2, deviceId));
        return;
    }
    MeridLogic::TabDevice_t device;
    if (devices->GetDeviceInfo(deviceId, device) != 0)
        return;
    for (const int64_t id : device.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (devices->GetChannel(id, channel) != 0 || channel.m_number != channelNo ||
            channel.m_kind != MeridLogic::ChannelDoor)
            continue;
        groupTree->SelectItem(groupModel->GetItem(3, id));
        regionTree->SelectItem(regionModel->GetItem(2, id));
        return;
    }
}

// --- Digital zoom ---

void ACSMainControl::OnBtnEZoom(int nWndIndex)
{
    if (m_realPlayCtrl == nullptr || m_services.realStream == nullptr || m_pRecordAccess == nullptr)
        return;
    WndPlayInfo_t record;
    if (m_realPlayCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return;
    const bool zoomed = record.bEZoom != 0;
    m_realPlayCtrl->ShowIvsAll(nWndIndex, zoomed);
    if (!zoomed) {
        // Mouse PTZ and digital zoom share the mouse: entering zoom leaves the PTZ gesture.
        record.bMousePtz = 0;
        record.nLastPtzSpeed = 0;
        record.nLastPtzDirection = 3;
        m_realPlayCtrl->SetWndPlayInfo(record.nWndIndex, record);
    } else if (!record.bTrackObject) {
        if (QRealPlayFunction* engine = m_realPlayCtrl->GetRealPlayFunction())
            engine->EZoomByRect(nWndIndex, 1, 1, 1, 1, 0, true);
    }
    m_realPlayCtrl->SetWndEZoom(nWndIndex, !zoomed);
    m_realPlayCtrl->SetWndZoomed(nWndIndex, !zoomed);
    m_realPlayCtrl->ShowIvsAll(nWndIndex, zoomed);
    m_realPlayCtrl->UpdateBtnState(nWndIndex, (zoomed ? 0 : 1) + 16);
}

// --- Full screen ---

void ACSMainControl::OnFullScreen()
{
    if (!m_bFullScreen) {
        m_bFullScreen = true;
        m_rcNormal = m_realPlayCtrl->geometry();
        m_stackedWidget->removeWidget(m_realPlayCtrl);
        m_realPlayCtrl->setParent(this, Qt::Window);
        m_realPlayCtrl->showFullScreen();
        m_realPlayCtrl->InstallShortcut();
        return;
    }
    m_bFullScreen = false;
    m_realPlayCtrl->setWindowFlags(Qt::SubWindow);
    m_realPlayCtrl->move(m_rcNormal.topLeft());
    m_realPlayCtrl->resize(m_rcNormal.size());
    m_realPlayCtrl->showNormal();
    m_realPlayCtrl->RemoveShortcut();
    m_stackedWidget->insertWidget(1, m_realPlayCtrl);
    m_stackedWidget->setCurrentIndex(1);
}

void ACSMainControl::OnKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape && m_bFullScreen)
        OnFullScreen();
}

// --- Splits ---

void ACSMainControl::ApplySplit(const SplitInfo_t& split)
{
    m_realPlayCtrl->SetCustomSplit(split);
    emit SignalRefreshSliceBtn();
}

void ACSMainControl::OnNormalSplit(int iSplit)
{
    if (m_services.splitStore == nullptr)
        return;
    // Any count the store has no layout for gives one window.
    ApplySplit(m_services.splitStore->normalSplits[std::max(SplitIndexOfCount(iSplit), 0)]);
}

void ACSMainControl::OnCustomSplit(int iIndex)
{
    if (m_services.splitStore == nullptr || iIndex < kFirstCustomSplit || iIndex > kLastCustomSplit)
        return;
    ApplySplit(m_services.splitStore->customSplits[iIndex - kFirstCustomSplit]);
}

void ACSMainControl::OnCustom()
{
    const QPoint corner = m_wgtSplitBar->mapToGlobal(QPoint(0, 0));
    m_pSplitPopup->move(corner.x() - 2, corner.y() - m_pSplitPopup->height() - 2);
    m_pSplitPopup->show();
}

void ACSMainControl::OnEditSplit()
{
    m_pSplitPopup->EditCustomLayouts(this, [this](int index) { OnCustomSplit(index); });
}

void ACSMainControl::OnLikeSplit(int type, int windowCount)
{
    if (!RememberLikeSplit(m_likeSplits, m_nextLikeSlot, type, windowCount))
        return;
    m_wgtSplitBar->ShowSplit(QList<int>{m_likeSplits[0], m_likeSplits[1], m_likeSplits[2]});
    m_pSplitPopup->RefreshLikeMarks(false);
}
