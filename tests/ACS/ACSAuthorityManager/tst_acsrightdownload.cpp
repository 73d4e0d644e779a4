// The download coordinator and its six workers: which worker gets which device job, persons and rule
// records under each dispatch, the end of a download after the sixth worker, device state from the device
// manager of a small simulated site, and resets while passes run.
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <functional>
#include <tuple>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/acsrightdownload.h"
#include "ACS/ACSAuthorityManager/Download/acsrightdownloadthread.h"
#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "sim/simsite.h"
#include "support/logicsite.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite schedule="off">
  <Device kind="doorcontroller" name="Office Doors" serial="KVAC0006" address="10.8.4.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Doors" serial="KVAC0134" address="10.8.4.9" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Hall"><Reader name="Hall In" entry="true"/></Door>
    <Card no="20000001" person="Ada Stone" personId="2001" type="0" face="true"/>
  </Device>
  <Device kind="doorcontroller" name="Kiosk Doors" serial="KVAC0032" address="10.8.4.11" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Kiosk"><Reader name="Kiosk In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Photo Doors" serial="KVAC0135" address="10.8.4.10" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Porch"><Reader name="Porch In" entry="true"/></Door>
    <Door name="Yard"><Reader name="Yard In" entry="true"/></Door>
  </Device>
</SimSite>
)";

const QString kOffline = QStringLiteral(": offline, nothing was written to it");
constexpr uint32_t kGroup = 7;
// A wait for what the download or the device logic reports: only a fault keeps it away, so the deadline lies
// far beyond what the busiest machine takes (a long pass of six workers has taken forty seconds to wind down
// on one core shared with other test programs).
constexpr int kReportWaitMs = 120000;
// The persons of the stopped downloads: more than the controller could take while a loaded machine's test
// thread waits for its turn, so the stop always comes in the middle.
constexpr int kStoppedPersons = 400;
// A controller call that lasts longer than a stop and a dispatch take on the busiest machine.
constexpr int kSlowCallMs = 1500;

// Device index -> worker.
using Placement = QMap<int, int>;

enum Dispatch { ByPerson, WithTimeZone, WithTimeZones, WithFirstCard, Data, OneData };

// Ten devices of made-up ids that no device manager knows: they stay offline, so every job handed out
// comes back as one report of its worker.
qint64 DeviceId(int index)
{
    return 5000 + index;
}

DeviceDownJob_t Job(qint64 deviceId, bool withGroup, bool clearFirst = false)
{
    DeviceDownJob_t job;
    job.lDeviceID = deviceId;
    job.strDeviceName = QStringLiteral("Dev%1").arg(deviceId);
    if (withGroup)
        job.mapDoorGroupDoors.insert(kGroup, QStringLiteral("11"));
    job.bClearFirst = clearFirst ? 1 : 0;
    return job;
}

UserRightItem_t Person(int keyId, int userId, uint32_t group = kGroup)
{
    UserRightItem_t person;
    person.KeyID = keyId;
    person.UserID = userId;
    person.DoorGroupID = static_cast<int32_t>(group);
    return person;
}

// A job of door group kGroup on the controller's first door.
DeviceDownJob_t FirstDoorJob(qint64 deviceId, bool clearFirst = false)
{
    DeviceDownJob_t job = Job(deviceId, false, clearFirst);
    QString mask(DoorMask::kDoors, QLatin1Char('0'));
    DoorMask::SetDoor(mask, 0, true);
    job.mapDoorGroupDoors.insert(kGroup, mask);
    return job;
}

// A person added with a card, valid from 2026 to the end of 2030.
UserRightItem_t CardPerson(int keyId, int userId, int ownerId, const QString& card, uint32_t group = kGroup)
{
    UserRightItem_t person = Person(keyId, userId, group);
    person.OperatorType = 0;
    person.strOwnerID = QString::number(ownerId);
    person.strCardNumber = card;
    person.StartDate = QDateTime(QDate(2026, 1, 1), QTime(8, 0));
    person.EndDate = QDateTime(QDate(2030, 12, 31), QTime(23, 59, 59));
    return person;
}

bool IsEnd(const QList<QVariant>& report)
{
    return report.at(0).toLongLong() == 0 && report.at(1).toInt() == -1 && report.at(2).toInt() == 1 &&
           report.at(3).toInt() == 1;
}

int Ends(const QSignalSpy& spy)
{
    int ends = 0;
    for (const QList<QVariant>& report : spy)
        ends += IsEnd(report) ? 1 : 0;
    return ends;
}

int CardsHeld(const char* serial)
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(serial, &device);
    return int(device.cards.size());
}

// The clock the simulated controllers keep their answers by.
int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

Q_DECLARE_METATYPE(Dispatch)

class TestAcsRightDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void jobsGoRoundTheWorkers_data();
    void jobsGoRoundTheWorkers();
    void emptyDownloadEndsOnceAfterTheSixth();
    void personQueuedOnceRecordsPerDevice();
    void timeZonesGoByTheirSlot();
    void firstCardRuleGoesToItsDevice();
    void recordConcernsDevice_data();
    void recordConcernsDevice();
    void faceDeviceServedByTwoWorkers_data();
    void faceDeviceServedByTwoWorkers();
    void facePersonInTwoGroupsKeepsTheDoorsOfBoth();
    void aWorkerBackToAHalfTakesThePersonsOfItsJobsGroups();
    void stopDuringASlowDeviceStopsAtOnce();
    void resultsAfterAStopAreMarkedAsTheStoppedPass();
    void deviceStateComesFromTheDeviceManager();
    void onlineControllersTakeTheirPersons();
    void resultsComeAsBatchesOfTheirWorkers();
    void personsReachTheControllerInUserOrder();
    void resetMidPassLeavesTheNextDownloadWhole();

private:
    // Runs one dispatch and waits for its end; false when it did not come. The reports in order in m_reports.
    bool Run(const std::function<void()>& dispatch);
    // Device id -> the workers whose queue holds its job.
    QMap<qint64, QList<int>> JobsByWorker() const;

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<ACSRightDownload> m_download;
    Nexa::AcsTimeZone_t m_zone;
    QList<QList<QVariant>> m_reports;
};

void TestAcsRightDownload::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.4.8"}, {"Face Doors", "10.8.4.9"}, {"Photo Doors", "10.8.4.10"}, {"Kiosk Doors", "10.8.4.11"}}, false));
    m_zone.TimeZoneID = 21;
}

void TestAcsRightDownload::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAcsRightDownload::init()
{
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    // As the application object wires the modules.
    access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), access, nullptr));
    m_download.reset(new ACSRightDownload(LogicSite::Logic(), m_expand.get(), nullptr));
}

void TestAcsRightDownload::cleanup()
{
    Sim::Site::Instance()->SetSdkLatencyMs(0);
    m_download.reset();
    m_expand.reset();
    Sim::Site::Instance()->ClearCards("KVAC0006");
    Sim::Site::Instance()->ClearCards("KVAC0032");
    Sim::Site::Instance()->SetOnline("KVAC0006", true);
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), kReportWaitMs);
}

bool TestAcsRightDownload::Run(const std::function<void()>& dispatch)
{
    QSignalSpy reports(m_download.get(), &ACSRightDownload::SignalDownloadProgress);
    dispatch();
    const bool ended = QTest::qWaitFor([&] { return Ends(reports) > 0; }, kReportWaitMs);
    m_reports = reports;
    return ended && Ends(reports) == 1 && IsEnd(m_reports.last());
}

QMap<qint64, QList<int>> TestAcsRightDownload::JobsByWorker() const
{
    QMap<qint64, QList<int>> workers;
    for (int i = 0; i < ACSRightDownload::kWorkerCount; ++i) {
        for (const DeviceDownJob_t& job : m_download->Worker(i)->QueuedWork().jobs)
            workers[job.lDeviceID].append(i);
    }
    return workers;
}

void TestAcsRightDownload::jobsGoRoundTheWorkers_data()
{
    QTest::addColumn<Dispatch>("dispatch");
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<Placement>("expected");

    // Devices 2, 5 and 9 have persons; device 0 asks to be cleared first in the rows that say so.
    const Placement consecutive{{2, 0}, {5, 1}, {9, 2}};
    QTest::newRow("persons") << ByPerson << false << consecutive;
    QTest::newRow("persons, clear first") << ByPerson << true << Placement{{0, 0}, {2, 1}, {5, 2}, {9, 3}};
    // Every device uses up a worker, with work or not; clearing plays no part.
    QTest::newRow("with time zone") << WithTimeZone << false << Placement{{2, 2}, {5, 5}, {9, 3}};
    QTest::newRow("with time zone, clear first") << WithTimeZone << true << Placement{{2, 2}, {5, 5}, {9, 3}};
    QTest::newRow("with time zones, clear first") << WithTimeZones << true << consecutive;
    QTest::newRow("with first card, clear first") << WithFirstCard << true << consecutive;
    QTest::newRow("data, clear first") << Data << true << Placement{{0, 0}};
    QTest::newRow("one data, clear first") << OneData << true << Placement{{0, 0}};
    QTest::newRow("data") << Data << false << Placement{};
}

void TestAcsRightDownload::jobsGoRoundTheWorkers()
{
    QFETCH(Dispatch, dispatch);
    QFETCH(bool, clearFirst);
    QFETCH(Placement, expected);

    std::vector<DeviceDownJob_t> jobs;
    for (int i = 0; i < 10; ++i)
        jobs.push_back(Job(DeviceId(i), i == 2 || i == 5 || i == 9, clearFirst && i == 0));
    const std::vector<UserRightItem_t> persons{Person(1, 11), Person(2, 12), Person(3, 13, kGroup + 1)};
    QList<Nexa::AcsTimeZone_t> zones;
    QVERIFY(Run([&] {
        switch (dispatch) {
        case ByPerson: m_download->RightDataDownPerson(jobs, persons); break;
        case WithTimeZone: m_download->RightDataDownPersonWithTimeZone(jobs, persons, nullptr); break;
        case WithTimeZones: m_download->RightDataDownPersonWithTimeZones(jobs, persons, zones); break;
        case WithFirstCard: m_download->RightDataDownPersonWithFirstCard(jobs, persons, nullptr, nullptr); break;
        case Data: m_download->RightDataDownData(jobs, {}, 14); break;
        case OneData: m_download->RightDataDownOneData(jobs, nullptr, 14); break;
        }
    }));

    QMap<qint64, QList<int>> expectedWorkers;
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        expectedWorkers[DeviceId(it.key())] = {it.value()};
    QCOMPARE(JobsByWorker(), expectedWorkers);

    // Each job handed out comes back once, from its worker, as the offline device it is.
    QMap<qint64, QList<int>> reported;
    for (const QList<QVariant>& report : m_reports) {
        if (report.at(0).toLongLong() == 0)
            continue;
        QCOMPARE(report.at(4).toString(), QStringLiteral("Dev%1").arg(report.at(0).toLongLong()) + kOffline);
        reported[report.at(0).toLongLong()].append(report.at(1).toInt());
    }
    QCOMPARE(reported, expectedWorkers);

    // Only the persons of the device's door group travel, and each worker with a job has them.
    for (const QList<int>& workers : expectedWorkers) {
        const auto work = m_download->Worker(workers.first())->QueuedWork();
        const bool personDispatch = dispatch != Data && dispatch != OneData;
        QCOMPARE(int(work.persons.size()), personDispatch && work.jobs.front().HasDoorGroup(kGroup) ? 2 : 0);
    }
}

void TestAcsRightDownload::emptyDownloadEndsOnceAfterTheSixth()
{
    // Worker 3 reports its completion twice more: a worker no longer awaited neither passes it on nor ends
    // the download early.
    QVERIFY(Run([&] {
        m_download->RightDataDownPerson({}, {});
        m_download->Worker(3)->EmitDownloadProgress(0, 1, 1, QString());
        m_download->Worker(3)->EmitDownloadProgress(0, 1, 1, QString());
    }));
    QCOMPARE(m_reports.size(), 1);
    QCOMPARE(m_reports.first(), (QList<QVariant>{qlonglong(0), -1, 1, 1, QString()}));

    // After the end nothing of that download is passed on, a late completion least of all.
    QSignalSpy late(m_download.get(), &ACSRightDownload::SignalDownloadProgress);
    m_download->Worker(3)->EmitDownloadProgress(0, 1, 1, QString());
    m_download->Worker(3)->EmitDownloadProgress(DeviceId(1), 1, 1, QString());
    QCoreApplication::sendPostedEvents(m_download.get(), QEvent::MetaCall);
    QCOMPARE(late.count(), 0);
}

void TestAcsRightDownload::personQueuedOnceRecordsPerDevice()
{
    // Seven devices: the first and the last share worker 0.
    std::vector<DeviceDownJob_t> jobs;
    for (int i = 0; i < 7; ++i)
        jobs.push_back(Job(DeviceId(i), true));
    QVERIFY(Run([&] { m_download->RightDataDownPerson(jobs, {Person(1, 11), Person(1, 11)}); }));
    auto work = m_download->Worker(0)->QueuedWork();
    QCOMPARE(int(work.jobs.size()), 2);
    QCOMPARE(int(work.persons.size()), 1);

    Nexa::AcsHoliday_t holiday;
    QVERIFY(Run([&] { m_download->RightDataDownData(jobs, {&holiday}, 14); }));
    work = m_download->Worker(0)->QueuedWork();
    QVERIFY(work.persons.empty());
    QCOMPARE(work.ruleRecords, (std::map<int, std::vector<void*>>{{14, {&holiday, &holiday}}}));
    QCOMPARE(JobsByWorker().size(), 7);
}

void TestAcsRightDownload::timeZonesGoByTheirSlot()
{
    // One device with the zone in slot 5 (operation 1), one without it.
    std::vector<DeviceDownJob_t> jobs{Job(DeviceId(0), true), Job(DeviceId(1), true)};
    jobs[0].mapTimeZoneSeq.insert(m_zone.TimeZoneID, QStringLiteral("15"));
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZone(jobs, {Person(1, 11)}, &m_zone); }));
    QCOMPARE(m_download->Worker(0)->QueuedWork().ruleRecords,
             (std::map<int, std::vector<void*>>{{15, {&m_zone}}}));
    QVERIFY(m_download->Worker(1)->QueuedWork().ruleRecords.empty());
    QCOMPARE(int(m_download->Worker(1)->QueuedWork().jobs.size()), 1);

    // From a list only the zones with a slot whose operation still has to reach the device.
    QList<Nexa::AcsTimeZone_t> zones;
    const QStringList codes{"15", "05", "35", "20", "27"};
    for (int i = 0; i < codes.size(); ++i) {
        Nexa::AcsTimeZone_t zone;
        zone.TimeZoneID = 30 + i;
        zones.append(zone);
        jobs[0].mapTimeZoneSeq.insert(zone.TimeZoneID, codes.at(i));
    }
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZones(jobs, {Person(1, 11)}, zones); }));
    QCOMPARE(m_download->Worker(0)->QueuedWork().ruleRecords,
             (std::map<int, std::vector<void*>>{{15, {&zones[0], &zones[4]}}}));
    QVERIFY(m_download->Worker(1)->QueuedWork().ruleRecords.empty());
}

void TestAcsRightDownload::firstCardRuleGoesToItsDevice()
{
    // The rule's device has no persons and a 64-bit id whose low half is another device's id.
    const qint64 longId = (qint64(1) << 32) + DeviceId(1);
    std::vector<DeviceDownJob_t> jobs{Job(DeviceId(0), true), Job(DeviceId(1), false), Job(longId, false)};
    Nexa::AcsFirstEnterCard_t rule;
    rule.DeviceID = longId;
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithFirstCard(jobs, {Person(1, 11)}, &rule, &m_zone); }));
    QCOMPARE(JobsByWorker(), (QMap<qint64, QList<int>>{{DeviceId(0), {0}}, {longId, {1}}}));
    QCOMPARE(m_download->Worker(1)->QueuedWork().ruleRecords,
             (std::map<int, std::vector<void*>>{{8, {&rule}}, {15, {&m_zone}}}));
    QVERIFY(m_download->Worker(1)->QueuedWork().persons.empty());
    QVERIFY(m_download->Worker(0)->QueuedWork().ruleRecords.empty());
}

void TestAcsRightDownload::recordConcernsDevice_data()
{
    QTest::addColumn<int>("taskType");
    QTest::addColumn<qint64>("recordDevice");
    QTest::addColumn<QString>("slotCode");     // the time zone's on the device, empty for none
    QTest::addColumn<int>("zoneType");
    QTest::addColumn<int>("downMode");
    QTest::addColumn<bool>("concerns");

    const qint64 job = (qint64(1) << 32) + 9;  // the job's device
    for (int type : {8, 10, 11, 12, 13}) {
        QTest::addRow("type %d, same device", type) << type << job << QString() << 0 << 0 << true;
        // A 32-bit comparison would take the record of device 9 for the job's.
        QTest::addRow("type %d, low half only", type) << type << qint64(9) << QString() << 0 << 0 << false;
    }
    QTest::newRow("holiday") << 14 << qint64(0) << QString() << 0 << 0 << true;
    QTest::newRow("zone with slot") << 15 << qint64(0) << "03" << 0 << 0 << true;
    QTest::newRow("zone in slot 0") << 15 << qint64(0) << "10" << 0 << 0 << false;
    QTest::newRow("zone without slot") << 15 << qint64(0) << QString() << 0 << 0 << false;
    QTest::newRow("special day on face photos") << 15 << qint64(0) << QString() << 1 << 3 << true;
    QTest::newRow("special day elsewhere") << 15 << qint64(0) << QString() << 1 << 4 << false;
    QTest::newRow("other task type") << 9 << job << QString() << 0 << 0 << false;
}

void TestAcsRightDownload::recordConcernsDevice()
{
    QFETCH(int, taskType);
    QFETCH(qint64, recordDevice);
    QFETCH(QString, slotCode);
    QFETCH(int, zoneType);
    QFETCH(int, downMode);
    QFETCH(bool, concerns);

    DeviceDownJob_t job = Job((qint64(1) << 32) + 9, false);
    job.nDownMode = downMode;
    Nexa::AcsFirstEnterCard_t firstCard;
    Nexa::AcsMultiCard_t multiCard;
    Nexa::AcsMultiDoorLock_t multiDoor;
    Nexa::AcsAntiPassBack_t antiPassBack;
    Nexa::AcsRemoteCheck_t remoteCheck;
    Nexa::AcsHoliday_t holiday;
    Nexa::AcsTimeZone_t zone;
    firstCard.DeviceID = multiCard.DeviceID = multiDoor.DeviceID = antiPassBack.DeviceID = remoteCheck.DeviceID =
        recordDevice;
    zone.TimeZoneID = 40;
    zone.TimeZoneType = zoneType;
    if (!slotCode.isEmpty())
        job.mapTimeZoneSeq.insert(zone.TimeZoneID, slotCode);
    const std::map<int, void*> records{{8, &firstCard},  {9, &firstCard}, {10, &multiCard}, {11, &multiDoor},
                                       {12, &antiPassBack}, {13, &remoteCheck}, {14, &holiday}, {15, &zone}};
    QCOMPARE(m_download->IsRecordForDevice(job, records.at(taskType), taskType), concerns);
    QVERIFY(!m_download->IsRecordForDevice(job, nullptr, taskType));
}

void TestAcsRightDownload::faceDeviceServedByTwoWorkers_data()
{
    QTest::addColumn<int>("device");
    QTest::newRow("face data") << 1;
    QTest::newRow("face photos") << 2;
}

void TestAcsRightDownload::faceDeviceServedByTwoWorkers()
{
    QFETCH(int, device);
    const qint64 face = m_site.Id(device);
    QVERIFY(m_expand->IsSupportFaceData(face) || m_expand->IsSupportFacePhoto(face));
    std::vector<DeviceDownJob_t> jobs{Job(DeviceId(0), true), Job(face, true), Job(DeviceId(2), true)};
    jobs[1].mapTimeZoneSeq.insert(m_zone.TimeZoneID, QStringLiteral("12"));
    const std::vector<UserRightItem_t> persons{Person(1, 11), Person(2, 12), Person(3, 13)};
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZone(jobs, persons, &m_zone); }));
    // The face device takes workers 1 and 2, the first half (one person) and the rest; the next device
    // worker 3.
    QCOMPARE(JobsByWorker(), (QMap<qint64, QList<int>>{{DeviceId(0), {0}}, {face, {1, 2}}, {DeviceId(2), {3}}}));
    const auto first = m_download->Worker(1)->QueuedWork();
    const auto second = m_download->Worker(2)->QueuedWork();
    QCOMPARE(int(first.persons.size()), 1);
    QCOMPARE(first.persons.front().KeyID, 1);
    QCOMPARE(int(second.persons.size()), 2);
    QCOMPARE(first.ruleRecords, (std::map<int, std::vector<void*>>{{15, {&m_zone}}}));
    QCOMPARE(second.ruleRecords, first.ruleRecords);

    // With one person the first half is empty: only the second worker serves the device.
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZone({jobs[1]}, {Person(1, 11)}, &m_zone); }));
    QCOMPARE(JobsByWorker(), (QMap<qint64, QList<int>>{{face, {1}}}));
}

void TestAcsRightDownload::aWorkerBackToAHalfTakesThePersonsOfItsJobsGroups()
{
    // Four face jobs: the fourth comes back to workers 0 and 1 with another door group, whose only person is
    // in the second half. Worker 0 gets no job from it, worker 1 gets the job and that person.
    const qint64 face = m_site.Id(2);
    QVERIFY(m_expand->IsSupportFacePhoto(face));
    std::vector<DeviceDownJob_t> jobs(3, Job(face, true));
    DeviceDownJob_t other = Job(face, false);
    other.mapDoorGroupDoors.insert(kGroup + 1, QStringLiteral("11"));
    jobs.push_back(other);
    const std::vector<UserRightItem_t> persons{Person(1, 11), Person(2, 12), Person(3, 13, kGroup + 1),
                                               Person(4, 14)};
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZone(jobs, persons, nullptr); }));
    QCOMPARE(JobsByWorker(), (QMap<qint64, QList<int>>{{face, {0, 1, 1, 2, 3, 4, 5}}}));
    const auto keys = [&](int worker) {
        QList<int> queued;
        for (const UserRightItem_t& item : m_download->Worker(worker)->QueuedWork().persons)
            queued.append(item.KeyID);
        std::sort(queued.begin(), queued.end());
        return queued;
    };
    QCOMPARE(keys(0), (QList<int>{1, 2}));
    QCOMPARE(keys(1), (QList<int>{3, 4}));
    QCOMPARE(keys(2), (QList<int>{1, 2}));
    QCOMPARE(keys(5), (QList<int>{4}));
}

void TestAcsRightDownload::facePersonInTwoGroupsKeepsTheDoorsOfBoth()
{
    // Person 5 holds the first door through group 7 and the second through group 8; the store hands the
    // memberships in no order, so one of person 5's items sits in each half of the list.
    const qint64 photo = m_site.Id(2);
    QVERIFY(m_expand->IsSupportFacePhoto(photo));
    DeviceDownJob_t job = Job(photo, false);
    job.nDownMode = 3;
    for (int door = 0; door < 2; ++door) {
        QString mask(DoorMask::kDoors, QLatin1Char('0'));
        DoorMask::SetDoor(mask, door, true);
        job.mapDoorGroupDoors.insert(kGroup + uint32_t(door), mask);
    }
    std::vector<UserRightItem_t> persons;
    for (const auto& [keyId, userId, group] : {std::tuple<int, int, uint32_t>{1, 5, kGroup}, {2, 6, kGroup},
                                               {3, 5, kGroup + 1}, {4, 7, kGroup}}) {
        UserRightItem_t person = CardPerson(keyId, userId, 4200 + userId, QStringLiteral("F%1").arg(userId), group);
        person.strOwnerName = QStringLiteral("Person %1").arg(userId);
        persons.push_back(person);
    }
    QVERIFY(Run([&] { m_download->RightDataDownPersonWithTimeZone({job}, persons, nullptr); }));
    Sim::DeviceRecord device;
    QVERIFY(Sim::Site::Instance()->FindBySerial("KVAC0135", &device));
    QMap<QString, std::vector<int>> doors;
    for (const Sim::SimCard& card : device.cards) {
        std::vector<int> held = card.doors;
        std::sort(held.begin(), held.end());
        doors.insert(QString::fromStdString(card.cardNo), held);
    }
    QCOMPARE(doors.keys(), (QStringList{"F5", "F6", "F7"}));
    QCOMPARE(doors.value("F5"), (std::vector<int>{0, 1}));
    QCOMPARE(doors.value("F6"), std::vector<int>{0});
    // Each person's items are in one worker's queue only.
    QMap<int, QSet<int>> workersOfUser;
    for (int i = 0; i < ACSRightDownload::kWorkerCount; ++i) {
        for (const UserRightItem_t& item : m_download->Worker(i)->QueuedWork().persons)
            workersOfUser[item.UserID].insert(i);
    }
    for (const QSet<int>& workers : workersOfUser)
        QCOMPARE(workers.size(), 1);
    Sim::Site::Instance()->ClearCards("KVAC0135");
}

void TestAcsRightDownload::stopDuringASlowDeviceStopsAtOnce()
{
    // Persons on a controller that takes 40 ms a call, then kSlowCallMs: stopped while a slow call is under
    // way and followed by the next change, neither the stop nor the next dispatch waits for the device, and
    // once the stop is back nothing but the call already under way reaches the controller.
    DeviceDownJob_t job = FirstDoorJob(m_site.Id(0));
    std::vector<UserRightItem_t> persons;
    for (int n = 1; n <= kStoppedPersons; ++n) {
        persons.push_back(CardPerson(n, 100 + n, 4300 + n, QStringLiteral("S%1").arg(n)));
    }
    Sim::Site::Instance()->SetSdkLatencyMs(40);
    QSignalSpy reports(m_download.get(), &ACSRightDownload::SignalDownloadProgress);
    m_download->RightDataDownPerson({job}, persons);
    QTRY_VERIFY_WITH_TIMEOUT(CardsHeld("KVAC0006") >= 3, kReportWaitMs);
    // Calls booked from now on are slow ones: once the next card is in, the controller is in a slow call.
    Sim::Site::Instance()->SetSdkLatencyMs(kSlowCallMs);
    const int fast = CardsHeld("KVAC0006");
    QTRY_VERIFY_WITH_TIMEOUT(CardsHeld("KVAC0006") > fast, kReportWaitMs);
    const int64_t stopped = SteadyNs();
    QVERIFY(m_download->StopWorkers());
    const int atStop = CardsHeld("KVAC0006");
    m_download->RightDataDownPerson({}, {});
    const int64_t back = SteadyNs();
    QTRY_VERIFY_WITH_TIMEOUT(!m_download->Worker(0)->IsPassing(), kReportWaitMs);
    const int afterPass = CardsHeld("KVAC0006");
    const int64_t lastAnswer = Sim::Site::Instance()->ControllerBusyOf("KVAC0006").lastEndNs;
    Sim::Site::Instance()->SetSdkLatencyMs(0);
    // Measured by the controller's own time: the call under way at the stop (the controller spends its time
    // in them) was answered only after the stop and the dispatch were back.
    QVERIFY2(lastAnswer <= stopped || back < lastAnswer,
             qPrintable(QStringLiteral("back %1 ms after the controller answered the call under way")
                            .arg((back - lastAnswer) / 1000000)));
    QVERIFY2(afterPass <= atStop + 1, qPrintable(QStringLiteral("%1 cards at the stop, %2 after").arg(atStop).arg(afterPass)));
    QVERIFY(afterPass < kStoppedPersons);
    // The empty download that followed ends on its own; the stopped one reports nothing more.
    QTRY_VERIFY_WITH_TIMEOUT(Ends(reports) == 1, kReportWaitMs);
    for (const QList<QVariant>& report : reports)
        QVERIFY(report.at(0).toLongLong() == 0 || report.at(0).toLongLong() == m_site.Id(0));
}

void TestAcsRightDownload::resultsAfterAStopAreMarkedAsTheStoppedPass()
{
    // Persons on a controller that takes 40 ms a call, stopped while it is written: every card it took is
    // reported; those taken before the stop are of the pass awaited, the call under way at the stop comes
    // back as the stopped pass's.
    DeviceDownJob_t job = FirstDoorJob(m_site.Id(0));
    std::vector<UserRightItem_t> persons;
    for (int n = 1; n <= kStoppedPersons; ++n) {
        persons.push_back(CardPerson(n, 200 + n, 4500 + n, QStringLiteral("R%1").arg(n)));
    }
    QList<PersonDownResults_t> batches;
    connect(m_download.get(), &ACSRightDownload::SignalPersonDownResults, this,
            [&](const PersonDownResults_t& results) { batches << results; });
    const auto taken = [&](bool current) {
        int count = 0;
        for (const PersonDownResults_t& batch : batches) {
            for (const PersonDownResult_t& result : batch)
                count += result.current == current && result.msgType == 0 ? 1 : 0;
        }
        return count;
    };
    Sim::Site::Instance()->SetSdkLatencyMs(40);
    m_download->RightDataDownPerson({job}, persons);
    QTRY_VERIFY_WITH_TIMEOUT(CardsHeld("KVAC0006") >= 3, kReportWaitMs);
    // Each card's result leaves its worker before the next card is written: of the cards held before the
    // stop, only the last one's may still be on its way.
    const int beforeStop = CardsHeld("KVAC0006");
    QVERIFY(m_download->StopWorkers());
    const int atStop = CardsHeld("KVAC0006");
    QTRY_VERIFY_WITH_TIMEOUT(!m_download->Worker(0)->IsPassing(), kReportWaitMs);
    Sim::Site::Instance()->SetSdkLatencyMs(0);
    const int held = CardsHeld("KVAC0006");
    QVERIFY(held < kStoppedPersons);
    QTRY_COMPARE_WITH_TIMEOUT(taken(true) + taken(false), held, kReportWaitMs);
    QVERIFY(taken(true) >= beforeStop - 1);
    QCOMPARE(taken(false), held - taken(true));
    QVERIFY2(taken(false) >= held - atStop, "the call under way at the stop was not marked");
}

void TestAcsRightDownload::deviceStateComesFromTheDeviceManager()
{
    const qint64 office = m_site.Id(0);
    QVERIFY(m_download->GetLoginHandle(office) > 0);
    QCOMPARE(m_download->GetLoginHandle(DeviceId(0)), int64_t(0));

    DeviceDownJob_t job = Job(office, false);
    job.strDeviceName.clear();
    m_download->RefreshDeviceState(job);
    QVERIFY(job.lLoginID > 0);
    QCOMPARE(job.strDeviceName, QStringLiteral("Office Doors"));
    QCOMPARE(job.nDoorCount, 2);

    // An unknown device keeps what its job had.
    DeviceDownJob_t unknown = Job(DeviceId(0), false);
    unknown.lLoginID = 77;
    unknown.nDoorCount = 3;
    m_download->RefreshDeviceState(unknown);
    QCOMPARE(unknown.lLoginID, int64_t(77));
    QCOMPARE(unknown.nDoorCount, 3);

    // Offline when its turn comes: reported by its real name.
    QVERIFY(Sim::Site::Instance()->SetOnline("KVAC0006", false));
    QTRY_VERIFY_WITH_TIMEOUT(!LogicSite::Logic()->IsDeviceOnline(office), kReportWaitMs);
    QCOMPARE(m_download->GetLoginHandle(office), int64_t(0));
    DeviceDownJob_t away = Job(office, false, true);
    away.strDeviceName.clear();
    QVERIFY(Run([&] { m_download->RightDataDownPerson({away}, {}); }));
    QCOMPARE(m_reports.first(), (QList<QVariant>{office, 0, 1, 1, QStringLiteral("Office Doors") + kOffline}));
}

void TestAcsRightDownload::onlineControllersTakeTheirPersons()
{
    // Two online controllers with door group 7 on their first door; three persons of the group.
    const auto job = [&](int device, bool clearFirst) {
        return FirstDoorJob(m_site.Id(device), clearFirst);
    };
    std::vector<UserRightItem_t> persons;
    for (int n = 1; n <= 3; ++n) {
        UserRightItem_t person = CardPerson(n, 10 + n, 4000 + n, QStringLiteral("D%1").arg(n));
        person.strOwnerName = QStringLiteral("Person %1").arg(n);
        persons.push_back(person);
    }
    const auto cards = [](const char* serial) {
        Sim::DeviceRecord device;
        Sim::Site::Instance()->FindBySerial(serial, &device);
        QStringList held;
        for (const Sim::SimCard& card : device.cards)
            held << QString::fromStdString(card.cardNo + "/" + card.personId);
        held.sort();
        return held;
    };
    const QStringList all{"D1/4001", "D2/4002", "D3/4003"};

    QSignalSpy added(m_download.get(), &ACSRightDownload::SignalAddPersonDownResult);
    QVERIFY(Run([&] { m_download->RightDataDownPerson({job(0, false), job(3, false)}, persons); }));
    QCOMPARE(cards("KVAC0006"), all);
    QCOMPARE(cards("KVAC0032"), all);
    // Served without failure, each by its own worker; each card's add reported by its device.
    QVERIFY(m_reports.contains(QList<QVariant>{m_site.Id(0), 0, 1, 1, QString()}));
    QVERIFY(m_reports.contains(QList<QVariant>{m_site.Id(3), 1, 1, 1, QString()}));
    QSet<QPair<qlonglong, qulonglong>> cardAdds;
    for (const QList<QVariant>& add : added) {
        if (add.at(2).toInt() == 0)
            cardAdds.insert({add.at(0).toLongLong(), add.at(1).toULongLong()});
    }
    QCOMPARE(cardAdds.size(), 6);

    // A clear-first job without persons wipes its controller only.
    QVERIFY(Run([&] { m_download->RightDataDownPerson({job(0, true)}, {}); }));
    QVERIFY(cards("KVAC0006").isEmpty());
    QCOMPARE(cards("KVAC0032"), all);
}

void TestAcsRightDownload::resultsComeAsBatchesOfTheirWorkers()
{
    // Two controllers take three persons each. With nothing taking the results one by one, they come only
    // as batches, each of one worker's pass: every device's confirmations are the persons it took, its
    // records one card each.
    const auto job = [&](int device) {
        return FirstDoorJob(m_site.Id(device));
    };
    std::vector<UserRightItem_t> persons;
    for (int n = 1; n <= 3; ++n) {
        persons.push_back(CardPerson(n, 20 + n, 4300 + n, QStringLiteral("F%1").arg(n)));
    }
    std::map<qlonglong, std::multiset<uint32_t>> confirmed;
    std::map<qlonglong, int> cardRecords;
    int oneByOne = 0;
    int refusals = 0;
    connect(m_download.get(), &ACSRightDownload::SignalPersonDownBatch, this, [&](const PersonDownBatch_t& batch) {
        QVERIFY(batch.current);
        for (const auto& device : batch.confirmed)
            confirmed[device.first].insert(device.second.begin(), device.second.end());
        for (const PersonDownResult_t& record : batch.records)
            cardRecords[record.deviceId] += record.msgType == 0 && record.deviceRecNo > 0 ? 1 : 0;
        refusals += int(batch.refusals.size());
        oneByOne += int(batch.all.size());
    });
    QVERIFY(Run([&] { m_download->RightDataDownPerson({job(0), job(3)}, persons); }));
    const std::multiset<uint32_t> all{21, 22, 23};
    QCOMPARE(confirmed, (std::map<qlonglong, std::multiset<uint32_t>>{{m_site.Id(0), all}, {m_site.Id(3), all}}));
    QCOMPARE(cardRecords, (std::map<qlonglong, int>{{m_site.Id(0), 3}, {m_site.Id(3), 3}}));
    QCOMPARE(refusals, 0);
    QCOMPARE(oneByOne, 0);

    // Once something takes them one by one, the batches keep them so too, and they leave through their own
    // signals first.
    confirmed.clear();
    QSignalSpy added(m_download.get(), &ACSRightDownload::SignalAddPersonDownResult);
    QVERIFY(Run([&] { m_download->RightDataDownPerson({job(0)}, persons); }));
    QCOMPARE(confirmed, (std::map<qlonglong, std::multiset<uint32_t>>{{m_site.Id(0), all}}));
    QCOMPARE(oneByOne, 3);
    QCOMPARE(added.count(), 3);
}

void TestAcsRightDownload::personsReachTheControllerInUserOrder()
{
    // Handed in as user 7, 3, 7: the worker sorts them by user, so user 3's card is the first the
    // controller numbers.
    DeviceDownJob_t job = FirstDoorJob(m_site.Id(0));
    std::vector<UserRightItem_t> persons;
    for (const auto& [userId, keyId] : {std::pair<int, int>{7, 10}, {3, 11}, {7, 12}}) {
        persons.push_back(CardPerson(keyId, userId, 4100 + userId, QStringLiteral("E%1").arg(userId)));
    }
    QVERIFY(Run([&] { m_download->RightDataDownPerson({job}, persons); }));
    Sim::DeviceRecord device;
    QVERIFY(Sim::Site::Instance()->FindBySerial("KVAC0006", &device));
    QMap<QString, int> recordNumbers;
    for (const Sim::SimCard& card : device.cards)
        recordNumbers.insert(QString::fromStdString(card.cardNo), card.recordNo);
    QCOMPARE(recordNumbers.keys(), (QStringList{"E3", "E7"}));
    QVERIFY(recordNumbers.value("E3") < recordNumbers.value("E7"));
}

void TestAcsRightDownload::resetMidPassLeavesTheNextDownloadWhole()
{
    // Long passes on all six workers, stopped while they run and replaced by a download of one device: what
    // follows the second dispatch belongs to it alone, its device's report before its single end.
    std::vector<DeviceDownJob_t> many;
    for (int i = 0; i < 60000; ++i)
        many.push_back(Job(DeviceId(i), true));
    const std::vector<UserRightItem_t> persons{Person(1, 11)};
    for (int round = 0; round < 3; ++round) {
        QSignalSpy reports(m_download.get(), &ACSRightDownload::SignalDownloadProgress);
        m_download->RightDataDownPerson(many, persons);
        QTRY_VERIFY_WITH_TIMEOUT(reports.count() > 100, kReportWaitMs);
        QVERIFY(m_download->StopWorkers());
        const std::vector<DeviceDownJob_t> one{Job(DeviceId(-1), true)};
        // Counted from before the dispatch: the coming download is current from then on.
        const int from = reports.count();
        m_download->RightDataDownPerson(one, persons);
        QTRY_VERIFY_WITH_TIMEOUT(reports.count() > from && IsEnd(reports.last()), kReportWaitMs);
        QList<QList<QVariant>> after = reports.mid(from);
        int ends = 0;
        bool deviceSeen = false;
        for (const QList<QVariant>& report : after) {
            if (IsEnd(report)) {
                ++ends;
                QVERIFY2(deviceSeen, "the end came before the device of the download was reported");
            }
            deviceSeen = deviceSeen || report.at(0).toLongLong() == DeviceId(-1);
            // A device id 0 at full progress is read as the end: only the real end may look so.
            QVERIFY(IsEnd(report) || report.at(0).toLongLong() != 0 || report.at(2).toInt() < report.at(3).toInt());
            // Nothing of the stopped download's devices follows its replacement.
            QVERIFY(report.at(0).toLongLong() == 0 || report.at(0).toLongLong() == DeviceId(-1));
        }
        QCOMPARE(ends, 1);
    }
}

QTEST_MAIN(TestAcsRightDownload)
#include "tst_acsrightdownload.moc"
