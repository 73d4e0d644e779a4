#pragma once

#include <cstdint>
#include <map>
#include <unordered_set>
#include <vector>

#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>

#include "ACS/ACSAuthorityManager/Download/persondownresult.h"
#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"
#include "wkl/dmutex.h"
#include "wkl/dthread.h"

class ACSRightDownload;
class ACSRightDownloadDevice;

// One of the coordinator's six workers: armed, its thread makes one pass over its device jobs, serves each
// online device through its own downloader and reports every device and, last, its own completion. The
// queue operations and the control run on the GUI thread; the pass runs on the worker's thread.
class ACSRightDownloadThread : public QObject, public wkl::DThread
{
    Q_OBJECT
public:
    ACSRightDownloadThread(int index, ACSRightDownload* coordinator);
    ~ACSRightDownloadThread() override;

    int Index() const { return m_index; }

    // --- queue (GUI thread, between ResetDownload and StartDownload) ---
    void AddDeviceJob(DeviceDownJob_t job);
    void AddDeviceJob(DeviceDownJob_t job, QMap<uint32_t, QString> firstCardDoors,
                      QMap<uint32_t, AntiPassBackUser_t> antiPassBackUsers);
    // The items of [first, last) whose door group is one of doorGroups, under one lock; an item already
    // queued (same KeyID) is not queued again. Returns how many items were of those door groups, queued
    // before or not.
    int AddPersons(std::vector<UserRightItem_t>::const_iterator first,
                   std::vector<UserRightItem_t>::const_iterator last, const std::vector<uint32_t>& doorGroups);
    void AddRuleRecord(void* record, int taskType);
    void ClearRuleRecords();

    // --- control ---
    void StartDownload();
    void ResetDownload();

    // --- services of the downloader (worker thread) ---
    int64_t GetLoginHandle(qlonglong deviceId);
    void EmitDownloadProgress(qlonglong deviceId, int progress, int total, const QString& text);
    void EmitDownloadMessage(qlonglong deviceId, int msgType, const QString& text, int taskType);
    void EmitAddPersonDownResult(qlonglong deviceId, ulong userCode, int msgType, uint doorRight, int deviceRecNo);
    void EmitUpdatePersonDownResult(qlonglong deviceId, ulong userCode, int msgType, uint doorRight, int deviceRecNo);
    void EmitDelPersonDownResult(qlonglong deviceId, ulong userCode, int msgType);

    // ===== queued work, read back =====
    struct QueuedWork_t
    {
        std::vector<DeviceDownJob_t> jobs;
        std::vector<UserRightItem_t> persons;
        std::map<int, std::vector<void*>> ruleRecords;
    };
    // A copy of the queues as they stand; a pass leaves them, the next reset empties them.
    QueuedWork_t QueuedWork();
    // Whether the thread is inside a pass; after a reset it leaves it at the next job without serving more.
    bool IsPassing() const { return m_passing; }
    // Raised by every arming and reset; read on the GUI thread right after StartDownload it names the pass
    // that arming starts.
    uint32_t Generation() const { return m_generation; }
    // The generation of the pass in progress or last made; the downloader's reports carry it.
    uint32_t PassGeneration() const { return m_passGeneration; }
    // Whether the pass of that generation was reset or superseded since.
    bool IsSuperseded(uint32_t generation) const { return m_generation != generation; }

    // ===== coordinator =====
    // The coordinator that made the worker; null for a worker on its own.
    ACSRightDownload* Coordinator() const { return m_coordinator; }

signals:
    // pass: the generation of the pass that reports (PassGeneration).
    void SignalDownloadProgress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize, QString strErrorMsg,
                                uint pass);
    void SignalDownloadMessage(qlonglong lDeviceID, int iThreadID, int iMsgType, QString strMessage, int iTaskType,
                               uint pass);
    // Emitted on the thread that serves the device; the coordinator takes the same results in batches
    // (QueuePersonResult), not through these.
    void SignalUpdatePersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                      int iDeviceRecNo);
    void SignalAddPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType, uint uDoorRight,
                                   int iDeviceRecNo);
    void SignalDelPersonDownResult(qlonglong lDeviceID, ulong ulUserCode, int iMsgType);

protected:
    int ThreadProc() override;

private:
    // ----- coordinator -----

    // The result goes to the coordinator's batch, marked with this worker and its pass.
    void QueuePersonResult(const PersonDownResult_t& result);

    std::atomic<int> m_state{-1};
    const int m_index;
    int m_total = 0;
    ACSRightDownload* m_coordinator = nullptr;
    ACSRightDownloadDevice* m_downloader = nullptr;
    wkl::DMutex m_mutex;
    std::map<int, std::vector<void*>> m_ruleRecords;
    std::vector<UserRightItem_t> m_persons;
    std::vector<DeviceDownJob_t> m_deviceJobs;
    std::unordered_set<uint32_t> m_personKeys;
    // Raised by every arming and reset: a pass that sees another value than at its start was superseded.
    std::atomic<uint32_t> m_generation{0};
    std::atomic<bool> m_passing{false};
    std::atomic<uint32_t> m_passGeneration{0};

    // Serves one online device with the pass's own copies through the downloader given; false when the pass
    // was superseded meanwhile.
    bool ServeDevice(ACSRightDownloadDevice& downloader, DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons,
                     std::map<int, std::vector<void*>>& ruleRecords, uint32_t generation);
    // Refreshes the job's device state and serves it, reporting the device; false once the pass is over.
    bool PassJob(ACSRightDownloadDevice& downloader, DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons,
                 std::map<int, std::vector<void*>>& ruleRecords, uint32_t generation, int total);
};
