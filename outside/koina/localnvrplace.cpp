#include "koina/localnvrplace.h"

#include <QDir>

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

} // namespace Koina
