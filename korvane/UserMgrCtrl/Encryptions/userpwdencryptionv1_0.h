#pragma once

#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"

// Scheme "1.0": a reversible scramble (interleaving with two fixed filler texts and two rounds of Base64).
// Kept to read stores and settings of earlier installations.
class UserPwdEncryptionV1_0 : public IUserPwdEncryption
{
public:
    int IsAccess(const QString& userName, const QByteArray& password) override;
    // Always 0; the same password always gives the same stored form.
    int Encrypt(const QByteArray& plain, QByteArray& stored) override;
    // Always 0; text that is no stored form gives whatever the decoding leaves (often nothing).
    int Decrypt(const QByteArray& stored, QByteArray& plain) override;
    QString GetVersion() const override;
};
