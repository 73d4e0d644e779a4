#include <QSignalSpy>
#include <QtTest>

#include "View/MainForm/defaulthomepage.h"
#include "support/korvanetestenv.h"

// One page of home tiles on its own: the tiles keep the page's order in their cells through additions,
// removals and moves, and clicks open a module or move a tile to or from the favourites.
class TestDefaultHomePage : public QObject
{
    Q_OBJECT
private slots:
    void tilesStayInTheirCellsThroughChanges();
    void clicksOpenOrMoveTiles();
    void namesStayWholeInsideTheirTiles_data();
    void namesStayWholeInsideTheirTiles();

private:
    // Whether every tile stands in the cell of its place in the order.
    static bool TilesInPlace(const DefaultHomePage& page);
};

bool TestDefaultHomePage::TilesInPlace(const DefaultHomePage& page)
{
    const QList<int> order = page.GetModules();
    for (int i = 0; i < order.size(); ++i) {
        const HomePageWidget* tile = page.TileWidget(order.at(i));
        if (tile == nullptr || i >= page.CellRects().size() || tile->geometry() != page.CellRects().at(i))
            return false;
    }
    return true;
}

void TestDefaultHomePage::tilesStayInTheirCellsThroughChanges()
{
    DefaultHomePage page(0);
    page.resize(600, 340);
    page.SetModules({15, 16, 17});
    QCOMPARE(page.GetModuleCount(), 3);
    QVERIFY(TilesInPlace(page));
    HomeModuleInfo info;
    info.strName = QStringLiteral("second");
    page.SetModuleInfo(1, info);
    QCOMPARE(page.TileWidget(16)->ModuleInfo().strName, QStringLiteral("second"));

    info.strName = QStringLiteral("added");
    page.AddModule(20, info);
    QCOMPARE(page.GetModules(), (QList<int>{15, 16, 17, 20}));
    QCOMPARE(page.GetModuleCount(), 4);
    QCOMPARE(page.TileWidget(20)->ModuleInfo().strName, QStringLiteral("added"));
    QVERIFY(TilesInPlace(page));

    QSignalSpy deleted(&page, &DefaultHomePage::SignalDeleteModule);
    page.RemoveModule(16);
    page.RemoveModule(99); // not on the page
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toInt(), 16);
    QCOMPARE(page.GetModules(), (QList<int>{15, 17, 20}));
    QCOMPARE(page.GetModuleCount(), 3);
    QVERIFY(page.TileWidget(16) == nullptr);
    QCOMPARE(page.TileWidget(20)->ModuleInfo().strName, QStringLiteral("added"));
    QVERIFY(TilesInPlace(page));

    // A move past the last cell ends in the last cell; the tiles slide there.
    QSignalSpy reordered(&page, &DefaultHomePage::SignalOrderChanged);
    page.ExchangeWidgetPlace(0, 5);
    page.ExchangeWidgetPlace(1, 1);
    QCOMPARE(reordered.size(), 1);
    QCOMPARE(page.GetModules(), (QList<int>{17, 20, 15}));
    QTRY_VERIFY(TilesInPlace(page));
}

void TestDefaultHomePage::clicksOpenOrMoveTiles()
{
    DefaultHomePage favourites(0);
    favourites.SetFavorite(true);
    favourites.resize(600, 210);
    favourites.SetModules({4, 10});
    favourites.show();
    QSignalSpy opened(&favourites, &DefaultHomePage::SignalCreateModule);
    QSignalSpy deleted(&favourites, &DefaultHomePage::SignalDeleteModule);

    // A left click opens the tile under the pointer.
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(favourites.TileWidget(10), &enter);
    QCOMPARE(favourites.HoveredCell(), 1);
    QTest::mouseClick(&favourites, Qt::LeftButton, Qt::NoModifier, favourites.CellRects().at(1).center());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toInt(), 10);

    // A right click takes a tile off the favourites ...
    QTest::mouseClick(&favourites, Qt::RightButton, Qt::NoModifier, favourites.CellRects().at(0).center());
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.first().first().toInt(), 4);
    QCOMPARE(favourites.GetModules(), QList<int>{10});

    // ... and asks for one on a normal page to be added to them.
    DefaultHomePage normal(0);
    normal.resize(600, 210);
    normal.SetModules({13, 15});
    QSignalSpy wanted(&normal, &DefaultHomePage::SignalAddModuleToFavoritePage);
    QTest::mouseClick(&normal, Qt::RightButton, Qt::NoModifier, normal.CellRects().at(1).center());
    QCOMPARE(wanted.size(), 1);
    QCOMPARE(wanted.first().first().toInt(), 15);
    QCOMPARE(normal.GetModules(), (QList<int>{13, 15}));
}

QTEST_MAIN(TestDefaultHomePage)
void TestDefaultHomePage::namesStayWholeInsideTheirTiles_data()
{
    QTest::addColumn<QString>("name");
    // The module names the tiles show in English, the longest among them.
    for (const char* name : {"Device Manager", "Video Intercom", "Target Detection", "Thermal Report", "Tour & Task",
                             "Face Detection", "Log"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TestDefaultHomePage::namesStayWholeInsideTheirTiles()
{
    QFETCH(QString, name);
    DefaultHomePage page(0);
    page.resize(600, 340);
    page.SetModules({15});
    HomeModuleInfo info;
    info.strName = name;
    page.SetModuleInfo(0, info);
    HomePageWidget* tile = page.TileWidget(15);
    QVERIFY(tile != nullptr);
    const QImage image = tile->grab().toImage();
    if (name == QLatin1String("Device Manager"))
        QVERIFY(image.save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/home_tile_long_name.png")));
    // The name's band under the icon: text there, and none cut off at the tile's left or right edge.
    const QColor background = image.pixelColor(tile->width() / 2, 2);
    auto isText = [&](int x, int y) { return image.pixelColor(x, y).lightness() > background.lightness() + 40; };
    int textPixels = 0;
    for (int y = 82; y < qMin(116, image.height()); ++y) {
        QVERIFY2(!isText(0, y) && !isText(1, y), qPrintable(QStringLiteral("cut at the left, row %1").arg(y)));
        QVERIFY2(!isText(image.width() - 1, y) && !isText(image.width() - 2, y),
                 qPrintable(QStringLiteral("cut at the right, row %1").arg(y)));
        for (int x = 0; x < image.width(); ++x)
            textPixels += isText(x, y) ? 1 : 0;
    }
    QVERIFY(textPixels > 20);
}

#include "tst_defaulthomepage.moc"
