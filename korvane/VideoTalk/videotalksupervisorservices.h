#pragma once

#include "VideoTalk/videotalkservices.h"

class VideoTalkCommunicateDialog;

namespace MeridLogic {
class IAlarmManager;
}

// What the management centres page and its cards borrow from the application: the device and intercom
// modules and the notifications (the server address dialog the local card opens takes those), the alarm
// module, which tells when a centre's calls begin and end, and the one call dialog that calls a centre.
// Nothing here is owned by the page; a null member is a service the application did not create, and the
// page leaves out what needs it.
struct VideoTalkSupervisorServices : VideoTalkServices
{
    MeridLogic::IAlarmManager* alarmManager = nullptr;   // logic module 3
    VideoTalkCommunicateDialog* callDialog = nullptr;
};
