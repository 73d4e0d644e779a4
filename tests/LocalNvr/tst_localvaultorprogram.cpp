// The local NVR program on its own, in a temporary configuration folder.
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStorageInfo>
#include <QtTest>

#include <csignal>

#include "koina/localnvrplace.h"
#include "orbsdk/localnvrlink.h"
#include "sim/simsite.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

using OrbSdk::LocalNvrLink;

namespace {
LocalNvrLink::Request Ask(const QString& record, int channel = -1, const QString& password = QStringLiteral("pelko"))
{
    LocalNvrLink::Request request;
    request.user = QStringLiteral("admin");
    request.password = password;
    request.record = record;
    request.channel = channel;
    return request;
}

LocalNvrLink::Request Put(const QString& record, int channel, const QJsonObject& fields)
{
    LocalNvrLink::Request request = Ask(record, channel);
    request.set = true;
    request.fields = fields;
    return request;
}

// The program as a child of the test, so the test can read how it ended.
class Program
{
public:
    explicit Program(const KorvaneTestEnv& env) { m_process.setProgram(env.ProgramDir() + QStringLiteral("/LocalVaultor")); }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    // True once it answers on its socket.
    bool Start()
    {
        m_process.start();
        if (!m_process.waitForStarted())
            return false;
        QJsonObject fields;
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            if (LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Online")), &fields, 500) == 0)
                return true;
            if (m_process.state() == QProcess::NotRunning)
                return false;
            QTest::qWait(20);
        }
        return false;
    }
    void Signal(int number) { ::kill(pid_t(m_process.processId()), number); }
    QProcess& Process() { return m_process; }

private:
    QProcess m_process;
};
} // namespace

class TestLocalVaultorProgram : public QObject
{
    Q_OBJECT
private slots:
    void answersItsRecordsForAKnownLoginOnly();
    void keepsItsStateAcrossSigtermAndKill();
    void endsOnPowerOffAndGivesTheOlderVersionBySetting();
    void theSitesLocalNvrLogsInAgainstTheProgramsUsers();
    void reportsItsDiskFromTheRealFileSystem();
};

void TestLocalVaultorProgram::answersItsRecordsForAKnownLoginOnly()
{
    KorvaneTestEnv env;
    Program program(env);
    QVERIFY(program.Start());
    // Only one program per data folder.
    QProcess second;
    second.start(program.Process().program(), QStringList());
    QVERIFY(second.waitForFinished());
    QCOMPARE(second.exitCode(), 2);
    QVERIFY(QFileInfo::exists(Koina::LocalNvrSocketPath()));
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
    LocalNvrLink::Request wrongSet = Put(QStringLiteral("DevConfigEx_RecordDelay"), 3, delay);
    wrongSet.password = QStringLiteral("wrong");
    QCOMPARE(LocalNvrLink::Exchange(wrongSet, &fields), 1);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Device"), -1, QStringLiteral("wrong")), &fields), 1);
    QVERIFY(fields.isEmpty());
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 3), &fields), 0);
    QVERIFY(fields.isEmpty());

    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RecordDelay"), 3, delay), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 3), &fields), 0);
    QCOMPARE(fields, delay);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 4), &fields), 0);
    QVERIFY(fields.isEmpty());
    // Unknown records and channels beyond the 32 are refused.
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("NoSuchRecord")), &fields), 2);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordDelay"), 32), &fields), 3);

    // A camera password is kept scrambled, the users' passwords only as hashes.
    const QJsonObject binding{{QStringLiteral("address"), QStringLiteral("10.0.0.5")},
                              {QStringLiteral("password"), QStringLiteral("camera-secret")}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("Binding"), 0, binding), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 0), &fields), 0);
    QCOMPARE(fields, binding);
    // The remote-channel record is the bindings: it describes every channel, so channel 0 is free after it.
    const QJsonObject bound{{QStringLiteral("index"), 5},
                            {QStringLiteral("address"), QStringLiteral("10.0.0.6")},
                            {QStringLiteral("password"), QStringLiteral("other-secret")}};
    const QJsonObject remote{{QStringLiteral("channels"), QJsonArray{bound}}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RemoteSetting"), -1, remote), &fields), 0);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RemoteSetting")), &fields), 0);
    QCOMPARE(fields, (QJsonObject{{QStringLiteral("count"), 32}, {QStringLiteral("channels"), QJsonArray{bound}}}));
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 0), &fields), 0);
    QVERIFY(fields.isEmpty());
    // A channel outside the 32 is refused and changes nothing.
    const QJsonObject beyond{{QStringLiteral("channels"), QJsonArray{QJsonObject{{QStringLiteral("index"), 32}}}}};
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_RemoteSetting"), -1, beyond), &fields), 3);
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("Binding"), 5), &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("address")).toString(), QStringLiteral("10.0.0.6"));
    QFile state(Koina::LocalNvrStatePath());
    QVERIFY(state.open(QIODevice::ReadOnly));
    const QByteArray stored = state.readAll();
    QVERIFY(!stored.contains("camera-secret"));
    QVERIFY(!stored.contains("other-secret"));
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
        QVERIFY(program.Process().waitForFinished());
        QCOMPARE(program.Process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.Process().exitCode(), 0);
        QVERIFY(!QFileInfo::exists(Koina::LocalNvrSocketPath()));
        QVERIFY(QFileInfo::exists(Koina::LocalNvrStatePath()));
    }
    {
        // Killed outright: its lock and socket file stay behind.
        Program program(env);
        QVERIFY(program.Start());
        program.Signal(SIGKILL);
        QVERIFY(program.Process().waitForFinished());
        QVERIFY(QFileInfo::exists(Koina::LocalNvrSocketPath()));
    }
    Program program(env);
    QVERIFY(program.Start());
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_RecordControl"), 1), &fields), 0);
    QCOMPARE(fields, plan);
}

void TestLocalVaultorProgram::endsOnPowerOffAndGivesTheOlderVersionBySetting()
{
    KorvaneTestEnv env;
    qputenv("KORVANE_LOCAL_NVR_VERSION", "2");
    Program program(env);
    const bool started = program.Start();
    qunsetenv("KORVANE_LOCAL_NVR_VERSION");
    QVERIFY(started);
    QJsonObject fields;
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfig_Device")), &fields), 0);
    QCOMPARE(fields.value(QStringLiteral("version")).toInt(), 0x20000);
    QCOMPARE(LocalNvrLink::Exchange(Put(QStringLiteral("DevConfigEx_VAULTORPowerOff"), -1, QJsonObject()), &fields), 0);
    QVERIFY(program.Process().waitForFinished());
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
    QCOMPARE(LocalNvrLink::Exchange(Ask(QStringLiteral("DevConfigEx_VAULTORHardDiskState")), &fields), 0);
    const QJsonArray disks = fields.value(QStringLiteral("disks")).toArray();
    QCOMPARE(disks.size(), 1);
    const QJsonObject disk = disks.first().toObject();
    const QStorageInfo storage(Koina::LocalNvrDataDir());
    QCOMPARE(disk.value(QStringLiteral("folder")).toString(), Koina::LocalNvrDataDir());
    QCOMPARE(qint64(disk.value(QStringLiteral("total")).toDouble()), storage.bytesTotal());
    QCOMPARE(qint64(disk.value(QStringLiteral("allocated")).toDouble()), qint64(2) << 30);
}

QTEST_GUILESS_MAIN(TestLocalVaultorProgram)
#include "tst_localvaultorprogram.moc"
