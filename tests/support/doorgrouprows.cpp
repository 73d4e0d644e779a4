#include "support/doorgrouprows.h"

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

} // namespace DoorGroupRows
