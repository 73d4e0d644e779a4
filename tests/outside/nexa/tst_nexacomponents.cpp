/*
 * Runs the client's components through a whole life against one SDK entity: creation, Init with
 * the parts each depends on, settings, UnInit and deletion. Instance objects hand out most of the
 * components, while the log and picture components are tied to shared handlers that count their
 * users. The order matters, because render, query and playback are passed on to components started
 * later, and the handlers end only after most of their users. Separate tests cover factories that
 * are told to fail and components that meet a handler which has already ended.
 */
#include <QtTest>

#include <memory>

#include "nexa/ardentclientinit.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "nexa/sketraivsdraw.h"
#include "nexa/tiltorptz.h"
#include "nexa/voxentalkstream.h"
#include "orbsdk/orbsdkfactory.h"
#include "support/korvanetestenv.h"

namespace {
// The components the application object holds, in its member pairs.
struct Components
{
    // Where a member pair exists, the instance is what gets deleted and the interface pointer
    // beside it is only borrowed. It dangles once the instance is gone, so it must not be deleted
    // or used after that.
    Nexa::CRealStreamInstance* realStreamInstance = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::CRenderInstance* renderInstance = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::CIvsDrawInstance* ivsDrawInstance = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::CClientInitInstance* clientInitInstance = nullptr;
    Nexa::IClientInitComponent* clientInit = nullptr;
    // This one has no instance beside it: it comes from a static factory and the test deletes it
    // directly.
    Nexa::IClientLogSearchComponent* clientLog = nullptr;
    Nexa::CDevLogSearchInstance* devLogInstance = nullptr;
    Nexa::IDevLogSearchComponent* devLog = nullptr;
    Nexa::CPtzInstance* ptzInstance = nullptr;
    Nexa::IPtzComponent* ptz = nullptr;
    Nexa::IPicAccessComponent* picAccess = nullptr;
    Nexa::CQueryComponent* query = nullptr;
    Nexa::CRecordAccessInstance* recordInstance = nullptr;
    Nexa::IRecordAccessComponent* record = nullptr;
    Nexa::CPlaybackInstance* playbackInstance = nullptr;
    Nexa::IPlaybackComponent* playback = nullptr;
    Nexa::CDownloadInstance* downloadInstance = nullptr;
    Nexa::IDownloadComponent* download = nullptr;
    Nexa::CTalkStreamInstance* talkInstance = nullptr;
    Nexa::ITalkStreamComponent* talk = nullptr;
};
} // namespace

class TestNexaComponents : public QObject
{
    Q_OBJECT
private slots:
    void startupOrderThenShutdownOrder();
    void failureSwitchesMakeFactoriesReturnNull();
    void sharedHandlersLiveUntilUninit();
};

// One long test on purpose of order: each step uses objects left by the steps before it, and a
// failed check returns at once, skipping the shutdown below.
void TestNexaComponents::startupOrderThenShutdownOrder()
{
    KorvaneTestEnv env;
    // The configuration path is set before the entity is created, and the log and resource folders
    // are placed under the same test directory.
    OrbSdk::ORBSDKFactory::SetConfigPath(env.ConfigDir().toLocal8Bit().constData());
    OrbSdk::IORBSDKEntity* entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    const QByteArray logFolder = (env.ConfigDir() + QStringLiteral("/log/")).toLocal8Bit();
    const QByteArray resFolder = (env.ConfigDir() + QStringLiteral("/LocalRes/")).toLocal8Bit();
    Components c;

    // Real stream, render, IVS drawing.
    c.realStreamInstance = new Nexa::CRealStreamInstance;
    c.realStream = c.realStreamInstance->CreateRealStreamInstance();
    QCOMPARE(c.realStream->Init(entity), 0);
    c.renderInstance = new Nexa::CRenderInstance;
    c.render = c.renderInstance->CreateRenderInstance();
    // Asking an instance again gives the component it already made, not a second one.
    QCOMPARE(c.renderInstance->CreateRenderInstance(), c.render);
    QCOMPARE(c.render->Init(), 0);
    c.ivsDrawInstance = new Nexa::CIvsDrawInstance;
    c.ivsDraw = c.ivsDrawInstance->CreateIvsDrawInstance();
    // A text of 300 characters comes back as its first 255, and a short one unchanged. The cut is
    // silent: SetEnterExitText still returns 0.
    const std::string longText(300, 'E');
    QCOMPARE(c.ivsDraw->SetEnterExitText(longText.c_str(), "Exit"), 0);
    QCOMPARE(c.ivsDraw->GetEnterText(), longText.substr(0, 255));
    QCOMPARE(c.ivsDraw->GetExitText(), std::string("Exit"));

    // Client components.
    c.clientInitInstance = new Nexa::CClientInitInstance;
    c.clientInit = c.clientInitInstance->GetClientInitInstance();
    QVERIFY(c.clientInit);
    QCOMPARE(c.clientInit->Init(entity), 0);
    QCOMPARE(c.clientInit->GetSDKEntity(), entity);
    // Both log components are given this one handler, so it has to exist before either is created.
    Nexa::ILogDBHandler* logHandler = Nexa::CLogHandlerInstance::InitLogDBHandler();
    c.clientLog = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(logHandler);
    QCOMPARE(c.clientLog->Init(logFolder.constData(), 0), 0);
    c.devLogInstance = new Nexa::CDevLogSearchInstance;
    c.devLog = c.devLogInstance->CreateDevLogSearchComponent(logHandler);
    QCOMPARE(c.devLog->Init(logFolder.constData(), 0), 0);
    QVERIFY(QDir(QString::fromLocal8Bit(logFolder)).exists());
    // Two users: the client log and the device log, both started on the same handler.
    QCOMPARE(logHandler->GetUserCount(), 2);
    c.ptzInstance = new Nexa::CPtzInstance;
    c.ptz = c.ptzInstance->CreateIPtzComponent();
    QCOMPARE(c.ptz->Init(entity), 0);
    // Picture access and recording share this handler in the same way, so it must outlast the
    // record instance deleted further down.
    Nexa::IDBHandler* dbHandler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    c.picAccess = Nexa::CPicAccessImp::CreatePicAccessComponent(dbHandler);
    // The render component goes in here, so it has to be created first; Init with a null one
    // fails, as sharedHandlersLiveUntilUninit checks.
    QCOMPARE(c.picAccess->Init(c.render, resFolder.constData(), 0), 0);
    QCOMPARE(c.picAccess->GetRenderComponent(), c.render);
    QVERIFY(QDir(QString::fromLocal8Bit(resFolder)).exists());
    c.query = new Nexa::CQueryComponent;
    c.recordInstance = new Nexa::CRecordAccessInstance;
    c.record = c.recordInstance->CreateRecordAccessComponent(dbHandler);
    QVERIFY(c.record);
    QCOMPARE(c.record->Init(resFolder.constData(), 0), 0);
    QCOMPARE(c.record->SetMaxRecordTime(45), 0);
    QCOMPARE(c.record->GetMaxRecordTime(), 45);
    c.playbackInstance = new Nexa::CPlaybackInstance;
    c.playback = c.playbackInstance->CreatePlaybackInstance();
    // Playback is given the query component and download is given playback, which fixes the order
    // of these three.
    QCOMPARE(c.playback->Init(entity, c.query), 0);
    QCOMPARE(c.playback->GetQueryComponent(), c.query);
    c.downloadInstance = new Nexa::CDownloadInstance;
    c.download = c.downloadInstance->CreateDownloadInstance();
    QCOMPARE(c.download->Init(c.playback), 0);
    QCOMPARE(c.download->GetPlaybackComponent(), c.playback);

    // Talk stream.
    c.talkInstance = new Nexa::CTalkStreamInstance;
    c.talk = c.talkInstance->CreateTalkStreamInstance();
    QCOMPARE(c.talk->Init(entity), 0);
    QCOMPARE(c.talk->SetAudioFormat(1, 2, 16, 8000), 0);
    QCOMPARE(c.talk->SetTimeout(5000), 0);
    // The four outputs start at 0, a value that occurs in none of the expected ones, so an output
    // left unwritten fails the comparison.
    int f1 = 0, f2 = 0, bits = 0, rate = 0;
    c.talk->GetAudioFormat(&f1, &f2, &bits, &rate);
    QCOMPARE(QList<int>({f1, f2, bits, rate}), QList<int>({1, 2, 16, 8000}));
    QCOMPARE(c.talk->GetTimeout(), 5000);
    QCOMPARE(c.talk->IsTalking(), 0);

    // Render settings after the login.
    c.render->SetAudioEnhanceLevel(3);
    c.render->SetVideoDecodeType(1);
    QCOMPARE(c.render->GetAudioEnhanceLevel(), 3);
    QCOMPARE(c.render->GetVideoDecodeType(), 1);

    // Shutdown: stop, then un-initialise in the application's order.
    c.query->SetPSdkPlayBack(entity);
    // The pointer is still needed after this call: ReleaseSDKEntity takes it below, once the
    // components have been un-initialised.
    entity->Release();
    // UnInit stops a component without destroying it, which is why IsInitialised can still be
    // asked afterwards. The objects themselves go only with the deletes below.
    QCOMPARE(c.render->UnInit(), 0);
    QVERIFY(!c.render->IsInitialised());
    QCOMPARE(c.realStream->UnInit(), 0);
    QVERIFY(!c.realStream->IsInitialised());
    QCOMPARE(c.talk->UnInit(), 0);
    QVERIFY(!c.talk->IsInitialised());
    QCOMPARE(c.download->UnInit(), 0);
    QVERIFY(!c.download->IsInitialised());
    QCOMPARE(c.query->DetachComponent(), 0);
    QVERIFY(!c.query->IsAttached());
    QCOMPARE(c.record->UnInit(), 0);
    QVERIFY(!c.record->IsInitialised());
    QCOMPARE(c.clientInit->UnInit(), 0);
    QVERIFY(!c.clientInit->IsInitialised());
    QCOMPARE(c.playback->UnInit(), 0);
    QVERIFY(!c.playback->IsInitialised());

    // Release: the SDK first, then the pairs; the component interfaces go with their instances.
    QCOMPARE(OrbSdk::ORBSDKFactory::ReleaseSDKEntity(entity), 0);
    delete c.renderInstance;
    delete c.ivsDrawInstance;
    delete c.realStreamInstance;
    delete c.talkInstance;
    delete c.downloadInstance;
    delete c.playbackInstance;
    delete c.recordInstance;
    delete c.query;
    // The record instance is deleted before its handler ends, so it never has to deal with a
    // handler that is gone.
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    QVERIFY(!Nexa::CPicRecHandlerInstance::HasDBHandler());
    // The client log leaves its handler and is deleted before the handler ends; the device log
    // below takes the opposite order, and its UnInit must still return 0.
    QCOMPARE(c.clientLog->UnInit(), 0);
    delete c.clientLog;
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    QVERIFY(!Nexa::CLogHandlerInstance::HasLogDBHandler());
    delete c.ptzInstance;
    delete c.clientInitInstance;
    // The device-log instance outlives the handler (the application deletes it last).
    QCOMPARE(c.devLog->UnInit(), 0);
    delete c.devLogInstance;
}

void TestNexaComponents::failureSwitchesMakeFactoriesReturnNull()
{
    // The switch is static and so outlives the instance: it has to be set back, or factories in
    // later tests of this process would return null too.
    Nexa::CClientInitInstance::SetFailForTest(true);
    {
        // The inner scope destroys this instance before the switch changes, so the next check
        // starts from a fresh one.
        Nexa::CClientInitInstance instance;
        QVERIFY(!instance.GetClientInitInstance());
    }
    Nexa::CClientInitInstance::SetFailForTest(false);
    {
        Nexa::CClientInitInstance instance;
        Nexa::IClientInitComponent* component = instance.GetClientInitInstance();
        QVERIFY(component);
        QCOMPARE(instance.GetClientInitInstance(), component);
        // Without an entity the component does not start.
        QVERIFY(component->Init(nullptr) != 0);
        QVERIFY(!component->IsInitialised());
    }

    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    Nexa::CRecordAccessInstance::SetFailForTest(true);
    {
        // The handler passed here is a valid one, so the null result can only come from the
        // switch.
        Nexa::CRecordAccessInstance instance;
        QVERIFY(!instance.CreateRecordAccessComponent(handler));
    }
    Nexa::CRecordAccessInstance::SetFailForTest(false);
    {
        Nexa::CRecordAccessInstance instance;
        // With the switch off, a null handler is refused as well. The refusal does not spoil the
        // instance: the next call, with a real handler, succeeds.
        QVERIFY(!instance.CreateRecordAccessComponent(nullptr));
        QVERIFY(instance.CreateRecordAccessComponent(handler));
    }
    // The handler ends after the scope above has destroyed the instance that was using it.
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
}

void TestNexaComponents::sharedHandlersLiveUntilUninit()
{
    Nexa::IDBHandler* handler = Nexa::CPicRecHandlerInstance::InitDBHandler();
    // A second InitDBHandler returns the same handler. The calls are not counted: the single
    // UninitDBHandler below ends it.
    QCOMPARE(Nexa::CPicRecHandlerInstance::InitDBHandler(), handler);
    Nexa::IPicAccessComponent* picAccess = Nexa::CPicAccessImp::CreatePicAccessComponent(handler);
    QVERIFY(picAccess);
    // Asking twice gives the same component and counts it once, so the user count is 1 and not 2.
    // It is counted from its creation, before any Init.
    QCOMPARE(Nexa::CPicAccessImp::CreatePicAccessComponent(handler), picAccess);
    QCOMPARE(handler->GetUserCount(), 1);
    // Without a render component pictures cannot be taken.
    QTemporaryDir dir;
    QVERIFY(picAccess->Init(nullptr, dir.path().toLocal8Bit().constData(), 0) != 0);
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
    QCOMPARE(handler->GetUserCount(), 0);
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    // A component asked of a handler that has ended is refused.
    QVERIFY(!Nexa::CPicAccessImp::CreatePicAccessComponent(handler));

    Nexa::ILogDBHandler* logHandler = Nexa::CLogHandlerInstance::InitLogDBHandler();
    // Both unique_ptrs in this test are released at its end, after the last UninitLogDBHandler, so
    // these components are also destroyed without a living handler.
    std::unique_ptr<Nexa::IClientLogSearchComponent> log(
        Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(logHandler));
    QVERIFY(log->Init("", 0) != 0);
    QVERIFY(log->Init(nullptr, 0) != 0);
    // Refused calls leave the component stopped but usable: the Init with a real folder that
    // follows succeeds.
    QVERIFY(!log->IsInitialised());
    QCOMPARE(log->Init(dir.path().toLocal8Bit().constData(), 0), 0);
    QCOMPARE(log->GetLogFolder(), dir.path().toLocal8Bit().toStdString());
    QCOMPARE(log->UnInit(), 0);
    // A log component counts as a user from Init to UnInit: the object still exists here, yet the
    // count is back to 0.
    QCOMPARE(logHandler->GetUserCount(), 0);

    // A component that outlives its handler counts neither on it nor on the handler made after it.
    QCOMPARE(log->Init(dir.path().toLocal8Bit().constData(), 0), 0);
    // The handler ends while log is still initialised on it. The next handler may even get the
    // same address, so comparing pointers would not tell the two apart.
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    Nexa::ILogDBHandler* nextHandler = Nexa::CLogHandlerInstance::InitLogDBHandler();
    std::unique_ptr<Nexa::IClientLogSearchComponent> nextLog(
        Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(nextHandler));
    QCOMPARE(nextLog->Init(dir.path().toLocal8Bit().constData(), 0), 0);
    QCOMPARE(nextHandler->GetUserCount(), 1);
    // UnInit succeeds although the handler of log is gone, and the count stays at 1: taking log
    // off the new handler would remove the place of nextLog.
    QCOMPARE(log->UnInit(), 0);
    QCOMPARE(nextHandler->GetUserCount(), 1);
    // Starting again is refused, since log belongs to the ended handler and does not move to the
    // new one; the count must not rise either.
    QVERIFY(log->Init(dir.path().toLocal8Bit().constData(), 0) != 0);
    QCOMPARE(nextHandler->GetUserCount(), 1);
    // Only the component created with the new handler brings its count down to 0.
    QCOMPARE(nextLog->UnInit(), 0);
    QCOMPARE(nextHandler->GetUserCount(), 0);
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
}

QTEST_MAIN(TestNexaComponents)
#include "tst_nexacomponents.moc"
