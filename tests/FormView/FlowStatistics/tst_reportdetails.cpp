// The report pages' detail tables after a query against a counting recorder: paging at 10, 20 and 50 rows,
// the cells of each bucket, a two-day stay report in 48 hours of its own, the legend chips' texts and the
// flow totals, and the table's messages in a "Prompt" box.

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <memory>
#include <vector>

#include "FormView/FlowStatistics/flowstatisticsform.h"
#include "FormView/FlowStatistics/myflowstatisticsinfo.h"
#include "FormView/FlowStatistics/passengerstatisticsform.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"
#include "sim/simpeoplecount.h"
#include "support/korvanetestenv.h"
#include "support/peoplecountsite.h"

namespace {

using PeopleCount::At;

// findChild() searches the whole tree below the page and gives null if there is no table, which
// the helpers below do not expect.
MeridComponent::TalTableView* TableOf(QWidget* page)
{
    return page->findChild<MeridComponent::TalTableView*>();
}

QAbstractItemModel* ModelOf(QWidget* page)
{
    return TableOf(page)->GetQtableview()->model();
}

// The row counts within the page shown, not within the whole result: on page 3 at 10 rows, row 9
// holds number 30. Columns are number, time, names, then the counts.
QVariant Cell(QWidget* page, int row, int column)
{
    QAbstractItemModel* model = ModelOf(page);
    return model->data(model->index(row, column));
}

// The running numbers of the rows shown.
QList<int> Numbers(QWidget* page)
{
    QList<int> numbers;
    for (int row = 0; row < ModelOf(page)->rowCount(); ++row)
        numbers << Cell(page, row, 0).toInt();
    return numbers;
}

// Both ends are included, so Range(21, 30) gives ten numbers.
QList<int> Range(int first, int last)
{
    QList<int> numbers;
    for (int n = first; n <= last; ++n)
        numbers << n;
    return numbers;
}

// Picks the rows-per-page choice as the operator does, with the keyboard on the closed list.
void ChoosePerPage(QWidget* page, int rows)
{
    LXGUI::LXComboBox* box = TableOf(page)->PerPageBox();
    const int target = box->findData(rows);
    // A failed QVERIFY leaves this helper only, and the calling test goes on. Leaving matters
    // here: with a target of -1 the second loop would press Up for ever, as the keys never take
    // the index below 0.
    QVERIFY(target >= 0);
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// Chips are named from 1, while SignalShowFlowInfo counts from 0: index 2 shows up in "wgt3".
QString ChipText(QWidget* page, int chip)
{
    return page->findChild<MyFlowStatisticsInfo*>(QStringLiteral("wgt%1").arg(chip))->Text();
}
} // namespace

// One recorder serves all the tests, while both pages are made anew for each, so no result, page
// number or filter carries over.
class TestReportDetails : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void thirtyDayBucketsPageAtTenTwentyAndFifty();
    void twoDayHourlyStayTableKeepsEachDay();
    void thisYearChipsAndTotals();
    void chipTextsAndFlowTotals();
    void tableMessagesShowInAPromptBox_data();
    void tableMessagesShowInAPromptBox();

private:
    PeopleCountSite m_site;
    std::unique_ptr<FlowStatisticsForm> m_flow;
    std::unique_ptr<PassengerStatisticsForm> m_stay;
};

void TestReportDetails::initTestCase()
{
    QVERIFY(m_site.Start(At(3, 1, 12)));
}

void TestReportDetails::cleanupTestCase()
{
    m_site.Stop();
}

void TestReportDetails::init()
{
    m_flow.reset(new FlowStatisticsForm(LogicSite::Logic()));
    m_stay.reset(new PassengerStatisticsForm(LogicSite::Logic()));
    m_flow->resize(1280, 800);
    m_stay->resize(1280, 800);
    // The boxes are collected in the shared site, so they are emptied here; the message test
    // counts on finding exactly one.
    m_site.Env().Boxes().Clear();
}

void TestReportDetails::cleanup()
{
    m_flow.reset();
    m_stay.reset();
}

void TestReportDetails::thirtyDayBucketsPageAtTenTwentyAndFifty()
{
    const QDateTime start = At(1, 1);
    const QDateTime end = At(1, 30, 23, 59, 59);
    m_flow->StartQuery({start, end}, m_site.Channels(), 1);
    MeridComponent::TalTableView* table = TableOf(m_flow.get());
    // The result arrives while the event loop runs, so this waits for the first page. The checks
    // after it need no wait of their own.
    QTRY_COMPARE(ModelOf(m_flow.get())->rowCount(), 10);
    QCOMPARE(Numbers(m_flow.get()), Range(1, 10));
    QCOMPARE(table->GetTotalPage(), 3);
    QCOMPARE(table->GetCurPage(), 1);

    // Each cell of a bucket, from the device's own sums; Live never below 0.
    const auto sums = m_site.Sums(start, end, Sim::PeopleCountDay, 0);
    // Checked before the loop below, which indexes the sums without a range check.
    QCOMPARE(int(sums.size()), 30);
    const QString names = Cell(m_flow.get(), 0, 2).toString();
    QVERIFY2(names.contains(QLatin1String("Mall NVR")), qPrintable(names));
    // The names are joined by "; ", so n channels give n - 1 separators.
    QCOMPARE(names.count(QLatin1String("; ")), PeopleCountSite::kCountingChannels - 1);
    QCOMPARE(Cell(m_flow.get(), 4, 1).toString(), QStringLiteral("2024.01.05"));
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(Cell(m_flow.get(), row, 2).toString(), names);
        QCOMPARE(Cell(m_flow.get(), row, 3).toInt(), sums[size_t(row)].enter);
        QCOMPARE(Cell(m_flow.get(), row, 4).toInt(), sums[size_t(row)].exit);
        // With 5 entering and 8 leaving, the cell shows 0 and not -3.
        QCOMPARE(Cell(m_flow.get(), row, 5).toInt(), qMax(0, sums[size_t(row)].enter - sums[size_t(row)].exit));
    }

    QTest::mouseClick(table->NextButton(), Qt::LeftButton);
    QTest::mouseClick(table->NextButton(), Qt::LeftButton);
    QCOMPARE(table->GetCurPage(), 3);
    QCOMPARE(Numbers(m_flow.get()), Range(21, 30));
    QCOMPARE(Cell(m_flow.get(), 9, 1).toString(), QStringLiteral("2024.01.30"));

    // The choice is made on page 3, which no longer exists once 50 rows fit on a page, so the
    // table has to return to page 1.
    ChoosePerPage(m_flow.get(), 50);
    QCOMPARE(Numbers(m_flow.get()), Range(1, 30));
    QCOMPARE(table->GetTotalPage(), 1);
    QCOMPARE(table->GetCurPage(), 1);

    // 30 rows at 20 a page make two pages, the second holding only the ten rows 21 to 30.
    ChoosePerPage(m_flow.get(), 20);
    QCOMPARE(table->GetTotalPage(), 2);
    QTest::mouseClick(table->NextButton(), Qt::LeftButton);
    QCOMPARE(Numbers(m_flow.get()), Range(21, 30));
}

void TestReportDetails::twoDayHourlyStayTableKeepsEachDay()
{
    const QDateTime start = At(2, 14);
    const QDateTime end = At(2, 15, 23, 59, 59);
    m_stay->StartQuery({start, end}, m_site.Channels(), 2);
    QTRY_COMPARE(ModelOf(m_stay.get())->rowCount(), 10);
    // With 50 rows a page all 48 hours stand on one page, so from here a row number is also the
    // index into the sums.
    ChoosePerPage(m_stay.get(), 50);
    QCOMPARE(Numbers(m_stay.get()), Range(1, 48));
    QCOMPARE(TableOf(m_stay.get())->GetTotalPage(), 1);

    const int stay = m_stay->StayTime();
    // One second more moves the end from 23:59:59 to midnight, which makes the range 48 full
    // hours. A threshold of 0 makes stayOver count every stay.
    const auto all = m_site.Sums(start, end.addSecs(1), Sim::PeopleCountHour, 0);
    const auto over = m_site.Sums(start, end.addSecs(1), Sim::PeopleCountHour, stay);
    QCOMPARE(int(over.size()), 48);
    // Row 13 is 13:00 on the first day and row 37 = 24 + 13 the same hour on the second. Hours
    // merged across the days would leave no row 37.
    QCOMPARE(Cell(m_stay.get(), 13, 1).toString(), QStringLiteral("2024.02.14  13:00-13:59"));
    QCOMPARE(Cell(m_stay.get(), 37, 1).toString(), QStringLiteral("2024.02.15  13:00-13:59"));
    int secondDay = 0;
    for (int row = 0; row < 48; ++row) {
        QCOMPARE(Cell(m_stay.get(), row, 3).toInt(), over[size_t(row)].stayOver);
        // Stays below the threshold are found by subtraction: of 20 stays in an hour with 12 at or
        // over the threshold, this column shows 8.
        QCOMPARE(Cell(m_stay.get(), row, 4).toInt(), all[size_t(row)].stayOver - over[size_t(row)].stayOver);
        if (row >= 24)
            secondDay += Cell(m_stay.get(), row, 3).toInt() + Cell(m_stay.get(), row, 4).toInt();
    }
    // Without this, a second day of nothing but zeros would pass every comparison above.
    QVERIFY(secondDay > 0);
}

void TestReportDetails::thisYearChipsAndTotals()
{
    // Set before the period is picked and the range is read, so that "this year" is 2024 on
    // whatever day the test runs.
    m_flow->SetClock([] { return At(3, 1, 12); });
    auto* period = m_flow->findChild<QComboBox*>(QStringLiteral("cmbDateTime"));
    period->setCurrentIndex(2);
    const QList<QDateTime> range = m_flow->GetQueryTimeRange();
    QCOMPARE(range.size(), 2);
    m_flow->StartQuery(range, m_site.Channels(), 1);
    QTRY_COMPARE(ModelOf(m_flow.get())->rowCount(), 10);

    const auto sums = m_site.Sums(range.at(0), range.at(1), Sim::PeopleCountMonth, 0);
    int enter = 0;
    int exit = 0;
    for (const auto& bucket : sums) {
        enter += bucket.enter;
        exit += bucket.exit;
    }
    QVERIFY(enter > 0);
    const QString names = Cell(m_flow.get(), 0, 2).toString();
    QCOMPARE(ChipText(m_flow.get(), 1), names + QStringLiteral(" 2024.01-2024.12 enter"));
    QCOMPARE(ChipText(m_flow.get(), 2), names + QStringLiteral(" 2024.01-2024.12 exit"));
    QCOMPARE(ChipText(m_flow.get(), 3), names + QStringLiteral(" 2024.01-2024.12 live"));
    auto* live = m_flow->findChild<MyFlowStatisticsInfo*>(QStringLiteral("wgt3"));
    QCOMPARE(live->toolTip(), live->Text());
    // Looks the label up at each call, so the same lambda serves before and after the filter
    // changes.
    auto label = [this](const char* name) { return m_flow->findChild<QLabel*>(QLatin1String(name))->text(); };
    QCOMPARE(label("lbEnterCount"), QString::number(enter));
    QCOMPARE(label("lbExitCount"), QString::number(exit));
    // The floor of 0 applies once, to the totals. Months of 5 in, 8 out and 6 in, 2 out give 11 -
    // 10 = 1, while adding the monthly Live values would give 0 + 4 = 4.
    QCOMPARE(label("lbLiveCount"), QString::number(qMax(0, enter - exit)));

    // The filter at "Enter" keeps the entering total alone.
    auto* screen = m_flow->findChild<QComboBox*>(QStringLiteral("cmbScreen"));
    screen->setCurrentIndex(1);
    QCOMPARE(label("lbEnterCount"), QString::number(enter));
    QCOMPARE(label("lbExitCount"), QStringLiteral("--"));
    QCOMPARE(label("lbLiveCount"), QStringLiteral("--"));
}

void TestReportDetails::chipTextsAndFlowTotals()
{
    // isVisible() below is true only if the parents are shown as well, so the page must be shown
    // first.
    m_flow->show();
    FlowStatisticsInfo flow;
    flow.strNames = QStringLiteral("Mall NVR:Gate1");
    flow.strPeriod = QStringLiteral("2020.01-2020.12");
    flow.color = Qt::red;
    const QStringList kinds = {QStringLiteral("enter"), QStringLiteral("exit"), QStringLiteral("live")};
    for (int kind = 0; kind < 3; ++kind) {
        flow.nLineType = kind;
        flow.bClosable = kind == 2;
        // The signal stands in for a query's result, so the chip texts are tested without asking
        // the recorder.
        emit m_flow->SignalShowFlowInfo(kind, flow);
        QCOMPARE(ChipText(m_flow.get(), kind + 1), QStringLiteral("Mall NVR:Gate1 2020.01-2020.12 ") + kinds.at(kind));
    }
    auto* live = m_flow->findChild<MyFlowStatisticsInfo*>(QStringLiteral("wgt3"));
    QVERIFY(live->isVisible());
    QCOMPARE(live->toolTip(), live->Text());
    QCOMPARE(live->Color(), QColor(Qt::red));
    // No result yet: the totals are 0, with the filter at "All".
    QCOMPARE(m_flow->findChild<QLabel*>(QStringLiteral("lbLiveCount"))->text(), QStringLiteral("0"));

    // A seventh chip is not shown.
    for (int n = 3; n < 6; ++n)
        emit m_flow->SignalShowFlowInfo(n, flow);
    const QString sixth = ChipText(m_flow.get(), 6);
    // A new name, so that a seventh entry written over the sixth chip would change its text.
    flow.strNames = QStringLiteral("other");
    emit m_flow->SignalShowFlowInfo(6, flow);
    QCOMPARE(ChipText(m_flow.get(), 6), sixth);

    PassengerStatisticsInfo stay;
    stay.strNames = QStringLiteral("Mall NVR:Gate1");
    stay.strPeriod = QStringLiteral("02.14");
    stay.bBeyond = true;
    emit m_stay->SignalShowFlowInfo(0, stay);
    stay.bBeyond = false;
    emit m_stay->SignalShowFlowInfo(1, stay);
    // Read from the page, so the expected texts do not depend on which stay time is preselected.
    const QString threshold = QString::number(m_stay->StayTime());
    QCOMPARE(ChipText(m_stay.get(), 1), QStringLiteral("Mall NVR:Gate1 02.14 Stay Time >= %1s").arg(threshold));
    QCOMPARE(ChipText(m_stay.get(), 2), QStringLiteral("Mall NVR:Gate1 02.14 Stay Time < %1s").arg(threshold));
}

void TestReportDetails::tableMessagesShowInAPromptBox_data()
{
    QTest::addColumn<QString>("page");
    QTest::newRow("flow") << "flow";
    QTest::newRow("stay") << "stay";
}

void TestReportDetails::tableMessagesShowInAPromptBox()
{
    QFETCH(QString, page);
    // The cast gives both branches the common type QWidget*, which the conditional operator needs.
    QWidget* form = page == QLatin1String("flow") ? static_cast<QWidget*>(m_flow.get()) : m_stay.get();
    if (page == QLatin1String("flow"))
        m_flow->StartQuery({At(1, 1), At(1, 30, 23, 59, 59)}, m_site.Channels(2), 1);
    else
        m_stay->StartQuery({At(1, 1), At(1, 30, 23, 59, 59)}, m_site.Channels(2), 2);
    QTRY_COMPARE(ModelOf(form)->rowCount(), 10);
    MeridComponent::TalTableView* table = TableOf(form);
    // The 30 days fill three pages of 10, so page 9 is out of range. The 3 looked for in the
    // message cannot come from the number typed.
    QTest::keyClicks(table->GoToEdit(), QStringLiteral("9"));
    QTest::mouseClick(table->GoToButton(), Qt::LeftButton);
    QCOMPARE(m_site.Env().Boxes().Shown().size(), 1);
    QCOMPARE(m_site.Env().Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QVERIFY(m_site.Env().Boxes().LastText().contains(QLatin1String("3")));
    // The rows shown stay.
    QCOMPARE(Numbers(form), Range(1, 10));
}

QTEST_MAIN(TestReportDetails)
#include "tst_reportdetails.moc"
