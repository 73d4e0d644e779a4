// Module 2's answers for the fisheye linkage against the site: where its domes look, and the linkage
// configuration the site's fisheye keeps of its own.

#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/devconfigsite.h"
#include "support/requestanswers.h"
#include "support/simsitefixture.h"

namespace {

struct Answer
{
    int eventId = 0;
    int result = -1;
    qint64 deviceId = -1;
    int x = 0, y = 0, z = 0;
    MeridLogic::FishLinkCFG_t config;
};

// Keeps module 2's answers by request number.
class AnswerRecorder : public MeridLogic::IMeridLogicObserver, public RequestAnswers<Answer>
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        Answer answer;
        answer.eventId = event->m_eventId;
        answer.result = event->m_result;
        if (event->m_eventId == MeridLogic::EventLocationReported) {
            const auto* location = static_cast<const MeridLogic::LocationEvent*>(event);
            answer.deviceId = location->m_deviceId;
            answer.x = location->m_x;
            answer.y = location->m_y;
            answer.z = location->m_z;
        } else if (event->m_eventId == MeridLogic::EventFishLinkConfigLoaded ||
                   event->m_eventId == MeridLogic::EventFishLinkConfigSaved) {
            const auto* link = static_cast<const MeridLogic::FishLinkConfigEvent*>(event);
            answer.deviceId = link->m_deviceId;
            answer.config = *link->m_config;
        }
        Put(event->m_requestId, answer);
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
};

const auto Devices = &DevConfigSite::Devices;
const auto Config = &DevConfigSite::Config;

MeridLogic::FishLinkCFG_t TwoDomes()
{
    MeridLogic::FishLinkCFG_t config;
    config.key = "KVFE0005";
    MeridLogic::FishLinkCFGBall_t parking;
    parking.key = "KVSD0004";
    parking.points = {{100, 200, 1800, 450, 2}, {-1, 8192, 3599, 0, 30}};
    parking.z = 4;
    parking.y = 300;
    parking.rateEnabled = true;
    MeridLogic::FishLinkCFGBall_t recorder;
    recorder.key = "KVN16A0001";
    config.balls = {parking, recorder};
    return config;
}

} // namespace

class TestDevConfigFishLink : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void domesReportWhereTheyLook_data();
    void domesReportWhereTheyLook();
    void fisheyeKeepsItsLinkConfig();
    void testsSteerTheFisheyesAnswers();

private:

    DevConfigSite m_logic;
    AnswerRecorder m_recorder;
    qint64 m_fisheye = -1;
    qint64 m_dome = -1;
    qint64 m_recorderId = -1;
};

void TestDevConfigFishLink::init()
{
    m_recorder.Clear();
    QVERIFY(m_logic.Start(&m_recorder));
    m_fisheye = m_logic.Add("Hall Fisheye", "192.168.1.67");
    m_dome = m_logic.Add("Parking Speed Dome", "192.168.1.66");
    m_recorderId = m_logic.Add("Lobby Recorder", "192.168.1.108");
    QVERIFY(m_fisheye >= 0 && m_dome >= 0 && m_recorderId >= 0);
}

void TestDevConfigFishLink::cleanup()
{
    m_logic.Stop();
    Sim::PtzDomes::Instance()->Reset();
}

void TestDevConfigFishLink::domesReportWhereTheyLook_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<bool>("offline");
    QTest::addColumn<bool>("ok");
    QTest::newRow("camera as a whole") << "dome" << -1 << false << true;
    QTest::newRow("recorder's dome input") << "recorder" << 1 << false << true;
    QTest::newRow("recorder input without a head") << "recorder" << 0 << false << false;
    QTest::newRow("camera that is offline") << "dome" << -1 << true << false;
    QTest::newRow("unknown device") << "unknown" << 0 << false << false;
}

void TestDevConfigFishLink::domesReportWhereTheyLook()
{
    QFETCH(QString, device);
    QFETCH(int, channel);
    QFETCH(bool, offline);
    QFETCH(bool, ok);
    const qint64 id = device == QLatin1String("dome") ? m_dome : device == QLatin1String("recorder") ? m_recorderId
                                                                                                      : m_dome + 1000;
    const std::string serial = device == QLatin1String("dome") ? "KVSD0004" : "KVN16A0001";
    Sim::PtzDomes::Instance()->Turn(serial, std::max(channel, 0), 123.44, 45.66, 2.6);
    if (offline)
        QVERIFY(m_logic.Site().Site()->SetOnline(serial, false));

    const int first = Config()->GetLocation(id, channel);
    const int second = Config()->GetLocation(id, channel);
    QVERIFY(first > 0);
    QVERIFY(second != first);
    QVERIFY(m_recorder.WaitFor(first) && m_recorder.WaitFor(second));
    const Answer answer = m_recorder.Of(first);
    QCOMPARE(answer.eventId, int(MeridLogic::EventLocationReported));
    QCOMPARE(answer.deviceId, id);
    QCOMPARE(answer.result, ok ? 0 : 1);
    if (ok) {
        // Tenths of a degree and whole times of zoom.
        QCOMPARE(answer.x, 1234);
        QCOMPARE(answer.y, 457);
        QCOMPARE(answer.z, 3);
    }
}

void TestDevConfigFishLink::fisheyeKeepsItsLinkConfig()
{
    // Nothing saved yet: an empty configuration that names the fisheye.
    int request = Config()->LoadFisheyeLinkConfig(m_fisheye, 0);
    QVERIFY(m_recorder.WaitFor(request));
    QCOMPARE(m_recorder.Of(request).result, 0);
    QCOMPARE(m_recorder.Of(request).config.key, std::string("KVFE0005"));
    QVERIFY(m_recorder.Of(request).config.balls.empty());

    request = Config()->SaveFisheyeLinkConfig(m_fisheye, 0, TwoDomes());
    QVERIFY(m_recorder.WaitFor(request));
    QCOMPARE(m_recorder.Of(request).eventId, int(MeridLogic::EventFishLinkConfigSaved));
    QCOMPARE(m_recorder.Of(request).result, 0);

    request = Config()->LoadFisheyeLinkConfig(m_fisheye, 0);
    QVERIFY(m_recorder.WaitFor(request));
    const MeridLogic::FishLinkCFG_t loaded = m_recorder.Of(request).config;
    QCOMPARE(loaded.key, std::string("KVFE0005"));
    QCOMPARE(loaded.balls.size(), size_t(2));
    QCOMPARE(loaded.balls[0].key, std::string("KVSD0004"));
    QCOMPARE(loaded.balls[0].points.size(), size_t(2));
    QCOMPARE(loaded.balls[0].points[1].fx, -1);
    QCOMPARE(loaded.balls[0].points[1].bx, 3599);
    QCOMPARE(loaded.balls[0].points[1].bz, 30);
    QCOMPARE(loaded.balls[0].z, 4);
    QCOMPARE(loaded.balls[0].y, 300);
    QVERIFY(loaded.balls[0].rateEnabled);
    QVERIFY(loaded.balls[1].points.empty());
    QVERIFY(!loaded.balls[1].rateEnabled);

    // A camera that keeps no such configuration, a channel the fisheye lacks, too many domes, an offline
    // fisheye: refused, and what the fisheye keeps stays.
    MeridLogic::FishLinkCFG_t tooMany = TwoDomes();
    tooMany.balls.resize(MeridLogic::FishLinkCFG_t::kMaxBalls + 1);
    const int refused[] = {Config()->LoadFisheyeLinkConfig(m_dome, 0), Config()->SaveFisheyeLinkConfig(m_dome, 0, TwoDomes()),
                           Config()->LoadFisheyeLinkConfig(m_fisheye, 1),
                           Config()->SaveFisheyeLinkConfig(m_fisheye, 0, tooMany)};
    for (int r : refused) {
        QVERIFY(m_recorder.WaitFor(r));
        QCOMPARE(m_recorder.Of(r).result, 1);
    }
    QVERIFY(m_logic.Site().Site()->SetOnline("KVFE0005", false));
    request = Config()->SaveFisheyeLinkConfig(m_fisheye, 0, MeridLogic::FishLinkCFG_t());
    QVERIFY(m_recorder.WaitFor(request));
    QCOMPARE(m_recorder.Of(request).result, 1);
    std::string kept;
    QVERIFY(m_logic.Site().Site()->FishLinkXml("KVFE0005", &kept));
    QCOMPARE(MeridLogic::FishLinkCfgFromXml(kept).balls.size(), size_t(2));
}

void TestDevConfigFishLink::testsSteerTheFisheyesAnswers()
{
    Sim::RequestAnswer failing;
    failing.mode = Sim::RequestAnswer::Fail;
    failing.delayMs = 0;
    QVERIFY(m_logic.Site().Site()->SetRequestAnswer("KVFE0005", "SaveFisheyeLinkConfig", failing));
    std::string before;
    QVERIFY(m_logic.Site().Site()->FishLinkXml("KVFE0005", &before));
    MeridLogic::FishLinkCFG_t changed = TwoDomes();
    changed.balls[0].key = "KVSD0011";
    int request = Config()->SaveFisheyeLinkConfig(m_fisheye, 0, changed);
    QVERIFY(m_recorder.WaitFor(request, 1000));
    QCOMPARE(m_recorder.Of(request).result, 1);
    std::string kept;
    QVERIFY(m_logic.Site().Site()->FishLinkXml("KVFE0005", &kept));
    QCOMPARE(kept, before);

    Sim::RequestAnswer silent;
    silent.mode = Sim::RequestAnswer::Silent;
    QVERIFY(m_logic.Site().Site()->SetRequestAnswer("KVFE0005", "LoadFisheyeLinkConfig", silent));
    request = Config()->LoadFisheyeLinkConfig(m_fisheye, 0);
    QVERIFY(request > 0);
    QVERIFY(!m_recorder.WaitFor(request, 1000));

    // A slow answer comes after its delay, not before.
    Sim::RequestAnswer slow;
    slow.delayMs = 1500;
    QVERIFY(m_logic.Site().Site()->SetRequestAnswer("KVSD0004", "GetLocation", slow));
    request = Config()->GetLocation(m_dome, -1);
    QVERIFY(!m_recorder.WaitFor(request, 1000));
    QVERIFY(m_recorder.WaitFor(request, 2000));
    QCOMPARE(m_recorder.Of(request).result, 0);
}

QTEST_MAIN(TestDevConfigFishLink)
#include "tst_devconfigfishlink.moc"
