// A test run ends the programs it left running, and only those: the next run of the same test, in the same
// folder and started at once, and a process of somebody else whose home is the run's, are never touched. The
// local NVR program, in a session of its own, ends with the run also when the run's whole process group is
// killed.
#include <QtTest>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

#include "support/ownmemoryshare.h"
#include "support/processprobe.h"

namespace {
QString Runner()
{
    return qEnvironmentVariable("KORVANE_SOURCE_DIR") + QStringLiteral("/cmake/run-test.sh");
}

qint64 PidIn(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readAll().trimmed().toLongLong();
}

// Ends every process the test started, also when a check failed half-way.
struct Started
{
    QList<qint64> pids;
    ~Started()
    {
        for (qint64 pid : pids) {
            if (pid > 0)
                ::kill(pid_t(pid), SIGKILL);
        }
    }
};
} // namespace

class TestRunTestEnds : public QObject
{
    Q_OBJECT
private slots:
    void aRunEndsOnlyWhatItStarted_data();
    void aRunEndsOnlyWhatItStarted();
    void aRunKilledWithItsGroupEndsTheNvr();
    void aRunTakesItsMemoryFromTheShareAndEndsAtItsLimit();
};

void TestRunTestEnds::aRunEndsOnlyWhatItStarted_data()
{
    QTest::addColumn<bool>("killRun");
    QTest::newRow("the first run ends") << false;
    // CTest ends a run past its time limit by killing its process tree at once: the watcher ends what is left.
    QTest::newRow("the first run is killed as a whole") << true;
}

void TestRunTestEnds::aRunEndsOnlyWhatItStarted()
{
    QFETCH(bool, killRun);
    QVERIFY2(QFileInfo::exists(Runner()), qPrintable(Runner()));
    QTemporaryDir own;
    QVERIFY(own.isValid());
    const QString folder = own.filePath(QStringLiteral("run"));
    const QString leftPidFile = own.filePath(QStringLiteral("left.pid"));
    const QString shellPidFile = own.filePath(QStringLiteral("shell.pid"));
    Started started;

    // Somebody else's program with its home in the run's folder, started by neither run (the run of this
    // test, whose mark it carries, ends it if this test does not).
    QProcess stranger;
    QProcessEnvironment strangerEnv = QProcessEnvironment::systemEnvironment();
    strangerEnv.insert(QStringLiteral("HOME"), folder + QStringLiteral("/home"));
    stranger.setProcessEnvironment(strangerEnv);
    stranger.setWorkingDirectory(own.path());
    stranger.start(QStringLiteral("sleep"), {QStringLiteral("300")});
    QVERIFY(stranger.waitForStarted(KorvaneTest::WaitMs(10000)));
    started.pids << stranger.processId();

    // The first run leaves a program behind; killed, it never gets to end it itself.
    QProcess first;
    const QString firstScript = killRun ? QStringLiteral("sleep 300 & echo $! > \"$0\"; echo $$ > \"$1\"; sleep 300")
                                        : QStringLiteral("sleep 300 & echo $! > \"$0\"");
    first.start(QStringLiteral("sh"), {Runner(), folder, QStringLiteral("sh"), QStringLiteral("-c"), firstScript,
                                       leftPidFile, shellPidFile});
    QVERIFY(first.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_VERIFY_WITH_TIMEOUT(PidIn(leftPidFile) > 0, 20000);
    const qint64 left = PidIn(leftPidFile);
    started.pids << left;
    if (killRun) {
        QTRY_VERIFY_WITH_TIMEOUT(PidIn(shellPidFile) > 0, 20000);
        started.pids << PidIn(shellPidFile);
        ::kill(pid_t(first.processId()), SIGKILL);
        ::kill(pid_t(PidIn(shellPidFile)), SIGKILL);
    }
    QVERIFY(first.waitForFinished(KorvaneTest::WaitMs(20000)));
    if (!killRun)
        QCOMPARE(first.exitCode(), 0);

    // The next run of the same test, in the same folder, at once: it lives its whole time out, however long
    // the first run's watcher takes to see the first run gone.
    QProcess second;
    second.start(QStringLiteral("sh"), {Runner(), folder, QStringLiteral("sh"), QStringLiteral("-c"),
                                        QStringLiteral("sleep 4; echo lived")});
    QVERIFY(second.waitForStarted(KorvaneTest::WaitMs(10000)));
    QVERIFY(second.waitForFinished(KorvaneTest::WaitMs(60000)));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardOutput().trimmed(), QByteArray("lived"));

    // What the first run left is gone; the stranger is not.
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(left), 20000);
    QVERIFY(ProcessProbe::IsAlive(stranger.processId()));
    QCOMPARE(stranger.state(), QProcess::Running);
    stranger.kill();
    QVERIFY(stranger.waitForFinished(KorvaneTest::WaitMs(10000)));
}

void TestRunTestEnds::aRunKilledWithItsGroupEndsTheNvr()
{
    const QString program = qEnvironmentVariable("KORVANE_BIN_DIR") + QStringLiteral("/LocalVaultor");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    QTemporaryDir own;
    QVERIFY(own.isValid());
    const QString folder = own.filePath(QStringLiteral("run"));
    const QString nvrPidFile = own.filePath(QStringLiteral("nvr.pid"));
    Started started;

    // The test starts the NVR detached, in a session of its own, as the client does, and runs on; the run is
    // under timeout, which holds the run in a process group of its own and kills that group whole.
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    run.start(QStringLiteral("timeout"),
              {QStringLiteral("-s"), QStringLiteral("KILL"), QStringLiteral("600"), QStringLiteral("sh"), Runner(),
               folder, QStringLiteral("sh"), QStringLiteral("-c"),
               QStringLiteral("setsid \"$0\" </dev/null >/dev/null 2>&1 & echo $! > \"$1\"; sleep 300"), program,
               nvrPidFile});
    QVERIFY(run.waitForStarted(KorvaneTest::WaitMs(10000)));
    started.pids << run.processId();
    QTRY_VERIFY_WITH_TIMEOUT(PidIn(nvrPidFile) > 0, 20000);
    const qint64 nvr = PidIn(nvrPidFile);
    started.pids << nvr;
    const QString socket = folder + QStringLiteral("/xdg-config/Korvane/LocalVaultor/vaultor.sock");
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 30000);
    QVERIFY(ProcessProbe::IsAlive(nvr));

    // What timeout -s KILL does at its limit, at once.
    QCOMPARE(::getpgid(pid_t(run.processId())), pid_t(run.processId()));
    QVERIFY(::kill(-pid_t(run.processId()), SIGKILL) == 0);
    QVERIFY(run.waitForFinished(KorvaneTest::WaitMs(20000)));
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(nvr), 30000);
}

void TestRunTestEnds::aRunTakesItsMemoryFromTheShareAndEndsAtItsLimit()
{
    QTemporaryDir own;
    QVERIFY(own.isValid());
    const QString folder = own.filePath(QStringLiteral("run"));
    const QString leftPidFile = own.filePath(QStringLiteral("left.pid"));
    Started started;
    OwnMemoryShare share;
    QProcessEnvironment env = share.Environment();
    env.insert(QStringLiteral("KORVANE_MEMORY_SHARE"), OwnMemoryShare::Program());
    env.insert(QStringLiteral("KORVANE_TEST_MEMORY_SLOTS"), QStringLiteral("3"));
    env.insert(QStringLiteral("KORVANE_TEST_TIME_LIMIT"), QStringLiteral("4"));
    QProcess run;
    run.setProcessEnvironment(env);
    run.start(QStringLiteral("sh"), {Runner(), folder, QStringLiteral("sh"), QStringLiteral("-c"),
                                     QStringLiteral("sleep 300 & echo $! > \"$0\"; "
                                                    "[ -z \"$KORVANE_TEST_TIME_LIMIT$KORVANE_MEMORY_SHARE\" ] && sleep 300"),
                                     leftPidFile});
    QVERIFY(run.waitForStarted(KorvaneTest::WaitMs(10000)));
    QElapsedTimer clock;
    clock.start();
    QTRY_VERIFY_WITH_TIMEOUT(PidIn(leftPidFile) > 0, 20000);
    started.pids << PidIn(leftPidFile);
    // While it runs it holds its three slots.
    QCOMPARE(share.Free(), OwnMemoryShare::kSlots - 3);

    // At its limit it is ended and told so, with what it left running; its slots come back.
    QVERIFY(run.waitForFinished(KorvaneTest::WaitMs(30000)));
    QVERIFY2(clock.elapsed() >= 3000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(run.exitCode(), 124);
    QVERIFY(run.readAllStandardError().contains("ran past its limit of 4 s"));
    QTRY_VERIFY_WITH_TIMEOUT(!ProcessProbe::IsAlive(PidIn(leftPidFile)), 20000);
    QCOMPARE(share.Free(), OwnMemoryShare::kSlots);
}

QTEST_GUILESS_MAIN(TestRunTestEnds)
#include "tst_runtestends.moc"
