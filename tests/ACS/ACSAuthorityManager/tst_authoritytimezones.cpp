// The time-zone and holiday stores over a real person-store file, and the time-zone slots of the
// controllers: which slot a zone takes on a device, when a released one is reused, the reference counts,
// and the 128-slot limit.
#include <sqlite3.h>

#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <memory>

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/logicsite.h"
#include "support/officedoorsite.h"
#include "support/sqlitenumber.h"

namespace {
// The ids lie above 4294967295, the largest 32-bit value, so a device id cut to 32 bits on its way
// to or from the table would no longer match its rows.
constexpr qint64 kDevice = 9000000001LL;
constexpr qint64 kOtherDevice = 9000000002LL;
constexpr qint64 kThirdDevice = 9000000003LL;

// Fills the first two sections of a day, each as start hour, minute, second, then end hour,
// minute, second. The seconds are set to values other than 0 and 59 so that a test can see that
// they are not stored.
TimeZoneDay_t Day(int weekIndex, int startHour, int endHour)
{
    TimeZoneDay_t day;
    day.WeekIndex = weekIndex;
    day.sections[0] = {startHour, 15, 30, endHour, 45, 10};
    day.sections[1] = {20, 5, 1, 21, 0, 2};
    return day;
}

// Builds a zone with all seven days, where day 2, for example, runs from 2:15 to 12:45 in its
// first section. The holiday index keeps its default, which shows up as 1 in later checks.
TimeZone_t WeekZone(uint32_t id, const QString& name)
{
    TimeZone_t zone;
    zone.TimeZoneID = id;
    zone.TimeZoneName = name;
    // Handed over from Saturday back to Sunday: the store reads them back in week order.
    for (int weekIndex = 6; weekIndex >= 0; --weekIndex)
        zone.vecDays.push_back(Day(weekIndex, weekIndex, 10 + weekIndex));
    return zone;
}

// "name/type/holiday/days" of each zone, in cache order.
QStringList Describe(const QList<TimeZone_t>& zones)
{
    QStringList texts;
    for (const TimeZone_t& zone : zones)
        texts << QStringLiteral("%1/%2/%3/%4")
                     .arg(zone.TimeZoneName)
                     .arg(zone.TimeZoneType)
                     .arg(zone.HolidayIndex)
                     .arg(zone.vecDays.size());
    return texts;
}

// Slot rows "zone:seq:use:op" separated by ",", or "fill:N": zones 1001.. in slots 1 to N.
QByteArray SlotRows(qint64 device, const QString& rows)
{
    // Only builds the SQL text; the caller runs it. "5:2:0:3" puts zone 5 in slot 2 with no
    // references and operator type 3, and an empty text gives no statement at all.
    QByteArray sql;
    for (const QString& row : rows.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = row.split(QLatin1Char(':'));
        if (f.first() == QLatin1String("fill")) {
            // "fill:127" writes slots 1 to 127 for zones 1001 to 1127 with one reference each. The
            // low zone numbers used by the tests stay free, so such a zone can be added as a new
            // one or placed in slot 128.
            sql += QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                                  "INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                                  "DeviceTimeZoneSEQ, UseNumber, OperatorType) SELECT 500 + i, 1000 + i, %2, i, 1, 0 "
                                  "FROM n;")
                       .arg(f.at(1))
                       .arg(device)
                       .toUtf8();
            continue;
        }
        // The zone number is used twice, as the row's own id and as the zone. A zone listed once
        // per device therefore also has an id apart from the 501 and up of the filled rows.
        sql += QStringLiteral("INSERT INTO ACS_DEVICE_TIMEGROUP (DeviceTimeZoneID, TimeZoneID, DeviceID, "
                              "DeviceTimeZoneSEQ, UseNumber, OperatorType) VALUES (%1, %1, %2, %3, %4, %5);")
                   .arg(f.at(0))
                   .arg(device)
                   .arg(f.at(1), f.at(2), f.at(3))
                   .toUtf8();
    }
    return sql;
}
} // namespace

// The site's logic is started once for all tests, while the store and the manager are made anew
// for each. Most checks read the tables directly and compare them with the manager's cache, since
// the two must not drift apart.
class TestAuthorityTimeZones : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void allDayZoneAndCacheBeforeLoad();
    void addedZoneReadsBackInWeekOrder();
    void savedZoneGetsNewDays();
    void deleteRefusedWhileAZoneSlotIsLive();
    void failingStatementKeepsTableAndCache_data();
    void failingStatementKeepsTableAndCache();
    void holidayRoundTrip();
    void savedOrDeletedHolidayAndItsDeviceRows();
    void holidayOfSpecialDayZones();

    void deviceSlots_data();
    void deviceSlots();
    void doorGroupHoldsOneReferencePerDevice();
    void inUseForgetsVanishedDevices();

private:
    sqlite3* Db() const { return m_persons->GetSqliteHandle(); }
    // QVERIFY returns only from this helper: a failed statement marks the test as failed, but the
    // calling test runs on.
    void Exec(const QByteArray& sql) { QVERIFY(SqliteExec(Db(), sql)); }
    QStringList Rows(const char* sql) const { return SqliteRows(Db(), sql); }
    // "seq/use/op" of the zone's row on the device, empty when it has none.
    QString SlotOf(uint32_t zone, qint64 device) const
    {
        const QStringList rows = SqliteRows(Db(), QStringLiteral("SELECT DeviceTimeZoneSEQ, UseNumber, OperatorType "
                                                                 "FROM ACS_DEVICE_TIMEGROUP WHERE TimeZoneID = %1 AND "
                                                                 "DeviceID = %2")
                                                      .arg(zone)
                                                      .arg(device)
                                                      .toUtf8());
        // A second row for the same zone and device would appear after a "|" and break the
        // comparison, so the tests also notice duplicates.
        return rows.join(QLatin1Char('|'));
    }
    // Everything this store writes, for comparing before and after.
    QStringList Tables() const
    {
        QStringList all;
        for (const char* table : {"ACS_TIME_GROUP", "ACS_TIME", "ACS_HOLIDAY", "ACS_DEVICE_HOLIDAY",
                                  "ACS_DEVICE_TIMEGROUP"})
            all << QString::fromLatin1(table) << SqliteRows(Db(), QByteArray("SELECT * FROM ") + table + " ORDER BY KID");
        return all;
    }

    LogicSite m_site;
    // Declared before the manager, which holds a plain pointer to this store and its handle.
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
};

void TestAuthorityTimeZones::initTestCase()
{
    // Makes the site's ids start above the 32-bit range; the last test relies on it for its
    // controller.
    m_site.StartIdsAt(7000000000LL);
    QVERIFY(m_site.StartLogic(OfficeDoorSite::kSiteXml, {{"Office Doors", OfficeDoorSite::kAddress}}, false));
}

void TestAuthorityTimeZones::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestAuthorityTimeZones::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_persons->InitDatabase(), 0);
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), nullptr, m_persons.get()));
    m_rights->InitDatabase(Db());
    // Runs after both InitDatabase calls, when the tables exist. The tests count rows and compare
    // whole tables, so anything already stored would spoil them.
    for (const char* table : {"ACS_TIME_GROUP", "ACS_TIME", "ACS_HOLIDAY", "ACS_DEVICE_HOLIDAY",
                              "ACS_DEVICE_TIMEGROUP", "ACS_DOOR_GROUP", "ACS_DOOR_GROUP_DOOR", "ACS_DOOR_SET_TIMEGROUP"})
        Exec(QByteArray("DELETE FROM ") + table);
}

void TestAuthorityTimeZones::cleanup()
{
    // A trigger is stored in the database file and would outlive the connection, refusing
    // statements of the next test. The results are ignored, since most tests create no trigger.
    for (const char* trigger : {"refuse_insert", "refuse_update", "refuse_delete"})
        SqliteExec(Db(), QByteArray("DROP TRIGGER IF EXISTS ") + trigger);
    m_rights.reset();
    m_persons.reset();
}

void TestAuthorityTimeZones::allDayZoneAndCacheBeforeLoad()
{
    // Zone 255 is stored under a name of its own to show that the fixed name wins over the table,
    // before the load and after it.
    Exec("INSERT INTO ACS_TIME_GROUP (TimeZoneID, TimeZoneName, TimeZoneType, HolidayIndex) VALUES "
         "(7, 'Night', 0, 0), (255, 'Stored all day', 0, 0)");
    for (const uint32_t allDay : {0u, 255u})
        QCOMPARE(m_rights->GetTimeZoneName(allDay), QStringLiteral("All Day Timezone"));
    // The look-ups read only the cache: nothing before the first load.
    QCOMPARE(m_rights->GetTimeZoneName(7), QString());
    QVERIFY(!m_rights->FindTimeZone(7));

    QList<TimeZone_t> zones;
    // This call fills the cache. The stored zone 255 is counted in the list, yet FindTimeZone
    // still does not return it.
    m_rights->GetTimeZoneList(zones);
    QCOMPARE(zones.size(), 2);
    QCOMPARE(m_rights->GetTimeZoneName(7), QStringLiteral("Night"));
    QVERIFY(m_rights->FindTimeZone(7));
    QVERIFY(!m_rights->FindTimeZone(255));
    QCOMPARE(m_rights->GetTimeZoneName(255), QStringLiteral("All Day Timezone"));

    // The all-day zone is never stored.
    TimeZone_t allDay = WeekZone(255, QStringLiteral("x"));
    // Adding the all-day zone reports success without writing, so a caller need not treat it as a
    // special case.
    QCOMPARE(m_rights->AddTimeZone(allDay), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_TIME"), 0);
}

void TestAuthorityTimeZones::addedZoneReadsBackInWeekOrder()
{
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalTimeZoneRefresh);
    QCOMPARE(m_rights->AddTimeZone(WeekZone(1, QStringLiteral("Office hours"))), 0);
    TimeZone_t empty;
    empty.TimeZoneID = 2;
    empty.TimeZoneName = QStringLiteral("No days");
    // A zone without days is accepted: it gets its own row but none in the table of days.
    QCOMPARE(m_rights->AddTimeZone(empty), 0);
    QCOMPARE(m_rights->AddTimeZone(WeekZone(3, QStringLiteral("Späte Schicht"))), 0);
    QCOMPARE(refreshed.count(), 3);

    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_TIME WHERE TimeZoneID = 1"), 7);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_TIME WHERE TimeZoneID = 2"), 0);
    // Day ids are unique over all zones, not only within one: 7 + 0 + 7 days give 14 different
    // ids, starting at 1.
    QCOMPARE(SqliteNumber(Db(), "SELECT count(DISTINCT TimeID) FROM ACS_TIME"), 14);
    QCOMPARE(SqliteNumber(Db(), "SELECT min(TimeID) FROM ACS_TIME"), 1);

    // Loads the zones from the tables again, so that the checks below see what was stored and not
    // what was handed in.
    m_rights->LoadTimeZones();
    const TimeZone_t* zone = m_rights->FindTimeZone(3);
    QVERIFY(zone);
    QCOMPARE(zone->TimeZoneName, QStringLiteral("Späte Schicht"));
    QCOMPARE(zone->vecDays.size(), size_t(7));
    for (int weekIndex = 0; weekIndex < 7; ++weekIndex) {
        const TimeZoneDay_t& day = zone->vecDays[weekIndex];
        QCOMPARE(day.WeekIndex, weekIndex);
        // The first zone took ids 1 to 7, so each day of this one must lie above 7.
        QVERIFY(day.TimeID > 7);
        // Hours and minutes come back; seconds do not, but for the default end of the first section.
        const TimeZoneDay_t::Section& first = day.sections[0];
        // Day 2 went in as 2:15:30 to 12:45:10 and comes back as 2:15:00 to 12:45:59. All six
        // numbers are compared at once, so a failure in one field shows up in either list.
        QCOMPARE(QList<int>({first.nStartHour, first.nStartMinute, first.nStartSecond, first.nEndHour,
                             first.nEndMinute, first.nEndSecond}),
                 QList<int>({weekIndex, 15, 0, 10 + weekIndex, 45, 59}));
        const TimeZoneDay_t::Section& second = day.sections[1];
        QCOMPARE(QList<int>({second.nStartHour, second.nStartMinute, second.nStartSecond, second.nEndHour,
                             second.nEndMinute, second.nEndSecond}),
                 QList<int>({20, 5, 0, 21, 0, 0}));
    }
}

void TestAuthorityTimeZones::savedZoneGetsNewDays()
{
    QCOMPARE(m_rights->AddTimeZone(WeekZone(4, QStringLiteral("Day"))), 0);
    // Kept from before the save, because the check below needs to know whether old day ids are
    // used again.
    const QStringList oldIds = Rows("SELECT TimeID FROM ACS_TIME");
    QList<TimeZone_t> zones;
    m_rights->GetTimeZoneList(zones);

    QSignalSpy changed(m_rights.get(), &RightManagerAnalyse::SignalTimeZoneChange);
    TimeZone_t special;
    special.TimeZoneID = 4;
    special.TimeZoneName = QStringLiteral("Special");
    special.TimeZoneType = 1;
    special.HolidayIndex = 3;
    special.SpecialDayScheduleEnable = true;
    // One day takes the place of seven, so a save that only added or updated days would leave rows
    // behind.
    special.vecDays.push_back(Day(0, 8, 9));
    QCOMPARE(m_rights->SaveTimeZone(special), 0);
    // A save is announced with the zone's id and its new name, by a different signal than the one
    // for adding and deleting.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().at(0).toLongLong(), 4LL);
    QCOMPARE(changed.first().at(1).toString(), QStringLiteral("Special"));

    const QStringList newIds = Rows("SELECT TimeID FROM ACS_TIME");
    QCOMPARE(newIds.size(), 1);
    QVERIFY(!oldIds.contains(newIds.first()));
    QCOMPARE(Rows("SELECT TimeZoneName, TimeZoneType, HolidayIndex, SpecialDayScheduleEnable FROM ACS_TIME_GROUP"),
             QStringList{"Special/1/3/1"});
    // The list still holds the zone from the first call and must come back with one entry, so it
    // is replaced and not added to.
    m_rights->GetTimeZoneList(zones);
    QCOMPARE(Describe(zones), QStringList{"Special/1/3/1"});

    // A zone the table does not hold yet is inserted and joins the cache.
    QCOMPARE(m_rights->SaveTimeZone(WeekZone(9, QStringLiteral("New"))), 0);
    m_rights->GetTimeZoneList(zones);
    // The new zone joins behind the existing one. Its holiday index of 1 is the structure's
    // default, as WeekZone sets none.
    QCOMPARE(Describe(zones), (QStringList{"Special/1/3/1", "New/0/1/7"}));
    // One day of the special zone and seven of the new one.
    QCOMPARE(SqliteNumber(Db(), "SELECT count(DISTINCT TimeID) FROM ACS_TIME"), 8);
}

void TestAuthorityTimeZones::deleteRefusedWhileAZoneSlotIsLive()
{
    QCOMPARE(m_rights->AddTimeZone(WeekZone(5, QStringLiteral("Live"))), 0);
    QCOMPARE(m_rights->AddTimeZone(WeekZone(6, QStringLiteral("Released"))), 0);
    // Zone 5 holds slot 1 with one reference. Zone 6 has slot 2 with none and operator type 3,
    // which is a released slot.
    Exec(SlotRows(kDevice, QStringLiteral("5:1:1:1,6:2:0:3")));
    const QStringList before = Tables();

    // The refusal has a result of its own, -2, apart from the -1 of a failing statement. The
    // second argument decides whether a live slot stops the deletion.
    QCOMPARE(m_rights->DeleteTimeZone(5, false), -2);
    QCOMPARE(Tables(), before);
    QVERIFY(m_rights->FindTimeZone(5));

    // A released slot does not hold its zone.
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalTimeZoneRefresh);
    QCOMPARE(m_rights->DeleteTimeZone(6, false), 0);
    // With true the zone goes although its slot is live, and the slot rows go as well, as the
    // count of 0 below shows.
    QCOMPARE(m_rights->DeleteTimeZone(5, true), 0);
    QCOMPARE(refreshed.count(), 2);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_TIME_GROUP"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_TIME"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_DEVICE_TIMEGROUP"), 0);
    QVERIFY(!m_rights->FindTimeZone(5));
}

void TestAuthorityTimeZones::failingStatementKeepsTableAndCache_data()
{
    // The text that follows CREATE TRIGGER: name, time and table. A new name must also be added to
    // the list in cleanup, or the trigger stays in the database.
    QTest::addColumn<QByteArray>("trigger");
    QTest::addColumn<QString>("action");
    // Only the table of days refuses; the zone's own row could still be written. The test passes
    // only if no such half-written zone stays behind.
    QTest::newRow("add: days refused") << QByteArray("refuse_insert BEFORE INSERT ON ACS_TIME") << "add";
    QTest::newRow("save: days refused") << QByteArray("refuse_insert BEFORE INSERT ON ACS_TIME") << "save";
    QTest::newRow("save: old days kept") << QByteArray("refuse_delete BEFORE DELETE ON ACS_TIME") << "save";
    QTest::newRow("delete: days kept") << QByteArray("refuse_delete BEFORE DELETE ON ACS_TIME") << "delete";
    QTest::newRow("clear holiday") << QByteArray("refuse_update BEFORE UPDATE ON ACS_TIME_GROUP") << "clearHoliday";
    // The holiday's own row is not refused, only the update of its device copies, so the new name
    // must be taken back as well.
    QTest::newRow("save holiday: device rows refused")
        << QByteArray("refuse_update BEFORE UPDATE ON ACS_DEVICE_HOLIDAY") << "saveHoliday";
    QTest::newRow("delete holiday: device rows refused")
        << QByteArray("refuse_delete BEFORE DELETE ON ACS_DEVICE_HOLIDAY") << "deleteHoliday";
}

void TestAuthorityTimeZones::failingStatementKeepsTableAndCache()
{
    QFETCH(QByteArray, trigger);
    QFETCH(QString, action);
    TimeZone_t zone = WeekZone(5, QStringLiteral("Kept"));
    zone.HolidayIndex = 2;
    QCOMPARE(m_rights->AddTimeZone(zone), 0);
    Holiday_t holiday;
    holiday.HolidayID = 2;
    holiday.HolidayName = QStringLiteral("Kept holiday");
    QCOMPARE(m_rights->AddHoliday(holiday), 0);
    // SQLite triggers fire per row: without a device row for holiday 2, the refusing update and
    // delete triggers on this table would never run.
    Exec("INSERT INTO ACS_DEVICE_HOLIDAY (HolidayID, DeviceID, OperatorType) VALUES (2, 9000000001, 0)");
    // The released slot gives the forced deletion a slot row that must also be there again after
    // the failure.
    Exec(SlotRows(kDevice, QStringLiteral("5:1:0:3")));
    QList<TimeZone_t> cache;
    m_rights->GetTimeZoneList(cache);
    // Both snapshots are taken before the trigger exists, one of the cache and one of the tables.
    const QStringList cacheBefore = Describe(cache);
    const QStringList before = Tables();

    // ABORT undoes only the statement that failed; earlier ones of the same transaction stay in
    // force. The tables can equal the snapshot only if the manager takes back the whole change.
    Exec("CREATE TRIGGER " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    QSignalSpy refreshed(m_rights.get(), &RightManagerAnalyse::SignalTimeZoneRefresh);
    QSignalSpy changed(m_rights.get(), &RightManagerAnalyse::SignalTimeZoneChange);
    int result = 0;
    if (action == QLatin1String("add")) {
        result = m_rights->AddTimeZone(WeekZone(6, QStringLiteral("Refused")));
    } else if (action == QLatin1String("save")) {
        zone.TimeZoneName = QStringLiteral("Renamed");
        result = m_rights->SaveTimeZone(zone);
    } else if (action == QLatin1String("delete")) {
        // Passing true leaves the refused delete as the only reason for the failure.
        result = m_rights->DeleteTimeZone(5, true);
    } else if (action == QLatin1String("clearHoliday")) {
        result = m_rights->ClearTimeZoneHoliday(2);
    } else if (action == QLatin1String("saveHoliday")) {
        holiday.HolidayName = QStringLiteral("Renamed");
        result = m_rights->SaveHoliday(holiday);
    } else {
        result = m_rights->DeleteHoliday(2, true);
    }
    QCOMPARE(result, -1);
    QCOMPARE(Tables(), before);
    m_rights->GetTimeZoneList(cache);
    QCOMPARE(Describe(cache), cacheBefore);
    // A listener must not be told of a change that did not happen, so neither signal may be sent.
    QCOMPARE(refreshed.count() + changed.count(), 0);
}

void TestAuthorityTimeZones::holidayRoundTrip()
{
    Holiday_t holiday;
    holiday.HolidayID = 3;
    holiday.HolidayName = QStringLiteral("Neujahr");
    // The quotes and the semicolon would break a statement that pasted the text in as it stands.
    holiday.HolidayMemo = QStringLiteral("closed; 'all' day");
    holiday.HolidayStartDate = QDate(2027, 1, 1);
    holiday.HolidayEndDate = QDate(2027, 1, 2);
    holiday.SpecialDayGroupEnable = true;
    QCOMPARE(m_rights->AddHoliday(holiday), 0);
    // The test sets neither HolidayIsAtt nor HolidayIsLoop, yet both are stored as 1. Dates are
    // stored as year-month-day text.
    QCOMPARE(Rows("SELECT HolidayStartDate, HolidayEndDate, HolidayIsAtt, HolidayIsLoop, SpecialDayGroupEnable "
                  "FROM ACS_HOLIDAY"),
             QStringList{"2027-01-01/2027-01-02/1/1/1"});
    // Stored by another release: an enable other than 1 and a date in another form.
    Exec("INSERT INTO ACS_HOLIDAY (HolidayID, HolidayName, HolidayStartDate, HolidayEndDate, SpecialDayGroupEnable) "
         "VALUES (4, 'Odd', '01/05/2027', '2027-05-01', 2)");

    QList<Holiday_t> holidays;
    QCOMPARE(m_rights->QueryHolidayList(holidays), 0);
    QCOMPARE(holidays.size(), 2);
    // The query's order is not part of what is tested, so the list is sorted by id before it is
    // read by position.
    std::sort(holidays.begin(), holidays.end(),
              [](const Holiday_t& a, const Holiday_t& b) { return a.HolidayID < b.HolidayID; });
    QCOMPARE(holidays[0].HolidayName, holiday.HolidayName);
    QCOMPARE(holidays[0].HolidayMemo, holiday.HolidayMemo);
    QCOMPARE(holidays[0].HolidayStartDate, holiday.HolidayStartDate);
    QCOMPARE(holidays[0].HolidayEndDate, holiday.HolidayEndDate);
    QVERIFY(holidays[0].SpecialDayGroupEnable);
    // A date in another form is no error: the holiday still comes back, only with an invalid date,
    // and its readable end date is kept.
    QVERIFY(!holidays[1].HolidayStartDate.isValid());
    QCOMPARE(holidays[1].HolidayEndDate, QDate(2027, 5, 1));
    // Only a stored 1 counts as enabled; the 2 in this row reads as off.
    QVERIFY(!holidays[1].SpecialDayGroupEnable);
}

void TestAuthorityTimeZones::savedOrDeletedHolidayAndItsDeviceRows()
{
    Holiday_t holiday;
    holiday.HolidayID = 1;
    holiday.HolidayName = QStringLiteral("First");
    // Saving a holiday the table does not hold inserts it.
    QCOMPARE(m_rights->SaveHoliday(holiday), 0);
    QCOMPARE(Rows("SELECT HolidayID, HolidayName FROM ACS_HOLIDAY"), QStringList{"1/First"});
    // Two device copies of holiday 1 in different states, and one of holiday 2 that no step may
    // touch.
    Exec("INSERT INTO ACS_DEVICE_HOLIDAY (HolidayID, DeviceID, OperatorType) VALUES "
         "(1, 9000000001, 0), (1, 9000000002, 1), (2, 9000000001, 0)");

    holiday.HolidayName = QStringLiteral("Changed");
    holiday.HolidayEndDate = QDate(2027, 12, 31);
    QCOMPARE(m_rights->SaveHoliday(holiday), 0);
    QCOMPARE(Rows("SELECT HolidayID, HolidayName, HolidayEndDate FROM ACS_HOLIDAY"),
             QStringList{"1/Changed/2027-12-31"});
    // Every device's copy of the holiday is marked changed, also the one that was in step.
    QCOMPARE(Rows("SELECT HolidayID, OperatorType FROM ACS_DEVICE_HOLIDAY ORDER BY KID"),
             (QStringList{"1/2", "1/2", "2/0"}));

    // With false only the holiday itself goes and all three device rows stay.
    QCOMPARE(m_rights->DeleteHoliday(1, false), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_HOLIDAY"), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_DEVICE_HOLIDAY"), 3);
    // The holiday is already gone, but the call still succeeds and now removes its two device
    // rows. Holiday 2 keeps its own.
    QCOMPARE(m_rights->DeleteHoliday(1, true), 0);
    QCOMPARE(Rows("SELECT HolidayID FROM ACS_DEVICE_HOLIDAY"), QStringList{"2"});
}

void TestAuthorityTimeZones::holidayOfSpecialDayZones()
{
    TimeZone_t first = WeekZone(1, QStringLiteral("One"));
    first.HolidayIndex = 4;
    TimeZone_t second = WeekZone(2, QStringLiteral("Two"));
    second.HolidayIndex = 5;
    QCOMPARE(m_rights->AddTimeZone(first), 0);
    QCOMPARE(m_rights->AddTimeZone(second), 0);
    // The first argument is the zone that asks and is left out of the search: zone 1 holds holiday
    // 4, so zone 2 is told yes and zone 1 itself no.
    QVERIFY(m_rights->IsHolidayUsedByOtherTimeZone(2, 4));
    QVERIFY(!m_rights->IsHolidayUsedByOtherTimeZone(1, 4));

    // 0 is the value that stands for no holiday, as the cleared row below shows, so it cannot be
    // cleared itself.
    QCOMPARE(m_rights->ClearTimeZoneHoliday(0), -1);
    QCOMPARE(m_rights->ClearTimeZoneHoliday(4), 0);
    QCOMPARE(Rows("SELECT TimeZoneID, HolidayIndex FROM ACS_TIME_GROUP ORDER BY TimeZoneID"),
             (QStringList{"1/0", "2/5"}));
    QVERIFY(m_rights->FindTimeZone(1));
    // The cached zone is changed together with the table; nothing is loaded again in between.
    QCOMPARE(m_rights->FindTimeZone(1)->HolidayIndex, 0);
    QVERIFY(!m_rights->IsHolidayUsedByOtherTimeZone(2, 4));
}

void TestAuthorityTimeZones::deviceSlots_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("action");
    QTest::addColumn<uint>("zone");
    // Asked before the action: whether the device is full for the zone, and the slot it has or would get.
    QTest::addColumn<bool>("full");
    QTest::addColumn<int>("seq");
    QTest::addColumn<int>("result");
    // The zone's row afterwards ("seq/use/op", empty for none) and how many rows the device has.
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<QString>("slotList");

    QTest::newRow("first zone on a device") << "" << "add" << 5u << false << 1 << 0 << "1/1/1" << 1 << "";
    QTest::newRow("second zone") << "5:1:1:1" << "add" << 6u << false << 2 << 0 << "2/1/1" << 2 << "";
    // A repeated add does not take a second slot: the count goes from 1 to 2 and the operator type
    // becomes 2.
    QTest::newRow("same zone again") << "5:1:1:1" << "add" << 5u << false << 1 << 0 << "1/2/2" << 1 << "";
    QTest::newRow("released slot taken by a new zone")
        << "5:1:1:1,6:2:0:3,7:3:1:1" << "add" << 8u << false << 2 << 0 << "2/1/1" << 3 << "";
    QTest::newRow("lowest released slot first")
        << "5:5:0:3,6:3:0:3,7:1:1:1" << "add" << 8u << false << 3 << 0 << "3/1/1" << 3 << "";
    // The zone finds its old row and keeps slot 2 although it was released. The row is marked 2,
    // while a new zone taking over a released slot is marked 1.
    QTest::newRow("released zone comes back to its slot")
        << "5:2:0:3,6:1:1:1" << "add" << 5u << false << 2 << 0 << "2/1/2" << 2 << "";
    QTest::newRow("slot 128 is the last") << "fill:127" << "add" << 5u << false << 128 << 0 << "128/1/1" << 128 << "";
    // The slot number asked for is 128 here as well as in the row above, so it does not tell a
    // full device from one with a last free slot. CheckDeviceTimeZoneSlot has to be asked for
    // that.
    QTest::newRow("full at 128") << "fill:128" << "add" << 5u << true << 128 << -1 << "" << 128 << "";
    // Only two rows exist, but slot 128 is taken and no slot is released. The gap from 2 to 127 is
    // not searched, so the device counts as full.
    QTest::newRow("full with rows between deleted")
        << "6:1:1:1,7:128:1:1" << "add" << 5u << true << 128 << -1 << "" << 2 << "";
    // A zone that already has a slot needs no new one, so the device is not full for it and its
    // count can still rise to 2.
    QTest::newRow("zone holding slot 128 on a full device")
        << "fill:127,5:128:1:1" << "add" << 5u << false << 128 << 0 << "128/2/2" << 128 << "";
    // The row is kept with count 0 and operator type 3, so its slot can be found and taken again.
    QTest::newRow("last reference released") << "5:1:1:1" << "release" << 5u << false << 1 << 0 << "1/0/3" << 1 << "";
    // The count stops at 0; releasing once more does not take it below.
    QTest::newRow("released again") << "5:1:0:3" << "release" << 5u << false << 1 << 0 << "1/0/3" << 1 << "";
    QTest::newRow("one of two references released")
        << "5:1:2:2" << "release" << 5u << false << 1 << 0 << "1/1/2" << 1 << "";
    // The door variant also appends "zone,slot;" to the caller's list, here zone 6 in slot 2.
    QTest::newRow("door slot list") << "5:1:1:1" << "door" << 6u << false << 2 << 0 << "2/1/1" << 2 << "6,2;";
    QTest::newRow("door on a full device") << "fill:128" << "door" << 6u << true << 128 << -1 << "" << 128 << "";
    // The all-day zones take no slot: the sequence is 0, the call succeeds, and neither a row nor
    // a list entry appears.
    QTest::newRow("all-day zone 0") << "5:1:1:1" << "door" << 0u << false << 0 << 0 << "" << 1 << "";
    QTest::newRow("all-day zone 255 added") << "" << "add" << 255u << false << 0 << 0 << "" << 0 << "";
    QTest::newRow("all-day zone 255 released") << "255:1:1:1" << "release" << 255u << false << 0 << 0 << "1/1/1"
                                               << 1 << "";
}

void TestAuthorityTimeZones::deviceSlots()
{
    QFETCH(QString, rows);
    QFETCH(QString, action);
    QFETCH(uint, zone);
    QFETCH(bool, full);
    QFETCH(int, seq);
    QFETCH(int, result);
    QFETCH(QString, after);
    QFETCH(int, rowCount);
    QFETCH(QString, slotList);
    Exec(SlotRows(kDevice, rows));
    // Another device's rows change nothing here.
    Exec(SlotRows(kOtherDevice, QStringLiteral("9:1:0:3,10:2:1:1")));

    // Both questions come before the action and must not change the rows, or the state checked
    // after it would differ.
    QCOMPARE(m_rights->CheckDeviceTimeZoneSlot(zone, kDevice), full);
    QCOMPARE(m_rights->GetDeviceTimeZoneSeq(zone, kDevice), seq);
    QString list;
    if (action == QLatin1String("add")) {
        QCOMPARE(m_rights->AddDeviceTimeZoneRef(zone, kDevice), result);
    } else if (action == QLatin1String("door")) {
        QCOMPARE(m_rights->AddDoorTimeZoneRef(zone, kDevice, list), result);
    } else {
        // The release gives nothing to compare here, so the result column has no effect in the
        // release rows.
        m_rights->ReleaseDeviceTimeZone(zone, kDevice);
    }
    QCOMPARE(SlotOf(zone, kDevice), after);
    QCOMPARE(SqliteNumber(Db(), QByteArray("SELECT count(*) FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = ")
                                    + QByteArray::number(kDevice)),
             rowCount);
    // Only the door action writes to the list; for the others it must still be empty.
    QCOMPARE(list, slotList);
    QCOMPARE(Rows("SELECT TimeZoneID, DeviceTimeZoneSEQ, UseNumber, OperatorType FROM ACS_DEVICE_TIMEGROUP WHERE "
                  "DeviceID = 9000000002 ORDER BY KID"),
             (QStringList{"9/1/0/3", "10/2/1/1"}));
}

void TestAuthorityTimeZones::doorGroupHoldsOneReferencePerDevice()
{
    // Group 3: two doors on the first device, one on the second, and a door marked deleted on the third.
    Exec(QStringLiteral("INSERT INTO ACS_DOOR_GROUP_DOOR (DoorGroupID, DeviceID, DoorUniqueID, OperatorType) VALUES "
                        "(3, %1, 11, 0), (3, %1, 12, 1), (3, %2, 21, 2), (3, %3, 31, 3), (4, %3, 32, 0)")
             .arg(kDevice)
             .arg(kOtherDevice)
             .arg(kThirdDevice)
             .toUtf8());
    Exec(SlotRows(kThirdDevice, QStringLiteral("9:4:1:1")));
    // The first device has two doors in the group but gets one reference. The third device's only
    // door has operator type 3, so its row stays at one reference and not two.
    QCOMPARE(m_rights->AddDoorGroupTimeZoneRef(9, 3), 0);
    QCOMPARE(SlotOf(9, kDevice), QStringLiteral("1/1/1"));
    QCOMPARE(SlotOf(9, kOtherDevice), QStringLiteral("1/1/1"));
    QCOMPARE(SlotOf(9, kThirdDevice), QStringLiteral("4/1/1"));
    QCOMPARE(m_rights->AddDoorGroupTimeZoneRef(255, 3), 0);
    // A group without doors is a success with nothing to do.
    QCOMPARE(m_rights->AddDoorGroupTimeZoneRef(9, 99), 0);

    // The first device's zone is needed by a door setting as well.
    QString list;
    // The first device now has two references, one from the group and one from the door, which the
    // release below has to tell apart.
    QCOMPARE(m_rights->AddDoorTimeZoneRef(9, kDevice, list), 0);
    QCOMPARE(list, QStringLiteral("9,1;"));
    // Takes one reference per device: the first goes from 2 to 1 and keeps its slot live, the
    // second from 1 to 0. The third loses its reference too, although adding skipped it because
    // its door is marked deleted.
    QCOMPARE(m_rights->ReleaseTimeZoneUse(9, 3), 0);
    QCOMPARE(SlotOf(9, kDevice), QStringLiteral("1/1/2"));
    QCOMPARE(SlotOf(9, kOtherDevice), QStringLiteral("1/0/3"));
    QCOMPARE(SlotOf(9, kThirdDevice), QStringLiteral("4/0/3"));
    QCOMPARE(m_rights->ReleaseTimeZoneUse(0, 3), 0);

    // Preset to 256, a value no slot can have. Zone 9 still reports slot 4 although that slot was
    // released, and zone 77, which has no row there, ends as 256.
    int first = 256;
    int second = 256;
    m_rights->GetDoorTimeZoneSeqs(kThirdDevice, 9, 77, first, second);
    QCOMPARE(first, 4);
    QCOMPARE(second, 256);

    // The doors' devices in list order: the second device is full for another zone.
    Exec(QStringLiteral("DELETE FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = %1").arg(kOtherDevice).toUtf8());
    // Fills the second device with zones 1001 to 1128, so that it has no room for zone 10 but
    // still holds zone 1001.
    Exec(SlotRows(kOtherDevice, QStringLiteral("fill:128")));
    DoorGroupDoor_t onFirst;
    onFirst.DeviceID = kDevice;
    DoorGroupDoor_t onSecond;
    onSecond.DeviceID = kOtherDevice;
    // A door whose device id was never set must be passed over, wherever it stands in the list.
    DoorGroupDoor_t noDevice;
    // True means that at least one door's device has no slot left; here that is the last one in
    // the list.
    QVERIFY(m_rights->CheckDoorsTimeZoneSlot(10, {noDevice, onFirst, onSecond}));
    QVERIFY(!m_rights->CheckDoorsTimeZoneSlot(10, {onFirst, noDevice}));
    // Zone 1001 already has slot 1 on the full device, so it does not count as full for this zone.
    QVERIFY(!m_rights->CheckDoorsTimeZoneSlot(1001, {onSecond}));
    QVERIFY(!m_rights->CheckDoorsTimeZoneSlot(255, {onSecond}));
    QVERIFY(!m_rights->CheckDoorsTimeZoneSlot(10, {}));
    // A full device does not stop the group's other devices; the result is that of the last one, full here.
    QCOMPARE(m_rights->AddDoorGroupTimeZoneRef(10, 3), -1);
    // Slot 1 of the first device is still held by zone 9 with its remaining reference, so zone 10
    // gets the next one.
    QCOMPARE(SlotOf(10, kDevice), QStringLiteral("2/1/1"));
    QCOMPARE(SlotOf(10, kOtherDevice), QString());
}

void TestAuthorityTimeZones::inUseForgetsVanishedDevices()
{
    // This id belongs to a device the running logic knows, while 42 below belongs to none.
    const qint64 controller = m_site.Id(0);
    QVERIFY(controller > 0xFFFFFFFFLL);
    Exec(SlotRows(controller, QStringLiteral("5:1:1:1,6:2:0:3")));
    Exec(SlotRows(42, QStringLiteral("7:1:1:1")));
    // The question itself cleans up: a live slot on an unknown device does not count, and its row
    // is deleted.
    QCOMPARE(m_rights->IsTimeZoneInUse(7), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_DEVICE_TIMEGROUP WHERE DeviceID = 42"), 0);
    QCOMPARE(m_rights->IsTimeZoneInUse(5), 1);
    // A released slot does not make its zone count as used, but its row stays, since the device
    // exists. That leaves the two rows counted below.
    QCOMPARE(m_rights->IsTimeZoneInUse(6), 0);
    QCOMPARE(SqliteNumber(Db(), "SELECT count(*) FROM ACS_DEVICE_TIMEGROUP"), 2);
}

QTEST_MAIN(TestAuthorityTimeZones)
#include "tst_authoritytimezones.moc"
