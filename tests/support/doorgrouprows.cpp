/*
 * Fills door-group records in memory for tests; only the doors need a running authority manager,
 * which supplies their channel ids.
 */
#include "support/doorgrouprows.h"

#include "ACS/ACSAuthorityManager/rightmanageranalyse.h"

namespace DoorGroupRows {

DoorGroup_t Group(uint32_t id, const QString& name, uint32_t timeZone)
{
    DoorGroup_t group;
    group.DoorGroupID = id;
    group.DoorGroupName = name;
    group.TimeZoneID = timeZone;
    return group;
}

std::vector<DoorGroupUser_t> Users(std::initializer_list<uint32_t> codes)
{
    std::vector<DoorGroupUser_t> users;
    for (uint32_t code : codes) {
        DoorGroupUser_t user;
        user.UserID = code;
        users.push_back(user);
    }
    return users;
}

// A count of 2 gives doors 0 and 1, in that order.
std::vector<DoorGroupDoor_t> Doors(RightManagerAnalyse* rights, int64_t device, int count)
{
    std::vector<DoorGroupDoor_t> doors;
    for (int door = 0; door < count; ++door) {
        DoorGroupDoor_t entry;
        entry.DeviceID = device;
        entry.DoorID = door;
        const int64_t channel = rights ? rights->GetDoorChannelId(device, door) : -1;
        // One door without a positive channel id empties the whole result, so a caller gets all
        // the doors or none. A null rights gives -1 and ends here at the first door.
        if (channel <= 0)
            return {};
        entry.DoorUniqueID = uint64_t(channel);
        entry.OperatorType = 1;
        doors.push_back(entry);
    }
    return doors;
}

} // namespace DoorGroupRows
