#include <QtTest>

#include <QDateTime>
#include <QImage>

#include "sim/simframe.h"
#include "sim/simframedrawer.h"

// The synthetic camera hands out its pictures as shared buffers: a second's picture again as the same buffer,
// a new second never drawn over a buffer someone holds, and every picture the same pixels as one drawn afresh.
class TestSimFrameDrawer : public QObject
{
    Q_OBJECT
private slots:
    void stillPictureStaysOneBufferWhileHeld();
    void heldPictureIsNeverPaintedOver();
    void picturesDrawnOverOldBuffersEqualFreshOnes_data();
    void picturesDrawnOverOldBuffersEqualFreshOnes();
};

namespace {
const QDateTime kStart(QDate(2024, 5, 6), QTime(13, 14, 15));

Sim::FrameDrawer Drawer(const QSize& size = QSize(640, 360), bool fisheye = false,
                        QImage::Format format = QImage::Format_RGB32)
{
    return Sim::FrameDrawer(QStringLiteral("Yard recorder"), QStringLiteral("KVR1X0001"), 3, size, fisheye, format);
}

int SecondShown(const QImage& picture)
{
    Sim::FrameTag tag;
    return Sim::DecodeFrameTag(picture, &tag) ? int(tag.secondOfDay) : -1;
}
} // namespace

void TestSimFrameDrawer::stillPictureStaysOneBufferWhileHeld()
{
    Sim::FrameDrawer drawer = Drawer();
    // As the render path holds them: the picture shown and the one delivered after it, 25 a second.
    QImage shown;
    QImage delivered;
    for (int tick = 0; tick < 4 * 25; ++tick) {
        shown = delivered;
        const QImage next = drawer.Frame(kStart.addMSecs(tick * 40));
        if (tick % 25 != 0)
            QCOMPARE(next.cacheKey(), delivered.cacheKey());
        else
            QVERIFY(next.cacheKey() != delivered.cacheKey());
        QCOMPARE(SecondShown(next), kStart.time().msecsSinceStartOfDay() / 1000 + tick / 25);
        delivered = next;
    }
    QCOMPARE(drawer.BufferCount(), 2);
}

void TestSimFrameDrawer::heldPictureIsNeverPaintedOver()
{
    Sim::FrameDrawer drawer = Drawer();
    const QImage held = drawer.Frame(kStart);
    const QImage before = held.copy();
    for (int second = 1; second <= 6; ++second) {
        const QImage next = drawer.Frame(kStart.addSecs(second));
        QVERIFY(next.constBits() != held.constBits());
        QCOMPARE(SecondShown(next), kStart.time().msecsSinceStartOfDay() / 1000 + second);
    }
    QCOMPARE(held, before);
}

void TestSimFrameDrawer::picturesDrawnOverOldBuffersEqualFreshOnes_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("fisheye");
    QTest::addColumn<QImage::Format>("format");
    QTest::newRow("main stream") << QSize(640, 360) << false << QImage::Format_RGB32;
    QTest::newRow("fisheye") << QSize(640, 360) << true << QImage::Format_RGB32;
    QTest::newRow("smallest") << QSize(8, 8) << false << QImage::Format_RGB32;
    QTest::newRow("24 bits") << QSize(640, 360) << false << QImage::Format_RGB888;
    QTest::newRow("24-bit fisheye") << QSize(640, 360) << true << QImage::Format_RGB888;
}

void TestSimFrameDrawer::picturesDrawnOverOldBuffersEqualFreshOnes()
{
    QFETCH(QSize, size);
    QFETCH(bool, fisheye);
    QFETCH(QImage::Format, format);
    Sim::FrameDrawer reused = Drawer(size, fisheye, format);
    QImage held;
    for (int second = 0; second < 5; ++second) {
        // Every other second a picture stays held, so both a buffer drawn over and a new one are compared, each
        // with the pixels of a 32-bit picture drawn afresh.
        const QImage picture = reused.Frame(kStart.addSecs(second));
        held = second % 2 == 0 ? picture : QImage();
        QCOMPARE(picture.format(), format);
        Sim::FrameDrawer fresh = Drawer(size, fisheye);
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), fresh.Frame(kStart.addSecs(second)));
    }
}

QTEST_MAIN(TestSimFrameDrawer)
#include "tst_simframedrawer.moc"
