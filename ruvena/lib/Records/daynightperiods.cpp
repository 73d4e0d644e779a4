/*
 * Classifies a pair of daily periods and words the warning for a failed check.
 */
#include "Records/daynightperiods.h"

#include <QCoreApplication>

DayNightCheck CheckDayNightPeriods(int dayStart, int dayEnd, int nightStart, int nightEnd)
{
    if (dayStart == dayEnd || nightStart == nightEnd)
        return DayNightCheck::SameStartEnd;
    const bool dayWraps = dayEnd < dayStart;
    const bool nightWraps = nightEnd < nightStart;
    bool valid = false;
    // Without a wrap, one period must end before the other starts. With one wrap both gaps must
    // hold: day 540-960 and night 960-540 just pass. Two wraps share midnight, so valid stays
    // false.
    if (!dayWraps && !nightWraps)
        valid = dayEnd <= nightStart || nightEnd <= dayStart;
    else if (dayWraps != nightWraps)
        valid = nightEnd <= dayStart && dayEnd <= nightStart;
    return valid ? DayNightCheck::Valid : DayNightCheck::Intersect;
}

QString DayNightCheckMessage(DayNightCheck result)
{
    switch (result) {
    case DayNightCheck::SameStartEnd:
        return QCoreApplication::translate("DayNightPeriods", "Start time and end time can't be same!");
    case DayNightCheck::Intersect:
        return QCoreApplication::translate("DayNightPeriods", "Bright and dim time can't intersect!");
    case DayNightCheck::Valid: break;
    }
    return QString();
}
