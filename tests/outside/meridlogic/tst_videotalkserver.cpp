#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include <QTemporaryDir>
#include <QtTest>

#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/videotalkserverstore.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/talkmodulelogic.h"
#include "support/testdeadline.h"
#include "support/testfiles.h"

namespace {

// Two stations with rooms (one of them not registered), two management stations (the second not
// registered) and a camera.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorstation" name="Gate" serial="KVVT9101" address="10.3.1.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="101" address="10.3.1.11"/>
    <IndoorMonitor room="102" address="10.3.1.12" registered="false"/>
  </Device>
  <Device kind="doorstation" name="Annex" serial="KVVT9102" address="10.3.1.20" typeCode="10" building="2" unit="1" code="8002">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <IndoorMonitor room="201" address="10.3.1.21"/>
    <IndoorMonitor room="202" address="10.3.1.22"/>
  </Device>
  <Device kind="doorstation" name="Desk" serial="KVMS9103" address="10.3.1.30" typeCode="11" code="7001">
    <User name="admin" password="Admin@1234"/>
  </Device>
  <Device kind="doorstation" name="Lodge" serial="KVMS9104" address="10.3.1.40" typeCode="11" code="7002" registered="false">
    <User name="admin" password="Admin@1234"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC9105" address="10.3.1.50" typeCode="1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

enum Device { Gate, Annex, Desk, Lodge, Cam };
const char* const kSerials[] = {"KVVT9101", "KVVT9102", "KVMS9103", "KVMS9104", "KVC9105"};
const std::string kLocal = MeridLogic::kLocalSupervisorNumber;

struct Heard
{
    int kind = 0;
    int eventId = 0;
    int requestId = 0;
    int result = -1;
    qint64 deviceId = -1;
    int successCount = -1;   // read where the pages read it, at byte 112
    int targetCount = -1;
};

class ServerRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override { return Keep(event); }

    std::vector<Heard> Of(int eventId) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<Heard> found;
        std::copy_if(m_heard.begin(), m_heard.end(), std::back_inserter(found),
                     [eventId](const Heard& heard) { return heard.eventId == eventId; });
        return found;
    }
    size_t Count(int eventId) const { return Of(eventId).size(); }

private:
    int Keep(const MeridLogic::LogicEvent* event)
    {
        if (event->m_module != 5)
            return 0;
        Heard heard;
        heard.kind = event->m_kind;
        heard.eventId = event->m_eventId;
        heard.requestId = event->m_requestId;
        heard.result = event->m_result;
        if (event->m_eventId == MeridLogic::EventAnnouncementSent) {
            const auto* bytes = reinterpret_cast<const char*>(event);
            std::memcpy(&heard.deviceId, bytes + 32, sizeof(qint64));
            std::memcpy(&heard.successCount, bytes + 112, sizeof(int));
            heard.targetCount = static_cast<const MeridLogic::VideoTalkAnnouncementEvent*>(event)->m_targetCount;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_heard.push_back(heard);
        return 0;
    }

    mutable std::mutex m_mutex;
    std::vector<Heard> m_heard;
};

MeridLogic::CVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::CVideoTalkManager*>(TalkModuleLogic::Talk());
}

std::vector<std::string> Numbers()
{
    std::vector<MeridLogic::VideoTalkSupervisor_t> centres;
    Talk()->GetSupervisors(centres);
    std::vector<std::string> numbers;
    for (const auto& centre : centres)
        numbers.push_back(centre.m_number);
    return numbers;
}

QStringList Texts(const std::vector<std::string>& numbers)
{
    QStringList texts;
    for (const std::string& number : numbers)
        texts << QString::fromStdString(number);
    return texts;
}

class ServerLogic : public TalkModuleLogic
{
public:
    explicit ServerLogic(ServerRecorder* recorder)
        : TalkModuleLogic(recorder, "10.3.1.", {"Gate", "Annex", "Desk", "Lodge", "Cam"})
    {
    }
};

} // namespace

class TestVideoTalkServer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theAddressIsTakenOnlyAsIpv4_data();
    void theAddressIsTakenOnlyAsIpv4();
    void theServerStartsUnlessTold();
    void announcementsReachTheNamedRegisteredMonitors();
    void aFailedAnnouncementSaysSo_data();
    void aFailedAnnouncementSaysSo();
    void theCentresAreTheClientsOwnThenTheListedStations();
    void anOrderIsTakenOnlyWhole_data();
    void anOrderIsTakenOnlyWhole();
    void aCentreLeavingTheListIsTold();
    void aCentreInACallIsNotIdle();
    void theAwayFlagIsKept();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    QTemporaryDir m_dir;
};

void TestVideoTalkServer::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString path = m_dir.filePath(QStringLiteral("server.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_site.reset(new SimSiteFixture(path));
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
}

void TestVideoTalkServer::cleanup()
{
    m_site.reset();
    m_env.reset();
}

void TestVideoTalkServer::theAddressIsTakenOnlyAsIpv4_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("taken");
    QTest::newRow("plain") << "192.168.7.21" << true;
    QTest::newRow("leading zeros, kept as typed") << "010.001.000.005" << true;
    QTest::newRow("the unset address") << "127.0.0.1" << true;
    QTest::newRow("all zeros") << "0.0.0.0" << true;
    QTest::newRow("three parts") << "10.1.2" << false;
    QTest::newRow("five parts") << "10.1.2.3.4" << false;
    QTest::newRow("empty part") << "10..2.3" << false;
    QTest::newRow("trailing point") << "10.1.2.3." << false;
    QTest::newRow("above 255") << "10.1.2.256" << false;
    QTest::newRow("many zeros then above 255") << "10.1.2.0000256" << false;
    QTest::newRow("letters") << "10.a.2.3" << false;
    QTest::newRow("blank") << " 10.1.2.3" << false;
    QTest::newRow("sign") << "10.-1.2.3" << false;
    QTest::newRow("empty") << "" << false;
}

void TestVideoTalkServer::theAddressIsTakenOnlyAsIpv4()
{
    QFETCH(QString, address);
    QFETCH(bool, taken);
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QCOMPARE(Talk()->GetServerAddress(), std::string("127.0.0.1"));
    QCOMPARE(Talk()->SetServerAddress("10.9.9.9"), 0);

    const std::string text = address.toStdString();
    QCOMPARE(Talk()->SetServerAddress(text), taken ? 0 : -1);
    const std::string expected = taken ? text : "10.9.9.9";
    QCOMPARE(Talk()->GetServerAddress(), expected);
    // Kept in the configuration folder's store, where the next start reads it.
    std::string stored;
    QVERIFY(MeridLogic::VideoTalkServerStore(m_env->ConfigDir().toStdString()).LoadAddress(&stored));
    QCOMPARE(stored, expected);
    QVERIFY(QFile::exists(m_env->ConfigDir() + QStringLiteral("/VideoTalk.db")));
}

void TestVideoTalkServer::theServerStartsUnlessTold()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QTest::qWait(KorvaneTest::WaitMs(100));   // the 1136 of the listed stations, late on a loaded machine
    const size_t before = recorder.Count(1136);

    QVERIFY(!Talk()->IsSupervisorRegistered(kLocal));
    QVERIFY(Talk()->StartServer());
    QVERIFY(Talk()->IsSupervisorRegistered(kLocal));
    QTRY_COMPARE(recorder.Count(1136), before + 1);
    QVERIFY(Talk()->StartServer());   // running already
    QTest::qWait(100);
    QCOMPARE(recorder.Count(1136), before + 1);
    QCOMPARE(recorder.Of(1136).back().kind, int(MeridLogic::LogicEventNotify));

    // A changed address changes the client's own centre; the same address again changes nothing.
    QCOMPARE(Talk()->SetServerAddress("10.3.1.99"), 0);
    QTRY_COMPARE(recorder.Count(1136), before + 2);
    QCOMPARE(Talk()->SetServerAddress("10.3.1.99"), 0);
    QTest::qWait(100);
    QCOMPARE(recorder.Count(1136), before + 2);

    Talk()->SetServerStartFailing(true);
    QVERIFY(!Talk()->StartServer());
    QVERIFY(!Talk()->IsSupervisorRegistered(kLocal));
    Talk()->SetServerStartFailing(false);
    QVERIFY(Talk()->StartServer());
    QVERIFY(Talk()->IsSupervisorRegistered(kLocal));
}

void TestVideoTalkServer::announcementsReachTheNamedRegisteredMonitors()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    const std::string title = "Water \xE2\x80\x9C" "off\xE2\x80\x9D";
    const std::string content = "From 9 to 12 \"tomorrow\"";

    // Channels 0 and 1 of the Gate are rooms 101 and 102; only 101 is registered.
    const int gate = Talk()->SendAnnouncement(logic.Id(Gate), title, content, {0, 1});
    const int annex = Talk()->SendAnnouncement(logic.Id(Annex), title, std::string(), {1, 1});
    QVERIFY(gate > 0 && annex > 0 && gate != annex);
    QTRY_COMPARE(recorder.Count(1126), size_t(2));
    for (const Heard& heard : recorder.Of(1126)) {
        QCOMPARE(heard.kind, int(MeridLogic::LogicEventResponse));
        QCOMPARE(heard.result, 0);
        QCOMPARE(heard.successCount, 1);
        QCOMPARE(heard.deviceId, heard.requestId == gate ? logic.Id(Gate) : logic.Id(Annex));
        QCOMPARE(heard.targetCount, 2);
    }

    Sim::Site* site = m_site->Site();
    const auto room101 = site->IndoorMonitorAnnouncements(kSerials[Gate], 101);
    QCOMPARE(room101.size(), size_t(1));
    QCOMPARE(room101.front().title, title);
    QCOMPARE(room101.front().content, content);
    QVERIFY(site->IndoorMonitorAnnouncements(kSerials[Gate], 102).empty());
    QVERIFY(site->IndoorMonitorAnnouncements(kSerials[Annex], 201).empty());
    const auto room202 = site->IndoorMonitorAnnouncements(kSerials[Annex], 202);
    QCOMPARE(room202.size(), size_t(1));   // named twice, received once
    QCOMPARE(room202.front().content, std::string());
}

void TestVideoTalkServer::aFailedAnnouncementSaysSo_data()
{
    QTest::addColumn<int>("device");      // -1: an id no device has
    QTest::addColumn<QList<int>>("channels");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("offline");
    QTest::newRow("station offline") << int(Gate) << QList<int>{0} << "Notice" << true;
    QTest::newRow("unknown device") << -1 << QList<int>{0} << "Notice" << false;
    QTest::newRow("no such monitor") << int(Gate) << QList<int>{5} << "Notice" << false;
    QTest::newRow("only an unregistered monitor") << int(Gate) << QList<int>{1} << "Notice" << false;
    QTest::newRow("no targets") << int(Gate) << QList<int>{} << "Notice" << false;
    QTest::newRow("empty title") << int(Gate) << QList<int>{0} << "" << false;
    QTest::newRow("management station") << int(Desk) << QList<int>{0} << "Notice" << false;
    QTest::newRow("camera") << int(Cam) << QList<int>{0} << "Notice" << false;
}

void TestVideoTalkServer::aFailedAnnouncementSaysSo()
{
    QFETCH(int, device);
    QFETCH(QList<int>, channels);
    QFETCH(QString, title);
    QFETCH(bool, offline);
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    if (offline) {
        QVERIFY(m_site->Site()->SetOnline(kSerials[device], false));
        QTRY_VERIFY(!TalkModuleLogic::Devices()->IsDeviceOnline(logic.Id(device)));
    }
    const qint64 id = device < 0 ? logic.Id(Cam) + 1000 : logic.Id(device);
    const int handle = Talk()->SendAnnouncement(id, title.toStdString(), "text",
                                                std::vector<int>(channels.begin(), channels.end()));
    QTRY_COMPARE(recorder.Count(1126), size_t(1));
    const Heard heard = recorder.Of(1126).front();
    QCOMPARE(heard.requestId, handle);
    QCOMPARE(heard.deviceId, id);
    QVERIFY(heard.result != 0);
    QCOMPARE(heard.successCount, 0);
    for (const int room : {101, 102})
        QVERIFY(m_site->Site()->IndoorMonitorAnnouncements(kSerials[Gate], room).empty());
}

void TestVideoTalkServer::theCentresAreTheClientsOwnThenTheListedStations()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QCOMPARE(Talk()->SetServerAddress("10.3.1.99"), 0);

    std::vector<MeridLogic::VideoTalkSupervisor_t> centres;
    QCOMPARE(Talk()->GetSupervisors(centres), 0);
    QCOMPARE(centres.size(), size_t(3));
    QCOMPARE(centres[0].m_number, kLocal);
    QCOMPARE(centres[0].m_ip, std::string("10.3.1.99"));
    QCOMPARE(centres[0].m_deviceId, MeridLogic::kLocalSupervisorDeviceId);
    QVERIFY(centres[0].m_local);
    QCOMPARE(centres[1].m_number, std::string("7001"));
    QCOMPARE(centres[1].m_ip, std::string("10.3.1.30"));
    QCOMPARE(qint64(centres[1].m_deviceId), logic.Id(Desk));
    QVERIFY(!centres[1].m_local);
    QCOMPARE(centres[2].m_number, std::string("7002"));
    QCOMPARE(qint64(centres[2].m_deviceId), logic.Id(Lodge));

    // The pages find a centre's device by its number.
    QCOMPARE(qint64(Talk()->GetDeviceIdByNumber(1, "7001")), logic.Id(Desk));
    QCOMPARE(Talk()->GetDeviceIdByNumber(1, kLocal), MeridLogic::kLocalSupervisorDeviceId);
    QCOMPARE(Talk()->GetDeviceIdByNumber(1, "8001"), int64_t(-1));

    // Registration is the station's own; a door station or a room is no centre.
    QVERIFY(Talk()->IsSupervisorRegistered("7001"));
    QVERIFY(!Talk()->IsSupervisorRegistered("7002"));
    QVERIFY(!Talk()->IsSupervisorRegistered("8001"));
    QVERIFY(!Talk()->IsSupervisorRegistered("1#1#101"));
    QVERIFY(m_site->Site()->SetIntercomRegistered(kSerials[Desk], 0, false));
    QVERIFY(!Talk()->IsSupervisorRegistered("7001"));
    QVERIFY(m_site->Site()->SetIntercomRegistered(kSerials[Lodge], 0, true));
    QVERIFY(Talk()->IsSupervisorRegistered("7002"));
}

void TestVideoTalkServer::anOrderIsTakenOnlyWhole_data()
{
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<bool>("taken");
    const QString local = QString::fromStdString(kLocal);
    QTest::newRow("every centre once") << QStringList{"7002", local, "7001"} << true;
    QTest::newRow("one missing") << QStringList{"7002", local} << false;
    QTest::newRow("one twice") << QStringList{"7002", local, "7001", "7001"} << false;
    QTest::newRow("one twice instead of another") << QStringList{"7002", "7002", "7001"} << false;
    QTest::newRow("an unknown number") << QStringList{"7002", local, "7003"} << false;
    QTest::newRow("empty") << QStringList{} << false;
}

void TestVideoTalkServer::anOrderIsTakenOnlyWhole()
{
    QFETCH(QStringList, order);
    QFETCH(bool, taken);
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    const QStringList before = Texts(Numbers());
    QCOMPARE(before, (QStringList{QString::fromStdString(kLocal), "7001", "7002"}));

    std::vector<std::string> numbers;
    for (const QString& number : order)
        numbers.push_back(number.toStdString());
    QCOMPARE(Talk()->SetSupervisorOrder(numbers), taken ? 0 : -1);
    QCOMPARE(Texts(Numbers()), taken ? order : before);
    QCOMPARE(Texts(MeridLogic::VideoTalkServerStore(m_env->ConfigDir().toStdString()).LoadOrder()),
             taken ? order : QStringList());

    // A refusing server keeps whatever order it had.
    Talk()->SetSupervisorOrderRefusing(true);
    const QStringList kept = Texts(Numbers());
    QCOMPARE(Talk()->SetSupervisorOrder({"7001", "7002", kLocal}), -1);
    QCOMPARE(Texts(Numbers()), kept);
}

void TestVideoTalkServer::aCentreLeavingTheListIsTold()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QCOMPARE(Talk()->SetSupervisorOrder({"7002", kLocal, "7001"}), 0);
    QTest::qWait(KorvaneTest::WaitMs(100));   // the 1136 of the new order, were there one, late on a loaded machine
    const size_t before = recorder.Count(1136);   // a new order alone is no change of the centres

    QCOMPARE(TalkModuleLogic::Devices()->DeleteDevice(logic.Id(Desk)), 0);
    QTRY_COMPARE(recorder.Count(1136), before + 1);
    QCOMPARE(Texts(Numbers()), (QStringList{"7002", QString::fromStdString(kLocal)}));
    // Deleting a camera changes no centre.
    QCOMPARE(TalkModuleLogic::Devices()->DeleteDevice(logic.Id(Cam)), 0);
    QTest::qWait(200);
    QCOMPARE(recorder.Count(1136), before + 1);
}

void TestVideoTalkServer::aCentreInACallIsNotIdle()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QVERIFY(Talk()->IsUserIdle("7001"));
    QVERIFY(Talk()->IsUserIdle(kLocal));
    QVERIFY(!Talk()->IsUserIdle("7999"));
    QVERIFY(!Talk()->IsUserIdle(""));

    Talk()->Call("7001");
    QVERIFY(!Talk()->IsUserIdle("7001"));    // ringing
    QTRY_COMPARE(recorder.Count(MeridLogic::EventCallAccepted), size_t(1));
    QVERIFY(!Talk()->IsUserIdle("7001"));    // talking
    QVERIFY(Talk()->IsUserIdle("8001"));
    Talk()->StopTalk("7001");
    QVERIFY(Talk()->IsUserIdle("7001"));
}

void TestVideoTalkServer::theAwayFlagIsKept()
{
    ServerRecorder recorder;
    ServerLogic logic(&recorder);
    QVERIFY(logic.Ready());
    QVERIFY(!Talk()->IsSupervisorLeave(kLocal));
    Talk()->SetSupervisorStatus(kLocal, true);
    QVERIFY(Talk()->IsSupervisorLeave(kLocal));
    QVERIFY(!Talk()->IsSupervisorLeave("7001"));
    QVERIFY(MeridLogic::VideoTalkServerStore(m_env->ConfigDir().toStdString()).IsAway(kLocal));
    Talk()->SetSupervisorStatus(kLocal, false);
    QVERIFY(!Talk()->IsSupervisorLeave(kLocal));

    // Only a centre's number is marked.
    Talk()->SetSupervisorStatus("8001", true);
    Talk()->SetSupervisorStatus("7999", true);
    QVERIFY(!Talk()->IsSupervisorLeave("8001"));
    QVERIFY(!Talk()->IsSupervisorLeave("7999"));
}

QTEST_MAIN(TestVideoTalkServer)
#include "tst_videotalkserver.moc"
