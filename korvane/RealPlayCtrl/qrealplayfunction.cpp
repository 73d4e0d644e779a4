#include "RealPlayCtrl/qrealplayfunction.h"

#include <mutex>
#include <set>

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QTimerEvent>

#include "RealPlayCtrl/ccreatcrowdmap.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/realplayresults.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/iorbsdkmodules.h"

namespace {
const int kReplayTimerMs = 100;
const int kIntelligentModule = 6;

// Engines that render callbacks may still reach: a callback already queued on a render thread can run
// after its port was closed, and must not find an engine that is gone.
std::mutex g_liveEnginesMutex;
std::set<const QRealPlayFunction*> g_liveEngines;
} // namespace

QWidget* QRealPlayFunction::SurfaceOf(quint64 handle)
{
    return reinterpret_cast<QWidget*>(quintptr(handle));
}

QRealPlayFunction::QRealPlayFunction(QObject* parent) : QObject(parent), m_pEZoomManager(new CEZoomManager)
{
    {
        Lock lock(m_mutexPlayInfo);
        for (int i = 0; i < MaxWnd; ++i) {
            auto* info = new WndPlayInfo_t;
            info->nWndIndex = i;
            m_mapWndPlayInfo[i] = info;
        }
    }
    m_nTimerId = startTimer(kReplayTimerMs);

    // Reports of the components come on their threads: every slot runs on the GUI thread.
    connect(this, &QRealPlayFunction::sgnStreamNotify, this, &QRealPlayFunction::StreamNotify);
    connect(this, &QRealPlayFunction::sgnStreamTimeOut, this, &QRealPlayFunction::StreamTimeOut,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnGetStreamResult, this, &QRealPlayFunction::GetStreamResult,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnStreamRunState, this, &QRealPlayFunction::StreamRunState,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnReGetStreamResult, this, &QRealPlayFunction::ReGetStreamResult,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnFirstStreamOccur, this, &QRealPlayFunction::FirstStreamOccur,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnMsg, this, &QRealPlayFunction::OnMsg);
    connect(this, &QRealPlayFunction::SignalDataOver, this, &QRealPlayFunction::OnDataOver);
    connect(this, &QRealPlayFunction::SignalEncChanged, this, &QRealPlayFunction::OnEncChanged);
    connect(this, &QRealPlayFunction::SignalDigitalSign, this, &QRealPlayFunction::OnDigitalSign);
    connect(this, &QRealPlayFunction::SignalOpenFailedNotify, this, &QRealPlayFunction::OnDealOpenFailedNotify);
    ConnectTalkSignals();

    ConnectInstantReplay();

    connect(this, &QRealPlayFunction::sgnCrowDistriMap, this, &QRealPlayFunction::OnCrowdDistriMap);
    m_pCrowdMap = new CCreatCrowdMap(this);
    // Pictures come through an inbox of their own: at the end the pictures still on their way can be
    // taken (and freed) without running any other queued call of the engine.
    m_pCrowdInbox = new QObject(this);
    connect(m_pCrowdMap, &CCreatCrowdMap::sgnCrowdMap, m_pCrowdInbox,
            [this](int wnd, unsigned char* picture, int width, int height) {
                OnCrowdPixmap(wnd, picture, width, height);
            });

    std::lock_guard<std::mutex> live(g_liveEnginesMutex);
    g_liveEngines.insert(this);
}

QRealPlayFunction::~QRealPlayFunction()
{
    {
        std::lock_guard<std::mutex> live(g_liveEnginesMutex);
        g_liveEngines.erase(this);
    }
    // Returns once a report to the engine in progress has ended.
    if (m_pPlaybackListened != nullptr)
        m_pPlaybackListened->RemoveListener(this);
    m_pPlaybackListened = nullptr;
    if (m_pRealStream != nullptr || m_pRender != nullptr)
        qDebug() << "Warning!!! ~QRealPlayFunction: DetachComponent is not called;";
    DetachComponent();
    // Its destructor waits for a picture being rendered.
    delete m_pCrowdMap;
    m_pCrowdMap = nullptr;
    // Pictures still on their way belong to us: taken (and freed) with no window to show them on.
    m_pVideoPlayDlg = nullptr;
    QCoreApplication::sendPostedEvents(m_pCrowdInbox, QEvent::MetaCall);
    // Before the records go: the module returns once a running call of the callback has ended.
    if (m_pIntelligent != nullptr)
        m_pIntelligent->UnregisterCallback(&QRealPlayFunction::IntelligentCallback, this);
    m_pIntelligent = nullptr;
    DetachTalkListener();
    killTimer(m_nTimerId);
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo)
        delete entry.second;
    m_mapWndPlayInfo.clear();
}

int QRealPlayFunction::SetRealStreamComponent(Nexa::IRealStreamComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    if (m_pRealStream != nullptr && m_pRealStream != component)
        m_pRealStream->RemoveListener(this, this);
    m_pRealStream = component;
    m_pRealStream->AddListener(this, this);
    return 0;
}

int QRealPlayFunction::SetTalkStreamComponent(Nexa::ITalkStreamComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    if (m_pTalkStream != nullptr && m_pTalkStream != component)
        m_pTalkStream->RemoveListener(this, nullptr);
    m_pTalkStream = component;
    m_pTalkStream->AddListener(this, nullptr);
    return 0;
}

int QRealPlayFunction::SetPlaybackComponent(Nexa::IPlaybackComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    m_pPlayback = component;
    // Failures of the replay sessions come through the listener.
    if (m_pPlaybackListened != component) {
        if (m_pPlaybackListened != nullptr)
            m_pPlaybackListened->RemoveListener(this);
        m_pPlaybackListened = component;
        m_pPlaybackListened->AddListener(this, 1);
    }
    return 0;
}

int QRealPlayFunction::SetQueryComponent(Nexa::CQueryComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    m_pQuery = component;
    m_pQuery->SetPSdkPlayBack(m_pSdkEntity);
    return 0;
}

int QRealPlayFunction::SetRenderComponent(Nexa::IRenderComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    if (m_pRender != nullptr && m_pRender != component)
        m_pRender->UnregisterNotify(&QRealPlayFunction::RenderNotifyCallback, this);
    m_pRender = component;
    m_pRender->RegisterNotify(&QRealPlayFunction::RenderNotifyCallback, this);
    m_pRenderSink = m_pRender->GetDataSink();
    m_pEZoomManager->SetRenderComponent(component);
    return 0;
}

int QRealPlayFunction::SetIvsDrawComponent(Nexa::IIvsDrawComponent* component)
{
    if (component == nullptr)
        return kNoComponent;
    // The SDK's thread reads it under the lock.
    Lock lock(m_mutexPlayInfo);
    m_pIvsDraw = component;
    return 0;
}

int QRealPlayFunction::SetSdkEntity(OrbSdk::IORBSDKEntity* entity)
{
    if (entity == nullptr)
        return -1;
    m_pSdkEntity = entity;
    // Analysis data and tracking go through the entity's intelligent module.
    auto* intelligent = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(entity->GetModule(kIntelligentModule));
    if (intelligent == nullptr)
        return -1;
    if (m_pIntelligent != nullptr && m_pIntelligent != intelligent)
        m_pIntelligent->UnregisterCallback(&QRealPlayFunction::IntelligentCallback, this);
    m_pIntelligent = intelligent;
    m_pIntelligent->RegisterCallback(&QRealPlayFunction::IntelligentCallback, this);
    return 0;
}

void QRealPlayFunction::SetVideoPlayDlg(QVideoPlayDlg* area)
{
    m_pVideoPlayDlg = area;
    if (area != nullptr) {
        // The grid of the area hears a window's zoom state (whole picture or zoomed in) for its pane's pointer.
        m_pEZoomManager->SetVideoPlayDlg(area->GetVideoWindow());
        connect(area, QOverload<int, int>::of(&QVideoPlayDlg::sgnScreenFoucsChanged), this,
                &QRealPlayFunction::OnScreenFocusChange, Qt::UniqueConnection);
    }
}

int QRealPlayFunction::DetachComponent()
{
    if (m_pRealStream != nullptr)
        m_pRealStream->RemoveListener(this, this);
    if (m_pRender != nullptr)
        m_pRender->UnregisterNotify(&QRealPlayFunction::RenderNotifyCallback, this);
    m_pRealStream = nullptr;
    m_pRender = nullptr;
    m_pRenderSink = nullptr;
    m_pVideoPlayDlg = nullptr;
    Lock lock(m_mutexPlayInfo);
    m_pIvsDraw = nullptr;
    return 0;
}

int QRealPlayFunction::RenderNotifyCallback(int, const Nexa::RenderNotifyEvent* event, void* user)
{
    if (event == nullptr || user == nullptr)
        return -1;
    if (event->nClass != 2)
        return 0;
    std::lock_guard<std::mutex> live(g_liveEnginesMutex);
    if (g_liveEngines.count(static_cast<QRealPlayFunction*>(user)) == 0)
        return 0;
    auto* engine = static_cast<QRealPlayFunction*>(user);
    switch (event->nKind) {
    case Nexa::RENDER_NOTIFY_PAUSE:
        emit engine->SignalRtspCtrl(event->nPort, (event->nValue1 & 0xff) != 0);
        break;
    case Nexa::RENDER_NOTIFY_DATA_OVER:
        emit engine->SignalDataOver(event->nPort);
        break;
    case Nexa::RENDER_NOTIFY_SIZE:
        emit engine->SignalEncChanged(event->nPort, event->nValue1, event->nValue2);
        break;
    case Nexa::RENDER_NOTIFY_SIGNATURE:
        emit engine->SignalDigitalSign(event->nPort, event->nValue2, int(uint8_t(event->nValue1 & 0xff)));
        break;
    default:
        break;
    }
    return 0;
}

int QRealPlayFunction::DecodeCallback(int port, void* user)
{
    if (user == nullptr)
        return -1;
    std::lock_guard<std::mutex> live(g_liveEnginesMutex);
    auto* engine = static_cast<QRealPlayFunction*>(user);
    if (g_liveEngines.count(engine) != 0)
        emit engine->SignalFisheyeStreamOccur(port);
    return 0;
}

void QRealPlayFunction::CrowdDataCallback(const Nexa::IvsCrowdGrid* grid, int wnd, void* user)
{
    EmitCrowdDistriMap(user, grid, wnd);
}

void QRealPlayFunction::EmitCrowdDistriMap(void* user, const Nexa::IvsCrowdGrid* grid, int wnd)
{
    if (grid == nullptr || user == nullptr || grid->data == nullptr || grid->width <= 0 || grid->height <= 0)
        return;
    std::lock_guard<std::mutex> live(g_liveEnginesMutex);
    auto* engine = static_cast<QRealPlayFunction*>(user);
    if (g_liveEngines.count(engine) == 0)
        return;
    // The grid is the component's and lasts only for this call.
    const QByteArray copy(reinterpret_cast<const char*>(grid->data), int(qint64(grid->width) * grid->height));
    emit engine->sgnCrowDistriMap(wnd, grid->width, grid->height, copy);
}

int QRealPlayFunction::IntelligentCallback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    if (message == nullptr || user == nullptr)
        return -1;
    if (message->nMsgType != OrbSdk::ORBSDK_MSG_INTELLIGENT_DATA)
        return 0;
    auto* data = dynamic_cast<OrbSdk::ORBSDKIntelligentMsg*>(message);
    if (data == nullptr || message->pData == nullptr)
        return 0;
    auto* engine = static_cast<QRealPlayFunction*>(user);
    // The data reach the overlay on this thread, uncopied; the lock keeps the port and the component.
    Lock lock(engine->m_mutexPlayInfo);
    WndPlayInfo_t info;
    if (engine->m_pIvsDraw != nullptr && engine->FindWndBySession(data->nSessionId, 0, false, &info) == 0 &&
        info.nPlayPort > 0)
        engine->m_pIvsDraw->InputIntelligentData(info.nPlayPort, static_cast<const char*>(message->pData),
                                                 data->nDataLen);
    return 0;
}

WndPlayInfo_t* QRealPlayFunction::Record(int wnd)
{
    const auto it = m_mapWndPlayInfo.find(wnd);
    return it != m_mapWndPlayInfo.end() ? it->second : nullptr;
}

WndPlayInfo_t* QRealPlayFunction::RecordOnPort(int port)
{
    for (auto& entry : m_mapWndPlayInfo) {
        if (entry.second->nPlayPort == port)
            return entry.second;
    }
    return nullptr;
}

bool QRealPlayFunction::CameraAndPort(int wnd, std::string* cameraId, int* port)
{
    Lock lock(m_mutexPlayInfo);
    const WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return false;
    *cameraId = info->strCameraId;
    *port = info->nPlayPort;
    return true;
}

int QRealPlayFunction::GetWndPlayInfo(int wnd, WndPlayInfo_t* out)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (out == nullptr || info == nullptr)
        return -1;
    *out = *info;
    return 0;
}

int QRealPlayFunction::SetWndPlayInfo(int wnd, const WndPlayInfo_t* in)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (in == nullptr || info == nullptr)
        return -1;
    *info = *in;
    return 0;
}

void QRealPlayFunction::SetWndOpenDirect(int wnd, bool direct)
{
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* info = Record(wnd))
        info->bOpenDirect = direct;
}

int QRealPlayFunction::FindWndBySession(int session, int newSession, bool replace, WndPlayInfo_t* out)
{
    // Session numbers start at 0; a record without a stream holds -1 and answers no report.
    if (out == nullptr || session < 0)
        return -1;
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        WndPlayInfo_t* info = entry.second;
        if (info->nSessionId != session)
            continue;
        *out = *info;
        if (replace)
            info->nSessionId = newSession;
        return 0;
    }
    return -1;
}

void QRealPlayFunction::SetWndPlayInfoBySession(int session, const WndPlayInfo_t* in)
{
    if (in == nullptr || session < 0)
        return;
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        if (entry.second->nSessionId == session)
            *entry.second = *in;
    }
}

void QRealPlayFunction::ClearWndPlayInfo(WndPlayInfo_t& info)
{
    info.strCameraId.clear();
    info.nSessionId = -1;
    info.nPlayPort = 0;
    info.hPlayWnd = 0;
    info.nStreamType = 0;
    info.bSoundOpen = 0;
    info.bSound2Open = 0;
    info.nLinkFlagA = 0;
    info.bTalkOpen = 0;
    info.bTalk2Open = 0;
    info.bFisheyeOn = 0;
    info.nLinkFlagB = 0;
    info.bInstantReplay = 0;
    info.nPlayMode = 0;
    info.bRecording = 0;
    info.bEZoom = 0;
    info.nProvider = 0;
    info.nState = 0;
    info.nOpenFailCode = 0;
    info.nPicWidth = 0;
    info.nPicHeight = 0;
    info.bSwitchPending = 0;
    info.nSplitKind = 0;
    info.nDevType = 0;
    info.bOpenFlag = false;
    info.bOpenDirect = false;
    info.bCrowdMap = false;
    info.bTrackRegion = false;
    info.bTrackPoint = false;
    info.bTrackObject = false;
    info.bDevType10 = false;
    info.nCloseReason = 0;
    info.bIvsRule = true;
    info.bIvsKind3 = true;
    info.bIvsObject = true;
    info.nTalkPort = -1;
    info.fTemperature = -273.0f;
    info.tReplayPos = 0;
    info.tReplayLastEnd = 0;
    info.tReplayEnd = 0;
    info.vecReplayRecords.clear();
    info.bMousePtz = 0;
    info.b3DPosition = 0;
    info.nLastPtzSpeed = 0;
    info.nLastPtzDirection = 3;
}

int QRealPlayFunction::ExchangeWndPlayInfo(int wndA, int wndB)
{
    if (wndA == wndB)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* infoA = Record(wndA);
    WndPlayInfo_t* infoB = Record(wndB);
    if (infoA == nullptr || infoB == nullptr)
        return -1;
    if (infoA->nState != 0 && m_pVideoPlayDlg != nullptr)
        m_pVideoPlayDlg->ShowWndBtns(true, wndB);
    std::swap(*infoA, *infoB);
    // Stream reports, the replay timer and reopening find their window by it.
    infoA->nWndIndex = wndA;
    infoB->nWndIndex = wndB;
    for (WndPlayInfo_t* info : {infoA, infoB}) {
        if (info->nState != 0 && info->nPlayPort > 0 && m_pIvsDraw != nullptr)
            m_pIvsDraw->SetIvsDataCallback(info->nPlayPort, &QRealPlayFunction::CrowdDataCallback, info->nWndIndex,
                                           this);
    }
    // A remembered failure stays with its record.
    auto failedA = m_mapOpenFailed.find(wndA);
    auto failedB = m_mapOpenFailed.find(wndB);
    const bool hadA = failedA != m_mapOpenFailed.end();
    const bool hadB = failedB != m_mapOpenFailed.end();
    WndPlayInfo_t copyA = hadA ? failedA->second : WndPlayInfo_t();
    WndPlayInfo_t copyB = hadB ? failedB->second : WndPlayInfo_t();
    m_mapOpenFailed.erase(wndA);
    m_mapOpenFailed.erase(wndB);
    if (hadA)
        m_mapOpenFailed[wndB] = copyA;
    if (hadB)
        m_mapOpenFailed[wndA] = copyB;
    // The sound follows the video it belongs to, as when the selection moves.
    OnScreenFocusChange(wndA, wndB);
    return 0;
}

void QRealPlayFunction::RefreshVideo(int /*wnd*/)
{
    // The render component repaints its ports by itself.
}

void QRealPlayFunction::SetWndTemperature(int wnd, float value)
{
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* info = Record(wnd))
        info->fTemperature = value;
}

void QRealPlayFunction::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_nTimerId) {
        QObject::timerEvent(event);
        return;
    }
    if (m_pRender == nullptr || m_pVideoPlayDlg == nullptr)
        return;
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        WndPlayInfo_t* info = entry.second;
        if (info->bInstantReplay != 1)
            continue;
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
        if (m_pRender->GetPlayedTime(info->nPlayPort, &year, &month, &day, &hour, &minute, &second) <= 100)
            continue;
        const QDateTime played(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
        const int seconds = int(played.toSecsSinceEpoch());
        // The receiver may turn the window back to live at once, taking the lock again.
        if (info->tReplayLastEnd < seconds)
            emit sgnInstantReplayOver(info->nWndIndex);
        else
            info->tReplayPos = seconds;
        m_pVideoPlayDlg->SetInstantReplayPos(info->nWndIndex, quint64(info->tReplayPos));
    }
}
