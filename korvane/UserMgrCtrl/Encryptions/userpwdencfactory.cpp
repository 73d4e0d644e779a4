#include "UserMgrCtrl/Encryptions/userpwdencfactory.h"

#include "UserMgrCtrl/Encryptions/userpwdencryptionv1_0.h"
#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"

QSharedPointer<IUserPwdEncryption> UserPwdEncFactory::CreateEncryption(const QString& version)
{
    if (version == QLatin1String("1.0"))
        return QSharedPointer<IUserPwdEncryption>(new UserPwdEncryptionV1_0());
    return QSharedPointer<IUserPwdEncryption>(new UserPwdEncryptionV2_0());
}
