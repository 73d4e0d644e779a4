#pragma once

#include "orbsdk/orbsdkdefine.h"

namespace OrbSdk {

// Base of every module of the SDK entity.
class IORBSDKFuncBase
{
public:
    virtual ~IORBSDKFuncBase() = default;

    virtual int GetModuleType() const = 0;
    // The module calls the callback on its own thread for every message it produces, passing user back.
    // 0 registered; -1 for a null callback. A pair registered twice is kept once.
    virtual int RegisterCallback(ORBSDKCallback callback, void* user) = 0;
    // 0 removed; -1 when the pair was not registered. Returns only after a running call of the pair ended.
    virtual int UnregisterCallback(ORBSDKCallback callback, void* user) = 0;
};

} // namespace OrbSdk
