// The channel picker over the simulated site's devices, checked as the operator checks them: the
// identifiers OK reports (single-channel devices and channels, each once), the cleared checks after OK,
// and the limit of 36 channels that keeps the earlier checks and the first new ones in tree order.

#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>

#include "FormView/IOTReport/checkedchannel.h"
#include "FormView/IOTReport/qcomboxdevtree.h"
#include "lxgui/lxmessagenotify.h"
#include "lxgui/lxsingleton.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/meridlogicrecords.h"
#include "support/devicechannelkey.h"
#include "support/logicsite.h"
#include "support/noticetexts.h"
#include "support/treecheckbox.h"

namespace {
// The channel counts are chosen for the limit: 30 and 10 cross 36 together, and the camera's
// single channel then serves as the 37th. Changing a count changes the numbers both tests expect.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="recorder" name="Hall NVR" serial="PICK-NVR-1" address="10.6.0.5" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="30" prefix="Hall"/>
  </Device>
  <Device kind="recorder" name="Mall NVR" serial="PICK-NVR-2" address="10.6.0.6" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="10" prefix="Mall"/>
  </Device>
  <Device kind="ipcamera" name="Gate Cam" serial="PICK-IPC-3" address="10.6.0.7" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Gate"/>
  </Device>
</SimSite>
)";

// The order GetCheckedChannelIds gives is kept, so two results can be compared as whole lists and
// not just as sets.
std::vector<std::string> Ids(MeridComponent::GroupTreeCtrl* tree)
{
    std::vector<CheckedChannel> checked;
    GetCheckedChannelIds(tree, checked);
    std::vector<std::string> ids;
    for (const CheckedChannel& channel : checked)
        ids.push_back(channel.channelId);
    return ids;
}

// The identifier as the picker reports it, with the channel number counted from 0: device 7,
// number 3 gives "7$1$0$3". Channel() below gives the numeric key that finds the same channel's
// node in the tree.
std::string Id(qint64 device, int number)
{
    return std::to_string(device) + "$1$0$" + std::to_string(number);
}

} // namespace

class TestQComboxDevTree : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void okReportsCheckedChannelsOnceAndClears();
    void limitKeepsEarlierChecksAndFirstNewOnes();

private:
    // Reads through m_picker, so it may be called only between init() and cleanup().
    MeridComponent::GroupTreeCtrl* Tree() const { return m_picker->TreeCtrl(); }
    qint64 Channel(qint64 device, int number) const
    {
        return DeviceChannelKey(LogicSite::Logic(), device, MeridLogic::ChannelVideo, number);
    }

    // One site serves the whole run while each test gets its own picker. The picker is declared
    // after the site and is therefore destroyed first.
    LogicSite m_site;
    std::unique_ptr<QComboxDevTree> m_picker;
    qint64 m_hall = -1;
    qint64 m_mall = -1;
    qint64 m_gate = -1;
};

void TestQComboxDevTree::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Hall NVR", "10.6.0.5"}, {"Mall NVR", "10.6.0.6"}, {"Gate Cam", "10.6.0.7"}},
                              false));
    m_hall = m_site.Id(0);
    m_mall = m_site.Id(1);
    m_gate = m_site.Id(2);
}

void TestQComboxDevTree::cleanupTestCase()
{
    m_site.StopLogic();
}

void TestQComboxDevTree::init()
{
    // The notice history belongs to a singleton and outlives the picker. The tests count notices
    // from zero, so the ones of the test before must go.
    LXGUI::LXSingleton<LXGUI::LXMessageNotify>::Instance()->ClearHistory();
    m_picker.reset(new QComboxDevTree(LogicSite::Logic()));
    m_picker->resize(300, 600);
    m_picker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_picker.get()));
    // The nodes may arrive after the window is shown. Clicks have to wait until the last channel
    // of the second recorder is in the tree.
    QTRY_VERIFY(TreeCheckBox::Shown(Tree(), 3, Channel(m_mall, 9)).isValid());
    QCOMPARE(Tree()->geometry(), m_picker->findChild<QWidget*>("wgtDevTreeCtrl")->geometry());
}

void TestQComboxDevTree::cleanup()
{
    m_picker.reset();
}

void TestQComboxDevTree::okReportsCheckedChannelsOnceAndClears()
{
    QList<std::list<std::string>> ok;
    connect(m_picker.get(), &QComboxDevTree::sgnOK, this, [&ok](std::list<std::string> ids) { ok << ids; });
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Channel(m_mall, 3)));
    // The camera's node and its one channel stand for the same channel.
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_gate));
    // Taken before OK is pressed, because OK clears the checks and the tree could no longer tell
    // what was picked.
    const std::vector<std::string> expected = Ids(Tree());
    QCOMPARE(expected.size(), size_t(2));
    QVERIFY(std::find(expected.begin(), expected.end(), Id(m_mall, 3)) != expected.end());
    QVERIFY(std::find(expected.begin(), expected.end(), Id(m_gate, 0)) != expected.end());

    QTest::mouseClick(m_picker->OkButton(), Qt::LeftButton);
    QCOMPARE(ok.count(), 1);
    const std::list<std::string> reported = ok.at(0);
    // Compared as sequences: the signal has to carry the identifiers in the order of the checked
    // list, too.
    QCOMPARE(std::vector<std::string>(reported.begin(), reported.end()), expected);
    std::vector<QStandardItem*> checked;
    Tree()->GetAllCheckedItem(checked);
    QVERIFY(checked.empty());
    QVERIFY(m_picker->isVisible());  // hiding is the page's

    // With nothing checked OK still reports, with an empty list and without a notice.
    QTest::mouseClick(m_picker->OkButton(), Qt::LeftButton);
    QCOMPARE(ok.count(), 2);
    QVERIFY(ok.at(1).empty());
    QVERIFY(NoticeTexts().isEmpty());
}

void TestQComboxDevTree::limitKeepsEarlierChecksAndFirstNewOnes()
{
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_hall));
    QCOMPARE(Ids(Tree()).size(), size_t(30));
    // Ten more asked for, six taken: the first ones of the device in the tree's order.
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_mall));
    // Kept as the set that the refused 37th check must leave unchanged.
    std::vector<std::string> ids = Ids(Tree());
    QCOMPARE(ids.size(), size_t(36));
    // 36 - 30 leaves room for six, so numbers 0 to 5 are checked and 6 to 9 are not.
    for (int n = 0; n < 10; ++n)
        QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Channel(m_mall, n)), n < 6 ? int(Qt::Checked) : int(Qt::Unchecked));
    // One notice for the whole click, not one for each of the four channels refused.
    QCOMPARE(NoticeTexts(), QStringList{"Max checked channels cannot more than 36"});

    // A 37th is undone at once; the 36 stay.
    QVERIFY(TreeCheckBox::Click(Tree(), 2, m_gate));
    QCOMPARE(Ids(Tree()), ids);
    QCOMPARE(TreeCheckBox::Mark(Tree(), 3, Channel(m_gate, 0)), int(Qt::Unchecked));
    QCOMPARE(NoticeTexts().size(), 2);

    // Below the limit again, the next check counts from the new set.
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Channel(m_hall, 0)));
    // 36 - 1 + 1 is 36 again. Reaching the limit exactly is allowed, so the count of notices stays
    // at 2.
    QVERIFY(TreeCheckBox::Click(Tree(), 3, Channel(m_gate, 0)));
    QCOMPARE(Ids(Tree()).size(), size_t(36));
    QCOMPARE(NoticeTexts().size(), 2);

    // Clearing in code has to empty the set as clicks would. The call with a null tree afterwards
    // has no result to compare; it only has to return.
    SetCheckedItemsState(Tree(), false);
    QVERIFY(Ids(Tree()).empty());
    SetCheckedItemsState(nullptr, false);
}

QTEST_MAIN(TestQComboxDevTree)
#include "tst_qcomboxdevtree.moc"
