// Multi-card rules and their user groups: slot texts stored and read back, a rule's group list, groups in
// use and the persons limit of a rule, members without authority on the door, a failing statement in the
// middle of a save, and rules downloaded to a simulated controller (again when a group they use changes).
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"
#include "support/keptdoorgroups.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
using Codes = QList<int>;
using Slots = QVector<int>;

// Builds a group whose members carry only their person code; the owner id, name and card are
// filled in by the manager when it reads the members back. Without a name the group is called
// after its key, such as Group7.
Nexa::AcsMultiCardOpenDoorUserGroup_t Group(uint32_t keyId, const Codes& members, const QString& name = QString())
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    group.KeyID = keyId;
    group.OpenType = 1;
    group.UserGroupName = name.isEmpty() ? QStringLiteral("Group%1").arg(keyId) : name;
    for (int code : members) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.UserGroupID = keyId;
        user.UserCodeID = uint32_t(code);
        user.OperatorType = 1;
        group.vecUsers.push_back(user);
    }
    // The count is a field of its own and does not follow vecUsers. Cases that later replace
    // vecUsers leave it at the old number.
    group.nUserCount = int32_t(members.size());
    return group;
}

// Builds a rule for one door. The key joins device and door, so device 2002 and door 0 give
// "2002|0". vecUserGroups stays empty: only the slots name the groups until
// GetMultiCardGroupsOfRule fills the list.
Nexa::AcsMultiCard_t Rule(int64_t deviceId, int32_t door, const Slots& groupIds, int validCount = 1)
{
    Nexa::AcsMultiCard_t rule;
    rule.KeyID = QStringLiteral("%1|%2").arg(deviceId).arg(door);
    rule.DeviceID = deviceId;
    rule.DoorID = door;
    rule.DoorUniqueID = uint64_t(deviceId) * 100 + uint64_t(door);
    // Group ids beyond the last slot are dropped, and slots without an id keep the defaults of the
    // record.
    for (int i = 0; i < groupIds.size() && i < Nexa::AcsMultiCard_t::kGroupSlots; ++i) {
        rule.GroupID[i] = groupIds[i];
        rule.ValidCount[i] = validCount;
    }
    return rule;
}

// The parameter is a reference to an array of fixed size, so std::end knows where it stops and
// QCOMPARE can compare whole lists.
Slots Values(const int32_t (&values)[Nexa::AcsMultiCard_t::kGroupSlots])
{
    return Slots(std::begin(values), std::end(values));
}

// What the simulated controller holds for a door: one inner list per group, with the owner ids of
// its members, such as 3001 for person 1.
QList<QStringList> KeptGroups(int door)
{
    return KeptOpenDoorGroups(OfficeDoorSite::kSerial, door);
}
} // namespace

Q_DECLARE_METATYPE(Codes)
Q_DECLARE_METATYPE(Slots)

class TestAuthorityMultiCard : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void slotTextsRoundTrip_data();
    void slotTextsRoundTrip();
    void groupListOfRule();
    void groupsRoundTripAndMembers();
    void groupInUseIsKept();
    void personsLimitOfRule_data();
    void personsLimitOfRule();
    void membersWithoutAuthorityOnTheDoor();
    void failingStatementLeavesTableAndCache();
    void rulesReachTheControllerAndFollowTheirGroups();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    int Number(const QByteArray& sql) const { return SqliteNumber(Db(), sql); }
    // Replaces the manager but keeps the store and its tables. Whatever a case sees afterwards was
    // read from the database and not left in a cache, and a cache that was not loaded yet is
    // empty.
    void FreshManager()
    {
        m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
        m_rights->InitDatabase(Db());
    }

    LogicSite m_site;
    QWidget m_page;
    // Declared before m_rights so that it is destroyed after it: the manager is given a plain
    // pointer to this store.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityMultiCard::initTestCase()
{
    // The logic and its simulated controller are started once for all cases, while the store and
    // the manager are new for each one.
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityMultiCard::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityMultiCard::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    FreshManager();
    // The cases count rows and expect fixed ids, so every table they use is emptied first,
    // including the failed download tasks.
    QByteArray persons =
        "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
        "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_MULTICARD; DELETE FROM ACS_MULTICARD_USERGROUP; "
        "DELETE FROM ACS_MULTICARD_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
        // Each case starts from a store whose group ids were never given.
        "DELETE FROM ACS_PERSON_CONFIG WHERE ConfigKey = 'MultiCardUserGroupIdCounter';"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER) VALUES ";
    // Code 3 becomes owner id 3003, Person 3 and card BB000003. The later expectations on owner
    // ids and cards follow from this.
    for (int code = 1; code <= 9; ++code)
        persons += (code > 1 ? ", (" : "(") + QByteArray::number(code) + ", '300" + QByteArray::number(code)
                   + "', 'Person " + QByteArray::number(code) + "', 'BB00000" + QByteArray::number(code) + "')";
    QVERIFY(SqliteExec(Db(), persons));
}

void TestAuthorityMultiCard::cleanup()
{
    // The manager goes first, as it still points to the store.
    m_rights.reset();
    m_persons.reset();
}

// The first three columns are the texts as stored, the last three the slots they must be read
// into. Each text is read on its own, so their lengths may differ.
void TestAuthorityMultiCard::slotTextsRoundTrip_data()
{
    QTest::addColumn<QByteArray>("validCounts");
    QTest::addColumn<QByteArray>("openTypes");
    QTest::addColumn<QByteArray>("groupIds");
    QTest::addColumn<Slots>("readCounts");
    QTest::addColumn<Slots>("readOpenTypes");
    QTest::addColumn<Slots>("readGroups");
    // An empty slot reads as count 0, open type 1 and group 0. An open type is thus never 0, even
    // in a slot without a group.
    QTest::newRow("no group") << QByteArray() << QByteArray() << QByteArray() << Slots{0, 0, 0, 0, 0}
                              << Slots{1, 1, 1, 1, 1} << Slots{0, 0, 0, 0, 0};
    QTest::newRow("two counts fill two slots") << QByteArray("2,3") << QByteArray("5,2") << QByteArray("7,9")
                                               << Slots{2, 3, 0, 0, 0} << Slots{5, 2, 1, 1, 1} << Slots{7, 9, 0, 0, 0};
    // The empty parts take no slot: ",1,,2,3,4,5,6," yields 1 to 6, of which the five slots hold 1
    // to 5. The single open type 3 fills the first slot and the others keep 1.
    QTest::newRow("empty parts dropped, six cut to five")
        << QByteArray(",1,,2,3,4,5,6,") << QByteArray("3") << QByteArray("7") << Slots{1, 2, 3, 4, 5}
        << Slots{3, 1, 1, 1, 1} << Slots{7, 0, 0, 0, 0};
}

void TestAuthorityMultiCard::slotTextsRoundTrip()
{
    QFETCH(QByteArray, validCounts);
    QFETCH(QByteArray, openTypes);
    QFETCH(QByteArray, groupIds);
    QFETCH(Slots, readCounts);
    QFETCH(Slots, readOpenTypes);
    QFETCH(Slots, readGroups);
    // The device id is 2^32 + 2, so a road that cut it to 32 bits would give 2. The door's unique
    // id is 4294967298 * 100 + 3.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_MULTICARD (KeyID, DeviceID, DoorID, DoorUniqueID, Enable, GroupValidCounts, "
                             "GroupOpenTypes, GroupIDs) VALUES ('4294967298|3', 4294967298, 3, 429496729803, 1, '"
                                 + validCounts + "', '" + openTypes + "', '" + groupIds + "')"));
    std::vector<Nexa::AcsMultiCard_t> rules;
    m_rights->GetMultiCards(rules);
    QCOMPARE(int(rules.size()), 1);
    const Nexa::AcsMultiCard_t& rule = rules[0];
    QCOMPARE(rule.KeyID, QStringLiteral("4294967298|3"));
    QCOMPARE(rule.DeviceID, 4294967298LL);
    QCOMPARE(rule.DoorUniqueID, 429496729803ULL);
    QVERIFY(rule.Enable);
    QCOMPARE(Values(rule.ValidCount), readCounts);
    QCOMPARE(Values(rule.OpenType), readOpenTypes);
    QCOMPARE(Values(rule.GroupID), readGroups);

    // Stored again, the texts come from the rule's group list, one value per group.
    Nexa::AcsMultiCard_t copy = rule;
    copy.KeyID = QStringLiteral("2|0");
    QCOMPARE(m_rights->AddMultiCard(copy), 0);
    // The slots of the copy are still filled, but its group list is empty, so all three texts are
    // stored empty.
    QVERIFY(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_MULTICARD WHERE KeyID = '2|0' AND GroupValidCounts = '' "
                               "AND GroupOpenTypes = '' AND GroupIDs = ''") == 1);
    Nexa::AcsMultiCardOpenDoorUserGroup_t seven = Group(7, {});
    Nexa::AcsMultiCardOpenDoorUserGroup_t nine = Group(9, {});
    // Two groups in the list make two values in each text, taken from slots 0 and 1. Later slots
    // are not written, whatever they hold.
    copy.vecUserGroups = {seven, nine};
    copy.ValidCount[0] = 4;
    copy.ValidCount[1] = 6;
    copy.OpenType[1] = 2;
    QCOMPARE(m_rights->SaveMultiCard(copy), 0);
    // The first open type was not changed and depends on the data row (1, 5 or 3), so the expected
    // text is built from the copy. For the second row it is "5,2".
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD WHERE KeyID = '2|0' AND GroupValidCounts = '4,6' "
                    "AND GroupOpenTypes = '" + QByteArray::number(copy.OpenType[0]) + ",2' AND GroupIDs = '7,9' "
                    "AND OperatorType = 2"),
             1);
}

void TestAuthorityMultiCard::groupListOfRule()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t seven = Group(7, {1, 2});
    QCOMPARE(m_rights->AddMultiCardUserGroup(seven), 0);
    Nexa::AcsMultiCardOpenDoorUserGroup_t nine = Group(9, {3});
    QCOMPARE(m_rights->AddMultiCardUserGroup(nine), 0);
    // The groups now have to come from the tables, so the count of 2 below is one read from the
    // stored members.
    FreshManager();

    // The first empty slot ends the list.
    Nexa::AcsMultiCard_t rule = Rule(2002, 0, {7, 0, 9});
    // With false the members are not loaded: the group has its count of 2 but an empty vecUsers.
    // Slot 2 with group 9 is not reached because slot 1 is 0.
    QCOMPARE(m_rights->GetMultiCardGroupsOfRule(rule, false), 0);
    QCOMPARE(int(rule.vecUserGroups.size()), 1);
    QCOMPARE(rule.vecUserGroups[0].KeyID, 7u);
    QCOMPARE(rule.vecUserGroups[0].nUserCount, 2);
    QVERIFY(rule.vecUserGroups[0].vecUsers.empty());

    // A group no longer cached is left out; members come with their person's texts.
    rule = Rule(2002, 0, {8, 9});
    QCOMPARE(m_rights->GetMultiCardGroupsOfRule(rule, true), 0);
    QCOMPARE(int(rule.vecUserGroups.size()), 1);
    QCOMPARE(rule.vecUserGroups[0].KeyID, 9u);
    QCOMPARE(int(rule.vecUserGroups[0].vecUsers.size()), 1);
    QCOMPARE(rule.vecUserGroups[0].vecUsers[0].strOwnerID, QStringLiteral("3003"));
    QCOMPARE(rule.vecUserGroups[0].vecUsers[0].strCardNumber, QStringLiteral("BB000003"));
}

void TestAuthorityMultiCard::groupsRoundTripAndMembers()
{
    // Kind 9 asks for a user group id. The first one is 1 because init removed the stored counter.
    Nexa::AcsMultiCardOpenDoorUserGroup_t group = Group(m_rights->GetNewKeyID(9), {1, 2, 3}, QStringLiteral("Vault crew"));
    QCOMPARE(group.KeyID, 1u);
    QCOMPARE(m_rights->AddMultiCardUserGroup(group), 0);
    QVERIFY(m_rights->GetNewKeyID(9) > 1u);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USER WHERE UserGroupID = 1 AND SyncDeviceOK = 1"), 3);
    // Member keys run on across groups.
    Nexa::AcsMultiCardOpenDoorUserGroup_t other = Group(2, {4});
    QCOMPARE(m_rights->AddMultiCardUserGroup(other), 0);
    // Three members and one make four different keys. Keys that began again at 1 for each group
    // would give fewer.
    QCOMPARE(Number("SELECT COUNT(DISTINCT KeyID) FROM ACS_MULTICARD_USER"), 4);

    // A person who left the store is no member any more, but the count of a load still has him.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACM_owner WHERE OWNER_CODE = 2"));
    FreshManager();
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> groups;
    m_rights->QueryMultiCardUserGroups(1, 1, QStringLiteral("crew"), groups);
    QCOMPARE(int(groups.size()), 1);
    QCOMPARE(groups[0].UserGroupName, QStringLiteral("Vault crew"));
    // The count comes from the membership rows, so it still includes person 2.
    QCOMPARE(groups[0].nUserCount, 3);
    // This filter respects case: "Crew" does not match "Vault crew". An empty text matches every
    // group, which gives 2.
    QCOMPARE(m_rights->CountMultiCardUserGroups(QStringLiteral("Crew")), 0);
    QCOMPARE(m_rights->CountMultiCardUserGroups(QString()), 2);
    Nexa::AcsMultiCardUserGroupUserVector members;
    QCOMPARE(m_rights->QueryMultiCardGroupUsers(1, members), 0);
    // Members are matched with their persons, so person 2 is missing and person 3 stands at index
    // 1.
    QCOMPARE(int(members.size()), 2);
    QCOMPARE(members[1].strOwnerName, QStringLiteral("Person 3"));
    m_rights->GetMultiCardUserGroups(groups);
    // Reading the members has corrected the cached count from 3 to 2.
    QCOMPARE(groups[0].nUserCount, 2);

    // A deleted person's deletion that reached the controllers takes him out of the groups and their counts.
    m_rights->CommitPersonTask(true, MeridModel::RightUserDeleted, true, QStringLiteral("1,3"));
    m_rights->GetMultiCardUserGroups(groups);
    QCOMPARE(groups[0].nUserCount, 1);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USER WHERE UserGroupID = 1"), 1);

    // A save replaces the members and the cached group.
    group.UserGroupName = QStringLiteral("Vault team");
    // Only vecUsers is replaced and nUserCount still says 3. The 2 expected after the save shows
    // that the members themselves are counted.
    group.vecUsers = Group(1, {5, 6}).vecUsers;
    QCOMPARE(m_rights->SaveMultiCardUserGroup(group, &m_page), 0);
    // Joined without a separator, the codes 5 and 6 read as the number 56, which checks both
    // members in one value.
    QCOMPARE(Number("SELECT group_concat(UserCodeID, '') FROM ACS_MULTICARD_USER WHERE UserGroupID = 1"), 56);
    // The state is 1 for an added group and becomes 2 when it is saved again.
    QCOMPARE(Number("SELECT OperatorType FROM ACS_MULTICARD_USERGROUP WHERE KeyID = 1"), 2);
    m_rights->GetMultiCardUserGroups(groups);
    QCOMPARE(groups[0].UserGroupName, QStringLiteral("Vault team"));
    QCOMPARE(groups[0].nUserCount, 2);
}

void TestAuthorityMultiCard::groupInUseIsKept()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group = Group(7, {1});
    QCOMPARE(m_rights->AddMultiCardUserGroup(group), 0);
    QCOMPARE(m_rights->AddMultiCard(Rule(2002, 0, {3, 7})), 0);
    QVERIFY(m_rights->IsMultiCardUserGroupUsed(7));
    // -2 tells a group in use from a failed statement, which gives -1. Nothing is deleted, so the
    // member row is still there.
    QCOMPARE(m_rights->DeleteMultiCardUserGroup(7), -2);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USER"), 1);

    // With the rule cache not loaded yet nothing counts as using it.
    FreshManager();
    // The rule's row still names group 7 in the table, but the check looks only at cached rules.
    // LoadMultiCards must have run before a delete for the group to be protected.
    QCOMPARE(m_rights->DeleteMultiCardUserGroup(7), 0);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP") + Number("SELECT COUNT(*) FROM ACS_MULTICARD_USER"), 0);

    QCOMPARE(m_rights->LoadMultiCards(), 0);
    Nexa::AcsMultiCard_t found;
    // The rule outlived its deleted group. Looking it up by door gives the key that the delete
    // needs.
    QVERIFY(m_rights->FindMultiCardByDoor(2002, 0, found));
    QCOMPARE(m_rights->DeleteMultiCard(found.KeyID), 0);
    QVERIFY(!m_rights->FindMultiCardByDoor(2002, 0, found));
    QCOMPARE(m_rights->CountMultiCards(), 0);
}

// The new count replaces that of group 1, and the cached counts of the rule's other groups are
// added. More than 200 persons in one rule is too many.
void TestAuthorityMultiCard::personsLimitOfRule_data()
{
    QTest::addColumn<Slots>("ruleGroups");
    QTest::addColumn<int>("newCount");
    QTest::addColumn<bool>("exceeds");
    // 140 + 60 is exactly 200 and still allowed; one more is not.
    QTest::newRow("140 beside 60") << Slots{1, 2} << 140 << false;
    QTest::newRow("141 beside 60") << Slots{1, 2} << 141 << true;
    QTest::newRow("141 in the second slot") << Slots{2, 1} << 141 << true;
    // The sum goes over every slot, while the group list of a rule ends at the first 0. Stopping
    // here too would miss group 1.
    QTest::newRow("group after an empty slot counts") << Slots{2, 0, 1} << 141 << true;
    // Group 5 is not stored and counts as 0, so 200 + 0 stays within the limit.
    QTest::newRow("uncached group adds nothing") << Slots{1, 5} << 200 << false;
    // The rule does not use group 1, so its size has no effect, however large.
    QTest::newRow("rule without the group") << Slots{2, 3} << 500 << false;
}

void TestAuthorityMultiCard::personsLimitOfRule()
{
    QFETCH(Slots, ruleGroups);
    QFETCH(int, newCount);
    QFETCH(bool, exceeds);
    Codes big;
    // The codes need no person behind them. The stored 150 + 60 is already 210, so a result of
    // false proves that newCount is used in place of the 150.
    for (int i = 0; i < 150; ++i)
        big << 1000 + i;
    Codes small;
    for (int i = 0; i < 60; ++i)
        small << 2000 + i;
    Nexa::AcsMultiCardOpenDoorUserGroup_t one = Group(1, big);
    Nexa::AcsMultiCardOpenDoorUserGroup_t two = Group(2, small);
    QCOMPARE(m_rights->AddMultiCardUserGroup(one), 0);
    QCOMPARE(m_rights->AddMultiCardUserGroup(two), 0);
    QCOMPARE(m_rights->AddMultiCard(Rule(2002, 0, ruleGroups)), 0);
    QCOMPARE(m_rights->ExceedsMultiCardUserLimit(1, newCount), exceeds);
}

void TestAuthorityMultiCard::membersWithoutAuthorityOnTheDoor()
{
    // Persons 1 and 9 hold door channel 500 through door group 1; 2 to 8 do not.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorUniqueID, DoorID, "
                             "OperatorType) VALUES (1, 1, 5, 500, 0, 0), (2, 2, 5, 501, 1, 0);"
                             "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES "
                             "(1, 1, 1, 0), (2, 1, 9, 3), (3, 2, 2, 0)"));
    Nexa::AcsMultiCardOpenDoorUserGroup_t group = Group(3, {1, 2, 3, 4, 5, 6, 7, 8, 9});
    QCOMPARE(m_rights->AddMultiCardUserGroup(group), 0);
    QString text;
    // The answer is 1 as soon as one member lacks the door and 0 when none does.
    QCOMPARE(m_rights->QueryMultiCardUserNames(3, 500, text), 1);
    // Seven members, 2 to 8, have no authority. The first five are named, dots stand for the rest,
    // and the total counts all seven.
    QCOMPARE(text, QStringLiteral("User Name:Person 2\r\nUser Name:Person 3\r\nUser Name:Person 4\r\n"
                                  "User Name:Person 5\r\nUser Name:Person 6\r\n......\r\n"
                                  "Total has no right person count:7"));
    Nexa::AcsMultiCardOpenDoorUserGroup_t held = Group(4, {1, 9});
    QCOMPARE(m_rights->AddMultiCardUserGroup(held), 0);
    // The text still holds the list from the call above, so it has to be emptied even when there
    // is nobody to report.
    QCOMPARE(m_rights->QueryMultiCardUserNames(4, 500, text), 0);
    QVERIFY(text.isEmpty());
}

void TestAuthorityMultiCard::failingStatementLeavesTableAndCache()
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group = Group(1, {1, 2});
    QCOMPARE(m_rights->AddMultiCardUserGroup(group), 0);
    QCOMPARE(m_rights->AddMultiCard(Rule(2002, 0, {1})), 0);
    // ABORT undoes only the refused statement and leaves earlier ones of the same transaction in
    // place. The group row and the first member disappear only if the manager rolls the whole save
    // back.
    QVERIFY(SqliteExec(Db(), "CREATE TRIGGER no_member BEFORE INSERT ON ACS_MULTICARD_USER WHEN NEW.UserCodeID = 66 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                             "CREATE TRIGGER no_rule BEFORE UPDATE ON ACS_MULTICARD WHEN NEW.Enable = 0 "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));

    // A new group whose last member is refused leaves no group row behind.
    Nexa::AcsMultiCardOpenDoorUserGroup_t refused = Group(2, {3, 66});
    QCOMPARE(m_rights->AddMultiCardUserGroup(refused), -1);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USERGROUP WHERE KeyID = 2"), 0);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_MULTICARD_USER WHERE UserGroupID = 2"), 0);
    // The cache must not have taken the refused group either; only group 1 is counted.
    QCOMPARE(m_rights->CountMultiCardUserGroups(QString()), 1);

    // A changed group keeps its name and members when one new member is refused.
    group.UserGroupName = QStringLiteral("Renamed");
    group.vecUsers = Group(1, {4, 66}).vecUsers;
    QCOMPARE(m_rights->SaveMultiCardUserGroup(group, &m_page), -1);
    // The old members 1 and 2, joined as 12, are back, although a save replaces the members.
    QCOMPARE(Number("SELECT group_concat(UserCodeID, '') FROM ACS_MULTICARD_USER WHERE UserGroupID = 1"), 12);
    QCOMPARE(Number("SELECT OperatorType FROM ACS_MULTICARD_USERGROUP WHERE KeyID = 1"), 1);
    std::vector<Nexa::AcsMultiCardOpenDoorUserGroup_t> groups;
    m_rights->GetMultiCardUserGroups(groups);
    // A cache changed before the statements succeeded would show Renamed here.
    QCOMPARE(groups[0].UserGroupName, QStringLiteral("Group1"));
    QCOMPARE(groups[0].nUserCount, 2);

    Nexa::AcsMultiCard_t rule = Rule(2002, 0, {1});
    // Enable 0 is what the second trigger refuses, so the update of the rule fails.
    rule.Enable = false;
    QCOMPARE(m_rights->SaveMultiCard(rule), -1);
    std::vector<Nexa::AcsMultiCard_t> rules;
    m_rights->GetMultiCards(rules);
    QVERIFY(rules[0].Enable);
}

void TestAuthorityMultiCard::rulesReachTheControllerAndFollowTheirGroups()
{
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_MULTICARD_USERGROUP"));
    Nexa::AcsMultiCardOpenDoorUserGroup_t guards = Group(1, {1, 2});
    Nexa::AcsMultiCardOpenDoorUserGroup_t clerks = Group(2, {3});
    QCOMPARE(m_rights->AddMultiCardUserGroup(guards), 0);
    QCOMPARE(m_rights->AddMultiCardUserGroup(clerks), 0);

    // The page's order: groups of the rule, the download, and only then the store.
    Nexa::AcsMultiCard_t rule = Rule(m_site.Id(0), 2, {1, 2});
    rule.OperatorType = 1;
    // The groups are filled in without their members, so vecUsers is empty when the rule goes out.
    // The owner ids on the controller come from the stored members.
    QCOMPARE(m_rights->GetMultiCardGroupsOfRule(rule, false), 0);
    QVERIFY(m_rights->RightDataDownRule(&m_page, &rule, RightDownTask_t::TypeMultiCard, -1));
    QCOMPARE(m_rights->AddMultiCard(rule), 0);
    // The controller is read right after the call, so the download has to be finished when it
    // returns. The order of the groups follows the slots 1 and 2.
    QCOMPARE(KeptGroups(2), (QList<QStringList>{{"3001", "3002"}, {"3003"}}));

    // A changed group goes out again with the rule that uses it.
    guards.vecUsers = Group(1, {4, 5, 6}).vecUsers;
    // The rule is not passed here: the save finds it through the group and sends it again before
    // it returns. The clerks' group must reach the controller unchanged with it.
    QCOMPARE(m_rights->SaveMultiCardUserGroup(guards, &m_page), 0);
    QCOMPARE(KeptGroups(2), (QList<QStringList>{{"3004", "3005", "3006"}, {"3003"}}));
}

QTEST_MAIN(TestAuthorityMultiCard)
#include "tst_authoritymulticard.moc"
