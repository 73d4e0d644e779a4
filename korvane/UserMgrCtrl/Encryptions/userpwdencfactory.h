#pragma once

#include <QSharedPointer>
#include <QString>

#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"

class UserPwdEncFactory
{
public:
    // "1.0" gives the 1.0 scheme; "2.0" and every other text, the empty one included, the 2.0 scheme.
    static QSharedPointer<IUserPwdEncryption> CreateEncryption(const QString& version);
    // Moves a "1.0" store to "2.0": 0 when migrated; -1 when there was nothing to do or it could not be
    // done. The store is marked "2.0" only when every user's password was carried over; otherwise nothing
    // changes, so every user keeps a usable entry. An empty stored password (no password set yet) stays
    // empty.
    static int FixPwd();
    // The password check of the login, the unlock and the security-question step: the store is brought
    // up to the current scheme first, then the password (UTF-8 bytes) is checked with the scheme the store
    // is at. 0 when it is the user's password.
    static int CheckPassword(const QString& userName, const QByteArray& password);
};
