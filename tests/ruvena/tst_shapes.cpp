// Plane geometry, the shape base and every shape kind, driven with the mouse calls the shape operator makes.
#include <QtTest>

#include "Drawing/ivsgeometry.h"
#include "Drawing/qshapedot.h"
#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapeimitater.h"
#include "Drawing/qshapelane.h"
#include "Drawing/qshapeline.h"
#include "Drawing/qshaperatio.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "ruvena/drawrecorder.h"

namespace {

// Sets the bounds the points must stay in, then empties the shape and makes it ready for its first
// point. Options such as the point limit or line mode are set before this call and survive the
// reset.
void Prepare(QIShapeBase& shape)
{
    shape.SetArea(0, 0, 704, 576);
    shape.Reset();
}

// A click while drawing: the press only counts in state 0, the release fixes the point.
void Click(QIShapeBase& shape, const QPoint& pos)
{
    shape.MouseMoved(pos);
    shape.MousePressed(pos);
    shape.LeftButtonReleased(pos);
}

// A closed outline of five points. Index 0 is the top left corner, 2 the bottom right, and index 4
// repeats index 0.
QList<QPoint> Square(int x0, int y0, int x1, int y1)
{
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1), QPoint(x0, y0)};
}

// Draws the shape once and counts the recorded lines. Drawing an empty shape can also emit its
// request to be drawn, so one test calls this for that effect alone.
int DrawnLines(QIShapeBase& shape)
{
    DrawRecorder device;
    QPainter painter(&device);
    shape.Draw(&painter);
    painter.end();
    return device.lines.size();
}

}  // namespace

// No operator takes part here. Where one would pick a shape by a hit test, the tests set the draw
// state and the current index themselves before they drag. The index tells a drag what to move: a
// corner, an edge or the whole shape.
class TestShapes : public QObject
{
    Q_OBJECT

private slots:
    void SegmentsIntersect_data()
    {
        QTest::addColumn<QLine>("p");
        QTest::addColumn<QLine>("q");
        // The result is 1 for a proper crossing, where each segment passes through the other.
        // Segments that merely touch give 0, and 2 reports an overlap along the same line.
        QTest::addColumn<int>("expected");
        QTest::newRow("collinear, touching at an end") << QLine(0, 0, 10, 0) << QLine(10, 0, 20, 0) << 0;
        QTest::newRow("collinear overlap") << QLine(0, 0, 10, 0) << QLine(5, 0, 20, 0) << 2;
        QTest::newRow("proper crossing") << QLine(0, 0, 10, 10) << QLine(0, 10, 10, 0) << 1;
        QTest::newRow("collinear vertical") << QLine(0, 0, 0, 10) << QLine(0, 5, 0, 20) << 0;
        QTest::newRow("end on the other's middle") << QLine(5, 0, 5, 10) << QLine(0, 0, 10, 0) << 0;
    }
    void SegmentsIntersect()
    {
        QFETCH(QLine, p);
        QFETCH(QLine, q);
        QFETCH(int, expected);
        const int p1[2] = {p.x1(), p.y1()}, p2[2] = {p.x2(), p.y2()};
        const int q1[2] = {q.x1(), q.y1()}, q2[2] = {q.x2(), q.y2()};
        // The leading colons are needed: inside this class the plain name means the test slot
        // itself, not the geometry function.
        QCOMPARE(::SegmentsIntersect(p1, p2, q1, q2), expected);
    }

    void PointInPolygonAndTouch()
    {
        QList<QPoint> square = Square(0, 0, 10, 10);
        QList<QPoint*> polygon;
        // The loop variable is a reference, so the stored addresses are those of the list's own
        // elements. The list must not be changed while the polygon is in use.
        for (QPoint& p : square)
            polygon << &p;
        const int inside[2] = {5, 5}, onEdge[2] = {10, 5}, outside[2] = {15, 5};
        QVERIFY(::PointInPolygon(inside, polygon));
        // A point on the edge does not count as inside, and a polygon without points holds
        // nothing.
        QVERIFY(!::PointInPolygon(onEdge, polygon));
        QVERIFY(!::PointInPolygon(outside, polygon));
        QVERIFY(!::PointInPolygon(inside, {}));

        // The first point lies on the extension of the segment from (0, 0) to (10, 0) and counts
        // as touching. The last one is a single pixel off that line and does not.
        QPoint single(30, 0), a(0, 0), b(10, 0), c(30, 1);
        QVERIFY(::PolylinesTouch({&single}, {&a, &b}));
        QVERIFY(!::PolylinesTouch({&c}, {&a, &b}));
        QVERIFY(!::PolylinesTouch({}, {&a, &b}));

        int normal[2];
        // For this segment of length 100 running down the screen, the normal is 20 long and points
        // to smaller x. A segment without length gives (0, 0) instead of a direction.
        const int p0[2] = {0, 0}, p1[2] = {0, 100};
        ::SegmentNormal(normal, p0, p1);
        QCOMPARE(QPoint(normal[0], normal[1]), QPoint(-20, 0));
        ::SegmentNormal(normal, p0, p0);
        QCOMPARE(QPoint(normal[0], normal[1]), QPoint(0, 0));
    }

    void ShapeRelations()
    {
        QShapeRegion outer, inner, touching, apart, empty;
        outer.SetRegionPoints(Square(0, 0, 100, 100));
        inner.SetRegionPoints(Square(20, 20, 40, 40));
        // This square shares the outer one's top and bottom edges from x 50 to 100 and reaches out
        // to 150, so it neither lies inside nor stays apart.
        touching.SetRegionPoints(Square(50, 0, 150, 100));
        apart.SetRegionPoints(Square(300, 300, 400, 400));
        // The result is seen from the first argument: 0 is apart, 1 touching, 2 means the first
        // holds the second, and 3 the reverse. Swapping the arguments therefore swaps 2 and 3.
        QCOMPARE(QIShapeBase::ShapeRelation(&outer, &inner), 2);
        QCOMPARE(QIShapeBase::ShapeRelation(&inner, &outer), 3);
        QCOMPARE(QIShapeBase::ShapeRelation(&outer, &touching), 1);
        QCOMPARE(QIShapeBase::ShapeRelation(&outer, &apart), 0);
        // An empty shape counts as held by the outer one, not as apart from it.
        QCOMPARE(QIShapeBase::ShapeRelation(&outer, &empty), 2);
        // An open polyline holds nothing, however it bends around a point.
        QShapeLine bent;
        bent.SetLinePoints({QPoint(0, 0), QPoint(10, 10), QPoint(0, 20)});
        QShapeDot beside;
        // Closed into a triangle, the bent line would contain this point, since at y 10 the
        // triangle spans x 0 to 10. The line is open, so both orders give 0.
        beside.SetDotPoint(QPoint(1, 10));
        QCOMPARE(QIShapeBase::ShapeRelation(&bent, &beside), 0);
        QCOMPARE(QIShapeBase::ShapeRelation(&beside, &bent), 0);

        // Siblings that must stay apart: touching fails, apart passes.
        QShapeRegion* parent = new QShapeRegion;
        parent->SetRegionPoints(Square(0, 0, 500, 500));
        QShapeRegion* left = new QShapeRegion;
        QShapeRegion* right = new QShapeRegion;
        left->SetRegionPoints(Square(10, 10, 100, 100));
        right->SetRegionPoints(Square(90, 10, 200, 100));
        parent->AddChildShape(left);
        parent->AddChildShape(right);
        // The required relation is 0, apart. Left ends at x 100 and right begins at 90, so the
        // check fails until right is moved to begin at 150.
        left->SetRelation(0);
        QVERIFY(!left->CheckRelation());
        right->SetRegionPoints(Square(150, 10, 200, 100));
        QVERIFY(left->CheckRelation());
        // A list of its own replaces the siblings.
        QList<QIShapeBase*> others = {&touching};
        // The list holds pointers, so the check sees the new points although the shape was moved
        // after the list was built. The sibling is still apart at this stage, so the failure comes
        // from the list.
        touching.SetRegionPoints(Square(90, 10, 120, 50));
        left->SetRelationShapes(&others);
        QVERIFY(!left->CheckRelation());
        parent->ClearChildShapes();
        QVERIFY(parent->GetChildShapes().isEmpty());
        delete parent;
    }

    void DrawStateChanges()
    {
        QShapeRegion region;
        QList<QPair<int, int>> changes;
        connect(&region, &QIShapeBase::DrawStateChanged, this,
                [&changes](eDrawState current, eDrawState previous) { changes << qMakePair(int(current), int(previous)); });
        region.SetSelectable(false);
        // A shape that is not selectable refuses this state altogether: it stays idle, gets no
        // mark and sends no signal.
        region.SetDrawState(DrawStateSelected);
        QCOMPARE(region.GetDrawState(), DrawStateIdle);
        QCOMPARE(region.GetSelectedMark(), 0);
        QVERIFY(changes.isEmpty());
        region.SetDrawState(DrawStateCompleted);
        region.SetDrawState(DrawStateCompleted);
        // Setting a state the shape already has still sends the signal, here with 2 as both the
        // new and the previous state. The first pair shows the step from idle, -1, to completed,
        // 2.
        QCOMPARE(changes, (QList<QPair<int, int>>{{2, -1}, {2, 2}}));
        region.SetSelectable(true);
        // Dragging counts as selected, so the mark is set without passing through the selected
        // state.
        region.SetDrawState(DrawStateDragging);
        QCOMPARE(region.GetSelectedMark(), 1);
    }

    void VisibilityAndCompleteness()
    {
        QShapeRegion parent;
        parent.SetArea(0, 0, 704, 576);
        parent.SetRegionPoints(Square(10, 10, 300, 300));
        parent.SetDrawState(DrawStateCompleted);
        QShapeRegion* child = new QShapeRegion;
        parent.AddChildShape(child);
        child->Reset();  // waiting for its points: incomplete
        // The parent itself is completed. A visible child that waits for its points is enough to
        // make the parent incomplete.
        QVERIFY(parent.IsIncomplete());
        QCOMPARE(parent.HitTest(QPoint(10, 10), nullptr), &parent);

        // Hiding the shape switches off its whole branch: the waiting child no longer counts,
        // nothing can be hit and nothing is drawn.
        parent.SetVisible(false);
        QVERIFY(!parent.IsIncomplete());
        QCOMPARE(parent.HitTest(QPoint(10, 10), nullptr), nullptr);
        QCOMPARE(DrawnLines(parent), 0);

        parent.SetVisible(true);
        // This hides the parent's own outline alone. The outline can no longer be hit, but the
        // child still counts and keeps the parent incomplete.
        parent.SetSelfVisible(false);
        QVERIFY(parent.IsIncomplete());
        QCOMPARE(parent.HitTest(QPoint(10, 10), nullptr), nullptr);
        parent.ClearChildShapes();
        // Without points the parent would itself be waiting, but its own points do not matter
        // while its outline is hidden, and no child is left to count.
        parent.Reset();
        QVERIFY(!parent.IsIncomplete());
    }

    void HitAtVertexOrOutlineNeverInside()
    {
        QShapeRegion region;
        region.SetRegionPoints(Square(100, 100, 300, 300));
        // The start value 7 is no possible result here, so the compare below proves that the hit
        // test wrote the index.
        int index = 7;
        // This point is 3 and 2 pixels away from corner 2 at (300, 300), near enough to count as
        // that corner.
        QCOMPARE(region.HitTest(QPoint(303, 298), &index), &region);
        QCOMPARE(index, 2);
        // Four pixels below the top edge and far from any corner, this is a hit on the outline,
        // reported as -1.
        QCOMPARE(region.HitTest(QPoint(200, 104), &index), &region);
        QCOMPARE(index, -1);
        QCOMPARE(region.HitTest(QPoint(200, 200), &index), nullptr);
    }

    void ChildLevels()
    {
        QShapeRegion top;
        QShapeRegion* child = new QShapeRegion;
        QShapeRegion* grandchild = new QShapeRegion;
        QShapeRegion stranger;
        top.AddChildShape(child);
        child->AddChildShape(grandchild);
        // The level is the depth below the shape asked: 0 for itself, 1 for a child, 2 for a
        // grandchild, and -1 for a shape that is not in its branch.
        QCOMPARE(top.GetChildLevel(&top), 0);
        QCOMPARE(top.GetChildLevel(grandchild), 2);
        QCOMPARE(top.GetChildLevel(&stranger), -1);
        QVERIFY(top.HasDescendant(grandchild));
        // Taking a child unlinks it without deleting it, and its own children go with it. The
        // child then belongs to the caller, which is why this test deletes it at the end.
        QCOMPARE(top.TakeChildShape(child), child);
        QCOMPARE(child->GetParentShape(), nullptr);
        QVERIFY(!top.HasDescendant(grandchild));
        child->ClearChildShapes();
        delete child;
    }

    void EmptyAutoStartShapeAsksToBeDrawn()
    {
        QShapeLine line;
        QSignalSpy spy(&line, &QIShapeBase::HaveNoPointShape);
        // Drawing is what makes an empty shape send its request, so each frame can ask again until
        // points exist.
        DrawnLines(line);
        QCOMPARE(spy.count(), 1);
        // With the automatic start off, drawing the empty line stays silent and the count remains
        // 1.
        line.SetAutoStart(false);
        DrawnLines(line);
        QCOMPARE(spy.count(), 1);
    }

    void LineOfTwoPoints()
    {
        QShapeLine line;
        // With this limit the second click completes the line by itself, and no right click is
        // needed.
        line.SetMaxPointCount(2);
        Prepare(line);
        Click(line, QPoint(10, 10));
        QCOMPARE(line.GetDrawState(), DrawStateDrawing);
        // The first click stores the point twice: one copy is fixed, the other is the rubber point
        // that follows the mouse from now on.
        QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(10, 10)}));
        line.MouseMoved(QPoint(100, 50));
        line.RightButtonReleased(QPoint(100, 50));  // below the minimum of 2: nothing
        QCOMPARE(line.GetDrawState(), DrawStateDrawing);
        // The second fixed point reaches the limit, so the line is completed and keeps no rubber
        // point.
        Click(line, QPoint(100, 50));
        QCOMPARE(line.GetDrawState(), DrawStateCompleted);
        QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(100, 50)}));
        QCOMPARE(DrawnLines(line), 1);
    }

    void RightClickEndsALongerLine()
    {
        QShapeLine line;
        Prepare(line);
        Click(line, QPoint(10, 10));
        Click(line, QPoint(50, 10));
        line.MouseMoved(QPoint(90, 40));
        // The right click ends the line at its fixed points. The rubber point at (90, 40) is
        // dropped, not added.
        line.RightButtonReleased(QPoint(90, 40));
        QCOMPARE(line.GetDrawState(), DrawStateCompleted);
        QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(10, 10), QPoint(50, 10)}));
    }

    void VerticalLineKeepsItsX()
    {
        QShapeLine line;
        // In mode 2 the first point decides x for the whole line, and later points contribute
        // their y alone.
        line.SetLineMode(2);
        Prepare(line);
        Click(line, QPoint(100, 10));
        // The click at x 180 is stored as (100, 200).
        Click(line, QPoint(180, 200));
        line.MouseMoved(QPoint(20, 300));
        line.RightButtonReleased(QPoint(20, 300));
        QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(100, 10), QPoint(100, 200)}));
        line.SetDrawState(DrawStateSelected);
        line.SetCurrentIndex(1);
        // Of the offset (30, 40) only the vertical part is used, so y goes from 200 to 240 and x
        // stays 100.
        line.MouseDragged(QPoint(100, 200), QPoint(30, 40));
        QCOMPARE(line.GetPoints(), (QList<QPoint>{QPoint(100, 10), QPoint(100, 240)}));
        QCOMPARE(line.GetDrawState(), DrawStateDragging);
        // Releasing the button after a drag returns the line to selected, ready for the next drag.
        line.LeftButtonReleased(QPoint(130, 240));
        QCOMPARE(line.GetDrawState(), DrawStateSelected);
    }

    void RegionClosesOnItsTenthClick()
    {
        QShapeRegion region;
        Prepare(region);
        QList<QPoint> corners;
        for (int i = 0; i < 10; ++i) {
            const double a = 2 * M_PI * i / 10;
            // Ten corners on a circle of radius 200 around (300, 280) stay within the area of 704
            // by 576. They form a convex outline, so no click is refused for crossing an earlier
            // edge.
            corners << QPoint(300 + qRound(200 * qCos(a)), 280 + qRound(200 * qSin(a)));
        }
        for (int i = 0; i < 9; ++i) {
            Click(region, corners[i]);
            QCOMPARE(region.GetDrawState(), DrawStateDrawing);
        }
        Click(region, corners[9]);
        QCOMPARE(region.GetDrawState(), DrawStateCompleted);
        // The tenth click closes the region by itself, and the list then has eleven points: ten
        // corners and a copy of the first.
        QCOMPARE(region.GetPoints(), corners + QList<QPoint>{corners[0]});
    }

    void RegionRightClickAfterThreeCorners()
    {
        QShapeRegion region;
        Prepare(region);
        Click(region, QPoint(100, 100));
        Click(region, QPoint(300, 100));
        Click(region, QPoint(300, 300));
        region.MouseMoved(QPoint(120, 310));
        // The rubber corner at (120, 310) is dropped and a copy of the first corner closes the
        // outline, so three clicks give four points.
        region.RightButtonReleased(QPoint(120, 310));
        QCOMPARE(region.GetDrawState(), DrawStateCompleted);
        QCOMPARE(region.GetPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(300, 100), QPoint(300, 300),
                                                    QPoint(100, 100)}));
    }

    void RegionRefusesACrossingEdge()
    {
        QShapeRegion region;
        Prepare(region);
        Click(region, QPoint(100, 100));
        Click(region, QPoint(300, 100));
        Click(region, QPoint(300, 300));
        Click(region, QPoint(200, 50));  // from (300, 300) across the first edge
        // The new edge would cross the first one, y 100 from x 100 to 300, at x 220. The click is
        // refused, which leaves three fixed corners and the rubber point.
        QCOMPARE(region.GetPoints().size(), 4);
        region.MouseMoved(QPoint(90, 280));
        // A refused click does not stop the drawing. The rubber point follows the mouse again, and
        // the next release at a valid place fixes it.
        QCOMPARE(region.GetPoints().last(), QPoint(90, 280));
        region.LeftButtonReleased(QPoint(90, 280));
        QCOMPARE(region.GetPoints().size(), 5);
    }

    void RegionPointsMustBeClosed()
    {
        QShapeRegion region;
        region.SetRegionPoints(Square(0, 0, 50, 50));
        // Neither list is taken: this one does not end on its first point, and the next one is
        // empty. The region keeps the outline it had.
        region.SetRegionPoints({QPoint(1, 1), QPoint(9, 9), QPoint(1, 9)});
        region.SetRegionPoints({});
        QCOMPARE(region.GetPoints(), Square(0, 0, 50, 50));
    }

    void DraggingTheFirstCornerKeepsTheRegionClosed()
    {
        QShapeRegion region;
        region.SetArea(0, 0, 704, 576);
        region.SetRegionPoints(Square(100, 100, 300, 300));
        region.SetDrawState(DrawStateSelected);
        region.SetCurrentIndex(0);
        // The first corner is stored at both ends of the list, so a drag of index 0 has to move
        // the two copies together, or the outline would come open.
        region.MouseDragged(QPoint(100, 100), QPoint(-20, -10));
        const QList<QPoint> points = region.GetPoints();
        QCOMPARE(points.first(), QPoint(80, 90));
        QCOMPARE(points.last(), QPoint(80, 90));
        // Out of the area is undone.
        region.MouseDragged(QPoint(80, 90), QPoint(-100, 0));
        QCOMPARE(region.GetPoints().first(), QPoint(80, 90));
    }

    void ChildMayNotLeaveItsParent()
    {
        QShapeRegion parent;
        parent.SetArea(0, 0, 704, 576);
        parent.SetRegionPoints(Square(0, 0, 400, 400));
        QShapeDot* dot = new QShapeDot;
        parent.AddChildShape(dot);
        dot->SetDotPoint(QPoint(390, 200));
        dot->SetDrawState(DrawStateSelected);
        dot->SetCurrentIndex(0);
        dot->MouseDragged(QPoint(390, 200), QPoint(5, 1));
        QCOMPARE(dot->GetPoints(), QList<QPoint>{QPoint(395, 201)});
        // The target x of 415 would still fit the area of 704, but the parent ends at 400, so the
        // dot stays where it is.
        dot->MouseDragged(QPoint(395, 201), QPoint(20, 0));
        QCOMPARE(dot->GetPoints(), QList<QPoint>{QPoint(395, 201)});
        // A press outside the parent starts no dot.
        dot->Reset();
        dot->MousePressed(QPoint(500, 100));
        QVERIFY(dot->GetPoints().isEmpty());
        QCOMPARE(dot->GetDrawState(), DrawStateReady);
        // A dot needs one point, so the press alone completes it, with no release.
        dot->MousePressed(QPoint(200, 100));
        QCOMPARE(dot->GetDrawState(), DrawStateCompleted);
        parent.ClearChildShapes();
    }

    void LaneFindsItsSides()
    {
        QShapeLane lane;
        Prepare(lane);
        // The first two clicks make a line down the screen at x 100. The side of the second line
        // is judged against the direction of this one.
        Click(lane, QPoint(100, 100));
        Click(lane, QPoint(100, 300));
        // On the first line's own extension the side is unknown: the click is ignored.
        Click(lane, QPoint(100, 400));
        // Points are counted across both lines. Index 0 and 1 are the first line, so 2 is the
        // start of the second, still waiting after the ignored click.
        QCOMPARE(lane.GetCurrentIndex(), 2);
        QVERIFY(lane.GetLeftLine().isEmpty());
        // Now the side is known. Going down the screen, larger x is on the left hand, so the line
        // at x 200 becomes the left one and the line clicked first becomes the right one.
        Click(lane, QPoint(200, 100));
        QCOMPARE(lane.GetDrawState(), DrawStateDrawing);
        Click(lane, QPoint(200, 300));
        QCOMPARE(lane.GetDrawState(), DrawStateCompleted);
        QCOMPARE(lane.GetLeftLine(), (QList<QPoint>{QPoint(200, 100), QPoint(200, 300)}));
        QCOMPARE(lane.GetRightLine(), (QList<QPoint>{QPoint(100, 100), QPoint(100, 300)}));
        // The outline runs along the first line, back along the second one in reverse, and ends on
        // its starting point. Joined in their own directions, the lines would give an outline that
        // crosses itself.
        QCOMPARE(lane.GetPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(100, 300), QPoint(200, 300),
                                                  QPoint(200, 100), QPoint(100, 100)}));

        // A vertex dragged across the other line is undone.
        lane.SetDrawState(DrawStateSelected);
        // Index 3 is the end of the second line, (200, 300). Moved by -150 it would be at x 50,
        // beyond the other line at x 100, so the step is undone.
        lane.SetCurrentIndex(3);
        lane.MouseDragged(QPoint(200, 300), QPoint(-150, 0));
        QCOMPARE(lane.GetLeftLine().last(), QPoint(200, 300));
        lane.MouseDragged(QPoint(200, 300), QPoint(20, 0));
        QCOMPARE(lane.GetLeftLine().last(), QPoint(220, 300));

        int index = 0;
        // The point is one pixel off in each direction from (200, 100), so the hit reports that
        // vertex by its number across both lines, 2.
        QCOMPARE(lane.HitTest(QPoint(199, 101), &index), &lane);
        QCOMPARE(index, 2);
        QCOMPARE(lane.HitTest(QPoint(100, 200), &index), &lane);
        QCOMPARE(index, -1);
        // The dotted connectors are not part of the lane's hit area.
        QCOMPARE(lane.HitTest(QPoint(150, 100), &index), nullptr);
    }

    void LaneEndedWithRightClicks()
    {
        QShapeLane lane;
        // The limit of three leaves room for another point after two clicks, so in this test each
        // line has to be ended with a right click.
        lane.SetMaxPointCount(3);
        Prepare(lane);
        Click(lane, QPoint(100, 100));
        Click(lane, QPoint(100, 200));
        lane.MouseMoved(QPoint(100, 300));
        // The first line ends at two points; the rubber point goes on as the second line's first.
        lane.RightButtonReleased(QPoint(100, 300));
        QCOMPARE(lane.GetCurrentIndex(), 2);
        // The carried rubber point follows the mouse and already shows in the outline, between the
        // end of the first line and the closing point.
        lane.MouseMoved(QPoint(300, 100));
        QCOMPARE(lane.GetPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(100, 200), QPoint(300, 100),
                                                  QPoint(100, 100)}));
        Click(lane, QPoint(300, 100));
        lane.MouseMoved(QPoint(300, 200));
        lane.RightButtonReleased(QPoint(300, 200));  // one fixed point is below the minimum of two
        QCOMPARE(lane.GetDrawState(), DrawStateDrawing);
        // This is the second fixed point of the second line. With it the right click below is
        // accepted, and the rubber point at (300, 300) is dropped.
        Click(lane, QPoint(300, 200));
        lane.MouseMoved(QPoint(300, 300));
        lane.RightButtonReleased(QPoint(300, 300));
        QCOMPARE(lane.GetDrawState(), DrawStateCompleted);
        QCOMPARE(lane.GetLeftLine(), (QList<QPoint>{QPoint(300, 100), QPoint(300, 200)}));
        QCOMPARE(lane.GetRightLine(), (QList<QPoint>{QPoint(100, 100), QPoint(100, 200)}));
    }

    void LaneSetFromLists()
    {
        QShapeLane lane;
        const QList<QPoint> a = {QPoint(10, 10), QPoint(10, 90)};
        const QList<QPoint> b = {QPoint(50, 10), QPoint(50, 90)};
        // The sides come from the order of the arguments, not from the geometry. Both lines run
        // down the screen, and drawn by clicks the one with the larger x, b, would have been the
        // left one.
        lane.SetLanePoints(a, b);
        QCOMPARE(lane.GetLeftLine(), a);
        QCOMPARE(lane.GetRightLine(), b);
        lane.SetDrawState(DrawStateCompleted);
        lane.SetName(QStringLiteral("Lane1"));
        DrawRecorder device;
        QPainter painter(&device);
        lane.Draw(&painter);
        painter.end();
        // The labels of the sides are drawn before the lane's own name.
        QCOMPARE(device.TextList(), QStringList({"Left", "Right", "Lane1"}));
        // A connector joins the two starting points.
        QVERIFY(device.HasLine(QPoint(10, 10), QPoint(50, 10)));
        int dotted = 0;
        for (const DrawRecorder::Line& l : device.lines)
            dotted += l.pen.style() == Qt::DotLine ? 1 : 0;
        // Dotted pens mark the connectors, one at each end of the lane. The two side lines use
        // another style and do not count.
        QCOMPARE(dotted, 2);
    }

    void RectangleDrawnWithTwoClicks()
    {
        QShapeRectangular rect;
        Prepare(rect);
        Click(rect, QPoint(100, 100));
        rect.MouseMoved(QPoint(200, 150));
        // While drawing, the corner opposite the first click follows the mouse. Corner 2 is the
        // bottom right one here.
        QCOMPARE(rect.GetCorner(2), QPoint(200, 150));
        Click(rect, QPoint(200, 150));
        QCOMPARE(rect.GetDrawState(), DrawStateCompleted);
        // The rectangle keeps two opposite corners, which GetRectPoints returns, and GetPoints
        // gives the closed outline of five points made from them.
        QCOMPARE(rect.GetPoints(), Square(100, 100, 200, 150));
        QCOMPARE(rect.GetCenter(), QPoint(150, 125));
    }

    void RectangleWithoutRatioDoesNotFollow()
    {
        QShapeRectangular rect;
        // In mode 1 the shape follows a fixed ratio. As long as no ratio is set, the second corner
        // stays on the first.
        rect.SetDrawMode(1);
        Prepare(rect);
        Click(rect, QPoint(100, 100));
        rect.MouseMoved(QPoint(200, 150));
        QCOMPARE(rect.GetRectPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(100, 100)}));
        // With a ratio of 1 : 2 the corner lands on the slope.
        rect.SetRatio(1, 2);
        rect.MouseMoved(QPoint(200, 150));
        // The height of 50 is taken from the pointer, and the ratio turns it into a width of 25,
        // so x becomes 125 and not 200.
        QCOMPARE(rect.GetRectPoints().last(), QPoint(125, 150));
    }

    void RectangleCornerDragStopsAtFivePixels()
    {
        QShapeRectangular rect;
        rect.SetArea(0, 0, 704, 576);
        rect.SetRect(100, 100, 200, 200);
        rect.SetDrawState(DrawStateSelected);
        rect.SetCurrentIndex(2);
        // The first argument is where the pointer was before the step, the second is the step
        // itself. The width shrinks from 100 to 10.
        rect.MouseDragged(QPoint(200, 200), QPoint(-90, 0));
        QCOMPARE(rect.GetWidth(), 10);
        // This step would leave a width of 5, which is refused, so the corner stays at x 110.
        rect.MouseDragged(QPoint(110, 200), QPoint(-5, 0));
        QCOMPARE(rect.GetWidth(), 10);
        // Blocked until the pointer is back over corner 2.
        rect.MouseDragged(QPoint(60, 200), QPoint(-1, 0));
        QCOMPARE(rect.GetWidth(), 10);
        // Here the pointer is on the corner again, and the width grows from 10 to 30.
        rect.MouseDragged(QPoint(110, 200), QPoint(20, 0));
        QCOMPARE(rect.GetWidth(), 30);
    }

    void RectangleEdgeMode()
    {
        QShapeRectangular rect;
        rect.SetArea(0, 0, 704, 576);
        // In this mode an edge can be dragged on its own, and the hit test returns negative
        // numbers that tell the edges apart. The right edge is -2.
        rect.SetEdgeMode(1);
        rect.SetRect(100, 100, 200, 200);
        int index = 0;
        QCOMPARE(rect.HitTest(QPoint(201, 150), &index), &rect);
        QCOMPARE(index, -2);
        rect.SetDrawState(DrawStateSelected);
        rect.SetCurrentIndex(index);
        // The right edge moves sideways only: x goes from 200 to 210, and the 7 pixels downwards
        // have no effect.
        rect.MouseDragged(QPoint(200, 150), QPoint(10, 7));
        QCOMPARE(rect.GetRectPoints(), (QList<QPoint>{QPoint(100, 100), QPoint(210, 200)}));
        rect.SetCurrentIndex(0);
        // A corner in edge mode moves the whole rectangle instead of resizing it, so both points
        // shift by (10, 7).
        rect.MouseDragged(QPoint(100, 100), QPoint(10, 7));
        QCOMPARE(rect.GetRectPoints(), (QList<QPoint>{QPoint(110, 107), QPoint(220, 207)}));
    }

    void DoubleRectangleNeedsRoomForItsInner()
    {
        QShapeDRectangular drect;
        Prepare(drect);
        Click(drect, QPoint(100, 100));
        // The outer rectangle is 24 pixels wide here. That is too narrow for the inner one, which
        // stays empty, and the release below therefore does not complete the shape.
        drect.MouseMoved(QPoint(124, 200));
        QVERIFY(drect.GetInnerRect()->GetRectPoints().isEmpty());
        drect.LeftButtonReleased(QPoint(124, 200));
        QCOMPARE(drect.GetDrawState(), DrawStateDrawing);
        drect.MouseMoved(QPoint(150, 200));
        // The new inner rectangle keeps a margin of 10 pixels on each side of the outer one, which
        // is now 50 by 100.
        QCOMPARE(drect.GetInnerRect()->GetRectPoints(), (QList<QPoint>{QPoint(110, 110), QPoint(140, 190)}));
        drect.LeftButtonReleased(QPoint(150, 200));
        QCOMPARE(drect.GetDrawState(), DrawStateCompleted);
        // The inner rectangle that came with the drawing does not hold the shape incomplete.
        QVERIFY(!drect.IsIncomplete());
        double rx = 0, ry = 0;
        drect.GetSizeRatio(&rx, &ry);
        // The inner rectangle measures 30 by 80 inside 50 by 100, which gives 0.6 and 0.8.
        QCOMPARE(rx, 0.6);
        QCOMPARE(ry, 0.8);
        // Its member child is taken out, never deleted.
        QVERIFY(drect.RemoveChildShape(drect.GetInnerRect()));
        QVERIFY(drect.GetChildShapes().isEmpty());
    }

    void DoubleRectangleKeepsItsRatio()
    {
        QShapeDRectangular drect;
        // The outer sides are kept at 1 : 1, and the inner rectangle gets half of the outer size
        // in both directions.
        drect.SetSizeRatio(1, 1, 0.5, 0.5);
        drect.SetDrawMode(1);
        // With the fixed ratio the inner rectangle cannot be selected, so it cannot be edited
        // apart from the outer one.
        QVERIFY(!drect.GetInnerRect()->IsSelectable());
        Prepare(drect);
        Click(drect, QPoint(100, 100));
        // Too small a step (8 pixels or less) is not taken.
        drect.MouseMoved(QPoint(108, 150));
        QCOMPARE(drect.GetCorner(2), QPoint(100, 100));
        drect.MouseMoved(QPoint(200, 180));
        // The height of 80 decides, and the ratio of 1 : 1 makes the width 80 as well. The inner
        // rectangle gets 40 by 40, centred, from 120 to 160.
        QCOMPARE(drect.GetCorner(2), QPoint(180, 180));
        QCOMPARE(drect.GetInnerRect()->GetRectPoints(), (QList<QPoint>{QPoint(120, 120), QPoint(160, 160)}));
        drect.LeftButtonReleased(QPoint(200, 180));
        QCOMPARE(drect.GetDrawState(), DrawStateCompleted);

        // Dragged by a corner in free mode, the outer and the inner corner move together.
        drect.SetDrawMode(0);
        drect.SetDrawState(DrawStateSelected);
        drect.SetCurrentIndex(2);
        drect.MouseDragged(QPoint(180, 180), QPoint(10, 5));
        QCOMPARE(drect.GetCorner(2), QPoint(190, 185));
        QCOMPARE(drect.GetInnerRect()->GetCorner(2), QPoint(170, 165));
        // Shrinking the inner rectangle to 5 pixels is refused for both.
        drect.MouseDragged(QPoint(190, 185), QPoint(-45, 0));
        QCOMPARE(drect.GetCorner(2), QPoint(190, 185));
    }

    void RatioShowsItsBarsOnceLargeEnough()
    {
        QShapeRatio ratio;
        Prepare(ratio);
        Click(ratio, QPoint(100, 100));
        ratio.MouseMoved(QPoint(140, 200));
        QVERIFY(ratio.IsSelfVisible());
        // At 40 by 100 there is no room for the bars yet. The outer outline stays visible, so the
        // operator can see what is being drawn.
        QVERIFY(ratio.GetVerticalBar()->GetRectPoints().isEmpty());
        ratio.LeftButtonReleased(QPoint(140, 200));  // no bars yet: not completed
        QCOMPARE(ratio.GetDrawState(), DrawStateDrawing);
        ratio.MouseMoved(QPoint(200, 200));
        // Once the bars exist they stand for the shape, and its own outline is hidden.
        QVERIFY(!ratio.IsSelfVisible());
        // In a square of 100 pixels each bar is 20 wide, centred, and runs over the full length of
        // the other direction.
        QCOMPARE(ratio.GetVerticalBar()->GetRectPoints(), (QList<QPoint>{QPoint(140, 100), QPoint(160, 200)}));
        QCOMPARE(ratio.GetHorizontalBar()->GetRectPoints(), (QList<QPoint>{QPoint(100, 140), QPoint(200, 160)}));
        ratio.LeftButtonReleased(QPoint(200, 200));
        QCOMPARE(ratio.GetDrawState(), DrawStateCompleted);
    }

    void RatioBarsEditTheRatio()
    {
        QShapeRatio ratio;
        ratio.SetArea(0, 0, 704, 576);
        // After the centre come the width and height of the vertical bar, then those of the
        // horizontal one. The vertical bar covers (290, 200) to (310, 400), the horizontal one
        // (200, 290) to (400, 310).
        ratio.SetCentreRects(300, 300, 20, 200, 200, 20);
        QShapeRectangular* vertical = ratio.GetVerticalBar();
        QShapeRectangular* horizontal = ratio.GetHorizontalBar();
        int index = 0;
        // The vertical bar's right side widens it on both sides.
        QCOMPARE(ratio.HitTest(QPoint(310, 250), &index), vertical);
        vertical->SetCurrentIndex(index);
        vertical->SetDrawState(DrawStateSelected);
        vertical->MouseDragged(QPoint(310, 250), QPoint(5, 3));
        // The step of 5 is mirrored around the centre: the right side goes to 315 and the left one
        // to 285. The vertical part of the offset has no effect.
        QCOMPARE(vertical->GetRectPoints(), (QList<QPoint>{QPoint(285, 200), QPoint(315, 400)}));
        // Its top grows the whole rectangle in height.
        vertical->SetCurrentIndex(-1);
        vertical->MouseDragged(QPoint(300, 200), QPoint(0, -10));
        // Moving the top up by 10 also moves the bottom down by 10, so 200 becomes 220 for the bar
        // and the whole shape alike.
        QCOMPARE(ratio.GetHeight(), 220);
        QCOMPARE(vertical->GetHeight(), 220);
        // Narrower than 11 pixels is refused.
        vertical->SetCurrentIndex(-2);
        // Both sides would move in by 10, which leaves 10 of the 30 pixels, so the step is
        // refused.
        vertical->MouseDragged(QPoint(315, 250), QPoint(-10, 0));
        QCOMPARE(vertical->GetWidth(), 30);
        // A bar's corner moves the whole shape.
        horizontal->SetDrawState(DrawStateSelected);
        horizontal->SetCurrentIndex(0);
        const QPoint before = ratio.GetCenter();
        horizontal->MouseDragged(QPoint(200, 290), QPoint(7, 9));
        // Ratio shape and bar must shift by the same offset, or the bars would no longer be
        // centred in their shape.
        QCOMPARE(ratio.GetCenter(), before + QPoint(7, 9));
        QCOMPARE(horizontal->GetCenter(), before + QPoint(7, 9));
    }

    void ImitaterDrawsRegionsAndLanesOnly()
    {
        QShapeRegion region;
        region.SetRegionPoints(Square(10, 10, 50, 50));
        QShapeLine line;
        line.SetLinePoints({QPoint(0, 0), QPoint(30, 30)});
        QShapeImitater imitater;
        imitater.SetName(QStringLiteral("Copy"));
        imitater.SetColor(QColor(200, 0, 0));
        // A line is not a kind the imitater draws, so the frame stays empty.
        imitater.SetImitatedShape(&line);
        QCOMPARE(DrawnLines(imitater), 0);
        imitater.SetImitatedShape(&region);
        DrawRecorder device;
        QPainter painter(&device);
        imitater.Draw(&painter);
        painter.end();
        // The four edges come from the region's points, but colour and name are the imitater's
        // own.
        QCOMPARE(device.lines.size(), 4);
        QCOMPARE(device.lines[0].pen.color(), QColor(200, 0, 0));
        QCOMPARE(device.TextList(), QStringList({"Copy"}));
        // The imitater holds no points, yet it does not count as waiting for them, and it cannot
        // be hit, even on a corner of the region it draws.
        QVERIFY(imitater.GetPoints().isEmpty());
        QVERIFY(!imitater.IsIncomplete());
        QCOMPARE(imitater.HitTest(QPoint(10, 10), nullptr), nullptr);
    }
};

// Supplies main() with an application object and runs the slots above. The moc output has to be
// included here because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestShapes)
#include "tst_shapes.moc"
