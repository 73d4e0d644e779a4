#pragma once

#include <QColor>
#include <QString>

// What the stay-time page's legend chip of one line shows.
struct PassengerStatisticsInfo
{
    bool bBeyond = false;  // people at or beyond the threshold, else those within it
    bool bClosable = false;  // a contrast line, which the operator may remove
    QColor color;
    QString strNames;
    QString strPeriod;
};
