// The tracking windows of the masters whose panorama and dome are one device, against the simulated site:
// the factory's kinds, which channel each class shows where, the device's tracking state taken from its
// answers, link points picked and moved on the panorama, and the device's reports after the window went.

#include <memory>
#include <thread>

#include <QtTest>

#include "MasterSlave/trackwindowmouse.h"

#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlgvantor.h"
#include "MasterSlave/qmasterslavetrackdlgvantorone.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "meridlogic/clogicmodules.h"
#include "nexa/sketraivsdraw.h"
#include "support/stillobjects.h"
#include "support/testdeadline.h"

class TestQMasterSlaveTrackDlgVantor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void factoryKindTable_data();
    void factoryKindTable();
    void channelOrderPerClass_data();
    void channelOrderPerClass();
    void deviceAnswerSetsTheSwitch();
    void linkPointsPickedAndMoved();
    void objectClickMarksTrackPoint();
    void reportAfterTheWindowWentDoesNothing();

private:
    static constexpr const char* kHarbourSerial = "KVPT0015";   // kind 3, hit-tests in 0..8192
    static constexpr const char* kDockSerial = "KVPT0016";      // kind 2
    // The Harbour tracker on the site and in the SDK; a Vantor window shown and started on its channel 0,
    // after the device's answer to the tracking-state question (the device tracking already or not). Null
    // when a step failed.
    std::unique_ptr<QMasterSlaveTrackDlgVantor> OpenHarbour(bool tracking = false);
    std::vector<int> Codes(const char* serial) const
    {
        std::vector<int> kinds;
        for (const Sim::MasterSlaveRequest& request : m_live->site.Site()->MasterSlaveRequests(serial))
            kinds.push_back(request.kind);
        return kinds;
    }
    static QRealPlayCtrl* Video(QMasterSlaveTrackDlg* dialog) { return dialog->GetMonitorDlg()->GetPlayCtrl(); }
    static int Port0(QMasterSlaveTrackDlg* dialog) { return LivePlayFixture::Record(Video(dialog), 0).nPlayPort; }
    // The link points of window 0's channel that are placed, by index.
    static std::map<int, QPoint> LinkPoints(QMasterSlaveTrackDlg* dialog, const std::string& channel);
    // The operator's mouse on window 0 at surface pixels: a press, moves with the button held, a release.
    static void Mouse(QMasterSlaveTrackDlg* dialog, const QList<QPoint>& path);
    MeridLogic::CDevConfigManager* DevConfig() const
    {
        return dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    }

    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    qint64 m_harbour = -1;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QMasterSlaveConfigManager> m_store;
};

void TestQMasterSlaveTrackDlgVantor::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore, m_live->login.env.ProgramDir()));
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
    m_harbour = -1;
}

void TestQMasterSlaveTrackDlgVantor::cleanup()
{
    QTalClientApp& app = TalClientApp();
    app.m_pMasterSlaveConfigManager = nullptr;
    app.m_pDevConfigManager = nullptr;
    app.m_pIvsDrawComponent = nullptr;
    m_store.reset();
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

std::unique_ptr<QMasterSlaveTrackDlgVantor> TestQMasterSlaveTrackDlgVantor::OpenHarbour(bool tracking)
{
    m_harbour = m_live->AddOnlineDevice("Harbour Panorama Tracker", "192.168.1.76", kHarbourSerial, 2);
    if (m_harbour < 0)
        return nullptr;
    if (tracking && !m_live->site.Site()->ReceiveMasterSlaveRequest(kHarbourSerial, 11, MasterSlaveInfo_t()))
        return nullptr;
    auto dialog = std::make_unique<QMasterSlaveTrackDlgVantor>(nullptr);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    // The switch shows on until the answer comes, so that a "not tracking" answer is seen to arrive: it puts
    // the switch off. A tracking device is told to go on with the window's callback.
    QRealRightBar* bar = dialog->GetMonitorDlg()->GetRightBar();
    if (!bar)
        return nullptr;
    bar->SetFishLinkModeAndUpdateBtn(true);
    dialog->SetMasterChannel(LivePlayFixture::Channel(0, m_harbour).toStdString());
    const std::vector<int> codes = tracking ? std::vector<int>{11, 11} : std::vector<int>{};
    if (!QTest::qWaitFor([&] { return bar->GetFishLinkMode() == tracking && Codes(kHarbourSerial) == codes; },
                         KorvaneTest::WaitMs(5000))) {
        qWarning("codes %d", int(Codes(kHarbourSerial).size()));
        return nullptr;
    }
    QRealPlayFunction* engine = Video(dialog.get())->GetRealPlayFunction();
    if (!QTest::qWaitFor([&] { return Port0(dialog.get()) > 0 && engine->GetIvsDrawType(Port0(dialog.get())) == 7; },
                         KorvaneTest::WaitMs(10000))) {
        qWarning("window 0 port %d", Port0(dialog.get()));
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

std::map<int, QPoint> TestQMasterSlaveTrackDlgVantor::LinkPoints(QMasterSlaveTrackDlg* dialog,
                                                                  const std::string& channel)
{
    std::map<int, QPoint> placed;
    for (const Nexa::FishLinkPoint& point : Video(dialog)->GetRealPlayFunction()->GetFishLinkPoints(channel)) {
        if (point.placed)
            placed[point.id] = QPoint(point.x, point.y);
    }
    return placed;
}

void TestQMasterSlaveTrackDlgVantor::Mouse(QMasterSlaveTrackDlg* dialog, const QList<QPoint>& path)
{
    MouseOnWindow(Video(dialog), 0, path);
}

void TestQMasterSlaveTrackDlgVantor::factoryKindTable_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("made");
    QTest::newRow("0 separate domes, older") << 0 << "QMasterSlaveTrackDlg";
    QTest::newRow("1 separate domes, newer") << 1 << "QMasterSlaveTrackDlg";
    QTest::newRow("2 dome first") << 2 << "QMasterSlaveTrackDlgVantorOne";
    QTest::newRow("3 panorama first") << 3 << "QMasterSlaveTrackDlgVantor";
    QTest::newRow("4 global camera") << 4 << "QMasterSlaveTrackDlgGlobalCamera";
    QTest::newRow("5 multi-sensor") << 5 << "QMasterSlaveTrackDlgMultiSensor";
    QTest::newRow("-1") << -1 << QString();
    QTest::newRow("6") << 6 << QString();
}

void TestQMasterSlaveTrackDlgVantor::factoryKindTable()
{
    QFETCH(int, kind);
    QFETCH(QString, made);
    QWidget owner;
    // Made and deleted through the base, as the right bar does: the dialog stays with its parent.
    std::unique_ptr<MasterSlaveFactory> factory(new MasterSlaveFactoryTrack);
    LXGUI::LXCustomDialog* dialog = factory->CreateTrackDlg(kind, &owner);
    factory.reset();
    QCOMPARE(dialog != nullptr ? QString::fromLatin1(dialog->metaObject()->className()) : QString(), made);
    QCOMPARE(owner.findChildren<QMasterSlaveTrackDlg*>().size(), made.isEmpty() ? 0 : 1);
    if (dialog != nullptr)
        QCOMPARE(dialog->parent(), &owner);
}

void TestQMasterSlaveTrackDlgVantor::channelOrderPerClass_data()
{
    QTest::addColumn<bool>("domeFirst");
    QTest::addColumn<int>("channelInWindow0");
    QTest::newRow("QMasterSlaveTrackDlgVantor") << false << 0;
    QTest::newRow("QMasterSlaveTrackDlgVantorOne") << true << 1;
}

void TestQMasterSlaveTrackDlgVantor::channelOrderPerClass()
{
    QFETCH(bool, domeFirst);
    QFETCH(int, channelInWindow0);
    const qint64 dock = m_live->AddOnlineDevice("Dock Panorama Tracker", "192.168.1.77", kDockSerial, 2);
    QVERIFY(dock >= 0);
    std::unique_ptr<QMasterSlaveTrackDlgVantor> dialog(domeFirst ? new QMasterSlaveTrackDlgVantorOne
                                                                 : new QMasterSlaveTrackDlgVantor);
    QRealPlayCtrl* video = Video(dialog.get());
    video->SetSplitNum(9);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const std::string channel = LivePlayFixture::Channel(0, dock).toStdString();
    dialog->SetMasterChannel(channel);
    // The layout of the large picture with the small ones beside it.
    QCOMPARE(video->GetWndCount(), 4);
    QTRY_COMPARE(ShownChannelOf(video, 0, kDockSerial), channelInWindow0);
    QTRY_COMPARE(ShownChannelOf(video, 1, kDockSerial), 1 - channelInWindow0);
    const MasterSlaveInfo_t& record = dialog->GetMasterSlaveInfo();
    QCOMPARE(record.id, channel);
    QCOMPARE(record.role, 4);
    QCOMPARE(record.userData, static_cast<void*>(dialog.get()));
    QVERIFY(record.slaveList.empty());
}

void TestQMasterSlaveTrackDlgVantor::deviceAnswerSetsTheSwitch()
{
    std::unique_ptr<QMasterSlaveTrackDlgVantor> dialog = OpenHarbour();
    QVERIFY(dialog);
    QRealRightBar* bar = dialog->GetMonitorDlg()->GetRightBar();
    MeridLogic::CDevConfigManager* config = DevConfig();
    // Answered "not tracking": the switch went off and nothing started the device.
    QVERIFY(!bar->GetFishLinkMode());
    QVERIFY(!dialog->IsAutoMode());
    QCOMPARE(dialog->GetMasterSlaveInfo().autoTrack, 0);
    QVERIFY(!m_live->site.Site()->IsMasterSlaveTracking(kHarbourSerial));
    QVERIFY(Codes(kHarbourSerial).empty());
    // Started from elsewhere.
    QVERIFY(m_live->site.Site()->ReceiveMasterSlaveRequest(kHarbourSerial, 11, MasterSlaveInfo_t()));

    // Answers of the same device that are not for the window: another channel, and a request other than
    // the tracking state (its kind at offset 44). The device tracks now, so a taken answer would switch on.
    MasterSlaveInfo_t other;
    other.id = LivePlayFixture::Channel(1, m_harbour).toStdString();
    config->RequestDevConfig(m_harbour, 0, 0, &other);
    MasterSlaveInfo_t scenes;
    scenes.id = dialog->GetMasterSlaveInfo().id;
    config->RequestDevConfig(m_harbour, 0, 13, &scenes);
    // The state answer asked after them arrives after them.
    config->SetTrackMode(m_harbour, 0);
    QTRY_COMPARE(Codes(kHarbourSerial), (std::vector<int>{11, 0, 13, 11}));
    QVERIFY(bar->GetFishLinkMode());
    QVERIFY(dialog->IsAutoMode());
    QCOMPARE(dialog->GetMasterSlaveInfo().autoTrack, 1);

    // A device that cannot answer counts as tracking, even after it stopped.
    m_live->site.Site()->ReceiveMasterSlaveRequest(kHarbourSerial, 12, MasterSlaveInfo_t());
    bar->SetFishLinkModeAndUpdateBtn(false);
    Sim::RequestAnswer fail;
    fail.mode = Sim::RequestAnswer::Fail;
    QVERIFY(m_live->site.Site()->SetRequestAnswer(kHarbourSerial, "SetTrackMode", fail));
    config->SetTrackMode(m_harbour, 0);
    QTRY_COMPARE(Codes(kHarbourSerial).size(), size_t(6));
    QCOMPARE(Codes(kHarbourSerial).back(), 11);
    QVERIFY(bar->GetFishLinkMode());
    QCOMPARE(dialog->GetMasterSlaveInfo().autoTrack, 1);

    // Tracking on: going stops it.
    dialog.reset();
    QCOMPARE(Codes(kHarbourSerial).back(), 12);
    QVERIFY(!m_live->site.Site()->IsMasterSlaveTracking(kHarbourSerial));
}

void TestQMasterSlaveTrackDlgVantor::linkPointsPickedAndMoved()
{
    std::unique_ptr<QMasterSlaveTrackDlgVantor> dialog = OpenHarbour();
    QVERIFY(dialog);
    QMasterSlaveTrackDlgVantor* d = dialog.get();
    const std::string channel0 = d->GetMasterSlaveInfo().id;
    QRect wnd;
    QVERIFY(Video(d)->GetVideoPlayDlg()->GetWndRect(0, wnd));
    QVERIFY(wnd.width() > 250 && wnd.height() > 200);
    QCOMPARE(d->GetCurrentIndex(), 1);

    // A drag away from every link point moves the current slave's point to the rectangle's middle; the
    // rectangle goes to the device for slave 1, whose entry the record gets first.
    Mouse(d, {QPoint(100, 50), QPoint(150, 100), QPoint(200, 150)});
    QCOMPARE(LinkPoints(d, channel0), (std::map<int, QPoint>{{0, QPoint(150, 100)}}));
    std::vector<Sim::MasterSlaveRequest> requests = m_live->site.Site()->MasterSlaveRequests(kHarbourSerial);
    QCOMPARE(requests.back().kind, 8);
    QCOMPARE(requests.back().info.slaveIndex, 0);
    QCOMPARE(requests.back().info.slaveList.size(), size_t(1));
    const SlaveInfo_t& dragged = requests.back().info.slaveList.at(0);
    QCOMPARE(dragged.trackRect[0], 100 * 8192 / wnd.width());
    QCOMPARE(dragged.trackRect[1], 50 * 8192 / wnd.height());
    QCOMPARE(dragged.trackRect[2], 200 * 8192 / wnd.width());
    QCOMPARE(dragged.trackRect[3], 150 * 8192 / wnd.height());
    QCOMPARE(int(dragged.dragFromRight), 0);

    // Slave 3's point, as a stored one would be: a press within 15 pixels of it makes slave 3 current, and
    // the release writes its target into the record's third entry.
    Video(d)->GetRealPlayFunction()->SetFishLinkPoint(0, 2, 60, 160, false);
    Mouse(d, {QPoint(70, 170)});
    QCOMPARE(d->GetCurrentIndex(), 3);
    requests = m_live->site.Site()->MasterSlaveRequests(kHarbourSerial);
    QCOMPARE(requests.back().info.slaveIndex, 2);
    QCOMPARE(requests.back().info.slaveList.size(), size_t(3));
    QCOMPARE(d->GetMasterSlaveInfo().slaveList.size(), size_t(3));
    // A press far from every point leaves slave 3 current.
    Mouse(d, {QPoint(240, 40)});
    QCOMPARE(d->GetCurrentIndex(), 3);

    // Slave 4 has no link point: its drag moves none, and its rectangle is still sent for it.
    const std::map<int, QPoint> before = LinkPoints(d, channel0);
    d->OnChangeCurrentIndex(1, 4);
    Mouse(d, {QPoint(220, 120), QPoint(120, 60)});
    QCOMPARE(LinkPoints(d, channel0), before);
    requests = m_live->site.Site()->MasterSlaveRequests(kHarbourSerial);
    QCOMPARE(requests.back().kind, 8);
    QCOMPARE(requests.back().info.slaveIndex, 3);
    QCOMPARE(int(requests.back().info.slaveList.at(3).dragFromRight), 1);
}

void TestQMasterSlaveTrackDlgVantor::objectClickMarksTrackPoint()
{
    std::unique_ptr<QMasterSlaveTrackDlgVantor> dialog = OpenHarbour();
    QVERIFY(dialog);
    QMasterSlaveTrackDlgVantor* d = dialog.get();
    QRealPlayFunction* engine = Video(d)->GetRealPlayFunction();
    QRect wnd;
    QVERIFY(Video(d)->GetVideoPlayDlg()->GetWndRect(0, wnd));
    const int port = Port0(d);
    // The site's objects move with the stream and the smaller one wins where they overlap: they are held
    // still while the operator aims at the vehicle (the master hit-tests in 0..8192) where no other object is.
    StillObjects still(0);
    const int object = still.LoneObject(2);
    QVERIFY(object > 0);
    QVERIFY(still.WaitShown([engine, port](int x, int y) { return engine->IvsHitTest(port, x, y); }));
    const QPoint aimed = still.SpotOf(object);
    const QPoint spot(aimed.x() * wnd.width() / 8192, aimed.y() * wnd.height() / 8192);
    QCOMPARE(engine->IvsHitTest(port, spot.x() * 8192 / wnd.width(), spot.y() * 8192 / wnd.height()), object);
    Mouse(d, {spot});
    const std::vector<Sim::MasterSlaveRequest> requests = m_live->site.Site()->MasterSlaveRequests(kHarbourSerial);
    QCOMPARE(requests.back().kind, 9);
    QCOMPARE(requests.back().info.slaveList.at(0).trackObjectId, object);
    const std::map<int, int> marks = m_ivs->GetTrackMarks(port);
    QVERIFY(marks.count(object) == 1);
    QCOMPARE(marks.at(object), 0);
}

void TestQMasterSlaveTrackDlgVantor::reportAfterTheWindowWentDoesNothing()
{
    std::unique_ptr<QMasterSlaveTrackDlgVantor> dialog = OpenHarbour(true);
    QVERIFY(dialog);
    QMasterSlaveTrackDlgVantor* d = dialog.get();
    // The tracking master was told to go on with the window's callback.
    QVERIFY(d->IsAutoMode());
    const Sim::MasterSlaveRequest start = m_live->site.Site()->MasterSlaveRequests(kHarbourSerial).back();
    QVERIFY(start.info.callback != nullptr);
    QCOMPARE(start.info.userData, static_cast<void*>(d));
    std::thread([&] { start.info.callback(start.info.userData, 51, 1, 0); }).join();
    QTRY_COMPARE(m_ivs->GetTrackMarks(Port0(d)), (std::map<int, int>{{51, 1}}));

    // Going stops the master; reports on their way and late ones, to the window's old address, reach nothing.
    std::thread([&] { start.info.callback(start.info.userData, 52, 2, 0); }).join();
    dialog.reset();
    QVERIFY(!m_live->site.Site()->IsMasterSlaveTracking(kHarbourSerial));
    QCOMPARE(Codes(kHarbourSerial), (std::vector<int>{11, 11, 12}));
    std::thread([&] { start.info.callback(start.info.userData, 53, 2, 0); }).join();
    start.info.callback(start.info.userData, 54, 3, 0);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

QTEST_MAIN(TestQMasterSlaveTrackDlgVantor)
#include "tst_qmasterslavetrackdlgvantor.moc"
