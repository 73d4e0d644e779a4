// The drawing canvas: point conversion between device space and pixels (also zoomed), and the mouse forwarded
// to the shape operator, with real mouse events offscreen.
#include <QtTest>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Drawing/qdrawwidget.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "Vudeve/ivsshapefactory.h"
#include "Vudeve/ivsshapereader.h"

namespace {

// A shape that records what the operator forwards to it.
class SpyShape : public QShapeDot {
public:
    // Every override adds one entry and leaves the base class out, so the spy never changes its
    // draw state. Comparing the whole list catches extra, missing and misordered calls alike.
    QStringList calls;
    void MousePressed(const QPoint& pos) override { calls << QStringLiteral("press %1,%2").arg(pos.x()).arg(pos.y()); }
    void LeftButtonReleased(const QPoint& pos) override
    {
        calls << QStringLiteral("left %1,%2").arg(pos.x()).arg(pos.y());
    }
    void RightButtonReleased(const QPoint& pos) override
    {
        calls << QStringLiteral("right %1,%2").arg(pos.x()).arg(pos.y());
    }
    void MouseMoved(const QPoint& pos) override { calls << QStringLiteral("move %1,%2").arg(pos.x()).arg(pos.y()); }
    // pos is the position before this move and delta the way from there, so "drag 100,100 by 10,5"
    // ends at 110,105.
    void MouseDragged(const QPoint& pos, const QPoint& delta) override
    {
        calls << QStringLiteral("drag %1,%2 by %3,%4").arg(pos.x()).arg(pos.y()).arg(delta.x()).arg(delta.y());
    }
};

// Delivers the event straight to the widget and returns once it is handled, so results can be
// checked on the next line. button is what caused the event, NoButton for a move; buttons are
// those held during it.
void Send(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Device points read back after a canvas round trip: half a pixel of the smaller canvas and of the larger.
constexpr int kDeviceTolerance = 20;

// Compares in order, each axis on its own, with the limit included. Half a pixel is about 14 units
// on a canvas 288 high (8191 / 288 / 2) and about 5 on one 809 high, together just under the 20
// allowed.
bool NearDevice(const IvsPoint* got, int gotCount, const QList<QPoint>& want)
{
    if (gotCount != want.size())
        return false;
    for (int i = 0; i < gotCount; ++i)
        if (qAbs(got[i].nX - want[i].x()) > kDeviceTolerance || qAbs(got[i].nY - want[i].y()) > kDeviceTolerance)
            return false;
    return true;
}

// Only changes the type: the coordinates are already device units and are taken over unscaled.
QVector<IvsPoint> ToDevice(const QList<QPoint>& points)
{
    QVector<IvsPoint> out;
    for (const QPoint& p : points)
        out.append(IvsPoint{p.x(), p.y()});
    return out;
}

}  // namespace

class TestDrawWidget : public QObject
{
    Q_OBJECT

private slots:
    // Modes 0 and 1 go from device to pixels and back, 2 and 3 into the zoomed view and back, 4
    // and 5 from device to the zoomed view and back. Where expected equals points, the call must
    // leave the list alone.
    void Conversion_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<QPoint>>("points");
        QTest::addColumn<QList<QPoint>>("expected");
        // The device range ends at 8191, which maps to the full width 704 and not to the last
        // pixel 703.
        QTest::newRow("0 device corners to pixels") << QSize(704, 576) << 0
                                                    << QList<QPoint>{QPoint(8191, 8191), QPoint(0, 0)}
                                                    << QList<QPoint>{QPoint(704, 576), QPoint(0, 0)};
        QTest::newRow("1 pixel corner to device") << QSize(704, 576) << 1 << QList<QPoint>{QPoint(704, 576)}
                                                  << QList<QPoint>{QPoint(8191, 8191)};
        // Half the widget is added before dividing: (1 * 8191 + 500) / 1000 = 8, and (0 + 500) /
        // 1000 = 0.
        QTest::newRow("1 rounds by half the widget") << QSize(1000, 1000) << 1 << QList<QPoint>{QPoint(1, 0)}
                                                     << QList<QPoint>{QPoint(8, 0)};
        QTest::newRow("0 empty list") << QSize(704, 576) << 0 << QList<QPoint>() << QList<QPoint>();
        QTest::newRow("5 empty list") << QSize(704, 576) << 5 << QList<QPoint>() << QList<QPoint>();
        QTest::newRow("6 unknown mode") << QSize(704, 576) << 6 << QList<QPoint>{QPoint(3, 4)}
                                        << QList<QPoint>{QPoint(3, 4)};
        QTest::newRow("-1 unknown mode") << QSize(704, 576) << -1 << QList<QPoint>{QPoint(3, 4)}
                                         << QList<QPoint>{QPoint(3, 4)};
        // Dividing by a width of zero is impossible, so nothing is converted, not even y, whose
        // height would do.
        QTest::newRow("1 on a widget without width") << QSize(0, 576) << 1 << QList<QPoint>{QPoint(3, 4)}
                                                     << QList<QPoint>{QPoint(3, 4)};
        QTest::newRow("3 on a widget without height") << QSize(704, 0) << 3 << QList<QPoint>{QPoint(3, 4)}
                                                      << QList<QPoint>{QPoint(3, 4)};
        QTest::newRow("5 on a widget without size") << QSize(0, 0) << 5 << QList<QPoint>{QPoint(3, 4)}
                                                    << QList<QPoint>{QPoint(3, 4)};
        // This direction would only multiply by the width and squash x to 0; the points must still
        // come back unchanged, as in the other modes.
        QTest::newRow("0 on a widget without width") << QSize(0, 576) << 0 << QList<QPoint>{QPoint(8191, 4096)}
                                                     << QList<QPoint>{QPoint(8191, 4096)};
        QTest::newRow("4 on a widget without height") << QSize(704, 0) << 4 << QList<QPoint>{QPoint(3, 4)}
                                                      << QList<QPoint>{QPoint(3, 4)};
    }
    void Conversion()
    {
        QFETCH(QSize, size);
        QFETCH(int, mode);
        QFETCH(QList<QPoint>, points);
        QFETCH(QList<QPoint>, expected);
        QDrawWidget canvas;
        canvas.resize(size);
        // The zoom rectangle has a proper size in every row, so when points stay unchanged the
        // cause is the widget's size, the mode or the empty list.
        canvas.ZoomRect.SetRect(0, 0, 704, 576);
        canvas.ConvertPoints(points, mode);
        QCOMPARE(points, expected);
    }

    void ZoomedConversionComposesTheSteps()
    {
        QDrawWidget canvas;
        canvas.resize(704, 576);
        // The right-lower quarter, given with its corners the other way round.
        canvas.ZoomRect.SetRect(452, 338, 100, 50);
        // The rectangle is 352 by 288, half the widget each way, so mode 2 subtracts its corner
        // and doubles: (276 - 100) * 2 = 352 and (194 - 50) * 2 = 288. With a whole factor, mode 3
        // gets back exactly the same points.
        QList<QPoint> full = {QPoint(100, 50), QPoint(452, 338), QPoint(276, 194)};
        canvas.ConvertPoints(full, 2);
        QCOMPARE(full, (QList<QPoint>{QPoint(0, 0), QPoint(704, 576), QPoint(352, 288)}));
        canvas.ConvertPoints(full, 3);
        QCOMPARE(full, (QList<QPoint>{QPoint(100, 50), QPoint(452, 338), QPoint(276, 194)}));

        // Device 0,0 lies outside the zoom rectangle and becomes -200,-100 in the zoomed view.
        // Such points must not be clamped, or the way back below would miss them.
        const QList<QPoint> device = {QPoint(0, 0), QPoint(4096, 4096), QPoint(8191, 8191), QPoint(1234, 6000)};
        QList<QPoint> direct = device, stepped = device;
        canvas.ConvertPoints(direct, 4);
        canvas.ConvertPoints(stepped, 0);
        canvas.ConvertPoints(stepped, 2);
        for (int i = 0; i < device.size(); ++i) {
            // The two-step way rounds to whole pixels before zooming, and the zoom doubles that
            // half pixel, so the results may differ by one.
            QVERIFY2(qAbs(direct[i].x() - stepped[i].x()) <= 1 && qAbs(direct[i].y() - stepped[i].y()) <= 1,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
        QList<QPoint> back = direct;
        canvas.ConvertPoints(back, 5);
        for (int i = 0; i < device.size(); ++i) {
            // A pixel of the unzoomed widget is 8191 / 704 = 11.6 units wide and 8191 / 576 = 14.2
            // high, hence the limits 12 and 15.
            QVERIFY2(qAbs(back[i].x() - device[i].x()) <= 12 && qAbs(back[i].y() - device[i].y()) <= 15,
                     qPrintable(QStringLiteral("point %1").arg(i)));
        }
    }

    void ZoomRectangleWithoutSizeLeavesPoints()
    {
        QDrawWidget canvas;
        canvas.resize(704, 576);
        // The QRects only carry four numbers: left() to bottom() return the corners just as given.
        // The first has no width, the second no height, and each must stop all four modes that use
        // the zoom rectangle.
        for (const QRect& zoom : {QRect(QPoint(10, 10), QPoint(10, 300)), QRect(QPoint(10, 10), QPoint(300, 10))}) {
            canvas.ZoomRect.SetRect(zoom.left(), zoom.top(), zoom.right(), zoom.bottom());
            for (int mode : {2, 3, 4, 5}) {
                QList<QPoint> points = {QPoint(30, 40)};
                canvas.ConvertPoints(points, mode);
                QCOMPARE(points, QList<QPoint>{QPoint(30, 40)});
            }
        }
        QShapeRectangular none;
        // After Reset the rectangle holds no corners at all, which has to count as no zoom size
        // too.
        canvas.ZoomRect.Reset();
        QList<QPoint> points = {QPoint(30, 40)};
        canvas.ConvertPoints(points, 4);
        QCOMPARE(points, QList<QPoint>{QPoint(30, 40)});
    }

    void OperatorGetsTheWidgetArea()
    {
        QDrawWidget canvas;
        canvas.resize(320, 240);
        QShapeOperator op;
        canvas.SetShapeOperator(&op);
        // The area's far corner is the widget's size itself, so QRect::width() gives 321 here and
        // not 320. Take sizes from the corners when working with it.
        QCOMPARE(op.GetArea(), QRect(QPoint(0, 0), QPoint(320, 240)));
        // Setting the operator turns tracking on; without it Qt sends no moves while no button is
        // held, which drawing between two clicks depends on.
        QVERIFY(canvas.hasMouseTracking());
        QCOMPARE(canvas.cursor().shape(), Qt::CrossCursor);
    }

    void ResizeGivesOperatorAndShapesTheNewArea()
    {
        // Bound while still small, as a page binds its canvases before the layout sizes them.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* canvas = new QDrawWidget;
        layout->addWidget(canvas);
        QShapeOperator op;
        canvas->SetShapeOperator(&op);
        QShapeDot dot;
        op.AddShape(&dot);
        QCOMPARE(dot.GetArea(), op.GetArea());

        window.resize(500, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The layout passes the new size on through events, so the area is polled for. The shape
        // must have followed by the time the operator has.
        QTRY_COMPARE_WITH_TIMEOUT(op.GetArea(), QRect(QPoint(0, 0), QPoint(500, 400)), 5000);
        QCOMPARE(dot.GetArea(), op.GetArea());

        window.resize(300, 200);
        QTRY_COMPARE_WITH_TIMEOUT(op.GetArea(), QRect(QPoint(0, 0), QPoint(300, 200)), 5000);
        QCOMPARE(dot.GetArea(), op.GetArea());

        // Once unbound, a resize leaves the former operator alone.
        canvas->SetShapeOperator(nullptr);
        window.resize(600, 450);
        // Waits until the canvas has really changed size; checked sooner, the operator's old area
        // would prove nothing.
        QTRY_COMPARE_WITH_TIMEOUT(canvas->size(), QSize(600, 450), 5000);
        QCOMPARE(op.GetArea(), QRect(QPoint(0, 0), QPoint(300, 200)));
        // dot is on the stack and is destroyed before op, so the operator has to let go of it
        // first.
        op.Clear();
    }

    // Shapes built from device points on a canvas that has not been laid out yet (a tab not opened) keep their
    // place in the picture once it is, whether on the operator, a child, or kept off it (a rule not shown);
    // two canvases of different sizes compare their shapes in one frame.
    void ShapesKeepTheirDevicePlaceWhenTheCanvasGrows()
    {
        QWidget window;
        auto* layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* canvas = new QDrawWidget;
        // The small size the shapes are built at. Device x 1000 lands near pixel 43 of 352 here,
        // and that pixel has to be rescaled when the canvas grows.
        canvas->resize(352, 288);
        layout->addWidget(canvas);
        auto* other = new QDrawWidget;
        layout->addWidget(other);
        QShapeOperator op;
        canvas->SetShapeOperator(&op);
        QShapeOperator otherOp;
        other->SetShapeOperator(&otherOp);

        const QList<QPoint> outline = {{1000, 1000}, {7000, 1200}, {6500, 7000}, {1500, 6800}};
        const QList<QPoint> inner = {{3000, 3000}, {5000, 3000}, {5000, 5000}, {3000, 5000}};
        const QList<QPoint> left = {{2000, 7000}, {2500, 1000}};
        const QList<QPoint> right = {{4000, 7000}, {3800, 1000}};
        const QList<QPoint> line = {{500, 4000}, {4000, 4500}, {7500, 3900}};
        const QVector<IvsPoint> outlineDevice = ToDevice(outline);
        const QVector<IvsPoint> innerDevice = ToDevice(inner);
        const QVector<IvsPoint> leftDevice = ToDevice(left);
        const QVector<IvsPoint> rightDevice = ToDevice(right);
        const QVector<IvsPoint> lineDevice = ToDevice(line);

        QShapeRegion* region = CreateRegionShape(canvas, outlineDevice.constData(), outline.size());
        op.AddShape(region);
        // The child hangs on region and is not added to the operator itself, so a new area can
        // reach it only through its parent.
        op.AddChildShape(region, CreateRegionShape(canvas, innerDevice.constData(), inner.size()));
        QShapeLane* lane = CreateLaneShape(canvas, leftDevice.constData(), 2, rightDevice.constData(), 2);
        op.AddShape(lane);
        QShapeLine* polyline = CreateLineShape(canvas, lineDevice.constData(), line.size());
        op.AddShape(polyline);
        const int centre[2] = {4000, 3000};
        const float size[2] = {2000.0f, 1000.0f};
        QShapeRectangular* rect = CreateRectShape(canvas, centre, size);
        // The ratio is given in pixels, about 86 by 35 on this canvas for 2000 by 1000 device
        // units. That is 2.4:1 and not 2:1, so it has to be rescaled whenever the canvas changes
        // its proportions.
        rect->SetRatio(rect->GetWidth(), rect->GetHeight());
        rect->SetDrawMode(1);
        op.AddShape(rect);
        const float outer[2] = {3000.0f, 3000.0f};
        const float innerSize[2] = {1000.0f, 1000.0f};
        QShapeDRectangular* doubleRect = CreateDRectangularShape(canvas, centre, outer, innerSize);
        op.AddShape(doubleRect);
        // Kept off the canvas while it grows.
        QShapeRegion* offCanvas = CreateRegionShape(canvas, innerDevice.constData(), inner.size());

        // Two canvases share the window side by side, so twice 1092 leaves each about that wide,
        // some three times the size the shapes were built at.
        window.resize(1092 * 2, 809);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY_WITH_TIMEOUT(canvas->width() > 1000, 5000);
        QCOMPARE(op.GetArea(), canvas->ShapeArea());
        QCOMPARE(region->GetArea(), canvas->ShapeArea());

        // The read-back calls take no capacity, only a count to fill in, so the arrays must be
        // large enough for the longest shape read.
        IvsPoint points[32];
        int count = 0;
        GetRegionPoints(canvas, region, points, &count);
        QVERIFY(NearDevice(points, count, outline));
        GetRegionPoints(canvas, region->GetChildShapes().first(), points, &count);
        QVERIFY(NearDevice(points, count, inner));
        IvsPoint rightPoints[8];
        int rightCount = 0;
        GetLanePoints(canvas, lane, points, &count, rightPoints, &rightCount);
        QVERIFY(NearDevice(points, count, left));
        QVERIFY(NearDevice(rightPoints, rightCount, right));
        GetShapePoints(canvas, polyline, points, &count);
        QVERIFY(NearDevice(points, count, line));
        int gotCentre[2] = {0, 0};
        float gotSize[2] = {0, 0};
        float gotInner[2] = {0, 0};
        GetRectShapeInfo(canvas, rect, gotCentre, gotSize);
        QVERIFY(NearDevice(reinterpret_cast<IvsPoint*>(gotCentre), 1, {QPoint(4000, 3000)}));
        // A size depends on two edges, each of which may be off by the tolerance, so twice as much
        // is allowed.
        QVERIFY(qAbs(gotSize[0] - 2000.0f) <= 2 * kDeviceTolerance && qAbs(gotSize[1] - 1000.0f) <= 2 * kDeviceTolerance);
        GetDRectangularShapeInfo(canvas, doubleRect, gotCentre, gotSize, gotInner);
        QVERIFY(qAbs(gotSize[0] - 3000.0f) <= 2 * kDeviceTolerance && qAbs(gotSize[1] - 3000.0f) <= 2 * kDeviceTolerance);
        QVERIFY(qAbs(gotInner[0] - 1000.0f) <= 2 * kDeviceTolerance && qAbs(gotInner[1] - 1000.0f) <= 2 * kDeviceTolerance);
        // The fixed ratio is the picture's: a corner dragged with it keeps the device proportions 2:1.
        const QList<QPoint> corners = rect->GetRectPoints();
        // The corner is pulled by the same 300 pixels both ways, which doesn't fit the ratio, so
        // the shape has to correct one side. Had it kept the ratio of the small canvas, the device
        // proportions would no longer be 2:1.
        QVERIFY(rect->SetPointKeepRatio(corners[0].x(), corners[0].y(), corners[0].x() + 300, corners[0].y() + 300, 2));
        GetRectShapeInfo(canvas, rect, gotCentre, gotSize);
        QVERIFY2(qAbs(gotSize[0] / gotSize[1] - 2.0f) < 0.05f, qPrintable(QString::number(gotSize[0] / gotSize[1])));

        // Read as it is, and put on the grown canvas later.
        GetRegionPoints(canvas, offCanvas, points, &count);
        QVERIFY(NearDevice(points, count, inner));
        // The shape missed the growth, so adding it has to bring its pixels to the new area. The
        // same device points before and after show that it is rescaled once and keeps its place.
        op.AddShape(offCanvas);
        GetRegionPoints(canvas, offCanvas, points, &count);
        QVERIFY(NearDevice(points, count, inner));

        // The other canvas keeps another size; its region lies inside this one's outline in the picture.
        other->setFixedSize(300, 200);
        QTRY_COMPARE_WITH_TIMEOUT(other->size(), QSize(300, 200), 5000);
        QShapeRegion* small = CreateRegionShape(other, innerDevice.constData(), inner.size());
        otherOp.AddShape(small);
        // Relation 2 means the second shape lies inside the first, and 3 the reverse. Raw pixels
        // would give another answer: the small region starts at x = 3000 * 300 / 8191, about 110,
        // while the outline on a canvas over 1000 wide starts beyond 122.
        QCOMPARE(QIShapeBase::ShapeRelation(region, small), 2);
        QCOMPARE(QIShapeBase::ShapeRelation(small, region), 3);

        otherOp.RemoveShape(small);
        op.RemoveShape(offCanvas);
        op.RemoveShape(doubleRect);
        op.RemoveShape(rect);
        op.RemoveShape(polyline);
        op.RemoveShape(lane);
        op.RemoveShape(region);
    }

    void MouseIsForwardedByButton()
    {
        QDrawWidget canvas;
        canvas.resize(400, 300);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QShapeOperator op;
        SpyShape spy;
        op.AddShape(&spy);
        // The spy is made current so that the operator passes the events on to it.
        op.SetCurrentShape(&spy);

        // Before an operator is set nothing is forwarded, and the press is not remembered either.
        Send(&canvas, QEvent::MouseButtonPress, QPoint(50, 60), Qt::LeftButton, Qt::LeftButton);
        Send(&canvas, QEvent::MouseMove, QPoint(55, 60), Qt::NoButton, Qt::LeftButton);
        QVERIFY(spy.calls.isEmpty());
        canvas.SetShapeOperator(&op);
        Send(&canvas, QEvent::MouseMove, QPoint(20, 30), Qt::NoButton, Qt::LeftButton);
        // The drag starts from 0,0, the initial last position: neither the press at 50,60 nor the
        // move to 55,60 was stored while no operator was set.
        QCOMPARE(spy.calls, QStringList({"drag 0,0 by 20,30"}));

        spy.calls.clear();
        Send(&canvas, QEvent::MouseButtonPress, QPoint(100, 100), Qt::LeftButton, Qt::LeftButton);
        // A press switches tracking off and a release switches it on again, whichever button it
        // was.
        QVERIFY(!canvas.hasMouseTracking());
        Send(&canvas, QEvent::MouseMove, QPoint(110, 105), Qt::NoButton, Qt::LeftButton);
        Send(&canvas, QEvent::MouseMove, QPoint(120, 100), Qt::NoButton, Qt::LeftButton);
        Send(&canvas, QEvent::MouseButtonRelease, QPoint(120, 100), Qt::LeftButton, Qt::NoButton);
        QVERIFY(canvas.hasMouseTracking());
        // Each delta counts from the previous event and not from the press: 110,105 to 120,100 is
        // 10,-5. Adding up deltas from the press would move a shape too far.
        QCOMPARE(spy.calls, QStringList({"press 100,100", "drag 100,100 by 10,5", "drag 110,105 by 10,-5",
                                         "left 120,100"}));

        // A right-button drag forwards no drag; a middle release nothing, but tracking comes back.
        spy.calls.clear();
        Send(&canvas, QEvent::MouseButtonPress, QPoint(130, 100), Qt::RightButton, Qt::RightButton);
        Send(&canvas, QEvent::MouseMove, QPoint(140, 100), Qt::NoButton, Qt::RightButton);
        // Left and right held together is no drag either: only the left button alone counts. The
        // list below also shows that the right press itself is not forwarded, just its release.
        Send(&canvas, QEvent::MouseMove, QPoint(150, 100), Qt::NoButton, Qt::LeftButton | Qt::RightButton);
        Send(&canvas, QEvent::MouseButtonRelease, QPoint(150, 100), Qt::RightButton, Qt::NoButton);
        Send(&canvas, QEvent::MouseMove, QPoint(160, 110), Qt::NoButton, Qt::NoButton);
        QCOMPARE(spy.calls, QStringList({"right 150,100", "move 160,110"}));
        spy.calls.clear();
        // Switched off by hand, because the release before had already turned tracking on and the
        // check below would pass without the middle button doing anything.
        canvas.setMouseTracking(false);
        Send(&canvas, QEvent::MouseButtonRelease, QPoint(160, 110), Qt::MiddleButton, Qt::NoButton);
        QVERIFY(spy.calls.isEmpty());
        QVERIFY(canvas.hasMouseTracking());
        // spy is destroyed before op, so the operator must drop its pointer first.
        op.Clear();
    }

    void RectangleDrawnAndMovedWithTheMouse()
    {
        QDrawWidget canvas;
        canvas.resize(704, 576);
        canvas.show();
        QVERIFY(QTest::qWaitForWindowExposed(&canvas));
        QShapeOperator op;
        canvas.SetShapeOperator(&op);
        QShapeRectangular* rect = new QShapeRectangular;
        rect->SetName(QStringLiteral("Box"));
        op.AddShape(rect);
        // Starting the drawing also makes the shape current, so the clicks below reach it without
        // a separate SetCurrentShape.
        op.StartDrawShape(rect);
        QCOMPARE(op.GetCurrentShape(), rect);

        // The first click sets one corner, the move without a button stretches the rectangle, and
        // the second click sets the opposite corner and completes it.
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
        Send(&canvas, QEvent::MouseMove, QPoint(250, 180), Qt::NoButton, Qt::NoButton);
        QTest::mouseClick(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(250, 180));
        QCOMPARE(rect->GetDrawState(), DrawStateCompleted);
        QCOMPARE(rect->GetRectPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(250, 180)}));

        // Grabbed on its top edge and dragged, the whole rectangle moves.
        QTest::mousePress(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(175, 100));
        QCOMPARE(rect->GetDrawState(), DrawStateSelected);
        // The move is 10,20 from the press, and both corners shift by it: 100,100 to 110,120 and
        // 250,180 to 260,200. The state is Dragging only until the release.
        Send(&canvas, QEvent::MouseMove, QPoint(185, 120), Qt::NoButton, Qt::LeftButton);
        QCOMPARE(rect->GetDrawState(), DrawStateDragging);
        QTest::mouseRelease(&canvas, Qt::LeftButton, Qt::NoModifier, QPoint(185, 120));
        QCOMPARE(rect->GetDrawState(), DrawStateSelected);
        QCOMPARE(rect->GetRectPoints(), (QList<QPoint>{QPoint(110, 120), QPoint(260, 200)}));

        // Back to device space for the configuration.
        QList<QPoint> device = rect->GetRectPoints();
        canvas.ConvertPoints(device, 1);
        // 352 and 288 are half the widget, added for rounding. The first x is (110 * 8191 + 352) /
        // 704 = 1280, and the first y is (120 * 8191 + 288) / 576 = 1706.
        QCOMPARE(device, (QList<QPoint>{QPoint((110 * 8191 + 352) / 704, (120 * 8191 + 288) / 576),
                                        QPoint((260 * 8191 + 352) / 704, (200 * 8191 + 288) / 576)}));
        QVERIFY(op.RemoveShape(rect));
    }
};

QTEST_MAIN(TestDrawWidget)
#include "tst_drawwidget.moc"
