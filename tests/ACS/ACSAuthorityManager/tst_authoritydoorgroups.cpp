// Door groups: the store and its cache (round trips, a statement refused mid-save, counting and paging,
// the repeat test), the door and person lists, and what the group's download leaves on two simulated
// controllers after each kind of change, one of them away.
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/doorgrouprows.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

// Both serials must match the serial attributes in kSite, because cards and online state are
// looked up by serial. Door and m_site.Id take a position instead: 0 is the office controller, 1
// the kiosk one.
const char kOffice[] = "DG-AC-1";
const char kKiosk[] = "DG-AC-2";
// Two doors on the first controller and one on the second: a group can lose a door while its
// controller still has another, and can gain a door on a different controller. Doors count from 0
// in the order written, so Door(0, 1) is "Back Door" and Door(1, 0) is "Kiosk".
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="DG-AC-1" address="10.8.6.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Kiosk Doors" serial="DG-AC-2" address="10.8.6.9" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Kiosk"><Reader name="Kiosk In" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Persons 1 to 3 with cards; 4 without a card, 5 without a person number.
const char kPersons[] =
    "DELETE FROM ACM_owner; DELETE FROM Department_table;"
    "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'Default Department'), (2, 'Lab');"
    "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, CARD_STATE, IDENTITY_CARD, "
    "START_DATE, END_DATE) VALUES "
    "(1, '3001', 'Ines Berg', 1, 'DG000001', 0, 'X-1', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
    "(2, '3002', ' Jon Pike ', 2, 'DG000002', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
    "(3, '3003', 'Kim Law', 2, 'DG000003', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
    "(4, '3004', 'No Card', 2, '', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
    "(5, ' ', 'No Number', 2, 'DG000005', 0, '', '2024-01-01 00:00:00', '2034-01-01 00:00:00');";

// "card/person ID:doors" of every card the controller holds, sorted.
QStringList Cards(const char* serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    QStringList cards;
    for (const Sim::SimCard& card : device.cards) {
        // The doors are joined in the order the device record holds them and only the cards are
        // sorted, so an expected "0,1" checks the door order as well.
        QStringList doors;
        for (int door : card.doors)
            doors << QString::number(door);
        // Card DG000002 of person 3002 with doors 0 and 1 becomes "DG000002/3002:0,1".
        cards << QString::fromStdString(card.cardNo + "/" + card.personId) + ":" + doors.join(QLatin1Char(','));
    }
    // Sorting frees the comparisons from the order in which the cards were written to the
    // controller.
    cards.sort();
    return cards;
}

using DoorGroupRows::Group;
using DoorGroupRows::Users;

// Chooses the save that refusedStatementLeavesTableAndCache runs for a data row.
enum Save { AddGroup, UpdateGroup, DeleteGroup, SaveDoors, SavePersons };

} // namespace

// QTest::addColumn and QFETCH need Save as a meta type. The macro specializes a Qt template, so it
// has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Save)

class TestAuthorityDoorGroups : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these four slots by name: the TestCase pair runs once around the whole run,
    // init and cleanup around each test function and each of its data rows. Every data row
    // therefore starts from the same store and from empty controllers.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void groupRowsAndCacheRoundTrip();
    // A slot with the suffix _data fills the table of rows for the slot of the same name without
    // it, so the two must be renamed together.
    void refusedStatementLeavesTableAndCache_data();
    void refusedStatementLeavesTableAndCache();
    void countAndPageOverTheCache_data();
    void countAndPageOverTheCache();
    void repeatTest_data();
    void repeatTest();
    void doorAndPersonListsShowWhatDevicesHold();
    void savesByDifferenceMarkAndNote();
    void deviceTimeZonesWithTheirSlots();
    void changesReachTheControllersConcerned();
    void timeZoneChangeSendsEveryMember();
    void controllerAwayKeepsItsPersonsPendingForTheRetry();

private:
    // The handle belongs to m_persons and is valid only as long as that object lives. m_rights is
    // opened on the same handle, so raw SQL, triggers and the manager's own statements meet in one
    // database.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    // Builds a door as picked in the editor, with device as the position in the site and index as
    // the door number from 0. It asks m_rights for the channel id, so it works only between init
    // and cleanup. OperatorType 1 marks the row as waiting to be added.
    DoorGroupDoor_t Door(int device, int index) const
    {
        DoorGroupDoor_t door;
        door.DeviceID = m_site.Id(device);
        door.DoorID = index;
        door.DoorUniqueID = static_cast<uint64_t>(m_rights->GetDoorChannelId(door.DeviceID, index));
        door.OperatorType = 1;
        return door;
    }
    // A new group as the editor makes it, its persons picked and sent.
    bool MakeGroup(const DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& doors,
                   const std::vector<DoorGroupUser_t>& users)
    {
        // The order matters: AddDoorGroupDoors returns -1 for a group that is not stored, and the
        // download can only send what the first three steps have written. The empty old list makes
        // every person an addition. After a successful download the rows are in step, with
        // OperatorType 0, which the tests take as their starting point.
        return m_rights->AddDoorGroup(group) == 0 && m_rights->AddDoorGroupDoors(group.DoorGroupID, doors, true) == 0
               && m_rights->SaveDoorGroupUsers(group.DoorGroupID, users, {})
               && m_rights->RightDataDownDoorGroup(&m_page, group, false);
    }
    // Reads the doors as the editor sees them: doors waiting to be added are left out, while doors
    // waiting for removal are included with OperatorType 3. The tests pass the result as the old
    // list of SaveDoorGroupDoors, which works on the difference between two lists.
    std::vector<DoorGroupDoor_t> StoredDoors(uint32_t group)
    {
        std::vector<DoorGroupDoor_t> doors;
        m_rights->QueryDoorGroupDoors(group, doors);
        return doors;
    }
    // Lists members that are not waiting to be added and that have both a card and a person
    // number, so it can be shorter than the member table. It serves as the old list for
    // SaveDoorGroupUsers.
    std::vector<DoorGroupUser_t> StoredUsers(uint32_t group)
    {
        std::vector<DoorGroupUser_t> users;
        m_rights->QueryDoorGroupUsers(group, users);
        return users;
    }
    // Takes one picture of the three tables, each row led by G, D or U and its columns joined by
    // slashes. Comparing two such pictures shows that a save changed nothing, markers included.
    // Doors and members are ordered by KID, groups by their id.
    QStringList Rows() const
    {
        return SqliteRows(Db(), "SELECT 'G', DoorGroupID, DoorGroupName, TimeZoneID, OperatorType FROM ACS_DOOR_GROUP "
                              "ORDER BY DoorGroupID")
               + SqliteRows(Db(), "SELECT 'D', KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, OperatorType "
                              "FROM ACS_DOOR_GROUP_DOOR ORDER BY KID")
               + SqliteRows(Db(), "SELECT 'U', KeyID, DoorGroupID, UserID, OperatorType, SyncDeviceOK "
                              "FROM ACS_DOOR_GROUP_USER ORDER BY KID");
    }
    // Reads the cache alone and in the cache's own order, as id:name:zone. Held against Rows, it
    // shows whether cache and table went the same way.
    QStringList CachedNames() const
    {
        QStringList names;
        for (const DoorGroup_t& group : m_rights->GetDoorGroups())
            names << QStringLiteral("%1:%2:%3").arg(group.DoorGroupID).arg(group.DoorGroupName).arg(group.TimeZoneID);
        return names;
    }

    LogicSite m_site;
    QWidget m_page;
    // Declared before m_rights so that it is destroyed after it: the manager keeps a plain pointer
    // to this object and uses its database handle.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityDoorGroups::initTestCase()
{
    // Ids beyond 32 bits, as a grown installation has them.
    m_site.StartIdsAt(0x100000000LL + 40);
    // Has to come after StartIdsAt, so that the controllers get ids from 4294967336 upwards. The
    // list order fixes the positions used with m_site.Id; the names and addresses repeat those in
    // kSite.
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.6.8"}, {"Kiosk Doors", "10.8.6.9"}}, false));
}

void TestAuthorityDoorGroups::cleanupTestCase()
{
    // By now cleanup has destroyed the last manager, which was built on this logic layer.
    m_site.StopLogic();
}

void TestAuthorityDoorGroups::init()
{
    // The simulated site lives for the whole run, so cards written by an earlier test would
    // otherwise show up in this one's comparisons.
    QVERIFY(Sim::Site::Instance()->ClearCards(kOffice));
    QVERIFY(Sim::Site::Instance()->ClearCards(kKiosk));
    // No manager points at the previous object any more, because cleanup releases m_rights first.
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    // The manager needs an open handle, hence InitDatabase of m_persons two steps earlier.
    m_rights->InitDatabase(Db());
    QVERIFY(SqliteExec(Db(), kPersons));
    // The refusal tests leave their trigger behind. It fires on inserts or updates only, so the
    // deletes ahead of the DROP still go through.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                             "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK; "
                             "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_DEVICE_TIMEGROUP; DROP TRIGGER IF EXISTS refuse;"));
    // The raw deletes bypass the cache, so it is loaded again to be as empty as the tables.
    m_rights->LoadDoorGroups();
}

void TestAuthorityDoorGroups::cleanup()
{
    // One test takes the kiosk controller offline and may stop halfway. The logic layer can notice
    // the return later than the simulator, so the next line waits, because a test that starts too
    // early would see a failed download.
    Sim::Site::Instance()->SetOnline(kKiosk, true);
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(1)));
    // The manager goes first, since it still refers to m_persons and its handle.
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityDoorGroups::groupRowsAndCacheRoundTrip()
{
    // The umlaut checks that a name outside ASCII survives the way into the table and the cache.
    const QString name = QStringLiteral("Büro Nord");
    const QString table = QStringLiteral("ACS_DOOR_GROUP");
    QCOMPARE(m_rights->NextTableKey(table, QStringLiteral("DoorGroupID")), 1);
    QCOMPARE(m_rights->AddDoorGroup(Group(2, name, 255)), 0);
    // Group 2 was added with an id of its own, and the next key moves past it.
    QCOMPARE(m_rights->NextTableKey(table, QStringLiteral("DoorGroupID")), 3);
    QCOMPARE(m_rights->SaveDoorGroup(Group(1, QStringLiteral("Lab"))), 0);  // not stored yet: inserted
    // The answer is 4 although 2 is the highest id stored: key 3 was handed out above and is not
    // handed out twice.
    QCOMPARE(m_rights->NextTableKey(table, QStringLiteral("DoorGroupID")), 4);
    // The cache keeps the order of adding, 2 before 1, until LoadDoorGroups sorts it by id.
    QCOMPARE(CachedNames(), (QStringList{"2:" + name + ":255", "1:Lab:0"}));

    DoorGroup_t renamed = Group(2, QStringLiteral("Nord"), 21);
    renamed.DoorGroupType = 7;  // written only with the row
    QCOMPARE(m_rights->SaveDoorGroup(renamed), 0);
    QCOMPARE(CachedNames(), (QStringList{"2:Nord:21", "1:Lab:0"}));
    // Group 2 gets a door and a member, group 1 a member of the same person. Deleting group 2 must
    // mark the first two rows and leave the third alone.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, "
                             "OperatorType) VALUES (1, 2, 5, 9, 0, 0); INSERT INTO ACS_DOOR_GROUP_USER (KeyID, "
                             "DoorGroupID, UserID, OperatorType, SyncDeviceOK) VALUES (1, 2, 1, 0, 1), (2, 1, 1, 0, 1)"));
    // Deleting only sets OperatorType 3 on the group, its doors and its members. The rows
    // themselves stay, and so does the group in the reloaded cache.
    QCOMPARE(m_rights->DeleteDoorGroup(2), 0);
    QCOMPARE(m_rights->LoadDoorGroups(), 0);
    // Ascending id, deleted ones too; the deleted group's rows wait for the download.
    QCOMPARE(CachedNames(), (QStringList{"1:Lab:0", "2:Nord:21"}));
    // After the reload group 2 is the last entry. Its type reads 0 and not the 7 set on the saved
    // copy, so updating an existing group leaves the type alone.
    QCOMPARE(m_rights->GetDoorGroups().back().DoorGroupType, 0);
    // Marked rows end in 3 for the group and its door, and in 3/1 for the member, whose last
    // column is SyncDeviceOK. Member row 2 belongs to group 1 and keeps 0.
    QCOMPARE(Rows(), (QStringList{"G/1/Lab/0/-1", "G/2/Nord/21/3", "D/1/2/5/9/0/3", "U/1/2/1/3/1", "U/2/1/1/0/1"}));
}

void TestAuthorityDoorGroups::refusedStatementLeavesTableAndCache_data()
{
    QTest::addColumn<Save>("save");
    // The text is pasted after "CREATE TRIGGER refuse BEFORE", so it must be a trigger event with
    // its table in SQLite's syntax.
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("add, row refused") << AddGroup << QByteArray("INSERT ON ACS_DOOR_GROUP");
    QTest::newRow("update, row refused") << UpdateGroup << QByteArray("UPDATE ON ACS_DOOR_GROUP");
    // Here the refusal strikes in the member table, so the mark on the group itself must be gone
    // too, whichever of the statements ran first.
    QTest::newRow("delete, persons' mark refused") << DeleteGroup << QByteArray("UPDATE ON ACS_DOOR_GROUP_USER");
    QTest::newRow("doors, persons' mark refused") << SaveDoors << QByteArray("UPDATE ON ACS_DOOR_GROUP_USER");
    QTest::newRow("doors, door mark refused") << SaveDoors << QByteArray("UPDATE ON ACS_DOOR_GROUP_DOOR");
    // The save is about persons, but it also marks the group's doors as changed. When that mark is
    // refused, neither the new member nor the removal may remain.
    QTest::newRow("persons, doors' mark refused") << SavePersons << QByteArray("UPDATE ON ACS_DOOR_GROUP_DOOR");
    QTest::newRow("persons, removal refused") << SavePersons << QByteArray("UPDATE ON ACS_DOOR_GROUP_USER");
}

void TestAuthorityDoorGroups::refusedStatementLeavesTableAndCache()
{
    QFETCH(Save, save);
    QFETCH(QByteArray, refused);
    // The group is downloaded first, so its rows are in step and any marker left by the refused
    // save shows up in Rows.
    QVERIFY(MakeGroup(Group(1, QStringLiteral("Office")), {Door(0, 0), Door(0, 1)}, Users({1, 2})));
    const QStringList rows = Rows();
    const QStringList cached = CachedNames();
    // ABORT takes back only the statement it strikes and leaves an open transaction with its
    // earlier statements. The save itself therefore has to roll those back, which is what the
    // comparison with rows checks.
    QVERIFY(SqliteExec(Db(), "CREATE TRIGGER refuse BEFORE " + refused + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    switch (save) {
    case AddGroup:
        QCOMPARE(m_rights->AddDoorGroup(Group(2, QStringLiteral("Lab"))), -1);
        break;
    case UpdateGroup:
        QCOMPARE(m_rights->SaveDoorGroup(Group(1, QStringLiteral("Renamed"))), -1);
        break;
    case DeleteGroup:
        QCOMPARE(m_rights->DeleteDoorGroup(1), -1);
        break;
    case SaveDoors:
        // One door in, one out.
        QVERIFY(!m_rights->SaveDoorGroupDoors(1, {StoredDoors(1).front(), Door(1, 0)}, StoredDoors(1)));
        // A device counts as changed only if its doors were stored. The list must be empty here,
        // without the devices of the refused save and without those MakeGroup touched.
        QVERIFY(m_rights->m_vecChangedDevices.empty());
        break;
    case SavePersons:
        // Person 3 comes in and person 2 goes out, so the save needs an insert, a removal mark and
        // the mark on the doors.
        QVERIFY(!m_rights->SaveDoorGroupUsers(1, Users({1, 3}), StoredUsers(1)));
        QVERIFY(m_rights->m_vecChangedPersons.empty());
        break;
    }
    // Table and cache are compared separately, because a save could roll back the one and still
    // have changed the other.
    QCOMPARE(Rows(), rows);
    QCOMPARE(CachedNames(), cached);
    // No key was taken for what was not stored: each table's keys are where the two rows of the group left them.
    QCOMPARE(m_rights->NextTableKey(QStringLiteral("ACS_DOOR_GROUP_DOOR"), QStringLiteral("KeyID")), 4);
    QCOMPARE(m_rights->NextTableKey(QStringLiteral("ACS_DOOR_GROUP_USER"), QStringLiteral("KeyID")), 4);
}

void TestAuthorityDoorGroups::countAndPageOverTheCache_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("timeZone");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("ids");
    // Groups 1..25: "Door n", time zone 0 for n <= 5, 255 for 6..7, 21 for the rest; group 26 "door x".
    QTest::newRow("all, page 3") << QString() << 0 << 10 << 3 << 26 << QList<int>{21, 22, 23, 24, 25, 26};
    // Page 3 of ten rows starts at the 21st match. Group 26, "door x", does not match "Door", so
    // 25 groups count and five are left for the page.
    QTest::newRow("name, page 3") << QStringLiteral("Door") << 0 << 10 << 3 << 25 << QList<int>{21, 22, 23, 24, 25};
    // A page behind the end is empty, while the count still tells of all matches.
    QTest::newRow("name, page 4") << QStringLiteral("Door") << 0 << 10 << 4 << 25 << QList<int>{};
    QTest::newRow("name, page 0 is page 1") << QStringLiteral("Door") << 0 << 3 << 0 << 25 << QList<int>{1, 2, 3};
    // Filter 255 takes zones 0 and 255 together: groups 1 to 5 and 6 to 7 make seven. Filter 0 in
    // the rows above means no filter by zone.
    QTest::newRow("all-day zones") << QString() << 255 << 10 << 1 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // Seven matches fit on one page of ten, and then the page number is ignored: page 5 gives the
    // same list as page 1, unlike "name, page 4", where the matches fill more than one page.
    QTest::newRow("short list, any page") << QString() << 255 << 10 << 5 << 7 << QList<int>{1, 2, 3, 4, 5, 6, 7};
    // The name is matched as a part: "Door 1" fits 1 and 10 to 19, which are eleven groups. Group
    // 1 has zone 0 and drops out for zone 21, leaving ten.
    QTest::newRow("one zone and name") << QStringLiteral("Door 1") << 21 << 10 << 1 << 10
                                       << QList<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QTest::newRow("case-sensitive") << QStringLiteral("door") << 0 << 10 << 1 << 1 << QList<int>{26};
}

void TestAuthorityDoorGroups::countAndPageOverTheCache()
{
    QFETCH(QString, name);
    QFETCH(int, timeZone);
    QFETCH(int, rowsPerPage);
    QFETCH(int, page);
    QFETCH(int, count);
    QFETCH(QList<int>, ids);
    for (uint32_t id = 1; id <= 25; ++id)
        QCOMPARE(m_rights->AddDoorGroup(Group(id, QStringLiteral("Door %1").arg(id), id <= 5 ? 0 : id <= 7 ? 255 : 21)), 0);
    QCOMPARE(m_rights->AddDoorGroup(Group(26, QStringLiteral("door x"), 21)), 0);

    // Count and page are asked with the same filter, as a list with page buttons needs them to
    // agree.
    QCOMPARE(m_rights->CountDoorGroups(name, uint32_t(timeZone)), count);
    std::vector<DoorGroup_t> groups;
    m_rights->GetDoorGroupPage(rowsPerPage, page, name, uint32_t(timeZone), groups);
    QList<int> got;
    for (const DoorGroup_t& group : groups)
        got << int(group.DoorGroupID);
    QCOMPARE(got, ids);
}

void TestAuthorityDoorGroups::repeatTest_data()
{
    QTest::addColumn<int>("timeZone");
    QTest::addColumn<QList<int>>("doors");  // door indexes of Office Doors; negative: that door marked deleted
    QTest::addColumn<bool>("repeat");
    // Group 1 (zone 0) holds doors 0 and 1, written in that order.
    QTest::newRow("same doors, same order") << 0 << QList<int>{0, 1} << true;
    QTest::newRow("same doors, other order") << 0 << QList<int>{1, 0} << false;
    // The list filter treats zones 0 and 255 alike, but the repeat test compares the numbers as
    // they are.
    QTest::newRow("same doors, zone 255 is another") << 255 << QList<int>{0, 1} << false;
    QTest::newRow("fewer doors") << 0 << QList<int>{0} << false;
    // A deleted door is written as -1 minus its index, so that index 0 can be marked too: -1
    // stands for door 0. Without the deleted entry the list is 0, 1 again and matches group 1.
    QTest::newRow("deleted entries left out") << 0 << QList<int>{0, -1 - 0, 1} << true;
    // With the deleted entries left out no door remains to compare, and the zone alone decides:
    // group 1 has zone 0, so this is a repeat, while the next row finds no group of zone 21.
    QTest::newRow("only deleted entries, same zone exists") << 0 << QList<int>{-1 - 0} << true;
    QTest::newRow("only deleted entries, no group of the zone") << 21 << QList<int>{-1 - 0} << false;
}

void TestAuthorityDoorGroups::repeatTest()
{
    QFETCH(int, timeZone);
    QFETCH(QList<int>, doors);
    QFETCH(bool, repeat);
    QCOMPARE(m_rights->AddDoorGroup(Group(1, QStringLiteral("Office"))), 0);
    QCOMPARE(m_rights->AddDoorGroupDoors(1, {Door(0, 0), Door(0, 1)}, true), 0);
    std::vector<DoorGroupDoor_t> list;
    for (int index : doors) {
        // Undoes the encoding of the data rows: -1 gives -1 - (-1) = 0, and values from 0 on are
        // taken as they are.
        list.push_back(Door(0, index < 0 ? -1 - index : index));
        if (index < 0)
            list.back().OperatorType = 3;
    }
    // Group 2 is only proposed and not stored, so the match can come from group 1 alone.
    QCOMPARE(m_rights->IsDoorGroupRepeat(Group(2, QStringLiteral("New"), uint32_t(timeZone)), list), repeat);
    // A group is no repeat of itself.
    QVERIFY(!m_rights->IsDoorGroupRepeat(Group(1, QStringLiteral("Office")), {Door(0, 0), Door(0, 1)}));
}

void TestAuthorityDoorGroups::doorAndPersonListsShowWhatDevicesHold()
{
    // Persons 4 and 5 are accepted as members although they lack a card or a person number. They
    // are filtered out only when the list is read.
    QVERIFY(MakeGroup(Group(1, QStringLiteral("Office")), {Door(0, 0), Door(0, 1)}, Users({1, 2, 4, 5})));
    // Door 0 stays, door 1 goes out and the kiosk door comes in. No download follows this save or
    // the next one, so their markers are still pending when the lists are read.
    QVERIFY(m_rights->SaveDoorGroupDoors(1, {StoredDoors(1).front(), Door(1, 0)}, StoredDoors(1)));
    QVERIFY(m_rights->SaveDoorGroupUsers(1, Users({1, 2, 4, 5, 3}), StoredUsers(1)));

    // The added door is not listed yet, the removed one is, marked; device and channel ids keep 64 bits.
    const std::vector<DoorGroupDoor_t> doors = StoredDoors(1);
    QCOMPARE(int(doors.size()), 2);
    QCOMPARE(doors.at(0).DeviceID, m_site.Id(0));
    // An id cut to 32 bits on its way through the store would fail here; this is why the ids start
    // above that range.
    QVERIFY(doors.at(0).DeviceID > 0xffffffffLL);
    QCOMPARE(doors.at(0).DoorUniqueID, Door(0, 0).DoorUniqueID);
    QCOMPARE(doors.at(0).OperatorType, 2);  // the persons changed
    QCOMPARE(doors.at(1).DoorID, 1);
    QCOMPARE(doors.at(1).OperatorType, 3);

    // Person 3 waits to be added; 4 has no card and 5 no person number.
    QStringList users;
    // The four strings go into one arg call, which replaces their places in a single pass, so a
    // percent sign in a name could not be taken for a further placeholder.
    for (const DoorGroupUser_t& user : StoredUsers(1))
        users << QStringLiteral("%1/%2/%3/%4/%5/%6").arg(user.UserID).arg(user.OwnerID, user.OwnerName, user.Department,
                                                                           user.IdentityCard).arg(user.SyncDeviceOK);
    // Five members are stored and two are listed. The blanks around " Jon Pike " are trimmed, and
    // his empty identity card leaves the two slashes side by side.
    QCOMPARE(users, (QStringList{"1/3001/Ines Berg/Default Department/X-1/1", "2/3002/Jon Pike/Lab//1"}));
}

void TestAuthorityDoorGroups::savesByDifferenceMarkAndNote()
{
    QCOMPARE(m_rights->AddDoorGroupDoors(9, {Door(0, 0)}, true), -1);  // no such group
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_DOOR"), 0);
    QVERIFY(MakeGroup(Group(1, QStringLiteral("Office")), {Door(0, 0), Door(0, 1)}, Users({1, 2})));

    // Unchanged lists write nothing and note nothing.
    const QStringList rows = Rows();
    // Passing the same list as new and old gives an empty difference, so not even a "changed" mark
    // may be written.
    QVERIFY(m_rights->SaveDoorGroupDoors(1, StoredDoors(1), StoredDoors(1)));
    QVERIFY(m_rights->SaveDoorGroupUsers(1, StoredUsers(1), StoredUsers(1)));
    QCOMPARE(Rows(), rows);
    QVERIFY(m_rights->m_vecChangedDevices.empty() && m_rights->m_vecChangedPersons.empty());

    // A door replaced by one on the other device: both devices noted, the in-step persons to be sent again.
    QVERIFY(m_rights->SaveDoorGroupDoors(1, {StoredDoors(1).front(), Door(1, 0)}, StoredDoors(1)));
    // The office controller is noted for the door it loses and the kiosk one for the door it
    // gains.
    QCOMPARE(m_rights->m_vecChangedDevices, (std::vector<int64_t>{m_site.Id(0), m_site.Id(1)}));
    // The members themselves did not change, yet their cards must be written with other doors,
    // hence marker 2 on both.
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType FROM ACS_DOOR_GROUP_USER ORDER BY KID"), (QStringList{"2", "2"}));

    // 650 persons in one save take 650 keys; their removal marks them all.
    std::vector<DoorGroupUser_t> many = StoredUsers(1);
    // Codes 1000 to 1649 have no row in ACM_owner: saving does not ask whether a person exists.
    for (uint32_t code = 1000; code < 1650; ++code)
        many.push_back(Users({code}).front());
    QVERIFY(m_rights->SaveDoorGroupUsers(1, many, StoredUsers(1)));
    QCOMPARE(int(m_rights->m_vecChangedPersons.size()), 650);
    // The two members of MakeGroup left the next key at 4, and 4 + 650 = 654.
    QCOMPARE(m_rights->NextTableKey(QStringLiteral("ACS_DOOR_GROUP_USER"), QStringLiteral("KeyID")), 654);
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 1 AND "
                                "PreDeviceNumber = '-1'"),
             650);
    // The door rows still waiting to be added stay so; the in-step one is marked changed.
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType FROM ACS_DOOR_GROUP_DOOR ORDER BY KID"), (QStringList{"2", "3", "1"}));
    // The lists have changed places: the stored two are now the new list and the long one the old,
    // so the difference is 650 removals. The rows are marked, not deleted, although none of them
    // was ever sent.
    QVERIFY(m_rights->SaveDoorGroupUsers(1, StoredUsers(1), many));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 3"), 650);

    // A whole device added to the group: noted, and persons waiting for removal stay so.
    QCOMPARE(m_rights->AddDoorGroupDevices(1, {m_site.Id(1)}, false), 0);
    // Only this call's device is in the list; the office controller noted by the earlier door save
    // is gone.
    QCOMPARE(m_rights->m_vecChangedDevices, std::vector<int64_t>{m_site.Id(1)});
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE OperatorType = 3"), 650);
    // A whole device is stored as a door row whose DoorUniqueID is the device id itself, which
    // sets it apart from the row of the single kiosk door.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_DOOR WHERE DoorUniqueID = " +
                                    QByteArray::number(m_site.Id(1)) + " AND OperatorType = 1"),
             1);
}

void TestAuthorityDoorGroups::deviceTimeZonesWithTheirSlots()
{
    const QByteArray office = QByteArray::number(m_site.Id(0));
    const QByteArray kiosk = QByteArray::number(m_site.Id(1));
    // Zone 22 is a special day; zone 23's slot on the office controller was released.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES "
                             "(23, 'Nacht', 0), (22, 'Feiertag', 1), (21, 'Tag', 0);"
                             "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber) "
                             "VALUES (21, " + kiosk + ", 9, 1), (21, " + office + ", 4, 2), (23, " + office + ", 6, 0), "
                             "(22, " + office + ", 7, 1)"));
    std::vector<DeviceTimeZone_t> zones;
    m_rights->QueryDeviceTimeZones(zones, m_site.Id(0));
    QStringList got;
    for (const DeviceTimeZone_t& zone : zones)
        got << QStringLiteral("%1/%2/%3/%4").arg(zone.TimeZoneID).arg(zone.DeviceTimeZoneSEQ).arg(zone.TimeZoneName).arg(zone.bSpecial);
    // The released slot, with UseNumber 0, reads as slot 0 and not 6. Zone 21 shows the office's
    // slot 4 and not the kiosk's 9, and special day 22 is left out. The order is that of the
    // inserts, not of the ids.
    QCOMPARE(got, (QStringList{"23/0/Nacht/0", "21/4/Tag/0"}));
}

void TestAuthorityDoorGroups::changesReachTheControllersConcerned()
{
    const DoorGroup_t office = Group(1, QStringLiteral("Office"));
    QVERIFY(MakeGroup(office, {Door(0, 0), Door(0, 1)}, Users({1, 2})));
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0,1", "DG000002/3002:0,1"}));
    QCOMPARE(Cards(kKiosk), QStringList());
    // A successful download sets each member back to OperatorType 0 with SyncDeviceOK 1.
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType, SyncDeviceOK FROM ACS_DOOR_GROUP_USER"), (QStringList{"0/1", "0/1"}));

    // A new name alone sends nothing and opens no progress window.
    QWidget other;
    QCOMPARE(m_rights->SaveDoorGroup(Group(1, QStringLiteral("Front"))), 0);
    // A fresh widget is used because progress windows are looked up by page: m_page may still have
    // one from MakeGroup, while a window for this page could only come from this call.
    QVERIFY(m_rights->RightDataDownDoorGroup(&other, Group(1, QStringLiteral("Front")), false));
    QVERIFY(!m_rights->GetDownloadProgress(&other));

    // A door added on the other controller: its persons go there.
    QVERIFY(m_rights->SaveDoorGroupDoors(1, {Door(0, 0), Door(0, 1), Door(1, 0)}, StoredDoors(1)));
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, office, false));
    QCOMPARE(Cards(kKiosk), (QStringList{"DG000001/3001:0", "DG000002/3002:0"}));
    // The download also settles the door rows, the added one included. Were they left marked, the
    // next save would start from doors that still count as pending.
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType FROM ACS_DOOR_GROUP_DOOR"), (QStringList{"0", "0", "0"}));

    // A door removed: the controller keeps the persons for the other door only.
    QVERIFY(m_rights->SaveDoorGroupDoors(1, {Door(0, 0), Door(1, 0)}, StoredDoors(1)));
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, office, false));
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0", "DG000002/3002:0"}));
    // The row of the removed door is deleted once the controller has followed, leaving one door on
    // each controller.
    QCOMPARE(int(StoredDoors(1).size()), 2);

    // A person taken out and another put in: both controllers follow.
    QVERIFY(m_rights->SaveDoorGroupUsers(1, Users({1, 3}), StoredUsers(1)));
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, office, false));
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0", "DG000003/3003:0"}));
    QCOMPARE(Cards(kKiosk), (QStringList{"DG000001/3001:0", "DG000003/3003:0"}));
    // Person 2's row is gone and not merely marked, since both controllers have let the card go.
    QCOMPARE(SqliteRows(Db(), "SELECT UserID, OperatorType FROM ACS_DOOR_GROUP_USER ORDER BY UserID"),
             (QStringList{"1/0", "3/0"}));
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType FROM ACS_DOOR_GROUP_DOOR"), (QStringList{"0", "0"}));

    // The group deleted: its persons leave both controllers, its rows go and the cache follows.
    QCOMPARE(m_rights->DeleteAllDoorGroupUsers(1), 0);
    QCOMPARE(m_rights->DeleteDoorGroup(1), 0);
    DoorGroup_t deleted = office;
    // The caller's copy still carries the old marker, because DeleteDoorGroup worked on the store.
    // OperatorType 3 tells the download that it finishes a deletion.
    deleted.OperatorType = 3;
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, deleted, false));
    QCOMPARE(Cards(kOffice), QStringList());
    QCOMPARE(Cards(kKiosk), QStringList());
    // Until the download has succeeded the marked rows are still needed to know which persons to
    // remove from which controllers.
    QCOMPARE(Rows(), QStringList());
    QVERIFY(m_rights->GetDoorGroups().empty());
    QCOMPARE(m_rights->GetExceptionCount(), 0);
}

void TestAuthorityDoorGroups::timeZoneChangeSendsEveryMember()
{
    QVERIFY(MakeGroup(Group(1, QStringLiteral("Office")), {Door(0, 0)}, Users({1, 2})));
    // A group without persons, deleted: done at once, without a download.
    QVERIFY(m_rights->AddDoorGroup(Group(2, QStringLiteral("Empty"))) == 0);
    // The door lies on the kiosk controller, and neither it nor the group has been sent anywhere.
    QCOMPARE(m_rights->AddDoorGroupDoors(2, {Door(1, 0)}, true), 0);
    QCOMPARE(m_rights->DeleteDoorGroup(2), 0);
    DoorGroup_t empty = Group(2, QStringLiteral("Empty"));
    empty.OperatorType = 3;
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, empty, false));
    // Group 2 has left the cache too, although no controller took part in removing it.
    QCOMPARE(CachedNames(), QStringList{"1:Office:0"});
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_DOOR WHERE DoorGroupID = 2"), 0);

    // The controller's cards are taken away behind the store's back: only a download of every member
    // brings them back, and a time-zone change is one. The zone goes along to the slot it holds there.
    QVERIFY(Sim::Site::Instance()->ClearCards(kOffice));
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES (21, 'Day', 0);"
                             "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                             "DeviceTimeZoneSEQ, UseNumber, OperatorType) VALUES (1, 21, "
                             + QByteArray::number(m_site.Id(0)) + ", 4, 1, 1)"));
    const DoorGroup_t day = Group(1, QStringLiteral("Office"), 21);
    QCOMPARE(m_rights->SaveDoorGroup(day), 0);
    // After MakeGroup both members are in step, so a download by difference would have nobody to
    // send. The last argument, true, stands for the changed time zone and makes it send them all.
    QVERIFY(m_rights->RightDataDownDoorGroup(&m_page, day, true));
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0", "DG000002/3002:0"}));
    Sim::DeviceRecord office;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kOffice, &office));
    // Slot 4 is the controller's schedule 3, on the cards and as the schedule written.
    for (const Sim::SimCard& card : office.cards)
        QCOMPARE(card.timeSections, std::vector<int>{3});
    // Only the zone the group uses is written. The store counts slots from 1 and the controller
    // from 0, so slot 4 arrives as entry 3.
    QCOMPARE(office.authority.configs["AccessTimeSchedule"].size(), size_t(1));
    QCOMPARE(office.authority.configs["AccessTimeSchedule"].count(3), size_t(1));
}

void TestAuthorityDoorGroups::controllerAwayKeepsItsPersonsPendingForTheRetry()
{
    // Person 2 already holds the back door through a second group.
    QVERIFY(MakeGroup(Group(2, QStringLiteral("Back")), {Door(0, 1)}, Users({2})));
    const DoorGroup_t office = Group(1, QStringLiteral("Office"));
    // Person 1 alone is sent to both controllers while they are reachable; person 2 joins once one
    // of them is away.
    QVERIFY(MakeGroup(office, {Door(0, 0), Door(1, 0)}, Users({1})));
    QVERIFY(Sim::Site::Instance()->SetOnline(kKiosk, false));
    // The download must not start before the logic layer sees the controller as offline, or it
    // could still be tried as if it were there.
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(1)));

    // A new member reaches the controller that is there; the one away makes the download fail.
    QVERIFY(m_rights->SaveDoorGroupUsers(1, Users({1, 2}), StoredUsers(1)));
    QVERIFY(!m_rights->RightDataDownDoorGroup(&m_page, office, false));
    // A card carries the doors of all its person's groups: door 1 from "Back" and now door 0 from
    // "Office" give "0,1".
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0", "DG000002/3002:0,1"}));
    QCOMPARE(m_rights->GetExceptionCount(), 1);
    // Half a success does not count: the member stays pending because one of the group's
    // controllers did not get it. Marked as done, it would be skipped by the retry.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DOOR_GROUP_USER WHERE UserID = 2 AND DoorGroupID = 1 AND OperatorType = 0"),
             0);

    // Back again, the retry of the failed group finds the pending member and sends it there.
    QVERIFY(Sim::Site::Instance()->SetOnline(kKiosk, true));
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(1)));
    // Kind 1 stands for door groups. The retry sends by the markers in the store, so it depends on
    // the pending row checked above.
    QVERIFY(m_rights->RetryDownFailuresOfKind(1, false));
    QCOMPARE(Cards(kKiosk), (QStringList{"DG000001/3001:0", "DG000002/3002:0"}));
    // The card written again keeps the door of the group that was in step.
    QCOMPARE(Cards(kOffice), (QStringList{"DG000001/3001:0", "DG000002/3002:0,1"}));
    // Person 2 appears twice, once for each group, and both rows are in step.
    QCOMPARE(SqliteRows(Db(), "SELECT UserID, OperatorType, SyncDeviceOK FROM ACS_DOOR_GROUP_USER ORDER BY UserID"),
             (QStringList{"1/0/1", "2/0/1", "2/0/1"}));
    // The successful retry removes the failure row that the first attempt left.
    QCOMPARE(m_rights->GetExceptionCount(), 0);
}

// The macro supplies main with a QApplication, which the QWidget member needs before the test
// object is built. The moc include below is required because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(TestAuthorityDoorGroups)
#include "tst_authoritydoorgroups.moc"
