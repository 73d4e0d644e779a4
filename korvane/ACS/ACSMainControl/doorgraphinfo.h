#pragma once

#include <cstdint>

#include <QString>
#include <QVector>

// One door of a controller as the door view keeps it.
struct DoorGraphInfo_t
{
    QString strName;
    int64_t iChannelId = 0;
    int iDoorNo = 0;
    bool bOnline = false;
    int iState = 3;
};

// One access controller and its doors, in the order of the controller's channels.
struct ControllerGraphInfo_t
{
    QString strDeviceName;
    int64_t iDeviceId = 0;
    bool bOnline = false;
    QVector<DoorGraphInfo_t> vecDoors;
};
