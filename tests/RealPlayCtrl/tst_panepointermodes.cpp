// The pointer modes of a video pane (range select, digital zoom, link points) and the region layouts of
// the fisheye display modes and picture splits that steer them.

#include <QtTest>

#include "RealPlayCtrl/paneregionlayout.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qregionseldlg.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "panerig.h"

namespace {

// The pane with the pointer resting over it (the range frame follows a drag only while it does); moves with a
// held button are sent directly.
struct PointerRig : PaneRig
{
    explicit PointerRig(const QSize& size, int scaleType = 1) : PaneRig(size, 5, scaleType)
    {
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QCursor::setPos(pane->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::processEvents();
        notes.clear();
    }

    void Press(const QPoint& panePos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(pane, button, Qt::NoModifier, panePos);
    }
    void Move(const QPoint& panePos, Qt::MouseButtons buttons = Qt::LeftButton)
    {
        QMouseEvent move(QEvent::MouseMove, panePos, pane->mapToGlobal(panePos), Qt::NoButton, buttons,
                         Qt::NoModifier);
        QApplication::sendEvent(pane, &move);
    }
    void Release(const QPoint& panePos, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseRelease(pane, button, Qt::NoModifier, panePos);
    }

    QVariant Payload(_ActiveType kind) const
    {
        for (const PaneNote& note : notes) {
            if (note.kind == kind)
                return note.payload;
        }
        return QVariant();
    }
    QRect Frame() const { return pane->GetRangeFrame()->geometry(); }
    QRect GlobalRect(const QPoint& surfaceTopLeft, const QSize& size) const
    {
        return QRect(pane->GetPlayWnd()->mapToGlobal(surfaceTopLeft), size);
    }
};

QRect Corners(int left, int top, int right, int bottom)
{
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace

class TestPanePointerModes : public QObject
{
    Q_OBJECT
private slots:
    void regionUnderPoint_data();
    void regionUnderPoint();
    void regionRectangles_data();
    void regionRectangles();
    void pressRegionClamp_data();
    void pressRegionClamp();
    void rangeSelectFrameFollowsTheDrag();
    void digitalZoomReportsMovesAndTheRectangle();
    void digitalZoomWhileZoomedOnlyMovesTheFrame();
    void zoomDragStaysInTheLastFisheyeRegion();
    void linkPointStaysInsideThePressedRegion();
    void gridForwardsModesByWindow();
};

void TestPanePointerModes::regionUnderPoint_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("fishMode");
    QTest::addColumn<int>("split");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");
    const QSize s800(800, 600);
    const QSize s900(900, 600);
    QTest::newRow("mode 2 above the line") << s800 << 2 << 0 << QPoint(100, 433) << 0;
    QTest::newRow("mode 2 below the line") << s800 << 2 << 0 << QPoint(100, 434) << 1;
    QTest::newRow("mode 12 left") << s800 << 12 << 0 << QPoint(400, 10) << 0;
    QTest::newRow("mode 12 right") << s800 << 12 << 0 << QPoint(401, 10) << 1;
    QTest::newRow("mode 0") << s800 << 0 << 0 << QPoint(700, 500) << 0;
    QTest::newRow("mode 15") << s800 << 15 << 0 << QPoint(700, 500) << -1;
    QTest::newRow("mode 7 source") << s800 << 7 << 0 << QPoint(100, 100) << 0;
    QTest::newRow("mode 7 top middle") << s800 << 7 << 0 << QPoint(400, 100) << 1;
    QTest::newRow("mode 7 top right") << s800 << 7 << 0 << QPoint(600, 100) << 2;
    QTest::newRow("mode 8 bottom middle") << s800 << 8 << 0 << QPoint(400, 400) << 3;
    QTest::newRow("mode 8 bottom right") << s800 << 8 << 0 << QPoint(600, 400) << 4;
    QTest::newRow("mode 8 on the middle line") << s800 << 8 << 0 << QPoint(400, 300) << -1;
    QTest::newRow("mode 9 upper") << s900 << 9 << 0 << QPoint(350, 100) << 1;
    QTest::newRow("mode 9 lower right") << s900 << 9 << 0 << QPoint(700, 300) << 5;
    QTest::newRow("mode 9 panorama") << s900 << 9 << 0 << QPoint(100, 500) << 6;
    QTest::newRow("mode 9 first column") << s900 << 9 << 0 << QPoint(0, 100) << -1;
    QTest::newRow("mode 10 top row on the line") << s900 << 10 << 0 << QPoint(300, 50) << -1;
    QTest::newRow("mode 11 middle row on the line") << s900 << 11 << 0 << QPoint(300, 300) << 4;
    QTest::newRow("mode 11 bottom right") << s900 << 11 << 0 << QPoint(800, 500) << 8;
    // A picture split is tested instead of the display mode.
    QTest::newRow("1+3 top, middle column") << s800 << 12 << 1 << QPoint(400, 100) << 1;
    QTest::newRow("1+3 bottom, middle column") << s800 << 12 << 1 << QPoint(400, 500) << 2;
    QTest::newRow("1+5 large") << s900 << 15 << 2 << QPoint(100, 100) << 0;
    QTest::newRow("1+5 first row right") << s900 << 15 << 2 << QPoint(700, 100) << 1;
    QTest::newRow("1+5 second row right") << s900 << 15 << 2 << QPoint(700, 300) << 2;
    QTest::newRow("1+5 bottom") << s900 << 15 << 2 << QPoint(450, 500) << 4;
    QTest::newRow("1+5 top row on the line") << s900 << 15 << 2 << QPoint(300, 50) << -1;
    QTest::newRow("unknown split") << s900 << 15 << 3 << QPoint(300, 50) << -1;
}

void TestPanePointerModes::regionUnderPoint()
{
    QFETCH(QSize, surface);
    QFETCH(int, fishMode);
    QFETCH(int, split);
    QFETCH(QPoint, point);
    QFETCH(int, region);
    PointerRig rig(surface);
    rig.pane->SetFishMode(fishMode);
    rig.pane->SetSplitMode(split);
    QCOMPARE(rig.pane->GetFishRegionAt(point), region);
}

void TestPanePointerModes::regionRectangles_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("region");
    QTest::addColumn<QRect>("rect");
    // An 800 x 600 surface: right 799, bottom 599, default ratios.
    QTest::newRow("mode 2 upper") << 2 << 0 << Corners(0, 0, 799, 432);
    QTest::newRow("mode 2 lower") << 2 << 1 << Corners(0, 432, 799, 599);
    QTest::newRow("mode 2 has no third") << 2 << 2 << QRect();
    QTest::newRow("mode 5 bottom right") << 5 << 3 << Corners(399, 299, 799, 599);
    QTest::newRow("mode 6 middle") << 6 << 1 << Corners(292, 0, 545, 599);
    QTest::newRow("mode 7 top right") << 7 << 2 << Corners(545, 0, 799, 299);
    QTest::newRow("mode 9 lower middle") << 9 << 4 << Corners(266, 216, 532, 432);
    QTest::newRow("mode 9 panorama") << 9 << 6 << Corners(0, 432, 799, 599);
    QTest::newRow("mode 10 centre") << 10 << 4 << Corners(266, 199, 532, 399);
    QTest::newRow("mode 12 right") << 12 << 1 << Corners(399, 0, 799, 599);
    QTest::newRow("mode 14 bottom left") << 14 << 2 << Corners(0, 299, 399, 599);
    QTest::newRow("mode 15, whatever the region") << 15 << -1 << Corners(0, 0, 799, 599);
}

void TestPanePointerModes::regionRectangles()
{
    QFETCH(int, mode);
    QFETCH(int, region);
    QFETCH(QRect, rect);
    PointerRig rig(QSize(800, 600));
    rig.pane->SetFishMode(mode);
    QCOMPARE(rig.pane->GetFishRegionRect(region), rect);
}

void TestPanePointerModes::pressRegionClamp_data()
{
    QTest::addColumn<int>("fishMode");
    QTest::addColumn<int>("split");
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("region");
    QTest::addColumn<QPoint>("corner");
    // Last region (100, 50)-(300, 200); the drag's moving corner was over region at (500, 400).
    const QPoint untouched(500, 400);
    QTest::newRow("mode 2, down") << 2 << 0 << 0 << 1 << QPoint(500, 200);
    QTest::newRow("mode 3, up") << 3 << 0 << 1 << 0 << QPoint(500, 50);
    QTest::newRow("mode 12, right") << 12 << 0 << 0 << 1 << QPoint(300, 400);
    QTest::newRow("mode 12, left") << 12 << 0 << 1 << 0 << QPoint(100, 400);
    QTest::newRow("1+3, right") << 15 << 1 << 0 << 1 << QPoint(298, 400);
    QTest::newRow("1+3, down") << 15 << 1 << 0 << 2 << QPoint(500, 198);
    QTest::newRow("1+3, diagonal") << 15 << 1 << 0 << 3 << QPoint(299, 200);
    QTest::newRow("1+3, left") << 15 << 1 << 1 << 0 << QPoint(101, 400);
    QTest::newRow("1+3, up") << 15 << 1 << 2 << 0 << QPoint(500, 51);
    QTest::newRow("1+5, large to the bottom right") << 15 << 2 << 0 << 5 << QPoint(299, 200);
    QTest::newRow("1+5, large to the right") << 15 << 2 << 0 << 2 << QPoint(298, 400);
    QTest::newRow("same region") << 12 << 0 << 1 << 1 << untouched;
    QTest::newRow("no press region") << 12 << 0 << -1 << 1 << untouched;
    QTest::newRow("no regions") << 15 << 0 << 0 << 1 << untouched;
}

void TestPanePointerModes::pressRegionClamp()
{
    QFETCH(int, fishMode);
    QFETCH(int, split);
    QFETCH(int, press);
    QFETCH(int, region);
    QFETCH(QPoint, corner);
    const QRect drag(QPoint(150, 100), QPoint(500, 400));
    const QRect clamped = PaneRegion::ClampToPressRegion(fishMode, split, 0.5f, QSize(800, 600), press, region,
                                                         QPoint(100, 50), QPoint(300, 200), drag);
    QCOMPARE(clamped.topLeft(), drag.topLeft());
    QCOMPARE(clamped.bottomRight(), corner);
}

void TestPanePointerModes::rangeSelectFrameFollowsTheDrag()
{
    PointerRig rig(QSize(400, 300));
    rig.pane->SetFishMode(4);
    rig.pane->SetMouseMode(true, true);
    QRegionSelDlg* frame = rig.pane->GetRangeFrame();

    rig.Press(QPoint(100, 100));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_PRESS, AT_SELECT}));
    rig.Move(QPoint(102, 102));
    QVERIFY2(frame->isHidden(), "a rectangle of 3 x 3 shows no frame");
    // The frame follows at the next tick.
    rig.Move(QPoint(200, 180));
    QCOMPARE(rig.notes.last().kind, AT_MOUSE_MOVE);
    QCOMPARE(rig.notes.last().payload.toRect(), Corners(100, 100, 200, 180));
    QTRY_VERIFY(frame->isVisible());
    QCOMPARE(rig.Frame(), rig.GlobalRect(QPoint(100, 100), QSize(101, 81)));
    // Dragged back above and left of the press: the frame spans from the smaller corner.
    rig.Move(QPoint(40, 60));
    QTRY_COMPARE(rig.Frame(), rig.GlobalRect(QPoint(40, 60), QSize(59, 39)));

    rig.notes.clear();
    rig.Release(QPoint(420, 330)); // beyond the surface: clamped to its corner
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_CLICK, AT_RANGE_SELECT, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.Payload(AT_RANGE_SELECT).toRect(), Corners(100, 100, 399, 299));
    QVERIFY(frame->isHidden());

    // The pointer leaving the pane stops the frame at the next tick.
    rig.Press(QPoint(100, 100));
    rig.Move(QPoint(200, 180));
    QVERIFY(frame->isVisible());
    QCursor::setPos(QPoint(-500, -500));
    QTRY_VERIFY(frame->isHidden());
    rig.Release(QPoint(200, 180));

    // Not continuous: the rectangle is reported but no frame drawn.
    rig.pane->SetMouseMode(true, false);
    QCursor::setPos(rig.pane->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::processEvents();
    rig.notes.clear();
    rig.Press(QPoint(100, 100));
    rig.Move(QPoint(200, 180));
    QCOMPARE(rig.notes.last().kind, AT_MOUSE_MOVE);
    QVERIFY(frame->isHidden());
    rig.Release(QPoint(200, 180));
    QCOMPARE(rig.Payload(AT_RANGE_SELECT).toRect(), Corners(100, 100, 200, 180));

    // Mouse mode off: a plain click, no rectangle.
    rig.pane->SetMouseMode(false, false);
    rig.notes.clear();
    QTest::mouseClick(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_PRESS, AT_SELECT, AT_CLICK, AT_MOUSE_RELEASE}));
}

void TestPanePointerModes::digitalZoomReportsMovesAndTheRectangle()
{
    PointerRig rig(QSize(400, 300), 7); // surface 400 x 225 at (0, 37)
    rig.pane->SetEZoom(true);
    rig.Press(QPoint(50, 77));
    QCOMPARE(rig.Payload(AT_MOUSE_PRESS).toPoint(), QPoint(50, 40));
    rig.notes.clear();
    rig.Move(QPoint(100, 100));
    rig.Move(QPoint(150, 120));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_MOVE, AT_MOUSE_MOVE}));
    QCOMPARE(rig.notes.last().payload.toRect(), Corners(50, 40, 150, 83));
    QVERIFY(rig.pane->GetRangeFrame()->isHidden());

    rig.notes.clear();
    rig.Release(QPoint(390, 290));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_CLICK, AT_RANGE_SELECT, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.Payload(AT_RANGE_SELECT).toRect(), Corners(50, 40, 390, 224));

    // A press in the margin above the picture selects nothing.
    rig.notes.clear();
    QTest::mouseClick(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_PRESS, AT_SELECT, AT_CLICK, AT_MOUSE_RELEASE}));

    // The wheel zooms in every mode.
    rig.notes.clear();
    QWheelEvent wheel(QPointF(60, 60), QPointF(rig.pane->mapToGlobal(QPoint(60, 60))), QPoint(), QPoint(0, 240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(rig.pane, &wheel);
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_WHEEL}));
    QCOMPARE(rig.notes.at(0).payload.toInt(), 2);

    // Without a region layout hovering reports nothing.
    rig.notes.clear();
    rig.Move(QPoint(80, 90), Qt::NoButton);
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{}));
}

void TestPanePointerModes::digitalZoomWhileZoomedOnlyMovesTheFrame()
{
    PointerRig rig(QSize(400, 300));
    rig.pane->SetEZoom(true);
    rig.pane->SetZoomed(true);
    rig.Press(QPoint(100, 100));
    rig.notes.clear();
    rig.Move(QPoint(160, 150));
    QVERIFY(rig.notes.isEmpty());
    QVERIFY(rig.pane->GetRangeFrame()->isVisible());
    QCOMPARE(rig.Frame(), rig.GlobalRect(QPoint(100, 100), QSize(61, 51)));
    // Later moves reach the frame at the next tick.
    rig.Move(QPoint(260, 250));
    QVERIFY(rig.notes.isEmpty());
    QTRY_COMPARE(rig.Frame(), rig.GlobalRect(QPoint(100, 100), QSize(161, 151)));
    rig.Release(QPoint(260, 250));
    QCOMPARE(rig.Payload(AT_RANGE_SELECT).toRect(), Corners(100, 100, 260, 250));
    QVERIFY(rig.pane->GetRangeFrame()->isHidden());
}

void TestPanePointerModes::zoomDragStaysInTheLastFisheyeRegion()
{
    PointerRig rig(QSize(800, 600));
    rig.pane->SetFishMode(12); // two halves, split at x = 400
    rig.pane->SetEZoom(true);
    // The first release in the picture remembers its region: the left half.
    QTest::mouseClick(rig.pane, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QVERIFY(!rig.Kinds().contains(AT_RANGE_SELECT));

    rig.Press(QPoint(300, 300));
    rig.notes.clear();
    rig.Move(QPoint(600, 300)); // over the right half: nothing, the corner held at the border
    QVERIFY(rig.notes.isEmpty());
    rig.Move(QPoint(350, 400));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_MOVE}));
    QCOMPARE(rig.notes.at(0).payload.toRect(), Corners(300, 300, 350, 400));
    rig.notes.clear();
    rig.Release(QPoint(600, 400));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_CLICK, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.Payload(AT_CLICK).toPoint(), QPoint(400, 400));

    // A press outside the remembered region is not held in it.
    rig.Press(QPoint(700, 100));
    rig.notes.clear();
    rig.Move(QPoint(750, 200));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_MOVE}));
    QCOMPARE(rig.notes.at(0).payload.toRect(), Corners(700, 100, 750, 200));
    rig.Release(QPoint(750, 200));
}

void TestPanePointerModes::linkPointStaysInsideThePressedRegion()
{
    PointerRig rig(QSize(800, 600));
    rig.pane->SetFishMode(12); // left half (0, 0)-(399, 599)
    rig.pane->SetLinkMode(true, true);
    rig.Press(QPoint(100, 100));
    rig.notes.clear();
    rig.Move(QPoint(700, 100));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_MOUSE_MOVE}));
    QCOMPARE(rig.notes.at(0).payload.toRect(), Corners(100, 100, 398, 100));
    rig.Move(QPoint(-50, 700));
    QCOMPARE(rig.notes.last().payload.toRect(), Corners(100, 100, 1, 598));
    QVERIFY(rig.pane->GetRangeFrame()->isVisible());
    QTRY_COMPARE(rig.Frame(), rig.GlobalRect(QPoint(1, 100), QSize(100, 499)));

    rig.notes.clear();
    rig.Release(QPoint(-50, 700));
    QCOMPARE(rig.Kinds(), (QList<_ActiveType>{AT_CLICK, AT_RANGE_SELECT, AT_MOUSE_RELEASE}));
    QCOMPARE(rig.Payload(AT_RANGE_SELECT).toRect(), Corners(100, 100, 1, 598));

    // Without refresh the link rectangle is reported but not framed; not dewarped, the whole picture
    // bounds it.
    rig.pane->SetFishMode(15);
    rig.pane->SetLinkMode(true, false);
    rig.Press(QPoint(100, 100));
    rig.Move(QPoint(900, 650));
    QCOMPARE(rig.notes.last().payload.toRect(), Corners(100, 100, 798, 598));
    QVERIFY(rig.pane->GetRangeFrame()->isHidden());
    rig.Release(QPoint(900, 650));
}

void TestPanePointerModes::gridForwardsModesByWindow()
{
    QVideoWindow grid(nullptr, 4);
    grid.resize(800, 600);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QSignalSpy range(&grid, &QVideoWindow::sgnRangeSelect);
    QSignalSpy move(&grid, &QVideoWindow::sgnMouseMove);
    grid.SetWndMouseMode(2, true, false);
    grid.SetWndMouseMode(64, true, false); // no such window: nothing
    QWidget* surface = grid.GetPane(2)->GetPlayWnd();
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(10, 20));
    QMouseEvent drag(QEvent::MouseMove, QPoint(60, 90), surface->mapToGlobal(QPoint(60, 90)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &drag);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(60, 90));
    QCOMPARE(move.count(), 1);
    QCOMPARE(move.at(0), (QList<QVariant>{2, 10, 20, 60, 90}));
    QCOMPARE(range.count(), 1);
    QCOMPARE(range.at(0), (QList<QVariant>{2, 10, 20, 60, 90}));
    QCOMPARE(grid.GetSelectedWnd(), 2);

    // Digital zoom takes the mouse mode's place.
    grid.SetWndEZoom(2, true);
    grid.SetWndZoomed(2, false);
    QTest::mousePress(surface, Qt::LeftButton, Qt::NoModifier, QPoint(30, 30));
    QApplication::sendEvent(surface, &drag);
    QTest::mouseRelease(surface, Qt::LeftButton, Qt::NoModifier, QPoint(60, 90));
    QCOMPARE(range.last(), (QList<QVariant>{2, 30, 30, 60, 90}));

    // Split ratios per window and display mode.
    QCOMPARE(grid.GetFishRegionRatio(1, 2), 13.0f / 18.0f);
    grid.SetFishPointLine(1, 2, 0.6f);
    QCOMPARE(grid.GetFishRegionRatio(1, 2), 0.6f);
    QCOMPARE(grid.GetFishRegionRatio(0, 2), 13.0f / 18.0f);
    QCOMPARE(grid.GetFishRegionRatio(1, 20), 0.0f);
    QCOMPARE(grid.GetFishRegionRatio(64, 2), 0.0f);
    grid.SetWndFishMode(1, 2);
    QCOMPARE(grid.GetPane(1)->GetFishRegionAt(QPoint(10, grid.GetPane(1)->GetPlayWnd()->height() / 2)), 0);
    grid.SetWndPicSplitMode(1, 1);
    QCOMPARE(grid.GetPane(1)->GetFishRegionAt(QPoint(300, 10)), 1);
}

QTEST_MAIN(TestPanePointerModes)
#include "tst_panepointermodes.moc"
