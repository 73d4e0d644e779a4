// The global camera's and the multi-sensor master's tracking windows against the simulated site: the global
// camera opens its two channels and tracks at once with its panels laid out, marks a clicked object with a
// track line in 0..1023; the multi-sensor master lays out by its scenes and marks in 0..8191.

#include <memory>

#include <QtTest>

#include "Fisheye/fishlinktestinput.h"
#include "MasterSlave/trackwindowmouse.h"

#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "MasterSlave/masterslavefactory.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "MasterSlave/qmasterslavetrackdlgmultisensor.h"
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

// Runs the two tracking dialogs against a simulated site and checks both what the device was asked
// and what the picture shows. The setup logs in and lends a config manager, a record store and a
// drawing component to the application object, and the cleanup takes them back in reverse. Click
// tests open a dialog, make window 1 current, hold the site's objects still, look for a pixel on
// one of them and click it. The result is then read from two places: the site's list of received
// requests, and the track marks kept by the drawing component for window 0's play port.
class TestQMasterSlaveTrackDlgGlobalCamera : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void factoryMakesTheirDialogs();
    void globalCameraTracksItsTwoChannelsAtOnce();
    void globalCameraMarksAClickedObjectOnTheSmallScale();
    void multiSensorSplitCodes_data();
    void multiSensorSplitCodes();
    void multiSensorMarksOnThePictureScale();

private:
    // Names the same simulated device twice: when it is added to the site, and when its received
    // requests are looked up.
    static constexpr const char* kGlobalSerial = "KVGC0017";
    static QRealPlayCtrl* Video(QMasterSlaveTrackDlg* dialog) { return dialog->GetMonitorDlg()->GetPlayCtrl(); }
    // Not above zero until window 0 plays, so code that polls has to ask again and not keep an
    // early value.
    static int Port0(QMasterSlaveTrackDlg* dialog) { return LivePlayFixture::Record(Video(dialog), 0).nPlayPort; }
    // Size only: mouse positions count from the window's own corner, so its place in the layout
    // does not matter.
    static QSize Window0(QMasterSlaveTrackDlg* dialog)
    {
        QRect rect;
        Video(dialog)->GetVideoPlayDlg()->GetWndRect(0, rect);
        return rect.size();
    }
    // Opening moves the focus on; the operator makes the dome current by clicking its window.
    static bool MakeDomeCurrent(QMasterSlaveTrackDlg* dialog)
    {
        QSinglePlayMnger* pane = Video(dialog)->GetVideoPlayDlg()->GetVideoWindow()->GetPane(1);
        SendMouse(pane, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
        SendMouse(pane, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
        return QTest::qWaitFor([&] { return dialog->GetCurrentIndex() == 1; }, KorvaneTest::WaitMs(5000));
    }
    // Waits for window 0's overlay to show an object; its id and a surface pixel on it, or id 0.
    // An object of the held scene where it stands alone, and a pixel of window 0 on it whose own point on the
    // master's scale lies on it too; 0 when the picture does not show the held scene in time.
    int FindObject(QMasterSlaveTrackDlg* dialog, const StillObjects& still, int scale, QPoint* pixel) const;
    // Returns the dialog shown but with no master channel set yet, so a test can still prepare the
    // store first. Null means that the device could not be added or the window did not appear.
    std::unique_ptr<QMasterSlaveTrackDlgGlobalCamera> OpenGlobal(qint64* device, std::string* channel);

    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CIvsDrawInstance m_ivsInstance;
    // Points at what m_ivsInstance hands out in init; nothing here deletes it.
    Nexa::IIvsDrawComponent* m_ivs = nullptr;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QMasterSlaveConfigManager> m_store;
};

// QtTest runs this before each test function and each data row, and skips the test when a check
// here fails.
void TestQMasterSlaveTrackDlgGlobalCamera::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    m_loan.reset(new LiveAppLoan(*m_live, 0));
    QTalClientApp& app = TalClientApp();
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // The cast gives null if module 2 is missing or of another type, which the next check turns
    // into a failed test.
    app.m_pDevConfigManager =
        dynamic_cast<MeridLogic::IDevConfigManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(2));
    QVERIFY(app.m_pDevConfigManager != nullptr);
    app.m_pDevConfigManager->SetDeviceManager(app.m_pDeviceManager);
    m_store.reset(new QMasterSlaveConfigManager);
    // The application gets a bare pointer; m_store stays the owner, so the pointer has to be
    // cleared before the store goes.
    app.m_pMasterSlaveConfigManager = m_store.get();
    m_ivs = m_ivsInstance.CreateIvsDrawInstance();
    app.m_pIvsDrawComponent = m_ivs;
}

void TestQMasterSlaveTrackDlgGlobalCamera::cleanup()
{
    // The dialogs are locals of the tests and are gone by now. The shared pointers are cleared
    // first, so that the application does not keep the address of a deleted store.
    QTalClientApp& app = TalClientApp();
    app.m_pMasterSlaveConfigManager = nullptr;
    app.m_pDevConfigManager = nullptr;
    app.m_pIvsDrawComponent = nullptr;
    m_store.reset();
    // The loan was built on the fixture, so it is given back while the fixture still exists.
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

// The scene's coordinates are in 0..8192, the engine's hit test in 0..scale. With a scale of 1024,
// a spot at 4096 is asked for at 512.
int TestQMasterSlaveTrackDlgGlobalCamera::FindObject(QMasterSlaveTrackDlg* dialog, const StillObjects& still, int scale,
                                                     QPoint* pixel) const
{
    QRealPlayFunction* engine = Video(dialog)->GetRealPlayFunction();
    // Reads the port anew at each call because the stream may still be opening; -1 stands for "no
    // picture yet" and matches no object id.
    const auto hitTest = [&](int x, int y) {
        const int port = Port0(dialog);
        return port > 0 ? engine->IvsHitTest(port, x * scale / 8192, y * scale / 8192) : -1;
    };
    const int object = still.LoneObject();
    // On this way out *pixel keeps its old value, so callers check the id before they use it.
    if (object <= 0 || !still.WaitShown(hitTest))
        return 0;
    const QPoint spot = still.SpotOf(object);
    const int x = spot.x() * scale / 8192;
    const int y = spot.y() * scale / 8192;
    // The divisions below round up, because turning a pixel back into a scaled point rounds down.
    // In a window 400 wide with scale 1024, x = 513 gives pixel 201, which maps back to 514; pixel
    // 200 would map to 512, short of the spot.
    const QSize size = Window0(dialog);
    // A pixel whose own scaled point lies on the object.
    *pixel = QPoint((x * size.width() + scale - 1) / scale, (y * size.height() + scale - 1) / scale);
    return object;
}

std::unique_ptr<QMasterSlaveTrackDlgGlobalCamera> TestQMasterSlaveTrackDlgGlobalCamera::OpenGlobal(qint64* device,
                                                                                                   std::string* channel)
{
    *device = m_live->AddOnlineDevice("Square Global Camera", "192.168.1.78", kGlobalSerial, 2);
    if (*device < 0)
        return nullptr;
    *channel = LivePlayFixture::Channel(3, *device).toStdString();
    auto dialog = std::make_unique<QMasterSlaveTrackDlgGlobalCamera>(nullptr);
    // Kind 4 is the one the factory takes for this dialog. The device is set before the window is
    // shown.
    dialog->SetDeviceInfo(4, *device, 2);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    return dialog;
}

void TestQMasterSlaveTrackDlgGlobalCamera::factoryMakesTheirDialogs()
{
    QWidget owner;
    MasterSlaveFactoryTrack factory;
    // The cast also fails on a dialog of the wrong class. Both dialogs are children of owner,
    // which deletes them at the end of the test.
    auto* global = qobject_cast<QMasterSlaveTrackDlgGlobalCamera*>(factory.CreateTrackDlg(4, &owner));
    QVERIFY(global != nullptr);
    // Before its size is first toggled the page is 850 wide, its left 194 pixels outside the dialog.
    QCOMPARE(global->GetMonitorDlg()->geometry(), QRect(-194, 0, 850, 351));
    QCOMPARE(global->TraitPanel()->geometry(), QRect(4, 403, 850, 320));
    QCOMPARE(global->FaceStrip()->geometry(), QRect(868, 33, 412, 690));
    QVERIFY(global->TraitPanel()->parent() == global && global->FaceStrip()->parent() == global);
    QVERIFY(qobject_cast<QMasterSlaveTrackDlgMultiSensor*>(factory.CreateTrackDlg(5, &owner)) != nullptr);
}

void TestQMasterSlaveTrackDlgGlobalCamera::globalCameraTracksItsTwoChannelsAtOnce()
{
    qint64 device = -1;
    std::string channel;
    std::unique_ptr<QMasterSlaveTrackDlgGlobalCamera> dialog = OpenGlobal(&device, &channel);
    QVERIFY(dialog);
    // A stored record of the channel goes when the window opens on it.
    MasterSlaveInfo_t stored;
    stored.id = channel;
    stored.role = 1;
    SlaveInfo_t slave;
    slave.id = LivePlayFixture::Channel(0, device).toStdString();
    stored.slaveList.push_back(slave);
    QVERIFY(m_store->SetConfig(stored));
    // Shows that the record is really stored, so that its absence further down is the work of the
    // opening.
    MasterSlaveInfo_t read;
    QVERIFY(m_store->GetConfig(channel, read));

    QVERIFY(!dialog->GetMonitorDlg()->GetRightBar()->isVisible());
    QVERIFY(dialog->TraitPanel()->PictureDir().endsWith(QStringLiteral("/HumanTrait/Square Global Camera")));

    // The channel passed has number 3, yet windows 0 and 1 are expected on channels 0 and 1: what
    // they show does not follow the number given here.
    dialog->SetMasterChannel(channel);
    // The channels open while the event loop runs, hence the retrying compare. The requests are
    // read only after both windows have their camera.
    QTRY_COMPARE(QByteArray::fromStdString(LivePlayFixture::Record(Video(dialog.get()), 0).strCameraId),
                 LivePlayFixture::Channel(0, device));
    QTRY_COMPARE(QByteArray::fromStdString(LivePlayFixture::Record(Video(dialog.get()), 1).strCameraId),
                 LivePlayFixture::Channel(1, device));
    const std::vector<Sim::MasterSlaveRequest> requests = m_live->site.Site()->MasterSlaveRequests(kGlobalSerial);
    QVERIFY(!requests.empty());
    // Kind 11 starts tracking. Its slave list is empty although the stored record had a slave.
    QCOMPARE(requests.back().kind, 11);
    QCOMPARE(requests.back().info.id, channel);
    QCOMPARE(int(requests.back().info.role), 4);
    QCOMPARE(requests.back().info.autoTrack, 1);
    QVERIFY(requests.back().info.slaveList.empty());
    QVERIFY(dialog->IsAutoMode());
    QVERIFY(!m_store->GetConfig(channel, read));

    // Showing maximised the dialog; opening toggled it back to its normal size.
    QCOMPARE(dialog->size(), QSize(1284, 729));
    QCOMPARE(dialog->GetMonitorDlg()->geometry(), QRect(-194, 0, 1050, 351));
    QCOMPARE(dialog->TraitPanel()->geometry(), QRect(4, 403, 850, 320));
    QCOMPARE(dialog->FaceStrip()->geometry(), QRect(868, 33, 412, 690));
    // Toggles to the large layout. The margins are those of the normal size: 1284 - 234 = 1050 and
    // 729 - 378 = 351 for the monitor page, 1284 - 434 = 850 for the trait panel, 729 - 39 = 690
    // for the face strip.
    dialog->OnChangeSize();
    const QRect avail = QApplication::desktop()->availableGeometry(dialog.get());
    const int w = avail.width();
    const int h = avail.height();
    QCOMPARE(dialog->GetMonitorDlg()->geometry(), QRect(-194, 0, w - 234, h - 378));
    QCOMPARE(dialog->TraitPanel()->geometry(), QRect(4, h - 326, w - 434, 320));
    QCOMPARE(dialog->FaceStrip()->geometry(), QRect(w - 416, 33, 412, h - 39));

    // Going stops tracking.
    dialog.reset();
    // A plain compare, without retries: the stop request, kind 12, has to be recorded by the time
    // the destructor returns.
    QCOMPARE(m_live->site.Site()->MasterSlaveRequests(kGlobalSerial).back().kind, 12);
}

void TestQMasterSlaveTrackDlgGlobalCamera::globalCameraMarksAClickedObjectOnTheSmallScale()
{
    qint64 device = -1;
    std::string channel;
    std::unique_ptr<QMasterSlaveTrackDlgGlobalCamera> dialog = OpenGlobal(&device, &channel);
    QVERIFY(dialog);
    dialog->SetMasterChannel(channel);
    // Resized before the pixel is looked for; the window has to keep this size until the expected
    // mark is worked out from it below.
    dialog->OnChangeSize();
    QVERIFY(MakeDomeCurrent(dialog.get()));
    // The site's objects move with the stream: they are held still while the operator aims at one.
    StillObjects still(0);
    QPoint pixel;
    const int object = FindObject(dialog.get(), still, 1024, &pixel);
    QVERIFY(object > 0);
    MouseOnWindow(Video(dialog.get()), 0, {pixel});
    const std::vector<Sim::MasterSlaveRequest> requests = m_live->site.Site()->MasterSlaveRequests(kGlobalSerial);
    // Requests from the opening stay in the list, so the click's own, kind 9, is the last.
    QCOMPARE(requests.back().kind, 9);
    // The device's one dome got an entry of its own for the target.
    QCOMPARE(requests.back().info.slaveList.size(), size_t(1));
    QCOMPARE(requests.back().info.slaveList.at(0).trackObjectId, object);
    const int port = Port0(dialog.get());
    // Compares the whole map, so a second mark would fail too. It also makes sure that the object
    // has an entry before its value is fetched.
    QCOMPARE(m_ivs->GetTrackMarks(port), (std::map<int, int>{{object, 0}}));
    const QSize size = Window0(dialog.get());
    const int x = pixel.x() * 1024 / size.width();
    const int y = pixel.y() * 1024 / size.height();
    // One integer carries both coordinates, x in the upper 16 bits and y in the lower. Pixel (201,
    // 150) in a 400 by 300 window gives x = 514 and y = 512, packed as 33686016.
    QCOMPARE(m_ivs->GetTrackMarkValues(port).at(object), (x << 16) | y);
}

void TestQMasterSlaveTrackDlgGlobalCamera::multiSensorSplitCodes_data()
{
    QTest::addColumn<int>("scenes");
    QTest::addColumn<int>("wideView");
    QTest::addColumn<int>("slaves");
    QTest::addColumn<int>("code");
    QTest::newRow("two scenes, wide, three slaves") << 2 << 1 << 3 << 202;
    QTest::newRow("two scenes, narrow, one slave") << 2 << 0 << 1 << 200;
    // Differs from the next row only in the number of slaves: going from one to two changes the
    // code from 202 to 201.
    QTest::newRow("one scene, wide, one slave") << 1 << 1 << 1 << 202;
    QTest::newRow("one scene, two slaves") << 1 << 1 << 2 << 201;
    QTest::newRow("one scene, four slaves") << 1 << 0 << 4 << 102;
    QTest::newRow("no scene") << 0 << 1 << 1 << 1;
}

void TestQMasterSlaveTrackDlgGlobalCamera::multiSensorSplitCodes()
{
    QFETCH(int, scenes);
    QFETCH(int, wideView);
    QFETCH(int, slaves);
    QFETCH(int, code);
    MasterSlaveInfo_t info;
    info.scenenum = uint32_t(scenes);
    info.wideView = wideView;
    // The entries stay default-made; a row only fixes how many there are.
    info.slaveList.resize(size_t(slaves));
    QCOMPARE(QMasterSlaveTrackDlgMultiSensor::MultiSensorSplitCode(info), code);
}

void TestQMasterSlaveTrackDlgGlobalCamera::multiSensorMarksOnThePictureScale()
{
    // Unlike the global camera, master and dome are two devices here, so the record has to name
    // the dome's channel as its slave.
    const qint64 master = m_live->AddOnlineDevice("Quay Multi-Sensor", "192.168.1.75", "KVMS0014", 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", "KVSD0004", 1);
    QVERIFY(master >= 0 && dome >= 0);
    MasterSlaveInfo_t info;
    info.role = 1;
    info.id = LivePlayFixture::Channel(0, master).toStdString();
    info.autoTrack = 0;
    SlaveInfo_t slave;
    slave.id = LivePlayFixture::Channel(0, dome).toStdString();
    info.slaveList.push_back(slave);
    // Lives on the stack and so is destroyed before cleanup takes away the store and the drawing
    // component.
    QMasterSlaveTrackDlgMultiSensor dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.SetMasterSlaveInfo(info);
    QVERIFY(MakeDomeCurrent(&dialog));
    StillObjects still(0);
    QPoint pixel;
    // Hit tests still run in 0..1024 for this master; only the mark values below use the larger
    // scale.
    const int object = FindObject(&dialog, still, 1024, &pixel);
    QVERIFY(object > 0);
    MouseOnWindow(Video(&dialog), 0, {pixel});
    QCOMPARE(m_live->site.Site()->MasterSlaveRequests("KVMS0014").back().kind, 9);
    const int port = Port0(&dialog);
    const QSize size = Window0(&dialog);
    // The same pixel 201 of 400 gives 4116 here, against 514 on the global camera's scale. Both
    // coordinates stay below 8192 and fit their 16 bits.
    const int x = pixel.x() * 8192 / size.width();
    const int y = pixel.y() * 8192 / size.height();
    QCOMPARE(m_ivs->GetTrackMarkValues(port).at(object), (x << 16) | y);
}

// Creates the QApplication that widgets need. The class is declared in a .cpp file, so its
// generated meta-object code has to be included after it.
QTEST_MAIN(TestQMasterSlaveTrackDlgGlobalCamera)
#include "tst_qmasterslavetrackdlgglobalcamera.moc"
