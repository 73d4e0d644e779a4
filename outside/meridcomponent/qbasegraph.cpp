/*
 * Keeps lines, titles, bands and scales as plain members and carries them to a Qt chart lazily.
 * Changes to lines, X titles or the value scale set dirty bits through Invalidate, which queues
 * one Sync while the widget is visible; painting, chart() and saveImage call Sync directly. Sync
 * refits the axes concerned and, when lines changed, has the subclass rebuild its series through
 * BuildSeries. Bands and the plot colour skip the dirty bits, because PaintBackdrop reads them
 * afresh at each painting.
 */
#include "meridcomponent/qbasegraph.h"

#include <algorithm>
#include <cmath>

#include <QCursor>
#include <QGraphicsLayout>
#include <QHash>
#include <QPainter>
#include <QSet>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLegend>
#include <QtCharts/QValueAxis>

#include "meridcomponent/graphchartview.h"

QT_CHARTS_USE_NAMESPACE

namespace MeridComponent {

namespace {

const QColor kCanvas(43, 46, 51);
const QColor kText(200, 204, 210);
const QColor kGrid(78, 83, 90);
const QColor kAxisLine(126, 132, 140);
const QColor kDivider(150, 156, 165);
// Room between two X titles.
const int kTitleGap = 16;
// Category labels must differ; a title that repeats (the same hour on two days) is told apart by
// zero-width spaces, which draw nothing.
const QChar kInvisible(0x200B);
// The most value ticks laid out, whatever step is asked for.
const double kMostTicks = 200;

void StyleAxis(QAbstractAxis* axis)
{
    axis->setLabelsColor(kText);
    axis->setTitleBrush(kText);
    axis->setGridLineColor(kGrid);
    QPen line(kAxisLine);
    line.setWidth(2);
    axis->setLinePen(line);
}

} // namespace

QBaseGraph::QBaseGraph(QWidget* parent) : QWidget(parent)
{
    m_chart = new QChart;
    m_chart->setBackgroundVisible(false);
    m_chart->setPlotAreaBackgroundVisible(false);
    m_chart->setMargins(QMargins(4, 4, 4, 4));
    m_chart->legend()->setVisible(false);
    m_chart->legend()->setAlignment(Qt::AlignTop);
    m_chart->legend()->setLabelColor(kText);

    m_axisX = new QCategoryAxis;
    m_axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // Bucket k is centred on x = k, so the scale starts half a bucket early: bucket 0 spans -0.5
    // to 0.5.
    m_axisX->setStartValue(-0.5);
    m_axisY = new QValueAxis;
    m_axisY->setTickType(QValueAxis::TicksDynamic);
    // Ticks are counted from 0, not from the lower end of the range: -3 to 12 with step 10 has
    // ticks at 0 and 10.
    m_axisY->setTickAnchor(0);
    m_axisY->setTickInterval(m_yStep);
    m_axisY->setRange(m_yLow, m_yHigh);
    m_axisY->setLabelFormat(QStringLiteral("%.0f"));
    StyleAxis(m_axisX);
    StyleAxis(m_axisY);
    m_chart->addAxis(m_axisX, Qt::AlignBottom);
    m_chart->addAxis(m_axisY, Qt::AlignLeft);

    m_view = new GraphChartView(m_chart, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
}

QBaseGraph::~QBaseGraph() = default;

// Sets the decimals of the axis labels and the tool tips alike; 2 gives the format %.2f, and a
// negative count is taken as 0.
void QBaseGraph::setPrecision(int decimals)
{
    m_decimals = std::max(0, decimals);
    m_axisY->setLabelFormat(QStringLiteral("%.%1f").arg(m_decimals));
}

void QBaseGraph::setXYWidth(unsigned width)
{
    for (QAbstractAxis* axis : {static_cast<QAbstractAxis*>(m_axisX), static_cast<QAbstractAxis*>(m_axisY)}) {
        QPen pen = axis->linePen();
        pen.setWidth(int(width));
        axis->setLinePen(pen);
    }
}

void QBaseGraph::setLineWidth(unsigned width)
{
    m_lineWidth = width;
    InvalidateSeries();
}

void QBaseGraph::setDotsize(unsigned size)
{
    m_dotSize = size;
    InvalidateSeries();
}

void QBaseGraph::setDotLineWidth(unsigned width)
{
    m_dotLineWidth = width;
    InvalidateSeries();
}

void QBaseGraph::setBackgroundColor(const QColor& color)
{
    m_backgroundColor = color;
    m_view->viewport()->update();
}

void QBaseGraph::setTopRightVisable(bool visible)
{
    m_chart->legend()->setVisible(visible);
}

void QBaseGraph::setXLabel(const QString& text)
{
    m_axisX->setTitleText(text);
}

void QBaseGraph::setYLabel(const QString& text)
{
    m_axisY->setTitleText(text);
}

void QBaseGraph::setXTitles(const QStringList& titles, int count)
{
    m_titles = titles;
    // The count may exceed the list: missing titles are read as empty, and their buckets still
    // widen the X scale.
    m_titleCount = std::max(0, count);
    Invalidate(DirtyXAxis);
}

void QBaseGraph::setBackground(const QList<GraphBackground>& bands)
{
    m_bands = bands;
    m_view->viewport()->update();
}

int QBaseGraph::addLineData(const lineChartData& line)
{
    m_lines.append(line);
    InvalidateSeries();
    return m_lines.size() - 1;
}

bool QBaseGraph::removeLine(int index)
{
    if (index < 0 || index >= m_lines.size())
        return false;
    m_lines.removeAt(index);
    if (m_litLine == index)
        m_litLine = -1;
    else if (m_litLine > index)
        --m_litLine;
    InvalidateSeries();
    return true;
}

void QBaseGraph::clearChartData()
{
    m_lines.clear();
    m_litLine = -1;
    InvalidateSeries();
}

void QBaseGraph::setChartData(const QList<lineChartData>& lines)
{
    m_lines = lines;
    m_litLine = -1;
    InvalidateSeries();
}

bool QBaseGraph::updatePoint(int line, int point, int valid, float value)
{
    if (line < 0 || line >= m_lines.size() || point < 0 || point >= m_lines[line].points.size())
        return false;
    lineChartPoint& p = m_lines[line].points[point];
    const bool wasValid = p.valid;
    p.valid = valid != 0;
    p.value = double(value);
    // With a rebuild pending, the built series may no longer match m_lines, so patching it is not
    // tried; the rebuild reads the new value from m_lines.
    if (SeriesPending() || !UpdateBuiltPoint(line, point, wasValid != p.valid))
        InvalidateSeries();
    // An automatic scale follows the data, so one changed value can move it.
    if (!m_yRangeSet)
        Invalidate(DirtyYAxis);
    return true;
}

bool QBaseGraph::setYStepSize(double step)
{
    // Written as a negation so that NaN, for which every comparison is false, is refused along
    // with zero and negative steps.
    if (!(step > 0) || !std::isfinite(step))
        return false;
    m_yStep = step;
    Invalidate(DirtyYAxis);
    return true;
}

bool QBaseGraph::setYRange(double low, double high)
{
    if (!(low < high) || !std::isfinite(low) || !std::isfinite(high))
        return false;
    m_yLow = low;
    m_yHigh = high;
    // Stays set from here on, so the scale no longer follows the data, even after the lines are
    // replaced.
    m_yRangeSet = true;
    Invalidate(DirtyYAxis);
    return true;
}

void QBaseGraph::lightLine(int /*index*/)
{
}

void QBaseGraph::clearLight()
{
}

void QBaseGraph::saveImage(QPixmap& pixmap)
{
    if (pixmap.isNull())
        return;
    // Works in logical units: a 1600 x 800 pixmap with pixel ratio 2 is laid out as 800 x 400.
    const QSizeF size = QSizeF(pixmap.size()) / pixmap.devicePixelRatioF();
    if (m_chart->size() != size) {
        m_chart->resize(size);
        m_fitPending = true;
        Invalidate(DirtyXAxis);
    }
    // Must follow the resize, so that the X titles are thinned for the image's width and not the
    // widget's.
    Sync();
    const QRectF area(QPointF(0, 0), size);
    {
        QPainter painter(&pixmap);
        // Rendering the scene directly does not pass through the view's drawBackground, so the
        // backdrop is painted here, before the chart's items.
        PaintBackdrop(&painter, area);
        m_chart->scene()->render(&painter, area, m_chart->geometry(), Qt::IgnoreAspectRatio);
    }
    // A hidden chart keeps the image's size until it is shown: each change of size lays out every line anew.
    if (isVisible())
        FitChartToView();
}

QChart* QBaseGraph::chart()
{
    Sync();
    return m_chart;
}

void QBaseGraph::InvalidateSeries()
{
    Invalidate(DirtySeries);
}

void QBaseGraph::ShowPointTip(int line, int point) const
{
    if (line < 0 || line >= m_lines.size() || point < 0 || point >= m_lines[line].points.size())
        return;
    // A line "A" with point text "08:00" and value 12.5 at one decimal shows "A", then "08:00:
    // 12.5" on the next line; an invalid point shows no number.
    const lineChartPoint& p = m_lines[line].points[point];
    QString text = m_lines[line].name;
    if (!p.text.isEmpty())
        text += QLatin1Char('\n') + p.text;
    if (p.valid)
        text += QStringLiteral(": ") + QString::number(p.value, 'f', m_decimals);
    QToolTip::showText(QCursor::pos(), text, m_view);
}

// The series must already be in the chart, or Qt will not attach the axes.
void QBaseGraph::AttachSeries(QAbstractSeries* series)
{
    series->attachAxis(m_axisX);
    series->attachAxis(m_axisY);
}

void QBaseGraph::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_fitPending)
        FitChartToView();
    // Adds no dirty bit; it posts the Sync that Invalidate held back while the widget was hidden.
    if (m_dirty)
        Invalidate(0);
}

void QBaseGraph::Invalidate(int what)
{
    m_dirty |= what;
    // While hidden, changes just collect in m_dirty. While a Sync is queued, later changes join
    // it, so adding three lines in a row costs one build.
    if (!isVisible() || m_syncPosted)
        return;
    m_syncPosted = true;
    // With this as context object, Qt drops the queued call if the widget is destroyed first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_syncPosted = false;
            Sync();
        },
        Qt::QueuedConnection);
}

void QBaseGraph::Sync()
{
    if (m_dirty) {
        // Taken and cleared before the work starts, so that a bit set while the changes are
        // applied survives for the next Sync.
        const int dirty = m_dirty;
        m_dirty = 0;
        // The ranges first, so the new series are laid out once, against the final scales.
        if (dirty & (DirtyXAxis | DirtySeries))
            ApplyXAxis();
        // Changed lines refit both axes as well: they can bring more buckets and a new largest
        // value.
        if (dirty & (DirtyYAxis | DirtySeries))
            ApplyYAxis();
        if (dirty & DirtySeries) {
            // This deletes the series, so pointers a subclass holds to them are stale until
            // BuildSeries replaces them.
            m_chart->removeAllSeries();
            // Laid out for the new scales first, so the new series are laid out once.
            if (QGraphicsLayout* layout = m_chart->layout())
                layout->activate();
            BuildSeries();
        }
    }
    // The plot area the bands are painted in is the laid-out one.
    if (QGraphicsLayout* layout = m_chart->layout())
        layout->activate();
}

// The longest of titles and lines decides: 24 titles and a line of 30 points make 30 buckets.
int QBaseGraph::BucketCount() const
{
    int count = m_titleCount;
    for (const lineChartData& line : m_lines)
        count = std::max(count, int(line.points.size()));
    return count;
}

void QBaseGraph::ApplyXAxis()
{
    const int buckets = BucketCount();
    // The old categories must go first, because Qt ignores an appended category whose label exists
    // already or whose value does not exceed the last one.
    for (const QString& label : m_axisX->categoriesLabels())
        m_axisX->remove(label);
    // At least one bucket is assumed, so the range is never empty: 24 buckets give -0.5 to 23.5,
    // none gives -0.5 to 0.5.
    m_axisX->setRange(-0.5, std::max(buckets, 1) - 0.5);

    const int titles = m_titleCount;
    if (titles == 0)
        return;
    // Titles repeat (hours of each day, days of each month): each distinct one is measured once.
    QSet<QString> distinct;
    for (int i = 0; i < titles && i < m_titles.size(); ++i)
        distinct.insert(m_titles.at(i));
    const QFontMetrics metrics(m_axisX->labelsFont());
    int widest = 1;
    for (const QString& title : distinct)
        widest = std::max(widest, metrics.horizontalAdvance(title));
    // The plot is the chart less the value axis and the margins; near enough to choose how many titles fit.
    const qreal plotWidth = std::max<qreal>(m_chart->size().width() - 90, 60);
    const int fit = std::max(1, int(plotWidth / (widest + kTitleGap)));
    // Rounds up, so no more titles are placed than fit. A chart 690 wide leaves 600; titles up to
    // 34 wide plus the gap take 50 each, so 12 fit, and of 24 titles every second one is shown.
    const int every = std::max(1, (titles + fit - 1) / fit);
    QHash<QString, int> seen;
    for (int i = 0; i < titles; i += every) {
        const QString title = m_titles.value(i);
        const int repeats = seen.value(title, 0);
        seen.insert(title, repeats + 1);
        m_axisX->append(title + QString(repeats, kInvisible), i);
    }
}

void QBaseGraph::ApplyYAxis()
{
    double low = m_yLow;
    double high = m_yHigh;
    if (!m_yRangeSet) {
        // No scale given: zero to a little over the largest value.
        low = 0;
        high = 0;
        for (const lineChartData& line : m_lines) {
            for (const lineChartPoint& p : line.points) {
                if (p.valid) {
                    // Rounded outwards to whole numbers, and 0 stays within the scale: a lowest
                    // value of -2.3 gives -3.
                    low = std::min(low, std::floor(p.value));
                    high = std::max(high, std::ceil(p.value));
                }
            }
        }
        // A largest value of 47 gives 51.7. Without valid points the scale runs from 0 to 1, which
        // keeps low below high.
        high += std::max(1.0, std::abs(high) / 10);
    }
    // A step far below the span would lay out a tick per step and stall the GUI: the ticks thin out then.
    const double interval = std::max(m_yStep, (high - low) / kMostTicks);
    // The order avoids pairing a fine step with a wide range in between. Going from 0 to 100000 by
    // 500 to 0 to 100 by 1, setting the step first would ask for 100000 ticks; in the other
    // direction, setting the range first would.
    if (interval < m_axisY->tickInterval()) {
        m_axisY->setRange(low, high);
        m_axisY->setTickInterval(interval);
    } else {
        m_axisY->setTickInterval(interval);
        m_axisY->setRange(low, high);
    }
}

void QBaseGraph::PaintBackdrop(QPainter* painter, const QRectF& rect) const
{
    painter->fillRect(rect, kCanvas);
    const QRectF plot = m_chart->mapRectToScene(m_chart->plotArea());
    if (plot.isEmpty())
        return;
    painter->fillRect(plot, m_backgroundColor);
    const double low = m_axisX->min();
    const double span = m_axisX->max() - low;
    if (span <= 0)
        return;
    // Clamping cuts a band off at the plot's edges; one wholly outside shrinks to no width and is
    // skipped below.
    auto xOf = [&](double value) {
        return std::clamp(plot.left() + (value - low) / span * plot.width(), plot.left(), plot.right());
    };
    for (const GraphBackground& band : m_bands) {
        // Bands cover whole buckets, both ends included. With 10 buckets on a plot 500 wide, a
        // band from 2 to 4 runs from 1.5 to 4.5, which is 100 to 250 from the left edge.
        const qreal left = xOf(band.first - 0.5);
        const qreal right = xOf(band.last + 0.5);
        if (right <= left)
            continue;
        painter->fillRect(QRectF(left, plot.top(), right - left, plot.height()), band.color);
        painter->setPen(QPen(kDivider, 1, Qt::DashLine));
        if (band.flag1)
            painter->drawLine(QPointF(left, plot.top()), QPointF(left, plot.bottom()));
        if (band.flag2)
            painter->drawLine(QPointF(right, plot.top()), QPointF(right, plot.bottom()));
    }
}

void QBaseGraph::FitChartToView()
{
    m_fitPending = false;
    // The view resizes its chart on its own resize events, so after an image the size has to be
    // put back by hand. The width may differ from the image's, hence the new choice of X titles.
    m_chart->resize(m_view->size());
    m_view->setSceneRect(m_chart->geometry());
    Invalidate(DirtyXAxis);
}

} // namespace MeridComponent
