// The client starts the local NVR program of its configuration folder.
#include <QFileInfo>
#include <QtTest>

#include <algorithm>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include <QLockFile>

#include "LocalNvr/localvaultorctrl.h"
#include "support/korvanechild.h"
#include "support/korvanetestenv.h"
#include "support/processprobe.h"
#include "support/testfiles.h"

namespace {
QString ReadFile(const QString& path)
{
    return QString::fromUtf8(TestFiles::ReadAll(path));
}

// What the client started and must end with it; the local NVR program outlives the client on purpose.
QList<qint64> ClientProcessesLeft(const KorvaneTestEnv& env)
{
    // Children inherit the environment, so this also finds helpers whose parent has already died,
    // which a search by parent process would miss.
    QList<qint64> left = ProcessProbe::ProcessesWithEnv(QStringLiteral("KORVANE_CONFIG_DIR"), env.ConfigDir());
    // The local NVR program (and the service it starts) outlives the client by design.
    left.erase(std::remove_if(left.begin(), left.end(),
                              [](qint64 pid) {
                                  return IsLocalVaultorProcessName(QFileInfo(ProcessProbe::ProgramOf(pid)).fileName());
                              }),
               left.end());
    return left;
}

// A failed check here returns from this helper only, not from the test that called it, so callers
// keep it as their last step.
void StopAndCheck(QProcess& korvane, const KorvaneTestEnv& env)
{
    // On Unix this sends SIGTERM. A process that does not handle the signal is reported as
    // CrashExit, so the checks below pass only if the client shuts itself down.
    korvane.terminate();
    QVERIFY2(korvane.waitForFinished(KorvaneTest::WaitMs(30000)), korvane.readAll().constData());
    QCOMPARE(korvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvane.exitCode(), 0);
    // Helpers may end a moment after the client does, so the list is polled instead of read once.
    QTRY_VERIFY_WITH_TIMEOUT(
        ClientProcessesLeft(env).isEmpty(), 10000);
}
} // namespace

class TestKorvaneProcess : public QObject
{
    Q_OBJECT
private slots:
    void startsAndQuitsCleanlyWhenAsked();
    void refusesASecondInstanceButNotAfterACrash();
    void refusesAProgramFolderItCannotWrite();
    void aFullConfigurationDiskIsToldAsSuchNotAsASecondInstance();
    // Qt Test pairs this slot with the test of the same name by its _data suffix and calls it
    // first to get the rows.
    void aFullDiskBesideTheLockOfAnEndedClientIsToldAsAFullDisk_data();
    void aFullDiskBesideTheLockOfAnEndedClientIsToldAsAFullDisk();
};

void TestKorvaneProcess::startsAndQuitsCleanlyWhenAsked()
{
    KorvaneTestEnv env;
    // A configuration file already beside the program is never replaced by its default copy.
    const QString mine = env.ProgramDir() + QStringLiteral("/WndSplit.xml");
    QVERIFY(TestFiles::WriteAll(mine, "<operator-edited/>"));

    // Declared after env, so an early return destroys the QProcess first, and its destructor kills
    // a client still running in that environment.
    QProcess korvane;
    StartKorvane(korvane, env);
    QVERIFY2(korvane.waitForStarted(KorvaneTest::WaitMs(10000)), qPrintable(korvane.errorString()));

    // Still running after start-up settled: it did not refuse or crash.
    QTRY_VERIFY_WITH_TIMEOUT(WaitsForOperator(env) || korvane.state() != QProcess::Running, 30000);
    // The wait above also ends when the client exits, so an early exit fails here at once instead
    // of after 30 seconds.
    QCOMPARE(korvane.state(), QProcess::Running);
    QCOMPARE(ReadFile(mine), QStringLiteral("<operator-edited/>"));
    QVERIFY(QFile::exists(env.ProgramDir() + QStringLiteral("/SimSite.xml")));
    // A new configuration folder gets the shipped settings whole, its language list with them: nothing
    // read them before they were laid out.
    const QString settings = ReadFile(env.ConfigDir() + QStringLiteral("/Settings.ini"));
    QVERIFY2(settings.contains(QStringLiteral("LanguageName1=English")), qPrintable(settings));
    QVERIFY(QFile::exists(env.ProgramDir() + QStringLiteral("/testFile.txt")));
    // A missing log folder gives an empty list too, so it fails the same check.
    const QStringList logs = QDir(env.ConfigDir() + QStringLiteral("/log")).entryList(QDir::Files);
    QVERIFY2(!logs.isEmpty(), "no debug log written");

    StopAndCheck(korvane, env);
}

void TestKorvaneProcess::refusesASecondInstanceButNotAfterACrash()
{
    // All three starts share this environment; with separate configuration folders they would not
    // meet at the same lock.
    KorvaneTestEnv env;
    QProcess first;
    StartKorvane(first, env);
    QVERIFY(first.waitForStarted(KorvaneTest::WaitMs(10000)));
    // The first copy must have settled before the second starts, or the two could race and the
    // wrong one be refused.
    QTRY_VERIFY_WITH_TIMEOUT(WaitsForOperator(env) || first.state() != QProcess::Running, 30000);
    QCOMPARE(first.state(), QProcess::Running);

    QProcess second;
    StartKorvane(second, env);
    QVERIFY(second.waitForFinished(KorvaneTest::WaitMs(30000)));
    // A refusal exits with 0 just as a clean quit does, so only the printed text tells them apart.
    QCOMPARE(second.exitCode(), 0);
    QVERIFY2(second.readAll().contains("Application had runned!"), "the second copy did not say why it stopped");
    QCOMPARE(first.state(), QProcess::Running);

    // A crashed copy leaves nothing that refuses the next start.
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    // This also reaps the killed process. Until then its pid still exists, and a lock naming it
    // could pass for a held one.
    QVERIFY(first.waitForFinished(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(
        ClientProcessesLeft(env).isEmpty(), 10000);
    QProcess third;
    // Taken before the third start, because the earlier runs have already logged to this folder
    // and their output must not count as the third's.
    const QMap<QString, qint64> beforeThird = LogSizes(env);
    StartKorvane(third, env);
    QVERIFY(third.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(WaitsForOperator(env, beforeThird) || third.state() != QProcess::Running, 30000);
    QVERIFY2(third.state() == QProcess::Running, third.readAll().constData());
    StopAndCheck(third, env);
}

void TestKorvaneProcess::refusesAProgramFolderItCannotWrite()
{
    KorvaneTestEnv env;
    // A folder where the test file must go cannot be opened for writing, not even by root.
    QVERIFY(QDir(env.ProgramDir()).mkdir(QStringLiteral("testFile.txt")));
    QProcess korvane;
    StartKorvane(korvane, env);
    QVERIFY(korvane.waitForFinished(KorvaneTest::WaitMs(30000)));
    QCOMPARE(korvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvane.exitCode(), 0);
    QVERIFY(korvane.readAll().contains("Please run Korvane as administrator!"));
}

void TestKorvaneProcess::aFullConfigurationDiskIsToldAsSuchNotAsASecondInstance()
{
    KorvaneTestEnv env;
    QProcess korvane;
    // With a limit of 0 bytes a file can be created but takes no data, which stands in for the
    // full disk.
    StartKorvaneWithFileSizeLimit(korvane, env, 0);
    QVERIFY(korvane.waitForFinished(KorvaneTest::WaitMs(30000)));
    QCOMPARE(korvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvane.exitCode(), 0);
    // readAll empties the buffer, so the output is kept for both searches and the failure message.
    const QByteArray output = korvane.readAll();
    QVERIFY2(output.contains("could not write its lock file") && !output.contains("Application had runned!"),
             output.constData());
    QTRY_VERIFY_WITH_TIMEOUT(ClientProcessesLeft(env).isEmpty(), 10000);
}

void TestKorvaneProcess::aFullDiskBesideTheLockOfAnEndedClientIsToldAsAFullDisk_data()
{
    QTest::addColumn<bool>("holderAlive");
    QTest::newRow("the lock of a killed client") << false;
    QTest::newRow("the lock of a running one") << true;
}

void TestKorvaneProcess::aFullDiskBesideTheLockOfAnEndedClientIsToldAsAFullDisk()
{
    QFETCH(bool, holderAlive);
    KorvaneTestEnv env;
    // No client has run here yet, and QLockFile does not create missing folders.
    QVERIFY(QDir().mkpath(env.ConfigDir()));
    // This must be the very path the client locks; under another name the client would never meet
    // the prepared lock.
    const QString path = env.ConfigDir() + QStringLiteral("/Korvane2.02.0.lock");
    // Constructing it takes no lock. Once taken, the lock lasts until the function returns, so it
    // covers the client's whole run.
    QLockFile held(path);
    if (holderAlive) {
        QVERIFY(held.tryLock(0));
    } else {
        // A process that takes the lock and ends without letting go of it, as a killed client does.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The destructor would release the lock and remove its file, so the object is
            // deliberately never deleted.
            auto* lock = new QLockFile(path);
            ::_exit(lock->tryLock(0) ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // The file must carry its holder's details, since they are what shows that the holder has
        // ended.
        QVERIFY(QFileInfo(path).size() > 0);
    }

    QProcess korvane;
    StartKorvaneWithFileSizeLimit(korvane, env, 0);
    QVERIFY(korvane.waitForFinished(KorvaneTest::WaitMs(30000)));
    QCOMPARE(korvane.exitStatus(), QProcess::NormalExit);
    QCOMPARE(korvane.exitCode(), 0);
    const QByteArray output = korvane.readAll();
    // A live holder must be reported even though nothing can be written. With a dead holder the
    // old lock is no obstacle, and the failed write is the real reason.
    if (holderAlive)
        QVERIFY2(output.contains("Application had runned!") && !output.contains("could not write its lock file"),
                 output.constData());
    else
        QVERIFY2(output.contains("could not write its lock file") && !output.contains("Application had runned!"),
                 output.constData());
    QTRY_VERIFY_WITH_TIMEOUT(ClientProcessesLeft(env).isEmpty(), 10000);
}

// The test needs only a QCoreApplication, as the client runs in a process of its own.
QTEST_GUILESS_MAIN(TestKorvaneProcess)
#include "tst_korvaneprocess.moc"
