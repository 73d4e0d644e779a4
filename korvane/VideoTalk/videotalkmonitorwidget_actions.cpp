// The intercom actions of a monitoring window: shouting to a door station, talking to a video device,
// the window's sound, unlocking a station's door and capturing a picture, with the bottom bar's shout and
// unlock buttons. Shout, talk and sound exclude one another: while a shout is set no window's sound can be
// switched, and while its audio is open no window's talk.

#include "VideoTalk/videotalkmonitorwidget.h"

#include <memory>
#include <mutex>

#include <QDateTime>
#include <QToolButton>

#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "View/Common/doorcommand.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"

namespace {

// The value of nState that lets a window's shout and unlock buttons be enabled and its picture be
// captured.
constexpr int kContentLive = 1;

// A station whose code ends in 52 takes its shout audio without a session description.
bool ShoutWithSessionDescription(const std::string& code)
{
    // A code shorter than two characters cannot end in 52, and without this check size() - 2 would
    // wrap round and substr would throw. For example "1052" gives false, while "1053" and "5" give
    // true.
    if (code.size() < 2)
        return true;
    return code.substr(code.size() - 2) != "52";
}

} // namespace

// --- the bottom bar's buttons ---

void VideoTalkMonitorWidget::DisableShoutButtons()
{
    // The three buttons are handled as a set: if one is missing, none is touched.
    if (m_pBtnStartShout == nullptr || m_pBtnStopShout == nullptr || m_pBtnUnlock == nullptr)
        return;
    m_pBtnStartShout->setEnabled(false);
    m_pBtnStartShout->show();
    m_pBtnStopShout->setEnabled(false);
    m_pBtnStopShout->hide();
    m_pBtnUnlock->setEnabled(false);
}

// Starts from the disabled state and enables buttons only for a live window whose record has
// bDevType10 set. Any other case, including a wnd of -1, returns early and leaves a greyed start
// button, a hidden stop button and a greyed unlock button.
void VideoTalkMonitorWidget::UpdateShoutButtons(int wnd)
{
    DisableShoutButtons();
    if (m_pBtnStartShout == nullptr || m_pBtnStopShout == nullptr || m_pBtnUnlock == nullptr)
        return;
    WndPlayInfo_t record;
    if (wnd < 0 || m_pRealPlayCtrl->GetWndPlayInfo(wnd, &record) != 0 || !record.bDevType10 ||
        record.nState != kContentLive)
        return;
    if (record.bTalkOpen != 0) {
        m_pBtnStopShout->setEnabled(true);
        m_pBtnStopShout->show();
        m_pBtnStartShout->hide();
    } else {
        m_pBtnStartShout->setEnabled(true);
        m_pBtnStartShout->show();
        m_pBtnStopShout->hide();
    }
    m_pBtnUnlock->setEnabled(true);
}

// Both the start and the stop button are connected here. Which of the two happens is decided in
// SwitchShout from the window's bTalkOpen, not from the button pressed.
void VideoTalkMonitorWidget::OnBtnShout()
{
    int wnd = -1;
    if (m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) == 0)
        SwitchShout(wnd);
}

void VideoTalkMonitorWidget::OnBtnUnlock()
{
    int wnd = -1;
    if (m_pRealPlayCtrl->GetSelectedWnd(&wnd, nullptr) == 0)
        UnlockWnd(wnd);
}

// --- shout ---

void VideoTalkMonitorWidget::SwitchShout(int wnd)
{
    OnCloseAllAudio();
    WndPlayInfo_t record;
    if (!ReadWnd(wnd, record))
        return;
    const std::string code = DeviceCodeOf(record);
    if (code.empty())
        return;
    // Set when the shout is requested, not when its audio opens, so window sound is refused from
    // here on. OnNotifyStartShout also needs it to know which window the station's answer belongs
    // to.
    m_iShoutWnd = record.nWndIndex;
    if (record.bTalkOpen != 0) {
        // Marks the coming end as wanted. Without it OnNotifyStopShout, or a failed result, would
        // tell the operator that the device is busy.
        m_bClientStop = true;
        m_pRealPlayCtrl->CloseVideoTalk(m_iShoutWnd);
        SendStopTalk(code);
    } else {
        SendStartTalk(code);
    }
}

// Ends the shout of one given window and does nothing unless its audio is open. m_iShoutWnd is not
// reset here; that is left to OnShoutResult or OnNotifyStopShout.
void VideoTalkMonitorWidget::StopWndShout(int wnd)
{
    WndPlayInfo_t record;
    if (!ReadWnd(wnd, record) || !record.bDevType10 || record.bTalkOpen != 1)
        return;
    const std::string code = DeviceCodeOf(record);
    if (!code.empty())
        m_bClientStop = true;
    m_pRealPlayCtrl->CloseVideoTalk(record.nWndIndex);
    SendStopTalk(code);
}

void VideoTalkMonitorWidget::OnScreenLockChanged(bool locked)
{
    if (!locked)
        return;
    // A shout asked for but not answered yet ends too: its audio must not open behind the lock.
    WndPlayInfo_t shout;
    if (m_iShoutWnd >= 0 && m_pRealPlayCtrl->GetWndPlayInfo(m_iShoutWnd, &shout) == 0) {
        const std::string code = DeviceCodeOf(shout);
        if (!code.empty())
            m_bClientStop = true;
        // The audio is closed only if it was opened, but the stop is sent either way, which is
        // what ends a shout still waiting for its answer.
        if (shout.bTalkOpen != 0)
            m_pRealPlayCtrl->CloseVideoTalk(m_iShoutWnd);
        SendStopTalk(code);
    }
    OnCloseAllAudio();
}

// Takes the answers to start and stop requests alike. A success counts only when its number equals
// m_strStoppingCode; other successes are ignored, because the audio of a started shout is opened
// by OnNotifyStartShout. A failure drops the shout, with a notice unless the page itself asked for
// the stop.
void VideoTalkMonitorWidget::OnShoutResult(QString strPhoneNumber, bool bSuccess)
{
    if (bSuccess) {
        // A stop the page asked for is over once it is answered: no end notification follows it.
        if (m_strStoppingCode.empty() || strPhoneNumber.toStdString() != m_strStoppingCode)
            return;
        m_strStoppingCode.clear();
        m_bClientStop = false;
        m_bShoutAudio = false;
        // The buttons are refreshed before the index is cleared, since UpdateShoutButtons(-1)
        // would leave them all disabled even though the window is still live.
        UpdateShoutButtons(m_iShoutWnd);
        m_iShoutWnd = -1;
        return;
    }
    if (!m_bClientStop) {
        const bool offline =
            m_services.videoTalk != nullptr && m_services.videoTalk->IsUserOffline(strPhoneNumber.toStdString());
        Notify(offline ? tr("Server is offline.") : tr("The current device is busy now."));
    }
    m_bClientStop = false;
    m_strStoppingCode.clear();
    UpdateShoutButtons(m_iShoutWnd);
    m_iShoutWnd = -1;
}

// Opens the audio once the station's address and port are known. If the screen is locked,
// OpenVideoTalk is not even tried. In that case, or when opening fails, a stop is sent to the
// station and m_iShoutWnd stays set until that stop is answered or the end is notified.
void VideoTalkMonitorWidget::OnNotifyStartShout(int iLocalPort, QString strRemoteIP, int iRemotePort)
{
    WndPlayInfo_t record;
    if (m_iShoutWnd < 0 || m_pRealPlayCtrl->GetWndPlayInfo(m_iShoutWnd, &record) != 0)
        return;
    const std::string code = DeviceCodeOf(record);
    const QByteArray address = strRemoteIP.toUtf8();
    if (QSystem::GetInstance()->m_ScreenLocked ||
        m_pRealPlayCtrl->OpenVideoTalk(m_iShoutWnd, iLocalPort, address.constData(), iRemotePort,
                                       ShoutWithSessionDescription(code)) != 0) {
        if (!code.empty())
            m_bClientStop = true;
        SendStopTalk(code);
    } else {
        m_bShoutAudio = true;
    }
    UpdateShoutButtons(m_iShoutWnd);
}

void VideoTalkMonitorWidget::OnNotifyStopShout()
{
    // With no shout set there is no window to close and nothing to tell; only the leftover state
    // below is reset.
    if (m_iShoutWnd >= 0) {
        if (!m_bClientStop)
            Notify(tr("The current device is busy now."));
        m_bClientStop = false;
        m_pRealPlayCtrl->CloseVideoTalk(m_iShoutWnd);
    }
    m_strStoppingCode.clear();
    m_bShoutAudio = false;
    UpdateShoutButtons(m_iShoutWnd);
    m_iShoutWnd = -1;
}

// --- talk and sound ---

void VideoTalkMonitorWidget::SwitchWndTalk(int wnd)
{
    // Tests the open audio, whereas SwitchWndAudio tests m_iShoutWnd. While a shout is requested
    // but not yet answered, sound is therefore refused and talk is still let through.
    if (m_bShoutAudio) {
        Notify(tr("Open audio failed, talk is opening!"));
        return;
    }
    WndPlayInfo_t record;
    if (ReadWnd(wnd, record))
        m_pRealPlayCtrl->SwitchTalk(record.nWndIndex, record.bTalkOpen == 0, true, false);
}

void VideoTalkMonitorWidget::SwitchWndAudio(int wnd)
{
    if (m_iShoutWnd != -1) {
        Notify(tr("Open audio failed, talk is opening!"));
        return;
    }
    WndPlayInfo_t record;
    if (ReadWnd(wnd, record))
        m_pRealPlayCtrl->SwitchAudio(wnd, record.bSoundOpen == 0 ? 1 : 0, 0, false);
}

// Goes through all kWindowCount windows, not just those in the current split, and skips any whose
// record cannot be read. SwitchShout runs it before every shout and OnScreenLockChanged after
// ending one.
void VideoTalkMonitorWidget::OnCloseAllAudio()
{
    for (int wnd = 0; wnd < kWindowCount; ++wnd) {
        WndPlayInfo_t record;
        if (m_pRealPlayCtrl->GetWndPlayInfo(wnd, &record) != 0)
            continue;
        if (record.bSoundOpen != 0)
            m_pRealPlayCtrl->SwitchAudio(wnd, 0, 0, true);
        if (record.bTalkOpen != 0)
            m_pRealPlayCtrl->SwitchTalk(wnd, false, true, false);
    }
}

// --- unlock ---

void VideoTalkMonitorWidget::UnlockWnd(int wnd)
{
    // The question is about the station the window shows at the click; by the answer the window may show
    // another one, or none.
    WndPlayInfo_t asked;
    if (!ReadWnd(wnd, asked) || m_services.videoTalk == nullptr)
        return;
    DoorCommand::Services services;
    services.videoTalk = m_services.videoTalk;
    services.tell = [this](const QString& text) { Notify(text); };
    // The station's answer is told by its name and "unlock failed!" (OnUnlockResult).
    services.roadTellsAnswer = true;
    services.whileSending = [this](const std::function<std::vector<int>()>& send) {
        // Held from sending until every returned id is pending, so that no other holder of
        // m_requestMutex can run between a request going out and its id being noted.
        std::lock_guard<wkl::DMutex> lock(m_requestMutex);
        for (const int requestId : send())
            AddPending(requestId);
    };
    DoorCommand command(DoorCommand::Unlock, {{{DeviceIdOf(asked.strCameraId), -1}},
                                              QStringLiteral("monitor window %1").arg(wnd + 1)}, services);
    command.Ask(m_pRealPlayCtrl, QObject::tr("Prompt"), tr("Are you sure to unlock?"));
    // Compares the window with the copy taken at the click. If it showed station A then and shows
    // B now, the check returns false with a reason, so agreeing to open A's door cannot open B's.
    command.CheckAfterAnswer([this, wnd, asked](QString* why) {
        WndPlayInfo_t now;
        if (!ReadWnd(wnd, now) || now.strCameraId.empty()) {
            *why = tr("The window shows no station now: the door was not unlocked.");
            return false;
        }
        if (now.strCameraId != asked.strCameraId) {
            *why = tr("The window shows another station now: the door was not unlocked.");
            return false;
        }
        return true;
    });
    command.Run();
}

void VideoTalkMonitorWidget::OnUnlockResult(int64_t iUniqueID, bool bSuccess)
{
    MeridLogic::LogicDeviceInfo device;
    // An id the device manager does not know gives no notice, as there would be no name to show.
    if (m_services.deviceManager == nullptr || m_services.deviceManager->GetDeviceInfo(iUniqueID, device) != 0)
        return;
    Notify(QString::fromStdString(device.m_name) + (bSuccess ? tr("unlock successful!") : tr("unlock failed!")));
}

// --- capture ---

void VideoTalkMonitorWidget::DeviceChannelNames(int64_t deviceId, int channelNo, bool withChannel,
                                                std::string& deviceName, std::string& channelName) const
{
    // Cleared first, so an unknown device or channel yields empty names rather than what the
    // caller's strings held before.
    deviceName.clear();
    channelName.clear();
    MeridLogic::IDevice* device =
        m_services.deviceManager != nullptr ? m_services.deviceManager->GetDevice(deviceId) : nullptr;
    if (device == nullptr)
        return;
    deviceName = device->GetName();
    if (withChannel) {
        if (MeridLogic::IChannel* channel = device->GetChannel(1, channelNo)) {
            channelName = channel->GetName();
            // The channel and the device are each released once after use, the channel first, and
            // neither pointer may be used after that. The names stay valid because they are held
            // in the caller's strings.
            channel->Release();
        }
    }
    device->Release();
}

void VideoTalkMonitorWidget::CaptureWnd(int wnd)
{
    QPicAccessCtrl* snapshots = m_services.picAccessCtrl;
    WndPlayInfo_t record;
    if (snapshots == nullptr || !ReadWnd(wnd, record) || record.nState != kContentLive)
        return;
    CaptureSourceInfo_t source;
    int64_t deviceId = -1;
    int channelNo = -1;
    ParseDeviceAndChannel(record.strCameraId, deviceId, channelNo);
    // A record with bDevType10 set gets only a device name; its channel name stays empty.
    DeviceChannelNames(deviceId, channelNo, !record.bDevType10, source.strDeviceName, source.strChannelName);
    source.strChannelId = record.strCameraId;
    // Gives the capture control this video area as its parent and makes it a frameless dialog. It
    // is done at each capture, and Qt hides a widget whose parent is set this way until it is
    // shown again.
    snapshots->setParent(m_pRealPlayCtrl, Qt::Dialog | Qt::FramelessWindowHint);
    snapshots->CapturePicture(source, record.nPlayPort, QSystem::GetInstance()->m_SystemConfig.CaptureFormat,
                              record.nStreamType, false, QDateTime(), false);
}
