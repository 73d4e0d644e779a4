#pragma once

#include <cstddef>
#include <vector>

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "orbsdk/orbsdkdefine.h"

// A user record with the user's menu-right word behind it.
struct UserRightInfo
{
    OrbSdk::UserInfo user;
    int32_t rights = 0;
};

// A role record with the role's menu-right word behind it.
struct RoleRightInfo
{
    OrbSdk::RoleInfo role;
    int32_t rights = 0;
};

// Functions over the platform SDK's user manager shared by start-up, login, the settings store and the
// user-management windows. Also the translation context "UserRoleVudeve".
class UserRoleVudeve : public QObject
{
    Q_OBJECT
public:
    // What the user store answers a change or a save it cannot take: the file could not be written (or
    // could not be read at start, so nothing is written over it).
    static constexpr int StoreRefused = -2;
    // The user store's file as the operator is told of it.
    static QString UserStoreShownPath();

    // The name of the built-in administrator account, which is also the built-in administrator role's.
    static QString AdminUserName();

    // The id of the logged-in user; -1 while nobody is logged in.
    static int GetLoginUserId();
    // The name of the logged-in user; empty while nobody is logged in.
    static QString GetLoginUserName();
    // The module right bits a role or user can hold, in display order, and their captions.
    static QList<int> GetModuleRights();
    static QStringList GetModuleNames();
    // Copies the text as UTF-8 into a field of size bytes, cut at whole characters, always NUL-terminated.
    static void CopyToBuffer(const QString& text, char* buffer, int size);
    // The text of a UTF-8 field of the SDK's records, which need not end in a NUL when it is full.
    template <size_t N>
    static QString FromBuffer(const char (&buffer)[N])
    {
        return QString::fromUtf8(buffer, int(qstrnlen(buffer, uint(N))));
    }
    // The ids of every role (or user); false when the list cannot be read.
    static bool ReadIdList(bool roles, std::vector<int>& ids);
    // Another role (or user) than exceptId bears the name; records that cannot be read are passed over.
    static bool IsNameTaken(bool roles, int exceptId, const QString& name);
    static bool QueryUserAndRights(int userId, UserRightInfo& info);
    static bool QueryRoleAndRights(int roleId, RoleRightInfo& info);
    static int QueryUserRoleChannelRight(int userId, const QString& channelId);
    static int QueryUserChannelRight(int userId, const QString& channelId);
    static int QueryAdminRoleChannelRight(int unused, const QString& channelId);
    static int QueryRoleChannelRight(int roleId, const QString& channelId);
    // Key check and re-key of the user store (conf.xml).
    static int CheckLocalKey(const QByteArray& key);
    static int ReplaceLocalKey(const QByteArray& newKey);
    // A first run: the store holds only the built-in administrator, still without a password.
    static bool IsAdminPasswordEmpty();
    // True when the password behind the stored form is the factory-default administrator password, whose
    // MD5 text is the setting "FactoryAdminPwdMd5". Only digests are compared; the password never
    // appears in clear.
    static bool IsFactoryDefaultPassword(const QString& version, const QByteArray& stored);
};
