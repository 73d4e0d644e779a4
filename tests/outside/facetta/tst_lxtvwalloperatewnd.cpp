// The TV-wall canvas base: its coordinate conversions as a table, and what the operator does on it (select,
// draw a window on a free screen, move one, use the close and volume buttons) read back through its
// signals, indexes and user data.

#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "facetta/lxtvwalloperatewnd.h"

using Facetta::LXTVWallOperateWnd;
using LXGUI::StructScaleRect;

namespace {
// Takes four edges, not a corner and a size: 0.5, 0, 1, 0.5 is the upper right quarter. The last
// argument lands in bEnable, which for a window tells whether it is free.
StructScaleRect Scale(double l, double t, double r, double b, bool free = true)
{
    StructScaleRect rect;
    rect.dLeft = l;
    rect.dTop = t;
    rect.dRight = r;
    rect.dBottom = b;
    rect.bEnable = free;
    return rect;
}

// Six significant digits are kept, so 2/3 reads 0.666667 and rounding noise does not fail a
// comparison. bEnable is not in the text and has to be checked on its own.
QString Text(const StructScaleRect& r)
{
    return QStringLiteral("%1 %2 %3 %4").arg(r.dLeft).arg(r.dTop).arg(r.dRight).arg(r.dBottom);
}
} // namespace

// The conversions between cells, fractions and units are static and need no wall. The other tests
// build their own wall, so no screen or selection passes from one to the next; those that work in
// pixels resize and show it before they measure.
class TestTVWallOperateWnd : public QObject
{
    Q_OBJECT
private slots:
    void gridToWallFractions_data();
    void gridToWallFractions();
    void fractionsToWireUnits_data();
    void fractionsToWireUnits();
    void pixelsOfScreensAndWindows();
    void screensWindowsAndUserData();
    void mouseSelectsDrawsMovesAndButtons();
    void dropsReachTheWindowUnderThem();
};

void TestTVWallOperateWnd::gridToWallFractions_data()
{
    QTest::addColumn<QList<int>>("cells");   // first column, first row, last column, last row, rows, columns
    QTest::addColumn<QString>("fractions");
    // The last column and row are inclusive: column 1 of 2 runs from 1/2 to (1 + 1)/2, and row 0
    // from 0 to 1/2.
    QTest::newRow("one of 2x2") << QList<int>{1, 0, 1, 0, 2, 2} << "0.5 0 1 0.5";
    // Rows come before columns in the last two numbers: the right edge is (1 + 1)/3 and the bottom
    // (1 + 1)/2.
    QTest::newRow("fused 2x2 of 2x3") << QList<int>{0, 0, 1, 1, 2, 3} << "0 0 0.666667 1";
    QTest::newRow("whole 1x1") << QList<int>{0, 0, 0, 0, 1, 1} << "0 0 1 1";
    // The left edge is 3/4 as usual; the right one would be (5 + 1)/4 = 1.5 and is held at 1.
    QTest::newRow("beyond the grid is clamped") << QList<int>{3, 0, 5, 0, 1, 4} << "0.75 0 1 1";
    QTest::newRow("no grid counts as one") << QList<int>{0, 0, 0, 0, 0, 0} << "0 0 1 1";
}

void TestTVWallOperateWnd::gridToWallFractions()
{
    QFETCH(QList<int>, cells);
    QFETCH(QString, fractions);
    const StructScaleRect r = LXTVWallOperateWnd::GridToWallScale(cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]);
    QCOMPARE(Text(r), fractions);
    QVERIFY(r.bEnable);
}

void TestTVWallOperateWnd::fractionsToWireUnits_data()
{
    QTest::addColumn<double>("fraction");
    QTest::addColumn<int>("rounded");
    QTest::addColumn<int>("cut");
    QTest::newRow("zero") << 0.0 << 0 << 0;
    QTest::newRow("half") << 0.5 << 4096 << 4096;
    // 8192/3 is 2730.67, so rounding and cutting part here; two thirds gives 5461.33, where both
    // agree.
    QTest::newRow("third") << 1.0 / 3 << 2731 << 2730;
    QTest::newRow("two thirds") << 2.0 / 3 << 5461 << 5461;
    QTest::newRow("whole") << 1.0 << 8192 << 8192;
    // A value of 0.99999 units shows that cutting drops even the largest remainder.
    QTest::newRow("just under a unit") << 0.99999 / 8192 << 1 << 0;
}

void TestTVWallOperateWnd::fractionsToWireUnits()
{
    QFETCH(double, fraction);
    QFETCH(int, rounded);
    QFETCH(int, cut);
    QCOMPARE(LXTVWallOperateWnd::ScaleToUnits(fraction, true), rounded);
    QCOMPARE(LXTVWallOperateWnd::ScaleToUnits(fraction, false), cut);
    // Back to a fraction within one unit.
    QVERIFY(std::abs(LXTVWallOperateWnd::UnitsToScale(rounded) - fraction) <= 0.5 / 8192 + 1e-12);
}

void TestTVWallOperateWnd::pixelsOfScreensAndWindows()
{
    LXTVWallOperateWnd wall;
    wall.resize(412, 312);   // a 400 x 300 wall inside the margins
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    const QRect area = wall.GetTVWallRect();
    QCOMPARE(area.size(), QSize(400, 300));
    const int screen = wall.AddScreen(Scale(0.5, 0, 1, 0.5), QIcon(), QStringLiteral("2"), QStringLiteral("2"));
    // Half of the 400 px width puts the left edge at 200; the screen is 200 x 150 px.
    const QRectF s = wall.WallScaleToPixels(Scale(0.5, 0, 1, 0.5));
    QCOMPARE(s, QRectF(area.left() + 200, area.top(), 200, 150));
    // A window's fractions are of its screen, not of the wall: 0.25 of 200 px is 50 and 0.5 of 150
    // px is 75, both added to the screen's corner.
    const QRectF w = wall.WindowScaleToPixels(screen, Scale(0.25, 0.5, 0.75, 1));
    QCOMPARE(w, QRectF(s.left() + 50, s.top() + 75, 100, 75));
    QCOMPARE(Text(wall.PixelsToWindowScale(screen, w)), QStringLiteral("0.25 0.5 0.75 1"));
    // Outside the screen is clamped to its edges.
    QCOMPARE(Text(wall.PixelsToWindowScale(screen, QRectF(0, 0, 5000, 5000))), QStringLiteral("0 0 1 1"));
}

void TestTVWallOperateWnd::screensWindowsAndUserData()
{
    LXTVWallOperateWnd wall;
    wall.SetTVWallGridCount(2, 3);
    // The grid is given as rows, then columns.
    QCOMPARE(wall.GetColumnCount(), 3);
    QCOMPARE(wall.AddScreen(Scale(0, 0, 0.5, 1), QIcon(), QStringLiteral("A"), QStringLiteral("A")), 0);
    QCOMPARE(wall.AddScreen(Scale(0.5, 0, 1, 1), QIcon(), QStringLiteral("B"), QStringLiteral("B")), 1);
    QCOMPARE(wall.GetScreenUserData(1).toString(), QStringLiteral("B"));
    QCOMPARE(wall.OpenWindow(1, Scale(0, 0, 0.5, 0.5), 7), 0);
    QCOMPARE(wall.OpenWindow(1, Scale(0.5, 0, 1, 0.5, false), 8), 1);
    QCOMPARE(wall.OpenWindow(1, Scale(0, 0.5, 1, 1), -1), 2);
    // There is no screen 5: the call answers -1, and the list below still holds just the three
    // windows of screen 1.
    QCOMPARE(wall.OpenWindow(5, Scale(0, 0, 1, 1), 1), -1);
    QCOMPARE(wall.GetAllWindowIndexs(1), (QList<int>{0, 1, 2}));
    // A window opened later lies above the earlier ones.
    QVERIFY(wall.GetWindowZValue(1, 2) > wall.GetWindowZValue(1, 0));
    StructScaleRect r;
    QVERIFY(wall.GetWindowScale(1, 1, r));
    QVERIFY(!r.bEnable);
    QVERIFY(!wall.GetWindowScale(1, 9, r));

    QSignalSpy geometry(&wall, &LXTVWallOperateWnd::SignalWindowGeoChanged);
    wall.SetWindowScale(1, 0, Scale(0.1, 0.1, 0.4, 0.4));
    QCOMPARE(geometry.count(), 1);
    // A scale set by code is reported like any other change, so a caller that wants no echo has to
    // block the signals around the call.
    wall.blockSignals(true);
    wall.SetWindowScale(1, 0, Scale(0.2, 0.2, 0.4, 0.4));
    wall.blockSignals(false);
    QCOMPARE(geometry.count(), 1);

    wall.SetWindowSelectionMode(2);
    wall.SetSelectedWindowIndexs(1, 2, true);
    wall.SetSelectedWindowIndexs(1, 0, true);
    QCOMPARE(wall.GetSelectedScreenIndex(), 1);
    // The windows come back in the order they were selected, not sorted by index.
    QCOMPARE(wall.GetSelectedWindowIndexs(), (QList<int>{2, 0}));
    // Deleting a window moves the later ones down one index.
    wall.DeleteWindow(1, 1);
    QCOMPARE(wall.GetWindowCount(1), 2);
    // The user data moves with its window: the one opened with -1 was at index 2 and is now at 1.
    // The selection is renumbered the same way, from 2, 0 to 1, 0, and keeps its order.
    QCOMPARE(wall.GetWindowUserData(1, 1).toInt(), -1);
    QCOMPARE(wall.GetSelectedWindowIndexs(), (QList<int>{1, 0}));
    wall.SetWindowContentText(1, 0, QStringLiteral("192.168.1.108\nCam 1\nMain Stream"));
    QCOMPARE(wall.GetWindowContentText(1, 0), QStringLiteral("192.168.1.108\nCam 1\nMain Stream"));
    wall.DeleteAllScreen();
    QCOMPARE(wall.GetScreenCount(), 0);
    QCOMPARE(wall.GetSelectedScreenIndex(), -1);
    QVERIFY(wall.GetSelectedWindowIndexs().isEmpty());
}

void TestTVWallOperateWnd::mouseSelectsDrawsMovesAndButtons()
{
    LXTVWallOperateWnd wall;
    wall.resize(412, 312);
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    wall.AddScreen(Scale(0, 0, 0.5, 1), QIcon(), QStringLiteral("A"), QStringLiteral("A"));
    wall.AddScreen(Scale(0.5, 0, 1, 1), QIcon(), QStringLiteral("B"), QStringLiteral("B"));
    wall.SetScreenFreeMode(1, false);
    // On the 200 x 300 px screen this window covers the upper left 100 x 150 px.
    wall.OpenWindow(0, Scale(0, 0, 0.5, 0.5), 11);
    wall.SetAudioBtnVisible(true);

    // The spies are made after the set-up, so their counts hold only what the mouse brings about.
    QSignalSpy screens(&wall, &LXTVWallOperateWnd::SignalScreenSelectedChanged);
    QSignalSpy windows(&wall, &LXTVWallOperateWnd::SignalWindowSelectedChanged);
    QSignalSpy drawn(&wall, &LXTVWallOperateWnd::SignalDrawAreaOpenWindow);
    QSignalSpy moved(&wall, &LXTVWallOperateWnd::SignalWindowGeoChanged);
    QSignalSpy closed(&wall, &LXTVWallOperateWnd::SignalWindowCloseBtnClicked);
    QSignalSpy volume(&wall, &LXTVWallOperateWnd::SignalWindowVolumeBtnClicked);
    QSignalSpy windowEvents(&wall, &LXTVWallOperateWnd::SignalWindowEvent);
    QWidget* view = wall.viewport();

    // A click inside the window selects screen 0 and window 0, and hands the press on.
    const QPoint inWindow = wall.WindowScaleToPixels(0, Scale(0.25, 0.25, 0.25, 0.25)).topLeft().toPoint();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, inWindow);
    QCOMPARE(wall.GetSelectedScreenIndex(), 0);
    QCOMPARE(wall.GetSelectedWindowIndexs(), QList<int>{0});
    QCOMPARE(screens.count(), 1);
    QVERIFY(windows.count() >= 1);
    QVERIFY(windowEvents.count() >= 1);
    QCOMPARE(windowEvents.first().at(1).toInt(), 0);

    // Dragging the free window moves it; the new place arrives in screen fractions.
    const QPoint to = inWindow + QPoint(40, 60);
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, inWindow);
    // A move event names no button of its own; the held left button is passed in the set of
    // pressed buttons.
    QMouseEvent move(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &move);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, to);
    QCOMPARE(moved.count(), 1);
    // The arguments are screen, window and the new rectangle.
    const StructScaleRect after = moved.first().at(2).value<StructScaleRect>();
    QCOMPARE(after.dLeft, 0.2);   // 40 px of a 200 px wide screen
    QCOMPARE(after.dTop, 0.2);    // 60 px of 300
    QVERIFY(after.bEnable);

    // Drawing on the free screen's empty part asks for a window there.
    const QRectF screenA = wall.WallScaleToPixels(Scale(0, 0, 0.5, 1));
    // The drag left the window between 60 and 210 px from the top, so a press at 240 px meets the
    // empty part of the screen.
    const QPoint from = (screenA.topLeft() + QPointF(20, 240)).toPoint();
    const QPoint end = (screenA.topLeft() + QPointF(120, 290)).toPoint();
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, from);
    QMouseEvent draw(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &draw);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, end);
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(drawn.first().at(0).toInt(), 0);
    const StructScaleRect area = drawn.first().at(1).value<StructScaleRect>();
    // The drawn area runs from 20 to 120 px of the 200 px width, hence 0.1 to 0.6.
    QCOMPARE(area.dLeft, 0.1);
    QCOMPARE(area.dRight, 0.6);
    QVERIFY(wall.GetSelectedWindowIndexs().isEmpty());

    // Not on a tiled screen.
    const QRectF screenB = wall.WallScaleToPixels(Scale(0.5, 0, 1, 1));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, (screenB.topLeft() + QPointF(10, 10)).toPoint());
    QMouseEvent drawB(QEvent::MouseMove, (screenB.topLeft() + QPointF(150, 150)).toPoint(), Qt::NoButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &drawB);
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, (screenB.topLeft() + QPointF(150, 150)).toPoint());
    // The count is still the one from screen A. The press selects the tiled screen all the same.
    QCOMPARE(drawn.count(), 1);
    QCOMPARE(wall.GetSelectedScreenIndex(), 1);

    // The window's own buttons.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, wall.WindowCloseButtonRect(0, 0).center());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.first().at(0).toInt(), 0);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, wall.WindowVolumeButtonRect(0, 0).center());
    QCOMPARE(volume.count(), 1);
    QCOMPARE(wall.GetWindowCount(0), 1);   // the owner decides
}

void TestTVWallOperateWnd::dropsReachTheWindowUnderThem()
{
    LXTVWallOperateWnd wall;
    wall.resize(412, 312);
    wall.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wall));
    wall.AddScreen(Scale(0, 0, 1, 1), QIcon(), QStringLiteral("1"), QStringLiteral("1"));
    wall.OpenWindow(0, Scale(0.5, 0.5, 1, 1), 4);
    QList<int> windowEvents;
    QList<int> screenEvents;
    // A failed comparison leaves only this lambda: the failure is recorded, the event is not
    // listed and the test runs on. The type is copied here, while the event is being delivered.
    connect(&wall, &LXTVWallOperateWnd::SignalWindowEvent, this, [&](int screen, int window, QEvent* event) {
        QCOMPARE(screen, 0);
        QCOMPARE(window, 0);
        windowEvents << int(event->type());
    });
    connect(&wall, &LXTVWallOperateWnd::SignalScreenEvent, this,
            [&](int, QEvent* event) { screenEvents << int(event->type()); });

    // The three drag events only point to this data, so it has to outlive them.
    QMimeData data;
    data.setData(QStringLiteral("VideoWindow-Dragdrop"), "2");
    const QPoint over = wall.WindowScaleToPixels(0, Scale(0.75, 0.75, 0.75, 0.75)).topLeft().toPoint();
    QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wall.viewport(), &enter);
    // A graphics scene finds the item under the cursor on the move and sends it its enter event
    // then; the drop goes to the item found. Without this step the drop would reach no window.
    QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wall.viewport(), &move);
    QDropEvent drop(over, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(wall.viewport(), &drop);
    QVERIFY(windowEvents.contains(int(QEvent::GraphicsSceneDragEnter)));
    QCOMPARE(windowEvents.last(), int(QEvent::GraphicsSceneDrop));
    // Other events may reach the screen as well; only the drop must not be delivered to both.
    QVERIFY(!screenEvents.contains(int(QEvent::GraphicsSceneDrop)));
}

QTEST_MAIN(TestTVWallOperateWnd)
#include "tst_lxtvwalloperatewnd.moc"
