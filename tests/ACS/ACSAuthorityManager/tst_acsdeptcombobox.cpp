// The department picker: where its drop-down opens, what a click in the tree chooses and reports, and
// what clearing and reloading keep.

#include <memory>

#include <QLineEdit>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "facetta/vocombobox.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/treenodemenu.h"

// Drives the real picker widget over a department store built afresh for each test: Sales, its
// child North, and Workshop. Choices are made with synthesized mouse events, first on the combo's
// line edit to open the drop-down and then on a row of its tree, and results are read back from
// the picker's text, id, change signal and popup geometry. The environment has to exist before the
// store, and the store before the window with the picker; teardown runs the other way round. Tests
// start with the popup closed and no department chosen.
class TestAcsDeptComboBox : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void popupPlacement_data();
    void popupPlacement();
    void secondPressAndDisabledPickerOpenNothing();
    void clickChoosesTheDepartment();
    void clearAndReload();
    void treeWithoutSearchOrMenu();

private:
    qint64 AddDepartment(const QStringList& path);
    void Press();
    // Clicks the row with that text in the drop-down's tree, where the operator would, away from the
    // expand band.
    bool ClickDepartment(const QString& text);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its Qt parent, so resetting the window deletes it and this pointer
    // dangles until the next init.
    AcsDeptComboBox* m_picker = nullptr;
    // The ids stay above 0 once init has passed, so comparing with them can never match the 0 that
    // the picker reports for no choice.
    qint64 m_sales = 0;
    qint64 m_north = 0;
};

void TestAcsDeptComboBox::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_sales = AddDepartment({"Sales"});
    // The path runs from the root down, so North is stored under the Sales entry added just
    // before.
    m_north = AddDepartment({"Sales", "North"});
    QVERIFY(m_sales > 0 && m_north > 0);
    QVERIFY(AddDepartment({"Workshop"}) > 0);

    m_window.reset(new QWidget);
    m_window->resize(500, 400);
    m_picker = new AcsDeptComboBox(m_window.get(), m_store.get());
    m_picker->setGeometry(30, 40, 250, 26);
    m_picker->Reload(false);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAcsDeptComboBox::cleanup()
{
    m_window.reset();
    m_store.reset();
    m_env.reset();
}

qint64 TestAcsDeptComboBox::AddDepartment(const QStringList& path)
{
    MeridModel::_DepartmentnodeInfo department;
    department.levelNames = path;
    // The level is the depth of the path: {"Sales"} gives 1 and {"Sales", "North"} gives 2.
    department.level = path.size();
    department.id = m_store->GetNewDepID();
    // A refused insert comes back as 0, which callers catch by asking for an id above 0.
    return m_store->AddDepartmentInfoToDepDB(department.id, department) == 0 ? department.id : 0;
}

void TestAcsDeptComboBox::Press()
{
    // The events go to the line edit because it covers the combo's text area and is what the
    // operator's press would hit.
    QTest::mousePress(m_picker->Combo()->lineEdit(), Qt::LeftButton);
    QTest::mouseRelease(m_picker->Combo()->lineEdit(), Qt::LeftButton);
}

bool TestAcsDeptComboBox::ClickDepartment(const QString& text)
{
    LXGUI::LXTreeView* view = m_picker->Popup()->GetDepTreeWidget()->TreeView();
    // A row under a collapsed parent has an empty visualRect, so North could not be clicked
    // without expanding first.
    view->expandAll();
    // The search starts at the first top-level row, goes down into children and stops at the first
    // hit. It compares the beginning of the text only, so test departments need names that do not
    // begin alike.
    const QModelIndexList found = view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                       Qt::MatchStartsWith | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // visualRect is in viewport coordinates, so the row has to be scrolled into view before its
    // position is taken.
    view->scrollTo(found.first());
    const QRect row = view->visualRect(found.first());
    // Keeps the click at least 100 pixels from the left edge: a row centred at 90 is clicked at
    // 100, one centred at 140 stays at 140.
    const QPoint at(qMax(row.center().x(), 100), row.center().y());
    // The tree tells the expand band from the mouse position, as the operator's click leaves it.
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

void TestAcsDeptComboBox::popupPlacement_data()
{
    QTest::addColumn<int>("pickerWidth");
    QTest::addColumn<int>("popupWidth");
    // The popup takes the picker's width but never less than 180, so 120 is widened while 300 is
    // kept.
    QTest::newRow("narrow picker") << 120 << 180;
    QTest::newRow("exactly the least") << 180 << 180;
    QTest::newRow("wide picker") << 300 << 300;
}

void TestAcsDeptComboBox::popupPlacement()
{
    QFETCH(int, pickerWidth);
    QFETCH(int, popupWidth);
    m_picker->resize(pickerWidth, 26);
    m_picker->Reload(false);
    Press();
    QTRY_VERIFY(m_picker->Popup()->isVisible());
    const QRect popup = m_picker->Popup()->geometry();
    QCOMPARE(popup.width(), popupWidth);
    QCOMPARE(popup.height(), 210);
    const QPoint below = m_picker->Combo()->mapToGlobal(QPoint(0, m_picker->Combo()->height()));
    // The popup starts at the combo's left edge, 5 pixels under its bottom.
    QCOMPARE(popup.topLeft(), below + QPoint(0, 5));
}

void TestAcsDeptComboBox::secondPressAndDisabledPickerOpenNothing()
{
    Press();
    QTRY_VERIFY(m_picker->Popup()->isVisible());
    // The handler toggles: with the popup already open, the same call closes it.
    m_picker->OnClickDepartCombox();
    QVERIFY(!m_picker->Popup()->isVisible());

    m_picker->setEnabled(false);
    m_picker->OnClickDepartCombox();
    QVERIFY(!m_picker->Popup()->isVisible());
    // The page itself may still open it.
    m_picker->ShowTreePopup(true);
    QVERIFY(m_picker->Popup()->isVisible());
    m_picker->ShowTreePopup(false);
    QVERIFY(!m_picker->Popup()->isVisible());
}

void TestAcsDeptComboBox::clickChoosesTheDepartment()
{
    QSignalSpy changes(m_picker, &AcsDeptComboBox::SignalDepartChange);
    Press();
    QTRY_VERIFY(m_picker->Popup()->isVisible());
    QVERIFY(ClickDepartment(QStringLiteral("North")));
    // The popup may report the click through the event loop, so the count is waited for; exactly
    // one signal must arrive.
    QTRY_COMPARE(changes.count(), 1);
    // The department is named by its whole path, levels joined by a single backslash, not by the
    // row's text alone.
    QCOMPARE(m_picker->GetDepartment(), QStringLiteral("Sales\\North"));
    QCOMPARE(changes.first().first().toString(), m_picker->GetDepartment());
    QCOMPARE(m_picker->GetDepartmentId(), uint(m_north));
    QCOMPARE(m_picker->Combo()->currentText(), m_picker->GetDepartment());
    QVERIFY(!m_picker->Popup()->isVisible());

    // Typing into the box chooses nothing.
    QTest::keyClicks(m_picker->Combo()->lineEdit(), QStringLiteral("x"));
    QCOMPARE(changes.count(), 1);
    // The id still belongs to North although the box's text now has an extra character.
    QCOMPARE(m_picker->GetDepartmentId(), uint(m_north));
}

void TestAcsDeptComboBox::clearAndReload()
{
    Press();
    QTRY_VERIFY(m_picker->Popup()->isVisible());
    QVERIFY(ClickDepartment(QStringLiteral("Sales")));
    QTRY_COMPARE(m_picker->GetDepartmentId(), uint(m_sales));
    const QString chosen = m_picker->GetDepartment();
    QVERIFY(!chosen.isEmpty());

    // A reload keeps the choice, also when the department has gone meanwhile.
    QSignalSpy changes(m_picker, &AcsDeptComboBox::SignalDepartChange);
    QVERIFY(AddDepartment({"Archive"}) > 0);
    m_picker->Reload(false);
    QCOMPARE(m_picker->GetDepartment(), chosen);
    QCOMPARE(m_picker->GetDepartmentId(), uint(m_sales));
    QCOMPARE(m_picker->Combo()->currentText(), chosen);
    QVERIFY(!m_picker->Popup()->isVisible());

    m_picker->Clear();
    QCOMPARE(m_picker->GetDepartment(), QString());
    QCOMPARE(m_picker->GetDepartmentId(), 0u);
    QCOMPARE(m_picker->Combo()->currentText(), QString());
    // The spy was attached after Sales had been chosen, so zero means that neither the reload nor
    // Clear emitted the signal.
    QCOMPARE(changes.count(), 0);
}

void TestAcsDeptComboBox::treeWithoutSearchOrMenu()
{
    Press();
    QTRY_VERIFY(m_picker->Popup()->isVisible());
    AccessControlUI::DepTreeWidget* tree = m_picker->Popup()->GetDepTreeWidget();
    QVERIFY(!tree->SearchBar()->isVisible());
    QList<MenuEntry> entries;
    QVERIFY(!RightClickNode(tree->TreeView(), QStringLiteral("Workshop"), entries));
    // The right-click must not select Workshop either, so the id is still 0.
    QCOMPARE(m_picker->GetDepartmentId(), 0u);
}

QTEST_MAIN(TestAcsDeptComboBox)
#include "tst_acsdeptcombobox.moc"
