#pragma once

#include <string>

#include <QList>
#include <QMap>
#include <QString>

#include "View/splitinfo.h"

// One channel of a task window of a monitor plan.
struct ChnlInfo_t
{
    std::string strChnlId;
    int nStreamType = -1; // -2: an electronic map
    int nTimeSpan = 10;   // seconds before the window moves to its next channel
    int nPrePosition = -1;
};

// One task (one screen) of a monitor plan.
struct MonitorTask_t
{
    MonitorTask_t()
    {
        stSplitInfo.row = -1;
        stSplitInfo.col = -1;
        stSplitInfo.count = 1;
    }

    QString strName;
    int nSpanTime = 10;
    int nWindows = 1;
    SplitInfo_t stSplitInfo;
    QMap<int, QList<ChnlInfo_t>> mapWndChnls; // window index to the channels it cycles through
};
// The plan store's own pages name the same record TaskInfo_t.
typedef MonitorTask_t TaskInfo_t;
