// The client starts the local NVR program of its configuration folder.
#include <QtTest>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "wkl/dprintlog.h"
#include "View/Common/vudevefunc.h"
#include "ctalapplication.h"
#include "facetta/vudevefun.h"
#include "lxgui/lxmessagenotify.h"
#include "meridlogic/devicestore.h"
#include "lxgui/lxsingleton.h"
#include "misc/stockraresourcemanager.h"
#include "nexa/imagiopicrec.h"
#include "orvessastyle.h"
#include "qtalclientapp.h"
#include "startupfiles.h"
#include "lxgui/lxdir.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {
using TestFiles::ReadAll;
using TestFiles::WriteAll;
} // namespace

// The application object's own services and the start-up pieces around it, in one process.
class TestQTalClientApp : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs these slots in the order declared, and a slot ending in _data fills the rows
    // for the slot of the same name. They share one process, so state such as the QSystem
    // instance, the dialog answerer and the notification history can pass from one case to the
    // next unless it is reset.
    void normalSplitIndex_data();
    void normalSplitIndex();
    void configFileListFollowsOemVersion();
    void oemVersionNamesNoFileOutsideTheFolder_data();
    void oemVersionNamesNoFileOutsideTheFolder();
    void restoreAndBackupPasses();
    void dataFolders();
    void insertResourceDeletesRefusedFiles();
    void notificationsByKind();
    void buildConfigFilesNeverOverwrites();
    void translatorFileNames();
    void aRefusedStartReadsItsLanguageWithoutWriting();
    void secretLineEditsShowNoToolTip();
    void styleElidesSingleLineTexts();
    void failedStartReleasesWhatItMade();
    void damagedDeviceListIsReportedAtStart();
    void damagedStoresAreToldOfAtStartInOneBox();
    void importCopiesLeftBehindGoAtStart_data();
    void importCopiesLeftBehindGoAtStart();
    void aSafetyCopyKeptForTheOperatorOutlivesALeftImport();
};

// Eleven window counts have a layout index of their own, from 1 for 4 windows to 11 for 64. A
// count without one gives 0, the same as a single window: 5 lies between two known layouts and 65
// above the largest.
void TestQTalClientApp::normalSplitIndex_data()
{
    QTest::addColumn<unsigned>("windows");
    QTest::addColumn<int>("index");
    const std::pair<unsigned, int> table[] = {{1, 0},   {4, 1},   {5, 0},   {6, 2},   {8, 3},   {9, 4},   {13, 5},
                                              {16, 6},  {20, 7},  {25, 8},  {36, 9},  {49, 10}, {64, 11}, {65, 0}};
    // The count becomes the row's name, so a failure says which layout was wrong.
    for (const auto& row : table)
        QTest::addRow("%u", row.first) << row.first << row.second;
}

void TestQTalClientApp::normalSplitIndex()
{
    QFETCH(unsigned, windows);
    QFETCH(int, index);
    QCOMPARE(QTalClientApp::GetNormalSplitIndex(windows), index);
}

// The settings file named in OEMVersion.ini takes the place of Settings.ini at the head of the
// list. It is not added beside it, so the count stays 27 in both halves.
void TestQTalClientApp::configFileListFollowsOemVersion()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    QStringList list;
    app.GetConfigFileList(list);
    QCOMPARE(list.size(), 27);
    const QString folder = GetConfigDirectory() + QLatin1Char('/');
    QCOMPARE(list.first(), folder + QStringLiteral("Settings.ini"));
    QCOMPARE(list.last(), folder + QStringLiteral("MasterSlave.xml"));
    // The file that names the settings file is not itself on the list, so the passes that work
    // through the list leave it alone; restoreAndBackupPasses checks this for the backup.
    QVERIFY(!list.contains(folder + QStringLiteral("OEMVersion.ini")));

    // Written after the app object has already answered once: the name has to be read again at the
    // next call, not remembered from the first.
    WriteAll(folder + QStringLiteral("OEMVersion.ini"), "[NormalConfig]\nProductConfigFile=Product.ini\n");
    // Emptied so that the count below is that of the second call alone.
    list.clear();
    app.GetConfigFileList(list);
    QCOMPARE(list.size(), 27);
    QCOMPARE(list.first(), folder + QStringLiteral("Product.ini"));
    QVERIFY(!list.contains(folder + QStringLiteral("Settings.ini")));
}

// A name that is not kept falls back to Settings.ini. The test judges a name by where it leads
// once appended to the configuration folder, not by how it is spelled.
void TestQTalClientApp::oemVersionNamesNoFileOutsideTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("climbing out") << QStringLiteral("../Product.ini") << false;
    // This one begins with an ordinary folder name, so looking at the start of the name is not
    // enough. Resolved, sub/.. cancels out and the remaining ../Product.ini leaves the folder.
    QTest::newRow("climbing out from below") << QStringLiteral("sub/../../Product.ini") << false;
    // Appended and resolved, this gives the configuration folder, which is no file to restore or
    // back up.
    QTest::newRow("the folder itself") << QStringLiteral(".") << false;
    // Appended to the folder, these stay inside it.
    QTest::newRow("leading slash") << QStringLiteral("/Product.ini") << true;
    // The test puts the absolute path of the parent folder in place of %1. With the configuration
    // folder at /t/conf the name becomes /t/Product.ini, and appended it gives
    // /t/conf//t/Product.ini, still below the folder.
    QTest::newRow("absolute") << QStringLiteral("%1/Product.ini") << true;
}

void TestQTalClientApp::oemVersionNamesNoFileOutsideTheFolder()
{
    // A file beside the configuration folder, with an older copy: neither the start's restore nor the
    // exit's backup and owner rights may touch them, whatever OEMVersion.ini names.
    QFETCH(QString, name);
    QFETCH(bool, kept);
    KorvaneTestEnv env;
    QTalClientApp app;
    const QString folder = GetConfigDirectory();
    const QString beside = QDir::cleanPath(folder + QStringLiteral("/../Product.ini"));
    if (name.contains(QLatin1String("%1")))
        name = name.arg(QFileInfo(beside).absolutePath());
    // The file and its copy differ so that a wrong pass leaves a trace: Key=2 in the file would
    // mean it was restored from the copy, Key=1 in the copy that it was backed up.
    WriteAll(beside, "[Other]\nKey=1\n");
    WriteAll(beside + QStringLiteral(".bak"), "[Other]\nKey=2\n");
    // The group's read right is the mark for the third pass: if KeepSecretFilesToOwner reached
    // this copy, the right would be gone at the check near the end.
    QFile(beside + QStringLiteral(".bak")).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    WriteAll(folder + QStringLiteral("/OEMVersion.ini"),
             QStringLiteral("[NormalConfig]\nProductConfigFile=%1\n").arg(name).toUtf8());
    // The settings file a kept name gives, in the configuration folder.
    const QString product = QDir::cleanPath(folder + QLatin1Char('/') + name);
    // A kept name needs a file behind it, or the backup pass would have nothing to copy and the
    // check of its .bak could not hold.
    if (kept)
        WriteAll(product, "[Language]\nLanguageCount=1\n");
    const QString log = env.ConfigDir() + QStringLiteral("/test-log.txt");
    wkl::DPrintLog::instance()->SetFile(log.toLocal8Bit().constData());

    // The start's pass and then the two of the exit, all with the same OEMVersion.ini in place.
    app.RestoreConfigFiles();
    app.BackupConfigFiles();
    app.KeepSecretFilesToOwner();
    QStringList list;
    app.GetConfigFileList(list);
    // The log object is shared by the whole process, so it is taken off this case's file before
    // the checks, since a failing check returns from the function at once.
    wkl::DPrintLog::instance()->SetFile(nullptr);
    const QByteArray logged = ReadAll(log);
    if (kept) {
        // As the name is appended, and that file is the one backed up.
        QCOMPARE(list.first(), folder + QLatin1Char('/') + name);
        QCOMPARE(ReadAll(product + QStringLiteral(".bak")), QByteArray("[Language]\nLanguageCount=1\n"));
        QVERIFY2(!logged.contains("OEMVersion.ini"), logged.constData());
    } else {
        QCOMPARE(list.first(), folder + QStringLiteral("/Settings.ini"));
        // A refused name is not dropped silently: the log gives it as it was written, so that the
        // fallback to Settings.ini can be explained.
        QVERIFY2(logged.contains("OEMVersion.ini names " + name.toUtf8() + " as the settings file"), logged.constData());
    }
    QCOMPARE(ReadAll(beside), QByteArray("[Other]\nKey=1\n"));
    QCOMPARE(ReadAll(beside + QStringLiteral(".bak")), QByteArray("[Other]\nKey=2\n"));
    QVERIFY(QFileInfo(beside + QStringLiteral(".bak")).permissions() & QFile::ReadGroup);
    // These two lie beside the configuration folder and not in it, so the case removes them
    // itself.
    QFile::remove(beside);
    QFile::remove(beside + QStringLiteral(".bak"));
}

void TestQTalClientApp::restoreAndBackupPasses()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    const QString conf = GetConfigFilePath(QStringLiteral("TaskScheme.xml"));
    const QString oem = GetConfigFilePath(QStringLiteral("OEMVersion.ini"));
    WriteAll(conf, "<MonitorPlanScheme/>");
    WriteAll(oem, "[NormalConfig]\n");
    app.BackupConfigFiles();
    QVERIFY(QFile::exists(Facetta::VudeveFun::BackupPathOf(conf)));
    // OEMVersion.ini exists at this point, so a missing copy means it was passed over, not that
    // there was nothing to copy.
    QVERIFY(!QFile::exists(Facetta::VudeveFun::BackupPathOf(oem)));

    // A lost file comes back from its copy at the next start; a good one is left as it is.
    QFile::remove(conf);
    // This works from the copy made by BackupConfigFiles above; without that earlier pass there
    // would be nothing to bring the file back from.
    app.RestoreConfigFiles();
    QCOMPARE(ReadAll(conf), QByteArray("<MonitorPlanScheme/>"));
}

void TestQTalClientApp::dataFolders()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    app.CreateDataFolders();
    for (const char* sub : {"Organization", "Cruise", "EmapImage", "VaultorPic"})
        QVERIFY2(QFileInfo(GetConfigDirectory() + QLatin1Char('/') + QLatin1String(sub)).isDir(), sub);

    // A configured folder elsewhere gets the same folders at shutdown, with its name exactly as written.
    QSystem* system = QSystem::GetInstance();
    // The capitals matter: if the path were put in lower case on the way, the folders would appear
    // under ../other/client, which is checked below.
    const QString configured = env.ConfigDir() + QStringLiteral("/../Other/Client");
    // Just the parent is made here. The Client folder and those inside it are left for
    // RecreateDataFolders to create.
    QDir().mkpath(env.ConfigDir() + QStringLiteral("/../Other"));
    system->m_SystemConfig.ConfigPath = configured;
    // Unlike CreateDataFolders above, which is checked in the configuration directory, this pass
    // has to follow ConfigPath from the system settings.
    app.RecreateDataFolders();
    QVERIFY(QFileInfo(configured + QStringLiteral("/VaultorPic")).isDir());
    QVERIFY(!QFileInfo(env.ConfigDir() + QStringLiteral("/../other/client")).exists());
    system->m_SystemConfig.ConfigPath.clear();
    QSystem::DestroyInstance();
}

// A false result means more than a refusal: InsertResource has also deleted the picture, so a
// caller must not use the path afterwards. With the resource manager in place the same call
// returns true and the file stays.
void TestQTalClientApp::insertResourceDeletesRefusedFiles()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    const QString picture = env.ConfigDir() + QStringLiteral("/alarm.jpg");
    WriteAll(picture, "jpeg");
    // The manager has to exist before the first insert; taking it away further down is what makes
    // the second one fail.
    Stockra::CResourceManager::Instance();
    QVERIFY(app.InsertResource(picture, 30));
    QVERIFY(QFile::exists(picture));

    Stockra::CResourceManager::UnInstance();
    QVERIFY(!app.InsertResource(picture, 30));
    QVERIFY(!QFile::exists(picture));
}

void TestQTalClientApp::notificationsByKind()
{
    KorvaneTestEnv env;
    QTalClientApp app;
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    // The notifier is shared by the process. Without this, messages left by an earlier case would
    // shift the indexes and the count below.
    notify->ClearHistory();
    // The last argument picks the kind: 1 is a plain text, 2 a picture, 3 a recording and 4 a
    // file.
    app.AddNotification(QStringLiteral("Prompt"), QStringLiteral("Export successfully!"), 1);
    app.AddNotification(QStringLiteral("Capture picture succeed"), QStringLiteral("/p/a.jpg"), 2);
    app.AddNotification(QStringLiteral("Record"), QStringLiteral("/p/a.mp4"), 3);
    app.AddNotification(QStringLiteral("Export"), QStringLiteral("/p/a.xls"), 4);
    const auto shown = notify->History();
    QCOMPARE(shown.size(), 4);
    QCOMPARE(shown[0].kind, QStringLiteral("text"));
    QCOMPARE(shown[0].text, QStringLiteral("Export successfully!"));
    // A plain text does not show the title passed in, whereas the picture notification below keeps
    // its title word for word.
    QVERIFY(shown[0].title != QStringLiteral("Prompt"));
    QCOMPARE(shown[1].kind, QStringLiteral("picture"));
    QCOMPARE(shown[1].title, QStringLiteral("Capture picture succeed"));
    QCOMPARE(shown[1].text, QStringLiteral("/p/a.jpg"));
    QCOMPARE(shown[2].kind, QStringLiteral("record"));
    QCOMPARE(shown[3].kind, QStringLiteral("file"));
}

// A default file is copied into the program folder when it is missing there, and a file already
// present keeps its contents, so an operator's own changes survive a start.
void TestQTalClientApp::buildConfigFilesNeverOverwrites()
{
    KorvaneTestEnv env;
    // BuildConfigFiles is given no path, so the current folder is pointed at the test's program
    // folder before the call.
    LXGUI::LXDir::SetCurrentPath(env.ProgramDir());
    WriteAll(env.ProgramDir() + QStringLiteral("/BackupCfgFiles/Extra.xml"), "<default/>");
    WriteAll(env.ProgramDir() + QStringLiteral("/WndSplit.xml"), "<mine/>");
    BuildConfigFiles();
    QCOMPARE(ReadAll(env.ProgramDir() + QStringLiteral("/Extra.xml")), QByteArray("<default/>"));
    QCOMPARE(ReadAll(env.ProgramDir() + QStringLiteral("/WndSplit.xml")), QByteArray("<mine/>"));
}

void TestQTalClientApp::translatorFileNames()
{
    KorvaneTestEnv env;
    LXGUI::LXDir::SetCurrentPath(env.ProgramDir());
    QSystem* system = QSystem::GetInstance();
    struct Row
    {
        int language;
        const char* file;
        const char* name;
    };
    // Languages 1 and 2 give the suffixes en and ar. Number 7 stands for one without a suffix: the
    // path is still built, with nothing after the underscore.
    const Row rows[] = {{1, "LXMessageNotify_en.qm", "English"}, {2, "LXMessageNotify_ar.qm", "English"},
                        {7, "LXMessageNotify_.qm", "English"}};
    for (const Row& row : rows) {
        system->m_SettingsInfo.CurrentLanguage = row.language;
        QString path;
        // The name goes in as English and has to come out unchanged in all three rows, also for
        // language 2, whose file is the ar one.
        QString name = QStringLiteral("English");
        LoadTranslators(path, name);
        QCOMPARE(path, env.ProgramDir() + QStringLiteral("/Languages/") + QLatin1String(row.file));
        QCOMPARE(name, QLatin1String(row.name));
    }
    // The language set in the loop lives in the shared QSystem instance, so the instance is
    // dropped to keep it from later cases.
    QSystem::DestroyInstance();
}

// A start refused as a second instance speaks the operator's language, read from the settings file without
// loading the settings (which may repair and write them) or making a file that is not there.
void TestQTalClientApp::aRefusedStartReadsItsLanguageWithoutWriting()
{
    KorvaneTestEnv env;
    const QString settings = env.ConfigDir() + QStringLiteral("/Settings.ini");
    // Without a settings file the answer is language 1, and asking must not create the file.
    QCOMPARE(StoredLanguage(), 1);
    QVERIFY(!QFileInfo::exists(settings));
    const QByteArray text = "[Language]\nLanguageCount=2\nCurrentLanguage=2\n";
    WriteAll(settings, text);
    QCOMPARE(StoredLanguage(), 2);
    QCOMPARE(ReadAll(settings), text);
    // Hidden entries are listed too, so a lock or temporary file left beside the settings would
    // also be noticed.
    QCOMPARE(QDir(env.ConfigDir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("Settings.ini")});
}

void TestQTalClientApp::secretLineEditsShowNoToolTip()
{
    QLineEdit edit;
    // Far narrower than the text, so the text is cut off and a tool tip would have a reason to
    // appear. What holds it back in the loop can then be the echo mode alone.
    edit.resize(30, 20);
    edit.setText(QStringLiteral("a text far too long to be seen in thirty pixels"));
    edit.show();
    for (QLineEdit::EchoMode mode : {QLineEdit::Password, QLineEdit::NoEcho, QLineEdit::PasswordEchoOnEdit}) {
        edit.setEchoMode(mode);
        QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
        // The event is handed straight to the application object, whose result tells the outcome:
        // false here for a secret field, true below for a readable one.
        QVERIFY(!qApp->notify(&edit, &help));
    }
    // The same field and text in normal mode, as the counter-check: without it the loop would also
    // pass if tool tips never worked at all.
    edit.setEchoMode(QLineEdit::Normal);
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), edit.mapToGlobal(QPoint(5, 5)));
    QVERIFY(qApp->notify(&edit, &help));

    // The application font is the skin's: a change of it never reaches a widget.
    QEvent fontChange(QEvent::ApplicationFontChange);
    // True means the event counts as handled, so whoever sent it sees no failure.
    QVERIFY(qApp->notify(&edit, &fontChange));
}

void TestQTalClientApp::styleElidesSingleLineTexts()
{
    ORVESSASTYLE::OrvessaStyle style;
    QLabel label(QStringLiteral("A label whose text is much wider than its room"));
    label.resize(60, 20);
    // drawItemText is passed no widget. The painter that draws on the label is its one link to it,
    // and so the way its tool tip can be set.
    QPainter painter(&label);
    style.drawItemText(&painter, QRect(0, 0, 60, 20), Qt::AlignLeft, label.palette(), true, label.text());
    // A text cut short for 60 pixels is given whole in the tool tip, so nothing is lost to the
    // reader.
    QCOMPARE(label.toolTip(), label.text());

    // The property lets one widget opt out. The tool tip from the call before is emptied first, or
    // the check could not tell an old one from a new one.
    label.setProperty("bSkipTextFix", true);
    label.setToolTip(QString());
    style.drawItemText(&painter, QRect(0, 0, 60, 20), Qt::AlignLeft, label.palette(), true, label.text());
    QVERIFY(label.toolTip().isEmpty());

    label.setProperty("bSkipTextFix", false);
    // A tool tip left from a narrower drawing must go once the text fits. The room is taken from
    // the rectangle, 2000 pixels, and not from the label, which is still 60 wide.
    label.setToolTip(QStringLiteral("old"));
    style.drawItemText(&painter, QRect(0, 0, 2000, 20), Qt::AlignLeft, label.palette(), true, label.text());
    QVERIFY(label.toolTip().isEmpty());
}

// A failed Initialize does not clean up after itself: the SDK entity and the device manager still
// exist when it returns false, and Uninitialize has to be called to release them and write the
// backups.
void TestQTalClientApp::failedStartReleasesWhatItMade()
{
    KorvaneTestEnv env;
    // A first run whose administrator password dialog is cancelled ends the start without a window.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QTalClientApp app;
    QVERIFY(!app.Initialize());
    QVERIFY(app.m_pSdkEntity != nullptr);
    QVERIFY(app.m_pDeviceManager != nullptr);
    QVERIFY(app.m_pMainWnd == nullptr);
    QCOMPARE(app.Uninitialize(), 0);
    QVERIFY(app.m_pSdkEntity == nullptr);
    QVERIFY(app.m_pDeviceManager == nullptr);
    QVERIFY(app.m_pWndSplitConfig == nullptr);
    QVERIFY(app.m_pTaskPlanSchemeManager == nullptr);
    // The configuration files got their backup copies on the way out.
    QVERIFY(QFile::exists(Facetta::VudeveFun::BackupPathOf(GetConfigFilePath(QStringLiteral("TaskScheme.xml")))));
    QSystem::DestroyInstance();
}

void TestQTalClientApp::damagedDeviceListIsReportedAtStart()
{
    KorvaneTestEnv env;
    const QString list = MeridLogic::DeviceStore::DefaultPath();
    // The root element is never closed, so the list cannot be read as well-formed XML.
    WriteAll(list, "<DeviceList><Device id='1' name='Lobby' videoOutputs='4000000000'/>");
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QTalClientApp app;
    QVERIFY(!app.Initialize());   // the first-run dialog was cancelled after the list was read
    // The damaged list is kept under its own name with an ending the test cannot know beforehand,
    // so it is looked for by pattern.
    const QStringList aside = QDir(QFileInfo(list).absolutePath())
                                  .entryList({QStringLiteral("DeviceList.xml.damaged-*")}, QDir::Files);
    QCOMPARE(aside.size(), 1);
    QCOMPARE(env.Boxes().Shown().size(), 1);
    // The box has to give the full path of the kept file, so that the operator can find it.
    QVERIFY2(env.Boxes().LastText().contains(QFileInfo(list).absolutePath() + QLatin1Char('/') + aside.first()),
             qPrintable(env.Boxes().LastText()));
    QVERIFY(env.Boxes().LastText().contains(QStringLiteral("starts empty")));
    QCOMPARE(app.Uninitialize(), 0);
    // The answerer outlives the case, so it is taken out again before the next one.
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QSystem::DestroyInstance();
}

void TestQTalClientApp::damagedStoresAreToldOfAtStartInOneBox()
{
    KorvaneTestEnv env;
    const QString favorites = GetConfigFilePath(QStringLiteral("Favorite.xml"));
    const QByteArray good = "<?xml version=\"1.0\"?>\n<Favorite version=\"1.0\">\n\t<Group GroupName=\"Lobby\" GroupID=\"0\" />\n"
                            "</Favorite>\n";
    WriteAll(favorites, good);
    QTalClientApp app;
    // The order decides what each store can fall back on. The good favorites are backed up first
    // and damaged afterwards, so a copy exists. The device list is written after this pass,
    // already damaged, so this case makes no copy of it and it starts empty.
    app.BackupConfigFiles();
    WriteAll(favorites, "<Favorite><Group GroupName=\"Lob");
    WriteAll(MeridLogic::DeviceStore::DefaultPath(), "<DeviceList><Device id='1' name='Lobby' videoOutputs='4000000000'/>");

    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QVERIFY(!app.Initialize()); // the first-run dialog was cancelled after the stores were read
    QCOMPARE(ReadAll(favorites), good);
    // Two stores were damaged, yet the operator gets one box that covers both, with the different
    // outcome of each.
    QCOMPARE(env.Boxes().Shown().size(), 1);
    const QString told = env.Boxes().LastText();
    QVERIFY2(told.contains(favorites + QStringLiteral(".damaged-")) && told.contains(QStringLiteral("restored from the backup copy")),
             qPrintable(told));
    QVERIFY2(told.contains(QStringLiteral("device list")) && told.contains(QStringLiteral("starts empty")), qPrintable(told));
    QCOMPARE(app.Uninitialize(), 0);
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QSystem::DestroyInstance();
}

void TestQTalClientApp::importCopiesLeftBehindGoAtStart_data()
{
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("told");
    // Each row pairs the file an unfinished import leaves behind with the sentence the operator
    // must read about it, since the two kinds of import are named differently.
    QTest::newRow("settings file") << "SystemCfg.merid.tmp" << "The settings file chosen with \"Restore\" was not imported";
    QTest::newRow("backup archive") << "SystemCfgAndDb.taldata.tmp"
                                    << "The backup of settings and databases chosen with \"Restore\" was not imported";
}

void TestQTalClientApp::importCopiesLeftBehindGoAtStart()
{
    QFETCH(QString, left);
    QFETCH(QString, told);
    KorvaneTestEnv env;
    // A run that was killed before its exit applied the import it had prepared: the copy is a whole backup,
    // with its key and scrambled secrets.
    const QString path = GetConfigFilePath(left);
    WriteAll(path, "a backup prepared for import");
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    // This runs before the app object exists, while the box appears during Initialize, so what was
    // found here has to be carried over until the start can show it.
    QRestoreAndBackup::FinishOrDropStoppedImport(); // as the program entry does first
    QTalClientApp app;
    QVERIFY(!app.Initialize()); // the first-run dialog was cancelled after the start's clean-up
    QVERIFY2(!QFile::exists(path), qPrintable(path));
    // The operator learns that the import chosen did not happen, in the start's box.
    QCOMPARE(env.Boxes().Shown().size(), 1);
    QVERIFY2(env.Boxes().LastText().contains(told) && env.Boxes().LastText().contains("Nothing was changed"),
             qPrintable(env.Boxes().LastText()));
    QCOMPARE(app.Uninitialize(), 0);
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QSystem::DestroyInstance();
}

void TestQTalClientApp::aSafetyCopyKeptForTheOperatorOutlivesALeftImport()
{
    KorvaneTestEnv env;
    // An earlier import kept the settings as they were for the operator to import again; a later one was
    // prepared and the client killed before its exit applied it.
    const QString pending = GetConfigFilePath(QStringLiteral("SystemCfg.merid.tmp"));
    const QString kept = GetConfigFilePath(QStringLiteral("SystemCfg.merid.backup"));
    WriteAll(kept, "the settings as they were");
    QFile keptFile(kept);
    // Both files are written within moments of each other here, so the kept one is dated a day
    // back to look like the product of an earlier import.
    QVERIFY(keptFile.open(QIODevice::ReadWrite)
            && keptFile.setFileTime(QFileInfo(kept).lastModified().addDays(-1), QFileDevice::FileModificationTime));
    keptFile.close();
    WriteAll(pending, "a backup prepared for import");
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QRestoreAndBackup::FinishOrDropStoppedImport();
    QTalClientApp app;
    QVERIFY(!app.Initialize());
    QVERIFY(!QFile::exists(pending));
    // Dropping the prepared import must not take the safety copy with it, although both names
    // begin with SystemCfg.merid.
    QCOMPARE(ReadAll(kept), QByteArray("the settings as they were"));
    QCOMPARE(env.Boxes().Shown().size(), 1);
    const QString text = env.Boxes().LastText();
    QVERIFY2(text.contains("was not imported") && text.contains("Nothing was changed"), qPrintable(text));
    QCOMPARE(app.Uninitialize(), 0);
    LXGUI::LXModalHook::SetDialogAnswerer({});
    QSystem::DestroyInstance();
}

int main(int argc, char* argv[])
{
    // The client's own application class is used in place of a standard test main, because the
    // tool tip and font cases send their events through qApp.
    CTalApplication app(argc, argv);
    TestQTalClientApp test;
    // The result is the number of failed checks, so the program ends with 0 when all cases pass.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_qtalclientapp.moc"
