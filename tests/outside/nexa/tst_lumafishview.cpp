// The arithmetic of a dewarped fisheye view's part: where a drag, a wheel step and a reopening leave it on
// a lens that is an ellipse on the picture's 8192 scale, for the cases a mouse in the live view cannot aim at
// (long drags against the rim, pictures of other shapes, stored views no view ever had).

#include <cmath>

#include <QtTest>

#include "nexa/lumafishview.h"

using namespace Nexa::LumaFishView;

namespace {

const QSize kWide(640, 360);   // the site's fisheye picture: the lens is 4608 across and 8192 down
const QRect kThird(4779, 2731, 2730, 2730);   // a view of a third of the picture, centred at (6144, 4096)

QPoint Centre(const QRect& part)
{
    return QPoint(part.x() + part.width() / 2, part.y() + part.height() / 2);
}

// How far out on the lens a centre lies: 1 on the rim.
double Reach(const QPoint& centre, const QSize& picture)
{
    const double rx = 4096.0 * std::min(1.0, double(picture.height()) / picture.width());
    const double ry = 4096.0 * std::min(1.0, double(picture.width()) / picture.height());
    return std::hypot((centre.x() - 4096) / rx, (centre.y() - 4096) / ry);
}

DragStart StartOf(const QRect& part, const QPoint& point, int family)
{
    DragStart start;
    start.active = true;
    start.family = family;
    start.part = part;
    start.point = point;
    return start;
}

} // namespace

class TestLumaFishView : public QObject
{
    Q_OBJECT
private slots:
    void dragAgainstTheRimStopsOnItsWay_data();
    void dragAgainstTheRimStopsOnItsWay();
    void dragFollowsTheTravelNotTheMoves();
    void speedStepsWhereThePointerIsNotTold();
    void outlineAtSpeedZeroPutsTheCentreOnThePoint();
    void wheelKeepsTheViewBetweenItsLimits();
    void storedViewsNoViewHadAreRefused_data();
    void storedViewsNoViewHadAreRefused();
};

void TestLumaFishView::dragAgainstTheRimStopsOnItsWay_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<int>("operation");
    QTest::addColumn<QPoint>("travel");   // of the pointer, in 0..8192 of the view's region

    // Inside the view the picture is taken along: a drag to the left moves the part right, towards the rim.
    QTest::newRow("wide picture, view dragged left") << kWide << 2 << QPoint(-8000, 0);
    QTest::newRow("wide picture, view panned right") << kWide << 18 << QPoint(8000, 0);
    QTest::newRow("square picture, view panned down") << QSize(1000, 1000) << 16 << QPoint(0, 8000);
    QTest::newRow("tall picture, view panned right") << QSize(360, 640) << 18 << QPoint(30000, 0);
    QTest::newRow("wide picture, diagonal") << kWide << 18 << QPoint(20000, 20000);
}

void TestLumaFishView::dragAgainstTheRimStopsOnItsWay()
{
    QFETCH(QSize, picture);
    QFETCH(int, operation);
    QFETCH(QPoint, travel);
    const QRect start = KeptOnLens(kThird, picture);
    const QPoint from(4096, 4096);
    const QRect part = DraggedPart(StartOf(start, from, DragFamily(operation)), operation, 3, from + travel, start,
                                   picture);
    // The view is whole: its size kept, its centre on the lens, its part inside the picture.
    QCOMPARE(part.size(), start.size());
    QVERIFY2(Reach(Centre(part), picture) <= 1.0 + 1e-3, qPrintable(QString::number(Reach(Centre(part), picture))));
    QVERIFY(QRect(0, 0, 8192, 8192).contains(part));
    // It went the way of the drag as far as the lens lets it, and not aside: a level drag keeps the height.
    const QPoint moved = Centre(part) - Centre(start);
    const QPoint way = operation <= 3 ? -travel : travel;
    QVERIFY(moved.x() * way.x() >= 0 && moved.y() * way.y() >= 0);
    QVERIFY(moved.x() != 0 || moved.y() != 0 || Reach(Centre(start), picture) > 0.999);
    if (travel.y() == 0)
        QCOMPARE(Centre(part).y(), Centre(start).y());
    if (travel.x() == 0)
        QCOMPARE(Centre(part).x(), Centre(start).x());
}

void TestLumaFishView::dragFollowsTheTravelNotTheMoves()
{
    // The same travel in 2 or in 40 mouse moves leaves the view at the same place: every move is measured
    // from the drag's start, and a drag back ends where it began.
    const QRect start(2731, 2731, 2730, 2730);
    const DragStart drag = StartOf(start, QPoint(4000, 4000), 0);
    const QRect direct = DraggedPart(drag, 3, 2, QPoint(6000, 4000), start, kWide);
    QRect stepped = start;
    for (int x = 4050; x <= 6000; x += 50)
        stepped = DraggedPart(drag, 3, 2, QPoint(x, 4000), start, kWide);
    QCOMPARE(stepped, direct);
    // 2000 of the region's 8192 across a view of 2730: the picture moves 666 with the pointer.
    QCOMPARE(Centre(direct).x(), Centre(start).x() - 2000 * 2730 / 8192);
    // Back where it began, the pointer's speed is 1 again.
    QCOMPARE(DraggedPart(drag, 2, 1, QPoint(4000, 4000), start, kWide), start);
}

void TestLumaFishView::speedStepsWhereThePointerIsNotTold()
{
    // A single-view layout tells no pointer: speed 1 holds the view, each step above moves an eighth of it.
    const QRect start(2048, 2048, 4096, 4096);
    const DragStart drag = StartOf(start, QPoint(0, 0), 0);
    QCOMPARE(DraggedPart(drag, 3, 1, QPoint(0, 0), start, kWide), start);
    QCOMPARE(DraggedPart(drag, 3, 2, QPoint(0, 0), start, kWide), start.translated(-512, 0));
    QCOMPARE(DraggedPart(drag, 1, 3, QPoint(0, 0), start, kWide), start.translated(0, -1024));
    QCOMPARE(DraggedPart(StartOf(start, QPoint(0, 0), 1), 16, 3, QPoint(0, 0), start, kWide),
             start.translated(0, 1024));
}

void TestLumaFishView::outlineAtSpeedZeroPutsTheCentreOnThePoint()
{
    // Over a circular source the outline's drag comes at speed 0, always "right": the view's centre goes to
    // the point, whichever way the pointer went, and back onto the lens when the point lies beyond it.
    const QRect whole(0, 0, 8192, 8192);
    const DragStart drag = StartOf(kThird, QPoint(6144, 4096), 2);
    QCOMPARE(Centre(DraggedPart(drag, 22, 0, QPoint(3000, 5000), whole, kWide)), QPoint(3000, 5000));
    QCOMPARE(Centre(DraggedPart(drag, 22, 0, QPoint(4096, 2000), whole, kWide)), QPoint(4096, 2000));
    const QRect beyond = DraggedPart(drag, 22, 0, QPoint(100, 4096), whole, kWide);
    QCOMPARE(beyond.size(), kThird.size());
    QCOMPARE(Centre(beyond).y(), 4096);
    QVERIFY(std::abs(Reach(Centre(beyond), kWide) - 1.0) < 1e-3);
}

void TestLumaFishView::wheelKeepsTheViewBetweenItsLimits()
{
    QRect part = kThird;
    for (int turn = 0; turn < 30; ++turn)
        part = ZoomedPart(part, 4, 3, kWide);
    QCOMPARE(part.size(), QSize(kMinSize, kMinSize));
    for (int turn = 0; turn < 60; ++turn)
        part = ZoomedPart(part, 5, 3, kWide);
    QCOMPARE(part, QRect(0, 0, 8192, 8192));
}

void TestLumaFishView::storedViewsNoViewHadAreRefused_data()
{
    QTest::addColumn<QPoint>("centre");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QPoint>("shownAt");

    QTest::newRow("a view left by a collapsing drag") << QPoint(8191, 4096) << QSize(2, 2) << false << QPoint();
    QTest::newRow("nothing") << QPoint(0, 0) << QSize(0, 0) << false << QPoint();
    QTest::newRow("wider than the picture") << QPoint(4096, 4096) << QSize(9000, 2730) << false << QPoint();
    QTest::newRow("whole") << QPoint(5000, 3000) << QSize(2730, 2730) << true << QPoint(5000, 3000);
    QTest::newRow("whole, beyond the lens") << QPoint(8000, 4096) << QSize(2730, 2730) << true << QPoint(6400, 4096);
}

void TestLumaFishView::storedViewsNoViewHadAreRefused()
{
    QFETCH(QPoint, centre);
    QFETCH(QSize, size);
    QFETCH(bool, shown);
    QFETCH(QPoint, shownAt);
    QRect part(1, 2, 3, 4);
    QCOMPARE(RestoredView(centre, size, kWide, &part), shown);
    if (!shown) {
        QCOMPARE(part, QRect(1, 2, 3, 4));
        return;
    }
    QCOMPARE(part.size(), size);
    QVERIFY2((Centre(part) - shownAt).manhattanLength() <= 1,
             qPrintable(QStringLiteral("(%1, %2)").arg(Centre(part).x()).arg(Centre(part).y())));
}

QTEST_MAIN(TestLumaFishView)
#include "tst_lumafishview.moc"
