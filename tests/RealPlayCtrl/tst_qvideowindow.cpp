// The video grid: standard and custom layouts from the split store, selection, maximise and back,
// exchange by dragging a pane onto another, tree drops, the replay bars under their panes and the paint
// of grid lines and frames.

#include <memory>

#include <QtTest>

#include "RealPlayCtrl/qinstantreplaycontrol.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "View/Common/pixmapbuttonex.h"
#include "View/wndsplitconfig.h"
#include "qtalclientapp.h"
#include "support/korvanetestenv.h"

namespace {

using Rects = QList<QPair<int, QRect>>;

SplitWndInfo_t Cell(bool enable, int x1, int y1, int x2, int y2)
{
    return SplitWndInfo_t{enable, 0, x1, y1, x2, y2};
}

// Row 2, column 2, four windows, each in its own cell.
SplitInfo_t FourCells()
{
    SplitInfo_t split;
    split.Zero();
    split.row = 2;
    split.col = 2;
    split.count = 4;
    split.wnds[0] = Cell(true, 0, 0, 1, 1);
    split.wnds[1] = Cell(true, 1, 0, 2, 1);
    split.wnds[2] = Cell(true, 0, 1, 1, 2);
    split.wnds[3] = Cell(true, 1, 1, 2, 2);
    return split;
}

// A 3 x 3 grid whose top row is one wide window over six single cells.
SplitInfo_t WideTopRow()
{
    SplitInfo_t split;
    split.Zero();
    split.row = 3;
    split.col = 3;
    split.count = 7;
    split.wnds[0] = Cell(true, 0, 0, 3, 1);
    split.wnds[1] = Cell(false, 0, 0, 3, 1);
    split.wnds[2] = Cell(false, 0, 0, 3, 1);
    for (int i = 3; i < 9; ++i)
        split.wnds[i] = Cell(true, i % 3, i / 3, i % 3 + 1, i / 3 + 1);
    return split;
}

// What the pointer delivers for a double click: press, release, double click, release.
void DoubleClick(QWidget* widget, const QPoint& pos = QPoint(10, 10))
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseDClick(widget, Qt::LeftButton, Qt::NoModifier, pos);
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, pos);
}

QColor PixelAt(QWidget* widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

} // namespace

class TestQVideoWindow : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void standardLayouts_data();
    void standardLayouts();
    void customLayout();
    void refusedLayoutsChangeNothing_data();
    void refusedLayoutsChangeNothing();
    void countsWithoutAStoredLayout();
    void narrowAreaGivesEveryPlaceTheWholeArea();
    void selectionFollowsPressesAndRules();
    void doubleClickMaximisesAndRestores();
    void doubleClickIgnoredForOneWindowOrWhenOff();
    void paneDroppedOnPaneExchangesThem();
    void treeAndWindowDrops();
    void replayBarSitsUnderItsPane();
    void paintsGridLinesOnlyWithASelection();
    void screenshotOfSixteenWindows();

private:
    std::unique_ptr<QVideoWindow> MakeGrid(int count, const QSize& size = QSize(800, 600));

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<CWndSplitConfig> m_store;
};

void TestQVideoWindow::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_store.reset(new CWndSplitConfig);
    const QString path = m_env->ProgramDir() + QStringLiteral("/BackupCfgFiles/WndSplit.xml");
    QVERIFY(m_store->LoadConfig(QFile::encodeName(path).constData()));
    TalClientApp().m_pWndSplitConfig = m_store.get();
}

void TestQVideoWindow::cleanup()
{
    TalClientApp().m_pWndSplitConfig = nullptr;
    m_store.reset();
    m_env.reset();
}

std::unique_ptr<QVideoWindow> TestQVideoWindow::MakeGrid(int count, const QSize& size)
{
    std::unique_ptr<QVideoWindow> grid(new QVideoWindow(nullptr, count));
    grid->resize(size);
    grid->show();
    if (!QTest::qWaitForWindowExposed(grid.get()))
        return nullptr;
    return grid;
}

void TestQVideoWindow::standardLayouts_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<Rects>("panes");
    // 800 x 600: column lines at W * k / col and W - 1, row lines likewise; each pane 1 pixel inside.
    QTest::newRow("1") << 1 << Rects{{0, QRect(1, 1, 798, 598)}};
    QTest::newRow("4") << 4 << Rects{{0, QRect(1, 1, 399, 299)}, {3, QRect(401, 301, 398, 298)}};
    QTest::newRow("6, one merged") << 6
                                   << Rects{{0, QRect(1, 1, 532, 399)}, {1, QRect(534, 1, 265, 199)},
                                            {5, QRect(534, 401, 265, 198)}};
    QTest::newRow("9") << 9 << Rects{{4, QRect(267, 201, 266, 199)}};
    QTest::newRow("16") << 16 << Rects{{5, QRect(201, 151, 199, 149)}, {15, QRect(601, 451, 198, 148)}};
    QTest::newRow("64") << 64 << Rects{{9, QRect(101, 76, 99, 74)}, {63, QRect(701, 526, 98, 73)}};
}

void TestQVideoWindow::standardLayouts()
{
    QFETCH(int, count);
    QFETCH(Rects, panes);
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    grid->SetSplitNum(count);
    QCOMPARE(grid->GetWndCount(), count);
    SplitInfo_t split;
    grid->GetSplitInfo(&split);
    QCOMPARE(split.count, count);
    for (const auto& pane : panes) {
        QRect geometry;
        QVERIFY(grid->GetWndGeometry(pane.first, geometry));
        QCOMPARE(geometry, pane.second);
    }
    for (int i = 0; i < QWndManager::MaxWnd; ++i)
        QCOMPARE(grid->GetPane(i)->isVisible(), i < count);
    QRect outside;
    QVERIFY(!grid->GetWndGeometry(count, outside));
    QCOMPARE(outside, QRect(0, 0, 0, 0));
    QCOMPARE(grid->GetSelectedWnd(), 0);
}

void TestQVideoWindow::customLayout()
{
    auto grid = MakeGrid(9);
    QVERIFY(grid);
    const SplitInfo_t wide = WideTopRow();
    grid->SetCustomSplit(&wide);
    QCOMPARE(grid->GetWndCount(), 7);
    QRect geometry;
    QVERIFY(grid->GetWndGeometry(0, geometry));
    QCOMPARE(geometry, QRect(1, 1, 798, 199));
    QVERIFY(grid->GetWndGeometry(1, geometry));
    QCOMPARE(geometry, QRect(1, 201, 265, 199));
    QVERIFY(grid->GetWndGeometry(6, geometry));
    QCOMPARE(geometry, QRect(534, 401, 265, 198));
    QVERIFY(!grid->GetPane(7)->isVisible());

    // The worked record: place 1 covers x 400 to 799 and y 0 to 300, its pane one pixel inside.
    const SplitInfo_t four = FourCells();
    grid->SetCustomSplit(&four);
    QVERIFY(grid->GetWndGeometry(1, geometry));
    QCOMPARE(geometry, QRect(QPoint(401, 1), QPoint(798, 299)));

    // The same record again, and the standard layout of the same count, change nothing.
    grid->SetSelectedWnd(3, true);
    QSignalSpy focus(grid.get(), &QVideoWindow::sgnScreenFoucsChanged);
    grid->SetCustomSplit(&four);
    grid->SetSplitNum(4);
    QCOMPARE(focus.count(), 0);
    QCOMPARE(grid->GetSelectedWnd(), 3);
}

void TestQVideoWindow::refusedLayoutsChangeNothing_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("defect");
    QTest::newRow("count 65") << 65 << -1;
    QTest::newRow("count -1") << -1 << -1;
    QTest::newRow("count 0") << 0 << -1;
    QTest::newRow("custom 9 x 9 grid") << 0 << 0;
    QTest::newRow("custom cell beyond the columns") << 0 << 1;
    QTest::newRow("custom without windows") << 0 << 2;
    QTest::newRow("custom count above its windows") << 0 << 3;
    QTest::newRow("custom empty cell") << 0 << 4;
}

void TestQVideoWindow::refusedLayoutsChangeNothing()
{
    QFETCH(int, count);
    QFETCH(int, defect);
    auto grid = MakeGrid(9);
    QVERIFY(grid);
    grid->SetSelectedWnd(5, true);
    QSignalSpy resized(grid.get(), &QVideoWindow::sgnWndReSize);
    if (defect < 0) {
        grid->SetSplitNum(count);
    } else {
        SplitInfo_t split = FourCells();
        switch (defect) {
        case 0: split.row = split.col = 9; split.count = 4; break;
        case 1: split.wnds[3].x2 = 3; break;
        case 2: split.count = 0; break;
        case 3: split.count = 5; break;
        case 4: split.wnds[2].y2 = split.wnds[2].y1; break;
        }
        grid->SetCustomSplit(&split);
        grid->SetCustomSplit(nullptr);
    }
    QCOMPARE(grid->GetWndCount(), 9);
    QCOMPARE(grid->GetSelectedWnd(), 5);
    QCOMPARE(resized.count(), 0);
    SplitInfo_t split;
    grid->GetSplitInfo(&split);
    QCOMPARE(split.row, 3);
}

void TestQVideoWindow::countsWithoutAStoredLayout()
{
    // A count the store has no record for still gives every window a cell of its own.
    auto grid = MakeGrid(7);
    QVERIFY(grid);
    QCOMPARE(grid->GetWndCount(), 7);
    QSet<QPair<int, int>> corners;
    for (int i = 0; i < 7; ++i) {
        QRect geometry;
        QVERIFY(grid->GetWndGeometry(i, geometry));
        corners.insert({geometry.left(), geometry.top()});
    }
    QCOMPARE(corners.size(), 7);

    // A damaged count at construction is brought into 1..64.
    QVideoWindow tooMany(nullptr, 100);
    QCOMPARE(tooMany.GetWndCount(), 64);
    QVideoWindow none(nullptr, -3);
    QCOMPARE(none.GetWndCount(), 1);

    // Without the split store the standard counts still lay out, as even grids.
    TalClientApp().m_pWndSplitConfig = nullptr;
    grid->SetSplitNum(16);
    QRect geometry;
    QVERIFY(grid->GetWndGeometry(15, geometry));
    QCOMPARE(geometry, QRect(601, 451, 198, 148));
}

void TestQVideoWindow::narrowAreaGivesEveryPlaceTheWholeArea()
{
    auto grid = MakeGrid(64, QSize(10, 600));
    QVERIFY(grid);
    QRect first;
    QRect last;
    QVERIFY(grid->GetWndGeometry(0, first));
    QVERIFY(grid->GetWndGeometry(63, last));
    QCOMPARE(first, QRect(1, 1, 8, 598));
    QCOMPARE(last, first);
}

void TestQVideoWindow::selectionFollowsPressesAndRules()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    QSignalSpy focus(grid.get(), &QVideoWindow::sgnScreenFoucsChanged);
    QTest::mouseClick(grid->GetPane(2)->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(grid->GetSelectedWnd(), 2);
    QCOMPARE(focus.count(), 1);
    QCOMPARE(focus.at(0), (QList<QVariant>{0, 2}));
    QVERIFY(grid->GetPane(2)->IsSelected());
    QVERIFY(!grid->GetPane(0)->IsSelected());

    grid->SetSelectedWnd(7, true); // beyond the split
    grid->SetSelectedWnd(-1, true);
    QCOMPARE(grid->GetSelectedWnd(), 2);

    grid->SetSelectedWnd(2, false);
    QCOMPARE(grid->GetSelectedWnd(), -1);
    QCOMPARE(focus.last(), (QList<QVariant>{2, -1}));

    grid->SetSplitNum(9);
    QCOMPARE(grid->GetSelectedWnd(), 0);
}

void TestQVideoWindow::doubleClickMaximisesAndRestores()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    QSignalSpy dbclick(grid.get(), &QVideoWindow::sgnDBClick);
    QRect split;
    QVERIFY(grid->GetWndGeometry(2, split));

    DoubleClick(grid->GetPane(2)->GetPlayWnd(), QPoint(30, 40));
    QVERIFY(!grid->IsSplitView());
    QCOMPARE(grid->GetSelectedWnd(), 2);
    QCOMPARE(dbclick.count(), 1);
    QCOMPARE(dbclick.at(0), (QList<QVariant>{2, 30, 40}));
    QRect maximised;
    QVERIFY(grid->GetWndGeometry(2, maximised));
    QCOMPARE(maximised, QRect(1, 1, 798, 598));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(grid->GetPane(i)->isVisible(), i == 2);
    grid->SetSelectedWnd(0, true);
    QCOMPARE(grid->GetSelectedWnd(), 2);
    // The maximised picture is framed in the selection colour.
    QCOMPARE(PixelAt(grid.get(), 0, 300), QColor(212, 212, 212));

    DoubleClick(grid->GetPane(2)->GetPlayWnd(), QPoint(30, 40));
    QVERIFY(grid->IsSplitView());
    QCOMPARE(grid->GetSelectedWnd(), 2);
    QVERIFY(grid->GetPane(2)->IsSelected());
    QRect back;
    QVERIFY(grid->GetWndGeometry(2, back));
    QCOMPARE(back, split);

    // The same by call: toggle, then a new layout restores the split directly.
    grid->ToggleWndMaximize(2);
    QVERIFY(!grid->IsSplitView());
    grid->RestoreSplitView(true);
    QVERIFY(grid->IsSplitView());
    grid->ToggleWndMaximize(2);
    grid->SetSplitNum(9);
    QVERIFY(grid->IsSplitView());
    QCOMPARE(grid->GetWndCount(), 9);
    QVERIFY(grid->GetPane(8)->isVisible());
}

void TestQVideoWindow::doubleClickIgnoredForOneWindowOrWhenOff()
{
    auto grid = MakeGrid(1);
    QVERIFY(grid);
    QSignalSpy dbclick(grid.get(), &QVideoWindow::sgnDBClick);
    DoubleClick(grid->GetPane(0)->GetPlayWnd());
    QVERIFY(grid->IsSplitView());
    grid->SetSplitNum(4);
    grid->SetDblClickMaximize(false);
    DoubleClick(grid->GetPane(0)->GetPlayWnd());
    QVERIFY(grid->IsSplitView());
    QCOMPARE(dbclick.count(), 0);
}

void TestQVideoWindow::paneDroppedOnPaneExchangesThem()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    // The window area answers an order change by exchanging the two places.
    QList<QPair<int, int>> orders;
    connect(grid.get(), &QVideoWindow::sgnChangeWndOrder, grid.get(), [&](int src, int dst) {
        orders.append({src, dst});
        QCOMPARE(grid->ExchangeWnd(src, dst), 0);
    });
    grid->ShowInstantReplayBar(0, true);
    QSinglePlayMnger* first = grid->GetPane(0);
    QSinglePlayMnger* last = grid->GetPane(3);
    QRect place0;
    QRect place3;
    grid->GetWndGeometry(0, place0);
    grid->GetWndGeometry(3, place3);
    QSignalSpy focus(grid.get(), &QVideoWindow::sgnScreenFoucsChanged);

    // Dragging a pane 31 pixels starts a drag carrying its index.
    QTest::mousePress(first->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    QMouseEvent move(QEvent::MouseMove, QPoint(80, 50) + first->GetPlayWnd()->pos(), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(first, &move);
    const QList<QDrag*> drags = first->findChildren<QDrag*>();
    QCOMPARE(drags.size(), 1);
    QCOMPARE(drags.first()->mimeData()->data(QStringLiteral("VideoWindow-Dragdrop")), QByteArray("0"));

    // The drop on pane 3 of the same grid.
    QVERIFY(!first->CanAcceptDrag(drags.first()->mimeData(), first));
    QVERIFY(last->CanAcceptDrag(drags.first()->mimeData(), first));
    QVERIFY(last->HandleDrop(drags.first()->mimeData(), first));
    QCOMPARE(orders, (QList<QPair<int, int>>{{0, 3}}));

    QCOMPARE(grid->GetPane(3), first);
    QCOMPARE(grid->GetPane(0), last);
    QCOMPARE(first->GetWndIndex(), 3);
    QCOMPARE(last->GetWndIndex(), 0);
    QRect now;
    grid->GetWndGeometry(3, now);
    QCOMPARE(now, place3.adjusted(0, 0, 0, -QWndManager::ReplayBarHeight));
    grid->GetWndGeometry(0, now);
    QCOMPARE(now, place0.adjusted(0, 0, 0, QWndManager::ReplayBarHeight));
    // The bar went with its pane and now reports the new place.
    QInstantReplayControl* bar = grid->GetReplayBar(3);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->GetWndId(), 3);
    QCOMPARE(bar->geometry(), QRect(place3.left(), place3.bottom() - 19, place3.width(), 20));
    QVERIFY(!grid->GetReplayBar(0)->isVisible());
    QCOMPARE(grid->GetSelectedWnd(), 3);
    QCOMPARE(focus.last(), (QList<QVariant>{0, 3}));

    // Out of the split: refused.
    QCOMPARE(grid->ExchangeWnd(0, 4), -1);
}

void TestQVideoWindow::treeAndWindowDrops()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    QWidget treeView; // a tree of this program, the drag's source
    QList<QPair<QByteArray, quintptr>> drops;
    connect(grid.get(), &QVideoWindow::sgnAcceptDropEvent, grid.get(), [&](void* data, void* kind) {
        const auto tag = quintptr(kind);
        // Tree bytes live only during the call; window data arrives as two numbers.
        drops.append({tag <= 2 ? *static_cast<QByteArray*>(data) : QByteArray::number(qulonglong(data)), tag});
    });
    QMimeData group;
    group.setData(QStringLiteral("GroupTree-DragDrop"), "group-node");
    QMimeData region;
    region.setData(QStringLiteral("RegionTree-DragDrop"), "region-node");
    QSinglePlayMnger* pane = grid->GetPane(2);
    QVERIFY(pane->CanAcceptDrag(&group, &treeView));
    QVERIFY(pane->HandleDrop(&group, &treeView));
    QCOMPARE(grid->GetSelectedWnd(), 2);
    grid->GetPane(1)->HandleDrop(&region, &treeView);
    QCOMPARE(grid->GetSelectedWnd(), 1);
    QCOMPARE(drops, (QList<QPair<QByteArray, quintptr>>{{"group-node", 1}, {"region-node", 2}}));

    // Window data from a widget that is not a pane: two numbers, or nothing.
    QWidget other(grid.get());
    QMimeData pair;
    pair.setData(QStringLiteral("VideoWindow-Dragdrop"), "12,34");
    QVERIFY(grid->GetPane(3)->HandleDrop(&pair, &other));
    QCOMPARE(drops.last(), (QPair<QByteArray, quintptr>{"12", 34}));
    QMimeData three;
    three.setData(QStringLiteral("VideoWindow-Dragdrop"), "1,2,3");
    grid->GetPane(0)->HandleDrop(&three, &other);
    QCOMPARE(drops.size(), 3);

    // Refusals: a pane of another grid, a pane with drag and drop off, and drags from outside the program.
    auto second = MakeGrid(4);
    QVERIFY(second);
    QMimeData window;
    window.setData(QStringLiteral("VideoWindow-Dragdrop"), "1");
    QVERIFY(!grid->GetPane(0)->CanAcceptDrag(&window, second->GetPane(1)));
    QVERIFY(grid->GetPane(0)->CanAcceptDrag(&window, grid->GetPane(1)));
    grid->SetWndDragEnable(0, false);
    QVERIFY(!grid->GetPane(0)->CanAcceptDrag(&window, grid->GetPane(1)));
    QVERIFY(!grid->GetPane(0)->CanAcceptDrag(&group, &treeView));
    QVERIFY(!grid->GetPane(0)->HandleDrop(&group, &treeView));
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, &group, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->GetPane(1), &enter);
    QVERIFY(!enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::MoveAction, &group, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(grid->GetPane(1), &drop);
    QCOMPARE(drops.size(), 3);
}

void TestQVideoWindow::replayBarSitsUnderItsPane()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    QRect place;
    grid->GetWndGeometry(2, place);
    QCOMPARE(place, QRect(1, 301, 399, 298));

    grid->ShowInstantReplayBar(2, true);
    QRect pane;
    grid->GetWndGeometry(2, pane);
    QCOMPARE(pane, QRect(1, 301, 399, 278));
    QInstantReplayControl* bar = grid->GetReplayBar(2);
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry(), QRect(1, 579, 399, 20));

    // A layout pass keeps the bar where it is.
    grid->resize(801, 600);
    grid->resize(800, 600);
    grid->GetWndGeometry(2, pane);
    QCOMPARE(pane, QRect(1, 301, 399, 278));
    QCOMPARE(bar->geometry(), QRect(1, 579, 399, 20));

    // The bar's buttons reach the grid with its place.
    QSignalSpy closed(grid.get(), &QVideoWindow::sgnCloseInstantReplay);
    QTest::mouseClick(bar->CloseButton(), Qt::LeftButton);
    QCOMPARE(closed.count(), 1);
    QCOMPARE(closed.at(0).at(0).toInt(), 2);

    grid->ShowInstantReplayBar(2, false);
    grid->GetWndGeometry(2, pane);
    QCOMPARE(pane, place);
    QVERIFY(!bar->isVisible());

    // Only places of the split have bars to show.
    grid->ShowInstantReplayBar(5, true);
    QVERIFY(!grid->GetReplayBar(5)->isVisible());
}

void TestQVideoWindow::paintsGridLinesOnlyWithASelection()
{
    auto grid = MakeGrid(4);
    QVERIFY(grid);
    // Place 0 is selected: its ring in the selection colour, the other lines in the grid colour.
    QCOMPARE(PixelAt(grid.get(), 0, 100), QColor(212, 212, 212));
    QCOMPARE(PixelAt(grid.get(), 400, 450), QColor(72, 80, 96));
    grid->SetWndFrameColor(3, QColor(255, 160, 0));
    QCOMPARE(PixelAt(grid.get(), 799, 450), QColor(255, 160, 0));

    grid->SetSelectedWnd(0, false);
    QCOMPARE(PixelAt(grid.get(), 0, 100), QColor(25, 28, 32));
    QCOMPARE(PixelAt(grid.get(), 400, 450), QColor(25, 28, 32));
}

void TestQVideoWindow::screenshotOfSixteenWindows()
{
    auto grid = MakeGrid(16, QSize(960, 600));
    QVERIFY(grid);
    const QStringList states{QStringLiteral("Video requesting..."), QStringLiteral("Video open failed!"),
                             QStringLiteral("Device offline!"),
                             QStringLiteral("Video open failed! No power to operate!")};
    for (int i = 0; i < 16; ++i) {
        const QString text = i % 5 == 0 ? states.at((i / 5) % states.size()) : QStringLiteral("%1").arg(i + 1);
        grid->SetWndText(i, text, Qt::white);
    }
    grid->SetSelectedWnd(5, true);
    grid->ShowInstantReplayBar(10, true);
    const quint64 now = 1700000000;
    grid->SetInstantReplayTime(10, now);
    grid->SetInstantReplayLength(10, 300);
    grid->SetInstantReplayPos(10, now - 120);
    grid->SetInstantReplayRecords(10, {{int32_t(now - 290), int32_t(now - 170)}, {int32_t(now - 140), int32_t(now)}});

    QPlayWnd* surface = grid->GetPane(5)->GetPlayWnd();
    QTRY_VERIFY(surface->IsTextShown());
    QVERIFY(grid->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/grid_16split.png")));
}

QTEST_MAIN(TestQVideoWindow)
#include "tst_qvideowindow.moc"
