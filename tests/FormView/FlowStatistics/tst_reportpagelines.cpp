// The people-counting report pages' chart lines and contrast: bucket sizes at their limits, the Y scale for
// the extremes drawn, year bands, and, against the site's counting recorder, the lines of a query on both
// charts, the contrast switch, the limit of five contrast lines, removing a contrast line through its chip
// and contrast periods longer or shorter than the main one.

#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>
#include <QtCharts/QChart>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include <memory>

#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "FormView/FlowStatistics/reportlines.h"
#include "FormView/FlowStatistics/reportqueryparts.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "lxgui/lxcalendarex.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/qbargraph.h"
#include "meridcomponent/qlinechart.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"
#include "support/peoplecountsite.h"

namespace {
// The time handed to the pages as their clock, so that what they draw does not depend on the day
// the test runs.
QDateTime PageNow()
{
    return QDateTime(QDate(2024, 4, 20), QTime(10, 30));
}

// The time the counting site is started with. It lies after every period queried here, the latest
// of which ends on 30 April at 23:59:59, so all of them are in the recorder's past.
QDateTime DeviceNow()
{
    return QDateTime(QDate(2024, 5, 1), QTime(12, 0));
}

using PeopleCount::At;

struct Scale
{
    double low;
    double high;
    double step;
};

// Reads the first vertical axis of either chart type. value(0) gives null when there is no axis,
// and a missing or different axis comes back as three zeros instead of a crash.
Scale YScale(MeridComponent::QBaseGraph* chart)
{
    auto* axis = qobject_cast<QtCharts::QValueAxis*>(chart->chart()->axes(Qt::Vertical).value(0));
    if (!axis)
        return {0, 0, 0};
    return {axis->min(), axis->max(), axis->tickInterval()};
}

// Names in the order the chart holds its lines. The tests rely on that order: the main line stands
// at index 0 and contrast lines follow as they were added.
QStringList Names(const MeridComponent::QBaseGraph* chart)
{
    QStringList names;
    for (const MeridComponent::lineChartData& line : chart->getChartData())
        names << line.name;
    return names;
}

QList<QColor> Colours(const MeridComponent::QBaseGraph* chart)
{
    QList<QColor> colours;
    for (const MeridComponent::lineChartData& line : chart->getChartData())
        colours << line.color;
    return colours;
}

// The channel tree's sgnOK signal carries a std::list of std::string, so ids held as QStrings are
// converted before a test emits it.
std::list<std::string> Ids(const QStringList& ids)
{
    std::list<std::string> list;
    for (const QString& id : ids)
        list.push_back(id.toStdString());
    return list;
}
} // namespace

// The site is what the tests share. Each test builds its own page, so none depends on the lines or
// switches left by another.
class TestReportPageLines : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void granularityAtItsLimits_data();
    void granularityAtItsLimits();
    void rescaleFromTheExtremes_data();
    void rescaleFromTheExtremes();
    void yearBandsMarkTheFirstChangeOfYear();
    void allDrawsThreeLinesInBothCharts();
    void rangeNeverShrinksBetweenQueries();
    void contrastSwitchTakesAllAwayAndBack();
    void contrastRequestsAreChecked();
    void closingAChipRenumbersTheContrastLines();
    void contrastByTimeAgainstThisMonth();
    void stayTimeWithinLineAloneIsBlue();
    void stayTimeContrastRunsBothPasses();

private:
    QString Channel(int number) const { return m_site.Channel(number); }
    std::unique_ptr<FlowStatisticsForm> QueriedFlow(const QList<QDateTime>& range, const QStringList& channels);
    // The flow page with a main query over one day of channel 0, the contrast on and "Enter" shown.
    std::unique_ptr<FlowStatisticsForm> ContrastingFlow();
    void PickContrastPeriod(LXGUI::LXCalendarEx* calendar, const QDate& from, const QDate& to);

    PeopleCountSite m_site;
};

void TestReportPageLines::initTestCase()
{
    // The recorder's clock is set as the site starts, before any page asks for counts.
    QVERIFY(m_site.Start(DeviceNow()));
    m_site.Env().UseAsProgramFolder();
}

void TestReportPageLines::cleanupTestCase()
{
    m_site.Stop();
}

// Notifications and message boxes are kept outside the pages and outlive them. Without clearing
// them, a check of the last text could be met by a message from an earlier test.
void TestReportPageLines::init()
{
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_site.Env().Boxes().Clear();
}

// Returns a page on screen with its main query drawn; the caller owns it. The clock is set before
// the query so that the query runs with the fixed time. The tests read the charts right after the
// return, so they count on StartQuery having drawn its lines by then.
std::unique_ptr<FlowStatisticsForm> TestReportPageLines::QueriedFlow(const QList<QDateTime>& range,
                                                                     const QStringList& channels)
{
    std::unique_ptr<FlowStatisticsForm> page(new FlowStatisticsForm(LogicSite::Logic()));
    page->SetClock(PageNow);
    page->resize(1280, 800);
    // Shown before the query because the tests ask isVisible(), which is false for every child of
    // a page not on screen.
    page->show();
    page->StartQuery(range, channels, 1);
    return page;
}

std::unique_ptr<FlowStatisticsForm> TestReportPageLines::ContrastingFlow()
{
    std::unique_ptr<FlowStatisticsForm> page = QueriedFlow({At(4, 10), At(4, 10, 23, 59, 59)}, {Channel(0)});
    QTest::mouseClick(Child<LXGUI::LXSwitchButton>(page.get(), "btnContrast"), Qt::LeftButton);
    // The tests answer for the tree by emitting its sgnOK themselves, so it is put away before
    // they click elsewhere on the page.
    page->ContrastDevTree()->hide();
    return page;
}

namespace {

// Clicks a day of the calendar's grid with the mouse. The grid shows a few days of the months around the one
// shown: a cell's date is the month's first day plus the cells between them.
void ClickDay(QCalendarWidget* calendar, const QDate& day)
{
    calendar->setCurrentPage(day.year(), day.month());
    // The name Qt gives the grid inside QCalendarWidget. It is an internal name and not part of
    // the public interface, hence the check that something was found.
    auto* view = calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view != nullptr);
    QAbstractItemModel* model = view->model();
    // Collects the cells that hold a number, row by row. Weekday names in the header do not
    // convert and drop out. Week numbers would be taken for days, so this suits a calendar that
    // does not show them.
    QList<QModelIndex> cells;
    for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column) {
            bool number = false;
            model->index(row, column).data().toString().toInt(&number);
            if (number)
                cells << model->index(row, column);
        }
    // The leading cells hold the last days of the month before, which are high numbers, so the
    // first 1 met is the first day of the month shown.
    int first = 0;
    while (first < cells.size() && cells.at(first).data().toInt() != 1)
        ++first;
    // Counted from the first of the month and not searched by its text, because a number such as
    // 31 can also stand among the leading days. For 31 March the cell is 30 places after the one
    // with 1.
    const int at = first + int(QDate(day.year(), day.month(), 1).daysTo(day));
    QVERIFY(at < cells.size());
    // An item view receives its mouse events on the viewport, and visualRect() is given in the
    // viewport's coordinates.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cells.at(at)).center());
}

} // namespace

// The operator's pick: the first day, the last day, and OK where the calendar shows its times.
void TestReportPageLines::PickContrastPeriod(LXGUI::LXCalendarEx* calendar, const QDate& from, const QDate& to)
{
    // Shown first, so that the cells have a position to click and the visibility of the OK button
    // means something.
    calendar->show();
    auto* grid = calendar->findChild<QCalendarWidget*>();
    // A failed QVERIFY leaves just the function it stands in. The test is marked as failed, but
    // the calling test still runs on after this helper returns.
    QVERIFY(grid != nullptr);
    // The grid is set to the month of each day in turn, so a period may span two months. A period
    // of one day is made by clicking the same day twice.
    ClickDay(grid, from);
    ClickDay(grid, to);
    for (QPushButton* ok : calendar->findChildren<QPushButton*>())
        if (ok->isVisible() && ok->text() == QStringLiteral("OK"))
            QTest::mouseClick(ok, Qt::LeftButton);
}

// The limits belong to the finer size: 2 x 86400 = 172800 seconds still give 1, and 31 x 86400 =
// 2678400 still give 2. One second more moves to the next size, and above 31 days that is 4. There
// is no row that gives 3.
void TestReportPageLines::granularityAtItsLimits_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<int>("granularity");
    QTest::newRow("two days") << qint64(172800) << 1;
    QTest::newRow("two days and a second") << qint64(172801) << 2;
    QTest::newRow("31 days") << qint64(2678400) << 2;
    QTest::newRow("31 days and a second") << qint64(2678401) << 4;
}

void TestReportPageLines::granularityAtItsLimits()
{
    QFETCH(qint64, seconds);
    const QDateTime start = At(3, 1);
    // QTEST compares the result with the column of that name in the current row.
    QTEST(GetGranularity(start, start.addSecs(seconds)), "granularity");
}

// In all four rows the top is the largest value plus one step plus 1, so the highest point stays
// clear of the edge: 95 + 10 + 1 = 106.
void TestReportPageLines::rescaleFromTheExtremes_data()
{
    QTest::addColumn<float>("minValue");
    QTest::addColumn<float>("maxValue");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::newRow("only zeros") << 0.f << 0.f << 10.0 << 0.0 << 11.0;
    QTest::newRow("up to 95") << 0.f << 95.f << 10.0 << 0.0 << 106.0;
    // From 95 to 100 the step doubles from 10 to 20, which puts the top at 100 + 20 + 1 = 121.
    QTest::newRow("up to 100") << 0.f << 100.f << 20.0 << 0.0 << 121.0;
    // A minimum below zero moves the bottom one below it, from -3 to -4; with a minimum of 0 the
    // bottom stays at 0.
    QTest::newRow("from -3 to 40") << -3.f << 40.f << 10.0 << -4.0 << 51.0;
}

void TestReportPageLines::rescaleFromTheExtremes()
{
    QFETCH(float, minValue);
    QFETCH(float, maxValue);
    // The parent of both charts; it deletes them when it goes out of scope at the end of the test.
    QWidget holder;
    auto* line = new MeridComponent::QLineChart(&holder);
    auto* bar = new MeridComponent::QBarGraph(&holder);
    RescaleReportCharts(line, bar, minValue, maxValue);
    // Both charts have to get the same scale, so that switching the image type does not change how
    // large a value looks.
    for (MeridComponent::QBaseGraph* chart : {static_cast<MeridComponent::QBaseGraph*>(line),
                                              static_cast<MeridComponent::QBaseGraph*>(bar)}) {
        const Scale scale = YScale(chart);
        QTEST(scale.step, "step");
        QTEST(scale.low, "low");
        QTEST(scale.high, "high");
    }
}

// Bands are given as first and last index into the list of months, both included. Two months of
// 2019 and two of 2020 give 0 to 1 and 2 to 3.
void TestReportPageLines::yearBandsMarkTheFirstChangeOfYear()
{
    const QList<QDateTime> months = {QDate(2019, 11, 1).startOfDay(), QDate(2019, 12, 1).startOfDay(),
                                     QDate(2020, 1, 1).startOfDay(), QDate(2020, 2, 1).startOfDay()};
    QList<MeridComponent::GraphBackground> bands = YearBands(months);
    QCOMPARE(bands.size(), 2);
    QCOMPARE(bands.at(0).first, 0);
    QCOMPARE(bands.at(0).last, 1);
    QCOMPARE(bands.at(0).color, QColor(206, 213, 225, 100));
    QCOMPARE(bands.at(1).first, 2);
    QCOMPARE(bands.at(1).last, 3);
    QCOMPARE(bands.at(1).color, QColor(195, 201, 213, 100));
    QStringList titles;
    for (const QDateTime& month : months)
        titles << BucketTitle(month, 4);
    QCOMPARE(titles, QStringList({"2019.11", "2019.12", "2020.01", "2020.02"}));

    // Three years: only the first change is marked.
    QList<QDateTime> years;
    // Sixteen months: indexes 0 and 1 are in 2018, 2 to 13 in 2019, 14 and 15 in 2020. The second
    // band starts at 2 and runs to 15, straight over the change at 14.
    for (QDate month(2018, 11, 1); month <= QDate(2020, 2, 1); month = month.addMonths(1))
        years << month.startOfDay();
    bands = YearBands(years);
    QCOMPARE(bands.at(0).last, 1);
    QCOMPARE(bands.at(1).first, 2);
    QCOMPARE(bands.at(1).last, years.size() - 1);

    // One year: the whole period twice, in the plot's own colour.
    bands = YearBands(years.mid(2, 12));
    // The list passed in holds the twelve months of 2019, so both bands run from 0 to 11 and share
    // one colour.
    for (const MeridComponent::GraphBackground& band : bands) {
        QCOMPARE(band.first, 0);
        QCOMPARE(band.last, 11);
        QCOMPARE(band.color, QColor(58, 62, 67, 255));
    }
}

void TestReportPageLines::allDrawsThreeLinesInBothCharts()
{
    std::unique_ptr<FlowStatisticsForm> page = QueriedFlow({At(4, 10), At(4, 10, 23, 59, 59)}, {Channel(0)});
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    auto* bar = Child<MeridComponent::QBarGraph>(page.get(), "barChart");
    QCOMPARE(line->lineCount(), 3);
    // A query fills both charts, also the one that is not shown, so their names have to match at
    // any time.
    QCOMPARE(Names(line), Names(bar));
    QVERIFY(Names(line).at(0).endsWith(QLatin1String(" Enter")));
    QVERIFY(Names(line).at(1).endsWith(QLatin1String(" Exit")));
    QVERIFY(Names(line).at(2).endsWith(QLatin1String(" Live")));
    const QList<QColor> colours = {QColor(232, 89, 12), QColor(8, 174, 245), QColor(0, 255, 0)};
    QCOMPARE(Colours(line), colours);
    QCOMPARE(Colours(bar), colours);
    for (const MeridComponent::lineChartData& data : line->getChartData()) {
        // One day in hourly points, so the index is the hour: point 13 is 13:00.
        QCOMPARE(data.points.size(), 24);
        QCOMPARE(data.points.at(13).text, QStringLiteral("2024-04-10 13:00"));
    }
    QVERIFY(line->isVisible());
    QVERIFY(!bar->isVisible());
    QVERIFY(!Child<QWidget>(page.get(), "wgtPic")->isVisible());

    for (const char* name : {"wgt1", "wgt2", "wgt3"})
        QVERIFY(Child<MyFlowStatisticsInfo>(page.get(), name)->isVisible());

    // The line chart lights the line of the chip under the mouse.
    const auto width = [line](int index) { return line->lineSeries(index).value(0)->pen().width(); };
    const int plain = width(0);
    // The chip's signals are emitted directly in place of moving the mouse. The second chip stands
    // for the line at index 1, and the line at index 0 must keep its width.
    emit Child<MyFlowStatisticsInfo>(page.get(), "wgt2")->sgnHighLight();
    QVERIFY(width(1) > plain);
    QCOMPARE(width(0), plain);
    emit Child<MyFlowStatisticsInfo>(page.get(), "wgt2")->sgnClearHighLight();
    QCOMPARE(width(1), plain);

    Child<QComboBox>(page.get(), "cmbImageType")->setCurrentIndex(1);
    QVERIFY(bar->isVisible());
    QVERIFY(!line->isVisible());
}

void TestReportPageLines::rangeNeverShrinksBetweenQueries()
{
    // A contrast line over six channels reaches far above the main line of one.
    std::unique_ptr<FlowStatisticsForm> page = ContrastingFlow();
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    QStringList six;
    for (int channel = 1; channel <= 6; ++channel)
        six << Channel(channel);
    // Six channels confirmed together are added up into one contrast line, so the chart has two
    // lines and not seven.
    emit page->ContrastDevTree()->sgnOK(Ids(six));
    QCOMPARE(line->lineCount(), 2);
    const Scale wide = YScale(line);

    // Switched off: the contrast line goes and the main lines are drawn again, on the scale as it was.
    QTest::mouseClick(Child<LXGUI::LXSwitchButton>(page.get(), "btnContrast"), Qt::LeftButton);
    QCOMPARE(line->lineCount(), 3);
    double largest = 0;
    for (const MeridComponent::lineChartData& data : line->getChartData()) {
        for (const MeridComponent::lineChartPoint& point : data.points)
            largest = qMax(largest, point.value);
    }
    // Makes sure the next check can tell the difference. Scaled afresh, the top would be the
    // largest value plus a step plus 1; as that is below the present top, an unchanged top shows
    // that the old range was kept.
    QVERIFY(largest + wide.step + 1 < wide.high);
    QCOMPARE(YScale(line).high, wide.high);
    QCOMPARE(YScale(line).step, wide.step);

    // A new query starts the scale afresh.
    page->StartQuery({At(4, 10, 3), At(4, 10, 3, 59, 59)}, {Channel(0)}, 1);
    // One quiet hour of one channel needs far less height than six channels over a day, so a range
    // carried over from the last query would show here.
    QVERIFY(YScale(line).high < wide.high);
}

void TestReportPageLines::contrastSwitchTakesAllAwayAndBack()
{
    std::unique_ptr<FlowStatisticsForm> page = QueriedFlow({At(4, 10), At(4, 10, 23, 59, 59)}, {Channel(0)});
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    auto* screen = Child<QComboBox>(page.get(), "cmbScreen");
    auto* button = Child<LXGUI::LXSwitchButton>(page.get(), "btnContrast");

    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(button->isToggled());
    // With the contrast on, "All" is gone from the list and "Enter" moves up to index 0, so the
    // indexes of this combo differ between the two states.
    QCOMPARE(screen->itemText(0), QStringLiteral("Enter"));
    QCOMPARE(line->lineCount(), 1);
    QVERIFY(Names(line).at(0).endsWith(QLatin1String(" Enter")));
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    QVERIFY(!history.isEmpty());
    // This goes out as a notification and not as a message box, so it is looked up in the history.
    // It explains why the exit and live lines went away.
    QCOMPARE(history.last().text, QStringLiteral("The enter and exit can not compare at the same time!"));
    QVERIFY(Child<QWidget>(page.get(), "wgtContrast")->isVisible());
    QVERIFY(!Child<QWidget>(page.get(), "wgtTatalNum")->isVisible());
    QVERIFY(!Child<QWidget>(page.get(), "wgtColor")->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Turn Off"));

    // Off again with the time type chosen: "All" comes back with all three lines.
    Child<QComboBox>(page.get(), "cmbContrastType")->setCurrentIndex(1);
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(!button->isToggled());
    QCOMPARE(screen->currentText(), QStringLiteral("All"));
    QCOMPARE(line->lineCount(), 3);
    // Switching off also puts the contrast type back to "Channel", although "Time" was chosen just
    // before.
    QCOMPARE(Child<QComboBox>(page.get(), "cmbContrastType")->currentIndex(), 0);
    QVERIFY(!Child<QWidget>(page.get(), "wgtContrast")->isVisible());
    QVERIFY(!page->ContrastCalendar()->isVisible());
    QVERIFY(Child<QWidget>(page.get(), "wgtTatalNum")->isVisible());
    QVERIFY(Child<QWidget>(page.get(), "wgtColor")->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Turn On"));
}

void TestReportPageLines::contrastRequestsAreChecked()
{
    // Before any query the switch does not stay on.
    {
        FlowStatisticsForm fresh(LogicSite::Logic());
        fresh.show();
        auto* button = Child<LXGUI::LXSwitchButton>(&fresh, "btnContrast");
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!button->isToggled());
        QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Please query first!"));
    }

    std::unique_ptr<FlowStatisticsForm> page = ContrastingFlow();
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    // One more than the six channels a contrast line may add up on this page. This request and the
    // empty one below are turned down with a message, and the main line stays alone.
    QStringList seven;
    for (int channel = 0; channel < 7; ++channel)
        seven << Channel(channel);
    emit page->ContrastDevTree()->sgnOK(Ids(seven));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The max count of channels is 6!"));
    emit page->ContrastDevTree()->sgnOK({});
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Please select one or more channels!"));
    QCOMPARE(line->lineCount(), 1);

    // Five contrast lines of one channel each make six with the main line, which is the limit.
    for (int channel = 1; channel <= 5; ++channel)
        emit page->ContrastDevTree()->sgnOK(Ids({Channel(channel)}));
    QCOMPARE(line->lineCount(), 6);
    // Cleared so that the text read next can only come from the request for a seventh line.
    m_site.Env().Boxes().Clear();
    emit page->ContrastDevTree()->sgnOK(Ids({Channel(6)}));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The max count of line is 6!"));
    Child<QComboBox>(page.get(), "cmbImageType")->setCurrentIndex(1);
    // The same request with the histogram shown is refused under the other name. Boxes need no
    // clearing in between, because the two texts differ.
    emit page->ContrastDevTree()->sgnOK(Ids({Channel(6)}));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("The max count of Histogram is 6!"));
    QCOMPARE(line->lineCount(), 6);
    QCOMPARE(Child<MeridComponent::QBarGraph>(page.get(), "barChart")->lineCount(), 6);
}

void TestReportPageLines::closingAChipRenumbersTheContrastLines()
{
    std::unique_ptr<FlowStatisticsForm> page = ContrastingFlow();
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    auto* bar = Child<MeridComponent::QBarGraph>(page.get(), "barChart");
    // Confirmed one at a time, so each channel gets a line of its own: the main line at index 0
    // and the contrast lines at 1 to 3.
    for (int channel = 1; channel <= 3; ++channel)
        emit page->ContrastDevTree()->sgnOK(Ids({Channel(channel)}));
    QCOMPARE(line->lineCount(), 4);
    const QStringList before = Names(line);

    // Chip 2 (the third) belongs to the second contrast line.
    auto* chip = Child<MyFlowStatisticsInfo>(page.get(), "wgt3");
    QVERIFY(chip->isVisible());
    QVERIFY(chip->CloseButton());
    emit chip->sgnClickClose();
    QCOMPARE(line->lineCount(), 3);
    // The line at index 2 is gone and the one behind it has moved up from 3 to 2, in the histogram
    // as well.
    QCOMPARE(Names(line), QStringList({before.at(0), before.at(1), before.at(3)}));
    QCOMPARE(Names(bar), Names(line));
    // Colours go by place: the line that moved up takes the green of index 2. Its chip moves with
    // it, which leaves the fourth chip with nothing to show.
    QCOMPARE(line->getChartData().at(2).color, QColor(0, 255, 0));
    QVERIFY(!Child<MyFlowStatisticsInfo>(page.get(), "wgt4")->isVisible());

    // The main line's chip closes nothing.
    emit Child<MyFlowStatisticsInfo>(page.get(), "wgt1")->sgnClickClose();
    QCOMPARE(line->lineCount(), 3);
}

void TestReportPageLines::contrastByTimeAgainstThisMonth()
{
    // April has 30 days: a March of 31 is longer, a March of 30 days fits.
    std::unique_ptr<FlowStatisticsForm> page = QueriedFlow({At(4, 1), At(4, 30, 23, 59, 59)}, {Channel(0)});
    QTest::mouseClick(Child<LXGUI::LXSwitchButton>(page.get(), "btnContrast"), Qt::LeftButton);
    Child<QComboBox>(page.get(), "cmbContrastType")->setCurrentIndex(1);
    // The second hour combo starts at the hour in which the page was built. Setting both ends
    // makes the contrast period whole days, whatever time the test runs.
    Child<QComboBox>(page.get(), "cmbTimeFrom")->setCurrentIndex(0);
    Child<QComboBox>(page.get(), "cmbTimeTo")->setCurrentIndex(23);
    auto* line = Child<MeridComponent::QLineChart>(page.get(), "lineChart");
    auto* edit = Child<QComboBox>(page.get(), "cmbChannelTime")->lineEdit();

    // Each pick of the operator's is taken, the first one too.
    QCOMPARE(edit->text(), QStringLiteral("Time"));
    PickContrastPeriod(page->ContrastCalendar(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Contrast time cannot be more than query time!"));
    // The edit takes over the picked period even when the page turns it down; the refusal shows in
    // the message and in the line count.
    QCOMPARE(edit->text(), QStringLiteral("2024.03.01-2024.03.31"));
    QCOMPARE(line->lineCount(), 1);

    PickContrastPeriod(page->ContrastCalendar(), QDate(2024, 3, 2), QDate(2024, 3, 31));
    QCOMPARE(line->lineCount(), 2);
    // 2 to 31 March are 30 days, as many as in April. Both lines have the same number of points,
    // each point of the contrast line keeping its own date as text.
    QCOMPARE(line->getChartData().at(1).points.size(), line->getChartData().at(0).points.size());
    QCOMPARE(line->getChartData().at(1).points.at(0).text, QStringLiteral("2024-03-02"));
}

void TestReportPageLines::stayTimeWithinLineAloneIsBlue()
{
    PassengerStatisticsForm page(LogicSite::Logic());
    page.SetClock(PageNow);
    page.show();
    Child<QComboBox>(&page, "cmb_StayTime")->setCurrentIndex(0);
    // Two full days are 172799 seconds, still within the limit for hourly points, so each line has
    // 2 x 24 = 48.
    page.StartQuery({At(4, 10), At(4, 11, 23, 59, 59)}, {Channel(0)}, 2);
    auto* line = Child<MeridComponent::QLineChart>(&page, "lineChart");
    QCOMPARE(Names(line), QStringList({"Stay Time >=5", "Stay Time <5"}));
    QCOMPARE(line->getChartData().at(0).points.size(), 48);
    QCOMPARE(line->getChartData().at(1).points.size(), 48);

    Child<QComboBox>(&page, "cmb_Screen")->setCurrentIndex(2);
    QCOMPARE(Names(line), QStringList({"Stay Time <5"}));
    // The line is now at index 0 but keeps the blue it had as the second line: on this page the
    // colour goes with the kind of line and not with its place.
    QCOMPARE(line->getChartData().at(0).color, QColor(8, 174, 245));
}

void TestReportPageLines::stayTimeContrastRunsBothPasses()
{
    PassengerStatisticsForm page(LogicSite::Logic());
    page.SetClock(PageNow);
    page.show();
    page.StartQuery({At(4, 10), At(4, 10, 23, 59, 59)}, {Channel(0)}, 2);
    auto* line = Child<MeridComponent::QLineChart>(&page, "lineChart");
    auto* button = Child<LXGUI::LXSwitchButton>(&page, "btn_Contrast");
    // The switch is hidden on a new page and appears with the first query, so a click before that
    // would hit nothing.
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().last().text,
             QStringLiteral("The Beyond and Within can not compare at the same time!"));
    // One of the two lines has to give way, and the one for longer stays remains as the main line.
    QCOMPARE(Names(line), QStringList({"Stay Time >=5"}));

    // Seven channels are more than the flow page takes, not more than this one does.
    QStringList seven;
    for (int channel = 0; channel < 7; ++channel)
        seven << Channel(channel);
    emit page.ContrastDevTree()->sgnOK(Ids(seven));
    // init() cleared the boxes and the message above was a notification, so an empty list means
    // the seven channels were accepted.
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());
    QCOMPARE(line->lineCount(), 2);
    const MeridComponent::lineChartData contrast = line->getChartData().at(1);
    QCOMPARE(contrast.color, QColor(8, 174, 245));
    QCOMPARE(contrast.points.size(), 24);
    // The sum tells a contrast line with real counts from one that has its 24 points but nothing
    // in them.
    double people = 0;
    for (const MeridComponent::lineChartPoint& point : contrast.points)
        people += point.value;
    QVERIFY(people > 0);

    // By time: the same channel a week earlier, at the operator's first pick.
    Child<QComboBox>(&page, "cmb_ContrastType")->setCurrentIndex(1);
    // Changing the contrast type drops the lines made under the old type, and the main line is
    // left alone.
    QCOMPARE(line->lineCount(), 1);
    Child<QComboBox>(&page, "cmb_TimeFrom")->setCurrentIndex(0);
    Child<QComboBox>(&page, "cmb_TimeTo")->setCurrentIndex(23);
    PickContrastPeriod(page.ContrastCalendar(), QDate(2024, 4, 3), QDate(2024, 4, 3));
    QCOMPARE(line->lineCount(), 2);
    // value(0) gives an empty point for a line without points, so that case fails on the text and
    // does not stop the program.
    QCOMPARE(line->getChartData().at(1).points.value(0).text, QStringLiteral("2024-04-03 00:00"));
}

QTEST_MAIN(TestReportPageLines)
#include "tst_reportpagelines.moc"
