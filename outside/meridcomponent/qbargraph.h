#pragma once

#include <QList>

#include "meridcomponent/qbasegraph.h"

namespace QtCharts {
class QBarSeries;
class QBarSet;
} // namespace QtCharts

namespace MeridComponent {

// A graph of bars: each line is one bar set, its bucket k a bar beside the other lines' bars at X title k.
// An invalid point has no bar.
class QBarGraph : public QBaseGraph
{
    Q_OBJECT
public:
    explicit QBarGraph(QWidget* parent);

    // The bar set drawn for a line; null when there is no such line.
    QtCharts::QBarSet* barSet(int index);

protected:
    void BuildSeries() override;
    bool UpdateBuiltPoint(int line, int point, bool validityChanged) override;

private:
    QtCharts::QBarSeries* m_series = nullptr;
    QList<QtCharts::QBarSet*> m_sets;
};

} // namespace MeridComponent
