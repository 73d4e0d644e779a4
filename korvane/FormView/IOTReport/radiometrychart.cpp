/*
 * Does the arithmetic and styling behind the temperature chart and keeps no changing state of its
 * own. TimeTitles and BuildPoints step through a range by the interval, one for axis texts and the
 * other for values, while VerticalAxis turns the extreme values into a scale.
 */
#include "FormView/IOTReport/radiometrychart.h"

#include <QRandomGenerator>

#include "meridcomponent/qlinechart.h"

namespace RadiometryChart {

// A range at the limit spans 72 intervals at 5, 10 or 20 minutes and 48 at 30.
int LongestRangeHours(int intervalMinutes)
{
    if (intervalMinutes == 5)
        return 6;
    if (intervalMinutes == 10)
        return 12;
    return 24;
}

QStringList TimeTitles(const QDateTime& start, const QDateTime& end, int intervalMinutes)
{
    QStringList titles;
    if (intervalMinutes <= 0)
        return titles;
    // The end is tested after the append, so the start gets a title in any case; 0:00 to 0:59 at
    // 30 minutes gives 0:00, 0:30 and 1:00.
    for (QDateTime t = start;; t = t.addSecs(qint64(intervalMinutes) * 60)) {
        titles.append(t.toString(QStringLiteral("h:mm")));
        if (t >= end)
            break;
    }
    return titles;
}

QList<MeridComponent::lineChartPoint> BuildPoints(const QList<RadiometrySample>& samples, const QDateTime& start,
                                                  const QDateTime& end, int intervalMinutes)
{
    QList<MeridComponent::lineChartPoint> points;
    if (intervalMinutes <= 0)
        return points;
    const qint64 half = qint64(intervalMinutes) * 30;
    const qint64 full = qint64(intervalMinutes) * 60;
    int k = 0;
    // Here t is the start of a cell and the grid time lies half a cell later. At 30 minutes, a
    // sample at d = 700 leaves best = 200, so one at d = 1020, 120 past the grid time, replaces
    // it; after one at d = 800 it would not.
    for (QDateTime t = start.addSecs(-half); t < end; t = t.addSecs(full)) {
        MeridComponent::lineChartPoint point;
        point.text = t.addSecs(half).toString(QStringLiteral("M/d h:mm"));
        qint64 best = half;
        while (k < samples.size()) {
            const RadiometrySample& sample = samples.at(k);
            const qint64 d = t.secsTo(sample.time);
            if (d >= full)
                break;  // a later cell's
            // Before the first cell, or left behind by the break below.
            if (d < 0) {
                ++k;
                continue;
            }
            if (d <= half) {
                point.valid = true;
                point.value = sample.value;
                best = half - d;
                ++k;
                continue;
            }
            // The first sample after the grid time replaces the one before only when strictly nearer.
            if (d - half < best) {
                point.valid = true;
                point.value = sample.value;
            }
            ++k;
            break;
        }
        points.append(point);
    }
    return points;
}

Axis VerticalAxis(float yMin, float yMax)
{
    Axis axis;
    // For 20.5 to 37 the spread is 16, giving step 3, low 20 and high 41. The cast cuts towards
    // zero, so a negative minimum goes one lower: -3.5 gives -4.
    const int spread = static_cast<int>(yMax - yMin);
    axis.step = spread / 8 + 1;
    int low = static_cast<int>(yMin);
    if (yMin < 0)
        --low;
    axis.low = low;
    axis.high = double(yMax) + axis.step + 1;
    return axis;
}

QColor LineColour(int colourIndex, QRandomGenerator& random)
{
    static const QColor kPalette[] = {
        QColor(0, 0, 255),   QColor(255, 255, 0), QColor(0, 222, 255), QColor(0, 255, 144), QColor(0, 255, 144),
        QColor(255, 126, 0), QColor(140, 0, 0),   QColor(198, 0, 255), QColor(0, 255, 0),
    };
    if (colourIndex >= 0 && colourIndex < int(sizeof(kPalette) / sizeof(kPalette[0])))
        return kPalette[colourIndex];
    // Separate statements fix the order of the draws, which function arguments would not.
    const int blue = int(random.generate() % 256);
    const int green = int(random.generate() % 256);
    const int red = int(random.generate() % 256);
    return QColor(red, green, blue, 200);
}

void StyleChart(MeridComponent::QLineChart* chart, const QString& unit)
{
    chart->setXYWidth(2);
    chart->setLineWidth(2);
    chart->setDotsize(3);
    chart->setDotLineWidth(2);
    chart->setBackgroundColor(QColor(58, 62, 67, 160));
    chart->setTopRightVisable(true);
    chart->setYLabel(unit);
}

double ToFahrenheit(double celsius)
{
    return celsius * 1.8 + 32;
}

double ToCelsius(double fahrenheit)
{
    return (fahrenheit - 32) / 1.8;
}

} // namespace RadiometryChart
