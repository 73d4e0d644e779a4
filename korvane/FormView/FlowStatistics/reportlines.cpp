/*
 * Converts query results into what the line and bar charts draw: titles, point texts, lines, year
 * bands and the Y scale. The granularity code passed in decides how times are written, and it must
 * be the same for the axis, the points and the period text or they will not match. TakeExtremes
 * gathers the smallest and largest values over the lines, and RescaleReportCharts then turns them
 * into one scale for both charts. Nothing is remembered between calls; the caller holds the
 * extremes.
 */
#include "FormView/FlowStatistics/reportlines.h"

#include "meridcomponent/qbasegraph.h"

namespace {
const int kHour = 1;
const int kDay = 2;

const QColor kFirstYearBand(206, 213, 225, 100);
const QColor kSecondYearBand(195, 201, 213, 100);
const QColor kOneYearBand(58, 62, 67, 255);
} // namespace

// A granularity other than 1 or 2 falls to the month format, which covers the 4 that
// GetGranularity returns. A bucket at 2024-05-07 09:00 reads "09:00", "05.07" or "2024.05".
QString BucketTitle(const QDateTime& time, int granularity)
{
    switch (granularity) {
    case kHour:
        return time.toString(QStringLiteral("hh:mm"));
    case kDay:
        return time.toString(QStringLiteral("MM.dd"));
    default:
        return time.toString(QStringLiteral("yyyy.MM"));
    }
}

QString PointText(const QDateTime& time, int granularity)
{
    switch (granularity) {
    case kHour:
        return time.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
    case kDay:
        return time.toString(QStringLiteral("yyyy-MM-dd"));
    default:
        return time.toString(QStringLiteral("yyyy-MM"));
    }
}

QString PeriodText(const QDateTime& start, const QDateTime& end, int granularity)
{
    switch (granularity) {
    case kHour:
        return start.toString(QStringLiteral("yyyy.MM.dd"));
    case kDay:
        return QStringLiteral("%1-%2").arg(start.toString(QStringLiteral("MM.dd")),
                                           end.toString(QStringLiteral("MM.dd")));
    default:
        return QStringLiteral("%1-%2").arg(start.toString(QStringLiteral("yyyy.MM")),
                                           end.toString(QStringLiteral("yyyy.MM")));
    }
}

MeridComponent::lineChartData MakeLine(const QColor& color, const QString& name, const QList<int>& values,
                                       const QList<QDateTime>& times, int granularity)
{
    MeridComponent::lineChartData line;
    line.color = color;
    line.name = name;
    for (int i = 0; i < values.size(); ++i) {
        MeridComponent::lineChartPoint point;
        point.valid = true;
        point.value = double(values.at(i));
        // The two lists may differ in length: a value without a matching time still becomes a
        // valid point, only its text is not set.
        if (i < times.size())
            point.text = PointText(times.at(i), granularity);
        line.points.append(point);
    }
    return line;
}

void TakeExtremes(const QList<int>& values, float& minValue, float& maxValue)
{
    // The two tests are independent, so the first value can set both ends when the caller starts
    // with a minimum above the maximum. An empty list leaves both as they were.
    for (int value : values) {
        if (value > maxValue)
            maxValue = float(value);
        if (value < minValue)
            minValue = float(value);
    }
}

QList<MeridComponent::GraphBackground> YearBands(const QList<QDateTime>& times)
{
    // Index of the first bucket whose year differs from the one before it. For Nov 2023, Dec 2023,
    // Jan 2024 it is 2, giving bands 0 to 1 and 2 to 2. Later changes of year are not looked for;
    // the second band runs to the end.
    int change = -1;
    for (int i = 1; i < times.size(); ++i) {
        if (times.at(i).date().year() != times.at(i - 1).date().year()) {
            change = i;
            break;
        }
    }
    MeridComponent::GraphBackground first;
    MeridComponent::GraphBackground second;
    const int last = times.isEmpty() ? 0 : times.size() - 1;
    if (change > 0) {
        first.flag1 = false;
        first.flag2 = true;
        first.first = 0;
        first.last = change - 1;
        first.color = kFirstYearBand;
        second.flag1 = true;
        second.flag2 = false;
        second.first = change;
        second.last = last;
        second.color = kSecondYearBand;
    } else {
        for (MeridComponent::GraphBackground* band : {&first, &second}) {
            band->flag1 = false;
            band->flag2 = false;
            band->first = 0;
            band->last = last;
            band->color = kOneYearBand;
        }
    }
    return {first, second};
}

void SetReportXAxis(MeridComponent::QBaseGraph* line, MeridComponent::QBaseGraph* bar,
                    const QList<QDateTime>& times, int granularity)
{
    QStringList titles;
    for (const QDateTime& time : times)
        titles.append(BucketTitle(time, granularity));
    const QList<MeridComponent::GraphBackground> bands = YearBands(times);
    line->setBackground(bands);
    bar->setBackground(bands);
    line->setXTitles(titles, titles.size());
    bar->setXTitles(titles, titles.size());
    line->update();
    bar->update();
}

void RescaleReportCharts(MeridComponent::QBaseGraph* line, MeridComponent::QBaseGraph* bar, float minValue,
                         float maxValue)
{
    // About a tenth of the span, rounded up to a multiple of ten. For 0 to 237 it is 23 + 1 = 24,
    // raised to 30, and the top becomes 237 + 30 + 1 = 268. The added 1 keeps the step above zero
    // when all values are equal.
    int step = int(maxValue - minValue) / 10 + 1;
    if (step % 10 != 0)
        step = (step / 10 + 1) * 10;
    line->setYStepSize(step);
    bar->setYStepSize(step);
    int low = int(minValue);
    // The cast cuts towards zero, which would put -3.5 at -3, above the value; one less gives -4.
    if (low < 0)
        --low;
    const double high = double(maxValue) + step + 1;
    line->setYRange(low, high);
    bar->setYRange(low, high);
}
