/*
 * Checks the record-day marks a QueryRecordDays object puts on a calendar against days worked out
 * from the simulator's record schedule. The helpers build both lists: one reads the simulator, the
 * other asks the calendar day by day. Each test checks or unchecks channels, or turns a month,
 * then compares the two. Answers arrive through the event loop, so the tests poll for marks an
 * answer brings and compare at once where a call must act before returning.
 */
#include <QtTest>

#include <QCalendarWidget>

#include "PlayBackCtrl/Query/queryrecorddays.h"
#include "lxgui/lxdatetimecalendar.h"
#include "nexa/repliocomponents.h"
#include "outside/nexa/nexatestsdk.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"

namespace {
// The serial, address and channel count are repeated in the AddDevice call in init, so change them
// together.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Yard Recorder" serial="DAY-NVR-4" address="10.5.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="4" prefix="Yard"/>
  </Device>
</SimSite>
)";
const qint64 kDeviceId = 0x600000001LL;

// Index 0 gives "25769803777$1$0$2001". Only 0 to 3 match the channel numbers registered in init.
QString ChannelId(int index)
{
    return QStringLiteral("%1$1$0$%2").arg(kDeviceId).arg(2001 + index);
}

// The days of the month on which the channel has records the recorder still keeps, by its schedule.
QList<int> ScheduledDays(int channel, int year, int month)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QDate first(year, month, 1);
    QList<int> days;
    for (int day = 1; day <= first.daysInMonth(); ++day) {
        const QDate date(year, month, day);
        // Both ends are local midnights rather than a fixed 86400 seconds apart, so days with a
        // clock change keep their true length.
        const qint64 from = QDateTime(date, QTime(0, 0)).toSecsSinceEpoch();
        // Today is cut off just after the present. For a later day this end falls before from, and
        // the std::max below turns the reversed range into an empty one.
        const qint64 to = std::min(QDateTime(date.addDays(1), QTime(0, 0)).toSecsSinceEpoch(), now + 1);
        for (const auto& span : Sim::RecordsBetween(channel, from, std::max(from, to))) {
            // A span counts by its start: one that began before the oldest kept second is skipped
            // even if it ends later. One match is enough, and the break keeps each day in the list
            // once.
            if (span.startSecs >= Sim::OldestKeptSecs(now)) {
                days << day;
                break;
            }
        }
    }
    return days;
}

// The days the calendar marks on one side for that month.
QList<int> Marked(const LXGUI::LXDateTimeCalendar& calendar, bool beginSide, int year, int month)
{
    QList<int> days;
    for (int day = 1; day <= QDate(year, month, 1).daysInMonth(); ++day) {
        const QDate date(year, month, day);
        if (beginSide ? calendar.IsStartRecordDate(date) : calendar.IsEndRecordDate(date))
            days << day;
    }
    return days;
}
} // namespace

class TestQueryRecordDays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void marksFollowTheScheduleForOneAndTwoMonths();
    void uncheckingRemovesMarks();
    void monthChangeClearsAndAsksAgain();
    void answerAfterTheOwnerWentIsDropped();

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<LXGUI::LXDateTimeCalendar> m_calendar;
    std::unique_ptr<QueryRecordDays> m_days;
    QDate m_today;
    QDate m_lastMonth;
};

void TestQueryRecordDays::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

// Runs before each test, so marks and checked channels do not carry over. The calendar starts with
// both sides on the current month, which the tests rely on.
void TestQueryRecordDays::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    m_sdk->AddDevice(kDeviceId, "DAY-NVR-4", "10.5.0.5", {2001, 2002, 2003, 2004});
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_today = QDate::currentDate();
    // Going back from the first of the month avoids day clamping: 31 March becomes 1 March, then 1
    // February. January leads to December of the year before.
    m_lastMonth = QDate(m_today.year(), m_today.month(), 1).addMonths(-1);
    m_calendar.reset(new LXGUI::LXDateTimeCalendar);
    m_calendar->SetSelDate(QDateTime(m_today, QTime(0, 0)), QDateTime(m_today, QTime(23, 59, 59)));
    m_calendar->SetRestrcitDateRange(3);
    m_days.reset(new QueryRecordDays);
    m_days->SetQueryComponent(m_query.get());
    m_days->SetDateTimeCalendar(m_calendar.get());
}

void TestQueryRecordDays::cleanup()
{
    // The marks object was handed plain pointers to the calendar and the query component, so it
    // goes before them; the component likewise goes before the SDK entity it was given.
    m_days.reset();
    m_calendar.reset();
    m_query.reset();
    m_sdk.reset();
    Sim::MediaRules::Instance()->Reset();
}

void TestQueryRecordDays::marksFollowTheScheduleForOneAndTwoMonths()
{
    const int year = m_today.year();
    const int month = m_today.month();
    // Both sides show this month: one answer marks both.
    m_days->AddRecordDayChannel(ChannelId(0));
    const QList<int> expected = ScheduledDays(0, year, month);
    // With an empty expected list the polling comparison below would pass before any answer came.
    QVERIFY(expected.contains(m_today.day()));
    QTRY_COMPARE(Marked(*m_calendar, true, year, month), expected);
    QCOMPARE(Marked(*m_calendar, false, year, month), expected);

    // A range over two months: the begin side shows last month, the end side this month.
    m_calendar->SetSelDate(QDateTime(m_lastMonth.addDays(m_lastMonth.daysInMonth() - 1), QTime(12, 0)),
                           QDateTime(QDate(year, month, 1), QTime(12, 0)));
    QCOMPARE(m_days->BeginMonth(), m_lastMonth.month());
    m_days->AddRecordDayChannel(ChannelId(2));
    QList<int> lastMonthDays = ScheduledDays(0, m_lastMonth.year(), m_lastMonth.month());
    for (int day : ScheduledDays(2, m_lastMonth.year(), m_lastMonth.month())) {
        if (!lastMonthDays.contains(day))
            lastMonthDays << day;
    }
    // The second channel's extra days were appended at the end, while Marked returns ascending
    // days and list comparison depends on order.
    std::sort(lastMonthDays.begin(), lastMonthDays.end());
    QTRY_COMPARE(Marked(*m_calendar, true, m_lastMonth.year(), m_lastMonth.month()), lastMonthDays);
    // Channel 2 is checked too, so this holds only while it adds no day this month that channel 0
    // lacks.
    QTRY_COMPARE(Marked(*m_calendar, false, year, month), expected);
    // Days after today are never marked.
    QVERIFY(!Marked(*m_calendar, false, year, month).contains(m_today.day() + 1));
}

void TestQueryRecordDays::uncheckingRemovesMarks()
{
    const int year = m_today.year();
    const int month = m_today.month();
    m_days->AddRecordDayChannel(ChannelId(3));
    QTRY_COMPARE(Marked(*m_calendar, true, year, month), ScheduledDays(3, year, month));
    m_days->AddRecordDayChannel(ChannelId(1));

    // While another checked channel has records on a day, the day stays marked.
    m_days->RemoveRecordDayChannel(ChannelId(3));
    QTRY_COMPARE(Marked(*m_calendar, true, year, month), ScheduledDays(1, year, month));
    m_days->RemoveRecordDayChannel(ChannelId(1));
    // Compared without polling: removing the last channel must clear the marks before the call
    // returns.
    QCOMPARE(Marked(*m_calendar, true, year, month), QList<int>());
    QCOMPARE(Marked(*m_calendar, false, year, month), QList<int>());

    // Emptying everything clears the marks at once, and later month changes ask for nobody.
    m_days->AddRecordDayChannel(ChannelId(1));
    QTRY_VERIFY(!Marked(*m_calendar, true, year, month).isEmpty());
    m_days->ClearRecordDays();
    QCOMPARE(Marked(*m_calendar, true, year, month), QList<int>());
    m_calendar->ShowStartMonth(m_lastMonth.year(), m_lastMonth.month());
    // Missing marks cannot be polled for, since an empty list would match at once. The wait gives
    // a stray answer time to show up.
    QTest::qWait(100);
    QCOMPARE(Marked(*m_calendar, true, m_lastMonth.year(), m_lastMonth.month()), QList<int>());
}

void TestQueryRecordDays::monthChangeClearsAndAsksAgain()
{
    const int year = m_today.year();
    const int month = m_today.month();
    m_days->AddRecordDayChannel(ChannelId(0));
    QTRY_COMPARE(Marked(*m_calendar, false, year, month), ScheduledDays(0, year, month));

    // Turning the begin side away clears every mark before any answer comes.
    const QDate older = QDate(year, month, 1).addMonths(-14);
    QSignalSpy turned(m_calendar.get(), &LXGUI::LXDateTimeCalendar::SgnStartYearMonthChanged);
    m_calendar->ShowStartMonth(older.year(), older.month());
    QCOMPARE(turned.count(), 1);
    QCOMPARE(turned.at(0), (QList<QVariant>{older.year(), older.month()}));
    QCOMPARE(Marked(*m_calendar, false, year, month), QList<int>());
    // The old month holds nothing the recorder keeps; the end side is drawn again with the answer.
    QTRY_COMPARE(Marked(*m_calendar, false, year, month), ScheduledDays(0, year, month));
    // Checked after the end side is redrawn, so the empty begin side is seen once an answer has
    // arrived, not merely before it.
    QCOMPARE(Marked(*m_calendar, true, older.year(), older.month()), QList<int>());

    // Back to last month: its days come.
    m_calendar->ShowStartMonth(m_lastMonth.year(), m_lastMonth.month());
    QTRY_COMPARE(Marked(*m_calendar, true, m_lastMonth.year(), m_lastMonth.month()),
                 ScheduledDays(0, m_lastMonth.year(), m_lastMonth.month()));
}

void TestQueryRecordDays::answerAfterTheOwnerWentIsDropped()
{
    // The answers are on their way when the marks go with their tree.
    m_days->AddRecordDayChannel(ChannelId(0));
    m_days->AddRecordDayChannel(ChannelId(1));
    // No event loop runs between the two requests and this reset, so the owner is destroyed before
    // queued answers can reach it; the wait below then lets them arrive.
    m_days.reset();
    QTest::qWait(150);
    // The component keeps serving others.
    QueryRecordDays other;
    // The component and calendar outlived the first owner, and this local one is destroyed before
    // cleanup releases them.
    other.SetQueryComponent(m_query.get());
    other.SetDateTimeCalendar(m_calendar.get());
    other.AddRecordDayChannel(ChannelId(2));
    QTRY_VERIFY(m_calendar->IsStartRecordDate(m_today));
}

QTEST_MAIN(TestQueryRecordDays)
#include "tst_queryrecorddays.moc"
