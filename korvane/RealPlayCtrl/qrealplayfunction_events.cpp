// Stream events of the live-play engine: the components report on their own threads; the engine only
// copies the arguments into signals, and the slots below do the work on the GUI thread.

#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/streamrefusalreason.h"
#include "System/qsystem.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
// Overlay buttons of the window area's bar (the ids its listeners receive).
const int kRecordBtn = 0;
const int kSoundBtn = 3;
} // namespace

// --- Nexa::IRealStreamListener ------------------------------------------------------------------------------

int QRealPlayFunction::OnGetStreamResult(int result, long session, void* state)
{
    emit sgnGetStreamResult(result, session, state);
    return 0;
}

int QRealPlayFunction::OnCloseStreamResult(int, long, void*)
{
    return 0;
}

int QRealPlayFunction::OnStreamRunState(int runState, long session, void* state)
{
    emit sgnStreamRunState(runState, session, state);
    return 0;
}

int QRealPlayFunction::OnReGetStreamResult(int result, long oldSession, long newSession, void* state)
{
    emit sgnReGetStreamResult(result, oldSession, newSession, state);
    return 0;
}

int QRealPlayFunction::OnFirstStreamOccur(int result, long session, void* state)
{
    emit sgnFirstStreamOccur(result, session, state);
    return 0;
}

int QRealPlayFunction::OnStreamNotify(long session, void* state)
{
    emit sgnStreamNotify(session, state);
    return 0;
}

int QRealPlayFunction::OnStreamTimeOut(long session, void* state)
{
    emit sgnStreamTimeOut(session, state);
    return 0;
}

int QRealPlayFunction::OnOpenFailedNotify(int code, long session)
{
    emit SignalOpenFailedNotify(code, session);
    return 0;
}

// --- GUI-thread slots ---------------------------------------------------------------------------------------

QString QRealPlayFunction::GetStreamResultText(int code, bool flag)
{
    switch (code) {
    case 0:
        return QString();
    case 1:
        return flag ? QString() : tr("Video open failed!");
    case 2:
        return tr("Unauthorized!");
    case 3:
        return tr("Unknow channel!");
    case 4:
        return tr("Device offline!");
    case 15:
        return tr("User name unvalid!");
    case 16:
        return tr("Password unvalid!");
    default:
        return tr("Open video failed!");
    }
}

QString QRealPlayFunction::GetOpenFailedText(int code)
{
    if (code == 17)
        return tr("Unauthorized!");
    return tr("Open video failed!") + StreamRefusalReason(code);
}

QString QRealPlayFunction::TextWithOpenFailures(const QString& first, const std::string& channel,
                                                int streamType) const
{
    QString text = first;
    for (const auto& entry : m_mapOpenFailed) {
        if (entry.second.strCameraId == channel && entry.second.nStreamType == streamType)
            text = GetOpenFailedText(entry.second.nOpenFailCode);
    }
    return text;
}

void QRealPlayFunction::GetStreamResult(int result, long session, void*)
{
    if (m_pVideoPlayDlg == nullptr || result == 0)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(session), 0, false, &info) != 0)
        return;
    const int wnd = info.nWndIndex;
    ForgetCrowdWindow(wnd);
    m_pVideoPlayDlg->SetWndText(wnd, GetStreamResultText(result, false), false);
    info.nState = 2;
    int state = 1;
    if (info.bSwitchPending == 1) {
        info.bSwitchPending = 0;
        state = info.nStreamType == 1 ? 5 : (info.nStreamType == 2 || info.nStreamType == 3 ? 7 : -1);
    }
    ReleaseFailedStream(info);
    SetWndPlayInfo(wnd, &info);
    if (state >= 0)
        m_pVideoPlayDlg->NotifyVideoStateChanged(info.strCameraId.c_str(), state);
}

void QRealPlayFunction::FirstStreamOccur(int result, long session, void*)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(session), 0, false, &info) != 0)
        return;
    if (result != 0) {
        // The title tells what the window has now, as when the pointer enters it.
        ShowStreamInfo(&info, info.nState == 1 || info.nState == 4);
        ForgetCrowdWindow(info.nWndIndex);
        return;
    }
    const int wnd = info.nWndIndex;
    info.nState = 1;
    m_nLastFirstFrameWnd = wnd;
    int state = 0;
    if (info.bSwitchPending == 1) {
        info.bSwitchPending = 0;
        state = info.nStreamType == 1 ? 4 : (info.nStreamType == 2 || info.nStreamType == 3 ? 6 : 0);
    }
    SetWndPlayInfoBySession(int(session), &info);
    AddEZoomPort(info.hPlayWnd, info.nPlayPort);
    m_pVideoPlayDlg->SetWndText(wnd, QString(), false);
    // The video paints the surface from here on; the surface must not paint over it.
    m_pVideoPlayDlg->SetWndUpdatesEnabled(wnd, false);
    m_pVideoPlayDlg->NotifyVideoStateChanged(info.strCameraId.c_str(), state);
    const bool showRules = QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule;
    ShowIvsRule(wnd, showRules);
    ShowIvsObject(wnd, showRules);
    if (wnd == m_nCrowdRestoreWnd)
        SetCrowdMapVisible(wnd, true);
}

void QRealPlayFunction::StreamRunState(int, long session, void*)
{
    if (m_pVideoPlayDlg == nullptr || m_pRender == nullptr)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(session), 0, false, &info) != 0)
        return;
    const int wnd = info.nWndIndex;
    info.bSoundOpen = 0;
    info.bSound2Open = 0;
    info.bRecording = 0;
    info.bCrowdMap = false;
    // The recording and the sound ended with the picture: their buttons must not say they still run.
    m_pVideoPlayDlg->SetBtnState(kRecordBtn, 0);
    m_pVideoPlayDlg->SetBtnState(kSoundBtn, 0);
    SetWndPlayInfo(wnd, &info);
    m_pVideoPlayDlg->SetWndText(wnd, tr("Video Exception"), false);
    // The session stays: the stream component reconnects by itself and the port shows it again then.
    m_pVideoPlayDlg->SetWndUpdatesEnabled(wnd, true);
    m_pRender->ClosePort(info.nPlayPort);
    RemoveEZoomPort(info.hPlayWnd);
    if (m_pIvsDraw != nullptr) {
        m_pIvsDraw->CloseDrawPort(info.nPlayPort);
        SetCrowdMapVisible(wnd, false);
    }
}

void QRealPlayFunction::ReGetStreamResult(int, long oldSession, long newSession, void*)
{
    if (m_pVideoPlayDlg == nullptr || m_pRender == nullptr)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(oldSession), int(newSession), true, &info) != 0)
        return;
    m_pRender->ResetPlaySession(oldSession, newSession);
    // The analysis data follow the stream to its new number.
    if (m_pIntelligent != nullptr &&
        m_pIntelligent->UnsubscribeIntelligent(info.strCameraId.c_str(), int(oldSession)) == 0)
        m_pIntelligent->SubscribeIntelligent(info.strCameraId.c_str(), int(newSession));
}

void QRealPlayFunction::StreamNotify(long session, void*)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(session), 0, false, &info) != 0)
        return;
    m_pVideoPlayDlg->SetWndText(info.nWndIndex,
                                TextWithOpenFailures(tr("Video requesting..."), info.strCameraId, info.nStreamType), false);
}

void QRealPlayFunction::StreamTimeOut(long session, void*)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    WndPlayInfo_t info;
    if (FindWndBySession(int(session), 0, false, &info) != 0)
        return;
    m_pVideoPlayDlg->SetWndText(
        info.nWndIndex, TextWithOpenFailures(tr("query stream timeout"), info.strCameraId, info.nStreamType), false);
    ForgetCrowdWindow(info.nWndIndex);
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* record = Record(info.nWndIndex))
        record->nState = 3;
}

void QRealPlayFunction::OnMsg(QString text)
{
    TalClientApp().AddNotification(tr("Prompt"), text, 1);
}

void QRealPlayFunction::OnDealOpenFailedNotify(int iResult, long lSession)
{
    if (m_pVideoPlayDlg == nullptr || lSession < 0)
        return;
    WndPlayInfo_t copy;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* found = nullptr;
        for (auto& entry : m_mapWndPlayInfo) {
            if (entry.second->nSessionId == int(lSession)) {
                found = entry.second;
                break;
            }
        }
        if (found == nullptr)
            return;
        found->nOpenFailCode = iResult;
        copy = *found;
    }
    const int wnd = copy.nWndIndex;
    m_mapOpenFailed[wnd] = copy;
    m_pVideoPlayDlg->SetWndText(wnd, GetOpenFailedText(iResult), false);
    ReleaseFailedStream(copy);
    Lock lock(m_mutexPlayInfo);
    if (WndPlayInfo_t* record = Record(wnd)) {
        record->nState = 2;
        record->nSessionId = copy.nSessionId;
        record->nPlayPort = copy.nPlayPort;
    }
}

void QRealPlayFunction::ReleaseFailedStream(WndPlayInfo_t& info)
{
    // The component gave up on the request: the failed window keeps its channel and text, but neither the
    // stream nor the port stays taken until the operator closes it.
    if (m_pRealStream != nullptr && info.nSessionId >= 0)
        m_pRealStream->CloseStream(info.nSessionId);
    if (m_pRender != nullptr && info.nPlayPort > 0)
        m_pRender->ClosePort(info.nPlayPort);
    CloseIvsDraw(info.nPlayPort, info.strCameraId, info.nSessionId);
    RemoveEZoomPort(info.hPlayWnd);
    info.nSessionId = -1;
    info.nPlayPort = 0;
}

void QRealPlayFunction::OnDataOver(int iPort)
{
    if (iPort <= 0)
        return;
    Lock lock(m_mutexPlayInfo);
    if (const WndPlayInfo_t* info = RecordOnPort(iPort))
        emit sgnInstantReplayOver(info->nWndIndex);
}

void QRealPlayFunction::OnEncChanged(int iPort, int iWidth, int iHeight)
{
    if (iPort <= 0)
        return;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = RecordOnPort(iPort);
    if (info == nullptr)
        return;
    emit sgnPictureSize(info->nWndIndex, iWidth, iHeight);
    if (m_pRender != nullptr && info->bInstantReplay == 1) {
        if (info->bSoundOpen == 1)
            m_pRender->OpenSound(iPort, 0);
        if (info->bSound2Open == 1)
            m_pRender->OpenSound(iPort, 1);
    }
    // The outlines were drawn for the old picture size; the live-view module draws them again.
    if (info->bFisheyeOn == 1)
        ClearFishPointLine(info->nWndIndex);
}

void QRealPlayFunction::OnDigitalSign(int iPort, int, int bSuccess)
{
    // Every recorded picture's signature is reported once checked; only one that did not check out is news
    // for the window (its control closes the video), else each instant replay would end at its first picture.
    if (iPort <= 0 || bSuccess != 0)
        return;
    Lock lock(m_mutexPlayInfo);
    if (const WndPlayInfo_t* info = RecordOnPort(iPort))
        emit sgnDigitalSign(info->nWndIndex);
}
