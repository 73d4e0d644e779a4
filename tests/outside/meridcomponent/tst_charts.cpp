/*
 * Feeds the same data to the line chart and the bar graph through their shared base and checks
 * that both keep the same line indexes, gaps, scale and titles. Most checks read the Qt Charts
 * objects behind the widgets: series, bar sets and axes. The last test judges pixels, computing
 * the colours that the half transparent layers should give and searching the saved image for them.
 * Helpers build lines, in which NaN marks a missing value, and take charts apart again.
 */
#include <QtTest>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "support/korvanetestenv.h"

using namespace MeridComponent;
QT_CHARTS_USE_NAMESPACE

class TestCharts : public QObject
{
    Q_OBJECT
private slots:
    void linesKeepOneIndexInBothCharts();
    void invalidPointLeavesAGap();
    void valueScaleHoldsTheLines_data();
    void valueScaleHoldsTheLines();
    void titlesFitAndRepeatedTitlesStay();
    void savedImageHoldsLinesAndBands_data();
    void savedImageHoldsLinesAndBands();
};

namespace {

// Pixels are counted by exact RGB value, so these three must differ from each other and from the
// plot and band colours.
const QColor kEnter(232, 89, 12);
const QColor kExit(8, 174, 245);
const QColor kLive(0, 255, 0);

lineChartData Line(const QColor& color, const QString& name, const QList<double>& values)
{
    lineChartData line;
    line.color = color;
    line.name = name;
    // NaN becomes an invalid point with value 0, and the index serves as the point's title: {4,
    // NaN} gives a valid 4 titled "0" and an invalid 0 titled "1".
    for (int i = 0; i < values.size(); ++i)
        line.points.append({!std::isnan(values[i]), std::isnan(values[i]) ? 0.0 : values[i], QString::number(i)});
    return line;
}

const double kGap = std::nan("");

QList<double> Wave(int count, double base, double amplitude)
{
    QList<double> values;
    // Starts at base and stays within base plus or minus amplitude: Wave(24, 10, 5) lies between 5
    // and 15.
    for (int i = 0; i < count; ++i)
        values.append(base + amplitude * std::sin(i / 3.0));
    return values;
}

// The X values of each drawn run of a line.
QList<QList<int>> Runs(QLineChart& chart, int line)
{
    QList<QList<int>> runs;
    // One line is drawn as several series, one for each unbroken run of valid points, so the outer
    // list shows where the gaps are.
    for (QLineSeries* series : chart.lineSeries(line)) {
        QList<int> xs;
        for (const QPointF& p : series->pointsVector())
            xs.append(qRound(p.x()));
        runs.append(xs);
    }
    return runs;
}

QValueAxis* ValueAxis(QBaseGraph& graph)
{
    // value(0) gives null for a chart without such an axis, and the cast passes null on. Callers
    // use the result unchecked, so the axis must exist by then.
    return qobject_cast<QValueAxis*>(graph.chart()->axes(Qt::Vertical).value(0));
}

QCategoryAxis* TitleAxis(QBaseGraph& graph)
{
    return qobject_cast<QCategoryAxis*>(graph.chart()->axes(Qt::Horizontal).value(0));
}

// A title as shown, less the invisible marks that tell repeated titles apart.
QString Visible(QString label)
{
    return label.remove(QChar(0x200B));
}

int PixelsOf(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        // The cast needs an image with 32 bits a pixel, so callers convert first. The mask drops
        // the top byte, and smoothed edge pixels of a line do not count.
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (row[x] & 0xffffff) == (color.rgb() & 0xffffff) ? 1 : 0;
    }
    return count;
}

QColor Over(const QColor& top, const QColor& below)
{
    // Plain alpha blending onto an opaque colour, with an opaque result. With alpha 160 of 255, a
    // red of 58 over white gives 58 * 0.627 + 255 * 0.373, about 131.
    const double a = top.alphaF();
    return QColor(qRound(top.red() * a + below.red() * (1 - a)), qRound(top.green() * a + below.green() * (1 - a)),
                  qRound(top.blue() * a + below.blue() * (1 - a)));
}

bool Near(const QColor& a, const QColor& b)
{
    // Up to 3 steps a channel are allowed, because rounding at every blended layer can shift a
    // colour slightly.
    return qAbs(a.red() - b.red()) <= 3 && qAbs(a.green() - b.green()) <= 3 && qAbs(a.blue() - b.blue()) <= 3;
}

} // namespace

void TestCharts::linesKeepOneIndexInBothCharts()
{
    QWidget page;
    auto* lines = new QLineChart(&page);
    auto* bars = new QBarGraph(&page);
    const QList<lineChartData> added = {Line(kEnter, "Enter", Wave(24, 10, 5)), Line(kExit, "Exit", Wave(24, 8, 4)),
                                        Line(kLive, "Live", Wave(24, 3, 2))};
    for (int i = 0; i < added.size(); ++i) {
        QCOMPARE(lines->addLineData(added[i]), i);
        QCOMPARE(bars->addLineData(added[i]), i);
    }
    lines->lightLine(2);
    // A highlighted line has a pen 4 wide, the others 2. The checks below follow the highlight by
    // that width.
    QCOMPARE(lines->lineSeries(2).value(0)->pen().width(), 4);

    // Removing line 1 moves the Live line to index 1 in both, highlight and all.
    QVERIFY(lines->removeLine(1));
    QVERIFY(bars->removeLine(1));
    QCOMPARE(lines->lineCount(), 2);
    QCOMPARE(lines->getChartData().at(1).name, QStringLiteral("Live"));
    QCOMPARE(lines->lineSeries(1).value(0)->color(), kLive);
    QCOMPARE(lines->lineSeries(1).value(0)->pen().width(), 4);
    QCOMPARE(lines->lineSeries(0).value(0)->pen().width(), 2);
    QCOMPARE(bars->barSet(1)->label(), QStringLiteral("Live"));
    QCOMPARE(bars->barSet(1)->color(), kLive);
    QCOMPARE(bars->barSet(0)->color(), kEnter);
    // The bar graph holds all its lines as sets of a single series, so removing a line must not
    // remove or add a series.
    QCOMPARE(bars->chart()->series().size(), 1);
    // Two lines are left, so 0 and 1 are the only valid indexes; both ends of the range are tried.
    QVERIFY(!lines->removeLine(2));
    QVERIFY(!bars->removeLine(-1));

    lines->clearLight();
    QCOMPARE(lines->lineSeries(1).value(0)->pen().width(), 2);
    // The next line added after a removal takes the next free index.
    QCOMPARE(lines->addLineData(added[1]), 2);
    QCOMPARE(bars->addLineData(added[1]), 2);

    // Clearing drops the lines but keeps the titles.
    lines->setXTitles({"a", "b", "c"}, 3);
    const QStringList titles = TitleAxis(*lines)->categoriesLabels();
    QVERIFY(!titles.isEmpty());
    lines->clearChartData();
    QCOMPARE(lines->lineCount(), 0);
    QVERIFY(lines->chart()->series().isEmpty());
    QCOMPARE(TitleAxis(*lines)->categoriesLabels(), titles);
    QCOMPARE(lines->addLineData(added[0]), 0);
}

void TestCharts::invalidPointLeavesAGap()
{
    QLineChart lines(nullptr);
    QBarGraph bars(nullptr);
    // Points 2, 4 and 5 are missing, which leaves the runs 0 to 1, 3 alone, and 6 to 7.
    const lineChartData line = Line(kEnter, "Enter", {4, 5, kGap, 7, kGap, kGap, 9, 2});
    lines.addLineData(line);
    bars.addLineData(line);
    QCOMPARE(Runs(lines, 0), (QList<QList<int>>{{0, 1}, {3}, {6, 7}}));
    // Point 3 is a run of its own, and a line through one point has no length, so it can be seen
    // only if points are drawn as well.
    for (QLineSeries* run : lines.lineSeries(0))
        QVERIFY(run->pointsVisible());
    // Bars keep one value for each bucket, with 0 in place of a missing one, so that later values
    // stay at their own positions.
    QCOMPARE(bars.barSet(0)->count(), 8);
    QCOMPARE(bars.barSet(0)->at(2), 0.0);
    QCOMPARE(bars.barSet(0)->at(6), 9.0);

    // A new value for a drawn point; a point made valid joins its neighbours' runs.
    QVERIFY(lines.updatePoint(0, 7, 1, 12.5f));
    // Point 7 is the second point of the third run, hence run 2, position 1.
    QCOMPARE(lines.lineSeries(0).value(2)->at(1), QPointF(7, 12.5));
    QVERIFY(lines.updatePoint(0, 2, 1, 6.f));
    QCOMPARE(Runs(lines, 0), (QList<QList<int>>{{0, 1, 2, 3}, {6, 7}}));
    QVERIFY(bars.updatePoint(0, 2, 1, 6.f));
    QCOMPARE(bars.barSet(0)->at(2), 6.0);
    QVERIFY(!lines.updatePoint(0, 8, 1, 1.f));
    QVERIFY(!lines.updatePoint(1, 0, 1, 1.f));

    // A line with no valid point draws nothing, yet keeps its index.
    QCOMPARE(lines.addLineData(Line(kExit, "Exit", {kGap, kGap})), 1);
    QVERIFY(lines.lineSeries(1).isEmpty());
    QCOMPARE(lines.addLineData(Line(kLive, "Live", {1})), 2);
    QCOMPARE(lines.lineSeries(2).value(0)->color(), kLive);
}

void TestCharts::valueScaleHoldsTheLines_data()
{
    // Values drawn, and the scale the report pages set for them.
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // In every row high is the largest value plus one step plus 1, as in 95 + 10 + 1 = 106. Low is
    // 0, or 1 below the smallest value when that is negative: -3 gives -4.
    QTest::newRow("only zeros") << QList<double>{0, 0, 0} << 10.0 << 0.0 << 11.0;
    QTest::newRow("largest 95") << QList<double>{0, 95, 40} << 10.0 << 0.0 << 106.0;
    QTest::newRow("largest 100") << QList<double>{3, 100, 0} << 20.0 << 0.0 << 121.0;
    QTest::newRow("-3 to 40") << QList<double>{-3, 40, 12} << 10.0 << -4.0 << 51.0;
}

void TestCharts::valueScaleHoldsTheLines()
{
    QFETCH(QList<double>, values);
    QFETCH(double, step);
    QFETCH(double, low);
    QFETCH(double, high);
    QLineChart lines(nullptr);
    QBarGraph bars(nullptr);
    // The casts give both pointers the one type that a braced list in a range loop needs.
    for (QBaseGraph* graph : {static_cast<QBaseGraph*>(&lines), static_cast<QBaseGraph*>(&bars)}) {
        graph->resize(640, 400);
        graph->show();
        graph->addLineData(Line(kEnter, "Enter", values));
        QVERIFY(graph->setYStepSize(step));
        QVERIFY(graph->setYRange(low, high));
        // Refused scales leave the one set.
        QVERIFY(!graph->setYStepSize(0));
        QVERIFY(!graph->setYRange(high, high));
        QVERIFY(!graph->setYRange(high, low));
        QValueAxis* axis = ValueAxis(*graph);
        QCOMPARE(axis->min(), low);
        QCOMPARE(axis->max(), high);
        QCOMPARE(axis->tickInterval(), step);
        // The tick interval has an effect only with dynamic ticks; with fixed ones Qt divides the
        // range by a tick count.
        QCOMPARE(axis->tickType(), QValueAxis::TicksDynamic);
    }
    // Every point lies inside the plot, below its top by at least the room the pages leave above the largest.
    QTRY_VERIFY(lines.chart()->plotArea().height() > 100);
    const QRectF plot = lines.chart()->plotArea();
    QLineSeries* run = lines.lineSeries(0).value(0);
    for (const QPointF& p : run->pointsVector()) {
        const QPointF at = lines.chart()->mapToPosition(p, run);
        QVERIFY2(plot.contains(at), qPrintable(QString::number(p.y())));
        // Y grows downwards, so this is the space above the point. For 95 on a scale to 106 it is
        // 11/106 of the height, and at least 10/106 is asked for, less a pixel for rounding.
        QVERIFY(at.y() - plot.top() >= plot.height() * step / (high - low) - 1);
    }
}

void TestCharts::titlesFitAndRepeatedTitlesStay()
{
    QLineChart lines(nullptr);
    lines.resize(600, 360);
    lines.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lines));

    // Few titles: each bucket has its own, at its own position.
    const QStringList months = {"2019.11", "2019.12", "2020.01", "2020.02"};
    lines.setXTitles(months, months.size());
    QCategoryAxis* axis = TitleAxis(lines);
    QCOMPARE(axis->categoriesLabels(), months);
    QCOMPARE(axis->endValue("2020.01"), 2.0);
    // The axis reaches half a bucket beyond the first and last positions: four titles at 0 to 3
    // give -0.5 to 3.5.
    QCOMPARE(axis->min(), -0.5);
    QCOMPARE(axis->max(), 3.5);

    // Two days of hours: each title repeats, and not all 48 fit into 600 pixels. Those shown stand at their
    // own buckets, evenly spaced, and read as given.
    QStringList hours;
    // Hours run from 00:00 to 23:00 twice, so buckets 0 and 24 have the same title. A category
    // axis takes a label only once, so the repeats have to differ in some way that is not seen.
    for (int i = 0; i < 48; ++i)
        hours.append(QStringLiteral("%1:00").arg(i % 24, 2, 10, QLatin1Char('0')));
    lines.setXTitles(hours, hours.size());
    lines.addLineData(Line(kEnter, "Enter", Wave(48, 10, 5)));
    axis = TitleAxis(lines);
    const QStringList shown = axis->categoriesLabels();
    QVERIFY2(shown.size() > 2 && shown.size() < 48, qPrintable(QString::number(shown.size())));
    // The second title shown gives the spacing. If it stands at 4, the titles must be those of
    // buckets 0, 4, 8 and so on.
    const int every = qRound(axis->endValue(shown.at(1)));
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(axis->endValue(shown.at(i)), double(i * every));
        QCOMPARE(Visible(shown.at(i)), hours.at(i * every));
    }
    // Leaving out titles must not shorten the axis: it still spans all 48 buckets.
    QCOMPARE(axis->max(), 47.5);

    // Wider, more titles fit.
    lines.resize(1800, 360);
    QTRY_VERIFY(TitleAxis(lines)->count() > shown.size());
}

void TestCharts::savedImageHoldsLinesAndBands_data()
{
    QTest::addColumn<bool>("bars");
    QTest::newRow("line chart") << false;
    QTest::newRow("bar chart") << true;
}

void TestCharts::savedImageHoldsLinesAndBands()
{
    QFETCH(bool, bars);
    std::unique_ptr<QBaseGraph> graph;
    if (bars)
        graph.reset(new QBarGraph(nullptr));
    else
        graph.reset(new QLineChart(nullptr));
    graph->resize(500, 300);
    graph->show();
    QVERIFY(QTest::qWaitForWindowExposed(graph.get()));

    // Four months over a change of year, the way the report pages band them.
    const QColor plot(58, 62, 67, 160);
    const QColor bandA(206, 213, 225, 100);
    const QColor bandB(195, 201, 213, 100);
    graph->setBackgroundColor(plot);
    graph->setXTitles({"2019.11", "2019.12", "2020.01", "2020.02"}, 4);
    // The first band covers buckets 0 and 1, the second 2 and 3, so they meet in the middle of the
    // plot.
    graph->setBackground({{false, true, 0, 1, bandA}, {true, false, 2, 3, bandB}});
    graph->addLineData(Line(kEnter, "Enter", {30, 50, 40, 60}));
    graph->addLineData(Line(kExit, "Exit", {20, 35, 25, 45}));
    graph->addLineData(Line(kLive, "Live", {10, 15, 15, 15}));
    graph->setYStepSize(10);
    graph->setYRange(0, 71);

    // Larger than the 500 x 300 widget on purpose: the chart has to be drawn at the pixmap's size
    // and put back afterwards, as the size checks below confirm.
    QPixmap pixmap(1280, 800);
    graph->saveImage(pixmap);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(image.save(KorvaneTestEnv::ArtefactDir() + (bars ? "/charts_bar.png" : "/charts_line.png")));
    for (const QColor& color : {kEnter, kExit, kLive})
        QVERIFY2(PixelsOf(image, color) > 500, qPrintable(color.name()));

    // Each band lies over the plot colour above the lowest line (value 2 of the scale, under every line).
    QChart* chart = graph->chart();
    QCOMPARE(chart->size(), QSizeF(graph->size()));   // the view is as it was
    QVERIFY(chart->plotArea().width() < 500);
    // A pixel in the corner lies outside the plot and gives the bare background, the lowest of the
    // three layers blended below.
    const QColor canvas = image.pixelColor(2, 2);
    const QColor overPlot = Over(plot, canvas);
    // Where the image's plot is: its lowest rows, under every line, show the bands across its width.
    const QColor shownA = Over(bandA, overPlot);
    const QColor shownB = Over(bandB, overPlot);
    auto count = [&](int y, const QColor& colour) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += Near(image.pixelColor(x, y), colour) ? 1 : 0;
        return n;
    };
    int y = image.height() - 1;
    // Climbs from the bottom edge to the first row with at least 100 pixels of the first band,
    // then 3 rows further to get clear of the plot's border. If no row matches, y ends below 0 and
    // the next check stops the test before y is used.
    while (y > 0 && count(y, shownA) < 100)
        --y;
    y -= 3;
    QVERIFY(y > 600);
    int plotLeft = 0;
    // The first band marks the plot's left edge and the second its right, so each side is searched
    // for its own colour.
    while (plotLeft < image.width() && !Near(image.pixelColor(plotLeft, y), shownA))
        ++plotLeft;
    int plotRight = image.width() - 1;
    while (plotRight > plotLeft && !Near(image.pixelColor(plotRight, y), shownB))
        --plotRight;
    QVERIFY2(plotLeft < 200 && plotRight > 1100, qPrintable(QStringLiteral("%1 %2").arg(plotLeft).arg(plotRight)));
    const int mid = (plotLeft + plotRight) / 2;
    // 20 pixels to either side of the middle keeps both samples off the seam between the bands.
    QVERIFY(Near(image.pixelColor(mid - 20, y), shownA));
    QVERIFY(Near(image.pixelColor(mid + 20, y), shownB));
}

// Supplies a main that creates the application object, which must exist before any widget or
// pixmap is made.
QTEST_MAIN(TestCharts)
#include "tst_charts.moc"
