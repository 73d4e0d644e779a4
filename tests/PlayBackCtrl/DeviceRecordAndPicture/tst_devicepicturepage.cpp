// The device picture page against the simulated recorder: a picture answer listed and numbered over its
// channels, the current picture fetched alone into the cache and shown (its frame tag is the picture's
// second), stepping and the slide show over the shown pictures, fetch failures, the answer's notices, the
// cache file names, and what the export of checked pictures hands on.

#include <cstring>
#include <ctime>
#include <memory>
#include <mutex>

#include <QDir>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "Emap/emapscene.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicepicturemainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureexportdialogs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturequeryresultwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/pictureshowview.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/picturetoolbar.h"
#include "PlayBackCtrl/LocalRecordAndPicture/backgrounditem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/devicepictureitem.h"
#include "PlayBackCtrl/LocalRecordAndPicture/graphicsverticallayout.h"
#include "PlayBackCtrl/Query/recordqueryfixture.h"
#include "System/qsystem.h"
#include "View/Common/channelidfunc.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxswitchbutton.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkdefine.h"
#include "sim/simframe.h"
#include "sim/simrecords.h"
#include "sim/simsite.h"

namespace {
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Yard Recorder" serial="PIC-YARD-1" address="10.8.0.9" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Yard"/>
  </Device>
</SimSite>
)";
const char kSerial[] = "PIC-YARD-1";
const char kFailedPicture[] = "./Skin/theme1/playback/download_picture_failed.png";

// A deep copy of a query answer, kept by the test as the playback host keeps its own.
std::unique_ptr<Nexa::QueryRecFileSet> CopySet(const Nexa::QueryRecFileSet& set)
{
    std::unique_ptr<Nexa::QueryRecFileSet> copy(new Nexa::QueryRecFileSet);
    copy->nChannelCount = set.nChannelCount;
    copy->tBegin = set.tBegin;
    copy->tEnd = set.tEnd;
    copy->pRecFiles = new Nexa::RecFiles[size_t(set.nChannelCount)];
    for (int c = 0; c < set.nChannelCount; ++c) {
        const Nexa::RecFiles& from = set.pRecFiles[c];
        Nexa::RecFiles& to = copy->pRecFiles[c];
        to.nResult = from.nResult;
        to.nRecordCount = from.nRecordCount;
        to.nValue = from.nValue;
        std::memcpy(to.szCameraId, from.szCameraId, sizeof to.szCameraId);
        if (from.nRecordCount > 0) {
            to.pFiles = new Nexa::TalRecordFile[size_t(from.nRecordCount)];
            std::copy(from.pFiles, from.pFiles + from.nRecordCount, to.pFiles);
        }
    }
    return copy;
}

// Keeps a copy of the answer that arrives on the query component's thread.
class AnswerKeeper : public Nexa::IQuerySubsscriber
{
public:
    int OnQueryRecordResult(Nexa::QueryRecFileSet* set, int, int timeOut) override
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_set = CopySet(*set);
        m_timeOut = timeOut != 0;
        return 0;
    }
    std::unique_ptr<Nexa::QueryRecFileSet> Take(bool* timeOut)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        *timeOut = m_timeOut;
        return std::move(m_set);
    }
    bool Arrived()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_set != nullptr;
    }

private:
    std::mutex m_mutex;
    std::unique_ptr<Nexa::QueryRecFileSet> m_set;
    bool m_timeOut = false;
};

Nexa::TalRecordTime DeviceTime(const QDateTime& local)
{
    Nexa::TalRecordTime time;
    time.year = local.date().year();
    time.month = local.date().month();
    time.day = local.date().day();
    time.hour = local.time().hour();
    time.minute = local.time().minute();
    time.second = local.time().second();
    return time;
}

// A hand-made answer: per channel identifier, the pictures' local times.
std::unique_ptr<Nexa::QueryRecFileSet> MadeSet(const QList<QPair<QString, QList<QDateTime>>>& channels,
                                               int result = 0, uint32_t sizeKb = 96)
{
    std::unique_ptr<Nexa::QueryRecFileSet> set(new Nexa::QueryRecFileSet);
    set->nChannelCount = channels.size();
    set->pRecFiles = channels.isEmpty() ? nullptr : new Nexa::RecFiles[size_t(channels.size())];
    for (int c = 0; c < channels.size(); ++c) {
        Nexa::RecFiles& entry = set->pRecFiles[c];
        entry.nResult = result;
        qstrncpy(entry.szCameraId, channels[c].first.toUtf8().constData(), sizeof entry.szCameraId);
        const QList<QDateTime>& times = channels[c].second;
        entry.nRecordCount = times.size();
        entry.pFiles = times.isEmpty() ? nullptr : new Nexa::TalRecordFile[size_t(times.size())];
        for (int f = 0; f < times.size(); ++f) {
            entry.pFiles[f].nChannel = 0x70000 + c;
            entry.pFiles[f].nFileSizeKb = sizeKb;
            entry.pFiles[f].stStartTime = DeviceTime(times[f]);
            entry.pFiles[f].stEndTime = entry.pFiles[f].stStartTime;
            qsnprintf(entry.pFiles[f].szFileName, sizeof entry.pFiles[f].szFileName, "/mnt/p%d_%d.jpg", c, f);
        }
    }
    return set;
}

QString FieldText(const char* field)
{
    return QString::fromUtf8(field);
}

// Records what the page hands to the download settings and the export-progress dialog.
struct ExportLog
{
    QStringList calls;
    QString folder;
    std::map<int, Nexa::PictureRecord> pictures;
};

class RecordingExportDialogs : public PictureExportDialogs
{
public:
    RecordingExportDialogs(std::shared_ptr<ExportLog> log, int answer, int freeSpaceMB)
        : m_log(std::move(log))
        , m_answer(answer)
        , m_freeSpaceMB(freeSpaceMB)
    {
    }
    void SetDownloadSetting(QDownloadSetting*) override {}
    bool HasDownloadSetting() const override { return true; }
    void SetPictureMode(bool on) override { m_log->calls << QStringLiteral("mode:%1").arg(on); }
    int ExecDownloadSetting(int) override
    {
        m_log->calls << QStringLiteral("exec");
        return m_answer;
    }
    void GetSetting(QString& folder, int& format, bool& withPlayer, int& freeSpaceMB) override
    {
        folder = QStringLiteral("/media/export/");
        format = 0;
        withPlayer = false;
        freeSpaceMB = m_freeSpaceMB;
    }
    void CreateExportDialog() override {}
    void ShowExportDialog() override { m_log->calls << QStringLiteral("show"); }
    void AddExportPictures(const QString& folder, const std::map<int, Nexa::PictureRecord>& pictures) override
    {
        m_log->calls << QStringLiteral("add");
        m_log->folder = folder;
        m_log->pictures = pictures;
    }

private:
    std::shared_ptr<ExportLog> m_log;
    int m_answer;
    int m_freeSpaceMB;
};

std::vector<int> Keys(const std::map<int, Nexa::PictureRecord>& pictures)
{
    std::vector<int> keys;
    for (const auto& entry : pictures)
        keys.push_back(entry.first);
    return keys;
}

// Restores the workstation's time zone when a test is done with another one.
struct TimeZoneGuard
{
    explicit TimeZoneGuard(const char* zone)
        : m_old(qgetenv("TZ"))
        , m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneGuard()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    QByteArray m_old;
    bool m_had;
};
} // namespace

class TestDevicePicturePage : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void pictureAnswerIsListedAndTheFirstShown();
    void stepsAndSlideShowWalkTheShownPictures();
    void failedAndDamagedFetches();
    void answerNotices_data();
    void answerNotices();
    void pictureFileNames_data();
    void pictureFileNames();
    void listingNamesCountsAndLimit();
    void exportHandsTheCheckedPicturesOn();
    void exportBoundsAndDiskSpace();

private:
    // Starts the fixture, the page (shown) and the span of the last month that holds pictures on both
    // channels.
    bool Start();
    // Queries the recorder's pictures of the given channels over the span and lists the answer on the page.
    void ListFromRecorder(const QList<int>& channels);
    QString ChannelId(int number) const { return RecordQuerySite::ChannelId(m_recorder, number); }
    // The local second of day the frame the viewer shows carries, -1 when it carries no tag.
    int ShownSecond(int* channel = nullptr) const;
    static int SecondOfDay(qint64 secs);
    QString CachePath(int number) const;
    QStringList Boxes() const { return m_boxes; }

    std::unique_ptr<RecordQuerySite> m_site;
    std::unique_ptr<DevicePictureMainWgt> m_page;
    std::unique_ptr<Nexa::QueryRecFileSet> m_answer;
    qint64 m_recorder = -1;
    qint64 m_from = 0;
    qint64 m_to = 0;
    QList<Sim::PictureSpan> m_expected;   // channel 0's pictures, then channel 1's
    int m_firstOfChannel1 = 0;
    QStringList m_boxes;
};

void TestDevicePicturePage::initTestCase()
{
    qRegisterMetaType<std::vector<int>>("std::vector<int>");
}

void TestDevicePicturePage::cleanup()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    m_page.reset();
    m_answer.reset();
    Sim::Site::Instance()->SetOnline(kSerial, true);
    m_site.reset();
    m_expected.clear();
    m_boxes.clear();
}

bool TestDevicePicturePage::Start()
{
    m_site.reset(new RecordQuerySite(kSite, {{"Yard Recorder", "10.8.0.9", "admin"}}));
    if (!m_site->Ready())
        return false;
    m_recorder = m_site->Device("Yard Recorder");
    // The picture cache and the skin are the program folder's, a fresh one per test.
    m_site->Env().UseAsProgramFolder();
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 1024;
    });

    // Six hours of a day ten days back, enough for a few pictures on each channel.
    m_from = QDateTime::currentSecsSinceEpoch() / 3600 * 3600 - 10 * 24 * 3600;
    for (int hours = 6;; hours += 6) {
        m_to = m_from + hours * 3600;
        if (Sim::PicturesBetween(0, m_from, m_to).size() >= 3 && Sim::PicturesBetween(1, m_from, m_to).size() >= 2)
            break;
    }
    for (const auto& picture : Sim::PicturesBetween(0, m_from, m_to))
        m_expected << picture;
    m_firstOfChannel1 = m_expected.size();
    for (const auto& picture : Sim::PicturesBetween(1, m_from, m_to))
        m_expected << picture;

    m_page.reset(new DevicePictureMainWgt);
    m_page->resize(800, 500);
    m_page->show();
    return QTest::qWaitForWindowExposed(m_page.get());
}

void TestDevicePicturePage::ListFromRecorder(const QList<int>& channels)
{
    AnswerKeeper keeper;
    std::vector<Nexa::QueryRecMsg> messages(size_t(channels.size()));
    for (int i = 0; i < channels.size(); ++i) {
        Nexa::QueryRecMsg& message = messages[size_t(i)];
        qstrncpy(message.szCameraId, ChannelId(channels[i]).toUtf8().constData(), sizeof message.szCameraId);
        message.nRecordType = OrbSdk::ORBSDK_RECORD_TYPE_PICTURE;
        message.tBegin = uint64_t(m_from);
        message.tEnd = uint64_t(m_to - 1);
        message.pSubscriber = &keeper;
        message.nStreamType = 1;
    }
    QCOMPARE(m_site->Query()->QueryRecordTal(messages.data(), int(messages.size())), 0);
    QTRY_VERIFY_WITH_TIMEOUT(keeper.Arrived(), 10000);
    bool timeOut = true;
    m_answer = keeper.Take(&timeOut);
    QVERIFY(!timeOut);
    m_page->OnQueryPictureNotify(m_answer.get(), false);
}

int TestDevicePicturePage::ShownSecond(int* channel) const
{
    Sim::FrameTag tag;
    if (!Sim::DecodeFrameTag(m_page->Scene()->Background().toImage(), &tag) ||
        tag.deviceHash != Sim::DeviceHash(QLatin1String(kSerial)))
        return -1;
    if (channel)
        *channel = tag.channel;
    return int(tag.secondOfDay);
}

int TestDevicePicturePage::SecondOfDay(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).time().msecsSinceStartOfDay() / 1000;
}

QString TestDevicePicturePage::CachePath(int number) const
{
    return QStringLiteral("./TempPictures/") + FieldText(m_page->Downloads().at(number).szCacheFileName);
}

void TestDevicePicturePage::pictureAnswerIsListedAndTheFirstShown()
{
    QVERIFY(Start());
    ListFromRecorder({0, 1});
    QVERIFY(RecordQuerySite::NoticeTexts().contains(QStringLiteral("Query pictures success!")));

    // Numbered over both channels in answer order, each with its picture and download record.
    const auto& pictures = m_page->Pictures();
    QCOMPARE(int(pictures.size()), m_expected.size());
    QCOMPARE(int(m_page->Downloads().size()), m_expected.size());
    std::string deviceName;
    std::string channelName;
    for (int n = 0; n < m_expected.size(); ++n) {
        const int channel = n < m_firstOfChannel1 ? 0 : 1;
        QCOMPARE(GetDeviceChannelNames(ChannelId(channel).toStdString(), deviceName, channelName), 0);
        const Nexa::PictureRecord& picture = pictures.at(n);
        const QString stamp = QDateTime::fromSecsSinceEpoch(m_expected[n].timeSecs).toString("yyyyMMddhhmmss");
        const QString name = QStringLiteral("Yard Recorder_%1_main_%2.jpg").arg(QString::fromStdString(channelName), stamp);
        QCOMPARE(picture.nPictureId, n);
        QCOMPARE(picture.nCaptureTime, m_expected[n].timeSecs);
        QCOMPARE(qint64(picture.nSize), m_expected[n].sizeBytes);
        QCOMPARE(FieldText(picture.szFolder), QStringLiteral("./TempPictures/"));
        QCOMPARE(FieldText(picture.szFileName), name);
        QCOMPARE(FieldText(picture.szDeviceId), QString::number(m_recorder));
        QCOMPARE(FieldText(picture.szChannelId), ChannelId(channel));
        QCOMPARE(FieldText(picture.szDeviceName), QStringLiteral("Yard Recorder"));
        const OrbSdk::tagTal_NET_RECORDFILE_INFO_EX& download = m_page->Downloads().at(n);
        QCOMPARE(FieldText(download.szCacheFileName), name);
        QCOMPARE(FieldText(download.szCameraId), ChannelId(channel));
        QCOMPARE(FieldText(download.stuRecord.szFileName), QString::fromStdString(m_expected[n].fileName));
    }
    QCOMPARE(m_page->ResultPanel()->ItemLayout()->Count(), m_expected.size());

    // Within a tick the first shown picture is fetched alone and shown: its frame is the picture's second.
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));
    QCOMPARE(m_page->CurrentPicture(), 0);
    QCOMPARE(QDir(QStringLiteral("./TempPictures")).entryList(QDir::Files), QStringList{pictures.at(0).szFileName});
    QCOMPARE(m_page->ResultPanel()->CurrentPicture(), 0);
    QTRY_VERIFY(!m_page->ui.pictureOperatorToolBar->ui.btnPrevious->isEnabled());
    QVERIFY(m_page->ui.pictureOperatorToolBar->ui.btnNextPicture->isEnabled());
    QVERIFY(m_page->FileListButton()->isEnabled());
    // Fitted: the whole picture inside the viewer.
    const QRectF shown = m_page->ui.pictureShowView->mapFromScene(m_page->Scene()->sceneRect()).boundingRect();
    QVERIFY(m_page->ui.pictureShowView->viewport()->rect().adjusted(-1, -1, 1, 1).contains(shown.toRect()));

    // The file-list button slides the panel out beside the viewer and back.
    QTest::mouseClick(m_page->FileListButton(), Qt::LeftButton);
    QVERIFY(m_page->ResultPanel()->isVisible());
    QCOMPARE(m_page->ResultPanel()->geometry(),
             QRect(600, 0, 200, 500 - m_page->ui.pictureOperatorToolBar->height()));
    QCOMPARE(m_page->FileListButton()->geometry(), QRect(587, (500 - 94) / 2, 14, 94));
    QTest::mouseClick(m_page->FileListButton(), Qt::LeftButton);
    QVERIFY(!m_page->ResultPanel()->isVisible());
    QCOMPARE(m_page->FileListButton()->x(), 787);
}

void TestDevicePicturePage::stepsAndSlideShowWalkTheShownPictures()
{
    QVERIFY(Start());
    ListFromRecorder({0, 1});
    PictureToolBar* toolBar = m_page->ui.pictureOperatorToolBar;
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));
    const int last = m_expected.size() - 1;

    // Next over every picture, across into the second channel, each one fetched and shown.
    for (int n = 1; n <= last; ++n) {
        QTest::mouseClick(toolBar->ui.btnNextPicture, Qt::LeftButton);
        QCOMPARE(m_page->CurrentPicture(), n);
        int channel = -1;
        QTRY_COMPARE(ShownSecond(&channel), SecondOfDay(m_expected[n].timeSecs));
        QCOMPARE(channel, n < m_firstOfChannel1 ? 0 : 1);
        QCOMPARE(m_page->ResultPanel()->CurrentPicture(), n);
    }
    QVERIFY(!toolBar->ui.btnNextPicture->isEnabled());
    m_page->OnShowNextPicture();
    QCOMPARE(m_page->CurrentPicture(), last);
    QVERIFY(!toolBar->ui.btnNextPicture->isEnabled());

    // Back to the first (from the cache now); Previous there changes nothing.
    for (int n = last - 1; n >= 0; --n)
        m_page->OnShowPreviousPicture();
    QCOMPARE(m_page->CurrentPicture(), 0);
    QCOMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));
    QVERIFY(!toolBar->ui.btnPrevious->isEnabled());
    m_page->OnShowPreviousPicture();
    QCOMPARE(m_page->CurrentPicture(), 0);

    // A search for the second channel hides the current picture: blanked, both steps off. Clearing it makes
    // the first shown picture current again.
    std::string deviceName;
    std::string channelName;
    QCOMPARE(GetDeviceChannelNames(ChannelId(1).toStdString(), deviceName, channelName), 0);
    QString text = QString::fromStdString(deviceName + channelName);
    m_page->ResultPanel()->OnClickFilterSearchBtn(text);
    QTRY_COMPARE(m_page->CurrentPicture(), m_firstOfChannel1);
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[m_firstOfChannel1].timeSecs));
    QString slash = QStringLiteral("no such picture");
    m_page->ResultPanel()->OnClickFilterSearchBtn(slash);
    QTRY_VERIFY(m_page->Scene()->Background().isNull());
    QVERIFY(!toolBar->ui.btnPrevious->isEnabled());
    QVERIFY(!toolBar->ui.btnNextPicture->isEnabled());
    QString all;
    m_page->ResultPanel()->OnClickFilterSearchBtn(all);
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));
    QCOMPARE(m_page->CurrentPicture(), 0);

    // The slide show steps on by itself at the chosen interval, and stops when switched off.
    toolBar->ui.cbxAutoPlayIntervalTime->setCurrentIndex(0);
    toolBar->ui.btnAutoPlay->setChecked(true);
    QTRY_COMPARE_WITH_TIMEOUT(m_page->CurrentPicture(), 2, 5000);
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[2].timeSecs));
    toolBar->ui.btnAutoPlay->setChecked(false);
}

void TestDevicePicturePage::failedAndDamagedFetches()
{
    QVERIFY(Start());
    ListFromRecorder({0});
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));

    // A cached file that is no picture is fetched again rather than shown.
    QFile damaged(CachePath(1));
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a picture");
    damaged.close();
    m_page->OnShowNextPicture();
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[1].timeSecs));
    QVERIFY(!QImage(CachePath(1)).isNull());

    // The recorder goes offline: the next fetch fails, the operator is told and sees the failure picture at
    // its own size.
    Sim::Site::Instance()->SetOnline(kSerial, false);
    RecordQuerySite::Notices()->ClearHistory();
    m_page->OnShowNextPicture();
    const QString failed = QStringLiteral("Failed to download %1").arg(FieldText(m_page->Downloads().at(2).szCacheFileName));
    QTRY_COMPARE(RecordQuerySite::NoticeTexts(), QStringList{failed});
    QCOMPARE(m_page->Scene()->sceneRect().size(), QSizeF(QPixmap(kFailedPicture).size()));
    QVERIFY(!QPixmap(kFailedPicture).isNull());
    QCOMPARE(m_page->ui.pictureShowView->transform(), QTransform());

    // Reports about a picture that is no longer current change nothing: a failure tells nothing, and a late
    // arrival does not replace what the viewer shows.
    m_page->OnDownloadPicture(0, 0);
    emit m_page->SignalShowPicture(1);
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{failed});
    QCOMPARE(m_page->Scene()->sceneRect().size(), QSizeF(QPixmap(kFailedPicture).size()));
    QCOMPARE(m_page->CurrentPicture(), 2);
}

void TestDevicePicturePage::answerNotices_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("timeOut");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("listed");
    const QString timeOut = QStringLiteral("Query time out, please check less channel or make time range short!");
    const QString none = QStringLiteral("There is no picture!");
    QTest::newRow("no answer at all") << "null" << false << QStringList() << 3;
    QTest::newRow("no channel") << "no channel" << false << QStringList{none} << 3;
    QTest::newRow("no channel, time-out") << "no channel" << true << QStringList{timeOut} << 3;
    QTest::newRow("refused") << "refused" << false << QStringList{QStringLiteral("Unauthorized!")} << 3;
    QTest::newRow("channels without pictures") << "empty" << false << QStringList{none} << 0;
    QTest::newRow("channels without pictures, time-out") << "empty" << true << QStringList{timeOut} << 0;
    QTest::newRow("pictures after a time-out") << "pictures" << true << QStringList{timeOut} << 2;
}

void TestDevicePicturePage::answerNotices()
{
    QFETCH(QString, answer);
    QFETCH(bool, timeOut);
    QFETCH(QStringList, notices);
    QFETCH(int, listed);
    QVERIFY(Start());
    const QDateTime noon(QDate(2024, 5, 6), QTime(12, 0, 0));
    auto first = MadeSet({{ChannelId(0), {noon, noon.addSecs(1), noon.addSecs(2)}}});
    m_page->OnQueryPictureNotify(first.get(), false);
    // The recorder holds no picture of that day: the first one's fetch fails and is told.
    QTRY_COMPARE(RecordQuerySite::NoticeTexts().filter(QStringLiteral("Failed to download")).size(), 1);
    RecordQuerySite::Notices()->ClearHistory();

    std::unique_ptr<Nexa::QueryRecFileSet> set;
    if (answer == QLatin1String("no channel"))
        set = MadeSet({});
    else if (answer == QLatin1String("refused"))
        set = MadeSet({{ChannelId(0), {noon}}}, 2);
    else if (answer == QLatin1String("empty"))
        set = MadeSet({{ChannelId(0), {}}, {ChannelId(1), {}}});
    else if (answer == QLatin1String("pictures"))
        set = MadeSet({{ChannelId(1), {noon, noon}}});
    m_page->OnQueryPictureNotify(set.get(), timeOut);
    QCOMPARE(RecordQuerySite::NoticeTexts(), notices);
    QCOMPARE(int(m_page->Pictures().size()), listed);
    QCOMPARE(m_page->ResultPanel()->ItemLayout()->Count(), listed);
    if (listed == 0) {
        // Nothing listed: the viewer is blanked, both steps and the file list are off.
        QTRY_VERIFY(m_page->Scene()->Background().isNull());
        QVERIFY(!m_page->ui.pictureOperatorToolBar->ui.btnPrevious->isEnabled());
        QVERIFY(!m_page->ui.pictureOperatorToolBar->ui.btnNextPicture->isEnabled());
        QVERIFY(!m_page->FileListButton()->isEnabled());
    }
}

void TestDevicePicturePage::pictureFileNames_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<int>("duplicate");
    QTest::addColumn<QString>("name");
    QTest::newRow("first of its second") << "Gate" << "Cam1" << 0 << "Gate_Cam1_main_20240131235959.jpg";
    QTest::newRow("second of its second") << "Gate" << "Cam1" << 1 << "Gate_Cam1_main_20240131235959_1.jpg";
    QTest::newRow("third of its second") << "Gate" << "Cam1" << 2 << "Gate_Cam1_main_20240131235959_2.jpg";
    QTest::newRow("slash and colon") << "A/B:C" << "Cam1" << 0 << "A_B_C_Cam1_main_20240131235959.jpg";
    // Nine characters, then the separator before the channel.
    QTest::newRow("every character no file name holds") << "\\/:*?\"<>|" << "x" << 0
                                                         << "__________x_main_20240131235959.jpg";
    QTest::newRow("no names") << "" << "" << 0 << "__main_20240131235959.jpg";
}

void TestDevicePicturePage::pictureFileNames()
{
    QFETCH(QString, device);
    QFETCH(QString, channel);
    QFETCH(int, duplicate);
    QFETCH(QString, name);
    const Nexa::TalRecordTime time = DeviceTime(QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59)));
    QCOMPARE(DevicePictureMainWgt::PictureFileName(device, channel, time, duplicate), name);
}

void TestDevicePicturePage::listingNamesCountsAndLimit()
{
    // Summer time in the workstation's zone: a picture's time is the second the device names, not an hour off.
    TimeZoneGuard zone("CET-1CEST,M3.5.0,M10.5.0/3");
    QVERIFY(Start());
    const QDateTime t(QDate(2024, 7, 1), QTime(12, 0, 0));
    auto set = MadeSet({{ChannelId(0), {t, t, t, t.addSecs(1)}}, {ChannelId(1), {t.addSecs(1), t.addSecs(1), t}}});
    m_page->OnQueryPictureNotify(set.get(), false);

    std::string deviceName;
    std::string first;
    std::string second;
    QCOMPARE(GetDeviceChannelNames(ChannelId(0).toStdString(), deviceName, first), 0);
    QCOMPARE(GetDeviceChannelNames(ChannelId(1).toStdString(), deviceName, second), 0);
    const QString a = QStringLiteral("Yard Recorder_%1_main_").arg(QString::fromStdString(first));
    const QString b = QStringLiteral("Yard Recorder_%1_main_").arg(QString::fromStdString(second));
    // The count restarts with each channel but follows the picture before, whatever its channel.
    const QStringList names{a + "20240701120000.jpg",   a + "20240701120000_1.jpg", a + "20240701120000_2.jpg",
                            a + "20240701120001.jpg",   b + "20240701120001_1.jpg", b + "20240701120001_2.jpg",
                            b + "20240701120000.jpg"};
    QCOMPARE(int(m_page->Pictures().size()), names.size());
    for (int n = 0; n < names.size(); ++n) {
        QCOMPARE(FieldText(m_page->Pictures().at(n).szFileName), names[n]);
        QCOMPARE(FieldText(m_page->Downloads().at(n).szCacheFileName), names[n]);
    }
    QCOMPARE(m_page->Pictures().at(0).nCaptureTime, t.toSecsSinceEpoch());
    QCOMPARE(m_page->Downloads().at(0).stuRecord.nChannel, 0);
    QCOMPARE(m_page->Downloads().at(4).stuRecord.nChannel, 1);
    QString file;
    QString source;
    QString time;
    dynamic_cast<DevicePictureItem*>(m_page->ResultPanel()->ItemLayout()->ItemAt(0))->GetTexts(file, source, time);
    QCOMPARE(time, QStringLiteral("2024/07/01 12:00:00"));

    // Over the listing limit: the first pictures up to it, the notice once.
    QSystem::GetInstance()->m_SystemConfig.QueryPictureShowNum = 5;
    RecordQuerySite::Notices()->ClearHistory();
    m_page->OnQueryPictureNotify(set.get(), false);
    QCOMPARE(Keys(m_page->Pictures()), std::vector<int>({0, 1, 2, 3, 4}));
    QCOMPARE(RecordQuerySite::NoticeTexts(),
             QStringList({QStringLiteral("The number of the picture over 2000, please check less channel or make "
                                         "time range short!"),
                          QStringLiteral("Query pictures success!")}));
}

void TestDevicePicturePage::exportHandsTheCheckedPicturesOn()
{
    QVERIFY(Start());
    ListFromRecorder({0, 1});
    QTRY_COMPARE(ShownSecond(), SecondOfDay(m_expected[0].timeSecs));
    auto log = std::make_shared<ExportLog>();
    m_page->SetExportDialogs(std::unique_ptr<PictureExportDialogs>(new RecordingExportDialogs(log, 1, 1000)));
    PictureQueryResultWgt* panel = m_page->ResultPanel();
    const int last = m_expected.size() - 1;
    auto check = [panel](const QList<int>& numbers) {
        for (int n : numbers)
            dynamic_cast<BackgroundItem*>(panel->ItemLayout()->ItemAt(n))->SetChecked(true);
    };

    // The toolbar's progress button shows the export dialog; with nothing checked, saving only tells so.
    m_page->ui.pictureOperatorToolBar->ui.btnOpenDownLoadDlg->click();
    QCOMPARE(log->calls, QStringList{"show"});
    log->calls.clear();
    panel->ui.btnSave->click();
    QCOMPARE(Boxes(), QStringList{QStringLiteral("Please select one file!")});
    QVERIFY(log->calls.isEmpty());

    // Checked pictures of both channels: the not yet fetched one is fetched for the export, both are handed
    // on with the confirmed folder, and the list is unchecked.
    check({0, last});
    QVERIFY(!QFileInfo::exists(CachePath(last)));
    panel->ui.btnSave->click();
    QCOMPARE(log->calls, QStringList({"mode:1", "exec", "add", "mode:0"}));
    QCOMPARE(log->folder, QStringLiteral("/media/export/"));
    QCOMPARE(Keys(log->pictures), std::vector<int>({0, last}));
    QCOMPARE(FieldText(log->pictures.at(last).szFileName), FieldText(m_page->Pictures().at(last).szFileName));
    QTRY_VERIFY(QFileInfo::exists(CachePath(last)));
    std::vector<int> checked;
    panel->GetCheckedPictures(checked);
    QVERIFY(checked.empty());
    QVERIFY(RecordQuerySite::NoticeTexts().filter(QStringLiteral("export right")).isEmpty());

    // Settings dismissed: nothing handed on, picture mode left.
    log->calls.clear();
    m_page->SetExportDialogs(std::unique_ptr<PictureExportDialogs>(new RecordingExportDialogs(log, 0, 1000)));
    check({1});
    m_page->OnSavePictures();
    QCOMPARE(log->calls, QStringList({"mode:1", "exec", "mode:0"}));
    panel->GetCheckedPictures(checked);
    QCOMPARE(checked, std::vector<int>({1}));

    // The second channel without the export right: its pictures stay behind and the operator is told.
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    QCOMPARE(users->SetUserChannelRight(users->GetUserIdByName("admin"), ChannelId(1).toUtf8().constData(), 16 | 64),
             0);
    std::string deviceName;
    std::string channelName;
    QCOMPARE(GetDeviceChannelNames(ChannelId(1).toStdString(), deviceName, channelName), 0);
    const QString refusedOne = QStringLiteral("Channel%1 has no export right!").arg(QString::fromStdString(channelName));
    const QString refusedMany =
        QStringLiteral("Channel%1 and so on have no export right!").arg(QString::fromStdString(channelName));
    log->calls.clear();
    m_page->SetExportDialogs(std::unique_ptr<PictureExportDialogs>(new RecordingExportDialogs(log, 1, 1000)));
    RecordQuerySite::Notices()->ClearHistory();
    check({0, last});
    m_page->OnSavePictures();
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{refusedOne});
    QCOMPARE(Keys(log->pictures), std::vector<int>({0, 1}));

    // Every checked picture refused: nothing handed on, picture mode left.
    log->calls.clear();
    RecordQuerySite::Notices()->ClearHistory();
    check({m_firstOfChannel1, last});
    m_page->OnSavePictures();
    QCOMPARE(RecordQuerySite::NoticeTexts(), QStringList{refusedMany});
    QCOMPARE(log->calls, QStringList({"mode:1", "exec", "mode:0"}));
}

void TestDevicePicturePage::exportBoundsAndDiskSpace()
{
    QVERIFY(Start());
    QSystem::GetInstance()->m_SystemConfig.QueryPictureShowNum = 2001;
    // 2001 pictures of 1 MB, on seconds the recorder holds no picture of (nothing to fetch).
    QList<QDateTime> times;
    const QDateTime start(QDate(2020, 2, 2), QTime(2, 2, 2));
    for (int i = 0; i < 2001; ++i)
        times << start.addSecs(i);
    auto set = MadeSet({{ChannelId(0), times}}, 0, 1024);
    m_page->OnQueryPictureNotify(set.get(), false);
    QCOMPARE(int(m_page->Pictures().size()), 2001);
    auto log = std::make_shared<ExportLog>();
    m_page->SetExportDialogs(std::unique_ptr<PictureExportDialogs>(new RecordingExportDialogs(log, 1, 100)));
    PictureQueryResultWgt* panel = m_page->ResultPanel();

    emit panel->SignalSelectAllPictureItems(true);
    m_page->OnSavePictures();
    QCOMPARE(Boxes(), QStringList{QStringLiteral("You can download 2000 pictures once at most!")});
    QVERIFY(log->calls.isEmpty());

    // 2000 go; 2000 MB on 100 MB free is told and the export goes on.
    dynamic_cast<BackgroundItem*>(panel->ItemLayout()->ItemAt(7))->SetChecked(false);
    RecordQuerySite::Notices()->ClearHistory();
    m_page->OnSavePictures();
    QCOMPARE(log->calls, QStringList({"mode:1", "exec", "add", "mode:0"}));
    QCOMPARE(int(log->pictures.size()), 2000);
    QCOMPARE(log->pictures.count(7), size_t(0));
    QCOMPARE(RecordQuerySite::NoticeTexts(),
             QStringList{QStringLiteral("The size of downloading pictures is greater than the remained disk space!")});
}

QTEST_MAIN(TestDevicePicturePage)
#include "tst_devicepicturepage.moc"
