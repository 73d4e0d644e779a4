/*
 * Edits a day's periods as pairs of minutes, both ends included, and converts them to and from the
 * hour and minute sections of a day record. AddPeriod keeps the periods apart by merging those
 * that overlap or touch; the other edits and LoadDay go through it. The list is not sorted,
 * because a merged period moves to the end.
 */
#include "ACS/ACSAuthorityManager/timezoneperiods.h"

#include <algorithm>

namespace TimeZonePeriods {

void AddPeriod(TimePeriodList& row, uint32_t start, uint32_t end)
{
    if (start >= end)
        return;
    if (end >= kEndOfDay)
        end = kLastMinute;
    // Each hit widens the new period and removes the old one, so the index stays put. Adding
    // 121-199 to 60-120 and 200-240 gives 60-199, then 60-240.
    for (int i = 0; i < row.size();) {
        const uint32_t s = row[i].first;
        const uint32_t e = row[i].second;
        // The minutes are unsigned: 0 minus 1 would wrap around to a huge value and prevent the
        // merge.
        const uint32_t before = s == 0 ? s : s - 1;
        const uint32_t after = e >= kLastMinute ? e : e + 1;
        if (start <= after && end >= before) {
            start = std::min(start, s);
            end = std::max(end, e);
            row.removeAt(i);
        } else {
            ++i;
        }
    }
    row.append(TimePeriod(start, end));
}

// The limit is tested after merging, so a full row still accepts a period that joins an existing
// one. Otherwise the row is restored unchanged.
void AddPeriodLimited(TimePeriodList& row, uint32_t start, uint32_t end)
{
    if (start >= end)
        return;
    const TimePeriodList kept = row;
    AddPeriod(row, start, end);
    if (row.size() > kMaxPeriods)
        row = kept;
}

void RemovePeriod(TimePeriodList& row, uint32_t start, uint32_t end)
{
    if (start >= end)
        return;
    if (end >= kEndOfDay)
        end = kLastMinute;
    // Split-off parts wait here, since appending to the row inside the loop could invalidate the
    // period reference.
    TimePeriodList pieces;
    for (int i = 0; i < row.size();) {
        TimePeriod& period = row[i];
        if (period.first >= start && period.second <= end) {
            row.removeAt(i);
            continue;
        }
        if (start <= period.first && period.first <= end) {
            period.first = end;
        } else if (start <= period.second && period.second <= end) {
            period.second = start;
        } else if (period.first < start && period.second > end) {
            // Removing 100-150 from 60-200 leaves 60-100 and 150-200; the cut minutes themselves
            // remain.
            pieces.append(TimePeriod(end, period.second));
            period.second = start;
        }
        ++i;
    }
    for (const TimePeriod& piece : pieces)
        AddPeriod(row, piece.first, piece.second);
}

bool Contains(const TimePeriodList& row, uint32_t minute)
{
    return std::any_of(row.begin(), row.end(), [minute](const TimePeriod& period) {
        return period.first <= minute && minute <= period.second;
    });
}

TimeZoneDay_t MakeDay(const TimePeriodList& row, int32_t weekIndex, int32_t timeId)
{
    TimeZoneDay_t day;
    day.TimeID = timeId;
    day.WeekIndex = weekIndex;
    for (int k = 0; k < kMaxPeriods && k < row.size(); ++k) {
        TimeZoneDay_t::Section& section = day.sections[k];
        // Minute 545 becomes 9:05. Sections beyond the row's periods keep their defaults.
        section.nStartHour = int32_t(row[k].first / 60);
        section.nStartMinute = int32_t(row[k].first % 60);
        section.nEndHour = int32_t(row[k].second / 60);
        section.nEndMinute = int32_t(row[k].second % 60);
    }
    return day;
}

// Adds to what the row already holds, so callers wanting only this day pass an empty row.
void LoadDay(TimePeriodList& row, const TimeZoneDay_t& day)
{
    for (const TimeZoneDay_t::Section& section : day.sections) {
        const int start = section.nStartHour * 60 + section.nStartMinute;
        const int end = section.nEndHour * 60 + section.nEndMinute;
        // Skips empty or reversed sections, and negative starts before the unsigned cast.
        if (start >= 0 && start < end)
            AddPeriodLimited(row, uint32_t(start), uint32_t(end));
    }
}

} // namespace TimeZonePeriods
