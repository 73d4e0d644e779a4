/*
 * Tests the simulated heat map at two levels: the grid generator, called directly with a fixed
 * clock, and the site's query by serial number and channel, asked about the week up to the real
 * time. The generator cases compare whole grids, so they rely on equal input giving equal cells.
 * The site case is table-driven and builds a new fixture for each row, so a device switched
 * offline in one row is set up afresh for the next.
 */
#include <algorithm>

#include <QDateTime>
#include <QtTest>

#include "sim/simheatmap.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"

namespace {
const char kCorridor[] = "KVC4D0003";
const char kRecorder[] = "KVN16A0001";
// Widened before multiplying, so the product has the type of vector::size(), as QCOMPARE needs.
const size_t kCells = size_t(Sim::kHeatMapWidth) * Sim::kHeatMapHeight;

// Local time: At(4, 5, 59) is 05:59 on 4 March 2024 by the machine's own time zone.
int64_t At(int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute)).toSecsSinceEpoch();
}

// The camera's clock stands at noon of 10 March 2024 in these cases.
std::vector<unsigned char> Corridor(int64_t from, int64_t to)
{
    return Sim::HeatMapGrid(kCorridor, 0, At(10, 12), from, to);
}
} // namespace

class TestSimHeatMap : public QObject
{
    Q_OBJECT
private slots:
    void aDayHoldsWalkingHotSpots();
    void nightsAreColdAndTheFutureHoldsNoRecord();
    void theSiteAnswersByChannel_data();
    void theSiteAnswersByChannel();
};

void TestSimHeatMap::aDayHoldsWalkingHotSpots()
{
    const std::vector<unsigned char> day = Corridor(At(4, 0), At(5, 0));
    QCOMPARE(day.size(), kCells);
    QCOMPARE(int(*std::max_element(day.begin(), day.end())), 255);
    // Not a single blob: some cells stay cold, many lie in between.
    const auto cold = std::count(day.begin(), day.end(), 0);
    // Both bounds are exclusive, so values from 21 to 234 count.
    const auto warm = std::count_if(day.begin(), day.end(), [](unsigned char v) { return v > 20 && v < 235; });
    QVERIFY(cold > 0);
    QVERIFY(warm > long(kCells / 10));
    // The same period gives the same grid; the spots have walked elsewhere another day, and another
    // channel keeps a scene of its own.
    QCOMPARE(Corridor(At(4, 0), At(5, 0)), day);
    QVERIFY(Corridor(At(6, 9), At(6, 10)) != Corridor(At(6, 15), At(6, 16)));
    QVERIFY(Sim::HeatMapGrid(kRecorder, 2, At(10, 12), At(4, 0), At(5, 0)) != day);
}

void TestSimHeatMap::nightsAreColdAndTheFutureHoldsNoRecord()
{
    const std::vector<unsigned char> night = Corridor(At(4, 0), At(4, 5, 59));
    QCOMPARE(night, std::vector<unsigned char>(kCells, 0));
    // Crosses midnight, 22:00 to 06:00. A cold period still gives a full grid of zeros, unlike the
    // empty one below.
    QCOMPARE(Corridor(At(4, 22), At(5, 6)), std::vector<unsigned char>(kCells, 0));
    // Starts exactly at the clock, which already counts as the future.
    QVERIFY(Corridor(At(10, 12), At(10, 18)).empty());
    QVERIFY(Corridor(At(11, 0), At(12, 0)).empty());
    // A period running past the clock counts what lies before it.
    QCOMPARE(Corridor(At(10, 6), At(10, 18)), Corridor(At(10, 6), At(10, 12)));
}

void TestSimHeatMap::theSiteAnswersByChannel_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("grid");
    QTest::newRow("corridor camera") << kCorridor << 0 << true << 0 << true;
    QTest::newRow("recorder channel 2") << kRecorder << 2 << true << 0 << true;
    // The refusal has a result of its own, 2, where the rows below expect -1; all of them expect
    // no cells.
    QTest::newRow("refusing channel") << kRecorder << 3 << true << 2 << false;
    QTest::newRow("channel without heat map") << kRecorder << 4 << true << -1 << false;
    QTest::newRow("channel beyond the device") << kCorridor << 1 << true << -1 << false;
    QTest::newRow("offline camera") << kCorridor << 0 << false << -1 << false;
    QTest::newRow("unknown device") << "NOSUCH" << 0 << true << -1 << false;
}

void TestSimHeatMap::theSiteAnswersByChannel()
{
    QFETCH(QString, serial);
    QFETCH(int, channel);
    QFETCH(bool, online);
    QFETCH(int, result);
    QFETCH(bool, grid);
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    if (!online)
        QVERIFY(site.Site()->SetOnline(serial.toStdString(), false));
    // Three stale cells: a failed query has to clear them, and a successful one has to replace
    // them, not append.
    std::vector<unsigned char> cells(3, 1);
    const int64_t now = QDateTime::currentSecsSinceEpoch();
    QCOMPARE(site.Site()->QueryHeatMap(serial.toStdString(), channel, now - 7 * 86400, now, &cells), result);
    QCOMPARE(cells.size(), grid ? kCells : size_t(0));
}

QTEST_MAIN(TestSimHeatMap)
#include "tst_simheatmap.moc"
