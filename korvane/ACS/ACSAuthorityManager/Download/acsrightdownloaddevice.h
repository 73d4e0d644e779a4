#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include <QList>
#include <QObject>
#include <QString>

#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"
#include "wkl/dmutex.h"

class ACSRightDownloadThread;

// The device downloader of one worker: serves one device at a time on the worker's thread, in up to three
// phases the worker calls in this order: clear the device, write the persons as card and password records,
// write the rule records. Every outcome leaves through the worker's signals; IsDownloadOk tells the worker
// whether the device took everything.
class ACSRightDownloadDevice : public QObject
{
    Q_OBJECT
public:
    explicit ACSRightDownloadDevice(ACSRightDownloadThread* worker);
    ~ACSRightDownloadDevice() override;

    // From the GUI thread: the phase in progress stops at its next entry.
    void Cancel();
    bool IsDownloadOk() const { return m_nSuccess != 0; }

    void ClearRightData(DeviceDownJob_t& job);
    // persons sorted by the worker (UserID ascending, KeyID descending for one UserID).
    void DownGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons);
    void DownRuleData(DeviceDownJob_t& job, std::map<int, std::vector<void*>>& ruleRecords);

    // ===== cards and passwords, frame (ddev) =====

    // ===== rules, holidays, schedules and door configuration (later) =====

    // ===== look-ups, faces and capabilities (ddev) =====

private:
    // ----- ddev -----

    wkl::DMutex m_mutex;
    int64_t m_lLoginID = 0;
    int64_t m_lDeviceID = 0;
    QString m_strDeviceName;
    int32_t m_nDoorCount = 0;
    int32_t m_nDownMode = 0;
    int32_t m_nSuccess = 0;
    DeviceDownJob_t* m_pJob = nullptr;
    ACSRightDownloadThread* m_worker = nullptr;
};
