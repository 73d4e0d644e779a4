// Anti-passback rules handed to the access-control logic: which rule fits which controller, the doors a
// rule's routes concern, the records a centralised controller takes, and what each controller of the
// simulated site keeps after a rule went out (routes and per-door switches, or the one record).
#include <sqlite3.h>

#include <QtTest>

#include <array>
#include <memory>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"
#include "support/testdeadline.h"

namespace {

// One, Two, Three and Four have that many doors; Central has sub-controllers (the expand list).
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="One" serial="APB-1" address="10.8.7.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Two" serial="APB-2" address="10.8.7.2" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/><Reader name="R2" entry="false"/></Door>
    <Door name="D2"><Reader name="R3" entry="true"/><Reader name="R4" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Three" serial="APB-3" address="10.8.7.3" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/></Door>
    <Door name="D2"><Reader name="R2" entry="true"/></Door>
    <Door name="D3"><Reader name="R3" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Four" serial="APB-4" address="10.8.7.4" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/></Door>
    <Door name="D2"><Reader name="R2" entry="true"/></Door>
    <Door name="D3"><Reader name="R3" entry="true"/></Door>
    <Door name="D4"><Reader name="R4" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Central" serial="APB-5" address="10.8.7.5" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="East"/>
    <Door name="C1" subControl="1"><Reader name="C1 R" entry="true"/></Door>
  </Device>
</SimSite>
)";

// The enumerators index kSerials and are passed to m_site.Id(), so they follow the device order of
// kSiteXml and of the list given to StartLogic. A new device goes in at the same position in all
// of them.
enum Device { One, Two, Three, Four, Central };
const char* const kSerials[] = {"APB-1", "APB-2", "APB-3", "APB-4", "APB-5"};
// Ids above 32 bits, as a grown installation has.
constexpr qint64 kFirstId = (qint64(1) << 32) + 40;

using ReaderSets = std::vector<std::vector<std::string>>;
using Routes = std::vector<std::vector<int32_t>>;
using Flags = std::vector<int>;
using KeptRoutes = std::map<int, ReaderSets>;
using DoorSwitches = std::map<int, bool>;


// Each inner list becomes one route. The defaults give a switched-on rule of type 0, the type for
// controllers without sub-controllers. Index, name and time zone are not set here; tests that
// compare them fill them in afterwards.
Nexa::AcsAntiPassBack_t Rule(qint64 deviceId, const Routes& routes, int32_t enable = 1, int32_t type = 0)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.DeviceID = deviceId;
    rule.Enable = enable;
    rule.AntiPassBackType = type;
    for (const auto& readers : routes) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}

// Returns a snapshot by value, so it has to be taken after the call under test; a copy taken
// earlier does not follow later writes.
Sim::SimAuthority Kept(Device device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record.authority;
}

// Numbers the doors from 0 in the order given: Switches({false, true}) yields {0: false, 1: true}.
std::map<int, bool> Switches(std::initializer_list<bool> doors)
{
    std::map<int, bool> switches;
    int door = 0;
    for (const bool on : doors)
        switches[door++] = on;
    return switches;
}

} // namespace

// QTest::addColumn and QFETCH need these registrations. The macro takes a single argument, so a
// type with a comma in it, such as std::map<int, bool>, can be registered only through an alias
// like the ones above.
Q_DECLARE_METATYPE(Routes)
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(ReaderSets)
Q_DECLARE_METATYPE(Device)
Q_DECLARE_METATYPE(KeptRoutes)
Q_DECLARE_METATYPE(DoorSwitches)

class TestAuthorityAntiPassBack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs init() and cleanup() around each data row, not just around each test function,
    // so no row sees the store or the controller state of the row before.
    void init();
    void cleanup();
    // A slot ending in _data supplies the rows for the slot of the same name without the ending.
    // The two names must be changed together, or the test loses its table.
    void doorFlags_data();
    void doorFlags();
    void antiPassBackRecords_data();
    void antiPassBackRecords();
    void interlockRecords_data();
    void interlockRecords();
    void typeMustFitTheDevice_data();
    void typeMustFitTheDevice();
    void routesAndDoorSwitches_data();
    void routesAndDoorSwitches();
    void offlineOrUnknownDeviceGetsNothing();
    void stopEndsTheDoorSwitchesNotTheRoutes();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    // The handle belongs to m_persons and is replaced with it for every row, so it must not be
    // kept beyond cleanup().
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }

    LogicSite m_site;
    // Borrowed from the logic and never deleted here.
    MeridLogic::IAccessControl* m_access = nullptr;
    // Built once for the whole run, while each row's RightManagerAnalyse gets a raw pointer to it.
    // It therefore has to outlive all of them.
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    // Holds raw pointers to m_expand and m_persons. Being declared last it is destroyed first, the
    // same order that cleanup() keeps by hand.
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityAntiPassBack::initTestCase()
{
    // Set before StartLogic enters the devices. The start value is 4294967336; cut down to 32 bits
    // it would be 40, so a device id squeezed through an int no longer finds its controller.
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml,
                              {{"One", "10.8.7.1"},
                               {"Two", "10.8.7.2"},
                               {"Three", "10.8.7.3"},
                               {"Four", "10.8.7.4"},
                               {"Central", "10.8.7.5"}},
                              false));
    // The cast gives null when the module is missing or is not an access-control one, and the
    // check below then stops the run before the pointer is used.
    m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(m_access);
    m_access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), m_access, nullptr));
    // Membership in the expand list is what makes a controller a centralised one for these tests.
    // If Central were missing from it, or Two were on it, the rows of typeMustFitTheDevice would
    // exercise the wrong case.
    QVERIFY(m_expand->DeviceIsInExpandList(Id(Central)));
    QVERIFY(!m_expand->DeviceIsInExpandList(Id(Two)));
}

void TestAuthorityAntiPassBack::cleanupTestCase()
{
    // The model was built on the logic, so it goes before the logic is stopped.
    m_expand.reset();
    m_site.StopLogic();
}

void TestAuthorityAntiPassBack::init()
{
    // The simulated site lives on between rows. The tests compare whole maps or ask for empty
    // ones, so routes, switches, centralised rules or interlocks left by an earlier row would make
    // a later one fail.
    for (const char* serial : kSerials)
        Sim::Site::Instance()->WriteAccessRule(serial, [](Sim::SimAuthority& kept) {
            kept.ruleEnable.clear();
            kept.openDoorRoutes.clear();
            kept.centralAntiPassBacks.clear();
            kept.abLocks.clear();
            return true;
        });
    // The person store is opened first, because the manager below works on its SQLite handle.
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Store());
    // Emptied after both databases are set up, so the only slots taken are those that
    // antiPassBackRecords inserts itself.
    QVERIFY(SqliteExec(Store(), "DELETE FROM ACS_DEVICE_TIMEGROUP"));
}

void TestAuthorityAntiPassBack::cleanup()
{
    // The manager goes before the person store, since it still points to that store and its
    // handle.
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

// The numbers in a route are reader numbers counted from 1. With two doors, 1 and 2 belong to door
// 0 and 3 and 4 to door 1; with four doors, number n belongs to door n - 1; with a single door any
// number means door 0. Three or forty doors have no such mapping and get no flag.
void TestAuthorityAntiPassBack::doorFlags_data()
{
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<int>("doorCount");
    QTest::addColumn<Flags>("flagged");
    QTest::newRow("no route") << Routes{} << 4 << Flags{};
    QTest::newRow("one door, any number") << Routes{{7}} << 1 << Flags{0};
    QTest::newRow("two doors, 1 or 2") << Routes{{2}} << 2 << Flags{0};
    QTest::newRow("two doors, 3 or 4") << Routes{{4}} << 2 << Flags{1};
    QTest::newRow("two doors, both") << Routes{{1}, {3}} << 2 << Flags{0, 1};
    // 4, 2 and 1 give doors 3, 1 and 0. The expected list is ascending because the test collects
    // the flags by door index, not in route order.
    QTest::newRow("four doors, each number") << Routes{{4, 2}, {1}} << 4 << Flags{0, 1, 3};
    // 5 and 32 lie above the four doors and 0 lies below the first reader number, so all three are
    // dropped.
    QTest::newRow("four doors, numbers past 4") << Routes{{5, 32, 0}} << 4 << Flags{};
    QTest::newRow("three doors") << Routes{{1, 2, 3}} << 3 << Flags{};
    // Forty is more than the 32 entries of the flag array, and the call must still come back with
    // all of them cleared.
    QTest::newRow("forty doors") << Routes{{1, 2, 3}} << 40 << Flags{};
}

void TestAuthorityAntiPassBack::doorFlags()
{
    QFETCH(Routes, routes);
    QFETCH(int, doorCount);
    QFETCH(Flags, flagged);
    std::array<bool, 32> flags;
    // Starting from all true makes the call clear the flags itself. From an all-false array the
    // rows that expect nothing would pass even if the call did nothing.
    flags.fill(true);
    RightManagerAnalyse::GetAntiPassBackDoorFlags(Rule(1, routes), doorCount, flags);
    Flags got;
    for (size_t door = 0; door < flags.size(); ++door)
        if (flags[door])
            got.push_back(int(door));
    QCOMPARE(got, flagged);
}

// Slots of the zones on Central: zone 7 in slot 1, zone 8 in slot 6; a zone without a slot gets the lowest
// slot no longer used (4), or one above the highest in use on a device without free slots.
void TestAuthorityAntiPassBack::antiPassBackRecords_data()
{
    // zoneIndex is the device slot minus one, and -1 stands for all day. freeSlot adds a row for
    // slot 4 of Central with a use count of 0.
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<int>("enable");
    QTest::addColumn<uint>("timeZone");
    QTest::addColumn<bool>("freeSlot");
    QTest::addColumn<ReaderSets>("groups");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("zoneIndex");
    // A rule without routes is never enabled, though Enable is 1. Its zone is still looked up:
    // zone 7 has slot 1, hence index 0.
    QTest::newRow("no routes stays off") << Routes{} << 1 << 7u << true << ReaderSets{} << false << 0;
    // Zone 8 sits in slot 6, which gives index 5. The reader numbers come out as text, in the same
    // grouping.
    QTest::newRow("routes, switched on") << Routes{{1, 3}, {12}} << 1 << 8u << true
                                         << ReaderSets{{"1", "3"}, {"12"}} << true << 5;
    QTest::newRow("routes, switched off") << Routes{{2}} << 0 << 7u << true << ReaderSets{{"2"}} << false << 0;
    QTest::newRow("all day 255") << Routes{{1}} << 1 << 255u << true << ReaderSets{{"1"}} << true << -1;
    QTest::newRow("all day 0") << Routes{{1}} << 1 << 0u << true << ReaderSets{{"1"}} << true << -1;
    // Zone 9 has no slot. Slot 4 is recorded with no users, so it is taken over, giving index 3.
    QTest::newRow("no slot, a freed one") << Routes{{1}} << 1 << 9u << true << ReaderSets{{"1"}} << true << 3;
    // Only slots 1 and 6 are recorded for Central and both are in use, so the zone goes to slot 7,
    // index 6. The gap between them is not filled.
    QTest::newRow("no slot, none freed") << Routes{{1}} << 1 << 9u << false << ReaderSets{{"1"}} << true << 6;
}

void TestAuthorityAntiPassBack::antiPassBackRecords()
{
    QFETCH(Routes, routes);
    QFETCH(int, enable);
    QFETCH(uint, timeZone);
    QFETCH(bool, freeSlot);
    QFETCH(ReaderSets, groups);
    QFETCH(bool, enabled);
    QFETCH(int, zoneIndex);
    const QByteArray central = QByteArray::number(Id(Central));
    // The row for device 99 is a trap: its slot 2 is unused and lower than 4, so a search that
    // forgot the device would hand out index 1.
    QVERIFY(SqliteExec(Store(), ("INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber) "
                           "VALUES (7, " + central + ", 1, 2), (8, " + central + ", 6, 1), (3, 99, 2, 0)" +
                           (freeSlot ? ", (5, " + central + ", 4, 0)" : QByteArray()))
                              .constData()));
    Nexa::AcsAntiPassBack_t rule = Rule(Id(Central), routes, enable, 1);
    // The rule's index becomes nRuleIndex of the record, unchanged, whereas the time zone id is
    // turned into a slot index.
    rule.DoorIdx = 2;
    rule.TimeZoneID = timeZone;
    rule.AntiPassBackName = QStringLiteral("Lobby loop");
    MeridLogic::AcsCentralAntiPassBack_t record;
    m_rights->ToAntiPassBackConfig(rule, record);
    ReaderSets got;
    for (const auto& group : record.vecReaderGroups) {
        // The count is stored beside the list, so the two have to agree.
        QCOMPARE(group.nReaderCount, int32_t(group.vecReaders.size()));
        got.push_back(group.vecReaders);
    }
    QCOMPARE(got, groups);
    QCOMPARE(record.bEnable, enabled);
    QCOMPARE(record.nTimeZoneIndex, zoneIndex);
    QCOMPARE(record.nRuleIndex, 2u);
    QCOMPARE(record.strName, std::string("Lobby loop"));
}

// An interlock is enabled only if it has a queue, is switched on and is not marked as deleted
// (operation 3). The last row meets the first two conditions and is still off, while its queues
// stay in the record.
void TestAuthorityAntiPassBack::interlockRecords_data()
{
    QTest::addColumn<Routes>("queues");
    QTest::addColumn<int>("enable");
    QTest::addColumn<int>("operation");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("queues, on") << Routes{{1, 2}, {3}} << 1 << 0 << true;
    QTest::newRow("queues, off") << Routes{{1, 2}} << 0 << 0 << false;
    QTest::newRow("no queue") << Routes{} << 1 << 0 << false;
    QTest::newRow("deleted with queues") << Routes{{1, 2}} << 1 << 3 << false;
}

void TestAuthorityAntiPassBack::interlockRecords()
{
    QFETCH(Routes, queues);
    QFETCH(int, enable);
    QFETCH(int, operation);
    QFETCH(bool, enabled);
    Nexa::AcsMultiDoorLock_t interlock;
    interlock.DeviceID = Id(Central);
    interlock.MultiDoorLockIdx = 1;
    // 255 means all day here as well, so the record is expected to carry -1 and no slot is needed.
    interlock.TimeZoneID = 255;
    interlock.MultiDoorLockName = QStringLiteral("Vault");
    interlock.Enable = enable;
    interlock.OperatorType = operation;
    for (const auto& doors : queues) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.vecDoorIndex = doors;
        interlock.vecDoorQueue.push_back(queue);
    }
    MeridLogic::AbLockConfig record;
    m_rights->ToMultiDoorConfig(interlock, record);
    Routes got;
    for (const auto& group : record.vecDoorGroups) {
        QCOMPARE(group.nDoorCount, int32_t(group.vecDoors.size()));
        got.push_back(group.vecDoors);
    }
    QCOMPARE(got, queues);
    QCOMPARE(record.bEnable, enabled);
    QCOMPARE(record.nLockIndex, 1);
    QCOMPARE(record.nTimeZoneIndex, -1);
    QCOMPARE(record.strName, std::string("Vault"));

    // The logic hands the record to the controller as it is, switched off too.
    QCOMPARE(m_access->SetAbLock(Id(Central), record), 0);
    const Sim::SimAuthority kept = Kept(Central);
    // Checked before at(), which throws on a missing key; this way a missing record shows up as an
    // ordinary test failure.
    QCOMPARE(kept.abLocks.count(1), size_t(1));
    QCOMPARE(kept.abLocks.at(1).doorGroups, queues);
    QCOMPARE(kept.abLocks.at(1).enable, enabled);
}

// Type 1 goes only to a device with sub-controllers and type 0 only to one without. Type 2 goes to
// neither kind.
void TestAuthorityAntiPassBack::typeMustFitTheDevice_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("handed");
    QTest::newRow("centralised rule, centralised device") << Central << 1 << true;
    QTest::newRow("centralised rule, ordinary device") << Two << 1 << false;
    QTest::newRow("ordinary rule, centralised device") << Central << 0 << false;
    QTest::newRow("unknown type") << Central << 2 << false;
    QTest::newRow("unknown type, ordinary device") << One << 2 << false;
}

void TestAuthorityAntiPassBack::typeMustFitTheDevice()
{
    QFETCH(Device, device);
    QFETCH(int, type);
    QFETCH(bool, handed);
    Nexa::AcsAntiPassBack_t rule = Rule(Id(device), {{1}, {2}}, 1, type);
    rule.DoorIdx = 1;
    rule.AntiPassBackName = QStringLiteral("Gate");
    QCOMPARE(m_rights->DownAntiPassBackToDevice(rule), handed);
    const Sim::SimAuthority kept = Kept(device);
    // Checked in every row: a centralised rule must not leave routes or door switches behind, and
    // a refused rule must not leave anything at all.
    QVERIFY(kept.openDoorRoutes.empty());
    QVERIFY(kept.ruleEnable.empty());
    QCOMPARE(kept.centralAntiPassBacks.size(), size_t(handed ? 1 : 0));
    if (handed) {
        // The controller files the record under the rule's index, 1 here, not under a key or a
        // device id.
        const Sim::SimCentralAntiPassBack& central = kept.centralAntiPassBacks.at(1);
        QCOMPARE(central.readerGroups, (ReaderSets{{"1"}, {"2"}}));
        QVERIFY(central.enable);
        QCOMPARE(central.timeZoneIndex, -1);
        QCOMPARE(central.name, std::string("Gate"));
    }
}

// A slot holds two routes. Slot 0 takes the first two and slot 1 the next two; later slots repeat
// the last pair. With a single route, slot 0 has no entry and slots 1 to 3 hold two empty sets.
void TestAuthorityAntiPassBack::routesAndDoorSwitches_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<Routes>("routes");
    QTest::addColumn<int>("enable");
    QTest::addColumn<KeptRoutes>("kept");
    QTest::addColumn<DoorSwitches>("switches");
    // Two empty reader sets. This is not the same as an absent slot, because the maps are compared
    // whole.
    const ReaderSets none(2);
    const ReaderSets firstPair{{"1", "2"}, {"3"}};
    // On a two-door controller reader 3 belongs to the second door, so door 1 is switched on and
    // door 0 is explicitly switched off.
    QTest::newRow("one route holding door 3")
        << Two << Routes{{3}} << 1 << KeptRoutes{{1, none}, {2, none}, {3, none}}
        << Switches({false, true});
    // Enable 0 changes the door switches alone; the route slots come out as in the row above.
    QTest::newRow("one route, switched off")
        << Two << Routes{{3}} << 0 << KeptRoutes{{1, none}, {2, none}, {3, none}}
        << Switches({false, false});
    QTest::newRow("four routes")
        << Four << Routes{{1}, {2}, {3}, {4}} << 1
        << KeptRoutes{{0, {{"1"}, {"2"}}},
                                     {1, {{"3"}, {"4"}}},
                                     {2, {{"3"}, {"4"}}},
                                     {3, {{"3"}, {"4"}}}}
        << Switches({true, true, true, true});
    // Readers 1, 2 and 3 switch on doors 0, 1 and 2. Door 3 appears in no route and is sent an
    // explicit off.
    QTest::newRow("two routes repeat in every slot")
        << Four << Routes{{1, 2}, {3}} << 1
        << KeptRoutes{{0, firstPair}, {1, firstPair}, {2, firstPair}, {3, firstPair}}
        << Switches({true, true, true, false});
    // The routes go out as usual, but no reader can be matched to a door when there are three of
    // them, so each door is written as off.
    QTest::newRow("three doors are never switched on")
        << Three << Routes{{1}, {2}} << 1
        << KeptRoutes{{0, {{"1"}, {"2"}}}, {1, {{"1"}, {"2"}}}, {2, {{"1"}, {"2"}}}, {3, {{"1"}, {"2"}}}}
        << Switches({false, false, false});
    // No slot is written at all, yet the doors are still switched off, which ends a rule that was
    // active before.
    QTest::newRow("no route switches every door off")
        << Two << Routes{} << 1 << KeptRoutes{} << Switches({false, false});
    QTest::newRow("one door") << One << Routes{{5}} << 1
                              << KeptRoutes{{1, none}, {2, none}, {3, none}} << Switches({true});
}

void TestAuthorityAntiPassBack::routesAndDoorSwitches()
{
    QFETCH(Device, device);
    QFETCH(Routes, routes);
    QFETCH(int, enable);
    QFETCH(KeptRoutes, kept);
    QFETCH(DoorSwitches, switches);
    // The rule keeps the default type 0, which all devices in this table accept.
    QVERIFY(m_rights->DownAntiPassBackToDevice(Rule(Id(device), routes, enable)));
    const Sim::SimAuthority held = Kept(device);
    QCOMPARE(held.openDoorRoutes, kept);
    QCOMPARE(held.ruleEnable, switches);
    QVERIFY(held.centralAntiPassBacks.empty());
}

void TestAuthorityAntiPassBack::offlineOrUnknownDeviceGetsNothing()
{
    // An id that belongs to none of the five devices.
    QVERIFY(!m_rights->DownAntiPassBackToDevice(Rule(Id(Central) + 1000, {{1}, {2}})));
    // The logic notices the lost connection only after a while, so the test waits until it reports
    // the device as offline; otherwise the download could still start.
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerials[Two], false));
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(Id(Two)), 5000);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!m_rights->DownAntiPassBackToDevice(Rule(Id(Two), {{1}, {3}})));
    // Nothing was tried: no wait for routes or doors, whose limit is far beyond this.
    QVERIFY2(clock.elapsed() < KorvaneTest::WaitMs(500), qPrintable(QString::number(clock.elapsed())));
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerials[Two], true));
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(Id(Two)), 10000);
    // Read after the controller is back, so a rule that was held and delivered on reconnection
    // would be noticed too.
    const Sim::SimAuthority kept = Kept(Two);
    QVERIFY(kept.openDoorRoutes.empty());
    QVERIFY(kept.ruleEnable.empty());
}

void TestAuthorityAntiPassBack::stopEndsTheDoorSwitchesNotTheRoutes()
{
    // The operator's stop arrives during the first wait, after the first route went out.
    QTimer::singleShot(0, m_rights.get(), [this] { m_rights->StopDownload(); });
    // The queued stop can run only once the download processes events while waiting. It does not
    // turn the result into a failure: all four route slots are still written, and only the door
    // switches that follow them are skipped.
    QVERIFY(m_rights->DownAntiPassBackToDevice(Rule(Id(Four), {{1}, {2}, {3}, {4}})));
    const Sim::SimAuthority kept = Kept(Four);
    QCOMPARE(kept.openDoorRoutes.size(), size_t(4));
    QVERIFY(kept.ruleEnable.empty());
}

QTEST_MAIN(TestAuthorityAntiPassBack)
#include "tst_authorityantipassback.moc"
