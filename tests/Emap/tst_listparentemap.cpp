// The parent-map strip: its geometry inside the canvas, the thumbnails of each list, and the click that asks
// to go to a parent map.

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "Emap/listparentemap.h"
#include "Emap/showparentemapwidget.h"

namespace {
// Builds parent-map strips on a bare canvas and checks them from outside: where they lie, which
// thumbnails they hold and what a click reports. Each test hands the strip a list through
// SetParentMaps and then calls AdjustGeometry with the canvas area before it measures, grabs or
// clicks a thumbnail. The made-up entries carry the ids 100, 101 and so on, so an id tells the
// position of its entry.
QList<EmapParentEntry> Entries(int n, const QString& picture = QString())
{
    QList<EmapParentEntry> list;
    for (int i = 0; i < n; ++i)
        list.append(EmapParentEntry{100 + i, picture});
    return list;
}
} // namespace

class TestListParentEmap : public QObject
{
    Q_OBJECT
private slots:
    void geometry_data();
    void geometry();
    void newListReplacesTheThumbnails();
    void pressAndReleaseAnywhereGoesToTheMap();
};

void TestListParentEmap::geometry_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("thumbWidth");
    QTest::addColumn<QRect>("strip");
    // The strip ends one pixel above the bottom of the area: 576 + 123 = 699 of 700.
    QTest::newRow("three") << QRect(0, 0, 1000, 700) << 3 << 164 << QRect(0, 576, 498, 123);
    // Six thumbnails of 164 need 984 pixels, more than the strip's 835; this strip is 20 pixels
    // higher than the one for three, and its bottom stays at 699.
    QTest::newRow("six scroll") << QRect(0, 0, 1000, 700) << 6 << 164 << QRect(0, 556, 835, 143);
    // In an area 200 high the strip takes 100, and the thumbnails narrow from 164 to 133.
    QTest::newRow("low area") << QRect(0, 0, 1000, 200) << 2 << 133 << QRect(0, 99, 269, 100);
    // With no entries the width falls to 0 but the height stays 123; the loop over the thumbnails
    // then has nothing to compare.
    QTest::newRow("none") << QRect(0, 0, 1000, 700) << 0 << 0 << QRect(0, 576, 0, 123);
}

void TestListParentEmap::geometry()
{
    QFETCH(QRect, area);
    QFETCH(int, entries);
    QFETCH(int, thumbWidth);
    QFETCH(QRect, strip);
    QWidget canvas;
    canvas.resize(area.size());
    // The canvas owns the strip as its child and deletes it at the end of the test.
    auto* list = new listParentEmap(&canvas);
    list->SetParentMaps(Entries(entries));
    list->AdjustGeometry(area);
    QCOMPARE(list->geometry(), strip);
    for (ShowParentEmapWidget* entry : list->Entries())
        QCOMPARE(entry->width(), thumbWidth);
}

void TestListParentEmap::newListReplacesTheThumbnails()
{
    QTemporaryDir dir;
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString path = dir.filePath(QStringLiteral("Image_1.png"));
    QVERIFY(picture.save(path));

    QWidget canvas;
    canvas.resize(1000, 700);
    auto* list = new listParentEmap(&canvas);
    list->SetParentMaps(Entries(4, path));
    list->AdjustGeometry(canvas.rect());
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QCOMPARE(canvas.findChildren<ShowParentEmapWidget*>().size(), 4);

    // A missing picture shows only the frame; the first list leaves nothing behind.
    list->SetParentMaps({EmapParentEntry{7, dir.filePath(QStringLiteral("missing.png"))}, EmapParentEntry{8, path}});
    list->AdjustGeometry(canvas.rect());
    // Polled while events run, so old thumbnails may also go by deferred deletion.
    QTRY_COMPARE(canvas.findChildren<ShowParentEmapWidget*>().size(), 2);
    ShowParentEmapWidget* missing = list->Entries().at(0);
    ShowParentEmapWidget* shown = list->Entries().at(1);
    QCOMPARE(missing->GetMapId(), 7);
    QVERIFY(missing->GetPixmap().isNull());
    QCOMPARE(shown->GetMapId(), 8);
    const QImage inside = shown->grab().toImage();
    // The centre pixel is sampled to keep clear of the frame.
    QCOMPARE(inside.pixelColor(inside.width() / 2, inside.height() / 2), QColor(Qt::red));
    const QImage empty = missing->grab().toImage();
    QVERIFY(empty.pixelColor(empty.width() / 2, empty.height() / 2) != QColor(Qt::red));
}

void TestListParentEmap::pressAndReleaseAnywhereGoesToTheMap()
{
    QWidget canvas;
    canvas.resize(1000, 700);
    auto* list = new listParentEmap(&canvas);
    list->SetParentMaps(Entries(2));
    list->AdjustGeometry(canvas.rect());
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    QSignalSpy spy(list, &listParentEmap::gotoParent);
    ShowParentEmapWidget* second = list->Entries().at(1);
    QTest::mousePress(second, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // Released far outside the thumbnail: it still holds the mouse, so it is a click.
    QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, QPoint(500, -300));
    QCOMPARE(spy.count(), 1);
    // The signal carries the map id, 100 + 1 for the second entry, not its index.
    QCOMPARE(spy.at(0).at(0).toLongLong(), 101);
    // A release without a press is no click.
    QTest::mouseRelease(second, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The spy keeps adding up, so a count still at 1 means that the lone release sent nothing.
    QCOMPARE(spy.count(), 1);
}

QTEST_MAIN(TestListParentEmap)
#include "tst_listparentemap.moc"
