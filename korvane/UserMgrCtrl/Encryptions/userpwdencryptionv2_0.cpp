#include "UserMgrCtrl/Encryptions/userpwdencryptionv2_0.h"

#include <cstring>

#include <QDebug>

#include "Encryption/encvudeveapi.h"
#include "Encryption/pcvalue.h"
#include "orbsdk/iorbsdkmodules.h"
#include "qtalclientapp.h"

namespace {
QByteArray TextField(const char* text, size_t size)
{
    return QByteArray(text, int(strnlen(text, size)));
}
} // namespace

int UserPwdEncryptionV2_0::Encrypt(const QByteArray& plain, QByteArray& stored)
{
    return EncVudeveAPI::FastEnc(EncVudeveAPI::GetMd5(plain), GetPCValue(), stored);
}

int UserPwdEncryptionV2_0::Decrypt(const QByteArray& /*stored*/, QByteArray& plain)
{
    plain.clear();
    return -1;
}

QString UserPwdEncryptionV2_0::GetVersion() const
{
    return QStringLiteral("2.0");
}

int UserPwdEncryptionV2_0::IsAccess(const QString& userName, const QByteArray& password)
{
    OrbSdk::UserInfo info;
    int id = 0;
    OrbSdk::IORBSDKUserManager* users = FindUser("UserPwdEncryptionV2_0::IsAccess", userName, id, info);
    if (!users)
        return -1;
    const QByteArray checkSum = CalcUserCheckSum(LoadUserRecord(id));
    std::string check;
    users->GetUserData(id, &check);
    QByteArray storedCheck;
    QByteArray tag;
    if (EncVudeveAPI::FastUnEnc(QByteArray::fromStdString(check), storedCheck, tag) != 0 || storedCheck != checkSum) {
        qDebug() << "Check sum not match.";
        return -1;
    }
    QByteArray storedDigest;
    const int rc = EncVudeveAPI::FastUnEnc(StoredPassword(info), storedDigest, tag);
    if (rc != 0)
        return rc;
    return storedDigest == EncVudeveAPI::GetMd5(password) ? 0 : -1;
}

UserRecord LoadUserRecord(int userId)
{
    UserRecord record;
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    OrbSdk::UserInfo info;
    uint32_t right = 0;
    if (!users || users->GetUserInfo(userId, &info) != 0 || users->GetUserRights(userId, &right) != 0)
        return record;
    record.id = userId;
    record.type = info.type;
    record.roleId = info.roleId;
    record.name = QString::fromUtf8(TextField(info.name, sizeof(info.name)));
    record.desc = QString::fromUtf8(TextField(info.desc, sizeof(info.desc)));
    record.pwd = QString::fromUtf8(IUserPwdEncryption::StoredPassword(info));
    record.right = int(right);
    std::string channels;
    users->GetUserChannels(userId, &channels);
    if (!channels.empty()) {
        for (const QString& channel : QString::fromStdString(channels).split(QLatin1Char(' '))) {
            int bits = 0;
            if (users->GetUserChannelRight(userId, channel.toUtf8().constData(), &bits) == 0 && bits != 0)
                record.channelRights.insert(channel, bits);
        }
    }
    return record;
}

QByteArray CalcUserCheckSum(const UserRecord& record)
{
    if (record.name.isEmpty())
        return QByteArray();
    QString text = QString::number(record.id) + QString::number(record.roleId) + QString::number(record.type)
        + record.name + record.pwd + QString::number(record.right);
    for (auto it = record.channelRights.cbegin(); it != record.channelRights.cend(); ++it) {
        if (it.value() != 0)
            text += it.key() + QString::number(it.value());
    }
    return EncVudeveAPI::GetMd5(text.toUtf8());
}

int UpdateUserCheckSum(int userId)
{
    OrbSdk::IORBSDKUserManager* users = TalClientApp().m_pSdkUserManager;
    if (!users)
        return 0;
    const QByteArray checkSum = CalcUserCheckSum(LoadUserRecord(userId));
    QByteArray scrambled;
    if (!checkSum.isEmpty())
        EncVudeveAPI::FastEnc(checkSum, GetPCValue(), scrambled);
    users->SetUserData(userId, scrambled.constData());
    return 0;
}
