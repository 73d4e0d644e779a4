#pragma once

#include <QtGlobal>

class ACSMainWidget;

// The operator arms an event of a door in the access module's event scheme editor: the normal (or
// abnormal) event of that type on the door's channel, switched on and linked to the camera in the first window, saved. False
// (with a warning naming the step) when a step never came or the scheme is not armed.
bool ArmDoorEventWithCamera(ACSMainWidget* frame, qint64 doorChannel, int type, qint64 camera);
