// The region hit-tests a window area answers for its listener pages: which fisheye sub-window or
// picture-split part lies under a point, and which PTZ direction and speed a drag inside a sub-window
// means.

#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/regionhittest.h"

using namespace RegionHitTest;

namespace {

// The rectangle the window area reports for a window: pane position, surface size.
QRect Window(int width, int height)
{
    // The position is not zero on purpose. The points in the tables count from the window's own
    // corner, so a hit-test that mixed the pane position into them would miss the expected
    // regions.
    return QRect(30, 40, width, height);
}

// Cuts a length into two equal parts: with w = 640 the line is at 320, with h = 480 at 240.
constexpr float kHalf = 0.5f;
// Three equal parts: lines at 213.3 and 426.7 for w = 640, at 160 and 320 for h = 480.
constexpr float kThird = 1.0f / 3.0f;
// The share of the width the source picture takes: 640 * 11 / 30 = 234.7. The rest is halved,
// which puts the next line at 437.3.
constexpr float kSixSplit = 11.0f / 30.0f;
// The height of each of the two upper bands: 480 * 13 / 36 = 173.3. The panorama below them starts
// at 346.7 and has the remaining 10/36.
constexpr float kBands = 13.0f / 36.0f;

} // namespace

// Table-driven: QtTest calls each "_data" function first and then runs the test of the same name
// once per row. A new case is a new row, and its columns must be fetched with the types they were
// added with.
class TestRegionHitTest : public QObject
{
    Q_OBJECT
private slots:
    void fishRegionByPoint_data();
    void fishRegionByPoint();
    void picSplitRegionByPoint_data();
    void picSplitRegionByPoint();
    void mapPointToFishRegion_data();
    void mapPointToFishRegion();
    void mousePtzDirection_data();
    void mousePtzDirection();
};

void TestRegionHitTest::fishRegionByPoint_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("region");
    // The hit-tests reckon with one pixel less than the reported size, so 641 x 481 gives even
    // halves, and the rows on either side of a line can be told apart by a single pixel.
    const QRect w641 = Window(641, 481); // w = 640, h = 480
    const QPoint noClick(0, 0);
    QTest::newRow("mode 0") << 0 << 1.0f << w641 << QPoint(100, 100) << 0;
    QTest::newRow("mode 1") << 1 << 1.0f << w641 << QPoint(600, 400) << 0;
    QTest::newRow("mode 15 not dewarped") << 15 << 0.0f << w641 << QPoint(100, 100) << 0;
    // With h = 400 the line is at 200. The pixel on the line belongs to the upper region and 201
    // is the first of the lower one.
    QTest::newRow("mode 2 on the line") << 2 << kHalf << Window(641, 401) << QPoint(10, 200) << 1;
    QTest::newRow("mode 2 below") << 2 << kHalf << Window(641, 401) << QPoint(10, 201) << 2;
    QTest::newRow("mode 3 top") << 3 << kHalf << w641 << QPoint(10, 240) << 3;
    QTest::newRow("mode 3 bottom") << 3 << kHalf << w641 << QPoint(10, 241) << 4;
    // The centre column x = 320 changes sides: in the top half it belongs to the right region, 9,
    // in the bottom half to the left one, 10, and 11 starts at 321.
    QTest::newRow("mode 4 top left") << 4 << kHalf << w641 << QPoint(319, 240) << 8;
    QTest::newRow("mode 4 top, middle column") << 4 << kHalf << w641 << QPoint(320, 240) << 9;
    QTest::newRow("mode 4 bottom, middle column") << 4 << kHalf << w641 << QPoint(320, 241) << 10;
    QTest::newRow("mode 13 bottom right") << 13 << kHalf << w641 << QPoint(321, 241) << 11;
    // The lines are at 234.7 and 437.3, so 234 is the last column of the source, 437 the last of
    // the middle and 438 the first of the right part.
    QTest::newRow("mode 6 source") << 6 << kSixSplit << w641 << QPoint(234, 100) << 5;
    QTest::newRow("mode 6 middle") << 6 << kSixSplit << w641 << QPoint(437, 100) << 6;
    QTest::newRow("mode 6 right") << 6 << kSixSplit << w641 << QPoint(438, 100) << 7;
    QTest::newRow("mode 7 source") << 7 << kSixSplit << w641 << QPoint(100, 100) << 12;
    QTest::newRow("mode 7 top left") << 7 << kSixSplit << w641 << QPoint(300, 100) << 13;
    QTest::newRow("mode 8 top right") << 8 << kSixSplit << w641 << QPoint(500, 100) << 14;
    QTest::newRow("mode 8 bottom left") << 8 << kSixSplit << w641 << QPoint(300, 400) << 15;
    QTest::newRow("mode 7 bottom right") << 7 << kSixSplit << w641 << QPoint(500, 400) << 16;
    // Right of the source, the row y = 240 belongs neither to the upper nor to the lower regions,
    // so the answer is 0.
    QTest::newRow("mode 7 on the middle line") << 7 << kSixSplit << w641 << QPoint(300, 240) << 0;
    QTest::newRow("mode 9 upper left") << 9 << kBands << w641 << QPoint(100, 50) << 17;
    QTest::newRow("mode 9 upper middle") << 9 << kBands << w641 << QPoint(300, 50) << 18;
    // Two thirds of 640 are 426.7, so 427 lies past the line, yet it still counts as the middle
    // region. The right one begins after it.
    QTest::newRow("mode 9 middle wins a pixel") << 9 << kBands << w641 << QPoint(427, 50) << 18;
    QTest::newRow("mode 9 upper right") << 9 << kBands << w641 << QPoint(500, 50) << 19;
    QTest::newRow("mode 9 lower left") << 9 << kBands << w641 << QPoint(100, 200) << 20;
    QTest::newRow("mode 9 lower middle") << 9 << kBands << w641 << QPoint(300, 200) << 21;
    QTest::newRow("mode 9 lower right") << 9 << kBands << w641 << QPoint(500, 200) << 22;
    // The panorama spans the full width: x = 100 would be the left column in the bands above. y =
    // 348 is just past their end at 346.7.
    QTest::newRow("mode 9 panorama") << 9 << kBands << w641 << QPoint(100, 348) << 23;
    // Column 0 belongs to no region in this mode, although the point is inside the window.
    QTest::newRow("mode 9 first column") << 9 << kBands << w641 << QPoint(0, 200) << 0;
    QTest::newRow("mode 10 top") << 10 << kThird << w641 << QPoint(300, 50) << 25;
    QTest::newRow("mode 10 middle left") << 10 << kThird << w641 << QPoint(100, 200) << 27;
    QTest::newRow("mode 10 centre") << 10 << kThird << w641 << QPoint(300, 200) << 28;
    QTest::newRow("mode 11 middle right") << 11 << kThird << w641 << QPoint(500, 200) << 29;
    QTest::newRow("mode 11 bottom") << 11 << kThird << w641 << QPoint(100, 400) << 30;
    QTest::newRow("mode 11 bottom right") << 11 << kThird << w641 << QPoint(500, 400) << 32;
    // w = 600 puts a line exactly at x = 200. In the top row such a point belongs to no region, in
    // the middle row to the centre, so the rows of one mode do not share a rule for their edges.
    QTest::newRow("mode 11 top, on the line") << 11 << kThird << Window(601, 481) << QPoint(200, 50) << 0;
    QTest::newRow("mode 11 middle, on the line") << 11 << kThird << Window(601, 481) << QPoint(200, 200) << 28;
    QTest::newRow("mode 12 left") << 12 << kHalf << w641 << QPoint(320, 10) << 33;
    QTest::newRow("mode 12 right") << 12 << kHalf << w641 << QPoint(321, 10) << 34;
    // Valid points run from 0 to w and h, both included: 640 would still be inside, 641 is not.
    // The same holds for 480 and 481 downwards.
    QTest::newRow("right of the window") << 4 << kHalf << w641 << QPoint(641, 10) << 0;
    QTest::newRow("below the window") << 4 << kHalf << w641 << QPoint(10, 481) << 0;
    // The last click (600, 400) stands in for a point with a coordinate of -1.
    QTest::newRow("last click") << 4 << kHalf << w641 << QPoint(-1, 5) << 11;
    // An empty rectangle has no region even at its own corner, so the answer is 0.
    QTest::newRow("no window") << 4 << kHalf << QRect(0, 0, 0, 0) << QPoint(0, 0) << 0;
}

void TestRegionHitTest::fishRegionByPoint()
{
    QFETCH(int, mode);
    QFETCH(float, ratio);
    QFETCH(QRect, window);
    QFETCH(QPoint, point);
    QFETCH(int, region);
    // The last click is the same for all rows. The row with (-1, 5) expects 11, so both
    // coordinates are replaced: with x alone the point would be (600, 5), in the top right region
    // 9.
    QCOMPARE(GetFishRegionByPoint(mode, ratio, window, point.x(), point.y(), QPoint(600, 400)), region);
}

void TestRegionHitTest::picSplitRegionByPoint_data()
{
    QTest::addColumn<int>("split");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("part");
    // Parts are numbered row by row from 0. As 0 is also the answer for no split, an unknown split
    // and a point outside, a caller cannot tell these from the first part.
    QTest::newRow("1+3 top left") << 1 << QPoint(100, 100) << 0;
    QTest::newRow("1+3 top right") << 1 << QPoint(600, 100) << 1;
    QTest::newRow("1+3 bottom left") << 1 << QPoint(100, 400) << 2;
    QTest::newRow("1+3 bottom right") << 1 << QPoint(600, 400) << 3;
    // The centre column goes to the right part above the middle line and to the left part below
    // it, just as in the fisheye modes with four regions.
    QTest::newRow("1+3 centre column, top") << 1 << QPoint(320, 240) << 1;
    QTest::newRow("1+3 centre column, bottom") << 1 << QPoint(320, 241) << 2;
    // The large part covers two thirds each way, up to 426.7 and 320. Parts 1 and 2 stand to its
    // right, and 3 to 5 make up the bottom row.
    QTest::newRow("1+5 large part") << 2 << QPoint(100, 100) << 0;
    QTest::newRow("1+5 large part, middle row") << 2 << QPoint(300, 200) << 0;
    QTest::newRow("1+5 right, first row") << 2 << QPoint(500, 100) << 1;
    QTest::newRow("1+5 right, second row") << 2 << QPoint(500, 200) << 2;
    // The large part keeps column 427 in the second row, although the line is at 426.7.
    QTest::newRow("1+5 second row, a pixel past two thirds") << 2 << QPoint(427, 200) << 0;
    QTest::newRow("1+5 bottom left") << 2 << QPoint(100, 400) << 3;
    QTest::newRow("1+5 bottom middle") << 2 << QPoint(300, 400) << 4;
    QTest::newRow("1+5 bottom right") << 2 << QPoint(500, 400) << 5;
    QTest::newRow("1+5 first column") << 2 << QPoint(0, 400) << 0;
    QTest::newRow("no split") << 0 << QPoint(600, 400) << 0;
    QTest::newRow("unknown split") << 3 << QPoint(600, 400) << 0;
    QTest::newRow("outside") << 1 << QPoint(641, 400) << 0;
    // Only y is -1, yet x is replaced too: (600, 400) gives part 3, while (100, 400) would give
    // part 2.
    QTest::newRow("last click") << 1 << QPoint(100, -1) << 3;
}

void TestRegionHitTest::picSplitRegionByPoint()
{
    QFETCH(int, split);
    QFETCH(QPoint, point);
    QFETCH(int, part);
    QCOMPARE(GetPicSplitRegionByPoint(split, Window(641, 481), point.x(), point.y(), QPoint(600, 400)), part);
}

void TestRegionHitTest::mapPointToFishRegion_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<int>("region");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("direction");
    // The directions are 0 up, 1 down, 2 left and 3 right. Two answers mean no drag: 24 with the
    // speed left alone, when the region or the points cannot be used, and 3 with speed 0, when
    // there is a region but no move in it.
    QTest::addColumn<int>("speed");
    // On a 640 x 480 surface; speed -1: left as the caller set it.
    QTest::newRow("region 1, down in a 640 x 240 strip")
        << 2 << kHalf << 1 << QPoint(10, 10) << QPoint(10, 60) << 1 << 2;
    // The longer axis decides: 200 pixels left against 10 down is left. An eighth of the width is
    // 80, and 200 holds two whole eighths; the speed is one more, so 3.
    QTest::newRow("region 2, left") << 2 << kHalf << 2 << QPoint(300, 300) << QPoint(100, 310) << 2 << 3;
    // The region is 160 high, an eighth is 20, and 140 pixels up give 7 + 1 = 8. The next row
    // makes the same drag in mode 10, where the region is a circle and nothing moves.
    QTest::newRow("region 28 in mode 11, up") << 11 << kThird << 28 << QPoint(320, 240) << QPoint(320, 100) << 0 << 8;
    QTest::newRow("region 28 in mode 10 is a circle") << 10 << kThird << 28 << QPoint(320, 240) << QPoint(320, 100)
                                                       << 3 << 0;
    QTest::newRow("region 5 is a circle") << 6 << kSixSplit << 5 << QPoint(10, 10) << QPoint(200, 10) << 3 << 0;
    // The region is (640 - 234.7) / 2 = 202.7 wide, an eighth about 25. The 100 pixels hold three
    // whole eighths, hence 4.
    QTest::newRow("region 7, right") << 6 << kSixSplit << 7 << QPoint(500, 100) << QPoint(600, 100) << 3 << 4;
    QTest::newRow("region 23, down") << 9 << kBands << 23 << QPoint(300, 400) << QPoint(300, 450) << 1 << 4;
    QTest::newRow("region 0") << 2 << kHalf << 0 << QPoint(10, 10) << QPoint(10, 60) << 24 << -1;
    QTest::newRow("region 36") << 2 << kHalf << 36 << QPoint(10, 10) << QPoint(10, 60) << 24 << -1;
    // With ratio 0 the region has no height, and the answer is 24.
    QTest::newRow("region 4 without height") << 3 << 0.0f << 4 << QPoint(10, 10) << QPoint(10, 60) << 24 << -1;
    // The surface is 640 wide, so its last column is 639 and x = 640 is already off it.
    QTest::newRow("current point off the surface") << 2 << kHalf << 1 << QPoint(10, 10) << QPoint(640, 60) << 24
                                                   << -1;
    QTest::newRow("negative mode") << -1 << kHalf << 1 << QPoint(10, 10) << QPoint(10, 60) << 24 << -1;
    // Ratio 0 leaves region 33 no width to measure the drag against: no move instead of a division by 0.
    QTest::newRow("region 33 without width") << 12 << 0.0f << 33 << QPoint(10, 10) << QPoint(10, 60) << 3 << 0;
}

void TestRegionHitTest::mapPointToFishRegion()
{
    QFETCH(int, mode);
    QFETCH(float, ratio);
    QFETCH(int, region);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, direction);
    QFETCH(int, speed);
    // Starts at a value that no drag yields, so the rows expecting -1 prove that the speed was not
    // written.
    int gotSpeed = -1;
    // Here the plain surface size goes in, not one pixel more as for the hit-tests above.
    QCOMPARE(MapPointToFishRegion(QSize(640, 480), ratio, mode, region, from.x(), from.y(), to.x(), to.y(),
                                  &gotSpeed, false),
             direction);
    QCOMPARE(gotSpeed, speed);
}

void TestRegionHitTest::mousePtzDirection_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QPoint>("current");
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<bool>("anyMode");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("speed");
    const QSize w400(400, 300);
    const QPoint none;
    // Mode 3 measures from the press to the current point and leaves the second point unused. 100
    // pixels left at 400 / 8 = 50 per step give 2 + 1 = 3.
    QTest::newRow("mode 3, left of the press") << w400 << 3 << QPoint(100, 160) << QPoint(200, 150) << none << false
                                               << 2 << 3;
    QTest::newRow("mode 3, above the press") << w400 << 3 << QPoint(205, 40) << QPoint(200, 150) << none << false
                                             << 0 << 3;
    QTest::newRow("mode 3, off the window") << w400 << 3 << QPoint(400, 40) << QPoint(200, 150) << none << false
                                            << 3 << 0;
    QTest::newRow("mode 0 never moves") << w400 << 0 << QPoint(10, 10) << QPoint(200, 150) << none << false << 3
                                        << 0;
    // Modes 1 and 2 measure from the first to the second point, without the current one. Equal
    // points still give a direction, left, with the lowest speed 1.
    QTest::newRow("mode 1, a tie is left") << w400 << 1 << none << QPoint(10, 10) << QPoint(10, 10) << false << 2
                                           << 1;
    // 150 pixels down against 10 to the right. A step is 300 / 8, about 37, so four whole steps
    // fit and the speed is 5.
    QTest::newRow("mode 2, down") << w400 << 2 << none << QPoint(10, 10) << QPoint(20, 160) << false << 1 << 5;
    QTest::newRow("mode 2, right") << w400 << 2 << none << QPoint(10, 10) << QPoint(390, 20) << false << 3 << 8;
    // A mode outside the known ones does not move unless the last flag is set; the next row makes
    // the same drag with it and gets down at speed 3.
    QTest::newRow("other mode") << w400 << 5 << none << QPoint(0, 0) << QPoint(0, 100) << false << 3 << 0;
    QTest::newRow("other mode, any mode") << w400 << 5 << none << QPoint(0, 0) << QPoint(0, 100) << true << 1 << 3;
    // Too small to divide by: no move.
    QTest::newRow("no width") << QSize(0, 300) << 1 << none << QPoint(0, 0) << QPoint(0, 100) << false << 3 << 0;
    QTest::newRow("no height") << QSize(400, 0) << 2 << none << QPoint(0, 0) << QPoint(100, 0) << false << 3 << 0;
    // 7 / 8 is 0 in whole numbers, so there is no step to divide the drag by, and the answer is no
    // move.
    QTest::newRow("narrower than an eighth") << QSize(7, 300) << 3 << QPoint(1, 10) << QPoint(5, 150) << none
                                             << false << 3 << 0;
    // Under 8 pixels a drag has nothing to be measured against, whatever the mode.
    QTest::newRow("drag in a narrow window") << QSize(7, 300) << 1 << none << QPoint(0, 0) << QPoint(6, 0) << false
                                             << 3 << 0;
    QTest::newRow("drag in a low window") << QSize(400, 7) << 2 << none << QPoint(0, 0) << QPoint(0, 6) << false
                                          << 3 << 0;
    QTest::newRow("any mode in a tiny window") << QSize(1, 1) << 5 << none << QPoint(0, 0) << QPoint(0, 1) << true
                                               << 3 << 0;
    // The smallest window that works: a step is one pixel, and 7 pixels to the left give 7 + 1 =
    // 8, the highest speed in the table.
    QTest::newRow("8 pixels measure") << QSize(8, 8) << 3 << QPoint(0, 1) << QPoint(7, 1) << none << false << 2
                                      << 8;
}

void TestRegionHitTest::mousePtzDirection()
{
    QFETCH(QSize, window);
    QFETCH(int, mode);
    QFETCH(QPoint, current);
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(bool, anyMode);
    QFETCH(int, direction);
    QFETCH(int, speed);
    // No row expects -1, so both results have to be written in every case, also when there is no
    // move.
    int gotDirection = -1;
    int gotSpeed = -1;
    // Called on the class, so the test needs no dialog object.
    QRealMonitorDlg::GetMousePtzDirection(window.width(), window.height(), current.x(), current.y(), gotDirection,
                                          gotSpeed, mode, first.x(), first.y(), second.x(), second.y(), anyMode);
    QCOMPARE(gotDirection, direction);
    QCOMPARE(gotSpeed, speed);
}

QTEST_MAIN(TestRegionHitTest)
#include "tst_regionhittest.moc"
