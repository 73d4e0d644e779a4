// Alarm-linked record download, driven through its intake slots and its timer: the span and record kind of
// an alarm, the file it downloads into, the limit of 10 downloads until their end is reported, and what is
// dropped.

#include <memory>

#include <QDir>
#include <QtTest>

#include "AlarmCtrl/AlarmLinks/alarmlinkremoterecord.h"
#include "System/qsystem.h"
#include "recordlinkfixture.h"

namespace {

// A download component that keeps what it is asked and reports nothing by itself.
class RequestedDownloads : public Nexa::IDownloadComponent
{
public:
    struct Request
    {
        QByteArray key;
        int type = 0;
        int64_t begin = 0;
        int64_t end = 0;
        QByteArray path;
        int64_t sixth = 0;
        Nexa::IDownloadListener* listener = nullptr;
        int id = -1;
    };
    QList<Request> requests;
    QList<Nexa::IDownloadListener*> listeners;

    int Init(Nexa::IPlaybackComponent*) override { return 0; }
    int UnInit() override { return 0; }
    bool IsInitialised() const override { return true; }
    Nexa::IPlaybackComponent* GetPlaybackComponent() const override { return nullptr; }
    int StartDownloadByFile(const char*, const char*, int, const char*, int64_t, const char*,
                            Nexa::IDownloadListener*, int, const char*) override
    {
        return -1;
    }
    int StartDownloadByTimeSpan(const std::vector<std::string>&, int, const std::vector<int>&,
                                const std::vector<int64_t>&, const std::vector<int64_t>&, const char*, int64_t,
                                Nexa::IDownloadListener*, int, const char*) override
    {
        return -1;
    }
    int StartDownload(const char* key, int type, int64_t begin, int64_t end, const char* path, int64_t sixth,
                      Nexa::IDownloadListener* listener, int, const char*) override
    {
        requests.append(Request{key, type, begin, end, path, sixth, listener, 40 + requests.size()});
        return requests.last().id;
    }
    int StopDownload(int) override { return -1; }
    int PauseDownload(int) override { return -1; }
    int ResumeDownload(int) override { return -1; }
    int AddListener(Nexa::IDownloadListener* listener, int) override
    {
        listeners.append(listener);
        return 0;
    }
    int RemoveListener(Nexa::IDownloadListener* listener) override { return listeners.removeAll(listener) ? 0 : -1; }
    void SetTransferRate(int64_t) override {}
    void SetFault(Nexa::DownloadFault) override {}
    int GetActiveDownloadCount() const override { return 0; }
};

// Another listener of the same component.
class OtherListener : public Nexa::IDownloadListener
{
public:
    int OnDownloadResult(int, int, int, Nexa::IDownloadListener*) override { return 0; }
    int OnDownloadProgress(int, int64_t, int, Nexa::IDownloadListener*) override { return 0; }
    int OnCancelDownload(int, int64_t, int, Nexa::IDownloadListener*) override { return 0; }
    int OnReDownLoadResult(int, int, Nexa::IDownloadListener*) override { return 0; }
};

} // namespace

class TestAlarmLinkRemoteRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void downloadsTheAlarmSpanOnceItHasSettled();
    void spanAndKindOfAnAlarm_data();
    void spanAndKindOfAnAlarm();
    void startedDownloadsCountAgainstTheLimitUntilTheirEnd();
    void oneChannelOnTwoStreamsGetsTwoFiles();
    void missingRecordPathDropsTheItem();
    void listenerOperationsFeedTheIntake();

private:
    AlarmLinkRemoteRecord* NewLinkage()
    {
        m_linkage.reset(new AlarmLinkRemoteRecord);
        m_linkage->SetClock(m_fx->Clock());
        return m_linkage->Init(m_fx->hub, m_fx->schemes) == 0 ? m_linkage.get() : nullptr;
    }
    // The alarm occurs at the clock's time and disappears the seconds after it.
    void RunAlarm(AlarmLinkRemoteRecord* linkage, const AlarmEvent_t& alarm, int seconds)
    {
        linkage->OnDealWithEventOccur(alarm);
        AlarmEvent_t gone = alarm;
        gone.nStatus = 2;
        gone.dtAlarmTime = alarm.dtAlarmTime.addSecs(seconds);
        linkage->OnDealWithEventDisappear(gone);
    }

    std::unique_ptr<RecordLinkFixture> m_fx;
    std::unique_ptr<AlarmLinkRemoteRecord> m_linkage;
    RequestedDownloads m_downloads;
};

void TestAlarmLinkRemoteRecord::init()
{
    m_downloads.requests.clear();
    m_fx.reset(new RecordLinkFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(QDir().mkpath(m_fx->page.RecordPath()));
    TalClientApp().m_pDownloadComponent = &m_downloads;
    m_fx->now = QDateTime(QDate::currentDate(), QTime(10, 0, 0));
}

void TestAlarmLinkRemoteRecord::cleanup()
{
    m_linkage.reset();
    QVERIFY(m_downloads.listeners.isEmpty());
    TalClientApp().m_pDownloadComponent = nullptr;
    m_fx.reset();
}

void TestAlarmLinkRemoteRecord::downloadsTheAlarmSpanOnceItHasSettled()
{
    const qint64 camera = m_fx->AddCamera("A/B", "C:D");
    QVERIFY(camera >= 0);
    const QByteArray channel = QByteArray::number(camera) + "$1$0$0";
    const AlarmEvent_t motion = m_fx->Alarm(3);
    LinkRecorded(*m_fx->schemes, motion.key, {channel}, 1, 30);
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    const QDateTime start = m_fx->now;

    RunAlarm(linkage, motion, 40);
    QCOMPARE(linkage->GetReadyItems().size(), 1);
    QVERIFY(linkage->GetOpenItems().isEmpty());
    m_fx->now = start.addSecs(54);
    linkage->OnDealWithDownloadRecordTimer();
    QVERIFY(m_downloads.requests.isEmpty());
    m_fx->now = start.addSecs(55);
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 1);

    const RequestedDownloads::Request& request = m_downloads.requests.first();
    QCOMPARE(request.key, channel + "#" + QByteArray::number(camera) + "#0");
    QCOMPARE(request.type, 2);
    QCOMPARE(request.begin, start.addSecs(-5).toSecsSinceEpoch());
    QCOMPARE(request.end, start.addSecs(45).toSecsSinceEpoch());
    const QString folder = QStringLiteral("%1/A_B_C_D_%2@%3/")
                               .arg(m_fx->page.RecordPath(), start.toString(QStringLiteral("yyyyMMdd")))
                               .arg(camera);
    QCOMPARE(QString::fromUtf8(request.path),
             folder + "A_B_C_D_assist_" + start.addSecs(55).toString("yyyyMMddhhmmss") + "_remote.vrx");
    QCOMPARE(request.sixth, int64_t(request.path.size()));
    QVERIFY(request.listener == linkage);
    QVERIFY(QDir(folder).exists());
    QVERIFY(linkage->GetReadyItems().isEmpty());
    QCOMPARE(linkage->GetDownloadingItems().size(), 1);
}

void TestAlarmLinkRemoteRecord::spanAndKindOfAnAlarm_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("seconds");     // from occurrence to disappearance
    QTest::addColumn<int>("streamType");
    QTest::addColumn<bool>("record");
    QTest::addColumn<int>("time");
    QTest::addColumn<int>("kind");        // -1: no item
    QTest::addColumn<int>("endAfterStart");
    QTest::newRow("external alarm") << 1 << 10 << 2 << true << 30 << 1 << 20;
    QTest::newRow("intelligent video") << 302 << 10 << 3 << true << 30 << 5 << 20;
    QTest::newRow("type 1500") << 1500 << 10 << 1 << true << 30 << 1 << 20;
    QTest::newRow("disappearance before the start") << 3 << -10 << 1 << true << 30 << 2 << 5;
    QTest::newRow("multi-play picture") << 1 << 10 << 0 << true << 30 << -1 << 0;
    QTest::newRow("e-map") << 1 << 10 << -2 << true << 30 << -1 << 0;
    QTest::newRow("record option off") << 1 << 10 << 1 << false << 30 << -1 << 0;
    QTest::newRow("time 0") << 1 << 10 << 1 << true << 0 << -1 << 0;
}

void TestAlarmLinkRemoteRecord::spanAndKindOfAnAlarm()
{
    QFETCH(int, type);
    QFETCH(int, seconds);
    QFETCH(int, streamType);
    QFETCH(bool, record);
    QFETCH(int, time);
    QFETCH(int, kind);
    QFETCH(int, endAfterStart);
    const AlarmEvent_t alarm = m_fx->Alarm(type);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1), m_fx->Channel(2)}, streamType, time);
    for (LinkVideoChannel_t& link : m_fx->schemes->video[alarm.key].mapLinkVideo)
        link.bRecord = record;
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    RunAlarm(linkage, alarm, seconds);
    QVERIFY(linkage->GetOpenItems().isEmpty());
    if (kind < 0) {
        QVERIFY(linkage->GetReadyItems().isEmpty());
        return;
    }
    // Both linked channels, closed by the one disappearance.
    QCOMPARE(linkage->GetReadyItems().size(), 2);
    for (const RemoteRecordItem_t& item : linkage->GetReadyItems()) {
        QCOMPARE(item.nRecordType, kind);
        QCOMPARE(item.dtStart, alarm.dtAlarmTime.addSecs(-5));
        QCOMPARE(item.dtStart.secsTo(item.dtEnd), qint64(endAfterStart));
    }
}

void TestAlarmLinkRemoteRecord::startedDownloadsCountAgainstTheLimitUntilTheirEnd()
{
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    QList<QByteArray> channels;
    for (int i = 0; i < 12; ++i)
        channels << m_fx->Channel(i);
    LinkRecorded(*m_fx->schemes, alarm.key, channels, 1, 30);
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    RunAlarm(linkage, alarm, 10);
    m_fx->now = m_fx->now.addSecs(60);
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 10);
    QCOMPARE(linkage->GetReadyItems().size(), 2);

    // The end of a download started by someone else frees no place.
    OtherListener other;
    linkage->OnDownloadProgress(-1, 100, m_downloads.requests[0].id, &other);
    QCoreApplication::processEvents();
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 10);

    // A completed and a failed download each free one.
    linkage->OnDownloadProgress(50, 100, m_downloads.requests[0].id, linkage);
    linkage->OnDownloadProgress(-1, 100, m_downloads.requests[0].id, linkage);
    linkage->OnDownloadResult(6, 83, m_downloads.requests[1].id, linkage);
    QTRY_COMPARE(linkage->GetDownloadingItems().size(), 8);
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 12);
    QVERIFY(linkage->GetReadyItems().isEmpty());
    QCOMPARE(linkage->GetDownloadingItems().size(), 10);
}

void TestAlarmLinkRemoteRecord::oneChannelOnTwoStreamsGetsTwoFiles()
{
    // The main and an assist stream of one channel: both due at the same tick, with names of the same second.
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 1, 30);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 2, 30);
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    RunAlarm(linkage, alarm, 10);
    QCOMPARE(linkage->GetReadyItems().size(), 2);
    m_fx->now = m_fx->now.addSecs(60);
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 1);
    QCOMPARE(linkage->GetReadyItems().size(), 1);
    // The same second again: the name is still the first one's.
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 1);
    m_fx->now = m_fx->now.addSecs(1);
    linkage->OnDealWithDownloadRecordTimer();
    QCOMPARE(m_downloads.requests.size(), 2);
    QVERIFY(linkage->GetReadyItems().isEmpty());
    QVERIFY(m_downloads.requests[0].path != m_downloads.requests[1].path);
    QCOMPARE(m_downloads.requests[0].begin, m_downloads.requests[1].begin);
    QCOMPARE(m_downloads.requests[0].end, m_downloads.requests[1].end);
}

void TestAlarmLinkRemoteRecord::missingRecordPathDropsTheItem()
{
    QSystem::GetInstance()->m_SystemConfig.RecordPath = m_fx->page.RecordPath() + QStringLiteral("/missing");
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 1, 30);
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    RunAlarm(linkage, alarm, 10);
    m_fx->now = m_fx->now.addSecs(60);
    linkage->OnDealWithDownloadRecordTimer();
    QVERIFY(m_downloads.requests.isEmpty());
    QVERIFY(linkage->GetReadyItems().isEmpty());
    QVERIFY(linkage->GetDownloadingItems().isEmpty());
    QVERIFY(!QDir(m_fx->page.RecordPath() + QStringLiteral("/missing")).exists());
}

void TestAlarmLinkRemoteRecord::listenerOperationsFeedTheIntake()
{
    const AlarmEvent_t alarm = m_fx->Alarm(1);
    LinkRecorded(*m_fx->schemes, alarm.key, {m_fx->Channel(1)}, 1, 30);
    AlarmLinkRemoteRecord* linkage = NewLinkage();
    QVERIFY(linkage);
    QCOMPARE(m_downloads.listeners.size(), 1);
    QCOMPARE(linkage->OnEventOccur(alarm), 0);
    QTRY_COMPARE(linkage->GetOpenItems().size(), 1);
    AlarmEvent_t gone = alarm;
    gone.nStatus = 2;
    gone.dtAlarmTime = alarm.dtAlarmTime.addSecs(10);
    QCOMPARE(linkage->OnEventDisappear(gone), 0);
    QTRY_COMPARE(linkage->GetReadyItems().size(), 1);
    QVERIFY(linkage->GetOpenItems().isEmpty());
    QCOMPARE(linkage->GetReadyItems().first().dtEnd, gone.dtAlarmTime.addSecs(5));
}

QTEST_MAIN(TestAlarmLinkRemoteRecord)
#include "tst_alarmlinkremoterecord.moc"
