// The door-station tools of a mode-52 session: the station's video in window 0, the operator's shout,
// the unlock of the station's door, a snapshot of the video and the following of the station's status.
// Everything here runs on the GUI thread; the local record is in videotalkcommunicatedialog_record.cpp.

#include "VideoTalk/videotalkcommunicatedialog.h"

#include <memory>

#include <QDateTime>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "VideoTalk/videotalkchannelid.h"
#include "View/Common/doorcommand.h"
#include "View/Common/popuppolicy.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/videotalkrecords.h"
#include "ui_videotalkcommunicatedialog.h"
#include "View/Common/windoworder.h"

namespace {

constexpr int kSessionWnd = 0;
constexpr int kProviderLive = 1;
constexpr int kMainStream = 1;
constexpr int kUserTypeDoorStation = 2;
constexpr int kNoticeText = 1;
// CloseVideoByDevID: the device is gone, or offline and its windows wait to be reopened.
constexpr int kCloseDeleted = 0;
constexpr int kCloseOffline = 2;

} // namespace

void VideoTalkCommunicateDialog::EnterDoorStation()
{
    if (m_pRealPlayCtrl == nullptr)
        return;
    m_pRealPlayCtrl->OpenVideoDirect(kProviderLive, VideoTalkStationChannelId(m_iDeviceId).constData(), kMainStream,
                                     kSessionWnd);
    const int b = m_pRealPlayCtrl->geometry().bottom();
    Ui::VideoTalkCommunicateDialog& ui = *m_ui;
    if (m_bIncoming) {
        m_iTimeLabelMode = TimeLabelRing;
        m_iRingTime = m_services.videoTalk != nullptr ? m_services.videoTalk->GetRingTime() : 0;
        m_iTalkTime = m_services.videoTalk != nullptr ? m_services.videoTalk->GetTalkTime() : 0;
        m_iCountdown = m_iRingTime;
        m_bRinging = true;
        WindowOrder::Instance()->SetRinging(this, true);
        StartCountdownTimer();
        ui.btnAccept->show();
        ui.btnHangUp->hide();
        ui.btnShout->hide();
        ui.btnStopShout->hide();
        ui.btnUnlock->setGeometry(180, b + 10, 80, 40);
        ui.btnHangUp->setGeometry(60, b + 10, 80, 40);
        ui.btnAccept->setGeometry(ui.btnHangUp->geometry());
        ui.btnVolume->setEnabled(true);
    } else {
        StartShout();
        ui.btnAccept->hide();
        ui.btnHangUp->hide();
        ui.btnShout->setGeometry(60, b + 10, 80, 40);
        ui.btnStopShout->setGeometry(ui.btnShout->geometry());
        ui.btnUnlock->setGeometry(180, b + 10, 80, 40);
        ui.btnHangUp->setGeometry(200, b + 10, 80, 40);
        ui.btnAccept->setGeometry(ui.btnHangUp->geometry());
    }
    ui.lblTalkTime->hide();
    ui.lblTime->hide();
    ui.btnSnapshot->show();
    ui.btnRecord->show();
    ui.btnUnlock->show();
    ui.btnStartRecord->hide();
    ui.widgetBk->setGeometry(290, b + 5, 153, 30);
    ui.btnSnapshot->setGeometry(15, 12, 18, 18);
    ui.btnRecord->setGeometry(60, 12, 18, 18);
    ui.btnStartRecord->setGeometry(ui.btnRecord->geometry());
    ui.btnVolume->setGeometry(105, 12, 18, 18);
}

bool VideoTalkCommunicateDialog::ReadSessionStationCode(std::string& code) const
{
    WndPlayInfo_t play;
    if (m_pRealPlayCtrl == nullptr || m_services.videoTalk == nullptr ||
        m_pRealPlayCtrl->QueryWndPlayInfo(kSessionWnd, &play) != 0)
        return false;
    code = m_services.videoTalk->GetDeviceCode(VideoTalkChannelDeviceId(play.strCameraId));
    return true;
}

void VideoTalkCommunicateDialog::StartShout()
{
    std::string code;
    if (!ReadSessionStationCode(code))
        return;
    // A station without a number of its own cannot be shouted to.
    if (code.empty())
        return;
    m_ui->btnShout->hide();
    m_ui->btnStopShout->show();
    m_iTimeLabelMode = TimeLabelShout;
    StartElapsedTimer();
    m_bShouting = true;
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    SendPending([talk, &code] { return talk->StartTalk(code); });
}

void VideoTalkCommunicateDialog::OnNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort)
{
    if (!m_bShouting || m_services.videoTalk == nullptr || m_pRealPlayCtrl == nullptr)
        return;
    MeridLogic::UserInfo_t user;
    if (!ReadUserInfo(m_strNumber, user))
        return;
    const int result = m_pRealPlayCtrl->OpenVideoTalk(kSessionWnd, iLocalPort, strRemoteIP.toUtf8().constData(),
                                                      iRemotePort, user.m_userType != kUserTypeDoorStation);
    if (result == 0)
        return;
    StopShout();
    // -1: the video control has told the operator itself.
    if (result != -1)
        Tip(tr("Open audio failed!"));
}

void VideoTalkCommunicateDialog::StopShout()
{
    std::string code;
    if (!ReadSessionStationCode(code))
        return;
    if (!m_bShouting)
        return;
    m_pRealPlayCtrl->CloseVideoTalk(kSessionWnd);
    MeridLogic::IVideoTalkManager* talk = m_services.videoTalk;
    SendPending([talk, &code] { return talk->StopTalk(code); });
    StopElapsedTimer();
    m_bShouting = false;
    m_ui->btnShout->show();
    m_ui->btnStopShout->hide();
    m_ui->lblTalkTime->hide();
    m_ui->lblTime->hide();
    if (m_bShoutStoppedByPeer) {
        m_bShoutStoppedByPeer = false;
        emit SignalUpdateRecordList(QString::fromStdString(code), false);
        Tip(tr("The current device is busy now."));
    }
}

void VideoTalkCommunicateDialog::OnNotifyStopShout()
{
    if (!m_bShouting)
        return;
    m_bShoutStoppedByPeer = true;
    StopShout();
}

void VideoTalkCommunicateDialog::OnShoutResult(QString strPhoneNumber, bool bSuccess)
{
    if (bSuccess || !m_bShouting)
        return;
    // The request was refused: no talk was opened and there is nothing to end on the module.
    StopElapsedTimer();
    m_bShouting = false;
    m_ui->btnShout->show();
    m_ui->btnStopShout->hide();
    m_ui->lblTalkTime->hide();
    m_ui->lblTime->hide();
    emit SignalUpdateRecordList(strPhoneNumber, false);
    const bool offline = m_services.videoTalk != nullptr && m_services.videoTalk->IsUserOffline(strPhoneNumber.toStdString());
    Tip(offline ? tr("Server is offline.") : tr("The current device is busy now."));
}

void VideoTalkCommunicateDialog::UnlockDoor()
{
    // The door opens for an operator who may use the intercom, never behind the screen lock.
    if ((m_operatorMaySee && !m_operatorMaySee()) || PopupPolicy::ScreenLocked())
        return;
    if (m_pRealPlayCtrl == nullptr || m_services.videoTalk == nullptr)
        return;
    const QString ended = tr("The call has ended: the door was not unlocked.");
    // The question is about the station shown at the click: window 0 may show another one by the answer.
    WndPlayInfo_t asked;
    if (m_pRealPlayCtrl->QueryWndPlayInfo(kSessionWnd, &asked) != 0 || asked.strCameraId.empty()) {
        Tip(ended);
        return;
    }
    const int64_t deviceId = VideoTalkChannelDeviceId(asked.strCameraId);
    const uint64_t session = m_sessionSerial;
    DoorCommand::Services services;
    services.videoTalk = m_services.videoTalk;
    services.tell = [this](const QString& text) { Tip(text); };
    // The station's answer is told by its name and "unlock failed!" (OnUnlockResult).
    services.roadTellsAnswer = true;
    // The answer is matched against the pending handles: the handle is kept before any answer is read.
    services.whileSending = [this](const std::function<std::vector<int>()>& send) {
        std::lock_guard<wkl::DMutex> lock(m_pendingMutex);
        m_bUnlockPending = true;
        const std::vector<int> sent = send();
        m_pendingHandles.insert(sent.begin(), sent.end());
    };
    DoorCommand command(DoorCommand::Unlock, {{{deviceId, -1}}, QStringLiteral("call %1").arg(session)}, services);
    command.Ask(this, tr("Prompt"), tr("Are you sure to unlock?"));
    command.CheckAfterAnswer([this, session, deviceId, ended](QString* why) {
        // An operator who lost the right or locked the screen meanwhile opens nothing, as at the click.
        if ((m_operatorMaySee && !m_operatorMaySee()) || PopupPolicy::ScreenLocked())
            return false;
        // The caller may have hung up while the question was open, and another session taken the window
        // since: that station's door was not the one asked about.
        WndPlayInfo_t now;
        if (session != m_sessionSerial || m_pRealPlayCtrl->QueryWndPlayInfo(kSessionWnd, &now) != 0 ||
            now.strCameraId.empty() || VideoTalkChannelDeviceId(now.strCameraId) != deviceId) {
            *why = ended;
            return false;
        }
        return true;
    });
    command.Run();
}

void VideoTalkCommunicateDialog::OnUnlockResult(int64_t iUniqueID, bool bSuccess)
{
    QString name;
    // An answer about a device nobody knows leaves the question open for the next one.
    if (!FindDevice(iUniqueID, &name))
        return;
    if (m_bUnlockPending && m_services.notify) {
        const QString text = name + (bSuccess ? tr("unlock successful!") : tr("unlock failed!"));
        m_services.notify(QObject::tr("Prompt"), text, kNoticeText);
    }
    m_bUnlockPending = false;
}

void VideoTalkCommunicateDialog::TakeSnapshot()
{
    QPicAccessCtrl* snapshots = m_services.picAccessCtrl;
    WndPlayInfo_t play;
    if (snapshots == nullptr || m_pRealPlayCtrl == nullptr || m_pRealPlayCtrl->GetSelectedWndPlayInfo(&play) != 0 ||
        play.nState != 1)
        return;
    QString name;
    if (!FindDevice(VideoTalkChannelDeviceId(play.strCameraId), &name))
        return;
    CaptureSourceInfo_t source;
    source.strDeviceName = name.toStdString();
    snapshots->setParent(m_pRealPlayCtrl, Qt::Dialog | Qt::FramelessWindowHint);
    snapshots->CapturePicture(source, play.nPlayPort, QSystem::GetInstance()->m_SystemConfig.CaptureFormat,
                              play.nStreamType, false, QDateTime(), false);
}

void VideoTalkCommunicateDialog::OnSyncVideoWindow(int64_t iUniqueID, bool bOnline, bool bDelete)
{
    WndPlayInfo_t play;
    if (m_pRealPlayCtrl == nullptr || m_pRealPlayCtrl->GetWndPlayInfo(kSessionWnd, &play) != 0 ||
        VideoTalkChannelDeviceId(play.strCameraId) != iUniqueID)
        return;
    if (bOnline) {
        const QByteArray channel = VideoTalkStationChannelId(iUniqueID);
        if (play.bOpenDirect)
            m_pRealPlayCtrl->OpenVideoDirect(kProviderLive, channel.constData(), play.nStreamType, kSessionWnd);
        else
            m_pRealPlayCtrl->OpenVideo(kProviderLive, channel.constData(), play.nStreamType, kSessionWnd, true, false,
                                       true, -1, -1);
        return;
    }
    emit SignalStopRecord(kSessionWnd);
    StopShout();
    m_pRealPlayCtrl->CloseVideoByDevID(QByteArray::number(qlonglong(iUniqueID)).constData(),
                                       bDelete ? kCloseDeleted : kCloseOffline);
}
