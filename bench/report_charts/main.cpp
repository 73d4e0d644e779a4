// People-counting report charts. A year of hourly buckets (8,760) in three lines (enter, exit, live) is put
// into the chart component's line chart and, apart, its bar chart: the X titles, the three lines, the value
// scale set as the report pages set it, and the chart rendered into a 1280 x 800 image, as an export draws
// it. Beside each figure stands its baseline from the same run, the same lines, scales and image made with
// bare Qt Charts (the series filled and attached by hand, no component around them), and the ratio of the
// two. Medians over the repetitions; one key=value line per figure:
//   line_year_hourly_ms           the line chart: titles, lines, scale, image
//   line_year_hourly_baseline_ms  the same with a bare Qt chart of line series with point markers
//   line_year_hourly_ratio        line_year_hourly_ms / line_year_hourly_baseline_ms
//   bar_year_hourly_ms            the bar chart: titles, lines, scale, image
//   bar_year_hourly_baseline_ms   the same with a bare Qt chart of one bar series of three bar sets
//   bar_year_hourly_ratio         bar_year_hourly_ms / bar_year_hourly_baseline_ms
// Then the flow page over the simulated site (flowpage.h), "This Year" over six counting channels:
//   flow_year_query_ms            from the start of the query to its end (bounded by the site's delays)
//   flow_year_draw_ms             from its end until the lines, legend chips and first table page are shown
//
// bench_report_charts [--seconds N]   (N: the time each case may take for its repetitions, default 20)

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QDir>
#include <QElapsedTimer>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "flowpage.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "support/benchsupport.h"

QT_CHARTS_USE_NAMESPACE

namespace {

using Bench::Fail;

const int kBuckets = 365 * 24;
const QSize kImage(1280, 800);
const int kMinRepeats = 3;
const int kMaxRepeats = 15;
// The titles a bare chart shows: about as many as the component fits into the image's width.
const int kBareTitles = 24;

struct YearLines
{
    QStringList titles;
    QList<MeridComponent::lineChartData> lines;
    double step = 10;
    double low = 0;
    double high = 10;
};

// Persons per hour over a year: busy days and quiet nights, weekends and seasons, the live count what is
// left inside. Deterministic.
YearLines MakeYear()
{
    YearLines year;
    const QColor colours[] = {QColor(232, 89, 12), QColor(8, 174, 245), QColor(0, 255, 0)};
    const char* names[] = {"Entrance Enter", "Entrance Exit", "Entrance Live"};
    for (int l = 0; l < 3; ++l) {
        year.lines.append({colours[l], QString::fromLatin1(names[l]), {}});
        year.lines[l].points.reserve(kBuckets);
    }
    const QDateTime start(QDate(2025, 1, 1), QTime(0, 0));
    double minValue = 0;
    double maxValue = 0;
    int live = 0;
    for (int h = 0; h < kBuckets; ++h) {
        const QDateTime at = start.addSecs(qint64(h) * 3600);
        year.titles.append(at.toString(QStringLiteral("hh:mm")));
        const int hour = h % 24;
        const int day = h / 24;
        const double daily = hour >= 7 && hour <= 21 ? std::sin((hour - 7) / 14.0 * M_PI) : 0.0;
        const double season = 1.0 + 0.3 * std::sin(day / 365.0 * 2 * M_PI);
        const double week = (day % 7) >= 5 ? 0.6 : 1.0;
        const int enter = int(80 * daily * season * week + (h * 7919) % 9);
        const int exit = std::max(0, enter - 3 + (h * 104729) % 7);
        live = std::max(0, live + enter - exit);
        if (hour == 23)
            live = 0;
        const int values[] = {enter, exit, live};
        const QString text = at.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
        for (int l = 0; l < 3; ++l) {
            year.lines[l].points.append({true, double(values[l]), text});
            minValue = std::min(minValue, double(values[l]));
            maxValue = std::max(maxValue, double(values[l]));
        }
    }
    // The report pages' scale: a step of a tenth of the span, rounded up to tens, and room above the largest.
    int step = int(maxValue - minValue) / 10 + 1;
    if (step % 10 != 0)
        step = (step / 10 + 1) * 10;
    year.step = step;
    year.low = std::trunc(minValue) < 0 ? std::trunc(minValue) - 1 : std::trunc(minValue);
    year.high = maxValue + step + 1;
    return year;
}

// Whether the image shows the lines: pixels of the first line's colour.
bool ShowsLines(const QPixmap& pixmap, const QColor& colour)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            count += (row[x] & 0xffffff) == (colour.rgb() & 0xffffff) ? 1 : 0;
    }
    return count > 1000;
}

// The clock of one repetition: started once the chart is made, stopped once the image is drawn, so neither
// the making nor the tearing down of the chart is counted.
struct Clock
{
    QElapsedTimer timer;
    double ms = -1;
    void Start() { timer.start(); }
    void Stop() { ms = double(timer.nsecsElapsed()) / 1e6; }
};

// The component: a fresh chart of the page's look (made before the clock starts), then the work.
template <typename Graph>
void ComponentOnce(const YearLines& year, QPixmap* image, Clock* clock)
{
    QWidget page;
    auto* graph = new Graph(&page);
    graph->setPrecision(0);
    graph->setXYWidth(2);
    graph->setLineWidth(2);
    graph->setDotsize(3);
    graph->setDotLineWidth(2);
    graph->setBackgroundColor(QColor(58, 62, 67, 160));
    graph->setTopRightVisable(false);
    graph->hide();
    clock->Start();
    graph->setBackground({{false, true, 0, kBuckets - 1, QColor(58, 62, 67)},
                          {true, false, 0, kBuckets - 1, QColor(58, 62, 67)}});
    graph->setXTitles(year.titles, year.titles.size());
    for (const MeridComponent::lineChartData& line : year.lines)
        graph->addLineData(line);
    graph->setYStepSize(year.step);
    graph->setYRange(year.low, year.high);
    image->fill(Qt::black);
    graph->saveImage(*image);
    clock->Stop();
}

// Bare Qt Charts: the chart and its axes made before the clock starts, then the same lines, scales and image.
void BareOnce(const YearLines& year, bool bars, QPixmap* image, Clock* clock)
{
    QChartView view;
    QChart* chart = view.chart();
    chart->legend()->hide();
    auto* axisX = new QCategoryAxis;
    axisX->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    axisX->setStartValue(-0.5);
    auto* axisY = new QValueAxis;
    // An interval before dynamic ticks: none would lay out ticks without end.
    axisY->setTickInterval(10);
    axisY->setTickType(QValueAxis::TicksDynamic);
    axisY->setTickAnchor(0);
    axisY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    clock->Start();
    // Sized first, so the series are laid out once.
    chart->resize(QSizeF(image->size()));
    const int every = kBuckets / kBareTitles;
    for (int i = 0; i < kBuckets; i += every)
        axisX->append(year.titles.at(i) + QString(i / every, QChar(0x200B)), i);
    axisX->setRange(-0.5, kBuckets - 0.5);
    axisY->setTickInterval(year.step);
    axisY->setRange(year.low, year.high);
    if (bars) {
        auto* series = new QBarSeries;
        for (const MeridComponent::lineChartData& line : year.lines) {
            auto* set = new QBarSet(line.name);
            set->setColor(line.color);
            set->setPen(Qt::NoPen);
            QList<qreal> values;
            values.reserve(line.points.size());
            for (const MeridComponent::lineChartPoint& p : line.points)
                values.append(p.value);
            set->append(values);
            series->append(set);
        }
        chart->addSeries(series);
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    } else {
        for (const MeridComponent::lineChartData& line : year.lines) {
            auto* series = new QLineSeries;
            QPen pen(line.color);
            pen.setWidth(2);
            series->setPen(pen);
            series->setPointsVisible(true);
            QVector<QPointF> points;
            points.reserve(line.points.size());
            for (int i = 0; i < line.points.size(); ++i)
                points.append(QPointF(i, line.points.at(i).value));
            series->replace(points);
            chart->addSeries(series);
            series->attachAxis(axisX);
            series->attachAxis(axisY);
        }
    }
    image->fill(Qt::black);
    QPainter painter(image);
    view.scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(image->size())), chart->geometry());
    painter.end();
    clock->Stop();
}

void Print(const char* name, double value, double baseline)
{
    std::printf("%s_ms=%.1f\n", name, value);
    std::printf("%s_baseline_ms=%.1f\n", name, baseline);
    std::printf("%s_ratio=%.2f\n", name, baseline > 0 ? value / baseline : 0.0);
    std::fflush(stdout);
}

int Run(int argc, char** argv, int seconds)
{
    Bench::QuietHeadless();
    QTemporaryDir root;
    if (!root.isValid())
        return Fail("no temporary folder");
    qputenv("KORVANE_CONFIG_DIR", QFile::encodeName(root.path()));
    QApplication app(argc, argv);
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    const YearLines year = MakeYear();
    const QColor firstColour = year.lines.first().color;
    QPixmap image(kImage);

    // The component and its baseline take turns, so a change of the machine's load falls on both alike.
    struct Case
    {
        const char* name;
        bool bars;
    };
    for (const Case& c : {Case{"line_year_hourly", false}, Case{"bar_year_hourly", true}}) {
        std::vector<double> component;
        std::vector<double> bare;
        QElapsedTimer spent;
        spent.start();
        while (int(component.size()) < kMaxRepeats
               && (int(component.size()) < kMinRepeats || spent.elapsed() < qint64(seconds) * 1000)) {
            Clock clock;
            if (c.bars)
                ComponentOnce<MeridComponent::QBarGraph>(year, &image, &clock);
            else
                ComponentOnce<MeridComponent::QLineChart>(year, &image, &clock);
            if (!ShowsLines(image, firstColour))
                return Fail(qPrintable(QStringLiteral("%1: the image shows no lines").arg(QLatin1String(c.name))));
            component.push_back(clock.ms);
            QCoreApplication::processEvents();
            Clock bareClock;
            BareOnce(year, c.bars, &image, &bareClock);
            if (!ShowsLines(image, firstColour))
                return Fail(qPrintable(QStringLiteral("%1: the bare image shows no lines").arg(QLatin1String(c.name))));
            bare.push_back(bareClock.ms);
            QCoreApplication::processEvents();
        }
        Print(c.name, Bench::Percentile(component, 0.5), Bench::Percentile(bare, 0.5));
    }
    return RunFlowPageCases(root.path(), seconds);
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 20;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            seconds = std::atoi(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bench_report_charts [--seconds N]\n");
            return 2;
        }
    }
    if (seconds < 1) {
        std::fprintf(stderr, "usage: bench_report_charts [--seconds N]\n");
        return 2;
    }
    return Run(argc, argv, seconds);
}
