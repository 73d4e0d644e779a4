#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include <QMap>
#include <QString>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkmodulebase.h"

namespace OrbSdk {

// The user manager module: the users and roles of conf.xml in the configuration folder. The file is read
// when the module is made; a missing store starts with the built-in administrator user and role "admin"
// (id 1 each, the user without a password). Changes are kept in memory until SaveUsers or SaveRoles writes
// the whole store (users and roles are one file), so an edit that is cancelled, or a client that ends before
// saving, leaves the file as it was; a save that cannot be written leaves the file as it was and drops the
// unsaved changes, so the module shows again what the file holds. A store that is there but does not read
// whole, or holds no built-in administrator, is never written over: the module then shows only the
// built-ins and refuses every change and every save with -2. The built-in administrator user and role hold
// every menu right, and every right on a channel they do not list.
class CORBSDKUserManager : public CModuleBase<IORBSDKUserManager>
{
public:
    explicit CORBSDKUserManager(const std::string& configDir);

    static const char* BuiltInAdminName() { return "admin"; }

    int AddUser(const UserInfo* info) override;
    int DeleteUser(int userId) override;
    int GetUserIdByName(const char* name) override;
    int ModifyUser(int userId, const UserInfo* info) override;
    int GetUserInfo(int userId, UserInfo* info) override;
    int SetUserMenuRights(int userId, uint32_t rights) override;
    int GetUserRights(int userId, uint32_t* rights) override;
    int GetUserModuleRights(int userId, int* rights) override;
    int SetUserChannelRight(int userId, const char* channel, uint32_t rights) override;
    int SetUserRight(int userId, const char* channel, uint32_t rights) override;
    int GetUserChannelRight(int userId, const char* channel, int* rights) override;
    int GetUserRight(int userId, const char* channel, int* rights) override;
    int CheckUserChannelRight(int userId, const char* channel, uint32_t mask) override;
    int CheckUserFunctionRight(int userId, uint32_t mask) override;
    int GetUserChannels(int userId, std::string* channels) override;
    int GetUserCount() override;
    int GetUserIdList(int* ids, int count) override;
    int GetUserList(int* ids, int count) override;
    int SetUserData(int userId, const char* data) override;
    int GetUserData(int userId, std::string* data) override;
    int SaveUsers(int flag) override;

    int AddRole(const RoleInfo* info) override;
    int DeleteRole(int roleId) override;
    int ModifyRole(int roleId, const RoleInfo* info) override;
    int GetRoleInfo(int roleId, RoleInfo* info) override;
    int GetRoleIdByName(const char* name) override;
    int SetRoleRights(int roleId, uint32_t rights) override;
    int GetRoleRights(int roleId, uint32_t* rights) override;
    int GetRoleModuleRights(int roleId, int* rights) override;
    int GetRoleFunctionRights(uint32_t roleId, uint32_t* rights) override;
    int SetRoleChannelRight(int roleId, const char* channel, uint32_t rights) override;
    int GetRoleChannelRight(int roleId, const char* channel, int* rights) override;
    int GetRoleChannelRights(uint32_t roleId, const char* channel, uint32_t* rights) override;
    int GetRoleCount() override;
    int GetRoleIdList(int* ids, int count) override;
    int GetRoleList(int* ids, int count) override;
    int SaveRoles(int flag) override;

    std::string GetPasswordVersion() override;
    int SetPasswordVersion(const char* version) override;

    QString StorePath() const;

private:
    struct User
    {
        UserInfo info;
        uint32_t right = 0;
        QString check;
        QMap<QString, uint32_t> channels;
    };
    struct Role
    {
        RoleInfo info;
        uint32_t right = 0;
        QMap<QString, uint32_t> channels;
    };
    struct State
    {
        QString version = QStringLiteral("2.0");
        std::vector<User> users;
        std::vector<Role> roles;
    };

    bool Load();
    bool Write() const;
    // Writes the store whole; a failed write puts the last written state back and gives -2.
    int Save();
    // Runs a change under the lock, in memory only; a refused change (negative result) puts it back.
    int Change(const std::function<int(State&)>& change);
    // Run on the user or role with this id (list picks which kind); -1 when there is none. EditItem
    // goes through Change, so a refused edit leaves the store as it was.
    template <class Items, class Read>
    int ReadItem(Items State::*list, int id, Read read) const;
    template <class Items, class Edit>
    int EditItem(Items State::*list, int id, Edit edit);
    void EnsureBuiltIns();

    mutable std::mutex m_mutex;
    QString m_path;
    bool m_unreadable = false;
    State m_state;
    // What the file holds (or, before the first save of a new store, the built-ins it will start with).
    State m_written;
};

} // namespace OrbSdk
