/*
 * Runs the talk component against a simulated site with a recorder and a door station, then the
 * RTP_ functions against the door station's address. For each test, init builds a fresh SDK
 * entity, component, report listener and audio sink, and cleanup takes them apart and resets the
 * site state that outlives a test. Calls are made on the test thread while reports and audio
 * arrive on another, so the helper classes lock their data and the tests poll with the QTRY_
 * macros.
 */
#include <QtTest>

#include <mutex>
#include <thread>

#include "misc/rivulet.h"
#include "nexa/lumarender.h"
#include "nexa/nexastreamsink.h"
#include "nexa/voxentalkstream.h"
#include "nexatestsdk.h"
#include "sim/simmedia.h"
#include "sim/simsite.h"
#include "support/reportlog.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Talk NVR" serial="TALK-NVR-1" address="10.2.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
  <Device kind="doorstation" name="Gate Station" serial="TALK-VTO-1" address="10.2.0.9" port="37777" typeCode="20">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
  </Device>
</SimSite>
)";

// Needs more than 32 bits: 0x300000001 is 12884901889, the number the channel ids of these tests
// begin with, so this constant and those texts have to change together.
const qint64 kDeviceId = 0x300000001LL;
const char kChannel[] = "12884901889$1$0$701";

// Reports as "start:result:type", "stop:result", "timeout:code", with the thread they came on.
class TalkReports : public Nexa::ITalkStreamListener, public ReportLog
{
public:
    // The session and format are stored before the report is added, so a test that has seen the
    // report finds both set. The camera id ends the text: result 0 and talk type 1 give
    // "start:0:1:12884901889$1$0$701".
    int OnStartTalkResult(int result, const char* cameraId, long session, int audioType, int bits, int rate,
                          int talkType, void*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_session = session;
        m_format = QList<int>{audioType, bits, rate};
        return Add(QStringLiteral("start:%1:%2:%3").arg(result).arg(talkType).arg(QLatin1String(cameraId)));
    }
    int OnStopTalkResult(int result, const char* cameraId, void*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Add(QStringLiteral("stop:%1:%2").arg(result).arg(QLatin1String(cameraId)));
    }
    int OnTalkNotify(int, const char*, void*) override { return 0; }
    int OnTalkStreamTimeOut(int code, const char* cameraId, void*) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return Add(QStringLiteral("timeout:%1:%2").arg(code).arg(QLatin1String(cameraId)));
    }
    int OnTalkData(const char*, const char*, int, void*) override { return 0; }

    long Session()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_session;
    }
    QList<int> Format()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_format;
    }

private:
    std::mutex m_mutex;
    long m_session = 0;
    QList<int> m_format;
};

// Counts the talk audio a device sends per session.
class AudioSink : public Nexa::IStreamDataSink
{
public:
    void OnStreamFrame(long, const QImage&, int64_t) override {}
    void OnStreamClosed(long) override {}
    void OnStreamAudio(long session, const char*, int length) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The first block of a session creates its entry at 0, so the sum needs no setup.
        m_bytes[session] += length;
    }
    qint64 Bytes(long session)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A session that sent nothing reads as 0, and value() leaves the map unchanged.
        return m_bytes.value(session);
    }

private:
    std::mutex m_mutex;
    QMap<long, qint64> m_bytes;
};
} // namespace

class TestVoxenTalk : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void talkAnswersOfTheSite_data();
    void talkAnswersOfTheSite();
    void runningTalkThatStopsAnsweringTimesOut();
    void oneTalkAtATimeAndNothingLeftAfterStops();
    void audioReachesTheRenderTalkPortBothWays();
    void rtpLoopToTheIntercomUnit();

private:
    void AddDevice(const std::string& user);

    QTemporaryDir m_siteDir;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CTalkStreamInstance> m_instance;
    // Obtained from m_instance and fetched again for each new instance; it must not be used once
    // m_instance is reset.
    Nexa::ITalkStreamComponent* m_talk = nullptr;
    // The component holds the raw pointer of this listener, so it has to stay alive until
    // RemoveListener.
    std::unique_ptr<TalkReports> m_reports;
    std::unique_ptr<AudioSink> m_sink;
};

void TestVoxenTalk::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestVoxenTalk::init()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    AddDevice(std::string());
    m_instance.reset(new Nexa::CTalkStreamInstance);
    m_talk = m_instance->CreateTalkStreamInstance();
    QCOMPARE(m_talk->Init(m_sdk->Entity()), 0);
    // Gives two audio types, 1 and 2, followed by the bits and the rate. A talk of type 1 then
    // reports {1, 16, 8000} and a talk of type 2 reports {2, 16, 8000}.
    QCOMPARE(m_talk->SetAudioFormat(1, 2, 16, 8000), 0);
    m_reports.reset(new TalkReports);
    m_sink.reset(new AudioSink);
    QCOMPARE(m_talk->AddListener(m_reports.get(), nullptr), 0);
}

void TestVoxenTalk::AddDevice(const std::string& user)
{
    m_sdk->AddDevice(kDeviceId, "TALK-NVR-1", "10.2.0.5", {701, 702}, user);
}

// The order matters: the listener is removed while it and the component both exist, and the
// component goes before the sink it delivers to and the entity it was initialised with.
void TestVoxenTalk::cleanup()
{
    m_talk->RemoveListener(m_reports.get(), nullptr);
    m_instance.reset();
    m_reports.reset();
    m_sink.reset();
    m_sdk.reset();
    // The site and the media rules are singletons that outlive the test. Without these two lines
    // an offline or silent recorder would carry over into the next row.
    Sim::Site::Instance()->SetOnline("TALK-NVR-1", true);
    Sim::MediaRules::Instance()->Reset();
}

// The busy row is refused by StartTalk itself and so has no report. The denied, offline and silent
// rows still get a session and fail later, through a report. The report texts leave out the
// channel, which the test appends.
void TestVoxenTalk::talkAnswersOfTheSite_data()
{
    QTest::addColumn<int>("talkType");
    QTest::addColumn<QString>("rule");       // what the site does with the device
    QTest::addColumn<long>("started");       // what StartTalk returns: 1 a session above 0
    QTest::addColumn<QString>("report");     // the report that answers the request, empty for none
    QTest::addColumn<int>("talking");        // IsTalking once the report came
    QTest::newRow("type 1 talks") << 1 << "" << 1L << "start:0:1" << 1;
    QTest::newRow("type 2 talks") << 2 << "" << 1L << "start:0:2" << 2;
    QTest::newRow("busy with somebody else") << 1 << "busy" << Nexa::TALK_DEVICE_BUSY << "" << 0;
    QTest::newRow("unauthorised") << 1 << "denied" << 1L << "start:2:1" << 0;
    QTest::newRow("device offline") << 2 << "offline" << 1L << "start:4:2" << 0;
    QTest::newRow("does not answer") << 1 << "silent" << 1L << "timeout:1" << 0;
}

void TestVoxenTalk::talkAnswersOfTheSite()
{
    QFETCH(int, talkType);
    QFETCH(QString, rule);
    QFETCH(long, started);
    QFETCH(QString, report);
    QFETCH(int, talking);
    Sim::MediaRules* rules = Sim::MediaRules::Instance();
    m_talk->SetTimeout(150);
    if (rule == QLatin1String("busy"))
        rules->SetTalkBusy("TALK-NVR-1", true);
    // The rule names a user, so the device is added again under that login; for the login made in
    // init the rule would not match.
    if (rule == QLatin1String("denied")) {
        AddDevice("guest");
        rules->SetDenied("TALK-NVR-1", 0, "guest", true);
    }
    if (rule == QLatin1String("offline"))
        Sim::Site::Instance()->SetOnline("TALK-NVR-1", false);
    if (rule == QLatin1String("silent"))
        rules->SetTalkSilent("TALK-NVR-1", true);

    const long session = m_talk->StartTalk(kChannel, talkType, m_sink.get(), nullptr, nullptr);
    // A refused call leaves no session, so there is nothing to wait for or to stop.
    if (started != 1) {
        QCOMPARE(session, started);
        QCOMPARE(m_talk->IsTalking(), 0);
        QCOMPARE(m_talk->GetSessionCount(), 0);
        return;
    }
    QVERIFY(session >= Nexa::TALK_SESSION_BASE);
    QCOMPARE(m_talk->IsTalking(), talkType);   // asked for: no sound may open meanwhile
    QTRY_COMPARE(m_reports->All().size(), 1);
    QCOMPARE(m_reports->All().first(), report + QLatin1Char(':') + QLatin1String(kChannel));
    QVERIFY(!m_reports->OnMain());
    QCOMPARE(m_talk->IsTalking(), talking);
    if (talking) {
        QCOMPARE(m_reports->Session(), session);
        // Type 1 reports the first audio type, type 2 the second.
        QCOMPARE(m_reports->Format(), (QList<int>{talkType, 16, 8000}));
        // Audio flows only after the start report, so this polls for 1920 bytes. Bytes filed under
        // another session number would leave this count at 0.
        QTRY_VERIFY(m_sink->Bytes(session) >= 640 * 3);
    }
    // Whatever the outcome, the close is answered and nothing stays.
    QCOMPARE(m_talk->StopTalk(kChannel, talking ? 2 : 1), 0);
    // Searches the whole list because the report of the start or of the failure is still in front
    // of this one.
    QTRY_VERIFY(m_reports->All().contains(QStringLiteral("stop:0:%1").arg(QLatin1String(kChannel))));
    QCOMPARE(m_talk->IsTalking(), 0);
    QCOMPARE(m_talk->GetSessionCount(), 0);
    // The first stop removed the session, so a second one finds nothing and is refused.
    QCOMPARE(m_talk->StopTalk(kChannel, 2), -1);
}

void TestVoxenTalk::runningTalkThatStopsAnsweringTimesOut()
{
    m_talk->SetTimeout(150);
    const long session = m_talk->StartTalk(kChannel, 1, m_sink.get(), nullptr, nullptr);
    QTRY_COMPARE(m_reports->All(), QStringList{QStringLiteral("start:0:1:%1").arg(QLatin1String(kChannel))});
    // Set only after the start was reported, so the timeout must come from the running talk and
    // not from an unanswered request.
    Sim::MediaRules::Instance()->SetTalkSilent("TALK-NVR-1", true);
    QTRY_VERIFY(m_reports->All().contains(QStringLiteral("timeout:1:%1").arg(QLatin1String(kChannel))));
    QCOMPARE(m_talk->IsTalking(), 0);
    // Read after the timeout report: the count must stand still from here on, which shows that the
    // audio ended with the talk.
    const qint64 heard = m_sink->Bytes(session);
    QTest::qWait(120);
    QCOMPARE(m_sink->Bytes(session), heard);
    // A talk that timed out no longer counts as talking, yet its session still has to be stopped
    // by the caller, and that stop succeeds.
    QCOMPARE(m_talk->StopTalk(kChannel, 2), 0);
    QCOMPARE(m_talk->GetSessionCount(), 0);
}

void TestVoxenTalk::oneTalkAtATimeAndNothingLeftAfterStops()
{
    QCOMPARE(m_talk->StartTalk(nullptr, 1, m_sink.get(), nullptr, nullptr), -1L);
    QCOMPARE(m_talk->StartTalk(kChannel, 3, m_sink.get(), nullptr, nullptr), -1L);
    const long first = m_talk->StartTalk(kChannel, 1, m_sink.get(), nullptr, nullptr);
    QVERIFY(first > 0);
    // Another channel is refused too: the limit is one talk for the component, not one for each
    // channel.
    QCOMPARE(m_talk->StartTalk("12884901889$1$0$702", 1, m_sink.get(), nullptr, nullptr), -1L);
    // Starts and stops mixed: each stop frees the component for the next talk, numbers are never reused.
    QList<long> sessions{first};
    // Round 0 stops 701 and starts 702, round 1 stops 702 and starts 701, and so on. After round 3
    // the talk is on 701 again, which is why the stop below the loop names kChannel.
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(m_talk->StopTalk(i % 2 ? "12884901889$1$0$702" : kChannel, 2), 0);
        QCOMPARE(m_talk->GetSessionCount(), 0);
        const long next = m_talk->StartTalk(i % 2 ? kChannel : "12884901889$1$0$702", 2, m_sink.get(), nullptr, nullptr);
        QVERIFY(!sessions.contains(next) && next > 0);
        sessions.append(next);
    }
    QCOMPARE(m_talk->StopTalk(kChannel, 2), 0);
    QCOMPARE(m_talk->GetSessionCount(), 0);
    // Four stops in the loop and one after it give five reports; they come later than the calls
    // return, so the test polls.
    QTRY_COMPARE(m_reports->All().filter(QStringLiteral("stop:0")).size(), 5);
    QCOMPARE(m_talk->UnInit(), 0);
    QCOMPARE(m_talk->StartTalk(kChannel, 1, m_sink.get(), nullptr, nullptr), -1L);
}

void TestVoxenTalk::audioReachesTheRenderTalkPortBothWays()
{
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QCOMPARE(render->Init(), 0);
    // The device's audio goes straight into the render component's sink here, so m_sink stays
    // unused in this test.
    const long session = m_talk->StartTalk(kChannel, 1, render->GetDataSink(), render, nullptr);
    int port = 0;
    QCOMPARE(render->GetFreePort(1, &port), 0);
    // Ties the port to the session number, under which the sink receives the audio.
    QCOMPARE(render->SetPlaySession(port, session), 0);
    // The audio format is known only from the start report, so the talk audio cannot be opened
    // before it has come.
    QTRY_COMPARE(m_reports->All().size(), 1);
    QCOMPARE(render->SetTalkAudioCallback(port, m_talk->GetAudioSink(), m_talk->GetTalkContext()), 0);
    const QList<int> format = m_reports->Format();
    QCOMPARE(render->OpenTalkAudio(port, format[0], format[1], format[2]), 0);
    int open = 0;
    QCOMPARE(render->GetOpenTalkPort(&open), 0);
    QCOMPARE(open, port);
    // The device's audio is played on the talk port, the captured audio reaches the device.
    QTRY_VERIFY(render->GetTalkAudioPlayed(port) > 0);
    QTRY_VERIFY(m_talk->GetSentAudioBytes() > 0);

    // The audio is closed before its port, and the talk is stopped before renderInstance leaves
    // scope, because the talk was given that component's sink.
    QCOMPARE(render->CloseTalkAudio(port), 0);
    QCOMPARE(render->ClosePort(port), 0);
    QCOMPARE(m_talk->StopTalk(kChannel, 2), 0);
    QCOMPARE(render->GetPortCount(), 0);
    render->UnInit();
}

namespace {
struct Received
{
    std::mutex mutex;
    qint64 bytes = 0;
    bool onMain = false;
    // Taken when the object is constructed, so a Received has to be created on the test thread.
    std::thread::id main = std::this_thread::get_id();
    // A static function, because the library takes a plain function pointer; the object travels in
    // the user pointer.
    static void Callback(const char*, int length, void* user)
    {
        auto* self = static_cast<Received*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->bytes += length;
        // Stays true once set, so one callback on the main thread is enough to fail the check
        // later.
        self->onMain = self->onMain || std::this_thread::get_id() == self->main;
    }
    qint64 Bytes()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return bytes;
    }
};
} // namespace

void TestVoxenTalk::rtpLoopToTheIntercomUnit()
{
    const char block[320] = {};
    QCOMPARE(RTP_Create(), -1);   // the library is not initialised
    QCOMPARE(RTP_Init(), 0);
    QCOMPARE(RTP_Send(block, 320), -1);
    QCOMPARE(RTP_Create(), 0);
    Received received;
    QCOMPARE(RTP_SetSDPInfo("v=0\r\n"), 0);
    QCOMPARE(RTP_SetDataReceiveCallback(&Received::Callback, &received), 0);
    // Port 0 and a malformed address are refused without using up the start: the valid call after
    // them succeeds, and only then is another start refused.
    QCOMPARE(RTP_Start(0, "10.2.0.9", 5000), -1);
    QCOMPARE(RTP_Start(6000, "not an address", 5000), -1);
    QCOMPARE(RTP_Start(6000, "10.2.0.9", 5000), 0);
    QCOMPARE(RTP_Start(6000, "10.2.0.9", 5000), -1);

    // The intercom unit answers each packet; its answers come on the library's thread.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(RTP_Send(block, 320), 0);
    QTRY_COMPARE(received.Bytes(), qint64(3 * 320));
    QVERIFY(!received.onMain);
    // These count packets, not bytes: three blocks of 320 bytes give 3 and 3, while the callback
    // counted 960 bytes.
    int64_t sent = 0;
    int64_t back = 0;
    RTP_GetStatistics(&sent, &back);
    QCOMPARE(sent, int64_t(3));
    QCOMPARE(back, int64_t(3));

    // An offline unit hears nothing and answers nothing; after the destroy nothing arrives.
    Sim::Site::Instance()->SetOnline("TALK-VTO-1", false);
    // Returns 0 although the unit is offline, so success means that the packet was sent, not that
    // it was answered.
    QCOMPARE(RTP_Send(block, 320), 0);
    QTest::qWait(60);
    QCOMPARE(received.Bytes(), qint64(3 * 320));
    Sim::Site::Instance()->SetOnline("TALK-VTO-1", true);
    QCOMPARE(RTP_Send(block, 320), 0);
    QCOMPARE(RTP_Destroy(), 0);
    QCOMPARE(RTP_Destroy(), 0);
    QTest::qWait(60);
    // The answer to the last packet may or may not have beaten the destroy, so 960 and 1280 bytes
    // are both right.
    QVERIFY(received.Bytes() <= qint64(4 * 320));
    QCOMPARE(RTP_Send(block, 320), -1);
    QCOMPARE(RTP_UnInit(), 0);
}

QTEST_MAIN(TestVoxenTalk)
#include "tst_voxentalk.moc"
