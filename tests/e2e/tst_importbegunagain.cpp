// End to end: the operator restores a backup of another installation, and the client cannot put all of its
// files in place when it imports it at its exit, nor at the next start: the settings with their secrets are
// in place, the key they are under is not. The operator chooses "Restore" again in that run, and this time
// the import fails of itself. The import chosen first is finished before the second begins, the operator is
// told, and at the next start the settings are the first backup's, every secret readable under the key in
// place.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/restorethroughconfig.h"
#include "support/testfiles.h"

class TestImportBegunAgain : public QObject
{
    Q_OBJECT
private slots:
    void anImportChosenAgainFinishesTheOneBeforeFirst();
};

void TestImportBegunAgain::anImportChosenAgainFinishesTheOneBeforeFirst()
{
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    const ForeignBackup::Prepared backup(config);
    const QString chosen = backup.Chosen();
    QVERIFY(!chosen.isEmpty());
    const QString key = config + QStringLiteral("/code.dat");
    struct ClearHooks
    {
        ~ClearHooks() { QRestoreAndBackupDeps::Instance() = QRestoreAndBackupDeps(); }
    } clearHooks;

    // Restored from the System Config page; at the exit the key's place is taken by a folder, so the key
    // cannot be put in place, and the settings with their secrets under it are.
    QStringList asked;
    QVERIFY(RestoreThroughSystemConfig(chosen, &asked));
    env.Boxes().Install();
    QCOMPARE(client.Stop(), 0);
    QVERIFY(QFile::remove(key));
    QVERIFY(TestFiles::WriteAll(key + QStringLiteral("/in-the-way.txt"), "x"));
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QString told = QRestoreAndBackup::ImportFailureText();
    QVERIFY2(told.contains(QStringLiteral("imported only in part")) && told.contains(QDir::toNativeSeparators(key)),
             qPrintable(told));
    QVERIFY(QFileInfo::exists(config + QStringLiteral("/RestoreStage/in/code.dat")));

    // The next start cannot finish it either, and says so; the key found to be a folder is set aside.
    env.Boxes().Clear();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    QVERIFY(client.Login());
    told = env.Boxes().ShownTexts().join(QLatin1Char(' '));
    QVERIFY2(told.contains(QStringLiteral("imported only in part")), qPrintable(told));
    QVERIFY(QFileInfo::exists(config + QStringLiteral("/RestoreStage/.list")));

    // Restore again, and the client logic library fails the key handover of this import at the exit.
    asked.clear();
    QVERIFY(RestoreThroughSystemConfig(chosen, &asked));
    env.Boxes().Install();
    QCOMPARE(client.Stop(), 0);
    QRestoreAndBackupDeps::Instance().ImportLogicData = [](const QByteArray&, const QByteArray&, const QByteArray&,
                                                           const QByteArray&) { return -1; };
    QCOMPARE(QRestoreAndBackup::ImportSystemSetting(), -1);
    QRestoreAndBackupDeps::Instance().ImportLogicData = nullptr;
    told = QRestoreAndBackup::ImportFailureText();
    QVERIFY2(told.contains(QStringLiteral("chosen before this one was imported in full"))
                 && told.contains(QStringLiteral("was not imported")),
             qPrintable(told));
    QVERIFY(!QFileInfo::exists(config + QStringLiteral("/RestoreStage")));

    // The next start has nothing left to finish, and every setting and secret is the first backup's.
    env.Boxes().Clear();
    QRestoreAndBackup::FinishOrDropStoppedImport();
    PCValue::Instance().Unload();
    QSystem::ReloadForTest();
    QVERIFY(client.Login());
    told = env.Boxes().ShownTexts().join(QLatin1Char(' '));
    QVERIFY2(!told.contains(QStringLiteral("Restore")), qPrintable(told));
    // The run between, its key file broken, could read none of the secrets and saved its settings at its
    // login and its exit: the secrets are still the first backup's, and read under the key in place.
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Backups(), qPrintable(seen.Text()));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestImportBegunAgain test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importbegunagain.moc"
