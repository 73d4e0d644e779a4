/*
 * Tests how AlarmEventDBManager and its writer thread AlarmEventDBThread bring picture paths,
 * confirmations and reconnections into the alarm log, an SQLite table. The tests play the platform
 * through AlarmLog, a second connection that adds rows and reads results, and hand alarms, picture
 * records and confirmations to the manager directly. A picture path whose row is missing goes on
 * to the writer thread, which retries; confirmations are queued and stored in a later step. Late
 * results are polled with the QTRY macros, and debug lines and the print log show what was
 * attempted.
 */
#include <sqlite3.h>

#include <chrono>
#include <future>
#include <thread>

#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventdbmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmeventdbthread.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmlogtable.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "support/korvanetestenv.h"
#include "wkl/dprintlog.h"

namespace {

// ALARM_DATE is text in this format and is compared as text, so two times match only if they agree
// to the second.
const char kDate[] = "yyyy-MM-dd HH:mm:ss";

// The alarm log as the platform keeps it: the client only updates rows and adds the reconnection row.
const char kCreateLog[] =
    "CREATE TABLE adm_log_alarm (ID INTEGER PRIMARY KEY AUTOINCREMENT, DEVICE_CODE INTEGER, CHANNEL_SEQ INTEGER, "
    "ALARM_TYPE INTEGER, ALARM_STAT INTEGER, ALARM_DATE TEXT, ALARM_GRADE INTEGER, HANDLE_MESSAGE TEXT, "
    "CHANNEL_NAME TEXT, HANDLE_STAT INTEGER DEFAULT 16, ALARM_CODE TEXT, DEV_TYPE INTEGER, HANDLE_USER TEXT, "
    "HANDLE_DATE TEXT, DEVICE_NAME TEXT, ALARM_SOURCE TEXT, PIC_PATH TEXT, RULE_PATH TEXT)";

// The writer thread logs too: the lines are taken under a lock and read through DebugLines().
QMutex g_debugMutex;
QStringList g_debugLinesStore;
QtMessageHandler g_previousHandler = nullptr;

QStringList DebugLines()
{
    QMutexLocker lock(&g_debugMutex);
    return g_debugLinesStore;
}

void ClearDebugLines()
{
    QMutexLocker lock(&g_debugMutex);
    g_debugLinesStore.clear();
}

// Stores debug messages only, but passes on messages of every type. The lock ends with the inner
// block, so the previous handler runs without it.
void CaptureDebug(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtDebugMsg) {
        QMutexLocker lock(&g_debugMutex);
        g_debugLinesStore << message;
    }
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

// Drops the milliseconds, as the log keeps whole seconds: 10:00:05.730 becomes 10:00:05. The
// result can therefore be almost a second older than asked for.
QDateTime SecondsAgo(int seconds)
{
    QDateTime time = QDateTime::currentDateTime().addSecs(-seconds);
    time.setTime(QTime(time.time().hour(), time.time().minute(), time.time().second()));
    return time;
}

// The key takes the first and fourth fields and sets the middle ones to 1 and 0, while
// strChannelText keeps the text as given. A text without four fields, such as 12, becomes the key
// unchanged.
AlarmEvent_t Alarm(const QString& channelText, int type, const QDateTime& time, int status = 1)
{
    AlarmEvent_t event;
    const QStringList parts = channelText.split(QLatin1Char('$'));
    event.key = AlarmEventKey_t(parts.size() == 4 ? QStringLiteral("%1$1$0$%2").arg(parts[0], parts[3]) : channelText,
                                type);
    event.strChannelText = channelText;
    event.nStatus = status;
    event.dtAlarmTime = time;
    return event;
}

// Turns an alarm into the record that brings its picture: same key, channel text and time, but
// status 3 and the paths. The flag matters for type 326, where a record with -1 is expected to be
// passed over and one with 0 to be used.
AlarmEvent_t Picture(const AlarmEvent_t& alarm, const QString& pic, const QString& rule, int flag = -1)
{
    AlarmEvent_t record = alarm;
    record.nStatus = 3;
    record.strPicPath = pic;
    record.strRulePath = rule;
    record.nPicFlag = flag;
    return record;
}

// A second connection on the log, as the platform has.
class AlarmLog
{
public:
    explicit AlarmLog(const QString& path)
    {
        sqlite3_open(path.toUtf8().constData(), &m_db);
    }
    ~AlarmLog() { sqlite3_close(m_db); }

    void Exec(const QString& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            qWarning() << "sql failed:" << sql << error;
            sqlite3_free(error);
        }
    }
    void Create() { Exec(QString::fromLatin1(kCreateLog)); }
    // The platform's row of one alarm.
    void AddRow(const AlarmEvent_t& alarm)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db,
                           "INSERT INTO adm_log_alarm (DEVICE_CODE, CHANNEL_SEQ, ALARM_TYPE, ALARM_STAT, ALARM_DATE, "
                           "HANDLE_STAT) VALUES (?1, ?2, ?3, ?4, ?5, 16)",
                           -1, &stmt, nullptr);
        // The device code is the first field and the channel the fourth, or 0 without four fields:
        // 9000000000007$1$0$2 gives 9000000000007 and 2. Codes of that size need the 64-bit bind.
        const QStringList parts = alarm.strChannelText.split(QLatin1Char('$'));
        sqlite3_bind_int64(stmt, 1, parts.first().toLongLong());
        sqlite3_bind_int(stmt, 2, parts.size() == 4 ? parts[3].toInt() : 0);
        sqlite3_bind_int(stmt, 3, alarm.key.AlarmType);
        // A picture record has status 3 but stands for the alarm's own row, which is logged with
        // 1, so a test can pass either form.
        sqlite3_bind_int(stmt, 4, alarm.nStatus == 3 ? 1 : alarm.nStatus);
        const QByteArray date = alarm.dtAlarmTime.toString(QLatin1String(kDate)).toUtf8();
        sqlite3_bind_text(stmt, 5, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(stmt);
        sqlite3_finalize(stmt);
    }
    // Columns of the rows that match, each row's values joined by "|" (NULL as "<null>").
    QStringList Rows(const QString& columns, const QString& where = QStringLiteral("1"))
    {
        QStringList rows;
        sqlite3_stmt* stmt = nullptr;
        const QByteArray sql = QStringLiteral("SELECT %1 FROM adm_log_alarm WHERE %2 ORDER BY ID").arg(columns, where).toUtf8();
        // A statement that cannot be prepared yields one marked row, so it is not mistaken for a
        // query without matches.
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &stmt, nullptr) != SQLITE_OK)
            return {QStringLiteral("<error>")};
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList values;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                values << (sqlite3_column_type(stmt, c) == SQLITE_NULL
                               ? QStringLiteral("<null>")
                               : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c))));
            }
            rows << values.join(QLatin1Char('|'));
        }
        sqlite3_finalize(stmt);
        return rows;
    }
    // Looks up by type and time, not by device, so the alarms of one test must differ in one of
    // the two. An empty string means that there is no such row; a row without paths shows two null
    // markers instead.
    QString PathsOf(const AlarmEvent_t& alarm)
    {
        const QStringList rows =
            Rows(QStringLiteral("PIC_PATH, RULE_PATH"),
                 QStringLiteral("ALARM_TYPE = %1 AND ALARM_DATE = '%2'")
                     .arg(alarm.key.AlarmType)
                     .arg(alarm.dtAlarmTime.toString(QLatin1String(kDate))));
        return rows.value(0);
    }
    // Two tests lend this connection to an AlarmEventDBThread. It is still closed here, so the
    // AlarmLog has to outlive the thread.
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The platform's intake in the middle of a batch: its own connection holds the log's write lock, from a
// thread of its own, for a fixed time longer than one busy wait of the client's connection.
class HeldWriteLock
{
public:
    // Returns only after the thread has reported whether it got the lock, so the hold has begun
    // when the caller goes on. The promise is moved into the thread, which makes the lambda
    // mutable.
    HeldWriteLock(const QString& path, int holdMs)
    {
        std::promise<bool> taken;
        std::future<bool> answer = taken.get_future();
        const QByteArray file = path.toUtf8();
        m_thread = std::thread([file, holdMs, taken = std::move(taken)]() mutable {
            sqlite3* db = nullptr;
            // BEGIN EXCLUSIVE takes the lock at once instead of at the first write. In
            // rollback-journal mode it keeps readers out as well, not only writers.
            const bool locked = sqlite3_open(file.constData(), &db) == SQLITE_OK
                                && sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
            taken.set_value(locked);
            if (locked) {
                std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
                sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            }
            sqlite3_close(db);
        });
        m_taken = answer.get();
    }
    // Waits out the rest of the hold, so the lock is released and the connection closed once the
    // scope has ended.
    ~HeldWriteLock() { m_thread.join(); }
    bool Taken() const { return m_taken; }

private:
    std::thread m_thread;
    bool m_taken = false;
};

// The print log, written to a file of the test's own.
class PrintLogFile
{
public:
    explicit PrintLogFile(const QString& path)
        : m_path(path)
    {
        wkl::DPrintLog::instance()->SetFile(QFile::encodeName(path).constData());
    }
    ~PrintLogFile() { wkl::DPrintLog::instance()->SetFile(nullptr); }
    // The lines that contain text, in order.
    QStringList Lines(const QString& text) const
    {
        // The file is read afresh on each call, so the result can be polled; a file that cannot be
        // opened counts as no lines.
        QFile file(m_path);
        QStringList found;
        if (!file.open(QIODevice::ReadOnly))
            return found;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.contains(text))
                found << line;
        }
        return found;
    }

private:
    QString m_path;
};

} // namespace

class TestAlarmEventDBManager : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs init() before and cleanup() after each test function and each data row, so
    // every run starts with an empty log and a new hub.
    void init();
    void cleanup();

    void picturePathsGoToTheOldestWaitingOccurrence();
    void staleOccurrencesLeaveTheirQueue_data();
    void staleOccurrencesLeaveTheirQueue();
    void pathReadNeedsBothPaths();
    void missingRowGoesToTheWriterThread();
    void writerThreadTriesFourTimes();
    void writerThreadStopEndsThePause();
    void handOffWhileTheRunEndsIsWritten();
    void confirmationsAreStoredAsTyped();
    void confirmationKeys_data();
    void confirmationKeys();
    void lateRowIsConfirmedUntilThirtySeconds();
    void failedCommitKeepsTheStepQueued();
    void reconnectionWritesOneRow();
    void closedDatabaseRefusesConfirmations();
    void picturePathOutlastsTheIntakesWriteLock();

private:
    QString LogPath() const { return m_env->ConfigDir() + QStringLiteral("/adm_log_alarm.db"); }
    // A manager on the log, registered with a hub as the hub would do it.
    std::unique_ptr<AlarmEventDBManager> NewManager();

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<AlarmLog> m_log;
};

void TestAlarmEventDBManager::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_log.reset(new AlarmLog(LogPath()));
    m_log->Create();
    AlarmEventManager::CreateInstance();
    ClearDebugLines();
    g_previousHandler = qInstallMessageHandler(CaptureDebug);
}

// The connection closes before the environment goes, because its file lies in that environment's
// folder. The manager is a local of each test and is already gone here, before the hub it was
// registered with.
void TestAlarmEventDBManager::cleanup()
{
    qInstallMessageHandler(g_previousHandler);
    AlarmEventManager::DestroyInstance();
    m_log.reset();
    m_env.reset();
}

std::unique_ptr<AlarmEventDBManager> TestAlarmEventDBManager::NewManager()
{
    std::unique_ptr<AlarmEventDBManager> manager(new AlarmEventDBManager);
    manager->SetHoldBackMs(1);
    // A result of 0 says that the manager was set up, not that the log is open:
    // closedDatabaseRefusesConfirmations gets a manager from here whose IsOpen() is false.
    const int result = manager->Init(AlarmEventManager::GetInstance(), AlarmSchemeManager::GetInstance());
    return result == 0 ? std::move(manager) : nullptr;
}

void TestAlarmEventDBManager::picturePathsGoToTheOldestWaitingOccurrence()
{
    auto manager = NewManager();
    QVERIFY(manager);
    QCOMPARE(manager->Init(nullptr, AlarmSchemeManager::GetInstance()), -1);

    const AlarmEvent_t first = Alarm(QStringLiteral("9000000000007$1$0$2"), 302, SecondsAgo(40));
    const AlarmEvent_t second = Alarm(QStringLiteral("9000000000007$1$0$2"), 302, SecondsAgo(30));
    // Face detection: only a picture the device marks 0 belongs to the alarm.
    const AlarmEvent_t faceA = Alarm(QStringLiteral("9000000000007$1$0$3"), 326, SecondsAgo(20));
    const AlarmEvent_t faceB = Alarm(QStringLiteral("9000000000007$1$0$3"), 326, SecondsAgo(10));
    for (const AlarmEvent_t& alarm : {first, second, faceA, faceB}) {
        m_log->AddRow(alarm);
        manager->OnEventOccur(alarm);
    }
    // Lets anything the occurrences posted to the event loop run before the pictures arrive.
    QCoreApplication::processEvents();

    // Both records carry the time of first, yet b.jpg belongs to second. The order of the waiting
    // occurrences decides, not the time in the record, and each picture uses one occurrence up:
    // a.jpg takes the one 40 s old, b.jpg the one 30 s old.
    manager->OnIVSEventOccur(Picture(first, QStringLiteral("IvsPic/@1/a.jpg"), QStringLiteral("IvsPic/@1/a.xml")));
    manager->OnIVSEventOccur(Picture(first, QStringLiteral("IvsPic/@1/b.jpg"), QStringLiteral("IvsPic/@1/b.xml")));
    // If the unmarked record were paired, it would use up faceA, and marked.jpg would end at
    // faceB.
    manager->OnIVSEventOccur(Picture(faceA, QStringLiteral("unmarked.jpg"), QString(), -1));
    manager->OnIVSEventOccur(Picture(faceA, QStringLiteral("marked.jpg"), QString(), 0));
    // No occurrence waits for this one: nothing is written.
    manager->OnIVSEventOccur(Picture(Alarm(QStringLiteral("9000000000007$1$0$9"), 302, SecondsAgo(5)),
                                     QStringLiteral("stray.jpg"), QStringLiteral("stray.xml")));

    // This is the last path handed in that should be written, so the earlier ones are compared
    // without waiting. The missing rule path is stored as an empty string, not as NULL.
    QTRY_COMPARE(m_log->PathsOf(faceA), QStringLiteral("marked.jpg|"));
    QCOMPARE(m_log->PathsOf(first), QStringLiteral("IvsPic/@1/a.jpg|IvsPic/@1/a.xml"));
    QCOMPARE(m_log->PathsOf(second), QStringLiteral("IvsPic/@1/b.jpg|IvsPic/@1/b.xml"));
    QCOMPARE(m_log->PathsOf(faceB), QStringLiteral("<null>|<null>"));
    QCOMPARE(m_log->Rows(QStringLiteral("ID"), QStringLiteral("PIC_PATH = 'stray.jpg'")), QStringList());
}

void TestAlarmEventDBManager::staleOccurrencesLeaveTheirQueue_data()
{
    QTest::addColumn<int>("olderAge");
    QTest::addColumn<bool>("olderGetsPicture");
    // 121 s is just past the limit of 120 s, while 110 s leaves some seconds for a slow run before
    // the occurrence would go stale.
    QTest::newRow("two minutes old") << 121 << false;
    QTest::newRow("younger than two minutes") << 110 << true;
}

void TestAlarmEventDBManager::staleOccurrencesLeaveTheirQueue()
{
    QFETCH(int, olderAge);
    QFETCH(bool, olderGetsPicture);
    auto manager = NewManager();
    const AlarmEvent_t older = Alarm(QStringLiteral("42$1$0$1"), 1, SecondsAgo(olderAge));
    const AlarmEvent_t newer = Alarm(QStringLiteral("42$1$0$1"), 1, SecondsAgo(2));
    for (const AlarmEvent_t& alarm : {older, newer}) {
        m_log->AddRow(alarm);
        manager->OnEventOccur(alarm);
        QCoreApplication::processEvents();
    }
    // The record carries the newer alarm's time in both data rows, so only the queue decides. At
    // 110 s the older occurrence still stands in front and takes the picture; at 121 s it has been
    // dropped and the newer one gets it.
    manager->OnIVSEventOccur(Picture(newer, QStringLiteral("p.jpg"), QStringLiteral("p.xml")));
    const AlarmEvent_t& expected = olderGetsPicture ? older : newer;
    const AlarmEvent_t& other = olderGetsPicture ? newer : older;
    QTRY_COMPARE(m_log->PathsOf(expected), QStringLiteral("p.jpg|p.xml"));
    QCOMPARE(m_log->PathsOf(other), QStringLiteral("<null>|<null>"));
}

void TestAlarmEventDBManager::pathReadNeedsBothPaths()
{
    auto manager = NewManager();
    const AlarmEvent_t both = Alarm(QStringLiteral("5$1$0$1"), 302, SecondsAgo(3));
    const AlarmEvent_t picOnly = Alarm(QStringLiteral("5$1$0$1"), 303, SecondsAgo(3));
    const AlarmEvent_t offBySecond = Alarm(QStringLiteral("5$1$0$1"), 302, SecondsAgo(4));
    m_log->AddRow(both);
    m_log->AddRow(picOnly);
    QCOMPARE(manager->WritePicPathToDB(Picture(both, QStringLiteral("a.jpg"), QStringLiteral("a.xml"))), 0);
    QCOMPARE(manager->WritePicPathToDB(Picture(picOnly, QStringLiteral("b.jpg"), QString())), 0);

    QString pic = QStringLiteral("old");
    QString rule = QStringLiteral("old");
    QCOMPARE(manager->GetPicAndRulePath(both, pic, rule), 0);
    QCOMPARE(pic + QLatin1Char('|') + rule, QStringLiteral("a.jpg|a.xml"));
    // The read fails without a rule path but still hands out the picture path it found.
    QCOMPARE(manager->GetPicAndRulePath(picOnly, pic, rule), -1);
    QCOMPARE(pic + QLatin1Char('|') + rule, QStringLiteral("b.jpg|"));
    // The time is compared as text to the second.
    QCOMPARE(manager->GetPicAndRulePath(offBySecond, pic, rule), -1);
    // Without a matching row both strings are cleared, so b.jpg from the previous call does not
    // survive.
    QCOMPARE(pic + rule, QString());
    // Picture paths need a channel text of four fields; with three, the read and the write both
    // refuse.
    AlarmEvent_t threeParts = both;
    threeParts.strChannelText = QStringLiteral("5$1$0");
    QCOMPARE(manager->GetPicAndRulePath(threeParts, pic, rule), -1);
    QCOMPARE(manager->WritePicPathToDB(threeParts), -1);
}

void TestAlarmEventDBManager::missingRowGoesToTheWriterThread()
{
    // Declared before the manager, so the print log still goes to this file while the manager is
    // being destroyed.
    PrintLogFile printLog(m_env->ConfigDir() + QStringLiteral("/print.log"));
    auto manager = NewManager();
    const AlarmEvent_t alarm = Alarm(QStringLiteral("77$1$0$4"), 302, SecondsAgo(1));
    manager->OnEventOccur(alarm);
    QCoreApplication::processEvents();
    manager->OnIVSEventOccur(Picture(alarm, QStringLiteral("late.jpg"), QStringLiteral("late.xml")));
    const QString date = alarm.dtAlarmTime.toString(QLatin1String(kDate));
    // The row is added only after the miss has been logged. Added sooner, the first attempt could
    // find it and the retry would go untested.
    QTRY_COMPARE(printLog.Lines(QStringLiteral("AlarmEvent not found: ") + date).size(), 1);
    // The platform logs the alarm late; the writer's next attempt, 5 s on, finds it.
    m_log->AddRow(alarm);
    QTRY_COMPARE_WITH_TIMEOUT(m_log->PathsOf(alarm), QStringLiteral("late.jpg|late.xml"), 15000);
    QTRY_COMPARE(printLog.Lines(QStringLiteral("AlarmEvent Picture Update Success: ") + date).size(), 1);
}

// Drives the thread without a manager, on a connection of its own. The entries cover three
// outcomes: never has no row and is given up, late gets its row during the retries, and present
// succeeds at once. The replaced pause makes the retries take no real time.
void TestAlarmEventDBManager::writerThreadTriesFourTimes()
{
    PrintLogFile printLog(m_env->ConfigDir() + QStringLiteral("/print.log"));
    AlarmLog connection(LogPath());
    const AlarmEvent_t never = Picture(Alarm(QStringLiteral("8$1$0$1"), 302, SecondsAgo(50)), QStringLiteral("n.jpg"),
                                       QStringLiteral("n.xml"));
    const AlarmEvent_t late = Picture(Alarm(QStringLiteral("8$1$0$2"), 302, SecondsAgo(40)), QStringLiteral("l.jpg"),
                                      QStringLiteral("l.xml"));
    const AlarmEvent_t present = Picture(Alarm(QStringLiteral("8$1$0$3"), 302, SecondsAgo(30)),
                                         QStringLiteral("p.jpg"), QStringLiteral("p.xml"));
    m_log->AddRow(present);

    AlarmEventDBThread thread(connection.Handle());
    QStringList pauses;
    // Time passes only when the thread pauses; the late row appears after the second pause of its entry.
    thread.SetPause([&](int timeoutMs) {
        pauses << QString::number(timeoutMs);
        // A pause follows each failed attempt, the fourth included, so never uses pauses 1 to 4.
        // The entry late fails twice and uses pauses 5 and 6; its row is added in pause 6, which
        // is kAttempts + 2, and its third attempt succeeds. With none for present, that makes 6
        // pauses.
        if (pauses.size() == AlarmEventDBThread::kAttempts + 2)
            m_log->AddRow(late);
        return thread.WaitForStop(0);
    });
    thread.AddAlarmEvent(never);
    thread.AddAlarmEvent(late);
    thread.AddAlarmEvent(present);
    thread.start();
    // The callback runs in the writer thread and uses pauses and m_log, so the test touches
    // neither until the thread has ended.
    QVERIFY(thread.wait(10000));

    QCOMPARE(pauses, QVector<QString>(6, QStringLiteral("5000")).toList());
    QCOMPARE(m_log->PathsOf(never), QString()); // no row at all
    QCOMPARE(m_log->PathsOf(late), QStringLiteral("l.jpg|l.xml"));
    QCOMPARE(m_log->PathsOf(present), QStringLiteral("p.jpg|p.xml"));
    // Each entry ends with one line, an error or a success, in the order in which the entries were
    // added.
    const QStringList lines = printLog.Lines(QStringLiteral("AlarmEvent Picture Update"));
    QCOMPARE(lines.size(), 3);
    QVERIFY(lines[0].contains(QStringLiteral("Error: ") + never.dtAlarmTime.toString(QLatin1String(kDate))));
    QVERIFY(lines[1].contains(QStringLiteral("Success: ") + late.dtAlarmTime.toString(QLatin1String(kDate))));
    QVERIFY(lines[2].contains(QStringLiteral("Success: ") + present.dtAlarmTime.toString(QLatin1String(kDate))));

    // A later entry starts a new run.
    const AlarmEvent_t again = Picture(present, QStringLiteral("q.jpg"), QStringLiteral("q.xml"));
    thread.AddAlarmEvent(again);
    thread.start();
    QVERIFY(thread.wait(10000));
    // The new paths replace those already stored; an update does not need an empty row.
    QCOMPARE(m_log->PathsOf(present), QStringLiteral("q.jpg|q.xml"));
}

void TestAlarmEventDBManager::writerThreadStopEndsThePause()
{
    PrintLogFile printLog(m_env->ConfigDir() + QStringLiteral("/print.log"));
    AlarmLog connection(LogPath());
    AlarmEventDBThread thread(connection.Handle());
    QSemaphore paused;
    thread.SetPause([&](int) {
        paused.release();
        // Waits up to 60 s, longer than the 10 s the test grants the thread, so the thread ends in
        // time only if Stop() wakes it.
        return thread.WaitForStop(60000);
    });
    const AlarmEvent_t missing = Picture(Alarm(QStringLiteral("8$1$0$1"), 302, SecondsAgo(5)), QStringLiteral("m.jpg"),
                                         QStringLiteral("m.xml"));
    thread.AddAlarmEvent(missing);
    thread.start();
    QVERIFY(paused.tryAcquire(1, 10000));
    // The row appears during the pause, but a stopped run tries nothing more.
    m_log->AddRow(missing);
    thread.Stop();
    QVERIFY(thread.wait(10000));
    // The one permit was taken above; another would mean that the thread had paused again.
    QCOMPARE(paused.available(), 0);
    QCOMPARE(m_log->PathsOf(missing), QStringLiteral("<null>|<null>"));
    // An interrupted entry is logged neither as an error nor as a success.
    QCOMPARE(printLog.Lines(QStringLiteral("AlarmEvent Picture Update")), QStringList());
}

// A picture path handed to the writer just as its run finds the queue empty and ends: a new run writes it.
void TestAlarmEventDBManager::handOffWhileTheRunEndsIsWritten()
{
    auto manager = NewManager();
    QVERIFY(manager);
    AlarmEventDBThread* writer = manager->GetWriterThread();
    const AlarmEvent_t first = Picture(Alarm(QStringLiteral("6$1$0$1"), 302, SecondsAgo(20)), QStringLiteral("f.jpg"),
                                       QStringLiteral("f.xml"));
    const AlarmEvent_t second = Picture(Alarm(QStringLiteral("6$1$0$2"), 302, SecondsAgo(10)),
                                        QStringLiteral("s.jpg"), QStringLiteral("s.xml"));
    // The platform logs each alarm during the writer's first pause for it.
    writer->SetPause([&](int) {
        // One row is added per pause. In the first run that is the row of first; second stays
        // unlogged, so its direct write fails and it goes to the writer too. In the second run
        // first has its paths already, and the row of second is added.
        for (const AlarmEvent_t& alarm : {first, second}) {
            if (m_log->PathsOf(alarm).isEmpty()) {
                m_log->AddRow(alarm);
                break;
            }
        }
        return false;
    });
    // The first run, its queue found empty, ends only once the second path has been handed over.
    QAtomicInt ending = 0;
    writer->SetRunEndForTest([&] {
        // fetchAndAddOrdered() returns the old value, so only the first run sees 0 and waits here.
        // The deadline keeps a hand-over that never comes from blocking the thread for good.
        if (ending.fetchAndAddOrdered(1) != 0)
            return;
        QDeadlineTimer deadline(10000);
        while (writer->QueuedCount() == 0 && !deadline.hasExpired())
            QThread::yieldCurrentThread();
    });

    QCOMPARE(manager->WritePicPathToDB(first), -1);
    QTRY_COMPARE(m_log->PathsOf(first), QStringLiteral("f.jpg|f.xml"));
    // From here on the first run is held at its end, so the second path arrives in exactly that
    // gap. A hand-over that only asked whether the thread is still running would leave the path in
    // the queue with no run to write it.
    QTRY_VERIFY(ending.loadAcquire() == 1);
    QCOMPARE(manager->WritePicPathToDB(second), -1);
    QTRY_COMPARE(m_log->PathsOf(second), QStringLiteral("s.jpg|s.xml"));
    QVERIFY(writer->wait(10000));
    QCOMPARE(writer->QueuedCount(), 0);
}

void TestAlarmEventDBManager::confirmationsAreStoredAsTyped()
{
    auto manager = NewManager();
    const AlarmEvent_t alarm = Alarm(QStringLiteral("3$1$0$2"), 1, SecondsAgo(2));
    m_log->AddRow(alarm);
    QList<AlarmEventHandleInfo_t> announced;
    connect(manager.get(), &AlarmEventDBManager::SignalConfirmedEvent,
            [&](const AlarmEventHandleInfo_t& info) { announced << info; });

    AlarmEventHandleInfo_t info;
    info.event = alarm;
    // The user and the message hold both kinds of quotes, a %1 and a whole SQL statement. Pasted
    // into the SQL they would break it, and a later arg() would fill the %1; they have to come
    // back from the table unchanged.
    info.strHandleUser = QStringLiteral("o'brien \"ops\"");
    info.dtHandleTime = QDateTime(QDate(2021, 5, 5), QTime(9, 10, 11));
    info.strHandleMessage = QStringLiteral("gate %1 'open' \"again\"; DROP TABLE adm_log_alarm;--");
    info.nHandleState = 2;
    // The signal has been emitted by the time the call returns, while the row may be written
    // later, hence the plain comparisons here and the polling one below.
    QCOMPARE(manager->ConfirmAlarmEvent(info), 0);
    QCOMPARE(announced.size(), 1);
    QCOMPARE(announced.first().strHandleMessage, info.strHandleMessage);

    QTRY_COMPARE(m_log->Rows(QStringLiteral("HANDLE_USER, HANDLE_DATE, HANDLE_MESSAGE, HANDLE_STAT")),
                 QStringList(info.strHandleUser + QStringLiteral("|2021-05-05 09:10:11|") + info.strHandleMessage
                             + QStringLiteral("|2")));
}

void TestAlarmEventDBManager::confirmationKeys_data()
{
    QTest::addColumn<QString>("channelText");
    QTest::addColumn<int>("rowChannel");
    QTest::addColumn<bool>("written");
    QTest::newRow("four parts") << QStringLiteral("12$1$0$6") << 6 << true;
    QTest::newRow("bare device id is channel 0") << QStringLiteral("12") << 0 << true;
    // A confirmation needs four fields or just one. Two or three are accepted into the queue with
    // 0 as well, but nothing is written for them and the row keeps 16.
    QTest::newRow("two parts") << QStringLiteral("12$6") << 6 << false;
    QTest::newRow("three parts") << QStringLiteral("12$1$6") << 6 << false;
}

void TestAlarmEventDBManager::confirmationKeys()
{
    QFETCH(QString, channelText);
    QFETCH(int, rowChannel);
    QFETCH(bool, written);
    auto manager = NewManager();
    const QDateTime time = SecondsAgo(3);
    m_log->AddRow(Alarm(QStringLiteral("12$1$0$%1").arg(rowChannel), 5, time));
    // A control: a well-formed confirmation queued behind, so the step has surely run.
    const AlarmEvent_t control = Alarm(QStringLiteral("13$1$0$1"), 5, time);
    m_log->AddRow(control);

    AlarmEventHandleInfo_t info;
    info.event = Alarm(channelText, 5, time);
    info.event.strChannelText = channelText;
    info.strHandleMessage = QStringLiteral("seen");
    info.nHandleState = 2;
    QCOMPARE(manager->ConfirmAlarmEvent(info), 0);
    info.event = control;
    QCOMPARE(manager->ConfirmAlarmEvent(info), 0);

    QTRY_COMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT"), QStringLiteral("DEVICE_CODE = 13")), QStringList("2"));
    QCOMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT"), QStringLiteral("DEVICE_CODE = 12")),
             QStringList(written ? QStringLiteral("2") : QStringLiteral("16")));
}

void TestAlarmEventDBManager::lateRowIsConfirmedUntilThirtySeconds()
{
    auto manager = NewManager();
    // The ages lie on either side of the 30 s limit: 1 s leaves plenty of time for the row to
    // appear, 31 s is already past it.
    const AlarmEvent_t young = Alarm(QStringLiteral("21$1$0$1"), 1, SecondsAgo(1));
    const AlarmEvent_t old = Alarm(QStringLiteral("22$1$0$1"), 1, SecondsAgo(31));
    AlarmEventHandleInfo_t info;
    info.strHandleMessage = QStringLiteral("ok");
    info.nHandleState = 2;
    for (const AlarmEvent_t& alarm : {young, old}) {
        info.event = alarm;
        QCOMPARE(manager->ConfirmAlarmEvent(info), 0);
    }
    // Waits until a step has run without finding a row. If the rows were added sooner, the old
    // confirmation could find its row and be written.
    QTRY_VERIFY(DebugLines().contains(QStringLiteral("AlarmEventDBManager::OnConfirAlarmEventTimer Row not found!")));
    // Both rows appear after the first step: the young confirmation waited for its row, the old one was given up.
    m_log->AddRow(young);
    m_log->AddRow(old);
    QTRY_COMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT"), QStringLiteral("DEVICE_CODE = 21")), QStringList("2"));
    QCOMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT"), QStringLiteral("DEVICE_CODE = 22")), QStringList("16"));
}

void TestAlarmEventDBManager::failedCommitKeepsTheStepQueued()
{
    auto manager = NewManager();
    const AlarmEvent_t alarm = Alarm(QStringLiteral("31$1$0$1"), 1, SecondsAgo(2));
    m_log->AddRow(alarm);

    // A reader in the middle of a read keeps the step from committing.
    AlarmLog reader(LogPath());
    // The open transaction and the unfinished SELECT hold a shared lock on the file. The step must
    // return a row, since BEGIN alone takes no lock.
    reader.Exec(QStringLiteral("BEGIN"));
    sqlite3_stmt* reading = nullptr;
    QCOMPARE(sqlite3_prepare_v2(reader.Handle(), "SELECT * FROM adm_log_alarm", -1, &reading, nullptr), SQLITE_OK);
    QCOMPARE(sqlite3_step(reading), SQLITE_ROW);

    AlarmEventHandleInfo_t info;
    info.event = alarm;
    info.strHandleMessage = QStringLiteral("handled");
    info.nHandleState = 2;
    QCOMPARE(manager->ConfirmAlarmEvent(info), 0);
    const QString success =
        QStringLiteral("AlarmEventDBManager::OnConfirAlarmEventTimer success ") + AlarmLogTable::DateText(alarm);
    // Once a COMMIT has failed, there must be no success line yet: success is reported only when
    // the data is stored.
    QTRY_VERIFY(DebugLines().filter(QStringLiteral("COMMIT failed")).size() >= 1);
    QCOMPARE(DebugLines().count(success), 0);

    sqlite3_finalize(reading);
    reader.Exec(QStringLiteral("COMMIT"));
    // The event loop has not run since the reader let go, so this shows what the failed step left
    // behind: its update was not kept. The confirmation is still queued, and a later step stores
    // it without a second call.
    QCOMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT")), QStringList("16"));
    QTRY_COMPARE(m_log->Rows(QStringLiteral("HANDLE_STAT, HANDLE_MESSAGE")), QStringList("2|handled"));
    QTRY_COMPARE(DebugLines().count(success), 1);
}

void TestAlarmEventDBManager::reconnectionWritesOneRow()
{
    auto manager = NewManager();
    AlarmEvent_t back = Alarm(QStringLiteral("7$1$0$0"), 24, QDateTime(QDate(2021, 5, 5), QTime(8, 3, 9)), 2);
    back.key = AlarmEventKey_t(QStringLiteral("7$1$0$0"), 24);
    // Of these three calls only the last, the end of an event of type 24, should write a row. The
    // log starts empty and AddRow() is not used here, so the row can only come from the manager.
    manager->OnEventOccur(back);                                           // an occurrence of type 24
    manager->OnEventDisappear(Alarm(QStringLiteral("7$1$0$1"), 1, SecondsAgo(1), 2)); // another type's end
    manager->OnEventDisappear(back);
    QTRY_COMPARE(m_log->Rows(QStringLiteral("COUNT(*)")), QStringList("1"));
    // HANDLE_MESSAGE and both paths are empty strings and CHANNEL_NAME is a single blank; NULL
    // would show as a marker. The other columns hold grade 7, HANDLE_STAT 16, alarm code 110 and
    // device type 0.
    QCOMPARE(m_log->Rows(QStringLiteral("ALARM_TYPE, ALARM_STAT, DEVICE_CODE, CHANNEL_SEQ, "
                                        "ALARM_DATE, ALARM_GRADE, HANDLE_MESSAGE, CHANNEL_NAME, HANDLE_STAT, "
                                        "ALARM_CODE, DEV_TYPE, RULE_PATH, PIC_PATH")),
             QStringList(QStringLiteral("24|2|7|0|2021-05-05 08:03:09|7|| |16|110|0||")));
}

void TestAlarmEventDBManager::closedDatabaseRefusesConfirmations()
{
    // The test's own connection is closed first, so that the file can be removed and a folder can
    // take its name.
    m_log.reset();
    QFile::remove(LogPath());
    QVERIFY(QDir().mkpath(LogPath())); // a folder where the file should be: the log cannot be opened
    auto manager = NewManager();
    QVERIFY(!manager->IsOpen());
    int announced = 0;
    connect(manager.get(), &AlarmEventDBManager::SignalConfirmedEvent, [&] { ++announced; });
    AlarmEventHandleInfo_t info;
    info.event = Alarm(QStringLiteral("1$1$0$1"), 1, SecondsAgo(1));
    QCOMPARE(manager->ConfirmAlarmEvent(info), -1);
    QCOMPARE(announced, 0);
    QCOMPARE(manager->WritePicPathToDB(info.event), -1);
    QCOMPARE(manager->InsertDeviceConnectAlarm(info.event), -1);
}

// The picture's paths are paired and written, and later looked up by the alarm window, each time while the
// platform's intake holds the log: both wait for it instead of losing the picture.
void TestAlarmEventDBManager::picturePathOutlastsTheIntakesWriteLock()
{
    auto manager = NewManager();
    QVERIFY(manager);
    const AlarmEvent_t alarm = Alarm(QStringLiteral("8$1$0$2"), 302, SecondsAgo(5));
    m_log->AddRow(alarm);
    const int holdMs = 1500;
    {
        HeldWriteLock intake(LogPath(), holdMs);
        QVERIFY(intake.Taken());
        manager->OnEventOccur(alarm);
        QCoreApplication::processEvents();
        manager->OnIVSEventOccur(Picture(alarm, QStringLiteral("IvsPic/@8/p.jpg"), QStringLiteral("IvsPic/@8/p.xml")));
        QTRY_COMPARE_WITH_TIMEOUT(DebugLines().filter(QStringLiteral("AlarmEventDBManager::WritePicPathToDB")).size(), 1,
                                  4 * holdMs);
    }
    // One line, and a success: no failed write was logged while the lock was held. The block above
    // has also joined the intake thread, so the read below finds the log unlocked.
    QCOMPARE(DebugLines().filter(QStringLiteral("AlarmEventDBManager::WritePicPathToDB")),
             QStringList(QStringLiteral("AlarmEventDBManager::WritePicPathToDB success ") + AlarmLogTable::DateText(alarm)));
    QCOMPARE(m_log->PathsOf(alarm), QStringLiteral("IvsPic/@8/p.jpg|IvsPic/@8/p.xml"));

    HeldWriteLock intake(LogPath(), holdMs);
    QVERIFY(intake.Taken());
    QString pic;
    QString rule;
    // The lookup is a direct call that has to wait out the lock on this thread and still return 0.
    // The hold runs in another thread, so it can end meanwhile.
    QCOMPARE(manager->GetPicAndRulePath(alarm, pic, rule), 0);
    QCOMPARE(pic + QLatin1Char('|') + rule, QStringLiteral("IvsPic/@8/p.jpg|IvsPic/@8/p.xml"));
}

// The macro supplies main() and the application object that timers and queued calls depend on. The
// moc file is included after it because the class with Q_OBJECT is declared in this source file,
// not in a header.
QTEST_MAIN(TestAlarmEventDBManager)
#include "tst_alarmeventdbmanager.moc"
