#pragma once

#include <QString>

// What the device detail dialog shows of one access controller.
struct DeviceDetailedInfo_t
{
    QString title;
    QString ip;
    QString deviceType;
    QString model;
    QString state;
    QString serialNumber;
    QString version;
    int channelCount = 0;
    int recordCount = 0;
    int alarmRecordCount = 0;
};
