// The live-view right bar on a live-view page against the simulated site: double clicks on the group and
// region trees open the site's channels into consecutive windows from the selected one (read back from the
// windows' frame tags), with the stream type the settings choose; the registry keeps what does not fit for
// the later pages and paging re-opens it; offline devices are skipped; e-map nodes open maps. An operator's
// trees list only the channels he may watch; views are saved and opened through the view tab; the PTZ area
// steers the selected window's dome with the pad or shows the focus panel of a motorised lens.

#include <memory>
#include <set>

#include <QStandardItem>
#include <QtTest>

#include "Emap/emaprealview.h"
#include "Emap/qemapview.h"
#include "RealPlayCtrl/Ptz/ptzbtns.h"
#include "RealPlayCtrl/Ptz/qfocuscontroldlg.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/liveapploan.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/qsavetaskdlg.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "nexa/tiltorptz.h"
#include "sim/simptz.h"
#include "support/devicechannelkey.h"
#include "support/shownnode.h"
#include "support/treecheckbox.h"

namespace {

const char kCameraSerial[] = "KVC4B0002";
const char kDomeSerial[] = "KVSD0004";
const char kFisheyeSerial[] = "KVFE0005";

// The application's components and tree models, and a started PTZ component, for as long as it lives, as the
// page and bar reach them.
struct LentApp : LiveAppLoan
{
    explicit LentApp(const LivePlayFixture& live)
        : LiveAppLoan(live, LiveAppLoan::TreeModels)
    {
        ptz = ptzInstance.CreateIPtzComponent();
        ptz->Init(live.login.entity);
        TalClientApp().m_pPtzComponent = ptz;
    }
    ~LentApp()
    {
        TalClientApp().m_pPtzComponent = nullptr;
        ptz->UnInit();
        Sim::PtzDomes::Instance()->Reset();
    }
    Nexa::CPtzInstance ptzInstance;
    Nexa::IPtzComponent* ptz = nullptr;
};

// The node id of the device's video channel of that number.
qint64 VideoChannelNode(qint64 deviceId, int number)
{
    return DeviceChannelKey(LivePlayFixture::Devices(), deviceId, MeridLogic::ChannelVideo, number);
}

// The device serial's hash and channel a window shows, read from its pixels; channel -1 when none.
std::pair<uint16_t, int> Shown(QRealPlayCtrl* ctrl, int wnd)
{
    QWidget* surface = LivePlayFixture::Surface(ctrl, wnd);
    Sim::FrameTag tag;
    if (surface == nullptr || !Sim::DecodeFrameTag(surface->grab().toImage(), &tag))
        return {0, -1};
    return {tag.deviceHash, tag.channel};
}

uint16_t Hash(const char* serial)
{
    return Sim::DeviceHash(QString::fromLatin1(serial));
}

QByteArray Channel(qint64 device, int number)
{
    return LivePlayFixture::Channel(number, device);
}

} // namespace

class TestQRealRightBar : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void recorderOpensIntoConsecutiveWindowsAndLaterPages();
    void streamChoice_data();
    void streamChoice();
    void offlineDevicesAreSkipped();
    void channelNodeReplacesTheSelectedWindow();
    void regionNodeOpensItsChannels();
    void emapNodeOpensAMapAndDeletionClosesIt();
    void pageArithmetic();
    void savedViewOpensItsWindows();
    void emapWindowChecksThePtzRightOnTheSteeredCamera();
    void tabsAndTreeMode();
    void operatorTreesListGrantedChannelsOnly();
    void savedViewIsSavedAndOpenedFromTheViewTab();
    void ptzPadFollowsTheSelectedWindow();
    void focusPanelForAMotorisedLens();

private:
    void NewPage();
    void LogInOperator();
    void ClickWnd(int wnd);
    QPushButton* Tab(int index);
    QPushButton* OpenPtzButton();
    void DoubleClick(MeridComponent::DeviceTreeCtrl* tree, const QString& text);
    QByteArray Registry(int index);
    QRealPlayCtrl* Ctrl() { return m_page->GetPlayCtrl(); }

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LentApp> m_lent;
    std::unique_ptr<QRealMonitorDlg> m_page;
    QRealRightBar* m_bar = nullptr;
    qint64 m_recorder = -1;
};

void TestQRealRightBar::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_live->LogIn(true);
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);
    m_lent.reset(new LentApp(*m_live));
    QSystem::GetInstance()->m_SystemConfig.DefaultStreamType = 0;
    QSystem::GetInstance()->m_SettingsInfo.AutoStreamType = 0;
    ViewDataManager::ReleaseInstance();
    NewPage();
}

void TestQRealRightBar::NewPage()
{
    m_bar = nullptr;
    m_page.reset();
    m_page.reset(new QRealMonitorDlg);
    m_bar = new QRealRightBar(m_page.get());
    m_page->SetRightBar(m_bar);
    m_page->resize(1200, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    QCOMPARE(Ctrl()->SetSplitNum(4), 0);
}

void TestQRealRightBar::LogInOperator()
{
    m_live->LogIn(false);
    QTRY_VERIFY([&] {
        Nexa::LoginUserInfo user;
        return m_live->login.clientInit->GetLoginUser(&user) == 0 && qstrcmp(user.szUserName, "op") == 0;
    }());
}

void TestQRealRightBar::ClickWnd(int wnd)
{
    QSinglePlayMnger* pane = Ctrl()->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd);
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
}

QPushButton* TestQRealRightBar::Tab(int index)
{
    return m_bar->findChildren<QPushButton*>(QStringLiteral("TabCondition")).value(index);
}

QPushButton* TestQRealRightBar::OpenPtzButton()
{
    for (QPushButton* button : m_bar->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Open PTZ"))
            return button;
    }
    return nullptr;
}

void TestQRealRightBar::cleanup()
{
    m_page.reset();
    m_bar = nullptr;
    ViewDataManager::ReleaseInstance();
    m_lent.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestQRealRightBar::DoubleClick(MeridComponent::DeviceTreeCtrl* tree, const QString& text)
{
    const QModelIndex index = WaitForShownNode(tree->model(), text);
    QVERIFY2(index.isValid(), qPrintable(text));
    tree->scrollTo(index);
    const QPoint at = tree->visualRect(index).center();
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

QByteArray TestQRealRightBar::Registry(int index)
{
    OpenVideoInfo_t info;
    m_bar->GetVideoOpenManager()->GetOpenVideoInfo(index, info);
    return info.strCameraID;
}

void TestQRealRightBar::recorderOpensIntoConsecutiveWindowsAndLaterPages()
{
    QVERIFY(m_bar->GetGroupTree()->isVisible());
    QCOMPARE(Ctrl()->SetSelectedWnd(1), 0);
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Lobby Recorder"));

    // Windows 1 to 3 of the page show channels 0 to 2; the other 13 wait in the registry for later pages.
    for (int wnd = 1; wnd < 4; ++wnd)
        QTRY_COMPARE(Shown(Ctrl(), wnd), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), wnd - 1));
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 0).nState, 0);
    QCOMPARE(Registry(0), QByteArray());
    for (int channel = 0; channel < 16; ++channel)
        QCOMPARE(Registry(channel + 1), Channel(m_recorder, channel));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 17);

    // Page 2 (registry 4 to 7) opens channels 3 to 6; the page's windows read the registry by page.
    m_bar->ChangeCurrentWndPage(1);
    for (int wnd = 0; wnd < 4; ++wnd)
        QTRY_COMPARE(Shown(Ctrl(), wnd), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), wnd + 3));
    std::string id;
    QCOMPARE(m_bar->GetOpenVideoInfo(0, id), 0);
    QCOMPARE(QByteArray::fromStdString(id), Channel(m_recorder, 3));

    // The last page holds one channel, the rest of its windows stay empty.
    m_bar->ChangeCurrentWndPage(4);
    QTRY_COMPARE(Shown(Ctrl(), 0), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 15));
    for (int wnd = 1; wnd < 4; ++wnd)
        QCOMPARE(LivePlayFixture::Record(Ctrl(), wnd).nState, 0);
}

void TestQRealRightBar::streamChoice_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("defaultType");
    QTest::addColumn<int>("autoType");
    QTest::addColumn<QVector<int>>("types");
    QTest::newRow("9 windows, automatic: assist everywhere") << 9 << 0 << 1 << QVector<int>(9, 2);
    QVector<int> eight(8, 2);
    eight[0] = 1;
    QTest::newRow("8 windows, automatic: the large window main") << 8 << 0 << 1 << eight;
    QTest::newRow("4 windows, automatic: below the count, main") << 4 << 0 << 1 << QVector<int>(4, 1);
    QTest::newRow("9 windows, no automatic choice: main") << 9 << 0 << 0 << QVector<int>(9, 1);
    QTest::newRow("default assist stream wins") << 4 << 2 << 0 << QVector<int>(4, 2);
    QTest::newRow("default main stream wins") << 9 << 1 << 1 << QVector<int>(9, 1);
}

void TestQRealRightBar::streamChoice()
{
    QFETCH(int, split);
    QFETCH(int, defaultType);
    QFETCH(int, autoType);
    QFETCH(QVector<int>, types);
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.DefaultStreamType = defaultType;
    system->m_SystemConfig.ExchangeExtraStreamNum = 5;
    system->m_SettingsInfo.AutoStreamType = autoType;
    QCOMPARE(Ctrl()->SetSplitNum(split), 0);
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);

    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Lobby Recorder"));
    for (int wnd = 0; wnd < split; ++wnd) {
        QCOMPARE(LivePlayFixture::Record(Ctrl(), wnd).strCameraId, Channel(m_recorder, wnd).toStdString());
        QCOMPARE(LivePlayFixture::Record(Ctrl(), wnd).nStreamType, types[wnd]);
    }
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(), split - 1).nState, 1);
}

void TestQRealRightBar::offlineDevicesAreSkipped()
{
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    QVERIFY(camera >= 0 && dome >= 0);
    QVERIFY(m_live->site.Site()->SetOnline(kDomeSerial, false));
    QTRY_VERIFY(!LivePlayFixture::Devices()->IsDeviceOnline(dome));
    QCOMPARE(Ctrl()->SetSplitNum(25), 0);
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);

    // The offline device itself: nothing opens and nothing is written.
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Parking Speed Dome"));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 1);
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 0).nState, 0);

    // Its group: the recorder's 16 channels and the online camera, one window each, the dome left out.
    const QModelIndex recorderNode = WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("Lobby Recorder"));
    QVERIFY(recorderNode.parent().isValid());
    DoubleClick(m_bar->GetGroupTree(), recorderNode.parent().data().toString());
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 17);
    std::set<QByteArray> opened;
    for (int wnd = 0; wnd < 17; ++wnd)
        opened.insert(Registry(wnd));
    QVERIFY(opened.count(Channel(camera, 0)) == 1);
    QVERIFY(opened.count(Channel(m_recorder, 15)) == 1);
    QVERIFY(opened.count(Channel(dome, 0)) == 0);
    int cameraWnd = -1;
    for (int wnd = 0; wnd < 17; ++wnd) {
        if (Registry(wnd) == Channel(camera, 0))
            cameraWnd = wnd;
    }
    QTRY_COMPARE(Shown(Ctrl(), cameraWnd), std::make_pair(Hash(kCameraSerial), 0));
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 17).nState, 0);
}

void TestQRealRightBar::channelNodeReplacesTheSelectedWindow()
{
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    QVERIFY(camera >= 0);
    QCOMPARE(Ctrl()->SetSelectedWnd(2), 0);
    // A camera of its own opens its channel 0 alone.
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Entrance Bullet"));
    QTRY_COMPARE(Shown(Ctrl(), 2), std::make_pair(Hash(kCameraSerial), 0));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 3);
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 3).nState, 0);

    // A recorder's channel goes into the selected window, closing what it showed.
    QCOMPARE(Ctrl()->SetSelectedWnd(2), 0);
    const QModelIndex channelNode = WaitForShownNode(m_bar->GetGroupTree()->model(), QStringLiteral("Camera 6"));
    QVERIFY(channelNode.isValid());
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Camera 6"));
    QTRY_COMPARE(Shown(Ctrl(), 2), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 5));
    QCOMPARE(Registry(2), Channel(m_recorder, 5));
}

void TestQRealRightBar::regionNodeOpensItsChannels()
{
    m_bar->OnSwitchTreeMode();
    QVERIFY(m_bar->GetRegionTree()->isVisible());
    QVERIFY(!m_bar->GetGroupTree()->isVisible());
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);
    const QModelIndex channelNode = WaitForShownNode(m_bar->GetRegionTree()->model(), QStringLiteral("Camera 1"));
    QVERIFY(channelNode.parent().isValid());
    DoubleClick(m_bar->GetRegionTree(), channelNode.parent().data().toString());
    for (int wnd = 0; wnd < 4; ++wnd)
        QTRY_COMPARE(Shown(Ctrl(), wnd), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), wnd));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 16);

    // A channel node of the region tree: the selected window.
    QCOMPARE(Ctrl()->SetSelectedWnd(1), 0);
    DoubleClick(m_bar->GetRegionTree(), QStringLiteral("Camera 10"));
    QTRY_COMPARE(Shown(Ctrl(), 1), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 9));
    QCOMPARE(Registry(1), Channel(m_recorder, 9));
}

void TestQRealRightBar::emapNodeOpensAMapAndDeletionClosesIt()
{
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    QVERIFY(devices->AddEmapItem(-1, 1, 1, "Ground Floor", "", "") >= 0);
    std::vector<MeridLogic::EmapInfo_t> maps;
    QTRY_VERIFY(devices->GetEmapList(maps) == 0 && maps.size() == 1);
    const qint64 mapId = maps.front().m_id;

    QCOMPARE(Ctrl()->SetSelectedWnd(1), 0);
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Ground Floor"));
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(), 1).nState, 4);
    QCOMPARE(Registry(1), QByteArray::number(mapId));
    OpenVideoInfo_t info;
    m_bar->GetVideoOpenManager()->GetOpenVideoInfo(1, info);
    QCOMPARE(info.nStreamType, -2);

    // The same map also on a later page: deleting it closes the window shown and forgets both entries.
    QCOMPARE(m_bar->GetVideoOpenManager()->AddOpenVideoInfo(9, QByteArray::number(mapId), -2), 0);
    QCOMPARE(devices->RemoveEmapItem(mapId), 0);
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(), 1).nState, 0);
    QCOMPARE(Registry(1), QByteArray());
    QCOMPARE(Registry(9), QByteArray());
}

void TestQRealRightBar::pageArithmetic()
{
    // Registry examples through the bar: a 4-window split on its third page writes 8 and up.
    m_bar->ChangeCurrentWndPage(2);
    QCOMPARE(m_bar->GetCurrentPage(), 2);
    QCOMPARE(m_bar->GetWndCountPerPage(), 4);
    QCOMPARE(m_bar->AddOpenVideoInfo(3, Channel(m_recorder, 1).toStdString(), 1), 0);
    QCOMPARE(Registry(11), Channel(m_recorder, 1));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 12);
    QVERIFY(!m_bar->IsAllWndOpenedVideo(3)); // windows 0 to 10 are empty
    QCOMPARE(m_bar->SwapOpenVideoInfo(3, 0), 0);
    QCOMPARE(Registry(8), Channel(m_recorder, 1));
    QCOMPARE(Registry(11), QByteArray());
    QCOMPARE(m_bar->SwapOpenVideoInfo(1, 1), -1);
    std::string id;
    QCOMPARE(m_bar->GetOpenVideoInfo(0, id), 0);
    QCOMPARE(QByteArray::fromStdString(id), Channel(m_recorder, 1));
    // Refusals are the registry's: a stream type outside -2..4, no window, beyond 63.
    QCOMPARE(m_bar->AddOpenVideoInfo(1, "7$1$0$0", 5), -1);
    QCOMPARE(m_bar->AddOpenVideoInfo(-1, "7$1$0$0", 1), -1);
    QCOMPARE(Registry(7), QByteArray());
    QCOMPARE(m_bar->AddOpenVideoInfo(56, "7$1$0$0", 1), -1);
    QCOMPARE(m_bar->RemoveOpenVideoInfo(0), 0);
    QCOMPARE(Registry(8), QByteArray());
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 1);

    // A 4-window page on page 1 reduces window 5 by the page for the stream choice.
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.ExchangeExtraStreamNum = 4;
    system->m_SettingsInfo.AutoStreamType = 1;
    m_bar->ChangeCurrentWndPage(1);
    QVERIFY(!m_bar->UseMainStream(1));
    QVERIFY(!m_bar->UseMainStream(5));   // window 1 of page 1
    QVERIFY(m_bar->UseMainStream(9));    // beyond the page
    QVERIFY(m_bar->UseMainStream(64));
    QVERIFY(m_bar->UseMainStream(-1));

    // ClearOpenVideoInfo returns to the first page.
    QCOMPARE(m_bar->AddOpenVideoInfo(0, Channel(m_recorder, 2).toStdString(), -1), 0);
    QCOMPARE(m_bar->ClearOpenVideoInfo(), 0);
    QCOMPARE(m_bar->GetCurrentPage(), 0);
    QCOMPARE(Registry(4), QByteArray());
}

void TestQRealRightBar::savedViewOpensItsWindows()
{
    QCOMPARE(m_bar->AddOpenVideoInfo(3, Channel(m_recorder, 9).toStdString(), 1), 0);
    SplitInfo_t nine;
    QVERIFY(Ctrl()->SetSplitNum(9) == 0 && Ctrl()->GetSplitInfo(&nine) == 0);
    QCOMPARE(Ctrl()->SetSplitNum(4), 0);
    QList<QRealRightBar::ViewWindow> windows;
    windows.append({7, 0, 2, Channel(m_recorder, 4)});
    windows.append({1, 0, -1, Channel(m_recorder, 2)});
    m_bar->OpenViewWindows(nine, windows);

    QCOMPARE(Ctrl()->GetWndCount(), 9);
    QTRY_COMPARE(Shown(Ctrl(), 7), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 4));
    QTRY_COMPARE(Shown(Ctrl(), 1), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 2));
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 7).nStreamType, 2);
    QCOMPARE(Registry(7), Channel(m_recorder, 4));
    QCOMPARE(Registry(3), QByteArray()); // what the page showed before is gone
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 8);

    // Playback takes views of up to 36 windows; a larger one is refused with a message.
    m_live->login.env.Boxes().Clear();
    m_bar->PlayBackView(0, 1, 37);
    QCOMPARE(m_live->login.env.Boxes().LastText(), QStringLiteral("This view have more than 36 windows!"));
    m_live->login.env.Boxes().Clear();
    m_bar->PlayBackView(0, 1, 36);
    QCOMPARE(m_live->login.env.Boxes().Shown().size(), 0);
}

void TestQRealRightBar::emapWindowChecksThePtzRightOnTheSteeredCamera()
{
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    QVERIFY(dome >= 0 && camera >= 0);
    // A recorder's channel is steered by the pad; a PTZ head with focus and a motorised lens get the focus panel.
    QCOMPARE(m_bar->ClassifyPtzDevice(Channel(m_recorder, 0).toStdString()), 0);
    QCOMPARE(m_bar->ClassifyPtzDevice(Channel(dome, 0).toStdString()), 3);
    QCOMPARE(m_bar->ClassifyPtzDevice(Channel(camera, 0).toStdString()), 2);
    QCOMPARE(m_bar->ClassifyPtzDevice(""), -1);
    QCOMPARE(m_bar->ClassifyPtzDevice("garbage"), -1);

    // An operator with the PTZ right on the recorder's channel 0 only.
    m_live->LogIn(false);
    QTRY_VERIFY([&] {
        Nexa::LoginUserInfo user;
        return m_live->login.clientInit->GetLoginUser(&user) == 0 && qstrcmp(user.szUserName, "op") == 0;
    }());
    m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), Channel(m_recorder, 0), 4 | 16);
    m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), Channel(m_recorder, 1), 16);
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    QVERIFY(devices->AddEmapItem(-1, 1, 1, "Car Park", "", "") >= 0);
    std::vector<MeridLogic::EmapInfo_t> maps;
    QTRY_VERIFY(devices->GetEmapList(maps) == 0 && maps.size() == 1);
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);
    QCOMPARE(m_bar->OpenEmapInWnd(maps.front().m_id, 0), 0);
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(), 0).nState, 4);
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);
    QEmapView* view = LivePlayFixture::Record(Ctrl(), 0).pEmapView;
    QVERIFY(view != nullptr);

    m_bar->UpdatePTZArea();
    QVERIFY(!m_bar->IsPtzEnabled()); // no video chosen on the map
    view->GetCanvas()->OnVideoSelected(Channel(m_recorder, 0).toStdString());
    QVERIFY(m_bar->IsPtzEnabled());
    view->GetCanvas()->OnVideoSelected(Channel(m_recorder, 1).toStdString());
    QVERIFY(!m_bar->IsPtzEnabled());
    // A pad steering a head with focus is not enabled from the map.
    m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), Channel(dome, 0), 4 | 16);
    view->GetCanvas()->OnVideoSelected(Channel(dome, 0).toStdString());
    QVERIFY(!m_bar->IsPtzEnabled());
}

void TestQRealRightBar::tabsAndTreeMode()
{
    QCOMPARE(m_bar->GetCurrentTab(), 0);
    QVERIFY(m_bar->IsGroupTreeMode());
    const QList<QPushButton*> tabs = m_bar->findChildren<QPushButton*>(QStringLiteral("TabCondition"));
    QCOMPARE(tabs.size(), 3);
    QCOMPARE(tabs[0]->text(), QStringLiteral("Group Tree"));

    // The view tab hides the trees; the PTZ tab leaves the current tab as it was.
    QTest::mouseClick(tabs[1], Qt::LeftButton);
    QCOMPARE(m_bar->GetCurrentTab(), 1);
    QVERIFY(!m_bar->GetGroupTree()->isVisible());
    QVERIFY(tabs[1]->isChecked() && !tabs[0]->isChecked());
    QTest::mouseClick(tabs[2], Qt::LeftButton);
    QCOMPARE(m_bar->GetCurrentTab(), 1);
    QVERIFY(tabs[2]->isChecked() && !tabs[1]->isChecked());
    QTest::mouseClick(tabs[0], Qt::LeftButton);
    QCOMPARE(m_bar->GetCurrentTab(), 0);
    QVERIFY(m_bar->GetGroupTree()->isVisible());
    QCOMPARE(m_bar->GetGroupTree()->y(), tabs[0]->geometry().bottom());

    m_bar->OnSwitchTreeMode();
    QCOMPARE(tabs[0]->text(), QStringLiteral("  Region Tree"));
    QVERIFY(m_bar->GetRegionTree()->isVisible() && !m_bar->GetGroupTree()->isVisible());

    // Hidden tabs: resizing never shows a tree again.
    m_bar->SetTabsHidden(true);
    QCOMPARE(m_bar->GetCurrentTab(), -1);
    m_bar->resize(m_bar->width(), m_bar->height() - 10);
    QVERIFY(!m_bar->GetRegionTree()->isVisible() && !m_bar->GetGroupTree()->isVisible());
    QVERIFY(!tabs[0]->isVisible());
}

void TestQRealRightBar::operatorTreesListGrantedChannelsOnly()
{
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    QVERIFY(camera >= 0);
    LogInOperator();
    // Live view of the recorder's channel 3; only PTZ on its channel 5, which is no right to watch it.
    const int op = m_live->login.users->GetUserIdByName("op");
    m_live->login.users->SetUserChannelRight(op, Channel(m_recorder, 3), 16);
    m_live->login.users->SetUserChannelRight(op, Channel(m_recorder, 5), 4);
    NewPage();

    const QSet<qint64> granted{VideoChannelNode(m_recorder, 3)};
    QTRY_COMPARE(TreeCheckBox::ShownIds(m_bar->GetGroupTree(), 3), granted);
    QCOMPARE(TreeCheckBox::ShownIds(m_bar->GetGroupTree(), 2), QSet<qint64>{m_recorder});
    m_bar->OnSwitchTreeMode();
    QTRY_COMPARE(TreeCheckBox::ShownIds(m_bar->GetRegionTree(), 2), granted);
    m_bar->OnSwitchTreeMode();

    // The recorder opens what its node lists: the one granted channel.
    QCOMPARE(Ctrl()->SetSelectedWnd(0), 0);
    DoubleClick(m_bar->GetGroupTree(), QStringLiteral("Lobby Recorder"));
    QCOMPARE(m_bar->GetNextFreeWndIndex(), 1);
    QCOMPARE(Registry(0), Channel(m_recorder, 3));
    QTRY_COMPARE(Shown(Ctrl(), 0), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 3));
}

void TestQRealRightBar::savedViewIsSavedAndOpenedFromTheViewTab()
{
    LivePlayFixture::Play(Ctrl(), 0, Channel(m_recorder, 2));
    LivePlayFixture::Play(Ctrl(), 1, Channel(m_recorder, 4), 2);

    // The preview toolbar's save action: the operator names the view in the dialog and confirms. The client
    // always has its plan store; no plan is saved to here.
    std::unique_ptr<TaskPlanSchemeManager> plans(new TaskPlanSchemeManager);
    TalClientApp().m_pTaskPlanSchemeManager = plans.get();
    bool named = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* name = dialog->findChild<LXGUI::LXLineEdit*>(QStringLiteral("edtViewName"));
        if (qobject_cast<QSaveTaskDlg*>(dialog) == nullptr || name == nullptr)
            return int(QDialog::Rejected);
        QTest::keyClicks(name, QStringLiteral("Front"));
        QTest::keyClick(name, Qt::Key_Return);
        named = true;
        return dialog->result();
    });
    m_bar->OnAddViewItemAction();
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    TalClientApp().m_pTaskPlanSchemeManager = nullptr;
    QVERIFY(named);
    QCOMPARE(ViewDataManager::GetInstance()->GetViewCount(), 1);
    ViewItemData saved;
    ViewDataManager::GetInstance()->GetView(0, saved);
    QCOMPARE(saved.stSplitInfo.count, 4);
    QCOMPARE(saved.lstChnls.size(), 2);
    QCOMPARE(saved.lstChnls.at(1).strSource, QString::fromLatin1(Channel(m_recorder, 4)));

    // The page moves on; a double click on the view in the view tab brings its windows back.
    m_page->OnCloseAllWndRequest();
    QCOMPARE(Ctrl()->SetSplitNum(9), 0);
    QTest::mouseClick(Tab(1), Qt::LeftButton);
    QViewListCtrl* views = m_bar->GetViewList();
    QVERIFY(views != nullptr && views->isVisible());
    QTreeWidgetItem* group = views->topLevelItem(0);
    QVERIFY(group != nullptr && group->childCount() == 1);
    views->expandItem(group);
    QTreeWidgetItem* item = group->child(0);
    QCOMPARE(item->text(0), QStringLiteral("Front"));
    // The view is picked and double-clicked, as the view tree reports it. (Offscreen, the first mouse press on
    // the freshly shown tree does not reach its item, so the tree's signals are given directly.)
    views->OnItemClicked(item, 0);
    emit views->itemDoubleClicked(item, 0);

    QCOMPARE(Ctrl()->GetWndCount(), 4);
    QTRY_COMPARE(Shown(Ctrl(), 0), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 2));
    QTRY_COMPARE(Shown(Ctrl(), 1), std::make_pair(Hash(LivePlayFixture::kRecorderSerial), 4));
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 1).nStreamType, 2);
    QCOMPARE(Registry(0), Channel(m_recorder, 2));
    QCOMPARE(Registry(1), Channel(m_recorder, 4));
    QCOMPARE(LivePlayFixture::Record(Ctrl(), 2).nState, 0);
}

void TestQRealRightBar::ptzPadFollowsTheSelectedWindow()
{
    const qint64 dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    const qint64 fisheye = m_live->AddOnlineDevice("Hall Fisheye", "192.168.1.67", kFisheyeSerial, 1);
    QVERIFY(dome >= 0 && fisheye >= 0);
    LivePlayFixture::Play(Ctrl(), 0, Channel(dome, 0));
    LivePlayFixture::Play(Ctrl(), 1, Channel(fisheye, 0));
    QPTZDlg* pad = m_bar->GetPtzDlg();
    QPtzFunc* func = pad->PtzFunc();
    const QPoint right = pad->Pad()->Center() + QPoint(40, 0);

    // The dome's head focuses too: the PTZ tab first shows the compact focus panel, "Open PTZ" the pad.
    ClickWnd(0);
    QTest::mouseClick(Tab(2), Qt::LeftButton);
    QTRY_VERIFY(OpenPtzButton()->isVisible());
    QVERIFY(m_bar->GetFocusDlg()->isVisible() && !m_bar->GetFocusDlg()->ZoomSlider()->isVisible());
    QTest::mouseClick(OpenPtzButton(), Qt::LeftButton);
    QVERIFY(pad->isVisible() && !m_bar->GetFocusDlg()->isVisible());
    QCOMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaNormal));
    QCOMPARE(QByteArray::fromStdString(func->CurrentChannel()), Channel(dome, 0));
    QVERIFY(pad->Pad()->IsPadEnabled());

    // Held to the right, the dome pans until the release.
    QTest::mousePress(pad->Pad(), Qt::LeftButton, Qt::NoModifier, right);
    QTRY_VERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    QTest::mouseRelease(pad->Pad(), Qt::LeftButton, Qt::NoModifier, right);
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    Sim::PtzPosition position;
    QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
    QVERIFY(position.pan > 0.0);

    // A keyboard command steers the same dome; its value 0 (the key let go) stops it.
    m_bar->ShowPtzFunction(2, 6);
    QVERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    QCOMPARE(pad->StepSlider()->value(), 6);
    m_bar->ShowPtzFunction(2, 0);
    QVERIFY(!Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
    // The command refreshed the area, which puts this dome's focus panel first again.
    QVERIFY(OpenPtzButton()->isVisible());
    QTest::mouseClick(OpenPtzButton(), Qt::LeftButton);

    // The fisheye has no head: the pad takes its channel but stays disabled.
    ClickWnd(1);
    QTRY_COMPARE(QByteArray::fromStdString(func->CurrentChannel()), Channel(fisheye, 0));
    QVERIFY(!m_bar->IsPtzEnabled());
    QVERIFY(!pad->Pad()->IsPadEnabled());
    QVERIFY(pad->isVisible());

    // An operator who may watch the dome but not steer it sees the pad disabled, and a press moves nothing.
    LogInOperator();
    m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), Channel(dome, 0), 16);
    Sim::PtzDomes::Instance()->Reset();
    ClickWnd(0);
    QTRY_VERIFY(OpenPtzButton()->isVisible());
    QTest::mouseClick(OpenPtzButton(), Qt::LeftButton);
    QCOMPARE(QByteArray::fromStdString(func->CurrentChannel()), Channel(dome, 0));
    QVERIFY(pad->isVisible());
    QVERIFY(!pad->Pad()->IsPadEnabled());
    QTest::mousePress(pad->Pad(), Qt::LeftButton, Qt::NoModifier, right);
    QTest::mouseRelease(pad->Pad(), Qt::LeftButton, Qt::NoModifier, right);
    QVERIFY(!Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
}

void TestQRealRightBar::focusPanelForAMotorisedLens()
{
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", kCameraSerial, 1);
    QVERIFY(camera >= 0);
    LivePlayFixture::Play(Ctrl(), 0, Channel(camera, 0));
    ClickWnd(0);
    QTest::mouseClick(Tab(2), Qt::LeftButton);

    // The full panel, zoom included, in place of the pad; its controls unlock once the lens reports idle.
    QFocusControlDlg* focus = m_bar->GetFocusDlg();
    QTRY_VERIFY(focus->isVisible());
    QVERIFY(focus->ZoomSlider()->isVisible());
    QVERIFY(!m_bar->GetPtzDlg()->isVisible());
    QVERIFY(!OpenPtzButton()->isVisible());
    QCOMPARE(m_bar->GetPtzAreaHeight(), int(QRealRightBar::PtzAreaFocus));
    QCOMPARE(focus->Channel(), QString::fromLatin1(Channel(camera, 0)));
    QTRY_VERIFY(focus->ZoomIn()->isEnabled());

    // Zoom + drives the camera's lens.
    QTest::mouseClick(focus->ZoomIn(), Qt::LeftButton);
    double zoom = 0.0;
    double focusFraction = 0.0;
    QTRY_VERIFY(Sim::PtzDomes::Instance()->LensState(kCameraSerial, 0, &zoom, &focusFraction) || zoom > 0.0);
    QTRY_VERIFY(!Sim::PtzDomes::Instance()->LensState(kCameraSerial, 0, &zoom, &focusFraction) && zoom > 0.0);

    // Without the electronic-focus right the panel stays locked.
    LogInOperator();
    m_live->login.users->SetUserChannelRight(m_live->login.users->GetUserIdByName("op"), Channel(camera, 0), 16 | 4);
    ClickWnd(0);
    QTRY_VERIFY(!focus->ZoomIn()->isEnabled());
    QVERIFY(!focus->AutoFocus()->isEnabled());
}

QTEST_MAIN(TestQRealRightBar)
#include "tst_qrealrightbar.moc"
