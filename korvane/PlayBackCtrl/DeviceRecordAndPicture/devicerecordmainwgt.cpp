/*
 * Builds the device record page and tears it down again, takes in query results and passes on
 * reports from the outside components. The constructor makes the video area, time bar and toolbar
 * first, then runs the Init methods, which rely on those widgets; the destructor stops playback
 * before it drops the window records and component pointers that playback uses. Playback, search,
 * device and render callbacks copy what they need out of their arguments and emit a signal, while
 * a capture goes through a mutex-guarded image and a semaphore. Three timers drive the periodic
 * status work, as long as there is a render component.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <QDebug>
#include <QMetaType>
#include <QPixmap>
#include <QPushButton>
#include <QTimerEvent>
#include <QVBoxLayout>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "System/qsystem.h"
#include "View/Common/waitingwidget.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicevents.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"

namespace {
const int kOverlayButtons[] = {1, 4, 6};

// Reads the date at each call. The constructor uses it for the span the time bar starts with,
// today from 00:00:00 to 23:59:59.
QDateTime TodayAt(const QTime& time)
{
    return QDateTime(QDate::currentDate(), time);
}
} // namespace

DeviceRecordMainWgt::DeviceRecordMainWgt(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DeviceRecordMainWgt"));
    m_pVideoPlayDlg = new QVideoPlayDlgEx(this);
    m_pTimeProgressBar = new TimeProgressBar(TodayAt(QTime(0, 0, 0)), TodayAt(QTime(23, 59, 59)), this);
    m_pTimeProgressBar->setFixedHeight(40);
    m_pTimeProgressBar->SetDragSeek(false);
    m_pPlayCtrlToolBar = new PlayCtrlToolBar(this);
    m_pPlayCtrlToolBar->ui.btnSave->hide();
    m_pPlayCtrlToolBar->ui.btnOpenLocalRecord->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_pVideoPlayDlg, 0);
    layout->addWidget(m_pTimeProgressBar, 0);
    layout->addWidget(m_pPlayCtrlToolBar, 0);

    InitPage();
    InitExport();
    InitConnections();
    InitWindows();
    InitFisheye();
}

// Creates the window records, borrows the application's components and registers the page with
// those that report back. A component may be null, so each is tested before use. The registrations
// with the render component, playback component, device manager and video area must each be undone
// in the destructor, as they hold a plain pointer to this page.
void DeviceRecordMainWgt::InitPage()
{
    m_iQueryCondition = 0;
    m_pVideoPlayDlg->SetShowBtns(kOverlayButtons, int(sizeof kOverlayButtons / sizeof kOverlayButtons[0]));
    m_pVideoPlayDlg->SetWndOrderChangeEnable(true);
    m_pVideoPlayDlg->SetBtnTitle(QString());
    m_pVideoPlayDlg->AddPlayCtrlListener(this);

    const int scale = QSystem::GetInstance()->m_SystemConfig.DefaultVideoScale;
    // The record at index i is built on the handle of window i, so index and window number are the
    // same throughout the page. WndInfo and the loops over the windows rely on this, so the
    // records must not be reordered or removed singly.
    m_vecWndInfo.reserve(kWndCount);
    for (int i = 0; i < kWndCount; ++i) {
        auto info = PlayBackCtrl_Wnd_InfoPtr::Attach(new PlayBackCtrl_Wnd_Info(m_pVideoPlayDlg->GetWndHandle(i)));
        // Only 0 and 1 are taken over from the configuration; with another value the record keeps
        // the scale mode it was constructed with.
        if (scale == 0 || scale == 1)
            info->iScaleMode = scale;
        m_vecWndInfo.push_back(info);
    }

    QTalClientApp& app = TalClientApp();
    m_pPlaybackComponent = app.m_pPlaybackComponent;
    m_pDownloadComponent = app.m_pDownloadComponent;
    m_pPicAccessComponent = app.m_pPicAccessComponent;
    m_pIvsDrawComponent = app.m_pIvsDrawComponent;
    m_pTalkStreamComponent = app.m_pTalkStreamComponent;
    m_pPicAccessCtrl = app.m_pPicAccessCtrl;
    m_pRenderComponent = app.m_pRenderComponent;
    m_pDeviceManager = app.m_pDeviceManager;
    // Without a render component the sink stays null and timerEvent skips its periodic work.
    if (m_pRenderComponent != nullptr) {
        m_pPlaybackSink = m_pRenderComponent->GetPlaybackSink();
        m_pRenderComponent->RegisterNotify(&DeviceRecordMainWgt::RenderNotifyCallback, this);
    }
    if (m_pPlaybackComponent != nullptr)
        m_pPlaybackComponent->AddListener(this, 0);

    // This control stays hidden and is limited to one window. It is handed only the components
    // that exist, and the destructor closes its videos before detaching it from them.
    m_pRealPlayCtrl = new QRealPlayCtrl(this);
    if (app.m_pSdkEntity != nullptr)
        m_pRealPlayCtrl->SetSdkEntity(app.m_pSdkEntity);
    if (app.m_pRealStreamComponent != nullptr)
        m_pRealPlayCtrl->SetRealStreamComponent(app.m_pRealStreamComponent);
    if (m_pRenderComponent != nullptr)
        m_pRealPlayCtrl->SetRenderComponent(m_pRenderComponent);
    if (m_pTalkStreamComponent != nullptr)
        m_pRealPlayCtrl->SetTalkStreamComponent(m_pTalkStreamComponent);
    if (m_pPlaybackComponent != nullptr)
        m_pRealPlayCtrl->SetPlaybackComponent(m_pPlaybackComponent);
    if (app.m_pQueryComponent != nullptr)
        m_pRealPlayCtrl->SetQueryComponent(app.m_pQueryComponent);
    if (m_pIvsDrawComponent != nullptr)
        m_pRealPlayCtrl->SetIvsDrawComponent(m_pIvsDrawComponent);
    m_pRealPlayCtrl->SetOwner(this);
    m_pRealPlayCtrl->hide();
    m_pRealPlayCtrl->SetPlayCtrlListener(this);
    m_pRealPlayCtrl->ShowSelectedWndBtns(false);
    m_pRealPlayCtrl->SetPlayBtnsEnabled(false);
    m_pRealPlayCtrl->SetSplitNum(1);
    m_pRealPlayCtrl->SetAllWndScaleType(1);
    if (QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg())
        area->SetWndMouseMode(0, true, false);

    m_pIdlePixmap = new QPixmap(QStringLiteral("./Skin/theme1/playback/Local_Record_def.png"));

    // The two 100 ms timers have separate ids, which lets timerEvent send one to the play status
    // and the other to the requesting texts.
    m_nTimerStatus = startTimer(100, Qt::CoarseTimer);
    m_nTimerRequest = startTimer(100, Qt::CoarseTimer);
    m_nTimerSecond = startTimer(1000, Qt::CoarseTimer);

    m_pWaitingWidget = new WaitingWidget(this);
    m_pWaitingWidget->SetTimeout(15);
    m_pWaitingWidget->SetEscapeEnabled(true);

    if (m_pDeviceManager != nullptr)
        m_pDeviceManager->AddObserver(this);
}

void DeviceRecordMainWgt::InitConnections()
{
    // Signals emitted on component threads are queued to the GUI thread, and Qt can queue an
    // argument only when its type is registered under the name used in the signal. Without these
    // lines such a signal would be dropped with a runtime warning.
    qRegisterMetaType<uint32_t>("uint32_t");
    qRegisterMetaType<uint64_t>("uint64_t");
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::list<SSTimeRegion>>("std::list<SSTimeRegion>");
    connect(this, &DeviceRecordMainWgt::SignalQueryRecordNotify, this, &DeviceRecordMainWgt::OnQueryRecordHandling);
    connect(this, &DeviceRecordMainWgt::SignalShowCameraRecords, m_pVideoPlayDlg,
            &QVideoPlayDlgEx::SignalShowCameraRecords);
    connect(this, &DeviceRecordMainWgt::SignalCancleChannelItemCheck, m_pVideoPlayDlg,
            &QVideoPlayDlgEx::SignalCancleChannelItemCheck);
    connect(m_pTimeProgressBar, &TimeProgressBar::SignalScaleChanged, this, &DeviceRecordMainWgt::OnScaleChanged);
    InitPlayback();
    InitSmartSearch();
    InitSeek();
}

DeviceRecordMainWgt::~DeviceRecordMainWgt()
{
    // The video area is hidden and destroyed by the base class after this body: its reports must not reach
    // a page that is gone.
    if (m_pVideoPlayDlg != nullptr)
        disconnect(m_pVideoPlayDlg, nullptr, this, nullptr);
    // Deleted here rather than left to the child cleanup of the base class, so it is gone before
    // the rest of the page is taken apart.
    delete m_pWaitingWidget;
    m_pWaitingWidget = nullptr;
    if (Nexa::CQueryComponent* query = TalClientApp().m_pQueryComponent)
        query->ExitSmartSearch(this);
    // Has to run while the window records and component pointers are still valid; both are dropped
    // further down.
    StopAllPlayback(false);
    ReleaseExport();
    m_vecWndInfo.clear();
    m_pVideoPlayDlg->RemovePlayCtrlListener(this);
    if (m_pRenderComponent != nullptr)
        m_pRenderComponent->UnregisterNotify(&DeviceRecordMainWgt::RenderNotifyCallback, this);
    // Walks the members by address so that each id can be set to 0 once its timer is killed, and 0
    // marks a timer that is not running.
    for (int* timer : {&m_nTimerStatus, &m_nTimerRequest, &m_nTimerSecond}) {
        if (*timer != 0)
            killTimer(*timer);
        *timer = 0;
    }
    m_pRealPlayCtrl->CloseAllVideo();
    m_pRealPlayCtrl->RemovePlayCtrlListener(this);
    m_pRealPlayCtrl->DetachComponent();
    if (m_pPlaybackComponent != nullptr)
        m_pPlaybackComponent->RemoveListener(this);
    if (m_pDeviceManager != nullptr)
        m_pDeviceManager->RemoveObserver(this);
    // The page did not create these components, so it only forgets the pointers and deletes
    // nothing.
    m_pPlaybackComponent = nullptr;
    m_pDownloadComponent = nullptr;
    m_pRenderComponent = nullptr;
    // The snapshot control is the application's: it only lives in this page's tree while borrowed.
    if (m_pPicAccessCtrl != nullptr && m_pPicAccessCtrl->parent() == this)
        m_pPicAccessCtrl->setParent(nullptr);
    m_pPicAccessCtrl = nullptr;
    delete m_pIdlePixmap;
    m_pIdlePixmap = nullptr;
}

// Wraps the pointer in a shared_ptr whose deleter does nothing, so the page never frees the
// caller's result. The flag is set after the call because the other overload clears it.
void DeviceRecordMainWgt::SetQueryResult(Nexa::QueryRecFileSet* result)
{
    SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet>(result, [](Nexa::QueryRecFileSet*) {}));
    m_bResultBorrowed = true;
}

// Keeps one share in the page and moves the other to the video area. Handing in the same result
// again keeps the ticked records; the comparison is by address, so this also holds for a borrowed
// result wrapped a second time.
void DeviceRecordMainWgt::SetQueryResult(std::shared_ptr<Nexa::QueryRecFileSet> result)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    // Ticked records point into the result being replaced, which the host lets go next.
    if (result != m_pQueryResult) {
        m_mapPrepareDownload.clear();
        m_mapChannelDownload.clear();
    }
    m_pQueryResult = result;
    m_bResultBorrowed = false;
    m_pVideoPlayDlg->SetQueryResult(std::move(result));
}

// The list dialog may not exist, in which case nothing counts as downloading.
bool DeviceRecordMainWgt::IsDownloading() const
{
    return m_pDownLoadListDlg != nullptr && m_pDownLoadListDlg->HasRunningDownloads();
}

// With 36 records, 0 to 35 give a record while -1 and 36 give null. Once the destructor has
// cleared the vector, every index gives null, so callers have to test the result.
PlayBackCtrl_Wnd_Info* DeviceRecordMainWgt::WndInfo(int n) const
{
    if (n < 0 || n >= int(m_vecWndInfo.size()))
        return nullptr;
    return m_vecWndInfo[size_t(n)].get();
}

// --- outside threads: copy and re-emit ---------------------------------------------------------------------

int DeviceRecordMainWgt::OnStreamRunState(int result, int command, int originSession, int currentSession,
                                          void* target)
{
    // The cast matters: with several base classes the listener part may lie at another address
    // than the page itself, so comparing with plain this could fail. A mismatch is only logged
    // here, and the report is still passed on.
    if (target != static_cast<Nexa::IPlaybackListener*>(this))
        qDebug() << "DeviceRecordMainWgt::OnStreamRunState error!";
    emit SignalStreamRunStateNotify(result, command, originSession, currentSession);
    return 0;
}

int DeviceRecordMainWgt::OnFilePlayOver(int64_t session, int playbackId, void* /*target*/)
{
    emit SignalDeviceFilePlayOver(int(session), playbackId);
    return 0;
}

int DeviceRecordMainWgt::OnPlaybackNotify(int /*kind*/, int64_t /*session*/, void* /*target*/)
{
    return 0;
}

int DeviceRecordMainWgt::OnPlaybackFailed(int code, int command, int playbackId, int64_t session, void* target)
{
    // Unlike the run state, a failure addressed to another listener is dropped. The code travels
    // unsigned, so -1 arrives as 4294967295 and the receiver must convert it back to compare with
    // negative codes.
    if (target == static_cast<Nexa::IPlaybackListener*>(this))
        emit SignalPlayBackFailed(uint32_t(code), command, uint32_t(playbackId), uint64_t(session));
    return 0;
}

// Data that is null, shorter than 10 bytes or not decodable leaves the previous image in place, so
// a released semaphore alone does not prove that a new picture arrived.
int DeviceRecordMainWgt::OnCaptureResult(int /*requestId*/, const Nexa::PicCaptureResult_t* result)
{
    if (result != nullptr && result->pData != nullptr && result->nSize >= 10) {
        QImage image;
        // Decoding goes into a local image outside the lock, so a reader in CaptureImage waits
        // only for the short assignment.
        if (image.loadFromData(reinterpret_cast<const uchar*>(result->pData), result->nSize)) {
            // A late capture may land while the GUI thread reads the previous one.
            QMutexLocker lock(&m_captureMutex);
            m_imgCapture = image;
        }
    }
    // Released on failure as well, otherwise a thread waiting for the capture would hang until its
    // timeout, or forever without one.
    m_semCapture.release();
    return 0;
}

// Returns a copy made under the lock. QImage shares its pixels until written, so the copy is cheap
// and a later capture does not change it.
QImage DeviceRecordMainWgt::CaptureImage() const
{
    QMutexLocker lock(&m_captureMutex);
    return m_imgCapture;
}

int DeviceRecordMainWgt::OnMultiCaptureResult(int, int, const std::vector<Nexa::PicCaptureInfo_t>&)
{
    return 0;
}

int DeviceRecordMainWgt::OnPictureNotify(int, int)
{
    return 0;
}

// Answers whose id differs from the current query are ignored, which drops late hits of an earlier
// search. The hits are copied into a list because the signal may be handled after the caller's
// array is gone. A null array or a count of 0 still emits an empty list, so the receiver learns
// that nothing was found.
int DeviceRecordMainWgt::OnSmartSearchResult(int queryId, int count, const void* regions)
{
    if (queryId != m_ssQueryId)
        return 0;
    std::list<SSTimeRegion> list;
    const auto* hits = static_cast<const Nexa::SmartSearchRegion*>(regions);
    for (int i = 0; hits != nullptr && i < count; ++i) {
        SSTimeRegion region;
        // Keeps the low 32 bits: 1700000000 passes unchanged, and seconds since 1970 fit until the
        // year 2106.
        region.begin = uint32_t(hits[i].nBegin & 0xffffffffu);
        region.end = uint32_t(hits[i].nEnd & 0xffffffffu);
        list.push_back(region);
    }
    emit sgnSmartSearchResult(list);
    return 0;
}

// The event id decides which derived type the event is cast to, so the id must be checked before
// the cast. Device id and state are copied out, and the event itself is not kept.
int DeviceRecordMainWgt::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
        const auto* state = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        emit SignalDeviceStatusChanged(state->m_deviceId, state->m_online);
    }
    return 0;
}

int DeviceRecordMainWgt::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event != nullptr && event->m_eventId == MeridLogic::EventDeviceDeleted)
        emit SignalDeviceRemove(static_cast<const MeridLogic::DeviceDeletedEvent*>(event)->m_deviceId);
    return 0;
}

// A static function, since the render component takes a plain callback; user is the page pointer
// given at registration. A null page or event returns -1, while events of a class other than 2
// count as handled and return 0.
int DeviceRecordMainWgt::RenderNotifyCallback(int /*reserved*/, const Nexa::RenderNotifyEvent* event, void* user)
{
    auto* page = static_cast<DeviceRecordMainWgt*>(user);
    if (page == nullptr || event == nullptr)
        return -1;
    if (event->nClass != 2)
        return 0;
    switch (event->nKind) {
    case Nexa::RENDER_NOTIFY_PAUSE:
        // Only the low eight bits of the value are passed on, so 0x103 arrives as 3, with the port
        // as second argument.
        emit page->sgnRenderControlNotify(long(event->nValue1 & 0xff), long(event->nPort));
        break;
    case Nexa::RENDER_NOTIFY_DATA_OVER:
        // Other values of this notification are ignored. The signal's second argument is the fixed
        // type 10000, which OnRenderDataOver receives as nType.
        if (event->nValue1 == 1)
            emit page->SignalRenderDataOver(event->nPort, 10000);
        break;
    case Nexa::RENDER_NOTIFY_SIZE:
        emit page->sgnPictureSize(event->nPort, event->nValue1, event->nValue2);
        break;
    default:
        break;
    }
    return 0;
}

// --- window listener ----------------------------------------------------------------------------------------

int DeviceRecordMainWgt::OnVideoStateChanged(const char*, int)
{
    return 0;
}

// Reports only that a drop happened; the dropped data is not passed along.
int DeviceRecordMainWgt::OnTreeItemDropped(void*, void*)
{
    emit SignalDropEvent();
    return 0;
}

int DeviceRecordMainWgt::OnChangeWndOrder(int, int)
{
    return 0;
}

int DeviceRecordMainWgt::OnMousePress(int, int, int, void*)
{
    return 0;
}

// --- timers and geometry ------------------------------------------------------------------------------------

void DeviceRecordMainWgt::timerEvent(QTimerEvent* event)
{
    // Each id is compared with the stored timer ids, and a timer of the base class matches none of
    // them and still reaches QWidget below.
    if (m_pRenderComponent != nullptr) {
        if (event->timerId() == m_nTimerSecond)
            RememberSelectedWnd();
        else if (event->timerId() == m_nTimerStatus)
            RefreshPlayStatus();
        else if (event->timerId() == m_nTimerRequest)
            RefreshRequestingTexts();
    }
    QWidget::timerEvent(event);
}

void DeviceRecordMainWgt::resizeEvent(QResizeEvent* event)
{
    // Goes through every window record, not just the windows the current split shows. The idle
    // picture is redone only for windows that have record files and whose first data time is still
    // 0.
    for (int i = 0; i < int(m_vecWndInfo.size()); ++i) {
        const PlayBackCtrl_Wnd_Info* info = m_vecWndInfo[size_t(i)].get();
        if (!info->mapRecordFile.empty() && info->tFirstDataTime == 0)
            ShowWndIdlePicture(i);
        // De-warped views other than the plain ones draw their outlines for the window's size.
        if (info->iFishInstall != -1 && info->iFishDisplay != 0 && info->iFishDisplay != 1 &&
            m_pIvsDrawComponent != nullptr)
            m_pIvsDrawComponent->RefreshDraw(info->nPort, false);
    }
    QWidget::resizeEvent(event);
}
