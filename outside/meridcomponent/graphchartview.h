#pragma once

#include <QtCharts/QChartView>

namespace MeridComponent {

class QBaseGraph;

// The chart view of a graph: applies the graph's pending changes before it paints, and paints the graph's
// canvas, plot colour and bands beneath the chart's items.
class GraphChartView : public QtCharts::QChartView
{
public:
    GraphChartView(QtCharts::QChart* chart, QBaseGraph* graph);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;

private:
    QBaseGraph* m_graph;
};

} // namespace MeridComponent
