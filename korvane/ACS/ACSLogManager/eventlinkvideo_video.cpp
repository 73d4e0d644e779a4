// The pop-up's linked live video: the scheme's layout on the video area, each window playing for its
// link's time, and the two overlay buttons of a window.
#include "ACS/ACSLogManager/eventlinkvideo.h"

#include "ACS/ACSLogManager/eventlinkvideoform.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "AlarmCtrl/AlarmSchemeData/ialarmschememanager.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "facetta/lximppushbutton.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/tiltorptz.h"

namespace {
constexpr int kPlayTickMs = 200;
constexpr int kBtnTalk = 29;
constexpr int kBtnClose = 6;
} // namespace

bool EventLinkVideo::CheckSchemeLinkVideo(const AlarmEvent_t& event) const
{
    if (!m_schemes)
        return false;
    LinkVideoInfo_t layout;
    QList<LinkAlarmOut_t> outputs;
    if (m_schemes->GetLinkVideoInfo(event.key, &layout) != 0 || m_schemes->GetLinkAlarmOutList(event.key, outputs) != 0)
        return false;
    return !layout.mapLinkVideo.isEmpty() || !outputs.isEmpty();
}

bool EventLinkVideo::CheckEventSource() const
{
    MeridLogic::IDeviceManager* devices = m_services.deviceManager;
    if (!devices)
        return false;
    const QStringList fields = m_currentEvent.key.strEventSource.split(QLatin1Char('$'));
    if (fields.size() != 4)
        return false;
    MeridLogic::IDevice* device = devices->GetDevice(fields.at(0).toLongLong());
    if (!device)
        return false;
    bool ok = true;
    if (fields.at(1).toInt() == 3 || (device->GetType() != 1 && IsChannelAlarmType(m_currentEvent.key.AlarmType))) {
        MeridLogic::ChannelRecord channel;
        ok = devices->GetChannel(fields.at(3).toLongLong(), channel) == 0;
    }
    device->Release();
    return ok;
}

void EventLinkVideo::OpenSchemeLinkVideo()
{
    if (!m_schemes)
        return;
    LinkVideoInfo_t layout;
    if (m_schemes->GetLinkVideoInfo(m_currentEvent.key, &layout) != 0 || layout.stSplitInfo.count <= 0)
        return;
    SplitInfo_t current;
    if (m_ui->wgtRealPlayCtrl->GetSplitInfo(&current) != 0 || !m_services.deviceManager || !CheckEventSource())
        return;
    if (!m_bRemotePending)
        m_ignoreTimer.stop();
    RunWindowPass(layout, true);
}

void EventLinkVideo::OnBnClickedOpenLinkVideo()
{
    m_bOpenedByButton = sender() == m_ui->m_btnOpenVideo;
    if (!m_schemes)
        return;
    if (!m_current.hasLayout) {
        m_ui->wgtRealPlayCtrl->CloseAllVideo();
        return;
    }
    RunWindowPass(m_current.layout, m_current.openVideo);
}

void EventLinkVideo::ForgetWindow(int wnd)
{
    CloseLinkVideo(wnd);
    m_windows.Forget(wnd);
}

void EventLinkVideo::RunWindowPass(const LinkVideoInfo_t& layout, bool perWindow)
{
    QRealPlayCtrl* video = m_ui->wgtRealPlayCtrl;
    const int count = layout.stSplitInfo.count;
    for (int wnd = count; wnd < video->GetWndCount(); ++wnd)
        ForgetWindow(wnd);
    video->SetCustomSplit(layout.stSplitInfo);
    if (!perWindow)
        return;
    for (int wnd = 0; wnd < count; ++wnd) {
        const auto link = layout.mapLinkVideo.constFind(wnd);
        if (link == layout.mapLinkVideo.constEnd()) {
            ForgetWindow(wnd);
        } else if (link->bOpen) {
            OpenLinkVideo(wnd, link.value(), false);
        } else {
            m_windows.KeepStopped(wnd, link.value());
            CloseLinkVideo(wnd);
        }
    }
}

int EventLinkVideo::OpenLinkVideo(int wnd, const LinkVideoChannel_t& link, bool force)
{
    return m_windows.Open(wnd, link, force, false, m_services.deviceManager, m_services.ptz, m_currentEvent);
}

void EventLinkVideo::CloseLinkVideo(int wnd)
{
    m_windows.Close(wnd);
}

void EventLinkVideo::OnPlayVideoTimer()
{
    if (m_bOpenedByButton)
        return;
    m_windows.Tick(kPlayTickMs, [this](int wnd) {
        CloseLinkVideo(wnd);
        emit SignalPlayEnd(wnd);
    });
}

void EventLinkVideo::OnRequestOpenVideo(int wnd, bool reopen)
{
    const auto link = m_windows.Links().constFind(wnd);
    if (link == m_windows.Links().constEnd())
        return;
    if (!reopen) {
        CloseLinkVideo(wnd);
        return;
    }
    if (OpenLinkVideo(wnd, link.value(), true) != 0)
        CloseLinkVideo(wnd);
}

void EventLinkVideo::OnCloseVideo()
{
    if (!m_bRemoteBtnsShown)
        m_ui->wgtRealPlayCtrl->CloseAllVideo();
}

int EventLinkVideo::OnPlayCtrlCommand(int wnd, int button, void* control)
{
    // The video area names its owner widget; calls for any other area are not ours.
    if (control != static_cast<QWidget*>(m_ui->wgtRealPlayCtrl))
        return 0;
    if (button == kBtnClose) {
        CloseLinkVideo(wnd);
        emit SignalPlayEnd(wnd);
    } else if (button == kBtnTalk) {
        WndPlayInfo_t record;
        if (m_ui->wgtRealPlayCtrl->GetWndPlayInfo(wnd, &record) == 0 && m_windows.RemainMs().value(wnd, 0) > 0)
            m_ui->wgtRealPlayCtrl->SwitchTalk(record.nWndIndex, record.bTalkOpen == 0, true, false);
    }
    return 0;
}
