/*
 * Runs the query component against a simulated recorder: pictures fetched into a cache folder,
 * motion searches over record files, a capture of the frame a playback window shows, and the
 * counted tasks and tables of the download component. For every test, init builds a new SDK
 * entity, query component and report log, and cleanup takes them down, query component first.
 * Requests return at once with a count or an id and the results come later through a listener, so
 * the tests poll the collected reports with the QTRY macros. The simulated site and its rules are
 * process-wide singletons, and the current directory is process-wide too; a test that changes them
 * relies on cleanup to put them back.
 */
#include <QtTest>

#include <cstring>
#include <mutex>

#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "nexa/repliocomponents.h"
#include "nexatestsdk.h"
#include "sim/simframe.h"
#include "sim/simmedia.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"
#include "support/reportlog.h"
#include "wkl/dmutex.h"

namespace {
// The serial is repeated in init, in the offline and denied rules and in the device hash check, so
// it has to change in all of them together.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Picture NVR" serial="PIC-NVR-1" address="10.3.0.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Cam"/>
  </Device>
</SimSite>
)";

// In decimal this is 17179869186 (4 * 2^32 + 2), the number that kChannel and kKey begin with. The
// 901 at their end is the first channel id init registers, which the simulator counts as channel
// 0.
const qint64 kDeviceId = 0x400000002LL;
const char kChannel[] = "17179869186$1$0$901";
const char kKey[] = "17179869186$1$0$901#17179869186#901";

// The fields are local clock time, so they depend on the time zone of the machine. Expected values
// must be derived through QDateTime as well and not written as constants.
Nexa::TalRecordTime LocalTime(qint64 secs)
{
    const QDateTime time = QDateTime::fromSecsSinceEpoch(secs);
    Nexa::TalRecordTime out;
    out.year = time.date().year();
    out.month = time.date().month();
    out.day = time.date().day();
    out.hour = time.time().hour();
    out.minute = time.time().minute();
    out.second = time.time().second();
    return out;
}

// Only the times and the type are set. In these tests type 0 stands for a general record and type
// 2 for motion detection.
Nexa::TalRecordFile Entry(qint64 begin, qint64 end, int type)
{
    Nexa::TalRecordFile file;
    file.stStartTime = LocalTime(begin);
    file.stEndTime = LocalTime(end);
    file.nRecordType = uint8_t(type);
    return file;
}

// A snapshot channel 0 took within the last month (the start of an alarm or motion record).
qint64 FindPicture()
{
    // Rounding down to the hour keeps the window the same for calls made within one hour:
    // 1700003700 becomes 1700002800. Only the first 24 hours of the month are searched, and 0
    // means they hold no snapshot.
    const qint64 from = QDateTime::currentSecsSinceEpoch() / 3600 * 3600 - 30 * 24 * 3600;
    const auto pictures = Sim::PicturesBetween(0, from, from + 24 * 3600);
    return pictures.empty() ? 0 : pictures.front().timeSecs;
}

// Channel 0's record files over a day of the last month that holds motion detection records.
std::vector<Sim::RecordSpan> DayWithMotion()
{
    // Nothing here checks that the day has motion records; the search test does that itself before
    // it relies on them.
    const qint64 from = QDateTime::currentSecsSinceEpoch() / 3600 * 3600 - 20 * 24 * 3600;
    return Sim::RecordsBetween(0, from, from + 24 * 3600);
}

// Seconds since local midnight, the form a frame tag carries: 01:02:03 gives 3723.
uint32_t SecondOfDay(qint64 secs)
{
    return uint32_t(QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000);
}

// Begin and end are the same second, so the record names a moment and not a span. Both copies stop
// one byte before the end of their array, and strncpy fills the space behind a shorter text with
// zeros.
OrbSdk::tagTal_NET_RECORDFILE_INFO_EX PictureRecord(const char* cameraId, qint64 secs, const QByteArray& name)
{
    OrbSdk::tagTal_NET_RECORDFILE_INFO_EX record;
    record.stuRecord = Entry(secs, secs, 2);
    std::strncpy(record.szCameraId, cameraId, sizeof record.szCameraId - 1);
    std::strncpy(record.szCacheFileName, name.constData(), sizeof record.szCacheFileName - 1);
    return record;
}

// Reports of picture downloads ("picture:<number>:<success>") and smart searches
// ("search:<id>:<begin>-<end>,..." with the hits' seconds).
class QueryReports : public Nexa::IQuerySubsscriber, public ReportLog
{
public:
    int OnDownloadPicture(int number, int success) override
    {
        return Add(QStringLiteral("picture:%1:%2").arg(number).arg(success));
    }
    int OnSmartSearchResult(int queryId, int count, const void* regions) override
    {
        // The regions arrive untyped, and count tells how many there are. With a count of 0 the
        // loop adds nothing and the report ends after the second colon.
        const auto* hits = static_cast<const Nexa::SmartSearchRegion*>(regions);
        QStringList spans;
        for (int i = 0; i < count; ++i)
            spans << QStringLiteral("%1-%2").arg(uint32_t(hits[i].nBegin)).arg(uint32_t(hits[i].nEnd));
        return Add(QStringLiteral("search:%1:%2").arg(queryId).arg(spans.join(QLatin1Char(','))));
    }
};

// Must build exactly the text OnSmartSearchResult logs, as the two are compared as strings. Id 4
// with hits 100 to 160 and 200 to 230 gives "search:4:100-160,200-230"; without hits it is
// "search:4:".
QString SearchReport(int queryId, const std::vector<std::pair<qint64, qint64>>& hits)
{
    QStringList spans;
    for (const auto& hit : hits)
        spans << QStringLiteral("%1-%2").arg(hit.first).arg(hit.second);
    return QStringLiteral("search:%1:%2").arg(queryId).arg(spans.join(QLatin1Char(',')));
}

// Keeps the latest capture result. The mutex lets the callback write on one thread while the test
// polls on another.
class CaptureReports : public Nexa::IPicAccessListener
{
public:
    int OnCaptureResult(int, const Nexa::PicCaptureResult_t* result) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // This constructor copies the bytes, so the picture stays valid after the callback has
        // returned and its buffer is gone.
        m_picture = QByteArray(result->pData, result->nSize);
        m_format = result->nFormat;
        return 0;
    }
    int OnMultiCaptureResult(int, int, const std::vector<Nexa::PicCaptureInfo_t>&) override { return 0; }
    int OnPictureNotify(int, int) override { return 0; }
    QByteArray Picture(int* format)
    {
        // Bytes and format are read under one lock, so they belong to the same result. Before the
        // first result the picture is empty and the format is -1.
        std::lock_guard<std::mutex> lock(m_mutex);
        *format = m_format;
        return m_picture;
    }

private:
    std::mutex m_mutex;
    QByteArray m_picture;
    int m_format = -1;
};

} // namespace

class TestQueryPictures : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void picturesFetchedIntoTheCache_data();
    void picturesFetchedIntoTheCache();
    void stopDropsPicturesNotFetched();
    void smartSearchFindsTheMotionRecords_data();
    void smartSearchFindsTheMotionRecords();
    void exitAndNewSearchDropOlderAnswers();
    void captureGivesTheShownPlaybackFrame();
    void downloadTasksAndTables();

private:
    QTemporaryDir m_siteDir;
    // The current directory while a test runs; the picture cache, TempPictures, appears below it.
    // It is shared by all tests of the run.
    QTemporaryDir m_programDir;
    QString m_oldCurrent;
    std::unique_ptr<NexaTest::SdkEntity> m_sdk;
    std::unique_ptr<Nexa::CQueryComponent> m_query;
    std::unique_ptr<QueryReports> m_reports;
};

void TestQueryPictures::initTestCase()
{
    QVERIFY(NexaTest::LoadSite(m_siteDir, kSite));
    // Later tests build their requests on this picture. A failure here makes QtTest skip them,
    // where they would otherwise ask for second 0.
    QVERIFY(FindPicture() > 0);
}

void TestQueryPictures::init()
{
    // Has to be read before the next line changes it, since cleanup returns to it.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_programDir.path()));
    // The program directory outlives a single test, so a picture stored by an earlier row would
    // break the checks that no file was written.
    QDir(m_programDir.path() + QStringLiteral("/TempPictures")).removeRecursively();
    m_sdk.reset(new NexaTest::SdkEntity);
    // "guest" is the user name the "user refused" row denies; with another name here that rule
    // would not apply to this entity.
    m_sdk->AddDevice(kDeviceId, "PIC-NVR-1", "10.3.0.6", {901, 902}, "guest");
    m_query.reset(new Nexa::CQueryComponent);
    QCOMPARE(m_query->SetPSdkPlayBack(m_sdk->Entity()), 0);
    m_reports.reset(new QueryReports);
}

void TestQueryPictures::cleanup()
{
    // The component was given both the entity and the subscriber, so it goes before either of
    // them.
    m_query.reset();
    m_reports.reset();
    m_sdk.reset();
    // QtTest calls cleanup after a failed test too, so an offline device or a denied user does not
    // carry over into the next row.
    Sim::Site::Instance()->SetOnline("PIC-NVR-1", true);
    Sim::MediaRules::Instance()->Reset();
    QDir::setCurrent(m_oldCurrent);
}

void TestQueryPictures::picturesFetchedIntoTheCache_data()
{
    QTest::addColumn<QByteArray>("cameraId");
    QTest::addColumn<int>("offset");   // seconds after a snapshot the device took
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("rule");
    QTest::addColumn<bool>("stored");
    QTest::newRow("held picture") << QByteArray(kChannel) << 0 << QByteArray("Picture NVR_Cam1_main_1.jpg") << "" << true;
    // The request is for the second after the snapshot: the device has to match the exact second
    // and not offer the nearest picture.
    QTest::newRow("no picture that second") << QByteArray(kChannel) << 1 << QByteArray("p.jpg") << "" << false;
    // Taken literally, this name would put p.jpg beside TempPictures, in the program directory;
    // the test looks for it there.
    QTest::newRow("name leaving the cache") << QByteArray(kChannel) << 0 << QByteArray("../p.jpg") << "" << false;
    QTest::newRow("empty name") << QByteArray(kChannel) << 0 << QByteArray() << "" << false;
    QTest::newRow("unknown channel") << QByteArray("17179869186$1$0$999") << 0 << QByteArray("p.jpg") << "" << false;
    QTest::newRow("device offline") << QByteArray(kChannel) << 0 << QByteArray("p.jpg") << "offline" << false;
    QTest::newRow("user refused") << QByteArray(kChannel) << 0 << QByteArray("p.jpg") << "denied" << false;
}

void TestQueryPictures::picturesFetchedIntoTheCache()
{
    QFETCH(QByteArray, cameraId);
    QFETCH(int, offset);
    QFETCH(QByteArray, name);
    QFETCH(QString, rule);
    QFETCH(bool, stored);
    if (rule == QLatin1String("offline"))
        Sim::Site::Instance()->SetOnline("PIC-NVR-1", false);
    if (rule == QLatin1String("denied"))
        Sim::MediaRules::Instance()->SetDenied("PIC-NVR-1", 0, "guest", true);
    const qint64 secs = FindPicture() + offset;
    std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>> pictures;
    // The 7 is the caller's own number for the picture and comes back in the report.
    pictures.emplace_back(7, PictureRecord(cameraId.constData(), secs, name));
    // The result counts the pictures taken on, so it is 1 in the failing rows as well. Whether the
    // fetch worked is told only by the report.
    QCOMPARE(m_query->DownloadPicture(m_reports.get(), pictures), 1);
    QTRY_COMPARE(m_reports->All(), QStringList{QStringLiteral("picture:7:%1").arg(stored ? 1 : 0)});
    QVERIFY(!m_reports->OnMain());

    // With the empty name this path is the cache folder itself, which isFile() rejects, so the
    // check holds for that row too.
    const QString path = m_programDir.path() + QStringLiteral("/TempPictures/") + QString::fromUtf8(name);
    QCOMPARE(QFileInfo(path).isFile(), stored);
    QVERIFY(!QFileInfo::exists(m_programDir.path() + QStringLiteral("/p.jpg")));
    if (!stored)
        return;
    QImage image;
    // Naming the format makes the load fail on anything that is not a JPEG, whatever the file is
    // called.
    QVERIFY(image.load(path, "JPG"));
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(image, &tag));
    // The tag tells which device, channel and second the picture shows, so a readable picture of
    // the wrong moment fails as well.
    QCOMPARE(tag.deviceHash, Sim::DeviceHash(QStringLiteral("PIC-NVR-1")));
    QCOMPARE(tag.channel, 0);
    QCOMPARE(tag.secondOfDay, SecondOfDay(secs));

    // Without a subscriber the picture is stored all the same, and nobody is told.
    QVERIFY(QFile::remove(path));
    QCOMPARE(m_query->DownloadPicture(nullptr, pictures), 1);
    // No report will come for this request, so the file itself is what the test waits for. It had
    // to be removed first, or the old one would satisfy the wait at once.
    QTRY_VERIFY(QFileInfo(path).isFile());
    QCOMPARE(m_reports->All().size(), 1);
}

void TestQueryPictures::stopDropsPicturesNotFetched()
{
    const qint64 secs = FindPicture();
    std::list<std::pair<int, OrbSdk::tagTal_NET_RECORDFILE_INFO_EX>> pictures;
    for (int number = 0; number < 3; ++number)
        pictures.emplace_back(number, PictureRecord(kChannel, secs, QByteArray::number(number) + ".jpg"));
    QCOMPARE(m_query->DownloadPicture(m_reports.get(), pictures), 3);
    QCOMPARE(m_query->StopDownloadPictures(), 0);
    // A later request is served after the dropped ones would have been.
    pictures.resize(1);
    // The remaining record is number 0, so the new request writes 0.jpg under the number 9.
    pictures.front().first = 9;
    QCOMPARE(m_query->DownloadPicture(m_reports.get(), pictures), 1);
    QTRY_VERIFY(m_reports->Has(QStringLiteral("picture:9:1")));
    // A single report in all means that none of the three dropped pictures was announced, neither
    // as stored nor as failed.
    QCOMPARE(m_reports->All().size(), 1);
    // 1.jpg is checked and not 0.jpg, because the later request has written 0.jpg itself.
    QVERIFY(!QFileInfo::exists(m_programDir.path() + QStringLiteral("/TempPictures/1.jpg")));
}

void TestQueryPictures::smartSearchFindsTheMotionRecords_data()
{
    QTest::addColumn<QByteArray>("cameraId");
    QTest::addColumn<QList<QPoint>>("cells");   // (column, row)
    QTest::addColumn<bool>("hits");
    QTest::newRow("one cell") << QByteArray(kChannel) << QList<QPoint>{QPoint(0, 0)} << true;
    // The grid has 22 columns and 18 rows counted from 0, so (21, 17) is its last cell.
    QTest::newRow("last cell of the grid") << QByteArray(kChannel) << QList<QPoint>{QPoint(21, 17)} << true;
    QTest::newRow("no cell") << QByteArray(kChannel) << QList<QPoint>{} << false;
    // One cell beyond the last column, one beyond the last row and one beyond both. All three lie
    // within the mask array, so they can be set, but they must not count as a selection.
    QTest::newRow("only bytes beyond the grid") << QByteArray(kChannel)
                                                << QList<QPoint>{QPoint(22, 0), QPoint(0, 18), QPoint(31, 31)} << false;
    QTest::newRow("unknown channel") << QByteArray("17179869186$1$0$999") << QList<QPoint>{QPoint(3, 3)} << false;
}

void TestQueryPictures::smartSearchFindsTheMotionRecords()
{
    QFETCH(QByteArray, cameraId);
    QFETCH(QList<QPoint>, cells);
    QFETCH(bool, hits);
    Nexa::SmartSearchMask mask = {};
    // The mask is indexed row first, so y comes before x.
    for (const QPoint& cell : cells)
        mask[cell.y()][cell.x()] = 1;

    // The client sends the general and motion files of its window; the hits are the motion records among
    // them, in time order. A motion file listed twice counts once; one cut short gives only its part.
    const std::vector<Sim::RecordSpan> day = DayWithMotion();
    std::vector<std::pair<qint64, qint64>> expected;
    for (const Sim::RecordSpan& span : day) {
        if (span.type == 2)
            expected.emplace_back(span.startSecs, span.endSecs);
    }
    // The first motion record is the one listed twice and the last is the one cut short; with
    // fewer than two, both cases would fall on the same file.
    QVERIFY(expected.size() >= 2);
    const qint64 lastMotion = expected.back().first;
    // Only the first minute is sent, and so only that is expected: a last record from 1000 to 1300
    // becomes 1000 to 1060.
    expected.back().second = lastMotion + 60;
    std::vector<Nexa::TalRecordFile> entries;
    // The loop below adds this file again, which makes the duplicate.
    entries.push_back(Entry(expected.front().first, expected.front().second, 2));
    for (const Sim::RecordSpan& span : day) {
        if (span.type == 0 || span.type == 2)
            entries.push_back(Entry(span.startSecs, span.startSecs == lastMotion ? lastMotion + 60 : span.endSecs,
                                    span.type));
    }
    // The list points into the vector, so it is filled only when the vector is complete; a later
    // push_back could move the entries and leave the pointers dangling.
    std::list<const Nexa::TalRecordFile*> files;
    for (Nexa::TalRecordFile& entry : entries)
        files.push_back(&entry);

    const int id = m_query->DoSmartSearch(m_reports.get(), cameraId.toStdString(), files, mask);
    QVERIFY(id > 0);
    std::fill(entries.begin(), entries.end(), Nexa::TalRecordFile());   // the component took copies
    QTRY_COMPARE(m_reports->All().size(), 1);
    // A search without hits still answers, with an empty list. The rows without a valid cell or
    // with an unknown channel wait for that report.
    QCOMPARE(m_reports->All().front(), SearchReport(id, hits ? expected : std::vector<std::pair<qint64, qint64>>()));
    QVERIFY(!m_reports->OnMain());
}

void TestQueryPictures::exitAndNewSearchDropOlderAnswers()
{
    Nexa::SmartSearchMask mask = {};
    mask[5][5] = 1;
    const std::vector<Sim::RecordSpan> day = DayWithMotion();
    std::vector<Nexa::TalRecordFile> entries;
    for (const Sim::RecordSpan& span : day)
        entries.push_back(Entry(span.startSecs, span.endSecs, span.type));
    std::list<const Nexa::TalRecordFile*> files;
    for (Nexa::TalRecordFile& entry : entries)
        files.push_back(&entry);

    // Without a subscriber or without a mask the search is refused at once with -1, and no id is
    // used.
    QCOMPARE(m_query->DoSmartSearch(nullptr, kChannel, files, mask), -1);
    QCOMPARE(m_query->DoSmartSearch(m_reports.get(), kChannel, files, nullptr), -1);

    // A second search of the same subscriber replaces the first; an ended search never answers.
    QueryReports ended;
    const int first = m_query->DoSmartSearch(m_reports.get(), kChannel, files, mask);
    const int gone = m_query->DoSmartSearch(&ended, kChannel, files, mask);
    const int second = m_query->DoSmartSearch(m_reports.get(), kChannel, files, mask);
    // Ids grow from one accepted search to the next, also across subscribers, which lets the test
    // tell an answer to the first search from one to the second.
    QVERIFY(first > 0 && gone > first && second > gone);
    QCOMPARE(m_query->ExitSmartSearch(&ended), 0);
    // Ending a search that has already ended is not an error.
    QCOMPARE(m_query->ExitSmartSearch(&ended), 0);
    QTRY_COMPARE(m_reports->All().size(), 1);
    // The colon after the id belongs to the prefix: without it, id 1 would also match a report for
    // id 12.
    QVERIFY(m_reports->All().front().startsWith(QStringLiteral("search:%1:").arg(second)));
    // A search posted after the ended one has answered, so the ended one would have too.
    QueryReports later;
    const int last = m_query->DoSmartSearch(&later, kChannel, files, mask);
    QTRY_COMPARE(later.All().size(), 1);
    QVERIFY(later.All().front().startsWith(QStringLiteral("search:%1:").arg(last)));
    QVERIFY(ended.All().isEmpty());
    // Checked again after the later search has answered, when a late answer to the replaced first
    // search would have arrived too.
    QCOMPARE(m_reports->All().size(), 1);

    // Detached, the component takes no search.
    QCOMPARE(m_query->DetachComponent(), 0);
    QCOMPARE(m_query->DoSmartSearch(m_reports.get(), kChannel, files, mask), -1);
    // The list is empty, yet the result is -1 and not a count of 0, so it is the detached state
    // that is reported.
    QCOMPARE(m_query->DownloadPicture(m_reports.get(), {}), -1);
}

// Plays one recorded second into a window, holds it there, captures the port and compares the tag
// in the JPEG with the tag on screen. Comparing tags and not pixels allows for the loss of JPEG
// coding.
void TestQueryPictures::captureGivesTheShownPlaybackFrame()
{
    // The recorded second shown in a playback window.
    const qint64 second = FindPicture() + 5;
    Nexa::CRenderInstance renderInstance;
    Nexa::IRenderComponent* render = renderInstance.CreateRenderInstance();
    QCOMPARE(render->Init(), 0);
    Nexa::CPlaybackInstance playbackInstance;
    Nexa::IPlaybackComponent* playback = playbackInstance.CreatePlaybackInstance();
    QCOMPARE(playback->Init(m_sdk->Entity(), m_query.get()), 0);
    QWidget window;
    window.resize(320, 180);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    int port = 0;
    QCOMPARE(render->SetPlayParam(0, &window, &port), 0);
    // The range is a single second, so the wanted frames are the first to be shown. No listener is
    // passed, as the test watches the window's frame alone.
    const long session = playback->StartPlayback(kKey, second, second + 1, render->GetPlaybackSink(), render,
                                                 nullptr, 1, nullptr, 0, 0);
    QVERIFY(session >= 0);
    QCOMPARE(render->SetPlaySession(port, session), 0);
    QCOMPARE(render->StartRender(port), 0);
    Sim::FrameTag shown;
    // The macro evaluates the whole condition again on each try, so the tag is decoded from the
    // frame shown at that moment.
    QTRY_VERIFY(Sim::DecodeFrameTag(render->GetShownFrame(port), &shown) && shown.secondOfDay == SecondOfDay(second));
    // Pausing keeps the session from moving on while the capture is under way.
    QCOMPARE(playback->PausePlayback(session), 0);

    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures);
    QCOMPARE(pictures->Init(render, m_sdk->ConfigDir().toLocal8Bit().constData(), 0), 0);
    CaptureReports reports;
    // The tag is read once more because the picture may have changed between the wait above and
    // the pause.
    QVERIFY(Sim::DecodeFrameTag(render->GetShownFrame(port), &shown));
    QVERIFY(pictures->CapturePicture(&reports, port, 1) >= 0);
    int format = -1;
    // Each poll also stores the format, so the next check sees the one that came with the picture.
    QTRY_VERIFY(reports.Picture(&format).size() >= 10);
    QCOMPARE(format, 1);
    const QImage captured = QImage::fromData(reports.Picture(&format), "JPG");
    QCOMPARE(captured.size(), render->GetShownFrame(port).size());
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(captured, &tag));
    QCOMPARE(tag.deviceHash, shown.deviceHash);
    QCOMPARE(tag.channel, shown.channel);
    QCOMPARE(tag.secondOfDay, shown.secondOfDay);

    // The capture component goes first, as it was given the renderer and reports to a local
    // listener. Playback ends next, because it feeds the renderer's sink, and the port and the
    // renderer follow.
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
    playback->UnInit();
    render->ClosePort(port);
    render->UnInit();
}

void TestQueryPictures::downloadTasksAndTables()
{
    // A task takes what it needs from its record file's entry; the record file may go first.
    Nexa::TalRecordFile entry = Entry(1700000000, 1700003600, 2);
    // 131077 is 2 * 65536 + 5. The two halves become the last words of the file key, "#2#5".
    entry.nChannel = 131077;   // upper half 2, lower half 5
    std::strcpy(entry.szFileName, "/mnt/dvr/a.dav");
    entry.nFileSizeKb = 4096;
    entry.nDriveNo = 11;
    entry.nStartCluster = 12;
    // This byte must reappear as byEntryFlags[3] of the task, while the record type 2 goes to
    // byEntryFlags[0].
    entry.reserved[2] = 1;
    Nexa::RecordfileInfoPtr file = Nexa::RecordfileInfoPtr::Create("1000$1$0$3", 42, &entry);
    entry = Nexa::TalRecordFile();   // the record file keeps its own copy
    Nexa::PlayBackCtrl_DownLoad_InfoPtr task =
        Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(1, "/tmp/out/a.vrx", file.get(), 1, "card");
    file.reset();
    QCOMPARE(QByteArray(task->MakeFileKey()), QByteArray("1000$1$0$3#2#5"));
    QCOMPARE(task->strChannelId, std::string("1000$1$0$3"));
    QCOMPARE(task->nRecordTag, qint64(42));
    QCOMPARE(task->nDownloadId, -1);
    QCOMPARE(task->strFileName, std::string("/mnt/dvr/a.dav"));
    // The entry's number is taken over as it is, in kilobytes, and not turned into bytes.
    QCOMPARE(task->nFileSize, quint64(4096));
    const QDateTime start = QDateTime::fromSecsSinceEpoch(1700000000);
    QCOMPARE(int(task->stuStartTime.dwYear), start.date().year());
    QCOMPARE(int(task->stuStartTime.dwSecond), start.time().second());
    QCOMPARE(int(task->stuEndTime.dwHour), QDateTime::fromSecsSinceEpoch(1700003600).time().hour());
    QCOMPARE(task->nEntryValue1, 11u);
    QCOMPARE(task->nEntryValue2, 12u);
    QCOMPARE(task->byEntryFlags[0], uint8_t(2));
    QCOMPARE(task->byEntryFlags[3], uint8_t(1));
    QCOMPARE(task->nPlayParam, 1);
    QCOMPARE(task->strPlayParam, std::string("card"));

    // A long channel identifier is cut to the key's 100 bytes; a record file without entry gives zeros.
    Nexa::RecordfileInfoPtr bare = Nexa::RecordfileInfoPtr::Create(std::string(120, 'x'), 0, nullptr);
    Nexa::PlayBackCtrl_DownLoad_InfoPtr clip =
        Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(0, "/tmp/out/b.vrx", bare.get(), -1, "");
    // 99 characters and the terminating zero fill the 100 bytes, so the identifier alone takes up
    // the key and no "#" words follow it.
    QCOMPARE(std::strlen(clip->MakeFileKey()), size_t(99));
    QVERIFY(clip->strFileName.empty());
    QCOMPARE(clip->nFileSize, quint64(0));
    QCOMPARE(clip->stuStartTime.dwYear, 0u);

    // The tables hold their tasks until the list erases them; the lists are snapshots in id order.
    Nexa::CDownloadInstance instance;
    Nexa::IDownloadComponent& component = *instance.CreateDownloadInstance();
    {
        // The braces release the lock before the lists are asked for below.
        wkl::DAutoLock lock(component.GetTaskLock());
        // Id 8 goes in before id 3, so the order found in the list comes from the ids and not from
        // the order of insertion.
        component.GetDownloadingTasks()[8] = task;
        component.GetDownloadingTasks()[3] = clip;
    }
    // Counted with the table already holding the task, so the one reference more found below
    // belongs to the snapshot.
    const long refs = task->GetRefCount();
    std::vector<Nexa::PlayBackCtrl_DownLoad_InfoPtr> running = component.GetDownloadingList();
    QCOMPARE(int(running.size()), 2);
    QCOMPARE(running[0].get(), clip.get());
    QCOMPARE(running[1].get(), task.get());
    QCOMPARE(task->GetRefCount(), refs + 1);
    QVERIFY(component.GetDownloadedList().empty());
    {
        wkl::DAutoLock lock(component.GetTaskLock());
        // The finished table takes its reference before the running table gives up its own, and
        // both steps happen under one hold of the lock.
        component.GetDownloadedTasks()[8] = component.GetDownloadingTasks()[8];
        component.GetDownloadingTasks().erase(8);
    }
    // A plain pointer, kept only to compare identity. Once the two lines below have dropped the
    // test's own references, the finished table alone keeps the task alive.
    Nexa::PlayBackCtrl_DownLoad_Info* finished = task.get();
    task.reset();
    running.clear();
    QCOMPARE(int(component.GetDownloadingList().size()), 1);
    const std::vector<Nexa::PlayBackCtrl_DownLoad_InfoPtr> done = component.GetDownloadedList();
    QCOMPARE(int(done.size()), 1);
    QCOMPARE(done[0].get(), finished);
    QCOMPARE(done[0]->strFilePath, std::string("/tmp/out/a.vrx"));
}

// The macro creates the application object that the playback window needs. The moc file is
// included after it because a class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestQueryPictures)
#include "tst_querypictures.moc"
