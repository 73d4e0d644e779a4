/*
 * Runs the alarm hub end to end with a per-test environment and an SQLite alarm log, and checks
 * what the table model, the unhandled counter, the log and the notifications show afterwards. Each
 * test calls StartHub, which prepares the log path, creates the SDK entity and the hub and
 * registers a counting listener; alarms then enter through QueueAlarmEvent. Because they are
 * dispatched asynchronously, a test must wait on the model or on WaitDispatched before it checks
 * results. Hub, config path and notification history are shared process state, so init and cleanup
 * reset them around each test.
 */
#include <sqlite3.h>

#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventdisplay.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventstatusmanager.h"
#include "AlarmCtrl/AlarmEventData/qalarmeventmodel.h"
#include "View/MainForm/alarmcountnotify.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/ccurrentstate.h"
#include "orbsdk/iorbsdkentity.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"
#include "alarmtablefixture.h"

namespace {

// HANDLE_STAT defaults to 16, the state the tests expect of an unhandled alarm; a confirmed one
// has 2.
const char kCreateLog[] =
    "CREATE TABLE IF NOT EXISTS adm_log_alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, DEVICE_CODE INTEGER, "
    "CHANNEL_SEQ INTEGER, ALARM_TYPE INTEGER, ALARM_STAT INTEGER, ALARM_DATE TEXT, ALARM_GRADE INTEGER, "
    "HANDLE_MESSAGE TEXT, CHANNEL_NAME TEXT, HANDLE_STAT INTEGER DEFAULT 16, ALARM_CODE TEXT, DEV_TYPE INTEGER, "
    "HANDLE_USER TEXT, HANDLE_DATE TEXT, DEVICE_NAME TEXT, ALARM_SOURCE TEXT, PIC_PATH TEXT, RULE_PATH TEXT)";

// An alarm of channel `number` of device 9000000000001, seconds ago so the log still takes its handling.
AlarmEvent_t RecentAlarm(int number, int type = 1)
{
    AlarmEvent_t event = TableAlarm(number, type);
    QDateTime now = QDateTime::currentDateTime();
    // Cuts the milliseconds, because ALARM_DATE is stored as text in whole seconds and must still
    // match the alarm's time. At 10:15:42.730 the alarm gets 10:15:40.000.
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    event.dtAlarmTime = now.addSecs(-2);
    return event;
}

// Returns the first column of the first row. A failed prepare, an empty result and a NULL value
// all give an empty string, so a caller can poll until the expected text appears.
QString SqlText(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* stmt = nullptr;
    QString text;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    // Finalizing frees the column's buffer, so the text has to be copied into the QString before
    // this. A null statement is accepted.
    sqlite3_finalize(stmt);
    return text;
}

// Counts what the hub dispatched; registered after the display, so once it has seen an alarm the display
// has posted its own work for it.
struct DispatchCounter : IAlarmEventListener
{
    int seen = 0;
    // Counts, then returns 0 through the comma operator. Appearances and disappearances share one
    // total.
    int OnEventOccur(const AlarmEvent_t&) override { return ++seen, 0; }
    int OnEventDisappear(const AlarmEvent_t&) override { return ++seen, 0; }
};

} // namespace

// The alarm table's listener on a running hub: alarms that reach the hub fill the table, "Stop Refresh"
// holds them back, and the operator's confirmations go to the alarm log.
class TestAlarmEventDisplay : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init before and cleanup after each test slot, also when the test has failed.
    void init();
    void cleanup();
    void alarmsReachTheTableAndTheCounter();
    void stoppedRefreshKeepsTheFirst999();
    void pausedHandlingJoinsItsAlarmAtResume();
    void rowConfirmationReachesTheLogOnce();
    void unstorableConfirmationIsShownUnhandled();

private:
    // Starts the hub; with openLog false the alarm log cannot be opened.
    void StartHub(bool openLog = true);
    QString LogPath() const { return m_env->ConfigDir() + QStringLiteral("/adm_log_alarm.db"); }
    // Waits until the hub has handed `count` alarms to its listeners and the display has taken them.
    void WaitDispatched(int count);
    QAlarmEventModel* Model() const { return m_hub->GetEventModel(); }
    AlarmEventStatusManager* Status() const { return m_hub->GetStatusManager(); }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<LoggedInUser> m_user;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    QSharedPointer<AlarmEventManager> m_hub;
    // The hub is given this member's address, and one test object serves all the slots, so the
    // count carries over until StartHub zeroes it.
    DispatchCounter m_dispatched;
};

void TestAlarmEventDisplay::WaitDispatched(int count)
{
    // `count` is the total since StartHub, not the number of alarms added since the last wait.
    QTRY_COMPARE(m_dispatched.seen, count);
    // Delivers the events already posted to the model's parent. The QObject:: qualifier is needed
    // because the item model's parent(index) hides the plain parent().
    QCoreApplication::sendPostedEvents(Model()->QObject::parent());
}

void TestAlarmEventDisplay::init()
{
    m_env.reset(new KorvaneTestEnv);
    // This name is what the log must hold in HANDLE_USER after a row is confirmed.
    m_user.reset(new LoggedInUser("operator"));
    // The notifier is a singleton that outlives a test; messages left from an earlier one would
    // spoil the check for exactly one.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestAlarmEventDisplay::cleanup()
{
    // Tears down in the reverse order of setup: the fixture's own reference to the hub goes first,
    // then the instance, then the entity it was initialised with.
    m_hub.reset();
    AlarmEventManager::DestroyInstance();
    // Still null when StartHub stopped at a failed check before creating the entity.
    if (m_entity)
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_user.reset();
    m_env.reset();
}

void TestAlarmEventDisplay::StartHub(bool openLog)
{
    if (openLog) {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(LogPath().toUtf8().constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, kCreateLog, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    } else {
        QVERIFY(QDir().mkpath(LogPath())); // a folder where the log should be
    }
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    AlarmEventManager::CreateInstance();
    m_hub = AlarmEventManager::GetInstance();
    QCOMPARE(m_hub->Init(m_entity), 0);
    QVERIFY(Model());
    QVERIFY(m_hub->GetDBManager());
    QCOMPARE(m_hub->GetDBManager()->IsOpen(), openLog);
    m_dispatched.seen = 0;
    QCOMPARE(m_hub->AddListener(&m_dispatched), 0);
}

void TestAlarmEventDisplay::alarmsReachTheTableAndTheCounter()
{
    StartHub();
    QSignalSpy counter(AlarmCountNotify::GetInstance(), &AlarmCountNotify::SignalAlarmCountChanged);
    m_hub->QueueAlarmEvent(TableAlarm(1));
    m_hub->QueueAlarmEvent(TableAlarm(2));
    m_hub->QueueAlarmEvent(TableAlarm(2, 1, 2)); // its disappearance is a row of its own
    QTRY_COMPARE(Model()->GetTotalCount(), 3);
    // The disappearance counts as unhandled too, hence 3 and not 2.
    QCOMPARE(Model()->GetUnhandledCount(), 3);
    QTRY_VERIFY(!counter.isEmpty());
    QCOMPARE(counter.last().at(0).toInt(), 3);
}

void TestAlarmEventDisplay::stoppedRefreshKeepsTheFirst999()
{
    StartHub();
    Status()->SetDisplayStopped(true);
    for (int i = 0; i < 1500; ++i)
        m_hub->QueueAlarmEvent(TableAlarm(i));
    WaitDispatched(1500);
    QCOMPARE(Model()->GetTotalCount(), 0);

    // Resuming hands over what was held back at once; resuming again with nothing held changes nothing.
    Status()->SetDisplayStopped(false);
    QCOMPARE(Model()->GetTotalCount(), 999);
    // Row 0 is the newest alarm kept. Of numbers 0 to 1499, 0 to 998 survive and the 501 later
    // ones are dropped; had the oldest been dropped instead, 1499 would be here.
    QCOMPARE(NumberOf(*Model(), 0), 998);
    Status()->SetDisplayStopped(true);
    Status()->SetDisplayStopped(false);
    QCOMPARE(Model()->GetTotalCount(), 999);
}

void TestAlarmEventDisplay::pausedHandlingJoinsItsAlarmAtResume()
{
    StartHub();
    const int savedFlags = CCurrentState::Instance()->GetType();
    CCurrentState::Instance()->SetType(0x01);
    Status()->SetDisplayStopped(true);
    const AlarmEvent_t armed = TableAlarm(1, 51);
    const AlarmEvent_t other = TableAlarm(2, 1);
    const AlarmEvent_t confirmedElsewhere = RecentAlarm(3);
    m_hub->QueueAlarmEvent(armed);
    m_hub->QueueAlarmEvent(other);
    m_hub->QueueAlarmEvent(confirmedElsewhere);
    WaitDispatched(3);
    // Restored before the refresh resumes, so the "Arming" text expected below has to be settled
    // while the alarms are dispatched, not when the table is filled.
    CCurrentState::Instance()->SetType(savedFlags);

    // Someone else (the pop-up) confirms the third alarm meanwhile.
    AlarmEventHandleInfo_t info;
    info.event = confirmedElsewhere;
    info.strHandleUser = QStringLiteral("guard");
    info.dtHandleTime = QDateTime::currentDateTime();
    info.strHandleMessage = QStringLiteral("checked on site");
    info.nHandleState = 2;
    // The third alarm is still held back and has no row yet, so this confirmation can only show up
    // when the table is filled at resume.
    QCOMPARE(m_hub->GetDBManager()->ConfirmAlarmEvent(info), 0);

    Status()->SetDisplayStopped(false);
    QCOMPARE(Model()->GetTotalCount(), 3);
    // Newest first again: row 2 is alarm 1, row 1 alarm 2 and row 0 alarm 3. Only type 51 gets the
    // state text, and having it does not make the alarm handled.
    QCOMPARE(Model()->GetRowEvent(2)->strHandleMessage, QStringLiteral("current state: Arming"));
    QCOMPARE(Model()->GetRowEvent(2)->nHandleState, 16);
    QCOMPARE(Model()->GetRowEvent(1)->strHandleMessage, QString());
    QCOMPARE(Model()->GetRowEvent(0)->nHandleState, 2);
    QCOMPARE(Model()->GetRowEvent(0)->strHandleUser, QStringLiteral("guard"));
    QCOMPARE(Model()->GetHandledCount(), 1);
}

void TestAlarmEventDisplay::rowConfirmationReachesTheLogOnce()
{
    StartHub();
    const AlarmEvent_t alarm = RecentAlarm(7);
    {
        sqlite3* db = nullptr;
        sqlite3_open(LogPath().toUtf8().constData(), &db);
        // The entry repeats the queued alarm's device, channel, type and time, so that the
        // confirmation has a matching row to update.
        const QString sql =
            QStringLiteral("INSERT INTO adm_log_alarm (DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, "
                           "HANDLE_STAT) VALUES (9000000000001, 7, 1, 1, '%1', 16)")
                .arg(alarm.dtAlarmTime.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        QCOMPARE(sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    m_hub->QueueAlarmEvent(alarm);
    QTRY_COMPARE(Model()->GetTotalCount(), 1);
    QSignalSpy announced(m_hub->GetDBManager(), &AlarmEventDBManager::SignalConfirmedEvent);

    // The value passed is empty; the new state and the message come from the model. The checks
    // that follow do not wait, so the signal and the count must be done when setData returns.
    QVERIFY(Model()->setData(Model()->index(0, 8), QVariant(), QAlarmEventModel::RoleState));
    QCOMPARE(announced.size(), 1);
    QCOMPARE(Model()->GetHandledCount(), 1);
    const QString message = Model()->GetRowEvent(0)->strHandleMessage;

    sqlite3* db = nullptr;
    sqlite3_open(LogPath().toUtf8().constData(), &db);
    // Polled, as the write may land later than the signal. While HANDLE_USER is NULL the whole
    // concatenation is NULL and SqlText gives an empty string; afterwards it reads "2|operator|"
    // plus the message shown in the row.
    QTRY_COMPARE(SqlText(db, QStringLiteral("SELECT HANDLE_STAT || '|' || HANDLE_USER || '|' || HANDLE_MESSAGE "
                                            "FROM adm_log_alarm")),
                 QStringLiteral("2|operator|") + message);
    sqlite3_close(db);
}

void TestAlarmEventDisplay::unstorableConfirmationIsShownUnhandled()
{
    StartHub(false);
    QSignalSpy counter(AlarmCountNotify::GetInstance(), &AlarmCountNotify::SignalAlarmCountChanged);
    m_hub->QueueAlarmEvent(RecentAlarm(4));
    QTRY_COMPARE(Model()->GetTotalCount(), 1);

    Model()->setData(Model()->index(0, 8), QVariant(), QAlarmEventModel::RoleState);
    // With no log to write to, the row must stay at 16 and the counter at 1, so the operator does
    // not take the alarm for handled.
    QCOMPARE(Model()->GetRowEvent(0)->nHandleState, 16);
    QCOMPARE(Model()->GetHandledCount(), 0);
    QCOMPARE(Model()->GetUnhandledCount(), 1);
    QCOMPARE(counter.last().at(0).toInt(), 1);
    const QList<LXGUI::LXMessageNotify::Notification> told =
        LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    QCOMPARE(told.size(), 1);
    QCOMPARE(told.first().kind, QStringLiteral("text"));
    QCOMPARE(told.first().text, QStringLiteral("The handling could not be saved to the alarm log."));
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included after
// it.
QTEST_MAIN(TestAlarmEventDisplay)
#include "tst_alarmeventdisplay.moc"
