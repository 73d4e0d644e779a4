// Instant replay in a window of the live-play engine: the window's recordings of the last minutes are asked
// of the record query component, its live stream makes way for a playback session in the same surface, and
// the live stream comes back at the end.

#include <cstring>

#include <QDateTime>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/realplayresults.h"
#include "View/Common/channelidfunc.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kLogStopPlay = 4;
const int kQueryUnauthorized = 2;
const int kPlaybackUnauthorized = 17;
const int kValidPlayedTime = 100;

qint64 SecondsOf(const Nexa::TalRecordTime& time)
{
    const QDateTime local(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second),
                          Qt::LocalTime);
    return local.toSecsSinceEpoch();
}

// Device types whose recorded streams carry overlays.
bool HasReplayOverlay(int type)
{
    switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 14:
        return true;
    default:
        return false;
    }
}

// Device types whose live streams carry analysis data for the overlay.
bool HasLiveOverlay(int type)
{
    return HasReplayOverlay(type) || type == 13;
}

int PlaybackStreamType(int liveStreamType)
{
    return liveStreamType == 1 ? 1 : 2;
}
} // namespace

void QRealPlayFunction::ConnectInstantReplay()
{
    connect(this, &QRealPlayFunction::sgnQueryInfoNotify, this, &QRealPlayFunction::OnQueryInfoNotify);
    connect(this, &QRealPlayFunction::SignalRtspCtrl, this, &QRealPlayFunction::OnRtspCtrl);
    // The window is looked up on the GUI thread: a playback stop waits for the component's thread, so that
    // thread must not wait for the record lock.
    connect(this, &QRealPlayFunction::sgnPlaybackFailedReport, this, &QRealPlayFunction::OnPlaybackFailedReport,
            Qt::QueuedConnection);
}

qint64 QRealPlayFunction::GetPlayedTime(int wnd)
{
    if (m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    if (info->nState != 1)
        return -1;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (m_pRender->GetPlayedTime(info->nPlayPort, &year, &month, &day, &hour, &minute, &second) <= kValidPlayedTime)
        return -1;
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime).toSecsSinceEpoch();
}

void QRealPlayFunction::QueryInstantReplay(int wnd, const std::string& channel, qint64 begin, qint64 end)
{
    if (m_pQuery == nullptr)
        return;
    if (m_pQuery->IsQueryBusy()) {
        OnMsg(QObject::tr("Query is busy, please wait!"));
        return;
    }
    Nexa::QueryRecMsg message;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = Record(wnd);
        if (info != nullptr) {
            info->tReplayPos = int(begin);
            info->tReplayEnd = int(end);
            info->vecReplayRecords.clear();
            m_nQueryWnd = wnd;
            message.nStreamType = PlaybackStreamType(info->nStreamType);
        } else {
            message.nStreamType = 2;
        }
    }
    std::strncpy(message.szCameraId, channel.c_str(), sizeof message.szCameraId - 1);
    message.nRecordType = -1;
    message.tBegin = quint64(begin);
    message.tEnd = quint64(end);
    message.pSubscriber = this;
    m_pQuery->QueryRecordTal(&message, 1);
}

int QRealPlayFunction::OnQueryRecordResult(Nexa::QueryRecFileSet* set, int code, int)
{
    if (code == kQueryUnauthorized) {
        emit sgnMsg(QObject::tr("Unauthorized!"));
        return -1;
    }
    if (set == nullptr || set->pRecFiles == nullptr)
        return -1;
    const Nexa::RecFiles& block = set->pRecFiles[0];
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(m_nQueryWnd);
    if (info == nullptr)
        return -1;
    if (block.nRecordCount <= 0 || block.pFiles == nullptr) {
        emit sgnMsg(QStringLiteral("%1%2%3")
                        .arg(QObject::tr("Window"))
                        .arg(m_nQueryWnd + 1)
                        .arg(QObject::tr(" has no record!")));
        return -1;
    }
    for (int i = 0; i < block.nRecordCount; ++i) {
        qint64 begin = SecondsOf(block.pFiles[i].stStartTime);
        const qint64 end = SecondsOf(block.pFiles[i].stEndTime);
        if (end <= info->tReplayPos)
            continue;
        if (begin <= info->tReplayPos)
            begin = info->tReplayPos;
        info->vecReplayRecords.emplace_back(int32_t(begin), int32_t(end));
        info->tReplayLastEnd = int(end);
    }
    emit sgnQueryInfoNotify(m_nQueryWnd);
    return 0;
}

int QRealPlayFunction::OnSmartSearchResult(int, int, const void*)
{
    return 0;
}

int QRealPlayFunction::OnQueryRecordDate(const char*, const char*, int, int)
{
    return 0;
}

int QRealPlayFunction::OnQueryProgress(void*)
{
    return 0;
}

int QRealPlayFunction::OnDownloadPicture(int, int)
{
    return 0;
}

void QRealPlayFunction::OnQueryInfoNotify(int nWndId)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    // Held throughout: every step below takes the lock again on this thread.
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(nWndId);
    // A window closed while its recordings were asked for stays closed.
    if (info == nullptr || info->nState == 0 || info->nState == 4)
        return;
    m_pVideoPlayDlg->ShowInstantReplayBar(nWndId, true);
    // The crowd map goes off with the live stream and comes back with the live stream's first picture.
    RememberCrowdWindow(nWndId);
    StopLiveForReplay(nWndId);
    const int result = StartInstantReplay(nWndId, info->tReplayPos, info->tReplayEnd);
    if (result != 0) {
        WKL_ERROR("StartInstantReplay failed! wnd = %d, result = %d", nWndId, result);
        ForgetCrowdWindow(nWndId);
    }
    m_pVideoPlayDlg->InitInstantReplayBar(nWndId, quint64(info->tReplayEnd));
    m_pVideoPlayDlg->SetInstantReplayRecords(nWndId, info->vecReplayRecords);
}

int QRealPlayFunction::StopLiveForReplay(int wnd)
{
    if (m_pRealStream == nullptr || m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    if (info->nPlayPort > 0) {
        if (info->bSoundOpen == 1)
            m_pRender->CloseSound(info->nPlayPort, 0);
        if (info->bSound2Open == 1)
            m_pRender->CloseSound(info->nPlayPort, 1);
        info->bSoundOpen = 0;
        info->bSound2Open = 0;
    }
    ResetReplayZoom(wnd, info->hPlayWnd);
    if (info->nSessionId >= 0)
        m_pRealStream->CloseStream(info->nSessionId);
    if (info->nPlayPort > 0) {
        StopFisheye(info->nPlayPort);
        m_pRender->ClosePort(info->nPlayPort);
    }
    CloseIvsDraw(info->nPlayPort, info->strCameraId, info->nSessionId);
    if (m_pIvsDraw != nullptr)
        SetCrowdMapVisible(wnd, false);
    // Late reports of the live stream must find no window; a port number may be handed out again.
    info->nSessionId = -1;
    info->nPlayPort = 0;
    return 0;
}

// The selected window goes back to the whole picture before its port closes; the zoom state keyed by the
// surface is forgotten, so that the next port starts unzoomed.
void QRealPlayFunction::ResetReplayZoom(int wnd, quint64 hWnd)
{
    EZoomByRect(wnd, 1, 1, 1, 1, 1, true);   // refused for any window but the selected one
    RemoveEZoomPort(hWnd);
}

int QRealPlayFunction::StartInstantReplay(int wnd, qint64 begin, qint64 end)
{
    if (m_pPlayback == nullptr || m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    const std::string& channel = info->strCameraId;
    const size_t firstDollar = channel.find('$');
    const size_t lastDollar = channel.rfind('$');
    qint64 deviceId = -1;
    int channelNo = -1;
    if (firstDollar == std::string::npos ||
        ParseChannelIdString(channel.c_str(), &deviceId, &channelNo) != 0)
        return kNoRecord;
    const std::string key =
        channel + "#" + channel.substr(0, firstDollar) + "#" + channel.substr(lastDollar + 1);

    const long session = m_pPlayback->StartPlayback(key.c_str(), begin, end, m_pRender->GetPlaybackSink(), m_pRender,
                                                    nullptr, PlaybackStreamType(info->nStreamType), nullptr, 0, 0);
    if (session < 0) {
        WKL_ERROR("StartPlayback failed! wnd = %d", wnd);
        return kStreamRefused;
    }
    int port = 0;
    if (m_pRender->SetPlayParam(info->nProvider, SurfaceOf(info->hPlayWnd), &port) != 0) {
        m_pPlayback->StopPlayback(session);
        return kPlayParamRefused;
    }
    if (m_pRender->SetPlaySession(port, session) != 0) {
        m_pPlayback->StopPlayback(session);
        m_pRender->ClosePort(port);
        return kPlaySessionRefused;
    }
    AddEZoomPort(info->hPlayWnd, port);
    const int devType = info->nDevType;
    if (m_pIvsDraw != nullptr && HasReplayOverlay(devType)) {
        m_pIvsDraw->OpenDrawPort(port, SurfaceOf(info->hPlayWnd), m_pRender->GetPortHandle(port), 0);
        m_pRender->RegisterDrawFun(port, m_pIvsDraw->GetDrawFunction(), m_pIvsDraw->GetDrawUser(port));
        m_pRender->SetIvsDrawer(port, m_pIvsDraw->GetDrawHandler(), m_pIvsDraw);
        m_pRender->StartRender(port);
    }
    info->nSessionId = int(session);
    info->nPlayPort = port;
    info->bInstantReplay = 1;
    info->tReplayPos = int(begin);
    info->tReplayEnd = int(end);
    ApplyDebugPortOption(port);
    return 0;
}

int QRealPlayFunction::StopInstantReplay(int wnd, bool clearSound)
{
    if (m_pPlayback == nullptr || m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    // Only a replay's session and port are the replay's to release.
    if (info->bInstantReplay == 1) {
        if (info->nPlayPort > 0) {
            if (info->bSoundOpen == 1)
                m_pRender->CloseSound(info->nPlayPort, 0);
            if (info->bSound2Open == 1)
                m_pRender->CloseSound(info->nPlayPort, 1);
        }
        ResetReplayZoom(wnd, info->hPlayWnd);
        if (info->nSessionId >= 0)
            m_pPlayback->StopPlayback(info->nSessionId);
        if (info->nPlayPort > 0) {
            m_pRender->ClosePort(info->nPlayPort);
            if (m_pIvsDraw != nullptr)
                m_pIvsDraw->CloseDrawPort(info->nPlayPort);
        }
        info->nSessionId = -1;
        info->nPlayPort = 0;
    }
    if (clearSound) {
        info->bSoundOpen = 0;
        info->bSound2Open = 0;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(info->strCameraId.c_str(), &deviceId, &channelNo) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStopPlay, deviceId, channelNo, std::string());
    return 0;
}

int QRealPlayFunction::ReturnToLive(int wnd)
{
    if (m_pRealStream == nullptr || m_pRender == nullptr)
        return kNoComponent;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return kNoRecord;
    info->nState = 3;
    info->bInstantReplay = 0;
    const std::string channel = info->strCameraId;
    const long session = m_pRealStream->GetStream(channel.c_str(), info->nStreamType, m_pRenderSink, m_pRender, this,
                                                  info->nStreamArg1, info->nStreamArg2);
    if (session < 0) {
        ReleaseRefusedOpen(wnd, -1, 0);
        return kStreamRefused;
    }
    int port = 0;
    if (m_pRender->SetPlayParam(info->nProvider, SurfaceOf(info->hPlayWnd), &port) != 0) {
        ReleaseRefusedOpen(wnd, int(session), 0);
        return kPlayParamRefused;
    }
    if (m_pRender->SetPlaySession(port, int(session)) != 0) {
        ReleaseRefusedOpen(wnd, int(session), port);
        return kPlaySessionRefused;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channel.c_str(), &deviceId, &channelNo) != 0) {
        ReleaseRefusedOpen(wnd, int(session), port);
        return kNoRecord;
    }
    if (m_pIvsDraw != nullptr && HasLiveOverlay(info->nDevType)) {
        emit sgnOpenVideoNotify(wnd, channel, info->nDevType);
        BindIvsDraw(wnd, port, info->hPlayWnd, info->nDevType, true, channel, int(session));
    }
    info->nSessionId = int(session);
    info->nPlayPort = port;
    ApplyDebugPortOption(port);
    m_pVideoPlayDlg->SetWndText(wnd, TextWithOpenFailures(tr("Video requesting..."), channel, info->nStreamType),
                                false);
    return 0;
}

void QRealPlayFunction::ResumeInstantReplay(int wnd)
{
    if (m_pRender == nullptr)
        return;
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* info = Record(wnd))
        m_pRender->Resume(info->nPlayPort);
}

void QRealPlayFunction::PauseInstantReplay(int wnd)
{
    if (m_pRender == nullptr)
        return;
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* info = Record(wnd))
        m_pRender->Pause(info->nPlayPort);
}

void QRealPlayFunction::OnRtspCtrl(int iPort, bool bPause)
{
    if (m_pPlayback == nullptr || iPort <= 0)
        return;
    Lock lock(m_mutexPlayInfo);
    const WndPlayInfo_t* info = RecordOnPort(iPort);
    if (info != nullptr && info->bInstantReplay == 1 && info->nSessionId >= 0) {
        if (bPause)
            m_pPlayback->PausePlayback(info->nSessionId);
        else
            m_pPlayback->SetPlaybackSpeed(info->nSessionId, 1.0f);
    }
}

int QRealPlayFunction::OnStreamRunState(int, int, int, int, void*)
{
    return 0;
}

int QRealPlayFunction::OnFilePlayOver(int64_t, int, void*)
{
    return 0;
}

int QRealPlayFunction::OnPlaybackNotify(int, int64_t, void*)
{
    return 0;
}

int QRealPlayFunction::OnPlaybackFailed(int code, int, int, int64_t session, void*)
{
    emit sgnPlaybackFailedReport(code, qint64(session));
    return 0;
}

void QRealPlayFunction::OnPlaybackFailedReport(int code, qint64 session)
{
    int wnd = -1;
    {
        Lock lock(m_mutexPlayInfo);
        for (auto& entry : m_mapWndPlayInfo) {
            const WndPlayInfo_t* info = entry.second;
            if (info->bInstantReplay == 1 && info->nSessionId >= 0 && info->nSessionId == session) {
                wnd = info->nWndIndex;
                break;
            }
        }
    }
    // A session that no window plays any more is nobody's concern.
    if (wnd < 0)
        return;
    if (code == kPlaybackUnauthorized)
        OnMsg(QObject::tr("Unauthorized!"));
    emit sgnPlaybackFailed(wnd);
}
