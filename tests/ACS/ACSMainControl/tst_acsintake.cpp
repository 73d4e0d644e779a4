// The console's event intake against the simulated site: what a controller's events, the access-control
// module's answers and the device logic's notifications become in the event list and on the door view;
// and the pieces the intake reads with: the raw event record cut short, the reader direction rule.
#include <atomic>
#include <cstring>
#include <ctime>
#include <functional>

#include <QLabel>
#include <QtTest>

#include <sqlite3.h>

#include "ACS/ACSMainControl/acsaccessrecord.h"
#include "ACS/ACSMainControl/acseventintake.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsreaderdirection.h"
#include "lxgui/lxbaseview.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/ilogicmodules.h"
#include "orbsdk/orbsdkalarmrecords.h"
#include "support/acseventrows.h"

namespace {

const char kDoors[] = "Office Doors";
const char kTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// A zone with summer time, whatever the machine's own, fixed before anything reads the zone.
const bool kZoneFixed = [] {
    qputenv("TZ", "Europe/Paris");
    tzset();
    return true;
}();

// One listed entry as the test compares it: code, text, source name, class, card, direction, person flag,
// and whether the alarm recording is linked.
QString EntryText(const EventListInfo_t& info)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7%8")
        .arg(info.iEventType)
        .arg(info.strEventText, info.strSourceName)
        .arg(info.iClass)
        .arg(info.strCardNo)
        .arg(info.iDirection)
        .arg(info.bPersonEvent ? 1 : 0)
        .arg(info.bHasRecord ? QStringLiteral("|recorded") : QString());
}

qint64 UtcMs(int year, int month, int day, int hour)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0), Qt::UTC).toMSecsSinceEpoch();
}

// The console's services over the site with its hub started; the access-control module given the site's
// device manager.
ACSServices ConsoleServices(const AlarmSite& site)
{
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    if (access)
        access->SetDeviceManager(AlarmSite::Logic());
    ACSServices services;
    services.deviceManager = AlarmSite::Logic();
    services.accessControl = access;
    services.alarmHub = site.Hub();
    services.personStore = TalClientApp().m_pACSUserDataManager;
    services.notify = [](const QString&, const QString&, int) {};
    return services;
}

} // namespace

class TestACSIntake : public QObject
{
    Q_OBJECT
private slots:
    void siteEventsBecomeEntries();
    void shortRecordHasNoField_data();
    void shortRecordHasNoField();
    void readerDirection_data();
    void readerDirection();
    void zoneOffsetFollowsSummerTime();
    void aConsoleOutlivingItsIntakeDropsQueuedEvents();
    void aPersonNamedByNumberIsShownWithTheSwipe();
};

void TestACSIntake::siteEventsBecomeEntries()
{
    QVERIFY(kZoneFixed);
    AlarmSite site({kDoors});
    QVERIFY(site.Ready());
    site.AddPerson(1, "1001", "10000001", 0);
    site.AddPerson(2, "1002", "10000002", 4);
    // The second alarm input's external alarm keeps the store door open and the server door closed, and
    // records the linked video.
    // (The hub names a controller's input with the sub-field 1.)
    const QString externalSource = QStringLiteral("%1$3$1$%2")
                                       .arg(site.Device(kDoors))
                                       .arg(site.Channel(kDoors, MeridLogic::ChannelAlarmInput, 1));
    site.Arm({{externalSource, 2}});
    {
        sqlite3* db = nullptr;
        const QByteArray path = (site.ConfigDir() + QStringLiteral("/AlarmScheme.db")).toUtf8();
        QCOMPARE(sqlite3_open(path.constData(), &db), SQLITE_OK);
        const QByteArray sql =
            QStringLiteral("insert into AlarmLinkDoorInfo (AlarmUniqueID, AlarmLinkDoorID, bAlwaysOpen) "
                           "select AlarmUniqueID, %1, 1 from AlarmUniqueID where AlarmType = 2;"
                           "insert into AlarmLinkDoorInfo (AlarmUniqueID, AlarmLinkDoorID, bAlwaysOpen) "
                           "select AlarmUniqueID, %2, 0 from AlarmUniqueID where AlarmType = 2;"
                           "insert into AlarmLinkVideoID (strLinkDevID) values ('%3');"
                           "insert into AlarmLinkVideoInfo (AlarmUniqueID, AlarmLinkVideoID, WindowID, bOpen, bRecord) "
                           "select AlarmUniqueID, (select max(AlarmLinkVideoID) from AlarmLinkVideoID), 0, 1, 1 "
                           "from AlarmUniqueID where AlarmType = 2;"
                           "update AlarmBaseInfo set SplitRow = 1, SplitCloum = 1, SplitCount = 1;")
                .arg(site.Channel(kDoors, MeridLogic::ChannelDoor, 2))
                .arg(site.Channel(kDoors, MeridLogic::ChannelDoor, 3))
                .arg(site.Source(kDoors, MeridLogic::ChannelDoor, 0))
                .toUtf8();
        QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    site.StartHub();
    // The armed external alarm brings the access event pop-up up modally: it is dismissed at once here.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return 0; });
    struct ClearAnswerer
    {
        ~ClearAnswerer() { LXGUI::LXModalHook::SetDialogAnswerer(nullptr); }
    } clearAnswerer;

    ACSServices services = ConsoleServices(site);
    MeridLogic::IAccessControl* access = services.accessControl;
    QVERIFY(access);
    QStringList notices;
    services.notify = [&](const QString& title, const QString& text, int kind) {
        notices << QStringLiteral("%1|%2|%3").arg(title, text).arg(kind);
    };
    ACSMainControl console(services);
    console.Init();
    // The linkage's always states are the door commands' to send (tested with them); here the site's doors
    // stay as the cases leave them.
    disconnect(&console, &ACSMainControl::SignalLinkAlwaysOpenOrClose, &console,
               &ACSMainControl::OnLinkAlwaysOpenOrClose);

    // Granted swipes and fingerprints open door 1, which closes again on the site's own time: its door
    // reports are kept apart from the cases.
    QStringList entries;
    QStringList times;
    QStringList doorCodes;
    // The console's own entries, and those its intake takes from the hub.
    const auto listed = [&](const EventListInfo_t& info) {
        if ((info.iEventType == 105 || info.iEventType == 106) && info.iNo == 1)
            return;
        entries << EntryText(info);
        times << info.strEventTime;
    };
    connect(&console, &ACSMainControl::SignalLoadDoorEventInfo, &console, listed);
    QVERIFY(console.Intake() != nullptr);
    connect(console.Intake(), &ACSEventIntake::SignalEventTaken, &console, listed);
    connect(&console, &ACSMainControl::SignalSetDoorStateResult, &console,
            [&](int door, int64_t, bool scroll, DoorType_e code) {
                if (door == 1 && code != DOOR_ALARM)
                    return;
                doorCodes << QStringLiteral("%1:%2%3").arg(door).arg(int(code)).arg(scroll ? "" : " no scroll");
            });
    QStringList linked;
    connect(&console, &ACSMainControl::SignalLinkAlwaysOpenOrClose, &console,
            [&](int64_t, int door, int status) { linked << QStringLiteral("%1:%2").arg(door).arg(status); });
    QList<QPair<qint64, bool>> openChanges;
    connect(&console, &ACSMainControl::SignalOpenStatusChanged, &console,
            [&](int64_t channel, bool open) { openChanges << qMakePair(qint64(channel), open); });
    QList<bool> statusChanges;
    connect(&console, &ACSMainControl::SignalDeviceStatusChanged, &console,
            [&](int64_t, bool online) { statusChanges << online; });

    const std::string serial = AlarmSite::Serial(kDoors);
    const qint64 device = site.Device(kDoors);
    Sim::Site* sim = site.Site();
    const QString office = QStringLiteral("Office Doors/Office Door");
    MeridLogic::ChannelRecord input;
    QCOMPARE(AlarmSite::Logic()->GetChannel(site.Channel(kDoors, MeridLogic::ChannelAlarmInput, 1), input), 0);
    const QString inputName = QStringLiteral("Office Doors/") + QString::fromStdString(input.m_name);
    // A door forced open after a case: it arrives behind everything the case raised on the controller.
    const QString sentinel = QStringLiteral("102|Break In|Office Doors/Server Door|0||0|0");

    Sim::SiteAlarm code123;
    code123.type = 123;
    code123.channel = 1;
    code123.reader = 1;
    code123.cardNo = "10000001";

    struct Case
    {
        const char* name;
        std::function<void()> act;
        QStringList entries;
        QStringList doorCodes;
        QString time;       // the event time text of the first entry, when the case fixes the clock
        bool sentinel = true;
    };
    const QList<Case> cases{
        {"a listed card at the entry reader (of a four-door controller with eight inputs, as the site's is)",
         [&] { sim->SwipeCard(serial, 1, 0, "10000001", 10); },
         {QStringLiteral("109|Person 1001(1001 Normal Card) Card Open|%1 In|2|10000001|1|1").arg(office)},
         {}, {}},
        {"the same card at the exit reader",
         [&] { sim->SwipeCard(serial, 1, 1, "10000001", 10); },
         {QStringLiteral("109|Person 1001(1001 Normal Card) Card Open|%1 Out|2|10000001|2|1").arg(office)},
         {}, {}},
        {"an unknown long card is shown",
         [&] { sim->SwipeCard(serial, 1, 0, "55555555"); },
         {QStringLiteral("122|55555555 Unregister|%1|1|55555555|0|1").arg(office)}, {}, {}},
        {"an unknown short card and the zero card are not",
         [&] {
             sim->SwipeCard(serial, 1, 0, "1234");
             sim->SwipeCard(serial, 1, 0, "00000000");
         },
         {QStringLiteral("122|Unregister|%1|1||0|1").arg(office),
          QStringLiteral("122|Unregister|%1|1||0|1").arg(office)},
         {}, {}},
        {"a blacklisted person's opening is an alarm",
         [&] { sim->SwipeCard(serial, 1, 0, "10000002", 10); },
         {QStringLiteral("120|Person 1002(1002 Blacklist Card) Blacklist Alarm|%1 In|0|10000002|1|1").arg(office)},
         {QStringLiteral("1:13")}, {}},
        {"123 is listed as no grant, 121",
         [&] { sim->RaiseAlarm(serial, code123); },
         {QStringLiteral("121|Person 1001(1001 Normal Card) No Grant|%1 |1|10000001|0|1").arg(office)}, {}, {}},
        {"a tamper alarm marks the door",
         [&] { sim->SetTamper(serial, true); },
         {QStringLiteral("22|Chassis Intruded|Office Doors/Main Door|0||0|0")}, {QStringLiteral("0:13")}, {}},
        {"its end closes the door again and lists nothing",
         [&] { sim->SetTamper(serial, false); },
         {}, {QStringLiteral("0:13"), QStringLiteral("0:4")}, {}},
        {"summer time: the event time is an hour further on",
         [&] {
             sim->SetClock(serial, UtcMs(2026, 7, 15, 10) + 100);
             sim->SwipeCard(serial, 1, 0, "55555555");
         },
         {QStringLiteral("122|55555555 Unregister|%1|1|55555555|0|1").arg(office)}, {},
         QStringLiteral("2026-07-15 12:00:00")},
        {"an external alarm takes no offset and is shown in local time as well",
         [&] {
             sim->SetClock(serial, UtcMs(2026, 7, 15, 10) + 100);
             sim->RaiseExternalAlarm(serial, 1, true);
         },
         {QStringLiteral("2|External Alarm|%1|0||0|0|recorded").arg(inputName)}, {QStringLiteral("1:13")},
         QStringLiteral("2026-07-15 12:00:00")},
        {"a fingerprint of a person the controller knows opens the door",
         // Its own user ID of the card 10000001, which the client's person 1001 holds.
         [&] { sim->PressFingerprint(serial, 1, 0, "9000001001"); },
         {QStringLiteral("110|Person 1001(1001 Normal Card) Fingerprint Open|%1 In|2|10000001|1|1").arg(office)},
         {}, {}},
        {"any other fingerprint is recorded",
         [&] { sim->PressFingerprint(serial, 1, 0, "7777"); },
         {QStringLiteral("23|Finger Print|%1|2||0|0").arg(office)}, {}, {}},
        {"winter time",
         [&] {
             sim->SetClock(serial, UtcMs(2026, 1, 15, 10) + 100);
             sim->SwipeCard(serial, 1, 0, "55555555");
         },
         {QStringLiteral("122|55555555 Unregister|%1|1|55555555|0|1").arg(office)}, {},
         QStringLiteral("2026-01-15 11:00:00")},
        {"a refused open",
         [&] {
             sim->SetDoorAlwaysState(serial, 2, 2);
             access->OpenDoor(device, 2);
         },
         {QStringLiteral("10003|Open Door Failed|Office Doors/Store Door|1||0|0")}, {}, {}, false},
        {"a close after a single-door command",
         [&] {
             console.SetDoorCommandOrigin(1);
             access->CloseDoor(device, 2);
         },
         {QStringLiteral("10005|Remote Close|Office Doors/Store Door|2||0|0")}, {}, {}, false},
        {"a close after an all-doors command names the group",
         [&] {
             console.SetLastTreeName(QStringLiteral("Ground Floor"));
             console.SetDoorCommandOrigin(0);
             access->CloseDoor(device, 2);
         },
         {QStringLiteral("10004|Manage Close All Doors |Ground Floor|2||0|0")}, {}, {}, false},
        {"door states 0, 1, 2, 7 of a controller whose monitoring is stopped; its door's opening is no entry",
         [&] {
             QCOMPARE(access->StopRealTimeMonitor(device), 0);
             console.SetStopMonitorDevices({device});
             sim->SetDoorOpen(serial, 3, true);
             access->GetDoorStatus(device, 0);
             sim->SetDoorEnabled(serial, 0, false);
             access->GetDoorStatus(device, 0);
             access->GetDoorStatus(device, 2);
             access->GetDoorStatus(device, 3);
         },
         {},
         {QStringLiteral("0:4"), QStringLiteral("0:5"), QStringLiteral("2:5"), QStringLiteral("3:1"),
          QStringLiteral("3:1")},
         {}, false},
    };

    for (const Case& c : cases) {
        entries.clear();
        times.clear();
        doorCodes.clear();
        c.act();
        if (c.sentinel) {
            sim->ForceDoor(serial, 3);
            QTRY_VERIFY2_WITH_TIMEOUT(entries.contains(sentinel), c.name, 10000);
            QCOMPARE(entries.last(), sentinel);
            entries.removeLast();
            times.removeLast();
            QCOMPARE(doorCodes.last(), QStringLiteral("3:13"));
            doorCodes.removeLast();
        }
        QTRY_COMPARE_WITH_TIMEOUT(entries.size(), c.entries.size(), 10000);
        QVERIFY2(entries == c.entries, qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + entries.join(" / ")));
        QTRY_COMPARE_WITH_TIMEOUT(doorCodes.size(), c.doorCodes.size(), 10000);
        // Answers of the access-control module and reports of the alarm hub take different roads.
        if (!c.sentinel)
            doorCodes.sort();
        QVERIFY2(doorCodes == c.doorCodes,
                 qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + doorCodes.join(" ")));
        if (!c.time.isEmpty()) {
            QCOMPARE(times.value(0), c.time);
            // And so the operator reads it in the list.
            const QStringList fields = c.entries.value(0).split(QLatin1Char('|'));
            const QString row = QStringList{c.time, fields.value(2), fields.value(1)}.join(QStringLiteral(" | "));
            QTRY_VERIFY2_WITH_TIMEOUT(AcsEventRows(console).contains(row),
                                      qPrintable(row + QStringLiteral(" not in: ") + AcsEventRows(console).join(" / ")),
                                      5000);
        }
    }

    QVERIFY(entries.isEmpty());
    QCOMPARE(access->StartRealTimeMonitor(device), 0);
    QCOMPARE(linked, (QStringList{QStringLiteral("2:1"), QStringLiteral("3:2")}));
    // The server door's opening tells the door commands (a state answer does not).
    const qint64 serverDoor = site.Channel(kDoors, MeridLogic::ChannelDoor, 3);
    QCOMPARE(openChanges.count(qMakePair(serverDoor, true)), 1);

    // Offline once: one entry however often it is told, until the controller is back.
    entries.clear();
    sim->SetOnline(serial, false);
    QTRY_VERIFY_WITH_TIMEOUT(statusChanges.contains(false), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(entries, QStringList{QStringLiteral("10000|Device Offline|Office Doors|1||0|0")}, 10000);
    statusChanges.clear();
    doorCodes.clear();
    sim->SetOnline(serial, true);
    QTRY_VERIFY_WITH_TIMEOUT(statusChanges.contains(true), 15000);
    // Logged in again, the controller's doors are asked for their states.
    QTRY_VERIFY_WITH_TIMEOUT(doorCodes.contains(QStringLiteral("0:4")) && doorCodes.contains(QStringLiteral("2:5")) &&
                                 doorCodes.contains(QStringLiteral("3:1")),
                             10000);
    QCOMPARE(entries.size(), 1);
    sim->SetOnline(serial, false);
    QTRY_COMPARE_WITH_TIMEOUT(entries.size(), 2, 10000);

    // Answers that only tell the operator.
    access->StartDrawCardInfo(device);
    QTRY_VERIFY_WITH_TIMEOUT(notices.contains(QStringLiteral("Prompt|Start draw card infomation.|1")), 10000);
    access->SetSubControlName(device, 1, "East");
    QTRY_VERIFY_WITH_TIMEOUT(notices.contains(QStringLiteral("Prompt|Failed to modify sub control name!|1")), 10000);
}

void TestACSIntake::shortRecordHasNoField_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("card");
    QTest::addColumn<QByteArray>("reader");
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<int>("method");
    QTest::newRow("whole") << 256 << "10000001" << QByteArray("3") << QByteArray("1001") << 1;
    QTest::newRow("no user ID") << 191 << "10000001" << QByteArray("3") << QByteArray() << 1;
    QTest::newRow("reader cut") << 130 << "10000001" << QByteArray() << QByteArray() << 1;
    QTest::newRow("card cut") << 40 << QString() << QByteArray() << QByteArray() << 1;
    QTest::newRow("method cut") << 30 << QString() << QByteArray() << QByteArray() << 0;
    QTest::newRow("empty") << 0 << QString() << QByteArray() << QByteArray() << 0;
}

void TestACSIntake::shortRecordHasNoField()
{
    QFETCH(int, length);
    OrbSdk::ORBSDKAccessEventRecord full;
    full.nOpenMethod = 1;
    std::strcpy(full.szCardNo, "10000001");
    std::strcpy(full.szReaderNo, "3");
    std::strcpy(full.szUserID, "1001");
    const AcsAccessRecord record(QByteArray(reinterpret_cast<const char*>(&full), length));
    QTEST(record.CardNo(), "card");
    QTEST(record.ReaderText(), "reader");
    QTEST(record.UserID(), "user");
    QTEST(record.OpenMethod(), "method");
}

void TestACSIntake::readerDirection_data()
{
    QTest::addColumn<int>("doors");
    QTest::addColumn<int>("inputs");
    QTest::addColumn<bool>("twoWay");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("direction");
    QTest::newRow("4 doors, no inputs, flag") << 4 << 0 << false << true << 2 << 1;
    QTest::newRow("4 doors, no inputs, no flag") << 4 << 0 << false << false << 1 << 2;
    QTest::newRow("4 doors, 8 inputs, odd, flag") << 4 << 8 << false << true << 3 << 1;
    QTest::newRow("4 doors, 8 inputs, even, no flag") << 4 << 8 << false << false << 4 << 1;
    QTest::newRow("4 doors, 8 inputs, even, flag") << 4 << 8 << false << true << 4 << 2;
    QTest::newRow("4 doors, 8 inputs, beyond 8") << 4 << 8 << false << true << 9 << 2;
    QTest::newRow("4 doors, 4 inputs") << 4 << 4 << false << true << 1 << 2;
    QTest::newRow("two-way, entry reader") << 2 << 2 << true << true << 1 << 1;
    QTest::newRow("two-way, exit reader") << 2 << 2 << true << true << 2 << 2;
    QTest::newRow("two-way, no code, no flag") << 2 << 2 << true << false << 0 << 1;
    QTest::newRow("one-way, flag") << 2 << 2 << false << true << 2 << 1;
    QTest::newRow("one-way, no flag") << 1 << 0 << false << false << 1 << 2;
}

void TestACSIntake::readerDirection()
{
    QFETCH(int, doors);
    QFETCH(int, inputs);
    QFETCH(bool, twoWay);
    QFETCH(bool, flag);
    QFETCH(int, code);
    QTEST(AcsReaderDirection(doors, inputs, twoWay, flag, code), "direction");
}

void TestACSIntake::zoneOffsetFollowsSummerTime()
{
    QVERIFY(kZoneFixed);
    QCOMPARE(ACSMainControl::GetTimeZoneOffset(UtcMs(2026, 1, 15, 10) / 1000), 3600);
    QCOMPARE(ACSMainControl::GetTimeZoneOffset(UtcMs(2026, 7, 15, 10) / 1000), 7200);
    // The change itself: 01:00 UTC on the last Sunday of March.
    QCOMPARE(ACSMainControl::GetTimeZoneOffset(UtcMs(2026, 3, 29, 1) / 1000 - 1), 3600);
    QCOMPARE(ACSMainControl::GetTimeZoneOffset(UtcMs(2026, 3, 29, 1) / 1000), 7200);
}

// At the end of a session ended by a signal the application's intake goes before a console its module
// window still holds. From then on the console hears nothing of the logic modules (a controller coming back
// with its device information, a door command's answer), lists nothing already queued to it, and its own
// calls find nothing; none of it reaches the intake that is gone.
void TestACSIntake::aConsoleOutlivingItsIntakeDropsQueuedEvents()
{
    AlarmSite site({kDoors});
    QVERIFY(site.Ready());
    site.StartHub();
    ACSServices services = ConsoleServices(site);
    MeridLogic::IAccessControl* access = services.accessControl;
    QVERIFY(access);
    const int64_t device = site.Device(kDoors);
    const std::string serial = AlarmSite::Serial(kDoors);
    auto* intake = new ACSEventIntake(services);
    services.eventIntake = intake;
    ACSMainControl console(services);
    console.Init();
    QCOMPARE(console.Intake(), intake);
    EventListInfo_t info;
    info.iUniqueID = device;
    info.iEventType = 109;
    info.iNo = 1;
    info.strEventText = QStringLiteral("Card Open");
    emit intake->SignalEventTaken(info);
    delete intake;
    QVERIFY(console.Intake() == nullptr);
    QSignalSpy doorEntries(&console, &ACSMainControl::SignalLoadDoorEventInfo);
    QSignalSpy doorCodes(&console, &ACSMainControl::SignalSetDoorStateResult);

    // Seen by an observer registered after the console: the module delivers to its observers in turn, so
    // once this one has the event the console had its turn too.
    struct Seen : MeridLogic::IMeridLogicObserver
    {
        std::atomic<int> infoChanged{0};
        std::atomic<int> doorClosed{0};
        int ResponseEvent(const MeridLogic::LogicEvent* event) override
        {
            if (event && event->m_eventId == MeridLogic::EventDoorClosed)
                ++doorClosed;
            return 0;
        }
        int NotifyEvent(const MeridLogic::LogicEvent* event) override
        {
            if (event && event->m_eventId == MeridLogic::EventDeviceInfoChanged)
                ++infoChanged;
            return 0;
        }
    } seen;
    QCOMPARE(AlarmSite::Logic()->AddObserver(&seen), 0);
    QCOMPARE(access->AddObserver(&seen), 0);
    QVERIFY(site.Site()->Reboot(serial, 100));
    QTRY_VERIFY_WITH_TIMEOUT(seen.infoChanged.load() > 0, 15000);
    QCOMPARE(access->CloseDoor(device, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(seen.doorClosed.load() > 0, 10000);
    // The operator's own steps on the console still work, with nothing behind them.
    console.SetLastTreeName(QStringLiteral("Ground Floor"));
    QCOMPARE(console.GetLastTreeName(), QString());
    QCoreApplication::processEvents();
    QCOMPARE(doorEntries.count(), 0);
    QVERIFY2(AcsEventRows(console).isEmpty(), qPrintable(AcsEventRows(console).join(" / ")));
    AlarmSite::Logic()->RemoveObserver(&seen);
    access->RemoveObserver(&seen);
    // The door view heard nothing of the door states the returning controller was asked for.
    QCOMPARE(doorCodes.count(), 0);
}

// A person of the client without a card swipes a card only the controller holds, which names the person by
// the person number: the entry names the person, and so does the detail panel beside the list.
void TestACSIntake::aPersonNamedByNumberIsShownWithTheSwipe()
{
    AlarmSite site({kDoors});
    QVERIFY(site.Ready());
    site.AddPerson(3, "5102", "", 0);
    TalClientApp().m_pACSUserDataManager->InitPersonIDAndCardNoFromDB();
    const std::string serial = AlarmSite::Serial(kDoors);
    Sim::SimCard own;
    own.cardNo = "44445555";
    own.personId = "5102";
    QVERIFY(site.Site()->InsertCard(serial, own) > 0);
    site.StartHub();
    const ACSServices services = ConsoleServices(site);
    QVERIFY(services.accessControl);
    ACSMainControl console(services);
    console.Init();
    console.resize(1200, 760);
    console.show();
    QVERIFY(QTest::qWaitForWindowExposed(&console));

    QVERIFY(site.Site()->SwipeCard(serial, 1, 0, "44445555", 10));
    const auto swiped = [&console] {
        for (const EventListInfo_t& info : console.GetEventList())
            if (info.iEventType == 109)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(swiped(), 10000);
    const auto text = [&console](const char* label) { return console.findChild<QLabel*>(QLatin1String(label))->text(); };
    // The newest row is shown at once: the door's own report that it opened may follow the swipe.
    for (const EventListInfo_t& info : console.GetEventList()) {
        if (info.iEventType != 109)
            continue;
        QCOMPARE(info.strCardNo, QStringLiteral("44445555"));
        QCOMPARE(info.iPersonCode, int64_t(3));
    }
    auto* table = console.findChild<LXGUI::LXTableView*>(QStringLiteral("tableEventInfoList"));
    QVERIFY(table);
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        if (!table->model()->index(row, 2).data().toString().contains(QStringLiteral("Card Open")))
            continue;
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(row, 1)).center());
        QCOMPARE(text("lblIDText"), QStringLiteral("5102"));
        QCOMPARE(text("lblNameText"), QStringLiteral("Person 5102"));
        return;
    }
    QFAIL("no row of the swipe");
}

QTEST_MAIN(TestACSIntake)
#include "tst_acsintake.moc"
