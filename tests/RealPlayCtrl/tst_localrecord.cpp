// Local recording of live windows on the live-view page against the simulated site: the page's own record
// session, the file it gives under the record path, what happens when a record cannot start, and a page
// that goes while its windows record.

#include <memory>

#include <QDate>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/LocalRecordAndPicture/picaccessforrecord.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "View/Common/channelidfunc.h"
#include "media/vrxreader.h"
#include "monitorpagefixture.h"
#include "sim/simframe.h"

namespace {

// Frames of a record file and the channel the first one shows (-1 when its tag does not read).
int CountFrames(const QString& path, int* channel)
{
    Media::VrxReader reader;
    if (!reader.Open(path))
        return 0;
    int count = 0;
    QImage frame;
    int64_t time = 0;
    while (reader.ReadFrame(&frame, &time)) {
        if (count++ == 0) {
            Sim::FrameTag tag;
            *channel = Sim::DecodeFrameTag(frame, &tag) ? tag.channel : -1;
        }
    }
    return count;
}

} // namespace

class TestLocalRecord : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void folderOfARecord_data();
    void folderOfARecord();
    void recordsTheSelectedWindowIntoAFile();
    void recordGetsAPictureBesideIt();
    void recordThatCannotStartGivesBackItsStream_data();
    void recordThatCannotStartGivesBackItsStream();
    void closingAPageStopsItsRecordsFirst();
    void pageChangeStopsTheRecordsItCloses();

private:
    // The window plays the channel, is selected and starts recording.
    void StartRecording(int wnd, int channel);
    // The record folder of the recorder's channel with the root, today.
    QString FolderOf(const QString& root, int channel) const
    {
        return QRealMonitorDlg::LocalRecordFolder(root, GetDeviceNameById(m_fx->recorder),
                                                  GetChannelNameByNo(m_fx->recorder, channel, 1, -1),
                                                  QDate::currentDate(), m_fx->recorder);
    }

    std::unique_ptr<MonitorPageFixture> m_fx;
    std::unique_ptr<QPicAccessCtrl> m_snapshots;
};

void TestLocalRecord::init()
{
    m_fx.reset(new MonitorPageFixture);
    QVERIFY(m_fx->Start());
    QVERIFY(m_fx->NewPage());
}

void TestLocalRecord::cleanup()
{
    if (m_fx)
        m_fx->page.reset();
    m_snapshots.reset();
    TalClientApp().m_pPicAccessCtrl = nullptr;
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
    m_fx.reset();
}

void TestLocalRecord::StartRecording(int wnd, int channel)
{
    LivePlayFixture::Play(m_fx->Ctrl(), wnd, m_fx->Channel(channel));
    QCOMPARE(m_fx->Ctrl()->SetSelectedWnd(wnd), 0);
    QCOMPARE(m_fx->page->ToggleLocalRecord(wnd), 0);
}

void TestLocalRecord::folderOfARecord_data()
{
    QTest::addColumn<QString>("root");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("folder");
    QTest::newRow("names cleaned, one trailing separator dropped")
        << "D:\\Rec\\" << "Gate:1" << "Cam/2" << qint64(7) << "D:/Rec/Gate_1_Cam_2_20261216@7/";
    QTest::newRow("every forbidden character")
        << "/data/rec" << "a\\b*c?d\"e<f>g|h" << "x" << qint64(1) << "/data/rec/a_b_c_d_e_f_g_h_x_20261216@1/";
    QTest::newRow("device id beyond 32 bits")
        << "/r/" << "NVR" << "Cam 1" << qint64(0x100000007LL) << "/r/NVR_Cam 1_20261216@4294967303/";
    // 99 bytes at most, and a two-byte character is not split.
    QTest::newRow("long name cut") << "/r" << QString(98, QLatin1Char('d')) + QString::fromUtf8("\xc3\xa9xyz")
                                   << "c" << qint64(2) << "/r/" + QString(98, QLatin1Char('d')) + "_c_20261216@2/";
}

void TestLocalRecord::folderOfARecord()
{
    QFETCH(QString, root);
    QFETCH(QString, device);
    QFETCH(QString, channel);
    QFETCH(qint64, id);
    QFETCH(QString, folder);
    QCOMPARE(QRealMonitorDlg::LocalRecordFolder(root, device.toStdString(), channel.toStdString(),
                                                QDate(2026, 12, 16), id),
             folder);
}

void TestLocalRecord::recordsTheSelectedWindowIntoAFile()
{
    QSignalSpy states(m_fx->page.get(), &QRealMonitorDlg::sgnUpdateLocalRecState);
    StartRecording(3, 2);
    QVERIFY(MonitorPageFixture::Told(QStringLiteral("text"), QStringLiteral("Window4 local record start.")));
    // A session of the page's own beside the window's.
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 2);
    // The record button turns on with the record session's first picture only.
    QTRY_COMPARE(m_fx->Record(3).bRecording, 1);
    QCOMPARE(states.first(), QVariantList({3, 1}));

    const QString folder = FolderOf(m_fx->RecordPath(), 2);
    QTRY_COMPARE(m_fx->RecordFiles().size(), 1);
    QCOMPARE(QFileInfo(m_fx->RecordFiles().first()).absolutePath() + "/", folder);
    QTRY_VERIFY(QFileInfo(m_fx->RecordFiles().first()).size() > 0);
    QTest::qWait(200);

    // The same button stops it: the file is told and ends whole.
    QCOMPARE(m_fx->page->ToggleLocalRecord(3), 0);
    QTRY_COMPARE(m_fx->Record(3).bRecording, 0);
    QCOMPARE(states.last(), QVariantList({3, 0}));
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 1);
    QCOMPARE(MonitorPageFixture::RecordNotices(), m_fx->RecordFiles());
    int channel = -1;
    QVERIFY(CountFrames(m_fx->RecordFiles().first(), &channel) >= 1);
    QCOMPARE(channel, 2);
    QCOMPARE(m_fx->Record(3).nState, 1);

    // A window that never recorded stops quietly.
    states.clear();
    MonitorPageFixture::Notices()->ClearHistory();
    QCOMPARE(m_fx->page->StopLocalRecord(5), 0);
    QCOMPARE(states.size(), 1);
    QCOMPARE(states.first(), QVariantList({5, 0}));
    QVERIFY(MonitorPageFixture::Notices()->History().isEmpty());
}

void TestLocalRecord::recordGetsAPictureBesideIt()
{
    // The application's snapshot controller, which the page takes when it is made.
    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures != nullptr);
    m_snapshots.reset(new QPicAccessCtrl(nullptr));
    m_snapshots->SetPicAccessComponent(pictures);
    TalClientApp().m_pPicAccessCtrl = m_snapshots.get();
    QVERIFY(m_fx->NewPage());
    QSignalSpy results(m_snapshots->GetPicAccessForRecord(), &PicAccessForRecord::SignalCaptureResult);

    StartRecording(2, 4);
    QTRY_COMPARE(results.size(), 1);
    QVERIFY(results.first().at(1).toBool());
    const QString path = results.first().at(2).toString();
    const QFileInfo picture(path);
    QCOMPARE(picture.absolutePath() + "/", FolderOf(m_fx->RecordPath(), 4));
    const QString name = QStringLiteral("%1_%2_main_").arg(QString::fromUtf8(GetDeviceNameById(m_fx->recorder).c_str()),
                                                           QString::fromUtf8(GetChannelNameByNo(m_fx->recorder, 4, 1, -1).c_str()));
    QVERIFY2(picture.fileName().startsWith(name) && picture.fileName().endsWith(".jpg"), qPrintable(path));
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(QImage(path, "JPG"), &tag));
    QCOMPARE(tag.channel, 4);
    QCOMPARE(m_fx->page->ToggleLocalRecord(2), 0);
    QTRY_COMPARE(m_fx->Record(2).bRecording, 0);
}

void TestLocalRecord::recordThatCannotStartGivesBackItsStream_data()
{
    QTest::addColumn<int>("failure");     // the record-access component's test mode
    QTest::addColumn<int>("folderLength"); // 0: the usual record path
    QTest::addColumn<QString>("told");    // empty: it records
    const QString failed = QStringLiteral("Window1 local record failed.");
    QTest::newRow("folder of 251 characters") << 0 << 251
                                              << "Window1 local record failed, the file path is too long! ";
    QTest::newRow("folder of 250 characters") << 0 << 250 << QString();
    QTest::newRow("record refused") << 1 << 0 << failed;
    QTest::newRow("record not running") << 2 << 0 << failed;
    QTest::newRow("file fails at its first picture") << 3 << 0 << failed;
}

void TestLocalRecord::recordThatCannotStartGivesBackItsStream()
{
    QFETCH(int, failure);
    QFETCH(int, folderLength);
    QFETCH(QString, told);
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(failure);
    if (folderLength > 0) {
        // Padding folders of the root, so that the record folder is exactly that long.
        QString root = m_fx->RecordPath();
        const int missing = folderLength - FolderOf(root, 0).size();
        QVERIFY(missing > 4);
        root += QLatin1Char('/') + QString(missing / 2 - 1, QLatin1Char('p'));
        root += QLatin1Char('/') + QString(missing - missing / 2 - 1, QLatin1Char('q'));
        QCOMPARE(FolderOf(root, 0).size(), folderLength);
        QSystem::GetInstance()->m_SystemConfig.RecordPath = root;
    }

    StartRecording(0, 0);
    if (told.isEmpty()) {
        QTRY_COMPARE(m_fx->Record(0).bRecording, 1);
        QTRY_COMPARE(m_fx->RecordFiles().size(), 1);
        QCOMPARE(m_fx->page->StopLocalRecord(0), 0);
        QCOMPARE(m_fx->live->stream->GetSessionCount(), 1);
        return;
    }
    QTRY_VERIFY(MonitorPageFixture::Told(QStringLiteral("text"), told));
    // Only the window's own session stays; the window plays on without recording.
    QTRY_COMPARE(m_fx->live->stream->GetSessionCount(), 1);
    QTRY_COMPARE(m_fx->Record(0).bRecording, 0);
    QCOMPARE(m_fx->Record(0).nState, 1);
    QVERIFY(m_fx->RecordFiles().isEmpty());

    // Nothing is left pending: the next press starts afresh.
    Nexa::CRecordAccessInstance::SetRecordFailureForTest(0);
    QSystem::GetInstance()->m_SystemConfig.RecordPath = m_fx->RecordPath();
    QCOMPARE(m_fx->page->ToggleLocalRecord(0), 0);
    QTRY_COMPARE(m_fx->Record(0).bRecording, 1);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 2);
}

void TestLocalRecord::closingAPageStopsItsRecordsFirst()
{
    StartRecording(0, 1);
    StartRecording(1, 4);
    QTRY_COMPARE(m_fx->Record(0).bRecording, 1);
    QTRY_COMPARE(m_fx->Record(1).bRecording, 1);
    QTRY_COMPARE(m_fx->RecordFiles().size(), 2);
    for (const QString& file : m_fx->RecordFiles())
        QTRY_VERIFY(QFileInfo(file).size() > 0);
    QTest::qWait(200);
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 4);

    m_fx->page.reset();
    QCOMPARE(m_fx->live->stream->GetSessionCount(), 0);
    QStringList told = MonitorPageFixture::RecordNotices();
    QStringList files = m_fx->RecordFiles();
    told.sort();
    files.sort();
    QCOMPARE(told, files);
    QList<int> channels;
    for (const QString& file : files) {
        int channel = -1;
        QVERIFY(CountFrames(file, &channel) >= 1);
        channels << channel;
    }
    std::sort(channels.begin(), channels.end());
    QCOMPARE(channels, QList<int>({1, 4}));
}

void TestLocalRecord::pageChangeStopsTheRecordsItCloses()
{
    m_fx->page->SetRightBar(new QRealRightBar(m_fx->page.get()));
    StartRecording(0, 1);
    QTRY_COMPARE(m_fx->Record(0).bRecording, 1);
    QTRY_COMPARE(m_fx->RecordFiles().size(), 1);

    // Paging closes every window: the recording ends with it and is reported, and no stream runs on unseen.
    m_fx->page->OnChangeCurrentWndPage(1);
    QCOMPARE(MonitorPageFixture::RecordNotices(), m_fx->RecordFiles());
    QTRY_COMPARE(m_fx->live->stream->GetSessionCount(), 0);
    QCOMPARE(m_fx->Record(0).nState, 0);
}

QTEST_MAIN(TestLocalRecord)
#include "tst_localrecord.moc"
