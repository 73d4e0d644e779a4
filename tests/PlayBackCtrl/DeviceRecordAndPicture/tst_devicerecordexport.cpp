// Export from the record page: ticked record files and cut time spans become tasks of the page's download
// list under their export names, refused without the export right or the disk space, and never twice.

#include <memory>

#include <QComboBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include "facetta/lxstandarditemmodelex.h"
#include "lxgui/lxmodalhook.h"
#include "nexa/lumarender.h"
#include "orbsdk/iorbsdkmodules.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicerecordmainwgt.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playbackctrl_wnd_info.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/qvideoplaydlgex.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/recordpagefixture.h"
#include "PlayBackCtrl/DeviceRecordAndPicture/timeprogressbar.h"
#include "PlayBackCtrl/DownLoad/cplaybackdownloadlistdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "sim/simrecords.h"
#include "wkl/dmutex.h"

namespace {
// The tests rely on these values: the recorder's name is passed to StartPlayback and opens the
// expected export names, the user "admin" is the one whose rights are changed, and the two
// channels fill windows 0 and 1. A change here must be repeated in those places.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Quay Recorder" serial="HST-NVR-7" address="10.8.0.7" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Quay"/>
  </Device>
</SimSite>
)";

Nexa::TalRecordTime At(int y, int mo, int d, int h, int mi, int s)
{
    Nexa::TalRecordTime t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

// Gives the epoch seconds of h:m local time on the day before the current date, so a span such as
// 08:00 to 12:00 is wholly in the past at whatever hour the test runs.
int64_t Today(int h, int m)
{
    return QDateTime(QDate::currentDate().addDays(-1), QTime(h, m)).toSecsSinceEpoch();
}
} // namespace

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// data row. The download component, the settings dialog and the export folder live through the
// whole run, so whatever a test leaves in them is seen by the next one. The page is built anew in
// each test, which is why row counts are compared with absolute numbers.
class TestDeviceRecordExport : public QObject, public RecordPagePlayback
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void exportNames_data();
    void exportNames();
    void clipPiecesAndSizeEstimate();
    void tickedRecordsBecomeRowsOnce();
    void diskSpaceRefusalKeepsTheTicks_data();
    void diskSpaceRefusalKeepsTheTicks();
    void noExportRightRefusesTheTickedRecords();
    void finishedDuplicateIsSkippedUnlessTheFormatDiffers();
    void secondClipPressExportsTheCutSpan();
    void rawExportWithDefaultSettingsReportsNoFailure_data();
    void rawExportWithDefaultSettingsReportsNoFailure();

private:
    // A shown page whose query gave windows 0 and 1 the records of yesterday 08:00 to 12:00.
    std::unique_ptr<DeviceRecordMainWgt> ShownPage();
    // The settings dialog answers OK with format (its text), or Cancel for an empty text.
    void AnswerSettings(const QString& format);
    // Counts the tasks in the model of the page's own download list, not those held by the
    // download component.
    int Rows(DeviceRecordMainWgt& page) const
    {
        return page.GetDownLoadListDlg()->DownloadingModel()->rowCount();
    }

    // Creates the component that m_download points to. The tests end their use of it with UnInit
    // and do not delete the pointer.
    Nexa::CDownloadInstance m_downloadInstance;
    Nexa::IDownloadComponent* m_download = nullptr;
    // Lent to each page as a bare pointer, so it has to outlive the pages. It does, because a page
    // ends with its test and this is reset in cleanupTestCase.
    std::unique_ptr<QDownloadSetting> m_setting;
    QTemporaryDir m_folder;
    // Texts of the message boxes answered since the last init. Notices are a separate channel,
    // read through NoticeTexts, and a test must look in the right one of the two.
    QStringList m_boxes;
};

// The order matters: StartPlayback comes first because Init takes m_playback, and the component is
// set up and published in TalClientApp before the settings dialog and any page are built.
void TestDeviceRecordExport::initTestCase()
{
    QVERIFY(StartPlayback(kSite, "Quay Recorder", "10.8.0.7"));
    m_download = m_downloadInstance.CreateDownloadInstance();
    QCOMPARE(m_download->Init(m_playback), 0);
    // Slow enough that nothing finishes while a test looks at its rows.
    m_download->SetTransferRate(1024);
    TalClientApp().m_pDownloadComponent = m_download;
    m_setting.reset(new QDownloadSetting);
    // Without an answerer a message box would wait for a user. This one notes the text and answers
    // 0x400 if the request offers that bit, otherwise it hands back the offered button mask as it
    // came.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request.text;
        return request.buttons & 0x400 ? 0x400 : request.buttons;
    });
}

// Takes things down in reverse: the message box answerer goes first since it captures this, then
// the dialog, then the component, and playback last because the component was initialised with it.
void TestDeviceRecordExport::cleanupTestCase()
{
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_setting.reset();
    m_download->UnInit();
    TalClientApp().m_pDownloadComponent = nullptr;
    StopPlayback();
}

// Clears both message channels, since several tests compare the complete list of notices or the
// last box. MP4 is the answer unless a test sets another one afterwards.
void TestDeviceRecordExport::init()
{
    RecordQuerySite::Notices()->ClearHistory();
    m_boxes.clear();
    AnswerSettings(QStringLiteral("MP4"));
}

// Qt Test calls this after a failed test too, so no dialog answer is carried over into the next
// one.
void TestDeviceRecordExport::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

// Installs the answer only; it is used later, when the page opens its settings dialog. That is why
// the lambda holds format and folder by value: both locals are gone by then.
void TestDeviceRecordExport::AnswerSettings(const QString& format)
{
    // finishedDuplicateIsSkippedUnlessTheFormatDiffers builds its finished task's path from this
    // same folder, trailing slash included. If one changes without the other, the duplicate is no
    // longer recognised.
    const QString folder = m_folder.path() + QStringLiteral("/exports/");
    LXGUI::LXModalHook::SetDialogAnswerer([format, folder](QDialog* dialog) {
        if (format.isEmpty())
            return int(QDialog::Rejected);
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPath"))->setText(folder);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("cmbFormat"));
        // findText gives -1 for a text the box does not offer, which would leave the box with no
        // selection, so format must match an entry exactly.
        combo->setCurrentIndex(combo->findText(format));
        // Clicking the real button runs the dialog's own acceptance code, and the click is handled
        // before mouseClick returns, so result() already holds the outcome on the next line.
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        return dialog->result();
    });
}

// Returns null when the window is not exposed in time. QVERIFY cannot be used here because it
// leaves through a plain return, so each caller checks the pointer itself.
std::unique_ptr<DeviceRecordMainWgt> TestDeviceRecordExport::ShownPage()
{
    std::unique_ptr<DeviceRecordMainWgt> page(new DeviceRecordMainWgt);
    page->SetDownloadSetting(m_setting.get());
    page->resize(1000, 700);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    GiveAnswer(*page, 2, Today(8, 0), Today(12, 0));
    // Saving works on the selected window's channel, so window 0 is what makes ChannelId(0) the
    // exported channel in the tests.
    page->GetVideoPlayDlg()->SetSelectedWnd(0);
    return page;
}

// The channel is given from zero and written from one, so 15 becomes ch16. Characters that file
// names cannot hold each turn into one underscore, while the space in "Gate 1" stays. The last row
// has all nine: backslash, slash, colon, star, question mark, quote, both angle brackets and bar.
void TestDeviceRecordExport::exportNames_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "Gate 1" << 0 << "Gate 1_ch1_20240305080000_20240305083000.vrx";
    QTest::newRow("separators") << "Cam:1/2" << 15 << "Cam_1_2_ch16_20240305080000_20240305083000.vrx";
    QTest::newRow("all nine") << "a\\b/c:d*e?f\"g<h>i|j" << 3 << "a_b_c_d_e_f_g_h_i_j_ch4_20240305080000_20240305083000.vrx";
}

void TestDeviceRecordExport::exportNames()
{
    QFETCH(QString, device);
    QFETCH(int, channel);
    QFETCH(QString, name);
    QCOMPARE(DeviceRecordMainWgt::MakeExportFileName(device, channel, At(2024, 3, 5, 8, 0, 0), At(2024, 3, 5, 8, 30, 0)),
             name);
}

// Runs on a page that is never shown and gets no query answer; the record map of window 0 is
// filled by hand, so the times and sizes are exact.
void TestDeviceRecordExport::clipPiecesAndSizeEstimate()
{
    DeviceRecordMainWgt page;
    PlayBackCtrl_Wnd_Info* info = page.WndInfo(0);
    const std::string channel = "7$1$0$0";
    info->strCameraID = channel;
    // Stores the record under its number, so a second call with the same number replaces the first
    // record. The stream change further down uses this.
    const auto add = [&](int64_t no, int64_t start, int64_t end, uint32_t kb, int32_t word, uint8_t type) {
        Nexa::TalRecordFile file;
        file.stStartTime = DeviceTime(start);
        file.stEndTime = DeviceTime(end);
        file.nFileSizeKb = kb;
        file.nChannel = word;
        file.nRecordType = type;
        info->mapRecordFile[no] = Nexa::RecordfileInfoPtr::Create(channel, no, &file);
    };
    const int64_t b = Today(10, 0);
    const int64_t e = Today(10, 20);
    add(1, Today(9, 0), b, 5000, 0x10002, 0);           // ends at the clip's begin: no piece
    add(2, Today(9, 30), Today(10, 5), 60000, 0x10002, 2);
    add(3, Today(10, 5), Today(10, 40), 70000, 0x10002, 0);
    add(4, e, Today(11, 0), 9000, 0x10002, 0);          // starts at the clip's end: no piece

    std::vector<uint64_t> begins;
    std::vector<uint64_t> ends;
    std::vector<std::string> keys;
    std::vector<int> types;
    // The clip 10:00 to 10:20 crosses the joint of records 2 and 3 at 10:05, which gives two
    // pieces, each cut to the clip's bounds. The channel word 0x10002 has 1 in its upper half and
    // 2 in its lower, matching the #1#2 at the end of the keys.
    QCOMPARE(page.SplitClipByRecords(channel.c_str(), uint64_t(b), uint64_t(e), begins, ends, keys, types), 2);
    QCOMPARE(begins, (std::vector<uint64_t>{uint64_t(b), uint64_t(Today(10, 5))}));
    QCOMPARE(ends, (std::vector<uint64_t>{uint64_t(Today(10, 5)), uint64_t(e)}));
    QCOMPARE(keys, (std::vector<std::string>{"7$1$0$0#1#2", "7$1$0$0#1#2"}));
    QCOMPARE(types, (std::vector<int>{2, 0}));
    // A clip whose end lies before its begin is reported as -1, which differs from a count of zero
    // pieces.
    QCOMPARE(page.SplitClipByRecords(channel.c_str(), uint64_t(e), uint64_t(b), begins, ends, keys, types), -1);

    uint64_t size = 0;
    int32_t word = 0;
    // Each record gives its size in proportion to the seconds it shares with the clip. Both inner
    // records last 2100 seconds; the clip covers 300 of the first (10:00 to 10:05) and 900 of the
    // second (10:05 to 10:20).
    QCOMPARE(page.EstimateClipSize(channel.c_str(), uint64_t(b), uint64_t(e), &size, &word), 0);
    // 60000 x 300 / 2100 truncated, then 70000 x 900 / 2100; the two edge records add nothing.
    QCOMPARE(size, uint64_t(8571 + 30000));
    QCOMPARE(word, 0x10002);
    // A record of another stream ends the estimate.
    add(3, Today(10, 5), Today(10, 40), 70000, 0x10003, 0);
    // The call still succeeds with what was summed before the stream changed: record 3 now carries
    // 0x10003, so only the 8571 of record 2 remain.
    QCOMPARE(page.EstimateClipSize(channel.c_str(), uint64_t(b), uint64_t(e), &size, &word), 0);
    QCOMPARE(size, uint64_t(8571));
    // No record touches 13:00 to 14:00, and the next call's span is empty; both give -1 rather
    // than a size of zero.
    QCOMPARE(page.EstimateClipSize(channel.c_str(), uint64_t(Today(13, 0)), uint64_t(Today(14, 0)), &size, &word), -1);
    QCOMPARE(page.EstimateClipSize(channel.c_str(), uint64_t(b), uint64_t(b), &size, &word), -1);
}

// Follows one set of ticks through a cancelled dialog, a successful export, a repeated export and
// an export with nothing ticked. Each step depends on the ticks and rows left by the one before.
void TestDeviceRecordExport::tickedRecordsBecomeRowsOnce()
{
    auto page = ShownPage();
    QVERIFY(page);
    const Nexa::RecFiles& zero = m_answers.back()->pRecFiles[0];
    const Nexa::RecFiles& one = m_answers.back()->pRecFiles[1];
    // Guards the indexing below, which takes three records of window 0 and one of window 1.
    QVERIFY(zero.nRecordCount >= 3 && one.nRecordCount >= 1);
    for (int j = 0; j < 3; ++j)
        page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), &zero.pFiles[j], true);
    page->OnSetPrepareDownloadingRecordInfo(ChannelId(1), &one.pFiles[0], true);

    // Cancelling the settings keeps every tick.
    AnswerSettings(QString());
    page->OnSaveRecords();
    QCOMPARE(page->PrepareDownload().size(), size_t(4));
    QCOMPARE(Rows(*page), 0);

    AnswerSettings(QStringLiteral("MP4"));
    page->OnSaveRecords();
    // Only the selected window's channel goes; the other channel's tick stays.
    QCOMPARE(Rows(*page), 3);
    QCOMPARE(page->PrepareDownload().size(), size_t(1));
    QVERIFY(page->GetDownLoadListDlg()->isVisible());
    const Nexa::PlayBackCtrl_DownLoad_InfoPtr first = page->GetDownLoadListDlg()->TaskOfRow(0, 1);
    QVERIFY(first);
    // 32 is the format value that choosing MP4 gives; the duplicate test sets the same number on
    // its finished task.
    QCOMPARE(first->nFormat, 32);
    QCOMPARE(first->bByFile, 1);
    const QString name = QString::fromLocal8Bit(first->strFilePath.c_str()).section(QLatin1Char('/'), -1);
    QVERIFY2(name.startsWith(QStringLiteral("Quay Recorder_ch1_")) && name.endsWith(QStringLiteral(".vrx")),
             qPrintable(name));
    QVERIFY(page->IsDownloading() || Rows(*page) == 3);

    // The same files ticked again are already listed: nothing is added, nothing is said.
    for (int j = 0; j < 3; ++j)
        page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), &zero.pFiles[j], true);
    RecordQuerySite::Notices()->ClearHistory();
    page->OnSaveRecords();
    QCOMPARE(Rows(*page), 3);
    QVERIFY(NoticeTexts().isEmpty());
    // With nothing ticked for the channel the operator is asked to pick a file.
    page->OnSaveRecords();
    QCOMPARE(m_boxes.last(), QStringLiteral("Please select one file!"));
}

void TestDeviceRecordExport::diskSpaceRefusalKeepsTheTicks_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1 << "The size of selected record is larger than the remained disk space!";
    QTest::newRow("several") << 2 << "The size of selected records are larger than the remained disk space!";
}

// The refusal must leave the ticks alone so that the operator can free space or choose another
// disk and save again.
void TestDeviceRecordExport::diskSpaceRefusalKeepsTheTicks()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    auto page = ShownPage();
    QVERIFY(page);
    // Records far larger than any disk (4 TB each; their sum does not wrap).
    std::vector<Nexa::TalRecordFile> huge(static_cast<size_t>(count));
    // The files differ in nothing but their address, yet each counts as a tick of its own, as the
    // size check after the save shows.
    for (auto& file : huge) {
        file.nFileSizeKb = 0xffffffffu;
        page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), &file, true);
    }
    page->OnSaveRecords();
    QCOMPARE(NoticeTexts(), QStringList{text});
    QCOMPARE(Rows(*page), 0);
    QCOMPARE(page->PrepareDownload().size(), size_t(count));
    // A second try must find the ticks again. Had the refusal dropped them, this save would ask
    // for a file to be selected.
    page->OnSaveRecords();
    QVERIFY(!m_boxes.contains(QStringLiteral("Please select one file!")));
}

// The right is checked at saving, not at ticking: the ticks are accepted without it, the save is
// refused with a single notice, and the same ticks go through once the right is back.
void TestDeviceRecordExport::noExportRightRefusesTheTickedRecords()
{
    auto page = ShownPage();
    QVERIFY(page);
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    const int admin = users->GetUserIdByName("admin");
    const QByteArray channel = ChannelId(0).toUtf8();
    int rights = 0;
    QCOMPARE(users->GetUserChannelRight(admin, channel.constData(), &rights), 0);
    // Clears only bit 128 and keeps the user's other rights, so the refusal can come from nothing
    // else.
    QCOMPARE(users->SetUserChannelRight(admin, channel.constData(), uint32_t(rights) & ~128u), 0);
    // The user manager is shared by all tests, and a failing QCOMPARE returns at once. The guard
    // gives the old rights back on that path too; after a full run it merely sets them a second
    // time.
    const auto restore = qScopeGuard([&] { users->SetUserChannelRight(admin, channel.constData(), uint32_t(rights)); });

    // Select-all reports every record of the channel as ticked, whatever the rights.
    const Nexa::RecFiles& zero = m_answers.back()->pRecFiles[0];
    // Goes through the signal of the video dialog instead of calling the page's slot, so the
    // connection between the two is tested as well.
    for (int j = 0; j < zero.nRecordCount; ++j)
        emit page->GetVideoPlayDlg()->SignalCheckedDeviceRecordItem(ChannelId(0), &zero.pFiles[j], true);
    const size_t ticked = page->PrepareDownload().size();
    QCOMPARE(int(ticked), zero.nRecordCount);
    page->OnSaveRecords();
    QCOMPARE(Rows(*page), 0);
    QCOMPARE(NoticeTexts().size(), 1);
    QVERIFY2(NoticeTexts().first().endsWith(QStringLiteral(" has no export right!")),
             qPrintable(NoticeTexts().first()));
    QCOMPARE(page->PrepareDownload().size(), ticked);

    QCOMPARE(users->SetUserChannelRight(admin, channel.constData(), uint32_t(rights)), 0);
    page->OnSaveRecords();
    QCOMPARE(Rows(*page), int(ticked));
}

// A finished task counts as a duplicate by its path and format together. The test plants one by
// hand instead of waiting for a real download.
void TestDeviceRecordExport::finishedDuplicateIsSkippedUnlessTheFormatDiffers()
{
    auto page = ShownPage();
    QVERIFY(page);
    Nexa::TalRecordFile* record = &m_answers.back()->pRecFiles[0].pFiles[0];
    const QString name = DeviceRecordMainWgt::MakeExportFileName(QStringLiteral("Quay Recorder"), 0,
                                                                 record->stStartTime, record->stEndTime);
    auto done = Nexa::PlayBackCtrl_DownLoad_InfoPtr::Create(
        1, (m_folder.path() + QStringLiteral("/exports/") + name).toStdString(), nullptr, -1, "");
    // Equals the format of the MP4 answer set in init, so the first save meets an exact duplicate.
    // The later AVI answer differs from it and the same record is accepted.
    done->nFormat = 32;
    {
        // The task map belongs to the component and is reached under its lock. The braces release
        // the lock before the page starts its save.
        wkl::DAutoLock lock(m_download->GetTaskLock());
        m_download->GetDownloadedTasks()[900001] = done;
    }
    page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), record, true);
    page->OnSaveRecords();
    QCOMPARE(NoticeTexts(), QStringList{name + QStringLiteral(" has been downloaded!")});
    QCOMPARE(Rows(*page), 0);

    page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), record, true);
    AnswerSettings(QStringLiteral("AVI"));
    page->OnSaveRecords();
    QCOMPARE(Rows(*page), 1);
    {
        wkl::DAutoLock lock(m_download->GetTaskLock());
        // The component outlives this test, so the planted task is removed; left in place, it
        // would count as a finished download for the tests that follow.
        m_download->GetDownloadedTasks().erase(900001);
    }
}

// The operator presses the clip button while the window plays, watches a few seconds and presses it again:
// the clip is what played between the presses, not the hour the cut offers by default.
void TestDeviceRecordExport::secondClipPressExportsTheCutSpan()
{
    auto page = ShownPage();
    QVERIFY(page);
    PlayBackCtrl_Wnd_Info* info = page->WndInfo(0);
    TimeProgressBar* bar = page->GetTimeProgressBar();
    QAbstractButton* clip = page->GetPlayCtrlToolBar()->ui.btnCutDownload;
    const std::vector<Sim::RecordSpan> spans = Sim::RecordsBetween(0, Today(8, 0), Today(12, 0));
    QVERIFY(!spans.empty());
    // Starts a minute into the first record, so there is recorded material on both sides of the
    // first press.
    QVERIFY(page->PlayByTime(0, QDateTime::fromSecsSinceEpoch(spans[0].startSecs + 60), -1, false));
    QVERIFY(WaitPlaying(*page, 0));
    // The first press takes its time from the playback, so it has to wait for a played time as
    // well as for the button.
    QTRY_VERIFY_WITH_TIMEOUT(info->tPlayedTime != 0 && clip->isEnabled(), 20000);
    QTest::mouseClick(clip, Qt::LeftButton);
    QCOMPARE(info->listClipBegin.size(), 1);
    // Equal begin and end lists are the mark of a first press: the cut is open and has no length
    // yet.
    QCOMPARE(info->listClipEnd, info->listClipBegin);
    const qint64 begin = info->listClipBegin.first().toSecsSinceEpoch();

    // A second window that still holds first-press marks goes along and is told it has no recording.
    PlayBackCtrl_Wnd_Info* other = page->WndInfo(1);
    // Begin and end are the same moment, 600 seconds before the real cut, so this window's span is
    // empty and brings up the notice checked at the end.
    other->listClipBegin = {QDateTime::fromSecsSinceEpoch(begin - 600)};
    other->listClipEnd = other->listClipBegin;

    // The cut grows with the playback; the bar counts the recorded seconds of the cut as it draws it.
    TimeCutRange marked;
    // The comma expression reads the range anew at each poll; without that, the condition would
    // keep testing the first values. Waiting for three seconds of cut gives the lower bound
    // checked on the file name.
    QTRY_VERIFY_WITH_TIMEOUT((bar->GetCutRange(marked), marked.end >= quint32(begin) + 3 && marked.recorded > 0),
                             20000);
    QTest::mouseClick(clip, Qt::LeftButton);
    QVERIFY(info->listClipBegin.isEmpty() && other->listClipBegin.isEmpty());
    QCOMPARE(Rows(*page), 1);
    const Nexa::PlayBackCtrl_DownLoad_InfoPtr task = page->GetDownLoadListDlg()->TaskOfRow(0, 2);
    QVERIFY(task);
    // A cut is exported by time span, where the ticked records of the other tests give tasks with
    // bByFile 1.
    QCOMPARE(task->bByFile, 0);
    QCOMPARE(task->nFormat, 32);
    TimeCutRange cut;
    bar->GetCutRange(cut);
    QCOMPARE(cut.begin, 0u);   // the bar left its cut state
    // "<device>_ch1_<begin>_<end>.vrx": from the first press to where playback was at the second.
    const QString name = QString::fromStdString(task->strFilePath).section(QLatin1Char('/'), -1);
    const QString stamp = QStringLiteral("yyyyMMddhhmmss");
    // Fields are counted from the end, so underscores in the device name do no harm. For a name
    // ending in _20240305080000_20240305083000.vrx, -2 gives the begin and -1 the end, from which
    // the extension is then cut.
    const qint64 from = QDateTime::fromString(name.section(QLatin1Char('_'), -2, -2), stamp).toSecsSinceEpoch();
    const qint64 to = QDateTime::fromString(name.section(QLatin1Char('_'), -1).section(QLatin1Char('.'), 0, 0), stamp)
                          .toSecsSinceEpoch();
    QCOMPARE(from, begin);
    // The upper bound of two minutes rules out the default hour of 3600 seconds while leaving room
    // for a slow machine.
    QVERIFY2(to - from >= 3 && to - from < 120, qPrintable(name));
    // The size offered is that of the marked seconds: the recorder records at a constant bit rate.
    QVERIFY(task->nFileSize > 0);
    // Two extra seconds allow for rounding at both ends. A cut of 4 seconds may thus be offered
    // with at most 6 seconds' worth of bytes, divided by 1024 because nFileSize is in kilobytes.
    QVERIFY2(task->nFileSize <= uint64_t(to - from + 2) * uint64_t(Sim::RecordBytesPerSecond()) / 1024,
             qPrintable(QString::number(task->nFileSize)));
    // The text is compared letter by letter with what the page reports, so its spelling must stay
    // the same in both places.
    QVERIFY(NoticeTexts().contains(
        QStringLiteral("Qurey the record of this period of time fail or the length of record is zero!")));
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// here. The slots defined below it are members declared in the class and run like the others.
QTEST_MAIN(TestDeviceRecordExport)
#include "tst_devicerecordexport.moc"

void TestDeviceRecordExport::rawExportWithDefaultSettingsReportsNoFailure_data()
{
    // The file number picks the record and also names the target folder, so the second row neither
    // repeats the first row's export nor finds a player left by it.
    QTest::addColumn<bool>("program");
    QTest::addColumn<int>("file");
    QTest::newRow("no player program") << false << 1;
    QTest::newRow("player program shipped") << true << 2;
}

// The operator only picks the raw format: the player box is left as the dialog offers it.
void TestDeviceRecordExport::rawExportWithDefaultSettingsReportsNoFailure()
{
    QFETCH(bool, program);
    QFETCH(int, file);
    // The path is built from the current directory, so the result depends on where the test is
    // started.
    const QString source = QDir::currentPath() + QStringLiteral("/Player/Viewer_Eng.exe");
    if (program) {
        QDir().mkpath(QFileInfo(source).path());
        QFile player(source);
        QVERIFY(player.open(QIODevice::WriteOnly));
        player.write("player");
    }
    // Runs in both rows; where no player was written, the removal simply fails and nothing comes
    // of it.
    auto removePlayer = qScopeGuard([source]() { QFile::remove(source); });
    const QString folder = m_folder.path() + QStringLiteral("/raw-") + QString::number(file) + QStringLiteral("/");
    QDir().mkpath(folder);
    // Replaces the MP4 answer from init. It sets only the path and the format, so the player
    // option keeps the state in which the dialog opens.
    LXGUI::LXModalHook::SetDialogAnswerer([folder](QDialog* dialog) {
        dialog->findChild<QLineEdit*>(QStringLiteral("lineEditPath"))->setText(folder);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("cmbFormat"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Raw Format")));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        return dialog->result();
    });

    auto page = ShownPage();
    QVERIFY(page);
    const Nexa::RecFiles& zero = m_answers.back()->pRecFiles[0];
    QVERIFY(zero.nRecordCount > file);
    page->OnSetPrepareDownloadingRecordInfo(ChannelId(0), &zero.pFiles[file], true);
    page->OnSaveRecords();

    QCOMPARE(Rows(*page), 1);
    QCOMPARE(page->GetDownLoadListDlg()->TaskOfRow(0, 1)->nFormat, 0);
    QVERIFY2(!m_boxes.contains(QStringLiteral("Export Korvane player failed !")), qPrintable(m_boxes.join('|')));
    // The player must appear beside the export exactly when there was one to copy. Its absence is
    // no failure, which is why the box text is checked in both rows.
    QCOMPARE(QFile::exists(folder + QStringLiteral("Viewer_Eng.exe")), program);
}
