#pragma once

#include <string>

#include "orbsdk/iorbsdkentity.h"

namespace OrbSdk {

class ORBSDKFactory
{
public:
    // The configuration folder (local 8-bit code page) where modules keep their files (conf.xml).
    // 0 stored; -1 for a null or empty path.
    static int SetConfigPath(const char* path);
    static std::string GetConfigPath();

    // A new entity over the configuration folder set last (the client's configuration folder when none).
    static IORBSDKEntity* CreateSDKEntity();
    // Stops and frees the entity. 0 freed; -1 for null.
    static int ReleaseSDKEntity(IORBSDKEntity* entity);
};

} // namespace OrbSdk
