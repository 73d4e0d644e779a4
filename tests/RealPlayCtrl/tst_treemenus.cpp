// The context menus of the live view's group and region trees over the simulated site: which entries each
// kind of node offers to an administrator and to an operator without the device and alarm-output rights,
// and what choosing an entry does (log out and in, shown channels, the IVS rule settings, opening streams).

#include <functional>
#include <memory>

#include <QFile>
#include <QMenu>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QtTest>

#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealplayctrlwithpagebar.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "RealPlayCtrl/realbarcommands.h"
#include "RealPlayCtrl/showchannelmodemap.h"
#include "RealPlayCtrl/taskplanschememanager.h"
#include "UserMgrCtrl/grouptreewithchannelright.h"
#include "UserMgrCtrl/regiontreewithchannelright.h"
#include "View/wndsplitconfig.h"
#include "lxgui/lxmessagebox.h"
#include "liveapploan.h"
#include "liveplayfixture.h"
#include "meridmodel/devicetreemodelbase.h"
#include "meridmodel/grouptreemodel.h"
#include "meridmodel/regiontreemodel.h"
#include "support/testdeadline.h"
#include "support/treecheckbox.h"

namespace {

// One entry of a menu as the operator sees it; submenu entries carry their parents' texts ("a/b").
struct Entry
{
    QString path;
    bool enabled = true;
    bool checked = false;
    qlonglong value = -1;
};

// Walks the menu depth first, so a parent entry is recorded just before the entries of its
// submenu. Submenus are read without being opened, so what is recorded is what they hold at that
// moment. The enabled flag is the entry's own: a greyed-out parent has to be checked on the
// parent's path.
void CollectEntries(QMenu* menu, const QString& prefix, QList<Entry>& entries)
{
    for (QAction* action : menu->actions()) {
        // A hidden entry is left out together with its whole submenu.
        if (!action->isVisible())
            continue;
        const QString path = prefix.isEmpty() ? action->text() : prefix + QLatin1Char('/') + action->text();
        // The value comes from the action's data; an entry without data is recorded as 0, so the
        // struct's default of -1 does not appear in collected lists.
        entries << Entry{path, action->isEnabled(), action->isChecked(), action->data().toLongLong()};
        if (action->menu() != nullptr)
            CollectEntries(action->menu(), path, entries);
    }
}

// Keeps the menu's order, which lets a test compare the whole list at once and notice added,
// missing or moved entries. By default the slash in a path is what marks an entry as belonging to
// a submenu; passing false returns submenu entries too.
QStringList Paths(const QList<Entry>& entries, bool topOnly = true)
{
    QStringList paths;
    for (const Entry& entry : entries) {
        if (!topOnly || !entry.path.contains(QLatin1Char('/')))
            paths << entry.path;
    }
    return paths;
}

// Gives null when no entry has exactly this path. The pointer goes into the caller's list, so that
// list has to stay alive and unchanged while it is used.
const Entry* Find(const QList<Entry>& entries, const QString& path)
{
    for (const Entry& entry : entries) {
        if (entry.path == path)
            return &entry;
    }
    return nullptr;
}

// When the next menu shows: records its entries, then chooses the entry at the path ("a/b") or closes it.
void OnNextMenu(QList<Entry>* entries, const QString& choice = QString(), bool* shown = nullptr)
{
    // Must be armed before the click: the menu runs its own event loop inside the click, and that
    // loop is what fires this timer. The pointers are captured by value, so the list and the flag
    // have to outlive the menu.
    QTimer::singleShot(0, [=] {
        // Polls until the popup is really up. On a timeout the macro returns from this lambda
        // only, leaving the list empty and the flag untouched.
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown != nullptr)
            *shown = true;
        if (entries != nullptr)
            CollectEntries(menu, QString(), *entries);
        // An empty choice gives no steps, so the loop below does nothing and the menu is just
        // closed. "Show Channel/Show All Channel" gives two steps: open the submenu, then choose
        // in it.
        const QStringList steps = choice.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        QMenu* level = menu;
        for (int i = 0; i < steps.size(); ++i) {
            QAction* found = nullptr;
            for (QAction* action : level->actions()) {
                if (action->text() == steps[i] && action->isVisible())
                    found = action;
            }
            // When a step is not found the menu is closed instead. Otherwise it would stay open,
            // the click would not come back and the test would hang instead of failing on its own
            // checks.
            if (found == nullptr)
                break;
            level->setActiveAction(found);
            if (i == steps.size() - 1) {
                // Return triggers the highlighted entry and ends the menu, so this path leaves
                // without the close at the end.
                QTest::keyClick(level, Qt::Key_Return);
                return;
            }
            QTest::keyClick(level, Qt::Key_Right);
            // The next key is sent to the submenu itself, so it must be on screen before the loop
            // goes on.
            QTRY_VERIFY(found->menu()->isVisible());
            level = found->menu();
        }
        // Ends the menu's event loop, which lets the blocked click return to the test.
        menu->close();
    });
}

} // namespace

// Qt Test calls init before and cleanup after each test function and each data row, so every case
// starts with a new site, a new login and one online recorder. The page is not opened by init: a
// test calls SetUpPage itself, which lets it choose the user and first add the devices it needs.
// Menus are then opened by calling the right bar's click handlers directly, with MenuOf reading
// and answering them.
class TestTreeMenus : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void multiPlaySplitCodes();
    void onlyTheRightButtonOpensAMenu();
    void groupNodeMenu();
    void recorderMenuByRights_data();
    void recorderMenuByRights();
    void logoutThenLoginFromTheMenu();
    void channelMenusOfBothTrees_data();
    void channelMenusOfBothTrees();
    void showAllChannelsIsStored();
    void ivsEntryLaunchesTheHostWithoutThePassword();
    void emapDeleteAsksFirst();
    void streamsOpenIntoConsecutiveWindows();
    void alarmOutputOfALaterDeviceToggles();

private:
    void SetUpPage(bool administrator);
    QModelIndex GroupNode(int kind, qint64 id) const;
    QModelIndex RegionNode(int kind, qint64 id) const;
    QList<Entry> MenuOf(const std::function<void()>& click, const QString& choice = QString());

    // Declared in order of dependence: the loan is built on the fixture and the page runs on both,
    // so destruction in reverse order takes the page first.
    std::unique_ptr<LivePlayFixture> m_live;
    std::unique_ptr<LiveAppLoan> m_loan;
    std::unique_ptr<QRealMonitorDlg> m_page;
    // Not deleted by the test; it is created with the page as its parent argument, and cleanup
    // just clears the pointer once the page is gone.
    QRealRightBar* m_bar = nullptr;
    qint64 m_recorder = -1;
};

void TestTreeMenus::init()
{
    m_live.reset(new LivePlayFixture);
    QVERIFY(m_live->site.Loaded());
    QVERIFY(LivePlayFixture::StartDeviceManager());
    // Built from the live fixture, so it comes after the fixture and the device manager and has to
    // be given back before the fixture is torn down.
    m_loan.reset(new LiveAppLoan(*m_live, LiveAppLoan::SplitStore | LiveAppLoan::PlanStore | LiveAppLoan::TreeModels,
                                 m_live->login.env.ProgramDir()));
    QVERIFY(m_loan->Loaded());
    m_recorder = m_live->AddOnlineRecorder();
    QVERIFY(m_recorder > 0);
}

void TestTreeMenus::cleanup()
{
    // The reverse of init: the page goes first, while the stores and models it works on still
    // exist, then the loan, then the fixture.
    m_page.reset();
    m_bar = nullptr;
    m_loan.reset();
    LivePlayFixture::TearDown(m_live);
}

void TestTreeMenus::SetUpPage(bool administrator)
{
    // The login, and for the operator the grants below, come before the page is created, so the
    // page is built with this user's rights already in place.
    m_live->LogIn(administrator);
    if (!administrator) {
        // The operator sees the recorder's channels in the trees, but holds no function right.
        for (int i = 0; i < 16; ++i)
            m_live->GrantLiveView(LivePlayFixture::Channel(i, m_recorder));
    }
    m_page.reset(new QRealMonitorDlg(nullptr));
    m_bar = new QRealRightBar(m_page.get());
    m_page->SetRightBar(m_bar);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // The trees may fill after the page has appeared. Waiting for the recorder's node here means
    // the tests can look up nodes straight away.
    QTRY_VERIFY(GroupNode(2, m_recorder).isValid());
}

// In the group tree the tests use kind 1 for a group, 2 for a device, 3 for a channel and 4 for a
// map, and pass -1 where the id does not matter. The tree is searched anew on each call, so the
// index is current even after a logout or login has changed the model.
QModelIndex TestTreeMenus::GroupNode(int kind, qint64 id) const
{
    return TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), QModelIndex(), kind, id);
}

// The kinds differ from the group tree's: here 1 is a region and 2 is a channel, while 2 means a
// device over there.
QModelIndex TestTreeMenus::RegionNode(int kind, qint64 id) const
{
    return TreeCheckBox::FindOfKind(m_bar->GetRegionTree()->model(), QModelIndex(), kind, id);
}

// Arms the answer first, then runs the click, which returns only after the menu has closed; by
// then the list has been filled through the pointer. The entries are recorded before the choice is
// made, so their marks and states are those from before the chosen command ran.
QList<Entry> TestTreeMenus::MenuOf(const std::function<void()>& click, const QString& choice)
{
    QList<Entry> entries;
    OnNextMenu(&entries, choice);
    click();
    return entries;
}

void TestTreeMenus::multiPlaySplitCodes()
{
    // Pairs of window count and expected code. The codes do not rise with the count: 6 windows
    // give 5 but 8 give 2. Counts without a split, such as 2, 0 and 64, give -1.
    const QList<QPair<int, int>> table = {{1, 0}, {4, 1}, {6, 5}, {8, 2}, {9, 3}, {12, 6}, {16, 4},
                                          {25, 7}, {36, 8}, {2, -1}, {0, -1}, {64, -1}};
    for (const auto& row : table)
        QCOMPARE(MultiPlaySplitCode(row.first), row.second);
}

void TestTreeMenus::onlyTheRightButtonOpensAMenu()
{
    SetUpPage(true);
    // A menu runs modally: a click that showed one would not come back before the menu closed.
    m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 1);
    // The buttons are Qt's values: 1 is the left button and 2 the right one.
    m_bar->OnRegionTreeClick(RegionNode(1, -1), 1);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    // The counter-check: the same recorder node does open a menu with the right button, so the
    // silence above is due to the button and not to the node.
    bool shown = false;
    OnNextMenu(nullptr, QString(), &shown);
    m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2);
    QVERIFY(shown);
}

void TestTreeMenus::groupNodeMenu()
{
    SetUpPage(true);
    const QModelIndex root = GroupNode(1, 1);
    QVERIFY(root.isValid());
    const QList<Entry> entries = MenuOf([&] { m_bar->OnGroupTreeClick(root, 2); });
    // The whole list is compared, so order matters as well as presence.
    QCOMPARE(Paths(entries), QStringList({"Main Stream", "Assist Stream", "New Group", "Rename", "Delete", "New Map"}));
    // The root group holds the recorder's channels: its streams open, it cannot be deleted.
    QVERIFY(Find(entries, "Main Stream")->enabled);
    QVERIFY(!Find(entries, "Delete")->enabled);
    // The entry's data is its command number. Checking it catches an entry with the right text
    // that would run another command.
    QCOMPARE(Find(entries, "New Group")->value, 31);

    const QModelIndex region = RegionNode(1, -1);
    QVERIFY(region.isValid());
    const QList<Entry> regionEntries = MenuOf([&] { m_bar->OnRegionTreeClick(region, 2); });
    QCOMPARE(Paths(regionEntries),
             QStringList({"Main Stream", "Assist Stream", "New Region", "Rename", "Delete", "New Map"}));
    QCOMPARE(Find(regionEntries, "Rename")->value, 42);
}

void TestTreeMenus::recorderMenuByRights_data()
{
    // These rows also serve the channel menu test, so a row added here runs there too.
    QTest::addColumn<bool>("administrator");
    QTest::newRow("administrator") << true;
    QTest::newRow("operator without 512 and 1024") << false;
}

void TestTreeMenus::recorderMenuByRights()
{
    QFETCH(bool, administrator);
    SetUpPage(administrator);
    const QList<Entry> entries = MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); });
    QCOMPARE(Paths(entries), QStringList({"Main Stream", "Assist Stream", "Device Config", "Multi Play", "AlarmOut",
                                          "Show Channel", "Update Channels", "Logout"}));
    // A missing right greys the entry out but does not remove it, which is why the list above is
    // the same for both users.
    QCOMPARE(Find(entries, "Device Config")->enabled, administrator);
    // Its two outputs; switching them needs right 1024.
    QCOMPARE(Paths(entries, false).filter("AlarmOut/").size(), 2);
    QCOMPARE(Find(entries, "AlarmOut")->enabled, administrator);
    QVERIFY(Find(entries, "Main Stream")->enabled);

    // The recorder's own picture: splits of 1, 4, 9 and 16 windows over its 16 channels.
    QCOMPARE(Paths(entries, false).filter(QRegularExpression("^Multi Play/Split\\d+$")),
             QStringList({"Multi Play/Split1", "Multi Play/Split4", "Multi Play/Split9", "Multi Play/Split16"}));
    // The value is the split times 1000 plus the zero-based first channel. For 1-4 in a split of 4
    // that is 4 * 1000 + 0 = 4000; for 13-16 it is 4000 + 12 = 4012; channel 16 alone is 1000 + 15
    // = 1015.
    QCOMPARE(Find(entries, "Multi Play/Split4/1-4")->value, 4000);
    QCOMPARE(Find(entries, "Multi Play/Split4/13-16")->value, 4012);
    QCOMPARE(Find(entries, "Multi Play/Split1/16")->value, 1015);
    // 16 is no multiple of 9: the last range covers the last nine channels.
    QCOMPARE(Find(entries, "Multi Play/Split9/1-9")->value, 9000);
    // The last range starts at 16 - 9 = 7 counted from zero, giving 9007, and so overlaps the
    // first range in channels 8 and 9.
    QCOMPARE(Find(entries, "Multi Play/Split9/8-16")->value, 9007);
    QCOMPARE(Paths(entries, false).filter("Multi Play/Split9/").size(), 2);

    // Without a stored mode the bound channels are shown.
    QVERIFY(Find(entries, "Show Channel/Show Binding Channel")->checked);
    QVERIFY(!Find(entries, "Show Channel/Show All Channel")->checked);
}

void TestTreeMenus::logoutThenLoginFromTheMenu()
{
    SetUpPage(true);
    MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); }, "Logout");
    QTRY_VERIFY(!LivePlayFixture::Devices()->IsDeviceOnline(m_recorder));
    // The bar still knows which device the menu was for after the menu has closed.
    QCOMPARE(m_bar->GetMenuDeviceId(), m_recorder);

    // Offline, the device offers only to log in; its channels offer nothing in the group tree.
    QTRY_VERIFY(!GroupNode(2, m_recorder).data(MeridModel::TreeRoleOnline).toBool());
    const QList<Entry> offline = MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); }, "Login");
    // Recorded before "Login" was triggered, so this is still the offline menu.
    QCOMPARE(Paths(offline), QStringList({"Login"}));
    QTRY_VERIFY(LivePlayFixture::Devices()->IsDeviceOnline(m_recorder));
}

void TestTreeMenus::channelMenusOfBothTrees_data()
{
    recorderMenuByRights_data();
}

void TestTreeMenus::channelMenusOfBothTrees()
{
    QFETCH(bool, administrator);
    SetUpPage(administrator);
    // Takes a channel without asking which one; the menu depends here on the kind of node and on
    // the user's rights.
    const QModelIndex channel = GroupNode(3, -1);
    QVERIFY(channel.isValid());
    const QList<Entry> group = MenuOf([&] { m_bar->OnGroupTreeClick(channel, 2); });
    QCOMPARE(Paths(group), QStringList({"Main Stream", "Assist Stream", "Modify Channel Name", "Fisheye Link Cfg"}));
    QCOMPARE(Find(group, "Modify Channel Name")->enabled, administrator);

    const QModelIndex regionChannel = RegionNode(2, -1);
    QVERIFY(regionChannel.isValid());
    const QList<Entry> region = MenuOf([&] { m_bar->OnRegionTreeClick(regionChannel, 2); });
    // The same four entries as in the group tree, but with the last two the other way round.
    QCOMPARE(Paths(region), QStringList({"Main Stream", "Assist Stream", "Fisheye Link Cfg", "Modify Channel Name"}));
    QCOMPARE(Find(region, "Modify Channel Name")->enabled, administrator);
}

void TestTreeMenus::showAllChannelsIsStored()
{
    SetUpPage(true);
    MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); }, "Show Channel/Show All Channel");
    // Mode 6 stands for all channels and 7 for the bound ones. The device manager's option is the
    // opposite flag: false with 6, true with 7.
    QCOMPARE(ShowChannelModeMap::Instance().GetShowChannelMode(m_recorder), 6);
    QCOMPARE(LivePlayFixture::Devices()->GetChannelOption(m_recorder), false);
    // The file is read as well as the map in memory, so the test also notices a mode that was set
    // but not saved.
    QFile file(ShowChannelModeMap::FilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("DeviceID=\"" + QByteArray::number(m_recorder) + "\" ChannlMode=\"6\""));
    // Closed so that opening it again further down reads the new content from the start.
    file.close();

    // The menu now marks the other entry; choosing it goes back to the bound channels.
    const QList<Entry> entries =
        MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); }, "Show Channel/Show Binding Channel");
    // The list was taken before the second choice ran, so it still marks "Show All Channel", while
    // the checks below already see mode 7.
    QVERIFY(Find(entries, "Show Channel/Show All Channel")->checked);
    QCOMPARE(ShowChannelModeMap::Instance().GetShowChannelMode(m_recorder), 7);
    QCOMPARE(LivePlayFixture::Devices()->GetChannelOption(m_recorder), true);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().contains("ChannlMode=\"7\""));
}

void TestTreeMenus::ivsEntryLaunchesTheHostWithoutThePassword()
{
    // Both devices are added before the page opens, next to the recorder from init.
    const qint64 camera = m_live->AddOnlineDevice("Depot Plate Picture", "192.168.1.96", "KVTR0096", 1);
    QVERIFY(camera > 0);
    const qint64 analyser = m_live->AddOnlineDevice("Analysis Server", "192.168.1.90", "KVIV0051", 8);
    QVERIFY(analyser > 0);
    SetUpPage(true);
    m_live->login.env.UseAsProgramFolder();
    const QString folder = m_live->login.env.ProgramDir();
    // A shell script takes the place of the host program. It writes its first argument and its
    // standard input to two files, which is how the test sees what was handed over.
    const QString host = folder + QStringLiteral("/RuvenaDlg");
    QFile::remove(host);
    QFile script(host);
    QVERIFY(script.open(QIODevice::WriteOnly));
    // Each file appears whole (moved into place), so the test never reads one half written.
    script.write("#!/bin/sh\ndir=$(dirname \"$0\")\nprintf '%s' \"$1\" > \"$dir/host-arg.tmp\"\n"
                 "mv \"$dir/host-arg.tmp\" \"$dir/host-arg.txt\"\n"
                 "cat > \"$dir/host-input.tmp\"\nmv \"$dir/host-input.tmp\" \"$dir/host-input.txt\"\n");
    script.close();
    // Without the execute permission the script could not be started as a program.
    QVERIFY(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    const auto readWhenThere = [](const QString& path) {
        if (!QTest::qWaitFor([&] { return QFile::exists(path); }, KorvaneTest::WaitMs(5000)))
            return QByteArray("<none>");
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    };

    // A one-channel camera with analysis: the device node offers the rule settings of its channel 0.
    QTRY_VERIFY(GroupNode(2, camera).isValid());
    const QList<Entry> entries = MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, camera), 2); }, "IVS Channel Cfg");
    QCOMPARE(Paths(entries), QStringList({"Main Stream", "Assist Stream", "Device Config", "IVS Channel Cfg",
                                          "Update Channels", "Logout"}));
    // The field after the user name is empty, and the password arrives on standard input instead,
    // so it does not show in the process's command line.
    QCOMPARE(readWhenThere(folder + "/host-arg.txt"), QByteArray("192.168.1.96,37777,admin,,9,0,0,1"));
    QCOMPARE(readWhenThere(folder + "/host-input.txt"), QByteArray("Admin@1234"));

    // The same from the camera's channel node.
    QFile::remove(folder + "/host-arg.txt");
    // The results of the previous launch have to go first; otherwise the wait would end at once
    // and read the old files.
    QFile::remove(folder + "/host-input.txt");
    // Searches below the camera's own node, since a search from the root could find a channel of
    // the recorder.
    const QModelIndex channel = TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), GroupNode(2, camera), 3, -1);
    QVERIFY(channel.isValid());
    const QList<Entry> channelEntries = MenuOf([&] { m_bar->OnGroupTreeClick(channel, 2); }, "IVS Channel Cfg");
    QVERIFY(Find(channelEntries, "IVS Channel Cfg") != nullptr);
    QCOMPARE(readWhenThere(folder + "/host-arg.txt"), QByteArray("192.168.1.96,37777,admin,,9,0,0,1"));

    // An analyser's channel, in either tree, opens the editor of the channel's own analysis kind.
    QTRY_VERIFY(GroupNode(2, analyser).isValid());
    const QModelIndex analysis = TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), GroupNode(2, analyser), 3, -1);
    QVERIFY(analysis.isValid());
    QFile::remove(folder + "/host-arg.txt");
    QFile::remove(folder + "/host-input.txt");
    const QList<Entry> analyserEntries = MenuOf([&] { m_bar->OnGroupTreeClick(analysis, 2); }, "IVS Channel Cfg");
    QCOMPARE(Paths(analyserEntries), QStringList({"Main Stream", "Assist Stream", "Modify Channel Name",
                                                  "IVS Channel Cfg", "Fisheye Link Cfg"}));
    // The fifth field is 1 here, where the camera had 9; the rest follows the same pattern.
    QCOMPARE(readWhenThere(folder + "/host-arg.txt"), QByteArray("192.168.1.90,37777,admin,,1,0,0,1"));
    QFile::remove(folder + "/host-arg.txt");
    QFile::remove(folder + "/host-input.txt");
    // The node id taken from the group tree finds the same channel in the region tree, where
    // channels are of kind 2.
    const QModelIndex regionAnalysis = RegionNode(2, analysis.data(MeridModel::TreeRoleNodeId).toLongLong());
    QVERIFY(regionAnalysis.isValid());
    const QList<Entry> regionEntries = MenuOf([&] { m_bar->OnRegionTreeClick(regionAnalysis, 2); }, "IVS Channel Cfg");
    QCOMPARE(Paths(regionEntries), QStringList({"Main Stream", "Assist Stream", "Fisheye Link Cfg",
                                                "Modify Channel Name", "IVS Channel Cfg"}));
    QCOMPARE(readWhenThere(folder + "/host-arg.txt"), QByteArray("192.168.1.90,37777,admin,,1,0,0,1"));
}

void TestTreeMenus::emapDeleteAsksFirst()
{
    SetUpPage(true);
    QVERIFY(LivePlayFixture::Devices()->AddEmapItem(-1, 1, -1, "Ground Floor", "", "") >= 0);
    QTRY_VERIFY(GroupNode(4, -1).isValid());
    // Queued before the menu opens, because the question is asked while the click is still running
    // and needs its answer there.
    m_live->login.env.Boxes().QueueAnswer(LXGUI::LXMessageBox::Cancel);
    const QList<Entry> entries = MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(4, -1), 2); }, "Delete");
    QCOMPARE(Paths(entries), QStringList({"Edit", "Rename", "Delete"}));
    QCOMPARE(m_live->login.env.Boxes().Shown().size(), 1);
    QCOMPARE(m_live->login.env.Boxes().Shown().first().title, QStringLiteral("Prompt"));
    QCOMPARE(m_live->login.env.Boxes().LastText(), QStringLiteral("Are you sure to delete the map?"));
    // After Cancel the map is still in the tree.
    QVERIFY(GroupNode(4, -1).isValid());
}

void TestTreeMenus::streamsOpenIntoConsecutiveWindows()
{
    SetUpPage(true);
    if (m_bar->GetWndCountPerPage() < 0)
        QSKIP("opening channels into the page's windows comes with the right bar's opening");
    QRealPlayCtrl* ctrl = m_page->GetPlayCtrl();
    // Starts at window 1 and not 0, so the checks can tell "from the selected window on" from
    // "from the first window on": channel 0 goes to window 1 and channel 1 to window 2.
    ctrl->SetSelectedWnd(1);
    MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, m_recorder), 2); }, "Main Stream");
    // Channels 0, 1, 2 ... from the selected window on.
    QTRY_COMPARE(LivePlayFixture::ChannelShown(ctrl, 1), 0);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(ctrl, 2), 1);

    // On a channel node: that one channel in the selected window.
    ctrl->SetSelectedWnd(0);
    const QModelIndex channel =
        TreeCheckBox::FindOfKind(m_bar->GetGroupTree()->model(), GroupNode(2, m_recorder), 3, -1);
    MenuOf([&] { m_bar->OnGroupTreeClick(channel, 2); }, "Assist Stream");
    QTRY_COMPARE(LivePlayFixture::Record(ctrl, 0).nState, 1);
    QTRY_COMPARE(LivePlayFixture::ChannelShown(ctrl, 0), 0);

    // A multi-play range: the device's own picture in the selected window (an open moves the selection on).
    int selected = -1;
    quint64 handle = 0;
    // The selection is read again because the open above may have moved it away from window 0.
    QCOMPARE(ctrl->GetSelectedWnd(&selected, &handle), 0);
    // 4004 is a split of 4 starting at zero-based channel 4, so channels 5-8. The command is sent
    // directly, without going through the menu.
    m_bar->DealDeviceCommand(m_recorder, 4004, {});
    std::string shown;
    m_bar->GetOpenVideoInfo(selected, shown);
    // The last field is the largest 32-bit integer, not the range's first channel.
    QCOMPARE(QByteArray::fromStdString(shown), QByteArray::number(m_recorder) + "$1$0$2147483647");
}

void TestTreeMenus::alarmOutputOfALaterDeviceToggles()
{
    // Channel ids grow with the device id: the tenth device's outputs lie far beyond the first million.
    for (int i = 0; i < 9; ++i) {
        const QByteArray address = "10.9.9." + QByteArray::number(i + 1);
        QCOMPARE(LivePlayFixture::Devices()->AddDevice(1, address.constData(), address.constData(), 37777, "admin",
                                                       "x", 1, 0),
                 0);
    }
    const qint64 camera = LivePlayFixture::AddOnlineInLogic("Entrance Bullet", "192.168.1.64");
    // The recorder from init and the nine devices above come first, which pushes this id to at
    // least 10.
    QVERIFY(camera >= 10);
    std::vector<int64_t> channels;
    QCOMPARE(LivePlayFixture::Devices()->GetDeviceChannels(camera, channels), 0);
    MeridLogic::ChannelRecord output;
    for (int64_t id : channels) {
        MeridLogic::ChannelRecord channel;
        if (LivePlayFixture::Devices()->GetChannel(id, channel) == 0 && channel.m_kind == MeridLogic::ChannelAlarmOutput)
            output = channel;
    }
    // Checks the setup itself: unless the command number is beyond ten million, the test would not
    // cover the large range it is for.
    QVERIFY(output.m_id + REALBAR_ALARMOUT_BASE > 10000000);
    SetUpPage(true);
    QTRY_VERIFY(GroupNode(2, camera).isValid());

    MenuOf([&] { m_bar->OnGroupTreeClick(GroupNode(2, camera), 2); },
           QStringLiteral("AlarmOut/") + QString::fromStdString(output.m_name));
    // The result is read from the simulated device, so the switch must have travelled all the way
    // from the menu to the site.
    Sim::DeviceRecord site;
    QVERIFY(Sim::Site::Instance()->FindBySerial("KVC4B0002", &site));
    // The empty check comes first because front() on an empty vector is undefined.
    QVERIFY(!site.alarmOutputActive.empty() && site.alarmOutputActive.front());
}

// Creates a QApplication, which the widgets and menus need.
QTEST_MAIN(TestTreeMenus)
#include "tst_treemenus.moc"
