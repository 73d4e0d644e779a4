#include "View/Common/userright.h"

#include <cstring>
#include <string>

#include "nexa/ardentclientinit.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {

std::string LoginUserName(Nexa::IClientInitComponent* component)
{
    Nexa::LoginUserInfo record;
    if (component == nullptr || component->GetLoginUser(&record) != 0)
        return std::string();
    return std::string(record.szUserName, strnlen(record.szUserName, sizeof(record.szUserName)));
}

} // namespace

bool GetLoginUserAndRole(int& userId, quint32& roleId)
{
    OrbSdk::IORBSDKUserManager* store = TalClientApp().m_pSdkUserManager;
    if (store == nullptr)
        return false;
    const std::string name = LoginUserName(TalClientApp().m_pClientInitComponent);
    userId = store->GetUserIdByName(name.c_str());
    OrbSdk::UserInfo info;
    if (store->GetUserInfo(userId, &info) != 0)
        return false;
    roleId = static_cast<quint32>(info.roleId);
    return true;
}

bool CheckChannelRightOf(int userId, quint32 roleId, const char* channelId, quint32 mask)
{
    OrbSdk::IORBSDKUserManager* store = TalClientApp().m_pSdkUserManager;
    if (store == nullptr || channelId == nullptr)
        return false;
    const bool user = store->CheckUserChannelRight(userId, channelId, mask) != 0;
    quint32 roleBits = 0;
    store->GetRoleChannelRights(roleId, channelId, &roleBits);
    return user && (mask & roleBits) != 0;
}

bool CheckUserRightOf(int userId, quint32 roleId, quint32 mask)
{
    OrbSdk::IORBSDKUserManager* store = TalClientApp().m_pSdkUserManager;
    if (store == nullptr)
        return false;
    const bool user = store->CheckUserFunctionRight(userId, mask) != 0;
    quint32 roleBits = 0;
    store->GetRoleFunctionRights(roleId, &roleBits);
    return user && (mask & roleBits) != 0;
}

bool CheckChannelRight(const char* channelId, quint32 mask)
{
    if (channelId == nullptr || *channelId == '\0')
        return false;
    int userId = -1;
    quint32 roleId = 0;
    if (!GetLoginUserAndRole(userId, roleId))
        return false;
    return CheckChannelRightOf(userId, roleId, channelId, mask);
}

bool CheckUserRight(quint32 mask)
{
    int userId = -1;
    quint32 roleId = 0;
    if (!GetLoginUserAndRole(userId, roleId))
        return false;
    return CheckUserRightOf(userId, roleId, mask);
}
