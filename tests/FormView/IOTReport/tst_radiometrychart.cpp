// How the radiometry report's samples become chart lines: the grid of a range at an interval, the sample a
// grid time shows (ties keep the earlier one), the longest range per interval, the vertical axis and the
// line colours.

#include <QRandomGenerator>
#include <QtTest>

#include "FormView/IOTReport/radiometrychart.h"

namespace {
const QDate kDay(2026, 3, 10);

// Adds seconds to midnight instead of building a QTime from the parts, so values outside the
// clock's range work too: At(0, -14) is 23:46 on 9 March, and At(1, 14, 59) is 4499 seconds into
// kDay.
QDateTime At(int hour, int minute, int second = 0)
{
    return QDateTime(kDay, QTime(0, 0)).addSecs(hour * 3600 + minute * 60 + second);
}

RadiometrySample Sample(const QDateTime& time, float value)
{
    return RadiometrySample{value, time};
}
} // namespace

class TestRadiometryChart : public QObject
{
    Q_OBJECT
private slots:
    void longestRange_data();
    void longestRange();
    void titlesAndPointsOfAnHour();
    void wholeDayHas49GridTimes();
    void pointTakesNearestSample_data();
    void pointTakesNearestSample();
    void verticalAxis_data();
    void verticalAxis();
    void colours();
    void fahrenheitThereAndBack();
};

void TestRadiometryChart::longestRange_data()
{
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("hours");
    QTest::newRow("5") << 5 << 6;
    QTest::newRow("10") << 10 << 12;
    // The limit stops at one day: 10 to 20 minutes doubles the hours, but 30 minutes still gives
    // 24.
    QTest::newRow("20") << 20 << 24;
    QTest::newRow("30") << 30 << 24;
}

void TestRadiometryChart::longestRange()
{
    QFETCH(int, minutes);
    QTEST(RadiometryChart::LongestRangeHours(minutes), "hours");
}

void TestRadiometryChart::titlesAndPointsOfAnHour()
{
    QCOMPARE(RadiometryChart::TimeTitles(At(0, 0), At(1, 0), 30), QStringList({"0:00", "0:30", "1:00"}));
    // Cells from 23:45 of the day before to 1:15; a sample at 23:50 belongs to the first grid time.
    const QList<RadiometrySample> samples = {Sample(At(0, -14), 20.5f), Sample(At(0, 40), 21.0f),
                                             Sample(At(1, 14, 59), 22.0f), Sample(At(1, 15), 99.0f)};
    // A cell reaches half an interval, here 15 minutes, to each side of its grid time. 1:14:59 is
    // therefore still in the cell of 1:00, while 1:15 is out and its 99.0 must not show at any
    // point.
    const auto points = RadiometryChart::BuildPoints(samples, At(0, 0), At(1, 0), 30);
    QCOMPARE(points.size(), 3);
    QCOMPARE(points.at(0).text, QStringLiteral("3/10 0:00"));
    QVERIFY(points.at(0).valid);
    QCOMPARE(points.at(0).value, 20.5);
    QVERIFY(points.at(1).valid);
    QCOMPARE(points.at(1).value, 21.0);
    QVERIFY(points.at(2).valid);
    QCOMPARE(points.at(2).value, 22.0);

    // A rule without samples: every point there, none shown.
    const auto empty = RadiometryChart::BuildPoints({}, At(0, 0), At(1, 0), 30);
    QCOMPARE(empty.size(), 3);
    for (const auto& point : empty)
        QVERIFY(!point.valid);
}

void TestRadiometryChart::wholeDayHas49GridTimes()
{
    // A range ending one second short of midnight still gets the closing grid time: 24 hours make
    // 48 steps of 30 minutes, plus one for the start.
    const QStringList titles = RadiometryChart::TimeTitles(At(0, 0), At(23, 59, 59), 30);
    QCOMPARE(titles.size(), 49);
    QCOMPARE(titles.last(), QStringLiteral("0:00"));
    const auto points = RadiometryChart::BuildPoints({}, At(0, 0), At(23, 59, 59), 30);
    QCOMPARE(points.size(), 49);
    QCOMPARE(points.last().text, QStringLiteral("3/11 0:00"));
}

void TestRadiometryChart::pointTakesNearestSample_data()
{
    // Samples around the grid time 0:30 (seconds from it); the value is the index of the sample shown.
    QTest::addColumn<QList<int>>("offsets");
    QTest::addColumn<int>("shown");
    QTest::newRow("tie keeps the earlier") << QList<int>{-10, 10} << 0;
    QTest::newRow("strictly nearer after") << QList<int>{-10, 9} << 1;
    QTest::newRow("only one after") << QList<int>{600} << 0;
    QTest::newRow("latest before wins") << QList<int>{-600, -60, -1} << 2;
    // Only the first sample after the grid time competes with the last one before it: 120 seconds
    // loses to 100, and the 30 that follows in the list is not considered.
    QTest::newRow("one after looked at") << QList<int>{-100, 120, 30} << 0;
    // The cell spans 900 seconds to each side: -901 lies before it and 900 is already past its
    // end, so no sample is left and -1 stands for an invalid point.
    QTest::newRow("none in the cell") << QList<int>{-901, 900} << -1;
}

void TestRadiometryChart::pointTakesNearestSample()
{
    QFETCH(QList<int>, offsets);
    QFETCH(int, shown);
    // Each sample's value is its own index, so the value of the drawn point tells which sample was
    // picked.
    QList<RadiometrySample> samples;
    for (int i = 0; i < offsets.size(); ++i)
        samples.append(Sample(At(0, 30).addSecs(offsets.at(i)), float(i)));
    // A range of one second yields a single grid time, 0:30.
    const auto points = RadiometryChart::BuildPoints(samples, At(0, 30), At(0, 30, 1), 30);
    QCOMPARE(points.size(), 1);
    QCOMPARE(points.at(0).valid, shown >= 0);
    if (shown >= 0)
        QCOMPARE(points.at(0).value, double(shown));
}

void TestRadiometryChart::verticalAxis_data()
{
    QTest::addColumn<float>("yMin");
    QTest::addColumn<float>("yMax");
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    // In each row high is yMax + step + 1 (30 + 4 + 1 = 35), and low is yMin taken down to a
    // multiple of the step: -3 with step 2 gives -4.
    QTest::newRow("20 to 30 from 0") << 0.0f << 30.0f << 4.0 << 0.0 << 35.0;
    QTest::newRow("below zero") << -3.0f << 10.0f << 2.0 << -4.0 << 13.0;
    QTest::newRow("just below zero") << -0.5f << 0.0f << 1.0 << -1.0 << 2.0;
}

void TestRadiometryChart::verticalAxis()
{
    QFETCH(float, yMin);
    QFETCH(float, yMax);
    const RadiometryChart::Axis axis = RadiometryChart::VerticalAxis(yMin, yMax);
    QTEST(axis.step, "step");
    QTEST(axis.low, "low");
    QTEST(axis.high, "high");
}

void TestRadiometryChart::colours()
{
    QRandomGenerator random(7);
    QCOMPARE(RadiometryChart::LineColour(0, random), QColor(0, 0, 255));
    QCOMPARE(RadiometryChart::LineColour(4, random), RadiometryChart::LineColour(3, random));
    QCOMPARE(RadiometryChart::LineColour(8, random), QColor(0, 255, 0));
    // The tenth box: three draws taken as blue, green and red.
    QRandomGenerator again(7);
    // The draws need separate statements in this order: as arguments of one call their order would
    // be unspecified, and red and blue could change places.
    const int blue = int(again.generate() % 256);
    const int green = int(again.generate() % 256);
    const int red = int(again.generate() % 256);
    // A new generator with the same seed repeats the sequence drawn above.
    QRandomGenerator seeded(7);
    const QColor tenth = RadiometryChart::LineColour(9, seeded);
    QCOMPARE(tenth.alpha(), 200);
    QCOMPARE(tenth, QColor(red, green, blue, 200));
}

void TestRadiometryChart::fahrenheitThereAndBack()
{
    QCOMPARE(RadiometryChart::ToFahrenheit(100.0), 212.0);
    // At -40 both scales show the same number, which checks factor and offset together.
    QCOMPARE(RadiometryChart::ToFahrenheit(-40.0), -40.0);
    QVERIFY(qAbs(RadiometryChart::ToCelsius(RadiometryChart::ToFahrenheit(23.7)) - 23.7) < 1e-9);
}

QTEST_GUILESS_MAIN(TestRadiometryChart)
#include "tst_radiometrychart.moc"
