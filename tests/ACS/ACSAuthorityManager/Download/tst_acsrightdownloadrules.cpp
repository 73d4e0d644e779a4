// The rule phase of the device downloader against simulated controllers: multi-card groups, interlocks,
// remote check, holidays and time schedules as the controllers then hold them, and what the clear phase
// leaves of them.
#include <QSignalSpy>
#include <QtTest>

#include <cstring>
#include <functional>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloaddevice.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicrecords.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/keptconfig.h"
#include "support/logicsite.h"

namespace {

// Three simulated controllers with four, one and two doors. The door counts set by hand in Job()
// must match this text, so a door added here needs the same change there. The facePhoto access
// class on the third device marks the controller whose holidays and special days the tests read
// from separate stores.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Main Doors" serial="DL-RU-1" address="10.8.9.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Door 1"><Reader name="In 1" entry="true"/></Door>
    <Door name="Door 2"><Reader name="In 2" entry="true"/></Door>
    <Door name="Door 3"><Reader name="In 3" entry="true"/></Door>
    <Door name="Door 4"><Reader name="In 4" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Single Door" serial="DL-RU-2" address="10.8.9.2" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Only Door"><Reader name="Only In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Doors" serial="DL-RU-3" address="10.8.9.3" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Face Door 1"><Reader name="Face In 1" entry="true"/></Door>
    <Door name="Face Door 2"><Reader name="Face In 2" entry="true"/></Door>
  </Device>
</SimSite>
)";
// Index into kSerials, into the ids of m_site and into the device list given to StartLogic. The
// order has to stay the same in all of them and in kSite, otherwise a job would carry one device's
// id and another one's serial.
enum { kMain, kSingle, kFace };
const char* const kSerials[] = {"DL-RU-1", "DL-RU-2", "DL-RU-3"};

// Returns a copy of the device's state at the moment of the call. What a later download changes
// shows up only after calling this again, which is why the tests fetch the record anew after each
// step.
Sim::DeviceRecord Controller(int device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record;
}

// Lets the tests name a device by its index. The channel is a door index or schedule number, or -1
// for a configuration held once per device, such as AccessControlGeneral.
template <typename Record>
bool KeptConfig(int device, const char* name, int channel, Record& record)
{
    return KeptConfig(kSerials[device], name, channel, record);
}

// Reads a record from the stores that hold raw bytes by channel. A missing channel or a size other
// than that of Record gives false and leaves the record untouched, so a record of another type is
// not copied over it and the copy stays within both buffers.
template <typename Record>
bool KeptByType(const std::map<int, std::vector<char>>& kept, int channel, Record& record)
{
    const auto it = kept.find(channel);
    if (it == kept.end() || it->second.size() != sizeof(Record))
        return false;
    std::memcpy(&record, it->second.data(), sizeof(Record));
    return true;
}

// Flattens the lock groups into one list that QCOMPARE can check and print, with -1 in front of
// each group. Groups {0, 1} and {2, 3} become -1, 0, 1, -1, 2, 3. Without the marker, {0, 1}, {2}
// and {0}, {1, 2} would look the same.
QVector<int> LockGroups(const DoorLockCfg_t& lock)
{
    QVector<int> doors;
    for (int g = 0; g < lock.nGroupCount; ++g) {
        doors << -1;
        for (int d = 0; d < lock.groups[g].nDoorCount; ++d)
            doors << lock.groups[g].doors[d];
    }
    return doors;
}

// Members get consecutive numbers: UserGroup(70, 100) has owners 100 to 169 with cards CARD100 to
// CARD169. Owner and card differ on purpose for each member, so a test can tell which of the two
// was sent as the identity.
Nexa::AcsMultiCardOpenDoorUserGroup_t UserGroup(int members, int firstUser)
{
    Nexa::AcsMultiCardOpenDoorUserGroup_t group;
    for (int m = 0; m < members; ++m) {
        Nexa::AcsMultiCardUserGroupUser_t user;
        user.strOwnerID = QString::number(firstUser + m);
        user.strCardNumber = QStringLiteral("CARD%1").arg(firstUser + m);
        group.vecUsers.push_back(user);
    }
    return group;
}

// The dates are fixed at 24 to 26 December 2027, and the name carries the id so that a stored
// record can be traced to its source. In these tests operator type 3 deletes a holiday and 4
// clears the whole list.
Nexa::AcsHoliday_t Holiday(uint32_t id, int operatorType, uint32_t doorBits = 0)
{
    Nexa::AcsHoliday_t holiday;
    holiday.HolidayID = id;
    holiday.HolidayName = QStringLiteral("Holiday %1").arg(id);
    holiday.HolidayStartDate = QDate(2027, 12, 24);
    holiday.HolidayEndDate = QDate(2027, 12, 26);
    holiday.SpecialDayGroupEnable = true;
    // The field is signed while the door bits use the top bit, so the cast carries the same 32
    // bits over and a mask with door 0 set becomes a negative number.
    holiday.DeviceHolidaySEQ = static_cast<int32_t>(doorBits);
    holiday.OperatorType = operatorType;
    return holiday;
}

// The number is the holiday id less one, as text: holiday 5 is found under "4". The pointer leads
// into the record passed in, so it must not be used once that record has been assigned again or
// destroyed. Returns null when no holiday has the number.
const Sim::SimHoliday* HeldHoliday(const Sim::DeviceRecord& device, const std::string& number)
{
    for (const Sim::SimHoliday& holiday : device.authority.holidays)
        if (holiday.number == number)
            return &holiday;
    return nullptr;
}

} // namespace

// The logic, store, coordinator and worker are built once and shared by the whole run, while
// QtTest calls init() before each test function and each data row. Settings a test makes in the
// shared store therefore have to be undone by that test, and downloader objects are made afresh
// where they are needed.
class TestAcsRightDownloadRules : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void multiCardGroups();
    void multiCardRuleWithdrawn();
    void interlockGroups_data();
    void interlockGroups();
    void oneDoorDeviceHasNoInterlock();
    void remoteCheck_data();
    void remoteCheck();
    void holidayRecords();
    void holidayClearEndsTheList();
    void holidayGroupsStopAtTheFirstFailure();
    void weekSchedules();
    void specialDaySchedules();
    void clearPhaseSwitchesRulesOff();

private:
    DeviceDownJob_t Job(int device) const;
    std::unique_ptr<ACSRightDownloadDevice> Downloader() const;
    // One rule phase with the records of a single task type.
    bool Down(int device, int taskType, std::vector<void*> records, DeviceDownJob_t* job = nullptr);
    // What the door's configuration holds before a rule goes out.
    void PrepareDoor(int device, int doorIndex, const std::function<void(DoorCfg_t&)>& change);

    // Later members hold raw pointers to earlier ones. Members are destroyed in reverse order of
    // declaration, so this order also holds if cleanupTestCase() is never reached.
    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<ACSRightDownload> m_coordinator;
    std::unique_ptr<ACSRightDownloadThread> m_worker;
};

void TestAcsRightDownloadRules::initTestCase()
{
    // Long ids, so that a rule of another device differs from the job's only above 32 bits.
    m_site.StartIdsAt(qint64(1) << 33);
    // The devices are listed in the order of the index enum, because m_site.Id() is later asked
    // with those constants.
    QVERIFY(m_site.StartLogic(kSite, {{"Main Doors", "10.8.9.1"}, {"Single Door", "10.8.9.2"},
                                      {"Face Doors", "10.8.9.3"}}, false));
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    access->SetDeviceManager(LogicSite::Logic());
    // From here on each object takes plain pointers to those made before it, so the order of
    // construction is fixed: tree model and store first, then the rights analysis, the coordinator
    // and the worker.
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), access, nullptr));
    m_store.reset(new MeridModel::ACSUserDataManager);
    // The store has to be opened before its door and reader data can be loaded, and both must be
    // done before the rights analysis is given the store.
    QCOMPARE(m_store->InitDatabase(), 0);
    QVERIFY(m_store->InitDoorReaderInfo());
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_store.get()));
    m_coordinator = std::make_unique<ACSRightDownload>(LogicSite::Logic(), m_expand.get(), m_rights.get());
    m_worker = std::make_unique<ACSRightDownloadThread>(0, m_coordinator.get());
}

// Takes the objects down in reverse order of their construction, so none outlives something it
// points to. The logic stops last because the tree model, the rights analysis and the coordinator
// were built on it.
void TestAcsRightDownloadRules::cleanupTestCase()
{
    m_worker.reset();
    m_coordinator.reset();
    m_rights.reset();
    m_store.reset();
    m_expand.reset();
    m_site.StopLogic();
}

void TestAcsRightDownloadRules::init()
{
    // Every test starts from cleared controllers.
    for (int device : {kMain, kSingle, kFace}) {
        DeviceDownJob_t job = Job(device);
        // Clearing needs a login, so a device that did not come online in time fails here, with a
        // clear cause. QtTest then skips the test function instead of running it against an
        // offline controller.
        QVERIFY(job.lLoginID > 0);
        Downloader()->ClearRightData(job);
        QVERIFY(Controller(device).authority.holidays.empty());
    }
}

// Builds by hand the job for one device, with a current login handle. mapTimeZoneSeq is left for
// the tests to fill, since which time zone has which slot is part of what they check.
DeviceDownJob_t TestAcsRightDownloadRules::Job(int device) const
{
    DeviceDownJob_t job;
    job.lDeviceID = m_site.Id(device);
    // Login may still be under way, and qWaitFor keeps the event loop running while it waits. The
    // result is dropped because the handle is read again on the next line; after a timeout it is
    // simply not positive, which init() tests for.
    static_cast<void>(QTest::qWaitFor([&] { return m_coordinator->GetLoginHandle(job.lDeviceID) > 0; }, KorvaneTest::WaitMs(10000)));
    job.lLoginID = m_coordinator->GetLoginHandle(job.lDeviceID);
    job.strDeviceName = QString::fromLatin1(kSerials[device]);
    // Door counts as laid out in kSite. The face controller is also the one device that gets down
    // mode 3.
    job.nDoorCount = device == kMain ? 4 : device == kSingle ? 1 : 2;
    job.nDownMode = device == kFace ? 3 : 0;
    return job;
}

// The downloader is created with the worker but detached from any parent, so the unique_ptr is its
// sole owner and the worker does not delete it as a child.
std::unique_ptr<ACSRightDownloadDevice> TestAcsRightDownloadRules::Downloader() const
{
    auto downloader = std::make_unique<ACSRightDownloadDevice>(m_worker.get());
    downloader->setParent(nullptr);
    return downloader;
}

// Runs one rule phase to its end and returns the downloader's verdict. The records are plain
// pointers to the caller's locals, and the task type alone tells what they point to, so a wrong
// pairing is not caught by the compiler. The downloader may write to the records, as
// weekSchedules() shows.
bool TestAcsRightDownloadRules::Down(int device, int taskType, std::vector<void*> records, DeviceDownJob_t* job)
{
    DeviceDownJob_t own = Job(device);
    // A job from the caller is used by reference, not copied, so its own settings such as time
    // zone slots or the chip flag take effect. Without one, the default job of the device is used.
    DeviceDownJob_t& used = job ? *job : own;
    std::map<int, std::vector<void*>> byType{{taskType, std::move(records)}};
    auto downloader = Downloader();
    downloader->DownRuleData(used, byType);
    return downloader->IsDownloadOk();
}

// Reads the door's configuration, lets the caller change a few fields and writes it back, so the
// other fields keep their values. A failed QVERIFY in here leaves only this helper; the test goes
// on but is reported as failed.
void TestAcsRightDownloadRules::PrepareDoor(int device, int doorIndex, const std::function<void(DoorCfg_t&)>& change)
{
    auto downloader = Downloader();
    DeviceDownJob_t job = Job(device);
    std::map<int, std::vector<void*>> none;
    // ReadDoorCfg and WriteDoorCfg take a door index and no device, so an empty rule phase first
    // gives this downloader its job.
    downloader->DownRuleData(job, none);
    DoorCfg_t door;
    QVERIFY(downloader->ReadDoorCfg(doorIndex, door));
    change(door);
    QVERIFY(downloader->WriteDoorCfg(doorIndex, door));
}

// Covers the limits of a group: more members than fit, a valid count above the member count, and a
// count of zero in the middle of the list.
void TestAcsRightDownloadRules::multiCardGroups()
{
    Nexa::AcsMultiCard_t rule;
    rule.DeviceID = m_site.Id(kMain);
    rule.DoorID = 2;
    rule.Enable = true;
    rule.ValidCount[0] = 80;
    rule.OpenType[0] = 3;
    rule.ValidCount[1] = 0;
    rule.ValidCount[2] = 2;
    rule.vecUserGroups = {UserGroup(70, 100), UserGroup(5, 200), UserGroup(3, 300)};
    Nexa::AcsMultiCard_t otherDevice = rule;
    // The lower 32 bits equal those of the job's device. A comparison cut to 32 bits would take
    // this rule for the job's own and write it to door 1.
    otherDevice.DeviceID = rule.DeviceID + (qint64(1) << 32);
    otherDevice.DoorID = 1;
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiCard, {&rule, &otherDevice}));

    DoorCfg_t door;
    QVERIFY(KeptConfig(kMain, "AccessControl", 2, door));
    QCOMPARE(door.nOpenMethod, 12);
    auto groups = std::make_unique<OpenDoorGroupCfg_t>();
    QVERIFY(KeptConfig(kMain, "OpenDoorGroup", 2, *groups));
    // The 70 members are cut to the record's room; the group with valid count 0 ends the groups, so the
    // third goes out empty.
    QCOMPARE(groups->nGroupCount, 3);
    QCOMPARE(groups->groups[0].nMemberCount, 64);
    // The valid count of 80 would ask for more people than were sent, so it comes down to the 64
    // members kept.
    QCOMPARE(groups->groups[0].nRequired, 64);
    // Members keep their order and the tail is dropped: index 63 is owner 100 + 63 = 163, and
    // owners 164 to 169 are gone.
    QCOMPARE(QByteArray(groups->groups[0].members[63].szIdentity), QByteArray("163"));
    QCOMPARE(groups->groups[0].members[0].nOpenType, 3);
    QCOMPARE(groups->groups[1].nMemberCount, 0);
    QCOMPARE(groups->groups[2].nMemberCount, 0);
    // Nothing for door 1 means that the other device's rule was passed over. This relies on the
    // order of the tests, as multiCardRuleWithdrawn() sends a group to door 1 later on.
    QVERIFY(!KeptConfig(kMain, "OpenDoorGroup", 1, *groups));

    // A first-chip controller knows the members by their card numbers; a small group lowers the count.
    DeviceDownJob_t job = Job(kMain);
    job.bFirstChipBsc = true;
    rule.vecUserGroups = {UserGroup(2, 400)};
    // Five are required but the group has two members, so two is what the controller gets;
    // otherwise the door could not be opened by this group.
    rule.ValidCount[0] = 5;
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiCard, {&rule}, &job));
    QVERIFY(KeptConfig(kMain, "OpenDoorGroup", 2, *groups));
    // The new record replaces the three groups sent before instead of adding to them.
    QCOMPARE(groups->nGroupCount, 1);
    QCOMPARE(groups->groups[0].nRequired, 2);
    QCOMPARE(QByteArray(groups->groups[0].members[1].szIdentity), QByteArray("CARD401"));
}

void TestAcsRightDownloadRules::multiCardRuleWithdrawn()
{
    Nexa::AcsMultiCard_t rule;
    rule.DeviceID = m_site.Id(kMain);
    rule.DoorID = 0;
    rule.ValidCount[0] = 2;
    rule.vecUserGroups = {UserGroup(3, 100)};
    // Puts door 0 into multi-card mode first, since withdrawal changes the open method only of a
    // door that is in it.
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiCard, {&rule}));

    // Withdrawn from a multi-card door: the door opens by card again and keeps a placeholder group.
    rule.OperatorType = 3;
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiCard, {&rule}));
    DoorCfg_t door;
    QVERIFY(KeptConfig(kMain, "AccessControl", 0, door));
    QCOMPARE(door.nOpenMethod, 8);
    auto groups = std::make_unique<OpenDoorGroupCfg_t>();
    QVERIFY(KeptConfig(kMain, "OpenDoorGroup", 0, *groups));
    QCOMPARE(groups->nGroupCount, 1);
    QCOMPARE(groups->groups[0].nRequired, 1);
    QCOMPARE(groups->groups[0].nMemberCount, 1);
    // The placeholder is a group of one member with identity "-1" and one required. The three
    // users still listed in the rule are not sent.
    QCOMPARE(QByteArray(groups->groups[0].members[0].szIdentity), QByteArray("-1"));
    QCOMPARE(groups->groups[0].members[0].nOpenType, 1);

    // A door that does not open by multi-card keeps its own open method.
    PrepareDoor(kMain, 1, [](DoorCfg_t& cfg) { cfg.nOpenMethod = 2; });
    rule.DoorID = 1;
    // A disabled rule with operator type 0 is handled like a deleted one: the placeholder group
    // goes out here too.
    rule.Enable = false;
    rule.OperatorType = 0;
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiCard, {&rule}));
    QVERIFY(KeptConfig(kMain, "AccessControl", 1, door));
    QCOMPARE(door.nOpenMethod, 2);
    QVERIFY(KeptConfig(kMain, "OpenDoorGroup", 1, *groups));
    QCOMPARE(QByteArray(groups->groups[0].members[0].szIdentity), QByteArray("-1"));
}

// The queues name doors from 1 while the controller counts from 0, so {1, 3} is expected as doors
// 0 and 2. The layout column goes into DoorQueueCount.
void TestAcsRightDownloadRules::interlockGroups_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVector<QVector<int>>>("queues");
    QTest::addColumn<int>("enable");
    QTest::addColumn<int>("operatorType");
    QTest::addColumn<int>("sentEnable");
    QTest::addColumn<QVector<int>>("groups");  // -1 starts a group
    QTest::newRow("one queue") << 1 << QVector<QVector<int>>{{1, 3}} << 1 << 1 << 1 << QVector<int>{-1, 0, 2};
    QTest::newRow("two queues") << 2 << QVector<QVector<int>>{{1, 2}, {3, 4}} << 1 << 2 << 1
                                << QVector<int>{-1, 0, 1, -1, 2, 3};
    // With layout 0 the numbers are not simply lowered by one: {3, 4} arrives as doors 0 and 1,
    // where a set layout would give 2 and 3, as in the row above.
    QTest::newRow("read back without layout") << 0 << QVector<QVector<int>>{{3, 4}} << 1 << 0 << 1
                                              << QVector<int>{-1, 0, 1};
    // Six doors are cut to the first four, and the download still counts as successful.
    QTest::newRow("six doors in a queue") << 1 << QVector<QVector<int>>{{1, 2, 3, 4, 5, 6}} << 1 << 1 << 1
                                          << QVector<int>{-1, 0, 1, 2, 3};
    // Switching off, here and in the deleted row, sends the groups as usual and only turns the
    // enable flag to 0.
    QTest::newRow("disabled") << 1 << QVector<QVector<int>>{{1, 2}} << 0 << 1 << 0 << QVector<int>{-1, 0, 1};
    QTest::newRow("deleted") << 1 << QVector<QVector<int>>{{1, 2}} << 1 << 3 << 0 << QVector<int>{-1, 0, 1};
}

void TestAcsRightDownloadRules::interlockGroups()
{
    QFETCH(int, layout);
    QFETCH(QVector<QVector<int>>, queues);
    QFETCH(int, enable);
    QFETCH(int, operatorType);
    QFETCH(int, sentEnable);
    QFETCH(QVector<int>, groups);
    Nexa::AcsMultiDoorLock_t lock;
    lock.DeviceID = m_site.Id(kMain);
    lock.DoorQueueCount = layout;
    lock.Enable = enable;
    lock.OperatorType = operatorType;
    for (const QVector<int>& queue : queues) {
        Nexa::AcsMultiDoorQueue_t doorQueue;
        doorQueue.vecDoorIndex.assign(queue.begin(), queue.end());
        lock.vecDoorQueue.push_back(doorQueue);
    }
    QVERIFY(Down(kMain, RightDownTask_t::TypeMultiDoor, {&lock}));
    DoorLockCfg_t kept;
    // The interlock belongs to the device as a whole, hence channel -1.
    QVERIFY(KeptConfig(kMain, "AccessControlGeneral", -1, kept));
    QCOMPARE(int(kept.bLockPresent), 1);
    QCOMPARE(kept.nEnable, sentEnable);
    QCOMPARE(LockGroups(kept), groups);
}

// An interlock needs at least two doors. The rule is passed over without an error, and no general
// configuration is written at all, not even a disabled one.
void TestAcsRightDownloadRules::oneDoorDeviceHasNoInterlock()
{
    Nexa::AcsMultiDoorLock_t lock;
    lock.DeviceID = m_site.Id(kSingle);
    lock.DoorQueueCount = 1;
    QVERIFY(Down(kSingle, RightDownTask_t::TypeMultiDoor, {&lock}));
    QCOMPARE(Controller(kSingle).authority.configs.count("AccessControlGeneral"), size_t(0));
}

// The slot code is text holding a decimal number with a leading zero, and the schedule sent is
// that number less one: "03" gives 2. Slot 255 is the exception: it stays 255 and sets the all-day
// flag instead of the schedule flag.
void TestAcsRightDownloadRules::remoteCheck_data()
{
    QTest::addColumn<QString>("slotCode");
    QTest::addColumn<int>("enable");
    QTest::addColumn<int>("operatorType");
    QTest::addColumn<int>("always");
    QTest::addColumn<int>("bySchedule");
    QTest::addColumn<int>("schedule");
    QTest::addColumn<int>("scheduleSet");
    QTest::newRow("slot 3") << QStringLiteral("03") << 1 << 1 << 0 << 1 << 2 << 1;
    QTest::newRow("all day") << QStringLiteral("0255") << 1 << 1 << 1 << 0 << 255 << 1;
    // A time zone without a slot is no failure: the schedule goes out as -1, with the schedule
    // flag and the set flag still on.
    QTest::newRow("no slot") << QString() << 1 << 1 << 0 << 1 << -1 << 1;
    // Switched off: the schedule fields keep what the door had (the door starts from 7, set below).
    QTest::newRow("disabled") << QStringLiteral("03") << 0 << 1 << 0 << 0 << 7 << 0;
    QTest::newRow("deleted") << QStringLiteral("03") << 1 << 3 << 0 << 0 << 7 << 0;
}

void TestAcsRightDownloadRules::remoteCheck()
{
    QFETCH(QString, slotCode);
    QFETCH(int, enable);
    QFETCH(int, operatorType);
    QFETCH(int, always);
    QFETCH(int, bySchedule);
    QFETCH(int, schedule);
    QFETCH(int, scheduleSet);
    DeviceDownJob_t job = Job(kMain);
    // For the row without a slot the map stays empty, so the lookup of time zone 30 finds nothing.
    if (!slotCode.isEmpty())
        job.mapTimeZoneSeq.insert(30, slotCode);
    // The start values differ from the expected ones where a write must happen: both flags begin
    // at 1, so a 0 afterwards was really sent. Schedule 7 with its set flag at 0 shows whether
    // those two fields were left alone.
    PrepareDoor(kMain, 3, [](DoorCfg_t& door) {
        door.nRemoteCheckAlways = 1;
        door.nRemoteCheckBySchedule = 1;
        door.nRemoteCheckSchedule = 7;
        door.nRemoteCheckScheduleSet = 0;
    });
    Nexa::AcsRemoteCheck_t rule;
    rule.DeviceID = job.lDeviceID;
    rule.DoorID = 3;
    rule.TimeZoneID = 30;
    rule.Enable = enable;
    rule.OperatorType = operatorType;
    Nexa::AcsRemoteCheck_t otherDevice = rule;
    // Same lower 32 bits as the job's device again, this time aimed at door 2.
    otherDevice.DeviceID = job.lDeviceID + (qint64(1) << 32);
    otherDevice.DoorID = 2;
    QVERIFY(Down(kMain, RightDownTask_t::TypeRemoteCheck, {&rule, &otherDevice}, &job));
    DoorCfg_t door;
    QVERIFY(KeptConfig(kMain, "AccessControl", 3, door));
    QCOMPARE(door.nRemoteCheckAlways, always);
    QCOMPARE(door.nRemoteCheckBySchedule, bySchedule);
    QCOMPARE(door.nRemoteCheckSchedule, schedule);
    QCOMPARE(door.nRemoteCheckScheduleSet, scheduleSet);
    QVERIFY(KeptConfig(kMain, "AccessControl", 2, door));
    // In the rows with an active rule, the other device's rule would have set this to 1 had it
    // been applied to door 2.
    QCOMPARE(door.nRemoteCheckScheduleSet, 0);
}

// Covers adding, deleting and changing on a controller that keeps holidays as numbered records.
// The null entry in the first list must be skipped without failing the download.
void TestAcsRightDownloadRules::holidayRecords()
{
    // Door 0 is the highest of the 32 bits: 0xB0000000 names doors 0, 2 and 3.
    Nexa::AcsHoliday_t christmas = Holiday(5, 1, 0xB0000000u);
    Nexa::AcsHoliday_t notHeld = Holiday(9, 3, 0x80000000u);
    QVERIFY(Down(kMain, RightDownTask_t::TypeHoliday, {nullptr, &christmas, &notHeld}));
    Sim::DeviceRecord device = Controller(kMain);
    QCOMPARE(device.authority.holidays.size(), size_t(2));
    const Sim::SimHoliday* held = HeldHoliday(device, "4");
    QVERIFY(held);
    QVERIFY(held->enable);
    // Door n is bit 31 - n. The leading digit B is 1011 in binary, so bits 31, 29 and 28 are set,
    // which are doors 0, 2 and 3.
    QCOMPARE(held->doors, std::vector<int>({0, 2, 3}));
    QCOMPARE(held->start, (std::array<int32_t, 6>{2027, 12, 24, 0, 0, 0}));
    // The holiday ends at the last second of its end date, so that the 26th counts as a full day.
    QCOMPARE(held->end, (std::array<int32_t, 6>{2027, 12, 26, 23, 59, 59}));
    QCOMPARE(held->name, std::string("Holiday 5"));
    // Deleting a holiday the controller does not hold leaves it there disabled.
    const Sim::SimHoliday* deleted = HeldHoliday(device, "8");
    QVERIFY(deleted);
    QVERIFY(!deleted->enable);
    // The deleted holiday had the bit of door 0 set, yet it is stored with no doors.
    QVERIFY(deleted->doors.empty());

    // A change goes to the record the controller holds.
    const int recordNo = held->recordNo;
    christmas.HolidayEndDate = QDate(2027, 12, 31);
    // Door 1 alone keeps its place although door 0 is not set.
    christmas.DeviceHolidaySEQ = 0x40000000;
    QVERIFY(Down(kMain, RightDownTask_t::TypeHoliday, {&christmas}));
    device = Controller(kMain);
    QCOMPARE(device.authority.holidays.size(), size_t(2));
    // Assigning to device replaced the holidays that the old pointer led to, so the record has to
    // be looked up again. The same record number and the unchanged count of two show that the
    // record was updated, not added a second time.
    held = HeldHoliday(device, "4");
    QCOMPARE(held->recordNo, recordNo);
    QCOMPARE(held->end[2], 31);
    QCOMPARE(held->doors, std::vector<int>({1}));
}

// Operator type 4 removes what the controller holds and also ends the run through the list. If it
// went on, holiday 2 would be left over at the end. Stopping early this way is still a success,
// unlike the stop after a refused record.
void TestAcsRightDownloadRules::holidayClearEndsTheList()
{
    Nexa::AcsHoliday_t first = Holiday(1, 1, 1);
    QVERIFY(Down(kMain, RightDownTask_t::TypeHoliday, {&first}));
    QCOMPARE(Controller(kMain).authority.holidays.size(), size_t(1));
    Nexa::AcsHoliday_t clear = Holiday(0, 4);
    Nexa::AcsHoliday_t after = Holiday(2, 1, 1);
    QVERIFY(Down(kMain, RightDownTask_t::TypeHoliday, {&clear, &after}));
    QVERIFY(Controller(kMain).authority.holidays.empty());
}

void TestAcsRightDownloadRules::holidayGroupsStopAtTheFirstFailure()
{
    // The face controller keeps holidays as groups, by channel HolidayID - 1; holiday 0 has no channel, so
    // the controller refuses it and the list goes no further.
    Nexa::AcsHoliday_t first = Holiday(3, 1);
    Nexa::AcsHoliday_t refused = Holiday(0, 1);
    Nexa::AcsHoliday_t after = Holiday(4, 1);
    Nexa::AcsHoliday_t deleted = Holiday(6, 3);
    // Holiday 3 lands in channel 2 and the deleted holiday 6 in channel 5, where it is stored as a
    // disabled group.
    QVERIFY(Down(kFace, RightDownTask_t::TypeHoliday, {&first, &deleted}));
    QVERIFY(!Down(kFace, RightDownTask_t::TypeHoliday, {&refused, &after}));
    const Sim::DeviceRecord device = Controller(kFace);
    // This controller uses the group store alone; the plain holiday list stays empty.
    QVERIFY(device.authority.holidays.empty());
    HolidayGroupCfg_t group;
    QVERIFY(KeptByType(device.authority.holidayGroups, 2, group));
    QCOMPARE(group.nEnable, 1);
    QCOMPARE(QByteArray(group.szName), QByteArray("Holiday 3"));
    QCOMPARE(group.nHolidayCount, 1);
    QCOMPARE(QByteArray(group.holidays[0].szName), QByteArray("Holiday 3"));
    QCOMPARE(QVector<int>(group.holidays[0].end, group.holidays[0].end + 6), QVector<int>({2027, 12, 26, 23, 59, 59}));
    QVERIFY(KeptByType(device.authority.holidayGroups, 5, group));
    QCOMPARE(group.nEnable, 0);
    // Holiday 4 would be in channel 3. It came after the refused one, so it was never sent.
    QVERIFY(!KeptByType(device.authority.holidayGroups, 3, group));
}

// Covers how a time zone becomes a weekly schedule: the slot from the job picks the schedule,
// WeekIndex picks the day, and start and end times pick whether a section is on.
void TestAcsRightDownloadRules::weekSchedules()
{
    DeviceDownJob_t job = Job(kMain);
    job.mapTimeZoneSeq.insert(40, QStringLiteral("0255"));
    job.mapTimeZoneSeq.insert(41, QStringLiteral("02"));
    Nexa::AcsTimeZone_t allWeek;
    allWeek.TimeZoneID = 40;
    allWeek.TimeZoneName = QStringLiteral("Office");
    TimeZoneDay_t monday;
    monday.WeekIndex = 1;
    monday.sections[0] = {8, 0, 0, 23, 59, 0};
    // Start and end both at midnight mean an unused section, which goes out disabled and keeps its
    // end second at 0.
    monday.sections[1] = {0, 0, 0, 0, 0, 0};
    TimeZoneDay_t mondayAgain = monday;
    mondayAgain.sections[0] = {9, 30, 0, 17, 0, 0};
    TimeZoneDay_t outside = monday;
    // Valid days are 0 to 6. Index 7 has to be dropped, not written past the week or wrapped round
    // to day 0, which is checked below to be still off.
    outside.WeekIndex = 7;
    allWeek.vecDays = {monday, outside, mondayAgain};
    Nexa::AcsTimeZone_t early = allWeek;
    early.TimeZoneID = 41;
    early.TimeZoneName.clear();
    early.vecDays = {monday};
    Nexa::AcsTimeZone_t noSlot = early;
    // Time zone 42 has no slot in the job, so nothing is sent for it, and the download still
    // succeeds.
    noSlot.TimeZoneID = 42;
    QVERIFY(Down(kMain, RightDownTask_t::TypeTimeZone, {&allWeek, nullptr, &early, &noSlot}, &job));

    // Slot 255 goes to schedule 254; the later Monday wins.
    TimeScheduleCfg_t schedule;
    QVERIFY(KeptConfig(kMain, "AccessTimeSchedule", 254, schedule));
    QCOMPARE(schedule.nNamePresent, 1);
    QCOMPARE(QByteArray(schedule.szName), QByteArray("Office"));
    const AcsTimeSection_t& section = schedule.days[1][0];
    // The section was given as 9:30:00 to 17:00:00. The end second is raised to 59, so the last
    // minute is covered in full, and the section is enabled because its times are set.
    QCOMPARE(QVector<int>({section.nEnable, section.nStartHour, section.nStartMinute, section.nEndHour,
                           section.nEndMinute, section.nEndSecond}),
             QVector<int>({1, 9, 30, 17, 0, 59}));
    QCOMPARE(schedule.days[1][1].nEnable, 0);
    QCOMPARE(schedule.days[0][0].nEnable, 0);

    // 23:59:00 goes out as 23:59:59, and the time zone itself says so afterwards.
    QVERIFY(KeptConfig(kMain, "AccessTimeSchedule", 1, schedule));
    // An empty name is marked as absent instead of being sent as a blank name.
    QCOMPARE(schedule.nNamePresent, 0);
    QCOMPARE(schedule.days[1][0].nEndSecond, 59);
    QCOMPARE(early.vecDays[0].sections[0].nEndSecond, 59);
    QCOMPARE(early.vecDays[0].sections[1].nEndSecond, 0);
    // Two of the three time zones had a slot, so exactly schedules 254 and 1 exist.
    QCOMPARE(Controller(kMain).authority.configs.at("AccessTimeSchedule").size(), size_t(2));
}

// Time zone type 1 is a special day with its own store. The time zone id serves directly as the
// channel, 17 here, with no slot lookup and no shift by one as for holiday groups.
void TestAcsRightDownloadRules::specialDaySchedules()
{
    Nexa::AcsTimeZone_t special;
    special.TimeZoneID = 17;
    special.TimeZoneType = 1;
    special.TimeZoneName = QStringLiteral("Inventory");
    special.SpecialDayScheduleEnable = true;
    TimeZoneDay_t day;
    day.sections[0] = {6, 0, 0, 12, 0, 0};
    day.sections[1] = {13, 0, 0, 18, 30, 0};
    special.vecDays = {day};

    // A controller that takes no face photos gets nothing, and that is no failure.
    QVERIFY(Down(kMain, RightDownTask_t::TypeTimeZone, {&special}));
    QVERIFY(Controller(kMain).authority.specialDays.empty());

    QVERIFY(Down(kFace, RightDownTask_t::TypeTimeZone, {&special}));
    SpecialDayScheduleCfg_t kept;
    // The bytes are copied into kept within this statement, so it does not matter that the device
    // record is a temporary.
    QVERIFY(KeptByType(Controller(kFace).authority.specialDays, 17, kept));
    QCOMPARE(QByteArray(kept.szName), QByteArray("Inventory"));
    QCOMPARE(kept.nEnable, 1);
    // Six sections go out although two were filled in; the rest are sent disabled, so nothing from
    // an earlier schedule stays active in them.
    QCOMPARE(kept.nSectionCount, 6);
    QCOMPARE(QVector<int>({kept.sections[1].nEnable, kept.sections[1].nStartHour, kept.sections[1].nEndHour,
                           kept.sections[1].nEndMinute}),
             QVector<int>({1, 13, 18, 30}));
    QCOMPARE(kept.sections[2].nEnable, 0);
    QCOMPARE(kept.sections[4].nEnable, 0);
    QCOMPARE(QVector<int>(kept.doors, kept.doors + kept.nDoorCount), QVector<int>({0, 1}));

    // A door taken out of use is no door of the special day.
    MeridModel::_AcsReaderInfo unused;
    unused.bEnable = false;
    const qint64 secondDoor = m_site.ChannelOf(kFace, MeridLogic::ChannelDoor, 1);
    QVERIFY(m_store->AddDoorReader(secondDoor, unused));
    QVERIFY(Down(kFace, RightDownTask_t::TypeTimeZone, {&special}));
    // The store is shared by the whole run, so the entry is taken out again at once, before a
    // comparison below could end the test and leave the door out of use.
    QVERIFY(m_store->RemoveDoorReader(secondDoor));
    QVERIFY(KeptByType(Controller(kFace).authority.specialDays, 17, kept));
    QCOMPARE(QVector<int>(kept.doors, kept.doors + kept.nDoorCount), QVector<int>({0}));
}

// Sends three kinds of rule in one phase and then clears with the same downloader, so the verdict
// after each phase is read from the same object.
void TestAcsRightDownloadRules::clearPhaseSwitchesRulesOff()
{
    Nexa::AcsMultiDoorLock_t lock;
    lock.DeviceID = m_site.Id(kMain);
    lock.DoorQueueCount = 1;
    Nexa::AcsMultiDoorQueue_t queue;
    queue.vecDoorIndex = {1, 2};
    lock.vecDoorQueue = {queue};
    Nexa::AcsHoliday_t holiday = Holiday(2, 1, 1);
    Nexa::AcsRemoteCheck_t remote;
    remote.DeviceID = lock.DeviceID;
    remote.DoorID = 1;
    remote.Enable = 1;
    DeviceDownJob_t job = Job(kMain);
    std::map<int, std::vector<void*>> rules{{RightDownTask_t::TypeMultiDoor, {&lock}},
                                            {RightDownTask_t::TypeRemoteCheck, {&remote}},
                                            {RightDownTask_t::TypeHoliday, {&holiday}}};
    auto downloader = Downloader();
    downloader->DownRuleData(job, rules);
    QVERIFY(downloader->IsDownloadOk());
    QCOMPARE(Controller(kMain).authority.holidays.size(), size_t(1));

    // The spy is set up after the rule phase, so it counts what the clear phase alone reports.
    QSignalSpy messages(m_worker.get(), &ACSRightDownloadThread::SignalDownloadMessage);
    downloader->ClearRightData(job);
    QVERIFY(downloader->IsDownloadOk());
    DoorLockCfg_t kept;
    QVERIFY(KeptConfig(kMain, "AccessControlGeneral", -1, kept));
    // The interlock configuration stays on the controller and is merely disabled, whereas the
    // holidays are removed.
    QCOMPARE(kept.nEnable, 0);
    QVERIFY(Controller(kMain).authority.holidays.empty());
    DoorCfg_t door;
    QVERIFY(KeptConfig(kMain, "AccessControl", 1, door));
    QCOMPARE(door.nRemoteCheckBySchedule, 0);
    // One message stands for the whole clear phase. The one-door run below sends none although it
    // removes a holiday as well.
    QCOMPARE(messages.size(), 1);
    QCOMPARE(messages.at(0).at(0).toLongLong(), job.lDeviceID);
    QCOMPARE(messages.at(0).at(3).toString(), QStringLiteral("11"));
    QCOMPARE(messages.at(0).at(4).toInt(), 16);

    // A one-door controller has no interlock to switch off; its holidays go all the same.
    DeviceDownJob_t single = Job(kSingle);
    Nexa::AcsHoliday_t singleHoliday = Holiday(1, 1, 1);
    QVERIFY(Down(kSingle, RightDownTask_t::TypeHoliday, {&singleHoliday}, &single));
    // The spy goes on listening to the shared worker, so what it has gathered up to here must be
    // dropped before the second clear phase.
    messages.clear();
    auto singleDownloader = Downloader();
    singleDownloader->ClearRightData(single);
    QVERIFY(singleDownloader->IsDownloadOk());
    QVERIFY(messages.isEmpty());
    QVERIFY(Controller(kSingle).authority.holidays.empty());
    // Not even a disabled interlock is written to the one-door controller.
    QCOMPARE(Controller(kSingle).authority.configs.count("AccessControlGeneral"), size_t(0));
}

// Supplies main() and runs the private slots. The class is declared in a source file, so the
// generated moc file has to be included below it for the signals and slots to link.
QTEST_MAIN(TestAcsRightDownloadRules)
#include "tst_acsrightdownloadrules.moc"
