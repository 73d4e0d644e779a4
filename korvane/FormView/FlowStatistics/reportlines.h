#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include "FormView/FlowStatistics/reportqueryparts.h"
#include "meridcomponent/chartdata.h"

namespace MeridComponent {
class QBaseGraph;
}

// How both people-counting report pages turn bucket times and values into chart lines and scales.

// The X-axis title of a bucket starting at time.
QString BucketTitle(const QDateTime& time, int granularity);
// The text a point of a line carries: the time its bucket stands for.
QString PointText(const QDateTime& time, int granularity);
// The period a line covers, as its chip shows it.
QString PeriodText(const QDateTime& start, const QDateTime& end, int granularity);

// One valid point per value, in bucket order, each with its bucket's time as text.
MeridComponent::lineChartData MakeLine(const QColor& color, const QString& name, const QList<int>& values,
                                       const QList<QDateTime>& times, int granularity);

// Widens [minValue, maxValue] by the values cut to integers.
void TakeExtremes(const QList<int>& values, float& minValue, float& maxValue);

// The bucket titles and the two year bands behind them, on both charts.
void SetReportXAxis(MeridComponent::QBaseGraph* line, MeridComponent::QBaseGraph* bar,
                    const QList<QDateTime>& times, int granularity);
// The bands behind the buckets: the buckets up to the first change of year and those after it, or the whole
// period twice when it lies in one year.
QList<MeridComponent::GraphBackground> YearBands(const QList<QDateTime>& times);

// A tick interval of a multiple of ten for the extremes, and a range from just below the smallest value to
// a step and one above the largest, on both charts.
void RescaleReportCharts(MeridComponent::QBaseGraph* line, MeridComponent::QBaseGraph* bar, float minValue,
                         float maxValue);
