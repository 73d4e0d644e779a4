// The per-device download jobs over a simulated site whose devices have ids above 32 bits: what each
// device class makes of a job, the slot codes and door masks read from the authority tables (the same for
// the single-device and the all-device build), the person records an online controller holds, the listed
// build, narrowing to door groups, and the time zones read with their days.
#include <sqlite3.h>

#include <QtTest>

#include <memory>
#include <utility>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "sim/simsite.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

// Office: a first-chip controller with fingerprints. Lab: sub-controllers (the expand list) that also takes
// face photos. Faces: face data. Photos: face photos. Lobby: an attendance terminal (not a controller).
const char kSiteXml[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office" serial="JOB-AC-1" address="10.8.3.1" port="37777" typeCode="12"
          accessClass="firstChip" fingerprint="true">
    <User name="admin" password="pw"/>
    <Door name="Main"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back"><Reader name="Back In" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Lab" serial="JOB-AC-2" address="10.8.3.2" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <SubControl number="1" name="East"/>
    <Door name="Lab In" subControl="1"><Reader name="Lab R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Faces" serial="JOB-AC-3" address="10.8.3.3" port="37777" typeCode="12"
          accessClass="faceData">
    <User name="admin" password="pw"/>
    <Door name="Gate"><Reader name="Gate R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Photos" serial="JOB-AC-5" address="10.8.3.5" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Turnstile"><Reader name="Turnstile R" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Lobby" serial="JOB-AT-4" address="10.8.3.4" port="37777" typeCode="16">
    <User name="admin" password="pw"/>
    <Door name="Lobby"><Reader name="Lobby R" entry="true"/></Door>
  </Device>
</SimSite>
)";

// Ids from 2^32 + 10 on: the low 32 bits of the five devices are 10 to 14.
constexpr qint64 kFirstId = (qint64(1) << 32) + 10;
enum Device { Office, Lab, Faces, Photos, Lobby };


QString Mask(std::initializer_list<std::pair<int, char>> doors)
{
    QString mask(128, QLatin1Char('0'));
    for (const auto& door : doors)
        mask[door.first] = QLatin1Char(door.second);
    return mask;
}

const DeviceDownJob_t* JobOf(const std::vector<DeviceDownJob_t>& jobs, qint64 deviceId)
{
    for (const DeviceDownJob_t& job : jobs) {
        if (job.lDeviceID == deviceId)
            return &job;
    }
    return nullptr;
}

} // namespace

Q_DECLARE_METATYPE(std::vector<uint32_t>)

namespace {
const char kAllTimeZones[] =
    "SELECT TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable FROM ACS_TIME_GROUP "
    "ORDER BY TimeZoneID";

// Zone 1: days stored out of order; zone 2: a special-day zone without days, NULL name and holiday index;
// zone 3 used by door groups 5 and 6, zone 4 by group 7.
const char kTimeZoneRows[] =
    "INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
    "VALUES (1, 'Früh', 0, 2, 0), (2, NULL, 1, NULL, 2), (3, 'Late', 0, 1, 1), (4, 'Night', 0, 1, NULL);"
    "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
    "Time1_EndMin, Time4_StartHour, Time4_StartMin, Time4_EndHour, Time4_EndMin) VALUES "
    "(16, 1, 6, 8, 30, 12, 0, 20, 0, 23, 15), (10, 1, 0, 7, 0, 9, 45, NULL, '', 0, 0), "
    "(13, 1, 3, 1, 2, 3, 4, 5, 6, 7, 8), (30, 3, 1, 18, 0, 22, 0, 0, 0, 0, 0);"
    "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, TimeZoneID) VALUES (5, 3), (6, 3), (7, 4), (8, 255);";

QList<uint32_t> ZoneIds(const QList<Nexa::AcsTimeZone_t>& zones)
{
    QList<uint32_t> ids;
    for (const Nexa::AcsTimeZone_t& zone : zones)
        ids << zone.TimeZoneID;
    return ids;
}
} // namespace

class TestAuthorityJobs : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void jobsByDeviceClass();
    void slotCodesAndDoorMasksFromTheTables();
    void personRecordsOfOnlineControllers();
    void listedDevicesMatchTheirLow32Bits();
    void keepJobsOfDoorGroups_data();
    void keepJobsOfDoorGroups();
    void holidaysWithoutAJobSendNothing();
    void timeZonesWithTheirDays();
    void timeZonesOfDoorGroups();

private:
    qint64 Id(Device device) const { return m_site.Id(device); }
    QByteArray IdText(Device device) const { return QByteArray::number(Id(device)); }
    sqlite3* Store() const { return m_persons->GetSqliteHandle(); }

    LogicSite m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityJobs::initTestCase()
{
    m_site.StartIdsAt(kFirstId);
    QVERIFY(m_site.StartLogic(kSiteXml,
                              {{"Office", "10.8.3.1"},
                               {"Lab", "10.8.3.2"},
                               {"Faces", "10.8.3.3"},
                               {"Photos", "10.8.3.5"},
                               {"Lobby", "10.8.3.4"}},
                              false));
    QCOMPARE(Id(Office), kFirstId);
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(LogicSite::Logic());
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), access, nullptr));
}

void TestAuthorityJobs::cleanupTestCase()
{
    m_expand.reset();
    m_site.StopLogic();
}

void TestAuthorityJobs::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get()));
    m_rights->InitDatabase(Store());
    QVERIFY(SqliteExec(Store(), "DELETE FROM ACS_DEVICE_TIMEGROUP; DELETE FROM ACS_DOOR_GROUP; "
                          "DELETE FROM ACS_DOOR_GROUP_DOOR; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"));
}

void TestAuthorityJobs::cleanup()
{
    m_rights.reset();
    m_persons.reset();
    QFile::remove(RightManagerAnalyse::DeviceDatabasePath());
}

void TestAuthorityJobs::jobsByDeviceClass()
{
    QVERIFY(m_rights->BuildAllDeviceJobs(0));
    const std::vector<DeviceDownJob_t>& jobs = m_rights->GetDeviceJobs();
    QCOMPARE(jobs.size(), size_t(5));
    const QMap<uint32_t, QString> allDayOnly{{255u, QStringLiteral("0255")}};
    for (size_t i = 0; i < jobs.size(); ++i) {
        QCOMPARE(jobs[i].lDeviceID, Id(Device(i)));
        QCOMPARE(jobs[i].mapTimeZoneSeq, allDayOnly);
        QVERIFY(jobs[i].mapDoorGroupDoors.isEmpty());
        QCOMPARE(jobs[i].bClearFirst, 0);
    }
    // The expand list wins over face photos.
    QCOMPARE(jobs[Office].nDownMode, 0);
    QCOMPARE(jobs[Lab].nDownMode, 2);
    QCOMPARE(jobs[Faces].nDownMode, 4);
    QCOMPARE(jobs[Photos].nDownMode, 3);
    QCOMPARE(jobs[Lobby].nDownMode, 0);
    QVERIFY(jobs[Office].bFirstChipBsc && jobs[Office].bSupportFingerprint);
    QVERIFY(!jobs[Lab].bFirstChipBsc && !jobs[Lab].bSupportFingerprint);

    std::vector<DeviceDownJob_t> one;
    QVERIFY(m_rights->BuildDeviceJob(one, Id(Faces), 7, false));
    QCOMPARE(one.size(), size_t(1));
    QCOMPARE(one[0].strDeviceName, QStringLiteral("Faces"));
    QCOMPARE(one[0].nDownMode, 4);
    QVERIFY(m_rights->BuildDeviceJob(one, Id(Office), 7, false));
    QCOMPARE(one.back().nDownMode, 7);
    // A device the device manager does not know adds nothing; nor does its low-32-bit twin.
    QVERIFY(m_rights->BuildDeviceJob(one, 999, 0, false));
    QVERIFY(m_rights->BuildDeviceJob(one, uint32_t(Id(Office)), 0, false));
    QCOMPARE(one.size(), size_t(2));

    RightManagerAnalyse::SetJobsClearFirst(one, 1);
    QCOMPARE(one[0].bClearFirst + one[1].bClearFirst, 2);
}

void TestAuthorityJobs::slotCodesAndDoorMasksFromTheTables()
{
    const QByteArray office = IdText(Office), lab = IdText(Lab);
    // Slots: zone 3 twice on the office (first row wins), zone 9 a free slot, a row for 255 never replaces
    // the preset, a NULL and a negative device, and the office's low 32 bits as another device's id.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DEVICE_TIMEGROUP (KID, TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, "
                          "OperatorType) VALUES "
                          "(1, 3, " + office + ", 4, 1, 1), (2, 3, " + office + ", 6, 2, 0), "
                          "(3, 9, " + office + ", 5, 0, 1), (4, 255, " + office + ", 7, 1, 2), "
                          "(5, 12, " + office + ", 130, 3, 2), (6, 3, " + lab + ", 1, 1, 0), "
                          "(7, 4, NULL, 2, 1, 0), (8, 4, -5, 2, 1, 0), (9, 4, 10, 2, 1, 0);"));
    // Doors: group 1 has doors 0 and 5 on the office, door 5 then removed; group 2's door 1 removed then
    // added again; group 7 has no group row; door indexes 128 and -1 are no doors.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, TimeZoneID) VALUES (1, 3), (2, 255);"
                          "INSERT INTO ACS_DOOR_GROUP_DOOR (KID, DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
                          "(1, 1, " + office + ", 0, 1), (2, 1, " + office + ", 5, 0), (3, 1, " + office + ", 5, 3), "
                          "(4, 2, " + office + ", 1, 3), (5, 2, " + office + ", 1, 2), "
                          "(6, 7, " + office + ", 127, 1), (7, 1, " + office + ", 128, 1), "
                          "(8, 1, " + office + ", -1, 1), "
                          "(9, 2, " + lab + ", 0, 3), (10, 1, 10, 3, 1);"));
    const QMap<uint32_t, QString> officeSlots{{3u, "14"}, {12u, "2130"}, {255u, "0255"}};
    const QMap<uint32_t, QString> officeDoors{
        {1u, Mask({{0, '1'}, {5, '0'}})}, {2u, Mask({{1, '1'}})}, {0u, Mask({{127, '1'}})}};

    QVERIFY(m_rights->BuildAllDeviceJobs(0));
    std::vector<DeviceDownJob_t> single;
    QVERIFY(m_rights->BuildDeviceJob(single, Id(Office), 0, false));
    QVERIFY(m_rights->BuildDeviceJob(single, Id(Lab), 0, false));
    const std::vector<DeviceDownJob_t> all = m_rights->GetDeviceJobs();
    for (const std::vector<DeviceDownJob_t>* jobs : {&all, &std::as_const(single)}) {
        const DeviceDownJob_t* officeJob = JobOf(*jobs, Id(Office));
        const DeviceDownJob_t* labJob = JobOf(*jobs, Id(Lab));
        QVERIFY(officeJob && labJob);
        QCOMPARE(officeJob->mapTimeZoneSeq, officeSlots);
        QCOMPARE(officeJob->TimeZoneSlot(3), 4);
        QCOMPARE(officeJob->TimeZoneSlot(9), 0);
        QCOMPARE(officeJob->mapDoorGroupDoors, officeDoors);
        QCOMPARE(labJob->mapTimeZoneSeq, (QMap<uint32_t, QString>{{3u, "01"}, {255u, "0255"}}));
        QCOMPARE(labJob->mapDoorGroupDoors, (QMap<uint32_t, QString>{{2u, Mask({})}}));
    }
    const DeviceDownJob_t* facesJob = JobOf(all, Id(Faces));
    QVERIFY(facesJob);
    QCOMPARE(facesJob->mapTimeZoneSeq.size(), 1);
    QVERIFY(facesJob->mapDoorGroupDoors.isEmpty());
}

void TestAuthorityJobs::personRecordsOfOnlineControllers()
{
    {
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(RightManagerAnalyse::DeviceDatabasePath().toUtf8().constData(), &db), SQLITE_OK);
        const QByteArray office = IdText(Office), lobby = IdText(Lobby);
        // Person 0 comes first and must not lend its card to person 7, who has only a password; person 8
        // has a card with the door right and a password, person 9 a card without the right; the office's
        // low 32 bits are another device.
        const bool ok = SqliteExec(db, "INSERT INTO ACS_DEVICE_PERSION (DeviceID, UserCode, MsgType, DoorRight, DeviceRecNo) "
                                 "VALUES (" + office + ", 0, 0, 1, 77), (" + office + ", 8, 1, 0, 9), "
                                 "(" + office + ", 8, 0, 1, 3), (" + office + ", 7, 1, 0, 4), "
                                 "(" + office + ", 9, 0, 0, 5), (" + lobby + ", 7, 0, 1, 1), "
                                 "(10, 7, 0, 1, 99);");
        sqlite3_close(db);
        QVERIFY(ok);
    }
    const QMap<uint32_t, QString> officeRecords{{7u, "-1|4|0"}, {8u, "3|9|1"}, {9u, "5|-1|0"}};

    std::vector<DeviceDownJob_t> jobs;
    QVERIFY(m_rights->BuildDeviceJob(jobs, Id(Office), 0, false));
    QVERIFY(jobs[0].mapDeviceRecNo.isEmpty());
    QVERIFY(m_rights->BuildDeviceJob(jobs, Id(Office), 0, true));
    QCOMPARE(jobs[1].mapDeviceRecNo, officeRecords);
    int card = 0, password = 0;
    bool right = false;
    jobs[1].GetDeviceRecNo(8, card, password, right);
    QCOMPARE(std::make_tuple(card, password, right), std::make_tuple(3, 9, true));

    // Only controllers (type 12) have their records loaded, and only while online.
    QVERIFY(m_rights->BuildAllDeviceJobs(0));
    QCOMPARE(JobOf(m_rights->GetDeviceJobs(), Id(Office))->mapDeviceRecNo, officeRecords);
    QVERIFY(JobOf(m_rights->GetDeviceJobs(), Id(Lobby))->mapDeviceRecNo.isEmpty());

    QVERIFY(Sim::Site::Instance()->SetOnline("JOB-AC-1", false));
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(Id(Office)));
    QVERIFY(m_rights->BuildAllDeviceJobs(0));
    const DeviceDownJob_t* offline = JobOf(m_rights->GetDeviceJobs(), Id(Office));
    QVERIFY(offline);
    QVERIFY(offline->mapDeviceRecNo.isEmpty());
    QVERIFY(Sim::Site::Instance()->SetOnline("JOB-AC-1", true));
    QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(Id(Office)));
}

void TestAuthorityJobs::listedDevicesMatchTheirLow32Bits()
{
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, "
                          "OperatorType) VALUES (5, " + IdText(Faces) + ", 2, 1, 1), (5, 12, 3, 1, 1);"));
    QVERIFY(m_rights->BuildAllDeviceJobs(0));
    QVERIFY(m_rights->BuildListedDeviceJobs({}));
    QVERIFY(m_rights->GetDeviceJobs().empty());

    // 12 and 14 are the low 32 bits of Faces and Lobby; 999 is no device.
    QVERIFY(m_rights->BuildListedDeviceJobs({14, 999, 12}));
    const std::vector<DeviceDownJob_t>& jobs = m_rights->GetDeviceJobs();
    QCOMPARE(jobs.size(), size_t(2));
    QCOMPARE(jobs[0].lDeviceID, Id(Faces));
    QCOMPARE(jobs[1].lDeviceID, Id(Lobby));
    QCOMPARE(jobs[0].nDownMode, 4);
    QVERIFY(jobs[0].strDeviceName.isEmpty());
    QCOMPARE(jobs[0].mapTimeZoneSeq, (QMap<uint32_t, QString>{{5u, "12"}, {255u, "0255"}}));
    QCOMPARE(jobs[1].mapTimeZoneSeq.size(), 1);
}

void TestAuthorityJobs::keepJobsOfDoorGroups_data()
{
    QTest::addColumn<std::vector<uint32_t>>("doorGroups");
    QTest::addColumn<QList<qint64>>("kept");
    QTest::newRow("no groups") << std::vector<uint32_t>{} << QList<qint64>{};
    QTest::newRow("one group on two devices") << std::vector<uint32_t>{2} << QList<qint64>{1, 3};
    QTest::newRow("groups in any order") << std::vector<uint32_t>{9, 4, 1} << QList<qint64>{1, 2};
    QTest::newRow("unknown group") << std::vector<uint32_t>{8} << QList<qint64>{};
}

void TestAuthorityJobs::keepJobsOfDoorGroups()
{
    QFETCH(std::vector<uint32_t>, doorGroups);
    QFETCH(QList<qint64>, kept);
    std::vector<DeviceDownJob_t> jobs(3);
    const QList<QList<uint32_t>> groupsOfJob{{1, 2}, {4}, {2}};
    for (int i = 0; i < 3; ++i) {
        jobs[size_t(i)].lDeviceID = i + 1;
        for (const uint32_t group : groupsOfJob[i])
            jobs[size_t(i)].mapDoorGroupDoors.insert(group, Mask({{0, '1'}}));
    }
    RightManagerAnalyse::KeepJobsOfDoorGroups(jobs, doorGroups);
    QList<qint64> ids;
    for (const DeviceDownJob_t& job : jobs)
        ids << job.lDeviceID;
    QCOMPARE(ids, kept);
}

void TestAuthorityJobs::holidaysWithoutAJobSendNothing()
{
    QList<Nexa::AcsHoliday_t> holidays;
    QVERIFY(m_rights->DownHolidaysToDevice(holidays, Id(Office), 3, 2));

    // A device the device manager does not know: stamped, nothing sent.
    holidays = {Nexa::AcsHoliday_t(), Nexa::AcsHoliday_t()};
    QVERIFY(m_rights->DownHolidaysToDevice(holidays, 999, 5, 4));
    for (const Nexa::AcsHoliday_t& holiday : holidays)
        QCOMPARE(std::make_pair(holiday.DeviceHolidaySEQ, holiday.OperatorType), std::make_pair(5, 4));
}

void TestAuthorityJobs::timeZonesWithTheirDays()
{
    QVERIFY(SqliteExec(Store(), kTimeZoneRows));
    // A slot row of a device the device manager does not list goes with the read; the office's stays.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, DeviceTimeZoneSEQ, UseNumber, "
                          "OperatorType) VALUES (1, 999, 1, 1, 0), (1, " + IdText(Office) + ", 1, 1, 0);"
                          "INSERT INTO ACS_DOOR_GROUP_DOOR (DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
                          "(9, " + IdText(Office) + ", 0, 0);"
                          "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, TimeZoneID) VALUES (9, 1);"));
    QList<Nexa::AcsTimeZone_t> zones{Nexa::AcsTimeZone_t()};
    QCOMPARE(m_rights->ReadTimeZones(kAllTimeZones, zones), 0);
    QCOMPARE(ZoneIds(zones), (QList<uint32_t>{1, 2, 3, 4}));

    const Nexa::AcsTimeZone_t& early = zones[0];
    QCOMPARE(early.TimeZoneName, QString::fromUtf8("Früh"));
    QCOMPARE(early.HolidayIndex, 2);
    QVERIFY(!early.SpecialDayScheduleEnable);
    QCOMPARE(early.vecDays.size(), size_t(3));
    QCOMPARE(early.vecDays[0].WeekIndex, 0);
    QCOMPARE(early.vecDays[1].WeekIndex, 3);
    QCOMPARE(early.vecDays[2].WeekIndex, 6);
    const TimeZoneDay_t& saturday = early.vecDays[2];
    QCOMPARE(saturday.TimeID, 16);
    const TimeZoneDay_t::Section& first = saturday.sections[0];
    QCOMPARE(QList<int>({first.nStartHour, first.nStartMinute, first.nStartSecond, first.nEndHour, first.nEndMinute,
                         first.nEndSecond}),
             QList<int>({8, 30, 0, 12, 0, 59}));
    const TimeZoneDay_t::Section& fourth = saturday.sections[3];
    QCOMPARE(QList<int>({fourth.nStartHour, fourth.nEndHour, fourth.nEndMinute, fourth.nEndSecond}),
             QList<int>({20, 23, 15, 0}));
    // NULL and empty values read as 0.
    QCOMPARE(early.vecDays[0].sections[3].nStartHour, 0);
    QCOMPARE(early.vecDays[0].sections[3].nStartMinute, 0);

    const Nexa::AcsTimeZone_t& special = zones[1];
    QVERIFY(special.TimeZoneName.isEmpty());
    QCOMPARE(special.TimeZoneType, 1);
    QCOMPARE(special.HolidayIndex, 1);
    QVERIFY(special.SpecialDayScheduleEnable);
    QVERIFY(special.vecDays.empty());
    QVERIFY(!zones[3].SpecialDayScheduleEnable);

    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = 999"), 0);
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP"), 1);

    // A failing select reads nothing, and the clean-up still runs.
    QVERIFY(SqliteExec(Store(), "INSERT INTO ACS_DEVICE_TIMEGROUP (TimeZoneID, DeviceID, UseNumber) VALUES (1, 998, 1);"));
    QCOMPARE(m_rights->ReadTimeZones("SELECT Nope FROM ACS_TIME_GROUP", zones), 0);
    QVERIFY(zones.isEmpty());
    QCOMPARE(SqliteNumber(Store(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = 998"), 0);
}

void TestAuthorityJobs::timeZonesOfDoorGroups()
{
    QVERIFY(SqliteExec(Store(), kTimeZoneRows));
    QList<Nexa::AcsTimeZone_t> zones{Nexa::AcsTimeZone_t()};
    QVERIFY(!m_rights->ReadDoorGroupTimeZones({}, zones));
    QCOMPARE(zones.size(), 1);

    QVERIFY(m_rights->ReadDoorGroupTimeZones({7}, zones));
    QCOMPARE(ZoneIds(zones), QList<uint32_t>{4});
    // Two groups of one zone give it once; the all-day zone has no row.
    QVERIFY(m_rights->ReadDoorGroupTimeZones({6, 5, 8}, zones));
    QCOMPARE(ZoneIds(zones), QList<uint32_t>{3});
    QCOMPARE(zones[0].vecDays.size(), size_t(1));
    QCOMPARE(zones[0].vecDays[0].sections[0].nStartHour, 18);

    // A long list selects the same rows as a short one.
    std::vector<uint32_t> many;
    for (uint32_t id = 1000; id < 3000; ++id)
        many.push_back(id);
    many.push_back(5);
    many.push_back(7);
    QVERIFY(m_rights->ReadDoorGroupTimeZones(many, zones));
    QCOMPARE(ZoneIds(zones), (QList<uint32_t>{3, 4}));
}

QTEST_MAIN(TestAuthorityJobs)
#include "tst_authorityjobs.moc"
