#include <algorithm>
#include <iterator>

#include <QPixmap>
#include <QSound>

#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "View/Common/doorcommand.h"
#include "View/Common/popuppolicy.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "ui_videotalkcommunicatedialog.h"
#include "View/Common/windoworder.h"

// The ring, accept, talk and hang-up flows of a session.

namespace {
const char kCalledBackground[] = "./Skin/theme1/VideoTalk/Intercom/called_background.png";
const char kCallBackground[] = "./Skin/theme1/VideoTalk/Intercom/call_background.png";
const int kCloseDelayMs = 3000;
// Hang-up codes that mean the peer was busy.
const int kBusyCodes[] = {-4, -7, -10001};
const int kTimeoutCode = -19;

std::string Utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}
} // namespace

void VideoTalkCommunicateDialog::EnterRingState()
{
    m_bActive = true;
    QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg();
    if (m_bIncoming) {
        if (area)
            area->SetWndPixmap(0, QPixmap(QString::fromLatin1(kCalledBackground)), true);
        m_ui->btnAccept->show();
        m_ui->btnHangUp->hide();
    } else {
        const std::string number = Utf8(m_strNumber);
        SendPending([this, number] { return m_services.videoTalk->Call(number); });
        if (area)
            area->SetWndPixmap(0, QPixmap(QString::fromLatin1(kCallBackground)), true);
        m_ui->wgtRedial->show();
        ShowRedialText(tr("Is calling,please wait a moment..."), 110, 160);
        m_ui->btnAccept->hide();
        m_ui->btnHangUp->show();
        m_ui->btnReDial->hide();
        m_ui->btnReDialHangUp->show();
    }

    m_iTimeLabelMode = TimeLabelRing;
    m_ui->lblTalkTime->setText(tr("Ring Time:"));
    m_ui->lblTalkTime->show();
    m_ui->lblTime->clear();
    m_ui->lblTime->show();

    m_iRingTime = m_services.videoTalk->GetRingTime();
    m_iTalkTime = m_services.videoTalk->GetTalkTime();
    m_iCountdown = m_iRingTime;
    m_bRinging = true;
    WindowOrder::Instance()->SetRinging(this, true);
    StartCountdownTimer();

    QWidget* const doorStationTools[] = {m_ui->btnShout,  m_ui->btnStopShout,   m_ui->btnUnlock, m_ui->btnSnapshot,
                                         m_ui->btnRecord, m_ui->btnStartRecord, m_ui->btnAudio};
    for (QWidget* tool : doorStationTools)
        tool->hide();
    m_ui->btnVolume->show();
    m_ui->btnVolume->setEnabled(true);

    const int bottom = m_pRealPlayCtrl->geometry().bottom();
    m_ui->btnHangUp->setGeometry(120, bottom + 10, 80, 40);
    m_ui->btnAccept->setGeometry(120, bottom + 10, 80, 40);
    m_ui->widgetBk->setGeometry(280, bottom + 5, 75, 35);
    m_ui->btnVolume->setGeometry(20, 12, 18, 18);
}

void VideoTalkCommunicateDialog::OnNotifyCallComing(QString strPhoneNumber, int iLocalPort, QString strRemoteIP,
                                                    int iRemotePort, int iErrorCode)
{
    // The station's picture and its door are for an operator who may use the intercom.
    if (m_operatorMaySee && !m_operatorMaySee())
        return;
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(strPhoneNumber, info))
        return;
    if (iErrorCode == MeridLogic::VideoTalkCallNotPutThrough) {
        emit SignalInsertRecordList(strPhoneNumber, true);
        return;
    }
    if (iErrorCode != 0)
        return;

    IncomingCall call;
    call.number = strPhoneNumber;
    call.localPort = iLocalPort;
    call.remoteIP = strRemoteIP;
    call.remotePort = iRemotePort;
    call.since.start();
    const bool locked = PopupPolicy::ScreenLocked();
    if (isVisible() || locked) {
        // Taking the dialog over would cut the session shown off from its caller and lose this one when
        // that caller hangs up: the call waits its turn, missed in the call list until it is taken. Behind
        // the screen lock it waits for the operator's unlock: shown there, its Unlock would open the door
        // to whoever stands at the locked client.
        const int64_t deviceId = m_services.videoTalk->GetDeviceIdByNumber(info.m_userType, Utf8(strPhoneNumber));
        if (!m_services.deviceManager || !m_services.deviceManager->IsDeviceOnline(deviceId)) {
            const std::string number = Utf8(strPhoneNumber);
            SendPending([this, number] { return m_services.videoTalk->StopTalk(number); });
            return;
        }
        emit SignalInsertRecordList(strPhoneNumber, true);
        DropWaitingCall(strPhoneNumber);
        m_waitingCalls.push_back(call);
        if (!isVisible()) {
            m_popup->Show();
        } else if (!locked) {
            // The operator in the session sees and hears that someone else calls.
            ShowWaitingCallers();
            PlayWaitingTone();
        }
        return;
    }
    if (RingIncoming(call, info, true))
        m_popup->Present();
}

bool VideoTalkCommunicateDialog::RingIncoming(const IncomingCall& call, const MeridLogic::UserInfo_t& info,
                                              bool listCall)
{
    m_bIncoming = true;
    m_strNumber = call.number;
    m_iLocalPort = call.localPort;
    m_strRemoteIP = call.remoteIP;
    m_iRemotePort = call.remotePort;
    m_iDeviceId = m_services.videoTalk->GetDeviceIdByNumber(info.m_userType, Utf8(call.number));
    if (!m_services.deviceManager || !m_services.deviceManager->IsDeviceOnline(m_iDeviceId)) {
        EndCall();
        return false;
    }
    if (listCall)
        emit SignalInsertRecordList(call.number, true);

    if (info.m_userType == MeridLogic::VideoTalkUserDevice || info.m_userType == MeridLogic::VideoTalkUserRoom) {
        PrepareCall(ModeCall, call.number);
    } else if (info.m_userType == MeridLogic::VideoTalkUserDoorStation) {
        m_ui->lblTalkTime->setText(tr("Accept Time:"));
        PrepareCall(ModeShout, call.number);
    }
    PlayLoopSound(QString::fromUtf8(m_services.videoTalk->GetIncomingRingFile().c_str()));
    m_bActive = true;
    return true;
}

int VideoTalkCommunicateDialog::exec()
{
    // The operator has just asked for this session from a page: its keys are the session's.
    m_popup->TakeKeyboard();
    return LXGUI::LXDialog::exec();
}

bool VideoTalkCommunicateDialog::ShowsSession()
{
    if (!isVisible())
        return false;
    m_popup->Present();
    return true;
}

void VideoTalkCommunicateDialog::OnNotifyCallRinging(QString strPhoneNumber, int iRingTime, int iCallTime)
{
    m_strNumber = strPhoneNumber;
    m_bActive = true;
    StopCountdownTimer();
    m_iRingTime = iRingTime;
    m_iTalkTime = iCallTime;
    m_iCountdown = iRingTime;
    m_bRinging = true;
    WindowOrder::Instance()->SetRinging(this, true);
    StartCountdownTimer();
    if (m_services.videoTalk)
        PlayLoopSound(QString::fromUtf8(m_services.videoTalk->GetRingBackFile().c_str()));
}

void VideoTalkCommunicateDialog::AcceptByOperator()
{
    StopRingSound();
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(m_strNumber, info))
        return;
    EnterTalkState();
    const std::string number = Utf8(m_strNumber);
    SendPending([this, number] { return m_services.videoTalk->AcceptCall(number); });
    m_bActive = true;
    const int result = m_pRealPlayCtrl->OpenVideoTalk(0, m_iLocalPort, m_strRemoteIP.toUtf8().constData(), m_iRemotePort,
                                                      info.m_userType != MeridLogic::VideoTalkUserDoorStation);
    if (result == 0)
        return;
    if (m_iMode == ModeCall) {
        ShowEndDisplay();
        EndCall();
        StartCloseTimer();
    } else {
        OnHangUp();
    }
    // A result of -1 has been told to the operator by the video control itself.
    if (result != -1)
        Tip(tr("Open audio failed!"));
}

void VideoTalkCommunicateDialog::EnterTalkState()
{
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(m_strNumber, info) || !FindDevice(m_iDeviceId, nullptr))
        return;
    m_bRinging = false;
    WindowOrder::Instance()->SetRinging(this, false);
    StopElapsedTimer();
    m_iCountdown = m_iTalkTime;
    StartCountdownTimer();
    if (m_iMode == ModeShout) {
        m_iTimeLabelMode = TimeLabelTalk;
    } else if (m_iMode == ModeCall) {
        if (QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg())
            area->SetWndPixmap(0, QPixmap(QString::fromLatin1(kCallBackground)), true);
    }
    m_ui->lblTalkTime->setText(tr("Talk Time:"));
    // The ring's countdown runs on to the next tick: until then the label would show what was left of the ring.
    ShowCountdownNow();
    SetTitle(TalkTitle());
    m_bActive = true;
    emit SignalUpdateRecordList(m_strNumber, true);
    m_ui->wgtRedial->hide();
    m_ui->btnAccept->hide();
    m_ui->btnHangUp->show();
}

void VideoTalkCommunicateDialog::OnNotifyCallAccept(QString strPhoneNumber, int iLocalPort, QString strRemoteIP,
                                                    int iRemotePort)
{
    emit SignalUpdateRecordList(strPhoneNumber, true);
    m_strNumber = strPhoneNumber;
    MeridLogic::UserInfo_t info;
    if (!ReadUserInfo(strPhoneNumber, info) || !FindDevice(m_iDeviceId, nullptr))
        return;
    StopRingSound();
    if (m_iMode != ModeCall) {
        if (QVideoPlayDlg* area = m_pRealPlayCtrl->GetVideoPlayDlg())
            area->SetWndPixmap(0, QPixmap(QString::fromLatin1(kCallBackground)), true);
        return;
    }
    SetTitle(TalkTitle());
    m_iTimeLabelMode = TimeLabelTalk;
    m_ui->lblTalkTime->setText(tr("Talk Time:"));
    m_ui->wgtRedial->hide();
    m_iCountdown = m_iTalkTime;
    m_bRinging = false;
    WindowOrder::Instance()->SetRinging(this, false);
    m_bActive = true;
    ShowCountdownNow();
    StartCountdownTimer();
    const int result = m_pRealPlayCtrl->OpenVideoTalk(0, iLocalPort, strRemoteIP.toUtf8().constData(), iRemotePort,
                                                      info.m_userType != MeridLogic::VideoTalkUserDoorStation);
    if (result == 0)
        return;
    ShowEndDisplay();
    EndCall();
    StartCloseTimer();
    if (result != -1)
        Tip(tr("Open audio failed!"));
}

void VideoTalkCommunicateDialog::ShowRedialText(const QString& text, int iconX, int labelX)
{
    m_ui->btnLabel->move(iconX, 100);
    m_ui->lblReDialTalk->move(labelX, 100);
    m_ui->lblReDialTalk->setText(text);
}

void VideoTalkCommunicateDialog::ShowEndDisplay()
{
    m_ui->wgtRedial->show();
    m_ui->btnReDialHangUp->hide();
    m_ui->btnReDial->hide();
    ShowRedialText(tr("The call is end!"), 160, 210);
}

void VideoTalkCommunicateDialog::EndCall()
{
    ++m_sessionSerial;
    // An Unlock question about this call goes with it, told, before the window can ring for the next one.
    DoorCommand::SubjectChanged();
    StopRingSound();
    StopCountdownTimer();
    StopElapsedTimer();
    m_bActive = false;
    m_pRealPlayCtrl->CloseVideo(0, false);
    m_pRealPlayCtrl->CloseVideoTalk(0);
    if (!m_services.videoTalk)
        return;
    const std::string number = Utf8(m_strNumber);
    SendPending([this, number] { return m_services.videoTalk->StopTalk(number); });
}

void VideoTalkCommunicateDialog::OnNotifyCallHangup(QString strPhoneNumber, int iErrorCode)
{
    // A waiting caller gave up: the call stays missed, and the session shown goes on. The same number may
    // wait behind its own session that has already ended (it rang again at once): the hang-up is the
    // waiting call's then.
    if ((strPhoneNumber != m_strNumber || !m_bActive) && DropWaitingCall(strPhoneNumber)) {
        ShowWaitingCallers();
        return;
    }
    m_strNumber = strPhoneNumber;
    StopRingSound();
    // An outgoing call that rang its whole ring time.
    const bool notAnswered = m_bRinging && m_iCountdown <= 0 && !m_bIncoming;

    QString text;
    int iconX = 110;
    int labelX = 160;
    if (iErrorCode == 0 || iErrorCode == 1) {
        text = tr("The call is end!");
        iconX = 160;
        labelX = 210;
    } else if (std::find(std::begin(kBusyCodes), std::end(kBusyCodes), iErrorCode) != std::end(kBusyCodes)) {
        text = tr("The call is busy now, please wait a moment!");
    } else if (iErrorCode == kTimeoutCode) {
        text = tr("The session is timeout!");
    } else {
        EndCall();
        StartCloseTimer();
        return;
    }
    m_ui->wgtRedial->show();
    ShowRedialText(text, iconX, labelX);
    if (m_iMode == ModeShout) {
        EndCall();
        StartCloseTimer();
        return;
    }
    m_ui->btnReDialHangUp->hide();
    if (notAnswered) {
        ShowRedialText(tr("The call is not answer, please call again..."), 110, 160);
        m_ui->btnReDial->show();
        return;
    }
    m_ui->btnReDial->hide();
    EndCall();
    StartCloseTimer();
}

void VideoTalkCommunicateDialog::OnCallResult(QString strPhoneNumber, bool bSuccess)
{
    if (!bSuccess)
        OnNotifyCallHangup(strPhoneNumber, -7);
}

void VideoTalkCommunicateDialog::Redial()
{
    m_ui->btnReDial->hide();
    m_ui->btnReDialHangUp->show();
    if (m_services.videoTalk) {
        const std::string number = Utf8(m_strNumber);
        SendPending([this, number] { return m_services.videoTalk->Call(number); });
    }
    ShowRedialText(tr("Is calling,please wait a moment..."), 110, 160);
    m_iCountdown = m_iRingTime;
}

void VideoTalkCommunicateDialog::HangUpButton()
{
    if (m_iMode != ModeCall) {
        OnHangUp();
        return;
    }
    ShowEndDisplay();
    EndCall();
    StartCloseTimer();
}

void VideoTalkCommunicateDialog::OnHangUp()
{
    if (m_bShouting || m_bActive)
        EndCall();
    // The local record runs in a stream session of its own, which closing the window's video leaves open;
    // every way a session ends comes here, so the record ends with it.
    StopLocalRecord();
    m_pRealPlayCtrl->CloseVideo(0, false);
    close();
}

void VideoTalkCommunicateDialog::OnClose()
{
    StopLocalRecord();
    StopShout();
    OnHangUp();
    if (m_iCloseTimerId) {
        killTimer(m_iCloseTimerId);
        m_iCloseTimerId = 0;
    }
}

void VideoTalkCommunicateDialog::OnCloseBtmClicked()
{
    OnClose();
    LXGUI::LXDialog::OnCloseBtmClicked();
}

void VideoTalkCommunicateDialog::OnScreenLockChanged(bool locked)
{
    // Ended as the operator's close ends it, so the call list shows it the same way; a call that waits
    // rings once the screen is unlocked.
    if (locked && isVisible())
        OnCloseBtmClicked();
}

void VideoTalkCommunicateDialog::EndSessionQuietly()
{
    StopLocalRecord();
    StopShout();
    if (m_bActive)
        EndCall();
}
