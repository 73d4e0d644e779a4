#pragma once

namespace MeridLogic {
class IAlarmManager;
class IDeviceManager;
class IVideoTalkManager;
}

// The logic modules the intercom alarm pop-up borrows from the application; none is owned by it. Without the
// alarm module it hears nothing; without the device module every alarm is dropped; without the intercom
// module addresses carry no room.
struct VideoTalkAlarmServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;  // logic module 1
    MeridLogic::IAlarmManager* alarmManager = nullptr;    // logic module 3
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;   // logic module 5
};
