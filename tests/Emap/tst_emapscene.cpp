// The map scene as a picture canvas: scene coordinates are picture pixels, a new picture removes the items,
// and the picture fills whatever rectangle the scene has.

#include <QGraphicsRectItem>
#include <QPainter>
#include <QtTest>

#include "Emap/emapscene.h"

class TestEMapScene : public QObject
{
    Q_OBJECT
private slots:
    void backgroundSetsTheRectAndClearsItems();
    void pictureIsStretchedIntoTheSceneRect();
};

namespace {
// The scene drawn 1:1 onto a grey image of the given size.
QImage Render(EMapScene& scene, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    scene.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)), scene.sceneRect());
    return image;
}
} // namespace

void TestEMapScene::backgroundSetsTheRectAndClearsItems()
{
    EMapScene scene;
    QPixmap picture(1920, 1080);
    picture.fill(Qt::red);
    auto* marker = new QGraphicsRectItem(0, 0, 10, 10);
    scene.addItem(marker);
    scene.SetBackground(picture);
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 1920, 1080));
    QVERIFY(scene.items().isEmpty());

    // An empty picture: an empty rectangle, and nothing painted.
    scene.SetBackground(QPixmap());
    QCOMPARE(scene.sceneRect(), QRectF(0, 0, 0, 0));
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::gray);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 8, 8), QRectF(0, 0, 8, 8));
    painter.end();
    QCOMPARE(image.pixelColor(4, 4), QColor(Qt::gray));
}

void TestEMapScene::pictureIsStretchedIntoTheSceneRect()
{
    // Left half red, right half blue.
    QImage halves(4, 2, QImage::Format_RGB32);
    halves.fill(Qt::blue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            halves.setPixelColor(x, y, Qt::red);
    EMapScene scene;
    scene.SetBackground(QPixmap::fromImage(halves));
    QImage drawn = Render(scene, QSize(4, 2));
    QCOMPARE(drawn.pixelColor(1, 1), QColor(Qt::red));
    QCOMPARE(drawn.pixelColor(2, 0), QColor(Qt::blue));

    // A wider scene rectangle: the picture follows it, so scene x 5 is still in the left half.
    scene.setSceneRect(0, 0, 16, 2);
    drawn = Render(scene, QSize(16, 2));
    QCOMPARE(drawn.pixelColor(5, 1), QColor(Qt::red));
    QCOMPARE(drawn.pixelColor(10, 1), QColor(Qt::blue));
}

QTEST_MAIN(TestEMapScene)
#include "tst_emapscene.moc"
