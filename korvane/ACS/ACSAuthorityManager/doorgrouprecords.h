#pragma once

#include <cstdint>

#include <QMetaType>
#include <QString>

#include "ACS/ACSAuthorityManager/acsschedulerecords.h"

// A door group as the pages and the store exchange it. Time zones 0 and 255 both mean all day.
struct DoorGroup_t
{
    uint32_t DoorGroupID = 0;
    QString DoorGroupName;
    uint32_t TimeZoneID = 0;
    // Never stored: the pages fill it from the time-zone store.
    QString TimeZoneName;
    // Written only when the row is inserted.
    int32_t DoorGroupType = 0;
    // -1 not set; 3 on the copy handed to the download of a deleted group.
    int32_t OperatorType = -1;
};

// One door of a door group. Device and channel ids are the device manager's 64-bit ids.
struct DoorGroupDoor_t
{
    uint32_t KeyID = 0;
    uint32_t DoorGroupID = 0;
    int64_t DeviceID = 0;
    int32_t DoorID = 0;             // index of the door on its device
    uint64_t DoorUniqueID = 0;      // the door's channel
    int32_t OperatorType = -1;      // read rows carry their state, the editor's new entries 1
};

// One person of a door group.
struct DoorGroupUser_t
{
    uint32_t KeyID = 0;
    uint32_t DoorGroupID = 0;
    uint32_t UserID = 0;            // the person store's OWNER_CODE
    QString IdentityCard;
    int32_t nReserved = 0;          // neither read nor written by the store
    int32_t OperatorType = -1;
    int32_t SyncDeviceOK = 0;
    QString OwnerID;                // the person's number
    QString OwnerName;
    QString Department;
};

// A door group as a person's authority view shows it (bOtherGroup 1: the person does not belong to it).
using DoorGroupRight_t = Nexa::AcsDoorGroupTimeZone_t;

Q_DECLARE_METATYPE(DoorGroup_t)
