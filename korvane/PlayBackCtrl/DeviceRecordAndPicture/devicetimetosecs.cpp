#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"

#include <cstdlib>
#include <string>
#include <unordered_map>

#include <QDateTime>

#include "nexa/repliocomponents.h"

namespace {
uint32_t Convert(int year, int month, int day, int hour, int minute, int second)
{
    const QDateTime at(QDate(year, month, day), QTime(hour, minute, second, 0), Qt::LocalTime);
    if (!at.isValid())
        return 0xffffffffu;
    return uint32_t(at.toSecsSinceEpoch());
}

// A local-time conversion asks the C library, which looks at the zone file every time; a year of records
// is converted many times over. Within one clock hour whose first and last second lie 3599 seconds apart
// every time is its hour's start plus its minutes and seconds, so hours are converted once per thread. What
// was learned is forgotten when the zone setting changes and after a minute, so that a new zone of the
// workstation is followed.
const uint32_t kIrregularHour = 0xfffffffeu;
const size_t kMaxCachedHours = 200000;
const qint64 kForgetAfterMs = 60000;

struct HourCache
{
    std::unordered_map<uint64_t, uint32_t> hours;
    std::string zone;
    qint64 learnedAt = 0;
    // The hour asked last: the times of a record list come in order, mostly several in one hour.
    uint64_t lastKey = ~uint64_t(0);
    uint32_t lastStart = 0;
};

HourCache& Cache()
{
    thread_local HourCache cache;
    return cache;
}

// Forgets what was learned when the zone setting changed or a minute has passed.
void Refresh(HourCache& cache)
{
    const char* tz = std::getenv("TZ");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (cache.zone != (tz != nullptr ? tz : "") || now - cache.learnedAt > kForgetAfterMs || now < cache.learnedAt) {
        cache.hours.clear();
        cache.lastKey = ~uint64_t(0);
        cache.zone = tz != nullptr ? tz : "";
        cache.learnedAt = now;
    }
}

uint32_t HourStart(HourCache& cache, int year, int month, int day, int hour)
{
    const uint64_t key = (uint64_t(uint32_t(year)) << 32) | (uint64_t(month & 0xff) << 16) |
                         (uint64_t(day & 0xff) << 8) | uint64_t(hour & 0xff);
    if (key == cache.lastKey)
        return cache.lastStart;
    uint32_t start = 0;
    const auto it = cache.hours.find(key);
    if (it != cache.hours.end()) {
        start = it->second;
    } else {
        const uint32_t first = Convert(year, month, day, hour, 0, 0);
        const uint32_t last = Convert(year, month, day, hour, 59, 59);
        start = first != 0xffffffffu && last != 0xffffffffu && last - first == 3599 ? first : kIrregularHour;
        if (cache.hours.size() >= kMaxCachedHours)
            cache.hours.clear();
        cache.hours.emplace(key, start);
    }
    cache.lastKey = key;
    cache.lastStart = start;
    return start;
}

uint32_t ToSecs(HourCache& cache, const Nexa::TalRecordTime& time)
{
    const bool plain = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
                       time.hour <= 23 && time.minute >= 0 && time.minute <= 59 && time.second >= 0 &&
                       time.second <= 59 && QDate::isValid(time.year, time.month, time.day);
    if (plain) {
        const uint32_t start = HourStart(cache, time.year, time.month, time.day, time.hour);
        if (start != kIrregularHour)
            return start + uint32_t(time.minute * 60 + time.second);
    }
    return Convert(time.year, time.month, time.day, time.hour, time.minute, time.second);
}
} // namespace

uint32_t DeviceTimeToSecs(const Nexa::TalRecordTime& time)
{
    HourCache& cache = Cache();
    Refresh(cache);
    return ToSecs(cache, time);
}

DeviceTimeBatch::DeviceTimeBatch()
{
    Refresh(Cache());
}

uint32_t DeviceTimeBatch::ToSecs(const Nexa::TalRecordTime& time) const
{
    return ::ToSecs(Cache(), time);
}

void SecsToDeviceTime(uint64_t secs, Nexa::TalRecordTime& time)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(secs), Qt::LocalTime);
    time.year = at.date().year();
    time.month = at.date().month();
    time.day = at.date().day();
    time.hour = at.time().hour();
    time.minute = at.time().minute();
    time.second = at.time().second();
}

Nexa::TalRecordTime SecsToDeviceTime(uint64_t secs)
{
    Nexa::TalRecordTime time;
    SecsToDeviceTime(secs, time);
    return time;
}
