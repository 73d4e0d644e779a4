// The person selector as its users drive it: what it forwards from its lists, buttons, search box and
// department picker, the fold of the candidates, and the pop-ups laid over a column of the chosen list.

#include <memory>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acsdeptcombobox.h"
#include "ACS/ACSAuthorityManager/acsdeptreedlg.h"
#include "ACS/ACSAuthorityManager/acsuserselectwidget.h"
#include "ACS/ACSAuthorityManager/selpersonmuchmodel.h"
#include "ACS/ACSAuthorityManager/unselpersonmuchmodel.h"
#include "ACS/ACSUserManager/deptreewidget.h"
#include "View/Common/qlistsortfilterproxymodel.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "support/korvanetestenv.h"
#include "support/namedchild.h"

namespace {
// The number is carried as UserID and, as text, as OwnerID, so Member(2) gives 2, "2" and "Person
// 2". The department is the same for each record, which leaves the number as the only thing that
// tells rows apart.
DoorGroupUser_t Member(int id)
{
    DoorGroupUser_t user;
    user.UserID = uint32_t(id);
    user.OwnerID = QString::number(id);
    user.OwnerName = QStringLiteral("Person %1").arg(id);
    user.Department = QStringLiteral("Sales");
    return user;
}

// Built like Member() but for the other list. init() uses 7 and 8 here and 1 to 3 there, so a row
// that showed up in the wrong list would be recognised by its number.
MeridModel::_PERSON Candidate(int id)
{
    MeridModel::_PERSON person;
    person.personCode = id;
    person.personId = QString::number(id);
    person.name = QStringLiteral("Candidate %1").arg(id);
    person.cardNo = QStringLiteral("C%1").arg(id);
    return person;
}

// A failed QVERIFY returns from this helper only: the test is marked failed but the caller runs
// on. The click goes to the viewport because that is the widget of a scroll area that receives the
// mouse, and CheckBoxRect() is used in its coordinates.
void ClickHeaderBox(LXGUI::LXTableView* list)
{
    auto* header = qobject_cast<LXGUI::LXHeaderView*>(list->header());
    QVERIFY(header && header->HasCheckBox());
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, header->CheckBoxRect().center());
}
} // namespace

class TestAcsUserSelectWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleCountsWithoutABlank();
    void buttonsSearchAndHeadersAreForwarded();
    void deleteIconClickCarriesItsRole();
    void departmentChosenInThePopupIsForwarded();
    void foldingHidesCandidatesAndSearch();
    void candidateSideCanBeSwitchedOff();
    void columnPopupCoversTheReleasedCell();

private:
    // These accessors look the child up by its object name on each call and cache nothing, so they
    // follow the widget that init() builds anew. Renaming a child in the widget breaks them.
    LXGUI::LXTableView* Selected() const { return Child<LXGUI::LXTableView>(m_widget.get(), "tbvSelectedUsers"); }
    LXGUI::LXTableView* UnSelected() const { return Child<LXGUI::LXTableView>(m_widget.get(), "tbvUnSelectedUsers"); }
    QWidget* Candidates() const { return Child<QWidget>(m_widget.get(), "wdtUnSelect"); }
    LXGUI::LXSearchEdit* Search() const { return Child<LXGUI::LXSearchEdit>(m_widget.get(), "m_pSearchListBar"); }
    QPushButton* FoldButton() const { return Child<QPushButton>(m_widget.get(), "btnShowHideUser"); }
    AcsDeptComboBox* Departments() const { return Child<AcsDeptComboBox>(m_widget.get(), "cmbDeptSelect"); }
    // Releases the left button at the point of the chosen list after pressing it there, as a click does.
    void ClickSelected(const QPoint& point) { QTest::mouseClick(Selected()->viewport(), Qt::LeftButton, {}, point); }
    // The index is taken from the proxy, the model the list was given; an index of m_selected
    // belongs to another model and cannot be used with this view. The point is in viewport
    // coordinates, as ClickSelected() expects.
    QPoint CellCentre(int row, int column) const
    {
        return Selected()->visualRect(m_selectedProxy->index(row, column)).center();
    }

    // Members are destroyed in reverse order, so even without cleanup() the widget would go before
    // the models and the store it was handed as plain pointers, and the environment would go last.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<MeridModel::ACSUserDataManager> m_store;
    std::unique_ptr<SelPersonMuchModel> m_selected;
    std::unique_ptr<UnSelPersonMuchModel> m_unSelected;
    std::unique_ptr<ACSUserSelectWidget> m_widget;
    // Owned by the widget as its parent. The pointer is stale once cleanup() has run, until the
    // next init() sets it again.
    QListSortFilterProxyModel* m_selectedProxy = nullptr;
};

// Runs before each test function, so a test may tick rows, fold the pane or hang pop-ups on a
// column without leaving traces for the next one.
void TestAcsUserSelectWidget::init()
{
    // The spies keep signal arguments as QVariant, which needs the type to be known to the
    // meta-type system before the first spy is set up.
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    m_env.reset(new KorvaneTestEnv);
    // The delete icon's images are read from the program folder's skin.
    m_env->UseAsProgramFolder();
    m_store.reset(new MeridModel::ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_selected.reset(new SelPersonMuchModel);
    m_unSelected.reset(new UnSelPersonMuchModel);
    // The door-group dialog's headers: texts under the edit role, a check-all box on section 0.
    const QStringList chosenHeaders{"  ", "Person ID", "Name", "Department", "Operation"};
    for (int i = 0; i < chosenHeaders.size(); ++i)
        m_selected->setHeaderData(i, Qt::Horizontal, chosenHeaders.at(i));
    // Only the first four headers are used here: the candidates get no "Operation" column, so
    // index 4 exists as a header of the chosen list alone.
    for (int i = 0; i < 4; ++i)
        m_unSelected->setHeaderData(i, Qt::Horizontal, chosenHeaders.at(i));
    m_selected->AppendRecords({Member(1), Member(2), Member(3)});
    m_unSelected->AppendPersons({Candidate(7), Candidate(8)});

    // No parent is passed because the unique_ptr owns the widget. The store is passed as a plain
    // pointer and stays owned by the fixture.
    m_widget.reset(new ACSUserSelectWidget(nullptr, m_store.get()));
    // Both proxies are children of the widget and are deleted with it. Their source models belong
    // to the fixture and must therefore outlive the widget, which cleanup() sees to.
    m_selectedProxy = new QListSortFilterProxyModel(m_widget.get());
    m_selectedProxy->setSourceModel(m_selected.get());
    auto* unSelectedProxy = new QListSortFilterProxyModel(m_widget.get());
    unSelectedProxy->setSourceModel(m_unSelected.get());
    m_widget->SetSelectedModel(m_selectedProxy);
    m_widget->SetUnSelectedModel(unSelectedProxy);
    // Set after the models, because a header view takes its sections from its model. The five
    // widths add up to 414 pixels, less than the 560 the widget is given next.
    for (int column = 0; column < 5; ++column)
        m_widget->SetSelectedColumnWidth(column, QList<int>{40, 100, 110, 110, 54}.at(column));
    m_widget->resize(560, 560);
    m_widget->show();
    // The tests click at positions read from visualRect(), so the window has to be up and laid out
    // before the first of them runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_widget.get()));
}

// The order matters: the widget goes first and takes the proxies with it while their source models
// still exist, then the models, then the store, and the environment whose folder served the images
// last.
void TestAcsUserSelectWidget::cleanup()
{
    m_widget.reset();
    m_selected.reset();
    m_unSelected.reset();
    m_store.reset();
    m_env.reset();
}

void TestAcsUserSelectWidget::titleCountsWithoutABlank()
{
    auto* title = Child<QLabel>(m_widget.get(), "lbUsersListInfo");
    QCOMPARE(title->text(), QStringLiteral("UsersListInfo"));
    // Zero is shown as "(0)" and not left out. The count of 12 below replaces it, so the text is
    // "UsersListInfo(12)" and the brackets do not pile up.
    m_widget->SetSelectedCount(0);
    QCOMPARE(title->text(), QStringLiteral("UsersListInfo(0)"));
    m_widget->SetSelectedCount(12);
    QCOMPARE(title->text(), QStringLiteral("UsersListInfo(12)"));
    // The title replaces the whole text, the count included: "(12)" is gone until a count is set
    // again.
    m_widget->SetSelectedTitle(QStringLiteral("User group list"));
    QCOMPARE(title->text(), QStringLiteral("User group list"));
    QCOMPARE(Search()->placeholderText(), QStringLiteral("Num/Name"));
    m_widget->SetSearchPlaceholder(QStringLiteral("Name"));
    QCOMPARE(Search()->placeholderText(), QStringLiteral("Name"));
}

void TestAcsUserSelectWidget::buttonsSearchAndHeadersAreForwarded()
{
    QSignalSpy deleted(m_widget.get(), &ACSUserSelectWidget::SignalDelUserClicked);
    QSignalSpy cleared(m_widget.get(), &ACSUserSelectWidget::SignalClearUserClicked);
    QSignalSpy chosenAll(m_widget.get(), &ACSUserSelectWidget::SignalSelectCheckAllRows);
    QSignalSpy candidatesAll(m_widget.get(), &ACSUserSelectWidget::SignalUnSelectCheckAllRows);
    // The signal passes its text by non-const reference, which a QSignalSpy cannot store as a
    // value, so a lambda copies each text into a list.
    QStringList searched;
    connect(m_widget.get(), &ACSUserSelectWidget::SignalUserKeySearch, this,
            [&searched](QString& text) { searched << text; });

    QTest::mouseClick(Child<QPushButton>(m_widget.get(), "btnDelUser"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(m_widget.get(), "btnClear"), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(cleared.count(), 1);

    QTest::keyClicks(Search(), QStringLiteral("Ann"));
    QTest::keyClick(Search(), Qt::Key_Return);
    // The list holds exactly one entry, so the three key strokes did not report "A" and "An" on
    // their way; one search is reported for the whole input.
    QCOMPARE(searched, QStringList{"Ann"});

    // The header asks for the state the box should get; the widget changes no model itself.
    ClickHeaderBox(Selected());
    QCOMPARE(chosenAll.count(), 1);
    QCOMPARE(chosenAll.first().first().value<Qt::CheckState>(), Qt::Checked);
    QCOMPARE(m_selected->CheckedCount(), 0);
    // From here on the model answers the request. The first click was left unanswered and nothing
    // got ticked, so the second click asks for Checked again and ticks 3 rows; the third finds
    // them ticked and asks for Unchecked.
    connect(m_widget.get(), &ACSUserSelectWidget::SignalSelectCheckAllRows, m_selected.get(),
            &SelPersonMuchModel::OnSelectCheckAllRows);
    ClickHeaderBox(Selected());
    QCOMPARE(m_selected->CheckedCount(), 3);
    ClickHeaderBox(Selected());
    QCOMPARE(chosenAll.last().first().value<Qt::CheckState>(), Qt::Unchecked);
    QCOMPARE(m_selected->CheckedCount(), 0);

    ClickHeaderBox(UnSelected());
    QCOMPARE(candidatesAll.count(), 1);
    QCOMPARE(candidatesAll.first().first().value<Qt::CheckState>(), Qt::Checked);
    // Still the three clicks made on the chosen list's header: the candidates' header reports
    // through its own signal and does not reach this one.
    QCOMPARE(chosenAll.count(), 3);
}

void TestAcsUserSelectWidget::deleteIconClickCarriesItsRole()
{
    QSignalSpy icons(m_widget.get(), &ACSUserSelectWidget::SignalSelectedPixmapClicked);
    const QModelIndex cell = m_selectedProxy->index(1, 4);
    const QRect rect = Selected()->visualRect(cell);
    // The delegate computes where it places its icons for a given cell and rectangle, so the click
    // hits the icon wherever the column width puts it. Row 1 of column 4 is the "Operation" cell
    // of Member(2).
    const QVector<LXGUI::LXPixmapItemDelegate::Button> buttons = LXGUI::LXPixmapItemDelegate::Buttons(cell, rect);
    QCOMPARE(buttons.size(), 1);
    ClickSelected(buttons.first().rect.center());
    QCOMPARE(icons.count(), 1);
    QCOMPARE(icons.first().at(0).value<QModelIndex>().row(), 1);
    QCOMPARE(icons.first().at(1).value<LXGUI::struTreeViewData::LXItemDataRole>(),
             LXGUI::struTreeViewData::PixmapRole0);
    // A click beside the icon is an ordinary click.
    QSignalSpy clicks(m_widget.get(), &ACSUserSelectWidget::SignalSelectedUsersClicked);
    ClickSelected(CellCentre(1, 2));
    QCOMPARE(icons.count(), 1);
    QCOMPARE(clicks.count(), 1);
}

void TestAcsUserSelectWidget::departmentChosenInThePopupIsForwarded()
{
    MeridModel::_DepartmentnodeInfo sales;
    sales.levelNames = QStringList{"Sales"};
    // The store hands out the id, which is then used both as the key of the new entry and inside
    // the entry itself.
    sales.id = m_store->GetNewDepID();
    QCOMPARE(m_store->AddDepartmentInfoToDepDB(sales.id, sales), 0);
    // The widget was built in init(), before this department existed, so the picker has to be
    // filled again to offer it. The spy is set up only afterwards and sees nothing but the choice
    // made in the pop-up.
    m_widget->ReloadDepartment();
    QSignalSpy changed(m_widget.get(), &ACSUserSelectWidget::SignalDepartChange);

    Departments()->ShowTreePopup(true);
    AcsDepTreeDlg* popup = Departments()->Popup();
    // The tree's visualRect() is of use for a click only once the pop-up is shown and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QTreeView* tree = popup->GetDepTreeWidget()->TreeView();
    // Without the recursive flag match() looks only at siblings of the start index, so the
    // department must be at the top level. The search stops after one hit, hence the expected size
    // of 1.
    const QModelIndexList found =
        tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Sales"), 1, Qt::MatchStartsWith);
    QCOMPARE(found.size(), 1);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(found.first()).center());
    // The report is awaited with a running event loop for up to five seconds, so it need not come
    // within the click itself.
    QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, 5000);
    QCOMPARE(changed.first().first().toString(), QStringLiteral("Sales"));
    QCOMPARE(m_widget->GetDepartment(), QStringLiteral("Sales"));
    QVERIFY(popup->isHidden());

    // Filling the picker again keeps the chosen department, and ClearDepartment() empties it.
    // Neither is reported: the counter is still 1 from the click in the tree.
    m_widget->ReloadDepartment();
    QCOMPARE(m_widget->GetDepartment(), QStringLiteral("Sales"));
    m_widget->ClearDepartment();
    QCOMPARE(m_widget->GetDepartment(), QString());
    QCOMPARE(changed.count(), 1);
}

void TestAcsUserSelectWidget::foldingHidesCandidatesAndSearch()
{
    // The fold state is read from the button, by tool tip and image, while isHidden() gives the
    // flag of the pane itself. The two are checked separately because they can differ, as the last
    // part of this test shows. The trailing blanks belong to the compared text.
    QCOMPARE(FoldButton()->toolTip(), QStringLiteral("Hide  "));
    QVERIFY(FoldButton()->styleSheet().contains(QStringLiteral("DetailHide.png")));

    QTest::mouseClick(FoldButton(), Qt::LeftButton);
    QVERIFY(Candidates()->isHidden());
    QVERIFY(Search()->isHidden());
    QCOMPARE(FoldButton()->toolTip(), QStringLiteral("Show  "));
    QVERIFY(FoldButton()->styleSheet().contains(QStringLiteral("DetailShow.png")));

    QTest::mouseClick(FoldButton(), Qt::LeftButton);
    QVERIFY(!Candidates()->isHidden());
    QVERIFY(!Search()->isHidden());
    QCOMPARE(FoldButton()->toolTip(), QStringLiteral("Hide  "));

    // Hidden from outside: the fold state stays "shown", so the next click folds (and keeps them hidden).
    m_widget->OnBtnHideUnSelect();
    QVERIFY(Candidates()->isHidden() && Search()->isHidden());
    QCOMPARE(FoldButton()->toolTip(), QStringLiteral("Hide  "));
    QTest::mouseClick(FoldButton(), Qt::LeftButton);
    QVERIFY(Candidates()->isHidden());
    QCOMPARE(FoldButton()->toolTip(), QStringLiteral("Show  "));
    // After the hiding from outside it takes two clicks to get the candidates back: the first
    // moves the state to folded with nothing to see, the second unfolds.
    QTest::mouseClick(FoldButton(), Qt::LeftButton);
    QVERIFY(!Candidates()->isHidden() && !Search()->isHidden());
}

void TestAcsUserSelectWidget::candidateSideCanBeSwitchedOff()
{
    QSignalSpy candidatesAll(m_widget.get(), &ACSUserSelectWidget::SignalUnSelectCheckAllRows);
    m_widget->SetUnSelectedHeaderClickable(false);
    // The box is still there while clicks are switched off, otherwise the check inside
    // ClickHeaderBox() would fail; only the report is held back.
    ClickHeaderBox(UnSelected());
    QCOMPARE(candidatesAll.count(), 0);
    m_widget->SetUnSelectedHeaderClickable(true);
    ClickHeaderBox(UnSelected());
    QCOMPARE(candidatesAll.count(), 1);

    // SetSearchEnabled() covers the search box and the department picker and leaves the list
    // alone. SetUnSelectedEnabled() covers the three together, so switching it on also undoes the
    // earlier SetSearchEnabled(false).
    m_widget->SetSearchEnabled(false);
    QVERIFY(!Search()->isEnabled() && !Departments()->isEnabled());
    QVERIFY(UnSelected()->isEnabled());
    m_widget->SetUnSelectedEnabled(true);
    QVERIFY(Search()->isEnabled() && Departments()->isEnabled());
    m_widget->SetUnSelectedEnabled(false);
    QVERIFY(!Search()->isEnabled() && !Departments()->isEnabled() && !UnSelected()->isEnabled());

    m_widget->SetDepartmentVisible(false);
    QVERIFY(Departments()->isHidden());
}

void TestAcsUserSelectWidget::columnPopupCoversTheReleasedCell()
{
    QSignalSpy clicks(m_widget.get(), &ACSUserSelectWidget::SignalSelectedUsersClicked);
    // Without a pop-up only the list's own click is reported.
    ClickSelected(CellCentre(0, 3));
    QCOMPARE(clicks.count(), 1);

    // Created without a parent: handing them over makes them children of the list's viewport, so
    // they are deleted with the widget and the test must not delete them.
    auto* first = new QSpinBox;
    auto* spin = new QSpinBox;
    // A null pop-up is accepted and leaves the column usable. Of the two that follow, the later
    // one takes the column; the first keeps its parent but is not shown any more.
    m_widget->SetSelectedColumnPopup(3, nullptr);
    m_widget->SetSelectedColumnPopup(3, first);
    m_widget->SetSelectedColumnPopup(3, spin);
    QCOMPARE(first->parentWidget(), Selected()->viewport());
    QVERIFY(first->isHidden() && spin->isHidden());

    clicks.clear();
    ClickSelected(CellCentre(2, 3));
    QCOMPARE(clicks.count(), 2);  // the pop-up's report, then the list's click
    QCOMPARE(clicks.at(0).first().value<QModelIndex>().row(), 2);
    QCOMPARE(clicks.at(1).first().value<QModelIndex>().row(), 2);
    QVERIFY(!spin->isHidden());
    QVERIFY(first->isHidden());
    // Laid over the cell, although the pop-up was taller than a row before.
    QVERIFY(first->height() > Selected()->visualRect(m_selectedProxy->index(2, 3)).height());
    // Both rectangles are in viewport coordinates, because the pop-up is a child of the viewport,
    // so they can be compared directly.
    QCOMPARE(spin->geometry(), Selected()->visualRect(m_selectedProxy->index(2, 3)));

    clicks.clear();
    // A click in a column that has no pop-up hides the open one, and with no pop-up to report,
    // only the list's own click is counted.
    ClickSelected(CellCentre(1, 1));
    QVERIFY(spin->isHidden());
    QCOMPARE(clicks.count(), 1);

    // A release below the last row: every pop-up hidden, nothing reported.
    ClickSelected(CellCentre(2, 3));
    QVERIFY(!spin->isHidden());
    clicks.clear();
    const QRect last = Selected()->visualRect(m_selectedProxy->index(2, 3));
    // The point keeps the x of the pop-up's column and lies three row heights below the last row;
    // with rows of 30 pixels that is 90 pixels under it. Being in the right column is thus not
    // enough without a row.
    ClickSelected(QPoint(last.center().x(), last.bottom() + 3 * last.height()));
    QVERIFY(spin->isHidden());
    QCOMPARE(clicks.count(), 0);
    // A right button release changes nothing.
    ClickSelected(CellCentre(0, 3));
    clicks.clear();
    // Aimed at the very cell where a left click hid the pop-up above, so only the button makes the
    // difference.
    QTest::mouseClick(Selected()->viewport(), Qt::RightButton, {}, CellCentre(1, 1));
    QVERIFY(!spin->isHidden());
    QCOMPARE(clicks.count(), 0);
}

QTEST_MAIN(TestAcsUserSelectWidget)
#include "tst_acsuserselectwidget.moc"
