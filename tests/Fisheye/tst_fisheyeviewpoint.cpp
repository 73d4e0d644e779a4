// The pointer inside a dewarped window measured in the view under it: every view of every layout spans the
// render's 0..8192 scale across its own width and height, so a drag moves a view alike on every page.

#include <QtTest>

#include "Fisheye/fisheyelayout.h"
#include "Fisheye/fisheyeviewpoint.h"

class TestFisheyeViewPoint : public QObject
{
    Q_OBJECT
private slots:
    void eachViewSpansTheScale_data();
    void eachViewSpansTheScale();
    void noViewGivesNoPoint();
};

void TestFisheyeViewPoint::eachViewSpansTheScale_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<float>("ratio");
    // The split ratios the render component lays each layout out by.
    QTest::newRow("2 two bands") << 2 << 0.7222222f;
    QTest::newRow("4 quarters") << 4 << 0.5f;
    QTest::newRow("5 quarters") << 5 << 0.5f;
    QTest::newRow("6 source and two full-height views") << 6 << 0.3666667f;
    QTest::newRow("7 source and four views") << 7 << 0.3666667f;
    QTest::newRow("8 source and four views") << 8 << 0.3666667f;
    QTest::newRow("9 six views over the panorama") << 9 << 0.3611111f;
    QTest::newRow("10 three by three") << 10 << 0.3333333f;
    QTest::newRow("11 three by three") << 11 << 0.3333333f;
}

void TestFisheyeViewPoint::eachViewSpansTheScale()
{
    QFETCH(int, mode);
    QFETCH(float, ratio);
    const QSize pane(1000, 600);
    const std::vector<int>& subs = FisheyeLayout::SubWnds(mode);
    QVERIFY(!subs.empty());
    for (int region = 0; region < int(subs.size()); ++region) {
        const QRect cell = FisheyeLayout::SubWndRect(subs[size_t(region)], pane.width(), pane.height(), ratio);
        QVERIFY(!cell.isEmpty());
        // The cell's middle is the view's middle, its far corner the scale's end (the cells' edges are whole
        // pixels, so a few parts of the scale either way).
        const QPoint middle = FisheyeViewPoint::Map(mode, region, pane, ratio, cell.center(), QSize());
        const QPoint corner =
            FisheyeViewPoint::Map(mode, region, pane, ratio, cell.bottomRight() + QPoint(1, 1), QSize());
        const QString seen = QStringLiteral("region %1, cell (%2, %3) %4 x %5: middle (%6, %7), corner (%8, %9)")
                                 .arg(region)
                                 .arg(cell.x())
                                 .arg(cell.y())
                                 .arg(cell.width())
                                 .arg(cell.height())
                                 .arg(middle.x())
                                 .arg(middle.y())
                                 .arg(corner.x())
                                 .arg(corner.y());
        const int slack = 8192 * 2 / qMin(cell.width(), cell.height()) + 2;
        QVERIFY2(qAbs(middle.x() - 4096) <= slack && qAbs(middle.y() - 4096) <= slack, qPrintable(seen));
        QVERIFY2(qAbs(corner.x() - 8192) <= slack && qAbs(corner.y() - 8192) <= slack, qPrintable(seen));
    }
}

void TestFisheyeViewPoint::noViewGivesNoPoint()
{
    const QSize pane(1000, 600);
    const QPoint p(300, 200);
    // The whole window is the one view of mode 1.
    QCOMPARE(FisheyeViewPoint::Map(1, 0, pane, 1.0f, p, QSize()), QPoint(2457, 2730));
    QCOMPARE(FisheyeViewPoint::Map(1, 1, pane, 1.0f, p, QSize()), QPoint(0, 0));
    QCOMPARE(FisheyeViewPoint::Map(4, 4, pane, 0.5f, p, QSize()), QPoint(0, 0));
    QCOMPARE(FisheyeViewPoint::Map(0, 0, pane, 1.0f, p, QSize()), QPoint(0, 0));
    QCOMPARE(FisheyeViewPoint::Map(2, 0, QSize(), 0.7f, p, QSize()), QPoint(0, 0));
    QCOMPARE(FisheyeViewPoint::Map(2, 0, QSize(0, 0), 0.7f, p, QSize()), QPoint(0, 0));
    // The views of the modes 12 to 14 are measured against the picture split, which a page may not have.
    QCOMPARE(FisheyeViewPoint::Map(13, 3, pane, 0.5f, p, QSize(500, 400)), QPoint(4915, 4096));
    QCOMPARE(FisheyeViewPoint::Map(13, 3, pane, 0.5f, p, QSize()), QPoint(0, 0));
}

QTEST_MAIN(TestFisheyeViewPoint)
#include "tst_fisheyeviewpoint.moc"
