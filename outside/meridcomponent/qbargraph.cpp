/*
 * Turns the graph's lines into one bar series and patches single bars in place when a point
 * changes. Each build fills m_sets in the order of m_lines, so a line index also finds its set.
 * The old pointers are dropped first because the chart has already deleted the series that owned
 * them.
 */
#include "meridcomponent/qbargraph.h"

#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>

QT_CHARTS_USE_NAMESPACE

namespace MeridComponent {

namespace {

// Share of a bucket's width that its bars take together.
const qreal kBarWidth = 0.8;

} // namespace

QBarGraph::QBarGraph(QWidget* parent) : QBaseGraph(parent)
{
}

QBarSet* QBarGraph::barSet(int index)
{
    // Runs any pending rebuild first, since that replaces the sets.
    chart();
    return m_sets.value(index, nullptr);
}

void QBarGraph::BuildSeries()
{
    m_sets.clear();
    m_series = nullptr;
    if (m_lines.isEmpty())
        return;
    auto* series = new QBarSeries;
    series->setBarWidth(kBarWidth);
    for (int i = 0; i < m_lines.size(); ++i) {
        const lineChartData& line = m_lines.at(i);
        auto* set = new QBarSet(line.name);
        set->setColor(line.color);
        set->setPen(Qt::NoPen);
        QList<qreal> values;
        values.reserve(line.points.size());
        // An invalid point still fills its slot, keeping value k at bucket k: 5, invalid, 7
        // becomes 5, 0, 7.
        for (const lineChartPoint& p : line.points)
            values.append(p.valid ? p.value : 0.0);
        set->append(values);
        connect(set, &QBarSet::hovered, this, [this, i](bool status, int index) {
            if (status)
                ShowPointTip(i, index);
        });
        // Every set joins before the chart takes the series: the bars are made once.
        series->append(set);
        m_sets.append(set);
    }
    m_chart->addSeries(series);
    AttachSeries(series);
    m_series = series;
}

bool QBarGraph::UpdateBuiltPoint(int line, int point, bool /*validityChanged*/)
{
    QBarSet* set = m_sets.value(line, nullptr);
    // False makes updatePoint queue a rebuild.
    if (set == nullptr || point >= set->count())
        return false;
    const lineChartPoint& p = m_lines.at(line).points.at(point);
    set->replace(point, p.valid ? p.value : 0.0);
    return true;
}

} // namespace MeridComponent
