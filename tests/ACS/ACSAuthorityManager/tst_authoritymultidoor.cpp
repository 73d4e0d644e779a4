// The multi-door interlock store on a real person-store file: rules and door queues written and read back,
// saves that fail half-way leaving table and cache as they were, the free lock index, and a stored rule
// reaching a simulated controller (through the device download, or through the access-control logic on a
// centralised controller).
#include <sqlite3.h>

#include <QtTest>

#include <memory>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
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
<SimSite version="1" schedule="off">
  <Device kind="doorcontroller" name="Office" serial="MDL-1" address="10.8.12.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="D1"><Reader name="R1" entry="true"/></Door>
    <Door name="D2"><Reader name="R2" entry="true"/></Door>
    <Door name="D3"><Reader name="R3" entry="true"/></Door>
    <Door name="D4"><Reader name="R4" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Central" serial="MDL-2" address="10.8.12.2" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="East"/>
    <Door name="C1" subControl="1"><Reader name="C1 R" entry="true"/></Door>
  </Device>
</SimSite>
)";
// The values index kSerials and are also handed to m_site.Id(), so their order has to follow the
// serials below.
enum Device { Office, Central };
const char* const kSerials[] = {"MDL-1", "MDL-2"};
// Ids above 32 bits, as a grown installation has.
constexpr qint64 kFirstId = (qint64(1) << 32) + 70;

using Queues = std::vector<std::vector<int32_t>>;
using Indexes = std::vector<int32_t>;

// Fills only the fields named here; Enable, LockType and OperatorType keep the struct's defaults
// unless a test sets them. An empty inner list still makes a queue, one without doors. Rule(41,
// Id(Office), {{1, 3}, {2, 4}}) gives two queues, both with MultiDoorLockID 41.
Nexa::AcsMultiDoorLock_t Rule(uint32_t key, qint64 deviceId, const Queues& queues, int32_t lockIndex = 0)
{
    Nexa::AcsMultiDoorLock_t rule;
    rule.KeyID = key;
    rule.DeviceID = deviceId;
    rule.MultiDoorLockName = QStringLiteral("Schleuse %1 – Süd").arg(key);
    rule.Remark = QStringLiteral("doors of lock %1").arg(key);
    rule.MultiDoorLockIdx = lockIndex;
    rule.TimeZoneID = 7;
    for (const auto& doors : queues) {
        Nexa::AcsMultiDoorQueue_t queue;
        queue.MultiDoorLockID = static_cast<int32_t>(key);
        queue.vecDoorIndex = doors;
        rule.vecDoorQueue.push_back(queue);
    }
    return rule;
}

Queues QueuesOf(const Nexa::AcsMultiDoorLock_t& rule)
{
    Queues queues;
    for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue)
        queues.push_back(queue.vecDoorIndex);
    return queues;
}

// Returns a copy of the controller's state at this moment. A caller waiting for a change must call
// again, as the polling check in the central test does.
Sim::SimAuthority Kept(Device device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record.authority;
}

} // namespace

Q_DECLARE_METATYPE(Indexes)

class TestAuthorityMultiDoor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void rulesAndQueuesRoundTrip();
    void saveUpdatesOrInsertsAndReplacesQueues();
    void failedStatementLeavesTableAndCache_data();
    void failedStatementLeavesTableAndCache();
    void freeLockIndex_data();
    void freeLockIndex();
    void pagesWrapAround_data();
    void pagesWrapAround();
    void storedInterlockReachesTheController();
    void centralInterlockGoesThroughTheLogic();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    // The handle comes from m_persons, and m_rights is given the same one, which is why cleanup()
    // lets go of m_rights first.
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }
    QStringList Rows(const char* select) const { return SqliteRows(Store(), select); }
    // A fresh manager on the same store: what the tables hold, read back through the loader.
    std::vector<Nexa::AcsMultiDoorLock_t> Reloaded();

    LogicSite m_site;
    MeridLogic::IAccessControl* m_access = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityMultiDoor::initTestCase()
{
    // Has to come before StartLogic() sets up the devices. kFirstId is 4294967296 + 70 =
    // 4294967366, so an id cut to 32 bits anywhere on the way would be left with 70.
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml, {{"Office", "10.8.12.1"}, {"Central", "10.8.12.2"}}, false));
    m_access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(m_access);
    m_access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), m_access, nullptr));
    QVERIFY(m_expand->DeviceIsInExpandList(Id(Central)));
    QVERIFY(!m_expand->DeviceIsInExpandList(Id(Office)));
}

void TestAuthorityMultiDoor::cleanupTestCase()
{
    // m_expand was built on the logic and on m_access, so it goes before the logic is stopped.
    m_expand.reset();
    m_site.StopLogic();
}

void TestAuthorityMultiDoor::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), m_access));
    m_rights->InitDatabase(Store());
    // The trigger is dropped first. A test that fails half-way returns early and may leave refuse
    // in place, and one made for DELETE ON ACS_MULTIDOOR_QUEUE would then stop this clean-up.
    QVERIFY(SqliteExec(Store(), "DROP TRIGGER IF EXISTS refuse; DELETE FROM ACS_MULTIDOOR; "
                                "DELETE FROM ACS_MULTIDOOR_QUEUE; DELETE FROM ACS_DEVICE_TIMEGROUP"));
}

void TestAuthorityMultiDoor::cleanup()
{
    // The reverse order of init(): first the manager that works on the borrowed connection, then
    // the store, and the file at DeviceDatabasePath() last, so that nothing in it reaches the next
    // test.
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

std::vector<Nexa::AcsMultiDoorLock_t> TestAuthorityMultiDoor::Reloaded()
{
    // m_rights could answer from its cache. This manager has none yet, so the rules it returns
    // must come from the tables; no person store is handed in, only the connection.
    RightManagerAnalyse fresh(LogicSite::Logic(), m_expand.get(), nullptr, m_access);
    fresh.InitDatabase(Store());
    std::vector<Nexa::AcsMultiDoorLock_t> rules;
    fresh.GetMultiDoors(rules);
    return rules;
}

void TestAuthorityMultiDoor::rulesAndQueuesRoundTrip()
{
    // The text expected in DoorQueue for doors 100 to 159: 60 numbers of three digits and 59
    // commas, 239 characters in all.
    const QString longQueue = [] {
        QStringList doors;
        for (int door = 100; door < 160; ++door)
            doors << QString::number(door);
        return doors.join(QLatin1Char(','));
    }();
    Queues central;
    central.emplace_back();
    for (int door = 100; door < 160; ++door)
        central.back().push_back(door);
    central.push_back({});
    central.push_back({7});

    const uint32_t key = m_rights->GetNewKeyID(7);
    Nexa::AcsMultiDoorLock_t office = Rule(key, Id(Office), {{1, 2, 3}, {4}});
    office.Enable = 0;
    // No rule uses key + 1, so loading cannot rely on consecutive keys. This rule must also come
    // back although no queue row names it.
    Nexa::AcsMultiDoorLock_t noQueues = Rule(key + 2, Id(Central), {}, 1);
    noQueues.LockType = 1;
    Nexa::AcsMultiDoorLock_t groups = Rule(key + 3, Id(Central), central, 2);
    groups.LockType = 1;
    QCOMPARE(m_rights->AddMultiDoor(office), 0);
    QCOMPARE(m_rights->AddMultiDoor(noQueues), 0);
    QCOMPARE(m_rights->AddMultiDoor(groups), 0);
    QCOMPARE(m_rights->CountMultiDoors(), 3);

    // Door queues as comma-joined text, an empty queue as an empty text, however long; keys consecutive
    // within a save; every row pending.
    const QStringList queues = Rows("SELECT KeyID, MultiDoorLockID, DoorQueue, OperatorType, SyncDeviceOK "
                                    "FROM ACS_MULTIDOOR_QUEUE ORDER BY KID");
    QCOMPARE(queues.size(), 5);
    const QStringList first = queues[0].split(QLatin1Char('/'));
    const int firstKey = first[0].toInt();
    // Only the first KeyID of each save is read from the table; the others are counted from it,
    // one up for office, one and two up for groups. The double slash in the fourth row is the
    // empty queue's empty text.
    QCOMPARE(queues, QStringList({QStringLiteral("%1/%2/1,2,3/1/0").arg(firstKey).arg(key),
                                  QStringLiteral("%1/%2/4/1/0").arg(firstKey + 1).arg(key),
                                  QStringLiteral("%1/%2/%3/1/0").arg(queues[2].section('/', 0, 0)).arg(key + 3).arg(longQueue),
                                  QStringLiteral("%1/%2//1/0").arg(queues[2].section('/', 0, 0).toInt() + 1).arg(key + 3),
                                  QStringLiteral("%1/%2/7/1/0").arg(queues[2].section('/', 0, 0).toInt() + 2).arg(key + 3)}));
    QVERIFY(queues[2].section('/', 0, 0).toInt() > firstKey + 1);
    QCOMPARE(Rows("SELECT DeviceID, OperatorType, SyncDeviceOK FROM ACS_MULTIDOOR ORDER BY KID").first(),
             QStringLiteral("%1/1/0").arg(Id(Office)));
    // The inserts took their keys: the next rule key lies beyond them.
    QVERIFY(m_rights->GetNewKeyID(7) > key);

    const std::vector<Nexa::AcsMultiDoorLock_t> back = Reloaded();
    // Also guards the loop below: sent has three entries, and a failed check returns before
    // sent[i] could run past them.
    QCOMPARE(int(back.size()), 3);
    const Nexa::AcsMultiDoorLock_t* sent[] = {&office, &noQueues, &groups};
    for (size_t i = 0; i < back.size(); ++i) {
        const Nexa::AcsMultiDoorLock_t& rule = back[i];
        QCOMPARE(rule.KeyID, sent[i]->KeyID);
        QCOMPARE(rule.DeviceID, sent[i]->DeviceID);
        QCOMPARE(rule.MultiDoorLockName, sent[i]->MultiDoorLockName);
        QCOMPARE(rule.Remark, sent[i]->Remark);
        QCOMPARE(rule.MultiDoorLockIdx, sent[i]->MultiDoorLockIdx);
        QCOMPARE(rule.LockType, sent[i]->LockType);
        QCOMPARE(rule.TimeZoneID, sent[i]->TimeZoneID);
        QCOMPARE(rule.Enable, sent[i]->Enable);
        // The table holds 1 for these rows, yet a loaded rule carries -1: the stored operation is
        // not taken over on loading.
        QCOMPARE(rule.OperatorType, -1);
        QCOMPARE(QueuesOf(rule), QueuesOf(*sent[i]));
        QCOMPARE(rule.DoorQueueCount, int(sent[i]->vecDoorQueue.size()));
        for (const Nexa::AcsMultiDoorQueue_t& queue : rule.vecDoorQueue)
            QCOMPARE(queue.MultiDoorLockID, int32_t(rule.KeyID));
    }

    // Queue rows left behind by a rule that is gone are not read; deleting a key without rows succeeds.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_MULTIDOOR_QUEUE (KeyID, MultiDoorLockID, DoorQueue) VALUES (900, 4242, '1,2')"));
    QCOMPARE(m_rights->DeleteMultiDoor(4242), 0);
    QCOMPARE(m_rights->DeleteMultiDoor(key), 0);
    QCOMPARE(m_rights->CountMultiDoors(), 2);
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_MULTIDOOR_QUEUE WHERE MultiDoorLockID = " +
                                       QByteArray::number(key)),
             0);
    QCOMPARE(int(Reloaded().size()), 2);
}

void TestAuthorityMultiDoor::saveUpdatesOrInsertsAndReplacesQueues()
{
    const uint32_t key = m_rights->GetNewKeyID(7);
    Nexa::AcsMultiDoorLock_t rule = Rule(key, Id(Office), {{1, 2}});
    QCOMPARE(m_rights->AddMultiDoor(rule), 0);
    const uint32_t nextKey = m_rights->GetNewKeyID(7);

    rule.MultiDoorLockName = QStringLiteral("Renamed");
    rule.TimeZoneID = 9;
    // The new set differs from the stored {1, 2} in number, content and order. Sorted by KID, the
    // rows must then show 3,4 before 1,2,3 and no trace of the old 1,2.
    rule.vecDoorQueue = Rule(key, Id(Office), {{3, 4}, {1, 2, 3}}).vecDoorQueue;
    QCOMPARE(m_rights->SaveMultiDoor(rule), 0);
    // One row, not two: the save found the key and updated it in place. OperatorType goes from the
    // 1 of an added rule to 2.
    QCOMPARE(Rows("SELECT MultiDoorLockName, TimeZoneID, OperatorType, SyncDeviceOK FROM ACS_MULTIDOOR"),
             QStringList({QStringLiteral("Renamed/9/2/0")}));
    QCOMPARE(Rows("SELECT DoorQueue FROM ACS_MULTIDOOR_QUEUE ORDER BY KID"),
             QStringList({QStringLiteral("3,4"), QStringLiteral("1,2,3")}));
    std::vector<Nexa::AcsMultiDoorLock_t> cached;
    m_rights->GetMultiDoors(cached);
    QCOMPARE(int(cached.size()), 1);
    QCOMPARE(cached[0].MultiDoorLockName, QStringLiteral("Renamed"));

    // A key the table lacks is inserted as new; a new rule's key then lies beyond it.
    Nexa::AcsMultiDoorLock_t missing = Rule(nextKey + 5, Id(Office), {{2, 4}});
    QCOMPARE(m_rights->SaveMultiDoor(missing), 0);
    QCOMPARE(SqliteNumber(Store(), "SELECT OperatorType FROM ACS_MULTIDOOR WHERE KeyID = " +
                                       QByteArray::number(nextKey + 5)),
             1);
    // Counting goes on from the highest key stored: nextKey + 5 was inserted, so nextKey + 6 comes
    // next and the skipped keys stay unused.
    QCOMPARE(m_rights->GetNewKeyID(7), nextKey + 6);
    QCOMPARE(m_rights->CountMultiDoors(), 2);
}

// Each trigger refuses one statement of the operation; what ran before it in the same operation is undone.
void TestAuthorityMultiDoor::failedStatementLeavesTableAndCache_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("refused");
    QTest::newRow("add: the queues") << "add" << QByteArray("INSERT ON ACS_MULTIDOOR_QUEUE");
    QTest::newRow("save: the update") << "save" << QByteArray("UPDATE ON ACS_MULTIDOOR");
    QTest::newRow("save: removing old queues") << "save" << QByteArray("DELETE ON ACS_MULTIDOOR_QUEUE");
    QTest::newRow("save: the new queues") << "save" << QByteArray("INSERT ON ACS_MULTIDOOR_QUEUE");
    QTest::newRow("delete: the queues") << "delete" << QByteArray("DELETE ON ACS_MULTIDOOR_QUEUE");
}

void TestAuthorityMultiDoor::failedStatementLeavesTableAndCache()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, refused);
    const Nexa::AcsMultiDoorLock_t stored = Rule(21, Id(Office), {{1, 3}});
    QCOMPARE(m_rights->AddMultiDoor(stored), 0);
    const QStringList rules = Rows("SELECT * FROM ACS_MULTIDOOR");
    const QStringList queues = Rows("SELECT * FROM ACS_MULTIDOOR_QUEUE");
    const uint32_t nextKey = m_rights->GetNewKeyID(7);
    // RAISE(ABORT) undoes only the refused statement, not the earlier ones of its transaction.
    // Whatever ran before it is gone from the tables only if the operation itself rolls back.
    QVERIFY(SqliteExec(Store(), "CREATE TRIGGER refuse BEFORE " + refused +
                                    " BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    // An added rule needs a free key, 22, while save and delete must meet the stored 21. The other
    // queues and name make a half-done write visible.
    Nexa::AcsMultiDoorLock_t changed = Rule(operation == "add" ? 22 : 21, Id(Office), {{2, 4}, {1}});
    changed.MultiDoorLockName = QStringLiteral("Changed");
    const int result = operation == "add"    ? m_rights->AddMultiDoor(changed)
                       : operation == "save" ? m_rights->SaveMultiDoor(changed)
                                             : m_rights->DeleteMultiDoor(21);
    QCOMPARE(result, -1);
    QCOMPARE(Rows("SELECT * FROM ACS_MULTIDOOR"), rules);
    QCOMPARE(Rows("SELECT * FROM ACS_MULTIDOOR_QUEUE"), queues);
    // The cache must still hold the old rule alone. Were it changed before the store had taken
    // every statement, the two would disagree from here on.
    std::vector<Nexa::AcsMultiDoorLock_t> cached;
    m_rights->GetMultiDoors(cached);
    QCOMPARE(int(cached.size()), 1);
    QCOMPARE(cached[0].MultiDoorLockName, stored.MultiDoorLockName);
    QCOMPARE(QueuesOf(cached[0]), QueuesOf(stored));

    QVERIFY(SqliteExec(Store(), "DROP TRIGGER refuse"));
    // Nor did the refused operation move the stored key counter: after a restart the same key is the next.
    {
        // m_rights could answer from a counter in memory, so the stored state is asked of a new
        // manager, which ends before the retry below.
        RightManagerAnalyse restarted;
        restarted.InitDatabase(Store());
        QCOMPARE(restarted.GetNewKeyID(7), nextKey);
    }
    // Once the statement is accepted again the same call goes through.
    QCOMPARE(operation == "add"    ? m_rights->AddMultiDoor(changed)
             : operation == "save" ? m_rights->SaveMultiDoor(changed)
                                   : m_rights->DeleteMultiDoor(21),
             0);
}

void TestAuthorityMultiDoor::freeLockIndex_data()
{
    QTest::addColumn<Indexes>("used");
    QTest::addColumn<int>("free");
    // Indexes 0 to 2 are offered, the lowest free one first, and -1 says that none is left. With 0
    // and 2 used the answer is 1. A stored 5 occupies 2: beside 1 and 0 it leaves nothing, alone
    // it leaves 0.
    QTest::newRow("none") << Indexes{} << 0;
    QTest::newRow("0 and 2") << Indexes{0, 2} << 1;
    QTest::newRow("all three") << Indexes{2, 0, 1} << -1;
    QTest::newRow("5 takes 2") << Indexes{5, 1, 0} << -1;
    QTest::newRow("5 alone") << Indexes{5} << 0;
}

void TestAuthorityMultiDoor::freeLockIndex()
{
    QFETCH(Indexes, used);
    QFETCH(int, free);
    // A cache never loaded knows of no lock.
    QCOMPARE(m_rights->GetFreeMultiDoorLockIdx(Id(Central)), 0);
    uint32_t key = 30;
    for (const int32_t index : used)
        QCOMPARE(m_rights->AddMultiDoor(Rule(key++, Id(Central), {{1}}, index)), 0);
    // Another device's locks (equal in the low 32 bits) take nothing here.
    QCOMPARE(m_rights->AddMultiDoor(Rule(key++, Id(Central) + (qint64(1) << 32), {{1}}, 1)), 0);
    QCOMPARE(m_rights->GetFreeMultiDoorLockIdx(Id(Central)), free);

    Nexa::AcsMultiDoorLock_t found;
    // The other device also holds a lock at index 1. In the row "none" the result must still be 0,
    // which fails if device ids are compared by their low 32 bits.
    QCOMPARE(m_rights->FindMultiDoorLock(Id(Central), 1, found), std::count(used.begin(), used.end(), 1) ? 1 : 0);
    if (!used.empty()) {
        // Looks for the index as it was stored: with {5} the search is for 5, although the free
        // search counts that lock as 2.
        QCOMPARE(m_rights->FindMultiDoorLock(Id(Central), used.front(), found), 1);
        QCOMPARE(found.KeyID, 30u);
    }
}

void TestAuthorityMultiDoor::pagesWrapAround_data()
{
    // Five rules in pages of two make {1, 2}, {3, 4} and {5}. Page numbers outside 1 to 3 wrap: 0
    // gives the last page, 4 the first.
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("held");
    QTest::addColumn<Indexes>("keys");
    QTest::newRow("first") << 1 << 0 << Indexes{1, 2};
    QTest::newRow("last, short") << 3 << 0 << Indexes{5};
    QTest::newRow("0 is the last") << 0 << 0 << Indexes{5};
    QTest::newRow("past the end starts again") << 4 << 0 << Indexes{1, 2};
    // The entry already in the vector takes one of the two places, so page 2 still starts at 3 but
    // leaves out 4.
    QTest::newRow("held entries count") << 2 << 1 << Indexes{99, 3};
}

void TestAuthorityMultiDoor::pagesWrapAround()
{
    QFETCH(int, page);
    QFETCH(int, held);
    QFETCH(Indexes, keys);
    std::vector<Nexa::AcsMultiDoorLock_t> out;
    m_rights->GetMultiDoorPage(2, 1, out);
    QVERIFY(out.empty());
    for (uint32_t key = 1; key <= 5; ++key)
        QCOMPARE(m_rights->AddMultiDoor(Rule(key, Id(Office), {})), 0);
    if (held)
        out.push_back(Rule(99, 0, {}));
    m_rights->GetMultiDoorPage(2, page, out);
    Indexes got;
    for (const Nexa::AcsMultiDoorLock_t& rule : out)
        got.push_back(int32_t(rule.KeyID));
    QCOMPARE(got, keys);
}

// A rule read back from the tables is what the device download sends: its own queues, not a default pair.
void TestAuthorityMultiDoor::storedInterlockReachesTheController()
{
    QCOMPARE(m_rights->AddMultiDoor(Rule(41, Id(Office), {{1, 3}, {2, 4}})), 0);
    QCOMPARE(m_rights->LoadMultiDoors(), 0);
    std::vector<Nexa::AcsMultiDoorLock_t> rules;
    m_rights->GetMultiDoors(rules);
    QCOMPARE(int(rules.size()), 1);
    m_rights->SetTaskWaitLimit(30000);
    // The controller is read straight after this call, with no polling, so the download must have
    // finished by the time it returns true.
    QVERIFY(m_rights->RightDataDownRule(nullptr, &rules[0], RightDownTask_t::TypeMultiDoor, -1));
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(kSerials[Office], "AccessControlGeneral", -1, kept));
    QCOMPARE(kept.nEnable, 1);
    QCOMPARE(kept.nGroupCount, 2);
    // Stored doors count from 1, the controller's from 0: {1, 3} goes out as {0, 2} and {2, 4} as
    // {1, 3}.
    QCOMPARE(QVector<int>({kept.groups[0].doors[0], kept.groups[0].doors[1], kept.groups[1].doors[0],
                           kept.groups[1].doors[1]}),
             QVector<int>({0, 2, 1, 3}));

    // Sent for deletion it goes out switched off.
    rules[0].OperatorType = 3;
    QVERIFY(m_rights->RightDataDownRule(nullptr, &rules[0], RightDownTask_t::TypeMultiDoor, -1));
    QVERIFY(KeptConfig(kSerials[Office], "AccessControlGeneral", -1, kept));
    QCOMPARE(kept.nEnable, 0);
    m_rights->ReleaseProgressWindows();
}

void TestAuthorityMultiDoor::centralInterlockGoesThroughTheLogic()
{
    Sim::Site::Instance()->WriteAccessRule(kSerials[Central], [](Sim::SimAuthority& kept) {
        kept.abLocks.clear();
        return true;
    });
    // Gives zone 7 the sequence number 3 on Central. The lock must arrive with timeZoneIndex 2,
    // one less than the stored number.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber) "
                                "VALUES (7, " + QByteArray::number(Id(Central)) + ", 3, 1)"));
    Nexa::AcsMultiDoorLock_t rule = Rule(51, Id(Central), {{101, 102}, {205}}, 2);
    rule.LockType = 1;
    QVERIFY(m_rights->DownMultiDoorToDevice(rule));
    // The lock may reach the controller after the call has returned, so its state is asked for
    // again, through a new copy each time, for up to five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Kept(Central).abLocks.count(2) == 1, 5000);
    const Sim::SimAbLock lock = Kept(Central).abLocks.at(2);
    QCOMPARE(lock.doorGroups, Queues({{101, 102}, {205}}));
    QCOMPARE(lock.timeZoneIndex, 2);
    QVERIFY(lock.enable);
    // The controller's copy of the name is in the local 8-bit encoding and has to be decoded
    // first; the locale must be able to hold the ü and the dash.
    QCOMPARE(QString::fromLocal8Bit(lock.name.c_str()), rule.MultiDoorLockName);

    // The logic takes only interlocks of door groups, and only for a centralised controller.
    Nexa::AcsMultiDoorLock_t doors = rule;
    doors.LockType = 0;
    // Index 2 is already taken by the accepted lock. Under index 0 a lock that was taken after all
    // would be visible to the last check.
    doors.MultiDoorLockIdx = 0;
    QVERIFY(!m_rights->DownMultiDoorToDevice(doors));
    Nexa::AcsMultiDoorLock_t office = rule;
    office.DeviceID = Id(Office);
    QVERIFY(!m_rights->DownMultiDoorToDevice(office));
    Nexa::AcsMultiDoorLock_t unknown = rule;
    // Central's id plus 2^32 has the same low 32 bits but names no device of this site; it must
    // not be taken for Central.
    unknown.DeviceID = Id(Central) + (qint64(1) << 32);
    QVERIFY(!m_rights->DownMultiDoorToDevice(unknown));
    QCOMPARE(Kept(Central).abLocks.count(0), size_t(0));
}

QTEST_MAIN(TestAuthorityMultiDoor)
#include "tst_authoritymultidoor.moc"
