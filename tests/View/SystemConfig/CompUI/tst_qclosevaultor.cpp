// The closer stops the local NVR program of its configuration folder.
#include <csignal>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "LocalNvr/localvaultorctrl.h"
#include "View/SystemConfig/CompUI/qclosevaultor.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "support/onlinedeviceid.h"
#include "support/processprobe.h"
#include "support/foreignlocalnvr.h"
#include "support/simsitefixture.h"

namespace {
// What the test starts carries this marker; the process calls then see only those processes.
const char kMarkerName[] = "KORVANE_PROCESS_SCOPE";

// The software NVR at 127.0.0.1:37777 and a recorder that also answers at this computer's loopback
// address, on another port.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="softwarenvr" name="Vaultor" serial="KVSW0010" address="127.0.0.1" port="37777"
          typeCode="14" model="Vaultor" processes="LocalVaultor,LocalWardex" nvrVersion="0x30000">
    <User name="admin" password="pelko"/>
  </Device>
  <Device kind="recorder" name="Desk Recorder" serial="KVN4A0011" address="127.0.0.1" port="37778"
          typeCode="3" model="KV-NVR5104">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="4" prefix="Camera"/>
  </Device>
</SimSite>
)";

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}
} // namespace

// The closer against the simulated site's software NVR and our own NVR programs: a current NVR is powered
// off, an older one killed, and nothing else is touched.
class TestQCloseVaultor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void closesTheNvrByItsVersion_data();
    void closesTheNvrByItsVersion();

private:
    QList<qint64> Started(const QString& programName) const;
    qint64 AddOnline(const char* name, const char* address, int port, const char* password);

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    QString m_marker;
    QStringList m_texts;
};

QList<qint64> TestQCloseVaultor::Started(const QString& programName) const
{
    // What the test started for its own configuration folder.
    const QList<qint64> ours = ProcessProbe::ProcessesWithEnv(QStringLiteral("KORVANE_CONFIG_DIR"), m_login->env.ConfigDir());
    QList<qint64> found;
    for (qint64 pid : ProcessProbe::ProcessesWithEnv(QLatin1String(kMarkerName), m_marker)) {
        if (ours.contains(pid) && QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == programName)
            found << pid;
    }
    return found;
}

qint64 TestQCloseVaultor::AddOnline(const char* name, const char* address, int port, const char* password)
{
    Devices()->AddDevice(1, name, address, uint32_t(port), "admin", password, 1, 0);
    qint64 id = -1;
    const bool online = QTest::qWaitFor([&] { return (id = OnlineDeviceId(Devices(), name)) >= 0; }, KorvaneTest::WaitMs(5000));
    return online ? id : -1;
}

void TestQCloseVaultor::init()
{
    m_login.reset(new LoginFixture);
    const QString sitePath = m_login->env.ConfigDir() + QStringLiteral("/CloserSite.xml");
    QFile file(sitePath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kSite);
    file.close();
    m_site.reset(new SimSiteFixture(sitePath));
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
    QTalClientApp& app = TalClientApp();
    app.m_pDeviceManager = Devices();
    app.m_pSdkNvrService = dynamic_cast<OrbSdk::IORBSDKNvrService*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_NVRSERVICE));
    app.m_pSdkDevConfig = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(app.m_pSdkNvrService && app.m_pSdkDevConfig);
    m_marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv(kMarkerName, m_marker.toUtf8());
    m_texts.clear();
}

void TestQCloseVaultor::cleanup()
{
    for (const QString& name : {QStringLiteral("LocalVaultor"), QStringLiteral("LocalWardex"), QStringLiteral("LocalVaultorTools")}) {
        for (qint64 pid : Started(name))
            ::kill(pid_t(pid), SIGKILL);
    }
    qunsetenv(kMarkerName);
    QTalClientApp& app = TalClientApp();
    app.m_pDeviceManager = nullptr;
    app.m_pSdkNvrService = nullptr;
    app.m_pSdkDevConfig = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

void TestQCloseVaultor::closesTheNvrByItsVersion_data()
{
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("loginPassword");
    QTest::addColumn<QString>("closed");
    QTest::addColumn<bool>("killed");
    QTest::newRow("current: powered off") << 0x30000 << "pelko" << QStringLiteral("New version closed.") << false;
    QTest::newRow("older: killed") << 0x2FFFF << "pelko" << QStringLiteral("Oleder version closed.") << true;
    // The NVR login setting does not fit: the NVR never answers and is killed after the wait.
    QTest::newRow("unreachable: killed") << 0x30000 << "wrong" << QStringLiteral("Wait for more than 3 seconds!") << true;
}

void TestQCloseVaultor::closesTheNvrByItsVersion()
{
    QFETCH(int, version);
    QFETCH(QString, loginPassword);
    QFETCH(QString, closed);
    QFETCH(bool, killed);
    QVERIFY(!IsLocalVaultorRunning());
    QVERIFY(m_site->Site()->SetNvrVersion("KVSW0010", version));
    QSystem::GetInstance()->m_SystemConfig.LocalNvrLoginPassword = loginPassword;

    // Somebody else's program whose name holds the NVR program's name.
    QTemporaryDir other(m_login->env.ConfigDir() + QStringLiteral("/other-XXXXXX"));
    const QString lookAlike = other.filePath(QStringLiteral("LocalVaultorTools"));
    // A copy of the service program: it only waits, and holds none of the NVR's folder.
    QVERIFY(QFile::copy(m_login->env.ProgramDir() + QStringLiteral("/LocalWardex"), lookAlike));
    QVERIFY(QProcess::startDetached(lookAlike, {}));
    QTRY_COMPARE(Started(QStringLiteral("LocalVaultorTools")).size(), 1);
    // The NVR of another configuration folder is another installation's.
    ForeignLocalNvr foreign;
    QVERIFY(foreign.Start());

    // Our NVR program as a child of the test, so how it ended can be told: a kill is a crash exit, the
    // power-off a normal one.
    // The program reports the older version when its setting asks for it.
    QProcess nvr;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVANE_LOCAL_NVR_VERSION"), version < 0x30000 ? QStringLiteral("2") : QStringLiteral("3"));
    nvr.setProcessEnvironment(environment);
    nvr.start(m_login->env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    QTRY_COMPARE(Started(QStringLiteral("LocalWardex")).size(), 1);

    // A recorder of this computer is in the device list; the NVR is not yet.
    QVERIFY(AddOnline("Desk Recorder", "127.0.0.1", 37778, "Admin@1234") >= 0);

    QCloseVAULTOR closer;
    connect(&closer, &QCloseVAULTOR::SignalLogStr, this, [this](const QString& text, int) { m_texts << text; },
            Qt::QueuedConnection);
    closer.start();
    QTRY_VERIFY_WITH_TIMEOUT(closer.isFinished(), 10000);
    QTRY_VERIFY2(m_texts.contains(closed), qPrintable(m_texts.join(QLatin1Char('|'))));

    QVERIFY2(m_texts.contains(QStringLiteral("Local device ip: 127.0.0.1 is not vaultor. Type: 3.")), qPrintable(m_texts.join('|')));
    QVERIFY(m_texts.contains(QStringLiteral("Device is not exist.")));
    QCOMPARE(m_texts.contains(QStringLiteral("Get version successed.")), loginPassword == QLatin1String("pelko"));
    QVERIFY(!m_texts.contains(QStringLiteral("ERR Close Vaultor service failed!")));
    QTRY_COMPARE(nvr.state(), QProcess::NotRunning);
    QCOMPARE(nvr.exitStatus() == QProcess::CrashExit, killed);
    QTRY_VERIFY(Started(QStringLiteral("LocalWardex")).isEmpty());
    // The look-alike, the other installation's NVR and the recorder are left as they were.
    QCOMPARE(Started(QStringLiteral("LocalVaultorTools")).size(), 1);
    QVERIFY(foreign.IsRunning());
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    Devices()->GetDeviceMap(devices);
    for (const auto& device : devices) {
        if (device.m_name == "Desk Recorder")
            QVERIFY(Devices()->IsDeviceOnline(device.m_id));
    }
}

QTEST_MAIN(TestQCloseVaultor)
#include "tst_qclosevaultor.moc"
