#include "LocalNvr/localvaultorlanguage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include "os/oswholefile.h"

namespace {
QString VaultorConfigPath(const QString& configDir, const QString& name)
{
    return QDir::cleanPath(configDir + QStringLiteral("/../Vaultor/Config/") + name);
}
} // namespace

QString LocalVaultorLanguageFile(const QString& configDir)
{
    return VaultorConfigPath(configDir, QStringLiteral("Lang.ini"));
}

QString LocalVaultorLanguageSource(const QString& configDir, int languageNumber)
{
    const QString folder = languageNumber == 2 ? QStringLiteral("Cn") : QStringLiteral("En");
    return VaultorConfigPath(configDir, folder + QStringLiteral("/Lang.ini"));
}

bool SwitchLocalVaultorLanguage(const QString& configDir, int languageNumber)
{
    QFile source(LocalVaultorLanguageSource(configDir, languageNumber));
    if (!QFileInfo(source.fileName()).isFile() || !source.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError)
        return false;
    // Written to a file beside the target and renamed over it only once complete: a full disk or a
    // failed read never leaves the NVR without its language file.
    return Os::WriteWhole(LocalVaultorLanguageFile(configDir), bytes);
}
