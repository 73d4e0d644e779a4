#include "orbsdk/orbsdkdevicefolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace OrbSdk {

QString DeviceFolder(const QString& root, int64_t deviceId)
{
    return root + QStringLiteral("/@%1").arg(deviceId);
}

void RenameBareIdFolders(const QString& root)
{
    static const QRegularExpression kBareId(QStringLiteral("^[0-9]+$"));
    QDir dir(root);
    if (root.isEmpty() || !dir.exists())
        return;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (!kBareId.match(name).hasMatch())
            continue;
        const QString named = QLatin1Char('@') + name;
        if (!dir.exists(named) && dir.rename(name, named))
            continue;
        // The device already has a folder of the new name: the old one's files join it, a name that is taken
        // there getting the old folder's mark.
        QDir old(dir.filePath(name));
        const QDir target(dir.filePath(named));
        for (const QString& file : old.entryList(QDir::Files | QDir::Hidden)) {
            QString to = target.filePath(file);
            if (QFileInfo::exists(to)) {
                const QFileInfo info(file);
                to = target.filePath(info.completeBaseName() + QStringLiteral("_moved.") + info.suffix());
            }
            QFile::rename(old.filePath(file), to);
        }
        dir.rmdir(name);
    }
}

} // namespace OrbSdk
