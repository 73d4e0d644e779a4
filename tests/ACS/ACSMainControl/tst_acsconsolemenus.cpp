// The console's controller and door menus against a simulated controller: the entries offered, monitoring
// kept across a restart, a confirmed restart, "Issued Authorize" writing the door-group members' cards
// after wiping the controller, and the hand-over of drawn card records and person photos.
#include <sqlite3.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "ACS/ACSAuthorityManager/acsdoorsetparameter.h"
#include "ACS/ACSAuthorityManager/acsdoorsetparameterform.h"
#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/drawcardinfo.h"
#include "ACS/ACSMainControl/drawuserfacedatainfo.h"
#include "View/Common/qmodulewaiting.h"
#include "View/Common/vudevefunc.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "lxgui/lxbaseview.h"
#include "lxgui/lxheaderview.h"
#include "lxgui/lxmodalhook.h"
#include "facetta/voaddgroup.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridmodel/acstreemodelexpand.h"
#include "meridmodel/acsuserdatamanager.h"
#include "orbsdk/orbsdkfactory.h"
#include "sim/simsite.h"
#include "support/acseventrows.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/headerboxclick.h"
#include "support/itemcheckclick.h"
#include "support/korvanetestenv.h"
#include "support/logicsite.h"
#include "support/sdkdevice.h"
#include "support/shownnode.h"
#include "support/treenodemenu.h"
#include "support/sqlitenumber.h"

namespace {
// Has to equal the serial attribute of the controller in kSite: Controller(), SetOnline and
// SwipeCard all find the simulated device by it.
const char kSerial[] = "MNU-AC-1";
// The expected results of the tests are derived from these attributes. Five cards give five drawn
// rows, face="true" on 1001 and 1002 gives two face rows, and photo="true" on three cards gives
// three files. Changing a card, a door or a type here means changing the counts and lists in the
// tests too. The typeCode values 12 and 3 are the types the tests pass to the menus.
const char kSite[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<SimSite version="1">
  <Device kind="doorcontroller" name="Office Doors" serial="MNU-AC-1" address="10.8.1.8" port="37777" typeCode="12">
    <User name="admin" password="pw"/>
    <Door name="Main Door"><Reader name="Main In" entry="true"/></Door>
    <Door name="Back Door"><Reader name="Back In" entry="true"/></Door>
    <Door name="Store Door"><Reader name="Store In" entry="true"/></Door>
    <Card no="10000001" person="Alice Moreau" personId="1001" password="2580" fingerprints="3" photo="true"
          face="true"/>
    <Card no="10000002" person="Bruno Keller" personId="1002" type="1" fingerprints="1" fingerprintSize="810"
          face="true"/>
    <Card no="10000003" person="Chen Li" personId="1003" type="255"/>
    <Card no="10000004" person="Dana Novak" personId="1004" type="2" photo="true"/>
    <Card no="10000005" person="Outsider" personId="../x" type="4" photo="true"/>
  </Device>
  <Device kind="recorder" name="Hall NVR" serial="MNU-NVR-1" address="10.8.1.9" port="37777" typeCode="3">
    <User name="admin" password="pw"/>
    <VideoChannels count="1" prefix="Hall"/>
  </Device>
</SimSite>
)";

// Answers for the message boxes. They are queued before the step that raises the question, because
// the box is answered while that step is still running.
constexpr int kConfirm = 0x400;
constexpr int kCancel = 0x2000;

// Gives null if the module does not offer this interface. Callers use the result unchecked, so it
// may be called only once StartLogic has succeeded in initTestCase.
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// Returns a copy of the simulated device's record as it is at the moment of the call. A stored
// copy does not follow later changes, which is why the polling macros call Controller() inside
// their condition instead of testing a variable.
Sim::DeviceRecord Controller()
{
    Sim::DeviceRecord device;
    Sim::Site::Instance()->FindBySerial(kSerial, &device);
    return device;
}


// A controller that answers door commands late: registered with the access-control module before the
// console, it holds the module's thread on each close-door answer until let go (or ten seconds passed).
class LateDoorAnswers : public MeridLogic::IMeridLogicObserver
{
public:
    // Runs on the thread that delivers the event and blocks it, so observers that come after this
    // one hear of the closed door only once it returns.
    int ResponseEvent(const MeridLogic::LogicEvent* event) override
    {
        if (event->m_eventId == MeridLogic::EventDoorClosed) {
            // The deadline is taken anew for each held event. Three doors that are never released
            // could therefore hold the thread for up to thirty seconds in total. The steady clock
            // keeps the limit right when the system time is changed.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!m_released && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return 0;
    }
    int NotifyEvent(const MeridLogic::LogicEvent*) override { return 0; }
    // One way only: nothing sets the flag back, so close answers that come after the release pass
    // without waiting.
    void Release() { m_released = true; }

private:
    // Atomic because the test sets it on its own thread while ResponseEvent polls it on the thread
    // that delivers the events.
    std::atomic<bool> m_released{false};
};

// Compares the whole text and returns the first match, or null if the menu has no such entry.
// "Stop Real Time Monitor" is thus not found in a menu that currently offers "Start Real Time
// Monitor".
QAction* ActionNamed(QMenu* menu, const QString& text)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}
} // namespace

// One simulated site serves all tests, while the person store, the rights and the notices are made
// anew for each. Qt runs the slots in the order declared, and that order matters because the
// controller's cards, its door states and the photo folder carry over. The card drawings need the
// five original cards and so come before issuedAuthorizeWipesThenWritesMembers. The exact photo
// list is checked before the photo tests add files. The tests that expect closed doors come before
// those that open them.
class TestACSConsoleMenus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void controllerMenuOffersItsEntries();
    void faceDataHandedOverPersonByPerson();
    void monitoringStopKeptAcrossRestart();
    void drawnCardRecordsReachTheDialog();
    void tickAllWhileRecordsArriveTicksTheLaterOnes();
    void closedCardDialogStaysClosed();
    void showAllDoorEnablesEveryDoor();
    void issuedAuthorizeWipesThenWritesMembers();
    void syncOfUnknownDeviceReportsDeviceOff();
    void photoNamesStayInPersonPic();
    void photoSizeBounds_data();
    void photoSizeBounds();
    void doorMenuOpensTheDoor();
    void doorConfigurationOpensTheDoorsDialog();
    void treeRightClicksOpenTheNodesMenus();
    void groupMenuAddsAndDeletesGroups();
    void allCloseAnswersNameTheClickedGroup();
    void rebootOnlyWhenConfirmed();

private:
    std::unique_ptr<ACSMainControl> NewConsole();
    // Opens the controller menu and picks the entry of that text (none: closes it); the texts offered.
    QStringList ChooseControllerEntry(ACSMainControl& console, qint64 deviceId, int type, const QString& text);

    // Id(0) is the door controller and Id(1) the recorder, in the order of the list given to
    // StartLogic.
    LogicSite m_site;
    // Taken from the factory and owned here as a raw pointer. It stays null until initTestCase has
    // created it and is handed back in cleanupTestCase.
    OrbSdk::IORBSDKEntity* m_entity = nullptr;
    std::unique_ptr<MeridModel::ACSTreeModelExpand> m_expand;
    // Declared before m_rights, which works on this store and its SQLite handle. Members are
    // destroyed in reverse order, so the rights go first even without cleanup().
    std::unique_ptr<MeridModel::ACSUserDataManager> m_persons;
    std::unique_ptr<RightManagerAnalyse> m_rights;
    // Only the texts of the notices, in order of arrival; the first and third arguments of the
    // callback are dropped. Tests that wait for the end of a drawing look for "no more" in here.
    QStringList m_notices;
};

// A failed check in here keeps Qt from running the test functions. The names and addresses given
// to StartLogic have to agree with the devices in kSite.
void TestACSConsoleMenus::initTestCase()
{
    QVERIFY(m_site.StartLogic(kSite, {{"Office Doors", "10.8.1.8"}, {"Hall NVR", "10.8.1.9"}}, false));
    Access()->SetDeviceManager(LogicSite::Logic());
    QCOMPARE(Access()->SetDataPath((m_site.Env().ConfigDir() + QStringLiteral("/ACS")).toStdString(), ""), 0);
    // Has to exist before the first NewConsole(), which takes the raw pointer out of the instance.
    AlarmEventManager::CreateInstance();
    // The path is set before the entity is created, so that the entity comes up with the test's
    // own configuration folder.
    OrbSdk::ORBSDKFactory::SetConfigPath(m_site.Env().ConfigDir().toLocal8Bit().constData());
    m_entity = OrbSdk::ORBSDKFactory::CreateSDKEntity();
    QVERIFY(m_entity);
    // Makes the controller known to the entity under the same id that the logic uses, so one
    // device id works for both. The recorder is not added.
    AddSdkDevice(m_entity, m_site.Id(0), kSerial, "10.8.1.8", 0);
    m_expand.reset(new MeridModel::ACSTreeModelExpand(LogicSite::Logic(), Access(), nullptr));
}

// Takes things down in the reverse of their dependencies: the tree expansion holds pointers to the
// logic and the access-control module, so it goes before StopLogic. Qt calls this even after a
// failed initTestCase, hence the check for a null entity.
void TestACSConsoleMenus::cleanupTestCase()
{
    AlarmEventManager::DestroyInstance();
    m_expand.reset();
    if (m_entity) {
        m_entity->Release();
        OrbSdk::ORBSDKFactory::ReleaseSDKEntity(m_entity);
    }
    m_site.StopLogic();
}

void TestACSConsoleMenus::init()
{
    m_persons.reset(new MeridModel::ACSUserDataManager);
    // The store must be open before its SQLite handle is passed on to the rights below.
    QCOMPARE(m_persons->InitDatabase(), 0);
    // Wired as the application wires it: the re-synchronisation sends rules through the logic.
    m_rights.reset(new RightManagerAnalyse(LogicSite::Logic(), m_expand.get(), m_persons.get(), Access()));
    m_rights->InitDatabase(m_persons->GetSqliteHandle());
    QCOMPARE(m_rights->InitDoorReaderInfo(), 0);
    // Cleared last, so that neither notices nor message boxes from the set-up count in a test's
    // exact comparisons.
    m_notices.clear();
    m_site.Env().Boxes().Clear();
}

// Runs after failed tests as well, so it restores what a test may have left behind in the shared
// site.
void TestACSConsoleMenus::cleanup()
{
    // The answerer is global, and those set by the tests mostly capture local variables by
    // reference. Left in place, it would reach into a stack frame that no longer exists when the
    // next dialog opens.
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // A stop lives on in the access-control module beyond the console that asked for it. Without
    // the restart the next test's menu would begin with "Start Real Time Monitor" and the door
    // codes would differ.
    if (Access()->IsMonitorStopped(m_site.Id(0)))
        Access()->StartRealTimeMonitor(m_site.Id(0));
    QTRY_VERIFY(!Access()->IsMonitorStopped(m_site.Id(0)));
    // The rights use the store's handle, so they are released before the store.
    m_rights.reset();
    m_persons.reset();
}

// Builds a console on the fixture's shared services and initialises it. The console gets raw
// pointers only, so it must be gone before cleanup() releases the rights and the store. Holding it
// in a local variable of the test ensures that, since locals die before cleanup() runs.
std::unique_ptr<ACSMainControl> TestACSConsoleMenus::NewConsole()
{
    ACSServices services;
    services.deviceManager = LogicSite::Logic();
    services.accessControl = Access();
    services.alarmHub = AlarmEventManager::GetInstance().data();
    services.rightManager = m_rights.get();
    services.sdkEntity = m_entity;
    services.treeExpand = m_expand.get();
    services.personStore = m_persons.get();
    services.notify = [this](const QString&, const QString& text, int) { m_notices << text; };
    auto console = std::make_unique<ACSMainControl>(services);
    console->Init();
    return console;
}

// Returns the texts of all entries offered, whichever was picked. A text the menu does not have
// leads to a null action just as an empty one does, so the call itself does not fail. A test that
// picks an entry must check its effect.
QStringList TestACSConsoleMenus::ChooseControllerEntry(ACSMainControl& console, qint64 deviceId, int type,
                                                     const QString& text)
{
    return AnswerMenuOpenedBy([&] { console.ShowControllerMenu(deviceId, type); },
                              [&](QMenu* menu) { return text.isEmpty() ? nullptr : ActionNamed(menu, text); })
        .texts;
}

void TestACSConsoleMenus::controllerMenuOffersItsEntries()
{
    auto console = NewConsole();
    // Compares the whole list in order. The first entry reads "Stop" because the controller is
    // being monitored at this point.
    QCOMPARE(ChooseControllerEntry(*console, m_site.Id(0), 12, QString()),
             (QStringList{"Stop Real Time Monitor", "Draw Card Infomation", "Draw user face data infomation",
                          "Issued Authorize", "Show All Door", "Reboot device", "Detailed Info"}));
    // Another device type gets no items, so no menu at all.
    const MenuAnswer other = AnswerMenuOpenedBy([&] { console->ShowControllerMenu(m_site.Id(1), 3); },
                                                [](QMenu*) { return nullptr; });
    // An opened menu with no entries would also give an empty list of texts, so the test asks for
    // the opened flag instead.
    QVERIFY(!other.opened);
}

void TestACSConsoleMenus::faceDataHandedOverPersonByPerson()
{
    auto console = NewConsole();
    int shown = 0;
    bool closed = false;
    // Stands in for the operator's open dialog. qWaitFor keeps processing events, so answers go on
    // arriving inside the callback just as they would in a modal loop. Returning earlier would
    // close the dialog in the middle of the drawing.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        ++shown;
        if (!QTest::qWaitFor([&] { return !m_notices.filter(QStringLiteral("no more")).isEmpty(); }, KorvaneTest::WaitMs(10000)))
            qWarning("the face drawing did not end");
        closed = true;
        return 0;
    });
    // Nobody in the store: nothing to ask for.
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Draw user face data infomation"));
    // With no persons in the store neither the dialog nor the starting notice may appear.
    QCOMPARE(shown, 0);
    QVERIFY(m_notices.isEmpty());

    // Three persons; the controller keeps faces of two, the third answer is an error and the chain goes on.
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(),
                       "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name) VALUES "
                       "(11, '1001', 'Alice Moreau'), (12, '1003', 'Chen Li'), (13, '1002', 'Bruno Keller')"));
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Draw user face data infomation"));
    QCOMPARE(shown, 1);
    QVERIFY(closed);
    // The number at the end counts the faces received, not the persons asked: three persons are in
    // the store, but 1003 has no face in kSite, which leaves 2.
    QCOMPARE(m_notices, (QStringList{QStringLiteral("Start draw user face data infomation."),
                                     QStringLiteral("There are no more user facedate infomation 2")}));
    QStandardItemModel* rows = console->GetFaceDataInfo()->Model();
    QStringList jobs;
    for (int row = 0; row < rows->rowCount(); ++row)
        jobs << rows->index(row, 1).data().toString();
    // Column 1 holds the person's ID. That 1003 is absent shows that a failed answer adds no empty
    // row.
    QCOMPARE(jobs, (QStringList{"1001", "1002"}));
    QVERIFY(!console->GetFaceDataInfo()->Waiting()->isVisible());
    QVERIFY(SqliteExec(m_persons->GetSqliteHandle(), "DELETE FROM ACM_owner"));
}

void TestACSConsoleMenus::monitoringStopKeptAcrossRestart()
{
    const qint64 id = m_site.Id(0);
    {
        auto console = NewConsole();
        // The spy has to exist before the entry is picked, or codes sent while the menu is handled
        // would be missed.
        QSignalSpy codes(console.get(), &ACSMainControl::SignalSetDoorStateResult);
        ChooseControllerEntry(*console, id, 12, QStringLiteral("Stop Real Time Monitor"));
        // Two sides are checked: the module's own record of the stop, and below it whether the
        // simulated controller is still being monitored. Either may change after the menu call has
        // returned, hence the polling.
        QTRY_VERIFY(Access()->IsMonitorStopped(id));
        QTRY_VERIFY(!Controller().monitored);
        // Every door of the controller, closed and now unmonitored: code 5.
        QCOMPARE(codes.count(), 3);
        for (const QList<QVariant>& code : codes)
            QCOMPARE(code.at(3).value<DoorType_e>(), DoorType_e(5));
    }
    // A new console (as after a restart) reads the stopped controllers back.
    auto console = NewConsole();
    QVERIFY(console->IsStopMonitor(id));
    QSignalSpy codes(console.get(), &ACSMainControl::SignalSetDoorStateResult);
    const QStringList offered = ChooseControllerEntry(*console, id, 12, QStringLiteral("Start Real Time Monitor"));
    // value(0) gives an empty string if no menu opened, so the comparison fails cleanly instead of
    // reading beyond the list.
    QCOMPARE(offered.value(0), QStringLiteral("Start Real Time Monitor"));
    QTRY_VERIFY(!Access()->IsMonitorStopped(id));
    QTRY_VERIFY(Controller().monitored);
    QCOMPARE(codes.count(), 3);
    // Code 4 is a closed door under monitoring, the counterpart of the 5 seen after the stop.
    QCOMPARE(codes.at(0).at(3).value<DoorType_e>(), DoorType_e(4));
}

void TestACSConsoleMenus::treeRightClicksOpenTheNodesMenus()
{
    auto console = NewConsole();
    console->resize(1200, 800);
    console->show();
    // The right clicks are sent to a node's place on the screen, so the window must be up before
    // the first of them.
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    MeridComponent::GroupTreeCtrl* tree = console->GetGroupTree();
    // A node under a collapsed parent has no place in the view to click on.
    tree->expandAll();
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, QStringLiteral("Office Doors"), entries));
    QStringList offered;
    for (const MenuEntry& entry : entries)
        offered << entry.text;
    QVERIFY2(offered.contains(QStringLiteral("Issued Authorize")) && offered.contains(QStringLiteral("Detailed Info")),
             qPrintable(offered.join(',')));
    // A recorder is no access controller: no items, no menu.
    QVERIFY(!RightClickNode(tree, QStringLiteral("Hall NVR"), entries));

    // The group over both: the default group cannot be deleted; All Open opens every door of its controllers.
    const QString group = tree->model()->index(0, 0).data().toString();
    QVERIFY(RightClickNode(tree, group, entries, QStringLiteral("All Open")));
    QStringList texts;
    // The marker brings the enabled state into the compared text, so one comparison covers
    // wording, order and state. An entry that is merely disabled still appears in the list.
    for (const MenuEntry& entry : entries)
        texts << entry.text + (entry.enabled ? QString() : QStringLiteral(" (off)"));
    QCOMPARE(texts, (QStringList{"New Group", "New Map", "Rename", "Delete (off)", "All Open", "All Close"}));
    // The command goes to the three doors separately and Controller() shows the device's side, so
    // the test polls until all are open.
    QTRY_VERIFY(Controller().doors.at(0).open && Controller().doors.at(1).open && Controller().doors.at(2).open);
    QCOMPARE(console->GetLastTreeName(), group);

    // An offline controller and its doors get no menu.
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, false));
    // The simulator is offline at once, but the menus go by what the logic knows. Clicking before
    // the logic has noticed would still open the menu.
    QTRY_VERIFY(!LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)));
    QVERIFY(!RightClickNode(tree, QStringLiteral("Office Doors"), entries));
    QVERIFY(!RightClickNode(tree, QStringLiteral("Main Door"), entries));
    QVERIFY(Sim::Site::Instance()->SetOnline(kSerial, true));
    // The following tests need the controller, so the test waits for the logic to have it back.
    // The longer limit leaves room for the reconnection.
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), 10000);
}

void TestACSConsoleMenus::groupMenuAddsAndDeletesGroups()
{
    auto console = NewConsole();
    console->resize(1200, 800);
    console->show();
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    MeridComponent::GroupTreeCtrl* tree = console->GetGroupTree();
    const QString top = tree->model()->index(0, 0).data().toString();
    // The operator names the group in the dialog and confirms it.
    LXGUI::LXModalHook::SetDialogAnswerer([](QDialog* dialog) {
        auto* names = qobject_cast<Facetta::VoAddGroup*>(dialog);
        if (!names)
            return 0;
        QTest::keyClicks(names->NameEdit(), QStringLiteral("Annex"));
        QTest::mouseClick(names->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        return 1;
    });
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, top, entries, QStringLiteral("New Group")));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    // The new group is not expected in the tree at once, so the test waits for its node. The later
    // check after the refused deletion looks without waiting, since there the node has to be
    // present already.
    QVERIFY(WaitForShownNode(tree->model(), QStringLiteral("Annex")).isValid());

    // An empty group may go; the operator is asked first.
    m_site.Env().Boxes().QueueAnswer(kCancel);
    QVERIFY(RightClickNode(tree, QStringLiteral("Annex"), entries, QStringLiteral("Delete")));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to delete the group?"));
    QVERIFY(ShownNode(tree->model(), QStringLiteral("Annex")).isValid());
    m_site.Env().Boxes().QueueAnswer(kConfirm);
    QVERIFY(RightClickNode(tree, QStringLiteral("Annex"), entries, QStringLiteral("Delete")));
    // Polls because the node may leave the tree only after the menu call has returned.
    QTRY_VERIFY(!ShownNode(tree->model(), QStringLiteral("Annex")).isValid());
}

void TestACSConsoleMenus::allCloseAnswersNameTheClickedGroup()
{
    LateDoorAnswers late;
    // Registered before NewConsole(), so this observer hears each close answer first and can hold
    // it back from the console.
    QCOMPARE(Access()->AddObserver(&late), 0);
    // Undoes the registration however the test ends, including the early return of a failed
    // QVERIFY. It releases first: a module thread still waiting in ResponseEvent can then leave
    // before the observer is removed and destroyed.
    struct Unregister
    {
        LateDoorAnswers* late;
        ~Unregister()
        {
            late->Release();
            Access()->RemoveObserver(late);
        }
    } unregister{&late};
    auto console = NewConsole();
    console->resize(1200, 800);
    console->show();
    QVERIFY(QTest::qWaitForWindowExposed(console.get()));
    MeridComponent::GroupTreeCtrl* tree = console->GetGroupTree();
    const QString group = tree->model()->index(0, 0).data().toString();
    QList<MenuEntry> entries;
    QVERIFY(RightClickNode(tree, group, entries, QStringLiteral("All Close")));
    // The doors themselves close although the answers are held, because the observer delays only
    // the reports. From here on the console has sent the commands but has not yet heard the
    // results.
    QTRY_VERIFY(!Controller().doors.at(0).open && !Controller().doors.at(1).open && !Controller().doors.at(2).open);

    // While the controller's answers are still on their way, the operator starts a new group and names it;
    // the answers then come in.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        auto* names = qobject_cast<Facetta::VoAddGroup*>(dialog);
        if (!names)
            return 0;
        QTest::keyClicks(names->NameEdit(), QStringLiteral("Annex2"));
        QTest::mouseClick(names->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        late.Release();
        return 1;
    });
    QVERIFY(RightClickNode(tree, group, entries, QStringLiteral("New Group")));
    LXGUI::LXModalHook::SetDialogAnswerer(nullptr);
    QVERIFY(WaitForShownNode(tree->model(), QStringLiteral("Annex2")).isValid());

    // The first answer after "All Close" tells it for the group the operator clicked.
    const QString closedAll = QStringLiteral(" | ") + group + QStringLiteral(" | Manage Close All Doors ");
    // Waits for at least one row; the current rows are the failure message, to show what arrived
    // instead.
    QTRY_VERIFY2_WITH_TIMEOUT(!AcsEventRows(*console).filter(QStringLiteral("Manage Close All Doors")).isEmpty(),
                              qPrintable(AcsEventRows(*console).join(" / ")), 10000);
    for (const QString& row : AcsEventRows(*console).filter(QStringLiteral("Manage Close All Doors")))
        QVERIFY2(row.endsWith(closedAll), qPrintable(row));

    // The new group goes again.
    m_site.Env().Boxes().QueueAnswer(kConfirm);
    // Removes the group so that later tests find the tree as it was.
    QVERIFY(RightClickNode(tree, QStringLiteral("Annex2"), entries, QStringLiteral("Delete")));
    QTRY_VERIFY(!ShownNode(tree->model(), QStringLiteral("Annex2")).isValid());
}

void TestACSConsoleMenus::rebootOnlyWhenConfirmed()
{
    auto console = NewConsole();
    // Counted relative to the start, so reboots from elsewhere do not disturb the comparison.
    const int before = Controller().reboots;
    m_site.Env().Boxes().QueueAnswer(kCancel);
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Reboot device"));
    QCOMPARE(m_site.Env().Boxes().LastText(), QStringLiteral("Are you sure to reboot this device?"));
    QCOMPARE(Controller().reboots, before);

    m_site.Env().Boxes().QueueAnswer(kConfirm);
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Reboot device"));
    // Checked without polling: the reboot has to have reached the controller by the time the menu
    // call returns.
    QCOMPARE(Controller().reboots, before + 1);
    // It comes back by itself.
    QTRY_VERIFY_WITH_TIMEOUT(LogicSite::Logic()->IsDeviceOnline(m_site.Id(0)), 10000);
}

void TestACSConsoleMenus::issuedAuthorizeWipesThenWritesMembers()
{
    const qint64 id = m_site.Id(0);
    sqlite3* db = m_persons->GetSqliteHandle();
    // Four persons, of whom two should reach the controller. Eva (1) and Hana (4) belong to group
    // 1, which has doors here. Finn (2) is in group 2, whose door is on device id + 1000. Gil (3)
    // is in group 1, but his membership has OperatorType 3 and is not written. The scrambled
    // password is put in by the last arg() call, so a percent sign in it cannot be taken for a
    // placeholder.
    const QByteArray sql = QStringLiteral(
        "INSERT INTO ACM_owner (OWNER_CODE, OWNER_ID, OWNER_Name, CARD_NUMBER, CARD_TYPE, START_DATE, END_DATE, "
        "OPENDOORPWD) VALUES "
        "(1, '2001', 'Eva Stone', 'AA000001', 0, '2024-02-29 00:00:00', '2034-02-28 23:59:59', '%3'),"
        "(2, '2002', 'Finn Roth', 'AA000002', 0, '2024-02-29 00:00:00', '2034-02-28 23:59:59', ''),"
        "(3, '2003', 'Gil Marsh', 'AA000003', 0, '2024-02-29 00:00:00', '2034-02-28 23:59:59', ''),"
        "(4, '2004', 'Hana Ueda', 'AA000004', 1, '2024-02-29 00:00:00', '2034-02-28 23:59:59', '');"
        "INSERT INTO ACS_DOOR_GROUP (DoorGroupID, DoorGroupName, TimeZoneID, OperatorType) VALUES "
        "(1, 'Office', 0, 0), (2, 'Elsewhere', 0, 0);"
        "INSERT INTO ACS_DOOR_GROUP_DOOR (DoorGroupID, DeviceID, DoorID, OperatorType) VALUES "
        "(1, %1, 0, 0), (1, %1, 1, 0), (1, %1, 2, 3), (2, %2, 0, 0);"
        // Every membership has its own key, as the door-group store gives them.
        "INSERT INTO ACS_DOOR_GROUP_USER (KeyID, DoorGroupID, UserID, OperatorType) VALUES "
        "(1, 1, 1, 0), (2, 2, 2, 0), (3, 1, 3, 3), (4, 1, 4, 1);")
                              .arg(id)
                              .arg(id + 1000)
                              // Door passwords are kept scrambled, as the person store keeps them.
                              .arg(ScrambleText(QStringLiteral("1111")))
                              .toUtf8();
    QVERIFY(SqliteExec(db, sql.constData()));
    // Makes sure there is something to wipe; with an empty controller the final card list would
    // not prove that the old cards were removed.
    QVERIFY(!Controller().cards.empty());

    auto console = NewConsole();
    m_site.Env().Boxes().QueueAnswer(kCancel);
    ChooseControllerEntry(*console, id, 12, QStringLiteral("Issued Authorize"));
    QCOMPARE(Controller().cards.size(), size_t(5));   // refused: nothing touched

    m_site.Env().Boxes().QueueAnswer(kConfirm);
    ChooseControllerEntry(*console, id, 12, QStringLiteral("Issued Authorize"));
    QCOMPARE(m_site.Env().Boxes().LastText(),
             QStringLiteral("Are you sure to delete all device information(excluding card record and alarm "
                            "record),sync all data with device?"));
    // With no notices yet the index is -1, for which value() returns an empty string, so the
    // polling simply goes on.
    QTRY_COMPARE(m_notices.value(m_notices.size() - 1), QStringLiteral("Sync data ok!"));

    // One copy taken after the synchronisation has ended, so the comparisons below all look at the
    // same state.
    const Sim::DeviceRecord device = Controller();
    QStringList cards;
    for (const Sim::SimCard& card : device.cards)
        cards << QString::fromStdString(card.cardNo + "/" + card.personId + "/" + card.personName);
    // The controller's own cards are gone; the members of a door group with a live door here are written.
    QCOMPARE(cards, (QStringList{"AA000001/2001/Eva Stone", "AA000004/2004/Hana Ueda"}));
    // Comes from Hana's CARD_TYPE of 1; the other three persons have 0.
    QCOMPARE(device.cards.at(1).cardType, 1);
    // Only Eva has a door password. It must arrive unscrambled as "1111", and the empty password
    // of Hana must not produce an entry.
    QCOMPARE(device.doorPasswords.size(), size_t(1));
    QCOMPARE(QString::fromStdString(device.doorPasswords.at(0).userId), QStringLiteral("2001"));
    QCOMPARE(QString::fromStdString(device.doorPasswords.at(0).password), QStringLiteral("1111"));
    // A written card opens the door.
    QVERIFY(Sim::Site::Instance()->SwipeCard(kSerial, 0, 0, "AA000001"));
    // Door 0 has not been opened by any earlier test, so an open door here is the result of the
    // swipe.
    QTRY_VERIFY(Controller().doors.at(0).open);
}

void TestACSConsoleMenus::syncOfUnknownDeviceReportsDeviceOff()
{
    // Filled beforehand to show that the call replaces the text instead of adding to it.
    QString errorText = QStringLiteral("stale");
    QVERIFY(!m_rights->RightDataDownDevice(nullptr, 987654321, errorText));
    QCOMPARE(errorText, QStringLiteral("Device Off"));
    // An online device of another kind takes no cards, no anti-passback and no interlock: those steps
    // fail, a line each.
    QVERIFY(!m_rights->RightDataDownDevice(nullptr, m_site.Id(1), errorText));
    // Each failed step adds its line and the next step still runs. The lines are joined by \r\n
    // with none at the end, and the earlier "Device Off" is gone.
    QCOMPARE(errorText,
             QStringLiteral("Sync user right failure!\r\nSync antipassback failure!\r\nSync multidoorlock failure!"));
}

void TestACSConsoleMenus::drawnCardRecordsReachTheDialog()
{
    auto console = NewConsole();
    // Set inside the answerer, which also shows that the dialog's model is there by the time the
    // dialog opens.
    QStandardItemModel* rows = nullptr;
    int shown = 0;
    bool closed = false;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog*) {
        ++shown;
        rows = console->GetDrawCardInfo()->Model();
        // Records keep arriving while the dialog is open; it stays open until the drawing has ended.
        if (!QTest::qWaitFor([&] { return !m_notices.filter(QStringLiteral("no more")).isEmpty(); }, KorvaneTest::WaitMs(10000)))
            qWarning("the drawing did not end");
        closed = true;
        return 0;
    });
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Draw Card Infomation"));
    // The dialog opens with the first record.
    QTRY_VERIFY_WITH_TIMEOUT(closed, 15000);
    QCOMPARE(shown, 1);
    QVERIFY(rows);
    QCOMPARE(rows->rowCount(), 5);   // two batches then an empty one
    // The number counts the records of the whole drawing, and the list with a single element shows
    // that the end is reported once.
    QCOMPARE(m_notices.filter(QStringLiteral("no more")),
             (QStringList{QStringLiteral("There are no more cards infomation 5")}));

    // Finds a row by the person ID in column 1, so the checks do not depend on the order in which
    // records arrive; -1 if there is none.
    auto rowOf = [rows](const QString& job) {
        for (int row = 0; row < rows->rowCount(); ++row) {
            if (rows->index(row, 1).data().toString() == job)
                return row;
        }
        return -1;
    };
    struct Expected
    {
        const char* job;
        const char* type;
        int fingerprintLength;
    };
    // 256-byte templates as hexadecimal, every other size as Base64 of 810 bytes, all three slots.
    for (const Expected& expected : {Expected{"1001", "Normal Card", 512}, Expected{"1002", "VIP Card", 1080},
                                     Expected{"1003", "Mother", 512}}) {
        const int row = rowOf(QLatin1String(expected.job));
        QVERIFY2(row >= 0, expected.job);
        QCOMPARE(rows->index(row, 4).data().toString(), QLatin1String(expected.type));
        // The three templates lie behind one cell, under Qt::UserRole, + 1 and + 2.
        for (int slot = 0; slot < 3; ++slot)
            QCOMPARE(rows->index(row, 6).data(Qt::UserRole + slot).toString().size(), expected.fingerprintLength);
    }
    // Photos of those who have one, the hostile user ID's inside PersonPic.
    const QString config = m_site.Env().ConfigDir();
    const QStringList photos = QDir(config + QStringLiteral("/PersonPic")).entryList(QDir::Files, QDir::Name);
    // In "../x" both dots and the slash each become an underscore, which gives "___x". Cards
    // without photo="true" leave no file. The list is exact, so this test must run before others
    // write into the folder.
    QCOMPARE(photos, (QStringList{"1001.jpg", "1004.jpg", "___x.jpg"}));
    // This is where "../x" would have landed if it had been used as it stands.
    QVERIFY(!QFile::exists(config + QStringLiteral("/x.jpg")));
    QVERIFY(QImage(config + QStringLiteral("/PersonPic/1001.jpg")).width() > 0);
}

// The operator ticks the select-all box as soon as the dialog shows its first record: the records that
// arrive after it come ticked, so the box and the rows agree and an export holds them all; a row unticked
// by hand unticks the box.
void TestACSConsoleMenus::tickAllWhileRecordsArriveTicksTheLaterOnes()
{
    auto console = NewConsole();
    QStandardItemModel* rows = nullptr;
    // -1 tells "never read" from "read while the table was empty".
    int rowsAtTick = -1;
    QList<int> ticks;
    // The partly checked state stands for "not read yet" in both variables. The polling after the
    // menu call relies on it to see that the answerer has run to its end.
    Qt::CheckState boxAtEnd = Qt::PartiallyChecked;
    Qt::CheckState boxAfterUntick = Qt::PartiallyChecked;
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        DrawCardInfo* draw = console->GetDrawCardInfo();
        rows = draw->Model();
        // Clicks need a window on the screen, so the answerer shows the dialog itself.
        dialog->show();
        if (!QTest::qWaitForWindowExposed(dialog))
            qWarning("the card dialog did not show");
        auto* table = draw->findChild<LXGUI::LXTableView*>(QStringLiteral("tableDrawCardInfo"));
        // Read before the click, to show later that the box was ticked while records were still
        // missing.
        rowsAtTick = rows->rowCount();
        if (!ClickHeaderBox(table))
            qWarning("no tick-all box");
        if (!QTest::qWaitFor([&] { return !m_notices.filter(QStringLiteral("no more")).isEmpty(); }, KorvaneTest::WaitMs(10000)))
            qWarning("the drawing did not end");
        for (int row = 0; row < rows->rowCount(); ++row)
            ticks << rows->index(row, 0).data(Qt::CheckStateRole).toInt();
        auto* header = qobject_cast<LXGUI::LXHeaderView*>(table->header());
        boxAtEnd = header->CheckBoxState();
        // Unticks the last row, which is row 4 of five. The header box is read right after, as it
        // should follow without further events.
        ClickItemCheck(table, rows->index(rows->rowCount() - 1, 0));
        boxAfterUntick = header->CheckBoxState();
        dialog->hide();
        return 0;
    });
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Draw Card Infomation"));
    QTRY_VERIFY_WITH_TIMEOUT(rows != nullptr && boxAfterUntick != Qt::PartiallyChecked, 15000);
    // Ticked while records were still to come.
    QVERIFY2(rowsAtTick >= 0 && rowsAtTick < 5, qPrintable(QString::number(rowsAtTick)));
    QCOMPARE(ticks, (QList<int>{Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked, Qt::Checked}));
    QCOMPARE(boxAtEnd, Qt::Checked);
    QCOMPARE(rows->index(4, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(boxAfterUntick, Qt::Unchecked);
}

void TestACSConsoleMenus::closedCardDialogStaysClosed()
{
    auto console = NewConsole();
    int shown = 0;
    // Closes the dialog through its own Cancel button rather than just returning, so the console
    // sees what it would see from an operator.
    LXGUI::LXModalHook::SetDialogAnswerer([&](QDialog* dialog) {
        ++shown;
        // The operator closes the dialog at once.
        if (auto* draw = qobject_cast<DrawCardInfo*>(dialog))
            QTest::mouseClick(draw->GetButton(LXGUI::LXCustomDialog::Cancel), Qt::LeftButton);
        return 0;
    });
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Draw Card Infomation"));
    QTRY_COMPARE_WITH_TIMEOUT(shown, 1, 15000);
    QVERIFY(!console->IsDrawCard());
    // A record that was already on its way opens nothing.
    emit console->SignalDrawCardInfomation(QStringLiteral("1009"), QStringLiteral("Late"), QStringLiteral("10000009"),
                                           QString(), 0, 0, {});
    // Delivers queued slot calls now; without this the checks below could pass merely because the
    // record had not been handled yet.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(shown, 1);
    QCOMPARE(console->GetDrawCardInfo()->Model()->rowCount(), 0);
}

void TestACSConsoleMenus::showAllDoorEnablesEveryDoor()
{
    const qint64 backDoor = m_site.ChannelOf(0, 6, 1);
    MeridModel::_AcsReaderInfo hidden;
    // Reads the full record first, so that writing it back changes only bEnable. A return of 1
    // means the door was found.
    QCOMPARE(m_rights->GetDoorReaderInfo(uint64_t(backDoor), hidden), 1);
    hidden.bEnable = false;
    QCOMPARE(m_rights->AddDoorReader(backDoor, hidden), 0);

    auto console = NewConsole();
    QSignalSpy codes(console.get(), &ACSMainControl::SignalSetDoorStateResult);
    ChooseControllerEntry(*console, m_site.Id(0), 12, QStringLiteral("Show All Door"));
    MeridModel::_AcsReaderInfo shown;
    QCOMPARE(m_rights->GetDoorReaderInfo(uint64_t(backDoor), shown), 1);
    QVERIFY(shown.bEnable);
    // Each door of the controller gets its monitored closed code (the re-enabled door may hear it twice).
    QMap<int, int> lastCode;
    for (const QList<QVariant>& code : codes)
        lastCode[code.at(0).toInt()] = int(code.at(3).value<DoorType_e>());
    QCOMPARE(lastCode.keys(), (QList<int>{0, 1, 2}));
    QCOMPARE(lastCode.values(), (QList<int>{4, 4, 4}));
}

void TestACSConsoleMenus::photoNamesStayInPersonPic()
{
    const QString config = m_site.Env().ConfigDir();
    // Not a valid image, so reading the same 300 bytes back shows that the data is stored as given
    // and not decoded.
    const QByteArray jpeg(300, 'j');
    QVERIFY(ACSMainControl::SavePersonPhoto(jpeg.constData(), jpeg.size(), QStringLiteral("../x")));
    QVERIFY(ACSMainControl::SavePersonPhoto(jpeg.constData(), jpeg.size(), QStringLiteral("a/b:c")));
    QVERIFY(!QFile::exists(config + QStringLiteral("/x.jpg")));
    const QStringList files = QDir(config + QStringLiteral("/PersonPic")).entryList(QDir::Files, QDir::Name);
    // Asks for the two names only, since the folder may already hold the photos of the card
    // drawings. "a/b:c" becomes "a_b_c" because slash and colon are both replaced.
    QVERIFY2(files.contains(QStringLiteral("___x.jpg")) && files.contains(QStringLiteral("a_b_c.jpg")),
             qPrintable(files.join(',')));
    QFile written(config + QStringLiteral("/PersonPic/___x.jpg"));
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), jpeg);
}

// Qt calls this before photoSizeBounds and runs that once for each row. The largest size accepted
// is 204800 bytes; one more is refused outright, not cut down.
void TestACSConsoleMenus::photoSizeBounds_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("written");
    QTest::newRow("none") << 0 << false;
    QTest::newRow("negative") << -5 << false;
    QTest::newRow("one byte") << 1 << true;
    QTest::newRow("whole field") << 204800 << true;
    QTest::newRow("beyond the field") << 204801 << false;
}

void TestACSConsoleMenus::photoSizeBounds()
{
    QFETCH(int, size);
    QFETCH(bool, written);
    // Longer than the largest size in the table, so the call never gets a size beyond the buffer
    // it is given.
    const QByteArray bytes(210000, 'p');
    // A name of its own for each row, "sizeonebyte" for "one byte" for instance. Without it a file
    // from another row could make the check for existence pass or fail wrongly.
    const QString name = QStringLiteral("size%1").arg(QTest::currentDataTag()).remove(' ');
    QCOMPARE(ACSMainControl::SavePersonPhoto(bytes.constData(), size, name), written);
    QFileInfo file(m_site.Env().ConfigDir() + QStringLiteral("/PersonPic/") + name + QStringLiteral(".jpg"));
    QCOMPARE(file.exists(), written);
    if (written)
        QCOMPARE(file.size(), qint64(size));
}

void TestACSConsoleMenus::doorMenuOpensTheDoor()
{
    auto console = NewConsole();
    std::vector<int64_t> channels;
    QCOMPARE(LogicSite::Logic()->GetDeviceChannels(m_site.Id(0), channels), 0);
    // The channel of the door with index 1, "Back Door" in kSite; the check at the end looks at
    // the same index in the simulator's record.
    const qint64 backDoor = m_site.ChannelOf(0, 6, 1);
    QVERIFY(backDoor > 0);
    const MenuAnswer seen = AnswerMenuOpenedBy([&] { console->ShowDoorMenu(backDoor, 12, QModelIndex()); },
                                               [](QMenu* menu) { return ActionNamed(menu, "Remote Open Door"); });
    QCOMPARE(seen.texts, (QStringList{"Remote Open Door", "Remote Close Door", "Change Channel Name", "Door Configuration"}));
    QTRY_VERIFY(Controller().doors.at(1).open);
}

void TestACSConsoleMenus::doorConfigurationOpensTheDoorsDialog()
{
    // Wired as start-up wires the opener.
    auto* config = dynamic_cast<OrbSdk::IORBSDKDevConfig*>(m_entity->GetModule(OrbSdk::ORBSDK_MODULE_DEVCONFIG));
    QVERIFY(config);
    // Has to come before the entry is picked, as the dialog gets its configuration access from
    // here. m_rights is made anew for each test, so the setting does not last beyond this one.
    m_rights->SetDoorDialogServices(config, [this](const QString&, const QString& text, int) { m_notices << text; });
    auto console = NewConsole();
    const qint64 storeDoor = m_site.ChannelOf(0, 6, 2);
    QVERIFY(storeDoor > 0);
    // The dialog reads the door from its controller before the menu's handling returns.
    AnswerMenuOpenedBy([&] { console->ShowDoorMenu(storeDoor, 12, QModelIndex()); },
                       [](QMenu* menu) { return ActionNamed(menu, "Door Configuration"); });
    AcsDoorSetParameter* dialog = m_rights->DoorParameterDialog();
    QVERIFY(dialog);
    QTRY_VERIFY(dialog->isVisible());
    // The console is the Qt parent and so destroys the dialog with itself, which the end of this
    // test relies on.
    QCOMPARE(dialog->parentWidget(), console.get());
    QCOMPARE(dialog->GetTitle(), QStringLiteral("Door Set-Store Door"));
    QCOMPARE(dialog->DoorId(), storeDoor);
    QCOMPARE(dialog->DoorIndex(), 2);
    QCOMPARE(dialog->DeviceId(), m_site.Id(0));
    QVERIFY(dialog->HeldRecord());
    // Readers are numbered from 1 while the door index starts at 0: index 2 gives "Reader3:".
    QCOMPARE(dialog->Form()->lblInReaderName->text(), QStringLiteral("Reader3:"));
    // No message box means that reading the door raised no error to the operator.
    QVERIFY(m_site.Env().Boxes().Shown().isEmpty());
    // The dialog goes with the console, and the opener forgets it.
    console.reset();
    // Must be null rather than the old address, since the dialog has been destroyed along with its
    // parent.
    QVERIFY(!m_rights->DoorParameterDialog());
}

// Creates the QApplication that the widgets need before the tests run. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestACSConsoleMenus)
#include "tst_acsconsolemenus.moc"
