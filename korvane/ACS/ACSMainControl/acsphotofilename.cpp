#include "ACS/ACSMainControl/acsphotofilename.h"

#include "PlayBackCtrl/LocalRecordAndPicture/snapfilename.h"

QString ACSPhotoBaseName(const QString& userId)
{
    QString name = QString::fromUtf8(SanitizeFileNameBytes(userId.toUtf8()));
    for (int i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i)
        name[i] = QLatin1Char('_');
    return name;
}
