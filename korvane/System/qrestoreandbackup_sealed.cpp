// Which key the secrets of a settings file an import leaves in place are sealed under.
#include "System/qrestoreandbackup.h"

#include <QFileInfo>

#include "ClientInitCtrl/securityquestionsmanager.h"
#include "UserMgrCtrl/checkpcvalue.h"

QStringList QRestoreAndBackup::FilesWithSealedSecrets()
{
    return FilesUnderTheKey() << QStringLiteral("SystemConfig.ini.bak");
}

bool QRestoreAndBackup::SealedUnderKey(const QString& name, const QString& path, const QByteArray& key)
{
    if (!QFileInfo(path).isFile())
        return true;
    if (name == QLatin1String("SystemConfig.ini") || name == QLatin1String("SystemConfig.ini.bak"))
        return SecretsUnderKey(path, key);
    if (name == QLatin1String("ClientConfig.xml"))
        return SecurityQuestionsManager::SealedUnderKey(path, key);
    if (name == QLatin1String("conf.xml")) {
        // A store of the old version, or one without users, holds nothing sealed with a key.
        CheckPCValue store(path);
        if (store.ReadFile() != 0 || store.IsOldVersion() || store.Users().isEmpty())
            return true;
        return store.CheckValue(key) == 0;
    }
    // The wall plans' keyed passwords carry no mark of their key: a wrong key reads as other bytes.
    return true;
}
