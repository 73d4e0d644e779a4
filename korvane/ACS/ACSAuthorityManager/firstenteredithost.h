#pragma once

#include "ACS/ACSAuthorityManager/acsrulerecords.h"
#include "ACS/ACSAuthorityManager/operatorright.h"

// What the first-card rule editor hands back to the page that opened it (its parent): the confirmed rule
// to store, the wish to show the page's current rule again after a cancel, and after a save.
class FirstEnterEditHost
{
public:
    virtual ~FirstEnterEditHost() = default;
    // Stores the rule (mode 1 adds, 2 edits) and books its time-zone slot; 0 when stored. Downloads nothing.
    virtual int CommitFirstEnter(Nexa::AcsFirstEnterCard_t* rule, Nexa::OperatorRight_e mode) = 0;
    virtual void CancelFirstEnterEdit() = 0;
    virtual void RefreshFirstEnterData() = 0;
};
