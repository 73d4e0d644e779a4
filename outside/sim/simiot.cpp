/*
 * Works out readings on demand from the serial number, the sensor and the time; nothing is stored.
 * SensorReadings walks the multiples of the period inside the asked window, takes each value from
 * SensorValue, grades it with SensorStatusOf and keeps what passes the filters. With no state
 * involved, overlapping queries agree with each other, and a change to the hash or the swing also
 * changes readings of the past.
 */
#include "sim/simiot.h"

#include <algorithm>
#include <cmath>

namespace Sim {

namespace {
// FNV-1a over the serial number, the sensor and the time: the wobble of one reading.
uint32_t Mix(const std::string& serialNumber, const SimSensor& sensor, int64_t timeSecs)
{
    uint32_t hash = 2166136261u;
    // Each value goes in as eight bytes, lowest first, so even one character of the serial number
    // takes eight rounds.
    auto add = [&hash](uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash ^= uint32_t(value & 0xff);
            hash *= 16777619u;
            value >>= 8;
        }
    };
    for (const char c : serialNumber)
        add(uint8_t(c));
    add(uint64_t(sensor.accessPoint));
    add(uint64_t(sensor.key));
    add(uint64_t(sensor.type));
    add(uint64_t(timeSecs));
    return hash;
}
} // namespace

int SensorValue(const std::string& serialNumber, const SimSensor& sensor, int64_t timeSecs)
{
    // The second modulo keeps the phase in 0..1 for times before 1970: -1 becomes 86399, not -1.
    // The swing below crosses the base at phase 0.375 (09:00 UTC) and peaks at 0.625 (15:00 UTC).
    const double dayPhase = double(((timeSecs % 86400) + 86400) % 86400) / 86400.0;
    // Warmest (or dampest) in the afternoon.
    const double swing = sensor.swing * std::sin(2.0 * M_PI * (dayPhase - 0.375));
    // The remainder 0..4 becomes int before the subtraction, giving -2..2 and not an unsigned
    // wrap.
    const int wobble = int(Mix(serialNumber, sensor, timeSecs) % 5) - 2;
    return int(std::lround(sensor.base + swing)) + wobble;
}

int SensorStatusOf(const SimSensor& sensor, int value)
{
    const bool humidity = sensor.type == SensorHumidity;
    // A value equal to a threshold is normal: with low 18 and high 26, 26 is normal and 27 is
    // high.
    if (value > sensor.high)
        return humidity ? SensorHighHumidity : SensorHighTemperature;
    if (value < sensor.low)
        return humidity ? SensorLowHumidity : SensorLowTemperature;
    return SensorNormal;
}

std::vector<SensorReading> SensorReadings(const std::string& serialNumber, const std::vector<SimSensor>& sensors,
                                          int64_t nowSecs, int accessPoint, int64_t beginSecs, int64_t endSecs,
                                          const std::set<int>& types, const std::set<int>& statuses)
{
    std::vector<SensorReading> readings;
    const int64_t from = std::max(beginSecs, nowSecs - kSensorKeptSecs);
    const int64_t to = std::min(endSecs, nowSecs);
    if (from > to)
        return readings;
    // The first multiple of the period at or after from (from may be negative).
    int64_t first = from - ((from % kSensorPeriodSecs) + kSensorPeriodSecs) % kSensorPeriodSecs;
    // Rounding down can land before the window, so 301 gives 300 and then 600, while 600 stays
    // 600.
    if (first < from)
        first += kSensorPeriodSecs;
    for (int64_t t = first; t <= to; t += kSensorPeriodSecs) {
        for (const SimSensor& sensor : sensors) {
            // An empty set of types matches nothing, and so does an empty set of statuses below.
            if ((accessPoint != -1 && sensor.accessPoint != accessPoint) || types.count(sensor.type) == 0)
                continue;
            SensorReading reading;
            reading.value = SensorValue(serialNumber, sensor, t);
            reading.status = SensorStatusOf(sensor, reading.value);
            // The status follows from the value, so this filter can only run once both are
            // computed.
            if (statuses.count(reading.status) == 0)
                continue;
            reading.accessPoint = sensor.accessPoint;
            reading.key = sensor.key;
            reading.type = sensor.type;
            reading.previewChannel = sensor.previewChannel;
            reading.positionName = sensor.name;
            reading.timeSecs = t;
            readings.push_back(std::move(reading));
        }
    }
    return readings;
}

} // namespace Sim
