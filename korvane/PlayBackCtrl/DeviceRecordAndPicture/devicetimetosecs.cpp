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

void SecsToDeviceTime(uint64_t secs, Nexa::TalRecordTime& time)
{
    const QDateTime at = QDateTime::fromSecsSinceEpoch(qint64(secs), Qt::LocalTime);
    time.year = at.date().year();
    time.month = at.date().month();
    time.day = at.date().day();
    time.hour = at.time().hour();
    time.minute = at.time().minute();
    time.second = at.time().second();
}
