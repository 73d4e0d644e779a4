#pragma once

#include <QList>

#include "meridcomponent/qbasegraph.h"

namespace QtCharts {
class QLineSeries;
} // namespace QtCharts

namespace MeridComponent {

// A graph of lines with point markers. A line is drawn as one series per run of valid points, so an invalid
// point leaves a gap; a highlighted line is drawn with a wider pen.
class QLineChart : public QBaseGraph
{
    Q_OBJECT
public:
    explicit QLineChart(QWidget* parent);

    void lightLine(int index) override;
    void clearLight() override;

    // The series drawn for a line, one per run of valid points, in bucket order.
    QList<QtCharts::QLineSeries*> lineSeries(int index);

protected:
    void BuildSeries() override;
    bool UpdateBuiltPoint(int line, int point, bool validityChanged) override;

private:
    QPen LinePen(int index) const;
    void ApplyPens();

    QList<QList<QtCharts::QLineSeries*>> m_runs;
};

} // namespace MeridComponent
