#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"

ACSRightDownloadDevice::ACSRightDownloadDevice(ACSRightDownloadThread* worker)
    : m_worker(worker)
{
}

ACSRightDownloadDevice::~ACSRightDownloadDevice() = default;

void ACSRightDownloadDevice::Cancel()
{
    wkl::DAutoLock lock(m_mutex);
    m_lLoginID = 0;
}

void ACSRightDownloadDevice::ClearRightData(DeviceDownJob_t& job)
{
    m_pJob = &job;
    m_nSuccess = 0;
}

void ACSRightDownloadDevice::DownGroupUser(DeviceDownJob_t& job, std::vector<UserRightItem_t>& persons)
{
    m_pJob = &job;
    m_nSuccess = persons.empty() ? 1 : 0;
}

void ACSRightDownloadDevice::DownRuleData(DeviceDownJob_t& job, std::map<int, std::vector<void*>>& ruleRecords)
{
    m_pJob = &job;
    m_nSuccess = ruleRecords.empty() ? 1 : 0;
}
