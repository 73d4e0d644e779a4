// End to end: the operator adds the site's kind-1 master and a speed dome, calibrates the dome against the
// master in "Smart Track Config", then opens "Smart Track" of the master's node in the live view's device tree:
// master and dome play with tracking on, the operator clicks an analysed object on the master picture
// so that the dome follows it, and switches tracking off again; MasterSlave.xml keeps the switch.
// Then the operator adds the site's global camera and opens "Smart Track" of its channel: both channels
// play with tracking on at once, and the camera's human-trait and face alarms fill the window's two strips
// and leave their pictures in the camera's human-trait folder.

#include <algorithm>
#include <memory>

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include "MasterSlave/humanfacethumbnail.h"
#include "MasterSlave/humanpiclistitem.h"
#include "MasterSlave/humanpicshowview.h"
#include "MasterSlave/humantraitrealdlg.h"
#include "MasterSlave/humantraitthumbnail.h"
#include "MasterSlave/qmasterslavecfgdlgcommnew.h"
#include "MasterSlave/qmasterslaveconfigmanager.h"
#include "MasterSlave/qmasterslavetrackdlg.h"
#include "MasterSlave/qmasterslavetrackdlgglobalcamera.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealplayfunction.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/wndplayinfo.h"
#include "System/qsystem.h"
#include "View/Common/qtaluievent.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/clogicmodules.h"
#include "nexa/sketraivsdraw.h"
#include "lxgui/lxgraphicslayout.h"
#include "lxgui/lxsimpletextitem.h"
#include "qtalclientapp.h"
#include "sim/simframe.h"
#include "sim/simptz.h"
#include "sim/simsite.h"
#include "support/calibrationdriving.h"
#include "support/e2eclient.h"
#include "support/korvanetestenv.h"
#include "support/screengrab.h"
#include "support/shownframetag.h"
#include "support/stillobjects.h"
#include "support/treenodemenu.h"

namespace {

const char kMasterName[] = "Plaza Panorama";
const char kMasterSerial[] = "KVMS0012";
const char kDomeName[] = "Parking Speed Dome";
const char kDomeSerial[] = "KVSD0004";
const char kGlobalName[] = "Square Global Camera";
const char kGlobalSerial[] = "KVGC0017";

std::vector<int> RequestCodes()
{
    std::vector<int> codes;
    for (const Sim::MasterSlaveRequest& request : Sim::Site::Instance()->MasterSlaveRequests(kMasterSerial))
        codes.push_back(request.kind);
    return codes;
}

bool Shows(QRealPlayCtrl* video, int wnd, const char* serial, int channel = -1)
{
    Sim::FrameTag tag;
    return ShownFrameTag(video, wnd, &tag) && tag.deviceHash == Sim::DeviceHash(QString::fromLatin1(serial))
           && (channel < 0 || tag.channel == channel);
}

// The items a strip shows, oldest first.
std::vector<HumanPicListItem*> StripItems(HumanPicThumbnail* strip)
{
    std::vector<HumanPicListItem*> items;
    LXGUI::LXGraphicsLayout* layout = strip->ShowArea()->GetLayout();
    for (int i = 0; layout != nullptr && i < layout->Count(); ++i)
        items.push_back(dynamic_cast<HumanPicListItem*>(layout->ItemAt(i)));
    return items;
}

Sim::SiteAlarm HumanAlarm(int type, int object)
{
    Sim::SiteAlarm alarm;
    alarm.type = type;
    alarm.channel = 0;
    alarm.picture = true;
    alarm.humanObject = object;
    if (type == 833)
        alarm.humanCodes = {3, 2, 7, 2, 1, 1};
    return alarm;
}

} // namespace

class TestMasterSlaveTracking : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void domeFollowsTheClickedObject();
    void globalCameraAlarmsFillBothStrips();

private:
    std::unique_ptr<E2EClient> m_client;
};

void TestMasterSlaveTracking::initTestCase()
{
    Sim::PtzDomes::Instance()->Reset();
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

void TestMasterSlaveTracking::cleanupTestCase()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_client.reset();
    Sim::PtzDomes::Instance()->Reset();
}

void TestMasterSlaveTracking::domeFollowsTheClickedObject()
{
    QSingleMainDlg* window = E2EClient::MainWindow();
    QVERIFY(window != nullptr);
    window->resize(1280, 800);
    const qint64 masterId = E2EClient::AddSiteDevice(kMasterName, "192.168.1.73");
    QVERIFY(masterId >= 0);
    QVERIFY(E2EClient::AddSiteDevice(kDomeName, "192.168.1.66") >= 0);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    QVERIFY(CalibrateFromDeviceTree(QString::fromLatin1(kMasterName), [](QDialog* dialog) {
        auto* config = qobject_cast<QMasterSlaveCfgDlgCommNew*>(dialog);
        if (config != nullptr)
            CalibrateNewDialog(config, QString::fromLatin1(kMasterName), QString::fromLatin1(kDomeName), kDomeSerial,
                               nullptr);
        return config != nullptr;
    }));
    if (QTest::currentTestFailed())
        return;
    const std::string master = QByteArray::number(masterId).toStdString() + "$1$0$0";
    QVERIFY(TalClientApp().m_pMasterSlaveConfigManager->HasValidConfig(QString::fromStdString(master)));
    const size_t requestsBefore = RequestCodes().size();

    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(bar->GetGroupTree(), QString::fromLatin1(kMasterName), entries, QStringLiteral("Smart Track")));
    QPointer<QMasterSlaveTrackDlg> dialog;
    QTRY_VERIFY((dialog = bar->findChild<QMasterSlaveTrackDlg*>()) != nullptr && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QRealPlayCtrl* video = dialog->GetMonitorDlg()->GetPlayCtrl();
    QTRY_VERIFY_WITH_TIMEOUT(Shows(video, 0, kMasterSerial) && Shows(video, 1, kDomeSerial), 10000);

    // A first calibration leaves tracking on: the window opens with the switch on and starts the master.
    auto codesSinceOpen = [requestsBefore] {
        const std::vector<int> codes = RequestCodes();
        return std::vector<int>(codes.begin() + std::ptrdiff_t(std::min(requestsBefore, codes.size())), codes.end());
    };
    QRealRightBar* trackBar = dialog->GetMonitorDlg()->GetRightBar();
    QVERIFY(trackBar != nullptr);
    QCOMPARE(codesSinceOpen(), std::vector<int>({11}));
    QVERIFY(trackBar->GetFishLinkMode());
    QVERIFY(dialog->IsAutoMode());
    QVERIFY(Sim::Site::Instance()->IsMasterSlaveTracking(kMasterSerial));
    auto* link = qobject_cast<QAbstractButton*>(trackBar->childAt(99, 18));
    QVERIFY(link != nullptr && link->isVisible());

    // The operator makes the dome's window current.
    MouseOnVideoWindow(video, 1, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton, Qt::LeftButton);
    MouseOnVideoWindow(video, 1, QEvent::MouseButtonRelease, QPoint(20, 20), Qt::LeftButton, Qt::NoButton);
    QTRY_COMPARE(dialog->GetCurrentIndex(), 1);

    // The master picks an object for its dome by itself and reports it: the overlay marks it for slave 0.
    auto* devConfig = dynamic_cast<MeridLogic::CDevConfigManager*>(TalClientApp().m_pDevConfigManager);
    QVERIFY(devConfig != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(devConfig->GetFollowedObject(masterId, 0) > 0, 10000);
    const int chosen = devConfig->GetFollowedObject(masterId, 0);
    Nexa::IIvsDrawComponent* ivs = TalClientApp().m_pIvsDrawComponent;
    QVERIFY(ivs != nullptr);
    WndPlayInfo_t record;
    QCOMPARE(video->GetWndPlayInfo(0, &record), 0);
    const int port = record.nPlayPort;
    QTRY_COMPARE(ivs->GetTrackMarks(port), (std::map<int, int>{{chosen, 0}}));

    // The operator clicks the other analysed object (this master hit-tests in 0..8192).
    QRealPlayFunction* engine = video->GetRealPlayFunction();
    QTRY_COMPARE_WITH_TIMEOUT(engine->GetIvsDrawType(port), 7, 10000);
    // The site's objects move with the stream and the smaller wins where they overlap: they are held still
    // while the operator aims at the other one where it stands alone; the picture keeps its shape, so its
    // window is measured as the click is aimed.
    std::unique_ptr<StillObjects> still(new StillObjects(0));
    int clicked = 0;
    for (const Sim::IvsObject& object : still->Scene().objects) {
        if (object.id != chosen && clicked == 0 && still->SpotOf(object.id).x() >= 0)
            clicked = object.id;
    }
    QVERIFY(clicked > 0);
    QVERIFY(still->WaitShown([engine, port](int x, int y) { return engine->IvsHitTest(port, x, y); }));
    QRect area;
    QTRY_VERIFY(video->GetVideoPlayDlg()->GetWndRect(0, area) && area.width() >= 100 && area.height() >= 100);
    const QPoint aimed = still->SpotOf(clicked);
    const QPoint spot(aimed.x() * area.width() / 8192, aimed.y() * area.height() / 8192);
    QCOMPARE(engine->IvsHitTest(port, spot.x() * 8192 / area.width(), spot.y() * 8192 / area.height()), clicked);
    const QPoint before = DomeLocation(kDomeSerial);
    MouseOnVideoWindow(video, 0, QEvent::MouseButtonPress, spot, Qt::LeftButton, Qt::LeftButton);
    MouseOnVideoWindow(video, 0, QEvent::MouseButtonRelease, spot, Qt::LeftButton, Qt::NoButton);
    still.reset();
    const std::vector<Sim::MasterSlaveRequest> requests = Sim::Site::Instance()->MasterSlaveRequests(kMasterSerial);
    QCOMPARE(requests.back().kind, 9);
    QCOMPARE(requests.back().info.slaveIndex, 0);
    QCOMPARE(requests.back().info.slaveList.at(0).trackObjectId, clicked);
    QCOMPARE(ivs->GetTrackMarks(port), (std::map<int, int>{{clicked, 0}}));
    // The master turns its dome after the clicked object.
    QTRY_COMPARE(devConfig->GetFollowedObject(masterId, 0), clicked);
    QTRY_VERIFY_WITH_TIMEOUT((DomeLocation(kDomeSerial) - before).manhattanLength() > 20, 10000);

    // While it tracks: master and dome side by side, the object marked on the master.
    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tracking_master_slave.png")));

    // Switching off stops the master and its domes, and MasterSlave.xml keeps it.
    QTest::mouseClick(link, Qt::LeftButton);
    QVERIFY(!trackBar->GetFishLinkMode());
    const std::vector<int> codes = codesSinceOpen();
    QCOMPARE(std::vector<int>(codes.end() - 2, codes.end()), std::vector<int>({12, 2}));
    QVERIFY(!Sim::Site::Instance()->IsMasterSlaveTracking(kMasterSerial));
    QFile file(QMasterSlaveConfigManager::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("autoTrack=\"0\""));
    QMasterSlaveConfigManager reread;
    MasterSlaveInfo_t stored;
    QVERIFY(reread.GetConfig(master, stored));
    QCOMPARE(stored.autoTrack, 0);
    QCOMPARE(stored.slaveList.size(), size_t(1));
    QCOMPARE(stored.slaveList.front().groups.size(), size_t(2));

    // The operator closes the window; the live view lets it go.
    auto* close = dialog->TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(close != nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
}

void TestMasterSlaveTracking::globalCameraAlarmsFillBothStrips()
{
    const qint64 cameraId = E2EClient::AddSiteDevice(kGlobalName, "192.168.1.78");
    QVERIFY(cameraId >= 0);
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    QRealRightBar* bar = page->GetRightBar();
    QVERIFY(bar != nullptr);

    // The global camera tracks from its overview channel; no calibration comes first.
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(bar->GetGroupTree(), QStringLiteral("Square 1"), entries, QStringLiteral("Smart Track")));
    QPointer<QMasterSlaveTrackDlgGlobalCamera> dialog;
    QTRY_VERIFY((dialog = bar->findChild<QMasterSlaveTrackDlgGlobalCamera*>()) != nullptr && dialog->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QRealPlayCtrl* video = dialog->GetMonitorDlg()->GetPlayCtrl();
    QTRY_VERIFY_WITH_TIMEOUT(Shows(video, 0, kGlobalSerial, 0) && Shows(video, 1, kGlobalSerial, 1), 10000);
    const std::vector<Sim::MasterSlaveRequest> requests = Sim::Site::Instance()->MasterSlaveRequests(kGlobalSerial);
    QVERIFY(!requests.empty());
    QCOMPARE(requests.back().kind, 11);
    QVERIFY(dialog->IsAutoMode());
    QVERIFY(Sim::Site::Instance()->IsMasterSlaveTracking(kGlobalSerial));

    const QString folder = dialog->TraitPanel()->PictureDir();
    QCOMPARE(folder, QSystem::GetInstance()->m_SystemConfig.HumanTraitPath
                         + QStringLiteral("/HumanTrait/Square Global Camera"));
    HumanTraitThumbnail* traitStrip = dialog->TraitPanel()->TraitStrip();
    HumanFaceThumbnail* faceStrip = dialog->FaceStrip();
    QVERIFY(traitStrip->isVisible() && faceStrip->isVisible());
    QVERIFY(StripItems(traitStrip).empty() && StripItems(faceStrip).empty());

    // A person with a face, a person, a face and two face events: the person with a face goes to the face
    // strip, the rest to the human-trait strip.
    for (const Sim::SiteAlarm& alarm : {HumanAlarm(833, 1), HumanAlarm(833, 2), HumanAlarm(833, 3),
                                        HumanAlarm(323, 0), HumanAlarm(323, 0)})
        QVERIFY(Sim::Site::Instance()->RaiseAlarm(kGlobalSerial, alarm));
    QTRY_COMPARE_WITH_TIMEOUT(StripItems(traitStrip).size(), size_t(4), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(StripItems(faceStrip).size(), size_t(1), 10000);

    const HumanTraitPicMap traits = dialog->TraitPanel()->TraitMap();
    const HumanTraitPicMap faces = dialog->TraitPanel()->FaceMap();
    QCOMPARE(traits.size(), size_t(4));
    QCOMPARE(faces.size(), size_t(1));
    std::vector<int> kinds;
    for (const auto& entry : traits)
        kinds.push_back(entry.second.iDetectObject);
    QCOMPARE(kinds, std::vector<int>({2, 3, 4, 4}));
    QCOMPARE(faces.begin()->second.iDetectObject, 1);
    // Each strip's newest item shows its record's time, the time the camera raised it.
    const QDateTime now = QDateTime::currentDateTime();
    for (const auto& shown : {std::make_pair(StripItems(traitStrip).back(), traits.rbegin()->second),
                              std::make_pair(StripItems(faceStrip).back(), faces.rbegin()->second)}) {
        QVERIFY(shown.first != nullptr);
        const QString text = shown.first->TimeText()->text();
        QCOMPARE(text, HumanPicTimeText(shown.second));
        const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        QVERIFY2(time.isValid() && qAbs(time.secsTo(now)) < 60, qPrintable(text));
    }

    // The pictures are on disk: the person with a face left two, every other alarm one.
    const QStringList jpegs = QDir(folder).entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files);
    QCOMPARE(jpegs.size(), 6);
    QVERIFY(!QImage(HumanPicPath(faces.begin()->second, QString::fromUtf8(faces.begin()->second.szFacePicture)))
                 .isNull());
    for (const auto& entry : traits)
        QVERIFY(!QImage(HumanPicPath(entry.second, QString::fromUtf8(entry.second.szPicture))).isNull());

    QVERIFY(GrabScreen(dialog->frameGeometry())
                .save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tracking_global.png")));

    auto* close = dialog->TitleBar()->findChild<QPushButton*>(QStringLiteral("LXDialogCloseButton"));
    QVERIFY(close != nullptr);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(dialog.isNull());
    QVERIFY(!Sim::Site::Instance()->IsMasterSlaveTracking(kGlobalSerial));
}

QTEST_MAIN(TestMasterSlaveTracking)
#include "tst_masterslavetracking.moc"
