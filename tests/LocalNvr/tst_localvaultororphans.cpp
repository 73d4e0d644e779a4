// The local NVR program outlives its client on purpose: left on its own after the client was killed it spends
// no more than its recording needs, and no program a test started outlives the test run.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <unistd.h>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "support/korvanetestenv.h"
#include "support/localvaultorrun.h"
#include "support/processprobe.h"

using namespace LocalVaultorRun;

namespace {
// What a child run of this program does: it is the client that starts the NVR program.
const char kRoleEnv[] = "KORVANE_ORPHAN_TEST_ROLE";
const char kReadyLine[] = "nvr-ready";

// Processor time a process has used so far, in milliseconds; -1 when it is gone.
qint64 ProcessorMs(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = stat.readAll();
    // The fields after the program's name, which may hold spaces: state is the first, utime the 12th.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields.at(11).toLongLong() + fields.at(12).toLongLong();
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

// A child run of this program in the role given, from the environment's program folder.
void PrepareChild(QProcess& child, const KorvaneTestEnv& env, const QString& role)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QLatin1String(kRoleEnv), role);
    child.setProcessEnvironment(environment);
    child.setWorkingDirectory(env.ProgramDir());
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

bool WaitForLine(QProcess& child, const QByteArray& line, int timeoutMs)
{
    QByteArray seen;
    return QTest::qWaitFor(
        [&] {
            seen += child.readAllStandardOutput();
            return seen.contains(line) || child.state() == QProcess::NotRunning;
        },
        KorvaneTest::WaitMs(timeoutMs))
           && seen.contains(line);
}
} // namespace

class TestLocalVaultorOrphans : public QObject
{
    Q_OBJECT
private slots:
    void anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds_data();
    void anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds();
    void noProgramOutlivesTheTestRunThatStartedIt_data();
    void noProgramOutlivesTheTestRunThatStartedIt();

    // The client of a child run, never run on its own.
    void childClient();
};

void TestLocalVaultorOrphans::childClient()
{
    const QByteArray role = qgetenv(kRoleEnv);
    if (role.isEmpty())
        QSKIP("only the client of a child run");
    // A run of its own gives it a configuration folder of its own.
    if (!QFileInfo::exists(Koina::LocalNvrStatePath()))
        SeedState();
    QVERIFY(StartLocalVaultor());
    QVERIFY(QTest::qWaitFor(Online, KorvaneTest::WaitMs(20000)));
    if (role == "record")
        QVERIFY(BindAndRecord());
    std::printf("%s\n", kReadyLine);
    std::fflush(stdout);
    if (role == "fail")
        QFAIL("a test that fails with the NVR program running");
    // Killed here by the parent, as a crashed client or a run ended by its time limit would be.
    QTest::qWait(10 * 60 * 1000);
}

void TestLocalVaultorOrphans::anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds_data()
{
    QTest::addColumn<QString>("role");
    QTest::newRow("nothing to record") << QStringLiteral("idle");
    QTest::newRow("recording") << QStringLiteral("record");
}

void TestLocalVaultorOrphans::anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds()
{
    QFETCH(QString, role);
    KorvaneTestEnv env;
    const QString site = env.ConfigDir() + QStringLiteral("/OrphanSite.xml");
    WriteSite(site);
    qputenv("KORVANE_SIM_SITE", QFile::encodeName(site));
    SeedState();

    QProcess client;
    PrepareChild(client, env, role);
    // The child and the program it starts read the site; this process does not.
    qunsetenv("KORVANE_SIM_SITE");
    client.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childClient")});
    QVERIFY(WaitForLine(client, kReadyLine, 60000));
    ::kill(pid_t(client.processId()), SIGKILL);
    QVERIFY(client.waitForFinished(KorvaneTest::WaitMs(10000)));

    const QList<qint64> programs = ProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName());
    QCOMPARE(programs.size(), 1);
    const qint64 pid = programs.first();
    // Past what the start and the first files cost.
    QTest::qWait(5000);
    const qint64 before = ProcessorMs(pid);
    QElapsedTimer wall;
    wall.start();
    QTest::qWait(10000);
    const qint64 spent = ProcessorMs(pid) - before;
    const qint64 elapsed = wall.elapsed();
    QVERIFY2(before >= 0 && spent >= 0, "the orphaned program ended");
    // Two channels at 25 pictures a second take a few hundredths of a core, nothing to record less than one:
    // half a core is far beyond what the recording needs, also on a loaded machine.
    const double share = double(spent) / double(elapsed);
    QVERIFY2(share < 0.5, qPrintable(QStringLiteral("%1 ms of processor time in %2 ms").arg(spent).arg(elapsed)));
    // What was measured is a recording indeed.
    if (role == QLatin1String("record"))
        QCOMPARE(RecordedBytes(env.ConfigDir()) > 0, true);
}

void TestLocalVaultorOrphans::noProgramOutlivesTheTestRunThatStartedIt_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("killRun");
    QTest::newRow("the test fails") << QStringLiteral("fail") << false;
    // CTest ends a run past its time limit by killing its whole process tree at once.
    QTest::newRow("the run is killed as a whole") << QStringLiteral("idle") << true;
}

void TestLocalVaultorOrphans::noProgramOutlivesTheTestRunThatStartedIt()
{
    QFETCH(QString, role);
    QFETCH(bool, killRun);
    KorvaneTestEnv env;
    // In the temporary folder, which is short: the NVR program's socket lies in the child's configuration
    // folder below it, and a socket's path holds at most 107 characters, which a checkout a few folders deep
    // passes below its build folder.
    QTemporaryDir runParent(QDir::tempPath() + QStringLiteral("/run-XXXXXX"));
    QVERIFY(runParent.isValid());
    const QString runFolder = runParent.path() + QStringLiteral("/run");
    const QString runner = qEnvironmentVariable("KORVANE_SOURCE_DIR") + QStringLiteral("/cmake/run-test.sh");
    QVERIFY2(QFileInfo::exists(runner), qPrintable(runner));

    // The run gives the child a configuration folder of its own, below the run's folder.
    QProcess run;
    PrepareChild(run, env, role);
    run.start(QStringLiteral("sh"), {runner, runFolder, QCoreApplication::applicationFilePath(), QStringLiteral("childClient")});
    // The child has seen the program answer.
    QVERIFY(WaitForLine(run, kReadyLine, 60000));
    if (killRun) {
        QTRY_COMPARE_WITH_TIMEOUT(ProgramsOf(env, runFolder).size(), 2, 10000);
        QList<qint64> tree{run.processId()};
        for (qint64 pid : ProcessProbe::ProcessesRunningFrom(QFileInfo(QCoreApplication::applicationFilePath()).path())) {
            if (EnvironmentValue(pid, "HOME") == runFolder + QStringLiteral("/home"))
                tree.append(pid);
        }
        for (qint64 pid : tree)
            ::kill(pid_t(pid), SIGKILL);
    }
    QVERIFY(run.waitForFinished(KorvaneTest::WaitMs(30000)));
    QTRY_VERIFY_WITH_TIMEOUT(ProgramsOf(env, runFolder).isEmpty(), 20000);
}

QTEST_MAIN(TestLocalVaultorOrphans)
#include "tst_localvaultororphans.moc"
