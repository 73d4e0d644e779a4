#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <QTranslator>

#include <cstdint>
#include <functional>

#include "ctalapplication.h"
#include "crashhandler.h"
#include "DebugTool/cdebuglog.h"
#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "System/qsystemdeps.h"
#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "View/MainForm/alarmcountnotify.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "View/MainForm/qtaltoolbar.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "koina/cglobaldatacenter.h"
#include "koina/getfilenamelist.h"
#include "lxgui/lxdir.h"
#include "lxgui/lxfile.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxskin.h"
#include "orvessastyle.h"
#include "startupfiles.h"
#include "qtalclientapp.h"
#include "quitsignalwatcher.h"
#include "os/ostimezone.h"
#include "wkl/dprintlog.h"

namespace {

void RegisterMetaTypes()
{
    qRegisterMetaType<int64_t>("int64_t");
}

QString BuildStyleSheet()
{
    QSystem* system = QSystem::GetInstance();
    QString sheet;
    QFile languageSheet(system->m_SettingsInfo.StyleSheetPath);
    if (languageSheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        const QString text = QString::fromUtf8(languageSheet.readAll());
        system->ParseAppFont(text);
        QApplication::setFont(system->m_AppFont);
        sheet = text;
    }
    LXGUI::SetSkinVersion(system->m_SettingsInfo.SkinVersion);
    const QDir cssDir(QStringLiteral("./Skin/%1/LXGui/CSS").arg(system->m_SettingsInfo.SkinVersion));
    const QStringList cssFiles = cssDir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    sheet += QString::fromUtf8(LXGUI::LXFile::ReadAll(cssFiles, cssDir.path()));
    QFile loginSheet(QStringLiteral("./Skin/theme1/login/login.css"));
    if (loginSheet.open(QIODevice::ReadOnly | QIODevice::Text))
        sheet += QString::fromUtf8(loginSheet.readAll());
    return sheet;
}

int DestroySingletons()
{
    QTalToolBar::DestroyTabAnimation();
    QSingleMainDlg::DestroyStaticImage();
    QSystem::DestroyInstance();
    ClientLogCtrl::DestroyInstance();
    AlarmCountNotify::DestroyInstance();
    return 0;
}

// A refused start speaks the stored language: its text is made once the translations are loaded.
void TellStartRefused(const std::function<QString()>& text)
{
    QString notifierPath;
    QString languageName;
    LoadTranslatorsFor(StoredLanguage(), notifierPath, languageName);
    LXGUI::LXMessageBox::ShowInformation(nullptr, QObject::tr("Prompt"), text(), 0x400);
}

} // namespace

int main(int argc, char* argv[])
{
    Os::PinLocalTimeZone();
    RegisterMetaTypes();
    CTalApplication app(argc, argv);
    QuitSignalWatcher quitWatcher;
    QTalClientApp& talApp = TalClientApp();

    const QString programDir = QCoreApplication::applicationDirPath();
    QDir::setCurrent(programDir);
    LXGUI::LXDir::SetCurrentPath(programDir);
    Koina::CGlobalDataCenter* dataCenter = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance();
    dataCenter->SetCurrentDirPath_UTF(programDir.toUtf8().toStdString());
    dataCenter->SetCurrentDirPath(programDir.toLocal8Bit().toStdString());

    // The configuration folder is taken before anything else touches it: a start refused as a second
    // instance (a double click on the icon) leaves the running client's files alone, its import above all,
    // whether chosen and waiting for the exit or being staged.
    if (talApp.IsAnotherInstanceRunning()) {
        WKL_ERROR("start-up refused: another instance is running");
        TellStartRefused([] { return QObject::tr("Application had runned!"); });
        return 0;
    }
    if (!talApp.InstanceLockFailure().isEmpty()) {
        // Said as it is: taken for a second instance, a full disk would leave a stopped import waiting unseen.
        WKL_ERROR("start-up refused: the configuration folder's lock file could not be written");
        TellStartRefused([&talApp] { return talApp.InstanceLockFailure(); });
        return 0;
    }

    // The settings read a device password kept in the old user-password form while they load.
    QSystemDeps::Instance().DecryptUserPwdV1 = [](const QByteArray& stored, QByteArray& plain) {
        return UserPwdEncFactory::CreateEncryption(QStringLiteral("1.0"))->Decrypt(stored, plain);
    };
    // An import stopped by an earlier run is finished or dropped before anything reads a setting or the key:
    // read half-way, they would be saved back over it.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    // The default files are laid out before anything reads the settings: the debug log's name reads them, and
    // settings read from files not yet there write their defaults into new files, which the default copies
    // then never replace (a new installation would list no language, for one).
    BuildConfigFiles();
    CDebugLog::GetInstance()->Init();
    PCValue::Preload();
    g_pTalApplication = &app;
    QCoreApplication::setApplicationName(QStringLiteral("Korvane2.02.0"));
    QCoreApplication::setOrganizationName(QStringLiteral("halvern"));
    QApplication::setStyle(new ORVESSASTYLE::OrvessaStyle());

    QSystem* system = QSystem::GetInstance();
    QCoreApplication::addLibraryPath(system->m_AppDir);
    QCoreApplication::addLibraryPath(QStringLiteral("%1/plugins").arg(QCoreApplication::applicationDirPath()));
    talApp.CreateDataFolders();

    QString notifierPath;
    QString languageName = QStringLiteral("English");
    LoadTranslators(notifierPath, languageName);
    const QString sheet = BuildStyleSheet();
    if (!sheet.isEmpty())
        app.setStyleSheet(sheet);

    const QString testPath = programDir + QStringLiteral("/testFile.txt");
    if (QFile::exists(testPath))
        QFile::remove(testPath);
    QFile testFile(testPath);
    if (!testFile.open(QIODevice::WriteOnly | QIODevice::Text)) {
        WKL_ERROR("start-up refused: the program folder is not writable");
        LXGUI::LXMessageBox::ShowInformation(nullptr, QObject::tr("Prompt"),
                                             QObject::tr("Please run Korvane as administrator!"), 0x4000);
        return 0;
    }
    testFile.close();

    QString dumpName = system->m_SystemConfig.ProductName + QStringLiteral(".dmp");
    if (system->m_SystemConfig.ProductName.isEmpty())
        dumpName = QStringLiteral("Korvane2.02.0.dmp");
    CMiniDumper::GetInstance()->Install(dumpName.toLocal8Bit().constData());

    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    notify->SetParam(QStringList{notifierPath}, QStringList{LXGUI::GetSkinVersion()}, languageName);
    notify->StartMessageProcess();
    notify->SetMessageNotifyTitle(QObject::tr("Prompt"));

    system->CheckPathsForNonAdmin();

    if (talApp.Initialize() && !quitWatcher.IsQuitRequested())
        app.exec();
    const int result = talApp.Uninitialize();
    notify->StopMessageProcess();

    bool startAgain = talApp.m_ChangeUser;
    if (QRestoreAndBackup::IsImportPending()) {
        startAgain = true;
        QString message;
        const bool failed = QRestoreAndBackup::ImportSystemSetting() != 0;
        const QString why = QRestoreAndBackup::ImportFailureText();
        if (failed)
            message = QObject::tr("Import system settings failded.");
        if (!why.isEmpty())
            message += (message.isEmpty() ? QString() : QStringLiteral("\n")) + why;
        if (!message.isEmpty())
            LXGUI::LXMessageBox::ShowInformation(nullptr, QObject::tr("Prompt"), message, 0x4000);
    }
    DestroySingletons();
    // The next run starts once this one has written its last and let go of the folder: started earlier, it
    // would be refused as a second instance.
    talApp.ReleaseInstance();
    if (startAgain)
        QProcess::startDetached(QCoreApplication::applicationFilePath(), QStringList());
    return result;
}
