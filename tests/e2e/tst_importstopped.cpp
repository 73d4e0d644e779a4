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
#include <QFile>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/firstrunanswerer.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/stoppedimport.h"
#include "support/testfiles.h"

using ForeignBackup::Seen;
using StoppedImport::CopyTree;
using StoppedImport::ReplaceTree;

class TestImportStopped : public QObject
{
    Q_OBJECT
private slots:
    void anImportStoppedAtAnyStepLeavesAllOldOrAllNew();
};

void TestImportStopped::anImportStoppedAtAnyStepLeavesAllOldOrAllNew()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();

    // This installation's settings, as the configuration dialog saves them, and the backup of another one.
    const ForeignBackup::Prepared backup(config);
    const QString chosen = backup.Chosen();
    QVERIFY(!chosen.isEmpty());
    const Seen oldSeen = ForeignBackup::Own();
    const Seen newSeen = ForeignBackup::Backups();

    const QString snapshot = backup.Folder() + QStringLiteral("/before");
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
                ForeignBackup::ResetNvrFolder(config);

                exitCode = StoppedImport::Run(chosen, env.ProgramDir(), stopAt);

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
        QVERIFY2(exitCode == StoppedImport::kStoppedCode || exitCode == 0, qPrintable(QString::number(exitCode)));
        ranToItsEnd = exitCode == 0;

        const Seen seen = ForeignBackup::Look(config);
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
    if (StoppedImport::IsChild())
        return StoppedImport::RunChild(argc, argv);
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestImportStopped test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importstopped.moc"
