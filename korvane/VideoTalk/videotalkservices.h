#pragma once

#include <functional>

class QPicAccessCtrl;
class QString;

namespace MeridLogic {
class IDeviceManager;
class IDevConfigManager;
class IVideoTalkManager;
}
namespace Nexa {
class IIvsDrawComponent;
class IRecordAccessComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// The logic modules and stream components every intercom window that shows and talks to a door station
// borrows from the application. Nothing here is owned by the window; a null member is a service the
// application did not create, and the window leaves out what needs it.
struct VideoTalkServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;     // logic module 1
    MeridLogic::IDevConfigManager* devConfig = nullptr;      // logic module 2
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;      // logic module 5
    OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::IRecordAccessComponent* recordAccess = nullptr;    // null unless a record-access instance exists
    // The application's hidden snapshot control, lent to the video control for a capture.
    QPicAccessCtrl* picAccessCtrl = nullptr;
    // Desktop notifications (title, text, kind); unset, none are shown.
    std::function<void(const QString&, const QString&, int)> notify;
};
