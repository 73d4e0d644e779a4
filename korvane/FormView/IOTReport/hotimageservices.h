#pragma once

#include <functional>

#include <QString>

namespace MeridLogic {
class IDevConfigManager;
class IDeviceManager;
}
namespace Nexa {
class IIvsDrawComponent;
class IRealStreamComponent;
class IRenderComponent;
class ITalkStreamComponent;
}
namespace OrbSdk {
class IORBSDKEntity;
}

// What the heat-map page takes from the application: the device list, the scene pictures, the SDK's heat
// maps, the components its picture area is built on, and the operator's notifications (title, text,
// kind: 1 text). Any of them may be null; the page then does without.
struct HotImageServices
{
    MeridLogic::IDeviceManager* devices = nullptr;
    MeridLogic::IDevConfigManager* devConfig = nullptr;
    OrbSdk::IORBSDKEntity* sdk = nullptr;
    Nexa::IRealStreamComponent* realStream = nullptr;
    Nexa::IRenderComponent* render = nullptr;
    Nexa::ITalkStreamComponent* talkStream = nullptr;
    Nexa::IIvsDrawComponent* ivsDraw = nullptr;
    std::function<void(const QString& title, const QString& text, int kind)> notify;
};
