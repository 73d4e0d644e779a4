#include "koina/localnvrplace.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "koina/cglobaldatacenter.h"
#include "os/osownerfile.h"

namespace Koina {

QString LocalNvrDataDir()
{
    const QString config = QString::fromLocal8Bit(CGlobalDataCenter().GetConfigDirPath().c_str());
    const QString dir = config + QStringLiteral("/LocalVaultor");
    // It holds the NVR's user hashes and camera logins.
    Os::MakeOwnerOnlyFolder(dir);
    return dir;
}

QString LocalNvrSocketPath()
{
    return LocalNvrDataDir() + QStringLiteral("/vaultor.sock");
}

QString LocalNvrLockPath()
{
    return LocalNvrDataDir() + QStringLiteral("/vaultor.lock");
}

QString LocalNvrStatePath()
{
    return LocalNvrDataDir() + QStringLiteral("/vaultor.json");
}

QString LocalNvrDiskFolder(int disk)
{
    QFile file(LocalNvrStatePath());
    QJsonArray disks;
    if (file.open(QIODevice::ReadOnly))
        disks = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("disks")).toArray();
    if (disks.isEmpty())
        return disk == 0 ? LocalNvrDataDir() : QString();
    if (disk < 0 || disk >= disks.size())
        return QString();
    return disks.at(disk).toObject().value(QStringLiteral("folder")).toString();
}

} // namespace Koina
