// End to end: an alarm whose scheme records its linked channels on the main stream has the recorder's own
// record of each channel copied into the record folder ("..._remote.vrx"), from 5 s before the alarm began to
// 5 s after it ended, once that end is 10 s past; at most ten such downloads run at a time.
#include <algorithm>

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmLinks/alarmlinkremoterecord.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "System/qsystem.h"
#include "media/vrxreader.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/repliocomponents.h"
#include "qtalclientapp.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/e2eclient.h"
#include "support/simsitefixture.h"
#include "support/storedalarmscheme.h"

namespace {
const char kRecorderName[] = "Lobby Recorder";
const char kRecorderSerial[] = "KVN16A0001";
const int kRecorderChannels = 16;
const int kMotion = 3;
const int64_t kFastRate = 64 * 1024 * 1024;

QString RecordPath()
{
    QString path = QSystem::GetInstance()->m_SystemConfig.RecordPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// The downloaded records below the record path.
QStringList RemoteFiles()
{
    QStringList files;
    QDirIterator it(RecordPath(), {QStringLiteral("*_remote.vrx")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// The recorder's channels that record without a gap from the seconds before now to the seconds after, by
// its schedule.
QList<int> ChannelsRecordingAround(int before, int after)
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    QList<int> channels;
    for (int channel = 0; channel < kRecorderChannels; ++channel) {
        int64_t covered = now - before;
        for (const Sim::RecordSpan& span : Sim::RecordsBetween(channel, now - before, now + after)) {
            if (span.startSecs > covered)
                break;
            covered = std::max<int64_t>(covered, span.endSecs);
        }
        if (covered >= now + after)
            channels << channel;
    }
    return channels;
}

// The recorded pictures' times of a file, in milliseconds since 1970.
QList<int64_t> FrameTimes(const QString& path)
{
    QList<int64_t> times;
    Media::VrxReader reader;
    if (!reader.Open(path))
        return times;
    QImage frame;
    int64_t time = 0;
    while (reader.ReadFrame(&frame, &time))
        times << time;
    return times;
}

QString ChannelName(int number)
{
    return QStringLiteral("Camera %1").arg(number + 1);
}
} // namespace

class TestAlarmRecordDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void alarmDownloadsItsWindowOnceItsEndHasSettled();
    void tenDownloadsRunAtATime();

private:
    // The motion alarm of the recorder's channel gets a scheme recording the linked channels; the client
    // starts again to read it. Null when the client did not come back with the record download linkage.
    AlarmLinkRemoteRecord* StoreSchemeAndRestart(int alarmChannel, const QList<int>& linked);
    bool RaiseMotion(int channel, bool active);

    std::unique_ptr<E2EClient> m_client;
    qint64 m_recorder = -1;
};

void TestAlarmRecordDownload::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_recorder = E2EClient::AddSiteDevice(kRecorderName, "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    QVERIFY(E2EClient::VideoChannelKeys(m_recorder, kRecorderChannels).size() == size_t(kRecorderChannels));
}

void TestAlarmRecordDownload::cleanupTestCase()
{
    m_client.reset();
}

AlarmLinkRemoteRecord* TestAlarmRecordDownload::StoreSchemeAndRestart(int alarmChannel, const QList<int>& linked)
{
    const qint64 source = E2EClient::ChannelKey(m_recorder, MeridLogic::ChannelVideo, alarmChannel);
    if (source < 0)
        return nullptr;
    const AlarmEventKey_t key(QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(source), kMotion);
    QStringList channels;
    for (int number : linked)
        channels << QStringLiteral("%1$1$0$%2").arg(m_recorder).arg(number);
    if (!StoreArmedScheme(key, false) || !StoreRecordedLinks(key, channels, 10))
        return nullptr;
    if (!m_client->Restart().isEmpty())
        return nullptr;
    if (!QTest::qWaitFor([] { return E2EClient::OnlineDeviceId(kRecorderName) >= 0; }, KorvaneTest::WaitMs(10000)))
        return nullptr;
    const QSharedPointer<AlarmEventManager> hub = AlarmEventManager::GetInstance();
    return hub ? hub->GetRemoteRecord() : nullptr;
}

bool TestAlarmRecordDownload::RaiseMotion(int channel, bool active)
{
    Sim::SiteAlarm motion;
    motion.type = kMotion;
    motion.channel = channel;
    motion.active = active;
    return m_client->Site().Site()->RaiseAlarm(kRecorderSerial, motion);
}

void TestAlarmRecordDownload::alarmDownloadsItsWindowOnceItsEndHasSettled()
{
    // A channel the recorder records through the alarm, whatever the hour the test runs at.
    const QList<int> recording = ChannelsRecordingAround(30, 120);
    QVERIFY(!recording.isEmpty());
    const int channel = recording.first();
    AlarmLinkRemoteRecord* linkage = StoreSchemeAndRestart(channel, {channel});
    QVERIFY(linkage != nullptr);
    QVERIFY(RemoteFiles().isEmpty());

    // The alarm begins and ends at the site.
    const qint64 raised = QDateTime::currentSecsSinceEpoch();
    QVERIFY(RaiseMotion(channel, true));
    QTRY_COMPARE_WITH_TIMEOUT(linkage->GetOpenItems().size(), 1, 10000);
    const qint64 seen = QDateTime::currentSecsSinceEpoch();
    const qint64 ending = QDateTime::currentSecsSinceEpoch();
    QVERIFY(RaiseMotion(channel, false));
    QTRY_COMPARE_WITH_TIMEOUT(linkage->GetReadyItems().size(), 1, 10000);
    const qint64 ended = QDateTime::currentSecsSinceEpoch();
    const RemoteRecordItem_t item = linkage->GetReadyItems().first();
    const qint64 begin = item.dtStart.toSecsSinceEpoch();
    const qint64 end = item.dtEnd.toSecsSinceEpoch();
    QVERIFY2(begin + 5 >= raised - 1 && begin + 5 <= seen, qPrintable(item.dtStart.toString(Qt::ISODate)));
    QVERIFY2(end - 5 >= ending - 1 && end - 5 <= ended, qPrintable(item.dtEnd.toString(Qt::ISODate)));
    QVERIFY(RemoteFiles().isEmpty());

    // One download once the window's end is 10 s past, into the channel's record folder of that day.
    QTRY_VERIFY_WITH_TIMEOUT(RemoteFiles().size() == 1 && linkage->GetDownloadingItems().isEmpty(), 40000);
    QVERIFY(linkage->GetReadyItems().isEmpty());
    const QFileInfo file(RemoteFiles().first());
    const QString prefix = QStringLiteral("%1_%2_assist_").arg(kRecorderName, ChannelName(channel));
    QVERIFY2(file.fileName().startsWith(prefix), qPrintable(file.fileName()));
    const QString stamp = file.fileName().mid(prefix.size(), 14);
    QCOMPARE(file.fileName(), prefix + stamp + QStringLiteral("_remote.vrx"));
    const QDateTime requested = QDateTime::fromString(stamp, QStringLiteral("yyyyMMddhhmmss"));
    QVERIFY(requested.isValid());
    QVERIFY2(requested.toSecsSinceEpoch() >= end + 10, qPrintable(stamp));
    QCOMPARE(file.absolutePath() + QLatin1Char('/'),
             QDir(QRealMonitorDlg::LocalRecordFolder(RecordPath(), kRecorderName, ChannelName(channel).toStdString(),
                                                     requested.date(), m_recorder))
                     .absolutePath() +
                 QLatin1Char('/'));

    // The file holds the recorder's pictures of the window, from its start to its end.
    const QList<int64_t> times = FrameTimes(file.filePath());
    QVERIFY(!times.isEmpty());
    QCOMPARE(times.first(), begin * 1000);
    QVERIFY2(times.last() < end * 1000 && times.last() >= end * 1000 - 200, qPrintable(QString::number(times.last())));
}

void TestAlarmRecordDownload::tenDownloadsRunAtATime()
{
    // Twelve channels that record through the alarm (downloads of nothing end at once); around the turn of
    // an hour the schedule may leave fewer for a moment.
    QList<int> recording;
    QTRY_VERIFY_WITH_TIMEOUT((recording = ChannelsRecordingAround(10, 90)).size() >= 12, 120000);
    recording = recording.mid(0, 12);
    AlarmLinkRemoteRecord* linkage = StoreSchemeAndRestart(recording.first(), recording);
    QVERIFY(linkage != nullptr);
    const int before = RemoteFiles().size();
    Nexa::IDownloadComponent* downloads = TalClientApp().m_pDownloadComponent;
    QVERIFY(downloads != nullptr);
    // Slow transfers, so that the first downloads are still running when the others become due.
    downloads->SetTransferRate(1024);

    QVERIFY(RaiseMotion(recording.first(), true));
    QTRY_COMPARE_WITH_TIMEOUT(linkage->GetOpenItems().size(), 12, 10000);
    QVERIFY(RaiseMotion(recording.first(), false));
    QTRY_COMPARE_WITH_TIMEOUT(linkage->GetReadyItems().size(), 12, 10000);

    // Ten start; the other two wait, tick after tick, while those run.
    QTRY_COMPARE_WITH_TIMEOUT(linkage->GetDownloadingItems().size(), 10, 40000);
    QCOMPARE(linkage->GetReadyItems().size(), 2);
    QCOMPARE(downloads->GetActiveDownloadCount(), 10);
    QTimer* timer = linkage->findChild<QTimer*>();
    QVERIFY(timer != nullptr);
    QSignalSpy ticks(timer, &QTimer::timeout);
    QTRY_VERIFY_WITH_TIMEOUT(ticks.count() >= 2, 10000);
    QCOMPARE(linkage->GetDownloadingItems().size(), 10);
    QCOMPARE(linkage->GetReadyItems().size(), 2);
    QCOMPARE(downloads->GetActiveDownloadCount(), 10);
    QTRY_COMPARE_WITH_TIMEOUT(RemoteFiles().size(), before + 10, 10000);

    // As the downloads end the waiting two start, and all twelve files are written whole.
    downloads->SetTransferRate(kFastRate);
    int most = 0;
    QTRY_VERIFY_WITH_TIMEOUT((most = std::max(most, linkage->GetDownloadingItems().size()),
                              RemoteFiles().size() == before + 12 && linkage->GetDownloadingItems().isEmpty() &&
                                  linkage->GetReadyItems().isEmpty()),
                             30000);
    QVERIFY(most <= 10);
    QCOMPARE(downloads->GetActiveDownloadCount(), 0);
    for (const QString& path : RemoteFiles())
        QVERIFY2(FrameTimes(path).size() > 1, qPrintable(path));
}

QTEST_MAIN(TestAlarmRecordDownload)
#include "tst_alarmrecorddownload.moc"
