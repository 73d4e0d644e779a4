// The full re-synchronisation of one controller against the simulated site: what a standard, a centralised
// and a gate-lane controller hold afterwards, a stop during the person step, and the failure lines.
#include <sqlite3.h>

#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"
#include "support/keptconfig.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Plain" serial="RS-1" address="10.8.6.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="P1"><Reader name="P1 In" entry="true"/><Reader name="P1 Out" entry="false"/></Door>
    <Door name="P2"><Reader name="P2 In" entry="true"/><Reader name="P2 Out" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Central" serial="RS-2" address="10.8.6.2" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="East"/>
    <Door name="C1" subControl="1"><Reader name="C1 In" entry="true"/><Reader name="C1 Out" entry="false"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Gates" serial="RS-3" address="10.8.6.3" port="37777" typeCode="12"
          accessClass="asg">
    <User name="admin" password="pw"/>
    <Door name="Lane 1"><Reader name="L1 In" entry="true"/><Reader name="L1 Out" entry="false"/></Door>
    <Door name="Lane 2"><Reader name="L2 In" entry="true"/><Reader name="L2 Out" entry="false"/></Door>
  </Device>
</SimSite>
)";

enum Device { Plain, Central, Gates };
// What the controller's store holds before a re-synchronisation.
enum StoredRule { StoredAntiPassBack, StoredInterlock, NoStoredRule };
const char* const kSerials[] = {"RS-1", "RS-2", "RS-3"};
const char* const kStaleCard = "EE000099";

Sim::DeviceRecord Controller(Device device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record;
}

// "card/person ID" of the cards the controller holds, sorted.
QStringList Cards(Device device)
{
    QStringList cards;
    for (const Sim::SimCard& card : Controller(device).cards)
        cards << QString::fromStdString(card.cardNo + "/" + card.personId);
    cards.sort();
    return cards;
}

// Rules left on a controller from before: the re-synchronisation must switch them off.
void LeaveStaleRules(Device device)
{
    Sim::Site::Instance()->WriteAccessRule(kSerials[device], [](Sim::SimAuthority& kept) {
        kept.ruleEnable = {{0, true}, {1, true}};
        kept.openDoorRoutes = {{0, {{"2"}, {"1"}}}};
        kept.centralAntiPassBacks.clear();
        kept.abLocks.clear();
        for (uint32_t index = 0; index < 3; ++index) {
            kept.centralAntiPassBacks[index].enable = true;
            kept.centralAntiPassBacks[index].readerGroups = {{"1", "2"}};
            kept.abLocks[int32_t(index)].enable = true;
            kept.abLocks[int32_t(index)].doorGroups = {{0, 1}};
        }
        return true;
    });
    Sim::SimCard stale;
    stale.cardNo = kStaleCard;
    stale.personId = "9999";
    Sim::Site::Instance()->InsertCard(kSerials[device], stale);
}

// The interlock setting the device download wrote, or none.
bool KeptInterlock(Device device, DoorLockCfg_t& lock)
{
    return KeptConfig(kSerials[device], "AccessControlGeneral", -1, lock);
}

bool KeptDoor(Device device, int door, DoorCfg_t& config)
{
    return KeptConfig(kSerials[device], "AccessControl", door, config);
}

Nexa::AcsAntiPassBack_t AntiPassBack(qint64 deviceId, int32_t type, int32_t doorIndex,
                                     const std::vector<std::vector<int32_t>>& routes)
{
    Nexa::AcsAntiPassBack_t rule;
    rule.KeyID = 1;
    rule.DeviceID = deviceId;
    rule.AntiPassBackName = QStringLiteral("Lobby");
    rule.AntiPassBackType = type;
    rule.DoorIdx = doorIndex;
    rule.Enable = 1;
    rule.TimeZoneID = 255;
    uint32_t key = 0;
    for (const auto& readers : routes) {
        Nexa::AcsAntiPassBackRoute_t route;
        route.KeyID = ++key;
        route.AntiPassBackID = rule.KeyID;
        route.vecReaders = readers;
        rule.vecRoutes.push_back(route);
    }
    return rule;
}

Nexa::AcsMultiDoorLock_t Interlock(qint64 deviceId, int32_t lockType, int32_t lockIndex)
{
    Nexa::AcsMultiDoorLock_t lock;
    lock.KeyID = 1;
    lock.DeviceID = deviceId;
    lock.MultiDoorLockName = QStringLiteral("Airlock");
    lock.MultiDoorLockIdx = lockIndex;
    lock.TimeZoneID = 255;
    lock.LockType = lockType;
    lock.Enable = 1;
    Nexa::AcsMultiDoorQueue_t queue;
    queue.vecDoorIndex = {1, 2};
    lock.vecDoorQueue.push_back(queue);
    return lock;
}

} // namespace

Q_DECLARE_METATYPE(Device)

class TestAuthorityResync : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void controllerWithoutRulesGetsEmptyRecords_data();
    void controllerWithoutRulesGetsEmptyRecords();
    void storedRulesReachTheControllerByItsClass_data();
    void storedRulesReachTheControllerByItsClass();
    void slottedTimeZonesAreWrittenAgain();
    void stopDuringThePersonStepRunsNoRuleStep();
    void failedStepsGiveALineEach_data();
    void failedStepsGiveALineEach();
    void aRuleThatFailsBeforeOneThatGoesFailsTheStep();
    void aRuleWriteTheControllerRefusesFailsTheStep_data();
    void aRuleWriteTheControllerRefusesFailsTheStep();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }

    LogicSite m_site;
    QWidget m_console;
    MeridLogic::IAccessControl* m_access = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityResync::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Plain", "10.8.6.1"}, {"Central", "10.8.6.2"}, {"Gates", "10.8.6.3"}},
                              false));
    m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(m_access);
    m_access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), m_access, nullptr));
    QVERIFY(m_expand->DeviceIsInExpandList(Id(Central)));
    QVERIFY(m_expand->IsAsg(Id(Gates)));
    QVERIFY(!m_expand->DeviceIsInExpandList(Id(Plain)) && !m_expand->IsAsg(Id(Plain)));
}

void TestAuthorityResync::cleanupTestCase()
{
    m_expand.reset();
    m_site.StopLogic();
}

void TestAuthorityResync::init()
{
    for (const Device device : {Plain, Central, Gates}) {
        QVERIFY(Sim::Site::Instance()->ClearCards(kSerials[device]));
        LeaveStaleRules(device);
    }
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Store());
    // Persons 1 and 2 reach both doors of Plain and the lane; person 3 is in a group being deleted.
    const QByteArray plain = QByteArray::number(Id(Plain));
    const QByteArray gates = QByteArray::number(Id(Gates));
    QVERIFY(SqliteExec(
        Store(),
        "DELETE FROM ACM_owner; DELETE FROM ACS_DOOR_GROUP; DELETE FROM ACS_DOOR_GROUP_DOOR; "
        "DELETE FROM ACS_DOOR_GROUP_USER; DELETE FROM ACS_RIGHT_DOWN_EXCEPTION_TASK; DELETE FROM ACS_DEVICE_TIMEGROUP;"
        "DELETE FROM ACS_ANTIPASS; DELETE FROM ACS_ANTIPASS_ROUTE; DELETE FROM ACS_MULTIDOOR; "
        "DELETE FROM ACS_MULTIDOOR_QUEUE; DELETE FROM ACS_FIRSTENTER; DELETE FROM ACS_REMOTECHECK; "
        "DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_STATE, START_DATE, END_DATE) "
        "VALUES (1, '4001', 'Ola Nord', 'EE000001', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(2, '4002', 'Pia Sand', 'EE000002', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00'),"
        "(3, '4003', 'Rui Vale', 'EE000003', 0, '2024-01-01 00:00:00', '2034-01-01 00:00:00');"
        "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) "
        "VALUES (1, 'Staff', 0, 0), (2, 'Leaving', 0, 3);"
        "INSERT INTO ACS_DOOR_GROUP_DOOR (KeyID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
        "(1, 1, " + plain + ", 0, 0), (2, 1, " + plain + ", 1, 0), (3, 1, " + gates + ", 0, 0),"
        "(4, 2, " + plain + ", 0, 0);"
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES "
        "(1, 1, 1, 0), (2, 1, 2, 0), (3, 2, 3, 0);"));
}

void TestAuthorityResync::cleanup()
{
    for (const char* serial : kSerials) {
        Sim::Site::Instance()->SetAuthorityFaults(serial, Sim::SimAuthorityFaults());
        Sim::Site::Instance()->SetOnline(serial, true);
    }
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(Id(Plain)));
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

void TestAuthorityResync::controllerWithoutRulesGetsEmptyRecords_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<QStringList>("cards");
    QTest::newRow("standard") << Plain << QStringList{"EE000001/4001", "EE000002/4002"};
    QTest::newRow("centralised") << Central << QStringList{};
    QTest::newRow("gate lanes") << Gates << QStringList{"EE000001/4001", "EE000002/4002"};
}

void TestAuthorityResync::controllerWithoutRulesGetsEmptyRecords()
{
    QFETCH(Device, device);
    QFETCH(QStringList, cards);
    QString errorText = QStringLiteral("stale");
    QVERIFY(m_rights->RightDataDownDevice(&m_console, Id(device), errorText));
    QCOMPARE(errorText, QString());
    // The controller's own cards are gone; the members of the live group are written.
    QCOMPARE(Cards(device), cards);

    const Sim::SimAuthority kept = Controller(device).authority;
    if (device == Central) {
        // Three switched-off anti-passback groups and three switched-off interlocks through the logic.
        QCOMPARE(kept.centralAntiPassBacks.size(), size_t(3));
        for (const auto& [index, rule] : kept.centralAntiPassBacks) {
            QVERIFY2(!rule.enable, qPrintable(QString::number(index)));
            QCOMPARE(rule.readerGroups, (std::vector<std::vector<std::string>>{{"1"}}));
        }
        QCOMPARE(kept.abLocks.size(), size_t(3));
        for (const auto& [index, lock] : kept.abLocks) {
            QVERIFY2(!lock.enable, qPrintable(QString::number(index)));
            QVERIFY(lock.doorGroups.empty());
        }
        return;
    }
    // One switched-off anti-passback rule of a single route: the later route slots emptied and every door
    // switched off.
    QCOMPARE(kept.openDoorRoutes.at(3), (std::vector<std::vector<std::string>>(2)));
    QCOMPARE(kept.ruleEnable, (std::map<int, bool>{{0, false}, {1, false}}));
    // Nothing goes through the logic's interlock write to a controller outside the expand list.
    QVERIFY(kept.abLocks.at(0).enable);
    DoorLockCfg_t lock;
    QVERIFY(KeptInterlock(device, lock));
    QCOMPARE(lock.nEnable, 0);
}

void TestAuthorityResync::storedRulesReachTheControllerByItsClass_data()
{
    QTest::addColumn<Device>("device");
    QTest::newRow("standard") << Plain;
    QTest::newRow("centralised") << Central;
    QTest::newRow("gate lanes") << Gates;
}

// Each rule kind stored for the controller through its store: a standard controller takes every one, a
// centralised one its anti-passback group and interlock through the logic and no first-card rule, the gate
// lanes no interlock and no first-card rule.
void TestAuthorityResync::storedRulesReachTheControllerByItsClass()
{
    QFETCH(Device, device);
    const qint64 id = Id(device);
    const bool central = device == Central;
    QCOMPARE(m_rights->AddAntiPassBack(central ? AntiPassBack(id, 1, 1, {{1}, {2}})
                                               : AntiPassBack(id, 0, 0, {{1, 2}, {3, 4}})),
             0);
    QCOMPARE(m_rights->AddMultiDoor(Interlock(id, central ? 1 : 0, central ? 1 : 0)), 0);
    Nexa::AcsFirstEnterCard_t firstCard;
    firstCard.KeyID = 1;
    firstCard.DeviceID = id;
    firstCard.DoorID = 0;
    firstCard.TimeZoneID = 255;
    firstCard.Status = 1;
    QCOMPARE(m_rights->AddFirstEnter(firstCard), 0);
    Nexa::AcsRemoteCheck_t remote;
    remote.KeyID = 1;
    remote.DeviceID = id;
    remote.DoorID = 0;
    remote.TimeZoneID = 255;
    remote.Enable = 1;
    QCOMPARE(m_rights->AddRemoteCheck(remote), 0);
    // The stores' caches are read as they are: the editors loaded them long before.
    QString errorText;
    QVERIFY2(m_rights->RightDataDownDevice(&m_console, id, errorText), qPrintable(errorText));

    const Sim::SimAuthority kept = Controller(device).authority;
    DoorCfg_t door;
    if (central) {
        QVERIFY(kept.centralAntiPassBacks.at(1).enable);
        QCOMPARE(kept.centralAntiPassBacks.at(1).readerGroups, (std::vector<std::vector<std::string>>{{"1"}, {"2"}}));
        QVERIFY(kept.abLocks.at(1).enable);
        QCOMPARE(kept.abLocks.at(1).doorGroups, (std::vector<std::vector<int32_t>>{{1, 2}}));
        // A stored rule takes the place of the switched-off records: the other slots are not written.
        QVERIFY(kept.abLocks.at(0).enable);
        QVERIFY(kept.centralAntiPassBacks.at(0).enable);
        return;
    }
    QCOMPARE(kept.openDoorRoutes.at(0), (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
    QCOMPARE(kept.ruleEnable, (std::map<int, bool>{{0, true}, {1, true}}));
    DoorLockCfg_t lock;
    QVERIFY(KeptInterlock(device, lock));
    QVERIFY(KeptDoor(device, 0, door));
    // The remote check reaches every controller; its all-day time zone makes it check always.
    QCOMPARE(door.nRemoteCheckAlways, 1);
    if (device == Plain) {
        QCOMPARE(lock.nEnable, 1);
        QCOMPARE(door.nFirstEnterEnable, 1);
        QCOMPARE(door.nFirstEnterStatus, 1);
    } else {
        // The lanes keep what clearing them left.
        QCOMPARE(lock.nEnable, 0);
        QCOMPARE(door.nFirstEnterEnable, 0);
    }
}

void TestAuthorityResync::slottedTimeZonesAreWrittenAgain()
{
    TimeZoneDay_t monday;
    monday.WeekIndex = 1;
    monday.sections[0] = TimeZoneDay_t::Section{8, 0, 0, 18, 0, 0};
    for (const uint32_t zoneId : {12u, 13u}) {
        TimeZone_t zone;
        zone.TimeZoneID = zoneId;
        zone.TimeZoneName = QStringLiteral("Zone %1").arg(zoneId);
        zone.vecDays.push_back(monday);
        QCOMPARE(m_rights->AddTimeZone(zone), 0);
    }
    // The groups' zones: 12 for the live group on Plain, 13 holding a slot on the lanes only.
    QVERIFY(SqliteExec(Store(), "UPDATE ACS_DOOR_GROUP SET TimeZoneID = DoorGroupID + 11"));
    QVERIFY(m_rights->AddDeviceTimeZoneRef(12, Id(Plain)) >= 0);
    QVERIFY(m_rights->AddDeviceTimeZoneRef(13, Id(Gates)) >= 0);
    const int slot = m_rights->GetDeviceTimeZoneSeq(12, Id(Plain));
    QVERIFY(slot >= 1);
    // A manager started afresh, before any editor filled the time-zone cache.
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Store());
    QString errorText;
    QVERIFY2(m_rights->RightDataDownDevice(&m_console, Id(Plain), errorText), qPrintable(errorText));

    TimeScheduleCfg_t schedule;
    QVERIFY(KeptConfig(kSerials[Plain], "AccessTimeSchedule", slot - 1, schedule));
    QCOMPARE(QByteArray(schedule.szName), QByteArray("Zone 12"));
    QCOMPARE(Controller(Plain).authority.configs.at("AccessTimeSchedule").size(), size_t(1));
}

void TestAuthorityResync::stopDuringThePersonStepRunsNoRuleStep()
{
    // The operator closes the progress window while the persons are written.
    QTimer::singleShot(0, m_rights.get(), [this] { m_rights->StopDownload(); });
    QString errorText;
    QVERIFY(!m_rights->RightDataDownDevice(&m_console, Id(Plain), errorText));
    QCOMPARE(errorText, QStringLiteral("Sync user right failure!"));
    // No anti-passback step ran: the stale switches and routes stay.
    const Sim::SimAuthority kept = Controller(Plain).authority;
    QCOMPARE(kept.ruleEnable.at(0), true);
    QCOMPARE(kept.openDoorRoutes.size(), size_t(1));
    QCOMPARE(m_rights->GetExceptionCount(), 0);
}

void TestAuthorityResync::failedStepsGiveALineEach_data()
{
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("refusedCard");
    QTest::addColumn<qint64>("unknownId");
    QTest::addColumn<QString>("lines");
    QTest::newRow("unknown device") << false << false << qint64(987654321) << QStringLiteral("Device Off");
    QTest::newRow("one refused card") << false << true << qint64(0) << QStringLiteral("Sync user right failure!");
    QTest::newRow("offline") << true << false << qint64(0)
                             << QStringLiteral("Sync user right failure!\r\nSync antipassback failure!\r\n"
                                               "Sync multidoorlock failure!");
}

void TestAuthorityResync::failedStepsGiveALineEach()
{
    QFETCH(bool, offline);
    QFETCH(bool, refusedCard);
    QFETCH(qint64, unknownId);
    QFETCH(QString, lines);
    if (refusedCard) {
        Sim::SimAuthorityFaults faults;
        faults.refusedCards["EE000002"] = 5;
        QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[Plain], faults));
    }
    if (offline) {
        QVERIFY(Sim::Site::Instance()->SetOnline(kSerials[Plain], false));
        QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(Id(Plain)));
    }
    QString errorText;
    QVERIFY(!m_rights->RightDataDownDevice(&m_console, unknownId ? unknownId : Id(Plain), errorText));
    QCOMPARE(errorText, lines);
    // A re-synchronisation keeps no failure row.
    QCOMPARE(m_rights->GetExceptionCount(), 0);
    if (refusedCard) {
        // The other steps still ran.
        QCOMPARE(Controller(Plain).authority.ruleEnable.at(0), false);
    }
}

// The anti-passback step is one result for all the controller's rules: a later rule that goes through
// does not cover one that did not.
void TestAuthorityResync::aRuleThatFailsBeforeOneThatGoesFailsTheStep()
{
    const qint64 id = Id(Plain);
    // A centralised rule cannot be sent to a standard controller; the standard one after it can.
    QCOMPARE(m_rights->AddAntiPassBack(AntiPassBack(id, 1, 1, {{1}, {2}})), 0);
    Nexa::AcsAntiPassBack_t standard = AntiPassBack(id, 0, 0, {{1, 2}, {3, 4}});
    standard.KeyID = 2;
    for (Nexa::AcsAntiPassBackRoute_t& route : standard.vecRoutes)
        route.AntiPassBackID = standard.KeyID;
    QCOMPARE(m_rights->AddAntiPassBack(standard), 0);
    QString errorText;
    QVERIFY(!m_rights->RightDataDownDevice(&m_console, id, errorText));
    QCOMPARE(errorText, QStringLiteral("Sync antipassback failure!"));
    // The rule that could go still went.
    QCOMPARE(Controller(Plain).authority.openDoorRoutes.at(0),
             (std::vector<std::vector<std::string>>{{"1", "2"}, {"3", "4"}}));
}

void TestAuthorityResync::aRuleWriteTheControllerRefusesFailsTheStep_data()
{
    QTest::addColumn<Device>("device");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("writesTaken");
    QTest::addColumn<QStringList>("failures");
    const QString antiPassBack = QStringLiteral("Sync antipassback failure!");
    const QString interlock = QStringLiteral("Sync multidoorlock failure!");
    // The standard rule is four route writes and a switch per door; its interlock goes with the device
    // download. The centralised rule is one record, and the controller refuses the interlocks after it too.
    QTest::newRow("standard, its first route") << Plain << int(StoredAntiPassBack) << 0 << QStringList{antiPassBack};
    QTest::newRow("standard, a door switch") << Plain << int(StoredAntiPassBack) << 4 << QStringList{antiPassBack};
    QTest::newRow("centralised") << Central << int(StoredAntiPassBack) << 0 << QStringList{antiPassBack, interlock};
    // The centralised controller takes its three switched-off anti-passback records first, then each
    // interlock as one record: the stored one, or three switched off when none is stored.
    QTest::newRow("centralised interlock") << Central << int(StoredInterlock) << 3 << QStringList{interlock};
    QTest::newRow("centralised, a switched-off interlock") << Central << int(NoStoredRule) << 4
                                                           << QStringList{interlock};
}

// The controller answers a write of the stored rule with a refusal: the re-synchronisation says so, and
// only for the step the refused write was of.
void TestAuthorityResync::aRuleWriteTheControllerRefusesFailsTheStep()
{
    QFETCH(Device, device);
    QFETCH(int, stored);
    QFETCH(int, writesTaken);
    QFETCH(QStringList, failures);
    const qint64 id = Id(device);
    if (stored == StoredAntiPassBack) {
        QCOMPARE(m_rights->AddAntiPassBack(device == Central ? AntiPassBack(id, 1, 1, {{1}, {2}})
                                                             : AntiPassBack(id, 0, 0, {{1, 2}, {3, 4}})),
                 0);
    } else if (stored == StoredInterlock) {
        QCOMPARE(m_rights->AddMultiDoor(Interlock(id, 1, 1)), 0);
    }
    Sim::SimAuthorityFaults faults;
    faults.ruleAnswer = Sim::SimConfigAnswer::Refuse;
    faults.ruleWritesBeforeFault = writesTaken;
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[device], faults));
    QString errorText;
    QVERIFY(!m_rights->RightDataDownDevice(&m_console, id, errorText));
    QCOMPARE(errorText.split(QStringLiteral("\r\n")), failures);
    // Answered as asked, the same rules go.
    QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[device], Sim::SimAuthorityFaults()));
    QVERIFY2(m_rights->RightDataDownDevice(&m_console, id, errorText), qPrintable(errorText));
    if (stored == StoredInterlock) {
        const Sim::SimAuthority kept = Controller(device).authority;
        QVERIFY(kept.abLocks.at(1).enable);
        QCOMPARE(kept.abLocks.at(1).doorGroups, (std::vector<std::vector<int32_t>>{{1, 2}}));
    }
}

QTEST_MAIN(TestAuthorityResync)
#include "tst_authorityresync.moc"
