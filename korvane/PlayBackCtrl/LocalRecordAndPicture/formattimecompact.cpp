#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"

#include "nexa/repliocomponents.h"

QString FormatTimeCompact(const Nexa::TalRecordTime& time)
{
    return QString::asprintf("%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour, time.minute,
                             time.second);
}
