#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"

#include <algorithm>
#include <set>

#include <QDateTime>
#include <QFileInfo>
#include <QPushButton>

#include "PlayBackCtrl/DownLoad/downloadlistowner.h"
#include "PlayBackCtrl/DownLoad/downloadoperatorwidget.h"
#include "PlayBackCtrl/DownLoad/qdownloadingprogressbar.h"
#include "View/Common/channelidfunc.h"
#include "View/Common/vudevefunc.h"
#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxbaseview.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "wkl/dmutex.h"
#include "wkl/dprintlog.h"

using Nexa::PlayBackCtrl_DownLoad_InfoPtr;

namespace {
const int64_t kStallSeconds = 10;

int64_t LocalSecs(const Nexa::DownloadRecordTime& time)
{
    const QDateTime at(QDate(int(time.dwYear), int(time.dwMonth), int(time.dwDay)),
                       QTime(int(time.dwHour), int(time.dwMinute), int(time.dwSecond)));
    return at.isValid() ? at.toSecsSinceEpoch() : 0;
}

QByteArray PathUtf8(const std::string& path)
{
    QString text;
    AnsiToQString(path.c_str(), text);
    return text.toUtf8();
}
} // namespace

void CPlayBackDownLoadlistDlg::SetClock(std::function<int64_t()> clock)
{
    m_clock = clock ? std::move(clock) : [] { return QDateTime::currentSecsSinceEpoch(); };
}

Nexa::IDownloadListener* CPlayBackDownLoadlistDlg::Listener() const
{
    return m_owner ? m_owner->GetDownloadListener() : nullptr;
}

void CPlayBackDownLoadlistDlg::Notice(const QString& text)
{
    TalClientApp().AddNotification(tr("Tips"), text, 1);
}

QString CPlayBackDownLoadlistDlg::FileNameOfPath(const std::string& path)
{
    std::string text = path;
    std::replace(text.begin(), text.end(), '\\', '/');
    const size_t slash = text.rfind('/');
    QString name;
    AnsiToQString((slash == std::string::npos ? text : text.substr(slash + 1)).c_str(), name);
    return name;
}

QString CPlayBackDownLoadlistDlg::NamePrefix(const PlayBackCtrl_DownLoad_InfoPtr& task) const
{
    QString name = FileNameOfPath(task->strFilePath);
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        name = name.left(dot);
    return name + GetFormatSuffix(task->nFormat);
}

QString CPlayBackDownLoadlistDlg::GetFormatSuffix(int format)
{
    return DownloadListConversion::GetFormatSuffix(format);
}

int CPlayBackDownLoadlistDlg::RowOfDownloadId(int downloadId) const
{
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const QVariant id = m_downloadingModel->index(row, 0).data(kIdRole);
        if (id.isValid() && id.toInt() == downloadId)
            return row;
    }
    return -1;
}

int CPlayBackDownLoadlistDlg::CountRunningDownloads() const
{
    return int(std::count_if(m_started.begin(), m_started.end(), [](const auto& entry) {
        return entry.second->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING ||
               entry.second->nState == Nexa::DOWNLOAD_TASK_PAUSED;
    }));
}

bool CPlayBackDownLoadlistDlg::CanStartMoreDownloads() const
{
    return CountRunningDownloads() < m_maxDownloadNum;
}

void CPlayBackDownLoadlistDlg::EraseFromComponent(int downloadId)
{
    wkl::DAutoLock lock(m_download->GetTaskLock());
    m_download->GetDownloadingTasks().erase(downloadId);
}

void CPlayBackDownLoadlistDlg::ShowRowFailed(int row)
{
    if (QDownloadingProgressBar* bar = BarOfRow(row))
        bar->SetFinished(true);
    if (DownloadOperatorWidget* operation = OperatorOfRow(row)) {
        operation->btnPause->hide();
        operation->btnDownload->show();
        operation->btnDownload->setToolTip(tr("Redownload"));
    }
}

// --- starts -----------------------------------------------------------------------------------------------

QString CPlayBackDownLoadlistDlg::StartDownloadingByFile(const PlayBackCtrl_DownLoad_InfoPtr& task, int row)
{
    if (!m_download || !task)
        return QString();
    const auto request = m_fileRequests.find(task->strFilePath);
    const std::string block = request != m_fileRequests.end() ? request->second : std::string(228, '\0');
    const QByteArray utf8 = PathUtf8(task->strFilePath);
    task->nDownloadId = m_download->StartDownloadByFile(task->MakeFileKey(), utf8.constData(), 0,
                                                        task->strFilePath.c_str(), int64_t(task->nFileSize),
                                                        block.data(), Listener(), task->nPlayParam,
                                                        task->strPlayParam.c_str());
    if (task->nDownloadId < 0)
        WKL_LOG(2, "######Can not start download file: [%s]", task->strFileName.c_str());
    else
        WKL_LOG(2, "######Start Downloading: %s", task->strFileName.c_str());
    const QString channel = TakeStartedTask(task, row);
    m_pendingByFile.erase(task->strFilePath);
    return channel;
}

QString CPlayBackDownLoadlistDlg::StartDownloadingByTime(const PlayBackCtrl_DownLoad_InfoPtr& task, int row)
{
    if (!m_download || !task)
        return QString();
    ClipDownloadPlan request;
    const auto stored = m_timeRequests.find(task->strFilePath);
    if (stored != m_timeRequests.end()) {
        request = stored->second;
        m_timeRequests.erase(stored);
    }
    task->nDownloadId = m_download->StartDownloadByTimeSpan(
        request.vecFileKeys, request.nCount, request.vecTypes, request.vecBeginTimes, request.vecEndTimes,
        task->strFilePath.c_str(), int64_t(task->nFileSize), Listener(), task->nPlayParam, task->strPlayParam.c_str());
    if (task->nDownloadId < 0)
        WKL_LOG(2, "{ByTime}Can not start download file: [%s]", task->strFilePath.c_str());
    const QString channel = TakeStartedTask(task, row);
    m_pendingByTime.erase(task->strFilePath);
    return channel;
}

// What the component answered to a start: a task it refused shows as failed; one it took is downloading
// under its new identifier. Returns the channel of a started task, else nothing.
QString CPlayBackDownLoadlistDlg::TakeStartedTask(const PlayBackCtrl_DownLoad_InfoPtr& task, int row)
{
    if (task->nDownloadId < 0) {
        if (QDownloadingProgressBar* bar = BarOfRow(row))
            bar->SetFinished(true);
        task->nState = Nexa::DOWNLOAD_TASK_FAILED;
        Notice(NamePrefix(task) + QLatin1Char(' ') + tr("download failed!"));
        return QString();
    }
    {
        wkl::DAutoLock lock(m_download->GetTaskLock());
        m_download->GetDownloadingTasks()[task->nDownloadId] = task;
    }
    m_downloadingModel->setData(m_downloadingModel->index(row, 0), task->nDownloadId, kIdRole);
    m_downloadingModel->setData(m_downloadingModel->index(row, 0), QVariant::fromValue(task), kTaskRole);
    task->nProgress = 0;
    task->nState = Nexa::DOWNLOAD_TASK_DOWNLOADING;
    m_started[task->nDownloadId] = task;
    Notice(NamePrefix(task) + QLatin1Char(' ') + tr("begin downloading"));
    return QString::fromStdString(task->strChannelId);
}

// A waiting task that had started before (redownload) starts again under a new identifier.
QString CPlayBackDownLoadlistDlg::RestartTask(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    const int oldId = task->nDownloadId;
    int newId = -1;
    if (task->bByFile) {
        const auto request = m_fileRequests.find(task->strFilePath);
        const std::string block = request != m_fileRequests.end() ? request->second : std::string(228, '\0');
        const QByteArray utf8 = PathUtf8(task->strFilePath);
        newId = m_download->StartDownloadByFile(task->MakeFileKey(), utf8.constData(), 0, task->strFilePath.c_str(),
                                                int64_t(task->nFileSize), block.data(), Listener(), task->nPlayParam,
                                                task->strPlayParam.c_str());
    } else {
        newId = m_download->StartDownload(task->MakeFileKey(), task->byEntryFlags[0], LocalSecs(task->stuStartTime),
                                          LocalSecs(task->stuEndTime), task->strFilePath.c_str(),
                                          int64_t(task->nFileSize), Listener(), task->nPlayParam,
                                          task->strPlayParam.c_str());
    }
    if (newId < 0) {
        Notice(tr("Continue download failed!"));
        task->nState = Nexa::DOWNLOAD_TASK_FAILED;
        return QString();
    }
    m_started.erase(oldId);
    m_lastSize.erase(oldId);
    m_lastGrowth.erase(oldId);
    const int row = RowOfDownloadId(oldId);
    task->nDownloadId = newId;
    task->nCurrentSize = 0;
    if (row >= 0) {
        m_downloadingModel->setData(m_downloadingModel->index(row, 0), newId, kIdRole);
        m_downloadingModel->setData(m_downloadingModel->index(row, 0), QVariant::fromValue(task), kTaskRole);
    }
    task->nProgress = 0;
    task->nState = Nexa::DOWNLOAD_TASK_DOWNLOADING;
    m_started[newId] = task;
    {
        wkl::DAutoLock lock(m_download->GetTaskLock());
        m_download->GetDownloadingTasks()[newId] = task;
    }
    return QString::fromStdString(task->strChannelId);
}

// --- check cycle ------------------------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::onDownloadingTaskCheck()
{
    if (!m_download || m_released || m_downloadingModel->rowCount() == 0)
        return;
    std::set<std::string> busy;
    std::vector<PlayBackCtrl_DownLoad_InfoPtr> snapshot;
    for (const auto& entry : m_started) {
        if (entry.second->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING || entry.second->nState == Nexa::DOWNLOAD_TASK_PAUSED)
            busy.insert(entry.second->strChannelId);
    }
    const std::map<int, PlayBackCtrl_DownLoad_InfoPtr> started = m_started;
    for (const auto& entry : started) {
        CheckDownloadingHasNewData(entry.second);
        snapshot.push_back(entry.second);
    }

    for (int row = 0; row < m_downloadingModel->rowCount() && CanStartMoreDownloads(); ++row) {
        const std::string path = m_downloadingModel->index(row, 0).data(kPathRole).toByteArray().toStdString();
        PlayBackCtrl_DownLoad_InfoPtr task;
        bool byTime = false;
        const auto byFile = m_pendingByFile.find(path);
        if (byFile != m_pendingByFile.end())
            task = byFile->second;
        const auto timed = m_pendingByTime.find(path);
        if (timed != m_pendingByTime.end()) {
            task = timed->second;
            byTime = true;
        }
        if (!task || busy.count(task->strChannelId))
            continue;
        const QString channel = byTime ? StartDownloadingByTime(task, row) : StartDownloadingByFile(task, row);
        if (!channel.isEmpty())
            busy.insert(task->strChannelId);
    }

    for (const PlayBackCtrl_DownLoad_InfoPtr& task : snapshot) {
        if (task->nState != Nexa::DOWNLOAD_TASK_WAITING || busy.count(task->strChannelId))
            continue;
        if (!RestartTask(task).isEmpty())
            busy.insert(task->strChannelId);
    }
}

bool CPlayBackDownLoadlistDlg::CheckDownloadingHasNewData(const PlayBackCtrl_DownLoad_InfoPtr& task)
{
    if (!task || task->nState != Nexa::DOWNLOAD_TASK_DOWNLOADING)
        return true;
    const int id = task->nDownloadId;
    const int64_t now = m_clock();
    const auto last = m_lastSize.find(id);
    if (last == m_lastSize.end() || int32_t(task->nCurrentSize) > int32_t(last->second)) {
        m_lastSize[id] = int64_t(task->nCurrentSize);
        m_lastGrowth[id] = now;
        return true;
    }
    const uint32_t elapsed = uint32_t(now - m_lastGrowth[id]);
    const int row = RowOfDownloadId(id);
    if (elapsed <= kStallSeconds && row >= 0) {
        const PlayBackCtrl_DownLoad_InfoPtr rowTask = TaskOfRow(row);
        qint64 deviceId = -1;
        int channelNo = -1;
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        if (rowTask && ParseChannelIdString(rowTask->strChannelId.c_str(), &deviceId, &channelNo) == 0 && devices &&
            devices->IsDeviceOnline(deviceId))
            return true;
    }
    // No data for too long, or none while the device is away.
    m_download->StopDownload(id);
    task->nState = Nexa::DOWNLOAD_TASK_FAILED;
    WKL_LOG(2, "######Can not get new data in 5 second: %s", task->strFilePath.c_str());
    ShowRowFailed(row);
    Notice(NamePrefix(task) + QLatin1Char(' ') + tr("download failed!"));
    EraseFromComponent(id);
    UpdateExportedSize();
    return false;
}

// --- reports of the component -----------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::OnRequestDownloadResponse(long wParam, long lParam)
{
    if (!m_download || m_released)
        return;
    const int result = int(wParam);
    const int id = int(lParam);
    const int row = RowOfDownloadId(id);
    if (result != 0) {
        PlayBackCtrl_DownLoad_InfoPtr failed;
        {
            wkl::DAutoLock lock(m_download->GetTaskLock());
            Nexa::IDownloadComponent::DownloadTaskMap& downloading = m_download->GetDownloadingTasks();
            const auto it = downloading.find(id);
            if (it != downloading.end()) {
                failed = it->second;
                downloading.erase(it);
            }
        }
        if (failed) {
            WKL_LOG(2, "######Download failed: %s", failed->strFileName.c_str());
            QString name;
            AnsiToQString(failed->strFileName.c_str(), name);
            Notice(name + QLatin1Char(' ') + tr("downloaded failed!"));
        }
        if (row >= 0) {
            const auto started = m_started.find(id);
            if (started != m_started.end()) {
                started->second->nState = Nexa::DOWNLOAD_TASK_FAILED;
                started->second->nCurrentSize = 0;
            }
            UpdateExportedSize();
            ShowRowFailed(row);
        }
        return;
    }
    if (row >= 0) {
        QDownloadingProgressBar* bar = BarOfRow(row);
        if (bar && bar->GetProgress() == 0)
            bar->Reset(1);
    }
}

void CPlayBackDownLoadlistDlg::OnDownLoadProgressNotify(long result, long currentsize, long downloadid)
{
    if (!m_download || m_released)
        return;
    const int percent = std::min<int>(int(result), 99);
    const int id = int(downloadid);
    const auto found = m_started.find(id);
    const PlayBackCtrl_DownLoad_InfoPtr task = found != m_started.end() ? found->second : PlayBackCtrl_DownLoad_InfoPtr();
    if (task) {
        task->nProgress = percent;
        task->nCurrentSize = uint64_t(uint32_t(currentsize));
    }
    const int row = RowOfDownloadId(id);
    if (row >= 0 && percent >= 0 && task && task->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING) {
        if (QDownloadingProgressBar* bar = BarOfRow(row))
            bar->SetProgress(percent);
        if (DownloadOperatorWidget* operation = OperatorOfRow(row)) {
            operation->btnPause->show();
            operation->btnDownload->hide();
        }
    }
    // The end may cross a pause on its way from the component: the file is whole either way.
    const bool running =
        task && (task->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING || task->nState == Nexa::DOWNLOAD_TASK_PAUSED);
    if (percent < 0 && running) {
        task->nProgress = 100;
        task->nState = Nexa::DOWNLOAD_TASK_FINISHED;
        WKL_LOG(2, "######Download finished: %s", task->strFileName.c_str());
        if (row >= 0) {
            if (task->nFormat != 0) {
                StartConvertingRecord(m_downloadingModel->index(row, 0));
                if (!m_downloadinglst->isHidden())
                    OnBnClickedRadioDownloading();
            } else {
                FinishDownload(m_downloadingModel->index(row, 0));
            }
        }
    }
    UpdateExportedSize();
}

// --- completion -------------------------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::FinishDownload(const QModelIndex& index)
{
    if (!m_download || !index.isValid())
        return;
    const int row = index.row();
    const int id = m_downloadingModel->index(row, 0).data(kIdRole).toInt();
    PlayBackCtrl_DownLoad_InfoPtr task;
    {
        wkl::DAutoLock lock(m_download->GetTaskLock());
        Nexa::IDownloadComponent::DownloadTaskMap& downloading = m_download->GetDownloadingTasks();
        const auto it = downloading.find(id);
        if (it != downloading.end()) {
            task = it->second;
            m_download->GetDownloadedTasks()[id] = task;
            downloading.erase(it);
        }
    }
    if (task) {
        task->nState = Nexa::DOWNLOAD_TASK_FINISHED;
        task->nProgress = 100;
        // The size known so far was the record query's, or the estimate of a clip; the exported list shows
        // the file as it now stands on disk (converted, where a format asked for it).
        const std::string& downloaded = task->strFilePath;
        QString path;
        AnsiToQString(downloaded.substr(0, downloaded.rfind('.')).c_str(), path);
        const QFileInfo written(path + GetFormatSuffix(task->nFormat));
        if (written.isFile())
            task->nFileSize = uint64_t((written.size() + 1023) / 1024);
        m_lastSize.erase(id);
        m_lastGrowth.erase(id);
        if (task->bByFile)
            m_fileRequests.erase(task->strFilePath);
        AddDownloadedRow(task);
        Notice(NamePrefix(task) + QLatin1Char(' ') + tr("Download finished!"));
    }
    m_started.erase(id);
    m_downloadingModel->removeRow(row);
    RenumberRows(m_downloadingModel);
    // The summary counts the finished file, at its size on disk, in place of the download's progress.
    UpdateExportedSize();
}

void CPlayBackDownLoadlistDlg::FailConversion(const QModelIndex& index)
{
    if (!m_download || !index.isValid())
        return;
    const int row = index.row();
    const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row);
    if (!task)
        return;
    task->nState = Nexa::DOWNLOAD_TASK_FAILED;
    task->nProgress = 0;
    EraseFromComponent(task->nDownloadId);
    ShowRowFailed(row);
}

void CPlayBackDownLoadlistDlg::StartConvertingRecord(const QModelIndex& index)
{
    if (index.isValid())
        m_conversion->StartConvertingRecord(index.row());
}

bool CPlayBackDownLoadlistDlg::ResetConversionBar(int row)
{
    QDownloadingProgressBar* bar = BarOfRow(row);
    if (!bar)
        return false;
    bar->Reset(2);
    return true;
}

bool CPlayBackDownLoadlistDlg::ConversionTaskOfRow(int row, DownloadConversionTask* conversion)
{
    if (!conversion || row < 0 || row >= m_downloadingModel->rowCount())
        return false;
    const auto found = m_started.find(m_downloadingModel->index(row, 0).data(kIdRole).toInt());
    if (found == m_started.end())
        return false;
    const PlayBackCtrl_DownLoad_InfoPtr& task = found->second;
    conversion->nDownloadId = task->nDownloadId;
    AnsiToQString(task->strFilePath.c_str(), conversion->strFilePath);
    AnsiToQString(task->strFileName.c_str(), conversion->strFileName);
    conversion->nFileSize = int64_t(task->nFileSize);
    conversion->nFormat = task->nFormat;
    return true;
}

void CPlayBackDownLoadlistDlg::SetConversionProgress(int row, int percent)
{
    if (QDownloadingProgressBar* bar = BarOfRow(row))
        bar->SetProgress(percent);
}

void CPlayBackDownLoadlistDlg::FinishDownload(int row)
{
    FinishDownload(m_downloadingModel->index(row, 0));
}

void CPlayBackDownLoadlistDlg::FailConversion(int row)
{
    FailConversion(m_downloadingModel->index(row, 0));
}

void CPlayBackDownLoadlistDlg::RefreshLists()
{
    if (!m_downloadinglst->isHidden())
        OnBnClickedRadioDownloading();
    else if (!m_downloadedlst->isHidden())
        OnBnClickedRadioDownloaded();
}

// --- row buttons ------------------------------------------------------------------------------------------

void CPlayBackDownLoadlistDlg::PauseTask(const PlayBackCtrl_DownLoad_InfoPtr& task, int row)
{
    task->nState = Nexa::DOWNLOAD_TASK_PAUSED;
    m_download->PauseDownload(task->nDownloadId);
    if (DownloadOperatorWidget* operation = OperatorOfRow(row)) {
        operation->btnPause->hide();
        operation->btnDownload->show();
        operation->btnDownload->setToolTip(tr("Download"));
    }
}

void CPlayBackDownLoadlistDlg::ResumeTask(const PlayBackCtrl_DownLoad_InfoPtr& task, int row, bool tellRefusal)
{
    if (m_download->ResumeDownload(task->nDownloadId) < 0) {
        if (tellRefusal)
            Notice(tr("Continue downloading failed!"));
        task->nState = Nexa::DOWNLOAD_TASK_FAILED;
        ShowRowFailed(row);
        return;
    }
    task->nState = Nexa::DOWNLOAD_TASK_DOWNLOADING;
    if (QDownloadingProgressBar* bar = BarOfRow(row))
        bar->ShowBar(false);
}

void CPlayBackDownLoadlistDlg::OnBtnPause()
{
    auto* operation = qobject_cast<DownloadOperatorWidget*>(sender() ? sender()->parent() : nullptr);
    if (!m_download || !operation)
        return;
    const std::string path = operation->GetFileName().toLocal8Bit().toStdString();
    const std::map<int, PlayBackCtrl_DownLoad_InfoPtr> started = m_started;
    for (const auto& entry : started) {
        const int row = RowOfDownloadId(entry.first);
        if (row < 0 || m_downloadingModel->index(row, 0).data(kPathRole).toByteArray().toStdString() != path)
            continue;
        if (entry.second->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING)
            PauseTask(entry.second, row);
    }
}

void CPlayBackDownLoadlistDlg::OnBtnDownLoad()
{
    auto* operation = qobject_cast<DownloadOperatorWidget*>(sender() ? sender()->parent() : nullptr);
    if (!m_download || !operation)
        return;
    const std::string path = operation->GetFileName().toLocal8Bit().toStdString();
    for (const auto& entry : m_started) {
        const int row = RowOfDownloadId(entry.first);
        if (row < 0 || m_downloadingModel->index(row, 0).data(kPathRole).toByteArray().toStdString() != path)
            continue;
        const PlayBackCtrl_DownLoad_InfoPtr task = entry.second;
        if (task->nState == Nexa::DOWNLOAD_TASK_PAUSED) {
            ResumeTask(task, row, true);
        } else if (task->nState == Nexa::DOWNLOAD_TASK_FAILED ||
                   (task->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING && task->nProgress == 0)) {
            if (!m_owner || !m_owner->CheckPlaybackingByTime(QString::fromStdString(task->strChannelId)))
                return;
            // The earlier transfer ends before the file is written again, so it never has two writers.
            m_download->StopDownload(task->nDownloadId);
            EraseFromComponent(task->nDownloadId);
            task->nProgress = 0;
            task->nState = Nexa::DOWNLOAD_TASK_WAITING;
            if (QDownloadingProgressBar* bar = BarOfRow(row)) {
                bar->ShowBar(false);
                bar->Reset(0);
            }
            operation->btnDownload->hide();
            operation->btnDownload->setToolTip(tr("Download"));
        }
        return;
    }
}

void CPlayBackDownLoadlistDlg::OnBtnBatchPause()
{
    if (!m_download)
        return;
    int count = 0;
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row);
        if (m_downloadingModel->item(row, 0)->checkState() == Qt::Checked && task &&
            task->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING) {
            PauseTask(task, row);
            ++count;
        }
    }
    if (count == 0)
        Notice(tr("Please select one or more downloading items!"));
}

void CPlayBackDownLoadlistDlg::OnBtnBatchStart()
{
    if (!m_download)
        return;
    int count = 0;
    for (int row = 0; row < m_downloadingModel->rowCount(); ++row) {
        const PlayBackCtrl_DownLoad_InfoPtr task = TaskOfRow(row);
        if (m_downloadingModel->item(row, 0)->checkState() == Qt::Checked && task &&
            task->nState == Nexa::DOWNLOAD_TASK_PAUSED && BarOfRow(row)) {
            ResumeTask(task, row, false);
            ++count;
        }
    }
    if (count == 0)
        Notice(tr("Please select one or more pause items!"));
}

// --- removal and release ----------------------------------------------------------------------------------

bool CPlayBackDownLoadlistDlg::RemoveRowFromDownloadingList(int row)
{
    if (!m_download || row < 0 || row >= m_downloadingModel->rowCount())
        return false;
    const std::string path = m_downloadingModel->index(row, 0).data(kPathRole).toByteArray().toStdString();
    if (m_pendingByFile.erase(path)) {
        m_fileRequests.erase(path);
    } else if (m_pendingByTime.erase(path)) {
        m_timeRequests.erase(path);
    } else {
        WKL_LOG(2, "######Stop Downloading By User Deleting");
        const int id = m_downloadingModel->index(row, 0).data(kIdRole).toInt();
        const auto found = m_started.find(id);
        if (found != m_started.end() && found->second->nDownloadId == id) {
            const PlayBackCtrl_DownLoad_InfoPtr task = found->second;
            if (task->nState == Nexa::DOWNLOAD_TASK_DOWNLOADING || task->nState == Nexa::DOWNLOAD_TASK_PAUSED)
                m_download->StopDownload(id);
            else if (task->nState == Nexa::DOWNLOAD_TASK_FINISHED)
                m_conversion->CancelConversion(id);
            m_lastSize.erase(id);
            m_lastGrowth.erase(id);
            if (task->bByFile)
                m_fileRequests.erase(task->strFilePath);
            WKL_LOG(2, "######Stop Downloading By User Deleting: state:[%d],%s", task->nState, task->strFileName.c_str());
        }
        m_started.erase(id);
        EraseFromComponent(id);
    }
    m_downloadingModel->removeRow(row);
    return true;
}

void CPlayBackDownLoadlistDlg::StopAllDownloads()
{
    if (!m_download)
        return;
    for (const auto& entry : m_started) {
        const PlayBackCtrl_DownLoad_InfoPtr& task = entry.second;
        if (task->nDownloadId >= 0)
            m_download->StopDownload(task->nDownloadId);
        task->nState = Nexa::DOWNLOAD_TASK_FAILED;
        ShowRowFailed(RowOfDownloadId(entry.first));
        EraseFromComponent(entry.first);
    }
    m_started.clear();
}

void CPlayBackDownLoadlistDlg::Release()
{
    if (m_released)
        return;
    StopAllDownloads();
    m_conversion->Release();
    m_checkTimer->stop();
    m_released = true;
}
