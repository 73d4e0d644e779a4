// The door and device picker with check boxes, over a small site of door stations in two device groups:
// what a tick on a group selects, the text of names, and the marks a selection set from outside leaves.

#include <algorithm>
#include <memory>

#include <QTemporaryDir>
#include <QtTest>

#include "ACS/ACSAuthorityManager/acscomboboxtreectrl.h"
#include "ACS/ACSAuthorityManager/acsdevicetree.h"
#include "facetta/vocombobox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "support/acsconsolesite.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/simsitefixture.h"
#include "support/testfiles.h"
#include "support/treecheckbox.h"

namespace {
// Checks the picker's check boxes in both directions: a click on a box changes the selected ids
// and the text, and SetSelectedIds changes the marks and the text. The site description is written
// to a temporary file and loaded as four simulated stations, which are then added as devices and
// divided over two groups. One station of the first group is offline throughout, which decides
// what a tick on the group selects and which mark the group gets. Logic, site and groups are
// shared by the tests; window and picker are made anew for each.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorstation" name="Station A1" serial="PCK-VT-1" address="10.7.0.11" port="37777" typeCode="10">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="A1"/>
  </Device>
  <Device kind="doorstation" name="Station A2" serial="PCK-VT-2" address="10.7.0.12" port="37777" typeCode="10">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="A2"/>
  </Device>
  <Device kind="doorstation" name="Station A3" serial="PCK-VT-3" address="10.7.0.13" port="37777" typeCode="10">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="A3"/>
  </Device>
  <Device kind="doorstation" name="Station B1" serial="PCK-VT-4" address="10.7.0.14" port="37777" typeCode="10">
    <User name="admin" password="Admin@1234"/>
    <VideoChannels count="1" prefix="B1"/>
  </Device>
</SimSite>
)";
// Together with an id these tell TreeCheckBox which node is meant. The group value also goes to
// AddGroup, so it can't be changed for the tree lookups alone.
constexpr int kGroup = 1;
constexpr int kDevice = 2;
} // namespace

class TestAcsComboBoxTreeCtrlChecks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void tickOnAGroupSelectsItsOnlineStations();
    void sameNameLeavesTheTextWithTheOtherIdSelected();
    void marksOfASelectionSetFromOutside_data();
    void marksOfASelectionSetFromOutside();
    void emptyOrUnseenSelection();

private:
    bool OpenPopup();
    QList<int64_t> SelectedIds() const;
    MeridComponent::GroupTreeCtrl* Tree() const { return m_picker->Popup()->GetTreeCtrl(); }
    // Gives -1 if the device can't be added or can't be moved into its group.
    qint64 AddStation(qint64 group, const char* name, const char* address);

    QTemporaryDir m_siteDir;
    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window and valid only as long as that window.
    AcsComboBoxTreeCtrl* m_picker = nullptr;
    qint64 m_wingA = -1;
    qint64 m_wingB = -1;
    // Wing A holds a1, a2 and the offline a3 ("Hall", "Yard", "Roof"); wing B holds b1, also "Hall".
    qint64 m_a1 = -1;
    qint64 m_a2 = -1;
    qint64 m_a3 = -1;
    qint64 m_b1 = -1;
};

void TestAcsComboBoxTreeCtrlChecks::initTestCase()
{
    qRegisterMetaType<int64_t>("int64_t");
    const QString path = m_siteDir.filePath(QStringLiteral("SimSite.xml"));
    // The site fixture reads this file when it's built, so the file has to be written first.
    QVERIFY(TestFiles::WriteAll(path, kSite));
    m_env.reset(new KorvaneTestEnv);
    m_site.reset(new SimSiteFixture(path));
    QVERIFY(m_site->Loaded());
    QVERIFY(AcsConsoleSite::StartLogic(*m_env));
    MeridLogic::IDeviceManager* devices = AcsConsoleSite::Devices();
    m_wingA = devices->AddGroup(kGroup, "Wing A");
    m_wingB = devices->AddGroup(kGroup, "Wing B");
    QVERIFY(m_wingA > 0 && m_wingB > 0);
    // The names given here are the ones the tree and the text show, not those in the site
    // description. Two stations share a name on purpose, so that ids and names can be told apart.
    m_a1 = AddStation(m_wingA, "Hall Station", "10.7.0.11");
    m_a2 = AddStation(m_wingA, "Yard Station", "10.7.0.12");
    m_a3 = AddStation(m_wingA, "Roof Station", "10.7.0.13");
    m_b1 = AddStation(m_wingB, "Hall Station", "10.7.0.14");
    QVERIFY(m_a1 > 0 && m_a2 > 0 && m_a3 > 0 && m_b1 > 0);
    // This serial is that of the third station. It's switched off only after it has been added,
    // and the loop below waits until the device manager has noticed.
    QVERIFY(m_site->Site()->SetOnline("PCK-VT-3", false));
    QTRY_VERIFY(!devices->IsDeviceOnline(m_a3));
}

void TestAcsComboBoxTreeCtrlChecks::cleanupTestCase()
{
    // The logic stops while the site it's connected to and the environment it was started with
    // still exist.
    AcsConsoleSite::StopLogic();
    m_site.reset();
    m_env.reset();
}

qint64 TestAcsComboBoxTreeCtrlChecks::AddStation(qint64 group, const char* name, const char* address)
{
    const qint64 id = AcsConsoleSite::AddDevice(name, address);
    // The move is tried only with a valid id; it reports success with 0.
    if (id <= 0 || AcsConsoleSite::Devices()->MoveDeviceToGroup(id, group) != 0)
        return -1;
    return id;
}

void TestAcsComboBoxTreeCtrlChecks::init()
{
    m_window.reset(new QWidget);
    m_window->resize(400, 200);
    m_picker = new AcsComboBoxTreeCtrl(m_window.get(), AcsConsoleSite::Devices());
    m_picker->setGeometry(20, 20, 275, 27);
    // Device tree of the door stations, with check boxes, for each test; a test that wants another
    // tree changes it itself.
    m_picker->SetTreeType(1, 1);
    m_picker->SetCheckable(true);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAcsComboBoxTreeCtrlChecks::cleanup()
{
    m_window.reset();
}

bool TestAcsComboBoxTreeCtrlChecks::OpenPopup()
{
    QTest::mousePress(m_picker->Combo()->lineEdit(), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return m_picker->Popup()->isVisible(); }))
        return false;
    // Stations sit below their wing, and a node in a collapsed branch isn't shown and can't be
    // clicked.
    Tree()->expandAll();
    // The last station added stands for a filled tree. A test that hides it has to do so after
    // this call, or the wait ends in false.
    return QTest::qWaitFor([&] { return TreeCheckBox::Shown(Tree(), kDevice, m_b1).isValid(); });
}

QList<int64_t> TestAcsComboBoxTreeCtrlChecks::SelectedIds() const
{
    // Starts from an empty list at each call, so polling callers compare only what is selected at
    // that moment.
    QList<int64_t> ids;
    m_picker->GetSelectedIds(ids);
    return ids;
}

void TestAcsComboBoxTreeCtrlChecks::tickOnAGroupSelectsItsOnlineStations()
{
    QSignalSpy picks(m_picker, &AcsComboBoxTreeCtrl::SignalSeletedNode);
    QVERIFY(OpenPopup());
    QVERIFY(TreeCheckBox::Click(Tree(), kGroup, m_wingA));
    // The offline station is left out and greyed; the names follow the order of selection.
    QTRY_COMPARE(SelectedIds().size(), 2);
    QList<int64_t> ids = SelectedIds();
    QVERIFY(ids.contains(m_a1) && ids.contains(m_a2));
    // The order within the wing isn't laid down, so the expected text is built from whichever id
    // came first.
    const QString expected = ids.first() == m_a1 ? QStringLiteral("Hall Station;Yard Station;")
                                                 : QStringLiteral("Yard Station;Hall Station;");
    QCOMPARE(m_picker->Combo()->currentText(), expected);
    // The tick on the wing passed over this station, and its node is disabled.
    QVERIFY(!TreeCheckBox::Shown(Tree(), kDevice, m_a3).flags().testFlag(Qt::ItemIsEnabled));

    // A station of the other wing comes after them.
    QVERIFY(TreeCheckBox::Click(Tree(), kDevice, m_b1));
    QTRY_COMPARE(SelectedIds().size(), 3);
    // Appended at the end, whatever the order of the first two.
    QCOMPARE(m_picker->Combo()->currentText(), expected + QStringLiteral("Hall Station;"));

    // Unticking the wing takes its stations back; the last untick shows the placeholder.
    QVERIFY(TreeCheckBox::Click(Tree(), kGroup, m_wingA));
    // Only the wing's own two stations go; the one ticked separately in the other wing stays.
    QTRY_COMPARE(SelectedIds(), QList<int64_t>{m_b1});
    QVERIFY(TreeCheckBox::Click(Tree(), kDevice, m_b1));
    QTRY_VERIFY(SelectedIds().isEmpty());
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Device"));
    // Five clicks on boxes and no signal: a tick isn't a pick.
    QCOMPARE(picks.count(), 0);
}

void TestAcsComboBoxTreeCtrlChecks::sameNameLeavesTheTextWithTheOtherIdSelected()
{
    QVERIFY(OpenPopup());
    QVERIFY(TreeCheckBox::Click(Tree(), kDevice, m_a1));
    QVERIFY(TreeCheckBox::Click(Tree(), kDevice, m_b1));
    // The ids stand in the order in which the boxes were ticked.
    QTRY_COMPARE(SelectedIds(), (QList<int64_t>{m_a1, m_b1}));
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Hall Station;Hall Station;"));
    QVERIFY(TreeCheckBox::Click(Tree(), kDevice, m_a1));
    QTRY_COMPARE(SelectedIds(), QList<int64_t>{m_b1});
    // Both names were the same, and after the untick neither is left in the text although b1 is
    // still selected. What is selected is told by the ids, not by the text.
    QCOMPARE(m_picker->Combo()->currentText(), QString());
}

void TestAcsComboBoxTreeCtrlChecks::marksOfASelectionSetFromOutside_data()
{
    QTest::addColumn<QList<int>>("selected");   // indexes into a1, a2, a3, b1
    QTest::addColumn<bool>("hideOffline");
    QTest::addColumn<int>("markA");
    QTest::addColumn<int>("markB");
    // One of three stations leaves the wing half marked.
    QTest::newRow("one of wing A") << QList<int>{0} << false << int(Qt::PartiallyChecked) << int(Qt::Unchecked);
    // Index 3 is b1, the only station of wing B, so that one is enough for a full mark.
    QTest::newRow("wing B whole") << QList<int>{0, 3} << false << int(Qt::PartiallyChecked) << int(Qt::Checked);
    // Both online stations are selected, but a3 counts as a member while it's shown: two of three
    // is a partial mark.
    QTest::newRow("offline one still counts") << QList<int>{0, 1} << false << int(Qt::PartiallyChecked)
                                              << int(Qt::Unchecked);
    QTest::newRow("all of wing A") << QList<int>{0, 1, 2} << false << int(Qt::Checked) << int(Qt::Unchecked);
    // The same selection as two rows above, but with a3 hidden it's two of two, so the mark is
    // full.
    QTest::newRow("hidden one does not count") << QList<int>{0, 1} << true << int(Qt::Checked) << int(Qt::Unchecked);
}

void TestAcsComboBoxTreeCtrlChecks::marksOfASelectionSetFromOutside()
{
    QFETCH(QList<int>, selected);
    QFETCH(bool, hideOffline);
    QFETCH(int, markA);
    QFETCH(int, markB);
    // The order has to match the indexes used in the data rows.
    const qint64 stations[] = {m_a1, m_a2, m_a3, m_b1};
    // Hidden before the popup opens, so the tree appears without that station.
    if (hideOffline)
        m_picker->HideNodeDevice({m_a3});
    QVERIFY(OpenPopup());
    QList<int64_t> ids;
    for (int i : selected)
        ids << stations[i];
    m_picker->SetSelectedIds(ids);
    QCOMPARE(TreeCheckBox::Mark(Tree(), kGroup, m_wingA), markA);
    QCOMPARE(TreeCheckBox::Mark(Tree(), kGroup, m_wingB), markB);
    for (int i = 0; i < 4; ++i) {
        // A hidden station has no node whose mark could be read.
        if (hideOffline && stations[i] == m_a3)
            continue;
        QCOMPARE(TreeCheckBox::Mark(Tree(), kDevice, stations[i]),
                 int(selected.contains(i) ? Qt::Checked : Qt::Unchecked));
    }
    // The ids come back in the order they were set.
    QCOMPARE(SelectedIds(), ids);
    // The text is rebuilt from the shown selected nodes.
    QCOMPARE(m_picker->Combo()->currentText().count(QLatin1Char(';')), selected.size());
}

void TestAcsComboBoxTreeCtrlChecks::emptyOrUnseenSelection()
{
    QVERIFY(OpenPopup());
    // A marker text: if it's still there afterwards, nothing has written to the box.
    m_picker->SetText(QStringLiteral("earlier"));
    // Ids none of which the tree shows leave the text empty and the box as it was.
    m_picker->HideNodeDevice({m_b1});
    m_picker->SetSelectedIds({m_b1});
    // The id is kept even though no node shows it.
    QCOMPARE(SelectedIds(), QList<int64_t>{m_b1});
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("earlier"));

    // An empty selection does write to the box: it brings the placeholder of the current tree
    // type, here for devices and below for doors.
    m_picker->SetSelectedIds({});
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Device"));
    m_picker->SetTreeType(0, 1);
    m_picker->SetSelectedIds({});
    QCOMPARE(m_picker->Combo()->currentText(), QStringLiteral("Select Door"));
}

QTEST_MAIN(TestAcsComboBoxTreeCtrlChecks)
#include "tst_acscomboboxtreectrlchecks.moc"
