#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"

#include <algorithm>
#include <thread>

#include <QDebug>
#include <QTime>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

namespace {

// The most devices one worker serves at once.
constexpr size_t kMaxDeviceStreams = 64;

QString Now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
}

// UserID ascending and, for one UserID, the newest membership (highest KeyID) first.
bool PersonOrder(const UserRightItem_t& a, const UserRightItem_t& b)
{
    const auto userA = static_cast<uint32_t>(a.UserID);
    const auto userB = static_cast<uint32_t>(b.UserID);
    if (userA != userB)
        return userA < userB;
    return static_cast<uint32_t>(a.KeyID) > static_cast<uint32_t>(b.KeyID);
}

} // namespace

ACSRightDownloadThread::ACSRightDownloadThread(int index, ACSRightDownload* coordinator)
    : QObject(nullptr), m_index(index), m_coordinator(coordinator)
{
    m_downloader = new ACSRightDownloadDevice(this);
}

ACSRightDownloadThread::~ACSRightDownloadThread()
{
    // The body must be gone before the queues and the downloader it uses.
    Stop();
    wkl::DAutoLock lock(m_mutex);
    m_persons.clear();
    m_deviceJobs.clear();
    m_personKeys.clear();
    m_ruleRecords.clear();
    delete m_downloader;
    m_downloader = nullptr;
}

// ---- queue ----

void ACSRightDownloadThread::AddDeviceJob(DeviceDownJob_t job)
{
    wkl::DAutoLock lock(m_mutex);
    m_deviceJobs.push_back(std::move(job));
}

void ACSRightDownloadThread::AddDeviceJob(DeviceDownJob_t job, QMap<uint32_t, QString> firstCardDoors,
                                          QMap<uint32_t, AntiPassBackUser_t> antiPassBackUsers)
{
    job.mapFirstCardDoors = std::move(firstCardDoors);
    job.mapAntiPassBackUsers = std::move(antiPassBackUsers);
    AddDeviceJob(std::move(job));
}

int ACSRightDownloadThread::AddPersons(std::vector<UserRightItem_t>::const_iterator first,
                                      std::vector<UserRightItem_t>::const_iterator last,
                                      const std::vector<uint32_t>& doorGroups)
{
    int taken = 0;
    wkl::DAutoLock lock(m_mutex);
    for (auto it = first; it != last; ++it) {
        if (std::find(doorGroups.begin(), doorGroups.end(), static_cast<uint32_t>(it->DoorGroupID)) == doorGroups.end())
            continue;
        ++taken;
        if (m_personKeys.insert(static_cast<uint32_t>(it->KeyID)).second)
            m_persons.push_back(*it);
    }
    return taken;
}

void ACSRightDownloadThread::AddRuleRecord(void* record, int taskType)
{
    wkl::DAutoLock lock(m_mutex);
    m_ruleRecords[taskType].push_back(record);
}

void ACSRightDownloadThread::ClearRuleRecords()
{
    wkl::DAutoLock lock(m_mutex);
    m_ruleRecords.clear();
}

ACSRightDownloadThread::QueuedWork_t ACSRightDownloadThread::QueuedWork()
{
    wkl::DAutoLock lock(m_mutex);
    return QueuedWork_t{m_deviceJobs, m_persons, m_ruleRecords};
}

// ---- control ----

void ACSRightDownloadThread::StartDownload()
{
    wkl::DAutoLock lock(m_mutex);
    m_downloader->Cancel();
    ++m_generation;
    m_state = 1;
}

void ACSRightDownloadThread::ResetDownload()
{
    // The phase in progress ends at its next entry; the pass sees it was superseded and skips what is left.
    ++m_generation;
    m_downloader->Cancel();
    wkl::DAutoLock lock(m_mutex);
    m_state = -1;
    m_persons.clear();
    m_deviceJobs.clear();
    m_personKeys.clear();
    m_ruleRecords.clear();
}

// ---- services of the downloader ----

int64_t ACSRightDownloadThread::GetLoginHandle(qlonglong deviceId)
{
    return m_coordinator ? m_coordinator->GetLoginHandle(deviceId) : 0;
}

void ACSRightDownloadThread::EmitDownloadProgress(qlonglong deviceId, int progress, int total, const QString& text)
{
    emit SignalDownloadProgress(deviceId, m_index, progress, total, text, m_passGeneration);
}

void ACSRightDownloadThread::EmitDownloadMessage(qlonglong deviceId, int msgType, const QString& text, int taskType)
{
    emit SignalDownloadMessage(deviceId, m_index, msgType, text, taskType, m_passGeneration);
}

void ACSRightDownloadThread::EmitAddPersonDownResult(qlonglong deviceId, ulong userCode, int msgType, uint doorRight,
                                                     int deviceRecNo)
{
    emit SignalAddPersonDownResult(deviceId, userCode, msgType, doorRight, deviceRecNo);
    QueuePersonResult({PersonDownResult_t::Added, deviceId, userCode, msgType, doorRight, deviceRecNo});
}

void ACSRightDownloadThread::EmitUpdatePersonDownResult(qlonglong deviceId, ulong userCode, int msgType,
                                                        uint doorRight, int deviceRecNo)
{
    emit SignalUpdatePersonDownResult(deviceId, userCode, msgType, doorRight, deviceRecNo);
    QueuePersonResult({PersonDownResult_t::Updated, deviceId, userCode, msgType, doorRight, deviceRecNo});
}

void ACSRightDownloadThread::EmitDelPersonDownResult(qlonglong deviceId, ulong userCode, int msgType)
{
    emit SignalDelPersonDownResult(deviceId, userCode, msgType);
    QueuePersonResult({PersonDownResult_t::Removed, deviceId, userCode, msgType});
}

void ACSRightDownloadThread::QueuePersonResult(const PersonDownResult_t& result)
{
    if (m_coordinator)
        m_coordinator->QueuePersonResult(m_index, m_passGeneration, result);
}

// ---- the pass ----

int ACSRightDownloadThread::ThreadProc()
{
    if (m_state < 0)
        return 0;

    // The pass works on its own copies: a reset may empty the queues at any moment.
    std::vector<DeviceDownJob_t> jobs;
    std::vector<UserRightItem_t> persons;
    std::map<int, std::vector<void*>> ruleRecords;
    uint32_t generation = 0;
    int total = 0;
    // Cleared once the pass has sent its last report.
    struct PassMark
    {
        std::atomic<bool>& passing;
        ~PassMark() { passing = false; }
    } mark{m_passing};
    {
        wkl::DAutoLock lock(m_mutex);
        if (m_state < 0)
            return 0;
        generation = m_generation;
        m_passGeneration = generation;
        m_passing = true;
        jobs = m_deviceJobs;
        persons = m_persons;
        ruleRecords = m_ruleRecords;
        m_total = static_cast<int>(jobs.size()) + 1;
        total = m_total;
    }
    qDebug() << "heartbeat start:" << Now() << m_index;

    // One order for every device of the pass, made once: the devices share the list.
    std::sort(persons.begin(), persons.end(), PersonOrder);
    if (jobs.size() <= 1) {
        for (DeviceDownJob_t& job : jobs) {
            if (!PassJob(*m_downloader, job, persons, ruleRecords, generation, total))
                return 0;
        }
    } else {
        // A controller answers one call at a time and a face photo takes long: the devices of the pass are
        // served at once, each by a downloader of its own, so that the download runs at the pace of the
        // slowest device rather than of all of them in a row. The pass ends when all have been served.
        std::atomic<size_t> next{0};
        std::atomic<bool> over{false};
        const size_t streams = std::min(jobs.size(), kMaxDeviceStreams);
        std::vector<std::thread> threads;
        threads.reserve(streams);
        for (size_t i = 0; i < streams; ++i) {
            threads.emplace_back([&] {
                ACSRightDownloadDevice downloader(this, nullptr);
                for (size_t n = next++; n < jobs.size() && !over; n = next++) {
                    if (!PassJob(downloader, jobs[n], persons, ruleRecords, generation, total))
                        over = true;
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        if (IsStopping())
            return 0;
    }

    // The end is reported and the worker goes idle in one step under the mutex, so that a reset or a new
    // arming comes strictly after it; a superseded pass reports no completion and leaves the state alone.
    wkl::DAutoLock lock(m_mutex);
    if (m_generation != generation) {
        if (!jobs.empty())
            emit SignalDownloadProgress(0, m_index, total, total, QString(), generation);
        return 0;
    }
    emit SignalDownloadProgress(0, m_index, 1, 1, QString(), generation);
    qDebug() << "heartbeat ok:" << Now() << m_index;
    m_state = -1;
    return 0;
}

bool ACSRightDownloadThread::PassJob(ACSRightDownloadDevice& downloader, DeviceDownJob_t& job,
                                     std::vector<UserRightItem_t>& persons,
                                     std::map<int, std::vector<void*>>& ruleRecords, uint32_t generation, int total)
{
    // The coordinator is going: nothing of this pass is awaited any more.
    if (IsStopping())
        return false;
    if (m_generation != generation) {
        emit SignalDownloadProgress(0, m_index, total, total, QString(), generation);
        return false;
    }
    if (m_coordinator)
        m_coordinator->RefreshDeviceState(job);
    if (job.lLoginID < 1) {
        emit SignalDownloadProgress(job.lDeviceID, m_index, 1, 1,
                                    tr("%1: offline, nothing was written to it").arg(job.strDeviceName),
                                    generation);
        return true;
    }
    const bool ok = ServeDevice(downloader, job, persons, ruleRecords, generation);
    emit SignalDownloadProgress(job.lDeviceID, m_index, 1, 1,
                                ok ? QString() : job.strDeviceName + tr(":Down Failure"), generation);
    return true;
}

bool ACSRightDownloadThread::ServeDevice(ACSRightDownloadDevice& downloader, DeviceDownJob_t& job,
                                         std::vector<UserRightItem_t>& persons,
                                         std::map<int, std::vector<void*>>& ruleRecords, uint32_t generation)
{
    // The pass works on its own copies and each downloader serves one device at a time: the queue mutex is
    // not held while a device is served, so the GUI thread can queue, arm or reset at any moment. Bound to
    // the pass, the downloader sees no session once the pass is reset, whichever phase is under way.
    downloader.BindPass(generation);
    bool skipped = false;
    const auto startPhase = [&] {
        skipped = skipped || m_generation != generation;
        return !skipped;
    };
    // Each phase starts its downloader's result afresh: the device is served without failure only when every
    // phase was, or a refused person would pass for written once the rules went through.
    bool ok = true;
    if (job.bClearFirst && startPhase()) {
        downloader.ClearRightData(job);
        ok = downloader.IsDownloadOk() && ok;
    }
    if (!persons.empty() && startPhase()) {
        downloader.DownGroupUser(job, persons);
        ok = downloader.IsDownloadOk() && ok;
    }
    if (!ruleRecords.empty() && startPhase()) {
        downloader.DownRuleData(job, ruleRecords);
        ok = downloader.IsDownloadOk() && ok;
    }
    ok = startPhase() && ok;
    downloader.UnbindPass();
    return ok;
}
