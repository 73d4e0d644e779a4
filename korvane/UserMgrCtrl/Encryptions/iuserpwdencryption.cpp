#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"

#include <cstring>

#include <QDebug>

#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

OrbSdk::IORBSDKUserManager* IUserPwdEncryption::FindUser(const char* caller, const QString& userName, int& id,
                                                         OrbSdk::UserInfo& info)
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users) {
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, caller, "", 6, "Function called too early!");
        qDebug() << "Function called too early!";
        return nullptr;
    }
    id = users->GetUserIdByName(userName.toUtf8().constData());
    if (users->GetUserInfo(id, &info) != 0) {
        qDebug() << "No such user.";
        return nullptr;
    }
    return users;
}

QByteArray IUserPwdEncryption::StoredPassword(const OrbSdk::UserInfo& info)
{
    return QByteArray(info.pwd, int(strnlen(info.pwd, sizeof(info.pwd))));
}

bool IUserPwdEncryption::SetStoredPassword(OrbSdk::UserInfo& info, const QByteArray& stored)
{
    if (stored.isEmpty() || stored.size() >= int(sizeof(info.pwd)))
        return false;
    std::memset(info.pwd, 0, sizeof(info.pwd));
    std::memcpy(info.pwd, stored.constData(), size_t(stored.size()));
    return true;
}
