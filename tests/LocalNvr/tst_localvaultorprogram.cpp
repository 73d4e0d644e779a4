// The local NVR program on its own, in a temporary configuration folder.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStorageInfo>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "sim/simsite.h"
#include "support/fulldiskchild.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"

using OrbSdk::LocalNvrLink;

namespace {
// Runs the LocalVaultor executable as a child process and judges it from outside: by the answers
// on its socket, its exit code, its standard error and the files it leaves. Ask and Put build the
// requests, Program owns the child, and LocalNvrLink::Exchange carries each request and returns 0
// when it was accepted. The tests expect 1 for a wrong login, 2 for an unknown record, 3 for a
// value out of range and 4 for a change that could not be saved. A test creates its KorvaneTestEnv
// before the Program, which takes the executable's folder from it.
LocalNvrLink::Request Ask(const QString& record, int channel = -1, const QString& password = QStringLiteral("pelko"))
{
    LocalNvrLink::Request request;
    request.user = QStringLiteral("admin");
    request.password = password;
    request.record = record;
    request.channel = channel;
    return request;
}

// Builds on Ask, so a change carries the same admin login unless the caller overwrites it
// afterwards. Channel -1 goes with records that belong to no single channel.
LocalNvrLink::Request Put(const QString& record, int channel, const QJsonObject& fields)
{
    LocalNvrLink::Request request = Ask(record, channel);
    request.set = true;
    request.fields = fields;
    return request;
}

// A record plan with every section of every day filled, as a busy installation has them.
QJsonObject FullPlan(int hour)
{
    // Seven days of six sections each. FullPlan(8), section 2, gives [4, 8, 18, 0, 9, 18, 0]. The
    // hour makes plans differ between channels, so an answer with another channel's plan fails the
    // comparison.
    QJsonArray days;
    for (int day = 0; day < 7; ++day) {
        QJsonArray sections;
        for (int section = 0; section < 6; ++section)
            sections.append(QJsonArray{4, hour, section * 9, 0, hour + 1, section * 9, 0});
        days.append(sections);
    }
    return QJsonObject{{QStringLiteral("days"), days}};
}

// A camera no site answers, so the program records nothing while a test runs.
QJsonObject Camera(int n)
{
    return QJsonObject{{QStringLiteral("address"), QStringLiteral("10.99.0.%1").arg(n)},
                       {QStringLiteral("port"), 37777},
                       {QStringLiteral("channel"), 0},
                       {QStringLiteral("user"), QStringLiteral("admin")},
                       {QStringLiteral("password"), QStringLiteral("camera-%1").arg(n)}};
}

QString BackupOf(const QString& path)
{
    return path + QStringLiteral(".bak");
}

// The program as a child of the test, so the test can read how it ended.
class Program
{
public:
    // Only stores the path. The child takes its environment when Start() runs, so a variable meant
    // for it must be set before that call.
    explicit Program(const KorvaneTestEnv& env) { m_process.setProgram(env.ProgramDir() + QStringLiteral("/LocalVaultor")); }
    ~Program()
    {
        // A failed QVERIFY returns from the test at once, so this is where a child still running
        // gets ended. Waiting after the kill keeps it from overlapping with the next test's
        // program.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(KorvaneTest::WaitMs(10000));
        }
    }
    // True once it answers on its socket.
    bool Start()
    {
        // A started process does not yet listen, so success here means an accepted login over the
        // socket. The answer may come from any program on that socket, so Start() cannot tell a
        // second instance from the first.
        m_process.start();
        if (!m_process.waitForStarted(KorvaneTest::WaitMs(10000)))
            return false;
        QJsonObject fields;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Online")), &fields, 500) == 0)
                return true;
            // A child that has already ended will not answer any more; this gives up at once
            // instead of using up the ten seconds.
            if (m_process.state() == QProcess::NotRunning)
                return false;
            // qWait runs the event loop, which lets QProcess notice that the child has ended; a
            // plain sleep would leave the state checked above out of date.
            QTest::qWait(20);
        }
        return false;
    }
    // Call it only while the child runs: processId() is 0 otherwise, and kill with process id 0
    // signals the test's own process group.
    void Signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
};
} // namespace

// Qt Test runs the private slots as tests. Each one sets up its own environment and program, so
// none relies on state left by another; the slot ending in _data only supplies rows to the test of
// the same name.
class TestLocalVaultorProgram : public QObject
{
    Q_OBJECT
private slots:
    void answersItsRecordsForAKnownLoginOnly();
    void keepsItsStateAcrossSigtermAndKill();
    void endsOnPowerOffAndGivesTheOlderVersionBySetting();
    void theSitesLocalNvrLogsInAgainstTheProgramsUsers();
    void reportsItsDiskFromTheRealFileSystem();
    void restoresAnEmptyOrCutStateFileFromItsCopy_data();
    void restoresAnEmptyOrCutStateFileFromItsCopy();
    void keepsItsStateAndItsCopyWholeOnAFullDisk();
};

void TestLocalVaultorProgram::answersItsRecordsForAKnownLoginOnly()
{
    KorvaneTestEnv env;
    Program program(env);
    QVERIFY(program.Start());
    // Only one program per data folder.
    QProcess second;
    // Started as a bare QProcess, because Program::Start() would be answered by the first program
    // and report success. The second must end by itself, with exit code 2.
    second.start(program.Process().program(), QStringList());
    QVERIFY(second.waitForFinished(KorvaneTest::WaitMs(10000)));
    QCOMPARE(second.exitCode(), 2);
    QVERIFY(QFileInfo::exists(Koina::LocalNvrSocketPath()));
    // The mask keeps only the read and write bits of group and others, and none may be set. On
    // Linux, connecting to a socket file needs write permission on it.
    QCOMPARE(QFileInfo(Koina::LocalNvrSocketPath()).permissions() & (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
             QFile::Permissions());

    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Device")), &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("version")).toInt(), 0x30000);
    QCOMPARE(fields.value(QStringLiteral("channels")).toInt(), 32);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Users")), &fields), 0);
    QVERIFY(QJsonDocument(fields).toJson().contains("MHardisk"));

    // Every request is checked, reading and writing alike, and a refused one changes nothing.
    QJsonObject delay{{QStringLiteral("delay"), 7}};
    // Sent before any valid change, so the empty answer for channel 3 further down proves that the
    // refused write stored nothing.
    LocalNvrLink::Request wrongSet = Put(QStringLiteral("DevConfigEx_RecordDelay"), 3, delay);
    wrongSet.password = QStringLiteral("wrong");
    QCOMPARE(LocalNvrLink::Exchange(wrongSet, &fields), 1);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Device"), -1, QStringLiteral("wrong")), &fields), 1);
    // The fields still held the user list from the accepted request above; after the refusals
    // nothing of it may be left.
    QVERIFY(fields.isEmpty());
    // A record that was never set is answered with 0 and no fields, which differs from a refusal.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 3), &fields), 0);
    QVERIFY(fields.isEmpty());

    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordDelay"), 3, delay), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 3), &fields), 0);
    QCOMPARE(fields, delay);
    // The neighbouring channel stays empty: the delay is stored for channel 3 alone.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 4), &fields), 0);
    QVERIFY(fields.isEmpty());
    // Unknown records and channels beyond the 32 are refused.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("NoSuchRecord")), &fields), 2);
    // Channels count from 0, so 31 is the last and 32 the first one refused. The record name is
    // known here, hence 3 and not 2.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 32), &fields), 3);

    // A camera password is kept scrambled, the users' passwords only as hashes.
    const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.0.0.5")},
                              {QStringLiteral("password"), QStringLiteral("camera-secret")}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), 0, binding), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 0), &fields), 0);
    // The password comes back readable over the socket; the scrambling concerns the state file,
    // which is checked at the end of this test.
    QCOMPARE(fields, binding);
    // The remote-channel record is the bindings: it describes every channel, so channel 0 is free after it.
    const QJsonObject bound{{QStringLiteral("index"), 5},
                            {QStringLiteral("address"), QStringLiteral("10.0.0.6")},
                            {QStringLiteral("password"), QStringLiteral("other-secret")}};
    const QJsonObject remote{{QStringLiteral("channels"), QJsonArray{bound}}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RemoteSetting"), -1, remote), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RemoteSetting")), &fields), 0);
    // The answer adds the count of 32 channels, while the array lists just the one that is bound.
    QCOMPARE(fields, (QJsonObject{{QStringLiteral("count"), 32}, {QStringLiteral("channels"), QJsonArray{bound}}}));
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 0), &fields), 0);
    QVERIFY(fields.isEmpty());
    // A channel outside the 32 is refused and changes nothing.
    const QJsonObject beyond{{QStringLiteral("channels"), QJsonArray{QJsonObject{{QStringLiteral("index"), 32}}}}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RemoteSetting"), -1, beyond), &fields), 3);
    // An accepted write replaces all bindings. Channel 5 still being there shows that the refused
    // one did not clear them before it found the bad index.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 5), &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("address")).toString(), QStringLiteral("10.0.0.6"));
    QFile state(Koina::LocalNvrStatePath());
    QVERIFY(state.open(QIODevice::ReadOnly));
    const QByteArray stored = state.readAll();
    QVERIFY(!stored.contains("camera-secret"));
    QVERIFY(!stored.contains("other-secret"));
    // A missing user list would give an empty object here, which passes the check for no password;
    // the check for a non-empty hash is what catches that case.
    const QJsonObject user = QJsonDocument::fromJson(stored).object().value(QStringLiteral("users")).toArray().first().toObject();
    QVERIFY(!user.contains(QStringLiteral("password")));
    QVERIFY(!user.value(QStringLiteral("hash")).toString().isEmpty());
}

void TestLocalVaultorProgram::keepsItsStateAcrossSigtermAndKill()
{
    KorvaneTestEnv env;
    const QJsonObject plan{{QStringLiteral("span"), 12}};
    {
        Program program(env);
        QVERIFY(program.Start());
        QJsonObject fields;
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordControl"), 1, plan), &fields), 0);
        program.Signal(SIGTERM);
        QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
        // A process that dies of a signal is reported as CrashExit. NormalExit with code 0
        // therefore shows that the program handles SIGTERM and ends by itself.
        QCOMPARE(program.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Process().exitCode(), 0);
        QVERIFY(!QFileInfo::exists(Koina::LocalNvrSocketPath()));
        QVERIFY(QFileInfo::exists(Koina::LocalNvrStatePath()));
    }
    {
        // Killed outright: its lock and socket file stay behind.
        Program program(env);
        QVERIFY(program.Start());
        // SIGKILL cannot be caught, so no cleanup runs. The leftover socket file is checked
        // because the next start has to cope with it.
        program.Signal(SIGKILL);
        QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
        QVERIFY(QFileInfo::exists(Koina::LocalNvrSocketPath()));
    }
    Program program(env);
    QVERIFY(program.Start());
    QJsonObject fields;
    // The plan was set two runs earlier, so it has outlived both the orderly stop and the kill.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordControl"), 1), &fields), 0);
    QCOMPARE(fields, plan);
}

void TestLocalVaultorProgram::endsOnPowerOffAndGivesTheOlderVersionBySetting()
{
    KorvaneTestEnv env;
    // The setting 2 gives version 0x20000, which is 2 shifted left by 16 bits; without it the
    // program reports 0x30000.
    qputenv("KORVANE_LOCAL_NVR_VERSION", "2");
    Program program(env);
    const bool started = program.Start();
    // Removed before the result is checked: a failing QVERIFY would return first and leave the
    // variable set for the tests that follow.
    qunsetenv("KORVANE_LOCAL_NVR_VERSION");
    QVERIFY(started);
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Device")), &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("version")).toInt(), 0x20000);
    // The request is answered with 0 before the program ends, so the client gets its reply even
    // though the socket then goes away.
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_VAULTORPowerOff"), -1, QJsonObject()), &fields), 0);
    QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
    QCOMPARE(program.Process().exitCode(), 0);
    QVERIFY(!QFileInfo::exists(Koina::LocalNvrSocketPath()));
}

void TestLocalVaultorProgram::theSitesLocalNvrLogsInAgainstTheProgramsUsers()
{
    KorvaneTestEnv env;
    SimSiteFixture site;
    Program program(env);
    QVERIFY(program.Start());
    QCOMPARE(site.Site()->CheckLogin("127.0.0.1", 37777, "admin", "pelko"), int(Sim::LoginOk));
    QCOMPARE(site.Site()->CheckLogin("127.0.0.1", 37777, "admin", "wrong"), int(Sim::LoginPasswordError));
    // An unknown user gets the same result as a wrong password, so the answer does not tell which
    // of the two was wrong.
    QCOMPARE(site.Site()->CheckLogin("127.0.0.1", 37777, "nobody", "pelko"), int(Sim::LoginPasswordError));
}

void TestLocalVaultorProgram::reportsItsDiskFromTheRealFileSystem()
{
    KorvaneTestEnv env;
    Program program(env);
    QVERIFY(program.Start());
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfig_HardDiskCtrl"), -1,
                                        QJsonObject{{QStringLiteral("disk"), 0}, {QStringLiteral("gigabytes"), 2}}),
                                    &fields),
             0);
    // Back after the restart a new allocation makes.
    QTRY_COMPARE_WITH_TIMEOUT(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Online")), &fields), 0, 10000);
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfig_HardDiskCtrl"), -1,
                                        QJsonObject{{QStringLiteral("disk"), 1}, {QStringLiteral("gigabytes"), 2}}),
                                    &fields),
             3);
    // Quotas no number of gigabytes holds, or none a disk has, are refused and change nothing.
    for (const double gigabytes : {1e300, -1e300, -1.0, 1e19})
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfig_HardDiskCtrl"), -1,
                                            QJsonObject{{QStringLiteral("disk"), 0}, {QStringLiteral("gigabytes"), gigabytes}}),
                                        &fields),
                 3);
    // Read after the refused requests, so a single disk with the first quota shows that none of
    // them took effect.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_VAULTORHardDiskState")), &fields), 0);
    const QJsonArray disks = fields.value(QStringLiteral("disks")).toArray();
    QCOMPARE(disks.size(), 1);
    const QJsonObject disk = disks.first().toObject();
    const QStorageInfo storage(Koina::LocalNvrDataDir());
    QCOMPARE(disk.value(QStringLiteral("folder")).toString(), Koina::LocalNvrDataDir());
    // JSON numbers are doubles, which hold whole numbers exactly up to 2^53, so byte counts below
    // that survive the cast. The total is compared because free space may change between the two
    // readings.
    QCOMPARE(qint64(disk.value(QStringLiteral("total")).toDouble()), storage.bytesTotal());
    // 2 gigabytes are 2 * 1024^3 = 2147483648 bytes. The cast comes before the shift because that
    // value does not fit in a 32-bit int.
    QCOMPARE(qint64(disk.value(QStringLiteral("allocated")).toDouble()), qint64(2) << 30);
}

void TestLocalVaultorProgram::restoresAnEmptyOrCutStateFileFromItsCopy_data()
{
    QTest::addColumn<QString>("damage");
    QTest::newRow("empty") << QStringLiteral("empty");
    QTest::newRow("cut at a line end") << QStringLiteral("line");
    QTest::newRow("cut inside a value") << QStringLiteral("value");
}

void TestLocalVaultorProgram::restoresAnEmptyOrCutStateFileFromItsCopy()
{
    QFETCH(QString, damage);
    KorvaneTestEnv env;
    const QString path = Koina::LocalNvrStatePath();
    // A second user besides the administrator, as only the state file brings them.
    const QJsonArray users{Koina::LocalNvrUser(QStringLiteral("admin"), QStringLiteral("pelko"), QStringLiteral("s1")),
                           Koina::LocalNvrUser(QStringLiteral("keeper"), QStringLiteral("keeper-pass"), QStringLiteral("s2"))};
    // Written before the first start, so the program loads these two users and saves them again
    // along with the records set below.
    QVERIFY(TestFiles::WriteAll(path, QJsonDocument(QJsonObject{{QStringLiteral("users"), users}}).toJson()));
    const QJsonObject plan = FullPlan(8);
    {
        Program program(env);
        QVERIFY(program.Start());
        QJsonObject fields;
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), 2, Camera(2)), &fields), 0);
        QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), 2, plan), &fields), 0);
        program.Signal(SIGTERM);
        QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
    }
    // The last save left its copy beside the file.
    const QByteArray good = TestFiles::ReadAll(path);
    QCOMPARE(TestFiles::ReadAll(BackupOf(path)), good);
    QVERIFY(good.contains("keeper"));

    QByteArray damaged;
    // The line case looks back from the middle for a newline and keeps it: a newline at offset 500
    // leaves 501 bytes, whole lines but unclosed JSON. The value case keeps ten characters from
    // the key on, six for "salt" with its quotes and four more, which in the form "salt": "..."
    // reach the value's first character. The empty case leaves the array as it is.
    if (damage == QLatin1String("line"))
        damaged = good.left(good.lastIndexOf('\n', good.size() / 2) + 1);
    else if (damage == QLatin1String("value"))
        damaged = good.left(good.indexOf("\"salt\"") + 10);
    QVERIFY(damage == QLatin1String("empty") || !damaged.isEmpty());
    QVERIFY(TestFiles::WriteAll(path, damaged));

    Program program(env);
    QVERIFY(program.Start());
    // Other tests log in as admin without writing any state, so only this second user's login
    // proves that the users came from the copy.
    LocalNvrLink::Request keeper = Ask(QStringLiteral("DevConfig_Device"));
    keeper.user = QStringLiteral("keeper");
    keeper.password = QStringLiteral("keeper-pass");
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(keeper, &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 2), &fields), 0);
    QCOMPARE(fields, Camera(2));
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordPlan"), 2), &fields), 0);
    QCOMPARE(fields, plan);
    program.Signal(SIGTERM);
    QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
    // It says so in its own words, naming the copy it took; the damaged file is kept aside, the copy is
    // back in its place.
    const QString said = QString::fromLocal8Bit(program.Process().readAllStandardError());
    QVERIFY2(said.contains(QStringLiteral("LocalVaultor: its state file %1 cannot be read").arg(path))
                 && said.contains(QStringLiteral("restored from its backup copy %1").arg(BackupOf(path))),
             qPrintable(said));
    // Exactly one file is set aside, with the damaged bytes unchanged. For the empty row that is a
    // list holding one empty array, not an empty list.
    QCOMPARE(TestFiles::KeptAside(path), QList<QByteArray>{damaged});
    QCOMPARE(TestFiles::ReadAll(path), good);
    QCOMPARE(TestFiles::ReadAll(BackupOf(path)), good);
}

void TestLocalVaultorProgram::keepsItsStateAndItsCopyWholeOnAFullDisk()
{
    KorvaneTestEnv env;
    const QString path = Koina::LocalNvrStatePath();
    {
        Program program(env);
        QVERIFY(program.Start());
        QJsonObject fields;
        // Eight bindings and eight full plans bring the state file over the 16 KB that is checked
        // below.
        for (int channel = 0; channel < 8; ++channel) {
            QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), channel, Camera(channel)), &fields), 0);
            QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), channel, FullPlan(channel)), &fields), 0);
        }
        program.Signal(SIGTERM);
        QVERIFY(program.Process().waitForFinished(KorvaneTest::WaitMs(10000)));
    }
    const QByteArray state = TestFiles::ReadAll(path);
    const QByteArray copy = TestFiles::ReadAll(BackupOf(path));
    // A few kilobytes free: far less than the file needs (and more than its Qt's 16 KB write buffer, so
    // that a write reaches the disk directly and comes back short).
    const rlim_t room = 4096;
    QVERIFY(state.size() > 16 * 1024);
    QCOMPARE(copy, state);

    // The program itself under the limit; the test talks to it from another thread while this one waits.
    const QByteArray program = QFile::encodeName(env.ProgramDir() + QStringLiteral("/LocalVaultor"));
    const QByteArray errorPath = QFile::encodeName(env.ConfigDir() + QStringLiteral("/nvr-stderr.txt"));
    // O_CLOEXEC closes this descriptor at execv, while the copy that dup2 puts on standard error
    // stays open for the program.
    const int errorFd = ::open(errorPath.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    QVERIFY(errorFd >= 0);
    std::atomic<bool> online{false};
    // -100 is none of the expected answers, so a request that was never sent cannot pass for an
    // answered one.
    int setAnswer = -100;
    int getAnswer = -100;
    QJsonObject taken;
    // Must start before the call that runs the child, since that call waits for the child's end
    // and it is this thread's power-off request that brings it about. The thread only stores
    // results; they are checked after join().
    std::thread client([&] {
        QElapsedTimer clock;
        clock.start();
        QJsonObject fields;
        while (clock.elapsed() < 20000 && !online) {
            online = LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Online")), &fields, 500) == 0;
            if (!online)
                QThread::msleep(20);
        }
        if (!online)
            return;
        // Channel 9 was not filled before, so the read that follows must come back empty. A plan
        // kept in memory though not on disk would show up there.
        setAnswer = LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordPlan"), 9, FullPlan(20)), &fields);
        getAnswer = LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordPlan"), 9), &taken);
        LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_VAULTORPowerOff"), -1, QJsonObject()), &fields);
    });
    const ChildOutcome outcome = RunWithFileSizeLimit(room, [&] {
        ::dup2(errorFd, STDERR_FILENO);
        char* const argv[] = {const_cast<char*>("LocalVaultor"), nullptr};
        ::execv(program.constData(), argv);
        ::_exit(127);
        // Not reached: execv does not return on success, and after a failure _exit(127) ends the
        // child. It only gives the lambda its result type.
        return false;
    });
    // No check may stand between the thread's creation and this line: a failing one would return
    // and destroy a joinable std::thread, which terminates the test program. After the join the
    // plain variables can be read without a race.
    client.join();
    ::close(errorFd);
    const QByteArray said = TestFiles::ReadAll(QFile::decodeName(errorPath));
    // It started (its file is there, nothing to write), and the plan it could not save is answered as
    // not saved and not taken.
    QVERIFY2(online, said.constData());
    QCOMPARE(ChildOutcomeName(outcome), ChildOutcomeName(ChildOutcome::Succeeded));
    QCOMPARE(setAnswer, 4);
    QCOMPARE(getAnswer, 0);
    QVERIFY(taken.isEmpty());
    // The failed save must neither replace nor shorten either file, and no file set aside means
    // that the state was not taken for damaged.
    QVERIFY(TestFiles::ReadAll(path) == state);
    QVERIFY(TestFiles::ReadAll(BackupOf(path)) == copy);
    QVERIFY(TestFiles::KeptAside(path).isEmpty());

    // Room again: the program starts with everything it had.
    Program again(env);
    QVERIFY(again.Start());
    QJsonObject fields;
    // Channel 7 was the last one filled, so its plan and binding come from the final saves before
    // the limit.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordPlan"), 7), &fields), 0);
    QCOMPARE(fields, FullPlan(7));
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 7), &fields), 0);
    QCOMPARE(fields, Camera(7));
}

// Creates a QCoreApplication, so these tests need no display, while qWait and QProcess still have
// an event loop.
QTEST_GUILESS_MAIN(TestLocalVaultorProgram)
#include "tst_localvaultorprogram.moc"
