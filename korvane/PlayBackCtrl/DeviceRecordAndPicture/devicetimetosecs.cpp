#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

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
// is converted many times over. Within a day the clock does not change in, every time is its hour's start
// plus its minutes and seconds, so such days are converted once per thread. The hours learned lie side by
// side, by their place in the calendar, so that a long record list (whose files begin in one hour and end
// in the next) finds each in one step. What was learned is forgotten when the zone setting changes and
// after a minute, so that a new zone of the workstation is followed.
const uint32_t kIrregularHour = 0xfffffffeu;
const uint32_t kUnlearnedHour = 0xfffffffdu;
const int64_t kMaxCachedHours = 200000;
// Room made at once when the hours asked for leave the span learned: a month.
const int64_t kGrowHours = 31 * 24;
const qint64 kForgetAfterMs = 60000;

} // namespace

struct DeviceTimeBatch::HourCache
{
    int64_t firstHour = 0;          // calendar hour of hours[0]
    std::vector<uint32_t> hours;    // each hour's start, kUnlearnedHour or kIrregularHour
    std::string zone;
    qint64 learnedAt = 0;
    uint64_t learned = 0;           // days learned, ever
};

namespace {
using HourCache = DeviceTimeBatch::HourCache;

HourCache& Cache()
{
    thread_local HourCache cache;
    return cache;
}

// What the last batch to learn something knew, for threads that know nothing yet.
struct Published
{
    std::mutex mutex;
    HourCache cache;
};

Published& LastLearned()
{
    static Published published;
    return published;
}

bool IsFresh(const HourCache& cache, const char* tz, qint64 now)
{
    return cache.zone == (tz != nullptr ? tz : "") && now - cache.learnedAt <= kForgetAfterMs && now >= cache.learnedAt;
}

// Forgets what was learned when the zone setting changed or a minute has passed.
void Refresh(HourCache& cache)
{
    const char* tz = std::getenv("TZ");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (!IsFresh(cache, tz, now)) {
        cache.hours.clear();
        cache.zone = tz != nullptr ? tz : "";
        cache.learnedAt = now;
    }
}

// What from learned, for its zone and since when; into keeps its own count of days learned.
void TakeLearned(const HourCache& from, HourCache& into)
{
    into.firstHour = from.firstHour;
    into.hours = from.hours;
    into.zone = from.zone;
    into.learnedAt = from.learnedAt;
}

// A thread that knows nothing takes over what was learned last, while it holds for the zone.
void Seed(HourCache& cache)
{
    if (!cache.hours.empty())
        return;
    const char* tz = std::getenv("TZ");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    Published& published = LastLearned();
    std::lock_guard<std::mutex> lock(published.mutex);
    if (published.cache.hours.empty() || !IsFresh(published.cache, tz, now))
        return;
    TakeLearned(published.cache, cache);
}

// Days from 1970-01-01 to a valid date of the Gregorian calendar.
int64_t DaysFromCivil(int year, int month, int day)
{
    const int64_t y = int64_t(year) - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Makes the span learned hold the calendar hours from..to: grown by a month at least on the side that grows,
// or begun afresh at from when it would grow too long.
void EnsureSpan(HourCache& cache, int64_t from, int64_t to)
{
    const int64_t size = int64_t(cache.hours.size());
    if (size > 0 && from >= cache.firstHour && to < cache.firstHour + size)
        return;
    int64_t first = cache.firstHour;
    int64_t end = cache.firstHour + size;
    if (size > 0 && from < first)
        first = std::min(from, first - kGrowHours);
    if (size > 0 && to >= end)
        end = std::max(to + 1, end + kGrowHours);
    if (size == 0 || end - first > kMaxCachedHours) {
        cache.firstHour = from;
        cache.hours.assign(size_t(std::max(kGrowHours, to - from + 1)), kUnlearnedHour);
        return;
    }
    if (first < cache.firstHour) {
        cache.hours.insert(cache.hours.begin(), size_t(cache.firstHour - first), kUnlearnedHour);
        cache.firstHour = first;
    }
    if (end > cache.firstHour + int64_t(cache.hours.size()))
        cache.hours.resize(size_t(end - cache.firstHour), kUnlearnedHour);
}

// Hours are learned a day at a time: a day whose first and last second lie 86399 seconds apart keeps one
// offset from the zone throughout (the zones change the clock at most once a day), and each of its hours
// starts 3600 seconds after the one before.
uint32_t HourStart(HourCache& cache, int year, int month, int day, int hour)
{
    const int64_t firstHour = DaysFromCivil(year, month, day) * 24;
    EnsureSpan(cache, firstHour, firstHour + 23);
    uint32_t* hours = &cache.hours[size_t(firstHour - cache.firstHour)];
    if (hours[hour] == kUnlearnedHour) {
        const uint32_t first = Convert(year, month, day, 0, 0, 0);
        const uint32_t last = Convert(year, month, day, 23, 59, 59);
        ++cache.learned;
        if (first != 0xffffffffu && last != 0xffffffffu && last - first == 86399 && first < kUnlearnedHour - 86400) {
            for (int h = 0; h < 24; ++h)
                hours[h] = first + uint32_t(h * 3600);
        } else {
            // A day the clock changes in may hold an hour twice, which the C library resolves by what it
            // was asked before: its times are converted one by one, each as it is asked for.
            std::fill(hours, hours + 24, kIrregularHour);
        }
    }
    return hours[hour];
}

bool IsLeapYear(int year)
{
    // The calendar has no year 0: the year before 1 is -1, a leap year like 4 BC.
    const int y = year < 0 ? year + 1 : year;
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

// A date and time of the calendar with every field within its range.
bool IsPlain(const Nexa::TalRecordTime& time)
{
    static const int kMonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (time.year == 0 || time.month < 1 || time.month > 12 || time.day < 1 || time.hour < 0 || time.hour > 23
        || time.minute < 0 || time.minute > 59 || time.second < 0 || time.second > 59)
        return false;
    const int days = kMonthDays[time.month - 1] + (time.month == 2 && IsLeapYear(time.year) ? 1 : 0);
    return time.day <= days;
}

uint32_t ToSecs(HourCache& cache, const Nexa::TalRecordTime& time)
{
    if (IsPlain(time)) {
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

DeviceTimeBatch::DeviceTimeBatch() : m_cache(&Cache())
{
    Refresh(*m_cache);
    Seed(*m_cache);
    m_learned = m_cache->learned;
}

DeviceTimeBatch::~DeviceTimeBatch()
{
    if (m_cache->learned == m_learned)
        return;
    Published& published = LastLearned();
    std::lock_guard<std::mutex> lock(published.mutex);
    TakeLearned(*m_cache, published.cache);
}

uint32_t DeviceTimeBatch::ToSecs(const Nexa::TalRecordTime& time) const
{
    return ::ToSecs(*m_cache, time);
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
