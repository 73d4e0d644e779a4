#include <QtTest>

#include <mutex>

#include "meridlogic/cdevicemanager.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/meridlogic.h"
#include "nexa/fluviarealstream.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

namespace {
const char kRecorderSerial[] = "KVN16A0001";
const char kRecorderAddress[] = "192.168.1.108";
const char kCameraAddress[] = "192.168.1.64";
const char kPassword[] = "Admin@1234";

struct AlarmMessages
{
    std::mutex mutex;
    QList<QByteArray> channels;
    QList<qint64> deviceIds;

    int Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return channels.size();
    }
};

int OnSdkMessage(int, OrbSdk::ORBSDKCBMessage* message, void* user)
{
    auto* seen = static_cast<AlarmMessages*>(user);
    if (auto* alarm = dynamic_cast<OrbSdk::ORBSDKAlarmMsg*>(message)) {
        std::lock_guard<std::mutex> lock(seen->mutex);
        seen->channels.append(QByteArray(alarm->szChannel));
        seen->deviceIds.append(alarm->nDeviceID);
    }
    return 0;
}

class LatestFrame : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long, const QImage& frame, int64_t) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frame = frame;
        ++m_count;
    }
    void OnStreamClosed(long) override {}
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }
    QImage Frame()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frame;
    }

private:
    std::mutex m_mutex;
    QImage m_frame;
    int m_count = 0;
};

using TestFiles::ReadAll;
using TestFiles::WriteAll;
} // namespace

// The logic library hands every device it keeps to the SDK's device table, so the SDK's alarms and the
// stream component name and find devices by the library's ids and channel numbers.
class TestMeridLogicSdk : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void addedDeviceRaisesAlarmsThroughSdkUntilDeleted();
    void streamOfAddedDeviceShowsItsChannel();
    void storedDevicesReachALaterEntityAndFollowModify();
    void importCopiesStoredListWhole();
    void deviceClockAndZoneAreSetOnlyWhileOnline();

private:
    MeridLogic::IDeviceManager* Manager()
    {
        return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
    }
    OrbSdk::IORBSDKDevManager* SdkDevices()
    {
        return dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER));
    }
    // Adds the recorder through the logic library and waits for its login; its id, or -1.
    qint64 AddRecorder()
    {
        if (Manager()->AddDevice(1, "Recorder", kRecorderAddress, 37777, "admin", kPassword, 1, 0) != 0)
            return -1;
        std::vector<int64_t> ids;
        Manager()->GetAllDevices(ids);
        if (ids.size() != 1 || !QTest::qWaitFor([&] { return Manager()->IsDeviceOnline(ids[0]); }, KorvaneTest::WaitMs(5000)))
            return -1;
        return ids[0];
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
};

void TestMeridLogicSdk::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QVERIFY(m_entity);
}

void TestMeridLogicSdk::cleanup()
{
    // The library lets go of the entity before the entity is given back.
    MeridLogic::MeridLogic::UnInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_site.reset();
    m_env.reset();
}

void TestMeridLogicSdk::addedDeviceRaisesAlarmsThroughSdkUntilDeleted()
{
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    const qint64 id = AddRecorder();
    QVERIFY(id > 0);

    OrbSdk::SdkDevice_Info held;
    QCOMPARE(SdkDevices()->GetDevice(id, &held), 0);
    QCOMPARE(held.strSerialNumber, std::string(kRecorderSerial));
    QCOMPARE(held.strAddress, std::string(kRecorderAddress));
    QCOMPARE(held.nPort, 37777);
    QVERIFY(!held.bConnectKind19);
    QCOMPARE(int(held.vecVideoChannelIDs.size()), 16);
    for (int i = 0; i < 16; ++i)
        QCOMPARE(held.vecVideoChannelIDs[size_t(i)], int64_t(i));

    // The device-side number of an alarm input is the device's own 0-based input index.
    MeridLogic::LogicDeviceInfo info;
    QCOMPARE(Manager()->GetDeviceInfo(id, info), 0);
    QList<int> inputNumbers;
    for (int64_t channelId : info.m_channelIds) {
        MeridLogic::ChannelRecord channel;
        if (Manager()->GetChannel(channelId, channel) == 0 && channel.m_kind == MeridLogic::ChannelAlarmInput) {
            QCOMPARE(channel.m_deviceNumber, channel.m_number);
            inputNumbers.append(channel.m_deviceNumber);
        }
    }
    QCOMPARE(inputNumbers, (QList<int>{0, 1, 2, 3}));

    AlarmMessages seen;
    auto* alarm = dynamic_cast<OrbSdk::IORBSDKAlarm*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_ALARM));
    QCOMPARE(alarm->RegisterCallback(&OnSdkMessage, &seen), 0);
    QVERIFY(m_site->Site()->SetAlarmInput(kRecorderSerial, 2, true));
    QTRY_COMPARE(seen.Count(), 1);
    {
        std::lock_guard<std::mutex> lock(seen.mutex);
        QCOMPARE(seen.channels.first(), QByteArray::number(id) + "$3$0$2");
        QCOMPARE(seen.deviceIds.first(), id);
    }

    // A deleted device leaves the SDK's table, and its alarms no longer reach the client.
    QCOMPARE(Manager()->DeleteDevice(id), 0);
    QCOMPARE(SdkDevices()->GetDevice(id, &held), -1);
    QVERIFY(m_site->Site()->SetAlarmInput(kRecorderSerial, 3, true));
    m_site->Flush();
    QTest::qWait(50);
    QCOMPARE(seen.Count(), 1);
    alarm->UnregisterCallback(&OnSdkMessage, &seen);
}

void TestMeridLogicSdk::streamOfAddedDeviceShowsItsChannel()
{
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    const qint64 id = AddRecorder();
    QVERIFY(id > 0);

    Nexa::CRealStreamInstance instance;
    Nexa::IRealStreamComponent* stream = instance.CreateRealStreamInstance();
    QCOMPARE(stream->Init(m_entity), 0);
    LatestFrame sink;
    const QByteArray channelId = QByteArray::number(id) + "$1$0$5";
    const long session = stream->GetStream(channelId.constData(), 1, &sink, nullptr, nullptr, -1, -1);
    QVERIFY(session >= 0);
    QTRY_VERIFY(sink.Count() >= 2);
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(sink.Frame(), &tag));
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QString::fromLatin1(kRecorderSerial)));
    QCOMPARE(tag.channel, 5);
    QCOMPARE(stream->CloseStream(session), 0);
    stream->UnInit();
}

void TestMeridLogicSdk::storedDevicesReachALaterEntityAndFollowModify()
{
    // A stored device with an id beyond 32 bits, as an earlier run left it.
    const qint64 id = 5000000000LL;
    MeridLogic::DeviceData stored;
    stored.info.m_id = id;
    stored.info.m_name = "Lobby";
    stored.info.m_address = kRecorderAddress;
    stored.info.m_port = 37777;
    stored.info.m_userName = "admin";
    stored.info.m_password = kPassword;
    stored.info.m_serialNumber = kRecorderSerial;
    stored.videoNames = {"Camera 1", "Camera 2"};
    QVERIFY(MeridLogic::DeviceStore::Save(MeridLogic::DeviceStore::DefaultPath(), {stored}, id + 1));

    // Loaded before the library knows the entity: handed over when it does.
    QCOMPARE(Manager()->LoadDevices(), 0);
    QVERIFY(SdkDevices()->GetDevices().empty());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    OrbSdk::SdkDevice_Info held;
    QCOMPARE(SdkDevices()->GetDevice(id, &held), 0);
    QCOMPARE(held.nDeviceID, id);
    QCOMPARE(held.strSerialNumber, std::string(kRecorderSerial));
    QCOMPARE(held.strPassword, std::string(kPassword));
    QCOMPARE(held.vecVideoChannelIDs, (std::vector<int64_t>{0, 1}));

    // Another endpoint: the old serial number no longer routes to this device; the login there tells the
    // new one and its channels.
    QCOMPARE(Manager()->ModifyDevice(id, "Entrance", kCameraAddress, 37777, "admin", kPassword, 1, 0), 0);
    QCOMPARE(SdkDevices()->GetDevice(id, &held), 0);
    QCOMPARE(held.strAddress, std::string(kCameraAddress));
    QVERIFY(held.strSerialNumber != kRecorderSerial);
    QTRY_VERIFY(Manager()->IsDeviceOnline(id));
    QCOMPARE(SdkDevices()->GetDevice(id, &held), 0);
    QCOMPARE(held.strSerialNumber, std::string("KVC4B0002"));
    QCOMPARE(int(held.vecVideoChannelIDs.size()), Manager()->GetChannelCount(id, MeridLogic::ChannelVideo));
}

void TestMeridLogicSdk::importCopiesStoredListWhole()
{
    const QString source = m_env->ConfigDir() + QStringLiteral("/from");
    const QString target = m_env->ConfigDir() + QStringLiteral("/to");
    const QString sourceList = MeridLogic::DeviceStore::PathIn(source);
    const QString targetList = MeridLogic::DeviceStore::PathIn(target);
    const QByteArray from = source.toLocal8Bit();
    const QByteArray to = target.toLocal8Bit();

    // Nothing stored: nothing to hand over.
    QCOMPARE(MeridLogic::MeridLogic::ImportData(from, "b2xk", to, "bmV3"), 0);
    QVERIFY(!QFileInfo::exists(targetList));

    MeridLogic::DeviceData device;
    device.info.m_id = 7;
    device.info.m_address = kRecorderAddress;
    device.info.m_userName = "admin";
    device.info.m_password = kPassword;
    QVERIFY(MeridLogic::DeviceStore::Save(sourceList, {device}, 8));
    QCOMPARE(MeridLogic::MeridLogic::ImportData(from, "b2xk", to, "bmV3"), 0);
    QCOMPARE(ReadAll(targetList), ReadAll(sourceList));
    std::vector<MeridLogic::DeviceData> read;
    int64_t nextId = 0;
    QVERIFY(MeridLogic::DeviceStore::Load(targetList, &read, &nextId));
    QCOMPARE(int(read.size()), 1);
    QCOMPARE(read[0].info.m_password, std::string(kPassword));
    QCOMPARE(nextId, int64_t(8));
    // In place, as the settings import calls it.
    QCOMPARE(MeridLogic::MeridLogic::ImportData(to, "b2xk", to, "bmV3"), 0);
    QCOMPARE(ReadAll(targetList), ReadAll(sourceList));

    // A source that is no device list fails and leaves the target as it was.
    const QByteArray kept = ReadAll(targetList);
    WriteAll(sourceList, "<Damaged");
    QCOMPARE(MeridLogic::MeridLogic::ImportData(from, "b2xk", to, "bmV3"), -1);
    QCOMPARE(ReadAll(targetList), kept);
    QCOMPARE(MeridLogic::MeridLogic::ImportData(nullptr, "b2xk", to, "bmV3"), -1);
    QCOMPARE(MeridLogic::MeridLogic::ImportData(from, "b2xk", "", "bmV3"), -1);
}

void TestMeridLogicSdk::deviceClockAndZoneAreSetOnlyWhileOnline()
{
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_entity, "key"), 0);
    const qint64 id = AddRecorder();
    QVERIFY(id > 0);
    const qint64 oneHourAhead = QDateTime::currentMSecsSinceEpoch() + 3600 * 1000;
    QCOMPARE(Manager()->SetDeviceTime(id, oneHourAhead), 0);
    QCOMPARE(Manager()->SetDeviceTimeZone(id, 13), 0);
    Sim::DeviceRecord record;
    QVERIFY(Sim::Site::Instance()->FindBySerial(kRecorderSerial, &record));
    QCOMPARE(record.timeZone, 13);
    QVERIFY(qAbs(record.clockOffsetMs - 3600 * 1000) < 5000);

    QVERIFY(Sim::Site::Instance()->SetOnline(kRecorderSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(!Manager()->IsDeviceOnline(id), 5000);
    QCOMPARE(Manager()->SetDeviceTimeZone(id, 2), -1);
    QCOMPARE(Manager()->SetDeviceTime(id + 1000000000LL, oneHourAhead), -1);
}

QTEST_MAIN(TestMeridLogicSdk)
#include "tst_meridlogicsdk.moc"
