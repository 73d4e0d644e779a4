#pragma once

#include <QByteArray>
#include <QString>

namespace OrbSdk {
class IORBSDKUserManager;
struct UserInfo;
}

// A password scheme of the local user store ("1.0" or "2.0").
class IUserPwdEncryption
{
public:
    virtual ~IUserPwdEncryption() = default;
    // 0 when the password is the user's, else -1.
    virtual int IsAccess(const QString& userName, const QByteArray& password) = 0;
    // Plain password to stored form: 0 on success, negative on failure.
    virtual int Encrypt(const QByteArray& plain, QByteArray& stored) = 0;
    // Stored form to plain password: 0 on success, -1 on failure.
    virtual int Decrypt(const QByteArray& stored, QByteArray& plain) = 0;
    virtual QString GetVersion() const = 0;

    // The stored password of a user record: its field up to the terminating NUL.
    static QByteArray StoredPassword(const OrbSdk::UserInfo& info);
    // Puts a stored form into the record's field. False, leaving the record as it was, when the form is
    // empty or does not fit with its terminating NUL.
    static bool SetStoredPassword(OrbSdk::UserInfo& info, const QByteArray& stored);

protected:
    // The user a password check is for: the platform SDK's user manager, with the user's id and record
    // filled in; nullptr, with the reason logged, when there is no user manager yet or no such user.
    // `caller` names the check in the log.
    static OrbSdk::IORBSDKUserManager* FindUser(const char* caller, const QString& userName, int& id,
                                                OrbSdk::UserInfo& info);
};
