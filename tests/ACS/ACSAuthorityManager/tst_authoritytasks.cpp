// Download tasks and the wait for them: what a task carries by its type, the wait ended by the
// coordinator's queued reports, failures, a stop, the time limit, and a download asked for during a wait.
#include <QtTest>

#include <sqlite3.h>

#include <QSignalSpy>
#include <QTimer>
#include <QWidget>

#include <ctime>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"
#include "support/testdeadline.h"

namespace {
// Stands in for the coordinator: its reports reach the manager queued, as the workers' do.
class FakeCoordinator : public QObject
{
    Q_OBJECT
public:
    // The signals and slots are matched by their text at run time, so a changed parameter list
    // still compiles but leaves the reports unconnected, and a wait for them would then not end by
    // a report.
    explicit FakeCoordinator(RightManagerAnalyse* rights)
    {
        // Both objects live in the test's thread, where a default connection would run the slot
        // inside emit. Queued, a report arrives only when the event loop runs, so a test must wait
        // or process events before it checks the effect.
        connect(this, SIGNAL(Progress(qlonglong, int, int, int, QString)), rights,
                SLOT(SlotDownloadProgress(qlonglong, int, int, int, QString)), Qt::QueuedConnection);
        connect(this, SIGNAL(Message(qlonglong, int, QString, int)), rights,
                SLOT(SlotDownloadMessage(qlonglong, int, QString, int)), Qt::QueuedConnection);
    }
    // The last worker's end report, after ms.
    void FinishAfter(int ms, const QString& text = QString())
    {
        // Device 0, thread -1 and a count of 1 of 1 make the report that ends a download here; a
        // non-empty text turns that end into a failure. The coordinator is the timer's context, so
        // a report still pending when cleanup destroys it is dropped.
        QTimer::singleShot(ms, this, [this, text] { emit Progress(0, -1, 1, 1, text); });
    }

signals:
    void Progress(qlonglong lDeviceID, int iThreadID, int nProgress, int nTotalSize, QString strErrorMsg);
    void Message(qlonglong lDeviceID, int iMsgType, QString strMessage, int iTaskType);
};

// Builds a task source for one person. The list in strPersonIDs is left as it is by default; a
// test for several persons passes code 0 and fills that list itself.
PersonDownTask_t Person(int32_t code, const QString& name, int mode)
{
    PersonDownTask_t person;
    person.PersonID = code;
    person.strPersonName = name;
    person.OperatorMode = mode;
    person.State = 3;
    return person;
}

} // namespace

// Qt Test runs init and cleanup around each test slot, so each one has its own store, manager and
// page, and a stop, a wait limit or a task row left by one test does not reach the next.
class TestAuthorityTasks : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tasksCarryTheirObject();
    void severalPersonsAreGroupedByChangeKind();
    void personTaskContinuesItsStoredFailure();
    void waitEndsWithTheFinalReport();
    void routineReportsRepaintTheWindowTenTimesASecond();
    void waitSleepsBetweenChecks();
    void failedReportsFailTheTask_data();
    void failedReportsFailTheTask();
    void taskAlreadyFailedReturnsAtOnce();
    void closingTheWindowStopsTheWait();
    void aFinishedWindowGoingLeavesNoStop();
    void newTaskClearsAnEarlierStop();
    void runningTooLongIsGivenUp();
    void downloadAskedDuringAWaitRunsAfterIt();
    void onlyConsoleMessagesArePassedOn();
    void rowsOfOtherObjectKindsAreNotCommitted();

private:
    // The members are declared in the order in which they depend on each other, as the manager
    // works on a plain pointer to the person store and the coordinator is connected to the
    // manager.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<FakeCoordinator> m_coordinator;
    std::unique_ptr<QWidget> m_page;
};

void TestAuthorityTasks::init()
{
    m_env = std::make_unique<KorvaneTestEnv>();
    m_persons = std::make_unique<MeridModel::ACSUserDataManager>();
    // The store has to be open before the manager is built, since the lines below hand over its
    // SQLite handle.
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights = std::make_unique<RightManagerAnalyse>(nullptr, nullptr, m_persons.get());
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    m_coordinator = std::make_unique<FakeCoordinator>(m_rights.get());
    m_page = std::make_unique<QWidget>();
    m_page->resize(640, 480);
    m_page->show();
    // The names belong to the codes the tests use. A task for a list of persons gets only codes
    // and must look its name up here.
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(),
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name) VALUES (11, 'P11', 'Ann Lee'), "
                       "(12, 'P12', 'Bo Ray'), (13, 'P13', 'Cy Dunn')"));
}

void TestAuthorityTasks::cleanup()
{
    // Taken down in the reverse order of init: the manager goes while the store and its handle
    // still exist, and the environment goes last.
    m_page.reset();
    m_coordinator.reset();
    m_rights.reset();
    m_persons.reset();
    m_env.reset();
}

// CreateDownTask gets an untyped pointer, so the type number alone tells it which structure lies
// behind it, and a wrong pair would read foreign memory. Each row pairs a source with a type that
// fits it and lists what the task must carry.
void TestAuthorityTasks::tasksCarryTheirObject()
{
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserCardLost);
    // Operator mode 8 turns the same structure and the same type 6 into a membership task: the
    // table expects object type 2 for it, against 0 for the person above.
    PersonDownTask_t membership = Person(12, QStringLiteral("Bo Ray"), 8);
    Nexa::AcsMultiCard_t multiCard;
    // This key is text, so it is expected in TaskObjectExtID while the numeric TaskObjectID stays
    // 0.
    multiCard.KeyID = QStringLiteral("5000000001|2");
    multiCard.OperatorType = 1;
    Nexa::AcsAntiPassBack_t antiPassBack;
    antiPassBack.KeyID = 9;
    Nexa::AcsFirstEnterCard_t firstCard;
    firstCard.KeyID = 21;
    firstCard.OperatorType = 2;
    Nexa::AcsMultiDoorLock_t interlock;
    interlock.KeyID = 41;
    interlock.OperatorType = 1;
    Nexa::AcsRemoteCheck_t remoteCheck;
    remoteCheck.KeyID = 31;
    remoteCheck.OperatorType = 3;
    Nexa::AcsHoliday_t holiday;
    holiday.HolidayID = 4;
    holiday.OperatorType = 3;
    Nexa::AcsTimeZone_t zone;
    zone.TimeZoneID = 7;
    struct Case
    {
        void* source;
        int type;
        int objectType;
        int objectId;
        QString extId;
        QString name;
        int operation;
    };
    // One first-card source serves types 8 and 9: both give object type 3 and object 21, and only
    // the type and the name tell the two tasks apart. The sources without an operator type set
    // here are expected with operation 0.
    const Case cases[] = {
        {&person, 6, 0, 11, QString(), QStringLiteral("Ann Lee"), MeridModel::RightUserCardLost},
        {&membership, 6, 2, 12, QString(), QStringLiteral("Bo Ray"), 8},
        {&firstCard, 8, 3, 21, QString(), QStringLiteral("FirstCard"), 2},
        {&firstCard, 9, 3, 21, QString(), QStringLiteral("FirstCardUser"), 2},
        {&interlock, 11, 5, 41, QString(), QStringLiteral("MultiDoor"), 1},
        {&remoteCheck, 13, 7, 31, QString(), QStringLiteral("RemoteCheck"), 3},
        {&multiCard, 10, 4, 0, QStringLiteral("5000000001|2"), QStringLiteral("MultiCard"), 1},
        {&antiPassBack, 12, 6, 9, QString(), QStringLiteral("AntiPassBack"), 0},
        {&holiday, 14, 8, 4, QString(), QStringLiteral("Holiday"), 3},
        {&zone, 15, 9, 7, QString(), QStringLiteral("TimeZone"), 0},
    };
    int32_t previous = 0;
    for (const Case& c : cases) {
        const int32_t id = m_rights->CreateDownTask(c.source, c.type);
        // The task is looked up by its id while it is still running. None of these tasks is waited
        // for, so the earlier ones do not have to end before the next is created.
        const RightDownTask_t* task = m_rights->RunningTask(id);
        QVERIFY(task);
        QCOMPARE(task->TaskType, c.type);
        QCOMPARE(task->TaskObjectType, c.objectType);
        QCOMPARE(task->TaskObjectID, c.objectId);
        QCOMPARE(task->TaskObjectExtID, c.extId);
        QCOMPARE(task->TaskObjectName, c.name);
        QCOMPARE(task->TaskObjectOperType, c.operation);
        QCOMPARE(task->FailType, int(RightDownTask_t::FailRunning));
        QCOMPARE(task->TaskProgress, 0);
        QVERIFY(task->TaskStartTime.isValid());
        QVERIFY(!task->bMultiObject);
        // Every task takes a key of the failure table of its own.
        QVERIFY(id > previous);
        // Starting from 0, the comparison also demands that the first id is positive.
        previous = id;
    }
}

void TestAuthorityTasks::severalPersonsAreGroupedByChangeKind()
{
    // Code 0 and an empty name leave the list as the only source of persons.
    PersonDownTask_t one = Person(0, QString(), MeridModel::RightUserChanged);
    one.strPersonIDs = QStringLiteral("12,");
    RightDownTask_t task;
    // FillDownTask is called directly on a local task, so the grouping can be checked without a
    // download or a wait.
    m_rights->FillDownTask(&one, 7, task);
    // Even one listed person is kept by its code, so that its outcome lands on that person.
    QVERIFY(task.bMultiObject);
    // The key is the kind of change, 2 for a changed person and 3 for a deleted one below. The
    // comma at the end of "12," adds no further entry.
    QCOMPARE(task.mapObjectsByOper.at(2), std::list<uint32_t>{12});
    QCOMPARE(task.TaskObjectName, QStringLiteral("Bo Ray"));

    PersonDownTask_t two = Person(0, QString(), MeridModel::RightUserDeleted);
    // The empty piece between the two commas must be skipped: the list becomes 11 and 13, with no
    // person 0 between them.
    two.strPersonIDs = QStringLiteral("11,,13");
    RightDownTask_t several;
    m_rights->FillDownTask(&two, 7, several);
    QVERIFY(several.bMultiObject);
    // A group has no single object, so the id stays 0 and the codes are found only in the map.
    QCOMPARE(several.TaskObjectID, 0);
    QCOMPARE(several.mapObjectsByOper.size(), size_t(1));
    QCOMPARE(several.mapObjectsByOper.at(3), (std::list<uint32_t>{11, 13}));
    // The name of the last person of the list.
    QCOMPARE(several.TaskObjectName, QStringLiteral("Cy Dunn"));
    QCOMPARE(several.TaskObjectType, 0);
}

// A new task for a person takes over the failure text and the extra information of that person's
// stored row, but starts as running under a new id. The row is found by person and object kind and
// not by task type: a type 6 request picks up a type 7 row.
void TestAuthorityTasks::personTaskContinuesItsStoredFailure()
{
    // The row has object type 0, a person, and a failed state. The line break at the end of its
    // text must come back unchanged.
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(),
                       "INSERT INTO ACS_RIGHT_DOWN_EXCEPTION_TASK (TaskID, TaskType, TaskObjectID, TaskObjectExtID, "
                       "TaskObjectName, TaskObjectType, TaskObjectOperType, TaskObjectState, TaskStartTime, TaskProgress, "
                       "FailType, FailDescribe, TaskExtendInfo) VALUES (40, 7, 11, '', 'Ann Lee', 0, 2, 0, "
                       "'2026-01-02 03:04:05', 0, 2, 'Office Doors:Send card data failure(Ann Lee)\r\n', 'kept')"));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    RightDownTask_t task;
    m_rights->FillDownTask(&person, 6, task);
    QCOMPARE(task.FailDescribe, QStringLiteral("Office Doors:Send card data failure(Ann Lee)\r\n"));
    QCOMPARE(task.TaskExtendInfo, QStringLiteral("kept"));
    QCOMPARE(task.TaskType, 7);   // the stored row's
    QCOMPARE(task.TaskObjectID, 11);
    QCOMPARE(task.FailType, int(RightDownTask_t::FailRunning));
    // The task does not reuse id 40 of the stored row; a new id has to lie above the ones already
    // in the table.
    QVERIFY(task.TaskID > 40);

    // A person without a row, and the membership kind of the same person, start clean.
    PersonDownTask_t membership = Person(11, QStringLiteral("Ann Lee"), 8);
    RightDownTask_t fresh;
    m_rights->FillDownTask(&membership, 6, fresh);
    QVERIFY(fresh.FailDescribe.isEmpty());
    QCOMPARE(fresh.TaskType, 6);
}

void TestAuthorityTasks::routineReportsRepaintTheWindowTenTimesASecond()
{
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), true));
    RightDownProcessWidget* window = m_rights->GetDownloadProgress(m_page.get());
    QVERIFY(window && window->isVisible());
    // A burst of one device's reports part-way, taken in one turn of the event loop: the first is shown,
    // the latest follows within a tenth of a second.
    for (int done = 1; done <= 10; ++done)
        emit m_coordinator->Progress(77, 2, done, 16, QString());
    QCoreApplication::processEvents();
    QCOMPARE(window->RowText(2), QStringLiteral("Down Right:6%"));
    // Checked repeatedly for up to two seconds, because the delayed repaint can come later than a
    // tenth of a second on a busy machine.
    QTRY_COMPARE_WITH_TIMEOUT(window->RowText(2), QStringLiteral("Down Right:62%"), 2000);
    // The device's end is shown at once, never overtaken by a report that waited.
    for (int done = 11; done <= 15; ++done)
        emit m_coordinator->Progress(77, 2, done, 16, QString());
    // The device's end is 1 of 1, so 100%. If the held report of 15 of 16 were painted after it,
    // the row would fall back to 93%.
    emit m_coordinator->Progress(77, 2, 1, 1, QString());
    QCoreApplication::processEvents();
    QCOMPARE(window->RowText(2), QStringLiteral("Down Right:100%"));
    // Nothing waits for a task here, so the final report alone has to hide the window.
    m_coordinator->FinishAfter(0);
    QTRY_VERIFY_WITH_TIMEOUT(!window->isVisible(), 5000);
}

void TestAuthorityTasks::waitEndsWithTheFinalReport()
{
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), true));
    RightDownProcessWidget* window = m_rights->GetDownloadProgress(m_page.get());
    QVERIFY(window && window->isVisible());
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    // The timers are armed before the wait and fire inside it: WaitTaskFinish has to keep the
    // event loop running, or neither these reports nor the end would arrive. 3 of 8 is 37.5 and
    // shows 37%.
    QTimer::singleShot(50, m_coordinator.get(), [this] { emit m_coordinator->Progress(77, 2, 3, 8, QString()); });
    m_coordinator->FinishAfter(300);
    QVERIFY(m_rights->WaitTaskFinish(id));
    // The wait takes the task out of the running ones before it returns, whatever the outcome.
    QVERIFY(!m_rights->RunningTask(id));
    QVERIFY(!window->isVisible());
    // The final report, with thread -1, lands in row 0, while row 2 keeps the last value its
    // device reported. The window is only hidden at the end, so the pointer can still be read.
    QCOMPARE(window->RowText(0), QStringLiteral("Down Right Finshed:100%"));
    QCOMPARE(window->RowText(2), QStringLiteral("Down Right:37%"));
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestAuthorityTasks::waitSleepsBetweenChecks()
{
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), false));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    m_coordinator->FinishAfter(1000);
    QElapsedTimer wall;
    wall.start();
    // std::clock counts processor time and the other timer counts elapsed time. A loop that polled
    // without sleeping would use close to the full 1000 ms of processor time, far above the 300
    // allowed.
    const std::clock_t cpuBefore = std::clock();
    QVERIFY(m_rights->WaitTaskFinish(id));
    const double cpuMs = double(std::clock() - cpuBefore) * 1000.0 / CLOCKS_PER_SEC;
    QVERIFY(wall.elapsed() >= 1000);
    QVERIFY2(cpuMs < 300, qPrintable(QStringLiteral("the wait used %1 ms of processor time").arg(cpuMs)));
}

void TestAuthorityTasks::failedReportsFailTheTask_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("deviceText");
    QTest::addColumn<QString>("finalText");
    // The failure comes either with a device's report or with the final one. The last row repeats
    // the first without a window.
    QTest::newRow("shown, device failed") << true << QStringLiteral("Office Doors:Down Failure") << QString();
    QTest::newRow("shown, final text") << true << QString() << QStringLiteral("stopped");
    QTest::newRow("hidden, device failed") << false << QStringLiteral("Office Doors:Down Failure") << QString();
}

void TestAuthorityTasks::failedReportsFailTheTask()
{
    QFETCH(bool, show);
    QFETCH(QString, deviceText);
    QFETCH(QString, finalText);
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), show));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    // The device reports 80 ms before the end. In the rows with a device text the final report is
    // empty, so the task fails only if the earlier failure is remembered until then.
    QTimer::singleShot(20, m_coordinator.get(),
                       [this, deviceText] { emit m_coordinator->Progress(77, 0, 1, 1, deviceText); });
    m_coordinator->FinishAfter(100, finalText);
    QVERIFY(!m_rights->WaitTaskFinish(id));
    QVERIFY(!m_rights->RunningTask(id));
    if (show) {
        QCOMPARE(m_env->Boxes().Shown().size(), 1);
        // The box lists the failure followed by ";\r\n", so the second row gives "stopped;\r\n". A
        // single box is expected although two reports arrived.
        QCOMPARE(m_env->Boxes().LastText(), (deviceText.isEmpty() ? finalText : deviceText) + QStringLiteral(";\r\n"));
    } else {
        // Without a window the failure is told by the return value alone.
        QVERIFY(m_env->Boxes().Shown().isEmpty());
    }
}

void TestAuthorityTasks::taskAlreadyFailedReturnsAtOnce()
{
    QVERIFY(m_rights->BeginDownloadProgress(nullptr, QString(), QString(), false));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    // Ending the progress directly with a text marks the running task as failed without any queued
    // report. The task stays listed until the wait collects it.
    m_rights->EndDownloadProgress(QStringLiteral("Office Doors:Down Failure"));
    QCOMPARE(m_rights->RunningTask(id)->FailType, int(RightDownTask_t::FailFailed));
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_rights->WaitTaskFinish(id));
    // The wait's limit is a day: any time well short of it is "at once", also on a loaded machine.
    QVERIFY2(clock.elapsed() < KorvaneTest::WaitMs(1000), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_rights->RunningTask(id));
}

void TestAuthorityTasks::closingTheWindowStopsTheWait()
{
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), true));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    // Deletes the window from inside the running wait, as closing it would. No final report has
    // been sent by then, so only the loss of the window can end the wait.
    QTimer::singleShot(100, m_page.get(), [this] { delete m_rights->GetDownloadProgress(m_page.get()); });
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_rights->WaitTaskFinish(id));
    QVERIFY2(clock.elapsed() < KorvaneTest::WaitMs(1000), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_rights->RunningTask(id));
    // The look-up must return null here, or the late reports below would reach a deleted window.
    QVERIFY(!m_rights->GetDownloadProgress(m_page.get()));
    // The workers' late reports reach no window and end nothing.
    emit m_coordinator->Progress(77, 0, 1, 2, QStringLiteral("late"));
    emit m_coordinator->Progress(0, -1, 1, 1, QString());
    // The late reports are queued; without this pause the check for boxes would pass before they
    // had been delivered.
    QTest::qWait(50);
    QVERIFY(m_env->Boxes().Shown().isEmpty());
}

void TestAuthorityTasks::aFinishedWindowGoingLeavesNoStop()
{
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), true));
    // The download is ended before the window goes, which is the difference from closing it during
    // a wait: this deletion must not count as a stop.
    m_rights->EndDownloadProgress(QString());
    delete m_rights->GetDownloadProgress(m_page.get());
    // A later wait pauses for its whole time instead of returning at once.
    QElapsedTimer clock;
    clock.start();
    m_rights->ProcessEventsFor(300);
    // The limit lies 50 ms under the requested pause to leave room for timer rounding.
    QVERIFY(clock.elapsed() >= 250);
}

void TestAuthorityTasks::newTaskClearsAnEarlierStop()
{
    // The stop is requested while nothing runs. If CreateDownTask did not clear it, the wait below
    // would give up before the report due after 100 ms.
    m_rights->StopDownload();
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    m_coordinator->FinishAfter(100);
    QVERIFY(m_rights->WaitTaskFinish(id));
}

void TestAuthorityTasks::runningTooLongIsGivenUp()
{
    // The limit is in milliseconds. No report is ever sent in this test, so only the limit can end
    // the wait.
    m_rights->SetTaskWaitLimit(300);
    QVERIFY(m_rights->BeginDownloadProgress(nullptr, QString(), QString(), false));
    PersonDownTask_t person = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    const int32_t id = m_rights->CreateDownTask(&person, 6);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_rights->WaitTaskFinish(id));
    QVERIFY(clock.elapsed() >= 300);
    QVERIFY2(clock.elapsed() < KorvaneTest::WaitMs(2000), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!m_rights->RunningTask(id));
}

// At 50 ms the first wait's event loop starts the second download, whose begin call holds until
// the first ends at 400 ms. The second task then ends about 100 ms later. The inner wait runs
// inside the outer one, so the first wait returns last and the captured locals are still alive.
void TestAuthorityTasks::downloadAskedDuringAWaitRunsAfterIt()
{
    QWidget otherPage;
    otherPage.resize(400, 300);
    PersonDownTask_t first = Person(11, QStringLiteral("Ann Lee"), MeridModel::RightUserChanged);
    PersonDownTask_t second = Person(12, QStringLiteral("Bo Ray"), MeridModel::RightUserChanged);
    QVERIFY(m_rights->BeginDownloadProgress(m_page.get(), QString(), QString(), true));
    const int32_t firstId = m_rights->CreateDownTask(&first, 6);

    // Stays -1 if the nested call never ran, and becomes 0 if the first task was already gone, so
    // neither case can pass for a success.
    int firstStateWhenSecondBegan = -1;
    bool secondOk = false;
    int32_t secondId = 0;
    QTimer::singleShot(50, m_page.get(), [&] {
        m_rights->BeginDownloadProgress(&otherPage, QString(), QString(), true);
        // The first task has its outcome but must still be listed, because the outer wait has not
        // returned to take it out.
        const RightDownTask_t* running = m_rights->RunningTask(firstId);
        firstStateWhenSecondBegan = running ? running->FailType : 0;
        secondId = m_rights->CreateDownTask(&second, 6);
        m_coordinator->FinishAfter(100);
        secondOk = m_rights->WaitTaskFinish(secondId);
    });
    m_coordinator->FinishAfter(400);
    QVERIFY(m_rights->WaitTaskFinish(firstId));
    QVERIFY(secondOk);
    QVERIFY(secondId != firstId);
    // The second began only once the first had its end.
    QCOMPARE(firstStateWhenSecondBegan, int(RightDownTask_t::FailSucceeded));
    QVERIFY(!m_rights->RunningTask(firstId));
    QVERIFY(!m_rights->RunningTask(secondId));
    // Each page has its own progress window, so the second download does not take over the first
    // page's.
    QVERIFY(m_rights->GetDownloadProgress(&otherPage) != m_rights->GetDownloadProgress(m_page.get()));
}

void TestAuthorityTasks::onlyConsoleMessagesArePassedOn()
{
    QSignalSpy passed(m_rights.get(), &RightManagerAnalyse::SignalDownloadMessage);
    // The last argument of the message is the task type. Of the six sent, types 1, 2 and 3 pass,
    // and 0, 4 and 6 are dropped.
    for (int type : {0, 1, 2, 3, 4, 6})
        emit m_coordinator->Message(77, 5, QStringLiteral("type %1").arg(type), type);
    QTRY_COMPARE(passed.count(), 3);
    // Gives a wrongly passed fourth message time to arrive; the check above is met as soon as the
    // count is three.
    QTest::qWait(20);
    QCOMPARE(passed.count(), 3);
    QCOMPARE(passed.at(0).at(2).toString(), QStringLiteral("type 1"));
    QCOMPARE(passed.at(2).at(3).toInt(), 3);
    QCOMPARE(passed.at(2).at(0).toLongLong(), 77LL);
}

void TestAuthorityTasks::rowsOfOtherObjectKindsAreNotCommitted()
{
    sqlite3* db = m_persons->GetSqliteHandle();
    // A pending door-group row that has nothing to do with the multi-card task below. Finishing
    // that task must leave its operator type at 1.
    QVERIFY(SqliteExec(db, "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType, SyncDeviceOK) "
                     "VALUES (1, 1, 11, 1, 0)"));
    Nexa::AcsMultiCard_t multiCard;
    multiCard.KeyID = QStringLiteral("77|1");
    RightDownTask_t task;
    m_rights->FillDownTask(&multiCard, 10, task);
    // The same task is finished twice, first as a success and then as a failure, so that both
    // paths run over the unrelated row.
    m_rights->FinishDownTask(task, true);
    QCOMPARE(task.FailType, int(RightDownTask_t::FailSucceeded));
    m_rights->FinishDownTask(task, false);
    QCOMPARE(task.FailType, int(RightDownTask_t::FailFailed));
    sqlite3_stmt* stmt = nullptr;
    QCOMPARE(sqlite3_prepare_v2(db, "select OperatorType from ACS_DOOR_GROUP_USER", -1, &stmt, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(stmt), SQLITE_ROW);
    QCOMPARE(sqlite3_column_int(stmt, 0), 1);
    sqlite3_finalize(stmt);
}

// The tests use widgets, so the macro has to create a full application object. The moc include
// after it is needed because the classes with Q_OBJECT are defined in this source file.
QTEST_MAIN(TestAuthorityTasks)
#include "tst_authoritytasks.moc"
