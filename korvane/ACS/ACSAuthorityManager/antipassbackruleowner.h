#pragma once

#include "ACS/ACSAuthorityManager/acsantipassbackuser.h"
#include "ACS/ACSAuthorityManager/acsrulerecords.h"

// What the anti-passback editor hands a confirmed rule to: the page that lists the rules, which sends the
// rule to its controller and stores it. The editor's parent is its owner. Both operations may change the
// rule (a new rule gets its key, a local rule its route text); mode 1 adds, any other value edits.
class AntiPassBackRuleOwner
{
public:
    virtual ~AntiPassBackRuleOwner() = default;

    // A rule of type 0: reader routes of an ordinary controller.
    virtual void SaveLocalAntiPassBack(Nexa::AcsAntiPassBack_t& rule, int mode) = 0;
    // A rule of type 1 with its person rows: 0 unchanged, 1 to add, 3 to remove.
    virtual void SaveCentralAntiPassBack(Nexa::AcsAntiPassBack_t& rule, Nexa::AcsAntiPassBackUserVector& persons,
                                         int mode) = 0;
};
