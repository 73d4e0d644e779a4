/*
 * Checks the scheme database parser and the scheme manager against real SQLite files, each test in
 * a temporary folder of its own. Most tests let a short-lived parser create the tables, insert
 * rows with plain SQL, and then open a manager that has to make sense of them. What the parser or
 * manager writes or deletes is counted with SQL over a separate connection, so the check does not
 * depend on the code under test. Rows must be in the file before the manager is opened, because
 * the tests expect them in its first answers.
 */
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include "AlarmCtrl/AlarmSchemeData/alarmschemedatabaseparser.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"

namespace {
// Counts the change calls, so a test can tell one notice from two and see that a removed listener
// hears nothing more.
struct CountingListener : IAlarmSchemeListener
{
    // Grows over the whole test and is not reset between steps, so the expected numbers are
    // running totals.
    int calls = 0;
    void OnAlarmSchemeChanged() override { ++calls; }
};

// Runs statements on the file directly, as an earlier session of the client would have left it.
bool Exec(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    // Foreign keys are a setting of the connection and off by default in SQLite, so they are
    // switched on before the statements run. A failing step ends the chain, and the statements may
    // be several, separated by semicolons.
    bool ok = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
              && sqlite3_exec(db, "PRAGMA foreign_keys = ON;", nullptr, nullptr, nullptr) == SQLITE_OK
              && sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    // SQLite hands out a connection even when opening fails, so it is closed on every path;
    // closing a null one does nothing.
    sqlite3_close(db);
    return ok;
}

// Drops the answer of GetAllAlarmSchemes, so a failed read shows up as a wrong number of schemes
// in the caller's comparison.
QMap<AlarmEventKey_t, AlarmScheme_t> AllOf(const AlarmSchemeManager& store)
{
    QMap<AlarmEventKey_t, AlarmScheme_t> schemes;
    store.GetAllAlarmSchemes(schemes);
    return schemes;
}

// Gives the first column of the first row. Any failure gives -1, so a missing table or a mistyped
// query cannot pass for a count of 0.
qint64 Count(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    qint64 value = -1;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
        value = sqlite3_column_int64(stmt, 0);
    // The statement has to be finalized before the connection closes, since sqlite3_close refuses
    // while a statement is still open.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return value;
}
} // namespace

class TestAlarmSchemeManager : public QObject
{
    Q_OBJECT
private slots:
    void newFileHasEveryTableAndOneBaseRow();
    void deletesOnlyTheSchemesOfThatDevice();
    void instanceLivesFromCreateToDestroy();
    void answersTheLinksOfAnEvent();
    void deletingEverySchemeKeepsTheDictionaries();
    void aWindowIsReadWithinItsLayoutOfAnySize_data();
    void aWindowIsReadWithinItsLayoutOfAnySize();
};

// Covers a new file, the same file opened again, and a path that cannot be opened.
void TestAlarmSchemeManager::newFileHasEveryTableAndOneBaseRow()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AlarmScheme.db"));
    // The first round creates the file and the second finds it there. Setting up the tables must
    // therefore work on an existing file as well, without touching the base row a second time.
    for (int open = 0; open < 2; ++open) {
        AlarmSchemeDatabaseParser parser(path);
        QVERIFY(parser.IsOpen());
        QMap<AlarmEventKey_t, AlarmScheme_t> schemes;
        QCOMPARE(parser.LoadAlarmSchemes(&schemes), 0);
        QVERIFY(schemes.isEmpty());
    }
    // The query counts the listed names that exist as tables, so one missing table gives 9 instead
    // of 10.
    QCOMPARE(Count(path, "select count(*) from sqlite_master where type = 'table' and name in ('AlarmUniqueID', "
                         "'AlarmBaseInfo', 'AlarmSplitInfo', 'AlarmLinkVideoID', 'AlarmLinkVideoInfo', "
                         "'AlarmLinkAlarmOutID', 'AlarmLinkDoorInfo', 'AlarmLinkAlarmOutInfo', 'BaseInfo', "
                         "'AlarmDefenceTimeInfo')"),
             10);
    QCOMPARE(Count(path, "select count(*) from BaseInfo where id = 1 and Version = 'V2.01.0'"), 1);
    QCOMPARE(Count(path, "select count(*) from pragma_table_info('AlarmBaseInfo') where name = 'bSendEmail'"), 1);

    // SQLite creates a missing file but no missing folders, so this parser stays closed. Its
    // methods must then answer -1 and not 0, which would read as an empty file.
    AlarmSchemeDatabaseParser closed(dir.filePath(QStringLiteral("no/such/folder/AlarmScheme.db")));
    QVERIFY(!closed.IsOpen());
    QMap<AlarmEventKey_t, AlarmScheme_t> schemes;
    QCOMPARE(closed.LoadAlarmSchemes(&schemes), -1);
    QCOMPARE(closed.DeleteAlarmSchemes({AlarmEventKey_t(QStringLiteral("1$1$0$1"), 3)}), -1);
}

// The device of a scheme is the part of the source before the first $, and it has to be compared
// as a whole 64-bit number. Key 3 belongs to device 90000000000011, which starts with all the
// digits of 9000000000001 and must survive its deletion.
void TestAlarmSchemeManager::deletesOnlyTheSchemesOfThatDevice()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    // Device ids beyond 32 bits, one the prefix of another; a source whose device field is no number.
    QVERIFY(Exec(path, "insert into AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) values "
                       "(1, '9000000000001$1$0$1', 3), (2, '9000000000001$3$0$2', 25), "
                       "(3, '90000000000011$1$0$1', 3), (4, '17$1$0$1', 3), (5, 'x$1$0$1', 3)"));
    QVERIFY(Exec(path, "insert into AlarmBaseInfo (AlarmUniqueID, bOpen, bOpenSound) values (1, 1, 1), (3, 1, 0)"));
    QVERIFY(Exec(path, "insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) values "
                       "(1, 2, 0, 86399), (3, 2, 0, 86399)"));

    AlarmSchemeManager store(path);
    const QMap<AlarmEventKey_t, AlarmScheme_t> loaded = AllOf(store);
    // Keys 2, 4 and 5 have nothing but their key row, yet they load as schemes that are switched
    // off.
    QCOMPARE(loaded.size(), 5);
    QVERIFY(loaded.value(AlarmEventKey_t(QStringLiteral("9000000000001$1$0$1"), 3)).bOpen);
    QVERIFY(loaded.value(AlarmEventKey_t(QStringLiteral("9000000000001$1$0$1"), 3)).stBaseInfo.bOpenSound);
    QVERIFY(!loaded.value(AlarmEventKey_t(QStringLiteral("17$1$0$1"), 3)).bOpen);

    CountingListener listener;
    QCOMPARE(store.AddListener(&listener), 0);
    // Adding the same listener again is accepted with 0 but must not register it twice; the single
    // call counted after the deletion below shows that.
    QCOMPARE(store.AddListener(&listener), 0);
    QCOMPARE(store.AddListener(nullptr), -1);

    // The answer 1 means that something was deleted, not how many: keys 1 and 2 both go, leaving 3
    // of 5. One deletion gives one notice, however many schemes it takes.
    QCOMPARE(store.DeleteDeviceSchemes(Q_INT64_C(9000000000001)), 1);
    QCOMPARE(listener.calls, 1);
    QCOMPARE(AllOf(store).size(), 3);
    // The $ before the wildcard ends the device number, so the pattern does not match
    // 90000000000011$1$0$1.
    QCOMPARE(Count(path, "select count(*) from AlarmUniqueID where strEventSource like '9000000000001$%'"), 0);
    QCOMPARE(Count(path, "select count(*) from AlarmUniqueID"), 3);
    // The scheme's other rows go with it; the other device keeps its own.
    QCOMPARE(Count(path, "select count(*) from AlarmBaseInfo"), 1);
    QCOMPARE(Count(path, "select count(*) from AlarmDefenceTimeInfo where AlarmUniqueID = 3"), 1);
    // Deleting stamps the base row with a time. A time that is still null would be read as 0 and
    // fail here too.
    QVERIFY(Count(path, "select length(ModifyTime) from BaseInfo where id = 1") > 0);

    // Nothing of the device left: nothing changes, nobody is told.
    QCOMPARE(store.DeleteDeviceSchemes(Q_INT64_C(9000000000001)), 0);
    QCOMPARE(listener.calls, 1);
    // A device field that is no number counts as device 0.
    QCOMPARE(store.DeleteDeviceSchemes(0), 1);
    QCOMPARE(listener.calls, 2);
    // The next deletion does take a scheme, but the count stays at 2 because the listener is gone
    // by then.
    QCOMPARE(store.RemoveListener(&listener), 0);
    QCOMPARE(store.DeleteDeviceSchemes(17), 1);
    QCOMPARE(listener.calls, 2);

    // A second manager reads the file afresh, which shows that the deletions reached it and not
    // just the first manager's memory. Of the five keys, two, one and one were deleted.
    AlarmSchemeManager reopened(path);
    const QMap<AlarmEventKey_t, AlarmScheme_t> left = AllOf(reopened);
    QCOMPARE(left.size(), 1);
    QCOMPARE(left.firstKey().strEventSource, QStringLiteral("90000000000011$1$0$1"));
}

// Without Create, two calls of GetInstance give two different managers; between Create and Destroy
// they give the same one.
void TestAlarmSchemeManager::instanceLivesFromCreateToDestroy()
{
    QTemporaryDir dir;
    // Set before the first GetInstance, so that the manager's file lands in the temporary folder;
    // the check for AlarmScheme.db below relies on it.
    qputenv("KORVANE_CONFIG_DIR", dir.path().toLocal8Bit());
    QSharedPointer<AlarmSchemeManager> loose = AlarmSchemeManager::GetInstance();
    QVERIFY(loose);
    // The first manager is still held here, so the second cannot be given the same address and
    // compare equal by chance.
    QVERIFY(loose != AlarmSchemeManager::GetInstance());
    AlarmSchemeManager::Create();
    QSharedPointer<AlarmSchemeManager> kept = AlarmSchemeManager::GetInstance();
    QCOMPARE(AlarmSchemeManager::GetInstance(), kept);
    // A second Create must leave the manager in place, since others may already hold it.
    AlarmSchemeManager::Create();
    QCOMPARE(AlarmSchemeManager::GetInstance(), kept);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("AlarmScheme.db"))));
    AlarmSchemeManager::Destroy();
    // As kept still holds the old manager, a different pointer proves that Destroy let go of it.
    QVERIFY(AlarmSchemeManager::GetInstance() != kept);
    loose.reset();
    kept.reset();
}

// Reads outputs, video windows and doors of an event from a file that mixes good rows with damaged
// ones. The damaged rows have to drop out one by one without taking the scheme with them.
void TestAlarmSchemeManager::answersTheLinksOfAnEvent()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    QVERIFY(Exec(path, "insert into AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) values "
                       "(1, '5$1$0$7', 3), (2, '5$1$0$8', 3), (3, '5$1$0$0', 27), (4, '8$1$0$0', 50), "
                       "(5, '5$1$0$7', 9999), (6, '9$1$0$2', 3)"));
    // 1: on, all days; 2: on without periods; 3: low voltage on; 4: device-wide arm mode on; 5: a type of
    // no list; 6: off, all days.
    QVERIFY(Exec(path, "insert into AlarmBaseInfo (AlarmUniqueID, bOpen, SplitRow, SplitCloum, SplitCount) values "
                       "(1, 1, 2, 2, 4), (2, 1, 0, 0, 0), (3, 1, 0, 0, 0), (4, 1, 1, 1, 1), (5, 1, 0, 0, 0), "
                       "(6, 0, 0, 0, 0)"));
    // In the file the days run from 1 to 7, and 0 to 86399 covers a day from its first to its last
    // second.
    for (int id : {1, 5, 6})
        for (int day = 1; day <= 7; ++day)
            QVERIFY(Exec(path, QStringLiteral("insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) "
                                              "values (%1, %2, 0, 86399)").arg(id).arg(day).toUtf8().constData()));
    // Rows the loader skips: a day out of range, an end before the begin.
    QVERIFY(Exec(path, "insert into AlarmDefenceTimeInfo (AlarmUniqueID, Day, Begin, End) values (2, 8, 0, 86399), "
                       "(2, 1, 500, 100)"));
    // Channel 1 is linked to windows 0 and 5, while the layout of key 1 is 2 by 2 with windows 0
    // to 3.
    QVERIFY(Exec(path, "insert into AlarmLinkAlarmOutID values (1, '5$4$0$1'); "
                       "insert into AlarmLinkAlarmOutInfo (AlarmUniqueID, AlarmLinkAlarmOutID, bAutoOpen, Time) "
                       "values (1, 1, 0, 45); "
                       "insert into AlarmLinkVideoID values (1, '5$1$0$7'); "
                       "insert into AlarmLinkVideoInfo (AlarmUniqueID, AlarmLinkVideoID, WindowID, bOpen, bRecord, "
                       "Preposition, StreamType, Time) values (1, 1, 0, 1, 1, 3, 1, 30), (1, 1, 5, 1, 0, -1, 1, 20)"));
    // Rows whose linked identifier has no dictionary row, as a damaged file may hold them.
    QVERIFY(Exec(path, "PRAGMA foreign_keys = OFF; "
                       "insert into AlarmLinkVideoInfo (AlarmUniqueID, AlarmLinkVideoID, WindowID, bOpen, bRecord, "
                       "Preposition, StreamType, Time) values (1, 99, 1, 1, 0, -1, 1, 20); "
                       "insert into AlarmLinkAlarmOutInfo (AlarmUniqueID, AlarmLinkAlarmOutID, bAutoOpen, Time) "
                       "values (1, 77, 1, 20); "
                       "insert into AlarmLinkDoorInfo (AlarmUniqueID, AlarmLinkDoorID, bAlwaysOpen) "
                       "values (1, NULL, 1), (1, 2147040001, 0)"));

    AlarmSchemeManager store(path);
    QList<LinkAlarmOut_t> outputs;
    QCOMPARE(store.GetLinkAlarmOutList(AlarmEventKey_t(QStringLiteral("5$1$0$7"), 3), outputs), 0);
    // There are two output rows for this key, but number 77 has no dictionary row to give it an
    // identifier, so it is left out.
    QCOMPARE(outputs.size(), 1);
    QCOMPARE(outputs.first().strLinkAlarmID, QStringLiteral("5$4$0$1"));
    QCOMPARE(outputs.first().Time, 45);
    QVERIFY(!outputs.first().bAutoOpen);
    QCOMPARE(store.GetLinkAlarmOutList(AlarmEventKey_t(QStringLiteral("5$1$0$9"), 3), outputs), -1);

    LinkVideoInfo_t video;
    QCOMPARE(store.GetLinkVideoInfo(AlarmEventKey_t(QStringLiteral("5$1$0$7"), 3), &video), 0);
    // Window 1 lies inside the layout, but its channel 99 is missing from the dictionary, so
    // window 0 alone remains in the map.
    QCOMPARE(video.stSplitInfo.count, 4);
    // Window 5 lies outside the 4-window layout.
    QCOMPARE(video.mapLinkVideo.keys(), QList<int>({0}));
    QCOMPARE(video.mapLinkVideo.value(0).Preposition, 3);
    QVERIFY(video.mapLinkVideo.value(0).bRecord);
    // An unknown event is no failure for this call, unlike for outputs and doors. It answers 0 and
    // resets the structure, which still held the four windows of the call before.
    QCOMPARE(store.GetLinkVideoInfo(AlarmEventKey_t(QStringLiteral("7$1$0$1"), 3), &video), 0);
    QCOMPARE(video.stSplitInfo.count, 0);
    QVERIFY(video.mapLinkVideo.isEmpty());
    QCOMPARE(AllOf(store).size(), 6);
    QList<LinkDoor_t> doors;
    QCOMPARE(store.GetLinkDoorList(AlarmEventKey_t(QStringLiteral("5$1$0$7"), 3), doors), 0);
    // Both door rows come back although neither has a dictionary row: the number in the row is
    // itself the identifier, and a null gives an empty one.
    QCOMPARE(doors.size(), 2);
    QVERIFY(doors.first().strDoorID.isEmpty());
    QVERIFY(doors.first().bAlwaysOpen);
    // A door as files of 32-bit door rows hold it.
    QCOMPARE(doors.at(1).strDoorID, QStringLiteral("2147040001"));
    QVERIFY(!doors.at(1).bAlwaysOpen);
    QCOMPARE(store.GetLinkDoorList(AlarmEventKey_t(QStringLiteral("5$1$0$9"), 3), doors), -1);
    // The failed lookup before this leaves the caller's list as it was.
    QCOMPARE(doors.size(), 2);

    AlarmScheme_t scheme;
    // The lookup wants the exact source: the device-wide record 8$1$0$0 does not answer for
    // 8$3$0$4, although device and type agree.
    QCOMPARE(store.GetAlarmSchemeByEvent(AlarmEventKey_t(QStringLiteral("8$3$0$4"), 50), &scheme), -1);
    QCOMPARE(store.GetAlarmSchemeByEvent(AlarmEventKey_t(QStringLiteral("8$1$0$0"), 50), &scheme), 0);
    QCOMPARE(scheme.stLinkVideoInfo.stSplitInfo.count, 1);
}

// Saves a scheme part by part, then deletes all schemes and checks which tables are emptied and
// which keep their rows.
void TestAlarmSchemeManager::deletingEverySchemeKeepsTheDictionaries()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AlarmScheme.db"));
    // Parts left as new ones make them: empty identifiers are stored as texts and found again.
    AlarmScheme_t scheme;
    scheme.bOpen = true;
    scheme.stLinkVideoInfo.stSplitInfo.row = scheme.stLinkVideoInfo.stSplitInfo.col = 1;
    scheme.stLinkVideoInfo.stSplitInfo.count = 1;
    scheme.stLinkVideoInfo.mapLinkVideo.insert(0, LinkVideoChannel_t());
    scheme.lstLinkAlarmOut.append(LinkAlarmOut_t());
    scheme.lstLinkDoor.append(LinkDoor_t());
    AlarmSchemeDatabaseParser parser(path);
    const AlarmEventKey_t key(QStringLiteral("1$1$0$1"), 3);
    QCOMPARE(parser.SaveOpenState(key, scheme.bOpen), 0);
    QCOMPARE(parser.SaveBaseInfo(key, scheme.stBaseInfo), 0);
    QCOMPARE(parser.SaveLinkVideoInfo(key, scheme.stLinkVideoInfo), 0);
    QCOMPARE(parser.SaveLinkDoors(key, scheme.lstLinkDoor), 0);
    QCOMPARE(parser.SaveLinkAlarmOuts(key, scheme.lstLinkAlarmOut), 0);
    QCOMPARE(parser.SaveDefenceTimes(key, scheme.lstDefenceTime), 0);
    // The periods are passed as an array of days, so a null pointer is refused. The seven period
    // rows counted below show that the stored ones are left alone.
    QCOMPARE(parser.SaveDefenceTimes(key, nullptr), -1);
    const char* const schemeRows =
        "select (select count(*) from AlarmUniqueID) + (select count(*) from AlarmBaseInfo) "
        "+ (select count(*) from AlarmSplitInfo) + (select count(*) from AlarmLinkVideoInfo) "
        "+ (select count(*) from AlarmLinkDoorInfo) + (select count(*) from AlarmLinkAlarmOutInfo) "
        "+ (select count(*) from AlarmDefenceTimeInfo)";
    // Six saves share one key row. Base, split, video, door and output have one row each, and a
    // new scheme has one period on each of the seven days, 13 rows in all.
    QCOMPARE(Count(path, schemeRows), 1 + 1 + 1 + 1 + 1 + 1 + 7);

    // Keys none of which is stored: nothing happens, not even the modify time.
    QVERIFY(Exec(path, "update BaseInfo set ModifyTime = 'before'"));
    // The source is stored but with type 3, not 4, and both parts of the key have to match.
    QCOMPARE(parser.DeleteAlarmSchemes({AlarmEventKey_t(QStringLiteral("1$1$0$1"), 4)}), 0);
    QCOMPARE(Count(path, "select count(*) from BaseInfo where ModifyTime = 'before'"), 1);

    // The argument lists the schemes to keep, so an empty list deletes them all.
    QCOMPARE(parser.DeleteOtherAlarmSchemes({}), 0);
    QCOMPARE(Count(path, schemeRows), 0);
    // The three rows left are the empty video identifier, the empty output identifier and the base
    // row.
    QCOMPARE(Count(path, "select (select count(*) from AlarmLinkVideoID) + (select count(*) from AlarmLinkAlarmOutID) "
                         "+ (select count(*) from BaseInfo)"),
             3);
}

void TestAlarmSchemeManager::aWindowIsReadWithinItsLayoutOfAnySize_data()
{
    QTest::addColumn<qint64>("rows");
    QTest::addColumn<qint64>("columns");
    QTest::addColumn<int>("window");
    QTest::addColumn<bool>("read");
    // Windows count from 0, so a 2 by 2 layout has windows 0 to 3, and 4 in the next row is the
    // first one outside.
    QTest::newRow("inside") << qint64(2) << qint64(2) << 3 << true;
    QTest::newRow("past the last window") << qint64(2) << qint64(2) << 4 << false;
    // Layouts whose window count is beyond any number of the reader's: as a damaged file holds them.
    QTest::newRow("rows times columns beyond the numbers") << qint64(1923642038) << qint64(7) << 0 << true;
    // 5 times -1333024050 is -6665120250, so the layout has no window at all. Held in 32 bits the
    // product would wrap to 1924814342, and window 0 would seem to be inside.
    QTest::newRow("a negative count beyond the numbers") << qint64(5) << qint64(-1333024050) << 0 << false;
}

void TestAlarmSchemeManager::aWindowIsReadWithinItsLayoutOfAnySize()
{
    QFETCH(qint64, rows);
    QFETCH(qint64, columns);
    QFETCH(int, window);
    QFETCH(bool, read);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("AlarmScheme.db"));
    { AlarmSchemeDatabaseParser create(path); }
    // SplitCount stays 1 in every data row, so whether a window is read must follow from rows
    // times columns: window 3 of the 2 by 2 layout is read despite that count.
    const QByteArray sql = QStringLiteral("insert into AlarmUniqueID (AlarmUniqueID, strEventSource, AlarmType) "
                                          "values (1, '5$1$0$7', 3); "
                                          "insert into AlarmBaseInfo (AlarmUniqueID, bOpen, SplitRow, SplitCloum, "
                                          "SplitCount) values (1, 1, %1, %2, 1); "
                                          "insert into AlarmSplitInfo (AlarmUniqueID, windowID, bEnable, iCombine) "
                                          "values (1, %3, 1, 7)")
                               .arg(rows)
                               .arg(columns)
                               .arg(window)
                               .toUtf8();
    QVERIFY(Exec(path, sql.constData()));
    AlarmSchemeManager store(path);
    LinkVideoInfo_t video;
    QCOMPARE(store.GetLinkVideoInfo(AlarmEventKey_t(QStringLiteral("5$1$0$7"), 3), &video), 0);
    // A window that was skipped keeps the values of an empty one, disabled and with combine 0,
    // while the lookup itself still succeeds.
    QCOMPARE(video.stSplitInfo.wnds[window].enable, read);
    QCOMPARE(video.stSplitInfo.wnds[window].combine, read ? 7 : 0);
}

// The test class has Q_OBJECT but lives in this source file, so its moc output has to be included
// after it.
QTEST_GUILESS_MAIN(TestAlarmSchemeManager)
#include "tst_alarmschememanager.moc"
