// The alarm module's intercom events over a simulated intercom site: door stations' alarms (1054 of the
// intercom kind) and a management centre's calls (1054 of the centre kind).
#include <functional>
#include <mutex>

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/talkmodulelogic.h"
#include "support/testfiles.h"

namespace {

// A building's station with two rooms, a station outside any building, a management station, a camera and a
// station set up with a building text of a leading zero and a unit text that is no number.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT9101" address="10.3.1.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="Gate"/>
    <IndoorMonitor room="101" address="10.3.1.11"/>
    <IndoorMonitor room="102" address="10.3.1.12" registered="false"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT9102" address="10.3.1.20" typeCode="10" code="9052">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS9103" address="10.3.1.30" typeCode="11" code="7001">
    <User name="admin" password="Admin@1234"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC9104" address="10.3.1.40" typeCode="1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT9105" address="10.3.1.50" typeCode="10" building="03" unit="A">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

// The values index kSerials and kNames and are also passed to TalkModuleLogic::Id(), so the three
// orders must agree. StartLogic loops from Gate to Annex, so a device added after Annex needs that
// bound changed too.
enum Device { Gate, Yard, Desk, Cam, Annex };
const char* const kSerials[] = {"KVVT9101", "KVVT9102", "KVMS9103", "KVC9104", "KVVT9105"};
const char* const kNames[] = {"Gate", "Yard", "Desk", "Cam", "Annex"};

// What the alarm module and the intercom module tell: 1054 of the two intercom kinds as text, the intercom
// module's event ids.
class Heard : public MeridLogic::IMeridLogicObserver
{
public:
    // Answers and notices go through the same filter, so a test need not know which of the two
    // ways an event takes.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }

    QStringList Alarms() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_alarms;
    }
    QStringList Centres() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_centres;
    }
    // Counts since the last Clear(), so a test that does not clear in between has to wait for 2 at
    // the second event of a kind.
    int TalkEvents(int eventId) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_talkEvents.count(eventId);
    }
    QList<qint64> AlarmTimes() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_alarms.clear();
        m_centres.clear();
        m_talkEvents.clear();
        m_times.clear();
    }

    // Turns a device id into its name for the kept texts. It must be set before the alarm module
    // gets this observer, because Keep calls it without checking and an empty std::function
    // throws.
    std::function<QString(qint64)> nameOf;

private:
    // Runs under the lock from start to end, nameOf included, so nameOf must not call back into
    // this object: the mutex is not recursive.
    int Keep(const MeridLogic::LogicEvent* event)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (event->m_module == 5) {
            m_talkEvents << event->m_eventId;
            return 0;
        }
        if (event->m_module != 3 || event->m_eventId != MeridLogic::EventAlarmInputAlarm)
            return 0;
        // The cast is unchecked and relies on the module and event id tested just above.
        const auto* alarm = static_cast<const MeridLogic::AlarmInputAlarmEvent*>(event);
        if (alarm->m_payloadKind == MeridLogic::kAlarmPayloadIntercom) {
            m_alarms << QStringLiteral("%1 type %2 room %3 status %4")
                            .arg(nameOf(alarm->m_deviceId))
                            .arg(alarm->m_alarmType)
                            .arg(alarm->m_room)
                            .arg(alarm->m_status);
            // Times are kept for intercom alarms alone; centre calls and unknown kinds add none.
            m_times << alarm->m_alarmTimeMs;
        } else if (alarm->m_payloadKind == MeridLogic::kAlarmPayloadCentreIdle) {
            // The text holds the centre's code and the device name, such as "7001 Desk", but
            // nothing that tells busy from idle. Tests tell the two apart by the number of
            // entries.
            m_centres << QStringLiteral("%1 %2").arg(QString::fromUtf8(alarm->m_extraText)).arg(nameOf(alarm->m_deviceId));
        } else {
            // An unexpected kind is put among the alarms so that it breaks a comparison instead of
            // passing unnoticed.
            m_alarms << QStringLiteral("kind %1").arg(alarm->m_payloadKind);
        }
        return 0;
    }

    mutable std::mutex m_mutex;
    QStringList m_alarms;
    QStringList m_centres;
    QList<int> m_talkEvents;
    QList<qint64> m_times;
};

MeridLogic::IAlarmManager* Alarms()
{
    return dynamic_cast<MeridLogic::IAlarmManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(3));
}

// The room travels in the channel field: 0 is the station itself and -1 the station as a whole. An
// inactive alarm reports the end of one.
Sim::SiteAlarm Alarm(int type, int room, bool active = true)
{
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = room;
    alarm.active = active;
    return alarm;
}

} // namespace

class TestIntercomAlarms : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void doorStationsReportTheirAlarmsAndTheirRooms();
    void aCentresCallsTellItsIdleState();
    void stationsGiveTheirBuildingAndUnitAsSetUp();

private:
    // The logic with the five devices online; the alarm module created before the intercom module (as the
    // client does) or after it.
    bool StartLogic(bool alarmModuleFirst = false);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<TalkModuleLogic> m_logic;
    Heard m_heard;
    // Lives as long as the test object, so the site file is still there when a test loads it a
    // second time.
    QTemporaryDir m_dir;
};

void TestIntercomAlarms::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString path = m_dir.filePath(QStringLiteral("intercom.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_site.reset(new SimSiteFixture(path));
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
    m_heard.Clear();
}

void TestIntercomAlarms::cleanup()
{
    // Without a started logic there is no observer to take off. Where there is one it must go
    // before the reset below, because nameOf holds a plain pointer to the logic being destroyed.
    if (m_logic)
        Alarms()->RemoveObserver(&m_heard);
    m_logic.reset();
    m_site.reset();
    m_env.reset();
}

bool TestIntercomAlarms::StartLogic(bool alarmModuleFirst)
{
    // Asking for the module is what creates it ahead of the intercom module. With the flag off,
    // the short circuit leaves it untouched until after TalkModuleLogic is built.
    if (alarmModuleFirst && !Alarms())
        return false;
    // The names are listed in the order of the Device enum, so that Id(Gate) is the id of "Gate".
    m_logic.reset(new TalkModuleLogic(&m_heard, "10.3.1.", {kNames[Gate], kNames[Yard], kNames[Desk], kNames[Cam], kNames[Annex]}));
    if (!m_logic->Ready())
        return false;
    TalkModuleLogic* logic = m_logic.get();
    m_heard.nameOf = [logic](qint64 id) {
        for (int i = Gate; i <= Annex; ++i) {
            if (logic->Id(i) == id)
                return QString::fromLatin1(kNames[i]);
        }
        // An id outside the five devices stays visible in the text and fails the comparison.
        return QStringLiteral("device %1").arg(id);
    };
    Alarms()->SetDeviceManager(TalkModuleLogic::Devices());
    // Added last, when nameOf and the device manager are in place for the first alarm.
    Alarms()->AddObserver(&m_heard);
    return true;
}

void TestIntercomAlarms::doorStationsReportTheirAlarmsAndTheirRooms()
{
    QVERIFY(StartLogic());
    Sim::Site* site = m_site->Site();
    struct Case
    {
        const char* name;
        Device device;
        Sim::SiteAlarm alarm;
        QStringList expected;
    };
    // Rooms 101 and 102 both have a monitor under Gate in the site file, so their alarms pass,
    // registered or not; 303 has none and is dropped. Channel -1 arrives as room 0. The cases with
    // an empty list must produce no alarm at all.
    const QList<Case> cases{
        {"the station's own door contact", Gate, Alarm(0, 0), {QStringLiteral("Gate type 0 room 0 status 1")}},
        {"the station as a whole", Gate, Alarm(1, -1), {QStringLiteral("Gate type 1 room 0 status 1")}},
        {"a room's emergency button", Gate, Alarm(5, 101), {QStringLiteral("Gate type 5 room 101 status 1")}},
        {"a room whose monitor is not registered", Gate, Alarm(2, 102), {QStringLiteral("Gate type 2 room 102 status 1")}},
        {"a type the pages do not know passes as sent", Gate, Alarm(8, 0), {QStringLiteral("Gate type 8 room 0 status 1")}},
        {"a station outside any building", Yard, Alarm(6, 0), {QStringLiteral("Yard type 6 room 0 status 1")}},
        {"a room without a monitor under the station", Gate, Alarm(0, 303), {}},
        {"the end of an alarm", Gate, Alarm(0, 101, false), {}},
        {"a management station", Desk, Alarm(0, 0), {}},
        {"a camera's motion", Cam, Alarm(3, 0), {}},
    };
    // Each case ends with the station's perimeter alarm, which always passes: once it is there, whatever
    // the case brought has arrived before it.
    const QString sentinel = QStringLiteral("Gate type 7 room 0 status 1");
    for (const Case& c : cases) {
        m_heard.Clear();
        // Taken before the raise, and its counterpart after the sentinel has arrived, so the time
        // of every alarm in this round has to lie between them.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        // The site must accept the raise even where nothing is expected, so an empty result means
        // the alarm was dropped on its way and not that it was never raised.
        QVERIFY2(site->RaiseAlarm(kSerials[c.device], c.alarm), c.name);
        QVERIFY(site->RaiseAlarm(kSerials[Gate], Alarm(7, 0)));
        QTRY_VERIFY2_WITH_TIMEOUT(m_heard.Alarms().contains(sentinel), c.name, 10000);
        QStringList got = m_heard.Alarms();
        // Removes each match, so no case may itself expect a type 7 alarm of Gate: it would vanish
        // along with the sentinel.
        got.removeAll(sentinel);
        QVERIFY2(got == c.expected, qPrintable(QLatin1String(c.name) + QStringLiteral(": ") + got.join(QStringLiteral(" | "))));
        const qint64 after = QDateTime::currentMSecsSinceEpoch();
        for (qint64 time : m_heard.AlarmTimes())
            QVERIFY2(time >= before && time <= after, c.name);
    }
    QVERIFY(m_heard.Centres().isEmpty());
}

void TestIntercomAlarms::aCentresCallsTellItsIdleState()
{
    // The alarm module comes first here, the order the client uses; the other tests take the
    // opposite order.
    QVERIFY(StartLogic(true));
    MeridLogic::IVideoTalkManager* talk = TalkModuleLogic::Talk();
    Sim::Site* site = m_site->Site();
    const QString desk = QStringLiteral("7001 Desk");

    // The client calls the centre and stops: busy, then idle.
    talk->Call("7001");
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), QStringList{desk}, 10000);
    talk->StopTalk("7001");
    // Both entries read the same, so the second one is the sign that the centre is idle again.
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), (QStringList{desk, desk}), 10000);

    // Calls with a room, a call to the centre that is not put through, and a station's ring that is not put
    // through leave the centre as it is.
    m_heard.Clear();
    // Building 1, unit 1, room 101: the registered monitor under Gate, not the centre.
    talk->Call("1#1#101");
    // Each quiet step waits for its own intercom event before the next begins. Without these waits
    // the check for an empty list at the end could run before a wrong centre event had arrived.
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventCallAnswered), 1, 10000);
    talk->StopTalk("1#1#101");
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventTalkAnswered), 1, 10000);
    QVERIFY(site->SetIntercomRegistered(kSerials[Desk], 0, false));
    // The client must have heard that the centre is gone before it calls, or the call might still
    // be put through.
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventUserUnregistered), 1, 10000);
    talk->Call("7001");
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventCallAnswered), 2, 10000);
    // Registered again for the ring that follows, and for the real calls further down.
    QVERIFY(site->SetIntercomRegistered(kSerials[Desk], 0, true));
    QVERIFY(site->RingDoorStation(kSerials[Desk], false));
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventCallComing), 1, 10000);
    QVERIFY(m_heard.Centres().isEmpty());

    // The centre calls the client and hangs up.
    QVERIFY(site->RingDoorStation(kSerials[Desk]));
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), QStringList{desk}, 10000);
    // The second since the last Clear(): the ring that was not put through counted as the first.
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.TalkEvents(MeridLogic::EventCallComing), 2, 10000);
    QVERIFY(site->HangUpIntercom(kSerials[Desk], 0));
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), (QStringList{desk, desk}), 10000);

    // A call that is running when the site starts over ends with it.
    m_heard.Clear();
    talk->Call("7001");
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), QStringList{desk}, 10000);
    // Loads the same file again while the call is up, so the second entry can come only from the
    // restart, as nobody hangs up.
    QVERIFY(m_site->Load(m_dir.filePath(QStringLiteral("intercom.xml"))));
    QTRY_COMPARE_WITH_TIMEOUT(m_heard.Centres(), (QStringList{desk, desk}), 10000);
}

void TestIntercomAlarms::stationsGiveTheirBuildingAndUnitAsSetUp()
{
    QVERIFY(StartLogic());
    const struct
    {
        Device device;
        const char* building;
        // Compared as text: "03" would lose its zero and "A" would have no value if they were read
        // as numbers. Yard has neither attribute and gives "0" for both, and so does the camera.
        const char* unit;
    } cases[] = {{Gate, "1", "1"}, {Yard, "0", "0"}, {Annex, "03", "A"}, {Cam, "0", "0"}};
    for (const auto& c : cases) {
        MeridLogic::IDevice* device = TalkModuleLogic::Devices()->GetDevice(m_logic->Id(c.device));
        QVERIFY2(device, kNames[c.device]);
        // Both values are copied and the device released before the comparisons, because a failing
        // QCOMPARE returns from the function and would skip the Release().
        const std::string building = device->GetBuildingNo();
        const std::string unit = device->GetUnitNo();
        device->Release();
        QCOMPARE(building, std::string(c.building));
        QCOMPARE(unit, std::string(c.unit));
    }
}

QTEST_GUILESS_MAIN(TestIntercomAlarms)
#include "tst_intercomalarms.moc"
