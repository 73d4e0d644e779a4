// The small group widget on its own, and the centralized group selector over the simulated site's tower
// controller in door mode (doors 0, 1 and 3 answer, door 2 does not): groups handed in, numbered, added and
// removed within the 16 limit, members checked into the selected group, and doors held by one group kept
// from the others until they are taken out.

#include <memory>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QtTest>

#include "ACS/ACSAuthorityManager/addsmallgroupbutton.h"
#include "ACS/ACSAuthorityManager/centralizegroupselectwidget.h"
#include "ACS/ACSAuthorityManager/centralizesmallgroupwidget.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "View/Common/pixmapbuttonex.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxpixmapitemdelegate.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxstandarditemmodel.h"
#include "lxgui/lxtreeview.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/acsconsolefixture.h"
#include "support/acsconsolesite.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"

using AccessControlUI::CentralizeGroupSelectWidget;
using AccessControlUI::CentralizeSmallGroupWidget;
using AccessControlUI::CentralizeTreeWidget;

namespace {
// The tree helpers look a row up by kind and id together, so a door number goes with this kind in
// each lookup.
constexpr int kDoor = CentralizeTreeWidget::KindDoor;

// Each row as "number name".
QStringList Rows(const CentralizeSmallGroupWidget* group)
{
    // Reads the model rather than the painted table, so the number column is compared too and a
    // removal that left a gap in the numbering would show.
    QStringList rows;
    const QStandardItemModel* model = group->Model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString() + QLatin1Char(' ') + model->index(row, 1).data().toString();
    return rows;
}

SmallGroup_t Group(int id, const QString& name, const std::vector<SmallGroupItem_t>& items = {})
{
    SmallGroup_t group;
    group.id = id;
    group.name = name;
    group.items = items;
    return group;
}

// Presses the delete button of the row as the operator does.
void ClickDelete(CentralizeSmallGroupWidget* group, int row)
{
    // Asks the delegate where it places the buttons within the cell's visible rectangle, so the
    // widget has to be on screen and laid out first. Both rectangles are in viewport coordinates,
    // which is why the click goes to the viewport. A failed QVERIFY returns from this helper only;
    // the calling test runs on, already marked as failed.
    LXGUI::LXTableView* table = group->Form().tbvSmallGroup;
    const QModelIndex cell = group->Model()->index(row, 2);
    const auto buttons = LXGUI::LXPixmapItemDelegate::Buttons(cell, table->visualRect(cell));
    QVERIFY(!buttons.isEmpty());
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, buttons.front().rect.center());
}

// Aims at the name column, because a click in column 2 would hit the delete button instead of the
// row.
void ClickRow(CentralizeSmallGroupWidget* group, int row, Qt::MouseButton button = Qt::LeftButton)
{
    LXGUI::LXTableView* table = group->Form().tbvSmallGroup;
    QTest::mouseClick(table->viewport(), button, Qt::NoModifier,
                      table->visualRect(group->Model()->index(row, 1)).center());
}
} // namespace

// The site is built once and shared by the tests, while the selector and the two objects it works
// on are rebuilt for each one. Group changes made in one test therefore can't reach the next.
class TestCentralizeGroupSelectWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void smallGroupKeepsRowsAndIds();
    void smallGroupReportsClicks();
    void addButtonShowsTheCount();
    void noGroupsGiveTwoEmptyOnes();
    void groupsHandedInAreSortedAndCut();
    void checksGoToTheSelectedGroupOnly();
    void removingAGroupRenumbersTheRest();
    void sixteenGroupsAtMost();
    void clickingAMemberLocatesIt();

private:
    // Positions count through the whole pool, which also keeps widgets that are out of use. A
    // position at or past GetGroupCount() gives a hidden widget, not a group.
    CentralizeSmallGroupWidget* InUse(int position) const { return m_selector->Pool().at(position); }
    LXGUI::LXTreeView* TreeView() const { return m_selector->Tree()->Form().treeCentralizeDevice; }
    // The mark belongs to the selected group's view: a door held by group 1 reads Checked while
    // group 1 is selected and Unchecked once group 2 is.
    int Mark(qint64 door) const { return TreeCheckBox::Mark(TreeView(), kDoor, door); }
    // The tests expect false for a door held by a group other than the selected one, and true
    // again once that group lets it go.
    bool Checkable(qint64 door) const
    {
        return TreeCheckBox::Shown(TreeView(), kDoor, door).data(1061).toBool();
    }
    // Goes through a real click on the name label, so the whole path from the small group's signal
    // to the tree's marks is exercised.
    void Select(CentralizeSmallGroupWidget* group) const
    {
        QTest::mouseClick(group->Form().lblGroupName, Qt::LeftButton);
    }

    // Declared in order of dependence. Members are destroyed in reverse, so the selector goes
    // before the objects whose raw pointers it was given, and the site goes last.
    std::unique_ptr<AcsConsoleFixture> m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<CentralizeGroupSelectWidget> m_selector;
    qint64 m_tower = -1;
};

void TestCentralizeGroupSelectWidget::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariants, so the id type has to be known to the
    // meta-object system before the spy on the delete signal can hand it back.
    qRegisterMetaType<int64_t>("int64_t");
    // The row buttons' images come from the program folder's skin.
    m_site.reset(new AcsConsoleFixture(true));
    // A failure in initTestCase makes Qt Test skip the test functions, so none of them runs
    // against a site that did not come up.
    QVERIFY(m_site->Ready());
    m_tower = AcsConsoleSite::AddDevice("Tower Doors", "192.168.1.127");
    QVERIFY(m_tower > 0);
}

void TestCentralizeGroupSelectWidget::cleanupTestCase()
{
    // By now cleanup() has released the selector and the model objects built on the site's
    // devices.
    m_site.reset();
}

void TestCentralizeGroupSelectWidget::init()
{
    // Each object takes a pointer to the one before it, so the order of these three lines is
    // fixed; cleanup() resets them the other way round.
    m_expand.reset(new MeridModel::ACSTreeModelExpand(AcsConsoleSite::Devices(), AcsConsoleSite::Access(), nullptr));
    m_rights.reset(new RightManagerAnalyse(AcsConsoleSite::Devices(), m_expand.get()));
    m_selector.reset(new CentralizeGroupSelectWidget(nullptr, m_expand.get(), m_rights.get()));
    m_selector->resize(700, 600);
    // Kind 0 gives door groups and 1 reader groups. It is set before any SetGroups call because
    // generated group names depend on it.
    m_selector->SetGroupType(AcsConsoleSite::Devices(), m_tower, 0);
    m_selector->show();
    // The simulated clicks need real geometry, which is there only after the window has been shown
    // and laid out.
    QVERIFY(QTest::qWaitForWindowExposed(m_selector.get()));
    // The notifier is a singleton that outlives each test. Clearing it last also drops anything
    // reported during setup, so a test sees only its own notices.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestCentralizeGroupSelectWidget::cleanup()
{
    m_selector.reset();
    m_rights.reset();
    m_expand.reset();
}

void TestCentralizeGroupSelectWidget::smallGroupKeepsRowsAndIds()
{
    CentralizeSmallGroupWidget group;
    group.resize(300, 144);
    group.show();
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.SetGroupId(7);
    // Four adds give three rows: items are told apart by id alone. The second 20 is ignored
    // although its type and name differ, and the first one's name "B" stays.
    for (const SmallGroupItem_t& item : {SmallGroupItem_t{10, 0, "A"}, SmallGroupItem_t{20, 5, "B"},
                                         SmallGroupItem_t{20, 0, "B again"}, SmallGroupItem_t{30, 0, "C"}})
        group.AddItem(item);
    QCOMPARE(Rows(&group), (QStringList{"1 A", "2 B", "3 C"}));
    QCOMPARE(group.GetItemIds(), (QList<int64_t>{10, 20, 30}));
    QCOMPARE(group.Model()->index(1, 2).data(466).toString(), QStringLiteral("Delete"));

    // Removing an id the group does not hold changes nothing.
    group.RemoveItem(99);
    QCOMPARE(Rows(&group), (QStringList{"1 A", "2 B", "3 C"}));

    // The row button takes the row and reports the id; the id stays for the selector to drop.
    QSignalSpy deleted(&group, &CentralizeSmallGroupWidget::SignalDeleteSmallGroupItem);
    ClickDelete(&group, 1);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.at(0).at(0).value<int64_t>(), int64_t(20));
    QCOMPARE(Rows(&group), (QStringList{"1 A", "2 C"}));
    QVERIFY(group.ContainsItem(20));

    std::vector<SmallGroupItem_t> items;
    // GetItems follows the rows, not the id record: 20 is missing here although ContainsItem(20)
    // has just returned true.
    group.GetItems(items);
    QCOMPARE(int(items.size()), 2);
    QCOMPARE(items[1].id, int64_t(30));
    QCOMPARE(items[1].name, QStringLiteral("C"));

    group.RemoveItem(10);
    QCOMPARE(Rows(&group), QStringList{"1 C"});
    // Rows and ids are separate records. A new group id empties the ids but leaves the row "1 C"
    // standing, so the group id has to be set before items are added.
    group.SetGroupId(8);
    QVERIFY(group.GetItemIds().isEmpty());
    QCOMPARE(Rows(&group), QStringList{"1 C"});
    group.ClearItems();
    QVERIFY(Rows(&group).isEmpty());
}

void TestCentralizeGroupSelectWidget::smallGroupReportsClicks()
{
    CentralizeSmallGroupWidget group;
    group.resize(300, 144);
    // Nothing calls show() here: putting the widget in use is what makes it visible, and
    // SetInUse(false) at the end hides it again.
    group.SetInUse(true);
    QVERIFY(QTest::qWaitForWindowExposed(&group));
    group.SetGroupId(3);
    group.AddItem({44, 0, "Door"});

    // All three signals write to one list, so their order relative to each other can be compared,
    // which separate spies would not give.
    QStringList order;
    connect(&group, &CentralizeSmallGroupWidget::SignalSmallGroupSelected, this, [&](QWidget* w) {
        QCOMPARE(w, &group);
        order << "selected";
    });
    connect(&group, &CentralizeSmallGroupWidget::SignalClickSmallGroupItem, this,
            [&](int64_t id) { order << QStringLiteral("row %1").arg(id); });
    connect(&group, &CentralizeSmallGroupWidget::SignalCloseSmallGroupWidget, this,
            [&](int id) { order << QStringLiteral("close %1").arg(id); });

    ClickRow(&group, 0, Qt::RightButton);
    QVERIFY(order.isEmpty());
    // The group learns of the click before the table reports the row.
    ClickRow(&group, 0);
    QCOMPARE(order, (QStringList{"selected", "row 44"}));
    order.clear();
    QTest::mouseClick(group.Form().wdtRight, Qt::LeftButton);
    // The close button reports the group id and nothing else. If its click also counted as a
    // selection, the list would hold a third entry.
    QTest::mouseClick(group.Form().btnClose, Qt::LeftButton);
    QCOMPARE(order, (QStringList{"selected", "close 3"}));

    group.SetSelected(true);
    QCOMPARE(group.Form().wdtTable->property("IsSelect").toBool(), true);
    QCOMPARE(group.Form().wdtLeft->property("IsSelect").toBool(), true);
    group.SetInUse(false);
    QVERIFY(!group.isVisible());
}

void TestCentralizeGroupSelectWidget::addButtonShowsTheCount()
{
    AccessControlUI::AddSmallGroupButton button;
    button.resize(200, 50);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // Right of the plus sign, inside the border: only the background while the count is 0.
    const auto countArea = [&button] {
        // The count is painted, not kept in a label, so it is looked for in the pixels. With a 200
        // by 50 button the scan covers x from 130 to 198 and y from 1 to 48, which leaves the
        // outermost pixels out, and counts those that differ from the background colour.
        const QImage image = button.Button()->GroupPixmap(true, PixmapButtonEx::SlotNormal).toImage();
        int marked = 0;
        for (int x = (200 + 58) / 2 + 1; x < 199; ++x) {
            for (int y = 1; y < 49; ++y)
                marked += image.pixelColor(x, y) != QColor(QStringLiteral("#3A3E43"));
        }
        return marked;
    };
    QCOMPARE(countArea(), 0);
    button.SetCount(2);
    QVERIFY(countArea() > 0);
    const QImage normal = button.Button()->GroupPixmap(true, PixmapButtonEx::SlotNormal).toImage();
    const QImage hover = button.Button()->GroupPixmap(true, PixmapButtonEx::SlotHover).toImage();
    // The corner pixel lies on the border, whose colour tells the normal state from the hover
    // state.
    QCOMPARE(normal.pixelColor(0, 0), QColor(QStringLiteral("#131314")));
    QCOMPARE(hover.pixelColor(0, 0), QColor(QStringLiteral("#0569FF")));

    // The selector's own button counts its groups.
    m_selector->SetGroups({});
    QCOMPARE(m_selector->AddButton()->Count(), 2);
}

void TestCentralizeGroupSelectWidget::noGroupsGiveTwoEmptyOnes()
{
    // An empty list is filled up to two groups, numbered 1 and 2, and the first is selected.
    m_selector->SetGroups({});
    QCOMPARE(m_selector->GetGroupCount(), 2);
    QCOMPARE(InUse(0)->GetGroupName(), QStringLiteral("DoorGroup1"));
    QCOMPARE(InUse(1)->GetGroupName(), QStringLiteral("DoorGroup2"));
    QCOMPARE(InUse(1)->GetGroupId(), 2);
    QCOMPARE(m_selector->SelectedGroup(), InUse(0));
    std::vector<SmallGroup_t> chosen;
    m_selector->GetSelectedGroups(chosen);
    // Groups without members are left out of the result, so two existing groups give an empty
    // list.
    QVERIFY(chosen.empty());

    // Reader groups are named by their kind.
    m_selector->SetGroupType(AcsConsoleSite::Devices(), m_tower, 1);
    // Only one group is handed in; the second is generated, and its name joins the kind's text
    // with its id, 2.
    m_selector->SetGroups({Group(1, "R")});
    QCOMPARE(InUse(1)->GetGroupName(), QStringLiteral("Reader group2"));
}

void TestCentralizeGroupSelectWidget::groupsHandedInAreSortedAndCut()
{
    m_selector->SetGroups({Group(3, "C"), Group(1, "A"), Group(2, "B")});
    QCOMPARE(m_selector->GetGroupCount(), 3);
    QCOMPARE((QStringList{InUse(0)->GetGroupName(), InUse(1)->GetGroupName(), InUse(2)->GetGroupName()}),
             (QStringList{"A", "B", "C"}));
    // The close button depends on the position after sorting. The first two groups have none, so
    // closing can't bring the count below two.
    QVERIFY(!InUse(0)->Form().btnClose->isVisible());
    QVERIFY(!InUse(1)->Form().btnClose->isVisible());
    QVERIFY(InUse(2)->Form().btnClose->isVisible());
    QCOMPARE(m_selector->AddButton()->Count(), 3);

    // One group numbered 4 gets a new one numbered 5 beside it; members beyond 16 are dropped.
    std::vector<SmallGroupItem_t> many;
    for (int i = 0; i < 20; ++i)
        many.push_back({100 + i, 0, QStringLiteral("M%1").arg(i)});
    m_selector->SetGroups({Group(4, "Four", many)});
    QCOMPARE(m_selector->GetGroupCount(), 2);
    QCOMPARE(InUse(0)->GetGroupId(), 4);
    QCOMPARE(InUse(1)->GetGroupId(), 5);
    QCOMPARE(InUse(1)->GetGroupName(), QStringLiteral("DoorGroup5"));
    QCOMPARE(Rows(InUse(0)).size(), 16);
    // The tree has to get the shortened member list as well; otherwise it would mark 20 members as
    // the group's own while the table shows 16.
    QCOMPARE(m_selector->Tree()->OwnIds().size(), 16);
    // The pool is reused: the third widget waits hidden.
    QCOMPARE(m_selector->Pool().size(), 3);
    QVERIFY(!InUse(2)->isVisible());
}

void TestCentralizeGroupSelectWidget::checksGoToTheSelectedGroupOnly()
{
    // Door 0 is a real door, so an id of 0 must not be treated as "no item".
    m_selector->SetGroups({Group(1, "DoorGroup1", {{0, 0, "Tower Lobby"}}), Group(2, "DoorGroup2")});
    QCOMPARE(Mark(0), int(Qt::Checked));

    Select(InUse(1));
    QCOMPARE(m_selector->SelectedGroup(), InUse(1));
    QCOMPARE(Mark(0), int(Qt::Unchecked));
    QVERIFY(!Checkable(0));
    // True says only that the click was made, not that the door was taken: the group stays empty.
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 0));
    QVERIFY(Rows(InUse(1)).isEmpty());

    // Rows follow the order of checking, not the door number: 3 before 1. The later second click
    // on door 3 unchecks it, and the remaining row moves up to number 1.
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 3));
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 1));
    QCOMPARE(Rows(InUse(1)), (QStringList{"1 Annex Door", "2 Tower Stairs"}));
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 3));
    QCOMPARE(Rows(InUse(1)), QStringList{"1 Tower Stairs"});
    QCOMPARE(Rows(InUse(0)), QStringList{"1 Tower Lobby"});

    // Taken out of group 1 with its row button, the door is free for group 2.
    Select(InUse(0));
    QCOMPARE(Mark(0), int(Qt::Checked));
    ClickDelete(InUse(0), 0);
    QVERIFY(Rows(InUse(0)).isEmpty());
    // Here the selector is listening to the row button, so the id goes as well, unlike in the test
    // of the small widget on its own.
    QVERIFY(InUse(0)->GetItemIds().isEmpty());
    QCOMPARE(Mark(0), int(Qt::Unchecked));
    Select(InUse(1));
    QVERIFY(Checkable(0));
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 0));
    QCOMPARE(Rows(InUse(1)), (QStringList{"1 Tower Stairs", "2 Tower Lobby"}));

    std::vector<SmallGroup_t> chosen;
    m_selector->GetSelectedGroups(chosen);
    QCOMPARE(int(chosen.size()), 1);
    // Group 1 is empty by now and left out, so index 0 holds group 2. Its items keep the row
    // order, which puts door 0 at index 1.
    QCOMPARE(chosen[0].id, 2);
    QCOMPARE(chosen[0].items[1].id, int64_t(0));
    QCOMPARE(chosen[0].items[1].type, 0);
    QCOMPARE(m_selector->GetGroupCount(), 2);
    QVERIFY(m_selector->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/centralizegroupselect.png")));
}

void TestCentralizeGroupSelectWidget::removingAGroupRenumbersTheRest()
{
    // Groups 3 and 4 each hold a door, so closing group 3 tests both cases: a door that must be
    // released and one that must move to a new number with its group.
    m_selector->SetGroups({Group(1, "DoorGroup1"), Group(2, "DoorGroup2"),
                           Group(3, "DoorGroup3", {{3, 0, "Annex Door"}}),
                           Group(4, "DoorGroup4", {{1, 0, "Tower Stairs"}})});
    QVERIFY(!Checkable(3));
    QTest::mouseClick(InUse(2)->Form().btnClose, Qt::LeftButton);

    QCOMPARE(m_selector->GetGroupCount(), 3);
    QCOMPARE(m_selector->AddButton()->Count(), 3);
    // The group that was number 4 takes id 3 but keeps its name. The id follows the position, the
    // name does not.
    QCOMPARE(InUse(2)->GetGroupId(), 3);
    QCOMPARE(InUse(2)->GetGroupName(), QStringLiteral("DoorGroup4"));
    QCOMPARE(Rows(InUse(2)), QStringList{"1 Tower Stairs"});
    QCOMPARE(m_selector->SelectedGroup(), InUse(0));
    // The removed group's door is free; the renumbered group's is still taken.
    QVERIFY(Checkable(3));
    QVERIFY(!Checkable(1));

    // Taken out of the renumbered third group, its door is free for the first.
    Select(InUse(2));
    // The door must come off as group 3's own, which works only if the tree's record of who holds
    // it was moved from id 4 to 3.
    QVERIFY(TreeCheckBox::Click(TreeView(), kDoor, 1));
    QVERIFY(Rows(InUse(2)).isEmpty());
    Select(InUse(0));
    QVERIFY(Checkable(1));

    // A new group is numbered above the highest in use; a hidden widget takes it, the selection stays.
    QTest::mouseClick(m_selector->AddButton()->Button(), Qt::LeftButton);
    QCOMPARE(m_selector->GetGroupCount(), 4);
    QCOMPARE(InUse(3)->GetGroupId(), 4);
    // The highest id is 3, so the new group gets 4 and a name the renumbered group already bears.
    // Names can repeat; the id is what identifies a group.
    QCOMPARE(InUse(3)->GetGroupName(), QStringLiteral("DoorGroup4"));
    QCOMPARE(m_selector->SelectedGroup(), InUse(0));
    QCOMPARE(m_selector->AddButton()->Count(), 4);
}

void TestCentralizeGroupSelectWidget::sixteenGroupsAtMost()
{
    m_selector->SetGroups({});
    // Starts from the two generated groups, so fourteen clicks reach the limit.
    while (m_selector->GetGroupCount() < CentralizeGroupSelectWidget::kMaxGroups)
        QTest::mouseClick(m_selector->AddButton()->Button(), Qt::LeftButton);
    QCOMPARE(InUse(15)->GetGroupName(), QStringLiteral("DoorGroup16"));
    // A group made with a new widget becomes the selected one.
    QCOMPARE(m_selector->SelectedGroup(), InUse(15));
    QVERIFY(NoticeTexts().isEmpty());

    // The click past the limit adds nothing and raises one notice. The history was empty just
    // before, so the text can only come from this click.
    QTest::mouseClick(m_selector->AddButton()->Button(), Qt::LeftButton);
    QCOMPARE(m_selector->GetGroupCount(), 16);
    QCOMPARE(m_selector->AddButton()->Count(), 16);
    QCOMPARE(NoticeTexts(), QStringList{"The small group amount shall not be more than 16!"});

    // More than 16 handed in: the first 16 by number.
    std::vector<SmallGroup_t> groups;
    // Ids are handed in from 20 down to 1. Cutting before sorting would keep 20 to 5 and leave id
    // 20 in the last place instead of 16.
    for (int id = 20; id > 0; --id)
        groups.push_back(Group(id, QStringLiteral("G%1").arg(id)));
    m_selector->SetGroups(groups);
    QCOMPARE(m_selector->GetGroupCount(), 16);
    QCOMPARE(InUse(15)->GetGroupId(), 16);
}

void TestCentralizeGroupSelectWidget::clickingAMemberLocatesIt()
{
    m_selector->SetGroups({Group(1, "DoorGroup1"), Group(2, "DoorGroup2", {{3, 0, "Annex Door"}})});
    // Collapsed first, so an expanded parent afterwards can only be the work of the click.
    TreeView()->collapseAll();
    // One click does two things in order: it selects group 2, then moves the tree to the member's
    // door. Door 3 reads Checked at the end only because its own group has become the selected
    // one.
    ClickRow(InUse(1), 0);
    QCOMPARE(m_selector->SelectedGroup(), InUse(1));
    const QModelIndex current = TreeView()->currentIndex();
    QCOMPARE(current.data().toString(), QStringLiteral("Annex Door"));
    QVERIFY(TreeView()->isExpanded(current.parent()));
    QCOMPARE(Mark(3), int(Qt::Checked));
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestCentralizeGroupSelectWidget)
#include "tst_centralizegroupselectwidget.moc"
