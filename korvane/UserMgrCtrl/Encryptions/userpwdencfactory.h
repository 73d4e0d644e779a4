#pragma once

#include <QSharedPointer>
#include <QString>

#include "UserMgrCtrl/Encryptions/iuserpwdencryption.h"

class UserPwdEncFactory
{
public:
    // "1.0" gives the 1.0 scheme; "2.0" and every other text, the empty one included, the 2.0 scheme.
    static QSharedPointer<IUserPwdEncryption> CreateEncryption(const QString& version);
};
