// The anti-passback page against simulated controllers: what a local and a centralised rule leave on the
// controller and in the list, that nothing is stored unless the controller took it (refused, silent or
// offline), that time-zone slot counts follow only stored rules, that one operation runs at a time, and
// that rows follow renamed and deleted controllers.
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsruleanswerwait.h"
#include "ACS/ACSAuthorityManager/acsstandarditemmodel.h"
#include "ACS/ACSAuthorityManager/antipassbacklistwidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxswitchbutton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/headerboxclick.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {

// Readers count up through the doors in order, two per office door, so readers 1 and 2 stand at
// door 0 and readers 3 and 4 at door 1. The reader numbers in the routes below rely on this order.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="APL-OFFICE" address="10.8.9.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/><Reader name="Main Out" entry="false"/></Door>
    <Door name="Office Door"><Reader name="Office In" entry="true"/><Reader name="Office Out" entry="false"/></Door>
    <Door name="Store Door"><Reader name="Store In" entry="true"/><Reader name="Store Out" entry="false"/></Door>
    <Door name="Server Door"><Reader name="Server In" entry="true"/><Reader name="Server Out" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Tower Doors" serial="APL-TOWER" address="10.8.9.2" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <SubControl number="0" name="Tower Base"/>
    <SubControl number="1" name="Tower Top" bidirectional="false"/>
    <SubControl number="2" name="Tower Annex" bidirectional="false"/>
    <Door name="Tower Lobby" subControl="0"><Reader name="Lobby In" entry="true"/><Reader name="Lobby Out" entry="false"/></Door>
    <Door name="Tower Stairs" subControl="0"><Reader name="Stairs In" entry="true"/><Reader name="Stairs Out" entry="false"/></Door>
    <Door name="Roof Access" subControl="1"><Reader name="Roof Reader" entry="true"/></Door>
    <Door name="Annex Door" subControl="2"><Reader name="Annex Reader" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Office is 0 and Tower is 1, matching the order of kSerials and of the device list given to
// StartLogic. Reordering one means reordering all three.
enum Device { Office, Tower };
const char* const kSerials[] = {"APL-OFFICE", "APL-TOWER"};
// This is 4294967366, whose low 32 bits are just 70. An id cut to 32 bits anywhere on the way
// would no longer match its controller.
constexpr qint64 kFirstId = (qint64(1) << 32) + 70;  // ids above 32 bits
constexpr uint32_t kDayShift = 7;

using ReaderSets = std::vector<std::vector<std::string>>;
using Routes = std::vector<std::vector<int32_t>>;

// Builds an unsaved rule that is switched on, of type 0 for local or 1 for centralised. Each inner
// list becomes one route, and the order counts: in a local rule, route 0 is paired with route 1,
// route 2 with route 3.
Nexa::AcsAntiPassBack_t Rule(qint64 deviceId, const Routes& routes, int type)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.DeviceID = deviceId;
    rule.Enable = 1;
    rule.AntiPassBackType = type;
    rule.AntiPassBackName = type == 0 ? QStringLiteral("Reader13And24 Antipass") : QStringLiteral("Tower loop");
    for (const auto& readers : routes) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}

// Returns the controller's state by value, so a snapshot taken before an action can still be
// compared after it.
Sim::SimAuthority Kept(Device device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record.authority;
}

// Starts from default faults, so only the answer to rule writes differs from normal. The setting
// stays until the next call or the next init().
void SetRuleAnswer(Device device, Sim::SimConfigAnswer answer)
{
    Sim::SimAuthorityFaults faults;
    faults.ruleAnswer = answer;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[device], faults));
}

// The code is the OWNER_CODE of a row in ACM_owner; the card number is found only in that row.
Nexa::AcsAntiPassBackUser_t Person(uint32_t code)
{
    Nexa::AcsAntiPassBackUser_t user;
    user.UserID = code;
    user.OperatorType = 1;
    return user;
}

} // namespace

// Both types are used as QTest data columns, which carry values in a QVariant. The macro has to
// stand at global scope, before the first addColumn or QFETCH of the type.
Q_DECLARE_METATYPE(Sim::SimConfigAnswer)
Q_DECLARE_METATYPE(Routes)

class TestAntiPassBackListWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init and cleanup around every test function and every data row, while the two
    // controllers are set up just once for the whole run.
    void init();
    void cleanup();
    void localRuleLeavesRoutesAndDoorSwitches();
    void ruleWithoutRoutesSwitchesEveryDoorOff();
    void routeText_data();
    void routeText();
    void unacceptedSaveStoresNothing_data();
    void unacceptedSaveStoresNothing();
    void unacceptedSwitchKeepsTheOldState_data();
    void unacceptedSwitchKeepsTheOldState();
    void centralRuleReachesTheController();
    void refusedCentralSaveKeepsSlotCounts();
    void noSecondActionDuringAWait();
    void deletingCheckedRulesStopsAtTheFirstFailure();
    // Has to stay the last slot: tests run in declaration order, and this one deletes the office
    // controller, which only initTestCase adds.
    void rowsFollowRenamedAndDeletedControllers();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    // The rights object is given this same handle, so the SQL in the tests and the rule store work
    // on one database.
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    int RowCount() const { return m_page->Model()->rowCount(); }
    QString Cell(int row, int column) const
    {
        return m_page->Model()->index(row, column).data(Qt::EditRole).toString();
    }
    // Each row is zone/slot/uses. "7/1/1" means that zone 7 holds slot 1 on a controller and one
    // stored rule uses it.
    QStringList Slots() const
    {
        return SqliteRows(Db(), "SELECT TimeZoneID, DeviceTimeZoneSEQ, UseNumber FROM ACS_DEVICE_TIMEGROUP "
                                "ORDER BY TimeZoneID");
    }
    // Loads the rules again before reading them, so that the result reflects the store and can be
    // checked apart from the page's own Rules().
    std::vector<Nexa::AcsAntiPassBack_t> StoredRules()
    {
        m_rights->LoadAntiPassBacks();
        std::vector<Nexa::AcsAntiPassBack_t> rules;
        m_rights->GetAntiPassBacks(rules);
        return rules;
    }
    void NewPage();
    // A local rule of Office with one route pair, saved through the page.
    void AddOfficeRule();

    // Members are destroyed from the last to the first: the page goes before the rights object,
    // and that before the person data and the tree it was given pointers to. Keep the order when
    // adding members.
    LogicSite m_site;
    // Points at a module obtained from the logic layer; the test does not delete it.
    MeridLogic::IAccessControl* m_access = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<MessageBoxAnswerer> m_answers;
    std::unique_ptr<AntiPassBackListWidget> m_page;
};

// The first id has to be set before StartLogic adds the controllers, and the access module needs
// its device manager before the tree expansion is built on both.
void TestAntiPassBackListWidget::initTestCase()
{
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office Doors", "10.8.9.1"}, {"Tower Doors", "10.8.9.2"}}, false));
    // The cast gives null if module 6 does not offer this interface, and the check below then ends
    // the set-up.
    m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(m_access);
    m_access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), m_access, nullptr));
    // The tests rest on these two facts: Tower is a controller with sub-controllers, and Office
    // has two-way doors. If the site XML changes either, the run stops here and not in some later
    // comparison.
    QVERIFY(m_expand->DeviceIsInExpandList(Id(Tower)));
    QVERIFY(m_expand->IsBidirectionDevice(Id(Office)));
}

// The tree expansion was built on the logic object, so it goes before the logic is stopped.
void TestAntiPassBackListWidget::cleanupTestCase()
{
    m_expand.reset();
    m_site.StopLogic();
}

// Brings both controllers and the database to the same empty state, then builds the objects from
// the bottom up. Faults are reset first, so that an answer set by the previous test does not carry
// over.
void TestAntiPassBackListWidget::init()
{
    for (const char* serial : kSerials) {
        QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(serial, Sim::SimAuthorityFaults()));
        Sim::Site::Instance()->WriteAccessRule(serial, [](Sim::SimAuthority& kept) {
            kept.ruleEnable.clear();
            kept.openDoorRoutes.clear();
            kept.centralAntiPassBacks.clear();
            return true;
        });
        QVERIFY(Sim::Site::Instance()->ClearCards(serial));
    }
    m_answers.reset(new MessageBoxAnswerer);
    // The person data opens the database, so it has to exist before the rights object can be
    // handed the handle.
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Db());
    // Emptied before the page is built, since a new page lists the rules it finds in the store.
    // Leftover rows would upset the row and slot counts.
    QVERIFY(SqliteExec(Db(), "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_ANTIPASS_ROUTE; DELETE FROM ACS_ANTIPASS_USER; "
                             "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_DOOR_GROUP; "
                             "DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_DOOR_GROUP_USER; "
                             "DELETE FROM ACM_owner; DELETE FROM Department_table;"));
    TimeZone_t zone;
    zone.TimeZoneID = kDayShift;
    zone.TimeZoneName = QStringLiteral("Day shift");
    QCOMPARE(m_rights->AddTimeZone(zone), 0);
    NewPage();
}

void TestAntiPassBackListWidget::cleanup()
{
    for (const Device device : {Office, Tower}) {
        // A test may have taken the controller offline. Waiting until the client sees it online
        // again keeps the next test from meeting an offline controller.
        Sim::Site::Instance()->SetOnline(kSerials[device], true);
        // The last test deletes a controller from the client.
        if (LogicSite::Logic()->GetDeviceType(Id(device)) != -1)
            QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(Id(device)));
    }
    // Users go before what they use: the page, then the rights object, then the person data. The
    // database file is removed only after its users are gone.
    m_page.reset();
    m_rights.reset();
    m_persons.reset();
    m_answers.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

void TestAntiPassBackListWidget::NewPage()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = m_access;
    services.treeExpand = m_expand.get();
    services.rightManager = m_rights.get();
    // Without this line the new page would be constructed while the old one still exists, because
    // reset(new ...) evaluates its argument first.
    m_page.reset();
    m_page.reset(new AntiPassBackListWidget(services));
    // A silent controller fails within two seconds.
    m_page->AnswerWait()->SetLimit(20, 100);
    // The tests click real widgets, which need a size and a place on the page.
    m_page->resize(900, 400);
    m_page->show();
}

// Expects an empty list beforehand, as it checks for exactly one row. A failed check returns only
// from this helper; the calling test runs on.
void TestAntiPassBackListWidget::AddOfficeRule()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Office), {{1, 3}, {2, 4}}, 0);
    m_page->SaveLocalAntiPassBack(rule, 1);
    QCOMPARE(RowCount(), 1);
}

void TestAntiPassBackListWidget::localRuleLeavesRoutesAndDoorSwitches()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Office), {{1, 3}, {2, 4}}, 0);
    // The last argument is 1 for a new rule; an edit passes 2.
    m_page->SaveLocalAntiPassBack(rule, 1);

    // Routes 1 to 3 repeat route 0; readers 1 to 4 stand at the two-way doors 0 and 1.
    const ReaderSets pair{{"1", "3"}, {"2", "4"}};
    const Sim::SimAuthority kept = Kept(Office);
    QCOMPARE(kept.openDoorRoutes, (std::map<int, ReaderSets>{{0, pair}, {1, pair}, {2, pair}, {3, pair}}));
    // Readers 1 and 2 belong to door 0, readers 3 and 4 to door 1. Doors 2 and 3 must be present
    // with false, which shows that the save writes every door and not just those on a route.
    QCOMPARE(kept.ruleEnable, (std::map<int, bool>{{0, true}, {1, true}, {2, false}, {3, false}}));

    // The save fills the key into the caller's rule.
    QVERIFY(rule.KeyID != 0);
    QCOMPARE(RowCount(), 1);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColDevice), QStringLiteral("Office Doors"));
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColName), QStringLiteral("Reader13And24 Antipass"));
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColRemark), QStringLiteral("Reader1/3 andReader2/4 AntiPass; "));
    // The display text holds only the name; the full 64-bit id travels in the user role of the
    // same cell.
    QCOMPARE(m_page->Model()->index(0, AntiPassBackListWidget::ColDevice).data(Qt::UserRole).toLongLong(), Id(Office));
    QVERIFY(m_page->EnableSwitch(0)->isToggled());
    const auto stored = StoredRules();
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].DeviceID, Id(Office));
    QCOMPARE(stored[0].Enable, 1);

    // The rule comes back the same in a page built afresh.
    NewPage();
    // Nothing but the store and the shared services links the two pages, so this row was read
    // back.
    QCOMPARE(RowCount(), 1);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColRemark), QStringLiteral("Reader1/3 andReader2/4 AntiPass; "));
}

void TestAntiPassBackListWidget::ruleWithoutRoutesSwitchesEveryDoorOff()
{
    // All doors start switched on, so the false values below can only come from the save.
    Sim::Site::Instance()->WriteAccessRule(kSerials[Office], [](Sim::SimAuthority& kept) {
        kept.ruleEnable = {{0, true}, {1, true}, {2, true}, {3, true}};
        return true;
    });
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Office), {}, 0);
    m_page->SaveLocalAntiPassBack(rule, 1);
    const Sim::SimAuthority kept = Kept(Office);
    QVERIFY(kept.openDoorRoutes.empty());
    QCOMPARE(kept.ruleEnable, (std::map<int, bool>{{0, false}, {1, false}, {2, false}, {3, false}}));
    QCOMPARE(RowCount(), 1);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColRemark), QStringLiteral("No AntiPass"));
    // Rule() set Enable to 1, yet the switch is off: a local rule without routes does not count as
    // enabled.
    QVERIFY(!m_page->EnableSwitch(0)->isToggled());
}

void TestAntiPassBackListWidget::routeText_data()
{
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<QString>("text");
    QTest::newRow("one pair") << Routes{{1}, {2}} << "Reader1 andReader2 AntiPass; ";
    // Five routes make two pairs, {1, 3} with {2, 4} and {5} with {6}; {7} has no partner and
    // leaves no text.
    QTest::newRow("two pairs, odd entry ignored")
        << Routes{{1, 3}, {2, 4}, {5}, {6}, {7}}
        << "Reader1/3 andReader2/4 AntiPass; Reader5 andReader6 AntiPass; ";
    QTest::newRow("above 99: first two digits") << Routes{{123}, {7}}
                                                << "Reader12 andReader7 AntiPass; ";
    QTest::newRow("an empty side") << Routes{{}, {2}} << " andReader2 AntiPass; ";
}

// BuildRouteText changes the rule in place and needs no page or controller, so device id 1 need
// not exist. Enable must stay 1 for each row here, even where one side of the pair is empty.
void TestAntiPassBackListWidget::routeText()
{
    QFETCH(Routes, routes);
    QFETCH(QString, text);
    Nexa::AcsAntiPassBack_t rule = Rule(1, routes, 0);
    AntiPassBackListWidget::BuildRouteText(rule);
    QCOMPARE(rule.AntiPassRemark, text);
    QCOMPARE(rule.Enable, 1);
}

void TestAntiPassBackListWidget::unacceptedSaveStoresNothing_data()
{
    QTest::addColumn<Sim::SimConfigAnswer>("answer");
    QTest::addColumn<bool>("offline");
    QTest::newRow("refused") << Sim::SimConfigAnswer::Refuse << false;
    QTest::newRow("silent") << Sim::SimConfigAnswer::Silent << false;
    // The simulator would answer normally here, so the failure comes from the lost connection
    // alone.
    QTest::newRow("offline") << Sim::SimConfigAnswer::Answer << true;
}

void TestAntiPassBackListWidget::unacceptedSaveStoresNothing()
{
    QFETCH(Sim::SimConfigAnswer, answer);
    QFETCH(bool, offline);
    SetRuleAnswer(Office, answer);
    if (offline) {
        QVERIFY(Sim::Site::Instance()->SetOnline(kSerials[Office], false));
        // The client notices the loss only after a while. Saving earlier would test an unanswered
        // write instead of the offline check.
        QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(Id(Office)));
    }
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Office), {{1}, {2}}, 0);
    m_page->SaveLocalAntiPassBack(rule, 1);
    // The rule must be missing from all three places: the table, the page's cache and the store.
    QCOMPARE(RowCount(), 0);
    QVERIFY(m_page->Rules().empty());
    QVERIFY(StoredRules().empty());
    // Offline has a message of its own, without the controller's name. A refusal and a silence end
    // in the same failure text.
    if (offline)
        QCOMPARE(m_answers->LastText(), QStringLiteral("The controller is offline"));
    else
        QCOMPARE(m_answers->LastText(), QStringLiteral("Office Doors:Down Failure;\r\n"));
}

void TestAntiPassBackListWidget::unacceptedSwitchKeepsTheOldState_data()
{
    QTest::addColumn<Sim::SimConfigAnswer>("answer");
    QTest::newRow("refused") << Sim::SimConfigAnswer::Refuse;
    QTest::newRow("silent") << Sim::SimConfigAnswer::Silent;
}

void TestAntiPassBackListWidget::unacceptedSwitchKeepsTheOldState()
{
    QFETCH(Sim::SimConfigAnswer, answer);
    AddOfficeRule();
    SetRuleAnswer(Office, answer);
    LXGUI::LXSwitchButton* enable = m_page->EnableSwitch(0);
    QVERIFY(enable->isToggled());
    QTest::mouseClick(enable, Qt::LeftButton);
    // The limit of five seconds leaves room for the two seconds after which a silent controller
    // counts as failed.
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->AnswerWait()->IsBusy(), 5000);
    // The click itself turned the switch off, so being on here means the page put it back.
    QVERIFY(enable->isToggled());
    QCOMPARE(m_page->Rules().at(0).Enable, 1);
    QCOMPARE(StoredRules().at(0).Enable, 1);

    // Taken by the controller, the switch goes off in the cache and the store.
    SetRuleAnswer(Office, Sim::SimConfigAnswer::Answer);
    QTest::mouseClick(enable, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!m_page->AnswerWait()->IsBusy(), 5000);
    QVERIFY(!enable->isToggled());
    QCOMPARE(m_page->Rules().at(0).Enable, 0);
    QCOMPARE(StoredRules().at(0).Enable, 0);
    // Switching the rule off writes false for all four doors, including doors 2 and 3, which no
    // route touches.
    QCOMPARE(Kept(Office).ruleEnable, (std::map<int, bool>{{0, false}, {1, false}, {2, false}, {3, false}}));
}

void TestAntiPassBackListWidget::centralRuleReachesTheController()
{
    QVERIFY(OfficeDoorSite::AddDoorGroup(Db(), Id(Tower), {1, 2, 3}));
    // These rows must exist before the save, which is given persons by code only. The card numbers
    // expected on the controller below come from here.
    QVERIFY(SqliteExec(Db(), "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, DEPT_ID, CARD_NUMBER, "
                             "CARD_STATE, START_DATE, END_DATE) VALUES "
                             "(1, '5001', 'Ines Berg', 0, 'CC000001', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
                             "(2, '5002', 'Jon Pike', 0, 'CC000002', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
                             "(3, '5003', 'Kai Moll', 0, 'CC000003', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00');"));
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Tower), {{1, 2}, {5}}, 1);
    // The index picks the rule's place on the controller: 1 here, so it is read back with at(1)
    // below.
    rule.DoorIdx = 1;
    rule.TimeZoneID = kDayShift;
    rule.ResetTime = 30;
    Nexa::AcsAntiPassBackUserVector persons{Person(1), Person(2), Person(3)};
    m_page->SaveCentralAntiPassBack(rule, persons, 1);

    const Sim::SimAuthority kept = Kept(Tower);
    QCOMPARE(kept.centralAntiPassBacks.size(), size_t(1));
    const Sim::SimCentralAntiPassBack& written = kept.centralAntiPassBacks.at(1);
    QCOMPARE(written.readerGroups, (ReaderSets{{"1", "2"}, {"5"}}));
    QCOMPARE(written.timeZoneIndex, 0);  // slot 1, minus 1
    QVERIFY(written.enable);
    QCOMPARE(written.name, std::string("Tower loop"));
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/1")});
    QStringList cards;
    Sim::DeviceRecord tower;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kSerials[Tower], &tower));
    for (const Sim::SimCard& card : tower.cards)
        cards << QString::fromStdString(card.cardNo);
    // The order in which cards reached the controller is not part of the check.
    cards.sort();
    QCOMPARE(cards, (QStringList{"CC000001", "CC000002", "CC000003"}));
    QCOMPARE(RowCount(), 1);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColName), QStringLiteral("Tower loop"));
    QCOMPARE(StoredRules().size(), size_t(1));

    // A fourth rule slot does not exist on the controller: nothing is stored and no slot is taken.
    Nexa::AcsAntiPassBack_t fourth = Rule(Id(Tower), {{3}}, 1);
    fourth.DoorIdx = 3;
    fourth.TimeZoneID = kDayShift;
    Nexa::AcsAntiPassBackUserVector none;
    m_page->SaveCentralAntiPassBack(fourth, none, 1);
    QCOMPARE(RowCount(), 1);
    QCOMPARE(StoredRules().size(), size_t(1));
    // The fourth rule names the same zone, so counting it would have given "7/1/2".
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/1")});
}

void TestAntiPassBackListWidget::refusedCentralSaveKeepsSlotCounts()
{
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Tower), {{1}, {3}}, 1);
    rule.TimeZoneID = kDayShift;
    Nexa::AcsAntiPassBackUserVector none;
    m_page->SaveCentralAntiPassBack(rule, none, 1);
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/1")});
    QCOMPARE(RowCount(), 1);

    // An edit to the all-day zone that the controller refuses keeps the rule's zone and its one use.
    SetRuleAnswer(Tower, Sim::SimConfigAnswer::Refuse);
    // The edit works on a copy of the page's rule, so unchanged fields keep their values and the
    // cache is untouched until a save succeeds.
    Nexa::AcsAntiPassBack_t edited = m_page->Rules().at(0);
    edited.TimeZoneID = 255;
    edited.AntiPassBackName = QStringLiteral("Renamed");
    m_page->SaveCentralAntiPassBack(edited, none, 2);
    // Giving the old zone back before the controller answered would show here as "7/1/0".
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/1")});
    QCOMPARE(StoredRules().at(0).TimeZoneID, kDayShift);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColName), QStringLiteral("Tower loop"));

    // Taken, the old zone's use is given back.
    SetRuleAnswer(Tower, Sim::SimConfigAnswer::Answer);
    m_page->SaveCentralAntiPassBack(edited, none, 2);
    // The row stays with its slot number and a count of 0; only the use is given back. The all-day
    // zone adds no row of its own.
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/0")});
    QCOMPARE(StoredRules().at(0).TimeZoneID, 255u);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColName), QStringLiteral("Renamed"));
    // The all-day zone takes no slot and goes to the controller as -1, whereas slot 1 goes as 0.
    QCOMPARE(Kept(Tower).centralAntiPassBacks.at(0).timeZoneIndex, -1);
}

void TestAntiPassBackListWidget::noSecondActionDuringAWait()
{
    AddOfficeRule();
    SetRuleAnswer(Office, Sim::SimConfigAnswer::Silent);
    LXGUI::LXSwitchButton* enable = m_page->EnableSwitch(0);
    // With a rule ticked, the delete click below would have something to delete, so a missing
    // confirmation means the click was ignored.
    m_page->Model()->item(0, AntiPassBackListWidget::ColCheck)->setCheckState(Qt::Checked);
    // Shows that the timer's code ran to its end. A failed QVERIFY in the lambda leaves only the
    // lambda.
    bool tried = false;
    // While the switch's answers are awaited, the operator toggles again and asks to delete.
    QTimer::singleShot(300, m_page.get(), [&] {
        QVERIFY(m_page->AnswerWait()->IsBusy());
        QTest::mouseClick(enable, Qt::LeftButton);
        QTest::mouseClick(m_page->DeleteButton(), Qt::LeftButton);
        tried = true;
    });
    // The click returns only when the wait is over, and the wait keeps handling events. That is
    // why the timer fires inside it, the captured locals are still alive, and the checks below
    // need no further waiting.
    QTest::mouseClick(enable, Qt::LeftButton);
    QVERIFY(tried);
    QVERIFY(!m_page->AnswerWait()->IsBusy());
    // No confirmation was asked, the rule stays, and the first switch went back when its wait failed.
    QCOMPARE(m_answers->Shown().size(), 1);
    QCOMPARE(m_answers->LastText(), QStringLiteral("Office Doors:Down Failure;\r\n"));
    QCOMPARE(RowCount(), 1);
    QCOMPARE(StoredRules().size(), size_t(1));
    QVERIFY(enable->isToggled());
}

void TestAntiPassBackListWidget::deletingCheckedRulesStopsAtTheFirstFailure()
{
    AddOfficeRule();
    Nexa::AcsAntiPassBack_t central = Rule(Id(Tower), {{1}, {3}}, 1);
    central.TimeZoneID = kDayShift;
    Nexa::AcsAntiPassBackUserVector none;
    m_page->SaveCentralAntiPassBack(central, none, 1);
    // Row 0 is the office rule and row 1 the tower rule, in the order they were added.
    QCOMPARE(RowCount(), 2);
    // Both ticked at once with the header's select-all box.
    QVERIFY(ClickHeaderBox(m_page->Table()));
    QCOMPARE(m_page->Model()->CheckedRows(AntiPassBackListWidget::ColCheck), (QList<int>{0, 1}));

    // Rows go from the last: the centralised rule is deleted, then the office controller refuses.
    SetRuleAnswer(Office, Sim::SimConfigAnswer::Refuse);
    // Deleting from the last row keeps the numbers of the rows still to come valid. Here row 1
    // goes first, then row 0 fails and stays.
    QTest::mouseClick(m_page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(m_answers->Shown().size(), 2);
    QCOMPARE(m_answers->Shown().at(0).text, QStringLiteral("Are you sure to delete the selected antipassback?"));
    QCOMPARE(m_answers->LastText(), QStringLiteral("Office Doors Failed to Delete\r\n"));
    QCOMPARE(RowCount(), 1);
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColDevice), QStringLiteral("Office Doors"));
    QCOMPARE(StoredRules().size(), size_t(1));
    // Deleting a centralised rule leaves its entry on the controller, switched off.
    QVERIFY(!Kept(Tower).centralAntiPassBacks.at(0).enable);
    QCOMPARE(Slots(), QStringList{QStringLiteral("7/1/0")});

    // Taken: the office rule goes, its doors switched off.
    SetRuleAnswer(Office, Sim::SimConfigAnswer::Answer);
    m_page->Model()->item(0, AntiPassBackListWidget::ColCheck)->setCheckState(Qt::Checked);
    QTest::mouseClick(m_page->DeleteButton(), Qt::LeftButton);
    QCOMPARE(RowCount(), 0);
    QVERIFY(StoredRules().empty());
    // Deleting a local rule switches its controller's doors off, just as turning its switch off
    // does.
    QCOMPARE(Kept(Office).ruleEnable, (std::map<int, bool>{{0, false}, {1, false}, {2, false}, {3, false}}));
}

// The rename is simulated by emitting the signal itself, while the deletion goes through the logic
// layer.
void TestAntiPassBackListWidget::rowsFollowRenamedAndDeletedControllers()
{
    AddOfficeRule();
    emit m_rights->SignalDeviceNameChange(Id(Office), QStringLiteral("Front Office"));
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColDevice), QStringLiteral("Front Office"));
    // Another controller that shares the low 32 bits of the id is not this one.
    emit m_rights->SignalDeviceNameChange(Id(Office) + (qint64(1) << 33), QStringLiteral("Elsewhere"));
    QCOMPARE(Cell(0, AntiPassBackListWidget::ColDevice), QStringLiteral("Front Office"));

    const Sim::SimAuthority before = Kept(Office);
    QCOMPARE(LogicSite::Logic()->DeleteDevice(Id(Office)), 0);
    // The row may go only after DeleteDevice has returned, so the check waits for it.
    QTRY_COMPARE(RowCount(), 0);
    QVERIFY(StoredRules().empty());
    // Unlike deleting the rule, deleting the controller from the client writes nothing to its
    // doors: the switches stay as the rule left them, and the operator sees no message.
    QCOMPARE(Kept(Office).ruleEnable, before.ruleEnable);
    QVERIFY(m_answers->Shown().isEmpty());
}

// Supplies a main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestAntiPassBackListWidget)
#include "tst_antipassbacklistwidget.moc"
