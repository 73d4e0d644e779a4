/*
 * Draws each line of m_lines as one series per unbroken run of valid points, and m_runs keeps
 * those series under the line's own index. BuildSeries fills it, after which value edits and
 * highlighting change the existing series in place. Pens come from LinePen, which reads m_litLine,
 * so a highlight set earlier also shows in series built later.
 */
#include "meridcomponent/qlinechart.h"

#include <QPen>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>

QT_CHARTS_USE_NAMESPACE

namespace MeridComponent {

namespace {

// How much wider than the others a highlighted line is drawn.
const int kLightExtraWidth = 2;

} // namespace

QLineChart::QLineChart(QWidget* parent) : QBaseGraph(parent)
{
}

void QLineChart::lightLine(int index)
{
    // An index outside the lines leaves the present highlight as it was.
    if (index < 0 || index >= m_lines.size())
        return;
    m_litLine = index;
    ApplyPens();
}

void QLineChart::clearLight()
{
    m_litLine = -1;
    ApplyPens();
}

QList<QLineSeries*> QLineChart::lineSeries(int index)
{
    chart();
    return m_runs.value(index);
}

void QLineChart::BuildSeries()
{
    m_runs.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const lineChartData& line = m_lines.at(i);
        QList<QLineSeries*> runs;
        const QPen pen = LinePen(i);
        QVector<QPointF> run;
        // Turns the collected run into a series. With points valid, valid, invalid, valid, the
        // runs start at x = 0 and x = 3.
        auto flush = [&] {
            if (run.isEmpty())
                return;
            auto* series = new QLineSeries;
            series->setName(line.name);
            series->setPen(pen);
            series->setPointsVisible(true);
            // Filled before the chart takes it: one layout of the whole run.
            series->replace(run);
            m_chart->addSeries(series);
            AttachSeries(series);
            connect(series, &QLineSeries::hovered, this, [this, i](const QPointF& point, bool state) {
                if (state)
                    ShowPointTip(i, qRound(point.x()));
            });
            // The legend names the line once, however many gaps it has.
            if (!runs.isEmpty()) {
                for (QLegendMarker* marker : m_chart->legend()->markers(series))
                    marker->setVisible(false);
            }
            runs.append(series);
            run.clear();
        };
        for (int j = 0; j < line.points.size(); ++j) {
            const lineChartPoint& p = line.points.at(j);
            if (p.valid)
                run.append(QPointF(j, p.value));
            else
                flush();
        }
        // A run that reaches the last point meets no invalid point to close it.
        flush();
        // Appended even when empty, so positions in m_runs stay equal to line indexes.
        m_runs.append(runs);
    }
}

bool QLineChart::UpdateBuiltPoint(int line, int point, bool validityChanged)
{
    // A validity change would split, join, lengthen or shorten runs, which replacing one point
    // cannot do.
    if (validityChanged || line >= m_runs.size())
        return false;
    for (QLineSeries* series : m_runs.at(line)) {
        const int first = qRound(series->at(0).x());
        // x is the point's index, so a run starting at 3 with 4 points covers 3 to 6, and point 5
        // is its entry 2.
        if (point >= first && point < first + series->count()) {
            series->replace(point - first, QPointF(point, m_lines.at(line).points.at(point).value));
            return true;
        }
    }
    // An invalid point that stays invalid draws nothing.
    return !m_lines.at(line).points.at(point).valid;
}

QPen QLineChart::LinePen(int index) const
{
    QPen pen(m_lines.at(index).color);
    pen.setWidth(int(m_lineWidth) + (index == m_litLine ? kLightExtraWidth : 0));
    return pen;
}

void QLineChart::ApplyPens()
{
    // Pending series get their pen from LinePen in BuildSeries.
    if (SeriesPending())
        return;
    for (int i = 0; i < m_runs.size() && i < m_lines.size(); ++i) {
        const QPen pen = LinePen(i);
        for (QLineSeries* series : m_runs.at(i)) {
            if (series->pen() != pen)
                series->setPen(pen);
        }
    }
}

} // namespace MeridComponent
