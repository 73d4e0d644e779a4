/*
 * Checks the editing rules of the weekly recording plan through plain function calls, with no
 * window or page. A week is written as text, parsed, changed by a stroke or a copy, and turned
 * back into text for the comparison, so a failure shows readable sections. The strokes table gives
 * the week before and only the days that change, and its test fills in the rest from the week
 * before. Times passed as numbers are seconds since midnight. Kinds appear in two forms, as an
 * index in the calls and as a bit mask in the text.
 */
#include <QtTest>

#include "LocalNvr/RecordPlan/recplanfixtures.h"
#include "LocalNvr/RecordPlan/recplanrules.h"

using namespace RecPlanRules;

class TestRecPlanRules : public QObject
{
    Q_OBJECT
private slots:
    void halfHourGrid_data();
    void halfHourGrid();
    void editModeFollowsSectionsOfTheKind();
    void strokes_data();
    void strokes();
    void copiesEndTheDayAt235959();
};

// Qt Test pairs this with halfHourGrid by its name and runs that slot once for each row.
void TestRecPlanRules::halfHourGrid_data()
{
    QTest::addColumn<int>("second");
    QTest::addColumn<int>("down");
    QTest::addColumn<int>("up");
    QTest::newRow("inside") << 4200 << 3600 << 5400;
    // AlignUp moves on to the next half hour even from a grid point, so the two results span a
    // cell instead of collapsing to nothing.
    QTest::newRow("on a half hour") << 3600 << 3600 << 5400;
    QTest::newRow("midnight") << 0 << 0 << 1800;
    // The next grid point would be 86400, but a day ends at 86399, so the last cell is one second
    // short.
    QTest::newRow("last second") << 86399 << 84600 << 86399;
    // 86400 is itself a multiple of 1800, yet it has to fall into the last cell, 23:30:00 to
    // 23:59:59, and not open a new one.
    QTest::newRow("bar's right end") << 86400 << 84600 << 86399;
}

void TestRecPlanRules::halfHourGrid()
{
    QFETCH(int, second);
    QFETCH(int, down);
    QFETCH(int, up);
    QCOMPARE(AlignDown(second), down);
    QCOMPARE(AlignUp(second), up);
}

void TestRecPlanRules::editModeFollowsSectionsOfTheKind()
{
    const RecPlanWeek week = ParseWeek(QStringLiteral("2=4 08:00:00-12:00:00"));
    const auto& day = week.stSections[2];
    QCOMPARE(UpdateEditMode(day, 0, 28800), EditErase);
    // Both ends of a section count as inside: 43200 is 12:00:00 and still erases, while one second
    // later draws.
    QCOMPARE(UpdateEditMode(day, 0, 43200), EditErase);
    QCOMPARE(UpdateEditMode(day, 0, 43201), EditDraw);
    // 30000 is 08:20:00, within the section, but its mask 4 lacks the kind of index 1, so the
    // stroke draws.
    QCOMPARE(UpdateEditMode(day, 1, 30000), EditDraw);
}

// Each row: the week before, the stroke (day, linked days, kind index, erase, range) and the days that change
// as they must read afterwards ("refused": the stroke changes nothing). Days not named keep their sections.
void TestRecPlanRules::strokes_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("day");
    QTest::addColumn<QList<int>>("linked");
    // An index, not a mask: in these rows index 0 draws mask 4, index 1 draws 1 and index 3 draws
    // 8.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("erase");
    QTest::addColumn<int>("begin");
    QTest::addColumn<int>("end");
    // The sections of a changed day are expected in the order of their kind index, mask 4 before 1
    // before 8, not in order of time.
    QTest::addColumn<QString>("after");

    const QList<int> none;
    // Six sections fill a day. The hour between neighbours keeps them from touching, so they can't
    // merge unless a stroke bridges a gap.
    const QString sixOnWednesday = QStringLiteral(
        "3=4 00:00:00-01:00:00, 4 02:00:00-03:00:00, 4 04:00:00-05:00:00, 4 06:00:00-07:00:00, "
        "4 08:00:00-09:00:00, 4 10:00:00-11:00:00");

    QTest::newRow("draw on an empty week")
        << QString() << 1 << none << 0 << false << 3600 << 10800 << QStringLiteral("1=4 01:00:00-03:00:00, _, _, _, _, _");
    QTest::newRow("touching ranges of one kind merge")
        << QStringLiteral("1=4 00:00:00-01:00:00") << 1 << none << 0 << false << 3600 << 5400
        << QStringLiteral("1=4 00:00:00-01:30:00, _, _, _, _, _");
    QTest::newRow("same times of two kinds combine")
        << QStringLiteral("1=4 08:00:00-09:00:00") << 1 << none << 1 << false << 28800 << 32400
        << QStringLiteral("1=5 08:00:00-09:00:00, _, _, _, _, _");
    QTest::newRow("overlapping kinds stay apart")
        << QStringLiteral("1=4 08:00:00-09:00:00") << 1 << none << 1 << false << 28800 << 30600
        << QStringLiteral("1=4 08:00:00-09:00:00, 1 08:00:00-08:30:00, _, _, _, _");
    // Mask 5 is 4 and 1 together. Once kind 1 loses 08:00 to 08:30 the times differ, so the two
    // need separate sections.
    QTest::newRow("erasing one kind splits a shared section")
        << QStringLiteral("1=5 08:00:00-09:00:00") << 1 << none << 1 << true << 28800 << 30600
        << QStringLiteral("1=4 08:00:00-09:00:00, 1 08:30:00-09:00:00, _, _, _, _");
    QTest::newRow("motion cuts its time out of MD&Alarm")
        << QStringLiteral("1=8 10:00:00-12:00:00") << 1 << none << 1 << false << 37800 << 39600
        << QStringLiteral("1=1 10:30:00-11:00:00, 8 10:00:00-10:30:00, 8 11:00:00-12:00:00, _, _, _");
    QTest::newRow("MD&Alarm cuts its time out of motion and alarm")
        << QStringLiteral("1=1 09:00:00-11:00:00, 2 10:00:00-12:00:00, 16 09:00:00-12:00:00") << 1 << none << 3
        << false << 36000 << 39600
        << QStringLiteral("1=1 09:00:00-10:00:00, 2 11:00:00-12:00:00, 8 10:00:00-11:00:00, 16 09:00:00-12:00:00, _, _");
    // Both sections lose 08:00 to 08:30 and leave two pieces each. The pieces still overlap and
    // stay four, unlike drawing, which joins ranges of one kind.
    QTest::newRow("erase cuts overlapping sections without merging")
        << QStringLiteral("1=4 00:00:00-18:00:00, 4 06:00:00-12:00:00") << 1 << none << 0 << true << 28800 << 30600
        << QStringLiteral("1=4 00:00:00-08:00:00, 4 06:00:00-08:00:00, 4 08:30:00-18:00:00, 4 08:30:00-12:00:00, _, _");
    QTest::newRow("untouched shared section comes back whole")
        << QStringLiteral("1=9 01:00:00-02:00:00") << 1 << none << 0 << false << 36000 << 37800
        << QStringLiteral("1=4 10:00:00-10:30:00, 9 01:00:00-02:00:00, _, _, _, _");
    // The linked list names the stroked day as well. Day 3 keeps its section of another kind
    // beside the new one.
    QTest::newRow("linked days change together")
        << QStringLiteral("3=2 05:00:00-06:00:00") << 1 << QList<int>{1, 3} << 0 << false << 0 << 1800
        << QStringLiteral("1=4 00:00:00-00:30:00, _, _, _, _, _; 3=4 00:00:00-00:30:00, 2 05:00:00-06:00:00, _, _, _, _");
    // Day 1 is empty and has room, but day 3 is full. One day that can't hold the result refuses
    // the stroke for all of them.
    QTest::newRow("a seventh section on a linked day refuses the stroke")
        << sixOnWednesday << 1 << QList<int>{1, 3} << 0 << false << 43200 << 45000 << QStringLiteral("refused");
    QTest::newRow("a seventh section on the stroked day is refused")
        << sixOnWednesday << 3 << none << 1 << false << 43200 << 45000 << QStringLiteral("refused");
    // A merged group stands where its last member stood: here the stroke, after the others.
    QTest::newRow("merging keeps a full day within six")
        << sixOnWednesday << 3 << none << 0 << false << 1800 << 9000
        << QStringLiteral("3=4 04:00:00-05:00:00, 4 06:00:00-07:00:00, 4 08:00:00-09:00:00, 4 10:00:00-11:00:00, "
                          "4 00:00:00-03:00:00, _");
    // Erasing can overflow too: cutting 08:10 to 08:20 out of the 08:00 section leaves two pieces,
    // which makes seven.
    QTest::newRow("erasing the middle of a full day is refused")
        << sixOnWednesday << 3 << none << 0 << true << 29400 << 30000 << QStringLiteral("refused");
}

void TestRecPlanRules::strokes()
{
    QFETCH(QString, before);
    QFETCH(int, day);
    QFETCH(QList<int>, linked);
    QFETCH(int, kind);
    QFETCH(bool, erase);
    QFETCH(int, begin);
    QFETCH(int, end);
    QFETCH(QString, after);

    const RecPlanWeek week = ParseWeek(before);
    // The output starts with recognisable content, so a refused stroke that wrote anything into it
    // would show.
    RecPlanWeek out = ParseWeek(QStringLiteral("0=31 01:02:03-04:05:06"));
    const RecPlanWeek untouchedOut = out;
    const bool ok = erase ? EraseRange(week, day, linked, kind, begin, end, out)
                          : DrawRange(week, day, linked, kind, begin, end, out);
    if (after == QLatin1String("refused")) {
        QVERIFY(!ok);
        QCOMPARE(WeekText(out), WeekText(untouchedOut));
        return;
    }
    QVERIFY(ok);
    // Relies on WeekText giving one line per day in day order, since the day number is used as the
    // index below.
    QStringList expected = WeekText(week).split(QLatin1Char('\n'));
    for (const QString& changed : after.split(QLatin1Char(';'))) {
        const int d = changed.section(QLatin1Char('='), 0, 0).trimmed().toInt();
        expected[d] = QStringLiteral("%1=%2").arg(d).arg(changed.section(QLatin1Char('='), 1));
    }
    QCOMPARE(WeekText(out), expected.join(QLatin1Char('\n')));
}

// Times past the end of the day are pulled back to 23:59:59, the begin as well as the end. The
// section from 24:30:00 therefore shrinks to a single moment but keeps its place.
void TestRecPlanRules::copiesEndTheDayAt235959()
{
    const RecPlanWeek week = ParseWeek(QStringLiteral("5=4 24:30:00-24:00:00, 2 10:00:00-24:00:00"));
    RecPlanWeek copy;
    CopyWeek(copy, week);
    QCOMPARE(DayText(copy.stSections[5]), QStringLiteral("4 23:59:59-23:59:59, 2 10:00:00-23:59:59, 0, 0, 0, 0"));
    // A stroke's result is such a copy too.
    RecPlanWeek out;
    // The stroke is on day 0 with no linked days, so day 5 can differ from the input only through
    // the copying.
    QVERIFY(DrawRange(week, 0, {}, 0, 0, 1800, out));
    QCOMPARE(DayText(out.stSections[5]), DayText(copy.stSections[5]));
}

QTEST_APPLESS_MAIN(TestRecPlanRules)
#include "tst_recplanrules.moc"
