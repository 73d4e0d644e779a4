// The plans of TaskScheme.xml as the players and the live view read them: names, records with the
// reader's repairs, the day/week flag, and the listeners told after a load.

#include <QTemporaryDir>
#include <QtTest>

#include "RealPlayCtrl/imonitorplanlistener.h"
#include "RealPlayCtrl/monitorplaninfo.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "support/testfiles.h"

namespace {

const QByteArray kScheme =
    "<MonitorPlanScheme version=\"2.0\" BeWeekPlan=\"true\">"
    "<Plan planname=\"Lobby\">"
    "<Task name=\"t1\" windows=\"4\" spantime=\"30\"><Split row=\"2\" col=\"2\" count=\"4\"/>"
    "<Window WndNo=\"0\"><Channel ChannelId=\"9000000000$1$0$1\" StreamType=\"1\" TimeSpan=\"0\" PrePosition=\"3\"/>"
    "<Channel ChannelId=\"\" StreamType=\"1\" TimeSpan=\"5\"/>"
    "<Channel ChannelId=\"12\" StreamType=\"-2\" TimeSpan=\"-4\"/></Window>"
    "<Window WndNo=\"2\"><Channel ChannelId=\"\"/></Window></Task>"
    "<Task name=\"t1\" windows=\"1\" spantime=\"5\"/>"
    "<DayPlan><TimeInterval BeginTime=\"08:00:00\" EndTime=\"12:00:00\"/></DayPlan>"
    "<WeekPlan><Day DayInWeek=\"0\"><TimeInterval BeginTime=\"01:00:00\" EndTime=\"02:00:00\"/></Day>"
    "<Day DayInWeek=\"7\"/><Day DayInWeek=\"6\"><TimeInterval BeginTime=\"03:00:00\" EndTime=\"04:00:00\"/></Day>"
    "</WeekPlan></Plan>"
    "<Plan planname=\"Gate\"/></MonitorPlanScheme>";

class CountingListener : public IMonitorPlanListener
{
public:
    int OnMonitorPlanChange() override
    {
        ++calls;
        store->GetAllPlanNames(&namesSeen); // the store is free to read while it tells
        return 0;
    }
    TaskPlanSchemeManager* store = nullptr;
    int calls = 0;
    QStringList namesSeen;
};

} // namespace

class TestTaskPlanRecords : public QObject
{
    Q_OBJECT
private slots:
    void plansReadAsRecords();
    void listenersHearOfALoad();
};

void TestTaskPlanRecords::plansReadAsRecords()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(TestFiles::WriteAll(path, kScheme));
    TaskPlanSchemeManager store;
    QCOMPARE(store.LoadScheme(QFile::encodeName(path).constData()), 0);

    QStringList names;
    QCOMPARE(store.GetAllPlanNames(nullptr), -18);
    QCOMPARE(store.GetAllPlanNames(&names), 0);
    QCOMPARE(names, (QStringList{QStringLiteral("Lobby"), QStringLiteral("Gate")}));
    QCOMPARE(store.GetPlanCount(), 2);
    QVERIFY(!store.IsDayPlan());

    TaskPlanInfo_t plan;
    QCOMPARE(store.GetTaskPlan(QString(), &plan), -18);
    QCOMPARE(store.GetTaskPlan(QStringLiteral("Lobby"), nullptr), -18);
    QCOMPARE(store.GetTaskPlan(QStringLiteral("lobby"), &plan), -12);
    QCOMPARE(store.GetTaskPlan(QStringLiteral("Lobby"), &plan), 0);
    QCOMPARE(plan.lstTasks.size(), 1); // the second "t1" is dropped
    const MonitorTask_t& task = plan.lstTasks.first();
    QCOMPARE(task.nWindows, 4);
    QCOMPARE(task.nSpanTime, 30);
    QCOMPARE(task.stSplitInfo.count, 4);
    // Empty identifiers go, stay times of 0 or less read 10, and a window left without channels goes.
    QCOMPARE(task.mapWndChnls.keys(), QList<int>{0});
    const QList<ChnlInfo_t>& channels = task.mapWndChnls.value(0);
    QCOMPARE(channels.size(), 2);
    QCOMPARE(QByteArray::fromStdString(channels.at(0).strChnlId), QByteArray("9000000000$1$0$1"));
    QCOMPARE(channels.at(0).nTimeSpan, 10);
    QCOMPARE(channels.at(0).nPrePosition, 3);
    QCOMPARE(channels.at(1).nStreamType, -2);
    QCOMPARE(channels.at(1).nTimeSpan, 10);
    QCOMPARE(plan.lstDayPlan, (QList<QTime>{QTime(8, 0), QTime(12, 0)}));
    // A day number outside 0..6 ends the week plan: Saturday's interval after it is lost.
    QCOMPARE(plan.arrWeekPlan[0], (QList<QTime>{QTime(1, 0), QTime(2, 0)}));
    QVERIFY(plan.arrWeekPlan[6].isEmpty());
}

void TestTaskPlanRecords::listenersHearOfALoad()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("TaskScheme.xml"));
    QVERIFY(TestFiles::WriteAll(path, kScheme));
    TaskPlanSchemeManager store;
    CountingListener listener;
    listener.store = &store;
    QCOMPARE(store.AddListener(nullptr), -18);
    QCOMPARE(store.AddListener(&listener), 0);
    QCOMPARE(store.AddListener(&listener), 0); // once only
    QCOMPARE(store.LoadScheme(QFile::encodeName(path).constData()), 0);
    QCOMPARE(listener.calls, 1);
    QCOMPARE(listener.namesSeen.size(), 2);

    // A failed load tells nobody; a removed listener hears nothing more.
    QCOMPARE(store.LoadScheme(QFile::encodeName(dir.filePath(QStringLiteral("missing.xml"))).constData()), -20);
    QCOMPARE(listener.calls, 1);
    QCOMPARE(store.RemoveListener(&listener), 0);
    QCOMPARE(store.LoadScheme(QFile::encodeName(path).constData()), 0);
    QCOMPARE(listener.calls, 1);
}

QTEST_MAIN(TestTaskPlanRecords)
#include "tst_taskplanrecords.moc"
