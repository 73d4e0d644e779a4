// The monitoring page's set-up and tear-down, and what the logic modules tell it. The observer operations
// run on the modules' threads: they touch only the pending set (under the request lock) and emit the page's
// signals, which reach the GUI thread queued.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <mutex>

#include <QToolButton>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxcombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/splittoolbar.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogicevents.h"
#include "meridlogic/videotalkrecords.h"
#include "ui_videotalkmonitorwidget.h"

namespace {

using RequestLock = std::lock_guard<wkl::DMutex>;

constexpr int kNoticeText = 1;
constexpr int kEventDeviceMoved = 1019;

} // namespace

VideoTalkMonitorWidget::VideoTalkMonitorWidget(const VideoTalkMonitorServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    SetupForm();
    InitStyle();
    InitVideoArea();
    InitGroupTree();
    InitBottomBar();
    InitSliceBar();
    InitConnections();
    if (m_services.deviceManager != nullptr)
        m_bDeviceObserver = m_services.deviceManager->AddObserver(this) == 0;
    if (m_services.videoTalk != nullptr)
        m_bTalkObserver = m_services.videoTalk->AddObserver(this) == 0;
}

VideoTalkMonitorWidget::~VideoTalkMonitorWidget()
{
    if (m_bDeviceObserver)
        m_services.deviceManager->RemoveObserver(this);
    if (m_bTalkObserver)
        m_services.videoTalk->RemoveObserver(this);
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (!ReadWnd(wnd, record))
            continue;
        StopLocalRecord(wnd);
        if (record.bTalkOpen != 0) {
            m_pRealPlayCtrl->CloseVideoTalk(wnd);
            SendStopTalk(DeviceCodeOf(record));
        }
    }
    m_pRealPlayCtrl->CloseAllVideo();
    if (m_bStreamListener)
        m_services.realStream->RemoveListener(this, this);
    if (m_bRecordListener)
        m_services.recordAccess->RemoveListener(this);
    m_pRealPlayCtrl->RemovePlayCtrlListener(this);
    m_pRealPlayCtrl->DetachComponent();
    // A capture hangs the application's snapshot control under this video area; it must outlive the page.
    if (QPicAccessCtrl* snapshots = m_services.picAccessCtrl) {
        if (snapshots->parentWidget() == m_pRealPlayCtrl)
            snapshots->setParent(nullptr);
    }
    {
        RequestLock lock(m_requestMutex);
        m_pendingRequests.clear();
    }
    delete m_pUi;
    m_pUi = nullptr;
}

void VideoTalkMonitorWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_pGroupTree != nullptr)
        m_pGroupTree->setGeometry(m_pWgtGroupTreeCtrl->geometry());
}

void VideoTalkMonitorWidget::SetupForm()
{
    m_pUi = new Ui_VideoTalkMonitorWidget;
    m_pUi->setupUi(this);
    m_pWgtGroupTreeCtrl = m_pUi->wgtGroupTreeCtrl;
    m_pRealPlayCtrl = m_pUi->wgtRealPlayCtrl;
    m_pWgtBottomBar = m_pUi->wgtBottomBar;
    m_pBtnStartShout = m_pUi->btnStartShout;
    m_pBtnStopShout = m_pUi->btnStopShout;
    m_pBtnUnlock = m_pUi->btnUnlock;
    m_pCmbScale = m_pUi->cmbScale;
    m_pSplitToolBar = m_pUi->wgtSplitToolBar;
    m_pBtnFullScreen = m_pUi->btnFullScreen;
}

void VideoTalkMonitorWidget::InitVideoArea()
{
    QRealPlayCtrl* area = m_pRealPlayCtrl;
    area->SetSdkEntity(m_services.sdkEntity);
    area->SetRenderComponent(m_services.render);
    area->SetRealStreamComponent(m_services.realStream);
    area->SetTalkStreamComponent(m_services.talkStream);
    area->SetIvsDrawComponent(m_services.ivsDraw);
    area->SetWndToolBarEnable(false);
    area->SetIntercomBtnMode(true);
    area->SetPlayCtrlListener(this);
    if (m_services.realStream != nullptr)
        m_bStreamListener = m_services.realStream->AddListener(this, this) == 0;
    if (m_services.recordAccess != nullptr)
        m_bRecordListener = m_services.recordAccess->AddListener(this, this) == 0;
    connect(area, &QRealPlayCtrl::sgnKeyPressed, this, &VideoTalkMonitorWidget::OnKeyPressed);
}

void VideoTalkMonitorWidget::InitConnections()
{
    // Automatic connections: what a component's or module's thread emits is handled on the GUI thread.
    connect(this, &VideoTalkMonitorWidget::SignalSyncVideoWindow, this, &VideoTalkMonitorWidget::OnSyncVideoWindow);
    connect(this, &VideoTalkMonitorWidget::SignalShoutResult, this, &VideoTalkMonitorWidget::OnShoutResult);
    connect(this, &VideoTalkMonitorWidget::SignalUnlockResult, this, &VideoTalkMonitorWidget::OnUnlockResult);
    connect(this, &VideoTalkMonitorWidget::SignalNotifyStartShout, this, &VideoTalkMonitorWidget::OnNotifyStartShout);
    connect(this, &VideoTalkMonitorWidget::SignalNotifyStopShout, this, &VideoTalkMonitorWidget::OnNotifyStopShout);
    connect(this, &VideoTalkMonitorWidget::SignalTipNotify, this, &VideoTalkMonitorWidget::OnTipNotify);
    connect(this, &VideoTalkMonitorWidget::SignalStartRecord, this, &VideoTalkMonitorWidget::OnStartRecord);
    connect(this, &VideoTalkMonitorWidget::SignalStopRecord, this, &VideoTalkMonitorWidget::OnStopRecord);
    // At once, before the unlock dialog comes: the stations hear nothing more from the locked client.
    connect(QSystem::GetInstance(), &QSystem::SignalScreenLockChanged, this,
            &VideoTalkMonitorWidget::OnScreenLockChanged);
    QObject* dialog = m_services.callDialog;
    if (dialog != nullptr && dialog->metaObject()->indexOfSignal("SignalCloseAllAudio()") >= 0)
        connect(dialog, SIGNAL(SignalCloseAllAudio()), this, SLOT(OnCloseAllAudio()));
}

MonitorRecordInfo_t VideoTalkMonitorWidget::GetRecordInfo(int wnd) const
{
    if (wnd < 0 || wnd >= kWindowCount)
        return MonitorRecordInfo_t();
    RequestLock lock(m_recordMutex);
    return m_recordInfos[wnd];
}

// --- helpers ---

int64_t VideoTalkMonitorWidget::DeviceIdOf(const std::string& channelId)
{
    const QByteArray text = QByteArray::fromStdString(channelId);
    const int end = text.indexOf('$');
    bool ok = false;
    const qlonglong id = (end < 0 ? text : text.left(end)).toLongLong(&ok);
    return ok ? int64_t(id) : -1;
}

bool VideoTalkMonitorWidget::ParseDeviceAndChannel(const std::string& channelId, int64_t& deviceId, int& channelNo)
{
    qint64 device = -1;
    const bool parsed = ParseChannelIdString(channelId.c_str(), &device, &channelNo) == 0;
    deviceId = parsed ? int64_t(device) : -1;
    if (!parsed)
        channelNo = -1;
    return parsed;
}

std::string VideoTalkMonitorWidget::DeviceCodeOf(const WndPlayInfo_t& record) const
{
    if (m_services.videoTalk == nullptr)
        return std::string();
    return m_services.videoTalk->GetDeviceCode(DeviceIdOf(record.strCameraId));
}

bool VideoTalkMonitorWidget::ReadWnd(int wnd, WndPlayInfo_t& record) const
{
    if (wnd == -1)
        return m_pRealPlayCtrl->GetSelectedWndPlayInfo(&record) == 0;
    return m_pRealPlayCtrl->GetWndPlayInfo(wnd, &record) == 0;
}

void VideoTalkMonitorWidget::AddPending(int requestId)
{
    m_pendingRequests.insert(requestId);
}

void VideoTalkMonitorWidget::SendStopTalk(const std::string& code)
{
    // Without a code the intercom module has nothing to end.
    if (code.empty() || m_services.videoTalk == nullptr)
        return;
    WndPlayInfo_t shout;
    if (m_iShoutWnd >= 0 && m_pRealPlayCtrl->GetWndPlayInfo(m_iShoutWnd, &shout) == 0 && DeviceCodeOf(shout) == code)
        m_strStoppingCode = code;
    RequestLock lock(m_requestMutex);
    AddPending(m_services.videoTalk->StopTalk(code));
}

void VideoTalkMonitorWidget::SendStartTalk(const std::string& code)
{
    if (m_services.videoTalk == nullptr)
        return;
    RequestLock lock(m_requestMutex);
    AddPending(m_services.videoTalk->StartTalk(code));
}

void VideoTalkMonitorWidget::Notify(const QString& text)
{
    emit SignalTipNotify(QObject::tr("Prompt"), text, kNoticeText);
}

void VideoTalkMonitorWidget::OnTipNotify(QString strTitle, QString strContent, int iType)
{
    if (m_services.notify)
        m_services.notify(strTitle, strContent, iType);
}

// --- logic-module events ---

int VideoTalkMonitorWidget::ResponseEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    {
        RequestLock lock(m_requestMutex);
        const auto it = m_pendingRequests.find(event->m_requestId);
        if (it == m_pendingRequests.end())
            return 0;
        m_pendingRequests.erase(it);
    }
    const bool failed = event->m_result != 0;
    switch (event->m_eventId) {
    case MeridLogic::EventGroupAdded:
        if (failed)
            Notify(tr("Add group failed!"));
        break;
    case MeridLogic::EventGroupDeleted:
        if (failed)
            Notify(tr("Delete group failed!"));
        break;
    case MeridLogic::EventGroupMoved:
        if (failed)
            Notify(tr("Move group failed!"));
        break;
    case kEventDeviceMoved:
        if (failed)
            Notify(tr("Move device failed!"));
        break;
    case MeridLogic::EventTalkAnswered:
        emit SignalShoutResult(
            QString::fromStdString(static_cast<const MeridLogic::VideoTalkCallEvent*>(event)->m_number), !failed);
        break;
    case MeridLogic::EventUnlockAnswered:
        emit SignalUnlockResult(static_cast<const MeridLogic::VideoTalkDeviceEvent*>(event)->m_deviceId, !failed);
        break;
    default:
        break;
    }
    return 0;
}

int VideoTalkMonitorWidget::NotifyEvent(const MeridLogic::LogicEvent* event)
{
    if (event == nullptr)
        return 0;
    switch (event->m_eventId) {
    case MeridLogic::EventDeviceOnlineStateChanged: {
        const auto* status = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
        if (!status->m_online)
            emit SignalSyncVideoWindow(status->m_deviceId, false, false);
        break;
    }
    case MeridLogic::EventDeviceInfoChanged:
        emit SignalSyncVideoWindow(static_cast<const MeridLogic::DeviceInfoChangedEvent*>(event)->m_deviceId, true,
                                   false);
        break;
    case MeridLogic::EventShoutAudioReady: {
        const auto* shout = static_cast<const MeridLogic::VideoTalkCallEvent*>(event);
        emit SignalNotifyStartShout(shout->m_localPort, QString::fromStdString(shout->m_remoteIp),
                                    shout->m_remotePort);
        break;
    }
    case MeridLogic::EventShoutEnded:
        emit SignalNotifyStopShout();
        break;
    default:
        break;
    }
    return 0;
}

// --- stream and record listener operations that the page does not act on ---

int VideoTalkMonitorWidget::OnGetStreamResult(int, long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnCloseStreamResult(int, long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnStreamRunState(int, long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnReGetStreamResult(int, long, long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnStreamNotify(long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnStreamTimeOut(long, void*)
{
    return 0;
}

int VideoTalkMonitorWidget::OnOpenFailedNotify(int, long)
{
    return 0;
}

int VideoTalkMonitorWidget::OnRecordNotify(int, const Nexa::RecordNotifyInfo_t*)
{
    return 0;
}
