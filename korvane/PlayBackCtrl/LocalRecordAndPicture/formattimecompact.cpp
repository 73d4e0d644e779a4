#include "PlayBackCtrl/LocalRecordAndPicture/formattimecompact.h"

#include <cstdio>

#include "nexa/repliocomponents.h"

QString FormatTimeCompact(const Nexa::TalRecordTime& time)
{
    char buffer[64] = {};
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d%02d%02d%02d", time.year, time.month, time.day, time.hour,
                  time.minute, time.second);
    return QString::fromLatin1(buffer);
}
