// Export from the local record player: the checked recordings go into the download folder in the format the
// settings dialog gives, through the local export dialog, each logged as "Download Record"; nothing checked,
// a cancelled dialog, files already exported and too little free space are told as the operator expects.

#include <memory>
#include <vector>

#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "PlayBackCtrl/DeviceRecordAndPicture/playctrltoolbar.h"
#include "PlayBackCtrl/DownLoad/localexportprocessdlg.h"
#include "PlayBackCtrl/DownLoad/qdownloadsetting.h"
#include "PlayBackCtrl/DownLoad/vrxfixture.h"
#include "PlayBackCtrl/LocalRecordAndPicture/localrecordmainwgt.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsingleton.h"
#include "nexa/imagiolocalfiles.h"
#include "nexa/logralogsearch.h"
#include "nexa/lumarender.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {
// Record() stamps this channel id into its entries, so the exports and log entries of this test
// all concern one channel.
const char kChannel[] = "4294967303$1$0$1";

// Describes a file on disk as the local record list would. The default size of -1 takes the real
// file size; zero or more is stored as given without touching the file, which lets a small
// recording claim to be huge. qstrncpy cuts an over-long text to the array and still ends it with
// a zero.
Nexa::LocalRecordInfo_t Record(const QString& path, int64_t size = -1)
{
    const QFileInfo file(path);
    Nexa::LocalRecordInfo_t record;
    record.nFileSize = size >= 0 ? size : file.size();
    qstrncpy(record.szDirectory, file.absolutePath().toUtf8().constData(), sizeof(record.szDirectory));
    qstrncpy(record.szFileName, file.fileName().toUtf8().constData(), sizeof(record.szFileName));
    qstrncpy(record.szChannelId, kChannel, sizeof(record.szChannelId));
    return record;
}

// The notice texts in the order they were raised since init() cleared the history. Tests compare
// the whole list, so an unexpected extra notice fails them as surely as a missing one.
QStringList Notices()
{
    QStringList texts;
    for (const auto& n : LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History())
        texts << n.text;
    return texts;
}
} // namespace

// The environment, recordings, render component and log database are set up once and shared by the
// tests, while the page, its settings and the recorded answers are new for each test. Message
// boxes and dialogs are answered through LXModalHook, so no test waits for an operator.
class TestLocalRecordExport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void nothingCheckedAsksForAFile();
    void aCancelledSettingsDialogKeepsTheChecks();
    void twoRecordsExportToMp4AndAreLogged();
    void filesAlreadyExportedAreToldAndLeftOut_data();
    void filesAlreadyExportedAreToldAndLeftOut();
    void tooLittleSpaceWarnsAndExportsAllTheSame();

private:
    // The records listed under keys 1, 2, ... and checked.
    void Check(const std::vector<Nexa::LocalRecordInfo_t>& records);
    // The settings dialog answers with OK in that format (its combo box text), or is cancelled.
    void AnswerSettings(const QString& format);
    // Type 9 is how the tests recognise the entries an export writes. The log is not cleared
    // between tests, so callers take the count before an export and compare the difference.
    std::vector<Nexa::ClientLogInfo> DownloadLogs() const
    {
        std::vector<Nexa::ClientLogInfo> found;
        for (const Nexa::ClientLogInfo& entry : m_log->GetLogs()) {
            if (entry.nLogType == 9)
                found.push_back(entry);
        }
        return found;
    }
    // Looks the dialog up among the page's children, so null means this page has not made one yet.
    // A new page in init() therefore starts without a dialog.
    LocalExportProcessDlg* ExportDlg() const { return m_page->findChild<LocalExportProcessDlg*>(); }

    // Holds the source recordings. It is declared first and so destroyed last, after everything
    // that may still have one of them open.
    QTemporaryDir m_files;
    std::unique_ptr<KorvaneTestEnv> m_env;
    Nexa::CRenderInstance m_renderInstance;
    // Held as a raw pointer: cleanupTestCase() has to uninitialise and delete it itself.
    Nexa::IClientLogSearchComponent* m_log = nullptr;
    // The page is handed this object as a raw pointer, so it must outlive m_page. Being declared
    // before it gives that order on destruction too.
    std::unique_ptr<QDownloadSetting> m_setting;
    std::unique_ptr<LocalRecordMainWgt> m_page;
    // Message boxes asked for during the current test, in order; an empty list proves that none
    // came up.
    QList<LXGUI::MessageBoxRequest> m_boxes;
    // Counts the dialogs that reached the answerer, including those it cancelled.
    int m_dialogs = 0;
    // Ends with a slash, so the tests append file names to it directly.
    QString m_folder;
};

void TestLocalRecordExport::initTestCase()
{
    QVERIFY(m_files.isValid());
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    // Two ordinary names, one with a dot inside its base name and one with no extension at all;
    // the last two test how the exported name is derived.
    for (const char* name : {"Gate_1.vrx", "Gate_2.vrx", "a.b.vrx", "rec"})
        QVERIFY(VrxFixture::WriteRecording(m_files.filePath(QLatin1String(name)), 25));
    // The download folder is one for the whole process, below the record folder.
    QSystem::GetInstance()->m_SystemConfig.RecordPath = m_env->ConfigDir() + QStringLiteral("/Record");
    m_folder = m_env->ConfigDir() + QStringLiteral("/Record/DownLoad/");
    // The component must be initialised before it is published through TalClientApp(), where the
    // page under test looks for it.
    Nexa::IRenderComponent* render = m_renderInstance.CreateRenderInstance();
    QCOMPARE(render->Init(), 0);
    TalClientApp().m_pRenderComponent = render;
    m_log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_log->Init(QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    TalClientApp().m_pClientLogSearchComponent = m_log;
}

// Takes the set-up down in reverse dependence: the application's pointers are cleared before the
// components behind them go, and the log component is deleted before the database handler it was
// created over is uninitialised.
void TestLocalRecordExport::cleanupTestCase()
{
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    m_log->UnInit();
    delete m_log;
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    ClientLogCtrl::DestroyInstance();
    m_env.reset();
}

void TestLocalRecordExport::init()
{
    // Files left by an earlier test or data row would count as already exported and change the
    // result of this one.
    QDir(m_folder).removeRecursively();
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_boxes.clear();
    m_dialogs = 0;
    // Records the request and answers with the buttons value it carried. The lambda captures this
    // object and stays installed until cleanup() removes it.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_boxes << request;
        return request.buttons;
    });
    m_setting.reset(new QDownloadSetting);
    m_page.reset(new LocalRecordMainWgt);
    // Given before any export, since the format is chosen through this object's dialog.
    m_page->SetDownloadSetting(m_setting.get());
    m_page->resize(640, 480);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// The page goes before the settings object it points to. The answerers are removed last, so a
// dialog raised while the page closes would still be answered rather than block the run.
void TestLocalRecordExport::cleanup()
{
    m_page.reset();
    m_setting.reset();
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
}

// Reports the records to the page first, then ticks each one. Keys count from 1, so records[0] is
// listed as key 1 and two records give the keys 1 and 2.
void TestLocalRecordExport::Check(const std::vector<Nexa::LocalRecordInfo_t>& records)
{
    std::map<int, Nexa::LocalRecordInfo_t> listed;
    for (size_t i = 0; i < records.size(); ++i)
        listed[int(i) + 1] = records[i];
    m_page->OnLocalRecordResult(&listed);
    for (const auto& entry : listed)
        m_page->OnCheckedLocalRecordItem(entry.first, true);
}

void TestLocalRecordExport::AnswerSettings(const QString& format)
{
    // Captures the format by value because the answerer outlives this call. An empty format means
    // cancel. Both returns must be int for the lambda's return type to be deduced, hence the cast
    // on the enum value.
    LXGUI::LXModalHook::SetDialogAnswerer([this, format](QDialog* dialog) {
        ++m_dialogs;
        if (format.isEmpty())
            return int(QDialog::Rejected);
        auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("cmbFormat"));
        // The text must match an entry exactly; findText gives -1 for an unknown one, which would
        // leave the box with no selection.
        combo->setCurrentIndex(combo->findText(format));
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        // Read after the click, so the answer is what the dialog itself decided and not an assumed
        // acceptance.
        return dialog->result();
    });
}

// The settings answerer is installed although no dialog is expected: if the page opened one
// anyway, m_dialogs would count it and the test would fail instead of hanging.
void TestLocalRecordExport::nothingCheckedAsksForAFile()
{
    AnswerSettings(QStringLiteral("MP4"));
    QTest::mouseClick(m_page->ToolBar()->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    QCOMPARE(m_boxes.size(), 1);
    QCOMPARE(m_boxes[0].title, QStringLiteral("Prompt"));
    QCOMPARE(m_boxes[0].text, QStringLiteral("Please select one file!"));
    QCOMPARE(m_dialogs, 0);
    QVERIFY(ExportDlg() == nullptr);
}

void TestLocalRecordExport::aCancelledSettingsDialogKeepsTheChecks()
{
    Check({Record(m_files.filePath("Gate_1.vrx")), Record(m_files.filePath("Gate_2.vrx"))});
    QSignalSpy cancelled(m_page.get(), &LocalRecordMainWgt::SignalCancleAllCheckedLocalRecordItems);
    AnswerSettings(QString());
    m_page->OnExportRecords();
    // Shows that the dialog really was opened and refused; without this the unchanged checks could
    // just mean that nothing had happened.
    QCOMPARE(m_dialogs, 1);
    QCOMPARE(m_page->CheckedKeys(), std::vector<int>({1, 2}));
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(ExportDlg() == nullptr);
    QVERIFY(m_boxes.isEmpty());
}

void TestLocalRecordExport::twoRecordsExportToMp4AndAreLogged()
{
    Check({Record(m_files.filePath("Gate_1.vrx")), Record(m_files.filePath("Gate_2.vrx"))});
    QSignalSpy cancelled(m_page.get(), &LocalRecordMainWgt::SignalCancleAllCheckedLocalRecordItems);
    const size_t logsBefore = DownloadLogs().size();
    AnswerSettings(QStringLiteral("MP4"));
    QTest::mouseClick(m_page->ToolBar()->findChild<QPushButton*>("btnSave"), Qt::LeftButton);
    // Checked straight after the click, before waiting for the export: the checks are dropped when
    // the recordings are handed over, not when they are finished.
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(m_page->CheckedKeys().empty());
    LocalExportProcessDlg* dialog = ExportDlg();
    QVERIFY(dialog != nullptr);
    // Conversion runs on while the event loop spins, so the files may be probed only once nothing
    // is pending.
    QTRY_COMPARE_WITH_TIMEOUT(dialog->PendingRecordCount(), 0, 30000);
    for (const char* name : {"Gate_1.mp4", "Gate_2.mp4"}) {
        const VrxFixture::Probe probe = VrxFixture::ProbeFile(m_folder + QLatin1String(name));
        // A file that merely exists is not enough: it must open and hold a video stream, and its
        // container must be MP4.
        QVERIFY2(probe.opened && probe.hasVideo, name);
        QVERIFY(probe.container.contains(QStringLiteral("mp4")));
    }
    const std::vector<Nexa::ClientLogInfo> logs = DownloadLogs();
    QCOMPARE(logs.size(), logsBefore + 2);
    QCOMPARE(QString::fromUtf8(logs.back().szLogType), QStringLiteral("Download Record"));
    QVERIFY(m_boxes.isEmpty());
    QVERIFY(Notices().isEmpty());

    // The download-list button shows the same dialog again.
    dialog->hide();
    QTest::mouseClick(m_page->ToolBar()->findChild<QPushButton*>("btnDownloadDlg"), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    // A count of one shows that the button brought back the existing dialog and did not build a
    // second.
    QCOMPARE(m_page->findChildren<LocalExportProcessDlg*>().size(), 1);
}

// Each row gives a source, a format and the name its export would take. Just the last suffix is
// replaced, so a.b.vrx becomes a.b.avi, while rec has none and gets .avi appended.
void TestLocalRecordExport::filesAlreadyExportedAreToldAndLeftOut_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("exported");
    QTest::newRow("AVI keeps the inner dot") << "a.b.vrx" << "AVI" << "a.b.avi";
    QTest::newRow("MP4") << "a.b.vrx" << "MP4" << "a.b.mp4";
    QTest::newRow("a name without a dot") << "rec" << "AVI" << "rec.avi";
    // With the player program already beside the files, its copy counts as done.
    QTest::newRow("raw with the player") << "a.b.vrx" << "Raw Format" << "a.b.vrx";
}

void TestLocalRecordExport::filesAlreadyExportedAreToldAndLeftOut()
{
    QFETCH(QString, source);
    QFETCH(QString, format);
    QFETCH(QString, exported);
    QVERIFY(QDir().mkpath(m_folder));
    // The temporary QFile closes at the end of the statement and leaves an empty file. Its name
    // alone makes the recording count as exported, and its zero size later tells whether it was
    // overwritten.
    QVERIFY(QFile(m_folder + exported).open(QIODevice::WriteOnly));
    QVERIFY(QFile(m_folder + QStringLiteral("Viewer_Eng.exe")).open(QIODevice::WriteOnly));
    Check({Record(m_files.filePath(source))});
    QSignalSpy cancelled(m_page.get(), &LocalRecordMainWgt::SignalCancleAllCheckedLocalRecordItems);
    const size_t logsBefore = DownloadLogs().size();
    AnswerSettings(format);
    m_page->OnExportRecords();
    // The notice names the target file, not the source recording.
    QCOMPARE(Notices(), QStringList({QStringLiteral("The file : %1 has been exported!").arg(exported)}));
    // A recording that is left out still loses its check, just like one that is exported.
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(m_page->CheckedKeys().empty());
    QCOMPARE(DownloadLogs().size(), logsBefore);
    QVERIFY(ExportDlg() == nullptr);
    QVERIFY(m_boxes.isEmpty());
    QCOMPARE(QFileInfo(m_folder + exported).size(), 0);
}

void TestLocalRecordExport::tooLittleSpaceWarnsAndExportsAllTheSame()
{
    // Two recordings of a petabyte each, one of them already exported: together they exceed any disk.
    QVERIFY(QDir().mkpath(m_folder));
    QVERIFY(QFile(m_folder + QStringLiteral("Gate_1.mp4")).open(QIODevice::WriteOnly));
    // Widened before the shift, since 1 << 50 does not fit an int. The value is 1125899906842624
    // bytes, and two such records claim 2^51.
    const int64_t huge = int64_t(1) << 50;
    Check({Record(m_files.filePath("Gate_1.vrx"), huge), Record(m_files.filePath("Gate_2.vrx"), huge)});
    const size_t logsBefore = DownloadLogs().size();
    AnswerSettings(QStringLiteral("MP4"));
    m_page->OnExportRecords();
    // The order matters: the exported file is told first, then the lack of space. The second
    // notice is a warning and stops nothing, as the wait for Gate_2 below shows.
    QCOMPARE(Notices(), QStringList({QStringLiteral("The file : Gate_1.mp4 has been exported!"),
                                     QStringLiteral("The size of downloading record is greater than the remained "
                                                    "disk space!")}));
    // Only the recording handed on is logged.
    QCOMPARE(DownloadLogs().size(), logsBefore + 1);
    LocalExportProcessDlg* dialog = ExportDlg();
    QVERIFY(dialog != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(dialog->PendingRecordCount(), 0, 30000);
    QVERIFY(VrxFixture::ProbeFile(m_folder + QStringLiteral("Gate_2.mp4")).hasVideo);
    // Still empty, so the file already there was skipped and not written again.
    QCOMPARE(QFileInfo(m_folder + QStringLiteral("Gate_1.mp4")).size(), 0);
}

QTEST_MAIN(TestLocalRecordExport)
#include "tst_localrecordexport.moc"
