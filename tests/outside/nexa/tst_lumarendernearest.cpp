// A live picture drawn by its nearest pixels: the window shows the very pixels QPainter's nearest pixel puts
// there, for pictures drawn smaller and larger, every zoom, picture format and place in a bigger buffer, and
// what it cannot draw so is left alone.

#include <QtTest>
#include <QPainter>
#include <QRandomGenerator>

#include "nexa/lumarendernearest.h"

namespace {
// Every pixel its own colour, so that a row or a column taken from the wrong place shows.
QImage Noise(const QSize& size, QImage::Format format, quint32 seed)
{
    // The pixels are written as 32-bit QRgb values, which the scan line cast needs, and converted
    // only at the end. The same size, format and seed give the same picture again.
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image.convertToFormat(format);
}

// QPainter takes the nearest pixel here because the SmoothPixmapTransform hint is not set. It
// paints on a deep copy of before, so pixels outside area keep their old values and a comparison
// of whole images also finds a write beside the window.
QImage Painted(const QImage& picture, const QRect& source, const QImage& before, const QRect& area)
{
    QImage expected = before.copy();
    QPainter painter(&expected);
    painter.drawImage(area, picture, source);
    return expected;
}
} // namespace

class TestRenderNearest : public QObject
{
    Q_OBJECT
private slots:
    void pixelsAreThoseOfThePainter_data();
    void pixelsAreThoseOfThePainter();
    void leavesWhatItDoesNotDraw();
};

void TestRenderNearest::pixelsAreThoseOfThePainter_data()
{
    // An empty source stands for the whole picture; the test puts the full rectangle in its place,
    // since DrawNearest itself refuses an empty one.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("format");
    const int rgb32 = QImage::Format_RGB32;
    const int rgb888 = QImage::Format_RGB888;
    const QPoint corner(0, 0);
    QTest::newRow("one pane") << QSize(640, 360) << QRect() << QSize(1916, 1076) << corner << rgb32;
    QTest::newRow("four panes") << QSize(640, 360) << QRect() << QSize(958, 538) << corner << rgb32;
    // Columns are dropped (640 to 320) while rows are repeated (360 to 700), so each direction
    // needs its own scale.
    QTest::newRow("taller only") << QSize(640, 360) << QRect() << QSize(320, 700) << corner << rgb32;
    QTest::newRow("odd ratio") << QSize(352, 288) << QRect() << QSize(1001, 701) << corner << rgb32;
    QTest::newRow("one row more") << QSize(640, 360) << QRect() << QSize(639, 361) << corner << rgb32;
    QTest::newRow("tiny") << QSize(7, 3) << QRect() << QSize(13, 5) << corner << rgb32;
    QTest::newRow("zoom") << QSize(640, 360) << QRect(100, 50, 213, 120) << QSize(1916, 1076) << corner << rgb32;
    // The source ends exactly on the picture's last column and row (1 + 639 = 640, 1 + 359 = 360),
    // so a position rounded one too far would read beyond the picture.
    QTest::newRow("zoom at the edge") << QSize(640, 360) << QRect(1, 1, 639, 359) << QSize(1920, 1080) << corner
                                      << rgb32;
    QTest::newRow("64 panes") << QSize(640, 360) << QRect() << QSize(238, 133) << corner << rgb32;
    QTest::newRow("16 panes") << QSize(640, 360) << QRect() << QSize(478, 268) << corner << rgb32;
    QTest::newRow("same size") << QSize(640, 360) << QRect() << QSize(640, 360) << corner << rgb32;
    QTest::newRow("smaller, odd ratio") << QSize(1001, 701) << QRect() << QSize(352, 288) << corner << rgb32;
    QTest::newRow("one pixel") << QSize(640, 360) << QRect() << QSize(1, 1) << corner << rgb32;
    QTest::newRow("smaller zoom") << QSize(1920, 1080) << QRect(333, 171, 1111, 777) << QSize(238, 133) << corner
                                  << rgb32;
    QTest::newRow("in a wall") << QSize(640, 360) << QRect() << QSize(238, 133) << QPoint(1441, 811) << rgb32;
    // 961 + 958 + 3 = 1922 and 541 + 538 + 3 = 1082, so this row makes the buffer larger than 1920
    // x 1080.
    QTest::newRow("in a wall, enlarged") << QSize(352, 288) << QRect(3, 5, 300, 200) << QSize(958, 538)
                                         << QPoint(961, 541) << rgb32;
    QTest::newRow("24 bits") << QSize(1920, 1080) << QRect() << QSize(2560, 1440) << corner << rgb888;
    QTest::newRow("24 bits zoom") << QSize(1920, 1080) << QRect(640, 360, 640, 360) << QSize(1916, 1076) << corner
                                  << rgb888;
    QTest::newRow("24 bits small") << QSize(640, 360) << QRect() << QSize(960, 540) << corner << rgb888;
    QTest::newRow("24 bits smaller") << QSize(1920, 1080) << QRect() << QSize(478, 268) << corner << rgb888;
    QTest::newRow("24 bits smaller, odd") << QSize(1920, 1080) << QRect(7, 3, 1901, 1071) << QSize(239, 134)
                                          << corner << rgb888;
}

void TestRenderNearest::pixelsAreThoseOfThePainter()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, source);
    QFETCH(QSize, window);
    QFETCH(QPoint, at);
    QFETCH(int, format);
    const QImage image = Noise(picture, QImage::Format(format), quint32(window.width()));
    const QRect from = source.isEmpty() ? image.rect() : source;
    // The window lies in a buffer of a whole screen or more, whose other pixels stay as they are; a second
    // picture of the same layout is drawn over what the first left.
    const QSize buffer(std::max(1920, at.x() + window.width() + 3), std::max(1080, at.y() + window.height() + 3));
    // Written through the cache and streamed past it, the pixels are the same.
    for (const Nexa::NearestStores stores : {Nexa::NearestStores::Cached, Nexa::NearestStores::Streamed}) {
        // Only rows placed away from (0, 0) get the bigger buffer; at the corner the buffer is the
        // window itself and has no surrounding pixels to check. Both kinds of store start from the
        // same old contents, as the seed is fixed.
        QImage into = Noise(at == QPoint(0, 0) ? window : buffer, QImage::Format_RGB32, 7);
        for (int round = 0; round < 2; ++round) {
            const QImage next = round == 0 ? image : Noise(picture, QImage::Format(format), 99);
            // The expected picture must be painted before DrawNearest runs, because it starts from
            // what into holds now. In round 1 that is the result of round 0, so a pixel skipped by
            // the second drawing still shows the first picture.
            const QImage expected = Painted(next, from, into, QRect(at, window));
            QVERIFY(Nexa::DrawNearest(next, from, &into, at, window, stores));
            QCOMPARE(into, expected);
        }
    }
}

// A refused call must return false and write nothing. The calls on big share one comparison after
// them, so a failure there tells that a call wrote, but not which one.
void TestRenderNearest::leavesWhatItDoesNotDraw()
{
    const QImage picture = Noise(QSize(640, 360), QImage::Format_RGB32, 1);
    QImage alpha(1280, 720, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    const QImage rgb16 = picture.convertToFormat(QImage::Format_RGB16);
    const QImage rgb888 = picture.convertToFormat(QImage::Format_RGB888);
    QImage big = Noise(QSize(1280, 720), QImage::Format_RGB32, 4);
    const QImage bigBefore = big.copy();
    const QSize pane(320, 180);
    QVERIFY(!Nexa::DrawNearest(alpha, alpha.rect(), &big, QPoint(0, 0), pane));
    QVERIFY(!Nexa::DrawNearest(rgb16, rgb16.rect(), &big, QPoint(0, 0), pane));
    // 600 + 100 = 700 passes the width of 640 and 300 + 100 = 400 the height of 360: such a source
    // is refused, not clipped.
    QVERIFY(!Nexa::DrawNearest(picture, QRect(600, 300, 100, 100), &big, QPoint(0, 0), pane));
    QVERIFY(!Nexa::DrawNearest(picture, QRect(), &big, QPoint(0, 0), pane));
    // 1000 + 320 = 1320 passes the buffer's 1280 columns, so a window that only partly fits is
    // refused as well.
    QVERIFY(!Nexa::DrawNearest(picture, picture.rect(), &big, QPoint(1000, 0), pane));
    QVERIFY(!Nexa::DrawNearest(picture, picture.rect(), &big, QPoint(-1, 0), pane));
    QVERIFY(!Nexa::DrawNearest(picture, picture.rect(), &big, QPoint(0, 0), QSize()));
    // The window ends at (640, 360), well inside the buffer, so its place is no reason to refuse.
    // This is a 24-bit picture halved exactly, while other 24-bit reductions, such as 1920 x 1080
    // to 478 x 268, are drawn.
    QVERIFY(!Nexa::DrawNearest(rgb888, rgb888.rect(), &big, QPoint(320, 180), pane));
    QVERIFY(!Nexa::DrawNearest(QImage(), QRect(0, 0, 4, 4), &big, QPoint(0, 0), pane));
    QCOMPARE(big, bigBefore);
    QImage narrow(1280, 720, QImage::Format_RGB16);
    // A new QImage has uninitialised pixels; the fill gives the comparison below known ones. Here
    // the destination, not the picture, is the one with 16 bits.
    narrow.fill(0);
    const QImage narrowBefore = narrow.copy();
    QVERIFY(!Nexa::DrawNearest(picture, picture.rect(), &narrow, QPoint(0, 0), pane));
    QCOMPARE(narrow, narrowBefore);
}

QTEST_MAIN(TestRenderNearest)
#include "tst_lumarendernearest.moc"
