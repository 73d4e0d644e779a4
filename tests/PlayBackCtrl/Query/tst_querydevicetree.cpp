// The channel source of the record search over a simulated site of 46 channels: checking channels in the
// device tree up to 36 and no more, offline devices and channels refused with their texts, group and region
// checks, removed devices, highlighting, the saved-view side and the device menu.

#include <functional>
#include <memory>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include "ClientInitCtrl/loginfixture.h"
#include "PlayBackCtrl/Query/gridview.h"
#include "PlayBackCtrl/Query/querydevicetreeandview.h"
#include "RealPlayCtrl/qviewlistctrl.h"
#include "RealPlayCtrl/viewdatamanager.h"
#include "System/qsystem.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/devicetreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogic.h"
#include "qtalclientapp.h"
#include "support/devicechannelkey.h"
#include "support/noticetexts.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "support/treecheckbox.h"

namespace {

// The channel counts carry the arithmetic of the tests: 32 + 8 + 3 + 2 + 1 = 46. Main fits whole,
// Main with four of Side makes exactly 36, and Main with three of Side makes 35. Changing a count
// shifts the expected lists in several tests.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Main NVR" serial="QRY-NVR-1" address="10.6.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="32" prefix="Main"/>
  </Device>
  <Device kind="recorder" name="Side NVR" serial="QRY-NVR-2" address="10.6.0.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="8" prefix="Side"/>
  </Device>
  <Device kind="recorder" name="Trio NVR" serial="QRY-NVR-3" address="10.6.0.7" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="3" prefix="Trio"/>
  </Device>
  <Device kind="recorder" name="Duo NVR" serial="QRY-NVR-4" address="10.6.0.8" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="2" prefix="Duo"/>
  </Device>
  <Device kind="ipcamera" name="Yard Cam" serial="QRY-IPC-5" address="10.6.0.9" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Yard"/>
  </Device>
</SimSite>
)";

// Parallel to kAddresses, to the Device enum and to the device entries of kSite: init() logs in by
// these two arrays and later finds each id again by its name, so the order has to stay the same in
// all of them.
const char* const kNames[] = {"Main NVR", "Side NVR", "Trio NVR", "Duo NVR", "Yard Cam"};
const char* const kAddresses[] = {"10.6.0.5", "10.6.0.6", "10.6.0.7", "10.6.0.8", "10.6.0.9"};
// The values index kNames, kAddresses and m_devices. The data rows store them as int, and
// offlineRefusedWithTheirTexts casts them back.
enum Device { Main, Side, Trio, Duo, Yard };

const QString kLimitText = QStringLiteral("Max checked channels cannot more than 36");

// Gives null when logic module 1 is not a device manager, because the cast is dynamic. The tests
// use the result directly, so they depend on init() having set up the logic first.
MeridLogic::IDeviceManager* Logic()
{
    return dynamic_cast<MeridLogic::IDeviceManager*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(1));
}

LXGUI::LXMessageNotify* Notices()
{
    return LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance();
}

// When the next menu shows: records its visible entries, then chooses the entry with that text or closes it.
void OnNextMenu(QStringList* entries, const QString& choice, bool* shown)
{
    // Armed before the click that opens the menu: a menu running its own event loop holds that
    // click until it closes, and the timer fires inside this loop. The pointers are copied, not
    // what they point to, so the caller's variables must still exist at that time.
    QTimer::singleShot(0, [=] {
        QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        *shown = true;
        QAction* found = nullptr;
        for (QAction* action : menu->actions()) {
            // Hidden entries are left out, so the list holds what a user would see; the offline
            // device's expected menu of "Login" alone is compared on that basis.
            if (!action->isVisible())
                continue;
            *entries << action->text();
            if (action->text() == choice)
                found = action;
        }
        // The menu has to be closed even when nothing matches, otherwise its event loop would keep
        // the caller's click from returning.
        if (found == nullptr) {
            menu->close();
            return;
        }
        // The entry is chosen as from the keyboard: Return triggers the active action and ends the
        // menu as well.
        menu->setActiveAction(found);
        QTest::keyClick(menu, Qt::Key_Return);
    });
}

} // namespace

// Qt Test runs init() and cleanup() around each test and each data row, so every run starts with
// five online devices and an empty notice history. A test then builds the widget with MakeTree(),
// acts through real mouse clicks, and judges the outcome by the checked list, the box marks, the
// notice texts and the signals.
class TestQueryDeviceTree : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void thirtySixChannelsAndNoMore();
    void deviceOfThreeWithThirtyFiveListed();
    void offlineRefusedWithTheirTexts_data();
    void offlineRefusedWithTheirTexts();
    void groupCheckAddsToWhatWasCheckedAndUncheckClears();
    void removedDeviceLeavesTheListNotTheRecordDays();
    void highlightSelectsTheChannelNode();
    void savedViewInsteadOfTheTree();
    void deviceMenuLogsOutAndIn();
    void regionTreeNamesOfflineChannelsInTextOrder();

private:
    void MakeTree();
    qint64 Channel(Device device, int number) const;
    QString ChannelId(Device device, int number) const
    {
        // Device id 7 and channel number 3 give "7$1$0$3". Channel numbers start at 0.
        return QStringLiteral("%1$1$0$%2").arg(m_devices[device]).arg(number);
    }
    // Covers first up to first + count - 1, in ascending order: (Side, 0, 4) gives Side's channels
    // 0 to 3. The order matters, as the lists are compared element by element.
    QStringList ChannelIds(Device device, int first, int count) const
    {
        QStringList ids;
        for (int n = first; n < first + count; ++n)
            ids << ChannelId(device, n);
        return ids;
    }
    MeridComponent::DeviceTreeCtrl* Tree() const { return m_tree->GetTreeCtrl(); }
    // Clicks the check box of a device (number -1) or one of its channels.
    bool Click(Device device, int number = -1)
    {
        // The node kind of a channel depends on the tree: 3 in the group tree, 2 in the region
        // tree. Kind 2 with a device id therefore fits the group tree only, and the region test
        // passes a channel number each time.
        const int channelKind = m_tree->IsGroupMode() ? 3 : 2;
        return number < 0 ? TreeCheckBox::Click(Tree(), 2, m_devices[device])
                          : TreeCheckBox::Click(Tree(), channelKind, Channel(device, number));
    }
    // Returns the Qt::CheckState as int, so a device or group can also answer
    // Qt::PartiallyChecked. Node kinds are picked as in Click().
    int Mark(Device device, int number = -1) const
    {
        const int channelKind = m_tree->IsGroupMode() ? 3 : 2;
        return number < 0 ? TreeCheckBox::Mark(Tree(), 2, m_devices[device])
                          : TreeCheckBox::Mark(Tree(), channelKind, Channel(device, number));
    }
    void LogOut(Device device);
    QStringList MenuOf(int kind, qint64 id, const QString& choice);
    bool OpensMenu(int kind, qint64 id);

    // Lives as long as the test object; each init() writes the same SimSite.xml into it again.
    QTemporaryDir m_siteDir;
    std::unique_ptr<LoginFixture> m_login;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<QueryDeviceTreeAndView> m_tree;
    // Logic ids indexed by Device, filled by init() after the login. They are assigned by the
    // device manager, so no test may assume their values.
    qint64 m_devices[5] = {-1, -1, -1, -1, -1};
};

// The order counts: the site file must be written before SimSiteFixture reads it, the login
// fixture must exist before its configuration folder is used for the organization, and the logic
// must be initialized before devices are loaded and added.
void TestQueryDeviceTree::init()
{
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_login.reset(new LoginFixture);
    m_login->LogInAtComponent("admin");
    m_site.reset(new SimSiteFixture(path));
    QVERIFY(m_site->Loaded());
    QCOMPARE(MeridLogic::MeridLogic::Instance()->Init(nullptr, "key"), 0);
    // The application object gets the same manager the tests drive, so code reaching it through
    // TalClientApp() sees the same devices. cleanup() takes the pointer back.
    TalClientApp().m_pDeviceManager = Logic();
    Logic()->LoadOrganization((m_login->env.ConfigDir() + QStringLiteral("/Organization/Organization.xml")).toStdString());
    QCOMPARE(Logic()->LoadDevices(), 0);
    for (int i = 0; i < 5; ++i)
        QCOMPARE(Logic()->AddDevice(1, kNames[i], kAddresses[i], 37777, "admin", "pw", 1, 0), 0);
    std::vector<int64_t> ids;
    // AddDevice returning 0 does not yet mean the device is online, so this waits up to ten
    // seconds for all five. The online check runs only once exactly five ids are listed.
    QTRY_VERIFY_WITH_TIMEOUT(Logic()->GetAllDevices(ids) == 0 && ids.size() == 5 &&
                                 std::all_of(ids.begin(), ids.end(), [](int64_t id) { return Logic()->IsDeviceOnline(id); }),
                             10000);
    std::vector<MeridLogic::LogicDeviceInfo> devices;
    Logic()->GetDeviceMap(devices);
    // Ids are matched by name, because the order of the device map need not follow kNames.
    for (const auto& device : devices) {
        for (int i = 0; i < 5; ++i) {
            if (device.m_name == kNames[i])
                m_devices[i] = device.m_id;
        }
    }
    // The notice object is a singleton that outlives a test. Texts from earlier tests or from the
    // login would otherwise count in the exact comparisons of NoticeTexts().
    Notices()->ClearHistory();
}

// Tears down in roughly the reverse order of init(). The widget goes first because it works on the
// device manager, and the application's pointer is cleared before the logic is taken down, so it
// never refers to a manager that is gone.
void TestQueryDeviceTree::cleanup()
{
    m_tree.reset();
    ViewDataManager::ReleaseInstance();
    TalClientApp().m_pDeviceManager = nullptr;
    MeridLogic::MeridLogic::UnInstance();
    m_site.reset();
    m_login.reset();
}

// Kept out of init() because some tests must prepare things first: the region test sets the tree
// type and renames a channel, and the view test adds its saved views.
void TestQueryDeviceTree::MakeTree()
{
    m_tree.reset(new QueryDeviceTreeAndView);
    m_tree->resize(260, 900);
    m_tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_tree.get()));
    // A visible window does not mean a filled tree. Waiting for the last channel of Duo ensures
    // there are nodes to click before a test goes on.
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), m_tree->IsGroupMode() ? 3 : 2, Channel(Duo, 1)).isValid());
}

// Translates a device and a channel number into the key that channel nodes carry in the tree. This
// is a different value from the text built by ChannelId(), which the checked list uses.
qint64 TestQueryDeviceTree::Channel(Device device, int number) const
{
    return DeviceChannelKey(Logic(), m_devices[device], MeridLogic::ChannelVideo, number);
}

void TestQueryDeviceTree::LogOut(Device device)
{
    QCOMPARE(Logic()->LogoutDevice(m_devices[device]), 0);
    // The tree shows the device offline once its model was built again.
    const int kind = device == Yard && m_tree->IsGroupMode() ? 2 : (m_tree->IsGroupMode() ? 3 : 2);
    // In the group tree a single-channel device stands for its channel, so for Yard the device
    // node is watched; for the other devices it is the node of channel 0.
    const qint64 id = device == Yard && m_tree->IsGroupMode() ? m_devices[Yard] : Channel(device, 0);
    // The node is looked up anew on each try, since an index taken before the model was rebuilt
    // would no longer be valid.
    QTRY_VERIFY(!TreeCheckBox::Shown(Tree(), kind, id).data(MeridModel::TreeRoleOnline).toBool());
}

// Right-clicks a node, chooses the entry named by choice and returns the visible entries. The list
// is complete on return because the timer armed by OnNextMenu fills it while the click is still
// being handled.
QStringList TestQueryDeviceTree::MenuOf(int kind, qint64 id, const QString& choice)
{
    QStringList entries;
    bool shown = false;
    const QModelIndex index = TreeCheckBox::Shown(Tree(), kind, id);
    // A node that is not shown yields an empty list, which makes the caller's comparison with the
    // expected entries fail.
    if (!index.isValid())
        return entries;
    // visualRect() gives viewport coordinates, so the node has to be scrolled into view before its
    // center can be clicked.
    Tree()->scrollTo(index);
    OnNextMenu(&entries, choice, &shown);
    QTest::mouseClick(Tree()->viewport(), Qt::RightButton, Qt::NoModifier, Tree()->visualRect(index).center());
    return entries;
}

// Unlike MenuOf(), this accepts that no menu appears; OnNextMenu would report a test failure in
// that case.
bool TestQueryDeviceTree::OpensMenu(int kind, qint64 id)
{
    const QModelIndex index = TreeCheckBox::Shown(Tree(), kind, id);
    bool shown = false;
    QTimer::singleShot(0, [&shown] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            shown = true;
            popup->close();
        }
    });
    QTest::mouseClick(Tree()->viewport(), Qt::RightButton, Qt::NoModifier, Tree()->visualRect(index).center());
    // When no menu opened, the click returned at once and the timer may still be pending. The
    // short wait lets it fire while the captured variable exists.
    QTest::qWait(20);
    return shown;
}

// Fills the list to exactly 36 and then tries both kinds of node that could add one more. Signals
// are counted along with the list, because a refused channel must not be announced as added
// either.
void TestQueryDeviceTree::thirtySixChannelsAndNoMore()
{
    MakeTree();
    QSignalSpy joined(m_tree.get(), &QueryDeviceTreeAndView::SignalRecordDayChannelAdded);
    QVERIFY(Click(Main));
    QCOMPARE(m_tree->CheckedChannels(), ChannelIds(Main, 0, 32));
    QCOMPARE(joined.count(), 32);
    QVERIFY(NoticeTexts().isEmpty());

    // Four of the next device's eight fit; the rest are unchecked again.
    QVERIFY(Click(Side));
    QCOMPARE(m_tree->CheckedChannels(), ChannelIds(Main, 0, 32) + ChannelIds(Side, 0, 4));
    // 32 + 4: the four channels of Side that did not fit raised no signal.
    QCOMPARE(joined.count(), 36);
    QCOMPARE(Mark(Side, 3), int(Qt::Checked));
    QCOMPARE(Mark(Side, 4), int(Qt::Unchecked));
    QCOMPARE(Mark(Side), int(Qt::PartiallyChecked));
    QCOMPARE(NoticeTexts(), QStringList{kLimitText});

    std::vector<std::string> channels;
    m_tree->GetQueryChannels(channels);
    QStringList queried;
    for (const std::string& channel : channels)
        queried << QString::fromStdString(channel);
    QCOMPARE(queried, ChannelIds(Main, 0, 32) + ChannelIds(Side, 0, 4));

    // A 37th channel is refused, as a channel node and as a single-channel device alike.
    QVERIFY(Click(Side, 6));
    QCOMPARE(Mark(Side, 6), int(Qt::Unchecked));
    QVERIFY(Click(Yard));
    QCOMPARE(Mark(Yard), int(Qt::Unchecked));
    // One text per refused click, not per refused channel: the click on Side turned away four
    // channels with one text, then Side 6 and Yard added one each.
    QCOMPARE(NoticeTexts(), (QStringList{kLimitText, kLimitText, kLimitText}));
    QCOMPARE(m_tree->CheckedChannels().size(), 36);
    QCOMPARE(joined.count(), 36);

    // Once one leaves, the next fits.
    QVERIFY(Click(Main, 0));
    QVERIFY(Click(Yard));
    // The list keeps the order of checking, so a newcomer goes to the end and does not take the
    // place Main 0 left.
    QCOMPARE(m_tree->CheckedChannels().last(), ChannelId(Yard, 0));
    QCOMPARE(m_tree->CheckedChannels().size(), 36);
}

// A device for which only one place is left: 32 + 3 = 35 channels are listed, so of Trio's three
// just the first gets in.
void TestQueryDeviceTree::deviceOfThreeWithThirtyFiveListed()
{
    MakeTree();
    QVERIFY(Click(Main));
    for (int n = 0; n < 3; ++n)
        QVERIFY(Click(Side, n));
    QCOMPARE(m_tree->CheckedChannels().size(), 35);
    QVERIFY(Click(Trio));
    QCOMPARE(m_tree->CheckedChannels().size(), 36);
    QCOMPARE(m_tree->CheckedChannels().last(), ChannelId(Trio, 0));
    QCOMPARE(Mark(Trio, 0), int(Qt::Checked));
    QCOMPARE(Mark(Trio, 1), int(Qt::Unchecked));
    QCOMPARE(Mark(Trio, 2), int(Qt::Unchecked));
    QCOMPARE(Mark(Trio), int(Qt::PartiallyChecked));
    QCOMPARE(NoticeTexts(), QStringList{kLimitText});

    // Unchecking the device takes its listed channel out again.
    QVERIFY(Click(Trio));   // partly checked -> checked: nothing more fits, the device is unchecked
    QCOMPARE(Mark(Trio), int(Qt::Unchecked));
    // 36 - 1: the second click found no room for Trio 1 and 2, and the device's unchecking also
    // took out Trio 0, which had been listed.
    QCOMPARE(m_tree->CheckedChannels().size(), 35);
    QVERIFY(!m_tree->CheckedChannels().contains(ChannelId(Trio, 0)));
}

// A number of -1 means the box of the device itself. Texts are compared exactly, including the
// missing space after Channel in the single form and the double space in the form for two.
void TestQueryDeviceTree::offlineRefusedWithTheirTexts_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    // Channel number 1 is named "Trio 2", since names count from 1 and numbers from 0.
    QTest::newRow("channel") << int(Trio) << 1 << QStringLiteral("Channel\"Trio 2\" is offline, can not be checked!");
    QTest::newRow("device of two") << int(Duo) << -1
                                   << QStringLiteral("Channel \"Duo 1\" and \"Duo 2\"  are offline, can not be checked!");
    // From three channels on, only the first two are named.
    QTest::newRow("device of three")
        << int(Trio) << -1 << QStringLiteral("Channel \"Trio 1\", \"Trio 2\" and so on are offline, can not be checked!");
    // Clicking a single-channel device gives the wording for a single channel, not one for a
    // device.
    QTest::newRow("single-channel device") << int(Yard) << -1
                                           << QStringLiteral("Channel\"Yard 1\" is offline, can not be checked!");
}

void TestQueryDeviceTree::offlineRefusedWithTheirTexts()
{
    QFETCH(int, device);
    QFETCH(int, number);
    QFETCH(QString, text);
    MakeTree();
    // An unrelated online channel is checked first, to show that neither the rebuild after the
    // logout nor the refusal disturbs the list.
    QVERIFY(Click(Main, 5));
    LogOut(Device(device));
    QCOMPARE(Mark(Main, 5), int(Qt::Checked));   // the rebuilt tree keeps what was checked
    QVERIFY(Click(Device(device), number));
    // Exactly one text is expected, so the logout itself must not have raised one.
    QCOMPARE(NoticeTexts(), QStringList{text});
    QCOMPARE(Mark(Device(device), number), int(Qt::Unchecked));
    QCOMPARE(m_tree->CheckedChannels(), QStringList{ChannelId(Main, 5)});
}

void TestQueryDeviceTree::groupCheckAddsToWhatWasCheckedAndUncheckClears()
{
    MakeTree();
    QSignalSpy left(m_tree.get(), &QueryDeviceTreeAndView::SignalRecordDayChannelRemoved);
    // Hiding Main and Side leaves 3 + 2 + 1 = 6 channels in the group, few enough to check it
    // without meeting the limit.
    Tree()->HideNodeDevice({m_devices[Main], m_devices[Side]});
    QVERIFY(Click(Trio, 1));
    QVERIFY(TreeCheckBox::Click(Tree(), 1, 1));
    // Trio 1 was checked beforehand, so it stays in front and is not listed twice; the remaining
    // five follow in tree order.
    QCOMPARE(m_tree->CheckedChannels(), (QStringList{ChannelId(Trio, 1), ChannelId(Trio, 0), ChannelId(Trio, 2),
                                                     ChannelId(Duo, 0), ChannelId(Duo, 1), ChannelId(Yard, 0)}));
    QCOMPARE(Mark(Trio, 1), int(Qt::Checked));
    // Fully checked although Main and Side are not: hidden devices do not count towards the
    // group's mark.
    QCOMPARE(TreeCheckBox::Mark(Tree(), 1, 1), int(Qt::Checked));
    QVERIFY(NoticeTexts().isEmpty());

    QVERIFY(TreeCheckBox::Click(Tree(), 1, 1));
    QVERIFY(m_tree->CheckedChannels().isEmpty());
    // Unchecking the group announces each of the six channels separately, in contrast to the
    // single cleared signal further down.
    QCOMPARE(left.count(), 6);
    QCOMPARE(Mark(Yard), int(Qt::Unchecked));

    // With every device shown the group holds 46 channels: 36 are listed, the group stays partly checked.
    Tree()->HideNodeDevice({});
    QVERIFY(TreeCheckBox::Click(Tree(), 1, 1));
    QCOMPARE(m_tree->CheckedChannels(), ChannelIds(Main, 0, 32) + ChannelIds(Side, 0, 4));
    QCOMPARE(TreeCheckBox::Mark(Tree(), 1, 1), int(Qt::PartiallyChecked));
    QCOMPARE(Mark(Yard), int(Qt::Unchecked));
    QCOMPARE(NoticeTexts(), QStringList{kLimitText});

    // Unchecking everything at once, as the playback page does, leaves nothing checked or listed.
    QSignalSpy cleared(m_tree.get(), &QueryDeviceTreeAndView::SignalRecordDaysCleared);
    // Two calls, after which both the boxes in the tree and the checked list must be empty.
    // Together they raise the cleared signal once.
    m_tree->CheckAllItems(false);
    m_tree->ClearCheckedState();
    std::vector<QStandardItem*> checked;
    Tree()->GetAllCheckedItem(checked);
    QVERIFY(checked.empty());
    QCOMPARE(TreeCheckBox::Mark(Tree(), 1, 1), int(Qt::Unchecked));
    QVERIFY(m_tree->CheckedChannels().isEmpty());
    QCOMPARE(cleared.count(), 1);
}

void TestQueryDeviceTree::removedDeviceLeavesTheListNotTheRecordDays()
{
    MakeTree();
    QVERIFY(Click(Trio));
    QVERIFY(Click(Duo, 0));
    QCOMPARE(m_tree->CheckedChannels().size(), 4);
    QSignalSpy left(m_tree.get(), &QueryDeviceTreeAndView::SignalRecordDayChannelRemoved);
    QCOMPARE(Logic()->DeleteDevice(m_devices[Trio]), 0);
    // The deletion reaches the widget through the event loop, hence the wait. Of three Trio
    // channels and one of Duo, only the latter remains.
    QTRY_COMPARE(m_tree->CheckedChannels(), QStringList{ChannelId(Duo, 0)});
    // A removed device's channels drop out of the list without the signal that unchecking raises,
    // so a listener to that signal keeps them.
    QCOMPARE(left.count(), 0);
}

void TestQueryDeviceTree::highlightSelectsTheChannelNode()
{
    MakeTree();
    QVERIFY(Click(Trio, 2));
    m_tree->HighLightChannel(ChannelId(Trio, 2));
    QCOMPARE(Tree()->GetSelectedItem(), m_tree->GetTreeItem(3, Channel(Trio, 2)));
    QVERIFY(m_tree->IsSelectedItemChecked());
    m_tree->HighLightChannel(ChannelId(Yard, 0));
    // Yard's only channel has no node of its own in the group tree, so the device node is selected
    // in its place.
    QCOMPARE(Tree()->GetSelectedItem(), m_tree->GetTreeItem(2, m_devices[Yard]));
    QVERIFY(!m_tree->IsSelectedItemChecked());
    // Unknown channels and text that is no channel identifier leave the selection.
    m_tree->HighLightChannel(ChannelId(Trio, 7));
    m_tree->HighLightChannel(QStringLiteral("garbage"));
    // Trio has channels 0 to 2, so number 7 is unknown. Neither that nor the malformed text may
    // clear or move the selection from Yard.
    QCOMPARE(Tree()->GetSelectedItem(), m_tree->GetTreeItem(2, m_devices[Yard]));
}

void TestQueryDeviceTree::savedViewInsteadOfTheTree()
{
    ViewDataManager* views = ViewDataManager::GetInstance();
    // The second number is the windows per side: 2 gives four windows. Main 0 is placed twice on
    // purpose, to show that a repeated channel is queried once.
    const int four = views->AddView(
        GridView(QStringLiteral("Four"), 2, {ChannelId(Main, 0), ChannelId(Main, 1), ChannelId(Main, 0), ChannelId(Trio, 2)}),
        QString());
    QStringList many;
    // Exactly 36 different channels: n = 31 is Main 31, n = 32 is Side 0 and n = 35 is Side 3.
    for (int n = 0; n < 36; ++n)
        many << (n < 32 ? ChannelId(Main, n) : ChannelId(Side, n - 32));
    const int six = views->AddView(GridView(QStringLiteral("Six"), 6, many), QString());
    // 7 x 7 makes 49 windows though only 36 channels are given, so the later refusal rests on the
    // window count, not on the number of channels.
    const int seven = views->AddView(GridView(QStringLiteral("Seven"), 7, many), QString());
    QVERIFY(four >= 0 && six >= 0 && seven >= 0);
    MakeTree();
    QSignalSpy sides(m_tree.get(), &QueryDeviceTreeAndView::SignalQueryConditionChange);

    QTest::mouseClick(m_tree->GetViewButton(), Qt::LeftButton);
    QCOMPARE(sides.count(), 1);
    // The signal carries the side now shown, 1 for views and 0 for devices, the same values
    // GetQueryMode() returns.
    QCOMPARE(sides.at(0).at(0).toInt(), 1);
    QVERIFY(m_tree->IsViewMode());
    QVERIFY(!Tree()->isVisible());
    QVERIFY(m_tree->GetViewListCtrl()->isVisible());

    std::vector<std::string> channels;
    m_tree->GetQueryChannels(channels);
    QVERIFY(channels.empty());
    QCOMPARE(Notices()->History().last().text, QStringLiteral("Please select a view!"));

    // Each channel once, in the order of the windows.
    m_tree->SelectView(0, four);
    m_tree->GetQueryChannels(channels);
    QCOMPARE(channels, (std::vector<std::string>{ChannelId(Main, 0).toStdString(), ChannelId(Main, 1).toStdString(),
                                                 ChannelId(Trio, 2).toStdString()}));
    ViewItemData chosen;
    QCOMPARE(m_tree->GetQueryMode(chosen), 1);
    QCOMPARE(chosen.strName, QStringLiteral("Four"));

    m_tree->SelectView(0, six);
    // The vector still holds three channels from the view before; a size of 36 afterwards shows
    // that the call replaces the contents. The refusal of the next view must likewise leave it
    // empty.
    m_tree->GetQueryChannels(channels);
    QCOMPARE(channels.size(), size_t(36));
    Notices()->ClearHistory();
    m_tree->SelectView(0, seven);
    m_tree->GetQueryChannels(channels);
    QVERIFY(channels.empty());
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("This view have more than 36 windows!")});

    // A picture search has no view side; back on the device side the checked channels count.
    m_tree->SetViewQueryDisabled(true);
    QVERIFY(!m_tree->GetViewButton()->isEnabled());
    QTest::mouseClick(m_tree->GetDeviceButton(), Qt::LeftButton);
    QCOMPARE(sides.last().at(0).toInt(), 0);
    QVERIFY(Tree()->isVisible());
    QCOMPARE(m_tree->GetQueryMode(chosen), 0);
    Notices()->ClearHistory();
    m_tree->GetQueryChannels(channels);
    QVERIFY(channels.empty());
    QCOMPARE(NoticeTexts(), QStringList{QStringLiteral("Please check at least one channel!")});
}

void TestQueryDeviceTree::deviceMenuLogsOutAndIn()
{
    MakeTree();
    // The list is what the menu offered before Logout was chosen from it. An offline device is
    // expected to offer Login alone.
    QCOMPARE(MenuOf(2, m_devices[Trio], QStringLiteral("Logout")), (QStringList{"Logout", "Update Channels"}));
    QTRY_VERIFY(!Logic()->IsDeviceOnline(m_devices[Trio]));
    // The manager knows of the logout before the tree has caught up, so the node's own state is
    // awaited too before it is right-clicked again.
    QTRY_VERIFY(!TreeCheckBox::Shown(Tree(), 2, m_devices[Trio]).data(MeridModel::TreeRoleOnline).toBool());
    QCOMPARE(MenuOf(2, m_devices[Trio], QStringLiteral("Login")), QStringList{"Login"});
    QTRY_VERIFY(Logic()->IsDeviceOnline(m_devices[Trio]));
    // Update Channels asks the online device again: the tree is built anew.
    auto* model = qobject_cast<MeridModel::DeviceTreeModelBase*>(m_tree->GetTreeItem(2, m_devices[Trio])->model());
    QSignalSpy rebuilt(model, &MeridModel::DeviceTreeModelBase::sgnRefreshed);
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 2, m_devices[Trio]).data(MeridModel::TreeRoleOnline).toBool());
    // The login above also rebuilds the tree. Clearing the spy once the node shows online leaves
    // the rebuild caused by Update Channels to be counted.
    rebuilt.clear();
    MenuOf(2, m_devices[Trio], QStringLiteral("Update Channels"));
    QTRY_VERIFY(rebuilt.count() > 0);
    // Channels and groups have no menu.
    QVERIFY(!OpensMenu(3, Channel(Trio, 0)));
    QVERIFY(!OpensMenu(1, 1));
    // The counter-check: it shows that OpensMenu() does notice a menu, so the two negative answers
    // above mean something.
    QVERIFY(OpensMenu(2, m_devices[Main]));
}

void TestQueryDeviceTree::regionTreeNamesOfflineChannelsInTextOrder()
{
    // Has to be set before MakeTree(), as the widget is expected to come up with the region tree
    // already in use.
    QSystem::GetInstance()->m_SystemConfig.DeviceTreeTypeInUse = 1;
    // The first channel's name sorts after the second's.
    QCOMPARE(Logic()->SetChannelName(Channel(Duo, 0), "Zed"), 0);
    MakeTree();
    QVERIFY(!m_tree->IsGroupMode());
    LogOut(Duo);
    QTRY_COMPARE(m_tree->GetTreeItem(2, Channel(Duo, 0))->text(), QStringLiteral("Zed"));
    QVERIFY(TreeCheckBox::Click(Tree(), 1, 1));
    // Two texts in this order: first the offline channels, sorted by name and not by number, so
    // "Duo 2" precedes "Zed"; then the limit, since the 44 channels still online exceed 36.
    QCOMPARE(NoticeTexts(),
             (QStringList{QStringLiteral("Channel \"Duo 2\" and \"Zed\"  are offline, can not be checked!"), kLimitText}));
    QCOMPARE(m_tree->CheckedChannels(), ChannelIds(Main, 0, 32) + ChannelIds(Side, 0, 4));
    QCOMPARE(Mark(Duo, 0), int(Qt::Unchecked));
    QCOMPARE(TreeCheckBox::Mark(Tree(), 1, 1), int(Qt::PartiallyChecked));

    // The region tree offers no box of its own to an offline channel.
    QVERIFY(Click(Main, 0));
    QVERIFY(Click(Duo, 1));
    QCOMPARE(Mark(Duo, 1), int(Qt::Unchecked));
    QCOMPARE(m_tree->CheckedChannels().size(), 35);
}

// Creates the application and one test object for all tests, which is why init() and cleanup()
// have to renew the members each time.
QTEST_MAIN(TestQueryDeviceTree)
#include "tst_querydevicetree.moc"
