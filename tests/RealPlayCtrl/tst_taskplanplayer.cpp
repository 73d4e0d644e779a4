// The plan engine on a stepped clock: tasks by span time, windows by stay time, the single-window end
// reports and the loop-time rules for hand-outs, stalls and clock changes.

#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/taskplanclock.h"
#include "RealPlayCtrl/taskplanplayer.h"

namespace {

ChnlInfo_t Entry(const char* id, int stay)
{
    ChnlInfo_t entry;
    entry.strChnlId = id;
    entry.nStreamType = 1;
    entry.nTimeSpan = stay;
    return entry;
}

MonitorTask_t MakeTask(const QString& name, int span, const QMap<int, QList<ChnlInfo_t>>& windows)
{
    MonitorTask_t task;
    task.strName = name;
    task.nSpanTime = span;
    task.nWindows = 4;
    task.mapWndChnls = windows;
    return task;
}

TaskPlanInfo_t MakePlan(const QList<MonitorTask_t>& tasks)
{
    TaskPlanInfo_t plan;
    plan.strPlanName = QStringLiteral("Tour");
    plan.lstTasks = tasks;
    return plan;
}

QByteArray IdOf(const QVariant& scene, int window)
{
    return QByteArray::fromStdString(scene.value<TaskScene_t>().value(window).strChnlId);
}

} // namespace

class TestTaskPlanPlayer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void windowsCycleByTheirStayTimes();
    void loopTimeRules_data();
    void loopTimeRules();
    void singleWindowEndReports_data();
    void singleWindowEndReports();
    void tasksFollowInOrderAndStartOver();

private:
    // Moves the clock on by ms and lets the engine tick once.
    void Step(int ms);
    // Steps of 50 ms until the engine hands out a new scene; the time stepped, or -1 after a minute.
    int MsUntilNextScene();

    TaskPlanPlayer* m_engine = nullptr;
    QDateTime m_now;
};

void TestTaskPlanPlayer::init()
{
    m_now = QDateTime(QDate(2024, 5, 6), QTime(10, 0));
    TaskPlanClock::SetSource([this] { return m_now; });
    m_engine = new TaskPlanPlayer;
}

void TestTaskPlanPlayer::cleanup()
{
    delete m_engine;
    m_engine = nullptr;
    TaskPlanClock::SetSource(nullptr);
}

void TestTaskPlanPlayer::Step(int ms)
{
    m_now = m_now.addMSecs(ms);
    m_engine->OnTimer();
}

int TestTaskPlanPlayer::MsUntilNextScene()
{
    QSignalSpy scenes(m_engine, &TaskPlanPlayer::SignalNextScene);
    for (int stepped = 50; stepped <= 60000; stepped += 50) {
        Step(50);
        if (!scenes.isEmpty())
            return stepped;
    }
    return -1;
}

void TestTaskPlanPlayer::windowsCycleByTheirStayTimes()
{
    m_engine->SetPlan(MakePlan({MakeTask(QStringLiteral("T"), 60,
                                         {{0, {Entry("1$1$0$0", 5), Entry("2$1$0$0", 10)}}, {1, {}}, {3, {Entry("3$1$0$0", 10)}}})}));
    QSignalSpy tasks(m_engine, &TaskPlanPlayer::SignalNextTask);
    QSignalSpy scenes(m_engine, &TaskPlanPlayer::SignalNextScene);
    QCOMPARE(m_engine->Start(), 0);
    QCOMPARE(m_engine->GetState(), int(TaskPlanPlayer::StatePlaying));
    QCOMPARE(tasks.size(), 1);
    // Every window's first entry; a window without entries is not part of the scene.
    const TaskScene_t first = tasks.at(0).at(2).value<TaskScene_t>();
    QCOMPARE(first.keys(), (QList<int>{0, 3}));
    QCOMPARE(IdOf(tasks.at(0).at(2), 0), QByteArray("1$1$0$0"));

    // Entry 1 from exactly 5000 ms, entry 0 again from exactly 15000 ms, then round again.
    QCOMPARE(MsUntilNextScene(), 5000);
    QCOMPARE(IdOf(scenes.last().at(0), 0), QByteArray("2$1$0$0"));
    QCOMPARE(scenes.last().at(0).value<TaskScene_t>().keys(), (QList<int>{0, 3}));
    QCOMPARE(MsUntilNextScene(), 10000);
    QCOMPARE(IdOf(scenes.last().at(0), 0), QByteArray("1$1$0$0"));
    QCOMPARE(MsUntilNextScene(), 5000);
    QCOMPARE(IdOf(scenes.last().at(0), 0), QByteArray("2$1$0$0"));
    QCOMPARE(tasks.size(), 1);
}

void TestTaskPlanPlayer::loopTimeRules_data()
{
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<int>("jump");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("counted");

    const QString ignored = QStringLiteral("TaskPlanPlayer::Time error is ignored. Value: %1");
    const QString modified = QStringLiteral("TaskPlanPlayer::GetLoopTime Datetime is modified. Value: %1");
    QTest::newRow("hand-out took 5 s") << 0 << 5000 << ignored.arg(5000) << 3000;
    QTest::newRow("hand-out took 1.2 s") << 0 << 1200 << ignored.arg(1200) << 1200;
    QTest::newRow("hand-out took 100 ms") << 0 << 100 << QString() << 100;
    QTest::newRow("clock set back at a hand-out") << 0 << -3600000 << ignored.arg(-3600000) << 1;
    QTest::newRow("clock set back an hour") << 2 << -3600000 << modified.arg(-3600000) << 50;
    QTest::newRow("clock set forward a day") << 2 << 86400000 << modified.arg(86400000) << 50;
    QTest::newRow("a stall of 300 ms") << 2 << 300 << modified.arg(300) << 50;
    QTest::newRow("a long tick of 250 ms") << 2 << 250 << QString() << 250;
}

void TestTaskPlanPlayer::loopTimeRules()
{
    QFETCH(int, ticksBefore);
    QFETCH(int, jump);
    QFETCH(QString, message);
    QFETCH(int, counted);
    m_engine->SetPlan(MakePlan({MakeTask(QStringLiteral("T"), 60, {{0, {Entry("1$1$0$0", 5), Entry("2$1$0$0", 10)}}})}));
    QCOMPARE(m_engine->Start(), 0);
    for (int i = 0; i < ticksBefore; ++i)
        Step(50);
    if (!message.isEmpty())
        QTest::ignoreMessage(QtDebugMsg, message.toUtf8().constData());
    Step(jump);
    // The second entry is due at 5000 ms of play time; what the jump counted decides how far that is.
    const int played = ticksBefore * 50 + counted;
    QCOMPARE(MsUntilNextScene(), (5000 - played + 49) / 50 * 50);
}

void TestTaskPlanPlayer::singleWindowEndReports_data()
{
    QTest::addColumn<bool>("cyclingNeighbour");
    QTest::addColumn<QList<int>>("reportTimes"); // first and last report of the first task, in ms
    QTest::newRow("alone") << false << QList<int>{10050, 29950};
    QTest::newRow("beside a window cycling every 5 s") << true << QList<int>{};
}

void TestTaskPlanPlayer::singleWindowEndReports()
{
    QFETCH(bool, cyclingNeighbour);
    QFETCH(QList<int>, reportTimes);
    QMap<int, QList<ChnlInfo_t>> windows{{2, {Entry("1$1$0$0", 10)}}};
    if (cyclingNeighbour)
        windows.insert(0, {Entry("2$1$0$0", 5), Entry("3$1$0$0", 5)});
    m_engine->SetPlan(MakePlan({MakeTask(QStringLiteral("T"), 30, windows)}));
    QSignalSpy ended(m_engine, QOverload<QList<int>>::of(&TaskPlanPlayer::SignalPlayEnd));
    QSignalSpy tasks(m_engine, &TaskPlanPlayer::SignalNextTask);
    QCOMPARE(m_engine->Start(), 0);

    QList<int> times;
    for (int t = 50; t <= 30000; t += 50) {
        const int before = ended.size();
        Step(50);
        if (ended.size() > before) {
            QCOMPARE(ended.last().at(0).value<QList<int>>(), QList<int>{2});
            times << t;
        }
    }
    // The next task (here the same one again) starts at 30000 ms and resets the window's time.
    QCOMPARE(tasks.size(), 2);
    if (reportTimes.isEmpty()) {
        QVERIFY(times.isEmpty());
        return;
    }
    QCOMPARE(times.first(), reportTimes.first());
    QCOMPARE(times.last(), reportTimes.last());
    QCOMPARE(times.size(), (reportTimes.last() - reportTimes.first()) / 50 + 1);
}

void TestTaskPlanPlayer::tasksFollowInOrderAndStartOver()
{
    const QMap<int, QList<ChnlInfo_t>> one{{0, {Entry("1$1$0$0", 10)}}};
    m_engine->SetPlan(MakePlan({MakeTask(QStringLiteral("T1"), 1, one), MakeTask(QStringLiteral("T2"), 0, one),
                                MakeTask(QStringLiteral("T3"), 2, one)}));
    QSignalSpy tasks(m_engine, &TaskPlanPlayer::SignalNextTask);
    QSignalSpy ended(m_engine, QOverload<>::of(&TaskPlanPlayer::SignalPlayEnd));
    QCOMPARE(m_engine->Start(), 0);
    QStringList seen{tasks.last().at(0).toString() + QStringLiteral("@0")};
    for (int t = 50; t <= 3100; t += 50) {
        const int before = tasks.size();
        Step(50);
        if (tasks.size() > before)
            seen << tasks.last().at(0).toString() + QStringLiteral("@%1").arg(t);
    }
    // A span of 0 is replaced at the first tick; after the last task the first starts again.
    QCOMPARE(seen, (QStringList{"T1@0", "T2@1000", "T3@1050", "T1@3050"}));

    // Start while playing restarts at the first task; Stop ends the play and says so.
    Step(50);
    QCOMPARE(m_engine->Start(), 0);
    QCOMPARE(tasks.last().at(0).toString(), QStringLiteral("T1"));
    QCOMPARE(ended.size(), 0);
    QCOMPARE(m_engine->Stop(), 0);
    QCOMPARE(ended.size(), 1);
    QCOMPARE(m_engine->GetState(), int(TaskPlanPlayer::StateStopped));
    QCOMPARE(m_engine->UnloadPlan(), 0);
    QCOMPARE(m_engine->Start(), -1);
    QCOMPARE(m_engine->Stop(), -1);
}

QTEST_GUILESS_MAIN(TestTaskPlanPlayer)
#include "tst_taskplanplayer.moc"
