#pragma once

#include <QtGlobal>

// One time section of a channel's week record plan, field for field as the NVR's plan record holds it:
// a record-kind mask (0 = unused) and a begin and an end time of day.
struct RecPlanSection
{
    qint32 nKindMask = 0;
    qint32 nBeginHour = 0;
    qint32 nBeginMinute = 0;
    qint32 nBeginSecond = 0;
    qint32 nEndHour = 0;
    qint32 nEndMinute = 0;
    qint32 nEndSecond = 0;
};

constexpr int kRecPlanDays = 7;            // 0 Sunday ... 6 Saturday
constexpr int kRecPlanSectionsPerDay = 6;
constexpr int kRecPlanKinds = 5;           // Regular, Motion, Alarm, MD&Alarm, Smart

// A channel's week: seven days of six sections, in the order of the record's section table.
struct RecPlanWeek
{
    RecPlanSection stSections[kRecPlanDays][kRecPlanSectionsPerDay];
};

// One painted bar of a day: the kind row it lies in and the seconds of the day it covers.
struct RecPlanBarSection
{
    qint32 nType = 0;
    qint32 nBegin = 0;
    qint32 nEnd = 0;
};
