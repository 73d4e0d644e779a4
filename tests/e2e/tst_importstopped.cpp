// End to end: an import of settings that is stopped at any of its steps (the client killed while it
// imports, after its exit) leaves at the next start either every setting as it was or every setting the
// backup's, never a mix, and every password reads back: the mail, default device, archive and local NVR
// login passwords. The operator is told at that start what became of the import. The backup comes from
// another installation, so its secrets are under a key of their own.
//
// The import runs in a child process (this program run again) that ends itself with _exit at step N of
// the import; N goes up until the import runs to its end.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <unistd.h>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "Encryption/rander.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "facetta/cinifile.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/settingsblock.h"
#include "support/testfiles.h"

namespace {

const char kStopAt[] = "KORVANE_IMPORTSTOP_AT";
const char kChosen[] = "KORVANE_IMPORTSTOP_FILE";
const char kProgram[] = "KORVANE_IMPORTSTOP_PROGRAM";
constexpr int kStoppedCode = 42;

// The child: the operator's chosen file is prepared and imported as the program does after its exit, and
// the run ends without a word at the step asked for.
int RunStoppedImport(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QSystem::SetProgramDirForTest(qEnvironmentVariable(kProgram));
    const int stopAt = qEnvironmentVariableIntValue(kStopAt);
    int steps = 0;
    QRestoreAndBackupDeps::Instance().AtImportStep = [&steps, stopAt](const char*) {
        if (++steps == stopAt)
            ::_exit(kStoppedCode);
    };
    if (!QRestoreAndBackup::PrepareImport(qEnvironmentVariable(kChosen)))
        return 2;
    return QRestoreAndBackup::ImportSystemSetting() == 0 ? 0 : 1;
}

QString Scrambled(const QByteArray& plain, const QByteArray& key)
{
    QByteArray out;
    EncVudeveAPI::FastEnc(plain, key, out);
    return QString::fromUtf8(out);
}

// What a start shows of the settings, and which marker file the local NVR's folder holds.
struct Seen
{
    int logHoldTime = 0;
    QString mail, device, archive, nvr;
    QStringList markers;

    QString Text() const
    {
        return QStringLiteral("log %1, mail %2, device %3, archive %4, nvr %5, markers %6")
            .arg(logHoldTime)
            .arg(mail, device, archive, nvr, markers.join(QLatin1Char(',')));
    }
    bool operator==(const Seen& other) const { return Text() == other.Text(); }
};

void CopyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
        QFile::setPermissions(target, QFileInfo(file).permissions());
    }
}

void ReplaceTree(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    CopyTree(from, to);
}

} // namespace

class TestImportStopped : public QObject
{
    Q_OBJECT
private slots:
    void anImportStoppedAtAnyStepLeavesAllOldOrAllNew();

private:
    Seen Look() const;
    QString m_vaultorConfig;
};

Seen TestImportStopped::Look() const
{
    const SystemConfigInfo_t& c = QSystem::GetInstance()->m_SystemConfig;
    Seen seen;
    seen.logHoldTime = c.LogHoldTime;
    seen.mail = c.SMTPPassword;
    seen.device = c.DefaultDevPassWord;
    seen.archive = c.BackupArchivePassword;
    seen.nvr = c.LocalNvrLoginPassword;
    seen.markers = QDir(m_vaultorConfig).entryList(QDir::Files, QDir::Name);
    return seen;
}

void TestImportStopped::anImportStoppedAtAnyStepLeavesAllOldOrAllNew()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    m_vaultorConfig = QDir::cleanPath(config + QStringLiteral("/../Vaultor/Config"));

    // This installation's settings, as the configuration dialog saves them.
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.LogHoldTime = 30;
    system->m_SystemConfig.SMTPPassword = QStringLiteral("old-mail");
    system->m_SystemConfig.DefaultDevPassWord = QStringLiteral("old-device");
    system->m_SystemConfig.BackupArchivePassword = QStringLiteral("old-archive");
    system->m_SystemConfig.LocalNvrLoginPassword = QStringLiteral("old-nvr");
    QVERIFY(system->SaveNormalConfig() && system->SaveAlarmConfig());
    TestFiles::WriteAll(m_vaultorConfig + QStringLiteral("/old-marker.txt"), "old");

    // The backup of another installation: its key, its settings and secrets under that key, its NVR file.
    QByteArray otherKeyBytes;
    QVERIFY(SecureRandomBytes(otherKeyBytes, 20));
    const QByteArray otherKey = otherKeyBytes.toBase64();
    QTemporaryDir made;
    QVERIFY(made.isValid());
    const QString theirSettings = made.path() + QStringLiteral("/SystemConfig.ini");
    QVERIFY(QFile::copy(system->GetSystemConfigPath(), theirSettings));
    {
        Facetta::CIniFile ini(theirSettings);
        const QString normal = QStringLiteral("NormalConfig");
        ini.WriteValueNoSync(normal, QStringLiteral("LogHoldTime"), 45);
        ini.WriteValueNoSync(normal, QStringLiteral("DefaultDevPassWord"), Scrambled("new-device", otherKey));
        ini.WriteValueNoSync(normal, QStringLiteral("BackupArchivePassword"), Scrambled("new-archive", otherKey));
        ini.WriteValueNoSync(normal, QStringLiteral("LocalNvrLoginPassword"), Scrambled("new-nvr", otherKey));
        ini.WriteValueNoSync(QStringLiteral("AlarmConfig"), QStringLiteral("SMTPPassword"), Scrambled("new-mail", otherKey));
        QVERIFY(ini.Sync());
    }
    const QString chosen = made.path() + QStringLiteral("/site.merid");
    TestFiles::WriteAll(chosen, SettingsBlock("2.00.1") + SettingsBlock("SystemConfig.ini") + SettingsBlock(TestFiles::ReadAll(theirSettings))
                                    + SettingsBlock("../Vaultor/Config/new-marker.txt") + SettingsBlock("new") + SettingsBlock("code.dat")
                                    + SettingsBlock(otherKeyBytes));

    Seen oldSeen;
    oldSeen.logHoldTime = 30;
    oldSeen.mail = QStringLiteral("old-mail");
    oldSeen.device = QStringLiteral("old-device");
    oldSeen.archive = QStringLiteral("old-archive");
    oldSeen.nvr = QStringLiteral("old-nvr");
    oldSeen.markers = QStringList{QStringLiteral("old-marker.txt")};
    Seen newSeen;
    newSeen.logHoldTime = 45;
    newSeen.mail = QStringLiteral("new-mail");
    newSeen.device = QStringLiteral("new-device");
    newSeen.archive = QStringLiteral("new-archive");
    newSeen.nvr = QStringLiteral("new-nvr");
    newSeen.markers = QStringList{QStringLiteral("new-marker.txt")};

    const QString snapshot = made.path() + QStringLiteral("/before");
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_importstopped.png");
    QFile::remove(picture);
    bool grabbed = false;
    QStringList shownForReal;
    int finishedSeen = 0;
    int droppedSeen = 0;
    bool ranToItsEnd = false;
    for (int stopAt = 1; !ranToItsEnd && stopAt < 40; ++stopAt) {
        int exitCode = -1;
        // The box of the first start that finishes an import is shown for real and photographed.
        const bool photograph = !grabbed;
        env.Boxes().Clear();
        shownForReal.clear();
        const QString restarted = client.Restart(
            [&] {
                if (stopAt == 1)
                    CopyTree(QDir(config).absolutePath(), snapshot + QStringLiteral("/config"));
                else
                    ReplaceTree(snapshot + QStringLiteral("/config"), config);
                QDir(m_vaultorConfig).removeRecursively();
                TestFiles::WriteAll(m_vaultorConfig + QStringLiteral("/old-marker.txt"), "old");

                QProcess child;
                QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
                environment.insert(QLatin1String(kStopAt), QString::number(stopAt));
                environment.insert(QLatin1String(kChosen), chosen);
                environment.insert(QLatin1String(kProgram), env.ProgramDir());
                child.setProcessEnvironment(environment);
                child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
                child.start(QCoreApplication::applicationFilePath(), QStringList());
                if (!child.waitForFinished(120000))
                    child.kill();
                child.waitForFinished();
                exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;

                // The next start, as the program entry makes it: before anything reads the settings or the key.
                QRestoreAndBackup::FinishOrDropStoppedImport();
                PCValue::Instance().Unload();
                QSystem::ReloadForTest();
                if (photograph)
                    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
            },
            [&](QDialog* dialog) {
                auto* box = qobject_cast<LXGUI::LXMessageBox*>(dialog);
                if (box == nullptr)
                    return AnswerFirstRunDialog(dialog);
                shownForReal << box->Text();
                if (box->Text().contains(QStringLiteral("imported in full")) && QTest::qWaitForWindowExposed(box)) {
                    QTest::qWait(50);
                    grabbed = GrabScreen(box->frameGeometry()).save(picture);
                }
                box->Press(LXGUI::LXMessageBox::Ok);
                return box->Answer();
            });
        env.Boxes().Install();
        QVERIFY2(restarted.isEmpty(), qPrintable(QStringLiteral("stopped at step %1: %2").arg(stopAt).arg(restarted)));
        QVERIFY2(exitCode == kStoppedCode || exitCode == 0, qPrintable(QString::number(exitCode)));
        ranToItsEnd = exitCode == 0;

        const Seen seen = Look();
        const QString told = (env.Boxes().ShownTexts() + shownForReal).join(QLatin1Char(' '));
        const QString context = QStringLiteral("stopped at step %1: %2 | told: %3").arg(stopAt).arg(seen.Text(), told);
        QVERIFY2(seen == oldSeen || seen == newSeen, qPrintable(context));
        if (ranToItsEnd) {
            QVERIFY2(seen == newSeen && !told.contains(QStringLiteral("Restore")), qPrintable(context));
        } else if (seen == newSeen) {
            ++finishedSeen;
            QVERIFY2(told.contains(QStringLiteral("was imported in full")), qPrintable(context));
        } else {
            ++droppedSeen;
            QVERIFY2(told.contains(QStringLiteral("was not imported")) && told.contains(QStringLiteral("Nothing was changed")),
                     qPrintable(context));
        }
        // Nothing of the stopped run is left in the configuration folder.
        const QStringList left = QDir(config).entryList({QStringLiteral("RestoreFileDir-*"), QStringLiteral("RestoreStage"),
                                                         QStringLiteral("SystemCfg.merid.tmp")},
                                                        QDir::AllEntries | QDir::Hidden);
        QVERIFY2(left.isEmpty(), qPrintable(context + QStringLiteral(" | left: ") + left.join(QLatin1Char(','))));
    }
    qInfo("stops that left everything as it was: %d, stops the next start finished: %d", droppedSeen, finishedSeen);
    QVERIFY(ranToItsEnd);
    // Both outcomes were met: stops before the import's list of files, and stops while it put them in place.
    QVERIFY(droppedSeen > 0);
    QVERIFY(finishedSeen > 0);
    QVERIFY2(grabbed, qPrintable(picture));
}

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsSet(kStopAt))
        return RunStoppedImport(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestImportStopped test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importstopped.moc"
