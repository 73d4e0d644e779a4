// The linkage entries of the live view's tree menus over the simulated site: a fisheye camera with a stored
// link plan opens the fisheye-link window with the fisheye and its speed dome playing, a master with a stored
// configuration opens the tracking window with master and slave playing; without a plan or configuration the
// menus offer only the editors, and each window is held once until it closes.

#include <memory>

#include <QFile>
#include <QMenu>
#include <QPointer>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

#include "Fisheye/qfisheyelinkdlg.h"
#include "Fisheye/qfishlinkcfgdialog.h"
#include "Fisheye/qfishlinkcfgmanage.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "MasterSlave/qmasterslavetrackdlgvantorone.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/realbarcommands.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "View/wndsplitconfig.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "meridlogic/clogicmodules.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace {

constexpr int kDeviceNode = 2;
constexpr int kChannelNode = 3;

// When the next menu shows: records its top-level entries, then chooses the one with the text or closes it.
void OnNextMenu(QStringList* entries, const QString& choice)
{
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* chosen = nullptr;
        for (QAction* action : menu->actions()) {
            if (!action->isVisible())
                continue;
            *entries << action->text();
            if (action->text() == choice)
                chosen = action;
        }
        if (chosen == nullptr) {
            menu->close();
            return;
        }
        menu->setActiveAction(chosen);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

uint16_t Hash(const char* serial)
{
    return Sim::DeviceHash(QString::fromLatin1(serial));
}

} // namespace

class TestLinkWnds : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fisheyeLinkOpensWithItsChannels();
    void fisheyeWithoutUsablePlanOffersOnlyTheEditor();
    void masterSlaveTrackingOpensWithItsChannels();
    void trackingWithoutConfigurationOrOfAChannelKind();
    void globalCameraTracksFromItsChannel();

private:
    void SetUpPage();
    QModelIndex GroupNode(int kind, qint64 id) const;
    QStringList DeviceMenu(qint64 deviceId, const QString& choice = QString());
    // Loads the default site with the camera "Entrance Bullet" as a master of the given tracking kind.
    bool LoadSiteWithMaster(int kind);

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QFishLinkCFGManage> m_fishLinks;
    std::unique_ptr<QMasterSlaveConfigManager> m_masterSlave;
    std::unique_ptr<QRealMonitorDlg> m_page;
    QRealRightBar* m_bar = nullptr;
    QTemporaryDir m_siteDir;
};

void TestLinkWnds::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore | LiveAppLoan::PlanStore | LiveAppLoan::TreeModels,
                                 m_live->login.env.ProgramDir()));
    QVERIFY(m_loan->Loaded());
    m_fishLinks.reset(new QFishLinkCFGManage);
    m_masterSlave.reset(new QMasterSlaveConfigManager);
    QTalClientApp& app = TalClientApp();
    app.m_pFishLinkCFGManage = m_fishLinks.get();
    app.m_pMasterSlaveConfigManager = m_masterSlave.get();
    app.m_pDevConfigManager =
        dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    // As the client wires it: the module reaches the devices through the device manager.
    if (app.m_pDevConfigManager)
        app.m_pDevConfigManager->SetDeviceManager(app.m_pDeviceManager);
    m_live->login.env.Boxes().Clear();
}

void TestLinkWnds::cleanup()
{
    m_page.reset();
    m_bar = nullptr;
    QTalClientApp& app = TalClientApp();
    app.m_pFishLinkCFGManage = nullptr;
    app.m_pMasterSlaveConfigManager = nullptr;
    app.m_pDevConfigManager = nullptr;
    m_fishLinks.reset();
    m_masterSlave.reset();
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestLinkWnds::SetUpPage()
{
    m_live->LogIn(true);
    m_page.reset(new QRealMonitorDlg(nullptr));
    m_bar = new QRealRightBar(m_page.get());
    m_page->SetRightBar(m_bar);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

QModelIndex TestLinkWnds::GroupNode(int kind, qint64 id) const
{
    return TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), QModelIndex(), kind, id);
}

QStringList TestLinkWnds::DeviceMenu(qint64 deviceId, const QString& choice)
{
    QStringList entries;
    if (!QTest::qWaitFor([&] { return GroupNode(kDeviceNode, deviceId).isValid(); }, KorvaneTest::WaitMs(5000)))
        return entries;
    OnNextMenu(&entries, choice);
    m_bar->OnGroupTreeClick(GroupNode(kDeviceNode, deviceId), 2);
    return entries;
}

bool TestLinkWnds::LoadSiteWithMaster(int kind)
{
    QFile source(SimSiteFixture::DefaultSitePath());
    if (!source.open(QIODevice::ReadOnly))
        return false;
    QByteArray xml = source.readAll();
    const QByteArray model = "model=\"KV-IPC-B4431\"";
    if (!xml.contains(model))
        return false;
    xml.replace(model, model + " masterSlave=\"" + QByteArray::number(kind) + "\"");
    const QString path = m_siteDir.filePath(QStringLiteral("MasterSite.xml"));
    QFile target(path);
    if (!target.open(QIODevice::WriteOnly) || target.write(xml) != xml.size())
        return false;
    target.close();
    return m_live->site.Load(path);
}

void TestLinkWnds::fisheyeLinkOpensWithItsChannels()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(fisheye >= 0 && dome >= 0);
    const QByteArray fisheyeChannel = LivePlayFixture::Channel(0, fisheye);
    const QByteArray domeChannel = LivePlayFixture::Channel(0, dome);
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(fisheyeChannel);
    FishBallInfo_t ball;
    ball.id = QString::fromLatin1(domeChannel);
    plan.balls << ball;
    QVERIFY(m_fishLinks->SetLinkPlan(plan));
    SetUpPage();

    const QStringList entries = DeviceMenu(fisheye, QStringLiteral("Smart Track"));
    QVERIFY2(entries.contains("Smart Track Config") && entries.contains("Smart Track"), qPrintable(entries.join(", ")));
    QPointer<QFisheyeLinkDlg> dialog = qobject_cast<QFisheyeLinkDlg*>(m_bar->GetFishLinkWnd());
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->parentWidget(), m_bar);

    // The fisheye in window 0, its speed dome in window 1, which is selected and steered by the pad.
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Hash("KVFE0005"));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 1), Hash("KVSD0004"));
    int selected = -1;
    quint64 handle = 0;
    QCOMPARE(video->GetSelectedWnd(&selected, &handle), 0);
    QCOMPARE(selected, 1);
    QCOMPARE(dialog->GetCurrentIndex(), 1);
    QCOMPARE(QByteArray(page->GetRightBar()->GetPtzCameraId()), domeChannel);
    std::string registered;
    QCOMPARE(page->GetRightBar()->GetOpenVideoInfo(1, registered), 0);
    QCOMPARE(QByteArray::fromStdString(registered), domeChannel);

    // A second request, from the channel's side as well, keeps the one window.
    m_bar->DealChannelCommand(fisheyeChannel.constData(), REALBAR_COMMAND_FISHEYELINK);
    QCOMPARE(m_bar->GetFishLinkWnd(), dialog.data());
    QCOMPARE(m_bar->findChildren<QFisheyeLinkDlg*>().size(), 1);

    // Closed by the operator, it goes; the next request opens a new one.
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(m_bar->GetFishLinkWnd() == nullptr);
    m_bar->DealDeviceCommand(fisheye, REALBAR_COMMAND_FISHEYELINK, {fisheyeChannel.toStdString()});
    QVERIFY(qobject_cast<QFisheyeLinkDlg*>(m_bar->GetFishLinkWnd()) != nullptr);
}

void TestLinkWnds::fisheyeWithoutUsablePlanOffersOnlyTheEditor()
{
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", "KVFE0005", 1);
    QVERIFY(fisheye >= 0);
    const QByteArray fisheyeChannel = LivePlayFixture::Channel(0, fisheye);
    SetUpPage();

    // No plan: only the editor, which opens modally for the fisheye's channel.
    QString editorTitle;
    LXGUI::LXModalHook::SetDialogAnswerer([&editorTitle](QDialog* dialog) {
        if (auto* editor = qobject_cast<QFishLinkCFGDialog*>(dialog))
            editorTitle = editor->GetTitle();
        return int(QDialog::Rejected);
    });
    const QStringList entries = DeviceMenu(fisheye, QStringLiteral("Smart Track Config"));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY2(entries.contains("Smart Track Config") && !entries.contains("Smart Track"), qPrintable(entries.join(", ")));
    QCOMPARE(editorTitle, QStringLiteral("Fisheye Link Config"));
    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();

    // A plan whose speed dome belongs to a device the client no longer knows opens nothing.
    FishLinkInfo_t plan;
    plan.id = QString::fromLatin1(fisheyeChannel);
    FishBallInfo_t ball;
    ball.id = QStringLiteral("987654$1$0$0");
    plan.balls << ball;
    QVERIFY(m_fishLinks->SetLinkPlan(plan));
    QVERIFY(!DeviceMenu(fisheye).contains("Smart Track"));
    m_bar->DealChannelCommand(fisheyeChannel.constData(), REALBAR_COMMAND_FISHEYELINK);
    QVERIFY(m_bar->GetFishLinkWnd() == nullptr);

    // Two channels for one linkage command: nothing at all.
    boxes.Clear();
    m_bar->DealDeviceCommand(fisheye, REALBAR_COMMAND_FISHEYELINKCONFIG,
                             {fisheyeChannel.toStdString(), LivePlayFixture::Channel(1, fisheye).toStdString()});
    QVERIFY(boxes.Shown().isEmpty());
}

void TestLinkWnds::masterSlaveTrackingOpensWithItsChannels()
{
    QVERIFY(LoadSiteWithMaster(1));
    const qint64 master = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(master >= 0 && dome >= 0);
    const QByteArray masterChannel = LivePlayFixture::Channel(0, master);
    const QByteArray slaveChannel = LivePlayFixture::Channel(0, dome);
    MasterSlaveInfo_t info;
    info.id = masterChannel.toStdString();
    info.autoTrack = 1;
    SlaveInfo_t slave;
    slave.id = slaveChannel.toStdString();
    info.slaveList.push_back(slave);
    QVERIFY(m_masterSlave->SetConfig(info));
    SetUpPage();

    const QStringList entries = DeviceMenu(master, QStringLiteral("Smart Track"));
    QVERIFY2(entries.contains("Smart Track Config") && entries.contains("Smart Track"), qPrintable(entries.join(", ")));
    QPointer<QMasterSlaveTrackDlg> dialog = qobject_cast<QMasterSlaveTrackDlg*>(m_bar->GetMasterSlaveWnd());
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());

    // Master in window 0, slave in window 1 under mouse PTZ, tracking started on the master's device.
    QRealMonitorDlg* page = dialog->GetMonitorDlg();
    QRealPlayCtrl* video = page->GetPlayCtrl();
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Hash("KVC4B0002"));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 1), Hash("KVSD0004"));
    QCOMPARE(LivePlayFixture::Record(video, 1).bMousePtz, 1);
    QCOMPARE(QByteArray(page->GetRightBar()->GetPtzCameraId()), slaveChannel);
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QVERIFY(devConfig != nullptr && devConfig->IsTracking(master));

    // Held once; closed, it goes and the next request opens another.
    m_bar->SetMenuDeviceId(master);
    m_bar->DealChannelCommand(masterChannel.constData(), REALBAR_COMMAND_MASTERSLAVETRACK);
    QCOMPARE(m_bar->findChildren<QMasterSlaveTrackDlg*>().size(), 1);
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(m_bar->GetMasterSlaveWnd() == nullptr);
    m_bar->DealChannelCommand(masterChannel.constData(), REALBAR_COMMAND_MASTERSLAVETRACK);
    QVERIFY(qobject_cast<QMasterSlaveTrackDlg*>(m_bar->GetMasterSlaveWnd()) != nullptr);
}

void TestLinkWnds::trackingWithoutConfigurationOrOfAChannelKind()
{
    QVERIFY(LoadSiteWithMaster(5));
    const qint64 master = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    // The site's speed dome is a master of kind 2, which tracks from its channel alone.
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(master >= 0 && dome >= 0);
    SetUpPage();
    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();

    // Without a stored configuration: the calibration entry alone, and a tracking request opens nothing.
    const QStringList entries = DeviceMenu(master);
    QVERIFY2(entries.contains("Smart Track Config") && !entries.contains("Smart Track"), qPrintable(entries.join(", ")));
    m_bar->DealDeviceCommand(master, REALBAR_COMMAND_MASTERSLAVETRACK,
                             {LivePlayFixture::Channel(0, master).toStdString()});
    QVERIFY(m_bar->GetMasterSlaveWnd() == nullptr);
    QVERIFY(boxes.Shown().isEmpty());

    // Kind 2 from its channel's menu: the window of its own opens on the device's channels, started from
    // the channel alone, and is held until closed.
    const auto domeChannel = [&] {
        return TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), GroupNode(kDeviceNode, dome), kChannelNode, -1);
    };
    QTRY_VERIFY(domeChannel().isValid());
    QStringList channelEntries;
    OnNextMenu(&channelEntries, QStringLiteral("Smart Track"));
    m_bar->OnGroupTreeClick(domeChannel(), 2);
    QVERIFY2(channelEntries.contains("Smart Track"), qPrintable(channelEntries.join(", ")));
    QTRY_VERIFY(m_bar->GetMasterSlaveWnd() != nullptr);
    QPointer<QMasterSlaveTrackDlgVantorOne> vantor = qobject_cast<QMasterSlaveTrackDlgVantorOne*>(m_bar->GetMasterSlaveWnd());
    QVERIFY(vantor != nullptr);
    QVERIFY(vantor->isVisible());
    QCOMPARE(QByteArray::fromStdString(vantor->GetMasterSlaveInfo().id), LivePlayFixture::Channel(0, dome));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(vantor->GetMonitorDlg()->GetPlayCtrl(), 1), Hash("KVSD0004"));
    QVERIFY(boxes.Shown().isEmpty());
    vantor->OnCloseBtmClicked();
    QTRY_VERIFY(vantor.isNull());
    QVERIFY(m_bar->GetMasterSlaveWnd() == nullptr);
}

void TestLinkWnds::globalCameraTracksFromItsChannel()
{
    const qint64 camera = m_live->AddOnlineDevice("Square Global Camera", "192.168.1.78", "KVGC0017", 2);
    QVERIFY(camera >= 0);
    SetUpPage();
    // No stored configuration is needed: the window starts from the channel, bound to the device.
    m_bar->SetMenuDeviceId(camera);
    m_bar->DealChannelCommand(LivePlayFixture::Channel(0, camera).constData(), REALBAR_COMMAND_MASTERSLAVETRACK);
    QPointer<QMasterSlaveTrackDlgGlobalCamera> dialog =
        qobject_cast<QMasterSlaveTrackDlgGlobalCamera*>(m_bar->GetMasterSlaveWnd());
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->TraitPanel()->PictureDir().endsWith(QStringLiteral("/HumanTrait/Square Global Camera")));
    QRealPlayCtrl* video = dialog->GetMonitorDlg()->GetPlayCtrl();
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Hash("KVGC0017"));
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 1), Hash("KVGC0017"));
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QVERIFY(devConfig != nullptr && devConfig->IsTracking(camera));
    QVERIFY(m_live->login.env.Boxes().Shown().isEmpty());
    dialog->OnCloseBtmClicked();
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(m_bar->GetMasterSlaveWnd() == nullptr);
    QVERIFY(!devConfig->IsTracking(camera));
}

QTEST_MAIN(TestLinkWnds)
#include "tst_linkwnds.moc"
