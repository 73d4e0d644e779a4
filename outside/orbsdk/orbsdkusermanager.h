#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <QMap>
#include <QString>

#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkmodulebase.h"

namespace OrbSdk {

// The user manager module: the users of conf.xml in the configuration folder. The file is read when the
// module is made; a missing store starts with the built-in user "admin" (id 1, role 1) without a
// password, written on the first change.
class CORBSDKUserManager : public CModuleBase<IORBSDKUserManager>
{
public:
    explicit CORBSDKUserManager(const std::string& configDir);

    int GetUserIdByName(const char* name) override;
    int GetUserInfo(int userId, UserInfo* info) override;
    int GetUserCount() override;
    int GetUserIdList(std::vector<int>* ids) override;
    int ModifyUser(int userId, const UserInfo* info) override;

    QString StorePath() const;

private:
    struct User
    {
        UserInfo info;
        QMap<QString, int> channelRights;
    };

    bool Load();
    bool Save() const;
    const User* Find(int userId) const;

    mutable std::mutex m_mutex;
    QString m_path;
    int m_curMaxId = 0;
    std::vector<User> m_users;
};

} // namespace OrbSdk
