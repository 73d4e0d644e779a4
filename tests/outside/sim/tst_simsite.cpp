/*
 * Exercises a simulated site of devices: loading it from XML, searching, logging in, changing
 * addresses, driving doors and alarms, and the record schedule and tagged frames that go with it.
 * A test that needs a site builds its own SimSiteFixture and calls the site on the test thread,
 * while search answers and site events come back on another thread. Results are therefore gathered
 * under a mutex or in atomics, and awaited with the QTRY macros. The record hour shift and the
 * picture change are read and set through free or static functions, not through a site object, so
 * a value set there outlasts the call that set it.
 */
#include <QtTest>
#include <QTemporaryDir>
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "sim/simframe.h"
#include "sim/simframedrawer.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {
const std::string kRecorder = "KVN16A0001";
const std::string kCamera = "KVC4B0002";
const std::string kDoors = "KVAC0006";
const std::string kStation = "KVVT0007";

// Collects site events from the dispatcher thread.
struct EventLog
{
    std::mutex mutex;
    std::vector<Sim::SiteEvent> events;
    // A set, so a size of one shows that a single thread delivered all the events logged so far.
    std::set<std::thread::id> threads;

    // The returned callable keeps a pointer to this log, so the log has to stay in place for as
    // long as the callable is registered with a site.
    Sim::Site::Observer Observer()
    {
        return [this](const Sim::SiteEvent& event) {
            std::lock_guard<std::mutex> lock(mutex);
            events.push_back(event);
            threads.insert(std::this_thread::get_id());
        };
    }
    // Returns a copy made under the lock, in order of arrival, so a caller can index it while more
    // events come in. With no match it is empty, which lets QTRY_COMPARE poll it until the
    // expected number is there.
    std::vector<Sim::SiteEvent> Of(Sim::SiteEvent::Kind kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<Sim::SiteEvent> out;
        for (const auto& event : events)
            if (event.kind == kind)
                out.push_back(event);
        return out;
    }
};

// The file goes when the QTemporaryDir is destroyed, so the path is good only while dir is in
// scope. A second call with the same name writes to the same path.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text)
{
    const QString path = dir.filePath(name);
    TestFiles::WriteAll(path, text);
    return path;
}
} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without the suffix. The class has no members, so tests share nothing through
// it.
class TestSimSite : public QObject
{
    Q_OBJECT

private slots:
    void defaultSiteHasEveryKindOfDevice();
    void corruptFilesAreRefusedAndKeepTheSite_data();
    void corruptFilesAreRefusedAndKeepTheSite();
    void lanSearchFindsOnlineDevicesFromAnotherThread();
    void searchByAddressListAndStop();
    void loginAnswers_data();
    void loginAnswers();
    void wrongPasswordsLockTheDevice();
    void addressChange();
    void observersSeeDrivenChangesUntilRemoved();
    void cardSwipeOpensTheDoorForValidCardsOnly();
    void doorKeptOpenShutsWhenBackToNormal();
    void recordScheduleIsDeterministic();
    void recordHourShiftChoosesTheHoursPattern();
    void framesCarryTheirChannel();
    void pictureChangeFollowsTheSiteFile();
    void aControllerCopiedWhileItsCallsWriteCardsIsWhole();
};

void TestSimSite::defaultSiteHasEveryKindOfDevice()
{
    SimSiteFixture fixture;
    QVERIFY2(fixture.Loaded(), qPrintable(fixture.Site()->LastError()));
    const auto devices = fixture.Site()->Devices();
    std::set<Sim::DeviceKind> kinds;
    for (const auto& device : devices) {
        kinds.insert(device.kind);
        QVERIFY(!device.address.empty());
        QVERIFY(!device.mac.empty());
        QVERIFY(device.typeCode > 0);
        QVERIFY(!device.users.empty());
    }
    // The set counts distinct kinds, so several devices of one kind add one. A site file that
    // gains or loses a kind needs this number changed too.
    QCOMPARE(kinds.size(), size_t(10));
    Sim::DeviceRecord recorder;
    QVERIFY(fixture.Site()->FindBySerial(kRecorder, &recorder));
    QCOMPARE(recorder.VideoChannelCount(), 16);
    // Channels are indexed from 0 but named from 1, so index 15 is the last of the 16 and carries
    // the name "Camera 16".
    QCOMPARE(recorder.videoChannelNames[15], std::string("Camera 16"));
    Sim::DeviceRecord doors;
    QVERIFY(fixture.Site()->FindByAddress("192.168.1.120", 37777, &doors));
    QCOMPARE(doors.doors.size(), size_t(4));
    QCOMPARE(doors.doors[3].readers.size(), size_t(2));
    std::vector<Sim::CloudDevice> cloud;
    QVERIFY(fixture.Site()->CloudAccountDevices("site.owner@example.com", "Cloud@2024", &cloud));
    QCOMPARE(cloud.size(), size_t(2));
    QVERIFY(!fixture.Site()->CloudAccountDevices("site.owner@example.com", "wrong", &cloud));
}

void TestSimSite::corruptFilesAreRefusedAndKeepTheSite_data()
{
    QTest::addColumn<QByteArray>("content");
    // Cut off inside an attribute, so the parser fails before there is a device to check.
    QTest::newRow("not xml") << QByteArray("<SimSite><Device kind=");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("wrong root") << QByteArray("<Other/>");
    QTest::newRow("unknown kind") << QByteArray(
        "<SimSite><Device kind='toaster' serial='A' address='1.2.3.4' typeCode='1'><User name='a'/></Device></SimSite>");
    QTest::newRow("no user") << QByteArray(
        "<SimSite><Device kind='ipcamera' serial='A' address='1.2.3.4' typeCode='1'/></SimSite>");
    // The addresses differ in their last part, 4 and 5, so the serial is the only thing that
    // clashes.
    QTest::newRow("duplicate serial") << QByteArray(
        "<SimSite><Device kind='ipcamera' serial='A' address='1.2.3.4' typeCode='1'><User name='a'/></Device>"
        "<Device kind='ipcamera' serial='A' address='1.2.3.5' typeCode='1'><User name='a'/></Device></SimSite>");
    // 70000 is above 65535, the highest port number; all else in the row is as in the other
    // ipcamera rows.
    QTest::newRow("bad port") << QByteArray(
        "<SimSite><Device kind='ipcamera' serial='A' address='1.2.3.4' port='70000' typeCode='1'><User name='a'/></Device></SimSite>");
    QTest::newRow("bad client address") << QByteArray("<SimSite><Client address='192.168.1'/></SimSite>");
    QTest::newRow("unknown picture change") << QByteArray("<SimSite pictureChange='sometimes'/>");
    // Counts beyond what a device has are refused at once, never looped over nor cut short.
    const QByteArray device = "<SimSite><Device kind='recorder' serial='A' address='1.2.3.4' typeCode='3'><User name='a'/>";
    // The prefix leaves the Device element open and each row closes it. 2147483647 still fits a
    // 32-bit int, so only a range check can refuse it.
    QTest::newRow("huge output count") << device + "<VideoOutputs count='2147483647'/></Device></SimSite>";
    // 99999999999 does not fit a 32-bit int, so this row covers a number that cannot be held in
    // one, not merely one that is too high.
    QTest::newRow("huge channel count") << device + "<VideoChannels count='99999999999'/></Device></SimSite>";
    QTest::newRow("negative alarm count") << device + "<AlarmInputs count='-5'/></Device></SimSite>";
    QTest::newRow("channels over the limit") << device + "<AlarmOutputs count='1024'/><AlarmOutput name='x'/></Device></SimSite>";
}

// Runs once per row with a fresh fixture. The good site is loaded first, so that a refused file
// has something it could damage: the device count and the client address are compared with what
// was there before.
void TestSimSite::corruptFilesAreRefusedAndKeepTheSite()
{
    QFETCH(QByteArray, content);
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    const size_t before = fixture.Site()->Devices().size();
    QTemporaryDir dir;
    QVERIFY(!fixture.Load(WriteFile(dir, "SimSite.xml", content)));
    QVERIFY(!fixture.Site()->LastError().isEmpty());
    QCOMPARE(fixture.Site()->Devices().size(), before);
    QCOMPARE(fixture.Site()->ClientAddress(), std::string("192.168.1.100"));
    // A path with no file behind it has to be refused like bad content.
    QVERIFY(!fixture.Load(dir.filePath("missing.xml")));
}

void TestSimSite::lanSearchFindsOnlineDevicesFromAnotherThread()
{
    SimSiteFixture fixture;
    // Done before the search starts, so the camera must be absent from all the answers.
    QVERIFY(fixture.Site()->SetOnline(kCamera, false));
    std::mutex mutex;
    std::vector<Sim::FoundDevice> found;
    // Both flags are atomic because the callbacks write them on another thread while this one
    // polls.
    std::atomic<bool> done{false};
    std::atomic<bool> onCaller{false};
    const auto caller = std::this_thread::get_id();
    QElapsedTimer timer;
    timer.start();
    // The callbacks refer to locals of this test, which is why it waits for done before it goes on
    // to the results.
    const int64_t handle = fixture.Site()->StartSearch(
        [&](const Sim::FoundDevice& device) {
            std::lock_guard<std::mutex> lock(mutex);
            found.push_back(device);
            // Once true it stays true, so a single answer on the calling thread is enough to fail
            // the check below.
            onCaller = onCaller || std::this_thread::get_id() == caller;
        },
        [&] { done = true; });
    QVERIFY(handle > 0);
    {
        std::lock_guard<std::mutex> lock(mutex);
        QVERIFY(found.empty());  // nothing answers synchronously
    }
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    // The search may not finish in under 15 ms from its start, so a change that makes it answer at
    // once fails here.
    QVERIFY(timer.elapsed() >= 15);
    QVERIFY(!onCaller);
    std::lock_guard<std::mutex> lock(mutex);
    // Neither the offline camera nor the workstation's own software NVR answers a search.
    QCOMPARE(found.size(), fixture.Site()->Devices().size() - 2);
    for (const auto& device : found)
        QVERIFY(device.serialNumber != kCamera);
    const auto recorder = std::find_if(found.begin(), found.end(),
                                       [](const Sim::FoundDevice& d) { return d.serialNumber == kRecorder; });
    QVERIFY(recorder != found.end());
    QCOMPARE(recorder->address, std::string("192.168.1.108"));
    QCOMPARE(recorder->mac, std::string("3c:ef:8c:10:00:01"));
    QCOMPARE(recorder->typeText, std::string("NVR"));
}

void TestSimSite::searchByAddressListAndStop()
{
    SimSiteFixture fixture;
    std::atomic<int> hits{0};
    std::atomic<bool> done{false};
    // Two of the three addresses answer. The one that does not yields no callback, yet the search
    // still reports done.
    fixture.Site()->StartSearchByAddressList({"192.168.1.64", "192.168.1.140", "192.168.1.250"},
                                             [&](const Sim::FoundDevice&) { ++hits; }, [&] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 3000);
    QCOMPARE(hits.load(), 2);

    // A stopped search delivers nothing more and never reports done.
    std::atomic<int> late{0};
    std::atomic<bool> lateDone{false};
    const int64_t handle = fixture.Site()->StartSearch([&](const Sim::FoundDevice&) { ++late; },
                                                       [&] { lateDone = true; });
    fixture.Site()->StopSearch(handle);
    // An answer may have come in before StopSearch, so the later count is compared with this value
    // and not with 0.
    const int afterStop = late;
    QTest::qWait(300);
    QCOMPARE(late.load(), afterStop);
    QVERIFY(!lateDone);
}

// The rows for LoginOk and the failures share one recorder, and a failing row differs from "ok" in
// a single column, so the expected code can be put down to that column.
void TestSimSite::loginAnswers_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("takeOffline");
    QTest::addColumn<int>("expected");
    QTest::newRow("ok") << "192.168.1.108" << "admin" << "Admin@1234" << false << int(Sim::LoginOk);
    QTest::newRow("second user") << "192.168.1.108" << "operator" << "Oper@5678" << false << int(Sim::LoginOk);
    QTest::newRow("wrong password") << "192.168.1.108" << "admin" << "nope" << false << int(Sim::LoginPasswordError);
    // The password is one that admin has, but the name is looked at first: the answer is
    // LoginUserNotExist, not LoginPasswordError.
    QTest::newRow("unknown user") << "192.168.1.108" << "guest" << "Admin@1234" << false << int(Sim::LoginUserNotExist);
    // The credentials are right, yet an offline device gives the same timeout as an address with
    // no device, so a caller cannot tell the two apart.
    QTest::newRow("offline") << "192.168.1.108" << "admin" << "Admin@1234" << true << int(Sim::LoginTimeout);
    QTest::newRow("no device there") << "192.168.1.249" << "admin" << "Admin@1234" << false << int(Sim::LoginTimeout);
    // Names under .invalid are reserved and never resolve, so this row does not depend on the
    // network.
    QTest::newRow("unknown host name") << "nvr.invalid" << "admin" << "Admin@1234" << false << int(Sim::LoginHostNotFound);
}

void TestSimSite::loginAnswers()
{
    QFETCH(QString, address);
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, takeOffline);
    QFETCH(int, expected);
    SimSiteFixture fixture;
    if (takeOffline)
        fixture.Site()->SetOnline(kRecorder, false);
    int left = -1;
    QCOMPARE(fixture.Site()->CheckLogin(address.toStdString(), 37777, user.toStdString(), password.toStdString(), &left),
             expected);
    // The fixture is new for each row, so this is the first wrong password: one of five tries is
    // used and 4 are left.
    if (expected == Sim::LoginPasswordError)
        QCOMPARE(left, 4);
    // The port is part of the address: the right credentials on another port reach no device.
    QCOMPARE(fixture.Site()->CheckLogin("192.168.1.108", 37778, "admin", "Admin@1234"), int(Sim::LoginTimeout));
}

void TestSimSite::wrongPasswordsLockTheDevice()
{
    SimSiteFixture fixture;
    EventLog log;
    const int observer = fixture.Site()->AddObserver(log.Observer());
    int left = -1;
    // Four wrong passwords report 4, 3, 2 and 1 tries left; none of them locks the camera yet.
    for (int expectedLeft = 4; expectedLeft >= 1; --expectedLeft) {
        QCOMPARE(fixture.Site()->CheckLogin("192.168.1.64", 37777, "admin", "bad", &left), int(Sim::LoginPasswordError));
        QCOMPARE(left, expectedLeft);
    }
    // A right password in between resets the count.
    QCOMPARE(fixture.Site()->CheckLogin("192.168.1.65", 37777, "admin", "Admin@1234"), int(Sim::LoginOk));
    QCOMPARE(fixture.Site()->CheckLogin("192.168.1.64", 37777, "admin", "bad", &left), int(Sim::LoginLocked));
    QCOMPARE(left, 0);
    // While the lock holds, even the right password is answered with LoginLocked.
    QCOMPARE(fixture.Site()->CheckLogin("192.168.1.64", 37777, "admin", "Admin@1234"), int(Sim::LoginLocked));
    // The event comes from another thread, so it is awaited. There is one for the lock; the
    // refused login after it adds none.
    QTRY_COMPARE(log.Of(Sim::SiteEvent::DeviceLocked).size(), size_t(1));
    QVERIFY(fixture.Site()->Unlock(kCamera));
    QCOMPARE(fixture.Site()->CheckLogin("192.168.1.64", 37777, "admin", "Admin@1234"), int(Sim::LoginOk));
    fixture.Site()->RemoveObserver(observer);
}

// Goes through the refusals first and the success last on the same camera, so the one success also
// shows that the refusals left it where it was.
void TestSimSite::addressChange()
{
    SimSiteFixture fixture;
    EventLog log;
    const int observer = fixture.Site()->AddObserver(log.Observer());
    auto site = fixture.Site();
    // With a MAC given, the address may be empty and the port 0. The upper-case MAC reaches the
    // device just as the lower-case one below does, or the answer could not be about its password.
    QCOMPARE(site->ChangeAddress("3C:EF:8C:10:00:02", "", 0, "admin", "bad", "192.168.1.70", "", ""),
             int(Sim::LoginPasswordError));
    QCOMPARE(site->ChangeAddress("3c:ef:8c:10:00:02", "", 0, "admin", "Admin@1234", "192.168.1.65", "", ""),
             int(Sim::IpChangeAddressInUse));
    // 999 is beyond the 255 that one part of an IPv4 address can hold.
    QCOMPARE(site->ChangeAddress("3c:ef:8c:10:00:02", "", 0, "admin", "Admin@1234", "192.168.1.999", "", ""),
             int(Sim::IpChangeInvalidAddress));
    // This time the MAC is empty and the device is found by its present address and port.
    QCOMPARE(site->ChangeAddress("", "192.168.1.64", 37777, "admin", "Admin@1234", "192.168.1.70",
                                 "255.255.0.0", "192.168.1.254"),
             int(Sim::IpChangeOk));
    Sim::DeviceRecord moved;
    QVERIFY(site->FindBySerial(kCamera, &moved));
    QCOMPARE(moved.address, std::string("192.168.1.70"));
    QCOMPARE(moved.subnetMask, std::string("255.255.0.0"));
    // The old address must reach nothing after the move, so a client has to log in again at the
    // new one.
    QCOMPARE(site->CheckLogin("192.168.1.64", 37777, "admin", "Admin@1234"), int(Sim::LoginTimeout));
    QCOMPARE(site->CheckLogin("192.168.1.70", 37777, "admin", "Admin@1234"), int(Sim::LoginOk));
    // Four calls were made but only the successful one raises an event, which carries the address
    // the device has left.
    QTRY_COMPARE(log.Of(Sim::SiteEvent::AddressChanged).size(), size_t(1));
    QCOMPARE(log.Of(Sim::SiteEvent::AddressChanged)[0].oldAddress, std::string("192.168.1.64"));
    site->RemoveObserver(observer);
}

void TestSimSite::observersSeeDrivenChangesUntilRemoved()
{
    SimSiteFixture fixture;
    EventLog log;
    auto site = fixture.Site();
    const int observer = site->AddObserver(log.Observer());
    QVERIFY(site->IsOnline(kRecorder));
    QVERIFY(site->SetOnline(kRecorder, false));
    QVERIFY(!site->IsOnline(kRecorder));
    // An unknown serial counts as not online; there is no separate answer for it.
    QVERIFY(!site->IsOnline("NOSUCHSERIAL"));
    QVERIFY(site->SetAlarmInput("KVAH0008", 7, true));
    // Inputs are indexed from 0 and this device has eight, so 7 is the last and 8 is refused.
    QVERIFY(!site->SetAlarmInput("KVAH0008", 8, true));
    QVERIFY(site->RingDoorStation(kStation));
    QVERIFY(!site->RingDoorStation(kRecorder));
    QVERIFY(!site->SetOnline("NOSUCHSERIAL", false));
    // The ring is the last change that succeeds, so once it is logged the earlier events are
    // expected to be there too. The refused calls must not have added any.
    QTRY_COMPARE(log.Of(Sim::SiteEvent::DoorStationRing).size(), size_t(1));
    QCOMPARE(log.Of(Sim::SiteEvent::DeviceOffline).size(), size_t(1));
    QCOMPARE(log.Of(Sim::SiteEvent::DeviceOffline)[0].address, std::string("192.168.1.108"));
    const auto alarms = log.Of(Sim::SiteEvent::AlarmInputChanged);
    QCOMPARE(alarms.size(), size_t(1));
    QCOMPARE(alarms[0].index, 7);
    QVERIFY(alarms[0].active);
    {
        // The log's own fields are read here, not a copy from Of, so the lock is taken by hand.
        std::lock_guard<std::mutex> lock(log.mutex);
        QCOMPARE(log.threads.size(), size_t(1));
        QVERIFY(*log.threads.begin() != std::this_thread::get_id());
    }

    site->RemoveObserver(observer);
    const size_t before = log.events.size();
    site->SetOnline(kRecorder, true);
    // Events arrive on another thread, so without this step the comparison could run before a
    // stray one had been delivered.
    site->Flush();
    QCOMPARE(log.events.size(), before);
}

void TestSimSite::cardSwipeOpensTheDoorForValidCardsOnly()
{
    SimSiteFixture fixture;
    EventLog log;
    auto site = fixture.Site();
    const int observer = site->AddObserver(log.Observer());
    // With 100 as the last argument the door shuts again while the test waits below, which gives
    // the second door event.
    QVERIFY(site->SwipeCard(kDoors, 1, 0, "10000002", 100));
    // The return value tells that the door and reader exist, not that the card was let in: both
    // refused cards still return true, and the refusal shows only in the event's granted flag.
    QVERIFY(site->SwipeCard(kDoors, 2, 1, "10000099", 100));
    QVERIFY(site->SwipeCard(kDoors, 2, 1, "55555555", 100));
    // Doors run from 0 to 3 and readers from 0 to 1, so door 4 and, in the next call, reader 2 are
    // rejected and leave no CardSwiped event.
    QVERIFY(!site->SwipeCard(kDoors, 4, 0, "10000002"));
    QVERIFY(!site->SwipeCard(kDoors, 0, 2, "10000002"));
    // Waiting for two door events covers the opening and the closing. The refused swipes on door 2
    // add none, or the count would be higher.
    QTRY_COMPARE(log.Of(Sim::SiteEvent::DoorStateChanged).size(), size_t(2));  // opened, then closed
    const auto swipes = log.Of(Sim::SiteEvent::CardSwiped);
    QCOMPARE(swipes.size(), size_t(3));
    QVERIFY(swipes[0].granted);
    // The swipe passed only a card number; the name was looked up from it.
    QCOMPARE(swipes[0].personName, std::string("Bruno Keller"));
    QVERIFY(!swipes[1].granted);
    QVERIFY(!swipes[2].granted);
    const auto doors = log.Of(Sim::SiteEvent::DoorStateChanged);
    QCOMPARE(doors[0].index, 1);
    QVERIFY(doors[0].active);
    QVERIFY(!doors[1].active);
    site->RemoveObserver(observer);
}

// "Always open" holds the lock open; back to normal the door shuts by itself, while a door kept closed
// and one only opened by a swipe are left as they are.
void TestSimSite::doorKeptOpenShutsWhenBackToNormal()
{
    SimSiteFixture fixture;
    auto site = fixture.Site();
    bool open = false;
    int state = -1;
    // The last argument is 0 for normal, 1 for kept open and 2 for kept closed.
    QVERIFY(site->SetDoorAlwaysState(kDoors, 0, 1));
    QVERIFY(site->DoorState(kDoors, 0, &state, &open));
    QVERIFY(open);
    QVERIFY(site->SetDoorAlwaysState(kDoors, 0, 0));
    QVERIFY(site->DoorState(kDoors, 0, &state, &open));
    QVERIFY(!open);
    QCOMPARE(state, 0);
    // Kept closed, then normal: still shut, and it opens for a granted card again.
    QVERIFY(site->SetDoorAlwaysState(kDoors, 1, 2));
    QVERIFY(site->SetDoorAlwaysState(kDoors, 1, 0));
    QVERIFY(site->DoorState(kDoors, 1, &state, &open));
    QVERIFY(!open);
    // The large last argument keeps the door from shutting by itself before the final check.
    QVERIFY(site->SwipeCard(kDoors, 1, 0, "10000002", 60000));
    QVERIFY(site->DoorState(kDoors, 1, &state, &open));
    QVERIFY(open);
    // The state is already normal here, so this call must not shut a door that a swipe opened;
    // only leaving "kept open" does that.
    QVERIFY(site->SetDoorAlwaysState(kDoors, 1, 0));
    QVERIFY(site->DoorState(kDoors, 1, &state, &open));
    QVERIFY(open);
}

void TestSimSite::recordScheduleIsDeterministic()
{
    const int64_t day = 1700006400;  // a UTC midnight
    const auto first = Sim::RecordsBetween(3, day, day + 86400);
    const auto second = Sim::RecordsBetween(3, day, day + 86400);
    QVERIFY(!first.empty());
    QCOMPARE(first.size(), second.size());
    for (size_t i = 0; i < first.size(); ++i) {
        QCOMPARE(first[i].startSecs, second[i].startSecs);
        QCOMPARE(first[i].fileName, second[i].fileName);
        QVERIFY(first[i].endSecs > first[i].startSecs);
        // Files come in time order and never overlap, but one may start at the very second the one
        // before ends.
        if (i > 0)
            QVERIFY(first[i].startSecs >= first[i - 1].endSecs);
    }
    // The gap rule: hour h with (h + c) % 6 == 5 has nothing.
    const int64_t hour = day / 3600;
    // Finds the first gap hour at or after the start of the day for channel 3. Here hour is
    // 472224, a multiple of 6, so (hour + 3) % 6 is 3, the distance is 5 - 3 = 2, and the gap is
    // from 02:00 to 03:00. Adding 6 before the last remainder keeps the result from going
    // negative.
    const int64_t gapHour = hour + ((5 - (hour + 3) % 6) + 6) % 6;
    QVERIFY(Sim::RecordsBetween(3, gapHour * 3600, gapHour * 3600 + 3600).empty());
    // A window inside one file returns that file whole.
    const auto inner = Sim::RecordsBetween(0, (gapHour + 1) * 3600 + 60, (gapHour + 1) * 3600 + 61);
    QCOMPARE(inner.size(), size_t(1));
    QVERIFY(inner[0].startSecs <= (gapHour + 1) * 3600 + 60);
    // A negative channel gives an empty list, not an error.
    QVERIFY(Sim::RecordsBetween(-1, day, day + 3600).empty());
}

void TestSimSite::recordHourShiftChoosesTheHoursPattern()
{
    const int64_t day = 1700006400;  // a UTC midnight
    // Starts are taken relative to the window, so hours at different times can be compared. End
    // times and file names are left out.
    const auto kinds = [](int channel, int64_t from, int64_t to) {
        std::vector<std::pair<int64_t, int>> seen;
        for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel, from, to))
            seen.emplace_back(span.startSecs - from, span.type);
        return seen;
    };
    // With a shift of k, each hour records what hour h + k records unshifted, at its own times.
    const int64_t k = 7;
    // Collected before the shift is set, because the shift changes what RecordsBetween returns.
    // The last hour read is 23 + 7 = 30, which lies in the next day.
    std::vector<std::vector<std::pair<int64_t, int>>> unshifted;
    for (int64_t hour = 0; hour < 24; ++hour)
        unshifted.push_back(kinds(1, day + (hour + k) * 3600, day + (hour + k + 1) * 3600));
    Sim::SetRecordHourShift(k);
    // For channel 1, hour 10 is a gap since (10 + 1) % 6 is 5, so with a shift of 7 it is hour 3
    // that comes out empty.
    for (int64_t hour = 0; hour < 24; ++hour)
        QCOMPARE(kinds(1, day + hour * 3600, day + (hour + 1) * 3600), unshifted[size_t(hour)]);
    // Puts the shift back, since the searches below and the tests after this one expect the plain
    // schedule.
    Sim::SetRecordHourShift(0);

    // The shift a test takes covers the span without a gap on every channel asked, from any hour of the day
    // on; channels 0 and 3 have their hours without records three hours apart.
    for (int64_t hour = 0; hour < 24; ++hour) {
        // Starting at half past makes the one-hour span touch two hours, and both need records.
        // From 01:30 these are hours 1 and 2, and 2 is a gap of channel 3; read as hours 3 and 4,
        // both channels have records.
        const int64_t from = day + hour * 3600 + 1800;
        const int64_t shift = Sim::RecordingHourShift({0, 3}, from, from + 3600);
        QVERIFY(shift >= 0);
        Sim::SetRecordHourShift(shift);
        for (const int channel : {0, 3}) {
            // Holds the end of the recorded stretch so far. A file that starts after it would
            // leave a hole and fail, and after the last file it must have reached the end of the
            // span.
            int64_t covered = from;
            for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel, from, from + 3600)) {
                QVERIFY(span.startSecs <= covered);
                covered = span.endSecs;
            }
            QVERIFY(covered >= from + 3600);
        }
        Sim::SetRecordHourShift(0);
    }
    // Four channels' gaps cover every hour of the six: no shift records them all through three hours.
    QCOMPARE(Sim::RecordingHourShift({0, 1, 2, 3}, day, day + 3 * 3600), int64_t(-1));
}

void TestSimSite::framesCarryTheirChannel()
{
    const QDateTime time(QDate(2024, 5, 6), QTime(13, 14, 15));
    QImage buffer;
    // The optional image is drawn into and ends up with the size of the frame; the call for
    // channel 12 below leaves it out.
    const QImage frame = Sim::RenderFrame("Lobby Recorder", "KVN16A0001", 11, time, QSize(704, 576), &buffer);
    QCOMPARE(frame.size(), QSize(704, 576));
    QCOMPARE(buffer.size(), QSize(704, 576));
    // The tag has to be readable after smooth scaling, which blends neighbouring pixels, and at
    // 128x72, where the picture is also stretched out of its proportions.
    for (const QSize size : {QSize(704, 576), QSize(352, 288), QSize(128, 72)}) {
        Sim::FrameTag tag;
        QVERIFY2(Sim::DecodeFrameTag(frame.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), &tag),
                 qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        QCOMPARE(tag.channel, 11);
        QCOMPARE(tag.deviceHash, Sim::DeviceHash("KVN16A0001"));
        // The tag holds the time of day without the date: 46800 + 840 + 15 = 47655 seconds.
        QCOMPARE(tag.secondOfDay, uint32_t(13 * 3600 + 14 * 60 + 15));
    }
    // Only the channel differs from the first frame, so the pictures may differ through nothing
    // else.
    const QImage other = Sim::RenderFrame("Lobby Recorder", "KVN16A0001", 12, time, QSize(704, 576));
    QVERIFY(other != frame);
    Sim::FrameTag tag;
    QVERIFY(!Sim::DecodeFrameTag(QImage(704, 576, QImage::Format_RGB32), &tag));
}

void TestSimSite::pictureChangeFollowsTheSiteFile()
{
    SimSiteFixture fixture;
    QVERIFY(fixture.Loaded());
    QVERIFY(Sim::FrameDrawer::ChangingEveryFrame());
    QTemporaryDir dir;
    // A site with no devices is valid. The capital S shows that case does not matter in this
    // value.
    QVERIFY(fixture.Load(WriteFile(dir, "still.xml", "<SimSite pictureChange='Second'/>")));
    QVERIFY(!Sim::FrameDrawer::ChangingEveryFrame());
    // A refused file keeps the site, and with it its pictures.
    QVERIFY(!fixture.Load(WriteFile(dir, "bad.xml", "<SimSite pictureChange='often'/>")));
    QVERIFY(!Sim::FrameDrawer::ChangingEveryFrame());
    QVERIFY(fixture.Load(WriteFile(dir, "moving.xml", "<SimSite pictureChange='frame'/>")));
    QVERIFY(Sim::FrameDrawer::ChangingEveryFrame());
    // Switches back to still pictures first, so that the check after Reset can only pass if Reset
    // itself restores the default.
    QVERIFY(fixture.Load(WriteFile(dir, "still.xml", "<SimSite pictureChange='second'/>")));
    fixture.Site()->Reset();
    QVERIFY(Sim::FrameDrawer::ChangingEveryFrame());
}

// An authority download writes a controller's cards call by call while the site is held only shared, so that
// the other controllers answer meanwhile; a look-up of that controller at the same time (the console's, a
// test's) copies its records. The copy is always one the calls left whole: a number of cards they wrote, in
// their order, never a list torn by a growing vector.
void TestSimSite::aControllerCopiedWhileItsCallsWriteCardsIsWhole()
{
    SimSiteFixture fixture;
    auto site = fixture.Site();
    Sim::DeviceRecord before;
    QVERIFY(site->FindBySerial(kDoors, &before));
    const size_t held = before.cards.size();
    constexpr int kWrites = 3000;
    std::atomic<bool> writing{true};
    // The thread works on this function's locals by reference, so it must be joined before the
    // function returns.
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i) {
            site->WithController(before.address, before.port, [i](Sim::DeviceRecord& device) {
                Sim::SimCard card;
                // The numbers run from "71000000" to "71002999", so a card's number tells which
                // write it came from.
                card.cardNo = "7" + std::to_string(1000000 + i);
                card.personId = std::to_string(900000 + i);
                device.cards.push_back(card);
            });
        }
        writing = false;
    });
    size_t last = held;
    // Results are gathered here instead of in QVERIFY, which would return at once on failure and
    // destroy a thread not yet joined, and that ends the program.
    bool whole = true;
    while (writing && whole) {
        Sim::DeviceRecord copy;
        // Cards are only ever added, so a copy with fewer than the one before cannot be whole.
        if (!site->FindBySerial(kDoors, &copy) || copy.cards.size() < last)
            whole = false;
        last = copy.cards.size();
        // Cards the controller held at the start are skipped. If it held 4, index 6 is the third
        // one written and must be "71000002".
        for (size_t i = held; whole && i < copy.cards.size(); ++i)
            whole = copy.cards[i].cardNo == "7" + std::to_string(1000000 + (i - held));
        Sim::DeviceRecord byAddress;
        // This look-up comes after the one by serial, so it must find at least as many cards.
        whole = whole && site->FindByAddress(before.address, before.port, &byAddress)
                && byAddress.cards.size() >= last;
    }
    writer.join();
    QVERIFY(whole);
    Sim::DeviceRecord after;
    QVERIFY(site->FindBySerial(kDoors, &after));
    // No write was lost: the cards held at the start plus 3000.
    QCOMPARE(after.cards.size(), held + kWrites);
}

// Supplies main. The moc output has to be included below because the Q_OBJECT class is declared in
// a source file and not in a header.
QTEST_MAIN(TestSimSite)
#include "tst_simsite.moc"
