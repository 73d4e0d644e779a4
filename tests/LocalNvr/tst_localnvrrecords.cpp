// The configuration records travel to the local NVR program of its configuration folder.
#include <csignal>
#include <sys/types.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QStorageInfo>
#include <QUuid>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "koina/localnvrplace.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdknvrconfig.h"
#include "support/processprobe.h"
#include "support/simsitefixture.h"

namespace {
// Name of an environment variable that child processes inherit, by which cleanup() finds them
// again.
const char kMarkerName[] = "KORVANE_PROCESS_SCOPE";

// Null when logic module 1 does not have this interface. The module exists only between Init() in
// init() and UnInstance() in cleanup().
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Tells only that something accepts connections on the socket, not that it answers requests. The
// probe's connection ends with the function, and a single call waits 200 ms at most.
bool Listening()
{
    QLocalSocket probe;
    probe.connectToServer(Koina::LocalNvrSocketPath());
    return probe.waitForConnected(200);
}
} // namespace

// Every record of the local NVR through the SDK's modules 32 and 33 and back, against the running program.
class TestLocalNvrRecords : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void extendedRecordsRoundTrip();
    void deviceRecordsRoundTrip();
    void aWrongLoginIsRefused();
    void anNvrThatDoesNotAnswerGivesAFailure();

private:
    // Starts the program and adds it to the device list; the device's id, or -1.
    qint64 StartNvr(const QString& generation);
    // The default password matches the one StartNvr() registers the device with; another value
    // makes a login the NVR must refuse.
    OrbSdk::DevLogin_Info Login(const std::string& password = "pelko") const;

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    // Both interfaces are borrowed from the entity in m_login. They are fetched anew in init() and
    // must not be used once m_login has been reset.
    OrbSdk::IORBSDKNvrService* m_service = nullptr;
    OrbSdk::IORBSDKDevConfig* m_config = nullptr;
    QProcess m_nvr;
    // Set by StartNvr() and copied into each Login(). It stays -1 in a test that starts no
    // program.
    qint64 m_id = -1;
    QString m_marker;
};

// Builds the client side only. Tests that need the NVR start it themselves, so each can choose the
// generation, or have none.
void TestLocalNvrRecords::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    // The logic layer works on the login fixture's entity, so the fixture must exist first and, in
    // cleanup(), go last.
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
    m_service = dynamic_cast<OrbSdk::IORBSDKNvrService*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_NVRSERVICE));
    m_config = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(m_service && m_config);
    // A fresh value for each test limits the later kill to processes of this test, even with
    // another run on the same machine.
    m_marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Has to be set before StartNvr(), which copies the system environment for the program.
    qputenv(kMarkerName, m_marker.toUtf8());
}

void TestLocalNvrRecords::cleanup()
{
    // Ends the process started directly. The wait collects it, so that m_nvr can be started again
    // by a later test.
    if (m_nvr.state() != QProcess::NotRunning) {
        m_nvr.kill();
        m_nvr.waitForFinished(KorvaneTest::WaitMs(10000));
    }
    // Allocating a disk makes the NVR restart, and the process then running need not be the one
    // m_nvr started. The inherited marker finds it all the same.
    for (qint64 pid : ProcessProbe::ProcessesWithEnv(QLatin1String(kMarkerName), m_marker)) {
        const QString name = QFileInfo(ProcessProbe::ProgramOf(pid)).fileName();
        // The marker passes to whatever a marked process starts, so the program name is checked
        // too before anything is killed.
        if (name == QLatin1String("LocalVaultor") || name == QLatin1String("LocalWardex"))
            ::kill(pid_t(pid), SIGKILL);
    }
    qunsetenv(kMarkerName);
    // Taken down while the entity it was initialised with still exists; the fixtures follow, in
    // the reverse order of their creation.
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
    m_id = -1;
}

// Starts the program, waits for its socket, registers it as a device and polls until that device
// is online. Passing this point means that a login has succeeded, so later failures belong to the
// records themselves.
qint64 TestLocalNvrRecords::StartNvr(const QString& generation)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Placed in the child's environment only, so the generation does not leak into the next test.
    environment.insert(QStringLiteral("KORVANE_LOCAL_NVR_VERSION"), generation);
    m_nvr.setProcessEnvironment(environment);
    m_nvr.start(m_login->env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    if (!m_nvr.waitForStarted(KorvaneTest::WaitMs(10000)))
        return -1;
    QElapsedTimer clock;
    clock.start();
    // One clock covers both waits. A socket that opens after 3 s leaves 22 s of the 25 for the
    // login, and one still closed after 15 s leaves 10. qWait keeps events running, which a plain
    // sleep would not.
    while (!Listening() && clock.elapsed() < 15000)
        QTest::qWait(50);
    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);
    while (clock.elapsed() < 25000) {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Devices()->GetDeviceMap(devices);
        for (const auto& device : devices) {
            // The device is found by the name given to AddDevice, and it counts only once online.
            // The assignment inside the return stores the id that Login() and the older records
            // need.
            if (device.m_name == "Vaultor" && Devices()->IsDeviceOnline(device.m_id))
                return m_id = device.m_id;
        }
        QTest::qWait(50);
    }
    return -1;
}

OrbSdk::DevLogin_Info TestLocalNvrRecords::Login(const std::string& password) const
{
    OrbSdk::DevLogin_Info login;
    login.nDeviceID = m_id;
    login.strAddress = "127.0.0.1";
    login.nPort = 37777;
    login.strUser = "admin";
    login.strPassword = password;
    return login;
}

// Each record is written from one object and read into a freshly built one, so a value that
// matches must have come from the NVR and not from the object that sent it.
void TestLocalNvrRecords::extendedRecordsRoundTrip()
{
    QVERIFY(StartNvr(QStringLiteral("3")) >= 0);

    // A plan with Motion and MD&Alarm on Tuesday, Regular on Saturday evening.
    OrbSdk::DevConfigEx_RecordPlan plan(Login(), true);
    plan.nChannel = 5;
    OrbSdk::DevConfigEx_TimeSection& tuesday = plan.Section(2, 1);
    // Two kinds in one section: the flags are independent, so both must survive the trip.
    tuesday.byKinds[1] = tuesday.byKinds[3] = 1;
    tuesday.iBeginHour = 8;
    tuesday.iBeginMin = 30;
    tuesday.iEndHour = 17;
    tuesday.iEndSec = 59;
    OrbSdk::DevConfigEx_TimeSection& saturday = plan.Section(6, 5);
    saturday.byKinds[0] = 1;
    saturday.iBeginHour = 20;
    // Hour 24 stands for the end of the day and has to come back as 24, not wrapped to 0.
    saturday.iEndHour = 24;
    QCOMPARE(m_config->SetDevConfigEx(&plan), 0);
    OrbSdk::DevConfigEx_RecordPlan back(Login(), true);
    back.nChannel = 5;
    QCOMPARE(m_config->GetDevConfigEx(&back), 0);
    // Compares the week's sections as raw bytes, so the unset ones must match as well.
    QVERIFY(std::memcmp(back.stuSections, plan.stuSections, sizeof(plan.stuSections)) == 0);
    // The neighbouring channel must not show the Tuesday section, which proves that plans are
    // stored by channel.
    OrbSdk::DevConfigEx_RecordPlan other(Login(), true);
    other.nChannel = 6;
    QCOMPARE(m_config->GetDevConfigEx(&other), 0);
    QCOMPARE(int(other.Section(2, 1).byKinds[1]), 0);

    OrbSdk::DevConfigEx_RecordControl control(Login(), true);
    control.nChannel = 5;
    control.nValue = 300;
    control.nRecordSpan = 10;
    control.nStreamType = 1;
    control.nAssistStream = 2;
    control.nMainStream = 0;
    QCOMPARE(m_config->SetDevConfigEx(&control), 0);
    OrbSdk::DevConfigEx_RecordControl controlBack(Login(), true);
    controlBack.nChannel = 5;
    QCOMPARE(m_config->GetDevConfigEx(&controlBack), 0);
    QCOMPARE(controlBack.nRecordSpan, 10);
    QCOMPARE(controlBack.nAssistStream, 2);

    OrbSdk::DevConfigEx_RecordDelay delay(Login(), true);
    // Only the first two pairs count. Channel 31 is the last of the 32 the NVR reports, so the
    // upper end of the range is covered.
    delay.nCount = 2;
    delay.nChannels[0] = 0;
    delay.nDelays[0] = 15;
    delay.nChannels[1] = 31;
    delay.nDelays[1] = 300;
    QCOMPARE(m_config->SetDevConfigEx(&delay), 0);
    OrbSdk::DevConfigEx_RecordDelay delayBack(Login(), true);
    QCOMPARE(m_config->GetDevConfigEx(&delayBack), 0);
    QCOMPARE(delayBack.nCount, 2u);
    QCOMPARE(delayBack.nChannels[1], 31);
    QCOMPARE(delayBack.nDelays[1], 300);

    OrbSdk::DevConfigEx_SettingNormal normal(Login(), true);
    // Read before the change, so that the write alters the disk strategy and sends the other
    // settings back as they were.
    QCOMPARE(m_config->GetDevConfigEx(&normal), 0);
    normal.byDiskStrategy = 1;
    QCOMPARE(m_config->SetDevConfigEx(&normal), 0);
    OrbSdk::DevConfigEx_SettingNormal normalBack(Login(), true);
    QCOMPARE(m_config->GetDevConfigEx(&normalBack), 0);
    QCOMPARE(int(normalBack.byDiskStrategy), 1);

    // Channel bindings: what is bound comes back, a channel left out is free.
    auto* remote = new OrbSdk::DevConfigEx_RemoteSetting(Login(), true);
    QCOMPARE(m_config->GetDevConfigEx(remote), 0);
    QCOMPARE(remote->nCount, 32u);
    remote->stuChannels[3].byEnable = 1;
    remote->stuChannels[3].strAddress = "10.1.0.20";
    // The slot and the channel number are separate values: slot 3 here carries channel 2, and the
    // check on nChannel would catch a mix-up of the two.
    remote->stuChannels[3].nChannel = 2;
    remote->stuChannels[3].strUser = "admin";
    remote->stuChannels[3].strPassword = "cam-secret";
    remote->stuChannels[3].strName = "Gate 3";
    QCOMPARE(m_config->SetDevConfigEx(remote), 0);
    remote->Release();
    auto* remoteBack = new OrbSdk::DevConfigEx_RemoteSetting(Login(), true);
    QCOMPARE(m_config->GetDevConfigEx(remoteBack), 0);
    QCOMPARE(int(remoteBack->stuChannels[3].byEnable), 1);
    // The password must come back whole through the SDK, although the state file checked below may
    // not contain it.
    QCOMPARE(remoteBack->stuChannels[3].strPassword.str(), std::string("cam-secret"));
    QCOMPARE(remoteBack->stuChannels[3].strName.str(), std::string("Gate 3"));
    QCOMPARE(remoteBack->stuChannels[3].nChannel, 2);
    QCOMPARE(int(remoteBack->stuChannels[4].byEnable), 0);
    remoteBack->Release();
    // The camera password is not kept in clear in the program's file.
    QFile state(Koina::LocalNvrStatePath());
    QVERIFY(state.open(QIODevice::ReadOnly));
    QVERIFY(!state.readAll().contains("cam-secret"));

    // Disk 0 is the program's data folder: its figures are those of the folder's file system.
    OrbSdk::DevConfigEx_VAULTORHardDiskState disks(Login(), true);
    QCOMPARE(m_config->GetDevConfigEx(&disks), 0);
    QVERIFY(disks.nCount >= 1);
    const QStorageInfo storage(Koina::LocalNvrDataDir());
    // The record counts in units of 1024 * 1024 bytes, so the file system's byte count is divided
    // by the same amount.
    QCOMPARE(qint64(disks.stuDisks[0].dwTotal), storage.bytesTotal() / (1024 * 1024));
    QCOMPARE(int(disks.stuDisks[0].byAllocated), 0);
    // Allocating 1 GB: the disk reports 1024 MB allocated.
    OrbSdk::DevConfigEx_VAULTORHardDiskState allocate(Login(), true);
    allocate.nCount = 1;
    allocate.stuDisks[0].byDiskNum = 0;
    // Written in gigabytes but read back in megabytes: 1 goes out and 1 * 1024 = 1024 is expected.
    allocate.stuDisks[0].dwAllocated = 1;
    QCOMPARE(m_config->SetDevConfigEx(&allocate), 0);
    // The NVR restarts for its new allocation: read back once it answers again.
    QTRY_COMPARE_WITH_TIMEOUT(m_config->GetDevConfigEx(&disks), 0, 15000);
    QCOMPARE(disks.stuDisks[0].dwAllocated, 1024u);
    QCOMPARE(int(disks.stuDisks[0].byAllocated), 1);
}

// Same idea for the older records, which go through the NVR service module and name the device by
// its id as text.
void TestLocalNvrRecords::deviceRecordsRoundTrip()
{
    QVERIFY(StartNvr(QStringLiteral("2")) >= 0);
    const std::string id = std::to_string(m_id);

    OrbSdk::DevConfig_Online online(2, id.c_str(), true);
    QCOMPARE(m_service->GetNvrConfig(&online), 0);
    OrbSdk::DevConfig_Device device(2, id.c_str(), true);
    QCOMPARE(m_service->GetNvrConfig(&device), 0);
    // Generation "2" must show up as version 0x20000, which ties the environment variable to what
    // the program reports.
    QCOMPARE(device.stuInfo.nVersion, 0x20000);
    QCOMPARE(int(device.byChanNum), 32);

    OrbSdk::DevConfig_TimeRecordPlan plan(2, id.c_str(), true);
    // Sections are cleared in both objects before use, because the comparison below covers the
    // bytes of the unused ones too.
    plan.ClearSections();
    plan.nChannel = 31;
    // Kind mask first, then begin and end as hour, minute, second. 0x9 is 8 + 1, two kinds at once
    // from 00:00 to 12:00; the next section starts exactly where this one ends.
    plan.stuSections[1][0] = OrbSdk::DevConfig_TimeSection{0x9, 0, 0, 0, 12, 0, 0};
    plan.stuSections[1][1] = OrbSdk::DevConfig_TimeSection{0x4, 12, 0, 0, 24, 0, 0};
    plan.nRecordSpan = 30;
    plan.nCarried = 7;
    plan.nStreamType = 1;
    QCOMPARE(m_service->SetNvrConfig(&plan), 0);
    OrbSdk::DevConfig_TimeRecordPlan back(2, id.c_str(), true);
    back.ClearSections();
    back.nChannel = 31;
    QCOMPARE(m_service->GetNvrConfig(&back), 0);
    QVERIFY(std::memcmp(back.stuSections, plan.stuSections, sizeof(plan.stuSections)) == 0);
    QCOMPARE(back.nRecordSpan, 30);
    QCOMPARE(back.nCarried, 7);
    QCOMPARE(back.nStreamType, 1);

    // The login user holds the disk right, named in the rights table.
    std::unique_ptr<OrbSdk::DevConfig_Users> users(new OrbSdk::DevConfig_Users(2, id.c_str(), true));
    QCOMPARE(m_service->GetNvrConfig(users.get()), 0);
    QVERIFY(users->nUserCount >= 1);
    QCOMPARE(QString::fromLatin1(users->stuUsers[0].szName), QStringLiteral("admin"));
    QCOMPARE(users->nRightCount, 1u);
    QCOMPARE(QString::fromLatin1(users->stuRights[0].szName), QStringLiteral("MHardisk"));
    QCOMPARE(users->stuUsers[0].nRightCount, 1);
    // A user refers to a right by its id, not by its position in the rights table, so the two ids
    // are compared.
    QCOMPARE(users->stuUsers[0].nRights[0], users->stuRights[0].nRightId);

    OrbSdk::DevConfig_HardDiskState disks(2, id.c_str(), true);
    QCOMPARE(m_service->GetNvrConfig(&disks), 0);
    QVERIFY(disks.nCount >= 1);
    QVERIFY(disks.stuDisks[0].dwSize > 0);
    OrbSdk::DevConfig_HardDiskCtrl allocate(2, id.c_str(), true);
    allocate.nDiskNum = 0;
    // Given in gigabytes, while dwSize is read back in megabytes: 2 * 1024 = 2048.
    allocate.nGigabytes = 2;
    allocate.byOne = 1;
    QCOMPARE(m_service->SetNvrConfig(&allocate), 0);
    // The read is repeated until it succeeds, as the NVR also restarts after this allocation. The
    // figures are checked only after a read that returned 0.
    QTRY_COMPARE_WITH_TIMEOUT(m_service->GetNvrConfig(&disks), 0, 15000);
    QCOMPARE(disks.stuDisks[0].dwSize, 2048u);
    QCOMPARE(int(disks.stuDisks[0].byAllocated), 1);

    // An identifier that names no device reads nothing.
    OrbSdk::DevConfig_Online unknown(2, "987654321", true);
    QVERIFY(m_service->GetNvrConfig(&unknown) != 0);
}

// The device itself is online with the right password; only the login carried in the record is
// wrong. Refusal therefore has to come from checking each request's own login.
void TestLocalNvrRecords::aWrongLoginIsRefused()
{
    QVERIFY(StartNvr(QStringLiteral("3")) >= 0);
    OrbSdk::DevConfigEx_SettingNormal normal(Login("wrong"), true);
    QVERIFY(m_config->GetDevConfigEx(&normal) != 0);
    normal.byDiskStrategy = 1;
    // Reading and writing are tried separately, since a refused read does not show that a write is
    // refused too.
    QVERIFY(m_config->SetDevConfigEx(&normal) != 0);
    OrbSdk::DevConfigEx_SettingNormal right(Login(), true);
    // The right login must work straight afterwards: the refusals were not a dead program, and the
    // strategy still at 0 shows that the refused write changed nothing.
    QCOMPARE(m_config->GetDevConfigEx(&right), 0);
    QCOMPARE(int(right.byDiskStrategy), 0);
}

void TestLocalNvrRecords::anNvrThatDoesNotAnswerGivesAFailure()
{
    // Something listens at the program's socket but never answers.
    QLocalServer silent;
    Koina::LocalNvrDataDir();
    // A killed program cannot remove its socket file, and listen() fails while a stale one is in
    // place.
    QLocalServer::removeServer(Koina::LocalNvrSocketPath());
    QVERIFY(silent.listen(Koina::LocalNvrSocketPath()));
    OrbSdk::DevConfigEx_RecordDelay delay(Login(), true);
    // The client can connect here but gets no reply, so the call has to give up by itself. The
    // count must stay 0, so a failed read does not pass for data.
    QVERIFY(m_config->GetDevConfigEx(&delay) != 0);
    QCOMPARE(delay.nCount, 0u);
    OrbSdk::DevConfigEx_RecordPlan plan(Login(), true);
    QVERIFY(m_config->SetDevConfigEx(&plan) != 0);
    // From here the connection itself fails, a different path from the missing reply above, and it
    // must end in a failure as well.
    silent.close();
    // Nothing listens at all.
    QVERIFY(m_config->GetDevConfigEx(&delay) != 0);
}

QTEST_MAIN(TestLocalNvrRecords)
#include "tst_localnvrrecords.moc"
