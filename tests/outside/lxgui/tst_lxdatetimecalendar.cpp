/*
 * Drives the two-month range picker with clicks and keys and reads back the range, its text and
 * the day marks. Keys go to the day grid inside each month panel, where QCalendarWidget handles
 * them, and DateTimeRange() then gives what the panels and time editors add up to. The first test
 * uses fixed days in 2026; the second counts from the current date, because the restriction it
 * checks depends on it.
 */
#include <QtTest>

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>

#include "lxgui/lxdatetimecalendar.h"

namespace {
// The day grid of a month panel, where the operator's keys go.
QTableView* Grid(QCalendarWidget* calendar)
{
    return calendar->findChild<QTableView*>();
}
} // namespace

class TestLXDateTimeCalendar : public QObject
{
    Q_OBJECT
private slots:
    void operatorPicksTheRangeOnTwoMonths();
    void restrictionKeepsFutureDaysAway();
};

void TestLXDateTimeCalendar::operatorPicksTheRangeOnTwoMonths()
{
    LXGUI::LXDateTimeCalendar calendar;
    calendar.resize(260, 40);
    calendar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&calendar));
    const QDate day(2026, 3, 10);
    calendar.SetSelDate(QDateTime(day, QTime(0, 0)), QDateTime(day, QTime(23, 59, 59)));
    QCOMPARE(calendar.RangeText(), QStringLiteral("2026-03-10 00:00:00\n2026-03-10 23:59:59"));

    // A click on the closed picker opens the two months.
    QTest::mouseClick(calendar.findChild<QPushButton*>(), Qt::LeftButton);
    QVERIFY(calendar.IsPopupVisible());
    QSignalSpy beginMonth(&calendar, &LXGUI::LXDateTimeCalendar::SgnStartYearMonthChanged);
    QSignalSpy endMonth(&calendar, &LXGUI::LXDateTimeCalendar::SgnEndYearMonthChanged);

    // The begin goes back a month on its own panel; the end stays where it was.
    QTest::keyClick(Grid(calendar.StartCalendar()), Qt::Key_PageUp);
    QCOMPARE(beginMonth.count(), 1);
    QCOMPARE(beginMonth.at(0), (QList<QVariant>{2026, 2}));
    QCOMPARE(endMonth.count(), 0);
    // Left goes back one day, from 10 to 9 March.
    QTest::keyClick(Grid(calendar.EndCalendar()), Qt::Key_Left);
    calendar.StartTimeEdit()->setTime(QTime(22, 30));
    QDateTime begin;
    QDateTime end;
    calendar.DateTimeRange(begin, end);
    QCOMPARE(begin, QDateTime(QDate(2026, 2, 10), QTime(22, 30)));
    // The end's time was never touched, so it is still the 23:59:59 given to SetSelDate().
    QCOMPARE(end, QDateTime(QDate(2026, 3, 9), QTime(23, 59, 59)));
    QCOMPARE(calendar.RangeText(), QStringLiteral("2026-02-10 22:30:00\n2026-03-09 23:59:59"));

    // Marks are per panel and go all at once.
    calendar.SetStartRecordDate(2026, 2, 3, true);
    calendar.SetEndRecordDate(2026, 3, 4, true);
    // The same day is asked of both panels, since a mark on one must not show on the other.
    QVERIFY(calendar.IsStartRecordDate(QDate(2026, 2, 3)) && !calendar.IsEndRecordDate(QDate(2026, 2, 3)));
    QVERIFY(calendar.IsEndRecordDate(QDate(2026, 3, 4)));
    calendar.SetEndRecordDate(2026, 3, 4, false);
    QVERIFY(!calendar.IsEndRecordDate(QDate(2026, 3, 4)));
    calendar.ClearRecord();
    QVERIFY(!calendar.IsStartRecordDate(QDate(2026, 2, 3)));
}

void TestLXDateTimeCalendar::restrictionKeepsFutureDaysAway()
{
    const QDate today = QDate::currentDate();
    // Mode 0 allows days after today, mode 3 does not; the same keys are pressed in both.
    for (int mode : {0, 3}) {
        LXGUI::LXDateTimeCalendar calendar;
        calendar.SetSelDate(QDateTime(today, QTime(0, 0)), QDateTime(today, QTime(23, 59, 59)));
        calendar.SetRestrcitDateRange(mode);
        calendar.ShowPopup();
        // The end moves first, so the begin is never asked to pass it. In mode 0 both reach
        // tomorrow, in mode 3 both stay on today.
        QTest::keyClick(Grid(calendar.EndCalendar()), Qt::Key_Right);
        QTest::keyClick(Grid(calendar.StartCalendar()), Qt::Key_Right);
        QDateTime begin;
        QDateTime end;
        calendar.DateTimeRange(begin, end);
        QCOMPARE(end.date(), mode == 0 ? today.addDays(1) : today);
        QCOMPARE(begin.date(), mode == 0 ? today.addDays(1) : today);
        // The end cannot go before the begin's day.
        if (mode == 3) {
            // The begin goes to yesterday. The end follows with the first Left, and the second
            // Left would take it a day before the begin, so it stays on yesterday.
            QTest::keyClick(Grid(calendar.StartCalendar()), Qt::Key_Left);
            QTest::keyClick(Grid(calendar.EndCalendar()), Qt::Key_Left);
            QTest::keyClick(Grid(calendar.EndCalendar()), Qt::Key_Left);
            calendar.DateTimeRange(begin, end);
            QCOMPARE(end.date(), today.addDays(-1));
        }
    }
}

QTEST_MAIN(TestLXDateTimeCalendar)
#include "tst_lxdatetimecalendar.moc"
