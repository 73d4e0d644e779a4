// First-card-open rules: the rule and person stores read back and left whole by a failing statement, the
// persons saved by difference, the door masks the person download hands a controller, and the rule with its
// persons downloaded to a simulated controller (what its door and cards then hold), or settled when the
// controller is unknown.
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"
#include "support/cardfirstentermarks.h"
#include "support/keptconfig.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
using Users = std::vector<Nexa::AcsFirstEnterCardUser_t>;
using Codes = QList<int>;

// DoorUniqueID packs controller and door into one number: device 2002, door 0 gives 200200, and
// rulesRoundTrip looks a rule up by that value. The multiplication runs in 64 bits because
// deviceId does, so ids above 32 bits survive. Enable, Status and OperatorType keep the record's
// defaults unless a test sets them.
Nexa::AcsFirstEnterCard_t Rule(uint32_t keyId, int64_t deviceId, uint32_t door, uint32_t zone = 255)
{
    Nexa::AcsFirstEnterCard_t rule;
    rule.KeyID = keyId;
    rule.DeviceID = deviceId;
    rule.DoorID = door;
    rule.DoorUniqueID = deviceId * 100 + door;
    rule.TimeZoneID = zone;
    return rule;
}

// Fills in nothing but UserID. Names, cards and row keys stay at their defaults, so the store has
// to match such persons by user alone.
Users People(const Codes& codes)
{
    Users users;
    for (int code : codes) {
        Nexa::AcsFirstEnterCardUser_t user;
        user.UserID = uint32_t(code);
        users.push_back(user);
    }
    return users;
}

// The door configuration the controller keeps for a door index.
bool KeptDoor(int door, DoorCfg_t& cfg)
{
    return KeptConfig(OfficeDoorSite::kSerial, "AccessControl", door, cfg);
}

// The map is keyed by OWNER_ID, not by the OWNER_CODE used as UserID elsewhere: person 1 appears
// here as "3001".
QMap<QString, int> CardFirstEnter()
{
    return CardFirstEnterMarks(OfficeDoorSite::kSerial);
}
} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(Codes)

class TestAuthorityFirstEnter : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rulesRoundTrip();
    void rulePages_data();
    void rulePages();
    void failingStatementLeavesTableAndCache();
    void personsSavedByDifference_data();
    void personsSavedByDifference();
    void doorMasksOfOneController();
    void ruleAndPersonsReachTheController();
    void unknownControllerSettlesThePersons();
    void refusedCardIsNamedInTheClosingPrompt();

private:
    // The handle belongs to m_persons, so this and Number() work only between init() and
    // cleanup(), while the manager exists.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    int Number(const QByteArray& sql) const { return SqliteNumber(Db(), sql); }
    // "user:OperatorType" of the rule's person rows, by KeyID.
    QStringList UserRows(uint32_t ruleId)
    {
        Users users;
        // Rows waiting for deletion are returned too, with OperatorType 3, so a test can tell a
        // marked person from a removed one.
        m_rights->QueryFirstEnterUsers(ruleId, users);
        QStringList rows;
        for (const auto& user : users)
            rows << QStringLiteral("%1:%2").arg(user.UserID).arg(user.OperatorType);
        return rows;
    }

    LogicSite m_site;
    // Parent for the calls that take a page. A QWidget needs a running QApplication, and
    // QTEST_MAIN creates that before it constructs this object.
    QWidget m_page;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    // Holds a raw pointer to m_persons and works on its database handle, so it is declared after
    // it and destroyed before it.
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityFirstEnter::initTestCase()
{
    // The logic is started once for the whole class, so what the simulated controller holds
    // carries over from one test to the next unless init() clears it.
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityFirstEnter::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityFirstEnter::init()
{
    // Cards left by an earlier download would show up in the card maps that later tests compare in
    // full.
    QVERIFY(Sim::Site::Instance()->ClearCards(OfficeDoorSite::kSerial));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    // The order matters: the database has to be open before Db() can hand its handle to the rights
    // manager.
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Empties the tables the tests write to, then stores three known persons. Their codes 1 to 3
    // are the UserIDs used below, and their names, departments and cards are what the joined reads
    // and the prompt are compared with.
    const char kPersons[] =
        "DELETE FROM ACM_owner; DELETE FROM Department_table; DELETE FROM ACS_DOOR_GROUP; "
        "DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_FIRSTENTER; "
        "DELETE FROM ACS_FIRSTENTER_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
        "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (1, 'Default Department'), (2, 'Labs');"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, START_DATE, END_DATE) VALUES "
        "(1, '3001', 'Ines Berg', 2, 'BB000001', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(2, '3002', 'Jon Pike', 1, 'BB000002', '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(3, '3003', 'Kim Law', 2, 'BB000003', '2024-01-01 00:00:00', '2034-01-01 00:00:00');";
    QVERIFY(SqliteExec(Db(), kPersons));
}

void TestAuthorityFirstEnter::cleanup()
{
    // The rights manager goes first because it still points to the person manager.
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityFirstEnter::rulesRoundTrip()
{
    // A device id beyond 32 bits, as a grown installation has.
    const int64_t device = (int64_t(1) << 32) + 7;
    QVERIFY(!m_rights->HasFirstEnterOnDoor(device * 100 + 1));
    Nexa::AcsFirstEnterCard_t first = Rule(1, device, 1, 5);
    first.Status = 1;
    QCOMPARE(m_rights->AddFirstEnter(first), 0);
    QCOMPARE(m_rights->AddFirstEnter(Rule(2, device, 2)), 0);
    // Rules 1 and 2 are stored, so the next key is 3.
    QCOMPARE(m_rights->GetNewKeyID(4), 3u);
    QVERIFY(m_rights->HasFirstEnterOnDoor(device * 100 + 1));

    // A change keeps the stored door, whatever the record says.
    Nexa::AcsFirstEnterCard_t changed = Rule(2, device, 3, 9);
    changed.Enable = 0;
    QCOMPARE(m_rights->SaveFirstEnter(changed), 0);
    // Packs three columns into one number: door 2, zone 9, Enable 0 gives 2 * 1000 + 9 * 10 + 0 =
    // 2090. Had the door been overwritten with 3, the result would be 3090.
    QCOMPARE(Number("SELECT DoorID * 1000 + TimeZoneID * 10 + Enable FROM ACS_FIRSTENTER WHERE KeyID = 2"), 2090);
    // One digit per rule in key order: rule 1 was added (1) and rule 2 was changed (2), which
    // reads as 12.
    QCOMPARE(Number("SELECT group_concat(OperatorType, '') FROM (SELECT OperatorType FROM ACS_FIRSTENTER ORDER BY KeyID)"),
             12);
    // A rule not stored yet is inserted by a save.
    QCOMPARE(m_rights->SaveFirstEnter(Rule(7, 2002, 0)), 0);

    // Loading again makes the checks below compare what the table holds, not what the earlier
    // calls left in memory.
    QCOMPARE(m_rights->LoadFirstEnters(), 0);
    std::vector<Nexa::AcsFirstEnterCard_t> rules;
    m_rights->GetFirstEnters(rules);
    QCOMPARE(int(rules.size()), 3);
    // If the id were cut to 32 bits anywhere on the way, 7 would come back instead of 4294967303.
    QCOMPARE(rules[0].DeviceID, device);
    QCOMPARE(rules[0].DoorUniqueID, device * 100 + 1);
    QCOMPARE(rules[0].TimeZoneID, 5u);
    QCOMPARE(rules[0].Status, 1u);
    QCOMPARE(rules[0].Enable, 1);
    // The table has 1 for this rule, yet a loaded rule comes back with -1: the stored operation is
    // not carried into the record.
    QCOMPARE(rules[0].OperatorType, -1);
    QCOMPARE(rules[1].Enable, 0);
    QCOMPARE(rules[1].TimeZoneID, 9u);
    Nexa::AcsFirstEnterCard_t found;
    // 200200 is device 2002, door 0, which is rule 7. The call returns 1 when it finds a rule.
    QCOMPARE(m_rights->FindFirstEnterByDoor(2002 * 100, found), 1);
    QCOMPARE(found.KeyID, 7u);

    QCOMPARE(m_rights->DeleteFirstEnter(1), 0);
    // The count from the manager and the count from the table must agree; rules 2 and 7 are left.
    QCOMPARE(m_rights->CountFirstEnters(), 2);
    QVERIFY(!m_rights->HasFirstEnterOnDoor(device * 100 + 1));
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_FIRSTENTER"), 2);
}

void TestAuthorityFirstEnter::rulePages_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<Codes>("keys");
    // With 25 rules and 10 to a page there are three pages, the last holding five. Page 0 means
    // the last page, and a number past the end goes back to the first.
    QTest::newRow("page 1") << 1 << Codes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("page 3 is the last") << 3 << Codes{21, 22, 23, 24, 25};
    QTest::newRow("page 0 is the last") << 0 << Codes{21, 22, 23, 24, 25};
    QTest::newRow("page 4 wraps to the first") << 4 << Codes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
}

void TestAuthorityFirstEnter::rulePages()
{
    QFETCH(int, page);
    QFETCH(Codes, keys);
    for (uint32_t key = 1; key <= 25; ++key)
        QCOMPARE(m_rights->AddFirstEnter(Rule(key, 2002, key)), 0);
    std::vector<Nexa::AcsFirstEnterCard_t> rules;
    m_rights->GetFirstEnterPage(10, page, rules);
    Codes got;
    for (const auto& rule : rules)
        got << int(rule.KeyID);
    QCOMPARE(got, keys);
}

void TestAuthorityFirstEnter::failingStatementLeavesTableAndCache()
{
    QCOMPARE(m_rights->AddFirstEnter(Rule(1, 2002, 0)), 0);
    // The table refuses what the triggers name: the store must keep table and cache as they were.
    QVERIFY(SqliteExec(Db(),
                       "CREATE TRIGGER no_zone BEFORE UPDATE ON ACS_FIRSTENTER WHEN NEW.TimeZoneID = 66 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                       "CREATE TRIGGER no_door BEFORE INSERT ON ACS_FIRSTENTER WHEN NEW.DoorID = 66 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                       "CREATE TRIGGER no_user BEFORE INSERT ON ACS_FIRSTENTER_USER WHEN NEW.UserID = 66 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The trigger aborts the update, so the zone must still read 255 both in the cache and in the
    // table.
    QCOMPARE(m_rights->SaveFirstEnter(Rule(1, 2002, 0, 66)), -1);
    QCOMPARE(m_rights->AddFirstEnter(Rule(2, 2002, 66)), -1);
    std::vector<Nexa::AcsFirstEnterCard_t> rules;
    m_rights->GetFirstEnters(rules);
    QCOMPARE(int(rules.size()), 1);
    QCOMPARE(rules[0].TimeZoneID, 255u);
    // One row with zone 255 gives 1 * 1000 + 255 = 1255; a second row or a changed zone would
    // alter the number.
    QCOMPARE(Number("SELECT COUNT(*) * 1000 + MAX(TimeZoneID) FROM ACS_FIRSTENTER"), 1255);

    // A person refused in the middle of a list keeps the others out too.
    Users users = People({1, 66, 2});
    // Person 1 comes before the refused 66, so a row count of zero proves that an insert which had
    // already succeeded was undone.
    QCOMPARE(m_rights->AddFirstEnterUsers(1, users), -1);
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_FIRSTENTER_USER"), 0);
    users = People({1, 2});
    QCOMPARE(m_rights->AddFirstEnterUsers(1, users), 0);
    QCOMPARE(UserRows(1), (QStringList{"1:1", "2:1"}));
    // The insert writes the new row keys back into the caller's list, numbered in list order.
    QVERIFY(users[0].KeyID != 0 && users[1].KeyID == users[0].KeyID + 1);
}

void TestAuthorityFirstEnter::personsSavedByDifference_data()
{
    QTest::addColumn<Codes>("before");
    QTest::addColumn<Codes>("after");
    QTest::addColumn<QStringList>("rows");
    // The second list is in reverse order, to show that order does not count as a difference.
    QTest::newRow("same persons change nothing") << Codes{1, 2} << Codes{2, 1} << QStringList{"1:0", "2:0"};
    // Person 1 is marked 3 and keeps the row, person 2 stays at 0, and person 3 gets a new row
    // with 1.
    QTest::newRow("one out, one in") << Codes{1, 2} << Codes{2, 3} << QStringList{"1:3", "2:0", "3:1"};
    QTest::newRow("all out") << Codes{1, 2} << Codes{} << QStringList{"1:3", "2:3"};
}

void TestAuthorityFirstEnter::personsSavedByDifference()
{
    QFETCH(Codes, before);
    QFETCH(Codes, after);
    QFETCH(QStringList, rows);
    QCOMPARE(m_rights->AddFirstEnter(Rule(1, 2002, 0)), 0);
    Users stored = People(before);
    QCOMPARE(m_rights->AddFirstEnterUsers(1, stored), 0);
    // Puts the rows into the state a finished download leaves, OperatorType 0. The odd time text
    // serves as a marker: any later write to the row would replace it.
    QVERIFY(SqliteExec(Db(), "UPDATE ACS_FIRSTENTER_USER SET OperatorType = 0, SyncDeviceOK = 1, OperatorTime = 'then'"));
    Users read;
    m_rights->QueryFirstEnterUsers(1, read);
    QCOMPARE(int(read.size()), before.size());
    // The person rows store just the user, so name, department and card have to come from the
    // owner and department tables.
    QCOMPARE(read[0].strOwnerName, QStringLiteral("Ines Berg"));
    QCOMPARE(read[1].strDepartment, QStringLiteral("Default Department"));
    QCOMPARE(read[1].strCardNumber, QStringLiteral("BB000002"));

    Users now = People(after);
    // The difference is taken against the list passed as the third argument. Success is 1 here,
    // while AddFirstEnterUsers returns 0.
    QCOMPARE(m_rights->SaveFirstEnterUsers(1, now, read), 1);
    QCOMPARE(UserRows(1), rows);
    // Rows that stayed were not touched at all.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_FIRSTENTER_USER WHERE OperatorType = 0 AND OperatorTime <> 'then'"), 0);
}

void TestAuthorityFirstEnter::doorMasksOfOneController()
{
    const int64_t device = (int64_t(1) << 32) + 2002;
    QCOMPARE(m_rights->AddFirstEnter(Rule(1, device, 0)), 0);
    QCOMPARE(m_rights->AddFirstEnter(Rule(2, device, 5)), 0);
    QCOMPARE(m_rights->AddFirstEnter(Rule(3, device, 127)), 0);
    // The same door index on a device with the same low 32 bits is another controller's.
    QCOMPARE(m_rights->AddFirstEnter(Rule(4, 2002, 1)), 0);
    // The columns are row key, rule, person, operation. Person 1 is on doors 0 and 5, person 2 on
    // door 127. Person 3 drops out twice, once as marked deleted and once as belonging to the
    // other device, and user 0 is ignored.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_FIRSTENTER_USER (KeyID, FirstEnterCardID, UserID, OperatorType) VALUES "
                             "(1, 1, 1, 0), (2, 2, 1, 1), (3, 3, 2, 2), (4, 2, 3, 3), (5, 4, 3, 0), (6, 1, 0, 1)"));
    QMap<uint32_t, QString> masks;
    // The query adds to the map it is given and does not clear it, so key 9 is still there
    // afterwards.
    masks.insert(9, QStringLiteral("stale"));
    QCOMPARE(m_rights->QueryFirstEnterDoorMasks(device, masks), 1);
    QCOMPARE(masks.keys(), (QList<uint32_t>{1, 2, 9}));
    // A mask is 128 characters, one per door index counted from the left, so door 127 is the last
    // character.
    QString one(128, QLatin1Char('0'));
    one[0] = QLatin1Char('1');
    one[5] = QLatin1Char('1');
    QCOMPARE(masks.value(1), one);
    QString two(128, QLatin1Char('0'));
    two[127] = QLatin1Char('1');
    QCOMPARE(masks.value(2), two);
}

void TestAuthorityFirstEnter::ruleAndPersonsReachTheController()
{
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), m_site.Id(0), {1, 2}));
    // Both cards are put on the controller before any rule exists. The later change from 0 to 1
    // for 3001 can then come only from the rule, and 3002 must stay at 0.
    QVERIFY(m_rights->RightDataDownPersons(&m_page, std::vector<unsigned long>{1, 2}, MeridModel::RightUserChanged));
    QCOMPARE(CardFirstEnter(), (QMap<QString, int>{{"3001", 0}, {"3002", 0}}));

    // The page's order: the rule, its persons, then the download.
    Nexa::AcsFirstEnterCard_t rule = Rule(1, m_site.Id(0), 1);
    rule.Status = 1;
    QCOMPARE(m_rights->AddFirstEnter(rule), 0);
    Users users = People({1});
    // The empty previous list makes person 1 count as added.
    QCOMPARE(m_rights->SaveFirstEnterUsers(1, users, {}), 1);
    QVERIFY(m_rights->UpdateFirstEnterFlags(&m_page, rule));
    DoorCfg_t door;
    QVERIFY(KeptDoor(1, door));
    QCOMPARE(door.nFirstEnterEnable, 1);
    QCOMPARE(door.nFirstEnterStatus, 1);
    QCOMPARE(CardFirstEnter(), (QMap<QString, int>{{"3001", 1}, {"3002", 0}}));
    // The download turns the operation from 1 (added) to 0.
    QCOMPARE(UserRows(1), QStringList{"1:0"});
    QCOMPARE(Number("SELECT group_concat(FirstEnter, '') FROM (SELECT FirstEnter FROM ACS_DOOR_GROUP_USER ORDER BY UserID)"),
             10);

    // Deleting: the persons marked, the rule withdrawn from the door, then the rule row goes.
    rule.OperatorType = 3;
    QCOMPARE(m_rights->MarkFirstEnterRuleUsersDeleted(1), 0);
    QVERIFY(m_rights->UpdateFirstEnterFlags(&m_page, rule));
    QCOMPARE(m_rights->DeleteFirstEnter(1), 0);
    QVERIFY(KeptDoor(1, door));
    QCOMPARE(door.nFirstEnterEnable, 0);
    QCOMPARE(CardFirstEnter(), (QMap<QString, int>{{"3001", 0}, {"3002", 0}}));
    // Rows marked 3 are removed by the download once the controller has taken the change.
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_FIRSTENTER_USER"), 0);
    QCOMPARE(Number("SELECT SUM(FirstEnter) FROM ACS_DOOR_GROUP_USER"), 0);
}

void TestAuthorityFirstEnter::unknownControllerSettlesThePersons()
{
    // No controller in the site has this id, so nothing can be sent. The call must still succeed
    // and clear the marked rows, or the rule could never be deleted.
    Nexa::AcsFirstEnterCard_t rule = Rule(1, 987654, 0);
    QCOMPARE(m_rights->AddFirstEnter(rule), 0);
    Users users = People({1, 2});
    QCOMPARE(m_rights->AddFirstEnterUsers(1, users), 0);
    rule.OperatorType = 3;
    QCOMPARE(m_rights->MarkFirstEnterRuleUsersDeleted(1), 0);
    QVERIFY(m_rights->UpdateFirstEnterFlags(&m_page, rule));
    QCOMPARE(Number("SELECT COUNT(*) FROM ACS_FIRSTENTER_USER"), 0);
}

void TestAuthorityFirstEnter::refusedCardIsNamedInTheClosingPrompt()
{
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), m_site.Id(0), {1, 2}));
    Sim::SimAuthorityFaults faults;
    // This is the card of person 1, Ines Berg, whose name the prompt must show.
    faults.refusedCards["BB000001"] = 5;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(OfficeDoorSite::kSerial, faults));
    Nexa::AcsFirstEnterCard_t rule = Rule(1, m_site.Id(0), 1);
    QCOMPARE(m_rights->AddFirstEnter(rule), 0);
    Users users = People({1});
    QCOMPARE(m_rights->SaveFirstEnterUsers(1, users, {}), 1);
    // Drops earlier boxes, so the texts collected below come from this download.
    m_site.Env().Boxes().Clear();
    // The controller takes the rule only after the persons: the person it refused must still be named.
    QVERIFY(!m_rights->UpdateFirstEnterFlags(&m_page, rule));
    // init() emptied the controller and this test sends no persons beforehand, so the refused card
    // would be the first one there.
    QVERIFY(OfficeDoorSite::Cards().isEmpty());
    // The simulated site is shared by all tests, so the refusal is lifted before the remaining
    // checks.
    Sim::Site::Instance()->SetAuthorityFaults(OfficeDoorSite::kSerial, Sim::SimAuthorityFaults());
    QStringList texts;
    for (const ShownMessageBox& box : m_site.Env().Boxes().Shown())
        texts << box.text;
    const QString all = texts.join(QLatin1Char('|'));
    QVERIFY2(all.contains(QLatin1String("Send card data failure(Ines Berg)")), qPrintable(all));
    QVERIFY2(all.contains(QLatin1String(":Down Failure")), qPrintable(all));
    // Not taken as written: the failed download takes back the person just added to the rule.
    QVERIFY(UserRows(1).isEmpty());
}

// The class is declared in this source file, so the moc output has to be included at its end.
QTEST_MAIN(TestAuthorityFirstEnter)
#include "tst_authorityfirstenter.moc"
