// End to end: the operator chooses "Restore" with a backup of another installation, and the client closes to
// import it. A second start of the program (a double click on its icon) comes before the first has ended to
// import, and again while the import makes its files: each is refused as a second instance and leaves the
// configuration folder alone. The import is whole: the mail, default device, archive and local NVR login
// passwords are the backup's at the next start, and its safety copy of the settings was there while it ran.
// The start that does hold the folder finishes an import stopped half-way before it reads any setting.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "qtalclientapp.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/korvanechild.h"
#include "support/korvanetestenv.h"
#include "support/restorethroughconfig.h"
#include "support/stoppedimport.h"
#include "support/testfiles.h"

namespace {

// What a start refused as a second instance left, and what it said.
struct SecondStart
{
    bool refused = false;
    QString output;
};

SecondStart StartASecondTime(const KorvaneTestEnv& env)
{
    const EndedRun run = RunKorvaneToItsEnd(env);
    SecondStart second;
    second.output = QString::fromUtf8(run.output);
    second.refused = run.ended && run.exitCode == 0 && run.output.contains("Application had runned!");
    return second;
}

// The files of the configuration folder an import reads, makes or replaces, name and content: the pending
// copy, the safety copy, the key, the settings, the user store and the import's own folder. (The running
// client's stores of events go on changing while it runs.)
QMap<QString, QByteArray> ImportFiles(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    const QStringList names{QStringLiteral("code.dat"), QStringLiteral("SystemConfig.ini"), QStringLiteral("Settings.ini"),
                            QStringLiteral("conf.xml"), QStringLiteral("ClientConfig.xml")};
    while (it.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(it.next());
        if (names.contains(name) || name.startsWith(QLatin1String("SystemCfg"))
            || name.startsWith(QLatin1String("RestoreStage/")))
            files.insert(name, TestFiles::ReadAll(it.filePath()));
    }
    return files;
}

} // namespace

class TestSecondStartImport : public QObject
{
    Q_OBJECT
private slots:
    void aSecondStartLeavesTheRunningImportAlone();
    void theStartThatTakesTheFolderFinishesAStoppedImportFirst();
};

void TestSecondStartImport::aSecondStartLeavesTheRunningImportAlone()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    // The running client holds its configuration folder, as the program entry takes it first, until the
    // test ends.
    struct LetGoAtTheEnd
    {
        ~LetGoAtTheEnd() { TalClientApp().ReleaseInstance(); }
    } letGo;
    QVERIFY(!TalClientApp().IsAnotherInstanceRunning());

    const ForeignBackup::Prepared backup(config);
    const QString chosen = backup.Chosen();
    QVERIFY(!chosen.isEmpty());

    // The operator opens the system configuration from the tool bar, goes to Import/Export and restores
    // the backup; the client asks to restart and closes its window.
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_secondstartimport.png");
    QFile::remove(picture);
    QStringList asked;
    QVERIFY2(RestoreThroughSystemConfig(chosen, &asked, picture), qPrintable(picture));
    env.Boxes().Install();
    QCOMPARE(asked, QStringList{QStringLiteral("Import need to restart software. Are you sure to go on?")});
    QVERIFY(QRestoreAndBackup::IsImportPending());

    // A second start before the first has ended: refused, and nothing in the folder changes.
    const QMap<QString, QByteArray> before = ImportFiles(config);
    const SecondStart early = StartASecondTime(env);
    QVERIFY2(early.refused, qPrintable(early.output));
    QVERIFY(ImportFiles(config) == before);
    QVERIFY(QRestoreAndBackup::IsImportPending());

    // The first ends and imports as the program does after its window closed; a second start comes while
    // the import makes its files, once with the settings saved first and once with every file made.
    QCOMPARE(client.Stop(), 0);
    QStringList whileStaging;
    QRestoreAndBackupDeps::Instance().AtImportStep = [&](const char* step) {
        if (qstrcmp(step, "safety copy") != 0 && qstrcmp(step, "keys") != 0)
            return;
        const QMap<QString, QByteArray> staging = ImportFiles(config);
        const SecondStart second = StartASecondTime(env);
        const bool kept = QFileInfo::exists(config + QStringLiteral("/SystemCfg.merid.backup"))
                          && QFileInfo(config + QStringLiteral("/RestoreStage")).isDir();
        if (!second.refused || !kept || ImportFiles(config) != staging)
            whileStaging << QStringLiteral("%1: refused %2, safety copy and stage kept %3, folder unchanged %4: %5")
                                .arg(QLatin1String(step))
                                .arg(second.refused)
                                .arg(kept)
                                .arg(ImportFiles(config) == staging)
                                .arg(second.output);
        else
            whileStaging << QLatin1String(step);
    };
    QVERIFY(QRestoreAndBackup::IsImportPending());
    const int imported = QRestoreAndBackup::ImportSystemSetting();
    QRestoreAndBackupDeps::Instance().AtImportStep = nullptr;
    QCOMPARE(whileStaging, QStringList({QStringLiteral("safety copy"), QStringLiteral("keys")}));
    QVERIFY2(imported == 0, qPrintable(QRestoreAndBackup::ImportFailureText()));

    // The next start reads every setting and secret of the backup.
    QRestoreAndBackup::FinishOrDropStoppedImport();
    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    env.Boxes().Clear();
    QVERIFY(client.Login());
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Backups(), qPrintable(seen.Text()));
    QVERIFY2(!env.Boxes().ShownTexts().join(QLatin1Char(' ')).contains(QStringLiteral("Restore")),
             qPrintable(env.Boxes().ShownTexts().join(QLatin1Char(' '))));
}

// The start that takes the folder finishes an import stopped once its files were made, before it reads a
// setting or the key: what it then reads and saves is the backup's, every secret readable.
void TestSecondStartImport::theStartThatTakesTheFolderFinishesAStoppedImportFirst()
{
    KorvaneTestEnv env;
    env.UseAsProgramFolder();
    const QString config = env.ConfigDir();
    const ForeignBackup::Prepared backup(config);
    const QString chosen = backup.Chosen();
    QVERIFY(!chosen.isEmpty());
    QCOMPARE(StoppedImport::Run(chosen, env.ProgramDir(), "committed"), StoppedImport::kStoppedCode);
    QVERIFY(QFileInfo::exists(config + QStringLiteral("/RestoreStage/.list")));

    QProcess korvane;
    StartKorvane(korvane, env);
    QVERIFY(korvane.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(WaitsForOperator(env) || korvane.state() != QProcess::Running, 30000);
    QCOMPARE(korvane.state(), QProcess::Running);
    korvane.terminate();
    QVERIFY(korvane.waitForFinished(KorvaneTest::WaitMs(30000)));
    const QByteArray output = korvane.readAll();
    QVERIFY2(output.contains("was imported in full"), output.constData());
    QVERIFY(!QFileInfo::exists(config + QStringLiteral("/RestoreStage")));

    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Backups(), qPrintable(seen.Text()));
    env.StopProgramsStartedHere();
}

int main(int argc, char* argv[])
{
    if (StoppedImport::IsChild())
        return StoppedImport::RunChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSecondStartImport test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_secondstartimport.moc"
