#pragma once

#include <QString>
#include <QTime>

// One interval of a plan's day or week-day schedule.
struct PlanInterval_t
{
    QString strPlanName;
    QTime tmBegin;
    QTime tmEnd; // outside the interval
};
