// The remote-check store on a real person-store file: rules read back in key order, a save that keeps the
// stored door, failed statements leaving table and cache as they were, and a stored rule reaching its door
// on a simulated controller together with its time zone.
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "support/keptconfig.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

// The doors take their IDs from their order here: D1 is 0, D2 is 1 and D3 is 2, so a rule for door
// 2 concerns D3. Serial and address must stay equal to kSerial and to the address given in
// initTestCase.
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1" schedule="off">
  <Device kind="doorcontroller" name="Office" serial="RCK-1" address="10.8.13.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/></Door>
    <Door name="D2"><Reader name="R2" entry="true"/></Door>
    <Door name="D3"><Reader name="R3" entry="true"/></Door>
  </Device>
</SimSite>
)";
const char kSerial[] = "RCK-1";
// 4294967386, which cut to 32 bits would be 90, so a device ID narrowed on its way through table
// or cache no longer matches.
constexpr qint64 kFirstId = (qint64(1) << 32) + 90;
// Door channels are 64-bit as well.
constexpr qint64 kDoorChannel = (qint64(3) << 40) + 12;

// Builds an enabled rule. The door channel is derived from the door, so door 2 gets kDoorChannel +
// 2 and rules of different doors never share a channel. The default zone 255 is the all-day one; a
// test that needs a schedule passes its own.
Nexa::AcsRemoteCheck_t Rule(uint32_t key, qint64 deviceId, int32_t door, uint32_t timeZone = 255)
{
    Nexa::AcsRemoteCheck_t rule;
    rule.KeyID = key;
    rule.DeviceID = deviceId;
    rule.DoorID = door;
    rule.DoorUniqueID = kDoorChannel + door;
    rule.TimeZoneID = timeZone;
    rule.Enable = 1;
    return rule;
}

// Joins the fields that the tests compare, so a mismatch prints as readable text. OperatorType is
// not among them and is checked by SQL instead.
QString Text(const Nexa::AcsRemoteCheck_t& rule)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(rule.KeyID)
        .arg(rule.DeviceID)
        .arg(rule.DoorID)
        .arg(rule.DoorUniqueID)
        .arg(rule.TimeZoneID)
        .arg(rule.Enable);
}

} // namespace

// Each test works on a fresh manager over the same person store. Results are checked in three
// places: the manager's cache, the table through SQL or a second manager, and the settings kept by
// the simulated controller.
class TestAuthorityRemoteCheck : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rulesComeBackInKeyOrder();
    void saveKeepsTheStoredDoor();
    void failedStatementLeavesTableAndCache_data();
    void failedStatementLeavesTableAndCache();
    void ruleReachesItsDoorWithItsTimeZone();

private:
    // The handle belongs to m_persons and is valid only until cleanup resets it.
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }
    std::vector<Nexa::AcsRemoteCheck_t> Reloaded();
    QStringList Cached();

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    // Declared after m_persons so that it is destroyed first, because it works on that object's
    // pointer and database handle.
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityRemoteCheck::initTestCase()
{
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office", "10.8.13.1"}}, false));
}

void TestAuthorityRemoteCheck::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityRemoteCheck::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Store());
    // The trigger has to go first: one left behind by the "delete" row would abort the DELETE on
    // ACS_REMOTECHECK. The rows are cleared here because cleanup removes only the device database
    // file, not the person store.
    QVERIFY(SqliteExec(Store(), "DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_REMOTECHECK; "
                                "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME"));
}

void TestAuthorityRemoteCheck::cleanup()
{
    // The manager goes before the store it points to, and the device database file is removed once
    // its user is gone.
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

// Reads the rules through a second manager with an empty cache, so the result shows what the table
// holds and not what m_rights remembers.
std::vector<Nexa::AcsRemoteCheck_t> TestAuthorityRemoteCheck::Reloaded()
{
    RightManagerAnalyse fresh(LogicSite::Logic(), nullptr, nullptr);
    fresh.InitDatabase(Store());
    std::vector<Nexa::AcsRemoteCheck_t> rules;
    fresh.GetRemoteChecks(rules);
    return rules;
}

// Asks m_rights itself, so the result can differ from the table, as it does after a save that
// names another door.
QStringList TestAuthorityRemoteCheck::Cached()
{
    std::vector<Nexa::AcsRemoteCheck_t> rules;
    m_rights->GetRemoteChecks(rules);
    QStringList texts;
    for (const Nexa::AcsRemoteCheck_t& rule : rules)
        texts << Text(rule);
    return texts;
}

void TestAuthorityRemoteCheck::rulesComeBackInKeyOrder()
{
    const qint64 device = m_site.Id(0);
    const uint32_t key = m_rights->GetNewKeyID(8);
    Nexa::AcsRemoteCheck_t off = Rule(key + 4, device, 2, 30);
    off.Enable = 0;
    // Added as key + 7, key, key + 4, so neither insertion order nor its reverse would pass for
    // key order.
    const Nexa::AcsRemoteCheck_t rules[] = {Rule(key + 7, device, 0), Rule(key, device, 1), off};
    for (const Nexa::AcsRemoteCheck_t& rule : rules)
        QCOMPARE(m_rights->AddRemoteCheck(rule), 0);
    QCOMPARE(m_rights->CountRemoteChecks(), 3);
    // A new rule is stored with OperatorType 1 and as not yet synchronised to the device.
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE OperatorType = 1 AND SyncDeviceOK = 0"), 3);
    QVERIFY(m_rights->GetNewKeyID(8) > key);

    std::vector<Nexa::AcsRemoteCheck_t> back = Reloaded();
    QStringList texts;
    for (const Nexa::AcsRemoteCheck_t& rule : back)
        texts << Text(rule);
    QCOMPARE(texts, QStringList({Text(rules[1]), Text(off), Text(rules[0])}));

    // Found by the door channel, in the cache only.
    Nexa::AcsRemoteCheck_t found;
    QCOMPARE(m_rights->FindRemoteCheckByDoor(kDoorChannel + 2, found), 1);
    QCOMPARE(found.KeyID, key + 4);
    QCOMPARE(m_rights->FindRemoteCheckByDoor(kDoorChannel + 5, found), 0);
    RightManagerAnalyse unloaded(LogicSite::Logic(), nullptr, nullptr);
    // InitDatabase alone does not fill the cache. GetRemoteChecks loads it on demand, which
    // Reloaded relies on, while the search by door does not and so finds nothing here.
    unloaded.InitDatabase(Store());
    QCOMPARE(unloaded.FindRemoteCheckByDoor(kDoorChannel + 2, found), 0);

    // A key without a row deletes nothing and succeeds.
    QCOMPARE(m_rights->DeleteRemoteCheck(key + 100), 0);
    QCOMPARE(m_rights->DeleteRemoteCheck(key + 4), 0);
    QCOMPARE(m_rights->CountRemoteChecks(), 2);
    QCOMPARE(int(Reloaded().size()), 2);
}

void TestAuthorityRemoteCheck::saveKeepsTheStoredDoor()
{
    const qint64 device = m_site.Id(0);
    const uint32_t key = m_rights->GetNewKeyID(8);
    QCOMPARE(m_rights->AddRemoteCheck(Rule(key, device, 1)), 0);
    // Asking for a key does not use it up; the counter moves on when a rule is added. The same
    // number can therefore be expected again at the end of the test.
    const uint32_t nextKey = m_rights->GetNewKeyID(8);

    Nexa::AcsRemoteCheck_t moved = Rule(key, device, 2, 31);
    moved.Enable = 0;
    QCOMPARE(m_rights->SaveRemoteCheck(moved), 0);
    // The update writes zone and enable flag and marks the row with OperatorType 2, but leaves
    // DoorID at 1 although the record says 2.
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE KeyID = " + QByteArray::number(key) +
                                       " AND DoorID = 1 AND "
                                   "TimeZoneID = 31 AND Enable = 0 AND OperatorType = 2 AND SyncDeviceOK = 0"),
             1);
    // The cache takes the whole record until the next load brings back the stored door.
    QCOMPARE(Cached(), QStringList({Text(moved)}));
    QCOMPARE(m_rights->LoadRemoteChecks(), 0);
    // The door channel is compared too, so the reload must bring back kDoorChannel + 1 along with
    // door 1.
    Nexa::AcsRemoteCheck_t stored = Rule(key, device, 1, 31);
    stored.Enable = 0;
    QCOMPARE(Cached(), QStringList({Text(stored)}));

    // A key the table lacks is inserted as new without taking a key from the counter.
    QCOMPARE(m_rights->SaveRemoteCheck(Rule(nextKey + 3, device, 0)), 0);
    QCOMPARE(SqliteNumber(Store(), "SELECT OperatorType FROM ACS_REMOTECHECK WHERE KeyID = " +
                                       QByteArray::number(nextKey + 3)),
             1);
    QCOMPARE(m_rights->GetNewKeyID(8), nextKey);
    QCOMPARE(m_rights->CountRemoteChecks(), 2);
}

void TestAuthorityRemoteCheck::failedStatementLeavesTableAndCache_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("add") << "add" << QByteArray("INSERT");
    QTest::newRow("save") << "save" << QByteArray("UPDATE");
    QTest::newRow("delete") << "delete" << QByteArray("DELETE");
}

void TestAuthorityRemoteCheck::failedStatementLeavesTableAndCache()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, refused);
    const qint64 device = m_site.Id(0);
    QCOMPARE(m_rights->AddRemoteCheck(Rule(8, device, 1)), 0);
    const QStringList cached = Cached();
    // One count notices each kind of change. It starts at 1; an insert that went through would
    // make it 2, while a save (OperatorType 2, zone 40) or a delete would make it 0.
    const int rows = SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE OperatorType = 1 AND TimeZoneID = 255");
    const uint32_t nextKey = m_rights->GetNewKeyID(8);
    // Created only after the first add, which must succeed. SQLite fires the trigger per affected
    // row, so save and delete have to name the existing key 8: with an unknown key, save would
    // insert and delete would succeed without touching a row.
    QVERIFY(SqliteExec(Store(), "CREATE TRIGGER refuse BEFORE " + refused +
                                    " ON ACS_REMOTECHECK BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    const int result = operation == "add"    ? m_rights->AddRemoteCheck(Rule(9, device, 2))
                       : operation == "save" ? m_rights->SaveRemoteCheck(Rule(8, device, 1, 40))
                                             : m_rights->DeleteRemoteCheck(8);
    QCOMPARE(result, -1);
    QCOMPARE(Cached(), cached);
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_REMOTECHECK WHERE OperatorType = 1 AND TimeZoneID = 255"), rows);
    // A refused add must not use up a key either.
    QCOMPARE(m_rights->GetNewKeyID(8), nextKey);
}

void TestAuthorityRemoteCheck::ruleReachesItsDoorWithItsTimeZone()
{
    const qint64 device = m_site.Id(0);
    const QByteArray id = QByteArray::number(device);
    // Zone 30, Mondays 08:00 to 17:30, in the controller's slot 3.
    QVERIFY(SqliteExec(Store(),
                       "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, "
                       "SpecialDayScheduleEnable) VALUES (30, 'Day shift', 0, 0, 0);"
                       "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, "
                       "Time1_EndHour, Time1_EndMin) VALUES (1, 30, 1, 8, 0, 17, 30);"
                       "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, "
                       "OperatorType) VALUES (30, " + id + ", 3, 1, 1)"));
    QCOMPARE(m_rights->AddRemoteCheck(Rule(12, device, 2, 30)), 0);
    // Loads the cache from the table, so the rule sent below is the stored one and not the record
    // passed to the add.
    QCOMPARE(m_rights->LoadRemoteChecks(), 0);
    std::vector<Nexa::AcsRemoteCheck_t> rules;
    m_rights->GetRemoteChecks(rules);
    QCOMPARE(int(rules.size()), 1);
    m_rights->SetTaskWaitLimit(30000);
    QVERIFY(m_rights->RightDataDownRule(nullptr, &rules[0], RightDownTask_t::TypeRemoteCheck, -1));

    DoorCfg_t door;
    // Index 2 is the rule's DoorID, the third door.
    QVERIFY(KeptConfig(kSerial, "AccessControl", 2, door));
    QCOMPARE(door.nRemoteCheckBySchedule, 1);
    QCOMPARE(door.nRemoteCheckAlways, 0);
    // Slots count from 1 and the controller's schedules from 0, so slot 3 becomes schedule 2. The
    // door names it here, and the schedule itself is read from the same index below.
    QCOMPARE(door.nRemoteCheckSchedule, 2);
    TimeScheduleCfg_t schedule;
    QVERIFY(KeptConfig(kSerial, "AccessTimeSchedule", 2, schedule));
    // Day 1 is the row's WeekIndex 1, and section 0 holds its Time1 columns.
    const AcsTimeSection_t& monday = schedule.days[1][0];
    QCOMPARE(QVector<int>({monday.nEnable, monday.nStartHour, monday.nStartMinute, monday.nEndHour, monday.nEndMinute}),
             QVector<int>({1, 8, 0, 17, 30}));

    // Sent for deletion it leaves the door without remote check.
    rules[0].OperatorType = 3;
    QVERIFY(m_rights->RightDataDownRule(nullptr, &rules[0], RightDownTask_t::TypeRemoteCheck, -1));
    QVERIFY(KeptConfig(kSerial, "AccessControl", 2, door));
    QCOMPARE(door.nRemoteCheckBySchedule, 0);
    QCOMPARE(door.nRemoteCheckAlways, 0);
    m_rights->ReleaseProgressWindows();
}

QTEST_MAIN(TestAuthorityRemoteCheck)
#include "tst_authorityremotecheck.moc"
