#include "View/Common/userright.h"

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#include "nexa/ardentclientinit.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {

// The user store and the client-initialisation component grow their rights operations with the user
// and role management; until a build has them, no right is granted.
template <class T, class = void>
struct HasChannelRights : std::false_type {};
template <class T>
struct HasChannelRights<T, std::void_t<decltype(std::declval<T&>().CheckUserChannelRight(0, "", 0u)),
                                       decltype(std::declval<T&>().GetRoleChannelRights(0u, "", (quint32*)nullptr))>>
    : std::true_type {};

template <class T, class = void>
struct HasFunctionRights : std::false_type {};
template <class T>
struct HasFunctionRights<T, std::void_t<decltype(std::declval<T&>().CheckUserFunctionRight(0, 0u)),
                                        decltype(std::declval<T&>().GetRoleFunctionRights(0u, (quint32*)nullptr))>>
    : std::true_type {};

template <class T, class = void>
struct HasLoginUser : std::false_type {};
template <class T>
struct HasLoginUser<T, std::void_t<decltype(std::declval<T&>().GetLoginUser(nullptr))>> : std::true_type {};

template <class Store>
bool UserChannelGrant(Store* store, int userId, const char* channelId, quint32 mask, quint32& roleBits, quint32 roleId)
{
    if constexpr (HasChannelRights<Store>::value) {
        const bool user = store->CheckUserChannelRight(userId, channelId, mask) != 0;
        roleBits = 0;
        store->GetRoleChannelRights(roleId, channelId, &roleBits);
        return user;
    } else {
        (void)store, (void)userId, (void)channelId, (void)mask, (void)roleId;
        roleBits = 0;
        return false;
    }
}

template <class Store>
bool UserFunctionGrant(Store* store, int userId, quint32 mask, quint32& roleBits, quint32 roleId)
{
    if constexpr (HasFunctionRights<Store>::value) {
        const bool user = store->CheckUserFunctionRight(userId, mask) != 0;
        roleBits = 0;
        store->GetRoleFunctionRights(roleId, &roleBits);
        return user;
    } else {
        (void)store, (void)userId, (void)mask, (void)roleId;
        roleBits = 0;
        return false;
    }
}

template <class Component>
std::string LoginUserName(Component* component)
{
    if constexpr (HasLoginUser<Component>::value) {
        // A leading 32-bit number, then the user name as NUL-terminated UTF-8 text.
        char record[220] = {};
        if (component == nullptr || component->GetLoginUser(record) < 0)
            return std::string();
        return std::string(record + 4, strnlen(record + 4, sizeof(record) - 4));
    } else {
        (void)component;
        return TalClientApp().m_UserName.toStdString();
    }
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
    quint32 roleBits = 0;
    const bool user = UserChannelGrant(store, userId, channelId, mask, roleBits, roleId);
    return user && (mask & roleBits) != 0;
}

bool CheckUserRightOf(int userId, quint32 roleId, quint32 mask)
{
    OrbSdk::IORBSDKUserManager* store = TalClientApp().m_pSdkUserManager;
    if (store == nullptr)
        return false;
    quint32 roleBits = 0;
    const bool user = UserFunctionGrant(store, userId, mask, roleBits, roleId);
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
