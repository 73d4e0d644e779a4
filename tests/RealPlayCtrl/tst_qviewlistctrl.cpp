// The view tree and its new-group dialog driven as the operator does: menus, in-place renaming, the name
// rule, and the checks against the saved-view store.

#include <functional>
#include <memory>

#include <QDir>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QDataStream>
#include <QRegularExpression>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

#include "RealPlayCtrl/qaddgroup.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/qwndmanager.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "facetta/lxlineeditex.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/productlook.h"
#include "support/testfiles.h"

namespace {
// Picks the entry of the context menu (and of its submenu) once the menu shows.
void PickMenuEntry(const QString& entry, const QString& subEntry = QString())
{
    // Only queues the work and returns, so call it before the menu opens: the lambda runs from the
    // event loop, the menu's own one if opening it blocks. The two strings are captured by copy
    // because the caller's arguments may be gone by then.
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu->actions()) {
            // The whole text has to match. An entry that is not there lets the loop run out, and
            // the menu is closed below.
            if (action->text() != entry)
                continue;
            menu->setActiveAction(action);
            if (subEntry.isEmpty()) {
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
            // The right arrow opens the submenu of the active action. Return may go to the submenu
            // only after it shows, hence the wait before its entries are searched.
            QTest::keyClick(menu, Qt::Key_Right);
            QMenu* sub = action->menu();
            QTRY_VERIFY(sub->isVisible());
            for (QAction* item : sub->actions()) {
                if (item->text() == subEntry) {
                    sub->setActiveAction(item);
                    QTest::keyClick(sub, Qt::Key_Return);
                    return;
                }
            }
        }
        // Reached when the entry or its submenu item was not found. Closing the menu lets the test
        // go on to fail at its own check instead of hanging behind an open popup.
        menu->close();
    });
}

// Sets the name alone; the other fields keep what a default ViewItemData holds.
ViewItemData View(const QString& name)
{
    ViewItemData view;
    view.strName = name;
    return view;
}
} // namespace

// QtTest runs init() before and cleanup() after every test function, so each starts from the same
// tree: the default group with views A, B and C, an empty group "Lobby", and the "New Group" entry
// last.
class TestQViewListCtrl : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void viewMenuRenamesMovesAndDeletes();
    void groupMenuAndEditorRefusals();
    void playbackEntryFollowsModeAndRight();
    void newGroupDialogNameRule_data();
    void newGroupDialogNameRule();
    void newGroupDialogChecksTheStore();
    void changesTheFilesDoNotTakeAreToldAndTakenBack();
    void aDeleteHalfWrittenShowsWhatARestartReads();
    void groupsPastTheEightiethKeepIdsOfTheirOwn();
    void groupsOfAnOlderFileSharingAnIdAreToldApart();

private:
    // Emits the tree's signal directly instead of sending a mouse event. The position is in
    // viewport coordinates, and the row must be laid out under an expanded parent, or its
    // rectangle is empty and the centre names no row.
    void OpenMenuOn(QTreeWidgetItem* item) { emit m_tree->customContextMenuRequested(m_tree->visualItemRect(item).center()); }
    // Opens the in-place editor through the menu, types the text and ends the edit.
    void Rename(QTreeWidgetItem* item, const QString& menuEntry, const QString& text);
    // The texts of the message boxes recorded by the environment, in the order they came up.
    QStringList Shown() const;
    // Every row of the tree, a view's under its group's ("Lobby/B").
    QStringList Rows() const;
    // The group row of that text; null when none.
    QTreeWidgetItem* GroupRow(const QString& text) const;
    // The store read again from the files, as at the next start, and a tree of it.
    void Reload();

    // Outlives the store and the page: cleanup() resets it last, since the tree reads its skin
    // from the folder it sets up.
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<QWidget> m_page;
    // Made by the store and handed back through RemoveViewListCtrl(). Reload() puts another tree
    // here, so item pointers taken before it must not be used afterwards.
    QViewListCtrl* m_tree = nullptr;
    // The current singleton. It has to be fetched again after each ReleaseInstance(), as Reload()
    // does.
    ViewDataManager* m_store = nullptr;
};

void TestQViewListCtrl::init()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();   // the tree reads its skin from the program folder
    // Drops a store left from before, so that GetInstance() builds one against the environment
    // just set up.
    ViewDataManager::ReleaseInstance();
    m_store = ViewDataManager::GetInstance();
    m_page.reset(new QWidget);
    m_tree = m_store->CreateViewListCtrl(m_page.get(), 0);
    m_tree->resize(300, 400);
    m_store->AddViewGroup(QStringLiteral("Lobby"));
    // With an empty group name the views land in the default group. They are numbered 0, 1 and 2
    // in this order, and the tests pass these numbers to the store: MoveViewToGroup(0, 1, 2) takes
    // C from group 0 to group 1.
    for (const char* name : {"A", "B", "C"})
        m_store->AddView(View(QString::fromLatin1(name)), QString());
    // Rows under a collapsed group have no rectangle, and both the menu and the clicks are aimed
    // at the centre of a row's rectangle.
    m_tree->expandAll();
    m_page->resize(300, 400);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// Takes things down in the reverse order of init(): the tree goes back while its store still
// exists, then the store, the page and last the environment.
void TestQViewListCtrl::cleanup()
{
    m_store->RemoveViewListCtrl(m_tree);
    ViewDataManager::ReleaseInstance();
    m_page.reset();
    m_env.reset();
}

// Works for views and groups alike, the menu entry being the only difference. It returns once the
// editor is gone, so the caller can check the row or the refusal message at once.
void TestQViewListCtrl::Rename(QTreeWidgetItem* item, const QString& menuEntry, const QString& text)
{
    PickMenuEntry(menuEntry);
    OpenMenuOn(item);
    QLineEdit* editor = nullptr;
    // The item view creates its editor as a child of the viewport, and it may appear only after
    // the menu has closed, so the search is repeated until it succeeds.
    QTRY_VERIFY((editor = m_tree->viewport()->findChild<QLineEdit*>()) != nullptr);
    // The old name is removed and the new one typed key by key, so that whatever the editor does
    // with key input applies here too.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    // The guarded pointer becomes null when the editor is deleted, which is the sign that the edit
    // has ended. The raw pointer would dangle at that point.
    QPointer<QLineEdit> open = editor;
    QTest::keyClick(editor, Qt::Key_Return);
    // The edit ends through the event loop.
    QTRY_VERIFY(open.isNull());
}

QStringList TestQViewListCtrl::Shown() const
{
    QStringList texts;
    for (const ShownMessageBox& box : m_env->Boxes().Shown())
        texts << box.text;
    return texts;
}

// Walks the two levels the tree has. The "New Group" entry is a top-level row as well and shows up
// in the list, so comparisons have to count it in.
QStringList TestQViewListCtrl::Rows() const
{
    QStringList rows;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* group = m_tree->topLevelItem(i);
        rows << group->text(0);
        for (int c = 0; c < group->childCount(); ++c)
            rows << group->text(0) + QLatin1Char('/') + group->child(c)->text(0);
    }
    return rows;
}

// Compares the full text of top-level rows and returns the first match, so it tells groups apart
// only while their names differ.
QTreeWidgetItem* TestQViewListCtrl::GroupRow(const QString& text) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0) == text)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

// Page, environment and files stay, only store and tree are replaced. The tree is handed back
// before its store is released, and the new store can know nothing but what the files hold.
void TestQViewListCtrl::Reload()
{
    m_store->RemoveViewListCtrl(m_tree);
    ViewDataManager::ReleaseInstance();
    m_store = ViewDataManager::GetInstance();
    m_tree = m_store->CreateViewListCtrl(m_page.get(), 0);
    m_tree->resize(300, 400);
    m_tree->expandAll();
    // A child added to a page that is already visible stays hidden until it is shown, and menus
    // and editors need a visible tree.
    m_tree->show();
}

void TestQViewListCtrl::viewMenuRenamesMovesAndDeletes()
{
    QVERIFY(!m_tree->styleSheet().isEmpty());   // the skin has the tree's own sheet
    QDir().mkpath(KorvaneTestEnv::ArtefactDir());
    {
        // Lives in a block of its own, so the look object exists for the picture only and not for
        // the steps after it.
        const ProductLook look;
        QVERIFY(look.Applied());
        QVERIFY(m_page->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/view-list-tree.png")));
    }
    QTreeWidgetItem* defaults = m_tree->topLevelItem(0);
    // The blanks around the name must be dropped. The row's text, its tooltip and the stored
    // record are then checked one by one, as each could keep the old or the untrimmed name by
    // itself.
    Rename(defaults->child(0), QStringLiteral("Change Name"), QStringLiteral("  Hall  "));
    QCOMPARE(defaults->child(0)->text(0), QStringLiteral("Hall"));
    QCOMPARE(defaults->child(0)->toolTip(0), QStringLiteral("Hall"));
    ViewItemData stored;
    m_store->GetView(0, stored);
    QCOMPARE(stored.strName, QStringLiteral("Hall"));

    // Three blanks leave nothing once trimmed, so this counts as an empty name. The next try takes
    // "Hall", which the first view now has; after both refusals the row must read "B" again.
    Rename(defaults->child(1), QStringLiteral("Change Name"), QStringLiteral("   "));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("The group name of view shouldn't be empty!"));
    Rename(defaults->child(1), QStringLiteral("Change Name"), QStringLiteral("Hall"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("View name is already exit!"));
    QCOMPARE(defaults->child(1)->text(0), QStringLiteral("B"));
    QCOMPARE(defaults->child(1)->toolTip(0), QStringLiteral("B"));

    // The submenu offers every group but the view's own, the default group under its stored name.
    PickMenuEntry(QStringLiteral("Move to Group"), QStringLiteral("Lobby"));
    OpenMenuOn(defaults->child(1));
    // Row 0 is the default group and row 1 "Lobby". Beside the row itself, the group id stored on
    // it must change to 1, the id of its new group.
    QTRY_COMPARE(m_tree->topLevelItem(1)->childCount(), 1);
    QCOMPARE(m_tree->topLevelItem(1)->child(0)->text(0), QStringLiteral("B"));
    QCOMPARE(m_tree->topLevelItem(1)->child(0)->data(0, ViewDataManager::RoleGroupId).toInt(), 1);

    // Queued for the question of the first round only: with this answer the view stays and the
    // count remains 3. The second round queues nothing, and there the delete goes through.
    m_env->Boxes().QueueAnswer(0x2000);
    PickMenuEntry(QStringLiteral("Delete Item"));
    OpenMenuOn(defaults->child(0));
    QTRY_COMPARE(m_env->Boxes().LastText(), QStringLiteral("Are you sure to delete this view?"));
    QCOMPARE(m_store->GetViewCount(), 3);
    PickMenuEntry(QStringLiteral("Delete Item"));
    OpenMenuOn(defaults->child(0));
    QTRY_COMPARE(m_store->GetViewCount(), 2);
    // Of A, B and C, B has moved to "Lobby" and the first view is deleted, which leaves C alone.
    QCOMPARE(defaults->childCount(), 1);
    QCOMPARE(defaults->child(0)->text(0), QStringLiteral("C"));
}

void TestQViewListCtrl::groupMenuAndEditorRefusals()
{
    QTreeWidgetItem* lobby = m_tree->topLevelItem(1);
    // Puts C into "Lobby", because only a group that still holds views is refused for deletion.
    m_store->MoveViewToGroup(0, 1, 2);
    PickMenuEntry(QStringLiteral("Delete Group"));
    OpenMenuOn(lobby);
    QTRY_COMPARE(m_env->Boxes().LastText(),
                 QStringLiteral("Can not delete the group! There are still view(s) in the group!"));
    QCOMPARE(m_store->GetViewGroupNames().size(), 2);

    m_store->AddViewGroup(QStringLiteral("Yard"));
    // "Yard" belongs to the group added just before, so the rename is refused and the row keeps
    // "Lobby". The free name that follows shows that a refusal does not block the next edit.
    Rename(lobby, QStringLiteral("Change Group Name"), QStringLiteral("Yard"));
    QCOMPARE(m_env->Boxes().LastText(), QStringLiteral("Group name is already exit!"));
    QCOMPARE(lobby->text(0), QStringLiteral("Lobby"));
    Rename(lobby, QStringLiteral("Change Group Name"), QStringLiteral("Gate House"));
    QCOMPARE(m_store->GetViewGroupNames().at(1), QStringLiteral("Gate House"));

    QTreeWidgetItem* yard = m_tree->topLevelItem(2);
    // Makes "Yard" the remembered row before it is deleted. The tree has to forget it with the
    // delete, or RememberedItem() would point to a row that no longer exists.
    m_tree->OnItemClicked(yard, 0);
    PickMenuEntry(QStringLiteral("Delete Group"));
    OpenMenuOn(yard);
    QTRY_COMPARE(m_store->GetViewGroupNames().size(), 2);
    QVERIFY(m_tree->RememberedItem() == nullptr);
    // The name serves as a marker: if GetCurrentView() wrote to the record without having a view
    // to give, the last comparison would show it.
    ViewItemData untouched = View(QStringLiteral("untouched"));
    QVERIFY(!m_tree->GetCurrentView(untouched));

    // A remembered view that has since gone: true, and the record stays as passed.
    m_tree->SetCurrentView(0, 0);
    // Deletes through the store and not through the menu, so the tree still remembers a view whose
    // record is gone.
    m_store->DeleteView(0, 0);
    QVERIFY(m_tree->GetCurrentView(untouched));
    QCOMPARE(untouched.strName, QStringLiteral("untouched"));
}

void TestQViewListCtrl::playbackEntryFollowsModeAndRight()
{
    // Nobody is logged in, so the playback right is missing: the entry is there but disabled.
    bool enabled = true;
    // Filled by reference from the timer's lambda. The wait for the full list further down keeps
    // both variables alive until the lambda has written them.
    QStringList entries;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        for (QAction* action : menu->actions()) {
            entries << action->text();
            // "enabled" starts as true, so the final check passes only if a Playback entry was
            // seen and found disabled.
            if (action->text() == QLatin1String("Playback"))
                enabled = action->isEnabled();
        }
        menu->close();
    });
    OpenMenuOn(m_tree->topLevelItem(0)->child(0));
    QTRY_COMPARE(entries, QStringList({QStringLiteral("Change Name"), QStringLiteral("Delete Item"),
                                       QStringLiteral("Move to Group"), QStringLiteral("Playback")}));
    QVERIFY(!enabled);

    // A second tree on the same store, made with 10 where the fixture passes 0. It shows two
    // top-level rows, the default group and "Lobby", where the fixture's tree has a third. It is
    // handed back here because cleanup() knows only m_tree.
    QViewListCtrl* query = m_store->CreateViewListCtrl(m_page.get(), 10);
    QCOMPARE(query->topLevelItemCount(), 2); // no "New Group" entry
    m_store->RemoveViewListCtrl(query);
}

void TestQViewListCtrl::newGroupDialogNameRule_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    // Five characters are dropped, the colon, slash, question mark, asterisk and backslash, and
    // the letters around them stay: 11 typed, 6 kept.
    QTest::newRow("forbidden punctuation") << "a:b/c?d*e\\f" << "abcdef";
    QTest::newRow("allowed punctuation") << "x._!@()[]{};',=+&^%~`- y" << "x._!@()[]{};',=+&^%~`- y";
    // U+9FA5 is the last ideograph taken; the next row types U+9FA6, which is dropped along with
    // the accented letter. The "z" after them is kept, so a refused character does not stop the
    // ones that follow.
    QTest::newRow("Greek, Cyrillic, CJK") << QString::fromUtf8("Ωж中\u9FA5") << QString::fromUtf8("Ωж中\u9FA5");
    QTest::newRow("accented Latin, past U+9FA5") << QString::fromUtf8("é\u9FA6z") << "z";
    // The limit is 31 characters, so of 32 the last one is lost.
    QTest::newRow("32nd character") << QString(32, QLatin1Char('n')) << QString(31, QLatin1Char('n'));
}

void TestQViewListCtrl::newGroupDialogNameRule()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QAddGroup dialog(nullptr);
    dialog.show();
    // One key press per QChar, with key code 0 and the character as its text, because most of
    // these characters have no key of their own. All samples fit in one UTF-16 unit, so no
    // character is split.
    for (QChar c : typed) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(dialog.NameEdit(), &press);
    }
    QCOMPARE(dialog.NameEdit()->text(), kept);
}

void TestQViewListCtrl::newGroupDialogChecksTheStore()
{
    // Clicking "New Group" runs the dialog; "Save and Continue" twice with one name is refused the second time.
    QStringList tips;
    // Answers the dialog in place of the operator while the click on "New Group" is being handled.
    // Any other dialog is rejected, so an unexpected one cannot stall the test.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* shown) {
        auto* dialog = qobject_cast<QAddGroup*>(shown);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // Two blank names, the second an ideographic space, then "Gate" as new and again as taken,
        // and last "Lobby" with blanks around it, which is taken once trimmed. That makes two
        // tooltips and two message boxes.
        for (const QString& name : {QStringLiteral("   "), QString(QChar(0x3000)), QStringLiteral("Gate"),
                                    QStringLiteral("Gate"), QStringLiteral(" Lobby ")}) {
            dialog->NameEdit()->setText(name);
            dialog->GetButton(LXGUI::LXCustomDialog::Other)->click();
            // Adds an entry for every name, empty when no tooltip shows, so the index in the list
            // is the index of the name. Hiding the tooltip afterwards keeps it from being counted
            // for the next name.
            tips << (QToolTip::isVisible() ? QToolTip::text() : QString());
            QToolTip::hideText();
        }
        dialog->NameEdit()->setText(QStringLiteral("Yard "));
        dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
        // Ok closes the dialog only if it takes the name, so a dialog still visible means "Yard"
        // was refused.
        return dialog->isVisible() ? int(QDialog::Rejected) : int(QDialog::Accepted);
    });
    QTreeWidgetItem* entry = m_tree->topLevelItem(m_tree->topLevelItemCount() - 1);
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, m_tree->visualItemRect(entry).center());
    // The lambda refers to the local list, so it must not stay installed beyond this function.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);

    QCOMPARE(tips.at(0), QStringLiteral("please input the group name !"));
    QCOMPARE(tips.at(1), QStringLiteral("please input the group name !"));
    QCOMPARE(Shown(), QStringList({QStringLiteral("Group name is already exit!"),
                                   QStringLiteral("Group name is already exit!")}));
    // "Gate" is there once although saved twice, "Lobby" was not added again, and "Yard" lost its
    // trailing blank.
    QCOMPARE(m_store->GetViewGroupNames(),
             QStringList({QStringLiteral("Default Group"), QStringLiteral("Lobby"), QStringLiteral("Gate"),
                          QStringLiteral("Yard")}));
    QCOMPARE(m_tree->topLevelItem(3)->text(0), QStringLiteral("Yard"));
    // New groups go in before the "New Group" entry, which moves from row 2 to row 4 and stays
    // last.
    QCOMPARE(m_tree->topLevelItem(4)->data(0, ViewDataManager::RoleKind).toInt(), int(ViewDataManager::KindNewGroup));
}

void TestQViewListCtrl::changesTheFilesDoNotTakeAreToldAndTakenBack()
{
    m_store->MoveViewToGroup(0, 1, 2);
    // The bytes of both files before any failing change. They are compared at the end, so even a
    // partly written file would be noticed.
    const QByteArray views = TestFiles::ReadAll(ViewDataManager::ViewFilePath());
    const QByteArray groups = TestFiles::ReadAll(ViewDataManager::GroupFilePath());
    const QStringList rows = Rows();
    QCOMPARE(rows, QStringList({"Default Group", "Default Group/A", "Default Group/B", "Lobby", "Lobby/C", "New Group"}));
    m_env->Boxes().Clear();
    // How many times the operator was told that a change was not saved.
    auto told = [this] {
        // Matches the start of the message only, as the rest names the place of the files. The
        // boxes are not cleared between steps, so the count grows by one with each change that
        // fails: 1 to 5.
        return Shown().filter(QRegularExpression(QStringLiteral("^The views are not saved: the view files in "))).size();
    };
    {
        // Neither file fits on the disk any more.
        const FileSizeLimit full(16);
        // If the limit were not in force, the changes below would be saved and the test would fail
        // for the wrong reason.
        QVERIFY(full.IsSet());
        QTreeWidgetItem* defaults = m_tree->topLevelItem(0);
        // The new name is free and valid, so the only thing that can turn it down is the write.
        // The row has to show "A" again.
        Rename(defaults->child(0), QStringLiteral("Change Name"), QStringLiteral("Hall"));
        QCOMPARE(told(), 1);
        QCOMPARE(defaults->child(0)->text(0), QStringLiteral("A"));
        Rename(m_tree->topLevelItem(1), QStringLiteral("Change Group Name"), QStringLiteral("Gate House"));
        QCOMPARE(told(), 2);
        PickMenuEntry(QStringLiteral("Move to Group"), QStringLiteral("Lobby"));
        OpenMenuOn(defaults->child(1));
        QTRY_COMPARE(told(), 3);
        PickMenuEntry(QStringLiteral("Delete Item"));
        OpenMenuOn(defaults->child(0));
        QTRY_COMPARE(told(), 4);
        // Gives a valid new name and reports the dialog as accepted whatever became of it; the
        // message count and the rows tell whether the group was taken back.
        LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
            auto* dialog = qobject_cast<QAddGroup*>(shown);
            if (dialog == nullptr)
                return int(QDialog::Rejected);
            dialog->NameEdit()->setText(QStringLiteral("Yard"));
            dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
            return int(QDialog::Accepted);
        });
        QTreeWidgetItem* entry = m_tree->topLevelItem(m_tree->topLevelItemCount() - 1);
        QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, m_tree->visualItemRect(entry).center());
        LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
        QCOMPARE(told(), 5);
        // The save-view dialog's way in.
        ViewItemData view;
        view.strName = QStringLiteral("D");
        // This call goes straight to the tree, and the failed write comes back to the caller as
        // -4. The rows are compared after it, so they cover all six changes at once.
        QCOMPARE(m_tree->AddView(view, QString()), -4);
        QCOMPARE(Rows(), rows);
    }
    QCOMPARE(TestFiles::ReadAll(ViewDataManager::ViewFilePath()), views);
    QCOMPARE(TestFiles::ReadAll(ViewDataManager::GroupFilePath()), groups);

    // What the tree shows is what the next start reads.
    m_store->RemoveViewListCtrl(m_tree);
    // The same restart as in Reload(), without sizing or showing the tree, since only the texts of
    // its rows are read.
    ViewDataManager::ReleaseInstance();
    m_store = ViewDataManager::GetInstance();
    m_tree = m_store->CreateViewListCtrl(m_page.get(), 0);
    m_tree->expandAll();
    QCOMPARE(Rows(), rows);
}

void TestQViewListCtrl::aDeleteHalfWrittenShowsWhatARestartReads()
{
    m_store->MoveViewToGroup(0, 1, 2);
    // A view of sixteen windows makes the view file larger than the group file.
    ViewItemData wall = View(QStringLiteral("Wall"));
    wall.stSplitInfo = QWndManager::GetNormalSplit(16);
    // A, B and C have 0 to 2, so the new view gets 3.
    QCOMPARE(m_store->AddView(wall, QString()), 3);
    // Taken with all four views listed. A view's id fills four bytes in this file, so the group
    // file without one view is exactly size - 4 bytes long and just fits the limit, while the file
    // as it was is four bytes too long.
    const QByteArray groups = TestFiles::ReadAll(ViewDataManager::GroupFilePath());
    m_env->Boxes().Clear();
    {
        // The group file without the view fits, the view file and the group file as it was do not: the
        // delete reaches the group file only, and it cannot be taken back there.
        const FileSizeLimit full(rlim_t(groups.size() - 4));
        QVERIFY(full.IsSet());
        PickMenuEntry(QStringLiteral("Delete Item"));
        OpenMenuOn(m_tree->topLevelItem(0)->child(0));
        // The question before the delete is a message box too, so the wait goes on until the last
        // text is the one about saving. Asking for an empty list first avoids reading a last text
        // that does not exist.
        QTRY_VERIFY(!m_env->Boxes().Shown().isEmpty()
                    && m_env->Boxes().LastText().startsWith(QStringLiteral("The views are not saved")));
    }
    const QStringList rows = Rows();
    QCOMPARE(rows, QStringList({"Default Group", "Default Group/B", "Default Group/Wall", "Lobby", "Lobby/C", "New Group"}));
    // The view's record is still in its file, as one no group lists: kept and counted, as a restart reads it.
    QCOMPARE(m_store->GetViewCount(), 4);
    // The limit ended with the block above, so the restart works on the files just as the
    // half-done delete left them.
    Reload();
    QCOMPARE(Rows(), rows);
    QCOMPARE(m_store->GetViewCount(), 4);
}

void TestQViewListCtrl::groupsPastTheEightiethKeepIdsOfTheirOwn()
{
    // The operator adds 85 groups through the new-group dialog, with "Save and Continue".
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* shown) {
        auto* dialog = qobject_cast<QAddGroup*>(shown);
        if (dialog == nullptr)
            return int(QDialog::Rejected);
        // G1 to G84 are saved with the dialog kept open, and G85 ends it with Ok.
        for (int i = 1; i < 85; ++i) {
            dialog->NameEdit()->setText(QStringLiteral("G%1").arg(i));
            dialog->GetButton(LXGUI::LXCustomDialog::Other)->click();
        }
        dialog->NameEdit()->setText(QStringLiteral("G85"));
        dialog->GetButton(LXGUI::LXCustomDialog::Ok)->click();
        return int(QDialog::Accepted);
    });
    QTreeWidgetItem* entry = m_tree->topLevelItem(m_tree->topLevelItemCount() - 1);
    QTest::mouseClick(m_tree->viewport(), Qt::LeftButton, Qt::NoModifier, m_tree->visualItemRect(entry).center());
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The default group, "Lobby" and the 85 new ones.
    QCOMPARE(m_store->GetViewGroupNames().size(), 87);
    QVERIFY(GroupRow(QStringLiteral("G85")) != nullptr);

    // Rename, delete and move act on the group the operator chose, and on it alone.
    Rename(GroupRow(QStringLiteral("G84")), QStringLiteral("Change Group Name"), QStringLiteral("Gate"));
    PickMenuEntry(QStringLiteral("Delete Group"));
    OpenMenuOn(GroupRow(QStringLiteral("G85")));
    QTRY_VERIFY(GroupRow(QStringLiteral("G85")) == nullptr);
    // Moves A into a group past the 80th. If ids were shared there, the view would turn up under
    // another group or under several.
    PickMenuEntry(QStringLiteral("Move to Group"), QStringLiteral("G83"));
    OpenMenuOn(m_tree->topLevelItem(0)->child(0));
    QTRY_COMPARE(GroupRow(QStringLiteral("G83"))->childCount(), 1);
    const QStringList rows = Rows();
    // "G84" has become "Gate" in its old place, "G85" is gone, and G83 alone has a child. The rows
    // from G78 on cover both sides of the 80th group.
    QCOMPARE(rows.mid(rows.indexOf(QStringLiteral("G78"))),
             QStringList({"G78", "G79", "G80", "G81", "G82", "G83", "G83/A", "Gate", "New Group"}));
    // Looks through the whole tree for A, so a second copy under an earlier group would be found
    // as well.
    QCOMPARE(rows.filter(QStringLiteral("/A")), QStringList({"G83/A"}));
    QStringList names = m_store->GetViewGroupNames();
    QCOMPARE(names.mid(names.size() - 3), QStringList({"G82", "G83", "Gate"}));

    // The next start reads the same.
    Reload();
    QCOMPARE(Rows(), rows);
}

void TestQViewListCtrl::groupsOfAnOlderFileSharingAnIdAreToldApart()
{
    // An earlier version gave every group past the 80th the id 2147483647: here "Yard" and "Gate" share it.
    QByteArray bytes;
    {
        // Writes the group file by hand: the number of groups, then for each its id, the number of
        // its views, its name and the ids of these views. The default group lists view 0, "Yard" 1
        // and "Gate" 2.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << quint32(3);
        out << qint32(0) << qint32(1) << QStringLiteral("Default Group") << qint32(0);
        out << qint32(ViewDataManager::NoFreeId) << qint32(1) << QStringLiteral("Yard") << qint32(1);
        out << qint32(ViewDataManager::NoFreeId) << qint32(1) << QStringLiteral("Gate") << qint32(2);
    }
    // Replaces the group file under a running store, which is why "Lobby" is missing after the
    // reload. The view file is untouched, so the ids still lead to A, B and C.
    QVERIFY(TestFiles::WriteAll(ViewDataManager::GroupFilePath(), bytes));
    Reload();
    QCOMPARE(Rows(), QStringList({"Default Group", "Default Group/A", "Yard", "Yard/B", "Gate", "Gate/C", "New Group"}));

    // Takes the second of the two groups on purpose: a search by the shared id that stops at the
    // first hit would rename "Yard" and move A there.
    Rename(GroupRow(QStringLiteral("Gate")), QStringLiteral("Change Group Name"), QStringLiteral("Gate House"));
    PickMenuEntry(QStringLiteral("Move to Group"), QStringLiteral("Gate House"));
    OpenMenuOn(m_tree->topLevelItem(0)->child(0));
    QTRY_COMPARE(GroupRow(QStringLiteral("Gate House"))->childCount(), 2);
    const QStringList rows = Rows();
    QCOMPARE(rows, QStringList({"Default Group", "Yard", "Yard/B", "Gate House", "Gate House/C", "Gate House/A", "New Group"}));
    // The second restart shows that the two groups also stay apart in the file written by the
    // rename and the move.
    Reload();
    QCOMPARE(Rows(), rows);
}

// The test class is declared in this source file and not in a header, so the generated moc code
// has to be included after it.
QTEST_MAIN(TestQViewListCtrl)
#include "tst_qviewlistctrl.moc"
