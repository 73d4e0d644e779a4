// The user and role window against the user store: the tree of roles and users, the delete guards, the
// deletions written to the file and the operation log of them, the search rules, the tree after an add and after a cancelled add, and the
// left column of an operator outside the built-in administrator role.

#include <memory>

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/quserrolewnd.h"
#include "UserMgrCtrl/usermgrstore.h"
#include "lxgui/lxsearchedit.h"
#include "support/filesizelimit.h"

using namespace UserMgrStore;

namespace {
// "role: user, user" per role row, hidden rows left out.
QStringList Shown(QTreeWidget* tree)
{
    // A hidden role is skipped together with its users. A role with no visible user still gives a
    // row, with a space after the colon, as in "Office: ".
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* role = tree->topLevelItem(i);
        if (role->isHidden())
            continue;
        QStringList users;
        for (int j = 0; j < role->childCount(); ++j) {
            if (!role->child(j)->isHidden())
                users << role->child(j)->text(0);
        }
        rows << role->text(0) + QStringLiteral(": ") + users.join(QStringLiteral(", "));
    }
    return rows;
}

// The match is case-sensitive and covers roles and users alike, so "admin", "Admin" and "ADMIN"
// are different names. Where a role and a user share a name, the first match is returned; a test
// that needs a certain one must check the parent. Null means that no such row exists.
QTreeWidgetItem* Find(QTreeWidget* tree, const QString& name)
{
    const QList<QTreeWidgetItem*> items = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return items.isEmpty() ? nullptr : items.first();
}
} // namespace

// Drives the user and role window through its buttons, tree and search field, and checks each
// result in the tree, the user store, the message boxes and the operation log. Every test starts
// from the accounts that init() adds to the built-in ones. NewWindow() logs an operator in and
// then builds the window, and Shown() turns the visible tree into text that can be compared.
// Message boxes are answered by the fixture, so a click that raises one returns without a person.
class TestUserRoleWnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void listsRolesWithTheirUsers();
    void deleteGuards_data();
    void deleteGuards();
    void deletionsRebuildAndLog();
    void search_data();
    void search();
    void treeAfterAddAndCancelledAdd();
    void nonAdministratorCannotUseTheList();
    void hoverEditButtonFollowsTheRow();
    void contextMenuFromMouseOnly();

private:
    OrbSdk::IORBSDKUserManager* Users() const { return m_login->users; }
    MessageBoxAnswerer& Boxes() { return m_login->env.Boxes(); }
    // Logs in before building the window, since the operator decides whether the left column can
    // be used. The default, keeper, belongs to the administrator role without being the built-in
    // user, so the guard for the logged-in user can be tested apart from the one for the built-in
    // user. The window is a child of m_window and is deleted with it.
    QUserRoleWnd* NewWindow(const char* loginName = "keeper")
    {
        m_login->LogInAtComponent(loginName);
        m_window.reset(new QWidget);
        auto* wnd = new QUserRoleWnd(m_window.get());
        m_window->resize(1200, 800);
        wnd->resize(1200, 800);
        m_window->show();
        return wnd;
    }
    QTreeWidget* Tree(QUserRoleWnd* wnd) const { return wnd->GetForm().treeUserRole; }

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<QWidget> m_window;
};

// Guards holds Alice and bob, Office holds carol and ADMIN, and the role Admin stays empty. Admin
// and ADMIN differ from the built-in names by case alone, which the delete and search tests rely
// on.
void TestUserRoleWnd::init()
{
    m_login.reset(new LoginFixture);
    AddUser(Users(), "keeper", Users()->GetRoleIdByName("admin"), 0xFFFF);
    const int guards = AddRole(Users(), "Guards", 1);
    const int office = AddRole(Users(), "Office", 1);
    AddRole(Users(), "Admin", 1);
    AddUser(Users(), "Alice", guards, 1);
    AddUser(Users(), "bob", guards, 1);
    AddUser(Users(), "carol", office, 1);
    AddUser(Users(), "ADMIN", office, 1);
}

void TestUserRoleWnd::cleanup()
{
    // The window goes first, while the login and user store it works on still exist.
    m_window.reset();
    m_login.reset();
}

void TestUserRoleWnd::listsRolesWithTheirUsers()
{
    QUserRoleWnd* wnd = NewWindow();
    // Roles and users appear in the order they were added, after the built-in ones, and a role
    // without users keeps its row.
    QCOMPARE(Shown(Tree(wnd)), QStringList({QStringLiteral("admin: admin, keeper"), QStringLiteral("Guards: Alice, bob"),
                                            QStringLiteral("Office: carol, ADMIN"), QStringLiteral("Admin: ")}));
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("admin"));
    QCOMPARE(wnd->GetForm().lblSubTitle->text(), QStringLiteral("Role Info"));
    QVERIFY(!wnd->GetForm().wndRole->isHidden());
    QVERIFY(wnd->GetForm().wndUser->isHidden());
    QVERIFY(wnd->GetForm().wndLeft->isEnabled());

    // Selecting a user row swaps the role page for the user page and loads that user into it.
    Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("carol")));
    QCOMPARE(wnd->GetForm().lblSubTitle->text(), QStringLiteral("User Info"));
    QVERIFY(!wnd->GetForm().wndUser->isHidden());
    QCOMPARE(wnd->GetForm().wndUser->CurrentUserId(), Users()->GetUserIdByName("carol"));
}

void TestUserRoleWnd::deleteGuards_data()
{
    // An empty refusal means that the deletion must go through. The same item name can stand for a
    // role or a user; the row's tag tells which.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("built-in role") << QStringLiteral("admin") << QStringLiteral("Admin role can not be deleted.");
    QTest::newRow("built-in user") << QStringLiteral("admin") << QStringLiteral("Admin user can not be deleted.");
    QTest::newRow("logged-in user") << QStringLiteral("keeper") << QStringLiteral("Login user can not be delete!");
    QTest::newRow("role in other case") << QStringLiteral("Admin") << QString();
    QTest::newRow("user in other case") << QStringLiteral("ADMIN") << QString();
}

void TestUserRoleWnd::deleteGuards()
{
    QFETCH(QString, item);
    QFETCH(QString, refusal);
    QUserRoleWnd* wnd = NewWindow();
    // Tags of user rows must contain "user" and those of role rows must not, or the wrong row of
    // the tree is picked.
    const bool userRow = QByteArray(QTest::currentDataTag()).contains("user");
    QTreeWidgetItem* target = nullptr;
    // "admin" matches both a role and a user; only a user row has a parent.
    for (QTreeWidgetItem* candidate : Tree(wnd)->findItems(item, Qt::MatchExactly | Qt::MatchRecursive)) {
        if ((candidate->parent() != nullptr) == userRow)
            target = candidate;
    }
    QVERIFY(target);
    Tree(wnd)->setCurrentItem(target);
    // Counts the name, case-sensitively, in the visible tree. "admin" is found 2 times, as role
    // and as user, and must still be found 2 times after a refusal; "Admin" goes from 1 to 0 when
    // its role is deleted.
    const int rows = Shown(Tree(wnd)).join(QLatin1Char(',')).count(item);
    // Forgets earlier boxes, so those checked below come from this click.
    Boxes().Clear();
    wnd->GetForm().btnDel->click();
    QVERIFY(!Boxes().Shown().isEmpty());
    if (!refusal.isEmpty()) {
        QCOMPARE(Boxes().LastText(), refusal);
        QCOMPARE(Boxes().Shown().last().buttons, 0x4000);
        QCOMPARE(Shown(Tree(wnd)).join(QLatin1Char(',')).count(item), rows);
    } else {
        // A confirmation offers two buttons where a refusal offers one. With no answer queued, the
        // fixture accepts, so the deletion goes ahead.
        QCOMPARE(Boxes().Shown().last().buttons, 0x400 | 0x2000);
        QCOMPARE(Shown(Tree(wnd)).join(QLatin1Char(',')).count(item), rows - 1);
    }
}

void TestUserRoleWnd::deletionsRebuildAndLog()
{
    // Writes the accounts to the file before anything is deleted, so the manager opened on it
    // later has a known starting point.
    QCOMPARE(Users()->SaveUsers(0), 0);
    QUserRoleWnd* wnd = NewWindow();
    // Collapsed on purpose: finding Office expanded after the deletion shows that the window
    // opened it to make it current.
    Find(Tree(wnd), QStringLiteral("Office"))->setExpanded(false);
    Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("carol")));
    wnd->GetForm().btnDel->click();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete User \"carol\" ?"));
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("Office"));
    QVERIFY(Tree(wnd)->currentItem()->isExpanded());

    // Rows are looked up by name again after each deletion, because pointers kept from before may
    // not survive the rebuilding of the tree.
    Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("Guards")));
    wnd->GetForm().btnDel->click();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete \"Guards\" role and all users under this role?"));
    QVERIFY(!Find(Tree(wnd), QStringLiteral("Guards")));
    QVERIFY(!Find(Tree(wnd), QStringLiteral("Alice")));
    // Deleting a role deletes its users from the store too, and the selection falls back to the
    // built-in role.
    QCOMPARE(Users()->GetUserIdByName("bob"), -1);
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("admin"));

    // The only user entry is carol's: Alice and bob, who went with their role, are covered by the
    // single entry for Guards.
    QCOMPARE(LogEntries(m_login->log, 20), QStringList(QStringLiteral("Delete User|carol")));
    QCOMPARE(LogEntries(m_login->log, 18), QStringList(QStringLiteral("Delete Role|Guards")));
    {
        // The deletions are in the file: the next start lets none of them in again.
        OrbSdk::CORBSDKUserManager next(m_login->env.ConfigDir().toLocal8Bit().toStdString());
        QCOMPARE(next.GetUserIdByName("carol"), -1);
        QCOMPARE(next.GetUserIdByName("bob"), -1);
        QCOMPARE(next.GetRoleIdByName("Guards"), -1);
        // Finding keeper shows that the file was really read; without it, the -1 results above
        // would also hold for an empty store.
        QVERIFY(next.GetUserIdByName("keeper") > 0);
    }

    // A deletion the disk refuses is undone and told, and not logged.
    {
        // The limit makes writing the user file fail. It exists only within this block, so the
        // checks below run without it.
        const FileSizeLimit limit(1);
        QVERIFY(limit.IsSet());
        Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("ADMIN")));
        wnd->GetForm().btnDel->click();
    }
    QCOMPARE(Boxes().LastText(), QStringLiteral("Delete failed."));
    QVERIFY(Find(Tree(wnd), QStringLiteral("ADMIN")));
    QVERIFY(Users()->GetUserIdByName("ADMIN") > 0);
    // Still the one entry for carol, so the failed deletion added none.
    QCOMPARE(LogEntries(m_login->log, 20).size(), 1);

    // A declined confirmation changes nothing.
    Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("Office")));
    // The answer has to be queued before the click, because the box is raised and answered while
    // click() runs.
    Boxes().QueueAnswer(0x2000);
    wnd->GetForm().btnDel->click();
    QVERIFY(Find(Tree(wnd), QStringLiteral("Office")));
    QCOMPARE(LogEntries(m_login->log, 18).size(), 1);
}

void TestUserRoleWnd::search_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("user in other case") << QStringLiteral("ALI") << QStringList(QStringLiteral("Guards: Alice"));
    // A role found by its own name does not bring its users along: carol and ADMIN stay hidden.
    QTest::newRow("role by own name") << QStringLiteral("fFi") << QStringList(QStringLiteral("Office: "));
    // Case is ignored and each row is judged on its own name. keeper is hidden under the matching
    // role admin, while Office stays visible because its user ADMIN matches.
    QTest::newRow("role and user") << QStringLiteral("admin")
                                   << QStringList({QStringLiteral("admin: admin"), QStringLiteral("Office: ADMIN"),
                                                   QStringLiteral("Admin: ")});
    QTest::newRow("cleared") << QString()
                             << QStringList({QStringLiteral("admin: admin, keeper"), QStringLiteral("Guards: Alice, bob"),
                                             QStringLiteral("Office: carol, ADMIN"), QStringLiteral("Admin: ")});
}

void TestUserRoleWnd::search()
{
    QFETCH(QString, text);
    QFETCH(QStringList, shown);
    QUserRoleWnd* wnd = NewWindow();
    LXGUI::LXSearchEdit* field = wnd->GetForm().edtSearch;
    // An earlier search for "bo" leaves rows hidden, so the second search must also bring rows
    // back. In the "cleared" case nothing is typed, and Return on the empty field has to show the
    // whole tree.
    QTest::keyClicks(field, QStringLiteral("bo"));
    QTest::keyClick(field, Qt::Key_Return);
    field->clear();
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(Shown(Tree(wnd)), shown);
}

void TestUserRoleWnd::treeAfterAddAndCancelledAdd()
{
    QUserRoleWnd* wnd = NewWindow();
    const QStringList before = Shown(Tree(wnd));
    Tree(wnd)->setCurrentItem(Find(Tree(wnd), QStringLiteral("bob")));

    // A role add started from a user, then cancelled: the tree stays, the user's page comes back.
    wnd->GetForm().btnAddRole->click();
    // The left column is locked while an add is in progress, so the selection cannot change under
    // the open editor.
    QVERIFY(!wnd->GetForm().wndLeft->isEnabled());
    QVERIFY(!wnd->GetForm().wndRole->isHidden());
    wnd->GetForm().wndRole->GetForm().btnCancel->click();
    QVERIFY(wnd->GetForm().wndLeft->isEnabled());
    QCOMPARE(Shown(Tree(wnd)), before);
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("bob"));
    QVERIFY(!wnd->GetForm().wndUser->isHidden());
    QVERIFY(wnd->GetForm().wndRole->isHidden());

    // A user added under bob's role and saved becomes current there.
    wnd->GetForm().btnAddUser->click();
    const QUserRightEditor::Form& form = wnd->GetForm().wndUser->GetForm();
    // The casts give the list one element type. The loop waits for the focus to arrive before
    // typing, so the keys reach a field that has already reacted to gaining it.
    for (QLineEdit* field : {static_cast<QLineEdit*>(form.edtPassWord), static_cast<QLineEdit*>(form.edtConfirm)}) {
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, QStringLiteral("Night2024"));
    }
    // click() does not move the focus, so it is taken off the confirmation field by hand before
    // saving.
    form.edtName->setFocus();
    form.btnSave->click();
    QVERIFY(wnd->GetForm().wndLeft->isEnabled());
    // No name was typed, so the new user carries the name the form proposed, and it lands in
    // Guards because bob was the current row.
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("User 1"));
    QCOMPARE(Tree(wnd)->currentItem()->parent()->text(0), QStringLiteral("Guards"));
    QCOMPARE(LogEntries(m_login->log, 19), QStringList(QStringLiteral("Add User|User 1")));
}

void TestUserRoleWnd::nonAdministratorCannotUseTheList()
{
    // bob belongs to Guards. The window still opens on the built-in role's page, but with the left
    // column disabled.
    QUserRoleWnd* wnd = NewWindow("bob");
    QVERIFY(!wnd->GetForm().wndLeft->isEnabled());
    QCOMPARE(Tree(wnd)->currentItem()->text(0), QStringLiteral("admin"));
    QVERIFY(!wnd->GetForm().wndRole->isHidden());
}

void TestUserRoleWnd::hoverEditButtonFollowsTheRow()
{
    QUserRoleWnd* wnd = NewWindow();
    QTreeWidget* tree = Tree(wnd);
    QPushButton* edit = wnd->GetForm().btnEdit;
    QTreeWidgetItem* bob = Find(tree, QStringLiteral("bob"));
    const QRect row = tree->visualItemRect(bob);
    QTest::mouseMove(tree->viewport(), row.center());
    QTRY_VERIFY(edit->isVisible());
    // The button's left edge lies 28 pixels in from the right edge of the viewport, whatever the
    // row's text. One pixel of vertical difference is allowed below because integer centres are
    // rounded.
    QCOMPARE(edit->x(), tree->viewport()->width() - 10 - 18);
    QVERIFY(qAbs(edit->geometry().center().y() - row.center().y()) <= 1);

    // A point near the bottom left lies below the last row, where there is nothing to edit, so the
    // button has to disappear.
    QTest::mouseMove(tree->viewport(), QPoint(5, tree->viewport()->height() - 5));
    QTRY_VERIFY(!edit->isVisible());

    // The button edits the row it stands on.
    QTest::mouseMove(tree->viewport(), row.center());
    QTRY_VERIFY(edit->isVisible());
    edit->click();
    // The window opened with the built-in role as current row, so the click has to select bob
    // itself before it starts the edit.
    QCOMPARE(tree->currentItem(), bob);
    QVERIFY(wnd->GetForm().wndUser->IsEditing());
    QVERIFY(!wnd->GetForm().wndLeft->isEnabled());
}

void TestUserRoleWnd::contextMenuFromMouseOnly()
{
    QUserRoleWnd* wnd = NewWindow();
    QTreeWidget* tree = Tree(wnd);
    QTreeWidgetItem* carol = Find(tree, QStringLiteral("carol"));
    tree->setCurrentItem(carol);
    const QPoint at = tree->visualItemRect(carol).center();

    // A context menu request from the keyboard must open nothing, even with a user row selected.
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &fromKeyboard);
    QVERIFY(!QApplication::activePopupWidget());

    // The menu runs modally: answer it from inside its loop, choosing Edit.
    QStringList entries;
    // sendEvent() below does not return until the menu is closed, so the timer is set first and
    // fires inside the menu's own event loop. If no menu is open, entries stays empty and the
    // comparison fails.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            entries << action->text();
        menu->actions().first()->trigger();
        // Triggering an action from code does not close its menu, so it is closed here to let
        // sendEvent() return.
        menu->close();
    });
    QContextMenuEvent fromMouse(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &fromMouse);
    QCOMPARE(entries, QStringList({QStringLiteral("Edit"), QStringLiteral("Delete")}));
    QVERIFY(wnd->GetForm().wndUser->IsEditing());
}

QTEST_MAIN(TestUserRoleWnd)
#include "tst_quserrolewnd.moc"
