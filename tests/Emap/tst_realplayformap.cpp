// The map's pop-up video pane against the simulated site: it plays the assist stream of one channel, follows
// the device offline and back, stops and hides on its close button, and moves with a drag on its video.

#include <memory>

#include <QCursor>
#include <QtTest>

#include "Emap/realplayformap.h"
#include "RealPlayCtrl/liveplayfixture.h"
#include "RealPlayCtrl/qrealplaybtns.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/Common/windoworder.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

// Each test runs between init, which brings up the simulated site with one recorder online, and
// cleanup, which takes it down. The panes are locals of the tests, so they are gone before cleanup
// pulls the stream and render components away from the application.
class TestRealPlayFormap : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void playsOneChannelAndFollowsItsDevice();
    void closeButtonStopsAndHides();
    void dragOnTheVideoMovesThePane();
    void aClickOnTheVideoBringsThePaneAboveALaterPopup();

private:
    static QRealPlayCtrl* Ctrl(RealPlayFormap* pane) { return pane->GetRealPlayCtrl(); }
    // A shown pane of the canvas's size playing the recorder's channel.
    void ShowPlaying(RealPlayFormap* pane, int channel);

    std::unique_ptr<LivePlayFixture> m_live;
    // Stays negative until init has added the recorder; init refuses a negative id, so the channel
    // ids built from it belong to a real device.
    qint64 m_recorder = -1;
};

void TestRealPlayFormap::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    m_live->login.env.UseAsProgramFolder();
    m_live->LogIn(true);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    QTalClientApp& app = TalClientApp();
    app.m_pRealStreamComponent = m_live->stream;
    app.m_pRenderComponent = m_live->render;
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder >= 0);
}

void TestRealPlayFormap::cleanup()
{
    // The application was pointed at components that belong to the fixture. Both pointers are
    // cleared before the fixture goes, or the application would be left holding them after their
    // owner.
    TalClientApp().m_pRealStreamComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    LivePlayFixture::TearDown(m_live);
}

void TestRealPlayFormap::ShowPlaying(RealPlayFormap* pane, int channel)
{
    pane->setFixedSize(300, 225);
    pane->move(200, 150);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane));
    pane->PlayChannel(LivePlayFixture::Channel(channel, m_recorder).constData());
    // Two waits, because playing starts asynchronously: first the window at index 0 must report
    // the channel, then its message text must be empty. Tests that call this can rely on a running
    // picture with no status message over it.
    QTRY_COMPARE(LivePlayFixture::ChannelShown(Ctrl(pane), 0), channel);
    QTRY_COMPARE(LivePlayFixture::Text(Ctrl(pane), 0), QString());
}

void TestRealPlayFormap::playsOneChannelAndFollowsItsDevice()
{
    RealPlayFormap pane;
    QVERIFY(pane.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(!pane.IsPlaying());
    // Before any drag the position reads (-1, -1), which keeps "not dragged yet" apart from a pane
    // dragged to the top left corner of the screen.
    QCOMPARE(pane.GetDraggedPos(), QPoint(-1, -1));
    ShowPlaying(&pane, 5);
    QVERIFY(pane.IsPlaying());
    QCOMPARE(QByteArray::fromStdString(pane.GetChannelId()), LivePlayFixture::Channel(5, m_recorder));
    QCOMPARE(Ctrl(&pane)->geometry(), pane.contentsRect());
    QCOMPARE(Ctrl(&pane)->GetWndCount(), 1);
    QCOMPARE(LivePlayFixture::Record(Ctrl(&pane), 0).nStreamType, 2);
    QVERIFY(pane.grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/emap_popup_pane.png")));

    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, false));
    QTRY_VERIFY_WITH_TIMEOUT(LivePlayFixture::Text(Ctrl(&pane), 0).contains(QStringLiteral("Device offline!")), 5000);
    // Checked without a wait: by the time the offline message is on the pane, its session must
    // already be closed.
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
    QVERIFY(m_live->site.Site()->SetOnline(LivePlayFixture::kRecorderSerial, true));
    // PlayChannel is not called again here. The pane has to remember channel 5 through the outage
    // and start it by itself when the recorder returns.
    QTRY_COMPARE_WITH_TIMEOUT(LivePlayFixture::ChannelShown(Ctrl(&pane), 0), 5, 5000);

    // Deleting the device lets go of the video for good.
    QCOMPARE(LivePlayFixture::Devices()->DeleteDevice(m_recorder), 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_live->stream->GetSessionCount(), 0, 5000);
    QTRY_COMPARE(LivePlayFixture::Record(Ctrl(&pane), 0).nState, 0);
}

void TestRealPlayFormap::closeButtonStopsAndHides()
{
    RealPlayFormap pane;
    ShowPlaying(&pane, 3);
    QStringList closed;
    // The handler runs inside the click, so the list can be compared straight after it without
    // waiting.
    connect(&pane, &RealPlayFormap::SignalVideoClosed,
            [&](std::string id) { closed << QString::fromStdString(id); });

    // Resting on the video brings the bar with nothing but the close button.
    QVideoPlayDlg* area = Ctrl(&pane)->GetVideoPlayDlg();
    QRealPlayBtns* bar = area->GetPlayBtns();
    QTest::mouseMove(area, area->rect().center());
    QTRY_VERIFY(bar->isVisible());
    // An id without a button counts as absent. For the others isHidden is asked rather than
    // visibility, since it looks at the button's own state: a button inside a hidden bar is also
    // not visible, though nobody hid it.
    for (int id = 0; id <= 42; ++id) {
        if (id != 6)
            QVERIFY(bar->GetBtn(id) == nullptr || bar->GetBtn(id)->isHidden());
    }
    QVERIFY(bar->GetBtn(6)->isVisible());
    QTest::mouseClick(bar->GetBtn(6), Qt::LeftButton);

    // The signal must carry the channel that was playing, although GetChannelId is empty once the
    // click returns. The pane therefore has to take the id before it clears it.
    QCOMPARE(closed, QStringList{QString::fromLatin1(LivePlayFixture::Channel(3, m_recorder))});
    QVERIFY(!pane.isVisible());
    QVERIFY(!pane.IsPlaying());
    QVERIFY(pane.GetChannelId().empty());
    QCOMPARE(m_live->stream->GetSessionCount(), 0);
}

void TestRealPlayFormap::dragOnTheVideoMovesThePane()
{
    RealPlayFormap pane;
    ShowPlaying(&pane, 1);
    QStringList selected;
    connect(&pane, &RealPlayFormap::SignalSelected, [&](std::string id) { selected << QString::fromStdString(id); });
    QWidget* surface = LivePlayFixture::Surface(Ctrl(&pane), 0);
    // The mouse events go to the parent of the drawing surface, not to the surface itself.
    QWidget* video = surface->parentWidget();
    const QPoint start = video->rect().center();
    const QPoint topLeft = pane.geometry().topLeft();

    // A move without a press moves nothing.
    QCOMPARE(pane.OnMouseMove(0, 0, 0, 1, 1, nullptr), -1);

    // The cursor is put at the point of the press, and later at the point of the move, so that the
    // cursor and the event agree whichever of the two the pane reads.
    QCursor::setPos(video->mapToGlobal(start));
    QTest::mousePress(video, Qt::LeftButton, Qt::NoModifier, start);
    // Selection is reported on the press already, before any move or release.
    QCOMPARE(selected, QStringList{QString::fromLatin1(LivePlayFixture::Channel(1, m_recorder))});
    const QPoint offset(40, -25);
    const QPoint pointer = video->mapToGlobal(start) + offset;
    QCursor::setPos(pointer);
    // Built by hand so that the left button counts as held. A move has no button of its own, hence
    // NoButton first and LeftButton in the set of held buttons.
    QMouseEvent move(QEvent::MouseMove, video->mapFromGlobal(pointer), pointer, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(video, &move);
    // The pane follows the pointer by the same distance: from (200, 150) the offset (40, -25)
    // takes it to (240, 125).
    QTRY_COMPARE(pane.geometry().topLeft(), topLeft + offset);
    QCOMPARE(pane.GetDraggedPos(), topLeft + offset);
    // The pane has moved under the pointer, so mapping the pointer back now gives the point of the
    // press again: the same spot of the video stays under the cursor throughout the drag.
    QTest::mouseRelease(video, Qt::LeftButton, Qt::NoModifier, video->mapFromGlobal(pointer));
    // After the release the pane stays where it was put.
    QCOMPARE(pane.OnMouseMove(0, 0, 0, 1, 1, nullptr), -1);
    QCOMPARE(pane.geometry().topLeft(), topLeft + offset);
    QCOMPARE(LivePlayFixture::ChannelShown(Ctrl(&pane), 0), 1);
}

// The pane is one of the client's windows: the operator's click into its video brings it forward through the
// window order, above a pop-up that came after it showed, where a raise of its own would be undone.
void TestRealPlayFormap::aClickOnTheVideoBringsThePaneAboveALaterPopup()
{
    RealPlayFormap pane;
    ShowPlaying(&pane, 1);
    WindowOrder* order = WindowOrder::Instance();
    QWidget popup;
    popup.resize(200, 150);
    order->AddPopup(&popup);
    order->Show(&popup);
    QVERIFY(QTest::qWaitForWindowExposed(&popup));
    order->PopupEvent(&popup);
    // A higher index in the order means nearer to the front. The pop-up has to start above the
    // pane, otherwise the comparison after the click would prove nothing.
    QVERIFY(order->Order().indexOf(&pane) < order->Order().indexOf(&popup));

    QWidget* video = LivePlayFixture::Surface(Ctrl(&pane), 0)->parentWidget();
    QTest::mousePress(video, Qt::LeftButton, Qt::NoModifier, video->rect().center());
    QTest::mouseRelease(video, Qt::LeftButton, Qt::NoModifier, video->rect().center());
    QVERIFY(order->Order().indexOf(&pane) > order->Order().indexOf(&popup));
    // Coming forward changes the pane's place but not its kind: it is still filed as a dialog, not
    // as a pop-up.
    QCOMPARE(order->KindOf(&pane), WindowOrder::Kind::Dialog);
}

QTEST_MAIN(TestRealPlayFormap)
#include "tst_realplayformap.moc"
