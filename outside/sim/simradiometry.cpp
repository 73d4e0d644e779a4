/*
 * Computes a camera's temperature readings from the rule and the minute alone, with nothing stored
 * between calls. The history and the single-minute query both build their entries through Reading,
 * so they agree on any minute they share.
 */
#include "sim/simradiometry.h"

#include <cmath>

namespace Sim {

namespace {
constexpr int64_t kMinuteMs = 60 * 1000;
constexpr int64_t kDayMinutes = 24 * 60;

// Integer division rounds towards zero, so times before the epoch need one minute less: -1 ms
// gives -60000, not 0.
int64_t FloorMinute(int64_t timeMs)
{
    const int64_t minute = timeMs / kMinuteMs;
    return (timeMs < 0 && timeMs % kMinuteMs != 0 ? minute - 1 : minute) * kMinuteMs;
}

RadiometryReading Reading(const SimRadiometryRule& rule, int64_t minuteMs)
{
    RadiometryReading reading;
    reading.timeMs = minuteMs;
    reading.channel = rule.channel;
    reading.key1 = rule.key1;
    reading.key2 = rule.key2;
    reading.meterType = rule.meterType;
    reading.celsius = RadiometryCelsius(rule, minuteMs);
    return reading;
}
} // namespace

float RadiometryCelsius(const SimRadiometryRule& rule, int64_t timeMs)
{
    const int64_t minute = FloorMinute(timeMs) / kMinuteMs;
    // The second modulo keeps the minute of the day within 0 to 1439 for negative minutes too.
    const int64_t ofDay = ((minute % kDayMinutes) + kDayMinutes) % kDayMinutes;
    // Coldest towards 03:00 UTC, warmest towards 15:00.
    const double day = -std::cos((static_cast<double>(ofDay) - 180.0) / kDayMinutes * 2.0 * M_PI);
    // Unsigned arithmetic wraps by definition, so the mix is repeatable: the same minute and the
    // same keys and meter type give the same wobble. The channel does not take part.
    uint64_t mix = static_cast<uint64_t>(minute) * 0x9E3779B97F4A7C15ull;
    mix ^= static_cast<uint64_t>(rule.key1 * 131 + rule.key2 * 17 + rule.meterType);
    mix = (mix ^ (mix >> 29)) * 0xBF58476D1CE4E5B9ull;
    mix ^= mix >> 32;
    // The remainder runs from 0 to 1000, which makes the wobble -0.5 to 0.5. A rule set to 20
    // degrees thus reads 22.5 to 23.5 at 15:00 and 16.5 to 17.5 at 03:00.
    const double wobble = static_cast<double>(mix % 1001) / 1000.0 - 0.5;
    const double raw = rule.temperature + 3.0 * day + wobble;
    return static_cast<float>(std::round(raw * 10.0) / 10.0);
}

std::vector<RadiometryReading> RadiometryHistory(const DeviceRecord& device, int channel, int meterType,
                                                 int64_t startMs, int64_t endMs, int64_t nowMs)
{
    std::vector<RadiometryReading> readings;
    const int64_t last = std::min(endMs, nowMs);
    int64_t minute = FloorMinute(startMs);
    // Rounds up to the first whole minute not before the start: 61000 ms floors to 60000 and moves
    // on to 120000.
    if (minute < startMs)
        minute += kMinuteMs;
    for (; minute <= last; minute += kMinuteMs) {
        for (const SimRadiometryRule& rule : device.radiometryRules) {
            if (rule.channel == channel && rule.meterType == meterType)
                readings.push_back(Reading(rule, minute));
        }
    }
    return readings;
}

std::vector<RadiometryReading> RadiometryMinute(const DeviceRecord& device, int64_t timeMs)
{
    std::vector<RadiometryReading> readings;
    const int64_t minute = FloorMinute(timeMs);
    for (const SimRadiometryRule& rule : device.radiometryRules)
        readings.push_back(Reading(rule, minute));
    return readings;
}

} // namespace Sim
