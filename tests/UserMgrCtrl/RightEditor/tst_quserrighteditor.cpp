// The user editor against the user store: the password rules, an untouched password kept, a role change
// kept out of the file until saved and undone by Cancel and by closing the page, the locked built-in administrator and logged-in user, and a
// write the store refuses.

#include <memory>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "UserMgrCtrl/RightEditor/quserrighteditor.h"
#include "UserMgrCtrl/baselineedit.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/usermgrstore.h"
#include "support/filesizelimit.h"

using namespace UserMgrStore;

// init() gives every test the roles Guards and Office and the user bob, but nobody is logged in at
// that point. The login happens in NewEditor(), so that a test can choose who is logged in before
// the editor is built.
class TestUserRightEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void passwordRules_data();
    void passwordRules();
    void untouchedPasswordIsKept();
    void touchedPasswordFieldsNeedANewPassword_data();
    void touchedPasswordFieldsNeedANewPassword();
    void roleChangeIsUndone_data();
    void roleChangeIsUndone();
    void protectedUsersAreLocked_data();
    void protectedUsersAreLocked();
    void refusedWriteKeepsEditMode();
    void unwrittenSaveNamesTheStore();
    void refusedFirstSaveOfNewUserIsRetried();

private:
    OrbSdk::IORBSDKUserManager* Users() const { return m_login->users; }
    MessageBoxAnswerer& Boxes() { return m_login->env.Boxes(); }
    // Logs in first, then builds the editor as a child of a new m_window, which owns both it and
    // m_other. The returned pointer ends with that window. The window is made active because a
    // field can hold the keyboard focus just in an active window, and the password fields react to
    // focus.
    QUserRightEditor* NewEditor(const char* loginName = "admin")
    {
        m_login->LogInAtComponent(loginName);
        m_window.reset(new QWidget);
        auto* editor = new QUserRightEditor(m_window.get());
        m_other = new QLineEdit(m_window.get());
        m_window->resize(1100, 850);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        return editor;
    }
    // Types into a field as the operator does: focus in, keys, focus out.
    void Type(QLineEdit* field, const QString& text)
    {
        // The password fields empty themselves when they gain the focus, so the keys must not be
        // sent before it has arrived.
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        QTest::keyClicks(field, text);
        // Moves the focus to a field outside the editor, so that the typed field sees its
        // focus-out before the test clicks Save.
        m_other->setFocus();
        QTRY_VERIFY(m_other->hasFocus());
    }

    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<QWidget> m_window;
    // Belongs to m_window and is gone once that is reset.
    QLineEdit* m_other = nullptr;
    int m_guards = -1;
    int m_office = -1;
    int m_bob = -1;
};

void TestUserRightEditor::init()
{
    m_login.reset(new LoginFixture);
    m_guards = AddRole(Users(), "Guards", 1 | 2 | 4);
    // Guards and Office share right 1 alone, so a change between them visibly alters the rights on
    // offer.
    m_office = AddRole(Users(), "Office", 1 | 128);
    m_bob = AddUser(Users(), "bob", m_guards, 1 | 2 | 4);
    // Comes after the rights, since the check value of a login covers them.
    m_login->SetPassword("bob", "Guard2024");
}

void TestUserRightEditor::cleanup()
{
    // Closing the page takes back an unsaved role change in the store, so the store in m_login has
    // to exist until the window is gone.
    m_window.reset();
    m_login.reset();
}

void TestUserRightEditor::passwordRules_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    // An empty message marks a password that must be accepted.
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << QString() << QString() << QStringLiteral("Password can not be empty.");
    // One character short of the minimum of 8, yet with letters, a digit and a matching
    // confirmation, so the length alone is at fault.
    QTest::newRow("seven") << QStringLiteral("abcdef1") << QStringLiteral("abcdef1")
                           << QStringLiteral("Password should not be less than 8 letters!");
    QTest::newRow("not confirmed") << QStringLiteral("abcdefg1") << QStringLiteral("abcdefg2")
                                   << QStringLiteral("Passwords are not same.");
    // Long enough and confirmed, but made of lower-case letters alone.
    QTest::newRow("one class") << QStringLiteral("abcdefgh") << QStringLiteral("abcdefgh")
                               << QStringLiteral("Please enter 2 different types of character/number or symbol!");
    // Upper and lower case count as two different types, so no digit or symbol is needed.
    QTest::newRow("upper and lower") << QStringLiteral("abcdEFGH") << QStringLiteral("abcdEFGH") << QString();
    QTest::newRow("letters and digit") << QStringLiteral("abcdefg1") << QStringLiteral("abcdefg1") << QString();
}

void TestUserRightEditor::passwordRules()
{
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    // With "User 1" and "User 3" taken, the first free name is "User 2".
    AddUser(Users(), "User 1", m_guards, 1);
    AddUser(Users(), "User 3", m_guards, 1);
    QUserRightEditor* editor = NewEditor();
    editor->BeginAdd(m_office);
    const QUserRightEditor::Form& form = editor->GetForm();
    QCOMPARE(form.edtName->text(), QStringLiteral("User 2"));
    QCOMPARE(form.comboRole->currentText(), QStringLiteral("Office"));
    // A new user starts with every menu right of its role.
    QVERIFY(RightBox(form.wndMenuRightChk, 0)->isChecked());
    // Office holds 1 | 128, so two boxes are offered, not those of every module.
    QCOMPARE(form.wndMenuRightChk->Widgets().size(), 2);
    // The "empty" row leaves both fields untouched, so it tests Save on a form where no password
    // was ever entered.
    if (!password.isEmpty())
        Type(form.edtPassWord, password);
    if (!confirm.isEmpty())
        Type(form.edtConfirm, confirm);
    Boxes().Clear();
    form.btnSave->click();
    if (!message.isEmpty()) {
        QCOMPARE(Boxes().LastText(), message);
        QVERIFY(editor->IsEditing());
        return;
    }
    QVERIFY(Boxes().Shown().isEmpty());
    QVERIFY(!editor->IsEditing());
    // Logging in under the proposed name shows that the typed password reached the store together
    // with the user.
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("User 2"), password.toUtf8()), 0);
    QCOMPARE(LogEntries(m_login->log, 19), QStringList(QStringLiteral("Add User|User 2")));
}

void TestUserRightEditor::untouchedPasswordIsKept()
{
    OrbSdk::UserInfo before;
    QCOMPARE(Users()->GetUserInfo(m_bob, &before), 0);
    QUserRightEditor* editor = NewEditor();
    editor->SelectUser(m_bob);
    editor->BeginEdit();
    QCOMPARE(editor->GetForm().edtPassWord->text(), BaseLineEdit::Placeholder());
    editor->GetForm().edtRemark->setPlainText(QStringLiteral("night shift"));
    editor->GetForm().btnSave->click();
    QVERIFY(!editor->IsEditing());
    OrbSdk::UserInfo after;
    QCOMPARE(Users()->GetUserInfo(m_bob, &after), 0);
    // The "2.0" form takes a fresh random seed at each encryption, so equal bytes show that the
    // stored form was left alone and not made anew, even from the same password.
    QCOMPARE(QByteArray(after.pwd), QByteArray(before.pwd));
    QCOMPARE(QByteArray(after.desc), QByteArray("night shift"));
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("bob"), "Guard2024"), 0);
    // Entries of this kind record added users, so an edit must leave none.
    QVERIFY(LogEntries(m_login->log, 19).isEmpty());
}

void TestUserRightEditor::touchedPasswordFieldsNeedANewPassword_data()
{
    QTest::addColumn<bool>("confirmOnly");
    QTest::newRow("password field") << false;
    // Touching the confirmation alone also counts as starting a new password.
    QTest::newRow("confirmation only") << true;
}

void TestUserRightEditor::touchedPasswordFieldsNeedANewPassword()
{
    QFETCH(bool, confirmOnly);
    QUserRightEditor* editor = NewEditor();
    editor->SelectUser(m_bob);
    editor->BeginEdit();
    QLineEdit* field = confirmOnly ? editor->GetForm().edtConfirm : editor->GetForm().edtPassWord;
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    // Gaining the focus removed the placeholder, so the field is now empty and can no longer pass
    // for untouched.
    QVERIFY(field->text().isEmpty());
    editor->GetForm().btnSave->click();
    // The old password is not silently kept here: once a field was touched, a new one is required.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Password can not be empty."));
    QVERIFY(editor->IsEditing());
}

void TestUserRightEditor::roleChangeIsUndone_data()
{
    QTest::addColumn<bool>("closePage");
    QTest::newRow("cancel") << false;
    QTest::newRow("page closed") << true;
}

void TestUserRightEditor::roleChangeIsUndone()
{
    QFETCH(bool, closePage);
    QUserRightEditor* editor = NewEditor();
    editor->SelectUser(m_bob);
    editor->BeginEdit();
    const QString config = m_login->env.ConfigDir();
    const QByteArray stored = StoreFile(config);
    // Makes sure that bob is already in the file; otherwise the comparisons with it below would
    // prove little.
    QVERIFY(stored.contains("name=\"bob\""));
    QComboBox* roles = editor->GetForm().comboRole;
    roles->setFocus();
    QTRY_VERIFY(roles->hasFocus());
    // Moves the role from Guards to the next entry, Office, as the operator's keyboard would.
    QTest::keyClick(roles, Qt::Key_Down);
    QCOMPARE(roles->currentText(), QStringLiteral("Office"));
    // The channel rights window reads the role from the store, so the change is there at once, but only in
    // memory: a client that ended now would find bob as he was, and let him in.
    QCOMPARE(RoleOf(Users(), m_bob), m_office);
    QCOMPARE(StoreFile(config), stored);
    QCOMPARE(FreshStoreLogin(config, "bob", "Guard2024"), 0);
    // Only the rights the new role allows are offered: live view and log.
    QCOMPARE(editor->GetForm().wndMenuRightChk->Widgets().size(), 2);
    if (closePage) {
        // Deletes the editor in the middle of an edit. Its pointer is invalid from here on, so the
        // checks after this branch ask the store and the file.
        m_window.reset();
    } else {
        editor->GetForm().btnCancel->click();
        QCOMPARE(Boxes().LastText(), QStringLiteral("Exit without save?"));
        QVERIFY(!editor->IsEditing());
        QCOMPARE(editor->CurrentRoleId(), m_guards);
    }
    QCOMPARE(RoleOf(Users(), m_bob), m_guards);
    QCOMPARE(StoreFile(config), stored);
    // The role went there and back in memory, and bob's check value has to fit his record again,
    // or his correct password would be refused.
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("bob"), "Guard2024"), 0);
    QCOMPARE(FreshStoreLogin(config, "bob", "Guard2024"), 0);
}

void TestUserRightEditor::protectedUsersAreLocked_data()
{
    QTest::addColumn<QByteArray>("user");
    QTest::addColumn<QByteArray>("loggedIn");
    QTest::newRow("built-in administrator") << QByteArray("admin") << QByteArray("admin");
    QTest::newRow("logged-in user") << QByteArray("bob") << QByteArray("bob");
}

void TestUserRightEditor::protectedUsersAreLocked()
{
    QFETCH(QByteArray, user);
    QFETCH(QByteArray, loggedIn);
    // In both rows the user edited is also the one logged in, so bob's row shows the lock on a
    // user who is not the built-in administrator.
    QUserRightEditor* editor = NewEditor(loggedIn.constData());
    editor->SelectUser(Users()->GetUserIdByName(user.constData()));
    editor->BeginEdit();
    const QUserRightEditor::Form& form = editor->GetForm();
    QVERIFY(editor->IsEditing());
    QVERIFY(!form.edtName->isEnabled());
    QVERIFY(!form.comboRole->isEnabled());
    QVERIFY(!form.edtRemark->isEnabled());
    QVERIFY(!form.chkAll->isEnabled());
    QVERIFY(!RightBox(form.wndMenuRightChk, 0)->isEnabled());
    // The password stays open to change, the one thing a protected user may still alter on this
    // form.
    QVERIFY(form.edtPassWord->isEnabled());
    QVERIFY(form.edtConfirm->isEnabled());
    QVERIFY(!form.wndChannelRight->GetTree()->IsEditable());
}

void TestUserRightEditor::refusedWriteKeepsEditMode()
{
    QUserRightEditor* editor = NewEditor();
    editor->SelectUser(m_bob);
    editor->BeginEdit();
    // Set up after BeginEdit(), so it counts just what the save emits.
    QSignalSpy finished(editor, &QUserRightEditor::SignalEditFinished);
    // Another session removed the user meanwhile: the store refuses the save.
    QCOMPARE(Users()->DeleteUser(m_bob), 0);
    editor->GetForm().edtRemark->setPlainText(QStringLiteral("night shift"));
    editor->GetForm().btnSave->click();
    // This text stands for a change the store rejects; a file that cannot be written is reported
    // with the StoreNotWritten() one.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Save failed."));
    QVERIFY(editor->IsEditing());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(editor->GetForm().edtRemark->toPlainText(), QStringLiteral("night shift"));
}

void TestUserRightEditor::unwrittenSaveNamesTheStore()
{
    QUserRightEditor* editor = NewEditor();
    editor->SelectUser(m_bob);
    editor->BeginEdit();
    const QString config = m_login->env.ConfigDir();
    const QByteArray stored = StoreFile(config);
    editor->GetForm().edtRemark->setPlainText(QStringLiteral("night shift"));
    {
        // The disk takes no file larger than the store is now.
        const FileSizeLimit limit(rlim_t(stored.size()));
        // Makes sure that the limit is really in force: the longer remark pushes the file past its
        // old size, and the write must fail. The limit ends with the block.
        QVERIFY(limit.IsSet());
        editor->GetForm().btnSave->click();
    }
    QVERIFY2(Boxes().LastText().startsWith(StoreNotWritten("user", config)), qPrintable(Boxes().LastText()));
    QVERIFY(editor->IsEditing());
    QCOMPARE(StoreFile(config), stored);

    // Once the disk takes it, the same form saves.
    Boxes().Clear();
    // The remark is not entered again, so the retry saves what the form kept through the failure.
    editor->GetForm().btnSave->click();
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QVERIFY(!editor->IsEditing());
    QVERIFY(StoreFile(config).contains("night shift"));
}

void TestUserRightEditor::refusedFirstSaveOfNewUserIsRetried()
{
    QUserRightEditor* editor = NewEditor();
    editor->BeginAdd(m_office);
    const QUserRightEditor::Form& form = editor->GetForm();
    // The name can be set directly, while the passwords go through Type() because their fields
    // depend on focus.
    form.edtName->setText(QStringLiteral("carol"));
    Type(form.edtPassWord, QStringLiteral("Night2024"));
    Type(form.edtConfirm, QStringLiteral("Night2024"));
    QSignalSpy finished(editor, &QUserRightEditor::SignalEditFinished);
    const QString config = m_login->env.ConfigDir();
    // Read after BeginAdd() but before the first save, so the file must come out of the refused
    // save without carol.
    const QByteArray stored = StoreFile(config);
    {
        const FileSizeLimit limit(rlim_t(stored.size()));
        QVERIFY(limit.IsSet());
        form.btnSave->click();
    }
    QVERIFY2(Boxes().LastText().startsWith(StoreNotWritten("user", config)), qPrintable(Boxes().LastText()));
    QVERIFY(editor->IsEditing());
    QCOMPARE(StoreFile(config), stored);

    // The prompt says "save again": the same form then adds the user.
    Boxes().Clear();
    // The passwords are not typed again: the form has to keep them through the failure, and the
    // login with "Night2024" below shows that it did.
    form.btnSave->click();
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QVERIFY(!editor->IsEditing());
    // One signal for two clicks on Save: the refused one must not report an end.
    QCOMPARE(finished.count(), 1);
    const int carol = Users()->GetUserIdByName("carol");
    QVERIFY(carol >= 0);
    // The editor has to hold the id the user got from the successful save, or a following edit
    // would go to the wrong record.
    QCOMPARE(editor->CurrentUserId(), carol);
    QVERIFY(StoreFile(config).contains("carol"));
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("carol"), "Night2024"), 0);
    // The refused attempt leaves no entry, so the log tells of one added user.
    QCOMPARE(LogEntries(m_login->log, 19), QStringList(QStringLiteral("Add User|carol")));
}

// Widgets and keyboard focus need a full QApplication, which this main creates.
QTEST_MAIN(TestUserRightEditor)
#include "tst_quserrighteditor.moc"
