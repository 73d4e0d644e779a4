// The authority download of persons: what an operation on persons changed goes to every controller their
// door groups reach, one job per controller on the download workers, while the GUI keeps running.
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

#include <map>
#include <memory>
#include <vector>

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTimer>
#include <QtConcurrent>

#include <sqlite3.h>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/controllercards.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "wkl/dprintlog.h"

using ControllerCards::DevicePerson;

namespace {

constexpr qint64 kTaskLimitMs = 86400000;  // a task still running after a day is stopped
constexpr int kLookMs = 200;

struct DeviceJob
{
    qint64 deviceId = 0;
    MeridLogic::LogicDeviceInfo device;
    std::vector<DevicePerson> persons;
};

struct JobResult
{
    bool ok = false;
    QString reason;
};

bool RemovesAuthority(MeridModel::RightUserOperatorType_e type)
{
    return type == MeridModel::RightUserDeleted || type == MeridModel::RightUserCardLost;
}

// The controller's card state for the operation: frozen or normal as asked, else the stored frozen bit.
int SentCardState(MeridModel::RightUserOperatorType_e type, int storedState)
{
    if (type == MeridModel::RightUserCardFrozen)
        return 1;
    if (type == MeridModel::RightUserCardUnfrozen)
        return 0;
    return storedState & 1;
}

// Runs on a download worker: the controller's cards of each person are taken off, then written again
// unless the person's authority goes.
JobResult RunJob(const DeviceJob& job, MeridModel::RightUserOperatorType_e type, const std::atomic<bool>* abort)
{
    ControllerCards::ControllerSession session(job.device);
    if (!session.IsOpen())
        return {false, QObject::tr("Device Off")};
    for (DevicePerson person : job.persons) {
        if (abort->load())
            return {false, QObject::tr("Cancel")};
        if (!session.RemovePersonCards(person.personId))
            return {false, QObject::tr("Sync user right failure!")};
        if (RemovesAuthority(type) || person.cardNo.isEmpty())
            continue;
        person.cardState = SentCardState(type, person.cardState);
        if (!ControllerCards::WriteCard(session, person))
            return {false, QObject::tr("Sync user right failure!")};
    }
    return {true, QString()};
}

} // namespace

bool RightManagerAnalyse::RightDataDownPerson(QWidget* parent, unsigned long personCode,
                                              MeridModel::RightUserOperatorType_e type)
{
    return DownloadPersons(parent, std::vector<unsigned long>{personCode}, type);
}

bool RightManagerAnalyse::RightDataDownPersons(QWidget* parent, const std::vector<unsigned long>& personCodes,
                                               MeridModel::RightUserOperatorType_e type)
{
    return DownloadPersons(parent, personCodes, type);
}

bool RightManagerAnalyse::RightDataDownPersons(QWidget* parent, const QList<unsigned long>& personCodes,
                                               MeridModel::RightUserOperatorType_e type)
{
    return RightDataDownPersons(parent, std::vector<unsigned long>(personCodes.begin(), personCodes.end()), type);
}

bool RightManagerAnalyse::DownloadPersons(QWidget* parent, const std::vector<unsigned long>& personCodes,
                                          MeridModel::RightUserOperatorType_e type)
{
    std::vector<qint64> codes;
    for (unsigned long code : personCodes) {
        if (code != 0)
            codes.push_back(static_cast<qint64>(code));
    }
    std::map<qint64, DeviceJob> jobs;
    for (DevicePerson& person : ControllerCards::LoadPersonDoorGroups(m_db.Handle(), codes)) {
        DeviceJob& job = jobs[person.deviceId];
        job.deviceId = person.deviceId;
        job.persons.push_back(std::move(person));
    }
    if (jobs.empty())
        return true;

    m_bDownloadAbort = false;
    BeginDownloadProgress(parent, QString(), QString(), true);
    const int total = static_cast<int>(jobs.size());
    UpdateDownloadProgress(0, total, QString());

    // The device manager is asked here, on the GUI thread; the workers only talk to the controllers.
    std::vector<std::unique_ptr<QFutureWatcher<JobResult>>> watchers;
    std::vector<const DeviceJob*> started;
    std::vector<JobResult> results;
    for (auto& entry : jobs) {
        DeviceJob& job = entry.second;
        if (!m_deviceManager || m_deviceManager->GetDeviceInfo(job.deviceId, job.device) != 0
            || !m_deviceManager->IsDeviceOnline(job.deviceId)) {
            for (const DevicePerson& person : job.persons)
                KeepDownloadFailure(person.code, job.deviceId, type, tr("Device Off"));
            results.push_back({false, tr("Device Off")});
            continue;
        }
        auto watcher = std::make_unique<QFutureWatcher<JobResult>>();
        const std::atomic<bool>* abort = &m_bDownloadAbort;
        watcher->setFuture(QtConcurrent::run([&job, type, abort] { return RunJob(job, type, abort); }));
        watchers.push_back(std::move(watcher));
        started.push_back(&job);
    }

    QElapsedTimer elapsed;
    elapsed.start();
    auto doneCount = [&] {
        int done = 0;
        for (const auto& watcher : watchers)
            done += watcher->isFinished() ? 1 : 0;
        return done;
    };
    int reported = -1;
    while (doneCount() < static_cast<int>(watchers.size())) {
        if (elapsed.elapsed() >= kTaskLimitMs)
            m_bDownloadAbort = true;
        const int done = static_cast<int>(results.size()) + doneCount();
        if (done != reported) {
            UpdateDownloadProgress(done, total, QString());
            reported = done;
        }
        QEventLoop wait;
        QTimer::singleShot(kLookMs, &wait, &QEventLoop::quit);
        for (const auto& watcher : watchers)
            connect(watcher.get(), &QFutureWatcherBase::finished, &wait, &QEventLoop::quit);
        wait.exec();
    }

    bool ok = !m_bDownloadAbort;
    for (const JobResult& result : results)
        ok = ok && result.ok;
    for (size_t i = 0; i < watchers.size(); ++i) {
        const JobResult result = watchers[i]->result();
        if (!result.ok) {
            ok = false;
            for (const DevicePerson& person : started[i]->persons)
                KeepDownloadFailure(person.code, started[i]->deviceId, type, result.reason);
        }
    }
    if (ok && m_readerStore) {
        for (qint64 code : codes)
            ok = m_readerStore->RightDataDownPersonChange(code, type, this) && ok;
        const bool changesPersons = type == MeridModel::RightUserDeleted || type == MeridModel::RightUserCardLost
                                    || type == MeridModel::RightUserCardFrozen
                                    || type == MeridModel::RightUserCardUnfrozen;
        if (changesPersons)
            emit SignalRefreshPerson();
    }
    EndDownloadProgress(ok ? QString() : tr("Down Right Failed"));
    if (!ok) {
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "RightManagerAnalyse::DownloadPersons", "", 6,
                                        "person download of %d persons, type %d, failed",
                                        static_cast<int>(codes.size()), static_cast<int>(type));
        emit SignalRefreshException(RightDownTask_t::ObjectPerson);
    }
    return ok;
}

void RightManagerAnalyse::KeepDownloadFailure(qint64 personCode, qint64 deviceId, int type, const QString& reason)
{
    if (!m_db.IsOpen())
        return;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db.Handle(),
                           "INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskType, TaskObjectID, TaskObjectExtID, "
                           "TaskObjectType, TaskObjectOperType, TaskObjectState, TaskStartTime, FailType, "
                           "FailDescribe) VALUES (6, ?, ?, 0, ?, 0, ?, 2, ?)",
                           -1, &statement, nullptr)
        == SQLITE_OK) {
        sqlite3_bind_int64(statement, 1, personCode);
        const QByteArray device = QByteArray::number(deviceId);
        sqlite3_bind_text(statement, 2, device.constData(), device.size(), SQLITE_TRANSIENT);
        sqlite3_bind_int(statement, 3, type);
        const QByteArray start =
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
        sqlite3_bind_text(statement, 4, start.constData(), start.size(), SQLITE_TRANSIENT);
        const QByteArray text = reason.toUtf8();
        sqlite3_bind_text(statement, 5, text.constData(), text.size(), SQLITE_TRANSIENT);
        sqlite3_step(statement);
    }
    sqlite3_finalize(statement);
}

int RightManagerAnalyse::GetExceptionCount() const
{
    int count = 0;
    sqlite3_stmt* statement = nullptr;
    if (m_db.Handle()
        && sqlite3_prepare_v2(m_db.Handle(), "SELECT COUNT(*) FROM ACS_RIGHT_DOWN_EXCEPTION_TASK", -1, &statement,
                              nullptr)
               == SQLITE_OK
        && sqlite3_step(statement) == SQLITE_ROW)
        count = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    return count;
}

void RightManagerAnalyse::BuildRuleJobs(qlonglong deviceId)
{
    if (deviceId == -1) {
        BuildAllDeviceJobs(0);
        return;
    }
    m_vecDeviceJobs.clear();
    BuildDeviceJob(m_vecDeviceJobs, deviceId, 0, true);
}

bool RightManagerAnalyse::RightDataDownRules(QWidget* parent, const std::vector<void*>& rules, int taskType,
                                             qlonglong deviceId)
{
    if (rules.empty())
        return true;
    BeginDownloadProgress(parent, QString(), QString(), true);
    BuildRuleJobs(deviceId);
    m_nCurrentTaskID = CreateDownTask(rules.front(), taskType);
    m_pDownload->RightDataDownData(m_vecDeviceJobs, rules, taskType);
    return WaitTaskFinish(m_nCurrentTaskID);
}

bool RightManagerAnalyse::RightDataDownRule(QWidget* parent, void* rule, int taskType, qlonglong deviceId)
{
    BeginDownloadProgress(parent, QString(), QString(), true);
    BuildRuleJobs(deviceId);
    m_nCurrentTaskID = CreateDownTask(rule, taskType);
    if (taskType == RightDownTask_t::TypeRemoteCheck) {
        Nexa::AcsTimeZone_t* zone =
            FindRuleTimeZone(rule ? static_cast<const Nexa::AcsRemoteCheck_t*>(rule)->TimeZoneID : 0);
        m_pDownload->RightDataDownOneDataWithTimeZone(m_vecDeviceJobs, rule, taskType, zone);
    } else {
        m_pDownload->RightDataDownOneData(m_vecDeviceJobs, rule, taskType);
    }
    return WaitTaskFinish(m_nCurrentTaskID);
}

Nexa::AcsTimeZone_t* RightManagerAnalyse::FindRuleTimeZone(uint32_t timeZoneId)
{
    // 0 and 255 are the all-day zone: no record, no slot on any device.
    if (timeZoneId == 0 || timeZoneId == 255)
        return nullptr;
    QList<Nexa::AcsTimeZone_t> zones;
    ReadTimeZones(QStringLiteral("SELECT TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, "
                                 "SpecialDayScheduleEnable FROM ACS_TIME_GROUP WHERE TimeZoneID = %1")
                      .arg(timeZoneId),
                  zones);
    if (zones.isEmpty())
        return nullptr;
    m_ruleTimeZone = zones.first();
    return &m_ruleTimeZone;
}
