// Device holidays and door schedules against simulated controllers: which doors of a device apply the
// holidays (the stored door mask), what the controllers then hold (holiday records, holiday groups on a
// face controller, time schedules), a controller that refuses, and devices that are gone.
#include <sqlite3.h>

#include <QWidget>
#include <QtTest>

#include <cstring>
#include <memory>

#include "ACS/ACSAuthorityManager/Download/rightdownprocesswidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acsuserdatamanager.h"
#include "netsdk/qxnetsdk.h"
#include "sim/simsite.h"
#include "support/logicsite.h"
#include "support/sqlitenumber.h"

namespace {

const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Hall Doors" serial="HD-HOL-1" address="10.8.12.1" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Door 1"><Reader name="In 1" entry="true"/></Door>
    <Door name="Door 2"><Reader name="In 2" entry="true"/></Door>
    <Door name="Door 3"><Reader name="In 3" entry="true"/></Door>
    <Door name="Door 4"><Reader name="In 4" entry="true"/></Door>
  </Device>
  <Device kind="doorcontroller" name="Face Doors" serial="HD-HOL-2" address="10.8.12.2" port="37777" typeCode="12"
          accessClass="facePhoto">
    <User name="admin" password="pw"/>
    <Door name="Face Door 1"><Reader name="Face In 1" entry="true"/></Door>
    <Door name="Face Door 2"><Reader name="Face In 2" entry="true"/></Door>
  </Device>
</SimSite>
)";
enum { kHall, kFace };
const char* const kSerials[] = {"HD-HOL-1", "HD-HOL-2"};

Sim::DeviceRecord Controller(int device)
{
    Sim::DeviceRecord record;
    Sim::Site::Instance()->FindBySerial(kSerials[device], &record);
    return record;
}

// The holiday records a controller holds, "number:doors:1 enabled or 0", sorted by number.
QStringList HeldHolidays(int device)
{
    QMap<QString, QString> byNumber;
    for (const Sim::SimHoliday& holiday : Controller(device).authority.holidays) {
        QStringList doors;
        for (int door : holiday.doors)
            doors << QString::number(door);
        byNumber.insert(QString::fromStdString(holiday.number),
                        QStringLiteral("%1:%2:%3")
                            .arg(QString::fromStdString(holiday.number), doors.join(QLatin1Char(',')))
                            .arg(holiday.enable ? 1 : 0));
    }
    return byNumber.values();
}

// The holiday groups a face controller holds, "channel:name:1 enabled or 0".
QStringList HeldHolidayGroups(int device)
{
    QStringList groups;
    for (const auto& kept : Controller(device).authority.holidayGroups) {
        HolidayGroupCfg_t group;
        if (kept.second.size() != sizeof(group))
            continue;
        std::memcpy(&group, kept.second.data(), sizeof(group));
        groups << QStringLiteral("%1:%2:%3").arg(kept.first).arg(QString::fromLocal8Bit(group.szName)).arg(group.nEnable);
    }
    return groups;
}

} // namespace

class TestAuthorityHolidays : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void switchingDoorsOnBuildsTheMask_data();
    void switchingDoorsOnBuildsTheMask();
    void switchingDoorsOffNarrowsThenClears();
    void refusedRemovalKeepsTheDoorOn();
    void holidaysGoToEveryHolidayDevice();
    void noHolidayDeviceShowsNothing();
    void refusingDeviceDoesNotStopTheOthers();
    void doorScheduleSendsTheZonesThatTookASlot();
    void holidayReferencesCountPerHoliday();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    qint64 Id(int device) const { return m_site.Id(device); }
    // The masks of the device's rows, in row order.
    QStringList Masks(int device) const
    {
        QStringList masks;
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_persons->GetSqliteHandle(),
                           "SELECT DeviceHolidaySEQ FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = ? ORDER BY KID", -1,
                           &stmt, nullptr);
        sqlite3_bind_int64(stmt, 1, m_site.Id(device));
        while (sqlite3_step(stmt) == SQLITE_ROW)
            masks << QString::number(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
        return masks;
    }
    // A refusing controller stops answering (and goes offline) at its next authority call.
    void SetRefusing(int device, bool refusing)
    {
        Sim::SimAuthorityFaults faults;
        faults.offlineAfterCalls = refusing ? 0 : -1;
        QVERIFY(Sim::Site::Instance()->SetAuthorityFaults(kSerials[device], faults));
    }

    LogicSite m_site;
    QWidget m_page;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityHolidays::initTestCase()
{
    // Long ids: a device id must never be cut to 32 bits on its way through the tables.
    m_site.StartIdsAt(qint64(1) << 34);
    QVERIFY(m_site.StartLogic(kSite, {{"Hall Doors", "10.8.12.1"}, {"Face Doors", "10.8.12.2"}}, false));
}

void TestAuthorityHolidays::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityHolidays::init()
{
    for (int device : {kHall, kFace}) {
        QVERIFY(Sim::Site::Instance()->WriteAccessRule(kSerials[device], [](Sim::SimAuthority& kept) {
            kept.holidays.clear();
            kept.holidayGroups.clear();
            kept.configs.clear();
            return true;
        }));
    }
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    Exec("DELETE FROM ACS_HOLIDAY; DELETE FROM ACS_DEVICE_HOLIDAY; DELETE FROM ACS_TIME_GROUP; DELETE FROM ACS_TIME;"
         "DELETE FROM ACS_DEVICE_TIMEGROUP;"
         "INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, SpecialDayGroupEnable) "
         "VALUES (3, 'New Year', '2027-01-01', '2027-01-02', 1), (6, 'Harvest', '2027-09-20', '2027-09-22', 1)");
}

void TestAuthorityHolidays::cleanup()
{
    for (int device : {kHall, kFace}) {
        SetRefusing(device, false);
        // A refusing controller went offline: it comes back for the next test.
        Sim::Site::Instance()->SetOnline(kSerials[device], true);
        QTRY_VERIFY(LogicSite::Logic()->IsDeviceOnline(Id(device)));
    }
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityHolidays::switchingDoorsOnBuildsTheMask_data()
{
    QTest::addColumn<QList<int>>("doors");   // switched on in turn
    QTest::addColumn<QStringList>("masks");  // of the device's rows afterwards
    QTest::addColumn<QStringList>("held");   // holiday records the controller then holds

    QTest::newRow("door 0") << QList<int>{0} << QStringList{"2147483648"} << QStringList{"2:0:1", "5:0:1"};
    QTest::newRow("doors 0 and 1") << QList<int>{0, 1} << QStringList{"3221225472"}
                                   << QStringList{"2:0,1:1", "5:0,1:1"};
    QTest::newRow("door already on") << QList<int>{0, 0} << QStringList{"2147483648"}
                                     << QStringList{"2:0:1", "5:0:1"};
    QTest::newRow("door 31") << QList<int>{0, 31} << QStringList{"2147483649"}
                             << QStringList{"2:0,31:1", "5:0,31:1"};
    // A door beyond the 32 bits takes no bit: no row and nothing sent.
    QTest::newRow("door 32") << QList<int>{32} << QStringList{} << QStringList{};
    QTest::newRow("door 32 beside door 0") << QList<int>{0, 32} << QStringList{"2147483648"}
                                           << QStringList{"2:0:1", "5:0:1"};
}

void TestAuthorityHolidays::switchingDoorsOnBuildsTheMask()
{
    QFETCH(QList<int>, doors);
    QFETCH(QStringList, masks);
    QFETCH(QStringList, held);
    for (int door : doors)
        QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), door, false, true, QString()));
    QCOMPARE(Masks(kHall), masks);
    QCOMPARE(HeldHolidays(kHall), held);
    // A device row references no holiday.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_HOLIDAY WHERE HolidayID <> 1 OR UseNumber IS NOT NULL"),
             0);
}

void TestAuthorityHolidays::switchingDoorsOffNarrowsThenClears()
{
    // Nothing to take out of a device without rows.
    QVERIFY(m_rights->RemoveDoorHoliday(Id(kHall), 1));
    QVERIFY(Masks(kHall).isEmpty());

    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, false, true, QString()));
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 1, false, true, QString()));
    QCOMPARE(Masks(kHall), QStringList{"3221225472"});

    QVERIFY(m_rights->RemoveDoorHoliday(Id(kHall), 1));
    QCOMPARE(Masks(kHall), QStringList{"2147483648"});
    QCOMPARE(HeldHolidays(kHall), (QStringList{"2:0:1", "5:0:1"}));
    // Door 32 was never in the mask: it changes nothing.
    QVERIFY(m_rights->RemoveDoorHoliday(Id(kHall), 32));
    QCOMPARE(Masks(kHall), QStringList{"2147483648"});

    // The last door, through the door's schedule with its holiday function off: the controller drops its
    // holidays and the device's rows go.
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, false, false, QString()));
    QVERIFY(Masks(kHall).isEmpty());
    QVERIFY(HeldHolidays(kHall).isEmpty());
}

void TestAuthorityHolidays::refusedRemovalKeepsTheDoorOn()
{
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, false, true, QString()));
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 1, false, true, QString()));
    SetRefusing(kHall, true);
    QVERIFY(!m_rights->RemoveDoorHoliday(Id(kHall), 1));
    QCOMPARE(Masks(kHall), QStringList{"3221225472"});
    // Switching on stores the door first: a refused download leaves it marked on.
    QVERIFY(!m_rights->RightDataDownDoorSchedule(Id(kHall), 2, false, true, QString()));
    QCOMPARE(Masks(kHall), QStringList{"3758096384"});
}

void TestAuthorityHolidays::holidaysGoToEveryHolidayDevice()
{
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, false, true, QString()));
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kFace), 0, false, true, QString()));
    QCOMPARE(HeldHolidayGroups(kFace), (QStringList{"2:New Year:1", "5:Harvest:1"}));
    // A device the device manager no longer lists loses its rows.
    Exec("INSERT INTO ACS_DEVICE_HOLIDAY (DeviceHolidayID, HolidayID, DeviceID, DeviceHolidaySEQ) "
         "VALUES (90, 1, 77, 2147483648)");

    QList<Holiday_t> holidays;
    m_rights->QueryHolidayList(holidays);
    QCOMPARE(holidays.size(), 2);
    for (Holiday_t& holiday : holidays)
        holiday.HolidayName += QStringLiteral(" Eve");
    QVERIFY(m_rights->RightDataDownHoliday(&m_page, holidays, 1));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_HOLIDAY WHERE DeviceID = 77"), 0);
    QCOMPARE(HeldHolidays(kHall), (QStringList{"2:0:1", "5:0:1"}));
    QCOMPARE(HeldHolidayGroups(kFace), (QStringList{"2:New Year Eve:1", "5:Harvest Eve:1"}));
    // The records handed in stay the caller's: each device had its own copy.
    QCOMPARE(holidays.first().OperatorType, 2);
    QVERIFY(m_rights->GetDownloadProgress(&m_page));

    // Deleted holidays are switched off on both.
    QList<Holiday_t> harvest;
    for (const Holiday_t& holiday : holidays)
        if (holiday.HolidayID == 6)
            harvest << holiday;
    QVERIFY(m_rights->RightDataDownHoliday(&m_page, harvest, 3));
    QCOMPARE(HeldHolidays(kHall), (QStringList{"2:0:1", "5::0"}));
    QCOMPARE(HeldHolidayGroups(kFace), (QStringList{"2:New Year Eve:1", "5:Harvest Eve:0"}));
}

void TestAuthorityHolidays::noHolidayDeviceShowsNothing()
{
    QList<Holiday_t> holidays;
    m_rights->QueryHolidayList(holidays);
    QVERIFY(m_rights->RightDataDownHoliday(&m_page, holidays, 1));
    QVERIFY(!m_rights->GetDownloadProgress(&m_page));
    QVERIFY(HeldHolidays(kHall).isEmpty());
}

void TestAuthorityHolidays::refusingDeviceDoesNotStopTheOthers()
{
    // The refusing device comes first in id order; the other one still gets the holidays.
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, false, true, QString()));
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kFace), 1, false, true, QString()));
    QVERIFY(Id(kHall) < Id(kFace));
    SetRefusing(kHall, true);
    QList<Holiday_t> holidays;
    m_rights->QueryHolidayList(holidays);
    for (Holiday_t& holiday : holidays)
        holiday.HolidayName = QStringLiteral("Moved %1").arg(holiday.HolidayID);
    QVERIFY(!m_rights->RightDataDownHoliday(&m_page, holidays, 1));
    QVERIFY(HeldHolidayGroups(kFace).contains(QStringLiteral("2:Moved 3:1")));
}

void TestAuthorityHolidays::doorScheduleSendsTheZonesThatTookASlot()
{
    Exec("INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable) "
         "VALUES (5, 'Office', 0, 1, 0), (7, 'Night', 0, 1, 0);"
         "INSERT INTO ACS_TIME (TimeID, TimeZoneID, WeekIndex, Time1_StartHour, Time1_StartMin, Time1_EndHour, "
         "Time1_EndMin) VALUES (1, 5, 1, 8, 0, 17, 0), (2, 7, 1, 20, 0, 23, 0)");
    QCOMPARE(m_rights->LoadTimeZones(), 0);

    // Zone 7 has no slot in the dialog's list, 255 is the all-day zone: only zone 5 takes a slot and goes.
    QVERIFY(m_rights->RightDataDownDoorSchedule(Id(kHall), 0, true, false, QStringLiteral("5,2;7,0;255,3;")));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP"), 1);
    const int slot = m_rights->GetDeviceTimeZoneSeq(5, Id(kHall));
    QVERIFY(slot >= 1 && slot <= 128);
    const auto schedules = Controller(kHall).authority.configs["AccessTimeSchedule"];
    QCOMPARE(int(schedules.size()), 1);
    QVERIFY(schedules.count(slot - 1));
    // Nothing about holidays was asked: no row.
    QVERIFY(Masks(kHall).isEmpty());

    // Without references only the zones the device already holds a slot for go, again.
    QVERIFY(Sim::Site::Instance()->WriteAccessRule(kSerials[kHall], [](Sim::SimAuthority& kept) {
        kept.configs.clear();
        return true;
    }));
    QVERIFY(m_rights->RightDataDownDoorTimeZones(Id(kHall), QStringLiteral("5,1;7,4;")));
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_TIMEGROUP"), 1);
    const auto again = Controller(kHall).authority.configs["AccessTimeSchedule"];
    QCOMPARE(int(again.size()), 1);
    QVERIFY(again.count(slot - 1));
    // A list of nothing but empty entries downloads nothing.
    QVERIFY(m_rights->RightDataDownDoorTimeZones(Id(kHall), QStringLiteral(";;")));
}

void TestAuthorityHolidays::holidayReferencesCountPerHoliday()
{
    QCOMPARE(m_rights->AddDeviceHolidayRef(Id(kHall), 2, 6), 0);
    QCOMPARE(m_rights->AddDeviceHolidayRef(Id(kFace), 0, 6), 0);
    QCOMPARE(m_rights->AddDeviceHolidayRef(Id(kFace), 1, 3), 0);
    // One row per holiday, on the device and door of its first reference.
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_HOLIDAY"), 2);
    QCOMPARE(Masks(kHall), QStringList{QString::number(1u << 29)});
    QCOMPARE(SqliteNumber(Db(), "SELECT UseNumber FROM ACS_DEVICE_HOLIDAY WHERE HolidayID = 6"), 2);
    QCOMPARE(SqliteNumber(Db(), "SELECT UseNumber FROM ACS_DEVICE_HOLIDAY WHERE HolidayID = 3"), 1);
    const int keys = SqliteNumber(Db(), "SELECT COUNT(DISTINCT DeviceHolidayID) FROM ACS_DEVICE_HOLIDAY");
    QCOMPARE(keys, 2);

    // A failed insert answers -1 and leaves no row.
    Exec("CREATE TRIGGER refuse_holiday BEFORE INSERT ON ACS_DEVICE_HOLIDAY BEGIN SELECT RAISE(ABORT, 'full'); END");
    QCOMPARE(m_rights->AddDeviceHolidayRef(Id(kHall), 0, 9), -1);
    Exec("DROP TRIGGER refuse_holiday");
    QCOMPARE(SqliteNumber(Db(), "SELECT COUNT(*) FROM ACS_DEVICE_HOLIDAY WHERE HolidayID = 9"), 0);
}

QTEST_MAIN(TestAuthorityHolidays)
#include "tst_authorityholidays.moc"
