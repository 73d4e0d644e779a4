// Waiting for a download on the GUI thread: the event loop keeps running (and sleeping) while the
// coordinator's workers report, so the interface stays alive and the reports are taken as they come.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/eventwait.h"

namespace {
constexpr int kWaitStepMs = 200;
constexpr unsigned long kReportBatchMs = 4;

// The workers' reports come by the thousand a second in a large download. Taken a few milliseconds apart,
// all that came in one batch, they cost one wake-up of the GUI thread and one repaint of the progress
// window per batch instead of per report, and the window still answers within a few milliseconds.
void TakeReportsFor(int milliseconds, const std::function<bool()>& stop)
{
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents();
        if (stop() || clock.elapsed() >= milliseconds)
            return;
        QThread::msleep(kReportBatchMs);
    }
}
} // namespace

void RightManagerAnalyse::ConnectDownload()
{
    if (!m_pDownload)
        return;
    connect(m_pDownload, &ACSRightDownload::SignalDownloadProgress, this, &RightManagerAnalyse::SlotDownloadProgress);
    connect(m_pDownload, &ACSRightDownload::SignalDownloadMessage, this, &RightManagerAnalyse::SlotDownloadMessage);
    // The per-person results come as the batches the device streams gathered.
    connect(m_pDownload, &ACSRightDownload::SignalPersonDownBatch, this, &RightManagerAnalyse::OnPersonDownBatch);
}

void RightManagerAnalyse::ProcessEventsFor(unsigned milliseconds)
{
    WaitWithEvents(int(milliseconds), [this] { return m_bStop; });
    if (m_bStop)
        QCoreApplication::processEvents();
}

bool RightManagerAnalyse::WaitTaskFinish(int32_t taskId)
{
    QElapsedTimer clock;
    clock.start();
    bool succeeded = false;
    for (;;) {
        const auto found = m_mapRunningTasks.find(taskId);
        if (found == m_mapRunningTasks.end())
            break;
        RightDownTask_t& task = found->second;
        if (task.FailType == RightDownTask_t::FailSucceeded) {
            succeeded = true;
            break;
        }
        if (task.FailType != RightDownTask_t::FailRunning)
            break;
        if (clock.elapsed() > m_nTaskWaitLimitMs) {
            task.FailType = RightDownTask_t::FailGivenUp;
            StopAwaitedPass();
            break;
        }
        if (m_bStop) {
            StopAwaitedPass();
            break;
        }
        TakeReportsFor(kWaitStepMs, [this] { return m_bStop; });
    }
    m_mapRunningTasks.erase(taskId);
    m_nCurrentTaskID = 0;
    return succeeded;
}

void RightManagerAnalyse::StopAwaitedPass()
{
    // What the stopped pass still gives is marked so by the coordinator: its records are kept, nothing more.
    if (m_pDownload)
        m_pDownload->StopWorkers();
    // The stopped download's confirmations would otherwise count for the next one's partial commit.
    ForgetPersonResults();
}

void RightManagerAnalyse::StopDownload()
{
    if (m_nCurrentTaskID && m_pDownload)
        m_pDownload->StopWorkers();
    m_bStop = true;
    if (m_nCurrentTaskID) {
        WaitTaskFinish(m_nCurrentTaskID);
        m_nCurrentTaskID = 0;
    }
}

bool RightManagerAnalyse::IsDownloadRunning() const
{
    if (!m_nCurrentTaskID)
        return false;
    const auto found = m_mapRunningTasks.find(m_nCurrentTaskID);
    return found != m_mapRunningTasks.end() && found->second.FailType == RightDownTask_t::FailRunning;
}

void RightManagerAnalyse::WaitForRunningDownload()
{
    // A download (or any progress) started from inside another's wait would take over its coordinator,
    // lists, current task and window; it waits here until the running one has ended or was stopped.
    if (!IsDownloadRunning())
        return;
    QElapsedTimer clock;
    clock.start();
    while (IsDownloadRunning() && clock.elapsed() <= m_nTaskWaitLimitMs)
        WaitWithEvents(kWaitStepMs, [this] { return !IsDownloadRunning(); });
}
