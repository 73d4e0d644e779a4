#pragma once

#include <QtGlobal>

class ACSMainControl;
class ACSMainWidget;
class VideoTalkCommunicateDialog;
class VideoTalkMonitorWidget;

// The operator's roads, in the running client, to the commands that change a door: the access-control
// module and its console, the access pop-up's Remote open, the call window and the intercom monitoring page.
// Each returns null or false (with a warning naming the step) when a step did not come up within 10 s.
namespace DoorRoadClicks {

// The access-control module opened from the home page, its navigation shown.
ACSMainWidget* AccessModule();
// Its console, once the tree shows the office controller's Main Door: the console acts on the doors it shows.
ACSMainControl* Console();
// The Gate Door Station rings, the operator accepts the call in the call window, which then shows the
// station's pictures.
bool AcceptGateCall(VideoTalkCommunicateDialog* call);
// The intercom module's monitoring page with the station opened in its window 0. The module's first start
// asks for the server's address, and the one offered is kept.
VideoTalkMonitorWidget* ShowStationOnMonitoringPage(qint64 station, bool firstStart);
// The controller's door (from 0) armed in the event scheme editor for remote-verification requests, whose
// pop-up offers Remote open.
bool ArmRemoteVerification(qint64 controller, int door);
// In the event scheme editor the controller's first alarm input is armed and, on the link page's Door tab,
// keeps that door (a channel key) always open when the alarm comes.
bool KeepDoorOpenOnAlarmInput(qint64 controller, qint64 door);
// The controller's reader asks to verify the card remotely; the pop-up shows by itself and the operator
// clicks its Remote open.
bool ClickRemoteOpenOnRequest(const char* serial, int door, const char* cardNo);

} // namespace DoorRoadClicks
