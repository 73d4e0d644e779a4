// The record page's window events: selection and what follows it, double and right clicks, window exchange,
// the mouse over zoomed windows, split choices and full screen.

#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <QCursor>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <utility>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/wndsplitconfig.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"
#include "qtalclientapp.h"

namespace {
constexpr int kMaxSplitWindows = 36;
constexpr int kLastNormalSplit = 9;  // 36 windows
// Custom split ids run from 100 to 111 and become places 0 to 11 in customSplits, so both bounds
// must move together with the size of that table.
constexpr int kFirstCustomSplit = 100;
constexpr int kLastCustomSplit = 111;
constexpr int kFirstCustomLayout = 12;

// Serves two refusals with one message: a split id outside its range, and a custom layout with
// more than 36 windows. The callers return right after it, so the layout on screen stays as it
// was.
void TellSplitLimit()
{
    TalClientApp().AddNotification(QObject::tr("Prompt"),
                                   QObject::tr("Max split windows cannot more than %1").arg(kMaxSplitWindows), 1);
}
} // namespace

// Meant to run once, after the play area, the toolbar and the real-play control exist, since they
// are used here without a null test. A second run would connect the same signals again, and one
// click would then reach its slot twice.
void DeviceRecordMainWgt::InitWindows()
{
    m_pZoomManager.reset(new CEZoomManager);
    if (m_pRenderComponent != nullptr)
        m_pZoomManager->SetRenderComponent(m_pRenderComponent);
    m_pZoomManager->SetVideoPlayDlg(m_pVideoPlayDlg->GetVideoWindow());

    CreateContextMenu();

    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalFullScreen, this,
            &DeviceRecordMainWgt::OnPlayBackCtrlBtnFullScreenClick);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::sgnOnNormalSplit, this, &DeviceRecordMainWgt::OnNormalSplit);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::sgnOnCustomSplit, this, &DeviceRecordMainWgt::OnCustomSplit);
    connect(m_pPlayCtrlToolBar->ui.btnFastPlay, &QPushButton::clicked, this, &DeviceRecordMainWgt::OnShowPlaySpeedCtrl);
    connect(m_pPlayCtrlToolBar->ui.btnVoice, &QPushButton::clicked, this, &DeviceRecordMainWgt::OnShowPlayVoiceCtrl);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnKeyPressed, this, &DeviceRecordMainWgt::OnKeyPressed);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnEnterEvent, this, &DeviceRecordMainWgt::OnEnterEvent);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnLeaveEvent, this, &DeviceRecordMainWgt::OnLeaveEvent);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnExchangeVideoWindow, this,
            &DeviceRecordMainWgt::OnExchangeVideoWindow);
    // The wheel of the page's own area and that of the real-play control's area end in the same
    // slot, which looks the window number up among this page's records either way.
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnOnMouseWheel, this, &DeviceRecordMainWgt::OnMouseWheel);
    if (QVideoPlayDlg* hidden = m_pRealPlayCtrl->GetVideoPlayDlg())
        connect(hidden, &QVideoPlayDlg::sgnOnMouseWheel, this, &DeviceRecordMainWgt::OnMouseWheel);
    if (auto* snapshot = qobject_cast<QPicAccessCtrl*>(m_pPicAccessCtrl))
        connect(snapshot, &QPicAccessCtrl::sgnKeyPressed, this, &DeviceRecordMainWgt::OnPicAccessCtrlKeyPressed);

    // The timer repeats until the page, its parent, is destroyed. OnSetOriginalScale therefore has
    // to cope with running while nothing plays or no render component is set.
    m_timerOriginalScale = new QTimer(this);
    m_timerOriginalScale->setInterval(500);
    connect(m_timerOriginalScale, &QTimer::timeout, this, &DeviceRecordMainWgt::OnSetOriginalScale);
    m_timerOriginalScale->start();
}

// The record keeps the window's widget as a plain number in hWnd, and the cast turns it back. It
// holds only while hWnd is the address of a living QWidget; a window without a record gives null.
QWidget* DeviceRecordMainWgt::WndSurface(int wnd) const
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    return info != nullptr ? reinterpret_cast<QWidget*>(quintptr(info->hWnd)) : nullptr;
}

// --- clicks ---------------------------------------------------------------------------------------------------

int DeviceRecordMainWgt::OnClick(int wnd, int /*x*/, int /*y*/, void* ctx)
{
    if (m_bSmartSearch)
        return 0;
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr) {
        RefreshCtrlBtnState(nullptr);
        return 0;
    }
    // Only the selected window is heard; every window remembers whether it wants to be. An intercom talk
    // owns the sound while it runs.
    const int talking = m_pTalkStreamComponent != nullptr ? m_pTalkStreamComponent->IsTalking() : 0;
    // States 1 and 2 both count as a running talk and leave the sound of all windows untouched.
    // Without a talk component the state is 0.
    if (talking != 1 && talking != 2) {
        // The others are silenced through the render component while their bSoundOn stays set.
        // With windows 0 and 2 both wanting sound, a click on 2 closes the sound of 0, and a later
        // click on 0 opens it again at its own iVolume.
        for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
            const PlayBackCtrl_Wnd_Info* other = m_vecWndInfo[size_t(i)].get();
            if (i != wnd && other->bSoundOn != 0 && m_pRenderComponent != nullptr)
                m_pRenderComponent->CloseSound(other->nPort, 0);
        }
        if (info->bSoundOn != 0) {
            OpenWndSound(wnd, info->iVolume);
        } else {
            CloseWndSound(wnd);
        }
    }
    RefreshSpeedText();
    RefreshCtrlBtnState(info);
    // The channel is copied before the signals go out and info is not read after this line, so a
    // slot that replaces the window's record does no harm here.
    const QString channel = QString::fromStdString(info->strCameraID);
    emit SignalShowCameraRecords(channel);
    RefreshTimeBarByWnd(wnd);
    emit SignalHighLightChannel(channel);
    FishFollowClick(wnd, ctx);
    return 0;
}

int DeviceRecordMainWgt::OnDBClick(int wnd, int x, int y, void* /*ctx*/)
{
    if (m_bSmartSearch)
        return 0;
    // The point travels as one number, x in the upper 16 bits and y in the lower: x 300 and y 200
    // give 300 * 65536 + 200 = 19661000. The masks keep a negative y from spilling into x.
    OnPlayCtrlWndDbClick(wnd, int((uint32_t(x) & 0xffffu) << 16 | (uint32_t(y) & 0xffffu)));
    if (m_pIvsDrawComponent != nullptr) {
        // All windows are gone through, not just the clicked one. A window is passed over when
        // iFishInstall is -1 and iFishDisplay is neither 0 nor 1.
        for (const PlayBackCtrl_Wnd_InfoPtr& info : m_vecWndInfo) {
            if (info->iFishInstall != -1 || info->iFishDisplay == 0 || info->iFishDisplay == 1)
                m_pIvsDrawComponent->RefreshDraw(info->nPort, false);
        }
    }
    return 0;
}

void DeviceRecordMainWgt::OnPlayCtrlWndDbClick(int wnd, int /*point*/)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr) {
        RefreshCtrlBtnState(nullptr);
        return;
    }
    // The area has just maximised or restored the window: an idle window's picture is drawn for its new size.
    if (!info->mapRecordFile.empty() && info->tFirstDataTime == 0)
        ShowWndIdlePicture(wnd);
    RefreshCtrlBtnState(info);
}

int DeviceRecordMainWgt::OnRClick(int wnd, int x, int y, void* ctx)
{
    if (m_bSmartSearch)
        return 0;
    // The click comes first so that sound, buttons and time bar already follow this window when
    // its menu is filled.
    OnClick(wnd, x, y, ctx);
    if (m_pContextMenu != nullptr && WndInfo(wnd) != nullptr) {
        UpdateContextMenu(wnd);
        // popup wants screen coordinates, which the cursor position gives, and returns without
        // waiting for a choice.
        m_pContextMenu->popup(QCursor::pos());
    }
    return 0;
}

// --- electronic zoom by the mouse ---------------------------------------------------------------------------

int DeviceRecordMainWgt::OnRangeSelect(int wnd, int xStart, int yStart, int xStop, int yStop, void* /*ctx*/)
{
    // A rectangle without width or height cannot be zoomed to: a press and release at one point,
    // or a drag straight along one axis, ends here.
    if (xStart == xStop || yStart == yStop)
        return 0;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr || wnd != SelectedWnd())
        return 0;
    if (info->bEZoom != 0 && m_pZoomManager)
        m_pZoomManager->ZoomByRect(WndSurface(wnd), wnd, xStart, yStart, xStop, yStop, 1, true);
    return 0;
}

int DeviceRecordMainWgt::OnMouseMove(int wnd, int xStart, int yStart, int xStop, int yStop, void* ctx)
{
    // Stored ahead of the tests below, so the last mouse position stays current even for a window
    // without a record or a call without ctx.
    m_ptFishMouse = QPoint(xStop, yStop);
    if (ctx == nullptr)
        return 0;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return 0;
    if (info->bEZoom != 0 && m_pZoomManager)
        m_pZoomManager->MoveZoomRect(WndSurface(wnd), xStart, yStart, xStop, yStop);
    FishMouseMove(wnd, xStart, yStart, xStop, yStop);
    return 0;
}

int DeviceRecordMainWgt::OnJustMoveMouse(int wnd, int /*xStart*/, int /*yStart*/, int xStop, int yStop, void* ctx)
{
    if (ctx == nullptr)
        return 0;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return 0;
    QRect geometry;
    // The size is passed on only when the area could give the window's rectangle; otherwise
    // geometry would still be empty and the size 0 by 0.
    if (m_pIvsDrawComponent != nullptr && m_pVideoPlayDlg->GetWndRect(wnd, geometry))
        m_pIvsDrawComponent->SetPictureSize(info->nPort, geometry.width(), geometry.height());
    // Hovering a de-warped window selects it, so the page follows it as after a click.
    FishJustMoveMouse(wnd, xStop, yStop);
    return 0;
}

int DeviceRecordMainWgt::OnMouseRelease(int /*wnd*/, void* /*ctx*/)
{
    FishMouseRelease();
    return 0;
}

void DeviceRecordMainWgt::OnMouseWheel(int wnd, int delta)
{
    if (m_pRenderComponent == nullptr)
        return;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info != nullptr && info->bEZoom != 0) {
        // An idle zoomed window swallows the wheel. A playing one is zoomed and then still goes on
        // to FishMouseWheel, as does a window that is not zoomed or has no record.
        if (info->iPlayState == 0)
            return;
        // The zoom takes just the direction, so a delta of 120 and one of 240 make the same call,
        // while FishMouseWheel gets the full delta.
        if (m_pZoomManager)
            m_pZoomManager->OnMouseWheel(WndSurface(wnd), wnd, delta > 0, 1, true);
    }
    FishMouseWheel(delta);
}

// --- overlay buttons and exchange ----------------------------------------------------------------------------

void DeviceRecordMainWgt::OnEnterEvent(int wnd)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (info == nullptr)
        return;
    m_pVideoPlayDlg->SetBtnsEnabled(info->iPlayState != 0, 0, 0);
    m_pVideoPlayDlg->ShowWndBtns(true, wnd);
    m_pVideoPlayDlg->SetBtnState(4, info->bEZoom != 0 ? 1 : 0);
}

void DeviceRecordMainWgt::OnLeaveEvent(int wnd)
{
    // No record is looked up here, so the buttons are hidden even if the window's record has gone
    // since the mouse entered.
    m_pVideoPlayDlg->ShowWndBtns(false, wnd);
}

void DeviceRecordMainWgt::OnExchangeVideoWindow(long src, long dst)
{
    // The area swaps the two windows right after: channel, port, handle and flags travel with the picture.
    if (src == dst || WndInfo(int(src)) == nullptr || WndInfo(int(dst)) == nullptr)
        return;
    // The owning pointers change places, not the records, so a pointer to a record stays good
    // while its window number changes. After an exchange of 1 and 3, the record once found under 1
    // is found under 3.
    std::swap(m_vecWndInfo[size_t(src)], m_vecWndInfo[size_t(dst)]);
    m_pVideoPlayDlg->ShowWndBtns(true, int(dst));
}

// --- splits ---------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnNormalSplit(int nIndex)
{
    if (nIndex < 0 || nIndex > kLastNormalSplit) {
        TellSplitLimit();
        return;
    }
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (store == nullptr)
        return;
    m_pVideoPlayDlg->SetCustomSplit(&store->normalSplits[nIndex]);
    const int wnd = SelectedWnd();
    if (wnd < 0)
        return;
    // Replays a click on the selected window so that sound, time bar and highlighted channel match
    // it under the new layout. During a smart search OnClick returns at once and none of this
    // happens.
    OnClick(wnd, 1, 1, nullptr);
}

void DeviceRecordMainWgt::OnCustomSplit(int nIndex)
{
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (nIndex < kFirstCustomSplit || nIndex > kLastCustomSplit) {
        TellSplitLimit();
        return;
    }
    if (store == nullptr)
        return;
    // Id 103 picks customSplits[3]. The range test above must come first, as it is what keeps this
    // index within 0 to 11.
    const SplitInfo_t& split = store->customSplits[nIndex - kFirstCustomSplit];
    // Checked before the layout is applied: 36 windows pass, 37 are refused and the old layout
    // stays.
    if (split.count > kMaxSplitWindows) {
        TellSplitLimit();
        return;
    }
    static_assert(kFirstCustomLayout == 12, "custom templates follow the twelve normal layouts");
    m_pVideoPlayDlg->SetCustomSplit(&split);
    const PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd());
    if (info == nullptr)
        return;
    emit SignalShowCameraRecords(QString::fromStdString(info->strCameraID));
}

// --- full screen ----------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnPlayBackCtrlBtnFullScreenClick()
{
    SetFullScreen(true);
}

void DeviceRecordMainWgt::OnKeyPressed(QKeyEvent* event)
{
    if (event != nullptr && event->key() == Qt::Key_Escape)
        SetFullScreen(false);
}

void DeviceRecordMainWgt::OnPicAccessCtrlKeyPressed(QKeyEvent* event)
{
    // sender() is set only while a signal is being delivered, so a direct call of this slot does
    // nothing. The key counts only while the snapshot control is a child of the play area.
    auto* snapshot = qobject_cast<QPicAccessCtrl*>(sender());
    if (snapshot != nullptr && snapshot->parent() == m_pVideoPlayDlg)
        OnKeyPressed(event);
}

void DeviceRecordMainWgt::SetFullScreen(bool full)
{
    // The branch below goes by the area's present state, not by full, so it works as a toggle.
    // Without this test, a second SetFullScreen(true) would bring the area back to normal size.
    if (full == m_bFullScreen)
        return;
    m_bFullScreen = full;
    if (m_pVideoPlayDlg->isFullScreen()) {
        // Changing the window flags hides the widget, so the show call has to come after it, here
        // and in the other branch.
        m_pVideoPlayDlg->setWindowFlags(Qt::SubWindow);
        m_pVideoPlayDlg->setGeometry(m_rcNormal);
        m_pVideoPlayDlg->showNormal();
    } else {
        // Taken before the flags change, while the area still sits in the page: 800 by 600 at (10,
        // 40) is kept as that very rectangle and given back on return.
        m_rcNormal = m_pVideoPlayDlg->rect().translated(m_pVideoPlayDlg->pos());
        m_pVideoPlayDlg->setWindowFlags(Qt::Window);
        m_pVideoPlayDlg->showFullScreen();
    }
    for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
        const PlayBackCtrl_Wnd_Info* info = m_vecWndInfo[size_t(i)].get();
        if (!info->mapRecordFile.empty() && info->tFirstDataTime == 0)
            ShowWndIdlePicture(i);
        // Outlines were drawn for the old size.
        if (info->iPlayState != 0)
            ClearFishLines(i);
    }
}

// --- fisheye windows keep their own proportions ----------------------------------------------------------------

void DeviceRecordMainWgt::OnSetOriginalScale()
{
    if (m_pRenderComponent == nullptr)
        return;
    for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
        const PlayBackCtrl_Wnd_Info* info = m_vecWndInfo[size_t(i)].get();
        // What is left is a window that has an install type, is playing and has its fisheye view
        // opened.
        if (info->iFishInstall == -1 || info->iPlayState == 0 || info->bFishOpened == 0)
            continue;
        // Set again on each tick while the port reports a fisheye type, so a scale mode changed
        // elsewhere lasts about half a second at most.
        if (m_pRenderComponent->GetFisheyeType(info->nPort) != 0)
            SetWndScaleMode(i, 0);
    }
}

void DeviceRecordMainWgt::OnShowPlaySpeedCtrl()
{
    m_pPlayCtrlToolBar->ShowAboveSpeedButton(m_pSpeedSlider);
}

void DeviceRecordMainWgt::OnShowPlayVoiceCtrl()
{
    m_pPlayCtrlToolBar->ShowAboveVoiceButton(m_pVoiceSlider);
}
