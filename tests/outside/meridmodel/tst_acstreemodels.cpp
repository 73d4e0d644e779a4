// The access-control tree models over a simulated site: the sub-controllers of a controller (what the
// expand model answers about them, and their nodes in the group tree), and regions holding doors.

#include <QSignalSpy>
#include <QtTest>

#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/acsregiontreemodel.h"
#include "meridmodel/acstreemodelexpand.h"
#include "sim/simsite.h"
#include "support/childtexts.h"
#include "support/logicsite.h"

namespace {

// The doors count from 0 within their device in the order written here, and the names carry the
// number: E0, E1, W2 and Loose3 are doors 0 to 3 of device 0, P0 and P1 doors 0 and 1 of device 1.
// Loose3 names no sub-controller, and an attribute left out of East means online and two-way.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Wing Doors" serial="TREES-AC-1" address="10.9.0.5" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <AlarmInputs count="1"/>
    <SubControl number="1" name="East"/>
    <SubControl number="2" name="West" online="false" bidirectional="false"/>
    <Door name="E0" subControl="1"><Reader name="in" entry="true"/><Reader name="out" entry="false"/></Door>
    <Door name="E1" subControl="1"><Reader name="in" entry="true"/><Reader name="out" entry="false"/></Door>
    <Door name="W2" subControl="2"><Reader name="in" entry="true"/></Door>
    <Door name="Loose3"><Reader name="in" entry="true"/></Door>
    <Card no="40000001" person="Ida Berg" personId="4001" face="true"/>
  </Device>
  <Device kind="doorcontroller" name="Plain Doors" serial="TREES-AC-2" address="10.9.0.6" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="P0"><Reader name="in" entry="true"/><Reader name="out" entry="false"/></Door>
    <Door name="P1"><Reader name="in" entry="true"/><Reader name="out" entry="false"/></Door>
    <Card no="40000002" person="Jon Alm" personId="4002"/>
  </Device>
  <Device kind="ipcamera" name="Yard Camera" serial="TREES-IPC-3" address="10.9.0.7" port="37777" typeCode="1">
    <User name="admin" password="pw"/>
    <VideoChannels count="1"/>
  </Device>
</SimSite>
)";

} // namespace

// QtTest runs the slots in the order declared, over one site started once. A test that switches a
// sub-controller or adds a region or group therefore undoes it before it ends, so that the next
// one finds the site as kSite describes it.
class TestACSTreeModels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void expandModelAnswersForSubControllers_data();
    void expandModelAnswersForSubControllers();
    void groupTreeShowsSubControllersWithTheirDoors();
    void subControllerChangeIsSignalledOnce();
    void regionHoldsDoorsOfOneController();
    void groupChildrenAreListed();

private:
    // The cast gives null if module 6 is not the access-control one; initTestCase checks that
    // once, and the tests then use the result unchecked.
    MeridLogic::IAccessControl* Access() const
    {
        return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
    }
    // Turns a door's number within its controller into the channel identifier the device manager
    // works with. A number the controller does not have gives an identifier that
    // MoveChannelToRegion refuses.
    qint64 Door(int device, int number) const { return m_site.ChannelOf(device, MeridLogic::ChannelDoor, number); }

    LogicSite m_site;
    qint64 m_wing = -1;
    qint64 m_plain = -1;
};

void TestACSTreeModels::initTestCase()
{
    // The order of this list matches kSite, so index 0 is Wing Doors and index 1 Plain Doors in
    // each later call of Id and Door.
    QVERIFY(m_site.StartLogic(kSite, {{"Wing Doors", "10.9.0.5"}, {"Plain Doors", "10.9.0.6"}, {"Yard Camera", "10.9.0.7"}},
                              false));
    m_wing = m_site.Id(0);
    m_plain = m_site.Id(1);
    QVERIFY(Access());
    // As the application object wires the modules.
    Access()->SetDeviceManager(LogicSite::Logic());
    // QSignalSpy can record an argument only when its type is known to the meta-type system under
    // the name the signal uses; subControllerChangeIsSignalledOnce reads the device identifier
    // back as int64_t.
    qRegisterMetaType<int64_t>("int64_t");
}

void TestACSTreeModels::cleanupTestCase()
{
    m_site.StopLogic();
}

// The listed column is about the controller and the others about the door, so a door number that
// does not exist still goes with listed = true when its controller has sub-controllers.
void TestACSTreeModels::expandModelAnswersForSubControllers_data()
{
    QTest::addColumn<int>("device");
    QTest::addColumn<int>("door");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("exists");
    QTest::addColumn<int>("subControl");
    QTest::addColumn<bool>("subControlUp");
    QTest::addColumn<bool>("twoWay");
    QTest::addRow("door on an answering two-way sub-controller") << 0 << 1 << true << true << 1 << true << true;
    QTest::addRow("door on a silent one-way sub-controller") << 0 << 2 << true << true << 2 << false << false;
    // Loose3 is a real door, yet it gets the same answers as door 9 below: IsExitsDoor tells
    // whether a door hangs on a sub-controller, not whether the controller has it.
    QTest::addRow("door on no sub-controller") << 0 << 3 << true << false << -1 << false << false;
    QTest::addRow("door past the controller's") << 0 << 9 << true << false << -1 << false << false;
    // P0 has a reader on each side, but twoWay is answered for a sub-controller, and this
    // controller has none; IsBidirectionDevice is the question about the controller itself.
    QTest::addRow("controller without sub-controllers") << 1 << 0 << false << false << -1 << false << false;
}

void TestACSTreeModels::expandModelAnswersForSubControllers()
{
    QFETCH(int, device);
    QFETCH(int, door);
    QFETCH(bool, listed);
    QFETCH(bool, exists);
    QFETCH(int, subControl);
    QFETCH(bool, subControlUp);
    QFETCH(bool, twoWay);
    // The models get no alarm manager here; what they answer about sub-controllers does not need
    // one.
    MeridModel::ACSTreeModelExpand expand(LogicSite::Logic(), Access(), nullptr);
    const qint64 id = m_site.Id(device);
    QCOMPARE(expand.DeviceIsInExpandList(id), listed);
    QCOMPARE(expand.IsExitsDoor(id, door), exists);
    QCOMPARE(expand.GetSubControlNo(id, door), subControl);
    // This one takes the sub-controller's number. In the rows that expect -1 it also checks that a
    // number no sub-controller has counts as not answering.
    QCOMPARE(expand.GetSubControlStatus(id, subControl), subControlUp);
    // Here the second argument is the door's number again: door 1 leads to East, door 2 to West.
    QCOMPARE(expand.SubControlIsBidirection(id, door), twoWay);
}

void TestACSTreeModels::groupTreeShowsSubControllersWithTheirDoors()
{
    MeridModel::ACSTreeModelExpand expand(LogicSite::Logic(), Access(), nullptr);
    // The controller's own abilities: faces kept only on the first, two readers on every door only on the
    // second.
    QVERIFY(expand.IsSupportFaceData(m_wing));
    QVERIFY(!expand.IsSupportFaceData(m_plain));
    // W2 and Loose3 have an entry reader only, and one such door is enough for the whole
    // controller to count as not two-way.
    QVERIFY(!expand.IsBidirectionDevice(m_wing));
    QVERIFY(expand.IsBidirectionDevice(m_plain));

    MeridModel::ACSGroupTreeModel groups(LogicSite::Logic(), 1);
    // From here on the tree asks expand where each door belongs. Being declared first, expand is
    // destroyed last and outlives the tree that uses it.
    groups.SetExpandInterface(&expand);
    QStandardItem* wing = groups.GetItem(2, m_wing);
    QVERIFY(wing);
    // The alarm input stays below the device; the doors hang below their sub-controllers, and the door on
    // none is left out.
    QCOMPARE(ChildTexts(wing).mid(1), QStringList({"East", "West"}));
    // Row 0 is the alarm input, so the rows of the sub-controllers happen to equal their numbers,
    // 1 for East and 2 for West.
    for (int row = 1; row <= 2; ++row) {
        const QStandardItem* sub = wing->child(row);
        QCOMPARE(sub->data(MeridModel::TreeRoleNodeKind).toInt(), 5);
        // A sub-controller's node carries its controller's identifier, so the identifier alone
        // tells neither East from West nor either from the device; the kind 5 and the
        // sub-controller number do.
        QCOMPARE(sub->data(MeridModel::TreeRoleNodeId).toLongLong(), m_wing);
        QCOMPARE(sub->data(MeridModel::TreeRoleSubControlNo).toInt(), row);
        QCOMPARE(sub->data(MeridModel::TreeRoleDeviceType).toInt(), 12);
    }
    QCOMPARE(ChildTexts(wing->child(1)), QStringList({"E0", "E1"}));
    QCOMPARE(ChildTexts(wing->child(2)), QStringList({"W2"}));
    QCOMPARE(wing->child(1)->child(0)->data(MeridModel::TreeRoleNodeId).toLongLong(), Door(0, 0));
    // A door's online state follows its sub-controller: both doors belong to the same controller,
    // but West is silent and so W2 shows as offline.
    QVERIFY(wing->child(1)->child(0)->data(MeridModel::TreeRoleOnline).toBool());
    QVERIFY(!wing->child(2)->child(0)->data(MeridModel::TreeRoleOnline).toBool());
    QVERIFY(groups.GetSubControlStatus(m_wing, 1));
    QVERIFY(!groups.GetSubControlStatus(m_wing, 2));
    // A controller without sub-controllers keeps its doors below itself.
    QCOMPARE(ChildTexts(groups.GetItem(2, m_plain)), QStringList({"P0", "P1"}));
    // Without an expand interface there is nothing to ask.
    MeridModel::ACSGroupTreeModel bare(LogicSite::Logic(), 1);
    QVERIFY(!bare.GetSubControlStatus(m_wing, 1));
    // One alarm input and four doors: with no expand interface all doors hang below the device,
    // Loose3 among them.
    QCOMPARE(ChildTexts(bare.GetItem(2, m_wing)).size(), 5);
}

void TestACSTreeModels::subControllerChangeIsSignalledOnce()
{
    MeridModel::ACSTreeModelExpand expand(LogicSite::Logic(), Access(), nullptr);
    MeridModel::ACSGroupTreeModel groups(LogicSite::Logic(), 1);
    groups.SetExpandInterface(&expand);
    QSignalSpy changed(&expand, &MeridModel::ACSTreeModelExpand::SignalRefreshDeviceStatusItem);
    // Nothing has changed since expand was set up, so this refresh must stay silent; the count of
    // 1 further down then comes from the switch alone.
    expand.Refresh();
    QCOMPARE(changed.count(), 0);

    QVERIFY(Sim::Site::Instance()->SetSubControlOnline("TREES-AC-1", 2, true));
    expand.Refresh();
    QCOMPARE(changed.count(), 1);
    // The signal names the controller, not the sub-controller that changed, so a receiver has to
    // ask for the states again.
    QCOMPARE(changed.at(0).at(0).value<int64_t>(), m_wing);
    QVERIFY(expand.GetSubControlStatus(m_wing, 2));
    // The group tree follows its expand interface.
    QVERIFY(groups.GetSubControlStatus(m_wing, 2));
    // The item is looked up anew after the refresh, since a pointer taken earlier need not survive
    // an update of the tree.
    QVERIFY(groups.GetItem(2, m_wing)->child(2)->child(0)->data(MeridModel::TreeRoleOnline).toBool());
    expand.Refresh();
    QCOMPARE(changed.count(), 1);
    // West goes back to silent, as kSite has it. The models here are not refreshed any more, as
    // they end with this test.
    QVERIFY(Sim::Site::Instance()->SetSubControlOnline("TREES-AC-1", 2, false));
}

void TestACSTreeModels::regionHoldsDoorsOfOneController()
{
    MeridLogic::IDeviceManager* devices = LogicSite::Logic();
    // 1 is the default region, which becomes the parent; the new identifier lies above it.
    const qint64 region = devices->AddRegion(1, "Lobby");
    QVERIFY(region > 1);
    QCOMPARE(devices->MoveChannelToRegion(Door(1, 0), region), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(1, 1), region), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(1, 7), region), -1);

    MeridLogic::NodeChildren_t children;
    QCOMPARE(devices->GetRegionChildCount(region, children), 0);
    QCOMPARE(children.m_name, std::string("Lobby"));
    // The set is compared whole, which also shows that the refused move of door 7 left nothing
    // behind.
    QCOMPARE(children.m_memberIds, (std::set<int64_t>{Door(1, 0), Door(1, 1)}));
    QVERIFY(children.m_childIds.empty());
    // The same structure is passed again while it still holds Lobby's doors. The call has to
    // replace its contents, or door 0 would still be found two lines below.
    QCOMPARE(devices->GetRegionChildCount(1, children), 0);
    QVERIFY(children.m_childIds.count(region));
    QVERIFY(!children.m_memberIds.count(Door(1, 0)));   // the default region lists no door
    QCOMPARE(devices->GetRegionChildCount(987654, children), -1);
    // Doors are no streams.
    std::vector<int64_t> streams;
    QCOMPARE(devices->GetRegionStreamChannels(region, streams), 0);
    QVERIFY(streams.empty());

    MeridModel::ACSRegionTreeModel regions(devices, 1);
    QStandardItem* lobby = regions.GetItem(1, region);
    QVERIFY(lobby);
    QCOMPARE(ChildTexts(lobby), QStringList({"P0", "P1"}));
    // In this tree kind 2 is a door, while in the group tree the same kind is a device; a kind has
    // a meaning only together with its tree.
    QCOMPARE(lobby->child(1)->data(MeridModel::TreeRoleNodeKind).toInt(), 2);
    QCOMPARE(lobby->child(1)->data(MeridModel::TreeRoleNodeId).toLongLong(), Door(1, 1));
    QCOMPARE(lobby->child(1)->data(MeridModel::TreeRoleDeviceType).toInt(), 12);
    // A video region tree does not show them.
    MeridModel::RegionTreeModel video(devices, 1);
    // The region itself is present in the video tree, as regions are shared; only its doors are
    // left out.
    QCOMPARE(video.GetItem(1, region)->rowCount(), 0);

    // The doors return to the default region first, so the region is empty when it is deleted and
    // the site is as before.
    QCOMPARE(devices->MoveChannelToRegion(Door(1, 0), 1), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(1, 1), 1), 0);
    QCOMPARE(devices->DeleteRegion(region), 0);
}

void TestACSTreeModels::groupChildrenAreListed()
{
    MeridLogic::IDeviceManager* devices = LogicSite::Logic();
    const qint64 sub = devices->AddGroup(1, "Annex");
    QVERIFY(sub > 1);
    QCOMPARE(devices->MoveDeviceToGroup(m_plain, sub), 0);
    MeridLogic::NodeChildren_t children;
    QCOMPARE(devices->GetGroupChildCount(1, children), 0);
    // Annex must be the only group below the default one, so a group left over from another test
    // would fail here.
    QCOMPARE(children.m_childIds, (std::set<int64_t>{sub}));
    // Membership is tested one by one here because Yard Camera is in the default group too.
    QVERIFY(children.m_memberIds.count(m_wing));
    QVERIFY(!children.m_memberIds.count(m_plain));
    QCOMPARE(devices->GetGroupChildCount(sub, children), 0);
    QCOMPARE(children.m_name, std::string("Annex"));
    QCOMPARE(children.m_memberIds, (std::set<int64_t>{m_plain}));
    QCOMPARE(devices->GetGroupChildCount(987654, children), -1);
    QCOMPARE(devices->MoveDeviceToGroup(m_plain, 1), 0);
    QCOMPARE(devices->DeleteGroup(sub), 0);
}

QTEST_MAIN(TestACSTreeModels)
#include "tst_acstreemodels.moc"
