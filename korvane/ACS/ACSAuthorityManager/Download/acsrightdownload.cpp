#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QMetaMethod>
#include <QTime>

#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "wkl/dprintlog.h"

namespace {

const char kLogSource[] = "ACS/ACSAuthorityManager/Download/ACSRightDownload";

// Task types of the rule records.
enum RuleTaskType
{
    kTaskFirstCard = 8,
    kTaskMultiCard = 10,
    kTaskMultiDoor = 11,
    kTaskAntiPassBack = 12,
    kTaskRemoteCheck = 13,
    kTaskHoliday = 14,
    kTaskTimeZone = 15,
};

// The operator-type digit of a time zone's slot code on the device ("00" when the zone has none).
int TimeZoneOperation(const DeviceDownJob_t& job, uint32_t timeZoneId)
{
    return job.mapTimeZoneSeq.value(timeZoneId, QStringLiteral("00")).left(1).toInt();
}

bool IsFacePhotoDevice(const DeviceDownJob_t& job)
{
    return job.nDownMode == DeviceDownJob_t::kFacePhotoMode;
}

} // namespace

ACSRightDownload::ACSRightDownload(MeridLogic::IDeviceManager* deviceManager,
                                   MeridModel::ACSTreeModelExpand* treeExpand, RightManagerAnalyse* authority,
                                   QObject* parent)
    : QObject(parent), m_deviceManager(deviceManager), m_treeExpand(treeExpand), m_authority(authority)
{
    for (int i = 0; i < kWorkerCount; ++i) {
        auto* worker = new ACSRightDownloadThread(i, this);
        m_workers[i] = worker;
        worker->Start();
        connect(worker, &ACSRightDownloadThread::SignalDownloadProgress, this,
                &ACSRightDownload::SlotDownloadProgress, Qt::QueuedConnection);
        connect(worker, &ACSRightDownloadThread::SignalDownloadMessage, this,
                &ACSRightDownload::SlotDownloadMessage, Qt::QueuedConnection);
        // The worker's per-person results come through QueuePersonResult, a batch per wake-up.
        wkl::DPrintLog::instance()->Log(kLogSource, __LINE__, "ACSRightDownload::ACSRightDownload", "", 2,
                                        "Init:: ACSRightDownload thread %d is start", i);
    }
    wkl::DPrintLog::instance()->Log(kLogSource, __LINE__, "ACSRightDownload::ACSRightDownload", "", 2,
                                    "Init:: Init success");
}

ACSRightDownload::~ACSRightDownload()
{
    for (int i = 0; i < kWorkerCount; ++i) {
        ACSRightDownloadThread* worker = m_workers[i];
        if (!worker)
            continue;
        disconnect(worker, nullptr, this, nullptr);
        worker->Stop();
        wkl::DPrintLog::instance()->Log(kLogSource, __LINE__, "ACSRightDownload::~ACSRightDownload", "", 2,
                                        "~CDownload:: ACSRightDownload thread %d is deleted", i);
        delete worker;
        m_workers[i] = nullptr;
    }
}

ACSRightDownloadThread* ACSRightDownload::Worker(int index) const
{
    return index >= 0 && index < kWorkerCount ? m_workers[index] : nullptr;
}

// ---- dispatch ----

void ACSRightDownload::ResetWorkers()
{
    for (ACSRightDownloadThread* worker : m_workers)
        worker->ResetDownload();
}

void ACSRightDownload::ResetForDispatch()
{
    // A reset pass may still be reporting: its reports carry the pass they come from and are dropped on
    // arrival, so the GUI thread never has to wait for a worker to leave.
    ResetWorkers();
    m_runningWorkers.clear();
    // A photo changed since the last download goes as it is now.
    m_facePhotos.Clear();
}

void ACSRightDownload::ArmWorkers()
{
    m_resultsOneByOne = ResultsTakenOneByOne();
    // Every worker reports its completion, also one that received nothing, so all six are awaited.
    for (int i = 0; i < kWorkerCount; ++i) {
        m_workers[i]->StartDownload();
        m_armedPasses[i] = m_workers[i]->Generation();
        m_runningWorkers.insert(i);
    }
}

bool ACSRightDownload::IsCurrentPass(int workerIndex, uint32_t pass) const
{
    return workerIndex >= 0 && workerIndex < kWorkerCount && m_armedPasses[workerIndex] == pass
           && m_runningWorkers.contains(workerIndex);
}

int ACSRightDownload::HandPersons(ACSRightDownloadThread* worker, const DeviceDownJob_t& job,
                                  std::vector<UserRightItem_t>::const_iterator first,
                                  std::vector<UserRightItem_t>::const_iterator last)
{
    const QList<uint32_t> groups = job.mapDoorGroupDoors.keys();
    return worker->AddPersons(first, last, std::vector<uint32_t>(groups.begin(), groups.end()));
}

void ACSRightDownload::HandJobWithMaps(ACSRightDownloadThread* worker, const DeviceDownJob_t& job, bool loadMaps)
{
    QMap<uint32_t, QString> firstCardDoors;
    QMap<uint32_t, AntiPassBackUser_t> antiPassBackUsers;
    if (loadMaps) {
        LoadFirstCardDoors(job.lDeviceID, firstCardDoors);
        LoadAntiPassBackUsers(job.lDeviceID, antiPassBackUsers);
    }
    worker->AddDeviceJob(job, firstCardDoors, antiPassBackUsers);
}

void ACSRightDownload::RightDataDownPerson(const std::vector<DeviceDownJob_t>& devices,
                                           const std::vector<UserRightItem_t>& persons)
{
    ResetForDispatch();
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        const int handed = HandPersons(worker, job, persons.begin(), persons.end());
        if (handed == 0 && !job.bClearFirst)
            continue;
        HandJobWithMaps(worker, job, handed > 0);
        ++counter;
    }
    ArmWorkers();
}

void ACSRightDownload::RightDataDownPersonWithTimeZone(const std::vector<DeviceDownJob_t>& devices,
                                                       const std::vector<UserRightItem_t>& persons,
                                                       Nexa::AcsTimeZone_t* timeZone)
{
    ResetForDispatch();
    // The store gives one item per door-group membership in no order, while a worker writes a person's card
    // whole from the items it holds: all items of one person must go to the same worker.
    std::vector<UserRightItem_t> byPerson(persons);
    std::stable_sort(byPerson.begin(), byPerson.end(), [](const UserRightItem_t& a, const UserRightItem_t& b) {
        return static_cast<uint32_t>(a.UserID) < static_cast<uint32_t>(b.UserID);
    });
    auto middle = byPerson.begin() + static_cast<std::ptrdiff_t>(byPerson.size() / 2);
    while (middle != byPerson.begin() && middle != byPerson.end() && (middle - 1)->UserID == middle->UserID)
        ++middle;
    // With two halves to six workers in turn, a worker gets the same half for one device after another: the
    // half goes through once per worker and door groups, the devices after that take what it gave.
    struct Handed_t
    {
        int worker;
        int half;
        QList<uint32_t> doorGroups;
        int count;
    };
    std::vector<Handed_t> handed;
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        const bool withZone = timeZone && job.TimeZoneSlot(timeZone->TimeZoneID) != 0;
        const bool faceDevice = m_treeExpand
            && (m_treeExpand->IsSupportFacePhoto(job.lDeviceID) || m_treeExpand->IsSupportFaceData(job.lDeviceID));
        if (faceDevice) {
            // Picture uploads are slow: two workers serve the device at once, half of the persons each.
            const std::pair<std::vector<UserRightItem_t>::const_iterator,
                            std::vector<UserRightItem_t>::const_iterator>
                halves[2] = {{byPerson.cbegin(), middle}, {middle, byPerson.cend()}};
            for (int half = 0; half < 2; ++half) {
                const int index = (counter + half) % kWorkerCount;
                ACSRightDownloadThread* worker = m_workers[index];
                const QList<uint32_t> doorGroups = job.mapDoorGroupDoors.keys();
                auto same = std::find_if(handed.begin(), handed.end(), [&](const Handed_t& before) {
                    return before.worker == index && before.half == half && before.doorGroups == doorGroups;
                });
                if (same == handed.end()) {
                    const int count = HandPersons(worker, job, halves[half].first, halves[half].second);
                    same = handed.insert(handed.end(), Handed_t{index, half, doorGroups, count});
                }
                if (same->count == 0)
                    continue;
                if (withZone)
                    worker->AddRuleRecord(timeZone, kTaskTimeZone);
                HandJobWithMaps(worker, job, true);
            }
            counter += 2;
            continue;
        }
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        if (HandPersons(worker, job, persons.begin(), persons.end()) > 0) {
            if (withZone)
                worker->AddRuleRecord(timeZone, kTaskTimeZone);
            HandJobWithMaps(worker, job, true);
        }
        ++counter;
    }
    ArmWorkers();
}

void ACSRightDownload::RightDataDownPersonWithTimeZones(const std::vector<DeviceDownJob_t>& devices,
                                                        const std::vector<UserRightItem_t>& persons,
                                                        QList<Nexa::AcsTimeZone_t>& timeZones)
{
    ResetForDispatch();
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        if (HandPersons(worker, job, persons.begin(), persons.end()) == 0)
            continue;
        for (Nexa::AcsTimeZone_t& zone : timeZones) {
            // Operation 0 is a slot already downloaded, 3 one released.
            const int operation = TimeZoneOperation(job, zone.TimeZoneID);
            if (job.TimeZoneSlot(zone.TimeZoneID) != 0 && operation != 0 && operation != 3)
                worker->AddRuleRecord(&zone, kTaskTimeZone);
        }
        HandJobWithMaps(worker, job, true);
        ++counter;
    }
    ArmWorkers();
}

void ACSRightDownload::RightDataDownPersonWithFirstCard(const std::vector<DeviceDownJob_t>& devices,
                                                        const std::vector<UserRightItem_t>& persons,
                                                        void* firstCard, Nexa::AcsTimeZone_t* timeZone)
{
    ResetForDispatch();
    const auto* rule = static_cast<const Nexa::AcsFirstEnterCard_t*>(firstCard);
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        const int handed = HandPersons(worker, job, persons.begin(), persons.end());
        bool hasWork = handed > 0;
        if (rule && rule->DeviceID == job.lDeviceID) {
            worker->AddRuleRecord(firstCard, kTaskFirstCard);
            if (timeZone)
                worker->AddRuleRecord(timeZone, kTaskTimeZone);
            hasWork = true;
        }
        if (!hasWork)
            continue;
        HandJobWithMaps(worker, job, handed > 0);
        ++counter;
    }
    ArmWorkers();
}

void ACSRightDownload::RightDataDownData(const std::vector<DeviceDownJob_t>& devices, std::vector<void*> records,
                                         int taskType)
{
    qDebug() << "RightDataDownData:" << taskType << QTime::currentTime().toString(QStringLiteral("hh:mm:ss:zzz"));
    ResetForDispatch();
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        int handed = 0;
        for (void* record : records) {
            if (!IsRecordForDevice(job, record, taskType))
                continue;
            worker->AddRuleRecord(record, taskType);
            ++handed;
        }
        if (handed == 0 && !job.bClearFirst)
            continue;
        worker->AddDeviceJob(job);
        ++counter;
    }
    ArmWorkers();
}

void ACSRightDownload::RightDataDownOneData(const std::vector<DeviceDownJob_t>& devices, void* record,
                                            int taskType)
{
    RightDataDownOneDataWithTimeZone(devices, record, taskType, nullptr);
}

void ACSRightDownload::RightDataDownOneDataWithTimeZone(const std::vector<DeviceDownJob_t>& devices, void* record,
                                                        int taskType, Nexa::AcsTimeZone_t* timeZone)
{
    ResetForDispatch();
    int counter = 0;
    for (const DeviceDownJob_t& job : devices) {
        ACSRightDownloadThread* worker = m_workers[counter % kWorkerCount];
        if (IsRecordForDevice(job, record, taskType)) {
            worker->AddRuleRecord(record, taskType);
            if (timeZone)
                worker->AddRuleRecord(timeZone, kTaskTimeZone);
        } else if (!job.bClearFirst) {
            continue;
        }
        worker->AddDeviceJob(job);
        ++counter;
    }
    ArmWorkers();
}

bool ACSRightDownload::StopWorkers()
{
    // What came before the stop is of the pass awaited; what its calls under way still give is not.
    TakePersonResults();
    ResetWorkers();
    m_runningWorkers.clear();
    return true;
}

// ---- services of the workers ----

void ACSRightDownload::RefreshDeviceState(DeviceDownJob_t& job)
{
    if (!m_deviceManager)
        return;
    wkl::DAutoLock lock(m_deviceStateMutex);
    MeridLogic::IDevice* device = m_deviceManager->GetDevice(job.lDeviceID);
    if (!device)
        return;
    job.lLoginID = device->IsOnline() ? device->GetLoginHandle() : 0;
    job.strDeviceName = QString::fromStdString(device->GetName());
    job.nDoorCount = device->GetChannelCount(6);
    device->Release();
}

int64_t ACSRightDownload::GetLoginHandle(qlonglong deviceId)
{
    if (!m_deviceManager)
        return 0;
    wkl::DAutoLock lock(m_deviceStateMutex);
    MeridLogic::IDevice* device = m_deviceManager->GetDevice(deviceId);
    if (!device)
        return 0;
    const int64_t handle = device->IsOnline() ? device->GetLoginHandle() : 0;
    device->Release();
    return handle;
}

bool ACSRightDownload::IsRecordForDevice(const DeviceDownJob_t& job, void* record, int taskType) const
{
    if (!record)
        return false;
    switch (taskType) {
    case kTaskFirstCard:
        return static_cast<const Nexa::AcsFirstEnterCard_t*>(record)->DeviceID == job.lDeviceID;
    case kTaskMultiCard:
        return static_cast<const Nexa::AcsMultiCard_t*>(record)->DeviceID == job.lDeviceID;
    case kTaskMultiDoor:
        return static_cast<const Nexa::AcsMultiDoorLock_t*>(record)->DeviceID == job.lDeviceID;
    case kTaskAntiPassBack:
        return static_cast<const Nexa::AcsAntiPassBack_t*>(record)->DeviceID == job.lDeviceID;
    case kTaskRemoteCheck:
        return static_cast<const Nexa::AcsRemoteCheck_t*>(record)->DeviceID == job.lDeviceID;
    case kTaskHoliday:
        return true;
    case kTaskTimeZone: {
        const auto* zone = static_cast<const Nexa::AcsTimeZone_t*>(record);
        // Face-photo devices keep special-day zones without a slot of their own.
        return (zone->TimeZoneType == 1 && IsFacePhotoDevice(job)) || job.TimeZoneSlot(zone->TimeZoneID) != 0;
    }
    default:
        return false;
    }
}

void ACSRightDownload::LoadFirstCardDoors(qint64 deviceId, QMap<uint32_t, QString>& doors)
{
    doors.clear();
    if (m_authority)
        m_authority->QueryFirstEnterDoorMasks(deviceId, doors);
}

void ACSRightDownload::LoadAntiPassBackUsers(qint64 deviceId, QMap<uint32_t, AntiPassBackUser_t>& users)
{
    users.clear();
    if (m_authority)
        m_authority->QueryAntiPassBackUserSummary(deviceId, users);
}

// ---- reports of the workers (GUI thread) ----

void ACSRightDownload::QueuePersonResult(int workerIndex, uint32_t pass, const PersonDownResult_t& result)
{
    const bool oneByOne = m_resultsOneByOne.load(std::memory_order_relaxed);
    ResultQueue_t& queue = m_resultQueues[workerIndex >= 0 && workerIndex < kWorkerCount ? workerIndex : 0];
    {
        wkl::DAutoLock lock(queue.mutex);
        auto queued = queue.batches.rbegin();
        while (queued != queue.batches.rend() && (queued->worker != workerIndex || queued->pass != pass))
            ++queued;
        if (queued == queue.batches.rend()) {
            queue.batches.push_back(QueuedBatch_t{workerIndex, pass, PersonDownBatch_t()});
            queued = queue.batches.rbegin();
        }
        queued->batch.Add(result, oneByOne);
    }
    // Queued before the wake is asked for: the take that the wake-up makes finds it.
    if (!m_resultsWakePosted.exchange(true))
        QMetaObject::invokeMethod(this, "TakePersonResults", Qt::QueuedConnection);
}

void ACSRightDownload::TakePersonResults()
{
    m_resultsOneByOne = ResultsTakenOneByOne();
    // A result queued from now on asks for a wake-up of its own; one queued meanwhile is taken here.
    m_resultsWakePosted = false;
    std::vector<QueuedBatch_t> taken;
    for (ResultQueue_t& queue : m_resultQueues) {
        wkl::DAutoLock lock(queue.mutex);
        for (QueuedBatch_t& batch : queue.batches)
            taken.push_back(std::move(batch));
        queue.batches.clear();
    }
    for (QueuedBatch_t& queued : taken) {
        PersonDownBatch_t& batch = queued.batch;
        // What a device took is true of it whichever pass wrote it; only the pass awaited speaks for the
        // download now running.
        batch.current = IsCurrentPass(queued.worker, queued.pass);
        if (!batch.all.empty()) {
            for (PersonDownResult_t& result : batch.all) {
                result.current = batch.current;
                switch (result.action) {
                case PersonDownResult_t::Added:
                    emit SignalAddPersonDownResult(result.deviceId, result.userCode, result.msgType,
                                                   result.doorRight, result.deviceRecNo);
                    break;
                case PersonDownResult_t::Updated:
                    emit SignalUpdatePersonDownResult(result.deviceId, result.userCode, result.msgType,
                                                      result.doorRight, result.deviceRecNo);
                    break;
                case PersonDownResult_t::Removed:
                    emit SignalDelPersonDownResult(result.deviceId, result.userCode, result.msgType);
                    break;
                }
            }
            emit SignalPersonDownResults(batch.all);
        }
        for (PersonDownResult_t& result : batch.records)
            result.current = batch.current;
        for (PersonDownResult_t& result : batch.refusals)
            result.current = batch.current;
        emit SignalPersonDownBatch(batch);
    }
}

bool ACSRightDownload::ResultsTakenOneByOne() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&ACSRightDownload::SignalPersonDownResults))
           || isSignalConnected(QMetaMethod::fromSignal(&ACSRightDownload::SignalAddPersonDownResult))
           || isSignalConnected(QMetaMethod::fromSignal(&ACSRightDownload::SignalUpdatePersonDownResult))
           || isSignalConnected(QMetaMethod::fromSignal(&ACSRightDownload::SignalDelPersonDownResult));
}

void ACSRightDownload::SlotDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize,
                                            QString strErrorMsg, uint pass)
{
    // A report of a pass that was reset belongs to no download any more.
    if (!IsCurrentPass(iThreadID, pass))
        return;
    const bool completion = lDeviceID == 0 && nProgress == 1 && nTotalSize == 1;
    // The results a worker gave before its end are part of what its download did.
    if (completion)
        TakePersonResults();
    if (!completion) {
        emit SignalDownloadProgress(lDeviceID, iThreadID, nProgress, nTotalSize, strErrorMsg);
        return;
    }
    if (!m_runningWorkers.remove(iThreadID))
        return;
    if (m_runningWorkers.isEmpty())
        emit SignalDownloadProgress(0, -1, 1, 1, strErrorMsg);
}

void ACSRightDownload::SlotDownloadMessage(qlonglong lDeviceID, int iThreadID, int iMsgType, QString strMessage,
                                           int iTaskType, uint pass)
{
    if (!IsCurrentPass(iThreadID, pass))
        return;
    emit SignalDownloadMessage(lDeviceID, iMsgType, strMessage, iTaskType);
}

void ACSRightDownload::OnAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                             int iDeviceRecNo)
{
    emit SignalAddPersonDownResult(lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo);
    HandOnOne(PersonDownResult_t{PersonDownResult_t::Added, lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo});
}

void ACSRightDownload::OnUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType,
                                                uint uDoorRight, int iDeviceRecNo)
{
    emit SignalUpdatePersonDownResult(lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo);
    HandOnOne(
        PersonDownResult_t{PersonDownResult_t::Updated, lDeviceID, ulUserCode, iMsgType, uDoorRight, iDeviceRecNo});
}

void ACSRightDownload::OnDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType)
{
    emit SignalDelPersonDownResult(lDeviceID, ulUserCode, iMsgType);
    HandOnOne(PersonDownResult_t{PersonDownResult_t::Removed, lDeviceID, ulUserCode, iMsgType});
}

void ACSRightDownload::HandOnOne(const PersonDownResult_t& result)
{
    emit SignalPersonDownResults({result});
    PersonDownBatch_t batch;
    batch.Add(result, false);
    emit SignalPersonDownBatch(batch);
}
