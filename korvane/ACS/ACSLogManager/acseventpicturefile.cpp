/*
 * Finds the stored picture of an access-control event by rebuilding its file name from the
 * record's values, and falls back on the picture key as a file name. Find puts both candidates
 * through ExistingPicture, which applies IsPictureName before it looks at the disk, so a name with
 * a folder part ends as an empty path.
 */
#include "ACS/ACSLogManager/acseventpicturefile.h"

#include <QDateTime>
#include <QFileInfo>

#include "View/Common/vudevefunc.h"

namespace ACSEventPictureFile {

namespace {
// The path of that file of the folder when the name may be looked up and the file is there.
QString ExistingPicture(const QString& folder, const QString& name)
{
    if (!IsPictureName(name))
        return QString();
    const QString path = CombinePath(folder, name);
    return QFileInfo(path).isFile() ? path : QString();
}
} // namespace

QString Folder()
{
    return GetConfigFilePath(QStringLiteral("ACSEventPic"));
}

bool IsPictureName(const QString& name)
{
    return name.endsWith(QLatin1String(".jpg")) && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString Find(const QString& folder, const QString& pictureKey, const QString& personNumber, int eventCode,
             const QString& pictureTime)
{
    if (pictureTime.isEmpty())
        return QString();
    QString path;
    const QDateTime time = QDateTime::fromString(pictureTime, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (time.isValid()) {
        // Number 1024, event code 5 and time 2024-03-05 08:07:09 give 1024_5_20240305 080709.jpg.
        const QString name = QStringLiteral("%1_%2_%3.jpg")
                                 .arg(personNumber.isEmpty() ? pictureKey : personNumber)
                                 .arg(eventCode)
                                 .arg(time.toString(QStringLiteral("yyyyMMdd hhmmss")));
        path = ExistingPicture(folder, name);
    }
    // Also reached when the time does not parse, since path is still empty then.
    if (path.isEmpty() && !pictureKey.isEmpty())
        path = ExistingPicture(folder, pictureKey);
    return path;
}

} // namespace ACSEventPictureFile
