/*
 * Drives the grid editor with simulated mouse events and compares the whole cell table after each
 * step. A layout is a row-by-row array of cells, each naming the cell that owns its window and
 * that window's rectangle in grid points. A pointer move picks the line to act on and the
 * following press merges or splits there, so the tests move first and then press. The remaining
 * tests cover adding and removing rows and columns, an editor without a layout, thumbnail mode and
 * resizing.
 */
#include <QSignalSpy>
#include <QtTest>

#include "View/Split/qeditsplitcontrol.h"

namespace {

// A grid of single-cell windows.
SplitInfo_t Grid(int rows, int cols)
{
    // Each cell is its own owner. In a 2 x 2 grid the cell at row 1, column 0 has index 2 and the
    // rectangle from point 0,1 to point 1,2.
    SplitInfo_t info;
    info.row = rows;
    info.col = cols;
    info.count = rows * cols;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c)
            info.wnds[r * cols + c] = SplitWndInfo_t{true, r * cols + c, c, r, c + 1, r + 1};
    }
    return info;
}

// Merges the cells of a rectangle of grid points into one window.
void Merge(SplitInfo_t& info, int x1, int y1, int x2, int y2)
{
    // The top left cell owns the window and is the only one left enabled; all cells of the
    // rectangle carry the same owner and corners. In a 3 x 3 grid, points 0,1 to 2,2 cover cells 3
    // and 4 with owner 3, and the count drops from 9 to 8. The count is right only if the
    // rectangle covers windows that are still single cells.
    const int owner = y1 * info.col + x1;
    for (int r = y1; r < y2; ++r) {
        for (int c = x1; c < x2; ++c)
            info.wnds[r * info.col + c] = SplitWndInfo_t{r * info.col + c == owner, owner, x1, y1, x2, y2};
    }
    info.count -= (x2 - x1) * (y2 - y1) - 1;
}

// Writes each cell as enable:combine:x1,y1,x2,y2, so that one string comparison covers the whole
// layout and a failure shows every cell.
QString Cells(const QEditSplitControl& editor)
{
    SplitInfo_t info;
    editor.GetSplitInfo(info);
    QStringList parts;
    for (int i = 0; i < info.row * info.col; ++i) {
        const SplitWndInfo_t& w = info.wnds[i];
        parts << QStringLiteral("%1:%2:%3,%4,%5,%6").arg(w.enable).arg(w.combine).arg(w.x1).arg(w.y1).arg(w.x2).arg(w.y2);
    }
    return parts.join(QLatin1Char(' '));
}

// A pointer move without a button, as mouse tracking delivers it.
void Move(QWidget* widget, const QPoint& pos)
{
    // The event is sent straight to the widget, so it arrives before the call returns and the
    // widget need not be shown.
    QMouseEvent event(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// The grid editor driven with the mouse on a 200 x 200 widget: a 2 x 2 grid has its inner lines at 100.
class TestQEditSplitControl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hoverThenPressMergesTwoWindows();
    void mergeGrowsUntilItCutsNoWindow();
    void secondPressUndoesThirdRedoes();
    void dashedLineSplitsAWindow();
    void crossingHitsTheHorizontalSegment();
    void rowAndColumnStepsKeepWindowsConsistent();
    void stepsAtTheirLimitsChangeNothing();
    void noLayoutLeavesTheRecordUntouched();
    void thumbnailIgnoresEditingAndReportsClicks();
    void resizedEditorHitsItsNewLines();

private:
    QEditSplitControl* m_editor = nullptr;
};

void TestQEditSplitControl::init()
{
    m_editor = new QEditSplitControl;
    // The pointer positions in the tests are worked out from this size.
    m_editor->setFixedSize(200, 200);
}

void TestQEditSplitControl::cleanup()
{
    delete m_editor;
    m_editor = nullptr;
}

void TestQEditSplitControl::hoverThenPressMergesTwoWindows()
{
    m_editor->SetSplitInfo(Grid(2, 2));
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    Move(m_editor, QPoint(100, 40));
    // A line is given by its two end points in grid points, not pixels: here the vertical one from
    // 1,0 to 1,1, between cells 0 and 1.
    QCOMPARE(m_editor->HighlightedLines(), QVector<QRect>{QRect(QPoint(1, 0), QPoint(1, 1))});
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(counts.size(), 1);
    QCOMPARE(counts.at(0).at(0).toInt(), 3);
    // Cells 0 and 1 now share owner 0 and the corners 0,0 to 2,1. Cell 1 stays in the table but is
    // disabled.
    QCOMPARE(Cells(*m_editor), QStringLiteral("1:0:0,0,2,1 0:0:0,0,2,1 1:2:0,1,1,2 1:3:1,1,2,2"));
}

void TestQEditSplitControl::mergeGrowsUntilItCutsNoWindow()
{
    SplitInfo_t info = Grid(2, 2);
    Merge(info, 0, 0, 1, 2); // a full-height left window
    m_editor->SetSplitInfo(info);
    Move(m_editor, QPoint(150, 100)); // between cells 1 and 3
    QCOMPARE(m_editor->HighlightedLines(), QVector<QRect>{QRect(QPoint(1, 1), QPoint(2, 1))});
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 100));
    Move(m_editor, QPoint(100, 40));
    // Two full-height windows now stand side by side, so the line between them is two segments
    // long, and both must light up though the pointer is on the upper one.
    QCOMPARE(m_editor->HighlightedLines().size(), 2);
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(counts.last().at(0).toInt(), 1);
    QCOMPARE(Cells(*m_editor), QStringLiteral("1:0:0,0,2,2 0:0:0,0,2,2 0:0:0,0,2,2 0:0:0,0,2,2"));

    // In a 3 x 3 grid, merging the top two of the middle column must take the whole column band that a
    // merged window already crosses: cells 3 and 4 are one window, so merging 1 with 4 pulls in 3 and 0.
    SplitInfo_t wide = Grid(3, 3);
    Merge(wide, 0, 1, 2, 2);
    m_editor->SetSplitInfo(wide);
    Move(m_editor, QPoint(100, 67)); // the line between cells 1 and 4
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 67));
    SplitInfo_t out;
    m_editor->GetSplitInfo(out);
    QCOMPARE(out.wnds[0].x2, 2);
    QCOMPARE(out.wnds[0].y2, 2);
    // The layout starts with 8 windows. Cell 0, cell 1 and the window of cells 3 and 4 become one,
    // which leaves 6.
    QCOMPARE(out.count, 9 - 3);
}

void TestQEditSplitControl::secondPressUndoesThirdRedoes()
{
    m_editor->SetSplitInfo(Grid(2, 2));
    const QString before = Cells(*m_editor);
    Move(m_editor, QPoint(100, 40));
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    const QString merged = Cells(*m_editor);
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    // There is no move between the presses, so each one toggles the last change. The right button
    // works like the left.
    QTest::mousePress(m_editor, Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(Cells(*m_editor), before);
    QCOMPARE(counts.last().at(0).toInt(), 4);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(Cells(*m_editor), merged);

    // A new layout forgets the undo of the old one: a press without a move then does nothing.
    m_editor->SetSplitInfo(Grid(1, 2));
    const QString other = Cells(*m_editor);
    // The point lies on the inner line of the new 1 x 2 grid too, so only the forgotten hover
    // keeps this press from merging.
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(Cells(*m_editor), other);
}

void TestQEditSplitControl::dashedLineSplitsAWindow()
{
    SplitInfo_t info = Grid(2, 2);
    Merge(info, 0, 0, 2, 2);
    m_editor->SetSplitInfo(info);
    Move(m_editor, QPoint(100, 150)); // the dashed vertical line, lower half
    QCOMPARE(m_editor->HighlightedLines().size(), 2); // the whole split line across the window
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    QTest::mousePress(m_editor, Qt::LeftButton, Qt::NoModifier, QPoint(100, 150));
    QCOMPARE(counts.last().at(0).toInt(), 2);
    // The halves are owned by cells 0 and 1. Cells 2 and 3 stay disabled and now point to the
    // owner above them.
    QCOMPARE(Cells(*m_editor), QStringLiteral("1:0:0,0,1,2 1:1:1,0,2,2 0:0:0,0,1,2 0:1:1,0,2,2"));
}

void TestQEditSplitControl::crossingHitsTheHorizontalSegment()
{
    m_editor->SetSplitInfo(Grid(2, 2));
    // Three pixels from both inner lines, so either could be hit, and the horizontal one has to
    // win.
    Move(m_editor, QPoint(103, 97));
    const QVector<QRect> lines = m_editor->HighlightedLines();
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.first().top(), lines.first().bottom()); // horizontal
    // 60 pixels from the nearest inner line, so the earlier highlight must be cleared.
    Move(m_editor, QPoint(40, 40));
    QVERIFY(m_editor->HighlightedLines().isEmpty());
}

void TestQEditSplitControl::rowAndColumnStepsKeepWindowsConsistent()
{
    SplitInfo_t info = Grid(3, 2);
    Merge(info, 0, 0, 1, 3); // left window spans every row
    m_editor->SetSplitInfo(info);
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    // The last row goes: the tall window shrinks to two rows instead of vanishing, and the count
    // falls from 4 to 3.
    m_editor->RemoveRow();
    QCOMPARE(counts.last().at(0).toInt(), 3);
    QCOMPARE(Cells(*m_editor), QStringLiteral("1:0:0,0,1,2 1:1:1,0,2,1 0:0:0,0,1,2 1:3:1,1,2,2"));

    // Indices run row by row, so a third column renumbers the cells: row 1, column 1 moves from 3
    // to 4, and its owner must move with it. Two new windows make 5.
    m_editor->AddColumn();
    QCOMPARE(Cells(*m_editor),
             QStringLiteral("1:0:0,0,1,2 1:1:1,0,2,1 1:2:2,0,3,1 0:0:0,0,1,2 1:4:1,1,2,2 1:5:2,1,3,2"));
    QCOMPARE(counts.last().at(0).toInt(), 5);

    m_editor->AddRow();
    QCOMPARE(m_editor->Rows(), 3);
    QCOMPARE(counts.last().at(0).toInt(), 8);

    m_editor->RemoveColumn();
    m_editor->RemoveColumn();
    // Two removed columns leave a single one with the tall window above the single cell that
    // AddRow created.
    QCOMPARE(Cells(*m_editor), QStringLiteral("1:0:0,0,1,2 0:0:0,0,1,2 1:2:0,2,1,3"));

    // A window that lies only in the removed row disappears.
    m_editor->RemoveRow();
    QCOMPARE(counts.last().at(0).toInt(), 1);
}

void TestQEditSplitControl::stepsAtTheirLimitsChangeNothing()
{
    m_editor->SetSplitInfo(Grid(8, 1));
    QSignalSpy counts(m_editor, &QEditSplitControl::sgnSplitCountChanged);
    // Eight rows is the upper limit and one column the lower. A refused step must not send the
    // count signal either.
    m_editor->AddRow();
    m_editor->RemoveColumn();
    QCOMPARE(counts.size(), 0);
    QCOMPARE(m_editor->Rows(), 8);
    QCOMPARE(m_editor->Columns(), 1);
}

void TestQEditSplitControl::noLayoutLeavesTheRecordUntouched()
{
    SplitInfo_t info = Grid(2, 3);
    // The editor has no layout yet, so the record passed in keeps its own values instead of being
    // cleared.
    m_editor->GetSplitInfo(info);
    QCOMPARE(info.row, 2);
    QCOMPARE(info.col, 3);
    SplitInfo_t empty;
    m_editor->SetSplitInfo(empty); // a record without rows, as an empty store gives
    m_editor->AddRow();
    m_editor->GetSplitInfo(info);
    QCOMPARE(info.col, 3);
}

void TestQEditSplitControl::thumbnailIgnoresEditingAndReportsClicks()
{
    m_editor->SetThumbnailMode(true);
    m_editor->SetSplitInfo(Grid(2, 2));
    const QString before = Cells(*m_editor);
    QSignalSpy clicks(m_editor, &QEditSplitControl::sgnThumbnailClicked);
    Move(m_editor, QPoint(100, 40));
    QVERIFY(m_editor->HighlightedLines().isEmpty());
    // Press and release together report one click, with the right button as well, and the press
    // must not merge anything.
    QTest::mouseClick(m_editor, Qt::RightButton, Qt::NoModifier, QPoint(100, 40));
    QCOMPARE(Cells(*m_editor), before);
    QCOMPARE(clicks.size(), 1);
}

void TestQEditSplitControl::resizedEditorHitsItsNewLines()
{
    m_editor->SetSplitInfo(Grid(2, 2));
    m_editor->setFixedSize(400, 300);
    // Qt holds back the resize event of a hidden widget until it is shown, so the editor has to be
    // visible before its new lines are tested.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor));
    // The inner lines now lie at x = 200 and y = 150, where they are drawn.
    Move(m_editor, QPoint(200, 60));
    QCOMPARE(m_editor->HighlightedLines(), QVector<QRect>{QRect(QPoint(1, 0), QPoint(1, 1))});
    Move(m_editor, QPoint(300, 150));
    QCOMPARE(m_editor->HighlightedLines(), QVector<QRect>{QRect(QPoint(1, 1), QPoint(2, 1))});
    // At the old size the inner lines crossed at this point, so a highlight here would mean that
    // stale positions are still in use.
    Move(m_editor, QPoint(100, 100));
    QVERIFY(m_editor->HighlightedLines().isEmpty());
}

QTEST_MAIN(TestQEditSplitControl)
#include "tst_qeditsplitcontrol.moc"
