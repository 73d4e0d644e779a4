// The anti-passback rule store on a real person-store file: rules and routes round trips, a failing
// statement leaving table and cache as before, free indexes, pages, the rule's persons and their summary,
// and the re-sending of a rule's persons to a simulated controller.
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <memory>
#include <optional>
#include <tuple>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
using OfficeDoorSite::kSerial;

// Name, remark and reset time are derived from the key, so a reloaded rule can be told from its
// neighbours: key 3 gives reset time 30 and remark "remark 3". The umlaut in the name checks that
// text outside ASCII survives storage.
Nexa::AcsAntiPassBack_t Rule(uint32_t key, int64_t device, int doorIdx, std::vector<std::vector<int32_t>> routes = {})
{
    Nexa::AcsAntiPassBack_t rule;
    rule.KeyID = key;
    rule.DeviceID = device;
    rule.DoorIdx = doorIdx;
    rule.AntiPassBackName = QStringLiteral("Lobby Ä %1").arg(key);
    rule.AntiPassRemark = QStringLiteral("remark %1").arg(key);
    rule.ResetTime = int32_t(key * 10);
    rule.TimeZoneID = 0;
    // Any non-zero value means on. The table is expected to hold 1, not 7.
    rule.Enable = 7;
    rule.AntiPassBackType = 1;
    for (auto& readers : routes) {
        // The owning rule's id is not set on the route; the round trip test checks that a loaded
        // route carries it.
        Nexa::AcsAntiPassBackRoute_t route;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}

// The operation is 0 for an unchanged person, 1 for an added one and 3 for one taken off the rule.
// A key of 0 marks an entry that has no row yet.
Nexa::AcsAntiPassBackUser_t Entry(uint32_t person, int operation, uint32_t key = 0)
{
    Nexa::AcsAntiPassBackUser_t user;
    user.UserID = person;
    user.OperatorType = operation;
    user.KeyID = key;
    return user;
}

// "key:readers|readers" of every rule, in cache order.
QStringList Shape(const std::vector<Nexa::AcsAntiPassBack_t>& rules)
{
    // A rule without routes and a rule with one empty route both come out as "key:", so this text
    // cannot tell them apart.
    QStringList shapes;
    for (const auto& rule : rules) {
        QStringList routes;
        for (const auto& route : rule.vecRoutes) {
            QStringList readers;
            for (int32_t reader : route.vecReaders)
                readers << QString::number(reader);
            routes << readers.join(QLatin1Char(','));
        }
        shapes << QStringLiteral("%1:%2").arg(rule.KeyID).arg(routes.join(QLatin1Char('|')));
    }
    return shapes;
}
} // namespace

class TestAuthorityAntiPassBackStore : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void rulesAndRoutesRoundTrip();
    void storedRouteTextIsRead_data();
    void storedRouteTextIsRead();
    void failingStatementLeavesTableAndCache_data();
    void failingStatementLeavesTableAndCache();
    void freeIndexAndPages();
    void personsOfRulesAndTheirSummary();
    void failedPersonSaveKeepsNothing();
    void changedPersonsReachTheController();
    void allPersonsOfTheRuleAreSent();
    void nothingChangedSendsNobody();
    void failedDownloadGivesUpTheChange();
    void unknownControllerSettlesAtOnce();
    void withoutStoreConnectionNothingIsKept();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    // Asks the manager rather than the tables, so comparing the result with SqliteRows shows
    // whether memory and database still agree.
    std::vector<Nexa::AcsAntiPassBack_t> Cache()
    {
        std::vector<Nexa::AcsAntiPassBack_t> rules;
        m_rights->GetAntiPassBacks(rules);
        return rules;
    }
    // One text per row, as rule/person/operation/in step. A NULL shows up as nothing, as in
    // "5/1/0/".
    QStringList UserRows() const
    {
        return SqliteRows(Db(), "SELECT AntiPassID, UserID, OperatorType, SyncDeviceOK FROM ACS_ANTIPASS_USER "
                                "ORDER BY KeyID");
    }
    // The controller's card of that number; none when it holds no such card.
    static std::optional<Sim::SimCard> ControllerCard(const std::string& cardNo);
    // Rule 1 of the office controller at index 1 with reset time 5, holding person 1.
    void AddOfficeRule(Nexa::AcsAntiPassBack_t& rule);

    LogicSite m_site;
    // The page handed to each download. As a widget it needs the application object that
    // QTEST_MAIN creates before the test object.
    QWidget m_page;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    // Uses m_persons and its SQLite handle, so it is declared after it and reset before it.
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityAntiPassBackStore::initTestCase()
{
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityAntiPassBackStore::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityAntiPassBackStore::init()
{
    // The tests take a card on the controller as proof that its person was sent, so cards from an
    // earlier test have to go first.
    QVERIFY(Sim::Site::Instance()->ClearCards(kSerial));
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Person 1 belongs to the department inserted here. Person 2 refers to department 9, which
    // does not exist, so that a missing department can be checked in
    // personsOfRulesAndTheirSummary.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACM_owner; DELETE FROM Department_table; DELETE FROM ACS_ANTIPASS; "
                             "DELETE FROM ACS_ANTIPASS_ROUTE; DELETE FROM ACS_ANTIPASS_USER; "
                             "DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
                             "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK;"
                             "INSERT INTO Department_table (DEPT_ID, DEPT_FULL_NAME) VALUES (4, 'Night Shift');"
                             "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, "
                             "CARD_STATE, START_DATE, END_DATE) VALUES "
                             "(1, '3001', 'Ines Berg', 4, 'BB000001', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
                             "(2, '3002', 'Jon Pike', 9, 'BB000002', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00');"));
}

void TestAuthorityAntiPassBackStore::cleanup()
{
    // Qt Test calls cleanup() after a failed test too, so a controller that a test took offline is
    // back, and known to the logic as online, before the next one starts.
    Sim::Site::Instance()->SetOnline(kSerial, true);
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    m_rights.reset();
    m_persons.reset();
}

// Returns a copy of the card as it is now; call it again after another download. No value means
// the controller holds no card of that number.
std::optional<Sim::SimCard> TestAuthorityAntiPassBackStore::ControllerCard(const std::string& cardNo)
{
    for (const Sim::SimCard& card : OfficeDoorSite::Controller().cards) {
        if (card.cardNo == cardNo)
            return card;
    }
    return std::nullopt;
}

// Hands the rule back through a parameter because QVERIFY and QCOMPARE leave the function with a
// plain return, which only a void function allows.
void TestAuthorityAntiPassBackStore::AddOfficeRule(Nexa::AcsAntiPassBack_t& rule)
{
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), m_site.Id(0), {1, 2}));
    rule = Rule(1, m_site.Id(0), 1, {{1, 3}, {2, 4}});
    // Replaces the 10 that Rule() derives from the key. The card later shows it in seconds: 5
    // becomes 300.
    rule.ResetTime = 5;
    QCOMPARE(m_rights->AddAntiPassBack(rule), 0);
    Nexa::AcsAntiPassBackUserVector users{Entry(1, 1)};
    // The last argument says whether the rule's reset time has changed. With false, only entries
    // marked as added or removed are noted for the next download.
    QVERIFY(m_rights->SaveAntiPassBackUsers(rule.KeyID, users, false));
}

void TestAuthorityAntiPassBackStore::rulesAndRoutesRoundTrip()
{
    const int64_t device = 7000000123LL;  // above 32 bits
    QCOMPARE(m_rights->AddAntiPassBack(Rule(3, device, 2, {{2, 3, 4}, {1}})), 0);
    // A rule without routes issues no route statement and is still stored.
    QCOMPARE(m_rights->AddAntiPassBack(Rule(5, 11, 0)), 0);
    // Route rows start out marked as added (1) and not in step (0), with the readers joined by
    // commas.
    QCOMPARE(SqliteRows(Db(), "SELECT AntiPassBackID, ReadRoute, OperatorType, SyncDeviceOK FROM ACS_ANTIPASS_ROUTE "
                              "ORDER BY KeyID"),
             (QStringList{"3/2,3,4/1/0", "3/1/1/0"}));
    // The device id comes back in full, which a 32-bit column binding would not manage, and Enable
    // 7 has become 1.
    QCOMPARE(SqliteRows(Db(), "SELECT KeyID, DeviceID, Enable, OperatorType FROM ACS_ANTIPASS ORDER BY KeyID"),
             (QStringList{"3/7000000123/1/1", "5/11/1/1"}));
    // The route keys of one rule follow each other.
    QCOMPARE(SqliteNumber(Db(), "SELECT MAX(KeyID) - MIN(KeyID) FROM ACS_ANTIPASS_ROUTE"), 1);

    // A changed rule replaces its routes; a rule saved before it was added is inserted.
    Nexa::AcsAntiPassBack_t changed = Rule(3, device, 1, {{5, 6}});
    changed.Enable = 0;
    QCOMPARE(m_rights->SaveAntiPassBack(changed), 0);
    QCOMPARE(m_rights->SaveAntiPassBack(Rule(8, 11, 1, {{1, 2}})), 0);
    // Operation 2 marks rule 3 as changed. Rule 8 came in through the save call as well, but had
    // no row yet, so it is marked 1 like an added one.
    QCOMPARE(SqliteRows(Db(), "SELECT KeyID, DoorIdx, Enable, OperatorType FROM ACS_ANTIPASS ORDER BY KeyID"),
             (QStringList{"3/1/0/2", "5/0/1/1", "8/1/1/1"}));
    QCOMPARE(Shape(Cache()), (QStringList{"3:5,6", "5:", "8:1,2"}));

    // Route rows of a rule that is gone are not loaded; everything else comes back as stored.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_ROUTE (KeyID, AntiPassBackID, ReadRoute) VALUES (90, 99, '1,2')"));
    QCOMPARE(m_rights->LoadAntiPassBacks(), 0);
    const std::vector<Nexa::AcsAntiPassBack_t> loaded = Cache();
    QCOMPARE(Shape(loaded), (QStringList{"3:5,6", "5:", "8:1,2"}));
    QCOMPARE(loaded[0].DeviceID, device);
    // Both states are checked after loading: rule 3 was switched off by the save, and rule 5 kept
    // the 1 that its 7 was stored as.
    QCOMPARE(loaded[0].Enable, 0);
    QCOMPARE(loaded[1].Enable, 1);
    QCOMPARE(loaded[0].AntiPassBackName, QStringLiteral("Lobby Ä 3"));
    QCOMPARE(loaded[0].AntiPassRemark, QStringLiteral("remark 3"));
    QCOMPARE(loaded[0].ResetTime, 30);
    QCOMPARE(loaded[0].AntiPassBackType, 1);
    // The helper left this field unset, so the value comes from the stored route row.
    QCOMPARE(loaded[0].vecRoutes[0].AntiPassBackID, 3u);

    Nexa::AcsAntiPassBack_t found;
    QVERIFY(m_rights->FindAntiPassBack(found, 8));
    QCOMPARE(found.DoorIdx, 1);
    QVERIFY(!m_rights->FindAntiPassBack(found, 4));

    // Deleting takes the routes and the persons along.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_USER (KeyID, AntiPassID, UserID, OperatorType) VALUES "
                             "(1, 3, 1, 0), (2, 5, 1, 0)"));
    QCOMPARE(m_rights->DeleteAntiPassBack(3), 0);
    QCOMPARE(Shape(Cache()), (QStringList{"5:", "8:1,2"}));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_ANTIPASS_ROUTE WHERE AntiPassBackID = 3"), 0);
    // The person of rule 5 stays, which shows that the delete is limited to the rule's own
    // persons.
    QCOMPARE(UserRows(), QStringList{"5/1/0/"});
}

void TestAuthorityAntiPassBackStore::storedRouteTextIsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("readers");
    QTest::newRow("plain") << "2,3,4" << "2,3,4";
    // Empty parts are skipped without leaving a reader 0 in their place.
    QTest::newRow("empty parts dropped") << ",7,,8," << "7,8";
    // A part that is no number does keep its place, as 0, so the readers after it do not move up.
    QTest::newRow("not a number is 0") << "1,x,3" << "1,0,3";
    QTest::newRow("empty") << "" << "";
    // A null QString reaches the table as SQL NULL, the row above as an empty string. Both are
    // read as no readers.
    QTest::newRow("null") << QString() << "";
    // The numbers 1 to 40 joined by commas make 110 characters. SQLite does not enforce a declared
    // column length, so the text is stored whole and has to be read whole.
    QStringList many;
    for (int i = 1; i <= 40; ++i)
        many << QString::number(i);
    QTest::newRow("longer than the column") << many.join(',') << many.join(',');
}

void TestAuthorityAntiPassBackStore::storedRouteTextIsRead()
{
    QFETCH(QString, text);
    QFETCH(QString, readers);
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS (KeyID, DeviceID, DoorIdx) VALUES (1, 2, 0)"));
    // Null is told from empty with isNull(), since isEmpty() is true for both and the two rows
    // would then test the same thing.
    const QByteArray value = text.isNull() ? QByteArray("NULL") : "'" + text.toUtf8() + "'";
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_ROUTE (KeyID, AntiPassBackID, ReadRoute) VALUES (1, 1, " + value
                                 + ")"));
    // The rows were put in by hand after InitDatabase, and no load is called here; the first read
    // of the rules must find them all the same.
    QCOMPARE(Shape(Cache()), QStringList{"1:" + readers});
}

void TestAuthorityAntiPassBackStore::failingStatementLeavesTableAndCache_data()
{
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<int>("operation");  // 0 add, 1 save, 2 delete
    // By the time the routes are refused, the rule's own row may already be written, so the
    // operation has to take it back.
    QTest::newRow("add: routes refused")
        << QByteArray("BEFORE INSERT ON ACS_ANTIPASS_ROUTE") << 0;
    QTest::newRow("save: rule refused") << QByteArray("BEFORE UPDATE ON ACS_ANTIPASS") << 1;
    QTest::newRow("save: routes refused") << QByteArray("BEFORE INSERT ON ACS_ANTIPASS_ROUTE") << 1;
    // Deleting touches rule, routes and persons; a refusal at the persons must leave the other two
    // tables as they were.
    QTest::newRow("delete: persons refused") << QByteArray("BEFORE DELETE ON ACS_ANTIPASS_USER") << 2;
}

void TestAuthorityAntiPassBackStore::failingStatementLeavesTableAndCache()
{
    QFETCH(QByteArray, trigger);
    QFETCH(int, operation);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(1, 11, 0, {{1, 3}, {2, 4}})), 0);
    // A row trigger fires only for rows that are touched, so the delete case needs a person in the
    // rule to be refused at all.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_USER (KeyID, AntiPassID, UserID, OperatorType) VALUES (1, 1, 2, 0)"));
    // The first column names the table, so one list covers all three and a row missing from any of
    // them shows in the comparison.
    const char kTables[] = "SELECT 'rule', KeyID, DoorIdx, OperatorType FROM ACS_ANTIPASS UNION ALL "
                           "SELECT 'route', KeyID, ReadRoute, AntiPassBackID FROM ACS_ANTIPASS_ROUTE UNION ALL "
                           "SELECT 'user', KeyID, UserID, AntiPassID FROM ACS_ANTIPASS_USER";
    const QStringList before = SqliteRows(Db(), kTables);
    const QStringList cacheBefore = Shape(Cache());
    // Asking for a key does not by itself move the stored counter, because the restarted manager
    // further down must offer the same one.
    const uint32_t nextKey = m_rights->GetNewKeyID(6);
    // A TEMP trigger belongs to this connection, so it has to be created on the handle the manager
    // uses. RAISE(ABORT) undoes just the refused statement and leaves an open transaction
    // standing, so the earlier statements disappear only if the manager rolls back.
    QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    int result = 0;
    if (operation == 0)
        result = m_rights->AddAntiPassBack(Rule(2, 11, 1, {{5, 6}}));
    else if (operation == 1)
        result = m_rights->SaveAntiPassBack(Rule(1, 11, 2, {{7, 8}}));
    else
        result = m_rights->DeleteAntiPassBack(1);
    QCOMPARE(result, -1);
    QCOMPARE(SqliteRows(Db(), kTables), before);
    QCOMPARE(Shape(Cache()), cacheBefore);
    Nexa::AcsAntiPassBack_t cached;
    QVERIFY(m_rights->FindAntiPassBack(cached, 1));
    // The refused save carried index 2. The cached rule still has 0, so the cache was not changed
    // ahead of the database.
    QCOMPARE(cached.DoorIdx, 0);

    QVERIFY(SqliteExec(Db(), "DROP TRIGGER refuse"));
    // Nor did the refused operation move the stored key counter: after a restart the same key is the next.
    {
        // A second manager on the same connection has nothing in memory and must take its next key
        // from the database, as after a program start.
        RightManagerAnalyse restarted;
        restarted.InitDatabase(Db());
        QCOMPARE(restarted.GetNewKeyID(6), nextKey);
    }
    // Once the database takes statements again the same operation goes through.
    if (operation == 0)
        QCOMPARE(m_rights->AddAntiPassBack(Rule(2, 11, 1, {{5, 6}})), 0);
    else if (operation == 1)
        QCOMPARE(m_rights->SaveAntiPassBack(Rule(1, 11, 2, {{7, 8}})), 0);
    else
        QCOMPARE(m_rights->DeleteAntiPassBack(1), 0);
    // Counts route keys used more than once. The repeated operation draws its keys after a
    // refusal, so a counter and a table that disagreed would show here.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM (SELECT KeyID FROM ACS_ANTIPASS_ROUTE GROUP BY KeyID "
                                "HAVING COUNT(*) > 1)"),
             0);
}

// Each device has the indexes 0, 1 and 2 to give out. The lowest one not taken is returned, or -1
// when all three are in use.
void TestAuthorityAntiPassBackStore::freeIndexAndPages()
{
    QCOMPARE(m_rights->GetFreeAntiPassBackIdx(11), 0);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(1, 11, 0)), 0);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(2, 11, 1)), 0);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(3, 12, 2)), 0);
    // Rule 3 takes index 2 on device 12, which does not count against device 11.
    QCOMPARE(m_rights->GetFreeAntiPassBackIdx(11), 2);
    // An index above 2 takes 2, a negative one none.
    QCOMPARE(m_rights->AddAntiPassBack(Rule(4, 12, 9)), 0);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(5, 12, -1)), 0);
    // Rules 3 and 4 both occupy index 2 and rule 5 occupies none, so 0 is still free on device 12.
    QCOMPARE(m_rights->GetFreeAntiPassBackIdx(12), 0);
    QCOMPARE(m_rights->AddAntiPassBack(Rule(6, 11, 2)), 0);
    QCOMPARE(m_rights->GetFreeAntiPassBackIdx(11), -1);
    QCOMPARE(m_rights->CountAntiPassBacks(), 6);

    // Pages count from 1 over the six rules. A page before the first gives the last one, a page
    // past the last gives the first one, and a page size of 0 gives no rules. With six per page
    // there is a single page, so page -1 returns everything.
    const struct
    {
        int perPage;
        int page;
        QStringList keys;
    } pages[] = {{4, 1, {"1:", "2:", "3:", "4:"}}, {4, 2, {"5:", "6:"}}, {4, 0, {"5:", "6:"}},
                 {4, 3, {"1:", "2:", "3:", "4:"}}, {6, -1, {"1:", "2:", "3:", "4:", "5:", "6:"}}, {0, 1, {}}};
    for (const auto& page : pages) {
        // The list starts with a stray rule to show that the call replaces its contents, for the
        // empty page too.
        std::vector<Nexa::AcsAntiPassBack_t> rules{Rule(77, 1, 0)};
        m_rights->GetAntiPassBackPage(page.perPage, page.page, rules);
        QCOMPARE(Shape(rules), page.keys);
    }
}

void TestAuthorityAntiPassBackStore::personsOfRulesAndTheirSummary()
{
    // Person 1 is in four rules of device 11 (reset 10, 30, 20, 40; indexes 0, 2, 1, 1) and one of device 12.
    for (const auto& [key, device, idx, reset] :
         std::vector<std::tuple<uint32_t, int64_t, int, int>>{{1, 11, 0, 10}, {2, 11, 2, 30}, {3, 11, 1, 20},
                                                               {4, 11, 1, 40}, {5, 12, 0, 50}}) {
        Nexa::AcsAntiPassBack_t rule = Rule(key, device, idx);
        rule.ResetTime = reset;
        QCOMPARE(m_rights->AddAntiPassBack(rule), 0);
    }
    for (uint32_t key = 1; key <= 5; ++key) {
        Nexa::AcsAntiPassBackUserVector users{Entry(1, 1)};
        if (key == 1)
            users.push_back(Entry(2, 1));
        QVERIFY(m_rights->SaveAntiPassBackUsers(key, users, false));
        // The save writes the key of the new row back into the entry. A later change needs it to
        // find the row again.
        QVERIFY(users[0].KeyID != 0);
    }
    Nexa::AcsAntiPassBackUserVector noRule{Entry(2, 1)};
    // Rule 99 does not exist, so its person is refused; the rows compared next contain no trace of
    // it.
    QCOMPARE(m_rights->AddAntiPassBackUsers(99, noRule), -1);
    QCOMPARE(UserRows(), (QStringList{"1/1/1/0", "1/2/1/0", "2/1/1/0", "3/1/1/0", "4/1/1/0", "5/1/1/0"}));

    QMap<uint32_t, AntiPassBackUserSummary> summary;
    summary[7].nResetTime = 3;  // the map is added to, not emptied
    // This query answers 1 on success, unlike the store calls around it, which answer 0.
    QCOMPARE(m_rights->QueryAntiPassBackUserSummary(11, summary), 1);
    QCOMPARE(summary.keys(), (QList<uint32_t>{1, 2, 7}));
    QCOMPARE(summary[1].nResetTime, 30);  // the fourth rule (reset 40) is left out
    QCOMPARE(summary[1].nDoorCount, 3);
    // The summary holds three rules for a person at most, in rule order and not sorted by index.
    // The reset time is the largest among those three: 10, 30 and 20 give 30.
    QCOMPARE((std::vector<int>(summary[1].nDoorIndex, summary[1].nDoorIndex + 3)), (std::vector<int>{0, 2, 1}));
    QCOMPARE(summary[2].nDoorCount, 1);
    QCOMPARE(summary[2].nResetTime, 10);

    // Taking person 1 off rule 1 leaves the row marked; the summary and the device list skip it.
    Nexa::AcsAntiPassBackUserVector ofRule1;
    QCOMPARE(m_rights->QueryAntiPassBackUsers(1, ofRule1), 0);
    QCOMPARE(ofRule1.size(), size_t(2));
    QCOMPARE(ofRule1[0].strOwnerID, QStringLiteral("3001"));
    QCOMPARE(ofRule1[0].strOwnerName, QStringLiteral("Ines Berg"));
    QCOMPARE(ofRule1[0].strDepartment, QStringLiteral("Night Shift"));
    QCOMPARE(ofRule1[0].strCardNumber, QStringLiteral("BB000001"));
    QCOMPARE(ofRule1[1].strDepartment, QString());  // a department that does not exist
    // Person 1 is marked as removed from rule 1, while person 2 is set to unchanged.
    ofRule1[0].OperatorType = 3;
    ofRule1[1].OperatorType = 0;
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, ofRule1, false));
    Nexa::AcsAntiPassBackUserVector again;
    m_rights->QueryAntiPassBackUsers(1, again);
    // The removed person is still listed for the rule. The row has to stay until a download has
    // told the controller.
    QCOMPARE(again[0].OperatorType, 3);
    summary.clear();
    m_rights->QueryAntiPassBackUserSummary(11, summary);
    // With rule 1 skipped, the first three rules of person 1 are 2, 3 and 4. Their reset times 30,
    // 20 and 40 give 40, and index 1 is listed twice because two rules use it.
    QCOMPARE(summary[1].nResetTime, 40);
    QCOMPARE((std::vector<int>(summary[1].nDoorIndex, summary[1].nDoorIndex + 3)), (std::vector<int>{2, 1, 1}));

    // A row with person 0, which the device list below must leave out.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_USER (KeyID, AntiPassID, UserID, OperatorType) VALUES (50, 2, 0, 1)"));
    std::vector<uint32_t> codes{9};
    QCOMPARE(m_rights->QueryDeviceAntiPassBackUserIds(11, codes), 1);
    // The ids are added behind the 9 already in the list. Person 2 comes from rule 1, and person 1
    // appears once for each of rules 2, 3 and 4; repeats are not removed.
    QCOMPARE(codes, (std::vector<uint32_t>{9, 2, 1, 1, 1}));

    // The persons are marked, not deleted, so a download can still take the rule off their cards.
    QCOMPARE(m_rights->MarkAntiPassBackRuleUsersDeleted(5), 0);
    QCOMPARE(SqliteRows(Db(), "SELECT OperatorType FROM ACS_ANTIPASS_USER WHERE AntiPassID = 5"), QStringList{"3"});
}

void TestAuthorityAntiPassBackStore::failedPersonSaveKeepsNothing()
{
    QCOMPARE(m_rights->AddAntiPassBack(Rule(1, 11, 0)), 0);
    Nexa::AcsAntiPassBackUserVector first{Entry(1, 1)};
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, first, false));
    const QStringList before = UserRows();

    // The removal of person 1 is refused: the addition of person 2 in the same save is not kept either.
    QVERIFY(SqliteExec(Db(), "CREATE TEMP TRIGGER refuse BEFORE UPDATE ON ACS_ANTIPASS_USER "
                             "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The first entry needs an insert, which the trigger allows, and the second an update, which
    // it refuses. The key of the second entry is the one the first save wrote back.
    Nexa::AcsAntiPassBackUserVector change{Entry(2, 1), Entry(1, 3, first[0].KeyID)};
    QVERIFY(!m_rights->SaveAntiPassBackUsers(1, change, false));
    QCOMPARE(UserRows(), before);
    // The key is back at 0 after the refusal. A key left in the entry would point to a row that
    // was never kept.
    QCOMPARE(change[0].KeyID, 0u);

    // A refused insert in the middle of a list keeps none of it.
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER refuse; CREATE TEMP TRIGGER refuse BEFORE INSERT ON ACS_ANTIPASS_USER "
                             "WHEN NEW.UserID = 3 BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Person 2 passes the trigger and person 3 does not, so the refusal comes after one row has
    // been written.
    Nexa::AcsAntiPassBackUserVector three{Entry(2, 1), Entry(3, 1)};
    QCOMPARE(m_rights->AddAntiPassBackUsers(1, three), -1);
    QCOMPARE(UserRows(), before);
    QVERIFY(SqliteExec(Db(), "DROP TRIGGER refuse"));
    // The same list is used again, so the refused call must have left its entries fit for another
    // attempt.
    QCOMPARE(m_rights->AddAntiPassBackUsers(1, three), 0);
    // One row for each of persons 1, 2 and 3, all with keys of their own.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(DISTINCT KeyID) FROM ACS_ANTIPASS_USER"), 3);
}

void TestAuthorityAntiPassBackStore::changedPersonsReachTheController()
{
    Nexa::AcsAntiPassBack_t rule;
    AddOfficeRule(rule);
    // The rule's time zone holds slot 3 on the controller and goes along with the persons.
    const QByteArray device = QByteArray::number(m_site.Id(0));
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME; DELETE FROM ACS_DEVICE_TIMEGROUP;"
                             "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType) VALUES (5, 'Night', 0);"
                             "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
                             "Time1_EndMin) VALUES (1, 5, 0, 22, 0, 23, 30);"
                             "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, "
                             "OperatorType) VALUES (5, " + device + ", 3, 1, 1)"));
    // The rule is saved with its zone before the download, so the stored rule and the one passed
    // in agree.
    rule.TimeZoneID = 5;
    QCOMPARE(m_rights->SaveAntiPassBack(rule), 0);
    // With false as the last argument, only the persons noted by the last save are sent.
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
    const auto schedules = OfficeDoorSite::Controller().authority.configs["AccessTimeSchedule"];
    // Slots count from 1 in the table and from 0 on the controller, so slot 3 is found at entry 2.
    QCOMPARE(schedules.count(2), size_t(1));
    std::optional<Sim::SimCard> card = ControllerCard("BB000001");
    QVERIFY(card);
    // The card lists the rule's index, which is 1 for the office rule.
    QCOMPARE(card->antiPassDoors, std::vector<int>{1});
    QCOMPARE(card->antiPassResetSecs, 300);
    // Only the changed person was sent.
    QVERIFY(!ControllerCard("BB000002"));
    // After a successful download the added mark has gone from 1 to 0 and the in-step flag from 0
    // to 1.
    QCOMPARE(UserRows(), QStringList{"1/1/0/1"});

    // Taken off the rule, the person is sent again without it and the row goes.
    Nexa::AcsAntiPassBackUserVector users;
    m_rights->QueryAntiPassBackUsers(1, users);
    users[0].OperatorType = 3;
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, users, false));
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
    card = ControllerCard("BB000001");
    // Leaving the rule does not remove the card from the controller; only its list of
    // anti-passback doors is emptied.
    QVERIFY(card);
    QVERIFY(card->antiPassDoors.empty());
    QVERIFY(UserRows().isEmpty());
}

void TestAuthorityAntiPassBackStore::allPersonsOfTheRuleAreSent()
{
    Nexa::AcsAntiPassBack_t rule;
    AddOfficeRule(rule);
    // Person 2 is in the rule and in step already; person 1's row is still marked as added.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACS_ANTIPASS_USER (KeyID, AntiPassID, UserID, OperatorType, SyncDeviceOK) "
                             "VALUES (90, 1, 2, 0, 1)"));
    // With true the whole rule is sent, whatever the marks say, so person 2 goes along although
    // nothing about that row is pending.
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, true));
    for (const char* cardNo : {"BB000001", "BB000002"}) {
        const std::optional<Sim::SimCard> card = ControllerCard(cardNo);
        QVERIFY2(card, cardNo);
        QCOMPARE(card->antiPassDoors, std::vector<int>{1});
    }
    QCOMPARE(UserRows(), (QStringList{"1/1/0/1", "1/2/0/1"}));
}

void TestAuthorityAntiPassBackStore::nothingChangedSendsNobody()
{
    Nexa::AcsAntiPassBack_t rule;
    AddOfficeRule(rule);
    // This settles the person added by AddOfficeRule, so no change is pending when the unmarked
    // list is saved below.
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
    QVERIFY(ControllerCard("BB000001"));

    // Unmarked entries with the reset time unchanged note nobody: with the controller away there is
    // nothing to fail. With the reset time changed the same list is sent, and fails.
    Nexa::AcsAntiPassBackUserVector users;
    m_rights->QueryAntiPassBackUsers(1, users);
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, false));
    // Waits until the logic has noticed, since a download that still saw the controller online
    // would not give the quick failure this test relies on.
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, users, false));
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, users, true));
    QVERIFY(!m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
}

void TestAuthorityAntiPassBackStore::failedDownloadGivesUpTheChange()
{
    Nexa::AcsAntiPassBack_t rule;
    AddOfficeRule(rule);
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, false));
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    // The controller is offline, so the download reports failure, and it also settles the rows
    // instead of leaving them marked for a later attempt.
    QVERIFY(!m_rights->RightDataDownAntiPassBack(&m_page, rule, false));
    // The added person that never reached the controller is taken off the rule again.
    QVERIFY(UserRows().isEmpty());
    QVERIFY(!ControllerCard("BB000001"));
}

void TestAuthorityAntiPassBackStore::unknownControllerSettlesAtOnce()
{
    // No device has the id 424242, so there is no controller the rule's persons could be sent to.
    QCOMPARE(m_rights->AddAntiPassBack(Rule(1, 424242, 0)), 0);
    Nexa::AcsAntiPassBackUserVector users{Entry(1, 1), Entry(2, 1)};
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, users, false));
    // The first save gave both entries their row keys, so this second one changes the same rows:
    // person 1 becomes unchanged and person 2 removed.
    users[0].OperatorType = 0;
    users[1].OperatorType = 3;
    QVERIFY(m_rights->SaveAntiPassBackUsers(1, users, false));
    Nexa::AcsAntiPassBack_t rule;
    QVERIFY(m_rights->FindAntiPassBack(rule, 1));
    // Having nobody to send to counts as success here, unlike a known controller that is offline.
    // Person 1 is then marked as in step and the removed row of person 2 is deleted.
    QVERIFY(m_rights->RightDataDownAntiPassBack(&m_page, rule, true));
    QCOMPARE(UserRows(), QStringList{"1/1/0/1"});
}

void TestAuthorityAntiPassBackStore::withoutStoreConnectionNothingIsKept()
{
    // This store is never opened, and the manager gets neither a logic nor a database handle, so
    // each call below has to cope with null pointers.
    MeridModel::ACSUserDataManager unopened;
    RightManagerAnalyse rights(nullptr, nullptr, &unopened);
    rights.InitDatabase(nullptr);
    QCOMPARE(rights.AddAntiPassBack(Rule(1, 11, 0, {{1, 2}})), -1);
    QCOMPARE(rights.SaveAntiPassBack(Rule(1, 11, 0)), -1);
    QCOMPARE(rights.DeleteAntiPassBack(1), -1);
    // The three writing calls above report -1, while loading answers 0 and simply leaves the list
    // of rules empty.
    QCOMPARE(rights.LoadAntiPassBacks(), 0);
    QCOMPARE(rights.CountAntiPassBacks(), 0);
    Nexa::AcsAntiPassBackUserVector users{Entry(1, 1)};
    QVERIFY(!rights.SaveAntiPassBackUsers(1, users, false));
    QMap<uint32_t, AntiPassBackUserSummary> summary;
    // The answer is 1 just as with an open store, so callers have to look at the map itself to see
    // that nobody was found.
    QCOMPARE(rights.QueryAntiPassBackUserSummary(11, summary), 1);
    QVERIFY(summary.isEmpty());
    QList<qint64> used;
    rights.GetRuleUsedDoors(6, used);
    QVERIFY(used.isEmpty());
}

QTEST_MAIN(TestAuthorityAntiPassBackStore)
#include "tst_authorityantipassbackstore.moc"
