// The map's strip of up to four video windows against the simulated site: its size and place on the map,
// the channels each window shows while the arrows scroll round the list, the channel it names for the
// selected window, the device's status, and mouse traffic on its frame reaching the map beneath.

#include <memory>

#include <QSignalSpy>
#include <QtTest>

#include "Emap/mapshowvideowidget.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "View/Common/pixmapbuttonex.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"

namespace {

// The map under the strip: counts the mouse traffic that reaches it.
class MapStandIn : public QWidget
{
public:
    int presses = 0;
    int releases = 0;
    int moves = 0;

protected:
    // Neither this handler nor the two below calls the base class, so the event stays accepted and
    // goes no further than the map. Each event that arrives is therefore counted once.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

} // namespace

// Each test gets a fresh simulated site, one online recorder and a shown map from init(), then
// builds its own strip as a child of that map. Strips are locals of the tests, so they are gone
// before cleanup() deletes the map and then lets go of the site. What plays is judged from outside
// the strip: by the channel numbers read from the pictures, and by the number of sessions open on
// the stream component.
class TestMapShowVideoWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void placedOnTheMapsBottomEdge_data();
    void placedOnTheMapsBottomEdge();
    void arrowsScrollRoundTheList();
    void selectedWindowNamesItsChannel();
    void followsTheDevice();
    void frameTrafficReachesTheMap();

private:
    // The recorder's channels by number.
    QList<QByteArray> Channels(const QList<int>& numbers) const;
    // The channels the windows show, read from their pictures.
    static QList<int> Shown(MapShowVideoWidget* strip);
    // The strip is owned twice, by the returned pointer and by m_map as its parent widget. The
    // pointer has to go first: a deleted strip takes itself off the map's child list, while a map
    // deleted first would leave the pointer dangling.
    std::unique_ptr<MapShowVideoWidget> NewStrip(const QList<int>& numbers);

    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<MapStandIn> m_map;
    // Set by init(). Channels() builds its ids from it, so they are meaningful only after the
    // recorder has been added.
    qint64 m_recorder = -1;
};

void TestMapShowVideoWidget::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // The application object holds plain pointers to the fixture's components. They have to be set
    // before a strip is made, and cleanup() clears them again.
    TalClientApp().m_pRealStreamComponent = m_live->stream;
    TalClientApp().m_pRenderComponent = m_live->render;
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);
    // Usable width 872 - 72 = 800: windows 200 x 112.
    m_map.reset(new MapStandIn);
    m_map->resize(872, 600);
    // The map has to be on screen because the tests ask for isVisible() on the arrows, which is
    // false for any child of a hidden parent.
    m_map->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_map.get()));
}

void TestMapShowVideoWidget::cleanup()
{
    // The map goes first, with any child it still has, while the stream and render components are
    // in place. The application's pointers are cleared next, so that none of them outlives the
    // fixture handed to TearDown().
    m_map.reset();
    TalClientApp().m_pRealStreamComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    LivePlayFixture::TearDown(m_live);
}

QList<QByteArray> TestMapShowVideoWidget::Channels(const QList<int>& numbers) const
{
    QList<QByteArray> ids;
    for (int number : numbers)
        ids << LivePlayFixture::Channel(number, m_recorder);
    return ids;
}

// The list has one entry per window, in window order, so a comparison checks the window count as
// well as the channels. Pictures arrive some time after a channel is opened, which is why callers
// wait with QTRY_COMPARE.
QList<int> TestMapShowVideoWidget::Shown(MapShowVideoWidget* strip)
{
    QList<int> shown;
    for (int wnd = 0; wnd < strip->GetWindowCount(); ++wnd)
        shown << LivePlayFixture::ChannelShown(strip->GetRealPlayCtrl(), wnd);
    return shown;
}

std::unique_ptr<MapShowVideoWidget> TestMapShowVideoWidget::NewStrip(const QList<int>& numbers)
{
    std::unique_ptr<MapShowVideoWidget> strip(new MapShowVideoWidget(Channels(numbers), m_map.get()));
    // A child created after its parent was shown stays hidden until it is shown itself.
    strip->show();
    return strip;
}

// Qt Test runs the test of the same name once per row. The strip is as wide as its windows plus 72
// and is centred: one window gives 200 + 72 = 272, placed at x = (872 - 272) / 2 = 300 and y = 600
// - 112 = 488. Four windows fill the whole 872. The arrows appear only in the row with more
// channels than windows.
void TestMapShowVideoWidget::placedOnTheMapsBottomEdge_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("arrows");
    QTest::newRow("one channel") << 1 << 1 << QRect(300, 488, 272, 112) << false;
    QTest::newRow("four channels") << 4 << 4 << QRect(0, 488, 872, 112) << false;
    QTest::newRow("six channels") << 6 << 4 << QRect(0, 488, 872, 112) << true;
}

void TestMapShowVideoWidget::placedOnTheMapsBottomEdge()
{
    QFETCH(int, channels);
    QFETCH(int, windows);
    QFETCH(QRect, geometry);
    QFETCH(bool, arrows);
    QList<int> numbers;
    for (int i = 0; i < channels; ++i)
        numbers << i;
    auto strip = NewStrip(numbers);
    QCOMPARE(strip->GetWindowCount(), windows);
    QCOMPARE(strip->GetRealPlayCtrl()->GetWndCount(), windows);
    QCOMPARE(strip->geometry(), geometry);
    // The 72 pixels beside the windows are split evenly, 36 on each side, and the windows take the
    // strip's full height.
    QCOMPARE(strip->GetRealPlayCtrl()->geometry(), QRect(36, 0, geometry.width() - 72, 112));
    QCOMPARE(strip->GetNextButton()->isVisible(), arrows);
    QCOMPARE(strip->GetPrevButton()->isVisible(), arrows);
    // The button is 14 wide and starts 17 from the right end, which leaves a gap of 3 pixels. With
    // one window it starts at 272 - 17 = 255.
    QCOMPARE(strip->GetCloseButton()->geometry(), QRect(geometry.width() - 17, 0, 14, 14));
    QList<int> first;
    for (int i = 0; i < windows; ++i)
        first << i;
    QTRY_COMPARE(Shown(strip.get()), first);

    // The map grows: the strip follows.
    m_map->resize(1128, 700);
    // A window is now (1128 - 72) / 4 = 264 wide and 148 high. One window makes the strip 264 + 72
    // = 336 wide, at x = (1127 - 336 + 1) / 2 = 396 and y = 700 - 148 = 552. Four windows give
    // 1128 at x = 0.
    const int width = (1128 - 72) * windows / 4 + 72;
    QTRY_COMPARE(strip->geometry(), QRect((1127 - width + 1) / 2, 700 - 148, width, 148));
    if (channels == 1) {
        // The style sheet applies to the whole application, so it is set only for the saved
        // picture and cleared before the checks go on.
        qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
        QVERIFY(m_map->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_strip_one.png")));
        qApp->setStyleSheet(QString());
    }

    QSignalSpy closing(strip.get(), &MapShowVideoWidget::needClose);
    QTest::mouseClick(strip->GetCloseButton(), Qt::LeftButton);
    // The click only produces the signal. The strip still exists afterwards, and it is the owner
    // that deletes it below.
    QCOMPARE(closing.count(), 1);
    // Deleting the strip closes its video.
    strip.reset();
    // Compared without waiting, so the sessions have to be closed by the time the destructor
    // returns.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

// With offset o and n channels, window w shows channel (o + w) % n. Five channels in four windows
// leave one out at a time, so every step closes one channel and opens another, and the session
// count has to stay at 4.
void TestMapShowVideoWidget::arrowsScrollRoundTheList()
{
    auto strip = NewStrip({0, 1, 2, 3, 4});
    QTRY_COMPARE(Shown(strip.get()), (QList<int>{0, 1, 2, 3}));
    QSignalSpy highlights(strip.get(), &MapShowVideoWidget::highLight);

    QTest::mouseClick(strip->GetNextButton(), Qt::LeftButton);
    QTest::mouseClick(strip->GetNextButton(), Qt::LeftButton);
    // At offset 2 the last window shows (2 + 3) % 5 = 0, so the list has already wrapped round.
    QTRY_COMPARE(Shown(strip.get()), (QList<int>{2, 3, 4, 0}));
    QTRY_COMPARE(LivePlayFixture::Text(strip->GetRealPlayCtrl(), 3), QString());
    QCOMPARE(strip->GetOffset(), 2);
    // The last highlight of a step forward names the channel it opened.
    QVERIFY(!highlights.isEmpty());
    QCOMPARE(highlights.last().at(0).toByteArray(), LivePlayFixture::Channel(0, m_recorder));
    QCOMPARE(strip->GetCurrentChannel(), LivePlayFixture::Channel(0, m_recorder));
    QCOMPARE(m_live->stream->GetSessionCount(), 4);
    qApp->setStyleSheet(QString::fromUtf8(TestFiles::ReadAll(QStringLiteral("./Skin/theme1/Tal_Style.css"))));
    QVERIFY(m_map->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_strip_scrolled.png")));
    qApp->setStyleSheet(QString());

    // Back three steps: round past the start to the end of the list.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(strip->GetPrevButton(), Qt::LeftButton);
    // The offset goes 2, 1, 0 and then wraps to 4, where the second window shows (4 + 1) % 5 = 0.
    QTRY_COMPARE(Shown(strip.get()), (QList<int>{4, 0, 1, 2}));
    QCOMPARE(strip->GetOffset(), 4);
    // A step back opens its channel in the first window, so the last highlight names channel 4 and
    // not the one at the right end.
    QCOMPARE(highlights.last().at(0).toByteArray(), LivePlayFixture::Channel(4, m_recorder));
    QCOMPARE(m_live->stream->GetSessionCount(), 4);
}

void TestMapShowVideoWidget::selectedWindowNamesItsChannel()
{
    auto strip = NewStrip({0, 1, 2, 3, 4, 5});
    QTRY_COMPARE(Shown(strip.get()), (QList<int>{0, 1, 2, 3}));
    // One step makes window and channel numbers differ. Without it, a strip that ignored its
    // offset would pass too.
    QTest::mouseClick(strip->GetNextButton(), Qt::LeftButton);
    QTRY_COMPARE(Shown(strip.get()), (QList<int>{1, 2, 3, 4}));
    // The spy starts after the scroll step, because a step sends highlights of its own and exactly
    // one is expected from the click.
    QSignalSpy highlights(strip.get(), &MapShowVideoWidget::highLight);
    QWidget* pane = LivePlayFixture::Surface(strip->GetRealPlayCtrl(), 2)->parentWidget();
    QTest::mouseClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
    QCOMPARE(highlights.count(), 1);
    // Window 2 at offset 1 holds channel 2 + 1 = 3.
    QCOMPARE(highlights.at(0).at(0).toByteArray(), LivePlayFixture::Channel(3, m_recorder));
    QCOMPARE(strip->GetCurrentChannel(), LivePlayFixture::Channel(3, m_recorder));
}

void TestMapShowVideoWidget::followsTheDevice()
{
    const qint64 camera = m_live->AddOnlineDevice("Entrance Bullet", "192.168.1.64", "KVC4B0002", 1);
    QVERIFY(camera >= 0);
    QList<QByteArray> channels = Channels({6, 7});
    // The camera goes between the two recorder channels, so the windows that lose their device are
    // not neighbours and the one between them has to keep playing.
    channels.insert(1, LivePlayFixture::Channel(0, camera));
    MapShowVideoWidget strip(channels, m_map.get());
    strip.show();
    // The camera's picture yields no recorder channel number and reads as -1, so its window is
    // checked by its state instead.
    QTRY_COMPARE(Shown(&strip), (QList<int>{6, -1, 7}));
    QTRY_COMPARE(LivePlayFixture::Record(strip.GetRealPlayCtrl(), 1).nState, 1);

    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false));
    for (int wnd : {0, 2}) {
        QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Text(strip.GetRealPlayCtrl(), wnd).contains(QStringLiteral("Device offline!")), 5000);
    }
    QCOMPARE(LivePlayFixture::Record(strip.GetRealPlayCtrl(), 1).nState, 1);
    // Only the camera's session is left. The recorder's two were closed, not merely covered by the
    // message.
    QCOMPARE(m_live->stream->GetSessionCount(), 1);
    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, true));
    // Nothing is clicked here: the two windows have to reopen their channels by themselves once
    // the recorder is back, which brings the count to 3 again.
    QTRY_COMPARE_WITH_TIMEOUT(Shown(&strip), (QList<int>{6, -1, 7}), 5000);
    QCOMPARE(m_live->stream->GetSessionCount(), 3);
}

void TestMapShowVideoWidget::frameTrafficReachesTheMap()
{
    auto strip = NewStrip({0, 1});
    // The band left of the windows is the strip's own frame.
    const QPoint onFrame(4, 50);
    QTest::mousePress(strip.get(), Qt::LeftButton, Qt::NoModifier, onFrame);
    // Built by hand so that the move carries a held left button, as in a drag. The button argument
    // is NoButton because a move does not change any button.
    QMouseEvent move(QEvent::MouseMove, onFrame + QPoint(2, 2), strip->mapToGlobal(onFrame + QPoint(2, 2)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(strip.get(), &move);
    QTest::mouseRelease(strip.get(), Qt::LeftButton, Qt::NoModifier, onFrame);
    // An angle delta of 120 is one notch of an ordinary wheel.
    QWheelEvent wheel(QPointF(onFrame), QPointF(strip->mapToGlobal(onFrame)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // A wheel turn left unaccepted goes on to the map when it comes from the window system.
    QApplication::sendEvent(strip.get(), &wheel);
    QVERIFY(!wheel.isAccepted());
    // Exactly one of each: a strip that both passed an event on and left it unaccepted would make
    // the map count it twice.
    QCOMPARE(m_map->presses, 1);
    QCOMPARE(m_map->moves, 1);
    QCOMPARE(m_map->releases, 1);
}

QTEST_MAIN(TestMapShowVideoWidget)
#include "tst_mapshowvideowidget.moc"
