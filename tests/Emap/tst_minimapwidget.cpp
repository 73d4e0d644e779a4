// The eagle eye: where the picture is fitted, where the visible area is marked, and which map point a click
// or a drag asks for.

#include <QSignalSpy>
#include <QtTest>

#include "Emap/minimapwidget.h"

// Gives a 160 x 160 widget a picture and a visible area in map pixels, and checks where both land,
// what is painted and which map points the mouse asks for. The picture is scaled to fit with its
// proportions kept and is centred. The marker uses that same scale and offset, and mouse positions
// go through it backwards. Each test builds its own widget, so no state passes between them.
class TestMiniMapWidget : public QObject
{
    Q_OBJECT
private slots:
    void fitsAndMarks_data();
    void fitsAndMarks();
    void clicksAndDragsAskForMapPoints();
    void emptyPictureOrAreaDrawsNoMarker();
};

void TestMiniMapWidget::fitsAndMarks_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("fitted");
    QTest::addColumn<QRect>("marker");
    // The scale is 160 / 1600 = 0.1, so the picture becomes 160 x 80 with (160 - 80) / 2 = 40
    // above it. The area's corner (400, 200) lands at (40, 20 + 40 = 60).
    QTest::newRow("wide") << QSize(1600, 800) << QRect(400, 200, 800, 400) << QRect(0, 40, 160, 80)
                          << QRect(40, 60, 80, 40);
    QTest::newRow("tall") << QSize(800, 1600) << QRect(0, 0, 800, 800) << QRect(40, 0, 80, 160)
                          << QRect(40, 0, 80, 80);
    QTest::newRow("square") << QSize(500, 500) << QRect(0, 0, 500, 500) << QRect(0, 0, 160, 160)
                            << QRect(0, 0, 160, 160);
}

void TestMiniMapWidget::fitsAndMarks()
{
    QFETCH(QSize, picture);
    QFETCH(QRect, area);
    QFETCH(QRect, fitted);
    QFETCH(QRect, marker);
    miniMapWidget eye;
    eye.resize(160, 160);
    QPixmap map(picture);
    map.fill(Qt::green);
    eye.SetPixmap(map);
    eye.SetViewRect(area);
    QCOMPARE(eye.FittedRect(), fitted);
    QCOMPARE(eye.MarkerRect(), marker);

    // What is painted: grey bands beside the picture, the picture, and the marker's red edge.
    const QImage shot = eye.grab().toImage();
    // A band exists only on the sides the picture leaves free, and the sample is taken halfway
    // into it: at y = 20 for the wide picture. The square one has none.
    if (fitted.top() > 1)
        QCOMPARE(shot.pixelColor(80, fitted.top() / 2), QColor(92, 101, 118));
    if (fitted.left() > 1)
        QCOMPARE(shot.pixelColor(fitted.left() / 2, 80), QColor(92, 101, 118));
    QCOMPARE(shot.pixelColor(marker.left(), marker.center().y()), QColor(233, 127, 127));
}

void TestMiniMapWidget::clicksAndDragsAskForMapPoints()
{
    miniMapWidget eye;
    eye.resize(160, 160);
    QPixmap map(1600, 800);
    map.fill(Qt::green);
    eye.SetPixmap(map);
    QSignalSpy spy(&eye, &miniMapWidget::gotoPoint);
    QTest::mousePress(&eye, Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
    QCOMPARE(spy.count(), 1);
    // The offset comes off before the scale is undone: x = 80 / 0.1 = 800 and y = (80 - 40) / 0.1
    // = 400.
    QCOMPARE(spy.last().at(0).toPoint(), QPoint(800, 400));

    // In a move event the held button is in the buttons argument, and the button argument is
    // NoButton. The point asked for is (16 / 0.1, (50 - 40) / 0.1) = (160, 100).
    QMouseEvent drag(QEvent::MouseMove, QPoint(16, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&eye, &drag);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.last().at(0).toPoint(), QPoint(160, 100));
    QTest::mouseRelease(&eye, Qt::LeftButton, Qt::NoModifier, QPoint(16, 50));

    // Moving without a button asks for nothing.
    QMouseEvent hover(QEvent::MouseMove, QPoint(30, 60), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&eye, &hover);
    QCOMPARE(spy.count(), 2);
}

void TestMiniMapWidget::emptyPictureOrAreaDrawsNoMarker()
{
    miniMapWidget eye;
    eye.resize(160, 160);
    QSignalSpy spy(&eye, &miniMapWidget::gotoPoint);
    // An area without a picture has no scale to be drawn at, so there is no marker, a press asks
    // for nothing and only the background is painted.
    eye.SetViewRect(QRect(0, 0, 100, 100));
    QVERIFY(eye.MarkerRect().isNull());
    QTest::mousePress(&eye, Qt::LeftButton, Qt::NoModifier, QPoint(80, 80));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(eye.grab().toImage().pixelColor(80, 80), QColor(92, 101, 118));

    QPixmap map(400, 400);
    map.fill(Qt::green);
    eye.SetPixmap(map);
    // The other way round: the square picture fills the widget, and an empty area leaves its
    // centre unmarked.
    eye.SetViewRect(QRect());
    QVERIFY(eye.MarkerRect().isNull());
    QCOMPARE(eye.grab().toImage().pixelColor(80, 80), QColor(Qt::green));
}

QTEST_MAIN(TestMiniMapWidget)
#include "tst_minimapwidget.moc"
