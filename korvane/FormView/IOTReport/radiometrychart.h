#pragma once

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QStringList>

class QRandomGenerator;
namespace MeridComponent {
class QLineChart;
}

#include "FormView/IOTReport/radiometryrecords.h"
#include "meridcomponent/chartdata.h"

// How the radiometry report turns samples into chart lines: the grid of the queried range, the sample
// each grid time shows, the vertical axis and the line colours.
namespace RadiometryChart {

// The property of a rule box that holds its colour index: its place among the boxes of one rebuild.
constexpr char kColourIndexProperty[] = "usedcolorindex";

// The longest range a query may span at the interval: 6 hours at 5 minutes, 12 at 10, else 24.
int LongestRangeHours(int intervalMinutes);

// One "h:mm" title per grid time from the start, the last one the first grid time at or after the end.
QStringList TimeTitles(const QDateTime& start, const QDateTime& end, int intervalMinutes);

// One point per grid time of [start, end] (interval above 0). A point shows, among the samples of its cell
// [g - half, g + half), the latest at or before g, unless the first after g is strictly nearer; a cell
// without samples gives a point that is not shown. The samples are taken in time order.
QList<MeridComponent::lineChartPoint> BuildPoints(const QList<RadiometrySample>& samples, const QDateTime& start,
                                                  const QDateTime& end, int intervalMinutes);

// The vertical axis wide enough for [yMin, yMax].
struct Axis
{
    double step = 1;
    double low = 0;
    double high = 1;
};
Axis VerticalAxis(float yMin, float yMax);

// The colour of the line whose box has that colour index; past the palette a random one, opacity 200, of
// three successive draws taken as blue, green and red. The page seeds the generator at each query.
QColor LineColour(int colourIndex, QRandomGenerator& random);

// The look both temperature reports give their line chart, with the unit on the vertical axis.
void StyleChart(MeridComponent::QLineChart* chart, const QString& unit);

double ToFahrenheit(double celsius);
double ToCelsius(double fahrenheit);

} // namespace RadiometryChart
