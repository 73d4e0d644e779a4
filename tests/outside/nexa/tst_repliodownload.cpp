/*
 * Downloads recordings from a simulated site with two recorders and checks both what listeners are
 * told and what ends up on disk. init() builds a new SDK entity, query, playback and download
 * component for a test, and cleanup() takes them down in reverse and puts the shared simulator
 * state back. Transfers run in the background: a test starts one, waits on the strings a
 * DownloadReports object collects, then reads the written file or acts on the returned id. Rates
 * are set as multiples of the recorder's own byte rate, so that a transfer ends quickly or is
 * certain to be still running.
 */
#include <QtTest>

#include <cstring>

#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "media/vrxreader.h"
#include "nexa/repliocomponents.h"
#include "nexatestsdk.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/reportlog.h"

namespace {
// The serials, addresses and channel counts have to agree with the devices init() registers. The
// second recorder's downloadFps of 5 is what the 50 pictures at 200 ms in the slow recorder's test
// come from.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Store NVR" serial="DL-NVR-1" address="10.3.0.7" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
  <Device kind="recorder" name="Yard NVR" serial="DL-NVR-2" address="10.3.0.8" port="37777" typeCode="3"
          downloadFps="5">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
</SimSite>
)";

// The download keys begin with this id in decimal: 0x400000002 is 4 * 4294967296 + 2 =
// 17179869186. Changing one means changing the other.
const qint64 kDeviceId = 0x400000002LL;
// 901 is the first channel id init() gives this device; the "unknown channel" row of faults_data()
// uses the same key with 999 in its place.
const char kKey[] = "17179869186$1$0$901#0#0";
const char kSerial[] = "DL-NVR-1";
// A download of a few seconds' record ends well within this on a loaded machine under the sanitizers.
const int kDownloadEndsMs = 120000;
// A recorder that records five pictures a second.
const qint64 kSlowDeviceId = 0x400000003LL;
// 17179869187 is kSlowDeviceId in decimal, and 911 is the one channel registered for that device.
const char kSlowKey[] = "17179869187$1$0$911#0#0";

// An hour of channel 0, a week ago, recorded as one whole-hour file.
qint64 WholeHour()
{
    // Hours are counted from the epoch, so hour * 3600 falls on a whole UTC hour. The search
    // starts 168 hours back and moves forward until an hour fits; it has no other way out, so the
    // simulator's records must contain one.
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 7 * 24;; ++hour) {
        const auto spans = Sim::RecordsBetween(0, hour * 3600, hour * 3600 + 3600);
        // One span is not enough by itself: a single short event file would also give a size of 1.
        // The length of 3600 seconds rules that out, so tests can take any stretch of the hour
        // without meeting a gap.
        if (spans.size() == 1 && spans[0].endSecs - spans[0].startSecs == 3600)
            return hour * 3600;
    }
}

// Reports as "result:<result>:<command>:<id>:<target>" and "progress:<percent>:<KB>:<id>:<target>", target 1
// when the download's starter was named.
class DownloadReports : public Nexa::IDownloadListener, public ReportLog
{
public:
    // Without an argument the object expects to be named as the starter itself. A second listener
    // passes the real starter, so that both write target 1 and their logs can be compared as they
    // are.
    explicit DownloadReports(Nexa::IDownloadListener* starter = nullptr) : m_starter(starter) {}
    int OnDownloadResult(int result, int command, int id, Nexa::IDownloadListener* listener) override
    {
        return Add(QStringLiteral("result:%1:%2:%3:%4").arg(result).arg(command).arg(id).arg(Named(listener)));
    }
    int OnDownloadProgress(int percent, int64_t kb, int id, Nexa::IDownloadListener* listener) override
    {
        return Add(QStringLiteral("progress:%1:%2:%3:%4").arg(percent).arg(kb).arg(id).arg(Named(listener)));
    }
    // Cancel and re-download calls leave no trace in the log, so a test cannot conclude anything
    // about them from All().
    int OnCancelDownload(int, int64_t, int, Nexa::IDownloadListener*) override { return 0; }
    int OnReDownLoadResult(int, int, Nexa::IDownloadListener*) override { return 0; }

    QStringList Progress() const { return All().filter(QStringLiteral("progress:")); }
    // A percentage of -1 marks the end of a download. The pattern is tied to the start of the
    // report and closed by a colon, so "progress:10:512:1:1" does not count as an end.
    bool Ended() const { return !All().filter(QRegularExpression(QStringLiteral("^progress:-1:"))).isEmpty(); }
    QStringList Results() const { return All().filter(QStringLiteral("result:")); }

private:
    // Compares addresses and reads nothing through the pointer, so it works for a starter that no
    // longer exists.
    int Named(Nexa::IDownloadListener* listener) const { return listener == (m_starter ? m_starter : this) ? 1 : 0; }
    Nexa::IDownloadListener* m_starter;
};
} // namespace

// The slots share the two directories and the simulator's singletons, while the components are
// made anew for each test and each row of faults().
class TestReplioDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void timeSpanSegmentsMakeOneFile();
    void byFileGetsTheWholeRecordAtItsQueriedSize();
    void aRecorderOfFewerPicturesKeepsItsTimesAndRate();
    void pauseHoldsTheTransferAndStopEndsIt();
    void aStarterThatLeftHearsNoMore();
    void aNewRateTakesTheDownloadsUnderWay();
    void faults_data();
    void faults();

private:
    // Returns the download's id, which is negative when the start is refused; the callers check it
    // before using it.
    int StartSpan(qint64 begin, qint64 end, Nexa::IDownloadListener* listener, const QString& name);

    QTemporaryDir m_siteDir;
    // One directory for the whole run, so tests write under different names. The rows of faults()
    // share fault.vrx and do not look at its contents.
    QTemporaryDir m_out;
    // The four owners are declared in the order they depend on each other, so members also go in
    // the right order if cleanup() did not get to reset them.
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<Nexa::CPlaybackInstance> m_playbackInstance;
    std::unique_ptr<Nexa::CDownloadInstance> m_instance;
    // Obtained from m_instance and not deleted here; it is valid from init() until cleanup()
    // resets that instance.
    Nexa::IDownloadComponent* m_download = nullptr;
};

void TestReplioDownload::initTestCase()
{
    // The site is loaded once for all tests. What a test changes in it lasts beyond that test
    // unless cleanup() undoes it.
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
}

void TestReplioDownload::init()
{
    // The order is fixed by what each part is given: the query needs the entity, playback needs
    // the entity and the query, and the download component needs playback.
    m_sdk.reset(new NexaTest::SdkEntity);
    m_sdk->AddDevice(kDeviceId, kSerial, "10.3.0.7", {901, 902});
    m_sdk->AddDevice(kSlowDeviceId, "DL-NVR-2", "10.3.0.8", {911});
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_playbackInstance.reset(new Nexa::CPlaybackInstance);
    Nexa::IPlaybackComponent* playback = m_playbackInstance->CreatePlaybackInstance();
    QCOMPARE(playback->Init(m_sdk->Entity(), m_query.get()), 0);
    m_instance.reset(new Nexa::CDownloadInstance);
    m_download = m_instance->CreateDownloadInstance();
    QCOMPARE(m_download->Init(playback), 0);
}

void TestReplioDownload::cleanup()
{
    // Ends whatever a test left running, such as the stalled transfer in faults(), which is still
    // counted as active when that test returns. The count must then be zero before the objects
    // below are destroyed.
    m_download->UnInit();
    QCOMPARE(m_download->GetActiveDownloadCount(), 0);
    // Reverse of init(): each object goes before the ones it was given.
    m_instance.reset();
    m_playbackInstance.reset();
    m_query.reset();
    m_sdk.reset();
    // The site and the media rules are singletons that outlive the test. faults() takes this
    // recorder offline and shortens the request timeout, and the by-file test moves its clock. The
    // slow recorder is not altered, so it needs no restoring.
    Sim::Site::Instance()->SetOnline(kSerial, true);
    Sim::Site::Instance()->SetClock(kSerial, QDateTime::currentMSecsSinceEpoch());
    Sim::MediaRules::Instance()->Reset();
}

int TestReplioDownload::StartSpan(qint64 begin, qint64 end, Nexa::IDownloadListener* listener, const QString& name)
{
    // Kept in a named variable because constData() points into it and has to stay valid throughout
    // the call.
    const QByteArray path = m_out.filePath(name).toLocal8Bit();
    return m_download->StartDownload(kKey, 0, begin, end, path.constData(), 0, listener, -1, "");
}

void TestReplioDownload::timeSpanSegmentsMakeOneFile()
{
    const qint64 hour = WholeHour();
    // The starter is handed over with the download and not registered, while the second object is
    // registered and not the starter. This covers both ways of hearing reports.
    DownloadReports starter;
    DownloadReports registered(&starter);
    QCOMPARE(m_download->AddListener(&registered, 0), 0);
    const QByteArray path = m_out.filePath(QStringLiteral("span.vrx")).toLocal8Bit();
    // Begin and end times pair up by index: the segments are 60 to 66 and 600 to 604 seconds into
    // the hour, six and four seconds long with 534 seconds between them.
    const int id = m_download->StartDownloadByTimeSpan({kKey, kKey}, 2, {0, 0}, {hour + 60, hour + 600},
                                                       {hour + 66, hour + 604}, path.constData(), 0, &starter, -1, "");
    QVERIFY(id >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(starter.Ended(), 20000);

    // Accepted first, then rising progress, the end last; the registered listener hears the same, naming the
    // starter.
    const QString idText = QString::number(id);
    QCOMPARE(starter.All().first(), QStringLiteral("result:0:82:%1:1").arg(idText));
    QVERIFY(starter.All().last().startsWith(QStringLiteral("progress:-1:")));
    int last = 0;
    for (const QString& report : starter.Progress()) {
        // Field 1 of a report is the percentage: "progress:40:512:1:1" gives 40.
        const int percent = report.section(QLatin1Char(':'), 1, 1).toInt();
        // The end report's -1 is let through here because the check above has already placed it
        // last. Equal percentages may follow each other; only a drop fails.
        QVERIFY2(percent < 0 || percent >= last, qPrintable(report));
        last = std::max(last, percent);
    }
    QCOMPARE(registered.All(), starter.All());
    // The listener is a local object, and cleanup() shuts the component down after this function
    // has returned, so it has to be taken off the list here.
    m_download->RemoveListener(&registered);

    // Ten recorded seconds of pictures with their times; the stream keeps its rate over the gap.
    Media::VrxReader reader;
    QVERIFY2(reader.Open(QString::fromLocal8Bit(path)), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QList<int64_t> times;
    while (reader.ReadFrame(&frame, &time))
        times.append(time);
    // Ten seconds at 25 pictures a second. Pictures are 40 ms apart, so the last one starts 40 ms
    // before the second segment ends.
    QCOMPARE(times.size(), 250);
    QCOMPARE(times.first(), (hour + 60) * 1000);
    QCOMPARE(times.last(), (hour + 604) * 1000 - 40);
    // The size is that of all 544 seconds from first to last picture, not of the ten recorded
    // ones, because the gap is filled at the same rate. Two per cent either way is allowed.
    const qint64 expected = (604 - 60) * Sim::RecordBytesPerSecond();
    QVERIFY2(qAbs(QFileInfo(QString::fromLocal8Bit(path)).size() - expected) < expected / 50,
             qPrintable(QString::number(QFileInfo(QString::fromLocal8Bit(path)).size())));
}

void TestReplioDownload::byFileGetsTheWholeRecordAtItsQueriedSize()
{
    // An event file a week ago that the recorder, its clock set a few seconds after the file began, is still
    // recording: the query lists it at the size recorded so far, and that is what a download of it gets.
    Sim::RecordSpan event;
    // Goes forward hour by hour from a week ago until some span has a type other than 0. The inner
    // loop does not stop at the first, so the last such span of the hour is taken.
    for (qint64 hour = QDateTime::currentSecsSinceEpoch() / 3600 - 7 * 24; event.fileName.empty(); ++hour) {
        for (const Sim::RecordSpan& span : Sim::RecordsBetween(0, hour * 3600, hour * 3600 + 3600)) {
            if (span.type != 0)
                event = span;
        }
    }
    const qint64 recordedSecs = 24;
    // The clock takes milliseconds, the spans are in seconds. It has to be set before the download
    // starts, since it decides how much of the file exists: 24 seconds.
    QVERIFY(Sim::Site::Instance()->SetClock(kSerial, (event.startSecs + recordedSecs) * 1000));
    Sim::RecordSpan record;
    for (const Sim::RecordSpan& span :
         Sim::RecordedBetween(0, event.startSecs, event.endSecs, event.startSecs + recordedSecs)) {
        // Other spans may overlap the period asked for; the start time identifies the event. The
        // length check that follows fails if it was not found or not cut at 24 seconds.
        if (span.startSecs == event.startSecs)
            record = span;
    }
    QCOMPARE(record.endSecs - record.startSecs, recordedSecs);
    Nexa::TalRecordFile entry;
    std::strncpy(entry.szFileName, record.fileName.c_str(), sizeof entry.szFileName - 1);
    // Whole KB, rounded down, so 2047 bytes count as 1. The final report is compared with this
    // figure, the file on disk with the exact byte count.
    entry.nFileSizeKb = uint32_t(record.sizeBytes / 1024);
    // Splits a time into calendar fields in the machine's local time zone, which is what
    // fromSecsSinceEpoch() gives by default.
    const auto local = [](qint64 secs) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(secs);
        return Nexa::TalRecordTime{at.date().year(), at.date().month(), at.date().day(),
                                   at.time().hour(), at.time().minute(), at.time().second()};
    };
    entry.stStartTime = local(record.startSecs);
    entry.stEndTime = local(record.endSecs);
    entry.nRecordType = uint8_t(record.type);
    // The request is a flat 228-byte block: the record entry at the front and the channel key as
    // text from byte 196. That leaves 32 bytes for the key, whose 19 characters and terminator
    // fit. The entry must not reach beyond byte 196, or the key would overwrite its tail.
    char request[228] = {};
    std::memcpy(request, &entry, sizeof entry);
    std::strcpy(request + 196, "17179869186$1$0$901");

    DownloadReports reports;
    const QString path = m_out.filePath(QStringLiteral("record.vrx"));
    const int id = m_download->StartDownloadByFile(kKey, path.toUtf8().constData(), 0, path.toLocal8Bit().constData(),
                                                   entry.nFileSizeKb, request, &reports, -1, "");
    QVERIFY(id >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(reports.Ended(), kDownloadEndsMs);
    const QString end = reports.Progress().last();
    // Field 2 of a progress report is the amount in KB; in the end report it is the total.
    const qint64 reportedKb = end.section(QLatin1Char(':'), 2, 2).toLongLong();
    QCOMPARE(reportedKb, qint64(entry.nFileSizeKb));
    const qint64 size = QFileInfo(path).size();
    QVERIFY2(qAbs(size - record.sizeBytes) < record.sizeBytes / 100, qPrintable(QString::number(size)));
    // The record as the recorder recorded it: its main stream's picture and bit rate.
    const VrxFixture::Probe probe = VrxFixture::ProbeFile(path);
    QVERIFY(probe.hasVideo);
    QCOMPARE(probe.pictureSize, Sim::MediaRules::Instance()->StreamSize(1));
    // The comparison above follows whatever the rules say; this one pins the actual size, so a
    // changed simulator default is noticed as well.
    QCOMPARE(probe.pictureSize, QSize(640, 360));
    const int64_t kbps = Sim::MediaRules::Instance()->StreamKbps(1);
    QVERIFY2(qAbs(probe.kbps - kbps) < kbps / 10, qPrintable(QString::number(probe.kbps)));
}

void TestReplioDownload::aRecorderOfFewerPicturesKeepsItsTimesAndRate()
{
    const qint64 hour = WholeHour();
    DownloadReports reports;
    const QString path = m_out.filePath(QStringLiteral("slow.vrx"));
    QVERIFY(m_download->StartDownload(kSlowKey, 0, hour + 60, hour + 70, path.toLocal8Bit().constData(), 0, &reports,
                                      -1, "") >= 0);
    QTRY_VERIFY_WITH_TIMEOUT(reports.Ended(), 20000);
    // The expected id of 1 holds because init() has just made the component and this is its first
    // download. The KB figure is rounded down by the integer division.
    QCOMPARE(reports.Progress().last(),
             QStringLiteral("progress:-1:%1:1:1").arg(10 * Sim::RecordBytesPerSecond() / 1024));

    // Ten seconds of five pictures each, at the times they were recorded; the bit rate is the recorder's.
    Media::VrxReader reader;
    QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QList<int64_t> times;
    while (reader.ReadFrame(&frame, &time))
        times.append(time);
    // Ten seconds at five pictures. They are 200 ms apart, so the last is stamped 200 ms before
    // the end of the span.
    QCOMPARE(times.size(), 50);
    QCOMPARE(times.first(), (hour + 60) * 1000);
    QCOMPARE(times.at(1) - times.at(0), int64_t(200));
    QCOMPARE(times.last(), (hour + 70) * 1000 - 200);
    const qint64 expected = 10 * Sim::RecordBytesPerSecond();
    QVERIFY2(qAbs(QFileInfo(path).size() - expected) < expected / 50, qPrintable(QString::number(QFileInfo(path).size())));
}

void TestReplioDownload::pauseHoldsTheTransferAndStopEndsIt()
{
    const qint64 hour = WholeHour();
    // At this rate the 600 seconds asked for below need about 150, so the download cannot finish
    // by itself while the test pauses, resumes and stops it.
    m_download->SetTransferRate(4 * Sim::RecordBytesPerSecond());   // four recorded seconds a second
    DownloadReports reports;
    const int id = StartSpan(hour, hour + 600, &reports, QStringLiteral("paused.vrx"));
    QVERIFY(id >= 0);
    // Two reports show that data is flowing, so the silence after the pause is not just a transfer
    // that had yet to begin.
    QTRY_VERIFY(reports.Progress().size() >= 2);
    QCOMPARE(m_download->PauseDownload(id), 0);
    // The picture under way at the pause may still be reported, once (reports follow each other 200 ms
    // apart); nothing after it while paused. The window only proves an absence: a loaded machine can make it
    // miss a fault, never fail.
    const int atPause = reports.All().size();
    QTest::qWait(800);
    const int heard = reports.All().size();
    QVERIFY2(heard <= atPause + 1, qPrintable(reports.All().mid(atPause).join(QLatin1Char(' '))));

    QCOMPARE(m_download->ResumeDownload(id), 0);
    // Compared with the count at the end of the quiet window, so a late report from before the
    // pause is not taken for the resumed transfer.
    QTRY_VERIFY(reports.All().size() > heard);
    QCOMPARE(m_download->StopDownload(id), 0);
    const int stopped = reports.All().size();
    // Stopping keeps the part that was already written.
    QVERIFY(QFileInfo::exists(m_out.filePath(QStringLiteral("paused.vrx"))));
    // A stopped id is gone for good: it can be neither resumed nor stopped again.
    QVERIFY(m_download->ResumeDownload(id) < 0);
    QCOMPARE(m_download->StopDownload(id), -1);
    // The stop joined the transfer's thread: a report after it would be a fault, which this window shows on
    // a quiet machine and cannot fail on a loaded one.
    QTest::qWait(300);
    QCOMPARE(reports.All().size(), stopped);
    // A stop asked for by the caller is not announced as an end.
    QVERIFY(!reports.Ended());
}

void TestReplioDownload::aStarterThatLeftHearsNoMore()
{
    // The starter is registered, leaves mid-way (and may then be gone); the download goes on to its end,
    // which another listener hears, naming the starter.
    const qint64 hour = WholeHour();
    // Ten recorded seconds then take about two and a half, which leaves time to remove the starter
    // between its first report and the end.
    m_download->SetTransferRate(4 * Sim::RecordBytesPerSecond());
    DownloadReports starter;
    DownloadReports watcher(&starter);
    QCOMPARE(m_download->AddListener(&starter, 0), 0);
    QCOMPARE(m_download->AddListener(&watcher, 0), 0);
    const int id = StartSpan(hour + 60, hour + 70, &starter, QStringLiteral("left.vrx"));
    QVERIFY(id >= 0);
    QTRY_VERIFY(!starter.Progress().isEmpty());
    QCOMPARE(m_download->RemoveListener(&starter), 0);
    // Taken after RemoveListener() has returned, so any report that reaches the starter later
    // shows up as a difference in the final comparison.
    const QStringList heard = starter.All();
    QTRY_VERIFY_WITH_TIMEOUT(watcher.Ended(), 20000);
    QVERIFY(watcher.All().last().endsWith(QStringLiteral(":%1:1").arg(id)));
    QCOMPARE(starter.All(), heard);
    m_download->RemoveListener(&watcher);
}

void TestReplioDownload::aNewRateTakesTheDownloadsUnderWay()
{
    // Ten recorded seconds at 1 KB a second would take minutes.
    const qint64 hour = WholeHour();
    m_download->SetTransferRate(1024);
    DownloadReports reports;
    const int id = StartSpan(hour + 60, hour + 70, &reports, QStringLiteral("faster.vrx"));
    QVERIFY(id >= 0);
    QTRY_VERIFY(!reports.Progress().isEmpty());
    QVERIFY(!reports.Ended());
    // Twenty times the recorded rate brings the ten seconds down to about half a second, so the 10
    // second limit can be met only if the running transfer takes up the new rate.
    m_download->SetTransferRate(20 * Sim::RecordBytesPerSecond());
    QTRY_VERIFY_WITH_TIMEOUT(reports.Ended(), 10000);
    QCOMPARE(m_download->GetActiveDownloadCount(), 0);
}

void TestReplioDownload::faults_data()
{
    // A row sets either a component fault or a recorder going offline. The expected text is
    // "<result>:<command>" as it stands in a result report; when it is empty, faults() expects a
    // refused start or a silent stall.
    QTest::addColumn<int>("fault");
    QTest::addColumn<bool>("offlineMidway");
    QTest::addColumn<QString>("channelKey");
    QTest::addColumn<QString>("result");   // the failure the listener hears, empty for none
    QTest::newRow("refused start") << int(Nexa::DOWNLOAD_FAULT_REFUSE_START) << false << kKey << "";
    QTest::newRow("failure report") << int(Nexa::DOWNLOAD_FAULT_REPORT_FAILURE) << false << kKey << "6:83";
    QTest::newRow("stalled transfer") << int(Nexa::DOWNLOAD_FAULT_STALL) << false << kKey << "";
    QTest::newRow("device offline midway") << int(Nexa::DOWNLOAD_FAULT_NONE) << true << kKey << "4:83";
    QTest::newRow("unknown channel") << int(Nexa::DOWNLOAD_FAULT_NONE) << false << "17179869186$1$0$999#0#0"
                                     << "3:82";
}

void TestReplioDownload::faults()
{
    QFETCH(int, fault);
    QFETCH(bool, offlineMidway);
    QFETCH(QString, channelKey);
    QFETCH(QString, result);
    const qint64 hour = WholeHour();
    Sim::MediaRules::Instance()->SetRequestTimeoutMs(400);
    // 600 seconds at twice the recorded rate take about 300, so no row can reach a regular end.
    // The last check of the test relies on that.
    m_download->SetTransferRate(2 * Sim::RecordBytesPerSecond());
    // Has to be in place before the start, because one of the faults is the refusal of the start
    // itself. It goes away with the component in cleanup() and does not reach the next row.
    m_download->SetFault(Nexa::DownloadFault(fault));
    DownloadReports reports;
    const QByteArray key = channelKey.toLatin1();
    const QByteArray path = m_out.filePath(QStringLiteral("fault.vrx")).toLocal8Bit();
    const int id = m_download->StartDownload(key.constData(), 0, hour, hour + 600, path.constData(), 0, &reports, -1,
                                             "");
    if (fault == Nexa::DOWNLOAD_FAULT_REFUSE_START) {
        QVERIFY(id < 0);
        return;
    }
    QVERIFY(id >= 0);
    if (offlineMidway) {
        // Going offline before any data had arrived would test a failed start instead of a broken
        // transfer.
        QTRY_VERIFY(!reports.Progress().isEmpty());
        Sim::Site::Instance()->SetOnline(kSerial, false);
    }
    if (!result.isEmpty()) {
        // The row's text is set between "result:" and a colon: "4:83" looks for "result:4:83:".
        // The acceptance report has result 0 and does not match.
        QTRY_VERIFY(!reports.All().filter(QStringLiteral("result:%1:").arg(result)).isEmpty());
        // A download that failed is no longer active and cannot be resumed by its id.
        QCOMPARE(m_download->GetActiveDownloadCount(), 0);
        QVERIFY(m_download->ResumeDownload(id) < 0);
    } else {
        // The data stops after the first picture and nobody is told.
        QTRY_VERIFY(!reports.Progress().isEmpty());
        // Proves an absence: a loaded machine can make it miss a second report, never fail.
        QTest::qWait(500);
        QCOMPARE(reports.Progress().size(), 1);
        // The one result is the acceptance from the start; a stall adds no failure report, and the
        // download still counts as active.
        QCOMPARE(reports.Results().size(), 1);
        QCOMPARE(m_download->GetActiveDownloadCount(), 1);
    }
    QVERIFY(!reports.Ended());
}

QTEST_MAIN(TestReplioDownload)
#include "tst_repliodownload.moc"
