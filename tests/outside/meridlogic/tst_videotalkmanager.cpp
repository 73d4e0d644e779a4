/*
 * Drives the video talk module (logic module 5) against a simulated site and checks the events and
 * queries it answers with. A test builds a TalkRecorder and a TalkLogic on top of it, waits for
 * Ready(), then acts as the operator through Talk() or as the far side through the site. Requests
 * return a handle at once; their outcome comes later as an event that carries that handle, so the
 * tests poll the recorder instead of reading a return value. Events are delivered off the main
 * thread, which is why the recorder copies them under a mutex. init() has to load the site before
 * a logic is built over it, and cleanup() takes both down again.
 */
#include <algorithm>
#include <mutex>
#include <vector>

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevice.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "misc/rivulet.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/talkmodulelogic.h"
#include "support/testfiles.h"

namespace {

// A building with a station whose rooms answer, a station without a number, one outside any building whose
// code ends in "52", a management station and a camera. Short ring and talk times.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT9001" address="10.3.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="Gate"/>
    <Door name="Gate Lock"/>
    <IndoorMonitor room="101" name="Ann Berg" phone="555-1" address="10.3.0.11"/>
    <IndoorMonitor room="102" address="10.3.0.12" registered="false"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT9002" address="10.3.0.20" typeCode="10" building="2" unit="1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="201" address="10.3.0.21"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT9003" address="10.3.0.30" typeCode="10" code="9052">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS9004" address="10.3.0.40" typeCode="11" code="7001">
    <User name="admin" password="Admin@1234"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC9005" address="10.3.0.50" typeCode="1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

// The site's calls pick a device by serial. This one has the rooms, the door and the number 8001,
// so it plays the far side in nearly every test.
const char kGate[] = "KVVT9001";

// One event copied by value, so a test can look at it long after the callback returned. Fields
// that an event kind does not carry keep their defaults; result and deviceId start at -1 so that
// an unfilled field cannot pass for success or for a real device.
struct Heard
{
    int kind = 0;
    int eventId = 0;
    int requestId = 0;
    int result = -1;
    std::string number;
    // The ports stay 0 unless a call event brought them, so a check for > 0 proves that they were
    // really sent.
    int localPort = 0;
    int remotePort = 0;
    std::string remoteIp;
    int code = 0;
    int ringTime = 0;
    int talkTime = 0;
    // Filled for the unlock and contact events alone; the tests read it from 1125 and 1137. Call
    // events name their unit by number instead.
    qint64 deviceId = -1;
    // True when the event was delivered on the application's main thread.
    bool onCallerThread = false;
};

// Collects the module's events for polling. Answers and notices go into the same list, so their
// order relative to each other is kept.
class TalkRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }

    // Returns a copy in order of arrival, so front() is the earliest. The copy is empty when
    // nothing came, so check size() before using front() or an index.
    std::vector<Heard> Of(int eventId) const
    {
        // Held for the whole scan, because a push_back on the delivering thread may move the
        // vector's storage.
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Heard> found;
        for (const Heard& heard : m_heard) {
            if (heard.eventId == eventId)
                found.push_back(heard);
        }
        return found;
    }
    // The ids of everything heard, in order. It is used to show that nothing unexpected came,
    // which Of() cannot do because it sees just the id it is asked for.
    std::vector<int> Ids() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<int> ids;
        for (const Heard& heard : m_heard)
            ids.push_back(heard.eventId);
        return ids;
    }
    // Starts a new count within a test. Wait for the events of the earlier phase first, or a late
    // one is counted in the next phase.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.clear();
    }

private:
    // Runs on the thread that delivers the event, at the same time as the test's own polling.
    int Keep(const MeridLogic::LogicEvent* event)
    {
        // Must stay ahead of the casts below: they take the event for one of module 5's types, and
        // another module's event would be read with the wrong layout.
        if (event->m_module != 5)
            return 0;
        Heard heard;
        heard.kind = event->m_kind;
        heard.eventId = event->m_eventId;
        heard.requestId = event->m_requestId;
        heard.result = event->m_result;
        // Has to be taken here, during delivery; asked later it would tell the reader's thread.
        heard.onCallerThread = QThread::currentThread() == qApp->thread();
        // These two ids come with the device event type and the others are read as call events.
        // The casts are unchecked, so a module 5 event with another layout needs its own branch
        // here.
        if (event->m_eventId == MeridLogic::EventUnlockAnswered || event->m_eventId == MeridLogic::EventContactsChanged) {
            heard.deviceId = static_cast<const MeridLogic::VideoTalkDeviceEvent*>(event)->m_deviceId;
        } else {
            const auto* call = static_cast<const MeridLogic::VideoTalkCallEvent*>(event);
            heard.number = call->m_number;
            heard.localPort = call->m_localPort;
            heard.remotePort = call->m_remotePort;
            heard.remoteIp = call->m_remoteIp;
            heard.code = call->m_code;
            heard.ringTime = call->m_ringTime;
            heard.talkTime = call->m_talkTime;
        }
        // The copy is built on the stack first, so the lock covers just the push.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.push_back(heard);
        return 0;
    }

    // Mutable so that the const readers can lock it.
    mutable std::mutex m_mutex;
    std::vector<Heard> m_heard;
};

// Fetched anew on each use instead of being kept, since a test may build a second logic after the
// first is gone. The cast gives null if module 1 is not the device manager.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Gives the public interface. A test that needs more, such as ActiveSessions(), casts the result
// to the concrete manager.
MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// The logic over the test's site with the five devices listed and online, the recorder registered.
class TalkLogic : public TalkModuleLogic
{
public:
    // The order of the names sets the index for Id(): 0 Gate, 1 Annex, 2 Yard, 3 Desk, 4 Cam. The
    // tests use these indexes as plain numbers, so a new device belongs at the end. The prefix
    // matches the addresses in kSite.
    explicit TalkLogic(TalkRecorder* recorder)
        : TalkModuleLogic(recorder, "10.3.0.", {"Gate", "Annex", "Yard", "Desk", "Cam"})
    {
    }
};

} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so a row that takes a
// station offline does not spoil the next one.
class TestVideoTalkManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void numbersTellTheirUnit_data();
    void numbersTellTheirUnit();
    void stationsShowTheirBuildingAndMonitors();
    void anOutgoingCallGoesAsTheUnitAnswers_data();
    void anOutgoingCallGoesAsTheUnitAnswers();
    void incomingCallsRingUntilTakenOrGivenUp();
    void aShoutRunsUntilTheStationEndsIt();
    void aCallerWhoStopsRingingEndsOnlyAnUnansweredCall();
    void anUnlockOpensTheStationsDoorForAWhile();
    void registrationsAndContactsAreReported();
    void remarksAreKeptInTheConfigurationFolder();
    void theUnitAnswersTalkAudioWithItsOwnTone();
    void theRingFilesAreWaves();

private:
    // Declared before m_site, so that the site is destroyed first even without cleanup(), the same
    // order cleanup() uses.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // Lives as long as the test object; each init() writes the site file in it again.
    QTemporaryDir m_dir;
};

// The order matters: the environment comes first, then the site file, then the site that reads it.
// A failed check returns at once, so no site is built from a file that was not written.
void TestVideoTalkManager::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString path = m_dir.filePath(QStringLiteral("intercom.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_site.reset(new SimSiteFixture(path));
    // Reports the site's own error text; otherwise a mistake in kSite would show up as a row of
    // timeouts.
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
}

// Undoes init() in reverse, so the site goes while its environment still stands.
void TestVideoTalkManager::cleanup()
{
    m_site.reset();
    m_env.reset();
}

// A number is either a device's own code, such as 8001, or building#unit#room, such as 1#1#101.
// The rows use user type 1 for a management station, 2 for a door station and 3 for a room.
void TestVideoTalkManager::numbersTellTheirUnit_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("userType");   // 0: unknown
    QTest::addColumn<QList<int>>("place");  // building, unit, room
    QTest::addColumn<int>("device");     // index of the serving device, -1 none
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("offline");
    QTest::newRow("station code") << "8001" << 2 << QList<int>{1, 1, 0} << 0 << true << false;
    QTest::newRow("room") << "1#1#101" << 3 << QList<int>{1, 1, 101} << 0 << true << false;
    QTest::newRow("unregistered room") << "1#1#102" << 3 << QList<int>{1, 1, 102} << 0 << false << true;
    QTest::newRow("room of a station without code") << "2#1#201" << 3 << QList<int>{2, 1, 201} << 1 << true << false;
    // Known by its code although it has no building, so its place is all zeros and not an error.
    QTest::newRow("station outside any building") << "9052" << 2 << QList<int>{0, 0, 0} << 2 << true << false;
    QTest::newRow("management station") << "7001" << 1 << QList<int>{0, 0, 0} << 3 << true << false;
    // A number that belongs to nobody is neither online nor offline: the two queries are not each
    // other's opposite.
    QTest::newRow("unknown room") << "1#1#103" << 0 << QList<int>{} << -1 << false << false;
    QTest::newRow("empty") << "" << 0 << QList<int>{} << -1 << false << false;
}

void TestVideoTalkManager::numbersTellTheirUnit()
{
    QFETCH(QString, number);
    QFETCH(int, userType);
    QFETCH(QList<int>, place);
    QFETCH(int, device);
    QFETCH(bool, online);
    QFETCH(bool, offline);
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    const std::string text = number.toStdString();
    MeridLogic::UserInfo_t info;
    // A known number gives 0 and an unknown or empty one -1; the info is compared just for known
    // ones.
    QCOMPARE(Talk()->GetUserInfo(text, info), userType ? 0 : -1);
    if (userType) {
        QCOMPARE(info.m_userType, userType);
        QCOMPARE((QList<int>{info.m_building, info.m_unit, info.m_room}), place);
    }
    QCOMPARE(qint64(Talk()->GetDeviceIdByNumber(userType, text)), device < 0 ? qint64(-1) : logic.Id(device));
    // The type has to fit as well as the number: 8001 asked for as a room (3) finds no device, nor
    // does 1#1#101 asked for as a station (2).
    if (userType)
        QCOMPARE(qint64(Talk()->GetDeviceIdByNumber(userType == 3 ? 2 : 3, text)), qint64(-1));
    QCOMPARE(Talk()->IsUserOnline(text), online);
    QCOMPARE(Talk()->IsUserOffline(text), offline);

    // A unit whose device stops answering is offline.
    if (device >= 0) {
        // A room has no device of its own, so for 1#1#101 it is the station serving it that goes
        // offline.
        QVERIFY(m_site->Site()->SetOnline(device == 0 ? kGate : device == 1 ? "KVVT9002" : device == 2 ? "KVVT9003" : "KVMS9004", false));
        // The change arrives some time after SetOnline(), so the talk queries wait until the
        // device manager has seen it.
        QTRY_VERIFY(!Devices()->IsDeviceOnline(logic.Id(device)));
        QVERIFY(!Talk()->IsUserOnline(text));
        QVERIFY(Talk()->IsUserOffline(text));
    }
}

// Checks what a station's entry in the device list takes over from its intercom data: code,
// building, unit and a channel for each room monitor.
void TestVideoTalkManager::stationsShowTheirBuildingAndMonitors()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QCOMPARE(Talk()->GetDeviceCode(logic.Id(0)), std::string("8001"));
    // A station without a code gives an empty text, just like a camera or an id that no device
    // has.
    QCOMPARE(Talk()->GetDeviceCode(logic.Id(1)), std::string());
    QCOMPARE(Talk()->GetDeviceCode(logic.Id(3)), std::string("7001"));
    QCOMPARE(Talk()->GetDeviceCode(logic.Id(4)), std::string());
    // The last device's id plus 100 serves as an id that is not listed.
    QCOMPARE(Talk()->GetDeviceCode(logic.Id(4) + 100), std::string());

    MeridLogic::IDevice* gate = Devices()->GetDevice(logic.Id(0));
    QVERIFY(gate);
    QCOMPARE(gate->GetBuildingNo(), std::string("1"));
    QCOMPARE(gate->GetUnitNo(), std::string("1"));
    // Both monitors count, although 102 is not registered.
    QCOMPARE(gate->GetChannelCount(MeridLogic::ChannelIndoorMonitor), 2);
    // Channels count from 0, so index 1 is the second monitor, room 102.
    MeridLogic::IChannel* room = gate->GetChannel(MeridLogic::ChannelIndoorMonitor, 1);
    QVERIFY(room);
    QCOMPARE(room->GetName(), std::string("102"));
    QCOMPARE(room->GetKind(), 5);
    // Objects from GetDevice() and GetChannel() are given back with Release() after their last
    // use.
    room->Release();
    gate->Release();
    MeridLogic::IDevice* yard = Devices()->GetDevice(logic.Id(2));
    // A missing building reads as "0", while a missing code reads as an empty text.
    QCOMPARE(yard->GetBuildingNo(), std::string("0"));
    QCOMPARE(yard->GetChannelCount(MeridLogic::ChannelIndoorMonitor), 0);
    yard->Release();

    // A fitted monitor shows once the station's channels are read again.
    Sim::SimIndoorMonitor fitted;
    fitted.room = 103;
    fitted.address = "10.3.0.13";
    QVERIFY(m_site->Site()->AddIndoorMonitor(kGate, fitted));
    // The 0 means that the request was taken; the channels themselves change later, hence the
    // polling below.
    QCOMPARE(Devices()->UpdateDeviceChannels(logic.Id(0)), 0);
    // The lambda runs again at each poll and fetches the device anew, so it does not keep counting
    // on an object from before the update.
    QTRY_VERIFY([&] {
        MeridLogic::IDevice* device = Devices()->GetDevice(logic.Id(0));
        const int count = device->GetChannelCount(MeridLogic::ChannelIndoorMonitor);
        device->Release();
        return count == 3;
    }());
}

// The outcome column holds two things that cannot clash: the event id 1144, or a code of 1145,
// which is 0 or negative in these rows. That leaves 1 free to mean that nothing follows.
void TestVideoTalkManager::anOutgoingCallGoesAsTheUnitAnswers_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("mode");       // Sim::IntercomAnswer::Mode
    QTest::addColumn<int>("answer");     // result of 1122
    QTest::addColumn<int>("outcome");    // 1144 accepted, or the code of 1145; 1 nothing follows
    QTest::newRow("answered") << "1#1#101" << int(Sim::IntercomAnswer::Accept) << 0 << 1144;
    // Ringing out ends with code 0, the same code as a normal hang-up, so the code alone does not
    // tell the two apart.
    QTest::newRow("rings out") << "1#1#101" << int(Sim::IntercomAnswer::Never) << 0 << 0;
    QTest::newRow("busy") << "1#1#101" << int(Sim::IntercomAnswer::Busy) << 0 << -4;
    QTest::newRow("timed out") << "1#1#101" << int(Sim::IntercomAnswer::Timeout) << 0 << -19;
    // The mode has no effect here or in the next row: it is set for room 101, while the call goes
    // to another number and is already refused in 1122.
    QTest::newRow("unregistered") << "1#1#102" << int(Sim::IntercomAnswer::Accept) << 1 << 1;
    QTest::newRow("unknown") << "9#9#999" << int(Sim::IntercomAnswer::Accept) << 1 << 1;
}

// Follows one call through its events: 1122 answers the request, 1143 says it rings, 1144 that it
// was accepted, 1145 that it ended.
void TestVideoTalkManager::anOutgoingCallGoesAsTheUnitAnswers()
{
    QFETCH(QString, number);
    QFETCH(int, mode);
    QFETCH(int, answer);
    QFETCH(int, outcome);
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    Sim::IntercomAnswer how;
    how.mode = Sim::IntercomAnswer::Mode(mode);
    // Leaves a gap between ringing and the answer; the wait for rows where nothing follows has to
    // be longer than this.
    how.delayMs = 200;
    // Set before the call, so the room already knows how to answer when the call reaches it.
    QVERIFY(m_site->Site()->SetIntercomAnswer(kGate, 101, how));

    // Even a number that nobody has gets a positive handle; the refusal comes in 1122, which
    // carries the handle as its request id.
    const int handle = Talk()->Call(number.toStdString());
    QVERIFY(handle > 0);
    QTRY_COMPARE(recorder.Of(1122).size(), size_t(1));
    const Heard called = recorder.Of(1122).front();
    QCOMPARE(called.requestId, handle);
    QCOMPARE(called.result, answer);
    QCOMPARE(called.number, number.toStdString());
    QCOMPARE(called.kind, int(MeridLogic::LogicEventResponse));
    QVERIFY(!called.onCallerThread);
    if (outcome == 1) {
        // An event that must not come cannot be polled for. 300 ms outlasts the 200 ms answer
        // delay, so a wrong follow-up would have shown by then.
        QTest::qWait(300);
        // Listing the management station changed the centres (1136); nothing followed the call.
        std::vector<int> ids = recorder.Ids();
        // Takes out each 1136, however many came, so that the rest can be compared as a whole.
        ids.erase(std::remove(ids.begin(), ids.end(), 1136), ids.end());
        QCOMPARE(ids, std::vector<int>{1122});
        return;
    }
    // The ringing notice brings the ring and talk times, 1 and 5, from the site's Intercom
    // element.
    QTRY_COMPARE(recorder.Of(1143).size(), size_t(1));
    QCOMPARE(recorder.Of(1143).front().ringTime, 1);
    QCOMPARE(recorder.Of(1143).front().talkTime, 5);
    if (outcome == 1144) {
        QTRY_COMPARE(recorder.Of(1144).size(), size_t(1));
        const Heard accepted = recorder.Of(1144).front();
        // The audio goes to the room's own monitor, not to the station at 10.3.0.10.
        QCOMPARE(accepted.remoteIp, std::string("10.3.0.11"));
        QVERIFY(accepted.localPort > 0 && accepted.remotePort > 0);
        // The resident hangs up.
        QVERIFY(m_site->Site()->HangUpIntercom(kGate, 101));
        QTRY_COMPARE(recorder.Of(1145).size(), size_t(1));
        QCOMPARE(recorder.Of(1145).front().code, 0);
    } else {
        // Allows less than the macro's usual five seconds, so a ring that ran far beyond the
        // site's short ring time fails here.
        QTRY_COMPARE_WITH_TIMEOUT(recorder.Of(1145).size(), size_t(1), 3000);
        QCOMPARE(recorder.Of(1145).front().code, outcome);
        QCOMPARE(recorder.Of(1144).size(), size_t(0));
    }
    // The call is over: a stop finds nothing to end.
    QVERIFY(static_cast<MeridLogic::CVideoTalkManager*>(Talk())->ActiveSessions().empty());
    // A stop with nothing to end still gets a handle and an answer, with result 1 instead of 0.
    const int stop = Talk()->StopTalk(number.toStdString());
    QTRY_COMPARE(recorder.Of(1121).size(), size_t(1));
    QCOMPARE(recorder.Of(1121).front().requestId, stop);
    QCOMPARE(recorder.Of(1121).front().result, 1);
}

// Plays three phases against one logic: a call taken and ended by the operator, calls that come to
// nothing, and calls that cannot start. 1142 announces a caller and 1123 answers an accept.
void TestVideoTalkManager::incomingCallsRingUntilTakenOrGivenUp()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());

    // A resident calls; the operator takes it, then ends it.
    QVERIFY(m_site->Site()->CallFromIndoorMonitor(kGate, 101));
    QTRY_COMPARE(recorder.Of(1142).size(), size_t(1));
    Heard coming = recorder.Of(1142).front();
    QCOMPARE(coming.number, std::string("1#1#101"));
    QCOMPARE(coming.code, 0);
    QCOMPARE(coming.remoteIp, std::string("10.3.0.11"));
    QVERIFY(coming.localPort > 0 && coming.remotePort > 0);
    QVERIFY(!coming.onCallerThread);
    // A call is taken by its number, so the text has to match the one 1142 announced.
    const int accept = Talk()->AcceptCall("1#1#101");
    QTRY_COMPARE(recorder.Of(1123).size(), size_t(1));
    QCOMPARE(recorder.Of(1123).front().requestId, accept);
    QCOMPARE(recorder.Of(1123).front().result, 0);
    Talk()->StopTalk("1#1#101");
    QTRY_COMPARE(recorder.Of(1121).size(), size_t(1));
    QCOMPARE(recorder.Of(1121).front().result, 0);
    // The side that stops the call gets the answer 1121 and no 1145, which reports ends that did
    // not come from the operator.
    QCOMPARE(recorder.Of(1145).size(), size_t(0));

    // A call the server did not put through, and a station calling that nobody takes.
    recorder.Clear();
    // With false as its third argument the call is still announced by 1142, but with code -8, and
    // it does not ring on.
    QVERIFY(m_site->Site()->CallFromIndoorMonitor(kGate, 101, false));
    QVERIFY(m_site->Site()->RingDoorStation(kGate));
    QTRY_COMPARE(recorder.Of(1142).size(), size_t(2));
    QCOMPARE(recorder.Of(1142)[0].code, -8);
    coming = recorder.Of(1142)[1];
    QCOMPARE(coming.number, std::string("8001"));
    QCOMPARE(coming.code, 0);
    QCOMPARE(coming.remoteIp, std::string("10.3.0.10"));
    // Just one 1145 for two announced calls: the station's call rang out, and the failed one had
    // nothing to end.
    QTRY_COMPARE_WITH_TIMEOUT(recorder.Of(1145).size(), size_t(1), 3000);
    QCOMPARE(recorder.Of(1145).front().number, std::string("8001"));
    // Accepting a call that has ended gives result 1, although its number was valid a moment ago.
    Talk()->AcceptCall("8001");
    QTRY_COMPARE(recorder.Of(1123).size(), size_t(1));
    QCOMPARE(recorder.Of(1123).front().result, 1);

    // A station without a number cannot call; a camera is no station.
    recorder.Clear();
    // The site takes the button press and returns true, yet no 1142 may follow, because the caller
    // would have no number to show. The two calls after it are refused by the site itself.
    QVERIFY(m_site->Site()->RingDoorStation("KVVT9002"));
    QVERIFY(!m_site->Site()->RingDoorStation("KVC9005"));
    QVERIFY(!m_site->Site()->CallFromIndoorMonitor(kGate, 109));
    QTest::qWait(200);
    QCOMPARE(recorder.Of(1142).size(), size_t(0));
}

// A shout is a talk that the operator starts without ringing: 1140 says it runs and 1141 that the
// station ended it. StartTalk() is answered with 1121, the same id as StopTalk(), so the request
// id has to tell them apart.
void TestVideoTalkManager::aShoutRunsUntilTheStationEndsIt()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    const int shout = Talk()->StartTalk("8001");
    // Waiting for 1140 covers 1121 too, since the answer comes before the notice that the talk
    // runs.
    QTRY_COMPARE(recorder.Of(1140).size(), size_t(1));
    QCOMPARE(recorder.Of(1121).front().requestId, shout);
    QCOMPARE(recorder.Of(1121).front().result, 0);
    QCOMPARE(recorder.Of(1140).front().number, std::string("8001"));
    QCOMPARE(recorder.Of(1140).front().remoteIp, std::string("10.3.0.10"));
    // A second shout to the same station is refused while the first runs.
    Talk()->StartTalk("8001");
    QTRY_COMPARE(recorder.Of(1121).size(), size_t(2));
    QCOMPARE(recorder.Of(1121)[1].result, 1);
    // Room 0 stands for the station itself.
    QVERIFY(m_site->Site()->HangUpIntercom(kGate, 0));
    QTRY_COMPARE(recorder.Of(1141).size(), size_t(1));
    QCOMPARE(recorder.Of(1141).front().number, std::string("8001"));

    // A busy station, a room and an offline station refuse a shout.
    recorder.Clear();
    Sim::IntercomAnswer busy;
    busy.mode = Sim::IntercomAnswer::Busy;
    // Set for room 0 as well, because the shout goes to the station and not to one of its rooms.
    QVERIFY(m_site->Site()->SetIntercomAnswer(kGate, 0, busy));
    Talk()->StartTalk("8001");
    Talk()->StartTalk("1#1#101");
    QVERIFY(m_site->Site()->SetOnline("KVVT9003", false));
    // The shout waits until the device manager has noticed; sent earlier, it would still find the
    // station online.
    QTRY_VERIFY(!Devices()->IsDeviceOnline(logic.Id(2)));
    Talk()->StartTalk("9052");
    QTRY_COMPARE(recorder.Of(1121).size(), size_t(3));
    for (const Heard& heard : recorder.Of(1121))
        QCOMPARE(heard.result, 1);
    // Gives a wrong 1140 time to arrive before its absence is checked.
    QTest::qWait(150);
    QCOMPARE(recorder.Of(1140).size(), size_t(0));
}

// The site's visitor waits a while for an answer: giving up ends a call nobody took, not one being talked.
void TestVideoTalkManager::aCallerWhoStopsRingingEndsOnlyAnUnansweredCall()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QVERIFY(m_site->Site()->RingDoorStation(kGate));
    QTRY_COMPARE(recorder.Of(1142).size(), size_t(1));
    // The third argument marks a caller who gives up waiting. Nobody took this call, so it ends
    // with 1145.
    QVERIFY(m_site->Site()->HangUpIntercom(kGate, 0, true));
    QTRY_COMPARE(recorder.Of(1145).size(), size_t(1));

    recorder.Clear();
    QVERIFY(m_site->Site()->RingDoorStation(kGate));
    QTRY_COMPARE(recorder.Of(1142).size(), size_t(1));
    Talk()->AcceptCall("8001");
    // The accept has to be through before the visitor gives up, or the call would still count as
    // unanswered.
    QTRY_COMPARE(recorder.Of(1123).size(), size_t(1));
    QCOMPARE(recorder.Of(1123).front().result, 0);
    QVERIFY(m_site->Site()->HangUpIntercom(kGate, 0, true));
    // The visitor who then hangs up ends the talk; the give-up before it ended nothing.
    QVERIFY(m_site->Site()->HangUpIntercom(kGate, 0));
    QTRY_COMPARE(recorder.Of(1145).size(), size_t(1));
    QCOMPARE(recorder.Of(1145).front().number, std::string("8001"));
}

void TestVideoTalkManager::anUnlockOpensTheStationsDoorForAWhile()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    // Reads the door from the site itself, so the test sees the real effect and not just the
    // reported result. An unknown serial gives false before the door is looked at.
    const auto doorOpen = [] {
        Sim::DeviceRecord gate;
        return Sim::Site::Instance()->FindBySerial(kGate, &gate) && gate.doors.at(0).open;
    };
    const int unlock = Talk()->Unlock(logic.Id(0));
    QTRY_COMPARE(recorder.Of(1125).size(), size_t(1));
    QCOMPARE(recorder.Of(1125).front().requestId, unlock);
    QCOMPARE(recorder.Of(1125).front().result, 0);
    QCOMPARE(recorder.Of(1125).front().deviceId, logic.Id(0));
    // Checked right after the answer, because the door closes again without any further request.
    QVERIFY(doorOpen());
    QTRY_VERIFY_WITH_TIMEOUT(!doorOpen(), 6000);

    // A station without a door, a camera and an unknown device are refused.
    for (qint64 id : {logic.Id(2), logic.Id(4), logic.Id(4) + 100})
        Talk()->Unlock(id);
    // The list still holds the first answer, so three refusals make four, and the loop starts at 1
    // to skip the success.
    QTRY_COMPARE(recorder.Of(1125).size(), size_t(4));
    for (size_t i = 1; i < 4; ++i)
        QCOMPARE(recorder.Of(1125)[i].result, 1);
}

void TestVideoTalkManager::registrationsAndContactsAreReported()
{
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    // Room 102 starts unregistered in kSite, so this is a real change and brings 1138.
    QVERIFY(m_site->Site()->SetIntercomRegistered(kGate, 102, true));
    QTRY_COMPARE(recorder.Of(1138).size(), size_t(1));
    QCOMPARE(recorder.Of(1138).front().number, std::string("1#1#102"));
    QVERIFY(Talk()->IsUserOnline("1#1#102"));
    // Room 0 is the station. Its number now counts as offline although the device itself was not
    // taken offline.
    QVERIFY(m_site->Site()->SetIntercomRegistered(kGate, 0, false));
    QTRY_COMPARE(recorder.Of(1139).size(), size_t(1));
    QCOMPARE(recorder.Of(1139).front().number, std::string("8001"));
    QVERIFY(Talk()->IsUserOffline("8001"));

    Sim::SimIndoorMonitor fitted;
    fitted.room = 103;
    fitted.name = "Cleo Dunn";
    QVERIFY(m_site->Site()->AddIndoorMonitor(kGate, fitted));
    QVERIFY(m_site->Site()->RemoveIndoorMonitor(kGate, 101));
    // Adding and removing each bring one 1137. It names the station and not the contact, so a
    // listener has to read the contacts again.
    QTRY_COMPARE(recorder.Of(1137).size(), size_t(2));
    QCOMPARE(recorder.Of(1137).front().deviceId, logic.Id(0));
    std::vector<MeridLogic::ContactInfo_t> contacts;
    QCOMPARE(Talk()->GetContacts(1, 1, contacts), 0);
    // Of rooms 101 and 102, the first is gone and 103 has come, which leaves two.
    QCOMPARE(contacts.size(), size_t(2));
    QCOMPARE(contacts[0].m_number, std::string("1#1#102"));
    QCOMPARE(contacts[1].m_number, std::string("1#1#103"));
    QCOMPARE(contacts[1].m_name, std::string("Cleo Dunn"));
    QCOMPARE(contacts[1].m_type, 3);
    QCOMPARE((QList<int>{contacts[1].m_building, contacts[1].m_unit, contacts[1].m_room}), (QList<int>{1, 1, 103}));
    // The same vector is passed again and shrinks from 2 to 1: the call replaces its content and
    // does not append.
    QCOMPARE(Talk()->GetContacts(2, 1, contacts), 0);
    QCOMPARE(contacts.size(), size_t(1));
    // A building without contacts is no error; it gives 0 and an empty list.
    QCOMPARE(Talk()->GetContacts(3, 1, contacts), 0);
    QVERIFY(contacts.empty());
}

void TestVideoTalkManager::remarksAreKeptInTheConfigurationFolder()
{
    // Quotes, a semicolon and SQL words have to come back unchanged, which shows that the text is
    // stored as data and not run as part of a statement.
    const std::string name = "Ann O'Berg\"; DROP TABLE contact_remark; --";
    {
        // This block ends the first logic, so the second one below has just the file to read the
        // remarks from.
        TalkRecorder recorder;
        TalkLogic logic(&recorder);
        QVERIFY(logic.Ready());
        std::vector<MeridLogic::ContactInfo_t> contacts;
        QCOMPARE(Talk()->GetContacts(1, 1, contacts), 0);
        QCOMPARE(contacts.at(0).m_name, std::string("Ann Berg"));
        QCOMPARE(contacts.at(0).m_phone, std::string("555-1"));
        QCOMPARE(Talk()->SetContactRemark("1#1#101", name, "555-0199"), 0);
        QCOMPARE(Talk()->SetContactRemark("1#1#102", "Björn", ""), 0);
        // A second remark for the same number replaces the first one, name and phone alike.
        QCOMPARE(Talk()->SetContactRemark("1#1#102", "Bo", "7"), 0);
        // A remark without a number has no contact to belong to and is refused.
        QCOMPARE(Talk()->SetContactRemark("", "x", "y"), -1);
    }
    QVERIFY(QFile::exists(m_env->ConfigDir() + QStringLiteral("/VideoTalk.db")));
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    QVERIFY(logic.Ready());
    std::vector<MeridLogic::ContactInfo_t> contacts;
    QCOMPARE(Talk()->GetContacts(1, 1, contacts), 0);
    QCOMPARE(contacts.size(), size_t(2));
    // The remark takes the place of the name and phone that the site gave for this room.
    QCOMPARE(contacts[0].m_name, name);
    QCOMPARE(contacts[0].m_phone, std::string("555-0199"));
    QCOMPARE(contacts[1].m_name, std::string("Bo"));
    QCOMPARE(contacts[1].m_phone, std::string("7"));
}

// Tests the RTP functions directly against the site, without a logic: the address given to
// RTP_Start() decides which unit answers.
void TestVideoTalkManager::theUnitAnswersTalkAudioWithItsOwnTone()
{
    // Hides the outer Heard inside this test; it gathers raw audio, not events.
    struct Heard
    {
        std::mutex mutex;
        std::vector<char> bytes;
        // Static because the library takes a plain function; the user pointer brings the collector
        // back.
        static void Callback(const char* data, int length, void* user)
        {
            auto* self = static_cast<Heard*>(user);
            std::lock_guard<std::mutex> lock(self->mutex);
            // Appended, since the answer comes in pieces and the test compares the whole.
            self->bytes.insert(self->bytes.end(), data, data + length);
        }
        size_t Size()
        {
            std::lock_guard<std::mutex> lock(mutex);
            return bytes.size();
        }
    } heard;
    QCOMPARE(RTP_Init(), 0);
    QCOMPARE(RTP_Create(), 0);
    // Set before the start, so the first audio cannot arrive without a receiver.
    QCOMPARE(RTP_SetDataReceiveCallback(&Heard::Callback, &heard), 0);
    QCOMPARE(RTP_Start(20000, "10.3.0.11", 15000), 0);
    // Silence goes out, so any tone that comes back was made by the unit and is no echo.
    const std::vector<char> silence(320, 0);
    for (int i = 0; i < 2; ++i)
        QCOMPARE(RTP_Send(silence.data(), int(silence.size())), 0);
    // Two packets of 320 bytes are answered with as many bytes, 640.
    QTRY_COMPARE(heard.Size(), size_t(640));
    QCOMPARE(m_site->Site()->TalkAudioReceived("10.3.0.11"), int64_t(640));
    const int hz = m_site->Site()->TalkToneHz("10.3.0.11");
    // Each of the two units has its own tone, so an answer from the wrong one would be noticed.
    QVERIFY(hz > 0 && hz != m_site->Site()->TalkToneHz("10.3.0.10"));
    {
        std::lock_guard<std::mutex> lock(heard.mutex);
        // Compared with one unbroken tone from position 0, so the second packet has to go on where
        // the first one stopped.
        QVERIFY(heard.bytes == Sim::Site::TalkTone(hz, 0, 640));
        QVERIFY(heard.bytes != std::vector<char>(640, 0));
    }

    // A unit whose station is offline hears nothing and answers nothing.
    QVERIFY(m_site->Site()->SetOnline(kGate, false));
    // Sending still succeeds, because it does not wait for the far side.
    QCOMPARE(RTP_Send(silence.data(), int(silence.size())), 0);
    QTest::qWait(100);
    QCOMPARE(heard.Size(), size_t(640));
    QCOMPARE(m_site->Site()->TalkAudioReceived("10.3.0.11"), int64_t(640));
    // The callback holds a pointer to the local collector, so the transfer has to end before this
    // function returns.
    RTP_Destroy();
    RTP_UnInit();
}

void TestVideoTalkManager::theRingFilesAreWaves()
{
    // Set before the logic is built and asked for its ring files.
    m_env->UseAsProgramFolder();
    TalkRecorder recorder;
    TalkLogic logic(&recorder);
    for (const std::string& path : {Talk()->GetIncomingRingFile(), Talk()->GetRingBackFile()}) {
        QFile file(QString::fromStdString(path));
        QVERIFY2(file.open(QIODevice::ReadOnly), path.c_str());
        // A wave file starts with "RIFF", four bytes of size and "WAVE", so these 12 bytes have to
        // start and end with the two marks.
        const QByteArray head = file.read(12);
        QVERIFY(head.startsWith("RIFF") && head.endsWith("WAVE"));
        // Rules out a file that is little more than a header.
        QVERIFY(file.size() > 8000);
    }
    QVERIFY(Talk()->GetIncomingRingFile() != Talk()->GetRingBackFile());
}

// Provides main() and the application object whose thread the recorder compares with. The moc
// include after it is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestVideoTalkManager)
#include "tst_videotalkmanager.moc"
