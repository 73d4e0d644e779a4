#pragma once
// The day and night periods of a traffic scene, checked the one way every traffic editor checks them.
// Times are minutes of the day (hour * 60 + minute). A period whose end lies before its start runs past
// midnight. The two periods must not overlap; touching ends are allowed (day 09:00-16:00 with night
// 16:00-09:00 passes); both running past midnight always overlap.
#include <QString>

enum class DayNightCheck {
    Valid,
    SameStartEnd,   // a period starts where it ends: "Start time and end time can't be same!"
    Intersect,      // the periods overlap: "Bright and dim time can't intersect!"
};

DayNightCheck CheckDayNightPeriods(int dayStart, int dayEnd, int nightStart, int nightEnd);

// The warning of a failed check (translated in the "DayNightPeriods" context), empty for Valid.
QString DayNightCheckMessage(DayNightCheck result);

// Hours and minutes into minutes of the day.
constexpr int DayMinutes(int hour, int minute)
{
    return hour * 60 + minute;
}
