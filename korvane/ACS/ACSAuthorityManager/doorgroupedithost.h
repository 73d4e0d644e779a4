#pragma once

#include <vector>

#include "ACS/ACSAuthorityManager/doorgrouprecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"

// What the door-group editor hands back to the page that opened it: the confirmed group with the doors the
// operator chose and the doors it had when it was loaded, and the wish to show the page's current group
// again after a cancel.
class DoorGroupEditHost
{
public:
    virtual ~DoorGroupEditHost() = default;
    // Stores (and for a modification downloads) the group; 0, or the store's code of the failed step, when
    // nothing of the group was stored and the operator was told why. The editor stays open on a refusal.
    virtual int SaveDoorGroup(DoorGroup_t& group, const std::vector<DoorGroupDoor_t>& newDoors,
                              const std::vector<DoorGroupDoor_t>& oldDoors, Nexa::OperatorRight_e mode) = 0;
    virtual void RefreshCurrentDoorGroup() = 0;
};
