#pragma once

#include "ACS/ACSAuthorityManager/operatorright.h"

namespace Nexa {
struct AcsMultiCard_t;
}

// What the multi-card rule editor hands its rule to: the page that opened it. The page downloads and stores
// the rule, with its own messages, while the editor is hidden and before the editor's modal run ends.
class IMultiCardEditOwner
{
public:
    // The rule stays the editor's; the page copies what it keeps. 0 stored, -1 not; the editor does not
    // look at the answer.
    virtual int ApplyMultiCardEdit(const Nexa::AcsMultiCard_t* rule, Nexa::OperatorRight_e mode) = 0;
    virtual void CancelMultiCardEdit() = 0;

protected:
    ~IMultiCardEditOwner() = default;
};
