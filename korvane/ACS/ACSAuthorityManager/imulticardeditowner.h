#pragma once

namespace Nexa {
struct AcsMultiCard_t;
}

// What the multi-card rule editor hands its rule to: the page that opened it. The page sends the rule to
// the controllers, then stores it, before the editor's modal run ends.
class IMultiCardEditOwner
{
public:
    // mode 1 add, 2 modify. The rule stays the editor's; the page copies what it keeps. 0 downloaded and
    // stored, -1 not (the editor need not look).
    virtual int ApplyMultiCardEdit(const Nexa::AcsMultiCard_t* rule, int mode) = 0;
    virtual void CancelMultiCardEdit() = 0;

protected:
    ~IMultiCardEditOwner() = default;
};
