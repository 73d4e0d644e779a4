#include <QImage>
#include <QVector>
#include <QtTest>

#include "FormView/IOTReport/cheatmaprender.h"

namespace {
// A picture buffer as the callers hand it in: 32-bit pixels, every one the background.
QVector<QRgb> Background(int width, int height, QRgb colour)
{
    return QVector<QRgb>(width * height, colour);
}

unsigned char* Bytes(QVector<QRgb>& pixels)
{
    return reinterpret_cast<unsigned char*>(pixels.data());
}

unsigned char* Bytes(QByteArray& grid)
{
    return reinterpret_cast<unsigned char*>(grid.data());
}

QRgb At(const QVector<QRgb>& pixels, int width, int x, int y)
{
    return QImage(reinterpret_cast<const uchar*>(pixels.constData()), width, pixels.size() / width,
                  QImage::Format_ARGB32)
        .pixel(x, y);
}

const QRgb kBlue = qRgba(0, 0, 255, 255);
} // namespace

class TestCHeatMapRender : public QObject
{
    Q_OBJECT
private slots:
    void crowdModeColoursAKnownGrid();
    void refusedGridsLeaveTargetAndGrid_data();
    void refusedGridsLeaveTargetAndGrid();
    void reportModeResamplesAndLeavesTheLastColumnsCold();
    void reportModeWithOneRowShowsOnlyTheBackground();
    void medianSmoothsTheInsideOfALargePicture();
    void medianTakesThe113thThenThe114thOfARow();
    void outputsBelowFifteenPixelsAreNotSmoothed();
    void aSecondRenderWorksOnTheNewSizes();
};

void TestCHeatMapRender::crowdModeColoursAKnownGrid()
{
    // Values 0..21 stretch to 0..255; single precision puts 7 and 14 at 84 and 169.
    QByteArray grid("\x00\x15\x07\x0e", 4);
    QVector<QRgb> picture = Background(2, 2, kBlue);
    CHeatMapRender renderer(CHeatMapRender::CrowdMode);
    QVERIFY(renderer.Render(Bytes(grid), 2, 2, Bytes(picture), 2, 2));
    QCOMPARE(grid, QByteArray("\x00\xff\x54\xa9", 4));
    // First grid row at the top, first column at the left; cold cells keep the background, transparent.
    QCOMPARE(At(picture, 2, 0, 0), qRgba(0, 0, 255, 0));
    QCOMPARE(At(picture, 2, 1, 0), qRgba(178, 0, 76, 255));  // red over blue
    QCOMPARE(At(picture, 2, 0, 1), qRgba(0, 178, 139, 255)); // 84: cyan-green
    QCOMPARE(At(picture, 2, 1, 1), qRgba(178, 149, 76, 255)); // 169: orange

    // Two values only: the lower one is cold, the higher one red.
    QByteArray pair("\x03\x04\x04\x03", 4);
    QVector<QRgb> white = Background(4, 1, qRgba(255, 255, 255, 255));
    QVERIFY(renderer.Render(Bytes(pair), 4, 1, Bytes(white), 4, 1));
    QCOMPARE(At(white, 4, 0, 0), qRgba(255, 255, 255, 0));
    QCOMPARE(At(white, 4, 1, 0), qRgba(255, 76, 76, 255));
}

void TestCHeatMapRender::refusedGridsLeaveTargetAndGrid_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("grid"); // null: no grid
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("target");
    QTest::addColumn<int>("outWidth");
    QTest::addColumn<int>("outHeight");
    QTest::addColumn<bool>("stretched"); // the grid was already stretched when the output size was refused

    const QByteArray varied("\x01\x09\x05\x02\x07\x08", 6);
    QTest::newRow("no grid") << 1 << QByteArray() << 3 << 2 << true << 3 << 2 << false;
    QTest::newRow("no target") << 1 << varied << 3 << 2 << false << 3 << 2 << false;
    QTest::newRow("one value") << 1 << QByteArray(6, '\x09') << 3 << 2 << true << 3 << 2 << false;
    QTest::newRow("all zero, report") << 0 << QByteArray(6, '\0') << 3 << 2 << true << 3 << 2 << false;
    QTest::newRow("width 0") << 1 << varied << 0 << 2 << true << 0 << 2 << false;
    QTest::newRow("both negative") << 1 << varied << -3 << -2 << true << -3 << -2 << false;
    QTest::newRow("crowd output size differs") << 1 << varied << 3 << 2 << true << 6 << 4 << false;
    QTest::newRow("report output width 0") << 0 << varied << 3 << 2 << true << 0 << 2 << true;
    QTest::newRow("report output negative") << 0 << varied << 3 << 2 << true << -6 << 4 << true;
}

void TestCHeatMapRender::refusedGridsLeaveTargetAndGrid()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, grid);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, target);
    QFETCH(int, outWidth);
    QFETCH(int, outHeight);
    QFETCH(bool, stretched);

    QVector<QRgb> picture = Background(8, 8, kBlue);
    const QVector<QRgb> before = picture;
    const QByteArray gridBefore = grid;
    CHeatMapRender renderer(mode);
    QVERIFY(!renderer.Render(grid.isNull() ? nullptr : Bytes(grid), width, height, target ? Bytes(picture) : nullptr,
                             outWidth, outHeight));
    QCOMPARE(picture, before);
    if (stretched)
        QCOMPARE(grid, QByteArray("\x00\xff\x7f\x1f\xbf\xdf", 6));
    else
        QCOMPARE(grid, gridBefore);
}

void TestCHeatMapRender::reportModeResamplesAndLeavesTheLastColumnsCold()
{
    // Two equal rows 10, 50, 90, 130 stretch to 0, 85, 170, 255 and resample to 8 columns:
    // 0, 42, 85, 127, 170, 212, and nothing for the last two, whose source is the last input column.
    QByteArray grid("\x0a\x32\x5a\x82\x0a\x32\x5a\x82", 8);
    QVector<QRgb> picture = Background(8, 2, qRgba(0, 0, 0, 255));
    CHeatMapRender renderer(CHeatMapRender::ReportMode);
    QVERIFY(renderer.Render(Bytes(grid), 4, 2, Bytes(picture), 8, 2));
    const QRgb cold = qRgba(0, 0, 0, 255);
    const QRgb bottom[8] = {cold,
                            qRgba(0, 147, 178, 255),
                            qRgba(0, 178, 59, 255),
                            qRgba(87, 178, 0, 255),
                            qRgba(178, 147, 0, 255),
                            qRgba(178, 74, 0, 255),
                            cold,
                            cold};
    for (int x = 0; x < 8; ++x) {
        QCOMPARE(At(picture, 8, x, 1), bottom[x]);
        // The top row's source is the last grid row: no pair to blend, no heat.
        QCOMPARE(At(picture, 8, x, 0), cold);
    }
}

void TestCHeatMapRender::reportModeWithOneRowShowsOnlyTheBackground()
{
    QByteArray grid("\x00\x09\xc8\x40", 4);
    const QRgb grey = qRgba(90, 100, 110, 7);
    QVector<QRgb> picture = Background(30, 20, grey);
    CHeatMapRender renderer(CHeatMapRender::ReportMode);
    QVERIFY(renderer.Render(Bytes(grid), 4, 1, Bytes(picture), 30, 20));
    // Report mode: the background's colour, opaque everywhere.
    QCOMPARE(picture, QVector<QRgb>(30 * 20, qRgba(90, 100, 110, 255)));
}

void TestCHeatMapRender::medianSmoothsTheInsideOfALargePicture()
{
    // A single hot cell in a cold grid: resampled to a 40 x 40 picture it covers a small patch, which the
    // 15 x 15 median inside the 7-pixel frame removes; the frame keeps its resampled heat.
    const int side = 20;
    QByteArray grid(side * side, '\0');
    grid[10 * side + 10] = char(200);
    grid[0] = char(200); // resamples into the frame: picture row 2, column 0
    QVector<QRgb> picture = Background(40, 40, qRgba(0, 0, 0, 255));
    CHeatMapRender renderer(CHeatMapRender::ReportMode);
    QVERIFY(renderer.Render(Bytes(grid), side, side, Bytes(picture), 40, 40));
    for (int y = 7; y <= 32; ++y) {
        for (int x = 7; x <= 32; ++x)
            QCOMPARE(At(picture, 40, x, y), qRgba(0, 0, 0, 255));
    }
    // The top-left grid cell lies in the unsmoothed frame.
    QVERIFY(At(picture, 40, 0, 2) != qRgba(0, 0, 0, 255));
}

void TestCHeatMapRender::medianTakesThe113thThenThe114thOfARow()
{
    // Grid and picture of one size resample cell for cell (the last column and the first grid row get no
    // pair and stay 0). Grid rows 1 to 15 hold a 15 x 15 tile repeated every 15 columns, with 112 hot cells
    // (tile places 1 to 112) and 113 cold ones: every window of picture row 8 holds 113 zeros and 112 hot.
    const int width = 46;
    const int height = 16;
    QByteArray grid(width * height, '\0');
    for (int row = 1; row <= 15; ++row) {
        const int tileRow = 15 - row; // the renderer's work image holds the grid's last row first
        for (int column = 0; column < width - 1; ++column) {
            const int place = tileRow * 15 + column % 15;
            if (place >= 1 && place <= 112)
                grid[row * width + column] = char(255);
        }
    }
    QVector<QRgb> picture = Background(width, height, qRgba(0, 0, 0, 255));
    CHeatMapRender renderer(CHeatMapRender::ReportMode);
    QVERIFY(renderer.Render(Bytes(grid), width, height, Bytes(picture), width, height));
    const QRgb cold = qRgba(0, 0, 0, 255);
    const QRgb red = qRgba(178, 0, 0, 255);
    // The first pixel of the row takes the 113th value (0), though its own cell is hot; the later ones
    // the 114th, also over a cold cell (column 23) and over a hot one (column 22).
    QCOMPARE(At(picture, width, 7, 8), cold);
    QCOMPARE(At(picture, width, 22, 8), red);
    QCOMPARE(At(picture, width, 23, 8), red);
}

void TestCHeatMapRender::outputsBelowFifteenPixelsAreNotSmoothed()
{
    // One hot cell in the middle of a 14 x 14 grid drawn at its own size: a 15 x 15 median would remove it.
    QByteArray grid(14 * 14, '\0');
    grid[7 * 14 + 7] = char(200);
    QVector<QRgb> picture = Background(14, 14, qRgba(0, 0, 0, 255));
    CHeatMapRender renderer(CHeatMapRender::ReportMode);
    QVERIFY(renderer.Render(Bytes(grid), 14, 14, Bytes(picture), 14, 14));
    QCOMPARE(At(picture, 14, 7, 7), qRgba(178, 0, 0, 255));
}

void TestCHeatMapRender::aSecondRenderWorksOnTheNewSizes()
{
    CHeatMapRender renderer(CHeatMapRender::CrowdMode);
    QByteArray big(64 * 48, '\x01');
    big[5] = '\x09';
    QVector<QRgb> large = Background(64, 48, kBlue);
    QVERIFY(renderer.Render(Bytes(big), 64, 48, Bytes(large), 64, 48));
    QCOMPARE(At(large, 64, 5, 0), qRgba(178, 0, 76, 255));

    QByteArray small("\x02\x01", 2);
    QVector<QRgb> tiny = Background(1, 2, kBlue);
    QVERIFY(renderer.Render(Bytes(small), 1, 2, Bytes(tiny), 1, 2));
    QCOMPARE(At(tiny, 1, 0, 0), qRgba(178, 0, 76, 255));
    QCOMPARE(At(tiny, 1, 0, 1), qRgba(0, 0, 255, 0));
}

QTEST_APPLESS_MAIN(TestCHeatMapRender)
#include "tst_cheatmaprender.moc"
