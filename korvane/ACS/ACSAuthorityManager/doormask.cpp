#include "ACS/ACSAuthorityManager/doormask.h"

namespace DoorMask {

QString FromStored(const QString& stored)
{
    return (QString(kDoors, QLatin1Char('0')) + stored).right(kDoors);
}

void SetDoor(QString& mask, int doorIndex, bool on)
{
    if (doorIndex < 0 || doorIndex >= kDoors || doorIndex >= mask.size())
        return;
    mask[doorIndex] = on ? QLatin1Char('1') : QLatin1Char('0');
}

bool HasDoor(const QString& mask, int doorIndex)
{
    return doorIndex >= 0 && doorIndex < mask.size() && mask.at(doorIndex) == QLatin1Char('1');
}

} // namespace DoorMask
