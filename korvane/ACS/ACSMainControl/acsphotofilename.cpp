#include "ACS/ACSMainControl/acsphotofilename.h"

#include <QDir>

#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"
#include "View/Common/vudevefunc.h"

QString ACSPhotoBaseName(const QString& userId)
{
    QString name = QString::fromUtf8(SanitizeFileNameBytes(userId.toUtf8()));
    for (int i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name;
}

QString ACSPersonPicFolder()
{
    return GetConfigFilePath(QString()) + QStringLiteral("/PersonPic/");
}

QString ACSPersonPicFile(const QString& name)
{
    if (name.isEmpty())
        return QString();
    // Names written on the other platform use backslashes; read as one file name they would hide a "..".
    const QString folder = QDir::cleanPath(QDir(ACSPersonPicFolder()).absolutePath()) + QLatin1Char('/');
    const QString file = QDir::cleanPath(QDir(folder).absoluteFilePath(QString(name).replace('\\', '/')));
    if (!file.startsWith(folder) || file.size() == folder.size())
        return QString();
    return file;
}

bool IsInsideACSPersonPicFolder(const QString& path)
{
    return !ACSPersonPicFile(path).isEmpty();
}

bool MakeACSPersonPicFolder()
{
    char buffer[260] = {};
    QStringToAnsiBuffer(ACSPersonPicFolder(), buffer, sizeof(buffer));
    return CreateMultiLevelDir(buffer) == 0;
}
