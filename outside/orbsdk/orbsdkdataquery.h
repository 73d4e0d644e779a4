#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkmodulebase.h"

namespace Sim {
struct DeviceRecord;
struct SiteEvent;
}

namespace OrbSdk {

class CORBSDKDevManager;

// The data-query module over the site's devices: thermal cameras, laser range finders and IoT hosts.
class CORBSDKDataQuery : public CModuleBase<IORBSDKDataQuery>
{
public:
    explicit CORBSDKDataQuery(CORBSDKDevManager* devManager);
    int QueryPointTemperature(int64_t deviceId, int channel, int x, int y) override;
    int QueryLaserDistance(int64_t deviceId, int channel) override;
    int QuerySensorList(int64_t deviceId) override;
    int QuerySensorData(int64_t deviceId, int accessPoint, int64_t beginMs, int64_t endMs,
                        const std::set<int32_t>& sensorTypes, const std::set<int32_t>& statuses) override;
    int CancelSensorQuery(int64_t deviceId) override;
    // orbsdkradiometry.cpp
    int QueryRadiometryRules(int64_t deviceId, int channel) override;
    int QueryRadiometryData(const RadiometryQuery_t* query) override;
    int QueryFaceData(int64_t deviceId, const std::string& personId) override;
    // A thermal camera's report of a minute (Sim::SiteEvent::RadiometryReported) goes out as
    // ORBSDK_MSG_RADIOMETRY_REPORT for every device identifier the device manager module holds it under.
    void OnSiteEvent(const Sim::SiteEvent& event);

    // How many readings one ORBSDK_MSG_SENSOR_DATA batch carries at most.
    static constexpr int kSensorBatch = 500;

private:
    // The site's record of a device the device manager module holds; false when it holds none.
    bool SiteDevice(int64_t deviceId, Sim::DeviceRecord* device) const;
    // 0 when the device answers radiometry on the channel, else the message's result.
    int RadiometryResult(int64_t deviceId, const Sim::DeviceRecord& device, int channel) const;

    // The number of each device's running data query; messages of a query go out while it is current.
    struct SensorQueries
    {
        std::mutex mutex;
        std::map<int64_t, uint64_t> running;
        uint64_t next = 1;
    };

    CORBSDKDevManager* m_devManager;
    // Shared with the guards of queued messages, which may be asked after a query was replaced.
    std::shared_ptr<SensorQueries> m_sensorQueries = std::make_shared<SensorQueries>();
};

} // namespace OrbSdk
