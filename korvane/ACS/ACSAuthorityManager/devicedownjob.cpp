#include "ACS/ACSAuthorityManager/devicedownjob.h"

#include <QStringList>

#include "ACS/ACSAuthorityManager/doormask.h"

bool DeviceDownJob_t::HasDoorGroup(uint32_t doorGroupId) const
{
    return mapDoorGroupDoors.contains(doorGroupId);
}

void DeviceDownJob_t::GetDeviceRecNo(uint32_t personId, int& cardRecNo, int& passwordRecNo, bool& doorRight) const
{
    cardRecNo = -1;
    passwordRecNo = -1;
    doorRight = false;
    const auto it = mapDeviceRecNo.constFind(personId);
    if (it == mapDeviceRecNo.constEnd())
        return;
    const QStringList parts = it->split(QLatin1Char('|'));
    if (parts.size() <= 2)
        return;
    cardRecNo = parts.at(0).toInt();
    passwordRecNo = parts.at(1).toInt();
    doorRight = parts.at(2).toInt() == 1;
}

bool DeviceDownJob_t::IsFirstCardDoor(uint32_t personId, int doorIndex) const
{
    return DoorMask::HasDoor(mapFirstCardDoors.value(personId), doorIndex);
}

void DeviceDownJob_t::SetDeviceRecNo(uint32_t personId, int cardRecNo, int passwordRecNo, bool doorRight)
{
    mapDeviceRecNo.insert(personId, QStringLiteral("%1|%2|%3")
                                        .arg(cardRecNo)
                                        .arg(passwordRecNo)
                                        .arg(doorRight ? QLatin1Char('1') : QLatin1Char('0')));
}

int DeviceDownJob_t::TimeZoneSlot(uint32_t timeZoneId) const
{
    // Everything after the operator type digit is the slot; a zone without an entry reads as "00".
    return mapTimeZoneSeq.value(timeZoneId, QStringLiteral("00")).mid(1).toInt();
}
