#pragma once

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include "meridcomponent/chartdata.h"

// Declared, not included: what uses the component needs none of Qt Charts' headers.
namespace QtCharts {
class QAbstractSeries;
class QCategoryAxis;
class QChart;
class QValueAxis;
} // namespace QtCharts

class QPainter;

namespace MeridComponent {

class GraphChartView;

// The component library's chart widget over Qt Charts: lines of buckets drawn against one X title per bucket
// (a category axis, thinned to the titles that fit) and a value axis with a fixed tick interval, over a
// plot colour and bands behind the plot area. Line indexes count from 0 in the order added; removing a line
// moves the later ones down by one.
//
// Changes are kept in the lines and applied to the Qt chart in one go before it is next drawn (or saved,
// or asked for), so a page that adds three lines and rescales pays for one build of the chart, and a
// hidden chart for none until it is shown.
class QBaseGraph : public QWidget
{
    Q_OBJECT
public:
    explicit QBaseGraph(QWidget* parent);
    ~QBaseGraph() override;

    void setPrecision(int decimals);
    void setXYWidth(unsigned width);
    void setLineWidth(unsigned width);
    void setDotsize(unsigned size);
    void setDotLineWidth(unsigned width);
    void setBackgroundColor(const QColor& color);
    // The legend of the lines at the top of the chart.
    void setTopRightVisable(bool visible);
    void setXLabel(const QString& text);
    void setYLabel(const QString& text);
    // The first count titles, one per bucket in order.
    void setXTitles(const QStringList& titles, int count);
    void setBackground(const QList<GraphBackground>& bands);

    int addLineData(const lineChartData& line);
    bool removeLine(int index);
    // Every line goes; titles and bands stay.
    void clearChartData();
    QList<lineChartData> getChartData() const { return m_lines; }
    void setChartData(const QList<lineChartData>& lines);
    int lineCount() const { return m_lines.size(); }
    // valid: non-zero makes the point valid.
    bool updatePoint(int line, int point, int valid, float value);

    bool setYStepSize(double step);
    bool setYRange(double low, double high);

    // Highlight of one line (the line chart's); the plain graph has none.
    virtual void lightLine(int index);
    virtual void clearLight();
    // Draws the chart at the pixmap's size into it.
    virtual void saveImage(QPixmap& pixmap);

    // The Qt chart as drawn, with every pending change applied.
    QtCharts::QChart* chart();

protected:
    enum Dirty { DirtySeries = 1, DirtyXAxis = 2, DirtyYAxis = 4 };

    // Puts the series of the lines into the chart, attached to both axes; the chart holds none when called.
    virtual void BuildSeries() = 0;
    // Takes a changed point into the built series; false when only a rebuild will do.
    virtual bool UpdateBuiltPoint(int line, int point, bool validityChanged) = 0;
    // Notes that the series must be built again before the next drawing.
    void InvalidateSeries();
    // The lines changed since the series were last built.
    bool SeriesPending() const { return (m_dirty & DirtySeries) != 0; }
    // The tool tip of a point, at the mouse.
    void ShowPointTip(int line, int point) const;
    // Attaches a series to both axes.
    void AttachSeries(QtCharts::QAbstractSeries* series);

    void showEvent(QShowEvent* event) override;

    QtCharts::QChart* m_chart = nullptr;
    QtCharts::QCategoryAxis* m_axisX = nullptr;
    QtCharts::QValueAxis* m_axisY = nullptr;
    QList<lineChartData> m_lines;
    unsigned m_lineWidth = 2;
    unsigned m_dotSize = 3;
    unsigned m_dotLineWidth = 2;
    int m_litLine = -1;   // the highlighted line, -1 for none

private:
    friend class GraphChartView;

    void Invalidate(int what);
    // Applies what changed since the last drawing.
    void Sync();
    void ApplyXAxis();
    void ApplyYAxis();
    int BucketCount() const;
    // Called by the view: the canvas, the plot colour and the bands, beneath the chart.
    void PaintBackdrop(QPainter* painter, const QRectF& rect) const;
    // The chart back at the view's size after an image of another size.
    void FitChartToView();

    GraphChartView* m_view = nullptr;
    int m_dirty = DirtySeries | DirtyXAxis | DirtyYAxis;
    bool m_syncPosted = false;
    bool m_fitPending = false;   // the chart still has an image's size
    QStringList m_titles;
    int m_titleCount = 0;
    QList<GraphBackground> m_bands;
    QColor m_backgroundColor{58, 62, 67, 160};
    int m_decimals = 0;
    double m_yStep = 10;
    double m_yLow = 0;
    double m_yHigh = 10;
    bool m_yRangeSet = false;
};

} // namespace MeridComponent
