#pragma once

#include <QStringList>

#include "LocalNvr/RecordPlan/recplansection.h"

// A day written as "4 08:00:00-09:00:00, 5 10:00:00-24:00:00": mask and times of its first sections;
// the rest stay all zero, as a fresh record holds them.
inline void ParseDay(const QString& text, RecPlanSection (&day)[kRecPlanSectionsPerDay])
{
    for (RecPlanSection& section : day)
        section = RecPlanSection();
    const QStringList parts = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int n = 0; n < parts.size() && n < kRecPlanSectionsPerDay; ++n) {
        const QString part = parts[n].trimmed();
        const QStringList times = part.section(QLatin1Char(' '), 1).split(QLatin1Char('-'));
        const QStringList b = times.value(0).split(QLatin1Char(':'));
        const QStringList e = times.value(1).split(QLatin1Char(':'));
        day[n] = RecPlanSection{part.section(QLatin1Char(' '), 0, 0).toInt(), b.value(0).toInt(), b.value(1).toInt(),
                                b.value(2).toInt(), e.value(0).toInt(), e.value(1).toInt(), e.value(2).toInt()};
    }
}

// A week written as "1=<day>; 3=<day>": the days named, all others all zero.
inline RecPlanWeek ParseWeek(const QString& text)
{
    RecPlanWeek week;
    const QStringList days = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& day : days) {
        const int index = day.section(QLatin1Char('='), 0, 0).trimmed().toInt();
        if (index >= 0 && index < kRecPlanDays)
            ParseDay(day.section(QLatin1Char('='), 1), week.stSections[index]);
    }
    return week;
}

// All six sections of a day: "4 08:00:00-09:00:00" for each, an unused section as "_", an all-zero one as "0".
inline QString DayText(const RecPlanSection (&day)[kRecPlanSectionsPerDay])
{
    QStringList parts;
    for (const RecPlanSection& s : day) {
        if (s.nKindMask == 0 && s.nBeginHour == 0 && s.nBeginMinute == 0 && s.nBeginSecond == 0 && s.nEndHour == 23
            && s.nEndMinute == 59 && s.nEndSecond == 59) {
            parts << QStringLiteral("_");
        } else if (s.nKindMask == 0 && s.nBeginHour == 0 && s.nBeginMinute == 0 && s.nBeginSecond == 0
                   && s.nEndHour == 0 && s.nEndMinute == 0 && s.nEndSecond == 0) {
            parts << QStringLiteral("0");
        } else {
            parts << QStringLiteral("%1 %2:%3:%4-%5:%6:%7")
                         .arg(s.nKindMask)
                         .arg(s.nBeginHour, 2, 10, QLatin1Char('0'))
                         .arg(s.nBeginMinute, 2, 10, QLatin1Char('0'))
                         .arg(s.nBeginSecond, 2, 10, QLatin1Char('0'))
                         .arg(s.nEndHour, 2, 10, QLatin1Char('0'))
                         .arg(s.nEndMinute, 2, 10, QLatin1Char('0'))
                         .arg(s.nEndSecond, 2, 10, QLatin1Char('0'));
        }
    }
    return parts.join(QStringLiteral(", "));
}

// The whole week, one day a line, "d=<day text>".
inline QString WeekText(const RecPlanWeek& week)
{
    QStringList lines;
    for (int d = 0; d < kRecPlanDays; ++d)
        lines << QStringLiteral("%1=%2").arg(d).arg(DayText(week.stSections[d]));
    return lines.join(QLatin1Char('\n'));
}
