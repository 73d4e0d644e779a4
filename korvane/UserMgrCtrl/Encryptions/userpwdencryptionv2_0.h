#pragma once

#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"
#include "UserMgrCtrl/Encryptions/userrecord.h"

// Scheme "2.0": the MD5 text of the password scrambled with the installation's key, plus a per-user
// check value over the user's record that every password check verifies.
class UserPwdEncryptionV2_0 : public IUserPwdEncryption
{
public:
    int IsAccess(const QString& userName, const QByteArray& password) override;
    int Encrypt(const QByteArray& plain, QByteArray& stored) override;
    // The stored form cannot be turned back: always -1 with an empty output.
    int Decrypt(const QByteArray& stored, QByteArray& plain) override;
    QString GetVersion() const override;
};

// The user's record as the platform SDK's user manager holds it; a default record when there is no
// such user or no user manager yet.
UserRecord LoadUserRecord(int userId);
// The MD5 text over the record's identity, stored password, rights and non-zero channel rights; empty for
// a record without a name.
QByteArray CalcUserCheckSum(const UserRecord& record);
// Recomputes the user's check value and stores it scrambled with the installation's key. Returns 0.
int UpdateUserCheckSum(int userId);
