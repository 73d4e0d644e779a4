#include "koina/configdirprocess.h"

#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include "koina/cglobaldatacenter.h"
#include "os/osprocess.h"

namespace Koina {

namespace {
QString ComparablePath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}
} // namespace

bool IsProcessOfOwnConfigDir(qint64 pid)
{
    QProcessEnvironment environment;
    if (!Os::ReadProcessEnvironment(pid, &environment))
        return false;
    const QString own = QString::fromLocal8Bit(CGlobalDataCenter().GetConfigDirPath().c_str());
    return ComparablePath(CGlobalDataCenter::ConfigDirOf(environment, Os::ProcessCurrentDir(pid))) == ComparablePath(own);
}

} // namespace Koina
