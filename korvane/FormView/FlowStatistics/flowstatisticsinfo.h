#pragma once

#include <QColor>
#include <QString>

// What the flow page's legend chip of one line shows.
struct FlowStatisticsInfo
{
    int nLineType = 0;  // 0 enter, 1 exit, 2 live
    bool bClosable = false;  // a contrast line, which the operator may remove
    QColor color;
    QString strNames;
    QString strPeriod;
};
