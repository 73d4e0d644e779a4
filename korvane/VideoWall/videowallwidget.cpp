/*
 * Drives the video wall page: it links the thumbnail strip, the canvas, the device trees, the
 * preview and the wall module. Commands go to the module as requests, and the answers come back
 * through ResponseEvent or the VideoWallManager's signals to slots that update the page. The
 * strip's selected thumbnail decides which wall commands apply to, while m_nWallDevId and
 * m_nLayoutId name the wall last shown and serve to filter answers. When a wall is disabled or
 * disappears, RefreshCurrentWall picks the next enabled one or empties the page.
 */
#include "VideoWall/videowallwidget.h"
#include "TVWall/qtmatrxiconfigmaindlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QStyle>
#include <QToolButton>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "VideoWall/favoritetreectrl.h"
#include "VideoWall/planmanager.h"
#include "VideoWall/ptzleftbarwidget.h"
#include "VideoWall/planmaskwidget.h"
#include "VideoWall/planthumbnailwidget.h"
#include "VideoWall/qtablechnimodel.h"
#include "VideoWall/qchnlview1.h"
#include "VideoWall/videowallmanager.h"
#include "VideoWall/videowallmetatypes.h"
#include "VideoWall/videowalloperatewidget.h"
#include "VideoWall/videowallscreenswitchdlg.h"
#include "VideoWall/videowallthumbnailwidget.h"
#include "VideoWall/videowallwidgetform.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/waitingwidget.h"
#include "View/MainForm/qrecoversubwnd.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "qtalclientapp.h"

namespace {

// May be null, so callers test it before use.
MeridLogic::IVideoWallManager* WallModule()
{
    return TalClientApp().m_pVideoWallManager;
}

MeridLogic::IDeviceManager* Devices()
{
    return TalClientApp().m_pDeviceManager;
}

// Gives 0 without a device manager, which matches none of the device types tested on this page.
int DeviceType(int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices ? devices->GetDeviceType(deviceId) : 0;
}

// Tells apart the two ways a type 7 device is handled: unbound, it splits a screen into a reported
// number of windows; bound, it is treated like types 8 and 9, which place windows freely.
bool IsSplitDecoder(int64_t deviceId)
{
    MeridLogic::IDeviceManager* devices = Devices();
    return devices && devices->GetDeviceType(deviceId) == 7 && !devices->IsDecoderBound(deviceId);
}

// Takes the untranslated text. The context here has to equal the one in the callers'
// QT_TRANSLATE_NOOP, otherwise the translation is not found.
void Notify(const char* text)
{
    TalClientApp().AddNotification(QString(), QCoreApplication::translate("VideoWallWidget", text), 1);
}

// A style sheet rule that depends on a widget's state may not be applied again by itself; removing
// and setting the style forces a new evaluation.
void Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

VideoWallWidget::VideoWallWidget(QWidget* parent) : QWidget(parent), m_ui(new VideoWallWidgetForm)
{
    // Read before InitDeviceTrees, which uses the mode to choose the tree to show.
    m_bGroupTreeMode = QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse == 0;
    m_ui->setupUi(this);

    QFile sheet(QStringLiteral("%1/%2").arg(QSystem::ProgramDir() + QStringLiteral("/Skin/theme1/TV-Matrix"),
                                            QStringLiteral("VideoWall.css")));
    if (sheet.open(QIODevice::ReadOnly))
        setStyleSheet(QString::fromUtf8(sheet.readAll()));

    // Both managers have to exist before the Init calls, since InitConnections connects to the
    // wall manager's signals.
    m_pVideoWallManager = new VideoWallManager(this);
    m_pPlanManager = new PlanManager(this);

    m_ui->pTVWallOperateWnd->SetVideoWallManager(m_pVideoWallManager);
    m_ui->pTVWallOperateWnd->SetShowMode(0);
    m_ui->pTVWallOperateWnd->SetWindowTitleShow(false);

    InitDeviceTrees();
    InitConnections();
    InitPtz();
    InitSourceTable();
    InitPlans();

    // Registers for answers once the connections stand, so that a signal raised by an answer finds
    // its slot. The result is kept because the destructor may only undo a registration that
    // succeeded.
    if (MeridLogic::IVideoWallManager* module = WallModule())
        m_bRegistered = module->AddObserver(this) == 0;

    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetEscapeEnabled(false);
}

VideoWallWidget::~VideoWallWidget()
{
    // The page withdraws as listener, event filter and observer while its child widgets still
    // exist; they are deleted later, by the QWidget destructor.
    m_ui->wgtPreview->RemovePlayCtrlListener(this);
    m_ui->pTVWallOperateWnd->removeEventFilter(this);
    m_pSourceModel->Clear();
    if (m_bRegistered)
        if (MeridLogic::IVideoWallManager* module = WallModule())
            module->RemoveObserver(this);
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    delete m_pMatrixConfigDlg;
    // Playback is closed while the preview still has its components; detaching comes last.
    m_ui->wgtPreview->CloseAllVideo();
    m_ui->wgtPreview->DetachComponent();
}

void VideoWallWidget::InitDeviceTrees()
{
    m_ui->btnTree->setText(m_bGroupTreeMode ? QCoreApplication::translate("QObject", "Group Tree")
                                            : QCoreApplication::translate("QObject", "Region Tree"));
    QTalClientApp& app = TalClientApp();
    // Devices a wall cannot show: 10, 12 (access-control controller), 16 and 15 (alarm host).
    const int blackList[] = {10, 12, 16, 15};
    // Both trees are set up in full whatever the mode is; the mode only decides which of them is
    // visible.
    m_ui->wgtGroupTree->SetDeviceManager(app.m_pDeviceManager);
    m_ui->wgtGroupTree->SetModel(app.m_pGroupTreeModel);
    m_ui->wgtGroupTree->SetDragDropMode(1);
    m_ui->wgtGroupTree->HideNodeEmap(true);
    DealWithAlarmhostTree();
    DealWithNDCTree();
    for (int type : blackList)
        m_ui->wgtGroupTree->AddDeviceBlackList(type);
    // The left bar's buttons hold the starting state, so each panel takes its first visibility
    // from its button.
    m_ui->wgtGroupTree->setVisible(m_bGroupTreeMode && m_ui->btnTree->isChecked());
    m_ui->wgtExpanding->setVisible(!m_ui->btnTree->isChecked());
    m_ui->wgtRegionTree->SetDeviceManager(app.m_pDeviceManager);
    m_ui->wgtRegionTree->SetModel(app.m_pRegionTreeModel);
    m_ui->wgtRegionTree->SetDragDropMode(1);
    m_ui->wgtRegionTree->HideNodeEmap(true);
    for (int type : blackList)
        m_ui->wgtRegionTree->AddDeviceBlackList(type);
    m_ui->wgtRegionTree->setVisible(!m_bGroupTreeMode && m_ui->btnTree->isChecked());
    m_ui->wgtFavorite->setVisible(m_ui->btnFavorite->isChecked());
    m_ui->wgtFavorite->Init();
    m_ui->wgtPreview->setVisible(m_ui->btnPreview->isChecked());
    m_ui->wgtPTZ->setVisible(m_ui->btnPTZ->isChecked());
}

void VideoWallWidget::InitConnections()
{
    VideoWallWidgetForm* ui = m_ui.get();
    // Answers cross threads in queued signals, and Qt can queue an argument such as a std::vector
    // only if its type is registered.
    RegisterVideoWallMetaTypes();

    // Turns the panel into a window of its own. It no longer follows the page, so
    // PlaceThumbnailPopup has to position it in screen coordinates.
    ui->wgtNail->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    ui->wgtPlan->hide();
    PlaceThumbnailPopup();
    // Fills the strip from the walls the module already knows; later changes arrive through the
    // slots connected below.
    OnShowAllTVWall();

    connect(ui->wgtVideoConfig, &VideoWallThumbnailWidget::SignalTVWallShow, this, &VideoWallWidget::OnScreenShow);
    connect(ui->btnVideoWall, &QPushButton::clicked, this, &VideoWallWidget::OnShowThumbnailBtnClicked);
    InitWallComposeConnections();
    // The page connects these signals to itself to change threads: ResponseEvent emits them on the
    // library's thread, and Qt queues the call to the thread the page lives in.
    connect(this, &VideoWallWidget::SignalDeleteVideoWall, this, &VideoWallWidget::OnDeleteVideoWall);
    connect(this, &VideoWallWidget::SignalEnableVideoWall, this, &VideoWallWidget::OnDealWithEnableVidewWall);
    connect(this, &VideoWallWidget::SignalGetSplitCaps, this, &VideoWallWidget::OnDealWithGetSplitCaps);
    connect(m_pVideoWallManager, &VideoWallManager::SignalUpdateAllWall, this,
            &VideoWallWidget::OnDealWithUpdateVideoWall);
    connect(m_pVideoWallManager, &VideoWallManager::SignalDeleteDevice, this,
            &VideoWallWidget::OnDealWithDeleteDevice);
    connect(m_pVideoWallManager, &VideoWallManager::SignalDeviceOffline, this,
            &VideoWallWidget::OnDealWithDeviceOffline);
    connect(m_pVideoWallManager, &VideoWallManager::SignalUpdateWallStatus, this,
            &VideoWallWidget::OnDealWithUpdateWallStatus);
    connect(m_pVideoWallManager, &VideoWallManager::SignalGetScene, this, &VideoWallWidget::OnDealWithGetCurScene);

    // Needed for resize events only; see eventFilter.
    ui->pTVWallOperateWnd->installEventFilter(this);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalScreenSelectedChanged, this,
            &VideoWallWidget::OnScreenSelectedChanged);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalSetSplitMode, this,
            &VideoWallWidget::OnDealWithSetSplitMode);
    ui->pTVWallOperateWnd->SetGroupTreeCtrl(ui->wgtGroupTree);
    ui->pTVWallOperateWnd->SetRegionTreeCtrl(ui->wgtRegionTree);
    InitPlayBackConnections();
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalCloseWindow, this,
            &VideoWallWidget::OnDealWithDeleteWindow);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalDBclickBind, this,
            &VideoWallWidget::OnDealWithDBclicked);

    // The button id is the number of rows and columns, as OnLayoutBtnClicked uses it for both: id
    // 3 gives 3 x 3 = 9 windows.
    m_pLayoutGroup = new QButtonGroup(this);
    m_pLayoutGroup->addButton(ui->pLayout1Btn, 1);
    m_pLayoutGroup->addButton(ui->pLayout4Btn, 2);
    m_pLayoutGroup->addButton(ui->pLayout9Btn, 3);
    m_pLayoutGroup->addButton(ui->pLayout16Btn, 4);
    connect(m_pLayoutGroup, &QButtonGroup::idClicked, this,
            &VideoWallWidget::OnLayoutBtnClicked);
    connect(ui->pLayout6Btn, &QToolButton::clicked, this, &VideoWallWidget::OnLayout6BtnClicked);
    connect(ui->pLayout8Btn, &QToolButton::clicked, this, &VideoWallWidget::OnLayout8BtnClicked);
    connect(ui->pLayoutMxNBtn, &QToolButton::clicked, this, &VideoWallWidget::OnLayoutMxNBtnClicked);
    connect(ui->pDeleteWindowBtn, &QToolButton::clicked, this, &VideoWallWidget::OnLayoutDeleteWndClicked);
    connect(ui->pLayoutClearBtn, &QToolButton::clicked, this, &VideoWallWidget::OnClearVideoWallClicked);
    connect(ui->pMultiSelectBtn, &QToolButton::clicked, this, &VideoWallWidget::OnMultiSelectBtnCheckChanged);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalMultiSelectChanged, this,
            &VideoWallWidget::OnMultiSelectBtnCheckChanged);

    ui->pMultiSelectBtn->setToolTip(tr("Multi Selected"));
    // One slot serves the four buttons and finds out by sender() which was clicked, so it does
    // nothing when called directly.
    for (QPushButton* button : {ui->btnTree, ui->btnFavorite, ui->btnPreview, ui->btnPTZ})
        connect(button, &QPushButton::clicked, this, &VideoWallWidget::OnLeftBarBtnsClicked);
    connect(ui->btnShowWindowInfo, &QPushButton::clicked, this, &VideoWallWidget::OnShowWindowListBtnClicked);
    connect(ui->pReloadTVWallBtn, &QToolButton::clicked, this, &VideoWallWidget::OnReloadVideoWallBtnClicked);
    connect(ui->pScreenSwitchBtn, &QToolButton::clicked, this, &VideoWallWidget::OnScreenSwitchBtnClicked);
    connect(ui->btnSupportMove, &QToolButton::clicked, this, &VideoWallWidget::OnSupportMoveBtnClicked);
    ui->btnShowNum->setToolTip(tr("Show Window and Screen Num"));
    connect(ui->btnShowNum, &QToolButton::toggled, this, &VideoWallWidget::OnShowWindowNumBtnClicked);
    ui->btnPlan->setText(tr("Empty"));
    connect(ui->btnPlan, &QPushButton::clicked, this, &VideoWallWidget::OnShowThumbnailBtnClicked);

    // Fits the button to its text in the current font and language.
    const QFontMetrics metrics(ui->btnShowWindowInfo->font());
    ui->btnShowWindowInfo->resize(metrics.horizontalAdvance(ui->btnShowWindowInfo->text()), metrics.height());

    QChnlView1* view = ui->m_pCameraSourceView;
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->header()->setHighlightSections(false);
    view->header()->setStretchLastSection(true);

    // The preview: one window showing the assist stream of the channel picked in the trees.
    QTalClientApp& app = TalClientApp();
    QRealPlayCtrl* preview = ui->wgtPreview;
    // A component is handed over only if the application has created it, so the preview may run
    // without some of them.
    preview->SetSplitNum(1);
    if (app.m_pSdkEntity != nullptr)
        preview->SetSdkEntity(app.m_pSdkEntity);
    preview->SetAllWndDragEnable(true);
    if (app.m_pRealStreamComponent != nullptr)
        preview->SetRealStreamComponent(app.m_pRealStreamComponent);
    if (app.m_pRenderComponent != nullptr)
        preview->SetRenderComponent(app.m_pRenderComponent);
    if (app.m_pTalkStreamComponent != nullptr)
        preview->SetTalkStreamComponent(app.m_pTalkStreamComponent);
    if (app.m_pPlaybackComponent != nullptr)
        preview->SetPlaybackComponent(app.m_pPlaybackComponent);
    if (app.m_pQueryComponent != nullptr)
        preview->SetQueryComponent(app.m_pQueryComponent);
    if (app.m_pIvsDrawComponent != nullptr)
        preview->SetIvsDrawComponent(app.m_pIvsDrawComponent);
    preview->SetCloseBtnOnly(true);
    // The listener is a plain pointer to this page; the destructor removes it.
    preview->SetPlayCtrlListener(this);

    connect(m_pVideoWallManager, &VideoWallManager::SignalPreviewDeviceOffline, this,
            &VideoWallWidget::PreviewDeviceOnline);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalBindPreview, this,
            &VideoWallWidget::OnBindPreviewSource);
    connect(ui->pTVWallOperateWnd, &VideoWallOperateWidget::SignalScreenBindPreview, this,
            &VideoWallWidget::OnBindPreviewSource);
    connect(ui->wgtGroupTree, &MeridComponent::GroupTreeCtrl::SignalClicked, this, &VideoWallWidget::OnGroupTreeClick);
    connect(ui->wgtGroupTree, &MeridComponent::GroupTreeCtrl::SignalDblClicked, this,
            &VideoWallWidget::OnGroupTreeDbClick);
    connect(ui->wgtRegionTree, &MeridComponent::RegionTreeCtrl::SignalClicked, this,
            &VideoWallWidget::OnRegionTreeClick);
    connect(ui->wgtRegionTree, &MeridComponent::RegionTreeCtrl::SignalDblClicked, this,
            &VideoWallWidget::OnRegionTreeDbClick);
    connect(ui->wgtFavorite, &FavoriteTreeCtrl::signalFavoritePreview, this, &VideoWallWidget::OnFavoriteMenuPreview);
    connect(ui->wgtFavorite, &FavoriteTreeCtrl::signalFavoriteStreamType, this,
            &VideoWallWidget::OnFavoriteStreamType);
    connect(ui->wgtFavorite, &FavoriteTreeCtrl::singalGroupStream, this, &VideoWallWidget::OnGroupStreamType);
    connect(m_pVideoWallManager, &VideoWallManager::SignalDealAlarmhostTree, this,
            &VideoWallWidget::DealWithAlarmhostTree);
    connect(m_pVideoWallManager, &VideoWallManager::SignalDeviceUpdateFinished, this,
            &VideoWallWidget::DealWithNDCTree);
}

// --- Logic module answers (library thread) ---------------------------------------------------------

int VideoWallWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    // Runs on the library's thread, so the page's widgets are not touched here. The answers are
    // unpacked into signal arguments and handled later by the slots.
    if (event == nullptr)
        return 0;
    // The window composition answers get the first look; true means the event was one of theirs
    // and is finished.
    if (EmitWallComposeAnswer(event))
        return 0;
    // The event id decides which structure the pointer is cast to. The cast is not checked, so an
    // id has to stay paired with its type.
    switch (event->m_eventId) {
    case MeridLogic::EventVideoWallDeleted: {
        const auto* e = static_cast<const MeridLogic::VideoWallLayoutEvent*>(event);
        emit SignalDeleteVideoWall(e->m_result, e->m_deviceId, e->m_layoutId);
        break;
    }
    case MeridLogic::EventVideoWallEnabled: {
        const auto* e = static_cast<const MeridLogic::VideoWallLayoutEvent*>(event);
        emit SignalEnableVideoWall(e->m_result, e->m_deviceId, e->m_layoutId, e->m_enable);
        break;
    }
    case MeridLogic::EventVideoWallSplitCapsReported: {
        const auto* e = static_cast<const MeridLogic::VideoWallSplitCapsEvent*>(event);
        // The capabilities are copied, so the queued slot does not depend on the event object. A
        // failed answer, or one without a list, is passed on with an empty vector.
        std::vector<int> caps;
        if (e->m_result == 0 && e->m_caps != nullptr)
            caps = *e->m_caps;
        emit SignalGetSplitCaps(e->m_result, e->m_deviceId, QString::fromStdString(e->m_compositeId), caps);
        break;
    }
    case MeridLogic::EventVideoWallWindowTourEnabled: {
        const auto* e = static_cast<const MeridLogic::VideoWallWindowFlagEvent*>(event);
        const QString composite = QString::fromStdString(e->m_compositeId);
        // The tour state is recorded only on success, but the signal goes out either way, so its
        // receivers learn of a failure through the result.
        if (e->m_result == 0)
            m_pVideoWallManager->SetWindowCycleStatus(e->m_deviceId, composite, e->m_windowId, e->m_flag);
        emit SignalUpdateWindowCycleBtn(e->m_flag, e->m_result, e->m_windowId, composite);
        break;
    }
    case MeridLogic::EventVideoWallPlanLoaded: {
        const auto* e = static_cast<const MeridLogic::VideoWallLayoutEvent*>(event);
        emit SignalLoadPlan(e->m_result, e->m_deviceId, e->m_layoutId);
        break;
    }
    default:
        break;
    }
    return 0;
}

// Part of the observer interface; the page takes nothing from notifications.
int VideoWallWidget::NotifyEvent(const MeridLogic::LogicEvent*)
{
    return 0;
}

// --- Walls on the canvas -----------------------------------------------------------------------------

bool VideoWallWidget::HasWall(int64_t iDevID, int iLayoutID) const
{
    return m_ui->wgtVideoConfig->HasWall(iDevID, iLayoutID);
}

// Adds thumbnails only for devices that are online and for walls not yet in the strip, so a
// repeated call adds no duplicates.
void VideoWallWidget::OnShowAllTVWall()
{
    MeridLogic::IVideoWallManager* module = WallModule();
    MeridLogic::IDeviceManager* devices = Devices();
    if (module == nullptr || devices == nullptr)
        return;
    std::vector<MeridLogic::VideoWallSingleWall_t> walls, reserved;
    module->GetAllVideoWalls(walls, reserved);
    // Devices the manager has no information on. They are collected first and their walls deleted
    // after the loop.
    std::vector<int64_t> unknown;
    for (const auto& wall : walls) {
        MeridLogic::LogicDeviceInfo info;
        if (devices->GetDeviceInfo(wall.iDevID, info) == -1)
            unknown.push_back(wall.iDevID);
        if (devices->IsDeviceOnline(wall.iDevID) && !HasWall(wall.iDevID, wall.iLayoutID))
            m_ui->wgtVideoConfig->AddWall(wall.iDevID, wall.iLayoutID, wall.bEnable);
    }
    for (int64_t device : unknown)
        module->DeleteWallDevice(device);
    // The files are written only if walls were dropped.
    if (!unknown.empty()) {
        m_pVideoWallManager->SaveVideoWallFile();
        m_pVideoWallManager->SavePlanFile();
    }
}

void VideoWallWidget::OnScreenShow(int64_t iDevID, int iLayoutID, QString strVideoWallName)
{
    // A clicked thumbnail has selected itself already; a wall shown by other means becomes the current one.
    if (!m_ui->wgtVideoConfig->IsWallSelected(iDevID, iLayoutID))
        m_ui->wgtVideoConfig->SelectWall(iDevID, iLayoutID);
    ShowVideoWall(iDevID, iLayoutID, strVideoWallName, true);
    // Marks the window rectangles kept for the previous wall as out of date.
    m_bWndRectStale = true;
}

// Resets what belongs to the wall shown before, then requests the new wall's data. The canvas is
// not filled here: that happens in OnDealWithGetCurScene when the scene arrives. The selection in
// the strip is the caller's business.
void VideoWallWidget::ShowVideoWall(int64_t iDevID, int iLayoutID, const QString& strName, bool bLoadScene)
{
    VideoWallWidgetForm* ui = m_ui.get();
    MeridLogic::IVideoWallManager* module = WallModule();
    ui->btnPlan->setText(tr("Empty"));
    ui->wgtPlan->ClearPlanItems();
    const QFontMetrics metrics(ui->btnVideoWall->font());
    // The name is shortened to the button's width less 35 pixels; the tool tip keeps it in full.
    ui->btnVideoWall->setText(metrics.elidedText(strName, Qt::ElideRight, ui->btnVideoWall->width() - 35));
    ui->btnVideoWall->setToolTip(strName);
    // The rows of the wall shown before are not this wall's, and the table offers the preview stream only
    // for the inputs of the wall's own device.
    m_pSourceModel->removeRows(0, m_pSourceModel->rowCount());
    m_pSourceModel->SetWallDeviceId(iDevID);
    SetPlanButtonsEnabled(true);
    // The map is keyed by screen alone, so entries of the previous wall have to go before new
    // answers come in.
    m_mapSplitCaps.clear();
    SetCommandButtonsEnabled(true);
    if (module != nullptr) {
        const int type = DeviceType(iDevID);
        MeridLogic::VideoWallSingleWall_t wall;
        // An unbound type 7 device is asked which window counts each screen can show.
        // ApplyGridLayout sends no split until that answer has arrived.
        if (IsSplitDecoder(iDevID)) {
            if (module->GetVideoWallInfo(iDevID, iLayoutID, wall) == 0)
                for (const auto& block : wall.vecBlocks)
                    module->GetSplitCaps(iDevID, block.strCompositeID);
        } else if (type == 7 || type == 8 || type == 9) {
            // Every screen of a freely placing device works in free-window mode whenever its wall is shown.
            if (module->GetVideoWallInfo(iDevID, iLayoutID, wall) == 0)
                for (const auto& block : wall.vecBlocks)
                    module->SetSplitMode(iDevID, block.strCompositeID, MeridLogic::kVideoWallFreeSplitMode);
        }
        // A caller that does not want the canvas redrawn passes false; the plan names and the tour
        // state are requested in both cases.
        if (bLoadScene)
            module->GetCurrentScene(iDevID, iLayoutID);
        module->GetPlanNames(iDevID, iLayoutID);
        module->GetPlanTour(iDevID, iLayoutID);
        module->GetPlanTourStatus(iDevID, iLayoutID);
    }
    // From here on the page takes this as the wall shown: scene answers are compared with both
    // values, split capabilities with the device only.
    m_nWallDevId = iDevID;
    m_nLayoutId = iLayoutID;
    if (ui->wgtNail->isVisible())
        ui->wgtNail->hide();
    ui->pTVWallOperateWnd->RecoverEagleEye();
}

// Goes together with whether a wall is shown: ShowVideoWall switches the controls on,
// ClearShownWall switches them off.
void VideoWallWidget::SetCommandButtonsEnabled(bool bEnabled)
{
    VideoWallWidgetForm* ui = m_ui.get();
    SetLayoutButtonsEnabled(bEnabled);
    for (QToolButton* button : {ui->pLayoutClearBtn, ui->pDeleteWindowBtn, ui->pScreenSwitchBtn,
                                ui->pReloadTVWallBtn, ui->pMultiSelectBtn, ui->pCycleWindowBtn, ui->btnShowNum,
                                ui->btnSupportMove})
        button->setEnabled(bEnabled);
}

// The state without any wall to show. Clearing the selection makes GetCurrentWall return false, so
// command slots that ask it first do nothing.
void VideoWallWidget::ClearShownWall()
{
    VideoWallWidgetForm* ui = m_ui.get();
    ui->wgtVideoConfig->ClearSelection();
    ui->btnVideoWall->setText(QString());
    ui->btnVideoWall->setToolTip(QString());
    ui->btnPlan->setText(tr("Empty"));
    SetPlanButtonsEnabled(false);
    ui->pTVWallOperateWnd->DeleteAllScreen();
    ui->wgtPlan->ClearPlanItems();
    m_pPlanMaskWidget->hide();
    SetCommandButtonsEnabled(false);
    if (ui->wgtNail->isVisible())
        ui->wgtNail->hide();
}

// Keeps an enabled wall on the page. If the selected wall is missing or disabled, the first
// enabled one in the strip replaces it, and if there is none the page is emptied. If the selected
// wall is still enabled it stays as it is, unless a reload is due.
void VideoWallWidget::RefreshCurrentWall(bool bReload)
{
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    int64_t device = 0;
    int layout = 0;
    QString name;
    // False as well when nothing is selected, so a removed wall and a disabled one take the same
    // path.
    if (!strip->IsSelectedWallEnabled()) {
        if (strip->GetFirstEnabledWall(device, layout, name)) {
            strip->SelectWall(device, layout);
            ShowVideoWall(device, layout, name, true);
            return;
        }
        ClearShownWall();
        return;
    }
    strip->GetSelectedWallInfo(device, layout, name);
    // Completes the reload button's request. After a reload of device 5, a status for device 6
    // arrives with bReload false and leaves the request pending; the status for device 5 clears it
    // and loads the scene again. Clearing the flag first makes it happen once.
    if (bReload && m_bReloadPending && device == m_nReloadDevId) {
        m_bReloadPending = false;
        m_nReloadDevId = -1;
        ShowVideoWall(device, layout, name, true);
    }
}

// The thumbnail goes only after the module has confirmed the deletion. If the deleted wall was the
// current one, RefreshCurrentWall moves on to another; otherwise the page stays as it is.
void VideoWallWidget::OnDeleteVideoWall(int iResult, int64_t iDevID, int iLayoutID)
{
    if (iResult != 0) {
        Notify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to delete video wall!"));
        return;
    }
    // Only walls of type 7 devices make the page write the local wall and plan files here.
    if (DeviceType(iDevID) == 7) {
        m_pVideoWallManager->SaveVideoWallFile();
        m_pVideoWallManager->SavePlanFile();
    }
    m_ui->wgtVideoConfig->RemoveWall(iDevID, iLayoutID);
    RefreshCurrentWall(false);
}

// The strip changes only on success, so after a failure the thumbnail still shows the former
// state.
void VideoWallWidget::OnDealWithEnableVidewWall(int iResult, int64_t iDevID, int iLayoutID, bool bEnable)
{
    if (iResult != 0) {
        Notify(bEnable ? QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to enable video wall!")
                       : QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to disable video wall!"));
        return;
    }
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    strip->SetWallEnabled(iDevID, iLayoutID, bEnable);
    if (DeviceType(iDevID) == 7)
        m_pVideoWallManager->SaveVideoWallFile();
    // The status is requested again after enabling. Its answer leads to RefreshCurrentWall, which
    // can then pick this wall if none was shown.
    if (bEnable)
        if (MeridLogic::IVideoWallManager* module = WallModule())
            module->GetWallStatus(iDevID);
    // A disabled wall cannot stay current: dropping its selection lets RefreshCurrentWall take the
    // first enabled wall. Disabling another wall does not disturb the page.
    if (!bEnable && strip->IsWallSelected(iDevID, iLayoutID)) {
        strip->ClearSelection();
        RefreshCurrentWall(false);
    }
}

void VideoWallWidget::OnDealWithGetSplitCaps(int iResult, int64_t iDevID, QString strCompositeID,
                                             std::vector<int> vecSplits)
{
    if (iResult != 0) {
        Notify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to get video wall split caps!"));
        return;
    }
    // An answer that arrives after the user has moved on to another device is dropped.
    if (iDevID == m_nWallDevId)
        m_mapSplitCaps[strCompositeID] = vecSplits;
}

// Brings the strip in line with the module's walls for one device. With layouts 1, 2 and 3 in the
// strip and 2, 3 and 4 in the module, 2 and 3 are renamed and repainted, 4 is added and 1 is
// removed.
void VideoWallWidget::OnDealWithUpdateVideoWall(int64_t iDevID)
{
    MeridLogic::IVideoWallManager* module = WallModule();
    if (module == nullptr)
        return;
    module->GetWallStatus(iDevID);
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    module->GetDeviceVideoWalls(iDevID, walls);
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    // Starts as the layouts in the strip and is crossed off in the loop; what is left has no wall
    // in the module any more.
    QList<int> layouts;
    strip->GetWallsOfDevice(iDevID, layouts);
    for (const auto& wall : walls) {
        if (strip->HasWall(iDevID, wall.iLayoutID)) {
            strip->SetWallName(iDevID, wall.iLayoutID, QString::fromStdString(wall.strName));
            strip->RepaintWall(iDevID, wall.iLayoutID);
            layouts.removeOne(wall.iLayoutID);
        } else {
            strip->AddWall(iDevID, wall.iLayoutID, wall.bEnable);
        }
    }
    for (int layout : layouts)
        strip->RemoveWall(iDevID, layout);
}

// Returns whether the strip held any wall of the device, so that callers can skip the refresh when
// nothing changed.
bool VideoWallWidget::RemoveDeviceWalls(int64_t iDevID)
{
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    // Works on a copy of the layout numbers, because RemoveWall changes the strip during the loop.
    QList<int> layouts;
    strip->GetWallsOfDevice(iDevID, layouts);
    for (int layout : layouts) {
        // Has to be asked before the removal, after which the wall can no longer be found.
        if (strip->IsWallSelected(iDevID, layout))
            m_ui->btnPlan->setText(tr("Empty"));
        strip->RemoveWall(iDevID, layout);
    }
    return !layouts.isEmpty();
}

// Only the thumbnails go; unlike after a deletion, neither the module nor the files are changed.
void VideoWallWidget::OnDealWithDeviceOffline(int64_t iDevID)
{
    // The module keeps the walls; they come back when the device's wall list is reloaded.
    if (RemoveDeviceWalls(iDevID))
        RefreshCurrentWall(false);
}

void VideoWallWidget::OnDealWithDeleteDevice(int iResult, int64_t iDevID)
{
    if (iResult != 0)
        return;
    // The walls the module holds for the device count too: a device that went offline first shows no
    // thumbnails any more, but its walls still go with it.
    MeridLogic::IVideoWallManager* module = WallModule();
    // Read before DeleteWallDevice, which removes the walls this list is meant to count.
    std::vector<MeridLogic::VideoWallSingleWall_t> walls;
    if (module != nullptr)
        module->GetDeviceVideoWalls(iDevID, walls);
    const bool shown = RemoveDeviceWalls(iDevID);
    if (!shown && walls.empty())
        return;
    if (module != nullptr)
        module->DeleteWallDevice(iDevID);
    m_pVideoWallManager->SaveVideoWallFile();
    m_pVideoWallManager->SavePlanFile();
    RefreshCurrentWall(false);
}

void VideoWallWidget::OnDealWithUpdateWallStatus(int iResult, int64_t iDevID,
                                                 std::vector<MeridLogic::VideoWallLayoutStatus_t> vecStatus)
{
    if (iResult != 0)
        return;
    VideoWallThumbnailWidget* strip = m_ui->wgtVideoConfig;
    // Stays -1 if no wall is selected, because GetSelectedWall then leaves its arguments alone.
    int64_t current = -1;
    int layout = 0;
    strip->GetSelectedWall(current, layout);
    // The states of all reported layouts are set before the refresh, which chooses the wall to
    // show by them.
    for (const auto& status : vecStatus)
        strip->SetWallEnabled(iDevID, status.iLayoutID, status.bEnable);
    // A true result means the status has been dealt with there, and the normal refresh is skipped.
    if (CompleteKeyWall(iDevID))
        return;
    // Only a status of the current wall's device may complete a pending reload.
    RefreshCurrentWall(iDevID == current);
}

void VideoWallWidget::OnDealWithGetCurScene(int iResult, int64_t iDevID, int iLayoutID,
                                            std::vector<MeridLogic::VideoWallScene_t> vecScene)
{
    // An answer for a wall other than the one shown is dropped.
    if (iDevID != m_nWallDevId || iLayoutID != m_nLayoutId)
        return;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    // A failed load empties the canvas, so the previous wall's picture does not stand in for this
    // one.
    if (iResult != 0) {
        canvas->DeleteAllScreen();
        Notify(QT_TRANSLATE_NOOP("VideoWallWidget", "Failed to load scene!"));
        return;
    }
    // Set before OnScreenSelectedChanged, which skips the free-mode button's state while that
    // button is hidden.
    m_ui->btnSupportMove->setVisible(IsSplitDecoder(iDevID));
    canvas->ShowWallScene(iDevID, iLayoutID, vecScene);
    OnScreenSelectedChanged(0);
    // Decides which screen the next grid layout goes to. If this scene follows a layout command,
    // the flag becomes false and the next command reuses the remembered screen, although the
    // redraw has just gone back to screen 0. After any other scene it becomes true and the
    // selected screen is read afresh.
    m_bTakeSelectedScreen = !m_bLayoutSent;
    m_bLayoutSent = false;
    canvas->SetWindowTitleShow(m_ui->btnShowNum->isChecked());
    RequestWindowStates(iDevID);
}

void VideoWallWidget::OnScreenSelectedChanged(int iIndex)
{
    QToolButton* roam = m_ui->btnSupportMove;
    // isVisibleTo ignores whether the page itself is hidden, so the state is kept up to date
    // behind another page too.
    if (roam->isVisibleTo(this)) {
        const bool free = m_ui->pTVWallOperateWnd->IsScreenFreeMode(iIndex);
        roam->setChecked(free);
        Repolish(roam);
        // The window cycle button is offered only while the screen is not in free mode.
        m_ui->pCycleWindowBtn->setVisible(!free);
    }
    // A running plan tour keeps the wall's controls locked; its end takes the selection up again.
    if (!m_ui->pRotationControlBtn->isChecked())
        OnWindowSelectedChanged();
    FollowScreenSplitCaps(iIndex);
}

// False when no wall is selected, with both arguments left unchanged; the command slots use it as
// their first test.
bool VideoWallWidget::GetCurrentWall(int64_t& iDevID, int& iLayoutID) const
{
    QString name;
    return m_ui->wgtVideoConfig->GetSelectedWallInfo(iDevID, iLayoutID, name);
}

bool VideoWallWidget::HasCurrentWall() const
{
    int64_t device = 0;
    int layout = 0;
    return GetCurrentWall(device, layout);
}

// Only sends the request and remembers the device. The wall is redrawn in RefreshCurrentWall, once
// a status for that device arrives.
void VideoWallWidget::OnReloadVideoWallBtnClicked()
{
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = WallModule();
    if (!GetCurrentWall(device, layout) || module == nullptr)
        return;
    module->ReloadVideoWall(device);
    m_bReloadPending = true;
    m_nReloadDevId = device;
}

// Switches the selected screen to free mode. There is no way back from this button; choosing a
// grid layout sets another split mode.
void VideoWallWidget::OnSupportMoveBtnClicked()
{
    int64_t device = 0;
    int layout = 0;
    VideoWallOperateWidget* canvas = m_ui->pTVWallOperateWnd;
    MeridLogic::IVideoWallManager* module = WallModule();
    if (!GetCurrentWall(device, layout) || module == nullptr)
        return;
    // The click may have unchecked the button, so it is checked again and no request is sent.
    if (canvas->IsScreenFreeMode(canvas->GetSelectedScreenIndex())) {
        // Already free: the button keeps showing it.
        m_ui->btnSupportMove->setChecked(true);
        return;
    }
    module->SetSplitMode(device, canvas->GetSelectedCompositeID().toStdString(), MeridLogic::kVideoWallFreeSplitMode);
}

// The button follows the mode the device confirmed: checked for the free mode, unchecked for a
// grid split.
void VideoWallWidget::OnDealWithSetSplitMode(int iResult, int64_t, QString, int iSplitMode)
{
    if (iResult != 0)
        return;
    m_ui->btnSupportMove->setChecked(iSplitMode == MeridLogic::kVideoWallFreeSplitMode);
    Repolish(m_ui->btnSupportMove);
}

void VideoWallWidget::OnLayoutBtnClicked(int iRows)
{
    ApplyGridLayout(iRows, iRows);
}

// Has two paths: an unbound type 7 device gets a split mode given as a window count, while other
// devices get a list of window rectangles.
void VideoWallWidget::ApplyGridLayout(int iRows, int iColumns)
{
    int64_t device = 0;
    int layout = 0;
    MeridLogic::IVideoWallManager* module = WallModule();
    if (!GetCurrentWall(device, layout) || module == nullptr)
        return;
    if (IsSplitDecoder(device)) {
        // The screen is remembered by its identifier, so several layouts in a row go to the same
        // screen even though the scene is redrawn in between.
        if (m_bTakeSelectedScreen)
            m_strLayoutScreenId = m_ui->pTVWallOperateWnd->GetSelectedCompositeID();
        m_bTakeSelectedScreen = false;
        m_bLayoutSent = true;
        // The split is sent only if the screen has reported that count: 3 x 3 needs a 9 in its
        // list. With no list for the screen, nothing is sent.
        const auto caps = m_mapSplitCaps.find(m_strLayoutScreenId);
        if (caps != m_mapSplitCaps.end()
            && std::find(caps->second.begin(), caps->second.end(), iRows * iColumns) != caps->second.end())
            module->SetSplitMode(device, m_strLayoutScreenId.toStdString(), iRows * iColumns);
        return;
    }
    // Left, top, right and bottom as fractions of the screen, row by row. In a 2 x 2 grid the
    // second window, row 0 and column 1, is {0.5, 0, 1, 0.5}.
    std::vector<std::vector<double>> rects;
    for (int row = 0; row < iRows; ++row)
        for (int column = 0; column < iColumns; ++column)
            rects.push_back({double(column) / iColumns, double(row) / iRows, double(column + 1) / iColumns,
                             double(row + 1) / iRows});
    ApplyLayoutRects(rects);
}

// --- Side panels -------------------------------------------------------------------------------------

void VideoWallWidget::PlaceThumbnailPopup()
{
    // Lays the pop-up over the top of the canvas at the same width. The position is global because
    // the pop-up is a window of its own.
    QWidget* canvas = m_ui->pTVWallOperateWnd;
    m_ui->wgtNail->setFixedWidth(canvas->width());
    m_ui->wgtNail->move(canvas->mapToGlobal(QPoint(0, 0)));
}

// Moving the main window sends the page no resize event, so an open pop-up has to be moved along
// from here.
void VideoWallWidget::OnMainWindowMoved()
{
    if (m_ui->wgtNail->isVisible())
        PlaceThumbnailPopup();
}

void VideoWallWidget::OnLeftBarBtnsClicked(bool bChecked)
{
    VideoWallWidgetForm* ui = m_ui.get();
    auto* button = qobject_cast<QPushButton*>(sender());
    if (button == nullptr)
        return;
    const bool tree = ui->btnTree->isChecked();
    const bool preview = ui->btnPreview->isChecked();
    const bool favorite = ui->btnFavorite->isChecked();
    const bool ptz = ui->btnPTZ->isChecked();
    // The device tree and the favourites exclude each other: showing one hides the other and
    // changes its button to match. Preview and PTZ switch on their own.
    if (button == ui->btnTree) {
        ui->wgtGroupTree->setVisible(tree && m_bGroupTreeMode);
        ui->wgtRegionTree->setVisible(tree && !m_bGroupTreeMode);
        ui->btnFavorite->setChecked(!tree);
        ui->wgtFavorite->setVisible(!tree);
    } else if (button == ui->btnFavorite) {
        ui->wgtFavorite->setVisible(!ui->wgtFavorite->isVisible());
        ui->wgtGroupTree->setVisible(!favorite && m_bGroupTreeMode);
        ui->wgtRegionTree->setVisible(!favorite && !m_bGroupTreeMode);
        ui->btnTree->setChecked(!ui->wgtFavorite->isVisible());
    } else if (button == ui->btnPreview) {
        ui->wgtPreview->setVisible(preview);
    } else if (button == ui->btnPTZ) {
        ui->wgtPTZ->setVisible(ptz);
    }
    // In compact mode a shown preview and PTZ panel leave no room for a tree: the PTZ panel folds its
    // advanced part beside the favourites and gives way to a device tree altogether.
    if (button != ui->btnPTZ && m_bCompactMode && preview && ptz) {
        if (favorite) {
            ui->wgtPTZ->ShowNormalView();
        } else if (tree) {
            ui->wgtPTZ->ShowNormalView();
            ui->wgtPTZ->hide();
            ui->btnPTZ->setChecked(false);
        }
    }
    // In both modes wgtExpanding is visible exactly when the device tree of that mode is hidden,
    // the same rule OnExtensionBtnChange applies.
    if (!ui->wgtGroupTree->isVisibleTo(this) && m_bGroupTreeMode)
        ui->wgtExpanding->show();
    else if (ui->wgtRegionTree->isVisibleTo(this) || m_bGroupTreeMode)
        ui->wgtExpanding->hide();
    else
        ui->wgtExpanding->show();
    button->setChecked(bChecked);
    Repolish(button);
}

// Outside compact mode only wgtExpanding is updated; the trees and their buttons stay as they are.
void VideoWallWidget::OnExtensionBtnChange(bool bExtended)
{
    // In compact mode an extended PTZ panel takes the room of the trees; folded, the favourites come back.
    VideoWallWidgetForm* ui = m_ui.get();
    if (bExtended && m_bCompactMode) {
        ui->wgtGroupTree->hide();
        ui->wgtFavorite->hide();
        ui->wgtRegionTree->hide();
        ui->btnTree->setChecked(false);
        ui->btnFavorite->setChecked(false);
    } else if (!bExtended && m_bCompactMode && !ui->wgtGroupTree->isVisibleTo(this)
               && !ui->wgtRegionTree->isVisibleTo(this)) {
        ui->wgtFavorite->show();
        ui->btnFavorite->setChecked(true);
    }
    QWidget* deviceTree = m_bGroupTreeMode ? static_cast<QWidget*>(ui->wgtGroupTree)
                                           : static_cast<QWidget*>(ui->wgtRegionTree);
    ui->wgtExpanding->setVisible(!deviceTree->isVisibleTo(this));
}

// Two buttons share one pop-up with two panels. A click on the button whose panel is showing
// closes the pop-up; otherwise the pop-up opens or changes to that button's panel.
void VideoWallWidget::OnShowThumbnailBtnClicked()
{
    VideoWallWidgetForm* ui = m_ui.get();
    PlaceThumbnailPopup();
    if (sender() == ui->btnVideoWall) {
        // Both tests are needed: isVisibleTo tells which panel the pop-up is set to even while it
        // is closed, and isVisible tells whether it is open.
        if (!ui->wgtVideoConfig->isVisibleTo(ui->wgtNail) || !ui->wgtNail->isVisible()) {
            ui->wgtVideoConfig->show();
            ui->wgtPlan->hide();
            ui->wgtNail->show();
        } else {
            ui->wgtNail->hide();
        }
        return;
    }
    if (!ui->wgtPlan->isVisibleTo(ui->wgtNail) || !ui->wgtNail->isVisible()) {
        ui->wgtVideoConfig->hide();
        ui->wgtPlan->show();
        ui->wgtNail->show();
    } else {
        ui->wgtNail->hide();
    }
}

void VideoWallWidget::OnShowWindowListBtnClicked(bool bChecked)
{
    m_ui->m_pCameraSourceView->setVisible(bChecked);
    m_ui->btnShowWindowInfo->setChecked(bChecked);
    Repolish(m_ui->btnShowWindowInfo);
}

// --- Events ------------------------------------------------------------------------------------------

void VideoWallWidget::customEvent(QEvent* event)
{
    // Null for an event that is no recover request; such events are ignored, as are requests when
    // another start page is configured.
    QTalUIEvent* request = QRecoverSubWndBase::RecoverRequest(event);
    if (request == nullptr || QSystem::GetInstance()->m_SystemConfig.InitialPage != 4)
        return;
    // Reports whether the page is hidden by its own flag, not whether it can be seen on the screen
    // at the moment.
    QRecoverSubWndBase::AnswerRequest(request, 3, !isHidden());
}

void VideoWallWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    PlaceThumbnailPopup();
    QChnlView1* view = m_ui->m_pCameraSourceView;
    if (view->model() != nullptr) {
        const int width = view->width();
        // Relative widths, divided by 13 although they add up to 10. A view 1300 pixels wide gives
        // 100, 150, 150, 200, 200 and 200; the stretched last section takes what is left. A column
        // does not get narrower than its header text plus 20 pixels, or 50 for columns 3 and 4.
        const double shares[] = {1, 1.5, 1.5, 2, 2, 2};
        const QFontMetrics metrics(font());
        for (int column = 0; column < 6 && column < view->model()->columnCount(); ++column) {
            const QString header = view->model()->headerData(column, Qt::Horizontal).toString();
            const int extra = (column == 3 || column == 4) ? 50 : 20;
            view->setColumnWidth(column, std::max(int(shares[column] * width / 13),
                                                  metrics.horizontalAdvance(header) + extra));
        }
    }
    // A negative old width means there is no earlier size to compare with, so it does not count as
    // narrowing.
    const bool narrower = event->oldSize().width() >= 0 && event->size().width() < event->oldSize().width();
    // Going from 1000 to 900 pixels wide turns compact mode on; the next resize that keeps or
    // increases the width turns it off. The panels are rearranged only when the mode changes, not
    // on every resize.
    if (narrower && !m_bCompactMode) {
        m_bCompactMode = true;
        OnExtensionBtnChange(m_ui->wgtPTZ->isVisibleTo(this));
    } else if (!narrower && m_bCompactMode) {
        m_bCompactMode = false;
        OnExtensionBtnChange(m_ui->wgtPTZ->isVisibleTo(this));
    }
}

void VideoWallWidget::showEvent(QShowEvent* event)
{
    // Height decides here, while resizeEvent goes by width: 719 pixels gives compact mode, 720
    // does not. Both pass the PTZ panel's visibility as the extended state.
    if (height() < 720 && !m_bCompactMode) {
        m_bCompactMode = true;
        OnExtensionBtnChange(m_ui->wgtPTZ->isVisibleTo(this));
    } else if (height() >= 720 && m_bCompactMode) {
        m_bCompactMode = false;
        OnExtensionBtnChange(m_ui->wgtPTZ->isVisibleTo(this));
    }
    QWidget::showEvent(event);
}

void VideoWallWidget::hideEvent(QHideEvent* event)
{
    // Qt does not hide a separate window together with its parent, so the pop-up would stay on the
    // screen after the page is gone.
    if (m_ui->wgtNail->isVisible())
        m_ui->wgtNail->hide();
    QWidget::hideEvent(event);
}

// The filter is active from InitConnections on, when the mask may not exist yet, hence the null
// test. The canvas already has its new size when the event arrives.
bool VideoWallWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The canvas handles every event itself; the plan tour's mask follows its size.
    if (watched == m_ui->pTVWallOperateWnd && event->type() == QEvent::Resize && m_pPlanMaskWidget != nullptr)
        m_pPlanMaskWidget->resize(m_ui->pTVWallOperateWnd->size());
    return false;
}
