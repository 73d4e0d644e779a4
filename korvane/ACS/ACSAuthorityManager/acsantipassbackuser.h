#pragma once

#include <cstdint>
#include <vector>

#include <QString>

namespace Nexa {

// A person of an anti-passback rule. Only the numbers are stored; the texts come from the person store.
struct AcsAntiPassBackUser_t
{
    uint32_t KeyID = 0;
    uint32_t AntiPassID = 0;        // the rule's KeyID
    uint32_t UserID = 0;            // the person's OWNER_CODE
    // -1 in a new entry; in a list handed to a save: 1 to add, 3 to remove, anything else unchanged.
    int32_t OperatorType = -1;
    QString strOwnerID;
    QString strOwnerName;
    QString strDepartment;
    QString strCardNumber;
};
using AcsAntiPassBackUserVector = std::vector<AcsAntiPassBackUser_t>;

} // namespace Nexa
