// Failed downloads kept and run again: the configuration row of the daily retry, the failure rows a task
// leaves, paging and deleting them, and retries against a simulated controller whose four doors form a
// door group: by hand, of every kind in one window, several rows with different change kinds, and daily.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"
#include "support/officedoorsite.h"

namespace {
using OfficeDoorSite::Cards;
using OfficeDoorSite::kSerial;


// Builds a failed task as a download would leave it. The pair of objectType and objectId decides
// which stored row it belongs to, while taskId only names the run. Object types used here are 0
// for a person, 1 for a door group and 2 for a person's memberships.
RightDownTask_t Failure(int32_t taskId, int objectType, int32_t objectId, int operation, const QString& name = {})
{
    RightDownTask_t task;
    task.TaskID = taskId;
    // Only door groups get the group task type; the others, memberships included, run as person
    // tasks.
    task.TaskType = objectType == RightDownTask_t::ObjectDoorGroup ? RightDownTask_t::TypeDoorGroup
                                                                   : RightDownTask_t::TypePerson;
    task.TaskObjectType = objectType;
    task.TaskObjectID = objectId;
    task.TaskObjectOperType = operation;
    task.TaskObjectName = name;
    task.FailType = RightDownTask_t::FailFailed;
    // Each appended message becomes a line ending in CR LF, so FailDescribe reads "Device
    // Off\r\n".
    task.AppendMessage(QStringLiteral("Device Off"));
    return task;
}

// Lists the first argument of each recorded signal in the order of sending, which for
// SignalRefreshException is the kind of failure that changed.
QList<int> Kinds(const QSignalSpy& spy)
{
    QList<int> kinds;
    for (const QList<QVariant>& call : spy)
        kinds << call.at(0).toInt();
    return kinds;
}
} // namespace

// Runs a real manager on a simulated controller with a clock the tests set by hand. The controller
// and logic layer last for the whole run, while store, manager and time are set up anew for each
// test and data row.
class TestAuthorityFailures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void configurationRowRoundTrip();
    void taskResultKeepsOneRowPerObject();
    void severalObjectsLeaveOneRowEach();
    void countAndPages();
    void deletingDoorGroupFailuresGivesUpTheirChanges();
    void retryWithNothingToSend_data();
    void retryWithNothingToSend();
    void everyKindRunsPersonsMembershipsThenGroupsInOneWindow();
    void combinedRetryKeepsEachChangeKind();
    void retryMomentFollowsTheSetTime_data();
    void retryMomentFollowsTheSetTime();
    void dailyRetryRunsOnceAtItsMinute();
    void dailyRetryGoesOnAfterAMissedMinute();
    void aRemovalTheControllerDoesNotTakeLeavesAFailureRow_data();
    void aRemovalTheControllerDoesNotTakeLeavesAFailureRow();
    void doorGroupFailingAgainContinuesItsRow();

private:
    // Borrowed from m_persons and shared with the manager, so it is valid only until cleanup.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    // Counts failure rows. The condition is pasted into the statement as it is, and the default
    // "1" is true for each row.
    int Rows(const QByteArray& where = "1") const
    {
        return SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_RIGHT_DOWN_EXCEPTION_TASK WHERE " + where);
    }
    // Replaces the manager but keeps the store, which is how the tests play a program restart:
    // what the new manager knows it must have read from the tables.
    void NewManager()
    {
        m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
        // Set before InitDatabase, so that a retry moment worked out while the store is opened
        // already uses the test's time. The lambda reads m_now on each call, so assigning to m_now
        // is enough to move the manager's clock.
        m_rights->SetClock([this] { return m_now; });
        m_rights->InitDatabase(Db());
    }

    LogicSite m_site;
    // Must outlive m_rights, which holds a plain pointer to it; the order of declaration ensures
    // this on destruction.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    QDateTime m_now;
};

void TestAuthorityFailures::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityFailures::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityFailures::init()
{
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    // A fixed time keeps the retry moments independent of the day on which the test runs. It has
    // to be set before NewManager, whose clock reads it.
    m_now = QDateTime(QDate(2026, 3, 10), QTime(7, 0));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    NewManager();
    // Persons 1 and 2 hold the four doors through door group 1; person 3 is in no group.
    QVERIFY(SqliteExec(Db(),
                       "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                       "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK; "
                       "DELETE FROM ACS_RIGHT_CONFIGURE; "
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE, START_DATE, "
                       "END_DATE) VALUES "
                       "(1, '3001', 'Ines Berg', 'BB000001', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
                       "(2, '3002', 'Jon Pike', 'BB000002', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
                       "(3, '3003', 'Kim Law', 'BB000003', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00');"));
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), m_site.Id(0), {1, 2}));
    // The member rows get the keys 1 and 2, so tests can insert person 3 as row 3 without a clash.
    QVERIFY(SqliteExec(Db(), "UPDATE ACS_DOOR_GROUP_USER SET KeyID = UserID"));
    // What the controller holds starts empty in the device-person file too.
    QCOMPARE(sqlite3_exec(m_rights->DeviceDatabaseHandle(), "DELETE FROM ACS_DEVICE_PERSION", nullptr, nullptr, nullptr),
             SQLITE_OK);
}

void TestAuthorityFailures::cleanup()
{
    // The faults are lifted before the controller is put online, because a fault may be the reason
    // it is offline. The wait lets the logic layer connect again, so the next test does not begin
    // with an unreachable controller.
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerial, Sim::SimAuthorityFaults()));
    Sim::Site::Instance()->SetOnline(kSerial, true);
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), 10000);
    // The progress windows are released while the manager still exists, and the manager goes
    // before the store it works on.
    m_rights->ReleaseProgressWindows();
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityFailures::configurationRowRoundTrip()
{
    RightConfigure_t record;
    // Both fields are filled beforehand so that the failed read can be seen to leave them alone.
    record.value = 77;
    record.name = QStringLiteral("kept");
    QVERIFY(!m_rights->GetRightConfigure(record, 0));
    QCOMPARE(record.value, 77);
    QCOMPARE(record.name, QStringLiteral("kept"));

    RightConfigure_t written;
    written.type = 4;
    written.value = 5;
    written.enable = true;
    // The apostrophes would end a string early if the name were pasted into the SQL without being
    // escaped or bound.
    written.name = QStringLiteral("O'Neil's");
    QVERIFY(m_rights->SetRightConfigure(written));
    written.value = 6;
    // The second write for type 4 replaces the first instead of adding a row, so the read below is
    // unambiguous.
    QVERIFY(m_rights->SetRightConfigure(written));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_RIGHT_CONFIGURE WHERE ConfigureType = 4"), 1);
    RightConfigure_t read;
    QVERIFY(m_rights->GetRightConfigure(read, 4));
    QCOMPARE(read.type, 4);
    QCOMPARE(read.value, 6);
    QVERIFY(read.enable);
    QCOMPARE(read.name, QStringLiteral("O'Neil's"));

    // Only 1 is enabled.
    QVERIFY(SqliteExec(Db(), "UPDATE ACS_RIGHT_CONFIGURE SET ConfigureEnable = 2"));
    QVERIFY(m_rights->GetRightConfigure(read, 4));
    QVERIFY(!read.enable);

    // Nothing stored: no retry time, outputs untouched; then the stored one survives a new manager.
    QTime time(23, 59);
    // Both outputs start with values that a default would not give, so an untouched result can be
    // told from a reset one.
    bool enabled = true;
    QVERIFY(!m_rights->GetFailureRetryTime(time, enabled));
    QCOMPARE(time, QTime(23, 59));
    QVERIFY(enabled);
    QVERIFY(m_rights->SetFailureRetryTime(QTime(6, 30), false));
    NewManager();
    QVERIFY(m_rights->GetFailureRetryTime(time, enabled));
    QCOMPARE(time, QTime(6, 30));
    QVERIFY(!enabled);
    // With the retry stored as off, the new manager does not even create the timer, so users of
    // m_pRetryTimer have to expect null.
    QVERIFY(!m_rights->m_pRetryTimer);
    // Stored as running, the daily retry starts with the manager.
    QVERIFY(m_rights->SetFailureRetryTime(QTime(6, 30), true));
    NewManager();
    QVERIFY(m_rights->m_pRetryTimer && m_rights->m_pRetryTimer->isActive());
}

void TestAuthorityFailures::taskResultKeepsOneRowPerObject()
{
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshException);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(40, 0, 1, 2, QStringLiteral("Ines Berg"))), 0);
    // A second failure refreshes the row: its first task and name stay, the rest is the new task's.
    RightDownTask_t again = Failure(41, 0, 1, 3);
    // Another task type and another operation show which columns a repeated failure overwrites and
    // which it keeps.
    again.TaskType = RightDownTask_t::TypePersons;
    again.FailDescribe = QStringLiteral("Card refused\r\n");
    m_now = m_now.addSecs(90);
    QCOMPARE(m_rights->SaveDownTaskResult(again), 0);
    QCOMPARE(Rows(), 1);
    RightDownTask_t row;
    // The lookup goes by object kind and object id, not by task id: person 1 has one row however
    // many tasks have failed for it.
    QVERIFY(m_rights->ReadObjectFailure(0, 1, row));
    QCOMPARE(row.TaskID, 40);
    QCOMPARE(row.TaskType, int(RightDownTask_t::TypePerson));
    QCOMPARE(row.TaskObjectName, QStringLiteral("Ines Berg"));
    QCOMPARE(row.TaskObjectOperType, 3);
    // The new text replaces the old one here; it is not appended to "Device Off".
    QCOMPARE(row.FailDescribe, QStringLiteral("Card refused\r\n"));
    QCOMPARE(row.FailType, int(RightDownTask_t::FailFailed));
    // The row carries the time of the second failure, 90 seconds after the first.
    QCOMPARE(row.TaskStartTime, m_now);

    // Rule tasks are not kept.
    for (int objectType = 3; objectType <= 9; ++objectType)
        QCOMPARE(m_rights->SaveDownTaskResult(Failure(50 + objectType, objectType, 1, 1)), 0);
    QCOMPARE(Rows(), 1);
    // Two signals for the two saved person failures. The seven rule tasks returned 0 as well but
    // neither stored nor signalled anything.
    QCOMPARE(Kinds(refreshed), (QList<int>{0, 0}));

    // A success removes the object's row whoever wrote it; another kind's row of that id stays.
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(60, 2, 1, 8)), 0);
    RightDownTask_t done = Failure(61, 0, 1, 1);
    // The success comes from a door group task, while the row was left by a person task. Only the
    // object counts, so the row goes all the same.
    done.TaskType = RightDownTask_t::TypeDoorGroup;
    done.FailType = RightDownTask_t::FailSucceeded;
    QCOMPARE(m_rights->SaveDownTaskResult(done), 0);
    QCOMPARE(Rows(), 1);
    QCOMPARE(Rows("TaskObjectType = 2"), 1);
    QVERIFY(!m_rights->ReadObjectFailure(0, 1, row));
    // When nothing is found the record is reset, so the 40 from the earlier read is gone.
    // GetRightConfigure behaves differently and leaves its record as it was.
    QCOMPARE(row.TaskID, 0);
}

void TestAuthorityFailures::severalObjectsLeaveOneRowEach()
{
    RightDownTask_t task = Failure(70, 0, 0, 0, QStringLiteral("Kim Law"));
    task.TaskType = RightDownTask_t::TypePersons;
    task.bMultiObject = true;
    // The map's key is the operation and its value the persons concerned: operation 2 for persons
    // 1 and 2, operation 3 for person 3. The task's own object id and operation stay 0.
    task.mapObjectsByOper[2] = {1, 2};
    task.mapObjectsByOper[3] = {3};
    // Finishing a task of several objects writes a row for each of them, so that each can be
    // retried or deleted by itself with its own operation.
    m_rights->FinishDownTask(task, false);
    std::vector<RightDownTask_t> rows;
    m_rights->QueryDownFailurePage(0, rows, 0, 10);
    QCOMPARE(int(rows.size()), 3);
    QCOMPARE(rows[0].TaskObjectID, 1);
    QCOMPARE(rows[0].TaskObjectOperType, 2);
    // The task carried the name "Kim Law", but the row shows the name of the person it is about.
    QCOMPARE(rows[0].TaskObjectName, QStringLiteral("Ines Berg"));
    QCOMPARE(rows[1].TaskObjectID, 2);
    QCOMPARE(rows[1].TaskObjectOperType, 2);
    QCOMPARE(rows[2].TaskObjectID, 3);
    QCOMPARE(rows[2].TaskObjectOperType, 3);
    QCOMPARE(rows[2].FailDescribe, QStringLiteral("Device Off\r\n"));
}

void TestAuthorityFailures::countAndPages()
{
    // Every third failure is a door group: i = 0, 3, ... 42 gives 15 groups with ids 1000 to 1042,
    // and the other 30 are persons.
    for (int i = 0; i < 45; ++i)
        QCOMPARE(m_rights->SaveDownTaskResult(Failure(100 + i, i % 3 == 0 ? 1 : 0, 1000 + i, 2)), 0);
    // Kind 10 stands for all kinds together, in counting as in paging.
    QCOMPARE(m_rights->CountDownFailures(10), 45);
    QCOMPARE(m_rights->CountDownFailures(1), 15);
    QCOMPARE(m_rights->CountDownFailures(2), 0);

    // The list starts with one entry to show that a limit of -1 empties it instead of leaving old
    // rows in place.
    std::vector<RightDownTask_t> rows{RightDownTask_t()};
    m_rights->QueryDownFailurePage(10, rows, 0, -1);
    QVERIFY(rows.empty());
    // All kinds come ordered by kind: the 30 persons, then the 15 door groups.
    m_rights->QueryDownFailurePage(10, rows, 25, 10);
    // The offset skips 25 of the 30 persons, so entries 0 to 4 are the last five persons and entry
    // 5 is the first door group, id 1000.
    QCOMPARE(int(rows.size()), 10);
    QCOMPARE(rows[4].TaskObjectType, 0);
    QCOMPARE(rows[5].TaskObjectType, 1);
    QCOMPARE(rows[5].TaskObjectID, 1000);
    m_rights->QueryDownFailurePage(1, rows, 10, 1000);
    // Offset 10 leaves five of the 15 groups, and a limit far above that is harmless.
    QCOMPARE(int(rows.size()), 5);
    QCOMPARE(rows.back().TaskObjectID, 1042);
}

void TestAuthorityFailures::deletingDoorGroupFailuresGivesUpTheirChanges()
{
    // Group 1 had person 3 added and person 2 removed, neither reached the controller.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES (3, 1, 3, 1);"
                       "UPDATE ACS_DOOR_GROUP_USER SET OperatorType = 3 WHERE UserID = 2"));
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(7, 1, 1, 2, QStringLiteral("Office"))), 0);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(8, 0, 2, 2)), 0);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(9, 0, 3, 2)), 0);

    // An empty list deletes nothing and still counts as success; it must not be read as "all
    // rows".
    QVERIFY(m_rights->DeleteDownFailures({}));
    // Task 7 belongs to door group 1 and takes the group's pending changes with it. Task 8 is a
    // person's failure, and person 3's task 9 is not named and stays.
    QVERIFY(m_rights->DeleteDownFailures({7, 8}));
    QCOMPARE(Rows(), 1);
    QCOMPARE(Rows("TaskID = 9"), 1);
    // Giving up means going back to what the controller holds: the addition of person 3 is deleted
    // and the removal mark on person 2 is lifted. Three member rows become two, both in step.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE OperatorType <> 0"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER"), 2);
}

void TestAuthorityFailures::retryWithNothingToSend_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<int>("rowsLeft");
    QTest::newRow("asked for: done") << true << 0;
    // A retry of all kinds without a window leaves the row when there was nothing to send, while a
    // retry somebody asked for clears it.
    QTest::newRow("all kinds, no window: kept") << false << 1;
}

void TestAuthorityFailures::retryWithNothingToSend()
{
    QFETCH(bool, show);
    QFETCH(int, rowsLeft);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(9, 0, 3, 2)), 0);
    // Person 3 is in no group and so has no doors to be sent. The run reports success in both
    // cases, and only show decides about the row.
    QVERIFY(m_rights->RunDownloadTask(Failure(9, 0, 3, 2), show));
    QCOMPARE(Rows(), rowsLeft);
    QVERIFY(Cards().isEmpty());
}

void TestAuthorityFailures::everyKindRunsPersonsMembershipsThenGroupsInOneWindow()
{
    // Person 3 joined the group and a door of it changed, neither sent yet; the group's failure carries them.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES (3, 1, 3, 1);"
                       "UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 2 WHERE DoorID = 0"));
    // The failures are stored as group, memberships, person, which is the reverse of the order
    // they must run in.
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(11, 1, 1, 2, QStringLiteral("Office"))), 0);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(12, 2, 2, 8, QStringLiteral("Jon Pike"))), 0);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(13, 0, 1, 2, QStringLiteral("Ines Berg"))), 0);
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshException);

    QVERIFY(m_rights->RetryDownFailuresOfKind(10, true));
    // Persons, memberships and groups are 0, 2 and 1, so the kinds do not run in numeric order.
    QCOMPARE(Kinds(refreshed), (QList<int>{0, 2, 1}));
    QCOMPARE(Rows(), 0);
    // Person 3 has no failure of its own; its card arrives through the pending member row that the
    // group's retry picks up.
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1", "BB000003/3003/1"}));
    RightDownProcessWidget* window = m_rights->GetDownloadProgress(nullptr);
    QVERIFY(window);
    // Task 12 ran in the middle of the series. It must no longer be listed as running, even though
    // the shared window still exists.
    QVERIFY(m_rights->RunningTask(12) == nullptr);
}

void TestAuthorityFailures::combinedRetryKeepsEachChangeKind()
{
    // Person 2 reached the controller on a retry; then it was deleted and the removal never reached the
    // controller, and a change of person 1 failed too.
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(20, 0, 2, MeridModel::RightUserChanged)), 0);
    // This first retry puts person 2's card on the controller, so that the removal below has
    // something to remove.
    QVERIFY(m_rights->RetryDownFailures(0, {20}, true));
    QCOMPARE(Cards(), QStringList{"BB000002/3002/1"});
    QCOMPARE(Rows(), 0);
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(21, 0, 1, MeridModel::RightUserChanged)), 0);
    // The two failures differ in their operation. One retry of both has to send person 1 and
    // remove person 2; a single operation for the whole list would get one of them wrong.
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(22, 0, 2, MeridModel::RightUserDeleted)), 0);
    QSignalSpy persons(m_rights.get(), &RightManagerAnalyse::SignalRefreshPerson);

    QVERIFY(m_rights->RetryDownFailures(0, {21, 22}, true));
    QCOMPARE(Cards(), QStringList{"BB000001/3001/1"});
    QCOMPARE(Rows(), 0);
    // The re-run finishes what the deletion left: the person leaves the store and its memberships go.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACM_owner WHERE OWNER_CODE = 2"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE UserID = 2"), 0);
    // The person list is told once of the deletion, not once for each person retried.
    QCOMPARE(persons.count(), 1);
}

void TestAuthorityFailures::retryMomentFollowsTheSetTime_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QTime>("first");
    QTest::addColumn<QTime>("set");
    QTest::addColumn<QDateTime>("moment");
    const QDate today(2026, 3, 10);
    QTest::newRow("earlier, still ahead") << QTime(7, 0) << QTime(10, 0) << QTime(8, 0) << QDateTime(today, QTime(8, 0));
    QTest::newRow("later") << QTime(7, 0) << QTime(10, 0) << QTime(11, 0) << QDateTime(today, QTime(11, 0));
    QTest::newRow("already past: tomorrow")
        << QTime(9, 0) << QTime(10, 0) << QTime(8, 0) << QDateTime(today.addDays(1), QTime(8, 0));
    // At 08:00:40 the set minute is still running, so the moment stays on today although it lies
    // 40 seconds back. Only a minute that is over moves it to tomorrow.
    QTest::newRow("this minute stays") << QTime(8, 0, 40) << QTime(10, 0) << QTime(8, 0) << QDateTime(today, QTime(8, 0));
}

void TestAuthorityFailures::retryMomentFollowsTheSetTime()
{
    QFETCH(QTime, now);
    QFETCH(QTime, first);
    QFETCH(QTime, set);
    QFETCH(QDateTime, moment);
    m_now = QDateTime(m_now.date(), now);
    QVERIFY(m_rights->SetFailureRetryTime(first, false));
    // The second call must work out the moment anew from the new time and the clock, not from the
    // moment set for the first.
    QVERIFY(m_rights->SetFailureRetryTime(set, false));
    QCOMPARE(m_rights->NextFailureRetry(), moment);

    // A start after the stored time of day waits for the next day.
    m_now = QDateTime(m_now.date(), QTime(23, 0));
    NewManager();
    QCOMPARE(m_rights->NextFailureRetry(), QDateTime(m_now.date().addDays(1), QTime(set.hour(), set.minute())));
}

void TestAuthorityFailures::dailyRetryRunsOnceAtItsMinute()
{
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(31, 0, 1, 2, QStringLiteral("Ines Berg"))), 0);
    // Ten seconds before the set time the tick must leave the row alone, which shows that the
    // timer looks at the manager's clock.
    m_now = QDateTime(m_now.date(), QTime(7, 59, 50));
    QVERIFY(m_rights->SetFailureRetryTime(QTime(8, 0), true));
    QVERIFY(m_rights->m_pRetryTimer && m_rights->m_pRetryTimer->isActive());
    // Each wait lasts the ticks it names: a tick's check has run once the spy has heard of it.
    QSignalSpy ticks(m_rights->m_pRetryTimer, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 5000);
    QCOMPARE(Rows(), 1);

    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalRefreshException);
    // The clock jumps into the set minute. The retry is started by the timer, so the test waits
    // for the row to go instead of calling anything.
    m_now = QDateTime(m_now.date(), QTime(8, 0, 5));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 0, 10000);
    QCOMPARE(Cards(), QStringList{"BB000001/3001/1"});
    // The moment moves on by a day with the retry. Without that, the next tick within 08:00 would
    // run it again.
    QCOMPARE(m_rights->NextFailureRetry(), QDateTime(m_now.date().addDays(1), QTime(8, 0)));
    // Later ticks of the same minute find the moment moved on.
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(32, 0, 1, 2)), 0);
    ticks.clear();
    // Two further ticks are awaited, because a single one could already have been under way when
    // the new row was stored.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
    QCOMPARE(Rows(), 1);
    // One signal comes from the retry that removed row 31 and one from saving row 32; a second
    // retry would have added more.
    QCOMPARE(refreshed.count(), 2);

    // Switched off, the timer runs on but retries nothing.
    QVERIFY(m_rights->SetFailureRetryTime(QTime(8, 0), false));
    // The clock now reads 08:00:05 on the next day, exactly when a retry would be due, so only the
    // switch holds it back.
    m_now = m_now.addDays(1);
    ticks.clear();
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 5000);
    QCOMPARE(Rows(), 1);
}

void TestAuthorityFailures::dailyRetryGoesOnAfterAMissedMinute()
{
    QCOMPARE(m_rights->SaveDownTaskResult(Failure(33, 0, 1, 2, QStringLiteral("Ines Berg"))), 0);
    m_now = QDateTime(m_now.date(), QTime(7, 59, 50));
    QVERIFY(m_rights->SetFailureRetryTime(QTime(8, 0), true));
    // The timer exists only because the retry was just enabled, so the spy cannot be created
    // earlier.
    QSignalSpy ticks(m_rights->m_pRetryTimer, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 1, 5000);

    // No tick saw 08:00 (the workstation slept through it): that day's retry is gone, the next day's stands.
    m_now = QDateTime(m_now.date(), QTime(8, 3));
    ticks.clear();
    // At 08:03 the minute is over. The ticks must move the moment on without running the retry, or
    // the row would be gone.
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 5000);
    QCOMPARE(Rows(), 1);
    QCOMPARE(m_rights->NextFailureRetry(), QDateTime(m_now.date().addDays(1), QTime(8, 0)));

    // The next day's minute is met again, which shows that the missed one did not stop the daily
    // retry.
    m_now = QDateTime(m_now.date().addDays(1), QTime(8, 0, 5));
    QTRY_COMPARE_WITH_TIMEOUT(Rows(), 0, 10000);
    QCOMPARE(Cards(), QStringList{"BB000001/3001/1"});
}

void TestAuthorityFailures::aRemovalTheControllerDoesNotTakeLeavesAFailureRow_data()
{
    QTest::addColumn<bool>("silent");
    QTest::newRow("refused") << false;
    QTest::newRow("no answer") << true;
}

void TestAuthorityFailures::aRemovalTheControllerDoesNotTakeLeavesAFailureRow()
{
    QFETCH(bool, silent);
    // Both persons reach the controller; then it refuses the removal of one of them, or stops answering.
    QVERIFY(m_rights->RightDataDownPersons(nullptr, std::vector<unsigned long>{1, 2}, MeridModel::RightUserChanged));
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1"}));
    QCOMPARE(m_rights->GetExceptionCount(), 0);
    Sim::SimAuthorityFaults faults;
    // The two faults fail in different ways: the controller either goes offline from the first
    // call, or it stays reachable and refuses the removal of this one card. Both have to end in
    // the same failure row.
    if (silent)
        faults.offlineAfterCalls = 0;
    else
        faults.refusedRemovals["BB000002"] = 10;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerial, faults));

    // The result is not looked at; the test reads the outcome from the controller and from the
    // failure list.
    m_rights->RightDataDownPersons(nullptr, std::vector<unsigned long>{2}, MeridModel::RightUserDeleted);
    QCOMPARE(Cards(), (QStringList{"BB000001/3001/1", "BB000002/3002/1"}));
    // The person is still held by the controller, so the failure list shows the removal to run again.
    QTRY_COMPARE_WITH_TIMEOUT(Rows(QByteArray("TaskObjectID = 2 AND TaskObjectOperType = ") +
                                   QByteArray::number(int(MeridModel::RightUserDeleted))),
                              1, 15000);
    // Just one row is left: person 1 was not part of the removal and must not appear.
    QCOMPARE(m_rights->GetExceptionCount(), 1);
}

void TestAuthorityFailures::doorGroupFailingAgainContinuesItsRow()
{
    RightDownTask_t stored = Failure(11, 1, 1, 2, QStringLiteral("Office"));
    // State and extra info are filled with values the download does not produce, so finding them
    // again shows that the old row was continued and not written anew.
    stored.TaskObjectState = 5;
    stored.TaskExtendInfo = QStringLiteral("kept");
    QCOMPARE(m_rights->SaveDownTaskResult(stored), 0);
    Sim::Site::Instance()->SetOnline(kSerial, false);
    // Without this wait the download could still find the controller online and succeed.
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), 10000);

    // The whole group is sent again (its time zone changed) and fails again on the offline controller.
    m_rights->LoadDoorGroups();
    std::vector<DoorGroup_t> groups;
    // The group came into the table by raw SQL and is in the cache only since LoadDoorGroups. The
    // empty name and zone 0 filter nothing, so page 1 holds the one group.
    m_rights->GetDoorGroupPage(10, 1, QString(), 0, groups);
    QCOMPARE(int(groups.size()), 1);
    m_rights->RightDataDownDoorGroup(nullptr, groups.front(), true);
    QVERIFY(Cards().isEmpty());

    QCOMPARE(Rows(), 1);
    RightDownTask_t row;
    QVERIFY(m_rights->ReadObjectFailure(1, 1, row));
    // The row keeps the task id of the first failure, so an entry already shown in a list still
    // refers to it.
    QCOMPARE(row.TaskID, 11);
    QCOMPARE(row.TaskObjectName, QStringLiteral("Office"));
    QCOMPARE(row.TaskObjectState, 5);
    QCOMPARE(row.TaskExtendInfo, QStringLiteral("kept"));
    // The earlier failure's line stays first; this download's lines follow it.
    QVERIFY2(row.FailDescribe.startsWith(QStringLiteral("Device Off\r\n")), qPrintable(row.FailDescribe));
    // The text must have grown beyond the stored line, which rules out a download that failed
    // without leaving a message.
    QVERIFY2(row.FailDescribe.size() > QStringLiteral("Device Off\r\n").size(), qPrintable(row.FailDescribe));
}

// QTEST_MAIN supplies main with the application object that the timers, signals and progress
// windows need; the moc include goes with the Q_OBJECT class defined above.
QTEST_MAIN(TestAuthorityFailures)
#include "tst_authorityfailures.moc"
