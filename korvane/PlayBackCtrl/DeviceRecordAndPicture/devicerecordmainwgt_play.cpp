// The record page's road from a play request to a playing window and back: the checks before a start, the
// stream session of the playback component bound to a render port of the window, and the stops of one
// window, of the synchronous group or of all windows, with their operation-log entries.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <cstdio>
#include <cstring>

#include <QDebug>
#include <QPixmap>

#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/userright.h"
#include "lxgui/lxmessagebox.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/lumarender.h"
#include "nexa/sketraivsdraw.h"

namespace {
constexpr int kLogStartPlayback = 7;
constexpr int kLogStopPlayback = 8;

QWidget* SurfaceOf(uint64_t handle)
{
    return reinterpret_cast<QWidget*>(quintptr(handle));
}

bool IvsByFile(int deviceType)
{
    return deviceType == 1 || deviceType == 2 || deviceType == 3 || deviceType == 14;
}

bool IvsByTime(int deviceType)
{
    return IvsByFile(deviceType) || deviceType == 4 || deviceType == 5;
}

QDateTime LocalDateTime(const Nexa::TalRecordTime& t)
{
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second));
}
} // namespace

int DeviceRecordMainWgt::SpeedStep(int speedIndex)
{
    return speedIndex >= 0 && speedIndex <= 8 ? speedIndex - 4 : 0;
}

std::string DeviceRecordMainWgt::MakeRecordFileKey(const std::string& channelId, uint32_t firstWord)
{
    char key[100] = {};
    std::snprintf(key, sizeof key, "%s#%d#%d", channelId.c_str(), int((firstWord >> 16) & 0xffffu),
                  int(firstWord & 0xffffu));
    return std::string(key, strnlen(key, sizeof key - 1));
}

Nexa::RecordfileInfoPtr DeviceRecordMainWgt::FindRecordFileAt(int n, uint32_t t) const
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return Nexa::RecordfileInfoPtr();
    const DeviceTimeBatch times;
    for (const auto& entry : info->mapRecordFile) {
        const Nexa::RecordfileInfoPtr& file = entry.second;
        if (!file || file->pRecord == nullptr)
            continue;
        if (times.ToSecs(file->pRecord->stStartTime) <= t && t < times.ToSecs(file->pRecord->stEndTime))
            return file;
    }
    return Nexa::RecordfileInfoPtr();
}

bool DeviceRecordMainWgt::HasRecordAt(int n, uint32_t t) const
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr)
        return false;
    const DeviceTimeBatch times;
    for (const auto& entry : info->mapRecordFile) {
        const Nexa::RecordfileInfoPtr& file = entry.second;
        if (file && file->pRecord != nullptr && times.ToSecs(file->pRecord->stStartTime) <= t &&
            t <= times.ToSecs(file->pRecord->stEndTime))
            return true;
    }
    return false;
}

int DeviceRecordMainWgt::SelectedWnd() const
{
    int wnd = -1;
    quint64 handle = 0;
    if (m_pVideoPlayDlg == nullptr || m_pVideoPlayDlg->GetSelectedWnd(&wnd, &handle) != 0)
        return -1;
    return wnd;
}

void DeviceRecordMainWgt::StopPortFisheye(int n)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info != nullptr && info->nPort != 0 && m_pRenderComponent != nullptr)
        m_pRenderComponent->StopFisheye(info->nPort);
}

DeviceRecordMainWgt::RestartKeep DeviceRecordMainWgt::PrepareRestart(int n, bool writeStopLog)
{
    RestartKeep keep;
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || info->iPlayState == 0)
        return keep;
    keep.wasPlaying = true;
    keep.soundOn = info->bSoundOn;
    keep.volume = info->iVolume;
    const QList<QDateTime> clipBegin = info->listClipBegin;
    const QList<QDateTime> clipEnd = info->listClipEnd;
    StopWndPlayback(n, false, true, false);
    info->listClipBegin = clipBegin;
    info->listClipEnd = clipEnd;
    if (writeStopLog)
        WriteStopPlaybackLog(n);
    return keep;
}

void DeviceRecordMainWgt::RestoreAfterRestart(int n, const RestartKeep& keep)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || !keep.wasPlaying)
        return;
    info->bSoundOn = keep.soundOn;
    info->iVolume = keep.volume;
}

int DeviceRecordMainWgt::BindWndSession(int n, long session, int* port)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    *port = 0;
    if (m_pRenderComponent->SetPlayParam(1, SurfaceOf(info->hWnd), port) != 0) {
        // The session the device opened would otherwise stream into nothing.
        m_pPlaybackComponent->StopPlayback(session);
        *port = 0;
        return -1;
    }
    if (m_pRenderComponent->SetPlaySession(*port, session) != 0) {
        m_pRenderComponent->ClosePort(*port);
        m_pPlaybackComponent->StopPlayback(session);
        *port = 0;
        return -1;
    }
    return 0;
}

void DeviceRecordMainWgt::BindIvsOverlay(int n, int port)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    void* handle = m_pRenderComponent->GetPortHandle(port);
    m_pIvsDrawComponent->OpenDrawPort(port, SurfaceOf(info->hWnd), handle, 0);
    m_pIvsDrawComponent->RefreshDraw(port, false);
    void* user = m_pIvsDrawComponent->GetDrawUser(port);
    m_pRenderComponent->RegisterDrawFun(port, m_pIvsDrawComponent->GetDrawFunction(), user);
    m_pRenderComponent->SetIvsDrawer(port, m_pIvsDrawComponent->GetDrawHandler(), m_pIvsDrawComponent);
    m_pRenderComponent->SetDecodeCallback(port, &DeviceRecordMainWgt::FisheyeStreamCallback, this);
    m_pRenderComponent->StartRender(port);
}

int DeviceRecordMainWgt::OpenStreamCallback(int port, void* user)
{
    if (auto* page = static_cast<DeviceRecordMainWgt*>(user))
        emit page->SignalOpenStreamCallback(port);
    return 0;
}

int DeviceRecordMainWgt::FisheyeStreamCallback(int port, void* user)
{
    if (auto* page = static_cast<DeviceRecordMainWgt*>(user))
        emit page->SignalFisheyeStreamOccur(port);
    return 0;
}

void DeviceRecordMainWgt::ApplyPortDebugOption(int port)
{
    if (QSystem::GetInstance()->m_SystemConfig.OpenDebugLog && m_pRenderComponent != nullptr)
        m_pRenderComponent->SetPortOption(6, port);
}

bool DeviceRecordMainWgt::PlayByFile(int n, uint32_t t, int speedIndex)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return false;
    const Nexa::RecordfileInfoPtr file = FindRecordFileAt(n, t);
    if (!file)
        return false;
    ClearWndEZoom(n);
    const RestartKeep keep = PrepareRestart(n, true);
    // A start by file opens the same recordings as a start by time: it needs the same right.
    if (!CheckChannelRight(info->strCameraID.c_str(), kRightPlayback)) {
        ShowWndMessage(n, tr("You do not have the power of playback on the device channel !"));
        return false;
    }
    if (info->bUnauthorized) {
        ShowWndMessage(n, QObject::tr("Unauthorized!"));
        return false;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(info->strCameraID.c_str(), &deviceId, &channelNo) != 0 || !DeviceExists(deviceId)) {
        ShowWndMessage(n, tr("Start playback failed. ") + tr("Unknown channel"));
        return false;
    }
    if (!CheckDownloadingByTime(info->strCameraID) || !CheckDownloadingByFile(info->strCameraID))
        return false;

    Nexa::TalRecordFile record;
    std::memcpy(static_cast<void*>(&record), file->pRecord, sizeof record);
    info->GetFileName(file->nRecordNo, record.szFileName, sizeof record.szFileName);
    const std::string key = MakeRecordFileKey(info->strCameraID, uint32_t(record.nChannel));
    const int step = SpeedStep(info->iSpeed);
    // The entry's last byte marks a recording of the assist stream.
    const int streamKind = record.reserved[2] != 0 ? 2 : 1;
    const long session = m_pPlaybackComponent->StartPlaybackByFile(
        key.c_str(), &record, m_pPlaybackSink, m_pRenderComponent, static_cast<Nexa::IPlaybackListener*>(this),
        streamKind, 0, step);
    if (session < 0) {
        ShowWndMessage(n, tr("Get device stream by file failed!"));
        return false;
    }
    int port = 0;
    if (BindWndSession(n, session, &port) != 0)
        return false;
    m_pRenderComponent->SetDisplayScale(port, 1);

    info->nSessionId = int32_t(session);
    info->nPort = port;
    info->bHasRecord = 1;
    info->iPlayState = 1;
    m_pVideoPlayDlg->SetWndPixmap(n, QPixmap(), false);
    info->tRequestTime = int32_t(QDateTime::currentSecsSinceEpoch());
    info->bWaitStream = 1;
    info->bWaitFirstData = 0;
    info->LocateFiles(t);
    RestoreAfterRestart(n, keep);
    if (speedIndex != -1) {
        info->iSpeed = speedIndex;
        RefreshSpeedText();
    }
    m_pRenderComponent->SetStreamOpenCallback(port, &DeviceRecordMainWgt::OpenStreamCallback, this);
    if (m_pIvsDrawComponent != nullptr && m_pDeviceManager != nullptr &&
        IvsByFile(m_pDeviceManager->GetDeviceType(deviceId)))
        BindIvsOverlay(n, port);
    m_pTimeProgressBar->SetCutVisible(true);
    m_pRenderComponent->SetFileIndexCallback(port);
    RefreshCtrlBtnState(info);
    ApplyPortDebugOption(port);
    return true;
}

bool DeviceRecordMainWgt::PlayByTime(int n, const QDateTime& begin, int speedIndex, bool reverse)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return false;
    ClearWndEZoom(n);
    const RestartKeep keep = PrepareRestart(n, false);
    char channel[100] = {};
    std::strncpy(channel, info->strCameraID.c_str(), sizeof channel - 1);
    if (!CheckChannelRight(channel, kRightPlayback)) {
        ShowWndMessage(n, tr("You do not have the power of playback on the device channel !"));
        return false;
    }
    if (info->bUnauthorized) {
        ShowWndMessage(n, QObject::tr("Unauthorized!"));
        return false;
    }
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channel, &deviceId, &channelNo) != 0 || !DeviceExists(deviceId)) {
        ShowWndMessage(n, tr("Start playback failed. ") + tr("Unknow channel!"));
        return false;
    }
    if (!CheckDownloadingByTime(info->strCameraID) || !CheckDownloadingByFile(info->strCameraID))
        return false;
    const uint32_t t = uint32_t(begin.toSecsSinceEpoch());
    uint32_t fileBegin = 0;
    uint32_t fileEnd = 0;
    int64_t recordNo = -1;
    if (!info->GetFileByTime(t, fileBegin, fileEnd, recordNo))
        return false;
    const char* key = info->GetFileKey(recordNo);
    if (key == nullptr)
        return false;
    const std::string fileKey(key);

    const int step = SpeedStep(info->iSpeed);
    m_pPlaybackComponent->SetPlaybackSpeedStep(info->nSessionId, step);
    const QByteArray card = info->strCardNo.toUtf8();
    const long session = m_pPlaybackComponent->StartPlayback(
        fileKey.c_str(), int64_t(t), int64_t(fileEnd), m_pPlaybackSink, m_pRenderComponent,
        static_cast<Nexa::IPlaybackListener*>(this), info->iStreamType, card.constData(), 0, step);
    if (session < 0) {
        ShowWndMessage(n, tr("Get device stream by time failed!"));
        return false;
    }
    int port = 0;
    if (BindWndSession(n, session, &port) != 0)
        return false;

    info->nSessionId = int32_t(session);
    info->nPort = port;
    info->bHasRecord = 1;
    info->iPlayState = 1;
    info->iPauseKind = 1;
    info->LocateFiles(t);
    if (speedIndex != -1) {
        info->iSpeed = speedIndex;
        RefreshSpeedText();
    }
    RestoreAfterRestart(n, keep);
    m_pRenderComponent->SetStreamOpenCallback(port, &DeviceRecordMainWgt::OpenStreamCallback, this);
    if (!reverse && m_pIvsDrawComponent != nullptr && m_pDeviceManager != nullptr &&
        IvsByTime(m_pDeviceManager->GetDeviceType(deviceId)))
        BindIvsOverlay(n, port);
    m_pRenderComponent->SetFileIndexCallback(port);
    info->tRequestTime = int32_t(QDateTime::currentSecsSinceEpoch());
    info->bWaitStream = 1;
    info->bWaitFirstData = 0;
    SmartSearchOnPlayStart(n, t);
    ApplyPortDebugOption(port);
    return true;
}

bool DeviceRecordMainWgt::PlayWndFromTime(int n, bool synchronous, const Nexa::TalRecordTime& begin)
{
    if (m_pRenderComponent == nullptr || m_pPlaybackComponent == nullptr)
        return false;
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || info->bHasRecord == 0)
        return false;
    QDateTime when = LocalDateTime(begin);
    if (!synchronous) {
        if (!HasRecordAt(n, uint32_t(when.toSecsSinceEpoch())))
            when = QDateTime::fromSecsSinceEpoch(info->tFirstRecord);
        const bool started = PlayByTime(n, when, -1, false);
        m_pTimeProgressBar->SetCutVisible(true);
        return started;
    }
    const uint32_t t = uint32_t(when.toSecsSinceEpoch());
    const int speed = info->iSpeed;
    const uint8_t forward = info->bForward;
    bool result = false;
    for (int other = 0; other < kWndCount; ++other) {
        if (other == n)
            continue;
        PlayBackCtrl_Wnd_Info* follower = WndInfo(other);
        if (HasRecordAt(other, t)) {
            if (forward)
                result = PlayByTime(other, when, speed, false);
            else
                SeekReversePlayback(other, t);
            m_pTimeProgressBar->SetCutVisible(true);
            continue;
        }
        const bool hasRecords = follower->bHasRecord != 0;
        if (hasRecords && follower->iPlayState != 0) {
            const QList<QDateTime> clipBegin = follower->listClipBegin;
            const QList<QDateTime> clipEnd = follower->listClipEnd;
            StopWndPlayback(other, true, true, true);
            follower->listClipBegin = clipBegin;
            follower->listClipEnd = clipEnd;
        }
        if (hasRecords && follower->iPlayState == 0)
            ShowWndMessage(other, tr("This channel no record the time."));
        if (hasRecords)
            follower->iSpeed = speed;
        follower->bForward = forward;
    }
    return result;
}

void DeviceRecordMainWgt::StopWndPlayback(int n, bool clearWindow, bool stopStream, bool resetSpeed)
{
    PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    if (info == nullptr || m_pVideoPlayDlg == nullptr)
        return;
    ShowWndMessage(n, QString());
    if (clearWindow) {
        m_pVideoPlayDlg->RefreshWnd(n);
        m_pVideoPlayDlg->SetBtnsEnabled(false, 0, 0);
    }
    m_pVideoPlayDlg->SetBtnTitle(QString());
    if (clearWindow)
        m_pVideoPlayDlg->SetWndUpdatesEnabled(n, true);
    if (info->iPlayState == 0)
        return;
    if (stopStream && m_pPlaybackComponent != nullptr)
        m_pPlaybackComponent->StopPlayback(info->nSessionId);
    if (SelectedWnd() == n)
        m_pPlayCtrlToolBar->ui.btnCutDownload->setEnabled(false);
    m_pTimeProgressBar->SetCutVisible(false);
    const int speed = info->iSpeed;
    CloseWndRender(n);
    if (!resetSpeed)
        info->iSpeed = speed;
    RefreshSpeedText();
}

void DeviceRecordMainWgt::OnPlayBackCtrlBtnStopClick()
{
    OnPlayBackCtrlBtnStopClick(false);
}

void DeviceRecordMainWgt::OnPlayBackCtrlBtnStopClick(bool bSaveCutState)
{
    const int selected = SelectedWnd();
    if (selected < 0)
        return;
    if (m_bSyncPlay) {
        for (int i = 0; i < kWndCount; ++i) {
            const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
            if (info->iPlayState != 0 && m_pRenderComponent != nullptr)
                m_pRenderComponent->RemoveSyncPort(m_nSyncGroup, info->nPort);
        }
        if (m_nSyncGroup != 0 && m_pRenderComponent != nullptr) {
            m_pRenderComponent->DestroySyncGroup(m_nSyncGroup, WndInfo(selected)->nPort);
            m_nSyncGroup = 0;
        }
        for (int i = 0; i < kWndCount; ++i) {
            StopPortFisheye(i);
            StopWndPlayback(i, true, true, true);
            if (!WndInfo(i)->mapRecordFile.empty())
                ShowWndIdlePicture(i);
        }
    } else {
        StopPortFisheye(selected);
        // Only a playing window has a stream to stop and log.
        const bool playing = WndInfo(selected)->iPlayState != 0;
        StopWndPlayback(selected, true, true, true);
        ShowWndIdlePicture(selected);
        if (playing)
            WriteStopPlaybackLog(selected);
    }
    m_bSyncPlay = false;
    if (!bSaveCutState) {
        m_pTimeProgressBar->SetCutState(false);
        WndInfo(selected)->listClipBegin.clear();
        WndInfo(selected)->listClipEnd.clear();
    }
    RefreshCtrlBtnState(WndInfo(selected));
}

void DeviceRecordMainWgt::StopAllPlayback(bool saveCutState)
{
    if (m_bSyncPlay) {
        OnPlayBackCtrlBtnStopClick(saveCutState);
        return;
    }
    for (int i = 0; i < kWndCount && i < int(m_vecWndInfo.size()); ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->iPlayState == 0)
            continue;
        StopPortFisheye(i);
        StopWndPlayback(i, true, true, true);
        WriteStopPlaybackLog(i);
        if (!info->mapRecordFile.empty())
            ShowWndIdlePicture(i);
    }
}

void DeviceRecordMainWgt::OnOpenStreamCallback(int iPort)
{
    for (int i = 0; i < kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->nPort == iPort && info->iPlayState != 0)
            AddEZoomPort(i);
    }
    if (!m_bSyncPlay || m_pRenderComponent == nullptr)
        return;
    m_pRenderComponent->AddSyncPort(m_nSyncGroup, iPort);
    for (int i = 0; i < kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info->nPort == iPort && info->bForward)
            OnPlaySpeedChanged(info->iSpeed);
    }
}

bool DeviceRecordMainWgt::CheckDownloadingByTime(const std::string& channelId)
{
    return CheckDownloading(channelId, true);
}

bool DeviceRecordMainWgt::CheckDownloadingByFile(const std::string& channelId)
{
    return CheckDownloading(channelId, false);
}

bool DeviceRecordMainWgt::CheckDownloading(const std::string& channelId, bool byTime)
{
    const QString channel = QString::fromStdString(channelId);
    if (m_pDownLoadListDlg == nullptr || !(byTime ? m_pDownLoadListDlg->HasActiveTimeTask(channel)
                                                  : m_pDownLoadListDlg->HasActiveFileTask(channel)))
        return true;
    qint64 deviceId = -1;
    int channelNo = -1;
    ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo);
    const QString question = byTime ? tr("is exporting record by time, playing back will stop exporting , continue?")
                                    : tr("is exporting record by file, playing back will stop exporting , continue?");
    const QString text =
        QString::fromStdString(GetChannelNameByNo(deviceId, channelNo, 1, -1)) + QLatin1Char(' ') + question;
    if (LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text,
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return false;
    if (byTime)
        m_pDownLoadListDlg->RemoveTimeTasksOfChannel(channel);
    else
        m_pDownLoadListDlg->RemoveFileTasksOfChannel(channel);
    m_pDownLoadListDlg->hide();
    return true;
}

bool DeviceRecordMainWgt::IsChannelExporting(const std::string& channelId) const
{
    const QString channel = QString::fromStdString(channelId);
    return m_pDownLoadListDlg != nullptr &&
           (m_pDownLoadListDlg->HasActiveFileTask(channel) || m_pDownLoadListDlg->HasActiveTimeTask(channel));
}

void DeviceRecordMainWgt::WriteStartPlaybackLog(int n)
{
    WritePlaybackLog(n, kLogStartPlayback);
}

void DeviceRecordMainWgt::WriteStopPlaybackLog(int n)
{
    WritePlaybackLog(n, kLogStopPlayback);
}

void DeviceRecordMainWgt::WritePlaybackLog(int n, int kind)
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(n);
    qint64 deviceId = -1;
    int channelNo = -1;
    if (info == nullptr || ParseChannelIdString(info->strCameraID.c_str(), &deviceId, &channelNo) != 0)
        return;
    ClientLogCtrl::GetInstance()->WriteOperateLog(kind, deviceId, channelNo, std::string());
}
