/*
 * Tells whether a moment, by default the current local time, lies in one of the armed periods of
 * its weekday.
 */
#include "AlarmCtrl/AlarmSchemeData/alarmscheme.h"

#include <QDateTime>

bool AlarmScheme_t::IsInDefenceTime() const
{
    return IsInDefenceTime(QDateTime::currentDateTime());
}

bool AlarmScheme_t::IsInDefenceTime(const QDateTime& now) const
{
    // Qt numbers Monday 1 to Sunday 7; the lists start on Sunday.
    const int day = now.date().dayOfWeek() % 7;
    // Whole seconds, so 23:59:59.999 gives 86399 and still lies in a period that ends there.
    const int second = now.time().msecsSinceStartOfDay() / 1000;
    for (const DefenceTime_t& period : lstDefenceTime[day]) {
        if (period.Begin <= second && second <= period.End)
            return true;
    }
    return false;
}
