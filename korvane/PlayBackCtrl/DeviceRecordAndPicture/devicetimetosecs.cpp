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

uint32_t HourStart(int year, int month, int day, int hour)
{
    thread_local std::unordered_map<uint64_t, uint32_t> hours;
    thread_local std::string zone;
    thread_local qint64 learnedAt = 0;
    const char* tz = std::getenv("TZ");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (zone != (tz != nullptr ? tz : "") || now - learnedAt > kForgetAfterMs || now < learnedAt) {
        hours.clear();
        zone = tz != nullptr ? tz : "";
        learnedAt = now;
    }
    const uint64_t key = (uint64_t(uint32_t(year)) << 32) | (uint64_t(month & 0xff) << 16) |
                         (uint64_t(day & 0xff) << 8) | uint64_t(hour & 0xff);
    const auto it = hours.find(key);
    if (it != hours.end())
        return it->second;
    const uint32_t first = Convert(year, month, day, hour, 0, 0);
    const uint32_t last = Convert(year, month, day, hour, 59, 59);
    const uint32_t start = first != 0xffffffffu && last != 0xffffffffu && last - first == 3599 ? first : kIrregularHour;
    if (hours.size() >= kMaxCachedHours)
        hours.clear();
    hours.emplace(key, start);
    return start;
}
} // namespace

uint32_t DeviceTimeToSecs(const Nexa::TalRecordTime& time)
{
    const bool plain = time.month >= 1 && time.month <= 12 && time.day >= 1 && time.day <= 31 && time.hour >= 0 &&
                       time.hour <= 23 && time.minute >= 0 && time.minute <= 59 && time.second >= 0 &&
                       time.second <= 59 && QDate::isValid(time.year, time.month, time.day);
    if (plain) {
        const uint32_t start = HourStart(time.year, time.month, time.day, time.hour);
        if (start != kIrregularHour)
            return start + uint32_t(time.minute * 60 + time.second);
    }
    return Convert(time.year, time.month, time.day, time.hour, time.minute, time.second);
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
