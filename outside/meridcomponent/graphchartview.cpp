/*
 * Hooks the chart view's events to its graph: pending changes are applied before the base class
 * paints, a resize queues a fresh choice of X titles, and the background is drawn by the graph
 * instead of Qt.
 */
#include "meridcomponent/graphchartview.h"

#include "meridcomponent/qbasegraph.h"

namespace MeridComponent {

GraphChartView::GraphChartView(QtCharts::QChart* chart, QBaseGraph* graph)
    : QtCharts::QChartView(chart, graph), m_graph(graph)
{
    setFrameShape(QFrame::NoFrame);
    setRenderHint(QPainter::Antialiasing, false);
}

void GraphChartView::paintEvent(QPaintEvent* event)
{
    m_graph->Sync();
    QtCharts::QChartView::paintEvent(event);
}

void GraphChartView::resizeEvent(QResizeEvent* event)
{
    QtCharts::QChartView::resizeEvent(event);
    // The titles that fit depend on the width.
    m_graph->Invalidate(QBaseGraph::DirtyXAxis);
}

void GraphChartView::drawBackground(QPainter* painter, const QRectF& rect)
{
    m_graph->PaintBackdrop(painter, rect);
}

} // namespace MeridComponent
