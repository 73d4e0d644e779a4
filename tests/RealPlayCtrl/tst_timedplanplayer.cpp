// The timed plan player on a stepped clock: which plan the day or week schedules make due, and that a due
// plan whose tasks equal those already playing is not started again.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/taskplanclock.h"
#include "RealPlayCtrl/taskplanplayer.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/timedplanplayerforreal.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {

// A plan of one task whose span time tells plans apart (equal spans: equal task lists).
TaskPlanInfo_t MakePlan(const QString& name, int span)
{
    // The channel and the task name are the same for each plan, which leaves the span as the one
    // thing that can make two task lists differ.
    ChnlInfo_t entry;
    entry.strChnlId = "7$1$0$0";
    entry.nStreamType = 1;
    MonitorTask_t task;
    task.strName = QStringLiteral("t");
    task.nSpanTime = span;
    task.mapWndChnls[0] << entry;
    TaskPlanInfo_t plan;
    plan.strPlanName = name;
    plan.lstTasks << task;
    return plan;
}

// "A D 08:00 12:00": plan A's day plan; "B 6 08:00 12:00": plan B on Saturday.
void AddInterval(QMap<QString, TaskPlanInfo_t>& plans, const QString& line)
{
    const QStringList parts = line.split(QLatin1Char(' '));
    // operator[] would add an unknown name as a plan without strPlanName, which the store refuses.
    // The names used here have to be among those that Store has inserted.
    TaskPlanInfo_t& plan = plans[parts.at(0)];
    // Anything but D is taken as an index into the week, 0 for Sunday to 6 for Saturday, and is
    // not checked against that range.
    QList<QTime>& list = parts.at(1) == QLatin1String("D") ? plan.lstDayPlan : plan.arrWeekPlan[size_t(parts.at(1).toInt())];
    // A schedule is a flat list in which begin and end alternate, so both are appended together.
    // Several lines for one plan follow each other.
    list << QTime::fromString(parts.at(2), QStringLiteral("hh:mm")) << QTime::fromString(parts.at(3), QStringLiteral("hh:mm"));
}

} // namespace

class TestTimedPlanPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void duePlan_data();
    void duePlan();
    void equalTaskListsAreNotRestarted();
    void editsReachThePlayAtTheNextCheck();

private:
    // Stores plans A and B (different tasks unless sameTasks) with the intervals.
    void Store(const QStringList& intervals, bool week, bool sameTasks = false);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<TaskPlanSchemeManager> m_store;
    // What the player takes as the present time. A test steps the clock by assigning to it.
    QDateTime m_now;
};

void TestTimedPlanPlayer::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new TaskPlanSchemeManager);
    // The application gets a plain pointer while m_store keeps the ownership, so the pointer has
    // to be changed whenever m_store is.
    TalClientApp().m_pTaskPlanSchemeManager = m_store.get();
    TaskPlanClock::SetSource([this] { return m_now; });
}

void TestTimedPlanPlayer::cleanup()
{
    // The source holds this object's address, so it is taken out again after each run.
    TaskPlanClock::SetSource(nullptr);
    // Cleared before the store is deleted, so that the application is not left with a pointer to a
    // deleted store.
    TalClientApp().m_pTaskPlanSchemeManager = nullptr;
    m_store.reset();
    m_env.reset();
}

void TestTimedPlanPlayer::Store(const QStringList& intervals, bool week, bool sameTasks)
{
    QMap<QString, TaskPlanInfo_t> plans;
    // QMap sorts by key, so A is added to the store before B whatever the order of the lines. The
    // rows with one start time rely on this.
    plans.insert(QStringLiteral("A"), MakePlan(QStringLiteral("A"), 10));
    plans.insert(QStringLiteral("B"), MakePlan(QStringLiteral("B"), sameTasks ? 10 : 20));
    for (const QString& line : intervals)
        AddInterval(plans, line);
    for (const TaskPlanInfo_t& plan : qAsConst(plans))
        QCOMPARE(m_store->AddTaskPlan(plan), 0);
    m_store->SetDayPlan(!week);
}

void TestTimedPlanPlayer::duePlan_data()
{
    QTest::addColumn<QStringList>("intervals");
    QTest::addColumn<bool>("week");
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("due");

    // 6 May 2024 is a Monday, with the Sunday of 5 May before it and the Saturday of 11 May after
    // it.
    const QDate monday(2024, 5, 6);
    const QStringList morning = {QStringLiteral("A D 08:00 12:00")};
    // The three rows fix the bounds: the begin belongs to the interval and the end does not. At
    // 08:00 A is due, at 12:00 it no longer is.
    QTest::newRow("before the start") << morning << false << QDateTime(monday, QTime(7, 59, 59)) << QString();
    QTest::newRow("at the start") << morning << false << QDateTime(monday, QTime(8, 0)) << QStringLiteral("A");
    QTest::newRow("the end is outside") << morning << false << QDateTime(monday, QTime(12, 0)) << QString();

    const QStringList overlapping = {QStringLiteral("A D 08:00 10:00"), QStringLiteral("B D 09:00 11:00")};
    QTest::newRow("overlap: earlier start wins") << overlapping << false << QDateTime(monday, QTime(9, 30)) << QStringLiteral("A");
    QTest::newRow("overlap: then the later") << overlapping << false << QDateTime(monday, QTime(10, 30)) << QStringLiteral("B");

    // Of two intervals with one start, the plan later in the store's order stays, with its own end.
    const QStringList sameStart = {QStringLiteral("A D 08:00 10:00"), QStringLiteral("B D 08:00 09:00")};
    QTest::newRow("same start: later plan") << sameStart << false << QDateTime(monday, QTime(8, 30)) << QStringLiteral("B");
    // B has replaced A's interval altogether. At 09:30 A's own interval would run until 10:00, yet
    // nothing is due because B ended at 09:00.
    QTest::newRow("same start: earlier one gone") << sameStart << false << QDateTime(monday, QTime(9, 30)) << QString();

    // A gets a day schedule over almost the whole day besides its Sunday, so a mix-up of the two
    // modes would show at once.
    const QStringList weekly = {QStringLiteral("A 0 08:00 12:00"), QStringLiteral("B 6 08:00 12:00"),
                                QStringLiteral("A D 00:00 23:59")};
    QTest::newRow("Sunday list") << weekly << true << QDateTime(QDate(2024, 5, 5), QTime(9, 0)) << QStringLiteral("A");
    QTest::newRow("Saturday list") << weekly << true << QDateTime(QDate(2024, 5, 11), QTime(9, 0)) << QStringLiteral("B");
    QTest::newRow("week mode ignores the day plan") << weekly << true << QDateTime(monday, QTime(9, 0)) << QString();
    QTest::newRow("day mode ignores the week") << weekly << false << QDateTime(QDate(2024, 5, 11), QTime(9, 0)) << QStringLiteral("A");
}

void TestTimedPlanPlayer::duePlan()
{
    QFETCH(QStringList, intervals);
    QFETCH(bool, week);
    QFETCH(QDateTime, when);
    QFETCH(QString, due);
    Store(intervals, week);
    // Set before the player is switched on, because SetOn already looks for the due plan and does
    // not wait for the timer.
    m_now = when;

    TimedPlanPlayerForReal timed;
    // Both spies have to exist before SetOn, or they would miss the signals sent during that call.
    QSignalSpy busy(&timed, &TimedPlanPlayerForReal::SignalIsBusy);
    QSignalSpy named(&timed, &TimedPlanPlayerForReal::SignalTimedTaskPlayName);
    QCOMPARE(timed.SetOn(true), 0);
    QCOMPARE(timed.IsBusy(), !due.isEmpty());
    // Nothing due means no signal at all, not one that says false.
    QCOMPARE(busy.size(), due.isEmpty() ? 0 : 1);
    QCOMPARE(named.size(), due.isEmpty() ? 0 : 1);
    if (!due.isEmpty())
        QCOMPARE(named.at(0).at(0).toString(), due);
    // The player is empty when nothing is due, not stopped; that state follows only from a play
    // that was switched off. The cast gives QCOMPARE the same type on both sides.
    QCOMPARE(timed.GetPlayer()->GetState(), int(due.isEmpty() ? TaskPlanPlayer::StateEmpty : TaskPlanPlayer::StatePlaying));
}

void TestTimedPlanPlayer::equalTaskListsAreNotRestarted()
{
    for (const bool sameTasks : {true, false}) {
        // The second round needs an empty store, as adding A and B again would be refused for
        // their used names. The player of the first round is already gone by then.
        m_store.reset(new TaskPlanSchemeManager);
        TalClientApp().m_pTaskPlanSchemeManager = m_store.get();
        Store({QStringLiteral("A D 08:00 09:00"), QStringLiteral("B D 09:00 10:00")}, false, sameTasks);
        m_now = QDateTime(QDate(2024, 5, 6), QTime(8, 30));
        TimedPlanPlayerForReal timed;
        QSignalSpy named(&timed, &TimedPlanPlayerForReal::SignalTimedTaskPlayName);
        QSignalSpy tasks(timed.GetPlayer(), &TaskPlanPlayer::SignalNextTask);
        timed.SetOn(true);
        QCOMPARE(named.size(), 1);
        QCOMPARE(tasks.size(), 1);

        // B takes over at 09:00; with A's tasks, A's play simply goes on.
        m_now = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
        // Called directly in place of the timer, so the test does not have to wait.
        timed.OnCheckTimer();
        // With equal tasks the name is not announced either, so listeners go on showing A while
        // B's interval runs.
        QCOMPARE(named.size(), sameTasks ? 1 : 2);
        QCOMPARE(tasks.size(), sameTasks ? 1 : 2);
        QCOMPARE(timed.GetPlayer()->GetState(), int(TaskPlanPlayer::StatePlaying));
    }
}

void TestTimedPlanPlayer::editsReachThePlayAtTheNextCheck()
{
    Store({QStringLiteral("A D 08:00 12:00")}, false);
    m_now = QDateTime(QDate(2024, 5, 6), QTime(9, 0));
    TimedPlanPlayerForReal timed;
    QSignalSpy named(&timed, &TimedPlanPlayerForReal::SignalTimedTaskPlayName);
    QSignalSpy tasks(timed.GetPlayer(), &TaskPlanPlayer::SignalNextTask);
    timed.SetOn(true);
    QCOMPARE(tasks.size(), 1);

    // A schedule change alone leaves the play alone.
    TaskPlanInfo_t a;
    QCOMPARE(m_store->GetTaskPlan(QStringLiteral("A"), &a), 0);
    // The wider interval still contains 09:00, so A stays due and only its times differ.
    a.lstDayPlan = {QTime(7, 0), QTime(13, 0)};
    QCOMPARE(m_store->ModifyTaskPlan(QStringLiteral("A"), a), 0);
    timed.OnCheckTimer();
    QCOMPARE(tasks.size(), 1);
    QCOMPARE(named.size(), 1);

    // Changed tasks start the plan over from its first task.
    a.lstTasks.first().nSpanTime = 30;
    QCOMPARE(m_store->ModifyTaskPlan(QStringLiteral("A"), a), 0);
    timed.OnCheckTimer();
    QCOMPARE(tasks.size(), 2);
    QCOMPARE(named.size(), 2);

    // Switched off while due: the play stops, but the interval still counts as busy.
    QSignalSpy busy(&timed, &TimedPlanPlayerForReal::SignalIsBusy);
    // The busy spy was made just before this call, so it counts neither the signal from the start
    // nor anything earlier.
    timed.SetOn(false);
    QCOMPARE(timed.GetPlayer()->GetState(), int(TaskPlanPlayer::StateStopped));
    timed.OnCheckTimer();
    QVERIFY(timed.IsBusy());
    // The state was busy before and still is, and so no signal is sent.
    QCOMPARE(busy.size(), 0);
}

QTEST_MAIN(TestTimedPlanPlayer)
#include "tst_timedplanplayer.moc"
