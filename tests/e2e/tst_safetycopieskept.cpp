// End to end: the operator restores backups one after another from the System Config page, and the first
// import fails at the exit (its list found damaged, or a file it replaces in the way so that it is put in
// place only in part and finished by the next start). Every safety copy and every folder of a damaged import
// the client named to the operator is still there at the end, or its removal was told with its path; the
// settings as they were before the first import, the installation's own, are kept whatever comes after.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include "Encryption/pcvalue.h"
#include "System/qrestoreandbackup.h"
#include "System/qsystem.h"
#include "support/e2eclient.h"
#include "support/foreignbackup.h"
#include "support/korvanetestenv.h"
#include "support/restorethroughconfig.h"
#include "support/testfiles.h"

namespace {

// How the exit import of one round ends.
enum class Round { Whole, Damaged, InPart };

// The safety copies and damaged imports' folders a text names (native separators).
QStringList KeptPathsIn(const QString& text, const QString& config)
{
    const QString folder = QRegularExpression::escape(QDir::toNativeSeparators(config));
    static const QString names = QStringLiteral("/(SystemCfg(-\\d+)?\\.merid\\.backup|RestoreStage-damaged-\\d+)");
    QStringList paths;
    QRegularExpressionMatchIterator it = QRegularExpression(folder + names).globalMatch(text);
    while (it.hasNext())
        paths.append(it.next().captured(0));
    return paths;
}

// The copies and folders named to the operator that are gone without a later text telling their removal.
QStringList LostOfWhatWasTold(const QStringList& told, const QString& config)
{
    QStringList lost;
    for (int i = 0; i < told.size(); ++i) {
        for (const QString& path : KeptPathsIn(told.at(i), config)) {
            bool removalTold = false;
            for (int j = i; j < told.size() && !removalTold; ++j)
                removalTold = told.at(j).contains(QStringLiteral("removed")) && told.at(j).contains(path);
            if (!QFileInfo::exists(path) && !removalTold && !lost.contains(path))
                lost << path;
        }
    }
    return lost;
}

} // namespace

class TestSafetyCopiesKept : public QObject
{
    Q_OBJECT
private slots:
    void whatTheOperatorWasToldOfStaysOrItsRemovalIsTold();
};

void TestSafetyCopiesKept::whatTheOperatorWasToldOfStaysOrItsRemovalIsTold()
{
    // Two imports in a row, the first damaged; then three, the first two put in place only in part.
    const QList<Round> rounds{Round::Damaged, Round::Whole, Round::InPart, Round::InPart, Round::Whole};
    E2EClient client;
    const QString started = client.Start();
    QVERIFY2(started.isEmpty(), qPrintable(started));
    KorvaneTestEnv& env = client.Env();
    const QString config = env.ConfigDir();
    const ForeignBackup::Prepared backup(config);
    const QString chosen = backup.Chosen();
    QVERIFY(!chosen.isEmpty());
    struct ClearHooks
    {
        ~ClearHooks() { QRestoreAndBackupDeps::Instance() = QRestoreAndBackupDeps(); }
    } clearHooks;
    const QString logins = config + QStringLiteral("/loginconfig.ini");
    const QString picture = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/e2e_safetycopieskept.png");
    QFile::remove(picture);

    QStringList told;
    for (int i = 0; i < rounds.size(); ++i) {
        const QString round = QStringLiteral("round %1: ").arg(i + 1);
        QStringList asked;
        QVERIFY2(RestoreThroughSystemConfig(chosen, &asked, i == 0 ? picture : QString()),
                 qPrintable(round + asked.join(QLatin1Char(' '))));
        env.Boxes().Install();
        QCOMPARE(client.Stop(), 0);
        if (rounds.at(i) == Round::Damaged) {
            QRestoreAndBackupDeps::Instance().AtImportStep = [&config](const char* step) {
                if (qstrcmp(step, "committed") == 0)
                    TestFiles::WriteAll(config + QStringLiteral("/RestoreStage/.list"), "garbage");
            };
        } else if (rounds.at(i) == Round::InPart) {
            // The remembered logins the import removes are a folder that stays.
            QFile::remove(logins);
            QVERIFY(TestFiles::WriteAll(logins + QStringLiteral("/in-the-way.txt"), "x"));
        }
        const int imported = QRestoreAndBackup::ImportSystemSetting();
        QRestoreAndBackupDeps::Instance().AtImportStep = nullptr;
        const QString atExit = QRestoreAndBackup::ImportFailureText();
        QVERIFY2((imported == 0) == (rounds.at(i) == Round::Whole), qPrintable(round + atExit));
        if (rounds.at(i) != Round::Whole)
            QVERIFY2(!KeptPathsIn(atExit, config).isEmpty(), qPrintable(round + atExit));
        told << atExit;
        if (rounds.at(i) == Round::InPart)
            QVERIFY(QDir(logins).removeRecursively());

        // The next start, as the program starts: it finishes what is left and tells.
        env.Boxes().Clear();
        QRestoreAndBackup::FinishOrDropStoppedImport();
        PCValue::Instance().Unload();
        QSystem::ReloadForTest();
        QVERIFY(client.Login());
        told << env.Boxes().ShownTexts();
        QVERIFY(!QFileInfo::exists(config + QStringLiteral("/RestoreStage")));
        const QStringList lost = LostOfWhatWasTold(told, config);
        QVERIFY2(lost.isEmpty(), qPrintable(round + lost.join(QStringLiteral(", ")) + QStringLiteral("\n") + told.join('\n')));
    }
    // The settings as they were before the first import, the installation's own, are kept.
    QVERIFY2(TestFiles::ReadAll(config + QStringLiteral("/SystemCfg.merid.backup")).contains("LogHoldTime=30"),
             qPrintable(told.join('\n')));
    QVERIFY(QFileInfo(picture).size() > 0);
    // And the last import is in place: every setting and secret is the backup's.
    const ForeignBackup::Seen seen = ForeignBackup::Look(config);
    QVERIFY2(seen == ForeignBackup::Backups(), qPrintable(seen.Text()));
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestSafetyCopiesKept test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_safetycopieskept.moc"
