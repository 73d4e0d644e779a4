// A person's door groups: the cache of each person's groups, the group list with its ticks, the save of
// the ticked groups as membership rows and door marks (whole or not at all), and the person download that
// then carries the change to the person's controller.
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <memory>
#include <vector>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
using Ids = std::vector<uint32_t>;

// Fills in the DoorGroupID alone. Order and repeats are kept, so {3, 3} becomes two entries and a
// test can hand the save a group listed twice.
std::vector<DoorGroupRight_t> Chosen(const Ids& ids)
{
    std::vector<DoorGroupRight_t> groups;
    for (uint32_t id : ids) {
        DoorGroupRight_t group;
        group.DoorGroupID = id;
        groups.push_back(group);
    }
    return groups;
}

// Groups 1 to 4, one door each (group 4's door waits to be added); person 2 is in group 1, in step, and
// waits to join group 2. Person 3 is in group 3.
const char kFixture[] =
    "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
    "(1, 'Front', 0, -1), (2, 'Back', 255, -1), (3, 'Lab', 5, -1), (4, 'Store', 0, -1);"
    "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
    "(1, 1, 77, 0, 0), (2, 2, 77, 1, 0), (3, 3, 77, 2, 0), (4, 4, 77, 3, 1);"
    "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorTime, OperatorType, PreDeviceNumber, "
    "SyncDeviceOK) VALUES (40, 1, 2, '2025-03-01 10:00:00', 0, '-1', 1), (41, 2, 2, '2025-03-01 10:00:00', 1, '-1', 0), "
    "(42, 3, 3, '2025-03-01 10:00:00', 0, '-1', 1);"
    "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES (5, 'Office Hours', 0);";
} // namespace

// QFETCH and addColumn need the list type known to Qt's meta-type system. The macro specializes a
// Qt template, so it has to stand outside the unnamed namespace and ahead of the first
// addColumn<Ids>.
Q_DECLARE_METATYPE(Ids)

class TestAuthorityUserGroups : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void cacheFollowsTheRows();
    void groupListTicksThePersonsGroups_data();
    void groupListTicksThePersonsGroups();
    void saveChangesRowsAndDoors_data();
    void saveChangesRowsAndDoors();
    void addedRowsCarryKeysAndStamps();
    void failedSaveLeavesTableAndCache_data();
    void failedSaveLeavesTableAndCache();
    void changesReachThePersonsController();

private:
    // The handle belongs to the person store, and init gives the same one to m_rights. SQL run
    // here therefore sees the rows the code under test writes. It may be used only between init
    // and cleanup.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    // Person 2's rows "group/state", and the doors "group/state", in group order.
    QStringList Memberships(uint32_t person = 2) const
    {
        // KID as second key fixes the order if a person has two rows for one group, so a duplicate
        // row shows up as an extra string and fails the comparison.
        return SqliteRows(Db(), "SELECT DoorGroupID, OperatorType FROM ACS_DOOR_GROUP_USER WHERE UserID = "
                              + QByteArray::number(person) + " ORDER BY DoorGroupID, KID");
    }
    QStringList Doors() const
    {
        return SqliteRows(Db(), "SELECT DoorGroupID, OperatorType FROM ACS_DOOR_GROUP_DOOR ORDER BY DoorGroupID");
    }
    // {999} stands for "no entry", which an empty result could not express: a person loaded
    // without groups has an entry that is empty. No group in these tests has the number 999.
    Ids Cached(uint32_t person) const
    {
        Ids ids;
        return m_rights->FindUserDoorGroupsCache(person, ids) ? ids : Ids{999};
    }

    // The site runs once for the whole class, while the two pointers below are rebuilt for each
    // test.
    LogicSite m_site;
    QWidget m_page;
    // Declared before m_rights, which is handed a raw pointer to it, so that the store also
    // outlives its user if the members are destroyed without cleanup.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityUserGroups::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityUserGroups::cleanupTestCase()
{
    m_site.StopLogic();
}

// The order matters: the store opens its database first, then m_rights takes the open handle, and
// only then are the tables emptied and filled. Each test thus starts with the fixture's rows and
// with an object that has loaded no memberships yet.
void TestAuthorityUserGroups::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // The trigger goes too. A failed check in failedSaveLeavesTableAndCache returns before that
    // test's own DROP, and a trigger left behind would make the updates of later tests abort.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                             "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_TIME_GROUP; "
                             "DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK; DROP TRIGGER IF EXISTS refuse;"));
    // The fixed keys matter to later checks: 42 is the largest membership key, so rows with KeyID
    // up to 42 are the fixture's and added ones start at 43.
    QVERIFY(SqliteExec(Db(), kFixture));
}

void TestAuthorityUserGroups::cleanup()
{
    // Released before the store, whose pointer and database handle it was given.
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityUserGroups::cacheFollowsTheRows()
{
    // These rows come after the fixture's in the table. Person 2 gets a third group whose row is
    // marked for deletion (state 3), person 5 lies outside the first range loaded, and person 9 is
    // the upper end of the second.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_USER (DoorGroupID, UserID, OperatorType) VALUES "
                             "(4, 5, 3), (1, 9, 0), (3, 2, 3)"));
    // The range takes rows in every state, in table order per person; persons without rows get no entry.
    QCOMPARE(m_rights->LoadUsersDoorGroups(2, 4), 0);
    // The groups come from rows in state 0, 1 and 3, so a membership waiting to be deleted still
    // counts in the cache. The extra parentheses keep the macro from splitting the braced list at
    // its commas.
    QCOMPARE(Cached(2), (Ids{1, 2, 3}));
    QCOMPARE(Cached(3), Ids{3});
    // Person 4 is in the range but has no row; person 5 has a row but is outside the range. Both
    // end up without an entry.
    QCOMPARE(Cached(4), Ids{999});
    QCOMPARE(Cached(5), Ids{999});
    // One person's load replaces the entry, and gives an empty one to a person without rows.
    QCOMPARE(m_rights->LoadUserDoorGroups(4), 0);
    // Now an empty entry instead of {999}: loaded and without groups is a different state from not
    // loaded, and the save treats the two differently.
    QCOMPARE(Cached(4), Ids{});
    // Update answers true even where there is no entry, and creates none. Its result therefore
    // does not tell whether the cache changed; only Set makes a new entry.
    QVERIFY(m_rights->UpdateUserDoorGroupsCache(6, {1}));
    QCOMPARE(Cached(6), Ids{999});
    QVERIFY(m_rights->UpdateUserDoorGroupsCache(4, {2}));
    QCOMPARE(Cached(4), Ids{2});
    QVERIFY(m_rights->SetUserDoorGroupsCache(6, {1, 4}));
    QCOMPARE(Cached(6), (Ids{1, 4}));
    // A range load starts from an empty cache.
    QCOMPARE(m_rights->LoadUsersDoorGroups(5, 9), 0);
    // Person 2 was cached by the first load and is gone. Persons 5 and 9 both appear, so both ends
    // of the range belong to it.
    QCOMPARE(Cached(2), Ids{999});
    QCOMPARE(Cached(5), Ids{4});
    QCOMPARE(Cached(9), Ids{1});
}

void TestAuthorityUserGroups::groupListTicksThePersonsGroups_data()
{
    QTest::addColumn<uint>("person");
    QTest::addColumn<bool>("others");
    // Time zones 0 and 255 both show the all-day name although ACS_TIME_GROUP has no row for them;
    // zone 5 takes its name from the fixture's row.
    QTest::addColumn<QStringList>("groups"); // "id/name/time zone/time-zone name/not assigned"
    const QString front = QStringLiteral("1/Front/0/All Day Timezone/");
    const QString back = QStringLiteral("2/Back/255/All Day Timezone/");
    const QString lab = QStringLiteral("3/Lab/5/Office Hours/");
    const QString store = QStringLiteral("4/Store/0/All Day Timezone/");
    // Group 2 counts as assigned (last field 0) although its row still waits to be added.
    QTest::newRow("member, with the others") << 2u << true << QStringList{front + "0", back + "0", lab + "1", store + "1"};
    QTest::newRow("member, own groups") << 2u << false << QStringList{front + "0", back + "0"};
    QTest::newRow("no memberships, with the others")
        << 8u << true << QStringList{front + "1", back + "1", lab + "1", store + "1"};
    QTest::newRow("no memberships, own groups") << 8u << false << QStringList{};
    // With person 0 the clear flag does not shorten the list: all four groups come back as not
    // assigned, unlike person 8, for whom the same flag gives nothing.
    QTest::newRow("nobody, flag clear") << 0u << false << QStringList{front + "1", back + "1", lab + "1", store + "1"};
}

void TestAuthorityUserGroups::groupListTicksThePersonsGroups()
{
    QFETCH(uint, person);
    QFETCH(bool, others);
    QFETCH(QStringList, groups);
    m_rights->LoadTimeZones();
    m_rights->LoadUsersDoorGroups(0, 10);
    // The list is appended to.
    std::vector<DoorGroupRight_t> list(1);
    m_rights->GetUserDoorGroups(person, list, others);
    QStringList shown;
    // Starts behind the entry placed in the list beforehand, which is checked on its own below.
    for (std::size_t i = 1; i < list.size(); ++i) {
        const DoorGroupRight_t& group = list[i];
        shown << QStringLiteral("%1/%2/%3/%4/%5")
                     .arg(group.DoorGroupID)
                     .arg(group.DoorGroupName)
                     .arg(group.TimeZoneID)
                     .arg(group.TimeZoneName)
                     .arg(group.bOtherGroup);
    }
    // Still the entry from before the call: the ID is 0, whereas a list that had been replaced
    // would begin with group 1 in the first case.
    QCOMPARE(list.front().DoorGroupID, 0u);
    QCOMPARE(shown, groups);
}

// The expected strings are "group/state". For memberships 0 is in step, 1 waits to be added and 3
// waits to be deleted; for doors 2 is the mark a save sets. In the first case {1, 2} is cached and
// {2, 3} chosen: row 1 goes to 3, row 3 is new with 1, doors 1 and 3 go to 2, and group 2 is left
// alone.
void TestAuthorityUserGroups::saveChangesRowsAndDoors_data()
{
    QTest::addColumn<bool>("cached");
    QTest::addColumn<Ids>("chosen");
    QTest::addColumn<QStringList>("memberships");
    QTest::addColumn<QStringList>("doors");
    const QStringList before{"1/0", "2/1"};
    const QStringList doorsBefore{"1/0", "2/0", "3/0", "4/1"};
    QTest::newRow("cached: one added, one dropped")
        << true << Ids{2, 3} << QStringList{"1/3", "2/1", "3/1"} << QStringList{"1/2", "2/0", "3/2", "4/1"};
    // Nothing differs: no row written and no door marked.
    QTest::newRow("cached: same choice") << true << Ids{1, 2} << before << doorsBefore;
    // Order makes no difference to the rows, but the cache takes the list as given: afterwards it
    // holds {2, 1}.
    QTest::newRow("cached: same groups, other order") << true << Ids{2, 1} << before << doorsBefore;
    // Group 2's row was still waiting to be added. It is marked 3 like the other and not removed
    // at once.
    QTest::newRow("cached: every group unticked")
        << true << Ids{} << QStringList{"1/3", "2/3"} << QStringList{"1/2", "2/2", "3/0", "4/1"};
    // A door waiting to be added keeps its mark.
    QTest::newRow("cached: group with a pending door")
        << true << Ids{1, 2, 4} << QStringList{"1/0", "2/1", "4/1"} << doorsBefore;
    // Not loaded: the chosen groups are added where the person has no row, and their doors marked; a
    // membership not chosen stays.
    QTest::newRow("uncached: pending group chosen again")
        << false << Ids{2, 3} << QStringList{"1/0", "2/1", "3/1"} << QStringList{"1/0", "2/2", "3/2", "4/1"};
    // The repeat adds one row and not two, while the cache entry keeps both numbers, {3, 3}.
    QTest::newRow("uncached: a group listed twice")
        << false << Ids{3, 3} << QStringList{"1/0", "2/1", "3/1"} << QStringList{"1/0", "2/0", "3/2", "4/1"};
}

void TestAuthorityUserGroups::saveChangesRowsAndDoors()
{
    QFETCH(bool, cached);
    QFETCH(Ids, chosen);
    QFETCH(QStringList, memberships);
    QFETCH(QStringList, doors);
    if (cached)
        m_rights->LoadUserDoorGroups(2);
    // Limited to the fixture's three rows, since rows added by the save get larger keys and would
    // differ anyway.
    const QStringList stampsBefore =
        SqliteRows(Db(), "SELECT KeyID, OperatorTime, SyncDeviceOK FROM ACS_DOOR_GROUP_USER WHERE KeyID <= 42 ORDER BY KeyID");
    QVERIFY(m_rights->SaveUserDoorGroups(2, Chosen(chosen)));
    QCOMPARE(Memberships(), memberships);
    QCOMPARE(Doors(), doors);
    // Holds for the uncached cases as well: the save leaves an entry where there was none, so the
    // second save below compares against the cache.
    QCOMPARE(Cached(2), chosen);
    // A mark changes the state alone.
    QCOMPARE(SqliteRows(Db(), "SELECT KeyID, OperatorTime, SyncDeviceOK FROM ACS_DOOR_GROUP_USER WHERE KeyID <= 42 "
                        "ORDER BY KeyID"),
             stampsBefore);
    // Saved again, the same choice writes nothing.
    QVERIFY(SqliteExec(Db(), "UPDATE ACS_DOOR_GROUP_DOOR SET OperatorType = 0 WHERE OperatorType = 2"));
    // The doors' marks were just set back from 2 to 0, so a mark made by the second save would
    // show. Whole rows are compared here, which also catches a rewritten stamp.
    const QStringList rowsOnce = SqliteRows(Db(), "SELECT * FROM ACS_DOOR_GROUP_USER ORDER BY KID");
    QVERIFY(m_rights->SaveUserDoorGroups(2, Chosen(chosen)));
    QCOMPARE(SqliteRows(Db(), "SELECT * FROM ACS_DOOR_GROUP_USER ORDER BY KID"), rowsOnce);
    QCOMPARE(Doors(), (QStringList{"1/0", "2/0", "3/0", "4/1"}));
    // Person 3 shares group 3 with some of the choices, and that row must not be touched by a save
    // for person 2.
    QCOMPARE(Memberships(3), QStringList{"3/0"});
}

void TestAuthorityUserGroups::addedRowsCarryKeysAndStamps()
{
    // The stored stamp has whole seconds only. An add at 10:00:05.7 is stamped 10:00:05, which
    // would lie before a start taken at 10:00:05.6; the second taken off allows for that.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QCOMPARE(m_rights->AddUserDoorGroups(7, {3, 1, 4}), 0);
    const QStringList rows = SqliteRows(Db(), "SELECT KeyID, DoorGroupID, OperatorType, PreDeviceNumber, SyncDeviceOK, "
                                        "FirstEnter FROM ACS_DOOR_GROUP_USER WHERE UserID = 7 ORDER BY KID");
    // Keys follow the table's largest, consecutive in the order given.
    QCOMPARE(rows, (QStringList{"43/3/1/-1/0/0", "44/1/1/-1/0/0", "45/4/1/-1/0/0"}));
    // DISTINCT with the join also checks that the three rows share one stamp: two different ones
    // would give "a|b", which does not parse and makes the date invalid.
    const QDateTime stamp = QDateTime::fromString(
        SqliteRows(Db(), "SELECT DISTINCT OperatorTime FROM ACS_DOOR_GROUP_USER WHERE UserID = 7").join(QLatin1Char('|')),
        QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY(stamp.isValid());
    QVERIFY(stamp >= before && stamp <= QDateTime::currentDateTime());
    // The next add takes keys after those.
    QCOMPARE(m_rights->AddUserDoorGroups(7, {2, 3}), 0);
    // Larger than 45 is all that is asked, so the test does not depend on whether group 3, which
    // is skipped, uses up a key.
    const int key = SqliteNumber(Db(), "SELECT KeyID FROM ACS_DOOR_GROUP_USER WHERE UserID = 7 AND DoorGroupID = 2");
    QVERIFY2(key > 45, qPrintable(QString::number(key)));
    // Three rows from the first add and one for group 2; group 3 already had its row and gets no
    // second.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE UserID = 7"), 4);
    // An empty list is a success that does nothing, for adding and deleting alike.
    QCOMPARE(m_rights->AddUserDoorGroups(7, {}), 0);
    QCOMPARE(m_rights->DeleteUserDoorGroups(7, {}), 0);
    QCOMPARE(m_rights->DeleteUserDoorGroups(7, {1, 4}), 0);
    // Deleting marks rows and does not remove them: groups 1 and 4 pass from 1 to 3, even though
    // they were never sent to a controller.
    QCOMPARE(Memberships(7), (QStringList{"1/3", "2/1", "3/1", "4/3"}));
}

void TestAuthorityUserGroups::failedSaveLeavesTableAndCache_data()
{
    QTest::addColumn<bool>("cached");
    // RAISE(ABORT) undoes only the statement that hit the trigger; earlier statements of the same
    // transaction stay in force until it is rolled back. The cases therefore show whether the save
    // itself takes its earlier work back.
    QTest::addColumn<QByteArray>("failing");
    // The door marks come last: rows added and marked before them must go back.
    QTest::newRow("cached, door mark fails")
        << true << QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON ACS_DOOR_GROUP_DOOR "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QTest::newRow("uncached, door mark fails")
        << false << QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON ACS_DOOR_GROUP_DOOR "
                               "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // New memberships are inserts and pass this trigger; the update that marks group 1 for
    // deletion is refused. There is no uncached twin, because an uncached save marks no membership
    // for deletion.
    QTest::newRow("cached, deletion mark fails")
        << true << QByteArray("CREATE TRIGGER refuse BEFORE UPDATE ON ACS_DOOR_GROUP_USER "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

// Table rows, door states and cache entry are recorded before the refused save and must be the
// same after it.
void TestAuthorityUserGroups::failedSaveLeavesTableAndCache()
{
    QFETCH(bool, cached);
    QFETCH(QByteArray, failing);
    if (cached)
        m_rights->LoadUserDoorGroups(2);
    QVERIFY(SqliteExec(Db(), failing));
    const QStringList rows = SqliteRows(Db(), "SELECT * FROM ACS_DOOR_GROUP_USER ORDER BY KID");
    const QStringList doors = Doors();
    // In the uncached case this is {999}, so the comparison after the failure also proves that no
    // entry was created.
    const Ids cache = Cached(2);
    QVERIFY(!m_rights->SaveUserDoorGroups(2, Chosen({2, 3})));
    QCOMPARE(SqliteRows(Db(), "SELECT * FROM ACS_DOOR_GROUP_USER ORDER BY KID"), rows);
    QCOMPARE(Doors(), doors);
    QCOMPARE(Cached(2), cache);
    // The same save goes through once the table takes it again.
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER refuse"));
    // This is why the cache must stay behind on failure. Were it already {2, 3}, the repeated save
    // would find no difference and write nothing, and the change would be lost.
    QVERIFY(m_rights->SaveUserDoorGroups(2, Chosen({2, 3})));
    QCOMPARE(Cached(2), (Ids{2, 3}));
    QVERIFY(Memberships().contains(QStringLiteral("3/1")));
}

void TestAuthorityUserGroups::changesReachThePersonsController()
{
    // The fixture's device 77 is only a number in the tables. The download needs the ID of the
    // simulated controller that is running, so the doors are entered again with it.
    const QByteArray device = QByteArray::number(m_site.Id(0));
    // init resets the database but not the controller, which keeps its cards from one test to the
    // next.
    QVERIFY(Sim::Site::Instance()->ClearCards(OfficeDoorSite::kSerial));
    // Group 1 opens the first two doors of the controller, group 2 the other two; person 1 is in group 1.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER;"
                             "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE, "
                             "START_DATE, END_DATE) VALUES (1, '3001', 'Ines Berg', 'BB000001', 0, "
                             "'2024-01-01 00:00:00', '2034-01-01 00:00:00');"
                             "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) "
                             "VALUES (1, 1, " + device + ", 0, 0), (2, 1, " + device + ", 1, 0), (3, 2, " + device
                                 + ", 2, 0), (4, 2, " + device + ", 3, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType, "
                             "SyncDeviceOK) VALUES (1, 1, 1, 1, 0)"));
    QVERIFY(m_rights->RightDataDownPerson(&m_page, 1, MeridModel::RightUserDoorGroupChanged));
    // Reads the controller afresh at each call. {-1} means that it does not hold exactly one card,
    // so a missing or doubled card cannot pass for one without doors.
    const auto doorsOfCard = [] {
        const Sim::DeviceRecord controller = OfficeDoorSite::Controller();
        return controller.cards.size() == 1 ? controller.cards.front().doors : std::vector<int>{-1};
    };
    QCOMPARE(doorsOfCard(), (std::vector<int>{0, 1}));
    // The download turns the pending row (1) into one in step (0).
    QCOMPARE(Memberships(1), QStringList{"1/0"});

    // The dialog: load, tick group 2 instead of 1, save, download, reload.
    m_rights->LoadUsersDoorGroups(1, 1);
    // The cache holds {1}, so group 1 is marked for deletion and group 2 added as pending. Without
    // the load before it, the save would leave group 1 in place.
    QVERIFY(m_rights->SaveUserDoorGroups(1, Chosen({2})));
    QVERIFY(m_rights->RightDataDownPerson(&m_page, 1, MeridModel::RightUserDoorGroupChanged));
    QCOMPARE(doorsOfCard(), (std::vector<int>{2, 3}));
    // After the download the row marked for deletion is gone from the table, and the added one is
    // in step.
    QCOMPARE(Memberships(1), QStringList{"2/0"});
    QCOMPARE(SqliteNumber(Db(), "SELECT SyncDeviceOK FROM ACS_DOOR_GROUP_USER WHERE UserID = 1"), 1);
    m_rights->LoadUserDoorGroups(1);
    QCOMPARE(Cached(1), Ids{2});

    // Every group unticked: the controller no longer holds the person.
    QVERIFY(m_rights->SaveUserDoorGroups(1, {}));
    QVERIFY(m_rights->RightDataDownPerson(&m_page, 1, MeridModel::RightUserDoorGroupChanged));
    // The card itself is removed and not merely left without doors, and the marked row goes with
    // it.
    QCOMPARE(OfficeDoorSite::Cards(), QStringList{});
    QCOMPARE(Memberships(1), QStringList{});
}

// QTEST_MAIN creates the application object before the test object, which the QWidget member
// needs. The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestAuthorityUserGroups)
#include "tst_authorityusergroups.moc"
