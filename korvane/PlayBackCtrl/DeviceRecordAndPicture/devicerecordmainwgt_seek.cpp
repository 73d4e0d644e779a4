// Moving playback windows in time: a click on the time bar or a double click on a record item seeks the
// selected window, synchronous play binds every window to the selected one through a group of render ports,
// and backward play restarts a window on the record file that holds the wanted time with its stream turned
// round, going on with the previous file when the start of one is reached. The page also keeps here the
// result items the operator ticked for download.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <QDateTime>
#include <QDebug>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const char kReverseFunction[] = "DeviceRecordMainWgt::SeekReversePlayback";

void Notify(const QString& text)
{
    TalClientApp().AddNotification(QString(), text, 1);
}
} // namespace

void DeviceRecordMainWgt::InitSeek()
{
    connect(m_pTimeProgressBar, &TimeProgressBar::SignalClicked, this, &DeviceRecordMainWgt::OnPlaybackTimeSeek);
    connect(m_pVideoPlayDlg, &QVideoPlayDlgEx::SignalDoubleClickDeviceRecordItem, this,
            &DeviceRecordMainWgt::OnPlaybackRecordFileFromTime);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalSyncPlay, this, &DeviceRecordMainWgt::OnPlayBackCtrlBtnSync);
    connect(m_pPlayCtrlToolBar, &PlayCtrlToolBar::SignalPlaybackResverse, this,
            &DeviceRecordMainWgt::OnPlayBackCtrlBtnBack);
    connect(this, &DeviceRecordMainWgt::SignalSendCommand, this, &DeviceRecordMainWgt::OnHandleCommand);
    connect(this, &DeviceRecordMainWgt::SignalPlayBackReverseNextFile, this,
            &DeviceRecordMainWgt::OnPlayBackReverseNextFile);
}

// --- seeking --------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnPlaybackTimeSeek(uint uTime)
{
    const Nexa::TalRecordTime t = SecsToDeviceTime(uTime);
    const int n = SelectedWnd();
    if (n < 0) {
        qDebug("OnPlaybackTimeSeek play window index %d", n);
        return;
    }
    SeekWndToTime(n, t.year, t.month, t.day, t.hour, t.minute, t.second, false);
}

void DeviceRecordMainWgt::OnPlaybackRecordFileFromTime(QString strCameraID, uint uTime)
{
    if (m_bSmartSearch)
        return;
    const int n = SelectedWnd();
    if (n < 0) {
        qDebug("OnPlaybackTimeSeek play winwow index %d", n);
        return;
    }
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || QString::fromStdString(info->strCameraID) != strCameraID) {
        qDebug("OnPlaybackRecordFileFromTime, CameraID : %s", qPrintable(strCameraID));
        return;
    }
    const Nexa::TalRecordTime t = SecsToDeviceTime(uTime);
    SeekWndToTime(n, t.year, t.month, t.day, t.hour, t.minute, t.second, true);
}

int DeviceRecordMainWgt::SeekWndToTime(int n, int year, int month, int day, int hour, int minute, int second,
                                       bool byFile)
{
    if (n < 0 || n >= kWndCount || m_pVideoPlayDlg == nullptr)
        return -1;
    if (m_pVideoPlayDlg->GetWndCount() < n + 1) {
        SetSplitCount(n + 1);
        // Not every count has a layout: the next square one then shows the window.
        FitSplitToChannels(n + 1);
    }
    m_pVideoPlayDlg->SetSelectedWnd(n);
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return -1;
    Nexa::TalRecordTime fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    const uint32_t t = uint32_t(QDateTime(QDate(year, month, day), QTime(hour, minute, second)).toSecsSinceEpoch());

    if (m_bSyncPlay) {
        // Everything stops and the group is built again at the new time; the window keeps its speed.
        const int speed = info->iSpeed;
        StopAllPlayback(true);
        info->iSpeed = speed;
        const bool started = byFile ? PlayByFile(n, t, -1) : PlayWndFromTime(n, false, fields);
        if (!started)
            return -1;
        m_tSyncRef = t;
        StartSyncPlay(n, m_tSyncRef);
    } else {
        if (info->mapRecordFile.empty())
            return -1;
        if (info->bForward) {
            if (info->iPlayState != 0)
                WriteStopPlaybackLog(n);
            const bool started = byFile ? PlayByFile(n, t, -1) : PlayWndFromTime(n, false, fields);
            if (started)
                WriteStartPlaybackLog(n);
        } else {
            if (!SeekReversePlayback(n, t)) {
                Notify(tr("Current Time don't have record!"));
                return -1;
            }
            RefreshCtrlBtnState(info);
        }
    }
    RefreshSpeedText();
    return 0;
}

// --- synchronous play -----------------------------------------------------------------------------------------

uint32_t DeviceRecordMainWgt::GetWndPlayedTime(int n)
{
    return ReadPlayedTime(n);
}

void DeviceRecordMainWgt::OnPlayBackCtrlBtnSync()
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (n < 0 || n >= kWndCount || info == nullptr) {
        RefreshCtrlBtnState(nullptr);
        return;
    }
    if (m_bSyncPlay) {
        StopSyncPlay(n);
    } else if (info->iPlayState == 1) {
        // Synchronous play needs a time to line the windows up on and a group to pace them; without either
        // the windows go on alone and the button says so.
        m_tSyncRef = GetWndPlayedTime(n);
        if (m_tSyncRef == 0)
            Notify(tr("Get frame time failed!"));
        else
            StartSyncPlay(n, m_tSyncRef);
    }
    RefreshCtrlBtnState(info);
}

bool DeviceRecordMainWgt::StartSyncPlay(int n, uint32_t t)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr) {
        m_bSyncPlay = false;
        return false;
    }
    m_bSyncPlay = true;
    const uint64_t group = m_pRenderComponent->CreateSyncGroup(info->nPort);
    if (group == 0) {
        // Pause, steps and speed would address a group that does not exist.
        m_bSyncPlay = false;
        return false;
    }
    m_nSyncGroup = group;
    m_pRenderComponent->AddSyncPort(group, info->nPort);
    PlayWndFromTime(n, true, SecsToDeviceTime(t));
    return true;
}

void DeviceRecordMainWgt::StopSyncPlay(int n)
{
    if (m_pRenderComponent != nullptr) {
        for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
            const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
            if (info->iPlayState != 0)
                m_pRenderComponent->RemoveSyncPort(m_nSyncGroup, info->nPort);
        }
        if (m_nSyncGroup != 0) {
            const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
            m_pRenderComponent->DestroySyncGroup(m_nSyncGroup, info != nullptr ? info->nPort : 0);
        }
    }
    m_nSyncGroup = 0;
    m_bSyncPlay = false;
}

void DeviceRecordMainWgt::OnHandleCommand(int iWindowsIndex, int iCommand)
{
    if (iCommand != 1 && iCommand != 2 && iCommand != 3)
        return;
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        if (i != iWindowsIndex)
            StopWndPlayback(i, true, true, true);
    }
    m_iPendingDirection = 0;
    if (iCommand == 2)
        StartSyncPlay(iWindowsIndex, m_tSyncRef);
    else
        OnPlayBackCtrlBtnSync();
}

// --- direction ------------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnPlayBackCtrlBtnBack()
{
    const int n = SelectedWnd();
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (n < 0 || info == nullptr)
        return;
    if (info->iPlayState != 1) {
        // The checkable button toggled itself; it shows the window's direction again.
        RefreshCtrlBtnState(info);
        return;
    }
    if (!m_bSyncPlay) {
        info->bForward = info->bForward ? 0 : 1;
        SetWndIvsRule(n, info->bForward != 0);
        SetWndIvsObj(n, info->bForward != 0);
        SwitchWndDirection(n);
    } else {
        const bool forward = info->bForward != 0;
        StopSyncPlay(n);
        const uint32_t t = GetWndPlayedTime(n);
        if (forward)
            m_tSyncRef = t;
        if (t == 0) {
            Notify(tr("Get first frame time failed!"));
            RefreshCtrlBtnState(info);
            return;
        }
        if (forward) {
            m_iPendingDirection = 2;
            SeekReversePlayback(n, t);
        } else {
            m_iPendingDirection = 1;
            info->bForward = 1;
            PlayByTime(n, QDateTime::fromSecsSinceEpoch(t), -1, false);
        }
    }
    RefreshCtrlBtnState(WndInfo(n));
}

void DeviceRecordMainWgt::SwitchWndDirection(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return;
    m_pRenderComponent->Pause(info->nPort);
    m_pPlaybackComponent->PausePlayback(info->nSessionId);
    uint32_t t = GetWndPlayedTime(n);
    if (t < info->tFirstRecord)
        t = info->tLastPlayed;
    else
        info->tLastPlayed = t;
    m_pPlaybackComponent->StopPlayback(info->nSessionId);
    if (info->bForward)
        PlayByTime(n, QDateTime::fromSecsSinceEpoch(t), -1, false);
    else
        SeekReversePlayback(n, t);
}

// --- backward play --------------------------------------------------------------------------------------------

bool DeviceRecordMainWgt::SeekReversePlayback(int n, uint32_t t)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return false;
    uint32_t begin = 0;
    uint32_t end = 0;
    int64_t recordNo = -1;
    if (!info->GetFileByTime(t, begin, end, recordNo))
        return false;
    const QDateTime start = QDateTime::fromSecsSinceEpoch(begin);
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, kReverseFunction, "", 4,
                                    "StartOnePlay start time : %d-%d-%d %d:%d:%d", start.date().year(),
                                    start.date().month(), start.date().day(), start.time().hour(),
                                    start.time().minute(), start.time().second());
    // The window is restarted on the file, then its stream is turned round to run back from t. When the
    // restart is refused (its text is on the window) a turned-round request would only open a stream
    // that nothing shows.
    if (!PlayByTime(n, start, -1, true))
        return true;
    info->bForward = 0;
    m_pRenderComponent->EnableReverseRender(info->nPort, 1);
    wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, kReverseFunction, "", 4, "Seek Time Offset : %d",
                                    int(t - begin));
    const char* key = info->GetFileKey(recordNo);
    if (key == nullptr)
        return true;
    const std::string fileKey(key);
    const QByteArray card = info->strCardNo.toUtf8();
    const long session = m_pPlaybackComponent->StartPlayback(
        fileKey.c_str(), int64_t(begin), int64_t(t), m_pPlaybackSink, m_pRenderComponent,
        static_cast<Nexa::IPlaybackListener*>(this), info->iStreamType, card.constData(), 1, 0);
    // The window keeps the session of its restart; a second one would stream into no window.
    if (session >= 0 && session != info->nSessionId)
        m_pPlaybackComponent->StopPlayback(session);
    return true;
}

void DeviceRecordMainWgt::OnPlayBackReverseNextFile(int iWindowIndex)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(iWindowIndex);
    if (info == nullptr)
        return;
    uint32_t begin = 0;
    uint32_t end = 0;
    if (!info->GetPrevFile(info->tFileBegin, begin, end) || begin == 0 || end == 0)
        return;
    SeekReversePlayback(iWindowIndex, end - 1);
}

