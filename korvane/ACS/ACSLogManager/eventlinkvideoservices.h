#pragma once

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
};
