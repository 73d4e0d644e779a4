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
    void lensSquareSpansTheCircleDiameter();
    void shownPartOnTheLensSquareMapsBackToTheSpot_data();
    void shownPartOnTheLensSquareMapsBackToTheSpot();
    void unknownCircleLeavesSpotsAlone();
};

namespace {
// A 1920 x 1080 picture whose lens circle (radius 500, centre 900, 560 in pixels) sits off the middle.
LensCircle OffCentreLens()
{
    LensCircle lens;
    lens.width = 1920;
    lens.height = 1080;
    lens.radius = 500;
    lens.centreX = 900;
    lens.centreY = 560;
    return lens;
}
} // namespace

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

void TestFishPictureSpot::lensSquareSpansTheCircleDiameter()
{
    const LensCircle lens = OffCentreLens();
    // Corners and middle of the square, in picture units: pixels 400..1400 across, 60..1060 down.
    QCOMPARE(LensSpotOnPicture(lens, QPoint(0, 0)), QPoint(400 * 8192 / 1920, 60 * 8192 / 1080));
    QCOMPARE(LensSpotOnPicture(lens, QPoint(8192, 8192)), QPoint(1400 * 8192 / 1920, 1060 * 8192 / 1080));
    QCOMPARE(LensSpotOnPicture(lens, QPoint(4096, 4096)), QPoint(900 * 8192 / 1920, 560 * 8192 / 1080));
    // The whole picture reaches past the square on every side: its edges lie 400 and 520 pixels left and
    // right of the square, 60 above and 20 below, 8192 to 1000 pixels on the square's scale.
    QCOMPARE(PictureRectInLensSquare(lens, QRect(0, 0, 8192, 8192)),
             QRect(QPoint(-400 * 8192 / 1000, -60 * 8192 / 1000),
                   QPoint(1520 * 8192 / 1000 - 1, 1020 * 8192 / 1000 - 1)));
}

void TestFishPictureSpot::shownPartOnTheLensSquareMapsBackToTheSpot_data()
{
    QTest::addColumn<QRect>("zoom");
    QTest::newRow("whole picture") << QRect(0, 0, 8192, 8192);
    QTest::newRow("top-left quarter") << QRect(0, 0, 4096, 4096);
    QTest::newRow("middle") << QRect(2048, 2048, 4096, 4096);
}

void TestFishPictureSpot::shownPartOnTheLensSquareMapsBackToTheSpot()
{
    // A marker measures linearly from the shown part (zoom, picture units) told on the lens square: a stored
    // spot placed through the live window's reading comes back as itself.
    QFETCH(QRect, zoom);
    const LensCircle lens = OffCentreLens();
    const QRect shown = PictureRectInLensSquare(lens, zoom);
    for (const QPoint& spot : {QPoint(0, 0), QPoint(1500, 1500), QPoint(4096, 4096), QPoint(8000, 3000)}) {
        const QPoint onPicture = LensSpotOnPicture(lens, spot);
        const qint64 x = shown.left() + qint64(onPicture.x() - zoom.left()) * shown.width() / zoom.width();
        const qint64 y = shown.top() + qint64(onPicture.y() - zoom.top()) * shown.height() / zoom.height();
        QVERIFY2(qAbs(x - spot.x()) <= 8 && qAbs(y - spot.y()) <= 8,
                 qPrintable(QStringLiteral("%1,%2 came back as %3,%4").arg(spot.x()).arg(spot.y()).arg(x).arg(y)));
    }
}

void TestFishPictureSpot::unknownCircleLeavesSpotsAlone()
{
    QVERIFY(!LensCircleOf(nullptr, 0).IsKnown());
    QCOMPARE(LensSpotOnPicture(LensCircle(), QPoint(1500, 700)), QPoint(1500, 700));
    QCOMPARE(PictureRectInLensSquare(LensCircle(), QRect(0, 0, 4096, 4096)), QRect(0, 0, 4096, 4096));
}

QTEST_MAIN(TestFishPictureSpot)
#include "tst_fishpicturespot.moc"
