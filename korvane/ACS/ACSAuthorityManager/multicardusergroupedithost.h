#pragma once

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"

// What the user-group editor hands back to the window that opened it: the finished group to store, or
// the wish to show the window's current group again after a cancel.
class MultiCardUserGroupEditHost
{
public:
    virtual ~MultiCardUserGroupEditHost() = default;
    // Stores the group (mode 1 add, 2 modify); 0 when stored. The host tells the operator of a failure.
    virtual int SaveMultiCardUserGroup(Nexa::AcsMultiCardOpenDoorUserGroup_t* group, Nexa::OperatorRight_e mode) = 0;
    virtual void OnUserGroupEditCancelled() = 0;
};
