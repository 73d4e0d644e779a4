/*
 * A plain switch; the null QString for an unlisted code adds nothing when appended, so a name
 * built with it simply has no suffix.
 */
#include "PlayBackCtrl/DeviceRecordAndPicture/recordfilesuffix.h"

QString GetRecordFileSuffix(int format)
{
    switch (format) {
    case 0: return QStringLiteral(".vrx");
    case 1: return QStringLiteral(".avi");
    case 2: return QStringLiteral(".asf");
    default: return QString();
    }
}
