// What the record page shows while its windows play and how it reacts to the components' reports: window
// texts and the idle picture, the periodic status work (stream title, time-bar position, requesting texts,
// moving on to the next record file, synchronous follow-up), run-state and failure reports with their error
// texts, the render component's end-of-data, flow-control and picture-size reports, and devices that go
// offline or are removed. Every report reaches these slots on the GUI thread.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <cmath>

#include <QDateTime>
#include <QPixmap>
#include <QThread>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/streamrefusalreason.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "lxgui/lxslider.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"

namespace {
constexpr int kCmdFirstData = 82;
constexpr int kCmdAnswer = 304;
constexpr int kCmdAnswerAgain = 305;
constexpr uint32_t kAccountUnauthorized = 0x11010029;
// Marks the second pass through OnRenderDataOver, which the first pass requests by signal.
constexpr int kRenderDataOverMark = 10000;

int64_t NowSecs()
{
    return QDateTime::currentSecsSinceEpoch();
}
} // namespace

// Needs the toolbar and the video dialog to exist already, since it connects their signals. The
// sliders get their start values before their own connections are made, so setting them up
// triggers neither a volume nor a speed change.
void DeviceRecordMainWgt::InitPlayback()
{
    m_pSpeedSlider = new SliderPopupWidget(this);
    m_pSpeedSlider->hide();
    // Position 4 is normal speed. OnRenderControlNotify counts its slower and faster steps from
    // there, so this range and those loops belong together.
    m_pSpeedSlider->m_pSlider->setRange(1, 7);
    m_pSpeedSlider->m_pSlider->setValue(4);
    m_pSpeedSlider->m_pSlider->setPageStep(1);
    m_pSpeedSlider->m_pSlider->setTracking(true);
    m_pVoiceSlider = new SliderPopupWidget(this);
    m_pVoiceSlider->hide();
    m_pVoiceSlider->m_pSlider->setRange(0, 100);
    m_pVoiceSlider->m_pSlider->setValue(0);
    m_pVoiceSlider->m_pSlider->setPageStep(1);
    // The volume is applied once the operator lets go of the slider.
    m_pVoiceSlider->m_pSlider->setTracking(false);

    connect(this, &DeviceRecordMainWgt::SignalDeviceStatusChanged, this, &DeviceRecordMainWgt::OnDeviceStatusChanged);
    connect(this, &DeviceRecordMainWgt::SignalDeviceRemove, this, &DeviceRecordMainWgt::OnDeviceRemove);
    // OnRenderDataOver emits this signal itself. Qt queues the call when the emitting thread is
    // not the one this widget lives in, and that is how the report changes threads.
    connect(this, &DeviceRecordMainWgt::SignalRenderDataOver, this, &DeviceRecordMainWgt::OnRenderDataOver);
    connect(this, &DeviceRecordMainWgt::SignalDeviceFilePlayOver, this, &DeviceRecordMainWgt::OnDeviceFileOver);
    connect(this, &DeviceRecordMainWgt::SignalStreamRunStateNotify, this,
            &DeviceRecordMainWgt::OnStreamRunStateNotify);
    connect(this, &DeviceRecordMainWgt::SignalPlayBackFailed, this, &DeviceRecordMainWgt::OnPlayBackFailedNotify);
    connect(m_pPlayCtrlToolBar->ui.btnPalyPause, &QPushButton::clicked, this, &DeviceRecordMainWgt::OnPlayOrPauseVideo);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalStop, this,
            static_cast<void (DeviceRecordMainWgt::*)()>(&DeviceRecordMainWgt::OnPlayBackCtrlBtnStopClick));
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalPreviousFrame, this,
            &DeviceRecordMainWgt::OnReversePlayOneFrame);
    connect(m_pPlayCtrlToolBar->ui.btnNextFrame, &QPushButton::clicked, this, &DeviceRecordMainWgt::OnOneFrameAhead);
    connect(this, &DeviceRecordMainWgt::sgnRenderControlNotify, this, &DeviceRecordMainWgt::OnRenderControlNotify);
    connect(this, &DeviceRecordMainWgt::sgnPictureSize, this, &DeviceRecordMainWgt::OnPictureSize);
    connect(m_pVideoPlayDlg, &QVideoPlayDlg::sgnRefreshVideo, this, &DeviceRecordMainWgt::OnRefreshVideo);
    connect(this, &DeviceRecordMainWgt::sgnStopPlaybackByWnd, this, &DeviceRecordMainWgt::OnStopPlaybackByWnd);
    connect(m_pVoiceSlider->m_pSlider, &QSlider::valueChanged, this, &DeviceRecordMainWgt::OnVoiceChange);
    connect(m_pSpeedSlider->m_pSlider, &QSlider::valueChanged, this, &DeviceRecordMainWgt::OnPlaySpeedChanged);
    connect(this, &DeviceRecordMainWgt::SignalOpenStreamCallback, this, &DeviceRecordMainWgt::OnOpenStreamCallback);
}

// --- window texts ---------------------------------------------------------------------------------------------

namespace {
// Recognises failures by their translated wording, so a message counts only if it is built from
// the same tr() strings. contains() is used because a reason may follow the prefix. A bare text
// from GetStreamErrorText does not count.
bool IsErrorText(const QString& text)
{
    return text.contains(DeviceRecordMainWgt::tr("Start playback failed. ")) ||
           text.contains(DeviceRecordMainWgt::tr("Fetch video first data failed. ")) ||
           text.contains(DeviceRecordMainWgt::tr("Get device stream by time failed!"));
}
} // namespace

// Changes the text only if it differs from the stored one, so callers may repeat it on each tick
// at no cost.
void DeviceRecordMainWgt::ShowWndMessage(int n, const QString& text)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (m_pVideoPlayDlg == nullptr || info == nullptr || text == info->strWndMessage)
        return;
    // The hold compares unsigned seconds: for an error shown at 100, another text is dropped at
    // 102 and shown at 103. If the clock is set back, the difference wraps to a huge number and
    // the hold ends at once. An empty text passes regardless.
    const int64_t now = NowSecs();
    // While windows play together a failure stays readable for a moment against the follow-up texts.
    if (m_bSyncPlay && !text.isEmpty() && IsErrorText(info->strWndMessage) && info->tErrorTextTime != 0 &&
        uint32_t(now) - uint32_t(info->tErrorTextTime) <= 2)
        return;
    info->strWndMessage = text;
    if (IsErrorText(text))
        info->tErrorTextTime = int32_t(now);
    m_pVideoPlayDlg->SetWndPixmap(n, QPixmap(), false);
    m_pVideoPlayDlg->SetWndText(n, text);
}

void DeviceRecordMainWgt::ShowWndIdlePicture(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || ShowSmartSearchSnapshot(n))
        return;
    ShowWndMessage(n, QString());
    // The pixmap is set here in either case, because ShowWndMessage returns early when the stored
    // text is already empty.
    if (info->strWndMessage.isEmpty() && m_pIdlePixmap != nullptr)
        m_pVideoPlayDlg->SetWndPixmap(n, *m_pIdlePixmap, false);
}

// --- timers ---------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::RememberSelectedWnd()
{
    // With no window selected, the last valid one is kept for the time bar.
    const int wnd = SelectedWnd();
    if (wnd >= 0)
        m_iTimeBarWnd = wnd;
}

// A request waits first for the stream to be answered and then for the first data; both waits are
// measured from the same tRequestTime, and 0 there means that no request is open. Each flag is
// cleared with its text, so the text is put up once and not again on later ticks.
void DeviceRecordMainWgt::RefreshRequestingTexts()
{
    const int64_t now = NowSecs();
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->tRequestTime == 0)
            continue;
        if (info->bWaitStream && now - info->tRequestTime >= 3) {
            ShowWndMessage(i, tr("Video playback requesting..."));
            info->bWaitStream = 0;
        } else if (info->bWaitFirstData && now - info->tRequestTime >= 3) {
            ShowWndMessage(i, tr("Video first data requesting..."));
            info->bWaitFirstData = 0;
        }
    }
}

// Returns 0 if the render component has no usable time. tPlayedTime is written only for a valid
// time, so it keeps the last known position and can be ahead of a 0 returned here.
uint32_t DeviceRecordMainWgt::ReadPlayedTime(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || info->nPort == 0)
        return 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // A result of 100 or less counts as no time.
    if (m_pRenderComponent->GetPlayedTime(info->nPort, &year, &month, &day, &hour, &minute, &second) <= 100)
        return 0;
    // The parts are read as local time, which matches the local QDateTime that the time bar is
    // given. isValid() rejects impossible dates such as month 0.
    const QDateTime played(QDate(year, month, day), QTime(hour, minute, second));
    if (!played.isValid())
        return 0;
    const uint32_t secs = uint32_t(played.toSecsSinceEpoch());
    if (secs != info->tPlayedTime)
        info->tPlayedTime = secs;
    return secs;
}

// The periodic work runs in a fixed order: title, time bar, and then either independent windows or
// the synchronous group, never both in one tick.
void DeviceRecordMainWgt::RefreshPlayStatus()
{
    if (m_pRenderComponent == nullptr)
        return;
    // 1. The stream title of the window that carries the overlay buttons.
    const int btnWnd = m_pVideoPlayDlg->GetBtnWnd();
    PlayBackCtrl_Wnd_Info* btnInfo = WndInfo(btnWnd);
    QString title;
    if (btnInfo != nullptr && btnInfo->nPort != 0) {
        double kbps = 0;
        int width = 0;
        int height = 0;
        if (m_pRenderComponent->GetBitrateInfo(btnInfo->nPort, &kbps) == 0 &&
            m_pRenderComponent->GetStreamStatistics(btnInfo->nPort, &width, &height) == 0) {
            // Cut to two decimals, not rounded: 1234.567 becomes 1234.56.
            kbps = std::floor(kbps * 100) / 100;
            QString stream;
            switch (btnInfo->iStreamType) {
            case 0:
                stream = QStringLiteral("Auto");
                break;
            case 1:
                stream = QObject::tr("Main Stream");
                break;
            case 2:
                stream = QObject::tr("Assist Stream");
                break;
            default:
                stream = QObject::tr("Unknow Stream");
                break;
            }
            // Until the bitrate and both sizes are known the title stays empty, and that clears
            // the old one below.
            if (kbps > 0 && width > 0 && height > 0) {
                title = QStringLiteral("%1(%2 kb/s, %3*%4)").arg(stream).arg(kbps, 0, 'g', -1).arg(width).arg(height);
                // The size is announced only when it changes. It is stored here as well because
                // OnPictureSize stores it only for windows in scale mode 0; in the other modes the
                // signal would otherwise go out on every tick.
                if (width != btnInfo->nPicWidth || height != btnInfo->nPicHeight) {
                    emit sgnPictureSize(btnInfo->nPort, width, height);
                    btnInfo->nPicWidth = width;
                    btnInfo->nPicHeight = height;
                }
            }
        }
    }
    m_pVideoPlayDlg->SetBtnTitle(title);

    // 2. The time bar follows the selected window.
    const int selected = SelectedWnd();
    if (PlayBackCtrl_Wnd_Info* info = WndInfo(selected)) {
        // In state 0 nothing plays, and state 4 is set after a failed start, so there is no
        // position to mark.
        if (info->iPlayState == 0 || info->iPlayState == 4) {
            m_pTimeProgressBar->SetCutVisible(false);
        } else {
            const uint32_t played = ReadPlayedTime(selected);
            // A tick without a valid time leaves the mark where it was instead of hiding it.
            if (played != 0 && !info->bUnauthorized) {
                m_pTimeProgressBar->SetCutVisible(true);
                m_pTimeProgressBar->SetCurrentTime(QDateTime::fromSecsSinceEpoch(played));
            }
        }
        RefreshCtrlBtnState(info);
    }

    if (!m_bSyncPlay) {
        // 3. Playing on into the next record file once the render and the device both reported its end.
        for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
            PlayBackCtrl_Wnd_Info* info = WndInfo(i);
            // The search has to come first. After a jump the end flags may still describe the
            // position just left, and going on would start the next file on top of it. The step
            // works with the tPlayedTime of the previous tick, or of the read above for the
            // selected window.
            if (info->iPlayState == 1 && StepSmartSearchHit(i))
                continue;
            if (info->iPlayState == 1) {
                // Both ends are needed: the device has finished sending the file, and the render
                // has finished showing what it received.
                const bool bothOver = info->iRenderDataOver == 1 && info->iDeviceFileOver == 1;
                if (info->bForward) {
                    // A 0 in any of these times means that it is unknown. If the file's end equals
                    // tLastRecord, nothing follows and playback stays there.
                    if (info->tFileEnd != 0 && info->tNextFileBegin != 0 && info->tLastRecord != 0 &&
                        info->tFileEnd != info->tLastRecord && bothOver) {
                        PlayByFile(i, info->tNextFileBegin, -1);
                        continue;
                    }
                } else if (info->tFileBegin != 0 && info->tPrevFileBegin != 0 && info->tPrevFileEnd != 0 &&
                           bothOver) {
                    emit SignalPlayBackReverseNextFile(i);
                }
            }
            // Also reads windows in the remaining states, such as single-frame stepping, so that
            // their tPlayedTime stays current.
            if (info->iPlayState != 0 && info->iPlayState != 4)
                ReadPlayedTime(i);
        }
        return;
    }

    // 4. Synchronous follow-up: the first playing window leads.
    int leader = -1;
    for (int i = 0; i < kWndCount; ++i) {
        if (WndInfo(i)->iPlayState != 0) {
            leader = i;
            break;
        }
    }
    if (leader < 0)
        return;
    // The leader's time decides what the idle windows do, so without it the whole follow-up waits
    // for the next tick.
    const uint32_t leadTime = ReadPlayedTime(leader);
    if (leadTime == 0)
        return;
    for (int i = 0; i < kWndCount; ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->iPlayState != 0 && info->iPlayState != 4) {
            const uint32_t played = ReadPlayedTime(i);
            const bool bothOver = info->iRenderDataOver == 1 && info->iDeviceFileOver == 1;
            if (info->bForward) {
                // A window that has played up to its last record leaves the sync group.
                if (played != 0 && info->tLastRecord <= played)
                    m_pRenderComponent->RemoveSyncPort(m_nSyncGroup, info->nPort);
                if (info->tFileEnd != 0 && info->tNextFileBegin != 0 && info->tLastRecord != 0 &&
                    info->tFileEnd != info->tLastRecord && bothOver)
                    PlayByFile(i, info->tNextFileBegin, -1);
            } else {
                if (info->tFileBegin != 0 && info->tPrevFileBegin != 0 && info->tPrevFileEnd != 0 && bothOver) {
                    // In reverse, the port leaves the group before the previous file is asked for.
                    m_pRenderComponent->RemoveSyncPort(m_nSyncGroup, info->nPort);
                    emit SignalPlayBackReverseNextFile(i);
                }
                // The mirror of the forward case: in reverse a window is finished once it reaches
                // its first record.
                if (played != 0 && info->tFirstRecord >= played)
                    m_pRenderComponent->RemoveSyncPort(m_nSyncGroup, info->nPort);
            }
        } else if (info->iPlayState == 0 && !info->mapRecordFile.empty() && info->bForward) {
            // An idle window joins once the leader is inside its recorded span and not before the
            // next file begins. With tNextFileBegin at 300, a leader at 250 causes neither
            // playback nor a text; at 300 the window is tried. A tNextFileBegin of 0 sets no
            // limit.
            if (info->tFirstRecord <= leadTime && leadTime <= info->tLastRecord && leadTime >= info->tNextFileBegin) {
                if (HasRecordAt(i, leadTime)) {
                    // A channel being exported waits for its export: the follow-up runs ten times a second and
                    // must not ask the operator each time.
                    if (!IsChannelExporting(info->strCameraID))
                        PlayByTime(i, QDateTime::fromSecsSinceEpoch(leadTime), -1, false);
                } else {
                    ShowWndMessage(i, tr("This channel no record the time."));
                }
            }
        } else if (info->iPlayState == 0 && !info->mapRecordFile.empty()) {
            // In reverse there is no next-file limit; the recorded span and HasRecordAt alone
            // decide.
            if (info->tFirstRecord <= leadTime && leadTime <= info->tLastRecord) {
                if (HasRecordAt(i, leadTime))
                    SeekReversePlayback(i, leadTime);
                else
                    ShowWndMessage(i, tr("This channel no record the time."));
            }
        }
    }
}

// --- stream reports -------------------------------------------------------------------------------------------

QString DeviceRecordMainWgt::GetStreamErrorText(int code)
{
    // Codes without a case, such as 5 and 14, end in the default text. The strings are the lookup
    // keys for tr(), so a changed spelling loses its translation.
    switch (code) {
    case 2:
        return tr("On power to operate!");
    case 3:
        return tr("Unknow channel!");
    case 4:
        return tr("Device offline!");
    case 6:
        return tr("Can not find session!");
    case 7:
        return tr("Can not distinguish play type!");
    case 8:
        return tr("Seek size out of range!");
    case 9:
        return tr("Seek time out of range!");
    case 10:
        return tr("Can not find the device you want in device manager module!");
    case 11:
        return tr("Can not find the device info!");
    case 12:
        return tr("Can not find camera info from the params!");
    case 13:
        return tr("NETSDK returns error!");
    case 15:
        return tr("User name invalidate!");
    case 16:
        return tr("Password invalidate!");
    default:
        return tr("Unknow error!");
    }
}

// Follows one playback from the answer to its first data. The window is found by session id; 0
// marks a window without a session and never matches, and a report for a session that no window
// holds is dropped.
void DeviceRecordMainWgt::OnStreamRunStateNotify(int nResult, int nCmd, long /*nOriginSessionId*/, long nCurSessionId)
{
    if (m_pVideoPlayDlg == nullptr)
        return;
    int wnd = -1;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        if (WndInfo(i)->nSessionId != 0 && WndInfo(i)->nSessionId == nCurSessionId) {
            wnd = i;
            break;
        }
    }
    if (wnd < 0)
        return;
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (uint32_t(nResult) == kAccountUnauthorized) {
        ShowWndMessage(wnd, QObject::tr("Unauthorized!"));
        return;
    }
    if (nCmd == kCmdFirstData) {
        if (nResult != 0) {
            // The text and state 4 are set after the stop, so they are what remains. State 4 also
            // keeps the synchronous follow-up away, which starts only windows in state 0;
            // otherwise a failing channel would be requested again on every tick.
            StopWndPlayback(wnd, true, true, true);
            ShowWndMessage(wnd, GetStreamErrorText(nResult));
            info->iPlayState = 4;
            RefreshCtrlBtnState(WndInfo(SelectedWnd()));
        } else {
            emit SignalSendCommand(wnd, m_iPendingDirection);
            info->bWaitStream = 0;
            info->bWaitFirstData = 0;
            // The video replaces whatever the window showed while it waited.
            ShowWndMessage(wnd, QString());
            // Needed besides the empty text: a window that showed the idle picture has no stored
            // text, so ShowWndMessage returns before it clears the pixmap.
            m_pVideoPlayDlg->SetWndPixmap(wnd, QPixmap(), false);
            // Sound is opened only for the selected window, and not while IsTalking() reports 1 or
            // 2; bSoundOn itself is left alone, so the choice is not lost.
            if (wnd == SelectedWnd()) {
                const int talking = m_pTalkStreamComponent != nullptr ? m_pTalkStreamComponent->IsTalking() : 0;
                if (talking == 1 || talking == 2) {
                    CloseWndSound(wnd);
                    RefreshCtrlBtnState(info);
                } else if (info->bSoundOn) {
                    OpenWndSound(wnd, info->iVolume);
                } else {
                    CloseWndSound(wnd);
                }
            }
            info->tFirstDataTime = int32_t(NowSecs());
            m_pVideoPlayDlg->SetWndUpdatesEnabled(wnd, false);
            // The ends noted for the previous file must not count for this one, or
            // RefreshPlayStatus would move on to the next file at once.
            info->iRenderDataOver = 0;
            info->iDeviceFileOver = 0;
            // The analysis overlays come up as the window's choices say, or off where the settings hide them.
            if (QSystem::GetInstance()->m_SystemConfig.IsShowIVSRule) {
                SetWndIvsRule(wnd, info->bIvsRule != 0);
                SetWndIvsObj(wnd, info->bIvsObj != 0);
            } else {
                SetWndIvsRule(wnd, false);
                SetWndIvsObj(wnd, false);
            }
            SetWndScaleMode(wnd, info->iScaleMode);
        }
    } else if (nCmd == kCmdAnswer || nCmd == kCmdAnswerAgain) {
        if (nResult != 0) {
            // Same order as for failed first data: stop first, then the text and state 4. The
            // prefix makes IsErrorText recognise the message, so it is held for a moment during
            // synchronous play.
            StopWndPlayback(wnd, true, true, true);
            ShowWndMessage(wnd, tr("Start playback failed. ") + GetStreamErrorText(nResult));
            info->iPlayState = 4;
        } else {
            if (m_pRenderComponent != nullptr)
                m_pRenderComponent->ResetBuffer(info->nPort);
            // The request has been answered, so the wait passes from the stream to its first data,
            // and RefreshRequestingTexts changes its text accordingly.
            info->bWaitStream = 0;
            info->bWaitFirstData = 1;
        }
    }
    const int selected = SelectedWnd();
    if (selected >= 0 && selected == wnd && info->iPlayState != 0)
        RefreshCtrlBtnState(info);
}

// Finds the window by session like OnStreamRunStateNotify, but the id arrives unsigned with 64
// bits. The stored one is widened with its sign before the comparison, so that a negative id would
// match too.
void DeviceRecordMainWgt::OnPlayBackFailedNotify(uint32_t nResult, int /*nCmd*/, uint32_t /*nPlaybackId*/,
                                                 uint64_t nPlaySessionId)
{
    int wnd = -1;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        if (WndInfo(i)->nSessionId != 0 && uint64_t(int64_t(WndInfo(i)->nSessionId)) == nPlaySessionId) {
            wnd = i;
            break;
        }
    }
    if (wnd < 0)
        return;
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    if (nResult == kAccountUnauthorized) {
        ShowWndMessage(wnd, QObject::tr("Unauthorized!"));
        return;
    }
    QString text;
    if (nResult == 17) {
        text = QObject::tr("Unauthorized!");
        // Besides the text, the flag keeps RefreshPlayStatus from moving the time-bar mark for
        // this window.
        info->bUnauthorized = 1;
    } else {
        text = tr("Start playback failed. ") + StreamRefusalReason(int(nResult));
    }
    // A window that is already idle keeps what it shows; a late failure does not write over it.
    if (info->iPlayState != 0) {
        StopWndPlayback(wnd, true, true, true);
        ShowWndMessage(wnd, text);
    }
}

// Either id may name the session. Windows without one are left out, since an id of 0 would
// otherwise match the first idle window. The result is -1 if none fits.
int DeviceRecordMainWgt::FindWndByPlaySession(int64_t first, int64_t second) const
{
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        const int64_t session = WndInfo(i)->nSessionId;
        if (session != 0 && (session == first || session == second))
            return i;
    }
    return -1;
}

// Sets the device's half of the end condition; the render's half comes from OnRenderDataOver.
// RefreshPlayStatus moves on only when both are set.
void DeviceRecordMainWgt::OnDeviceFileOver(int nSessionID, int nPlayBackID)
{
    if (PlayBackCtrl_Wnd_Info* info = WndInfo(FindWndByPlaySession(nSessionID, nPlayBackID)))
        info->iDeviceFileOver = 1;
}

// Runs in two passes. Type 1 touches no window and only emits the signal; the connected second
// call carries the mark and sets the flag.
int DeviceRecordMainWgt::OnRenderDataOver(int nPort, int nType)
{
    if (nType == 1) {
        // Reached from the render thread: only the GUI thread changes window records.
        emit SignalRenderDataOver(nPort, kRenderDataOverMark);
        return 0;
    }
    // Port 0 means no port. Without this check, such a report would mark the first window that has
    // none.
    if (nType != kRenderDataOverMark || nPort == 0)
        return 0;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->nPort == nPort) {
            info->iFlowState = 0;
            info->iRenderDataOver = 1;
            break;
        }
    }
    return 0;
}

// Balances the stream against the render's buffer, and on the first report for a playback also
// applies the speed chosen for the window. lParam is the port.
void DeviceRecordMainWgt::OnRenderControlNotify(long wParam, long lParam)
{
    if (int(m_vecWndInfo.size()) < kWndCount || lParam == 0 || m_pRenderComponent == nullptr ||
        m_pPlaybackComponent == nullptr)
        return;
    int wnd = -1;
    for (int i = 0; i < kWndCount; ++i) {
        if (WndInfo(i)->nPort == lParam) {
            wnd = i;
            break;
        }
    }
    if (wnd < 0)
        return;
    PlayBackCtrl_Wnd_Info* info = WndInfo(wnd);
    // Value 1 pauses the sending side; any other value lets it run again at 1.0.
    if (wParam == 1) {
        info->iFlowState = 3;
        m_pPlaybackComponent->PausePlayback(info->nSessionId);
    } else {
        info->iFlowState = 1;
        m_pPlaybackComponent->SetPlaybackSpeed(info->nSessionId, 1.0f);
    }
    if (info->bSpeedApplied)
        return;
    // Set before the work, so the part below runs once, and later flow reports end above.
    info->bSpeedApplied = 1;
    if (info->iPlayState == 1) {
        // A result other than 0 is a failure. It is tried once more after half a second, and that
        // sleep blocks the thread running this slot.
        int normal = m_pRenderComponent->NormalSpeed(info->nPort);
        if (normal != 0) {
            QThread::msleep(500);
            normal = m_pRenderComponent->NormalSpeed(info->nPort);
        }
        if (normal != 0)
            return;
        m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, 0);
        // Both components start from normal speed and are stepped together. For iSpeed 2, the
        // render slows twice and the playback gets steps -1 and -2; for iSpeed 4, neither loop
        // runs.
        for (int i = 4; i > info->iSpeed; --i) {
            m_pRenderComponent->Slow(info->nPort);
            m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, i - 5);
        }
        // For iSpeed 6, the render speeds up twice and the playback gets steps 1 and 2. The
        // slider's limits of 1 and 7 end at -3 and 3.
        for (int i = 4; i < info->iSpeed; ++i) {
            m_pRenderComponent->Fast(info->nPort);
            m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, i - 3);
        }
    } else if (info->iPlayState == 3) {
        // In state 3 the window advances by a single frame instead of running on.
        m_pRenderComponent->StepOneFrame(info->nPort);
    }
}

// Applies the picture size only to the window on this port, and only in scale mode 0. A size with
// a 0 in it is not stored, and the last known one is used again.
void DeviceRecordMainWgt::OnPictureSize(int nPort, int nWidth, int nHeight)
{
    if (nPort == 0)
        return;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->nPort != nPort || info->iScaleMode != 0)
            continue;
        if (nWidth != 0 && nHeight != 0) {
            info->nPicWidth = nWidth;
            info->nPicHeight = nHeight;
        }
        m_pVideoPlayDlg->SetWndScaleType(i, 0, info->nPicWidth, info->nPicHeight);
        // Where iFishInstall is 0 or above, the drawing is refreshed after the change of scale.
        if (info->iFishInstall >= 0 && m_pIvsDrawComponent != nullptr)
            m_pIvsDrawComponent->RefreshDraw(info->nPort, false);
        break;
    }
}

// --- devices --------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    // Only going offline is acted on; a device that comes back does not restart its windows. One
    // device may feed several windows, so the loop below does not stop at the first match.
    if (bOnline)
        return;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        if (IsChannelIdOfDevice(WndInfo(i)->strCameraID, iUniqueID))
            emit sgnStopPlaybackByWnd(i, 1);
    }
}

// Same walk as for an offline device; type 2 selects the other text in OnStopPlaybackByWnd.
void DeviceRecordMainWgt::OnDeviceRemove(int64_t iUniqueID)
{
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        if (IsChannelIdOfDevice(WndInfo(i)->strCameraID, iUniqueID))
            emit sgnStopPlaybackByWnd(i, 2);
    }
}

// Ends a window's playback for the device slots above. Unknown types and windows in state 0 are
// ignored, so an idle window keeps its picture and writes no stop log.
void DeviceRecordMainWgt::OnStopPlaybackByWnd(int nWndIndex, int nType)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(nWndIndex);
    if ((nType != 1 && nType != 2) || info == nullptr || info->iPlayState == 0)
        return;
    StopPortFisheye(nWndIndex);
    StopWndPlayback(nWndIndex, true, true, true);
    WriteStopPlaybackLog(nWndIndex);
    // Shown after the stop, so that the reason is the last text put into the window.
    ShowWndMessage(nWndIndex, nType == 1 ? tr("Device Offline") : tr("Device exception!"));
    // Closes the open request; otherwise RefreshRequestingTexts could replace the reason with a
    // requesting text.
    info->tRequestTime = 0;
}

void DeviceRecordMainWgt::OnRefreshVideo(int) {}
