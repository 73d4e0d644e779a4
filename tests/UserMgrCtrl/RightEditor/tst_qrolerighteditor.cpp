// The role editor against the user store over the simulated site: the provisional role of an add and its
// cancel, the input refusals, saving that narrows the role's users (who still log in), the operation log, the
// locked built-in administrator role, a write the store refuses, and a save the disk refuses.

#include <memory>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "UserMgrCtrl/RightEditor/qrolerighteditor.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/usermgrstore.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "support/filesizelimit.h"
#include "support/korvanetestenv.h"
#include "support/testfiles.h"
#include "support/treecheckbox.h"

using namespace UserMgrStore;

// The tests prepare roles and users directly in the store, drive an editor from NewEditor()
// through the widgets of its form, and read the outcome back from the store, the message boxes or
// the log. Two separate bit masks are in play. In menu rights 1 is live view, 2 playback and
// 0x4000 user management; in channel rights 16 goes with preview and 64 with playback.
class TestRoleRightEditor : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void addTakesFirstFreeNameAndCancelRemovesIt();
    void refusals_data();
    void refusals();
    void savingNarrowsUsersWhoStillLogIn();
    void addedRoleIsLoggedOnce();
    void builtInAdministratorRoleIsLocked();
    void refusedWriteKeepsEditMode();
    void unwrittenSaveLeavesFileAndLogins();
    void newRoleRefusedAtFirstSaveSavesOnRetry();
    void overlongRemarkIsReverted();
    void builtModulesAreOffered();
    void retickedLiveViewEditsPreviewAgain();

private:
    // A borrowed pointer, reached through m_live: usable between init() and cleanup().
    OrbSdk::IORBSDKUserManager* Users() const { return m_live->login.users; }
    // Collects the message boxes the editor shows. A test that expects none calls Clear() first,
    // so that earlier boxes do not count.
    MessageBoxAnswerer& Boxes() { return m_live->login.env.Boxes(); }
    // The editor is a child of m_window, so the returned pointer is borrowed: the next call or
    // cleanup() deletes it along with the window. The window is sized and shown because some tests
    // click inside the channel tree or compare grabbed button images.
    QRoleRightEditor* NewEditor()
    {
        m_window.reset(new QWidget);
        auto* editor = new QRoleRightEditor(m_window.get());
        m_window->resize(1100, 800);
        m_window->show();
        return editor;
    }

    std::unique_ptr<LivePlayFixture> m_live;
    // Declared after m_live, so it is also destroyed before it: the editor inside must not outlive
    // the store it works on.
    std::unique_ptr<QWidget> m_window;
    qint64 m_recorder = -1;
};

// The fixture comes first because Users() and Boxes() reach through it, and the recorder is added
// before the login, so the session starts with the device in place. A failed check here keeps the
// test function from running.
void TestRoleRightEditor::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    m_live->LogIn(true);
}

void TestRoleRightEditor::cleanup()
{
    // The window goes first, since the editor inside it still refers to the user store that the
    // fixture tears down.
    m_window.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestRoleRightEditor::addTakesFirstFreeNameAndCancelRemovesIt()
{
    AddRole(Users(), "Role 1", 1);
    // With "Role 1" and "Role 3" taken, the first free name is "Role 2": the gap is filled rather
    // than counting on to 4.
    const int role3 = AddRole(Users(), "Role 3", 1);
    QRoleRightEditor* editor = NewEditor();
    // Gives the cancelled add a role to return to.
    editor->SelectRole(role3);
    QStringList events;
    // The three signals write into one list, so the comparison at the end checks their order as
    // well as their arguments.
    connect(editor, &QRoleRightEditor::SignalEditStarted, [&] { events << QStringLiteral("started"); });
    connect(editor, &QRoleRightEditor::SignalAddCanceled, [&] { events << QStringLiteral("canceled"); });
    connect(editor, &QRoleRightEditor::SignalEditFinished,
            [&](int32_t role, int32_t user) { events << QStringLiteral("finished %1 %2").arg(role).arg(user); });

    editor->BeginAdd();
    QCOMPARE(editor->GetForm().edtName->text(), QStringLiteral("Role 2"));
    // BeginAdd() puts the role into the store before anything is saved, which is why Cancel has to
    // take it out again.
    QVERIFY(RoleNames(Users()).contains(QStringLiteral("Role 2")));
    // Every menu right is offered and ticked except user management.
    uint32_t rights = 0;
    QCOMPARE(Users()->GetRoleRights(editor->CurrentRoleId(), &rights), 0);
    QCOMPARE(rights & 0x4000u, 0u);
    QVERIFY(RightBox(editor->GetForm().wndMenuRightChk, 0)->isChecked());
    // RightBox() gives null for a right that is not offered, so this checks that the box is
    // absent, not just unticked. The position of a bit in GetModuleRights() is also the index of
    // its box.
    QVERIFY(!RightBox(editor->GetForm().wndMenuRightChk, UserRoleVudeve::GetModuleRights().indexOf(0x4000)));

    // The question is answered within the click, so the add is already undone when the next line
    // runs.
    editor->GetForm().btnCancel->click();
    QCOMPARE(Boxes().LastText(), QStringLiteral("Exit without save?"));
    QVERIFY(!RoleNames(Users()).contains(QStringLiteral("Role 2")));
    QCOMPARE(editor->CurrentRoleId(), role3);
    // The cancel is reported before the end of the edit, and the end names the role selected
    // before the add. The user argument is -1, as no user is involved.
    QCOMPARE(events, QStringList({QStringLiteral("started"), QStringLiteral("canceled"),
                                  QStringLiteral("finished %1 -1").arg(role3)}));
    QVERIFY(!editor->IsEditing());
}

void TestRoleRightEditor::refusals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("clearRights");
    // An empty message marks a row that must be saved; otherwise it is the exact text of the
    // refusal.
    QTest::addColumn<QString>("message");
    QTest::newRow("empty name") << QString() << false << QStringLiteral("Role name can not be empty.");
    QTest::newRow("another role's name") << QStringLiteral("Guards") << false << QStringLiteral("Role name existed.");
    QTest::newRow("no menu right") << QStringLiteral("Office") << true
                                   << QStringLiteral("Please select at least 1 menu right.");
    // The role being edited must not count as a holder of its own name, or no role could be saved
    // without renaming it.
    QTest::newRow("own name") << QStringLiteral("Office") << false << QString();
    // Names are compared by case: "GUARDS" may stand beside "Guards".
    QTest::newRow("other case") << QStringLiteral("GUARDS") << false << QString();
}

void TestRoleRightEditor::refusals()
{
    QFETCH(QString, name);
    QFETCH(bool, clearRights);
    QFETCH(QString, message);
    AddRole(Users(), "Guards", 1);
    // Two rights out of those offered make the partial set from which Check All starts.
    const int office = AddRole(Users(), "Office", 1 | 2);
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(office);
    editor->BeginEdit();
    editor->GetForm().edtName->setText(name);
    if (clearRights) {
        // Check All ticks every box from a partial set, then clears them all.
        editor->GetForm().chkAll->click();
        QCOMPARE(editor->GetForm().chkAll->checkState(), Qt::Checked);
        editor->GetForm().chkAll->click();
        QCOMPARE(editor->GetForm().chkAll->checkState(), Qt::Unchecked);
    }
    // Drops earlier boxes, so that an empty list below means the save itself asked nothing.
    Boxes().Clear();
    editor->GetForm().btnSave->click();
    if (message.isEmpty()) {
        QVERIFY(Boxes().Shown().isEmpty());
        QVERIFY(!editor->IsEditing());
        QVERIFY(RoleNames(Users()).contains(name));
    } else {
        QCOMPARE(Boxes().LastText(), message);
        QVERIFY(editor->IsEditing());
        // A refusal leaves the rejected name in the field for the operator to correct.
        QCOMPARE(editor->GetForm().edtName->text(), name);
    }
}

void TestRoleRightEditor::savingNarrowsUsersWhoStillLogIn()
{
    const QByteArray ch0 = LivePlayFixture::Channel(0, m_recorder);
    const QByteArray ch1 = LivePlayFixture::Channel(1, m_recorder);
    // Granted to bob below but never to the role, to show how far the narrowing reaches.
    const QByteArray elsewhere = "999$1$0$0";
    const int role = AddRole(Users(), "Guards", 1 | 2 | 4);
    Users()->SetRoleChannelRight(role, ch0.constData(), 16 | 64);
    Users()->SetRoleChannelRight(role, ch1.constData(), 16);
    const int bob = AddUser(Users(), "bob", role, 1 | 2 | 4);
    Users()->SetUserChannelRight(bob, ch0.constData(), 16 | 64);
    Users()->SetUserChannelRight(bob, ch1.constData(), 16);
    Users()->SetUserChannelRight(bob, elsewhere.constData(), 64);
    // Comes after the rights are set, because the check value of a login covers them: changing a
    // right later without renewing it would shut bob out.
    m_live->login.SetPassword("bob", "Guard2024");

    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    // Playback is withdrawn: its box, and with it the playback bits of every channel.
    RightBox(editor->GetForm().wndMenuRightChk, 1)->click();
    // Withdrawing the menu right also takes away the matching column of the channel rights, so
    // playback can no longer be granted there.
    QVERIFY(editor->GetForm().wndChannelRight->Button(1)->isHidden());
    editor->GetForm().btnSave->click();
    QVERIFY(!editor->IsEditing());

    uint32_t menu = 0;
    QCOMPARE(Users()->GetUserRights(bob, &menu), 0);
    // 1 | 2 | 4 is 7; without playback (2) it leaves 5.
    QCOMPARE(menu, 1u | 4u);
    int right = 0;
    QCOMPARE(Users()->GetUserChannelRight(bob, ch0.constData(), &right), 0);
    // 16 | 64 is 80; without the playback bit 64 it leaves 16. The role's own entry for the
    // channel, checked next, narrows in the same way.
    QCOMPARE(right, 16);
    QCOMPARE(Users()->GetRoleChannelRight(role, ch0.constData(), &right), 0);
    QCOMPARE(right, 16);
    QCOMPARE(Users()->GetUserChannelRight(bob, ch1.constData(), &right), 0);
    // This channel had no playback bit, so it must come through unchanged rather than be cleared.
    QCOMPARE(right, 16);
    // A channel the role's map does not hold is left alone.
    QCOMPARE(Users()->GetUserChannelRight(bob, elsewhere.constData(), &right), 0);
    QCOMPARE(right, 64);
    // Narrowing changed rights that bob's check value covers, so the save has to renew that value
    // too; otherwise his correct password would be refused.
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("bob"), "Guard2024"), 0);
}

void TestRoleRightEditor::addedRoleIsLoggedOnce()
{
    QRoleRightEditor* editor = NewEditor();
    editor->BeginAdd();
    // Saved under the proposed name; with no numbered role in the store yet, that is "Role 1".
    editor->GetForm().btnSave->click();
    QVERIFY(!editor->IsEditing());
    QCOMPARE(LogEntries(m_live->login.log, 17), QStringList(QStringLiteral("Add Role|Role 1")));
    // A second save, now as an edit of the existing role, must add no entry of this kind: the
    // count stays at 1.
    editor->BeginEdit();
    editor->GetForm().btnSave->click();
    QCOMPARE(LogEntries(m_live->login.log, 17).size(), 1);
}

void TestRoleRightEditor::builtInAdministratorRoleIsLocked()
{
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(Users()->GetRoleIdByName("admin"));
    // Edit mode is entered even for the locked role, but with Save hidden Cancel is the way out.
    editor->BeginEdit();
    const QRoleRightEditor::Form& form = editor->GetForm();
    QVERIFY(editor->IsEditing());
    QVERIFY(!form.edtName->isEnabled());
    QVERIFY(!form.chkAll->isEnabled());
    QVERIFY(form.btnSave->isHidden());
    QCheckBox* userMgr = RightBox(form.wndMenuRightChk, UserRoleVudeve::GetModuleRights().indexOf(0x4000));
    // The box exists for this role, unlike for an added one, but cannot be changed. The pointer is
    // tested first because RightBox() may give null.
    QVERIFY(userMgr && !userMgr->isEnabled());
    QVERIFY(!form.wndChannelRight->GetTree()->IsEditable());
    Boxes().Clear();
    form.btnCancel->click();
    // Nothing could be changed, so Cancel leaves without the usual question.
    QVERIFY(Boxes().Shown().isEmpty());
    QVERIFY(!editor->IsEditing());
    // Save must come back for the next role. isVisibleTo() asks whether it would show within its
    // button bar, whether or not the bar itself is on screen.
    QVERIFY(form.btnSave->isVisibleTo(form.wndBtns));
}

void TestRoleRightEditor::refusedWriteKeepsEditMode()
{
    const int role = AddRole(Users(), "Guards", 1);
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    // Set up after BeginEdit(), so it counts just what the save emits.
    QSignalSpy finished(editor, &QRoleRightEditor::SignalEditFinished);
    // Another session removed the role meanwhile: the store refuses the save.
    QCOMPARE(Users()->DeleteRole(role), 0);
    editor->GetForm().edtName->setText(QStringLiteral("Night Guards"));
    editor->GetForm().btnSave->click();
    // A store that rejects the change gives this short text; a file that cannot be written gives
    // the StoreNotWritten() one.
    QCOMPARE(Boxes().LastText(), QStringLiteral("Save failed."));
    QVERIFY(editor->IsEditing());
    // No finish signal after a failure: a listener would otherwise treat the edit as over while
    // the form is still open.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(editor->GetForm().edtName->text(), QStringLiteral("Night Guards"));
}

void TestRoleRightEditor::unwrittenSaveLeavesFileAndLogins()
{
    const QByteArray ch0 = LivePlayFixture::Channel(0, m_recorder);
    const int role = AddRole(Users(), "Guards", 1 | 2 | 4);
    Users()->SetRoleChannelRight(role, ch0.constData(), 16 | 64);
    const int bob = AddUser(Users(), "bob", role, 1 | 2 | 4);
    Users()->SetUserChannelRight(bob, ch0.constData(), 16 | 64);
    m_live->login.SetPassword("bob", "Guard2024");
    const QString config = m_live->login.env.ConfigDir();
    // Read after the roles, users and password are in place. Its length serves as the size limit
    // below and its bytes as the state the file must keep.
    const QByteArray stored = StoreFile(config);

    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    // Playback withdrawn from the role and its users, and the whole recorder granted for live view: the
    // narrowed user comes first, the channels that make the store grow after.
    RightBox(editor->GetForm().wndMenuRightChk, 1)->click();
    GroupTreeWithChannelRight* tree = editor->GetForm().wndChannelRight->GetTree()->GetTreeCtrl();
    // The tree may not be filled yet, so this waits until the recorder's check box has a valid
    // place to click.
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 2, m_recorder).isValid());
    QVERIFY(TreeCheckBox::Click(tree, 2, m_recorder));
    {
        // The disk takes no file larger than the store is now.
        const FileSizeLimit limit(rlim_t(stored.size()));
        // Without this check a limit that did not take effect would go unnoticed, and the save
        // would simply succeed. The limit ends with the block, so the retry further down can
        // write.
        QVERIFY(limit.IsSet());
        editor->GetForm().btnSave->click();
    }
    // Just the beginning is compared, as the message may go on after it; on a mismatch the full
    // text is printed.
    QVERIFY2(Boxes().LastText().startsWith(StoreNotWritten("role", config)), qPrintable(Boxes().LastText()));
    QVERIFY(editor->IsEditing());
    // Byte for byte the old file: a failed write must not leave it cut short or partly updated.
    QCOMPARE(StoreFile(config), stored);
    // Neither this client nor the next start holds bob half narrowed with a check value of before.
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("bob"), "Guard2024"), 0);
    // CheckPassword() asks the store in this client's memory, FreshStoreLogin() goes by the file.
    // Both are needed, since either could have kept half of the change.
    QCOMPARE(FreshStoreLogin(config, "bob", "Guard2024"), 0);
    uint32_t menu = 0;
    QCOMPARE(Users()->GetUserRights(bob, &menu), 0);
    // bob's narrowing was taken back in memory as well: 7 again, not 5.
    QCOMPARE(menu, 1u | 2u | 4u);

    // Once the disk takes it, the same form saves whole.
    editor->GetForm().btnSave->click();
    QVERIFY(!editor->IsEditing());
    QVERIFY(StoreFile(config) != stored);
    QCOMPARE(Users()->GetUserRights(bob, &menu), 0);
    // The form kept the withdrawn right through the failure, so the retry takes bob from 7 to 5
    // without another click.
    QCOMPARE(menu, 1u | 4u);
    QCOMPARE(UserPwdEncFactory::CheckPassword(QStringLiteral("bob"), "Guard2024"), 0);
    QCOMPARE(FreshStoreLogin(config, "bob", "Guard2024"), 0);
}

// The store refuses the first save of a new role (the disk takes no larger file), which takes it back to
// what it last wrote; once it can write again, Save saves the role as edited, channels included.
void TestRoleRightEditor::newRoleRefusedAtFirstSaveSavesOnRetry()
{
    const QByteArray ch0 = LivePlayFixture::Channel(0, m_recorder);
    const QString config = m_live->login.env.ConfigDir();
    // Read before BeginAdd(), so it does not hold the provisional role. That the file still equals
    // it after the refused save shows that the provisional role lived in memory alone.
    const QByteArray stored = StoreFile(config);
    QRoleRightEditor* editor = NewEditor();
    QSignalSpy finished(editor, &QRoleRightEditor::SignalEditFinished);
    editor->BeginAdd();
    QVERIFY(editor->IsEditing());
    editor->GetForm().edtName->setText(QStringLiteral("Night Guards"));
    GroupTreeWithChannelRight* tree = editor->GetForm().wndChannelRight->GetTree()->GetTreeCtrl();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 2, m_recorder).isValid());
    QVERIFY(TreeCheckBox::Click(tree, 2, m_recorder));
    {
        // The new role makes the store longer than this limit, so the write has to fail.
        const FileSizeLimit limit(rlim_t(stored.size()));
        QVERIFY(limit.IsSet());
        editor->GetForm().btnSave->click();
    }
    QVERIFY2(Boxes().LastText().startsWith(StoreNotWritten("role", config)), qPrintable(Boxes().LastText()));
    QVERIFY(editor->IsEditing());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(StoreFile(config), stored);

    // Drops the refusal, so that an empty list after the retry means it went through.
    Boxes().Clear();
    editor->GetForm().btnSave->click();
    QVERIFY2(Boxes().Shown().isEmpty(), qPrintable(Boxes().LastText()));
    QVERIFY(!editor->IsEditing());
    QCOMPARE(finished.count(), 1);
    // Asked for after the save: the refused one took the provisional role out of the store, so an
    // id noted earlier might no longer be the role's.
    const int role = editor->CurrentRoleId();
    OrbSdk::RoleInfo info;
    QCOMPARE(Users()->GetRoleInfo(role, &info), 0);
    QCOMPARE(QString::fromUtf8(info.name), QStringLiteral("Night Guards"));
    // Exactly one: the refused attempt must not leave a second role of that name behind.
    QCOMPARE(RoleNames(Users()).count(QStringLiteral("Night Guards")), 1);
    int right = 0;
    QCOMPARE(Users()->GetRoleChannelRight(role, ch0.constData(), &right), 0);
    // The recorder was ticked before the refused save; a right on its channel shows that the tick
    // survived until the retry.
    QVERIFY(right != 0);
    // What the next start reads holds the role too.
    const QByteArray written = StoreFile(config);
    QVERIFY(written != stored);
    QVERIFY(written.contains("Night Guards"));
}

void TestRoleRightEditor::overlongRemarkIsReverted()
{
    const int role = AddRole(Users(), "Guards", 1);
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    LXGUI::LXMessageNotify* notify = LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
    // The notifier is a singleton shared by the tests of this program, so its history is emptied
    // before the counts below.
    notify->ClearHistory();
    QTextEdit* remark = editor->GetForm().edtRemark;
    // 255 one-byte characters are exactly the longest remark accepted, so setting them must raise
    // no notice.
    const QString full(255, QLatin1Char('r'));
    remark->setPlainText(full);
    QVERIFY(notify->History().isEmpty());
    // The typed X would be byte 256: the editor puts the old text back and gives one notice.
    remark->moveCursor(QTextCursor::End);
    QTest::keyClick(remark, Qt::Key_X);
    QCOMPARE(remark->toPlainText(), full);
    QCOMPARE(notify->History().size(), 1);
    QCOMPARE(notify->History().last().text, QStringLiteral("Remark length exceeds maximum."));
    // Three-byte characters reach the byte limit first.
    remark->setPlainText(QString(100, QChar(0x4e2d)));
    // 100 characters of 3 bytes are 300 bytes, over 255 although the character count is small. The
    // text goes back to the last accepted one, not to an empty field.
    QCOMPARE(remark->toPlainText(), full);
    editor->GetForm().btnSave->click();
    OrbSdk::RoleInfo stored;
    QCOMPARE(Users()->GetRoleInfo(role, &stored), 0);
    // All 255 bytes come back, so the editor's limit fits what the store can hold and nothing is
    // cut off.
    QCOMPARE(QString::fromUtf8(stored.desc), full);
}

void TestRoleRightEditor::builtModulesAreOffered()
{
    // Access control, intercom, the video wall and the IoT and thermal reports are built: a role can be
    // given each, and the editor stores what is ticked.
    const int role = AddRole(Users(), "Door Desk", 1);
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    // The two lists run parallel, and the same index also finds the box of a right.
    const QList<int> bits = UserRoleVudeve::GetModuleRights();
    const QStringList names = UserRoleVudeve::GetModuleNames();
    // Captioned by their modules' keys (untranslated here).
    const QList<QPair<int, QString>> offered = {{8, "ACS-MODULE"},       {16, "VDP-MODULE"}, {32, "TVWALL-MODULE"},
                                                {8388608, "IOT-MODULE"}, {4194304, "THM-IMAGE-MODULE"}};
    for (const auto& [bit, name] : offered) {
        const int index = bits.indexOf(bit);
        QVERIFY2(index >= 0, qPrintable(name));
        QCOMPARE(names.at(index), name);
        QCheckBox* box = RightBox(editor->GetForm().wndMenuRightChk, index);
        // The role starts with right 1 alone, so these boxes must be there but unticked.
        QVERIFY2(box != nullptr && !box->isChecked(), qPrintable(name));
        // Two of the five are ticked; the others show that being offered does not grant a right.
        if (bit == 8 || bit == 32)
            box->click();
    }
    // The plug-in pages of a Chinese installation are not part of this build.
    for (int bit : {2097152, 16777216, 33554432, 1048576})
        QVERIFY(!bits.contains(bit));
    editor->GetForm().btnSave->click();
    QVERIFY(!editor->IsEditing());
    uint32_t rights = 0;
    QCOMPARE(Users()->GetRoleRights(role, &rights), 0);
    // 1 + 8 + 32 is 41: the right the role had plus the two ticked ones.
    QCOMPARE(rights, 1u | 8u | 32u);
}

void TestRoleRightEditor::retickedLiveViewEditsPreviewAgain()
{
    const QByteArray ch0 = LivePlayFixture::Channel(0, m_recorder);
    // Rights 1 and 8 leave out playback (2), so with live view off the selection has to move past
    // its column to PTZ.
    const int role = AddRole(Users(), "Guards", 1 | 8);
    QRoleRightEditor* editor = NewEditor();
    editor->SelectRole(role);
    editor->BeginEdit();
    const QRoleRightEditor::Form& form = editor->GetForm();
    QUserRoleChannelRightWnd* channels = form.wndChannelRight;
    QVERIFY(channels->Button(0)->isChecked());
    // Live View off and on again: without Playback the columns fell back to PTZ meanwhile.
    QCheckBox* liveView = RightBox(form.wndMenuRightChk, 0);
    liveView->click();
    QVERIFY(channels->Button(0)->isHidden());
    QVERIFY(channels->Button(3)->isChecked());
    liveView->click();
    QVERIFY(!channels->Button(0)->isHidden());
    QVERIFY(channels->Button(0)->isChecked());
    // The tree edits the column given by this index, so it has to move back together with the
    // button, or ticks would still go to PTZ.
    QCOMPARE(channels->GetTree()->GetRightIndex(), 0);

    // The recorder ticked now is granted for preview, not PTZ.
    GroupTreeWithChannelRight* tree = channels->GetTree()->GetTreeCtrl();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 2, m_recorder).isValid());
    QVERIFY(TreeCheckBox::Click(tree, 2, m_recorder));
    form.btnSave->click();
    QVERIFY(!editor->IsEditing());
    int right = 0;
    QCOMPARE(Users()->GetRoleChannelRight(role, ch0.constData(), &right), 0);
    // 16 alone is the preview bit; any other value would mean that the tick went to another
    // column.
    QCOMPARE(right, 16);

    // The column the tree edits stands out: its button is drawn unlike an unselected one.
    editor->BeginEdit();
    // The style sheet comes from the built program's directory, so the skin has to be in place
    // there; an empty result fails the test at once.
    const QByteArray css =
        TestFiles::ReadAll(KorvaneTestEnv::BuiltBinDir() + QStringLiteral("/Skin/theme1/UserMgr/QUserRoleWnd.css"));
    QVERIFY(!css.isEmpty());
    // Set on the window, from which it reaches the buttons inside the editor.
    m_window->setStyleSheet(QString::fromUtf8(css));
    QPushButton* selected = channels->Button(0);
    QPushButton* other = channels->Button(3);
    QVERIFY(selected->isChecked() && !other->isChecked());
    // The same point is sampled in both images: halfway across the selected button and 4 pixels
    // from the top, away from the side edges and the middle.
    const QPoint inside(selected->width() / 2, 4);
    QVERIFY(selected->grab().toImage().pixelColor(inside) != other->grab().toImage().pixelColor(inside));
}

// These tests use widgets, so the main has to create a full QApplication.
QTEST_MAIN(TestRoleRightEditor)
#include "tst_qrolerighteditor.moc"
