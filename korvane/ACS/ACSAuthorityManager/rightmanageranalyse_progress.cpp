// The progress of the authority downloads and of other long operations: one window per parent widget,
// reused and restarted by each start, driven by the coordinator's reports.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QTimer>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "View/MainForm/qtalhomepage.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"

namespace {
// Hundreds of device streams each report a few times a second; the window is repainted ten times a second.
constexpr qint64 kProgressPaintMs = 100;
} // namespace

RightDownProcessWidget* RightManagerAnalyse::CreateProgressWindow(QWidget* parent)
{
    auto* window = new RightDownProcessWidget(parent, m_deviceManager, TalClientApp().m_pMainWnd,
                                              TalClientApp().m_pHomePage);
    connect(window, &RightDownProcessWidget::SignalDestroyed, this, &RightManagerAnalyse::OnProgressWidgetDestroyed);
    return window;
}

bool RightManagerAnalyse::BeginDownloadProgress(QWidget* parent, const QString& finishText, const QString& titleText,
                                                bool show)
{
    WaitForRunningDownload();
    DropPendingProgress();
    m_bProgressShown = show;
    m_bStop = false;
    m_bEndOnCompletion = true;
    if (show) {
        const QString finish = finishText.isEmpty() ? tr("Down Right Finshed") : finishText;
        const QString title = titleText.isEmpty() ? tr("Down Right:") : titleText;
        QPointer<RightDownProcessWidget>& window = m_progressWindows[parent];
        if (window) {
            m_currentProgress = window;
            window->SetTexts(finish, title);
            window->Reset();
        } else {
            window = CreateProgressWindow(parent);
            m_currentProgress = window;
            window->SetTexts(finish, title);
            window->setVisible(true);
        }
    }
    m_nCurrentTaskID = 0;
    return true;
}

void RightManagerAnalyse::UpdateDownloadProgress(int done, int total, const QString& message)
{
    SlotDownloadProgress(0, -1, done, total, message);
}

void RightManagerAnalyse::EndDownloadProgress(const QString& message)
{
    m_bEndOnCompletion = true;
    SlotDownloadProgress(0, -1, 1, 1, message);
}

RightDownProcessWidget* RightManagerAnalyse::GetDownloadProgress(QWidget* parent) const
{
    return m_progressWindows.value(parent).data();
}

void RightManagerAnalyse::OnProgressWidgetDestroyed(QObject* parent)
{
    auto* key = static_cast<QWidget*>(parent);
    const auto found = m_progressWindows.find(key);
    if (found == m_progressWindows.end())
        return;
    if (found.value() == m_currentProgress) {
        m_currentProgress.clear();
        // Only a window closed while its operation runs stops that operation. A finished window that goes
        // later (its page closing) must leave no stop behind, or the next wait would end before it began.
        if (m_nCurrentTaskID || m_bProgressShown)
            StopDownload();
    }
    m_progressWindows.remove(key);
}

void RightManagerAnalyse::ReleaseProgressWindows()
{
    const QList<QPointer<RightDownProcessWidget>> windows = m_progressWindows.values();
    for (const QPointer<RightDownProcessWidget>& window : windows) {
        if (window && !window->parent())
            delete window.data();
    }
}

void RightManagerAnalyse::SlotDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize,
                                               QString strErrorMsg)
{
    if (lDeviceID > 0)
        m_setAnsweredDevices.insert(lDeviceID);
    if (lDeviceID > 0 && nProgress >= nTotalSize)
        (strErrorMsg.isEmpty() ? m_setCleanDevices : m_setFailedDevices).insert(lDeviceID);
    const auto current = m_nCurrentTaskID ? m_mapRunningTasks.find(m_nCurrentTaskID) : m_mapRunningTasks.end();
    const bool inMap = current != m_mapRunningTasks.end();

    if (lDeviceID != 0 || nProgress < nTotalSize) {
        if (inMap) {
            current->second.AppendMessage(strErrorMsg);
            if (current->second.TaskType == 0) {
                PaintProgress(nProgress, iThreadID, nTotalSize, QString(), lDeviceID);
                return;
            }
        }
        if (m_bProgressShown)
            PaintProgress(nProgress, iThreadID, nTotalSize, strErrorMsg, lDeviceID);
        return;
    }

    PaintPendingProgress();
    // The commit below reads what the devices now hold.
    CommitDevicePersonWrites();
    if (m_nCurrentTaskID && inMap) {
        RightDownTask_t& task = current->second;
        const QString written = TakeWrittenDevicesLine();
        if (!written.isEmpty()) {
            task.AppendMessage(written);
            if (m_bProgressShown && m_currentProgress)
                m_currentProgress->AppendMessage(written);
        }
        bool success = !m_bProgressShown
                       || (m_currentProgress && !m_currentProgress->HasMessages() && strErrorMsg.isEmpty());
        task.AppendMessage(strErrorMsg);
        if (!m_bProgressShown)
            success = task.FailDescribe.isEmpty();
        if (task.TaskType == 0) {
            success = task.FailDescribe.isEmpty();
            task.FailType = success ? RightDownTask_t::FailSucceeded : RightDownTask_t::FailFailed;
            if (m_currentProgress)
                m_currentProgress->UpdateProgress(nProgress, iThreadID, nProgress + nTotalSize, QString(), 0);
            return;
        }
        FinishDownTask(task, success);
        if (!m_bEndOnCompletion) {
            if (m_currentProgress)
                m_currentProgress->UpdateProgress(nProgress, iThreadID, nProgress + nTotalSize, QString(), 0);
            return;
        }
    }

    if (m_bProgressShown) {
        m_bProgressShown = false;
        if (m_currentProgress)
            m_currentProgress->UpdateProgress(nProgress, iThreadID, nTotalSize, strErrorMsg, -1);
        // Confirmations name no picture: the refusals the export looks for are all in m_mapPersonResults.
        if (!m_mapPersonResults.empty() || !m_pendingConfirmations.empty())
            ExportErrorPersonPictures();
    }
    ForgetPersonResults();
    m_setCleanDevices.clear();
    m_setFailedDevices.clear();
}

QString RightManagerAnalyse::TakeWrittenDevicesLine()
{
    std::set<int64_t> failed = m_setFailedDevices;
    // A device that refused a person did not take the task whole either. The refusals are all in
    // m_mapPersonResults; the confirmations not yet laid out there refuse nothing.
    for (const auto& person : m_mapPersonResults) {
        for (const auto& device : person.second) {
            if (device.second != 0)
                failed.insert(device.first);
        }
    }
    QStringList names;
    for (const int64_t device : m_setCleanDevices) {
        MeridLogic::LogicDeviceInfo info;
        if (failed.count(device) == 0 && m_deviceManager && m_deviceManager->GetDeviceInfo(device, info) == 0)
            names << QString::fromStdString(info.m_name);
    }
    const bool anyFailed = !failed.empty();
    m_setCleanDevices.clear();
    m_setFailedDevices.clear();
    if (!anyFailed || names.isEmpty())
        return QString();
    return tr("Written to: %1").arg(names.join(QStringLiteral(", ")));
}

void RightManagerAnalyse::SlotDownloadMessage(qlonglong lDeviceID, int iMsgType, QString strMessage, int iTaskType)
{
    if (iTaskType > 0 && iTaskType < 4)
        emit SignalDownloadMessage(lDeviceID, iMsgType, strMessage, iTaskType);
}

void RightManagerAnalyse::PaintProgress(int nProgress, int iThreadID, int nTotalSize, const QString& message,
                                        qlonglong deviceId)
{
    if (!m_currentProgress)
        return;
    const bool routine = deviceId > 0 && iThreadID >= 0 && nProgress > 0 && nProgress < nTotalSize && message.isEmpty();
    if (routine && m_progressPainted.isValid() && m_progressPainted.elapsed() < kProgressPaintMs) {
        m_pendingProgress[iThreadID] = PendingProgress_t{nProgress, nTotalSize, deviceId};
        if (!m_pProgressPaintTimer) {
            m_pProgressPaintTimer = new QTimer(this);
            m_pProgressPaintTimer->setSingleShot(true);
            connect(m_pProgressPaintTimer, &QTimer::timeout, this, &RightManagerAnalyse::PaintPendingProgress);
        }
        if (!m_pProgressPaintTimer->isActive())
            m_pProgressPaintTimer->start(int(kProgressPaintMs - m_progressPainted.elapsed()));
        return;
    }
    if (routine)
        m_pendingProgress.erase(iThreadID);
    PaintPendingProgress();
    if (!m_currentProgress)
        return;
    m_currentProgress->UpdateProgress(nProgress, iThreadID, nTotalSize, message, deviceId);
    if (routine)
        m_progressPainted.start();
}

void RightManagerAnalyse::PaintPendingProgress()
{
    if (m_pProgressPaintTimer)
        m_pProgressPaintTimer->stop();
    std::map<int, PendingProgress_t> pending;
    pending.swap(m_pendingProgress);
    if (pending.empty() || !m_currentProgress)
        return;
    for (const auto& row : pending)
        m_currentProgress->UpdateProgress(row.second.progress, row.first, row.second.total, QString(),
                                          row.second.deviceId);
    m_progressPainted.start();
}

void RightManagerAnalyse::DropPendingProgress()
{
    if (m_pProgressPaintTimer)
        m_pProgressPaintTimer->stop();
    m_pendingProgress.clear();
    m_progressPainted.invalidate();
}
