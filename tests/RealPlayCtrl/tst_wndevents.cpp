// The live-view page's answers to what happens in its video windows, against the simulated site with
// channels playing: selection and the sound that follows it, the stream switch of a double click, nodes
// dropped from the device trees, windows exchanged, and the PTZ and zoom gestures of the mouse.

#include <cstring>
#include <memory>

#include <QDataStream>
#include <QtTest>

#include "QLogSearchCtrl/clientlogctrl.h"
#include "RealPlayCtrl/Ptz/qptzdlg.h"
#include "RealPlayCtrl/Ptz/qptzfunc.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/videoopenmanager.h"
#include "System/qsystem.h"
#include "liveplayfixture.h"
#include "nexa/logralogsearch.h"
#include "nexa/tiltorptz.h"
#include "nexa/voxentalkstream.h"
#include "sim/simptz.h"
#include "support/testdeadline.h"

namespace {

constexpr const char* kDomeSerial = "KVSD0004";

// What a device tree carries for a dragged node.
QByteArray DragPayload(qint64 id, int kind)
{
    // The payload is 16 bytes: the id takes eight, the kind and a zero take four each, in
    // QDataStream's default big-endian order. Both ints are cast to qint32 because the stream
    // writes whatever width the argument has. The drop tests send kind 3 together with a channel's
    // database id.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << id << qint32(kind) << qint32(0);
    return bytes;
}

// What the right bar's registry holds for a window of the first page; empty when nothing.
QByteArray Registered(QRealRightBar* bar, int wnd)
{
    // The lookup's result is not checked. The info starts out default-constructed, and the tests
    // read an empty camera id as a window that has no entry.
    OpenVideoInfo_t info;
    bar->GetVideoOpenManager()->GetOpenVideoInfo(wnd, info);
    return info.strCameraID;
}

// Counts the entries of type 10 whose detail equals the text exactly, so a test can tell one entry
// for two wheel turns from one entry per turn. A detail that merely contains the text is not
// counted.
int ZoomLogCount(Nexa::IClientLogSearchComponent* log, const char* text)
{
    int count = 0;
    for (const Nexa::ClientLogInfo& entry : log->GetLogs()) {
        if (entry.nLogType == 10 && std::strcmp(entry.szDetail, text) == 0)
            ++count;
    }
    return count;
}

} // namespace

// Each row gets its own login, play components and page from init(), and cleanup() takes them down
// in the opposite direction. The tests drive the page in two ways: through mouse events on a pane,
// or by calling the page's handler directly with window coordinates. Results are read back from
// the window's record, the renderer, the simulated dome or the client log. Where the answer
// arrives through the event loop, a QTRY check waits for it.
class TestWndEvents : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickSelectsAndSoundFollows();
    void doubleClickSwitchesStream_data();
    void doubleClickSwitchesStream();
    void dropOfflineChannelIsRefused();
    void dropChannelOpensInTheWindow();
    void exchangedWindowsSwapTheirEntries();
    void rangeSelectZoomsDigitallyOnce();
    void positioningBand_data();
    void positioningBand();
    void positioningBandTurnsTheDome();
    void wheelZoomsTheDomeAndLogsATurnOnce();
    void mouseDragSteersTheDome();

private:
    // These helpers go through m_page, so they work from the moment init() has built the page
    // until cleanup() drops it. Record() hands out a copy: to change a window's mode a test reads
    // the record, edits it and gives it back with SetWndPlayInfo().
    QRealPlayCtrl* Ctrl() const { return m_page->GetPlayCtrl(); }
    QSinglePlayMnger* Pane(int wnd) const { return Ctrl()->GetVideoPlayDlg()->GetVideoWindow()->GetPane(wnd); }
    WndPlayInfo_t Record(int wnd) const { return LivePlayFixture::Record(Ctrl(), wnd); }
    int Selected() const
    {
        // Starting at -1 makes a call that sets no window read as "nothing selected" instead of as
        // window 0.
        int wnd = -1;
        quint64 handle = 0;
        Ctrl()->GetSelectedWnd(&wnd, &handle);
        return wnd;
    }
    // The dome's channel playing in the window, in mouse-PTZ mode as its PTZ button leaves it.
    void PlayDomeInMousePtz(int wnd);
    // The right bar's registry and opening, when this build has them.
    bool RightBarOpens() const;

    // The app object holds plain pointers to the components made from these members, so they have
    // to outlive the page. The two ids start at -1, and init() insists that both are 0 or more
    // before a test may use them.
    std::unique_ptr<LivePlayFixture> m_live;
    Nexa::CPtzInstance m_ptzInstance;
    Nexa::CTalkStreamInstance m_talkInstance;
    Nexa::IPtzComponent* m_ptz = nullptr;
    qint64 m_recorder = -1;
    qint64 m_dome = -1;
    std::unique_ptr<QRealMonitorDlg> m_page;
};

void TestWndEvents::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_ptz = m_ptzInstance.CreateIPtzComponent();
    QCOMPARE(m_ptz->Init(m_live->login.entity), 0);
    // The components are lent to the app before the page is constructed below, and both the PTZ
    // and the talk component are initialised with the login entity first. A page built earlier
    // would start with the app's pointers unset.
    QTalClientApp& app = TalClientApp();
    app.m_pRealStreamComponent = m_live->stream;
    app.m_pRenderComponent = m_live->render;
    app.m_pPtzComponent = m_ptz;
    Nexa::ITalkStreamComponent* talk = m_talkInstance.CreateTalkStreamInstance();
    QCOMPARE(talk->Init(m_live->login.entity), 0);
    app.m_pTalkStreamComponent = talk;
    m_recorder = m_live->AddOnlineRecorder();
    m_dome = m_live->AddOnlineDevice("Parking Speed Dome", "192.168.1.66", kDomeSerial, 1);
    QVERIFY(m_recorder >= 0 && m_dome >= 0);
    // The simulated domes are one shared instance, so a position left by an earlier row would
    // still be there. positioningBandTurnsTheDome() relies on the reset: it expects Position() to
    // fail until something has steered the dome.
    Sim::PtzDomes::Instance()->Reset();

    m_page.reset(new QRealMonitorDlg);
    m_page->SetRightBar(new QRealRightBar(m_page.get()));
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Four windows, numbered 0 to 3, are what most tests count on; doubleClickSwitchesStream()
    // sets its own split afterwards.
    QCOMPARE(Ctrl()->SetSplitNum(4), 0);
}

void TestWndEvents::cleanup()
{
    // The page goes first, while the components it plays through are still set in the app. The
    // app's pointers are cleared next, then the PTZ component is closed, and the fixture that
    // supplied the stream and render components goes last.
    m_page.reset();
    QTalClientApp& app = TalClientApp();
    app.m_pRealStreamComponent = nullptr;
    app.m_pRenderComponent = nullptr;
    app.m_pPtzComponent = nullptr;
    app.m_pTalkStreamComponent = nullptr;
    m_ptz->UnInit();
    Sim::PtzDomes::Instance()->Reset();
    ClientLogCtrl::DestroyInstance();
    LivePlayFixture::TearDown(m_live);
}

bool TestWndEvents::RightBarOpens() const
{
    QRealRightBar* bar = m_page->GetRightBar();
    std::string probe;
    // The probe stores a made-up channel for window 3 and reads it back; a build counts as opening
    // channels when both calls return 0 and the same id comes out. The read is skipped when the
    // store already failed.
    const bool opens = bar->AddOpenVideoInfo(3, "1$1$0$0", 1) == 0 && bar->GetOpenVideoInfo(3, probe) == 0 &&
                       probe == "1$1$0$0";
    // Taken out again whatever the probe found, because exchangedWindowsSwapTheirEntries()
    // registers a channel of its own in window 3 right after asking.
    bar->RemoveOpenVideoInfo(3);
    return opens;
}

void TestWndEvents::PlayDomeInMousePtz(int wnd)
{
    LivePlayFixture::Play(Ctrl(), wnd, LivePlayFixture::Channel(0, m_dome));
    Ctrl()->SetSelectedWnd(wnd);
    // The record is read after Play(), so writing it back keeps the playing state and port and
    // changes nothing but the mouse-PTZ flag. A record read earlier would overwrite them with
    // those of an idle window.
    WndPlayInfo_t record = Record(wnd);
    record.bMousePtz = 1;
    QCOMPARE(Ctrl()->SetWndPlayInfo(wnd, record), 0);
}

void TestWndEvents::clickSelectsAndSoundFollows()
{
    LivePlayFixture::Play(Ctrl(), 0, LivePlayFixture::Channel(0, m_recorder));
    LivePlayFixture::Play(Ctrl(), 1, LivePlayFixture::Channel(1, m_recorder));
    // Window 1 comes first and window 0 last, so both have their sound wanted but window 0 is the
    // selected one. The click on window 1 below then has a visible change to make.
    for (int wnd : {1, 0}) {
        Ctrl()->SetSelectedWnd(wnd);
        QCOMPARE(Ctrl()->SwitchAudio(wnd, 1, 0, false), 0);
    }
    // The renderer knows sound by play port and not by window number, so both ports are noted
    // while the channels play.
    const int port0 = Record(0).nPlayPort;
    const int port1 = Record(1).nPlayPort;

    // A click selects the window and its sound is the one heard.
    QTest::mouseClick(Pane(1), Qt::LeftButton, Qt::NoModifier, Pane(1)->rect().center());
    QTRY_COMPARE(Selected(), 1);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));

    // The page left: the first notice only ends the follow-up, the second silences the window.
    m_page->FollowSelectedWndSound(true);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));
    m_page->FollowSelectedWndSound(false);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));
    m_page->FollowSelectedWndSound(false);
    QVERIFY(!m_live->render->IsSoundOpen(port1, 0));
    // Back on the page, the selected window is heard again.
    m_page->FollowSelectedWndSound(true);
    QVERIFY(m_live->render->IsSoundOpen(port1, 0));
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));

    // A window without its sound wanted is never opened by the follow-up.
    QTest::mouseClick(Pane(0), Qt::LeftButton, Qt::NoModifier, Pane(0)->rect().center());
    QTRY_COMPARE(Selected(), 0);
    Ctrl()->SwitchAudio(0, 0, 0, false);
    m_page->FollowSelectedWndSound(true);
    QVERIFY(!m_live->render->IsSoundOpen(port0, 0));
}

// Stream 1 is the main stream and 2 the assist stream. With the exchange count at 5, a grid of 16
// falls back to assist while a grid of 4 stays on main. In the split of 6 the cell decides too:
// window 0 is the large one and keeps main, window 2 is small and goes to assist. With the
// automatic switch off, the stream 2 that the test starts with stays throughout.
void TestWndEvents::doubleClickSwitchesStream_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("wnd");
    QTest::addColumn<bool>("autoSwitch");
    QTest::addColumn<int>("maximised");
    QTest::addColumn<int>("restored");
    QTest::newRow("16 windows: main alone, assist in the grid") << 16 << 3 << true << 1 << 2;
    QTest::newRow("large cell of 6 stays on main") << 6 << 0 << true << 1 << 1;
    QTest::newRow("small cell of 6 goes to assist") << 6 << 2 << true << 1 << 2;
    QTest::newRow("4 windows, under the exchange count") << 4 << 1 << true << 1 << 1;
    QTest::newRow("automatic switch off") << 16 << 3 << false << 2 << 2;
}

void TestWndEvents::doubleClickSwitchesStream()
{
    QFETCH(int, split);
    QFETCH(int, wnd);
    QFETCH(bool, autoSwitch);
    QFETCH(int, maximised);
    QFETCH(int, restored);
    QSystem* system = QSystem::GetInstance();
    system->m_SettingsInfo.AutoStreamType = 1;
    system->m_SettingsInfo.AutoSwitch = autoSwitch ? 1 : 0;
    system->m_SystemConfig.DefaultStreamType = 0;
    // The count lies between the splits used in the rows: 4 is below it, 6 and 16 are above. The
    // settings are written before the split is set and the channel played, so both happen under
    // them.
    system->m_SystemConfig.ExchangeExtraStreamNum = 5;
    QCOMPARE(Ctrl()->SetSplitNum(split), 0);
    // Playing starts on stream 2, so a row that expects 1 after maximising proves a real switch
    // and not just the stream it began with.
    LivePlayFixture::Play(Ctrl(), wnd, LivePlayFixture::Channel(2, m_recorder), 2);

    // The operator's double click: a click, then the second press.
    QTest::mouseClick(Pane(wnd), Qt::LeftButton, Qt::NoModifier, Pane(wnd)->rect().center());
    QTest::mouseDClick(Pane(wnd), Qt::LeftButton, Qt::NoModifier, Pane(wnd)->rect().center());
    QTRY_VERIFY(!Ctrl()->GetVideoPlayDlg()->IsSplitView());
    QTRY_COMPARE(Record(wnd).nStreamType, maximised);
    QTRY_COMPARE(Record(wnd).nState, 1);

    QTest::mouseClick(Pane(wnd), Qt::LeftButton, Qt::NoModifier, Pane(wnd)->rect().center());
    QTest::mouseDClick(Pane(wnd), Qt::LeftButton, Qt::NoModifier, Pane(wnd)->rect().center());
    QTRY_VERIFY(Ctrl()->GetVideoPlayDlg()->IsSplitView());
    QTRY_COMPARE(Record(wnd).nStreamType, restored);
    QTRY_COMPARE(Record(wnd).nState, 1);
}

void TestWndEvents::dropOfflineChannelIsRefused()
{
    std::vector<int64_t> channels;
    QCOMPARE(LivePlayFixture::Devices()->GetDeviceChannels(m_recorder, channels), 0);
    QVERIFY(!channels.empty());
    // The site drops the recorder at once, but the device manager learns of it later. The wait
    // below is needed because a drop made before then would still meet a device shown as online.
    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(!LivePlayFixture::Devices()->IsDeviceOnline(m_recorder), 5000);

    Ctrl()->SetSelectedWnd(2);
    QByteArray payload = DragPayload(channels.front(), 3);
    // The second argument is a non-null value with no object behind it. It stands for the drop's
    // source, and the call must come back without reading through it.
    QCOMPARE(m_page->OnTreeItemDropped(&payload, reinterpret_cast<void*>(quintptr(1))), -1);
    QCOMPARE(Record(2).nState, 0);
    QVERIFY(Registered(m_page->GetRightBar(), 2).isEmpty());
    // Nothing is opened from no data.
    QCOMPARE(m_page->OnTreeItemDropped(nullptr, reinterpret_cast<void*>(quintptr(1))), -1);
}

void TestWndEvents::dropChannelOpensInTheWindow()
{
    if (!RightBarOpens())
        QSKIP("the right bar does not open channels in this build");
    std::vector<int64_t> channels;
    QCOMPARE(LivePlayFixture::Devices()->GetDeviceChannels(m_recorder, channels), 0);
    MeridLogic::ChannelRecord channel;
    // The payload carries the channel's database id, while the window is registered under an id
    // built from the channel's number and its recorder. Reading the whole record gives both; at(3)
    // needs a recorder with at least four channels and throws otherwise.
    QCOMPARE(LivePlayFixture::Devices()->GetChannel(channels.at(3), channel), 0);

    // Dropped on window 2 (the pane selects itself before it tells the page).
    Ctrl()->SetSelectedWnd(2);
    QByteArray payload = DragPayload(channel.m_id, 3);
    QCOMPARE(m_page->OnTreeItemDropped(&payload, reinterpret_cast<void*>(quintptr(1))), 0);
    const QByteArray expected = LivePlayFixture::Channel(channel.m_number, m_recorder);
    QCOMPARE(Registered(m_page->GetRightBar(), 2), expected);
    QTRY_COMPARE(Record(2).nState, 1);
    QCOMPARE(QByteArray::fromStdString(Record(2).strCameraId), expected);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(), 2), channel.m_number);
    QCOMPARE(Record(3).nState, 0);
}

void TestWndEvents::exchangedWindowsSwapTheirEntries()
{
    if (!RightBarOpens())
        QSKIP("the right bar keeps no registry in this build");
    QRealRightBar* bar = m_page->GetRightBar();
    const QByteArray first = LivePlayFixture::Channel(4, m_recorder);
    const QByteArray second = LivePlayFixture::Channel(5, m_recorder);
    // Each window is registered in the right bar and played separately, since
    // LivePlayFixture::Play() works on the play control. Both sides have to agree before the
    // exchange, or the swap of entries could not be compared with the swap of pictures.
    QCOMPARE(bar->AddOpenVideoInfo(0, first.toStdString(), 1), 0);
    LivePlayFixture::Play(Ctrl(), 0, first);
    QCOMPARE(bar->AddOpenVideoInfo(3, second.toStdString(), 1), 0);
    LivePlayFixture::Play(Ctrl(), 3, second);

    // Window 0 dragged onto window 3; the video area tells the page queued, after the panes traded places.
    Ctrl()->SetWndOrderChangeEnable(true);
    QVERIFY(QMetaObject::invokeMethod(Ctrl()->GetVideoPlayDlg(), "OnChangeWndOrder", Q_ARG(int, 0), Q_ARG(int, 3)));
    QTRY_COMPARE(Registered(bar, 3), first);
    QCOMPARE(Registered(bar, 0), second);
    QCOMPARE(QByteArray::fromStdString(Record(3).strCameraId), first);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(), 3), 4);
    // A window number of 64 or of -1 lies outside the page's range and is turned down with -1,
    // whichever of the two arguments holds it.
    QCOMPARE(m_page->OnChangeWndOrder(0, 64), -1);
    QCOMPARE(m_page->OnChangeWndOrder(-1, 3), -1);
}

void TestWndEvents::rangeSelectZoomsDigitallyOnce()
{
    LivePlayFixture::Play(Ctrl(), 0, LivePlayFixture::Channel(0, m_recorder));
    Ctrl()->SetSelectedWnd(0);
    QTRY_VERIFY(LivePlayFixture::ChannelShown(Ctrl(), 0) == 0);
    m_page->SwitchDigitalZoom(0);
    if (!Record(0).bEZoom) {
        // Until digital zoom is switched by the page itself, the window's mode is set as its button does.
        WndPlayInfo_t record = Record(0);
        record.bEZoom = 1;
        Ctrl()->SetWndPlayInfo(0, record);
        Ctrl()->SetWndEZoom(0, true);
    }
    QRealPlayFunction* engine = Ctrl()->GetRealPlayFunction();
    QRect unzoomed;
    QSize picture;
    // This rectangle is the baseline for the band without width: that band must leave exactly the
    // same one behind.
    engine->GetEZoomRect(0, unzoomed, picture, 1);

    // A band with no width changes nothing; a real one zooms to it once, the page and the area together.
    QWidget* surface = LivePlayFixture::Surface(Ctrl(), 0);
    QCOMPARE(m_page->OnRangeSelect(0, 40, 30, 40, 90, m_page.get()), 0);
    QRect zoomed;
    engine->GetEZoomRect(0, zoomed, picture, 1);
    QCOMPARE(zoomed, unzoomed);
    const QPoint from(surface->width() / 4, surface->height() / 4);
    const QPoint to(surface->width() * 3 / 4, surface->height() * 3 / 4);
    // The band is worked out on the surface that shows the picture, but the events go to the pane
    // around it. The detour through global coordinates keeps the band right when the surface does
    // not start at the pane's corner.
    QTest::mousePress(Pane(0), Qt::LeftButton, Qt::NoModifier, Pane(0)->mapFromGlobal(surface->mapToGlobal(from)));
    QTest::mouseRelease(Pane(0), Qt::LeftButton, Qt::NoModifier, Pane(0)->mapFromGlobal(surface->mapToGlobal(to)));
    engine->GetEZoomRect(0, zoomed, picture, 1);
    // Half of the picture each way, not a quarter (a zoom applied twice).
    QVERIFY(picture.width() > 0);
    // The band runs from one quarter to three quarters, so the zoomed part should be half as wide
    // as the picture, give or take a twentieth. For a picture 704 wide, 352 gives a difference of
    // 0; a second zoom would leave 176, and 352 is far above the 70 allowed.
    QVERIFY2(qAbs(zoomed.width() * 2 - picture.width()) <= picture.width() / 10,
             qPrintable(QStringLiteral("%1 of %2").arg(zoomed.width()).arg(picture.width())));
}

// The expected numbers fit the band's middle measured from the window's middle, scaled so that
// half a window is 8192, with fractions cut off. From 300 to 380 the middle is 340, which is 140
// of 200 to the right: 5734. The zoom is the window's area over the band's: 400 x 300 over 200 x
// 100 gives 6, negative for a band drawn right to left, and 0 when the band has no height.
void TestWndEvents::positioningBand_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("band"); // press point, then release point
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("zoom");
    QTest::newRow("right to left zooms out") << QSize(400, 300) << QRect(QPoint(300, 150), QPoint(100, 50)) << 0
                                             << -2730 << -6;
    QTest::newRow("left to right zooms in") << QSize(400, 300) << QRect(QPoint(100, 50), QPoint(300, 150)) << 0
                                            << -2730 << 6;
    QTest::newRow("no height: no zoom") << QSize(400, 300) << QRect(QPoint(300, 150), QPoint(380, 150)) << 5734
                                        << 0 << 0;
    QTest::newRow("bottom right corner") << QSize(400, 300) << QRect(QPoint(390, 290), QPoint(399, 299)) << 7946
                                         << 7864 << 1481;
}

void TestWndEvents::positioningBand()
{
    QFETCH(QSize, window);
    QFETCH(QRect, band);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, zoom);
    int gotX = 0;
    int gotY = 0;
    int gotZoom = 0;
    // QRect keeps the two points as given even when the release lies left of the press, so left()
    // and right() still return press and release here. Normalising the band would lose the
    // direction that decides the sign of the zoom.
    QRealMonitorDlg::GetPositioningParam(window.width(), window.height(), band.left(), band.top(), band.right(),
                                         band.bottom(), gotX, gotY, gotZoom);
    QCOMPARE(gotX, x);
    QCOMPARE(gotY, y);
    QCOMPARE(gotZoom, zoom);
}

void TestWndEvents::positioningBandTurnsTheDome()
{
    LivePlayFixture::Play(Ctrl(), 0, LivePlayFixture::Channel(0, m_dome));
    Ctrl()->SetSelectedWnd(0);
    WndPlayInfo_t record = Record(0);
    record.b3DPosition = 1;
    QCOMPARE(Ctrl()->SetWndPlayInfo(0, record), 0);
    QWidget* surface = LivePlayFixture::Surface(Ctrl(), 0);
    const int w = surface->width();
    const int h = surface->height();
    // The pad's positioning mode is off: the band steers nothing.
    QRealRightBar* bar = m_page->GetRightBar();
    // The window's own flag is already set at this point, yet the band must do nothing:
    // positioning also has to be on in the pad. Position() still failing shows that the dome
    // received no command at all.
    QCOMPARE(m_page->OnRangeSelect(0, w / 2, h / 2, w - 1, h - 1, m_page.get()), 0);
    Sim::PtzPosition position;
    QVERIFY(!Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));

    // The operator opens the PTZ area (the dome's lens first shows the focus panel), opens the pad and
    // switches 3D positioning on with its button.
    const QList<QPushButton*> tabs = bar->findChildren<QPushButton*>(QStringLiteral("TabCondition"));
    QCOMPARE(tabs.size(), 3);
    QTest::mouseClick(tabs[2], Qt::LeftButton);
    QPushButton* openPtz = nullptr;
    for (QPushButton* button : bar->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("Open PTZ"))
            openPtz = button;
    }
    QVERIFY(openPtz != nullptr && openPtz->isVisible());
    QTest::mouseClick(openPtz, Qt::LeftButton);
    auto* position3D = qobject_cast<QAbstractButton*>(bar->GetPtzDlg()->PtzFunc()->Button(14));
    QVERIFY(position3D != nullptr && position3D->isVisible() && position3D->isEnabled());
    QTest::mouseClick(position3D, Qt::LeftButton);
    QVERIFY(bar->IsPtzPositioningOn());
    QVERIFY(Record(0).b3DPosition);

    // The band covers the lower right quarter, so its middle lies right of the window's middle and
    // the pan becomes positive. It is drawn left to right, which zooms in.
    QCOMPARE(m_page->OnRangeSelect(0, w / 2, h / 2, w - 1, h - 1, m_page.get()), 0);
    QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
    QVERIFY(position.pan > 0.0);
    QVERIFY(position.zoom > 1.0);
    QCOMPARE(ZoomLogCount(m_live->login.log, "Zoom Control: Add Zoom"), 1);
}

void TestWndEvents::wheelZoomsTheDomeAndLogsATurnOnce()
{
    PlayDomeInMousePtz(1);
    Nexa::IClientLogSearchComponent* log = m_live->login.log;

    // Two turns the same way must give one log entry, although both may move the lens. A turn the
    // other way is logged as its own kind and leaves the first count at 1.
    m_page->OnMouseWheel(1, 120);
    m_page->OnMouseWheel(1, 120);
    Sim::PtzPosition position;
    QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
    QVERIFY(position.zoom > 1.0);
    QCOMPARE(ZoomLogCount(log, "Zoom Control: Add Zoom"), 1);

    const double zoomed = position.zoom;
    m_page->OnMouseWheel(1, -120);
    QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
    QVERIFY(position.zoom < zoomed);
    QCOMPARE(ZoomLogCount(log, "Zoom Control: Reduce Zoom"), 1);
    QCOMPARE(ZoomLogCount(log, "Zoom Control: Add Zoom"), 1);

    // A window in neither PTZ mode does not steer its camera.
    WndPlayInfo_t record = Record(1);
    record.bMousePtz = 0;
    Ctrl()->SetWndPlayInfo(1, record);
    // Compared exactly further down: a wheel turn that sends no command leaves the simulated zoom
    // untouched, not merely close to its old value.
    const double before = position.zoom;
    m_page->OnMouseWheel(1, 120);
    QVERIFY(Sim::PtzDomes::Instance()->Position(kDomeSerial, 0, &position));
    QCOMPARE(position.zoom, before);
}

void TestWndEvents::mouseDragSteersTheDome()
{
    PlayDomeInMousePtz(0);
    QWidget* surface = LivePlayFixture::Surface(Ctrl(), 0);
    const QPoint press(surface->width() / 2, surface->height() / 2);
    // The drag goes straight left, from the middle of the surface to an eighth of its width. For a
    // surface 400 wide that is 200 to 50; the speed check below then gives 150 / 50 + 1 = 4.
    const QPoint left(surface->width() / 8, surface->height() / 2);
    QCOMPARE(m_page->OnMousePress(0, press.x(), press.y(), m_page.get()), -1);

    // A drag more than a second after the page's PTZ mark first renews the mark; the moves right after it
    // steer, and the window shows the direction and speed.
    QElapsedTimer sinceCreation;
    sinceCreation.start();
    // The wait has to pass the page's limit of one second, hence 1100 ms. With less, the first
    // move would not be the one that renews the mark, and the two moves below would mean something
    // else.
    QVERIFY(QTest::qWaitFor([&] { return sinceCreation.elapsed() > 1100; }, KorvaneTest::WaitMs(3000)));
    QCOMPARE(m_page->OnMouseMove(0, press.x(), press.y(), left.x(), left.y(), m_page.get()), 0);
    QCOMPARE(m_page->OnMouseMove(0, press.x(), press.y(), left.x(), left.y(), m_page.get()), 0);
    QCOMPARE(Record(0).nLastPtzDirection, 2);
    QCOMPARE(Record(0).nLastPtzSpeed, (press.x() - left.x()) / (surface->width() / 8) + 1);
    QTRY_VERIFY(Sim::PtzDomes::Instance()->IsMoving(kDomeSerial, 0));
}

QTEST_MAIN(TestWndEvents)
#include "tst_wndevents.moc"
