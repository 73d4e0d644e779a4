// End to end: every road to a door command against the answers a command can get. The operator adds the
// office's door controller and, through the device list, the Gate Door Station, and puts Main Door on a map
// of the live view; for the alarm linkage's rows the lab's controller comes too, its entrance kept open by
// the office's first alarm input. Each row takes one road as the operator does (the click, the menu entry,
// the question answered with OK) while the device does the command, or goes offline first (or while the
// question is open), so that it answers that it failed, or is deleted from the client while the menu or the
// question is open, so that the module refuses the command at once. Each row reads the site's doors, the
// operation log's "door opened" and "door closed" entries, which only a device's answer that it did so adds,
// and what the operator was told: exactly the one text of the row, or nothing.
#include <QAbstractButton>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTreeView>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/entranceguard.h"
#include "Emap/graphicsitems.h"
#include "Emap/emaprealview.h"
#include "Emap/qemapview.h"
#include "Emap/qtemapeditdlg.h"
#include "QLogSearchCtrl/clientlogctrl.h"
#include "View/Common/pixmapbuttonex.h"
#include "meridmodel/acsgrouptreemodel.h"
#include "RealPlayCtrl/qrealmonitordlg.h"
#include "RealPlayCtrl/qrealrightbar.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "View/Common/qtaluievent.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "View/MainForm/qsinglemaindlg.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxmessagebox.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/idevicemanager.h"
#include "nexa/logralogsearch.h"
#include "qtalclientapp.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/clickandtakefirstmenuentry.h"
#include "support/dialogbuttons.h"
#include "support/doorroadclicks.h"
#include "support/e2eclient.h"
#include "support/emapdriving.h"
#include "support/gatedoorstation.h"
#include "support/korvanetestenv.h"
#include "support/noticetexts.h"
#include "support/treenodemenu.h"

namespace {

using namespace GateDoorStation;

const char kControllerName[] = "Office Doors";
const char kControllerAddress[] = "192.168.1.120";
const char kControllerSerial[] = "KVAC0006";
constexpr int kControllerDoors = 4;

const char kLabName[] = "Lab Doors";
const char kLabAddress[] = "192.168.1.121";
const char kLabSerial[] = "KVAC0023";
const char kMapName[] = "Office Floor";
constexpr int kChannelNode = 3;

const char kNotTaken[] = "The device did not take the command: the door was not changed.";
const char kNotCarried[] = "The device did not carry out the command: the door was not changed.";

enum Road {
    DoorCell,         // the console's door cell of Main Door, its Open Door
    MapDoor,          // Main Door's item on the live view's map, Open Door in its menu
    DoorMenu,         // the group tree's Office Door node, Remote Close Door
    GroupAllOpen,     // the group tree's group node, All Open
    ConsoleAlways,    // the console's Click Always Open, asked
    AccessPopup,      // the access pop-up's Remote open on a remote-verification request of Main Door, asked
    CallWindow,       // the call window's Unlock during the gate's call, asked
    MonitoringPage,   // the monitoring page's Unlock on the window showing the gate, asked
    AlarmLinkage,     // the office's first alarm input raised, which keeps the lab's entrance open
};
enum Answer { Accepted, RefusedByModule, Offline };

// What the site's doors are, as the devices keep them also while offline: each of the controller's doors
// (its kept state, 0 normal and 1 kept open, and whether it stands open), then the gate's lock, then the
// lab's four doors.
QString Doors()
{
    QStringList texts;
    for (const char* serial : {kControllerSerial, kStationSerial, kLabSerial}) {
        Sim::DeviceRecord device;
        Sim::Site::Instance()->FindBySerial(serial, &device);
        for (const Sim::SimDoor& door : device.doors)
            texts << QStringLiteral("%1%2").arg(door.alwaysState).arg(door.open ? "open" : "shut");
    }
    return texts.join(QLatin1Char(' '));
}

int OperationLogEntries(int type)
{
    int count = 0;
    for (const Nexa::ClientLogInfo& row : TalClientApp().m_pClientLogSearchComponent->GetLogs())
        count += row.nLogClass == 2 && row.nLogType == type ? 1 : 0;
    return count;
}

bool DeviceOnline(qint64 device)
{
    return TalClientApp().m_pDeviceManager->IsDeviceOnline(device);
}

} // namespace

class TestDoorRoads : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void doorChangedLoggedAndToldByTheDevicesAnswer_data();
    void doorChangedLoggedAndToldByTheDevicesAnswer();

private:
    // Takes the road; each returns once the operator's action is done (and its question answered).
    void Take(int road, int answer);
    // What makes the answer: before the click on a road that asks nothing (a refusal while its menu is open),
    // while the question is open on the others.
    void MakeAnswer(int answer, int road);
    const char* SerialOf(int road) const
    {
        return road == CallWindow || road == MonitoringPage ? kStationSerial : road == AlarmLinkage ? kLabSerial : kControllerSerial;
    }
    qint64 DeviceOf(int road) const
    {
        return road == CallWindow || road == MonitoringPage ? m_gate : road == AlarmLinkage ? m_lab : m_controller;
    }
    // What a road needs once before its first row counts anything.
    void Prepare(int road);

    std::unique_ptr<E2EClient> m_client;
    QPointer<QEmapView> m_map;
    qint64 m_controller = -1;
    qint64 m_gate = -1;
    qint64 m_lab = -1;
    VideoTalkCommunicateDialog* m_call = nullptr;
};

void TestDoorRoads::initTestCase()
{
    m_client.reset(new E2EClient);
    const QString failure = m_client->Start();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
    m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
    m_gate = E2EClient::AddThroughDeviceList(kStationName, kStationAddress);
    QVERIFY(m_controller >= 0 && m_gate >= 0);
    Sim::Site::Instance()->SetIntercomTimes(120, 600);
    m_call = TalClientApp().m_pVideoTalkCommunicateDialog;
    QVERIFY(m_call != nullptr);
    // What the roads need once, before the rows count what the operator is told: Main Door's requests pop
    // up, and the intercom module knows its server.
    QVERIFY(DoorRoadClicks::ArmRemoteVerification(m_controller, 0));
    QVERIFY(DoorRoadClicks::ShowStationOnMonitoringPage(m_gate, true) != nullptr);

    // A map of the office made on the live view's page, Main Door dragged onto it in the editor, then open
    // in the page's window 0.
    auto* page = qobject_cast<QRealMonitorDlg*>(E2EClient::OpenModule(REALPLAY_MODULE));
    QVERIFY(page != nullptr);
    const QString plan = m_client->Env().ConfigDir() + QStringLiteral("/floor-plan.png");
    QVERIFY(DrawFloorPlan(plan));
    QVERIFY(NewMapOnTree(page->GetRightBar()->GetGroupTree(), QLatin1String(kMapName), plan).m_id >= 0);
    QtEmapEditDLG* editor = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((editor = ShownEmapEditor()) != nullptr, 5000);
    const qint64 mainDoor = E2EClient::ChannelKey(m_controller, MeridLogic::ChannelDoor, 0);
    QTRY_VERIFY_WITH_TIMEOUT(editor->TreeModel()->GetItem(kChannelNode, mainDoor) != nullptr, 5000);
    QVERIFY(DropTreeNodeOnMap(editor, kChannelNode, mainDoor, QPointF(380, 420)));
    QTest::mouseClick(editor->ReturnButton(), Qt::LeftButton);
    QTRY_VERIFY(ShownEmapEditor() == nullptr);
    QTRY_VERIFY_WITH_TIMEOUT((m_map = OpenMapInLiveView(page, QLatin1String(kMapName))) != nullptr &&
                                 m_map->GetCanvas()->GetItems().size() == 1 && m_map->GetCanvas()->GetItems().at(0)->IsOnline(),
                             10000);
}

void TestDoorRoads::cleanupTestCase()
{
    m_client.reset();
}

void TestDoorRoads::cleanup()
{
    m_client->Env().Boxes().SetPolicy(nullptr);
    MeridLogic::LogicDeviceInfo info;
    if (TalClientApp().m_pDeviceManager->GetDeviceInfo(m_controller, info) != 0) {
        m_controller = E2EClient::AddSiteDevice(kControllerName, kControllerAddress);
        QVERIFY(m_controller >= 0);
        const int notices = NoticeTexts().size();
        QVERIFY(DoorRoadClicks::ArmRemoteVerification(m_controller, 0));
        // Its notice is no row's.
        QTRY_VERIFY(NoticeTexts().mid(notices).contains(QStringLiteral("Alarm scheme is saved sucessfully.")));
    }
    // A request whose door was not opened stays in the pop-up until the operator dismisses it.
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    for (int dismissed = 0; popup != nullptr && popup->isVisible() && dismissed < 5; ++dismissed) {
        auto* ok = popup->findChild<QPushButton*>(QStringLiteral("m_btnOk"));
        QVERIFY(ok != nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        if (QTest::qWaitFor([popup] { return !popup->isVisible(); }, KorvaneTest::WaitMs(1000)))
            break;
    }
    QVERIFY(popup == nullptr || !popup->isVisible());
    Sim::Site* site = Sim::Site::Instance();
    site->SetOnline(kControllerSerial, true);
    site->SetOnline(kStationSerial, true);
    site->SetOnline(kLabSerial, true);
    site->RaiseExternalAlarm(kControllerSerial, 0, false);
    for (int door = 0; door < kControllerDoors; ++door) {
        site->SetDoorAlwaysState(kLabSerial, door, 0);
        site->SetDoorOpen(kLabSerial, door, false);
    }
    if (m_call->isVisible()) {
        ClickWhenShown(m_call, "btnHangUp");
        QTRY_VERIFY_WITH_TIMEOUT(!m_call->isVisible(), 10000);
    }
    // The console's doors kept open go back to normal the operator's way, which the console's button then
    // offers again.
    if (ACSMainControl* console = DoorRoadClicks::Console()) {
        auto* always = console->findChild<Facetta::LXImpPushButton*>(QStringLiteral("btnAlwaysOpen"));
        if (always != nullptr && always->text() != QStringLiteral("Click Always Open")) {
            QTRY_VERIFY_WITH_TIMEOUT(DeviceOnline(m_controller), 10000);
            QTest::mouseClick(always, Qt::LeftButton);
            QTRY_COMPARE(always->text(), QStringLiteral("Click Always Open"));
        }
    }
    for (int door = 0; door < kControllerDoors; ++door) {
        site->SetDoorAlwaysState(kControllerSerial, door, 0);
        site->SetDoorOpen(kControllerSerial, door, false);
    }
    site->SetDoorOpen(kStationSerial, kGateLock, false);
    QTRY_VERIFY_WITH_TIMEOUT(DeviceOnline(m_controller) && DeviceOnline(m_gate) && (m_lab < 0 || DeviceOnline(m_lab)),
                             10000);
}

void TestDoorRoads::MakeAnswer(int answer, int road)
{
    if (answer == Offline) {
        QVERIFY(Sim::Site::Instance()->SetOnline(SerialOf(road), false));
        QTRY_VERIFY_WITH_TIMEOUT(!DeviceOnline(DeviceOf(road)), 10000);
    } else if (answer == RefusedByModule) {
        // The controller is deleted from the client (from another window, or another client of the same
        // server): the module knows it no more.
        MeridLogic::IDeviceManager* devices = TalClientApp().m_pDeviceManager;
        QCOMPARE(devices->DeleteDevice(DeviceOf(road)), 0);
        MeridLogic::LogicDeviceInfo info;
        QTRY_VERIFY_WITH_TIMEOUT(devices->GetDeviceInfo(DeviceOf(road), info) != 0, 10000);
    }
}

void TestDoorRoads::Prepare(int road)
{
    if (road != AlarmLinkage || m_lab >= 0)
        return;
    // The lab's controller added, and its entrance linked to the office's first alarm input.
    m_lab = E2EClient::AddSiteDevice(kLabName, kLabAddress);
    QVERIFY(m_lab >= 0);
    const int notices = NoticeTexts().size();
    QVERIFY(DoorRoadClicks::KeepDoorOpenOnAlarmInput(m_controller, E2EClient::ChannelKey(m_lab, MeridLogic::ChannelDoor, 0)));
    QTRY_VERIFY(NoticeTexts().mid(notices).contains(QStringLiteral("Alarm scheme is saved sucessfully.")));
}

void TestDoorRoads::Take(int road, int answer)
{
    switch (road) {
    case DoorCell:
    case DoorMenu:
    case GroupAllOpen:
    case ConsoleAlways: {
        ACSMainControl* console = DoorRoadClicks::Console();
        QVERIFY(console != nullptr);
        if (road == DoorCell) {
            EntranceGuard* mainDoor = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (mainDoor = AcsConsoleClicks::DoorsShown(console).value(QStringLiteral("Main Door"))) != nullptr, 10000);
            QVERIFY(AcsConsoleClicks::ClickOpenDoor(console->GetDoorView(), mainDoor));
        } else if (road == DoorMenu) {
            QList<MenuEntry> entries;
            QVERIFY(RightClickNode(console->GetGroupTree(), QStringLiteral("Office Door"), entries,
                                   QStringLiteral("Remote Close Door")));
        } else if (road == GroupAllOpen) {
            // The menu takes the group's doors at the right click; the controller is deleted while it is open.
            QTreeView* tree = console->GetGroupTree();
            const QModelIndex group = tree->model()->index(0, 0);
            QVERIFY(group.isValid());
            const MenuAnswer chosen = AnswerMenuOpenedBy(
                [&] { QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, tree->visualRect(group).center()); },
                [&](QMenu* menu) {
                    if (answer == RefusedByModule)
                        MakeAnswer(answer, road);
                    return FindMenuEntry(menu, QStringLiteral("All Open"));
                });
            QVERIFY(chosen.taken);
        } else {
            auto* button = console->findChild<Facetta::LXImpPushButton*>(QStringLiteral("btnAlwaysOpen"));
            QVERIFY(button != nullptr);
            QTRY_VERIFY(button->isVisible());
            QTest::mouseClick(button, Qt::LeftButton);
        }
        break;
    }
    case MapDoor: {
        QVERIFY(E2EClient::OpenModule(REALPLAY_MODULE) != nullptr);
        QVERIFY(m_map != nullptr && m_map->GetCanvas()->GetItems().size() == 1);
        graphicsItems* door = m_map->GetCanvas()->GetItems().at(0);
        if (answer == RefusedByModule) {
            // The controller is deleted while the item's menu is open.
            const MenuAnswer chosen = AnswerMenuOpenedBy([&] { RightClickIcon(m_map->GetCanvas(), door); },
                                                         [&](QMenu* menu) {
                                                             MakeAnswer(answer, road);
                                                             return FindMenuEntry(menu, QStringLiteral("Open Door"));
                                                         });
            QVERIFY(chosen.taken);
            break;
        }
        QStringList offered;
        ChooseInNextMenu(QStringLiteral("Open Door"), &offered);
        RightClickIcon(m_map->GetCanvas(), door);
        QTRY_VERIFY(!offered.isEmpty());
        break;
    }
    case AccessPopup:
        QVERIFY(DoorRoadClicks::ClickRemoteOpenOnRequest(kControllerSerial, 0, "10000001"));
        break;
    case CallWindow:
        QVERIFY(DoorRoadClicks::AcceptGateCall(m_call));
        QVERIFY(ClickWhenShown(m_call, "btnUnlock"));
        break;
    case AlarmLinkage:
        QVERIFY(Sim::Site::Instance()->RaiseExternalAlarm(kControllerSerial, 0, true));
        break;
    case MonitoringPage: {
        VideoTalkMonitorWidget* monitor = DoorRoadClicks::ShowStationOnMonitoringPage(m_gate, false);
        QVERIFY(monitor != nullptr);
        QTest::mouseClick(monitor->findChild<QAbstractButton*>(QStringLiteral("btnUnlock")), Qt::LeftButton);
        break;
    }
    }
}

void TestDoorRoads::doorChangedLoggedAndToldByTheDevicesAnswer_data()
{
    QTest::addColumn<int>("road");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("question");  // what the road asks first; empty: nothing
    QTest::addColumn<QString>("doors");     // the site's doors after the command (Doors()); empty: as before
    QTest::addColumn<int>("opened");        // operation-log entries "door opened" added
    QTest::addColumn<int>("closed");        // and "door closed"
    QTest::addColumn<QString>("told");      // the one text the operator is told; empty: nothing

    // The site's doors after the command (see Doors()).
    const QString allShut = QStringLiteral("0shut 0shut 0shut 0shut 0shut 0shut 0shut 0shut 0shut");
    const QString mainOpen = QStringLiteral("0open 0shut 0shut 0shut 0shut 0shut 0shut 0shut 0shut");
    const QString groupOpen = QStringLiteral("0open 0open 0open 0open 0open 0shut 0shut 0shut 0shut");
    const QString gateOpen = QStringLiteral("0shut 0shut 0shut 0shut 0open 0shut 0shut 0shut 0shut");
    const QString officeKeptOpen = QStringLiteral("1open 1open 1open 1open 0shut 0shut 0shut 0shut 0shut");
    const QString labEntranceKeptOpen = QStringLiteral("0shut 0shut 0shut 0shut 0shut 1open 0shut 0shut 0shut");
    const QString notCarried = QLatin1String(kNotCarried);
    const QString unlock = QStringLiteral("Are you sure to unlock?");
    const QString remoteOpen = QStringLiteral("Are you sure to open the door?");
    const QString always = QStringLiteral("Are you sure to keep all doors always open?");

    QTest::newRow("door cell, accepted") << int(DoorCell) << int(Accepted) << QString()
                                         << mainOpen << 1 << 0 << QString();
    // The cell still offers its Open Door; the controller's answer tells.
    QTest::newRow("door cell, offline device") << int(DoorCell) << int(Offline) << QString() << QString() << 0 << 0
                                               << notCarried;
    QTest::newRow("map door, accepted") << int(MapDoor) << int(Accepted) << QString()
                                        << mainOpen << 1 << 0 << QString();
    QTest::newRow("map door, offline device") << int(MapDoor) << int(Offline) << QString() << QString() << 0 << 0
                                              << notCarried;
    // Last of the map's rows: the deleted controller comes back as another device, which the item does not name.
    QTest::newRow("map door, refused by the module") << int(MapDoor) << int(RefusedByModule) << QString() << QString()
                                                     << 0 << 0 << QString::fromLatin1(kNotTaken);
    // Office Door starts open.
    QTest::newRow("door menu, accepted") << int(DoorMenu) << int(Accepted) << QString() << allShut << 0 << 1
                                         << QString();
    // The group holds the gate's station too, whose lock is a door of the group; offline is the controller.
    QTest::newRow("group All Open, accepted") << int(GroupAllOpen) << int(Accepted) << QString()
                                              << groupOpen << 5 << 0 << QString();
    QTest::newRow("group All Open, offline device") << int(GroupAllOpen) << int(Offline) << QString()
                                                    << gateOpen << 1 << 0
                                                    << notCarried;
    // The station's lock opens all the same.
    QTest::newRow("group All Open, refused by the module")
        << int(GroupAllOpen) << int(RefusedByModule) << QString() << gateOpen
        << 1 << 0 << QString::fromLatin1(kNotTaken);
    // Keeping doors open is no operation of the log's kinds.
    QTest::newRow("console always open, accepted") << int(ConsoleAlways) << int(Accepted) << always
                                                   << officeKeptOpen << 0 << 0
                                                   << QString();
    QTest::newRow("console always open, offline device") << int(ConsoleAlways) << int(Offline) << always << QString()
                                                         << 0 << 0 << notCarried;
    QTest::newRow("access pop-up, accepted") << int(AccessPopup) << int(Accepted) << remoteOpen
                                             << mainOpen << 1 << 0 << QString();
    QTest::newRow("access pop-up, offline device") << int(AccessPopup) << int(Offline) << remoteOpen << QString() << 0
                                                   << 0 << notCarried;
    QTest::newRow("access pop-up, refused by the module") << int(AccessPopup) << int(RefusedByModule) << remoteOpen
                                                          << QString() << 0 << 0 << QString::fromLatin1(kNotTaken);
    // A station's answer is told by the road, with the station's name.
    QTest::newRow("call window, accepted") << int(CallWindow) << int(Accepted) << unlock
                                           << gateOpen << 1 << 0
                                           << QStringLiteral("Gate Door Stationunlock successful!");
    QTest::newRow("call window, offline device") << int(CallWindow) << int(Offline) << unlock << QString() << 0 << 0
                                                 << QStringLiteral("Gate Door Stationunlock failed!");
    QTest::newRow("monitoring page, accepted") << int(MonitoringPage) << int(Accepted) << unlock
                                               << gateOpen << 1 << 0
                                               << QStringLiteral("Gate Door Stationunlock successful!");
    QTest::newRow("monitoring page, offline device") << int(MonitoringPage) << int(Offline) << unlock << QString() << 0
                                                     << 0 << QStringLiteral("Gate Door Stationunlock failed!");
    // The intake keeps the linked door open; keeping doors open is no operation of the log's kinds.
    QTest::newRow("alarm linkage, accepted") << int(AlarmLinkage) << int(Accepted) << QString()
                                             << labEntranceKeptOpen
                                             << 0 << 0 << QString();
    QTest::newRow("alarm linkage, offline device") << int(AlarmLinkage) << int(Offline) << QString() << QString() << 0
                                                   << 0 << notCarried;
}

void TestDoorRoads::doorChangedLoggedAndToldByTheDevicesAnswer()
{
    QFETCH(int, road);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, doors);
    QFETCH(int, opened);
    QFETCH(int, closed);
    QFETCH(QString, told);

    Prepare(road);
    if (QTest::currentTestFailed())
        return;
    if (road == DoorMenu)
        QVERIFY(Sim::Site::Instance()->SetDoorOpen(kControllerSerial, 1, true));
    const QString before = Doors();
    const int openedBefore = OperationLogEntries(kLogOpenDoor);
    const int closedBefore = OperationLogEntries(kLogCloseDoor);
    const int noticesBefore = NoticeTexts().size();
    MessageBoxAnswerer& boxes = m_client->Env().Boxes();
    boxes.Clear();
    QString asked;
    if (question.isEmpty()) {
        // A road that asks nothing is refused while its menu is open.
        if (answer != RefusedByModule)
            MakeAnswer(answer, road);
    } else {
        boxes.SetPolicy([&](const LXGUI::MessageBoxRequest& request) {
            if (asked.isEmpty() && request.text == question) {
                asked = request.text;
                MakeAnswer(answer, road);
            }
            return int(LXGUI::LXMessageBox::Ok);
        });
    }
    Take(road, answer);
    if (QTest::currentTestFailed())
        return;
    if (!question.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(asked, question, 10000);

    // What the operator was told: the boxes after the question, and the notifications.
    const auto toldTexts = [&] {
        QStringList texts = boxes.ShownTexts();
        texts.removeAll(question);
        return texts + NoticeTexts().mid(noticesBefore);
    };
    const auto seen = [&] {
        return QStringLiteral("doors %1 -> %2; told: %3").arg(before, Doors(), toldTexts().join(QLatin1Char('|')));
    };
    if (!doors.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(Doors() == doors, qPrintable(seen()), 10000);
    if (!told.isEmpty())
        QTRY_VERIFY2_WITH_TIMEOUT(toldTexts().contains(told), qPrintable(seen()), 10000);
    QTRY_VERIFY2_WITH_TIMEOUT(OperationLogEntries(kLogOpenDoor) - openedBefore == opened &&
                                  OperationLogEntries(kLogCloseDoor) - closedBefore == closed,
                              qPrintable(seen()), 10000);
    // A late entry, a door changed after all or a second notice would come within this.
    QTest::qWait(100);
    const QString shot = KorvaneTestEnv::ArtefactDir() +
                         QStringLiteral("/e2e_doorroads-%1.png")
                             .arg(QString::fromLatin1(QTest::currentDataTag())
                                      .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
    (road == CallWindow ? static_cast<QWidget*>(m_call) : static_cast<QWidget*>(E2EClient::MainWindow()))->grab().save(shot);
    QCOMPARE(OperationLogEntries(kLogOpenDoor) - openedBefore, opened);
    QCOMPARE(OperationLogEntries(kLogCloseDoor) - closedBefore, closed);
    QVERIFY2(toldTexts() == (told.isEmpty() ? QStringList() : QStringList{told}), qPrintable(seen()));
    // A door the command did not change stays as it was (a changed one shuts again after its open time).
    if (doors.isEmpty())
        QCOMPARE(Doors(), before);
}

QTEST_MAIN(TestDoorRoads)
#include "tst_doorroads.moc"
