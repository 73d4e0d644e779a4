// The record page's controls of a playing window: play and pause, one frame forward and (while playing
// backwards) back, the seven speeds, sound and volume, and the toolbar buttons that follow the selected
// window's state. With synchronous play on they act on the render component's group of ports.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <QDebug>
#include <QStyle>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "RealPlayCtrl/cezoommanager.h"
#include "lxgui/lxslider.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/voxentalkstream.h"
#include "qtalclientapp.h"

namespace {
void Repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// The style sheet draws a toolbar button by its checked state: it is applied again only when the state
// changes, since the play status refreshes the toolbar ten times a second.
void SetCheckedLook(QPushButton* button, bool checked)
{
    if (button->isChecked() == checked)
        return;
    button->setChecked(checked);
    Repolish(button);
}

void SetSliderSilently(SliderPopupWidget* popup, int value)
{
    if (popup == nullptr)
        return;
    const bool blocked = popup->m_pSlider->blockSignals(true);
    popup->m_pSlider->setValue(value);
    popup->m_pSlider->blockSignals(blocked);
}
} // namespace

QString DeviceRecordMainWgt::SpeedText(int level)
{
    if (level > 4)
        return QStringLiteral("%1X").arg(1 << (level - 4));
    if (level < 4)
        return QStringLiteral("1/%1X").arg(1 << (4 - level));
    return QStringLiteral("1X");
}

void DeviceRecordMainWgt::OnPlayOrPauseVideo()
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return;
    if (m_bSyncPlay) {
        if (m_pRenderComponent->PausePlayback(m_nSyncGroup, info->iPlayState == 1 ? 1 : 0, info->nPort) == 0)
            return;
        for (int i = 0; i < kWndCount; ++i) {
            const int state = WndInfo(i)->iPlayState;
            if (state == 2 || state == 3) {
                ResumeWnd(i);
                break;
            }
            if (state == 1) {
                PauseWnd(i);
                break;
            }
        }
    } else {
        switch (info->iPlayState) {
        case 0:
        case 4: {
            if (info->bHasRecord == 0 || info->nRecordCount <= 0)
                return;
            uint32_t begin = info->tFirstRecord;
            if (info->tPlayBegin != 0 || info->tPlayEnd != 0)
                begin = info->tPlayBegin;
            SmartSearchPlayBegin(*info, begin);
            m_pTimeProgressBar->SetCutState(false);
            if (PlayWndFromTime(n, false, SecsToDeviceTime(begin)))
                WriteStartPlaybackLog(n);
            break;
        }
        case 1:
            PauseWnd(n);
            break;
        default:
            ResumeWnd(n);
            break;
        }
    }
    RefreshCtrlBtnState(info);
}

void DeviceRecordMainWgt::PauseWnd(int n)
{
    if (m_bSyncPlay) {
        for (int i = 0; i < kWndCount; ++i) {
            PlayBackCtrl_Wnd_Info* info = WndInfo(i);
            if (info->iPlayState == 1) {
                info->iPlayState = 2;
                info->iPauseKind = 2;
            }
        }
        return;
    }
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    m_pRenderComponent->Pause(info->nPort);
    info->iPlayState = 2;
    info->iPauseKind = 0;
}

void DeviceRecordMainWgt::ResumeWnd(int n)
{
    if (m_bSyncPlay) {
        for (int i = 0; i < kWndCount; ++i) {
            PlayBackCtrl_Wnd_Info* info = WndInfo(i);
            if (info->iPlayState != 0 && info->iPlayState != 1 && info->iPlayState != 4) {
                info->iPlayState = 1;
                info->iPauseKind = 1;
            }
        }
        return;
    }
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info->iPlayState == 2) {
        m_pRenderComponent->Resume(info->nPort);
    } else if (m_pRenderComponent->NormalSpeed(info->nPort) == 0) {
        m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, 0);
    }
    info->iPlayState = 1;
}

void DeviceRecordMainWgt::OnOneFrameAhead()
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr || info->iPlayState == 0)
        return;
    if (m_bSyncPlay) {
        if (info->bForward) {
            for (int i = 0; i < kWndCount; ++i) {
                PlayBackCtrl_Wnd_Info* other = WndInfo(i);
                if (other->iPlayState != 0 && other->iPlayState != 4)
                    other->iPlayState = 3;
            }
            m_pRenderComponent->PausePlayback(m_nSyncGroup, 1, info->nPort);
            m_pRenderComponent->StepPlayback(m_nSyncGroup, info->nPort);
        }
    } else if (info->bForward) {
        StepWndOneFrame(n);
    }
    RefreshCtrlBtnState(info);
}

void DeviceRecordMainWgt::OnReversePlayOneFrame()
{
    const int n = SelectedWnd();
    if (n < 0) {
        qDebug() << "OnReversePlay one frame failed!";
        return;
    }
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || info->iPlayState == 0 || info->bForward || m_bSyncPlay || m_pRenderComponent == nullptr ||
        m_pPlaybackComponent == nullptr)
        return;
    // Backwards the port presents frames in reverse: its next frame is the one before in time.
    StepWndOneFrame(n);
}

void DeviceRecordMainWgt::StepWndOneFrame(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info->iSpeed != 4) {
        const int normal = m_pRenderComponent->NormalSpeed(info->nPort);
        info->iSpeed = 4;
        if (normal == 0)
            m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, 0);
        RefreshSpeedText();
    }
    if (m_pRenderComponent->StepOneFrame(info->nPort) == 0)
        info->iPlayState = 3;
}

void DeviceRecordMainWgt::OnPlaySpeedChanged(int iSpeed)
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return;
    if (!m_bSyncPlay) {
        ChangeWndSpeedBy(n, iSpeed - info->iSpeed);
        info->iSpeed = iSpeed;
        RefreshSpeedText();
        return;
    }
    double factor = 1.0;
    for (int i = 4; i < iSpeed; ++i)
        factor *= 2.0;
    for (int i = 4; i > iSpeed; --i)
        factor /= 2.0;
    for (int i = 0; i < kWndCount; ++i) {
        PlayBackCtrl_Wnd_Info* other = WndInfo(i);
        other->iSpeed = iSpeed;
        m_pPlaybackComponent->SetPlaybackSpeedStep(other->nSessionId, iSpeed - 4);
    }
    m_pRenderComponent->SetPlaybackSpeed(m_nSyncGroup, float(factor), info->nPort);
    RefreshSpeedText();
}

void DeviceRecordMainWgt::ChangeWndSpeedBy(int n, int count)
{
    for (int i = 0; i < count; ++i)
        SpeedUpWnd(n);
    for (int i = 0; i < -count; ++i)
        SlowDownWnd(n);
}

void DeviceRecordMainWgt::SpeedUpWnd(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info->iSpeed >= 7)
        return;
    if (info->iPlayState == 3) {
        if (m_pRenderComponent->NormalSpeed(info->nPort) == 0)
            m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, 0);
        info->iPlayState = 1;
    }
    m_pRenderComponent->Fast(info->nPort);
    ++info->iSpeed;
    m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, info->iSpeed - 4);
}

void DeviceRecordMainWgt::SlowDownWnd(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info->iSpeed <= 1)
        return;
    if (info->iPlayState == 3) {
        if (m_pRenderComponent->NormalSpeed(info->nPort) == 0)
            m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, 0);
        info->iPlayState = 1;
    }
    m_pRenderComponent->Slow(info->nPort);
    --info->iSpeed;
    m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, info->iSpeed - 4);
}

void DeviceRecordMainWgt::RefreshSpeedText()
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd());
    if (info == nullptr)
        return;
    const QString text = SpeedText(info->iSpeed);
    const QString tip = PlayCtrlToolBar::SpeedToolTip(text);
    m_pPlayCtrlToolBar->ui.btnFastPlay->setText(text);
    if (!tip.isEmpty())
        m_pPlayCtrlToolBar->ui.btnFastPlay->setToolTip(tip);
    SetSliderSilently(m_pSpeedSlider, info->iSpeed);
}

// --- sound ----------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnVoiceChange(int iVoicePercent)
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || info->iPlayState == 0)
        return;
    info->iVolume = iVoicePercent;
    if (iVoicePercent != 0) {
        OpenWndSound(n, iVoicePercent);
    } else {
        info->iVolume = 62;
        CloseWndSound(n);
    }
}

void DeviceRecordMainWgt::ToggleWndSound()
{
    const int talking = m_pTalkStreamComponent != nullptr ? m_pTalkStreamComponent->IsTalking() : 0;
    if (talking == 1 || talking == 2) {
        TalClientApp().AddNotification(QString(), tr("Open audio failed, talk is opening!"), 1);
        return;
    }
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return;
    if (info->bSoundOn)
        CloseWndSound(n);
    else
        OpenWndSound(n, info->iVolume);
}

void DeviceRecordMainWgt::OpenWndSound(int n, int volume)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr)
        return;
    if (m_pRenderComponent->OpenSound(info->nPort, 0) != 0) {
        TalClientApp().AddNotification(QString(), tr("Open audio failed!"), 1);
        return;
    }
    info->bSoundOn = 1;
    info->iVolume = volume;
    m_pRenderComponent->SetVolume(info->nPort, int(double(volume * 65535) / 100.0));
    QPushButton* voice = m_pPlayCtrlToolBar->ui.btnVoice;
    voice->setChecked(true);
    voice->setToolTip(QStringLiteral("%1%").arg(volume));
    SetSliderSilently(m_pVoiceSlider, volume);
    Repolish(voice);
}

void DeviceRecordMainWgt::CloseWndSound(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr)
        return;
    m_pRenderComponent->CloseSound(info->nPort, 0);
    info->bSoundOn = 0;
    QPushButton* voice = m_pPlayCtrlToolBar->ui.btnVoice;
    voice->setChecked(false);
    voice->setToolTip(tr("No Voice"));
    SetSliderSilently(m_pVoiceSlider, 0);
    Repolish(voice);
}

// --- toolbar --------------------------------------------------------------------------------------------------

int DeviceRecordMainWgt::RefreshCtrlBtnState(PlayBackCtrl_Wnd_Info* info)
{
    PlayCtrlToolBarForm& ui = m_pPlayCtrlToolBar->ui;
    if (info == nullptr) {
        for (QPushButton* button : {ui.btnPalyPause, ui.btnSyncPlay, ui.btnDaofang, ui.btnStop, ui.btnPreviousFrame,
                                    ui.btnNextFrame, ui.btnVoice, ui.btnFastPlay, ui.btnSmartSearch,
                                    ui.btnCutDownload})
            button->setEnabled(false);
        return -1;
    }
    if (m_pVideoPlayDlg == nullptr)
        return -1;
    const bool forward = info->bForward != 0;
    SetCheckedLook(ui.btnDaofang, forward);
    SetCheckedLook(ui.btnSyncPlay, m_bSyncPlay);
    ui.btnDaofang->setToolTip(forward ? tr("Backward") : tr("Playback"));
    ui.btnSyncPlay->setToolTip(m_bSyncPlay ? tr("Async") : tr("Sync"));
    ui.btnSmartSearch->setToolTip(m_bSmartSearch && m_ssInfo.iState == 1 ? tr("Reselect Area") : tr("Smart Search"));
    ui.btnPalyPause->setToolTip(info->iPlayState == 1 ? tr("Pause") : tr("Play"));
    SetCheckedLook(ui.btnPalyPause, info->iPlayState != 1);

    auto enable = [](std::initializer_list<QPushButton*> buttons, bool on) {
        for (QPushButton* button : buttons)
            button->setEnabled(on);
    };
    switch (info->iPlayState) {
    case 0:
    case 4:
        ui.btnPalyPause->setEnabled(!info->mapRecordFile.empty());
        ui.btnSmartSearch->setEnabled(m_bSmartSearch && !info->listTimeRegion.isEmpty() && m_ssInfo.nQueryId < 0);
        enable({ui.btnSyncPlay, ui.btnDaofang, ui.btnVoice, ui.btnStop, ui.btnPreviousFrame, ui.btnNextFrame,
                ui.btnFastPlay, ui.btnCutDownload},
               false);
        if (m_bSmartSearch && m_ssInfo.iState == 0)
            ui.btnPalyPause->setEnabled(false);
        ui.btnNextFrame->show();
        ui.btnPreviousFrame->hide();
        info->bEZoom = 0;
        break;
    case 2:
        if (info->iPauseKind == 1) {
            enable({ui.btnSmartSearch, ui.btnSyncPlay, ui.btnStop, ui.btnNextFrame, ui.btnPreviousFrame,
                    ui.btnPalyPause, ui.btnVoice, ui.btnCutDownload},
                   true);
        } else {
            enable({ui.btnSmartSearch, ui.btnPalyPause, ui.btnPreviousFrame, ui.btnNextFrame, ui.btnStop,
                    ui.btnCutDownload},
                   true);
            enable({ui.btnSyncPlay, ui.btnFastPlay, ui.btnVoice, ui.btnDaofang}, false);
        }
        break;
    case 1:
        if (info->bWaitStream || info->bWaitFirstData) {
            ui.btnSmartSearch->setEnabled(true);
            enable({ui.btnPalyPause, ui.btnSyncPlay, ui.btnVoice, ui.btnStop, ui.btnPreviousFrame, ui.btnNextFrame,
                    ui.btnFastPlay},
                   false);
            break;
        }
        enable({ui.btnSmartSearch, ui.btnSyncPlay, ui.btnDaofang, ui.btnStop, ui.btnPreviousFrame, ui.btnNextFrame,
                ui.btnFastPlay, ui.btnPalyPause, ui.btnVoice, ui.btnCutDownload},
               true);
        if (m_bSmartSearch)
            ui.btnDaofang->setEnabled(false);
        ui.btnNextFrame->setVisible(forward);
        ui.btnPreviousFrame->setVisible(!forward);
        break;
    case 3:
        enable({ui.btnSmartSearch, ui.btnStop, ui.btnPreviousFrame, ui.btnNextFrame, ui.btnPalyPause,
                ui.btnCutDownload},
               true);
        enable({ui.btnSyncPlay, ui.btnFastPlay, ui.btnVoice, ui.btnDaofang}, false);
        ui.btnNextFrame->setVisible(forward);
        ui.btnPreviousFrame->setVisible(!forward);
        break;
    default:
        break;
    }
    if (m_bSyncPlay && !forward)
        ui.btnNextFrame->setEnabled(false);
    if (m_bSyncPlay && forward) {
        ui.btnDaofang->setEnabled(false);
        ui.btnPreviousFrame->setEnabled(false);
    }
    if (!forward)
        ui.btnSyncPlay->setEnabled(false);
    return 0;
}

// --- window helpers -------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::CloseWndRender(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || info->iPlayState == 0)
        return;
    // The port is about to close: the zoom manager must not keep steering it.
    if (m_pZoomManager)
        m_pZoomManager->RemovePort(WndSurface(n));
    if (m_pRenderComponent != nullptr && info->nPort != 0) {
        if (info->bSoundOn) {
            m_pRenderComponent->CloseSound(info->nPort, 0);
            info->bSoundOn = 0;
        }
        m_pRenderComponent->Stop(info->nPort);
        m_pRenderComponent->ClosePort(info->nPort);
        if (m_pIvsDrawComponent != nullptr)
            m_pIvsDrawComponent->CloseDrawPort(info->nPort);
    }
    info->ResetPlay();
}

void DeviceRecordMainWgt::SetWndScaleMode(int n, int mode)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (m_pVideoPlayDlg == nullptr || info == nullptr)
        return;
    info->iScaleMode = mode;
    m_pVideoPlayDlg->SetWndScaleType(n, mode, info->nPicWidth, info->nPicHeight);
}
