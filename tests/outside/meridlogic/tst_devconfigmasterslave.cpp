// Module 2's master-slave requests against the site's master camera: what the camera receives, its scene
// answer, and the calibration it takes or refuses.

#include <cstring>
#include <mutex>
#include <thread>

#include <QDir>
#include <QtTest>

#include "meridlogic/clogicmodules.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/devconfigsite.h"
#include "support/requestanswers.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

using MeridLogic::MasterSlaveInfo_t;

namespace {

struct Answer
{
    int result = -1;
    qint64 deviceId = -1;
    int channel = -1;
    int kind = -1;
    MasterSlaveInfo_t info;
    // Read by offset, as the calibration and tracking dialogs read the record.
    int32_t stateAt100 = -1;
    int32_t scenesAt104 = -1;
    int32_t tableAt120[16][4] = {};
};

class AnswerRecorder : public MeridLogic::IMeridLogicObserver, public RequestAnswers<Answer>
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId != MeridLogic::EventMasterSlaveConfig)
            return 0;
        const auto* config = static_cast<const MeridLogic::MasterSlaveConfigEvent*>(event);
        Answer answer;
        answer.result = event->m_result;
        answer.deviceId = config->m_deviceId;
        answer.channel = config->m_channel;
        answer.kind = config->m_kind;
        answer.info = config->m_info;
        const char* bytes = reinterpret_cast<const char*>(event);
        std::memcpy(&answer.stateAt100, bytes + 100, sizeof(int32_t));
        std::memcpy(&answer.scenesAt104, bytes + 104, sizeof(int32_t));
        std::memcpy(answer.tableAt120, bytes + 120, sizeof(answer.tableAt120));
        Put(event->m_requestId, answer);
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
};

const auto Devices = &DevConfigSite::Devices;
const auto Config = &DevConfigSite::Config;

const char kMaster[] = "KVMS0012";

// What the master reported through a record's callback, and on which thread.
struct Reports
{
    struct Report
    {
        unsigned objectId;
        int slaveIndex;
        std::thread::id thread;
    };
    std::mutex mutex;
    std::vector<Report> list;
    static void Callback(void* user, unsigned objectId, int slaveIndex, int)
    {
        auto* self = static_cast<Reports*>(user);
        std::lock_guard<std::mutex> lock(self->mutex);
        self->list.push_back({objectId, slaveIndex, std::this_thread::get_id()});
    }
    std::vector<Report> Taken()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return list;
    }
};

} // namespace

class TestDevConfigMasterSlave : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void masterReceivesEveryRequest();
    void calibrationTakenOrRefused_data();
    void calibrationTakenOrRefused();
    void twoSceneMasterTellsBothScenes();
    void masterTracksAndReports();

private:
    // A calibration of one dome in one group of four points, as the calibration dialog hands it over.
    MasterSlaveInfo_t Calibration() const
    {
        MasterSlaveInfo_t info;
        info.role = 1;
        info.id = std::to_string(m_master) + "$1$0$0";
        info.trackMinTime = 5;
        info.trackMaxTime = 300;
        MeridLogic::SlaveInfo_t slave;
        slave.id = std::to_string(m_dome) + "$1$0$0";
        slave.sn = "KVSD0004";
        slave.userName = "admin";
        slave.password = "Admin@1234";
        MeridLogic::MasterSlavePointPair_t group;
        group.points.resize(4);
        group.points[3].mx = 8192;
        group.points[3].sx = 1800;
        slave.groups.push_back(group);
        info.slaveList.push_back(slave);
        return info;
    }

    DevConfigSite m_logic;
    AnswerRecorder m_recorder;
    qint64 m_master = -1;
    qint64 m_dome = -1;
    qint64 m_bullet = -1;
};

void TestDevConfigMasterSlave::init()
{
    m_recorder.Clear();
    QVERIFY(m_logic.Start(&m_recorder));
    m_master = m_logic.Add("Plaza Panorama", "192.168.1.73");
    m_dome = m_logic.Add("Parking Speed Dome", "192.168.1.66");
    m_bullet = m_logic.Add("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_master >= 0 && m_dome >= 0 && m_bullet >= 0);
}

void TestDevConfigMasterSlave::cleanup()
{
    m_logic.Stop();
}

void TestDevConfigMasterSlave::masterReceivesEveryRequest()
{
    MasterSlaveInfo_t info = Calibration();
    const int stop = Config()->RequestDevConfig(m_master, 0, 2, &info);
    const int start = Config()->RequestDevConfig(m_master, 0, 11, &info);
    const int handOver = Config()->RequestDevConfig(m_master, 0, 4, &info);
    const int stopTracking = Config()->RequestDevConfig(m_master, 0, 12, &info);
    // The record is the caller's again once the call returned.
    info.slaveList.clear();
    const int scenes = Config()->RequestDevConfig(m_master, 0, 13, &info);
    QCOMPARE(Config()->RequestDevConfig(m_master, 0, 13, nullptr), -1);

    const std::vector<Sim::MasterSlaveRequest> received = m_logic.Site().Site()->MasterSlaveRequests(kMaster);
    QCOMPARE(received.size(), size_t(5));
    const int kinds[] = {2, 11, 4, 12, 13};
    for (size_t i = 0; i < received.size(); ++i)
        QCOMPARE(received[i].kind, kinds[i]);
    // The domes and their login reach the camera with the hand-over.
    const MasterSlaveInfo_t& handed = received[2].info;
    QCOMPARE(handed.slaveList.size(), size_t(1));
    QCOMPARE(handed.slaveList.front().userName, std::string("admin"));
    QCOMPARE(handed.slaveList.front().password, std::string("Admin@1234"));
    QCOMPARE(handed.slaveList.front().groups.front().points[3].mx, 8192);
    QVERIFY(received[4].info.slaveList.empty());
    QVERIFY(!m_logic.Site().Site()->IsMasterSlaveTracking(kMaster));

    // Only the scene question is answered: one scene, the whole picture, tracking off.
    QVERIFY(m_recorder.WaitFor(scenes));
    m_logic.Site().Flush();
    for (int unanswered : {stop, start, handOver, stopTracking})
        QVERIFY(!m_recorder.Has(unanswered));
    const Answer answer = m_recorder.Of(scenes);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.deviceId, m_master);
    QCOMPARE(answer.channel, 0);
    QCOMPARE(answer.kind, 13);
    QCOMPARE(answer.info.scenenum, 1u);
    QCOMPARE(answer.info.wideView, 0);
    QCOMPARE(answer.scenesAt104, 1);
    QCOMPARE(answer.stateAt100, 0);
    const int32_t whole[4] = {0, 0, 8192, 8192};
    QVERIFY(std::memcmp(answer.tableAt120[0], whole, sizeof(whole)) == 0);
    QVERIFY(std::memcmp(answer.info.buffer, answer.tableAt120, sizeof(answer.tableAt120)) == 0);
    for (int band = 1; band < 16; ++band)
        QCOMPARE(answer.tableAt120[band][2], 0);

    // A camera that is offline, or a device the library does not know, receives nothing and answers a failure.
    QVERIFY(m_logic.Site().Site()->SetOnline(kMaster, false));
    const int offline = Config()->RequestDevConfig(m_master, 0, 13, &info);
    const int unknown = Config()->RequestDevConfig(m_master + 1000, 0, 13, &info);
    QVERIFY(m_recorder.WaitFor(offline) && m_recorder.WaitFor(unknown));
    QCOMPARE(m_recorder.Of(offline).result, 1);
    QCOMPARE(m_recorder.Of(unknown).result, 1);
    QCOMPARE(m_logic.Site().Site()->MasterSlaveRequests(kMaster).size(), size_t(5));
}

void TestDevConfigMasterSlave::calibrationTakenOrRefused_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("taken");
    QTest::newRow("master takes it") << "master" << "" << true;
    QTest::newRow("master refuses the next write") << "master" << "refuse" << false;
    QTest::newRow("master set to fail") << "master" << "fail" << false;
    QTest::newRow("master offline") << "master" << "offline" << false;
    QTest::newRow("camera without tracking") << "bullet" << "" << false;
}

void TestDevConfigMasterSlave::calibrationTakenOrRefused()
{
    QFETCH(QString, device);
    QFETCH(QString, how);
    QFETCH(bool, taken);
    const qint64 id = device == QLatin1String("master") ? m_master : m_bullet;
    const std::string serial = device == QLatin1String("master") ? kMaster : "KVC4B0002";
    if (how == QLatin1String("refuse")) {
        QVERIFY(m_logic.Site().Site()->RefuseNextMasterSlaveWrite(serial));
    } else if (how == QLatin1String("fail")) {
        Sim::RequestAnswer failing;
        failing.mode = Sim::RequestAnswer::Fail;
        QVERIFY(m_logic.Site().Site()->SetRequestAnswer(serial, "RequestDevConfig", failing));
    } else if (how == QLatin1String("offline")) {
        QVERIFY(m_logic.Site().Site()->SetOnline(serial, false));
    }

    MasterSlaveInfo_t info = Calibration();
    info.id = std::to_string(id) + "$1$0$0";
    const int request = Config()->RequestDevConfig(id, 0, 1, &info);
    QVERIFY(m_recorder.WaitFor(request));
    const Answer answer = m_recorder.Of(request);
    QCOMPARE(answer.kind, 1);
    QCOMPARE(answer.deviceId, id);
    QCOMPARE(answer.result, taken ? 0 : 1);
    MasterSlaveInfo_t kept;
    QCOMPARE(m_logic.Site().Site()->MasterSlaveCalibration(serial, &kept), taken);
    if (taken) {
        QCOMPARE(kept.slaveList.size(), size_t(1));
        QCOMPARE(kept.slaveList.front().groups.front().points[3].sx, 1800);
        QCOMPARE(kept.trackMaxTime, 300);
        // Asked to load, the camera hands back what it keeps.
        const int load = Config()->RequestDevConfig(id, 0, 0, &info);
        QVERIFY(m_recorder.WaitFor(load));
        QCOMPARE(m_recorder.Of(load).result, 0);
        QCOMPARE(m_recorder.Of(load).info.slaveList.size(), size_t(1));
        return;
    }
    if (how == QLatin1String("refuse")) {
        // The switch refuses one write only.
        const int again = Config()->RequestDevConfig(id, 0, 1, &info);
        QVERIFY(m_recorder.WaitFor(again));
        QCOMPARE(m_recorder.Of(again).result, 0);
        QVERIFY(m_logic.Site().Site()->MasterSlaveCalibration(serial, &kept));
    }
}

void TestDevConfigMasterSlave::twoSceneMasterTellsBothScenes()
{
    const QString path = QDir(m_logic.Env().ConfigDir()).filePath(QStringLiteral("twoscenes.xml"));
    QVERIFY(TestFiles::WriteAll(path, "<SimSite version=\"1\">"
                                      "<Device kind=\"ipcamera\" name=\"Wide Master\" serial=\"KVMS0099\" address=\"192.168.1.99\""
                                      " port=\"37777\" typeCode=\"1\" masterSlave=\"1\" masterScenes=\"2\">"
                                      "<User name=\"admin\" password=\"Admin@1234\"/><VideoChannels count=\"1\"/></Device>"
                                      "</SimSite>"));
    QVERIFY2(m_logic.Site().Load(path), qPrintable(m_logic.Site().Site()->LastError()));
    const qint64 wide = m_logic.Add("Wide Master", "192.168.1.99");
    QVERIFY(wide >= 0);
    MasterSlaveInfo_t info;
    info.id = std::to_string(wide) + "$1$0$0";
    Config()->RequestDevConfig(wide, 0, 11, &info);
    const int request = Config()->RequestDevConfig(wide, 0, 13, &info);
    QVERIFY(m_recorder.WaitFor(request));
    const Answer answer = m_recorder.Of(request);
    QCOMPARE(answer.result, 0);
    QCOMPARE(answer.scenesAt104, 2);
    QCOMPARE(answer.info.wideView, 1);
    QCOMPARE(answer.stateAt100, 1);
    const int32_t left[4] = {0, 0, 4096, 8192};
    const int32_t right[4] = {4096, 0, 8192, 8192};
    QVERIFY(std::memcmp(answer.tableAt120[0], left, sizeof(left)) == 0);
    QVERIFY(std::memcmp(answer.tableAt120[1], right, sizeof(right)) == 0);
    QCOMPARE(answer.tableAt120[2][2], 0);
}


void TestDevConfigMasterSlave::masterTracksAndReports()
{
    auto* module = dynamic_cast<MeridLogic::CDevConfigManager*>(Config());
    QVERIFY(module != nullptr);
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    domes->Reset();
    // The tracking state on request: 1049 kind 0 for channel 0, the state at offset 100.
    const int before = Config()->SetTrackMode(m_master, 0);
    const int unknown = Config()->SetTrackMode(m_master + 1000, 0);
    QVERIFY(m_recorder.WaitFor(before) && m_recorder.WaitFor(unknown));
    QCOMPARE(m_recorder.Of(before).result, 0);
    QCOMPARE(m_recorder.Of(before).deviceId, m_master);
    QCOMPARE(m_recorder.Of(before).kind, 0);
    QCOMPARE(m_recorder.Of(before).channel, 0);
    QCOMPARE(m_recorder.Of(before).stateAt100, 0);
    QCOMPARE(m_recorder.Of(unknown).result, 1);

    // From 11 the master picks an object for its dome and reports it from the library's thread.
    MasterSlaveInfo_t info = Calibration();
    QVERIFY(m_logic.Site().Site()->AcceptMasterSlaveCalibration(kMaster, info));
    Reports reports;
    info.userData = &reports;
    info.callback = &Reports::Callback;
    Config()->RequestDevConfig(m_master, 0, 11, &info);
    QTRY_COMPARE(reports.Taken().size(), size_t(1));
    const Reports::Report first = reports.Taken().front();
    QCOMPARE(first.slaveIndex, 0);
    QVERIFY(first.objectId == 1 || first.objectId == 2);
    QVERIFY(first.thread != std::this_thread::get_id());
    QCOMPARE(unsigned(module->GetFollowedObject(m_master, 0)), first.objectId);
    const int during = Config()->SetTrackMode(m_master, 0);
    QVERIFY(m_recorder.WaitFor(during));
    QCOMPARE(m_recorder.Of(during).stateAt100, 1);

    // An object given to the dome is followed and reported; the dome turns through the calibration.
    const unsigned other = first.objectId == 1 ? 2 : 1;
    info.slaveIndex = 0;
    info.slaveList[0].trackObjectId = int(other);
    Config()->RequestDevConfig(m_master, 0, 9, &info);
    QTRY_COMPARE(reports.Taken().size(), size_t(2));
    QCOMPARE(reports.Taken().back().objectId, other);
    Sim::PtzPosition at;
    QTRY_VERIFY(domes->Position("KVSD0004", 0, &at));
    // A slave the record does not have is no target.
    info.slaveIndex = 3;
    Config()->RequestDevConfig(m_master, 0, 9, &info);
    QCOMPARE(module->GetFollowedObject(m_master, 3), 0);

    // Once 12 has returned nothing is reported any more, though the dome still takes a target.
    Config()->RequestDevConfig(m_master, 0, 12, &info);
    const size_t reported = reports.Taken().size();
    domes->Reset();
    info.slaveIndex = 0;
    info.slaveList[0].trackObjectId = int(first.objectId);
    Config()->RequestDevConfig(m_master, 0, 9, &info);
    QTRY_VERIFY(domes->Position("KVSD0004", 0, &at));
    QCOMPARE(reports.Taken().size(), reported);
    // 2 stops the domes and drops their targets.
    Config()->RequestDevConfig(m_master, 0, 2, &info);
    QCOMPARE(module->GetFollowedObject(m_master, 0), 0);
    domes->Reset();
}

QTEST_MAIN(TestDevConfigMasterSlave)
#include "tst_devconfigmasterslave.moc"
