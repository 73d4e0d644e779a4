#pragma once

#include <cstdint>

namespace Nexa {
struct TalRecordTime;
}

// Seconds since 1970 of a device time, read as the workstation's local wall-clock time (devices report
// no zone). 4294967295 for a time that is not a valid date and time.
uint32_t DeviceTimeToSecs(const Nexa::TalRecordTime& time);
// DeviceTimeToSecs for the many times of one pass over a record list: the zone setting is looked at once,
// when the batch is made, so a batch lives no longer than that pass. One thread only. A thread that has
// learned nothing yet starts from what the last batch to learn something knew, so that the new threads of
// each pass do not learn the same days again.
class DeviceTimeBatch
{
public:
    struct HourCache;

    DeviceTimeBatch();
    ~DeviceTimeBatch();
    DeviceTimeBatch(const DeviceTimeBatch&) = delete;
    DeviceTimeBatch& operator=(const DeviceTimeBatch&) = delete;
    uint32_t ToSecs(const Nexa::TalRecordTime& time) const;

private:
    HourCache* m_cache;   // the thread's
    uint64_t m_learned;   // the cache's days learned when the batch was made
};
// The local date and time of seconds since 1970 as a device time; the reverse of DeviceTimeToSecs.
void SecsToDeviceTime(uint64_t secs, Nexa::TalRecordTime& time);
Nexa::TalRecordTime SecsToDeviceTime(uint64_t secs);
