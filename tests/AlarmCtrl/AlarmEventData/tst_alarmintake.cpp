// The alarm hub's intake against the simulated site: which alarms, reconnections, access-control events
// and alarm-host alarms reach which listeners, with which source.
#include <QtTest>

#include <sqlite3.h>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmEventData/alarmtypecatalogue.h"
#include "meridlogic/meridlogicrecords.h"
#include "orbsdk/orbsdkdefine.h"
#include "sim/simsite.h"
#include "AlarmCtrl/AlarmEventData/alarmsitefixture.h"

namespace {

// The fixture looks devices up by these names, so the tests take identifiers and serials from the
// simulated site instead of fixing them here.
const char kRecorder[] = "Lobby Recorder";
const char kCamera[] = "Entrance Bullet";
const char kDoors[] = "Office Doors";
const char kHost[] = "Perimeter Alarm Host";
const char kDecoder[] = "Control Room Decoder";
const char kDoorStation[] = "Gate Door Station";

// Whether the alarm log holds the alarm's occurrence row.
bool LogHasRow(const QString& configDir, const AlarmEvent_t& event)
{
    // The text "5$1$0$2" yields device 5 from the first part and channel 2 from the fourth. A text
    // without exactly four parts is looked up as channel 0.
    const QStringList parts = event.strChannelText.split(QLatin1Char('$'));
    // Both pointers start as null because SQLite accepts null in finalize and close. The cleanup
    // below can thus run whichever of the chained steps failed.
    sqlite3* db = nullptr;
    sqlite3_stmt* stmt = nullptr;
    bool found = false;
    // The log is searched by exact text, so the time has to be written in this form, in whole
    // seconds.
    const QByteArray date = event.dtAlarmTime.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toUtf8();
    // The SDK may be writing its next batch: wait for its transaction rather than read "busy" as "no row".
    if (sqlite3_open((configDir + QStringLiteral("/adm_log_alarm.db")).toUtf8().constData(), &db) == SQLITE_OK &&
        sqlite3_busy_timeout(db, 5000) == SQLITE_OK &&
        sqlite3_prepare_v2(db,
                           "select PIC_PATH, RULE_PATH from adm_log_alarm where DEVICE_CODE = ? and CHANNEL_SEQ = ? "
                           "and ALARM_TYPE = ? and ALARM_STAT = ? and ALARM_DATE = ?",
                           -1, &stmt, nullptr) == SQLITE_OK) {
        sqlite3_bind_int64(stmt, 1, parts.value(0).toLongLong());
        sqlite3_bind_int(stmt, 2, parts.size() == 4 ? parts.at(3).toInt() : 0);
        sqlite3_bind_int(stmt, 3, event.key.AlarmType);
        sqlite3_bind_int(stmt, 4, event.nStatus);
        sqlite3_bind_text(stmt, 5, date.constData(), date.size(), SQLITE_TRANSIENT);
        found = sqlite3_step(stmt) == SQLITE_ROW;
    }
    // The statement goes before the connection, since sqlite3_close refuses to close while a
    // prepared statement is left.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return found;
}

// Writes down what each listener is given, and for SDK alarms whether their log row already existed.
struct Listeners : IAlarmEventListener, IACSAlarmEventListener
{
    // Has to be set before the first alarm arrives, as the log lookup opens the database in this
    // folder.
    QString configDir;
    // The door the card cases open and close again on their own time: its reports are left out.
    QString cardDoor;
    QStringList seen;
    // Counts the deliveries whose log row was already there. The test ends by requiring it to
    // equal deliveredFromSdk, which proves that the row is written before the listener is called.
    int loggedBeforeDelivery = 0;
    int deliveredFromSdk = 0;

    void Alarm(const char* what, const AlarmEvent_t& event)
    {
        // An entry reads like "on 3 5$1$0$2": callback, alarm type, source. With an empty source
        // it ends in a space, as in "acs 2 " in the cases below.
        seen << QStringLiteral("%1 %2 %3").arg(QLatin1String(what)).arg(event.key.AlarmType).arg(event.key.strEventSource);
        // Alarm-host alarms come from the logic library, reconnections and blacklist alarms from the hub
        // itself: only the device's own alarms have a row of their own.
        if (event.key.AlarmType != 24 && event.key.AlarmType != 1001 && event.strChannelText.count(QLatin1Char('$')) == 3 &&
            !event.key.strEventSource.contains(QStringLiteral("$3$0$")) && event.key.AlarmType != 50) {
            // Only four-field channel texts get here: "5$1$0$2" has three separators and is
            // counted, "5$1$0" has two and is not.
            ++deliveredFromSdk;
            // The lookup happens inside the callback. Done after the wait, it would also accept a
            // row that was written later than the delivery.
            loggedBeforeDelivery += LogHasRow(configDir, event) ? 1 : 0;
        }
    }
    int OnEventOccur(const AlarmEvent_t& event) override
    {
        Alarm("on", event);
        return 0;
    }
    int OnEventDisappear(const AlarmEvent_t& event) override
    {
        Alarm("off", event);
        return 0;
    }
    int OnACSEventOccur(const AlarmEvent_t& event) override
    {
        // The door's timing is independent of the cases, so its open and close reports could land
        // in the list of whichever case is running and break the exact comparison.
        if ((event.key.AlarmType == 105 || event.key.AlarmType == 106) && event.key.strEventSource == cardDoor)
            return 0;
        seen << QStringLiteral("acs %1 %2").arg(event.key.AlarmType).arg(event.key.strEventSource);
        return 0;
    }
    int OnACSEventDisappear(const AlarmEvent_t& event) override
    {
        // No case expects this entry, so a disappearing access-control event would make the
        // comparison of its case fail.
        seen << QStringLiteral("acs-off %1 %2").arg(event.key.AlarmType).arg(event.key.strEventSource);
        return 0;
    }
};

// Channel -1 stands for an alarm that names no channel. The event code is left at 0 except in the
// case about motion codes.
Sim::SiteAlarm Alarm(int type, int channel, int64_t code = 0)
{
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = channel;
    alarm.eventCode = code;
    return alarm;
}

} // namespace

class TestAlarmIntake : public QObject
{
    Q_OBJECT
private slots:
    void siteAlarmsReachTheirListeners();
    void refusesDeviceZeroAndLateCallbacks();
    void doorStationAlarmsOfTheLogicLibraryStayOut();
};

void TestAlarmIntake::siteAlarmsReachTheirListeners()
{
    AlarmSite site({kRecorder, kCamera, kDoors, kHost, kDecoder});
    QVERIFY(site.Ready());
    const QString recorderCh3 = site.Source(kRecorder, MeridLogic::ChannelVideo, 3);
    const QString recorderCh4 = site.Source(kRecorder, MeridLogic::ChannelVideo, 4);
    const QString recorderIn1 = site.Source(kRecorder, MeridLogic::ChannelAlarmInput, 1);
    const QString hostIn3 = site.Source(kHost, MeridLogic::ChannelAlarmInput, 3);
    // The arming report of the host is expected under input 0, while it is armed below for the
    // whole device.
    const QString hostIn0 = site.Source(kHost, MeridLogic::ChannelAlarmInput, 0);
    // Door events are expected under device$1$0$channel: with device 7 and door channel 12 that is
    // "7$1$0$12".
    const QString door1 = QStringLiteral("%1$1$0$%2").arg(site.Device(kDoors)).arg(site.Channel(kDoors, MeridLogic::ChannelDoor, 1));
    // Each pair is a source and the alarm type armed for it. Motion on recorder channel 2 is
    // expected without being listed, whereas type 833 on channel 5, not listed either, must bring
    // nothing.
    site.Arm({{recorderIn1, 2}, {recorderCh3, 3}, {recorderCh4, 833}, {recorderCh4, 326}, {recorderCh4, 579}, {recorderCh4, 1001},
              {site.WholeDevice(kCamera), 24}, {hostIn3, 2}, {site.WholeDevice(kHost, 3), 50}});
    // The card number is the link to the case of the blacklisted person: swiping 10000002 has to
    // give type 120 where the ordinary card 10000001 gives 109.
    site.AddPerson(2, "1002", "10000002", 4);
    site.StartHub();
    Listeners listeners;
    listeners.configDir = site.ConfigDir();
    listeners.cardDoor = door1;
    const QString door2 = QStringLiteral("%1$1$0$%2").arg(site.Device(kDoors)).arg(site.Channel(kDoors, MeridLogic::ChannelDoor, 2));
    // Added once the hub has started, because Init empties the listener lists.
    QCOMPARE(site.Hub()->AddListener(&listeners), 0);
    QCOMPARE(site.Hub()->AddACSListener(&listeners), 0);

    const std::string recorder = AlarmSite::Serial(kRecorder);
    Sim::SiteAlarm blacklisted = Alarm(579, 4);
    // The tag is the only difference from a plain alarm of type 579. It is expected to bring two
    // alarms, 1001 first and then 579 itself.
    blacklisted.tag = "blacklist:42";
    Sim::SiteAlarm ivs = Alarm(833, 4);
    ivs.picture = true;
    Sim::SiteAlarm face = Alarm(326, 4);
    face.picture = true;
    // Copied from the accepted face with one field changed, so the missing alarm can be due to
    // that field alone.
    Sim::SiteAlarm noFace = face;
    noFace.faceWorthKeeping = false;
    // Same type and picture as the accepted IVS alarm, but on a channel without an armed pair.
    Sim::SiteAlarm unarmedIvs = Alarm(833, 5);
    unarmedIvs.picture = true;

    // The expected list is exact, in content and in order. An empty one means that the action must
    // reach no listener.
    struct Case
    {
        const char* name;
        std::function<void()> act;
        QStringList expected;
    };
    // The cases share one site and run in this order, and some need the state left by the one
    // before: door 2 can only be reported closed after it was opened.
    const QList<Case> cases{
        {"motion on a channel of a recorder",
         [&] { site.Site()->RaiseAlarm(recorder, Alarm(3, 2)); },
         {QStringLiteral("on 3 ") + site.Source(kRecorder, MeridLogic::ChannelVideo, 2)}},
        {"motion of a single-channel camera names the device",
         [&] { site.Site()->RaiseAlarm(AlarmSite::Serial(kCamera), Alarm(3, 0)); },
         {QStringLiteral("on 3 ") + site.WholeDevice(kCamera)}},
        {"a channel text of three fields names the whole device",
         [&] { site.Site()->RaiseAlarm(recorder, Alarm(3, -1)); },
         {QStringLiteral("on 3 ") + site.WholeDevice(kRecorder)}},
        {"an armed alarm input goes to both kinds of listener",
         [&] { site.Site()->SetAlarmInput(recorder, 1, true); },
         {QStringLiteral("on 2 ") + recorderIn1, QStringLiteral("acs 2 ")}},
        {"an external alarm without an input number has no source",
         [&] { site.Site()->RaiseAlarm(recorder, Alarm(2, -1)); },
         {QStringLiteral("acs 2 ")}},
        {"a decoder's alarm has no source",
         [&] { site.Site()->RaiseAlarm(AlarmSite::Serial(kDecoder), Alarm(3, 0)); },
         {}},
        {"event codes of motion: a change passes from its second report, a fall back never",
         [&] {
             // Five reports, three alarms: both 0x2102 pass, the first 0x218f is held back as a
             // change seen once, the second passes, and the return to 0x2102 is held back.
             for (int64_t code : {0x2102, 0x2102, 0x218f, 0x218f, 0x2102})
                 site.Site()->RaiseAlarm(recorder, Alarm(3, 3, code));
         },
         {QStringLiteral("on 3 ") + recorderCh3, QStringLiteral("on 3 ") + recorderCh3,
          QStringLiteral("on 3 ") + recorderCh3}},
        {"a blacklisted face adds a blacklist alarm",
         [&] { site.Site()->RaiseAlarm(recorder, blacklisted); },
         {QStringLiteral("on 1001 ") + recorderCh4, QStringLiteral("on 579 ") + recorderCh4}},
        {"an armed IVS alarm with its picture",
         [&] { site.Site()->RaiseAlarm(recorder, ivs); },
         {QStringLiteral("on 833 ") + recorderCh4}},
        {"a detected face worth keeping",
         [&] { site.Site()->RaiseAlarm(recorder, face); },
         {QStringLiteral("on 326 ") + recorderCh4}},
        {"a face picture the device marks as not worth keeping",
         [&] { site.Site()->RaiseAlarm(recorder, noFace); },
         {}},
        {"an IVS alarm that is not armed",
         [&] { site.Site()->RaiseAlarm(recorder, unarmedIvs); },
         {}},
        {"a card swipe at a door controller",
         [&] { site.Site()->SwipeCard(AlarmSite::Serial(kDoors), 1, 0, "10000001", 10); },
         {QStringLiteral("acs 109 ") + door1}},
        {"a blacklisted person's card",
         [&] { site.Site()->SwipeCard(AlarmSite::Serial(kDoors), 1, 0, "10000002", 10); },
         {QStringLiteral("acs 120 ") + door1}},
        {"an unknown card",
         [&] { site.Site()->SwipeCard(AlarmSite::Serial(kDoors), 1, 0, "55555555", 10); },
         {QStringLiteral("acs 122 ") + door1}},
        {"a door opened on the site",
         [&] { site.Site()->SetDoorOpen(AlarmSite::Serial(kDoors), 2, true); },
         {QStringLiteral("acs 105 ") + door2}},
        {"and closed again",
         [&] { site.Site()->SetDoorOpen(AlarmSite::Serial(kDoors), 2, false); },
         {QStringLiteral("acs 106 ") + door2}},
        {"an alarm host's zone comes through the logic library",
         [&] { site.Site()->SetAlarmInput(AlarmSite::Serial(kHost), 3, true); },
         {QStringLiteral("on 2 ") + hostIn3, QStringLiteral("acs 2 ")}},
        {"an alarm host's arming",
         [&] { site.Site()->SetArmState(AlarmSite::Serial(kHost), Sim::ArmArmed | Sim::ArmNormal); },
         {QStringLiteral("on 50 ") + hostIn0}},
        {"a camera back online",
         [&] {
             site.Site()->SetOnline(AlarmSite::Serial(kCamera), false);
             // The logic library must have noticed the loss before the camera returns. If both
             // switches fell into one check, there would be no reconnection to report.
             QTRY_VERIFY_WITH_TIMEOUT(!AlarmSite::Logic()->IsDeviceOnline(site.Device(kCamera)), 10000);
             site.Site()->SetOnline(AlarmSite::Serial(kCamera), true);
             // The way back goes through a new login, which can take longer than the sentinel's alarm.
             QTRY_VERIFY_WITH_TIMEOUT(listeners.seen.contains(QStringLiteral("off 24 ") + site.WholeDevice(kCamera)),
                                      10000);
         },
         {QStringLiteral("off 24 ") + site.WholeDevice(kCamera)}},
    };

    // Each case ends with motion on channel 0 of the recorder, which always passes: once it is there,
    // whatever the case brought has arrived before it.
    const QString sentinel = QStringLiteral("on 3 ") + site.Source(kRecorder, MeridLogic::ChannelVideo, 0);
    for (const Case& c : cases) {
        // Emptied before the action, so the list holds only what arrives from here on.
        listeners.seen.clear();
        c.act();
        // Raised after the action and on the same recorder throughout. It also bounds the wait for
        // cases that expect nothing, which would otherwise need a fixed delay.
        site.Site()->RaiseAlarm(recorder, Alarm(3, 0));
        QTRY_VERIFY2_WITH_TIMEOUT(listeners.seen.contains(sentinel), c.name, 10000);
        QStringList got = listeners.seen;
        got.removeAll(sentinel);
        // The lists must match in order as well. On a mismatch the message gives the case name and
        // the entries that did arrive, separated by bars.
        QVERIFY2(got == c.expected, qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + got.join(QStringLiteral(" | "))));
    }

    // Without this check the comparison below would also hold as 0 equal to 0, with no log row
    // ever looked up.
    QVERIFY(listeners.deliveredFromSdk > 0);
    QCOMPARE(listeners.loggedBeforeDelivery, listeners.deliveredFromSdk);

    // The IVS alarm left its picture and rule file under the recorder's folder.
    QDir ivsFolder(site.ConfigDir() + QStringLiteral("/IvsPic/@%1").arg(site.Device(kRecorder)));
    // Exactly one of each: the unarmed IVS alarm carried a picture too but must leave no file.
    QCOMPARE(ivsFolder.entryList({QStringLiteral("*.jpg")}, QDir::Files).size(), 1);
    QCOMPARE(ivsFolder.entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 1);
    // Every card swipe stored its picture.
    QCOMPARE(QDir(site.ConfigDir() + QStringLiteral("/ACSEventPic")).entryList(QDir::Files).size(), 3);
}

void TestAlarmIntake::refusesDeviceZeroAndLateCallbacks()
{
    OrbSdk::ORBSDKAlarmMsg message;
    message.nMsgType = OrbSdk::ORBSDK_MSG_ALARM;
    message.nAlarmType = 3;
    message.nStatus = 1;
    // No hub held: a late message is dropped.
    qstrcpy(message.szChannel, "7$1$0$1");
    // The callback is static and can be called without a hub. It answers -1, and the next check
    // makes sure that it did not create one.
    QCOMPARE(AlarmEventManager::OnSdkMessage(0, &message, nullptr), -1);
    QVERIFY(!AlarmEventManager::GetInstance());

    AlarmSite site({kRecorder});
    QVERIFY(site.Ready());
    site.StartHub();
    // Device 0 names no device of any installation.
    message.nDeviceID = 0;
    // Three fields, the form that otherwise names a whole device, so the text is well formed and
    // only the device number is wrong.
    qstrcpy(message.szChannel, "0$1$0");
    // A hub is running this time, so the -1 comes from the message and not from a missing
    // instance.
    QCOMPARE(AlarmEventManager::OnSdkMessage(0, &message, nullptr), -1);
    QCOMPARE(AlarmEventManager::OnSdkMessage(0, nullptr, nullptr), -1);
}

// Notes the door station alarms the alarm logic module sends (1054 of the intercom kind).
struct StationAlarms : MeridLogic::IMeridLogicObserver
{
    // Atomic, so that the count can be raised on another thread than the one that polls it in the
    // test.
    QAtomicInt count;
    int ResponseEvent(const MeridLogic::LogicEvent*) override { return 0; }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        // The event id is tested first because the cast is valid only for events of that kind.
        if (event->m_eventId == MeridLogic::EventAlarmInputAlarm &&
            static_cast<const MeridLogic::AlarmInputAlarmEvent*>(event)->m_payloadKind == MeridLogic::kAlarmPayloadIntercom)
            count.ref();
        return 0;
    }
};

void TestAlarmIntake::doorStationAlarmsOfTheLogicLibraryStayOut()
{
    AlarmSite site({kRecorder, kDoorStation});
    QVERIFY(site.Ready());
    // Armed as the source the hub makes of a logic library alarm of that type: were the intercom kind taken,
    // it would pass.
    const QString stationSource = QStringLiteral("%1$3$0$0").arg(site.Device(kDoorStation));
    site.Arm({{stationSource, 3}});
    site.StartHub();
    Listeners listeners;
    QCOMPARE(site.Hub()->AddListener(&listeners), 0);
    QCOMPARE(site.Hub()->AddACSListener(&listeners), 0);
    StationAlarms stationAlarms;
    // This observer proves that the alarms really left the logic library. Without it the test
    // would also pass if the station had sent nothing.
    QCOMPARE(TalClientApp().m_pAlarmManager->AddObserver(&stationAlarms), 0);

    const std::string station = AlarmSite::Serial(kDoorStation);
    QVERIFY(site.Site()->RaiseAlarm(station, Alarm(3, 0)));
    QVERIFY(site.Site()->RaiseAlarm(station, Alarm(3, 101)));
    const QString sentinel = QStringLiteral("on 3 ") + site.Source(kRecorder, MeridLogic::ChannelVideo, 0);
    // Both station alarms must have been sent before the recorder's motion is raised. Once that
    // motion has arrived, a station alarm taken by the hub would have shown up as well.
    QTRY_COMPARE_WITH_TIMEOUT(stationAlarms.count.loadAcquire(), 2, 10000);
    site.Site()->RaiseAlarm(AlarmSite::Serial(kRecorder), Alarm(3, 0));
    QTRY_VERIFY_WITH_TIMEOUT(listeners.seen.contains(sentinel), 10000);
    // The blank before the source makes the whole source match: for device 5, " 5$3$0$0" does not
    // match an entry for device 15.
    for (const QString& seen : listeners.seen)
        QVERIFY2(!seen.endsWith(QLatin1Char(' ') + stationSource), qPrintable(seen));
    // The observer is a local object, so it has to be unregistered before the function returns.
    QCOMPARE(TalClientApp().m_pAlarmManager->RemoveObserver(&stationAlarms), 0);
}

QTEST_MAIN(TestAlarmIntake)
#include "tst_alarmintake.moc"
