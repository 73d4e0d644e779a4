// The local record player page over a real ".vrx" recording of the synthetic camera, played by the render
// component's file ports: what a record shows when it plays, the seven speeds, single frames, backward play,
// seeking on the time bar (also before the file's times are known and outside the file), snapshots named by
// the record's time, and files picked with "Open Files".

#include <memory>
#include <vector>

#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/sliderpopupwidget.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/recordingrender.h"
#include "System/qsystem.h"
#include "lxgui/lxmenu.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxslider.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/imagiopicrec.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "support/korvanetestenv.h"

namespace {

// The recording: 250 pictures from 2026-03-02 08:00:00 local time, 40 ms apart.
const int kFrames = 250;
// Built from a date and a time without a zone, so Qt takes it as local time; the epoch seconds and
// the 08:00:00 shown by the pictures then agree on a machine in any zone.
const QDateTime kStart(QDate(2026, 3, 2), QTime(8, 0, 0));

// The render component as the page sees it, with the speed, position and file-time requests counted; the
// file-time callback can be kept back, as when a file's time report never comes.
class CountingRender : public RecordingRender
{
public:
    using RecordingRender::RecordingRender;
    // The count goes up before the call is passed on, so a request counts even when the render
    // refuses it.
    int Fast(int port) override
    {
        ++fasts;
        return RecordingRender::Fast(port);
    }
    int Slow(int port) override
    {
        ++slows;
        return RecordingRender::Slow(port);
    }
    // Keeps the raw fraction the page asked for, so a test can check the request itself and not
    // just the picture that results.
    int SetPlayPos(int port, float position) override
    {
        positions.push_back(position);
        return RecordingRender::SetPlayPos(port, position);
    }
    // When held back it returns 0, as on success, without registering anything, so the page has no
    // error to react to. The flag has to be set before the file is opened; changing it later does
    // not undo a registration.
    int SetFileTimeCallback(int port, Nexa::RenderFileTimeCallback callback, void* user) override
    {
        return withholdFileTimes ? 0 : RecordingRender::SetFileTimeCallback(port, callback, user);
    }

    // Never set back to zero: init() builds a new CountingRender for each test row, so counts
    // start from 0 there.
    int fasts = 0;
    int slows = 0;
    std::vector<float> positions;
    bool withholdFileTimes = false;
};

// Builds the list entry for a file as the page would receive it from a search. Only the path
// varies; times, channel and titles are fixed, and the snapshot test expects them again in the
// file name.
Nexa::LocalRecordInfo_t Record(const QString& path)
{
    const QFileInfo file(path);
    Nexa::LocalRecordInfo_t record;
    // A real id, different from the -1 that a file picked by hand gets.
    record.nRecordId = 7;
    record.nStartTime = kStart.toSecsSinceEpoch();
    // 250 pictures * 40 ms / 1000 = 10 seconds, the duration that the tests wait for in
    // FileDuration().
    record.nEndTime = kStart.toSecsSinceEpoch() + kFrames * VrxFixture::kFrameMs / 1000;
    // Stored folders may carry "\" separators.
    qstrncpy(record.szDirectory, file.absolutePath().replace('/', '\\').toUtf8().constData(),
             sizeof(record.szDirectory));
    qstrncpy(record.szFileName, file.fileName().toUtf8().constData(), sizeof(record.szFileName));
    // The first part, 4294967303, is 2^32 + 7 and does not fit 32 bits. The snapshot name must
    // carry it whole; cut to 32 bits it would read 7.
    qstrncpy(record.szChannelId, "4294967303$1$0$1", sizeof(record.szChannelId));
    qstrncpy(record.szTitle1, "Yard recorder", sizeof(record.szTitle1));
    qstrncpy(record.szTitle2, "Gate", sizeof(record.szTitle2));
    return record;
}

} // namespace

// Each test gets its own environment, render and page from init(), while the recordings are
// written once. Most tests begin with PlayRecord() and then work the tool bar buttons by object
// name, checking both the page's PlayState() and what the render really shows.
class TestLocalRecordPlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void recordPlaysWithItsTimesAndTitle();
    void selectionDecidesThePlayButton();
    void speedSliderSendsOneRequestPerLevel_data();
    void speedSliderSendsOneRequestPerLevel();
    void singleFramesStepAndPlayResumesAtNormalSpeed();
    void backwardPlayGoesBackAndStopTurnsItForward();
    void seekOnTheTimeBar_data();
    void seekOnTheTimeBar();
    void snapshotCarriesTheRecordsTime_data();
    void snapshotCarriesTheRecordsTime();
    void openFilesPlaysAnyRecording();
    void volumeSliderOpensSound();
    void contextMenuFollowsTheVideo();
    void fullScreenAndBack();

private:
    // The page shown with the recording listed under key 3 (the file named name), double-clicked.
    void PlayRecord(const QString& name = QStringLiteral("Yard_1.vrx"));
    // Holds the clock on the picture after the one at that offset from the start (pause, seek, one step on).
    void HoldAt(int seconds);
    // Finds a button by object name, which must match letter for letter, including spellings such
    // as "btnPalyPause"; an unknown name gives null.
    QPushButton* Bar(const char* name) const { return m_page->ToolBar()->findChild<QPushButton*>(name); }
    // Read afresh at each use, as every start can open another port. Copy it first when the port
    // is still needed after a stop.
    int Port() const { return m_page->PlayState().nPort; }
    // Time of the picture on show in epoch milliseconds. It is above 0 once a picture has been
    // shown, which PlayRecord() waits for.
    int64_t ShownMs() const { return m_render->GetShownTimeMs(Port()); }
    // Local second of the day the shown picture's tag carries; -1 when it does not read.
    int ShownTagSecond() const
    {
        Sim::FrameTag tag;
        return Sim::DecodeFrameTag(m_render->GetShownFrame(Port()), &tag) ? int(tag.secondOfDay) : -1;
    }

    // Declared first and so destroyed last, after everything that may still hold a recording open.
    QTemporaryDir m_files;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<Nexa::CRenderInstance> m_instance;
    std::unique_ptr<CountingRender> m_render;
    std::unique_ptr<QPicAccessCtrl> m_ctrl;
    // A plain pointer that the fixture never deletes; it is only used to set up the controller in
    // init().
    Nexa::IPicAccessComponent* m_pictures = nullptr;
    std::unique_ptr<LocalRecordMainWgt> m_page;
};

// The last two names differ only in the case of one letter, for the snapshot test. Where the file
// system ignores case they are one file written twice, which does no harm as both ask for the same
// number of pictures.
void TestLocalRecordPlayer::initTestCase()
{
    QVERIFY(m_files.isValid());
    for (const char* name : {"Yard_1.vrx", "Yard_main_1.vrx", "Yard_Main_1.vrx"})
        QVERIFY(VrxFixture::WriteRecording(m_files.filePath(QLatin1String(name)), kFrames));
}

void TestLocalRecordPlayer::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    QSystem::GetInstance()->m_SystemConfig.CapturePath = m_env->ConfigDir() + QStringLiteral("/Shots");
    // The folder the "Open Files" dialog is expected to start in.
    QSystem::GetInstance()->m_SystemConfig.RecordPath = m_files.path();
    m_instance.reset(new Nexa::CRenderInstance);
    Nexa::IRenderComponent* inner = m_instance->CreateRenderInstance();
    QCOMPARE(inner->Init(), 0);
    // Wraps the component just initialised. The picture component below gets the inner one
    // directly, so its calls do not add to the counts.
    m_render.reset(new CountingRender(inner));
    m_pictures = Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_pictures != nullptr);
    QCOMPARE(m_pictures->Init(inner, QFile::encodeName(m_env->ConfigDir() + "/Pictures"), 0), 0);
    m_ctrl.reset(new QPicAccessCtrl(nullptr));
    m_ctrl->SetPicAccessComponent(m_pictures);
    // Both pointers are set before the page is built, since its constructor is given neither of
    // them.
    TalClientApp().m_pRenderComponent = m_render.get();
    TalClientApp().m_pPicAccessCtrl = m_ctrl.get();
    m_page.reset(new LocalRecordMainWgt);
    m_page->resize(640, 480);
    m_page->show();
    // Clicks and the grabbed picture need a window that is really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Takes things down in the reverse order of use: the page first, while the render and controller
// it works with still exist, then the shared pointers, then the controller ahead of the database
// handler, and the wrapper ahead of the instance that made its inner component.
void TestLocalRecordPlayer::cleanup()
{
    m_page.reset();
    TalClientApp().m_pRenderComponent = nullptr;
    TalClientApp().m_pPicAccessCtrl = nullptr;
    // An answerer left in place would refer to local variables of a test that has ended.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_ctrl.reset();
    Nexa::CPicRecHandlerInstance::UninitDBHandler();
    m_render.reset();
    m_instance.reset();
    m_env.reset();
}

// Goes the way a user does: a search result arrives, then a double click on its key. A failed
// check returns from this helper only, so the calling test runs on and may report further
// failures.
void TestLocalRecordPlayer::PlayRecord(const QString& name)
{
    std::map<int, Nexa::LocalRecordInfo_t> records{{3, Record(m_files.filePath(name))}};
    m_page->OnLocalRecordResult(&records);
    m_page->OnDoubleClickLocalRecord(3);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
    QVERIFY(Port() > 0);
    // The state changes within the double click, but the first picture comes later, so this one
    // waits.
    QTRY_VERIFY(ShownMs() > 0);
}

// Leaves the page in SingleFrame, with nothing moving, so that exact times can be compared.
// HoldAt(4) ends on the picture of 08:00:04.040.
void TestLocalRecordPlayer::HoldAt(int seconds)
{
    // The button is a toggle: pressed when already paused, it would start play again.
    if (m_page->PlayState().nState == LocalPlayState::Playing)
        QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    emit m_page->TimeBar()->SignalClicked(uint(kStart.toSecsSinceEpoch() + seconds));
    // The step must wait for the seek to arrive; taken earlier, it would start from the old
    // picture.
    QTRY_COMPARE(ShownMs(), kStart.toMSecsSinceEpoch() + seconds * 1000);
    QTest::mouseClick(Bar("btnNextFrame"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::SingleFrame));
    QTRY_COMPARE(ShownMs(), kStart.toMSecsSinceEpoch() + seconds * 1000 + VrxFixture::kFrameMs);
}

void TestLocalRecordPlayer::recordPlaysWithItsTimesAndTitle()
{
    PlayRecord();
    // The folder's "\" are read as "/".
    QCOMPARE(m_page->PlayState().strFilePath, m_files.filePath(QStringLiteral("Yard_1.vrx")));
    // Waits for the file-time report. Once the duration is there the start is expected too, so the
    // next two checks do not wait.
    QTRY_COMPARE(m_page->FileDuration(), uint64_t(10));
    QCOMPARE(m_page->FileStart(), uint64_t(kStart.toSecsSinceEpoch()));
    QCOMPARE(m_page->TimeBar()->Scene()->RangeBegin(), quint32(kStart.toSecsSinceEpoch()));
    // The picture shown is the recording's, and the time bar follows it.
    QTRY_VERIFY(ShownTagSecond() >= QTime(8, 0, 0).msecsSinceStartOfDay() / 1000);
    // The position comes with the running clock, not with the start, so it is given time to move
    // into the file.
    QTRY_VERIFY(m_page->TimeBar()->Scene()->PlayPosition() >= quint32(kStart.toSecsSinceEpoch()));
    // The bit rate varies, so only its form is checked; the size must be exactly 320*240. Until
    // figures arrive the title does not match, hence the wait.
    QTRY_VERIFY2(QRegularExpression(QStringLiteral("^\\(\\d+(\\.\\d+)? kb/s, 320\\*240\\)$"))
                     .match(m_page->OverlayTitle())
                     .hasMatch(),
                 qPrintable(m_page->OverlayTitle()));
    // The index report enables the steps back and backward play.
    QTRY_VERIFY(m_page->PlayState().bFileIndexReady);
    QVERIFY(Bar("btnPreviousFrame")->isEnabled());
    QVERIFY(Bar("btnDaofang")->isEnabled());
    QCOMPARE(Bar("btnPalyPause")->toolTip(), QStringLiteral("Pause"));
    // For a person to look at.
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/localrecordplayer.png"));

    QTest::mouseClick(Bar("btnStop"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Stopped));
    // A stop must give the port back, not just halt the picture.
    QCOMPARE(m_render->GetPortCount(), 0);
    QVERIFY(m_page->OverlayTitle().isEmpty());
    QVERIFY(!Bar("btnStop")->isEnabled());
}

void TestLocalRecordPlayer::selectionDecidesThePlayButton()
{
    std::map<int, Nexa::LocalRecordInfo_t> records{{3, Record(m_files.filePath("Yard_1.vrx"))}};
    m_page->OnLocalRecordResult(&records);
    QVERIFY(!Bar("btnPalyPause")->isEnabled());
    // Any key enables play, also one the list does not hold; playing that one does nothing.
    m_page->OnClickLocalRecord(9);
    QVERIFY(Bar("btnPalyPause")->isEnabled());
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Stopped));
    QCOMPARE(m_render->GetPortCount(), 0);
    // The key -1 stands for no selection and takes the play button away again.
    m_page->OnClickLocalRecord(-1);
    QVERIFY(!Bar("btnPalyPause")->isEnabled());

    // Play, pause and play again on the selected record.
    m_page->OnClickLocalRecord(3);
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Paused));
    QCOMPARE(Bar("btnPalyPause")->toolTip(), QStringLiteral("Play"));
    // Backward play can be switched only while playing, so other tests press play before this
    // button.
    QVERIFY(!Bar("btnDaofang")->isEnabled());
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
}

// Levels run from 0 (1/8X) over 3 (1X) to 6 (8X), and each level crossed costs one request. Going
// 3 to 6 to 0 is therefore 3 fast and 6 slow requests, although the slider was set only twice.
void TestLocalRecordPlayer::speedSliderSendsOneRequestPerLevel_data()
{
    QTest::addColumn<QList<int>>("levels");
    QTest::addColumn<int>("fasts");
    QTest::addColumn<int>("slows");
    QTest::addColumn<QString>("label");
    QTest::newRow("up to 8X") << QList<int>{6} << 3 << 0 << "8X";
    QTest::newRow("8X down to 1/8X") << QList<int>{6, 0} << 3 << 6 << "1/8X";
    QTest::newRow("half speed") << QList<int>{2} << 0 << 1 << "1/2X";
    QTest::newRow("back to 1X") << QList<int>{5, 3} << 2 << 2 << "1X";
}

void TestLocalRecordPlayer::speedSliderSendsOneRequestPerLevel()
{
    QFETCH(QList<int>, levels);
    QFETCH(int, fasts);
    QFETCH(int, slows);
    QFETCH(QString, label);
    LXGUI::LXSlider* slider = m_page->SpeedPopup()->m_pSlider;
    // Without a file only the label follows.
    slider->setValue(levels.last());
    // The counts stay at 0 here, so the totals checked below come from the time after the file was
    // opened.
    QCOMPARE(m_render->fasts + m_render->slows, 0);
    QCOMPARE(Bar("btnFastPlay")->text(), label);

    PlayRecord();
    // Opening the file puts the slider back to 1X, and that move must send nothing: coming from
    // level 6 it would otherwise add 3 slow requests to the totals below.
    QCOMPARE(slider->value(), 3);
    QCOMPARE(Bar("btnFastPlay")->text(), QStringLiteral("1X"));
    for (int level : levels)
        slider->setValue(level);
    QCOMPARE(m_render->fasts, fasts);
    QCOMPARE(m_render->slows, slows);
    QCOMPARE(Bar("btnFastPlay")->text(), label);
    QCOMPARE(m_page->PlayState().nSpeedLevel, levels.last());
}

void TestLocalRecordPlayer::singleFramesStepAndPlayResumesAtNormalSpeed()
{
    PlayRecord();
    // Level 5 is 4X, chosen so that the return to 1X by the step can be seen.
    m_page->SpeedPopup()->m_pSlider->setValue(5);
    HoldAt(4);
    // A step shows 1X whatever the speed was.
    QCOMPARE(Bar("btnFastPlay")->text(), QStringLiteral("1X"));
    QCOMPARE(m_page->SpeedPopup()->m_pSlider->value(), 3);
    // This is 08:00:04.040. One step on gives 4.080, and two steps back from there give 4.000,
    // which is one picture before the held one.
    const int64_t held = ShownMs();
    QTest::mouseClick(Bar("btnNextFrame"), Qt::LeftButton);
    QTRY_COMPARE(ShownMs(), held + VrxFixture::kFrameMs);
    QTest::mouseClick(Bar("btnPreviousFrame"), Qt::LeftButton);
    QTest::mouseClick(Bar("btnPreviousFrame"), Qt::LeftButton);
    QTRY_COMPARE(ShownMs(), held - VrxFixture::kFrameMs);

    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
    QCOMPARE(m_page->PlayState().nSpeedLevel, 3);
    // Play goes on from 4.000, so passing 4.240 takes several pictures; a single step could not
    // satisfy this.
    QTRY_VERIFY(ShownMs() > held + 200);
}

void TestLocalRecordPlayer::backwardPlayGoesBackAndStopTurnsItForward()
{
    PlayRecord();
    // Backward play needs the file index, and its report comes some time after the start.
    QTRY_VERIFY(m_page->PlayState().bFileIndexReady);
    HoldAt(6);
    // HoldAt() left the page on a single frame, where the backward button cannot be used; play has
    // to run first.
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QTest::mouseClick(Bar("btnDaofang"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nBackward, 1);
    QVERIFY(!m_page->IsForward());
    // The button is checked for forward play, so unchecked means backward.
    QVERIFY(!Bar("btnDaofang")->isChecked());
    QCOMPARE(Bar("btnDaofang")->toolTip(), QStringLiteral("Playback"));
    // Backward across the decoded stretches: well before the second the seek went to.
    QTRY_VERIFY_WITH_TIMEOUT(ShownMs() < kStart.toMSecsSinceEpoch() + 4500, 10000);
    QVERIFY(ShownTagSecond() <= QTime(8, 0, 4).msecsSinceStartOfDay() / 1000);

    QCOMPARE(m_page->StopPlay(), 0);
    QVERIFY(m_page->IsForward());
    QCOMPARE(m_page->PlayState().nBackward, 0);
    // The next start plays forward again.
    m_page->OnDoubleClickLocalRecord(3);
    QVERIFY(Bar("btnDaofang")->isChecked());
    QTRY_VERIFY(ShownMs() > 0);
    // Two readings in a row show the direction: a later time than the first can only come from
    // forward play.
    const int64_t first = ShownMs();
    QTRY_VERIFY(ShownMs() > first + 200);
}

// The position is (click - start) / duration, kept within 0 and 1: 5 of 10 seconds gives 0.5, -100
// gives 0 and 100 gives 1. The end shows second 9, as the last picture lies at 249 * 40 = 9960 ms.
// Without a time report there is no duration to divide by, and the request goes to 0.
void TestLocalRecordPlayer::seekOnTheTimeBar_data()
{
    QTest::addColumn<bool>("timesReported");
    QTest::addColumn<int>("clickSeconds");
    QTest::addColumn<float>("position");
    QTest::addColumn<int>("shownSecond");
    // The "f" is needed: the column is a float, and QTest does not accept a double in its place.
    QTest::newRow("middle") << true << 5 << 0.5f << 5;
    QTest::newRow("start") << true << 0 << 0.0f << 0;
    QTest::newRow("before the file") << true << -100 << 0.0f << 0;
    QTest::newRow("after the file") << true << 100 << 1.0f << 9;
    QTest::newRow("no time report yet") << false << 5 << 0.0f << 0;
}

void TestLocalRecordPlayer::seekOnTheTimeBar()
{
    QFETCH(bool, timesReported);
    QFETCH(int, clickSeconds);
    QFETCH(float, position);
    QFETCH(int, shownSecond);
    // Must come before PlayRecord(), because the callback is registered when the file is opened.
    m_render->withholdFileTimes = !timesReported;
    PlayRecord();
    // The click is turned into a position using the duration, so it has to be known first. In the
    // row without a report there is nothing to wait for.
    if (timesReported)
        QTRY_COMPARE(m_page->FileDuration(), uint64_t(10));
    // Paused, so that the picture, the played time and the time bar change through the seek alone
    // and then stay put.
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Paused));
    emit m_page->TimeBar()->SignalClicked(uint(kStart.toSecsSinceEpoch() + clickSeconds));
    // One click makes exactly one request, and starting the file makes none.
    QCOMPARE(int(m_render->positions.size()), 1);
    QCOMPARE(m_render->positions.front(), position);
    // The picture of that time shows, and the played time and the time bar follow it.
    const int second = QTime(8, 0, shownSecond).msecsSinceStartOfDay() / 1000;
    QTRY_COMPARE(ShownTagSecond(), second);
    const uint played = uint(kStart.toSecsSinceEpoch() + shownSecond);
    QTRY_COMPARE(m_page->TimeBar()->Scene()->PlayPosition(), played);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Only the returned epoch second is compared; the six parts are just places the call needs to
    // write to.
    QCOMPARE(m_render->GetPlayedTime(Port(), &y, &mo, &d, &h, &mi, &s), int(played));
}

void TestLocalRecordPlayer::snapshotCarriesTheRecordsTime_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("stream");
    // The stream part of the name follows the file name: "main" in small letters gives "main", and
    // "Main" counts as "sub".
    QTest::newRow("main stream") << "Yard_main_1.vrx" << "main";
    QTest::newRow("a capital Main is not") << "Yard_Main_1.vrx" << "sub";
}

void TestLocalRecordPlayer::snapshotCarriesTheRecordsTime()
{
    QFETCH(QString, file);
    QFETCH(QString, stream);
    PlayRecord(file);
    QTRY_COMPARE(m_page->FileDuration(), uint64_t(10));
    // Paused before the seek, so that the snapshot is taken at exactly 08:00:05 and the time in
    // its name can be foretold.
    QTest::mouseClick(Bar("btnPalyPause"), Qt::LeftButton);
    emit m_page->TimeBar()->SignalClicked(uint(kStart.toSecsSinceEpoch() + 5));
    QTRY_COMPARE(ShownMs(), kStart.toMSecsSinceEpoch() + 5000);
    QVERIFY(m_page->CaptureSnapshot() >= 0);
    const QString folder = QSystem::GetInstance()->m_SystemConfig.CapturePath;
    // The file may appear after the call returns, so its arrival is awaited; the folder belongs to
    // this row's own environment and must hold just this one file.
    QTRY_COMPARE(QDir(folder).entryList(QDir::Files).size(), 1);
    const QString name = QDir(folder).entryList(QDir::Files).first();
    // Made up of both titles, the stream, the record's time as 20260302080005 and the channel
    // number; the text ends at the dot, leaving the image format open.
    const QString expected = QStringLiteral("Yard recorder_Gate_%1_20260302080005_@4294967303.").arg(stream);
    QVERIFY2(name.startsWith(expected), qPrintable(name));
    // The picture is the record's picture at that time.
    Sim::FrameTag tag;
    QVERIFY(Sim::DecodeFrameTag(QImage(QDir(folder).filePath(name)), &tag));
    QCOMPARE(int(tag.secondOfDay), QTime(8, 0, 5).msecsSinceStartOfDay() / 1000);
}

void TestLocalRecordPlayer::openFilesPlaysAnyRecording()
{
    const QString path = m_files.filePath(QStringLiteral("Yard_1.vrx"));
    QString seenFolder;
    // Stands in for the user, since a modal dialog would otherwise block the test. It notes the
    // folder shown, picks the recording and accepts; a dialog of another kind is rejected.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* files = qobject_cast<QFileDialog*>(dialog);
        if (files == nullptr)
            return int(QDialog::Rejected);
        seenFolder = files->directory().absolutePath();
        files->selectFile(path);
        return int(QDialog::Accepted);
    });
    QTest::mouseClick(Bar("btnOpenLocalRecord"), Qt::LeftButton);
    QCOMPARE(seenFolder, m_files.path());
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Playing));
    // A picked file belongs to no list entry, so both the record id and the key are -1.
    QCOMPARE(m_page->CurrentRecord().nRecordId, int64_t(-1));
    QCOMPARE(m_page->CurrentKey(), -1);
    QTRY_VERIFY(ShownTagSecond() >= QTime(8, 0, 0).msecsSinceStartOfDay() / 1000);
    // Stopped, the picked file cannot be played again from the play button.
    QTest::mouseClick(Bar("btnStop"), Qt::LeftButton);
    QVERIFY(!Bar("btnPalyPause")->isEnabled());

    // A file that is no recording leaves the page stopped and says so.
    const QString garbage = m_files.filePath(QStringLiteral("broken.vrx"));
    QVERIFY(VrxFixture::WriteGarbage(garbage));
    QCOMPARE(m_page->PlayLocalFile(garbage), -1);
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Stopped));
    QCOMPARE(LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History().last().text,
             QStringLiteral("Start Play failed!"));
    // The failed start must not keep the port it tried to open.
    QCOMPARE(m_render->GetPortCount(), 0);
}

void TestLocalRecordPlayer::volumeSliderOpensSound()
{
    PlayRecord();
    QVERIFY(!m_render->IsSoundOpen(Port(), 0));
    LXGUI::LXSlider* slider = m_page->VoicePopup()->m_pSlider;
    slider->setValue(30);
    QVERIFY(m_render->IsSoundOpen(Port(), 0));
    // Percent is scaled to 0..65535 and cut to a whole number: 65535 * 30 / 100 = 19660.5 gives
    // 19660. Likewise, 62 percent further down is 40631.7 and gives 40631.
    QCOMPARE(m_render->GetVolume(Port()), 19660);
    QCOMPARE(Bar("btnVoice")->toolTip(), QStringLiteral("30%"));
    QVERIFY(Bar("btnVoice")->isChecked());
    // The slider must stay where the user put it once the sound has been opened.
    QCOMPARE(slider->value(), 30);
    slider->setValue(0);
    QCOMPARE(m_render->GetVolume(Port()), 0);
    QCOMPARE(Bar("btnVoice")->toolTip(), QStringLiteral("No Voice"));
    QVERIFY(m_page->PlayState().bSoundOff);
    // The menu's switch opens it at 62 percent; a stop closes it.
    m_page->ToggleSound();
    QCOMPARE(m_render->GetVolume(Port()), 40631);
    QCOMPARE(slider->value(), 62);
    // Kept in a variable because the page's own port number cannot be relied on once play has
    // stopped.
    const int port = Port();
    m_page->StopPlay();
    QVERIFY(!m_render->IsSoundOpen(port, 0));
}

void TestLocalRecordPlayer::contextMenuFollowsTheVideo()
{
    auto action = [this](const QString& text) -> QAction* {
        for (QAction* item : m_page->ContextMenu()->actions()) {
            if (item->text() == text)
                return item;
        }
        return nullptr;
    };
    // Reads the tick from the "Scale Type" submenu; an empty text means that no item is ticked.
    auto checkedScale = [&]() {
        for (QAction* item : action(QStringLiteral("Scale Type"))->menu()->actions()) {
            if (item->isChecked())
                return item->text();
        }
        return QString();
    };
    // No video: only full screen and the scale types can be chosen; a plain recording has no fisheye items.
    m_page->UpdateContextMenu(0);
    for (QAction* item : m_page->ContextMenu()->actions()) {
        if (item->isSeparator())
            continue;
        const bool always =
            item->text() == QStringLiteral("Full Screen") || item->text() == QStringLiteral("Scale Type");
        QVERIFY2(item->isEnabled() == always, qPrintable(item->text()));
    }
    QVERIFY(!action(QStringLiteral("Fisheye Install"))->isVisible());
    QVERIFY(!action(QStringLiteral("Fisheye View"))->isVisible());
    // The scale shown is the window's, also when it was changed elsewhere.
    QCOMPARE(checkedScale(), QStringLiteral("Original Scale"));
    // Changes the window behind the menu's back. The tick moves only with the next
    // UpdateContextMenu(), so that call has to follow.
    m_page->VideoArea()->SetWndScaleType(0, 7, 0, 0);
    m_page->UpdateContextMenu(0);
    QCOMPARE(checkedScale(), QStringLiteral("16:9"));

    PlayRecord();
    m_page->UpdateContextMenu(0);
    QVERIFY(action(QStringLiteral("Close Video"))->isEnabled());
    QVERIFY(action(QStringLiteral("Audio"))->isEnabled());
    // A submenu's item reaches the page through the context menu, as a click in it does.
    for (QAction* item : action(QStringLiteral("Scale Type"))->menu()->actions()) {
        if (item->text() == QStringLiteral("4:3"))
            emit m_page->ContextMenu()->triggered(item);
    }
    // Starts at -1, so the check below also fails if the call writes nothing.
    int type = -1;
    m_page->VideoArea()->GetWndScaleType(0, &type);
    QCOMPARE(type, 3);
    // A drag without width zooms nothing.
    QCOMPARE(m_page->OnRangeSelect(0, 5, 5, 5, 40, m_page.get()), -1);
    action(QStringLiteral("Close Video"))->trigger();
    QCOMPARE(m_page->PlayState().nState, int(LocalPlayState::Stopped));
}

void TestLocalRecordPlayer::fullScreenAndBack()
{
    PlayRecord();
    // Taken before the switch, to compare with what comes back at the end.
    const QRect normal = m_page->VideoArea()->geometry();
    QTest::mouseClick(Bar("btnFullScreen"), Qt::LeftButton);
    QVERIFY(m_page->IsVideoFullScreen());
    // Entering twice keeps the geometry of the first time.
    m_page->SetVideoFullScreen(true);
    // A key other than Escape must leave full screen on. The event lives on the stack, which works
    // because the handler runs before emit returns.
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    emit m_page->VideoArea()->sgnKeyPressed(&other);
    QVERIFY(m_page->IsVideoFullScreen());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    emit m_page->VideoArea()->sgnKeyPressed(&escape);
    QVERIFY(!m_page->IsVideoFullScreen());
    // The video area must be a child of the page again, not a window of its own. The cast gives
    // both sides the same type, which QCOMPARE requires.
    QCOMPARE(m_page->VideoArea()->parentWidget(), static_cast<QWidget*>(m_page.get()));
    // Layout and window system may apply the old geometry a little later, so this check waits.
    QTRY_COMPARE(m_page->VideoArea()->geometry(), normal);
}

// Supplies main() with a QApplication, which the widgets here need.
QTEST_MAIN(TestLocalRecordPlayer)
#include "tst_localrecordplayer.moc"
