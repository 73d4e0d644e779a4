// Export of ticked record files, and the download list the page owns.
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"

#include <algorithm>
#include <cstring>

#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>

#include "PlayBackCtrl/DeviceRecordAndPicture/playbackexportfunc.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/qdlgskin.h"
#include "View/Common/userright.h"
#include "View/Common/vudevefunc.h"
#include "lxgui/lxmessagebox.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

namespace {
const int kLogDownloadRecord = 9;
const quint32 kExportRight = 128;
const int kMaxPathBytes = 255;
const int kFileRequestBytes = 228;

int ScreenOf(QWidget* widget)
{
    return std::max(0, int(QGuiApplication::screens().indexOf(widget->window()->screen())));
}
} // namespace

void DeviceRecordMainWgt::InitExport()
{
    m_pDownLoadListDlg = new CPlayBackDownLoadlistDlg(this);
    m_pDownLoadListDlg->hide();
    m_pDownLoadListDlg->SetComponents(m_pDownloadComponent, m_pRenderComponent);
    m_pDownLoadListDlg->SetOwnerPage(this);

    connect(this, &DeviceRecordMainWgt::SignalDownLoadProgressNotify, m_pDownLoadListDlg,
            &CPlayBackDownLoadlistDlg::OnDownLoadProgressNotify);
    connect(this, &DeviceRecordMainWgt::SignalRequestDownLoadResponse, m_pDownLoadListDlg,
            &CPlayBackDownLoadlistDlg::OnRequestDownloadResponse);
    connect(m_pDownLoadListDlg, &CPlayBackDownLoadlistDlg::sgnKeyPressed, this, &DeviceRecordMainWgt::OnKeyPressed);
    connect(m_pVideoPlayDlg, &QVideoPlayDlgEx::SignalCheckedDeviceRecordItem, this,
            &DeviceRecordMainWgt::OnSetPrepareDownloadingRecordInfo);
    connect(m_pVideoPlayDlg, &QVideoPlayDlgEx::SignalSaveRecord, this, &DeviceRecordMainWgt::OnSaveRecords);
    connect(m_pPlayCtrlToolBar->ui.btnDownloadDlg, &QPushButton::clicked, this,
            &DeviceRecordMainWgt::OnOpenDownloadDlg);
    connect(m_pPlayCtrlToolBar->ui.btnCutDownload, &QPushButton::clicked, this, &DeviceRecordMainWgt::OnTimeCutting);
}

void DeviceRecordMainWgt::ReleaseExport()
{
    if (m_pDownLoadListDlg != nullptr)
        m_pDownLoadListDlg->Release();
    m_mapPrepareDownload.clear();
    m_mapChannelDownload.clear();
}

// --- download listener (download component threads) ---------------------------------------------------------

int DeviceRecordMainWgt::OnDownloadResult(int result, int command, int downloadId, Nexa::IDownloadListener* listener)
{
    if (listener != static_cast<Nexa::IDownloadListener*>(this))
        return -1;
    if (result != 0 || command == Nexa::DOWNLOAD_COMMAND_ACCEPTED)
        emit SignalRequestDownLoadResponse(result, downloadId);
    return 0;
}

int DeviceRecordMainWgt::OnDownloadProgress(int percent, int64_t sizeKb, int downloadId,
                                            Nexa::IDownloadListener* listener)
{
    if (listener != static_cast<Nexa::IDownloadListener*>(this))
        return -1;
    emit SignalDownLoadProgressNotify(percent, long(int32_t(sizeKb)), downloadId);
    return 0;
}

int DeviceRecordMainWgt::OnCancelDownload(int, int64_t, int, Nexa::IDownloadListener*)
{
    return 0;
}

int DeviceRecordMainWgt::OnReDownLoadResult(int, int, Nexa::IDownloadListener*)
{
    return 0;
}

// --- ticks and names -----------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnSetPrepareDownloadingRecordInfo(QString strCameraID, void* pRecordInfo, bool bCheck)
{
    if (pRecordInfo == nullptr)
        return;
    const auto found = m_mapPrepareDownload.find(pRecordInfo);
    if (bCheck && found == m_mapPrepareDownload.end())
        m_mapPrepareDownload.emplace(pRecordInfo, strCameraID);
    else if (!bCheck && found != m_mapPrepareDownload.end())
        m_mapPrepareDownload.erase(found);
}

void DeviceRecordMainWgt::ChooseDownloadChannelRecords(QString strCameraID)
{
    m_mapChannelDownload.clear();
    for (auto it = m_mapPrepareDownload.begin(); it != m_mapPrepareDownload.end();) {
        if (it->second == strCameraID) {
            m_mapChannelDownload.insert(*it);
            it = m_mapPrepareDownload.erase(it);
        } else {
            ++it;
        }
    }
}

int DeviceRecordMainWgt::GetPrepareDownloadSize(int& count) const
{
    count = int(m_mapChannelDownload.size());
    uint64_t totalKb = 0;
    for (const auto& entry : m_mapChannelDownload)
        totalKb += static_cast<const Nexa::TalRecordFile*>(entry.first)->nFileSizeKb;
    return int(std::min<uint64_t>(totalKb / 1024, uint64_t(INT32_MAX)));
}

QString DeviceRecordMainWgt::MakeExportFileName(const QString& deviceName, int channelNo,
                                                const Nexa::TalRecordTime& begin, const Nexa::TalRecordTime& end)
{
    QString name = QStringLiteral("%1_%2%3_%4_%5.vrx")
                       .arg(deviceName, QStringLiteral("ch"), QString::number(channelNo + 1),
                            FormatTimeCompact(begin), FormatTimeCompact(end));
    static const QRegularExpression kNotInFileNames(QStringLiteral("[\\\\/:*?\"<>|]"));
    name.replace(kNotInFileNames, QStringLiteral("_"));
    return name;
}

// --- questions before an export -------------------------------------------------------------------------------

bool DeviceRecordMainWgt::IsSelectedWndPlaying(const std::string& channelId) const
{
    const PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd());
    return info != nullptr && info->iPlayState != 0 && info->strCameraID == channelId;
}

bool DeviceRecordMainWgt::IsChannelPlaying(const std::string& channelId) const
{
    for (int i = 0; i < kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info != nullptr && info->strCameraID == channelId && info->iPlayState != 0)
            return true;
    }
    return false;
}

bool DeviceRecordMainWgt::CheckPlaybackingByFile(const std::string& channelId)
{
    if (!IsSelectedWndPlaying(channelId))
        return true;
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channelId.c_str(), &deviceId, &channelNo) != 0) {
        WKL_INFO("DeviceRecordMainWgt::CheckPlaybackingByFile get device id and channel id failed!");
        return false;
    }
    const QString text = QString::fromStdString(GetChannelNameByNo(deviceId, channelNo, 1, -1)) + QLatin1Char(' ') +
                         tr("is playing back by file, exporting record will stop play back, continue?");
    if (LXGUI::LXMessageBox::ShowInformation(parentWidget(), QObject::tr("Prompt"), text,
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return false;
    const PlayBackCtrl_Wnd_Info* info = WndInfo(SelectedWnd());
    if (info != nullptr && info->iPlayState != 0)
        OnPlayBackCtrlBtnStopClick(false);
    return true;
}

bool DeviceRecordMainWgt::CheckPlaybackingByTime(const QString& channelId)
{
    const std::string channel = channelId.toStdString();
    if (!IsChannelPlaying(channel))
        return true;
    qint64 deviceId = -1;
    int channelNo = -1;
    if (ParseChannelIdString(channel.c_str(), &deviceId, &channelNo) != 0)
        return false;
    const QString text = QString::fromStdString(GetChannelNameByNo(deviceId, channelNo, 1, -1)) + QLatin1Char(' ') +
                         tr("is playing back by time, exporting record will stop play back, continue?");
    if (LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), text,
                                             LXGUI::LXMessageBox::Ok | LXGUI::LXMessageBox::Cancel) !=
        LXGUI::LXMessageBox::Ok)
        return false;
    for (int i = 0; i < kWndCount; ++i) {
        PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info == nullptr || info->strCameraID != channel || info->iPlayState == 0)
            continue;
        // The stop empties the clip marks, which an export in progress still needs.
        const QList<QDateTime> clipBegin = info->listClipBegin;
        const QList<QDateTime> clipEnd = info->listClipEnd;
        StopWndPlayback(i, true, true, true);
        WriteStopPlaybackLog(i);
        if (!info->mapRecordFile.empty())
            ShowWndIdlePicture(i);
        info->listClipBegin = clipBegin;
        info->listClipEnd = clipEnd;
    }
    return true;
}

int DeviceRecordMainWgt::GetWndStreamInfo(const std::string& channelId, int& streamType, QString& cardNo) const
{
    streamType = -1;
    cardNo.clear();
    for (int i = 0; i < kWndCount; ++i) {
        const PlayBackCtrl_Wnd_Info* info = WndInfo(i);
        if (info != nullptr && info->strCameraID == channelId) {
            streamType = info->iStreamType;
            cardNo = info->strCardNo;
            return 0;
        }
    }
    return -1;
}

// --- the download list ------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::ExportNotify(const QString& title, const QString& text)
{
    TalClientApp().AddNotification(title, text, 1);
}

void DeviceRecordMainWgt::CentreDownLoadListDlg()
{
    const QPoint origin = mapToGlobal(QPoint(0, 0));
    m_pDownLoadListDlg->move(origin.x() + (width() - m_pDownLoadListDlg->width()) / 2,
                             origin.y() + (height() - m_pDownLoadListDlg->height()) / 2);
}

void DeviceRecordMainWgt::PopupDownLoadListDlg()
{
    if (m_pDownLoadListDlg == nullptr)
        return;
    CentreDownLoadListDlg();
    m_pDownLoadListDlg->show();
    m_pDownLoadListDlg->OnBnClickedRadioDownloading();
}

void DeviceRecordMainWgt::OnOpenDownloadDlg()
{
    if (m_pDownLoadListDlg == nullptr || m_pDownLoadListDlg->isVisible())
        return;
    CentreDownLoadListDlg();
    m_pDownLoadListDlg->show();
}

// --- export by file ---------------------------------------------------------------------------------------------

void DeviceRecordMainWgt::OnSaveRecords()
{
    const PlayBackCtrl_Wnd_Info* selected = WndInfo(SelectedWnd());
    if (selected == nullptr || selected->strCameraID.empty())
        return;
    const std::string channel = selected->strCameraID;
    const QString channelText = QString::fromStdString(channel);
    ChooseDownloadChannelRecords(channelText);
    if (m_pDownloadComponent == nullptr || m_pDownloadSetting == nullptr)
        return;
    if (m_mapChannelDownload.empty()) {
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), tr("Please select one file!"),
                                             LXGUI::LXMessageBox::Yes);
        return;
    }
    const auto giveBack = [this] {
        for (const auto& entry : m_mapChannelDownload)
            m_mapPrepareDownload.insert(entry);
    };
    // Ticking does not ask for the export right (select-all ticks every visible record), so the export does.
    if (!CheckChannelRight(channel.c_str(), kExportRight)) {
        std::string deviceName;
        std::string channelName;
        GetDeviceChannelNames(channel, deviceName, channelName);
        ExportNotify(QObject::tr("Tips"), tr("Channel") + QString::fromStdString(channelName) + QLatin1Char(' ') +
                                              tr("has no export right!"));
        giveBack();
        return;
    }
    if (ExecDialogOnScreen(m_pDownloadSetting, ScreenOf(this)) != 1) {
        giveBack();
        return;
    }
    QString folder;
    int format = 0;
    bool withPlayer = false;
    int freeMB = 0;
    m_pDownloadSetting->GetSetting(folder, format, withPlayer, freeMB);
    if (withPlayer && !CopyExportPlayer(folder))
        LXGUI::LXMessageBox::ShowInformation(this, QObject::tr("Prompt"), tr("Export Korvane player failed !"),
                                             LXGUI::LXMessageBox::Yes);
    int count = 0;
    if (GetPrepareDownloadSize(count) > freeMB) {
        ExportNotify(tr("Warning"), count > 1 ? tr("The size of selected records are larger than the remained disk space!")
                                              : tr("The size of selected record is larger than the remained disk space!"));
        // The records stay ticked in the list, so they stay ready for the next save.
        giveBack();
        return;
    }
    emit SignalCancleChannelItemCheck(channelText);
    CreateMultiLevelDir(JoinPath(folder, QString()).toLocal8Bit().constData());

    const std::vector<Nexa::PlayBackCtrl_DownLoad_InfoPtr> finished =
        m_pDownloadComponent->GetDownloadedList();
    for (const auto& entry : m_mapChannelDownload) {
        const auto* record = static_cast<const Nexa::TalRecordFile*>(entry.first);
        const std::string recordChannel = entry.second.toStdString();
        if (!CheckPlaybackingByFile(recordChannel))
            return;
        const Nexa::RecordfileInfoPtr file =
            Nexa::RecordfileInfoPtr::Create(recordChannel, m_nDownloadSeq++, record);
        qint64 deviceId = -1;
        int channelNo = -1;
        std::string deviceName;
        std::string channelName;
        if (ParseChannelIdString(recordChannel.c_str(), &deviceId, &channelNo) != 0 || !IsDeviceOnline(deviceId) ||
            GetDeviceChannelNames(recordChannel, deviceName, channelName) != 0) {
            ExportNotify(QObject::tr("Tips"),
                         tr("The current device is offline or exceptional, cannot download record!"));
            return;
        }
        const QString name = MakeExportFileName(QString::fromStdString(deviceName), channelNo, record->stStartTime,
                                                record->stEndTime);
        const QByteArray path = JoinPath(folder, name).toLocal8Bit();
        if (path.size() > kMaxPathBytes) {
            ExportNotify(QObject::tr("Tips"), tr("The length of record file name is more than 256 !"));
            continue;
        }
        int streamType = -1;
        QString cardNo;
        GetWndStreamInfo(recordChannel, streamType, cardNo);
        auto task = Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(1, path.toStdString(), file.get(), streamType,
                                                                cardNo.toStdString());
        task->nFormat = format;
        const bool done = std::any_of(finished.begin(), finished.end(), [&](const Nexa::PlayBackCtrl_DownLoad_InfoPtr& f) {
            return f && f->strFilePath == task->strFilePath && f->nFormat == task->nFormat;
        });
        if (done) {
            ExportNotify(QObject::tr("Tips"), name + tr(" has been downloaded!"));
            continue;
        }
        if (m_pDownLoadListDlg != nullptr && m_pDownLoadListDlg->IsTaskQueued(task))
            continue;
        task->nState = Nexa::DOWNLOAD_TASK_WAITING;
        if (m_pDownLoadListDlg != nullptr) {
            char block[kFileRequestBytes] = {};
            std::memcpy(block, record, sizeof(Nexa::TalRecordFile));
            std::strncpy(block + sizeof(Nexa::TalRecordFile), recordChannel.c_str(), 31);
            m_pDownLoadListDlg->SetFileRequest(task->strFilePath.c_str(), block);
            m_pDownLoadListDlg->AddDownloadingRow(task, 1);
        }
        if (ParseChannelIdString(task->strChannelId.c_str(), &deviceId, &channelNo) == 0)
            ClientLogCtrl::GetInstance()->WriteOperateLog(kLogDownloadRecord, deviceId, channelNo, std::string());
        if (m_pDownLoadListDlg != nullptr && m_pDownLoadListDlg->IsAutoPopup())
            PopupDownLoadListDlg();
    }
    m_mapChannelDownload.clear();
}
