#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"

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
