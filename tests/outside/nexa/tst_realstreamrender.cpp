#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

#include "nexa/fluviarealstream.h"
#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simframe.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Stream NVR" serial="STR-NVR-1" address="10.1.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";

const qint64 kDeviceId = 0x200000005LL;

// Records pictures per session, as a recorder's sink would.
class FrameSink : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long session, const QImage& frame, int64_t) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames[session] = frame;
        ++m_counts[session];
    }
    void OnStreamClosed(long session) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_closed.append(session);
    }
    int Count(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_counts.value(session);
    }
    QImage Frame(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_frames.value(session);
    }
    QList<long> Closed()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_closed;
    }

private:
    std::mutex m_mutex;
    QMap<long, QImage> m_frames;
    QMap<long, int> m_counts;
    QList<long> m_closed;
};

// Records reports as "name:result:session" with the thread they came on.
class Reports : public Nexa::IRealStreamListener
{
public:
    int OnGetStreamResult(int result, long session, void*) override { return Add("get", result, session); }
    int OnCloseStreamResult(int result, long session, void*) override { return Add("close", result, session); }
    int OnStreamRunState(int state, long session, void*) override { return Add("run", state, session); }
    int OnReGetStreamResult(int result, long, long session, void*) override { return Add("reget", result, session); }
    int OnFirstStreamOccur(int result, long session, void* state) override
    {
        m_lastState = state;
        return Add("first", result, session);
    }
    int OnStreamNotify(long session, void*) override { return Add("notify", 0, session); }
    int OnStreamTimeOut(long session, void*) override { return Add("timeout", 0, session); }
    int OnOpenFailedNotify(int code, long session) override { return Add("failed", code, session); }

    QStringList All()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_reports;
    }
    bool Has(const QString& report) { return All().contains(report); }
    bool OnlyOffMainThread()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return !m_onMain;
    }
    void* LastState() const { return m_lastState; }

private:
    int Add(const char* name, int value, long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_reports.append(QStringLiteral("%1:%2:%3").arg(QLatin1String(name)).arg(value).arg(session));
        if (std::this_thread::get_id() == m_main)
            m_onMain = true;
        return 0;
    }
    std::mutex m_mutex;
    QStringList m_reports;
    std::thread::id m_main = std::this_thread::get_id();
    bool m_onMain = false;
    std::atomic<void*> m_lastState{nullptr};
};

int ChannelShown(const QImage& image)
{
    Sim::FrameTag tag;
    if (!Sim::DecodeFrameTag(image, &tag))
        return -1;
    return tag.deviceHash == Sim::DeviceHash(QStringLiteral("STR-NVR-1")) ? tag.channel : -2;
}
} // namespace

class TestRealStreamRender : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sessionsShowTheirChannelAndStopAtClose();
    void unknownChannelsAndRefusedRequests();
    void offlineDeviceTimesOut();
    void renderPaintsLatestFrameIntoWindow();

private:
    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    Nexa::CRealStreamInstance* m_streamInstance = nullptr;
    Nexa::IRealStreamComponent* m_stream = nullptr;
    // Outlive a failed test function, so that the cleanup's closing of sessions finds them.
    std::unique_ptr<FrameSink> m_sink;
    std::unique_ptr<Reports> m_reports;
};

void TestRealStreamRender::initTestCase()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    QVERIFY2(Sim::Site::Instance()->LoadFile(path), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestRealStreamRender::init()
{
    m_env.reset(new KorvaneTestEnv);
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    OrbSdk::DevLogin_Info device;
    device.nDeviceID = kDeviceId;
    device.strSerialNumber = "STR-NVR-1";
    device.strAddress = "10.1.0.5";
    device.nPort = 37777;
    device.vecVideoChannelIDs = {501, 502};
    dynamic_cast<OrbSdk::IORBSDKDevManager*>(m_entity->GetModule(100))->AddDevice(device);
    m_streamInstance = new Nexa::CRealStreamInstance;
    m_stream = m_streamInstance->CreateRealStreamInstance();
    QCOMPARE(m_stream->Init(m_entity), 0);
    m_sink.reset(new FrameSink);
    m_reports.reset(new Reports);
}

void TestRealStreamRender::cleanup()
{
    m_stream->UnInit();
    QCOMPARE(m_stream->GetSessionCount(), 0);
    delete m_streamInstance;
    m_streamInstance = nullptr;
    m_sink.reset();
    m_reports.reset();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_entity = nullptr;
    m_env.reset();
    Sim::Site::Instance()->SetOnline("STR-NVR-1", true);
}

void TestRealStreamRender::sessionsShowTheirChannelAndStopAtClose()
{
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    QCOMPARE(m_stream->AddListener(&reports, nullptr), 0);
    int state = 0;
    const long first = m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, &state, -1, -1);
    const long second = m_stream->GetStream("8589934597$1$0$502", 2, &sink, nullptr, &state, -1, -1);
    QVERIFY(first >= 0 && second >= 0 && first != second);
    QCOMPARE(m_stream->GetSessionCount(), 2);

    QTRY_VERIFY(sink.Count(first) >= 3 && sink.Count(second) >= 3);
    QCOMPARE(ChannelShown(sink.Frame(first)), 0);
    QCOMPARE(ChannelShown(sink.Frame(second)), 1);
    QCOMPARE(sink.Frame(first).size(), QSize(640, 360));
    QVERIFY(sink.Frame(second).width() < 640);
    QTRY_VERIFY(reports.Has(QStringLiteral("first:0:%1").arg(first)));
    QVERIFY(reports.Has(QStringLiteral("get:0:%1").arg(first)));
    QCOMPARE(reports.LastState(), static_cast<void*>(&state));
    QVERIFY(reports.OnlyOffMainThread());

    // Roughly 25 pictures a second.
    const int before = sink.Count(first);
    QTest::qWait(400);
    const int delivered = sink.Count(first) - before;
    QVERIFY2(delivered >= 4 && delivered <= 16, qPrintable(QString::number(delivered)));

    QCOMPARE(m_stream->CloseStream(first), 0);
    QCOMPARE(m_stream->CloseStream(first), -1);
    const int atClose = sink.Count(first);
    QTest::qWait(150);
    QCOMPARE(sink.Count(first), atClose);
    QVERIFY(sink.Count(second) > 3);
    QVERIFY(sink.Closed().contains(first));
    QVERIFY(reports.Has(QStringLiteral("close:0:%1").arg(first)));

    QCOMPARE(m_stream->RemoveListener(&reports, nullptr), 0);
    QCOMPARE(m_stream->RemoveListener(&reports, nullptr), -1);
}

void TestRealStreamRender::unknownChannelsAndRefusedRequests()
{
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long unknown = m_stream->GetStream("8589934597$1$0$999", 1, &sink, nullptr, nullptr, -1, -1);
    QVERIFY(unknown >= 0);
    QTRY_VERIFY(reports.Has(QStringLiteral("failed:20:%1").arg(unknown)));
    QVERIFY(reports.Has(QStringLiteral("get:-1:%1").arg(unknown)));
    QCOMPARE(sink.Count(unknown), 0);

    QCOMPARE(m_stream->GetStream(nullptr, 1, &sink, nullptr, nullptr, -1, -1), -1L);
    QCOMPARE(m_stream->GetStream("8589934597$1$0$501", 4, &sink, nullptr, nullptr, -1, -1), -1L);
    const std::string tooLong = "8589934597$1$0$" + std::string(20, '5');
    QCOMPARE(m_stream->GetStream(tooLong.c_str(), 1, &sink, nullptr, nullptr, -1, -1), -1L);
    m_stream->UnInit();
    QCOMPARE(m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, nullptr, -1, -1), -1L);
    m_stream->RemoveListener(&reports, nullptr);
}

void TestRealStreamRender::offlineDeviceTimesOut()
{
    FrameSink& sink = *m_sink;
    Reports& reports = *m_reports;
    m_stream->AddListener(&reports, nullptr);
    const long session = m_stream->GetStream("8589934597$1$0$501", 1, &sink, nullptr, nullptr, -1, -1);
    QTRY_VERIFY(sink.Count(session) > 0);
    Sim::Site::Instance()->SetOnline("STR-NVR-1", false);
    QTRY_VERIFY(reports.Has(QStringLiteral("timeout:0:%1").arg(session)));
    const int stalled = sink.Count(session);
    QTest::qWait(150);
    QCOMPARE(sink.Count(session), stalled);
    Sim::Site::Instance()->SetOnline("STR-NVR-1", true);
    QTRY_VERIFY(sink.Count(session) > stalled);

    // A device that is offline at the request is refused at once.
    Sim::Site::Instance()->SetOnline("STR-NVR-1", false);
    const long refused = m_stream->GetStream("8589934597$1$0$502", 1, &sink, nullptr, nullptr, -1, -1);
    QTRY_VERIFY(reports.Has(QStringLiteral("failed:20:%1").arg(refused)));
    m_stream->RemoveListener(&reports, nullptr);
}

void TestRealStreamRender::renderPaintsLatestFrameIntoWindow()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    // Sessions feed the render's sink: they end before the render does, also when a check fails.
    struct CloseSessions
    {
        Nexa::IRealStreamComponent* stream;
        ~CloseSessions() { stream->UnInit(); }
    } closeSessions{m_stream};
    QWidget window;
    window.resize(320, 180);
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), -1);  // not initialised
    QCOMPARE(render->Init(), 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    QVERIFY(port > 0);
    const long session =
        m_stream->GetStream("8589934597$1$0$502", 1, render->GetDataSink(), render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    QCOMPARE(render->SetPlaySession(port + 100, session), -1);
    QCOMPARE(render->StartRender(port), 0);
    QTRY_VERIFY(!render->GetShownFrame(port).isNull());
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);

    // A resized window is filled again.
    window.resize(400, 240);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 1);
    QCOMPARE(window.grab().toImage().pixelColor(399, 239).isValid(), true);

    // The port switches to the other channel's session.
    const long other =
        m_stream->GetStream("8589934597$1$0$501", 1, render->GetDataSink(), render, nullptr, -1, -1);
    QCOMPARE(render->SetPlaySession(port, other), 0);
    QTRY_COMPARE(ChannelShown(window.grab().toImage()), 0);

    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(render->ClosePort(port), -1);
    QVERIFY(window.findChildren<QWidget*>().isEmpty());
    QCOMPARE(render->GetPortCount(), 0);

    // With no port left painting stops; a port started afterwards paints again.
    QWidget second;
    second.resize(320, 180);
    second.show();
    QVERIFY(QTest::qWaitForWindowExposed(&second));
    int secondPort = 0;
    QCOMPARE(render->SetPlayParam(0, &second, &secondPort), 0);
    QCOMPARE(render->SetPlaySession(secondPort, session), 0);
    QCOMPARE(render->StartRender(secondPort), 0);
    QTRY_COMPARE(ChannelShown(second.grab().toImage()), 1);
    QCOMPARE(render->ClosePort(secondPort), 0);
    m_stream->CloseStream(session);
    m_stream->CloseStream(other);
    QCOMPARE(render->UnInit(), 0);
}

QTEST_MAIN(TestRealStreamRender)
#include "tst_realstreamrender.moc"
