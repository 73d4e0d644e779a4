/*
 * Drives the running client to its door commands by chains of clicks, each step waiting for what
 * the one before it should bring up. The roads into access control start from AccessModule, which
 * opens the module through E2EClient, so the client must be logged in. Waits made through Came log
 * the name of the step that failed, and the first failure ends the road.
 */
#include "support/doorroadclicks.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "ACS/ACSLogManager/eventlinkvideo.h"
#include "ACS/ACSMainControl/acsmaincontrol.h"
#include "ACS/ACSMainControl/acsmainwidget.h"
#include "AlarmCtrl/AlarmEventData/alarmeventmanager.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "VideoTalk/videotalkcommunicatedialog.h"
#include "VideoTalk/videotalkmainwidget.h"
#include "VideoTalk/videotalkmonitorwidget.h"
#include "VideoTalk/videotalkserversettingdialog.h"
#include "View/Common/qtaluievent.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxcustomdialog.h"
#include "lxgui/lxswitchbutton.h"
#include "lxgui/lxtoollistview.h"
#include "meridcomponent/grouptreectrl.h"
#include "meridlogic/ilogicmodules.h"
#include "sim/simsite.h"
#include "support/acsconsoleclicks.h"
#include "support/dialogbuttons.h"
#include "support/e2eclient.h"
#include "support/gatedoorstation.h"
#include "support/monitorstationwindow.h"
#include "support/shownnode.h"
#include "support/treecheckbox.h"
#include "support/whenshown.h"

namespace {
constexpr int kRemoteVerification = 143;
constexpr int kWaitMs = 10000;

// Waits with the event loop running, so the client goes on working meanwhile. The step is worded
// to fit the warning: "the console" gives "door road: the console did not come".
bool Came(const std::function<bool()>& condition, const char* step)
{
    if (QTest::qWaitFor(condition, KorvaneTest::WaitMs(kWaitMs)))
        return true;
    qWarning("door road: %s did not come", step);
    return false;
}
} // namespace

namespace DoorRoadClicks {

ACSMainWidget* AccessModule()
{
    auto* frame = qobject_cast<ACSMainWidget*>(E2EClient::OpenModule(ACS_MODULE));
    // The null test stands first because the wait's lambda uses the frame.
    if (frame == nullptr || !Came([frame] { return frame->GetToolList()->isVisible(); }, "the access module"))
        return nullptr;
    return frame;
}

ACSMainControl* Console()
{
    ACSMainWidget* frame = AccessModule();
    if (frame == nullptr || !AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Master Control")))
        return nullptr;
    ACSMainControl* console = frame->GetConsole();
    // The node is waited for only after the console is visible; either wait running out gives
    // null.
    if (!Came([console] { return console->isVisible(); }, "the console") ||
        !WaitForShownNode(console->GetGroupTree()->model(), QStringLiteral("Main Door"), kWaitMs).isValid())
        return nullptr;
    return console;
}

bool AcceptGateCall(VideoTalkCommunicateDialog* call)
{
    using namespace GateDoorStation;
    // The order of the chain is the order of the call: ring, window, accept, pictures. A false
    // stops it there, so Accept is not clicked when the station did not ring.
    return Sim::Site::Instance()->RingDoorStation(kStationSerial) &&
           Came([call] { return call->isVisible(); }, "the call window") && ClickWhenShown(call, "btnAccept") &&
           Came([call] { return ShowsStationPicture(call); }, "the station's pictures");
}

// firstStart must match the client's state: with true, a server dialog that does not appear is a
// failure; with false, none is looked for.
VideoTalkMonitorWidget* ShowStationOnMonitoringPage(qint64 station, bool firstStart)
{
    auto* module = qobject_cast<VideoTalkMainWidget*>(E2EClient::OpenModule(VDP_MODULE));
    if (module == nullptr)
        return nullptr;
    if (firstStart) {
        VideoTalkServerSettingDialog* server = nullptr;
        // The dialog is searched for again on each try, since it may be created only after the
        // module has opened. The assignment inside the condition leaves the pointer set for the
        // click below.
        if (!Came([&] { return (server = module->findChild<VideoTalkServerSettingDialog*>()) != nullptr && server->isVisible(); },
                  "the server's address"))
            return nullptr;
        QTest::mouseClick(server->GetButton(LXGUI::LXCustomDialog::Ok), Qt::LeftButton);
        // Waits until the module has no such dialog among its children any more, which asks for
        // more than a hidden one.
        if (!Came([module] { return module->findChild<VideoTalkServerSettingDialog*>() == nullptr; },
                  "the server's address taken"))
            return nullptr;
    }
    LXGUI::LXToolListView* tools = module->GetToolList();
    // The tools are items drawn by one list view, not widgets of their own, so the click goes to
    // the list at the item's rectangle.
    QTest::mouseClick(tools, Qt::LeftButton, Qt::NoModifier, tools->ItemRect(VideoTalkMainWidget::ToolMonitor).center());
    // Read without a wait: the stack must have changed pages while the click was handled. Another
    // page gives null through the cast.
    auto* monitor = qobject_cast<VideoTalkMonitorWidget*>(module->GetStack()->currentWidget());
    if (monitor == nullptr || !OpenStationInWindow0(monitor, station))
        return nullptr;
    return monitor;
}

bool ArmRemoteVerification(qint64 controller, int door)
{
    ACSMainWidget* frame = AccessModule();
    // The door's number is turned into its channel key first, because the event is armed on a
    // channel.
    return frame != nullptr &&
           AcsConsoleClicks::ArmNormalEvent(frame, E2EClient::ChannelKey(controller, MeridLogic::ChannelDoor, door),
                                            kRemoteVerification);
}

// The door is a channel key here, not a number from 0 as in ArmRemoteVerification; the controller
// is a device id in both.
bool KeepDoorOpenOnAlarmInput(qint64 controller, qint64 door)
{
    constexpr int kDeviceNode = 2;
    constexpr int kChannelNode = 3;
    constexpr int kExternalAlarm = 2;
    ACSMainWidget* frame = AccessModule();
    if (frame == nullptr || !AcsConsoleClicks::ClickEntry(frame, QStringLiteral("Event")))
        return false;
    ACSEventSchemeEditor* editor = frame->GetEventSchemePage();
    // The tree is part of the condition because the next steps use it without a further test.
    if (!Came([editor] { return editor->isVisible() && editor->DeviceTree() != nullptr; }, "the event scheme editor"))
        return false;
    // A click on the controller picks its first alarm input.
    editor->DeviceTree()->expandAll();
    // The click alone proves little; the editor's current key must also have become an external
    // alarm before anything is set on it.
    if (!AcsConsoleClicks::ClickNode(editor->DeviceTree(), kDeviceNode, controller, false) ||
        !Came([editor] { return editor->AlarmInKey().AlarmType == kExternalAlarm; }, "the alarm input"))
        return false;
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();
    // The button is a switch, so a click while it is already on would turn it off.
    if (!ui.btnOpenStatus->isToggled())
        QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    ACSEventVideoEditor* page = editor->VideoEditor();
    if (!Came([page] { return page->isVisible() && page->GetForm().btnDoor->isVisible(); }, "the link page"))
        return false;
    QTest::mouseClick(page->GetForm().btnDoor, Qt::LeftButton);
    page->DoorTree()->expandAll();
    // First the door's node has to be there, then its box is ticked, then the table must hold
    // exactly one row. A door linked earlier would make two rows and fail the step.
    if (!Came([&] { return TreeCheckBox::Shown(page->DoorTree(), kChannelNode, door).isValid(); }, "the door") ||
        !TreeCheckBox::Click(page->DoorTree(), kChannelNode, door) ||
        !Came([page] { return page->DoorTableModel()->rowCount() == 1; }, "the door's row"))
        return false;
    // A door ticked is kept open.
    if (page->DoorTableModel()->index(0, 2).data().toString() != QStringLiteral("Always Open"))
        return false;
    // Save belongs to the editor, not to the link page, and stores the alarm input together with
    // its door link.
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    // The result is read from the scheme manager rather than from the editor's own buttons, so it
    // shows that the scheme took effect.
    return Came([editor] { return AlarmSchemeManager::GetInstance()->IsAlarmArmed(editor->AlarmInKey()); },
                "the armed alarm input");
}

bool ClickRemoteOpenOnRequest(const char* serial, int door, const char* cardNo)
{
    EventLinkVideo* popup = AlarmEventManager::GetInstance()->GetEventLinkVideo();
    if (popup == nullptr)
        return false;
    bool clicked = false;
    // Set up before the request is sent, so the pop-up cannot appear unnoticed. The handler writes
    // to a local by reference, which holds because both live until the function returns.
    WhenShown popping(popup, [&](QWidget*) {
        auto* open = popup->findChild<QPushButton*>(QStringLiteral("m_btnOpen"));
        if (open != nullptr && QTest::qWaitFor([open] { return open->isVisible(); }, KorvaneTest::WaitMs(kWaitMs))) {
            // Set before the click, so the flag is already true while the click is being handled.
            clicked = true;
            QTest::mouseClick(open, Qt::LeftButton);
        }
    });
    // The outer wait is twice as long as the handler's wait for the button, because it covers the
    // pop-up's coming as well. True means the button was clicked, not that the door opened.
    return Sim::Site::Instance()->RequestRemoteVerification(serial, door, 0, cardNo) &&
           QTest::qWaitFor([&] { return clicked; }, KorvaneTest::WaitMs(2 * kWaitMs));
}

} // namespace DoorRoadClicks
