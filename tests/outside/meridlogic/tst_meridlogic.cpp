/*
 * Drives the device-management library against a simulated site and compares the events an
 * observer receives with what the manager answers when asked. Requests return at once and their
 * outcome arrives as events on threads of the library, so Recorder keeps copies of the event
 * records under a mutex and the tests poll those copies with the QTRY macros. A fresh environment
 * and site are set up before each test, and the library is taken down after it. The library is a
 * singleton that comes back to life when it is next asked for, which the tests use to play a
 * restart.
 */
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>

#include "meridlogic/meridlogic.h"
#include "meridlogic/cdevicemanager.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

using namespace std::chrono_literals;

namespace {
// The password the simulated devices accept for "admin". The slow recorder's XML further down
// spells the same value out, so both have to change together. It is also searched for in saved
// files, so it must not be a word that could occur there by chance.
const char kPassword[] = "Admin@1234";

// A copy of what an observer read from one event record.
struct Seen
{
    int id = 0;
    int result = 0;
    int request = 0;
    bool response = false;
    // Not always a device: group events store the node id here and EventDeviceSearchStarted its
    // search handle. It stays -1 for events that Record() has no case for.
    qint64 deviceId = -1;
    bool online = false;
    // For EventChannelStateChanged this holds the channel's old status instead.
    int errorCode = 0;
    // Login attempts the device still allows after a refusal.
    int left = 0;
    std::string text1;   // name / IP of request / device type
    std::string text2;   // address / new IP / found IP
    // For EventChannelStateChanged this holds the channel number, counted from 0.
    int port = 0;
    // True when the first number given to SetLimits was exceeded, false when it was the second.
    bool flag = false;
    // The limit that was exceeded; for EventChannelStateChanged, the channel's new status.
    int limit = 0;
    std::string deviceName;  // 1037: read from the device object during the call
    // Stays -1 until an EventDeviceInfoChanged fills it, so a device that reports 0 channels can
    // be told from no report.
    int videoCount = -1;
};

// Keeps a copy of what matters in an event, so a test can look at it long after the callback has
// returned. It must outlive its registration with the manager, because the library calls it from
// its own threads.
class Recorder : public MeridLogic::IMeridLogicObserver
{
public:
    // Both callbacks end in Record(); the flag is the one trace left of whether the event answered
    // a request or was told unasked.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Record(event, true); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Record(event, false); }

    // Returns the matching events in order of arrival, so index 1 is the second event of that id.
    // It is a copy made under the lock: deliveries go on meanwhile, and two calls in a row may
    // give lists of different length.
    std::vector<Seen> Of(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Seen> out;
        for (const Seen& seen : m_seen)
            if (seen.id == id)
                out.push_back(seen);
        return out;
    }
    // Takes the mutex through Of(), so it must not be called with m_mutex held: std::mutex cannot
    // be locked twice by one thread.
    size_t Count(int id) { return Of(id).size(); }
    // Where the first event of the id arrived among all events; -1 when none did.
    int FirstIndexOf(int id)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (size_t i = 0; i < m_seen.size(); ++i)
            if (m_seen[i].id == id)
                return int(i);
        // As -1 is lower than any real index, a comparison of two positions proves an order only
        // once both events are known to have arrived.
        return -1;
    }
    // Counts events of all ids, so a test can show that nothing whatever was delivered after some
    // point.
    size_t Total()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen.size();
    }
    // True when something was recorded and none of it on the given thread. With nothing recorded
    // it is false, so a check cannot pass just because no event came.
    bool OnlyOffCaller(std::thread::id caller)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_threads.empty() && !m_threads.count(caller);
    }
    // Set by a test to stretch each callback. It is atomic because the test thread writes it while
    // a delivery thread may be reading it.
    std::atomic<int> sleepMs{0};
    // True from the entry into Record() until the copy is stored; tests read it without taking the
    // mutex.
    std::atomic<bool> inside{false};

private:
    // The event id alone decides which derived record the pointer is cast to, and static_cast
    // checks nothing, so a case must name exactly the type the library sends for that id. Ids
    // without a case, such as EventDevicesExported and EventNimboDevicesQueried, are still stored,
    // with their id, result, request number and response flag.
    int Record(const MeridLogic::LogicEvent* event, bool response)
    {
        using namespace MeridLogic;
        // Raised before the sleep below, so that a test can catch a delivery halfway.
        inside = true;
        Seen seen;
        seen.id = event->m_eventId;
        seen.result = event->m_result;
        seen.request = event->m_requestId;
        seen.response = response;
        switch (event->m_eventId) {
        case EventDeviceAdded:
        case EventDeviceModified: {
            auto e = static_cast<const DeviceChangedEvent*>(event);
            seen.deviceId = e->m_deviceId;
            seen.text1 = e->m_name;
            seen.text2 = e->m_address;
            seen.port = e->m_port;
            break;
        }
        case EventDeviceDeleted:
            seen.deviceId = static_cast<const DeviceDeletedEvent*>(event)->m_deviceId;
            break;
        case EventChannelStateChanged: {
            // One record per channel: its number and its new status.
            auto e = static_cast<const ChannelStatusEvent*>(event);
            seen.deviceId = e->m_deviceId;
            seen.port = e->m_no;
            seen.limit = e->m_newStatus;
            seen.errorCode = e->m_oldStatus;
            break;
        }
        case EventDeviceChannelsUpdated:
            seen.deviceId = static_cast<const DeviceChannelsUpdatedEvent*>(event)->m_deviceId;
            break;
        case EventGroupAdded:
        case EventGroupChanged:
            seen.deviceId = static_cast<const GroupRegionEvent*>(event)->m_nodeId;
            break;
        case EventDeviceOnlineStateChanged: {
            auto e = static_cast<const DeviceOnlineStateChangedEvent*>(event);
            seen.deviceId = e->m_deviceId;
            seen.online = e->m_online;
            seen.errorCode = e->m_errorCode;
            seen.left = e->m_loginAttemptsLeft;
            break;
        }
        case EventDeviceInfoChanged: {
            auto e = static_cast<const DeviceInfoChangedEvent*>(event);
            seen.deviceId = e->m_deviceId;
            // The device is asked here, inside the callback, and just its name and channel count
            // are kept, not the pointer.
            seen.deviceName = e->m_device->GetName();
            seen.videoCount = e->m_device->GetChannelCount(ChannelVideo);
            break;
        }
        case EventDeviceLimitExceeded: {
            auto e = static_cast<const DeviceLimitExceededEvent*>(event);
            seen.deviceId = e->m_deviceId;
            seen.flag = e->m_deviceLimit;
            seen.deviceName = e->m_deviceName;
            seen.limit = e->m_limit;
            break;
        }
        case EventDeviceSearchStarted:
            seen.deviceId = static_cast<const DeviceSearchStartedEvent*>(event)->m_searchHandle;
            break;
        case EventDeviceFound: {
            auto e = static_cast<const DeviceFoundEvent*>(event);
            seen.text1 = e->m_deviceType;
            seen.text2 = e->m_ip;
            seen.port = e->m_port;
            break;
        }
        case EventDeviceIPModified: {
            auto e = static_cast<const DeviceIPModifiedEvent*>(event);
            seen.text1 = e->m_requestIp;
            // The record holds only a pointer to the new configuration, so the address is copied
            // out while the callback still runs.
            seen.text2 = e->m_newConfig->m_ip;
            break;
        }
        default:
            break;
        }
        // The sleep comes before the lock is taken, so the test thread can still use Of() and
        // Count() during a slow delivery. The event shows up in them only after the sleep.
        if (sleepMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs.load()));
        std::lock_guard<std::mutex> lock(m_mutex);
        m_seen.push_back(seen);
        m_threads.insert(std::this_thread::get_id());
        // Lowered after the event is stored and with the lock still held: whoever sees the flag go
        // from true to false finds the event in m_seen.
        inside = false;
        return 0;
    }

    // Guards m_seen and m_threads; the two atomics above are used without it.
    std::mutex m_mutex;
    std::vector<Seen> m_seen;
    // The threads that delivered events; a set, as one thread delivers many.
    std::set<std::thread::id> m_threads;
};

// What a page does: copy the record and re-emit it as a queued signal to the GUI thread.
class StatusRelay : public QObject, public MeridLogic::IMeridLogicObserver
{
    Q_OBJECT
public:
    int ResponseEvent(const MeridLogic::LogicEvent*) override { return 0; }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventDeviceOnlineStateChanged) {
            auto e = static_cast<const MeridLogic::DeviceOnlineStateChangedEvent*>(event);
            // Plain values are sent, not the record: a queued slot runs after NotifyEvent has
            // returned, when the record may be gone. These three types are known to Qt's meta-type
            // system, so the queued call needs no registration.
            emit StatusChanged(e->m_deviceId, e->m_online, e->m_errorCode);
        }
        return 0;
    }
signals:
    void StatusChanged(qint64 deviceId, bool online, int errorCode);
};

// Measures the distance on a real object, because offsetof is only conditionally supported for
// classes that are not of standard layout. Record must be default-constructible. For an inherited
// member Record is deduced as the class that declares it, not the one named in the call; in both
// the distance is taken from the start of the object built here.
template <class Record, class Member>
int OffsetOf(Member Record::*member)
{
    Record record;
    return int(reinterpret_cast<const char*>(&(record.*member)) - reinterpret_cast<const char*>(&record));
}
} // namespace

// QtTest runs the private slots in the order declared, with init() and cleanup() around each test
// and, where there is a _data slot, around each of its rows. No test can therefore build on the
// devices or observers of an earlier one.
class TestMeridLogic : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void eventRecordsHaveTheirOffsets();
    void modulesAreThere();
    void addLoginsModifyAndDelete();
    void addRefusals();
    void loginRefusalCodes_data();
    void loginRefusalCodes();
    void lockedAfterRepeatedWrongPasswords();
    void offlineDeviceReachesTheGuiThreadAndComesBack();
    void removeObserverStopsAndWaitsForDelivery();
    void listPersistsWithoutClearPasswords();
    void deviceLimit();
    void searchAndModifyIp();
    void searchRunningWhenTheLibraryGoes();
    void cloudAccountAndOrganization();
    void exportDevicesAnswersWithItsRequest();
    void changeEventsOfTheTrees();

private:
    // Asks for the instance on each call instead of keeping a pointer, since UnInstance() ends the
    // manager and the next call here gets the one of a new library. The cast gives null if module
    // 1 is of another type.
    MeridLogic::IDeviceManager* Manager()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    // Adds a device and waits for the answer, returning the id it carries, or -1 when none comes
    // in time. The recorder must already be registered, or the answer is missed. The login runs on
    // afterwards, so a caller that needs the device online has to wait for that itself.
    qint64 AddRecorder(Recorder& recorder, const char* password = kPassword, const char* user = "admin",
                       const char* address = "192.168.1.108")
    {
        // Counted before the request is made, so that a quick answer is not taken for an old one.
        // With one earlier EventDeviceAdded the wait ends at the second.
        const size_t before = recorder.Count(MeridLogic::EventDeviceAdded);
        Manager()->AddDevice(1, "Recorder", address, 37777, user, password, 1, 0);
        if (!QTest::qWaitFor([&] { return recorder.Count(MeridLogic::EventDeviceAdded) > before; }, KorvaneTest::WaitMs(3000)))
            return -1;
        return recorder.Of(MeridLogic::EventDeviceAdded).back().deviceId;
    }

    // Made before the site and dropped after it.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
};

void TestMeridLogic::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    // A failed check in init() makes QtTest skip the test itself, so no test runs against an empty
    // site.
    QVERIFY(m_site->Loaded());
}

// The library goes first, because it may still be talking to the site and writing into the
// configuration folder. Some tests have already called UnInstance() themselves, so a second call
// with no instance left must do no harm.
void TestMeridLogic::cleanup()
{
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_env.reset();
}

// Pins the binary layout of the event records: inserting, reordering or resizing a field shifts
// the ones after it and fails here. Worked example: DeviceChangedEvent has m_address at 80 and
// m_port at 112, which leaves 32 bytes for the address string. Where std::string has another size,
// these numbers do not hold.
void TestMeridLogic::eventRecordsHaveTheirOffsets()
{
    using namespace MeridLogic;
    QCOMPARE(OffsetOf(&LogicEvent::m_eventId), 12);
    QCOMPARE(OffsetOf(&LogicEvent::m_requestId), 16);
    QCOMPARE(OffsetOf(&ChannelStateChangedEvent::m_deviceId), 32);
    QCOMPARE(OffsetOf(&GroupRegionEvent::m_nodeId), 32);
    QCOMPARE(OffsetOf(&LogicEvent::m_result), 20);
    QCOMPARE(OffsetOf(&DeviceSearchStartedEvent::m_searchHandle), 32);
    QCOMPARE(OffsetOf(&DeviceIPModifiedEvent::m_requestIp), 32);
    QCOMPARE(OffsetOf(&DeviceIPModifiedEvent::m_newConfig), 136);
    QCOMPARE(OffsetOf(&DeviceChangedEvent::m_deviceId), 32);
    QCOMPARE(OffsetOf(&DeviceChangedEvent::m_address), 80);
    QCOMPARE(OffsetOf(&DeviceChangedEvent::m_port), 112);
    QCOMPARE(OffsetOf(&DeviceDeletedEvent::m_deviceId), 32);
    QCOMPARE(OffsetOf(&DeviceFoundEvent::m_deviceType), 64);
    QCOMPARE(OffsetOf(&DeviceFoundEvent::m_ip), 136);
    QCOMPARE(OffsetOf(&DeviceFoundEvent::m_port), 168);
    QCOMPARE(OffsetOf(&DeviceFoundEvent::m_mac), 240);
    QCOMPARE(OffsetOf(&DeviceOnlineStateChangedEvent::m_deviceId), 32);
    QCOMPARE(OffsetOf(&DeviceOnlineStateChangedEvent::m_online), 40);
    QCOMPARE(OffsetOf(&DeviceInfoChangedEvent::m_device), 40);
    QCOMPARE(OffsetOf(&DeviceLimitExceededEvent::m_deviceLimit), 40);
}

void TestMeridLogic::modulesAreThere()
{
    auto* logic = MeridLogic::MeridLogic::Instance();
    QCOMPARE(logic->Init(nullptr, "key"), 0);
    // Module numbers run from 1 to 6, and each module must know the number it is found under; 0
    // and 7, just outside the range, give null.
    for (int number = 1; number <= 6; ++number) {
        QVERIFY(logic->GetLogicMdl(number));
        QCOMPARE(logic->GetLogicMdl(number)->GetModuleNumber(), number);
    }
    QVERIFY(!logic->GetLogicMdl(0));
    QVERIFY(!logic->GetLogicMdl(7));
    auto* access = dynamic_cast<MeridLogic::IAccessControl*>(logic->GetLogicMdl(6));
    QVERIFY(access);
    access->SetDeviceManager(Manager());
    QCOMPARE(access->GetDeviceManager(), Manager());
    const QString folder = m_env->ConfigDir() + QStringLiteral("/acs");
    QCOMPARE(access->SetDataPath(folder.toStdString(), ""), 0);
    // The folder did not exist before: setting the data path creates it. An empty path is refused
    // with -1.
    QVERIFY(QFileInfo(folder).isDir());
    QCOMPARE(access->SetDataPath("", ""), -1);
    QVERIFY(dynamic_cast<MeridLogic::IAlarmManager*>(logic->GetLogicMdl(3)));
}

// Follows one device through its whole life, each step relying on the state the one before has
// left.
void TestMeridLogic::addLoginsModifyAndDelete()
{
    Recorder recorder;
    auto* manager = Manager();
    QCOMPARE(manager->AddObserver(&recorder), 0);
    // An observer already registered is refused, so it gets each event once and the exact counts
    // below hold.
    QCOMPARE(manager->AddObserver(&recorder), -1);
    const qint64 id = AddRecorder(recorder);
    QVERIFY(id > 0);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceAdded)[0].result, 0);
    QVERIFY(recorder.Of(MeridLogic::EventDeviceAdded)[0].response);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceAdded)[0].text2, std::string("192.168.1.108"));

    // The next line reads the online report without waiting, so this relies on that report
    // arriving before the device information does.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceInfoChanged), size_t(1));
    const Seen online = recorder.Of(MeridLogic::EventDeviceOnlineStateChanged).at(0);
    QCOMPARE(online.deviceId, id);
    QVERIFY(online.online);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceInfoChanged)[0].videoCount, 16);
    // Callbacks come on the library's threads and not on the one that made the requests, which is
    // why Recorder needs its mutex.
    QVERIFY(recorder.OnlyOffCaller(std::this_thread::get_id()));

    QVERIFY(manager->IsDeviceOnline(id));
    QCOMPARE(manager->GetDeviceType(id), 3);
    MeridLogic::TabDevice_t info;
    QCOMPARE(manager->GetDeviceInfo(id, info), 0);
    QCOMPARE(info.m_name, std::string("Recorder"));
    QCOMPARE(info.m_serialNumber, std::string("KVN16A0001"));
    // The list holds the ids of other kinds of channel after the video ones, so it may be longer
    // than 16.
    QVERIFY(info.m_channelIds.size() >= 16);
    MeridLogic::ChannelRecord channel;
    QCOMPARE(manager->GetChannel(info.m_channelIds[15], channel), 0);
    QCOMPARE(channel.m_deviceId, id);
    // Channel numbers count from 0 and the names from 1, so index 15, number 15 and "Camera 16"
    // are the same channel.
    QCOMPARE(channel.m_number, 15);
    QCOMPARE(channel.m_kind, 1);
    QCOMPARE(channel.m_name, std::string("Camera 16"));
    // With a single device, the id after its last channel belongs to nothing and is refused.
    QCOMPARE(manager->GetChannel(info.m_channelIds.back() + 1, channel), -1);
    // The channel map lists every channel of the device, in the device's own order, as GetChannel tells it.
    std::vector<MeridLogic::ChannelRecord> map;
    QCOMPARE(manager->GetChannelMap(map), 0);
    QCOMPARE(map.size(), info.m_channelIds.size());
    for (size_t i = 0; i < map.size(); ++i) {
        QCOMPARE(map[i].m_id, info.m_channelIds[i]);
        QCOMPARE(manager->GetChannel(map[i].m_id, channel), 0);
        QCOMPARE(map[i].m_name, channel.m_name);
        QCOMPARE(map[i].m_kind, channel.m_kind);
        QCOMPARE(map[i].m_number, channel.m_number);
        QCOMPARE(map[i].m_deviceId, id);
    }
    QCOMPARE(manager->GetChannelCount(id, MeridLogic::ChannelAlarmInput), 4);
    // State 2 is what an online channel gives; the same call gives 1 once the device is offline.
    QCOMPARE(manager->GetChannelState(id, 0), 2);

    // The caller holds this object until Release() below, even after the device has been deleted.
    MeridLogic::IDevice* device = manager->GetDevice(id);
    QVERIFY(device);
    QCOMPARE(device->GetDeviceTypeName(), std::string("KV-NVR5216"));
    // Every video channel raises alarms; only the first alarm outputs' channels drive one.
    QVERIFY(device->IsAlarmInChannel(15));
    // The video channels are 0 to 15, so 16 is the first number past them.
    QVERIFY(!device->IsAlarmInChannel(16));
    QVERIFY(device->IsAlarmOutChannel(1));
    QVERIFY(!device->IsAlarmOutChannel(2));

    manager->ModifyDevice(id, "Renamed", "192.168.1.108", 37777, "admin", kPassword, 1, 0);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceModified), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceModified)[0].result, 0);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceModified)[0].text1, std::string("Renamed"));
    manager->ModifyDevice(id + 100, "Ghost", "192.168.1.99", 37777, "admin", kPassword, 1, 0);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceModified), size_t(2));
    // A request for an unknown id is still answered, with result 1, so a caller waiting for its
    // answer is not left hanging.
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceModified)[1].result, 1);

    manager->DeleteDevice(id);
    // The second deletion finds nothing and is answered with result 1. The answers come in the
    // order of the requests, so index 0 is the success.
    manager->DeleteDevice(id);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceDeleted), size_t(2));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceDeleted)[0].result, 0);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceDeleted)[0].deviceId, id);
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceDeleted)[1].result, 1);
    QVERIFY(!manager->GetDevice(id));
    // The object handed out before the deletion stays usable.
    QCOMPARE(device->GetName(), std::string("Renamed"));
    // The object held here keeps its last name but reports itself offline once its device is
    // deleted.
    QVERIFY(!device->IsOnline());
    device->Release();
    std::vector<int64_t> ids;
    QCOMPARE(manager->GetAllDevices(ids), 0);
    QVERIFY(ids.empty());
    // Needed before the end of the scope: the recorder is a local, while the library lives on
    // until cleanup().
    manager->RemoveObserver(&recorder);
}

void TestMeridLogic::addRefusals()
{
    Recorder recorder;
    Manager()->AddObserver(&recorder);
    QVERIFY(AddRecorder(recorder) > 0);
    // The address and port are those of the first device, which makes it a duplicate whatever its
    // name. A refusal is told twice over: by the -1 returned and by an EventDeviceAdded with the
    // reason.
    QCOMPARE(Manager()->AddDevice(1, "Again", "192.168.1.108", 37777, "admin", kPassword, 1, 0), -1);
    QCOMPARE(Manager()->AddDevice(1, "No port", "192.168.1.64", 0, "admin", kPassword, 1, 0), -1);
    // One success and two refusals make three answers.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceAdded), size_t(3));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceAdded)[1].result, int(MeridLogic::RequestAlreadyExists));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceAdded)[2].result, int(MeridLogic::RequestFailed));
    std::vector<int64_t> ids;
    Manager()->GetAllDevices(ids);
    QCOMPARE(ids.size(), size_t(1));
    Manager()->RemoveObserver(&recorder);
}

void TestMeridLogic::loginRefusalCodes_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("code");
    QTest::newRow("password error") << "admin" << "wrong" << false << 1;
    QTest::newRow("user does not exist") << "nobody" << kPassword << false << 2;
    // User and password are right here, so code 3 can only come from the device not answering.
    QTest::newRow("offline: time-out") << "admin" << kPassword << true << 3;
}

void TestMeridLogic::loginRefusalCodes()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(bool, offline);
    QFETCH(int, code);
    // Taken offline before it is added, so that the very first login attempt already fails.
    if (offline)
        m_site->Site()->SetOnline("KVN16A0001", false);
    Recorder recorder;
    Manager()->AddObserver(&recorder);
    // Adding succeeds even when the login is refused: the device gets an id and stays in the list,
    // offline.
    const qint64 id = AddRecorder(recorder, password.toUtf8().constData(), user.toUtf8().constData());
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(1));
    const Seen seen = recorder.Of(MeridLogic::EventDeviceOnlineStateChanged)[0];
    QCOMPARE(seen.deviceId, id);
    QVERIFY(!seen.online);
    QCOMPARE(seen.errorCode, code);
    if (code == 1)
        QCOMPARE(seen.left, 4);
    // The device information is told after a login that succeeded, so none may come here.
    QCOMPARE(recorder.Count(MeridLogic::EventDeviceInfoChanged), size_t(0));
    QVERIFY(!Manager()->IsDeviceOnline(id));
    Manager()->RemoveObserver(&recorder);
}

// The device locks at the fifth wrong password. AddRecorder() makes the first attempt and the loop
// makes attempts 2 to 5.
void TestMeridLogic::lockedAfterRepeatedWrongPasswords()
{
    Recorder recorder;
    Manager()->AddObserver(&recorder);
    const qint64 id = AddRecorder(recorder, "wrong");
    for (int attempt = 2; attempt <= 5; ++attempt) {
        // Waits for the report of the attempt before, so that each attempt is answered on its own:
        // attempt 2 starts after report 1, attempt 5 after report 4.
        QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(attempt - 1));
        Manager()->LoginDevice(id);
    }
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(5));
    const auto states = recorder.Of(MeridLogic::EventDeviceOnlineStateChanged);
    QCOMPARE(states[3].errorCode, 1);
    // Index 3 is the fourth attempt: still a plain password error, with one attempt left. The
    // fifth gives code 5, the lock.
    QCOMPARE(states[3].left, 1);
    QCOMPARE(states[4].errorCode, 5);
    // Even the right password is refused while the device is locked.
    Manager()->ModifyDevice(id, "Recorder", "192.168.1.108", 37777, "admin", kPassword, 1, 0);
    // The sixth report comes without a LoginDevice() call: changing the device's details makes the
    // library log in again.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(6));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceOnlineStateChanged)[5].errorCode, 5);
    QCOMPARE(Manager()->LoginDevice(id + 1), -1);
    Manager()->RemoveObserver(&recorder);
}

// Takes a device through an outage, its return and a manual logout, seen as a page sees it:
// through a signal emitted on a library thread and received on the GUI thread.
void TestMeridLogic::offlineDeviceReachesTheGuiThreadAndComesBack()
{
    Recorder recorder;
    Manager()->AddObserver(&recorder);
    const qint64 id = AddRecorder(recorder);
    QTRY_VERIFY(Manager()->IsDeviceOnline(id));
    // The login's own "online" report is delivered after the state changes; let it pass before the relay
    // listens, so the relay's first report is the one this test causes.
    QTRY_VERIFY(!recorder.Of(MeridLogic::EventDeviceOnlineStateChanged).empty()
                && recorder.Of(MeridLogic::EventDeviceOnlineStateChanged).back().online);

    StatusRelay relay;
    QList<QVariantList> arrived;
    QThread* guiThread = QThread::currentThread();
    bool onGuiThread = true;
    // With this object as the context the slot runs on its thread, so a signal emitted on another
    // one is queued. The captured locals then need no lock, as only the GUI thread touches them.
    connect(&relay, &StatusRelay::StatusChanged, this, [&](qint64 deviceId, bool online, int errorCode) {
        onGuiThread = onGuiThread && QThread::currentThread() == guiThread;
        arrived.append({deviceId, online, errorCode});
    });
    // Registered after the connection is made, so that no report is emitted with nobody listening.
    Manager()->AddObserver(&relay);

    QVERIFY(m_site->Site()->SetOnline("KVN16A0001", false));
    // On a loaded machine the library's own reconnect attempt may report again before the device is back;
    // the first report is the one that matters here.
    QTRY_VERIFY(arrived.size() >= 1);
    QCOMPARE(arrived[0][0].toLongLong(), id);
    QCOMPARE(arrived[0][1].toBool(), false);
    // The same code as a login that times out.
    QCOMPARE(arrived[0][2].toInt(), 3);
    QVERIFY(!Manager()->IsDeviceOnline(id));
    QCOMPARE(Manager()->GetChannelState(id, 0), 1);
    for (const QVariantList& report : qAsConst(arrived))
        QCOMPARE(report[1].toBool(), false);

    // Back: the library logs the device in again by itself.
    QVERIFY(m_site->Site()->SetOnline("KVN16A0001", true));
    QTRY_VERIFY(arrived.last()[1].toBool());
    QVERIFY(onGuiThread);

    // A manual logout is not undone by the device coming back.
    const int beforeLogout = arrived.size();
    // From here on the device must stay offline, although it was logged in again by itself after
    // the outage above.
    Manager()->LogoutDevice(id);
    QTRY_COMPARE(arrived.size(), beforeLogout + 1);
    QCOMPARE(arrived.last()[1].toBool(), false);
    m_site->Site()->SetOnline("KVN16A0001", false);
    m_site->Site()->SetOnline("KVN16A0001", true);
    // That nothing happens cannot be polled for, so a fixed time is given. qWait keeps the event
    // loop running, so a wrong report would still reach the list.
    QTest::qWait(200);
    // More than one report may have come since the logout; what counts is that none says online.
    for (int i = beforeLogout; i < arrived.size(); ++i)
        QCOMPARE(arrived[i][1].toBool(), false);
    QVERIFY(!Manager()->IsDeviceOnline(id));
    Manager()->RemoveObserver(&relay);
    Manager()->RemoveObserver(&recorder);
}

// RemoveObserver() has to wait for a callback that is running and let none start after it. Without
// both, an observer destroyed right after its removal could still be called.
void TestMeridLogic::removeObserverStopsAndWaitsForDelivery()
{
    Recorder recorder;
    Manager()->AddObserver(&recorder);
    const qint64 id = AddRecorder(recorder);
    QTRY_VERIFY(Manager()->IsDeviceOnline(id));

    // Makes each callback last long enough to be caught in the middle.
    recorder.sleepMs = 150;
    m_site->Site()->SetOnline("KVN16A0001", false);
    QTRY_VERIFY(recorder.inside);
    QCOMPARE(Manager()->RemoveObserver(&recorder), 0);
    QVERIFY(!recorder.inside);  // the delivery in progress had finished
    // Nothing may be added to this total, though the device coming back and the logout both cause
    // events.
    const size_t total = recorder.Total();
    m_site->Site()->SetOnline("KVN16A0001", true);
    Manager()->LogoutDevice(id);
    // Longer than the 150 ms a callback sleeps, so a stray delivery would have been stored by now.
    QTest::qWait(250);
    QCOMPARE(recorder.Total(), total);
    QCOMPARE(Manager()->RemoveObserver(&recorder), -1);
}

void TestMeridLogic::listPersistsWithoutClearPasswords()
{
    // Kept outside the block, because the id must still name the same device in the next life of
    // the library.
    qint64 id = -1;
    {
        Recorder recorder;
        Manager()->AddObserver(&recorder);
        id = AddRecorder(recorder);
        QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceInfoChanged), size_t(1));
        Manager()->RemoveObserver(&recorder);
    }
    // Ends the first life of the library; the Manager() call below starts a new one that knows
    // only what is on disk.
    MeridLogic::MeridLogic::UnInstance();

    // All files under the folder are read, not just the device list, so a password left in any
    // other file is found too.
    QDirIterator files(m_env->ConfigDir(), QDir::Files, QDirIterator::Subdirectories);
    bool sawList = false;
    while (files.hasNext()) {
        QFile file(files.next());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY2(!content.contains(kPassword), qPrintable(file.fileName()));
        // Shows that the list was among the files read. Without this the password check would also
        // pass on a folder where nothing had been saved.
        sawList = sawList || content.contains("192.168.1.108");
    }
    QVERIFY(sawList);

    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    QCOMPARE(manager->LoadDevices(), 0);
    MeridLogic::TabDevice_t info;
    QCOMPARE(manager->GetDeviceInfo(id, info), 0);
    // The password comes back in full, so it has to be stored in a form that can be reversed, not
    // as a one-way hash.
    QCOMPARE(info.m_password, std::string(kPassword));
    QCOMPARE(info.m_channelIds.size(), size_t(16 + 1 + 4 + 2));  // known before any login
    QVERIFY(!manager->IsDeviceOnline(id));
    QTest::qWait(100);
    QCOMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(0));  // no auto-login yet
    // Loading the list leaves the devices offline; turning this on logs in those already loaded.
    manager->SetAutoLogin(true);
    QTRY_VERIFY(manager->IsDeviceOnline(id));
    // A new device gets an id no earlier device had.
    manager->AddDevice(1, "Camera", "192.168.1.64", 37777, "admin", kPassword, 1, 0);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceAdded), size_t(1));
    QVERIFY(recorder.Of(MeridLogic::EventDeviceAdded)[0].deviceId > id);
    manager->RemoveObserver(&recorder);
}

// A device over a limit is still added, but its login is refused and the limit that stood in the
// way is reported.
void TestMeridLogic::deviceLimit()
{
    Recorder recorder;
    auto* manager = dynamic_cast<MeridLogic::CDeviceManager*>(Manager());
    QVERIFY(manager);
    // One device and 16 channels. The first device, with its 16 video channels, reaches both
    // limits exactly and is let in, so a limit may be met but not passed.
    manager->SetLimits(1, 16);
    manager->AddObserver(&recorder);
    const qint64 first = AddRecorder(recorder);
    QTRY_VERIFY(manager->IsDeviceOnline(first));
    const qint64 second = AddRecorder(recorder, kPassword, "admin", "192.168.1.64");
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceLimitExceeded), size_t(1));
    Seen limit = recorder.Of(MeridLogic::EventDeviceLimitExceeded)[0];
    QCOMPARE(limit.deviceId, second);
    QVERIFY(limit.flag);
    QCOMPARE(limit.limit, 1);
    QVERIFY(!manager->IsDeviceOnline(second));

    // Now two devices are within the limit of 5, but the first one already uses all 16 channels.
    // The second login therefore fails on the other limit: the flag is false and the limit told is
    // 16.
    manager->SetLimits(5, 16);
    manager->LoginDevice(second);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceLimitExceeded), size_t(2));
    limit = recorder.Of(MeridLogic::EventDeviceLimitExceeded)[1];
    QVERIFY(!limit.flag);
    QCOMPARE(limit.limit, 16);
    QCOMPARE(limit.deviceName, std::string("Recorder"));
    manager->RemoveObserver(&recorder);
}

void TestMeridLogic::searchAndModifyIp()
{
    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    QCOMPARE(manager->StartSearchDevice(), 0);
    // Every device on the site's network answers; the workstation's own software NVR is none of them.
    size_t onNetwork = 0;
    // A device with processes of its own is the workstation's software NVR and does not answer a
    // search, so it is left out of the number expected.
    for (const Sim::DeviceRecord& device : m_site->Site()->Devices())
        onNetwork += device.processes.empty() ? 1 : 0;
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceFound), onNetwork);
    QCOMPARE(recorder.Count(MeridLogic::EventDeviceSearchStarted), size_t(1));
    const qint64 handle = recorder.Of(MeridLogic::EventDeviceSearchStarted)[0].deviceId;
    QVERIFY(handle > 0);
    // Stopping with the handle still works after all the answers have come.
    QCOMPARE(manager->StopSearchDevice(handle), 0);
    const auto found = recorder.Of(MeridLogic::EventDeviceFound);
    const auto recorderHit = std::find_if(found.begin(), found.end(), [](const Seen& s) { return s.text2 == "192.168.1.108"; });
    QVERIFY(recorderHit != found.end());
    QCOMPARE(recorderHit->text1, std::string("KV-NVR5216"));
    QCOMPARE(recorderHit->port, 37777);

    QCOMPARE(manager->SearchDeviceByIPList("192.168.5.10", {"192.168.1.64", "192.168.1.65"}), 0);
    // Two addresses were asked for, so two more answers are added to those of the first search.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceFound), found.size() + 2);
    // A search by address list answers with its own handle too.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceSearchStarted), size_t(2));
    const qint64 listHandle = recorder.Of(MeridLogic::EventDeviceSearchStarted)[1].deviceId;
    QVERIFY(listHandle > 0 && listHandle != handle);

    MeridLogic::DeviceNetConfig config;
    config.m_kind = 4;
    config.m_ip = "192.168.1.80";
    config.m_mac = "3c:ef:8c:10:00:03";
    // Sent first with a wrong password and then with the right one, and answered in that order:
    // result 1, then 0.
    manager->ModifyDeviceIP("192.168.1.65", 37777, "admin", "wrong", config);
    manager->ModifyDeviceIP("192.168.1.65", 37777, "admin", kPassword, config);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceIPModified), size_t(2));
    const auto answers = recorder.Of(MeridLogic::EventDeviceIPModified);
    QCOMPARE(answers[0].result, 1);
    QCOMPARE(answers[1].result, 0);
    QCOMPARE(answers[1].text1, std::string("192.168.1.65"));
    QCOMPARE(answers[1].text2, std::string("192.168.1.80"));
    // The simulated device itself must now be found at the new address; the answer alone would not
    // show that it had moved.
    QVERIFY(m_site->Site()->FindByAddress("192.168.1.80", 37777, nullptr));
    manager->RemoveObserver(&recorder);
}

void TestMeridLogic::searchRunningWhenTheLibraryGoes()
{
    // A device that answers a search late: its answer comes after the library has gone, and would reach a
    // module no longer there.
    QFile source(SimSiteFixture::DefaultSitePath());
    QVERIFY(source.open(QIODevice::ReadOnly));
    QByteArray xml = source.readAll();
    // Puts the extra device in front of the closing tag, so the rest of the site stays as it is.
    // Its answer to a search takes 3000 ms.
    xml.replace("</SimSite>",
                "  <Device kind=\"recorder\" name=\"Slow Recorder\" serial=\"KVN200A0098\" address=\"192.168.1.198\" "
                "port=\"37777\" mask=\"255.255.255.0\" gateway=\"192.168.1.1\" mac=\"3c:ef:8c:10:00:98\" "
                "typeCode=\"3\" typeText=\"NVR\" model=\"KV-NVR5832\" searchDelayMs=\"3000\">\n"
                "    <User name=\"admin\" password=\"Admin@1234\"/>\n"
                "  </Device>\n</SimSite>");
    const QString path = m_env->ConfigDir() + "/SlowSearchSite.xml";
    QFile site(path);
    QVERIFY(site.open(QIODevice::WriteOnly) && site.write(xml) == xml.size());
    site.close();
    QVERIFY(m_site->Load(path));

    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    QCOMPARE(manager->StartSearchDevice(), 0);
    QCOMPARE(manager->SearchDeviceByIPList("192.168.5.10", {"192.168.1.198"}), 0);
    // Read without waiting: both searches count as running as soon as their calls have returned.
    QCOMPARE(m_site->Site()->SearchesRunning(), size_t(2));
    // Has to end both searches. The recorder needs no removal here, as its registration goes with
    // the library.
    MeridLogic::MeridLogic::UnInstance();
    QCOMPARE(m_site->Site()->SearchesRunning(), size_t(0));
    const size_t seen = recorder.Count(MeridLogic::EventDeviceFound);
    // 4000 is more than the 3000 ms delay, so an answer still waiting would have come due and been
    // counted.
    m_site->Site()->Worker().Flush(4000);
    QCOMPARE(recorder.Count(MeridLogic::EventDeviceFound), seen);
}

void TestMeridLogic::cloudAccountAndOrganization()
{
    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    std::vector<MeridLogic::NimboDeviceInfo> devices;
    // Before any successful query there is no list to give, hence -1.
    QCOMPARE(manager->GetNimboDevices(devices), -1);
    manager->QueryNimboDevices("site.owner@example.com", "bad");
    manager->QueryNimboDevices("site.owner@example.com", "Cloud@2024");
    // Recorder has no case for this event, so the result is all there is to compare: 1 for the
    // wrong password, then 0.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventNimboDevicesQueried), size_t(2));
    QCOMPARE(recorder.Of(MeridLogic::EventNimboDevicesQueried)[0].result, 1);
    QCOMPARE(recorder.Of(MeridLogic::EventNimboDevicesQueried)[1].result, 0);
    QCOMPARE(manager->GetNimboDevices(devices), 0);
    QCOMPARE(devices.size(), size_t(2));

    // A cloud device is reached through its serial number.
    manager->AddDevice(1, "Cloud camera", devices[0].m_serialNumber, devices[0].m_port, devices[0].m_userName,
                       devices[0].m_password, 1, MeridLogic::ConnectByCloudSerial);
    // The device information comes after a successful login, so its arrival shows that the serial
    // number was enough to reach the device.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceInfoChanged), size_t(1));

    // Set before loading, because loading a file that does not exist creates it with a default
    // group of this name.
    manager->SetDefaultName("DefaultGroup", "Default Group");
    const QString path = m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml");
    QCOMPARE(manager->LoadOrganization(path.toLocal8Bit().toStdString()), 0);
    QVERIFY(QFileInfo::exists(path));
    std::vector<MeridLogic::OrganizationNode> nodes;
    manager->GetOrganizationTree(nodes);
    QCOMPARE(nodes.size(), size_t(1));
    QCOMPARE(nodes[0].m_name, std::string("Default Group"));
    // A damaged file is left as it is; the default group is used meanwhile.
    QFile damaged(path);
    // Opening for writing empties the file, leaving just the broken piece written next.
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<Organization><Group");
    damaged.close();
    QCOMPARE(manager->LoadOrganization(path.toLocal8Bit().toStdString()), -1);
    manager->GetOrganizationTree(nodes);
    QCOMPARE(nodes.size(), size_t(1));
    // Read back to show that the failed load did not overwrite the file with the default group.
    QVERIFY(damaged.open(QIODevice::ReadOnly));
    QCOMPARE(damaged.readAll(), QByteArray("<Organization><Group"));
    manager->RemoveObserver(&recorder);
}

void TestMeridLogic::exportDevicesAnswersWithItsRequest()
{
    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    QVERIFY(AddRecorder(recorder) >= 0);
    const int64_t group = manager->AddGroup(-1, "Floor 2");
    QVERIFY(group > 1);

    // Written whole with the groups and the devices, the password never in clear; then answered once.
    const QString path = m_env->ConfigDir() + QStringLiteral("/Organization/Organization.xml");
    // Returns a request number straight away; the outcome comes later in an event that carries the
    // same number.
    const int request = manager->ExportDevices(path.toLocal8Bit().toStdString());
    QVERIFY(request > 0);
    // A path that cannot be written answers with a failure under its own number.
    const QString blocked = m_env->ConfigDir() + QStringLiteral("/blocker");
    QFile blocker(blocked);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The path leads through a plain file as if it were a folder, so it cannot be created. That
    // shows only in the event; the call itself still gives a request number.
    const int refused = manager->ExportDevices((blocked + QStringLiteral("/Organization.xml")).toLocal8Bit().toStdString());
    QVERIFY(refused > 0 && refused != request);
    // An empty path is refused on the spot, with no number and no event, which is why two answers
    // are expected and not three.
    QCOMPARE(manager->ExportDevices(""), -1);

    QTRY_COMPARE(recorder.Count(MeridLogic::EventDevicesExported), size_t(2));
    // The answers are matched by request number, so the check does not depend on which export
    // finishes first.
    for (const Seen& seen : recorder.Of(MeridLogic::EventDevicesExported)) {
        QVERIFY(seen.response);
        QCOMPARE(seen.result, seen.request == request ? 0 : 1);
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("name=\"Floor 2\""));
    QVERIFY(text.contains("<Device ") && text.contains("address=\"192.168.1.108\""));
    QVERIFY(!text.contains(kPassword));
    // The file is still an organisation file the library reads.
    QCOMPARE(manager->LoadOrganization(path.toLocal8Bit().toStdString()), 0);
    std::vector<MeridLogic::OrganizationNode> nodes;
    manager->GetOrganizationTree(nodes);
    // The default group and "Floor 2".
    QCOMPARE(nodes.size(), size_t(2));
    manager->RemoveObserver(&recorder);
}

void TestMeridLogic::changeEventsOfTheTrees()
{
    Recorder recorder;
    auto* manager = Manager();
    manager->AddObserver(&recorder);
    // A device coming online is told as 1036 with the flag set, and its channels' state change as 1038.
    const qint64 id = AddRecorder(recorder);
    QVERIFY(id >= 0);
    // One 1038 for each video channel of the device.
    QTRY_VERIFY(recorder.Count(MeridLogic::EventChannelStateChanged) >= size_t(1));
    // Asked for only once a channel event has come, because the number of channels has to be known
    // from the login. At least 1 is taken, so the checks below cannot pass with no events at all.
    const size_t perChange = size_t(std::max(1, manager->GetChannelCount(id, MeridLogic::ChannelVideo)));
    QTRY_COMPARE(recorder.Count(MeridLogic::EventChannelStateChanged), perChange);
    // The events come in channel order, so the event at index i is about channel number i, going
    // from offline to online.
    for (size_t i = 0; i < perChange; ++i) {
        const Seen seen = recorder.Of(MeridLogic::EventChannelStateChanged)[i];
        QCOMPARE(seen.deviceId, id);
        QCOMPARE(seen.port, int(i));
        QCOMPARE(seen.errorCode, int(MeridLogic::ChannelStatusOffline));
        QCOMPARE(seen.limit, int(MeridLogic::ChannelStatusOnline));
    }
    // Reading the channels again ends with the answer 1020.
    QCOMPARE(manager->UpdateDeviceChannels(id), 0);
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceChannelsUpdated), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventDeviceChannelsUpdated)[0].deviceId, id);
    QVERIFY(recorder.Of(MeridLogic::EventDeviceChannelsUpdated)[0].response);
    // Reading the channels again must not be told as another login.
    QCOMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(1));
    QVERIFY(recorder.Of(MeridLogic::EventDeviceOnlineStateChanged)[0].online);
    // Whoever waits for a new device to come online has heard of the device first.
    QVERIFY(recorder.FirstIndexOf(MeridLogic::EventDeviceAdded) < recorder.FirstIndexOf(MeridLogic::EventDeviceOnlineStateChanged));
    QCOMPARE(manager->LogoutDevice(id), 0);
    // Each video channel is told once more, now going offline: with 16 channels that makes 32 in
    // all.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventChannelStateChanged), 2 * perChange);
    QCOMPARE(recorder.Of(MeridLogic::EventChannelStateChanged).back().limit, int(MeridLogic::ChannelStatusOffline));
    // Logging out a device already offline changes no channel.
    QCOMPARE(manager->LogoutDevice(id), 0);
    // The login and the two logouts. The second logout is reported for the device although its
    // state did not change.
    QTRY_COMPARE(recorder.Count(MeridLogic::EventDeviceOnlineStateChanged), size_t(3));

    // A group change is told by its own event and by the general one.
    const int64_t group = manager->AddGroup(-1, "Annex");
    QTRY_COMPARE(recorder.Count(MeridLogic::EventGroupChanged), size_t(1));
    QTRY_COMPARE(recorder.Count(MeridLogic::EventGroupAdded), size_t(1));
    QCOMPARE(recorder.Of(MeridLogic::EventGroupAdded)[0].deviceId, group);
    // Checked again now that the second logout has been reported: it added no channel event.
    QCOMPARE(recorder.Count(MeridLogic::EventChannelStateChanged), 2 * perChange);
    manager->RemoveObserver(&recorder);
}

// Supplies main() with an application object, whose event loop the waits and queued signals need.
// The moc file is included after it because classes with Q_OBJECT are defined in this .cpp.
QTEST_MAIN(TestMeridLogic)
#include "tst_meridlogic.moc"
