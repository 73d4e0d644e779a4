// A spot on the fisheye picture is measured against the picture a window shows, not against the window:
// the video area fits a 16:9 picture to its aspect and leaves bands above and below (a tall window) or
// beside it (a wide one).

#include <QtTest>

#include "Fisheye/fishpicturespot.h"
#include "RealPlayCtrl/qvideoplaydlg.h"

class TestFishPictureSpot : public QObject
{
    Q_OBJECT
private slots:
    void pictureCornersAreTheEdgesOfTheScale_data();
    void pictureCornersAreTheEdgesOfTheScale();
    void emptyPictureHasNoSpot();
};

void TestFishPictureSpot::pictureCornersAreTheEdgesOfTheScale_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("bandsAboveAndBelow");
    QTest::newRow("letterboxed") << QSize(400, 400) << true;
    QTest::newRow("pillarboxed") << QSize(900, 300) << false;
    QTest::newRow("letterboxed, odd band") << QSize(641, 481) << true;
}

void TestFishPictureSpot::pictureCornersAreTheEdgesOfTheScale()
{
    QFETCH(QSize, window);
    QFETCH(bool, bandsAboveAndBelow);

    QWidget top;
    top.resize(window);
    auto* area = new QVideoPlayDlg(&top);
    area->SetSplitNum(1);
    area->resize(window);
    top.show();
    QVERIFY(QTest::qWaitForWindowExposed(&top));
    // The picture's size is known: the window keeps its aspect.
    area->SetWndScaleType(0, 0, 1920, 1080);

    QRect pane;
    QVERIFY(area->GetWndGeometry(0, pane));
    const QRect picture = ShownPictureRect(area, 0, area);
    QVERIFY(pane.contains(picture));
    if (bandsAboveAndBelow) {
        QCOMPARE(picture.width(), pane.width());
        QVERIFY2(picture.height() < pane.height() - 20, "no band above and below the picture");
    } else {
        QCOMPARE(picture.height(), pane.height());
        QVERIFY2(picture.width() < pane.width() - 20, "no band beside the picture");
    }
    QVERIFY(qAbs(picture.width() * 9 - picture.height() * 16) <= 16);

    // The same rectangle on the screen, where the calibration markers live.
    const QRect onScreen = ShownPictureRect(area, 0);
    QCOMPARE(onScreen, QRect(area->mapToGlobal(picture.topLeft()), picture.size()));

    const QPoint far = picture.topLeft() + QPoint(picture.width(), picture.height());
    QCOMPARE(PictureSpot(picture, picture.topLeft()), QPoint(0, 0));
    QCOMPARE(PictureSpot(picture, far), QPoint(8192, 8192));
    QCOMPARE(PictureSpot(onScreen, onScreen.topLeft() + (far - picture.topLeft())), QPoint(8192, 8192));
    const QPoint middle = PictureSpot(picture, picture.topLeft() + QPoint(picture.width() / 2, picture.height() / 2));
    QVERIFY(qAbs(middle.x() - 4096) <= 8192 / picture.width() && qAbs(middle.y() - 4096) <= 8192 / picture.height());
    // The window's own corner lies in a band, off the picture.
    const QPoint corner = PictureSpot(picture, pane.topLeft());
    QVERIFY(bandsAboveAndBelow ? corner.y() < 0 : corner.x() < 0);
}

void TestFishPictureSpot::emptyPictureHasNoSpot()
{
    QCOMPARE(PictureSpot(QRect(), QPoint(0, 0)), QPoint(-1, -1));
    QCOMPARE(PictureSpot(QRect(10, 10, 0, 50), QPoint(10, 20)), QPoint(-1, -1));
    QCOMPARE(ShownPictureRect(nullptr, 0), QRect());
}

QTEST_MAIN(TestFishPictureSpot)
#include "tst_fishpicturespot.moc"
