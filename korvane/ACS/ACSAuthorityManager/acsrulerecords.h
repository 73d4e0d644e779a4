#pragma once

#include <cstdint>
#include <vector>

#include <QString>

// The rule records the rule stores keep and hand to the download by pointer with their task type. Device
// ids are kept 64-bit, as every device id: the download compares them with the job's device id.
namespace Nexa {

// What a first-card rule keeps its door in while it applies.
enum CFG_ACCESS_FIRSTENTER_STATUS
{
    ACCESS_FIRSTENTER_STATUS_UNKNOWN = 0,
    ACCESS_FIRSTENTER_STATUS_KEEPOPEN = 1,
    ACCESS_FIRSTENTER_STATUS_NORMAL = 2,
};

// A first-card-open rule of one door.
struct AcsFirstEnterCard_t
{
    uint32_t KeyID = 0;
    int64_t DeviceID = 0;
    uint32_t DoorID = 0;            // door index on the controller, also its position in a door mask
    int64_t DoorUniqueID = 0;
    uint32_t TimeZoneID = 0;        // 255 (and 0) all day
    int32_t Enable = 1;
    uint32_t Status = 2;            // 1 keep open, 2 normal
    // Shown by the rule pages, never stored.
    QString strDoorName;
    QString strDeviceName;
    QString strTimeZoneName;
    int32_t OperatorType = -1;      // 3: the rule is being deleted
    int32_t nReserved = 0;
};

// A person of a first-card-open rule; the texts are read for display, only the numbers are stored.
struct AcsFirstEnterCardUser_t
{
    uint32_t KeyID = 0;
    uint32_t FirstEnterCardID = 0;  // the rule's KeyID
    uint32_t UserID = 0;            // the person's OWNER_CODE
    int32_t OperatorType = -1;
    int32_t SyncDeviceOK = 0;
    QString strOwnerID;
    QString strOwnerName;
    QString strDepartment;
    QString strCardNumber;
};

// A member of a multi-card user group.
struct AcsMultiCardUserGroupUser_t
{
    uint32_t KeyID = 0;
    uint32_t UserGroupID = 0;
    uint32_t UserCodeID = 0;        // the person's OWNER_CODE
    int32_t OperatorType = 0;
    QString strOwnerID;
    QString strOwnerName;
    QString strDepartment;
    QString strCardNumber;
};
using AcsMultiCardUserGroupUserVector = std::vector<AcsMultiCardUserGroupUser_t>;

// A user group of multi-card rules; the callers set the numbers.
struct AcsMultiCardOpenDoorUserGroup_t
{
    uint32_t KeyID = 0;
    int32_t nUserCount = 0;
    QString UserGroupName;
    uint32_t OpenType = 0;
    AcsMultiCardUserGroupUserVector vecUsers;
};

// A multi-card rule of one door: up to five user groups, each with its valid count and open method.
struct AcsMultiCard_t
{
    static constexpr int kGroupSlots = 5;

    QString KeyID;                  // "<DeviceID>|<DoorID>"
    int64_t DeviceID = 0;
    int32_t DoorID = 0;
    uint64_t DoorUniqueID = 0;
    QString strDeviceName;
    QString strDoorName;
    bool Enable = true;
    int32_t ValidCount[kGroupSlots] = {0, 0, 0, 0, 0};
    int32_t OpenType[kGroupSlots] = {1, 1, 1, 1, 1};
    int32_t GroupID[kGroupSlots] = {0, 0, 0, 0, 0};    // the first 0 ends the list
    std::vector<AcsMultiCardOpenDoorUserGroup_t> vecUserGroups;
    int32_t OperatorType = 0;       // 1 new, 3 being deleted
};

// A remote-check rule of one door.
struct AcsRemoteCheck_t
{
    uint32_t KeyID = 0;
    int64_t DeviceID = 0;
    int32_t DoorID = 0;
    int64_t DoorUniqueID = 0;
    QString strDeviceName;
    QString strDoorName;
    uint32_t TimeZoneID = 0;        // 255 all day
    QString strTimeZoneName;
    int32_t Enable = 0;
    int32_t OperatorType = 0;       // 3: sent so that the controller drops the rule; never stored
};

// One route of an anti-passback rule: its reader numbers in order.
struct AcsAntiPassBackRoute_t
{
    uint32_t KeyID = 0;
    uint32_t AntiPassBackID = 0;
    int32_t nReaderCount = 0;       // neither stored nor restored
    std::vector<int32_t> vecReaders;
};

// An anti-passback rule with its routes.
struct AcsAntiPassBack_t
{
    uint32_t KeyID = 0;
    int64_t DeviceID = 0;
    QString strDeviceName;
    QString AntiPassBackName;
    int32_t DoorIdx = 0;            // 0 for type 0; 0, 1 or 2 for type 1
    std::vector<AcsAntiPassBackRoute_t> vecRoutes;
    int32_t Enable = 0;
    QString AntiPassRemark;
    int32_t ResetTime = 0;
    uint32_t TimeZoneID = 0;
    int32_t AntiPassBackType = 0;   // 0 reader routes of one controller, 1 groups of a centralised one
};

} // namespace Nexa
