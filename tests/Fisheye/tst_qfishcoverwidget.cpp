// The calibration point marker over a video area, offscreen: drags inside and outside the lens circle, the
// drag distance, zoomed pictures (corners and edge crossings), following the area and showing only the part
// over it, the two looks, and a committed marker letting clicks through to the video beneath.

#include <cmath>
#include <memory>

#include <QBitmap>
#include <QSignalSpy>
#include <QtTest>

#include "Fisheye/qfishcoverwidget.h"
#include "RealPlayCtrl/iplayctrllistener.h"
#include "RealPlayCtrl/qvideoplaydlg.h"

namespace {

constexpr int kMarker = 35;
constexpr int kHalf = kMarker / 2;

// A video window inside the area: keeps where it was pressed.
class PressRecorder : public QWidget
{
public:
    using QWidget::QWidget;
    QList<QPoint> presses;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses << event->pos(); }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// What the video area tells of mouse presses on its windows.
class PressListener : public IPlayCtrlListener
{
public:
    QList<QPoint> presses;
    int OnMousePress(int, int x, int y, void*) override
    {
        presses << QPoint(x, y);
        return 0;
    }
};

QPoint Centre(const QFishCoverWidget& marker)
{
    return marker.pos() + QPoint(kHalf, kHalf);
}

// The normalised distance of a point from the picture centre.
double FromCentre(const QPoint& normalised)
{
    return std::hypot(double(normalised.x() - 4096), double(normalised.y() - 4096));
}

} // namespace

class TestQFishCoverWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dragInsideFollowsThePointer();
    void dragOutsideEndsOnTheCircle_data();
    void dragOutsideEndsOnTheCircle();
    void shortDragAndOtherButtonsMoveNothing();
    void zoomedPictureKeepsTheMarkerInTheArea_data();
    void zoomedPictureKeepsTheMarkerInTheArea();
    void followsTheAreaAndShowsOnlyItsPartOverIt();
    void looksOfEditableAndCommitted();
    void committedMarkerLetsClicksThrough();
    void clickThroughReachesTheVideoWindow();

private:
    // A marker over the area, editable, its centre at the area point.
    QFishCoverWidget* NewMarker(const QPoint& areaPoint, bool editable = true);
    QRect Bound() const { return QRect(m_area->mapToGlobal(QPoint(0, 0)), m_area->size()); }
    // A left-button drag of the marker: pressed at its centre, the pointer moved by the offset, released.
    static void Drag(QFishCoverWidget* marker, const QPoint& offset, Qt::MouseButton button = Qt::LeftButton);

    std::unique_ptr<QWidget> m_window;
    QWidget* m_area = nullptr;
    PressRecorder* m_video = nullptr;
};

void TestQFishCoverWidget::init()
{
    m_window.reset(new QWidget);
    m_window->move(100, 100);
    m_window->resize(420, 420);
    m_area = new QWidget(m_window.get());
    m_area->setGeometry(10, 10, 400, 400);
    m_video = new PressRecorder(m_area);
    m_video->setGeometry(0, 0, 400, 400);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestQFishCoverWidget::cleanup()
{
    m_window.reset();
    m_area = nullptr;
    m_video = nullptr;
}

QFishCoverWidget* TestQFishCoverWidget::NewMarker(const QPoint& areaPoint, bool editable)
{
    auto* marker = new QFishCoverWidget(m_area);
    marker->resize(kMarker, kMarker);
    marker->SetBoundRect(Bound());
    marker->SetEditable(editable);
    marker->MoveCoverTo(m_area->mapToGlobal(areaPoint) - QPoint(kHalf, kHalf));
    marker->show();
    return marker;
}

void TestQFishCoverWidget::Drag(QFishCoverWidget* marker, const QPoint& offset, Qt::MouseButton button)
{
    const QPoint press(kHalf, kHalf);
    QTest::mousePress(marker, button, Qt::NoModifier, press);
    const QPoint to = press + offset;
    QMouseEvent move(QEvent::MouseMove, to, marker->mapToGlobal(to), Qt::NoButton, button, Qt::NoModifier);
    QApplication::sendEvent(marker, &move);
    QTest::mouseRelease(marker, button, Qt::NoModifier, marker->mapFromGlobal(marker->mapToGlobal(to)));
}

void TestQFishCoverWidget::dragInsideFollowsThePointer()
{
    QFishCoverWidget* marker = NewMarker(QPoint(200, 200));
    QCOMPARE(Centre(*marker), Bound().topLeft() + QPoint(200, 200));
    QCOMPARE(marker->GetCoordinatePos(), QPoint(4096, 4096));

    QSignalSpy moved(marker, &QFishCoverWidget::moved);
    Drag(marker, QPoint(40, -30));
    QCOMPARE(Centre(*marker), Bound().topLeft() + QPoint(240, 170));
    QVERIFY(!moved.isEmpty());
    // 8192 units per 400 pixels, multiplied before the division.
    const QPoint expected(240 * 8192 / 400, 170 * 8192 / 400);
    QCOMPARE(moved.last().at(0).toPoint(), expected);
    QCOMPARE(marker->GetCoordinatePos(), expected);
}

void TestQFishCoverWidget::dragOutsideEndsOnTheCircle_data()
{
    QTest::addColumn<QSize>("area");
    QTest::addColumn<QPoint>("offset"); // pointer travel from the area's centre
    QTest::newRow("right") << QSize(400, 400) << QPoint(600, 0);
    QTest::newRow("up and left") << QSize(400, 400) << QPoint(-300, -300);
    QTest::newRow("down, a little right") << QSize(400, 400) << QPoint(90, 900);
    QTest::newRow("wide area, far out") << QSize(400, 200) << QPoint(-2000, 700);
    // A small area and a pointer very far away: the squared distance must not overflow.
    QTest::newRow("small area, pointer far away") << QSize(40, 40) << QPoint(2000000, -1500000);
}

void TestQFishCoverWidget::dragOutsideEndsOnTheCircle()
{
    QFETCH(QSize, area);
    QFETCH(QPoint, offset);
    m_area->resize(area);
    m_video->resize(area);
    QFishCoverWidget* marker = NewMarker(QPoint(area.width() / 2, area.height() / 2));
    Drag(marker, offset);

    const QPoint at = marker->GetCoordinatePos();
    // The marker lands on whole pixels, mapped there and back through slightly different scales.
    const double pixel = 8192.0 / qMin(area.width(), area.height());
    const double tolerance = pixel * 3;
    QVERIFY2(qAbs(FromCentre(at) - 4094) <= tolerance,
             qPrintable(QStringLiteral("(%1, %2)").arg(at.x()).arg(at.y())));
    // On the line from the picture centre towards the pointer (in normalised units of the area).
    const double wanted = std::atan2(double(offset.y()) * 8192 / area.height(), double(offset.x()) * 8192 / area.width());
    const double got = std::atan2(double(at.y() - 4096), double(at.x() - 4096));
    QVERIFY2(qAbs(wanted - got) < tolerance / 4094 + 0.01, qPrintable(QStringLiteral("%1 vs %2").arg(got).arg(wanted)));
    QVERIFY(Bound().contains(Centre(*marker)));
}

void TestQFishCoverWidget::shortDragAndOtherButtonsMoveNothing()
{
    QFishCoverWidget* marker = NewMarker(QPoint(200, 200));
    const QPoint start = marker->pos();
    QSignalSpy moved(marker, &QFishCoverWidget::moved);
    const int distance = QApplication::startDragDistance();
    QVERIFY(distance > 2);

    Drag(marker, QPoint(distance - 2, 1));
    Drag(marker, QPoint(80, 80), Qt::RightButton);
    QCOMPARE(marker->pos(), start);
    QVERIFY(moved.isEmpty());

    // Once the distance is reached the marker moves at once, by the whole travel.
    Drag(marker, QPoint(distance, 0));
    QCOMPARE(marker->pos(), start + QPoint(distance, 0));
    QCOMPARE(moved.count(), 1);
}

void TestQFishCoverWidget::zoomedPictureKeepsTheMarkerInTheArea_data()
{
    QTest::addColumn<QRect>("zoom");     // the part of the picture the area shows
    QTest::addColumn<QPoint>("offset");  // pointer travel from the area's centre
    QTest::addColumn<QPoint>("centre");  // where the marker's centre ends, in area pixels
    // The middle of the picture: the circle crosses none of the area's edges.
    QTest::newRow("middle, far up-left: top-left corner") << QRect(2048, 2048, 4096, 4096) << QPoint(-3000, -3000)
                                                         << QPoint(0, 0);
    QTest::newRow("middle, far left: top-left corner") << QRect(2048, 2048, 4096, 4096) << QPoint(-5000, -100)
                                                      << QPoint(0, 0);
    QTest::newRow("middle, far down-right: bottom-right corner") << QRect(2048, 2048, 4096, 4096)
                                                                << QPoint(3000, 3000) << QPoint(399, 399);
    QTest::newRow("middle, far down: bottom-right corner") << QRect(2048, 2048, 4096, 4096) << QPoint(100, 5000)
                                                          << QPoint(399, 399);
    // Upper part, shifted right: the circle crosses the left edge at normalised y 1417.
    QTest::newRow("upper part, far left: where the circle crosses the edge")
        << QRect(1000, 0, 4096, 4096) << QPoint(-5000, 0) << QPoint(0, 138);
}

void TestQFishCoverWidget::zoomedPictureKeepsTheMarkerInTheArea()
{
    QFETCH(QRect, zoom);
    QFETCH(QPoint, offset);
    QFETCH(QPoint, centre);
    QFishCoverWidget* marker = NewMarker(QPoint(200, 200));
    marker->SetCoordinateRect(zoom);
    Drag(marker, offset);
    QCOMPARE(Centre(*marker) - Bound().topLeft(), centre);
}

void TestQFishCoverWidget::followsTheAreaAndShowsOnlyItsPartOverIt()
{
    // Centred on the left edge: only the right half is over the area.
    QFishCoverWidget* marker = NewMarker(QPoint(0, 200));
    QCOMPARE(marker->GetDisplayRect(), QRect(kHalf, 0, kMarker - kHalf, kMarker));
    QVERIFY(marker->GetDisplayRect().contains(marker->mask().boundingRect()));

    // The area moves: a shown marker moves with it, a hidden one stays.
    QFishCoverWidget* hidden = NewMarker(QPoint(100, 100));
    hidden->hide();
    const QPoint hiddenAt = hidden->pos();
    const QPoint before = marker->pos();
    const QPoint boundBefore = Bound().topLeft();
    m_window->move(m_window->pos() + QPoint(30, 20));
    QTRY_COMPARE(Bound().topLeft(), boundBefore + QPoint(30, 20));
    marker->SetBoundRect(Bound());
    hidden->SetBoundRect(Bound());
    QCOMPARE(marker->pos(), before + QPoint(30, 20));
    QCOMPARE(hidden->pos(), hiddenAt);

    // Shown again, it is brought back over the area.
    hidden->move(Bound().topLeft() - QPoint(200, 200));
    hidden->show();
    QVERIFY(Bound().contains(Centre(*hidden)));
}

void TestQFishCoverWidget::looksOfEditableAndCommitted()
{
    QFishCoverWidget* marker = NewMarker(QPoint(200, 200));
    QFishCoverWidget* fixed = NewMarker(QPoint(100, 100), false);
    const QPoint inside(6, 8);  // in the see-through box, away from the cross
    const QPoint cross(kHalf, kHalf);
    QVERIFY(marker->mask().contains(inside));
    QVERIFY(marker->mask().contains(cross));

    // Committed, the frame stands still in its first phase around the cross, the box no longer shown: the
    // look of a marker that was never editable.
    marker->SetEditable(false);
    QVERIFY(!marker->mask().contains(inside));
    QVERIFY(marker->mask().contains(cross));
    QCOMPARE(marker->mask(), fixed->mask());

    // While another marker's frame runs, the committed one stays still.
    QFishCoverWidget* running = NewMarker(QPoint(300, 300));
    const QRegion first = running->mask();
    QTRY_VERIFY(running->mask() != first);
    QCOMPARE(marker->mask(), fixed->mask());
}

void TestQFishCoverWidget::committedMarkerLetsClicksThrough()
{
    QFishCoverWidget* placed = NewMarker(QPoint(120, 150));
    QFishCoverWidget* never = NewMarker(QPoint(300, 300), false);

    // Being placed, the marker takes the click itself.
    QTest::mouseClick(placed, Qt::LeftButton, Qt::NoModifier, QPoint(kHalf, kHalf));
    QVERIFY(m_video->presses.isEmpty());

    placed->SetEditable(false);
    QVERIFY(placed->isVisible());
    QCOMPARE(Centre(*placed) - Bound().topLeft(), QPoint(120, 150));
    QVERIFY(placed->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QVERIFY(placed->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput));
    // Where the platform still hands it a click, it reaches the video window beneath, at the same spot.
    QTest::mouseClick(placed, Qt::LeftButton, Qt::NoModifier, QPoint(kHalf + 3, kHalf - 2));
    QCOMPARE(m_video->presses, QList<QPoint>{QPoint(123, 148)});
    QCOMPARE(m_video->releases, 1);

    // A marker that was never editable keeps its window as it is: it gets the click and ignores it.
    QVERIFY(!never->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QTest::mouseClick(never, Qt::LeftButton, Qt::NoModifier, QPoint(kHalf, kHalf));
    QCOMPARE(m_video->presses.size(), 1);
    QSignalSpy moved(never, &QFishCoverWidget::moved);
    Drag(never, QPoint(50, 50));
    QVERIFY(moved.isEmpty());

    // Editable again, it takes the mouse back.
    placed->SetEditable(true);
    QVERIFY(!placed->windowFlags().testFlag(Qt::WindowTransparentForInput));
    QTest::mouseClick(placed, Qt::LeftButton, Qt::NoModifier, QPoint(kHalf, kHalf));
    QCOMPARE(m_video->presses.size(), 1);
}

void TestQFishCoverWidget::clickThroughReachesTheVideoWindow()
{
    // The live video area of the dialogs under a committed marker: its window reports the press.
    QWidget window;
    window.resize(400, 300);
    auto* area = new QVideoPlayDlg(&window);
    area->SetSplitNum(1);
    area->resize(400, 300);
    PressListener listener;
    area->AddPlayCtrlListener(&listener);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* surface = reinterpret_cast<QWidget*>(quintptr(area->GetWndHandle(0)));
    QVERIFY(surface != nullptr);

    auto* marker = new QFishCoverWidget(area);
    marker->resize(kMarker, kMarker);
    marker->SetBoundRect(QRect(surface->mapToGlobal(QPoint(0, 0)), surface->size()));
    marker->SetEditable(true);
    marker->MoveCoverTo(surface->mapToGlobal(QPoint(150, 100)) - QPoint(kHalf, kHalf));
    marker->show();
    marker->SetEditable(false);

    QTest::mouseClick(marker, Qt::LeftButton, Qt::NoModifier, QPoint(kHalf, kHalf));
    QCOMPARE(listener.presses, QList<QPoint>{QPoint(150, 100)});
    area->RemovePlayCtrlListener(&listener);
}

QTEST_MAIN(TestQFishCoverWidget)
#include "tst_qfishcoverwidget.moc"
