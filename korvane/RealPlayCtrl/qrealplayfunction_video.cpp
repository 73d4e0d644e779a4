// Opening and closing live video and e-maps in the windows of the live-play engine.

#include <cstring>

#include "Emap/qemapview.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/realplayresults.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
// What the stream request takes of an identifier. A longer one is refused, never cut: cut, it could name
// another channel than the one the live-view right was checked for.
const size_t kMaxCameraIdLength = 29;
const int kLogStartPlay = 3;
const int kLogStopPlay = 4;
// Of the close reasons, this is the one ReopenVideoByDevID looks for.
const int kReasonOffline = 2;
const int kNoFishMode = 15;

// Device types whose streams carry analysis data for the IVS overlay.
bool IsAnalysingDeviceType(int type)
{
    switch (type) {
    // Type 10 is left out on purpose: BindIvsDraw treats it separately, with drawing but without
    // analysis.
    case 1: case 2: case 3: case 4: case 5: case 13: case 14: case 18:
        return true;
    default:
        return false;
    }
}

int DeviceTypeOf(qint64 deviceId)
{
    // Without a device manager the type is 0, which gets no overlay.
    MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
    return devices != nullptr ? devices->GetDeviceType(deviceId) : 0;
}

bool ParsesToDevice(const std::string& cameraId, qint64 deviceId, int* channel)
{
    // An identifier that cannot be parsed belongs to no device, so an idle window with an empty
    // channel does not match.
    qint64 device = -1;
    return ParseChannelIdString(cameraId.c_str(), &device, channel) == 0 && device == deviceId;
}
} // namespace

int QRealPlayFunction::OpenVideo(int provider, const char* cameraId, int streamType, int wnd, quint64 hWnd,
                                 bool openFlag, bool subscribe, int extra1, int extra2)
{
    // Asks for the stream, gives it a render port and then fills the record. A return of 0 means
    // requested, not playing: the window is left in state 3. A failure after the request gives
    // back what was obtained through ReleaseRefusedOpen.
    if (m_pRender == nullptr || m_pRealStream == nullptr || m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    // At most 30 characters are read, which is enough to tell: 29 pass, 30 are refused. A null
    // identifier is refused as well.
    if (cameraId == nullptr || strnlen(cameraId, kMaxCameraIdLength + 1) > kMaxCameraIdLength) {
        WKL_ERROR("Channel id longer than %d characters refused!", int(kMaxCameraIdLength));
        return kStreamRefused;
    }
    // An own copy, because the caller's pointer may lead into a record that the CloseVideo below
    // clears.
    const std::string channel(cameraId);

    std::unique_lock<wkl::DMutex> lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    if (info->nState != 0) {
        // Released so that CloseVideo can do its component and window work without this lock.
        lock.unlock();
        CloseVideo(wnd, false);
        lock.lock();
    }
    // Marked before the request goes out, so FindFreeWnd no longer offers this window while the
    // stream is being asked for.
    info->nState = 3;
    lock.unlock();

    // Called without the lock, as the component also gets this object as its listener.
    const int session = int(m_pRealStream->GetStream(channel.c_str(), streamType, m_pRenderSink, m_pRender, this,
                                                     extra1, extra2));
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channel.c_str(), &deviceId, &channelNo) != 0) {
        WKL_ERROR("Get device id and channel id failed!");
        ReleaseRefusedOpen(wnd, session, 0);
        return kStreamRefused;
    }
    // Written for every request the operator made, granted or not.
    ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStartPlay, deviceId, channelNo, std::string());
    WKL_INFO("GetStream result is %d,iDeviceID = %lld,iChannelID = %d", session, static_cast<long long>(deviceId),
             channelNo);
    // Session 0 is valid; only negative values are failures. ReleaseRefusedOpen draws the same
    // line.
    if (session < 0) {
        WKL_ERROR("GetStream  failed! iDeviceID = %lld,iChannelID = %d", static_cast<long long>(deviceId), channelNo);
        ReleaseRefusedOpen(wnd, session, 0);
        return kStreamRefused;
    }
    // Stays 0 if no port is handed out, and ReleaseRefusedOpen then has none to close.
    int port = 0;
    if (m_pRender->SetPlayParam(provider, SurfaceOf(hWnd), &port) != 0) {
        WKL_ERROR("SetPlayParam  failed! provider = %d,port = %d", provider, port);
        ReleaseRefusedOpen(wnd, session, port);
        return kPlayParamRefused;
    }
    // This joins the stream to the picture: the port knows its surface from the call above and
    // learns its source here.
    if (m_pRender->SetPlaySession(port, session) != 0) {
        WKL_ERROR("SetPlaySession  failed! port = %d,sessionId = %d", port, session);
        ReleaseRefusedOpen(wnd, session, port);
        return kPlaySessionRefused;
    }

    lock.lock();
    // Looked up afresh, because the lock was free during the component calls and the earlier
    // pointer proves nothing now.
    info = Record(wnd);
    if (info == nullptr) {
        lock.unlock();
        WKL_ERROR("Video_Play_Error_NotFindInfo");
        ReleaseRefusedOpen(wnd, session, port);
        return kNoRecord;
    }
    const int devType = DeviceTypeOf(deviceId);
    info->nDevType = devType;
    BindIvsDraw(wnd, port, hWnd, devType, subscribe, channel, session);
    ApplyDebugPortOption(port);
    info->nProvider = provider;
    info->nWndIndex = wnd;
    info->hPlayWnd = hWnd;
    info->strCameraId = channel;
    info->nStreamType = streamType;
    info->nStreamArg1 = extra1;
    info->nStreamArg2 = extra2;
    info->bOpenFlag = openFlag;
    info->bDevType10 = devType == 10;
    info->nPlayPort = port;
    info->nSessionId = session;
    // What belonged to the window's previous stream, from sound and talk to zoom and play mode,
    // starts from zero.
    info->bSoundOpen = 0;
    info->bSound2Open = 0;
    info->bRecording = 0;
    info->bTalkOpen = 0;
    info->bTalk2Open = 0;
    info->bFisheyeOn = 0;
    info->bInstantReplay = 0;
    info->bEZoom = 0;
    info->nPlayMode = 0;
    info->nLinkFlagA = 0;
    // Takes the window off the list of those ReopenVideoByDevID brings back.
    info->nCloseReason = 0;
    info->nState = 3;
    lock.unlock();

    // The text is set after the lock is released; until the picture comes it is what the operator
    // sees.
    m_pVideoPlayDlg->SetWndText(wnd, TextWithOpenFailures(tr("Video requesting..."), channel, streamType), false);
    return 0;
}

void QRealPlayFunction::BindIvsDraw(int wnd, int port, quint64 hWnd, int devType, bool subscribe,
                                    const std::string& channel, int session)
{
    if (m_pIvsDraw == nullptr)
        return;
    // Three cases: type 4, for example, gets drawing, analysis callbacks and a subscription; type
    // 10 gets drawing only; type 7 gets nothing.
    const bool analysing = IsAnalysingDeviceType(devType);
    if (!analysing && devType != 10)
        return;
    // The draw port comes first because the callback, the images and the drawer set below all
    // refer to it.
    m_pIvsDraw->OpenDrawPort(port, SurfaceOf(hWnd), m_pRender->GetPortHandle(port), 0);
    if (analysing) {
        m_pIvsDraw->SetIvsDataCallback(port, &QRealPlayFunction::CrowdDataCallback, wnd, this);
        m_pIvsDraw->RefreshDraw(port, false);
    }
    m_pRender->SetIvsDrawer(port, m_pIvsDraw->GetDrawHandler(), m_pIvsDraw);
    if (analysing) {
        m_pRender->StartRender(port);
        SetFishLinkImages(port);
    }
    m_pRender->RegisterDrawFun(port, m_pIvsDraw->GetDrawFunction(), m_pIvsDraw->GetDrawUser(port));
    if (!analysing)
        return;
    // The decode callback tells the pages once per stream when the port turns out to show a fisheye picture.
    m_pRender->SetDecodeCallback(port, &QRealPlayFunction::DecodeCallback, this);
    // Asked for only when the caller wants it; CloseIvsDraw holds the matching unsubscription.
    if (subscribe && m_pIntelligent != nullptr)
        m_pIntelligent->SubscribeIntelligent(channel.c_str(), session);
}

void QRealPlayFunction::CloseIvsDraw(int port, const std::string& channel, int session)
{
    // A subscription outliving its stream would keep the device's analysis coming for nobody.
    if (m_pIntelligent != nullptr && session >= 0)
        m_pIntelligent->UnsubscribeIntelligent(channel.c_str(), session);
    // Port 0 stands for a window without a port, which has no drawing to close.
    if (m_pIvsDraw != nullptr && port > 0)
        m_pIvsDraw->CloseDrawPort(port);
}

void QRealPlayFunction::SetFishLinkImages(int port)
{
    if (port < 0 || m_pIvsDraw == nullptr)
        return;
    // Built once and shared by later calls. The paths are relative, so they depend on the working
    // directory of the process.
    static const std::vector<std::string> images = {
        "./Skin/theme1/real/fishlink/free1.png",   "./Skin/theme1/real/fishlink/free2.png",
        "./Skin/theme1/real/fishlink/free3.png",   "./Skin/theme1/real/fishlink/active1.png",
        "./Skin/theme1/real/fishlink/active2.png", "./Skin/theme1/real/fishlink/active3.png"};
    m_pIvsDraw->SetLinkPointImages(port, images);
}

void QRealPlayFunction::ReleaseRefusedOpen(int wnd, int session, int port)
{
    // Nothing of a refused open stays with the components; the window is failed, not requesting.
    if (session >= 0)
        m_pRealStream->CloseStream(session);
    if (port > 0)
        m_pRender->ClosePort(port);
    Lock lock(m_mutexPlayInfo);
    // Session -1 and port 0 keep a later CloseVideo from releasing the same things twice. State 2
    // makes the next OpenVideo clean the window up first.
    if (WndPlayInfo_t* info = Record(wnd)) {
        info->nSessionId = -1;
        info->nPlayPort = 0;
        info->nState = 2;
    }
}

void QRealPlayFunction::ReleaseWindowVideo(const WndPlayInfo_t& copy)
{
    // Reads only what is passed in, since CloseVideo has already cleared the live record by now.
    // The stream or playback stops first, then the port it feeds is closed, then zoom and overlay
    // go.
    const int wnd = copy.nWndIndex;
    if (copy.bInstantReplay == 1) {
        // The window replays: its session is the playback component's.
        if (copy.nSessionId >= 0 && m_pPlayback != nullptr)
            m_pPlayback->StopPlayback(copy.nSessionId);
        m_pVideoPlayDlg->ShowInstantReplayBar(wnd, false);
    } else if (copy.nSessionId >= 0) {
        m_pRealStream->CloseStream(copy.nSessionId);
    }
    // The stop is logged only for an identifier that names a channel, so a record without one
    // leaves no entry.
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(copy.strCameraId.c_str(), &deviceId, &channelNo) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStopPlay, deviceId, channelNo, std::string());
    if (copy.nScaleType == 0)
        m_pVideoPlayDlg->SetWndScaleType(wnd, 1, 0, 0);
    if (copy.nPlayPort > 0) {
        // Has to come before ClosePort, because it still addresses the port.
        StopFisheye(copy.nPlayPort);
        m_pRender->ClosePort(copy.nPlayPort);
    }
    // The zoom manager knows the window by its surface, not by its port, so this is done even when
    // no port was open.
    RemoveEZoomPort(copy.hPlayWnd);
    CloseIvsDraw(copy.nPlayPort, copy.strCameraId, copy.nSessionId);
    if (m_pIvsDraw != nullptr) {
        SetCrowdMapVisible(wnd, false);
        emit sgnCloseVideoNotify(wnd, copy.nDevType, copy.strCameraId);
    }
}

void QRealPlayFunction::ResetWndView(int wnd, const std::string* closedChannel, bool reapplyScale)
{
    m_pVideoPlayDlg->SetWndMouseMode(wnd, false, false);
    m_pVideoPlayDlg->SetWndEZoom(wnd, false);
    m_pVideoPlayDlg->SetWndZoomed(wnd, false);
    m_pVideoPlayDlg->SetWndFishMode(wnd, kNoFishMode);
    // A null channel keeps the listeners uninformed, as CloseVideoByDevID wants for a window that
    // is to return.
    if (closedChannel != nullptr)
        m_pVideoPlayDlg->NotifyVideoStateChanged(closedChannel->c_str(), 2);
    m_pVideoPlayDlg->SetWndUpdatesEnabled(wnd, true);
    // Starts at 1, so a query that leaves it untouched leads to no re-applying below.
    int scaleType = 1;
    m_pVideoPlayDlg->GetWndScaleType(wnd, &scaleType);
    if (reapplyScale && scaleType == 0) {
        // Re-applies the custom ratio to the surface the video left.
        m_pVideoPlayDlg->SetWndScaleType(wnd, 1, 0, 0);
        m_pVideoPlayDlg->SetWndScaleType(wnd, 0, 0, 0);
    }
}

int QRealPlayFunction::CloseVideo(int wnd, bool clearText)
{
    // Works in two steps: under the lock the record is copied and cleared, then the components and
    // the window are released from the copy. Others thus see the window idle before the slower
    // work begins.
    if (m_pRealStream == nullptr || m_pRender == nullptr || m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    std::unique_lock<wkl::DMutex> lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    const WndPlayInfo_t copy = *info;
    if (copy.nState == 4) {
        // CloseEmap afterwards still takes the view from the record, so this order depends on
        // ClearWndPlayInfo leaving pEmapView alone.
        ClearWndPlayInfo(*info);
        lock.unlock();
        return CloseEmap(wnd);
    }
    // Only an entry for this very channel and stream type is dropped; a failure noted for another
    // stream of the window remains.
    const auto failed = m_mapOpenFailed.find(wnd);
    if (failed != m_mapOpenFailed.end() && failed->second.strCameraId == copy.strCameraId &&
        failed->second.nStreamType == copy.nStreamType)
        m_mapOpenFailed.erase(failed);
    if (Nexa::IRenderComponent* appRender = TalClientApp().m_pRenderComponent) {
        int talkPort = 0;
        if (appRender->GetOpenTalkPort(&talkPort) == 0 && talkPort > 0)
            appRender->CloseSound(talkPort, 0);
    }
    // Must precede ClearWndPlayInfo, because SwitchTalk looks up the talk port and channel in the
    // record.
    CloseWndTalk(wnd, copy);
    if (copy.nFishMode == 12 || copy.nFishMode == 13 || copy.nFishMode == 14)
        emit sgnCloseFishWndBindStream();
    ClearWndPlayInfo(*info);
    lock.unlock();

    ReleaseWindowVideo(copy);
    if (copy.bFisheyeOn == 1)
        m_pVideoPlayDlg->SetWndScaleType(wnd, 0, 0, 0);
    SetWndFishParam(wnd, -1, -1, true);
    // The text survives only if the window was playing and the caller asked to keep it. The
    // message of a failed or requesting window is removed in either case.
    if (clearText || copy.nState != 1)
        m_pVideoPlayDlg->SetWndText(wnd, QString(), false);
    ResetWndView(wnd, &copy.strCameraId, true);
    m_pVideoPlayDlg->ShowInstantReplayBar(wnd, false);
    return 0;
}

int QRealPlayFunction::CloseAllVideo()
{
    if (m_pRealStream == nullptr || m_pRender == nullptr || m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    // Held over the whole round, unlike in CloseVideo, so no window can be opened by another
    // thread between two that are closed.
    Lock lock(m_mutexPlayInfo);
    emit sgnCloseFishWndBindStream();
    m_pVideoPlayDlg->ShowWndBtns(false, -1);
    for (auto& entry : m_mapWndPlayInfo) {
        const int wnd = entry.first;
        WndPlayInfo_t* info = entry.second;
        // An e-map has no stream to release, so the rest of the round is skipped for it.
        if (info->nState == 4) {
            ClearWndPlayInfo(*info);
            CloseEmap(wnd);
            continue;
        }
        const WndPlayInfo_t copy = *info;
        // A record without a channel has nothing to release, but its text and view are still reset
        // below.
        if (!copy.strCameraId.empty()) {
            if (Nexa::IRenderComponent* appRender = TalClientApp().m_pRenderComponent) {
                int talkPort = 0;
                if (appRender->GetOpenTalkPort(&talkPort) == 0 && talkPort > 0)
                    appRender->CloseSound(talkPort, 0);
            }
            CloseWndTalk(wnd, copy);
            ReleaseWindowVideo(copy);
            SetWndFishParam(wnd, -1, -1, true);
        }
        m_pVideoPlayDlg->SetWndText(wnd, QString(), false);
        ResetWndView(wnd, &copy.strCameraId, !copy.strCameraId.empty());
        if (!copy.strCameraId.empty())
            m_pVideoPlayDlg->ShowInstantReplayBar(wnd, false);
        // Cleared last, because CloseWndTalk above needs the live record.
        ClearWndPlayInfo(*info);
    }
    // With the windows closed the failure notes go altogether, whereas CloseVideo removes just the
    // matching one.
    m_mapOpenFailed.clear();
    return 0;
}

int QRealPlayFunction::CloseVideoByDevID(const char* deviceId, int reason)
{
    // Ends the streams of one device but keeps channel, provider, stream type and surface in the
    // records, so that ReopenVideoByDevID can bring the windows back.
    if (m_pRealStream == nullptr || m_pRender == nullptr || m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    // A null or non-numeric identifier turns into 0.
    const qint64 device = QByteArray(deviceId != nullptr ? deviceId : "").toLongLong();
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        const int wnd = entry.first;
        WndPlayInfo_t* info = entry.second;
        int channelNo = -1;
        // E-map windows are passed over first, since their strCameraId holds a map and not a
        // channel.
        if (info->nState == 4 || !ParsesToDevice(info->strCameraId, device, &channelNo))
            continue;
        CloseWndTalk(wnd, *info);
        // Gets the live record this time, not a copy, so the port and session may be reset only
        // after it returns.
        ReleaseWindowVideo(*info);
        info->nPlayPort = 0;
        // The record keeps its channel for the reopening, but no longer a stream.
        info->nSessionId = -1;
        if (reason == kReasonOffline) {
            MeridLogic::LogicDeviceInfo record;
            MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
            if (devices == nullptr || devices->GetDeviceInfo(device, record) != 0) {
                // The window is reopened with the others all the same when the device is back.
                WKL_ERROR("Get device failed!");
                m_pVideoPlayDlg->SetWndText(wnd, tr("Device offline!"), false);
            } else {
                // For a device named "Gate" the window reads "Gate Device offline!"; without its
                // record the name is left out.
                m_pVideoPlayDlg->SetWndText(
                    wnd, QString::fromStdString(record.m_name) + QLatin1Char(' ') + tr("Device offline!"), false);
            }
        } else {
            m_pVideoPlayDlg->SetWndText(wnd, tr("Device exception!"), false);
        }
        info->nState = 2;
        // With reason 2 the window waits for ReopenVideoByDevID; with another reason that method
        // passes it by.
        info->nCloseReason = reason;
        // The listeners hear nothing: the window is to come back.
        ResetWndView(wnd, nullptr, true);
    }
    return 0;
}

int QRealPlayFunction::ReopenVideoByDevID(const char* deviceId)
{
    if (m_pRealStream == nullptr || m_pRender == nullptr || m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    const qint64 device = QByteArray(deviceId != nullptr ? deviceId : "").toLongLong();
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        WndPlayInfo_t* info = entry.second;
        int channelNo = -1;
        // A successful OpenVideo sets the reason to 0, so a second call does not open the same
        // window again.
        if (info->nCloseReason != kReasonOffline || !ParsesToDevice(info->strCameraId, device, &channelNo))
            continue;
        // The window is in state 2, so OpenVideo closes it first and that clears the record. The
        // arguments have to come from a copy.
        const WndPlayInfo_t before = *info;
        if (OpenVideo(before.nProvider, before.strCameraId.c_str(), before.nStreamType, before.nWndIndex,
                      before.hPlayWnd, before.bOpenFlag, true, before.nStreamArg1, before.nStreamArg2) != 0) {
            // Tried again at the next call.
            info->strCameraId = before.strCameraId;
            // The failed attempt may have left the record cleared, so what the next attempt needs
            // is put back from the copy.
            info->nProvider = before.nProvider;
            info->nStreamType = before.nStreamType;
            info->nStreamArg1 = before.nStreamArg1;
            info->nStreamArg2 = before.nStreamArg2;
            info->hPlayWnd = before.hPlayWnd;
            info->bOpenFlag = before.bOpenFlag;
            info->nDevType = before.nDevType;
            // Without the reason the next call would skip this window.
            info->nCloseReason = kReasonOffline;
            info->nState = 2;
        }
    }
    return 0;
}

int QRealPlayFunction::FindFreeWnd(int start, int* out)
{
    // Searches from start to the last window and then from the beginning: with 4 windows and start
    // 2 the order is 2, 3, 0, 1.
    if (m_pVideoPlayDlg == nullptr || out == nullptr || !m_pVideoPlayDlg->IsSplitView())
        return -1;
    const int count = m_pVideoPlayDlg->GetWndCount();
    Lock lock(m_mutexPlayInfo);
    auto idle = [this](int wnd) {
        WndPlayInfo_t* info = Record(wnd);
        // A window without a record is not offered, and neither is a failed or requesting one.
        return info != nullptr && info->nState == 0;
    };
    for (int wnd = start; wnd < count; ++wnd) {
        if (idle(wnd)) {
            *out = wnd;
            return 0;
        }
    }
    // The second bound matters when start lies beyond the last window: the round then stops at
    // count.
    for (int wnd = 0; wnd < start && wnd < count; ++wnd) {
        if (idle(wnd)) {
            *out = wnd;
            return 0;
        }
    }
    *out = start == count ? count - 1 : start;
    // Having no idle window is a success too. The caller then gets start itself, and for a start
    // of 4 among 4 windows the last one, 3. The window handed out may thus be in use, which
    // OpenVideo resolves by closing it.
    return 0;
}

// --- e-maps -------------------------------------------------------------------------------------------------

int QRealPlayFunction::OpenEmapView(int wnd, quint64 hWnd, qint64 mapId, const QString* view)
{
    // Serves both ways of opening a map: with a null view mapId decides, otherwise the view text
    // does and mapId is ignored.
    if (m_pVideoPlayDlg == nullptr)
        return kNoComponent;
    std::unique_lock<wkl::DMutex> lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    // Without a play surface the view would open as a window of its own.
    if (info == nullptr || SurfaceOf(hWnd) == nullptr)
        return kNoRecord;
    if (info->nState == 4) {
        // Another map needs no stream component to go.
        ClearWndPlayInfo(*info);
        CloseEmap(wnd);
    } else if (info->nState != 0) {
        // A window with video goes through the full CloseVideo, outside the lock, before the map
        // takes its place.
        lock.unlock();
        CloseVideo(wnd, false);
        lock.lock();
    }
    // The surface becomes the view's parent, which places the map inside the window and ties its
    // lifetime to the surface.
    auto* emap = new QEmapView(SurfaceOf(hWnd));
    if (view != nullptr)
        emap->SetViewPosition(*view);
    else
        emap->LoadMap(mapId);
    emap->show();
    info->nState = 4;
    info->nWndIndex = wnd;
    info->hPlayWnd = hWnd;
    // The part before the first '$' is kept as the identifier, so "12$abc" gives "12", the same
    // text as opening map 12 by number.
    info->strCameraId = view != nullptr ? view->section(QLatin1Char('$'), 0, 0).toStdString()
                                        : std::to_string(mapId);
    info->pEmapView = emap;
    return 0;
}

int QRealPlayFunction::OpenEmap(qint64 mapId, int wnd, quint64 hWnd)
{
    return OpenEmapView(wnd, hWnd, mapId, nullptr);
}

int QRealPlayFunction::OpenEmapWithView(const QString& view, int wnd, quint64 hWnd)
{
    // The -1 is only a filler, as the view is given.
    return OpenEmapView(wnd, hWnd, -1, &view);
}

int QRealPlayFunction::CloseEmap(int wnd)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    // deleteLater puts the deletion off to the event loop, so the map may be closed from within
    // one of its own handlers.
    if (info->pEmapView != nullptr)
        info->pEmapView->deleteLater();
    // Makes a second close harmless. The window's state is not touched here; the callers clear the
    // record themselves.
    info->pEmapView = nullptr;
    return 0;
}

void QRealPlayFunction::EmapReturn(int wnd)
{
    // The pointer is fetched under the lock, but the change of map runs after its release.
    QEmapView* emap = nullptr;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info == nullptr || info->nState != 4)
            return;
        emap = info->pEmapView;
    }
    // A parent of -1 means the top map is showing, and the call does nothing.
    if (emap != nullptr && emap->GetParentMapId() != -1)
        emap->onGotoMap(emap->GetParentMapId());
}

bool QRealPlayFunction::CanEmapReturn(int wnd)
{
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    // The same conditions as in EmapReturn, so the pages can tell beforehand whether going back
    // would have an effect.
    if (info == nullptr || info->nState != 4 || info->pEmapView == nullptr)
        return false;
    return info->pEmapView->GetParentMapId() != -1;
}

void QRealPlayFunction::SetEmapPartsVisible(bool on)
{
    Lock lock(m_mutexPlayInfo);
    for (auto& entry : m_mapWndPlayInfo) {
        // The view pointer decides here, not the state: windows without a map hold null and are
        // skipped.
        QEmapView* emap = entry.second->pEmapView;
        if (emap == nullptr)
            continue;
        emap->SetPopupsVisible(on);
        // A TV wall that was not opened is left alone, so switching the parts on does not bring
        // one up.
        if (emap->IsTvWallOpened())
            emap->SetTvWallVisible(on);
    }
}
