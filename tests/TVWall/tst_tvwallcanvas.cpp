// The composition canvas offscreen: grids placed on the cell grid, screens moved and resized with snapping
// and collision undo inside the 4000 x 3000 wall, fused and dissolved, renamed, deleted and cleared.

#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

#include "support/korvanetestenv.h"
#include "tvwallcanvasrig.h"

using namespace TvWallRig;

// Each test, and each data row, starts with a new environment and an empty canvas. Expected
// positions follow from the cell size of 120 by 96: screens are numbered from 0 row by row, and a
// rectangle that was moved or resized ends on cell lines.
class TestTvWallCanvas : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The environment is set up before the canvas and removed after it, so the canvas never
        // exists without it.
        m_env.reset(new KorvaneTestEnv);
        m_canvas.reset(new QtMatrixWidgetCompostition);
        m_canvas->show();
        // Mouse events and grabs need a window that is really shown. If this fails, Qt Test skips
        // the test function.
        QVERIFY(QTest::qWaitForWindowExposed(m_canvas.data()));
    }
    void cleanup()
    {
        m_canvas.reset();
        m_env.reset();
    }

    void snapsToNearestLine_data();
    void snapsToNearestLine();
    void placesGrid_data();
    void placesGrid();
    void dropsOverlappingPlacementAndCancelsOnRightPress();
    void dragsSnapsAndUndoesCollisions();
    void undoesMovesAndResizesPastTheWallLimit();
    void resizesByEdgesOnCells();
    void selectsByBandAndCtrlClick();
    void fusesOnlyARegularBlock();
    void refusesFusions_data();
    void refusesFusions();
    void refusesMoreThan400FusedMembers();
    void dissolvesAndCountsScreens();
    void renamesWithinLimits();
    void deletesAndClears();
    void rendersCanvas();

private:
    // The rename editor that is open now (closed ones wait for deletion).
    QLineEdit* OpenEditor() const
    {
        for (QLineEdit* edit : m_canvas->findChildren<QLineEdit*>(QStringLiteral("screenRenameEdit"))) {
            if (edit->isVisible())
                return edit;
        }
        return nullptr;
    }
    // Gives null for an id that is not on the canvas.
    QWidgetNormalWnd* Tile(int id) const { return m_canvas->Screens().value(id); }
    // Sets the flags directly, without mouse events, and deselects the screens that are not
    // listed. An empty list therefore clears the selection.
    void SelectOnly(const QList<int>& ids)
    {
        for (QWidgetNormalWnd* tile : m_canvas->Screens())
            tile->ScreenInfo()->bSelected = ids.contains(tile->ScreenInfo()->nWndId);
    }

    QScopedPointer<KorvaneTestEnv> m_env;
    QScopedPointer<QtMatrixWidgetCompostition> m_canvas;
};

void TestTvWallCanvas::snapsToNearestLine_data()
{
    QTest::addColumn<int>("v");
    QTest::addColumn<int>("cell");
    QTest::addColumn<int>("snapped");
    // A value moves up to the next line only when it is more than half a cell past the previous
    // one: of 120, 60 still falls back to 0 and 61 goes to 120.
    QTest::newRow("below half") << 59 << 120 << 0;
    QTest::newRow("exact half rounds down") << 60 << 120 << 0;
    QTest::newRow("above half") << 61 << 120 << 120;
    QTest::newRow("on the line") << 240 << 120 << 240;
    // 144 is 96 plus exactly half a cell of 48, so it also rounds down, to 96.
    QTest::newRow("height half") << 144 << 96 << 96;
    QTest::newRow("negative") << -10 << 120 << 0;
}

void TestTvWallCanvas::snapsToNearestLine()
{
    QFETCH(int, v);
    QFETCH(int, cell);
    QTEST(QtMatrixWidgetCompostition::Snap(v, cell), "snapped");
}

void TestTvWallCanvas::placesGrid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QPoint>("click");
    QTest::addColumn<QList<QPoint>>("corners");   // first, then last screen
    QTest::addColumn<int>("minimumWidth");
    // 250 is 10 past the line at 240 and 100 is 4 past 96, so the grid starts at (240, 96). The
    // fifth column begins at 240 + 4 * 120 = 720 and its last pixel is 839; one more cell beside
    // it gives the minimum width.
    QTest::newRow("2x5 snapped") << 2 << 5 << QPoint(250, 100)
                                 << QList<QPoint>{QPoint(240, 96), QPoint(720, 192)} << 839 + 120;
    // The screen ends at pixel 119 and would need a width of 239, but the canvas does not go below
    // 722.
    QTest::newRow("exact half stays") << 1 << 1 << QPoint(60, 48) << QList<QPoint>{QPoint(0, 0), QPoint(0, 0)} << 722;
    // Three columns are 360 wide and would reach 4260 from the click. Starting at 3600 they end at
    // 3960, inside the limit.
    QTest::newRow("pulled back inside 4000") << 1 << 3 << QPoint(3900, 10)
                                             << QList<QPoint>{QPoint(3600, 0), QPoint(3840, 0)} << 4120;
    // The last screen is three cells right and three down, at (360, 288). Its right edge plus a
    // cell is 599, again less than 722.
    QTest::newRow("4x4 at origin") << 4 << 4 << QPoint(5, 5) << QList<QPoint>{QPoint(0, 0), QPoint(360, 288)} << 722;
}

void TestTvWallCanvas::placesGrid()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QPoint, click);
    QFETCH(QList<QPoint>, corners);
    // Created before the grid is placed, so that it sees the signal. One signal is expected for
    // the whole grid, not one for each screen.
    QSignalSpy changed(m_canvas.data(), &QtMatrixWidgetCompostition::sgnScreenInfoChanged);
    PlaceGrid(*m_canvas, rows, columns, click);
    const int count = rows * columns;
    QCOMPARE(m_canvas->Screens().size(), count);
    QCOMPARE(m_canvas->Screens().keys().first(), 0);
    QCOMPARE(m_canvas->Screens().keys().last(), count - 1);
    QCOMPARE(RectOf(*m_canvas, 0), QRect(corners[0], QSize(120, 96)));
    QCOMPARE(RectOf(*m_canvas, count - 1), QRect(corners[1], QSize(120, 96)));
    // The position is held twice, in the screen record and as the geometry of the tile widget, and
    // the two must agree.
    QCOMPARE(Tile(0)->geometry(), RectOf(*m_canvas, 0));
    // Names count from one, so with ten screens the last one has the id 9 and the name Screen10.
    QCOMPARE(TvWallText(m_canvas->ScreenInfo(count - 1)->szName), QStringLiteral("Screen%1").arg(count));
    QTEST(m_canvas->minimumWidth(), "minimumWidth");
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModeIdle));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!m_canvas->IsScreensOverlapped());
    // A fused screen counts as one here. With nothing fused, the count equals the number of tiles.
    QCOMPARE(m_canvas->GetScreenCount(), count);
}

void TestTvWallCanvas::dropsOverlappingPlacementAndCancelsOnRightPress()
{
    PlaceGrid(*m_canvas, 1, 1, QPoint(10, 10));
    QSignalSpy changed(m_canvas.data(), &QtMatrixWidgetCompostition::sgnScreenInfoChanged);
    // Drawn at the cursor (100, 10) the grid overlaps screen 0, although it would snap to the free cell at
    // (120, 0): the placement is dropped.
    m_canvas->AddScreenGrid(1, 1);
    // The grid would cover x 100 to 219, and screen 0 reaches to 119. The overlap is tested before
    // snapping, which would have moved the grid clear of it.
    SendMouse(m_canvas.data(), QEvent::MouseButtonPress, QPoint(100, 10), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_canvas->Screens().size(), 1);
    QCOMPARE(changed.count(), 0);
    // Dropping the grid empties the pending screens but does not end the mode. That is why the
    // next left press has nothing to place.
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModePlacing));
    QCOMPARE(m_canvas->PendingCount(), 0);
    // The next left press places nothing; a right press leaves placing.
    SendMouse(m_canvas.data(), QEvent::MouseButtonPress, QPoint(600, 300), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(m_canvas->Screens().size(), 1);
    // A new grid can be requested while placing is still active. The right press then discards its
    // four pending screens and returns to idle.
    m_canvas->AddScreenGrid(2, 2);
    SendMouse(m_canvas.data(), QEvent::MouseButtonPress, QPoint(600, 300), Qt::RightButton, Qt::RightButton);
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModeIdle));
    QCOMPARE(m_canvas->PendingCount(), 0);
    QCOMPARE(m_canvas->Screens().size(), 1);
}

void TestTvWallCanvas::dragsSnapsAndUndoesCollisions()
{
    PlaceGrid(*m_canvas, 1, 1, QPoint(0, 0));      // 0 at (0, 0)
    PlaceGrid(*m_canvas, 1, 1, QPoint(360, 0));    // 1 at (360, 0)
    // The middle of a tile, away from its border, where a press would start a resize instead of a
    // drag.
    const QPoint mid(60, 48);

    // Dragged left past the edge it stops at 0; a drop between lines snaps to the nearest.
    DragTile(Tile(1), mid, QPoint(-130, 10));
    QCOMPARE(RectOf(*m_canvas, 1).topLeft(), QPoint(240, 0));
    DragTile(Tile(0), mid, QPoint(-50, -50));
    QCOMPARE(RectOf(*m_canvas, 0).topLeft(), QPoint(0, 0));

    // Dropped on another screen: back where the drag began.
    DragTile(Tile(1), mid, QPoint(-200, 0));
    QCOMPARE(RectOf(*m_canvas, 1).topLeft(), QPoint(240, 0));
    QCOMPARE(Tile(1)->geometry(), RectOf(*m_canvas, 1));
    QVERIFY(!m_canvas->IsScreensOverlapped());
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModeIdle));

    // A fused screen's rectangle follows its members and blocks other screens.
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 200));    // 2, 3 at y 192
    SelectOnly({2, 3});
    m_canvas->FuseScreens();
    const int fusedId = m_canvas->FusedScreens().firstKey();
    // Only member 2 is dragged, yet the fused rectangle moves as a whole from y 192 to 288 and
    // keeps its width of two cells.
    DragTile(Tile(2), mid, QPoint(0, 96));
    QCOMPARE(m_canvas->FusedScreens().value(fusedId).rectWnd, QRect(0, 288, 240, 96));
    // Member 3 now lies at (120, 288), exactly where screen 0 is dropped, so screen 0 goes back to
    // its start.
    DragTile(Tile(0), mid, QPoint(120, 288));       // onto member 3
    QCOMPARE(RectOf(*m_canvas, 0).topLeft(), QPoint(0, 0));
}

void TestTvWallCanvas::undoesMovesAndResizesPastTheWallLimit()
{
    PlaceGrid(*m_canvas, 1, 1, QPoint(3840, 0));
    QCOMPARE(RectOf(*m_canvas, 0).topLeft(), QPoint(3840, 0));
    // The minimum has to be lowered first, because resize() cannot make a widget smaller than its
    // minimum size.
    m_canvas->setMinimumSize(3900, 578);   // as if the canvas had not yet grown for it
    m_canvas->resize(3900, 578);
    DragTile(Tile(0), QPoint(60, 48), QPoint(30, 0));
    QCOMPARE(RectOf(*m_canvas, 0).topLeft(), QPoint(3840, 0));

    // The far corner of a resize reaching past 4000 restores the tile.
    m_canvas->resize(3960, 578);
    QWidgetNormalWnd* tile = Tile(0);
    // Five pixels inside the right edge, within the strip where a press starts a resize.
    const QPoint edge(tile->width() - 5, 48);
    SendMouse(tile, QEvent::MouseButtonPress, edge, Qt::LeftButton, Qt::LeftButton);
    SendMouse(tile, QEvent::MouseMove, edge + QPoint(100, 0), Qt::NoButton, Qt::LeftButton);
    // During the drag the width follows the mouse unsnapped: 120 + 100 = 220. Snapping and the
    // limit are applied on release, where 3840 + 220 = 4060 is past 4000.
    QCOMPARE(tile->width(), 220);
    SendMouse(tile, QEvent::MouseButtonRelease, edge + QPoint(100, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(RectOf(*m_canvas, 0), QRect(3840, 0, 120, 96));

    // Placing far down is pulled back so the grid ends at 3000.
    PlaceGrid(*m_canvas, 1, 1, QPoint(10, 2990));
    QCOMPARE(RectOf(*m_canvas, 1).bottom() <= 3000, true);
}

void TestTvWallCanvas::resizesByEdgesOnCells()
{
    PlaceGrid(*m_canvas, 1, 1, QPoint(0, 0));
    PlaceGrid(*m_canvas, 1, 1, QPoint(360, 0));
    QWidgetNormalWnd* tile = Tile(0);
    // One step up on the bottom edge: the edge stays a cell from the top.
    const QPoint bottom(60, 96 - 5);
    SendMouse(tile, QEvent::MouseButtonPress, bottom, Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(tile->MouseStateNow(), int(QWidgetResize::MouseResizing));
    SendMouse(tile, QEvent::MouseMove, bottom - QPoint(0, 10), Qt::NoButton, Qt::LeftButton);
    // Following the mouse would give 86, less than a cell. The tile is held at 97 while dragging
    // and becomes 96 when the release snaps it.
    QCOMPARE(tile->height(), 97);
    SendMouse(tile, QEvent::MouseButtonRelease, bottom - QPoint(0, 10), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(RectOf(*m_canvas, 0), QRect(0, 0, 120, 96));

    // Widened by two cells: snapped to cell lines.
    const QPoint right(120 - 5, 48);
    SendMouse(tile, QEvent::MouseButtonPress, right, Qt::LeftButton, Qt::LeftButton);
    // 120 + 130 = 250 is closest to the line at 240, so the tile ends up two cells wide.
    SendMouse(tile, QEvent::MouseMove, right + QPoint(130, 0), Qt::NoButton, Qt::LeftButton);
    SendMouse(tile, QEvent::MouseButtonRelease, right + QPoint(130, 0), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(RectOf(*m_canvas, 0), QRect(0, 0, 240, 96));

    // Widened into screen 1: restored.
    SendMouse(tile, QEvent::MouseButtonPress, QPoint(240 - 5, 48), Qt::LeftButton, Qt::LeftButton);
    // 240 + 250 = 490 reaches across screen 1, which starts at 360, so the release brings back the
    // width of 240.
    SendMouse(tile, QEvent::MouseMove, QPoint(240 - 5 + 250, 48), Qt::NoButton, Qt::LeftButton);
    SendMouse(tile, QEvent::MouseButtonRelease, QPoint(240 - 5 + 250, 48), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(RectOf(*m_canvas, 0), QRect(0, 0, 240, 96));

    // A member of a fused screen, or any tile in binding mode, is not resized from its border.
    PlaceGrid(*m_canvas, 1, 1, QPoint(0, 96));
    SelectOnly({0, 2});
    m_canvas->SetBindMode(true);
    QSignalSpy pressed(tile, &QWidgetResize::sgnHandleWnd);
    // The same spot on the border started a resize above. In binding mode the tile has to stay
    // idle and emit nothing for the press.
    SendMouse(tile, QEvent::MouseButtonPress, QPoint(240 - 5, 48), Qt::LeftButton, Qt::LeftButton);
    QCOMPARE(tile->MouseStateNow(), int(QWidgetResize::MouseIdle));
    QCOMPARE(pressed.count(), 0);
}

void TestTvWallCanvas::selectsByBandAndCtrlClick()
{
    PlaceGrid(*m_canvas, 2, 2, QPoint(0, 0));
    // Placed apart from the block, so the band below does not touch it.
    PlaceGrid(*m_canvas, 1, 1, QPoint(480, 0));   // 4
    SelectOnly({0, 1});
    m_canvas->FuseScreens();
    // Band over screen 3 only: 3 selected, the rest not.
    SendMouse(m_canvas.data(), QEvent::MouseButtonPress, QPoint(700, 300), Qt::LeftButton, Qt::LeftButton);
    SendMouse(m_canvas.data(), QEvent::MouseMove, QPoint(200, 150), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModeBand));
    SendMouse(m_canvas.data(), QEvent::MouseButtonRelease, QPoint(200, 150), Qt::LeftButton, Qt::NoButton);
    QCOMPARE(m_canvas->CurrentMode(), int(QtMatrixWidgetCompostition::ModeIdle));
    QVERIFY(m_canvas->ScreenInfo(3)->bSelected);
    // Screens 0 and 1 were selected for the fusion, so this also shows that a band replaces the
    // earlier selection.
    QVERIFY(!m_canvas->ScreenInfo(0)->bSelected && !m_canvas->ScreenInfo(2)->bSelected);

    // Ctrl+click on a fused member selects the whole fused screen, a second one deselects it.
    Click(Tile(1), Qt::ControlModifier);
    QVERIFY(m_canvas->ScreenInfo(0)->bSelected && m_canvas->ScreenInfo(1)->bSelected);
    QVERIFY(m_canvas->ScreenInfo(3)->bSelected);
    Click(Tile(1), Qt::ControlModifier);
    QVERIFY(!m_canvas->ScreenInfo(0)->bSelected && !m_canvas->ScreenInfo(1)->bSelected);
    // A plain click selects only that tile.
    Click(Tile(4));
    QVERIFY(m_canvas->ScreenInfo(4)->bSelected && !m_canvas->ScreenInfo(3)->bSelected);
}

void TestTvWallCanvas::fusesOnlyARegularBlock()
{
    PlaceGrid(*m_canvas, 2, 3, QPoint(0, 0));   // 0 1 2 / 3 4 5
    QSignalSpy changed(m_canvas.data(), &QtMatrixWidgetCompostition::sgnScreenInfoChanged);
    // The left two columns of both rows, a full block of 2 by 2.
    SelectOnly({0, 1, 3, 4});
    m_canvas->FuseScreens();
    QCOMPARE(m_canvas->FusedScreens().size(), 1);
    const QTCONNECTWND_INFO fused = m_canvas->FusedScreens().first();
    // Fused screens draw their ids from the same sequence as the tiles, so after 0 to 5 this one
    // gets 6. The members point back to it through nCoalitionId.
    QCOMPARE(fused.nWndId, 6);
    QCOMPARE(fused.nCount, 4);
    QCOMPARE(QList<int>({fused.nWndIds[0], fused.nWndIds[1], fused.nWndIds[2], fused.nWndIds[3]}),
             QList<int>({0, 1, 3, 4}));
    QCOMPARE(TvWallText(fused.szName), QStringLiteral("FusedScreen1"));
    QCOMPARE(TvWallText(fused.szTitle), QStringLiteral("FusedScreen1"));
    QCOMPARE(fused.rectWnd, QRect(0, 0, 240, 192));
    QVERIFY(fused.bSelected);
    QCOMPARE(m_canvas->ScreenInfo(4)->nCoalitionId, 6);
    QCOMPARE(changed.count(), 1);
    // Six tiles less the four members, plus one for the fused screen.
    QCOMPARE(m_canvas->GetScreenCount(), 3);

    // The fused screen together with the column beside it: one fused screen of six.
    SelectOnly({0, 1, 2, 3, 4, 5});
    m_canvas->FuseScreens();
    QCOMPARE(m_canvas->FusedScreens().size(), 1);
    QCOMPARE(m_canvas->FusedScreens().first().nCount, 6);
    QCOMPARE(TvWallText(m_canvas->FusedScreens().first().szName), QStringLiteral("FusedScreen2"));
    QCOMPARE(m_canvas->GetScreenCount(), 1);
}

void TestTvWallCanvas::refusesFusions_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QList<int>>("deleted");
    QTest::addColumn<QString>("message");
    // Screens 0 1 2 in a row, 3 4 5 below them.
    QTest::newRow("none") << QList<int>{} << QList<int>{} << "Please select screens!";
    QTest::newRow("single") << QList<int>{4} << QList<int>{} << "The single screen cannot combine!";
    // Deleting screen 1 takes a corner out of the 2 by 2 block around the selection.
    QTest::newRow("L shape") << QList<int>{0, 3, 4} << QList<int>{1}
                             << "The shape of selected combine screens is not regular, cannot combine!";
    // Same selection as in the gap row. Here screen 1 still lies between the two but is not
    // selected; there it has been deleted, and the message differs accordingly.
    QTest::newRow("unselected inside") << QList<int>{0, 2} << QList<int>{}
                                       << "The area of selected screens has unselected screen, cannot combine!";
    QTest::newRow("gap") << QList<int>{0, 2} << QList<int>{1}
                         << "The area of selected combin screens has interspace, cannot combine!";
}

void TestTvWallCanvas::refusesFusions()
{
    QFETCH(QList<int>, selected);
    QFETCH(QList<int>, deleted);
    PlaceGrid(*m_canvas, 2, 3, QPoint(0, 0));
    if (!deleted.isEmpty()) {
        // Deleting through the menu works on the selection, so the screens to remove are selected
        // first and the selection under test is set afterwards.
        SelectOnly(deleted);
        m_canvas->OnRightMenuAction(1, deleted.first());
    }
    SelectOnly(selected);
    // Anything shown while deleting must not count, since exactly one box is expected from the
    // fusion.
    m_env->Boxes().Clear();
    m_canvas->FuseScreens();
    QCOMPARE(m_canvas->FusedScreens().size(), 0);
    QCOMPARE(m_env->Boxes().Shown().size(), 1);
    QCOMPARE(m_env->Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QTEST(m_env->Boxes().LastText(), "message");
}

void TestTvWallCanvas::refusesMoreThan400FusedMembers()
{
    PlaceGrid(*m_canvas, 20, 20, QPoint(0, 0));
    // 20 rows of 96 end at 1920, so this row closes up directly below. The 420 screens form a
    // regular block without gaps, and only their number can be refused.
    PlaceGrid(*m_canvas, 1, 20, QPoint(0, 1920));
    QCOMPARE(m_canvas->Screens().size(), 420);
    SelectOnly(m_canvas->Screens().keys());
    m_canvas->FuseScreens();
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The max number of connected screen is 400!"));
    // The keys are in ascending order, so the first 400 are exactly the 20 by 20 block placed
    // first. 400 itself is still allowed.
    SelectOnly(m_canvas->Screens().keys().mid(0, 400));
    m_canvas->FuseScreens();
    QCOMPARE(m_canvas->FusedScreens().size(), 1);
    QCOMPARE(m_canvas->FusedScreens().first().nCount, 400);
    // 420 tiles less 400 members, plus the fused screen.
    QCOMPARE(m_canvas->GetScreenCount(), 21);
}

void TestTvWallCanvas::dissolvesAndCountsScreens()
{
    PlaceGrid(*m_canvas, 2, 5, QPoint(0, 0));
    // The first two columns of both rows, since the second row starts at 5. Ten tiles less four
    // members plus one fused screen make seven.
    SelectOnly({0, 1, 5, 6});
    m_canvas->FuseScreens();
    QCOMPARE(m_canvas->GetScreenCount(), 7);
    // Nothing of a fused screen selected: said so, nothing dissolved.
    SelectOnly({9});
    m_env->Boxes().Clear();
    m_canvas->UnfuseScreens();
    QCOMPARE(m_canvas->FusedScreens().size(), 1);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Please select one combined screen!"));
    // Any one member dissolves it, through the menu's fuse/unfuse entry.
    QSignalSpy changed(m_canvas.data(), &QtMatrixWidgetCompostition::sgnScreenInfoChanged);
    SelectOnly({6});
    // Action 3 both fuses and dissolves. With a single fused member selected it must dissolve, and
    // the members go back to nCoalitionId -1.
    m_canvas->OnRightMenuAction(3, 6);
    QCOMPARE(m_canvas->FusedScreens().size(), 0);
    QCOMPARE(m_canvas->ScreenInfo(0)->nCoalitionId, -1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(m_canvas->GetScreenCount(), 10);
}

void TestTvWallCanvas::renamesWithinLimits()
{
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 0));
    QWidgetNormalWnd* tile = Tile(0);
    tile->SetBinding(QStringLiteral("Decoder A"), QStringLiteral("3"), 1001, 2);
    // Own name and binding share szName, separated by a line break. Renaming must replace the
    // first line and keep the second.
    QCOMPARE(TvWallText(tile->ScreenInfo()->szName), QStringLiteral("Screen1\nDecoder A-3"));
    // Opens the editor through menu action 2 and ends the input by emitting editingFinished() by
    // hand, so no key events or focus changes are needed.
    auto rename = [this](int id, const QString& text) {
        SelectOnly({id});
        m_canvas->OnRightMenuAction(2, id);
        QLineEdit* edit = OpenEditor();
        QVERIFY(edit);
        edit->setText(text);
        emit edit->editingFinished();
    };
    rename(0, QStringLiteral("Lobby"));
    QCOMPARE(TvWallText(tile->ScreenInfo()->szName), QStringLiteral("Lobby\nDecoder A-3"));
    // 64 characters are the longest name that is accepted.
    rename(1, QString(64, QLatin1Char('x')));
    QCOMPARE(TvWallText(m_canvas->ScreenInfo(1)->szName), QString(64, QLatin1Char('x')));

    struct Refused { QString text; const char* message; };
    // The limit counts bytes of UTF-8, not characters: 22 characters of three bytes each make 66
    // and are refused. A name of blanks is treated like an empty one.
    const QList<Refused> refused = {
        {QString(65, QLatin1Char('y')), "The length of screen name is more than 64!"},
        {QString(22, QChar(0x4E2D)), "The length of screen name is more than 64!"},
        {QStringLiteral("   "), "The  screen name cannot be null!please rename this screen!"},
        {QString(), "The  screen name cannot be null!please rename this screen!"},
    };
    for (const Refused& r : refused) {
        rename(0, r.text);
        QCOMPARE(m_env->Boxes().LastText(), QString::fromLatin1(r.message));
        // A refused name must leave both lines as they were.
        QCOMPARE(TvWallText(tile->ScreenInfo()->szName), QStringLiteral("Lobby\nDecoder A-3"));
        // The editor stays open for another try.
        QLineEdit* edit = OpenEditor();
        QVERIFY(edit);
        // A valid name closes the editor again. Otherwise the next round could find this one
        // instead of its own.
        edit->setText(QStringLiteral("Lobby"));
        emit edit->editingFinished();
        QVERIFY(!OpenEditor());
    }

    // A fused screen takes the name as its title.
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 96));
    SelectOnly({2, 3});
    m_canvas->FuseScreens();
    const int fusedId = m_canvas->FusedScreens().firstKey();
    // Renaming through any member goes to the fused record, where title and name are both set.
    rename(2, QStringLiteral("Big picture"));
    QCOMPARE(TvWallText(m_canvas->FusedScreens().value(fusedId).szTitle), QStringLiteral("Big picture"));
    QCOMPARE(TvWallText(m_canvas->FusedScreens().value(fusedId).szName), QStringLiteral("Big picture"));
}

void TestTvWallCanvas::deletesAndClears()
{
    PlaceGrid(*m_canvas, 2, 2, QPoint(0, 0));
    SelectOnly({0, 1});
    m_canvas->FuseScreens();
    SelectOnly({1, 3});
    // Deletes the selected screens, 1 and 3, not just the one that was clicked. Since 1 belongs to
    // the fused screen, that screen is dissolved and member 0 remains as a single screen.
    m_canvas->OnRightMenuAction(1, 1);
    QCOMPARE(m_canvas->Screens().keys(), QList<int>({0, 2}));
    QCOMPARE(m_canvas->FusedScreens().size(), 0);
    QCOMPARE(m_canvas->ScreenInfo(0)->nCoalitionId, -1);

    QSignalSpy changed(m_canvas.data(), &QtMatrixWidgetCompostition::sgnScreenInfoChanged);
    m_canvas->ClearAllScreens();
    QVERIFY(!m_canvas->HasScreens());
    QCOMPARE(m_canvas->GetScreenCount(), 0);
    // One signal for clearing everything, however many screens there were.
    QCOMPARE(changed.count(), 1);
    // Numbering starts again.
    PlaceGrid(*m_canvas, 1, 1, QPoint(0, 0));
    QCOMPARE(m_canvas->Screens().firstKey(), 0);
}

void TestTvWallCanvas::rendersCanvas()
{
    PlaceGrid(*m_canvas, 3, 3, QPoint(120, 96));
    // 400 snaps to 384, the line right below the 3 by 3 block that starts at 96, so the two grids
    // touch without overlapping.
    PlaceGrid(*m_canvas, 1, 2, QPoint(0, 400));
    SelectOnly({0, 1, 3, 4});
    m_canvas->FuseScreens();
    Tile(8)->SetBinding(QStringLiteral("Control Room Decoder"), QStringLiteral("Output 1"), 1001, 0);
    // The picture is taken while placing is active, with the pending grid at the cursor, so that
    // state is drawn as well.
    m_canvas->AddScreenGrid(2, 2);
    SendMouse(m_canvas.data(), QEvent::MouseMove, QPoint(480, 300), Qt::NoButton, Qt::NoButton);
    const QImage image = m_canvas->grab().toImage();
    // A point inside the first cell, off the grid lines and clear of the screens, shows the plain
    // background.
    QCOMPARE(image.pixelColor(2, 2), QColor(33, 34, 37));
    // x = 120 is the first vertical cell line, and y = 5 lies above the screens, which begin at
    // 96.
    QVERIFY(image.pixelColor(120, 5) != QColor(33, 34, 37));   // a grid line
    // The picture is also kept as a file, so the drawing can be looked at after the run.
    const QString path = KorvaneTestEnv::ArtefactDir() + QStringLiteral("/tvwall_composition_canvas.png");
    QVERIFY(image.save(path));
}

QTEST_MAIN(TestTvWallCanvas)
#include "tst_tvwallcanvas.moc"
