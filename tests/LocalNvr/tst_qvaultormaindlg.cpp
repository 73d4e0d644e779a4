// The main dialog starts the local NVR program of its configuration folder.
#include <csignal>
#include <sys/types.h>

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QUuid>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "LocalNvr/localvaultorctrl.h"
#include "LocalNvr/qvaultormaindlg.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/processprobe.h"
#include "support/simsitefixture.h"

namespace {
const char kMarkerName[] = "KORVANE_PROCESS_SCOPE";

MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

QLabel* Label(QWidget& page, const char* name)
{
    return page.findChild<QLabel*>(QLatin1String(name));
}

std::vector<MeridLogic::LogicDeviceInfo> DeviceList()
{
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    Devices()->GetDeviceMap(devices);
    return devices;
}
} // namespace

class TestQVaultorMainDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hereStartsTheProgramAndAddsIt();
    void withoutTheProgramThereIsNoLink();

private:
    QList<qint64> Running(const QString& programName) const;
    QList<qint64> Started(const QString& programName) const;

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    QString m_marker;
};

QList<qint64> TestQVaultorMainDlg::Running(const QString& programName) const
{
    QList<qint64> found;
    for (qint64 pid : ProcessProbe::ProcessesWithEnv(QLatin1String(kMarkerName), m_marker)) {
        if (QFileInfo(ProcessProbe::ProgramOf(pid)).fileName() == programName)
            found << pid;
    }
    return found;
}

QList<qint64> TestQVaultorMainDlg::Started(const QString& programName) const
{
    // The NVR program forks its service: until the child runs the service's file it is a second process of
    // the same program, for as long as a loaded machine leaves it waiting. Only what the client started counts.
    return ProcessProbe::WithoutForks(Running(programName));
}

void TestQVaultorMainDlg::init()
{
    m_login.reset(new LoginFixture);
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(m_login->entity, "key"), 0);
    TalClientApp().m_pDeviceManager = Devices();
    m_marker = QUuid::createUuid().toString(QUuid::WithoutBraces);
    qputenv(kMarkerName, m_marker.toUtf8());
}

void TestQVaultorMainDlg::cleanup()
{
    for (const QString& name : {QStringLiteral("LocalVaultor"), QStringLiteral("LocalWardex")}) {
        for (qint64 pid : Running(name))
            ::kill(pid_t(pid), SIGKILL);
    }
    qunsetenv(kMarkerName);
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

void TestQVaultorMainDlg::hereStartsTheProgramAndAddsIt()
{
    // Our program lies in the client's folder: it counts as installed.
    QVERIFY(m_login->env.UseAsProgramFolder());
    QVaultorMainDlg page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(page.findChild<QWidget*>(QStringLiteral("wgtTip1"))->isVisible());
    QLabel* here = Label(page, "plblHere");
    QVERIFY(here && here->isVisible());
    QVERIFY(!Label(page, "desc_2")->isVisible());
    QCOMPARE(Label(page, "desc")->text(), QStringLiteral("No Local Vaultor Find,"));

    // Only a left release on the link acts: a right click, a press alone and clicks on the words around it
    // start nothing and add nothing.
    QTest::mouseClick(here, Qt::RightButton);
    QTest::mouseClick(Label(page, "label_2"), Qt::LeftButton);
    QTest::mouseClick(Label(page, "label_3"), Qt::LeftButton);
    QTest::mousePress(here, Qt::LeftButton);
    QVERIFY(Started(QStringLiteral("LocalVaultor")).isEmpty());
    QVERIFY(DeviceList().empty());

    QTest::mouseRelease(here, Qt::LeftButton);
    QTRY_COMPARE(Started(QStringLiteral("LocalVaultor")).size(), 1);
    qint64 id = -1;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
        for (const auto& device : DeviceList()) {
            if (device.m_name == "Vaultor" && Devices()->IsDeviceOnline(device.m_id))
                id = device.m_id;
        }
        return id >= 0;
    }()), 10000);
    MeridLogic::IDevice* device = Devices()->GetDevice(id);
    QVERIFY(device);
    QCOMPARE(QString::fromStdString(device->GetAddress()), QStringLiteral("127.0.0.1"));
    QCOMPARE(device->GetPort(), 37777);
    device->Release();

    // A second click while the program runs starts nothing more.
    QTest::mouseClick(here, Qt::LeftButton);
    SleepMs(200);
    QCOMPARE(Started(QStringLiteral("LocalVaultor")).size(), 1);
}

void TestQVaultorMainDlg::withoutTheProgramThereIsNoLink()
{
    // The client's folder holds no NVR program.
    QVERIFY(QSystem::GetInstance());
    QVERIFY(QDir::setCurrent(m_login->env.ConfigDir()));
    QVaultorMainDlg page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QVERIFY(!Label(page, "plblHere")->isVisible());
    QVERIFY(Label(page, "desc_2")->isVisible());
    QCOMPARE(Label(page, "desc_2")->text(), QStringLiteral("No Local Vaultor Find."));
}

QTEST_MAIN(TestQVaultorMainDlg)
#include "tst_qvaultormaindlg.moc"
