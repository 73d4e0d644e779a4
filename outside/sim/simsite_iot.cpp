// IoT hosts: the sensors at their access points and the readings they keep.
#include <QDateTime>

#include "sim/simsite.h"

namespace Sim {

bool Site::SensorList(const std::string& serialNumber, std::vector<SimSensor>* sensors) const
{
    sensors->clear();
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    for (const DeviceRecord& device : m_devices) {
        if (device.serialNumber != serialNumber)
            continue;
        if (!IsAnswering(device))
            return false;
        *sensors = device.sensors;
        return true;
    }
    return false;
}

int Site::QuerySensorReadings(const std::string& serialNumber, int accessPoint, int64_t beginSecs, int64_t endSecs,
                              const std::set<int>& types, const std::set<int>& statuses,
                              std::vector<SensorReading>* readings) const
{
    readings->clear();
    std::vector<SimSensor> sensors;
    int64_t nowSecs = 0;
    {
        std::lock_guard<std::shared_mutex> lock(m_mutex);
        const auto it = std::find_if(m_devices.begin(), m_devices.end(),
                                     [&](const DeviceRecord& d) { return d.serialNumber == serialNumber; });
        if (it == m_devices.end() || !IsAnswering(*it) || it->sensorAnswer == int(SensorAnswer::Fail))
            return -1;
        if (it->sensorAnswer == int(SensorAnswer::NoRight))
            return 2;
        sensors = it->sensors;
        nowSecs = (QDateTime::currentMSecsSinceEpoch() + it->clockOffsetMs) / 1000;
    }
    *readings = SensorReadings(serialNumber, sensors, nowSecs, accessPoint, beginSecs, endSecs, types, statuses);
    return 0;
}

bool Site::SetSensorAnswer(const std::string& serialNumber, SensorAnswer answer)
{
    std::lock_guard<std::shared_mutex> lock(m_mutex);
    DeviceRecord* device = FindLocked(serialNumber);
    if (!device)
        return false;
    device->sensorAnswer = int(answer);
    return true;
}

} // namespace Sim
