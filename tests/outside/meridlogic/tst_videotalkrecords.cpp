#include <algorithm>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QTemporaryDir>
#include <QtTest>

#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/videotalkhistorymetatypes.h"
#include "sim/simintercomhistory.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/talkmodulelogic.h"
#include "support/testfiles.h"

namespace {

// A building station with a reader, two rooms and a resident's card; a station without rooms; a camera.
// Short ring time, so that a call nobody takes ends soon.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Intercom ringTime="1" talkTime="5"/>
  <Device kind="doorstation" name="Gate" serial="KVVT9101" address="10.4.0.10" typeCode="10" building="1" unit="1" code="8001">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <Door name="Gate Lock"><Reader name="Gate Reader"/></Door>
    <Card no="2000000A" personId="2001" room="101"/>
    <IndoorMonitor room="101" name="Ann Berg" address="10.4.0.11"/>
    <IndoorMonitor room="102" address="10.4.0.12"/>
  </Device>
  <Device kind="doorstation" name="Yard" serial="KVVT9102" address="10.4.0.20" typeCode="10" code="9052">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
    <Door name="Yard Lock"/>
  </Device>
  <Device kind="ipcamera" name="Cam" serial="KVC9103" address="10.4.0.30" typeCode="1">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

const char kGate[] = "KVVT9101";
const char kYard[] = "KVVT9102";
constexpr qint64 kDayMs = 86400 * 1000LL;

// What one query brought: its answer and its batches, in arrival order.
struct Query
{
    int answers = 0;
    int result = -1;
    qint64 answerDevice = -2;
    std::vector<size_t> batchSizes;
    std::vector<MeridLogic::VideoTalkLogInfo_t> calls;
    std::vector<MeridLogic::VideoTalkAlarmInfo_t> alarms;
    std::vector<MeridLogic::VideoTalkUnlockInfo_t> unlocks;
    bool Ended() const { return !batchSizes.empty() && batchSizes.back() == 0; }
};

class RecordsRecorder : public MeridLogic::IMeridLogicObserver
{
public:
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_module != 5 || event->m_eventId < 1127 || event->m_eventId > 1131)
            return 0;
        // Every answer names its device at byte 32, whatever the record type.
        const auto* answer = static_cast<const MeridLogic::VideoTalkCallRecordsEvent*>(event);
        std::lock_guard<std::mutex> lock(m_mutex);
        for (Query* query : {&m_queries[event->m_eventId], &m_byDevice[{event->m_eventId, answer->m_deviceId}]}) {
            ++query->answers;
            query->result = event->m_result;
            query->answerDevice = answer->m_deviceId;
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_module != 5)
            return 0;
        std::lock_guard<std::mutex> lock(m_mutex);
        switch (event->m_eventId) {
        case MeridLogic::EventCallRecordsNotified:
            Keep(event, &Query::calls);
            break;
        case MeridLogic::EventAlarmRecordsNotified:
            Keep(event, &Query::alarms);
            break;
        case MeridLogic::EventUnlockRecordsNotified:
            Keep(event, &Query::unlocks);
            break;
        default:
            break;
        }
        return 0;
    }
    // By the answer's event id (1127, 1129, 1131); the batches are kept under it too.
    Query Of(int answerId) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_queries.find(answerId);
        return it == m_queries.end() ? Query() : it->second;
    }
    // The same, of one device only.
    Query Of(int answerId, qint64 device) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_byDevice.find({answerId, device});
        return it == m_byDevice.end() ? Query() : it->second;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_queries.clear();
        m_byDevice.clear();
    }

private:
    template <typename Record>
    void Keep(const MeridLogic::LogicEvent* event, std::vector<Record> Query::*list)
    {
        const auto* batch = static_cast<const MeridLogic::VideoTalkRecordsEvent<Record>*>(event);
        const int answerId = event->m_eventId == MeridLogic::EventCallRecordsNotified    ? 1127
                             : event->m_eventId == MeridLogic::EventAlarmRecordsNotified ? 1129
                                                                                         : 1131;
        for (Query* query : {&m_queries[answerId], &m_byDevice[{answerId, batch->m_deviceId}]}) {
            query->batchSizes.push_back(batch->m_records ? batch->m_records->size() : size_t(999));
            if (batch->m_records)
                (query->*list).insert((query->*list).end(), batch->m_records->begin(), batch->m_records->end());
        }
    }

    mutable std::mutex m_mutex;
    std::map<int, Query> m_queries;
    std::map<std::pair<int, qint64>, Query> m_byDevice;
};

MeridLogic::IVideoTalkManager* Talk()
{
    return TalkModuleLogic::Talk();
}

qint64 NowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Hands a batch from another thread to the GUI thread, as the query pages do.
class BatchRelay : public QObject
{
    Q_OBJECT
public:
    BatchRelay()
    {
        connect(this, &BatchRelay::SignalUnlocks, this, &BatchRelay::OnUnlocks);
    }
    std::vector<MeridLogic::VideoTalkUnlockInfo_t> received;
    bool onGuiThread = false;

signals:
    void SignalUnlocks(std::vector<MeridLogic::VideoTalkUnlockInfo_t> vecInfo);

private slots:
    void OnUnlocks(std::vector<MeridLogic::VideoTalkUnlockInfo_t> vecInfo)
    {
        received = vecInfo;
        onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
    }
};

} // namespace

class TestVideoTalkRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void theHistoryIsFixedAndComesInBatches();
    void aQueryStoppedSendsNoMoreBatches();
    void onlyOnlineStationsAnswer_data();
    void onlyOnlineStationsAnswer();
    void theRunsUnlocksAreKept();
    void theRunsCallsAreKept();
    void stationAlarmsComeAtOnceAndRoomAlarmsInBatches();
    void personsAreFoundByCardAndRoomsByNumber();
    void recordListsTravelInQueuedSignals();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<RecordsRecorder> m_recorder;
    std::unique_ptr<TalkModuleLogic> m_logic;
    QTemporaryDir m_dir;
};

void TestVideoTalkRecords::init()
{
    m_env.reset(new KorvaneTestEnv);
    const QString path = m_dir.filePath(QStringLiteral("records.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_site.reset(new SimSiteFixture(path));
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
    m_recorder.reset(new RecordsRecorder);
    m_logic.reset(new TalkModuleLogic(m_recorder.get(), "10.4.0.", {"Gate", "Yard", "Cam"}));
    QVERIFY(m_logic->Ready());
    m_site->Flush();   // the reload has reached the stations' records
}

void TestVideoTalkRecords::cleanup()
{
    m_logic.reset();
    m_recorder.reset();
    m_site.reset();
    m_env.reset();
}

void TestVideoTalkRecords::theHistoryIsFixedAndComesInBatches()
{
    // A span reaching past the 30 days: only the last 30 days are kept, a call every 4 hours.
    const qint64 end = NowMs();
    const qint64 begin = end - 40 * kDayMs;
    QVERIFY(Talk()->StartQueryCallRecords(m_logic->Id(0), begin, end) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1127).Ended(), 10000);
    const Query first = m_recorder->Of(1127);
    QCOMPARE(first.answers, 1);
    QCOMPARE(first.result, 0);
    QCOMPARE(first.answerDevice, m_logic->Id(0));
    QVERIFY(first.calls.size() >= 179 && first.calls.size() <= 181);
    for (size_t i = 0; i + 1 < first.batchSizes.size(); ++i)
        QVERIFY(first.batchSizes[i] >= 1 && first.batchSizes[i] <= 10);
    bool in = false;
    bool out = false;
    bool missed = false;
    for (size_t i = 0; i < first.calls.size(); ++i) {
        const MeridLogic::VideoTalkLogInfo_t& call = first.calls[i];
        QVERIFY(call.i64StartTime >= end - 30 * kDayMs && call.i64StartTime <= end);
        if (i > 0)
            QVERIFY(call.i64StartTime >= first.calls[i - 1].i64StartTime);
        QVERIFY(call.strRoom == "101" || call.strRoom == "102");
        QCOMPARE(call.iDuration == 0, !call.bReceived);
        in = in || call.bCallIn;
        out = out || !call.bCallIn;
        missed = missed || !call.bReceived;
    }
    QVERIFY(in && out && missed);

    // The same span again brings the same records.
    m_recorder->Clear();
    QVERIFY(Talk()->StartQueryCallRecords(m_logic->Id(0), begin, end) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1127).Ended(), 10000);
    const Query again = m_recorder->Of(1127);
    QCOMPARE(again.calls.size(), first.calls.size());
    for (size_t i = 0; i < again.calls.size(); ++i) {
        QCOMPARE(again.calls[i].i64StartTime, first.calls[i].i64StartTime);
        QCOMPARE(again.calls[i].strRoom, first.calls[i].strRoom);
        QCOMPARE(again.calls[i].iDuration, first.calls[i].iDuration);
    }

    // A span without records: the answer and one empty batch.
    m_recorder->Clear();
    QVERIFY(Talk()->StartQueryUnlockRecords(m_logic->Id(0), end + kDayMs, end + 2 * kDayMs) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1131).Ended(), 5000);
    QCOMPARE(m_recorder->Of(1131).batchSizes, std::vector<size_t>{0});
}

void TestVideoTalkRecords::aQueryStoppedSendsNoMoreBatches()
{
    // Two queries of 360 unlocks each; the first is stopped after its first batch. The second, started
    // later, runs to its end; by then the first sent at most the batch under way.
    const qint64 end = NowMs();
    const qint64 gate = m_logic->Id(0);
    const qint64 yard = m_logic->Id(1);
    QVERIFY(Talk()->StartQueryUnlockRecords(gate, end - 30 * kDayMs, end) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_recorder->Of(1131, gate).batchSizes.empty(), 5000);
    Talk()->StopQueryUnlockRecords(gate);
    const size_t seen = m_recorder->Of(1131, gate).batchSizes.size();
    QVERIFY(Talk()->StartQueryUnlockRecords(yard, end - 30 * kDayMs, end) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1131, yard).Ended(), 10000);
    QVERIFY(m_recorder->Of(1131, yard).unlocks.size() >= 359);
    const Query stopped = m_recorder->Of(1131, gate);
    QVERIFY(stopped.batchSizes.size() <= seen + 1);
    QVERIFY(!stopped.Ended());

    // A new query of the same device and kind replaces the one running: one end only.
    m_recorder->Clear();
    QVERIFY(Talk()->StartQueryCallRecords(gate, end - 30 * kDayMs, end) > 0);
    QVERIFY(Talk()->StartQueryCallRecords(gate, end - kDayMs, end) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->Of(1127, gate).answers, 2, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1127, gate).Ended(), 5000);
    QVERIFY(m_recorder->Of(1127, gate).calls.size() <= 7);

    // Stopping what does not run changes nothing.
    Talk()->StopQueryAlarmRecords(-1);
    Talk()->StopQueryCallRecords(m_logic->Id(1));
}

void TestVideoTalkRecords::onlyOnlineStationsAnswer_data()
{
    QTest::addColumn<int>("device");   // -1: an id nobody lists
    QTest::addColumn<bool>("offline");
    QTest::addColumn<int>("result");
    QTest::newRow("online station") << 1 << false << 0;
    QTest::newRow("offline station") << 1 << true << 1;
    QTest::newRow("camera") << 2 << false << 1;
    QTest::newRow("unknown id") << -1 << false << 1;
}

void TestVideoTalkRecords::onlyOnlineStationsAnswer()
{
    QFETCH(int, device);
    QFETCH(bool, offline);
    QFETCH(int, result);
    const qint64 id = device < 0 ? 987654321987LL : m_logic->Id(device);
    if (offline) {
        QVERIFY(m_site->Site()->SetOnline(kYard, false));
        QTRY_VERIFY_WITH_TIMEOUT(!TalkModuleLogic::Devices()->IsDeviceOnline(id), 10000);
    }
    const qint64 end = NowMs();
    QVERIFY(Talk()->StartQueryAlarmRecords(id, end - 3 * kDayMs, end) > 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_recorder->Of(1129).answers, 1, 5000);
    QCOMPARE(m_recorder->Of(1129).result, result);
    QCOMPARE(m_recorder->Of(1129).answerDevice, id);
    std::vector<MeridLogic::VideoTalkAlarmInfo_t> list(1);
    QCOMPARE(Talk()->QueryAlarmRecords(id, end - 3 * kDayMs, end, &list), result == 0 ? 0 : -1);
    QCOMPARE(list.empty(), result != 0);
    if (result != 0) {
        // A refused start sends no batch: a later query's end arrives alone.
        QVERIFY(Talk()->StartQueryCallRecords(m_logic->Id(0), end - kDayMs, end) > 0);
        QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1127).Ended(), 5000);
        QVERIFY(m_recorder->Of(1129).batchSizes.empty());
    }
    QCOMPARE(Talk()->QueryAlarmRecords(m_logic->Id(0), end - kDayMs, end, nullptr), -1);
}

void TestVideoTalkRecords::theRunsUnlocksAreKept()
{
    const qint64 begin = NowMs();
    Sim::IntercomHistory* history = Sim::IntercomHistory::Instance();
    QVERIFY(Talk()->Unlock(m_logic->Id(0)) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_site->Site()->SetDoorOpen(kGate, 0, false), 5000);
    QVERIFY(m_site->Site()->SwipeCard(kGate, 0, 0, "2000000A"));
    QVERIFY(m_site->Site()->SwipeCard(kGate, 0, 0, "99999999"));
    QVERIFY(history->PressExitButton(kGate, 10));
    QVERIFY(history->EnterRoomPassword(kGate, 102, false));
    QVERIFY(!history->EnterRoomPassword(kGate, 103, true));   // no such room
    QVERIFY(!history->PressExitButton("KVC9103"));            // no door station
    m_site->Flush();

    QVERIFY(Talk()->StartQueryUnlockRecords(m_logic->Id(0), begin, NowMs() + 1000) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1131).Ended(), 5000);
    std::vector<MeridLogic::VideoTalkUnlockInfo_t> unlocks = m_recorder->Of(1131).unlocks;
    QCOMPARE(unlocks.size(), size_t(5));
    std::sort(unlocks.begin(), unlocks.end(), [](const MeridLogic::VideoTalkUnlockInfo_t& a,
                                                 const MeridLogic::VideoTalkUnlockInfo_t& b) {
        return a.iUnlockType != b.iUnlockType ? a.iUnlockType < b.iUnlockType : a.bSuccess > b.bSuccess;
    });
    struct Expected
    {
        int type;
        const char* card;
        const char* room;
        bool success;
    };
    const Expected expected[] = {
        {MeridLogic::VideoTalkUnlockRemote, "", "", true},
        {MeridLogic::VideoTalkUnlockPassword, "", "102", false},
        {MeridLogic::VideoTalkUnlockCard, "2000000A", "101", true},
        {MeridLogic::VideoTalkUnlockCard, "99999999", "", false},
        {MeridLogic::VideoTalkUnlockButton, "", "", true},
    };
    for (size_t i = 0; i < unlocks.size(); ++i) {
        QCOMPARE(unlocks[i].iUnlockType, expected[i].type);
        QCOMPARE(unlocks[i].strCardNo, std::string(expected[i].card));
        QCOMPARE(unlocks[i].strRoom, std::string(expected[i].room));
        QCOMPARE(unlocks[i].bSuccess, expected[i].success);
        QVERIFY(unlocks[i].i64UnlockTime >= begin);
    }
    // Another station keeps none of them.
    QVERIFY(history->Unlocks(kYard, NowMs(), begin, NowMs() + 1000).empty());
}

void TestVideoTalkRecords::theRunsCallsAreKept()
{
    auto* module = dynamic_cast<MeridLogic::CVideoTalkManager*>(Talk());
    QVERIFY(module);
    const qint64 begin = NowMs();
    // A resident calls and the operator takes it; the client calls room 102, which lets it ring out; the
    // station rings and nobody takes it.
    QVERIFY(m_site->Site()->CallFromIndoorMonitor(kGate, 101));
    QTRY_VERIFY_WITH_TIMEOUT(module->ActiveSessions() == std::vector<std::string>{"1#1#101"}, 5000);
    QVERIFY(Talk()->AcceptCall("1#1#101") > 0);
    Sim::IntercomAnswer never;
    never.mode = Sim::IntercomAnswer::Never;
    QVERIFY(m_site->Site()->SetIntercomAnswer(kGate, 102, never));
    QVERIFY(Talk()->Call("1#1#102") > 0);
    QVERIFY(m_site->Site()->RingDoorStation(kGate));
    QTRY_COMPARE_WITH_TIMEOUT(module->ActiveSessions().size(), size_t(3), 5000);
    QVERIFY(m_site->Site()->HangUpIntercom(kGate, 101));
    QTRY_VERIFY_WITH_TIMEOUT(module->ActiveSessions().empty(), 10000);

    QVERIFY(Talk()->StartQueryCallRecords(m_logic->Id(0), begin, NowMs() + 1000) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1127).Ended(), 5000);
    std::vector<MeridLogic::VideoTalkLogInfo_t> calls = m_recorder->Of(1127).calls;
    QCOMPARE(calls.size(), size_t(3));
    std::sort(calls.begin(), calls.end(), [](const MeridLogic::VideoTalkLogInfo_t& a,
                                             const MeridLogic::VideoTalkLogInfo_t& b) { return a.strRoom < b.strRoom; });
    QCOMPARE(calls[0].strRoom, std::string());   // the station itself, rung out
    QVERIFY(calls[0].bCallIn);
    QVERIFY(!calls[0].bReceived);
    QCOMPARE(calls[0].iDuration, 0);
    QCOMPARE(calls[1].strRoom, std::string("101"));
    QVERIFY(calls[1].bCallIn);
    QVERIFY(calls[1].bReceived);
    QVERIFY(calls[1].iDuration >= 0 && calls[1].iDuration <= 3);
    QCOMPARE(calls[2].strRoom, std::string("102"));
    QVERIFY(!calls[2].bCallIn);
    QVERIFY(!calls[2].bReceived);
    for (const MeridLogic::VideoTalkLogInfo_t& call : calls)
        QVERIFY(call.i64StartTime >= begin);
}

void TestVideoTalkRecords::stationAlarmsComeAtOnceAndRoomAlarmsInBatches()
{
    // What the station raises (its code, room) and what its records then say (-2: not kept).
    struct Case
    {
        int raised;
        int room;
        int recorded;
    };
    const Case cases[] = {
        {0, 0, MeridLogic::VideoTalkAlarmStationDoor},  {1, -1, MeridLogic::VideoTalkAlarmPreventRemove},
        {0, 101, MeridLogic::VideoTalkAlarmRoomDoor},   {2, 101, MeridLogic::VideoTalkAlarmInfrared},
        {3, 102, MeridLogic::VideoTalkAlarmGas},        {7, 101, MeridLogic::VideoTalkAlarmPerimeter},
        {8, 101, -1},                                   {0, 303, -2},
    };
    const qint64 begin = NowMs();
    for (const Case& c : cases) {
        Sim::SiteAlarm alarm;
        alarm.type = c.raised;
        alarm.channel = c.room;
        QVERIFY(m_site->Site()->RaiseAlarm(kGate, alarm));
        m_site->Flush();   // one after the other, so that they are kept in this order
    }
    Sim::SiteAlarm ended;
    ended.type = 3;
    ended.channel = 101;
    ended.active = false;
    QVERIFY(m_site->Site()->RaiseAlarm(kGate, ended));          // an end is no new alarm
    QVERIFY(m_site->Site()->RaiseAlarm("KVC9103", ended));      // a camera keeps no intercom records
    m_site->Flush();

    std::vector<MeridLogic::VideoTalkAlarmInfo_t> own;
    QCOMPARE(Talk()->QueryAlarmRecords(m_logic->Id(0), begin, NowMs() + 1000, &own), 0);
    QVERIFY(Talk()->StartQueryAlarmRecords(m_logic->Id(0), begin, NowMs() + 1000) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1129).Ended(), 5000);
    const std::vector<MeridLogic::VideoTalkAlarmInfo_t> rooms = m_recorder->Of(1129).alarms;
    size_t ownAt = 0;
    size_t roomAt = 0;
    for (const Case& c : cases) {
        if (c.recorded == -2)
            continue;
        const bool station = c.room <= 0;
        const std::vector<MeridLogic::VideoTalkAlarmInfo_t>& list = station ? own : rooms;
        size_t& at = station ? ownAt : roomAt;
        QVERIFY(at < list.size());
        QCOMPARE(list[at].iAlarmType, c.recorded);
        QCOMPARE(list[at].strRoom, station ? std::string() : std::to_string(c.room));
        QVERIFY(list[at].i64AlarmTime >= begin);
        ++at;
    }
    QCOMPARE(ownAt, own.size());
    QCOMPARE(roomAt, rooms.size());

    // Over the 30 days before them the station's own alarms are of its two types only, the rooms' of theirs.
    const qint64 now = begin - 1;
    QCOMPARE(Talk()->QueryAlarmRecords(m_logic->Id(0), now - 30 * kDayMs, now, &own), 0);
    QVERIFY(own.size() >= 30);
    for (const MeridLogic::VideoTalkAlarmInfo_t& alarm : own)
        QVERIFY(alarm.strRoom.empty() && (alarm.iAlarmType == 0 || alarm.iAlarmType == 1));
    m_recorder->Clear();
    QVERIFY(Talk()->StartQueryAlarmRecords(m_logic->Id(0), now - 30 * kDayMs, now) > 0);
    QTRY_VERIFY_WITH_TIMEOUT(m_recorder->Of(1129).Ended(), 10000);
    QVERIFY(m_recorder->Of(1129).alarms.size() >= 60);
    for (const MeridLogic::VideoTalkAlarmInfo_t& alarm : m_recorder->Of(1129).alarms)
        QVERIFY(!alarm.strRoom.empty() && alarm.iAlarmType >= 3 && alarm.iAlarmType <= 9);
}

void TestVideoTalkRecords::personsAreFoundByCardAndRoomsByNumber()
{
    MeridLogic::VideoTalkPerson_t ann;
    ann.name = "Ann Berg";
    ann.roomCode = "101";
    ann.card.cardNo = "ABCD0001";
    QVERIFY(Talk()->AddPerson(&ann) > 0);

    MeridLogic::VideoTalkPerson_t found;
    QCOMPARE(Talk()->GetPersonByCard("abcd0001", &found), 0);
    QCOMPARE(found.name, std::string("Ann Berg"));
    QCOMPARE(found.roomCode, std::string("101"));
    QCOMPARE(Talk()->GetPersonByCard("ABCD0002", &found), -1);
    QCOMPARE(Talk()->GetPersonByCard("", &found), -1);
    QCOMPARE(Talk()->GetPersonByCard("ABCD0001", nullptr), -1);

    struct Case
    {
        int device;
        int room;
        int result;
    };
    const Case cases[] = {{0, 101, 0}, {0, 102, 0}, {0, 103, -1}, {0, 0, -1}, {1, 101, -1}, {2, 101, -1}};
    for (const Case& c : cases) {
        MeridLogic::VideoTalkRoomInfo_t info;
        QCOMPARE(Talk()->GetRoomInfo(m_logic->Id(c.device), c.room, &info), c.result);
        if (c.result == 0) {
            QCOMPARE(info.m_building, 1);
            QCOMPARE(info.m_unit, 1);
            QCOMPARE(info.m_room, c.room);
            QCOMPARE(info.m_number, "1#1#" + std::to_string(c.room));
        }
    }
    // The room number is the fourth 32-bit integer of the record, as callers read it.
    MeridLogic::VideoTalkRoomInfo_t info;
    QCOMPARE(Talk()->GetRoomInfo(m_logic->Id(0), 101, &info), 0);
    QCOMPARE(reinterpret_cast<const int32_t*>(&info)[3], 101);
    QCOMPARE(Talk()->GetRoomInfo(m_logic->Id(0), 101, nullptr), -1);
}

void TestVideoTalkRecords::recordListsTravelInQueuedSignals()
{
    MeridLogic::RegisterVideoTalkRecordMetaTypes();
    QVERIFY(QMetaType::type("std::vector<MeridLogic::VideoTalkAlarmInfo_t>") != QMetaType::UnknownType);
    QVERIFY(QMetaType::type("std::vector<MeridLogic::VideoTalkLogInfo_t>") != QMetaType::UnknownType);
    BatchRelay relay;
    MeridLogic::VideoTalkUnlockInfo_t unlock;
    unlock.strCardNo = "2000000A";
    unlock.iUnlockType = MeridLogic::VideoTalkUnlockCard;
    std::thread([&relay, unlock] { emit relay.SignalUnlocks({unlock}); }).join();
    QTRY_COMPARE_WITH_TIMEOUT(relay.received.size(), size_t(1), 5000);
    QCOMPARE(relay.received[0].strCardNo, std::string("2000000A"));
    QVERIFY(relay.onGuiThread);
}

QTEST_GUILESS_MAIN(TestVideoTalkRecords)
#include "tst_videotalkrecords.moc"
