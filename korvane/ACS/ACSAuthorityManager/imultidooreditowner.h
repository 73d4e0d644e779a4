#pragma once

namespace Nexa {
struct AcsMultiDoorLock_t;
}

// What the interlock editor hands its rule to: the page that opened it. The page sends and stores the rule
// while the editor is hidden, before the editor's modal run ends.
class IMultiDoorEditOwner
{
public:
    // mode 1 add, 2 edit. The rule stays the editor's; the page copies what it keeps. 0 saved, -1 not.
    virtual int SaveMultiDoorLock(const Nexa::AcsMultiDoorLock_t* rule, int mode) = 0;
    virtual void CancelMultiDoorLock() = 0;

protected:
    ~IMultiDoorEditOwner() = default;
};
