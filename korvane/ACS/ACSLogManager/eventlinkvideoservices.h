#pragma once

#include <functional>

namespace MeridLogic {
class IAccessControl;
class IDeviceManager;
}
namespace MeridModel {
class ACSUserDataManager;
}
namespace Nexa {
class CQueryComponent;
class IIvsDrawComponent;
class IPlaybackComponent;
class IPtzComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// What the access event pop-up borrows from the application: given once, by whoever makes the pop-up.
// Nothing here is owned by the pop-up; a null member leaves out what needs it.
struct EventLinkVideoServices
{
    MeridLogic::IDeviceManager* deviceManager = nullptr;
    MeridLogic::IAccessControl* accessControl = nullptr;
    MeridModel::ACSUserDataManager* personStore = nullptr;
    OrbSdk::IORBSDKEntity* sdkEntity = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::IPlaybackComponent* playback = nullptr;
    Nexa::CQueryComponent* query = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    Nexa::IPtzComponent* ptz = nullptr;
    // Whether the logged-in operator holds the access-control module's right; without it no event pops
    // up. The client sets it once the operator is known (EventLinkVideo::SetOperatorMaySee).
    std::function<bool()> operatorMaySee;
};
