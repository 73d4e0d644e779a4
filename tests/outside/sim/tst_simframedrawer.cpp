#include <vector>

#include <QtTest>

#include <QDateTime>
#include <QImage>

#include "sim/simframe.h"
#include "sim/simframedrawer.h"
#include "sim/simptz.h"

// The synthetic camera hands out its pictures as shared buffers: a moment's picture again as the same buffer,
// a new one never drawn over a buffer someone holds, and every picture the same pixels as one drawn afresh.
// By default the picture changes every frame (a mark moves); a site that keeps pictures still sees them change
// once a second.
class TestSimFrameDrawer : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Sim::FrameDrawer::SetChangingEveryFrame(true);
        Sim::PtzDomes::Instance()->Reset();
    }
    void stillPictureStaysOneBufferWhileHeld();
    void everyFrameIsANewPictureWithTheMarkMoved();
    void heldPictureIsNeverPaintedOver();
    void spareBuffersGoOnceTheHoldersLetGo();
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
    Sim::FrameDrawer::SetChangingEveryFrame(false);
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

void TestSimFrameDrawer::everyFrameIsANewPictureWithTheMarkMoved()
{
    Sim::FrameDrawer drawer = Drawer();
    QImage shown;
    QImage delivered;
    QRect lastMark;
    for (int tick = 0; tick < 2 * 25; ++tick) {
        shown = delivered;
        const QDateTime time = kStart.addMSecs(tick * 40);
        const QImage next = drawer.Frame(time);
        QVERIFY(next.cacheKey() != delivered.cacheKey());
        QVERIFY(next != delivered);
        // The same moment again is the same picture.
        QCOMPARE(drawer.Frame(time).cacheKey(), next.cacheKey());
        QCOMPARE(SecondShown(next), kStart.time().msecsSinceStartOfDay() / 1000 + tick / 25);
        const QRect mark = drawer.MarkRect(time);
        QVERIFY(!mark.isEmpty());
        QVERIFY(mark != lastMark);
        QVERIFY(QRect(QPoint(0, 0), drawer.Size()).contains(mark));
        QVERIFY(!mark.intersects(Sim::FrameTagRect(drawer.Size())));
        QCOMPARE(next.pixel(mark.center()), qRgb(70, 220, 250));
        lastMark = mark;
        delivered = next;
    }
    // Two buffers held by the render path, one drawn: the drawer never needs more.
    QVERIFY(drawer.BufferCount() <= 3);
    Sim::FrameDrawer::SetChangingEveryFrame(false);
    QVERIFY(drawer.MarkRect(kStart).isEmpty());
}

void TestSimFrameDrawer::spareBuffersGoOnceTheHoldersLetGo()
{
    Sim::FrameDrawer::SetChangingEveryFrame(true);
    Sim::FrameDrawer drawer = Drawer();
    // A late pane: every picture is still held when the next one is drawn.
    std::vector<QImage> held;
    QVERIFY(drawer.HasFreeBuffer(2));
    for (int tick = 0; tick < 4; ++tick) {
        held.push_back(drawer.Frame(kStart.addMSecs(tick * 40)));
        QCOMPARE(drawer.HasFreeBuffer(2), tick == 0);
    }
    QCOMPARE(drawer.BufferCount(), 4);
    QVERIFY(!drawer.HasFreeBuffer(4));
    // The pane catches up and keeps only the latest picture, as a steady stream has it.
    QImage shown = held.back();
    held.clear();
    QVERIFY(drawer.HasFreeBuffer(2));
    for (int tick = 4; tick < 8; ++tick) {
        const QDateTime time = kStart.addMSecs(tick * 40);
        shown = drawer.Frame(time);
        QCOMPARE(shown.pixel(drawer.MarkRect(time).center()), qRgb(70, 220, 250));
        QCOMPARE(SecondShown(shown), kStart.time().msecsSinceStartOfDay() / 1000);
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
    QTest::addColumn<bool>("changing");
    QTest::addColumn<bool>("dome");   // the channel's head has a position: its picture shows the world grid
    for (const bool changing : {false, true}) {
        const char* const kind = changing ? "changing " : "still ";
        QTest::addRow("%smain stream", kind) << QSize(640, 360) << false << QImage::Format_RGB32 << changing << false;
        QTest::addRow("%sfisheye", kind) << QSize(640, 360) << true << QImage::Format_RGB32 << changing << false;
        QTest::addRow("%ssmallest", kind) << QSize(8, 8) << false << QImage::Format_RGB32 << changing << false;
        QTest::addRow("%s24 bits", kind) << QSize(640, 360) << false << QImage::Format_RGB888 << changing << false;
        QTest::addRow("%s24-bit fisheye", kind) << QSize(640, 360) << true << QImage::Format_RGB888 << changing << false;
        QTest::addRow("%sdome", kind) << QSize(640, 360) << false << QImage::Format_RGB32 << changing << true;
        QTest::addRow("%s24-bit dome", kind) << QSize(640, 360) << false << QImage::Format_RGB888 << changing << true;
    }
}

void TestSimFrameDrawer::picturesDrawnOverOldBuffersEqualFreshOnes()
{
    QFETCH(QSize, size);
    QFETCH(bool, fisheye);
    QFETCH(QImage::Format, format);
    QFETCH(bool, changing);
    QFETCH(bool, dome);
    Sim::FrameDrawer::SetChangingEveryFrame(changing);
    if (dome)
        Sim::PtzDomes::Instance()->TurnTo("KVR1X0001", 3, 30.0, 10.0, 2.0);
    Sim::FrameDrawer reused = Drawer(size, fisheye, format);
    QImage held;
    // Frames within a second and across seconds, so that a buffer is drawn over where only the mark moved and
    // where the time line changed too.
    for (int tick = 0; tick < 12; ++tick) {
        // Every other frame a picture stays held, so both a buffer drawn over and a new one are compared, each
        // with the pixels of a 32-bit picture drawn afresh (a dome's with one of its own format: its scene is
        // drawn smoothed at 32 bits and copied in).
        const QDateTime time = kStart.addMSecs(tick * 360);
        const QImage picture = reused.Frame(time);
        held = tick % 2 == 0 ? picture : QImage();
        QCOMPARE(picture.format(), format);
        Sim::FrameDrawer fresh = Drawer(size, fisheye, dome ? format : QImage::Format_RGB32);
        QCOMPARE(picture.convertToFormat(QImage::Format_RGB32), fresh.Frame(time).convertToFormat(QImage::Format_RGB32));
    }
}

QTEST_MAIN(TestSimFrameDrawer)
#include "tst_simframedrawer.moc"
