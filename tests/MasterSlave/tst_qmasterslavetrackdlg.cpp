// The master-slave tracking window against the simulated site: the factory's dialogs, the layout asked for
// by the number of slaves, master and slave opened into the embedded page's windows, and the tracking switch
// sent to the device and stored in MasterSlave.xml.

#include <memory>

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/clogicmodules.h"

class TestQMasterSlaveTrackDlg : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void factoryMakesTrackingDialogs();
    void splitCodeBySlaves_data();
    void splitCodeBySlaves();
    void opensMasterAndSlaveAndSwitchesTracking();

private:
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QMasterSlaveConfigManager> m_store;
};

void TestQMasterSlaveTrackDlg::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, 0));
    QTalClientApp& app = TalClientApp();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    app.m_pDevConfigManager =
        dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    QVERIFY(app.m_pDevConfigManager != nullptr);
    app.m_pDevConfigManager->SetDeviceManager(app.m_pDeviceManager);
    m_store.reset(new QMasterSlaveConfigManager);
    app.m_pMasterSlaveConfigManager = m_store.get();
}

void TestQMasterSlaveTrackDlg::cleanup()
{
    QTalClientApp& app = TalClientApp();
    app.m_pMasterSlaveConfigManager = nullptr;
    app.m_pDevConfigManager = nullptr;
    m_store.reset();
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestQMasterSlaveTrackDlg::factoryMakesTrackingDialogs()
{
    QWidget owner;
    auto* factory = new MasterSlaveFactoryTrack;
    QVERIFY(factory->CreateTrackDlg(6, &owner) == nullptr);
    QVERIFY(factory->CreateTrackDlg(-1, &owner) == nullptr);
    LXGUI::LXCustomDialog* first = factory->CreateTrackDlg(0, &owner);
    LXGUI::LXCustomDialog* second = factory->CreateTrackDlg(1, &owner);
    QVERIFY(qobject_cast<QMasterSlaveTrackDlg*>(first) != nullptr);
    QVERIFY(second != nullptr && second != first);
    // Another kind returns the last dialog made; deleting the factory leaves both to their parent.
    QCOMPARE(factory->CreateTrackDlg(9, &owner), second);
    delete factory;
    QCOMPARE(owner.findChildren<QMasterSlaveTrackDlg*>().size(), 2);
    QCOMPARE(first->parent(), &owner);

    // Kind 0 runs the older calibration dialog; the multi-sensor entry tells the operator it is not there
    // yet; other kinds show nothing.
    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();
    boxes.Clear();
    MasterSlaveFactoryCfg config{QMasterSlaveCalibrationFrame::Services()};
    config.ShowConfigDlg(3, "1$1$0$0", &owner);
    QVERIFY(boxes.Shown().isEmpty());
    QString ran;
    LXGUI::LXModalHook::SetDialogAnswerer([&ran](QDialog* dialog) {
        ran = QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    config.ShowConfigDlg(0, "1$1$0$0", &owner);
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QCOMPARE(ran, QStringLiteral("QMasterSlaveCfgDlgComm"));
    QVERIFY(boxes.Shown().isEmpty());
    config.ShowConfigDlg(5, "1$1$0$0", &owner);
    QCOMPARE(boxes.Shown().size(), 1);
    QCOMPARE(boxes.Shown().first().title, QStringLiteral("Prompt"));
}

void TestQMasterSlaveTrackDlg::splitCodeBySlaves_data()
{
    QTest::addColumn<int>("slaves");
    QTest::addColumn<int>("wideView");
    QTest::addColumn<int>("code");
    QTest::newRow("one") << 1 << 0 << 200;
    QTest::newRow("one, wide view") << 1 << 1 << 202;
    QTest::newRow("two") << 2 << 0 << 201;
    QTest::newRow("three") << 3 << 0 << 1;
    QTest::newRow("four") << 4 << 0 << 102;
    QTest::newRow("none") << 0 << 0 << 1;
}

void TestQMasterSlaveTrackDlg::splitCodeBySlaves()
{
    QFETCH(int, slaves);
    QFETCH(int, wideView);
    QFETCH(int, code);
    MasterSlaveInfo_t info;
    info.wideView = wideView;
    info.slaveList.resize(size_t(slaves));
    QCOMPARE(QMasterSlaveTrackDlg::SplitCodeFor(info), code);
}

void TestQMasterSlaveTrackDlg::opensMasterAndSlaveAndSwitchesTracking()
{
    const qint64 master = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(master >= 0 && dome >= 0);
    MasterSlaveInfo_t info;
    info.role = 1;
    info.id = LivePlayFixture::Channel(0, master).toStdString();
    info.autoTrack = 1;
    SlaveInfo_t slave;
    slave.id = LivePlayFixture::Channel(0, dome).toStdString();
    info.slaveList.push_back(slave);
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QVERIFY(devConfig != nullptr);

    auto dialog = std::make_unique<QMasterSlaveTrackDlg>(nullptr);
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    QVERIFY(page->IsEmbedded());
    QVERIFY(page->GetRightBar() != nullptr);
    QRealPlayCtrl* video = page->GetPlayCtrl();
    video->SetSplitNum(4);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

    dialog->SetMasterSlaveInfo(info);
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Sim::DeviceHash(QStringLiteral("KVC4B0002")));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 1), Sim::DeviceHash(QStringLiteral("KVSD0004")));
    QCOMPARE(devConfig->GetMasterSlaveCodes(master), std::vector<int>({11}));
    QVERIFY(devConfig->IsTracking(master));
    QCOMPARE(dialog->GetMasterSlaveInfo().userData, static_cast<void*>(dialog.get()));

    // Tracking off through the page's link switch: stop and PTZ stop go to the device, the record is stored.
    page->SetFishLinkCtrlMode(0);
    QVERIFY(!dialog->IsAutoMode());
    QCOMPARE(devConfig->GetMasterSlaveCodes(master), std::vector<int>({11, 12, 2}));
    MasterSlaveInfo_t stored;
    QVERIFY(m_store->GetConfig(info.id, stored));
    QCOMPARE(stored.autoTrack, 0);
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QFile file(QMasterSlaveConfigManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray xml = file.readAll();
    QVERIFY(xml.contains("autoTrack=\"0\""));
    QVERIFY(xml.contains(QByteArray("<Slave id=\"") + QByteArray::fromStdString(slave.id)));

    // Slave window 1 gets mouse PTZ control; focus on the master or beyond window 4 leaves the current slave.
    dialog->SetWndPtzMode(1, true);
    QCOMPARE(LivePlayFixture::Record(video, 1).bMousePtz, 1);
    dialog->OnChangeCurrentIndex(2, 1);
    QCOMPARE(dialog->GetCurrentIndex(), 1);
    dialog->OnChangeCurrentIndex(1, 0);
    dialog->OnChangeCurrentIndex(1, 5);
    QCOMPARE(dialog->GetCurrentIndex(), 1);

    QSignalSpy closed(dialog.get(), &QMasterSlaveTrackDlg::sgnOnClose);
    dialog->OnClose();
    QCOMPARE(closed.count(), 1);
    QTRY_COMPARE(LivePlayFixture::Record(video, 0).nState, 0);
    // With tracking off, going sends nothing more.
    dialog.reset();
    QCOMPARE(devConfig->GetMasterSlaveCodes(master).size(), size_t(3));
}

QTEST_MAIN(TestQMasterSlaveTrackDlg)
#include "tst_qmasterslavetrackdlg.moc"
