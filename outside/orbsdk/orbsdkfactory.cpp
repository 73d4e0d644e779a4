#include "orbsdk/orbsdkfactory.h"

#include <mutex>

#include "koina/cglobaldatacenter.h"
#include "orbsdk/orbsdkentityimpl.h"

namespace OrbSdk {

namespace {
std::mutex g_factoryMutex;
std::string g_configPath;
} // namespace

int ORBSDKFactory::SetConfigPath(const char* path)
{
    if (!path || !*path)
        return -1;
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    g_configPath = path;
    return 0;
}

std::string ORBSDKFactory::GetConfigPath()
{
    std::lock_guard<std::mutex> lock(g_factoryMutex);
    return g_configPath;
}

IORBSDKEntity* ORBSDKFactory::CreateSDKEntity()
{
    std::string configDir = GetConfigPath();
    if (configDir.empty())
        configDir = Koina::CSingleton<Koina::CGlobalDataCenter>::GetInstance()->GetConfigDirPath();
    return new CORBSDKEntity(configDir);
}

int ORBSDKFactory::ReleaseSDKEntity(IORBSDKEntity* entity)
{
    if (!entity)
        return -1;
    entity->Release();
    delete entity;
    return 0;
}

} // namespace OrbSdk
