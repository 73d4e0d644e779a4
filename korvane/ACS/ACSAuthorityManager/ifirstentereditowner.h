#pragma once

#include "ACS/ACSAuthorityManager/operatorright.h"

namespace Nexa {
struct AcsFirstEnterCard_t;
}

// What the first-card rule editor hands its rule to: the page that opened it. On OK the editor commits the
// rule first; only when that stored it (0) does it store the rule's persons, download, and ask the page to
// show the chosen rule again.
class IFirstEnterEditOwner
{
public:
    // emOper 1 add, 2 edit. The rule stays the editor's; the page copies what it keeps. 0 stored.
    virtual int CommitFirstEnter(Nexa::AcsFirstEnterCard_t* stuInfo, Nexa::OperatorRight_e emOper) = 0;
    virtual void CancelFirstEnterEdit() = 0;
    virtual void RefreshFirstEnterData() = 0;

protected:
    ~IFirstEnterEditOwner() = default;
};
