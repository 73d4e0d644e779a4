// Two-way talk and window sound of the live-play engine. The sound of a window plays only while the window
// has the focus; one talk (device talk or video talk) runs in the whole application, which the render
// component shared by every video area tells through its open talk port.

#include <utility>
#include <vector>

#include <QDebug>

#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "misc/rivulet.h"
#include "nexa/lumarender.h"
#include "wkl/dprintlog.h"

namespace {
const int kSoundBtn = 3;
const int kTalkPortMode = 1;
// The render port of a video talk plays no stream: it is bound to this pseudo session.
const long kVideoTalkSession = 80000000;
const int kVideoTalkAudioType = 0;
// Width and rate have to fit the SDP text below, which announces PCM at 16000. With 16 bits a
// sample that makes 32000 bytes a second for one channel.
const int kVideoTalkBitsPerSample = 16;
const int kVideoTalkSamplesPerSecond = 16000;
const char kVideoTalkSdp[] = "v=0\r\nc=IN IP4 0.0.0.0\r\nm=audio 0 RTP/AVP 97\r\na=rtpmap:97 PCM/16000\r\n\r\n";
// Given to StopTalk when the talk had started but no render port could be obtained for it or bound
// to it.
const int kStopAfterFailedStart = 1;
const int kStopOrdinary = 2;
} // namespace

void QRealPlayFunction::ConnectTalkSignals()
{
    // The listener methods run on the component's thread and only emit. The queued connections
    // carry the results over to this object's thread, where records and widgets are handled, and
    // copy the arguments on the way.
    connect(this, &QRealPlayFunction::sgnStartTalkResult, this, &QRealPlayFunction::OnStartTalkResultNotify,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnStopTalkResult, this, &QRealPlayFunction::OnStopTalkResultNotify,
            Qt::QueuedConnection);
    connect(this, &QRealPlayFunction::sgnTalkStreamTimeOut, this, &QRealPlayFunction::OnTalkStreamTimeOutNotify,
            Qt::QueuedConnection);
}

void QRealPlayFunction::DetachTalkListener()
{
    // Returns once a report in progress has ended: none reaches an engine that is gone.
    if (m_pTalkStream != nullptr)
        m_pTalkStream->RemoveListener(this, nullptr);
}

// --- window sound -------------------------------------------------------------------------------------------

int QRealPlayFunction::SwitchAudio(int wnd, int open, bool updateOnSuccess, int channel, bool updateAlways)
{
    // Needs a playing window (state 1). The two update flags decide whether the outcome is written
    // to the record and the button; with both false the record goes on saying what the operator
    // wanted.
    if (m_pRender == nullptr || m_pVideoPlayDlg == nullptr || m_pTalkStream == nullptr)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr || info->nState != 1)
        return -1;
    if (IsTalking()) {
        // The talk has the audio; what the operator wanted of this window is given up.
        if (open == 1) {
            info->bSoundOpen = 0;
            info->bSound2Open = 0;
            OnMsg(tr("Open audio failed, talk is opening!"));
        }
        return -1;
    }
    // Any value of open other than 1 closes the sound.
    const int result =
        open == 1 ? m_pRender->OpenSound(info->nPlayPort, channel) : m_pRender->CloseSound(info->nPlayPort, channel);
    // Button and flag are written for channel 0 only; the flag of channel 1 is left as it is.
    if ((updateOnSuccess && result == 0) || updateAlways) {
        if (channel == 0) {
            info->bSoundOpen = open;
            m_pVideoPlayDlg->SetBtnState(kSoundBtn, open != 0 ? 1 : 0);
        }
    } else if (open == 1 && result != 0) {
        OnMsg(tr("Open audio failed."));
    }
    // A close that returns -1 marks the window silent whatever the update flags say.
    if (open == 0 && channel == 0 && result == -1) {
        info->bSoundOpen = 0;
        m_pVideoPlayDlg->SetBtnState(kSoundBtn, 0);
    }
    return result;
}

void QRealPlayFunction::OnScreenFocusChange(int oldWnd, int newWnd)
{
    // Moves the sound with the focus, closing the old window's before opening the new one's. Both
    // update flags are false, so a successful close leaves bSoundOpen at 1: a window that loses
    // the focus falls silent and sounds again when the focus returns.
    if (m_pRender == nullptr)
        return;
    WndPlayInfo_t info;
    // The range check also takes -1 for "no window" on either side.
    if (oldWnd >= 0 && oldWnd < MaxWnd && GetWndPlayInfo(oldWnd, &info) == 0) {
        if (info.bSoundOpen != 0)
            SwitchAudio(oldWnd, 0, false, 0, false);
        if (info.bSound2Open != 0)
            SwitchAudio(oldWnd, 0, false, 1, false);
    }
    // A window that is not playing is passed over; its flags are kept.
    if (newWnd >= 0 && newWnd < MaxWnd && GetWndPlayInfo(newWnd, &info) == 0 && info.nState == 1) {
        if (info.bSoundOpen != 0)
            SwitchAudio(newWnd, 1, false, 0, false);
        if (info.bSound2Open != 0)
            SwitchAudio(newWnd, 1, false, 1, false);
    }
}

// --- device talk --------------------------------------------------------------------------------------------

int QRealPlayFunction::SwitchTalk(int wnd, bool open, bool type2)
{
    // Opening is only half done here: 0 means the request is out, and the talk flags are set later
    // by OnStartTalkResultNotify. Closing likewise leaves the clearing to OnStopTalkResultNotify.
    if (m_pTalkStream == nullptr || m_pRender == nullptr)
        return -1;
    if (open) {
        // A window holds one kind of talk at a time.
        WndPlayInfo_t copy;
        if (GetWndPlayInfo(wnd, &copy) != 0)
            return -1;
        if ((type2 && copy.bTalkOpen == 1) || (!type2 && copy.bTalk2Open == 1)) {
            OnMsg(tr("Sound talk error,open failed,can not open local to device voice."));
            return 0;
        }
    }
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr)
        return -1;
    // Points into the record's own string, so it is good only while the lock is held and the
    // record keeps its channel.
    const char* channel = info->strCameraId.c_str();
    if (!open) {
        // Without a talk port there is nothing to end, which counts as success.
        if (info->nTalkPort <= 0)
            return 0;
        // The port and flags stay the window's until the stop result says the talk has ended.
        m_pRender->CloseTalkAudio(info->nTalkPort);
        m_pRender->ClosePort(info->nTalkPort);
        m_pTalkStream->StopTalk(channel, kStopOrdinary);
        return 0;
    }
    if (info->nTalkPort > 0)
        return 0;
    // This question covers the whole application, so a talk in another video area also blocks the
    // new one. The operator gets a message and the caller 0, so ShowTalkResult adds no second one.
    int openTalkPort = 0;
    if (m_pRender->GetOpenTalkPort(&openTalkPort) != 0)
        return -3;
    if (openTalkPort > 0) {
        OnMsg(tr("Sound talk error,audio talk has open."));
        return 0;
    }
    const long session = m_pTalkStream->StartTalk(channel, type2 ? 2 : 1, m_pRenderSink, m_pRender, nullptr);
    // Tested ahead of the general failure so that a busy device keeps its own code: -2 is worded
    // as "talking now", -1 as a parameter error.
    if (session == Nexa::TALK_DEVICE_BUSY)
        return -2;
    if (session <= 0)
        return -1;
    // From here the talk is running, so each failure below has to stop it again before returning.
    int port = 0;
    if (m_pRender->GetFreePort(kTalkPortMode, &port) != 0 || port <= 0) {
        m_pTalkStream->StopTalk(channel, kStopAfterFailedStart);
        return -3;
    }
    if (m_pRender->SetPlaySession(port, session) != 0) {
        // The port was the talk's alone: it goes with the talk.
        m_pRender->ClosePort(port);
        m_pTalkStream->StopTalk(channel, kStopAfterFailedStart);
        return -4;
    }
    // A port above 0 is what marks the window as talking for FindTalkingWnd. It is stored only
    // after the binding succeeded and under the lock, so the handler of the start result finds it
    // in place.
    info->nTalkPort = port;
    return 0;
}

void QRealPlayFunction::ShowTalkResult(bool open, int result)
{
    // Puts SwitchTalk's return codes into words: -2 is a busy device, -3 a missing render port, -4
    // a session that could not be bound. Zero stays silent.
    if (result == 0)
        return;
    if (result == -1)
        OnMsg(tr("Sound talk error,param error."));
    if (open) {
        if (result == -2)
            OnMsg(tr("Sound talk error,talking now."));
        else if (result == -3)
            OnMsg(tr("Sound talk error,get render port error."));
        else if (result == -4)
            OnMsg(tr("Sound talk error,band stream and render error."));
    } else if (result < 0) {
        OnMsg(tr("Sound talk error,Stop failed."));
    }
}

void QRealPlayFunction::CloseWndTalk(int wnd, const WndPlayInfo_t& copy)
{
    // The port is tested besides the flags to catch a talk whose start result is still on its way.
    // Call this before the record is cleared, because SwitchTalk takes the port to close from the
    // record, not from the copy.
    if (copy.bTalkOpen == 1 || copy.bTalk2Open == 1 || copy.nTalkPort > 0)
        SwitchTalk(wnd, false, copy.bTalk2Open == 1);
}

WndPlayInfo_t* QRealPlayFunction::FindTalkingWnd(const QString& camid)
{
    // The caller must hold m_mutexPlayInfo, as the result points to a live record. Latin-1
    // reverses the conversion made by the listener methods, so the identifiers compare byte for
    // byte.
    const QByteArray wanted = camid.toLatin1();
    for (auto& entry : m_mapWndPlayInfo) {
        WndPlayInfo_t* info = entry.second;
        // The channel alone is not enough: several windows may show it, but only one with a talk
        // port can own the result. None is found once the talk has already been taken back.
        if (info->nTalkPort > 0 && wanted == QByteArray::fromStdString(info->strCameraId))
            return info;
    }
    return nullptr;
}

// --- Nexa::ITalkStreamListener (the component's thread) -----------------------------------------------------

int QRealPlayFunction::OnStartTalkResult(int result, const char* cameraId, long session, int audioType,
                                         int bitsPerSample, int samplesPerSecond, int talkType, void* state)
{
    // The identifier is turned into a QString here because the slot runs later, when the
    // component's buffer may be gone. A null pointer becomes an empty string.
    emit sgnStartTalkResult(result, QString::fromLatin1(cameraId != nullptr ? cameraId : ""), session, audioType,
                            bitsPerSample, samplesPerSecond, talkType, state);
    return 0;
}

int QRealPlayFunction::OnStopTalkResult(int result, const char* cameraId, void* state)
{
    emit sgnStopTalkResult(result, QString::fromLatin1(cameraId != nullptr ? cameraId : ""), state);
    return 0;
}

int QRealPlayFunction::OnTalkNotify(int, const char*, void*)
{
    return 0;
}

int QRealPlayFunction::OnTalkStreamTimeOut(int code, const char* cameraId, void* state)
{
    emit sgnTalkStreamTimeOut(code, QString::fromLatin1(cameraId != nullptr ? cameraId : ""), state);
    return 0;
}

int QRealPlayFunction::OnTalkData(const char*, const char*, int, void*)
{
    return 0;
}

// --- talk results (GUI thread) ------------------------------------------------------------------------------

long QRealPlayFunction::OnStartTalkResultNotify(int result, QString camid, long, int audioType, int bitsPerSample,
                                                int samplesPerSecond, int talkType, void*)
{
    std::unique_lock<wkl::DMutex> lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = FindTalkingWnd(camid);
    if (info == nullptr)
        return -1;
    const int wnd = info->nWndIndex;
    if (result == Nexa::TALK_RESULT_OK) {
        if (m_pRender != nullptr && m_pTalkStream != nullptr) {
            // The receiver of the recorded sound is set before the audio opens, so the first data
            // already has somewhere to go.
            m_pRender->SetTalkAudioCallback(info->nTalkPort, m_pTalkStream->GetAudioSink(),
                                            m_pTalkStream->GetTalkContext());
            m_pRender->OpenTalkAudio(info->nTalkPort, audioType, bitsPerSample, samplesPerSecond);
        }
        if (talkType == 2)
            info->bTalk2Open = 1;
        else
            info->bTalkOpen = 1;
        // The lock is released before the window is refreshed, which is why a unique_lock is used
        // and the index was copied earlier.
        lock.unlock();
        RefreshOwnerWnd(wnd);
        return 0;
    }
    // The component took the request but the device refused it: the talk is taken back.
    SwitchTalk(wnd, false, false);
    // The port is cleared at once, without waiting for a stop result. When that result does come,
    // FindTalkingWnd finds no window and it is dropped. SwitchTalk takes the same mutex again on
    // the way, so this relies on its holder being able to lock it twice.
    info->nTalkPort = -1;
    if (talkType == 2)
        info->bTalk2Open = 0;
    else
        info->bTalkOpen = 0;
    lock.unlock();
    OnMsg(result == Nexa::TALK_RESULT_UNAUTHORIZED
              ? tr("Unauthorized!")
              : tr("Sound talk error,open failed,can not open local to device voice."));
    return 0;
}

long QRealPlayFunction::OnStopTalkResultNotify(int result, QString camid, void*)
{
    std::unique_lock<wkl::DMutex> lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = FindTalkingWnd(camid);
    if (info == nullptr)
        return -1;
    // If the stop failed, port and flags stay and the window still counts as talking.
    if (result != 0)
        return 0;
    const int wnd = info->nWndIndex;
    // Until this is reset, SwitchTalk returns early for the window and starts no new talk.
    info->nTalkPort = -1;
    info->bTalkOpen = 0;
    info->bTalk2Open = 0;
    lock.unlock();
    RefreshOwnerWnd(wnd);
    return 0;
}

long QRealPlayFunction::OnTalkStreamTimeOutNotify(int, QString camid, void*)
{
    // Only the index leaves the locked block. SwitchTalk then looks the record up itself, and the
    // flags are cleared when the stop result arrives.
    int wnd = -1;
    {
        Lock lock(m_mutexPlayInfo);
        WndPlayInfo_t* info = FindTalkingWnd(camid);
        if (info == nullptr)
            return -1;
        wnd = info->nWndIndex;
    }
    SwitchTalk(wnd, false, false);
    return 0;
}

// --- video talk ---------------------------------------------------------------------------------------------

void QRealPlayFunction::TalkAudioCallback(const char* data, int length, void*)
{
    // Carries the microphone's sound from the render component to the RTP session opened by
    // OpenVideoTalk.
    RTP_Send(data, length);
}

int QRealPlayFunction::OpenVideoTalk(int wnd, int localPort, const char* peerIp, int peerPort, bool withSdp)
{
    // Unlike a device talk this one waits for no result: port and flag are set within the call. It
    // is refused while this window or the application already has a talk.
    if (m_pRender == nullptr)
        return -1;
    Lock lock(m_mutexPlayInfo);
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr || info->nTalkPort > 0)
        return -1;
    int openTalkPort = 0;
    if (m_pRender->GetOpenTalkPort(&openTalkPort) != 0)
        return -3;
    if (openTalkPort >= 1) {
        OnMsg(tr("Sound talk error,open failed,can not open local to device voice."));
        return -1;
    }
    int port = 0;
    if (m_pRender->GetFreePort(kTalkPortMode, &port) != 0 || port <= 0)
        return -3;
    // The port is not yet in the record, so it has to be closed here if the binding fails.
    if (m_pRender->SetPlaySession(port, kVideoTalkSession) != 0) {
        m_pRender->ClosePort(port);
        return -4;
    }
    info->nTalkPort = port;
    info->bTalkOpen = 1;
    // Remembered so that EndEveryTalk can tell this talk from a device talk, which is closed
    // another way.
    m_nVideoTalkWnd = wnd;
    m_pRender->SetTalkAudioCallback(port, &QRealPlayFunction::TalkAudioCallback, this);
    m_pRender->OpenTalkAudio(port, kVideoTalkAudioType, kVideoTalkBitsPerSample, kVideoTalkSamplesPerSecond);
    // The session is created, described and given its receiver before RTP_Start, so arriving sound
    // finds the talk port ready.
    RTP_Create();
    RTP_SetSDPInfo(withSdp ? kVideoTalkSdp : nullptr);
    // What the unit sends is played on the talk port.
    RTP_SetDataReceiveCallback(m_pRender->GetTalkSink(), m_pRender);
    // A null address becomes an empty string, since it goes both to RTP_Start and to the %s of the
    // log lines.
    const char* peer = peerIp != nullptr ? peerIp : "";
    if (RTP_Start(localPort, peer, peerPort) != 0) {
        OnMsg(tr("Sound talk error,open failed,can not open local to device voice."));
        return -1;
    }
    WKL_INFO("RTP_START(%d) %d %s %d", port, localPort, peer, peerPort);
    qDebug("RTP_START %d %s %d", localPort, peer, peerPort);
    return 0;
}

int QRealPlayFunction::CloseVideoTalk(int wnd)
{
    Lock lock(m_mutexPlayInfo);
    // The RTP session ends before the render port is closed, because what it receives is played on
    // that port.
    RTP_Destroy();
    WndPlayInfo_t* info = Record(wnd);
    if (info == nullptr || info->nTalkPort <= 0)
        return 0;
    if (wnd == m_nVideoTalkWnd)
        m_nVideoTalkWnd = -1;
    const int port = info->nTalkPort;
    if (m_pRender != nullptr) {
        m_pRender->CloseTalkAudio(port);
        m_pRender->ClosePort(port);
    }
    if (m_pTalkStream != nullptr)
        m_pTalkStream->StopTalk(info->strCameraId.c_str(), kStopOrdinary);
    // Cleared here directly, as no stop result is awaited for a video talk.
    info->nTalkPort = -1;
    info->bTalkOpen = 0;
    WKL_INFO("RTP_Destroy(%d)", port);
    return 0;
}

void QRealPlayFunction::EndEveryTalk()
{
    // The windows are collected under the lock and closed afterwards, so the walk over the map is
    // finished before any talk is taken down.
    std::vector<std::pair<int, bool>> talking;
    {
        Lock lock(m_mutexPlayInfo);
        for (const auto& entry : m_mapWndPlayInfo) {
            if (entry.second->nTalkPort > 0)
                talking.emplace_back(entry.first, entry.second->bTalk2Open == 1);
        }
    }
    for (const auto& talk : talking) {
        // A video talk needs CloseVideoTalk: SwitchTalk would close the port but leave the RTP
        // session running.
        if (talk.first == m_nVideoTalkWnd)
            CloseVideoTalk(talk.first);
        else
            SwitchTalk(talk.first, false, talk.second);
    }
}
