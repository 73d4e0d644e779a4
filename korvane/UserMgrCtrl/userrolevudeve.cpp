#include "UserMgrCtrl/userrolevudeve.h"

#include <cstring>

#include <QDir>

#include "Encryption/encvudeveapi.h"
#include "System/qsystem.h"
#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/checkpcvalue.h"
#include "View/Common/qtaluievent.h"
#include "View/Common/vudevefunc.h"
#include "globalconstants.h"
#include "nexa/ardentclientinit.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
struct ModuleRight
{
    int bit;
    int module; // -1: system configuration
    bool chineseOnly;
};

// Every module this client builds is offered; only the plug-in pages' rights depend on the language,
// since those pages exist only in a Chinese installation's plug-ins.
const ModuleRight kModuleRights[] = {
    {1, 0, false},        {2, 10, false},       {4, 4, false},       {33554432, 7, true},
    {8, 1, false},        {16, 2, false},       {32, 3, false},      {64, 11, false},
    {128, 13, false},     {256, 15, false},     {512, 16, false},    {1024, 17, false},
    {2048, 18, false},    {4096, 19, false},    {16384, 20, false},  {32768, -1, false},
    {524288, 12, false},  {4194304, 14, false}, {8388608, 9, false}, {2097152, 5, true},
    {16777216, 8, true},
};

OrbSdk::IORBSDKUserManager* Users()
{
    return TalClientApp().m_pSdkUserManager;
}

bool LoginUser(Nexa::LoginUserInfo& record)
{
    Nexa::IClientInitComponent* component = TalClientApp().m_pClientInitComponent;
    return component && component->GetLoginUser(&record) == 0;
}

int RoleChannelRight(int roleId, const QString& channelId)
{
    int rights = 0;
    if (!Users() || Users()->GetRoleChannelRight(roleId, channelId.toUtf8().constData(), &rights) != 0)
        return 0;
    return rights;
}
} // namespace

QString UserRoleVudeve::UserStoreShownPath()
{
    return QDir::toNativeSeparators(GetConfigFilePath(QString::fromLatin1(UserStoreFileName)));
}

QString UserRoleVudeve::AdminUserName()
{
    return QStringLiteral("admin");
}

int UserRoleVudeve::GetLoginUserId()
{
    Nexa::LoginUserInfo record;
    return LoginUser(record) ? record.nUserID : -1;
}

QString UserRoleVudeve::GetLoginUserName()
{
    Nexa::LoginUserInfo record;
    if (!LoginUser(record))
        return QString();
    return QString::fromUtf8(record.szUserName, int(strnlen(record.szUserName, sizeof(record.szUserName))));
}

QList<int> UserRoleVudeve::GetModuleRights()
{
    static const QList<int> s_rights = [] {
        const bool chinese = QSystem::GetInstance()->m_SettingsInfo.LanguageCode == QLatin1String("zh_cn");
        QList<int> rights;
        for (const ModuleRight& entry : kModuleRights) {
            if (!entry.chineseOnly || chinese)
                rights.append(entry.bit);
        }
        return rights;
    }();
    return s_rights;
}

QStringList UserRoleVudeve::GetModuleNames()
{
    static const QStringList s_names = [] {
        const QStringList keys = GetAllModuleIds();
        QStringList names;
        for (int bit : GetModuleRights()) {
            int module = -2;
            for (const ModuleRight& entry : kModuleRights) {
                if (entry.bit == bit)
                    module = entry.module;
            }
            if (module == -1)
                names.append(tr("SystemCfg"));
            else if (module >= 0 && module < keys.size())
                names.append(keys.at(module));
            else
                names.append(QStringLiteral("Unknown Module"));
        }
        return names;
    }();
    return s_names;
}

void UserRoleVudeve::CopyToBuffer(const QString& text, char* buffer, int size)
{
    if (!buffer || size <= 0)
        return;
    std::memset(buffer, 0, size_t(size));
    QString cut = text.left(size);
    QByteArray bytes = cut.toUtf8();
    while (bytes.size() >= size) {
        cut.chop(1);
        // Never leave half of a surrogate pair behind.
        if (!cut.isEmpty() && cut.at(cut.size() - 1).isHighSurrogate())
            cut.chop(1);
        bytes = cut.toUtf8();
    }
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
}

bool UserRoleVudeve::ReadIdList(bool roles, std::vector<int>& ids)
{
    ids.clear();
    if (!Users())
        return false;
    const int count = roles ? Users()->GetRoleCount() : Users()->GetUserCount();
    if (count <= 0)
        return count == 0;
    ids.resize(size_t(count));
    return (roles ? Users()->GetRoleIdList(ids.data(), count) : Users()->GetUserIdList(ids.data(), count)) == 0;
}

bool UserRoleVudeve::IsNameTaken(bool roles, int exceptId, const QString& name)
{
    std::vector<int> ids;
    if (!ReadIdList(roles, ids))
        return false;
    for (const int id : ids) {
        if (id == exceptId)
            continue;
        if (roles) {
            OrbSdk::RoleInfo role;
            if (Users()->GetRoleInfo(id, &role) == 0 && FromBuffer(role.name) == name)
                return true;
        } else {
            OrbSdk::UserInfo user;
            if (Users()->GetUserInfo(id, &user) == 0 && FromBuffer(user.name) == name)
                return true;
        }
    }
    return false;
}

bool UserRoleVudeve::QueryUserAndRights(int userId, UserRightInfo& info)
{
    return Users() && Users()->GetUserInfo(userId, &info.user) == 0
        && Users()->GetUserModuleRights(userId, &info.rights) == 0;
}

bool UserRoleVudeve::QueryRoleAndRights(int roleId, RoleRightInfo& info)
{
    return Users() && Users()->GetRoleInfo(roleId, &info.role) == 0
        && Users()->GetRoleModuleRights(roleId, &info.rights) == 0;
}

int UserRoleVudeve::QueryUserRoleChannelRight(int userId, const QString& channelId)
{
    OrbSdk::UserInfo user;
    if (!Users() || Users()->GetUserInfo(userId, &user) != 0)
        return 0;
    return RoleChannelRight(user.roleId, channelId);
}

int UserRoleVudeve::QueryUserChannelRight(int userId, const QString& channelId)
{
    int rights = 0;
    if (!Users() || Users()->GetUserRight(userId, channelId.toUtf8().constData(), &rights) != 0)
        return 0;
    return rights;
}

int UserRoleVudeve::QueryAdminRoleChannelRight(int /*unused*/, const QString& channelId)
{
    if (!Users())
        return 0;
    return RoleChannelRight(Users()->GetRoleIdByName(AdminUserName().toUtf8().constData()), channelId);
}

int UserRoleVudeve::QueryRoleChannelRight(int roleId, const QString& channelId)
{
    return RoleChannelRight(roleId, channelId);
}

int UserRoleVudeve::CheckLocalKey(const QByteArray& key)
{
    return CheckUserStorePCValue(key);
}

int UserRoleVudeve::ReplaceLocalKey(const QByteArray& newKey)
{
    return ReplaceUserStorePCValue(newKey);
}

bool UserRoleVudeve::IsAdminPasswordEmpty()
{
    OrbSdk::IORBSDKUserManager* users = Users();
    if (!users || users->GetUserCount() != 1)
        return false;
    OrbSdk::UserInfo info;
    if (users->GetUserInfo(users->GetUserIdByName(AdminUserName().toUtf8().constData()), &info) != 0)
        return false;
    return info.pwd[0] == '\0';
}

bool UserRoleVudeve::IsFactoryDefaultPassword(const QString& version, const QByteArray& stored)
{
    if (stored.isEmpty())
        return false;
    QByteArray digest;
    if (version == QLatin1String("1.0")) {
        QByteArray plain;
        UserPwdEncFactory::CreateEncryption(version)->Decrypt(stored, plain);
        digest = EncVudeveAPI::GetMd5(plain);
    } else {
        QByteArray key;
        if (EncVudeveAPI::FastUnEnc(stored, digest, key) != 0)
            return false;
    }
    const QByteArray factory = QSystem::GetInstance()->m_SystemConfig.FactoryAdminPwdMd5.toLatin1();
    return !factory.isEmpty() && digest.toLower() == factory.toLower();
}
