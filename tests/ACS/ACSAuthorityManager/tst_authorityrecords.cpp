// The records the authority database, the download and the schedule pages pass between them: their defaults,
// the record-number and first-card texts of a device job, slot codes, door masks and a task's messages.
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsmultidoorlock.h"
#include "ACS/ACSAuthorityManager/acsschedulerecords.h"
#include "ACS/ACSAuthorityManager/devicedownjob.h"
#include "ACS/ACSAuthorityManager/doormask.h"
#include "ACS/ACSAuthorityManager/rightdowntask.h"
#include "ACS/ACSAuthorityManager/userrightitem.h"

class TestAuthorityRecords : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void deviceRecordNumbers_data();
    void deviceRecordNumbers();
    void firstCardDoorsAndMasks();
    void slotCodes_data();
    void slotCodes();
    void taskMessagesStopAtAHundred();
    void copiesAreWhole();
};

void TestAuthorityRecords::defaults()
{
    const DeviceDownJob_t job;
    QCOMPARE(job.nDoorCount, 1);
    QCOMPARE(job.lLoginID, qint64(0));
    QVERIFY(job.mapDoorGroupDoors.isEmpty() && job.mapTimeZoneSeq.isEmpty() && job.mapFirstCardDoors.isEmpty() &&
            job.mapAntiPassBackUsers.isEmpty() && job.mapDeviceRecNo.isEmpty());

    const TimeZoneDay_t day;
    QCOMPARE(day.WeekIndex, 0);
    QCOMPARE(day.sections[0].nEndHour, 23);
    QCOMPARE(day.sections[0].nEndMinute, 59);
    QCOMPARE(day.sections[0].nEndSecond, 59);
    QCOMPARE(day.sections[0].nStartHour + day.sections[0].nStartMinute + day.sections[0].nStartSecond, 0);
    for (int s = 1; s < 4; ++s)
        QCOMPARE(day.sections[s].nEndHour + day.sections[s].nEndMinute + day.sections[s].nEndSecond, 0);

    const TimeZone_t zone;
    QCOMPARE(zone.HolidayIndex, 1);
    QVERIFY(zone.vecDays.empty());

    const Holiday_t holiday;
    QCOMPARE(holiday.HolidayStartDate, QDate::currentDate());
    QCOMPARE(holiday.OperatorType, 2);

    const RightDownTask_t task;
    QCOMPARE(task.TaskType, 1);
    QCOMPARE(task.TaskObjectType, 11);
    QCOMPARE(task.FailType, 2);

    const UserRightItem_t item;
    QCOMPARE(item.OperatorType, -1);
    QCOMPARE(Nexa::AcsMultiDoorLock_t().Enable, 1);

    const PersonDownTask_t person;
    QCOMPARE(person.OperatorMode, -1);
    QVERIFY(person.dtCardStart < QDateTime::currentDateTime() && person.dtCardEnd > QDateTime::currentDateTime());
}

void TestAuthorityRecords::deviceRecordNumbers_data()
{
    QTest::addColumn<QString>("stored");   // empty: no entry
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("password");
    QTest::addColumn<bool>("right");
    QTest::newRow("no entry") << QString() << -1 << -1 << false;
    QTest::newRow("two parts") << QStringLiteral("4|5") << -1 << -1 << false;
    QTest::newRow("three parts") << QStringLiteral("4|5|1") << 4 << 5 << true;
    QTest::newRow("not numbers") << QStringLiteral("x|y|0") << 0 << 0 << false;
}

void TestAuthorityRecords::deviceRecordNumbers()
{
    QFETCH(QString, stored);
    DeviceDownJob_t job;
    if (!stored.isEmpty())
        job.mapDeviceRecNo.insert(7, stored);
    int card = 99, password = 99;
    bool right = true;
    job.GetDeviceRecNo(7, card, password, right);
    QTEST(card, "card");
    QTEST(password, "password");
    QTEST(right, "right");
}

void TestAuthorityRecords::firstCardDoorsAndMasks()
{
    DeviceDownJob_t job;
    job.SetDeviceRecNo(3, 12, -1, true);
    QCOMPARE(job.mapDeviceRecNo.value(3), QStringLiteral("12|-1|1"));
    int card = 0, password = 0;
    bool right = false;
    job.GetDeviceRecNo(3, card, password, right);
    QCOMPARE(card, 12);
    QCOMPARE(password, -1);
    QVERIFY(right);

    // A short stored mask is brought to 128 doors from the left; doors outside 0..127 are never marked.
    QString mask = DoorMask::FromStored(QStringLiteral("11"));
    QCOMPARE(mask.size(), DoorMask::kDoors);
    QVERIFY(DoorMask::HasDoor(mask, 126) && DoorMask::HasDoor(mask, 127) && !DoorMask::HasDoor(mask, 0));
    DoorMask::SetDoor(mask, 2, true);
    DoorMask::SetDoor(mask, 128, true);
    DoorMask::SetDoor(mask, -1, true);
    QCOMPARE(mask.count(QLatin1Char('1')), 3);
    QCOMPARE(DoorMask::FromStored(QString(130, QLatin1Char('1'))).size(), DoorMask::kDoors);

    job.mapFirstCardDoors.insert(3, mask);
    QVERIFY(job.IsFirstCardDoor(3, 2));
    QVERIFY(!job.IsFirstCardDoor(3, 3));
    QVERIFY(!job.IsFirstCardDoor(3, 128));
    QVERIFY(!job.IsFirstCardDoor(3, -1));
    QVERIFY(!job.IsFirstCardDoor(4, 2));
    job.mapDoorGroupDoors.insert(9, mask);
    QVERIFY(job.HasDoorGroup(9) && !job.HasDoorGroup(10));
}

void TestAuthorityRecords::slotCodes_data()
{
    QTest::addColumn<QString>("code");   // empty: no entry
    QTest::addColumn<int>("slot");
    QTest::newRow("all day") << QStringLiteral("0255") << 255;
    QTest::newRow("added") << QStringLiteral("112") << 12;
    QTest::newRow("no entry") << QString() << 0;
}

void TestAuthorityRecords::slotCodes()
{
    QFETCH(QString, code);
    QFETCH(int, slot);
    DeviceDownJob_t job;
    if (!code.isEmpty())
        job.mapTimeZoneSeq.insert(5, code);
    QCOMPARE(job.TimeZoneSlot(5), slot);
}

void TestAuthorityRecords::taskMessagesStopAtAHundred()
{
    RightDownTask_t task;
    task.AppendMessage(QString());
    QVERIFY(!task.HasMessages());
    for (int n = 0; n < 105; ++n)
        task.AppendMessage(QStringLiteral("m%1").arg(n));
    const QStringList lines = task.FailDescribe.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 101);
    QCOMPARE(lines.at(99), QStringLiteral("m99"));
    QCOMPARE(lines.last(), QStringLiteral("......"));
    QCOMPARE(task.nMessageLines, 101);
}

void TestAuthorityRecords::copiesAreWhole()
{
    DeviceDownJob_t job;
    job.mapDoorGroupDoors.insert(1, QStringLiteral("1"));
    AntiPassBackUser_t user;
    user.nDoorIndex[2] = 7;
    job.mapAntiPassBackUsers.insert(2, user);
    DeviceDownJob_t copy = job;
    copy.mapDoorGroupDoors[1] = QStringLiteral("0");
    copy.mapAntiPassBackUsers[2].nDoorIndex[2] = 8;
    QCOMPARE(job.mapDoorGroupDoors.value(1), QStringLiteral("1"));
    QCOMPARE(job.mapAntiPassBackUsers.value(2).nDoorIndex[2], 7);

    Nexa::AcsMultiDoorLock_t rule;
    rule.vecDoorQueue.push_back({1, 2, {0, 1}});
    Nexa::AcsMultiDoorLock_t ruleCopy = rule;
    ruleCopy.vecDoorQueue[0].vecDoorIndex.push_back(3);
    QCOMPARE(rule.vecDoorQueue[0].vecDoorIndex.size(), size_t(2));
}

QTEST_GUILESS_MAIN(TestAuthorityRecords)
#include "tst_authorityrecords.moc"
