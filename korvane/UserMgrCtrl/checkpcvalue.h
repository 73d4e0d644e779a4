#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QPair>
#include <QString>

#include "UserMgrCtrl/Encryptions/userrecord.h"

// Reads and rewrites the local user store conf.xml as a whole, for the two moments that need every user
// at once while the platform SDK is not running: confirming the installation's key at start-up and
// re-scrambling the store under a new key after a settings import. One object per use.
class CheckPCValue
{
public:
    // On the configuration folder's conf.xml, or on the given file.
    explicit CheckPCValue(const QString& path = QString());

    // 0; -2 when the file cannot be opened; -1 when its root is not a version "2.0" UserInfo or it does not
    // read as XML (the list is then empty).
    int ReadFile();
    // 0 when every user's stored password and check value carry exactly this key, else -1. Empty values
    // (a user without a password yet) carry no key and are passed over.
    int CheckValue(const QByteArray& key);
    // Re-scrambles every user's values under the new key and rewrites the file: 0; -1 when a value does
    // not unscramble or scramble (list and file stay as they were); -2 when the file cannot be written.
    int ReplaceNewPCValue(const QByteArray& newKey);
    // 0, or -2 when the file cannot be written.
    int WriteFile();

    const QList<UserRecord>& Users() const { return m_users; }
    // The last ReadFile met a store still at version "1.0" (nothing in it is scrambled with a key).
    bool IsOldVersion() const { return m_oldVersion; }

private:
    // The roles the user manager keeps beside the users; carried through a rewrite unchanged.
    struct RoleRecord
    {
        QString id;
        QString name;
        QString desc;
        QString right;
        QList<QPair<QString, QString>> channels;
    };

    QFile m_file;
    QList<UserRecord> m_users;
    QList<RoleRecord> m_roles;
    bool m_oldVersion = false;
};

// The two entry points of the settings store: build a CheckPCValue on conf.xml, read it (-1 when that
// fails) and check or re-key. A store that holds nothing scrambled with a key (no conf.xml yet, a store
// still at "1.0") passes both with 0, so that such a store never makes the caller give up its key. A path
// names another copy of the store than the configuration folder's.
int CheckUserStorePCValue(const QByteArray& key);
int ReplaceUserStorePCValue(const QByteArray& newKey, const QString& path = QString());
