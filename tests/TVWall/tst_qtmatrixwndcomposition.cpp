// The layout page of the composition wizard: its checks before the binding step, the grid buttons and the
// user-defined grid, clearing after a question, the extent ratios it writes and its toolbar.

#include <QScrollArea>
#include <QtTest>

#include "TVWall/qtmatrixwidgetcompostition.h"
#include "TVWall/qtmatrixwndcomposition.h"
#include "TVWall/qttvwallinfo.h"
#include "TVWall/quserdefineddlg.h"
#include "TVWall/qwidgetnormalwnd.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagebox.h"
#include "lxgui/lxmodalhook.h"
#include "support/korvanetestenv.h"
#include "tvwallcanvasrig.h"

using namespace TvWallRig;

// Builds the wizard's layout page anew for each test and drives it through its buttons, its canvas
// and direct calls such as CheckLayout. A toolbar button either leaves a grid pending on the
// canvas, which a move, press and release then place as screens, or acts on the screens already
// there. Message boxes are recorded and answered by the environment, and modal dialogs by an
// answerer function, so no test waits for a user. Answers must therefore be set before the click
// that opens the box or dialog.
class TestQtMatrixWndComposition : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void checksLayoutInOrder();
    void gridButtonsAndUserDefinedGrid();
    void clearsOnlyAfterYes();
    void writesExtentRatios_data();
    void writesExtentRatios();
    void toolbarHidesAndShows();

private:
    QtMatrixWidgetCompostition* Canvas() const { return m_page->Canvas(); }
    // Looks a button up by object name anywhere below the page. An unknown name gives null, so
    // renaming a button in the form breaks these tests at run time, not at build time.
    PixmapButtonEx* Button(const char* name) const
    {
        return m_page->findChild<PixmapButtonEx*>(QString::fromLatin1(name));
    }
    QScopedPointer<KorvaneTestEnv> m_env;
    // Declared after m_env so that it is also destroyed before it, the same order cleanup() keeps.
    QScopedPointer<QtMatrixWndComposition> m_page;
};

void TestQtMatrixWndComposition::init()
{
    // The environment must stand before the page is built, since the page may show boxes that it
    // records.
    m_env.reset(new KorvaneTestEnv);
    m_page.reset(new QtMatrixWndComposition(nullptr, 0));
    m_page->resize(1200, 1200);
    m_page->show();
}

void TestQtMatrixWndComposition::cleanup()
{
    // The answerer is set through a static call and would outlive this test, so it is taken out
    // before the next one starts.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_page.reset();
    m_env.reset();
}

void TestQtMatrixWndComposition::checksLayoutInOrder()
{
    // No screen has been placed yet, so the empty layout is refused first.
    QVERIFY(!m_page->CheckLayout());
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Please draw the TVWall layout!"));

    // 8 x 10 screens are 80 and pass; one more is refused; fusing two of them counts them once.
    PlaceGrid(*Canvas(), 10, 8, QPoint(0, 0));
    QCOMPARE(Canvas()->Screens().size(), 80);
    // Drops the message of the refused empty layout; otherwise the check for no boxes below would
    // find it.
    m_env->Boxes().Clear();
    QVERIFY(m_page->CheckLayout());
    QVERIFY(m_env->Boxes().Shown().isEmpty());
    // With cells 120 wide, eight columns end at x = 960, so a screen at x = 1000 stands clear of
    // the grid.
    PlaceGrid(*Canvas(), 1, 1, QPoint(1000, 0));
    QCOMPARE(Canvas()->Screens().size(), 81);
    QVERIFY(!m_page->CheckLayout());
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The max num of screen is 80!"));
    // Selects the tiles of the top row whose left edge is 0 or 120, which makes exactly two.
    for (QWidgetNormalWnd* tile : Canvas()->Screens())
        tile->ScreenInfo()->bSelected = tile->ScreenInfo()->rectWnd.top() == 0 && tile->ScreenInfo()->rectWnd.left() < 240;
    Canvas()->FuseScreens();
    // 81 screens less the two selected, plus one for the fused pair, gives 80, so the limit is met
    // again.
    QCOMPARE(Canvas()->GetScreenCount(), 80);
    QVERIFY(m_page->CheckLayout());
}

void TestQtMatrixWndComposition::gridButtonsAndUserDefinedGrid()
{
    QTest::mouseClick(Button("m_btnAdd9"), Qt::LeftButton);
    QCOMPARE(Canvas()->PendingCount(), 9);
    // A second grid replaces the pending one.
    QTest::mouseClick(Button("m_btnAdd4"), Qt::LeftButton);
    QCOMPARE(Canvas()->PendingCount(), 4);

    // A rejected dialog must leave the four pending screens as they were.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog*) { return int(QDialog::Rejected); });
    QTest::mouseClick(Button("m_btnAddUserDefine"), Qt::LeftButton);
    QCOMPARE(Canvas()->PendingCount(), 4);

    // Stands in for the user: it fills in both fields and runs the dialog's own OK handler, so the
    // range check is part of the path. The dialog's result is handed back as the answer.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* grid = qobject_cast<QUserDefinedDlg*>(dialog);
        // Another kind of dialog is turned away, which leaves the count at 4 and fails the test
        // below.
        if (!grid)
            return int(QDialog::Rejected);
        grid->findChild<LXGUI::LXLineEdit*>(QStringLiteral("m_editRowNum"))->setText(QStringLiteral("2"));
        grid->findChild<LXGUI::LXLineEdit*>(QStringLiteral("m_editColumnNum"))->setText(QStringLiteral("5"));
        grid->OnBtnOKClicked();
        return grid->result();
    });
    QTest::mouseClick(Button("m_btnAddUserDefine"), Qt::LeftButton);
    QCOMPARE(Canvas()->PendingCount(), 10);
    // The pending grid follows the pointer, so it is moved to the origin before the press and
    // release put it down.
    SendMouse(Canvas(), QEvent::MouseMove, QPoint(0, 0), Qt::NoButton, Qt::NoButton);
    SendMouse(Canvas(), QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    SendMouse(Canvas(), QEvent::MouseButtonRelease, QPoint(0, 0), Qt::LeftButton, Qt::NoButton);
    // A null rectangle united with another gives the other, so the first tile sets the bounds and
    // the rest widen them.
    QRect bounds;
    for (QWidgetNormalWnd* tile : Canvas()->Screens())
        bounds |= tile->ScreenInfo()->rectWnd;
    // Five columns of 120 make 600 and two rows of 96 make 192. Rows and columns swapped would
    // give 240 x 480.
    QCOMPARE(bounds, QRect(0, 0, 600, 192));
}

void TestQtMatrixWndComposition::clearsOnlyAfterYes()
{
    PlaceGrid(*Canvas(), 2, 2, QPoint(0, 0));
    // Queued ahead of the click because the question is asked and answered while the click is
    // being handled.
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    QTest::mouseClick(Button("m_btnClearAll"), Qt::LeftButton);
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to clear all screens?"));
    QCOMPARE(Canvas()->Screens().size(), 4);
    m_env->Boxes().QueueAnswer(LXGUI::LXMessageBox::Ok);
    QTest::mouseClick(Button("m_btnClearAll"), Qt::LeftButton);
    QCOMPARE(Canvas()->Screens().size(), 0);
}

void TestQtMatrixWndComposition::writesExtentRatios_data()
{
    QTest::addColumn<int>("factor");
    // Factor 0 leaves the canvas at its own width, and the ratio is then exactly 1.
    QTest::newRow("canvas inside the view") << 0;
    QTest::newRow("canvas twice the view") << 2;
}

void TestQtMatrixWndComposition::writesExtentRatios()
{
    QFETCH(int, factor);
    const int view = m_page->ScrollArea()->width();
    if (factor > 0) {
        // QRect::right() is left + width - 1, hence the extra pixel: for a view of 1000 the width
        // is 2001, the right edge 2000 and the ratio 2.
        Canvas()->setMinimumWidth(factor * view + 1);   // right edge at twice the view's width
        // The new minimum width takes effect through the layout, possibly only in a later event,
        // so the test waits for it before saving.
        QTRY_COMPARE(Canvas()->width(), factor * view + 1);
    }
    QTTVWALL_INFO wall;
    m_page->SaveComposition(wall);
    QCOMPARE(wall.fRatioX, factor > 0 ? 2.0f : 1.0f);
    QCOMPARE(wall.nViewWidth, view);
    QCOMPARE(wall.nViewHeight, m_page->ScrollArea()->height());
    QCOMPARE(wall.nCellWidth, 120);
}

void TestQtMatrixWndComposition::toolbarHidesAndShows()
{
    const QStringList names = {"m_btnAdd1", "m_btnAdd4", "m_btnAdd9", "m_btnAdd16", "m_btnAddUserDefine",
                               "m_btnClearAll", "m_btnFuse", "m_btnUnfuse"};
    m_page->HideToolBar();
    for (const QString& name : names)
        QVERIFY(!Button(name.toLatin1().constData())->isVisible());
    // isVisible() also needs every ancestor to be shown, which holds because init() shows the
    // page.
    m_page->ShowToolBar();
    for (const QString& name : names)
        QVERIFY(Button(name.toLatin1().constData())->isVisible());
    QCOMPARE(Button("m_btnAdd1")->toolTip(), QStringLiteral("1 Screen"));
    QCOMPARE(Button("m_btnAdd1")->size(), QSize(21, 17));
    QCOMPARE(Button("m_btnFuse")->size(), QSize(18, 18));
}

QTEST_MAIN(TestQtMatrixWndComposition)
#include "tst_qtmatrixwndcomposition.moc"
