#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>

#include "ACS/ACSAuthorityManager/Download/facephotocache.h"
#include "ACS/ACSAuthorityManager/Download/persondownbatch.h"
#include "ACS/ACSAuthorityManager/Download/persondownresult.h"
#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"
#include "wkl/dmutex.h"

class ACSRightDownloadThread;
class RightManagerAnalyse;
namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class ACSTreeModelExpand;
}

// The one way authority reaches the controllers: a dispatch hands every device job, with the persons and
// rule records that concern its device, to one of six workers in turn and arms them all; it returns at
// once. The workers' reports arrive here queued on the GUI thread and leave through the signals below; the
// per-person results, hundreds of thousands a second in a large download, are gathered per worker's pass
// as its device streams give them and leave a batch at a time through SignalPersonDownBatch; only while
// something listens for them one by one do they also leave through their own signals and
// SignalPersonDownResults, in the order each worker gave them.
// Records handed over must stay valid until the caller's wait for the download has ended.
class ACSRightDownload : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWorkerCount = 6;

    // The three services are the application's; the authority database gives the first-card doors and
    // anti-passback users of a device. None is owned.
    ACSRightDownload(MeridLogic::IDeviceManager* deviceManager, MeridModel::ACSTreeModelExpand* treeExpand,
                     RightManagerAnalyse* authority, QObject* parent = nullptr);
    ~ACSRightDownload() override;

    // --- dispatch (GUI thread) ---
    void RightDataDownPerson(const std::vector<DeviceDownJob_t>& devices, const std::vector<UserRightItem_t>& persons);
    void RightDataDownPersonWithTimeZone(const std::vector<DeviceDownJob_t>& devices,
                                         const std::vector<UserRightItem_t>& persons,
                                         Nexa::AcsTimeZone_t* timeZone);
    void RightDataDownPersonWithTimeZones(const std::vector<DeviceDownJob_t>& devices,
                                          const std::vector<UserRightItem_t>& persons,
                                          QList<Nexa::AcsTimeZone_t>& timeZones);
    // firstCard is a first-card rule record (task type 8), may be null.
    void RightDataDownPersonWithFirstCard(const std::vector<DeviceDownJob_t>& devices,
                                          const std::vector<UserRightItem_t>& persons, void* firstCard,
                                          Nexa::AcsTimeZone_t* timeZone);
    void RightDataDownData(const std::vector<DeviceDownJob_t>& devices, std::vector<void*> records, int taskType);
    void RightDataDownOneData(const std::vector<DeviceDownJob_t>& devices, void* record, int taskType);
    void RightDataDownOneDataWithTimeZone(const std::vector<DeviceDownJob_t>& devices, void* record, int taskType,
                                          Nexa::AcsTimeZone_t* timeZone);

    // Resets the six workers; a pass in progress stops at its next entry.
    bool StopWorkers();

    // --- services of the workers (any thread) ---
    // A per-person result of the worker's pass of that generation, taken on the GUI thread with the others
    // that came meanwhile.
    void QueuePersonResult(int workerIndex, uint32_t pass, const PersonDownResult_t& result);

    // --- services of the workers (worker threads, under the device-state mutex) ---
    void RefreshDeviceState(DeviceDownJob_t& job);
    int64_t GetLoginHandle(qlonglong deviceId);

    // Whether a rule record of that task type concerns the job's device.
    bool IsRecordForDevice(const DeviceDownJob_t& job, void* record, int taskType) const;
    // On the GUI thread, as work is handed out: each person's first-card doors and anti-passback settings
    // on the device, from the authority stores.
    void LoadFirstCardDoors(qint64 deviceId, QMap<uint32_t, QString>& doors);
    void LoadAntiPassBackUsers(qint64 deviceId, QMap<uint32_t, AntiPassBackUser_t>& users);

    // ===== workers, read back =====
    // The worker of that index (0 to 5), null outside.
    ACSRightDownloadThread* Worker(int index) const;

    // ===== services of the rule download =====
    // The application's services as given to the constructor, any of them null in a bare set-up.
    MeridLogic::IDeviceManager* DeviceManager() const { return m_deviceManager; }
    MeridModel::ACSTreeModelExpand* TreeExpand() const { return m_treeExpand; }
    RightManagerAnalyse* Authority() const { return m_authority; }
    // The face photos of the current dispatch, shared by its device streams.
    FacePhotoCache& FacePhotos() { return m_facePhotos; }

signals:
    void SignalDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize, QString strErrorMsg);
    void SignalDownloadMessage(qlonglong lDeviceID, int iMsgType, QString strMessage, int iTaskType);
    void SignalUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                      int iDeviceRecNo);
    void SignalAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                   int iDeviceRecNo);
    void SignalDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType);
    // The results taken together, each marked whether its pass is still the one awaited (GUI thread, after
    // the per-result signals of the same results).
    void SignalPersonDownResults(const PersonDownResults_t& results);
    // One worker's pass's results that came since the last batch (GUI thread, after the signals above for
    // the same results).
    void SignalPersonDownBatch(const PersonDownBatch_t& batch);

public slots:
    // Hands on the per-person results that came so far; a worker's end comes after the results it gave.
    void TakePersonResults();

private slots:
    // pass: the generation of the worker's pass that reports.
    void SlotDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize, QString strErrorMsg,
                              uint pass);
    void SlotDownloadMessage(qlonglong lDeviceID, int iThreadID, int iMsgType, QString strMessage, int iTaskType,
                             uint pass);
    void OnAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight, int iDeviceRecNo);
    void OnUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                  int iDeviceRecNo);
    void OnDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType);

private:
    // ----- coordinator -----

    MeridLogic::IDeviceManager* m_deviceManager = nullptr;
    MeridModel::ACSTreeModelExpand* m_treeExpand = nullptr;
    RightManagerAnalyse* m_authority = nullptr;
    ACSRightDownloadThread* m_workers[kWorkerCount] = {};
    QSet<int> m_runningWorkers;
    // The pass each worker was last armed for; reports of any other pass are dropped.
    uint32_t m_armedPasses[kWorkerCount] = {};
    wkl::DMutex m_deviceStateMutex;
    FacePhotoCache m_facePhotos;
    // Per-person results not yet taken, gathered per worker and pass, each worker's under a lock of its
    // own so that the device streams of different workers never wait for each other; one wake-up of the
    // GUI thread is posted for all that come until they are taken.
    struct QueuedBatch_t
    {
        int worker;
        uint32_t pass;
        PersonDownBatch_t batch;
    };
    struct ResultQueue_t
    {
        wkl::DMutex mutex;
        std::vector<QueuedBatch_t> batches;
    };
    ResultQueue_t m_resultQueues[kWorkerCount];
    std::atomic<bool> m_resultsWakePosted{false};
    // Something is connected to a signal of the results one by one, so that the workers keep them so: asked
    // on the GUI thread at each dispatch and each take.
    std::atomic<bool> m_resultsOneByOne{false};
    bool ResultsTakenOneByOne() const;
    // A result of the slots below on as its own batch.
    void HandOnOne(const PersonDownResult_t& result);

    // The persons of the list that concern the job's device go to the worker; returns how many did.
    int HandPersons(ACSRightDownloadThread* worker, const DeviceDownJob_t& job,
                    std::vector<UserRightItem_t>::const_iterator first,
                    std::vector<UserRightItem_t>::const_iterator last);
    // The job with its device's first-card doors and anti-passback users, or with both empty.
    void HandJobWithMaps(ACSRightDownloadThread* worker, const DeviceDownJob_t& job, bool loadMaps);
    void ResetWorkers();
    // Resets the workers without waiting for them: no progress report of an earlier download counts for the
    // coming one. What a device took (the per-person results) still passes on: it is true of the device.
    void ResetForDispatch();
    void ArmWorkers();
    bool IsCurrentPass(int workerIndex, uint32_t pass) const;
};
