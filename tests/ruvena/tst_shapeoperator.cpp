// The shape operator: the draw queue and its hints, selection, removal with children, and painting on another
// thread while the GUI thread edits.
#include <QImage>
#include <QPointer>
#include <QtTest>
#include <atomic>
#include <thread>

#include "Drawing/qshapedrectangular.h"
#include "Drawing/qshapeoperator.h"
#include "Drawing/qshaperatio.h"
#include "Drawing/qshaperectangular.h"
#include "Drawing/qshaperegion.h"
#include "ruvena/drawrecorder.h"

namespace {

// Runs one complete Paint on a recording device and returns the texts it drew, in drawing order.
// Painting also has an effect on the operator: a frame that finds an empty shape sends the request
// to draw it, so some tests call this and drop the result.
QStringList PaintedTexts(QShapeOperator& op)
{
    DrawRecorder device;
    QPainter painter(&device);
    op.Paint(&painter);
    painter.end();
    return device.TextList();
}

// Corners run top left, top right, bottom right, bottom left, and the first is repeated at the
// end, because a region takes its points only as a closed list. Corner indexes 0 to 3 in the tests
// follow this order.
QList<QPoint> Square(int x0, int y0, int x1, int y1)
{
    return {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1), QPoint(x0, y0)};
}

void Click(QShapeOperator& op, const QPoint& pos)
{
    op.MouseMoved(pos);
    op.MousePressed(pos);
    op.LeftButtonReleased(pos);
}

// The region is created on the heap with no owner. A test hands it to an operator, whose
// RemoveShape or RemoveChildShape deletes it. Having points from the start, it does not ask to be
// drawn.
QShapeRegion* NewRegion(const QList<QPoint>& points)
{
    QShapeRegion* region = new QShapeRegion;
    region->SetRegionPoints(points);
    return region;
}

}  // namespace

// Each test builds its own operator, so no queue, selection or shape carries over from one slot to
// the next.
class TestShapeOperator : public QObject
{
    Q_OBJECT

private slots:
    void QueueOffersEmptyShapesOneAfterAnother()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeRectangular a, b;
        a.SetName(QStringLiteral("A"));
        b.SetName(QStringLiteral("B"));
        op.AddShape(&a);
        op.AddShape(&b);
        // Empty shapes ask to be drawn from the frame; drawing starts once the GUI thread gets the request.
        QVERIFY(PaintedTexts(op).isEmpty());
        // The waiting macro runs the event loop, which is what delivers the request sent by the
        // Paint above. An immediate compare would still find no current shape.
        QTRY_COMPARE_WITH_TIMEOUT(op.GetCurrentShape(), &a, 5000);
        // The shape being drawn stays at the head of the queue while the next one waits behind it.
        QCOMPARE(op.GetDrawQueue(), (QList<QIShapeBase*>{&a, &b}));
        QCOMPARE(PaintedTexts(op), QStringList({"Please draw A"}));
        QVERIFY(op.IsDrawing());
        QVERIFY(op.HasIncompleteShape());

        // Two clicks on opposite corners finish a rectangle, here from (100, 100) to (200, 150).
        Click(op, QPoint(100, 100));
        Click(op, QPoint(200, 150));
        QCOMPARE(a.GetDrawState(), DrawStateCompleted);
        // The shape's own label, then the hint.
        QCOMPARE(PaintedTexts(op), QStringList({"A", "Draw Completed!"}));
        // A stays current for a while after it is completed, which gives the completion hint a
        // frame to appear in. The change to B therefore has to be waited for.
        QTRY_COMPARE_WITH_TIMEOUT(op.GetCurrentShape(), &b, 5000);
        QCOMPARE(a.GetDrawState(), DrawStateIdle);
        QCOMPARE(PaintedTexts(op), QStringList({"A", "Please draw B"}));
        // Green is the colour of the current shape, and blue that of the others.
        QCOMPARE(b.GetColor(), QColor(0, 255, 0));
        QCOMPARE(a.GetColor(), QColor(0, 125, 255));
        // The rectangles are declared after the operator and so are destroyed before it. Clear
        // makes the operator forget them while they still exist.
        op.Clear();
    }

    void LateRequestKeepsWhatWasDrawnMeanwhile()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeRegion region;
        op.AddShape(&region);
        PaintedTexts(op);
        QTRY_COMPARE_WITH_TIMEOUT(op.GetCurrentShape(), &region, 5000);
        // A frame asks again while the region is still empty; the operator clicks before that request arrives.
        PaintedTexts(op);
        // No events are processed between the Paint above and these clicks, so the second request
        // is still pending when the region gets its first points.
        Click(op, QPoint(100, 100));
        Click(op, QPoint(200, 100));
        QCoreApplication::processEvents();
        // Two fixed corners plus the rubber point that follows the mouse make three. Had the late
        // request restarted the drawing, the list would be empty.
        QCOMPARE(region.GetPoints().size(), 3);
        QCOMPARE(region.GetDrawState(), DrawStateDrawing);
        // Asked directly, the operator still draws a shape anew.
        op.StartDrawShape(&region);
        QVERIFY(region.GetPoints().isEmpty());
        QCOMPARE(region.GetDrawState(), DrawStateReady);
        op.Clear();
    }

    void PressOnEmptySpaceIdlesTheCurrentShape()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeRegion* region = NewRegion(Square(100, 100, 300, 300));
        op.AddShape(region);
        QList<QIShapeBase*> changes;
        connect(&op, &QShapeOperator::CurShapeChanged, this,
                [&changes](QIShapeBase* current, QIShapeBase*) { changes << current; });
        // The point lies 100 pixels from the nearest corners, so the hit is on the outline and the
        // current index is -1, not a corner number.
        op.MousePressed(QPoint(300, 200));  // on its right edge
        QCOMPARE(op.GetCurrentShape(), region);
        QCOMPARE(region->GetDrawState(), DrawStateSelected);
        QCOMPARE(region->GetCurrentIndex(), -1);
        QCOMPARE(changes, QList<QIShapeBase*>{region});
        // With index -1 the drag moves the whole region: its first corner goes from x 100 to 110.
        op.MouseDragged(QPoint(300, 200), QPoint(10, 0));
        QCOMPARE(region->GetPoints().first(), QPoint(110, 100));
        op.LeftButtonReleased(QPoint(310, 200));
        // The state is set by hand to bring up the completion hint without drawing. The region has
        // no name, so the hint is the only text in the frame.
        region->SetDrawState(DrawStateCompleted);
        QCOMPARE(PaintedTexts(op), QStringList({"Draw Completed!"}));
        // The region now spans x 110 to 310, so this press hits nothing. The region remains the
        // current shape but falls back to idle, and its hint disappears.
        op.MousePressed(QPoint(600, 500));
        QCOMPARE(op.GetCurrentShape(), region);
        QCOMPARE(region->GetDrawState(), DrawStateIdle);
        QVERIFY(PaintedTexts(op).isEmpty());
        QVERIFY(!op.IsDrawing());
        QVERIFY(op.RemoveShape(region));
    }

    void RemovingAShapeThatHoldsTheCurrentOne()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeRegion* first = NewRegion(Square(10, 10, 300, 300));
        QShapeRegion* child = NewRegion(Square(50, 50, 100, 100));
        QShapeRegion* grandchild = NewRegion(Square(60, 60, 70, 70));
        QShapeRegion* second = NewRegion(Square(400, 10, 600, 300));
        op.AddShape(first);
        op.AddShape(second);
        // The returned value is the child's index in its parent, 0 for the first one.
        QCOMPARE(op.AddChildShape(first, child), 0);
        op.AddChildShape(child, grandchild);
        QVERIFY(op.ContainsShape(grandchild));
        op.SetCurrentShape(grandchild);
        // A QPointer turns null when its object is destroyed, so these three show the deletion
        // without touching freed memory.
        QPointer<QIShapeBase> watchChild(child), watchGrandchild(grandchild), watchFirst(first);

        // The current shape is two levels below the removed one. The whole branch is deleted, so
        // the selection has to move out of it, here to the remaining top shape.
        QVERIFY(op.RemoveShape(first));
        QVERIFY(watchFirst.isNull());
        QVERIFY(watchChild.isNull());
        QVERIFY(watchGrandchild.isNull());
        QCOMPARE(op.GetCurrentShape(), second);
        QCOMPARE(op.GetShapeCount(), 1);
        QVERIFY(!op.RemoveShape(first == nullptr ? second : nullptr));
        // Valid indexes run from 0 to the count minus one. The count itself and -1 give null.
        QCOMPARE(op.GetShape(op.GetShapeCount()), nullptr);
        QCOMPARE(op.GetShape(-1), nullptr);
        QCOMPARE(op.GetShape(0), second);
        // The operator only forgets its shapes when it goes; the last one is removed (and deleted) here.
        QVERIFY(op.RemoveShape(second));
    }

    void RemovingTheCurrentChildSelectsItsSibling()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeRegion* parent = NewRegion(Square(10, 10, 400, 400));
        QShapeRegion* a = NewRegion(Square(20, 20, 50, 50));
        QShapeRegion* b = NewRegion(Square(100, 100, 150, 150));
        op.AddShape(parent);
        op.AddChildShape(parent, a);
        op.AddChildShape(parent, b);
        op.SetCurrentShape(a);
        QVERIFY(op.RemoveChildShape(parent, a));
        // The selection goes to a remaining sibling first, then to the parent once no sibling is
        // left, and to null when the last top shape is gone.
        QCOMPARE(op.GetCurrentShape(), b);
        QVERIFY(!op.RemoveChildShape(parent, a == nullptr ? b : nullptr));
        QVERIFY(op.RemoveChildShape(parent, b));
        QCOMPARE(op.GetCurrentShape(), parent);
        QVERIFY(op.RemoveShape(parent));
        QCOMPARE(op.GetCurrentShape(), nullptr);
    }

    void RemovingShapesWhoseChildrenAreMembers()
    {
        // The inner rectangle and the bars live inside their shapes: removal takes them out and deletes only
        // the children that were added from outside.
        QShapeOperator op;
        op.SetArea(0, 0, 704, 576);
        QShapeDRectangular* drect = new QShapeDRectangular;
        drect->SetRects(10, 10, 300, 300, 50, 50, 100, 100);
        QShapeRatio* ratio = new QShapeRatio;
        ratio->SetCentreRects(500, 300, 20, 200, 150, 20);
        op.AddShape(drect);
        op.AddShape(ratio);
        QShapeRegion* extra = NewRegion(Square(150, 150, 200, 200));
        op.AddChildShape(drect, extra);
        QPointer<QIShapeBase> watchExtra(extra), watchDrect(drect), watchRatio(ratio);
        // A bar is a member of the ratio shape, so removing that shape must also move the
        // selection off the bar.
        op.SetCurrentShape(ratio->GetHorizontalBar());

        // The child from outside is deleted, while the inner rectangle is merely unlinked.
        // Deleting a member would free memory that was never allocated on its own and destroy it a
        // second time with its owner.
        QVERIFY(op.RemoveChildShapes(drect));
        QVERIFY(watchExtra.isNull());
        QVERIFY(drect->GetChildShapes().isEmpty());
        QVERIFY(op.RemoveShape(ratio));
        QVERIFY(watchRatio.isNull());
        QCOMPARE(op.GetCurrentShape(), drect);
        QVERIFY(op.RemoveShape(drect));
        QVERIFY(watchDrect.isNull());
        QCOMPARE(op.GetShapeCount(), 0);
    }

    void ClearForgetsWithoutDeleting()
    {
        QShapeOperator op;
        QShapeRegion a, b;
        a.SetRegionPoints(Square(10, 10, 50, 50));
        // These regions live on the stack, which works because Clear drops them from the operator
        // without deleting them.
        QCOMPARE(op.AddShapes({&a, &b}), 2);
        QCOMPARE(op.AddShape(nullptr), -1);
        op.SetCurrentShape(&a);
        a.SetDrawState(DrawStateSelected);
        // The spy is created after the selection was made, so its single count belongs to Clear.
        QSignalSpy changed(&op, &QShapeOperator::CurShapeChanged);
        op.Clear();
        QCOMPARE(op.GetShapeCount(), 0);
        QCOMPARE(op.GetCurrentShape(), nullptr);
        QCOMPARE(changed.count(), 1);
        // Clear takes the selected shape back to idle but leaves its five points alone.
        QCOMPARE(a.GetDrawState(), DrawStateIdle);
        QCOMPARE(a.GetPoints().size(), 5);
        // A forgotten shape no longer starts drawing through this operator.
        op.StartDrawShape(&b);
        QVERIFY(op.GetDrawQueue().isEmpty());
    }

    void SelectionShowsInTheFramesColours()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 200, 200);
        QShapeRegion* first = NewRegion(Square(20, 20, 80, 80));
        QShapeRegion* second = NewRegion(Square(120, 120, 180, 180));
        op.AddShapes({first, second});
        // Each call paints on a fresh black image, so a pixel can only have its colour from that
        // one frame.
        auto frame = [&op]() {
            QImage image(200, 200, QImage::Format_RGB32);
            image.fill(Qt::black);
            QPainter painter(&image);
            op.Paint(&painter);
            painter.end();
            return image;
        };
        op.SetCurrentShape(second);
        QImage image = frame();
        // The first two pixels lie on the top edges of the two regions. The third is inside the
        // first region and stays black, since a region is not filled.
        QCOMPARE(image.pixelColor(50, 20), QColor(0, 125, 255));
        QCOMPARE(image.pixelColor(150, 120), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));
        // One pixel below the top edge at y 20 still counts as a hit.
        op.MousePressed(QPoint(50, 21));
        QCOMPARE(op.GetCurrentShape(), first);
        image = frame();
        QCOMPARE(image.pixelColor(50, 20), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(150, 120), QColor(0, 125, 255));
        // The selected region shows squares at its corners.
        QCOMPARE(image.pixelColor(17, 23), QColor(0, 255, 0));
        QCOMPARE(image.pixelColor(117, 123), QColor(Qt::black));
        QVERIFY(op.RemoveShape(first));
        QVERIFY(op.RemoveShape(second));
    }

    void PaintsOnAnotherThreadWhileTheGuiEdits()
    {
        QShapeOperator op;
        op.SetArea(0, 0, 400, 300);
        QShapeRegion* region = NewRegion(Square(50, 50, 150, 150));
        op.AddShape(region);
        // Both values are shared between the two threads, so they are atomic. The loop reads the
        // flag before each frame.
        std::atomic<bool> stop(false);
        std::atomic<int> frames(0);
        std::thread renderer([&] {
            QImage frame(400, 300, QImage::Format_RGB32);
            while (!stop) {
                QPainter painter(&frame);
                op.Paint(&painter);
                ++frames;
            }
        });
        for (int i = 0; i < 300; ++i) {
            // The right edge varies from 250 to 289 and the left one stays at 200, so the extra
            // region is never under the press at x 150.
            QShapeRegion* extra = NewRegion(Square(200, 50, 250 + i % 40, 100));
            op.AddShape(extra);
            op.MousePressed(QPoint(150, 100));
            // The steps alternate between -1 and +1, so the edge moves between x 150 and 149 and
            // the next press hits it again. After 300 rounds the region is back where it began.
            op.MouseDragged(QPoint(150, 100), QPoint(i % 2 ? 1 : -1, 0));
            op.LeftButtonReleased(QPoint(150, 100));
            // This deletes a shape that the other thread may be about to paint. The operator has
            // to keep removal and painting apart.
            QVERIFY(op.RemoveShape(extra));
        }
        // More than ten frames must be counted, so the test cannot pass with a renderer that
        // hardly ran.
        QTRY_VERIFY_WITH_TIMEOUT(frames > 10, 5000);
        stop = true;
        // The thread uses the operator and the counters by reference, so it must have ended before
        // they go out of scope.
        renderer.join();
        QCOMPARE(op.GetShapeCount(), 1);
        QVERIFY(op.RemoveShape(region));
    }
};

// The macro supplies main() with an application object, which the event loop and painting need.
// The moc output is included below because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestShapeOperator)
#include "tst_shapeoperator.moc"
