/*
 * Runs the live view page: it creates the video area, slice bar, plan players and colour control,
 * gives them the application's shared components, and wires them to the tool bar and right bar
 * that are attached afterwards. Reports from the components reach the page through listeners and a
 * callback, and much of the rest travels by signals. The page registers itself with several
 * objects that outlive it, so the destructor has to undo each registration, in an order that keeps
 * the video area alive until its users are finished. Attach the right bar before the tool bar,
 * because the tool bar connects to it.
 */
#include "RealPlayCtrl/qrealmonitordlg.h"

#include <cstdlib>

#include <QKeyEvent>
#include <QMenu>
#include <QMetaType>
#include <QResizeEvent>
#include <QTimer>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/crealplaycommand.h"
#include "RealPlayCtrl/cvideocoloradjustctrl.h"
#include "RealPlayCtrl/qpreviewtoolbar.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/taskplanplayerforreal.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/timedplanplayerforreal.h"
#include "View/Common/damagedstorenotes.h"
#include "View/wndsplitconfig.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "nexa/tiltorptz.h"
#include "orbsdk/iorbsdkentity.h"
#include "qtalclientapp.h"

namespace {

// The colour control follows the selected window of the control that reports a click.
int ReadSelectedWnd(void* control, int& state, int& port)
{
    // The void pointer is read back as a QWidget pointer, so it must have been passed as one. A
    // null pointer or another kind of widget gives null from qobject_cast, and the function
    // returns -1 with state and port untouched.
    auto* playCtrl = qobject_cast<QRealPlayCtrl*>(static_cast<QWidget*>(control));
    WndPlayInfo_t record;
    if (playCtrl == nullptr || playCtrl->GetSelectedWndPlayInfo(&record) != 0)
        return -1;
    state = record.nState;
    port = record.nPlayPort;
    return 0;
}

} // namespace

bool QRealMonitorDlg::s_soundFollow = false;

QRealMonitorDlg::QRealMonitorDlg(QWidget* parent)
    : QFrame(parent), m_fisheyeRefreshTimer(new QTimer), m_ptzTimeMark(QDateTime::currentDateTime())
{
    // A queued connection can copy an argument only if its type is registered under the name the
    // signal uses, so this comes before the connections below.
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::string>("std::string");
    QTalClientApp& app = TalClientApp();

    m_realStream = app.m_pRealStreamComponent;

    m_playCtrl = new QRealPlayCtrlWithPageBar(this);
    m_playCtrl->SetSdkEntity(app.m_pSdkEntity);
    m_playCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    m_playCtrl->SetRenderComponent(app.m_pRenderComponent);
    m_playCtrl->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    m_playCtrl->SetPlaybackComponent(app.m_pPlaybackComponent);
    m_playCtrl->SetQueryComponent(app.m_pQueryComponent);
    m_playCtrl->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    m_playCtrl->SetOwner(this);
    m_playCtrl->show();
    // Listening once the video area exists: its reports name the area's requests.
    if (m_realStream != nullptr)
        m_realStream->AddListener(this, this);
    // The play control gets two listeners, the page here and the colour control further down. The
    // destructor removes each by its own call, and a further one would need the same.
    m_playCtrl->SetPlayCtrlListener(this);
    m_playCtrl->ShowSelectedWndBtns(false);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->LoadSplitInfo();

    // A child of the video area, so it is deleted along with it; the destructor only clears the
    // pointer.
    m_sliceBar = new QSliceBar(m_playCtrl);
    connect(m_sliceBar, &QSliceBar::sgnSliceCurrentWndPage, this, &QRealMonitorDlg::OnChangeCurrentWndPage);
    m_playCtrl->SetPageBar(m_sliceBar);

    // Created before the timed player, which takes it as its partner.
    m_taskPlanPlayer = new TaskPlanPlayerForReal(this);
    m_taskPlanPlayer->SetPlayCtrl(m_playCtrl);
    m_timedPlanPlayer = new TimedPlanPlayerForReal(this);
    m_timedPlanPlayer->SetPlayCtrl(m_playCtrl);
    m_timedPlanPlayer->SetPartner(m_taskPlanPlayer);

    // Borrowed from the application and possibly null, so each use is guarded and the destructor
    // does not delete it.
    m_picAccessCtrl = app.m_pPicAccessCtrl;
    if (m_picAccessCtrl != nullptr)
        connect(m_picAccessCtrl, &QPicAccessCtrl::sgnKeyPressed, this, &QRealMonitorDlg::OnPicAccessCtrlKeyPressed);

    m_colorAdjustCtrl = new CVideoColorAdjustCtrl(this);
    m_colorAdjustCtrl->SetRenderComponent(app.m_pRenderComponent);
    m_colorAdjustCtrl->SetSelectedWndReader(&ReadSelectedWnd);
    m_playCtrl->SetPlayCtrlListener(m_colorAdjustCtrl);
    m_colorAdjustCtrl->hide();
    connect(m_colorAdjustCtrl, &CVideoColorAdjustCtrl::sgnKeyPressed, this,
            &QRealMonitorDlg::OnVideoColorAdjustCtrlKeyPressed);

    m_ptzComponent = app.m_pPtzComponent;

    m_recordAccess = app.m_pRecordAccessComponent;
    if (m_recordAccess != nullptr)
        m_recordAccess->AddListener(this, this);

    // Init is given the video area, the picture control and the colour control, so the command is
    // created once all three are set up.
    m_command = new CRealPlayCommand;
    m_command->Init(m_playCtrl, m_picAccessCtrl, m_colorAdjustCtrl, this);
    if (m_picAccessCtrl != nullptr)
        m_picAccessCtrl->AddListener(m_command);

    connect(m_playCtrl, &QRealPlayCtrl::sgnKeyPressed, this, &QRealMonitorDlg::OnKeyPressed);
    connect(m_playCtrl->GetVideoPlayDlg(), &QVideoPlayDlg::sgnKeyPressed, this, &QRealMonitorDlg::OnKeyPressed);
    // Queued, so the slot runs from the event loop after the emitting code has returned;
    // SwitchDigitalZoom, for one, has finished by then.
    connect(this, &QRealMonitorDlg::sgnUpdateLocalRecState, this, &QRealMonitorDlg::OnUpdateLocalRecState,
            Qt::QueuedConnection);

    LoadFishStatus();
    ShowDamagedStoreNotes(this);

    connect(m_playCtrl->GetVideoPlayDlg(), &QVideoPlayDlg::sgnOnMouseWheel, this, &QRealMonitorDlg::OnMouseWheel);

    if (app.m_pTaskPlanSchemeManager != nullptr)
        app.m_pTaskPlanSchemeManager->AddListener(this);
    connect(this, &QRealMonitorDlg::sgnOnMonitorPlanChange, this, &QRealMonitorDlg::OnMonitorPlanStoreChange);
    connect(this, &QRealMonitorDlg::sgnNotification, this, &QRealMonitorDlg::OnNotification);
    connect(m_fisheyeRefreshTimer.get(), &QTimer::timeout, this, &QRealMonitorDlg::OnFisheyeRefreshTimeOut);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        connect(engine, &QRealPlayFunction::SignalFisheyeStreamOccur, this, &QRealMonitorDlg::OnReOpenFisheye);

    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->AddObserver(this);
    connect(this, &QRealMonitorDlg::SignalDeviceStatusChanged, this, &QRealMonitorDlg::OnDeviceStatusChanged);
    connect(this, &QRealMonitorDlg::SignalDeviceRemove, this, &QRealMonitorDlg::OnDeviceRemove);

    if (app.m_pGroupTreeModel != nullptr)
        connect(app.m_pGroupTreeModel, &MeridModel::GroupTreeModel::sgnOperaMsg, this, &QRealMonitorDlg::OnShowTip);
    if (app.m_pRegionTreeModel != nullptr)
        connect(app.m_pRegionTreeModel, &MeridModel::RegionTreeModel::sgnOperaMsg, this, &QRealMonitorDlg::OnShowTip);

    // The cast gives null when the module is absent or of another type, and the page then works
    // without the thermal callback.
    if (app.m_pSdkEntity != nullptr)
        m_thermal = dynamic_cast<OrbSdk::IORBSDKThermal*>(app.m_pSdkEntity->GetModule(OrbSdk::ORBSDK_MODULE_THERMAL));
    if (m_thermal != nullptr)
        m_thermal->RegisterCallback(&QRealMonitorDlg::TemperatureCallback, this);
    connect(this, &QRealMonitorDlg::SignalQueryTemperFinished, this, &QRealMonitorDlg::OnQueryTemperFinished);
}

QRealMonitorDlg::~QRealMonitorDlg()
{
    // First of all, so that no temperature result is delivered to a page that is being taken
    // apart.
    if (m_thermal != nullptr) {
        m_thermal->UnregisterCallback(&QRealMonitorDlg::TemperatureCallback, this);
        m_thermal = nullptr;
    }
    DeleteWndContextMenu();
    QTalClientApp& app = TalClientApp();
    if (app.m_pTaskPlanSchemeManager != nullptr)
        app.m_pTaskPlanSchemeManager->RemoveListener(this);
    // The right bar goes while the video area still exists, because the camera of each window is
    // read from there to stop its movement and reset its auxiliary state.
    if (m_rightBar != nullptr) {
        for (int wnd = 0; wnd < MaxWindows; ++wnd) {
            // A new record for each window, so a read that fills in nothing cannot leave the
            // previous window's camera id behind.
            WndPlayInfo_t record;
            m_playCtrl->GetWndPlayInfo(wnd, &record);
            m_rightBar->StopChannelPtzAction(record.strCameraId.c_str());
            m_rightBar->ClearPtzChannelStates();
            m_rightBar->ResetChannelAux(record.strCameraId.c_str());
        }
        // The page deletes the bar even if it was created elsewhere and handed over through
        // SetRightBar.
        delete m_rightBar;
        m_rightBar = nullptr;
    }
    if (m_picAccessCtrl != nullptr)
        m_picAccessCtrl->setParent(nullptr);
    // Recordings end while the videos are still open and the page still listens to the record
    // component.
    for (int wnd = 0; wnd < MaxWindows; ++wnd)
        StopLocalRecord(wnd);
    if (m_recordAccess != nullptr)
        m_recordAccess->RemoveListener(this);
    // Removed before the videos are closed, so the stream component's reports about the closing no
    // longer come to the page.
    if (m_realStream != nullptr)
        m_realStream->RemoveListener(this, this);
    m_playCtrl->CloseAllVideo();
    m_playCtrl->RemovePlayCtrlListener(this);
    m_playCtrl->RemovePlayCtrlListener(m_colorAdjustCtrl);
    if (app.m_pDeviceManager != nullptr)
        app.m_pDeviceManager->RemoveObserver(this);
    // The command must stop listening before it is deleted below, or the picture control would
    // keep a dangling pointer.
    if (m_picAccessCtrl != nullptr)
        m_picAccessCtrl->RemoveListener(m_command);
    // Video area and colour control let go of the shared components, and the command of its
    // controls, before anything is deleted.
    m_playCtrl->DetachComponent();
    m_colorAdjustCtrl->ResetRenderComponent();
    m_command->UnInit();
    m_picAccessCtrl = nullptr;
    m_recordAccess = nullptr;
    delete m_command;
    m_command = nullptr;
    // Deleted by hand after the command, which was given a pointer to it, instead of being left to
    // Qt's deletion of children.
    delete m_playCtrl;
    m_playCtrl = nullptr;
    m_sliceBar = nullptr;
}

// Takes over the bar: the page deletes it in its destructor. Each call adds connections, so hand a
// bar over once; a second call with the same bar would run every slot twice.
void QRealMonitorDlg::SetRightBar(QRealRightBar* rightBar)
{
    if (rightBar == nullptr)
        return;
    m_rightBar = rightBar;
    // An embedded page leaves the button clicks unconnected, which works only if m_embedded is set
    // before this call.
    if (!m_embedded)
        connect(m_rightBar, &QRealRightBar::sgnBtnClick, this, &QRealMonitorDlg::OnPtzBtnClick);
    connect(m_rightBar, &QRealRightBar::sgnRefreshSliceBtn, this, &QRealMonitorDlg::OnRefreshSliceBtn);
    connect(this, &QRealMonitorDlg::SignalUpdatePTZArea, m_rightBar, &QRealRightBar::UpdatePTZArea);
    connect(m_rightBar, &QRealRightBar::SignalInsertEmap, this, &QRealMonitorDlg::OnRightbarInsertEmap);
    connect(this, &QRealMonitorDlg::SignalStreamChanged, m_rightBar, &QRealRightBar::SignalStreamChanged);
}

void QRealMonitorDlg::SetPreviewToolBar(QPreviewToolBar* toolBar)
{
    if (toolBar == nullptr)
        return;
    m_toolBar = toolBar;
    connect(m_toolBar, &QPreviewToolBar::SignalTimedTaskPlanEnabl, m_timedPlanPlayer, &TimedPlanPlayerForReal::SetOn);
    connect(m_timedPlanPlayer, &TimedPlanPlayerForReal::SignalTimedTaskPlayName, m_toolBar,
            &QPreviewToolBar::OnSetTimedTaskPlanName);
    connect(m_timedPlanPlayer, &TimedPlanPlayerForReal::SignalIsBusy, m_toolBar, &QPreviewToolBar::OnTimedPlayBusy);
    connect(m_timedPlanPlayer, &TimedPlanPlayerForReal::SignalTimedPlanIsEmpty, m_toolBar,
            &QPreviewToolBar::OnTimedPlayEmpty);
    // Signals sent before the connections above are lost, so the tool bar is given the player's
    // present state directly. This also decides whether the timed plan switch is shown.
    m_toolBar->OnTimedPlayBusy(m_timedPlanPlayer->IsBusy());
    m_toolBar->OnTimedPlayEmpty(m_timedPlanPlayer->IsTimedPlanEmpty());

    connect(m_toolBar, &QPreviewToolBar::sgnOnNormalSplit, this, &QRealMonitorDlg::OnNormalSplit);
    connect(m_toolBar, &QPreviewToolBar::sgnOnCustomSplit, this, &QRealMonitorDlg::OnCustomSplit);
    connect(m_toolBar, &QPreviewToolBar::sgnOnScaleChanged, this, &QRealMonitorDlg::OnScaleChanged);
    connect(m_toolBar, &QPreviewToolBar::sgnOnMonitorPlanChanged, this, &QRealMonitorDlg::OnMonitorPlanChanged);
    connect(m_toolBar, &QPreviewToolBar::sgnOnFullScreen, this, &QRealMonitorDlg::OnFullScreen);
    connect(m_toolBar, &QPreviewToolBar::sgnOnTourStart, this, &QRealMonitorDlg::OnTourStart);
    connect(m_toolBar, &QPreviewToolBar::sgnOnTourStop, this, &QRealMonitorDlg::OnTourStop);
    // When the page finds no tour to run, the tool bar resets its buttons and answers with
    // sgnOnTourStop, which arrives at OnTourStop here.
    connect(this, &QRealMonitorDlg::sgnOnNoTour, m_toolBar, &QPreviewToolBar::OnTourStop);
    connect(m_playCtrl, &QRealPlayCtrl::sgnOpenVideoNotify, this, &QRealMonitorDlg::OnOpenVideoNotify);
    connect(m_playCtrl, &QRealPlayCtrl::sgnCloseVideoNotify, this, &QRealMonitorDlg::OnCloseVideoNotify);
    // Without a right bar at this moment, the save view button stays unconnected to it, even if a
    // bar is attached later.
    if (m_rightBar != nullptr)
        connect(m_toolBar, &QPreviewToolBar::sgnOnSaveView, m_rightBar, &QRealRightBar::OnAddViewItemAction);
    // Page clicks go to the slice bar, and its sgnSliceCurrentWndPage brings the resulting page
    // back to the tool bar. The page's own slot was connected to that signal in the constructor,
    // so it runs before the label changes.
    connect(m_toolBar, &QPreviewToolBar::SignalPrevPage, m_sliceBar, &QSliceBar::OnBtnLeftClicked);
    connect(m_toolBar, &QPreviewToolBar::SignalNextPage, m_sliceBar, &QSliceBar::OnBtnRightClicked);
    connect(m_toolBar, &QPreviewToolBar::SignalSelectPage, m_sliceBar, &QSliceBar::SetCurrentPage);
    connect(m_toolBar, &QPreviewToolBar::SignalShowSliceBar, m_playCtrl, &QRealPlayCtrlWithPageBar::ShowSliceBar);
    connect(m_sliceBar, &QSliceBar::sgnSliceCurrentWndPage, m_toolBar, &QPreviewToolBar::OnGotoPage);

    QStringList plans;
    TaskPlanSchemeManager* store = TalClientApp().m_pTaskPlanSchemeManager;
    // Starts at 0, the entry the tool bar selects first, if there is at least one stored plan. No
    // store, a failed read or an empty list gives -1, the same value the tool bar's placeholder
    // carries.
    m_planPosition = store != nullptr && store->GetAllPlanNames(&plans) == 0 && !plans.isEmpty() ? 0 : -1;
    // The tool bar sends no signal while it is being built, so its starting scale is applied by
    // hand.
    OnScaleChanged(m_toolBar->GetCurrentScale());
}

void QRealMonitorDlg::CreateRightBar()
{
    // Set before SetRightBar, which reads it to decide whether to connect the button clicks.
    m_embedded = true;
    auto* rightBar = new QRealRightBar(this);
    SetRightBar(rightBar);
    rightBar->SetTabsHidden(true);
    rightBar->SetFishLinkLayout(true);
    rightBar->SetPtzEnabled(true);
    m_playCtrl->SetEmbeddedBtnMode(true);
}

void QRealMonitorDlg::ShowRightBar(bool show)
{
    if (m_rightBar != nullptr)
        m_rightBar->setVisible(show);
}

// Places the right bar at the left edge, the video beside it and the tool bar below the video. For
// a page of 1000 by 700 the video is 800 by 649, the bar is 198 wide and the video starts at x
// 198. The tool bar then starts at y 649, directly under the video. An embedded page has no tool
// bar row, and its video takes the full height.
void QRealMonitorDlg::LayoutChildren()
{
    const QRect page = rect();
    const int w = page.width();
    const int h = page.height();
    const int videoWidth = w - 200;
    const int videoHeight = m_embedded ? h : h - 51;
    // Gives the video its size even when there is no right bar to place it against.
    m_playCtrl->resize(videoWidth, videoHeight);
    if (m_rightBar != nullptr) {
        m_rightBar->setGeometry(0, 0, w - videoWidth - 2, h);
        // Read back from the bar instead of computed, because Qt may have widened it to its
        // minimum width.
        const int videoX = m_rightBar->geometry().right() + 1;
        m_playCtrl->setGeometry(videoX, 0, videoWidth, videoHeight);
        if (m_toolBar != nullptr && !m_embedded)
            m_toolBar->setGeometry(videoX, page.bottom() - 50, w - 199, 50);
    }
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction()) {
        for (int wnd = 0; wnd < MaxWindows; ++wnd)
            engine->EnableIvsDraw(wnd, false);
    }
}

void QRealMonitorDlg::UpdateRightBarPTZArea()
{
    if (m_rightBar != nullptr)
        m_rightBar->UpdatePTZArea();
}

// Ends both ways of steering the camera with the mouse. Digital zoom calls it on entry, so that
// the mouse does not serve two modes at once.
void QRealMonitorDlg::StopPtzMouseModes()
{
    if (m_rightBar == nullptr)
        return;
    m_rightBar->ResetPtzPositioning();
    m_rightBar->ResetPtzMouseControl();
}

void QRealMonitorDlg::ResetPtzStateAndPageMode()
{
    if (m_rightBar != nullptr)
        m_rightBar->ClearPtzChannelStates();
    if (m_toolBar != nullptr)
        m_toolBar->ResetPageMode();
}

void QRealMonitorDlg::SendPtzCommand(int command, int /*reserved*/, int parameter)
{
    if (m_rightBar != nullptr)
        m_rightBar->ShowPtzFunction(command, parameter);
}

void QRealMonitorDlg::PlayBackByView(int iGroupId, int iItemId)
{
    m_command->PlaybackByView(iGroupId, iItemId);
}

void QRealMonitorDlg::SetFishLinkCtrlMode(int link)
{
    m_fishLinkCtrlMode = link;
    emit sgnFiskLinkCtrlModeChange(link);
}

void QRealMonitorDlg::SetSliceBarPage(int page)
{
    // Pages count from 0, and the highest accepted is MaxWindows - 1, as many as one window per
    // page could need. Anything outside is ignored.
    if (page >= 0 && page < MaxWindows && m_sliceBar != nullptr)
        m_sliceBar->SetCurrentPage(page);
}

void QRealMonitorDlg::SetSliceBarVisible(bool visible)
{
    if (visible)
        OnRefreshSliceBtn();
    else if (m_sliceBar != nullptr)
        m_sliceBar->hide();
}

void QRealMonitorDlg::SetEmapWindowsVisible(bool visible)
{
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->SetEmapPartsVisible(visible);
}

// Turns digital zoom on or off for a window. The present state is read from the selected window's
// record while the changes go to wnd, so callers should pass the selected window.
void QRealMonitorDlg::SwitchDigitalZoom(int wnd)
{
    if (m_playCtrl == nullptr || m_realStream == nullptr || m_recordAccess == nullptr)
        return;
    WndPlayInfo_t record;
    m_playCtrl->GetSelectedWndPlayInfo(&record);
    const bool leaving = record.bEZoom != 0;
    // The code sent at the end: 0x10 when zoom was left, 0x11 when it was entered.
    const int state = leaving ? 0x10 : 0x11;

    // Shown when leaving and hidden when entering; the same call is repeated below once the zoom
    // flags have changed.
    m_playCtrl->ShowIvsAll(wnd, leaving);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->ShowCrowdWidgets(leaving);
    if (leaving) {
        // Only a window whose nFishInstall is -1 has its zoom rectangle reset. Any other value
        // takes the opposite path on entry, where its fish mode is set again.
        if (record.nFishInstall == -1) {
            if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
                engine->EZoomByRect(wnd, 1, 1, 1, 1, 1, true);
        }
    } else {
        // Comes before the record is read below. The record is written back whole, so a copy taken
        // earlier would restore values that this call may have changed.
        StopPtzMouseModes();
        int selected = -1;
        quint64 handle = 0;
        if (m_playCtrl->GetSelectedWnd(&selected, &handle) == 0) {
            WndPlayInfo_t selectedRecord;
            if (m_playCtrl->GetWndPlayInfo(selected, &selectedRecord) == 0) {
                selectedRecord.bMousePtz = 0;
                selectedRecord.nLastPtzSpeed = 0;
                selectedRecord.nLastPtzDirection = 3;
                m_playCtrl->SetWndPlayInfo(selected, selectedRecord);
                if (selectedRecord.nFishInstall != -1)
                    m_playCtrl->SetWndFishMode(selected, selectedRecord.nFishMode);
            }
        }
    }
    // From here on the flags show the new state, so the next call reads them and goes the other
    // way.
    m_playCtrl->SetWndEZoom(wnd, !leaving);
    m_playCtrl->SetWndZoomed(wnd, !leaving);
    m_playCtrl->ShowIvsAll(wnd, leaving);
    emit sgnUpdateLocalRecState(wnd, state);
}

void QRealMonitorDlg::SetSplitByWindowCount(int count)
{
    // Runs parallel to the store's normalSplits: a count of 9 is at index 4 and selects
    // normalSplits[4]. The loop runs to GroupSize, so the table needs that many entries in the
    // same order. A count not listed, such as 10, leaves the layout alone.
    static const int kCounts[] = {1, 4, 6, 8, 9, 13, 16, 20, 25, 36, 49, 64};
    const CWndSplitConfig* store = TalClientApp().m_pWndSplitConfig;
    if (store == nullptr)
        return;
    for (int index = 0; index < CWndSplitConfig::GroupSize; ++index) {
        if (kCounts[index] == count) {
            m_playCtrl->SetCustomSplit(store->normalSplits[index]);
            return;
        }
    }
}

void QRealMonitorDlg::OnMainWindowMoved()
{
    m_playCtrl->GetVideoPlayDlg()->OnWndReSize(-1);
    if (QRealPlayFunction* engine = m_playCtrl->GetRealPlayFunction())
        engine->RefreshCrowdWidgets();
}

// The right bar holds the list of open videos, and this call and the two after it only pass
// requests on. Without a bar they return -1, and here channelId then keeps its old value.
int QRealMonitorDlg::GetOpenVideoInfo(int wnd, std::string& channelId)
{
    if (m_rightBar == nullptr)
        return -1;
    return m_rightBar->GetOpenVideoInfo(wnd, channelId);
}

int QRealMonitorDlg::AddOpenVideoInfo(int wnd, std::string channelId, int streamType)
{
    if (m_rightBar == nullptr)
        return -1;
    return m_rightBar->AddOpenVideoInfo(wnd, channelId, streamType);
}

int QRealMonitorDlg::SwapOpenVideoInfo(int wndA, int wndB)
{
    if (m_rightBar == nullptr)
        return -1;
    return m_rightBar->SwapOpenVideoInfo(wndA, wndB);
}

bool QRealMonitorDlg::RemoveFishStatusEntry(std::string channelId)
{
    return RemoveFishStatus(channelId);
}

void QRealMonitorDlg::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // The layout is computed only here in this part of the page's life: attaching a bar does not
    // move anything, so the bar takes its place at the next resize.
    LayoutChildren();
}
