/*
 * Drives the tile grid and the box list with hand-picked channel lists and compares what the
 * layout, the check boxes and the signals then report. The layout cases set the geometry by hand
 * on a grid that is not shown, while the hover and ticking cases show a window first, because
 * visibility depends on it. The helpers find a tile or box by its channel number, not by its
 * place. Tick summaries are numbers: 0 for none, 1 for some, 2 for all.
 */
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include "LocalNvr/channelmgrlayout.h"
#include "LocalNvr/myqcheckbox.h"
#include "LocalNvr/qchannelbreviarywigdet.h"
#include "LocalNvr/qchannelitem.h"
#include "LocalNvr/qchannellistwidget.h"
#include "View/Common/pixmapbuttonex.h"
#include "support/checkboxclick.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {

// Names count from 1 while channels count from 0, so channel 5 becomes "Camera 6".
std::vector<QString> Names(const std::vector<int>& channels)
{
    std::vector<QString> names;
    for (int channel : channels)
        names.push_back(QStringLiteral("Camera %1").arg(channel + 1));
    return names;
}

// Searches the grid's descendants at any depth. A channel without a tile ends the run in qFatal,
// so callers use the result without a null check.
QChannelItem* Tile(QWidget* grid, int channel)
{
    for (QChannelItem* tile : grid->findChildren<QChannelItem*>()) {
        if (tile->GetChannel() == channel)
            return tile;
    }
    qFatal("no tile %d", channel);
    return nullptr;
}

MyQCheckBox* ListBox(QWidget* list, int channel)
{
    // Like Tile, this does not return when no box has the channel.
    for (MyQCheckBox* box : list->findChildren<MyQCheckBox*>()) {
        if (box->GetChannel() == channel)
            return box;
    }
    qFatal("no list box %d", channel);
    return nullptr;
}

// Tile positions in layout order as "x,y".
QStringList Positions(QChannelBreviaryWigdet& grid)
{
    // Reads the geometry the layout has assigned, so setGeometry must have run first.
    QStringList positions;
    for (int n = 0; n < grid.layout()->count(); ++n) {
        const QRect r = grid.layout()->itemAt(n)->geometry();
        positions << QStringLiteral("%1,%2").arg(r.x()).arg(r.y());
    }
    return positions;
}

} // namespace

// Channels as picture tiles in justified rows and as a list of boxes, ticked in either and mirrored.
class TestQChannelBreviaryWigdet : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void tilesSpreadOverTheWidth_data();
    void tilesSpreadOverTheWidth();
    void emptyAndFullGridSizes();
    void tileShowsItsNumberAndRefreshesOnHover();
    void gridAndListMirrorTicksWithSummary();
    void rebuildingKeepsOnlyTheNewChannels();

private:
    std::unique_ptr<KorvaneTestEnv> m_env;
};

void TestQChannelBreviaryWigdet::init()
{
    m_env.reset(new KorvaneTestEnv);
    // Relative paths resolve against the program folder from here on, so this has to come before a
    // case builds its widgets.
    QVERIFY(QDir::setCurrent(m_env->ProgramDir()));
}

void TestQChannelBreviaryWigdet::tilesSpreadOverTheWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("tiles");
    QTest::addColumn<QString>("positions");
    QTest::addColumn<int>("height");
    // The numbers fit tiles of 180 by 160 with margins of 20 and gaps of at least 10. Width 800
    // leaves 760, and four tiles with three gaps take 750. The 10 left over add 3 to each gap, so
    // the step is 193: 20, 213, 406, 599. Two rows are 20 + 160 + 10 + 160 + 20 = 370 high.
    QTest::newRow("two rows spread") << 800 << 8 << "20,20 213,20 406,20 599,20 20,190 213,190 406,190 599,190" << 370;
    // A single row that is not full keeps the plain step of 190 and is not spread.
    QTest::newRow("one row stays left") << 800 << 3 << "20,20 210,20 400,20" << 200;
    // 740 usable is 10 short of four tiles. Three take 560, and the remaining 180 widen both gaps
    // by 90, a step of 280. The short second row keeps the same columns.
    QTest::newRow("three columns") << 780 << 5 << "20,20 300,20 580,20 20,190 300,190" << 370;
    // The exact fit: the last tile ends at 590 + 180 = 770, which is 790 less the margin.
    QTest::newRow("ends on the right edge") << 790 << 4 << "20,20 210,20 400,20 590,20" << 200;
    QTest::newRow("fifth wraps") << 790 << 5 << "20,20 210,20 400,20 590,20 20,190" << 370;
    // 540 usable holds two tiles (370) but not three (560), so the one gap takes the remaining
    // 170.
    QTest::newRow("two wide columns") << 580 << 4 << "20,20 380,20 20,190 380,190" << 370;
    // 110 usable is less than one tile, yet one column is still laid out: 20 + 3 * 160 + 2 * 10 +
    // 20 = 540.
    QTest::newRow("too narrow for two") << 150 << 3 << "20,20 20,190 20,360" << 540;
}

void TestQChannelBreviaryWigdet::tilesSpreadOverTheWidth()
{
    QFETCH(int, width);
    QFETCH(int, tiles);
    QFETCH(QString, positions);
    QFETCH(int, height);
    QChannelBreviaryWigdet grid;
    std::vector<int> channels;
    for (int n = 0; n < tiles; ++n)
        channels.push_back(n);
    grid.SetChannels(channels, Names(channels));
    QCOMPARE(grid.layout()->heightForWidth(width), height);
    // The grid is never shown, so the layout is placed by hand at the height it just asked for.
    grid.layout()->setGeometry(QRect(0, 0, width, height));
    QCOMPARE(Positions(grid).join(QLatin1Char(' ')), positions);
}

void TestQChannelBreviaryWigdet::emptyAndFullGridSizes()
{
    QChannelBreviaryWigdet grid;
    // Without tiles only the margins count: 20 + 20 gives the height of 40, while the minimum size
    // is one less.
    QCOMPARE(grid.layout()->minimumSize(), QSize(39, 39));
    QCOMPARE(grid.layout()->heightForWidth(500), 40);
    grid.SetChannels({0, 1}, Names({0, 1}));
    // One tile and its margins, 180 + 40 by 160 + 40, however many tiles there are: the grid may
    // shrink to a single column.
    QCOMPARE(grid.layout()->minimumSize(), QSize(220, 200));
    QCOMPARE(grid.layout()->sizeHint(), QSize(220, 200));
}

void TestQChannelBreviaryWigdet::tileShowsItsNumberAndRefreshesOnHover()
{
    QChannelBreviaryWigdet grid;
    grid.SetChannels({0, 31}, {QStringLiteral("Gate"), QStringLiteral("Yard")});
    grid.resize(800, 400);
    grid.show();
    // A child of a hidden window is never visible, so the checks on the refresh button need the
    // window shown.
    QVERIFY(QTest::qWaitForWindowExposed(&grid));
    QChannelItem* first = Tile(&grid, 0);
    QChannelItem* last = Tile(&grid, 31);
    QCOMPARE(Child<QLabel>(first, "lblNumber")->text(), QStringLiteral("1"));
    QCOMPARE(Child<QLabel>(last, "lblNumber")->text(), QStringLiteral("32"));
    QCOMPARE(Child<QLabel>(last, "lblNumber")->pos(), QPoint(10, 114));
    QCOMPARE(last->GetText(), QStringLiteral("Yard"));

    auto* refresh = Child<PixmapButtonEx>(last, "btnRefresh");
    QCOMPARE(refresh->pos(), QPoint(151, 10));
    QVERIFY(!refresh->isVisible());
    QSignalSpy refreshes(&grid, &QChannelBreviaryWigdet::SignalRefreshSnapshot);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(last, &enter);
    QVERIFY(refresh->isVisible());
    QTest::mouseClick(refresh, Qt::LeftButton);
    QCOMPARE(refreshes.count(), 1);
    // The signal carries the channel, 31, not the 32 that the tile displays.
    QCOMPARE(refreshes.at(0).at(0).toInt(), 31);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(last, &leave);
    QVERIFY(!refresh->isVisible());

    // A snapshot lands on its own tile only.
    QImage picture(320, 240, QImage::Format_RGB32);
    // One flat colour survives the scaling from 320 by 240 to 160 by 120, so a single pixel tells
    // whose picture is shown.
    picture.fill(QColor(200, 20, 20));
    grid.SetSnapshot(31, picture);
    // Channel 7 has no tile; its picture must be dropped without touching the others.
    grid.SetSnapshot(7, picture);
    auto* shown = Child<PixmapButtonEx>(last, "pbtnSnapshot");
    QCOMPARE(shown->size(), QSize(160, 120));
    QCOMPARE(QColor(shown->GroupPixmap(true, PixmapButtonEx::SlotDisabled).toImage().pixel(5, 5)), QColor(200, 20, 20));
    const QImage other = Child<PixmapButtonEx>(first, "pbtnSnapshot")->GroupPixmap(true, PixmapButtonEx::SlotDisabled).toImage();
    // A null image would pass the colour check below without proving anything.
    QVERIFY(!other.isNull());
    QVERIFY(QColor(other.pixel(5, 5)) != QColor(200, 20, 20));
}

void TestQChannelBreviaryWigdet::gridAndListMirrorTicksWithSummary()
{
    QStackedWidget stack;
    auto* grid = new QChannelBreviaryWigdet;
    auto* list = new QChannelListWidget;
    stack.addWidget(grid);
    stack.addWidget(list);
    const std::vector<int> channels = {0, 2, 3};
    grid->SetChannels(channels, Names(channels));
    list->SetChannels(channels, Names(channels));
    stack.resize(800, 500);
    stack.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stack));
    // The test connects nothing between grid and list; sharing the stack is enough for ticks to
    // cross.
    QSignalSpy summaries(grid, &QChannelBreviaryWigdet::SignalSelectAllState);
    QSignalSpy listChanges(list, &QChannelListWidget::OnSignalCheckBoxClicked);

    ClickCheckBox(Child<QCheckBox>(Tile(grid, 2), "chkBoxChannel"));
    QCOMPARE(ListBox(list, 2)->checkState(), Qt::Checked);
    QCOMPARE(summaries.last().at(0).toInt(), 1);
    // The mirrored tick makes the list report once, with no echo back and forth.
    QCOMPARE(listChanges.count(), 1);

    // The list's page has to be the current one before its boxes are clicked.
    stack.setCurrentIndex(1);
    for (int channel : {0, 3})
        ClickCheckBox(ListBox(list, channel));
    QCOMPARE(Tile(grid, 3)->GetCheckState(), int(Qt::Checked));
    QCOMPARE(summaries.last().at(0).toInt(), 2);
    QCOMPARE(grid->GetSelectState(), 2);
    QCOMPARE(list->GetSelectState(), 2);

    grid->SetAllCheckState(0);
    QCOMPARE(summaries.last().at(0).toInt(), 0);
    QCOMPARE(list->GetSelectState(), 0);

    // A grid of its own: every tile reports, and the summary ends at all.
    QChannelBreviaryWigdet alone;
    alone.SetChannels(channels, Names(channels));
    QSignalSpy ticks(Tile(&alone, 0), &QChannelItem::SignalCheckBoxClicked);
    QSignalSpy aloneSummaries(&alone, &QChannelBreviaryWigdet::SignalSelectAllState);
    alone.SetAllCheckState(2);
    QCOMPARE(ticks.count(), 1);
    // Three tiles change one after another, so three summaries are sent and only the last is sure
    // to say all.
    QCOMPARE(aloneSummaries.count(), 3);
    QCOMPARE(aloneSummaries.last().at(0).toInt(), 2);
}

void TestQChannelBreviaryWigdet::rebuildingKeepsOnlyTheNewChannels()
{
    QChannelListWidget list;
    QChannelBreviaryWigdet grid;
    list.SetChannels({1, 2, 3}, Names({1, 2, 3}));
    list.SetChannels({5, 1, 3}, Names({5, 1, 3}));
    grid.SetChannels({1, 2, 3}, Names({1, 2, 3}));
    grid.SetChannels({5, 1}, Names({5, 1}));
    // Counted with no event loop in between, so the old boxes must be gone when SetChannels
    // returns; a deferred delete would still leave them here.
    QCOMPARE(list.findChildren<MyQCheckBox*>().size(), 3);
    QCOMPARE(grid.findChildren<QChannelItem*>().size(), 2);
    auto* layout = Child<QWidget>(&list, "scrollAreaWidgetContents")->findChild<QVBoxLayout*>(QStringLiteral("verticalLayout"));
    // Three boxes and the spacer that follows them.
    QCOMPARE(layout->count(), 4);
    QVERIFY(layout->itemAt(3)->spacerItem());

    // Ticked channels come in list order, not in the order ticked.
    list.SetCheckState(2, 3);
    list.SetCheckState(2, 5);
    // The stale 99 shows that the vector is emptied before it is filled.
    std::vector<int> checked = {99};
    list.GetCheckedChannels(checked);
    QCOMPARE(checked, (std::vector<int>{5, 3}));

    // Lists of different lengths leave nothing, not even the spacer.
    list.SetChannels({1, 2}, Names({1}));
    QCOMPARE(layout->count(), 0);
    QCOMPARE(list.GetSelectState(), 0);
    grid.SetChannels({}, {});
    QCOMPARE(grid.layout()->count(), 0);
}

QTEST_MAIN(TestQChannelBreviaryWigdet)
#include "tst_qchannelbreviarywigdet.moc"
