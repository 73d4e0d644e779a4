#include "RealPlayCtrl/qrealplayctrl.h"

#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "RealPlayCtrl/qrealplaybtns.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "View/Common/userright.h"
#include "View/MainForm/qtaltoolbar.h"

namespace {
const int kNoPlayLogic = -7001;
const int kNoSuchWindow = -7910;
const int kBarTitleRefreshMs = 1000;
const int kWholePictureRegion = 1;
} // namespace

QRealPlayCtrl::QRealPlayCtrl(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RealPlayCtrl"));
    m_engine = new QRealPlayFunction(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_videoArea = new QVideoPlayDlg(this);
    layout->addWidget(m_videoArea);
    m_engine->SetVideoPlayDlg(m_videoArea);
    static const int kDefaultBtns[] = {0, 1, 3, 29, 5, 4, 6};
    m_videoArea->SetShowBtns(kDefaultBtns, int(sizeof(kDefaultBtns) / sizeof(kDefaultBtns[0])));
    connect(m_videoArea, &QVideoPlayDlg::sgnEnterEvent, this, &QRealPlayCtrl::OnEnterEvent);
    connect(m_videoArea, &QVideoPlayDlg::sgnLeaveEvent, this, &QRealPlayCtrl::OnLeaveEvent);
    // Queued: the area tells the exchange from inside the drop, before the panes trade places.
    connect(m_videoArea, &QVideoPlayDlg::sgnExchangeVideoWindow, this, &QRealPlayCtrl::OnExchangeVideoWindow,
            Qt::QueuedConnection);
    connect(m_videoArea, &QVideoPlayDlg::sgnOnMouseWheel, this, &QRealPlayCtrl::OnMouseWheel);
    connect(m_videoArea->GetVideoWindow(), &QVideoWindow::sgnRangeSelect, this, &QRealPlayCtrl::OnEZoomRangeSelect);
    connect(m_videoArea->GetVideoWindow(), &QVideoWindow::sgnMouseMove, this, &QRealPlayCtrl::OnEZoomMouseMove);
    m_pBarTitleTimer = new QTimer(this);
    m_pBarTitleTimer->setInterval(kBarTitleRefreshMs);
    connect(m_pBarTitleTimer, &QTimer::timeout, this, &QRealPlayCtrl::OnBarTitleTimer);
    m_pBarTitleTimer->start();

    ConnectInstantReplay();
}

void QRealPlayCtrl::SetPlayBtnsEnabled(bool enabled)
{
    m_playBtnsEnabled = enabled;
    m_videoArea->GetPlayBtns()->SetBarEnabled(enabled);
}

void QRealPlayCtrl::OnEnterEvent(int wnd)
{
    // A free window has no buttons to offer.
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0 || record.nState == 0)
        return;
    m_videoArea->ShowWndBtns(true, wnd);
    ShowWndStreamInfo(wnd);
}

void QRealPlayCtrl::OnLeaveEvent(int wnd)
{
    m_videoArea->ShowWndBtns(false, wnd);
}

void QRealPlayCtrl::OnExchangeVideoWindow(long src, long dst)
{
    m_engine->ExchangeWndPlayInfo(int(src), int(dst));
}

QRealPlayCtrl::~QRealPlayCtrl()
{
    // Owners close and detach before they delete the control; this covers one that did not.
    CloseAllVideo();
    DetachComponent();
}

int QRealPlayCtrl::SetSdkEntity(OrbSdk::IORBSDKEntity* entity)
{
    return m_engine->SetSdkEntity(entity);
}

int QRealPlayCtrl::SetRealStreamComponent(Nexa::IRealStreamComponent* component)
{
    return m_engine->SetRealStreamComponent(component);
}

int QRealPlayCtrl::SetRenderComponent(Nexa::IRenderComponent* component)
{
    return m_engine->SetRenderComponent(component);
}

int QRealPlayCtrl::SetTalkStreamComponent(Nexa::ITalkStreamComponent* component)
{
    return m_engine->SetTalkStreamComponent(component);
}

int QRealPlayCtrl::SetPlaybackComponent(Nexa::IPlaybackComponent* component)
{
    return m_engine->SetPlaybackComponent(component);
}

int QRealPlayCtrl::SetQueryComponent(Nexa::CQueryComponent* component)
{
    return m_engine->SetQueryComponent(component);
}

int QRealPlayCtrl::SetIvsDrawComponent(Nexa::IIvsDrawComponent* component)
{
    return m_engine->SetIvsDrawComponent(component);
}

void QRealPlayCtrl::SetOwner(QObject* owner)
{
    if (owner != nullptr)
        m_owner = owner;
}

void QRealPlayCtrl::SetSplitNum(int count)
{
    m_videoArea->SetSplitNum(count);
}

void QRealPlayCtrl::SetCustomSplit(const SplitInfo_t& split)
{
    m_videoArea->SetCustomSplit(&split);
}

void QRealPlayCtrl::SetAllWndScaleType(int type)
{
    for (int i = 0; i < QVideoPlayDlg::MaxWnd; ++i)
        SetWndScaleType(i, type, m_scaleSizes[i].width(), m_scaleSizes[i].height());
}

int QRealPlayCtrl::SetWndScaleType(int wnd, int type, int customWidth, int customHeight)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return kNoSuchWindow;
    record.nScaleType = type;
    m_engine->SetWndPlayInfo(wnd, &record);
    m_scaleSizes[wnd] = QSize(customWidth, customHeight);
    // Panes beyond the layout keep the type for when the layout grows.
    m_videoArea->SetWndScaleType(wnd, type, customWidth, customHeight);
    return 0;
}

int QRealPlayCtrl::OpenVideo(int provider, const char* channelId, int streamType, int wnd, bool focusNext,
                             bool openFlag, bool subscribe, int arg1, int arg2)
{
    if (wnd == -1)
        m_videoArea->GetSelectedWnd(&wnd, nullptr);
    const quint64 handle = m_videoArea->GetWndHandle(wnd);
    if (handle == 0)
        return kNoSuchWindow;
    int result = kNoPlayLogic;
    if (CheckChannelRight(channelId, kRightLiveView)) {
        result = m_engine->OpenVideo(provider, channelId, streamType, wnd, handle, openFlag, subscribe, arg1, arg2);
        if (result != 0)
            m_videoArea->SetWndText(wnd, tr("Video open failed!"));
    } else {
        WndPlayInfo_t record;
        if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.nState != 0)
            CloseVideo(wnd, false);
        m_videoArea->SetWndText(wnd, tr("Video open failed!") + QLatin1Char(' ') + tr("No power to operate!"));
    }
    int next = -1;
    if (focusNext && m_engine->FindFreeWnd(wnd + 1, &next) == 0)
        m_videoArea->SetSelectedWnd(next);
    return result;
}

int QRealPlayCtrl::CloseVideo(int wnd, bool hideOverlay)
{
    const int result = m_engine->CloseVideo(wnd, true);
    if (hideOverlay)
        m_videoArea->ShowWndBtns(false, -1);
    return result;
}

int QRealPlayCtrl::CloseAllVideo()
{
    return m_engine->CloseAllVideo();
}

int QRealPlayCtrl::DetachComponent()
{
    return m_engine->DetachComponent();
}

int QRealPlayCtrl::GetWndPlayInfo(int wnd, WndPlayInfo_t* out) const
{
    return m_engine->GetWndPlayInfo(wnd, out);
}

int QRealPlayCtrl::ReopenVideoByDevID(const char* deviceId)
{
    return m_engine->ReopenVideoByDevID(deviceId);
}

int QRealPlayCtrl::CloseVideoByDevID(const char* deviceId, int reason)
{
    return m_engine->CloseVideoByDevID(deviceId, reason);
}

int QRealPlayCtrl::EnableCrowdMapPaint(int port, bool enable)
{
    return m_engine->EnableCrowdMapPaint(port, enable);
}

int QRealPlayCtrl::EnableCrowdMapTextPaint(int port, bool enable)
{
    return m_engine->EnableCrowdMapTextPaint(port, enable);
}

int QRealPlayCtrl::SetCrowdMapTextInfo(int port, const QString& text)
{
    return m_engine->SetCrowdMapTextInfo(port, text);
}

int QRealPlayCtrl::ShowIvsRule(int wnd, bool on)
{
    return m_engine->ShowIvsRule(wnd, on);
}

int QRealPlayCtrl::ShowIvsKind3(int wnd, bool on)
{
    return m_engine->ShowIvsKind3(wnd, on);
}

int QRealPlayCtrl::ShowIvsObject(int wnd, bool on)
{
    return m_engine->ShowIvsObject(wnd, on);
}

int QRealPlayCtrl::ShowIvsAll(int wnd, bool on)
{
    return m_engine->ShowIvsAll(wnd, on);
}

int QRealPlayCtrl::TrackRegion(int wnd, int x0, int y0, int x1, int y1)
{
    // Whether the module took it is not the caller's concern.
    m_engine->TrackRegion(wnd, x0, y0, x1, y1);
    return 0;
}

int QRealPlayCtrl::TrackPoint(int wnd, int x, int y)
{
    return m_engine->TrackPoint(wnd, x, y);
}

int QRealPlayCtrl::TrackObjectAt(int wnd, int x, int y)
{
    return m_engine->TrackObjectAt(wnd, x, y);
}

void QRealPlayCtrl::ShowCrowdMap(int wnd, bool on)
{
    m_engine->SetCrowdMapVisible(wnd, on);
}

int QRealPlayCtrl::GetCrowdMapWnd()
{
    return m_engine->GetCrowdMapWindow();
}

void QRealPlayCtrl::SetCrowdMapWnd(int wnd)
{
    m_engine->RememberCrowdWindow(wnd);
}

void QRealPlayCtrl::InstallShortcut()
{
    RemoveShortcut();
    QKeySequence key;
    for (QTalToolBar* bar : QTalToolBar::AllBars()) {
        if (bar->IsMainBar()) {
            key = bar->GetHotKey(0);
            break;
        }
    }
    if (key.isEmpty())
        return;
    m_fullScreenKey = new QShortcut(key, this);
    m_fullScreenKey->setContext(Qt::WindowShortcut);
    connect(m_fullScreenKey, &QShortcut::activated, this, &QRealPlayCtrl::SignalFullScreen);
}

void QRealPlayCtrl::RemoveShortcut()
{
    delete m_fullScreenKey;
    m_fullScreenKey = nullptr;
}

// --- stream information and digital-zoom gestures -------------------------------------------------------------

void QRealPlayCtrl::ShowWndStreamInfo(int wnd)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return;
    m_engine->ShowStreamInfo(&record, record.nState == 1 || record.nState == 4);
}

void QRealPlayCtrl::OnBarTitleTimer()
{
    // The bit rate moves: the title of the window under the bar follows it.
    if (m_videoArea->GetPlayBtns()->isVisible())
        ShowWndStreamInfo(m_videoArea->GetPlayBtns()->GetWnd());
}

bool QRealPlayCtrl::IsWndEZoom(int wnd) const
{
    WndPlayInfo_t record;
    return m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.bEZoom == 1;
}

void QRealPlayCtrl::OnMouseWheel(int wnd, int delta)
{
    if (IsWndEZoom(wnd))
        m_engine->EZoomWheel(wnd, delta, kWholePictureRegion, true);
}

void QRealPlayCtrl::OnEZoomRangeSelect(int wnd, int x1, int y1, int x2, int y2)
{
    // A click is no rectangle; a rectangle of another pointer mode (its id carries a flag) is not a zoom.
    if (x1 == x2 || y1 == y2 || !IsWndEZoom(wnd))
        return;
    m_engine->EZoomByRect(wnd, x1, y1, x2, y2, kWholePictureRegion, true);
}

void QRealPlayCtrl::OnEZoomMouseMove(int wnd, int x1, int y1, int x2, int y2)
{
    if (IsWndEZoom(wnd))
        m_engine->EZoomMove(wnd, x1, y1, x2, y2);
}

int QRealPlayCtrl::SwitchAudio(int wnd, int on, int channel, bool force)
{
    return m_engine->SwitchAudio(wnd, on, true, channel, force);
}

int QRealPlayCtrl::SwitchTalk(int wnd, bool on, bool showPrompt, bool type2)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    const int result = m_engine->SwitchTalk(wnd, on, type2);
    if (showPrompt)
        m_engine->ShowTalkResult(on, result);
    return result;
}

int QRealPlayCtrl::OpenVideoTalk(int wnd, int localPort, const char* remoteIp, int remotePort, bool withSdp)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    return m_engine->OpenVideoTalk(wnd, localPort, remoteIp, remotePort, withSdp);
}

int QRealPlayCtrl::CloseVideoTalk(int wnd)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return -1;
    return m_engine->CloseVideoTalk(wnd);
}

// --- picture split -------------------------------------------------------------------------------------------

int QRealPlayCtrl::GetPicSplitRegionByPoint(int wnd, int splitMode, int x, int y) const
{
    return m_videoArea != nullptr ? m_videoArea->GetPicSplitRegionByPoint(wnd, splitMode, x, y) : -1;
}
