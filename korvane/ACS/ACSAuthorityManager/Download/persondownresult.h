#pragma once

#include <vector>

#include <QtGlobal>

// One per-person report of a download worker, as the three result signals carry it: a record the device
// wrote (Added, Updated) or removed (Removed), or, for any other kind, the code of the device's refusal.
struct PersonDownResult_t
{
    enum Action
    {
        Added,
        Updated,
        Removed,
    };
    Action action = Added;
    qlonglong deviceId = 0;
    ulong userCode = 0;
    int msgType = 0;
    uint doorRight = 0;
    int deviceRecNo = 0;
    // False for a report of a pass that was stopped or superseded: what the device holds is still stored,
    // but the report tells nothing about the download waited for now.
    bool current = true;

    // Whether the device wrote or removed a record (kinds 0 card and 1 password; a removal also 2 every card
    // and 3 every password with person 0): any other kind is the code of the device's refusal.
    bool IsRecord() const
    {
        return action == Removed ? msgType >= 0 && msgType <= 3 : msgType == 0 || msgType == 1;
    }
};

using PersonDownResults_t = std::vector<PersonDownResult_t>;
