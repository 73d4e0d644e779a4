#include "koina/localnvrplace.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "koina/cglobaldatacenter.h"
#include "os/osownerfile.h"

namespace Koina {

QString LocalNvrDataDirName()
{
    const QString config = QString::fromLocal8Bit(CGlobalDataCenter().GetConfigDirPath().c_str());
    return config + QStringLiteral("/LocalVaultor");
}

QString LocalNvrDataDir()
{
    const QString dir = LocalNvrDataDirName();
    // It holds the NVR's user hashes and camera logins.
    Os::MakeOwnerOnlyFolder(dir);
    return dir;
}

// The paths below are looked up all the time (the client's status poll asks for the socket several times a
// second): made there, a folder removed under the running program would come back empty at once, and the
// program would take its removal for a replacement.

QString LocalNvrSocketPath()
{
    return LocalNvrDataDirName() + QStringLiteral("/vaultor.sock");
}

QString LocalNvrLockPath()
{
    return LocalNvrDataDirName() + QStringLiteral("/vaultor.lock");
}

QString LocalNvrStatePath()
{
    return LocalNvrStatePathIn(LocalNvrDataDirName());
}

QString LocalNvrStatePathIn(const QString& dataFolder)
{
    return dataFolder + QStringLiteral("/vaultor.json");
}

QString LocalNvrErrorOutputPath()
{
    return LocalNvrDataDirName() + QStringLiteral("/vaultor.err");
}

QString LocalNvrDiskFolder(int disk)
{
    QFile file(LocalNvrStatePath());
    QJsonArray disks;
    if (file.open(QIODevice::ReadOnly))
        disks = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("disks")).toArray();
    if (disks.isEmpty())
        return disk == 0 ? LocalNvrDataDirName() : QString();
    if (disk < 0 || disk >= disks.size())
        return QString();
    return disks.at(disk).toObject().value(QStringLiteral("folder")).toString();
}

QString LocalNvrPasswordHash(const QString& salt, const QString& password)
{
    return QString::fromLatin1(
        QCryptographicHash::hash((salt + QLatin1Char(':') + password).toUtf8(), QCryptographicHash::Sha256).toHex());
}

QJsonObject LocalNvrUser(const QString& name, const QString& password, const QString& salt)
{
    return QJsonObject{{QStringLiteral("name"), name},
                       {QStringLiteral("salt"), salt},
                       {QStringLiteral("hash"), LocalNvrPasswordHash(salt, password)},
                       {QStringLiteral("rights"), QJsonArray{QStringLiteral("MHardisk")}}};
}

} // namespace Koina
