// The console's trees against the simulated site: switching between the group and region trees, what a
// click on a node shows in the door view, sub-controller nodes, and devices coming and going.

#include <algorithm>

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "ACS/ACSMainControl/acsgraphicsview.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "ACS/ACSMainControl/entranceguardgraphics.h"
#include "ACS/ACSMainControl/entranceguardwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridcomponent/regiontreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "meridmodel/acstreemodelexpand.h"
#include "support/acsconsolesite.h"
#include "support/devicechannelkey.h"
#include "support/korvanetestenv.h"
#include "support/shownnode.h"
#include "support/simsitefixture.h"

// The logic, the simulated site and the three devices live for the whole run, while the console
// and its tree expansion are built anew for each test. A test that changes the site or the device
// list therefore has to put it back, because the tests after it look for the same names, doors and
// regions.
class TestACSConsoleTrees : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void treesSwitchAndLeaveTheDoorView();
    void clickShowsTheNodesDoors();
    void subControllerNodesShowTheirDoors();
    void regionShowsTwoDoorsOfOneController();
    void renamingSubControllerSendsTheTypedName_data();
    void renamingSubControllerSendsTheTypedName();
    void controllerGoingOfflineChangesItsDoors();
    void addedAndDeletedDeviceReachTreesAndDoorView();

private:
    MeridLogic::IDeviceManager* Devices() const { return AcsConsoleSite::Devices(); }
    MeridLogic::IAccessControl* Access() const { return AcsConsoleSite::Access(); }
    qint64 AddDevice(const char* name, const char* address) { return AcsConsoleSite::AddDevice(name, address); }
    void StartConsole();
    EntranceGuardGraphics* Doors() const { return AcsConsoleSite::Doors(*m_console); }
    QStringList DoorNames() const { return AcsConsoleSite::DoorNames(*m_console); }
    // Clicks the node with that text the way the operator does.
    bool ClickNode(MeridComponent::DeviceTreeCtrl* tree, const QString& text);
    // Reads the name from the simulated controller itself, not from the tree, so a rename counts
    // only once it has reached the device. An unknown serial or number gives an empty string.
    std::string SubControlName(int number) const
    {
        Sim::DeviceRecord lab;
        if (!m_site->Site()->FindBySerial("KVAC0023", &lab))
            return std::string();
        for (const Sim::SimSubControl& sub : lab.subControls) {
            if (sub.number == number)
                return sub.name;
        }
        return std::string();
    }
    // Door numbers start at 0 and run through the whole controller: number 2 of the lab is the
    // first door of its second sub-controller.
    qint64 Door(qint64 device, int number) const
    {
        return DeviceChannelKey(Devices(), device, MeridLogic::ChannelDoor, number);
    }

    std::unique_ptr<KorvaneTestEnv> m_env;
    std::unique_ptr<SimSiteFixture> m_site;
    // The console gets this as a raw pointer, so it must be created before the console and
    // destroyed after it.
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    std::unique_ptr<ACSMainControl> m_console;
    // The ids stay -1 until initTestCase adds the devices. The office id is replaced when the last
    // test deletes and adds that device again.
    qint64 m_office = -1;
    qint64 m_lab = -1;
    qint64 m_camera = -1;
};

// The order matters: the site must be loaded and the logic running before devices are added, since
// their addresses are those of simulated devices.
void TestACSConsoleTrees::initTestCase()
{
    m_env.reset(new KorvaneTestEnv);
    m_env->UseAsProgramFolder();
    m_site.reset(new SimSiteFixture);
    QVERIFY(m_site->Loaded());
    QVERIFY(AcsConsoleSite::StartLogic(*m_env));
    m_office = AddDevice("Office Doors", "192.168.1.120");
    m_lab = AddDevice("Lab Doors", "192.168.1.121");
    m_camera = AddDevice("Entrance Bullet", "192.168.1.64");
    QVERIFY(m_office > 0 && m_lab > 0 && m_camera > 0);
}

// The logic stops first, while the simulated devices it talks to still exist.
void TestACSConsoleTrees::cleanupTestCase()
{
    AcsConsoleSite::StopLogic();
    m_site.reset();
}

void TestACSConsoleTrees::init()
{
    m_expand.reset(new MeridModel::ACSTreeModelExpand(Devices(), Access(), nullptr));
    StartConsole();
}

void TestACSConsoleTrees::cleanup()
{
    // The console goes first because it still holds the pointer to the expansion.
    m_console.reset();
    m_expand.reset();
}

// Hands over just the services the trees and the door view need. It is the last step of init, so a
// failed check here fails init and the test body does not run.
void TestACSConsoleTrees::StartConsole()
{
    ACSServices services;
    services.deviceManager = Devices();
    services.accessControl = Access();
    services.alarmHub = AlarmEventManager::GetInstance().data();
    services.treeExpand = m_expand.get();
    m_console.reset(new ACSMainControl(services));
    m_console->Init();
    // ClickNode works with real pixel positions, so the window needs a size and must be on screen
    // before a test goes on.
    m_console->resize(1200, 800);
    m_console->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_console.get()));
}

// Turns a node's text into a mouse click at the middle of its row, so selection runs through the
// widget's own event handling. Returns false if the node does not turn up or has no visible place.
bool TestACSConsoleTrees::ClickNode(MeridComponent::DeviceTreeCtrl* tree, const QString& text)
{
    const QModelIndex index = WaitForShownNode(tree->model(), text);
    if (!index.isValid())
        return false;
    // A row under a collapsed parent has an empty rectangle, and one scrolled out of sight lies
    // outside the viewport. Both steps must come before the rectangle is read.
    tree->expandAll();
    tree->scrollTo(index);
    const QRect place = tree->visualRect(index);
    if (place.isEmpty())
        return false;
    // The rectangle is in viewport coordinates, so the click goes to the viewport and not to the
    // tree widget.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, place.center());
    return true;
}

void TestACSConsoleTrees::treesSwitchAndLeaveTheDoorView()
{
    auto* label = m_console->findChild<QLabel*>(QStringLiteral("lblTree"));
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Group Tree"));
    QVERIFY(m_console->GetGroupTree()->isVisible());
    QVERIFY(!m_console->GetRegionTree()->isVisible());
    // The trees lie over the form's tree area.
    QCOMPARE(m_console->GetGroupTree()->parentWidget(), static_cast<QWidget*>(m_console.get()));
    QTRY_VERIFY(m_console->GetGroupTree()->width() > 150);
    // At start the door view shows every controller of the group tree, access controllers first.
    QTRY_COMPARE(DoorNames().size(), 8);
    // Eight names are four doors of the office and four of the lab; the camera adds none. The list
    // is kept to show that switching trees, without a click on a node, changes neither the doors
    // nor their order.
    const QStringList shown = DoorNames();

    m_console->OnChangeTreeModel();
    QCOMPARE(label->text(), QStringLiteral("Region Tree"));
    QVERIFY(!m_console->GetGroupTree()->isVisible());
    QVERIFY(m_console->GetRegionTree()->isVisible());
    QVERIFY(m_console->IsRegionView());
    QCOMPARE(DoorNames(), shown);
    m_console->OnChangeTreeModel();
    QCOMPARE(label->text(), QStringLiteral("Group Tree"));
    QVERIFY(m_console->GetGroupTree()->isVisible());
    QVERIFY(!m_console->GetRegionTree()->isVisible());
}

// Walks through four kinds of node in one console: controller, door, camera and group. The steps
// build on each other, as the door is located among the items the controller click has shown.
void TestACSConsoleTrees::clickShowsTheNodesDoors()
{
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    QVERIFY(ClickNode(tree, QStringLiteral("Office Doors")));
    QTRY_COMPARE(DoorNames(), QStringList({"Main Door", "Office Door", "Store Door", "Server Door"}));
    QCOMPARE(m_console->GetDoorViewDevices(), QList<int64_t>({m_office}));

    // A door locates its item.
    QVERIFY(ClickNode(tree, QStringLiteral("Store Door")));
    // Items are counted from 0 in the order shown, so Store Door is item 2 of Main, Office, Store
    // and Server Door.
    QTRY_VERIFY(Doors()->GetDoorItem(2)->IsLocated());
    QVERIFY(!Doors()->GetDoorItem(0)->IsLocated());

    // A camera empties the door view.
    QVERIFY(ClickNode(tree, QStringLiteral("Entrance Bullet")));
    QTRY_COMPARE(DoorNames(), QStringList());
    QVERIFY(m_console->GetDoorViewDevices().isEmpty());

    // A group shows the controllers under it.
    const QModelIndex device = ShownNode(tree->model(), QStringLiteral("Office Doors"));
    // The group's name is read from the controller's parent node, so the test does not depend on
    // what the group is called.
    QVERIFY(ClickNode(tree, device.parent().data().toString()));
    QTRY_COMPARE(DoorNames().size(), 8);
    QCOMPARE(m_console->GetDoorViewDevices().size(), 2);
}

// The four lab doors are split over two sub-controllers, numbers 0 and 1 under East Wing and 2 and
// 3 under West Wing. The test checks the nodes, their doors, and then the door check while one
// half is offline.
void TestACSConsoleTrees::subControllerNodesShowTheirDoors()
{
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    const QModelIndex east = WaitForShownNode(tree->model(), QStringLiteral("East Wing"));
    const QModelIndex west = ShownNode(tree->model(), QStringLiteral("West Wing"));
    QVERIFY(east.isValid() && west.isValid());
    QCOMPARE(east.data(MeridModel::TreeRoleNodeKind).toInt(), 5);
    QCOMPARE(east.data(MeridModel::TreeRoleSubControlNo).toInt(), 1);
    QCOMPARE(west.data(MeridModel::TreeRoleSubControlNo).toInt(), 2);
    // The node carries the id of the whole controller; the sub-controller number is what tells
    // East Wing from West Wing.
    QCOMPARE(east.data(MeridModel::TreeRoleNodeId).toLongLong(), m_lab);
    QCOMPARE(east.parent().data().toString(), QStringLiteral("Lab Doors"));
    QVERIFY(m_console->GetGroupTreeModel()->GetSubControlStatus(m_lab, 1));

    QVERIFY(ClickNode(tree, QStringLiteral("East Wing")));
    QTRY_COMPARE(DoorNames(), QStringList({"Lab Entrance", "Clean Room"}));
    // The device list names the controller even though just two of its four doors are shown.
    QCOMPARE(m_console->GetDoorViewDevices(), QList<int64_t>({m_lab}));
    QVERIFY(ClickNode(tree, QStringLiteral("West Wing")));
    QTRY_COMPARE(DoorNames(), QStringList({"Archive", "Loading Bay"}));

    // The door check follows the sub-controller.
    MeridLogic::ChannelRecord record;
    // A result of 0 means the door was found and the record filled. The last argument also demands
    // that the sub-controller is online: with number 2 offline, the lab's door 2 gives -1 with
    // true but 0 with false.
    QCOMPARE(m_console->CheckDoorChannel(Door(m_lab, 2), record, true), 0);
    QCOMPARE(record.m_number, 2);
    QVERIFY(m_site->Site()->SetSubControlOnline("KVAC0023", 2, false));
    // The expansion is refreshed after the change on the site and before the check, so that the
    // check sees the new status.
    m_expand->Refresh();
    QCOMPARE(m_console->CheckDoorChannel(Door(m_lab, 2), record, true), -1);
    QCOMPARE(m_console->CheckDoorChannel(Door(m_lab, 2), record, false), 0);
    // A door of another controller still passes, and an unknown key fails even when no online
    // state is demanded.
    QCOMPARE(m_console->CheckDoorChannel(Door(m_office, 0), record, true), 0);
    QCOMPARE(m_console->CheckDoorChannel(-5, record, false), -1);
    QVERIFY(m_site->Site()->SetSubControlOnline("KVAC0023", 2, true));
    m_expand->Refresh();
}

void TestACSConsoleTrees::regionShowsTwoDoorsOfOneController()
{
    MeridLogic::IDeviceManager* devices = Devices();
    const qint64 region = devices->AddRegion(1, "Reception");
    // The new region lies under region 1, so its id must be a different, higher one.
    QVERIFY(region > 1);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 0), region), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 3), region), 0);

    m_console->OnChangeTreeModel();
    MeridComponent::RegionTreeCtrl* tree = m_console->GetRegionTree();
    QVERIFY(ClickNode(tree, QStringLiteral("Reception")));
    QTRY_COMPARE(DoorNames(), QStringList({"Main Door", "Server Door"}));
    // The region holds part of a controller, so the list carries the two door keys; a click on the
    // controller node gives the device id instead.
    QCOMPARE(m_console->GetDoorViewDevices(), QList<int64_t>({Door(m_office, 0), Door(m_office, 3)}));
    QVERIFY(ClickNode(tree, QStringLiteral("Server Door")));
    // Server Door is number 3 on its controller but item 1 in this view, which shows two doors.
    QTRY_VERIFY(Doors()->GetDoorItem(1)->IsLocated());

    // The doors go back to region 1 before the region is deleted, so that it is empty by then and
    // later tests find the doors in place.
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 0), 1), 0);
    QCOMPARE(devices->MoveChannelToRegion(Door(m_office, 3), 1), 0);
    QCOMPARE(devices->DeleteRegion(region), 0);
}

// Each row pairs the typed text with the name the controller must hold afterwards. Outer blanks
// are kept as typed, while a name of blanks alone leaves East Wing in place.
void TestACSConsoleTrees::renamingSubControllerSendsTheTypedName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addRow("new name with its blanks") << QStringLiteral(" North Wing ") << QStringLiteral(" North Wing ");
    QTest::addRow("blanks only") << QStringLiteral("   ") << QStringLiteral("East Wing");
    QTest::addRow("the old name") << QStringLiteral("East Wing") << QStringLiteral("East Wing");
}

void TestACSConsoleTrees::renamingSubControllerSendsTheTypedName()
{
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    const QModelIndex east = WaitForShownNode(tree->model(), QStringLiteral("East Wing"));
    QVERIFY(east.isValid());
    tree->EditItem(east);
    // The editor is found through the keyboard focus, which opening it must have given it; Return
    // then commits the text.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->setText(typed);
    QTest::keyClick(editor, Qt::Key_Return);
    // The controller answers after a while; an unsent name leaves the old one there.
    if (stored != QStringLiteral("East Wing"))
        QTRY_COMPARE(QString::fromStdString(SubControlName(1)), stored);
    // When nothing is to be sent there is no change to wait for, so the site is flushed first;
    // otherwise a name sent by mistake could arrive after the comparison.
    m_site->Flush();
    QCOMPARE(QString::fromStdString(SubControlName(1)), stored);
    // The next row and other tests look for the node by this name.
    QVERIFY(m_site->Site()->SetSubControlName("KVAC0023", 1, "East Wing"));
}

void TestACSConsoleTrees::controllerGoingOfflineChangesItsDoors()
{
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    QVERIFY(ClickNode(tree, QStringLiteral("Office Doors")));
    QTRY_COMPARE(DoorNames().size(), 4);
    // The states are read afresh on each call, so the waiting comparisons below see the items
    // change.
    auto states = [this] {
        QList<int> result;
        for (int i = 0; i < Doors()->GetDoorCount(); ++i)
            result << Doors()->GetDoorItem(i)->GetState();
        return result;
    };
    // Monitored while offline: code 7, display state 5; online again: code 4, display state 3.
    QVERIFY(m_site->Site()->SetOnline("KVAC0006", false));
    QTRY_COMPARE(states(), QList<int>({5, 5, 5, 5}));
    QVERIFY(m_site->Site()->SetOnline("KVAC0006", true));
    QTRY_COMPARE(states(), QList<int>({3, 3, 3, 3}));
    // The door items may recover before the device manager does; the next test starts from an
    // online device.
    QTRY_VERIFY(Devices()->IsDeviceOnline(m_office));
}

void TestACSConsoleTrees::addedAndDeletedDeviceReachTreesAndDoorView()
{
    MeridComponent::GroupTreeCtrl* tree = m_console->GetGroupTree();
    QVERIFY(ClickNode(tree, QStringLiteral("Office Doors")));
    QTRY_COMPARE(DoorNames().size(), 4);

    QCOMPARE(Devices()->DeleteDevice(m_office), 0);
    // The deletion reaches the tree and the door view without a click, and each is waited for on
    // its own.
    QTRY_VERIFY(!ShownNode(tree->model(), QStringLiteral("Office Doors")).isValid());
    QTRY_COMPARE(DoorNames(), QStringList());
    QVERIFY(m_console->GetDoorViewDevices().isEmpty());

    // Back again: once online it joins the door view and the tree.
    m_office = AddDevice("Office Doors", "192.168.1.120");
    QVERIFY(m_office > 0);
    QVERIFY(WaitForShownNode(tree->model(), QStringLiteral("Office Doors")).isValid());
    QTRY_COMPARE(DoorNames(), QStringList({"Main Door", "Office Door", "Store Door", "Server Door"}));
    // The device has a new id, and nothing was clicked since it was added: the door view took the
    // controller back by itself.
    QCOMPARE(m_console->GetDoorViewDevices(), QList<int64_t>({m_office}));
}

QTEST_MAIN(TestACSConsoleTrees)
#include "tst_acsconsoletrees.moc"
