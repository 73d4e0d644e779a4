#pragma once
// One lane of a traffic editor, owned by the editor (one per lane row).
#include <QString>
#include <QStringList>

class QShapeLane;

struct TrafficLaneItem
{
    int nLaneNo = 0;                 // 0-based, shown 1-based
    QShapeLane* pShape = nullptr;    // deleted with the lane by its editor
    int nLeftLineType = 1;           // 1 white solid, 2 white dotted, 3 yellow
    int nRightLineType = 1;
    QStringList directions;          // out of "Straight", "TurnLeft", "TurnRight", "U-Turn"
    int nDriveDirection = 0;         // 0 approach, 1 leave
    QString strUpGoing;
    QString strDownGoing;
};
