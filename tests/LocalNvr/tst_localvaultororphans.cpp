// The local NVR program outlives its client on purpose: left on its own after the client was killed it spends
// no more than its recording needs, and no program a test started outlives the test run.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QtTest>

#include <csignal>
#include <unistd.h>

#include "LocalNvr/localvaultorctrl.h"
#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "support/korvanetestenv.h"
#include "support/processprobe.h"

using OrbSdk::LocalNvrLink;

namespace {
// What a child run of this program does: it is the client that starts the NVR program.
const char kRoleEnv[] = "KORVANE_ORPHAN_TEST_ROLE";
const char kReadyLine[] = "nvr-ready";
const int kBoundChannels = 2;
const int kFrameRate = 25;

void WriteSite(const QString& path)
{
    QSaveFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="ipcamera" name="Yard Camera" serial="ORP-IPC-1" address="10.9.2.5" port="37777" typeCode="1">
    <User name="admin" password="cam-pw"/>
    <VideoChannels count="2" prefix="Yard"/>
  </Device>
</SimSite>
)");
    QVERIFY(file.commit());
}

// A fresh program's state with a login the test knows and the highest frame rate.
void SeedState()
{
    const QJsonObject admin =
        Koina::LocalNvrUser(QStringLiteral("admin"), QStringLiteral("admin"), QStringLiteral("test-salt"));
    QSaveFile file(Koina::LocalNvrStatePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject{{QStringLiteral("users"), QJsonArray{admin}},
                                         {QStringLiteral("recordFrameRate"), kFrameRate}})
                   .toJson());
    QVERIFY(file.commit());
}

int Exchange(const QString& record, int channel, const QJsonObject& fields, bool set)
{
    LocalNvrLink::Request request;
    request.user = QStringLiteral("admin");
    request.password = QStringLiteral("admin");
    request.record = record;
    request.channel = channel;
    request.set = set;
    request.fields = fields;
    QJsonObject answer;
    return LocalNvrLink::Exchange(request, &answer);
}

// Both camera channels recorded by a Regular plan all week.
bool BindAndRecord()
{
    QJsonArray days;
    for (int day = 0; day < 7; ++day)
        days.append(QJsonArray{QJsonArray{0x4, 0, 0, 0, 24, 0, 0}});
    for (int channel = 0; channel < kBoundChannels; ++channel) {
        const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.9.2.5")},
                                  {QStringLiteral("port"), 37777},
                                  {QStringLiteral("user"), QStringLiteral("admin")},
                                  {QStringLiteral("password"), QStringLiteral("cam-pw")},
                                  {QStringLiteral("channel"), channel}};
        if (Exchange(QStringLiteral("Binding"), channel, binding, true) != 0
            || Exchange(QStringLiteral("DevConfigEx_RecordPlan"), channel,
                        QJsonObject{{QStringLiteral("days"), days}}, true)
                   != 0)
            return false;
    }
    return true;
}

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

qint64 RecordedBytes(const QString& configFolder)
{
    qint64 bytes = 0;
    QDirIterator it(configFolder + QStringLiteral("/LocalVaultor/media"), {QStringLiteral("*.vrx")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        bytes += it.fileInfo().size();
    }
    return bytes;
}

QString EnvironmentValue(qint64 pid, const QByteArray& name)
{
    QFile environ(QStringLiteral("/proc/%1/environ").arg(pid));
    if (!environ.open(QIODevice::ReadOnly))
        return QString();
    for (const QByteArray& entry : environ.readAll().split('\0')) {
        if (entry.startsWith(name + '='))
            return QFile::decodeName(entry.mid(name.size() + 1));
    }
    return QString();
}

// The NVR programs (and services) run from the program folder whose configuration folder, and so whose data
// folder, lies in the given folder.
QList<qint64> NvrProgramsOf(const KorvaneTestEnv& env, const QString& configFolder)
{
    const QString prefix = QDir(configFolder).absolutePath();
    QList<qint64> found;
    for (qint64 pid : ProcessProbe::ProcessesRunningFrom(env.ProgramDir())) {
        const QString name = QFileInfo(ProcessProbe::ProgramOf(pid)).fileName();
        const QString config = EnvironmentValue(pid, "KORVANE_CONFIG_DIR");
        if ((name == LocalVaultorProgramName() || name == LocalVaultorServiceName())
            && (config == prefix || config.startsWith(prefix + QLatin1Char('/'))))
            found.append(pid);
    }
    return found;
}

QList<qint64> NvrProgramsNamed(const KorvaneTestEnv& env, const QString& configFolder, const QString& name)
{
    QList<qint64> found;
    for (qint64 pid : NvrProgramsOf(env, configFolder)) {
        if (QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == name)
            found.append(pid);
    }
    return found;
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
        timeoutMs)
           && seen.contains(line);
}
} // namespace

class TestLocalVaultorOrphans : public QObject
{
    Q_OBJECT
private slots:
    void anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds_data();
    void anOrphanedProgramSpendsOnlyWhatItsRecordingNeeds();
    void itEndsWhenItsDataFolderIsRemoved();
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
    QVERIFY(QTest::qWaitFor([] { return Exchange(QStringLiteral("DevConfig_Online"), -1, {}, false) == 0; }, 20000));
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
    QVERIFY(client.waitForFinished(10000));

    const QList<qint64> programs = NvrProgramsNamed(env, env.ConfigDir(), LocalVaultorProgramName());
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

void TestLocalVaultorOrphans::itEndsWhenItsDataFolderIsRemoved()
{
    KorvaneTestEnv env;
    SeedState();
    QVERIFY(QDir::setCurrent(env.ProgramDir()));
    QVERIFY(StartLocalVaultor());
    QVERIFY(QTest::qWaitFor([] { return Exchange(QStringLiteral("DevConfig_Online"), -1, {}, false) == 0; }, 20000));
    QTRY_COMPARE_WITH_TIMEOUT(NvrProgramsOf(env, env.ConfigDir()).size(), 2, 10000);

    // The configuration folder of the client that started it goes (an operator's reset, a test's folder).
    QVERIFY(QDir(env.ConfigDir()).removeRecursively());
    QTRY_VERIFY_WITH_TIMEOUT(NvrProgramsOf(env, env.ConfigDir()).isEmpty(), 15000);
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
    const QString runFolder = QFileInfo(env.ConfigDir()).path() + QStringLiteral("/run");
    const QString runner = qEnvironmentVariable("KORVANE_SOURCE_DIR") + QStringLiteral("/cmake/run-test.sh");
    QVERIFY2(QFileInfo::exists(runner), qPrintable(runner));

    // The run gives the child a configuration folder of its own, below the run's folder.
    QProcess run;
    PrepareChild(run, env, role);
    run.start(QStringLiteral("sh"), {runner, runFolder, QCoreApplication::applicationFilePath(), QStringLiteral("childClient")});
    // The child has seen the program answer.
    QVERIFY(WaitForLine(run, kReadyLine, 60000));
    if (killRun) {
        QTRY_COMPARE_WITH_TIMEOUT(NvrProgramsOf(env, runFolder).size(), 2, 10000);
        QList<qint64> tree{run.processId()};
        for (qint64 pid : ProcessProbe::ProcessesRunningFrom(QFileInfo(QCoreApplication::applicationFilePath()).path())) {
            if (EnvironmentValue(pid, "HOME") == runFolder + QStringLiteral("/home"))
                tree.append(pid);
        }
        for (qint64 pid : tree)
            ::kill(pid_t(pid), SIGKILL);
    }
    QVERIFY(run.waitForFinished(30000));
    QTRY_VERIFY_WITH_TIMEOUT(NvrProgramsOf(env, runFolder).isEmpty(), 20000);
}

QTEST_MAIN(TestLocalVaultorOrphans)
#include "tst_localvaultororphans.moc"
