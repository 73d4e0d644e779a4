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

// What the call dialog borrows from the application, handed to it once at construction. Nothing here is
// owned by the dialog; a null member is a service the application did not create, and the dialog leaves
// out what needs it.
struct VideoTalkCallServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;     // logic module 1
    MeridLogic::IDevConfigManager* devConfig = nullptr;      // logic module 2
    MeridLogic::IVideoTalkManager* videoTalk = nullptr;      // logic module 5
    OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::IRecordAccessComponent* recordAccess = nullptr;
    // The application's hidden snapshot control, lent to the video control for a capture.
    QPicAccessCtrl* picAccessCtrl = nullptr;
    // Desktop notifications (title, text, kind); unset, none are shown.
    std::function<void(const QString&, const QString&, int)> notify;
};
