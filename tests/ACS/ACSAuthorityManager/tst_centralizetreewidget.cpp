// The centralized controller tree over the simulated site's tower controller (sub-controller 0 two-way,
// 1 silent one-way, 2 one-way): what it shows in door and reader mode, the check rules with taken items and
// the 16 limit, and the literal search; the proxy's order and filter over a small model of its own.

#include <functional>
#include <memory>

#include <QStandardItem>
#include <QtTest>

#include "ACS/ACSAuthorityManager/centralizetreemodel.h"
#include "ACS/ACSAuthorityManager/centralizetreewidget.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSAuthorityManager/treeproxymodel.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsearchedit.h"
#include "lxgui/lxsingleton.h"
#include "lxgui/lxtreeview.h"
#include "meridlogic/idevicemanager.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/acsconsolefixture.h"
#include "support/acsconsolesite.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"

using AccessControlUI::CentralizeTreeWidget;

namespace {
// The tests switch the tower by this serial and then wait for the device id in m_tower to follow.
// Both must therefore mean the same simulated device, the one initTestCase() looks up as "Tower
// Doors".
const char kTowerSerial[] = "KVAC0031";
// Compared word for word with the whole list of notices in sixteenCheckedItemsAtMost().
const QString kLimitText = QStringLiteral("The checked amount shall not be more than 16!");

// Each node the model shows: its depth in dashes, its text and its id.
QStringList Lines(const QAbstractItemModel* model)
{
    QStringList lines;
    // A std::function rather than auto, because the lambda calls itself by name. The walk puts a
    // parent before its children and takes rows in model order, so comparing the result checks
    // nesting and sorting at once.
    std::function<void(const QModelIndex&, int)> walk = [&](const QModelIndex& parent, int depth) {
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            // One arg() call with three texts fills the places in a single pass, so a percent sign
            // inside a node's name is not taken for another place. Tower Lobby at depth 2 with id
            // 0 gives "--Tower Lobby 0".
            lines << QStringLiteral("%1%2 %3").arg(QString(depth, QLatin1Char('-')), index.data().toString(),
                                                   index.data(1057).toString());
            walk(index, depth + 1);
        }
    };
    walk(QModelIndex(), 0);
    return lines;
}

// Builds a node for the proxy tests, with the id as text under role 1057, where Lines() reads it,
// and the kind under 1058. They pass kind 0 for the top node, 1 for a sub-controller and 2 for a
// door. Nothing owns the item until the caller appends it to a model or a parent.
QStandardItem* Node(const QString& name, int id, unsigned kind)
{
    auto* item = new QStandardItem(name);
    item->setData(QString::number(id), 1057);
    item->setData(kind, 1058);
    return item;
}
} // namespace

// One simulated site serves the whole run, while init() and cleanup() give each test its own
// expand model, rights, window and tree. The widget tests start with SetDevice(), because only
// that fills the tree, and then read the outcome through the view, the reports and the notices.
// The two proxy tests leave the widget alone and fill a small model by hand.
class TestCentralizeTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void doorModeShowsSubControllersAndDoors();
    void readerModeShowsTheReadersOfEachDoor();
    void treeStaysWhenTheDeviceCannotBeShown();
    void groupItemsMarkOwnAndTaken();
    void operatorChecksFollowTheRules();
    void sixteenCheckedItemsAtMost();
    void searchShowsPathsAndWholeBranches_data();
    void searchShowsPathsAndWholeBranches();
    void proxySortsSubControllerZeroFirstThenBytes();
    void proxyKeywordMatchesLiterally();

private:
    // The view shows the proxy, not the item model, so an index taken from here has to go through
    // Proxy()->mapToSource() before Model() can use it.
    LXGUI::LXTreeView* View() const { return m_tree->Form().treeCentralizeDevice; }
    // Gives the Qt::CheckState as an int, or -1 for a node without a check box. The kind is needed
    // beside the id because ids repeat across kinds: 2 is Tower Annex as a sub-controller and Roof
    // Access as a door.
    int Mark(int kind, qint64 id) const { return TreeCheckBox::Mark(View(), kind, id); }

    // Declared before the objects built on its devices, so that even without cleanup() it would be
    // destroyed after them.
    std::unique_ptr<AcsConsoleFixture> m_site;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: it is a child of m_window and goes with it, so the pointer is stale between
    // cleanup() and the next init().
    CentralizeTreeWidget* m_tree = nullptr;
    qint64 m_tower = -1;
    qint64 m_office = -1;
    qint64 m_camera = -1;
};

void TestCentralizeTreeWidget::initTestCase()
{
    // QSignalSpy stores arguments by the type name written in the signal. Without this name
    // registered it could not keep the id that SignalCheckItem carries, and reading it back as
    // int64_t would fail.
    qRegisterMetaType<int64_t>("int64_t");
    m_site.reset(new AcsConsoleFixture);
    // A failure here or below makes Qt Test skip the test functions, so none of them has to check
    // the site or the three ids again.
    QVERIFY(m_site->Ready());
    m_tower = AcsConsoleSite::AddDevice("Tower Doors", "192.168.1.127");
    m_office = AcsConsoleSite::AddDevice("Office Doors", "192.168.1.120");
    m_camera = AcsConsoleSite::AddDevice("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_tower > 0 && m_office > 0 && m_camera > 0);
}

void TestCentralizeTreeWidget::cleanupTestCase()
{
    m_site.reset();
}

void TestCentralizeTreeWidget::init()
{
    // The order follows the pointers: the rights take the expand model, and the tree takes both.
    // Each object has to exist before the next one is built on it.
    m_expand.reset(new MeridModel::ACSTreeModelExpand(AcsConsoleSite::Devices(), AcsConsoleSite::Access(), nullptr));
    m_rights.reset(new RightManagerAnalyse(AcsConsoleSite::Devices(), m_expand.get()));
    m_window.reset(new QWidget);
    m_window->resize(300, 500);
    m_tree = new CentralizeTreeWidget(m_window.get(), m_expand.get(), m_rights.get());
    m_tree->setGeometry(0, 0, 300, 500);
    m_window->show();
    // The tests send real clicks and keys to the child widgets, which need a window that is on
    // screen. If this fails, the test function is skipped but cleanup() still runs.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // The notifier is a singleton that outlives the window. Notices of an earlier test would
    // otherwise be counted in the lists that NoticeTexts() is compared with.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
}

void TestCentralizeTreeWidget::cleanup()
{
    // Reverse of init(): the tree holds pointers to the rights and the expand model, so the window
    // goes first.
    m_window.reset();
    m_rights.reset();
    m_expand.reset();
    // treeStaysWhenTheDeviceCannotBeShown() leaves the tower offline. The device manager learns of
    // the change only after a while, and a SetDevice() before that would leave the next test with
    // an empty tree, hence the wait.
    m_site->Site()->SetOnline(kTowerSerial, true);
    QTRY_VERIFY(AcsConsoleSite::Devices()->IsDeviceOnline(m_tower));
}

void TestCentralizeTreeWidget::doorModeShowsSubControllersAndDoors()
{
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, false);
    // Sub-controller 0 first although "Tower Annex" sorts before it; the rest by name.
    QCOMPARE(Lines(View()->model()), (QStringList{"Tower Doors " + QString::number(m_tower), "-Tower Base 0",
                                                  "--Tower Lobby 0", "--Tower Stairs 1", "-Tower Annex 2",
                                                  "--Annex Door 3", "-Tower Top 1", "--Roof Access 2"}));
    // The top node is opened by SetDevice() itself; nothing in the test expands it.
    QVERIFY(View()->isExpanded(View()->model()->index(0, 0)));

    // The silent sub-controller's door: offline icon, no check box, not checkable.
    const auto item = [this](qint64 door) {
        // itemFromIndex() accepts only indexes of its own model, so the proxy index found in the
        // view is mapped to the source first.
        const QModelIndex shown = TreeCheckBox::Shown(View(), CentralizeTreeWidget::KindDoor, door);
        return m_tree->Model()->itemFromIndex(m_tree->Proxy()->mapToSource(shown));
    };
    // Door 2 hangs under Tower Top, which is sub-controller 1, the silent one.
    QStandardItem* roof = item(2);
    QCOMPARE(roof->text(), QStringLiteral("Roof Access"));
    // QIcon has no equality operator. Copies of one icon share a cache key, so equal keys mean the
    // node carries the very icon that Icon() hands out for this kind and state.
    QCOMPARE(roof->icon().cacheKey(), m_tree->Icon(CentralizeTreeWidget::KindDoor, false).cacheKey());
    QVERIFY(!roof->isCheckable());
    // -1 means no box at all, unlike Qt::Unchecked, which is an empty box. This holds only until
    // SetGroupItems() is called; groupItemsMarkOwnAndTaken() shows the same door with an empty box
    // afterwards.
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 2), -1);
    QStandardItem* lobby = item(0);
    QCOMPARE(lobby->icon().cacheKey(), m_tree->Icon(CentralizeTreeWidget::KindDoor, true).cacheKey());
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 0), int(Qt::Unchecked));
}

void TestCentralizeTreeWidget::readerModeShowsTheReadersOfEachDoor()
{
    // Reader ids run on through the sub-controllers by number, not in the order shown: 0 has
    // readers 1 to 4, 1 has reader 5 and 2 has reader 6. That is why Reader6 stands above Reader5.
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, true);
    // Entry and exit readers on the two-way sub-controller, the entry reader only on the one-way ones.
    QCOMPARE(Lines(View()->model()),
             (QStringList{"Tower Doors " + QString::number(m_tower), "-Tower Base 0", "--Tower Lobby 0",
                          "---Reader1 1", "---Reader2 2", "--Tower Stairs 1", "---Reader3 3", "---Reader4 4",
                          "-Tower Annex 2", "--Annex Door 3", "---Reader6 6", "-Tower Top 1", "--Roof Access 2",
                          "---Reader5 5"}));
}

void TestCentralizeTreeWidget::treeStaysWhenTheDeviceCannotBeShown()
{
    // A controller without sub-controllers: the master alone.
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_office, false);
    QCOMPARE(Lines(View()->model()), QStringList{"Office Doors " + QString::number(m_office)});

    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, false);
    const QStringList tower = Lines(View()->model());
    // One master, three sub-controllers and four doors. The check makes sure the comparisons below
    // are made against a full tree and not an empty one.
    QCOMPARE(tower.size(), 8);
    // Not a controller: the tree stays.
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_camera, false);
    QCOMPARE(Lines(View()->model()), tower);
    // An offline master: the tree stays too, in either mode.
    QVERIFY(m_site->Site()->SetOnline(kTowerSerial, false));
    // SetOnline() changes the simulated site, and the manager notices later. Without the wait
    // SetDevice() could still find the tower online and rebuild the tree.
    QTRY_VERIFY(!AcsConsoleSite::Devices()->IsDeviceOnline(m_tower));
    // Reader mode makes a rebuild visible: the tree would then have 14 lines instead of the 8 of
    // door mode.
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, true);
    QCOMPARE(Lines(View()->model()), tower);
}

void TestCentralizeTreeWidget::groupItemsMarkOwnAndTaken()
{
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, false);
    // Set up after SetDevice() and before the marking, so a count of 0 shows that marking a
    // group's items by call sends no report.
    QSignalSpy reports(m_tree, &CentralizeTreeWidget::SignalCheckItem);
    // The first list holds the group's own doors, which get checked. The second holds doors taken
    // elsewhere, which keep an empty box that cannot be checked.
    m_tree->SetGroupItems({3}, {1});
    QCOMPARE(reports.count(), 0);
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 3), int(Qt::Checked));
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 1), int(Qt::Unchecked));
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 0), int(Qt::Unchecked));
    // The offline door now has an empty box.
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 2), int(Qt::Unchecked));
    const QModelIndex taken = TreeCheckBox::Shown(View(), CentralizeTreeWidget::KindDoor, 1);
    // A taken door looks just like a free one by its mark, since both are unchecked. Only the
    // missing flag tells door 1 from door 0.
    QVERIFY(!(taken.flags() & Qt::ItemIsUserCheckable));
    QVERIFY(TreeCheckBox::Shown(View(), CentralizeTreeWidget::KindDoor, 0).flags() & Qt::ItemIsUserCheckable);

    // Marking again for another group moves the marks.
    m_tree->SetGroupItems({1}, {3});
    // Door 1 goes from taken to own and door 3 the other way, so a second call has to clear the
    // first call's state and not add to it.
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 1), int(Qt::Checked));
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 3), int(Qt::Unchecked));
    QCOMPARE(reports.count(), 0);
}

void TestCentralizeTreeWidget::operatorChecksFollowTheRules()
{
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, false);
    m_tree->SetGroupItems({0}, {1});
    // Created after SetGroupItems(), so the indexes used with at() below count operator actions
    // and SetItemChecked() calls only.
    QSignalSpy reports(m_tree, &CentralizeTreeWidget::SignalCheckItem);

    // Taken, offline (refused by the guard), master and sub-controller: no report, no member.
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 1));
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 2));
    // Click() returned true for both doors although neither took the check, so the refusal has to
    // be read from the mark and the report count.
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 1), int(Qt::Unchecked));
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 2), int(Qt::Unchecked));
    // The master's own box does change, but it is not a member: no report follows and no door
    // below it is added.
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindMaster, m_tower));
    QCOMPARE(Mark(CentralizeTreeWidget::KindMaster, m_tower), int(Qt::Checked));
    QCOMPARE(reports.count(), 0);

    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 3));
    QCOMPARE(reports.count(), 1);
    // A report carries the id, the shown text and the new state, in that order.
    QCOMPARE(reports.at(0).at(0).value<int64_t>(), int64_t(3));
    QCOMPARE(reports.at(0).at(1).toString(), QStringLiteral("Annex Door"));
    QCOMPARE(reports.at(0).at(2).toBool(), true);
    // The comparison depends on order: door 0 from SetGroupItems() first, then door 3 from the
    // click.
    QCOMPARE(m_tree->OwnIds(), (QList<int64_t>{0, 3}));

    // Unchecking an own item by the operator or by call reports it and frees it.
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 0));
    // Unlike SetGroupItems(), a change by SetItemChecked() is reported, so the total below is 3:
    // one check and two unchecks.
    m_tree->SetItemChecked(3, false);
    QCOMPARE(reports.count(), 3);
    QCOMPARE(reports.at(1).at(0).value<int64_t>(), int64_t(0));
    QCOMPARE(reports.at(1).at(2).toBool(), false);
    QCOMPARE(reports.at(2).at(1).toString(), QStringLiteral("Annex Door"));
    QCOMPARE(reports.at(2).at(2).toBool(), false);
    QVERIFY(m_tree->OwnIds().isEmpty());
    // An id no door has changes nothing.
    m_tree->SetItemChecked(42, true);
    QCOMPARE(reports.count(), 3);
}

void TestCentralizeTreeWidget::sixteenCheckedItemsAtMost()
{
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, false);
    QList<int64_t> own{0};
    // Fills up to the limit with ids that no door in the tree has: 0 plus 100 to 114 makes 16. Ids
    // without a node count too, which lets a tower with four doors reach the limit.
    for (int64_t id = 100; own.size() < CentralizeTreeWidget::kMaxCheckedItems; ++id)
        own << id;
    m_tree->SetGroupItems(own, {});
    QSignalSpy reports(m_tree, &CentralizeTreeWidget::SignalCheckItem);

    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 3));
    // The seventeenth check is taken back: the box is empty again, nothing is reported, and the
    // operator gets one notice.
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 3), int(Qt::Unchecked));
    QCOMPARE(reports.count(), 0);
    QCOMPARE(NoticeTexts(), QStringList{kLimitText});
    QCOMPARE(m_tree->OwnIds().size(), 16);

    // Unchecking one of the sixteen makes room.
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 0));
    QVERIFY(TreeCheckBox::Click(View(), CentralizeTreeWidget::KindDoor, 3));
    QCOMPARE(Mark(CentralizeTreeWidget::KindDoor, 3), int(Qt::Checked));
    // One uncheck takes the group to 15 and one check brings it back to 16. The refused click
    // before them is not among the reports.
    QCOMPARE(reports.count(), 2);
    QVERIFY(m_tree->OwnIds().contains(3));
    // Still the notice of the refused click; filling the last free place raises no new one.
    QCOMPARE(NoticeTexts().size(), 1);
}

void TestCentralizeTreeWidget::searchShowsPathsAndWholeBranches_data()
{
    // Names and types must match the QFETCH lines of the test. The expected lines carry no ids,
    // because the tower's id is given out by the site.
    QTest::addColumn<bool>("readerMode");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("shown");
    QTest::addRow("a door: its path") << false << "Lobby"
                                      << QStringList{"Tower Doors", "-Tower Base", "--Tower Lobby"};
    // A match brings its ancestors and its whole branch, but not its siblings: Tower Stairs stays
    // out. "Tower" alone would match the master "Tower Doors" and so show everything.
    QTest::addRow("a door in reader mode: its readers too")
        << true << "Lobby" << QStringList{"Tower Doors", "-Tower Base", "--Tower Lobby", "---Reader1", "---Reader2"};
    // The blanks around the keyword are dropped before matching; no node's name has them.
    QTest::addRow("a sub-controller: all its doors")
        << false << " Tower Base " << QStringList{"Tower Doors", "-Tower Base", "--Tower Lobby", "--Tower Stairs"};
    QTest::addRow("a reader") << true << "Reader6"
                              << QStringList{"Tower Doors", "-Tower Annex", "--Annex Door", "---Reader6"};
    // Without a match not even the master is left.
    QTest::addRow("case counts") << false << "lobby" << QStringList();
    QTest::addRow("blanks show everything")
        << false << "   "
        << QStringList{"Tower Doors", "-Tower Base", "--Tower Lobby", "--Tower Stairs", "-Tower Annex",
                       "--Annex Door", "-Tower Top", "--Roof Access"};
}

void TestCentralizeTreeWidget::searchShowsPathsAndWholeBranches()
{
    QFETCH(bool, readerMode);
    QFETCH(QString, keyword);
    QFETCH(QStringList, shown);
    m_tree->SetDevice(AcsConsoleSite::Devices(), m_tower, readerMode);
    // An earlier search is replaced, not narrowed.
    QTest::keyClicks(m_tree->Form().SearchTreeEdit, QStringLiteral("Roof"));
    QTest::keyClick(m_tree->Form().SearchTreeEdit, Qt::Key_Return);
    // Makes sure the first search took effect; otherwise the second would have nothing to replace.
    QVERIFY(m_tree->Proxy()->IsFiltering());
    // Selecting the text lets the typed keyword replace it. Otherwise "Lobby" would be searched as
    // "RoofLobby" and match nothing.
    m_tree->Form().SearchTreeEdit->selectAll();
    QTest::keyClicks(m_tree->Form().SearchTreeEdit, keyword);
    QTest::keyClick(m_tree->Form().SearchTreeEdit, Qt::Key_Return);

    // Cuts the id, the last word of each line, so "--Tower Lobby 0" is compared as "--Tower
    // Lobby".
    QStringList lines;
    for (const QString& line : Lines(View()->model()))
        lines << line.section(QLatin1Char(' '), 0, -2);
    QCOMPARE(lines, shown);
}

void TestCentralizeTreeWidget::proxySortsSubControllerZeroFirstThenBytes()
{
    AccessControlUI::CentralizeTreeModel model;
    // Declared after the model, so it is destroyed before its source.
    AccessControlUI::TreeProxyModel proxy;
    proxy.SetTreeSourceModel(&model);
    QStandardItem* master = Node(QStringLiteral("Master"), 1, 0);
    // The model owns the node from here on, and the node owns the children appended later.
    model.appendRow(master);
    // Added out of order on purpose of the sort, with ids that show where each name ends up. The
    // escaped bytes are the UTF-8 form of a capital A with two dots.
    for (const auto& [name, id] : std::initializer_list<std::pair<const char*, int>>{
             {"door", 1}, {"Zed", 2}, {"Door", 3}, {"\xc3\x84rger", 4}, {"Annex", 5}})
        master->appendRow(Node(QString::fromUtf8(name), id, 2));
    // Sub-controller 0 comes first whatever its name; added last, it is still sorted in.
    master->appendRow(Node(QStringLiteral("zz last by name"), 0, 1));
    // Capitals come before small letters, and the accented letter comes last, because its first
    // byte is above those of plain letters. A sort by language would put it beside Annex and
    // "door" beside "Door".
    QCOMPARE(Lines(&proxy), (QStringList{"Master 1", "-zz last by name 0", "-Annex 5", "-Door 3", "-Zed 2",
                                         "-door 1", QString::fromUtf8("-\xc3\x84rger 4")}));
}

void TestCentralizeTreeWidget::proxyKeywordMatchesLiterally()
{
    AccessControlUI::CentralizeTreeModel model;
    AccessControlUI::TreeProxyModel proxy;
    proxy.SetTreeSourceModel(&model);
    QStandardItem* master = Node(QStringLiteral("Master"), 1, 0);
    model.appendRow(master);
    QStandardItem* sub = Node(QStringLiteral("Sub (A)"), 1, 1);
    master->appendRow(sub);
    sub->appendRow(Node(QStringLiteral("Door1.2"), 0, 2));
    sub->appendRow(Node(QStringLiteral("Door102"), 1, 2));
    sub->appendRow(Node(QStringLiteral("Door*"), 2, 2));

    // As a regular expression the dot would stand for any character and Door102 would match as
    // well.
    proxy.SetFilterKeyword(QStringLiteral("1.2"));
    QCOMPARE(Lines(&proxy), (QStringList{"Master 1", "-Sub (A) 1", "--Door1.2 0"}));
    // As a wildcard the star would match every node; taken literally it is found in one name only.
    proxy.SetFilterKeyword(QStringLiteral("*"));
    QCOMPARE(Lines(&proxy), (QStringList{"Master 1", "-Sub (A) 1", "--Door* 2"}));
    proxy.SetFilterKeyword(QStringLiteral("(A)"));
    // The keyword is found in the sub-controller, so its three doors stay with it: master,
    // sub-controller and doors make 5.
    QCOMPARE(Lines(&proxy).size(), 5);
    proxy.SetFilterKeyword(QString());
    // Five lines are also what the last filter showed, so only IsFiltering() proves that the empty
    // keyword switched the filter off.
    QVERIFY(!proxy.IsFiltering());
    QCOMPARE(Lines(&proxy).size(), 5);
}

QTEST_MAIN(TestCentralizeTreeWidget)
#include "tst_centralizetreewidget.moc"
