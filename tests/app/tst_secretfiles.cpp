// The client starts the local NVR program of its configuration folder.
#include <QDir>
#include <QFileInfo>
#include <QtTest>

#include <sys/stat.h>

#include "DeviceManager/devlistfile.h"
#include "Encryption/pcvalue.h"
#include "System/qsystem.h"
#include "ctalapplication.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/idevicemanager.h"
#include "qtalclientapp.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"

namespace {
// The files that hold a password, an answer, a key or a scrambled secret, below the configuration folder;
// "backup" when the client keeps a ".bak" copy of it.
struct SecretFile
{
    const char* name;
    bool backup;
};
const SecretFile kSecretFiles[] = {
    {"SystemConfig.ini", true},         // mail and platform passwords
    {"Settings.ini", true},             // settings file that the settings archive carries with the others
    {"loginconfig.ini", true},          // remembered login
    {"conf.xml", true},                 // user store
    {"ClientConfig.xml", true},         // security answers
    {"code.dat", false},                // installation key
    {"MeridLogic/DeviceList.xml", false}, // device passwords
};

int ModeOf(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return -1;
    return int(st.st_mode & 07777);
}

// Every secret file that exists is the owner's alone; wrong ones are listed as "name mode".
QStringList NotOwnerOnly(const QString& configDir, bool mustExist)
{
    QStringList wrong;
    for (const SecretFile& file : kSecretFiles) {
        QStringList paths{configDir + QLatin1Char('/') + QLatin1String(file.name)};
        if (file.backup)
            paths << paths.first() + QStringLiteral(".bak");
        for (const QString& path : qAsConst(paths)) {
            const int mode = ModeOf(path);
            if ((mode < 0 && mustExist) || (mode >= 0 && mode != 0600))
                wrong << QStringLiteral("%1 %2").arg(QFileInfo(path).fileName()).arg(mode, 0, 8);
        }
    }
    return wrong;
}

// A first run up to the main window, a device added, then the end of the run (which writes the backups).
bool FirstRunWithADevice(KorvaneTestEnv& env, const QString& exported)
{
    QDir::setCurrent(env.ProgramDir());
    PCValue::Instance().Unload();
    LXGUI::LXModalHook::SetDialogAnswerer(AnswerFirstRunDialog);
    QTalClientApp& app = TalClientApp();
    bool ok = app.Initialize() && app.m_pDeviceManager != nullptr;
    if (ok) {
        ok = app.m_pDeviceManager->AddDevice(1, "Lobby", "192.168.1.108", 37777, "admin", "Site#Pass1", 1, 0) == 0;
        ok = DevListFile::SaveDeviceAsXml(exported) && ok;
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    app.Uninitialize();
    QSystem::DestroyInstance();
    PCValue::Instance().Unload();
    return ok;
}
} // namespace

class TestSecretFiles : public QObject
{
    Q_OBJECT
private slots:
    void firstRunWritesSecretsOwnerOnly();
    void startTightensAnEarlierInstallation();
};

void TestSecretFiles::firstRunWritesSecretsOwnerOnly()
{
    KorvaneTestEnv env;
    // A new installation: the client makes the configuration folder itself.
    QVERIFY(QDir(env.ConfigDir()).removeRecursively());
    const QString exported = env.ProgramDir() + QStringLiteral("/../DeviceExport.xml");
    QVERIFY(FirstRunWithADevice(env, exported));

    const QStringList wrong = NotOwnerOnly(env.ConfigDir(), true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    QCOMPARE(ModeOf(env.ConfigDir()), 0700);
    // The operator's export of the device list holds the device passwords too.
    QCOMPARE(ModeOf(exported), 0600);
}

void TestSecretFiles::startTightensAnEarlierInstallation()
{
    KorvaneTestEnv env;
    QVERIFY(FirstRunWithADevice(env, env.ProgramDir() + QStringLiteral("/../DeviceExport.xml")));
    // As an earlier version left them: readable by every user of the machine.
    ::chmod(QFile::encodeName(env.ConfigDir()).constData(), 0755);
    for (const SecretFile& file : kSecretFiles) {
        const QString path = env.ConfigDir() + QLatin1Char('/') + QLatin1String(file.name);
        ::chmod(QFile::encodeName(path).constData(), 0644);
        ::chmod(QFile::encodeName(path + QStringLiteral(".bak")).constData(), 0644);
    }
    QVERIFY(!NotOwnerOnly(env.ConfigDir(), true).isEmpty());

    // A start that goes no further than the login.
    QDir::setCurrent(env.ProgramDir());
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QVERIFY(!TalClientApp().Initialize());
    TalClientApp().Uninitialize();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QSystem::DestroyInstance();
    PCValue::Instance().Unload();

    const QStringList wrong = NotOwnerOnly(env.ConfigDir(), true);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    QCOMPARE(ModeOf(env.ConfigDir()), 0700);
}

int main(int argc, char* argv[])
{
    CTalApplication application(argc, argv);
    TestSecretFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_secretfiles.moc"
