// The version page reads the local NVR program of its configuration folder.
#include <csignal>
#include <cstring>
#include <sys/types.h>

#include <QFileInfo>
#include <QLabel>
#include <QLocalSocket>
#include <QProcess>
#include <QUuid>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "koina/localnvrplace.h"
#include "LocalNvr/qversioninfowidget.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "support/processprobe.h"
#include "support/simsitefixture.h"

namespace {
// Environment variable that carries a fresh id from init() into the programs started by a test.
// cleanup() finds those programs by it and leaves alone the ones that carry another id or none.
const char kMarkerName[] = "KORVANE_PROCESS_SCOPE";

// Looked up anew on each call, since cleanup() drops the logic instance after each test. The cast
// gives null when slot 1 holds another type.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// Returns the list by value, so a size taken from it does not move with later notifications.
QList<LXGUI::LXMessageNotify::Notification> History()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
}
} // namespace

// The page against our NVR program at 127.0.0.1:37777, both generations.
class TestQVersionInfoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsTheNvrsTypeChannelsAndVersion_data();
    void showsTheNvrsTypeChannelsAndVersion();
    void anNvrNotFoundEmptiesThePageWithoutAsking();

private:
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    QString m_marker;
};

void TestQVersionInfoWidget::init()
{
    // The login fixture comes first: its entity is handed to the logic layer and supplies the NVR
    // service below.
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
    QTalClientApp& app = TalClientApp();
    // The application object only borrows these two pointers; cleanup() sets them to null before
    // it drops the logic instance and the login fixture.
    app.m_pDeviceManager = Devices();
    app.m_pSdkNvrService = dynamic_cast<OrbSdk::IORBSDKNvrService*>(m_login->entity->GetModule(OrbSdk::ORBSDK_MODULE_NVRSERVICE));
    QVERIFY(app.m_pSdkNvrService);
    m_marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Must be set before a test copies the environment for its child process, or cleanup() would
    // not find that process.
    qputenv(kMarkerName, m_marker.toUtf8());
}

void TestQVersionInfoWidget::cleanup()
{
    for (qint64 pid : ProcessProbe::ProcessesWithEnv(QLatin1String(kMarkerName), m_marker)) {
        // The marker is inherited by whatever a marked program starts, so the name decides what is
        // killed. LocalWardex is not started by this test directly, so no QProcess here would end
        // it.
        const QString name = QFileInfo(ProcessProbe::ProgramOf(pid)).fileName();
        if (name == QLatin1String("LocalVaultor") || name == QLatin1String("LocalWardex"))
            ::kill(pid_t(pid), SIGKILL);
    }
    qunsetenv(kMarkerName);
    QTalClientApp& app = TalClientApp();
    app.m_pDeviceManager = nullptr;
    app.m_pSdkNvrService = nullptr;
    // The reverse of init(): the logic layer was given the login's entity and goes before the
    // fixture that owns it.
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

void TestQVersionInfoWidget::showsTheNvrsTypeChannelsAndVersion_data()
{
    QTest::addColumn<QString>("generation");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // In both rows the major version stands above the low 16 bits: 0x30000 >> 16 is 3, shown as
    // "3.0".
    QTest::newRow("3.x") << QStringLiteral("3") << 0x30000 << QStringLiteral("3.0");
    QTest::newRow("2.x") << QStringLiteral("2") << 0x20000 << QStringLiteral("2.0");
}

void TestQVersionInfoWidget::showsTheNvrsTypeChannelsAndVersion()
{
    QFETCH(QString, generation);
    QFETCH(int, number);
    QFETCH(QString, text);

    // A local object, so a check that fails and returns early still ends the program through the
    // QProcess destructor.
    QProcess nvr;
    // A copy of this process's environment, which includes the marker set in init().
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("KORVANE_LOCAL_NVR_VERSION"), generation);
    nvr.setProcessEnvironment(environment);
    nvr.start(m_login->env.ProgramDir() + QStringLiteral("/LocalVaultor"), QStringList());
    QVERIFY(nvr.waitForStarted(KorvaneTest::WaitMs(10000)));
    // The device is taken as the program only once the program listens; a slow start would otherwise let the
    // simulated site answer in its place.
    QTRY_VERIFY_WITH_TIMEOUT(([] {
        // A new socket for each poll, so a refused attempt leaves no state for the next one.
        QLocalSocket probe;
        probe.connectToServer(Koina::LocalNvrSocketPath());
        return probe.waitForConnected(200);
    }()), 15000);

    Devices()->AddDevice(1, "Vaultor", "127.0.0.1", 37777, "admin", "pelko", 1, 0);
    // Stays -1 until the device is listed and online; both are polled, because going online takes
    // time after AddDevice().
    qint64 id = -1;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        std::vector<MeridLogic::LogicDeviceInfo> devices;
        Devices()->GetDeviceMap(devices);
        for (const auto& device : devices) {
            if (device.m_name == "Vaultor" && Devices()->IsDeviceOnline(device.m_id))
                id = device.m_id;
        }
        return id >= 0;
    }()), 10000);

    LocalVaultorInfo info;
    info.id = id;
    std::strcpy(info.address, "127.0.0.1");
    info.port = 37777;
    std::strcpy(info.userName, "admin");
    std::strcpy(info.password, "pelko");
    info.online = 1;
    info.found = 1;

    QVersionInfoWidget page;
    page.show();
    // A value that neither row expects, so the comparison below proves LoadVersion() wrote the
    // number.
    int version = -7;
    QVERIFY(page.LoadVersion(info, &version));
    QCOMPARE(version, number);
    QCOMPARE(page.labelVersion->text(), text);
    QCOMPARE(page.labelDevType->text(), QStringLiteral("LocalVaultor"));
    QCOMPARE(page.labelChannels->text(), QStringLiteral("32 Channels"));
    QVERIFY(!page.labelSerial->isVisible());
    QVERIFY(!page.label->isVisible());
    // isVisible() is also false for the children of a hidden window; this line shows that the two
    // checks above mean hidden labels and not a hidden page.
    QVERIFY(page.labelVersion->isVisible());

    // The program ends: the read fails, the operator is told, the last version number is kept.
    const int notifications = History().size();
    nvr.kill();
    // Without this wait the next read could still reach the dying program.
    QVERIFY(nvr.waitForFinished(KorvaneTest::WaitMs(10000)));
    QVERIFY(!page.LoadVersion(info, &version));
    // A failed read leaves the number alone, while a device that is offline or not found sets it
    // to 0, as the next test shows.
    QCOMPARE(version, number);
    for (QLabel* value : {page.labelDevType, page.labelChannels, page.labelVersion})
        QVERIFY(value->text().isEmpty());
    QCOMPARE(History().size(), notifications + 1);
    QCOMPARE(History().last().text, QStringLiteral("Get Vaultor versionInfo fail!"));
}

void TestQVersionInfoWidget::anNvrNotFoundEmptiesThePageWithoutAsking()
{
    QVersionInfoWidget page;
    // Filled beforehand, so that an empty label at the end proves the page cleared it.
    page.labelVersion->setText(QStringLiteral("3.0"));
    const int notifications = History().size();
    LocalVaultorInfo info;
    int version = 0x30000;
    // Online but not yet found, and found but offline: nothing is read.
    info.online = 1;
    QVERIFY(!page.LoadVersion(info, &version));
    QCOMPARE(version, 0);
    info.online = 0;
    info.found = 1;
    // Set again because the first call has already zeroed it.
    version = 0x30000;
    QVERIFY(!page.LoadVersion(info, &version));
    QCOMPARE(version, 0);
    QVERIFY(page.labelVersion->text().isEmpty());
    // Refusing to read is silent; only a read that was tried and failed notifies the operator.
    QCOMPARE(History().size(), notifications);
}

QTEST_MAIN(TestQVersionInfoWidget)
#include "tst_qversioninfowidget.moc"
