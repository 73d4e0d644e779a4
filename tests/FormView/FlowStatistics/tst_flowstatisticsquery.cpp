#include <QtTest>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "FormView/FlowStatistics/flowstatisticsquery.h"
#include "orbsdk/orbsdkfactory.h"
#include "orbsdk/orbsdkpersoncountmsg.h"
#include "sim/simpeoplecount.h"
#include "support/korvanetestenv.h"
#include "support/sdkdevice.h"
#include "support/simsitefixture.h"
#include "support/testdeadline.h"

namespace {
const char kRecorder[] = "KVN16A0001";
const char kEntrance[] = "KVC4B0002";
// The client numbers the recorder 10 and the entrance camera 2, so that text order differs from number order.
const QString kRecorderChannel = QStringLiteral("10$1$0$0");
const QString kEntranceChannel = QStringLiteral("2$1$0$0");
const int kWaitMs = KorvaneTest::WaitMs(10000);

// The devices' clocks stand at this moment, so their counts are the same on every run.
QDateTime DeviceNow()
{
    return QDateTime(QDate(2024, 3, 1), QTime(12, 0));
}

QDateTime At(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2024, month, day), QTime(hour, minute, second));
}

// The person-count replies the module sends, in order, as another listener on the module sees them.
struct ReplyLog
{
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::pair<int, QString>> replies;

    static int Callback(int, OrbSdk::ORBSDKCBMessage* message, void* user)
    {
        auto* self = static_cast<ReplyLog*>(user);
        QString channel;
        if (auto* count = dynamic_cast<OrbSdk::QueryPersonCountMsg*>(message))
            channel = QString::fromLocal8Bit(count->szChannel);
        else if (auto* page = dynamic_cast<OrbSdk::QueryPersonCountByPageMsg*>(message))
            channel = QString::fromLocal8Bit(page->szChannel);
        else if (message->nMsgType != OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP)
            return 0;
        std::lock_guard<std::mutex> lock(self->mutex);
        self->replies.emplace_back(message->nMsgType, channel);
        self->arrived.notify_all();
        return 0;
    }
    std::vector<std::pair<int, QString>> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return std::exchange(replies, {});
    }
    bool Saw(int kind)
    {
        std::lock_guard<std::mutex> lock(mutex);
        return SawLocked(kind);
    }
    // Blocks without running the event loop, so that the client's queued slot for the reply has not run
    // when it returns: the client's callback, registered first, has taken the reply before this log sees it.
    bool WaitFor(int kind, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return SawLocked(kind); });
    }

    // Blocks, as WaitFor does, until at least count replies arrived.
    bool WaitForCount(size_t count, int timeoutMs)
    {
        std::unique_lock<std::mutex> lock(mutex);
        return arrived.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return replies.size() >= count; });
    }

private:
    bool SawLocked(int kind) const
    {
        for (const auto& reply : replies) {
            if (reply.first == kind)
                return true;
        }
        return false;
    }
};

// What the device sums for the recorder's first channel, as the device computes it.
std::vector<Sim::PeopleCountBucket> DeviceSums(const QDateTime& start, const QDateTime& end, int granularity,
                                               int stayTime)
{
    return Sim::PeopleCountSums(kRecorder, 0, DeviceNow().toSecsSinceEpoch(), start.toSecsSinceEpoch(),
                                end.toSecsSinceEpoch(), granularity, stayTime);
}
} // namespace

class TestFlowStatisticsQuery : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void periodsGiveOneEntryPerBucket_data();
    void periodsGiveOneEntryPerBucket();
    void channelsGoInKeyOrderAndAnEmptyOneIsNotStopped();
    void onlyOneQueryRunsAtATime();
    void deletingAQueryClosesItsHandleOnTheDevice_data();
    void deletingAQueryClosesItsHandleOnTheDevice();
    void aRefusingChannelEndsWithNoRight();
    void stayTimePassesSplitEveryBucket_data();
    void stayTimePassesSplitEveryBucket();

private:
    // Runs the query to its finish signal; false when it was refused or did not finish in time.
    bool Run(FlowStatisticsQuery* query, const char* finished = SIGNAL(SignalQueryFinished(int)));

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    OrbSdk::IORBSDKIntelligent* m_module = nullptr;
    ReplyLog m_log;
};

void TestFlowStatisticsQuery::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    AddSdkDevice(m_entity, 10, kRecorder, "192.168.1.108", 16);
    AddSdkDevice(m_entity, 2, kEntrance, "192.168.1.64", 1);
    m_module = dynamic_cast<OrbSdk::IORBSDKIntelligent*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_INTELLIGENT));
    QVERIFY(m_module);
    QCOMPARE(RegisterPersonCountCallback(m_entity), 0);
    QCOMPARE(RegisterPersonCountCallback(m_entity), -1);
    QCOMPARE(m_module->RegisterCallback(&ReplyLog::Callback, &m_log), 0);
}

void TestFlowStatisticsQuery::init()
{
    QVERIFY(m_site->Load(SimSiteFixture::DefaultSitePath()));
    QVERIFY(m_site->Site()->SetClock(kRecorder, DeviceNow().toMSecsSinceEpoch()));
    QVERIFY(m_site->Site()->SetClock(kEntrance, DeviceNow().toMSecsSinceEpoch()));
    m_log.Take();
}

void TestFlowStatisticsQuery::cleanupTestCase()
{
    m_module->UnregisterCallback(&ReplyLog::Callback, &m_log);
    UnregisterPersonCountCallback();
    m_entity->Release();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    m_site.reset();
    m_env.reset();
}

bool TestFlowStatisticsQuery::Run(FlowStatisticsQuery* query, const char* finished)
{
    QSignalSpy spy(query, finished);
    if (query->Query() != 0)
        return false;
    return spy.count() == 1 || spy.wait(kWaitMs);
}

void TestFlowStatisticsQuery::periodsGiveOneEntryPerBucket_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("granularity");
    QTest::addColumn<int>("buckets");
    QTest::addColumn<QDateTime>("sentEnd");

    QTest::newRow("one day in hours") << At(2, 14) << At(2, 14, 23, 59, 59) << 1 << 24 << At(2, 15);
    QTest::newRow("two days in hours") << At(2, 14) << At(2, 15, 23, 59, 59) << 1 << 48 << At(2, 16);
    QTest::newRow("31 days in days") << At(1, 1) << At(1, 31, 23, 59, 59) << 2 << 31 << At(1, 31, 23, 59, 59);
    QTest::newRow("this year in months") << At(1, 1) << At(12, 31, 23, 59, 59) << 4 << 12
                                         << At(12, 31, 23, 59, 59);
}

void TestFlowStatisticsQuery::periodsGiveOneEntryPerBucket()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, granularity);
    QFETCH(int, buckets);
    QFETCH(QDateTime, sentEnd);

    FlowStatisticsQuery query(start, end, granularity, {kRecorderChannel}, 1, 0);
    QVERIFY(Run(&query));
    QVERIFY(query.IsFinished());
    QCOMPARE(query.GetSucceedChannels(), QStringList{kRecorderChannel});
    QCOMPARE(query.GetEndTime(), sentEnd);

    const QList<QDateTime> times = query.GetTimeList();
    QCOMPARE(times.size(), buckets);
    const std::vector<Sim::PeopleCountBucket> expected = DeviceSums(start, sentEnd, granularity, 0);
    QCOMPARE(int(expected.size()), buckets);
    const QList<int> enter = query.GetEnterList();
    const QList<int> exit = query.GetExitList();
    QCOMPARE(enter.size(), buckets);
    QCOMPARE(exit.size(), buckets);
    int people = 0;
    for (int i = 0; i < buckets; ++i) {
        QCOMPARE(times.at(i).toSecsSinceEpoch(), expected[size_t(i)].startSecs);
        QCOMPARE(enter.at(i), expected[size_t(i)].enter);
        QCOMPARE(exit.at(i), expected[size_t(i)].exit);
        people += enter.at(i);
    }
    QVERIFY(people > 0);
}

void TestFlowStatisticsQuery::channelsGoInKeyOrderAndAnEmptyOneIsNotStopped()
{
    QVERIFY(m_site->Site()->SetPeopleCountAnswer(kEntrance, 0, Sim::Site::PeopleCountAnswer::Empty));
    FlowStatisticsQuery query(At(2, 14), At(2, 14, 23, 59, 59), 1,
                              {kEntranceChannel, kRecorderChannel, kEntranceChannel}, 1, 0);
    QCOMPARE(query.GetChannelCount(), 2);
    QCOMPARE(query.GetAllChannels(), (QStringList{kRecorderChannel, kEntranceChannel}));
    QVERIFY(Run(&query));

    // "10$..." sorts before "2$...": the recorder is fetched and closed first; the empty camera opens
    // nothing, so nothing is closed for it.
    const std::vector<std::pair<int, QString>> expected = {
        {OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT, kRecorderChannel},
        {OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE, kRecorderChannel},
        {OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP, QString()},
        {OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT, kEntranceChannel},
    };
    // The module answers in the order of the answers' due times and every stop has the same delay: a stop
    // of the empty channel, sent by the slots that ended the query, is answered before a stop sent now.
    QCoreApplication::processEvents();
    QCOMPARE(m_module->StopQueryPersonCount(kRecorderChannel.toLocal8Bit().constData(), -1), 0);
    QVERIFY(m_log.WaitForCount(expected.size() + 1, kWaitMs));
    std::vector<std::pair<int, QString>> replies = m_log.Take();
    QCOMPARE(replies.back().first, int(OrbSdk::ORBSDK_MSG_PERSONCOUNT_STOP));
    replies.pop_back();
    QVERIFY(replies == expected);
    QCOMPARE(query.GetSucceedChannels(), QStringList{kRecorderChannel});
    QCOMPARE(query.GetFailedChannels(), QStringList{kEntranceChannel});
    QCOMPARE(query.GetSucceedCount(), 1);
    QCOMPARE(m_site->Site()->OpenPeopleCountQueries(kRecorder), 0);
}

void TestFlowStatisticsQuery::onlyOneQueryRunsAtATime()
{
    FlowStatisticsQuery first(At(2, 14), At(2, 14, 23, 59, 59), 1, {kRecorderChannel}, 1, 0);
    FlowStatisticsQuery second(At(2, 14), At(2, 14, 23, 59, 59), 1, {kEntranceChannel}, 1, 0);
    QSignalSpy firstDone(&first, SIGNAL(SignalQueryFinished(int)));
    QSignalSpy secondDone(&second, SIGNAL(SignalQueryFinished(int)));
    QCOMPARE(first.Query(), 0);
    QCOMPARE(second.Query(), -1);
    QCOMPARE(first.Query(), -1);
    QVERIFY(firstDone.wait(kWaitMs));
    QVERIFY(Run(&second));
    QCOMPARE(secondDone.count(), 1);
    QCOMPARE(second.GetSucceedChannels(), QStringList{kEntranceChannel});

    // A query that is not running can go while another runs; the running one is not disturbed.
    auto* idle = new FlowStatisticsQuery(At(2, 14), At(2, 14, 23, 59, 59), 1, {kRecorderChannel}, 1, 0);
    FlowStatisticsQuery third(At(2, 14), At(2, 14, 23, 59, 59), 1, {kRecorderChannel, kEntranceChannel}, 1, 0);
    QSignalSpy thirdDone(&third, SIGNAL(SignalQueryFinished(int)));
    QCOMPARE(third.Query(), 0);
    delete idle;
    QVERIFY(thirdDone.wait(kWaitMs));
    QCOMPARE(third.GetSucceedCount(), 2);
}

void TestFlowStatisticsQuery::deletingAQueryClosesItsHandleOnTheDevice_data()
{
    QTest::addColumn<int>("queryType");
    QTest::addColumn<int>("deletedAfter");

    // A flow query deleted while its count request is under way, and once the count reply is taken but
    // before its queued slot has run (the handle is known then, only not claimed by the channel); a
    // stay-time pre-query given up once its page comes (as on a time-out). Each still names its channels.
    QTest::newRow("count under way") << 1 << 0;
    QTest::newRow("count taken, slot queued") << 1 << int(OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT);
    QTest::newRow("page taken, slot queued") << 2 << int(OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE);
}

void TestFlowStatisticsQuery::deletingAQueryClosesItsHandleOnTheDevice()
{
    QFETCH(int, queryType);
    QFETCH(int, deletedAfter);

    const QStringList channels = {kRecorderChannel, QStringLiteral("10$1$0$1")};
    auto* query = new FlowStatisticsQuery(At(2, 1), At(2, 29, 23, 59, 59), 2, channels, queryType, 0);
    QCOMPARE(query->Query(), 0);
    QCOMPARE(m_site->Site()->OpenPeopleCountQueries(kRecorder), 1);
    if (deletedAfter != 0) {
        QVERIFY(m_log.WaitFor(OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT, kWaitMs));
        if (deletedAfter == OrbSdk::ORBSDK_MSG_PERSONCOUNT_PAGE) {
            QCoreApplication::sendPostedEvents(query);   // the count slot asks for the page
            QVERIFY(m_log.WaitFor(deletedAfter, kWaitMs));
        }
    }
    QCOMPARE(query->GetAllChannels(), channels);
    delete query;
    // A count reply still under way for the deleted query has been handed to the client once the log has it.
    QVERIFY(m_log.WaitFor(OrbSdk::ORBSDK_MSG_PERSONCOUNT_COUNT, kWaitMs));
    QCOMPARE(m_site->Site()->OpenPeopleCountQueries(kRecorder), 0);
    m_log.Take();

    // The slot is free, and late answers to the deleted query are not taken for the next one's.
    FlowStatisticsQuery next(At(2, 14), At(2, 14, 23, 59, 59), 1, {QStringLiteral("10$1$0$2")}, 1, 0);
    QVERIFY(Run(&next));
    QCOMPARE(next.GetSucceedCount(), 1);
    QCOMPARE(next.GetEnterList().size(), 24);
    QCOMPARE(m_site->Site()->OpenPeopleCountQueries(kRecorder), 0);
}

void TestFlowStatisticsQuery::aRefusingChannelEndsWithNoRight()
{
    QVERIFY(m_site->Site()->SetPeopleCountAnswer(kRecorder, 0, Sim::Site::PeopleCountAnswer::Refuse));
    auto* query = new FlowStatisticsQuery(At(2, 14), At(2, 14, 23, 59, 59), 1, {kRecorderChannel}, 1, 0);
    QSignalSpy finished(query, SIGNAL(SignalQueryFinished(int)));
    QVERIFY(Run(query, SIGNAL(SignalQueryFinishedNoRight())));
    QCOMPARE(finished.count(), 0);
    QVERIFY(!query->IsFinished());

    // It keeps the slot until its page deletes it.
    FlowStatisticsQuery other(At(2, 14), At(2, 14, 23, 59, 59), 1, {kEntranceChannel}, 1, 0);
    QCOMPARE(other.Query(), -1);
    delete query;
    QVERIFY(Run(&other));
    QCOMPARE(other.GetSucceedCount(), 1);
}

void TestFlowStatisticsQuery::stayTimePassesSplitEveryBucket_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<int>("granularity");
    QTest::addColumn<int>("buckets");
    QTest::addColumn<QDateTime>("sentEnd");

    // The second day keeps hours of its own, and months go on across the year's end.
    QTest::newRow("two days in hours") << At(2, 14) << At(2, 15, 23, 59, 59) << 1 << 48 << At(2, 16);
    QTest::newRow("winter in months") << QDateTime(QDate(2023, 12, 1), QTime(0, 0)) << At(2, 29, 23, 59, 59) << 4
                                      << 3 << At(2, 29, 23, 59, 59);
}

void TestFlowStatisticsQuery::stayTimePassesSplitEveryBucket()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(int, granularity);
    QFETCH(int, buckets);
    QFETCH(QDateTime, sentEnd);
    const int stayTime = 30;
    FlowStatisticsQuery pre(start, end, granularity, {kRecorderChannel}, 2, 0);
    QSignalSpy preFinished(&pre, SIGNAL(SignalQueryFinished(int)));
    QVERIFY(Run(&pre, SIGNAL(SignalPreQueryFinished())));
    QCOMPARE(preFinished.count(), 0);

    FlowStatisticsQuery query(start, end, granularity, {kRecorderChannel}, 2, stayTime);
    QVERIFY(Run(&query));
    QCOMPARE(query.GetSucceedCount(), 1);

    // Every bucket: those who stayed 30 s or more, and the rest of all who came.
    const std::vector<Sim::PeopleCountBucket> all = DeviceSums(start, sentEnd, granularity, 0);
    const std::vector<Sim::PeopleCountBucket> over = DeviceSums(start, sentEnd, granularity, stayTime);
    const QList<int> stayOver = query.GetStayOverList();
    const QList<int> stayUnder = query.GetStayUnderList();
    QCOMPARE(stayOver.size(), buckets);
    QCOMPARE(stayUnder.size(), buckets);
    int laterUnder = 0;
    int laterOver = 0;
    for (int i = 0; i < buckets; ++i) {
        QCOMPARE(stayOver.at(i), over[size_t(i)].stayOver);
        QCOMPARE(stayUnder.at(i), all[size_t(i)].stayOver - over[size_t(i)].stayOver);
        if (i >= buckets / 2) {
            laterUnder += stayUnder.at(i);
            laterOver += stayOver.at(i);
        }
    }
    QVERIFY(laterUnder > 0 && laterOver > 0);
}

QTEST_GUILESS_MAIN(TestFlowStatisticsQuery)
#include "tst_flowstatisticsquery.moc"
