#include <QtTest>

#include <QLineEdit>
#include <QStandardItem>
#include <QToolTip>

#include "ACS/ACSUserManager/deptreewidget.h"
#include "facetta/voaddgroup.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acsuserdatamanager.h"
#include "meridmodel/deptreemodel.h"
#include "meridmodel/deptreeproxymodel.h"
#include "support/korvanetestenv.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/testdeadline.h"
#include "support/treenodemenu.h"

using AccessControlUI::DepTreeWidget;
using MeridModel::ACSUserDataManager;
using MeridModel::DepTreeModel;

namespace {
QString LastNotice()
{
    const auto history = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->History();
    return history.isEmpty() ? QString() : history.last().text;
}

// The labels of the tree as shown, depth first, indented by two blanks a level.
QStringList Labels(const QAbstractItemModel* model, const QModelIndex& parent = QModelIndex(), int depth = 0)
{
    QStringList labels;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        labels << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
        labels << Labels(model, index, depth + 1);
    }
    return labels;
}
} // namespace

class TestDepTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void showsFiveLevelsWithCountsOrPlainNames();
    void addsDepartmentsAndRefusesTakenNamesAndASixthLevel();
    void renamesThroughTheEditorWithItsRefusals();
    void nameCutOrRefusedCharacterIsTold();
    void refusesToDeleteADepartmentWithPersonsOrChildren();
    void countsFollowPersonChanges();
    void departmentsStoredInABurstReloadTheTreeFarLessThanOnceEach();
    void pickerWithoutMenusAndSearch();

private:
    qint64 AddDepartment(const QStringList& path);
    void AddPersons(qint64 departmentId, int count);
    // Opens the item's menu and chooses the entry (empty: closes it); the entries offered.
    QStringList ChooseFromMenu(const QString& label, const QString& choice);
    void Rename(const QString& label, const QString& newText);
    // Answers the add-name dialog with the name; it is closed when still open after OK.
    void AnswerAddDialogWith(const QString& name);

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<ACSUserDataManager> m_store;
    std::unique_ptr<DepTreeWidget> m_tree;
    int m_nextPersonId = 1;
    bool m_dialogStayedOpen = false;
};

void TestDepTreeWidget::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_store.reset(new ACSUserDataManager);
    QCOMPARE(m_store->InitDatabase(), 0);
    m_tree.reset(new DepTreeWidget);
    m_tree->resize(300, 500);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    QApplication::setActiveWindow(m_tree.get());
    QVERIFY(QTest::qWaitForWindowActive(m_tree.get()));
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_nextPersonId = 1;
    QCursor::setPos(m_tree->mapToGlobal(QPoint(150, 400)));
}

void TestDepTreeWidget::cleanup()
{
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    m_tree.reset();
    m_store.reset();
    m_env.reset();
}

qint64 TestDepTreeWidget::AddDepartment(const QStringList& path)
{
    MeridModel::_DepartmentnodeInfo department;
    department.levelNames = path;
    department.level = path.size();
    department.id = m_store->GetNewDepID();
    return m_store->AddDepartmentInfoToDepDB(department.id, department) == 0 ? department.id : 0;
}

void TestDepTreeWidget::AddPersons(qint64 departmentId, int count)
{
    QVector<MeridModel::_PERSON> persons;
    for (int i = 0; i < count; ++i) {
        MeridModel::_PERSON person;
        person.personId = QString::number(m_nextPersonId++);
        person.name = QStringLiteral("P") + person.personId;
        person.departmentId = departmentId;
        persons << person;
    }
    QCOMPARE(m_store->AddPersonInfoToDB(persons), 0);
}

QStringList TestDepTreeWidget::ChooseFromMenu(const QString& label, const QString& choice)
{
    LXGUI::LXTreeView* view = m_tree->TreeView();
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, label, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return {};
    view->scrollTo(found.first());
    const QPoint at = view->visualRect(found.first()).center();
    // The tree reads where the mouse is, as the operator's click leaves it.
    QCursor::setPos(view->viewport()->mapToGlobal(at));
    return AnswerMenuOpenedBy([view, at] { QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, at); },
                              [choice](QMenu* menu) {
                                  for (QAction* action : menu->actions()) {
                                      if (action->text() == choice)
                                          return action;
                                  }
                                  return static_cast<QAction*>(nullptr);
                              })
        .texts;
}

void TestDepTreeWidget::Rename(const QString& label, const QString& newText)
{
    const QStringList offered = ChooseFromMenu(label, QStringLiteral("Edit Name"));
    QCOMPARE(offered.contains(QStringLiteral("Edit Name")), true);
    LXGUI::LXLineEdit* editor = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (editor = m_tree->TreeView()->findChild<LXGUI::LXLineEdit*>()); }, KorvaneTest::WaitMs(3000)));
    editor->selectAll();
    QTest::keyClicks(editor, newText);
    QTest::keyClick(editor, Qt::Key_Return);
}

void TestDepTreeWidget::AnswerAddDialogWith(const QString& name)
{
    LXGUI::LXModalHook::SetDialogAnswerer([this, name](QDialog* dialog) {
        auto* add = qobject_cast<Facetta::VoAddGroup*>(dialog);
        if (!add)
            return int(QDialog::Rejected);
        add->NameEdit()->setText(name);
        add->OnOk();
        m_dialogStayedOpen = add->result() != QDialog::Accepted;
        if (m_dialogStayedOpen)
            add->reject();
        return add->result();
    });
}

void TestDepTreeWidget::showsFiveLevelsWithCountsOrPlainNames()
{
    // An empty tree: nothing chosen, and the total still told.
    QSignalSpy totals(m_tree.get(), &DepTreeWidget::SignalUpdatePersonSize);
    m_tree->LoadDepartments(m_store.get(), 0);
    QCOMPARE(m_tree->GetSelectedDepID(), ulong(0));
    QCOMPARE(m_tree->GetSelectedDepText(), QString());
    QCOMPARE(totals.size(), 1);
    QVERIFY(!m_tree->TreeView()->currentIndex().isValid());

    QList<qint64> ids;
    QStringList path;
    for (const char* name : {"A(1)b", "B", "C", "D", "E"}) {
        path << QLatin1String(name);
        ids << AddDepartment(path);
    }
    AddDepartment({"Other"});
    AddPersons(ids[0], 1);
    AddPersons(ids[4], 2);
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->TreeView()->expandAll();
    QCOMPARE(Labels(m_tree->ProxyModel()),
             (QStringList{"A(1)b(3)", "  B(2)", "    C(2)", "      D(2)", "        E(2)", "Other(0)"}));
    QCOMPARE(totals.last().first().toULongLong(), 3ull);
    // The name of a label with parentheses of its own comes back whole.
    QString name;
    int count = -1;
    m_tree->TreeModel()->SplitLabel(QStringLiteral("A(1)b(3)"), name, count);
    QCOMPARE(name, QStringLiteral("A(1)b"));
    QCOMPARE(count, 3);
    QStandardItem* deepest = m_tree->TreeModel()->GetItem(ids[4]);
    QVERIFY(deepest);
    QCOMPARE(deepest->data(DepTreeModel::DepLevelRole).toInt(), 5);
    QCOMPARE(m_tree->GetSelectedDepID(), ulong(ids[0]));
    m_tree->TreeView()->setCurrentIndex(m_tree->ProxyModel()->mapFromSource(deepest->index()));
    QCOMPARE(m_tree->GetSelectedDepText(), QStringLiteral("A(1)b\\B\\C\\D\\E"));
    // A fifth-level department offers no further level.
    QCOMPARE(ChooseFromMenu(QStringLiteral("E(2)"), QString()), (QStringList{"Edit Name", "Del Department"}));
    QCOMPARE(ChooseFromMenu(QStringLiteral("D(2)"), QString()),
             (QStringList{"Add Department", "Edit Name", "Del Department"}));

    // Tree type 1: plain names.
    m_tree->LoadDepartments(m_store.get(), 1);
    m_tree->TreeView()->expandAll();
    QCOMPARE(Labels(m_tree->ProxyModel()), (QStringList{"A(1)b", "  B", "    C", "      D", "        E", "Other"}));
}

void TestDepTreeWidget::addsDepartmentsAndRefusesTakenNamesAndASixthLevel()
{
    const qint64 sales = AddDepartment({"Sales"});
    AddPersons(sales, 4);
    AddDepartment({"Sales", "Sales"});
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->TreeView()->expandAll();

    // Under a department: a child's name in any letter case is taken.
    AnswerAddDialogWith(QStringLiteral("SALES"));
    ChooseFromMenu(QStringLiteral("Sales(4)"), QStringLiteral("Add Department"));
    QVERIFY(m_dialogStayedOpen);
    QCOMPARE(LastNotice(), QStringLiteral("The department already exists."));
    AnswerAddDialogWith(QStringLiteral("East"));
    ChooseFromMenu(QStringLiteral("Sales(4)"), QStringLiteral("Add Department"));
    QVERIFY(!m_dialogStayedOpen);
    QStringList names;
    QList<qint64> childIds;
    m_store->GetChildItemNameListOneLevel(2, "Sales", "", "", "", names, childIds, false);
    QCOMPARE(names, (QStringList{"Sales", "East"}));
    m_tree->TreeView()->expandAll();
    QVERIFY(Labels(m_tree->ProxyModel()).contains(QStringLiteral("  East(0)")));

    // At the top level, any level-1 name in any letter case is taken.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    AnswerAddDialogWith(QStringLiteral("sales"));
    QSignalSpy chosen(m_tree.get(), &DepTreeWidget::sgnClickDepItem);
    m_tree->OnClicked(QModelIndex(), 1);  // a left click on empty space chooses nothing
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.first().first().toULongLong(), 0ull);
    // A right click there offers "Add Department" alone.
    const MenuAnswer offered = AnswerMenuOpenedBy([this] { m_tree->OnClicked(QModelIndex(), 2); },
                                                  [](QMenu* menu) { return menu->actions().value(0); });
    QCOMPARE(offered.texts, QStringList{"Add Department"});
    QCOMPARE(LastNotice(), QStringLiteral("The department already exists."));
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), 3);

    // A sixth level is refused before the dialog opens.
    QStringList path{"L1"};
    qint64 id = AddDepartment(path);
    for (const char* name : {"L2", "L3", "L4", "L5"}) {
        path << QLatin1String(name);
        id = AddDepartment(path);
    }
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->OnAddDepartment(m_tree->TreeModel()->GetItem(id));
    QCOMPARE(LastNotice(), QStringLiteral("There are most 5 levels."));
}

void TestDepTreeWidget::renamesThroughTheEditorWithItsRefusals()
{
    const qint64 sales = AddDepartment({"Sales"});
    AddDepartment({"Support"});
    const qint64 east = AddDepartment({"Sales", "East"});
    AddDepartment({"Sales", "West"});
    AddPersons(east, 3);
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->TreeView()->expandAll();
    QSignalSpy updated(m_tree.get(), &DepTreeWidget::sgnUpdateDep);
    QSignalSpy chosen(m_tree.get(), &DepTreeWidget::sgnClickDepItem);

    // Unchanged: the count comes back and the next click is swallowed.
    Rename(QStringLiteral("East(3)"), QStringLiteral("East"));
    QTRY_VERIFY(Labels(m_tree->ProxyModel()).contains(QStringLiteral("  East(3)")));
    const QModelIndex eastIndex = m_tree->ProxyModel()->mapFromSource(m_tree->TreeModel()->GetItem(east)->index());
    m_tree->OnClicked(eastIndex, 1);
    QCOMPARE(chosen.size(), 0);
    m_tree->OnClicked(eastIndex, 1);
    QCOMPARE(chosen.size(), 1);

    // A level-1 department may not take another level-1 name, not even in its own name's other case.
    Rename(QStringLiteral("Sales(3)"), QStringLiteral("SUPPORT"));
    QTRY_COMPARE(LastNotice(), QStringLiteral("The one level department already exists."));
    m_tree->OnClicked(QModelIndex(), 1);  // swallowed after the refusal
    Rename(QStringLiteral("Sales(3)"), QStringLiteral("SALES"));
    QTRY_COMPARE(LastNotice(), QStringLiteral("The one level department already exists."));
    QTRY_VERIFY(Labels(m_tree->ProxyModel()).contains(QStringLiteral("Sales(3)")));
    m_tree->OnClicked(QModelIndex(), 1);  // swallowed after the refusal

    // A deeper one may not take a sibling's name, but may change its own letter case.
    Rename(QStringLiteral("East(3)"), QStringLiteral("west"));
    QTRY_COMPARE(LastNotice(), QStringLiteral("The department already exists."));
    m_tree->OnClicked(QModelIndex(), 1);
    Rename(QStringLiteral("East(3)"), QStringLiteral("EAST"));
    QTRY_COMPARE(updated.size(), 1);
    QCOMPARE(updated.first().at(1).value<MeridModel::Department_NodeInfo_t>().levelNames,
             (QStringList{"Sales", "EAST"}));
    QCOMPARE(updated.first().at(0).value<MeridModel::Department_NodeInfo_t>().id, east);
    QVERIFY(Labels(m_tree->ProxyModel()).contains(QStringLiteral("  EAST(3)")));
    MeridModel::_DepartmentnodeInfo stored;
    QVERIFY(m_store->GetDepartmentByDepID(east, stored));
    QCOMPARE(stored.Name(), QStringLiteral("EAST"));

    // A blank name is refused.
    Rename(QStringLiteral("Sales(3)"), QStringLiteral("   "));
    QTRY_COMPARE(LastNotice(), QStringLiteral("Please input department."));
    QVERIFY(m_store->GetDepartmentByDepID(sales, stored));
    QCOMPARE(stored.Name(), QStringLiteral("Sales"));
}

// Neither the add dialog nor the rename editor takes a name past 20 characters or with \ / : ; * ? " < > |, and
// neither cuts or drops one without a word.
void TestDepTreeWidget::nameCutOrRefusedCharacterIsTold()
{
    auto* add = m_tree->findChild<Facetta::VoAddGroup*>();
    QVERIFY(add);
    add->show();
    QLineEdit* name = add->NameEdit();
    name->setFocus();
    name->insert(QStringLiteral("Procurement and Logistics"));
    QCOMPARE(name->text(), QStringLiteral("Procurement and Logi"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("The name is longer than 20 characters."));
    name->clear();
    QToolTip::hideText();
    QTest::keyClicks(name, QStringLiteral("R<D"));
    QCOMPARE(name->text(), QStringLiteral("RD"));
    QTRY_COMPARE(QToolTip::text(), QStringLiteral("The name contains characters that are not allowed."));
    add->hide();

    AddDepartment({"Sales"});
    m_tree->LoadDepartments(m_store.get(), 0);
    Rename(QStringLiteral("Sales(0)"), QStringLiteral("Sales|EU"));
    QTRY_COMPARE(LastNotice(), QStringLiteral("A department name cannot hold \\ / : ; * ? \" < > |."));
    QTRY_VERIFY(Labels(m_tree->ProxyModel()).contains(QStringLiteral("SalesEU(0)")));
    Rename(QStringLiteral("SalesEU(0)"), QStringLiteral("Sales of the Northern Region"));
    QTRY_COMPARE(LastNotice(),
                 QStringLiteral("A department name holds at most 20 bytes; what went past them was not taken."));
}

void TestDepTreeWidget::refusesToDeleteADepartmentWithPersonsOrChildren()
{
    const qint64 staffed = AddDepartment({"Staffed"});
    AddPersons(staffed, 1);
    AddDepartment({"Parent"});
    AddDepartment({"Parent", "Child"});
    const qint64 empty = AddDepartment({"Empty"});
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->TreeView()->expandAll();
    QSignalSpy chosen(m_tree.get(), &DepTreeWidget::sgnClickDepItem);

    ChooseFromMenu(QStringLiteral("Staffed(1)"), QStringLiteral("Del Department"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete the department?"));
    QCOMPARE(LastNotice(), QStringLiteral("Can't delete the department because there are persons."));
    ChooseFromMenu(QStringLiteral("Parent(0)"), QStringLiteral("Del Department"));
    QCOMPARE(LastNotice(), QStringLiteral("Can't delete the department because there are sub-departments."));
    QCOMPARE(chosen.size(), 0);
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), 4);

    // "No" keeps it; "Yes" removes it and names the department now current.
    m_env->Boxes().QueueAnswer(0x10000);
    ChooseFromMenu(QStringLiteral("Empty(0)"), QStringLiteral("Del Department"));
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), 4);
    ChooseFromMenu(QStringLiteral("Empty(0)"), QStringLiteral("Del Department"));
    QCOMPARE(m_store->GetMapDepartmentInfo().size(), 3);
    QVERIFY(!m_tree->TreeModel()->GetItem(empty));
    QCOMPARE(chosen.size(), 1);
    QVERIFY(chosen.first().first().toULongLong() != ulong(empty));
}

void TestDepTreeWidget::countsFollowPersonChanges()
{
    const qint64 top = AddDepartment({"Top"});
    const qint64 mid = AddDepartment({"Top", "Mid"});
    const qint64 low = AddDepartment({"Top", "Mid", "Low"});
    AddPersons(top, 1);
    m_tree->LoadDepartments(m_store.get(), 0);
    m_tree->TreeView()->expandAll();
    QSignalSpy totals(m_tree.get(), &DepTreeWidget::SignalUpdatePersonSize);

    AddPersons(low, 2);
    m_store->SendSignalDepPersonChange(low);
    QCOMPARE(Labels(m_tree->ProxyModel()), (QStringList{"Top(3)", "  Mid(2)", "    Low(2)"}));
    QCOMPARE(totals.size(), 1);
    QCOMPARE(totals.last().first().toULongLong(), 3ull);
    // Nothing changed: no signal.
    m_tree->UpdateDepPersonCount(ulong(mid));
    QCOMPARE(totals.size(), 1);

    // Plain names show no counts and tell nothing.
    m_tree->LoadDepartments(m_store.get(), 1);
    totals.clear();
    AddPersons(low, 1);
    m_tree->UpdateDepPersonCount(ulong(low));
    QCOMPARE(totals.size(), 0);
    Q_UNUSED(top);
}

void TestDepTreeWidget::departmentsStoredInABurstReloadTheTreeFarLessThanOnceEach()
{
    const qint64 top = AddDepartment({"Top"});
    AddPersons(top, 2);
    m_tree->LoadDepartments(m_store.get(), 0);
    QSignalSpy reloads(m_tree.get(), &DepTreeWidget::SignalUpdatePersonSize);

    // A department stored on its own shows at once.
    AddDepartment({"Top", "First"});
    m_tree->TreeView()->expandAll();
    QCOMPARE(Labels(m_tree->ProxyModel()), (QStringList{"Top(2)", "  First(0)"}));
    QCOMPARE(reloads.size(), 1);

    // An import's burst, letting events through between its departments as the import does: every one of
    // them is in the tree once the burst is over, with far fewer reloads than departments.
    constexpr int kBurst = 200;
    for (int i = 1; i <= kBurst; ++i) {
        AddDepartment({"Top", QStringLiteral("Room %1").arg(i)});
        QCoreApplication::processEvents();
    }
    auto roomsShown = [this, top] {
        const QStandardItem* item = m_tree->TreeModel()->GetItem(top);
        return item ? item->rowCount() : -1;
    };
    QTRY_COMPARE_WITH_TIMEOUT(roomsShown(), 1 + kBurst, 10000);
    QVERIFY2(reloads.size() < kBurst / 4, qPrintable(QString::number(reloads.size())));
}

void TestDepTreeWidget::pickerWithoutMenusAndSearch()
{
    AddDepartment({"Alpha"});
    const qint64 beta = AddDepartment({"Beta"});
    AddDepartment({"Beta", "Gamma"});
    m_tree->SetMenuEnabled(false);
    m_tree->SetSearchVisible(false);
    m_tree->LoadDepartments(m_store.get(), 1);
    QVERIFY(!m_tree->SearchBar()->isVisible());
    QSignalSpy chosen(m_tree.get(), &DepTreeWidget::sgnClickDepItem);

    // A right click only makes the department current.
    QList<MenuEntry> entries;
    QVERIFY(!RightClickNode(m_tree->TreeView(), QStringLiteral("Beta"), entries));
    QCOMPARE(m_tree->GetSelectedDepID(), ulong(beta));
    QCOMPARE(chosen.size(), 0);
    // A left click in the branch band of a top-level item is ignored.
    const QModelIndex alpha = m_tree->ProxyModel()->index(0, 0);
    const QRect rect = m_tree->TreeView()->visualRect(alpha);
    QCursor::setPos(m_tree->mapToGlobal(QPoint(10, m_tree->TreeView()->viewport()->mapTo(m_tree.get(), rect.center()).y())));
    m_tree->OnClicked(alpha, 1);
    QCOMPARE(chosen.size(), 0);
    QCursor::setPos(m_tree->mapToGlobal(QPoint(150, 5)));
    m_tree->OnClicked(alpha, 1);
    QCOMPARE(chosen.size(), 1);

    // Search keeps the path to a match; blanks clear it.
    QString keyword = QStringLiteral("  gam ");
    m_tree->OnClickDepartmentTreeSeartchBtn(keyword);
    QCOMPARE(keyword, QStringLiteral("gam"));
    QCOMPARE(Labels(m_tree->ProxyModel()), (QStringList{"Beta", "  Gamma"}));
    QString blanks = QStringLiteral("   ");
    m_tree->OnClickDepartmentTreeSeartchBtn(blanks);
    QCOMPARE(Labels(m_tree->ProxyModel()).size(), 3);
}

QTEST_MAIN(TestDepTreeWidget)
#include "tst_deptreewidget.moc"
