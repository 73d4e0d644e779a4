#include <QtTest>

#include <vector>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "System/qsystem.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/orbsdkfactory.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/simsitefixture.h"

namespace {
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

// The entries of the store, oldest first.
std::vector<Nexa::ClientLogInfo> Entries()
{
    return TalClientApp().m_pClientLogSearchComponent->GetLogs();
}
} // namespace

// The writer against the default site's recorder, added to the device manager as "Recorder".
class TestClientLogCtrl : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void entriesCarryNamesOfTheDeviceManager_data();
    void entriesCarryNamesOfTheDeviceManager();
    void longUserNameIsCutTo63Bytes();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    Nexa::IClientLogSearchComponent* m_log = nullptr;
    int64_t m_deviceId = -1;
};

void TestClientLogCtrl::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    OrbSdk::ORBSDKFactory::SetConfigPath(m_env->ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    MeridLogic::MeridLogic::Instance()->Init(m_entity, "key");
    TalClientApp().m_pDeviceManager = Devices();
    QCOMPARE(Devices()->AddDevice(1, "Recorder", "192.168.1.108", 37777, "admin", "Admin@1234", 1, 0), 0);
    std::vector<int64_t> ids;
    Devices()->GetAllDevices(ids);
    QCOMPARE(int(ids.size()), 1);
    m_deviceId = ids[0];
    QTRY_VERIFY_WITH_TIMEOUT(Devices()->IsDeviceOnline(m_deviceId), 5000);

    m_log = Nexa::CClientLogSearchImp::CreateClientLogSearchComponent(Nexa::CLogHandlerInstance::InitLogDBHandler());
    QCOMPARE(m_log->Init(QFile::encodeName(m_env->ConfigDir() + QStringLiteral("/log/")).constData(), 0), 0);
    TalClientApp().m_pClientLogSearchComponent = m_log;
}

void TestClientLogCtrl::cleanupTestCase()
{
    TalClientApp().m_pClientLogSearchComponent = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    TalClientApp().m_UserName.clear();
    m_log->UnInit();
    delete m_log;
    Nexa::CLogHandlerInstance::UninitLogDBHandler();
    ClientLogCtrl::DestroyInstance();
    MeridLogic::MeridLogic::UnInstance();
    OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    QSystem::DestroyInstance();
    m_site.reset();
    m_env.reset();
}

void TestClientLogCtrl::init()
{
    TalClientApp().m_UserName = QStringLiteral("operator");
}

void TestClientLogCtrl::entriesCarryNamesOfTheDeviceManager_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("knownDevice");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("channelName");
    QTest::addColumn<QString>("storedDetail");

    // The alarm linkage notes the start and the end of its local recording with an empty detail.
    QTest::newRow("start record") << 5 << true << 1 << "" << "Start Record" << "Recorder" << "Camera 2" << "";
    QTest::newRow("stop record") << 6 << true << 0 << "" << "Stop Record" << "Recorder" << "Camera 1" << "";
    QTest::newRow("channel the device lacks") << 3 << true << 99 << "" << "Start Play" << "Recorder" << "" << "";
    QTest::newRow("unknown device") << 4 << false << 1 << "main" << "Stop Play" << "" << "" << "main";
    QTest::newRow("deleted device keeps the given name")
        << 14 << false << -1 << "Old Box" << "Delete Device" << "Old Box" << "" << "";
    QTest::newRow("delete of a known device") << 14 << true << -1 << "typed" << "Delete Device" << "Recorder" << ""
                                              << "";
    QTest::newRow("group: no lookup") << 11 << true << 1 << "Group 'A' %1" << "Add Group" << "" << ""
                                      << "Group 'A' %1";
    QTest::newRow("code without text") << 28 << true << 0 << "" << "" << "Recorder" << "Camera 1" << "";
}

void TestClientLogCtrl::entriesCarryNamesOfTheDeviceManager()
{
    QFETCH(int, type);
    QFETCH(bool, knownDevice);
    QFETCH(int, channel);
    QFETCH(QString, detail);

    const size_t before = Entries().size();
    const qint64 from = QDateTime::currentSecsSinceEpoch();
    ClientLogCtrl::GetInstance()->WriteOperateLog(type, knownDevice ? m_deviceId : m_deviceId + 1000, channel,
                                                  detail.toStdString());
    const std::vector<Nexa::ClientLogInfo> entries = Entries();
    QCOMPARE(entries.size(), before + 1);
    const Nexa::ClientLogInfo& entry = entries.back();
    QCOMPARE(entry.nLogClass, 2);
    QCOMPARE(QString::fromUtf8(entry.szLogClass), QStringLiteral("Operate Log"));
    QCOMPARE(entry.nLogType, type);
    QCOMPARE(QString::fromUtf8(entry.szUserName), QStringLiteral("operator"));
    QVERIFY(entry.nTime >= from && entry.nTime <= QDateTime::currentSecsSinceEpoch());
    QTEST(QString::fromUtf8(entry.szLogType), "typeText");
    QTEST(QString::fromUtf8(entry.szDeviceName), "device");
    QTEST(QString::fromUtf8(entry.szChannelName), "channelName");
    QTEST(QString::fromUtf8(entry.szDetail), "storedDetail");
}

void TestClientLogCtrl::longUserNameIsCutTo63Bytes()
{
    TalClientApp().m_UserName = QString(64, QLatin1Char('u'));
    ClientLogCtrl::GetInstance()->WriteOperateLog(5, m_deviceId, 0, std::string());
    QCOMPARE(QByteArray(Entries().back().szUserName), QByteArray(63, 'u'));

    // A cut never splits a character: 31 two-byte letters fill 62 bytes, the 32nd would pass 63.
    TalClientApp().m_UserName = QString(40, QChar(0x00e9));
    ClientLogCtrl::GetInstance()->WriteOperateLog(6, m_deviceId, 0, std::string());
    QCOMPARE(QString::fromUtf8(Entries().back().szUserName), QString(31, QChar(0x00e9)));
}

QTEST_MAIN(TestClientLogCtrl)
#include "tst_clientlogctrl.moc"
