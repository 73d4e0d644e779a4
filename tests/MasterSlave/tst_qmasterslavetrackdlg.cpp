// The master-slave tracking window against the simulated site: the factory's dialogs, the layout asked for
// by the number of slaves, master and slave opened into the embedded page's windows, the tracking switch
// sent to the device and stored in MasterSlave.xml, targets marked with the mouse on the master picture, and
// the master's reports of the objects its domes follow.

#include <memory>
#include <thread>

#include <QAbstractButton>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "MasterSlave/trackwindowmouse.h"

#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "lxgui/lxmodalhook.h"
#include "meridlogic/clogicmodules.h"
#include "nexa/sketraivsdraw.h"
#include "sim/simptz.h"
#include "support/stillobjects.h"
#include "support/testdeadline.h"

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
    void fourSlavesAllShow();
    void trackingSwitchSendsAndStores();
    void mouseMarksTargetsOnTheMaster();
    void masterReportMovesTheMarks();
    void callbackReachesOnlyAnOpenDialog();

private:
    static constexpr const char* kMasterSerial = "KVMS0012";   // its analysis hit-tests in 0..8192
    static constexpr const char* kDomeSerial = "KVSD0004";
    // The Plaza master with the Parking dome as its slave, tracking as given; the dialog shown and opened
    // for it, window 0's overlay fed. Null when a step failed.
    std::unique_ptr<QMasterSlaveTrackDlg> OpenPlaza(int autoTrack, MasterSlaveInfo_t* record = nullptr);
    // The master's calibration on the device: the dome looks at pan/tilt (10°, 10°) for the top left of
    // the master picture and at (90°, 70°) for the bottom right.
    bool CalibratePlaza(const MasterSlaveInfo_t& record);
    std::vector<Sim::MasterSlaveRequest> Requests() const
    {
        return m_live->site.Site()->MasterSlaveRequests(kMasterSerial);
    }
    static int Port0(QMasterSlaveTrackDlg* dialog) { return LivePlayFixture::Record(Video(dialog), 0).nPlayPort; }
    static QRealPlayCtrl* Video(QMasterSlaveTrackDlg* dialog) { return dialog->GetMonitorDlg()->GetPlayCtrl(); }
    std::map<int, int> Marks(QMasterSlaveTrackDlg* dialog) const { return m_ivs->GetTrackMarks(Port0(dialog)); }
    // The operator's mouse on window 0 at surface pixels: a press, moves with the button held, a release.
    static void Mouse(QMasterSlaveTrackDlg* dialog, const QList<QPoint>& path);
    // Surface pixels of window 0 for a point of the 8192 space.
    static QPoint Pixel(QMasterSlaveTrackDlg* dialog, int x, int y);
    static QSize Window0(QMasterSlaveTrackDlg* dialog);

    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    qint64 m_master = -1;
    qint64 m_dome = -1;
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
    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    app.m_pIvsDrawComponent = m_ivs;
    Sim::PtzDomes::Instance()->Reset();
    m_master = m_dome = -1;
}

void TestQMasterSlaveTrackDlg::cleanup()
{
    QTalClientApp& app = TalClientApp();
    app.m_pMasterSlaveConfigManager = nullptr;
    app.m_pDevConfigManager = nullptr;
    app.m_pIvsDrawComponent = nullptr;
    m_store.reset();
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
    Sim::PtzDomes::Instance()->Reset();
}

std::unique_ptr<QMasterSlaveTrackDlg> TestQMasterSlaveTrackDlg::OpenPlaza(int autoTrack, MasterSlaveInfo_t* record)
{
    m_master = m_live->AddOnlineDevice("Plaza Panorama", "192.168.1.73", kMasterSerial, 1);
    m_dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    if (m_master < 0 || m_dome < 0)
        return nullptr;
    MasterSlaveInfo_t info;
    info.role = 1;
    info.id = LivePlayFixture::Channel(0, m_master).toStdString();
    info.autoTrack = autoTrack;
    SlaveInfo_t slave;
    slave.id = LivePlayFixture::Channel(0, m_dome).toStdString();
    info.slaveList.push_back(slave);
    if (record != nullptr)
        *record = info;
    auto dialog = std::make_unique<QMasterSlaveTrackDlg>(nullptr);
    Video(dialog.get())->SetSplitNum(4);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    dialog->SetMasterSlaveInfo(info);
    // Window 0 plays and its overlay has the master's analysis, in the master's own scale.
    QRealPlayFunction* engine = Video(dialog.get())->GetRealPlayFunction();
    if (!QTest::qWaitFor([&] { return Port0(dialog.get()) > 0 && engine->GetIvsDrawType(Port0(dialog.get())) == 7; },
                         KorvaneTest::WaitMs(10000))) {
        qWarning("window 0 port %d draw type %d", Port0(dialog.get()), engine->GetIvsDrawType(Port0(dialog.get())));
        return nullptr;
    }
    // Opening moves the focus on; the operator makes the dome current by clicking its window.
    QSinglePlayMnger* domePane = Video(dialog.get())->GetVideoPlayDlg()->GetVideoWindow()->GetPane(1);
    SendMouse(domePane, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    SendMouse(domePane, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    if (!QTest::qWaitFor([&] { return dialog->GetCurrentIndex() == 1; }, KorvaneTest::WaitMs(5000))) {
        qWarning("current %d", dialog->GetCurrentIndex());
        return nullptr;
    }
    return dialog;
}

bool TestQMasterSlaveTrackDlg::CalibratePlaza(const MasterSlaveInfo_t& record)
{
    MasterSlaveInfo_t calibration = record;
    auto point = [](int mx, int my, int sx, int sy) {
        MeridLogic::MasterSlavePoint_t p;
        p.mx = mx;
        p.my = my;
        p.sx = sx;
        p.sy = sy;
        p.sz = 1;
        return p;
    };
    calibration.slaveList.at(0).points = {point(0, 0, 100, 100), point(8191, 0, 900, 100), point(0, 8191, 100, 700),
                                          point(8191, 8191, 900, 700)};
    return m_live->site.Site()->AcceptMasterSlaveCalibration(kMasterSerial, calibration);
}

QSize TestQMasterSlaveTrackDlg::Window0(QMasterSlaveTrackDlg* dialog)
{
    QRect rect;
    Video(dialog)->GetVideoPlayDlg()->GetWndRect(0, rect);
    return rect.size();
}

QPoint TestQMasterSlaveTrackDlg::Pixel(QMasterSlaveTrackDlg* dialog, int x, int y)
{
    const QSize size = Window0(dialog);
    return QPoint(x * size.width() / 8192, y * size.height() / 8192);
}

void TestQMasterSlaveTrackDlg::Mouse(QMasterSlaveTrackDlg* dialog, const QList<QPoint>& path)
{
    MouseOnWindow(Video(dialog), 0, path);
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

    // Kinds 0, 1 and 5 each run their own calibration dialog modally; other kinds run nothing and say nothing.
    MessageBoxAnswerer& boxes = m_live->login.env.Boxes();
    boxes.Clear();
    MasterSlaveFactoryCfg config{QMasterSlaveCalibrationFrame::Services()};
    QString ran;
    LXGUI::LXModalHook::SetDialogAnswerer([&ran](QDialog* dialog) {
        ran = QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    const QList<QPair<int, QString>> kinds = {{0, "QMasterSlaveCfgDlgComm"},
                                              {1, "QMasterSlaveCfgDlgCommNew"},
                                              {5, "QMasterSlaveCfgDlgMultiSensor"},
                                              {3, QString()},
                                              {-1, QString()}};
    for (const auto& kind : kinds) {
        ran.clear();
        config.ShowConfigDlg(kind.first, "1$1$0$0", &owner);
        QCOMPARE(ran, kind.second);
    }
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(boxes.Shown().isEmpty());
}

void TestQMasterSlaveTrackDlg::splitCodeBySlaves_data()
{
    QTest::addColumn<int>("slaves");
    QTest::addColumn<int>("wideView");
    QTest::addColumn<int>("scenes");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("windows");
    QTest::newRow("one") << 1 << 0 << 1 << 200 << 0;
    QTest::newRow("one, wide view") << 1 << 1 << 1 << 202 << 0;
    QTest::newRow("one, three scenes") << 1 << 0 << 3 << 200 << 0;
    QTest::newRow("two") << 2 << 0 << 1 << 201 << 0;
    QTest::newRow("two, wide view") << 2 << 1 << 1 << 201 << 0;
    QTest::newRow("three") << 3 << 0 << 1 << 1 << 4;
    QTest::newRow("four") << 4 << 1 << 4 << 102 << 6;
    QTest::newRow("none") << 0 << 0 << 1 << 1 << 0;
    QTest::newRow("five") << 5 << 0 << 1 << 1 << 0;
}

void TestQMasterSlaveTrackDlg::splitCodeBySlaves()
{
    QFETCH(int, slaves);
    QFETCH(int, wideView);
    QFETCH(int, scenes);
    QFETCH(int, code);
    QFETCH(int, windows);
    MasterSlaveInfo_t info;
    info.wideView = wideView;
    info.scenenum = uint32_t(scenes);
    info.slaveList.resize(size_t(slaves));
    QCOMPARE(QMasterSlaveTrackDlg::SplitCodeFor(info), code);
    QCOMPARE(QMasterSlaveTrackDlg::WindowsFor(info), windows);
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

void TestQMasterSlaveTrackDlg::fourSlavesAllShow()
{
    m_master = m_live->AddOnlineDevice("Plaza Panorama", "192.168.1.73", kMasterSerial, 1);
    const char* domes[4][3] = {{"Parking Speed Dome", "192.168.1.66", "KVSD0004"},
                               {"Atrium Speed Dome", "192.168.1.72", "KVSD0011"},
                               {"Corridor Dome", "192.168.1.65", "KVC4D0003"},
                               {"Entrance Bullet", "192.168.1.64", "KVC4B0002"}};
    MasterSlaveInfo_t info;
    info.id = LivePlayFixture::Channel(0, m_master).toStdString();
    for (const auto& dome : domes) {
        const qint64 id = m_live->AddOnlineDevice(dome[0], dome[1], dome[2], 1);
        QVERIFY(id >= 0);
        SlaveInfo_t slave;
        slave.id = LivePlayFixture::Channel(0, id).toStdString();
        info.slaveList.push_back(slave);
    }
    QVERIFY(m_master >= 0);
    QMasterSlaveTrackDlg dialog;
    QRealPlayCtrl* video = Video(&dialog);
    video->SetSplitNum(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetMasterSlaveInfo(info);
    // The page has no special layout for four slaves; the dialog still shows master and every dome.
    QCOMPARE(video->GetWndCount(), 6);
    QTRY_COMPARE(LivePlayFixture::DeviceShown(video, 0), Sim::DeviceHash(QString::fromLatin1(kMasterSerial)));
    for (int i = 0; i < 4; ++i)
        QTRY_COMPARE(LivePlayFixture::DeviceShown(video, i + 1), Sim::DeviceHash(QString::fromLatin1(domes[i][2])));
}

void TestQMasterSlaveTrackDlg::trackingSwitchSendsAndStores()
{
    // Opened with tracking off: the switch goes off, the device is told to stop and the record is stored.
    MasterSlaveInfo_t record;
    std::unique_ptr<QMasterSlaveTrackDlg> dialog = OpenPlaza(0, &record);
    QVERIFY(dialog);
    auto codes = [this] {
        std::vector<int> kinds;
        for (const Sim::MasterSlaveRequest& request : Requests())
            kinds.push_back(request.kind);
        return kinds;
    };
    auto storedAutoTrack = [this, &record] {
        MasterSlaveInfo_t stored;
        return m_store->GetConfig(record.id, stored) ? stored.autoTrack : -1;
    };
    QRealRightBar* bar = dialog->GetMonitorDlg()->GetRightBar();
    QCOMPARE(codes(), std::vector<int>({12, 2}));
    QCOMPARE(storedAutoTrack(), 0);
    QVERIFY(!bar->GetFishLinkMode());
    QCOMPARE(bar->GetLinkSwitchText(0), QStringLiteral("Auto Track On"));
    QCOMPARE(bar->GetLinkSwitchText(1), QStringLiteral("Close"));

    // The operator flips the switch on, then off again.
    auto* link = qobject_cast<QAbstractButton*>(bar->childAt(99, 18));
    QVERIFY(link != nullptr && link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(codes(), std::vector<int>({12, 2, 11}));
    QCOMPARE(storedAutoTrack(), 1);
    QVERIFY(dialog->IsAutoMode());
    QVERIFY(m_live->site.Site()->IsMasterSlaveTracking(kMasterSerial));
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(codes(), std::vector<int>({12, 2, 11, 12, 2}));
    QCOMPARE(storedAutoTrack(), 0);
    QVERIFY(!m_live->site.Site()->IsMasterSlaveTracking(kMasterSerial));
}

void TestQMasterSlaveTrackDlg::mouseMarksTargetsOnTheMaster()
{
    MasterSlaveInfo_t record;
    std::unique_ptr<QMasterSlaveTrackDlg> dialog = OpenPlaza(0, &record);
    QVERIFY(dialog);
    QVERIFY(CalibratePlaza(record));
    QMasterSlaveTrackDlg* d = dialog.get();
    const QSize size = Window0(d);
    QVERIFY(size.width() > 100 && size.height() > 100);
    Sim::PtzDomes* domes = Sim::PtzDomes::Instance();
    Sim::PtzPosition at;

    // A click on an empty spot near the top left: code 7 with the point; the dome turns there.
    const QPoint empty = Pixel(d, 300, 300);
    Mouse(d, {empty});
    std::vector<Sim::MasterSlaveRequest> requests = Requests();
    QCOMPARE(requests.back().kind, 7);
    QCOMPARE(requests.back().info.slaveIndex, 0);
    QCOMPARE(requests.back().info.slaveList.at(0).trackRect[0], empty.x() * 8192 / size.width());
    QCOMPARE(requests.back().info.slaveList.at(0).trackRect[1], empty.y() * 8192 / size.height());
    QTRY_VERIFY(domes->Position(kDomeSerial, 0, &at) && at.pan < 15 && at.tilt < 15);

    // A drag from right to left: code 8 with the rectangle scaled, not clipped; the dome turns to its middle.
    const QPoint from = Pixel(d, 3000, 5000);
    const QPoint to = Pixel(d, 1000, 3000);
    Mouse(d, {from, (from + to) / 2, to});
    requests = Requests();
    QCOMPARE(requests.back().kind, 8);
    const SlaveInfo_t& dragged = requests.back().info.slaveList.at(0);
    QCOMPARE(dragged.trackRect[0], to.x() * 8192 / size.width());
    QCOMPARE(dragged.trackRect[1], to.y() * 8192 / size.height());
    QCOMPARE(dragged.trackRect[2], from.x() * 8192 / size.width());
    QCOMPARE(dragged.trackRect[3], from.y() * 8192 / size.height());
    QCOMPARE(int(dragged.dragFromRight), 1);
    QTRY_VERIFY(domes->Position(kDomeSerial, 0, &at) && at.pan > 15 && at.pan < 45);
    // Left to right is not from the right.
    Mouse(d, {to, from});
    QCOMPARE(Requests().back().kind, 8);
    QCOMPARE(int(Requests().back().info.slaveList.at(0).dragFromRight), 0);

    // A click on an analysed object (the master hit-tests in 0..8192): code 9 with its id, the object is
    // marked for slave 0, and the dome follows it toward the right of the picture.
    QRealPlayFunction* engine = Video(d)->GetRealPlayFunction();
    const int port = Port0(d);
    // The objects move with the stream and the smaller wins where they overlap: they are held still while
    // the operator aims at the vehicle where no other object is, right of the middle (the dome turns past
    // 55 degrees for it); a moment that has it elsewhere is let go for a later one.
    const int object = 2;
    std::unique_ptr<StillObjects> still;
    const auto onTheRight = [&still] {
        const QPoint at = still->SpotOf(object);
        return at.x() >= 5800 && at.x() <= 6800;
    };
    QTRY_VERIFY_WITH_TIMEOUT((still.reset(), still.reset(new StillObjects(0)), onTheRight()), 15000);
    QVERIFY(still->WaitShown([engine, port](int x, int y) { return engine->IvsHitTest(port, x, y); }));
    const QPoint spot = still->SpotOf(object);
    Mouse(d, {Pixel(d, spot.x(), spot.y())});
    requests = Requests();
    QCOMPARE(requests.back().kind, 9);
    QCOMPARE(requests.back().info.slaveList.at(0).trackObjectId, object);
    QCOMPARE(Marks(d), (std::map<int, int>{{object, 0}}));
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QTRY_COMPARE(devConfig->GetFollowedObject(m_master, 0), object);
    QTRY_VERIFY(domes->Position(kDomeSerial, 0, &at) && at.pan > 55);
}

void TestQMasterSlaveTrackDlg::masterReportMovesTheMarks()
{
    // With tracking on the master picks what its dome follows and reports it: the mark moves to it.
    MasterSlaveInfo_t record;
    std::unique_ptr<QMasterSlaveTrackDlg> dialog = OpenPlaza(1, &record);
    QVERIFY(dialog);
    QVERIFY(CalibratePlaza(record));
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QTRY_VERIFY(devConfig->GetFollowedObject(m_master, 0) > 0);
    const int followed = devConfig->GetFollowedObject(m_master, 0);
    QTRY_COMPARE(Marks(dialog.get()), (std::map<int, int>{{followed, 0}}));
    Sim::PtzPosition at;
    QTRY_VERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &at));

    // Going with tracking on stops it, and the master forgets the dialog's callback.
    dialog.reset();
    QCOMPARE(Requests().back().kind, 12);
    QVERIFY(Requests().back().info.callback == nullptr);
    QVERIFY(!devConfig->IsTracking(m_master));
    QCOMPARE(devConfig->GetFollowedObject(m_master, 0), 0);
}

void TestQMasterSlaveTrackDlg::callbackReachesOnlyAnOpenDialog()
{
    std::unique_ptr<QMasterSlaveTrackDlg> dialog = OpenPlaza(0);
    QVERIFY(dialog);
    QMasterSlaveTrackDlg* d = dialog.get();
    // From the library's thread: slave indexes outside the four are dropped, slave 1's object is marked.
    std::thread([d] {
        QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 41, 4, 0);
        QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 42, -1, 0);
        QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 43, 1, 0);
    }).join();
    QTRY_COMPARE(Marks(d).count(43), size_t(1));
    QCOMPARE(Marks(d).at(43), 1);
    QCOMPARE(Marks(d).size(), size_t(1));

    // A report on its way when the dialog goes, and one after it went, reach nothing.
    std::thread([d] { QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 44, 2, 0); }).join();
    dialog.reset();
    std::thread([d] { QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 45, 2, 0); }).join();
    QMasterSlaveTrackDlg::OnMasterSlaveCallback(d, 46, 2, 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

QTEST_MAIN(TestQMasterSlaveTrackDlg)
#include "tst_qmasterslavetrackdlg.moc"
