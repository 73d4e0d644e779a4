// The door-station monitoring page against a simulated site of nine door stations and a camera, all with
// device ids beyond 32 bits: windows and pages of opened stations, the stream each window gets, shout, talk
// and sound excluding one another, unlock, local recording (its folder, its file, a window swap, a failed
// first picture) and a device going offline and coming back.

#include <functional>
#include <memory>
#include <vector>

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "PlayBackCtrl/LocalRecordAndPicture/qpicaccessctrl.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qslicebar.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxmessagebox.h"
#include "media/vrxreader.h"
#include "meridlogic/devicestore.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/meridlogicevents.h"
#include "meridmodel/grouptreemodel.h"
#include "misc/rivulet.h"
#include "nexa/fluviarealstream.h"
#include "nexa/imagiopicrec.h"
#include "nexa/lumarender.h"
#include "nexa/voxentalkstream.h"
#include "sim/simsite.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/onlinedeviceid.h"
#include "support/sdkdevice.h"
#include "support/silentstreams.h"
#include "support/simsitefixture.h"
#include "support/splitstorefixture.h"
#include "support/testfiles.h"

namespace {

// Nine door stations "Door 1" to "Door 9" (codes 8101 to 8109, each with a lock) and a camera.
QByteArray SiteXml()
{
    // The helpers further down repeat this numbering by hand: Serial(), Address() and Name() have
    // to give the same strings as the XML, or a device added in init() would not be found in the
    // site.
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SimSite version=\"1\">\n"
                     "  <Intercom ringTime=\"2\" talkTime=\"30\"/>\n";
    // The digit is appended to fixed text: i = 3 gives serial KVVT8103, unit 3, code 8103 and
    // "Lock 3". That holds for one digit only; i = 10 would make the code 81010.
    for (int i = 1; i <= 9; ++i) {
        const QByteArray n = QByteArray::number(i);
        xml += "  <Device kind=\"doorstation\" name=\"Door " + n + "\" serial=\"KVVT810" + n +
               "\" address=\"10.4.0.1" + n + "\" typeCode=\"10\" building=\"1\" unit=\"" + n + "\" code=\"810" + n +
               "\">\n    <User name=\"admin\" password=\"Admin@1234\"/>\n    <VideoChannels count=\"1\"/>\n"
               "    <Door name=\"Lock " + n + "\"/>\n  </Device>\n";
    }
    xml += "  <Device kind=\"ipcamera\" name=\"Yard Cam\" serial=\"KVC8150\" address=\"10.4.0.50\" typeCode=\"1\">\n"
           "    <User name=\"admin\" password=\"Admin@1234\"/>\n    <VideoChannels count=\"1\" prefix=\"Yard\"/>\n"
           "  </Device>\n</SimSite>\n";
    return xml;
}

// Written as nextId into the device list before the devices are added. Cut to 32 bits the value is
// 0x40, so code that narrows an id no longer finds its device.
constexpr qint64 kFirstId = 0x100000040LL;   // every device of the site gets an id beyond 32 bits
constexpr int kStations = 9;
// The index after the stations' 0 to 8, so a loop up to and including kCamera covers the whole
// site, and `device != kCamera` is the test for a station.
constexpr int kCamera = 9;

// Device indexes count from 0, the names and serials of the site from 1: device 2 is "Door 3" with
// serial KVVT8103.
QByteArray Serial(int device)
{
    return device == kCamera ? QByteArray("KVC8150") : "KVVT810" + QByteArray::number(device + 1);
}

QByteArray Address(int device)
{
    return device == kCamera ? QByteArray("10.4.0.50") : "10.4.0.1" + QByteArray::number(device + 1);
}

QByteArray Name(int device)
{
    return device == kCamera ? QByteArray("Yard Cam") : "Door " + QByteArray::number(device + 1);
}

// Looked up at each call instead of being kept, because every test initialises MeridLogic again
// and cleanup() ends it with UnInstance(). The result is null if module 1 does not implement the
// interface.
MeridLogic::IDeviceManager* Devices()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

MeridLogic::IVideoTalkManager* Talk()
{
    return dynamic_cast<MeridLogic::IVideoTalkManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(5));
}

// The call dialog's side of the page: it asks every page to let go of sound and talk.
class CallDialogStandIn : public QObject
{
    Q_OBJECT
signals:
    // Reaches the page through services.callDialog, which only
    // theCallDialogSwitchesEverySoundOff() sets.
    void SignalCloseAllAudio();
};

// One call of the page's notify function. The tests tell notices apart by kind: the unlock result
// comes with kind 1, a finished recording with kind 3 and the file's path as its text.
struct Notice
{
    QString title;
    QString text;
    int kind = 0;
};

} // namespace

// Each test runs on a site, stream components and device list built afresh by init(), and opens
// its own page with NewPage(). Windows and devices are both counted from 0. Most actions go in as
// OnPlayCtrlCommand(window, command, area), the way a window's own buttons report; streams, shouts
// and recordings are answered later, so their results are polled with QTRY_ macros, while plain
// checks pin down what must hold as soon as the call returns.
class TestVideoTalkMonitorWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void nineStationsPageThroughThreePagesOfFour();
    void streamTypeOfAWindow_data();
    void streamTypeOfAWindow();
    void windowMenusOfStationAndCamera();
    void shoutTalkAndSoundExcludeEachOther();
    void aShoutRefusedOrEndedByTheStationIsReported();
    void closingAShoutingWindowEndsTheShoutQuietly();
    void theCallDialogSwitchesEverySoundOff();
    void scaleBoxAndZoomButtonActOnWindows();
    void unlockAsksEachTimeAndOpensTheLock();
    void unlockOpensOnlyTheStationAskedAbout();
    void recordFolder_data();
    void recordFolder();
    void aRecordingFollowsItsWindowAndEndsInAFile();
    void aFailedFirstFrameClosesTheRecordingSession();
    void aCaptureOfALiveWindowIsWritten();
    void anOfflineDeviceStopsItsWindowsAndReopensWhenBack();
    void closeAllAsksFirst();
    void closingThePageEndsRecordingsAndStreamsQuietly();
    void answersToOtherRequestsAreIgnored();
    void escapeLeavesFullScreen();

private:
    VideoTalkMonitorServices Services();
    // Returns null when the window never gets exposed, which is why the tests wrap the call in
    // QVERIFY.
    VideoTalkMonitorWidget* NewPage(const VideoTalkMonitorServices& services);
    VideoTalkMonitorWidget* NewPage() { return NewPage(Services()); }
    QRealPlayCtrl* Area() const { return m_page->GetVideoArea(); }
    // A copy of the window's state at this moment. To wait for a change, call Rec() inside the
    // QTRY_ expression so that each poll takes a new copy.
    WndPlayInfo_t Rec(int wnd) const
    {
        WndPlayInfo_t record;
        Area()->GetWndPlayInfo(wnd, &record);
        return record;
    }
    bool Playing(int wnd) const { return Rec(wnd).nState == 1; }
    // Built from the id handed out in init(), so no test relies on a particular id value.
    QByteArray Channel(int device) const { return QByteArray::number(m_ids.at(size_t(device))) + "$1$0$0"; }
    // Only starts the opening: wait for Playing(wnd) before using the window. The last argument
    // marks a door station and comes back as bDevType10 in the window's record.
    void Open(int device, int wnd) { m_page->OpenVideoInWnd(QString::fromLatin1(Channel(device)), wnd, device != kCamera); }
    int Told(const QString& text) const;
    // Finds the button by its object name; null if the page has none of that name.
    QToolButton* Button(const char* name) const { return m_page->findChild<QToolButton*>(QLatin1String(name)); }
    QString RecordPath() const { return m_login->env.ConfigDir() + QStringLiteral("/Rec"); }
    // Asks the simulated station itself, not the page, so it shows whether an unlock command
    // really arrived. False also when the serial is unknown to the site.
    bool DoorOpen(int device) const
    {
        Sim::DeviceRecord station;
        return Sim::Site::Instance()->FindBySerial(Serial(device).toStdString(), &station) && station.doors.at(0).open;
    }

    std::unique_ptr<LoginFixture> m_login;
    // Shared by all tests of the run; init() writes the site file into it again each time.
    QTemporaryDir m_siteDir;
    std::unique_ptr<SimSiteFixture> m_site;
    // These holders live as long as the test object, while the components they hand out are
    // initialised in init() and uninitialised in cleanup(). The talk instance is the exception: it
    // is created anew for each test.
    Nexa::CRealStreamInstance m_streamInstance;
    Nexa::CRenderInstance m_renderInstance;
    Nexa::CRecordAccessInstance m_recordInstance;
    Nexa::IRealStreamComponent* m_stream = nullptr;
    Nexa::IRenderComponent* m_render = nullptr;
    Nexa::IRecordAccessComponent* m_record = nullptr;
    std::unique_ptr<Nexa::CTalkStreamInstance> m_talkInstance;
    Nexa::ITalkStreamComponent* m_talk = nullptr;
    std::unique_ptr<CWndSplitConfig> m_splits;
    std::unique_ptr<MeridModel::GroupTreeModel> m_model;
    // Logic ids by device index, filled in site order, so m_ids[kCamera] is the camera's.
    std::vector<qint64> m_ids;
    std::vector<Notice> m_notices;
    // Texts of the questions in the order asked. m_clickOnly grows in step with it, one entry for
    // each question.
    QStringList m_asked;
    // Whether each question asked was one that only a click answers.
    QList<bool> m_clickOnly;
    // Given to every question until a test changes it; init() sets it back to Ok.
    int m_answer = LXGUI::LXMessageBox::Ok;
    // Runs while a question is open, before it is answered.
    std::function<void()> m_whileAsked;
    // Stands in for the real stream component where a test wants to deliver the first frame
    // itself. It notes the sessions that were closed.
    SilentStreams m_silent;
    // Declared last so that it is destroyed first: the page holds pointers to the components, the
    // splits and the model above.
    std::unique_ptr<VideoTalkMonitorWidget> m_page;
};

void TestVideoTalkMonitorWidget::initTestCase()
{
    // Queued signals look their argument types up by the name written in the signature, so the
    // spelling int64_t has to be registered as such.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestVideoTalkMonitorWidget::init()
{
    // The login comes first because the stream and talk components below are initialised with its
    // entity.
    m_login.reset(new LoginFixture);
    m_login->env.UseAsProgramFolder();
    m_login->LogInAtComponent("admin");
    const QString sitePath = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(sitePath, SiteXml()));
    m_site.reset(new SimSiteFixture(sitePath));
    QVERIFY2(m_site->Loaded(), qPrintable(Sim::Site::Instance()->LastError()));
    m_stream = m_streamInstance.CreateRealStreamInstance();
    QCOMPARE(m_stream->Init(m_login->entity), 0);
    m_render = m_renderInstance.CreateRenderInstance();
    QCOMPARE(m_render->Init(), 0);
    QVERIFY(RTP_Init() == 0);
    m_talkInstance.reset(new Nexa::CTalkStreamInstance);
    m_talk = m_talkInstance->CreateTalkStreamInstance();
    QCOMPARE(m_talk->Init(m_login->entity), 0);

    const QString config = m_login->env.ConfigDir();
    // Has to be on disk before LoadDevices(), which is how the ids given out below start beyond 32
    // bits.
    QVERIFY(TestFiles::WriteAll(MeridLogic::DeviceStore::PathIn(config),
                                "<DeviceList nextId='" + QByteArray::number(kFirstId) + "'/>"));
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    Devices()->LoadOrganization((config + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Devices()->LoadDevices(), 0);
    Talk()->SetDeviceManager(Devices());
    // A global pointer to a module of this test's MeridLogic; cleanup() clears it before
    // UnInstance().
    TalClientApp().m_pDeviceManager = Devices();
    m_ids.clear();
    for (int device = 0; device <= kCamera; ++device) {
        // Each device is entered twice, in the logic layer and in the SDK entity. Both entries
        // carry the same id, and the channel strings of the tests are built on it.
        const qint64 id = AddOnlineLogicDevice(Devices(), Name(device).constData(), Address(device).constData());
        // Guards the premise of the whole test: with a small id the tests could pass although ids
        // are being cut.
        QVERIFY(id > 0xFFFFFFFFLL);
        AddSdkDevice(m_login->entity, id, Serial(device).constData(), Address(device).constData(), 1);
        m_ids.push_back(id);
    }

    m_record = m_recordInstance.CreateRecordAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(m_record != nullptr);
    QCOMPARE(m_record->Init(config.toLocal8Bit().constData(), 0), 0);
    m_splits.reset(new CWndSplitConfig);
    QVERIFY(SplitStoreFixture::LoadDefault(*m_splits, m_login->env));
    m_model.reset(new MeridModel::GroupTreeModel(Devices(), 1));

    // QSystem is one object for the whole run, so the values a test depends on are set again here.
    // streamTypeOfAWindow() changes ExchangeExtraStreamNum, and without the reset the next test
    // would inherit it.
    QSystem* system = QSystem::GetInstance();
    system->m_SystemConfig.RecordPath = RecordPath();
    system->m_SystemConfig.ExchangeExtraStreamNum = 9;
    system->m_SettingsInfo.AutoStreamType = 0;
    system->m_SystemConfig.DefaultVideoScale = 2;
    m_notices.clear();
    m_asked.clear();
    m_clickOnly.clear();
    m_answer = LXGUI::LXMessageBox::Ok;
    m_whileAsked = nullptr;
    m_silent.closed.clear();
    // Answers message boxes in place of an operator; a real modal box would stop the test. The
    // text is noted first, then m_whileAsked runs, and m_answer is read last, so the callback can
    // alter the page while the question is still pending.
    LXGUI::LXModalHook::SetMessageBoxAnswerer([this](const LXGUI::MessageBoxRequest& request) {
        m_asked << request.text;
        m_clickOnly << request.clickOnly;
        if (m_whileAsked)
            m_whileAsked();
        return m_answer;
    });
}

void TestVideoTalkMonitorWidget::cleanup()
{
    // The page goes before everything it points to: streams, renderer, records, splits and model.
    m_page.reset();
    // Removed after the page, so a question raised while the page closes is still answered and
    // does not block. The function captures this test object.
    LXGUI::LXModalHook::SetMessageBoxAnswerer(nullptr);
    // The model was built on the device manager, so it goes before UnInstance() ends the logic
    // modules.
    m_model.reset();
    if (m_record != nullptr)
        m_record->UnInit();
    m_record = nullptr;
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    RTP_UnInit();
    m_talkInstance.reset();
    m_talk = nullptr;
    if (m_stream != nullptr)
        m_stream->UnInit();
    if (m_render != nullptr)
        m_render->UnInit();
    m_splits.reset();
    m_site.reset();
    // Last, since the stream and talk components were initialised with this login's entity.
    m_login.reset();
}

VideoTalkMonitorServices TestVideoTalkMonitorWidget::Services()
{
    // Filled anew for each page, because init() replaces the objects behind these pointers.
    // callDialog and picAccessCtrl are left at their defaults; a test that needs one sets it on
    // the returned copy.
    VideoTalkMonitorServices services;
    services.deviceManager = Devices();
    services.videoTalk = Talk();
    services.sdkEntity = m_login->entity;
    services.render = m_render;
    services.realStream = m_stream;
    services.talkStream = m_talk;
    services.recordAccess = m_record;
    services.splitStore = m_splits.get();
    services.groupTreeModel = m_model.get();
    // Collects into the test object and not into the page, so notices sent while the page is being
    // destroyed are caught too.
    services.notify = [this](const QString& title, const QString& text, int kind) {
        m_notices.push_back({title, text, kind});
    };
    return services;
}

VideoTalkMonitorWidget* TestVideoTalkMonitorWidget::NewPage(const VideoTalkMonitorServices& services)
{
    m_page.reset(new VideoTalkMonitorWidget(services));
    m_page->resize(1200, 800);
    m_page->show();
    // The tests check isVisible() of buttons, which is true only when the page around them is
    // shown.
    if (!QTest::qWaitForWindowExposed(m_page.get()))
        return nullptr;
    // Fixes the layout at four windows, whatever split the page starts with; tests that want
    // another one change it afterwards.
    m_page->OnNormalSplit(4);
    return m_page.get();
}

int TestVideoTalkMonitorWidget::Told(const QString& text) const
{
    int count = 0;
    for (const Notice& notice : m_notices) {
        // Compares the whole text, so a notice with another window number or path does not count.
        if (notice.text == text)
            ++count;
    }
    return count;
}

void TestVideoTalkMonitorWidget::nineStationsPageThroughThreePagesOfFour()
{
    QVERIFY(NewPage());
    QCOMPARE(Area()->GetWndCount(), 4);
    // From window 0 on, as a group of nine opens: four show, the rest wait for their pages.
    for (int device = 0; device < kStations; ++device)
        Open(device, device);
    for (int wnd = 0; wnd < 4; ++wnd) {
        QTRY_VERIFY(Playing(wnd));
        // On page 0, window and device index are the same. Later pages add four for each page
        // before them.
        QCOMPARE(Rec(wnd).strCameraId, Channel(wnd).toStdString());
        QCOMPARE(Rec(wnd).nStreamType, 1);
        QVERIFY(Rec(wnd).bDevType10);
    }
    auto* pages = m_page->findChild<QSliceBar*>();
    QVERIFY(pages);
    // Nine stations in pages of four: 4 + 4 + 1 makes three pages.
    QTRY_COMPARE(pages->GetPageCount(), 3);

    QTest::mouseClick(pages->GetPageButton(1), Qt::LeftButton);
    QCOMPARE(m_page->GetCurrentPage(), 1);
    for (int wnd = 0; wnd < 4; ++wnd) {
        QTRY_VERIFY(Playing(wnd));
        // Page 1 starts at device 4, so window 0 shows "Door 5" and window 3 shows "Door 8".
        QCOMPARE(Rec(wnd).strCameraId, Channel(4 + wnd).toStdString());
    }
    QTest::mouseClick(pages->GetPageButton(2), Qt::LeftButton);
    QTRY_VERIFY(Playing(0));
    // Two full pages take devices 0 to 7. Device 8 is alone on the last page, and its other three
    // windows must be empty, not still showing the page before.
    QCOMPARE(Rec(0).strCameraId, Channel(8).toStdString());
    for (int wnd = 1; wnd < 4; ++wnd)
        QCOMPARE(Rec(wnd).nState, 0);
}

void TestVideoTalkMonitorWidget::streamTypeOfAWindow_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<int>("exchange");
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("streamType");
    // A camera changes to stream 2 once the split has at least as many windows as the setting: 4
    // is below 9 and gives 1, while 9 reaches 9 and gives 2.
    QTest::newRow("camera, fewer windows than the setting") << 4 << 1 << 9 << kCamera << 1;
    QTest::newRow("camera, as many windows as the setting") << 9 << 3 << 9 << kCamera << 2;
    // Six windows reach the setting of 4, so the small ones get stream 2; window 0 is drawn larger
    // in this split and keeps stream 1. The split of eight has the same large first window.
    QTest::newRow("camera, large first window of six") << 6 << 0 << 4 << kCamera << 1;
    QTest::newRow("camera, small window of six") << 6 << 1 << 4 << kCamera << 2;
    QTest::newRow("camera, large first window of eight") << 8 << 0 << 4 << kCamera << 1;
    // A station stays on stream 1 even where sixteen windows are far above the setting of 4.
    QTest::newRow("station, many windows") << 16 << 2 << 4 << 0 << 1;
}

void TestVideoTalkMonitorWidget::streamTypeOfAWindow()
{
    QFETCH(int, split);
    QFETCH(int, wnd);
    QFETCH(int, exchange);
    QFETCH(int, device);
    QFETCH(int, streamType);
    // Set before the page is made, so the page sees the row's value from its start.
    QSystem::GetInstance()->m_SystemConfig.ExchangeExtraStreamNum = exchange;
    QVERIFY(NewPage());
    m_page->OnNormalSplit(split);
    QCOMPARE(Area()->GetWndCount(), split);
    Open(device, wnd);
    QTRY_VERIFY(Playing(wnd));
    QCOMPARE(Rec(wnd).nStreamType, streamType);
    QCOMPARE(Rec(wnd).bDevType10, device != kCamera);
}

void TestVideoTalkMonitorWidget::windowMenusOfStationAndCamera()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(kCamera, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    const auto menuOf = [&](int wnd) {
        Area()->SetSelectedWnd(wnd);
        // The second function picks no entry, so the menu is only read and nothing in the page
        // changes between the two calls.
        return AnswerMenuOpenedBy([&] { m_page->OnRClick(wnd, 10, 10, Area()); }, [](QMenu*) { return nullptr; });
    };
    const MenuAnswer station = menuOf(0);
    QVERIFY(station.opened);
    QVERIFY(station.texts.contains(QStringLiteral("Start Shout")));
    QVERIFY(station.texts.contains(QStringLiteral("Unlock")));
    QVERIFY(!station.texts.contains(QStringLiteral("Start Talk")));
    const MenuAnswer camera = menuOf(1);
    QVERIFY(camera.texts.contains(QStringLiteral("Start Talk")));
    QVERIFY(!camera.texts.contains(QStringLiteral("Start Shout")));
    QVERIFY(!camera.texts.contains(QStringLiteral("Unlock")));
    // Checked on the camera's menu; the failure message names the entry that was not found.
    for (const char* text : {"Close Video", "Close All Video", "Capture", "Start Audio", "Start Record",
                             "Stream Type", "Scale Type", "Full Screen"})
        QVERIFY2(camera.texts.contains(QLatin1String(text)), text);
}

void TestVideoTalkMonitorWidget::shoutTalkAndSoundExcludeEachOther()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(kCamera, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    // Command 3 switches a window's sound. It is opened on the camera first, so that the shout has
    // something to switch off.
    m_page->OnPlayCtrlCommand(1, 3, Area());
    QTRY_COMPARE(Rec(1).bSoundOpen, 1);

    // The station's window offers the shout and the unlock.
    Area()->SetSelectedWnd(0);
    m_page->OnClick(0, 0, 0, Area());
    QToolButton* start = Button("btnStartShout");
    QToolButton* stop = Button("btnStopShout");
    QVERIFY(start->isEnabled() && start->isVisible() && !stop->isVisible());
    QVERIFY(Button("btnUnlock")->isEnabled());

    // Starting the shout switches every window's sound off first.
    QTest::mouseClick(start, Qt::LeftButton);
    // Checked without waiting: the sound must be off as soon as the click returns, before the
    // station has answered.
    QCOMPARE(Rec(1).bSoundOpen, 0);
    // The shout's window is set in the click itself, while IsShoutAudioOpen() turns true only
    // later. Sound has to be refused in that gap as well, which the next command tries.
    QCOMPARE(m_page->GetShoutWnd(), 0);
    const QString refused = QStringLiteral("Open audio failed, talk is opening!");
    m_page->OnPlayCtrlCommand(1, 3, Area());
    QCOMPARE(Told(refused), 1);
    QCOMPARE(Rec(1).bSoundOpen, 0);

    QTRY_VERIFY(m_page->IsShoutAudioOpen());
    QCOMPARE(Rec(0).bTalkOpen, 1);
    QVERIFY(stop->isEnabled() && stop->isVisible() && !start->isVisible());
    // Asks the simulated station whether sound really reached it; the page's own flags could be
    // right without any audio being sent.
    QTRY_VERIFY(Sim::Site::Instance()->TalkAudioReceived(Address(0).toStdString()) > 0);
    // With its audio open no window's talk can be switched either.
    m_page->OnPlayCtrlCommand(1, 29, Area());
    QCOMPARE(Told(refused), 2);

    // Stopped by the operator: no text, and sound can be switched again once the stop is answered.
    QTest::mouseClick(stop, Qt::LeftButton);
    // The window's flag drops at once, but GetShoutWnd() keeps the window until the stop is
    // answered, hence the wait in the next check.
    QCOMPARE(Rec(0).bTalkOpen, 0);
    QTRY_COMPARE(m_page->GetShoutWnd(), -1);
    QVERIFY(!m_page->IsShoutAudioOpen());
    m_page->OnPlayCtrlCommand(1, 3, Area());
    QTRY_COMPARE(Rec(1).bSoundOpen, 1);
    // Still the two refusals from before: the sound command just given went through.
    QCOMPARE(Told(refused), 2);
    // This text is kept for a shout that the station refuses or ends, not for the operator's own
    // stop.
    QCOMPARE(Told(QStringLiteral("The current device is busy now.")), 0);
    QVERIFY(start->isEnabled() && start->isVisible());
}

void TestVideoTalkMonitorWidget::aShoutRefusedOrEndedByTheStationIsReported()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(1, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    const QString busy = QStringLiteral("The current device is busy now.");

    // The station ends it.
    m_page->OnPlayCtrlCommand(0, 8, Area());
    QTRY_VERIFY(m_page->IsShoutAudioOpen());
    QVERIFY(Sim::Site::Instance()->HangUpIntercom(Serial(0).toStdString(), 0));
    QTRY_COMPARE(Told(busy), 1);
    QCOMPARE(m_page->GetShoutWnd(), -1);
    QVERIFY(!m_page->IsShoutAudioOpen());
    QCOMPARE(Rec(0).bTalkOpen, 0);

    // A busy station refuses it.
    Sim::IntercomAnswer answer;
    // From here on station 1 answers calls as busy. The operator gets the same text as for a
    // hang-up, so the count goes from 1 to 2.
    answer.mode = Sim::IntercomAnswer::Busy;
    QVERIFY(Sim::Site::Instance()->SetIntercomAnswer(Serial(1).toStdString(), 0, answer));
    m_page->OnPlayCtrlCommand(1, 8, Area());
    QTRY_COMPARE(Told(busy), 2);
    QCOMPARE(m_page->GetShoutWnd(), -1);
    // The window must not stay marked as talking after a refusal.
    QCOMPARE(Rec(1).bTalkOpen, 0);
}

void TestVideoTalkMonitorWidget::closingAShoutingWindowEndsTheShoutQuietly()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(kCamera, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    m_page->OnPlayCtrlCommand(0, 8, Area());
    QTRY_VERIFY(m_page->IsShoutAudioOpen());
    // The window's close button.
    m_page->OnPlayCtrlCommand(0, 6, Area());
    // The window is empty as soon as the command returns; the shout behind it ends a little later,
    // so the next check waits.
    QCOMPARE(Rec(0).nState, 0);
    QTRY_COMPARE(m_page->GetShoutWnd(), -1);
    QVERIFY(!m_page->IsShoutAudioOpen());
    QVERIFY(m_notices.empty());
    // The station is free for the next shout.
    Open(0, 0);
    // If the first shout were still held at the station, this second one would be refused and
    // leave a notice.
    QTRY_VERIFY(Playing(0));
    m_page->OnPlayCtrlCommand(0, 8, Area());
    QTRY_VERIFY(m_page->IsShoutAudioOpen());
    QVERIFY(m_notices.empty());
}

void TestVideoTalkMonitorWidget::theCallDialogSwitchesEverySoundOff()
{
    CallDialogStandIn dialog;
    VideoTalkMonitorServices services = Services();
    services.callDialog = &dialog;
    QVERIFY(NewPage(services));
    // A camera and a station both have sound on at the same time, so the signal has to reach every
    // window and not just the selected one.
    Open(kCamera, 1);
    Open(1, 2);
    QTRY_VERIFY(Playing(1) && Playing(2));
    m_page->OnPlayCtrlCommand(1, 3, Area());
    m_page->OnPlayCtrlCommand(2, 3, Area());
    QTRY_VERIFY(Rec(1).bSoundOpen == 1 && Rec(2).bSoundOpen == 1);
    emit dialog.SignalCloseAllAudio();
    // Checked right after the emit, so the page has to switch the sound off within the signal and
    // not in a later event.
    QCOMPARE(Rec(1).bSoundOpen, 0);
    QCOMPARE(Rec(2).bSoundOpen, 0);
}

void TestVideoTalkMonitorWidget::scaleBoxAndZoomButtonActOnWindows()
{
    QVERIFY(NewPage());
    Open(kCamera, 0);
    Open(3, 2);
    QTRY_VERIFY(Playing(0) && Playing(2));
    auto* scales = m_page->findChild<QComboBox*>(QStringLiteral("cmbScale"));
    QVERIFY(scales);
    QCOMPARE(scales->count(), 11);
    // An index other than the default scale of 2, so the box really changes and the windows cannot
    // match by their starting value. The index is also the scale type the windows get.
    scales->setCurrentIndex(3);
    for (int wnd : {0, 2}) {
        // Starts at a value that is no scale type, so a call that leaves it untouched fails the
        // comparison.
        int type = -1;
        QCOMPARE(Area()->GetWndScaleType(wnd, &type), 0);
        QCOMPARE(type, 3);
    }
    // The zoom button of the selected window switches its digital zoom on and off again.
    Area()->SetSelectedWnd(0);
    m_page->OnPlayCtrlCommand(0, 4, Area());
    QCOMPARE(Rec(0).bEZoom, 1);
    m_page->OnPlayCtrlCommand(0, 4, Area());
    QCOMPARE(Rec(0).bEZoom, 0);
}

void TestVideoTalkMonitorWidget::unlockAsksEachTimeAndOpensTheLock()
{
    QVERIFY(NewPage());
    Open(2, 0);
    QTRY_VERIFY(Playing(0));
    m_answer = LXGUI::LXMessageBox::Cancel;
    // Command 9 is the unlock. The question appears and is answered inside the call, so m_asked
    // can be read right after it.
    m_page->OnPlayCtrlCommand(0, 9, Area());
    QCOMPARE(m_asked, QStringList{QStringLiteral("Are you sure to unlock?")});
    // No key typed as the question comes up answers it: only a click opens the door.
    QCOMPARE(m_clickOnly, QList<bool>{true});
    m_answer = LXGUI::LXMessageBox::Ok;
    m_page->OnPlayCtrlCommand(0, 9, Area());
    // The second unlock asks again: an earlier answer is not remembered.
    QCOMPARE(m_asked.size(), 2);
    QTRY_COMPARE(Told(QStringLiteral("Door 3unlock successful!")), 1);
    QVERIFY(DoorOpen(2));
    // The declined one sent nothing: one answer only.
    QCOMPARE(int(m_notices.size()), 1);
    QCOMPARE(m_notices.front().title, QStringLiteral("Prompt"));
    QCOMPARE(m_notices.front().kind, 1);
}

// The window shows another station, or none, by the time the operator confirms: the door asked about is not
// that one, and the operator is told so.
void TestVideoTalkMonitorWidget::unlockOpensOnlyTheStationAskedAbout()
{
    QVERIFY(NewPage());
    Open(2, 0);
    QTRY_VERIFY(Playing(0));
    bool closed = false;
    // Closes the window while the question is open, after the page has decided which station it is
    // asking about. The lambda refers to locals of this test; init() clears m_whileAsked before
    // the next test.
    m_whileAsked = [&] { closed = Area()->CloseVideo(0) == 0; };
    m_page->OnPlayCtrlCommand(0, 9, Area());
    QVERIFY(closed);
    QTRY_COMPARE(Told(QStringLiteral("The window shows no station now: the door was not unlocked.")), 1);

    Open(2, 0);
    QTRY_VERIFY(Playing(0));
    bool replaced = false;
    // A failed QCOMPARE in here leaves only the lambda, not the test. `replaced` then stays false
    // and the check after the command reports it.
    m_whileAsked = [&] {
        QCOMPARE(Area()->CloseVideo(0), 0);
        Open(3, 0);
        // Waits inside the open question until "Door 4" plays in window 0, so that the
        // confirmation meets a window with a different, working station.
        replaced = QTest::qWaitFor([this] { return Playing(0); }, KorvaneTest::WaitMs(10000));
    };
    m_page->OnPlayCtrlCommand(0, 9, Area());
    QCOMPARE(m_asked.size(), 2);
    QVERIFY(replaced);
    // Had a command gone out, the station would have opened well within this.
    QVERIFY(!QTest::qWaitFor([this] { return DoorOpen(2) || DoorOpen(3); }, 1500));
    QTRY_COMPARE(Told(QStringLiteral("The window shows another station now: the door was not unlocked.")), 1);
    // One notice for each of the two attempts, and neither reports an unlock.
    QCOMPARE(int(m_notices.size()), 2);

    // Unchanged, the same window's station opens.
    m_whileAsked = nullptr;
    // The window has shown device 3 since the swap, so this question is about "Door 4" and its
    // lock is the one that opens.
    m_page->OnPlayCtrlCommand(0, 9, Area());
    QTRY_VERIFY(DoorOpen(3));
    QVERIFY(!DoorOpen(2));
}

void TestVideoTalkMonitorWidget::recordFolder_data()
{
    QTest::addColumn<QString>("recordPath");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("channel");
    QTest::addColumn<bool>("station");
    // The expected rule is record path, device name, channel name for cameras only, then the date
    // as yyyyMMdd, always with a slash at the end.
    QTest::addColumn<QString>("folder");
    // The channel name is given here too, but a station's folder leaves it out.
    QTest::newRow("station") << "/rec" << "Door 1" << "Door 1" << true << "/rec/Door 1_20261220/";
    QTest::newRow("camera channel") << "/rec" << "Yard Cam" << "Yard1" << false << "/rec/Yard Cam_Yard1_20261220/";
    QTest::newRow("backslashes and one trailing slash") << "D:\\rec\\" << "Door 1" << "" << true
                                                       << "D:/rec/Door 1_20261220/";
    // Slashes inside names turn into underscores: "../up" becomes ".._up" and "a/b" becomes "a_b".
    // The dots may stay, since without a slash they are just part of one folder name.
    QTest::newRow("a name cannot leave the record path") << "/rec" << "../up" << "a/b" << false
                                                        << "/rec/.._up_a_b_20261220/";
}

void TestVideoTalkMonitorWidget::recordFolder()
{
    QFETCH(QString, recordPath);
    QFETCH(QString, device);
    QFETCH(QString, channel);
    QFETCH(bool, station);
    QFETCH(QString, folder);
    // The date is a parameter, so the expected folders do not depend on the day of the run.
    QCOMPARE(VideoTalkMonitorWidget::LocalRecordFolder(recordPath, device.toStdString(), channel.toStdString(),
                                                       station, QDate(2026, 12, 20)),
             folder);
}

void TestVideoTalkMonitorWidget::aRecordingFollowsItsWindowAndEndsInAFile()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(kCamera, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    // Command 0 switches local recording: it starts one here and ends it further down. Notices
    // count windows from 1, so window 0 is "Window1".
    m_page->OnPlayCtrlCommand(0, 0, Area());
    QCOMPARE(Told(QStringLiteral("Window1 local record start.")), 1);
    // The handle does not come with the command but later, when the recording's stream has begun;
    // -1 means that the window has none.
    QTRY_VERIFY(m_page->GetRecordInfo(0).iRecordHandle > 0);
    QTRY_COMPARE(Rec(0).bRecording, 1);
    const QString folder =
        RecordPath() + QStringLiteral("/Door 1_%1/").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    QCOMPARE(QString::fromStdString(m_page->GetRecordInfo(0).strFolder), folder);
    const int handle = m_page->GetRecordInfo(0).iRecordHandle;

    // The station's window is dragged onto the camera's: the recording goes with it.
    QVERIFY(QMetaObject::invokeMethod(Area()->GetVideoPlayDlg(), "OnChangeWndOrder", Q_ARG(int, 0), Q_ARG(int, 1)));
    // The same handle under the other window: the recording goes on in one file and is not ended
    // and started again. The old window's entry must be empty, or a stop there would hit the moved
    // recording.
    QCOMPARE(m_page->GetRecordInfo(1).iRecordHandle, handle);
    QCOMPARE(m_page->GetRecordInfo(0).iRecordHandle, -1);
    QTRY_COMPARE(Rec(1).strCameraId, Channel(0).toStdString());
    QCOMPARE(Rec(1).bRecording, 1);
    // Waits for the file while the recording still runs, so the stop below has something to
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder).isDir() && !QDir(folder).entryList(QDir::Files).isEmpty(), 15000);

    // Stopped through window 1, where the recording is now.
    m_page->OnPlayCtrlCommand(1, 0, Area());
    std::vector<Notice> records;
    QTRY_VERIFY([&] {
        // Emptied at each poll, since the lambda runs repeatedly and would otherwise count the
        // same notice again.
        records.clear();
        for (const Notice& notice : m_notices) {
            if (notice.kind == 3)
                records.push_back(notice);
        }
        return records.size() == 1;
    }());
    QCOMPARE(records.front().title, QStringLiteral("Stop Record"));
    const QString path = records.front().text;
    QVERIFY2(path.startsWith(folder) && path.endsWith(QStringLiteral(".vrx")), qPrintable(path));
    // A file that merely exists is not enough: it must open and give at least one frame.
    Media::VrxReader reader;
    QVERIFY2(reader.Open(path), qPrintable(reader.ErrorString()));
    QImage frame;
    int64_t time = 0;
    QVERIFY(reader.ReadFrame(&frame, &time));
    QCOMPARE(m_page->GetRecordInfo(1).iSession, -1);
    QCOMPARE(m_page->GetRecordInfo(1).iRecordHandle, -1);
    QTRY_COMPARE(Rec(1).bRecording, 0);
}

void TestVideoTalkMonitorWidget::aFailedFirstFrameClosesTheRecordingSession()
{
    VideoTalkMonitorServices services = Services();
    // With silent streams no frame arrives on its own, so the first-frame answers below come only
    // from the test. For the same reason there is no wait for Playing() here.
    services.realStream = &m_silent;
    QVERIFY(NewPage(services));
    Open(0, 1);
    m_page->OnPlayCtrlCommand(1, 0, Area());
    // The recording's own session number; -1 would mean that none was opened.
    const int session = m_page->GetRecordInfo(1).iSession;
    QVERIFY(session >= 0);
    // Another session's first frame is not this window's.
    QCOMPARE(m_page->OnFirstStreamOccur(1, session + 50, nullptr), 0);
    QCOMPARE(m_page->GetRecordInfo(1).iSession, session);

    // A null frame is the failed first picture. The page has to close this very session and clear
    // both numbers, or the session would stay open with no window to end it.
    QCOMPARE(m_page->OnFirstStreamOccur(1, session, nullptr), 0);
    QVERIFY(m_silent.closed.count(session));
    QCOMPARE(m_page->GetRecordInfo(1).iSession, -1);
    QCOMPARE(m_page->GetRecordInfo(1).iRecordHandle, -1);
    // Window index 1, counted from 1 in the text.
    QTRY_COMPARE(Told(QStringLiteral("Window2 local record failed.")), 1);
    QCOMPARE(Rec(1).bRecording, 0);
}

void TestVideoTalkMonitorWidget::aCaptureOfALiveWindowIsWritten()
{
    const QString shots = m_login->env.ConfigDir() + QStringLiteral("/Shots");
    QSystem::GetInstance()->m_SystemConfig.CapturePath = shots;
    Nexa::IPicAccessComponent* pictures =
        Nexa::CPicAccessImp::CreatePicAccessComponent(Nexa::CPicRecHandlerInstance::InitDBHandler());
    QVERIFY(pictures);
    QCOMPARE(pictures->Init(m_render, QFile::encodeName(m_login->env.ConfigDir() + QStringLiteral("/Pictures")), 0),
             0);
    QPicAccessCtrl snapshots(nullptr);
    snapshots.SetPicAccessComponent(pictures);
    // The page points at the control on this stack: it goes first, even when a check fails.
    const auto releasePage = qScopeGuard([this] { m_page.reset(); });
    VideoTalkMonitorServices services = Services();
    services.picAccessCtrl = &snapshots;
    QVERIFY(NewPage(services));
    // A window that shows nothing takes no picture.
    m_page->OnPlayCtrlCommand(3, 1, Area());
    Open(5, 0);
    QTRY_VERIFY(Playing(0));
    QVERIFY(QDir(shots).entryList(QDir::Files).isEmpty());

    // A capture takes the frame shown last: on a loaded machine the first one comes well after the window opened.
    QTRY_VERIFY_WITH_TIMEOUT(!m_render->GetShownFrame(Rec(0).nPlayPort).isNull(), 20000);
    m_page->OnPlayCtrlCommand(0, 1, Area());
    QTRY_VERIFY_WITH_TIMEOUT(!QDir(shots).entryList(QDir::Files).isEmpty(), 10000);
    // Loading the file shows that it is a complete picture; an empty or broken one gives a null
    // image.
    QVERIFY(!QImage(QDir(shots).absoluteFilePath(QDir(shots).entryList(QDir::Files).first())).isNull());
    // The snapshot control is the application's: the page lends it to its video area only.
    m_page.reset();
    // A parent left set would mean that the page had taken ownership, and Qt would have deleted an
    // object that lives on the stack.
    QVERIFY(!snapshots.parent());
    Nexa::CPicAccessImp::DestoryPicAccessComponent();
}

void TestVideoTalkMonitorWidget::anOfflineDeviceStopsItsWindowsAndReopensWhenBack()
{
    QVERIFY(NewPage());
    Open(0, 0);
    Open(kCamera, 1);
    QTRY_VERIFY(Playing(0) && Playing(1));
    // The station's window both records and shouts, so going offline has to end two things besides
    // the picture.
    m_page->OnPlayCtrlCommand(0, 0, Area());
    QTRY_COMPARE(Rec(0).bRecording, 1);
    m_page->OnPlayCtrlCommand(0, 8, Area());
    QTRY_VERIFY(m_page->IsShoutAudioOpen());

    QVERIFY(Sim::Site::Instance()->SetOnline(Serial(0).toStdString(), false));
    QTRY_COMPARE(m_page->GetRecordInfo(0).iSession, -1);
    QTRY_VERIFY(Rec(0).nState != 1);
    QCOMPARE(Rec(0).nCloseReason, 2);
    QCOMPARE(Rec(0).bRecording, 0);
    QTRY_COMPARE(m_page->GetShoutWnd(), -1);
    QVERIFY(!m_page->IsShoutAudioOpen());
    // Silently: no file notification, no busy text; the camera plays on.
    for (const Notice& notice : m_notices) {
        QVERIFY2(notice.kind != 3, qPrintable(notice.text));
        QVERIFY2(notice.text != QStringLiteral("The current device is busy now."), qPrintable(notice.text));
    }
    QVERIFY(Playing(1));

    // Back online, its window opens its channel 0 again.
    QVERIFY(Sim::Site::Instance()->SetOnline(Serial(0).toStdString(), true));
    // No Open() is called here: the page has to remember what the window showed and open it again
    // by itself.
    QTRY_VERIFY_WITH_TIMEOUT(Playing(0), 15000);
    QCOMPARE(Rec(0).strCameraId, Channel(0).toStdString());
    QCOMPARE(Rec(0).nStreamType, 1);
}

void TestVideoTalkMonitorWidget::closeAllAsksFirst()
{
    QVERIFY(NewPage());
    // Six stations in pages of four: devices 4 and 5 wait on page 1 and are never shown, yet
    // closing all must cover them too.
    for (int device = 0; device < 6; ++device)
        Open(device, device);
    QTRY_VERIFY(Playing(0) && Playing(3));
    m_answer = LXGUI::LXMessageBox::Cancel;
    m_page->CloseAllWnd();
    QCOMPARE(m_asked, QStringList{QStringLiteral("Are you sure to close all video windows?")});
    // Declined, so the streams play on.
    QVERIFY(Playing(0) && Playing(3));

    m_answer = LXGUI::LXMessageBox::Ok;
    m_page->CloseAllWnd();
    for (int wnd = 0; wnd < 4; ++wnd)
        QCOMPARE(Rec(wnd).nState, 0);
    QCOMPARE(m_page->GetCurrentPage(), 0);
    // The register counts across pages, so indexes 4 and 5 are the windows of page 1. An entry
    // left there would bring its station back when the operator turns the page.
    auto* registry = m_page->findChild<VideoOpenManager*>(QString(), Qt::FindDirectChildrenOnly);
    for (int index = 0; index < 6; ++index) {
        OpenVideoInfo_t entry;
        QCOMPARE(registry->GetOpenVideoInfo(index, entry), 0);
        QVERIFY(entry.strCameraID.isEmpty());
    }
    // With no station in any window there is nothing to unlock.
    QVERIFY(!Button("btnUnlock")->isEnabled());
}

void TestVideoTalkMonitorWidget::closingThePageEndsRecordingsAndStreamsQuietly()
{
    QVERIFY(NewPage());
    Open(4, 0);
    QTRY_VERIFY(Playing(0));
    m_page->OnPlayCtrlCommand(0, 0, Area());
    QTRY_VERIFY(m_page->GetRecordInfo(0).iRecordHandle > 0);
    // At least two, since the recording has a session of its own beside the one that shows the
    // picture. Both have to be gone after the page is closed.
    QVERIFY(m_stream->GetSessionCount() >= 2);
    // Drops the notice of the recording's start, so what is checked below was sent during or after
    // the closing.
    m_notices.clear();
    m_page.reset();
    QTRY_COMPARE(m_stream->GetSessionCount(), 0);
    for (const Notice& notice : m_notices)
        QVERIFY2(notice.kind != 3, qPrintable(notice.text));
}

void TestVideoTalkMonitorWidget::answersToOtherRequestsAreIgnored()
{
    QVERIFY(NewPage());
    MeridLogic::LogicEvent answer;
    answer.m_module = 1;
    answer.m_eventId = MeridLogic::EventGroupAdded;
    // A request number the page has not given out, with a failing-looking result: taken for its
    // own, the answer could raise a notice.
    answer.m_requestId = 424242;
    answer.m_result = 1;
    QCOMPARE(m_page->ResponseEvent(&answer), 0);
    // Lets anything the page may have queued for the event run before the notices are checked.
    QCoreApplication::processEvents();
    QVERIFY(m_notices.empty());
}

void TestVideoTalkMonitorWidget::escapeLeavesFullScreen()
{
    QVERIFY(NewPage());
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Outside full screen a key must not change the state.
    m_page->OnKeyPressed(&other);
    QVERIFY(!m_page->IsVideoFullScreen());
    QTest::mouseClick(Button("btnFullScreen"), Qt::LeftButton);
    QVERIFY(m_page->IsVideoFullScreen());
    // In full screen the video area is taken out of the page and becomes a window of its own;
    // Escape has to put it back as a child, which the last check confirms.
    QVERIFY(Area()->isWindow());
    m_page->OnKeyPressed(&other);
    QVERIFY(m_page->IsVideoFullScreen());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    m_page->OnKeyPressed(&escape);
    QVERIFY(!m_page->IsVideoFullScreen());
    QVERIFY(!Area()->isWindow());
}

// Both Q_OBJECT classes are declared in this .cpp and not in a header, so the moc file has to be
// included at the end, after their definitions.
QTEST_MAIN(TestVideoTalkMonitorWidget)
#include "tst_videotalkmonitorwidget.moc"
