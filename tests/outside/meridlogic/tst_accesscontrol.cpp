/*
 * Drives the access-control module against a simulated site of door controllers and compares its
 * answers with the state the site ends up in. Each test loads a site, starts Logic over it, adds
 * controllers and sends requests through Access(). For door commands and rule writes a return of 0
 * only means the request was taken; its outcome comes later as an event on the library's thread.
 * AccessRecorder copies those events under a lock, and the tests poll the copies with the QTRY
 * macros. The recorder is declared before Logic, whose destructor still unregisters it.
 */
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include "meridlogic/accesscontrolrecords.h"
#include "meridlogic/accessdrawrecords.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "support/korvanetestenv.h"
#include "support/onlinedeviceid.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {

// Serial numbers of two controllers of the default site. The tests use the first as a plain
// controller with four doors and the second as one with sub-controllers, and look both up in the
// site by these serials.
const char kOffice[] = "KVAC0006";
const char kLab[] = "KVAC0023";

// What an answer or notification of the access-control module said, copied on the library's thread.
struct Heard
{
    int kind = 0;
    int eventId = 0;
    // The numeric fields below start at -1 because 0 is a real value for them: result 0 is success
    // and channel 0 the first door. A field the event did not fill can then not pass for an
    // answer.
    int result = -1;
    qint64 deviceId = -1;
    int channel = -1;
    int state = -1;
    bool open = false;
    int index = -1;
    // Filled only for the four rule-write answers; for every other event it stays false and tells
    // nothing.
    bool onCallerThread = false;
    // A copy of the records, so a test can read them after the callback has returned.
    std::vector<MeridLogic::CardInfoRecord> cards;
    std::vector<int64_t> drawnTimes;  // the times of a drawn batch's records, in order
};

// Answers and notifications arrive by two callbacks but land in one list, in the order they came;
// the kind field tells them apart afterwards.
class AccessRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }

    // Returns copies in order of arrival, so tests can index the first or second answer while the
    // library's thread goes on adding. Each call builds a new vector: a reference into one result
    // does not see later events.
    std::vector<Heard> Of(int eventId)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Heard> found;
        for (const Heard& heard : m_heard) {
            if (heard.eventId == eventId)
                found.push_back(heard);
        }
        return found;
    }
    // An event still on its way when this runs lands in the emptied list and is counted with the
    // next step. Tests therefore wait for the answers they expect before they clear.
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.clear();
    }

private:
    int Keep(const MeridLogic::LogicEvent* event)
    {
        // The same number Access() uses to fetch the module; events of other modules are
        // acknowledged and dropped.
        if (event->m_module != 6)
            return 0;
        Heard heard;
        heard.kind = event->m_kind;
        heard.eventId = event->m_eventId;
        heard.result = event->m_result;
        // Read as an observer must: by the offsets of the record.
        const char* bytes = reinterpret_cast<const char*>(event);
        // The device id takes the eight bytes from 32 to 39 and the event's own fields start at
        // 40. These offsets are not checked by the compiler: a member moved in the event gives
        // wrong values here, not a build error.
        std::memcpy(&heard.deviceId, bytes + 32, sizeof heard.deviceId);
        switch (event->m_eventId) {
        case MeridLogic::EventDoorOpened:
        case MeridLogic::EventDoorClosed:
        case MeridLogic::EventDoorAlwaysStateSet:
        case MeridLogic::EventDoorStateReported:
            // These four events share one layout, the door's channel at 40 and its state at 44,
            // each four bytes wide.
            std::memcpy(&heard.channel, bytes + 40, sizeof heard.channel);
            std::memcpy(&heard.state, bytes + 44, sizeof heard.state);
            break;
        case MeridLogic::EventDoorOpenStatusReported:
            std::memcpy(&heard.channel, bytes + 40, sizeof heard.channel);
            // The flag is one byte, so only that byte is read; a four-byte copy would take in
            // whatever follows it.
            heard.open = bytes[44] != 0;
            break;
        case MeridLogic::EventRuleEnableSet:
        case MeridLogic::EventOpenDoorRouteSet:
        case MeridLogic::EventCentralAntiPassBackSet:
        case MeridLogic::EventAbLockSet:
            std::memcpy(&heard.index, bytes + 40, sizeof heard.index);
            // Compares with the thread the tests run on. An answer given from inside the Set call
            // itself would be true here, and antiPassBackWritesAreKeptAndAnsweredOnceEach demands
            // false.
            heard.onCallerThread = QThread::currentThread() == qApp->thread();
            break;
        case MeridLogic::EventCardInfoDrawn: {
            const std::vector<MeridLogic::CardInfoRecord>* records = nullptr;
            // What sits at offset 40 is a pointer to the records, so the pointer is copied first
            // and the vector through it. A null pointer leaves the cards empty, just as an empty
            // batch does.
            std::memcpy(&records, bytes + 40, sizeof records);
            if (records)
                heard.cards = *records;
            break;
        }
        case MeridLogic::EventCardRecordsDrawn: {
            // The event id settles which type the event really has, so this cast must stay under
            // its own label. A batch without records leaves drawnTimes empty, which is how the
            // tests recognise the end of a drawing.
            const auto* batch = static_cast<const MeridLogic::AccessCardRecBatchEvent*>(event);
            for (const MeridLogic::AccessCardRecEntry& entry : *batch->m_records)
                heard.drawnTimes.push_back(entry.nTimeMs);
            break;
        }
        case MeridLogic::EventAlarmRecordsDrawn: {
            const auto* batch = static_cast<const MeridLogic::AccessAlarmRecBatchEvent*>(event);
            for (const MeridLogic::AccessAlarmRecEntry& entry : *batch->m_records)
                heard.drawnTimes.push_back(entry.nTimeMs);
            break;
        }
        default:
            break;
        }
        // Taken before the record is moved into the list, as the hook below still needs it.
        const int eventId = heard.eventId;
        {
            // The lock ends with this block, before the hook runs. The hook may call into the
            // module or read the recorder, and with this mutex still held, a second lock on the
            // same thread would never return.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_heard.push_back(std::move(heard));
        }
        if (m_onHeard)
            m_onHeard(eventId);
        return 0;
    }

public:
    // Runs on the library's thread after each event is kept; set before the events start.
    std::function<void(int eventId)> m_onHeard;

private:

    std::mutex m_mutex;
    std::vector<Heard> m_heard;
};

// Asks for the module on every call and keeps no pointer, because UnInstance() ends the logic
// after each test and the next one works with a new start. The cast gives null if module 1 is not
// a device manager.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// Reads the door from the site itself, so it shows what really happened and not what the module
// reported. An unknown serial also gives false, so a negated check needs a serial that exists; a
// door number past the end throws.
bool SiteDoorOpen(const char* serial, int door)
{
    Sim::DeviceRecord record;
    return Sim::Site::Instance()->FindBySerial(serial, &record) && record.doors.at(size_t(door)).open;
}

// The logic started over the loaded site with the module's data in dataDir and the observer registered.
struct Logic
{
    explicit Logic(const QString& dataDir, AccessRecorder* recorder) : m_recorder(recorder)
    {
        // Init comes first, as the calls below go to modules of the started logic. The observer is
        // added last, when the devices and the data folder are set.
        MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
        Access()->SetDeviceManager(Devices());
        Access()->SetDataPath(dataDir.toStdString(), std::string());
        Access()->AddObserver(recorder);
    }
    ~Logic()
    {
        // Must precede UnInstance(), since it needs the module that still holds the pointer. The
        // recorder belongs to the test and is not deleted here.
        Access()->RemoveObserver(m_recorder);
        MeridLogic::MeridLogic::UnInstance();
    }
    AccessRecorder* m_recorder;
};

} // namespace

// Slots ending in _data fill a table, and QtTest runs the slot of the same name once for each row.
// Every test builds its own site, recorder and logic, so their order does not matter.
class TestAccessControl : public QObject
{
    Q_OBJECT
private slots:
    void theDoorStateAnswerFollowsTheDoor_data();
    void theDoorStateAnswerFollowsTheDoor();
    void aKeptStateHoldsAgainstCommandsUntilBackToNormal();
    void aRemoteOpenLetsOnePersonThroughAndShutsAfterTheOpenTime();
    void cardRecordsArriveInBatchesThenAnEmptyOne();
    void aStoppedDrawingDeliversNothingMore();
    void recordDrawingsBringTheWindowOfTheLast30Days();
    void stoppedMonitoringIsKeptAcrossARestart();
    void subControllersAnswerWithTheirDoorsAndTakeANewName();
    void anOfflineControllerAnswersEveryRequestWithAnError();
    void accessRecordsAndPersonLinksAreStored();
    void antiPassBackWritesAreKeptAndAnsweredOnceEach();
    void ruleWritesOutsideTheControllerAreRefused_data();
    void ruleWritesOutsideTheControllerAreRefused();
    void ruleWritesCanBeRefusedOrGoUnanswered();
};

// Each row gives the door as configured, a command to send first and the state the controller
// should then report: 0 closed, 1 open, 2 kept closed, 7 disabled.
void TestAccessControl::theDoorStateAnswerFollowsTheDoor_data()
{
    QTest::addColumn<QByteArray>("doorXml");
    QTest::addColumn<int>("command");  // 0 none, 1 open, 2 keep closed
    QTest::addColumn<int>("state");
    QTest::newRow("closed") << QByteArray("<Door name=\"D\"/>") << 0 << 0;
    QTest::newRow("opened") << QByteArray("<Door name=\"D\"/>") << 1 << 1;
    QTest::newRow("kept closed") << QByteArray("<Door name=\"D\"/>") << 2 << 2;
    QTest::newRow("disabled") << QByteArray("<Door name=\"D\" enabled=\"false\"/>") << 0 << 7;
}

// Writes a site of one controller with the row's door, sends the row's command and then asks for
// the door's state.
void TestAccessControl::theDoorStateAnswerFollowsTheDoor()
{
    QFETCH(QByteArray, doorXml);
    QFETCH(int, command);
    QFETCH(int, state);
    KorvaneTestEnv env;
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("site.xml")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite version=\"1\"><Device kind=\"doorcontroller\" name=\"Doors\" serial=\"KVAC9001\" "
               "address=\"10.0.0.9\" typeCode=\"12\"><User name=\"admin\" password=\"Admin@1234\"/>" +
               doorXml + "</Device></SimSite>");
    // Closing writes out the buffered text; the fixture opens the file by name on the next line
    // and needs it whole.
    file.close();
    SimSiteFixture site(file.fileName());
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Doors", "10.0.0.9");
    QVERIFY(id >= 0);

    if (command == 1)
        QCOMPARE(Access()->OpenDoor(id, 0), 0);
    if (command == 2)
        QCOMPARE(Access()->SetDoorAlwaysState(id, 0, MeridLogic::DoorAlwaysClosed), 0);
    // The command's own answer is awaited first, 1151 for an open and 1153 for a kept state. Asked
    // earlier, the status could still describe the door before the command.
    if (command != 0)
        QTRY_COMPARE(recorder.Of(command == 1 ? 1151 : 1153).size(), size_t(1));
    QCOMPARE(Access()->GetDoorStatus(id, 0), 0);
    QTRY_COMPARE(recorder.Of(1154).size(), size_t(1));
    const Heard answer = recorder.Of(1154).front();
    // The status comes as the response to a request and not as a notification, although both reach
    // the recorder.
    QCOMPARE(answer.kind, int(MeridLogic::LogicEventResponse));
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.deviceId, id);
    QCOMPARE(answer.channel, 0);
    QCOMPARE(answer.state, state);
}

void TestAccessControl::aKeptStateHoldsAgainstCommandsUntilBackToNormal()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(id >= 0);

    // Both are turned down in the call itself, a state outside the known ones and then an unknown
    // device, and no event follows: the first 1153 counted below belongs to the valid request.
    QCOMPARE(Access()->SetDoorAlwaysState(id, 1, 3), -1);
    QCOMPARE(Access()->SetDoorAlwaysState(id + 1000, 1, 1), -1);

    // Always open: the door opens and a close is refused.
    QCOMPARE(Access()->SetDoorAlwaysState(id, 1, MeridLogic::DoorAlwaysOpen), 0);
    QTRY_COMPARE(recorder.Of(1153).size(), size_t(1));
    QCOMPARE(recorder.Of(1153)[0].result, 0);
    QCOMPARE(recorder.Of(1153)[0].state, 1);
    QVERIFY(SiteDoorOpen(kOffice, 1));
    // The call returns 0 because the controller is online and takes the request; the refusal is
    // the result 1 in its answer. The door is then checked in the site, as a refused close must
    // not move it.
    QCOMPARE(Access()->CloseDoor(id, 1), 0);
    QTRY_COMPARE(recorder.Of(1152).size(), size_t(1));
    QCOMPARE(recorder.Of(1152)[0].result, 1);
    QVERIFY(SiteDoorOpen(kOffice, 1));

    // Always closed: the door closes and an open, also by a granted card, is refused.
    QCOMPARE(Access()->SetDoorAlwaysState(id, 1, MeridLogic::DoorAlwaysClosed), 0);
    QTRY_COMPARE(recorder.Of(1153).size(), size_t(2));
    QVERIFY(!SiteDoorOpen(kOffice, 1));
    // The swipe itself succeeds, as the reader takes the card; that the door nevertheless stays
    // shut is checked after the open command.
    QVERIFY(site.Site()->SwipeCard(kOffice, 1, 0, "10000001"));
    QCOMPARE(Access()->OpenDoor(id, 1), 0);
    QTRY_COMPARE(recorder.Of(1151).size(), size_t(1));
    QCOMPARE(recorder.Of(1151)[0].result, 1);
    QVERIFY(!SiteDoorOpen(kOffice, 1));

    // Back to normal: commands work again.
    QCOMPARE(Access()->SetDoorAlwaysState(id, 1, MeridLogic::DoorAlwaysNormal), 0);
    QTRY_COMPARE(recorder.Of(1153).size(), size_t(3));
    QCOMPARE(Access()->OpenDoor(id, 1), 0);
    QTRY_COMPARE(recorder.Of(1151).size(), size_t(2));
    // Index 1 is the second open answer; index 0 is the one refused while the door was kept
    // closed.
    QCOMPARE(recorder.Of(1151)[1].result, 0);
    QVERIFY(SiteDoorOpen(kOffice, 1));
}

// The door a client opens shuts again after its open time, as the controller reports it (the client logs
// "Door Close" from that report); a second open within the time starts the time anew. A close command or a
// door kept open is not undone by the time running out.
void TestAccessControl::aRemoteOpenLetsOnePersonThroughAndShutsAfterTheOpenTime()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(id >= 0);
    constexpr int kHoldMs = 600;
    Sim::SimDoorConfig config;
    // The door's settings are read first and only the hold time is changed, so the rest stay as
    // the site defines them.
    QVERIFY(site.Site()->DoorConfig(kOffice, 2, &config));
    config.unlockHoldMs = kHoldMs;
    QVERIFY(site.Site()->SetDoorConfig(kOffice, 2, config));
    std::mutex mutex;
    std::vector<std::pair<bool, qint64>> changes;   // open, ms since the start
    QElapsedTimer clock;
    clock.start();
    // The handler writes to locals of this test by reference, possibly from another thread, hence
    // the lock. It has to be removed at the end, before those locals go out of scope.
    const int observer = site.Site()->AddObserver([&](const Sim::SiteEvent& event) {
        if (event.kind == Sim::SiteEvent::DoorStateChanged && event.serialNumber == kOffice && event.index == 2) {
            std::lock_guard<std::mutex> lock(mutex);
            changes.emplace_back(event.active, clock.elapsed());
        }
    });
    // Hands out a copy taken under the lock, so the checks work on a list that cannot grow under
    // them.
    const auto seen = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        return changes;
    };

    // One open: the door opens, then shuts by itself no sooner than its open time.
    QCOMPARE(Access()->OpenDoor(id, 2), 0);
    QTRY_COMPARE(recorder.Of(MeridLogic::EventDoorOpened).size(), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventDoorOpened)[0].result, 0);
    QTRY_COMPARE(seen().size(), size_t(2));
    QVERIFY(seen()[0].first && !seen()[1].first);
    // The times are taken when the observer hears of a change, not when the door moves, so 50 ms
    // are allowed for the difference: 550 of the 600 ms suffice.
    QVERIFY2(seen()[1].second - seen()[0].second >= kHoldMs - 50, qPrintable(QString::number(seen()[1].second)));
    QVERIFY(!SiteDoorOpen(kOffice, 2));

    // Opened again within its time: it shuts once, the open time after the second open.
    QCOMPARE(Access()->OpenDoor(id, 2), 0);
    // Two changes are there from the first round, so the third is this opening. Only then does the
    // half hold time start to count.
    QTRY_COMPARE(seen().size(), size_t(3));
    QTest::qWait(kHoldMs / 2);
    // Taken before the command, so the time measured from here can only be longer than the door's
    // real open time, and a slow machine does not make the check fail.
    const qint64 second = clock.elapsed();
    QCOMPARE(Access()->OpenDoor(id, 2), 0);
    // True once the latest change is a shut at least 550 ms after the second open. The list is
    // copied once, so both conditions look at the same change.
    const auto shutAfterSecond = [&] {
        const auto all = seen();
        return !all.back().first && all.back().second - second >= kHoldMs - 50;
    };
    QTRY_VERIFY_WITH_TIMEOUT(shutAfterSecond(), KorvaneTest::WaitMs(10000));
    // Nothing shut it meanwhile (a time that ran out before the second open, on a slow machine, shut it
    // before that open took hold).
    for (const auto& change : seen())
        QVERIFY2(change.first || change.second <= second + 50 || change.second >= second + kHoldMs - 50,
                 qPrintable(QString::number(change.second - second)));

    // Kept open: the time running out leaves it open.
    QCOMPARE(Access()->SetDoorAlwaysState(id, 2, MeridLogic::DoorAlwaysOpen), 0);
    // The kept state must have taken hold before the next open, or the test would only repeat the
    // ordinary open.
    QTRY_VERIFY(SiteDoorOpen(kOffice, 2));
    QCOMPARE(Access()->OpenDoor(id, 2), 0);
    // The four opens are the first one, the pair sent within one hold time, and this one.
    QTRY_COMPARE(recorder.Of(MeridLogic::EventDoorOpened).size(), size_t(4));
    // Twice the hold time, 1200 ms, gives the timer started by this open ample room to run out.
    QTest::qWait(kHoldMs * 2);
    QVERIFY(SiteDoorOpen(kOffice, 2));
    site.Site()->RemoveObserver(observer);
}

// One request gives one answer, 1162, and then a series of notifications, 1170, each with some of
// the cards. An empty batch closes the series, so a receiver can tell the end without knowing the
// number of cards.
void TestAccessControl::cardRecordsArriveInBatchesThenAnEmptyOne()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(id >= 0);

    QCOMPARE(Access()->StartDrawCardInfo(id), 0);
    // Five cards come as batches of four and one, followed by the empty one. Waiting for the third
    // batch ensures the earlier two are there to be read.
    QTRY_COMPARE(recorder.Of(1170).size(), size_t(3));
    QCOMPARE(recorder.Of(1162).size(), size_t(1));
    QCOMPARE(recorder.Of(1162)[0].result, 0);
    const std::vector<Heard> batches = recorder.Of(1170);
    QCOMPARE(batches[0].cards.size(), size_t(4));
    QCOMPARE(batches[1].cards.size(), size_t(1));
    QVERIFY(batches[2].cards.empty());
    for (const Heard& batch : batches) {
        // Batches are sent as notifications, since only the start was asked for; each still names
        // its device, so batches of several controllers could be told apart.
        QCOMPARE(batch.kind, int(MeridLogic::LogicEventNotify));
        QCOMPARE(batch.result, 0);
        QCOMPARE(batch.deviceId, id);
    }
    // Nothing after the empty batch.
    QTest::qWait(150);
    QCOMPARE(recorder.Of(1170).size(), size_t(3));

    const MeridLogic::CardInfoRecord& alice = batches[0].cards[0];
    QCOMPARE(QByteArray(alice.strCardNo.c_str()), QByteArray("10000001"));
    // The controller's own user ID, beyond any client person's.
    QCOMPARE(QByteArray(alice.strUserID.c_str()), QByteArray("9000001001"));
    QCOMPARE(QByteArray(alice.strUserName.c_str()), QByteArray("Alice Moreau"));
    QCOMPARE(QByteArray(alice.strPassword.c_str()), QByteArray("2580"));
    QCOMPARE(alice.nFingerprintCount, 3);
    QCOMPARE(alice.nFingerprintSize, 256);
    // The third slot is the last one in use with a count of 3, so it must hold data. The next
    // check makes sure the slots are not copies of one print.
    QVERIFY(QByteArray(alice.fingerprints[2], 256) != QByteArray(256, '\0'));
    QVERIFY(QByteArray(alice.fingerprints[0], 256) != QByteArray(alice.fingerprints[1], 256));
    QVERIFY(alice.nPhotoSize > 0 && alice.nPhotoSize <= 204800);
    // Decodes exactly nPhotoSize bytes, so a size that cuts the picture short or a wrong format is
    // likely to show here.
    QVERIFY(!QImage::fromData(reinterpret_cast<const uchar*>(alice.photo), alice.nPhotoSize, "JPG").isNull());

    const MeridLogic::CardInfoRecord& bruno = batches[0].cards[1];
    QCOMPARE(bruno.nCardType, 1);
    QCOMPARE(bruno.nFingerprintCount, 1);
    QCOMPARE(bruno.nFingerprintSize, 810);
    // With a count of 1 only slot 0 is in use; the following one must be zeroed and not carry
    // bytes of another card.
    QVERIFY(QByteArray(bruno.fingerprints[1], 810) == QByteArray(810, '\0'));
    const MeridLogic::CardInfoRecord& chen = batches[0].cards[2];
    QCOMPARE(chen.nPhotoSize, 0);
    QCOMPARE(chen.nFingerprintCount, 0);
    QCOMPARE(batches[0].cards[3].nCardType, 4);
    // A controller's user ID may contain letters, so it has to be handled as text and never turned
    // into a number.
    QCOMPARE(QByteArray(batches[1].cards[0].strUserID.c_str()), QByteArray("10A7"));
}

// Stops a drawing from inside the delivery of its first batch, the moment when the next batches
// are still to come.
void TestAccessControl::aStoppedDrawingDeliversNothingMore()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(id >= 0);

    // The dialog closes while the first batch is being handed over.
    std::atomic<int> stopped{1};
    // Runs on the library's thread, so the result is kept in an atomic the test thread can read.
    // It starts at 1 and becomes 0 when the stop succeeds, so the stop is not sent again. The hook
    // must be in place before the drawing starts.
    recorder.m_onHeard = [&](int eventId) {
        if (eventId == MeridLogic::EventCardInfoDrawn && stopped == 1)
            stopped = Access()->StopDrawCardInfo(id);
    };
    QCOMPARE(Access()->StartDrawCardInfo(id), 0);
    QTRY_COMPARE(recorder.Of(1170).size(), size_t(1));
    // Batches that slip through would come shortly after the first, so the count is read again
    // after a pause.
    QTest::qWait(150);
    QCOMPARE(recorder.Of(1170).size(), size_t(1));
    QCOMPARE(stopped.load(), 0);
    // The drawing is already over, and stopping one that does not run returns -1.
    QCOMPARE(Access()->StopDrawCardInfo(id), -1);

    // A new drawing starts from the first card again.
    recorder.m_onHeard = nullptr;
    // Without the clear, the batch from the stopped drawing would count towards the three awaited
    // below.
    recorder.Clear();
    QCOMPARE(Access()->StartDrawCardInfo(id), 0);
    QTRY_COMPARE(recorder.Of(1170).size(), size_t(3));
    // The same first card as in a fresh drawing shows that the stopped one left no reading
    // position behind.
    QCOMPARE(QByteArray(recorder.Of(1170)[0].cards.at(0).strCardNo.c_str()), QByteArray("10000001"));
}

void TestAccessControl::recordDrawingsBringTheWindowOfTheLast30Days()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 id = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(id >= 0);
    // The LL suffix makes the products 64 bits wide: 40 days are 3,456,000,000 ms, more than a
    // 32-bit int holds.
    const qint64 day = 24LL * 3600 * 1000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();

    // Card records asked for 40 days back: the controller keeps 30 of them, oldest first, the last batch empty.
    const int handle = Access()->StartDrawCardRecord(id, now - 40 * day, now + day);
    // Unlike StartDrawCardInfo, where 0 means success, this call returns a handle and 0 would mean
    // it did not start.
    QVERIFY(handle != 0);
    // The number of batches is not fixed here, so the test waits until the latest one is empty,
    // which marks the end.
    QTRY_VERIFY(!recorder.Of(MeridLogic::EventCardRecordsDrawn).empty() &&
                recorder.Of(MeridLogic::EventCardRecordsDrawn).back().drawnTimes.empty());
    QCOMPARE(recorder.Of(MeridLogic::EventCardRecordDrawStarted).size(), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventCardRecordDrawStarted)[0].result, 0);
    std::vector<int64_t> times;
    for (const Heard& batch : recorder.Of(MeridLogic::EventCardRecordsDrawn)) {
        QCOMPARE(batch.result, 0);
        QCOMPARE(batch.deviceId, id);
        // Batches are joined in the order they arrived, so the sort check below also covers the
        // step from one batch to the next.
        times.insert(times.end(), batch.drawnTimes.begin(), batch.drawnTimes.end());
    }
    // The site keeps four card records a day, so 30 days give 120, although 40 days were asked
    // for.
    QCOMPARE(times.size(), size_t(30 * 4));
    QVERIFY(std::is_sorted(times.begin(), times.end()));
    QVERIFY(times.front() >= now - 30 * day && times.back() <= now);

    // Alarm records of a shorter window; a stop while its first batch is handed over ends it there.
    recorder.Clear();
    std::atomic<int> stopped{1};
    recorder.m_onHeard = [&](int eventId) {
        if (eventId == MeridLogic::EventAlarmRecordsDrawn && stopped == 1)
            stopped = Access()->StopDrawAlarmRecord(id);
    };
    QVERIFY(Access()->StartDrawAlarmRecord(id, now - 10 * day, now + day) != 0);
    // The stop has its own answer event, so waiting for it shows the stop was carried out before
    // the batches are counted.
    QTRY_COMPARE(recorder.Of(MeridLogic::EventAlarmRecordDrawStopped).size(), size_t(1));
    QTest::qWait(150);
    QCOMPARE(recorder.Of(MeridLogic::EventAlarmRecordsDrawn).size(), size_t(1));
    const std::vector<int64_t> first = recorder.Of(MeridLogic::EventAlarmRecordsDrawn)[0].drawnTimes;
    // A full first batch is 16 records, and the stop inside its delivery does not cut it short.
    QCOMPARE(first.size(), size_t(16));
    QVERIFY(first.front() >= now - 10 * day);
    QCOMPARE(stopped.load(), 0);
    // The hook refers to a local variable and would react to later drawings, so it is taken out
    // once its part is done.
    recorder.m_onHeard = nullptr;

    // An offline controller answers the start and its one batch with failures.
    recorder.Clear();
    QVERIFY(site.Site()->SetOnline("KVAC0006", false));
    // Even offline the start returns a handle; the failure appears as result 1 in the start's
    // answer and in the single batch.
    QVERIFY(Access()->StartDrawDeviceLog(id) != 0);
    QTRY_COMPARE(recorder.Of(MeridLogic::EventDeviceLogDrawn).size(), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceLogDrawStarted).at(0).result, 1);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceLogDrawn)[0].result, 1);
}

// Stops monitoring on two controllers, starts it again on one, and then restarts the logic on the
// same data folder to see which stop was remembered.
void TestAccessControl::stoppedMonitoringIsKeptAcrossARestart()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    // Declared outside the block because the id is used after the restart, where the device must
    // still be known by the same number.
    qint64 office = -1;
    {
        // The end of the block destroys this Logic and with it the running logic, which stands for
        // the client being closed. The environment outside the block keeps the folder for the
        // second start.
        Logic logic(env.ConfigDir(), &recorder);
        office = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
        const qint64 lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
        QVERIFY(office >= 0 && lab >= 0);
        QCOMPARE(Access()->StopRealTimeMonitor(office), 0);
        QCOMPARE(Access()->StopRealTimeMonitor(lab), 0);
        QCOMPARE(Access()->StartRealTimeMonitor(lab), 0);
        // Two stops and one start are answered by two different events, so their counts are added
        // up to three in one wait.
        QTRY_COMPARE(recorder.Of(MeridLogic::EventMonitorStarted).size() +
                         recorder.Of(MeridLogic::EventMonitorStopped).size(),
                     size_t(3));
        QCOMPARE(recorder.Of(MeridLogic::EventMonitorStopped)[0].result, 0);
        Sim::DeviceRecord record;
        QVERIFY(site.Site()->FindBySerial(kOffice, &record));
        QVERIFY(!record.monitored);
        int rows = 0;
        int columns = 0;
        const auto table = Access()->GetStopMonitorTable(rows, columns);
        // Only the office counts, as the lab's monitoring was started again. The row count leaves
        // out the heading, which is table row 0, so the first device is table[1].
        QCOMPARE(rows, 1);
        QCOMPARE(columns, 3);
        QCOMPARE(QByteArray(table[1][0].c_str()), QByteArray("Office Doors"));
        QCOMPARE(QByteArray(table[1][2].c_str()), QByteArray("192.168.1.120"));
    }
    // The client starts again: the controller's monitoring is still stopped.
    Logic logic(env.ConfigDir(), &recorder);
    // No device is added after the restart and no stop is sent, so the answer can only come from
    // what was stored in the data folder.
    QVERIFY(Access()->IsMonitorStopped(office));
    int rows = 0;
    int columns = 0;
    const auto table = Access()->GetStopMonitorTable(rows, columns);
    QCOMPARE(rows, 1);
    QCOMPARE(QByteArray(table[0][1].c_str()), QByteArray("Device ID"));
    // The id column holds the number as text, and it must match the id given before the restart.
    QCOMPARE(QByteArray(table[1][1].c_str()), QByteArray::number(office));
}

// Checks how a controller with sub-controllers differs from a plain one: it lists its doors by
// sub-controller, lets them be renamed, and answers a status request with a different event.
void TestAccessControl::subControllersAnswerWithTheirDoorsAndTakeANewName()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    const qint64 office = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(lab >= 0 && office >= 0);

    QVERIFY(Access()->GetSubControls(office).empty());
    std::vector<MeridLogic::SubControlInfo> subs = Access()->GetSubControls(lab);
    QCOMPARE(subs.size(), size_t(2));
    QCOMPARE(subs[0].nNumber, 1);
    // Sub-controllers are numbered from 1 but doors from 0, so number 1 has doors 0 and 1 and
    // number 2 has doors 2 and 3.
    QCOMPARE(subs[0].doors, (std::vector<int32_t>{0, 1}));
    QVERIFY(subs[0].bBidirectional);
    QCOMPARE(subs[1].doors, (std::vector<int32_t>{2, 3}));
    QVERIFY(!subs[1].bBidirectional);

    // An empty name is refused in the call and gives no event. A sub-controller that does not
    // exist passes the call and fails in its answer, so two answers follow from three calls.
    QCOMPARE(Access()->SetSubControlName(lab, 2, std::string()), -1);
    QCOMPARE(Access()->SetSubControlName(lab, 2, "North Wing"), 0);
    QCOMPARE(Access()->SetSubControlName(lab, 9, "Nowhere"), 0);
    QTRY_COMPARE(recorder.Of(1179).size(), size_t(2));
    QCOMPARE(recorder.Of(1179)[0].result, 0);
    QCOMPARE(recorder.Of(1179)[1].result, 1);
    QCOMPARE(QByteArray(Access()->GetSubControls(lab)[1].strName.c_str()), QByteArray("North Wing"));

    // A controller with sub-controllers tells only whether its door is open.
    QCOMPARE(Access()->OpenDoor(lab, 0), 0);
    // The open has to be confirmed before the status is asked for, or door 0 could still be
    // reported as closed.
    QTRY_COMPARE(recorder.Of(1151).size(), size_t(1));
    QCOMPARE(Access()->GetDoorStatus(lab, 0), 0);
    QCOMPARE(Access()->GetDoorStatus(lab, 1), 0);
    QTRY_COMPARE(recorder.Of(1155).size(), size_t(2));
    for (const Heard& answer : recorder.Of(1155)) {
        QCOMPARE(answer.result, 0);
        // Only door 0 was opened. Comparing by channel makes the check independent of the order in
        // which the two answers arrive.
        QCOMPARE(answer.open, answer.channel == 0);
    }
    QVERIFY(recorder.Of(1154).empty());
}

// Separates three cases: a known but offline device answers with an error event, an unknown device
// is refused in the call, and a device lost during a drawing ends it with an error batch.
void TestAccessControl::anOfflineControllerAnswersEveryRequestWithAnError()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    QVERIFY(lab >= 0);
    QVERIFY(site.Site()->SetOnline(kLab, false));
    // The site goes offline at once but the logic notices later, so the requests wait until it
    // knows.
    QTRY_VERIFY(!Devices()->IsDeviceOnline(lab));

    QCOMPARE(Access()->GetDoorStatus(lab, 0), 0);
    QCOMPARE(Access()->SetDoorAlwaysState(lab, 0, MeridLogic::DoorAlwaysOpen), 0);
    QCOMPARE(Access()->SetSubControlName(lab, 1, "Gone"), 0);
    QCOMPARE(Access()->StartDrawCardInfo(lab), 0);
    QTRY_COMPARE(recorder.Of(1162).size(), size_t(1));
    QTRY_COMPARE(recorder.Of(1155).size(), size_t(1));
    QTRY_COMPARE(recorder.Of(1153).size(), size_t(1));
    QTRY_COMPARE(recorder.Of(1179).size(), size_t(1));
    for (int eventId : {1155, 1153, 1179, 1162})
        QCOMPARE(recorder.Of(eventId)[0].result, 1);
    QTest::qWait(100);
    // When the start has failed, no batch may follow, not even the empty closing one.
    QVERIFY(recorder.Of(1170).empty());
    // Unknown devices are refused at once.
    QCOMPARE(Access()->GetDoorStatus(lab + 1000, 0), -1);
    QCOMPARE(Access()->StartDrawCardInfo(lab + 1000), -1);

    // A controller that drops out in the middle of a drawing ends it with an error batch.
    QVERIFY(site.Site()->SetOnline(kLab, true));
    QTRY_VERIFY(Devices()->IsDeviceOnline(lab));
    recorder.Clear();
    QCOMPARE(Access()->StartDrawCardInfo(lab), 0);
    // Goes offline right after the start, so the drop falls into the running drawing. The receiver
    // must still get a last batch, otherwise it would wait for the end without limit.
    QVERIFY(site.Site()->SetOnline(kLab, false));
    QTRY_VERIFY(!recorder.Of(1170).empty());
    QTest::qWait(100);
    QCOMPARE(recorder.Of(1170).size(), size_t(1));
    // The error sets this closing batch apart from an ordinary one, which is empty too but has
    // result 0.
    QCOMPARE(recorder.Of(1170)[0].result, 1);
    QVERIFY(recorder.Of(1170)[0].cards.empty());

    // A reboot is refused while offline; an online controller goes down and comes back by itself.
    QVERIFY(!site.Site()->Reboot(kLab));
    QVERIFY(site.Site()->SetOnline(kLab, true));
    QTRY_VERIFY(Devices()->IsDeviceOnline(lab));
    QVERIFY(site.Site()->Reboot(kLab, 1000));
    // The offline phase must be seen first: the controller is still online right after the call,
    // so the wait for online alone would pass before the reboot began.
    QTRY_VERIFY(!Devices()->IsDeviceOnline(lab));
    QTRY_VERIFY_WITH_TIMEOUT(Devices()->IsDeviceOnline(lab), 10000);
    Sim::DeviceRecord record;
    QVERIFY(site.Site()->FindBySerial(kLab, &record));
    // Only the reboot that took place is counted, not the one refused while offline.
    QCOMPARE(record.reboots, 1);
}

// Sends four kinds of rule write online and then offline, and checks both the answers and what the
// controller has stored.
void TestAccessControl::antiPassBackWritesAreKeptAndAnsweredOnceEach()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    QVERIFY(lab >= 0);

    MeridLogic::AcsCentralAntiPassBack_t rule;
    rule.nRuleIndex = 2;
    // Each group gives its number of readers and then the readers. The controller keeps just the
    // reader lists, as the check below shows.
    rule.vecReaderGroups = {{2, {"1", "3"}}, {1, {"2"}}};
    rule.nTimeZoneIndex = 4;
    rule.bEnable = true;
    rule.strName = "Loop";
    MeridLogic::AbLockConfig lock;
    lock.nLockIndex = 1;
    lock.vecDoorGroups = {{2, {1, 2}}};
    lock.strName = "Vault";
    // Takes the rule by reference, so the second call sends the name changed in between. The
    // indexes stay the same and the same answers can be expected both times.
    const auto sendAll = [&] {
        QCOMPARE(Access()->SetRuleEnable(lab, 1, true), 0);
        QCOMPARE(Access()->SetOpenDoorRoute(lab, 3, {{"1", "2"}, {"3"}}), 0);
        QCOMPARE(Access()->SetCentralAntiPassBack(lab, rule), 0);
        QCOMPARE(Access()->SetAbLock(lab, lock), 0);
    };
    // Event id and the index it must return. The four indexes are those used in the calls above,
    // such as 3 for the route and 2 for the centralised rule.
    const std::pair<int, int> answers[] = {{1157, 1}, {1159, 3}, {1182, 2}, {1184, 1}};
    sendAll();
    for (const auto& answer : answers) {
        QTRY_COMPARE(recorder.Of(answer.first).size(), size_t(1));
        const Heard heard = recorder.Of(answer.first)[0];
        QCOMPARE(heard.result, 0);
        QCOMPARE(heard.deviceId, lab);
        QCOMPARE(heard.index, answer.second);
        // Answers have to come from another thread, never from inside the Set call.
        QVERIFY(!heard.onCallerThread);
    }
    Sim::DeviceRecord record;
    // The record is a copy of the controller's state at this moment, so it has to be fetched again
    // after the offline writes.
    QVERIFY(site.Site()->FindBySerial(kLab, &record));
    const Sim::SimAuthority& kept = record.authority;
    QCOMPARE(kept.ruleEnable, (std::map<int, bool>{{1, true}}));
    QCOMPARE(kept.openDoorRoutes.at(3), (std::vector<std::vector<std::string>>{{"1", "2"}, {"3"}}));
    QCOMPARE(kept.centralAntiPassBacks.at(2).readerGroups, (std::vector<std::vector<std::string>>{{"1", "3"}, {"2"}}));
    QCOMPARE(kept.centralAntiPassBacks.at(2).timeZoneIndex, 4);
    QVERIFY(kept.centralAntiPassBacks.at(2).enable);
    QCOMPARE(kept.abLocks.at(1).doorGroups, (std::vector<std::vector<int32_t>>{{1, 2}}));
    // The lock's enable flag was never set above, and it must arrive as off.
    QVERIFY(!kept.abLocks.at(1).enable);

    // Offline: each is still answered once, with an error, and the controller keeps what it had.
    QVERIFY(site.Site()->SetOnline(kLab, false));
    QTRY_VERIFY(!Devices()->IsDeviceOnline(lab));
    recorder.Clear();
    rule.strName = "Changed";
    sendAll();
    for (const auto& answer : answers) {
        QTRY_COMPARE(recorder.Of(answer.first).size(), size_t(1));
        QCOMPARE(recorder.Of(answer.first)[0].result, 1);
    }
    QVERIFY(site.Site()->FindBySerial(kLab, &record));
    // The old name shows that the failed write did not reach the controller, not even in part of
    // the rule.
    QCOMPARE(record.authority.centralAntiPassBacks.at(2).name, std::string("Loop"));
    // Unknown devices are refused at once, without an answer.
    QCOMPARE(Access()->SetRuleEnable(lab + 1000, 0, true), -1);
    QCOMPARE(Access()->SetAbLock(lab + 1000, lock), -1);
}

void TestAccessControl::ruleWritesOutsideTheControllerAreRefused_data()
{
    // Office Doors: four doors, no sub-controllers. Lab Doors: centralised.
    QTest::addColumn<bool>("central");
    QTest::addColumn<int>("eventId");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("result");
    // Indexes start at 0, so with four doors 3 is the last valid one and 4 the first refused.
    // Routes have the same limit, while centralised rules end at 2. The last column is the result
    // in the answer: 0 taken, 1 refused.
    QTest::newRow("last door") << false << 1157 << 3 << 0;
    QTest::newRow("past the last door") << false << 1157 << 4 << 1;
    QTest::newRow("fourth route") << false << 1159 << 3 << 0;
    QTest::newRow("fifth route") << false << 1159 << 4 << 1;
    QTest::newRow("centralised rule on a plain controller") << false << 1182 << 0 << 1;
    QTest::newRow("third centralised rule") << true << 1182 << 2 << 0;
    QTest::newRow("fourth centralised rule") << true << 1182 << 3 << 1;
    QTest::newRow("interlock on a plain controller") << false << 1184 << 0 << 1;
    QTest::newRow("fourth interlock") << true << 1184 << 3 << 1;
}

// Sends one write for the row's event to the row's controller, then compares the answer and the
// number of rules stored.
void TestAccessControl::ruleWritesOutsideTheControllerAreRefused()
{
    QFETCH(bool, central);
    QFETCH(int, eventId);
    QFETCH(int, index);
    QFETCH(int, result);
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 device = central ? AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121")
                                  : AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    QVERIFY(device >= 0);
    MeridLogic::AcsCentralAntiPassBack_t rule;
    // Only the index is set, so a refusal comes from the index or the kind of controller and not
    // from the other fields.
    rule.nRuleIndex = uint32_t(index);
    MeridLogic::AbLockConfig lock;
    lock.nLockIndex = index;
    switch (eventId) {
    // Every call returns 0, also for an index outside the range: the limits show only in the
    // answer, so a caller must not take the return value for success.
    case 1157: QCOMPARE(Access()->SetRuleEnable(device, index, true), 0); break;
    case 1159: QCOMPARE(Access()->SetOpenDoorRoute(device, index, {{"1"}, {"2"}}), 0); break;
    case 1182: QCOMPARE(Access()->SetCentralAntiPassBack(device, rule), 0); break;
    default: QCOMPARE(Access()->SetAbLock(device, lock), 0); break;
    }
    QTRY_COMPARE(recorder.Of(eventId).size(), size_t(1));
    QCOMPARE(recorder.Of(eventId)[0].result, result);
    // A refused write still returns the index it was sent with, so the caller can match the error
    // to its request.
    QCOMPARE(recorder.Of(eventId)[0].index, index);
    Sim::DeviceRecord record;
    QVERIFY(site.Site()->FindBySerial(central ? kLab : kOffice, &record));
    const Sim::SimAuthority& kept = record.authority;
    // Adds up all four kinds of rule, so a write that ends up under the wrong kind is noticed, and
    // a refused one must leave the sum at 0.
    const size_t written = kept.ruleEnable.size() + kept.openDoorRoutes.size() + kept.centralAntiPassBacks.size() +
                           kept.abLocks.size();
    QCOMPARE(written, size_t(result == 0 ? 1 : 0));
}

void TestAccessControl::ruleWritesCanBeRefusedOrGoUnanswered()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    Logic logic(env.ConfigDir(), &recorder);
    const qint64 office = AddOnlineLogicDevice(Devices(), "Office Doors", "192.168.1.120");
    const qint64 lab = AddOnlineLogicDevice(Devices(), "Lab Doors", "192.168.1.121");
    QVERIFY(office >= 0 && lab >= 0);

    // One more write taken, then refusals: the refused one leaves the controller as it was.
    Sim::SimAuthorityFaults faults;
    faults.ruleAnswer = Sim::SimConfigAnswer::Refuse;
    // Lets one write pass before the refusals begin: rule 0 is stored and rule 1 gets result 1.
    faults.ruleWritesBeforeFault = 1;
    QVERIFY(site.Site()->SetAuthorityFaults(kOffice, faults));
    QCOMPARE(Access()->SetRuleEnable(office, 0, true), 0);
    QCOMPARE(Access()->SetRuleEnable(office, 1, true), 0);
    QTRY_COMPARE(recorder.Of(1157).size(), size_t(2));
    QCOMPARE(recorder.Of(1157)[0].result, 0);
    QCOMPARE(recorder.Of(1157)[1].result, 1);
    Sim::DeviceRecord record;
    QVERIFY(site.Site()->FindBySerial(kOffice, &record));
    QCOMPARE(record.authority.ruleEnable, (std::map<int, bool>{{0, true}}));

    // A silent controller answers nothing: the other controller's later request is answered alone.
    faults = Sim::SimAuthorityFaults();
    // The faults were set back to their defaults first; otherwise the one write allowed above
    // would apply here too and the office would answer.
    faults.ruleAnswer = Sim::SimConfigAnswer::Silent;
    QVERIFY(site.Site()->SetAuthorityFaults(kOffice, faults));
    recorder.Clear();
    QCOMPARE(Access()->SetOpenDoorRoute(office, 0, {{"1"}, {"2"}}), 0);
    QCOMPARE(Access()->SetOpenDoorRoute(lab, 0, {{"1"}, {"2"}}), 0);
    QTRY_COMPARE(recorder.Of(1159).size(), size_t(1));
    QCOMPARE(recorder.Of(1159)[0].deviceId, lab);
    // A silent controller not only withholds the answer but also leaves the route unwritten.
    QVERIFY(site.Site()->FindBySerial(kOffice, &record));
    QVERIFY(record.authority.openDoorRoutes.empty());
}

// Stores access records and the links of persons and departments, and reads them back with values
// that are easily damaged on the way.
void TestAccessControl::accessRecordsAndPersonLinksAreStored()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    QVERIFY(site.Loaded());
    AccessRecorder recorder;
    {
        // Without a data folder nothing is stored.
        MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
        // The logic is started without SetDataPath here, and with nowhere to store, both calls
        // must return -1 and not pretend success.
        QCOMPARE(Access()->SaveAccessRecord(MeridLogic::AccessEventRecord_t(), false), -1);
        QCOMPARE(Access()->AddPersonLink(MeridLogic::PersonLink_t{7, 3, "a", "b"}), -1);
        // Ends this bare start so that Logic below begins anew, this time with a data folder.
        MeridLogic::MeridLogic::UnInstance();
    }
    Logic logic(env.ConfigDir(), &recorder);
    MeridLogic::AccessEventRecord_t record;
    // The two ids need more than 32 bits, and the person id 4,000,000,000 is above the signed
    // 32-bit limit of 2,147,483,647. Storing any of them in a narrower column or variable would
    // change it.
    record.nChannelID = 7000000001LL;
    record.nDeviceID = 9000000002LL;
    record.nDoorNo = 3;
    record.nPersonID = 4000000000u;
    record.strCardNo = "10000001";
    // Both kinds of quotes and a piece of SQL: the name must be stored as plain data and come back
    // unchanged, without ending the statement early.
    record.strPersonName = "O'Brien \"Ann\"; DROP TABLE access_record";
    record.nEventType = 109;
    record.strEventTime = "2024-02-29 10:00:00";
    record.nDirection = 1;
    record.nCardType = 4;
    QCOMPARE(Access()->SaveAccessRecord(record, false), 0);
    record.nEventType = 20001;
    QCOMPARE(Access()->SaveAccessRecord(record, true), 0);
    const std::vector<MeridLogic::AccessEventRecord_t> stored = Access()->StoredAccessRecords(10);
    QCOMPARE(stored.size(), size_t(2));
    // The newest record comes first: type 20001 was saved second and stands at index 0, the
    // earlier one at index 1.
    QCOMPARE(stored[0].nEventType, 20001);
    QCOMPARE(stored[1].nChannelID, record.nChannelID);
    QCOMPARE(stored[1].nDeviceID, record.nDeviceID);
    QCOMPARE(stored[1].nPersonID, record.nPersonID);
    QCOMPARE(QByteArray(stored[1].strPersonName.c_str()), QByteArray(record.strPersonName.c_str()));
    QCOMPARE(stored[1].nCardType, 4);

    // Person code 0 is refused, so only the link of person 7 is stored.
    QCOMPARE(Access()->AddPersonLink(MeridLogic::PersonLink_t{0, 3, "a", "b"}), -1);
    QCOMPARE(Access()->AddPersonLink(MeridLogic::PersonLink_t{7, 3, "2024-02-28 10:00:00", "2034-02-28 10:00:00"}), 0);
    QCOMPARE(Access()->AddDepartmentLink(MeridLogic::PersonLink_t{2, 5, "s", "e"}), 0);
    std::vector<MeridLogic::PersonLink_t> links;
    QCOMPARE(Access()->GetPersonLinks(7, links), 0);
    QCOMPARE(links.size(), size_t(1));
    QCOMPARE(links[0].nLinkID, qint64(3));
    // A person without links is no error: the call returns 0 and empties the vector, which still
    // held the link of person 7.
    QCOMPARE(Access()->GetPersonLinks(8, links), 0);
    QVERIFY(links.empty());
    QCOMPARE(Access()->GetDepartmentLinks(links), 0);
    QCOMPARE(links.size(), size_t(1));
    QCOMPARE(links[0].nPersonCode, qint64(2));

    // A deleted person's links go; a department of the same number keeps its own.
    QCOMPARE(Access()->AddDepartmentLink(MeridLogic::PersonLink_t{7, 6, "s", "e"}), 0);
    // Person 7 and department 7 share a number, so the deletion has to look at the kind of link as
    // well as the number.
    QCOMPARE(Access()->DeletePerson(7), 0);
    QCOMPARE(Access()->DeletePersonCards(7), 0);
    QCOMPARE(Access()->GetPersonLinks(7, links), 0);
    QVERIFY(links.empty());
    QCOMPARE(Access()->GetDepartmentLinks(links), 0);
    // Departments 2 and 7 both remain after the person with number 7 is gone.
    QCOMPARE(links.size(), size_t(2));
}

// Creates the application object before the tests run; the recorder asks it for the main thread.
QTEST_MAIN(TestAccessControl)
#include "tst_accesscontrol.moc"
