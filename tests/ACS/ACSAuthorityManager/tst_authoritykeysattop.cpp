// New keys of the authority tables when a table already holds keys at the top of the int32 range the keys
// are handed out in: no key wraps, holidays still take the free range below, past the top the lowest key
// nothing names is given, and a door group that cannot get a key is not added: the operator is told and no
// editor opens.
#include <sqlite3.h>

#include <QtTest>

#include "ACS/ACSAuthorityManager/doorgroupeditwidget.h"
#include "ACS/ACSAuthorityManager/doorgrouplistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmodalhook.h"
#include "meridmodel/acsuserdatamanager.h"
#include "qtalclientapp.h"
#include "support/acsreadersite.h"
#include "support/doorgrouprows.h"
#include "support/korvanetestenv.h"
#include "support/sqlitenumber.h"

namespace {
// The numbers GetNewKeyID takes to choose the table a new key is for: holidays, time zones and
// door groups.
constexpr int kHolidayKind = 0;
constexpr int kTimeZoneKind = 1;
constexpr int kDoorGroupKind = 3;
} // namespace

class TestAuthorityKeysAtTop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void newKeysNearTheTop_data();
    void newKeysNearTheTop();
    void advancingPastTheTopGivesNoKey();
    void doorsThatWouldPassTheLastKeyAreNotWritten();
    void doorGroupWithoutAKeyIsNotAdded();
    void noNewPersonTakesTheCodeOfControllerRights();
    void newTimeZoneTakesNoIdStillNamed_data();
    void newTimeZoneTakesNoIdStillNamed();

private:
    // The same handle is given to the manager's InitDatabase in init, so rows the cases write by
    // plain SQL are in the database the manager reads.
    sqlite3* Db() const { return TalClientApp().m_pACSUserDataManager->GetSqliteHandle(); }
    RightManagerAnalyse* Rights() const { return m_site->Rights(); }
    // Empty until init has run. Rights() goes through this pointer without a check, so it can only
    // be used from inside a case.
    std::unique_ptr<AcsReaderSite> m_site;
};

void TestAuthorityKeysAtTop::initTestCase()
{
}

void TestAuthorityKeysAtTop::cleanupTestCase()
{
    // The answerer is set on the hook class and not on a dialog, so it would stay in force after
    // the case that set it.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_site.reset();
}

void TestAuthorityKeysAtTop::init()
{
    // The key counters live for the run of the authority manager: each case starts a new one.
    m_site.reset();
    // The old site is destroyed in a step of its own. With one reset(new ...) the new site would
    // be built while the old one still existed.
    m_site.reset(new AcsReaderSite({"Office Doors"}));
    QVERIFY(m_site->Ready());
    Rights()->InitDatabase(Db());
    // Besides the key tables this empties the tables that name time zones and the stored zone
    // counter. A row left in one of them would move the expected ids, since a named id is not
    // given again.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_HOLIDAY; "
                             "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACS_DOOR_SET_TIMEGROUP; "
                             "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_DEVICE_TIMEGROUP; "
                             "DELETE FROM ACS_PERSON_CONFIG WHERE ConfigKey = 'TimeZoneIdCounter';"));
    // doorGroupWithoutAKeyIsNotAdded counts the boxes shown, so boxes from the setup must not be
    // among them.
    m_site->Env().Boxes().Clear();
}

void TestAuthorityKeysAtTop::newKeysNearTheTop_data()
{
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("expected");
    const QByteArray group = "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName) VALUES ";
    const QByteArray holiday = "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName) VALUES ";
    // 2147483646 + 1 is 2147483647, the last int32 value, which is still a usable key.
    QTest::newRow("door group one below the top") << group + "(2147483646, 'A')" << kDoorGroupKind
                                                  << qint64(2147483647);
    // Past the top of the range: the lowest id nothing names.
    QTest::newRow("door group at the top") << group + "(1, 'A'), (2147483647, 'B')" << kDoorGroupKind << qint64(2);
    // An id that does not fit in int32 leaves no key above it, so the search for the lowest
    // unnamed id starts over and finds 1.
    QTest::newRow("door group beyond 32 bits") << group + "(9999999999, 'A')" << kDoorGroupKind << qint64(1);
    QTest::newRow("door group below zero") << group + "(-5, 'A')" << kDoorGroupKind << qint64(1);
    // The top is taken and nothing is free below the lowest id 1, so the first gap, 2, is given.
    QTest::newRow("holidays up to the top, from 1") << holiday + "(1, 'A'), (2147483647, 'B')" << kHolidayKind
                                                    << qint64(2);
    // Here there is room below the lowest id: 9 - 1 gives 8, not the lowest free id 1.
    QTest::newRow("holidays up to the top, from 9") << holiday + "(9, 'A'), (2147483647, 'B')" << kHolidayKind
                                                    << qint64(8);
    // The stored id lies outside the range, so the free range below it begins at the top key
    // itself.
    QTest::newRow("holiday beyond 32 bits") << holiday + "(5000000000, 'A')" << kHolidayKind << qint64(2147483647);
    // The negative id does not pull new ids below zero: the highest id 4 gives 5.
    QTest::newRow("holiday below zero") << holiday + "(-3, 'A'), (4, 'B')" << kHolidayKind << qint64(5);
}

void TestAuthorityKeysAtTop::newKeysNearTheTop()
{
    QFETCH(QByteArray, rows);
    QFETCH(int, kind);
    QFETCH(qint64, expected);
    QVERIFY(SqliteExec(Db(), rows.constData()));
    QCOMPARE(qint64(Rights()->GetNewKeyID(kind)), expected);
    // Asked again without an insert: another id in the range (a holiday's editor stores or drops its id, so a
    // holiday gets the same one).
    const qint64 again = Rights()->GetNewKeyID(kind);
    // The comparison of two bools demands both directions: a holiday must get the same id again,
    // and a door group must get a different one. After 2147483647 was given to a door group, the
    // second id therefore has to come from the free ids below.
    QVERIFY2(again >= 1 && again <= 2147483647 && (kind == kHolidayKind) == (again == expected),
             qPrintable(QString::number(again)));
}

void TestAuthorityKeysAtTop::advancingPastTheTopGivesNoKey()
{
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName) VALUES (2147483644, 'A')"));
    QCOMPARE(Rights()->NextTableKey(QStringLiteral("ACS_DOOR_GROUP"), QStringLiteral("DoorGroupID")), 2147483645);
    // The call above has handed out 2147483645. Advancing by 1 skips 2147483646, so the next key
    // is 2147483647.
    Rights()->AdvanceTableKey(QStringLiteral("ACS_DOOR_GROUP"), 1);
    QCOMPARE(Rights()->NextTableKey(QStringLiteral("ACS_DOOR_GROUP"), QStringLiteral("DoorGroupID")), 2147483647);
    Rights()->AdvanceTableKey(QStringLiteral("ACS_DOOR_GROUP"), 5);
    // The counter is now past the last key. The answer is 0, meaning no key, and not a number that
    // wrapped to a negative value.
    QCOMPARE(Rights()->NextTableKey(QStringLiteral("ACS_DOOR_GROUP"), QStringLiteral("DoorGroupID")), 0);
    // A run of keys for several rows fits below the last key or is not taken at all.
    QVERIFY(RightManagerAnalyse::KeyRunFits(2147483646, 2));
    // The last key of a run is first + count - 1. Two keys from 2147483646 end at 2147483647 and
    // fit, while three would end at 2147483648.
    QVERIFY(!RightManagerAnalyse::KeyRunFits(2147483646, 3));
    // A first key of 0 means no key was given, so it cannot start a run. A run of no rows needs no
    // key and fits even then.
    QVERIFY(!RightManagerAnalyse::KeyRunFits(0, 1));
    QVERIFY(RightManagerAnalyse::KeyRunFits(0, 0));
}

void TestAuthorityKeysAtTop::doorsThatWouldPassTheLastKeyAreNotWritten()
{
    QCOMPARE(Rights()->AddDoorGroup(DoorGroupRows::Group(7, QStringLiteral("Lab"))), 0);
    // The row belongs to another group, 99, but shares the key column. It leaves one key,
    // 2147483647, for the two doors added below.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID) VALUES "
                             "(2147483646, 99, 1, 0)"));
    const std::vector<DoorGroupDoor_t> doors = DoorGroupRows::Doors(Rights(), m_site->Device("Office Doors"), 2);
    QCOMPARE(int(doors.size()), 2);
    QVERIFY(Rights()->AddDoorGroupDoors(7, doors, false) != 0);
    // Not even the first door is written, although a key was left for it: the doors are stored
    // together or not at all.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_DOOR WHERE DoorGroupID = 7"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_DOOR WHERE KeyID < 0 OR KeyID > 2147483647"), 0);
}

void TestAuthorityKeysAtTop::doorGroupWithoutAKeyIsNotAdded()
{
    // With the top id taken, the next id cannot be highest plus one and has to be searched among
    // the free ones.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID) VALUES "
                             "(2147483647, 'Top', 255)"));
    // The row was written behind the manager's back, so its door groups are read again before the
    // page shows them.
    Rights()->LoadDoorGroups();
    // No id is known to be free while the store's key counters cannot be read.
    QVERIFY(SqliteExec(Db(), "ALTER TABLE ACS_PERSON_CONFIG RENAME TO ACS_PERSON_CONFIG_AWAY"));
    ACSServices services = m_site->Services();
    // The page must work on the store whose config table was just renamed, or its counters would
    // still be readable.
    services.personStore = TalClientApp().m_pACSUserDataManager;
    DoorGroupListWidget page(services);
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    bool editorOpened = false;
    // Answering Rejected closes a dialog at once. Without an answerer an editor that opened would
    // wait for input and the click would not return.
    LXGUI::LXModalHook::SetDialogAnswerer([&editorOpened](QDialog* dialog) {
        // An earlier true is kept, so a later dialog of another type cannot hide that the editor
        // was opened.
        editorOpened = editorOpened || qobject_cast<DoorGroupEditWidget*>(dialog) != nullptr;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(page.AddButton(), Qt::LeftButton);
    // The lambda refers to the local editorOpened, so it is taken off before a failing check can
    // leave the function.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(!editorOpened);
    const QStringList boxes = m_site->Env().Boxes().ShownTexts();
    QCOMPARE(boxes.size(), 1);
    QVERIFY2(boxes.first().startsWith(QStringLiteral("No new door group can be added")), qPrintable(boxes.first()));
    QVERIFY(SqliteExec(Db(), "ALTER TABLE ACS_PERSON_CONFIG_AWAY RENAME TO ACS_PERSON_CONFIG"));
    // The table is as it was.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP"), 1);
}

void TestAuthorityKeysAtTop::noNewPersonTakesTheCodeOfControllerRights()
{
    // A person of code 2 deleted outside the client: the controllers' rights (the door right 15) stay kept
    // under its code in the store of what each controller holds.
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(RightManagerAnalyse::DeviceDatabasePath().toUtf8().constData(), &db), SQLITE_OK);
        // The result is kept in a variable so that the connection is closed before QVERIFY, which
        // returns from the function on failure.
        const bool ok = SqliteExec(db, "INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, "
                                       "DeviceRecNo) VALUES (7, 2, 0, 15, 4)");
        sqlite3_close(db);
        QVERIFY(ok);
    }
    MeridModel::ACSUserDataManager* persons = TalClientApp().m_pACSUserDataManager;
    // Only code 1 is left among the persons, so highest plus one would be 2. That code is still
    // named in the controller store, so 3 is expected.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACM_owner; INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) "
                             "VALUES (1, '1', 'A', 1)"));
    QCOMPARE(persons->GetTableAutoIncrementID(0), qint64(3));
    // 4294967295 is the largest 32-bit code, and one more would not fit. The lowest code nothing
    // names is still 3, as the call above did not use it up.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID) "
                             "VALUES (4294967295, '9', 'Z', 1)"));
    QCOMPARE(persons->GetTableAutoIncrementID(0), qint64(3));
}

void TestAuthorityKeysAtTop::newTimeZoneTakesNoIdStillNamed_data()
{
    QTest::addColumn<int>("addedInClient");  // zones added through the page's road before the rows
    QTest::addColumn<QByteArray>("rows");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<qint64>("expected");
    const QByteArray zones = "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName) VALUES (1, 'A'), (2, 'B'); ";
    // Zones 1 and 2 exist and 3 is only named by the door's setting. Giving 3 again would tie the
    // new zone to that old setting, so 4 is expected.
    QTest::newRow("deleted at the top, a door's setting names it")
        << 0 << zones + "INSERT INTO ACS_DOOR_SET_TIMEGROUP (DoorUniqueID, AlwaysOpenTimeGroup) VALUES (9, 3)"
        << false << qint64(4);
    QTest::newRow("deleted at the top, a door group names it")
        << 0 << zones + "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID) VALUES (7, 'G', 3)"
        << false << qint64(4);
    // The rule names 3 and the controller's slot names 4. Both tables have to be looked at to
    // arrive at 5.
    QTest::newRow("deleted at the top, an anti-passback rule and a controller's slot name it")
        << 0
        << zones + "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, TimeZoneID) VALUES (1, 1, 3); "
                   "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID) VALUES (1, 4, 1)"
        << false << qint64(5);
    // No row names zone 3 any more and the new manager remembers nothing, so only the counter kept
    // in the store can lead to 4.
    QTest::newRow("added and deleted at the top, then a restart")
        << 3 << QByteArray("DELETE FROM ACS_TIME_GROUP WHERE TimeZoneID = 3; DELETE FROM ACS_TIME WHERE TimeZoneID = 3")
        << true << qint64(4);
    QTest::newRow("the top used: the lowest id nothing names")
        << 0
        << QByteArray("INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName) VALUES (1, 'A'), (2147483647, 'T'); "
                      "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID) VALUES (7, 'G', 2)")
        << false << qint64(3);
    // 254 + 1 would be 255, the id of the all-day zone, so the next one, 256, is given.
    QTest::newRow("the all-day zone's id is passed over")
        << 0 << QByteArray("INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName) VALUES (254, 'A')") << false
        << qint64(256);
}

void TestAuthorityKeysAtTop::newTimeZoneTakesNoIdStillNamed()
{
    QFETCH(int, addedInClient);
    QFETCH(QByteArray, rows);
    QFETCH(bool, restart);
    QFETCH(qint64, expected);
    for (int n = 0; n < addedInClient; ++n) {
        TimeZone_t zone;
        zone.TimeZoneID = Rights()->GetNewKeyID(kTimeZoneKind);
        zone.TimeZoneName = QStringLiteral("Zone %1").arg(n);
        // The tables and the counter start empty, so the zones get 1, 2 and 3 in turn, which the
        // row's SQL relies on when it deletes zone 3.
        QCOMPARE(qint64(zone.TimeZoneID), qint64(n + 1));
        QCOMPARE(Rights()->AddTimeZone(zone), 0);
    }
    QVERIFY(SqliteExec(Db(), rows.constData()));
    // A restart: a new manager over the same store, holding nothing from the run before.
    std::unique_ptr<RightManagerAnalyse> restarted;
    if (restart) {
        restarted.reset(new RightManagerAnalyse());
        restarted->InitDatabase(Db());
    }
    RightManagerAnalyse* rights = restart ? restarted.get() : Rights();
    QCOMPARE(qint64(rights->GetNewKeyID(kTimeZoneKind)), expected);
}

QTEST_MAIN(TestAuthorityKeysAtTop)
#include "tst_authoritykeysattop.moc"
