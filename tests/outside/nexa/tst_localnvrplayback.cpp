// Playback, download and the month's record days of the local NVR: all come from the files its program
// recorded.
#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QScopeGuard>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "localnvrprogram.h"
#include "media/vrxreader.h"
#include "nexa/nexastreamsink.h"
#include "nexa/repliocomponents.h"
#include "nexa/replionvrrecords.h"
#include "orbsdk/orbsdkdefine.h"
#include "support/reportlog.h"

namespace {
// Every picture of a file with its recorded time, in time order.
std::vector<std::pair<qint64, QImage>> ReadAll(const QString& path)
{
    std::vector<std::pair<qint64, QImage>> pictures;
    Media::VrxReader reader;
    // A file that can't be opened gives an empty list, just as one without pictures does, so a
    // caller that needs pictures has to check for that itself.
    if (!reader.Open(path))
        return pictures;
    QImage image;
    int64_t time = 0;
    // Storing the image copies no pixels, as QImage shares its data until one of the holders
    // changes it.
    while (reader.ReadFrame(&image, &time))
        pictures.emplace_back(time, image);
    return pictures;
}

// What a render port gets of a session: paced pictures, or recorded stretches and the source it draws from.
class Sink : public Nexa::IStreamDataSink
{
public:
    // The flag is the answer OnStreamRecordSource gives, and it decides which of the two
    // deliveries Shown() reads back.
    explicit Sink(bool stretches) : m_stretches(stretches) {}
    void OnStreamFrame(long, const QImage& frame, int64_t timeMs) override
    {
        // Locked because the test polls Ended() and Shown() while the session may still be
        // delivering.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_frames.emplace_back(timeMs, frame);
    }
    void OnStreamClosed(long) override {}
    void OnStreamEnd(long) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
    }
    bool OnStreamRecordSource(long, const std::shared_ptr<Nexa::IRecordPictureSource>& source) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The source is kept whatever the answer is; with false, Shown() never looks at it and the
        // pictures have to come through OnStreamFrame.
        m_source = source;
        return m_stretches;
    }
    void OnStreamRecordData(long, int64_t firstMs, int64_t lastMs) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // A stretch is kept as its two end times only; its pictures are fetched from the source
        // later, when Shown() is called.
        m_data.emplace_back(firstMs, lastMs);
    }

    bool Ended()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_ended;
    }
    // The pictures shown, with the times they were shown for: the paced ones, or those the source gives for
    // every recorded time of the stretches.
    std::vector<std::pair<qint64, QImage>> Shown()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_stretches)
            return m_frames;
        // The source is used only inside a stretch, so a period that brought no stretch gives an
        // empty list even if no source was ever handed over.
        std::vector<std::pair<qint64, QImage>> shown;
        for (const auto& stretch : m_data) {
            // Both ends belong to the stretch: one from 1000 to 1000 still gives one picture.
            for (int64_t t = stretch.first; t <= stretch.second; t += Nexa::RECORD_FRAME_MS)
                shown.emplace_back(t, m_source->Picture(t));
        }
        return shown;
    }

private:
    const bool m_stretches;
    // Guards every field below it; m_stretches is const and needs no lock.
    std::mutex m_mutex;
    bool m_ended = false;
    std::shared_ptr<Nexa::IRecordPictureSource> m_source;
    std::vector<std::pair<int64_t, int64_t>> m_data;
    std::vector<std::pair<qint64, QImage>> m_frames;
};

// Turns each callback into one line of text in the log, so that a test can compare both the
// content and the order of the reports.
class DownloadReports : public Nexa::IDownloadListener, public ReportLog
{
public:
    int OnDownloadResult(int result, int command, int, Nexa::IDownloadListener*) override
    {
        return Add(QStringLiteral("result:%1:%2").arg(result).arg(command));
    }
    int OnDownloadProgress(int percent, int64_t kb, int, Nexa::IDownloadListener*) override
    {
        return Add(QStringLiteral("progress:%1:%2").arg(percent).arg(kb));
    }
    // Cancelling and downloading again are not part of these tests, so neither leaves a line in
    // the log.
    int OnCancelDownload(int, int64_t, int, Nexa::IDownloadListener*) override { return 0; }
    int OnReDownLoadResult(int, int, Nexa::IDownloadListener*) override { return 0; }
    // A progress of -1 percent marks the end. The closing colon keeps the filter, which looks for
    // the text anywhere in a line, from matching a longer number such as -10.
    bool Ended() const { return !All().filter(QStringLiteral("progress:-1:")).isEmpty(); }
};
} // namespace

// The tests share one running program, started once in initTestCase, and the file and period found
// there. The program runs until cleanupTestCase, so each test reads the file anew and compares
// only what lies in its period.
class TestLocalNvrPlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void playsThePicturesOfTheFile_data();
    void playsThePicturesOfTheFile();
    void downloadCopiesThePicturesOfTheFile();
    void aPeriodWithoutFilePlaysNothing();
    void monthDaysAreThoseOfTheFiles();

private:
    // Declared in the order they are made, since the later ones are set up with the earlier ones;
    // cleanupTestCase takes them down in reverse.
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<NexaTest::LocalNvrProgram> m_program;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<Nexa::CPlaybackInstance> m_playbackInstance;
    std::unique_ptr<Nexa::CDownloadInstance> m_downloadInstance;
    // Both come from the instances above and are not deleted here. They stay null if initTestCase
    // stops before making them.
    Nexa::IPlaybackComponent* m_playback = nullptr;
    Nexa::IDownloadComponent* m_download = nullptr;
    QString m_file;          // the file channel 0 records into
    // The period is half open: pictures from m_beginSecs * 1000 up to, but not including,
    // m_endSecs * 1000.
    qint64 m_beginSecs = 0;  // a period of it that holds pictures from its first second to its last
    qint64 m_endSecs = 0;
    QTemporaryDir m_out;
};

void TestLocalNvrPlayback::initTestCase()
{
    m_sdk.reset(new NexaTest::SdkEntity);
    m_program.reset(new NexaTest::LocalNvrProgram);
    m_program->Start(*m_sdk);
    // A failed check inside Start() returns only from Start(), so the failure has to be asked for
    // here before going on.
    if (QTest::currentTestFailed())
        return;
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_playbackInstance.reset(new Nexa::CPlaybackInstance);
    m_playback = m_playbackInstance->CreatePlaybackInstance();
    // The order matters: playback is given the query component, and the download below is given
    // the playback component.
    QCOMPARE(m_playback->Init(m_sdk->Entity(), m_query.get()), 0);
    m_downloadInstance.reset(new Nexa::CDownloadInstance);
    m_download = m_downloadInstance->CreateDownloadInstance();
    QCOMPARE(m_download->Init(m_playback), 0);

    // The program records channel 0 for a few seconds: three whole seconds of pictures in its file.
    const qint64 since = QDateTime::currentSecsSinceEpoch() - 60;
    // The lambda runs again and again until it returns true. The fields are set only in the round
    // that succeeds, so a failed round leaves nothing half filled.
    QTRY_VERIFY_WITH_TIMEOUT(
        [&] {
            std::vector<Nexa::LocalNvrRecords::File> files;
            if (!Nexa::LocalNvrRecords::Files("admin", "admin", 0, OrbSdk::ORBSDK_RECORD_TYPE_ALL, since,
                                              QDateTime::currentSecsSinceEpoch() + 1, &files)
                || files.empty())
                return false;
            Media::VrxReader reader;
            std::vector<int64_t> times;
            // Four seconds are needed for a period of three: moving the begin to the next whole
            // second can use up one more.
            if (!reader.Open(files.front().path) || !reader.ReadPictureTimes(&times)
                || times.back() - times.front() < 4000)
                return false;
            m_file = files.front().path;
            // Always the next whole second, even when the first picture lies exactly on one. With
            // a first picture at 10250 ms the period is 11 to 14 s, and the last picture, at 14250
            // ms or later, lies past its end.
            m_beginSecs = times.front() / 1000 + 1;
            m_endSecs = m_beginSecs + 3;
            return true;
        }(),
        30000);
}

void TestLocalNvrPlayback::cleanupTestCase()
{
    // The download was set up with the playback component, so it is shut down first. The checks
    // for null cover an initTestCase that ended early.
    if (m_download)
        m_download->UnInit();
    if (m_playback)
        m_playback->UnInit();
    m_downloadInstance.reset();
    m_playbackInstance.reset();
    m_query.reset();
    m_program.reset();
    m_sdk.reset();
}

void TestLocalNvrPlayback::playsThePicturesOfTheFile_data()
{
    // Both ways of delivery run through the same checks, so they must show the same pictures for
    // the same moments.
    QTest::addColumn<bool>("stretches");
    QTest::newRow("drawn by the port's clock") << true;
    QTest::newRow("paced by the session") << false;
}

void TestLocalNvrPlayback::playsThePicturesOfTheFile()
{
    QFETCH(bool, stretches);
    Sink sink(stretches);
    const QByteArray key = (NexaTest::LocalNvrProgram::ChannelId() + QStringLiteral("#0#0")).toUtf8();
    const long session =
        m_playback->StartPlayback(key.constData(), m_beginSecs, m_endSecs, &sink, nullptr, nullptr, 1, nullptr, 0, 0);
    QVERIFY(session >= 0);
    // The session goes before its sink, whatever the test finds.
    const auto stop = qScopeGuard([&] { m_playback->StopPlayback(session); });
    // The end must be reported before the pictures are read, or the list could stop in the middle
    // of the period.
    QTRY_VERIFY_WITH_TIMEOUT(sink.Ended(), 20000);
    const auto shown = sink.Shown();

    // Each moment of the period shows the picture the file recorded last at or before it.
    const auto recorded = ReadAll(m_file);
    QVERIFY(!recorded.empty());
    QVERIFY(!shown.empty());
    // The times asked for are seconds while the shown and recorded ones are milliseconds, hence
    // the factor of 1000.
    QCOMPARE(shown.front().first, m_beginSecs * 1000);
    // The end itself is not shown, so the last moment may lie up to 200 ms before it: for an end
    // of 14 s, 13800 ms or later.
    QVERIFY(shown.back().first >= m_endSecs * 1000 - 200);
    int changes = 0;
    for (size_t i = 0; i < shown.size(); ++i) {
        const qint64 t = shown[i].first;
        QVERIFY(t >= m_beginSecs * 1000 && t < m_endSecs * 1000);
        // upper_bound finds the first picture later than t, and the one before it is the picture
        // wanted. With pictures at 1000, 1200 and 1400, t = 1399 finds 1400 and steps back to
        // 1200; t = 1200 also finds 1400 and gives 1200.
        auto it = std::upper_bound(recorded.begin(), recorded.end(), t,
                                   [](qint64 time, const std::pair<qint64, QImage>& p) { return time < p.first; });
        // Keeps the step back inside the list. It holds because the period begins after the file's
        // first picture.
        QVERIFY(it != recorded.begin());
        --it;
        QVERIFY2(shown[i].second == it->second, qPrintable(QStringLiteral("at %1").arg(t)));
        // Images are compared by their pixels, so a repeated picture counts as no change.
        if (i > 0 && shown[i].second != shown[i - 1].second)
            ++changes;
    }
    // The camera's picture changes with its clock's second, so the three seconds hold at least two changes of
    // the recorded picture: every one of them must be shown, not one picture held.
    int recordedChanges = 0;
    // A change exactly at the begin is left out, because the first shown picture has no earlier
    // one to differ from.
    for (size_t i = 1; i < recorded.size(); ++i) {
        if (recorded[i].first > m_beginSecs * 1000 && recorded[i].first < m_endSecs * 1000
            && recorded[i].second != recorded[i - 1].second)
            ++recordedChanges;
    }
    QVERIFY2(recordedChanges >= 2, qPrintable(QString::number(recordedChanges)));
    // A picture that was skipped shows up here: for A, B, C recorded and only A, C shown, there
    // are two recorded changes but one shown.
    QVERIFY2(changes >= recordedChanges, qPrintable(QStringLiteral("%1 of %2").arg(changes).arg(recordedChanges)));
}

void TestLocalNvrPlayback::downloadCopiesThePicturesOfTheFile()
{
    DownloadReports reports;
    const QString path = m_out.filePath(QStringLiteral("nvr.vrx"));
    const QByteArray key = (NexaTest::LocalNvrProgram::ChannelId() + QStringLiteral("#0#0")).toUtf8();
    const int id = m_download->StartDownload(key.constData(), 0, m_beginSecs, m_endSecs,
                                             path.toLocal8Bit().constData(), 0, &reports, -1, "");
    QVERIFY(id >= 0);
    // Declared after the reports, so it is destroyed before them and the download is stopped while
    // its listener still exists.
    const auto stop = qScopeGuard([&] { m_download->StopDownload(id); });
    QTRY_VERIFY_WITH_TIMEOUT(reports.Ended(), 20000);
    // The result with code 0 has to come before any progress line.
    QCOMPARE(reports.All().first(), QStringLiteral("result:0:82"));

    // The copy holds the file's pictures of the period, at their recorded times and size.
    std::vector<std::pair<qint64, QImage>> expected;
    for (const auto& picture : ReadAll(m_file)) {
        // The begin is included and the end is not, as in playback.
        if (picture.first >= m_beginSecs * 1000 && picture.first < m_endSecs * 1000)
            expected.push_back(picture);
    }
    const auto copied = ReadAll(path);
    // Without a least number, two nearly empty lists would pass the comparison below.
    QVERIFY(expected.size() >= 5);
    // Equal sizes are also what makes the indexing of both lists below valid.
    QCOMPARE(copied.size(), expected.size());
    for (size_t i = 0; i < copied.size(); ++i) {
        QCOMPARE(copied[i].first, expected[i].first);
        QCOMPARE(copied[i].second.size(), expected[i].second.size());
    }
    // Encoded again, a picture stays close to the one recorded (the tag strip reads the same).
    const QImage a = copied.front().second.convertToFormat(QImage::Format_Grayscale8);
    const QImage b = expected.front().second.convertToFormat(QImage::Format_Grayscale8);
    qint64 difference = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x)
            difference += qAbs(int(a.constScanLine(y)[x]) - int(b.constScanLine(y)[x]));
    }
    // Allows a mean difference of just under 8 grey levels per pixel; for a picture of 160 by 120
    // the sum must stay below 153600.
    QVERIFY2(difference < qint64(a.width()) * a.height() * 8, qPrintable(QString::number(difference)));
}

void TestLocalNvrPlayback::aPeriodWithoutFilePlaysNothing()
{
    // An hour before the program started: it recorded nothing then.
    const qint64 begin = m_beginSecs - 3600;
    Sink sink(false);
    const QByteArray key = (NexaTest::LocalNvrProgram::ChannelId() + QStringLiteral("#0#0")).toUtf8();
    const long session = m_playback->StartPlayback(key.constData(), begin, begin + 10, &sink, nullptr, nullptr, 1,
                                                   nullptr, 0, 0);
    // An empty period is not an error: the session opens and then reports its end without a
    // picture.
    QVERIFY(session >= 0);
    {
        // The inner block stops the session before the download of the same period starts.
        const auto stop = qScopeGuard([&] { m_playback->StopPlayback(session); });
        QTRY_VERIFY_WITH_TIMEOUT(sink.Ended(), 20000);
        QVERIFY(sink.Shown().empty());
    }

    DownloadReports reports;
    const QString path = m_out.filePath(QStringLiteral("none.vrx"));
    const int id = m_download->StartDownload(key.constData(), 0, begin, begin + 10, path.toLocal8Bit().constData(),
                                             0, &reports, -1, "");
    QVERIFY(id >= 0);
    const auto stop = qScopeGuard([&] { m_download->StopDownload(id); });
    QTRY_VERIFY_WITH_TIMEOUT(reports.Ended(), 20000);
    // Passes both when no file was written and when the file holds no picture, as ReadAll gives an
    // empty list for either.
    QVERIFY(ReadAll(path).empty());
}

namespace {
class DayAnswers : public Nexa::IQuerySubsscriber, public ReportLog
{
public:
    int OnQueryRecordDate(const char*, const char* days, int year, int month) override
    {
        // Year and month are written without leading zeros, so days 5 and 6 of March 2024 read
        // 2024-3|5,6.
        return Add(QStringLiteral("%1-%2|%3").arg(year).arg(month).arg(QString::fromUtf8(days)));
    }
};
} // namespace

void TestLocalNvrPlayback::monthDaysAreThoseOfTheFiles()
{
    // The days the program's files cover in the month of the recording; the simulated schedule of the
    // channel's recorder marks others.
    const QDate month = QDateTime::fromSecsSinceEpoch(m_beginSecs).date();
    // Midnight in local time, the same clock by which the days below are counted.
    const qint64 monthStart = QDateTime(QDate(month.year(), month.month(), 1), QTime(0, 0)).toSecsSinceEpoch();
    // addMonths also carries December over into January of the next year.
    const qint64 monthEnd = QDateTime(QDate(month.year(), month.month(), 1).addMonths(1), QTime(0, 0)).toSecsSinceEpoch();
    std::vector<Nexa::LocalNvrRecords::File> files;
    QVERIFY(Nexa::LocalNvrRecords::Files("admin", "admin", 0, OrbSdk::ORBSDK_RECORD_TYPE_ALL, monthStart,
                                         std::min(monthEnd, QDateTime::currentSecsSinceEpoch() + 1), &files));
    QVERIFY(!files.empty());
    QList<int> days;
    for (const Nexa::LocalNvrRecords::File& file : files) {
        // A file that runs past midnight counts for each day it touches. One from the 31st at
        // 23:50 to the 1st at 00:10 gives two days, and the month check below drops the one
        // outside the month.
        for (QDate day = QDateTime::fromMSecsSinceEpoch(file.beginMs).date();
             day <= QDateTime::fromMSecsSinceEpoch(file.endMs).date(); day = day.addDays(1)) {
            if (day.month() == month.month() && !days.contains(day.day()))
                days << day.day();
        }
    }
    // Sorted as numbers before they become text; as text, 10 would come before 2.
    std::sort(days.begin(), days.end());
    QStringList expected;
    for (int day : days)
        expected << QString::number(day);

    DayAnswers answers;
    const QByteArray channel = NexaTest::LocalNvrProgram::ChannelId().toUtf8();
    // Begin and end are the same moment, yet the answer is expected to cover the whole month that
    // holds it.
    QCOMPARE(m_query->QueryRecordDate(channel.constData(), -1, uint64_t(m_beginSecs), uint64_t(m_beginSecs), &answers,
                                      0, ""),
             0);
    // The answer may come after the call has returned, so the test waits for it.
    QTRY_COMPARE(answers.All().size(), 1);
    QCOMPARE(answers.All().first(), QStringLiteral("%1-%2|%3").arg(month.year()).arg(month.month()).arg(
                                        expected.join(QLatin1Char(','))));
}

QTEST_MAIN(TestLocalNvrPlayback)
#include "tst_localnvrplayback.moc"
