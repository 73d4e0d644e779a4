/*
 * Arms the event through mouse clicks alone, in the order the editors need: pick the event, switch
 * it on, open the video editor, choose a window, link the camera, save. Each stage goes through
 * Step, which warns with its text on failure, and the first failure ends the run, so one warning
 * names where it stopped. The final answer comes from AlarmSchemeManager and not from the editor's
 * own state.
 */
#include "support/acseventarming.h"

#include <QtTest>

#include "ACS/ACSLogManager/acseventschemeeditor.h"
#include "ACS/ACSLogManager/acseventschemeeditorform.h"
#include "ACS/ACSLogManager/acseventvideoeditor.h"
#include "ACS/ACSLogManager/acseventvideoeditorform.h"
#include "AlarmCtrl/AlarmSchemeData/alarmschememanager.h"
#include "RealPlayCtrl/qplaywnd.h"
#include "RealPlayCtrl/qsingleplaymnger.h"
#include "RealPlayCtrl/qvideoplaydlg.h"
#include "RealPlayCtrl/qvideowindow.h"
#include "facetta/lximppushbutton.h"
#include "lxgui/lxswitchbutton.h"
#include "meridcomponent/grouptreectrl.h"
#include "support/acsconsoleclicks.h"

namespace {
constexpr int kDeviceNode = 2;

bool Step(bool done, const char* what)
{
    if (!done)
        qWarning("arming the door's event: %s", what);
    return done;
}
} // namespace

bool ArmDoorEventWithCamera(ACSMainWidget* frame, qint64 doorChannel, int type, qint64 camera)
{
    ACSEventSchemeEditor* editor = AcsConsoleClicks::PickDoorEvent(frame, doorChannel, type);
    // The null test comes first, so CurrentKey is not called on a missing editor.
    if (!Step(editor != nullptr && editor->CurrentKey().AlarmType == type, "the event was not picked"))
        return false;
    const ACSEventSchemeEditor::Form& ui = editor->GetForm();
    // A click toggles the button, so an event that is already on must not be clicked or it would
    // go off.
    if (!ui.btnOpenStatus->isToggled())
        QTest::mouseClick(ui.btnOpenStatus, Qt::LeftButton);
    if (!Step(ui.btnOpenStatus->isToggled(), "the event did not switch on"))
        return false;
    QTest::mouseClick(ui.btnVideo, Qt::LeftButton);
    ACSEventVideoEditor* video = editor->VideoEditor();
    if (!Step(QTest::qWaitFor([video] { return video->isVisible(); },
                              KorvaneTest::WaitMs(5000)), "the video editor did not open"))
        return false;
    QSinglePlayMnger* pane = video->GetForm().wndSplitWindow->GetPane(0);
    if (!Step(pane != nullptr, "the video editor has no first window"))
        return false;
    // The first window is clicked before the camera is, because the link is looked for under
    // window 0 below.
    QTest::mouseClick(pane->GetPlayWnd(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // A node under a collapsed parent has no place on the screen to click, so the tree is opened
    // out first.
    video->DeviceTree()->expandAll();
    if (!Step(AcsConsoleClicks::ClickNode(video->DeviceTree(), kDeviceNode, camera, true), "the camera is not listed"))
        return false;
    // Asks the editor afresh at each poll, as the link may arrive some time after the double
    // click.
    const auto linked = [video] {
        LinkVideoInfo_t info;
        video->GetLinkVideoInfo(info);
        return info.mapLinkVideo.contains(0);
    };
    if (!Step(QTest::qWaitFor(linked, KorvaneTest::WaitMs(5000)), "the camera was not linked"))
        return false;
    QTest::mouseClick(ui.btnSave, Qt::LeftButton);
    const AlarmEventKey_t key = editor->CurrentKey();
    return Step(QTest::qWaitFor([key] { return AlarmSchemeManager::GetInstance()->IsAlarmArmed(key); },
                                KorvaneTest::WaitMs(5000)),
                "the scheme is not armed");
}
