// The paged table view as the operator drives it: rows-per-page choices, previous and next page, the
// go-to entry and its messages, and how the page bar follows the owner's page count.

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "lxgui/lxbaseview.h"
#include "lxgui/lxcombobox.h"
#include "lxgui/lxlineedit.h"
#include "meridcomponent/taltableview.h"

// QtTest runs init() before and cleanup() after each test slot, so every test starts with a new
// view and no signal or page setting carries over.
class TestTalTableView : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pagesMoveByButtonsAndStopAtTheEnds();
    void rowsPerPageIsTheOperatorsChoice();
    void goToAcceptsExistingPagesOnly();
    void showsTheOwnersModel();

private:
    std::unique_ptr<MeridComponent::TalTableView> m_view;
};

void TestTalTableView::init()
{
    m_view.reset(new MeridComponent::TalTableView);
    // The first entry becomes the current choice, so the view reads 10 until something else is
    // picked.
    m_view->SetNumOfOnePage({10, 20, 50});
    m_view->resize(700, 400);
    m_view->show();
    // Simulated clicks and keys need a window that is really up; if it is not exposed in time,
    // QtTest skips the test body.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TestTalTableView::cleanup()
{
    m_view.reset();
}

void TestTalTableView::pagesMoveByButtonsAndStopAtTheEnds()
{
    MeridComponent::TalTableView& view = *m_view;
    // The spy is attached before the two setters, so the final count of 3 also shows that
    // SetTotalPage and SetCurPage emitted nothing.
    QSignalSpy pages(&view, &MeridComponent::TalTableView::SignalOnPage);
    view.SetTotalPage(3);
    view.SetCurPage(1);
    QCOMPARE(view.PageLabel()->text(), QStringLiteral("1/3"));
    QVERIFY(!view.PrevButton()->isEnabled());
    QTest::mouseClick(view.NextButton(), Qt::LeftButton);
    QTest::mouseClick(view.NextButton(), Qt::LeftButton);
    QCOMPARE(view.GetCurPage(), 3);
    QCOMPARE(view.PageLabel()->text(), QStringLiteral("3/3"));
    QVERIFY(!view.NextButton()->isEnabled());
    QTest::mouseClick(view.PrevButton(), Qt::LeftButton);
    // Three clicks give three signals, each carrying the page moved to: 1 to 2, 2 to 3, then back
    // to 2.
    QCOMPARE(pages.count(), 3);
    QCOMPARE(pages.at(0).at(0).toInt(), 2);
    QCOMPARE(pages.at(1).at(0).toInt(), 3);
    QCOMPARE(pages.at(2).at(0).toInt(), 2);

    // The owner's own settings ask for nothing; a page count that shrinks takes the current page along.
    view.SetTotalPage(1);
    // The view stood on page 2 of 3, so a count of 1 pulls it back to 1.
    QCOMPARE(view.GetCurPage(), 1);
    QCOMPARE(view.PageLabel()->text(), QStringLiteral("1/1"));
    QVERIFY(!view.PrevButton()->isEnabled() && !view.NextButton()->isEnabled());
    view.SetTotalPage(0);
    // With no pages the label falls to 0/0 and does not keep a current page of 1.
    QCOMPARE(view.PageLabel()->text(), QStringLiteral("0/0"));
    QCOMPARE(pages.count(), 3);
}

void TestTalTableView::rowsPerPageIsTheOperatorsChoice()
{
    MeridComponent::TalTableView& view = *m_view;
    QSignalSpy perPage(&view, &MeridComponent::TalTableView::SignalOnPerPage);
    QCOMPARE(view.GetNumOfOnePage(), 10);
    QCOMPARE(view.PerPageBox()->count(), 3);
    view.PerPageBox()->setFocus();
    QTest::keyClick(view.PerPageBox(), Qt::Key_Down);
    QTest::keyClick(view.PerPageBox(), Qt::Key_Down);
    QCOMPARE(view.GetNumOfOnePage(), 50);
    // Each key press reports on its own: 10 to 20, then 20 to 50, so the choice passed on the way
    // is signalled too.
    QCOMPARE(perPage.count(), 2);
    QCOMPARE(perPage.at(0).at(0).toInt(), 20);
    QCOMPARE(perPage.at(1).at(0).toInt(), 50);
    // New choices from the owner start at their first, without a signal.
    view.SetNumOfOnePage({5, 0, 15, 5});
    // Zero and the second 5 are dropped, so {5, 0, 15, 5} leaves the two choices 5 and 15.
    QCOMPARE(view.PerPageBox()->count(), 2);
    QCOMPARE(view.GetNumOfOnePage(), 5);
    view.SetNumOfOnePage({0, -1});
    // A list without one positive number changes nothing; the earlier 5 stays current.
    QCOMPARE(view.GetNumOfOnePage(), 5);
    QCOMPARE(perPage.count(), 2);
    // An owner that never sets choices reads a positive number.
    QCOMPARE(MeridComponent::TalTableView().GetNumOfOnePage(), 10);
}

void TestTalTableView::goToAcceptsExistingPagesOnly()
{
    MeridComponent::TalTableView& view = *m_view;
    QSignalSpy pages(&view, &MeridComponent::TalTableView::SignalOnPage);
    QSignalSpy messages(&view, &MeridComponent::TalTableView::SignalShowMsgInfo);
    view.SetTotalPage(4);
    view.SetCurPage(1);

    // The entry is emptied first because keyClicks adds to what is there: a refused 5 left
    // standing would turn the next 0 into 50.
    const auto goTo = [&](const QString& typed) {
        view.SetGoToempty();
        QTest::keyClicks(view.GoToEdit(), typed);
        QTest::mouseClick(view.GoToButton(), Qt::LeftButton);
    };
    goTo("5");
    goTo("0");
    goTo("");
    goTo("x");  // not a digit: nothing is typed
    // With four pages, 5 is too high and 0 too low, and the last two leave the entry empty; each
    // click gives one message and no page signal.
    QCOMPARE(messages.count(), 4);
    QVERIFY(messages.at(0).at(0).toString().contains(QLatin1String("4")));
    QCOMPARE(pages.count(), 0);
    QCOMPARE(view.GetCurPage(), 1);

    // No clearing is needed here, as the x just before left the entry empty. Return must do the
    // same as the button.
    QTest::keyClicks(view.GoToEdit(), "3");
    QTest::keyClick(view.GoToEdit(), Qt::Key_Return);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), 3);
    QCOMPARE(view.PageLabel()->text(), QStringLiteral("3/4"));
    QVERIFY(view.GoToEdit()->text().isEmpty());
    goTo("3");  // already there
    // Asking for the page already shown is no move, so the count stays at 1.
    QCOMPARE(pages.count(), 1);

    // Without pages the button is off; Return in the entry is told why.
    view.SetTotalPage(0);
    QVERIFY(!view.GoToButton()->isEnabled());
    QTest::keyClicks(view.GoToEdit(), "1");
    QTest::keyClick(view.GoToEdit(), Qt::Key_Return);
    // Four refusals above plus this one make five, so neither the accepted jump nor the repeated 3
    // gave a message.
    QCOMPARE(messages.count(), 5);
    QCOMPARE(pages.count(), 1);
}

void TestTalTableView::showsTheOwnersModel()
{
    // The model lives on the stack and is gone before cleanup() deletes the view, so the view may
    // refer to it but never own it.
    QStandardItemModel model(0, 3);
    model.setHorizontalHeaderLabels({"No.", "Time", "Name"});
    model.appendRow({new QStandardItem("1"), new QStandardItem("2024.02.01"), new QStandardItem("Gate")});
    m_view->SetModel(&model);
    // Widths go in after the model, since the header has no columns to resize before that.
    m_view->SetColumnWidth(0, 40);
    m_view->SetColumnWidth(1, 200);
    LXGUI::LXTableView* table = m_view->GetQtableview();
    QCOMPARE(table->model(), &model);
    QCOMPARE(table->columnWidth(0), 40);
    QCOMPARE(table->columnWidth(1), 200);
    QVERIFY(table->visualRect(model.index(0, 2)).isValid());
}

QTEST_MAIN(TestTalTableView)
#include "tst_taltableview.moc"
