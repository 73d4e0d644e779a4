// The live-view page's window commands over the simulated site: closing windows, snapshots and continuous
// captures that land in the capture folder, stream switch and sound.

#include <QRegularExpression>

#include "PlayBackCtrl/Query/querylocalrecord.h"
#include "commandpagefixture.h"
#include "sim/simframe.h"
#include "support/filesizelimit.h"

// A second receiver of the snapshot controller's continuous-capture results.
class RecordingCaptureListener : public Nexa::IPicAccessListener
{
public:
    // Only the multi-picture result is recorded; this callback and OnPictureNotify return 0 and
    // leave the fields alone.
    int OnCaptureResult(int, const Nexa::PicCaptureResult_t*) override { return 0; }
    // Each call appends its request id, so requests.size() tells how many results have arrived,
    // while lastFailed and lastCount hold just the latest one.
    int OnMultiCaptureResult(int requestId, int failed, const std::vector<Nexa::PicCaptureInfo_t>& pictures) override
    {
        requests.append(requestId);
        lastFailed = failed;
        lastCount = int(pictures.size());
        return 0;
    }
    int OnPictureNotify(int, int) override { return 0; }
    QList<int> requests;
    // Starts at -1, which is neither the 0 nor the 1 the tests compare with, so a result that
    // never came cannot pass for one.
    int lastFailed = -1;
    int lastCount = 0;
};

class TestCRealPlayCommand : public QObject
{
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_fixture.SetUp()); }
    void cleanup() { m_fixture.TearDown(); }
    void initRefusesNullPointers();
    void closeVideoAndCloseAll();
    void capturePictureWritesTheChannelsPicture();
    void capturedPictureIsListedByTheLocalPictureQuery();
    void capturePictureOfDewarpedWindowTakesTheShownPicture();
    void captureOfEmptyTargetTakesNothing();
    void continuousCaptureReachesListeners();
    void continuousCaptureTheDiskRefusesNamesTheFolder();
    void streamSwitchAndAudio();

private:
    // One fixture object serves all the test functions. init and cleanup set it up and tear it
    // down around each of them, and the exact counts of files, records and notifications rely on
    // nothing being left from the test before.
    CommandPageFixture m_fixture;
};

void TestCRealPlayCommand::initRefusesNullPointers()
{
    CRealPlayCommand command;
    // Three of the four pointers are valid, so the -1 comes from the single null one.
    QCOMPARE(command.Init(m_fixture.Video(), m_fixture.snapshots.get(), nullptr, m_fixture.page.get()), -1);
    // Nothing was kept: commands that need a pointer do nothing.
    command.ExecuteCommand(CRealPlayCommand::CMD_IMAGE_ADJUST);
    command.ExecuteCommand(CRealPlayCommand::CMD_CLOSE_ALL_VIDEO);
    command.ExecuteCommand(CRealPlayCommand::CMD_CAPTURE_PICTURE);
    QVERIFY(m_fixture.CapturedFiles().isEmpty());
}

void TestCRealPlayCommand::closeVideoAndCloseAll()
{
    // The arguments are window and channel. The second call leaves window 1 selected, so the close
    // command acts on it and window 0 has to play on.
    m_fixture.PlayAndSelect(0, 0);
    m_fixture.PlayAndSelect(1, 1);
    // Gives window 1 an entry among the page's open videos, so that the empty string read after
    // closing shows that the entry was taken out.
    m_fixture.page->AddOpenVideoInfo(1, m_fixture.Channel(1).toStdString(), 1);

    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CLOSE_VIDEO);
    QCOMPARE(m_fixture.Record(1).nState, 0);
    QVERIFY(m_fixture.Record(1).strCameraId.empty());
    std::string registered;
    m_fixture.page->GetOpenVideoInfo(1, registered);
    QVERIFY(registered.empty());
    QCOMPARE(m_fixture.Record(0).nState, 1);

    // Cancelled: nothing changes; confirmed: every window empties.
    QStringList asked;
    int answer = LXGUI::LXMessageBox::Cancel;
    // The hook answers in the operator's place. It captures answer by reference, so setting that
    // variable to Ok further down changes the reply without installing the hook again.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([&](const LXGUI::MessageBoxRequest& request) {
        asked << request.title + QLatin1Char('|') + request.text;
        return answer;
    });
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CLOSE_ALL_VIDEO);
    // Comparing the whole list checks title and text, and also that the command asked exactly
    // once.
    QCOMPARE(asked, QStringList{QStringLiteral("Prompt|Are you sure to close all video windows?")});
    QCOMPARE(m_fixture.Record(0).nState, 1);
    answer = LXGUI::LXMessageBox::Ok;
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CLOSE_ALL_VIDEO);
    QCOMPARE(m_fixture.Record(0).nState, 0);
    QVERIFY(!m_fixture.Video()->HasOpenedVideo());
    m_fixture.page->GetOpenVideoInfo(0, registered);
    QVERIFY(registered.empty());
}

void TestCRealPlayCommand::capturePictureWritesTheChannelsPicture()
{
    // Window and channel numbers differ on purpose: if the window number were used as the channel,
    // the decoded tag would be 2 instead of 5.
    m_fixture.PlayAndSelect(2, 5);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CAPTURE_PICTURE);
    // The file may appear after the command has returned, so the folder is polled. first() below
    // relies on the list having an entry.
    QTRY_COMPARE(m_fixture.CapturedFiles().size(), 1);
    const QString name = m_fixture.CapturedFiles().first();
    // Device and channel, stream, time, and the whole 64-bit device id.
    const QRegularExpression pattern(QStringLiteral("^Lobby Recorder_[^_]+_main_\\d{14}_@%1\\.jpg$")
                                          .arg(m_fixture.recorderId));
    QVERIFY2(pattern.match(name).hasMatch(), qPrintable(name));
    const QString path = m_fixture.captureFolder + QLatin1Char('/') + name;
    Sim::FrameTag tag;
    // The tag is read back from the saved JPEG itself, which proves whose picture it is; the file
    // name alone would not.
    QVERIFY(Sim::DecodeFrameTag(QImage(path), &tag));
    QCOMPARE(tag.channel, 5);
    QTRY_COMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Capture picture succeed")), 1);
    QCOMPARE(CommandPageFixture::Notifications()->History().last().text, m_fixture.snapshots->LastPicturePath());
    // Read without polling: once the success notification has been counted, the record is expected
    // to be stored.
    const std::vector<Nexa::PictureFileInfo_t> records = m_fixture.pictures->GetPictureRecords();
    QCOMPARE(int(records.size()), 1);
    QCOMPARE(QString::fromUtf8(records[0].szFileName), name);
    QCOMPARE(QString::fromUtf8(records[0].szChannelId), QString::fromLatin1(m_fixture.Channel(5)));
    QCOMPARE(QString::fromUtf8(records[0].szReason), QStringLiteral("daily maintain"));
}

void TestCRealPlayCommand::capturedPictureIsListedByTheLocalPictureQuery()
{
    m_fixture.PlayAndSelect(1, 3);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CAPTURE_PICTURE);
    // Waits for the notification and not just for the file, because the query below runs once and
    // its result is read immediately.
    QTRY_COMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Capture picture succeed")), 1);
    QueryLocalRecord query;
    query.SetAccessComponents(m_fixture.pictures, nullptr);
    query.QueryLocalPictures();
    // A failed QCOMPARE leaves the function, so begin() is not dereferenced on an empty result.
    QCOMPARE(int(query.Pictures().size()), 1);
    const Nexa::LocalPictureInfo_t& listed = query.Pictures().begin()->second;
    QCOMPARE(QString::fromUtf8(listed.szDirectory) + QLatin1Char('/') + QString::fromUtf8(listed.szFileName),
             m_fixture.snapshots->LastPicturePath());
    QCOMPARE(QByteArray(listed.szTitle1), QByteArray("Lobby Recorder"));
}

void TestCRealPlayCommand::capturePictureOfDewarpedWindowTakesTheShownPicture()
{
    m_fixture.PlayAndSelect(0, 3);
    // A window in a display mode is taken from the render component as shown, through the form's temporary file.
    WndPlayInfo_t record = m_fixture.Record(0);
    record.nFishMode = 0;
    // The copied record goes back whole, so the window keeps its channel and stream and differs
    // only in the mode. Mode 0 already counts as a display mode; it does not mean "off".
    m_fixture.Video()->SetWndPlayInfo(0, record);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CAPTURE_PICTURE);
    QTRY_COMPARE(m_fixture.CapturedFiles().size(), 1);
    const QString path = m_fixture.captureFolder + QLatin1Char('/') + m_fixture.CapturedFiles().first();
    QVERIFY(path.endsWith(QStringLiteral(".jpg")));
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(QImage(path), &tag));
    QCOMPARE(tag.channel, 3);
    // Once the picture is in the capture folder, the temporary file must be gone.
    QVERIFY(!QFile::exists(GetConfigDirectory() + QStringLiteral("/Capture/temp.jpg")));
    // Polled here because, unlike in the tests above, no success notification was awaited first.
    QTRY_COMPARE(int(m_fixture.pictures->GetPictureRecords().size()), 1);
}

void TestCRealPlayCommand::captureOfEmptyTargetTakesNothing()
{
    m_fixture.PlayAndSelect(0, 0);
    // Window 5 is the explicit target while window 0 plays and is selected. Falling back to the
    // selection would leave a picture and fail the test.
    m_fixture.Command()->SetTargetWnd(5);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CAPTURE_PICTURE);
    m_fixture.Command()->SetTargetWnd(-1);
    // The absence of a file cannot be polled for, so a fixed wait gives an unwanted picture time
    // to arrive before the checks.
    QTest::qWait(300);
    QVERIFY(m_fixture.CapturedFiles().isEmpty());
    QCOMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Capture picture succeed")), 0);
}

void TestCRealPlayCommand::continuousCaptureReachesListeners()
{
    RecordingCaptureListener other;
    QCOMPARE(m_fixture.snapshots->AddListener(nullptr), -1);
    // The controller is given the address of a local object, which therefore has to be removed
    // before the function ends.
    QCOMPARE(m_fixture.snapshots->AddListener(&other), 0);
    m_fixture.PlayAndSelect(1, 2);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CONTINUE_CAPTURE);
    const int pictures = Nexa::IPicAccessComponent::ContinuousCaptureCount;
    // Ten seconds instead of the default five, since the result comes only after a whole run of
    // pictures.
    QTRY_COMPARE_WITH_TIMEOUT(other.requests.size(), 1, 10000);
    QCOMPARE(other.lastFailed, 0);
    QCOMPARE(other.lastCount, pictures);
    // Each picture of the run gets its own success notification, whereas the listener gets one
    // result for all of them.
    QCOMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Continue Capture Successed!")), pictures);
    QCOMPARE(m_fixture.CapturedFiles().size(), pictures);
    for (const auto& notification : CommandPageFixture::Notifications()->History()) {
        if (notification.title == QStringLiteral("Continue Capture Successed!"))
            QVERIFY2(QFile::exists(notification.text), qPrintable(notification.text));
    }
    // A result the page did not ask for is another page's: ignored without a notification.
    QCOMPARE(m_fixture.Command()->OnMultiCaptureResult(other.requests.first(), 1, {}), -1);
    // The id passed above belongs to the finished run: once answered, a request no longer counts
    // as the page's own. Its failed argument is 1, so accepting it would have called for a failure
    // notice.
    QCOMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Prompt")), 0);
    QCOMPARE(m_fixture.snapshots->RemoveListener(&other), 0);
}

void TestCRealPlayCommand::continuousCaptureTheDiskRefusesNamesTheFolder()
{
    RecordingCaptureListener other;
    QCOMPARE(m_fixture.snapshots->AddListener(&other), 0);
    m_fixture.PlayAndSelect(1, 2);
    {
        // No file can grow past a few bytes while the pictures are taken, as on a full disk.
        FileSizeLimit full(16);
        // If the limit could not be put in place, the pictures would be written normally and the
        // failure expected below would not come.
        QVERIFY(full.IsSet());
        m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_CONTINUE_CAPTURE);
        // The wait stays inside the block so that the limit is still in force while the pictures
        // are being written, which may go on after the command returns.
        QTRY_COMPARE_WITH_TIMEOUT(other.requests.size(), 1, 10000);
    }
    QCOMPARE(other.lastFailed, 1);
    // A failed run is told once, not once for each picture.
    QCOMPARE(CommandPageFixture::Notifications()->History().size(), 1);
    QCOMPARE(CommandPageFixture::Notifications()->History().last().text,
             QStringLiteral("Continue Capture failed: the disk refused to write %1. Check that it has room and can be "
                            "written.")
                 .arg(QDir::toNativeSeparators(m_fixture.captureFolder)));
    QCOMPARE(CommandPageFixture::CountNotifications(QStringLiteral("Continue Capture Successed!")), 0);
    QCOMPARE(m_fixture.snapshots->RemoveListener(&other), 0);
}

void TestCRealPlayCommand::streamSwitchAndAudio()
{
    m_fixture.PlayAndSelect(0, 4);
    // The same command toggles the sound: the first call opens it, the second closes it.
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_AUDIO);
    QCOMPARE(m_fixture.Record(0).bSoundOpen, 1);
    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_AUDIO);
    QCOMPARE(m_fixture.Record(0).bSoundOpen, 0);

    m_fixture.Command()->ExecuteCommand(CRealPlayCommand::CMD_ASSIST_STREAM);
    // The switch finishes after the command returns, so stream type, playing state and shown
    // picture are polled in turn. The last check, channel 4, shows that the window kept its
    // channel on the new stream.
    QTRY_COMPARE(m_fixture.Record(0).nStreamType, 2);
    QTRY_COMPARE(m_fixture.Record(0).nState, 1);
    QCOMPARE(m_fixture.Record(0).bEZoom, 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(m_fixture.Video(), 0), 4);
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included at the
// end; without it the meta-object code would be missing at link time.
QTEST_MAIN(TestCRealPlayCommand)
#include "tst_crealplaycommand.moc"
