// The channel rights window over the simulated site: the right buttons that hidden module rights move, the
// rights it hands back without the hidden bits, ticking a recorder while editing a role, and the built-in
// administrator role that stays read-only, and the marks laid again when a search shows other channels.

#include <memory>

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "RealPlayCtrl/liveplayfixture.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/quserrolechannelrightwnd.h"
#include "UserMgrCtrl/usermgrgrouptree.h"
#include "UserMgrCtrl/usermgrstore.h"
#include "support/korvanetestenv.h"
#include "support/treecheckbox.h"
#include "support/clearbuttonsatrest.h"

using namespace UserMgrStore;

// Runs the channel rights window on a simulated site holding one recorder and one role with module
// rights 1 | 2. Each test builds the window after the store has been prepared, loads a role or
// user, calls BeginEdit where rights are to change, then works the column buttons and tree check
// boxes. What it did is read back through GetChannelRights, a map from channel key to right bits:
// 16 for Preview, 64 for Playback, 128 for Export. Tree rows are addressed by kind and id, kind 2
// being the recorder and kind 3 a channel.
class TestUserRoleChannelRightWnd : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void hiddenButtonsMoveTheColumn();
    void channelRightsLeaveOutHiddenBits();
    void tickingRecorderGrantsEveryChannel();
    void builtInAdministratorRoleStaysReadOnly();
    void editingUserShowsOnlyWhatTheRoleHolds();
    void searchShowsTheMarksOfTheCurrentColumn();

private:
    OrbSdk::IORBSDKUserManager* Users() const { return m_live->login.users; }
    // The window stays owned by m_wnd, so the returned pointer is good until cleanup() or the next
    // call. It has to be shown, because the search test checks that the search field is visible.
    QUserRoleChannelRightWnd* NewWindow()
    {
        m_wnd.reset(new QUserRoleChannelRightWnd);
        m_wnd->resize(600, 700);
        m_wnd->show();
        return m_wnd.get();
    }
    // The same key goes to the store as UTF-8 bytes and into the rights maps as a QString, so a
    // right set in the store can be looked up in the window's map.
    QString Key(int channel) const { return QString::fromLatin1(LivePlayFixture::Channel(channel, m_recorder)); }
    // The video channel of the recorder with that number; -1 when it has none.
    qint64 VideoChannel(int number) const
    {
        MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
        std::vector<int64_t> ids;
        if (devices->GetDeviceChannels(m_recorder, ids) != 0)
            return -1;
        // Kind is compared as well as number, so a channel of another kind that carries the same
        // number is passed over.
        for (const int64_t id : ids) {
            MeridLogic::ChannelRecord record;
            if (devices->GetChannel(id, record) == 0 && record.m_kind == MeridLogic::ChannelVideo &&
                record.m_number == number)
                return id;
        }
        return -1;
    }

    std::unique_ptr<LivePlayFixture> m_live;
    // Declared after m_live and therefore destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<QUserRoleChannelRightWnd> m_wnd;
    qint64 m_recorder = -1;
    int m_role = -1;
};

void TestUserRoleChannelRightWnd::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(LivePlayFixture::StartDeviceManager());
    m_recorder = LivePlayFixture::AddOnlineInLogic("Lobby Recorder", "192.168.1.108");
    QVERIFY(m_recorder >= 0);
    m_live->LogIn(true);
    m_role = AddRole(Users(), "Guards", 1 | 2);
}

void TestUserRoleChannelRightWnd::cleanup()
{
    // Waits for the clear buttons of the search fields to settle before the window goes. The
    // window must be gone before TearDown takes away the devices and users it works on.
    if (m_wnd)
        QVERIFY(WaitForClearButtonsAtRest(m_wnd.get()));
    m_wnd.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestUserRoleChannelRightWnd::hiddenButtonsMoveTheColumn()
{
    QUserRoleChannelRightWnd* wnd = NewWindow();
    QVERIFY(wnd->Button(0)->isChecked());
    // Hiding the checked button moves the selection to the next one still shown: 0 goes to 1 here,
    // and hiding 1 and 2 below moves it on to 3. Button and tree column must move together, so
    // both are compared.
    wnd->HidePreviewRight(true);
    QVERIFY(wnd->Button(0)->isHidden());
    QVERIFY(wnd->Button(1)->isChecked());
    QCOMPARE(wnd->GetTree()->GetRightIndex(), 1);
    wnd->HidePlaybackRights(true);
    QVERIFY(wnd->Button(2)->isHidden());
    QVERIFY(wnd->Button(3)->isChecked());
    QCOMPARE(wnd->GetTree()->GetRightIndex(), 3);
    // An index that is not accepted returns -1 and leaves the current column, 3, as it was.
    QCOMPARE(wnd->GetTree()->SetRightIndex(5), -1);
    QCOMPARE(wnd->GetTree()->GetRightIndex(), 3);

    // A role without the playback module right shows no Playback or Export button.
    const int viewers = AddRole(Users(), "Viewers", 1);
    // Both groups are shown again first, so the buttons found hidden after LoadRole were hidden by
    // the role's own module rights.
    wnd->HidePreviewRight(false);
    wnd->HidePlaybackRights(false);
    wnd->LoadRole(viewers);
    QVERIFY(!wnd->Button(0)->isHidden());
    QVERIFY(wnd->Button(1)->isHidden());
    QVERIFY(wnd->Button(2)->isHidden());
}

void TestUserRoleChannelRightWnd::channelRightsLeaveOutHiddenBits()
{
    // 16 | 64 | 128 is 208. Hiding playback drops 64 and 128 and leaves 16; hiding preview as well
    // leaves 0. The tree's own map still holds 208, so hiding filters what is handed back and does
    // not erase the stored bits.
    Users()->SetRoleChannelRight(m_role, Key(0).toUtf8().constData(), 16 | 64 | 128);
    QUserRoleChannelRightWnd* wnd = NewWindow();
    wnd->LoadRole(m_role);
    // Rights are handed back only between BeginEdit and EndEdit; outside of that the map is empty,
    // even though the role has rights.
    QVERIFY(wnd->GetChannelRights().isEmpty());
    wnd->BeginEdit();
    QCOMPARE(wnd->GetChannelRights().value(Key(0)), 16 | 64 | 128);
    wnd->HidePlaybackRights(true);
    QCOMPARE(wnd->GetChannelRights().value(Key(0)), 16);
    QCOMPARE(wnd->GetTree()->GetRightMap().value(Key(0)), 16 | 64 | 128);
    wnd->HidePreviewRight(true);
    QCOMPARE(wnd->GetChannelRights().value(Key(0)), 0);
    wnd->EndEdit();
    QVERIFY(wnd->GetChannelRights().isEmpty());
}

void TestUserRoleChannelRightWnd::tickingRecorderGrantsEveryChannel()
{
    QUserRoleChannelRightWnd* wnd = NewWindow();
    wnd->LoadRole(m_role);
    wnd->BeginEdit();
    GroupTreeWithChannelRight* tree = wnd->GetTree()->GetTreeCtrl();
    QVERIFY(tree->IsCheckBoxEnabled());
    // The tree may not have its rows yet, so this polls until the recorder's row can be clicked.
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 2, m_recorder).isValid());
    // The Playback column: ticks there grant bit 64 only.
    wnd->Button(1)->click();
    QVERIFY(TreeCheckBox::Click(tree, 2, m_recorder));
    QMap<QString, int> rights = wnd->GetChannelRights();
    // value() gives 0 for a missing key, so 64 proves that each of the channels 0 to 15 has an
    // entry. The loop at the end accepts either a missing entry or a stored 0.
    for (int channel = 0; channel < 16; ++channel)
        QCOMPARE(rights.value(Key(channel)), 64);
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_recorder), int(Qt::Checked));

    // Switching columns keeps the ticks; the Preview column shows none of them.
    wnd->Button(0)->click();
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_recorder), int(Qt::Unchecked));
    wnd->Button(1)->click();
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_recorder), int(Qt::Checked));
    // The second click on a fully ticked recorder takes the Playback right away from its channels
    // again.
    QVERIFY(TreeCheckBox::Click(tree, 2, m_recorder));
    rights = wnd->GetChannelRights();
    for (int channel = 0; channel < 16; ++channel)
        QCOMPARE(rights.value(Key(channel)), 0);
}

void TestUserRoleChannelRightWnd::builtInAdministratorRoleStaysReadOnly()
{
    QUserRoleChannelRightWnd* wnd = NewWindow();
    wnd->LoadRole(Users()->GetRoleIdByName("admin"));
    // BeginEdit is called all the same: for this role it must neither enable the check boxes nor
    // make GetChannelRights return anything.
    wnd->BeginEdit();
    QVERIFY(!wnd->GetTree()->IsEditable());
    QVERIFY(!wnd->GetTree()->GetTreeCtrl()->IsCheckBoxEnabled());
    QVERIFY(wnd->GetChannelRights().isEmpty());
}

void TestUserRoleChannelRightWnd::editingUserShowsOnlyWhatTheRoleHolds()
{
    Users()->SetRoleChannelRight(m_role, Key(0).toUtf8().constData(), 16);
    // The module rights 1 | 2 let bob use both preview and playback, so what limits the tree is
    // the role's channel right, which covers channel 0 alone.
    const int bob = AddUser(Users(), "bob", m_role, 1 | 2);
    QUserRoleChannelRightWnd* wnd = NewWindow();
    wnd->LoadUser(bob);
    wnd->BeginEdit();
    MeridLogic::IDeviceManager* devices = LivePlayFixture::Devices();
    std::vector<int64_t> ids;
    QCOMPARE(devices->GetDeviceChannels(m_recorder, ids), 0);
    qint64 channel0 = -1;
    qint64 channel1 = -1;
    for (const int64_t id : ids) {
        MeridLogic::ChannelRecord record;
        if (devices->GetChannel(id, record) != 0 || record.m_kind != MeridLogic::ChannelVideo)
            continue;
        if (record.m_number == 0)
            channel0 = id;
        else if (record.m_number == 1)
            channel1 = id;
    }
    QVERIFY(channel0 >= 0 && channel1 >= 0);
    GroupTreeWithChannelRight* tree = wnd->GetTree()->GetTreeCtrl();
    // Waiting for channel 0 first gives the next line its meaning: channel 1 is missing from a
    // filled tree, not from one still loading.
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 3, channel0).isValid());
    QVERIFY(!TreeCheckBox::Shown(tree, 3, channel1).isValid());
    // Ticking the granted channel gives the user the right; bob held none before.
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel0), int(Qt::Unchecked));
    QVERIFY(TreeCheckBox::Click(tree, 3, channel0));
    QCOMPARE(wnd->GetChannelRights().value(Key(0)), 16);
}

void TestUserRoleChannelRightWnd::searchShowsTheMarksOfTheCurrentColumn()
{
    // Channel 0 carries Preview only, channel 1 Playback only.
    Users()->SetRoleChannelRight(m_role, Key(0).toUtf8().constData(), 16);
    Users()->SetRoleChannelRight(m_role, Key(1).toUtf8().constData(), 64);
    const qint64 channel0 = VideoChannel(0);
    const qint64 channel1 = VideoChannel(1);
    QVERIFY(channel0 >= 0 && channel1 >= 0);
    QUserRoleChannelRightWnd* wnd = NewWindow();
    wnd->LoadRole(m_role);
    wnd->BeginEdit();
    GroupTreeWithChannelRight* tree = wnd->GetTree()->GetTreeCtrl();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 3, channel1).isValid());
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel0), int(Qt::Checked));
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel1), int(Qt::Unchecked));

    // The operator narrows the tree to channel 1, changes to the Playback column, and clears the search.
    QLineEdit* search = tree->SearchField();
    QVERIFY(search != nullptr && search->isVisible());
    // The name is read from the row while it is shown, so the search text matches whatever the
    // tree displays.
    const QString name = TreeCheckBox::Shown(tree, 3, channel1).data().toString();
    QVERIFY(!name.isEmpty());
    QTest::keyClicks(search, name);
    QVERIFY(WaitForClearButtonsAtRest(search));
    QTRY_VERIFY(!TreeCheckBox::Shown(tree, 3, channel0).isValid());
    // The column changes while channel 0 is filtered out. Its mark from the Preview column would
    // be stale when the row returns, unless the marks are laid again.
    wnd->Button(1)->click();
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel1), int(Qt::Checked));
    QVERIFY(wnd->grab().save(KorvaneTestEnv::ArtefactDir() + QStringLiteral("/rights-search.png")));
    search->clear();
    QTRY_VERIFY(TreeCheckBox::Shown(tree, 3, channel0).isValid());
    QVERIFY(WaitForClearButtonsAtRest(search));
    // Channel 0 shows the Playback column too: no Playback right, no mark.
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel0), int(Qt::Unchecked));
    QCOMPARE(TreeCheckBox::Mark(tree, 3, channel1), int(Qt::Checked));
    // One ticked channel among unticked ones leaves the recorder partially checked.
    QCOMPARE(TreeCheckBox::Mark(tree, 2, m_recorder), int(Qt::PartiallyChecked));
    // Neither searching nor switching columns may alter the rights: 16 and 64 come back as they
    // were stored.
    QCOMPARE(wnd->GetChannelRights().value(Key(0)), 16);
    QCOMPARE(wnd->GetChannelRights().value(Key(1)), 64);
}

// The class with Q_OBJECT is declared in this .cpp, so the moc output has to be included below it
// for the meta-object to be built.
QTEST_MAIN(TestUserRoleChannelRightWnd)
#include "tst_quserrolechannelrightwnd.moc"
