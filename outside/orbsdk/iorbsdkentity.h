#pragma once

#include "orbsdk/iorbsdkmodules.h"

namespace OrbSdk {

// The SDK entity: one per process, made by ORBSDKFactory::CreateSDKEntity, given back with
// ORBSDKFactory::ReleaseSDKEntity.
class IORBSDKEntity
{
public:
    // The module of that type (OrbSdkModuleType), owned by the entity; null for an unknown type.
    virtual IORBSDKFuncBase* GetModule(int moduleType) = 0;
    // Whether devices are logged in automatically.
    virtual void SetAutoLogin(bool autoLogin) = 0;
    virtual bool IsAutoLogin() const = 0;
    // Stops every callback thread: no callback runs once it returned. Modules stay readable until the
    // entity is given back.
    virtual void Release() = 0;
    virtual bool IsReleased() const = 0;

protected:
    // Only the factory frees an entity.
    virtual ~IORBSDKEntity() = default;
    friend class ORBSDKFactory;
};

} // namespace OrbSdk
