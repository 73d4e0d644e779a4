// The intercom organisation tree over the person data store and the simulated intercom site: the levels and
// their menus, adding and renaming with their refusals, the search, deleting, copying the device tree and
// linking door stations, and the in-place editor.

#include <memory>

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

#include "ACS/ACSUserManager/acstreewidget.h"
#include "VideoTalk/CardManager/videotalkdeptreewidget.h"
#include "VideoTalk/CardManager/videotalkpersondatamanage.h"
#include "VideoTalk/CardManager/videotalkrelatedevicedlg.h"
#include "View/Common/addgroup.h"
#include "lxgui/lxlineedit.h"
#include "lxgui/lxmodalhook.h"
#include "lxgui/lxsearchedit.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/cvideotalkmanager.h"
#include "meridlogic/idevicemanager.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/intercomresidentssite.h"
#include "support/korvanetestenv.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"
#include "support/treewidgetclick.h"

namespace {
// Answers queued for the deletion question. With kYes the organisation goes; with kNo it must
// stay.
constexpr int kYes = 0x400;
constexpr int kNo = 0x2000;

// The texts of the tree depth first, indented by two blanks a level.
QStringList Labels(QTreeWidgetItem* parent, int depth)
{
    // Walks the item structure, not the view, so collapsed and hidden items are listed too. A
    // child's own subtree is appended right after it: Estate with child B1, then Park, gives
    // "Estate", "  B1", "Park".
    QStringList labels;
    for (int i = 0; i < parent->childCount(); ++i) {
        labels << QString(depth * 2, QLatin1Char(' ')) + parent->child(i)->text(0);
        labels << Labels(parent->child(i), depth + 1);
    }
    return labels;
}
} // namespace

// Drives the organisation tree as an operator would. A case fills the store through Path, reloads
// the tree, then clicks, types and right-clicks, and compares what the tree shows, what the store
// holds and which signals were emitted. Menus and dialogs block the code that opens them, so their
// answers are prepared before the click: MenuAnswer for menus, a LXModalHook answerer for dialogs,
// and queued answers for message boxes. init and cleanup give each case its own site, store and
// widget.
class TestVideoTalkDepTreeWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void buildsEveryLevelAndOffersMenusByDepth();
    void addsOrganizationsRefusingNamesInOtherLetterCase();
    void organizationNameFieldTakesNoRefusedCharacter();
    void renamesInPlaceWithItsRefusals();
    void searchesLevelByLevel_data();
    void searchesLevelByLevel();
    void deletesOnlyOrganizationsWithoutResidents();
    void deletingTheOnlyOrganizationLeavesNoneChosen();
    void clicksOnTheExpandMarkAreIgnored();
    void copiesTheDeviceTreeAndLinksDoorStations();
    void editorRefusesPathCharactersAndLongNames();
    void passesIdentifiersAbove32Bits();

private:
    // The store is one shared instance. It can be used between init, which hands it the site's
    // services, and cleanup, which releases it.
    VideoTalkPersonDataManage* Store() const { return VideoTalkPersonDataManage::Instance(); }
    ACSTreeWidget* Tree() const { return m_tree->findChild<ACSTreeWidget*>(QStringLiteral("treeDepartment")); }
    // Null when no item has the text; the cases use that to prove that an item is gone or was not
    // added.
    QTreeWidgetItem* Item(const QString& text) const { return TreeWidgetClick::Find(Tree(), text); }
    QStringList Shown() const { return Labels(Tree()->invisibleRootItem(), 0); }
    // Creates the levels of a backslash-separated path that do not exist yet and returns the id of
    // the last one. For an existing path it returns the existing id, so the cases also use it as a
    // lookup.
    qint64 Path(const QString& path) { return Store()->AddOrganizationPath(path); }
    qint64 AddResident(qint64 organizationId, const char* name);
    void Reload();
    // Right-clicks the item (or empty space for null) and chooses the entry of that text (empty: closes the
    // menu); the entries offered.
    QStringList RightClick(QTreeWidgetItem* item, const QString& choice);
    // Left-clicks the item at that x of the widget.
    void LeftClickAt(QTreeWidgetItem* item, int x);
    // Left-clicks the item's text (the column is only as wide as its texts).
    void LeftClick(QTreeWidgetItem* item)
    {
        // The item's centre is in viewport coordinates while LeftClickAt counts x from the left
        // edge of the whole widget, hence the mapping.
        LeftClickAt(item, Tree()->viewport()->mapTo(m_tree.get(), Tree()->visualItemRect(item).center()).x());
    }
    // Renames through the item menu's "Edit organization".
    void Rename(const QString& label, const QString& newText);
    // The add-name dialog is answered with the name; whether it stayed open after OK.
    void AnswerAddDialogWith(const QString& name);
    // GetOrganization's result is not looked at: for an id the store does not know, the untouched
    // record comes back, and its id of 0 is what the deletion cases check.
    VideoTalkOrganization_t Stored(qint64 id) const
    {
        VideoTalkOrganization_t org;
        Store()->GetOrganization(id, org);
        return org;
    }

    std::unique_ptr<IntercomResidentsSite> m_site;
    std::unique_ptr<VideoTalkDepTreeWidget> m_tree;
    // Both are written by the answerer that AnswerAddDialogWith installs, while the dialog runs,
    // and read by the case after the click has returned.
    bool m_dialogStayedOpen = false;
    int m_dialogsRun = 0;
};

void TestVideoTalkDepTreeWidget::init()
{
    // A new site for each case, so organisations, residents and shown message boxes of one case
    // cannot reach the next.
    m_site.reset(new IntercomResidentsSite);
    QVERIFY(m_site->Start());
    // Has to come before the widget is made: from here on the store is fetched without services,
    // by Store() for instance.
    VideoTalkPersonDataManage::Instance(m_site->Services());
    m_tree.reset(new VideoTalkDepTreeWidget);
    m_tree->resize(300, 500);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    // Keyboard focus needs an active window, and the search bar and the in-place editor are driven
    // with keys.
    QApplication::setActiveWindow(m_tree.get());
    // The test object lives through all cases, so what the last dialog left here has to be reset
    // by hand.
    m_dialogStayedOpen = false;
    m_dialogsRun = 0;
}

void TestVideoTalkDepTreeWidget::cleanup()
{
    // The answerer may hold references to locals of the case that has just ended; taking it out
    // first keeps a dialog from calling into them during the teardown.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The reverse of init: the widget goes while its store still exists, and the store goes while
    // the site whose services it was given still runs.
    m_tree.reset();
    VideoTalkPersonDataManage::ReleaseInstance();
    m_site->Stop();
    m_site.reset();
}

qint64 TestVideoTalkDepTreeWidget::AddResident(qint64 organizationId, const char* name)
{
    VideoTalkPerson_t person;
    person.name = name;
    person.organizationId = organizationId;
    person.roomCode = "101";
    Store()->AddPerson(person);
    // The id is read back from the record handed to AddPerson, so a caller that checks for a
    // positive id also checks that the store filled it in.
    return person.id;
}

void TestVideoTalkDepTreeWidget::Reload()
{
    // Path writes to the store behind the widget's back, so the new organisations show after a
    // reload. Expanding everything then gives the items a place on screen to click.
    m_tree->ReloadOrganizations(0);
    Tree()->expandAll();
}

QStringList TestVideoTalkDepTreeWidget::RightClick(QTreeWidgetItem* item, const QString& choice)
{
    ACSTreeWidget* tree = Tree();
    // Empty space is taken to be five pixels above the lower edge. That holds as long as a case
    // has few enough rows that none reaches down there.
    QPoint at(tree->viewport()->width() / 2, tree->viewport()->height() - 5);
    if (item) {
        // An item under a collapsed parent has no rectangle, so there would be nothing to click
        // at.
        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
            parent->setExpanded(true);
        tree->scrollToItem(item);
    }
    // The expansion is animated and takes no click meanwhile: click until the menu comes up.
    MenuAnswer answer;
    QElapsedTimer waited;
    waited.start();
    // Ends with the first menu that opens or at the deadline. After the deadline the last unopened
    // answer is returned, and a caller that compares the entries fails there.
    while (!answer.opened && waited.elapsed() < KorvaneTest::WaitMs(5000)) {
        // Measured again in each round because the rows still move while the expansion runs.
        if (item)
            at = tree->visualItemRect(item).center();
        // The tree reads where the pointer is, as the operator's click leaves it.
        QCursor::setPos(tree->viewport()->mapToGlobal(at));
        answer = AnswerMenuOpenedBy(
            [tree, at] { QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, at); },
            [choice](QMenu* menu) {
                // The text has to match exactly. When no entry matches, null is returned and the
                // menu closes without a choice, so the caller still gets the entries offered.
                for (QAction* action : menu->actions()) {
                    if (action->text() == choice)
                        return action;
                }
                // The cast gives both returns the type QAction*; a plain nullptr would leave the
                // lambda with two different return types.
                return static_cast<QAction*>(nullptr);
            });
        // Waiting runs the event loop, which the animation needs to get further before the next
        // click.
        if (!answer.opened)
            QTest::qWait(20);
    }
    return answer.texts;
}

void TestVideoTalkDepTreeWidget::LeftClickAt(QTreeWidgetItem* item, int x)
{
    ACSTreeWidget* tree = Tree();
    // The x comes from the caller and counts from the widget's left edge; the y is the middle of
    // the item's row. The point is then needed twice: in viewport coordinates for the click and in
    // global ones for the pointer.
    const QPoint widgetPoint(x, tree->mapTo(m_tree.get(), tree->visualItemRect(item).center()).y());
    const QPoint at = tree->viewport()->mapFrom(m_tree.get(), widgetPoint);
    QCursor::setPos(m_tree->mapToGlobal(widgetPoint));
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

void TestVideoTalkDepTreeWidget::Rename(const QString& label, const QString& newText)
{
    // Checks that the entry was offered at all before waiting for an editor that would otherwise
    // not come.
    QVERIFY(RightClick(Item(label), QStringLiteral("Edit organization")).contains(QStringLiteral("Edit organization")));
    LXGUI::LXLineEdit* editor = nullptr;
    // The editor appears as a child of the viewport some time after the menu has closed. The
    // lambda stores the pointer and tests it in one step, so the editor can be used once the wait
    // succeeds.
    QVERIFY(QTest::qWaitFor([&] { return (editor = Tree()->viewport()->findChild<LXGUI::LXLineEdit*>()); }, KorvaneTest::WaitMs(3000)));
    editor->selectAll();
    editor->setText(newText);
    QTest::keyClick(editor, Qt::Key_Return);
    // Waits until the editor is really gone. Otherwise the next Rename could find this old editor
    // in the viewport and type into it.
    QTRY_VERIFY(!Tree()->viewport()->findChild<LXGUI::LXLineEdit*>());
}

void TestVideoTalkDepTreeWidget::AnswerAddDialogWith(const QString& name)
{
    // The name is captured by value because the answerer runs after this function has returned. It
    // stays in place for later dialogs too, until another one replaces it or cleanup removes it.
    LXGUI::LXModalHook::SetDialogAnswerer([this, name](QDialog* dialog) {
        auto* add = qobject_cast<AddGroup*>(dialog);
        // A dialog of another kind is turned down and not counted, so m_dialogsRun speaks for the
        // name dialog alone.
        if (!add)
            return int(QDialog::Rejected);
        ++m_dialogsRun;
        add->NameEdit()->setText(name);
        add->OnOk();
        // An accepted name closes the dialog inside OnOk, a refused one leaves it visible.
        // Visibility therefore tells the two apart, and it has to be read before the reject below.
        m_dialogStayedOpen = add->isVisible();
        // A dialog that stayed open must be closed here, or the right-click that opened it would
        // not return.
        if (m_dialogStayedOpen)
            add->reject();
        return add->result();
    });
}

void TestVideoTalkDepTreeWidget::buildsEveryLevelAndOffersMenusByDepth()
{
    // Seven levels, as a copy of the device tree may bring; new ones stop at five.
    const qint64 l7 = Path(QStringLiteral("L1\\L2\\L3\\L4\\L5\\L6\\L7"));
    QVERIFY(l7 > 0);
    Path(QStringLiteral("Other"));
    Reload();
    QCOMPARE(Shown(), (QStringList{"L1", "  L2", "    L3", "      L4", "        L5", "          L6",
                                   "            L7", "Other"}));
    // A reload selects the first top-level item and makes it the current organisation, without a
    // click.
    QVERIFY(Tree()->topLevelItem(0)->isSelected());
    QCOMPARE(m_tree->GetCurrentOrganizationId(), Path(QStringLiteral("L1")));
    QCOMPARE(Item("L7")->data(0, Qt::UserRole).toLongLong(), l7);

    // A child of L4 would be on the fifth level and is still allowed, so L4 offers "Add
    // organization". A child of L5 would be on the sixth, so the entry is missing there.
    QCOMPARE(RightClick(Item("L4"), QString()),
             (QStringList{"Add organization", "Edit organization", "Del organization", "Link device"}));
    QCOMPARE(RightClick(Item("L5"), QString()), (QStringList{"Edit organization", "Del organization", "Link device"}));
    QCOMPARE(RightClick(nullptr, QString()), (QStringList{"Add organization", "Sync organization", "Expand All", "Shrink All"}));

    // With the fifth level selected the name dialog does not open.
    AnswerAddDialogWith(QStringLiteral("L6b"));
    Tree()->clearSelection();
    Item("L5")->setSelected(true);
    // The menu of L5 has no entry for adding, so the slot is invoked by name to reach its own
    // refusal.
    QMetaObject::invokeMethod(m_tree.get(), "OnAddDepartment");
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("There are most 5 levels."));
    QCOMPARE(m_dialogsRun, 0);
    QCOMPARE(m_tree->GetSelectedOrganizationPath(), QStringLiteral("L1\\L2\\L3\\L4\\L5"));

    // Shrink and expand all reach five levels and add the current record's item to the selection.
    RightClick(Item("L3"), QString());   // L3 becomes the current record
    Tree()->clearSelection();
    Item("Other")->setSelected(true);
    QMetaObject::invokeMethod(m_tree.get(), "ShrinkAllTreeWidgetItem");
    // The reload had expanded L6, and it still is: shrinking stopped at the fifth level.
    QVERIFY(Item("L6")->isExpanded());
    QVERIFY(!Item("L5")->isExpanded() && !Item("L1")->isExpanded());
    // Collapsed by hand, so that the check below can show that expanding does not reach the sixth
    // level either.
    Item("L6")->setExpanded(false);
    // Shrinking had added L3 to the selection. Without clearing it, the last selection check would
    // pass even if expanding did not select it again.
    Item("L3")->setSelected(false);
    QMetaObject::invokeMethod(m_tree.get(), "expandAllTreeWidgetItem");
    QVERIFY(Item("L1")->isExpanded() && Item("L5")->isExpanded());
    QVERIFY(!Item("L6")->isExpanded());
    QVERIFY(Item("L3")->isSelected() && Item("Other")->isSelected());
    // The name is compared without regard to letter case and among the top level alone: "other"
    // finds Other, while L2 exists but lies one level down.
    QVERIFY(m_tree->HasTopLevelItemNamed(QStringLiteral("other")));
    QVERIFY(!m_tree->HasTopLevelItemNamed(QStringLiteral("L2")));
}

void TestVideoTalkDepTreeWidget::addsOrganizationsRefusingNamesInOtherLetterCase()
{
    const qint64 estate = Path(QStringLiteral("Estate"));
    Reload();
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);

    // At the top level any letter case is taken; the dialog stays open.
    AnswerAddDialogWith(QStringLiteral("estate"));
    RightClick(nullptr, QStringLiteral("Add organization"));
    QVERIFY(m_dialogStayedOpen);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("The organization already exists."));
    AnswerAddDialogWith(QStringLiteral("Park"));
    RightClick(nullptr, QStringLiteral("Add organization"));
    QVERIFY(!m_dialogStayedOpen);
    QCOMPARE(Shown(), (QStringList{"Estate", "Park"}));
    VideoTalkOrganization_t park;
    // A parent id of -1 asks for the top level.
    QVERIFY(Store()->FindOrganization(-1, QStringLiteral("Park"), park));
    // Adding at the top level does not announce an organisation; adding below Estate does, with
    // Estate's id and not the new child's.
    QCOMPARE(chosen.size(), 0);

    // Below Estate, which has no such child, the same name is a new child; a second time it is taken.
    AnswerAddDialogWith(QStringLiteral("ESTATE"));
    RightClick(Item("Estate"), QStringLiteral("Add organization"));
    QVERIFY(!m_dialogStayedOpen);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.last().first().toLongLong(), estate);
    QCOMPARE(Shown(), (QStringList{"Estate", "  ESTATE", "Park"}));
    VideoTalkOrganization_t child;
    QVERIFY(Store()->FindOrganization(estate, QStringLiteral("ESTATE"), child));
    // The new child must also be entered in its parent's record, not just stored with a record of
    // its own.
    QVERIFY(Stored(estate).childIds.count(child.id) == 1);
    AnswerAddDialogWith(QStringLiteral("estate"));
    RightClick(Item("Estate"), QStringLiteral("Add organization"));
    QVERIFY(m_dialogStayedOpen);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("The organization already exists."));

    // A refused store adds nothing, and the dialog may close.
    IntercomResidentsSite::Talk()->SetPersonStoreRefusing(true);
    AnswerAddDialogWith(QStringLiteral("Refused"));
    RightClick(Item("Estate"), QStringLiteral("Add organization"));
    QVERIFY(!m_dialogStayedOpen);
    QVERIFY(!Item("Refused"));
}

// The name field takes no character a file name cannot hold, and an empty name says what is missing.
void TestVideoTalkDepTreeWidget::organizationNameFieldTakesNoRefusedCharacter()
{
    Path(QStringLiteral("Estate"));
    Reload();
    const QStringList before = Shown();
    QString typed;
    bool stayedOpen = false;
    // Capturing by reference works here because the dialog runs inside the RightClick below, while
    // these locals are still alive.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* add = qobject_cast<AddGroup*>(dialog);
        if (!add)
            return int(QDialog::Rejected);
        add->NameEdit()->clear();
        // Typed key by key, since the field's filter is meant for what an operator types. Of the
        // twelve characters the slash, asterisk, question mark, colon and backslash are dropped
        // and the blank is kept, which leaves "abcde f".
        QTest::keyClicks(add->NameEdit(), QStringLiteral("a/b*c?d:e \\f"));
        typed = add->NameEdit()->text();
        add->NameEdit()->clear();
        // Emptied so that the text checked afterwards must come from this press of OK.
        m_site->Env().Boxes().Clear();
        QTest::mouseClick(add->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        // Has to be read before the reject below, which sets a result of its own.
        stayedOpen = add->result() != QDialog::Accepted;
        add->reject();
        return add->result();
    });
    RightClick(nullptr, QStringLiteral("Add organization"));
    QCOMPARE(typed, QStringLiteral("abcde f"));
    QVERIFY(stayedOpen);
    QCOMPARE(m_site->Env().Boxes().LastText(), QStringLiteral("Please input the organization name!"));
    QCOMPARE(Shown(), before);
}

void TestVideoTalkDepTreeWidget::renamesInPlaceWithItsRefusals()
{
    const qint64 b1 = Path(QStringLiteral("Estate\\B1"));
    const qint64 b2 = Path(QStringLiteral("Estate\\B2"));
    const qint64 park = Path(QStringLiteral("Park"));
    Reload();
    QSignalSpy updated(m_tree.get(), &VideoTalkDepTreeWidget::SignalUpdateDep);
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();

    // Estate already holds the name in another letter case, and the top level has a refusal text
    // of its own; siblings further down get the general one.
    Rename(QStringLiteral("Park"), QStringLiteral("ESTATE"));
    QCOMPARE(boxes.LastText(), QStringLiteral("The one level organization already exists."));
    QVERIFY(Item("Park"));
    // Differs from the present name in letter case alone. The item must not count as its own
    // duplicate, so this is stored.
    Rename(QStringLiteral("Park"), QStringLiteral("PARK"));
    QCOMPARE(Stored(park).name, std::string("PARK"));

    Rename(QStringLiteral("B1"), QStringLiteral("b2"));
    QCOMPARE(boxes.LastText(), QStringLiteral("The organization already exists."));
    QVERIFY(Item("B1"));
    boxes.Clear();
    // Once the blanks are dropped nothing is left, so this counts as an empty name and B1 keeps
    // its old one.
    Rename(QStringLiteral("B1"), QStringLiteral("   "));
    QCOMPARE(boxes.LastText(), QStringLiteral("Please input organization."));
    QCOMPARE(Stored(b1).name, std::string("B1"));
    QVERIFY(Item("B1"));

    // Blanks around a name are dropped; the page hears of a rename of the item it shows.
    LeftClick(Item("B1"));
    Rename(QStringLiteral("B1"), QStringLiteral("  Block 1  "));
    QVERIFY(Item("Block 1"));
    QCOMPARE(Stored(b1).name, std::string("Block 1"));
    // One signal although Park was renamed earlier too: that rename was not of the item the page
    // shows, so it was not announced.
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.first().at(0).value<int64_t>(), int64_t(b1));
    QCOMPARE(updated.first().at(1).toString(), QStringLiteral("Block 1"));

    // A double click opens the editor; its result is stored like any other.
    Tree()->scrollToItem(Item("B2"));
    QTRY_VERIFY(Tree()->visualItemRect(Item("B2")).isValid());
    const QPoint at = Tree()->visualItemRect(Item("B2")).center();
    QCursor::setPos(Tree()->viewport()->mapToGlobal(at));
    LXGUI::LXLineEdit* editor = nullptr;
    // The whole series of clicks is repeated until an editor exists, as a single one may fall into
    // a moment when the tree takes no clicks.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // As the operator's double click arrives: a click, a press, the double click, a release.
            QWidget* viewport = Tree()->viewport();
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
            return (editor = Tree()->viewport()->findChild<LXGUI::LXLineEdit*>()) != nullptr;
        },
        KorvaneTest::WaitMs(3000)));
    editor->setText(QStringLiteral("Block 2"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_VERIFY(Item("Block 2"));
    VideoTalkOrganization_t renamed;
    // The store is polled as well as the tree, so the case does not depend on which of the two
    // changes first.
    QTRY_VERIFY(Store()->FindOrganization(Path(QStringLiteral("Estate")), QStringLiteral("Block 2"), renamed));
    QVERIFY(!Item("B2"));
    // The double click made B2 the item the page shows: the page hears B2's id, not that of the
    // organisation renamed before.
    QCOMPARE(updated.size(), 2);
    QCOMPARE(updated.last().at(0).value<int64_t>(), int64_t(b2));
    QCOMPARE(updated.last().at(1).toString(), QStringLiteral("Block 2"));
}

void TestVideoTalkDepTreeWidget::searchesLevelByLevel_data()
{
    // The lists of hidden and expanded items name just the ones a row checks; the other items are
    // left open.
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("expanded");
    QTest::addColumn<QString>("emitted");   // empty: nothing emitted

    // Letter case does not matter. Estate does not match, but stays visible and opened as the way
    // to B1; its other child B2 is hidden.
    QTest::newRow("second level") << "b1" << QStringList{"B1"} << QStringList{"B2", "Zone A", "Zone B", "Zone C", "L1"}
                                  << QStringList{"Estate", "B1"} << "B1";
    QTest::newRow("top levels alike") << "ZONE" << QStringList{"Zone A", "Zone C"}
                                      << QStringList{"Estate", "Zone B", "L1"} << QStringList{"Zone A", "Zone C"}
                                      << "Zone A";
    // Nothing matches on the first four levels, so the search goes on down to the fifth and opens
    // the four parents on the way.
    QTest::newRow("fifth level only") << "target" << QStringList{"Target5"} << QStringList{"Other5", "Estate"}
                                      << QStringList{"L1", "L2", "L3", "L4", "Target5"} << "Target5";
    QTest::newRow("no match") << "nothing" << QStringList{} << QStringList{"Estate", "Zone A", "Zone B", "Zone C", "L1"}
                              << QStringList{} << "";
    // A keyword of blanks counts as none: nothing is hidden, and the first top-level item is
    // selected and announced.
    QTest::newRow("blanks clear") << "   " << QStringList{"Estate"} << QStringList{} << QStringList{} << "Estate";
}

void TestVideoTalkDepTreeWidget::searchesLevelByLevel()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, expanded);
    QFETCH(QString, emitted);
    for (const char* path : {"Estate\\B1\\U1", "Estate\\B2", "Zone A", "Zone B", "Zone C", "L1\\L2\\L3\\L4\\Target5",
                             "L1\\L2\\L3\\L4\\Other5"})
        Path(QString::fromLatin1(path));
    // Not the Reload helper: it expands the whole tree, and the checks on expanded items would
    // then pass without the search doing anything.
    m_tree->ReloadOrganizations(0);
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);

    auto* bar = m_tree->findChild<LXGUI::LXSearchEdit*>(QStringLiteral("m_pSearchTreeBar"));
    QVERIFY(bar);
    bar->setText(keyword);
    QTest::keyClick(bar, Qt::Key_Return);

    QStringList shownSelected;
    for (QTreeWidgetItem* item : Tree()->selectedItems())
        shownSelected << item->text(0);
    // Qt does not promise an order for the selected items, so both lists are sorted before they
    // are compared.
    shownSelected.sort();
    selected.sort();
    QCOMPARE(shownSelected, selected);
    for (const QString& name : hidden)
        QVERIFY2(Item(name)->isHidden(), qPrintable(name));
    for (const QString& name : expanded)
        QVERIFY2(Item(name)->isExpanded() && !Item(name)->isHidden(), qPrintable(name));
    // The children of a match stay visible although they do not match themselves.
    if (keyword == QLatin1String("b1"))
        QVERIFY(!Item("U1")->isHidden());
    if (emitted.isEmpty()) {
        QCOMPARE(chosen.size(), 0);
    } else {
        // One signal even where several items are selected, as for "ZONE".
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().toLongLong(), Item(emitted)->data(0, Qt::UserRole).toLongLong());
    }
}

void TestVideoTalkDepTreeWidget::deletesOnlyOrganizationsWithoutResidents()
{
    const qint64 estate = Path(QStringLiteral("Estate"));
    const qint64 unit = Path(QStringLiteral("Estate\\B1\\U1"));
    const qint64 b2 = Path(QStringLiteral("Estate\\B2"));
    QVERIFY(AddResident(unit, "Ann") > 0);
    Reload();
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);
    MessageBoxAnswerer& boxes = m_site->Env().Boxes();

    // A resident two levels down keeps Estate.
    RightClick(Item("Estate"), QStringLiteral("Del organization"));
    // The shown texts pile up over the case, so the last two are cut out. No answer was queued for
    // the question, and the refusal after it shows that the deletion went ahead to the check for
    // residents.
    QCOMPARE(boxes.ShownTexts().mid(boxes.ShownTexts().size() - 2),
             (QStringList{"Are you sure to delete the organization?",
                          "Can't delete the organization because there are users."}));
    QCOMPARE(chosen.last().first().toLongLong(), estate);
    QVERIFY(Item("U1"));

    // Anything but yes keeps B2 and names the right-clicked organisation.
    boxes.QueueAnswer(kNo);
    RightClick(Item("B2"), QStringLiteral("Del organization"));
    QCOMPARE(chosen.last().first().toLongLong(), b2);
    QVERIFY(Item("B2"));
    QCOMPARE(Stored(b2).id, b2);

    boxes.QueueAnswer(kYes);
    RightClick(Item("B2"), QStringLiteral("Del organization"));
    QVERIFY(!Item("B2"));
    QCOMPARE(Stored(b2).id, 0);
    std::vector<VideoTalkOrganization_t> stored;
    // Read from the simulated site and not through the store object, so the deletion must have got
    // all the way there. Estate, B1 and U1 are the three left.
    IntercomResidentsSite::Talk()->GetOrganizations(-1, &stored);
    QCOMPARE(int(stored.size()), 3);

}

void TestVideoTalkDepTreeWidget::deletingTheOnlyOrganizationLeavesNoneChosen()
{
    const qint64 alone = Path(QStringLiteral("Alone"));
    Reload();
    QCOMPARE(Shown(), QStringList{"Alone"});
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);
    m_site->Env().Boxes().QueueAnswer(kYes);
    RightClick(Item("Alone"), QStringLiteral("Del organization"));
    QCOMPARE(Tree()->topLevelItemCount(), 0);
    QCOMPARE(chosen.size(), 1);
    // With no organisation left the signal still comes, carrying 0, so that a listener can drop
    // the one it was showing.
    QCOMPARE(chosen.first().first().toLongLong(), 0);
    QCOMPARE(Stored(alone).id, 0);
    QCOMPARE(m_tree->GetCurrentOrganizationId(), 0);
}

void TestVideoTalkDepTreeWidget::clicksOnTheExpandMarkAreIgnored()
{
    Path(QStringLiteral("L1\\L2\\L3\\L4\\L5"));
    Reload();
    // The fifth level gets a rectangle once the animated expansion has reached it.
    QTRY_VERIFY(Tree()->visualItemRect(Item("L5")).isValid());
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);
    // The fifth level has no such band.
    LeftClickAt(Item("L5"), 10);
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.last().first().toLongLong(), Path(QStringLiteral("L1\\L2\\L3\\L4\\L5")));
    LeftClickAt(Item("L1"), 10);
    QCOMPARE(chosen.size(), 1);
    // On the first level x = 10 was ignored and x = 21 is taken, so the band that swallows clicks
    // ends somewhere between the two.
    LeftClickAt(Item("L1"), 21);
    QCOMPARE(chosen.size(), 2);
    QCOMPARE(chosen.last().first().toLongLong(), Path(QStringLiteral("L1")));
}

void TestVideoTalkDepTreeWidget::copiesTheDeviceTreeAndLinksDoorStations()
{
    // An empty intercom store takes the device tree's organisations at its first load.
    std::vector<MeridLogic::OrganizationNode> groups;
    // No Path call may come before this: the device tree is copied at the first load because the
    // intercom store is still empty.
    IntercomResidentsSite::Logic()->GetOrganizationTree(groups);
    QVERIFY(!groups.empty());
    // Gives the device tree a second level, so the copy has to carry over the parent as well as
    // the names.
    QVERIFY(IntercomResidentsSite::Logic()->AddGroup(groups.front().m_id, "North") > 0);
    m_tree->ReloadOrganizations(0);
    const QString root = QString::fromStdString(groups.front().m_name);
    Tree()->expandAll();
    QCOMPARE(Shown(), (QStringList{root, "  North"}));
    const qint64 rootId = Item(root)->data(0, Qt::UserRole).toLongLong();

    // Copying again reuses the names: nothing new, the tree rebuilt with its first item selected.
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);
    const QStringList before = Shown();
    RightClick(nullptr, QStringLiteral("Sync organization"));
    QCOMPARE(m_site->Env().Boxes().ShownTexts().mid(m_site->Env().Boxes().ShownTexts().size() - 2),
             (QStringList{"Are you sure to sync the organization from the device tree?", "The organization sync ok."}));
    QCOMPARE(Shown(), before);
    QVERIFY(Tree()->topLevelItem(0)->isSelected());
    QCOMPARE(chosen.size(), 0);

    // "Link device": Yard checked in the dialog's tree and confirmed reaches the store.
    const qint64 yard = m_site->Id(IntercomResidentsSite::Yard);
    // The answerer finds Yard's check box, clicks it and confirms. If the box does not show up in
    // time the dialog is rejected, nothing is linked, and the comparison of the device ids fails.
    LXGUI::LXModalHook::SetDialogAnswerer([yard](QDialog* dialog) {
        auto* relate = qobject_cast<VideoTalkRelateDeviceDlg*>(dialog);
        if (!relate)
            return int(QDialog::Rejected);
        auto* tree = relate->findChild<MeridComponent::GroupTreeCtrl*>(QStringLiteral("tvDevice"));
        if (!tree || !QTest::qWaitFor([&] { return TreeCheckBox::Shown(tree, 2, yard).isValid(); }, KorvaneTest::WaitMs(3000)))
            return int(QDialog::Rejected);
        TreeCheckBox::Click(tree, 2, yard);
        QTest::mouseClick(relate->findChild<QPushButton*>(QStringLiteral("btnOK")), Qt::LeftButton);
        return relate->result();
    });
    RightClick(Item(root), QStringLiteral("Link device"));
    QCOMPARE(Stored(rootId).deviceIds, std::vector<int64_t>{yard});
    std::vector<VideoTalkOrganization_t> stored;
    IntercomResidentsSite::Talk()->GetOrganizations(-1, &stored);
    // The link is looked up once more in the site's own list, since the store object could answer
    // from what it keeps itself.
    const auto found = std::find_if(stored.begin(), stored.end(),
                                    [rootId](const VideoTalkOrganization_t& org) { return org.id == rootId; });
    QVERIFY(found != stored.end());
    QCOMPARE(found->deviceIds, std::vector<int64_t>{yard});
}

void TestVideoTalkDepTreeWidget::editorRefusesPathCharactersAndLongNames()
{
    Path(QStringLiteral("Estate"));
    Reload();
    QVERIFY(RightClick(Item("Estate"), QStringLiteral("Edit organization")).contains(QStringLiteral("Edit organization")));
    LXGUI::LXLineEdit* editor = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (editor = Tree()->viewport()->findChild<LXGUI::LXLineEdit*>()); }, KorvaneTest::WaitMs(3000)));
    editor->clear();
    QTest::keyClicks(editor, QStringLiteral("a\\b/c:d*e?f\"g<h>i|j"));
    // The nine refused characters are dropped one by one and the ten letters between them stay.
    QCOMPARE(editor->text(), QStringLiteral("abcdefghij"));
    // Eleven more letters on top of ten would make 21. The field stops at twenty, so the final "u"
    // is lost.
    QTest::keyClicks(editor, QStringLiteral("klmnopqrstu"));
    QCOMPARE(editor->text(), QStringLiteral("abcdefghijklmnopqrst"));
    QTest::keyClick(editor, Qt::Key_Escape);
}

void TestVideoTalkDepTreeWidget::passesIdentifiersAbove32Bits()
{
    auto* talk = IntercomResidentsSite::Talk();
    QVERIFY(talk);
    // This is 4294967303. Cut to 32 bits it would become 7, so an id that is narrowed anywhere on
    // the way fails the comparisons below.
    const qint64 big = (qint64(1) << 32) + 7;
    QVERIFY(talk->SetNextPersonStoreIds(big));
    const qint64 id = Path(QStringLiteral("Tower"));
    QVERIFY(id >= big);
    Reload();
    QSignalSpy chosen(m_tree.get(), &VideoTalkDepTreeWidget::SignalClickDepItem);
    LeftClick(Item("Tower"));
    QTRY_COMPARE(chosen.size(), 1);
    // The id has travelled from the store through the item's data into the signal, and below into
    // the current organisation.
    QCOMPARE(chosen.first().first().toLongLong(), id);
    QCOMPARE(m_tree->GetCurrentOrganizationId(), id);
}

QTEST_MAIN(TestVideoTalkDepTreeWidget)
#include "tst_videotalkdeptreewidget.moc"
