// An enlarged live picture laid out by its rows: the window shows the very pixels QPainter's nearest pixel
// puts there, for every size, zoom and picture format, and leaves alone what it cannot lay out so.

#include <QtTest>
#include <QPainter>
#include <QRandomGenerator>

#include "nexa/lumarenderupscale.h"

namespace {
// Every pixel its own colour, so that a row or a column taken from the wrong place shows.
QImage Noise(const QSize& size, QImage::Format format, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            line[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image.convertToFormat(format);
}

// The source is stretched over the whole buffer, because UpscaleRows takes no window rectangle
// either: the size of the destination alone sets the scale.
QImage Painted(const QImage& picture, const QRect& source, const QImage& before)
{
    QImage expected = before.copy();
    QPainter painter(&expected);
    painter.drawImage(expected.rect(), picture, source);
    return expected;
}
} // namespace

class TestRenderUpscale : public QObject
{
    Q_OBJECT
private slots:
    void rowsAreThoseOfThePainter_data();
    void rowsAreThoseOfThePainter();
    void leavesWhatItDoesNotLayOut();
};

void TestRenderUpscale::rowsAreThoseOfThePainter_data()
{
    // An empty source means the whole picture and is replaced by the full rectangle before the
    // call.
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("source");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("format");
    const int rgb32 = QImage::Format_RGB32;
    const int rgb888 = QImage::Format_RGB888;
    QTest::newRow("one pane") << QSize(640, 360) << QRect() << QSize(1916, 1076) << rgb32;
    QTest::newRow("four panes") << QSize(640, 360) << QRect() << QSize(958, 538) << rgb32;
    QTest::newRow("taller only") << QSize(640, 360) << QRect() << QSize(320, 700) << rgb32;
    QTest::newRow("odd ratio") << QSize(352, 288) << QRect() << QSize(1001, 701) << rgb32;
    // A single extra row is enough to be laid out, even with one column fewer than the picture.
    QTest::newRow("one row more") << QSize(640, 360) << QRect() << QSize(639, 361) << rgb32;
    QTest::newRow("tiny") << QSize(7, 3) << QRect() << QSize(13, 5) << rgb32;
    QTest::newRow("zoom") << QSize(640, 360) << QRect(100, 50, 213, 120) << QSize(1916, 1076) << rgb32;
    QTest::newRow("zoom at the edge") << QSize(640, 360) << QRect(1, 1, 639, 359) << QSize(1920, 1080) << rgb32;
    // 1080 rows become 1440, so three picture rows fill four window rows and one of the three
    // appears twice.
    QTest::newRow("24 bits") << QSize(1920, 1080) << QRect() << QSize(2560, 1440) << rgb888;
    QTest::newRow("24 bits zoom") << QSize(1920, 1080) << QRect(640, 360, 640, 360) << QSize(1916, 1076) << rgb888;
    QTest::newRow("24 bits small") << QSize(640, 360) << QRect() << QSize(960, 540) << rgb888;
}

void TestRenderUpscale::rowsAreThoseOfThePainter()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, source);
    QFETCH(QSize, window);
    QFETCH(int, format);
    const QImage image = Noise(picture, QImage::Format(format), quint32(window.width()));
    const QRect from = source.isEmpty() ? image.rect() : source;
    // A reused buffer still holds the last picture; a second picture of the same layout takes the kept rows.
    QImage into = Noise(window, QImage::Format_RGB32, 7);
    for (int round = 0; round < 2; ++round) {
        const QImage next = round == 0 ? image : Noise(picture, QImage::Format(format), 99);
        // Painted copies into, so it has to run before UpscaleRows overwrites it. Round 1 uses
        // other noise at the same sizes: pixels held over from round 0 would differ from the
        // painter's, while the layout may stay the same.
        const QImage expected = Painted(next, from, into);
        QVERIFY(Nexa::UpscaleRows(next, from, &into));
        QCOMPARE(into, expected);
    }
}

// The buffers of the 32-bit cases are compared only after all the calls, so what is checked is
// both the refusal and that none of them left a partly written picture.
void TestRenderUpscale::leavesWhatItDoesNotLayOut()
{
    const QImage picture = Noise(QSize(640, 360), QImage::Format_RGB32, 1);
    const QImage untouched = Noise(QSize(240, 135), QImage::Format_RGB32, 2);
    QImage shrunk = untouched.copy();
    QVERIFY(!Nexa::UpscaleRows(picture, picture.rect(), &shrunk));
    // Wider than the picture (1000 against 640) but of equal height, so no row needs repeating;
    // that is refused, although a window of 639 x 361 is accepted.
    QImage sameHeight = Noise(QSize(1000, 360), QImage::Format_RGB32, 3);
    const QImage sameHeightBefore = sameHeight.copy();
    QVERIFY(!Nexa::UpscaleRows(picture, picture.rect(), &sameHeight));
    QImage alpha(1280, 720, QImage::Format_ARGB32);
    alpha.fill(Qt::transparent);
    QImage big = Noise(QSize(1280, 720), QImage::Format_RGB32, 4);
    const QImage bigBefore = big.copy();
    QVERIFY(!Nexa::UpscaleRows(alpha, alpha.rect(), &big));
    // The source would end at (700, 400) in a picture of 640 x 360; it is refused and not cut to
    // fit.
    QVERIFY(!Nexa::UpscaleRows(picture, QRect(600, 300, 100, 100), &big));
    // Only the return value is checked for a 16-bit destination: its pixels are never set, and no
    // comparison follows.
    QImage narrow(1280, 720, QImage::Format_RGB16);
    QVERIFY(!Nexa::UpscaleRows(picture, picture.rect(), &narrow));
    QCOMPARE(shrunk, untouched);
    QCOMPARE(sameHeight, sameHeightBefore);
    QCOMPARE(big, bigBefore);
}

QTEST_MAIN(TestRenderUpscale)
#include "tst_lumarenderupscale.moc"
