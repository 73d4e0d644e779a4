// The PTZ dialog's live preview: a rectangle dragged in positioning mode becomes positioning numbers, the
// red frame stays inside the video, and the video opens only with the operator's live-view right.
#include <memory>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "VideoWall/regionselectedwidget.h"
#include "VideoWall/showpreviewwidget.h"
#include "sim/simframe.h"

namespace {

// The event is delivered with sendEvent, so the widget's handler has finished when Send returns
// and a check may follow at once. button is the one that changed, buttons the set held during the
// event; a move therefore passes NoButton as the first and the held buttons as the second.
void Send(QWidget* w, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, w->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// Press at a, move through the middle to b, release at b, with the button given.
void Drag(QWidget* w, const QPoint& a, const QPoint& b, Qt::MouseButton button = Qt::LeftButton)
{
    Send(w, QEvent::MouseButtonPress, a, button, button);
    Send(w, QEvent::MouseMove, (a + b) / 2, Qt::NoButton, button);
    Send(w, QEvent::MouseMove, b, Qt::NoButton, button);
    Send(w, QEvent::MouseButtonRelease, b, button, Qt::NoButton);
}

} // namespace

class TestShowPreviewWidget : public QObject
{
    Q_OBJECT

private slots:
    void positionNumbers_data();
    void positionNumbers();
    void dragInPositioningModeFramesAndSends();
    void dragWithoutPositioningModeSendsNothing();
    void previewNeedsTheLiveViewRight();
};

void TestShowPreviewWidget::positionNumbers_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("multiple");
    // On an 800 × 600 video.
    QTest::newRow("centred, a twelfth") << QPoint(300, 200) << QPoint(500, 400) << 0 << 0 << 12;
    // The ends of the first row swapped. The rectangle covers 200 × 200 = 40000 of 480000 pixels,
    // a twelfth, so the size stays 12 and only the sign shows the direction of the drag.
    QTest::newRow("drawn right to left") << QPoint(500, 400) << QPoint(300, 200) << 0 << 0 << -12;
    QTest::newRow("click at the centre") << QPoint(400, 300) << QPoint(400, 300) << 0 << 0 << 0;
    // Offsets are measured from the centre in units of half the video: (800 - 400) / 400 × 8192 =
    // 8192. A click has no area, so its multiple is 0.
    QTest::newRow("click on the right edge") << QPoint(800, 300) << QPoint(800, 300) << 8192 << 0 << 0;
    QTest::newRow("click on the left edge") << QPoint(0, 300) << QPoint(0, 300) << -8192 << 0 << 0;
    QTest::newRow("click on the bottom edge") << QPoint(400, 600) << QPoint(400, 600) << 0 << 8192 << 0;
    QTest::newRow("click on the top edge") << QPoint(400, 0) << QPoint(400, 0) << 0 << -8192 << 0;
    // The middle of the drag counts: x = 200 gives (200 - 400) / 400 × 8192 = -4096, y = 150 gives
    // (150 - 300) / 300 × 8192 = -4096. A height of 0 leaves no area to divide by, hence multiple
    // 0.
    QTest::newRow("only horizontal") << QPoint(100, 150) << QPoint(300, 150) << -4096 << -4096 << 0;
    QTest::newRow("whole video") << QPoint(0, 0) << QPoint(800, 600) << 0 << 0 << 1;
    // The middle lies at x = 900, so (900 - 400) / 400 × 8192 = 10240: the result is not limited
    // to 8192.
    QTest::newRow("beyond the video") << QPoint(700, 300) << QPoint(1100, 300) << 10240 << 0 << 0;
}

void TestShowPreviewWidget::positionNumbers()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    // Starting from 1 makes a row that expects 0 fail if the function leaves that output
    // unwritten.
    int x = 1, y = 1, multiple = 1;
    ShowPreviewWidget::PositionNumbers(800, 600, from, to, &x, &y, &multiple);
    QTEST(x, "x");
    QTEST(y, "y");
    QTEST(multiple, "multiple");
}

void TestShowPreviewWidget::dragInPositioningModeFramesAndSends()
{
    QWidget host;
    host.resize(800, 600);
    // The host owns the preview and deletes it when it leaves scope, so there is no delete here.
    auto* preview = new ShowPreviewWidget(&host);
    preview->setGeometry(0, 0, 800, 600);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    preview->SetPositionMode(true);
    QSignalSpy sent(preview, &ShowPreviewWidget::Signal3DSite);

    Send(preview, QEvent::MouseButtonPress, QPoint(300, 200), Qt::LeftButton, Qt::LeftButton);
    Send(preview, QEvent::MouseMove, QPoint(500, 400), Qt::NoButton, Qt::LeftButton);
    QVERIFY(preview->Overlay()->isVisible());
    // The overlay is placed in global coordinates. A QRect built from two points includes both, so
    // a drag from 300 to 500 ends at pixel 499 and is 200 wide.
    QCOMPARE(preview->Overlay()->geometry(),
             QRect(preview->mapToGlobal(QPoint(300, 200)), preview->mapToGlobal(QPoint(499, 399))));
    // The frame follows a drag out of the video but stays inside it.
    Send(preview, QEvent::MouseMove, QPoint(900, 700), Qt::NoButton, Qt::LeftButton);
    // 799 and 599 are the last column and row of an 800 × 600 video; the top left corner stays
    // where the press was.
    QCOMPARE(preview->Selection(), QRect(QPoint(300, 200), QPoint(799, 599)));
    // The release comes back to (500, 400) after the move outside. The numbers sent are those of
    // press and release point, 0, 0, 12, and not those of the larger frame drawn last.
    Send(preview, QEvent::MouseButtonRelease, QPoint(500, 400), Qt::LeftButton, Qt::NoButton);
    QVERIFY(!preview->Overlay()->isVisible());
    QCOMPARE(sent.count(), 1);
    QCOMPARE(sent.at(0), (QList<QVariant>{0, 0, 12}));

    // Only the left button draws; moves with two buttons held are ignored.
    Drag(preview, QPoint(100, 100), QPoint(200, 200), Qt::RightButton);
    // Still the one signal from the left drag, so the right drag added none.
    QCOMPARE(sent.count(), 1);
    Send(preview, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Send(preview, QEvent::MouseMove, QPoint(50, 50), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    QVERIFY(!preview->Overlay()->isVisible());
}

void TestShowPreviewWidget::dragWithoutPositioningModeSendsNothing()
{
    ShowPreviewWidget preview;
    preview.resize(400, 300);
    preview.show();
    QVERIFY(QTest::qWaitForWindowExposed(&preview));
    QSignalSpy sent(&preview, &ShowPreviewWidget::Signal3DSite);
    // Positioning mode was not switched on here, so the same left drag must only change the cursor
    // and give it back on release.
    Send(&preview, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton);
    Send(&preview, QEvent::MouseMove, QPoint(100, 100), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(preview.cursor().shape(), Qt::ForbiddenCursor);
    QVERIFY(!preview.Overlay()->isVisible());
    Send(&preview, QEvent::MouseButtonRelease, QPoint(100, 100), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(preview.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(sent.count(), 0);
}

void TestShowPreviewWidget::previewNeedsTheLiveViewRight()
{
    auto live = std::make_unique<LivePlayFixture>();
    QVERIFY(live->site.Loaded());
    live->LogIn(false);
    // The application object holds plain pointers to components that belong to the fixture. They
    // are set before a preview opens and set back to null before the fixture goes at the end of
    // the function.
    TalClientApp().m_pRealStreamComponent = live->stream;
    TalClientApp().m_pRenderComponent = live->render;
    const QByteArray allowed = LivePlayFixture::Channel(2);
    const QByteArray other = LivePlayFixture::Channel(3);
    live->GrantLiveView(allowed);

    {
        // The inner scope destroys this preview while the components are still set, ahead of the
        // lines below that clear them.
        ShowPreviewWidget preview;
        preview.resize(320, 180);
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        // Without the right the call fails and no stream session has been started, which the count
        // of 0 shows.
        QCOMPARE(preview.OpenPreview(other.toStdString(), 0), -1);
        QCOMPARE(live->stream->GetSessionCount(), 0);

        QCOMPARE(preview.OpenPreview(allowed.toStdString(), 0), 0);
        QCOMPARE(live->stream->GetSessionCount(), 1);
        Sim::FrameTag tag;
        // The picture arrives some time after OpenPreview returns, so the widget is grabbed again
        // and again until a frame tag can be read from it.
        QTRY_VERIFY(Sim::DecodeFrameTag(preview.grab().toImage(), &tag));
        QCOMPARE(int(tag.channel), 2);

        // Opening again replaces the session; closing ends it, and closing twice is harmless.
        QCOMPARE(preview.OpenPreview(allowed.toStdString(), 0), 0);
        QCOMPARE(live->stream->GetSessionCount(), 1);
        QCOMPARE(preview.ClosePreview(), 0);
        QCOMPARE(live->stream->GetSessionCount(), 0);
        QCOMPARE(preview.ClosePreview(), 0);
    }
    TalClientApp().m_pRealStreamComponent = nullptr;
    TalClientApp().m_pRenderComponent = nullptr;
    // With no components both calls return -1. That differs from closing an idle preview while
    // they are set, which returned 0 above.
    ShowPreviewWidget bare;
    QCOMPARE(bare.OpenPreview(allowed.toStdString(), 0), -1);
    QCOMPARE(bare.ClosePreview(), -1);
}

QTEST_MAIN(TestShowPreviewWidget)
#include "tst_showpreviewwidget.moc"
