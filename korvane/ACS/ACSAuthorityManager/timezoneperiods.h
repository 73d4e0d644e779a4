#pragma once

#include <cstdint>

#include <QList>
#include <QPair>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"

// One allowed period of a day: start and end in minutes since midnight, start before end. A stored end is
// at most 1439; 1440 (the end of the day) exists only while a span is being dragged.
using TimePeriod = QPair<uint32_t, uint32_t>;
// A day's periods in insertion order (a merged period goes to the end, the list is never sorted).
using TimePeriodList = QList<TimePeriod>;

namespace TimeZonePeriods {

constexpr int kMaxPeriods = 4;
constexpr uint32_t kLastMinute = 1439;
constexpr uint32_t kEndOfDay = 1440;

// Adds the span; periods that overlap it or lie within one minute of it become one with it, appended at
// the end. No limit on the count.
void AddPeriod(TimePeriodList& row, uint32_t start, uint32_t end);
// As AddPeriod, but the row stays as it was when it would then hold more than four periods.
void AddPeriodLimited(TimePeriodList& row, uint32_t start, uint32_t end);
// Takes the span out: periods inside it go, those across one of its bounds are cut at that bound, one
// across the whole span is split and its later piece appended.
void RemovePeriod(TimePeriodList& row, uint32_t start, uint32_t end);
// Whether a period holds the minute, its start and its end included.
bool Contains(const TimePeriodList& row, uint32_t minute);

// The day record of a row: the first four periods as its sections, the seconds left at the record's
// defaults.
TimeZoneDay_t MakeDay(const TimePeriodList& row, int32_t weekIndex, int32_t timeId);
// Adds each section of the day (seconds ignored) with AddPeriodLimited.
void LoadDay(TimePeriodList& row, const TimeZoneDay_t& day);

} // namespace TimeZonePeriods
