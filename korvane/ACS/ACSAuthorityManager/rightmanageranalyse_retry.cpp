// Running failed downloads again: chosen rows, all rows of a kind, or every failure once a day at the time
// the failure list set.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <QTimer>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"

namespace {
constexpr int kAllKinds = RightDownTask_t::ObjectAll;
constexpr int kTimedRetryType = 0;
constexpr int kRetryTickMs = 1000;
const char* const kTaskTable = "ACS_RIGHT_DOWN_EXCEPTION_TASK";

std::vector<uint32_t> ObjectIdsOf(const RightDownTask_t& task)
{
    std::vector<uint32_t> ids;
    if (!task.bMultiObject) {
        ids.push_back(uint32_t(task.TaskObjectID));
        return ids;
    }
    for (const auto& entry : task.mapObjectsByOper)
        ids.insert(ids.end(), entry.second.begin(), entry.second.end());
    return ids;
}
} // namespace

bool RightManagerAnalyse::MakeRetryTask(int kind, const std::vector<uint32_t>* taskIds, RightDownTask_t& task)
{
    std::vector<RightDownTask_t> rows;
    ACSSQLite3Statement select =
        taskIds ? PrepareTaskSelect("WHERE TaskObjectType = ?1 AND TaskID IN (SELECT value FROM json_each(?2)) "
                                    "ORDER BY KeyID")
                : PrepareTaskSelect("WHERE TaskObjectType = ?1 ORDER BY KeyID");
    select.BindInt(1, kind);
    if (taskIds)
        select.BindIdArray(2, *taskIds);
    ReadDownTasks(select, rows);
    if (rows.empty())
        return false;
    if (rows.size() == 1) {
        task = rows.front();
        return true;
    }
    task = RightDownTask_t();
    task.TaskID = NextTableKey(QString::fromLatin1(kTaskTable), QStringLiteral("TaskID"));
    AdvanceTableKey(QString::fromLatin1(kTaskTable), 1);
    task.bMultiObject = true;
    task.TaskObjectType = kind;
    task.TaskType = rows.front().TaskType;
    task.TaskObjectName = rows.back().TaskObjectName;
    task.TaskStartTime = m_clock();
    for (const RightDownTask_t& row : rows)
        task.mapObjectsByOper[row.TaskObjectOperType].push_back(uint32_t(row.TaskObjectID));
    return true;
}

bool RightManagerAnalyse::RetryAllKinds(const std::vector<uint32_t>* taskIds)
{
    BeginDownloadProgress(nullptr, QString(), QString(), true);
    m_bEndOnCompletion = false;
    for (int kind : {int(RightDownTask_t::ObjectPerson), int(RightDownTask_t::ObjectPersonDoorGroups),
                     int(RightDownTask_t::ObjectDoorGroup)}) {
        if (m_bStop)
            break;
        RightDownTask_t task;
        if (MakeRetryTask(kind, taskIds, task))
            RunDownloadTask(task, false);
    }
    EndDownloadProgress(QString());
    // What failed again is in the failure rows and the window; the run itself is done.
    return true;
}

bool RightManagerAnalyse::RetryDownFailures(int kind, const std::vector<uint32_t>& taskIds, bool show)
{
    if (taskIds.empty())
        return true;
    if (kind == kAllKinds)
        return RetryAllKinds(&taskIds);
    RightDownTask_t task;
    if (!MakeRetryTask(kind, &taskIds, task))
        return true;
    return RunDownloadTask(task, show);
}

bool RightManagerAnalyse::RetryDownFailuresOfKind(int kind, bool show)
{
    if (kind == kAllKinds)
        return RetryAllKinds(nullptr);
    RightDownTask_t task;
    if (!MakeRetryTask(kind, nullptr, task))
        return true;
    return RunDownloadTask(task, show);
}

bool RightManagerAnalyse::RunDownloadTask(RightDownTask_t task, bool show)
{
    const int kind = task.TaskObjectType;
    if (kind != RightDownTask_t::ObjectPerson && kind != RightDownTask_t::ObjectDoorGroup
        && kind != RightDownTask_t::ObjectPersonDoorGroups)
        return true;
    if (show)
        BeginDownloadProgress(nullptr, QString(), QString(), true);
    else
        WaitForRunningDownload();

    const std::vector<uint32_t> ids = ObjectIdsOf(task);
    BuildAllDeviceJobs(0);
    QList<Nexa::AcsTimeZone_t> zones;
    if (kind == RightDownTask_t::ObjectDoorGroup) {
        if (ids.size() == 1)
            QueryDoorGroupRights(ids.front(), true);
        else
            QueryDoorGroupsRights(ids, true);
        KeepJobsOfDoorGroups(m_vecDeviceJobs, ids);
    } else if (!task.bMultiObject) {
        QueryUserRights(uint32_t(task.TaskObjectID), MeridModel::RightUserOperatorType_e(task.TaskObjectOperType));
    } else {
        // Each change kind loads its persons with its own kind: a failed deletion is retried as one.
        std::vector<UserRightItem_t> items;
        for (const auto& entry : task.mapObjectsByOper) {
            const std::vector<uint32_t> persons(entry.second.begin(), entry.second.end());
            m_vecUserRightItems.clear();
            QueryUsersRights(persons, MeridModel::RightUserOperatorType_e(entry.first));
            items.insert(items.end(), m_vecUserRightItems.begin(), m_vecUserRightItems.end());
        }
        m_vecUserRightItems = std::move(items);
    }

    if (m_vecUserRightItems.empty() || m_vecDeviceJobs.empty() || !m_pDownload) {
        // Nothing is left to send: a retry the operator asked for counts as done.
        if (show) {
            FinishDownTask(task, true);
            EndDownloadProgress(QString());
        }
        return true;
    }

    task.TaskProgress = 0;
    task.FailType = RightDownTask_t::FailRunning;
    task.FailDescribe.clear();
    task.nMessageLines = 0;
    m_mapRunningTasks[task.TaskID] = task;
    m_bStop = false;
    m_nCurrentTaskID = task.TaskID;
    if (kind == RightDownTask_t::ObjectDoorGroup) {
        ReadDoorGroupTimeZones(ids, zones);
        m_pDownload->RightDataDownPersonWithTimeZones(m_vecDeviceJobs, m_vecUserRightItems, zones);
    } else {
        m_pDownload->RightDataDownPerson(m_vecDeviceJobs, m_vecUserRightItems);
    }
    m_bRetrying = true;
    const bool ok = WaitTaskFinish(task.TaskID);
    m_bRetrying = false;
    return ok;
}

bool RightManagerAnalyse::GetFailureRetryTime(QTime& time, bool& enabled)
{
    RightConfigure_t record;
    if (!GetRightConfigure(record, kTimedRetryType))
        return false;
    time = QTime(0, 0).addMSecs(record.value);
    enabled = record.enable;
    return true;
}

QDateTime RightManagerAnalyse::RetryMomentAt(const QDate& date, const QTime& time) const
{
    QDateTime moment(date, QTime(time.hour(), time.minute()));
    // A moment whose minute is already over would never come round again.
    const QDateTime now = m_clock();
    const QDateTime thisMinute(now.date(), QTime(now.time().hour(), now.time().minute()));
    while (moment < thisMinute)
        moment = moment.addDays(1);
    return moment;
}

bool RightManagerAnalyse::SetFailureRetryTime(const QTime& time, bool enabled)
{
    RightConfigure_t record;
    record.type = kTimedRetryType;
    record.value = QTime(0, 0).msecsTo(time);
    record.enable = enabled;
    if (!SetRightConfigure(record))
        return false;
    const QDate today = m_clock().date();
    const QDate date = !m_dtNextRetry.isValid() || time > m_dtNextRetry.time() ? today : m_dtNextRetry.date();
    m_dtNextRetry = RetryMomentAt(date, time);
    if (enabled != m_bTimingRetry) {
        m_bTimingRetry = enabled;
        if (enabled)
            StartExceptionTimer();
    }
    return true;
}

void RightManagerAnalyse::StartTimedRetry()
{
    QTime time(0, 0);
    bool enabled = false;
    GetFailureRetryTime(time, enabled);
    m_bTimingRetry = enabled;
    m_dtNextRetry = RetryMomentAt(m_clock().date(), time);
    if (enabled)
        StartExceptionTimer();
}

void RightManagerAnalyse::StartExceptionTimer()
{
    if (!m_pRetryTimer)
        m_pRetryTimer = new QTimer;
    m_pRetryTimer->stop();
    connect(m_pRetryTimer, &QTimer::timeout, this, &RightManagerAnalyse::OnExceptionTimerRun);
    m_pRetryTimer->start(kRetryTickMs);
}

void RightManagerAnalyse::OnExceptionTimerRun()
{
    // Ticks that come while a retry waits (the event loop runs) must not start another.
    if (m_pRetryTimer)
        disconnect(m_pRetryTimer, &QTimer::timeout, this, &RightManagerAnalyse::OnExceptionTimerRun);
    if (!m_bTimingRetry)
        return;
    const QDateTime now = m_clock();
    if (now.date() == m_dtNextRetry.date() && now.time().hour() == m_dtNextRetry.time().hour()
        && now.time().minute() == m_dtNextRetry.time().minute()) {
        m_dtNextRetry = m_dtNextRetry.addDays(1);
        if (!m_nCurrentTaskID)
            RetryDownFailuresOfKind(kAllKinds, true);
    } else if (m_dtNextRetry.isValid() && now > m_dtNextRetry.addSecs(59)) {
        // The minute went by without a tick (the workstation slept, the clock was put forward, the GUI
        // thread was held): the moment would never come round again and the daily retry would stop for
        // good. That day's retry is skipped, as one missed under a running download; the next one stands.
        m_dtNextRetry = RetryMomentAt(m_dtNextRetry.date(), m_dtNextRetry.time());
    }
    if (m_pRetryTimer)
        connect(m_pRetryTimer, &QTimer::timeout, this, &RightManagerAnalyse::OnExceptionTimerRun);
}
