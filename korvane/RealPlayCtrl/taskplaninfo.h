#pragma once

#include <array>
#include <string>

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <QTime>

#include "View/splitinfo.h"

// One channel of a task window: what the window shows, how, for how long, and the preset to call.
struct ChnlInfo_t
{
    std::string strChnlId;   // "<device>$1$0$<channel>"; for an e-map "<map id>$1$0$0"
    int nStreamType = -1;    // -2 e-map, 0 multi-play, 1 main, 2 and 3 assist streams; -1 the window decides
    int nTimeSpan = 10;      // seconds in the window before the window moves on
    int nPrePosition = -1;   // preset to call when shown; -1 none

    bool operator==(const ChnlInfo_t& other) const
    {
        return strChnlId == other.strChnlId && nStreamType == other.nStreamType && nTimeSpan == other.nTimeSpan
               && nPrePosition == other.nPrePosition;
    }
    bool operator!=(const ChnlInfo_t& other) const { return !(*this == other); }
};

// One task of a plan: one screen, shown for nSpanTime seconds.
struct TaskInfo_t
{
    TaskInfo_t()
    {
        stSplitInfo.row = -1;
        stSplitInfo.col = -1;
        stSplitInfo.count = 1;
    }

    QString strName;
    int nSpanTime = 10;
    int nWindows = 1;
    SplitInfo_t stSplitInfo;
    QMap<int, QList<ChnlInfo_t>> mapWndChnls; // window index -> the channels it cycles through, in order
};

// A task as the save-view dialog adds it to a plan.
using MonitorTask_t = TaskInfo_t;

// One monitor plan: its tasks in play order and the schedules by which the timed player starts it. A
// schedule is a flat list of times, begin at even positions, end at the odd one after.
struct TaskPlanInfo_t
{
    QString strPlanName;
    QList<QTime> lstDayPlan;
    std::array<QList<QTime>, 7> arrWeekPlan; // 0 Sunday ... 6 Saturday
    QList<TaskInfo_t> lstTasks;
};

using TaskScene_t = QMap<int, ChnlInfo_t>;

Q_DECLARE_METATYPE(ChnlInfo_t)
