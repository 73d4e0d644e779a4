#pragma once

#include <cstring>

#include <QCheckBox>
#include <QDir>
#include <QStringList>
#include <QtTest>

#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"
#include "UserMgrCtrl/flowcontainer.h"
#include "nexa/logralogsearch.h"
#include "orbsdk/iorbsdkmodules.h"
#include "orbsdk/orbsdkusermanager.h"
#include "qtalclientapp.h"
#include "support/testfiles.h"

// What the user-management tests set up in the user store and read back from it and from the operation log.
namespace UserMgrStore {

inline int AddRole(OrbSdk::IORBSDKUserManager* users, const char* name, uint32_t menuRights)
{
    OrbSdk::RoleInfo role;
    qstrncpy(role.name, name, sizeof(role.name));
    const int id = users->AddRole(&role);
    if (id >= 0)
        users->SetRoleRights(id, menuRights);
    return id;
}

inline int AddUser(OrbSdk::IORBSDKUserManager* users, const char* name, int roleId, uint32_t menuRights)
{
    OrbSdk::UserInfo user;
    qstrncpy(user.name, name, sizeof(user.name));
    user.roleId = roleId;
    const int id = users->AddUser(&user);
    if (id >= 0)
        users->SetUserMenuRights(id, menuRights);
    return id;
}

inline int RoleOf(OrbSdk::IORBSDKUserManager* users, int userId)
{
    OrbSdk::UserInfo user;
    return users->GetUserInfo(userId, &user) == 0 ? user.roleId : -1;
}

inline QStringList RoleNames(OrbSdk::IORBSDKUserManager* users)
{
    QStringList names;
    const int count = users->GetRoleCount();
    std::vector<int> ids(size_t(qMax(count, 0)));
    if (count > 0 && users->GetRoleIdList(ids.data(), count) == 0) {
        for (const int id : ids) {
            OrbSdk::RoleInfo role;
            if (users->GetRoleInfo(id, &role) == 0)
                names.append(QString::fromUtf8(role.name));
        }
    }
    return names;
}

// The user store file as it stands on disk.
inline QByteArray StoreFile(const QString& configDir)
{
    return TestFiles::ReadAll(configDir + QStringLiteral("/conf.xml"));
}

// The beginning of what an editor tells when the user store could not be written: record is "role" or "user".
inline QString StoreNotWritten(const char* record, const QString& configDir)
{
    return QStringLiteral("The %1 is not saved: the user store %2 could not be written.")
        .arg(QLatin1String(record), QDir::toNativeSeparators(configDir + QStringLiteral("/conf.xml")));
}

// A login checked against a user store read afresh from the file, as the next start (after a crash, say)
// reads it: 0 when the password is taken.
inline int FreshStoreLogin(const QString& configDir, const char* name, const QByteArray& password)
{
    OrbSdk::CORBSDKUserManager fresh(configDir.toLocal8Bit().toStdString());
    OrbSdk::IORBSDKUserManager* live = TalClientApp().m_pSdkUserManager;
    TalClientApp().m_pSdkUserManager = &fresh;
    const int result = UserPwdEncFactory::CheckPassword(QString::fromUtf8(name), password);
    TalClientApp().m_pSdkUserManager = live;
    return result;
}

// "type text|detail" of every operation-log entry of that type.
inline QStringList LogEntries(Nexa::IClientLogSearchComponent* log, int type)
{
    QStringList entries;
    for (const Nexa::ClientLogInfo& info : log->GetLogs()) {
        if (info.nLogType == type)
            entries.append(QString::fromUtf8(info.szLogType) + QLatin1Char('|') + QString::fromUtf8(info.szDetail));
    }
    return entries;
}

// The menu-right check box of the entry with that index in the menu-right list; null when not offered.
inline QCheckBox* RightBox(FlowContainer* boxes, int index)
{
    for (QWidget* widget : boxes->Widgets()) {
        if (widget->property("iIndexOfRight").toInt() == index)
            return qobject_cast<QCheckBox*>(widget);
    }
    return nullptr;
}

} // namespace UserMgrStore
