// Instant replay of a live-play control: the bar under a window and the engine's reports start, steer and
// end the replay of the window's last minutes.

#include <QDateTime>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/qrealplayctrl.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/realplayresults.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"

namespace {
const int kLogStartPlay = 3;
} // namespace

void QRealPlayCtrl::ConnectInstantReplay()
{
    connect(m_videoArea, &QVideoPlayDlg::sgnShowInstantReplayControl, this, &QRealPlayCtrl::OnShowInstantReplayControl);
    connect(m_videoArea, &QVideoPlayDlg::sgnSeekInstantReplay, this, &QRealPlayCtrl::OnSeekInstantReplay);
    connect(m_videoArea, &QVideoPlayDlg::sgnResumeInstantReplay, this, &QRealPlayCtrl::OnResumeInstantReplay);
    connect(m_videoArea, &QVideoPlayDlg::sgnPauseInstantReplay, this, &QRealPlayCtrl::OnPauseInstantReplay);
    connect(m_videoArea, &QVideoPlayDlg::sgnCloseInstantReplay, this, &QRealPlayCtrl::OnCloseInstantReplay);
    connect(m_engine, &QRealPlayFunction::sgnInstantReplayOver, this, &QRealPlayCtrl::OnInstantReplayOver);
    connect(m_engine, &QRealPlayFunction::sgnPlaybackFailed, this, &QRealPlayCtrl::OnPlaybackFailed);
}

int QRealPlayCtrl::SwitchInstantReplay(int wnd, bool on)
{
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) != 0)
        return kNoSuchWindow;
    if (!on) {
        m_videoArea->ShowInstantReplayBar(wnd, false);
        m_engine->StopInstantReplay(wnd, true);
        const int result = m_engine->ReturnToLive(wnd);
        // No live picture comes to switch the crowd map on again.
        if (result != 0)
            m_engine->ForgetCrowdWindow(wnd);
        return result;
    }
    const qint64 played = m_engine->GetPlayedTime(wnd);
    if (played >= 0) {
        const int span = QSystem::GetInstance()->m_SystemConfig.InstantReplayTime;
        const QDateTime end = QDateTime::fromSecsSinceEpoch(played);
        m_engine->QueryInstantReplay(wnd, record.strCameraId, end.addSecs(-span).toSecsSinceEpoch(),
                                     end.toSecsSinceEpoch());
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(record.strCameraId.c_str(), &deviceId, &channelNo) == 0)
        ClientLogCtrl::GetInstance()->WriteOperateLog(kLogStartPlay, deviceId, channelNo, std::string());
    return 0;
}

int QRealPlayCtrl::OnSeekInstantReplay(int wnd, uint64_t tBegin, uint64_t tEnd)
{
    // The sound wishes stay: the new session's picture opens the sound again.
    m_engine->StopInstantReplay(wnd, false);
    return m_engine->StartInstantReplay(wnd, qint64(tBegin), qint64(tEnd));
}

void QRealPlayCtrl::OnResumeInstantReplay(int wnd)
{
    m_engine->ResumeInstantReplay(wnd);
}

void QRealPlayCtrl::OnPauseInstantReplay(int wnd)
{
    m_engine->PauseInstantReplay(wnd);
}

int QRealPlayCtrl::OnCloseInstantReplay(int wnd)
{
    return SwitchInstantReplay(wnd, false);
}

void QRealPlayCtrl::OnInstantReplayOver(int wnd)
{
    // The end of the data may be told twice (the played time and the render component); the window is
    // turned back only while it still replays.
    WndPlayInfo_t record;
    if (m_engine->GetWndPlayInfo(wnd, &record) == 0 && record.bInstantReplay == 1)
        SwitchInstantReplay(wnd, false);
}

void QRealPlayCtrl::OnPlaybackFailed(int wnd)
{
    SwitchInstantReplay(wnd, false);
}

void QRealPlayCtrl::OnShowInstantReplayControl(int wnd, bool show)
{
    WndPlayInfo_t record;
    if (!show || m_engine->GetWndPlayInfo(wnd, &record) != 0 || record.bInstantReplay != 1)
        return;
    m_videoArea->InitInstantReplayBar(wnd, quint64(record.tReplayEnd));
    m_videoArea->SetInstantReplayRecords(wnd, record.vecReplayRecords);
    m_videoArea->ShowInstantReplayBar(wnd, true);
}
