#pragma once

#include <array>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QTime>

#include "RealPlayCtrl/taskplaninfo.h"

// Every field equal.
inline bool operator==(const ChnlInfo_t& a, const ChnlInfo_t& b)
{
    return a.strChnlId == b.strChnlId && a.nStreamType == b.nStreamType && a.nTimeSpan == b.nTimeSpan
           && a.nPrePosition == b.nPrePosition;
}

inline bool operator!=(const ChnlInfo_t& a, const ChnlInfo_t& b)
{
    return !(a == b);
}

// One monitor plan: its tasks in play order and the schedules by which the timed player starts it. A
// schedule is a flat list of times, a begin at each even position and its end at the odd one after.
struct TaskPlanInfo_t
{
    QString strPlanName;
    QList<QTime> lstDayPlan;
    std::array<QList<QTime>, 7> arrWeekPlan; // 0 Sunday ... 6 Saturday
    QList<MonitorTask_t> lstTasks;
};

// What the windows of a task show at one moment: window index -> its channel.
using TaskScene_t = QMap<int, ChnlInfo_t>;

Q_DECLARE_METATYPE(ChnlInfo_t)
Q_DECLARE_METATYPE(MonitorTask_t)
