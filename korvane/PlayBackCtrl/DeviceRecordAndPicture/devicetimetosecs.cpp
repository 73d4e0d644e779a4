#include "PlayBackCtrl/DeviceRecordAndPicture/devicetimetosecs.h"

#include <QDateTime>

#include "nexa/repliocomponents.h"

uint32_t DeviceTimeToSecs(const Nexa::TalRecordTime& time)
{
    const QDateTime at(QDate(time.year, time.month, time.day), QTime(time.hour, time.minute, time.second, 0),
                       Qt::LocalTime);
    if (!at.isValid())
        return 0xffffffffu;
    return uint32_t(at.toSecsSinceEpoch());
}
