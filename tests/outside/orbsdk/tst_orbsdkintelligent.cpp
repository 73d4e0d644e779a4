#include <QtTest>

#include <mutex>
#include <thread>

#include "orbsdk/orbsdkfactory.h"
#include "sim/simivs.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Gate Camera" serial="INT-IPC-1" address="10.5.0.5" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Gate"/>
  </Device>
</SimSite>
)";

// Analysis messages per session, decoded, with whether one came on the test's thread.
struct Analysis
{
    std::mutex mutex;
    QMap<int, int> counts;
    QMap<int, Sim::IvsScene> scenes;
    bool onMain = false;
    bool undecodable = false;
    std::thread::id main = std::this_thread::get_id();

    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<Analysis*>(user);
        auto* data = dynamic_cast<OrbSdk::ORBSDKIntelligentMsg*>(message);
        if (!data || message->nMsgType != OrbSdk::ORBSDK_MSG_INTELLIGENT_DATA)
            return -1;
        Sim::IvsScene scene;
        std::lock_guard<std::mutex> lock(self->mutex);
        if (!Sim::DecodeScene(static_cast<const char*>(data->pData), data->nDataLen, &scene))
            self->undecodable = true;
        ++self->counts[data->nSessionId];
        self->scenes[data->nSessionId] = scene;
        self->onMain = self->onMain || std::this_thread::get_id() == self->main;
        return 0;
    }
    int Count(int session)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return counts.value(session);
    }
};
} // namespace

class TestOrbSdkIntelligent : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void analysisOfSubscribedSessionsArrivesOnTheModuleThread();
    void trackingRequestsNeedAKnownDeviceOnline();

private:
    OrbSdk::IORBSDKIntelligent* Module(OrbSdk::IORBSDKEntity* entity);

    QTemporaryDir m_siteDir;
};

void TestOrbSdkIntelligent::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

OrbSdk::IORBSDKIntelligent* TestOrbSdkIntelligent::Module(OrbSdk::IORBSDKEntity* entity)
{
    OrbSdk::SdkDevice_Info device;
    device.nDeviceID = 42;
    device.strSerialNumber = "INT-IPC-1";
    device.vecVideoChannelIDs = {601, 602};
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVMANAGER))->AddDevice(device);
    return dynamic_cast<OrbSdk::IORBSDKIntelligent*>(entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
}

void TestOrbSdkIntelligent::analysisOfSubscribedSessionsArrivesOnTheModuleThread()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    QVERIFY(module);
    QCOMPARE(module->GetModuleType(), 6);
    Analysis analysis;
    QCOMPARE(module->RegisterCallback(&Analysis::Callback, &analysis), 0);

    QCOMPARE(module->SubscribeIntelligent("42$1$0$999", 7), -1);
    QCOMPARE(module->SubscribeIntelligent("77$1$0$601", 7), -1);
    QCOMPARE(module->SubscribeIntelligent(nullptr, 7), -1);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 8), 0);
    QTRY_VERIFY(analysis.Count(7) >= 2 && analysis.Count(8) >= 2);
    {
        std::lock_guard<std::mutex> lock(analysis.mutex);
        QVERIFY(!analysis.onMain);
        QVERIFY(!analysis.undecodable);
        // Each session carries its own channel's objects (channel 1: ids 101 and 102).
        QCOMPARE(analysis.scenes[7].objects.size(), size_t(2));
        QCOMPARE(analysis.scenes[7].objects[0].id, 101);
        QCOMPARE(analysis.scenes[8].objects[0].id, 1);
        QCOMPARE(analysis.scenes[8].rules.size(), size_t(1));
    }

    // An offline device sends nothing; an unsubscribed session gets nothing more.
    Sim::Site::Instance()->SetOnline("INT-IPC-1", false);
    QTest::qWait(250);
    const int offline = analysis.Count(7);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(7), offline);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", true);
    QTRY_VERIFY(analysis.Count(7) > offline);
    QCOMPARE(module->UnsubscribeIntelligent("42$1$0$602", 7), 0);
    QCOMPARE(module->UnsubscribeIntelligent("42$1$0$602", 7), -1);
    QTest::qWait(250);
    const int unsubscribed = analysis.Count(7);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(7), unsubscribed);
    QVERIFY(analysis.Count(8) > 2);

    // After the release no callback runs.
    entity->Release();
    const int released = analysis.Count(8);
    QTest::qWait(450);
    QCOMPARE(analysis.Count(8), released);
    QCOMPARE(module->SubscribeIntelligent("42$1$0$601", 9), -1);
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

void TestOrbSdkIntelligent::trackingRequestsNeedAKnownDeviceOnline()
{
    KorvaneTestEnv env;
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::IORBSDKIntelligent* module = Module(entity);
    QCOMPARE(module->TrackRegion("42$1$0$601", 0, 10, 20, 8192, 4096), 0);
    QCOMPARE(module->TrackPoint(42, 8192, 0), 0);
    QCOMPARE(module->TrackObject(42, 101), 0);
    QCOMPARE(module->TrackRegion("42$1$0$699", 0, 1, 1, 2, 2), -1);
    QCOMPARE(module->TrackPoint(77, 1, 1), -1);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", false);
    QCOMPARE(module->TrackObject(42, 101), -1);
    Sim::Site::Instance()->SetOnline("INT-IPC-1", true);
    QCOMPARE(module->GetTrackRequests(),
             (std::vector<std::string>{"region 42$1$0$601 10 20 8192 4096", "point 42 8192 0", "object 42 101"}));
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity);
}

QTEST_MAIN(TestOrbSdkIntelligent)
#include "tst_orbsdkintelligent.moc"
