#include "UserMgrCtrl/needsinitialadminpassword.h"

#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

bool NeedsInitialAdminPassword()
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users || users->GetUserCount() != 1)
        return false;
    OrbSdk::UserInfo info;
    if (users->GetUserInfo(users->GetUserIdByName("admin"), &info) != 0)
        return false;
    return info.pwd[0] == '\0';
}
