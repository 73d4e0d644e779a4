// What a master camera does with the master-slave requests of the logic library: it keeps what it received,
// switches tracking, tells its scenes and takes calibrations.

#include "sim/simsite.h"

#include <algorithm>

namespace Sim {

namespace {
constexpr int32_t kPictureSpan = 8192;
constexpr int kStartTracking = 11;
constexpr int kStopTracking = 12;
} // namespace

bool Site::ReceiveMasterSlaveRequest(const std::string& serialNumber, int kind, const MeridLogic::MasterSlaveInfo_t& info)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const DeviceRecord* device = FindLocked(serialNumber);
    if (!device || !IsAnswering(*device))
        return false;
    MasterSlaveMemory& memory = m_masterSlave[serialNumber];
    if (memory.requests.size() >= MasterSlaveMemory::kMaxRequests)
        memory.requests.erase(memory.requests.begin());
    MasterSlaveRequest request;
    request.kind = kind;
    request.info = info;
    memory.requests.push_back(std::move(request));
    if (kind == kStartTracking)
        memory.tracking = true;
    else if (kind == kStopTracking)
        memory.tracking = false;
    return true;
}

std::vector<MasterSlaveRequest> Site::MasterSlaveRequests(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = m_masterSlave.find(serialNumber);
    return it != m_masterSlave.end() ? it->second.requests : std::vector<MasterSlaveRequest>();
}

bool Site::IsMasterSlaveTracking(const std::string& serialNumber) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = m_masterSlave.find(serialNumber);
    return it != m_masterSlave.end() && it->second.tracking;
}

std::vector<MasterScene> Site::MasterScenes(const std::string& serialNumber) const
{
    int count = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        for (const DeviceRecord& device : m_devices) {
            if (device.serialNumber == serialNumber) {
                count = device.masterScenes;
                break;
            }
        }
    }
    std::vector<MasterScene> scenes;
    for (int i = 0; i < count; ++i)
        scenes.push_back({i * kPictureSpan / count, 0, (i + 1) * kPictureSpan / count, kPictureSpan});
    return scenes;
}

bool Site::SetMasterScenes(const std::string& serialNumber, int count)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device || device->masterScenes == 0)
        return false;
    device->masterScenes = std::max(1, std::min(count, 16));
    return true;
}

bool Site::AcceptMasterSlaveCalibration(const std::string& serialNumber, const MeridLogic::MasterSlaveInfo_t& info)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const DeviceRecord* device = FindLocked(serialNumber);
    if (!device || device->masterScenes == 0 || !IsAnswering(*device))
        return false;
    MasterSlaveMemory& memory = m_masterSlave[serialNumber];
    if (memory.refuseNextWrite) {
        memory.refuseNextWrite = false;
        return false;
    }
    memory.calibration = info;
    memory.calibrated = true;
    return true;
}

bool Site::MasterSlaveCalibration(const std::string& serialNumber, MeridLogic::MasterSlaveInfo_t* info) const
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    const auto it = m_masterSlave.find(serialNumber);
    if (it == m_masterSlave.end() || !it->second.calibrated)
        return false;
    if (info)
        *info = it->second.calibration;
    return true;
}

bool Site::RefuseNextMasterSlaveWrite(const std::string& serialNumber)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    if (!FindLocked(serialNumber))
        return false;
    m_masterSlave[serialNumber].refuseNextWrite = true;
    return true;
}

} // namespace Sim
