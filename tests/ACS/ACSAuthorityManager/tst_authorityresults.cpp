// The workers' reports as the authority database takes them: the records each device holds, read from the
// device-person file itself, the failure lines of the running task, and the refused face pictures gathered
// for the operator.
#include <sqlite3.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QUrl>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"

namespace {
// Device ids beyond 32 bits, as a grown installation has.
constexpr qlonglong kDeviceA = 5000000001LL;
constexpr qlonglong kDeviceB = 5000000002LL;

// One device's report of a person's record, with the door right; `current` when of the running download.
PersonDownResult_t Result(PersonDownResult_t::Action action, qlonglong device, ulong person, int kind, int record,
                          bool current = true)
{
    PersonDownResult_t r;
    r.action = action;
    r.deviceId = device;
    r.userCode = person;
    r.msgType = kind;
    r.doorRight = 1;
    r.deviceRecNo = record;
    r.current = current;
    return r;
}

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};
} // namespace

class TestAuthorityResults : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void recordsFollowTheReports();
    void clearAllReportRemovesOneKindOfOneDevice();
    void reportsReachTheFileWithoutAFlush();
    void failureTexts_data();
    void failureTexts();
    void failureStaysAndGoesNowhereWithoutTask();
    void refusedFacePicturesAreGathered();
    void batchOfAStoppedPassKeepsRecordsOnly();
    void batchTakesItsResultsAsOneByOne();

private:
    // Rows of the device-person file as "device/person/kind/right/record", read over a second connection.
    QStringList Rows() const
    {
        sqlite3* db = nullptr;
        QStringList rows;
        if (sqlite3_open_v2(RightManagerAnalyse::DeviceDatabasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY,
                            nullptr)
            == SQLITE_OK) {
            sqlite3_stmt* stmt = nullptr;
            sqlite3_prepare_v2(db,
                               "SELECT DeviceID, UserCode, MsgType, DoorRight, DeviceRecNo FROM ACS_DEVICE_PERSION "
                               "ORDER BY DeviceID, UserCode, MsgType",
                               -1, &stmt, nullptr);
            while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
                rows << QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(sqlite3_column_int64(stmt, 0))
                            .arg(sqlite3_column_int64(stmt, 1))
                            .arg(sqlite3_column_int(stmt, 2))
                            .arg(sqlite3_column_int64(stmt, 3))
                            .arg(sqlite3_column_int(stmt, 4));
            sqlite3_finalize(stmt);
        }
        sqlite3_close(db);
        return rows;
    }
    // A written record, reported by the add or the update slot.
    void Report(const char* slot, qlonglong device, ulong person, int kind, uint right, int record)
    {
        QVERIFY(QMetaObject::invokeMethod(m_rights.get(), slot, Q_ARG(qlonglong, device), Q_ARG(ulong, person),
                                          Q_ARG(int, kind), Q_ARG(uint, right), Q_ARG(int, record)));
    }
    void Add(qlonglong device, ulong person, int kind, uint right, int record)
    {
        Report("OnAddPersonDownResult", device, person, kind, right, record);
    }
    void Update(qlonglong device, ulong person, int kind, uint right, int record)
    {
        Report("OnUpdatePersonDownResult", device, person, kind, right, record);
    }
    void Del(qlonglong device, ulong person, int kind)
    {
        QVERIFY(QMetaObject::invokeMethod(m_rights.get(), "OnDelPersonDownResult", Q_ARG(qlonglong, device),
                                          Q_ARG(ulong, person), Q_ARG(int, kind)));
    }
    // A task the way a download driver makes it current.
    RightDownTask_t& CurrentTask()
    {
        m_rights->m_nCurrentTaskID = 7;
        RightDownTask_t& task = m_rights->m_mapRunningTasks[7];
        task.TaskID = 7;
        task.FailType = RightDownTask_t::FailRunning;
        return task;
    }
    void WritePicture(const QString& name)
    {
        QDir().mkpath(m_site.Env().ConfigDir() + QStringLiteral("/PersonPic"));
        QFile file(m_site.Env().ConfigDir() + QStringLiteral("/PersonPic/") + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityResults::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityResults::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityResults::init()
{
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    QCOMPARE(sqlite3_exec(m_persons->GetSqliteHandle(),
                          "DELETE FROM ACM_owner; INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, OWNER_PIC) "
                          "VALUES (1, '3001', 'Ines Berg', '3001.jpg'), (2, '3002', 'Jon Pike', '3002.jpg'), "
                          "(3, '3003', 'Kim Law', ''), (4, '..', 'a/b:c*d', 'odd.jpg'), "
                          "(5, '3005', 'Lea Roth', '../outside.jpg'), (6, '3001', 'Ines Berg', '3002.jpg')",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
}

void TestAuthorityResults::cleanup()
{
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityResults::recordsFollowTheReports()
{
    Add(kDeviceA, 1, 0, 1, 10);
    Add(kDeviceA, 1, 1, 0, 11);
    Add(kDeviceA, 2, 1, 0, 12);
    // Given again, a record carries the device's new number.
    Add(kDeviceA, 2, 1, 0, 42);
    // An update changes a stored record and creates none.
    Update(kDeviceA, 1, 0, 0, 20);
    Update(kDeviceB, 1, 0, 1, 30);
    Del(kDeviceA, 1, 1);
    m_rights->CommitDevicePersonWrites();
    QCOMPARE(Rows(), (QStringList{"5000000001/1/0/0/20", "5000000001/2/1/0/42"}));

    // Every report counts the device as having answered for the person.
    const auto& results = m_rights->m_mapPersonResults;
    QCOMPARE(results.at(1).at(kDeviceA), 0);
    QCOMPARE(results.at(1).at(kDeviceB), 0);
    QCOMPARE(m_rights->m_setAnsweredDevices, (std::set<int64_t>{kDeviceA, kDeviceB}));
}

void TestAuthorityResults::clearAllReportRemovesOneKindOfOneDevice()
{
    Add(kDeviceA, 1, 0, 1, 1);
    Add(kDeviceA, 1, 1, 0, 2);
    Add(kDeviceA, 2, 0, 1, 3);
    Add(kDeviceB, 1, 0, 1, 4);
    Del(kDeviceA, 0, 2);
    m_rights->CommitDevicePersonWrites();
    QCOMPARE(Rows(), (QStringList{"5000000001/1/1/0/2", "5000000002/1/0/1/4"}));
    Del(kDeviceA, 0, 3);
    m_rights->CommitDevicePersonWrites();
    QCOMPARE(Rows(), (QStringList{"5000000002/1/0/1/4"}));
}

void TestAuthorityResults::reportsReachTheFileWithoutAFlush()
{
    for (ulong person = 1; person <= 1500; ++person)
        Add(kDeviceA, person, 0, 1, static_cast<int>(person));
    QTRY_COMPARE(Rows().size(), 1500);
}

void TestAuthorityResults::failureTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("4") << 4 << "Send face data failure";
    QTest::newRow("5") << 5 << "Send face data failure";
    QTest::newRow("6") << 6 << "Send card data failure";
    QTest::newRow("7") << 7 << "Send password data failure";
    QTest::newRow("8") << 8 << "face photo size exceeds limit";
    QTest::newRow("9") << 9 << "face photo id invalid";
    QTest::newRow("10") << 10 << "extract face photo feature failure";
    QTest::newRow("11") << 11 << "face photo exist";
    QTest::newRow("12") << 12 << "face photo overflow";
    QTest::newRow("3") << 3 << "Send data failure";
    QTest::newRow("-1") << -1 << "Send data failure";
}

void TestAuthorityResults::failureTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    RightDownTask_t& task = CurrentTask();
    Add(m_site.Id(0), 1, code, 0, 0);
    QCOMPARE(task.FailDescribe, QStringLiteral("Office Doors:%1(Ines Berg)\r\n").arg(text));
    QCOMPARE(m_rights->m_mapPersonResults.at(1).at(m_site.Id(0)), code);
    m_rights->CommitDevicePersonWrites();
    QVERIFY(Rows().isEmpty());
}

void TestAuthorityResults::failureStaysAndGoesNowhereWithoutTask()
{
    // Without a current task nothing of a failure is kept.
    Add(m_site.Id(0), 1, 6, 0, 0);
    QVERIFY(m_rights->m_mapPersonResults.empty());

    // The operator reads the line in the progress window as well.
    QWidget page;
    m_rights->BeginDownloadProgress(&page, QString(), QString(), true);
    RightDownTask_t& task = CurrentTask();
    Del(m_site.Id(0), 1, 9);
    Add(m_site.Id(0), 1, 0, 1, 5);
    QCOMPARE(m_rights->m_mapPersonResults.at(1).at(m_site.Id(0)), 9);
    // A device the device manager does not know is counted, but named nowhere.
    Update(kDeviceB, 2, 7, 0, 0);
    QCOMPARE(m_rights->m_mapPersonResults.at(2).at(kDeviceB), 7);
    QCOMPARE(task.FailDescribe, QStringLiteral("Office Doors:face photo id invalid(Ines Berg)\r\n"));
    QCOMPARE(m_rights->GetDownloadProgress(&page)->Messages(),
             QStringList{QStringLiteral("Office Doors:face photo id invalid(Ines Berg)")});
    QCOMPARE(m_rights->m_setAnsweredDevices, (std::set<int64_t>{m_site.Id(0), kDeviceB}));

    // Past 100 lines, task and window both end with one "......".
    for (int i = 0; i < 105; ++i)
        Add(m_site.Id(0), 1, 6, 0, 0);
    QCOMPARE(task.FailDescribe.count(QStringLiteral("\r\n")), 101);
    QVERIFY(task.FailDescribe.endsWith(QStringLiteral("Office Doors:Send card data failure(Ines Berg)\r\n......\r\n")));
    const QStringList shown = m_rights->GetDownloadProgress(&page)->Messages();
    QCOMPARE(shown.size(), 101);
    QCOMPARE(shown.last(), QStringLiteral("......"));
}

void TestAuthorityResults::refusedFacePicturesAreGathered()
{
    for (const char* name : {"3001.jpg", "3002.jpg", "odd.jpg"})
        WritePicture(QString::fromLatin1(name));
    QFile outside(m_site.Env().ConfigDir() + QStringLiteral("/outside.jpg"));
    QVERIFY(outside.open(QIODevice::WriteOnly));
    outside.close();
    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &catcher, "Open");
    const QString folder = m_site.Env().ConfigDir() + QStringLiteral("/ErrorPersonPic/");
    auto& results = m_rights->m_mapPersonResults;

    // A file of an earlier export goes; the first face refusal in device order names the reason; card and
    // password refusals, a person without a picture and a picture outside PersonPic give no copy.
    QVERIFY(QDir().mkpath(folder));
    QFile old(folder + QStringLiteral("earlier.jpg"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();
    results[1] = {{kDeviceA, 8}, {kDeviceB, 5}};
    results[2] = {{kDeviceA, 6}, {kDeviceB, 7}};
    results[3] = {{kDeviceA, 9}};
    results[4] = {{kDeviceA, 0}, {kDeviceB, 12}};
    results[5] = {{kDeviceA, 10}};
    // Same ID, name and reason as person 1: the copy already there is kept.
    results[6] = {{kDeviceB, 8}};
    m_rights->ExportErrorPersonPictures();
    QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name),
             (QStringList{"3001_Ines Berg_face photo size exceeds limit.jpg", "___a_b_c_d_face photo overflow.jpg"}));
    QFile first(folder + QStringLiteral("3001_Ines Berg_face photo size exceeds limit.jpg"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QCOMPARE(first.readAll(), QByteArray("3001.jpg"));
    QCOMPARE(catcher.opened, (QList<QUrl>{QUrl::fromLocalFile(folder)}));

    // Nobody to copy: the folder of the last export goes and nothing is opened.
    results.clear();
    results[2] = {{kDeviceA, 6}};
    m_rights->ExportErrorPersonPictures();
    QVERIFY(!QDir(folder).exists());
    QCOMPARE(catcher.opened.size(), 1);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestAuthorityResults::batchOfAStoppedPassKeepsRecordsOnly()
{
    // One batch as the coordinator hands it on: the running download's results beside those of a pass
    // stopped before it. The stopped pass's records are on the device and are kept; its confirmations and
    // its refusals say nothing of the running download.
    RightDownTask_t& task = CurrentTask();
    Add(m_site.Id(0), 3, 0, 1, 7);
    const PersonDownResults_t batch{
        Result(PersonDownResult_t::Added, m_site.Id(0), 1, 0, 10, false),
        Result(PersonDownResult_t::Updated, kDeviceA, 2, 0, 11, false),
        Result(PersonDownResult_t::Added, kDeviceA, 2, 0, 12, true),
        Result(PersonDownResult_t::Added, m_site.Id(0), 2, 6, 0, false),
        Result(PersonDownResult_t::Removed, m_site.Id(0), 3, 0, 0, false),
    };
    m_rights->OnPersonDownResults(batch);
    m_rights->CommitDevicePersonWrites();
    QCOMPARE(Rows(), (QStringList{QStringLiteral("%1/1/0/1/10").arg(m_site.Id(0)), "5000000001/2/0/1/12"}));
    // Only the running download's own reports count.
    const auto& results = m_rights->m_mapPersonResults;
    QCOMPARE(results.size(), size_t(2));
    QCOMPARE(results.at(2), (boost::container::flat_map<int64_t, int>{{kDeviceA, 0}}));
    QCOMPARE(results.at(3), (boost::container::flat_map<int64_t, int>{{m_site.Id(0), 0}}));
    QVERIFY(task.FailDescribe.isEmpty());
}

void TestAuthorityResults::batchTakesItsResultsAsOneByOne()
{
    // The same results once one by one and once as the batch a worker's device streams gather: the same
    // rows in the device-person file, the same failure lines and, laid out for a commit, the same result
    // per person and device.
    const qlonglong office = m_site.Id(0);
    const PersonDownResults_t results{
        // A card and a password of one person, and a person after it in the list but before it in code.
        Result(PersonDownResult_t::Added, office, 2, 0, 10),
        Result(PersonDownResult_t::Added, office, 2, 1, 11),
        Result(PersonDownResult_t::Added, office, 1, 0, 12),
        // Refused, then written: the refusal stays.
        Result(PersonDownResult_t::Added, kDeviceA, 1, 6, 0),
        Result(PersonDownResult_t::Added, kDeviceA, 1, 0, 13),
        // Written, then refused: the refusal counts.
        Result(PersonDownResult_t::Updated, kDeviceB, 3, 0, 14),
        Result(PersonDownResult_t::Added, office, 3, 9, 0),
        Result(PersonDownResult_t::Added, office, 3, 0, 15),
        Result(PersonDownResult_t::Added, kDeviceB, 3, 8, 0),
        // Every card of a device taken off, and one password.
        Result(PersonDownResult_t::Removed, kDeviceA, 0, 2, 0),
        Result(PersonDownResult_t::Removed, office, 4, 1, 0),
    };
    RightDownTask_t& task = CurrentTask();
    m_rights->OnPersonDownResults(results);
    m_rights->CommitDevicePersonWrites();
    const QStringList rows = Rows();
    const auto oneByOne = m_rights->m_mapPersonResults;
    const std::set<int64_t> answered = m_rights->m_setAnsweredDevices;
    const QString failures = task.FailDescribe;
    QVERIFY(!failures.isEmpty());
    QCOMPARE(oneByOne.at(3).at(office), 9);

    // A fresh authority database and device-person file for the batch.
    m_rights.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    RightDownTask_t& again = CurrentTask();
    PersonDownBatch_t batch;
    for (const PersonDownResult_t& r : results)
        batch.Add(r, false);
    QVERIFY(batch.all.empty());
    m_rights->OnPersonDownBatch(batch);
    m_rights->CommitDevicePersonWrites();
    QCOMPARE(Rows(), rows);
    QCOMPARE(again.FailDescribe, failures);
    QCOMPARE(m_rights->m_setAnsweredDevices, answered);
    // Until a commit reads them, the confirmations are not laid out per person; the refusals are.
    QCOMPARE(m_rights->m_mapPersonResults.at(3).size(), size_t(2));
    m_rights->SettlePersonResults();
    QCOMPARE(m_rights->m_mapPersonResults, oneByOne);

    // A batch of a pass no longer awaited keeps its records and nothing else.
    m_rights->ForgetPersonResults();
    again.FailDescribe.clear();
    PersonDownBatch_t stopped;
    stopped.Add(Result(PersonDownResult_t::Added, office, 5, 0, 16), false);
    stopped.Add(Result(PersonDownResult_t::Added, office, 6, 6, 0), false);
    stopped.current = false;
    m_rights->OnPersonDownBatch(stopped);
    m_rights->CommitDevicePersonWrites();
    QVERIFY(Rows().contains(QStringLiteral("%1/5/0/1/16").arg(office)));
    m_rights->SettlePersonResults();
    QVERIFY(m_rights->m_mapPersonResults.empty());
    QVERIFY(m_rights->m_setAnsweredDevices.empty());
    QVERIFY(again.FailDescribe.isEmpty());
}

QTEST_MAIN(TestAuthorityResults)
#include "tst_authorityresults.moc"
