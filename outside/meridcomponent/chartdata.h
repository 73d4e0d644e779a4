#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace MeridComponent {

// One bucket of a chart line. An invalid point has no value: the line leaves a gap there.
struct lineChartPoint
{
    bool valid = false;
    double value = 0.0;
    QString text;   // what the point stands for (its time), shown in its tool tip
};

// One line of a chart: a line of the line chart, a row of bars in the bar chart.
struct lineChartData
{
    QColor color;
    QString name;
    QList<lineChartPoint> points;
};

// A band painted behind the plot area over the buckets first..last (inclusive). The two flags draw a divider
// on the band's left edge (flag 1) and on its right edge (flag 2), where one year meets the next.
struct GraphBackground
{
    bool flag1 = false;
    bool flag2 = false;
    int first = 0;
    int last = 0;
    QColor color;
};

} // namespace MeridComponent
