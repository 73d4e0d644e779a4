/*
 * Drives the SDK entity and its numbered modules against a simulated recorder and camera, covering
 * alarms, connection notices and the user and role store in conf.xml. A test sets the config path,
 * creates the entity, fetches modules by number and gives the entity back at the end. Site events
 * reach OnMessage on a module's thread and are copied into a Received, so tests poll for the
 * expected count. Store tests create a second entity on the same path, so what it shows was read
 * from the file. The simulated site is shared by all tests, so they restore the inputs and online
 * states they change.
 */
#include <QtTest>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>
#include <tuple>

#include <pugixml.hpp>

#include "orbsdk/orbsdkalarmrecords.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="SDK-NVR-1" address="10.0.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
    <AlarmInputs count="3" prefix="In"/>
  </Device>
  <Device kind="ipcamera" name="Yard" serial="SDK-IPC-2" address="10.0.0.6" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
    <AlarmInputs count="1" prefix="In"/>
  </Device>
</SimSite>
)";

// Collects what the alarm module hands to a registered callback.
struct Received
{
    std::mutex mutex;
    // Copies of the messages. Their pPicData and pExtra still hold the addresses from the
    // callback, so the bytes have to be read from extras and pictures at the same index.
    QList<OrbSdk::ORBSDKAlarmMsg> alarms;
    QList<int> connectStates;
    // What the pointers of each alarm pointed to while the callback ran.
    QList<QByteArray> extras;
    QList<QByteArray> pictures;
    // The thread of the latest callback, compared with the test's own.
    std::thread::id thread;

    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return alarms.size();
    }
};

// Serves both the alarm module and the device manager: the casts sort out the message type, and a
// message of neither type changes only the thread.
int OnMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* received = static_cast<Received*>(user);
    std::lock_guard<std::mutex> lock(received->mutex);
    received->thread = std::this_thread::get_id();
    if (auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message)) {
        received->alarms.append(*alarm);
        // Copies the bytes while the pointers are valid; a null pointer gives an empty array. Each
        // alarm adds one entry to all three lists, which keeps their indexes in step.
        received->extras.append(QByteArray(static_cast<const char*>(alarm->pExtra), int(alarm->nExtraLen)));
        received->pictures.append(QByteArray(static_cast<const char*>(alarm->pPicData), int(alarm->nPicLen)));
    }
    if (auto* notice = dynamic_cast<OrbSdk::DevManagerNotifyConnectStatusMsg*>(message))
        received->connectStates.append(notice->bConnected);
    return 0;
}

// The picture notices the alarm module shows its filter: the picture's and the rule file's paths by type.
struct Notices
{
    std::mutex mutex;
    // The tuple holds the alarm type, the picture's path and the rule file's path.
    QList<std::tuple<int, QByteArray, QByteArray>> shown;
};
// Global because the filter callback has no user pointer through which a test could pass its own
// object.
Notices g_notices;

// Returns true in every case, and records only alarm messages that come with the flag unset.
bool OnFilter(OrbSdk::ORBSDKCBMessage* message, bool flag)
{
    auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message);
    if (!alarm || flag)
        return true;
    std::lock_guard<std::mutex> lock(g_notices.mutex);
    const auto text = [](const void* data, uint32_t length) {
        // The length limits the search for the terminator, so text that fills its buffer is not
        // read past the end; null data gives an empty array.
        return data ? QByteArray(static_cast<const char*>(data), int(qstrnlen(static_cast<const char*>(data), length)))
                    : QByteArray();
    };
    // In these notices pPicData and pExtra hold file paths, unlike the alarms OnMessage receives,
    // where they hold the picture and the record themselves.
    g_notices.shown.append(
        {alarm->nAlarmType, text(alarm->pPicData, alarm->nPicLen), text(alarm->pExtra, alarm->nExtraLen)});
    return true;
}

// Gives null both for a number without a module and for a module of another type, because
// dynamic_cast passes null through and fails on a mismatch.
template <class T>
T* Module(OrbSdk::IORBSDKEntity* entity, int type)
{
    return dynamic_cast<T*>(entity->GetModule(type));
}
} // namespace

class TestOrbSdk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void modulesByNumberKeepWhatIsSet();
    void siteAlarmReachesCallbackOnWorkerThread();
    void humanTraitAlarmsCarryTheirPicturesAndCodes();
    void analysisPicturesAreKeptWithTheirRuleFiles();
    void connectionNoticesOfHeldDevices();
    void userStoreStartsWithAdminAndPersists();
    void rolesAndRightsPersist();
    void changesWaitForTheSave();
    void unreadableStoreIsNeverWrittenOver_data();
    void unreadableStoreIsNeverWrittenOver();
    void newIdsAfterTheLargestId();

private:
    QTemporaryDir m_siteDir;
};

void TestOrbSdk::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestOrbSdk::modulesByNumberKeepWhatIsSet()
{
    KorvaneTestEnv env;
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData()), 0);
    // An empty path is refused and the path set before it stays in force, as the next check shows.
    QCOMPARE(OrbSdk::ORBSDKFactory::SetConfigPath(""), -1);
    QCOMPARE(QString::fromLocal8Bit(OrbSdk::ORBSDKFactory::GetConfigPath().c_str()), env.ConfigDir());
    // Counts the threads of this process: Linux keeps one directory for each under
    // /proc/self/task.
    const auto threadCount = [] {
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
    };
    // Taken right before the entity is created, so any thread the creation started would show as a
    // difference.
    const int threadsBefore = threadCount();
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QVERIFY(entity);
    // A module starts its callback thread with its first message, not before.
    QCOMPARE(threadCount(), threadsBefore);

    auto* general = Module<OrbSdk::IORBSDKGeneral>(entity, 1);
    auto* alarm = Module<OrbSdk::IORBSDKAlarm>(entity, 7);
    QVERIFY(general && alarm);
    QVERIFY(Module<OrbSdk::IORBSDKRecord>(entity, 8));
    QVERIFY(Module<OrbSdk::IORBSDKUserManager>(entity, 30));
    QVERIFY(Module<OrbSdk::IORBSDKNvrService>(entity, 32));
    auto* devConfig = Module<OrbSdk::IORBSDKDevConfig>(entity, 33);
    QVERIFY(devConfig);
    QVERIFY(!entity->GetModule(99));
    QCOMPARE(entity->GetModule(7)->GetModuleType(), 7);
    // A module is not what another number asks for.
    QVERIFY(!Module<OrbSdk::IORBSDKAlarm>(entity, 1));

    entity->SetAutoLogin(true);
    QVERIFY(entity->IsAutoLogin());
    entity->SetAutoLogin(false);
    QVERIFY(!entity->IsAutoLogin());

    general->SetAlarmQueryStart(1700000000LL - 2592000LL);
    QCOMPARE(general->GetAlarmQueryStart(), 1700000000LL - 2592000LL);
    // A parameter that was never set is reported as -1. Parameter 1 is then set to 0 to show that
    // a stored 0 differs from one that is missing.
    int32_t value = -1;
    QCOMPARE(general->GetSdkParam(0, &value), -1);
    QCOMPARE(general->SetSdkParam(0, 5), 0);
    QCOMPARE(general->SetSdkParam(1, 0), 0);
    QCOMPARE(general->GetSdkParam(0, &value), 0);
    QCOMPARE(value, 5);
    QCOMPARE(general->GetSdkParam(1, &value), 0);
    QCOMPARE(value, 0);

    // The path is 5 + 300 = 305 characters long. SetIvsPath accepts it with 0 but keeps only the
    // first 259; null is refused.
    const std::string longPath = "/ivs/" + std::string(300, 'p');
    QCOMPARE(alarm->SetIvsPath(longPath.c_str()), 0);
    QCOMPARE(alarm->GetIvsPath(), longPath.substr(0, 259));
    QCOMPARE(alarm->SetIvsPath(nullptr), -1);

    QVERIFY(!devConfig->IsConfigLogEnabled());
    devConfig->EnableConfigLog(true);
    QVERIFY(devConfig->IsConfigLogEnabled());

    // Release only marks the entity; its modules exist until ReleaseSDKEntity, so the pointers
    // fetched above may still be used in between.
    entity->Release();
    QVERIFY(entity->IsReleased());
    // Values stay readable until the entity is given back.
    QCOMPARE(general->GetAlarmQueryStart(), 1700000000LL - 2592000LL);
    QCOMPARE(OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity), 0);
    QCOMPARE(OrbSdk::ORBSDKFactory::ReleaseSDKEntity(nullptr), -1);
}

void TestOrbSdk::siteAlarmReachesCallbackOnWorkerThread()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* devManager = Module<OrbSdk::IORBSDKDevManager>(entity, 100);
    auto* alarm = Module<OrbSdk::IORBSDKAlarm>(entity, 7);
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 0x100000007LL;  // beyond 32 bits: must not be narrowed
    device.strSerialNumber = "SDK-NVR-1";
    device.strAddress = "10.0.0.5";
    device.nPort = 37777;
    // Alarms are raised only for devices added here, so this has to come before the first input
    // changes.
    QCOMPARE(devManager->AddDevice(device), 0);

    Received received;
    Received second;
    QCOMPARE(alarm->RegisterCallback(&OnMessage, &received), 0);
    // The function and the user pointer together identify a registration: the same pair is kept
    // once, while the same function with another user pointer counts as a second one. A pair kept
    // twice would bring the count below to 2.
    QCOMPARE(alarm->RegisterCallback(&OnMessage, &received), 0);  // kept once
    QCOMPARE(alarm->RegisterCallback(&OnMessage, &second), 0);
    QCOMPARE(alarm->RegisterCallback(nullptr, &received), -1);

    QVERIFY(Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 2, true));
    QTRY_COMPARE(received.Count(), 1);
    {
        // The lock ends with this block because Count() takes the same mutex, which is not
        // recursive; holding it longer would block the polls below and the worker thread.
        std::lock_guard<std::mutex> lock(received.mutex);
        const OrbSdk::ORBSDKAlarmMsg& message = received.alarms.first();
        QCOMPARE(message.nMsgType, 452);
        QCOMPARE(message.nDeviceID, 0x100000007LL);
        // The id 0x100000007 is 4294967303 in decimal. Cut to 32 bits it would be 7, and the text
        // would begin with "7$". The last part is the input's index, here 2.
        QCOMPARE(QByteArray(message.szChannel), QByteArray("4294967303$3$0$2"));
        QCOMPARE(message.nAlarmType, 2);
        QCOMPARE(message.nStatus, 1);
        QVERIFY(qAbs(message.nAlarmTime - QDateTime::currentSecsSinceEpoch()) < 5);
        QVERIFY(received.thread != std::this_thread::get_id());
    }
    QTRY_COMPARE(second.Count(), 1);

    QVERIFY(Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 2, false));
    QTRY_COMPARE(received.Count(), 2);
    QTRY_COMPARE(second.Count(), 2);
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        // An input that goes on is reported with status 1, one that goes off with status 2.
        QCOMPARE(received.alarms.last().nStatus, 2);
    }

    // A device the SDK holds no session with raises nothing; an unregistered callback hears nothing.
    QCOMPARE(alarm->UnregisterCallback(&OnMessage, &second), 0);
    QCOMPARE(alarm->UnregisterCallback(&OnMessage, &second), -1);
    // The camera was never added to this entity, so of these two inputs only the recorder's raises
    // the count, from 2 to 3.
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("SDK-IPC-2", 0, true));
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 0, true));
    QTRY_COMPARE(received.Count(), 3);
    // That nothing more arrives can be shown only by letting pending events through and waiting a
    // little before counting again.
    Sim::Site::Instance()->Flush();
    QTest::qWait(50);
    QCOMPARE(received.Count(), 3);
    QCOMPARE(second.Count(), 2);
    {
        std::lock_guard<std::mutex> lock(received.mutex);
        QCOMPARE(QByteArray(received.alarms.last().szChannel), QByteArray("4294967303$3$0$0"));
    }

    // After Release no callback runs.
    entity->Release();
    // The recorder is still added and the callback still registered, so only the Release can be
    // what holds this alarm back.
    QVERIFY(Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 1, true));
    Sim::Site::Instance()->Flush();
    QTest::qWait(50);
    QCOMPARE(received.Count(), 3);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    // The site outlives this test, and an input left on would give a later test no change to
    // report.
    Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 0, false);
    Sim::Site::Instance()->SetAlarmInput("SDK-NVR-1", 1, false);
    Sim::Site::Instance()->SetAlarmInput("SDK-IPC-2", 0, false);
    Sim::Site::Instance()->Flush();
}

namespace {
// Copies the bytes because an integer in the record need not be aligned for a direct read. Nothing
// checks the bounds: the caller must make sure that offset + 4 lies within the array.
int32_t IntAt(const QByteArray& bytes, size_t offset)
{
    int32_t value = 0;
    std::memcpy(&value, bytes.constData() + offset, sizeof value);
    return value;
}
} // namespace

// A human-trait alarm's buffer holds the person's and the face's JPEG where the record says, by object kind;
// a face alarm's buffer is one face picture; both records carry the channel and the time.
void TestOrbSdk::humanTraitAlarmsCarryTheirPicturesAndCodes()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* devManager = Module<OrbSdk::IORBSDKDevManager>(entity, 100);
    auto* alarm = Module<OrbSdk::IORBSDKAlarm>(entity, 7);
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 12;
    device.strSerialNumber = "SDK-IPC-2";
    device.strAddress = "10.0.0.6";
    device.nPort = 37777;
    QCOMPARE(devManager->AddDevice(device), 0);
    Received received;
    QCOMPARE(alarm->RegisterCallback(&OnMessage, &received), 0);

    // One alarm to raise; human and face tell which of the two pictures its buffer should hold.
    struct Case
    {
        int type;
        int object;
        bool human;
        bool face;
    };
    // Object 1 brings both pictures, 2 only the person and 3 only the face. Type 323 has another
    // record layout, so its object is not checked.
    const Case cases[] = {{833, 1, true, true}, {833, 2, true, false}, {833, 3, false, true}, {323, 0, false, true}};
    for (const Case& c : cases) {
        Sim::SiteAlarm trait;
        trait.type = c.type;
        trait.channel = 0;
        trait.picture = true;
        trait.humanObject = c.object;
        trait.humanCodes = {3, 1, 11, 2, 1, 0};
        QVERIFY(Sim::Site::Instance()->RaiseAlarm("SDK-IPC-2", trait));
    }
    QTRY_COMPARE(received.Count(), 4);
    // Unregistered first, so that no further alarm changes the lists, which the loop reads without
    // the lock.
    QCOMPARE(alarm->UnregisterCallback(&OnMessage, &received), 0);
    // The record holds year, month and day as separate integers at 144, 148 and 152, which are put
    // together as a QDate for the comparison.
    const QDate today = QDate::currentDate();
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        const QByteArray& record = received.extras.at(i);
        const QByteArray& buffer = received.pictures.at(i);
        QCOMPARE(received.alarms.at(i).nAlarmType, c.type);
        // The text begins with the device id 12 and ends with the channel 0.
        QCOMPARE(QByteArray(received.alarms.at(i).szChannel), QByteArray("12$1$0$0"));
        QCOMPARE(IntAt(record, OrbSdk::kIvsChannelOffset), 0);
        // The date may have turned between raising and checking only at midnight; either day is fine then.
        QVERIFY(qAbs(QDate(IntAt(record, 144), IntAt(record, 148), IntAt(record, 152)).daysTo(today)) <= 1);
        if (c.type == 323) {
            // The whole buffer is decoded as one picture, with no offsets to look up; the
            // human-trait checks below do not apply to this record.
            QVERIFY(QImage::fromData(buffer, "JPEG").size() == QSize(352, 288));
            continue;
        }
        // Comes before the reads below, because IntAt does not check that its offset lies within
        // the record.
        QVERIFY(size_t(record.size()) >= OrbSdk::kHumanTraitRecordSize);
        QCOMPARE(IntAt(record, OrbSdk::kHumanObjectOffset), c.object);
        // The codes are stored as consecutive 4-byte integers: index 2 lies at 2 * 4 = 8 and holds
        // 11, index 5 lies at 20 and holds 0.
        QCOMPARE(IntAt(record, OrbSdk::kHumanCodesOffset + 8), 11);
        QCOMPARE(IntAt(record, OrbSdk::kHumanCodesOffset + 20), 0);
        const int humanAt = IntAt(record, OrbSdk::kHumanPictureOffset);
        const int humanLength = IntAt(record, OrbSdk::kHumanPictureLength);
        const int faceAt = IntAt(record, OrbSdk::kFacePictureOffset);
        const int faceLength = IntAt(record, OrbSdk::kFacePictureLength);
        QCOMPARE(humanLength > 0, c.human);
        QCOMPARE(faceLength > 0, c.face);
        // The pictures fill the buffer without gaps, and a missing one has length 0. For object 2
        // the person's picture is therefore the whole buffer.
        QCOMPARE(humanLength + faceLength, buffer.size());
        if (c.human)
            QCOMPARE(QImage::fromData(buffer.mid(humanAt, humanLength), "JPEG").size(), QSize(144, 256));
        if (c.face)
            QCOMPARE(QImage::fromData(buffer.mid(faceAt, faceLength), "JPEG").size(), QSize(112, 112));
    }
    entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

// A cross-line, cross-region or face-detection alarm comes with its picture and rule record, as from the
// device; the module also keeps the picture and a rule file naming the rule and the object's box in its
// picture folder, and shows the filter both paths. A human-trait alarm's pictures go with the alarm only.
void TestOrbSdk::analysisPicturesAreKeptWithTheirRuleFiles()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* devManager = Module<OrbSdk::IORBSDKDevManager>(entity, 100);
    auto* alarm = Module<OrbSdk::IORBSDKAlarm>(entity, 7);
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 14;
    device.strSerialNumber = "SDK-IPC-2";
    device.strAddress = "10.0.0.6";
    device.nPort = 37777;
    QCOMPARE(devManager->AddDevice(device), 0);
    const QString folder = env.ConfigDir() + QStringLiteral("/IvsPic");
    QCOMPARE(alarm->SetIvsPath(folder.toLocal8Bit().constData()), 0);
    {
        // The notices are global and could still hold entries from before, which would break the
        // count of 3 below.
        std::lock_guard<std::mutex> lock(g_notices.mutex);
        g_notices.shown.clear();
    }
    // Set apart from the registered callback: the filter sees the notices with the file paths,
    // while OnMessage gets the alarms.
    alarm->SetAlarmCallback(&OnFilter);
    Received received;
    QCOMPARE(alarm->RegisterCallback(&OnMessage, &received), 0);
    // All four types reach the callback, but only the first three have files kept. That is why
    // four alarms and three notices are expected, with matching indexes for the first three.
    const int types[] = {302, 303, 326, 833};
    for (int type : types) {
        Sim::SiteAlarm analysed;
        analysed.type = type;
        analysed.channel = 0;
        analysed.picture = true;
        analysed.extraText = "Gate Line";
        QVERIFY(Sim::Site::Instance()->RaiseAlarm("SDK-IPC-2", analysed));
    }
    QTRY_COMPARE(received.Count(), 4);
    // Both callbacks are detached before the results are read, so neither list changes during the
    // checks.
    QCOMPARE(alarm->UnregisterCallback(&OnMessage, &received), 0);
    alarm->SetAlarmCallback(nullptr);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(received.alarms.at(i).nAlarmType, types[i]);
        QVERIFY(QImage::fromData(received.pictures.at(i), "JPEG").size().isValid());
        QVERIFY(size_t(received.extras.at(i).size()) > OrbSdk::kIvsTimeOffset);
    }
    // The rule's name starts at byte 4 of the record and ends with a zero byte, where this
    // constructor stops reading.
    QCOMPARE(QByteArray(received.extras.at(0).constData() + 4), QByteArray("Gate Line"));

    std::lock_guard<std::mutex> lock(g_notices.mutex);
    QCOMPARE(g_notices.shown.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const auto& [type, picture, rule] = g_notices.shown.at(i);
        QCOMPARE(type, types[i]);
        // The files of a device go into a folder named after its id, here "@14" below the path
        // given to SetIvsPath.
        QVERIFY2(picture.startsWith(folder.toLocal8Bit() + "/@14/"), picture.constData());
        // Loads the file from disk, so this checks that the picture was really written and not
        // only named.
        QCOMPARE(QImage(QString::fromLocal8Bit(picture), "JPEG").size(), QSize(352, 288));
        pugi::xml_document file;
        QVERIFY2(file.load_file(rule.constData()), rule.constData());
        const pugi::xml_node root = file.child("IvsRule");
        QCOMPARE(root.child("AlarmType").text().as_int(), type);
        QCOMPARE(QByteArray(root.child("RuleCount").attribute("name").value()), QByteArray("Gate Line"));
        const pugi::xml_node box = root.child("Objects").child("Object").child("Rect");
        // Only a positive width is required; the box's position is left open.
        QVERIFY(box.attribute("right").as_int() > box.attribute("left").as_int());
    }
    entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdk::connectionNoticesOfHeldDevices()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* devManager = Module<OrbSdk::IORBSDKDevManager>(entity, 100);
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 3;
    device.strSerialNumber = "SDK-IPC-2";
    device.strAddress = "10.0.0.6";
    device.nPort = 37777;
    QCOMPARE(devManager->AddDevice(device), 0);
    // The same device with a negative id is refused, and the count shows that the first entry is
    // not affected.
    device.nDeviceID = -1;
    QCOMPARE(devManager->AddDevice(device), -1);
    QCOMPARE(int(devManager->GetDevices().size()), 1);

    Received received;
    devManager->RegisterCallback(&OnMessage, &received);
    QVERIFY(Sim::Site::Instance()->SetOnline("SDK-IPC-2", false));
    QVERIFY(Sim::Site::Instance()->SetOnline("SDK-IPC-2", true));
    QTRY_COMPARE(received.connectStates.size(), 2);
    // 0 stands for the loss of the connection and 1 for its return; the order has to match the
    // order of the changes.
    QCOMPARE(received.connectStates, (QList<int>{0, 1}));

    QCOMPARE(devManager->RemoveDevice(3), 0);
    QCOMPARE(devManager->RemoveDevice(3), -1);
    // The device is no longer held, so going offline must add no third notice, although the
    // callback is still registered.
    QVERIFY(Sim::Site::Instance()->SetOnline("SDK-IPC-2", false));
    Sim::Site::Instance()->Flush();
    QTest::qWait(50);
    QCOMPARE(received.connectStates.size(), 2);
    Sim::Site::Instance()->SetOnline("SDK-IPC-2", true);
    // The callback was not unregistered, so the entity has to be given back before received leaves
    // scope.
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdk::userStoreStartsWithAdminAndPersists()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    QCOMPARE(users->GetUserCount(), 1);
    const int adminId = users->GetUserIdByName("admin");
    QCOMPARE(adminId, 1);
    // Names are compared with regard to case.
    QCOMPARE(users->GetUserIdByName("Admin"), -1);
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(adminId, &info), 0);
    QCOMPARE(QByteArray(info.pwd), QByteArray());
    QCOMPARE(users->GetUserInfo(42, &info), -1);
    // Nothing is written until a save; a change alone stays in memory.
    QVERIFY(!QFile::exists(env.ConfigDir() + QStringLiteral("/conf.xml")));

    qstrncpy(info.pwd, "scrambled-value", sizeof(info.pwd));
    // Holds <, >, & and quotes, which need escaping in an XML attribute; the comparison after the
    // reload shows that they survive the round trip.
    qstrncpy(info.desc, "Built-in <admin> & \"co\"", sizeof(info.desc));
    QCOMPARE(users->ModifyUser(adminId, &info), 0);
    QCOMPARE(users->ModifyUser(42, &info), -1);
    QVERIFY(!QFile::exists(env.ConfigDir() + QStringLiteral("/conf.xml")));
    QCOMPARE(users->SaveUsers(0), 0);
    // Given back before the next entity is created, so the values read there can come only from
    // conf.xml.
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);

    entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    OrbSdk::UserInfo again;
    QCOMPARE(users->GetUserInfo(users->GetUserIdByName("admin"), &again), 0);
    QCOMPARE(QByteArray(again.pwd), QByteArray("scrambled-value"));
    QCOMPARE(QByteArray(again.desc), QByteArray("Built-in <admin> & \"co\""));
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);

    // A store written by the client is read as it stands.
    QVERIFY(TestFiles::WriteAll(
        env.ConfigDir() + QStringLiteral("/conf.xml"),
        "<?xml version=\"1.0\"?><UserInfo version=\"2.0\"><CurMaxId value=\"7\"/><Users>"
        "<User id=\"1\" name=\"admin\" pwd=\"pelko\" type=\"0\" roleId=\"1\" desc=\"\" right=\"-1\" Check=\"c\"/>"
        "<User id=\"7\" name=\"op\" pwd=\"x\" type=\"1\" roleId=\"2\" desc=\"d\" right=\"16\" Check=\"k\">"
        "<chnl id=\"5$1$0$501\" right=\"16\"/></User></Users></UserInfo>"));
    entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    QCOMPARE(users->GetUserCount(), 2);
    QCOMPARE(users->GetUserIdByName("op"), 7);
    QCOMPARE(users->GetUserInfo(1, &again), 0);
    QCOMPARE(QByteArray(again.pwd), QByteArray("pelko"));
    // There is room for four but only two ids are filled in. The call returns 0 for success, not
    // the number of users.
    int ids[4] = {};
    QCOMPARE(users->GetUserIdList(ids, 4), 0);
    QCOMPARE(ids[0], 1);
    QCOMPARE(ids[1], 7);
    int rights = 0;
    // Comes from the user's chnl element in the store, not from the right attribute of the user.
    QCOMPARE(users->GetUserChannelRight(7, "5$1$0$501", &rights), 0);
    QCOMPARE(rights, 16);
    std::string check;
    QCOMPARE(users->GetUserData(7, &check), 0);
    // The user data is what the store keeps in the Check attribute.
    QCOMPARE(check, std::string("k"));
    // A store of an earlier version without roles gets the built-in administrator role.
    QVERIFY(users->GetRoleIdByName("admin") > 0);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdk::rolesAndRightsPersist()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    QCOMPARE(users->GetPasswordVersion(), std::string("2.0"));
    QCOMPARE(users->GetRoleCount(), 1);
    const int adminRole = users->GetRoleIdByName("admin");
    const int admin = users->GetUserIdByName("admin");
    // The built-in administrator holds every menu right and every right on a channel it does not list.
    QVERIFY(users->CheckUserFunctionRight(admin, 1u << 14) != 0);
    // The channel was never set for this role. Only bit 16 is compared, so the other bits may have
    // any value.
    uint32_t roleBits = 0;
    QCOMPARE(users->GetRoleChannelRights(uint32_t(adminRole), "3$1$0$0", &roleBits), 0);
    QCOMPARE(roleBits & 16u, 16u);

    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "guards", sizeof(role.name));
    const int guards = users->AddRole(&role);
    QVERIFY(guards > adminRole);
    QCOMPARE(users->AddRole(&role), -1); // the name is taken
    QCOMPARE(users->SetRoleRights(guards, 1 | 2), 0);
    // Kept as one mask: 16 | 64 is the 80 read back after the reload, just as 1 | 2 above is read
    // back as 3.
    QCOMPARE(users->SetRoleChannelRight(guards, "3$1$0$0", 16 | 64), 0);
    OrbSdk::UserInfo user;
    qstrncpy(user.name, "night", sizeof(user.name));
    user.roleId = guards;
    const int night = users->AddUser(&user);
    QVERIFY(night > admin);
    // The struct is reused with a role id that does not exist; the name is new, so only the role
    // can cause the refusal.
    user.roleId = 999;
    qstrncpy(user.name, "orphan", sizeof(user.name));
    QCOMPARE(users->AddUser(&user), -1); // no such role
    QCOMPARE(users->SetUserMenuRights(night, 1), 0);
    QCOMPARE(users->SetUserRight(night, "3$1$0$0", 16), 0);
    QCOMPARE(users->SetUserChannelRight(night, "3$1$0$1", 64), 0);
    QCOMPARE(users->SetUserData(night, "checkvalue"), 0);
    // Saves the users as well: the new entity finds "night" although SaveUsers was never called.
    QCOMPARE(users->SaveRoles(0), 0);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);

    entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    QCOMPARE(users->GetRoleCount(), 2);
    QCOMPARE(users->GetUserIdByName("night"), night);
    QVERIFY(users->CheckUserFunctionRight(night, 1) != 0);
    // All the bits asked for must be held: the user has 1, so the mask 3 fails. The role holds 3,
    // but that does not help a user whose own menu rights were set to 1.
    QVERIFY(users->CheckUserFunctionRight(night, 1 | 2) == 0);
    QVERIFY(users->CheckUserChannelRight(night, "3$1$0$0", 16) != 0);
    // A channel the user does not list gives no right, in contrast to the built-in administrator
    // above.
    QVERIFY(users->CheckUserChannelRight(night, "3$1$0$9", 16) == 0);
    std::string channels;
    QCOMPARE(users->GetUserChannels(night, &channels), 0);
    // The two channels were added through different setters and still end up in one list,
    // separated by a space.
    QCOMPARE(channels, std::string("3$1$0$0 3$1$0$1"));
    int moduleRights = 0;
    QCOMPARE(users->GetRoleModuleRights(guards, &moduleRights), 0);
    QCOMPARE(moduleRights, 3);
    int roleRight = 0;
    QCOMPARE(users->GetRoleChannelRight(guards, "3$1$0$0", &roleRight), 0);
    QCOMPARE(roleRight, 80);
    std::string check;
    QCOMPARE(users->GetUserData(night, &check), 0);
    QCOMPARE(check, std::string("checkvalue"));
    // Deleting a role takes its users with it; the built-in role stays.
    QCOMPARE(users->DeleteRole(adminRole), -1);
    QCOMPARE(users->DeleteRole(guards), 0);
    QCOMPARE(users->GetUserIdByName("night"), -1);
    QCOMPARE(users->GetUserCount(), 1);
    QCOMPARE(users->SetPasswordVersion("3.0"), -1);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdk::changesWaitForTheSave()
{
    KorvaneTestEnv env;
    const QString path = env.ConfigDir() + QStringLiteral("/conf.xml");
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "guards", sizeof(role.name));
    const int guards = users->AddRole(&role);
    QCOMPARE(users->SaveRoles(0), 0);
    // The exact bytes of the last good save, with which every later state of the file is compared.
    const QByteArray saved = TestFiles::ReadAll(path);
    QVERIFY(saved.contains("name=\"guards\""));

    // Changes the client ends without saving never reach the file.
    QCOMPARE(users->SetRoleRights(guards, 1 | 2), 0);
    OrbSdk::UserInfo user;
    qstrncpy(user.name, "night", sizeof(user.name));
    user.roleId = guards;
    QVERIFY(users->AddUser(&user) > 0);
    QCOMPARE(TestFiles::ReadAll(path), saved);

    // A save the disk refuses leaves the file as it was and drops the changes it carried.
    {
        // The file may not grow past its present size. The added user makes the new content
        // longer, so the write cannot finish. The block ends the life of the limit before the
        // checks that follow.
        const FileSizeLimit limit(rlim_t(saved.size()));
        QVERIFY(limit.IsSet());
        // A save that fails gives -2, while arguments that are refused give -1.
        QCOMPARE(users->SaveUsers(0), -2);
    }
    QCOMPARE(TestFiles::ReadAll(path), saved);
    QCOMPARE(users->GetUserIdByName("night"), -1);
    // Starts at 1 so that the 0 below must have been written by the call. The rights 1 | 2 were
    // dropped with the failed save, which leaves the role as it was last saved.
    uint32_t rights = 1;
    QCOMPARE(users->GetRoleRights(guards, &rights), 0);
    QCOMPARE(rights, 0u);
    // Left unsaved on purpose of the last check: giving the entity back must not write the file
    // either.
    QCOMPARE(users->SetRoleRights(guards, 4), 0);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    QCOMPARE(TestFiles::ReadAll(path), saved);
}

void TestOrbSdk::unreadableStoreIsNeverWrittenOver_data()
{
    QTest::addColumn<QByteArray>("store");
    // A valid store with an administrator; the rows damage it or replace it, each in a different
    // way.
    const QByteArray good = "<?xml version=\"1.0\"?><UserInfo version=\"2.0\"><Users>"
                            "<User id=\"1\" name=\"admin\" pwd=\"p\" roleId=\"1\" Check=\"c\"/>"
                            "<User id=\"2\" name=\"op\" pwd=\"q\" roleId=\"1\" Check=\"k\"/></Users></UserInfo>";
    // The closing tags </Users></UserInfo> are 19 characters long, so cutting 20 also takes the
    // last > of the second user.
    QTest::newRow("truncated") << good.left(good.size() - 20);
    QTest::newRow("garbage after the root") << good + "<UserInfo/>";
    // The length is given because the text contains a zero byte, at which it would otherwise end
    // after two bytes: 3 bytes and the 8 of " not xml" make 11.
    QTest::newRow("garbage") << QByteArray("\x01\xff\x00 not xml", 11);
    QTest::newRow("wrong root") << QByteArray("<ClientConfig><Users/></ClientConfig>");
    // Well-formed and with the right root, but without a user named admin. The copy is needed
    // because replace() changes the array it is called on.
    QTest::newRow("no administrator") << QByteArray(good).replace("name=\"admin\"", "name=\"boss\"");
}

void TestOrbSdk::unreadableStoreIsNeverWrittenOver()
{
    QFETCH(QByteArray, store);
    KorvaneTestEnv env;
    const QString path = env.ConfigDir() + QStringLiteral("/conf.xml");
    // Written before the entity is created, so that the module meets this file when it loads its
    // users.
    QVERIFY(TestFiles::WriteAll(path, store));
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    // Only the built-ins show, and no change reaches the file.
    QCOMPARE(users->GetUserCount(), 1);
    OrbSdk::UserInfo info;
    QCOMPARE(users->GetUserInfo(users->GetUserIdByName("admin"), &info), 0);
    qstrncpy(info.pwd, "chosen-by-anyone", sizeof(info.pwd));
    QCOMPARE(users->ModifyUser(info.id, &info), -2);
    // Reads into the same struct and so overwrites the text put there above; the next check sees
    // what the module holds, and the refused change must not be in it.
    QCOMPARE(users->GetUserInfo(info.id, &info), 0);
    QCOMPARE(QByteArray(info.pwd), QByteArray());
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "guards", sizeof(role.name));
    QCOMPARE(users->AddRole(&role), -2);
    QCOMPARE(users->SaveUsers(0), -2);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
    // Compares byte by byte: neither the refused changes nor the refused save may touch the file,
    // so its content can still be recovered.
    QCOMPARE(TestFiles::ReadAll(path), store);
}

void TestOrbSdk::newIdsAfterTheLargestId()
{
    KorvaneTestEnv env;
    // A store may already hold the largest id: a new user or role then gets a free id, not a taken one.
    QVERIFY(TestFiles::WriteAll(env.ConfigDir() + QStringLiteral("/conf.xml"),
                                "<UserInfo version=\"2.0\"><Users>"
                                "<User id=\"1\" name=\"admin\" roleId=\"2147483647\"/>"
                                "<User id=\"2147483646\" name=\"before\" roleId=\"2147483646\"/>"
                                "<User id=\"2147483647\" name=\"last\" roleId=\"2147483647\"/></Users>"
                                "<Roles><Role id=\"2147483647\" name=\"admin\"/>"
                                "<Role id=\"2147483646\" name=\"spare\"/></Roles></UserInfo>"));
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    auto* users = Module<OrbSdk::IORBSDKUserManager>(entity, 30);
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, "guards", sizeof(role.name));
    // The ids 2147483647 and 2147483646 are taken, and one more than the largest would overflow an
    // int. The lowest free role id is 1.
    const int guards = users->AddRole(&role);
    QCOMPARE(guards, 1);
    QCOMPARE(users->GetRoleIdByName("admin"), 2147483647);
    OrbSdk::UserInfo user;
    qstrncpy(user.name, "night", sizeof(user.name));
    user.roleId = guards;
    // Users have their own ids: 1 and the two largest are taken, so the new one gets 2, although
    // the role above got 1.
    const int night = users->AddUser(&user);
    QCOMPARE(night, 2);
    QCOMPARE(users->GetUserIdByName("last"), 2147483647);
    // Reuses the struct that held "night", so the name "last" shows that the user with the largest
    // id was neither replaced nor renamed.
    QCOMPARE(users->GetUserInfo(2147483647, &user), 0);
    QCOMPARE(QByteArray(user.name), QByteArray("last"));
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_MAIN(TestOrbSdk)
#include "tst_orbsdk.moc"
