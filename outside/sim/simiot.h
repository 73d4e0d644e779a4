#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace Sim {

// Sensor kinds of an IoT host.
enum SensorType : int {
    SensorTemperature = 11,   // whole degrees Celsius
    SensorHumidity = 12,      // whole percent of relative humidity
};

// Status codes a host gives each reading from its sensor's thresholds.
enum SensorStatus : int {
    SensorNormal = 0,
    SensorHighTemperature = 1,
    SensorLowTemperature = 2,
    SensorHighHumidity = 3,
    SensorLowHumidity = 4,
};

// One sensor attached to an access point of an IoT host (site file: <Sensor>).
struct SimSensor
{
    int accessPoint = 0;      // from 0
    int key = 0;              // the sensor's number at its access point
    int type = SensorTemperature;
    int previewChannel = 0;   // the host's video channel that looks at the sensor, from 1; 0 none
    std::string name;         // may be empty
    int base = 22;            // middle of the daily swing
    int swing = 6;            // half the daily swing
    int low = 18;             // a reading below is reported low
    int high = 26;            // a reading above is reported high
};

// One reading of a sensor.
struct SensorReading
{
    int accessPoint = 0;
    int key = 0;
    int type = 0;
    int previewChannel = 0;
    std::string positionName;
    int status = SensorNormal;
    int64_t timeSecs = 0;     // seconds since 1970 (UTC)
    int value = 0;
};

// A host reads each sensor every kSensorPeriodSecs on the multiples of that period, and keeps what it read
// for kSensorKeptSecs before its own clock.
const int kSensorPeriodSecs = 300;
const int64_t kSensorKeptSecs = 30LL * 86400;

// The value a sensor reads at a time: a daily swing around its base with a deterministic wobble, so the
// same sensor and time always read the same.
int SensorValue(const std::string& serialNumber, const SimSensor& sensor, int64_t timeSecs);
// The status a reading of that value gets from the sensor's thresholds.
int SensorStatusOf(const SimSensor& sensor, int value);

// The readings of [beginSecs, endSecs] of the sensors at the access point (-1 all) whose type is in types
// and whose status is in statuses, kept by the host at nowSecs; in time order, the host's sensors in their
// order within one time.
std::vector<SensorReading> SensorReadings(const std::string& serialNumber, const std::vector<SimSensor>& sensors,
                                          int64_t nowSecs, int accessPoint, int64_t beginSecs, int64_t endSecs,
                                          const std::set<int>& types, const std::set<int>& statuses);

} // namespace Sim
