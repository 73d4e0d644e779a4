// The range calendar as an operator picks with it: two clicks on days (in either order, across months)
// report the range and ask to be hidden; with the time editors shown "OK" reports instead; Esc only asks
// to be hidden; the restriction to today.

#include <QCalendarWidget>
#include <QPushButton>
#include <QTableView>
#include <QTimeEdit>
#include <QtTest>

#include "lxgui/lxcalendarex.h"

namespace {

// Clicks a day of the month shown. Days 14 to 22 appear once in the grid, so the day number finds them.
bool ClickDay(LXGUI::LXCalendarEx& calendar, int day)
{
    // Qt gives the day grid inside QCalendarWidget this object name. Should the lookup fail, the
    // function returns false and the caller's QVERIFY stops the test there.
    auto* view = calendar.Calendar()->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (!view || day < 14 || day > 22)
        return false;
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            // Cells that hold text, such as day names, turn into 0 under toInt() and so never
            // match a day from 14 to 22.
            if (index.data().toInt() == day) {
                // visualRect() is in viewport coordinates, so the click has to go to the viewport
                // and not to the view around it.
                const QPoint centre = view->visualRect(index).center();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
                return true;
            }
        }
    }
    return false;
}

// The year is fixed to 2024, the one init() selects, so the tests name just month and day.
QDateTime At(int month, int day, const QTime& time)
{
    return QDateTime(QDate(2024, month, day), time);
}

} // namespace

class TestLXCalendarEx : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoClicksPickARange();
    void timeEditorsWaitForOk();
    void escapeOnlyAsksToHide();
    void restrictionToToday();

private:
    std::unique_ptr<LXGUI::LXCalendarEx> m_calendar;
    std::unique_ptr<QSignalSpy> m_changed;
    std::unique_ptr<QSignalSpy> m_hide;
    // Both signals in the order they came. The spies count each signal but can't tell which of the
    // two was first.
    QStringList m_order;
};

void TestLXCalendarEx::init()
{
    // Each test gets its own calendar with 10 February 2024, 08:00 to 09:30, selected. The spies
    // are attached after that setup, so the counts start at 0 whatever the setters emit.
    m_calendar.reset(new LXGUI::LXCalendarEx);
    m_calendar->SetRestrcitDateRange(60);
    m_calendar->SetTimeEditVisible(false);
    m_calendar->SetSelDate(At(2, 10, QTime(8, 0)), At(2, 10, QTime(9, 30)));
    m_changed.reset(new QSignalSpy(m_calendar.get(), &LXGUI::LXCalendarEx::SgnDateTimeChanged));
    m_hide.reset(new QSignalSpy(m_calendar.get(), &LXGUI::LXCalendarEx::SgnCalendarHide));
    // One test object serves all the slots, so entries of the previous test would still be here.
    m_order.clear();
    connect(m_calendar.get(), &LXGUI::LXCalendarEx::SgnDateTimeChanged, this, [this]() { m_order << "changed"; });
    connect(m_calendar.get(), &LXGUI::LXCalendarEx::SgnCalendarHide, this, [this]() { m_order << "hide"; });
    // The day cells need their place on the screen before ClickDay() can aim at them.
    m_calendar->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_calendar.get()));
}

void TestLXCalendarEx::cleanup()
{
    // The spies watch the calendar, so they go before it. The two connections that fill m_order
    // end with the calendar and don't pile up from test to test.
    m_changed.reset();
    m_hide.reset();
    m_calendar.reset();
}

void TestLXCalendarEx::twoClicksPickARange()
{
    LXGUI::LXCalendarEx& calendar = *m_calendar;
    QDateTime from;
    QDateTime to;
    calendar.DateTimeRange(from, to);
    QCOMPARE(from, At(2, 10, QTime(8, 0)));
    QCOMPARE(to, At(2, 10, QTime(9, 30)));

    // Later day first: the range is put in order.
    QVERIFY(ClickDay(calendar, 20));
    // The first click only opens a pick: nothing is reported until the second one.
    QVERIFY(calendar.IsPicking());
    QCOMPARE(m_changed->count(), 0);
    QVERIFY(ClickDay(calendar, 15));
    QCOMPARE(m_order, (QStringList{"changed", "hide"}));
    calendar.DateTimeRange(from, to);
    // The times belong to the ends of the range and not to the clicks: 20 was clicked first, yet
    // 15 February gets 08:00 and 20 February gets 09:30.
    QCOMPARE(from, At(2, 15, QTime(8, 0)));
    QCOMPARE(to, At(2, 20, QTime(9, 30)));

    // Across a month.
    QVERIFY(ClickDay(calendar, 18));
    // Turning the page must not drop the pick begun on 18 February; the next click lands on 16
    // March and closes it.
    calendar.Calendar()->showNextMonth();
    QVERIFY(ClickDay(calendar, 16));
    // The counts run on from the first range, so 2 means one more report and one more request to
    // hide.
    QCOMPARE(m_changed->count(), 2);
    QCOMPARE(m_hide->count(), 2);
    calendar.DateTimeRange(from, to);
    QCOMPARE(from.date(), QDate(2024, 2, 18));
    QCOMPARE(to.date(), QDate(2024, 3, 16));

    // One day, clicked twice.
    QVERIFY(ClickDay(calendar, 21));
    QVERIFY(ClickDay(calendar, 21));
    calendar.DateTimeRange(from, to);
    QCOMPARE(from.date(), QDate(2024, 3, 21));
    QCOMPARE(to.date(), QDate(2024, 3, 21));
    QCOMPARE(m_changed->count(), 3);
}

void TestLXCalendarEx::timeEditorsWaitForOk()
{
    LXGUI::LXCalendarEx& calendar = *m_calendar;
    calendar.SetTimeEditVisible(true);
    QVERIFY(calendar.OkButton()->isVisible());
    QVERIFY(ClickDay(calendar, 14));
    QVERIFY(ClickDay(calendar, 22));
    // Both days are chosen by now, but with the editors shown the second click reports nothing.
    QCOMPARE(m_changed->count(), 0);
    calendar.ToTimeEdit()->setTime(QTime(17, 45, 0));
    QTest::mouseClick(calendar.OkButton(), Qt::LeftButton);
    QCOMPARE(m_order, (QStringList{"changed", "hide"}));
    QDateTime from;
    QDateTime to;
    calendar.DateTimeRange(from, to);
    // The begin keeps the 08:00 from init(), while the end takes the edited 17:45 in place of
    // 09:30.
    QCOMPARE(from, At(2, 14, QTime(8, 0)));
    QCOMPARE(to, At(2, 22, QTime(17, 45)));
}

void TestLXCalendarEx::escapeOnlyAsksToHide()
{
    LXGUI::LXCalendarEx& calendar = *m_calendar;
    QVERIFY(ClickDay(calendar, 17));
    QTest::keyClick(&calendar, Qt::Key_Escape);
    // The half-made pick is dropped without a "changed".
    QCOMPARE(m_order, QStringList{"hide"});
    QVERIFY(!calendar.IsPicking());
    // The next click starts a new pick.
    QVERIFY(ClickDay(calendar, 19));
    // Had the 17th survived Esc, this click would have closed the range 17 to 19 and reported it.
    QCOMPARE(m_changed->count(), 0);
    QVERIFY(ClickDay(calendar, 20));
    QDateTime from;
    QDateTime to;
    calendar.DateTimeRange(from, to);
    QCOMPARE(from.date(), QDate(2024, 2, 19));
    QCOMPARE(to.date(), QDate(2024, 2, 20));
}

void TestLXCalendarEx::restrictionToToday()
{
    LXGUI::LXCalendarEx& calendar = *m_calendar;
    // init() set 60, which leaves the days after today open; 3 makes today the last day, and going
    // back to 60 must lift that limit again.
    QCOMPARE(calendar.Calendar()->maximumDate() > QDate::currentDate().addYears(100), true);
    calendar.SetRestrcitDateRange(3);
    QCOMPARE(calendar.Calendar()->maximumDate(), QDate::currentDate());
    calendar.SetRestrcitDateRange(60);
    QVERIFY(calendar.Calendar()->maximumDate() > QDate::currentDate());
}

QTEST_MAIN(TestLXCalendarEx)
#include "tst_lxcalendarex.moc"
