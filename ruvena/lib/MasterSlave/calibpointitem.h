#pragma once
// One calibration point of the master-slave calibration page: a point of the master picture paired with the
// dome position the device keeps for it. A new point holds -1 everywhere until the device accepts it.
class QShapeDot;

struct CalibPointItem
{
    QShapeDot* pMarker = nullptr;   // owned
    int nMasterX = -1;              // device coordinates 0..8191 of the master picture
    int nMasterY = -1;
    int nAzimuth = -1;              // as the device reports them
    int nElevation = -1;
    bool bComplete = false;
};
