#include <QSignalSpy>
#include <QtTest>

#include "View/MainForm/defaulthomepage.h"

// One page of home tiles on its own: the tiles keep the page's order in their cells through additions,
// removals and moves, and clicks open a module or move a tile to or from the favourites.
class TestDefaultHomePage : public QObject
{
    Q_OBJECT
private slots:
    void tilesStayInTheirCellsThroughChanges();
    void clicksOpenOrMoveTiles();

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
#include "tst_defaulthomepage.moc"
