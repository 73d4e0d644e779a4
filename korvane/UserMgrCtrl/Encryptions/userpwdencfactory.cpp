#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"

#include <vector>

#include <QDebug>

#include "UserMgrCtrl/Encryptions/userpwdencryptionv1_0.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"
#include "wkl/dprintlog.h"

#define FIXPWD_ERROR(text)                                                                                 \
    do {                                                                                                   \
        wkl::DPrintLog::instance()->Log(__FILE__, __LINE__, "UserPwdEncFactory::FixPwd", "", 6, text);     \
        qDebug() << text;                                                                                  \
    } while (0)

QSharedPointer<IUserPwdEncryption> UserPwdEncFactory::CreateEncryption(const QString& version)
{
    if (version == QLatin1String("1.0"))
        return QSharedPointer<IUserPwdEncryption>(new UserPwdEncryptionV1_0());
    return QSharedPointer<IUserPwdEncryption>(new UserPwdEncryptionV2_0());
}

int UserPwdEncFactory::FixPwd()
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users) {
        FIXPWD_ERROR("Called too early!");
        return -1;
    }
    if (users->GetPasswordVersion() != "1.0")
        return -1;
    const int count = users->GetUserCount();
    if (count <= 0)
        return -1;
    std::vector<int> ids(size_t(count), 0);
    if (users->GetUserIdList(ids.data(), count) != 0)
        return -1;
    const QSharedPointer<IUserPwdEncryption> oldScheme = CreateEncryption(QStringLiteral("1.0"));
    const QSharedPointer<IUserPwdEncryption> newScheme = CreateEncryption(QString());

    // Every new stored form is made before anything is written: a user whose password cannot be carried
    // over would otherwise be left under a scheme that no longer matches the store.
    struct Migrated
    {
        int id;
        OrbSdk::UserInfo info;
    };
    std::vector<Migrated> migrated;
    for (int id : ids) {
        OrbSdk::UserInfo info;
        if (users->GetUserInfo(id, &info) != 0)
            continue;
        const QByteArray stored = IUserPwdEncryption::StoredPassword(info);
        if (stored.isEmpty()) {
            migrated.push_back({id, info});
            continue;
        }
        QByteArray plain;
        if (oldScheme->Decrypt(stored, plain) != 0) {
            FIXPWD_ERROR("UnEncryption failed.");
            return -1;
        }
        QByteArray renewed;
        if (newScheme->Encrypt(plain, renewed) != 0 || !IUserPwdEncryption::SetStoredPassword(info, renewed)) {
            FIXPWD_ERROR("Encryption failed!");
            return -1;
        }
        migrated.push_back({id, info});
    }
    for (const Migrated& user : migrated) {
        if (users->ModifyUser(user.id, &user.info) != 0) {
            FIXPWD_ERROR("Encryption failed!");
            return -1;
        }
        UpdateUserCheckSum(user.id);
    }
    users->SetPasswordVersion("2.0");
    users->SaveUsers(0);
    return 0;
}

int UserPwdEncFactory::CheckPassword(const QString& userName, const QByteArray& password)
{
    FixPwd();
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    const bool stillOld = users && users->GetPasswordVersion() == "1.0";
    return CreateEncryption(stillOld ? QStringLiteral("1.0") : QString())->IsAccess(userName, password);
}
